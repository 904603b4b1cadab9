/*
 * Drives the application shell, its main window, its menus and the About dialog through GoogleTest
 * cases. Most cases write a workspace file, start the shell through the fixture, act on the frame
 * or the model manager, and then compare titles, menu rows, files or settings. Boxes and choosers
 * are answered by the shared ThePrompt(), so an expectation has to be placed before the call that
 * raises the box. Restart cases call Shutdown(), put a new AX_Shell into m_shell and start again
 * on the same home directory. The two menu-table cases build menus without calling Start(), and
 * the About dialog cases do not use the Shell fixture.
 */
#include "app/AX_AboutDialog.h"
#include "app/AX_FileHistory.h"
#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Shell.h"
#include "app/AX_Workspace.h"
#include "app/IRoseImport.h"
#include "app/MainMenus.h"
#include "shapes/AX_Settings.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/FileIo.h"
#include "ShellFixture.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <ostream>

namespace {

using namespace shelltest;
using kvtest::ThePrompt;

TEST_F(Shell, MainWindowTitleStatusBarAndMenuBar)
{
    // The M line carries the model path and the W line the settings. Both are left blank here, so
    // the start has no model file to reopen and no stored widths to apply.
    WriteWorkspace("h\nM \nW \n#\n#\n#\n");
    ASSERT_TRUE(Start(wxEmptyString, true));
    AX_Frame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Korvanta");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    // This has to be an ASSERT because the checks below index the fields 0 to 3. A width of -1 is
    // the toolkit's mark for a variable field that takes the room the fixed ones leave.
    ASSERT_EQ(status->GetFieldsCount(), 4);
    // The mouse position field is at least 62 pixels and wide enough for its
    // longest text in the toolkit's font.
    EXPECT_EQ(status->GetStatusWidth(0), -1);
    EXPECT_GE(status->GetStatusWidth(1), 62);
    EXPECT_EQ(status->GetStatusWidth(2), 196);
    EXPECT_EQ(status->GetStatusWidth(3), 60);
    wxRect mouseField;
    ASSERT_TRUE(status->GetFieldRect(1, mouseField));
    // The border is counted twice, once for each side, because the text is drawn between the
    // borders. Comparing with the bare text width would let a field pass that still clips the last
    // digit.
    EXPECT_GE(mouseField.width, status->GetTextExtent("0000, 0000").x + 2 * status->GetBorderX())
        << "the mouse position would be cut";

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // The labels are collected first and compared as one list, so a missing, extra or reordered
    // menu fails as well. GetMenuLabel() keeps the & mnemonics, which are therefore part of the
    // check.
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabel(i));
    EXPECT_EQ(titles, (std::vector<wxString>{"&File", "&Diagram", "&Edit", "&View", "&Tools", "&Help"}));
    EXPECT_TRUE(bar->IsChecked(CommandId::kShowModelTree));
    EXPECT_EQ(bar->GetHelpString(CommandId::kShowModelTree), "Show PTree");
    EXPECT_EQ(frame->GetToolBar() != nullptr, true);
}

