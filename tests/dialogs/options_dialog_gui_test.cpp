// The options dialog driven through the modal-run seam: what each page shows
// of the settings record, what OK stores (defaults and minimums of the number
// fields), the discard question on Cancel and Escape, and the page the dialog
// opens on.

#include "dialogs/AX_OptionsDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/AX_ConfigRec.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <functional>
#include <ostream>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

// The cast is to a reference, so a dialog of another type throws std::bad_cast at once instead of
// handing the test a null pointer.
AX_OptionsDialog& AsOptions(wxDialog& dialog)
{
    return dynamic_cast<AX_OptionsDialog&>(dialog);
}

// Clicks a check box as the user would, with its event.
void Click(wxCheckBox& box)
{
    // SetValue changes the box without sending an event, so the handler would not run by itself.
    // The state is flipped first because a handler may read it from the box as well as from the
    // event.
    box.SetValue(!box.GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    // For check box events the int is what IsChecked reports, so it has to agree with the new
    // state of the box.
    event.SetInt(box.GetValue() ? 1 : 0);
    box.ProcessWindowEvent(event);
}

// The remembered page is static and outlives each dialog. It is set to 0 on both sides of a test
// so that neither an earlier test nor this one decides which page a later dialog opens on.
class Options : public ::testing::Test
{
protected:
    void SetUp() override { AX_OptionsDialog::SetRememberedPage(0); }
    void TearDown() override { AX_OptionsDialog::SetRememberedPage(0); }

    // Runs the dialog on the record and returns its result code. The driver is called with the
    // shown dialog and has to end it itself by pressing a button or sending a key; what OK stored
    // can be read from the record once this returns.
    int Run(AX_ConfigRec& record, const std::function<void(AX_OptionsDialog&)>& driver)
    {
        ScriptedDialogs dialogs;
        // The expectation has to be in place before RunOptionsDialog starts. Capturing by
        // reference is fine because the driver outlives the call.
        dialogs.Expect("Options", [&](wxDialog& shown) { driver(AsOptions(shown)); });
        return RunOptionsDialog(nullptr, record);
    }
};

TEST(LeadingInteger, ReadsTheNumberAtTheStart)
{
    // Leading blanks are skipped, a sign counts only when a digit follows it directly ("- 4" gives
    // 0), and reading stops at the first other character ("1 2" gives 1). Text without a number
    // gives 0, and a number too large for int is held at 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},   {"  7x", 7}, {"-3", -3}, {"+12", 12}, {"", 0},
        {"abc", 0},   {"   ", 0},  {"- 4", 0}, {"1 2", 1},  {"99999999999", 2147483647}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(LeadingInteger(text), number) << text;
}

// --- loading ---

TEST_F(Options, PagesShowTheRecordAndNormaliseOutOfRangeValues)
{
    AX_ConfigRec record;
    record.userName = "ann";
    // An interval of 0 means no backup: the box loads unticked and the interval, its label and the
    // directory are disabled, though the field still shows "0".
    record.backInter = 0;
    record.gridSpacing = 60;
    record.layMaxWid = 50;
    record.laySpacing = 0;
    // Language numbers in the record count from 1. The 9 falls back to the first entry, so the
    // page shows "C++" and OK stores 1.
    record.codeLang = 9;
    record.exportExt = ".png";
    // Colours are kept as plain text, so an unreadable one is shown and stored unchanged.
    record.noteFillCol = "not a colour";
    EXPECT_EQ(Run(record,
                  [&](AX_OptionsDialog& dialog) {
                      AX_OptionsGeneralPanel* general = dialog.GetGeneralPage();
                      EXPECT_EQ(general->userName->GetValue(), "ann");
                      EXPECT_FALSE(general->backupBox->GetValue());
                      EXPECT_EQ(general->backupInterval->GetValue(), "0");
                      EXPECT_FALSE(general->backupInterval->IsEnabled());
                      EXPECT_FALSE(general->backupLabel->IsEnabled());
                      EXPECT_FALSE(general->backupDir->IsEnabled());
                      AX_OptionsDiagramsPanel* diagrams = dialog.GetDiagramsPage();
                      EXPECT_EQ(diagrams->gridSpacing->GetValue(), "10");
                      EXPECT_EQ(diagrams->layoutWidth->GetValue(), "100");
                      EXPECT_EQ(diagrams->layoutSpacing->GetValue(), "1");
                      EXPECT_EQ(diagrams->exportExt->GetValue(), ".png");
                      EXPECT_EQ(dialog.GetColorsPage()->colours[3]->GetValue(), "not a colour");
                      EXPECT_EQ(dialog.GetCodePage()->language->GetStringSelection(), "C++");
                      PressButton(dialog, kDialogOK);
                  }),
              kDialogOK);
    // Nothing was edited, so these values come from loading alone: 60 became 10, 50 became 100 and
    // 0 became 1, and OK wrote the replacements back.
    EXPECT_EQ(record.gridSpacing, 10);
    EXPECT_EQ(record.layMaxWid, 100);
    EXPECT_EQ(record.laySpacing, 1);
    EXPECT_EQ(record.codeLang, 1);
    EXPECT_EQ(record.backInter, 0);
    EXPECT_EQ(record.noteFillCol, "not a colour");
}

// --- what OK stores ---

struct StoreCase
{
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // Runs on the open dialog just before OK is pressed; check then sees the record after the
    // dialog has ended.
    std::function<void(AX_OptionsDialog&)> edit;
    std::function<void(const AX_ConfigRec&)> check;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionsStore : public Options, public ::testing::WithParamInterface<StoreCase>
{
};

TEST_P(OptionsStore, OkWritesTheRecord)
{
    const StoreCase& c = GetParam();
    AX_ConfigRec record;
    // A non-zero interval makes the dialog open with the backup box ticked. The backup cases rely
    // on it: one click has to turn the box off, and the typed interval has to count.
    record.backInter = 15;
    EXPECT_EQ(Run(record,
                  [&](AX_OptionsDialog& dialog) {
                      c.edit(dialog);
                      PressButton(dialog, kDialogOK);
                  }),
              kDialogOK);
    c.check(record);
}

AX_OptionsGeneralPanel& General(AX_OptionsDialog& d)
{
    return *d.GetGeneralPage();
}
AX_OptionsDiagramsPanel& Diagrams(AX_OptionsDialog& d)
{
    return *d.GetDiagramsPage();
}

// Number fields treat empty text apart from text without a number. Empty takes the field's
// default, while anything else goes through the leading integer and then the field's minimum, if
// it has one. So grid spacing stores 10 for "" but 0 for two blanks, and keeps -4, whereas a
// member width of "5" is raised to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsStore,
    ::testing::Values(
        StoreCase{"UncheckedBackupStoresZero",
                  [](AX_OptionsDialog& d) {
                      // The unticked box wins over the typed text: 30 stays in the field, yet 0 is
                      // stored.
                      General(d).backupInterval->SetValue("30");
                      Click(*General(d).backupBox);
                      EXPECT_FALSE(General(d).backupInterval->IsEnabled());
                  },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.backInter, 0); }},
        StoreCase{"CheckedBackupWithLettersStoresZero",
                  [](AX_OptionsDialog& d) { General(d).backupInterval->SetValue("soon"); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.backInter, 0); }},
        StoreCase{"CheckedBackupStoresTheInterval",
                  [](AX_OptionsDialog& d) { General(d).backupInterval->SetValue(" 7 min"); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.backInter, 7); }},
        StoreCase{"GridSpacingZeroAndNegativeStoredAsTyped",
                  [](AX_OptionsDialog& d) { Diagrams(d).gridSpacing->SetValue("-4"); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.gridSpacing, -4); }},
        StoreCase{"EmptyGridSpacingStoresTen",
                  [](AX_OptionsDialog& d) { Diagrams(d).gridSpacing->SetValue(""); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.gridSpacing, 10); }},
        StoreCase{"BlankGridSpacingStoresZero",
                  [](AX_OptionsDialog& d) { Diagrams(d).gridSpacing->SetValue("  "); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.gridSpacing, 0); }},
        StoreCase{"MemberWidthDefaultAndMinimum",
                  [](AX_OptionsDialog& d) { Diagrams(d).memberWidth->SetValue(""); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.maxSigWid, 80); }},
        StoreCase{"MemberWidthRaisedTo20",
                  [](AX_OptionsDialog& d) { Diagrams(d).memberWidth->SetValue("5"); },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.maxSigWid, 20); }},
        StoreCase{"LayoutWidthEmptyAndSmall",
                  [](AX_OptionsDialog& d) {
                      // 50 is below the minimum width and is raised to 100, while the empty
                      // spacing takes its default of 60.
                      Diagrams(d).layoutWidth->SetValue("50");
                      Diagrams(d).layoutSpacing->SetValue("");
                  },
                  [](const AX_ConfigRec& r) {
                      EXPECT_EQ(r.layMaxWid, 100);
                      EXPECT_EQ(r.laySpacing, 60);
                  }},
        StoreCase{"LetterSpacingRaisedToOne",
                  [](AX_OptionsDialog& d) {
                      // "x" reads as 0 and is raised to the minimum of 1, unlike empty text, which
                      // gives 60. For the width, default and minimum are both 100.
                      Diagrams(d).layoutSpacing->SetValue("x");
                      Diagrams(d).layoutWidth->SetValue("");
                  },
                  [](const AX_ConfigRec& r) {
                      EXPECT_EQ(r.laySpacing, 1);
                      EXPECT_EQ(r.layMaxWid, 100);
                  }},
        StoreCase{"SnapOffStoresGridStyleZero",
                  [](AX_OptionsDialog& d) {
                      // Relies on a default record opening with snap ticked, so that one click
                      // turns it off.
                      Click(*Diagrams(d).snapBox);
                      EXPECT_FALSE(Diagrams(d).gridSpacing->IsEnabled());
                  },
                  [](const AX_ConfigRec& r) { EXPECT_EQ(r.gridStyle, 0); }},
        StoreCase{"TextsAndFlagsAsTyped",
                  [](AX_OptionsDialog& d) {
                      General(d).company->SetValue("  Acme ");
                      d.GetFilesPage()->scriptDir->SetValue("/s/");
                      d.GetFilesPage()->html->SetValue(true);
                      d.GetColorsPage()->colours[0]->SetValue("1,2,3");
                      // The check boxes and colour fields sit in arrays, so their order matters:
                      // flag 7 must stay tied to sortMembers and colour 0 to backgroundCol.
                      Diagrams(d).flags[7]->SetValue(true);
                      // The choice counts from 0 and the record from 1, so selection 4 is stored
                      // as 5.
                      d.GetCodePage()->language->SetSelection(4);
                      d.GetCodePage()->editor->SetValue("vi");
                  },
                  [](const AX_ConfigRec& r) {
                      EXPECT_EQ(r.company, "  Acme ");
                      EXPECT_EQ(r.scriptDir, "/s/");
                      EXPECT_TRUE(r.docHtml);
                      EXPECT_EQ(r.backgroundCol, "1,2,3");
                      EXPECT_TRUE(r.sortMembers);
                      EXPECT_EQ(r.codeLang, 5);
                      EXPECT_EQ(r.editor, "vi");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Cancel and Escape ---

TEST_F(Options, CancelWithoutChangesAsksNothing)
{
    // A default record must pass through loading unchanged, otherwise Cancel would ask its
    // question here.
    AX_ConfigRec record;
    const AX_ConfigRec before = record;
    EXPECT_EQ(Run(record, [](AX_OptionsDialog& d) { PressButton(d, kDialogCancel); }),
              kDialogCancel);
    EXPECT_TRUE(AX_ConfigRec::IsEqual(record, before));
}

TEST_F(Options, CancelAfterAnEditAsksAndStaysOpenUnlessConfirmed)
{
    AX_ConfigRec record;
    // The two answers are used in order: the first refuses and keeps the dialog open, the second
    // confirms and lets it close.
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxCANCEL);
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxOK);
    EXPECT_EQ(Run(record,
                  [](AX_OptionsDialog& d) {
                      General(d).userName->SetValue("bob");
                      PressButton(d, kDialogCancel);
                      // PressButton returns while the dialog is still running, so the refused
                      // Cancel can be checked here, with the edit still in place.
                      EXPECT_TRUE(d.IsShown());
                      EXPECT_EQ(General(d).userName->GetValue(), "bob");
                      PressButton(d, kDialogCancel);
                  }),
              kDialogCancel);
}

