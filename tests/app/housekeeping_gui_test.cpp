// The main window's Options and Model Properties commands with their dialogs,
// the automatic backup over a stepped clock, and the base directory setup.
// Every dialog is driven through the modal-run seam and every question through
// the scripted prompt.

#include "ShellFixture.h"

#include "app/AutomaticBackup.h"
#include "app/BaseDirectory.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_AskDialogs.h"
#include "dialogs/AX_ModelDialog.h"
#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_OptionsDialog.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/AX_StereotypeSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MGuard.h"
#include "shapes/AX_Settings.h"

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <cstdint>

namespace {

using namespace shelltest;
using kvtest::PressButton;
using kvtest::ThePrompt;

// Shared ground of the Options, Model Properties, backup and base directory tests: a running
// program under a fixed clock, plus a small saved model. A test usually calls SaveShop first,
// queues the script for a dialog, sends the menu command and then compares settings, model state
// or saved bytes with what it noted before.
class Housekeeping : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        kvtest::UseFixedClock(wxDateTime(17, wxDateTime::Dec, 2026, 10, 0, 0));
        // A fatal failure here skips the test body but not TearDown, which is why TearDown looks
        // at m_shell and the model before using them.
        ASSERT_TRUE(StartQuietly());
        // The remembered page belongs to the dialog class, not to one dialog, so without these
        // resets a test would open on the page an earlier test left.
        AX_OptionsDialog::SetRememberedPage(0);
        AX_ModelDialog::SetRememberedPage(0);
    }
    void TearDown() override
    {
        // A model left changed would ask to be saved at shut-down.
        if (m_shell && Models() && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    AX_Settings& TheSettings() const { return *m_shell->GetServices()->GetSettings(); }
    MModel& Model() const { return *Models()->GetModel(); }
    // Saves the model (with a class whose members are out of order) and
    // returns its bytes.
    wxString SaveShop()
    {
        auto* cls = new MClass(MKind::Class, "Account");
        EXPECT_TRUE(Model().GetRoot()->AddOwned(cls, true));
        // Added in reverse alphabetical order, so sorting gives a visible result: "zeta alpha "
        // becomes "alpha zeta ".
        for (const char* name : {"zeta", "alpha"}) {
            auto* attribute = new MAttribute(name);
            attribute->m_visibility = 1;
            EXPECT_TRUE(cls->AddOwned(attribute, true));
        }
        // The path is kept because Resaved writes to the same file. Saving also leaves the model
        // unmodified, the state the cancel tests expect to find again.
        m_path = SaveModel("shop.xkvd");
        return ReadBytes(m_path);
    }
    // Saves over the file of SaveShop and returns the new bytes, so SaveShop must have run first
    // to set m_path. It clears the modified flag too; check IsModified before calling this.
    wxString Resaved()
    {
        EXPECT_TRUE(Models()->SaveModelAs(m_path, false, false));
        return ReadBytes(m_path);
    }
    // Joins the attribute names in their stored order, each followed by a space, so expected texts
    // end in a space. If the class is missing the result is empty and the comparison fails instead
    // of the test crashing.
    wxString AttributeOrder()
    {
        auto* cls = dynamic_cast<MClass*>(Model().FindElementByName("Account"));
        wxString order;
        if (cls)
            for (const auto& attribute : cls->m_attributes)
                order += attribute->m_name + " ";
        return order;
    }

    wxString m_path;
};

// --- Options ---

TEST_F(Housekeeping, OptionsOkAppliesTheSettingsAndSortsOnceWhenSwitchedOn)
{
    SaveShop();
    EXPECT_FALSE(TheSettings().sortMembers);
    // The script is queued before the menu command is sent, because the command runs the dialog to
    // its end before SendMenu returns.
    m_dialogs.Expect("Options", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_OptionsDialog&>(shown);
        dialog.GetGeneralPage()->userName->SetValue("ann");
        // Index 7 is the box behind sortMembers, as the checks after OK show. The index follows
        // the order of the page's boxes, so inserting one before it means changing this test.
        dialog.GetDiagramsPage()->flags[7]->SetValue(true);
        PressButton(dialog, kDialogOK);
    });
    SendMenu(Frame(), CommandId::kOptions);
    EXPECT_EQ(TheSettings().userName, "ann");
    EXPECT_TRUE(TheSettings().sortMembers);
    EXPECT_EQ(AttributeOrder(), "alpha zeta ");

    // Already on: OK sorts nothing more.
    auto* cls = dynamic_cast<MClass*>(Model().FindElementByName("Account"));
    ASSERT_NE(cls, nullptr);
    // Undoes the sort by hand. Since sortMembers is already on, the next OK must leave "zeta alpha
    // " alone; a sort on every OK would turn it back.
    std::swap(cls->m_attributes[0], cls->m_attributes[1]);
    m_dialogs.Expect("Options", [](wxDialog& shown) { PressButton(shown, kDialogOK); });
    SendMenu(Frame(), CommandId::kOptions);
    EXPECT_EQ(AttributeOrder(), "zeta alpha ");
}

