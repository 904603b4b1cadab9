#pragma once
// What the shapes need of the layers above them: the main window (status bar,
// documentation pane, palette, context menu of a shape), the diagram document
// that holds a shape and the view that shows it. The shapes only know these
// interfaces; the application installs the main window's side at start-up and
// the diagram documents and views implement the rest. Until something is
// installed (and in tests that install nothing) the main window's calls do
// nothing and answer "no".

#include "platform/ScopedService.h"

#include <wx/string.h>

#include <functional>

class AX_CommandProcessor;
class AX_ExtensionHandler;
class AX_ModelManager;
class AX_Settings;
class AX_SymbolTable;
class MDiagram;
class MElement;
class wxDC;
class wxDiagram;
class wxDropTarget;
class wxMenu;
class wxShape;
class wxShapeCanvas;
class wxRealPoint;

// --- the main window ---

class IShapeShell
{
public:
    virtual ~IShapeShell() = default;

    // The model the shapes look their elements up in; null without one.
    virtual AX_ModelManager* GetModelManager() { return nullptr; }
    virtual AX_Settings* GetSettings() { return nullptr; }
    virtual AX_SymbolTable* GetSymbolTable() { return nullptr; }
    virtual AX_ExtensionHandler* GetExtensionHandler() { return nullptr; }

    // A one-line message in field 0 of the main window's status bar.
    virtual void SetStatusText(const wxString& text) {}
    // The text of the documentation pane.
    virtual void SetDocumentation(const wxString& text) {}
    // The element's documentation, `text`, in the pane, which then follows
    // the element as it changes; without a pane that can, only the text.
    virtual void ShowDocumentationOf(const MElement& element, const wxString& text)
    {
        SetDocumentation(text);
    }

    // Palette queries: an element tool is chosen (neither the pointer nor a
    // line tool); a line tool is chosen; the name of the chosen tool (empty
    // for the pointer).
    virtual bool IsNodeToolSelected() { return false; }
    virtual bool IsLineToolSelected() { return false; }
    virtual wxString GetCurrentToolName() { return wxString(); }
    // Back to the pointer tool.
    virtual void ResetTool() {}
    // Chooses the tool of that name, as the Insert menu does.
    virtual void SelectTool(const wxString& toolName) {}

    // The context menu built for the shape, owned by the main window; null
    // when there is none. The caller sets its check marks and shows it.
    virtual wxMenu* PopupShapeMenu(wxShape* shape) { return nullptr; }
};

// The installed main window (a do-nothing one when none is installed).
IShapeShell& ShapeShell();
// Installs a main window (not owned); null restores the do-nothing one.
// Returns the one installed before.
IShapeShell* SetShapeShell(IShapeShell* shell);
using ScopedShapeShell = ScopedService<&SetShapeShell>;

// Shorthands through the installed main window.
AX_ModelManager* ShapeModelManager();
void ShowShapeStatus(const wxString& text);

// --- the view of a diagram ---

class IDiagramView
{
public:
    virtual ~IDiagramView() = default;

    // The view's undo history; null when it keeps none.
    virtual AX_CommandProcessor* GetCommandProcessor() { return nullptr; }

    // A left click on empty canvas, or a placement click on a shape while an
    // element tool is chosen; a right click on empty canvas.
    virtual void OnCanvasLeftClick(double x, double y, int keys) {}
    virtual void OnCanvasRightClick(double x, double y, int keys) {}
    // The diagram's own settings (a double click on empty canvas).
    virtual void EditDiagramSettings() {}
    // The shape's element kind and uuid in the status bar, its documentation
    // in the documentation pane, its element selected in the model tree.
    virtual void ShowShapeInfo(wxShape* shape) {}
    // A model element dropped at a device position.
    virtual void DropElementAt(int x, int y, const wxString& uuid) {}

    // Selection. `SelectAll(false)` deselects every selected top-level shape,
    // `SelectAll(true)` selects every visible primary top-level shape;
    // `SetShapeSelected` only files the shape in or out of the selection list.
    virtual void SelectAll(bool select) {}
    virtual void SetShapeSelected(wxShape* shape, bool selected) {}
    virtual void SelectInnerShapes(bool select) {}
    virtual void SelectEnclosedShapes() {}
    // How many shapes the selection list holds.
    virtual int GetSelectionCount() const { return 0; }

