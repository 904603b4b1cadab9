// The transition dialog: its event, guard and action texts written exactly
// as typed and shown on the transition line, the ends text without a model,
// a stereotype that is not offered, the profile stereotype that Cancel
// drops, the remembered page of its own, resizing, and the diagnostic
// listing that OK keeps out of the documentation.

#include "LineDialogFixture.h"

#include "dialogs/AX_BrowseListDialog.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DiagramDialog.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TransGeneralPanel.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using linetest::LineDialogFixture;

// Open shows the dialog without a modal loop, so a test keeps the object, reads its pages and
// presses the buttons itself. A null line opens it as for an element picked without its drawn
// line. The dialog dies with the returned pointer, so some tests put it in an inner block to have
// it gone before they go on.
class TransitionDialog : public LineDialogFixture
{
protected:
    std::unique_ptr<AX_TransitionDialog> Open(MElement* element,
                                              AX_BaseRelationshipShape* line = nullptr)
    {
        auto dialog = std::make_unique<AX_TransitionDialog>(frame, "Transition", line, element);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
};

// The trigger is set on the model beforehand, so the first check shows that the dialog fills its
// field from the transition. The script runs while the double click below is still being handled.
TEST_F(TransitionDialog, TextsAreWrittenAsTypedAndTheLineShowsThem)
{
    Drawn drawn = DrawRelationship(MKind::Transition);
    auto* transition = dynamic_cast<MTransition*>(drawn.relationship);
    transition->m_trigger = "tick";
    ScriptedDialogs dialogs;
    dialogs.Expect("Transition", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_TransitionDialog&>(shown);
        AX_TransGeneralPanel& general = *dialog.GetGeneralPage();
        EXPECT_EQ(general.event->GetValue(), "tick");
        EXPECT_EQ(general.ends->GetLabel(), "places (Order ----> Customer)");
        EXPECT_TRUE(dialog.GetDetailsPage()->lineColour->IsEnabled());
        // The blanks at both ends are deliberate: any trimming on the way to the model or to the
        // line would make the checks below fail.
        general.event->SetValue(" timeout(5) ");
        general.guard->SetValue("armed");
        general.action->SetValue("ring()");
        PressButton(dialog, kDialogOK);
    });
    // The expected dialog has to be queued before this call, which opens it and comes back only
    // after the script has pressed OK. The model can therefore be read straight away.
    drawn.line->GetEventHandler()->OnLeftDoubleClick(250, 100, 0, 0);
    EXPECT_EQ(wxString(transition->m_trigger), " timeout(5) ");
    EXPECT_EQ(wxString(transition->m_guard), "armed");
    EXPECT_EQ(wxString(transition->m_effect), "ring()");
    // Region 1 exists only when there are at least two, so a shorter list ends the test here. The
    // text below has two blanks before "[armed]": one typed at the end of the event and one that
    // joins event and guard. The action starts on a new line after the slash.
    ASSERT_GE(drawn.line->GetNumberOfTextRegions(), 2);
    EXPECT_EQ(drawn.line->GetRegion(1)->GetText(), " timeout(5)  [armed] /\nring()");
}

TEST_F(TransitionDialog, CancelWritesNothingFromTheTree)
{
    Drawn drawn = DrawRelationship(MKind::Transition);
    auto* transition = dynamic_cast<MTransition*>(drawn.relationship);
    transition->m_guard = "armed";
    // Drawing and setting up may have marked the model as changed. Clearing the mark here lets the
    // last check speak for the dialog alone.
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect("Transition", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_TransitionDialog&>(shown);
        // Opened from the element there is no line to colour, so both colour controls are
        // disabled, while the double click on a line in the test above finds the colour field
        // enabled.
        EXPECT_FALSE(dialog.GetDetailsPage()->lineColour->IsEnabled());
        EXPECT_FALSE(dialog.GetDetailsPage()->setColour->IsEnabled());
        dialog.GetGeneralPage()->guard->SetValue("");
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(transition));
    EXPECT_EQ(wxString(transition->m_guard), "armed");
    EXPECT_FALSE(Model().IsModified());
}

