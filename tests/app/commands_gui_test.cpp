#include "ShellFixture.h"
#include "ShownShortcuts.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/AX_Workspace.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "shapes/AX_Settings.h"

#include <wx/accel.h>
#include <wx/filefn.h>
#include <wx/uiaction.h>

namespace {

using namespace shelltest;
using kvtest::ThePrompt;

// A started shell with an empty models folder (so New Model offers no
// template) and a workspace file (so start-up shows no warning).
class Commands : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
    }
    std::vector<wxString> Recent() const
    {
        std::vector<wxString> paths;
        for (int i = 0; i < AX_Frame::RecentModels()->GetCount(); ++i)
            paths.push_back(AX_Frame::RecentModels()->GetHistoryFile(i));
        return paths;
    }
    wxString FileName() const { return Models()->GetModel()->GetFileName(); }
};

TEST_F(Commands, SaveAsLeavesTheRecentListAndSaveAddsToIt)
{
    const wxString path = m_home.File("a.xkvd");
    ThePrompt().ExpectFile("Save model as", path);
    SendMenu(Frame(), CommandId::kSaveModelAs);
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_EQ(FileName(), path);
    EXPECT_TRUE(Recent().empty());

    SendMenu(Frame(), CommandId::kSaveModel);
    EXPECT_EQ(Recent(), (std::vector<wxString>{path}));
    wxMenu* recent = Frame()->GetMenuBar()->FindItem(CommandId::kRecentModels)->GetSubMenu();
    EXPECT_EQ(Rows(recent), (std::vector<Row>{{CommandId::kFirstRecentModel, "&1 " + path, 'n'}}));
}

// Neither the model nor the settings name an export folder: Export Diagram
// proposes the picture beside the model's file, not in the file system's
// root.
TEST_F(Commands, ExportDiagramWithoutExportFolderOpensInTheModelsFolder)
{
    const wxString folder = m_home.File("models-here");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Models()->GetModel()->GetProperties().exportDir.clear();
    Settings()->exportDir.clear();
    ThePrompt().ExpectFile("Save model as", folder + "/bank.xkvd");
    SendMenu(Frame(), CommandId::kSaveModelAs);
    ASSERT_TRUE(NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders"));
    ThePrompt().VerifyAndClear();
    ThePrompt().ExpectFile("Export Diagram", "");
    SendMenu(Frame(), CommandId::kExportDiagram);
    ThePrompt().VerifyAndClear();
    ASSERT_FALSE(ThePrompt().FileSelectorFolders().empty());
    EXPECT_EQ(ThePrompt().FileSelectorFolders().back(), folder);
    Models()->SetModified(false);
}

// Exit with a changed model asks to save it and offers Cancel, which keeps
// the program running with the model.
TEST_F(Commands, ExitQuestionOffersCancelWhichKeepsTheProgramRunning)
{
    Models()->GetModel()->GetRoot()->m_name = "Bank";
    Models()->SetModified(true);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model",
                              wxCANCEL);
    SendMenu(Frame(), CommandId::kExit);
    wxYield();
    ThePrompt().VerifyAndClear();
    ASSERT_TRUE(m_shell->GetFrame());
    EXPECT_FALSE(Frame()->IsBeingDeleted());
    ASSERT_TRUE(Models()->GetModel());
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_name, "Bank");
    EXPECT_TRUE(Models()->GetModel()->IsModified());
    Models()->SetModified(false);
}

// The window's title names the model's file once it has one.
TEST_F(Commands, WindowTitleNamesTheModelFile)
{
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Frame()->GetTitle(), "Korvanta");
    ThePrompt().ExpectFile("Save model as", m_home.File("bank.xkvd"));
    SendMenu(Frame(), CommandId::kSaveModelAs);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Frame()->GetTitle(), "Korvanta - bank.xkvd (" + m_home.Path() + ")");
    EXPECT_EQ(MainWindowTitle("/models/shop.xkvd"), "Korvanta - shop.xkvd (/models)");
}

