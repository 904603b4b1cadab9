// The main window's code engineering commands: Generate Code and Analyze
// Code for the element selected in the model tree and for the classes of the
// current diagram, the sequence diagram built from an operation's calls, the
// merge of an inner class into its owner, Keep Under of a diagram's tree
// entry, the source files and operation bodies in the user's editor, and
// Import Code.

#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/CommandIds.h"
#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "diagrams/AX_CodeDiagram.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "dialogs/AX_AskDialogs.h"
#include "dialogs/AX_ImportCodeDialog.h"
#include "engineering/AX_CodeManager.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/FileUtil.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MTextUtil.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/CharacterRule.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ElementShape.h"

#include <wx/filefn.h>

#include <memory>

namespace {

// Hints answer a selection the user can correct and plain notices; warnings tell of a command that
// was refused or has failed.
constexpr long kHint = wxOK | wxICON_INFORMATION;
constexpr long kWarning = wxOK | wxICON_WARNING;


// Returns null while there are no services, so each command tests the result before it uses it.
AX_CodeManager* CodeManager()
{
    AX_Services* services = AX_Services::Get();
    return services ? services->GetCodeManager() : nullptr;
}

// Reads the kind without a null test: the caller must have checked the element, as
// ChooseCodeTarget does.
bool IsPackageOrClass(const MElement* element)
{
    const MElementKind kind = element->GetKind();
    return kind == MKind::Package || kind == MKind::Class || kind == MKind::Interface;
}

// Accepts null, so the result of a lookup or a dynamic_cast can be passed straight in and counts
// as "no".
bool IsClassOrInterface(const MElement* element)
{
    return element &&
           (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface);
}

// Works on a copy, so the record and the settings keep the text as entered while ImportCode
// compares directories in one common form.
wxString WithoutTrailingSeparator(const wxString& path)
{
    wxString text = path;
    StripTrailingSeparator(text);
    return text;
}

// Reads the setting at each call, so a changed editor is used the next time. Missing settings give
// an empty string, which the callers treat like an editor that is not defined.
wxString EditorSetting()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings ? settings->editor : wxString();
}

// Starts the editor with the file as its one argument, never through a
// shell: a name without "/" is looked up on the search path.
bool StartEditor(const wxString& editor, const wxString& path, bool wait)
{
    // EditMethodCode waits because it reads the file back afterwards; EditSourceFile does not
    // wait.
    return ProcessLauncher::Run({editor, path}, wait);
}

// The target of Generate Code and Analyze Code: the element selected in the
// model tree when it is a package, class or interface, the model's root
// when the user agrees; null after telling the user why there is none.
MElement* ChooseCodeTarget(AX_ModelManager& models, const wxString& title)
{
    // The model is used without a test, so callers must check GetModel() before they come here.
    MModel* model = models.GetModel();
    AX_DiagramManager* diagrams = DiagramManager();
    const wxString selected = diagrams ? diagrams->GetSelectedUuid() : wxString();
    // With nothing selected the root is taken without a question. A selected uuid that no longer
    // names an element gives null and ends at the hint below.
    MElement* target = selected.empty() ? model->GetRoot() : models.FindElement(selected);
    // The question comes only for an element of another kind, such as an operation. No and Cancel
    // both leave the target null, so the hint follows either answer.
    if (target && !IsPackageOrClass(target))
        target = Prompt().MessageBox("Use model root?\n", title,
                                     wxYES_NO | wxCANCEL | wxICON_QUESTION) == wxYES
                     ? model->GetRoot()
                     : nullptr;
    if (!target) {
        Prompt().MessageBox("Select package or class in the model tree first", "Hint", kHint);
        return nullptr;
    }
    // This test comes last, so it also covers the root, whether it was the default or the user's
    // answer.
    if (!target->m_generate) {
        Prompt().MessageBox("Code engineering is not activated for this element", "Hint", kHint);
        return nullptr;
    }
    return target;
}

// The root is recognised by its address, not by its name. The cast is there only to call GetRoot;
// nothing is changed through it.
wxString TargetWords(const MModel& model, const MElement& target)
{
    return &target == const_cast<MModel&>(model).GetRoot() ? wxString("model root")
                                                            : wxString("element");
}