TEST_F(TransitionDialog, WithoutAModelTheEndsReadNomodelAndEverythingStillSaves)
{
    // This transition lives on the stack and belongs to no model, so the dialog must cope with an
    // element that has neither ends nor an owner to look up.
    MTransition transition;
    transition.m_name = "t";
    // SetCurrent hands back the model that was current, and it is put back after the block, once
    // the dialog has been destroyed. The checks in between do not leave the test early, so the
    // model is restored even when one fails.
    MModel* model = MModel::SetCurrent(nullptr);
    {
        auto dialog = Open(&transition);
        AX_TransGeneralPanel& general = *dialog->GetGeneralPage();
        EXPECT_EQ(general.ends->GetLabel(), "nomodel");
        EXPECT_EQ(general.stereotype->GetCount(), 1u);
        general.event->SetValue("go");
        general.documentation->SetValue("Starts.");
        PressButton(*dialog, kDialogOK);
    }
    MModel::SetCurrent(model);
    EXPECT_EQ(wxString(transition.m_trigger), "go");
    EXPECT_EQ(wxString(transition.m_documentation), "Starts.");
}

TEST_F(TransitionDialog, AStereotypeThatIsNotOfferedIsShownAndKept)
{
    Drawn drawn = DrawRelationship(MKind::Transition);
    drawn.relationship->SetStereotype("urgent");
    auto dialog = Open(drawn.relationship, drawn.line);
    // GetStringSelection is empty when nothing is selected, so this also proves that the unknown
    // name was added to the choice.
    EXPECT_EQ(dialog->GetGeneralPage()->stereotype->GetStringSelection(), "urgent");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(drawn.relationship->m_stereotype), "urgent");
}

TEST_F(TransitionDialog, ProfileStereotypeFillsThePagesAndCancelKeepsTheTransition)
{
    MClass* timed = nullptr;
    Extension("Timed", "Transition", &timed);
    timed->SetDocumentation("Has a deadline.");
    timed->SetTaggedValue("deadline", "1d");
    Drawn drawn = DrawRelationship(MKind::Transition);
    drawn.relationship->SetDocumentation("Own words.");
    auto pickTimed = [](wxDialog& shown) {
        auto& list = *dynamic_cast<AX_BrowseListDialog&>(shown).GetList();
        // An ASSERT leaves only this lambda, not the test, and needs a function that returns void.
        // It guards the selection below against an index of wxNOT_FOUND.
        ASSERT_NE(list.FindString("Timed"), wxNOT_FOUND);
        list.SetSelection(list.FindString("Timed"));
        PressButton(shown, kDialogOK);
    };
    // Cancel has to come first: both rounds use the same transition, and OK changes it for good.
    // The second round also shows that nothing was left over from the cancelled one, as the tag
    // list again holds one entry and not two.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Profile / Stereotype", pickTimed);
        auto dialog = Open(drawn.relationship, drawn.line);
        PressButton(*dialog->GetGeneralPage(), AX_TransGeneralPanel::kProfileId);
        // The pages already show the stereotype's values before either button is pressed. Only the
        // button decides whether they reach the transition.
        EXPECT_EQ(dialog->GetGeneralPage()->documentation->GetValue(), "Has a deadline.");
        EXPECT_EQ(dialog->GetTagsPage()->GetList()->GetItemCount(), 1);
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(wxString(drawn.relationship->m_documentation),
                  kept ? "Has a deadline." : "Own words.");
        EXPECT_EQ(drawn.relationship->m_taggedValues.size(), kept ? 1u : 0u);
        EXPECT_EQ(wxString(drawn.relationship->m_stereotype), kept ? "Timed" : "");
    }
}

