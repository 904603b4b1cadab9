#pragma once
// What the diagrams need of the main window to show a diagram: its child
// window with the kind's menus, the canvas inside it, the layout of the main
// window's panes and the question for a new diagram's kind. The application
// installs its main window here; without one no diagram window can be made,
// and tests install their own.

#include "platform/ScopedService.h"

#include <wx/string.h>

class AX_Canvas;
class AX_Diagram;
struct AX_DiagramRec;
class AX_DiagramView;
class AX_MDIChildFrame;
class AX_Palette;
class wxMenu;
class wxWindow;

class IDiagramWindows
{
public:
    virtual ~IDiagramWindows() = default;
    // The child window of a diagram of the kind (1 to 14), which owns the
    // view from then on, with the kind's menu bar; its Edit menu goes to
    // `editMenu`. Null when there is no main window.
    virtual AX_MDIChildFrame* CreateDiagramFrame(int kind, AX_DiagramView* view, wxMenu** editMenu);
    // The diagram's canvas inside the frame; the palette goes back to the
    // pointer tool.
    virtual AX_Canvas* CreateDiagramCanvas(AX_DiagramView* view, wxWindow* frame);
    virtual void LayoutPanes() {}
    // A diagram window of the kind was activated or deactivated: the
    // palette shows the kind's tools.
    virtual void DiagramActivated(int kind) {}
    // The palette object of the kind shown; null when there is none (the
    // palette's commands then do nothing).
    virtual AX_Palette* GetPalette() { return nullptr; }
    // The kind of a new diagram, 1 to 14, or 0 when the user cancelled. The
    // profile kind is offered only where allowed. Asks through the prompt
    // with the kind names.
    virtual int SelectDiagramKind(bool profileAllowed);
    // Runs the diagram properties dialog over the diagram's settings record;
    // true unless the user cancelled (also for a read-only diagram: the
    // caller compares and applies). The dialogs above install it; until then
    // it says that it is not available yet and answers false.
    virtual bool EditDiagramProperties(AX_Diagram& diagram, AX_DiagramRec& settings);
    // The confirmation of code generation and analysis over the window:
    // true when the user confirmed; with a check-box label the box starts
    // from `checked` and writes its state back on OK. The dialogs above
    // install it; until then it says that it is not available yet and
    // answers false, so no code is generated or analysed.
    virtual bool AskEngineer(wxWindow* parent, const wxString& title, const wxString& message,
                             const wxString& checkLabel, bool* checked);
    // The main window's context menu for the diagram's background (owned by
    // the main window; the caller sets its check marks and shows it); null
    // when there is none.
    virtual wxMenu* PopupDiagramMenu(AX_Diagram* diagram) { return nullptr; }
};

IDiagramWindows& DiagramWindows();
// Installs the main window's side (not owned); null restores the default.
// Returns the one installed before.
IDiagramWindows* SetDiagramWindows(IDiagramWindows* windows);
using ScopedDiagramWindows = ScopedService<&SetDiagramWindows>;
