#pragma once
// The controller of one open diagram. It owns the document, the canvas that
// draws it and the diagram's undo history, keeps the selected shapes and the
// two zoom settings, and handles every diagram command: the main window
// offers menu, palette and accelerator events to the diagram manager, which
// passes them to the current diagram's view; the canvas passes clicks on
// empty canvas to it. Each command id is bound to a virtual operation, so a
// kind's view changes a command by overriding the operation.

#include "shapes/ShapeServices.h"

#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class AX_Canvas;
class AX_CodeManager;
class AX_CommandProcessor;
class AX_CommandState;
class AX_DiagramCommand;
class AX_Diagram;
class AX_Printout;
class MElement;
class MGuard;
class wxFrame;
class wxMDIChildFrame;
class wxShape;
class wxUpdateUIEvent;
class wxRealPoint;

// Diagram command ids the view answers; the values are those of the main
// window's menus.
namespace DiagramCommand {
enum : int {
    SelectAll = 102,
    Undo = 5007,
    Redo = 5008,
    Cut = 5030,
    Copy = 5031,
    Paste = 5032,
    Clear = 5033,
    Delete = 105,
    DeepCopy = 111,
    DeepDelete = 112,
    AssignFromModel = 110,
    DiagramProperties = 104,
    EditProperties = 4,
    ZLevel = 82,
    HideDetails = 43,
    SwitchZoom = 24,
    ZoomOut = 25,
    ZoomIn = 26,
    DragFromTree = 360,
    FindInModel = 361,
    ExportDiagram = 39,
    ExportAllDiagrams = 42,
    GenerateCode = 37,
    AnalyzeCode = 38,
    Straighten = 18,
    SendToBack = 78,
    BringToFront = 79,
    SendBackward = 80,
    BringForward = 81,
    AlignTop = 371,
    AlignHorizontal = 372,
    AlignBottom = 373,
    AlignLeft = 374,
    AlignVertical = 375,
    AlignRight = 376,
    SummonRelated = 363,
    FirstInsert = 113,  // the Insert ids (InsertId in diagrams/InsertIds.h)
    LastInsert = 201,
};
}

// The palette tool an Insert menu item chooses; empty for other ids.
wxString InsertCommandToolName(int id);

// The container highlighted under a shape being dragged, one for the whole
// application (the user drags over one canvas at a time). Clearing it takes
// the highlight off when asked.
void ResetDropTarget(bool removeHighlight);
wxShape* GetDropTargetShape();

class AX_DiagramView : public wxEvtHandler, public IDiagramView
{
public:
    AX_DiagramView();
    ~AX_DiagramView() override;

    // Takes ownership of the document and the canvas (the canvas as a child
    // window of the frame: the view destroys it first).
    void SetDiagram(AX_Diagram* diagram);
    void SetCanvas(AX_Canvas* canvas);
    void SetFrame(wxFrame* frame) { m_frame = frame; }
    AX_Diagram* GetDiagram() const { return m_diagram; }
    AX_Canvas* GetCanvas() const { return m_canvas; }
    wxFrame* GetFrame() const { return m_frame; }

    // While the view is closing every event is taken and ignored.
    bool ProcessEvent(wxEvent& event) override;
    // The diagram becomes the current one (or none).
    virtual void Activate(bool active);
    // Stores the diagram and leaves the open diagrams; true once closed.
    virtual bool Close();
    bool IsClosing() const { return m_closing; }
    virtual void RefreshWindows();
    virtual void Redraw(wxDC* dc);

