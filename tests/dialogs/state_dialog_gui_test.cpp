// The dialog of states and of the initial, history and final pseudostates:
// which pseudostates open it and under which title, the pages each gets, the
// Advanced page's controls with and without a shape, what OK writes into the
// state and the shape (through the shape's undoable "Edit properties"), the
// diagram link held until OK, the profile stereotype, the remembered page,
// and that Cancel leaves the saved model as it was.

#include "OpenerFixture.h"
#include "ReopenedModel.h"

#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/AX_BrowseListDialog.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_StateAdvancedPanel.h"
#include "dialogs/AX_StateDialog.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTaggedValue.h"
#include "shapes/AX_StateShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;


// Titles come back in tab order, so comparing the result with an expected list checks the order of
// the pages as well as their presence.
std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

// The reference form of dynamic_cast throws std::bad_cast when another kind of dialog was shown,
// so callers need no null check.
AX_StateDialog& AsStateDialog(wxDialog& shown)
{
    return dynamic_cast<AX_StateDialog&>(shown);
}

// Double-clicks the diagram picker's entry (0 "< new diagram >", 1
// "< none >", then the diagrams of the kind shown).
ScriptedDialogs::Driver PickDiagramEntry(int entry)
{
    // The entry is captured by value because the driver runs later, when the picker is shown and
    // this function has long returned.
    return [entry](wxDialog& shown) {
        auto& list = *dynamic_cast<AX_BrowseDiagDialog&>(shown).GetList();
        // A failed ASSERT leaves only this lambda. The double click is then not sent, and the test
        // is marked as failed.
        ASSERT_LT(entry, static_cast<int>(list.GetCount()));
        // Selecting from code raises no list box event in wxWidgets, so the double click has to be
        // built and sent by hand below.
        list.SetSelection(entry);
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, list.GetId());
        // The event carries its source and the index, as a real double click does, for handlers
        // that read them from the event instead of the list.
        click.SetEventObject(&list);
        click.SetInt(entry);
        // Handlers run before this call returns, and a command event that the list does not handle
        // travels up to its parent windows.
        list.ProcessWindowEvent(click);
    };
}

// Adds to the opener fixture a state machine that owns the states under test, and a direct way to
// open the dialog. Tests that need the real entry points call AX_DialogHelper or the shape's event
// handler instead of Open.
class StateDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The remembered page is static and outlives each dialog. Without the reset, the page a
        // test starts on would depend on which tests ran before it.
        AX_StateDialog::SetRememberedPage(0);
        machine = File(new MStateMachine("Lamp"));
    }
    void TearDown() override
    {
        // Cleared again so that a page stored by this test does not reach tests that use another
        // fixture.
        AX_StateDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    MState* NewState(const wxString& name) { return File(new MState(name), machine); }
    // A state machine diagram the picker offers as its third entry.
    MDiagram* NewStateDiagram(const wxString& name)
    {
        auto* diagram = new MDiagram(13, name);
        return File(diagram);
    }
    // Opens the dialog without a modal loop, so a test can work on the pages in its own body and
    // press a button when it likes. A null shape stands for opening from the model tree. The
    // caller owns the dialog, which is destroyed when the returned pointer leaves its scope.
    std::unique_ptr<AX_StateDialog> Open(MElement* element, AX_StateShape* shape)
    {
        auto dialog = std::make_unique<AX_StateDialog>(frame, "t", shape, element);
        dialog->Show();
        // Tests read the controls straight after Open, so the element's values must be in them by
        // the time it returns.
        dialog->TransferDataToWindow();
        return dialog;
    }

    // Made afresh in SetUp for each test; the states and pseudostates of the tests are filed under
    // it.
    MStateMachine* machine = nullptr;
};

// --- which elements open it ---

struct OpensCase
{
    int subKind;  // -1: a state
    const char* title;
    // The expected tab labels from left to right, compared as a whole list.
    std::vector<wxString> pages;
};

class StateDialogOpens : public StateDialog, public ::testing::WithParamInterface<OpensCase>
{
};