TEST_F(Shell, MenuSetMatchesTheTables)
{
    // Each Row holds the command id, the full label and a kind letter: 'm' marks an entry with a
    // submenu, 'c' the checkable one, 'n' the plain ones. The part of a label after \t is the
    // accelerator, so changing a shortcut means changing its row here too.
    MainMenuSet set = CreateMainMenus(false, nullptr);
    EXPECT_EQ(Rows(set.file),
              (std::vector<Row>{{CommandId::kNewModel, "&New Model...", 'n'},
                                {CommandId::kOpenModel, "&Open Model...\tCtrl+O", 'n'},
                                {CommandId::kCloseModel, "&Close Model", 'n'},
                                {CommandId::kSaveModel, "&Save Model\tCtrl+S", 'n'},
                                {CommandId::kSaveModelAs, "Save &As...", 'n'},
                                kSep,
                                {CommandId::kModelProperties, "&Model Properties...", 'n'},
                                kSep,
                                {CommandId::kPageSetup, "Pa&ge Setup...", 'n'},
                                {CommandId::kPrintPreview, "Print Pre&view...", 'n'},
                                {CommandId::kPrint, "&Print...\tCtrl+P", 'n'},
                                kSep,
                                {CommandId::kSaveWorkspace, "Save Workspace\tCtrl+W", 'n'},
                                kSep,
                                {CommandId::kRecentModels, "Recent Models", 'm'},
                                kSep,
                                {CommandId::kExit, "E&xit", 'n'}}));
    EXPECT_EQ(Rows(set.diagram),
              (std::vector<Row>{{CommandId::kNewDiagram, "&New Diagram...\tCtrl+N", 'n'},
                                {CommandId::kCloseDiagram, "&Close Diagram", 'n'},
                                {CommandId::kDiscardDiagram, "Discard Diagram", 'n'},
                                kSep,
                                {CommandId::kLayoutDiagram, "Layout Diagram\tF12", 'n'},
                                kSep,
                                {CommandId::kBrowseDiagrams, "&Browse Diagrams...\tCtrl+B", 'n'},
                                kSep,
                                {CommandId::kExportDiagram, "&Export Diagram...\tCtrl+E", 'n'},
                                {CommandId::kExportAllDiagrams, "E&xport All Diagrams\tF10", 'n'},
                                kSep,
                                {CommandId::kDiagramProperties, "&Diagram Properties...", 'n'}}));
    EXPECT_EQ(Rows(set.edit),
              (std::vector<Row>{{CommandId::kUndo, "&Undo\tCtrl+Z", 'n'},
                                {CommandId::kRedo, "&Redo\tCtrl+Y", 'n'},
                                kSep,
                                {CommandId::kCut, "Cu&t\tCtrl+X", 'n'},
                                {CommandId::kCopy, "&Copy\tCtrl+C", 'n'},
                                {CommandId::kPaste, "&Paste\tCtrl+V", 'n'},
                                {CommandId::kDelete, "Delete", 'n'},
                                kSep,
                                {CommandId::kSelectAll, "Select A&ll\tCtrl+A", 'n'},
                                kSep,
                                {CommandId::kFindElement, "&Find Element...\tCtrl+F", 'n'},
                                kSep,
                                {CommandId::kSummonRelated, "Summon Related Elements", 'n'},
                                {CommandId::kElementProperties, "Element P&roperties...", 'n'}}));
    EXPECT_EQ(Rows(set.view),
              (std::vector<Row>{{CommandId::kShowModelTree, "Show Model Tree\tF4", 'c'},
                                kSep,
                                {CommandId::kPreviousDiagram, "Previous Diagram\tF5", 'n'},
                                {CommandId::kNextDiagram, "Next Diagram\tF6", 'n'},
                                kSep,
                                {CommandId::kSwitchZoom, "&Switch Zoom\tF9", 'n'},
                                {CommandId::kZoomIn, "Zoom &In  (+)", 'n'},
                                {CommandId::kZoomOut, "Zoom &Out (-)", 'n'},
                                kSep,
                                {CommandId::kRefresh, "&Refresh\tCtrl+L", 'n'}}));
    // Rows() compares the kind of the item but not its check mark, so the mark needs a check of
    // its own. It is off in menus built this way, while the running window of the first test has
    // it on.
    EXPECT_FALSE(set.view->IsChecked(CommandId::kShowModelTree));
    EXPECT_EQ(Rows(set.insert), (std::vector<Row>{{CommandId::kInsertText, "&Text", 'n'},
                                                  {CommandId::kInsertNote, "&Note", 'n'},
                                                  {CommandId::kInsertNoteLink, "&Note link", 'n'},
                                                  kSep}));
    EXPECT_EQ(Rows(set.tools),
              (std::vector<Row>{{CommandId::kGenerateCode, "&Generate Code\tCtrl+G", 'n'},
                                {CommandId::kAnalyzeCode, "&Analyze Code\tCtrl+R", 'n'},
                                kSep,
                                {CommandId::kImportCode, "&Import Code...", 'n'},
                                kSep,
                                {CommandId::kExportModel, "Export Model", 'm'},
                                {CommandId::kImportModel, "Import Model", 'm'},
                                {CommandId::kImportLegacyProject, "Import Korvanta 2.x ...", 'n'},
                                kSep,
                                {CommandId::kGenerateDocument, "Generate Document...", 'n'},
                                {CommandId::kRunScript, "Run KorvantaScript...", 'n'},
                                kSep,
                                {CommandId::kOptions, "&Options...", 'n'}}));
    // The 'm' rows above cover only the parent entries, so the contents of each submenu are
    // fetched by id and compared separately.
    EXPECT_EQ(Rows(set.tools->FindItem(CommandId::kExportModel)->GetSubMenu()),
              (std::vector<Row>{{CommandId::kExportXmi, "Export XMI...", 'n'},
                                {CommandId::kExportRose, "Export .mdl (Rose)...", 'n'}}));
    EXPECT_EQ(Rows(set.tools->FindItem(CommandId::kImportModel)->GetSubMenu()),
              (std::vector<Row>{{CommandId::kImportXmi, "Import XMI...", 'n'},
                                {CommandId::kImportRose, "Import .mdl (Rose)...", 'n'}}));
    EXPECT_EQ(Rows(set.help),
              (std::vector<Row>{kSep,
                                {CommandId::kHelpContents, "&Help Contents\tF1", 'n'},
                                {CommandId::kElementReference, "UML Element Reference", 'n'},
                                {CommandId::kAbout, "&About Korvanta", 'n'}}));
    // These menus were never attached to a menu bar, which would otherwise own them, so the test
    // has to delete them. Submenus go with their parent and must not be deleted as well.
    for (wxMenu *menu :
         {set.file, set.diagram, set.edit, set.view, set.insert, set.tools, set.help})
        delete menu;
}

