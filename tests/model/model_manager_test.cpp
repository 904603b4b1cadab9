/*
 * Runs the model manager's new, close, open, save, backup and properties commands against
 * recording fakes and checks results, side effects and order. A test sets the `files` and
 * `dialogs` hooks and announces the answers of `prompt` before the command that needs them;
 * afterwards it compares the logs of `files`, `diagrams` and `shell` with the expected calls. The
 * hooks get the model and a message they may fill, and their return value decides whether the
 * command goes on. Most log checks compare the whole log, so an extra call fails a test just as a
 * lacking one does, and a test that builds its model by a command first clears the logs where that
 * matters.
 */
#include "ModelManagerFixture.h"

#include <wx/utils.h>

#include "model/MGuard.h"
#include "platform/Prompt.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// These texts are compared with what the manager shows, so line breaks and the closing newline of
// the format question count as well.
const wxString kCloseQuestion = "Model has changed.\nSave it before closing?";
const wxString kOldFormatQuestion =
    "Model was originally created with older version of Korvanta.\n"
    "When you save the model, it will be stored in new format and\n"
    "cannot be loaded anymore with earlier versions.\n"
    "Save model in new UML/XMI 2.1 format?\n";
const wxString kReadOnlyText = "Model and all its managed subpackages are READ-ONLY!";

bool IsOpenDescriptor(int fd)
{
    // F_GETFD reads the descriptor's flags without changing anything and fails for a number that
    // is not open. The system hands out closed numbers again, so the answer tells about the
    // original file only while nothing else has been opened since.
    return ::fcntl(fd, F_GETFD) != -1;
}

// A descriptor that the model's file list counts as open but that closing
// cannot release.
constexpr int kUnclosableHandle = 999999;

using ModelManager = ModelManagerFixture;

// --- new ---

TEST_F(ModelManager, NewModelIsCurrentUnmodifiedWithTheSettingsLanguage)
{
    ASSERT_TRUE(Manager().NewModel(false));
    ASSERT_NE(Manager().GetModel(), nullptr);
    EXPECT_EQ(MModel::Current(), Manager().GetModel());
    EXPECT_FALSE(Model().IsModified());
    EXPECT_TRUE(Model().GetFileName().empty());
    EXPECT_EQ(Root()->m_name, "new_model");
    EXPECT_EQ(Model().GetProperties().codeLanguage, 3);
    EXPECT_EQ(shell.log, CallLog({"clear-workspace"}));
    EXPECT_EQ(diagrams.log, CallLog({"refresh-all"}));
    // Passing false skips the template dialog altogether.
    EXPECT_EQ(dialogs.templateRuns, 0);
}

TEST_F(ModelManager, NewModelFromTemplateIsAnUnnamedUnlockedCopy)
{
    const wxString templatePath = m_models.File("shop.xkvt");
    dialogs.templatePath = templatePath;
    // Filled by the load hook through its reference capture, so that the descriptor can be
    // examined after the command has ended.
    int lock = -1;
    files.load = [&](MModel& model, const wxString& path, wxString&) {
        AddClass(model, "Order");
        // O_CREAT makes the file on the spot, since the hook needs a real descriptor and not a
        // readable template.
        lock = ::open(path.utf8_str(), O_RDWR | O_CREAT, 0600);
        // The descriptor is known in two places, the model's list of open files and the root's
        // lock handle. The new model must let go of both: the checks below want the handle back at
        // -1 and the descriptor itself closed.
        model.AddOpenFile(lock);
        model.GetRoot()->m_lockHandle = lock;
        return true;
    };
    ASSERT_TRUE(Manager().NewModel(true));
    // The file is checked before it is loaded, and each step happens once.
    EXPECT_EQ(files.log, CallLog({"check:" + templatePath, "load:" + templatePath}));
    EXPECT_TRUE(Model().GetFileName().empty());
    EXPECT_EQ(Root()->m_lockHandle, -1);
    EXPECT_FALSE(Root()->m_fileChanged);
    EXPECT_FALSE(Model().IsModified());
    EXPECT_FALSE(IsOpenDescriptor(lock));
    ASSERT_EQ(Root()->m_members.size(), 1u);
    EXPECT_EQ(Root()->m_members[0]->m_name, "Order");
    // Its first save asks for a file name.
    prompt.ExpectFile("Save model as", "");
    // With no file name a plain save turns to the file selector; the empty answer stands for a
    // cancelled choice, so the save returns false.
    EXPECT_FALSE(Manager().SaveModel());
}