    // --- commands ---
    virtual void OnUndo(wxCommandEvent& event);
    virtual void OnRedo(wxCommandEvent& event);
    virtual void OnSelectAll(wxCommandEvent& event);
    virtual void OnHideDetails(wxCommandEvent& event);
    // Zoom: the active setting grows or shrinks by 4 percent within 5 to
    // 200, or the other setting takes over.
    virtual void OnZoomIn(wxCommandEvent& event);
    virtual void OnZoomOut(wxCommandEvent& event);
    virtual void OnSwitchZoom(wxCommandEvent& event);
    // An Insert menu item chooses the tool of its name for the next click.
    virtual void OnInsertTool(wxCommandEvent& event);
    // An Insert item of the diagram's own kind toggles the matching palette
    // tool down; the kinds' views bind their items to it.
    virtual void OnInsertKindTool(wxCommandEvent& event);
    // Binds the Insert ids of the kind's palette tools to `OnInsertKindTool`,
    // ahead of the common insert command; the kind's view gets them once,
    // when it is made.
    void BindKindInsertIds(int kind);
    virtual void OnUpdateUndo(wxUpdateUIEvent& event);
    virtual void OnUpdateRedo(wxUpdateUIEvent& event);
    // "Edit Diagram Properties": the diagram's settings in their dialog.
    virtual void OnDiagramProperties(wxCommandEvent& event);
    // "Edit Properties": the property dialog of the first selected shape, as
    // the shape's handler runs it for a double click. Without a selection the
    // command is left to the main window (the model tree's element).
    virtual void OnEditProperties(wxCommandEvent& event);
    virtual void OnUpdateEditProperties(wxUpdateUIEvent& event);
    // "Assign from Model": the first selected shape shows another element
    // of its element's kind that the user picks, as the shape handler's
    // undoable "Edit properties" step; an object takes the pick as its
    // classifier instead.
    virtual void OnAssignFromModel(wxCommandEvent& event);

    // --- picture export ---
    // "Export Diagram": the user picks the picture file, starting from the
    // diagram's export file; the diagram is drawn for output into it.
    virtual void OnExportDiagram(wxCommandEvent& event);
    // "Export All Diagrams": every open diagram into its own export file;
    // the status bar tells whether all of them were written.
    virtual void OnExportAllDiagrams(wxCommandEvent& event);

    // --- code engineering ---
    // "Generate Code": after the user confirms, the source files of the
    // selected class and interface shapes' elements (of every one without a
    // selection) into the diagram's package; the selection stays.
    virtual void OnGenerateCode(wxCommandEvent& event);
    // "Analyze Code": after the user confirms, those classes are read again
    // from their source files, into the model and onto the diagram; the
    // shapes' states from before make one undoable "Analyze" step.
    virtual void OnAnalyzeCode(wxCommandEvent& event);

    // --- element and arrangement commands ---
    // "Find in Model": the model tree selects the element of the first
    // shape in selection order, or the diagram itself without a selection.
    virtual void OnFindInModel(wxCommandEvent& event);
    // Align Top, Horizontal, Bottom, Left, Vertical, Right: the selected
    // top-level shapes line up with the last clicked one (else the first
    // selected), as one undoable "Align" step.
    virtual void OnAlign(wxCommandEvent& event);
    // Send to Back, Bring to Front, Send Backward, Bring Forward: the
    // drawing order of the selected shapes; not an undo step.
    virtual void OnZOrder(wxCommandEvent& event);
    void ChangeZOrder(int id);
    // "Straighten": the selected lines lose their bends, as one undoable
    // "Straighten lines" step.
    virtual void OnStraighten(wxCommandEvent& event);
    // Enabled for a selection with a line on a diagram that may change.
    virtual void OnUpdateStraighten(wxUpdateUIEvent& event);

