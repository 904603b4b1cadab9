// Tools > Import Model and Export Model through the scripted prompt: the
// target checks, the version choice, XMI and Rose files written and read back
// through the menu, the save question of a root import, failures and the
// remembered directories.

#include "ModelReferences.h"
#include "ShellFixture.h"

#include "app/AX_Services.h"
#include "diagrams/AX_DiagramManager.h"
#include "interchange/AX_UuidRemap.h"
#include "diagrams/AX_Diagram.h"
#include "model/AX_ConfigRec.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MDiagram.h"
#include "model/ModelRec.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace shelltest;

constexpr int kExportXmiId = 55;
constexpr int kImportXmiId = 56;
constexpr int kImportRoseId = 285;
constexpr int kExportRoseId = 286;
constexpr int kImportLegacyId = 64;

const wxString kRule = wxString('_', 57) + "\n";

// Lets the event loop run for a while, so that the windows are laid out and
// drawn as they would be under a box.
void LetTheWindowsDraw()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// The scripted prompt, noting what the status bar's first field shows
// while each message box is up ("title|status").
class StatusNotingPrompt : public kvtest::FakePrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        underBoxes.push_back(title + "|" + StatusText(0));
        // A box of the program's own runs the event loop while it is up.
        if (letEventsRun)
            LetTheWindowsDraw();
        return FakePrompt::MessageBox(text, title, style);
    }
    // With `letEventsRun`, a yield lets the event loop run as the program's
    // own prompt does.
    void Yield() override
    {
        FakePrompt::Yield();
        if (onYield)
            onYield();
        if (letEventsRun)
            wxTheApp->Yield(true);
    }
    std::vector<wxString> underBoxes;
    bool letEventsRun = false;
    std::function<void()> onYield;
};

// The toolkit's warnings and criticals while it lives: the error stream goes
// to a file meanwhile, as the toolkit writes them there and nowhere else.
class ToolkitComplaints
{
public:
    ToolkitComplaints() : m_path(wxFileName::CreateTempFileName("kv-stderr"))
    {
        std::fflush(stderr);
        m_saved = dup(2);
        const int file = open(m_path.fn_str(), O_WRONLY | O_TRUNC);
        if (file >= 0) {
            dup2(file, 2);
            close(file);
        }
    }
    ~ToolkitComplaints()
    {
        Restore();
        wxRemoveFile(m_path);
    }
    ToolkitComplaints(const ToolkitComplaints&) = delete;
    ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;
    // The lines of the toolkit's own complaints so far; the stream is given
    // back first.
    std::vector<std::string> Lines()
    {
        Restore();
        std::string text;
        TextFile::ReadBytes(m_path, text);
        std::vector<std::string> lines;
        for (const wxString& line : wxSplit(wxString::FromUTF8(text), '\n', '\0'))
            if (line.Contains("Gtk-WARNING") || line.Contains("Gtk-CRITICAL"))
                lines.push_back(line.utf8_string());
        return lines;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    wxString m_path;
    int m_saved = -1;
};


// A started shell whose model (root "Bank") holds package Shop with class
// Order and package Stock with class Item; files go to their own folder.
class InterchangeCommands : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        m_old = SetPrompt(&prompt);
        MModel* model = Models()->GetModel();
        model->GetRoot()->m_name = "Bank";
        m_shop = AddPackage("Shop", "Order");
        m_stock = AddPackage("Stock", "Item");
        DiagramManager()->RefreshAll();
        Models()->SetModified(false);
    }
    void TearDown() override
    {
        prompt.VerifyAndClear();
        SetPrompt(m_old);
        if (Models())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    MPackage* AddPackage(const wxString& name, const wxString& className)
    {
        // Under the design view, where the Rose format keeps its logical
        // packages.
        auto* package = new MPackage(name);
        MElement* design = Member(Models()->GetModel()->GetRoot(), "DesignView");
        EXPECT_NE(design, nullptr);
        EXPECT_TRUE(static_cast<MContainer*>(design)->AddOwned(package, true));
        auto* cls = new MClass(MKind::Class, className);
        EXPECT_TRUE(package->AddOwned(cls, true));
        return package;
    }
    // A class diagram filed under the package and opened; its uuid.
    wxString OpenNewDiagram(MPackage* package, const wxString& name)
    {
        auto* diagram = new MDiagram(1, name);
        EXPECT_TRUE(package->AddOwned(diagram, true));
        EXPECT_TRUE(DiagramManager()->OpenDiagram(diagram->GetUuid()));
        return diagram->GetUuid();
    }
    void Select(const MElement* element) { DiagramManager()->SelectTreeItem(element->GetUuid(), false); }
    MPackage* Root() const { return Models()->GetModel()->GetRoot(); }
    void ExpectUuidQuestion()
    {
        prompt.ExpectMessage(
            "Incoming element has invalid uuid or uuid generated by an external system. Korvanta can now "
            "regenerate a new uuid for all elements with foreign uuid. Answering No will try to use the uuids "
            "as such.\nKorvanta will use this setting per session.\n\nGenerate new uuids? (recommended)\n",
            "Non-standard uuid found", wxYES);
    }
    // Names of a container's members, in order.
    static wxString Members(const MElement* element)
    {
        wxString names;
        if (const auto* container = dynamic_cast<const MContainer*>(element))
            for (const MElement* member : container->m_members)
                names += member->GetName() + ";";
        return names;
    }
    static wxString Tree(const MElement* element, int depth = 0)
    {
        wxString text = wxString(' ', depth * 2) + element->GetName() + "\n";
        if (const auto* container = dynamic_cast<const MContainer*>(element))
            for (const MElement* member : container->m_members)
                text += Tree(member, depth + 1);
        return text;
    }
    static MElement* Member(const MElement* element, const wxString& name)
    {
        if (const auto* container = dynamic_cast<const MContainer*>(element))
            for (MElement* member : container->m_members)
                if (member->GetName() == name)
                    return member;
        return nullptr;
    }

    StatusNotingPrompt prompt;
    kvtest::TempDir m_files;
    MPackage* m_shop = nullptr;
    MPackage* m_stock = nullptr;

private:
    IPrompt* m_old = nullptr;
};