// EditElementProperties returns only after the dialog is closed, so the driver is registered
// first. It copies the titles out while the notebook exists and then cancels; the comparison
// follows once control is back here.
TEST_P(StateDialogOpens, WithTheSubKindsTitleAndPages)
{
    const OpensCase& c = GetParam();
    // The cast gives both branches a common type. MState* and MPseudoState* do not convert to each
    // other, so the conditional would not compile without it.
    MElement* element = c.subKind < 0 ? static_cast<MElement*>(NewState("Idle"))
                                      : File(new MPseudoState(c.subKind, ""), machine);
    std::vector<wxString> pages;
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [&pages](wxDialog& shown) {
        pages = PageTitles(*AsStateDialog(shown).GetNotebook());
        PressButton(shown, kDialogCancel);
    });
    // A cancelled edit reports false. If no dialog had opened, the page list would still be empty
    // and the next check would fail.
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(element));
    EXPECT_EQ(pages, c.pages) << c.title;
}

// A state's pages without "Advanced". The four pseudostate rows share this list and differ in sub
// kind and title.
const std::vector<wxString> kPseudoPages{"General", "Tags", "Constraints"};

// The row with -1 takes the MState branch, the others build an MPseudoState of the given sub kind.
// Sub kinds 5 and 7 are left out because ChoiceAndJunctionDoNotOpenIt covers them.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateDialogOpens,
    ::testing::Values(OpensCase{-1, "State", {"General", "Advanced", "Tags", "Constraints"}},
                      OpensCase{0, "Initial state", kPseudoPages},
                      OpensCase{1, "Shallow history", kPseudoPages},
                      OpensCase{2, "Deep history", kPseudoPages},
                      OpensCase{6, "Final state", kPseudoPages}));

// A choice or a junction is not the state dialog's: it gets the generic
// shape dialog, which is still to come.
// A choice and a junction open the generic shape dialog instead.
TEST_F(StateDialog, ChoiceAndJunctionDoNotOpenIt)
{
    for (int subKind : {5, 7}) {
        auto* pseudo = File(new MPseudoState(subKind, ""), machine);
        ScriptedDialogs dialogs;
        // The title is asked from the helper instead of being spelled out, so this test depends on
        // the class of the dialog and not on its wording.
        dialogs.Expect(AX_DialogHelper::PropertyDialogTitle(*pseudo, false), [](wxDialog& shown) {
            // The pointer form of dynamic_cast yields null for another class, so it can check for
            // absence where AsStateDialog would throw.
            EXPECT_EQ(dynamic_cast<AX_StateDialog*>(&shown), nullptr);
            PressButton(shown, kDialogCancel);
        });
        EXPECT_FALSE(AX_DialogHelper().EditElementProperties(pseudo));
        // The script object is new in each pass, so one recorded title means that this pseudostate
        // opened exactly one dialog.
        EXPECT_EQ(dialogs.Titles().size(), 1u) << subKind;
    }
}

// --- the Advanced page ---

TEST_F(StateDialog, WithoutAShapeVisibleAndTheColourRowAreDisabled)
{
    MState* state = NewState("Idle");
    // Set before the dialog opens, so the text found in the control must have been loaded from the
    // state.
    state->m_actions = "entry / dim";
    auto dialog = Open(state, nullptr);
    AX_StateAdvancedPanel& page = *dialog->GetAdvancedPage();
    EXPECT_FALSE(page.visible->IsEnabled());
    EXPECT_FALSE(page.visible->GetValue());
    EXPECT_FALSE(page.fillColour->IsEnabled());
    EXPECT_FALSE(page.setColour->IsEnabled());
    // The link is stored in the state and not in a shape, so it can be chosen without one.
    EXPECT_TRUE(page.selectDiagram->IsEnabled());
    EXPECT_EQ(page.actions->GetValue(), "entry / dim");
    // Both lookups are compared by pointer: the names have to lead to these very controls, not
    // just to controls of the same kind.
    EXPECT_EQ(FindNamedUnder(&page, "WFIRST"), page.visible);
    EXPECT_EQ(FindNamedUnder(&page, "WLAST"), page.selectDiagram);
    // The actions text also belongs to the state, so OK has to store it even though there is no
    // shape to show it.
    page.actions->SetValue("entry / glow");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(state->m_actions), "entry / glow");
}