// Takes a uuid instead of an element, so no pointer has to stay valid across the run that came
// before. An empty uuid leaves out the selection step but not the refreshes.
void RefreshAfterRun(const wxString& selectUuid)
{
    if (AX_DiagramManager* diagrams = DiagramManager()) {
        diagrams->RefreshAll();
        if (!selectUuid.empty())
            diagrams->SelectTreeItem(selectUuid, false);
        diagrams->RefreshDiagrams(true);
    }
}

// The file name of an operation body in the source directory: one name,
// whatever characters the operation's name holds.
wxString MethodFileName(const MOperation* operation)
{
    // Without an operation there is no name or uuid to build from, so such bodies share one fixed
    // file name.
    if (!operation)
        return "_method.txt";
    // For the name "operator/=" and the uuid "a:1" the steps below give "_operator_=-a_1.txt".
    wxString name = StripWhitespace(operation->GetName(), true);
    name.Replace(":", "_");
    // A separator left in the name would turn it into a path to another directory, and a null
    // character would cut it short in system calls that take C strings.
    for (size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        if (c == '/' || c == '\\' || c == 0)
            name[i] = '_';
    }
    // Replaces the leading dots only and stops at the first other character: "..x" becomes "__x",
    // while "a.b" stays as it is.
    for (size_t i = 0; i < name.length() && name[i] == '.'; ++i)
        name[i] = '_';
    // The uuid keeps overloads apart, since they have the same name. It gets the same replacements
    // because it becomes part of the file name too.
    wxString uuid = operation->GetUuid();
    uuid.Replace(":", "_");
    uuid.Replace("/", "_");
    uuid.Replace("\\", "_");
    return "_" + name + "-" + uuid + ".txt";
}

// Whether the directory lies at or below the root, path component by path
// component.
bool IsAtOrBelow(const wxString& directory, const wxString& root)
{
    // The root "/" needs its own case: with the separator added below it would become "//", which
    // an ordinary absolute path does not start with.
    if (directory == root || root == "/")
        return true;
    // The added separator makes the match end at a whole component: with the root "/src", "/src/a"
    // is below it but "/src2" is not. The comparison is on text alone, so both paths must come
    // without a trailing separator.
    return directory.StartsWith(root + "/");
}

// Puts the working directory back on every way out of a command.
class WorkingDirectoryScope
{
public:
    // The directory is read at construction, so the object must exist before the command changes
    // the working directory.
    WorkingDirectoryScope() : m_saved(wxGetCwd()) {}
    ~WorkingDirectoryScope() { wxSetWorkingDirectory(m_saved); }
    // A copy would set the directory a second time when it is destroyed, possibly in the middle of
    // a command, so copying is ruled out.
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

private:
    wxString m_saved;
};

// The file filter of the manual selection for the model's language.
wxString SourceFilter(AX_ModelManager& models, int language)
{
    // Each entry is a description and a pattern, both closed by "|", so the pieces can be joined
    // and "All files" added at the end. The model's own language comes first because file dialogs
    // start with the first entry.
    wxString filter;
    switch (language) {
    case kLanguageJava:
        filter = "Java source (*.java)|*.java|C/C++ source (*.h)|*.h|C++ source (*.hpp)|*.hpp|"
                 "C source (*.c)|*.c|C# source (*.cs)|*.cs|VB.Net source (*.vb)|*.vb|";
        break;
    case kLanguageCSharp:
        filter = "C# source (*.cs)|*.cs|C/C++ source (*.h)|*.h|C++ source (*.hpp)|*.hpp|"
                 "C source (*.c)|*.c|Java source (*.java)|*.java|VB.Net source (*.vb)|*.vb|";
        break;
    case kLanguageVBNet:
        filter = "VB.Net source (*.vb)|*.vb|C# source (*.cs)|*.cs|Java source (*.java)|*.java|"
                 "C/C++ source (*.h)|*.h|C++ source (*.hpp)|*.hpp|C source (*.c)|*.c|";
        break;
    case kLanguageC:
        filter = "C source (*.h)|*.h|C source (*.c)|*.c|C++ source (*.hpp)|*.hpp|"
                 "VB.Net source (*.vb)|*.vb|C# source (*.cs)|*.cs|Java source (*.java)|*.java|";
        break;
    // C++ and every language value without a case of its own end here. The header extension comes
    // from the model, so this list cannot be a fixed text like the others.
    default: {
        wxString ext = models.GetHeaderExtension();
        // The pattern brings its own dot, so one at the start of the extension is dropped: ".hxx"
        // gives "*.hxx", not "*..hxx".
        if (ext.StartsWith("."))
            ext = ext.Mid(1);
        filter = "C++ source (*." + ext + ")|*." + ext + "|";
        // Offers the other common header extension without listing one twice: "hpp" is followed by
        // "h", and any other extension by "hpp".
        filter += ext != "hpp" ? "C++ source (*.hpp)|*.hpp|" : "C++ source (*.h)|*.h|";
        filter += "C source (*.c)|*.c|Java source (*.java)|*.java|C# source (*.cs)|*.cs|"
                  "VB.Net source (*.vb)|*.vb|";
        break;
    }
    }
    return filter + "All files (*.*)|*.*";
}

