// The boundary dialog of system boundaries and regions and the generic shape
// dialog of the other pseudostates and the control nodes: which shape or
// element gets which dialog under which title and label, that the texts are
// kept as typed (an empty label, a name a sibling has), that Cancel leaves
// the file as it was, and that OK from a shape is one undoable step.

#include "OpenerFixture.h"

#include "dialogs/AX_BoundaryDialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActivity.h"
#include "model/MControlNode.h"
#include "model/MDiagramElement.h"
#include "model/MPseudoState.h"
#include "model/MStateMachine.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_ChoiceShape.h"
#include "shapes/AX_ControlNodeShape.h"

#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// Types both texts into the dialog's page and presses the button.
ScriptedDialogs::Driver TypeBoundary(const wxString& text, const wxString& doc, int button)
{
    // The texts are captured by value because the driver runs after this function has returned,
    // when references to its parameters would dangle.
    return [text, doc, button](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_BoundaryDialog&>(shown);
        dialog.GetGeneralPage()->text->SetValue(text);
        dialog.GetGeneralPage()->documentation->SetValue(doc);
        PressButton(dialog, button);
    };
}

// The counterpart of TypeBoundary for the generic dialog, whose page has a name field in place of
// the text field. The cast throws if another dialog type is shown.
ScriptedDialogs::Driver TypeName(const wxString& name, const wxString& doc, int button)
{
    return [name, doc, button](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_MShapeDialog&>(shown);
        dialog.GetGeneralPage()->name->SetValue(name);
        dialog.GetGeneralPage()->documentation->SetValue(doc);
        PressButton(dialog, button);
    };
}

// The label beside the text field.
wxString FirstLabel(wxWindow& page)
{
    // Children are listed in the order in which they were created, so the result is the first
    // static text the page made, wherever it is laid out.
    for (wxWindow* child : page.GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            return label->GetLabel();
    return wxString();
}

class BoundaryDialog : public OpenerFixture
{
protected:
    // Places a box that has no model element, so its label and documentation live in the shape
    // itself. The position is the centre: at 200, 200 with a size of 200 by 140 the box spans x
    // 100 to 300 and y 130 to 270.
    template <typename Shape>
    Shape* PlaceBox(double x, double y)
    {
        auto* shape = new Shape;
        shape->AssignNewIds();
        shape->SetX(x);
        shape->SetY(y);
        shape->SetSize(200, 140);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        // HandlerOf and the double-click test go through this handler, so it must be installed
        // before a test edits the shape.
        AX_EvtHandler::Install(shape);
        Document().AddShape(shape);
        shape->RebuildText();
        // A box makes its label on its first draw, as on the screen.
        wxClientDC dc(Document().GetCanvas());
        // PrepareDC moves the device origin to match the canvas's scroll position before anything
        // is drawn.
        Document().GetCanvas()->PrepareDC(dc);
        Document().Redraw(dc);
        return shape;
    }
    // The static_cast is not checked at run time, so the shape's handler must be an AX_EvtHandler,
    // as the one PlaceBox installs.
    AX_EvtHandler& HandlerOf(wxShape* shape)
    {
        return *static_cast<AX_EvtHandler*>(shape->GetEventHandler());
    }
};

// --- boundaries ---

struct BoxCase
{
    bool region;
    const char* title;
    const char* label;
    // Expected twice: as the label of a freshly placed shape and as the text the dialog first
    // shows.
    const char* newText;
};

// WithParamInterface adds the case values to a fixture that already has its own base, so the tests
// keep PlaceBox and HandlerOf.
class BoundaryBoxes : public BoundaryDialog, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(BoundaryBoxes, OpenUnderTheirTitleAndLabel)
{
    const BoxCase& c = GetParam();
    // The cast gives both branches of the conditional a common type; the system boundary's pointer
    // then converts to it by itself.
    AX_BoundaryShape* shape = c.region ? static_cast<AX_BoundaryShape*>(PlaceBox<AX_RegionShape>(200, 200))
                                       : PlaceBox<AX_SystemBoundaryShape>(200, 200);
    EXPECT_EQ(shape->GetLabelText(), c.newText);
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [&c](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_BoundaryDialog&>(shown);
        EXPECT_EQ(FirstLabel(*dialog.GetGeneralPage()), c.label);
        EXPECT_EQ(dialog.GetGeneralPage()->text->GetValue(), c.newText);
        // The driver that TypeBoundary returns is called on the spot, so this dialog is first
        // checked and then filled in and confirmed.
        TypeBoundary("Billing", "Handles invoices.", kDialogOK)(shown);
    });
    // The click lands on the left edge: the centre x of 200 less half the width of 200 is 100.
    shape->GetEventHandler()->OnLeftDoubleClick(shape->GetX() - 100, shape->GetY(), 0, 0);
    EXPECT_EQ(dialogs.Titles().size(), 1u);
    EXPECT_EQ(shape->GetLabelText(), "Billing");
    EXPECT_EQ(shape->GetDocumentation(), "Handles invoices.");
    // The count is asserted fatally because the next line uses the current command without a
    // check. PlaceBox adds its shape directly to the document, so the single command is the edit.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundaryBoxes,
                         ::testing::Values(BoxCase{false, "System boundary", "Name", "boundary"},
                                           BoxCase{true, "Region", "Label", "{region}"}));