TEST_F(InterchangeCommands, TargetsThatAreNoPackageOrReadOnlyAreRefusedBeforeAnyFileDialog)
{
    MElement* order = Member(m_shop, "Order");
    ASSERT_NE(order, nullptr);
    struct Case
    {
        int command;
        bool readOnlyPackage;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {kImportXmiId, false, "Select a package in the model tree first. (usually root)", "Hint"},
        {kImportRoseId, false, "Select a package in the model tree first. (usually root)", "Hint"},
        {kExportXmiId, false, "Select a package in the model tree first", "Hint"},
        {kImportXmiId, true, "Cannot import XMI to read-only package!", "Rejected"},
        {kImportRoseId, true, "Cannot import .mdl to read-only package!", "Rejected"},
    };
    m_stock->m_managed = true;
    m_stock->m_readOnly = true;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        Select(row.readOnlyPackage ? static_cast<MElement*>(m_stock) : order);
        prompt.ExpectMessage(row.text, row.title);
        SendMenu(Frame(), row.command);
        prompt.VerifyAndClear();
        EXPECT_EQ(Members(m_stock), "Item;");
    }
    m_stock->m_managed = false;
    m_stock->m_readOnly = false;
}

// The new model an import into the root makes takes the engineering language
// the exported model had, not the language the user's settings give new models.
TEST_F(InterchangeCommands, RootImportKeepsTheLanguageOfTheExportedModel)
{
    ASSERT_NE(AX_ConfigRec::Current(), nullptr);
    const int usersLanguage = AX_ConfigRec::Current()->codeLang;
    for (const int language : {2, 3, 5}) {
        SCOPED_TRACE(language);
        ASSERT_NE(language, usersLanguage);
        ModelRec record = Models()->GetModel()->GetProperties();
        record.codeLanguage = language;
        Models()->GetModel()->SetProperties(record);
        Models()->SetModified(false);
        const wxString path = m_files.File(wxString::Format("lang%d.xmi", language));
        Select(Root());
        prompt.ExpectChoice("XMI version", "Export XMI", 0);
        prompt.ExpectFile("Export XMI from package Bank", path);
        prompt.ExpectMessageContaining("exported", "XMI Export");
        SendMenu(Frame(), kExportXmiId);
        Select(Root());
        prompt.ExpectFile("Import XMI to model", path);
        prompt.ExpectMessage("XMI imported to package Bank", "XMI Import");
        SendMenu(Frame(), kImportXmiId);
        prompt.VerifyAndClear();
        EXPECT_EQ(Models()->GetModel()->GetProperties().codeLanguage, language);
        EXPECT_EQ(Members(Member(Member(Root(), "DesignView"), "Shop")), "Order;");
        Models()->SetModified(false);
    }
}