// Edits one field on each of three pages, cancels, and compares at three levels: the settings as a
// whole record, the order of members in memory, and the bytes of a new save.
TEST_F(Housekeeping, OptionsCancelLeavesSettingsAndSavedModelUnchanged)
{
    const wxString saved = SaveShop();
    AX_ConfigRec before;
    TheSettings().CopyValuesTo(before);
    // Cancelling with edited fields asks this question first, and wxOK lets the dialog close. The
    // text has to match the program's wording letter for letter, spelling included.
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxOK);
    m_dialogs.Expect("Options", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_OptionsDialog&>(shown);
        dialog.GetGeneralPage()->userName->SetValue("bob");
        dialog.GetDiagramsPage()->flags[7]->SetValue(true);
        dialog.GetColorsPage()->colours[0]->SetValue("0,0,0");
        PressButton(dialog, kDialogCancel);
    });
    SendMenu(Frame(), CommandId::kOptions);
    AX_ConfigRec after;
    TheSettings().CopyValuesTo(after);
    EXPECT_TRUE(AX_ConfigRec::IsEqual(before, after));
    // Checked before Resaved, since that save would clear the flag and hide a wrongly modified
    // model.
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(AttributeOrder(), "zeta alpha ");
    EXPECT_EQ(Resaved(), saved);
}

TEST_F(Housekeeping, OptionsOkWithoutChangesMarksTheModelModifiedOnlyWithOpenDiagrams)
{
    SaveShop();
    m_dialogs.Expect("Options", [](wxDialog& shown) { PressButton(shown, kDialogOK); });
    SendMenu(Frame(), CommandId::kOptions);
    EXPECT_FALSE(Model().IsModified());
    // Only the key is registered, with no diagram behind it. That is enough to turn the same
    // unchanged OK from leaving the model unmodified into marking it modified.
    m_shell->GetServices()->GetDiagramManager()->RegisterOpenDiagram("kv:open");
    m_dialogs.Expect("Options", [](wxDialog& shown) { PressButton(shown, kDialogOK); });
    SendMenu(Frame(), CommandId::kOptions);
    EXPECT_TRUE(Model().IsModified());
    // Takes the made-up key out again so that shut-down doesn't meet an open diagram that doesn't
    // exist.
    m_shell->GetServices()->GetDiagramManager()->UnregisterOpenDiagram("kv:open");
}

// --- Model Properties ---