// The package an import goes into: the selected package, the package of the
// selected element, or the root; the root's "DesignView" in place of the
// root.
MPackage* ImportTargetPackage(AX_ModelManager& models, wxString& selectedPackage)
{
    // Two results leave this method: the package that receives the code, and in selectedPackage
    // the uuid of the tree entry to select again after the import.
    MModel* model = models.GetModel();
    AX_DiagramManager* diagrams = DiagramManager();
    MElement* selected = diagrams ? models.FindElement(diagrams->GetSelectedUuid()) : nullptr;
    // Goes up one level only. A class directly in a package leads to that package, but an inner
    // class leads to its owner class, which is no package, so the root is used.
    if (selected && selected->GetKind() != MKind::Package)
        selected = models.FindElement(selected->GetOwnerUuid());
    auto* target = dynamic_cast<MPackage*>(selected);
    // Catches a null from the cast as well as an element of package type with another kind, so the
    // target is not null from here on.
    if (!target || target->GetKind() != MKind::Package)
        target = model->GetRoot();
    // Taken before the switch to "DesignView", so the tree goes back to the root even though the
    // code goes into the other package.
    selectedPackage = target->GetUuid();
    if (target == model->GetRoot()) {
        // The lookup is by name alone, so the cast and the kind test keep out an element of
        // another kind that has this name.
        auto* design = dynamic_cast<MPackage*>(model->FindElementByName("DesignView"));
        if (design && design->GetKind() == MKind::Package)
            target = design;
    }
    return target;
}

} // namespace

// EditMethodCode has no entry here: it is called directly, with the body to edit, and not through
// a menu command.
void AX_Frame::InstallEngineeringCommands()
{
    Bind(wxEVT_MENU, &AX_Frame::OnGenerateCode, this, CommandId::kTreeGenerateCode);
    Bind(wxEVT_MENU, &AX_Frame::OnAnalyzeCode, this, CommandId::kTreeAnalyzeCode);
    Bind(wxEVT_MENU, &AX_Frame::OnImportCode, this, CommandId::kImportCode);
    Bind(wxEVT_MENU, &AX_Frame::OnEditCode, this, CommandId::kEditCode);
    Bind(wxEVT_MENU, &AX_Frame::OnDiagramEditCode, this, CommandId::kDiagramEditCode);
    Bind(wxEVT_MENU, &AX_Frame::OnToggleKeepUnder, this, CommandId::kKeepUnder);
    Bind(wxEVT_MENU, &AX_Frame::OnMergeInnerClass, this, CommandId::kMergeInnerClass);
    Bind(wxEVT_MENU, &AX_Frame::OnSequenceFromCode, this, CommandId::kSequenceFromCode);
}

// --- Generate Code and Analyze Code from the model tree ---

void AX_Frame::OnGenerateCode(wxCommandEvent& /*event*/)
{
    // The guard lives until the handler returns, so it spans the question dialogs as well as the
    // run.
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_CodeManager* code = CodeManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !code)
        return;
    const int language = models->GetCodeLanguage();
    MElement* target = ChooseCodeTarget(*models, "Generate Code");
    if (!target)
        return;
    const wxString text = wxString::Format(
        "Ready to generate code from %s: %s\nUser blocks for removed methods are copied at the "
        "end of file.\nGenerate code?",
        TargetWords(*models->GetModel(), *target), target->GetQualifiedName());
    // The empty label and the null pointer stand where Analyze Code passes its option and the
    // variable for the answer; generating has no such option.
    if (!AskEngineer(this, "Generate Code", text, wxString(), nullptr))
        return;
    // Declared after the question, so the busy state covers the run only and not the time the user
    // takes to answer.
    BusyScope busy;
    code->GenerateCode(target, language, nullptr);
}

