// Diagram windows in the real program: every shortcut of the window, pressed
// on its canvas, reaches its own command; activating a window makes its
// diagram current and gives the tools of its kind; and the window stays open
// while another operation holds the guard.

#include "ShellFixture.h"

#include "app/AX_DiagramShell.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "model/MDiagramKind.h"
#include "model/MGuard.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_SymbolTable.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

class DiagramKeys : public Shell
{
protected:
    AX_Diagram* NewClassDiagram() { return NewDiagram(DiagramKind::Class, "Keys"); }
    AX_Diagram* NewDiagram(int kind, const wxString& name)
    {
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), kind, name);
        for (int i = 0; i < 10; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        return diagram;
    }
};

// The commands are caught at the view before they run, so none of them
// changes anything while the keys are pressed.
TEST_F(DiagramKeys, EveryShortcutReachesItsCommand)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewClassDiagram();
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_Canvas* canvas = view->GetCanvas();
    ASSERT_TRUE(canvas);
    std::vector<int> reached;
    const auto record = [&](wxCommandEvent& event) { reached.push_back(event.GetId()); };
    view->Bind(wxEVT_MENU, record);

    Frame()->Raise();
    wxUIActionSimulator keys;
    // Without a window manager the keyboard follows the pointer.
    const wxPoint inside = canvas->ClientToScreen(wxPoint(100, 100));
    keys.MouseMove(inside);
    for (int i = 0; i < 200 && wxGetMousePosition() != inside; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    canvas->SetFocus();
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(5);
    }

    for (const wxAcceleratorEntry& entry : AX_MDIChildFrame::AcceleratorEntries()) {
        reached.clear();
        int code = entry.GetKeyCode();
        if (code >= 'A' && code <= 'Z')
            code += 'a' - 'A';  // the key itself, without Shift
        // A busy server may drop a key before the window has the keyboard:
        // a key that reached nothing is pressed once more.
        for (int attempt = 0; attempt < 2 && reached.empty(); ++attempt) {
            keys.Char(code, entry.GetFlags());
            for (int i = 0; i < 100 && reached.empty(); ++i) {
                wxYield();
                wxMilliSleep(5);
            }
        }
        wxYield();
        EXPECT_EQ(reached, std::vector<int>{entry.GetCommand()})
            << "key " << entry.GetKeyCode() << " flags " << entry.GetFlags();
    }
    view->Unbind(wxEVT_MENU, record);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// The palette follows the kind of the diagram whose window was activated.
TEST_F(DiagramKeys, ActivatedWindowBringsItsDiagramAndItsKind)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* classes = NewClassDiagram();
    AX_Diagram* uses = NewDiagram(DiagramKind::UseCase, "Uses");
    ASSERT_TRUE(classes && uses);
    AX_DiagramManager* diagrams = DiagramManager();
    auto* shell = dynamic_cast<AX_DiagramShell*>(&ShapeShell());
    ASSERT_TRUE(shell);
    for (AX_Diagram* diagram : {classes, uses, classes}) {
        auto* window = dynamic_cast<wxMDIChildFrame*>(diagram->GetDiagramView()->GetFrame());
        ASSERT_TRUE(window);
        window->Activate();
        for (int i = 0; i < 100 && diagrams->GetCurrentDiagram() != diagram; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        EXPECT_EQ(diagrams->GetCurrentDiagram(), diagram) << diagram->GetName();
        EXPECT_EQ(shell->GetDiagramKind(), diagram->GetKind()) << diagram->GetName();
        AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
        EXPECT_TRUE(symbols && symbols->FindByName(diagram == uses ? "Actor" : "Class"));
        // The status bar names the diagram in front, not the one opened last.
        EXPECT_EQ(ThePrompt().StatusText(2),
                  DiagramKindAbbreviation(diagram->GetKind()) + " " + diagram->GetName());
    }
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// A close that arrives from the event loop while an operation holds the
// guard is refused; once the guard is free the window closes.
TEST_F(DiagramKeys, CloseIsRefusedWhileTheGuardIsHeld)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewClassDiagram();
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    wxFrame* window = diagram->GetDiagramView()->GetFrame();
    {
        MGuard busy(true);
        PromptLoopScope fromEventLoop;
        EXPECT_FALSE(window->Close(false));
        wxYield();
    }
    AX_DiagramManager* diagrams = DiagramManager();
    EXPECT_EQ(diagrams->FindOpenDiagram(uuid), diagram);
    EXPECT_TRUE(window->IsShown());

    EXPECT_TRUE(window->Close(false));
    wxYield();
    EXPECT_FALSE(diagrams->FindOpenDiagram(uuid));
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

} // namespace
} // namespace shelltest