    // --- editing ---
    // Cut copies the selection into the diagram clipboard and removes it;
    // Clear removes it without copying; Delete removes it after copying, on
    // a sequence diagram a message only alone. Each removal is one undoable
    // step that brings the shapes, their lines and ports back; the model
    // elements stay. Copy fills the clipboard and puts a picture of it on
    // the system clipboard. Paste puts copies of the clipboard 20 units right
    // and down as one undoable step and selects them; it is offered while the
    // clipboard holds something for the diagram's kind.
    virtual void OnCut(wxCommandEvent& event);
    virtual void OnCopy(wxCommandEvent& event);
    virtual void OnPaste(wxCommandEvent& event);
    virtual void OnClear(wxCommandEvent& event);
    virtual void OnDelete(wxCommandEvent& event);
    // Duplicates the selected element shapes with new model elements, 20
    // units right and down, as one undoable step.
    virtual void OnDeepCopy(wxCommandEvent& event);
    // Removes the selected shapes with their model elements after asking;
    // containers with inner shapes make it a step that cannot be undone.
    virtual void OnDeepDelete(wxCommandEvent& event);
    // Deep delete outside sequence diagrams: one step through the model's
    // shared deletion.
    void DeepDeleteFromModel(const std::vector<wxShape*>& shapes);
    virtual void OnUpdateCut(wxUpdateUIEvent& event);
    virtual void OnUpdateCopy(wxUpdateUIEvent& event);
    virtual void OnUpdatePaste(wxUpdateUIEvent& event);
    // What enables Paste in the menu and lets the keys paste: a writable
    // diagram and a clipboard whose contents its kind can take.
    bool CanPaste() const;
    virtual void OnUpdateClear(wxUpdateUIEvent& event);
    virtual void OnUpdateDelete(wxUpdateUIEvent& event);
    virtual void OnUpdateSelectionEdit(wxUpdateUIEvent& event);
    // Enabled for exactly one selected shape on a diagram that may change.
    virtual void OnUpdateSingleSelection(wxUpdateUIEvent& event);

    // Removal records for the shapes into the command: note links first,
    // then the lines attached to the shapes and the ports of element shapes,
    // the ports of the list, its lines, and last the other shapes in list
    // order; undo brings the shapes back before what hangs on them.
    void AddDeleteSteps(AX_DiagramCommand* command, const std::vector<wxShape*>& shapes);
    // One undoable "Cut" command of the shapes' removal records, submitted.
    void SubmitDeleteCommand(const std::vector<wxShape*>& shapes);
    // One step named `name` (undoable unless told): the shapes' removal
    // records, then the given records (which undo first). False, with the
    // diagram and the model as they were, when a record failed.
    bool SubmitRemovalStep(const wxString& name, const std::vector<wxShape*>& shapes,
                           std::vector<std::unique_ptr<AX_CommandState>> records,
                           bool undoable = true);
    // One undoable command with a record of the type per (copy, shape) pair,
    // in list order until either list ends; nothing for no shapes. The
    // command owns the copies from then on; copies without a shape are
    // deleted here.
    void SubmitStateCommand(const std::vector<wxShape*>& shapes,
                            const std::vector<wxShape*>& copies, int type, const wxString& name);

    // --- selection ---
    virtual void GetSelectedShapes(std::vector<wxShape*>& out, wxClassInfo* filter = nullptr);
    wxShape* GetFirstSelectedShape() const;
    const std::vector<wxShape*>& GetSelection() const { return m_selection; }
    int GetSelectionCount() const override { return static_cast<int>(m_selection.size()); }

    // --- zoom ---
    int GetInZoom() const { return m_inZoom; }
    int GetOutZoom() const { return m_outZoom; }
    bool IsInZoomActive() const { return m_inZoomActive; }
    void SetZooms(int inZoom, int outZoom, bool inActive);
    // Scales the canvas to the percent (5 to 200) and scrolls to the position
    // in scroll units, clamped to the diagram; the zoom fields stay as they are.
    virtual void SetZoom(int percent, int scrollX, int scrollY);
    // Shows the zoom setting in force: the other setting keeps the current
    // scroll position, and the first selected shape is centred.
    virtual void ApplyZoomMode();
    // The scroll position (in units) that centres the first selected shape at
    // the zoom; x and y stay as they are without a selection.
    void CenterOnSelection(int zoom, int& x, int& y);
    // The shape the zoom settings centre: the first of GetSelectedShapes,
    // or null.
    wxShape* FirstSelectedShape();
    // Centres the first selected shape in both zoom settings and shows the
    // one in force: where switching the zoom there and back leaves them,
    // without showing the other zoom on the way.
    void CenterInBothZooms();
    void ReapplyZoom();
    void UseInZoom();