TEST_F(Shell, RecentModelsSubmenuFollowsTheList)
{
    // There is room for five paths and six are added, so the oldest, /1, drops out. The newest
    // comes first: /6 gets the label "&1 /6" and the id kFirstRecentModel, and /2 ends up fifth.
    AX_FileHistory history(5);
    for (const char *path : {"/1", "/2", "/3", "/4", "/5", "/6"})
        history.AddFileToHistory(path);
    MainMenuSet set = CreateMainMenus(true, &history);
    wxMenu *recent = set.file->FindItem(CommandId::kRecentModels)->GetSubMenu();
    EXPECT_EQ(Rows(recent), (std::vector<Row>{{CommandId::kFirstRecentModel, "&1 /6", 'n'},
                                              {CommandId::kFirstRecentModel + 1, "&2 /5", 'n'},
                                              {CommandId::kFirstRecentModel + 2, "&3 /4", 'n'},
                                              {CommandId::kFirstRecentModel + 3, "&4 /3", 'n'},
                                              {CommandId::kFirstRecentModel + 4, "&5 /2", 'n'}}));
    // The menu already exists at this point, so the history has to update it in place. Ids and
    // numbers belong to the position, not to the path: /6 moves from &1 to &2 and takes the next
    // id, while /2 falls off the end.
    history.AddFileToHistory("/7");
    EXPECT_EQ(Rows(recent), (std::vector<Row>{{CommandId::kFirstRecentModel, "&1 /7", 'n'},
                                              {CommandId::kFirstRecentModel + 1, "&2 /6", 'n'},
                                              {CommandId::kFirstRecentModel + 2, "&3 /5", 'n'},
                                              {CommandId::kFirstRecentModel + 3, "&4 /4", 'n'},
                                              {CommandId::kFirstRecentModel + 4, "&5 /3", 'n'}}));
    // Index 0 is removed each time because the remaining paths move up. From /7, /6, /5, /4, /3
    // this leaves only /3.
    for (int i = 0; i < 4; ++i)
        history.RemoveFileFromHistory(0);
    // A separator now follows the last path. Removing that path must leave the submenu with no
    // rows at all, so the separator has to go too.
    recent->AppendSeparator();
    history.RemoveFileFromHistory(0);
    EXPECT_TRUE(Rows(recent).empty());
    // Deleting set.file also destroys the submenu that recent points to, so recent must not be
    // used after this loop.
    for (wxMenu* menu : {set.file, set.diagram, set.edit, set.view, set.insert, set.tools, set.help})
        delete menu;
}

