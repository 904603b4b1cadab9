// Tools > Run KorvantaScript through the scripted prompt: the file selector,
// the start element, the remembered directory and the outcome boxes.

#include "ShellFixture.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"

#include <wx/filefn.h>

namespace {

using namespace shelltest;

// The scripted prompt, noting the folder each file selector starts in.
class FolderNotingPrompt : public kvtest::FakePrompt
{
public:
    // The arguments are noted before the base class answers, so a selector that the test cancels
    // leaves its entry too. The answer itself is still the one scripted through ExpectFile.
    wxString FileSelector(const wxString& title, const wxString& defaultDir, const wxString& defaultFile,
                          const wxString& wildcard, long style) override
    {
        folders.push_back(defaultDir);
        wildcards.push_back(wildcard);
        return FakePrompt::FileSelector(title, defaultDir, defaultFile, wildcard, style);
    }
    // Both lists grow by one entry per selector and are never cleared, so the same index in each
    // belongs to the same call: in a test with two runs, folders[1] is where the second selector
    // started.
    std::vector<wxString> folders;
    std::vector<wxString> wildcards;
};

// A started shell whose model holds package Shop with class Order, and
// Order's dependency on Shop; scripts are written to their own folder and
// the model's script directory is another one.
class ScriptCommand : public Shell
{
protected:
    // The shell starts under the prompt already in place, and only then is the noting prompt put
    // in. SetPrompt hands back the previous one, which TearDown needs.
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        m_old = SetPrompt(&prompt);
        MModel* model = Models()->GetModel();
        // The record is a local copy: the new script directory counts only once SetProperties
        // hands it back to the model.
        ModelRec properties = model->GetProperties();
        properties.scriptDir = m_output.Path();
        model->SetProperties(properties);
        m_shop = new MPackage("Shop");
        ASSERT_TRUE(model->GetRoot()->AddOwned(m_shop, true));
        m_order = new MClass(MKind::Class, "Order");
        ASSERT_TRUE(m_shop->AddOwned(m_order, true));
        // A dependency names its ends by uuid, so Order and Shop must exist before the ends can be
        // filled in; both are set before the dependency joins the package.
        m_uses = new MDependency("uses");
        m_uses->m_sourceUuid = m_order->m_uuid;
        m_uses->m_targetUuid = m_shop->m_uuid;
        ASSERT_TRUE(m_shop->AddOwned(m_uses, true));
        // The elements went straight into the model rather than through a menu command, so the
        // views are brought up to date here, before a test selects an item.
        DiagramManager()->RefreshAll();
    }
    // Expectations are checked while the noting prompt is still installed, and the old prompt goes
    // back before the base teardown, since this one is a member and dies with the fixture. The
    // model is marked unmodified so that the shell closes with no changes pending.
    void TearDown() override
    {
        prompt.VerifyAndClear();
        SetPrompt(m_old);
        Models()->SetModified(false);
        Shell::TearDown();
    }
    // A failed write is recorded with EXPECT, because ASSERT can't be used in a function that
    // returns a value; the path is returned either way.
    wxString WriteScript(const wxString& name, const std::string& text)
    {
        const wxString path = m_scripts.File(name);
        EXPECT_TRUE(TextFile::WriteBytes(path, text));
        return path;
    }
    // The name is fixed, so every run in a test writes the same file, and a later run replaces the
    // text of the earlier one.
    wxString OutputFile() const { return m_output.Path() + "/korvantascript.out"; }
    // Line ends are converted from CR LF, so that the tests can compare with plain \n.
    std::string Output() const
    {
        std::string bytes;
        TextFile::ReadBytes(OutputFile(), bytes);
        return TextFile::FromCrLf(bytes);
    }
    void Select(const wxString& uuid) { DiagramManager()->SelectTreeItem(uuid, false); }
    // The whole label must match, marks included: a member shown as "+ stale" isn't found by
    // "stale".
    bool TreeShows(const wxString& label) const
    {
        AX_ProjectTree* tree = Frame()->GetPanes()->GetTree();
        return Find(*tree, tree->GetRootItem(), label);
    }
    // Every item opened once, as a user would.
    static bool Find(AX_ProjectTree& tree, const wxTreeItemId& start, const wxString& label)
    {
        // The label is compared before the children are opened, so the search goes depth first and
        // leaves everything after the first match unopened.
        if (tree.GetItemText(start) == label)
            return true;
        tree.EnsureChildItems(start);
        // The cookie holds the position among the children of one item, so each level of the
        // recursion needs its own.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(start, cookie); child.IsOk();
             child = tree.GetNextChild(start, cookie))
            if (Find(tree, child, label))
                return true;
        return false;
    }

    // Every item's label, each between bars, every item opened once.
    static wxString Labels(AX_ProjectTree& tree, const wxTreeItemId& start)
    {
        // Parents come before their children and neighbouring labels meet in a double bar: Order
        // above members above state gives "|Order||members||state|". One substring search can thus
        // check nesting and order together. Unlike Find, this walk doesn't stop early and opens
        // the whole tree.
        wxString text = "|" + tree.GetItemText(start) + "|";
        tree.EnsureChildItems(start);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(start, cookie); child.IsOk();
             child = tree.GetNextChild(start, cookie))
            text += Labels(tree, child);
        return text;
    }

    // Prints the name of the package it was started at, so the output file tells which element the
    // command passed as rootid.
    const std::string kPrintStart =
        "script start(String rootid) begin var Package p load rootid; println p.name; end.";
    FolderNotingPrompt prompt;
    // Two folders, so that a test can tell the script's own folder from the model's script
    // directory.
    kvtest::TempDir m_scripts;
    kvtest::TempDir m_output;
    MPackage* m_shop = nullptr;
    MClass* m_order = nullptr;
    MDependency* m_uses = nullptr;