// The shipped templates name no script directory; the new model then runs
// its scripts from the base directory's, where the shipped scripts are.
TEST_F(ModelManager, TemplateWithoutScriptDirectoryTakesTheBaseDirectorys)
{
    dialogs.templatePath = m_models.File("shop.xkvt");
    // The first pair has no script directory and gets the default; the second has one, which must
    // come through unchanged.
    for (const auto& [stored, expected] :
         {std::pair<wxString, wxString>{"", "${BASESCRIPTDIR}"},
          std::pair<wxString, wxString>{"${MODELFILEDIR}/scripts", "${MODELFILEDIR}/scripts"}}) {
        // The value is captured by copy because the hook is kept in `files` and must not depend on
        // the loop's variables.
        files.load = [stored](MModel& model, const wxString&, wxString&) {
            // The record is a copy, so the changes reach the model through SetProperties.
            ModelRec record = model.GetProperties();
            record.scriptDir = stored;
            // Left empty on purpose: it shows that the default goes to the script directory and
            // not to every empty directory.
            record.sourceDir.clear();
            model.SetProperties(record);
            return true;
        };
        ASSERT_TRUE(Manager().NewModel(true));
        EXPECT_EQ(Model().GetProperties().scriptDir, expected) << stored;
        // The other directories stay as the template has them.
        EXPECT_EQ(Model().GetProperties().sourceDir, "") << stored;
        // Filling in the default does not count as a change by the user.
        EXPECT_FALSE(Model().IsModified());
    }
}

TEST_F(ModelManager, NewModelWithoutAChosenTemplateIsAnEmptyNewModel)
{
    // An empty path is what the dialog gives when no template was chosen. The run count below
    // shows that the dialog did open, and the empty file log that nothing was checked or loaded.
    dialogs.templatePath.clear();
    ASSERT_TRUE(Manager().NewModel(true));
    EXPECT_EQ(dialogs.templateRuns, 1);
    EXPECT_TRUE(files.log.empty());
    EXPECT_EQ(Root()->m_name, "new_model");
}

TEST_F(ModelManager, UnreadableTemplateFailsAndNeverBecomesTheModelFile)
{
    const wxString templatePath = m_models.File("broken.xkvt");
    dialogs.templatePath = templatePath;
    // The text put into `message` comes back to the user inside the failure box, together with the
    // path.
    files.load = [](MModel&, const wxString&, wxString& message) {
        message = "Cannot open model/package file";
        return false;
    };
    prompt.ExpectMessage(FailureText(templatePath, "Cannot open model/package file"),
                         "XMI Open failed");
    EXPECT_FALSE(Manager().NewModel(true));
    // The manager still has a model after the failure, but one without a file name, so a later
    // save cannot go to the template's path.
    ASSERT_NE(Manager().GetModel(), nullptr);
    EXPECT_TRUE(Model().GetFileName().empty());
}

TEST_F(ModelManager, TemplateWhoseLockCannotBeReleasedIsReported)
{
    dialogs.templatePath = m_models.File("shop.xkvt");
    files.load = [](MModel& model, const wxString&, wxString&) {
        // The load itself succeeds here; the failure comes afterwards, when the template's files
        // are to be released, and it makes the whole command return false.
        model.AddOpenFile(kUnclosableHandle);
        return true;
    };
    prompt.ExpectMessage("Problems with closing template model!\n", "Problem");
    EXPECT_FALSE(Manager().NewModel(true));
    EXPECT_TRUE(Model().GetFileName().empty());
}

// --- close ---

struct CloseCase
{
    // Also becomes the end of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    bool cancelAllowed;
    // The button the user presses in the close question, as a wx constant.
    int answer;
    // What CloseModel returns, kept apart from `closed` because the two are separate checks.
    bool result;
    bool saved;
    bool closed;
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

// The shared fixture takes no parameter; this class adds one, and the suite name in TEST_P must be
// this class.
class CloseQuestion : public ModelManagerFixture, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseQuestion, AnswerDecidesSavingAndClosing)
{
    const CloseCase c = GetParam();
    StartModifiedModel(m_models.File("shop.xkvd"));
    prompt.ExpectMessage(kCloseQuestion, "Close model", c.answer);
    EXPECT_EQ(Manager().CloseModel(c.cancelAllowed), c.result);
    ASSERT_EQ(prompt.styles.size(), 1u);
    // The Cancel button is offered exactly when the caller can cope with a refused close.
    EXPECT_EQ((prompt.styles[0] & wxCANCEL) != 0, c.cancelAllowed);
    // The saving row expects one entry in the file log, the others none, so a close without saving
    // must not touch the store at all.
    EXPECT_EQ(files.log.size(), c.saved ? 1u : 0u);
    EXPECT_EQ(Manager().GetModel() == nullptr, c.closed);
    if (c.closed) {
        EXPECT_EQ(MModel::Current(), nullptr);
        // Calling back() on an empty log would be undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(shell.log.empty());
        EXPECT_EQ(shell.log.back(), "documentation:<no selection>");
        EXPECT_EQ(prompt.StatusTexts().back(), "");
    }
}