// Every diagram window has its own Recent Models menu: it lists the recent
// models when it opens and follows the list while it is open.
TEST_F(Commands, RecentModelsOfADiagramWindowListTheRecentModels)
{
    const wxString first = m_home.File("first.xkvd");
    ThePrompt().ExpectFile("Save model as", first);
    SendMenu(Frame(), CommandId::kSaveModelAs);
    SendMenu(Frame(), CommandId::kSaveModel);
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    ASSERT_TRUE(diagram);
    ThePrompt().VerifyAndClear();
    auto recentOf = [](wxFrame* window) {
        wxMenuItem* item = window->GetMenuBar()->FindItem(CommandId::kRecentModels);
        return item ? Rows(item->GetSubMenu()) : std::vector<Row>{};
    };
    auto* window = dynamic_cast<wxFrame*>(diagram->GetDiagramView()->GetFrame());
    ASSERT_TRUE(window);
    EXPECT_EQ(recentOf(window), (std::vector<Row>{{CommandId::kFirstRecentModel, "&1 " + first, 'n'}}));

    const wxString second = m_home.File("second.xkvd");
    ThePrompt().ExpectFile("Save model as", second);
    SendMenu(Frame(), CommandId::kSaveModelAs);
    SendMenu(Frame(), CommandId::kSaveModel);
    const std::vector<Row> both{{CommandId::kFirstRecentModel, "&1 " + second, 'n'},
                                {CommandId::kFirstRecentModel + 1, "&2 " + first, 'n'}};
    EXPECT_EQ(recentOf(window), both);
    EXPECT_EQ(recentOf(Frame()), both);
    // A closed window's menu is no longer followed.
    SendMenu(Frame(), CommandId::kCloseDiagram);
    wxYield();
    SendMenu(Frame(), CommandId::kSaveModel);
    EXPECT_EQ(recentOf(Frame()), both);
}

TEST_F(Commands, CloseGivesAnEmptyModelAndOpenBringsTheFileBack)
{
    Models()->GetModel()->GetRoot()->m_name = "Bank";
    const wxString path = SaveModel("bank.xkvd");

    Models()->SetModified(true);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
    SendMenu(Frame(), CommandId::kCloseModel);
    EXPECT_EQ(FileName(), "");
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_name, "new_model");

    ThePrompt().ExpectFile("Open model", path);
    SendMenu(Frame(), CommandId::kOpenModel);
    EXPECT_EQ(FileName(), path);
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_name, "Bank");
    EXPECT_EQ(Recent(), (std::vector<wxString>{path}));
}

TEST_F(Commands, NewModelAsksToSaveTheChangedOneAndRebuildsTheTree)
{
    Models()->GetModel()->GetRoot()->m_name = "Bank";
    Models()->SetModified(true);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxCANCEL);
    SendMenu(Frame(), CommandId::kNewModel);
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_name, "Bank");

    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
    SendMenu(Frame(), CommandId::kNewModel);
    EXPECT_EQ(Models()->GetModel()->GetRoot()->m_name, "new_model");
    EXPECT_FALSE(Models()->GetModel()->IsModified());
    AX_ProjectTree* tree = Frame()->GetPanes()->GetTree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "new_model");
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 4u);
}

TEST_F(Commands, RecentEntryWhoseFileIsGoneDisappearsWithoutAMessage)
{
    const wxString gone = m_home.File("gone.xkvd");
    AX_Frame::RecentModels()->AddFileToHistory(gone);
    SendMenu(Frame(), CommandId::kFirstRecentModel);
    EXPECT_TRUE(Recent().empty());
    EXPECT_EQ(FileName(), "");
}