    // --- drawing for output ---
    // A new printout of this view's diagram for printing or the preview;
    // the caller owns it.
    virtual AX_Printout* CreatePrintout();
    // Switches between drawing for the screen and drawing for printing or
    // picture export: the canvas is white while exporting and takes the
    // configured background colour back afterwards.
    void SetExportMode(bool on);

    // --- placing ---
    // A fresh model element for a new shape or line, as its saved copy;
    // false (after telling the user) when there is none.
    bool CreateShapeElement(wxShape* shape, const wxString& ownerUuid, bool nameIt);
    void UpdateLineElementEnds(wxShape* line);
    // The shape's element moves into the element of the container the shape
    // stands in; a new element takes a fresh name under its new owner, an
    // existing one keeps its own when `rename` is off. `found`, when given,
    // is the container already looked up for the shape where it stands now.
    void NestNewShape(wxShape* shape, MElement* element, bool rename = true,
                      wxShape* const* found = nullptr);
    // A copy of the outermost container at the shape's place as it is now,
    // before the shape nests into it; null when there is none. The
    // container found (or null) goes to `found` when given.
    wxShape* CopyContainerBefore(wxShape* shape, wxShape** found = nullptr) const;
    // A step that nested the shape gives its outermost container back on
    // undo as the copy keeps it (it lost its autosize and may have grown
    // around the new shape); the copy is the step's or deleted.
    void KeepContainerBefore(AX_DiagramCommand* command, wxShape* shape, wxShape* copy);
    void ApplyProfileStereotype(wxShape* shape, const wxString& stereotype,
                                const wxString& oldWord, const wxString& newWord);
    // A port on the border of an element shape (not a part), at the middle
    // of its left edge, as the undoable step "Add Port"; `existingPort` shows
    // that port element instead of a new one. The point is not used.
    virtual void AddPortAt(wxShape* shape, double x, double y, MElement* existingPort = nullptr);
    // A part inside an element shape at (x, y), showing an attribute the
    // user picks or a new one named "part", as the undoable step "Add Part".
    virtual void AddPartAt(wxShape* shape, double x, double y);
    virtual void OnAddPort(wxCommandEvent& event);
    virtual void OnAddPart(wxCommandEvent& event);
    // The shape menu's "Autosize": every selected shape takes the opposite
    // of the state the menu showed, as the undoable step "Set autosize".
    virtual void OnAutosize(wxCommandEvent& event);
    // The other display switches of the shape menu, each the undoable step
    // of its name over every selected shape it applies to: icon mode and
    // locking inner elements of element shapes; the six hide entries (the
    // first four on class shapes only) through `ApplyHideFlag`; keep
    // straight on relationship lines other than sequence messages; split
    // line on the one selected straight line at the menu's click.
    virtual void OnIconMode(wxCommandEvent& event);
    virtual void OnLockInnerElements(wxCommandEvent& event);
    virtual void OnHideAttributes(wxCommandEvent& event);
    virtual void OnHideOperations(wxCommandEvent& event);
    virtual void OnHideSignatures(wxCommandEvent& event);
    virtual void OnHideNonPublic(wxCommandEvent& event);
    virtual void OnHideNestedName(wxCommandEvent& event);
    virtual void OnHideLocation(wxCommandEvent& event);
    virtual void OnKeepStraight(wxCommandEvent& event);
    virtual void OnSplitLine(wxCommandEvent& event);
    // `pending` holds whether the right-clicked shape hid the item; it is
    // cleared after use.
    void ApplyHideFlag(const wxString& tag, bool& pending, const wxString& commandName);
    bool IsDroppingFromTree() const { return m_droppingFromTree; }
    void SetDroppingFromTree(bool dropping) { m_droppingFromTree = dropping; }