void AX_Frame::OnAnalyzeCode(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_CodeManager* code = CodeManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !code)
        return;
    const int language = models->GetCodeLanguage();
    const wxString root = AX_CodeManager::CodeRootDirectory(*models);
    // Checked before the target is chosen, so the user is not led through questions for a run that
    // has no directory to read.
    if (!FileExists(root)) {
        Prompt().MessageBox("Cannot access code root directory " + root +
                                "\nVerify file settings in model properties.",
                            "Problem", kWarning);
        return;
    }
    MElement* target = ChooseCodeTarget(*models, "Analyze Code");
    if (!target)
        return;
    // Analysis writes into the model, so a read-only target is refused here; Generate Code makes
    // no such test.
    if (target->IsReadOnly(false)) {
        Prompt().MessageBox("Cannot analyze code for a read-only element!", "Rejected", kWarning);
        return;
    }
    code->WarnIntegralCodeOnce();
    // Starts from the choice kept in the code manager. It is stored back only after the user
    // agrees, so cancelling leaves the kept choice as it was.
    bool resolve = code->GetResolveDependencies();
    const wxString text =
        wxString::Format("Ready to analyze code to %s: %s\nAnalyze code?",
                         TargetWords(*models->GetModel(), *target), target->GetQualifiedName());
    if (!AskEngineer(this, "Analyze Code", text, "Resolve dependencies", &resolve))
        return;
    code->SetResolveDependencies(resolve);
    // Set before the run and whatever it finds, so the model counts as modified even when the
    // analysis changes nothing.
    models->SetModified(true);
    // Copied before the run, so the refresh afterwards does not need the target pointer any more.
    const wxString targetUuid = target->GetUuid();
    {
        // The inner block ends the busy state before the tree and the diagrams are refreshed.
        BusyScope busy;
        code->AnalyzeCode(target, root, resolve, language, nullptr, nullptr);
    }
    RefreshAfterRun(targetUuid);
}

// --- sequence diagram from an operation's code ---

void AX_Frame::OnSequenceFromCode(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_DiagramManager* diagrams = DiagramManager();
    AX_CodeManager* code = CodeManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !diagrams || !code)
        return;
    // A selection that is empty, unknown or not an operation ends the command without a message.
    auto* operation = dynamic_cast<MOperation*>(models->FindElement(diagrams->GetSelectedUuid()));
    if (!operation || operation->GetKind() != MKind::Operation)
        return;
    // Copied before the code manager adds to the model, so the tree refresh does not depend on the
    // operation pointer.
    const wxString owner = operation->GetOwnerUuid();
    // A null result means there is no diagram to show, and both the diagrams and the tree are left
    // alone.
    if (MDiagram* diagram = code->SequenceDiagramFromCode(*operation)) {
        diagrams->OpenDiagram(diagram);
        diagrams->RefreshTreeSubtree(owner);
    }
}

// --- merging an inner class into its owner ---

void AX_Frame::OnMergeInnerClass(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !diagrams)
        return;
    auto* inner = dynamic_cast<MClass*>(models->FindElement(diagrams->GetSelectedUuid()));
    if (!IsClassOrInterface(inner))
        return;
    if (inner->IsReadOnly(false)) {
        Prompt().MessageBox("Cannot merge read-only element!", "Rejected", kWarning);
        return;
    }
    if (!inner->IsInnerClass()) {
        Prompt().MessageBox("Select an inner class to merge with its owner",
                            "Not an inner class", kWarning);
        return;
    }
    auto* owner = dynamic_cast<MClass*>(models->FindElement(inner->GetOwnerUuid()));
    // The order of the conditions matters: the owner is checked before the question, and the merge
    // runs only after Yes. Only a successful merge refreshes the owner's subtree, where the first
    // condition has already shown that owner is not null.
    if (IsClassOrInterface(owner) &&
        Prompt().MessageBox("Merge inner class members to its owner?\n(operation cannot be undone)",
                            "Merge Members", wxYES_NO | wxCANCEL | wxICON_QUESTION) == wxYES &&
        models->MergeInnerClassMembers(*inner))
        diagrams->RefreshTreeSubtree(owner->GetUuid());
    // Runs after a No or a failed merge too, not only after a successful one.
    diagrams->RefreshDiagrams(true);
}