// A cleared label stays empty: in the shape, in the diagram's record and in a
// shape read back from that record.
TEST_F(BoundaryDialog, ClearedRegionLabelStaysEmpty)
{
    auto* region = PlaceBox<AX_RegionShape>(200, 200);
    ScriptedDialogs dialogs;
    dialogs.Expect("Region", TypeBoundary("", "", kDialogOK));
    EXPECT_TRUE(HandlerOf(region).EditProperties(""));
    EXPECT_EQ(region->GetLabelText(), "");
    // The label is also taken through WriteLayout and ReadLayout, since a reader that put the
    // default "{region}" back would not show in the live shape.
    MDiagramElement record("region");
    region->WriteLayout(record);
    AX_RegionShape reread;
    reread.ReadLayout(record);
    EXPECT_EQ(reread.GetLabelText(), "");
}

TEST_F(BoundaryDialog, CancelAfterEditingBothTextsKeepsTheFile)
{
    auto* boundary = PlaceBox<AX_SystemBoundaryShape>(200, 200);
    const std::string before = SavedBytes();
    // The setup may have left the model marked as changed. Clearing the flag here ties the later
    // IsModified check to the dialog alone.
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect("System boundary", TypeBoundary("Shop", "changed", kDialogCancel));
    EXPECT_FALSE(HandlerOf(boundary).EditProperties(""));
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(boundary->GetLabelText(), "boundary");
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(BoundaryDialog, OkIsOneStepThatUndoTakesBack)
{
    auto* boundary = PlaceBox<AX_SystemBoundaryShape>(200, 200);
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    dialogs.Expect("System boundary", TypeBoundary("Shop", "All of it.", kDialogOK));
    EXPECT_TRUE(HandlerOf(boundary).EditProperties(""));
    const std::string after = SavedBytes();
    // Shows that the label reaches the saved file. Without this, the byte comparisons after Undo
    // and Redo would also pass if the edit were never saved.
    EXPECT_NE(after.find("Shop"), std::string::npos);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(boundary->GetLabelText(), "boundary");
    EXPECT_EQ(SavedBytes(), before);
    // Redo must give the same bytes as the first OK, so the step has to restore the label and the
    // documentation together.
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(SavedBytes(), after);
}

// --- generic shape dialog ---

struct NodeCase
{
    // Chooses the element class and with it the owner: a pseudostate goes into a state machine, a
    // control node into an activity.
    bool pseudo;
    // Each element class has its own numbering: 5 is titled "Choice" for a pseudostate but "Object
    // node" for a control node.
    int subKind;
    const char* title;
};

class ShapeDialogTitles : public BoundaryDialog, public ::testing::WithParamInterface<NodeCase>
{
};

// Opens the dialog straight from the element, with no shape or diagram involved, and leaves it by
// Cancel so that only the title and label matter.
TEST_P(ShapeDialogTitles, NameTheSubKind)
{
    const NodeCase& c = GetParam();
    MElement* element = nullptr;
    if (c.pseudo)
        element = File(new MPseudoState(c.subKind, "n"), File(new MStateMachine("Life")));
    else
        element = File(new MControlNode(c.subKind, "n"), File(new MActivity("Ship")));
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_MShapeDialog&>(shown);
        EXPECT_EQ(FirstLabel(*dialog.GetGeneralPage()), "Name");
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(element));
    // EditElementProperties returns false after Cancel, which alone would not prove that a dialog
    // came up. The count does.
    EXPECT_EQ(dialogs.Titles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDialogTitles,
    ::testing::Values(NodeCase{true, 5, "Choice"}, NodeCase{true, 7, "Junction"},
                      NodeCase{true, 8, "Terminate"}, NodeCase{true, 9, "Entry point"},
                      NodeCase{true, 10, "Exit point"}, NodeCase{false, 0, "Decision"},
                      NodeCase{false, 1, "Fork"}, NodeCase{false, 2, "Initial node"},
                      NodeCase{false, 3, "Activity final"}, NodeCase{false, 4, "Flow final"},
                      NodeCase{false, 5, "Object node"}));

// Control nodes are not named uniquely: a decision takes the name of its
// sibling exactly, from the tree as from the diagram.
TEST_F(BoundaryDialog, DecisionNamedLikeASiblingKeepsTheName)
{
    auto* activity = File(new MActivity("Ship"));
    File(new MControlNode(0, "paid?"), activity);
    auto* second = File(new MControlNode(0, "stock?"), activity);
    {
        // The block ends this script before the second one, for the edit through the shape, is set
        // up.
        ScriptedDialogs dialogs;
        dialogs.Expect("Decision", TypeName("paid?", "", kDialogOK));
        EXPECT_TRUE(AX_DialogHelper().EditElementProperties(second));
    }
    EXPECT_EQ(second->GetName(), "paid?");

    // By now two nodes are called "paid?", the first and the renamed second, so the third takes a
    // name that is already shared.
    auto* third = File(new MControlNode(0, "third"), activity);
    auto* shape = Place<AX_ControlNodeShape>(third, 200, 200);
    ScriptedDialogs dialogs;
    dialogs.Expect("Decision", TypeName("paid?", "asks", kDialogOK));
    EXPECT_TRUE(HandlerOf(shape).EditProperties(""));
    EXPECT_EQ(third->GetName(), "paid?");
    EXPECT_EQ(wxString(third->m_documentation), "asks");
}

// A junction from the tree: name and documentation edited as from a diagram,
// an empty name included; Cancel keeps the file.
TEST_F(BoundaryDialog, JunctionFromTheTree)
{
    auto* junction = File(new MPseudoState(7, "join"), File(new MStateMachine("Life")));
    // The bytes are taken after the junction and its state machine are filed, so any difference
    // found later comes from the dialog.
    const std::string before = SavedBytes();
    manager.SetModified(false);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Junction", [](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_MShapeDialog&>(shown);
            EXPECT_EQ(dialog.GetGeneralPage()->name->GetValue(), "join");
            // The initial name is checked before TypeName overwrites it and closes the dialog.
            TypeName("merge", "changed", kDialogCancel)(shown);
        });
        EXPECT_FALSE(AX_DialogHelper().EditElementProperties(junction));
    }
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Junction", TypeName("", "Both branches meet.", kDialogOK));
        EXPECT_TRUE(AX_DialogHelper().EditElementProperties(junction));
    }
    EXPECT_EQ(junction->GetName(), "");
    EXPECT_EQ(wxString(junction->m_documentation), "Both branches meet.");
    // The flag was cleared before the first dialog and was still clear after Cancel, so it is the
    // confirmed edit that set it.
    EXPECT_TRUE(Model().IsModified());
}

// A choice on a diagram: Cancel keeps the file and records nothing; OK is
// one step that undo takes back to the file's bytes.
TEST_F(BoundaryDialog, ChoiceShapeCancelAndUndo)
{
    auto* choice = File(new MPseudoState(5, "which"), File(new MStateMachine("Life")));
    auto* shape = Place<AX_ChoiceShape>(choice, 200, 200);
    const std::string before = SavedBytes();
    manager.SetModified(false);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Choice", TypeName("other", "changed", kDialogCancel));
        EXPECT_FALSE(HandlerOf(shape).EditProperties(""));
    }
    // With nothing recorded after Cancel, the single command counted further down must come from
    // the confirmed edit.
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(SavedBytes(), before);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Choice", TypeName("route", "", kDialogOK));
        EXPECT_TRUE(HandlerOf(shape).EditProperties(""));
    }
    EXPECT_EQ(choice->GetName(), "route");
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    ASSERT_TRUE(Processor().Undo());
    // The name is checked in the element itself, since the shape's dialog edits the model's
    // pseudostate; the bytes then cover the rest of the file.
    EXPECT_EQ(choice->GetName(), "which");
    EXPECT_EQ(SavedBytes(), before);
}

} // namespace