TEST_F(Commands, SaveWorkspaceRecordsTheCurrentDiagramLast)
{
    const wxString path = SaveModel("bank.xkvd");
    AX_DiagramManager* diagrams = m_shell->GetServices()->GetDiagramManager();
    for (const char* uuid : {"kv:first", "kv:second", "kv:third"})
        diagrams->RegisterOpenDiagram(uuid);
    diagrams->SetCurrentDiagram("kv:second");
    SendMenu(Frame(), CommandId::kSaveWorkspace);
    const std::vector<wxString>& status = ThePrompt().StatusTexts();
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[status.size() - 2], "Saving workspace...");
    EXPECT_EQ(status.back(), "Workspace saved.");
    EXPECT_EQ(ThePrompt().BusyDepth(), 0);

    AX_Workspace reread;
    AX_ConfigRec settings = *m_shell->GetServices()->GetSettings();
    ASSERT_TRUE(reread.Read(settings));
    EXPECT_EQ(reread.GetModelPath(), path);
    EXPECT_EQ(reread.GetDiagrams(), (std::vector<wxString>{"kv:first", "kv:third", "kv:second"}));
}

TEST(WorkspaceDiagramOrder, CurrentLastAndUnknownCurrentLeftOut)
{
    EXPECT_EQ(WorkspaceDiagramOrder({"a", "b", "c"}, "b"), (std::vector<wxString>{"a", "c", "b"}));
    EXPECT_EQ(WorkspaceDiagramOrder({"a", "b"}, ""), (std::vector<wxString>{"a", "b"}));
    EXPECT_EQ(WorkspaceDiagramOrder({"a"}, "x"), (std::vector<wxString>{"a"}));
}

TEST_F(Commands, FailedWorkspaceWriteSaysSoInTheStatusBar)
{
    wxFileName::Rmdir(SystemDir(), wxPATH_RMDIR_RECURSIVE);
    {
        wxFFile blocker(SystemDir(), "wb");  // a file where the folder should be
    }
    ThePrompt().ExpectMessage("Failed to save workspace data!\nFile: " + SystemDir() + "/wspace.dat",
                              "Warning");
    SendMenu(Frame(), CommandId::kSaveWorkspace);
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "Saving workspace failed!");
}

TEST_F(Commands, FindElementReportsAnInvalidPatternAndRemembersTheText)
{
    const wxString label = "Give element name as POSIX regex (e.g. .*myclass.*)";
    ThePrompt().ExpectText(label, "Find Meta Element", "Order([");
    ThePrompt().ExpectMessage("Invalid pattern 'Order([': not a POSIX regular expression.",
                              "Find Meta Element");
    SendMenu(Frame(), CommandId::kFindElement);
    EXPECT_EQ(AX_Frame::LastSearchText(), "Order([");

    ThePrompt().ExpectText(label, "Find Meta Element", "Nothing.*");
    ThePrompt().ExpectMessage("No element 'Nothing.*' in the model.", "Not Found");
    SendMenu(Frame(), CommandId::kFindElement);
    EXPECT_EQ(AX_Frame::LastSearchText(), "Nothing.*");

    // Cancelling asks nothing more.
    ThePrompt().ExpectText(label, "Find Meta Element", "", false);
    SendMenu(Frame(), CommandId::kFindElement);
}

TEST_F(Commands, RefreshSaysSoInTheStatusBar)
{
    SendMenu(Frame(), CommandId::kRefresh);
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "Screen refreshed.");
    EXPECT_EQ(ThePrompt().BusyDepth(), 0);
}