// One row of the command state table: which command is asked about, in which situation, and the
// answer expected. PrintTo() below shows the first two in test output.
struct UpdateCase
{
    int id;
    // When false, the test closes the model that Start() leaves in place before it sends the
    // event.
    bool withModel;
    bool enabled;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// UpdateCase. Without it a failing parameter is printed as raw bytes; with it UpdateCase{53, true,
// true} reads "53 with model".
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.id << (c.withModel ? " with model" : " without model");
}

// Shell is already a GoogleTest fixture, so only the parameter interface is added. Deriving from
// TestWithParam instead would bring in a second ::testing::Test base.
class ShellUpdateUI : public Shell, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ShellUpdateUI, CommandStateWithoutDiagrams)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    // A start with a blank M line still creates an empty model, so the cases without a model have
    // to close it explicitly.
    if (!GetParam().withModel) {
        ASSERT_TRUE(Models()->CloseModel(false));
    }
    // The event is built by hand and handled synchronously by the frame, so the answer can be read
    // from the same object right after the call, without waiting for idle time.
    wxUpdateUIEvent event(GetParam().id);
    event.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(event);
    // GetEnabled() means something only if a handler called Enable(). If none did, the toolkit
    // leaves the item as it is, so the command counts as enabled. Reading GetEnabled() alone would
    // report such a command as disabled.
    const bool enabled = event.GetSetEnabled() ? event.GetEnabled() : true;
    EXPECT_EQ(enabled, GetParam().enabled);
}

// The values are id, withModel and enabled. Id 53 appears twice, since it must be enabled with a
// model and disabled without one. Rows with true, false are commands for which an open model alone
// is not enough, and 50, 51 and 100 must stay available when no model is open.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellUpdateUI,
    ::testing::Values(UpdateCase{53, true, true}, UpdateCase{267, true, true}, UpdateCase{41, true, true},
                      UpdateCase{53, false, false}, UpdateCase{54, false, false},
                      UpdateCase{52, false, false}, UpdateCase{5010, true, false},
                      UpdateCase{5012, true, false}, UpdateCase{5001, true, false},
                      UpdateCase{5007, true, false}, UpdateCase{5031, true, false},
                      UpdateCase{4, true, false}, UpdateCase{291, true, false},
                      UpdateCase{50, false, true}, UpdateCase{51, false, true},
                      UpdateCase{100, false, true},
                      // Inserting and summoning need a diagram to act on.
                      UpdateCase{113, true, false}, UpdateCase{115, true, false},
                      UpdateCase{363, true, false}));

