// The dialog of actions and activities: the pages each gets, what OK writes
// into the action and its shape for every action kind (the figure, the
// accept time event's size), the activity's details and linked diagram, the
// page index the two kinds share, and that Cancel after editing everything
// leaves the model file and the diagram as they were while OK from a shape is
// one undoable "Edit properties" step.

#include "OpenerFixture.h"

#include "dialogs/AX_ActionDialog.h"
#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MConstraint.h"
#include "model/MTaggedValue.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// Drives AX_ActionDialog over an activity and an action filed inside it, then compares the
// element, the shape, the undo stack and the saved bytes. Tests of single pages use Open, which
// shows the dialog modeless so that the test presses the buttons itself. Tests of the openers
// queue handlers in ScriptedDialogs first, since the dialogs appear and are answered inside the
// call that opens them. The remembered page is static state that outlives a dialog, so the fixture
// resets it around every test.
std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

// Picks the activity diagram "Flow" in the diagram picker.
void PickFlow(wxDialog& shown)
{
    // The cast to a reference throws if another dialog is shown, so a wrong order of dialogs
    // cannot pass unnoticed. The blank in "Flow " keeps a longer name such as "Flowchart" from
    // matching.
    auto& list = *dynamic_cast<AX_BrowseDiagDialog&>(shown).GetList();
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list.GetString(i).StartsWith("Flow "))
            list.SetSelection(i);
    // When no entry matched, the assertion leaves the function before OK is pressed.
    ASSERT_NE(list.GetSelection(), wxNOT_FOUND);
    PressButton(shown, kDialogOK);
}

// Casts to a reference, so a dialog of another class throws std::bad_cast instead of giving a null
// pointer.
AX_ActionDialog& AsActionDialog(wxDialog& dialog)
{
    return dynamic_cast<AX_ActionDialog&>(dialog);
}

class ActionDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The base set-up comes first because File needs the model's root. The page index is reset
        // before any dialog opens, so each one starts on General unless the test sets another
        // page.
        AX_ActionDialog::SetRememberedPage(0);
        activity = File(new MActivity("Ship"));
        action = File(new MAction("Pack"), activity);
    }
    void TearDown() override
    {
        AX_ActionDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    // A dialog shown modeless over the element and shape.
    std::unique_ptr<AX_ActionDialog> Open(MElement* element, AX_ElementShape* shape)
    {
        // The caller owns the dialog. Tests that open a second one close the first in a block of
        // its own, so its destructor has run before the next dialog reads the element.
        auto dialog = std::make_unique<AX_ActionDialog>(frame, "t", shape, element);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }

    MActivity* activity = nullptr;
    MAction* action = nullptr;
};

TEST_F(ActionDialog, ActivityAndActionGetTheirPages)
{
    auto* activityShape = Place<AX_ActivityShape>(activity, 200, 150);
    {
        auto dialog = Open(activity, activityShape);
        // Details exists only for the activity and sits in second place, so Advanced has index 2
        // here and index 1 for an action. The tests of the remembered page build on this shift.
        EXPECT_EQ(PageTitles(*dialog->GetNotebook()),
                  (std::vector<wxString>{"General", "Details", "Advanced", "Tags", "Constraints"}));
        ASSERT_NE(dialog->GetActivityPage(), nullptr);
        EXPECT_EQ(dialog->GetActionPage(), nullptr);
        // The activity's Details page links a diagram; it has no instance box.
        EXPECT_NE(dialog->GetDetailsPage()->diagram, nullptr);
        EXPECT_EQ(dialog->GetDetailsPage()->instance, nullptr);
    }
    auto dialog = Open(action, nullptr);
    EXPECT_EQ(PageTitles(*dialog->GetNotebook()),
              (std::vector<wxString>{"General", "Advanced", "Tags", "Constraints"}));
    EXPECT_EQ(dialog->GetDetailsPage(), nullptr);
    AX_ActionAdvancedPanel& page = *dialog->GetActionPage();
    // Eight entries at positions 0 to 7; the position of an entry is the code stored in
    // m_actionKind, so the order of the list matters.
    EXPECT_EQ(page.kind->GetCount(), 8u);
    EXPECT_EQ(page.kind->GetString(7), "Raise exception");
}

// --- action kinds ---