private:
    IPrompt* m_old = nullptr;
};

TEST_F(ScriptCommand, CancelRunsNothingAndKeepsTheWorkingDirectory)
{
    const wxString before = wxGetCwd();
    // An empty path is the selector's answer when the user cancels. No outcome box is scripted,
    // since nothing runs.
    prompt.ExpectFile("Run KorvantaScript", "");
    SendMenu(Frame(), 60);
    EXPECT_EQ(wxGetCwd(), before);
    ASSERT_EQ(prompt.folders.size(), 1u);
    EXPECT_EQ(prompt.folders[0], m_output.Path());
    EXPECT_EQ(prompt.wildcards[0], "KorvantaScripts (*.kvsc)|*.kvsc|All files (*.*)|*.*");
    EXPECT_FALSE(wxFileExists(OutputFile()));
}

TEST_F(ScriptCommand, StartsAtTheSelectedContainerOnly)
{
    const wxString script = WriteScript("start.kvsc", kPrintStart);
    const wxString success = "KorvantaScript completed successfully.\nSee output in file: " + OutputFile();
    Select(m_shop->m_uuid);
    prompt.ExpectFile("Run KorvantaScript", script);
    prompt.ExpectMessage(success, "KorvantaScript");
    SendMenu(Frame(), 60);
    EXPECT_EQ(Output(), "Shop\n");

    // A relationship is no container: the script starts at the root package.
    Select(m_uses->m_uuid);
    // Without this check, a selection that failed to move would only show up below as the wrong
    // package name.
    ASSERT_EQ(DiagramManager()->GetSelectedUuid(), m_uses->m_uuid);
    prompt.ExpectFile("Run KorvantaScript", script);
    prompt.ExpectMessage(success, "KorvantaScript");
    SendMenu(Frame(), 60);
    EXPECT_EQ(Output(), std::string(Models()->GetModel()->GetRoot()->m_name.utf8_str()) + "\n");
}

TEST_F(ScriptCommand, SecondRunStartsInTheFolderOfTheFirstScript)
{
    const wxString script = WriteScript("start.kvsc", kPrintStart);
    prompt.ExpectFile("Run KorvantaScript", script);
    prompt.ExpectMessageContaining("completed successfully", "KorvantaScript");
    SendMenu(Frame(), 60);
    // Cancelling is enough here: the start folder is noted before the answer is given.
    prompt.ExpectFile("Run KorvantaScript", "");
    SendMenu(Frame(), 60);
    ASSERT_EQ(prompt.folders.size(), 2u);
    EXPECT_EQ(prompt.folders[1], m_scripts.Path());
}

TEST_F(ScriptCommand, ChangesShowInTheTreeAndFailuresInAWarning)
{
    const wxString rename = WriteScript(
        "rename.kvsc",
        "script rename(String rootid) begin var Package p load rootid;\n"
        "for each Class c in p.elementlist do set c.name to \"Ordered\"; println c.name; endfor\n"
        "var Number n init 1; set n to n / 0;\nend.");
    Select(m_shop->m_uuid);
    prompt.ExpectFile("Run KorvantaScript", rename);
    prompt.ExpectMessage("KorvantaScript run failed!\nRUNTIME ERROR at line 3 :\nDivision by zero!!!\n\n"
                         "See output in file: " + OutputFile(),
                         "KorvantaScript");
    SendMenu(Frame(), 60);
    EXPECT_EQ(m_order->m_name, "Ordered");
    EXPECT_TRUE(TreeShows("Ordered"));
    EXPECT_EQ(Output(), "Ordered\n");

    const wxString broken = WriteScript("broken.kvsc", "script broken(String rootid)\nbegin\nnonsense;\nend.");
    prompt.ExpectFile("Run KorvantaScript", broken);
    prompt.ExpectMessage("KorvantaScript run failed!\nPARSE ERROR at line 3 :\n"
                         "expecting keyword 'end., var, set, for ..' instead of 'nonsense'\n\n",
                         "KorvantaScript");
    SendMenu(Frame(), 60);
}