// In the Cancel row, for example, wxCANCEL gives result false, no save and a model that stays
// open, while wxNO gives true, no save and a closed model. The last row repeats wxNO with the
// Cancel button withheld.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestion,
    ::testing::Values(CloseCase{"YesSavesThenCloses", true, wxYES, true, true, true},
                      CloseCase{"NoClosesWithoutSaving", true, wxNO, true, false, true},
                      CloseCase{"CancelKeepsTheModel", true, wxCANCEL, false, false, false},
                      CloseCase{"NoCancelButtonWhenNotAllowed", false, wxNO, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelManager, CloseStoresTheDiagramLayoutBeforeClosingTheDiagrams)
{
    StartModifiedModel(m_models.File("shop.xkvd"));
    prompt.ExpectMessage(kCloseQuestion, "Close model", wxYES);
    ASSERT_TRUE(Manager().CloseModel(true));
    // Both searches run over the same log, so the two positions can be compared. They must be
    // found first: if the closing entry were absent, its position would be the end and the order
    // check would pass without proving anything.
    const auto stored = std::find(diagrams.log.begin(), diagrams.log.end(), "store-diagrams");
    const auto closed = std::find(diagrams.log.begin(), diagrams.log.end(), "close-diagrams:");
    ASSERT_NE(stored, diagrams.log.end());
    ASSERT_NE(closed, diagrams.log.end());
    EXPECT_LT(stored, closed);
}

TEST_F(ModelManager, FailedSaveBeforeClosingKeepsTheModelAndItsDiagramsOpen)
{
    StartModifiedModel(m_models.File("shop.xkvd"));
    files.save = [](MModel&, const wxString&, wxString& message) {
        message = "disk full";
        return false;
    };
    // The question and the failure box are announced in the order in which they appear.
    prompt.ExpectMessage(kCloseQuestion, "Close model", wxYES)
        .ExpectMessage(FailureText(m_models.File("shop.xkvd"), "disk full"), "XMI Save failed");
    EXPECT_FALSE(Manager().CloseModel(true));
    ASSERT_NE(Manager().GetModel(), nullptr);
    // The change mark survives the failed save, so the next close asks again.
    EXPECT_TRUE(Model().IsModified());
    // The diagrams may be closed only once the save has succeeded; otherwise the user would keep a
    // model whose windows are gone.
    EXPECT_EQ(std::count(diagrams.log.begin(), diagrams.log.end(), "close-diagrams:"), 0);
}

// A path holding a control character: the failure names it whole, with
// the character shown as "?" instead of acting on the message.
TEST_F(ModelManager, FailedSaveShowsTheControlCharacterOfItsPathAsQuestionMark)
{
    // 0x1B is the ASCII escape character. It stays in the model's file name, and the expected text
    // differs from that name in this one place.
    StartModifiedModel(m_models.File(wxString("sh") + wxUniChar(0x1B) + "op.xkvd"));
    files.save = [](MModel&, const wxString&, wxString& message) {
        message = "disk full";
        return false;
    };
    prompt.ExpectMessage(FailureText(m_models.File("sh?op.xkvd"), "disk full"), "XMI Save failed");
    EXPECT_FALSE(Manager().SaveModel());
}

// What the file store tells after a save that succeeded (texts it could not
// store as they were) is shown once, for the save the user asked for; an
// automatic backup opens no box.
TEST_F(ModelManager, WarningOfASuccessfulSaveIsShownOnceAndNeverForABackup)
{
    StartModifiedModel(m_models.File("shop.xkvd"));
    files.save = [](MModel&, const wxString&, wxString& message) {
        message = "Some texts hold characters that a model file cannot store.";
        return true;
    };
    // Announced for the first save alone. The hook returns the same warning for the backup below,
    // where no box is expected.
    prompt.ExpectMessage("Some texts hold characters that a model file cannot store.", "Warning");
    EXPECT_TRUE(Manager().SaveModel());
    EXPECT_FALSE(Model().IsModified());
    // The second argument, when true, asks for a file with the selector; the third marks the save
    // as a backup.
    EXPECT_TRUE(Manager().SaveModelAs(m_models.File("backup.xkvd"), false, true));
}

TEST_F(ModelManager, UnchangedOrWhollyReadOnlyModelClosesWithoutAQuestion)
{
    ASSERT_TRUE(Manager().NewModel(false));
    EXPECT_TRUE(Manager().CloseModel(true));
    EXPECT_EQ(Manager().GetModel(), nullptr);

    StartModifiedModel(m_models.File("shop.xkvd"));
    // The model is still marked as changed, but as it could not be saved anyway, the question
    // would have no use.
    Root()->m_readOnly = true;
    EXPECT_TRUE(Manager().CloseModel(true));
    EXPECT_EQ(Manager().GetModel(), nullptr);
    // Covers both closes: neither the unchanged nor the read-only model was written.
    EXPECT_TRUE(files.log.empty());
    // No "store-diagrams" entry comes before the closing, because the layout is stored as part of
    // saving.
    EXPECT_EQ(diagrams.log, CallLog({"close-diagrams:"}));
}

TEST_F(ModelManager, FilesThatCannotBeReleasedStopACancellableClose)
{
    ASSERT_TRUE(Manager().NewModel(false));
    // The model is unchanged, so the close question does not come and the failure to release the
    // file is the first thing the user sees.
    Model().AddOpenFile(kUnclosableHandle);
    prompt.ExpectMessage("Closing model files failed!\n", "Problem");
    EXPECT_FALSE(Manager().CloseModel(true));
    EXPECT_NE(Manager().GetModel(), nullptr);

    // The list was emptied by the attempt; a second failure closes anyway.
    Model().AddOpenFile(kUnclosableHandle);
    prompt.ExpectMessage("Closing model files failed!\n", "Problem");
    // The result is false although the model is gone: it reports the failed release, not whether
    // the model was closed. A caller that does not allow cancelling cannot take false to mean that
    // a model is still there.
    EXPECT_FALSE(Manager().CloseModel(false));
    EXPECT_EQ(Manager().GetModel(), nullptr);
}

// --- open ---

TEST_F(ModelManager, OpenReadsTheFileIntoAFreshModel)
{
    // The open model has changes, so that opening another file has to ask about them first.
    StartModifiedModel(m_models.File("old.xkvd"));
    const wxString path = m_models.File("shop.xkvd");
    files.load = [](MModel& model, const wxString&, wxString&) {
        // The reader gets a new model with its own root, not the one named "new_model" nor the
        // model that is open.
        EXPECT_EQ(model.GetRoot()->m_name, "empty");
        AddClass(model, "Order");
        // Reading may leave the change mark set; the manager clears it afterwards, as the check
        // below shows.
        model.SetModified(true);
        return true;
    };
    prompt.ExpectMessage(kCloseQuestion, "Close model", wxNO);
    ASSERT_TRUE(Manager().OpenModel(path));
    EXPECT_EQ(Model().GetFileName(), path);
    EXPECT_FALSE(Model().IsModified());
    ASSERT_NE(Model().FindStereotype("interface"), nullptr);
    // The documentation view is emptied for the closed model first, then the workspace is given
    // the new path.
    EXPECT_EQ(shell.log, CallLog({"documentation:<no selection>", "workspace:" + path}));
    const auto& status = prompt.StatusTexts();
    // This text may stand anywhere in the status history, while the success text must be the last
    // one.
    EXPECT_NE(std::find(status.begin(), status.end(), "Opening XMI file " + path), status.end());
    EXPECT_EQ(status.back(), "Opened XMI file " + path);
}

TEST_F(ModelManager, OpenShowsTheReadersNoteInTheStatusBar)
{
    const wxString path = m_models.File("shop.xkvd");
    files.load = [](MModel&, const wxString&, wxString& message) {
        // A load that succeeds can fill the message too; it is then added to the status text after
        // a full stop, and no box is expected.
        message = "A newer complete save was left beside it";
        return true;
    };
    ASSERT_TRUE(Manager().OpenModel(path));
    EXPECT_EQ(prompt.StatusTexts().back(),
              "Opened XMI file " + path + ". A newer complete save was left beside it");
}

// A file that cannot be read leaves the user's model open as it was, with
// its file name, its elements and its changes; the partly read model is
// dropped with its lock, and nothing asked to save the open model.
TEST_F(ModelManager, FailedOpenLeavesTheOpenModelAsItWas)
{
    StartModifiedModel(m_models.File("current.xkvd"));
    AddClass(Model(), "Kept");
    const size_t members = Root()->m_members.size();
    // The address is kept to prove that the very same model object stays open, not an equal one
    // made anew.
    MModel* const open = &Model();
    const wxString path = m_models.File("broken.xkvd");
    int lock = -1;
    files.load = [&](MModel& model, const wxString& file, wxString& message) {
        // The file is read into a separate model, which is what lets a failure leave the open one
        // untouched.
        EXPECT_NE(&model, open);
        lock = ::open(file.utf8_str(), O_RDWR | O_CREAT, 0600);
        model.AddOpenFile(lock);
        model.GetRoot()->m_lockHandle = lock;
        // A class is added before the failure, so the member count below would show anything of
        // the half-read model that reached the open one.
        AddClass(model, "Order");
        message = "ERROR: bad record\nTRACE: uml:Model";
        return false;
    };
    prompt.ExpectMessage(FailureText(path, "ERROR: bad record\nTRACE: uml:Model"),
                         "XMI Open failed");
    EXPECT_FALSE(Manager().OpenModel(path));
    ASSERT_EQ(Manager().GetModel(), open);
    EXPECT_EQ(MModel::Current(), open);
    ASSERT_EQ(Root()->m_members.size(), members);
    EXPECT_EQ(Root()->m_members.back()->m_name, "Kept");
    EXPECT_EQ(Model().GetFileName(), m_models.File("current.xkvd"));
    EXPECT_TRUE(Model().IsModified());
    // Dropping the half-read model also closes the file it had locked.
    EXPECT_FALSE(IsOpenDescriptor(lock));
    EXPECT_EQ(prompt.StatusTexts().back(), "Failed to open XMI file " + path);
    ASSERT_FALSE(prompt.underBoxes.empty());
    // Each entry joins the title of a box to the status text shown while it was up, so this proves
    // that the status bar was set before the box opened.
    EXPECT_EQ(prompt.underBoxes.back().utf8_string(), ("XMI Open failed|Failed to open XMI file " + path).utf8_string());
    // The failed path is not handed to the workspace.
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), "workspace:" + path), 0);
}

