// The main window's code engineering commands through the scripted prompt
// and dialogs: Generate and Analyze Code, Edit Code and operation bodies in
// a stand-in editor, Reverse to Sequence Diagram, Merge Members to Owner,
// Keep Under and Import Code.

#include "ShellFixture.h"

#include "app/AX_Services.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/MethodCodeEditor.h"
#include "dialogs/AX_AskDialogs.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_ImportCodeDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MOperation.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_Settings.h"
#include "diagrams/AX_DiagramView.h"

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <chrono>
#include <map>
#include <set>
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
        for (size_t i = 0; i < name.length() && name[i] == '.'; ++i)
            name[i] = '_';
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

// The member dialog's Code page reaches the same editor through the main
// window once the program runs.
TEST_F(CodeCommands, MemberDialogsEditButtonReachesTheEditor)
{
    Models()->GetModel()->GetProperties().sourceDir = m_source;
    Settings()->editor = WriteEditor(m_home.File("tools"), "kv-edit", "typed();");
    MOperation* operation = AddOperation(AddClass("Till"), "open", "old();");
    wxString body = "old();";
    EXPECT_TRUE(::EditMethodCode(body, operation));
    EXPECT_EQ(body, "typed();");
    EXPECT_EQ(EditorArguments().size(), 2u);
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
    const wxString expected = m_source + "/Order" + item.extension;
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

// Edit Code of a diagram shape's menu opens the file of the first selected
// shape's class.
TEST_F(CodeCommands, DiagramEditCodeOpensTheFirstSelectedClassesFile)
{
    MClass* order = AddClass("Order");
    const wxString expected = m_source + "/Order.java";
    WriteText(expected, "// source\n");
    Settings()->editor = WriteEditor(m_home.File("tools"), "kv-edit", "// edited");
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    ASSERT_TRUE(diagram);
    diagram->GetDiagramView()->DropModelElement(order->GetUuid(), 200, 150);
    wxShape* shape = diagram->FindShapeByElementUuid(order->GetUuid());
    ASSERT_TRUE(shape);
    diagram->GetDiagramView()->SelectAll(false);
    shape->Select(true);
    diagram->GetDiagramView()->SetShapeSelected(shape, true);
    SendMenu(Frame(), CommandId::kDiagramEditCode);
    ASSERT_TRUE(WaitForFile(m_editorLog));
    const wxArrayString arguments = EditorArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[1], expected);
}

TEST_F(CodeCommands, EditCodeNeedsAClassAnEditorAndTheFile)
{
    Settings()->editor = WriteEditor(m_home.File("tools"), "kv-edit", "x");
    Select(m_design);
    ThePrompt().ExpectMessage("Select a class or interface in the model tree first", "Hint");
    SendMenu(Frame(), CommandId::kEditCode);

    MClass* cls = AddClass("Never");
    Select(cls);
    ThePrompt().ExpectMessage("File: " + m_source + "/Never.java", "Cannot open");
    SendMenu(Frame(), CommandId::kEditCode);

    Settings()->editor.clear();
    ThePrompt().ExpectMessage("No editor defined.", "Problem");
    SendMenu(Frame(), CommandId::kEditCode);
    EXPECT_FALSE(wxFileExists(m_editorLog));
}

// --- Generate Code and Analyze Code ---

TEST_F(CodeCommands, GenerateCodeAsksForTheRootOrStopsWithAHint)
{
    MClass* holder = AddClass("Holder");
    auto* attribute = new MAttribute("count");
    holder->AddAttribute(attribute, true);
    Select(attribute);
    ThePrompt().ExpectMessage("Use model root?\n", "Generate Code", wxNO);
    ThePrompt().ExpectMessage("Select package or class in the model tree first", "Hint");
    SendMenu(Frame(), CommandId::kTreeGenerateCode);

    MClass* off = AddClass("Off");
    off->m_generate = false;
    Select(off);
    ThePrompt().ExpectMessage("Code engineering is not activated for this element", "Hint");
    SendMenu(Frame(), CommandId::kTreeGenerateCode);

    // Cancelled at the confirmation: nothing is written.
    MClass* order = AddClass("Order");
    Select(order);
    wxString asked;
    Expect("Generate Code", [&](wxDialog& dialog) {
        asked = dynamic_cast<AX_AskEngineerDialog&>(dialog).GetCheckBox() ? "box" : "no box";
        Press(dialog, kDialogCancel);
    });
    SendMenu(Frame(), CommandId::kTreeGenerateCode);
    EXPECT_EQ(asked, "no box");
    wxArrayString files;
    wxDir::GetAllFiles(m_source, &files);
    EXPECT_TRUE(files.empty());

    Expect("Generate Code", [](wxDialog& dialog) { Press(dialog, kDialogOK); });
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kTreeGenerateCode);
    wxDir::GetAllFiles(m_source, &files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].EndsWith("/Order.java")) << files[0];
}