// An export whose texts hold characters that no XML file can store says so
// once after the export, as a save does.
TEST_F(InterchangeCommands, XmiExportTellsTheCharactersItCannotStore)
{
    MElement* order = Member(m_shop, "Order");
    ASSERT_TRUE(order);
    order->SetName(wxString("Or") + wxUniChar(0xFFFE) + "der", true);
    const wxString path = m_files.File("odd.xmi");
    Select(m_shop);
    prompt.ExpectChoice("XMI version", "Export XMI", 0);
    prompt.ExpectFile("Export XMI from package Shop", path);
    prompt.ExpectMessageContaining("exported", "XMI Export");
    prompt.ExpectMessageContaining("Found in:\nClass '", "Warning");
    SendMenu(Frame(), kExportXmiId);
    prompt.VerifyAndClear();
    Models()->SetModified(false);
}

TEST_F(InterchangeCommands, CancelledVersionChoiceOpensNoFileDialog)
{
    Select(m_shop);
    prompt.ExpectChoice("XMI version", "Export XMI", -1);
    SendMenu(Frame(), kExportXmiId);
    prompt.VerifyAndClear();
    wxArrayString written;
    EXPECT_EQ(wxDir::GetAllFiles(m_files.Path(), &written), 0u);
}

TEST_F(InterchangeCommands, XmiExportedFromTheRootImportsIntoANewModel)
{
    const wxString path = m_files.File("bank.xmi");
    const wxString before = wxGetCwd();
    Select(Root());
    prompt.ExpectChoice("XMI version", "Export XMI", 0);
    // The file dialog names the package that is written.
    prompt.ExpectFile("Export XMI from package Bank", path);
    prompt.ExpectMessage("XMI 2.1 exported from package Bank\nFile: " + path, "XMI Export");
    SendMenu(Frame(), kExportXmiId);
    prompt.VerifyAndClear();
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(wxGetCwd(), before);
    EXPECT_EQ(prompt.StatusTexts().back(), "XMI 2.1 exported from package Bank");

    // The model is not modified, so the new model starts without a question.
    Select(Root());
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessage("XMI imported to package Bank", "XMI Import");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    // The import dialog started in the export's folder.
    ASSERT_FALSE(prompt.FileSelectorFolders().empty());
    EXPECT_EQ(prompt.FileSelectorFolders().back(), m_files.Path());
    EXPECT_EQ(wxGetCwd(), before);

    MPackage* root = Root();
    EXPECT_EQ(root->GetName(), "Bank");
    MElement* design = Member(root, "DesignView");
    EXPECT_EQ(Members(design), "Shop;Stock;");
    EXPECT_EQ(Members(Member(design, "Shop")), "Order;");
    EXPECT_EQ(Members(Member(design, "Stock")), "Item;");
    EXPECT_TRUE(Models()->GetModel()->IsModified());
    // A new model carries the built-in stereotypes.
    EXPECT_FALSE(Root()->m_stereotypes.empty());
}

TEST_F(InterchangeCommands, RootImportAsksToSaveAndCancelKeepsTheModel)
{
    const wxString path = m_files.File("bank.xmi");
    Select(Root());
    prompt.ExpectChoice("XMI version", "Export XMI", 0);
    // The file dialog names the package that is written.
    prompt.ExpectFile("Export XMI from package Bank", path);
    prompt.ExpectMessage("XMI 2.1 exported from package Bank\nFile: " + path, "XMI Export");
    SendMenu(Frame(), kExportXmiId);
    prompt.VerifyAndClear();

    // Cancel keeps the open model: nothing is emptied or imported.
    m_shop->SetName("Changed", true);
    Models()->SetModified(true);
    Select(Root());
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxCANCEL);
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    EXPECT_EQ(Member(Member(Root(), "DesignView"), "Changed"), m_shop);
    EXPECT_EQ(Members(m_shop), "Order;");
    EXPECT_TRUE(Models()->GetModel()->IsModified());
    // Nothing is being imported any more: the status bar says no "please
    // wait".
    EXPECT_EQ(prompt.StatusText(0).utf8_string(), "");

    // No drops the changes and imports into a new model.
    Select(Root());
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
    prompt.ExpectMessage("XMI imported to package Bank", "XMI Import");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    MElement* design = Member(Root(), "DesignView");
    EXPECT_EQ(Members(design), "Shop;Stock;");
    EXPECT_FALSE(Root()->m_stereotypes.empty());
}