// A file that the store does not read (another tool's file) is refused before
// the open model is closed: nothing is asked, the model stays as it was with
// its file, and the user is told what the file is.
TEST_F(ModelManager, RefusedFileKeepsTheOpenModel)
{
    StartModifiedModel(m_models.File("shop.xkvd"));
    AddClass(Model(), "Order");
    MModel* open = &Model();
    const std::size_t members = Root()->m_members.size();
    const wxString path = m_models.File("library.uml");
    // This hook is the check that runs before loading. Returning false here ends the command, with
    // the message shown as the reason.
    files.canOpen = [](const wxString&, wxString& message) {
        message = "The file is not one that Korvanta reads: it is XMI 2.0, root element uml:Model.\n";
        return false;
    };
    prompt.ExpectMessage(FailureText(path, "The file is not one that Korvanta reads: it is XMI 2.0, root element "
                                           "uml:Model.\n"),
                         "XMI Open failed");
    EXPECT_FALSE(Manager().OpenModel(path));
    EXPECT_EQ(&Model(), open);
    EXPECT_EQ(Model().GetFileName(), m_models.File("shop.xkvd"));
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(Root()->m_members.size(), members);
    // The check was made and no load followed.
    EXPECT_EQ(files.log, CallLog({"check:" + path}));
    // No "documentation" entry means that the open model was not even started to be closed.
    EXPECT_TRUE(shell.log.empty());
    EXPECT_EQ(prompt.StatusTexts().back(), "Failed to open XMI file " + path);
    // The status bar says so already while the box is up.
    ASSERT_FALSE(prompt.underBoxes.empty());
    EXPECT_EQ(prompt.underBoxes.back().utf8_string(), ("XMI Open failed|Failed to open XMI file " + path).utf8_string());
}