// "Visible" shows the actions text in the shape, as one undoable step of the
// double-clicked shape; undo gives the earlier file back.
TEST_F(StateDialog, VisibleShowsTheActionsInTheShapeAndUndoTakesItBack)
{
    MState* state = NewState("Idle");
    auto* shape = Place<AX_StateShape>(state, 150, 150);
    // The region must start hidden, or finding it visible after OK would prove nothing.
    ASSERT_FALSE(shape->IsRegionVisible(AX_ElementShape::kExtraRegion));
    // Taken after the shape is placed and before the dialog opens, so this is exactly what undo
    // has to bring back.
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    dialogs.Expect("State", [](wxDialog& shown) {
        AX_StateAdvancedPanel& page = *AsStateDialog(shown).GetAdvancedPage();
        EXPECT_TRUE(page.visible->IsEnabled());
        EXPECT_TRUE(page.fillColour->IsEnabled());
        page.visible->SetValue(true);
        page.actions->SetValue("entry / glow");
        page.fillColour->SetValue("10,20,30");
        PressButton(shown, kDialogOK);
    });
    // Uses the point at which the shape was placed. The call returns after the driver has pressed
    // OK.
    shape->GetEventHandler()->OnLeftDoubleClick(150, 150, 0, 0);
    // Three fields were changed, two of the shape and one of the state, yet one command must hold
    // them all so that a single undo reverts them together. The ASSERT also guards the use of the
    // current command below.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_TRUE(shape->m_extraVisible);
    EXPECT_TRUE(shape->IsRegionVisible(AX_ElementShape::kExtraRegion));
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
    EXPECT_EQ(wxString(state->m_actions), "entry / glow");
    const std::string after = SavedBytes();
    // If the edit had not changed the file, the undo and redo comparisons below would pass without
    // testing anything.
    EXPECT_NE(after, before);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_FALSE(shape->m_extraVisible);
    EXPECT_EQ(SavedBytes(), before);
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(SavedBytes(), after);
}

// Runs the other way from the test before it: the shape starts with visible actions and a colour
// of its own, and OK has to take both away.
TEST_F(StateDialog, UncheckingVisibleHidesTheActionsAndAnEmptyColourIsTheClassDefault)
{
    MState* state = NewState("Idle");
    state->m_actions = "do / blink";
    auto* shape = Place<AX_StateShape>(state, 150, 150);
    shape->m_extraVisible = true;
    shape->SetFillColourText("10,20,30");
    // Confirms that the text reads back as it was set, so the empty text after OK is a real
    // change.
    ASSERT_EQ(shape->GetFillColourText(), "10,20,30");
    auto dialog = Open(state, shape);
    AX_StateAdvancedPanel& page = *dialog->GetAdvancedPage();
    EXPECT_TRUE(page.visible->GetValue());
    EXPECT_EQ(page.fillColour->GetValue(), "10,20,30");
    page.visible->SetValue(false);
    page.fillColour->SetValue("");
    PressButton(*dialog, kDialogOK);
    EXPECT_FALSE(shape->m_extraVisible);
    EXPECT_EQ(shape->GetFillColourText(), "");
    // An empty text means that the shape has no colour of its own. The text goes from "10,20,30"
    // to "", and the fill colour in effect becomes that of the class style.
    EXPECT_EQ(shape->GetStyle().GetFillColour(), shape->GetClassStyle().GetFillColour());
}

// The picked colour waits in the text field until OK: the field holds "200,100,0" while the shape
// still reports "", and the shape takes the value when OK is pressed.
TEST_F(StateDialog, SetTakesThePickedColourIntoTheField)
{
    MState* state = NewState("Idle");
    auto* shape = Place<AX_StateShape>(state, 150, 150);
    auto dialog = Open(state, shape);
    // The answer must be scripted before the press, because the button asks for the colour during
    // the press itself.
    ThePrompt().ExpectColour("", "200,100,0");
    PressButton(*dialog->GetAdvancedPage(), AX_StateAdvancedPanel::kSetColourId);
    EXPECT_EQ(dialog->GetAdvancedPage()->fillColour->GetValue(), "200,100,0");
    EXPECT_EQ(shape->GetFillColourText(), "");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(shape->GetFillColourText(), "200,100,0");
}

// --- the linked diagram ---