// Organize Relationships on a shop model: Order uses Customer, the dependency
// filed in package Shop; with a profile, a generalization between two
// stereotype classes that no stereotype class may own.
class OrganizeCommand : public Commands
{
protected:
    void SetUp() override
    {
        Commands::SetUp();
        MPackage* root = Models()->GetModel()->GetRoot();
        m_shop = Add(root, new MPackage("Shop"));
        m_order = Add(m_shop, new MClass(MKind::Class, "Order"));
        auto* customer = Add(m_shop, new MClass(MKind::Class, "Customer"));
        m_uses = Link(Add(m_shop, new MDependency("uses")), m_order, customer);
    }
    void TearDown() override
    {
        // The changed model is not to be saved on the way out.
        Models()->SetModified(false);
        Commands::TearDown();
    }
    template <typename T>
    static T* Add(MContainer* owner, T* element)
    {
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    template <typename T>
    static T* Link(T* relationship, const MElement* source, const MElement* target)
    {
        relationship->m_sourceUuid = source->m_uuid;
        relationship->m_targetUuid = target->m_uuid;
        return relationship;
    }
    void AddProfileGeneralization()
    {
        auto* tags = new MPackage("Tags");
        tags->SetStereotype("profile");
        for (MElement* view : Models()->GetModel()->GetRoot()->m_members)
            if (view->m_name == "ProfileView")
                Add(static_cast<MPackage*>(view), tags);
        MClass* special = StereotypeClass("Special", tags);
        Link(Add(m_shop, new MGeneralization(MKind::Generalization, "is")), special,
             StereotypeClass("General", tags));
    }
    static MClass* StereotypeClass(const wxString& name, MPackage* profile)
    {
        auto* cls = new MClass(MKind::Class, name);
        cls->SetStereotype("stereotype");
        return Add(profile, cls);
    }
    // The label of the tree item above the item with that label; empty when
    // the tree shows no such item (every item opened once, as a user would).
    wxString TreeParentOf(const wxString& label) const
    {
        AX_ProjectTree* tree = Frame()->GetPanes()->GetTree();
        const wxTreeItemId item = FindItem(*tree, tree->GetRootItem(), label);
        return item.IsOk() ? tree->GetItemText(tree->GetItemParent(item)) : wxString();
    }
    static wxTreeItemId FindItem(AX_ProjectTree& tree, const wxTreeItemId& start,
                                 const wxString& label)
    {
        if (tree.GetItemText(start) == label)
            return start;
        tree.EnsureChildItems(start);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(start, cookie); child.IsOk();
             child = tree.GetNextChild(start, cookie))
            if (const wxTreeItemId found = FindItem(tree, child, label); found.IsOk())
                return found;
        return wxTreeItemId();
    }

    const wxString kQuestion =
        "This will move all relationships under their source element where allowed.\n"
        "Ready to start?\n";
    MPackage* m_shop = nullptr;
    MClass* m_order = nullptr;
    MDependency* m_uses = nullptr;
};

TEST_F(OrganizeCommand, CancelKeepsTheModelYesMovesShowsItInTheTreeAndSaysDone)
{
    DiagramManager()->RefreshAll();
    EXPECT_EQ(TreeParentOf("uses (Order --> Customer)"), "associations");

    ThePrompt().ExpectMessage(kQuestion, "Organize Relationships", wxCANCEL);
    SendMenu(Frame(), CommandId::kOrganizeRelationships);
    EXPECT_EQ(m_uses->m_ownerUuid, m_shop->m_uuid);

    Models()->SetModified(false);
    ThePrompt().ExpectMessage(kQuestion, "Organize Relationships", wxYES);
    ThePrompt().ExpectMessage("Relationships organized successfully.", "Done");
    SendMenu(Frame(), CommandId::kOrganizeRelationships);
    EXPECT_EQ(m_uses->m_ownerUuid, m_order->m_uuid);
    EXPECT_TRUE(Models()->GetModel()->IsModified());
    EXPECT_EQ(TreeParentOf("uses (Order --> Customer)"), "Order");
}

TEST_F(OrganizeCommand, DiagnosticUserSeesEachRefusedMoveAndNoDone)
{
    AddProfileGeneralization();
    for (const wxString userName : {"ann", AX_ConfigRec::kDiagnosticUserName}) {
        m_shell->GetServices()->GetSettings()->userName = userName;
        ThePrompt().ExpectMessage(kQuestion, "Organize Relationships", wxYES);
        if (userName != "ann")
            ThePrompt().ExpectMessageContaining("\nsrc-name=Special\nsrc-eltype=Class",
                                                "REORG MOVE FAILS");
        ThePrompt().ExpectMessage("Some relationships were not organized.\n", "Warning");
        SendMenu(Frame(), CommandId::kOrganizeRelationships);
        ThePrompt().VerifyAndClear();
        // The relationship that may move is moved all the same.
        EXPECT_EQ(m_uses->m_ownerUuid, m_order->m_uuid);
    }
}