// Chosen in the selector, a file of another kind leaves the open model as it
// was: no close question comes first.
TEST_F(ModelManager, RefusedFileChosenInTheSelectorKeepsTheOpenModel)
{
    StartModifiedModel(m_models.File("shop.xkvd"));
    MModel* open = &Model();
    const wxString path = m_models.File("model.di");
    files.canOpen = [](const wxString&, wxString& message) {
        message = "The file is not one that Korvanta reads.\n";
        return false;
    };
    prompt.ExpectFile("Open model", path);
    prompt.ExpectMessage(FailureText(path, "The file is not one that Korvanta reads.\n"), "XMI Open failed");
    // An empty path makes the command ask with the selector; the chosen file then goes through the
    // same check as a path given directly.
    EXPECT_FALSE(Manager().OpenModel(""));
    EXPECT_EQ(&Model(), open);
    EXPECT_EQ(Model().GetFileName(), m_models.File("shop.xkvd"));
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(files.log, CallLog({"check:" + path}));
}

// A cancelled choice of the file changes nothing either.
TEST_F(ModelManager, CancelledOpenLeavesTheOpenModel)
{
    StartModifiedModel(m_models.File("current.xkvd"));
    MModel* const open = &Model();
    // The empty answer means that the user cancelled, and no close question is announced since
    // none may come.
    prompt.ExpectFile("Open model", "");
    EXPECT_FALSE(Manager().OpenModel(wxString()));
    EXPECT_EQ(Manager().GetModel(), open);
    EXPECT_TRUE(Model().IsModified());
    EXPECT_TRUE(files.log.empty());
}

// Started without a model of its own, unlike the cancelled choice before it: here the manager ends
// with an empty new model, though the command still returns false.
TEST_F(ModelManager, CancelledOpenSelectorLeavesANewEmptyModel)
{
    prompt.ExpectFile("Open model", "");
    EXPECT_FALSE(Manager().OpenModel(""));
    ASSERT_NE(Manager().GetModel(), nullptr);
    EXPECT_EQ(Root()->m_name, "new_model");
    EXPECT_EQ(prompt.selectorDirs, std::vector<wxString>{m_models.Path()});
    // The name of the new model's root is what the selector proposes as file name.
    EXPECT_EQ(prompt.selectorFiles, std::vector<wxString>{"new_model"});
    EXPECT_EQ(diagrams.log.back(), "refresh-all");
}

TEST_F(ModelManager, OpenSelectorStartsWhereTheLastFileWasChosen)
{
    // A second folder, apart from the models folder, so that the two can be told apart as starting
    // places.
    kvtest::TempDir other;
    const wxString path = other.File("shop.xkvd");
    // Two answers in order: the first opens a file from the other folder, the second cancels and
    // serves to record where the selector started.
    prompt.ExpectFile("Open model", path).ExpectFile("Open model", "");
    ASSERT_TRUE(Manager().OpenModel(""));
    EXPECT_EQ(Model().GetFileName(), path);
    EXPECT_FALSE(Manager().OpenModel(""));
    EXPECT_EQ(prompt.selectorDirs.back(), other.Path());
}