// A new user's first generation: a model made from the C++ template names no
// source directory. Ctrl+G on its class diagram asks where the code goes,
// starting in the user's home folder (the model has no file yet), and
// writes nothing until a folder is chosen; the folder chosen is kept in the
// model, so the next run asks nothing.
class FirstGeneration : public Shell
{
protected:
    void TearDown() override
    {
        ThePrompt().VerifyAndClear();
        if (Models() && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    // Every file below the folder whose name starts with the class's name.
    static std::vector<wxString> FilesOf(const wxString& folder, const wxString& name)
    {
        std::vector<wxString> found;
        wxArrayString files;
        if (wxDirExists(folder))
            wxDir::GetAllFiles(folder, &files, name + ".*");
        for (const wxString& file : files)
            found.push_back(file);
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(FirstGeneration, TemplateWithoutSourceDirectoryAsksAndWritesNothingUntilAnswered)
{
    WriteWorkspace("h\nM \nW \n");
    ASSERT_TRUE(Start());
    const wxString models = m_home.Path() + "/Korvanta/models";
    wxArrayString templates;
    wxDir::GetAllFiles(models, &templates, "*.xkvt", wxDIR_FILES);
    for (const wxString& file : templates)
        if (!file.EndsWith("/CppBaseModel.xkvt"))
            wxRemoveFile(file);
    ASSERT_TRUE(wxFileExists(models + "/CppBaseModel.xkvt"));
    ThePrompt().ExpectChoice("Select model template (ESC for empty model)", "New Model", 0);
    SendMenu(Frame(), CommandId::kNewModel);
    ThePrompt().VerifyAndClear();
    MModel* model = Models()->GetModel();
    ASSERT_TRUE(ExpandSourcePath(model->GetProperties().sourceDir).empty());
    MPackage* design = model->GetRoot();
    // A name no other file on the machine has, so a stray file shows.
    const wxString name = "LedgerOfFirstGeneration";
    auto* ledger = new MClass(MKind::Class, name);
    ASSERT_TRUE(design->AddOwned(ledger, true));
    DiagramManager()->RefreshAll();
    DiagramManager()->SelectTreeItem(design->GetUuid(), false);
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Ledgers");
    ASSERT_TRUE(diagram);
    diagram->GetDiagramView()->DropModelElement(ledger->GetUuid(), 200, 150);
    ASSERT_TRUE(diagram->FindShapeByElementUuid(ledger->GetUuid()));
    const wxString question =
        "Choose the folder for the generated code (the model names no source directory)";

    // Cancelled: nothing anywhere, and the model still names no folder.
    m_dialogs.Expect("Generate Code", [](wxDialog& dialog) { kvtest::PressButton(dialog, kDialogOK); });
    ThePrompt().ExpectDir(question, "");
    SendMenu(Frame(), CommandId::kGenerateCode);
    ThePrompt().VerifyAndClear();
    ASSERT_FALSE(ThePrompt().FileSelectorFolders().empty());
    EXPECT_EQ(ThePrompt().FileSelectorFolders().back(), wxGetHomeDir());
    EXPECT_EQ(ThePrompt().StatusText(0), "Code generation cancelled: no source directory chosen.");
    EXPECT_EQ(FilesOf(m_home.Path(), name), std::vector<wxString>{});
    // Whatever a faulty run wrote into the file system's root is named and
    // taken away again.
    for (wxString stray = wxFindFirstFile("/" + name + ".*", wxFILE); !stray.empty();
         stray = wxFindNextFile()) {
        ADD_FAILURE() << "written into the root: " << stray;
        wxRemoveFile(stray);
    }
    EXPECT_TRUE(model->GetProperties().sourceDir.empty());

    // Answered: the files go into the folder chosen, which the model keeps.
    const wxString chosen = m_home.File("ledger-src");
    wxFileName::Mkdir(chosen, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_dialogs.Expect("Generate Code", [](wxDialog& dialog) { kvtest::PressButton(dialog, kDialogOK); });
    ThePrompt().ExpectDir(question, chosen);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kGenerateCode);
    ThePrompt().VerifyAndClear();
    const std::vector<wxString> written = FilesOf(m_home.Path(), name);
    EXPECT_EQ(written.size(), 2u);
    for (const wxString& file : written)
        EXPECT_TRUE(file.StartsWith(chosen + "/" + name + ".")) << file;
    EXPECT_EQ(model->GetProperties().sourceDir, chosen);
    EXPECT_TRUE(model->IsModified());

    // The next run writes there without asking.
    m_dialogs.Expect("Generate Code", [](wxDialog& dialog) { kvtest::PressButton(dialog, kDialogOK); });
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kGenerateCode);
}

// The code root is checked before anything else; the integral-code warning
// comes once per run of the program, and the check box shows the choice of
// the previous analysis.
TEST_F(CodeCommands, AnalyzeCodeChecksTheRootWarnsOnceAndRemembersTheChoice)
{
    ModelRec& properties = Models()->GetModel()->GetProperties();
    properties.sourceDir = m_home.File("missing");
    ThePrompt().ExpectMessage("Cannot access code root directory " + m_home.File("missing") +
                                  "\nVerify file settings in model properties.",
                              "Problem");
    SendMenu(Frame(), CommandId::kTreeAnalyzeCode);

    properties.sourceDir = m_source;
    properties.integralMethodCode = true;
    MClass* order = AddClass("Order");
    auto* count = new MAttribute("count");
    count->m_typeText = "int";
    order->AddAttribute(count, true);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    ASSERT_TRUE(AX_Services::Get()->GetCodeManager()->GenerateCode(order, 2));
    Select(order);
    ThePrompt().ExpectMessage("Integral code is meant to be used with forward engineering only.\n"
                              "Use code analyze with caution.",
                              "Warning");
    Expect("Analyze Code", [](wxDialog& dialog) {
        wxCheckBox* box = dynamic_cast<AX_AskEngineerDialog&>(dialog).GetCheckBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetLabel(), "Resolve dependencies");
        EXPECT_FALSE(box->GetValue());
        box->SetValue(true);
        Press(dialog, kDialogOK);
    });
    ThePrompt().ExpectMessage("Code analyzed successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kTreeAnalyzeCode);
    EXPECT_TRUE(Models()->GetModel()->IsModified());

    Models()->SetModified(false);
    Expect("Analyze Code", [](wxDialog& dialog) {
        EXPECT_TRUE(dynamic_cast<AX_AskEngineerDialog&>(dialog).GetCheckBox()->GetValue());
        dynamic_cast<AX_AskEngineerDialog&>(dialog).GetCheckBox()->SetValue(false);
        Press(dialog, kDialogCancel);
    });
    SendMenu(Frame(), CommandId::kTreeAnalyzeCode);
    EXPECT_FALSE(Models()->GetModel()->IsModified());
}

// --- sequence diagram from code ---

TEST_F(CodeCommands, SequenceDiagramsComeFromJavaAndCppBodiesOnly)
{
    // A generated Java class: the body is read from its file.
    MClass* shop = AddClass("Shop");
    MClass* till = AddClass("Till");
    auto* field = new MAttribute("till");
    field->m_typeText = "Till";
    shop->AddAttribute(field, true);
    AddOperation(till, "open", "");
    MOperation* run = AddOperation(shop, "run", "");
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    ASSERT_TRUE(AX_Services::Get()->GetCodeManager()->GenerateCode(m_design, 2));
    const wxString shopFile = m_source + "/Shop.java";
    wxString text = ReadText(shopFile);
    const int block = text.Find("//#UBLK-BEG-METHOD " + run->GetUuid());
    ASSERT_NE(block, wxNOT_FOUND) << text;
    const size_t bodyStart = text.find("\n", text.find("{", static_cast<size_t>(block)));
    text.insert(bodyStart + 1, "      m_till.open();\n");
    WriteText(shopFile, text);
    Select(run);
    ThePrompt().ExpectMessageContaining("This is experimental sequence diagram reverse engineering "
                                        "tool.\n",
                                        "NOTICE");
    SendMenu(Frame(), CommandId::kSequenceFromCode);
    AX_Diagram* opened = DiagramManager()->GetCurrentDiagram();
    ASSERT_TRUE(opened);
    auto* record = dynamic_cast<MDiagram*>(Models()->FindElement(opened->GetUuid()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetName(), "sqdiag_run");
    EXPECT_EQ(record->m_diagramKind, DiagramKind::Sequence);
    auto* main = dynamic_cast<MCollaboration*>(Models()->FindElement(record->GetOwnerUuid()));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetName(), "main");
    EXPECT_EQ(main->GetOwnerUuid(), shop->GetUuid());
    EXPECT_FALSE(record->m_items.empty());
    // The window shows what the records hold: the two lifelines side by
    // side in the order their classes were met (the window tidies their
    // spacing) and the call between them.
    std::vector<AX_ObjectShape*> objects;
    std::vector<AX_MessageShape*> messages;
    for (wxShape* shape : *opened->GetShapeList()) {
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
            objects.push_back(object);
        if (auto* message = dynamic_cast<AX_MessageShape*>(shape))
            messages.push_back(message);
    }
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_LT(objects[0]->GetX(), objects[1]->GetX());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->GetFromObject(), objects[0]);
    EXPECT_EQ(messages[0]->GetToObject(), objects[1]);

    // A C++ class with its body in the model: no second notice, its own
    // collaboration "main".
    Models()->GetModel()->GetProperties().integralMethodCode = true;
    MClass* engine = AddClass("Engine");
    engine->m_codeLanguage = 1;
    MClass* pump = AddClass("Pump");
    pump->m_codeLanguage = 1;
    auto* pumpField = new MAttribute("pump");
    pumpField->m_typeText = "Pump*";
    engine->AddAttribute(pumpField, true);
    AddOperation(pump, "push", "");
    MOperation* start = AddOperation(engine, "start", "m_pump->push();");
    Select(start);
    SendMenu(Frame(), CommandId::kSequenceFromCode);
    opened = DiagramManager()->GetCurrentDiagram();
    ASSERT_TRUE(opened);
    record = dynamic_cast<MDiagram*>(Models()->FindElement(opened->GetUuid()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetName(), "sqdiag_start");
    main = dynamic_cast<MCollaboration*>(Models()->FindElement(record->GetOwnerUuid()));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetOwnerUuid(), engine->GetUuid());

    // A second run keeps the first diagram beside the new one, in the same
    // collaboration.
    const wxString first = record->GetUuid();
    Select(start);
    SendMenu(Frame(), CommandId::kSequenceFromCode);
    EXPECT_TRUE(Models()->FindElement(first));
    EXPECT_NE(DiagramManager()->GetCurrentDiagram()->GetUuid(), first);
    EXPECT_EQ(main->m_diagrams.size(), 2u);

    MClass* sharp = AddClass("Sharp");
    sharp->m_codeLanguage = 3;
    Select(AddOperation(sharp, "go", "x.y();"));
    ThePrompt().ExpectMessage("Language C# not supported in sequence diagram engineering.\n"
                              "Currently only C++ and Java are supported.",
                              "Sequence Diagram Reverse Engineering");
    SendMenu(Frame(), CommandId::kSequenceFromCode);

    Select(AddOperation(shop, "idle", ""));
    ThePrompt().ExpectMessage("No method calls could be detected, diagram won't be created.\n"
                              "Only objects known to the model are considered.\n",
                              "Sequence Diagram Reverse Engineering");
    SendMenu(Frame(), CommandId::kSequenceFromCode);
}

// Real Java files read in by Import Code with a new model's settings (bodies
// not kept in the model, the attribute prefix "m_"): Reverse to Sequence
// Diagram reads the body the import kept and follows the calls on a field
// (imported as an association's role) named without the prefix. An operation whose body is nowhere to read
// names the setting that keeps bodies in the model.
TEST_F(CodeCommands, SequenceDiagramReadsTheBodiesImportKept)
{
    ModelRec& properties = Models()->GetModel()->GetProperties();
    ASSERT_FALSE(properties.integralMethodCode);
    ASSERT_EQ(Models()->GetAttributePrefix(), "m_");
    const wxString folder = m_home.File("imported");
    WriteText(folder + "/Drawer.java",
              "public class Drawer {\n  public void open() {}\n  public void close() {}\n}\n");
    WriteText(folder + "/Kiosk.java",
              "public class Kiosk {\n  private Drawer drawer;\n  public void sell() {\n"
              "    drawer.open();\n    drawer.close();\n  }\n  public void rest() {}\n}\n");
    wxArrayString files;
    files.Add(folder + "/Drawer.java");
    files.Add(folder + "/Kiosk.java");
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully", "Information");
    ASSERT_TRUE(AX_Services::Get()->GetCodeManager()->ImportCode(m_design, folder, wxString(),
                                                                 true, false, false, files));
    ThePrompt().VerifyAndClear();
    auto* kiosk = dynamic_cast<MClass*>(Models()->GetModel()->FindElementByName("Kiosk"));
    ASSERT_TRUE(kiosk);
    MOperation* sell = nullptr;
    MOperation* rest = nullptr;
    for (size_t i = 0; i < kiosk->m_operations.size(); ++i) {
        MOperation* operation = kiosk->OperationAt(i);
        if (operation->GetName() == "sell")
            sell = operation;
        if (operation->GetName() == "rest")
            rest = operation;
    }
    ASSERT_TRUE(sell && rest);

    Select(sell);
    ThePrompt().ExpectMessageContaining("This is experimental sequence diagram reverse engineering "
                                        "tool.\n",
                                        "NOTICE");
    SendMenu(Frame(), CommandId::kSequenceFromCode);
    ThePrompt().VerifyAndClear();
    AX_Diagram* opened = DiagramManager()->GetCurrentDiagram();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Models()->FindElement(opened->GetUuid())->GetName(), "sqdiag_sell");
    std::vector<wxString> called;
    for (wxShape* shape : *opened->GetShapeList())
        if (auto* message = dynamic_cast<AX_MessageShape*>(shape))
            if (const MElement* element = Models()->FindElement(message->GetElementUuid()))
                called.push_back(element->GetName());
    EXPECT_EQ(called.size(), 2u);

    // Without a kept body and without a generated file: the setting to
    // change is named. The notice came once.
    rest->m_implementation.clear();
    Select(rest);
    ThePrompt().ExpectMessage(
        "No method calls could be detected, diagram won't be created.\n"
        "The body of rest was found neither in the model nor between its user-block markers "
        "in\n" + AX_Services::Get()->GetCodeManager()->GetMethodSourcePath(*kiosk) +
            "\nSwitch on \"Integral method implementation code\" "
        "in the model properties, then run Analyze Code (or Import Code) on the class again.",
        "Sequence Diagram Reverse Engineering");
    SendMenu(Frame(), CommandId::kSequenceFromCode);
}

// --- merging an inner class, Keep Under ---

TEST_F(CodeCommands, MergeMovesAnInnerClassesMembersToItsOwner)
{
    MClass* outer = AddClass("Outer");
    Select(outer);
    ThePrompt().ExpectMessage("Select an inner class to merge with its owner",
                              "Not an inner class");
    SendMenu(Frame(), CommandId::kMergeInnerClass);

    MClass* inner = AddClass("Inner", outer);
    inner->AddAttribute(new MAttribute("size"), true);
    AddOperation(inner, "grow", "size++;");
    Select(inner);
    ThePrompt().ExpectMessage("Merge inner class members to its owner?\n(operation cannot be undone)",
                              "Merge Members", wxNO);
    SendMenu(Frame(), CommandId::kMergeInnerClass);
    EXPECT_EQ(outer->m_attributes.size(), 0u);

    ThePrompt().ExpectMessage("Merge inner class members to its owner?\n(operation cannot be undone)",
                              "Merge Members", wxYES);
    SendMenu(Frame(), CommandId::kMergeInnerClass);
    ASSERT_EQ(outer->m_attributes.size(), 1u);
    ASSERT_EQ(outer->m_operations.size(), 1u);
    EXPECT_EQ(outer->m_attributes[0]->GetName(), "size");
    EXPECT_EQ(outer->m_operations[0]->GetName(), "grow");
    EXPECT_EQ(outer->m_attributes[0]->GetOwnerUuid(), outer->GetUuid());
    EXPECT_TRUE(inner->m_attributes.empty());
    EXPECT_TRUE(inner->m_operations.empty());
    EXPECT_TRUE(Models()->FindElement(inner->GetUuid()));
}

TEST_F(CodeCommands, KeepUnderTwiceLeavesNoTag)
{
    auto* diagram = Add(new MDiagram(1, "Overview"), m_design);
    Select(diagram);
    SendMenu(Frame(), CommandId::kKeepUnder);
    bool flag = false;
    EXPECT_TRUE(diagram->GetTagBool("keep_under", flag) && flag);
    Select(diagram);
    SendMenu(Frame(), CommandId::kKeepUnder);
    wxString text;
    EXPECT_FALSE(diagram->GetTag("keep_under", text));
    // A package is no diagram: nothing happens.
    Select(m_design);
    SendMenu(Frame(), CommandId::kKeepUnder);
    EXPECT_FALSE(m_design->GetTag("keep_under", text));
}

// --- Import Code ---

struct ImportAnswers
{
    wxString root;
    bool scan = true;
    wxString start;
    wxString rules = "shop::*";
};

class ImportCodeCommand : public CodeCommands
{
protected:
    void ExpectImportDialog(const ImportAnswers& answers, wxString* offeredRoot = nullptr)
    {
        Expect("Import Code", [answers, offeredRoot](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_ImportCodeDialog&>(shown);
            if (offeredRoot)
                *offeredRoot = dialog.GetRootField()->GetValue();
            dialog.GetRootField()->SetValue(answers.root);
            dialog.GetScanBox()->SetValue(answers.scan);
            dialog.UpdateControls();
            dialog.GetStartField()->SetValue(answers.start.empty() ? answers.root : answers.start);
            dialog.GetRulesField()->SetValue(answers.rules);
            Press(shown, kDialogOK);
        });
    }
    wxString Tree() const { return wxFileName(kvtest::DataFile("app/import_java")).GetAbsolutePath(); }
};

// The checks between the dialog and the import, each ending the command
// with the working directory as it was and the dialog's rules kept.
TEST_F(ImportCodeCommand, ChecksStopWithTheRulesKeptAndTheDirectoryRestored)
{
    const wxString working = wxGetCwd();
    Select(Models()->GetModel()->GetRoot());

    // The round-trip source directory, named exactly.
    ExpectImportDialog({m_source, true, m_source});
    ThePrompt().ExpectMessage("Importing from round-trip engineering source directory!\n"
                              "You should use Analyze to engineer this source.\n"
                              "Verify your model properties.\nContinue anyway?\n",
                              "Warning", wxNO);
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_EQ(Models()->GetModel()->GetProperties().importRules, "shop::*");
    EXPECT_TRUE(Models()->GetModel()->IsModified());

    // Another letter case names another directory here: no warning, and it
    // does not exist.
    const wxString upper = m_home.File("SRC");
    ExpectImportDialog({upper, true, upper});
    ThePrompt().ExpectMessage("Cannot access import root directory " + upper, "Problem");
    SendMenu(Frame(), CommandId::kImportCode);

    // /x/a/b is not under /x/a/bb: whole names count.
    const wxString root = m_home.File("x/a/bb");
    wxFileName::Mkdir(root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(m_home.File("x/a/b/sub"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ExpectImportDialog({m_home.File("x/a/b"), true, root});
    ThePrompt().ExpectMessage("Import start directory is not under import root.\n"
                              "Cannot use import root in creating package hierarchy.\n"
                              "Continue anyway?\n",
                              "Warning", wxNO);
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_EQ(wxGetCwd(), working);

    // A start directory below the root is no question; an empty tree
    // imports nothing.
    ExpectImportDialog({m_home.File("x/a/b"), true, m_home.File("x/a/b/sub")});
    ThePrompt().ExpectMessage("No classes to reverse engineer.", "Information");
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_EQ(wxGetCwd(), working);

    // The next import offers the last root.
    wxString offered;
    ExpectImportDialog({m_home.File("x/a/b"), true, m_home.File("x/a/b/sub")}, &offered);
    ThePrompt().ExpectMessage("No classes to reverse engineer.", "Information");
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_EQ(offered, m_home.File("x/a/b"));
}

TEST_F(ImportCodeCommand, TargetIsTheSelectedPackageOrDesignView)
{
    auto* shop = Add(new MPackage("Shop"), Models()->GetModel()->GetRoot());
    MClass* order = AddClass("Order", shop);
    Select(order);
    Models()->SetModified(false);
    ThePrompt().ExpectMessageContaining("Importing code to package ", "Information");
    Expect("Import Code", [](wxDialog& dialog) { Press(dialog, kDialogCancel); });
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_FALSE(Models()->GetModel()->IsModified());

    Select(Models()->GetModel()->GetRoot());
    Expect("Import Code", [](wxDialog& dialog) { Press(dialog, kDialogCancel); });
    SendMenu(Frame(), CommandId::kImportCode);
}

// Picking the files by hand: the chooser gets the title with " and
// diagram" only while a class diagram is current, and the files chosen
// become classes of DesignView, shown on that diagram.
TEST_F(ImportCodeCommand, ChosenFilesGoOntoTheCurrentClassDiagramOnly)
{
    AX_Diagram* sequence = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Talk");
    ASSERT_TRUE(sequence);
    Select(Models()->GetModel()->GetRoot());
    ExpectImportDialog({Tree(), false, Tree()});
    ThePrompt().ExpectFiles("Import code to model", {Tree() + "/shop/Item.java"});
    ThePrompt().ExpectMessage("Code reverse engineered successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_TRUE(Models()->GetModel()->FindElementByName("Item"));
    EXPECT_EQ(ThePrompt().FileSelectorFolders(), std::vector<wxString>{Tree()});
    EXPECT_TRUE(ThePrompt().LastFilesWildcard().StartsWith("Java source (*.java)|*.java|"));
    EXPECT_TRUE(ThePrompt().LastFilesWildcard().EndsWith("All files (*.*)|*.*"));

    AX_Diagram* classes = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Types");
    ASSERT_TRUE(classes);
    const size_t before = classes->GetShapeList()->size();
    Select(Models()->GetModel()->GetRoot());
    ExpectImportDialog({Tree(), false, Tree()});
    ThePrompt().ExpectFiles("Import code to model and diagram", {Tree() + "/shop/Customer.java"});
    ThePrompt().ExpectMessage("Code reverse engineered successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kImportCode);
    MElement* customer = Models()->GetModel()->FindElementByName("Customer");
    ASSERT_TRUE(customer);
    // One class per class of the file, shown once.
    const auto* owner = dynamic_cast<MContainer*>(Models()->FindElement(customer->GetOwnerUuid()));
    ASSERT_TRUE(owner);
    EXPECT_EQ(std::count_if(owner->m_members.begin(), owner->m_members.end(),
                            [](const MElement* member) { return member->GetName() == "Customer"; }),
              1);
    EXPECT_TRUE(classes->FindShapeByElementUuid(customer->GetUuid()));
    EXPECT_GT(classes->GetShapeList()->size(), before);
    EXPECT_FALSE(sequence->FindShapeByElementUuid(customer->GetUuid()));

    // Cancelling the file selector imports nothing.
    const size_t shapes = classes->GetShapeList()->size();
    const size_t owned = m_design->m_members.size();
    Select(Models()->GetModel()->GetRoot());
    ExpectImportDialog({Tree(), false, Tree()});
    ThePrompt().ExpectFiles("Import code to model and diagram", {});
    SendMenu(Frame(), CommandId::kImportCode);
    EXPECT_EQ(classes->GetShapeList()->size(), shapes);
    EXPECT_EQ(m_design->m_members.size(), owned);
}

// The whole road: generate a class's code, edit its operation's block on
// disk, analyse it back with its diagram current, generate again with the
// edit kept, import a Java tree onto a new class diagram laid out, save and
// reopen with the classes, members and lines there.
TEST_F(ImportCodeCommand, GenerateEditAnalyzeRegenerateImportSaveAndReopen)
{
    MClass* account = AddClass("Account");
    auto* balance = new MAttribute("balance");
    balance->m_typeText = "int";
    account->AddAttribute(balance, true);
    MOperation* deposit = AddOperation(account, "deposit", "");
    AX_Diagram* overview = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Overview");
    ASSERT_TRUE(overview);
    overview->GetDiagramView()->DropModelElement(account->GetUuid(), 200, 150);
    ASSERT_TRUE(overview->FindShapeByElementUuid(account->GetUuid()));

    Select(account);
    Expect("Generate Code", [](wxDialog& dialog) { Press(dialog, kDialogOK); });
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kTreeGenerateCode);
    const wxString file = m_source + "/Account.java";
    wxString text = ReadText(file);
    const wxString marker = "//#UBLK-BEG-METHOD " + deposit->GetUuid() + "\n";
    const int at = text.Find(marker);
    ASSERT_NE(at, wxNOT_FOUND) << text;
    // The block holds the whole body, braces and all: the edit goes inside
    // them.
    const size_t open = text.find("{", static_cast<size_t>(at));
    const size_t lineEnd = text.find("\n", open);
    ASSERT_NE(lineEnd, wxString::npos) << text;
    text.insert(lineEnd + 1, "      audit(balance);\n");
    WriteText(file, text);

    // Tools > Analyze Code with the diagram current: its class shapes'
    // states go into one step of the diagram's undo history.
    Expect("Analyze Code", [](wxDialog& dialog) { Press(dialog, kDialogOK); });
    ThePrompt().ExpectMessage("Code analyzed successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kAnalyzeCode);
    ASSERT_TRUE(overview->GetDiagramView()->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_EQ(overview->GetDiagramView()->GetCommandProcessor()->GetCurrentCommand()->GetName(),
              "Analyze");
    EXPECT_EQ(account->m_attributes.size(), 1u);
    EXPECT_EQ(account->m_operations.size(), 1u);

    // Tools > Generate Code of the diagram's classes keeps the edited block.
    Expect("Generate Code", [](wxDialog& dialog) { Press(dialog, kDialogOK); });
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    SendMenu(Frame(), CommandId::kGenerateCode);
    EXPECT_TRUE(ReadText(file).Contains("      audit(balance);\n"));

    AX_Diagram* imported = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Imported");
    ASSERT_TRUE(imported);
    const wxString importedUuid = imported->GetUuid();
    Select(Models()->GetModel()->GetRoot());
    ExpectImportDialog({Tree(), true, Tree()});
    ThePrompt().ExpectMessage("Code reverse engineered successfully.\nClasses: 5", "Information");
    SendMenu(Frame(), CommandId::kImportCode);

    MModel* model = Models()->GetModel();
    std::map<wxString, wxShape*> shapes;
    for (const char* name : {"Item", "Customer", "Order", "PriorityOrder", "Discounted"}) {
        MElement* cls = model->FindElementByName(name);
        ASSERT_TRUE(cls) << name;
        shapes[name] = imported->FindShapeByElementUuid(cls->GetUuid());
        ASSERT_TRUE(shapes[name]) << name;
    }
    // Laid out: no two shapes in one place, the subclass below its bases.
    std::set<std::pair<int, int>> places;
    for (const auto& [name, shape] : shapes)
        places.emplace(static_cast<int>(shape->GetX()), static_cast<int>(shape->GetY()));
    EXPECT_EQ(places.size(), shapes.size());
    EXPECT_GT(shapes["PriorityOrder"]->GetY(), shapes["Order"]->GetY());
    EXPECT_GT(shapes["PriorityOrder"]->GetY(), shapes["Discounted"]->GetY());
    auto lines = [](AX_Diagram* diagram) {
        int count = 0;
        for (wxShape* shape : *diagram->GetShapeList())
            if (dynamic_cast<AX_MLineShape*>(shape) && !shape->GetParent())
                ++count;
        return count;
    };
    const int importedLines = lines(imported);
    EXPECT_GE(importedLines, 2);
    auto primaries = [](AX_Diagram* diagram) {
        int count = 0;
        for (wxShape* shape : *diagram->GetShapeList())
            if (dynamic_cast<AX_MShape*>(shape) && !dynamic_cast<AX_MLineShape*>(shape) &&
                !shape->GetParent())
                ++count;
        return count;
    };
    EXPECT_EQ(primaries(imported), 5);

    // One undo takes the import's shapes and lines off, one redo puts them
    // back where the layout put them.
    const wxPoint priority(static_cast<int>(shapes["PriorityOrder"]->GetX()),
                           static_cast<int>(shapes["PriorityOrder"]->GetY()));
    wxCommandEvent undo(wxEVT_MENU, DiagramCommand::Undo);
    imported->GetDiagramView()->ProcessEvent(undo);
    EXPECT_EQ(primaries(imported), 0);
    EXPECT_EQ(lines(imported), 0);
    wxCommandEvent redo(wxEVT_MENU, DiagramCommand::Redo);
    imported->GetDiagramView()->ProcessEvent(redo);
    EXPECT_EQ(primaries(imported), 5);
    EXPECT_EQ(lines(imported), importedLines);
    wxShape* again = imported->FindShapeByElementUuid(model->FindElementByName("PriorityOrder")->GetUuid());
    ASSERT_TRUE(again);
    EXPECT_EQ(wxPoint(static_cast<int>(again->GetX()), static_cast<int>(again->GetY())), priority);

    const wxString path = SaveModel("imported.xkvd");
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(path));
    ASSERT_TRUE(DiagramManager()->OpenDiagram(importedUuid));
    AX_Diagram* reopened = DiagramManager()->FindOpenDiagram(importedUuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(primaries(reopened), 5);
    EXPECT_EQ(lines(reopened), importedLines);
    auto* order = dynamic_cast<MClass*>(Models()->GetModel()->FindElementByName("Order"));
    ASSERT_TRUE(order);
    // Its customer and item are association ends, drawn as lines.
    ASSERT_EQ(order->m_attributes.size(), 1u);
    EXPECT_EQ(order->m_attributes[0]->GetName(), "quantity");
    ASSERT_EQ(order->m_operations.size(), 1u);
    EXPECT_EQ(order->m_operations[0]->GetName(), "add");
    EXPECT_GE(importedLines, 4);
    Models()->SetModified(false);
}

} // namespace