TEST_F(Housekeeping, ModelPropertiesOkRenamesTheModel)
{
    SaveShop();
    m_dialogs.Expect("Korvanta Model", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_ModelDialog&>(shown);
        // The dialog must open with the root package's current name; OK then writes the new name
        // back to that same package, as the check on GetRoot shows.
        EXPECT_EQ(dialog.GetModelPage()->name->GetValue(), "Bank");
        dialog.GetModelPage()->name->SetValue("Shop");
        dialog.GetMacrosPage()->macros->SetValue("NDEBUG");
        PressButton(dialog, kDialogOK);
    });
    SendMenu(Frame(), CommandId::kModelProperties);
    EXPECT_EQ(Model().GetRoot()->m_name, "Shop");
    EXPECT_EQ(Model().GetProperties().preprocessorMacros, "NDEBUG");
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(Housekeeping, ModelPropertiesCancelLeavesTheSavedModelByteIdentical)
{
    const wxString saved = SaveShop();
    Model().GetRoot()->NewStereotype("ledger", 2, MElement::MakeUuid(), true);
    // The stereotype was added after the first save, so the bytes to compare with are taken again
    // here. This save also clears the modified flag, which the check after Cancel depends on.
    const wxString withStereotype = Resaved();
    m_dialogs.Expect("Korvanta Model", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_ModelDialog&>(shown);
        dialog.GetModelPage()->name->SetValue("Other");
        dialog.GetModelPage()->documentation->SetValue("lost");
        dialog.GetCodePage()->headerExt->SetValue(".hh");
        PressButton(dialog, kDialogCancel);
    });
    SendMenu(Frame(), CommandId::kModelProperties);
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(Resaved(), withStereotype);
}

// A stereotype renamed on the Stereotypes page renames it on the model's
// elements only when the model dialog is confirmed.
TEST_F(Housekeeping, StereotypeRenameReachesTheModelOnlyOnOk)
{
    Model().GetRoot()->NewStereotype("ledger", MKind::Class, MElement::MakeUuid(), true);
    SaveShop();
    auto* cls = dynamic_cast<MClass*>(Model().FindElementByName("Account"));
    ASSERT_NE(cls, nullptr);
    // Set directly on the class so that the rename has an element to reach; the save that follows
    // makes this state the one Cancel must keep.
    cls->SetStereotype("ledger");
    const wxString saved = Resaved();
    // Cancel runs first and OK second on the same model. The second round finds its "ledger" row
    // only if the cancelled rename left the model's stereotype untouched.
    for (const int button : {kDialogCancel, kDialogOK}) {
        m_dialogs.Expect("Korvanta Model", [button](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_ModelDialog&>(shown);
            AX_StereotypePanel* page = dialog.GetStereotypesPage();
            ASSERT_NE(page, nullptr);
            // The editor opens while the model dialog's script is still running, so it gets a
            // script of its own that lives until the end of this lambda.
            kvtest::ScriptedDialogs single;
            single.Expect("Stereotype", [](wxDialog& editor) {
                dynamic_cast<AX_StereotypeSingleDialog&>(editor).GetNameField()->SetValue(
                    "journal");
                PressButton(editor, kDialogOK);
            });
            // The -1 passed in starts the search at the first row; the -1 that may come back means
            // no such row, and selecting it would make no sense.
            const long row = page->GetList()->FindItem(-1, "ledger");
            ASSERT_NE(row, -1);
            page->GetList()->SelectItem(row);
            // The script takes the place of the modal loop, so no idle time updates the controls.
            // The update handlers are run by hand to let the Edit button follow the new selection
            // before it is pressed.
            page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            PressButton(*page, kListEdit);
            PressButton(dialog, button);
        });
        SendMenu(Frame(), CommandId::kModelProperties);
        if (button == kDialogCancel) {
            EXPECT_EQ(cls->m_stereotype, "ledger");
            EXPECT_FALSE(Model().IsModified());
            EXPECT_EQ(Resaved(), saved);
        }
    }
    EXPECT_EQ(cls->m_stereotype, "journal");
    EXPECT_TRUE(Model().IsModified());
}

// --- automatic backup ---