// Before any file was chosen, the selector starts in the open model's
// folder, not in the models folder.
TEST_F(ModelManager, FirstOpenSelectorStartsWhereTheOpenModelIs)
{
    kvtest::TempDir other;
    // The model gets its file name without the selector, so no folder has been remembered from an
    // earlier choice.
    StartModifiedModel(other.File("library.xkvd"));
    prompt.ExpectFile("Open model", "");
    EXPECT_FALSE(Manager().OpenModel(""));
    EXPECT_EQ(prompt.selectorDirs, std::vector<wxString>{other.Path()});
}

// Without a models folder and without a model file, the selector starts in
// the user's home folder, never in the file system's root.
TEST_F(ModelManager, MissingModelsDirectoryIsReportedAndTheSelectorStartsAtHome)
{
    // The path lies in the test's own temporary folder and is not created, so it cannot exist by
    // chance.
    m_settings.modelsDir = m_models.File("gone");
    prompt.ExpectMessage("Cannot open directory: " + m_models.File("gone"), "Models directory")
        .ExpectFile("Open model", "");
    EXPECT_FALSE(Manager().OpenModel(""));
    EXPECT_EQ(prompt.selectorDirs, std::vector<wxString>{wxGetHomeDir()});
}

// --- save ---

struct ExtensionCase
{
    // The file name as picked in the selector.
    const char* chosen;
    // The file name that must be written. For example "shop.txt" becomes "shop.xkvd" and "shop"
    // gets the extension added, while "shop.xkvt" stays a template.
    const char* saved;
};

void PrintTo(const ExtensionCase& c, std::ostream* out)
{
    *out << c.chosen;
}

class SaveAsExtension : public ModelManagerFixture,
                        public ::testing::WithParamInterface<ExtensionCase>
{
};

TEST_P(SaveAsExtension, OnlyModelAndTemplateExtensionsAreKept)
{
    ASSERT_TRUE(Manager().NewModel(false));
    // Making the model logged calls of its own, which would break the exact comparisons below.
    ClearLogs();
    prompt.ExpectFile("Save model as", m_models.File(GetParam().chosen));
    ASSERT_TRUE(Manager().SaveModelAs("", true, false));
    const wxString saved = m_models.File(GetParam().saved);
    EXPECT_EQ(Model().GetFileName(), saved);
    EXPECT_EQ(files.log, CallLog({"save:" + saved}));
    EXPECT_EQ(shell.log, CallLog({"workspace:" + saved}));
    EXPECT_EQ(prompt.StatusTexts().back(), "Saved XMI file " + saved);
    // The never-named model takes the name of its file.
    EXPECT_EQ(Root()->m_name, "shop");
    // The name is the file's without its extension, and it has to change in the root and in the
    // properties record alike.
    EXPECT_EQ(Model().GetProperties().modelName, "shop");
    EXPECT_EQ(diagrams.log.back(), "refresh-all");
}

INSTANTIATE_TEST_SUITE_P(Names, SaveAsExtension,
                         ::testing::Values(ExtensionCase{"shop.txt", "shop.xkvd"},
                                           ExtensionCase{"shop.xkvt", "shop.xkvt"},
                                           ExtensionCase{"shop", "shop.xkvd"},
                                           ExtensionCase{"shop.xkvd", "shop.xkvd"}),
                         [](const auto& info) {
                             // Test names may not hold a dot, so "shop.txt" turns into "shop_txt";
                             // the four names remain different from each other.
                             wxString name = info.param.chosen;
                             name.Replace(".", "_");
                             return std::string(name.utf8_str());
                         });

TEST_F(ModelManager, SaveWritesTheModelToItsOwnFile)
{
    const wxString path = m_models.File("shop.xkvd");
    StartModifiedModel(path);
    ASSERT_TRUE(Manager().SaveModel());
    EXPECT_EQ(files.log, CallLog({"save:" + path}));
    EXPECT_FALSE(Model().IsModified());
    // The diagram layout must be stored in the model before the file is written, or the file would
    // hold the old layout; the two refreshes come after that entry.
    EXPECT_EQ(diagrams.log,
              CallLog({"store-diagrams", "refresh-diagrams", "refresh-diagrams"}));
    const auto& status = prompt.StatusTexts();
    EXPECT_NE(std::find(status.begin(), status.end(),
                        "Saving XMI file " + path + ", please wait..."),
              status.end());
}

TEST_F(ModelManager, FailedSaveAsPutsBackTheFileNameAndReadOnlyState)
{
    const wxString old = m_models.File("old.xkvd");
    const wxString chosen = m_models.File("new.xkvd");
    StartModifiedModel(old);
    // A successful save under another name drops this mark, so a failed one has to leave it set.
    Root()->m_readOnly = true;
    files.save = [](MModel&, const wxString&, wxString& message) {
        message = "disk full";
        return false;
    };
    prompt.ExpectFile("Save model as", chosen)
        .ExpectMessage(FailureText(chosen, "disk full"), "XMI Save failed");
    EXPECT_FALSE(Manager().SaveModelAs("", true, false));
    // The write went to the chosen path, although the model is back under its old name afterwards.
    EXPECT_EQ(files.log, CallLog({"save:" + chosen}));
    EXPECT_EQ(Model().GetFileName(), old);
    EXPECT_TRUE(Root()->m_readOnly);
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(prompt.StatusTexts().back(), "Failed to save XMI file " + chosen);
}