    // --- dropping ---
    // A device position on the canvas in diagram units at the zoom in
    // force, the canvas's scrolling taken in.
    wxRealPoint DeviceToDiagram(int x, int y) const;
    // A text dropped on the canvas at a device position: an element uuid
    // (from the model tree) or "@" and a palette tool's name.
    void DropElementAt(int x, int y, const wxString& text) override;
    // Places what the text names at (x, y) in diagram units: a text box or
    // note, an existing element (a relationship with its two ends, a member
    // into the class under the point), or the tool's shape as a click with
    // it would. Everything one drop adds is one undo step. True when the
    // drop moved elements in the model (a member into its class, an element
    // into a container) or made new ones with a tool: texts of shapes it did
    // not place may then read otherwise.
    bool DropModelElement(const wxString& text, double x, double y);
    // Puts every relationship of the shape's element on the diagram, with
    // the elements at their other ends, in a row below the shape.
    void SummonRelatedElements(wxShape* shape);
    virtual void OnSummonRelated(wxCommandEvent& event);
    // "Drag Elements from Tree": the elements selected in the model tree
    // come onto the diagram, laid out automatically.
    virtual void OnDragFromTree(wxCommandEvent& event);
    // The operation entries of a message's popup: a new operation of the
    // receiving class, or one it already has, for the message to call.
    virtual void OnNewOperation(wxCommandEvent& event);
    virtual void OnSetOperation(wxCommandEvent& event);
    // Selects and centres the shape showing the element; the status bar
    // tells whether the diagram shows it.
    void SelectElementOnDiagram(MElement* element);
    // The diagram linked to a package, use case, state, collaboration,
    // activity or interaction use opens; false when there is none.
    bool OpenLinkedDiagram(const wxString& elementUuid) override;

    // --- the view as the shapes see it ---
    AX_CommandProcessor* GetCommandProcessor() override { return m_commandProcessor.get(); }
    void OnCanvasLeftClick(double x, double y, int keys) override;
    // Runs the diagram properties dialog on a copy of the diagram's settings.
    // A confirmed change reaches the document, its window title, the model's
    // diagram record and the model tree, and marks the diagram and the model
    // modified; a read-only diagram stays as it was. Every open diagram is
    // redrawn afterwards.
    void EditDiagramSettings() override;
    void ShowShapeInfo(wxShape* shape) override;
    void SelectAll(bool select) override;
    void SetShapeSelected(wxShape* shape, bool selected) override;
    void SelectInnerShapes(bool select) override;
    void SelectEnclosedShapes() override;
    void TuneContainerSize(wxShape* shape) override;
    void HighlightDropContainer(wxDC& dc, wxShape* shape, double x, double y) override;
    void ResetDropTarget(bool removeHighlight) override;
    // Deselects everything and shows the main window's menu for the
    // diagram's background at the click.
    void OnCanvasRightClick(double x, double y, int keys) override;
    void SetClickPosition(int x, int y) override;
    void SetMenuCheckState(int menuId, bool checked) override;
    // Where the last right click on a shape was, in diagram units.
    int GetPopupX() const { return m_popupX; }
    int GetPopupY() const { return m_popupY; }
    // The state the last shape menu showed for a check entry (44 Autosize,
    // 84 Icon Mode, 98 Lock Inner Elements, 357 Keep Straight, 351 to 354,
    // 366 and 367 the hide entries); false for other ids.
    bool GetMenuCheckState(int menuId) const;

protected:
    // One undoable step of the name: for each shape a copy that `change`
    // alters (a copy it refuses is dropped) and a record of the type that
    // puts the copy's state in place; nothing without a changed copy.
    void SubmitDisplayCommand(const wxString& name, const std::vector<wxShape*>& shapes,
                              const std::function<bool(wxShape& copy)>& change,
                              int stateType = 4);
    // Places a copy of the tool's prototype at (x, y) as one undoable step.
    // Ends the lifeline of the object within 20 of x at y: one undoable
    // change of the object.
    void PlaceStopMark(double x, double y);
    virtual void PlaceSymbol(const wxString& toolName, wxShape* prototype, double x, double y);
    // The document's primary shapes in drawing order, as a list of their own.
    std::vector<wxShape*> PrimaryShapes() const;
    // Asks the diagram manager to refresh the current diagram.
    void RefreshCurrentDiagram();
    // After a drop's step has run: a new shape nests into its container
    // (the step then also moves the element on redo and back on undo) and
    // the container fits; a new line's ends lay out their lines. True when
    // the element moved into the container.
    bool FinishDroppedShape(AX_DiagramCommand* command, wxShape* shape, bool isNew,
                            MElement* dropped);
    // SelectElementOnDiagram with the shape that shows the element already
    // found (null when the diagram does not show it).
    void SelectShownElement(MElement* element, wxShape* shown);
    // The nested shapes of a container, deepest first, each once.
    void CollectNestedShapes(wxShape* shape, std::vector<wxShape*>& out,
                             std::vector<wxShape*>& visited) const;
    // The shapes code engineering works on: the selection, or every shape
    // when none is selected, narrowed to element shapes; the canvas repaints.
    void SelectShapesForCode();
    // Gives the diagram back the selection it had: those of the shapes that
    // are still on it, and nothing else.
    void RestoreSelection(const std::vector<wxShape*>& shapes);
    // The code manager a code command runs with, and the model manager into
    // `models`, once the guard is free, a model is open and the view has its
    // canvas and diagram (the shapes are then chosen); null otherwise.
    AX_CodeManager* PrepareCodeCommand(const MGuard& guard, AX_ModelManager*& models);
    // On a sequence diagram: whether the selection holds two messages, or a
    // message with other shapes (such a selection is removed only as a
    // whole, never partly). `selectInner` selects the counted shapes'
    // nested shapes on the way.
    bool IsMixedMessageSelection(bool selectInner);

