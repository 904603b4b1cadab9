// The main window's code engineering commands through the scripted prompt
// and dialogs: Generate and Analyze Code, Edit Code and operation bodies in
// a stand-in editor, Reverse to Sequence Diagram, Merge Members to Owner,
// Keep Under and Import Code.

#include "ShellFixture.h"

#include "app/AX_Services.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_AskDialogs.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_ImportCodeDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MNote.h"
#include "model/MOperation.h"
#include "model/PathUtil.h"
#include "shapes/AX_Settings.h"

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace {

using namespace shelltest;

wxString ReadText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text);
    return text;
}

void WriteText(const wxString& path, const wxString& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(text);
}

// Waits for a file an editor started without waiting writes.
bool WaitForFile(const wxString& path)
{
    for (int i = 0; i < 500 && !wxFileExists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return wxFileExists(path);
}

class CodeCommands : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        MModel* model = Models()->GetModel();
        model->GetRoot()->m_name = "Bank";
        m_source = m_home.File("src");
        wxFileName::Mkdir(m_source, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        model->GetProperties().sourceDir = m_source;
        model->GetProperties().codeLanguage = 2;
        m_design = dynamic_cast<MPackage*>(model->FindElementByName("DesignView"));
        ASSERT_TRUE(m_design);
        DiagramManager()->RefreshAll();
        Models()->SetModified(false);
    }
    void TearDown() override
    {
        AX_Frame::SetSourceFileChooser({});
        ThePrompt().VerifyAndClear();
        if (Models())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    template <typename T>
    T* Add(T* element, MContainer* owner)
    {
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    MClass* AddClass(const wxString& name, MContainer* owner = nullptr)
    {
        return Add(new MClass(MKind::Class, name), owner ? owner : m_design);
    }
    MOperation* AddOperation(MClass* cls, const wxString& name, const wxString& body)
    {
        auto* operation = new MOperation(name);
        operation->m_implementation = body;
        cls->AddOperation(operation, true);
        return operation;
    }
    void Select(const MElement* element)
    {
        DiagramManager()->RefreshAll();
        DiagramManager()->SelectTreeItem(element->GetUuid(), false);
    }
    // A shell script standing in for the user's editor: it writes how many
    // arguments it got and each on its own line into its log, then puts
    // `text` into the file it was given.
    wxString WriteEditor(const wxString& directory, const wxString& name, const wxString& text)
    {
        wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const wxString path = directory + "/" + name;
        m_editorLog = m_home.File("editor.log");
        wxRemoveFile(m_editorLog);
        WriteText(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + m_editorLog +
                            "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + m_editorLog +
                            "'; done\nprintf '%s' '" + text + "' > \"$1\"\n");
        wxExecute("chmod +x '" + path + "'", wxEXEC_SYNC);
        return path;
    }
    // The arguments the stand-in editor got, after their count.
    wxArrayString EditorArguments()
    {
        wxArrayString lines = wxSplit(ReadText(m_editorLog), '\n');
        if (!lines.empty() && lines.Last().empty())
            lines.RemoveAt(lines.size() - 1);
        return lines;
    }
    void Expect(const wxString& title, const std::function<void(wxDialog&)>& driver)
    {
        m_dialogs.Expect(title, driver);
    }
    static void Press(wxDialog& dialog, int id) { kvtest::PressButton(dialog, id); }

    wxString m_source;
    wxString m_editorLog;
    MPackage* m_design = nullptr;
};

// --- operation bodies in the editor ---

struct BodyCase
{
    const char* name;
    const char* sourceDirectory; // below the home folder
    const char* operation;       // empty: no operation
    bool editorOnPath;
};

class EditedBodies : public CodeCommands, public ::testing::WithParamInterface<BodyCase>
{
};

// The body goes to the editor in a file directly in the source directory,
// whatever characters the directory and the operation's name hold; the
// editor gets the path as its one argument, nothing else runs, the edited
// text comes back and the file is gone afterwards.
TEST_P(EditedBodies, ReachTheEditorAsOneArgumentAndComeBack)
{
    const BodyCase& item = GetParam();
    const wxString source = m_home.File(item.sourceDirectory);
    wxFileName::Mkdir(source, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Models()->GetModel()->GetProperties().sourceDir = source;
    const wxString tools = m_home.File("tools");
    const wxString editor = WriteEditor(tools, "kv-edit", "edited();");
    wxString savedPath;
    wxGetEnv("PATH", &savedPath);
    if (item.editorOnPath) {
        wxSetEnv("PATH", tools + ":" + savedPath);
        Settings()->editor = "kv-edit";
    } else {
        Settings()->editor = editor;
    }
    MClass* cls = AddClass("Shop");
    MOperation* operation =
        wxString(item.operation).empty() ? nullptr : AddOperation(cls, item.operation, "old();");

    const wxString workingDirectory = wxGetCwd();
    wxString body = "old();";
    EXPECT_TRUE(Frame()->EditMethodCode(body, operation));
    wxSetEnv("PATH", savedPath);
    EXPECT_EQ(body, "edited();");

    const wxArrayString arguments = EditorArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "1");
    const wxFileName passed(arguments[1]);
    EXPECT_EQ(passed.GetPath(), source);
    wxString expectedName = "_method.txt";
    if (operation) {
        wxString uuid = operation->GetUuid();
        uuid.Replace(":", "_");
        wxString name = item.operation;
        name.Replace(":", "_");
        name.Replace("/", "_");
        while (name.StartsWith("."))
            name = "_" + name.Mid(1);
        expectedName = "_" + name + "-" + uuid + ".txt";
    }
    EXPECT_EQ(passed.GetFullName(), expectedName);
    EXPECT_FALSE(wxFileExists(arguments[1]));
    // Nothing that the directory's name spells ran.
    for (const wxString& directory : {source, workingDirectory, m_home.Path()})
        EXPECT_FALSE(wxFileExists(directory + "/x")) << directory;
    wxArrayString left;
    wxDir::GetAllFiles(source, &left);
    EXPECT_TRUE(left.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditedBodies,
    ::testing::Values(BodyCase{"PlainNameOnThePath", "src", "getValue", true},
                      BodyCase{"ColonsBecomeUnderscores", "src", "get:value", false},
                      BodyCase{"NoOperation", "src", "", false},
                      BodyCase{"SlashesStayInTheDirectory", "src", "operator/", false},
                      BodyCase{"DotsCannotClimbOut", "src", "../../escape", true},
                      BodyCase{"BlanksAndQuotes", "my src 'a' \"b\"", "run", false},
                      BodyCase{"DollarSemicolonAndCommand", "s$HOME;x $(touch x) `touch x`",
                               "run", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeCommands, BodyEditorNeedsAnEditorAndSaysWhenItCannotStart)
{
    Settings()->editor.clear();
    wxString body = "keep();";
    ThePrompt().ExpectMessage("No editor defined.", "Problem");
    EXPECT_FALSE(Frame()->EditMethodCode(body, nullptr));
    EXPECT_EQ(body, "keep();");

    // An editor that cannot start: the unchanged text comes back.
    Settings()->editor = m_home.File("no-such-editor");
    ThePrompt().ExpectMessage("Cannot start editor!\nEditor: " + Settings()->editor, "Problem");
    EXPECT_TRUE(Frame()->EditMethodCode(body, nullptr));
    EXPECT_EQ(body, "keep();");
    EXPECT_FALSE(wxFileExists(m_source + "/_method.txt"));
}

// --- source files in the editor ---

struct SourceCase
{
    const char* name;
    int language;
    bool proC;
    int answer; // to the header question; 0: none asked
    const char* extension;
};

class EditedSources : public CodeCommands, public ::testing::WithParamInterface<SourceCase>
{
};

TEST_P(EditedSources, OpenTheFileOfTheLanguageAndAnswer)
{
    const SourceCase& item = GetParam();
    MClass* cls = AddClass("Order");
    cls->m_codeLanguage = static_cast<unsigned char>(item.language);
    if (item.proC)
        cls->AddConstraint(new MConstraint("pro_c"));
    const wxString expected = m_source + "/DesignView/Order" + item.extension;
    WriteText(expected, "// source\n");
    Settings()->editor = WriteEditor(m_home.File("tools"), "kv-edit", "// edited");
    Select(cls);
    if (item.language == 4)
        ThePrompt().ExpectMessage("Edit C header file? Choose 'No' for implementation file.",
                                  "Select", item.answer);
    else if (item.language == 1)
        ThePrompt().ExpectMessage("Edit C++ header file? Choose 'No' for implementation file.",
                                  "Select", item.answer);
    SendMenu(Frame(), CommandId::kEditCode);
    ASSERT_TRUE(WaitForFile(m_editorLog));
    const wxArrayString arguments = EditorArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[1], expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditedSources,
    ::testing::Values(SourceCase{"JavaFile", 2, false, 0, ".java"},
                      SourceCase{"CppHeaderOnYes", 1, false, wxYES, ".h"},
                      SourceCase{"CppImplementationOnNo", 1, false, wxNO, ".cpp"},
                      SourceCase{"CImplementation", 4, false, wxNO, ".c"},
                      SourceCase{"ProCImplementationWithItsDot", 4, true, wxNO, ".pc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeCommands, EditCodeNeedsAClassAnEditorAndTheFile)
{
    Settings()->editor = WriteEditor(m_home.File("tools"), "kv-edit", "x");
    Select(m_design);
    ThePrompt().ExpectMessage("Select a class or interface in the model tree first", "Hint");
    SendMenu(Frame(), CommandId::kEditCode);

    MClass* cls = AddClass("Never");
    Select(cls);
    ThePrompt().ExpectMessage("File: " + m_source + "/DesignView/Never.java", "Cannot open");
    SendMenu(Frame(), CommandId::kEditCode);

    Settings()->editor.clear();
    ThePrompt().ExpectMessage("No editor defined.", "Problem");
    SendMenu(Frame(), CommandId::kEditCode);
    EXPECT_FALSE(wxFileExists(m_editorLog));
}

} // namespace