TEST_F(TransitionDialog, RemembersItsOwnPage)
{
    Drawn drawn = DrawRelationship(MKind::Transition);
    // The diagram dialog is given page 1 and the transition dialog is left on page 3, so a page
    // shared between the dialogs would show up as a 3 in one of the two checks after the block.
    AX_DiagramDialog::SetRememberedPage(1);
    {
        auto dialog = Open(drawn.relationship, drawn.line);
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(AX_DiagramDialog::RememberedPage(), 1);
    EXPECT_EQ(AX_RelationshipDialog::RememberedPage(true), 0);
    auto dialog = Open(drawn.relationship);
    EXPECT_EQ(dialog->GetNotebook()->GetPageText(dialog->GetNotebook()->GetSelection()),
              "Constraints");
    // The remembered page is static and outlives the test, so it is set back for the tests that
    // follow.
    AX_DiagramDialog::SetRememberedPage(0);
}

// A larger dialog gives the notebook all the room it gains; the buttons stay
// in the bottom right corner.
TEST_F(TransitionDialog, EnlargingGrowsTheNotebookAndKeepsTheButtonsInTheCorner)
{
    Drawn drawn = DrawRelationship(MKind::Transition);
    auto dialog = Open(drawn.relationship, drawn.line);
    const wxSize notebookBefore = dialog->GetNotebook()->GetSize();
    const wxSize dialogBefore = dialog->GetClientSize();
    dialog->SetClientSize(dialogBefore.x + 160, dialogBefore.y + 68);
    // Laying out explicitly keeps the measurements from depending on when the size event arrives.
    dialog->Layout();
    EXPECT_EQ(dialog->GetNotebook()->GetSize(), notebookBefore + wxSize(160, 68));
    wxWindow* cancel = dialog->FindWindow(kDialogCancel);
    const wxSize client = dialog->GetClientSize();
    // GetRight is the last column inside the rectangle, x + width - 1. In a client area 600 wide
    // the last column is 599, and with a border of 5 the button must end at 594.
    EXPECT_EQ(cancel->GetRect().GetRight(), client.x - 1 - 5);
    EXPECT_EQ(cancel->GetRect().GetBottom(), client.y - 1 - 5);
    EXPECT_LT(dialog->FindWindow(kDialogOK)->GetRect().GetRight(), cancel->GetRect().GetLeft());
}

TEST_F(TransitionDialog, DiagnosticListingIsReadOnlyAndOkKeepsTheDocumentation)
{
    // This user name switches the documentation field to the listing, so it is set before the
    // first dialog opens.
    m_settings.userName = AX_ConfigRec::kDiagnosticUserName;
    Drawn drawn = DrawRelationship(MKind::Transition);
    drawn.relationship->SetDocumentation("Rings.");
    // The casts give both list entries one type, which the loop needs to deduce its list. The
    // first round opens the dialog with the line, the second with the element alone, and each has
    // its own first line in the listing.
    for (AX_BaseRelationshipShape* line : {static_cast<AX_BaseRelationshipShape*>(drawn.line),
                                           static_cast<AX_BaseRelationshipShape*>(nullptr)}) {
        auto dialog = Open(drawn.relationship, line);
        AX_TextCtrl* field = dialog->GetGeneralPage()->documentation;
        const wxString shown = field->GetValue();
        EXPECT_TRUE(shown.StartsWith(line ? "suuid=" + line->GetId()
                                          : "\nmetaelem.uuid=" + drawn.relationship->GetUuid()))
            << shown;
        EXPECT_EQ(shown.Contains("---shapeends---"), line != nullptr) << shown;
        EXPECT_FALSE(field->IsEditable());
        PressButton(*dialog, kDialogOK);
        // OK writes the documentation field in the other tests; here the field holds the listing,
        // and the stored text must stay as it was.
        EXPECT_EQ(wxString(drawn.relationship->m_documentation), "Rings.");
    }
}

} // namespace
