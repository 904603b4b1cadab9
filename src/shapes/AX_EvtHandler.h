#pragma once
// The interaction handler in front of every shape the system puts on a
// diagram. It turns the canvas's mouse events into selection changes, the
// shape's context menu, moves with nesting into and out of containers, size
// and attachment changes and property editing; whatever it does not handle
// falls through to the shape's own behaviour. Every change goes through one
// undoable command submitted to the view's command processor: the live shapes
// and the model change only when the command runs, so one undo takes back a
// whole gesture. After a command runs or is undone, `OnStateRestored` brings
// texts, containers, ports, lines and the model tree up to date.

#include "shapes_framework/wxShapeEvtHandler.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class AX_Canvas;
class AX_CommandState;
class AX_DiagramCommand;
class MElement;
class wxLineShape;
class wxShapeCanvas;

class AX_EvtHandler : public wxShapeEvtHandler
{
public:
    explicit AX_EvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr);
    ~AX_EvtHandler() override;

    // Puts a new handler in front of the shape unless its chain already
    // starts with one; answers the handler at the head.
    static AX_EvtHandler* Install(wxShape* shape);

    // --- mouse work (the canvas calls these on the head of the chain) ---
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnCancelDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    // Right drags do nothing and pass nothing on.
    void OnDragRight(bool, double, double, int = 0, int = 0) override {}
    void OnBeginDragRight(double, double, int = 0, int = 0) override {}
    void OnEndDragRight(double, double, int = 0, int = 0) override {}
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    void OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                int attachment = 0) override;
    void OnBeginSize(double, double) override {}
    void OnEndSize(double width, double height) override;
    void OnChangeAttachment(int attachment, wxLineShape* line,
                            const std::vector<wxLineShape*>& ordering) override;
    void CopyData(wxShapeEvtHandler& copy) override;

    // --- added operations ---
    // Files the owner change of a moved shape into the command: nesting it
    // into the container under its new position, or taking it out of its
    // container. The element's move to its new owner is a record of the
    // command too: its undo side goes last, when the caller has added every
    // shape record and calls `FinishMoveCommand`. True when the nesting
    // changed. Sets `refused` when the element may not move to the new
    // owner (its name is taken there); the copy then stays where the shape
    // is.
    virtual bool Reparent(wxShape* shape, wxShape* copy, int keys, AX_DiagramCommand* command,
                          bool* refused = nullptr);
    static void FinishMoveCommand(AX_DiagramCommand* command);
    // Edits the element behind the shape (empty uuid) or assigns the element
    // of the uuid to it; true when a command was submitted, or when the shape
    // has nothing to edit.
    virtual bool EditProperties(const wxString& uuid);
    // Called by a command on the handler of each record's live shape after
    // the command ran or was undone; `saved` is the saved element of a
    // properties record's copy, else null.
    virtual void OnStateRestored(AX_CommandState* state, MElement* saved);
    // While a command notifies its records, the diagram refresh that follows
    // each moved shape is held back; the release refreshes every diagram
    // concerned once, so a move of many shapes redraws the diagram once.
    // `shapesOnly`: the command only moved shapes, changing no nesting and
    // no model element, so no text changes but those of the shapes it moved
    // and their lines: the release rebuilds only those before redrawing.
    static void HoldMoveRefreshes(bool shapesOnly = false);
    static void ReleaseMoveRefreshes();
    // While one lives, the release after a command that may have changed
    // texts of shapes it did not move builds none of them but repaints what
    // changed: the caller builds the texts the command touched itself (the
    // undo and redo of a step that adds or removes shapes).
    class CallerBuildsTexts
    {
    public:
        CallerBuildsTexts();
        ~CallerBuildsTexts();
        CallerBuildsTexts(const CallerBuildsTexts&) = delete;
        CallerBuildsTexts& operator=(const CallerBuildsTexts&) = delete;
    };
    virtual bool AssignFromModel(const wxString& uuid);
    virtual void SetPendingTool(int lineKind);
    virtual void ClearPendingTool();

    // One step of scrolling the canvas when the pointer is beyond its edge;
    // called on every drawing step of a drag, acts on every fifth call.
    static void AutoScroll(AX_Canvas* canvas);
    // A nesting link (a line without element) from the shape to its
    // container, added by the command.
    static void AddNestingLink(wxShape* container, wxShape* shape, AX_DiagramCommand* command);
    // Removal records for every nesting link that starts at the shape.
    static void RemoveNestingLinks(wxShape* shape, AX_DiagramCommand* command);

    // The last shape other than a line that was right-clicked; the view's
    // shape commands act on it.
    static wxShape* GetLastRightClickedShape();
    static void SetLastRightClickedShape(wxShape* shape);
    // The last shape on a canvas other than a line that was clicked: the
    // reference the view's Align commands line the others up with. Only a
    // reference; the view checks that its diagram still holds it.
    static wxShape* GetLastClickedShape();
    static void SetLastClickedShape(wxShape* shape);

    bool IsConnectionPending() const { return m_connectionPending; }
    int GetPendingLineKind() const { return m_pendingLineKind; }
    static const wxString& GetPendingToolName();
    static void SetPendingToolName(const wxString& name);
    // The route points of the connection being drawn.
    std::vector<wxRealPoint>& GetRoutePoints() { return m_routePoints; }
    void ClearPoints() { m_routePoints.clear(); }

    // The context-menu entries whose check marks follow the shape.
    static constexpr int kAutosizeMenuId = 44;
    static constexpr int kIconModeMenuId = 84;
    static constexpr int kLockInnerMenuId = 98;
    static constexpr int kHideMenuId = 350;
    static constexpr int kHideAttributesMenuId = 351;
    static constexpr int kHideOperationsMenuId = 352;
    static constexpr int kHideSignaturesMenuId = 353;
    static constexpr int kHideNonPublicMenuId = 354;
    static constexpr int kKeepStraightMenuId = 357;
    static constexpr int kSplitLineMenuId = 358;
    static constexpr int kHideNestedNameMenuId = 366;
    static constexpr int kHideLocationMenuId = 367;

    // Line kind of the link that shows where a shape moved out of its
    // container belongs.
    static constexpr int kNestingLinkKind = 15;

    // --- drawing connections (AX_EvtHandlerConnect.cpp) ---
    // True when the user's last bend point lies outside both end shapes
    // (ports standing for their owners).
    virtual bool CanConnect(wxShape* from, wxShape* to);
    // The first step of a connection: the rubber line from the shape's
    // border to the pointer.
    virtual void OnBeginConnect(double x, double y, int keys = 0, int attachment = 0);
    // One rubber-line step; the erasing call draws the same line again.
    virtual void OnConnectDrag(bool draw, double x, double y, int keys = 0, int attachment = 0);
    // The end of a gesture step: a bend point on empty canvas, a cancel at
    // (0, 0), a refusal, or the new line as one undoable command.
    virtual void Connect(double x, double y, int keys = 0, int attachment = 0);
    // Draws the fixed segments up to the bend point just added.
    virtual void OnConnectBend(double x, double y, int keys = 0, int attachment = 0);
    // The connection rules of the pending line kind between the two shapes;
    // a refusal the user should understand is told through the prompt.
    virtual bool ValidateAttachment(wxShape* from, wxShape* to, double y);
    // The end of a message gesture between two objects (lifelines standing
    // for their objects): the sequence rules, the new message with its
    // model element, and one undoable command; a refusal adds nothing.
    virtual void ConnectMessage(wxShape* from, wxShape* target, double x, double y,
                                const wxRealPoint& press);
    // Starts a connection when the palette has a line tool chosen whose
    // kind is known; true when it did.
    bool BeginConnectionFromPalette(double x, double y, int keys, int attachment);

    // Makes the line object of a new connection of the kind; null for a kind
    // whose line class the program does not have (the gesture is then
    // refused like an unknown tool). Replaceable; returns the maker installed
    // before (an empty maker restores the built-in one).
    using LineMaker = std::function<wxLineShape*(int lineKind)>;
    static LineMaker SetLineMaker(LineMaker maker);

private:
    // Draws the drag outlines of the dragged shape at (x, y) and of every
    // other selected shape moved by (dx, dy); drawing them again takes them
    // away.
    void DrawMoveOutlines(wxDC& dc, double x, double y, double dx, double dy);
    // Passes a drag to the parent when the shape itself is not sensitive to
    // left drags; true when it was passed on.
    bool PassDragToParent(int step, bool draw, double x, double y, int keys);
    // Where a drag at pointer (x, y) puts the shape: offset and snapped.
    wxRealPoint DragPosition(double x, double y) const;
    // Moves the element under the new owner and files the change in the
    // command; false after telling the user why it failed.
    bool MoveElementTo(MElement* element, const wxString& ownerUuid, AX_DiagramCommand* command,
                       const wxString& failure);

    std::vector<wxRealPoint> m_routePoints;
    bool m_connectionPending = false;
    int m_pendingLineKind = 0;

    wxDECLARE_DYNAMIC_CLASS(AX_EvtHandler);
};