class Backup : public Housekeeping
{
protected:
    // Puts the backup on a clock the test moves itself. The backup's state is shared by the whole
    // process, so it is reset both here and in TearDown.
    void SetUp() override
    {
        Housekeeping::SetUp();
        AutomaticBackup::ResetState();
        // The lambda reads a member of this fixture, so the previous clock is kept and must be put
        // back before the fixture goes away.
        m_previousClock = AutomaticBackup::SetElapsedClock([this] { return m_now; });
        m_backupDir = m_home.File("bak");
        wxMkdir(m_backupDir);
        // The setting ends in a slash while m_backupDir doesn't. BackupFile adds its own single
        // slash, so both name the same file.
        TheSettings().backupDir = m_backupDir + "/";
        // Five minutes are 300000 ms, or 20 ticks of 15000 ms; the tick counts in the tests below
        // follow from this value.
        TheSettings().backInter = 5;
    }
    void TearDown() override
    {
        AutomaticBackup::SetElapsedClock(m_previousClock);
        AutomaticBackup::ResetState();
        Housekeeping::TearDown();
    }
    // One tick of the backup timer, 15 seconds after the last.
    void Tick()
    {
        m_now += 15000;
        // Calls the frame's timer work directly, after moving the clock, so an hour of backups
        // passes without waiting.
        Frame()->AutomaticBackup();
    }
    // Ticks until the backup file appears; the number of ticks, or -1 after
    // `limit` ticks without it.
    int TicksUntilBackup(int limit)
    {
        // Counts from 1, so a file written by the very first tick gives 1. The file must not exist
        // beforehand, or the first tick would seem to have written it; tests remove it between
        // runs.
        for (int tick = 1; tick <= limit; ++tick) {
            Tick();
            if (wxFileExists(BackupFile()))
                return tick;
        }
        return -1;
    }
    // The default name is the one used for a model that has no file name yet.
    wxString BackupFile(const wxString& name = "newmodel.xkvd") const
    {
        return m_backupDir + "/~B_" + name;
    }
    std::vector<wxString> BackupStatus() const
    {
        std::vector<wxString> texts;
        // Leaving out the first letter matches the words whether or not they start with a capital,
        // and other status texts are passed over.
        for (const wxString& text : ThePrompt().StatusTexts())
            if (text.Contains("utomatic backup"))
                texts.push_back(text);
        return texts;
    }

    std::uint32_t m_now = 1000;
    AutomaticBackup::ElapsedFunction m_previousClock;
    wxString m_backupDir;
};

TEST_F(Backup, NeverModifiedModelIsNeverBackedUp)
{
    // 240 ticks are an hour, or twelve intervals, so a backup of an unmodified model would have
    // had ample time to appear.
    EXPECT_EQ(TicksUntilBackup(4 * 60), -1);
    EXPECT_TRUE(BackupStatus().empty());
}

TEST_F(Backup, EveryIntervalWhileUnsavedAndNothingOfTheModelChanges)
{
    Models()->SetModified(true);
    // The first tick only starts the count; the file comes 5 minutes later.
    EXPECT_EQ(TicksUntilBackup(100), 21);
    // The first tick reads 16000 and tick 21 reads 316000, exactly 300000 later. One status text
    // must have come with the file, none with the ticks before it.
    EXPECT_EQ(BackupStatus(),
              std::vector<wxString>{"Automatic backup saved to " + BackupFile()});
    // A backup is not a save: the model stays unnamed and modified, and the backup file doesn't
    // enter the list of recent models.
    EXPECT_EQ(Model().GetFileName(), "");
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(AX_Frame::RecentModels()->GetCount(), 0u);
    ASSERT_TRUE(wxRemoveFile(BackupFile()));
    // One tick fewer than the first time, because the count now runs from the backup just made and
    // needs no starting tick.
    EXPECT_EQ(TicksUntilBackup(100), 20);
}

