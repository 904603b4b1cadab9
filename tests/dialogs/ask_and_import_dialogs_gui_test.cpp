// The confirmation, directory and import-code dialogs driven through the
// modal-run seam: what OK and Cancel leave in the caller's values, the
// enabling by the scan box, the browse buttons and the rules editor.

#include "dialogs/AX_AskDialogs.h"
#include "dialogs/AX_ImportCodeDialog.h"
#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MPackage.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <functional>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

// SetValue changes a wxCheckBox without sending wxEVT_CHECKBOX, so the event is built and sent by
// hand after the value is set. ProcessWindowEvent runs the dialog's handler before Click returns.
// The box is toggled, not set, so two calls bring back the first state.
void Click(wxCheckBox& box)
{
    box.SetValue(!box.GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(box.GetValue() ? 1 : 0);
    box.ProcessWindowEvent(event);
}

// --- confirmation ---

struct EngineerCase
{
    // The box exists exactly when this text has a first character, so clickBox stays false in the
    // rows without one.
    const char* label;
    bool start;
    bool clickBox;
    int button;
    bool expectedFlag;
    bool result;
};

// In the fourth row the flag starts true, the click turns the box off and OK stores false while
// the call still returns true. The last row clicks too, but Cancel drops the tick and the flag
// stays false.
TEST(AskEngineer, FlagChangesOnlyOnOkAndOnlyWithABox)
{
    const EngineerCase cases[] = {
        {"", true, false, kDialogOK, true, true},
        {"", false, false, kDialogCancel, false, false},
        {"Resolve dependencies", false, true, kDialogOK, true, true},
        {"Resolve dependencies", true, true, kDialogOK, false, true},
        {"Resolve dependencies", false, true, kDialogCancel, false, false},
    };
    for (const EngineerCase& c : cases) {
        bool flag = c.start;
        ScriptedDialogs dialogs;
        // The driver is registered before AskEngineer is called because the dialog is driven from
        // inside that call. By the time it returns, the button has been pressed and the flag can
        // be checked.
        dialogs.Expect("Analyze Code", [&](wxDialog& shown) {
            // A dynamic_cast to a reference throws std::bad_cast when another dialog type is
            // shown, so the test fails there and does not go on with a wrong pointer.
            auto& dialog = dynamic_cast<AX_AskEngineerDialog&>(shown);
            EXPECT_EQ(dialog.GetCheckBox() != nullptr, *c.label != 0);
            // A failed EXPECT does not end the driver, so the pointer is tested again before it is
            // used.
            if (dialog.GetCheckBox()) {
                EXPECT_EQ(dialog.GetCheckBox()->GetValue(), c.start);
                if (c.clickBox)
                    Click(*dialog.GetCheckBox());
            }
            PressButton(dialog, c.button);
        });
        EXPECT_EQ(AskEngineer(nullptr, "Analyze Code", "Ready?", c.label, &flag), c.result);
        EXPECT_EQ(flag, c.expectedFlag) << c.label << c.button;
    }
}

// --- directory question ---

TEST(AskDirectory, OkGivesTheTypedDirectoryLessOneSeparator)
{
    // One trailing separator is cut, not all of them: "/data/kv//" keeps its first and becomes
    // "/data/kv/". A lone "/" is kept, as cutting it would lose the root directory.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/kv/", "/data/kv"}, {"/data/kv//", "/data/kv/"}, {"", ""}, {"/", "/"}};
    for (const auto& [typed, stored] : cases) {
        wxString directory = "/start";
        ScriptedDialogs dialogs;
        dialogs.Expect("Base", [&](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_AskDirectoryDialog&>(shown);
            EXPECT_EQ(dialog.GetField()->GetValue(), "/start");
            dialog.GetField()->SetValue(typed);
            PressButton(dialog, kDialogOK);
        });
        EXPECT_TRUE(AskDirectory(nullptr, "Base", "Where?", directory));
        EXPECT_EQ(directory, stored) << typed;
    }
}

// The picked path goes into the field only. The caller's string is written on OK, so after Cancel
// it still holds "/start".
TEST(AskDirectory, CancelLeavesTheTextAndBrowseFillsTheField)
{
    wxString directory = "/start";
    // The picker's answer has to be queued before the dialog runs, since the browse button is
    // pressed inside the driver.
    ThePrompt().ExpectDir("Select Directory", "/picked");
    ScriptedDialogs dialogs;
    dialogs.Expect("Base", [&](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_AskDirectoryDialog&>(shown);
        PressButton(dialog, AX_AskDirectoryDialog::kBrowseId);
        EXPECT_EQ(dialog.GetField()->GetValue(), "/picked");
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_FALSE(AskDirectory(nullptr, "Base", "Where?", directory));
    EXPECT_EQ(directory, "/start");
}

// --- import code ---

class ImportCode : public ::testing::Test
{
protected:
    // The root "/src" and the start directory "/src/app" differ on purpose, so a test can see
    // whether the root was copied over the start. The two flags that tests check, scanWithPattern
    // and resolveDependencies, keep the record's defaults.
    ImportCode()
    {
        m_record.importRoot = "/src";
        m_record.searchRules = "Tools::*";
        m_record.searchPattern = "*.cpp";
        m_record.startDirectory = "/src/app";
    }
    // Runs one import dialog over m_record and returns true after OK, false after Cancel. Checks
    // on controls belong in the driver, while the dialog is up; checks on the record come after
    // Run.
    bool Run(const std::function<void(AX_ImportCodeDialog&)>& driver)
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Import Code", [&](wxDialog& shown) {
            driver(dynamic_cast<AX_ImportCodeDialog&>(shown));
        });
        return RunImportCodeDialog(nullptr, &m_package, m_record);
    }
    // The controls that must follow the scan box together. The root field is not among them, as it
    // can be edited without scanning.
    std::vector<wxWindow*> ScanControls(AX_ImportCodeDialog& d)
    {
        return {d.GetPatternLabel(), d.GetPatternField(), d.GetStartLabel(),
                d.GetStartField(),   d.GetStartBrowse(),  d.GetRecurseBox()};
    }

    MPackage m_package{"Design"};
    AX_ImportCodeRec m_record;
};