// The diagram chosen with "select", "< none >" too, reaches the state only
// on OK; Cancel leaves the link as it was.
TEST_F(StateDialog, ChosenDiagramIsHeldUntilOk)
{
    MState* state = NewState("Idle");
    MDiagram* lights = NewStateDiagram("Lights");
    MDiagram* dimmer = NewStateDiagram("Dimmer");
    // Starting from a linked state gives Cancel something to keep, and makes both "Dimmer" and "<
    // none >" a real change.
    state->SetTypeUuid(lights->GetUuid(), true);
    ASSERT_EQ(Document().GetUuid(), record->GetUuid());

    // The rows run in order on the same state. Both Cancel rows must leave Lights linked, the
    // first OK replaces it with Dimmer, and the last OK starts from Dimmer and clears the link.
    // Reordering the rows changes the links they have to expect.
    struct Run
    {
        int entry;
        int button;
        // The name in the page's field after the pick and before the closing button is pressed.
        const char* shown;
        // The uuid the state holds after the closing button.
        wxString linked;
    };
    // The list shows the state machine diagrams sorted by name after the
    // two entries: Dimmer, Lights.
    for (const Run& run : {Run{2, kDialogCancel, "Dimmer", lights->GetUuid()},
                           Run{1, kDialogCancel, "", lights->GetUuid()},
                           Run{2, kDialogOK, "Dimmer", dimmer->GetUuid()},
                           Run{1, kDialogOK, "", wxString()}}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Link diagram", PickDiagramEntry(run.entry));
        auto dialog = Open(state, nullptr);
        PressButton(*dialog->GetAdvancedPage(), AX_StateAdvancedPanel::kSelectDiagramId);
        // The field follows the pick at once in each row, also in those where Cancel then discards
        // it.
        EXPECT_EQ(dialog->GetAdvancedPage()->diagram->GetValue(), run.shown);
        PressButton(*dialog, run.button);
        EXPECT_EQ(wxString(state->m_typeUuid), run.linked) << run.entry << " " << run.button;
    }
}

// Cancel runs first and must leave no trace, so the OK pass starts from the same model.
TEST_F(StateDialog, NewDiagramIsMadeOnlyOnOk)
{
    AX_DiagramManager diagrams;
    MState* state = NewState("Idle");
    const std::string before = SavedBytes();
    for (int button : {kDialogCancel, kDialogOK}) {
        // Counted again in each pass, so the check after the pick compares with the model as this
        // pass found it.
        const size_t membersBefore = Root()->m_members.size();
        ScriptedDialogs dialogs;
        dialogs.Expect("Link diagram", PickDiagramEntry(0));
        // The first picker entry leads to two prompts, first for the diagram kind and then for the
        // name. Both are scripted before the button is pressed.
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", 12);
        ThePrompt().ExpectText("Enter name", "New State Machine Diagram", "");
        auto dialog = Open(state, nullptr);
        PressButton(*dialog->GetAdvancedPage(), AX_StateAdvancedPanel::kSelectDiagramId);
        // Kind and name are already chosen here, but the model must not gain a member while the
        // dialog is still open.
        EXPECT_EQ(Root()->m_members.size(), membersBefore);
        PressButton(*dialog, button);
        // Verified in each pass, so a prompt that did not appear in one pass cannot go unnoticed
        // until the next.
        ThePrompt().VerifyAndClear();
        if (button == kDialogCancel) {
            EXPECT_EQ(SavedBytes(), before);
            continue;
        }
        // Looking the uuid up in the model proves that the diagram was added; a uuid in the state
        // alone could point at nothing.
        const MElement* linked = Model().FindElement(state->m_typeUuid);
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(linked->GetKind(), MKind::Diagram);
    }
}

// A link to a diagram that is gone shows no name and stays on OK.
TEST_F(StateDialog, LinkToADeletedDiagramShowsNothingAndStays)
{
    MState* state = NewState("Idle");
    state->SetTypeUuid(wxString("no-such-diagram"), true);
    auto dialog = Open(state, nullptr);
    // The field is empty here just as it is after picking "< none >", but only a pick may clear
    // the link. OK on an untouched page must therefore not take the empty field for a choice.
    EXPECT_EQ(dialog->GetAdvancedPage()->diagram->GetValue(), "");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(state->m_typeUuid), "no-such-diagram");
}

// --- profile stereotype, remembered page ---