    // The container found at (x, y) for the shape, highlighted as the drop
    // target; clearing that record (and its highlight when asked).
    virtual void HighlightDropContainer(wxDC& dc, wxShape* shape, double x, double y) {}
    virtual void ResetDropTarget(bool redraw) {}
    // Fits the shape's outermost container to its contents.
    virtual void TuneContainerSize(wxShape* shape) {}

    // Opens the diagram linked to the element; false when it has none.
    virtual bool OpenLinkedDiagram(const wxString& elementUuid) { return false; }
    // Where the last right click on a shape was, for the shape commands.
    virtual void SetClickPosition(int x, int y) {}
    // The state a shape's context menu showed for a check entry, which the
    // view's command toggles.
    virtual void SetMenuCheckState(int menuId, bool checked) {}

    // A fresh model element, as its saved copy, for a new shape or line
    // drawn on the diagram, filed under the allowed owner from `ownerUuid`
    // upward; false (after telling the user) when there is none.
    virtual bool CreateShapeElement(wxShape* shape, const wxString& ownerUuid, bool nameIt)
    {
        return false;
    }
};

// --- the diagram document that holds the shapes ---
// The diagram documents derive from wxDiagram and from this interface; the
// shapes reach it through the canvas they are on.

class IDiagramDocument
{
public:
    virtual ~IDiagramDocument() = default;

    virtual bool IsReadOnly() const = 0;
    // The diagram kind code (8 sequence; 7 activity and 10 interaction
    // overview have swimlanes).
    virtual int GetDiagramKind() const = 0;
    // "Hide Details": element shapes hide their tagged values.
    virtual bool IsCompact() const = 0;
    virtual bool LocksInnerElements() const = 0;
    // The diagram's own model element; null when it has none.
    virtual MDiagram* GetDiagramElement() const = 0;
    // The view that shows the diagram; null when it has none.
    virtual IDiagramView* GetView() const = 0;

    virtual void SetModified(bool modified) = 0;
    // Repaints all the window shows, rebuilding every shape's texts first
    // when asked.
    virtual void Refresh(bool rebuildTexts) = 0;
    // The same for changes of shapes alone (their places, sizes, selection,
    // texts, pens and fills, shapes added and removed): repaints only where
    // shapes changed since they were last shown.
    virtual void RefreshChanges(bool rebuildTexts) { Refresh(rebuildTexts); }

    // The topmost shape (from the top of the drawing order) that can hold
    // `shape` at (x, y), (0, 0) meaning the shape's own position; the margin
    // grows (positive) or shrinks (negative) each candidate by half of it on
    // each side. Null when there is none.
    virtual wxShape* FindContainerAt(wxShape* shape, double x, double y, double margin) = 0;
    // The outermost container above the shape; null when the chain breaks.
    virtual wxShape* GetTopContainer(wxShape* shape) = 0;
    virtual void CollectInnerShapes(wxShape* container) = 0;
    virtual void RebuildInnerShapes() = 0;

    // The point near which no line jumps are drawn while a line's handle is
    // dragged from it (null: none); the document keeps its own copy.
    virtual void SetJumpExclusionPoint(const wxRealPoint* point) {}

    // The bottom all lifelines of a sequence diagram share, kept by the
    // document; 0 and ignored on every other kind.
    virtual int GetLifelineBottom() const { return 0; }
    virtual void SetLifelineBottom(int bottom) {}
};

// The document of the diagram the canvas shows, or of the canvas the shape is
// on; null when there is none or it is a plain diagram.
IDiagramDocument* DiagramDocumentOf(const wxShapeCanvas* canvas);
IDiagramDocument* DiagramDocumentOf(const wxShape* shape);
IDiagramView* DiagramViewOf(const wxShape* shape);

// --- drawing mode and shape kinds ---

// True while diagrams are drawn for printing or picture export, false on
// screen; shapes draw then what a dotted pen would not give on the output.
bool IsExportMode();
void SetExportMode(bool exporting);

// False for sizing handles, line labels, lifelines, icon labels, stop marks
// and message arrows (and their subclasses); true for every other shape.
bool IsPrimaryShape(const wxShape* shape);

// --- the drop target of a diagram window ---
// The diagram window asks this hook for the drop target that takes model
// elements from the model tree and tools from the palette; the application
// installs it. Without one the window takes no drops.

using CanvasDropTargetFactory = std::function<wxDropTarget*(wxShapeCanvas* canvas)>;
void SetCanvasDropTargetFactory(CanvasDropTargetFactory factory);
// A new drop target for the canvas (owned by the caller until handed to the
// window); null without a hook.
wxDropTarget* MakeCanvasDropTarget(wxShapeCanvas* canvas);