TEST_F(Backup, IntervalZeroOrNegativeWritesNothing)
{
    for (const int interval : {0, -3}) {
        TheSettings().backInter = interval;
        Models()->SetModified(true);
        EXPECT_EQ(TicksUntilBackup(4 * 30), -1) << interval;
        EXPECT_TRUE(BackupStatus().empty()) << interval;
    }
    // A new positive interval counts from the last tick.
    TheSettings().backInter = 1;
    // Four ticks make the one minute. Had the time spent under the zero and negative intervals
    // counted, the file would have come at the first tick.
    EXPECT_EQ(TicksUntilBackup(10), 4);
}

TEST_F(Backup, PathTakesTheModelFileNameInTheBackupDirectory)
{
    using AutomaticBackup::BackupPath;
    // Each row holds the directory, the model's file name and the expected path. A missing
    // extension becomes .xkvd, an existing one is kept, backslashes split folders too, and a slash
    // is added only where the directory has none at its end.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/bak/", "/work/shop.xkvd", "/bak/~B_shop.xkvd"},
        {"/bak", "", "/bak/~B_newmodel.xkvd"},
        {"/bak", "/work/noext", "/bak/~B_noext.xkvd"},
        {"/bak", "/work/base.xkvt", "/bak/~B_base.xkvt"},
        {"/bak", "C:\\work\\shop.xkvd", "/bak/~B_shop.xkvd"},
        {"/bak//", "/w/a.b.xkvd", "/bak//~B_a.b.xkvd"},
    };
    for (const auto& [directory, model, expected] : cases)
        EXPECT_EQ(BackupPath(directory, model), expected) << directory << " " << model;
    // Two models of one name in different folders share the backup file.
    EXPECT_EQ(BackupPath("/bak", "/a/shop.xkvd"), BackupPath("/bak", "/b/shop.xkvd"));
}

TEST_F(Backup, SavingStopsBackupsAndTheIntervalRunsFromTheLastBackup)
{
    const wxString path = SaveModel("shop.xkvd");
    // The name is set so that the backup is called ~B_shop.xkvd instead of taking the name for
    // unnamed models.
    Model().SetFileName(path);
    Models()->SetModified(true);
    const wxString backup = BackupFile("shop.xkvd");
    for (int tick = 0; tick < 21; ++tick)
        Tick();
    ASSERT_TRUE(wxFileExists(backup));
    EXPECT_EQ(ReadBytes(backup).Contains("name=\"Bank\""), true);
    ASSERT_TRUE(wxRemoveFile(backup));
    ASSERT_TRUE(Models()->SaveModelAs(path, false, false));
    EXPECT_FALSE(Model().IsModified());
    // 40 ticks are ten minutes, two full intervals, in which the saved model must produce no file.
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    EXPECT_FALSE(wxFileExists(backup));
    // The next change is backed up at the next tick: the interval has long
    // passed since the last backup.
    Models()->SetModified(true);
    Tick();
    EXPECT_TRUE(wxFileExists(backup));
}

TEST_F(Backup, RefusedGuardKeepsTheBackupDue)
{
    Models()->SetModified(true);
    Tick();
    // Jumps a whole interval at once, so the backup is already due when the next tick comes.
    m_now += 5 * 60 * 1000;
    {
        // Another operation holds the model; the backup starts from a
        // nested event loop and is refused.
        MGuard busy(true);
        PromptLoopScope loop;
        const std::uint32_t reference = AutomaticBackup::ReferenceTime();
        Tick();
        EXPECT_FALSE(wxFileExists(BackupFile()));
        // A refusal moves the reference by 30 ms, not by the interval of 300000. The next tick,
        // 15000 ms later, therefore still finds the backup due, and succeeds once the guard is
        // gone.
        EXPECT_EQ(AutomaticBackup::ReferenceTime(), reference + 30);
    }
    Tick();
    EXPECT_TRUE(wxFileExists(BackupFile()));
}