// A save killed in the models folder left its cache file there; another
// write is still at work on its own. Start-up removes the first and says how
// much it freed, and leaves the running write's file alone.
TEST_F(Shell, StartRemovesWhatKilledWritesLeftInTheModelsFolder)
{
    const wxString models = m_home.Path() + "/Korvanta/models";
    ASSERT_TRUE(wxFileName::Mkdir(models, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString left = models + "/.shop.xkvd.kvsave";
    // The size is chosen for the message checked below: "<?xml " is 6 bytes and the filler 2042,
    // together 2048 bytes, which is reported as 2.0 KB. Changing either part changes the expected
    // text.
    ASSERT_TRUE(FileIo::WriteFile(left, "<?xml " + std::string(2042, 'x')));
    const wxString running = models + "/.bank.xkvd.kvcopy";
    // This descriptor stands for the write still at work, so it has to stay open until the start
    // is over. Closing it earlier would take away what sets this file apart from the abandoned
    // one.
    FileIo::Descriptor copy(FileIo::CreateTemporary(running, "", 0644));
    ASSERT_TRUE(copy.IsOpen());
    ASSERT_TRUE(StartQuietly());
    EXPECT_FALSE(wxFileExists(left));
    EXPECT_TRUE(wxFileExists(running));
    const std::vector<wxString>& status = ThePrompt().StatusTexts();
    // The list may hold other status texts from the start, so the message is searched for instead
    // of being expected at a fixed place. The whole text has to match, including the amount freed.
    EXPECT_NE(std::find(status.begin(), status.end(),
                        "Removed temporary files left by interrupted writes: 2.0 KB freed"),
              status.end());
}

TEST_F(Shell, CommandLineModelIsOpenedWithoutReadingTheWorkspace)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    const wxString path = SaveModel("bank.xkvd");
    // The first shell must be down before the workspace file is touched, because closing the
    // window stores settings and could put back what the test removes.
    Shutdown();
    wxRemoveFile(SystemDir() + "/wspace.dat");  // reading it would now show a warning

    m_shell = std::make_unique<AX_Shell>();
    // Only the bare file name is passed. The model and the workspace must both report the path
    // that SaveModel() returned, so the name has to be resolved during the start.
    ASSERT_TRUE(Start("bank.xkvd"));
    ASSERT_NE(Models()->GetModel(), nullptr);
    EXPECT_EQ(Models()->GetModel()->GetFileName(), path);
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_name, "Bank");
    EXPECT_EQ(m_shell->GetServices()->GetWorkspace()->GetModelPath(), path);
}

TEST_F(Shell, WorkspaceModelIsReopened)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    const wxString path = SaveModel("bank.xkvd");
    Shutdown();
    // Written after Shutdown(), so the closing shell cannot replace it. pw=200 must arrive as
    // ptreeWidth 200 and pvi=false as ptreeVisi false, and the unknown name on the D line must not
    // make the start fail.
    WriteWorkspace("h\nM " + std::string(path.utf8_str()) + "\nW pw=200;ph=300;pvi=false\n#\n#\nD no-such\n#\n");

    m_shell = std::make_unique<AX_Shell>();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Models()->GetModel()->GetFileName(), path);
    EXPECT_FALSE(m_shell->GetServices()->GetSettings()->ptreeVisi);
    EXPECT_EQ(m_shell->GetServices()->GetSettings()->ptreeWidth, 200);
}

// The error is shown, then the start fails: the program ends instead of going
// on with an empty model the user did not ask for.
TEST_F(Shell, MissingCommandLineModelFailsTheStart)
{
    const wxString path = m_home.File("gone.xkvd");
    ThePrompt().ExpectMessageContaining("gone.xkvd", "XMI Open failed");
    EXPECT_FALSE(Start(path));
}

TEST_F(Shell, UnreadableWorkspaceModelShowsTheQuickOpenHint)
{
    const wxString path = m_home.File("garbage.xkvd");
    {
        // The inner block closes the file, and so flushes it, before the start tries to read it.
        wxFFile file(path, "wb");
        file.Write(wxString("this is not xml"));
    }
    WriteWorkspace("h\nM " + std::string(path.utf8_str()) + "\nW \n");
    ThePrompt().ExpectMessageContaining("", "XMI Open failed");
    ThePrompt().ExpectMessage("Model quick open failed.\nIf the problem persists, delete file: " +
                                  SystemDir() + "/wspace.dat\n",
                              "Hint");
    // Unlike a missing command line model, an unreadable workspace model does not fail the start.
    // After both boxes the shell goes on with an empty model that has no file name.
    ASSERT_TRUE(Start());
    ASSERT_NE(Models()->GetModel(), nullptr);
    EXPECT_EQ(Models()->GetModel()->GetFileName(), "");
}