// Every shortcut the main window's menus show reaches the command of its own
// entry and no other when the key is pressed (the commands are caught before
// they run). Ctrl+W, for example, is Save Workspace's alone.
TEST_F(Commands, EveryShownShortcutReachesItsOwnCommand)
{
    AX_Frame* frame = Frame();
    std::vector<int> reached;
    const auto record = [&](wxCommandEvent& event) { reached.push_back(event.GetId()); };
    frame->Bind(wxEVT_MENU, record);
    frame->Raise();
    wxUIActionSimulator keys;
    // Without a window manager the keyboard follows the pointer.
    const wxPoint inside = frame->GetScreenRect().GetTopLeft() + wxPoint(300, 300);
    keys.MouseMove(inside);
    // The server moves the pointer when it gets to it: wait until it is there.
    for (int i = 0; i < 200 && wxGetMousePosition() != inside; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    wxYield();
    frame->UpdateWindowUI();

    int pressed = 0;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            std::unique_ptr<wxAcceleratorEntry> shortcut(item->GetAccel());
            // Entries the update rules disable now cannot be reached by any key.
            if (!shortcut || !item->IsEnabled())
                continue;
            reached.clear();
            int code = shortcut->GetKeyCode();
            if (code >= 'A' && code <= 'Z')
                code += 'a' - 'A';  // the key itself, without Shift
            // A busy server may drop the first key of a run before the
            // window has the keyboard: a key that reaches nothing is pressed
            // once more, which still shows where it leads.
            for (int attempt = 0; attempt < 2 && reached.empty(); ++attempt) {
                keys.Char(code, shortcut->GetFlags());
                for (int i = 0; i < 100 && reached.empty(); ++i) {
                    wxYield();
                    wxMilliSleep(5);
                }
            }
            wxYield();
            EXPECT_EQ(reached, std::vector<int>{item->GetId()}) << item->GetItemLabel();
            ++pressed;
        }
    }
    frame->Unbind(wxEVT_MENU, record);
    // Open, Save, Save Workspace, Find Element, Show Model Tree, Refresh, ...
    EXPECT_GE(pressed, 6);
}

// A shortcut means one command wherever it is shown: across the main
// window's menus, and across the menu bar, the main window's menus and the
// canvas menu of a diagram window of every kind. What counts is what the
// toolkit shows, the stock shortcut of an entry with a stock command id
// included (a Close entry would show Ctrl+W, which is Save Workspace's).
TEST_F(Commands, EveryShownShortcutMeansOneCommandInEveryWindow)
{
    const auto expectUnique = [](const std::map<wxString, std::set<int>>& shown,
                                 const wxString& where) {
        for (const auto& [shortcut, commands] : shown) {
            wxString ids;
            for (int id : commands)
                ids << id << " ";
            EXPECT_EQ(commands.size(), 1u) << where << ": " << shortcut << " shown by " << ids;
        }
    };
    std::map<wxString, std::set<int>> main;
    CollectShownShortcuts(*Frame()->GetMenuBar(), main);
    expectUnique(main, "main window");
    // Save, Open, Save Workspace and Find Element at least.
    EXPECT_GE(main.size(), 4u);
    EXPECT_EQ(main["Ctrl+W"], std::set<int>{CommandId::kSaveWorkspace});

    for (int kind = DiagramKind::Class; kind <= DiagramKind::Profile; ++kind) {
        AX_Diagram* diagram = NewDiagramUnderRoot(Frame(), *Models()->GetModel(), kind, "Keys");
        ASSERT_TRUE(diagram) << DiagramKindName(kind);
        wxFrame* window = diagram->GetDiagramView()->GetFrame();
        ASSERT_TRUE(window && window->GetMenuBar());
        std::map<wxString, std::set<int>> shown = main;
        CollectShownShortcuts(*window->GetMenuBar(), shown);
        if (wxMenu* popup = Frame()->PopupDiagramMenu(diagram))
            CollectShownShortcuts(*popup, shown);
        expectUnique(shown, DiagramKindName(kind));
        EXPECT_EQ(shown["Ctrl+W"], std::set<int>{CommandId::kSaveWorkspace});
    }
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

} // namespace