// The tree makes no items for members as they are added: what a script adds
// to or takes from a class shows below the class once the script ends, for a
// class the script made as for one the tree showed before.
TEST_F(ScriptCommand, MembersTheScriptAddsOrRemovesShowInTheTree)
{
    // Added directly and then refreshed, so the tree shows this attribute before the script runs.
    // The search for it also opens Order's items, which makes Order the class already shown and
    // Invoice the new one.
    auto* stale = new MAttribute("stale");
    ASSERT_TRUE(m_order->AddOwned(stale, true));
    DiagramManager()->RefreshAll();
    ASSERT_TRUE(TreeShows("+ stale"));

    // The new attribute is created before the inner loop, so that loop runs over both state and
    // stale and removes one of them while still going through the list.
    const wxString members = WriteScript(
        "members.kvsc",
        "script members(String rootid) begin var Package p load rootid;\n"
        "var Class c create in rootid; set c.name to \"Invoice\";\n"
        "var Attribute a create in c.uuid; set a.name to \"amount\"; set a.type to \"double\";\n"
        "var Operation o create in c.uuid; set o.name to \"total\";\n"
        "for each Class k in p.elementlist do\n"
        "  if k.name is \"Order\" then\n"
        "    var Attribute n create in k.uuid; set n.name to \"state\";\n"
        "    for each Attribute s in k.attributelist do\n"
        "      if s.name is \"stale\" then remove s; endif\n"
        "    endfor\n"
        "  endif\n"
        "endfor\n"
        "end.");
    Select(m_shop->m_uuid);
    prompt.ExpectFile("Run KorvantaScript", members);
    prompt.ExpectMessageContaining("completed successfully", "KorvantaScript");
    SendMenu(Frame(), 60);
    // One attribute is left: stale, plus state, minus stale. The local pointer stale isn't used
    // after the run, as the script has removed its element.
    ASSERT_EQ(m_order->m_attributes.size(), 1u);
    EXPECT_EQ(m_order->m_attributes.front()->m_name, "state");

    AX_ProjectTree* tree = Frame()->GetPanes()->GetTree();
    const wxString labels = Labels(*tree, tree->GetRootItem());
    // After a run the tree shows the members by their names.
    for (const char* shown : {"|Invoice||members||amount||total|", "|Order||members||state|"})
        EXPECT_NE(labels.Find(shown), wxNOT_FOUND) << shown << " in " << labels;
    // Searched without bars, so that a label with a mark before the name would be caught as well.
    EXPECT_EQ(labels.Find("stale"), wxNOT_FOUND) << labels;
}

// A new user's first steps: a model made from a shipped template, then Run
// KorvantaScript. The selector opens in the base directory's script folder
// and the shipped example runs there.
class FirstRun : public Shell
{
};

TEST_F(FirstRun, ShippedExampleRunsOnAModelMadeFromATemplate)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    const wxString scripts = m_home.Path() + "/Korvanta/data";
    ASSERT_TRUE(wxFileExists(scripts + "/example.kvsc"));
    ThePrompt().ExpectChoice("Select model template (ESC for empty model)", "New Model", 0);
    SendMenu(Frame(), CommandId::kNewModel);
    // Verified here as well as at the end, so that a missing template choice is reported for this
    // step and not for the script run.
    ThePrompt().VerifyAndClear();

    ThePrompt().ExpectFile("Run KorvantaScript", scripts + "/example.kvsc");
    ThePrompt().ExpectMessage("KorvantaScript completed successfully.\nSee output in file: " +
                                  scripts + "/korvantascript.out",
                              "KorvantaScript");
    SendMenu(Frame(), CommandId::kRunScript);
    ThePrompt().VerifyAndClear();
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(ThePrompt().FileSelectorFolders().empty());
    EXPECT_EQ(ThePrompt().FileSelectorFolders().back(), scripts);
    EXPECT_TRUE(wxFileExists(scripts + "/korvantascript.out"));
}

} // namespace
