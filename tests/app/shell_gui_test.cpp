#include "app/AX_AboutDialog.h"
#include "app/AX_FileHistory.h"
#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Shell.h"
#include "app/AX_Workspace.h"
#include "app/IRoseImport.h"
#include "app/MainMenus.h"
#include "model_gui/AX_Settings.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "ShellFixture.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <ostream>

namespace {

using namespace shelltest;
using kvtest::ThePrompt;

TEST_F(Shell, MainWindowTitleStatusBarAndMenuBar)
{
    WriteWorkspace("h\nM \nW \n#\n#\n#\n");
    ASSERT_TRUE(Start(wxEmptyString, true));
    AX_Frame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Korvanta");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetFieldsCount(), 4);
    const int widths[] = {-1, 62, 196, 60};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(status->GetStatusWidth(i), widths[i]) << "field " << i;

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabel(i));
    EXPECT_EQ(titles, (std::vector<wxString>{"&File", "&Diagram", "&Edit", "&View", "&Tools", "&Help"}));
    EXPECT_TRUE(bar->IsChecked(MenuId::ShowModelTree));
    EXPECT_EQ(bar->GetHelpString(MenuId::ShowModelTree), "Show PTree");
    EXPECT_EQ(frame->GetToolBar() != nullptr, true);
}

TEST_F(Shell, MenuSetMatchesTheTables)
{
    MainMenuSet set = CreateMainMenus(false, nullptr);
    EXPECT_EQ(Rows(set.file),
              (std::vector<Row>{{50, "&New Model...", 'n'}, {51, "&Open Model...\tCtrl+O", 'n'},
                                {52, "&Close Model", 'n'}, {53, "&Save Model\tCtrl+S", 'n'},
                                {54, "Save &As...", 'n'}, kSep, {57, "&Model Properties...", 'n'}, kSep,
                                {267, "Pa&ge Setup...", 'n'}, {5012, "Print Pre&view...", 'n'},
                                {5010, "&Print...\tCtrl+P", 'n'}, kSep,
                                {284, "Save Workspace\tCtrl+W", 'n'}, kSep,
                                {63, "Recent Models", 'm'}, kSep, {5006, "E&xit", 'n'}}));
    EXPECT_EQ(Rows(set.diagram),
              (std::vector<Row>{{108, "&New Diagram...\tCtrl+N", 'n'}, {5001, "&Close Diagram", 'n'},
                                {280, "Discard Diagram", 'n'}, kSep, {290, "Layout Diagram\tF12", 'n'},
                                kSep, {362, "&Browse Diagrams...\tCtrl+B", 'n'}, kSep,
                                {39, "&Export Diagram...\tCtrl+E", 'n'},
                                {42, "E&xport All Diagrams\tF10", 'n'}, kSep,
                                {104, "&Diagram Properties...", 'n'}}));
    EXPECT_EQ(Rows(set.edit),
              (std::vector<Row>{{5007, "&Undo\tCtrl+Z", 'n'}, {5008, "&Redo\tCtrl+Y", 'n'}, kSep,
                                {5030, "Cu&t\tCtrl+X", 'n'}, {5031, "&Copy\tCtrl+C", 'n'},
                                {5032, "&Paste\tCtrl+V", 'n'}, {105, "Delete", 'n'}, kSep,
                                {102, "Select A&ll\tCtrl+A", 'n'}, kSep,
                                {67, "&Find Element...\tCtrl+F", 'n'}, kSep,
                                {363, "Summon Related Elements", 'n'},
                                {4, "Element P&roperties...", 'n'}}));
    EXPECT_EQ(Rows(set.view),
              (std::vector<Row>{{28, "Show Model Tree\tF4", 'c'}, kSep, {31, "Previous Diagram\tF5", 'n'},
                                {30, "Next Diagram\tF6", 'n'}, kSep, {24, "&Switch Zoom\tF9", 'n'},
                                {26, "Zoom &In  (+)", 'n'}, {25, "Zoom &Out (-)", 'n'}, kSep,
                                {27, "&Refresh\tCtrl+L", 'n'}}));
    EXPECT_FALSE(set.view->IsChecked(28));
    EXPECT_EQ(Rows(set.insert), (std::vector<Row>{{113, "&Text", 'n'}, {114, "&Note", 'n'},
                                                  {115, "&Note link", 'n'}, kSep}));
    EXPECT_EQ(Rows(set.tools),
              (std::vector<Row>{{37, "&Generate Code\tCtrl+G", 'n'}, {38, "&Analyze Code\tCtrl+R", 'n'},
                                kSep, {41, "&Import Code...", 'n'}, kSep, {288, "Export Model", 'm'},
                                {287, "Import Model", 'm'}, {64, "Import Korvanta 2.x ...", 'n'}, kSep,
                                {59, "Generate Document...", 'n'}, {60, "Run KorvantaScript...", 'n'},
                                kSep, {103, "&Options...", 'n'}}));
    EXPECT_EQ(Rows(set.tools->FindItem(288)->GetSubMenu()),
              (std::vector<Row>{{55, "Export XMI...", 'n'}, {286, "Export .mdl (Rose)...", 'n'}}));
    EXPECT_EQ(Rows(set.tools->FindItem(287)->GetSubMenu()),
              (std::vector<Row>{{56, "Import XMI...", 'n'}, {285, "Import .mdl (Rose)...", 'n'}}));
    EXPECT_EQ(Rows(set.help),
              (std::vector<Row>{kSep, {5009, "&Help Contents\tF1", 'n'}, {364, "UML Element Reference", 'n'},
                                {100, "&About Korvanta", 'n'}}));
    for (wxMenu* menu : {set.file, set.diagram, set.edit, set.view, set.insert, set.tools, set.help})
        delete menu;
}

