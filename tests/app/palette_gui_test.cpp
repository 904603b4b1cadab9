// The palette on the real program: a diagram window shows its kind's tools,
// activating a window of another kind switches them, and a tool chosen in
// the palette places its shape where the user clicks on the canvas.

#include "ShellFixture.h"

#include "app/AX_MainPanes.h"
#include "app/AX_Toolbar.h"
#include "diagrams/AX_ClassDiagram.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_UseCaseDiagram.h"
#include "diagrams/DiagramWindows.h"
#include "model/MElement.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

class PaletteShell : public Shell
{
protected:
    AX_Toolbar* Palette() const { return Frame()->GetPanes()->GetPaletteToolBar(); }

    // A new diagram of the kind (its index in the kind choice) and name.
    AX_Diagram* NewDiagram(int choice, const wxString& kindName, const wxString& name)
    {
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", choice);
        ThePrompt().ExpectText("Enter name", "New " + kindName, name);
        SendMenu(Frame(), CommandId::kNewDiagram);
        return DiagramManager()->GetCurrentDiagram();
    }

    std::vector<wxString> ToolHelps() const
    {
        std::vector<wxString> helps;
        for (size_t index = 0; index < Palette()->GetToolsCount(); ++index)
            helps.push_back(Palette()->GetToolByPos(static_cast<int>(index))->GetShortHelp());
        return helps;
    }
};

TEST_F(PaletteShell, ActivatingAWindowOfAnotherKindSwitchesThePalette)
{
    ASSERT_TRUE(StartQuietly());
    // No diagram yet: the common tools only.
    EXPECT_EQ(ToolHelps(), (std::vector<wxString>{"Pointer", "Text", "Note", "Note link"}));

    AX_Diagram* classes = NewDiagram(0, "Class Diagram", "Orders");
    ASSERT_TRUE(classes);
    wxFrame* classWindow = classes->GetDiagramView()->GetFrame();
    EXPECT_TRUE(classWindow->IsKindOf(wxCLASSINFO(AX_MDIClassDiagFrame)));
    EXPECT_TRUE(classes->GetDiagramView()->IsKindOf(wxCLASSINFO(AX_ClassDiagView)));
    EXPECT_EQ(ToolHelps().size(), 15u);

    AX_Diagram* useCases = NewDiagram(11, "Use Case Diagram", "Actors");
    ASSERT_TRUE(useCases);
    EXPECT_TRUE(useCases->IsKindOf(wxCLASSINFO(AX_UseCaseDiagram)));
    std::vector<wxString> helps = ToolHelps();
    ASSERT_EQ(helps.size(), 13u);
    EXPECT_EQ(helps[4], "Actor");
    EXPECT_EQ(Palette()->FindById(204)->GetShortHelp(), "Actor");

    // The user brings the class diagram's tab to the front: the toolkit
    // deactivates the use case window and activates the class window.
    const auto activate = [](wxWindow* window, bool active) {
        wxActivateEvent event(wxEVT_ACTIVATE, active, window->GetId());
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    };
    activate(useCases->GetDiagramView()->GetFrame(), false);
    activate(classWindow, true);
    ASSERT_EQ(DiagramManager()->GetCurrentDiagram(), classes);
    helps = ToolHelps();
    ASSERT_EQ(helps.size(), 15u);
    EXPECT_EQ(helps[4], "Package");
    EXPECT_EQ(helps.back(), "Nesting link");
    EXPECT_EQ(Palette()->GetPaletteToolCount(), 11);
    ASSERT_TRUE(DiagramWindows().GetPalette());
    AX_Palette* shown = DiagramWindows().GetPalette();
    EXPECT_TRUE(dynamic_cast<AX_ClassDiagPalette*>(shown));
    // Activating the same window again changes nothing.
    activate(classWindow, true);
    EXPECT_EQ(DiagramWindows().GetPalette(), shown);
    EXPECT_EQ(ToolHelps().size(), 15u);

    // The class diagram's Insert items toggle its palette tools, one at a
    // time, without a status text.
    const size_t statusTexts = ThePrompt().StatusTexts().size();
    SendMenu(classWindow, 161);
    EXPECT_EQ(Palette()->GetSelectedTool(), 209);
    EXPECT_TRUE(Palette()->GetToolState(209));
    SendMenu(classWindow, 120);
    EXPECT_EQ(Palette()->GetSelectedTool(), 205);
    EXPECT_FALSE(Palette()->GetToolState(209));
    EXPECT_EQ(DiagramWindows().GetPalette()->GetCurrentToolName(), "Class");
    EXPECT_EQ(ThePrompt().StatusTexts().size(), statusTexts);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// Closing the model closes its diagram windows; the palette then offers no
// diagram kind's tools, only the common ones.
TEST_F(PaletteShell, AfterCloseModelOnlyTheCommonToolsStay)
{
    ASSERT_TRUE(StartQuietly());
    ASSERT_TRUE(NewDiagram(0, "Class Diagram", "Orders"));
    EXPECT_EQ(ToolHelps().size(), 15u);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
    SendMenu(Frame(), CommandId::kCloseModel);
    for (int i = 0; i < 5; ++i) {
        wxWakeUpIdle();
        wxYield();
    }
    EXPECT_FALSE(DiagramManager()->IsDiagramActive());
    EXPECT_EQ(ToolHelps(), (std::vector<wxString>{"Pointer", "Text", "Note", "Note link"}));
}

// The user chooses the class tool and clicks on the canvas: a class shape
// with a new class stands there, as one undoable step, and the palette is
// back at the pointer.
TEST_F(PaletteShell, AToolChosenInThePaletteIsPlacedWhereTheCanvasIsClicked)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagram(0, "Class Diagram", "Orders");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    EXPECT_EQ(Palette()->GetSelectedTool(), 200);

    // The toolkit toggles the clicked tool, then reports the click.
    Palette()->ToggleTool(205, true);
    Palette()->OnLeftClick(205, true);
    ASSERT_EQ(Palette()->GetToolShortHelp(205), "Class");

    AX_Canvas* canvas = view->GetCanvas();
    ASSERT_TRUE(canvas);
    view->GetFrame()->Raise();
    wxYield();
    const wxPoint at = canvas->ClientToScreen(wxPoint(160, 120));
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    for (int i = 0; i < 200 && wxGetMousePosition() != at; ++i) {
        wxMilliSleep(5);
        wxYield();
    }
    sim.MouseClick();
    const auto placed = [&] {
        for (wxShape* shape : *diagram->GetShapeList())
            if (dynamic_cast<AX_ClassShape*>(shape))
                return dynamic_cast<AX_ClassShape*>(shape);
        return static_cast<AX_ClassShape*>(nullptr);
    };
    for (int i = 0; i < 200 && !placed(); ++i) {
        wxMilliSleep(10);
        wxYield();
    }
    AX_ClassShape* shape = placed();
    ASSERT_TRUE(shape);
    const MElement* element = Models()->FindElement(shape->GetElementUuid());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetKind(), MKind::Class);
    EXPECT_TRUE(view->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(Palette()->GetSelectedTool(), 200);
    EXPECT_FALSE(Palette()->GetToolState(205));
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

} // namespace
} // namespace shelltest