struct KindCase
{
    // The value expected in the action's m_actionKind after OK.
    int code;
    // The entry's text in the kind list, used both to choose it and to check the reopened dialog.
    const char* entry;
    // The figure expected from GetActionType; 0 for kinds without a symbol of their own.
    unsigned char shapeType;
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class ActionKinds : public ActionDialog, public ::testing::WithParamInterface<KindCase>
{
};

// The element keeps the kind chosen; the figure shows only the three kinds
// it has a symbol for.
TEST_P(ActionKinds, StoreTheKindAndDrawTheFigureOfIt)
{
    const KindCase& c = GetParam();
    auto* shape = Place<AX_ActionShape>(action, 200, 150);
    {
        auto dialog = Open(action, shape);
        kvtest::ChooseEntry(*dialog->GetActionPage()->kind, c.entry);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(action->m_actionKind, c.code);
    // The two values may differ: "Broadcast signal" stores 4 in the action while the shape reports
    // 0.
    EXPECT_EQ(shape->GetActionType(), c.shapeType);
    // The next opening shows the kind again.
    auto dialog = Open(action, shape);
    // The dialog has to read the kind from the element. Read from the shape, kinds 4 to 7 would
    // all come back as "Undefined", because their figure is 0.
    EXPECT_EQ(dialog->GetActionPage()->kind->GetStringSelection(), c.entry);
}

// Codes 1 to 3 have the same number for kind and figure; 0 and 4 to 7 all expect figure 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionKinds,
    ::testing::Values(KindCase{0, "Undefined", 0}, KindCase{1, "Accept event", 1},
                      KindCase{2, "Accept time event", 2}, KindCase{3, "Send signal", 3},
                      KindCase{4, "Broadcast signal", 0}, KindCase{5, "Call behavior", 0},
                      KindCase{6, "Call operation", 0}, KindCase{7, "Raise exception", 0}));

// Opened on its Advanced page, an action or activity dialog has the focus
// in the details field: typing goes there and Enter breaks the line instead
// of confirming the dialog from the check box above it.
TEST_F(ActionDialog, AdvancedPageTakesTypedLines)
{
    // Both pointers are cast to MElement* because the braced list needs one common element type.
    for (MElement* element : {static_cast<MElement*>(activity), static_cast<MElement*>(action)}) {
        const bool isActivity = element == activity;
        // Sets the index of Advanced for the kind at hand: 2 behind the activity's Details page, 1
        // for an action.
        AX_ActionDialog::SetRememberedPage(isActivity ? 2 : 1);
        wxWindow* focused = nullptr;
        wxWindow* field = nullptr;
        bool openAfterEnter = false;
        ScriptedDialogs dialogs;
        dialogs.Expect(isActivity ? "Activity" : "Action", [&](wxDialog& shown) {
            AX_ActionDialog& d = AsActionDialog(shown);
            // The cast gives both branches of the conditional the common type wxWindow*.
            field = isActivity ? static_cast<wxWindow*>(d.GetActivityPage()->details)
                               : d.GetActionPage()->details;
            // Focus changes may still be waiting as events; yielding several times lets them
            // arrive before FindFocus is asked.
            for (int i = 0; i < 10; ++i)
                wxYield();
            focused = wxWindow::FindFocus();
            kvtest::TypeAsUser(shown, "first\nsecond");
            // Noted before OK is pressed, since afterwards the dialog is closed in either case. If
            // Enter had already confirmed it, the button is not pressed again.
            openAfterEnter = shown.IsShown();
            if (shown.IsShown())
                PressButton(shown, kDialogOK);
        });
        EXPECT_TRUE(AX_DialogHelper().EditElementByKind(element, nullptr, &Document(), false));
        // The dialog has ended by now, so both pointers are only compared, never followed.
        EXPECT_EQ(focused, field) << element->GetName();
        EXPECT_TRUE(openAfterEnter) << element->GetName();
    }
}

TEST_F(ActionDialog, KindOutsideTheListShowsUndefinedAndOkStoresZero)
{
    // 12 lies outside the list's positions 0 to 7, so no entry belongs to it.
    action->m_actionKind = 12;
    auto dialog = Open(action, nullptr);
    EXPECT_EQ(dialog->GetActionPage()->kind->GetStringSelection(), "Undefined");
    // Nothing is chosen by hand. OK writes back the kind on display, so confirming alone replaces
    // 12 with 0.
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(action->m_actionKind, 0);
}

// "Accept time event" asks the shape for 10 x 10 on every OK, also when the
// kind stayed; the hourglass's own minimum then decides its size.
TEST_F(ActionDialog, AcceptTimeEventShrinksTheShapeOnEveryOk)
{
    auto* shape = Place<AX_ActionShape>(action, 200, 150);
    {
        auto dialog = Open(action, shape);
        kvtest::ChooseEntry(*dialog->GetActionPage()->kind, "Accept time event");
        PressButton(*dialog, kDialogOK);
    }
    double smallestWidth = 0;
    double smallestHeight = 0;
    // The expected size is asked from the shape after OK, when its figure is already the
    // hourglass; the minimum depends on the shape and is not written down here as a number.
    shape->GetMinSize(&smallestWidth, &smallestHeight);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), smallestWidth);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), smallestHeight);

    // Enlarges the shape again so that a second OK with an unchanged kind has something to shrink.
    shape->SetSize(120, 90);
    // Without this check a resize that had no effect would let the next comparison pass for the
    // wrong reason.
    ASSERT_DOUBLE_EQ(shape->GetWidth(), 120);
    {
        auto dialog = Open(action, shape);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_DOUBLE_EQ(shape->GetWidth(), smallestWidth);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), smallestHeight);

    // Another kind keeps the size the user gave.
    shape->SetSize(120, 90);
    {
        auto dialog = Open(action, shape);
        // Leaving "Accept time event" also ends the shrinking: the width stays at 120.
        kvtest::ChooseEntry(*dialog->GetActionPage()->kind, "Send signal");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 120);
}

