// The model tree's commands on the program itself, driven by a scripted run
// (KV_SCRIPTED_RUN): popups of the root and a class, Move then Move Here,
// Move then Ctrl+V, an in-place rename, a palette tool and a tree item dropped
// on the tree, and the delete of a package holding an open diagram; a tree
// item and a palette tool dropped on a diagram, with undo and redo.

#include "app/AX_ScriptedRun.h"
#include "app/CommandIds.h"
#include "platform/ProcessLauncher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/utils.h>

namespace {

wxString ReadText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

class TreeEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Set("HOME", m_home.Path());
        Set("XDG_CONFIG_HOME", m_home.File("config"));
        wxString asan;
        wxGetEnv("ASAN_OPTIONS", &asan);
        // The toolkit's libraries keep memory to the end of the process.
        Set("ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "detect_leaks=0");
    }
    void TearDown() override
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                wxSetEnv(it->name, it->value);
            else
                wxUnsetEnv(it->name);
        }
    }
    void Set(const wxString& name, const wxString& value)
    {
        Saved saved{name, wxString(), false};
        saved.had = wxGetEnv(name, &saved.value);
        m_saved.push_back(saved);
        wxSetEnv(name, value);
    }
    int RunProgram(const wxString& script)
    {
        const wxString path = m_home.File("script.txt");
        {
            wxFFile file(path, "wb");
            file.Write(script, wxConvUTF8);
        }
        Set(AX_ScriptedRun::kVariable, path);
        int code = -1;
        EXPECT_TRUE(ProcessLauncher::Run({KV_PROGRAM_PATH}, true, &code));
        return code;
    }
    wxString Out(const char* name) const { return m_home.File(name); }

    struct Saved
    {
        wxString name, value;
        bool had;
    };
    kvtest::TempDir m_home;
    std::vector<Saved> m_saved;
};