TEST_F(Shell, RecentModelsSubmenuFollowsTheList)
{
    AX_FileHistory history(5);
    for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6"})
        history.AddFileToHistory(path);
    MainMenuSet set = CreateMainMenus(true, &history);
    wxMenu* recent = set.file->FindItem(MenuId::RecentModels)->GetSubMenu();
    EXPECT_EQ(Rows(recent), (std::vector<Row>{{5050, "&1 /6", 'n'}, {5051, "&2 /5", 'n'}, {5052, "&3 /4", 'n'},
                                              {5053, "&4 /3", 'n'}, {5054, "&5 /2", 'n'}}));
    history.AddFileToHistory("/7");
    EXPECT_EQ(Rows(recent), (std::vector<Row>{{5050, "&1 /7", 'n'}, {5051, "&2 /6", 'n'}, {5052, "&3 /5", 'n'},
                                              {5053, "&4 /4", 'n'}, {5054, "&5 /3", 'n'}}));
    for (int i = 0; i < 4; ++i)
        history.RemoveFileFromHistory(0);
    recent->AppendSeparator();
    history.RemoveFileFromHistory(0);
    EXPECT_TRUE(Rows(recent).empty());
    for (wxMenu* menu : {set.file, set.diagram, set.edit, set.view, set.insert, set.tools, set.help})
        delete menu;
}

struct UpdateCase
{
    int id;
    bool withModel;
    bool enabled;
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.id << (c.withModel ? " with model" : " without model");
}

class ShellUpdateUI : public Shell, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ShellUpdateUI, CommandStateWithoutDiagrams)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    if (!GetParam().withModel) {
        ASSERT_TRUE(Models()->CloseModel(false));
    }
    wxUpdateUIEvent event(GetParam().id);
    event.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(event);
    const bool enabled = event.GetSetEnabled() ? event.GetEnabled() : true;
    EXPECT_EQ(enabled, GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellUpdateUI,
    ::testing::Values(UpdateCase{53, true, true}, UpdateCase{267, true, true}, UpdateCase{41, true, true},
                      UpdateCase{53, false, false}, UpdateCase{54, false, false},
                      UpdateCase{52, false, false}, UpdateCase{5010, true, false},
                      UpdateCase{5012, true, false}, UpdateCase{5001, true, false},
                      UpdateCase{5007, true, false}, UpdateCase{5031, true, false},
                      UpdateCase{4, true, false}, UpdateCase{291, true, false},
                      UpdateCase{50, false, true}, UpdateCase{51, false, true},
                      UpdateCase{100, false, true}));

TEST_F(Shell, CommandLineModelIsOpenedWithoutReadingTheWorkspace)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    const wxString path = SaveModel("bank.xkvd");
    Shutdown();
    wxRemoveFile(SystemDir() + "/wspace.dat");  // reading it would now show a warning

    m_shell = std::make_unique<AX_Shell>();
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
    WriteWorkspace("h\nM " + std::string(path.utf8_str()) + "\nW pw=200;ph=300;pvi=false\n#\n#\nD no-such\n#\n");

    m_shell = std::make_unique<AX_Shell>();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Models()->GetModel()->GetFileName(), path);
    EXPECT_FALSE(m_shell->GetServices()->GetSettings()->ptreeVisi);
    EXPECT_EQ(m_shell->GetServices()->GetSettings()->ptreeWidth, 200);
}

TEST_F(Shell, MissingCommandLineModelLeavesAnEmptyModel)
{
    const wxString path = m_home.File("gone.xkvd");
    ThePrompt().ExpectMessageContaining("gone.xkvd", "XMI Open failed");
    ASSERT_TRUE(Start(path));
    ASSERT_NE(Models()->GetModel(), nullptr);
    EXPECT_EQ(Models()->GetModel()->GetFileName(), "");
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsShown());
}