TEST_F(ImportCode, ScanBoxEnablesAndCopiesTheRoot)
{
    EXPECT_TRUE(Run([&](AX_ImportCodeDialog& d) {
        for (wxWindow* control : ScanControls(d))
            EXPECT_FALSE(control->IsEnabled());
        EXPECT_EQ(d.GetStartField()->GetValue(), "/src/app");
        // Ticking the box replaces "/src/app" with the root "/src".
        Click(*d.GetScanBox());
        for (wxWindow* control : ScanControls(d))
            EXPECT_TRUE(control->IsEnabled());
        EXPECT_EQ(d.GetStartField()->GetValue(), "/src");
        // Changing the root after the copy makes the two fields differ, so the check after the
        // second click can tell the old copy "/src" from a fresh copy of "/other".
        d.GetRootField()->SetValue("/other");
        Click(*d.GetScanBox());
        // Clearing keeps the copied start directory, disabled.
        EXPECT_EQ(d.GetStartField()->GetValue(), "/src");
        EXPECT_FALSE(d.GetStartField()->IsEnabled());
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(m_record.importRoot, "/other");
    // The start directory is stored although scanning is off, so the copy made by the tick
    // outlives clearing the box.
    EXPECT_EQ(m_record.startDirectory, "/src");
    EXPECT_FALSE(m_record.scanWithPattern);
}

TEST_F(ImportCode, BrowsingARootReplacesTheStartEvenWithoutScanning)
{
    // Both answers carry the same title and are queued in the order in which the two presses use
    // them.
    ThePrompt().ExpectDir("Select import root directory", "/picked");
    ThePrompt().ExpectDir("Select import root directory", "");
    EXPECT_TRUE(Run([&](AX_ImportCodeDialog& d) {
        PressButton(d, AX_ImportCodeDialog::kBrowseRootId);
        EXPECT_EQ(d.GetRootField()->GetValue(), "/picked");
        EXPECT_EQ(d.GetStartField()->GetValue(), "/picked");
        // The start is given a value of its own, so a second copy of "/picked" would show.
        d.GetStartField()->ChangeValue("/picked/sub");
        // A cancelled picker changes nothing.
        PressButton(d, AX_ImportCodeDialog::kBrowseRootId);
        EXPECT_EQ(d.GetStartField()->GetValue(), "/picked/sub");
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(m_record.importRoot, "/picked");
}

TEST_F(ImportCode, RulesEditorWritesOnlyWhenConfirmed)
{
    const wxString title = "Search rules (e.g. MyTools::*;System::* )";
    EXPECT_TRUE(Run([&](AX_ImportCodeDialog& d) {
        // The rules editor opens on top of the import dialog, so it is scripted by a second object
        // made inside the running driver. It has to live until both presses of the edit button are
        // done.
        ScriptedDialogs rules;
        rules.Expect(title, [](wxDialog& shown) {
            auto& editor = dynamic_cast<AX_TaggedSingleDialog&>(shown);
            EXPECT_EQ(editor.GetValueField()->GetValue(), "Tools::*");
            editor.GetValueField()->SetValue("Lost::*");
            PressButton(editor, kDialogCancel);
        });
        rules.Expect(title, [](wxDialog& shown) {
            auto& editor = dynamic_cast<AX_TaggedSingleDialog&>(shown);
            editor.GetValueField()->SetValue("");
            PressButton(editor, kDialogOK);
        });
        PressButton(d, AX_ImportCodeDialog::kEditRulesId);
        EXPECT_EQ(d.GetRulesField()->GetValue(), "Tools::*");
        PressButton(d, AX_ImportCodeDialog::kEditRulesId);
        EXPECT_EQ(d.GetRulesField()->GetValue(), "");
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(m_record.searchRules, "");
}

// A text field and a check box are both changed first, so the test shows that neither kind of edit
// reaches the record before OK.
TEST_F(ImportCode, CancelLeavesTheRecord)
{
    EXPECT_FALSE(Run([&](AX_ImportCodeDialog& d) {
        d.GetRootField()->SetValue("/x");
        Click(*d.GetDependenciesBox());
        PressButton(d, kDialogCancel);
    }));
    EXPECT_EQ(m_record.importRoot, "/src");
    EXPECT_FALSE(m_record.resolveDependencies);
}

} // namespace