// --- Keep Under ---

void AX_Frame::OnToggleKeepUnder(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!models || !models->GetModel() || !diagrams)
        return;
    MGuard guard;
    if (!guard.MayProceed())
        return;
    MElement* diagram = models->GetModel()->FindElement(diagrams->GetSelectedUuid());
    if (!diagram || diagram->GetKind() != MKind::Diagram)
        return;
    // A missing tag and a tag set to false both count as off. Switching off removes the tag
    // instead of storing false, so repeated use goes from no tag to true and back to no tag.
    bool keepUnder = false;
    if (diagram->GetTagBool("keep_under", keepUnder) && keepUnder)
        diagram->RemoveTaggedValue("keep_under");
    else
        diagram->SetTagBool("keep_under", true);
    diagrams->RefreshTreeSubtree(diagram->GetOwnerPackageUuid());
}

// --- the external editor ---

void AX_Frame::OnEditCode(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!guard.MayProceed() || !models || !diagrams)
        return;
    MElement* element = models->FindElement(diagrams->GetSelectedUuid());
    if (!IsClassOrInterface(element)) {
        Prompt().MessageBox("Select a class or interface in the model tree first", "Hint", kHint);
        return;
    }
    EditSourceFile(element);
}

void AX_Frame::OnDiagramEditCode(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = diagrams ? diagrams->GetCurrentDiagram() : nullptr;
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    // front() needs a selection that is not empty, so this test must stay before it.
    if (!models || !view || view->GetSelection().empty())
        return;
    // The first selected shape names the class whose file opens.
    auto* shape = dynamic_cast<AX_ElementShape*>(view->GetSelection().front());
    // A selected shape that stands for no element is ignored. A lookup that finds nothing passes
    // null on, which EditSourceFile turns away.
    if (shape)
        EditSourceFile(models->FindElement(shape->GetElementUuid()));
}

// Opens the header or the implementation file of an element and returns while the editor is still
// running. OnEditCode already holds a guard when it calls this, but OnDiagramEditCode takes none,
// so the guard here must stay.
void AX_Frame::EditSourceFile(MElement* element)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_CodeManager* code = CodeManager();
    if (!guard.MayProceed() || !element || !models || !code)
        return;
    const wxString editor = EditorSetting();
    if (editor.empty()) {
        Prompt().MessageBox("No editor defined.", "Problem", kWarning);
        return;
    }
    // The element's own language wins; 0 means it has none, and then the model's language applies.
    const int language =
        element->m_codeLanguage != 0 ? element->m_codeLanguage : models->GetCodeLanguage();
    const wxString first = code->GetSourceExtension(language, false);
    wxString second = code->GetSourceExtension(language, true);
    // Pro*C implementations are written as ".pc" files.
    if (language == kLanguageC && element->HasConstraint("pro_c"))
        second = ".pc";
    const wxString headerPath = GetElementSourcePath(*element, element->m_sourceFile, first);
    const wxString implementationPath = GetElementSourcePath(*element, element->m_implFile, second);
    // The first path is the default. For languages other than C and C++ there is no question and
    // it is the file that opens.
    wxString path = headerPath;
    if (language == kLanguageC || language == kLanguageCpp) {
        const wxString question = language == kLanguageC
                                      ? "Edit C header file? Choose 'No' for implementation file."
                                      : "Edit C++ header file? Choose 'No' for implementation file.";
        // Any answer but Yes selects the implementation file.
        if (Prompt().MessageBox(question, "Select", wxYES_NO | wxICON_QUESTION) != wxYES)
            path = implementationPath;
    }
    if (path.empty() || !FileExists(path)) {
        Prompt().MessageBox("File: " + CharacterRule::VisibleName(path), "Cannot open", kWarning);
        return;
    }
    // Nothing is read back from the editor here, so the frame need not wait for it to close.
    if (!StartEditor(editor, path, false))
        Prompt().MessageBox("Cannot start editor!\nEditor: " + editor, "Problem", kWarning);
}