// An empty home: no box at all, and the base directory with its folders and
// the installation's workspace file is there afterwards.
TEST_F(Shell, FirstStartPutsTheBaseDirectoryInPlaceQuietly)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(ThePrompt().Shown().empty());
    const wxString base = m_home.Path() + "/Korvanta";
    for (const char* folder : {"backup", "system", "models", "import", "src", "data"})
        EXPECT_TRUE(wxDirExists(base + "/" + folder)) << folder;
    const wxString installed = ReadBytes(kvtest::DataFile("../../share/system/wspace.dat"));
    // Without this check the comparison below would also hold if both reads came back empty, and
    // would prove nothing about the copy.
    EXPECT_FALSE(installed.empty());
    EXPECT_EQ(ReadBytes(SystemDir() + "/wspace.dat"), installed);
    EXPECT_EQ(m_shell->GetServices()->GetSettings()->ptreeWidth, 188);
}

// The file commands of a first start begin in the models folder.
TEST_F(Shell, FirstStartFileCommandsBeginInTheModelsFolder)
{
    ASSERT_TRUE(Start());
    const wxString models = m_home.Path() + "/Korvanta/models";
    // The installation's model templates are offered; Escape gives an empty model.
    ThePrompt().ExpectChoice("Select model template (ESC for empty model)", "New Model", -1);
    SendMenu(Frame(), CommandId::kNewModel);
    ThePrompt().ExpectFile("Open model", "");
    SendMenu(Frame(), CommandId::kOpenModel);
    ThePrompt().ExpectFile("Save model as", "");
    SendMenu(Frame(), CommandId::kSaveModelAs);
    // Three commands were sent but two folders are expected, because only opening and saving bring
    // up a file selector; a new model asks for a template instead.
    EXPECT_EQ(ThePrompt().FileSelectorFolders(), (std::vector<wxString>{models, models}));
    EXPECT_EQ(wxGetCwd(), models);
}

// A file the user changed in the base directory is never replaced.
TEST_F(Shell, LaterStartsKeepTheUsersFiles)
{
    // The width 240 differs from the 188 seen after a first start. Reading 240 back therefore
    // shows that this file was used and not replaced by the installed one.
    WriteWorkspace("h\nM \nW pw=240;ph=90;pvi=true\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_shell->GetServices()->GetSettings()->ptreeWidth, 240);
}

// Takes the place of the real importer and records what it was asked to do without reading a file.
// It reports success, so the shell carries on to its success message.
class RecordingRoseImport : public IRoseImport
{
public:
    bool Import(MPackage& target, const wxString& path) override
    {
        paths.push_back(path);
        targetIsRoot = target.m_modelRoot;
        return true;
    }
    std::vector<wxString> paths;
    // Holds the answer for the latest call only, and stays false if Import() is never called.
    bool targetIsRoot = false;
};

TEST_F(Shell, RoseArgumentGoesToTheRoseImport)
{
    RecordingRoseImport importer;
    // Set() returns the importer that was active before. It has to be put back, since the
    // recording one is a local object and would leave a dangling pointer. That is why the start
    // below is checked with EXPECT: a failing ASSERT would return before the restoring line.
    IRoseImport* before = IRoseImport::Set(&importer);
    ThePrompt().ExpectMessage(".MDL file imported to model root", ".MDL import successful");
    EXPECT_TRUE(Start("legacy.MDL"));
    IRoseImport::Set(before);
    // Comparing the whole list also proves that the importer was called exactly once, and with the
    // full path although only the bare name was passed. The extension is in upper case, so the
    // match must not depend on case.
    EXPECT_EQ(importer.paths, (std::vector<wxString>{m_home.File("legacy.MDL")}));
    EXPECT_TRUE(importer.targetIsRoot);
    EXPECT_TRUE(Models()->GetModel()->IsModified());
    // The imported model is unsaved: closing the window offers to save it.
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
    Shutdown();
}

TEST_F(Shell, ShutdownDestroysServicesInReverseOrder)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    // The settings reach the shapes, diagrams and dialogs while the shell runs.
    EXPECT_NE(AX_Settings::Current(), nullptr);
    std::vector<wxString> order;
    // Shutdown() passes the name of each service to the callback as it goes, and the lambda keeps
    // them in that order. A service added to the shell needs its place in the list below, because
    // the whole sequence is compared.
    Shutdown([&](const wxString& name) { order.push_back(name); });
    EXPECT_EQ(order, (std::vector<wxString>{"help controller", "AX_Workspace", "AX_DiagramClipboard",
                                            "AX_SymbolTable", "AX_CodeManager", "AX_DiagramManager",
                                            "AX_Settings", "AX_ExtensionHandler", "AX_ModelManager"}));
    // Both global pointers must be cleared along with their objects, or code running after the
    // shutdown would reach destroyed ones.
    EXPECT_EQ(MModel::Current(), nullptr);
    EXPECT_EQ(AX_Settings::Current(), nullptr);
}