TEST_F(InterchangeCommands, FailedImportReportsTheFileAndItsFolderIsRememberedForTheNextDialog)
{
    kvtest::TempDir other;
    const wxString path = other.File("broken.xmi");
    ASSERT_TRUE(TextFile::WriteBytes(path, "this is not XML"));
    // Only the target's diagrams are closed.
    const wxString shopDiagram = OpenNewDiagram(m_shop, "Sales");
    const wxString stockDiagram = OpenNewDiagram(m_stock, "Shelves");
    Models()->SetModified(false);
    Select(m_stock);
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessageContaining("\n\nNothing was imported: the package Stock holds what it held before.\n", "XMI Import failed");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    ASSERT_FALSE(prompt.Shown().empty());
    EXPECT_TRUE(prompt.Shown().back().StartsWith("XMI Import failed|" + kRule + path + "\n\n"));
    EXPECT_EQ(prompt.StatusTexts().back(), "Importing XMI failed!");
    // A failed import changes nothing: the target holds what it held, the
    // rest of the model is untouched, and the target's diagram window, closed
    // for the read, is open again.
    EXPECT_EQ(Members(m_stock), "Item;");
    EXPECT_EQ(Members(m_shop), "Order;");
    EXPECT_FALSE(Models()->GetModel()->IsModified());
    EXPECT_NE(DiagramManager()->FindOpenDiagram(stockDiagram), nullptr);
    EXPECT_NE(DiagramManager()->FindOpenDiagram(shopDiagram), nullptr);
    // The tree still selects the target, so a second try goes there again.
    EXPECT_EQ(DiagramManager()->GetSelectedUuid().utf8_string(), m_stock->GetUuid().utf8_string());

    Select(Root());
    prompt.ExpectChoice("XMI version", "Export XMI", 3);
    prompt.ExpectFile("Export XMI from package Bank", "");
    SendMenu(Frame(), kExportXmiId);
    prompt.VerifyAndClear();
    ASSERT_FALSE(prompt.FileSelectorFolders().empty());
    EXPECT_EQ(prompt.FileSelectorFolders().back(), other.Path());
}

// A read that fails before it asks anything (an XMI 1.x file past the
// reader's entity limit) closes the target's window and opens it again. The
// event loop runs while the window is closed, before the read, as it does
// when a read asks a question: the window bar is laid out anew in between
// (without that, the program's own box over the reopened window had the
// toolkit complain of tabs drawn at no size). The error stream stays quiet.
TEST_F(InterchangeCommands, FailedImportThatAsksNothingReopensTheWindowsWithoutAToolkitComplaint)
{
    const wxString path = m_files.File("parts.xmi");
    ASSERT_TRUE(wxCopyFile(kvtest::DataFile("xmi1/rollback/entity_limit_at_11th_class.xmi"), path));
    const wxString shelves = OpenNewDiagram(m_stock, "Shelves");
    const wxString sales = OpenNewDiagram(m_shop, "Sales");
    LetTheWindowsDraw();
    Models()->SetModified(false);
    Select(m_stock);
    prompt.letEventsRun = true;
    // The event loop runs while the target's window is closed, before the
    // read, as it does when the read asks a question.
    int yieldsWhileClosed = 0;
    prompt.onYield = [&] {
        if (!DiagramManager()->FindOpenDiagram(shelves))
            ++yieldsWhileClosed;
    };
    ToolkitComplaints complaints;
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessageContaining("Nothing was imported: the package Stock holds what it held before.\n",
                                   "XMI Import failed");
    SendMenu(Frame(), kImportXmiId);
    LetTheWindowsDraw();
    prompt.VerifyAndClear();
    prompt.onYield = nullptr;
    EXPECT_EQ(complaints.Lines(), std::vector<std::string>());
    EXPECT_GE(yieldsWhileClosed, 1);
    EXPECT_NE(DiagramManager()->FindOpenDiagram(shelves), nullptr);
    EXPECT_NE(DiagramManager()->FindOpenDiagram(sales), nullptr);
    EXPECT_EQ(Members(m_stock), "Item;");
}