// Sends the body through a file: writes it, waits for the editor, reads the text back and removes
// the file. The body changes only when true is returned; every way out with false leaves it as it
// was.
bool AX_Frame::EditMethodCode(wxString& body, const MOperation* operation)
{
    MGuard guard;
    if (!guard.MayProceed())
        return false;
    const wxString editor = EditorSetting();
    if (editor.empty()) {
        Prompt().MessageBox("No editor defined.", "Problem", kWarning);
        return false;
    }
    AX_ModelManager* models = ModelManager();
    wxString directory = models ? AX_CodeManager::CodeRootDirectory(*models) : wxString();
    // Stripped so that exactly one separator stands between directory and file name, and so that
    // the test for an empty directory or "/" sees the plain form.
    StripTrailingSeparator(directory);
    // With no source folder the file the editor opens is a temporary one:
    // it goes where the logs go, never into the file system's root.
    const wxString path = directory.empty() || directory == "/"
                              ? LogFilePath(MethodFileName(operation))
                              : directory + "/" + MethodFileName(operation);
    // An old file of the same name must go first. If it stayed and the new text could not be
    // written, the read below might return a body from an earlier edit.
    if (FileExists(path) && !wxRemoveFile(path)) {
        Prompt().MessageBox("File: " + CharacterRule::VisibleName(path), "Cannot reset", kWarning);
        return false;
    }
    if (!WriteStringToFile(path, body)) {
        Prompt().MessageBox("File: " + CharacterRule::VisibleName(path), "Cannot write", kWarning);
        return false;
    }
    if (!FileExists(path)) {
        Prompt().MessageBox("File: " + CharacterRule::VisibleName(path), "Cannot open", kWarning);
        return false;
    }
    // The call returns only after the editor has ended, so the read below sees the saved text. A
    // failed start does not leave the method: the file still holds the body just written, which is
    // read back and removed as usual.
    if (!StartEditor(editor, path, true))
        Prompt().MessageBox("Cannot start editor!\nEditor: " + editor, "Problem", kWarning);
    wxString edited;
    // Reads into a separate string, so a failed read cannot damage the caller's body. The file is
    // then left in place, with whatever the user saved in it.
    if (!ReadTextFile(path, edited)) {
        Prompt().MessageBox("File: " + CharacterRule::VisibleName(path), "Cannot read", kWarning);
        return false;
    }
    body = edited;
    wxRemoveFile(path);
    return true;
}

// --- Import Code ---

void AX_Frame::OnImportCode(wxCommandEvent& /*event*/)
{
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = diagrams ? diagrams->GetCurrentDiagram() : nullptr;
    // A diagram without a view or a canvas cannot take shapes, so the import then goes to the
    // model alone.
    if (diagram && !(diagram->GetDiagramView() && diagram->GetDiagramView()->GetCanvas()))
        diagram = nullptr;
    ImportCode(diagram);
}