TEST_F(ModelManager, WhollyReadOnlyModelIsRefusedBySaveButNotBySaveAs)
{
    const wxString path = m_models.File("shop.xkvd");
    StartModifiedModel(path);
    Root()->m_readOnly = true;
    // Saving in place is refused with this text before the store is called, as the empty file log
    // shows.
    prompt.ExpectMessage(FailureText(path, kReadOnlyText), "XMI Save failed");
    EXPECT_FALSE(Manager().SaveModel());
    EXPECT_TRUE(files.log.empty());
    // The layout is stored even for a save that is then refused.
    EXPECT_EQ(diagrams.log.front(), "store-diagrams");

    const wxString other = m_models.File("copy.xkvd");
    prompt.ExpectFile("Save model as", other);
    EXPECT_TRUE(Manager().SaveModelAs("", true, false));
    EXPECT_EQ(files.log, CallLog({"save:" + other}));
    // The copy belongs to the user, so the model is no longer read-only once it lives in the new
    // file.
    EXPECT_FALSE(Root()->m_readOnly);
}

TEST_F(ModelManager, ReadOnlyModelSavedAsOntoItsOwnFileIsReportedAndNotWritten)
{
    const wxString path = m_models.File("shop.xkvd");
    StartModifiedModel(path);
    Root()->m_readOnly = true;
    prompt.ExpectFile("Save model as", path);
    // Choosing the model's own file must not become a way around the read-only mark. The text
    // differs from the one a plain save gives for such a model.
    prompt.ExpectMessage(FailureText(path, "Model file is READ-ONLY!"), "XMI Save failed");
    EXPECT_FALSE(Manager().SaveModelAs("", true, false));
    EXPECT_TRUE(files.log.empty());
    EXPECT_TRUE(Model().IsModified());
    EXPECT_TRUE(Root()->m_readOnly);
    EXPECT_EQ(Model().GetFileName(), path);
    EXPECT_EQ(prompt.StatusTexts().back(), "Failed to save XMI file " + path);
}

TEST_F(ModelManager, CancelledSaveAsSelectorChangesNothing)
{
    ASSERT_TRUE(Manager().NewModel(false));
    Model().SetModified(true);
    prompt.ExpectFile("Save model as", "");
    // The model has no file name yet, so the plain save asks for one; cancelling leaves the change
    // mark, the empty file name and the root's name alone.
    EXPECT_FALSE(Manager().SaveModel());
    EXPECT_TRUE(Model().IsModified());
    EXPECT_TRUE(Model().GetFileName().empty());
    EXPECT_EQ(Root()->m_name, "new_model");
    EXPECT_EQ(prompt.selectorDirs, std::vector<wxString>{m_models.Path()});
    EXPECT_EQ(prompt.selectorFiles, std::vector<wxString>{"new_model"});
}

TEST_F(ModelManager, OlderFormatIsWrittenOnlyAfterAYes)
{
    const wxString path = m_models.File("old.xkvd");
    StartModifiedModel(path);
    Model().SetOldFormat(true);
    // After a No the file is not written and the old-format mark stays, which is why the same
    // question comes again at the next save.
    prompt.ExpectMessage(kOldFormatQuestion, "Save Model", wxNO);
    EXPECT_FALSE(Manager().SaveModel());
    EXPECT_TRUE(files.log.empty());
    EXPECT_TRUE(Model().IsOldFormat());

    prompt.ExpectMessage(kOldFormatQuestion, "Save Model", wxYES);
    EXPECT_TRUE(Manager().SaveModel());
    EXPECT_EQ(files.log, CallLog({"save:" + path}));
    // A written model is in the new format, so the mark is cleared and later saves need no
    // question.
    EXPECT_FALSE(Model().IsOldFormat());
}

TEST_F(ModelManager, BackupWritesACopyAndChangesNothingElse)
{
    const wxString path = m_models.File("shop.xkvd");
    const wxString backup = m_models.File("shop.bak");
    StartModifiedModel(path);
    // A backup never asks for a name: without a path it returns false, with no selector and no
    // message.
    EXPECT_FALSE(Manager().SaveModelAs("", false, true));
    EXPECT_TRUE(files.log.empty());

    // The length is noted beforehand, because a successful backup must add nothing to the status
    // bar.
    const size_t statusCount = prompt.StatusTexts().size();
    ASSERT_TRUE(Manager().SaveModelAs(backup, false, true));
    // The store logs a backup as "copy:" where a normal save gives "save:".
    EXPECT_EQ(files.log, CallLog({"copy:" + backup}));
    // A backup does not count as saving: the user's own file still lacks the changes.
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(Model().GetFileName(), path);
    EXPECT_EQ(prompt.StatusTexts().size(), statusCount);
    EXPECT_TRUE(diagrams.log.empty());
    EXPECT_TRUE(shell.log.empty());

    // The same hook serves normal saves and backups, so it can make the backup fail.
    files.save = [](MModel&, const wxString&, wxString& message) {
        message = "disk full";
        return false;
    };
    // Unlike the warning of a backup that succeeded, a failure does open a box, under a title of
    // its own, and sets the status text.
    prompt.ExpectMessage(FailureText(backup, "disk full"), "XMI Automatic backup failed");
    EXPECT_FALSE(Manager().SaveModelAs(backup, false, true));
    EXPECT_EQ(prompt.StatusTexts().back(), "Failed to save backup XMI file " + backup);
}