TEST_F(Shell, ClosingStoresWindowGeometryAndSettingsSurviveRestart)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    // The rectangle is copied while the frame exists; after Shutdown() there is no window left to
    // ask.
    const wxRect rect = Frame()->GetRect();
    Shutdown();
    // A separate settings object is filled here, so matching sizes can only come from what the
    // closing shell stored, not from values still in memory.
    AX_Settings reread;
    ASSERT_TRUE(AX_Shell::LoadSettings(reread, nullptr));
    EXPECT_EQ(reread.frameWidth, rect.width);
    EXPECT_EQ(reread.frameHeight, rect.height);
}

TEST_F(Shell, CancelledSaveQuestionKeepsTheWindowOpen)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    // An unmodified model would be closed without a question, so the flag is set to bring up the
    // box that gets cancelled.
    Models()->SetModified(true);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxCANCEL);
    // Passing false lets the close handler veto, and Close() then returns false. With true the
    // toolkit would not allow a veto.
    EXPECT_FALSE(Frame()->Close(false));
    // The toolkit destroys top-level windows with a delay, so pending events get a chance to run
    // before the test concludes that the frame has stayed.
    wxYield();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_NE(Models()->GetModel(), nullptr);
    // The model is still marked as modified, so the close that follows the test body asks again.
    // This answer lets it finish without saving.
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

TEST_F(Shell, RecentModelsMenuCannotBeAttachedBeforeStartupCompletes)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    // The same call succeeds once the start is complete, which ties the refusal below to the flag
    // alone.
    EXPECT_TRUE(Frame()->SetRecentModelsMenu());
    SetStartupComplete(false);
    ThePrompt().ExpectMessage("Cannot set recent models menu", "Warning");
    EXPECT_FALSE(Frame()->SetRecentModelsMenu());
    // The refused call must leave no menu attached to the shared history, not even the one
    // attached by the successful call above.
    EXPECT_TRUE(AX_Frame::RecentModels()->GetMenus().empty());
    // The flag is put back so that the window is closed in the state a completed start leaves
    // behind.
    SetStartupComplete(true);
}

// At the default size every tool of the tool bar is shown: none hides behind
// the overflow arrow.
TEST_F(Shell, DefaultWindowShowsTheWholeToolBar)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    wxToolBar* bar = Frame()->GetToolBar();
    ASSERT_NE(bar, nullptr);
    // The best size is the width the bar needs for all its tools. If the client area is at least
    // that wide, nothing has to move into the overflow.
    EXPECT_LE(bar->GetBestSize().x, bar->GetClientSize().x);
    EXPECT_GE(Frame()->GetSize().x, 906);
}