TEST_F(Backup, EmptyBackupDirectorySaysSoAndWaitsAnInterval)
{
    TheSettings().backupDir = "";
    Models()->SetModified(true);
    for (int tick = 0; tick < 21; ++tick)
        Tick();
    EXPECT_EQ(BackupStatus(),
              std::vector<wxString>{"Automatic backup not done, please verify settings."});
    // The failed attempt at tick 21 restarts the interval like a backup would: 19 more ticks stay
    // silent and the 20th repeats the message. Otherwise the text would return every 15 seconds.
    for (int tick = 0; tick < 19; ++tick)
        Tick();
    EXPECT_EQ(BackupStatus().size(), 1u);
    Tick();
    EXPECT_EQ(BackupStatus().size(), 2u);
}

// --- base directory setup ---

const wxString kAskTitle = "Select Korvanta Base Directory";
const wxString kConfirmTitle = "Set Korvanta Base Directory";

class BaseSetup : public Housekeeping
{
protected:
    void SetUp() override
    {
        Housekeeping::SetUp();
        TheSettings().instDir = BaseDirectory::DefaultInstallDirectory();
    }
    // The directory dialog answers: types `typed` and presses `button`.
    void Answer(const wxString& typed, int button, const wxString& shown = wxString())
    {
        // Everything is captured by value because the script runs after Answer has returned. An
        // empty `shown` skips the check of the text the field opens with.
        m_dialogs.Expect(kAskTitle, [=](wxDialog& dialog) {
            auto& ask = dynamic_cast<AX_AskDirectoryDialog&>(dialog);
            if (!shown.empty()) {
                EXPECT_EQ(ask.GetField()->GetValue(), shown);
            }
            ask.GetField()->SetValue(typed);
            PressButton(ask, button);
        });
    }
    void Confirm(const wxString& directory, int answer = wxOK)
    {
        ThePrompt().ExpectMessage("Confirm Korvanta Base Directory.\nBase: " + directory,
                                  kConfirmTitle, answer);
    }
    // Reads the settings back from where they are stored, whereas Now copies those of the running
    // program. A directory change has to show in both.
    AX_ConfigRec Stored()
    {
        AX_ConfigRec stored;
        AX_Shell::LoadSettings(stored, nullptr);
        return stored;
    }
    AX_ConfigRec Now() const
    {
        AX_ConfigRec now;
        TheSettings().CopyValuesTo(now);
        return now;
    }
};

TEST_F(BaseSetup, NeverSetUpAndCancelTakesTheInstallationDirectory)
{
    TheSettings().baseDir = "__X";
    AX_ConfigRec before = Now();
    Answer("/ignored", kDialogCancel, m_home.Path() + "/Korvanta");
    SendMenu(Frame(), CommandId::kSetupBaseDirectory);
    EXPECT_EQ(TheSettings().baseDir, TheSettings().instDir);
    EXPECT_EQ(Stored().baseDir, TheSettings().instDir);
    // With the one expected change copied into the old record, equality proves that no other
    // setting moved.
    before.baseDir = TheSettings().instDir;
    EXPECT_TRUE(AX_ConfigRec::IsEqual(before, Now()));
}

TEST_F(BaseSetup, SameDirectoryAgainCopiesNothingAndChangesNothing)
{
    const wxString base = TheSettings().baseDir;
    // The deleted file serves as a trace: if the setup copied anything into the unchanged
    // directory, it would be back.
    ASSERT_TRUE(wxRemoveFile(base + "/data/example.kvsc"));
    const AX_ConfigRec before = Now();
    // Typed with a slash at the end, yet the confirmation names the directory without it, so the
    // two spellings count as the same directory.
    Answer(base + "/", kDialogOK, base);
    Confirm(base);
    SendMenu(Frame(), CommandId::kSetupBaseDirectory);
    EXPECT_FALSE(wxFileExists(base + "/data/example.kvsc"));
    EXPECT_TRUE(AX_ConfigRec::IsEqual(before, Now()));
}