// A failed import into the root keeps the open model, with its file and its
// changes, and the box says so.
TEST_F(InterchangeCommands, FailedRootImportKeepsTheOpenModel)
{
    const wxString path = m_files.File("library.uml");
    ASSERT_TRUE(wxCopyFile(kvtest::DataFile("xmi/foreign/library.uml"), path));
    MModel* open = Models()->GetModel();
    open->SetFileName(m_files.File("bank.xkvd"));
    m_shop->SetName("Changed", true);
    Models()->SetModified(true);
    Select(Root());
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
    prompt.ExpectMessageContaining("The file is not one that Korvanta reads: it is XMI 2.0, root element uml:Model of "
                                   "the namespace http://www.eclipse.org/uml2/3.0.0/UML",
                                   "XMI Import failed");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    EXPECT_TRUE(prompt.Shown().back().EndsWith("\n\nNothing was imported: the open model is as it was before.\n"));
    // Said once, by the line that says what the model holds now.
    const std::string shown = prompt.Shown().back().utf8_string();
    std::size_t said = 0;
    for (std::size_t at = shown.find("Nothing was imported"); at != std::string::npos;
         at = shown.find("Nothing was imported", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << shown;
    EXPECT_EQ(Models()->GetModel(), open);
    EXPECT_EQ(open->GetFileName(), m_files.File("bank.xkvd"));
    EXPECT_TRUE(open->IsModified());
    EXPECT_EQ(Root()->GetName(), "Bank");
    EXPECT_EQ(Member(Member(Root(), "DesignView"), "Changed"), m_shop);
    EXPECT_EQ(Members(m_stock), "Item;");
}

// What a file holds that the import did not read ends the import, in its
// warnings box, the status bar and the box that reports the import.
TEST_F(InterchangeCommands, ImportNamesWhatItLeftOutInTheStatusBar)
{
    const wxString path = m_files.File("iso.xmi");
    ASSERT_TRUE(wxCopyFile(kvtest::DataFile("xmi1/roundtrip/ea_profile_package.xmi"), path));
    Select(m_stock);
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    prompt.ExpectMessageContaining("Not imported: 2 diagrams", "XMI Import warnings");
    prompt.ExpectMessage("XMI imported to package EA Model. Not imported: 2 diagrams", "XMI Import");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    EXPECT_EQ(prompt.StatusTexts().back(), "XMI imported to package EA Model. Not imported: 2 diagrams");
    // Under the boxes that end the import the status bar says what the box
    // says, not the read's last step.
    ASSERT_GE(prompt.underBoxes.size(), 2u);
    EXPECT_EQ(prompt.underBoxes.end()[-2].utf8_string(),
              ("XMI Import warnings|" + path + " was imported with warnings. Not imported: 2 diagrams").utf8_string());
    EXPECT_EQ(prompt.underBoxes.back().utf8_string(),
              "XMI Import|XMI imported to package EA Model. Not imported: 2 diagrams");
}

TEST_F(InterchangeCommands, RoseExportOfTheWholeModelImportsIntoANewModel)
{
    const wxString path = m_files.File("bank.mdl");
    Select(Member(m_shop, "Order"));
    prompt.ExpectMessage("Use model root?\n", "Rose Export", wxYES);
    prompt.ExpectFile("Export .MDL (Rose) from model", path);
    prompt.ExpectMessage("Rose .mdl file exported to " + path, ".MDL export successful");
    SendMenu(Frame(), kExportRoseId);
    prompt.VerifyAndClear();
    ASSERT_TRUE(wxFileExists(path));
    // A selector for a file to write: its button says Save, not Open.
    ASSERT_FALSE(prompt.FileSelectorStyles().empty());
    EXPECT_TRUE(prompt.FileSelectorStyles().back() & kFileSave);
    EXPECT_FALSE(prompt.FileSelectorStyles().back() & kFileOpen);

    AX_UuidRemap::ForgetAnswer();
    Select(Root());
    prompt.ExpectFile("Import .mdl (Rose) file to model", path);
    ExpectUuidQuestion();
    prompt.ExpectMessage("Rose .mdl file imported to package new_model", "Rose .mdl import successful");
    SendMenu(Frame(), kImportRoseId);
    prompt.VerifyAndClear();
    EXPECT_EQ(prompt.FileSelectorFolders().back(), m_files.Path());
    EXPECT_NE(Root(), nullptr);
    EXPECT_NE(Root()->GetUuid(), wxString());
    MElement* shop = nullptr;
    MElement* stock = nullptr;
    for (MElement* view : Root()->m_members) {
        shop = shop ? shop : Member(view, "Shop");
        stock = stock ? stock : Member(view, "Stock");
    }
    EXPECT_EQ(Members(shop), "Order;") << Tree(Root());
    EXPECT_EQ(Members(stock), "Item;");
    EXPECT_FALSE(Root()->m_stereotypes.empty());
}

TEST_F(InterchangeCommands, RoseImportIntoAPackageKeepsItsQuidMapThroughTheEmptying)
{
    const wxString path = m_files.File("shop.mdl");
    Select(m_shop);
    prompt.ExpectFile("Export .MDL (Rose) from model", path);
    prompt.ExpectMessage("Rose .mdl file exported to " + path, ".MDL export successful");
    SendMenu(Frame(), kExportRoseId);
    prompt.VerifyAndClear();

    // The quid map names the target: the file's first package is read into
    // it, fields and name included, and the target keeps its place and uuid.
    const wxString stockUuid = m_stock->GetUuid();
    m_stock->SetTag("load_quid", "QUIDS");
    AX_UuidRemap::ForgetAnswer();
    Select(m_stock);
    prompt.ExpectFile("Import .mdl (Rose) file to model", path);
    ExpectUuidQuestion();
    prompt.ExpectMessage("Rose .mdl file imported to package DesignView", "Rose .mdl import successful");
    SendMenu(Frame(), kImportRoseId);
    prompt.VerifyAndClear();
    EXPECT_EQ(m_stock->GetUuid(), stockUuid);
    EXPECT_EQ(Members(m_stock), "Order;") << Tree(Root());
    EXPECT_EQ(Members(m_shop), "Order;");
    EXPECT_TRUE(Models()->GetModel()->IsModified());
}

TEST_F(InterchangeCommands, Xmi12ExportedFromTheRootImportsIntoANewModel)
{
    const wxString path = m_files.File("bank12.xmi");
    Select(Root());
    prompt.ExpectChoice("XMI version", "Export XMI", 3);
    // The file dialog names the package that is written.
    prompt.ExpectFile("Export XMI from package Bank", path);
    prompt.ExpectMessage("XMI 1.2 exported from package Bank\nFile: " + path, "XMI Export");
    SendMenu(Frame(), kExportXmiId);
    prompt.VerifyAndClear();
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_NE(bytes.find("xmi.version=\"1.2\""), std::string::npos);

    Select(Root());
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessage("XMI imported to package Bank", "XMI Import");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    MElement* design = Member(Root(), "DesignView");
    EXPECT_EQ(Members(Member(design, "Shop")), "Order;") << Tree(Root());
    EXPECT_EQ(Members(Member(design, "Stock")), "Item;");
}

TEST_F(InterchangeCommands, LegacyProjectImportStartsANewModelOrStopsWhenTheModelIsKept)
{
    // A file dialog answers with an absolute path.
    wxFileName projectFile(kvtest::DataFile("legacy/Demo/Demo.kpf"));
    projectFile.MakeAbsolute(m_savedDirectory);
    const wxString project = projectFile.GetFullPath();
    const wxString note = "Please note this is only a semi-automatic tool to help migrating to the\n"
                          "new XMI based model system. Only use case, class, package and component diagrams\n"
                          "are supported, some details may not be converted.\n";
    // Cancelling the file dialog, or the save question that follows the
    // chosen file, keeps the model.
    Models()->SetModified(true);
    prompt.ExpectMessage(note, "Import legacy 2.x project");
    prompt.ExpectFile("Import Korvanta 2.x project to model", "");
    SendMenu(Frame(), kImportLegacyId);
    prompt.ExpectMessage(note, "Import legacy 2.x project");
    prompt.ExpectFile("Import Korvanta 2.x project to model", project);
    prompt.ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxCANCEL);
    SendMenu(Frame(), kImportLegacyId);
    prompt.VerifyAndClear();
    EXPECT_EQ(Member(Root(), "DesignView") != nullptr, true);
    EXPECT_EQ(Members(m_shop), "Order;");
    EXPECT_TRUE(Models()->GetModel()->IsModified());

    Models()->SetModified(false);
    prompt.ExpectMessage(note, "Import legacy 2.x project");
    prompt.ExpectFile("Import Korvanta 2.x project to model", project);
    prompt.ExpectMessage("Project imported to model Order System", "Project Import");
    SendMenu(Frame(), kImportLegacyId);
    prompt.VerifyAndClear();
    EXPECT_EQ(Root()->GetName(), "Order System");
    MElement* domain = Member(Root(), "Domain");
    EXPECT_EQ(Members(domain), "Order;Item;") << Tree(Root());
    EXPECT_FALSE(Root()->m_stereotypes.empty());
    EXPECT_TRUE(Models()->GetModel()->IsModified());
}

// A Rose import into a package that fails part way (the file is cut short)
// leaves the package's open diagram window open, and while the box that
// says the package holds what it held is up, the status bar says the same.
TEST_F(InterchangeCommands, FailedRoseImportKeepsTheWindowsAndTheStatusSaysWhatTheBoxSays)
{
    const wxString path = m_files.File("stock.mdl");
    Select(m_stock);
    prompt.ExpectFile("Export .MDL (Rose) from model", path);
    prompt.ExpectMessage("Rose .mdl file exported to " + path, ".MDL export successful");
    SendMenu(Frame(), kExportRoseId);
    prompt.VerifyAndClear();
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    bytes.resize(bytes.size() * 2 / 3);
    ASSERT_TRUE(TextFile::WriteBytes(path, bytes));
    const wxString shelves = OpenNewDiagram(m_stock, "Shelves");
    Models()->SetModified(false);
    m_stock->SetTag("load_quid", "QUIDS");
    AX_UuidRemap::ForgetAnswer();
    Select(m_stock);
    prompt.ExpectFile("Import .mdl (Rose) file to model", path);
    prompt.ExpectMessageContaining("", ".MDL Import Warnings");
    prompt.ExpectMessageContaining("Nothing was imported: the package Stock holds what it held before.\n",
                                   "Rose .mdl Import failed");
    SendMenu(Frame(), kImportRoseId);
    prompt.VerifyAndClear();
    EXPECT_EQ(Members(m_stock), "Item;");
    EXPECT_NE(DiagramManager()->FindOpenDiagram(shelves), nullptr) << "the failed import closed the window";
    // Neither box of the failed read says it was imported.
    ASSERT_GE(prompt.underBoxes.size(), 2u);
    EXPECT_EQ(prompt.underBoxes.end()[-2].utf8_string(),
              (".MDL Import Warnings|Importing file " + path + " failed").utf8_string());
    EXPECT_EQ(prompt.underBoxes.back().utf8_string(), "Rose .mdl Import failed|Importing Rose .mdl failed!");
}

// The target Shop also holds a class Gone and a sub-package Sub whose
// diagram is open; the package Stock relates Item to Order (a
// generalization) and to Gone (a dependency), and its closed diagram shows
// all three with both lines. Returns the open diagram's uuid.
class ImportReplaces : public InterchangeCommands
{
protected:
    wxString Prepare()
    {
        m_order = Member(m_shop, "Order");
        m_item = Member(m_stock, "Item");
        auto* gone = new MClass(MKind::Class, "Gone");
        EXPECT_TRUE(m_shop->AddOwned(gone, true));
        m_gone = gone;
        auto* sub = new MPackage("Sub");
        EXPECT_TRUE(m_shop->AddOwned(sub, true));
        const wxString inside = OpenNewDiagram(sub, "Inside");
        auto* general = new MGeneralization(MKind::Generalization, "");
        general->m_sourceUuid = m_item->GetUuid();
        general->m_targetUuid = m_order->GetUuid();
        EXPECT_TRUE(m_stock->AddOwned(general, true));
        m_general = general->GetUuid();
        auto* needs = new MDependency("needs");
        needs->m_sourceUuid = m_item->GetUuid();
        needs->m_targetUuid = gone->GetUuid();
        EXPECT_TRUE(m_stock->AddOwned(needs, true));
        auto* shelves = new MDiagram(1, "Shelves");
        EXPECT_TRUE(m_stock->AddOwned(shelves, true));
        m_shelves = shelves;
        std::vector<wxString> ids;
        for (const MElement* shown : {m_order, m_gone, m_item}) {
            auto* record = new MDiagramElement(wxString());
            record->NewUuid();
            record->m_elementUuid = shown->GetUuid();
            record->m_shapeClass = "AX_ClassShape";
            shelves->AddDiagramElement(record);
            ids.push_back(record->GetUuid());
        }
        const std::pair<const MElement*, int> lines[] = {{general, 0}, {needs, 1}};
        for (const auto& [relationship, to] : lines) {
            auto* record = new MDiagramLine(wxString());
            record->NewUuid();
            record->m_elementUuid = relationship->GetUuid();
            record->SetTag("sourceId", ids[2]);
            record->SetTag("targetId", ids[static_cast<size_t>(to)]);
            shelves->AddDiagramElement(record);
        }
        DiagramManager()->RefreshAll();
        Models()->SetModified(false);
        EXPECT_TRUE(ReferencesToNothing(*Models()->GetModel()).empty());
        return inside;
    }
    // After the import: the window under the target is closed, nothing
    // points at nothing, and the model saves without a word.
    void CheckReplaced(const wxString& inside)
    {
        EXPECT_EQ(DiagramManager()->FindOpenDiagram(inside), nullptr) << "the window outlived its package";
        EXPECT_EQ(ReferencesToNothing(*Models()->GetModel()), std::vector<wxString>());
        const auto* general = dynamic_cast<MGeneralization*>(Models()->FindElement(m_general));
        ASSERT_NE(general, nullptr) << "the generalization to Order went";
        const MElement* order = Models()->FindElement(general->m_targetUuid);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->GetName(), "Order");
        EXPECT_EQ(order->GetOwnerUuid(), m_shop->GetUuid());
        // An unexpected "Storing diagram meta elements failed!" fails here.
        Models()->GetModel()->SetFileName(m_files.File("replaced.xkvd"));
        EXPECT_TRUE(Models()->SaveModelAs(m_files.File("replaced.xkvd"), false, false));
        prompt.VerifyAndClear();
    }

    MElement* m_order = nullptr;
    MElement* m_item = nullptr;
    MElement* m_gone = nullptr;
    MDiagram* m_shelves = nullptr;
    wxString m_general;
};

