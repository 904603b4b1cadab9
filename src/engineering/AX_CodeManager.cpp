/*
 * Runs the code manager's jobs on the model of one model manager: writing source files from
 * classes, reading classes back from code, and drawing a sequence diagram from a method's calls.
 * SetModelManager makes the generators and front ends that the jobs share, so it comes before
 * them. Generation collects classes, picks a generator for each by language and reports one
 * result. Analysis and import first read the sources into a relations table, then pass it through
 * ResolveRun, which links base classes, dependencies and relationships, and finally refresh the
 * tree and the diagram. It also supplies the declaration texts of association ends.
 */
#include "engineering/AX_CodeManager.h"

#include "engineering/AX_AnalysisFrontEnds.h"

#include "codegen/AX_GeneModuleC.h"
#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/AX_GeneModuleJava.h"
#include "codegen/AX_GeneModuleVBNet.h"
#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MOperation.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelRec.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/Prompt.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AX_SDDiagramBuilder.h"
#include "reverse/AX_SDRevCpp.h"
#include "reverse/AX_SDRevJava.h"
#include "reverse/AnalysisOptions.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <optional>

namespace {

constexpr long kProblem = wxOK | wxICON_WARNING;
constexpr long kInformation = wxOK | wxICON_INFORMATION;
// Has a Cancel button, so an answer is one of three. The failure questions go on only at Yes; the
// header question tells No and Cancel apart.
constexpr long kQuestion = wxYES_NO | wxCANCEL | wxICON_QUESTION;

// Takes null and answers false, so lists with null entries can be filtered with it directly.
bool IsClassOrInterface(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The classes and interfaces of the list, without null entries.
MClass* AsClass(MElement* element)
{
    // The kind is checked first and the cast second; an element whose kind says class but whose
    // type is another one also gives null.
    return IsClassOrInterface(element) ? dynamic_cast<MClass*>(element) : nullptr;
}

void ShowResult(const wxString& status, const wxString& message)
{
    Prompt().SetStatusText(status, 0);
    Prompt().MessageBox(message, "Information", kInformation);
}

// Longest name of one file or folder the file systems here take, in bytes.
constexpr size_t kLongestFileName = 255;
// Longest name shown whole in a message; a longer one shows its start and
// end, so the box stays as wide as its other lines.
constexpr size_t kLongestShownName = 60;

wxString Shortened(const wxString& text)
{
    // Lengths here are characters, not bytes. A text of 100 characters becomes its first 30, three
    // dots and its last 30, 63 in all; one of exactly 60 stays whole.
    if (text.length() <= kLongestShownName)
        return text;
    const size_t half = kLongestShownName / 2;
    return text.Left(half) + "..." + text.Right(half);
}

// What the user reads when generation stops: a file name the file system
// cannot take is named as the cause, anything else points at the file and
// its user blocks.
wxString GenerationFailureText(const wxString& element, const wxString& file)
{
    // Only the last part of the path counts against the limit, with its extension. It is measured
    // in UTF-8 bytes, since 100 characters of three bytes each make 300 and exceed 255 although
    // the name looks short.
    const wxString name = file.AfterLast('/');
    const size_t bytes = name.utf8_str().length();
    if (bytes > kLongestFileName)
        return wxString::Format("Code generation failed!\nLast element: %s\n\n"
                                "The file name\n%s\nis too long: %zu bytes, the file system "
                                "takes at most %zu.\nGive the class a shorter name or a source "
                                "file name of its own.",
                                Shortened(element), Shortened(name), bytes, kLongestFileName);
    return "Code generation failed!\nLast element: " + Shortened(element) +
           "\nLast file: " + file +
           "\n\nCheck that the destination source file can be written\n"
           "and the userblock structure is valid if the file exists.";
}

// Marks a successful result that was reached only because the user chose to go on after an error.
wxString ForcedMark(bool forced)
{
    return forced ? wxString(" (forced)") : wxString();
}

// The text after the last dot of the file name; empty without one.
wxString FileExtension(const wxString& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has none, while
    // "v1.2/main.cpp" gives "cpp".
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return wxString();
    return path.Mid(dot + 1);
}

// The classes and interfaces of the list that are not nested in another
// class: those a diagram shows as shapes of their own.
std::vector<MClass*> TopLevelClasses(const std::vector<MClass*>& list)
{
    // The lists may name a class twice, for instance when a base class was appended that is
    // already there; the first place is kept and the order stays.
    std::vector<MClass*> classes;
    for (MClass* cls : list)
        if (IsClassOrInterface(cls) && !cls->IsInnerClass() &&
            std::find(classes.begin(), classes.end(), cls) == classes.end())
            classes.push_back(cls);
    return classes;
}

// A run works on the code manager's model: the model made or opened last in
// the process, which paths and package names are read from, may be another
// (an import into a new model in between).
class RunModelScope
{
public:
    // Switches the current model at once and remembers the one it replaced, which the destructor
    // puts back on every way out of a run, early returns included.
    explicit RunModelScope(MModel* model) : m_old(MModel::SetCurrent(model)) {}
    ~RunModelScope() { MModel::SetCurrent(m_old); }
    // A copy would put the old model back twice, the first time while the run is still going on.
    RunModelScope(const RunModelScope&) = delete;
    RunModelScope& operator=(const RunModelScope&) = delete;

private:
    MModel* m_old;
};

wxString WithoutTrailingSeparator(const wxString& directory)
{
    // Works on a copy because the separator is stripped in place.
    wxString path = directory;
    StripTrailingSeparator(path);
    return path;
}

} // namespace

AX_CodeManager::AX_CodeManager(AX_ModelManager* models)
{
    // Construction, change of model manager and destruction share one path, so the set-up and its
    // undoing stay together in SetModelManager.
    SetModelManager(models);
}

AX_CodeManager::~AX_CodeManager()
{
    // Passing null also takes this object out of the process-wide association texts, which would
    // otherwise keep pointing at a destroyed object.
    SetModelManager(nullptr);
}

// Tears down everything tied to the old model manager before building for the new one. Null leaves
// the object without generators, and the jobs then refuse to run.
void AX_CodeManager::SetModelManager(AX_ModelManager* models)
{
    m_cpp.reset();
    m_java.reset();
    m_csharp.reset();
    m_c.reset();
    m_vbnet.reset();
    // Another code manager may have installed itself since; its texts must stay, so only an
    // installation that is still this object's own is removed.
    if (m_installed && &AssociationTexts() == this)
        SetAssociationTexts(nullptr);
    m_installed = false;
    // This comparison has to come before the own front ends are deleted, or the pointer would be
    // left dangling. Front ends set from elsewhere survive a call with null, but are replaced by
    // the own ones when a model manager is given.
    if (m_frontEnds == m_ownFrontEnds.get())
        m_frontEnds = nullptr;
    m_ownFrontEnds.reset();
    m_models = models;
    if (!models)
        return;
    m_ownFrontEnds = std::make_unique<AX_AnalysisFrontEnds>(*models);
    m_frontEnds = m_ownFrontEnds.get();
    m_cpp = std::make_unique<AX_GeneModuleCpp>(*models);
    m_java = std::make_unique<AX_GeneModuleJava>(*models);
    m_csharp = std::make_unique<AX_GeneModuleCSharp>(*models);
    m_c = std::make_unique<AX_GeneModuleC>(*models);
    m_vbnet = std::make_unique<AX_GeneModuleVBNet>(*models);
    SetAssociationTexts(this);
    m_installed = true;
}

wxString AX_CodeManager::GetLanguageName(int language)
{
    // The leading "::" picks the free function; without it the method would call itself.
    return ::GetLanguageName(language);
}

wxString AX_CodeManager::GetSourceExtension(int language, bool implementation) const
{
    if (m_models)
        return ::GetSourceExtension(*m_models, language, implementation);
    // Without a model there are no project settings to read, so an empty model manager stands in
    // and the free function answers from that.
    const AX_ModelManager none;
    return ::GetSourceExtension(none, language, implementation);
}

// SetModelManager makes and drops the five together, so this is true exactly while a model manager
// is set. GeneratorFor gives no null for a valid language then.
bool AX_CodeManager::HasGenerators() const
{
    return m_cpp && m_java && m_csharp && m_c && m_vbnet;
}

AX_GeneModuleBase* AX_CodeManager::GeneratorFor(int language) const
{
    switch (language) {
    case kLanguageCpp: return m_cpp.get();
    case kLanguageJava: return m_java.get();
    case kLanguageCSharp: return m_csharp.get();
    case kLanguageC: return m_c.get();
    case kLanguageVBNet: return m_vbnet.get();
    default: return nullptr;
    }
}

// --- generation ---

wxString AX_CodeManager::CodeRootDirectory(AX_ModelManager& models)
{
    // The model's own source directory wins, with its variables expanded and then resolved to a
    // folder. The program settings are asked only when there is no model, and without settings the
    // result is empty.
    if (MModel* model = models.GetModel())
        return ResolveSourceDirectory(ExpandSourcePath(model->GetProperties().sourceDir));
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings ? settings->sourceDir : wxString();
}

void AX_CodeManager::WarnIntegralCodeOnce()
{
    // The flag is set only after the box was shown, so a call made while the method code is not in
    // the model does not use up the one warning.
    if (m_integralWarningShown || !m_models || !m_models->IsMethodCodeInModel())
        return;
    Prompt().MessageBox("Integral code is meant to be used with forward engineering only.\n"
                        "Use code analyze with caution.",
                        "Warning", wxOK);
    m_integralWarningShown = true;
}

// Appends to the list and does not clear it. False means that the element is null, no container,
// or a container switched off for generation. A class passed in directly is taken whatever its
// generate flag says.
bool AX_CodeManager::CollectClasses(MElement* element, std::vector<MClass*>& classes)
{
    if (!element)
        return false;
    if (MClass* cls = AsClass(element)) {
        classes.push_back(cls);
        return true;
    }
    auto* container = dynamic_cast<MContainer*>(element);
    if (!element->IsContainer() || !container || !element->m_generate)
        return false;
    // Members switched off are passed over without failing the run, and with a package all that it
    // holds. Containers are entered recursively, so classes come out in depth-first member order;
    // other kinds of members are ignored.
    bool result = true;
    for (size_t i = 0; result && i < container->m_members.size(); ++i) {
        MElement* member = container->m_members[i];
        if (!member->m_generate)
            continue;
        if (member->IsContainer())
            result = CollectClasses(member, classes);
        else if (MClass* cls = AsClass(member))
            classes.push_back(cls);
    }
    return result;
}

// Expects a language that the caller has already checked: the generator is used without a null
// test, and the last case takes whatever is not named above it.
bool AX_CodeManager::RunGenerator(int language, MClass& cls, bool& removedMethods, wxString& lastFile)
{
    AX_GeneModuleBase* generator = GeneratorFor(language);
    // The marker level is read from the model manager before every class, so the generator works
    // with the present setting.
    generator->SetMarkerLevel(m_models->GetCodeMarkers());
    bool ok = false;
    switch (language) {
    case kLanguageCpp:
        // The header comes first, and the implementation file is not written when the header
        // failed.
        ok = m_cpp->WriteHeaderFile(cls) && m_cpp->WriteImplementationFile(cls);
        break;
    case kLanguageC:
        ok = m_c->WriteHeaderFile(cls) && m_c->WriteImplementationFile(cls);
        break;
    case kLanguageJava: ok = m_java->GenerateClass(cls); break;
    case kLanguageCSharp: ok = m_csharp->GenerateClass(cls); break;
    default: ok = m_vbnet->GenerateClass(cls); break;
    }
    // Only ever set, never cleared here, so one class with removed methods is enough for the
    // warning at the end of the run.
    if (generator->HasRemovedMethods())
        removedMethods = true;
    // Taken on failure too: the failure message names this file.
    lastFile = generator->GetLastFile();
    return ok;
}

bool AX_CodeManager::EnsureSourceDirectory()
{
    MModel* model = m_models ? m_models->GetModel() : nullptr;
    if (!model)
        return false;
    // A folder the model names in full, or relative to the model file's
    // folder or the home folder, is the user's choice; an empty one, or a
    // relative one of a model without a file, would put the files into the
    // file system's root or the working folder, so the user is asked where
    // they go.
    const wxString expanded = SourceRootDirectory();
    // A "${" left after the expansion means that a variable was not replaced. Such a path cannot
    // be used as a folder, so the user is asked as for an empty one.
    if (!expanded.empty() && !expanded.Contains("${") && wxFileName(expanded).IsAbsolute())
        return true;
    const wxString chosen = Prompt().DirSelector(
        "Choose the folder for the generated code (the model names no source directory)",
        ModelFolderOrHome());
    if (chosen.empty()) {
        Prompt().SetStatusText("Code generation cancelled: no source directory chosen.", 0);
        return false;
    }
    // The choice is stored in the model, so the next generation finds it and does not ask again;
    // the model counts as changed for that reason.
    model->GetProperties().sourceDir = chosen;
    m_models->SetModified(true);
    return true;
}

// Generates the given classes, or those found below the element when no list is given. Returns
// false on a missing model, a cancelled folder choice or the first class that fails; files written
// before that stay.
bool AX_CodeManager::GenerateCode(MElement* element, int language, const std::vector<MClass*>* classes)
{
    if (!HasGenerators() || !EnsureSourceDirectory())
        return false;
    RunModelScope runModel(m_models->GetModel());
    // Each class may name its own language, so every generator is prepared. BeginRun here is
    // paired with EndRun after the loop; a return placed between the two would leave the run open.
    for (int code = kLanguageCpp; code <= kLanguageVBNet; ++code) {
        GeneratorFor(code)->SetIndent(3);
        GeneratorFor(code)->BeginRun();
    }
    Prompt().SetStatusText("Generating code. Please wait...", 0);

    std::vector<MClass*> list;
    bool ok = true;
    // A given list takes the place of the element, which is then not looked at.
    if (classes)
        list = *classes;
    else
        ok = CollectClasses(element, list);

    wxString lastElement;
    wxString lastFile;
    int count = 0;
    bool removedMethods = false;
    bool clash = false;
    for (size_t i = 0; ok && i < list.size(); ++i) {
        MClass* cls = list[i];
        // An inner class gets no file of its own and is not counted.
        if (!cls || cls->IsInnerClass())
            continue;
        lastElement = cls->GetQualifiedName();
        if (lastElement.empty())
            continue;
        // A name such as "Box<int>" is passed over unless the class is itself marked as a
        // template, since angle brackets cannot stand in a plain class name.
        if ((lastElement.Contains("<") || lastElement.Contains(">")) && !cls->m_isTemplate)
            continue;
        // The value 0 means that the class names no language, and the run's language applies. In a
        // C++ run, a class set to Java is still written as Java.
        const int code = cls->m_codeLanguage != 0 ? cls->m_codeLanguage : language;
        if (code >= kLanguageCpp && code <= kLanguageVBNet) {
            ok = RunGenerator(code, *cls, removedMethods, lastFile);
            // Asked right after the failing class, from the generator that wrote it; a clash gets
            // a message of its own instead of the general one. The loop ends here, as ok is false.
            clash = !ok && GeneratorFor(code)->HasFileClash();
            ++count;
        } else {
            Prompt().MessageBox("Unknown generation language.", "Problem", kProblem);
            lastFile.clear();
            ok = false;
        }
    }

    // Names the languages do not accept were written as they stand; the run
    // lists them instead of calling itself a success.
    wxString nameProblems;
    for (int code = kLanguageCpp; code <= kLanguageVBNet; ++code) {
        // The problems are collected before EndRun closes the generator's run, and from all five,
        // as any of them may have written classes.
        for (const wxString& problem : GeneratorFor(code)->GetNameProblems())
            nameProblems += problem + "\n";
        GeneratorFor(code)->EndRun();
    }

    // The warning about removed methods comes in addition to the result. Of the three results that
    // follow just one is shown: nothing generated, invalid names, or success. Invalid names still
    // return true, as the files were written.
    if (ok) {
        if (removedMethods)
            Prompt().MessageBox("Some methods were removed or renamed, contents were saved at the\n"
                                "end of generated file.\n",
                                "Warning", wxOK | wxICON_WARNING);
        if (count == 0) {
            ShowResult("No classes to generate.", "No classes to generate.");
        } else if (!nameProblems.empty()) {
            Prompt().SetStatusText(wxString::Format("Code generated with invalid names. Classes: %d", count), 0);
            Prompt().MessageBox(wxString::Format("Code generated with names that are not valid:\n\n%s\nClasses: %d",
                                                 nameProblems, count),
                                "Warning", wxOK | wxICON_WARNING);
        } else {
            ShowResult(wxString::Format("Code generated successfully. Classes: %d", count),
                       wxString::Format("Code generated successfully.\nClasses: %d", count));
        }
    } else if (clash) {
        Prompt().SetStatusText("Code generation failed!", 0);
        Prompt().MessageBox("Code generation failed!\nTwo classes would be written to one file:\n" +
                                lastFile + "\nLast element: " + Shortened(lastElement) +
                                "\n\nGive one of them another name or a source file name of "
                                "its own.",
                            "Problem", kProblem);
    } else {
        Prompt().SetStatusText("Code generation failed!", 0);
        Prompt().MessageBox(GenerationFailureText(lastElement, lastFile), "Problem", kProblem);
    }
    return ok;
}

// --- sequence diagram from code ---

MDiagram* AX_CodeManager::SequenceDiagramFromCode(MOperation& operation)
{
    constexpr const char* kTitle = "Sequence Diagram Reverse Engineering";
    MModel* model = m_models ? m_models->GetModel() : nullptr;
    if (!model)
        return nullptr;
    // From here on paths and names are read from this model, also while the analyser looks for the
    // method body.
    RunModelScope runModel(model);
    // The operation knows its class only by identifier. A missing owner and one that is no class
    // both end as null here and are turned away below.
    auto* owner = dynamic_cast<MClass*>(model->FindElement(operation.GetOwnerUuid()));
    if (!IsClassOrInterface(owner))
        return nullptr;
    const int language =
        owner->m_codeLanguage != 0 ? owner->m_codeLanguage : m_models->GetCodeLanguage();
    std::unique_ptr<AX_SDRevBase> analyser;
    // Only these two languages have an analyser that follows calls; for the others the pointer
    // stays null and the user is told so.
    if (language == kLanguageCpp || language == kLanguageJava)
        analyser = MakeDependencyCollector(language);
    if (!analyser) {
        Prompt().MessageBox("Language " + GetLanguageName(language) +
                                " not supported in sequence diagram engineering.\n"
                                "Currently only C++ and Java are supported.",
                            kTitle, kInformation);
        return nullptr;
    }
    // Shown once for each code manager, and only after the language was found to be supported.
    if (!m_sequenceNoticeShown) {
        Prompt().MessageBox("This is experimental sequence diagram reverse engineering tool.\n"
                            "It takes in consideration only objects known to the model.\n"
                            "Please report bugs and improvement ideas to "
                            "korvanta-feedback@example.org",
                            "NOTICE", wxOK);
        m_sequenceNoticeShown = true;
    }
    // With the method code kept in the model, no body is looked for in the source file at this
    // point. Otherwise a missing body is told apart from a body without calls, since the user can
    // do something about the first.
    if (!m_models->IsMethodCodeInModel() && !analyser->FindsMethodBody(*owner, operation)) {
        // The user learns where the body was looked for and which setting
        // lets the model keep it.
        Prompt().MessageBox(
            "No method calls could be detected, diagram won't be created.\n"
            "The body of " + operation.GetName() + " was found neither in the model nor "
            "between its user-block markers in\n" + GetMethodSourcePath(*owner) +
            "\nSwitch on \"Integral method implementation code\" in the model properties, "
            "then run Analyze Code (or Import Code) on the class again.",
            kTitle, kInformation);
        return nullptr;
    }
    // The records are only pointed to, not owned, so the analyser is kept alive until the diagram
    // is built.
    std::vector<const AX_SDMatrix::CallRec*> calls;
    analyser->TraceOperation(*owner, operation, calls);
    if (calls.empty()) {
        Prompt().MessageBox("No method calls could be detected, diagram won't be created.\n"
                            "Only objects known to the model are considered.\n",
                            kTitle, kInformation);
        return nullptr;
    }
    // An existing collaboration named "main" is used again, so the diagrams made for several
    // operations of one class gather in the same place.
    MCollaboration* collaboration = nullptr;
    for (MElement* member : owner->m_members)
        if (member->GetKind() == MKind::Collaboration && member->GetName() == "main") {
            collaboration = static_cast<MCollaboration*>(member);
            break;
        }
    if (!collaboration) {
        auto made = std::make_unique<MCollaboration>("main");
        // The unique_ptr keeps ownership until the class has accepted the new element. On refusal
        // it deletes the element; on success it must let go, or the element would be deleted while
        // the class holds it.
        if (!owner->AddOwned(made.get(), true))
            return nullptr;
        collaboration = made.release();
    }
    // An operation "run" gives a diagram named "sqdiag_run".
    auto diagram = std::make_unique<MDiagram>(DiagramKind::Sequence, "sqdiag_" + operation.GetName());
    if (!collaboration->AddOwned(diagram.get(), true))
        return nullptr;
    MDiagram* added = diagram.release();
    // The diagram is filled only after it has its place in the model, so the builder works on
    // elements that already have an owner.
    AX_SDDiagramBuilder().Build(*collaboration, *added, calls);
    m_models->SetModified(true);
    return added;
}

// --- analysis and import ---

wxString AX_CodeManager::GetMethodSourcePath(const MClass& cls) const
{
    // The model manager is used without a null test, so callers make sure that it is there.
    const int language = cls.m_codeLanguage != 0 ? cls.m_codeLanguage : m_models->GetCodeLanguage();
    // C++ and C keep method bodies in an implementation file; in the other languages the class's
    // one source file holds them.
    if (language != kLanguageCpp && language != kLanguageC)
        return GetElementSourcePath(cls, cls.m_sourceFile, GetSourceExtension(language, false));
    wxString extension = GetSourceExtension(language, true);
    // A C class with this constraint has its bodies in a ".pc" file, whatever extension the model
    // sets for C.
    if (language == kLanguageC && cls.HasConstraint("pro_c"))
        extension = ".pc";
    return GetElementSourcePath(cls, cls.m_implFile, extension);
}

std::unique_ptr<AX_SDRevBase> AX_CodeManager::MakeDependencyCollector(int language) const
{
    // The function captures this object, so a collector must not outlive the code manager.
    auto path = [this](const MClass& cls) { return GetMethodSourcePath(cls); };
    if (language == kLanguageCpp)
        return std::make_unique<AX_SDRevCpp>(m_models, path);
    if (language == kLanguageJava)
        return std::make_unique<AX_SDRevJava>(m_models, path);
    return nullptr;
}

void AX_CodeManager::ReplaceCollector(std::unique_ptr<AX_SDRevBase>& collector, int language) const
{
    // Other languages have no collector and leave the present one as it is: after a C++ file and
    // then a C# file, the C++ collector is still there.
    if (language != kLanguageCpp && language != kLanguageJava)
        return;
    // The collector a C++ or Java class or file replaces is deleted at once.
    collector.reset();
    collector = MakeDependencyCollector(language);
}

bool AX_CodeManager::FrontEndsReady() const
{
    // Must be asked before a run, as the run methods use the front ends without a further test.
    if (m_frontEnds)
        return true;
    Prompt().MessageBox("Reading source code is not available yet.", "Information", kInformation);
    return false;
}

void AX_CodeManager::ResolveRun(std::vector<MClass*>& classes, AX_RelationsTable& table,
                                AX_SDRevBase* collector, bool reportBases, bool resolveDependencies,
                                std::vector<MElement*>& relationships)
{
    // Base classes found or made join the list, so their relationships are
    // resolved too.
    const size_t first = classes.size();
    // Goes by index up to the old size, because the insertion below may move the vector's storage
    // and end iterators. With 5 classes and 2 bases added, the loop still ends after 5, so added
    // bases do not have their own bases resolved here.
    for (size_t i = 0; i < first; ++i) {
        MClass* cls = classes[i];
        // A list handed in by a caller may hold nulls and other kinds; both loops pass over them.
        if (!IsClassOrInterface(cls))
            continue;
        if (reportBases)
            Prompt().SetStatusText("Resolving base class for " + cls->m_name, 0);
        std::vector<MClass*> added;
        m_frontEnds->ResolveBaseClasses(*cls, table, added);
        classes.insert(classes.end(), added.begin(), added.end());
    }
    if (reportBases)
        Prompt().Yield();

    // A second loop, begun when the base classes of all listed classes are known, so relationships
    // are resolved against the complete list. It covers the appended ones too.
    for (MClass* cls : classes) {
        if (!IsClassOrInterface(cls))
            continue;
        // Dependencies go into the table before the relationships of the same class are resolved
        // from it; the other way round they would come too late for this class.
        if (collector && resolveDependencies) {
            Prompt().SetStatusText("Collecting dependencies for " + cls->m_name, 0);
            collector->CollectDependencies(*cls, table);
        }
        Prompt().SetStatusText("Resolving relationships for " + cls->m_name, 0);
        m_frontEnds->ResolveRelationships(*cls, table, relationships);
        cls->TakeTaggedValue("__K_RE_package");
    }
    // A member of generated code whose partner was not read leaves the mark
    // by which the partner would have paired with it.
    for (MElement* relationship : relationships)
        relationship->TakeTaggedValue("__K_RE_ends");
}

bool AX_CodeManager::AnalyzeCode(MElement* element, const wxString& rootDirectory,
                                 bool resolveDependencies, int language,
                                 const std::vector<MClass*>* classes, ICodeDiagram* diagram)
{
    // The order matters: the model is checked first, so the message about missing front ends
    // appears only when there is something to analyse.
    if (!m_models || !m_models->GetModel() || !FrontEndsReady())
        return false;
    RunModelScope runModel(m_models->GetModel());
    Prompt().SetStatusText("Analyzing code. Please wait...", 0);
    // Options are handed over before the first class, as the front ends keep them for the run.
    m_frontEnds->BeginRun(AnalysisRunOptions(rootDirectory, resolveDependencies));

    std::vector<MClass*> list;
    bool ok = true;
    if (classes)
        list = *classes;
    else
        ok = CollectClasses(element, list);
    AX_RelationsTable table;
    std::unique_ptr<AX_SDRevBase> collector;
    // The analysis gets the list to add classes to, so the loop goes over a copy. It stays valid
    // when the list grows, and classes added on the way are not analysed in turn.
    const std::vector<MClass*> work = list;

    int count = 0;
    bool forced = false;
    int lastLanguage = 0;
    wxString error;
    // The analysis renames no class: type names are looked up through an
    // index of the classes by name until the relationships are resolved.
    std::optional<MModel::ClassIndexScope> index(std::in_place, *m_models->GetModel());
    for (size_t i = 0; ok && i < work.size(); ++i) {
        MClass* cls = AsClass(work[i]);
        if (!cls || cls->IsInnerClass())
            continue;
        {
            // The busy state ends with this block, so the question after a failure appears outside
            // it.
            BusyScope busy;
            lastLanguage = cls->m_codeLanguage != 0 ? cls->m_codeLanguage : language;
            if (lastLanguage >= kLanguageCpp && lastLanguage <= kLanguageVBNet) {
                int handled = 0;
                error.clear();
                ok = m_frontEnds->AnalyzeClass(lastLanguage, *cls, list, table, error, handled);
                // One call may handle more than one class, so the count can exceed the number of
                // entries worked through.
                count += handled;
                ReplaceCollector(collector, lastLanguage);
            } else {
                Prompt().MessageBox("Unknown analyze language.", "Problem", kProblem);
                ok = false;
            }
        }
        if (!ok) {
            const int answer = Prompt().MessageBox(
                "Code analyzing failed!\n" + error + "\n\nDo you want to continue with other classes?\n",
                "Errors encountered", kQuestion);
            // Yes clears the failure and marks the run as forced. With any other answer the loop
            // ends, but what was read until then is still resolved and shown below.
            if (answer == wxYES)
                forced = ok = true;
        }
    }

    std::vector<MElement*> relationships;
    // Takes the grown list, not the copy, so classes added by the analysis get their relationships
    // as well.
    ResolveRun(list, table, collector.get(), false, resolveDependencies, relationships);
    index.reset();
    for (MClass* cls : list)
        if (IsClassOrInterface(cls))
            DiagramStore().RefreshTreeSubtree(cls->m_uuid);
    if (diagram)
        diagram->ShowRun("Analyze code", TopLevelClasses(list), relationships, false);
    // Also after a failed run: the classes handled before the failure have already changed the
    // model.
    if (count > 0)
        m_models->SetModified(true);

    if (!ok) {
        Prompt().SetStatusText("Code analyze failed!", 0);
        Prompt().MessageBox(wxString::Format("Code analyze failed!\nLast element language: %s\n\n%s\n\n"
                                             "Check that the source file can be read\n"
                                             "and its syntax is correct.",
                                             GetLanguageName(lastLanguage), error),
                            "Problem", kProblem);
    } else if (count >= 1) {
        ShowResult(wxString::Format("Code analyzed successfully%s. Classes: %d", ForcedMark(forced), count),
                   wxString::Format("Code analyzed successfully%s.\nClasses: %d", ForcedMark(forced), count));
    } else {
        ShowResult("No classes to analyze.", "No classes to analyze.");
    }
    // True as well when there was nothing to analyse, or when the user went on after each failure.
    return ok;
}

// Reads the files one by one into parsed records, then makes the model classes from all records
// together and resolves them. False when something is missing, the user cancels the header
// question or a failure is not passed over.
bool AX_CodeManager::ImportCode(MPackage* package, const wxString& rootDirectory,
                                const wxString& secondDirectory, bool classDetails, bool recursive,
                                bool resolveDependencies, const wxArrayString& files,
                                ICodeDiagram* diagram)
{
    if (!m_models || !m_models->GetModel() || !package || !FrontEndsReady())
        return false;
    RunModelScope runModel(m_models->GetModel());
    // The packages the files name are made below the target package for
    // this run only.
    MModel& model = *m_models->GetModel();
    model.SetCodeImportTarget(package->GetUuid());
    // A local guard resets the target on every way out, including the early returns when the
    // header question is cancelled.
    struct TargetScope
    {
        MModel& model;
        ~TargetScope() { model.SetCodeImportTarget(wxString()); }
    } targetScope{model};
    Prompt().SetStatusText("Importing code. Please wait...", 0);
    m_frontEnds->BeginRun(ImportRunOptions(rootDirectory, secondDirectory, classDetails, resolveDependencies));
    AX_RelationsTable table;
    std::vector<std::unique_ptr<AN_Class>> parsed;
    std::unique_ptr<AX_SDRevBase> collector;

    const int modelLanguage = m_models->GetCodeLanguage();
    // Starts with the model's language and is changed by the extensions known below. Another
    // extension leaves it alone, so such a file is read in the language of the file before it.
    int current = modelLanguage;
    // The answer used when the model does not ask: headers are C in a C model and C++ in all
    // others.
    int headerAnswer = modelLanguage == kLanguageC ? wxNO : wxYES;
    bool asked = false;
    const bool askForHeaders = m_models->GetModel()->GetProperties().askCImport;
    bool ok = true;
    bool forced = false;
    wxString error;
    // Why files that were read gave no classes.
    wxString notices;
    // Whether the ".h" files are read as C++; asked once, at the first file
    // that needs the answer. False when the user cancelled.
    const auto askHeaders = [&]() {
        if (!asked && askForHeaders) {
            headerAnswer = Prompt().MessageBox("Analyze C++? (Click 'No' for legacy C)", "Confirm",
                                               kQuestion);
            asked = true;
        }
        // Cancel is neither Yes nor No and gives false, upon which the import stops before any
        // class is made from the parsed records.
        return headerAnswer == wxYES || headerAnswer == wxNO;
    };
    // A C header's import reads its implementation file with it (one module
    // with the header's key line): that file is not read on its own again.
    const auto headerOfModule = [&](const wxString& path) {
        // For "src/list.c" this looks for "src/list.h" among the chosen files. The comparison is
        // exact, so the header must be in the same folder and spelled alike.
        const wxString header = path.BeforeLast('.') + ".h";
        for (const wxString& file : files)
            if (file == header)
                return true;
        return false;
    };
    for (size_t i = 0; ok && i < files.size(); ++i) {
        const wxString& path = files[i];
        const wxString extension = FileExtension(path).Lower();
        // With "list.h" and "list.c" both chosen and headers read as C, "list.c" is passed over
        // here. If headers are read as C++, or a second directory is given, it is read as a file
        // of its own.
        if (extension == "c" && secondDirectory.empty() && headerOfModule(path)) {
            if (!askHeaders())
                return false;
            if (headerAnswer != wxYES)
                continue;
        }
        Prompt().SetStatusText("Importing " + path, 0);
        if (extension == "java")
            current = kLanguageJava;
        else if (extension == "cs")
            current = kLanguageCSharp;
        else if (extension == "hh" || extension == "hpp")
            current = kLanguageCpp;
        else if (extension == "c")
            current = kLanguageC;
        else if (extension == "vb")
            current = kLanguageVBNet;
        else if (extension == "h") {
            // C is set first and replaced only when the answer is Yes.
            current = kLanguageC;
            if (!askHeaders())
                return false;
            if (headerAnswer == wxYES)
                current = kLanguageCpp;
        }
        {
            BusyScope busy;
            error.clear();
            // The records of all files gather in one list and one table, which the steps after the
            // loop need as a whole.
            ok = m_frontEnds->ImportFile(current, *package, path, parsed, table, error);
            ReplaceCollector(collector, current);
        }
        // On success the text is a notice and not an error. It is kept with the file's name and
        // shown only if the whole run gives no classes.
        if (ok && !error.empty())
            notices += path.AfterLast('/') + ": " + error + "\n";
        if (!ok) {
            const int answer = Prompt().MessageBox(
                wxString::Format("Code reverse engineering failed!\n%s\n\n"
                                 "Do you want to continue with other files?\n",
                                 error),
                "Errors encountered", kQuestion);
            // After Yes the failed file is left behind and the run counts as forced; after No or
            // Cancel no further file is read.
            if (answer == wxYES)
                forced = ok = true;
        }
    }

    // Comes after all files and before the model classes are made, so the records are complete
    // when nested classes are matched to their outer ones.
    m_frontEnds->ResolveOuterClasses(parsed);
    std::vector<MClass*> added;
    std::vector<MElement*> relationships;
    int count = 0;
    int placeholders = 0;
    {
        BusyScope busy;
        // Making, filling and resolving the classes renames none: their type
        // names are looked up through an index of the classes by name.
        MModel::ClassIndexScope index(*m_models->GetModel());
        wxString importError;
        // Records read before a refused failure are still taken; the run
        // stays failed.
        if (!m_frontEnds->ImportParsedClasses(*package, parsed, table, added, importError)) {
            ok = false;
            error = importError;
        }
        // Taken before ResolveRun, which appends the base classes it had to make. If 12 classes
        // are declared and the list then holds 15, the message says 15 classes, 3 of them
        // placeholders.
        const size_t declared = added.size();
        Prompt().Yield();
        ResolveRun(added, table, collector.get(), true, resolveDependencies, relationships);
        // The count is what the model then holds of the run: the classes the
        // code declares and the placeholders made for the library types it
        // names, which are told apart.
        count = static_cast<int>(added.size());
        placeholders = static_cast<int>(added.size() - declared);
    }
    // Outside the block above, so the name index and the busy state have ended before the tree is
    // read anew.
    DiagramStore().RefreshTreeSubtree(package->m_uuid);
    if (diagram) {
        Prompt().SetStatusText("Updating diagram...", 0);
        diagram->ShowRun("Import code", TopLevelClasses(added), relationships, true);
    }
    // Independent of the result: a failed run may still have put classes into the model.
    if (count > 0)
        m_models->SetModified(true);

    // An error counts before the number of classes, so a run that stopped reports failure even if
    // it added some. The error shown is that of the last failure.
    if (!ok) {
        Prompt().SetStatusText("Code reverse engineering failed!", 0);
        Prompt().MessageBox(wxString::Format("Code reverse engineering failed!\nLanguage: %s\n\n%s\n\n"
                                             "Check that the source file can be read\n"
                                             "and its syntax is correct.",
                                             GetLanguageName(current), error),
                            "Failed", kProblem);
    } else if (count >= 1) {
        const wxString outside =
            placeholders > 0 ? wxString::Format("\nOf them placeholders for library types: %d", placeholders)
                             : wxString();
        ShowResult(wxString::Format("Code reverse engineered successfully%s. Classes: %d",
                                    ForcedMark(forced), count),
                   wxString::Format("Code reverse engineered successfully%s.\nClasses: %d",
                                    ForcedMark(forced), count) +
                       outside);
    } else if (!notices.empty()) {
        // The user learns why, as something to act on (the model's macros).
        Prompt().SetStatusText("No classes to reverse engineer.", 0);
        Prompt().MessageBox("No classes to reverse engineer.\n\n" + notices, "Warning", kProblem);
    } else {
        ShowResult("No classes to reverse engineer.", "No classes to reverse engineer.");
    }
    return ok;
}

// --- source files ---

bool AX_CodeManager::CollectSourceFiles(const wxString& directory, const wxString& filter,
                                        bool recursive, wxArrayString& files)
{
    if (directory.empty())
        return false;
    std::vector<DirEntry> entries;
    // A folder that cannot be read ends the whole search, also when it lies deep in the tree, and
    // the user sees which one it was.
    if (!ReadDirEntries(directory, entries)) {
        Prompt().MessageBox("Cannot open directory " + directory, "Problem", kProblem);
        return false;
    }
    // "/work/src/" and "/work/src" both give "/work/src/a.cpp" below, without a doubled slash.
    const wxString base = WithoutTrailingSeparator(directory);
    std::vector<wxString> subdirectories;
    std::vector<wxString> matching;
    for (const DirEntry& entry : entries) {
        if (IsWantedDirEntry(entry, kWantDirectories)) {
            // A link to a directory may lead back up the tree: never followed.
            if (recursive && !(entry.attributes & kDirEntryLink))
                subdirectories.push_back(entry.name);
        } else if (IsWantedDirEntry(entry, kWantFiles) && wxMatchWild(filter, entry.name, true)) {
            matching.push_back(entry.name);
        }
    }
    bool ok = true;
    // Files of subfolders are added before those of the folder itself. After a failure below, the
    // remaining folders and the own files are left out, while files already added stay in the
    // list.
    for (size_t i = 0; ok && i < subdirectories.size(); ++i)
        ok = CollectSourceFiles(base + "/" + subdirectories[i], filter, recursive, files);
    for (size_t i = 0; ok && i < matching.size(); ++i)
        files.Add(base + "/" + matching[i]);
    return ok;
}

// --- association declarations ---

int AX_CodeManager::DeclaringLanguage(const MAssociationEnd& end, wxString& missing) const
{
    // Gives the language of the class at this end, or 0 when there is none to declare a member in.
    // Callers have checked the model manager and its model.
    MModel* model = m_models->GetModel();
    MElement* participant = model->FindElement(end.m_typeUuid);
    // An association may end at a port; the class that owns the port is then the one that declares
    // the member.
    if (participant && participant->m_kind == MKind::Port)
        participant = model->FindElement(participant->m_ownerUuid);
    if (!participant) {
        // Names the end's own type even if it was the owner of a port that could not be found.
        // Only this case fills the text; an end at something other than a class gives 0 and leaves
        // it empty.
        missing = end.m_typeUuid;
        return 0;
    }
    if (!IsClassOrInterface(participant))
        return 0;
    return participant->m_codeLanguage != 0 ? participant->m_codeLanguage : m_models->GetCodeLanguage();
}

wxString AX_CodeManager::AssociationText(int language, const MAssociationEnd& own,
                                         const MAssociationEnd& far) const
{
    // Language 0 has no generator, so an end that is not at a class gives an empty text and no
    // error.
    AX_GeneModuleBase* generator = GeneratorFor(language);
    return generator ? generator->AssociationAttribute(own, far) : wxString();
}

wxString AX_CodeManager::GetAssociationAttribute(const MAssociationEnd& end) const
{
    if (!m_models || !m_models->GetModel() || !HasGenerators())
        return wxString();
    // The cast also covers an association that is not found: null stays null and gives an empty
    // text.
    auto* association = dynamic_cast<MAssociation*>(m_models->GetModel()->FindElement(end.m_associationUuid));
    if (!association ||
        (association->m_kind != MKind::Association && association->m_kind != MKind::CommunicationPath))
        return wxString();
    // The member for an end is declared in the class at the other end.
    const MAssociationEnd& own = end.m_endNumber == 1 ? association->m_end2 : association->m_end1;
    const MAssociationEnd& far = end.m_endNumber == 1 ? association->m_end1 : association->m_end2;
    wxString missing;
    const int language = DeclaringLanguage(own, missing);
    // The prefix and the identifier let the caller tell a participant that is not in the model
    // from an end that simply has no text.
    if (!missing.empty())
        return "NF:" + missing;
    return AssociationText(language, own, far);
}

wxString AX_CodeManager::GetRecordAssociationAttribute(const MAssociationEnd& end,
                                                       const MAssociationEnd& otherEnd)
{
    // Works on the two ends as they are passed in, without reading the ends stored in the
    // association; that is looked up only to check its kind. Unlike in GetAssociationAttribute,
    // the first end is itself the declaring side, so the caller settles the order.
    if (!m_models || !m_models->GetModel() || !HasGenerators())
        return wxString();
    MElement* association = m_models->GetModel()->FindElement(end.m_associationUuid);
    if (!association ||
        (association->m_kind != MKind::Association && association->m_kind != MKind::CommunicationPath))
        return wxString();
    wxString missing;
    const int language = DeclaringLanguage(end, missing);
    if (!missing.empty())
        return "NF:" + missing;
    return AssociationText(language, end, otherEnd);
}