TEST_F(Shell, UnreadableWorkspaceModelShowsTheQuickOpenHint)
{
    const wxString path = m_home.File("garbage.xkvd");
    {
        wxFFile file(path, "wb");
        file.Write(wxString("this is not xml"));
    }
    WriteWorkspace("h\nM " + std::string(path.utf8_str()) + "\nW \n");
    ThePrompt().ExpectMessageContaining("", "XMI Open failed");
    ThePrompt().ExpectMessage("Model quick open failed.\nIf the problem persists, delete file: " +
                                  SystemDir() + "/wspace.dat\n",
                              "Hint");
    ASSERT_TRUE(Start());
    ASSERT_NE(Models()->GetModel(), nullptr);
    EXPECT_EQ(Models()->GetModel()->GetFileName(), "");
}

TEST_F(Shell, FirstRunWarnsOfTheMissingWorkspace)
{
    ThePrompt().ExpectMessage("Failed to load workspace data!\nFile: " + SystemDir() + "/wspace.dat",
                              "Warning");
    ASSERT_TRUE(Start());
    EXPECT_NE(Models()->GetModel(), nullptr);
}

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
    bool targetIsRoot = false;
};

TEST_F(Shell, RoseArgumentGoesToTheRoseImport)
{
    RecordingRoseImport importer;
    IRoseImport* before = IRoseImport::Set(&importer);
    ThePrompt().ExpectMessage(".MDL file imported to model root", ".MDL import successful");
    EXPECT_TRUE(Start("legacy.MDL"));
    IRoseImport::Set(before);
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
    std::vector<wxString> order;
    Shutdown([&](const wxString& name) { order.push_back(name); });
    EXPECT_EQ(order, (std::vector<wxString>{"help controller", "AX_Workspace", "AX_DiagramClipboard",
                                            "AX_SymbolTable", "AX_CodeManager", "AX_DiagramManager",
                                            "AX_Settings", "AX_ExtensionHandler", "AX_ModelManager"}));
    EXPECT_EQ(MModel::Current(), nullptr);
}

TEST_F(Shell, ClosingStoresWindowGeometryAndSettingsSurviveRestart)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    const wxRect rect = Frame()->GetRect();
    Shutdown();
    AX_Settings reread;
    ASSERT_TRUE(AX_Shell::LoadSettings(reread, nullptr));
    EXPECT_EQ(reread.frameWidth, rect.width);
    EXPECT_EQ(reread.frameHeight, rect.height);
}

TEST_F(Shell, CancelledSaveQuestionKeepsTheWindowOpen)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    Models()->SetModified(true);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxCANCEL);
    EXPECT_FALSE(Frame()->Close(false));
    wxYield();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_NE(Models()->GetModel(), nullptr);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

TEST_F(Shell, CommandsOfLaterPartsSayTheyAreNotAvailable)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    for (int id : {108, 103, 59, 56, 285}) {
        ThePrompt().ExpectMessage("This command is not available yet.", "Information");
        SendMenu(Frame(), id);
    }
}

TEST_F(Shell, RecentModelsMenuCannotBeAttachedBeforeStartupCompletes)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->SetRecentModelsMenu());
    SetStartupComplete(false);
    ThePrompt().ExpectMessage("Cannot set recent models menu", "Warning");
    EXPECT_FALSE(Frame()->SetRecentModelsMenu());
    EXPECT_TRUE(AX_Frame::RecentModels()->GetMenus().empty());
    SetStartupComplete(true);
}

TEST_F(Shell, MousePositionFieldShowsTwoFourDigitNumbers)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    Frame()->ShowMousePosition();
    const wxString text = Frame()->GetStatusBar()->GetStatusText(1);
    ASSERT_EQ(text.length(), 9u) << text;
    EXPECT_EQ(text[4], ':');
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u})
        EXPECT_TRUE(wxIsdigit(text[i])) << text;
}

// The About window is shown modelessly here; keys go through the dialog's own
// handling, as they would in the modal loop.
class AboutWindow : public ::testing::TestWithParam<int> {};

TEST_P(AboutWindow, KeyClosesItAsOK)
{
    AX_AboutDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "About Korvanta");
    EXPECT_EQ(dialog.GetSize(), wxSize(406, 430));
    dialog.SetReturnCode(wxID_NONE);
    dialog.Show();
    dialog.GetOKButton()->SetFocus();
    for (int i = 0; i < 5; ++i)
        wxYield();
    if (GetParam() == WXK_ESCAPE) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(key);
    } else {
        // Enter presses the default button.
        ASSERT_EQ(dialog.GetDefaultItem(), dialog.GetOKButton());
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
                             return std::string(info.param == WXK_ESCAPE ? "Escape" : "Enter");
                         });

} // namespace