TEST_F(Shell, MousePositionFieldShowsTwoPlainNumbers)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    // Called directly, so the field gets its text without a real mouse movement. The position
    // itself is unknown to the test, which is why only the form of the text is checked.
    Frame()->ShowMousePosition();
    // Field 1 is the one whose width the first test measures. The pattern accepts "12, 0" but
    // rejects "0012, 0000", since a number is either a single 0 or starts with 1 to 9.
    const wxString text = Frame()->GetStatusBar()->GetStatusText(1);
    // "x, y": no padding zeros and no colon, so that it does not read as a
    // time of day.
    EXPECT_TRUE(wxRegEx("^(0|[1-9][0-9]*), (0|[1-9][0-9]*)$").Matches(text)) << text;
}

// Every text of the About window is whole: inside the window's client area
// and clear of the OK button (the contact line stands on the button's row).
TEST(AboutWindowLayout, TextsStayInsideAndClearOfTheButton)
{
    AX_AboutDialog dialog(nullptr);
    dialog.Show();
    wxYield();
    // Built from a size alone, the rectangle starts at 0, 0. Child rectangles are relative to the
    // same client area, so the two can be compared without converting coordinates.
    const wxRect client(dialog.GetClientSize());
    const wxRect button = dialog.GetOKButton()->GetRect();
    EXPECT_TRUE(client.Contains(button));
    int texts = 0;
    for (wxWindow* child : dialog.GetChildren()) {
        // The children include the OK button and possibly other controls; the cast picks out the
        // static texts and skips the rest.
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (!text)
            continue;
        ++texts;
        const wxRect shown = text->GetRect();
        EXPECT_TRUE(client.Contains(shown)) << text->GetLabel();
        EXPECT_FALSE(shown.Intersects(button)) << text->GetLabel();
    }
    // Without the count the loop would pass even if it found no text at all. A line added to the
    // dialog needs this number raised.
    EXPECT_EQ(texts, 5);
}

// The About window is shown modelessly here; keys go through the dialog's own
// handling, as they would in the modal loop.
class AboutWindow : public ::testing::TestWithParam<int> {};

TEST_P(AboutWindow, KeyClosesItAsOK)
{
    AX_AboutDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "About Korvanta");
    EXPECT_EQ(dialog.GetSize(), wxSize(406, 430));
    // The return code starts from a value other than wxID_OK, so the final check can only pass if
    // the key press set it.
    dialog.SetReturnCode(wxID_NONE);
    dialog.Show();
    dialog.GetOKButton()->SetFocus();
    // Showing the window and moving the focus take effect through events. Several rounds let them
    // arrive, because the simulated Enter below goes to whatever holds the focus at that moment.
    for (int i = 0; i < 5; ++i)
        wxYield();
    if (GetParam() == WXK_ESCAPE) {
        // Escape is handed straight to the dialog as a char hook event, the first stage of the
        // toolkit's key handling. It is processed before the call returns, so this branch needs no
        // waiting.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(key);
    } else {
        // Enter presses the default button.
        ASSERT_EQ(dialog.GetDefaultItem(), dialog.GetOKButton());
        // The simulator sends input through the windowing system, so the key arrives some time
        // later. The loop below polls up to 50 times with 10 ms pauses, about half a second, and
        // stops once the dialog is hidden. If that never happens, the check after it fails instead
        // of the test hanging.
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        for (int i = 0; i < 50 && dialog.IsShown(); ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    }
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutWindow, ::testing::Values(WXK_ESCAPE, WXK_RETURN),
                         [](const auto& info) {
                             // The text becomes the last part of the test name, as in
                             // Keys/AboutWindow.KeyClosesItAsOK/Escape. Names must be unique
                             // within the suite, and every value other than WXK_ESCAPE is called
                             // Enter, so a third key needs a branch of its own.
                             return std::string(info.param == WXK_ESCAPE ? "Escape" : "Enter");
                         });

} // namespace