    AX_Diagram* m_diagram = nullptr;
    AX_Canvas* m_canvas = nullptr;
    std::unique_ptr<AX_CommandProcessor> m_commandProcessor;
    wxFrame* m_frame = nullptr;
    std::vector<wxShape*> m_selection;
    // The same shapes, to tell at once whether one is selected: Select All
    // on a large diagram marks thousands of them.
    std::unordered_set<const wxShape*> m_selectionSet;
    bool m_inZoomActive = true;
    int m_inZoom = 100;
    int m_outZoom = 40;
    int m_inScrollX = 0;
    int m_inScrollY = 0;
    int m_outScrollX = 0;
    int m_outScrollY = 0;
    bool m_bulkSelecting = false;
    bool m_closing = false;
    bool m_droppingFromTree = false;
    // The check states of the last shape menu, read by the toggle commands.
    bool m_popupAutosize = false;
    bool m_popupIconMode = false;
    bool m_popupLockInner = false;
    bool m_popupHideAttributes = false;
    bool m_popupHideOperations = false;
    bool m_popupHideSignatures = false;
    bool m_popupHideNonPublic = false;
    bool m_popupHideNestedName = false;
    bool m_popupHideLocation = false;
    bool m_popupKeepStraight = false;
    int m_popupX = 0;
    int m_popupY = 0;

private:
    // What an undone or redone step may have changed: places alone, shapes
    // and their texts, or how shapes of its elements look.
    enum class StepReach { kPlaces, kShapes, kLooks };
    static StepReach ReachOf(const AX_DiagramCommand* command);
    // The refresh after undo and redo: inner shapes, container sizes, the
    // repaint of what the step changed and the tree's relationship texts.
    void RefreshAfterStep(StepReach reach, const AX_DiagramCommand* command);
    // Whether the refresh after the step builds only the texts it touched.
    static bool BuildsTouchedTexts(StepReach reach, const AX_DiagramCommand* command);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_DiagramView);
    wxDECLARE_EVENT_TABLE();
};