TEST_F(ActionDialog, ActionWithoutAShapeStoresItsTexts)
{
    auto dialog = Open(action, nullptr);
    AX_ActionAdvancedPanel& page = *dialog->GetActionPage();
    // With no shape the display box still starts ticked and enabled, while the colour controls are
    // disabled because there is nothing to colour.
    EXPECT_TRUE(page.detailsVisible->GetValue());
    EXPECT_TRUE(page.detailsVisible->IsEnabled());
    EXPECT_FALSE(page.swapped->GetValue());
    EXPECT_FALSE(page.fillColour->IsEnabled());
    EXPECT_FALSE(page.setColour->IsEnabled());
    page.details->SetValue("count\nwrap");
    page.effect->SetValue("parcel ready");
    // "Call operation" is the entry at position 6, the code checked below.
    kvtest::ChooseEntry(*page.kind, "Call operation");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(action->m_actions), "count\nwrap");
    EXPECT_EQ(wxString(action->m_effect), "parcel ready");
    EXPECT_EQ(action->m_actionKind, 6);
}

// The shape's flags and colour go into the diagram's layout record; an empty
// colour gives the class default back.
TEST_F(ActionDialog, ShapeFlagsAndColourReachTheLayout)
{
    auto* shape = Place<AX_ActionShape>(action, 200, 150);
    {
        auto dialog = Open(action, shape);
        AX_ActionAdvancedPanel& page = *dialog->GetActionPage();
        // All three settings belong to the shape, not to the action, and are set away from their
        // starting values so that OK has to carry each of them over.
        page.detailsVisible->SetValue(false);
        page.swapped->SetValue(true);
        page.fillColour->SetValue("10,20,30");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_FALSE(shape->m_extraVisible);
    EXPECT_TRUE(shape->IsSwapped());
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
    // SavedBytes stores the diagram into the model before it writes the file, so the flag set on
    // the shape shows up in the text searched here.
    EXPECT_NE(SavedBytes().find("swapped"), std::string::npos);
    {
        auto dialog = Open(action, shape);
        AX_ActionAdvancedPanel& page = *dialog->GetActionPage();
        EXPECT_TRUE(page.swapped->GetValue());
        EXPECT_FALSE(page.detailsVisible->GetValue());
        EXPECT_EQ(page.fillColour->GetValue(), "10,20,30");
        // Clears the colour and the swap in one go; the checks below expect the style to count as
        // not custom and the word "swapped" to be gone from the file, not written as a false
        // value.
        page.fillColour->SetValue("");
        page.swapped->SetValue(false);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(shape->GetFillColourText(), "");
    EXPECT_FALSE(shape->GetStyle().IsCustom());
    EXPECT_EQ(SavedBytes().find("swapped"), std::string::npos);
}

TEST_F(ActionDialog, ActivityDetailsAndTheirDisplay)
{
    auto* shape = Place<AX_ActivityShape>(activity, 200, 150);
    // Set before the dialog opens, so the first check proves that the page loads the activity's
    // text.
    activity->m_actions = "old";
    {
        auto dialog = Open(activity, shape);
        AX_ActivityAdvancedPanel& page = *dialog->GetActivityPage();
        EXPECT_EQ(page.details->GetValue(), "old");
        EXPECT_EQ(page.detailsVisible->GetValue(), shape->m_extraVisible);
        page.details->SetValue("pick\npack");
        // Turned relative to the shape's present state, so the test holds whichever way a new
        // shape starts.
        page.detailsVisible->SetValue(!shape->m_extraVisible);
        // Kept before OK because OK changes m_extraVisible, the value the box was derived from.
        const bool wanted = page.detailsVisible->GetValue();
        PressButton(*dialog, kDialogOK);
        EXPECT_EQ(shape->m_extraVisible, wanted);
    }
    EXPECT_EQ(wxString(activity->m_actions), "pick\npack");
}

// One index for both kinds: the activity's Advanced page (2) is the action's
// Tags page; the activity's Constraints page (4) is beyond an action's pages.
TEST_F(ActionDialog, OneRememberedPageForBothKinds)
{
    struct Step
    {
        // Index of the page the activity's dialog is on when OK is pressed.
        int confirmedOnActivity;
        // Title of the page on which the action's dialog must then open.
        const char* actionOpensOn;
    };
    // An action's pages are General 0, Advanced 1, Tags 2 and Constraints 3. Index 2 therefore
    // opens Tags, index 4 is past the end and falls back to General, and index 1, the activity's
    // Details, opens Advanced.
    for (const Step& step : {Step{2, "Tags"}, Step{4, "General"}, Step{1, "Advanced"}}) {
        {
            auto dialog = Open(activity, nullptr);
            dialog->GetNotebook()->SetSelection(step.confirmedOnActivity);
            PressButton(*dialog, kDialogOK);
        }
        auto dialog = Open(action, nullptr);
        wxNotebook& notebook = *dialog->GetNotebook();
        EXPECT_EQ(notebook.GetPageText(notebook.GetSelection()), step.actionOpensOn)
            << step.confirmedOnActivity;
        // Cancel does not change the index.
        notebook.SetSelection(3);
        PressButton(*dialog, kDialogCancel);
    }
    // The last OK was given on index 1; the Cancel on page 3 after it left no trace.
    EXPECT_EQ(AX_ActionDialog::RememberedPage(), 1);
}

// A profile stereotype shows its documentation, tags and constraints in the
// pages; only OK gives them to the element.
TEST_F(ActionDialog, ProfileStereotypeReachesTheElementOnlyOnOk)
{
    action->SetDocumentation("own");
    action->SetTaggedValue("weight", "2");
    // Stands in for the profile's stereotype. It lives on the stack and is never filed in the
    // model, so it only serves as a source to copy from.
    MAction source("auditable");
    source.SetDocumentation("from the profile");
    source.SetTaggedValue("audit", "yes");
    source.SetTaggedValue("level", "3");
    // Cancel has to run first: it leaves the action's own values in place for the second round,
    // whereas OK replaces them.
    for (int button : {kDialogCancel, kDialogOK}) {
        auto dialog = Open(action, nullptr);
        dialog->ApplyStereotype(&source);
        EXPECT_EQ(dialog->GetGeneralPage()->documentation->GetValue(), "from the profile");
        // The list holds just "audit" and "level": the tags of the source take the place of
        // "weight" and are not added to it.
        EXPECT_EQ(dialog->GetTagsPage()->GetList()->GetItemCount(), 2);
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(wxString(action->m_documentation), kept ? "from the profile" : "own");
        wxString value;
        // GetTag tells whether the tag exists. After Cancel "weight" is there and "audit" is not;
        // after OK it is the other way round.
        EXPECT_EQ(action->GetTag("audit", value), kept);
        EXPECT_EQ(action->GetTag("weight", value), !kept);
    }
}

// --- through the openers ---

// Every page edited and every button pressed, then Cancel: the model file
// and the diagram's layout keep their bytes, and no step is recorded.
TEST_F(ActionDialog, CancelAfterEditingEverythingKeepsTheFile)
{
    // "Flow" and, below, "Unpack" are the targets for the diagram and element pickers. They are
    // filed before the bytes are taken, so they belong to the state that must stay the same.
    auto* flow = File(new MDiagram(7, "Flow"));
    File(new MAction("Unpack"), activity);
    auto* activityShape = Place<AX_ActivityShape>(activity, 150, 120);
    auto* actionShape = Place<AX_ActionShape>(action, 350, 120);
    ASSERT_NE(flow, nullptr);
    const std::string before = SavedBytes();
    // Building the model may have marked it as changed; clearing the flag lets the check after
    // each run show what the dialog did.
    manager.SetModified(false);

    // One handler for all four runs. It presses the buttons in a fixed order, and each one that
    // opens a further dialog needs its answer queued in that same order below.
    auto everything = [](wxDialog& shown) {
        AX_ActionDialog& dialog = AsActionDialog(shown);
        AX_ElementGeneralPanel& general = *dialog.GetGeneralPage();
        general.name->SetValue("Renamed");
        general.documentation->SetValue("changed");
        general.autosize->SetValue(!general.autosize->GetValue());
        PressButton(general, AX_ElementGeneralPanel::kProfileId);
        // The select button is not there in every run, so the pointer is checked first.
        if (general.select)
            PressButton(general, AX_ElementGeneralPanel::kSelectId);
        if (AX_ElementDetailsPanel* details = dialog.GetDetailsPage()) {
            // The colour button is enabled only with a shape, which is why the runs below expect a
            // colour choice only then.
            if (details->setColour->IsEnabled())
                PressButton(*details, AX_ElementDetailsPanel::kSetColourId);
            PressButton(*details, AX_ElementDetailsPanel::kSelectDiagramId);
            // Shows that the choice did reach the page, so the Cancel later really has a link to
            // discard.
            EXPECT_EQ(details->diagram->GetValue(), "Flow");
        }
        if (AX_ActivityAdvancedPanel* page = dialog.GetActivityPage()) {
            page->details->SetValue("new details");
            page->detailsVisible->SetValue(!page->detailsVisible->GetValue());
        }
        if (AX_ActionAdvancedPanel* page = dialog.GetActionPage()) {
            kvtest::ChooseEntry(*page->kind, "Accept time event");
            page->details->SetValue("new details");
            page->effect->SetValue("new effect");
            page->swapped->SetValue(true);
            if (page->setColour->IsEnabled())
                PressButton(*page, AX_ActionAdvancedPanel::kSetColourId);
        }
        // Both new entries are confirmed in their own dialogs, so the pages hold added rows when
        // the outer dialog is cancelled.
        PressButton(*dialog.GetTagsPage(), kListNew);
        PressButton(*dialog.GetConstraintsPage(), kListNew);
        PressButton(dialog, kDialogCancel);
    };
    auto ok = [](wxDialog& single) { PressButton(single, kDialogOK); };
    auto cancel = [](wxDialog& single) { PressButton(single, kDialogCancel); };
    // Returns a handler with its own copy of the name, because it runs later, while the dialogs
    // are open. Entries are matched by their end, so text in front of the name does not matter.
    auto pickOther = [](const wxString& name) {
        return [name](wxDialog& shown) {
            auto& list = *dynamic_cast<AX_ModelSelectDialog&>(shown).GetList();
            for (unsigned i = 0; i < list.GetCount(); ++i)
                if (list.GetString(i).EndsWith(name))
                    list.SetSelection(i);
            ASSERT_NE(list.GetSelection(), wxNOT_FOUND);
            PressButton(shown, kDialogOK);
        };
    };

    struct Run
    {
        const char* title;
        // Null for a run that starts from the tree instead of from a shape.
        wxShape* shape;
        MElement* element;
    };
    // Each element is edited once from its shape and once without; all four runs are compared with
    // the same bytes, so a change left by one run would show in the next as well.
    for (const Run& run : {Run{"Activity", activityShape, activity},
                           Run{"Action", actionShape, action}, Run{"Activity", nullptr, activity},
                           Run{"Action", nullptr, action}}) {
        ScriptedDialogs dialogs;
        // The outer dialog is queued first, then the dialogs its handler opens: profile, element,
        // diagram, tagged value and constraint.
        dialogs.Expect(run.title, everything);
        dialogs.Expect("Profile / Stereotype", cancel);
        const bool activityRun = run.element == activity;
        // Only an action's shape can show another element of its kind.
        if (run.shape && !activityRun)
            dialogs.Expect("Select element from model", pickOther("Unpack"));
        if (activityRun) {
            // An activity's colour is chosen on Details, just before its diagram; an action has
            // its colour button on Advanced.
            if (run.shape)
                ThePrompt().ExpectColour("", "10,20,30");
            dialogs.Expect("Link diagram", PickFlow);
        } else if (run.shape) {
            ThePrompt().ExpectColour("", "10,20,30");
        }
        dialogs.Expect("Tagged value", ok).Expect("Constraint", ok);
        if (run.shape)
            EXPECT_FALSE(
                static_cast<AX_EvtHandler*>(run.shape->GetEventHandler())->EditProperties(""));
        else
            EXPECT_FALSE(AX_DialogHelper().EditElementProperties(run.element));
        ThePrompt().VerifyAndClear();
        // The stack is never cleared between runs, so it must still be empty after the last one.
        EXPECT_TRUE(Processor().GetCommands().empty()) << run.title;
        EXPECT_FALSE(Model().IsModified()) << run.title;
        EXPECT_EQ(SavedBytes(), before) << run.title << (run.shape ? " shape" : " tree");
    }
    // The picker had chosen "Unpack"; the shape must still show "Pack".
    EXPECT_EQ(actionShape->GetElementUuid(), action->GetUuid());
    EXPECT_EQ(action->GetName(), "Pack");
}

// OK from a shape is one "Edit properties" step; undo gives the file's
// bytes back, redo the edit again.
TEST_F(ActionDialog, ShapeOkIsOneUndoableStep)
{
    auto* shape = Place<AX_ActionShape>(action, 200, 150);
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    // Changes the name, kind and effect of the element and a flag of the shape, so that one step
    // has to cover both the model and the diagram.
    dialogs.Expect("Action", [](wxDialog& shown) {
        AX_ActionDialog& dialog = AsActionDialog(shown);
        dialog.GetGeneralPage()->name->SetValue("Wrap");
        kvtest::ChooseEntry(*dialog.GetActionPage()->kind, "Accept event");
        dialog.GetActionPage()->effect->SetValue("wrapped");
        dialog.GetActionPage()->swapped->SetValue(true);
        PressButton(dialog, kDialogOK);
    });
    // The click hits the shape's centre. The dialog is shown and answered inside this call, and
    // the command is recorded by the time it returns.
    shape->GetEventHandler()->OnLeftDoubleClick(200, 150, 0, 0);
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(action->GetName(), "Wrap");
    EXPECT_EQ(action->m_actionKind, 1);
    EXPECT_EQ(shape->GetActionType(), AX_ActionShape::kAcceptEvent);
    EXPECT_TRUE(shape->IsSwapped());
    const std::string after = SavedBytes();
    // If the edit left the file as it was, the comparisons after undo and redo would prove
    // nothing.
    EXPECT_NE(after, before);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(action->GetName(), "Pack");
    EXPECT_FALSE(shape->IsSwapped());
    // Comparing the whole file also covers values not checked one by one, such as the kind and the
    // effect.
    EXPECT_EQ(SavedBytes(), before);
    ASSERT_TRUE(Processor().Redo());
    // Redo has to restore the edit without a dialog: the only one queued was used by the double
    // click.
    EXPECT_EQ(SavedBytes(), after);
}

// The diagram linked on the activity's Details page is set on OK from the
// tree too, and the tree's copy reaches the activity.
TEST_F(ActionDialog, TreeOkLinksTheChosenDiagram)
{
    auto* flow = File(new MDiagram(7, "Flow"));
    ScriptedDialogs dialogs;
    dialogs.Expect("Activity", [](wxDialog& shown) {
        AX_ActionDialog& dialog = AsActionDialog(shown);
        PressButton(*dialog.GetDetailsPage(), AX_ElementDetailsPanel::kSelectDiagramId);
        dialog.GetActivityPage()->details->SetValue("pick");
        PressButton(dialog, kDialogOK);
    });
    // Queued second because the picker opens while the activity's dialog is still being handled.
    dialogs.Expect("Link diagram", PickFlow);
    EXPECT_TRUE(AX_DialogHelper().EditElementProperties(activity));
    // The link is kept as the diagram's uuid in m_typeUuid, not as a pointer.
    EXPECT_EQ(wxString(activity->m_typeUuid), flow->GetUuid());
    EXPECT_EQ(wxString(activity->m_actions), "pick");
    // An OK given from the tree marks the model as changed, so the new link counts as unsaved.
    EXPECT_TRUE(Model().IsModified());
}

} // namespace