void AX_Frame::ImportCode(AX_Diagram* diagram)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_CodeManager* code = CodeManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !code)
        return;
    MModel* model = models->GetModel();
    wxString selectedPackage;
    MPackage* target = ImportTargetPackage(*models, selectedPackage);
    const MElement* design = model->FindElementByName("DesignView");
    // Only a notice: the import goes on after it. It is also shown when the model has no
    // "DesignView", since the target then differs from the null result of the lookup.
    if (target != design || target->GetKind() != MKind::Package)
        Prompt().MessageBox("Importing code to package " + target->GetQualifiedName() +
                                "\n(Usually this should be DesignView package)",
                            "Information", kHint);
    if (target->IsReadOnly(false)) {
        Prompt().MessageBox("Cannot import code to a read-only package!", "Rejected", kWarning);
        return;
    }
    // Only class diagrams receive the imported classes. With any other kind the import still runs
    // but fills the model alone, and the title of the file selection says so.
    if (diagram && diagram->GetKind() != DiagramKind::Class)
        diagram = nullptr;

    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    wxString defaultRoot = WithoutTrailingSeparator(settings ? settings->importDir : wxString());
    // The root of the last import wins over the setting as long as it exists. One that is gone is
    // forgotten, so the setting's directory stays the default. The name last may refer to the
    // manager's own string, so it is not read after the reset.
    if (const wxString& last = code->GetLastImportRoot(); !last.empty()) {
        if (FileExists(last))
            defaultRoot = last;
        else
            code->SetLastImportRoot(wxString());
    }
    const int language = models->GetCodeLanguage();
    AX_ImportCodeRec record;
    record.importRoot = defaultRoot;
    record.startDirectory = defaultRoot;
    record.searchRules = model->GetProperties().importRules;
    record.scanWithPattern = false;
    // The extension brings its own dot: ".h" gives the pattern "*.h".
    record.searchPattern = "*" + code->GetSourceExtension(language, false);
    record.importClassDetails = true;
    record.recurseSubdirectories = true;
    record.resolveDependencies = false;
    // The record carries the defaults in and the user's choices out. Cancelling returns before
    // anything in the model is changed.
    if (!RunImportCodeDialog(this, target, record))
        return;
    // Stored before the checks that follow, so the rules are kept even when the user stops at a
    // later question.
    model->GetProperties().importRules = record.searchRules;
    models->SetModified(true);

    // File names are case-sensitive here: only the same directory is the
    // round-trip source directory.
    const wxString sourceDirectory =
        WithoutTrailingSeparator(ExpandSourcePath(model->GetProperties().sourceDir));
    const wxString root = WithoutTrailingSeparator(record.importRoot);
    const wxString start = WithoutTrailingSeparator(record.startDirectory);
    // An empty root is left out here, because it would equal an empty source directory and bring
    // up the wrong question; the next check reports it.
    if (!root.empty() && sourceDirectory == root &&
        Prompt().MessageBox("Importing from round-trip engineering source directory!\n"
                            "You should use Analyze to engineer this source.\n"
                            "Verify your model properties.\nContinue anyway?\n",
                            "Warning", wxYES_NO) != wxYES)
        return;
    if (root.empty() || !FileExists(root)) {
        Prompt().MessageBox("Cannot access import root directory " + root, "Problem", kWarning);
        return;
    }
    // Remembered only once the directory is known to exist, but before the remaining questions, so
    // it is the next default even if this import is cancelled.
    code->SetLastImportRoot(root);
    // The start directory matters only for a scan by pattern. With the root "/src", a start of
    // "/src/a" passes, while "/src2" brings up the question.
    if (record.scanWithPattern && !IsAtOrBelow(start, root) &&
        Prompt().MessageBox("Import start directory is not under import root.\n"
                            "Cannot use import root in creating package hierarchy.\n"
                            "Continue anyway?\n",
                            "Warning", wxYES_NO) != wxYES)
        return;

    // Must come before the change of directory below, as it saves the current one. It then covers
    // each return further down.
    WorkingDirectoryScope workingDirectory;
    // Relative file names are resolved against the import root from here on, during the collection
    // of files as well as the import itself.
    wxSetWorkingDirectory(root);
    wxArrayString files;
    if (record.scanWithPattern) {
        Prompt().SetStatusText("Importing code recursively, please wait...", 0);
        // A failed collection is told in the status line only, in place of the busy text, and
        // nothing is imported.
        if (!AX_CodeManager::CollectSourceFiles(start, record.searchPattern,
                                                record.recurseSubdirectories, files)) {
            Prompt().SetStatusText("Importing code failed!", 0);
            return;
        }
    } else {
        const wxString title = diagram ? wxString("Import code to model and diagram")
                                       : wxString("Import code to model");
        const wxString filter = SourceFilter(*models, language);
        std::vector<wxString> chosen;
        // Cancelling the selection returns before the busy text is set, so the status line needs
        // no clearing.
        if (!Prompt().FilesSelector(title, root, filter, chosen))
            return;
        for (const wxString& file : chosen)
            files.Add(file);
        Prompt().SetStatusText("Importing code. Please wait...", 0);
    }

    {
        // Stays null without a diagram. Otherwise the import only borrows the object through
        // get(), and the block destroys it before the refresh below.
        std::unique_ptr<AX_CodeDiagram> shown;
        if (diagram)
            shown = std::make_unique<AX_CodeDiagram>(*diagram);
        // By now the list holds the files to import, whether they came from the scan or from the
        // user's selection.
        code->ImportCode(target, root, wxString(), record.importClassDetails,
                         record.recurseSubdirectories, record.resolveDependencies, files,
                         shown.get());
    }
    // Selects the package the user started from, which is not the one that received the code when
    // "DesignView" stood in for the root.
    RefreshAfterRun(selectedPackage);
}