TEST_F(Options, CancelAsksWhenLoadingNormalisedAValue)
{
    AX_ConfigRec record;
    // Loading turns 60 into 10, so the pages differ from the record before the user touches
    // anything, and that alone counts as a change.
    record.gridSpacing = 60;
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxOK);
    EXPECT_EQ(Run(record, [](AX_OptionsDialog& d) { PressButton(d, kDialogCancel); }),
              kDialogCancel);
}

TEST_F(Options, EscapeActsAsCancel)
{
    AX_ConfigRec record;
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxOK);
    EXPECT_EQ(Run(record,
                  [](AX_OptionsDialog& d) {
                      General(d).company->SetValue("x");
                      // The key goes to a text field, not to the dialog; char hook events travel
                      // up through the parents, so this covers Escape pressed while a field has
                      // the focus.
                      kvtest::SendCharHook(*General(d).company, WXK_ESCAPE);
                  }),
              kDialogCancel);
}

TEST_F(Options, RemembersThePageOnlyOnOk)
{
    AX_ConfigRec record;
    Run(record, [](AX_OptionsDialog& d) {
        EXPECT_EQ(d.GetNotebook()->GetSelection(), 0);
        d.GetNotebook()->SetSelection(3);
        PressButton(d, kDialogOK);
    });
    EXPECT_EQ(AX_OptionsDialog::RememberedPage(), 3);
    Run(record, [](AX_OptionsDialog& d) {
        EXPECT_EQ(d.GetNotebook()->GetSelection(), 3);
        // Changing the page is not a change to the record, so this Cancel asks nothing, and page 1
        // is not remembered: the next run still opens on 3.
        d.GetNotebook()->SetSelection(1);
        PressButton(d, kDialogCancel);
    });
    Run(record, [](AX_OptionsDialog& d) {
        EXPECT_EQ(d.GetNotebook()->GetSelection(), 3);
        PressButton(d, kDialogCancel);
    });
    // No page has this index, so the dialog falls back to the first one. The remembered value
    // itself ends up as 0 although the run was cancelled.
    AX_OptionsDialog::SetRememberedPage(7);
    Run(record, [](AX_OptionsDialog& d) {
        EXPECT_EQ(d.GetNotebook()->GetSelection(), 0);
        PressButton(d, kDialogCancel);
    });
    EXPECT_EQ(AX_OptionsDialog::RememberedPage(), 0);
}

} // namespace