// --- the operation guard ---

// While the file store works the event loop may run; what it starts then must
// not replace or close the model that is being read or written.
TEST_F(ModelManager, NothingTheEventLoopStartsDuringOpenOrSaveCanReplaceTheModel)
{
    const wxString path = m_models.File("shop.xkvd");
    // The checks inside `reenter` run from the hooks alone. Without this flag the test would also
    // pass if a hook were never called.
    bool reentered = false;
    auto reenter = [&](MModel* expected) {
        PromptLoopScope loop;  // as when the store yields
        reentered = true;
        // The running open or save holds the guard, so commands started by the event loop give up
        // and return false instead of working on a model in use.
        EXPECT_FALSE(Manager().NewModel(false));
        EXPECT_FALSE(Manager().SaveModel());
        EXPECT_EQ(Manager().GetModel(), expected);
    };
    // While a file is read, the open model stays the manager's model.
    ASSERT_TRUE(Manager().NewModel(false));
    MModel* const open = Manager().GetModel();
    files.load = [&](MModel& model, const wxString&, wxString&) {
        EXPECT_NE(&model, open);
        // During an open the model being read is not yet the manager's, so the expected one is the
        // old model; during a save the store is given the manager's own.
        reenter(open);
        return true;
    };
    files.save = [&](MModel& model, const wxString&, wxString&) {
        reenter(&model);
        return true;
    };
    ASSERT_TRUE(Manager().OpenModel(path));
    EXPECT_TRUE(reentered);
    Model().SetModified(true);
    // Reset so that the save has to prove its own re-entry and not rely on that of the open.
    reentered = false;
    ASSERT_TRUE(Manager().SaveModel());
    EXPECT_TRUE(reentered);
    // Both commands have released the guard; if it stayed held, later commands could be refused.
    EXPECT_FALSE(MGuard::IsBusy());
}

// --- model properties ---

TEST_F(ModelManager, ConfirmedPropertiesAreAppliedToTheRootAndTheRecord)
{
    ASSERT_TRUE(Manager().NewModel(false));
    // Set on the root alone, yet the dialog finds it in its record: the manager fills in the name
    // and documentation from the root before the dialog opens.
    Root()->SetDocumentation("old text");
    ClearLogs();
    dialogs.edit = [](ModelRec& record, MPackage*) {
        EXPECT_EQ(record.modelName, "new_model");
        EXPECT_EQ(record.documentation, "old text");
        record.modelName = "Shop";
        record.documentation = "A shop.";
        record.codeLanguage = 2;
        // Returning true stands for a confirmed dialog. Name and documentation then go to the
        // root, the language to the model's record.
        return true;
    };
    EXPECT_TRUE(Manager().EditModelProperties());
    EXPECT_EQ(Root()->m_name, "Shop");
    EXPECT_EQ(Root()->m_documentation, "A shop.");
    EXPECT_EQ(Model().GetProperties().codeLanguage, 2);
    EXPECT_TRUE(Model().IsModified());
    // One update, addressed by the root's uuid, is enough; the diagrams are not all refreshed.
    EXPECT_EQ(diagrams.log, CallLog({"update:" + Root()->m_uuid}));
}

TEST_F(ModelManager, ReadOnlyRootShowsThePropertiesButKeepsThem)
{
    ASSERT_TRUE(Manager().NewModel(false));
    Root()->m_readOnly = true;
    dialogs.edit = [](ModelRec& record, MPackage*) {
        record.modelName = "Shop";
        // The dialog confirms a new name, but with a read-only root it is dropped. The command
        // still returns true, so its result does not tell whether anything changed.
        return true;
    };
    prompt.ExpectMessage("Read-only model root!", "Warning");
    EXPECT_TRUE(Manager().EditModelProperties());
    EXPECT_EQ(dialogs.propertiesRuns, 1);
    EXPECT_EQ(Root()->m_name, "new_model");
    EXPECT_FALSE(Model().IsModified());

    // Nothing was changed, so the model closes without a question. With no model the command
    // returns false and does not open the dialog, which leaves the run count at 1.
    ASSERT_TRUE(Manager().CloseModel(false));
    EXPECT_FALSE(Manager().EditModelProperties());
    EXPECT_EQ(dialogs.propertiesRuns, 1);
}

} // namespace