TEST_F(ImportReplaces, XmiImportJoinsOrRemovesWhatOtherPackagesHeld)
{
    const wxString inside = Prepare();
    const wxString path = m_files.File("shop.xmi");
    ASSERT_TRUE(wxCopyFile(kvtest::DataFile("xmi1/rollback/shop_other_tool.xmi"), path));
    Select(m_shop);
    prompt.ExpectFile("Import XMI to model", path);
    prompt.ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    prompt.ExpectMessage("XMI imported to package Shop. Removed 1 relationship and 1 diagram shape of "
                         "other packages that named elements the import replaced (Dependency needs)",
                         "XMI Import");
    SendMenu(Frame(), kImportXmiId);
    prompt.VerifyAndClear();
    EXPECT_EQ(Members(m_shop), "Order;Invoice;");
    EXPECT_EQ(DiagramManager()->GetSelectedUuid().utf8_string(), m_shop->GetUuid().utf8_string());
    // Shelves shows the new Order and Item, with the generalization's line.
    std::vector<wxString> shown;
    for (const auto& record : m_shelves->m_items)
        if (const MElement* element = Models()->FindElement(record->m_elementUuid))
            shown.push_back(element->GetName());
    EXPECT_EQ(shown, (std::vector<wxString>{"Order", "Item", ""}));
    CheckReplaced(inside);
}

TEST_F(ImportReplaces, RoseImportLeavesNothingPointingAtNothing)
{
    const wxString path = m_files.File("shop.mdl");
    Select(m_shop);
    prompt.ExpectFile("Export .MDL (Rose) from model", path);
    prompt.ExpectMessage("Rose .mdl file exported to " + path, ".MDL export successful");
    SendMenu(Frame(), kExportRoseId);
    prompt.VerifyAndClear();
    const wxString inside = Prepare();
    m_shop->SetTag("load_quid", "QUIDS");
    AX_UuidRemap::ForgetAnswer();
    Select(m_shop);
    prompt.ExpectFile("Import .mdl (Rose) file to model", path);
    ExpectUuidQuestion();
    prompt.ExpectMessageContaining("Rose .mdl file imported to package", "Rose .mdl import successful");
    SendMenu(Frame(), kImportRoseId);
    prompt.VerifyAndClear();
    CheckReplaced(inside);
}

} // namespace
