/*
 * Holds the current provider of diagram windows and the behaviour used when none is installed.
 * DiagramWindows returns the installed object or else a static plain IDiagramWindows, so callers
 * need no null test. The base methods therefore serve both as that fallback and as what an
 * installed subclass inherits where it does not override them.
 */
#include "diagrams/DiagramWindows.h"

#include "diagrams/AX_DiagramView.h"
#include "model/MDiagramKind.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_Settings.h"

#include <wx/msgdlg.h>

#include <vector>

namespace {

IDiagramWindows& DefaultWindows()
{
    static IDiagramWindows windows;
    return windows;
}

// Not owned, so the installer must put the previous one back before its object goes away.
IDiagramWindows* g_windows = nullptr;

} // namespace

IDiagramWindows& DiagramWindows()
{
    return g_windows ? *g_windows : DefaultWindows();
}

IDiagramWindows* SetDiagramWindows(IDiagramWindows* windows)
{
    IDiagramWindows* before = g_windows;
    g_windows = windows;
    return before;
}

AX_MDIChildFrame* IDiagramWindows::CreateDiagramFrame(int /*kind*/, AX_DiagramView* /*view*/,
                                                       wxMenu** editMenu)
{
    // Cleared so that the caller is not left with an unset menu pointer beside the null frame.
    if (editMenu)
        *editMenu = nullptr;
    return nullptr;
}

AX_Canvas* IDiagramWindows::CreateDiagramCanvas(AX_DiagramView* view, wxWindow* frame)
{
    auto* canvas = new AX_Canvas(view, frame);
    // With no current settings the canvas keeps the colour it was made with.
    if (AX_Settings* settings = AX_Settings::Current())
        canvas->SetBackgroundColour(settings->GetColour(AX_Settings::kBackgroundColour));
    ShapeShell().ResetTool();
    return canvas;
}

int IDiagramWindows::SelectDiagramKind(bool profileAllowed)
{
    // Every kind is offered, so the user sees that profile diagrams exist;
    // where none may be made, choosing one says where they belong instead.
    std::vector<wxString> names;
    for (int kind = DiagramKind::Class; kind <= DiagramKind::Profile; ++kind)
        names.push_back(DiagramKindName(kind));
    const int chosen = Prompt().GetSingleChoice("Select diagram kind", "New UML diagram", names, 0);
    if (chosen < 0)
        return 0;
    // Choices count from 0 and kinds from 1, in the order the loop added the names: index 0 is
    // Class, index 2 is Component with code 3.
    const int kind = chosen + 1;
    if (kind == DiagramKind::Profile && !profileAllowed) {
        Prompt().MessageBox("A profile diagram can only be added under ProfileView or a profile.\n",
                            "Hint", wxOK | wxICON_INFORMATION);
        return 0;
    }
    return kind;
}

bool IDiagramWindows::EditDiagramProperties(AX_Diagram& /*diagram*/, AX_DiagramRec& /*settings*/)
{
    SayNotAvailableYet();
    return false;
}

bool IDiagramWindows::AskEngineer(wxWindow* /*parent*/, const wxString& /*title*/,
                                  const wxString& /*message*/, const wxString& /*checkLabel*/,
                                  bool* /*checked*/)
{
    SayNotAvailableYet();
    return false;
}