TEST_F(BaseSetup, NewDirectoryKeepsAnEditedTemplateAndMovesTheSettings)
{
    const wxString base = m_home.File("kvdata/deep");
    ASSERT_TRUE(wxFileName::Mkdir(base + "/system", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    {
        // The inner scope closes the file, and so writes it out, before the setup looks at the
        // directory.
        wxFFile mine(base + "/system/code_cpp.txt", "wb");
        mine.Write(wxString("// mine\n"));
    }
    // Cancelling the confirmation returns to the question with the text typed.
    Answer(m_home.File("elsewhere"), kDialogOK);
    Confirm(m_home.File("elsewhere"), wxCANCEL);
    // The second question must open with the text typed the first time. The directory refused at
    // the confirmation must not be created, as checked below.
    Answer(base, kDialogOK, m_home.File("elsewhere"));
    Confirm(base);
    SendMenu(Frame(), CommandId::kSetupBaseDirectory);
    EXPECT_FALSE(wxDirExists(m_home.File("elsewhere")));
    // A file already in the new directory keeps its content, while the loop below finds all the
    // installation's files there, including those that had to be copied.
    EXPECT_EQ(ReadBytes(base + "/system/code_cpp.txt"), "// mine\n");
    for (const BaseDirectory::InstallationFile& file : BaseDirectory::InstallationFiles())
        EXPECT_TRUE(wxFileExists(base + "/" + file.folder + "/" + file.name)) << file.name;
    EXPECT_EQ(TheSettings().baseDir, base);
    EXPECT_EQ(TheSettings().backupDir, base + "/backup");
    EXPECT_EQ(TheSettings().mpacksDir, base + "/models");
    EXPECT_EQ(TheSettings().exportDir, base + "/data");
    EXPECT_EQ(Stored().sourceDir, base + "/src");
    EXPECT_EQ(Stored().baseDir, base);
}

TEST_F(BaseSetup, MissingInstallationFileFailsAndChangesNoSetting)
{
    // An installation without "TestImp.vb".
    kvtest::TempDir install;
    for (const BaseDirectory::InstallationFile& file : BaseDirectory::InstallationFiles()) {
        if (file.name == "TestImp.vb")
            continue;
        // Several files share a folder; with wxPATH_MKDIR_FULL a folder that already exists is no
        // error.
        wxFileName::Mkdir(install.File(file.folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(wxCopyFile(BaseDirectory::DefaultInstallDirectory() + "/" + file.folder +
                                   "/" + file.name,
                               install.File(file.folder + "/" + file.name)));
    }
    TheSettings().instDir = install.Path();
    const AX_ConfigRec before = Now();
    const wxString base = m_home.File("fresh");
    Answer(base, kDialogOK);
    Confirm(base);
    ThePrompt().ExpectMessage(
        "Could not copy system directories, settings not changed.\nError occurred copying "
        "file: TestImp.vb\nSee Tools - Options - Files for details.\nUse SHIFT+F7 to set up "
        "base directory again.",
        "Failed");
    SendMenu(Frame(), CommandId::kSetupBaseDirectory);
    // Copying stops at the first failure: the file before it stays in place, the models after it
    // are not reached, and the settings keep their old values.
    EXPECT_TRUE(wxFileExists(base + "/import/TestImp.java"));
    EXPECT_FALSE(wxFileExists(base + "/models/CBaseModel.xkvt"));
    EXPECT_TRUE(AX_ConfigRec::IsEqual(before, Now()));
}

// The installation's model templates and model are read by the model layer.
TEST_F(BaseSetup, InstalledModelsOpen)
{
    for (const BaseDirectory::InstallationFile& file : BaseDirectory::InstallationFiles()) {
        // Text templates and scripts are in the same list, and only the files of this folder are
        // models that OpenModel can read.
        if (file.folder != "models")
            continue;
        const wxString path = BaseDirectory::DefaultInstallDirectory() + "/models/" + file.name;
        EXPECT_TRUE(Models()->OpenModel(path)) << file.name;
        EXPECT_NE(Models()->GetModel(), nullptr);
    }
}

} // namespace