TEST_F(StateDialog, ProfileStereotypeFillsThePagesAndCancelKeepsTheState)
{
    // Builds a small profile: a class marked "stereotype", a class "State" marked "metaclass", and
    // an "extension" dependency running from the first to the second.
    auto* stereotype = File(new MClass(MKind::Class, "Timed"));
    stereotype->SetStereotype("stereotype");
    stereotype->SetDocumentation("Leaves after a while.");
    stereotype->SetTaggedValue("after", "5s");
    auto* metaclass = File(new MClass(MKind::Class, "State"));
    metaclass->SetStereotype("metaclass");
    auto* extension = new MDependency("e");
    extension->m_stereotype = "extension";
    extension->m_sourceUuid = stereotype->GetUuid();
    extension->m_targetUuid = metaclass->GetUuid();
    // Filed under the stereotype, which is also its source, after both ends have been set.
    File(extension, stereotype);

    MState* state = NewState("Idle");
    // A text that differs from the stereotype's, so that keeping it and replacing it can be told
    // apart.
    state->SetDocumentation("Waits.");
    // Cancel has to come first: after the OK pass the state no longer holds "Waits." and the
    // expectations for Cancel could not be met.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Profile / Stereotype", [](wxDialog& shown) {
            auto& browse = dynamic_cast<AX_BrowseListDialog&>(shown);
            // Found by name, so the test does not rely on the position of "Timed" in the list.
            browse.GetList()->SetSelection(browse.GetList()->FindString("Timed"));
            PressButton(browse, kDialogOK);
        });
        auto dialog = Open(state, nullptr);
        PressButton(*dialog->GetGeneralPage(), AX_ElementGeneralPanel::kProfileId);
        // The page already shows the stereotype's text, whichever button follows; the state itself
        // is checked after the dialog closes.
        EXPECT_EQ(dialog->GetGeneralPage()->documentation->GetValue(), "Leaves after a while.");
        EXPECT_EQ(dialog->GetGeneralPage()->stereotype->GetStringSelection(), "Timed");
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(wxString(state->m_documentation), kept ? "Leaves after a while." : "Waits.");
        EXPECT_EQ(wxString(state->m_stereotype), kept ? "Timed" : "");
        // The stereotype's single tagged value arrives with OK, giving one, and stays out after
        // Cancel, giving none.
        ASSERT_EQ(state->m_taggedValues.size(), kept ? 1u : 0u);
    }
    ASSERT_NE(state->FindTaggedValue("after"), nullptr);
    EXPECT_EQ(wxString(state->FindTaggedValue("after")->m_value), "5s");
}