TEST_F(TreeEndToEnd, TreeCommandsOnTheRealProgram)
{
    using namespace CommandId;
    const wxString script = wxString::Format(
        "add-package Sales\n"
        "add-class Sales Order\n"
        "add-class Sales Customer\n"
        "add-attribute Sales Order total\n"
        "add-package Stock\n"
        "add-package Archive\n"
        "add-diagram Sales Overview\n"
        "select /\n"
        "popup %s\n"
        "select Sales\n"
        "tree-command %d\n"
        "select Sales/Order/+ total\n"
        "popup %s\n"
        "select Archive\n"
        "answer no\n"
        "answer ok\n"
        "answer no\n"
        "answer ok\n"
        "file %s\n"
        "tree-command %d\n"
        "tree-command %d\n"
        "popup %s\n"
        "select Sales/Order\n"
        "popup %s\n"
        "tree-command %d\n"
        "select Stock\n"
        "popup %s\n"
        "tree-command %d\n"
        "select Sales/Customer\n"
        "tree-command %d\n"
        "select Stock\n"
        "tree-command %d\n"
        "rename Stock/Order|Purchase <<entity>>\n"
        "select Sales/Overview\n"
        "tree-command %d\n"
        "drop Stock|move|@Class\n"
        "drop Stock|move|Sales/Customer\n"
        "diagrams %s\n"
        "select Sales\n"
        "answer yes\n"
        "tree-command %d\n"
        "diagrams %s\n"
        "tree %s\n"
        "answer no\n"
        "command %d\n",
        Out("root.txt"), kTreeRefresh, Out("attribute.txt"), Out("archive.xkvp"), kManagePackage,
        kProtectPackage, Out("protected.txt"), Out("class.txt"), kTreeMove, Out("completion.txt"), kTreeMoveHere,
        kTreeMove, kTreePaste, kTreeOpen, Out("open.txt"), kDelete, Out("closed.txt"),
        Out("tree.txt"), kExit);
    ASSERT_EQ(RunProgram(script), 0);

    EXPECT_EQ(ReadText(Out("root.txt")), "107 New Package\n108 New Diagram\n-\n77 Model\n"
                                         "  73 Protect\n-\n106 Open\n-\n-\n83 Code Engineering\n"
                                         "  35 Generate Code\n  36 Analyze Code\n  45 Edit Code\n"
                                         "-\n96 Organize Relationships\n-\n32 Refresh\n");
    EXPECT_EQ(ReadText(Out("class.txt")),
              "107 New Package\n108 New Diagram\n-\n106 Open\n-\n5031 Copy\tCtrl+C\n6 Move\n46 Rename\n"
              "105 Delete\n-\n83 Code Engineering\n  35 Generate Code\n  36 Analyze Code\n"
              "  45 Edit Code\n-\n66 Find in Diagram\n-\n32 Refresh\n");
    EXPECT_EQ(ReadText(Out("attribute.txt")),
              "106 Open\n-\n5031 Copy\tCtrl+C\n6 Move\n46 Rename\n105 Delete\n-\n32 Refresh\n");
    // Managed through its own file and then protected: no saving or
    // unmanaging, only lifting the protection; the package itself can still
    // be copied, moved, renamed or deleted from its writable owner.
    EXPECT_EQ(ReadText(Out("protected.txt")),
              "107 New Package\n108 New Diagram\n-\n77 Managed Package\n  70 Reload\n"
              "  71 Unload\n  -\n  74 Unprotect\n-\n106 Open\n-\n5031 Copy\tCtrl+C\n6 Move\n"
              "46 Rename\n105 Delete\n-\n83 Code Engineering\n  35 Generate Code\n"
              "  36 Analyze Code\n  45 Edit Code\n-\n66 Find in Diagram\n-\n32 Refresh\n");
    EXPECT_EQ(ReadText(Out("completion.txt")), "85 Move Here\n86 Cancel\n");
    EXPECT_EQ(ReadText(Out("open.txt")), "Overview\n");
    // Deleting Sales closed the window of its diagram.
    EXPECT_EQ(ReadText(Out("closed.txt")), "");

    const wxString tree = ReadText(Out("tree.txt"));
    EXPECT_EQ(tree.Find("Sales"), wxNOT_FOUND) << tree;
    // Order moved and renamed with its stereotype; Customer copied by Ctrl+V
    // and then moved by the drop; the class tool made a new class.
    EXPECT_NE(tree.Find("  Stock [1]\n    elements [22]\n"), wxNOT_FOUND) << tree;
    EXPECT_NE(tree.Find("      Purchase  <<entity>> [26]\n"), wxNOT_FOUND) << tree;
    EXPECT_NE(tree.Find("      Customer [26]\n"), wxNOT_FOUND) << tree;
    EXPECT_NE(tree.Find("Customer_"), wxNOT_FOUND) << tree;
    int classes = 0;
    for (size_t at = tree.find("[26]"); at != wxString::npos; at = tree.find("[26]", at + 1))
        ++classes;
    EXPECT_EQ(classes, 4) << tree;
}

TEST_F(TreeEndToEnd, TreeItemDroppedOnADiagramBecomesAShapeUntilUndone)
{
    using namespace CommandId;
    const wxString script = wxString::Format(
        "add-package Sales\n"
        "add-class Sales Order\n"
        "add-diagram Sales Overview\n"
        "select Sales/Overview\n"
        "tree-command %d\n"
        "drop-diagram 150 120|Sales/Order\n"
        "shapes %s\n"
        "drop-diagram 400 300|@Note\n"
        "shapes %s\n"
        "command %d\n"
        "command %d\n"
        "shapes %s\n"
        "command %d\n"
        "shapes %s\n"
        "answer no\n"
        "command %d\n",
        kTreeOpen, Out("dropped.txt"), Out("note.txt"), kUndo, kUndo, Out("undone.txt"), kRedo,
        Out("redone.txt"), kExit);
    ASSERT_EQ(RunProgram(script), 0);

    const wxString dropped = ReadText(Out("dropped.txt"));
    EXPECT_TRUE(dropped.StartsWith("AX_ClassShape Order ")) << dropped;
    EXPECT_TRUE(dropped.EndsWith(" -\n")) << dropped;
    EXPECT_EQ(dropped.Freq('\n'), 1u) << dropped;
    // A note carries no element: the dump lists model shapes only.
    EXPECT_EQ(ReadText(Out("note.txt")), dropped);
    EXPECT_EQ(ReadText(Out("undone.txt")), "");
    EXPECT_EQ(ReadText(Out("redone.txt")), dropped);
}

} // namespace