// A state's Constraints page is its fourth; a pseudostate has three pages,
// so it opens on General and the index is forgotten.
TEST_F(StateDialog, RememberedConstraintsPageFallsBackToGeneralForAPseudostate)
{
    MState* state = NewState("Idle");
    auto* initial = File(new MPseudoState(0, ""), machine);
    {
        auto dialog = Open(state, nullptr);
        // Indexes count from 0, so 3 is the fourth page, "Constraints".
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(AX_StateDialog::RememberedPage(), 3);
    {
        auto dialog = Open(state, nullptr);
        EXPECT_EQ(dialog->GetNotebook()->GetPageText(dialog->GetNotebook()->GetSelection()),
                  "Constraints");
        dialog->GetNotebook()->SetSelection(1);
        PressButton(*dialog, kDialogCancel);
    }
    // The second dialog was left on page 1 but cancelled, so the value stored by the earlier OK
    // still stands.
    EXPECT_EQ(AX_StateDialog::RememberedPage(), 3);
    auto dialog = Open(initial, nullptr);
    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
    // Index 3 is outside the valid range 0 to 2 here. It is reset when the dialog opens, as no
    // button has been pressed yet.
    EXPECT_EQ(AX_StateDialog::RememberedPage(), 0);
}

// --- Cancel ---

// Every page edited and every button pressed, then Cancel: the file keeps
// its bytes, from the model tree and from the shape.
TEST_F(StateDialog, CancelAfterEditingEverythingKeepsTheFile)
{
    AX_DiagramManager diagrams;
    MState* state = NewState("Idle");
    MDiagram* lights = NewStateDiagram("Lights");
    // A link must exist, or picking "< none >" below would change nothing and Cancel would have
    // nothing to preserve.
    state->SetTypeUuid(lights->GetUuid(), true);
    // A second state for the "select" button to choose instead of the edited one.
    NewState("Busy");
    auto* shape = Place<AX_StateShape>(state, 150, 150);
    const std::string before = SavedBytes();
    // Preparing the model may have marked it as modified. Clearing the flag makes the later check
    // speak for the dialog alone.
    manager.SetModified(false);

    // Both passes use the same state and snapshot, so anything the tree pass left behind would
    // also show up in the shape pass.
    for (bool fromShape : {false, true}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("State", [fromShape](wxDialog& shown) {
            AX_StateDialog& dialog = AsStateDialog(shown);
            AX_ElementGeneralPanel& general = *dialog.GetGeneralPage();
            general.name->SetValue("Dark");
            general.documentation->SetValue("changed");
            general.stereotype->SetSelection(general.stereotype->GetCount() - 1);
            PressButton(general, AX_ElementGeneralPanel::kProfileId);
            if (fromShape) {
                // The "select" button is needed only in the shape pass; the ASSERT stops the
                // driver before a null button's page is used.
                ASSERT_NE(general.select, nullptr);
                PressButton(general, AX_ElementGeneralPanel::kSelectId);
            }
            AX_StateAdvancedPanel& advanced = *dialog.GetAdvancedPage();
            advanced.actions->SetValue("exit / off");
            // Setting the value from code works on a disabled check box too, so the tree pass also
            // changes it although a user could not.
            advanced.visible->SetValue(!advanced.visible->GetValue());
            if (fromShape)
                PressButton(advanced, AX_StateAdvancedPanel::kSetColourId);
            PressButton(advanced, AX_StateAdvancedPanel::kSelectDiagramId);
            PressButton(*dialog.GetTagsPage(), kListNew);
            PressButton(*dialog.GetConstraintsPage(), kListNew);
            PressButton(dialog, kDialogCancel);
        });
        auto ok = [](wxDialog& single) { PressButton(single, kDialogOK); };
        // The nested dialogs are listed in the order in which the driver above presses their
        // buttons. The shape pass adds the element picker and the colour prompt.
        dialogs.Expect("Profile / Stereotype", [](wxDialog& shown) {
            PressButton(shown, kDialogCancel);
        });
        if (fromShape)
            dialogs.Expect("Select element from model", [](wxDialog& shown) {
                auto& list = *dynamic_cast<AX_ModelSelectDialog&>(shown).GetList();
                list.SetSelection(list.FindString("Busy"));
                PressButton(shown, kDialogOK);
            });
        if (fromShape)
            ThePrompt().ExpectColour("", "10,20,30");
        dialogs.Expect("Link diagram", PickDiagramEntry(1));
        dialogs.Expect("Tagged value", ok).Expect("Constraint", ok);
        if (fromShape)
            EXPECT_FALSE(
                static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
        else
            EXPECT_FALSE(AX_DialogHelper().EditElementProperties(state));
        ThePrompt().VerifyAndClear();
        // A cancelled edit must not leave an empty step in the undo history, from either pass.
        EXPECT_TRUE(Processor().GetCommands().empty());
        EXPECT_EQ(state->GetName(), "Idle");
        EXPECT_FALSE(Model().IsModified());
        EXPECT_EQ(SavedBytes(), before) << (fromShape ? "shape" : "tree");
    }
}

} // namespace

namespace {

// What OK writes into a state opened from the model tree is saved and read
// back; the file read saves to the same bytes.
TEST_F(StateDialog, TreeEditIsSavedAndReadBack)
{
    MState* state = NewState("Idle");
    NewStateDiagram("Lights");
    // Copied before the model is reopened, because the state object belongs to the model that is
    // then replaced.
    const wxString uuid = state->GetUuid();
    ScriptedDialogs dialogs;
    dialogs.Expect("State", [](wxDialog& shown) {
        AX_StateDialog& dialog = AsStateDialog(shown);
        dialog.GetGeneralPage()->documentation->SetValue("Waits for a press.");
        AX_StateAdvancedPanel& page = *dialog.GetAdvancedPage();
        // Two lines, so the line break has to survive the file as well.
        page.actions->SetValue("entry / dim\nexit / glow");
        PressButton(page, AX_StateAdvancedPanel::kSelectDiagramId);
        PressButton(dialog, kDialogOK);
    });
    // "Lights" is the only state machine diagram, so it comes right after the two fixed entries,
    // at index 2.
    dialogs.Expect("Link diagram", PickDiagramEntry(2));
    ASSERT_TRUE(AX_DialogHelper().EditElementProperties(state));
    const wxString lights = state->m_typeUuid;
    // With an empty link, the comparison after reopening would pass even if links were not saved
    // at all.
    ASSERT_FALSE(lights.empty());
    const std::string saved = SavedBytes();

    ASSERT_TRUE(dialogtest::ReopenModel(manager, m_dir.File("model.xkvd")));
    const auto* read = dynamic_cast<const MState*>(Model().FindElement(uuid));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(wxString(read->m_actions), "entry / dim\nexit / glow");
    EXPECT_EQ(wxString(read->m_documentation), "Waits for a press.");
    EXPECT_EQ(wxString(read->m_typeUuid), lights);
    EXPECT_EQ(dialogtest::SaveAgain(manager, m_dir.File("again.xkvd")), saved);
}

} // namespace
