#pragma once
// The single entry point of code engineering. It owns one code generator per
// language and runs the three long operations the main window and the diagram
// views offer: generating source files for the classes under an element (or a
// given list of them), analysing model classes again from their source files,
// and importing source files into a package. It also answers the small
// questions of other parts: language names, source extensions, the
// declaration of an association attribute and the source files of a
// directory tree. Messages, questions, status texts and the busy cursor go
// through the prompt seam; the model tree is refreshed through the diagram
// store. Every run returns a success flag and never throws.

#include "engineering/IAnalysisFrontEnds.h"
#include "engineering/ICodeDiagram.h"
#include "reverse/IAssociationTexts.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class AX_GeneModuleBase;
class AX_GeneModuleC;
class AX_GeneModuleCSharp;
class AX_GeneModuleCpp;
class AX_GeneModuleJava;
class AX_GeneModuleVBNet;
class AX_ModelManager;
class AX_SDRevBase;
class MAssociationEnd;
class MClass;
class MDiagram;
class MElement;
class MOperation;
class MPackage;

class AX_CodeManager : public IAssociationTexts
{
public:
    // Settings and the current model come from the model manager; without one
    // there are no generators and every run returns false at once. A code
    // manager with a model manager gives reverse engineering its association
    // declarations for as long as it lives.
    explicit AX_CodeManager(AX_ModelManager* models = nullptr);
    ~AX_CodeManager() override;
    AX_CodeManager(const AX_CodeManager&) = delete;
    AX_CodeManager& operator=(const AX_CodeManager&) = delete;

    void SetModelManager(AX_ModelManager* models);
    // The front ends that read source code (not owned) in place of the
    // manager's own, which it makes with its model manager; null removes them.
    void SetFrontEnds(IAnalysisFrontEnds* frontEnds) { m_frontEnds = frontEnds; }

    static wxString GetLanguageName(int language);
    // The directory below which the source files of the model's classes lie:
    // the open model's own with its path variables expanded, else the
    // setting "sourceDir".
    static wxString CodeRootDirectory(AX_ModelManager& models);

    // The "Resolve dependencies" choice of the last confirmed analysis; the
    // next analysis of the run, from the model tree or a diagram, offers it
    // again. Off at first.
    bool GetResolveDependencies() const { return m_resolveDependencies; }
    void SetResolveDependencies(bool resolve) { m_resolveDependencies = resolve; }
    // The first time in the run that an analysis starts on a model that keeps
    // its operation bodies in the model, warns that such code is meant for
    // generating only; later analyses say nothing.
    void WarnIntegralCodeOnce();
    wxString GetSourceExtension(int language, bool implementation) const;

    // Generates the classes and interfaces under the element, or those of the
    // list when one is given; `language` stands for a class's language 0.
    // Without a source directory in the model the user is asked for one
    // first, and nothing is written unless one is chosen.
    bool GenerateCode(MElement* element, int language, const std::vector<MClass*>* classes = nullptr);
    // Reads the classes under the element (or of the list) again from their
    // source files below `rootDirectory`. With a diagram, the classes and
    // their relationships are shown on it in one undoable step.
    bool AnalyzeCode(MElement* element, const wxString& rootDirectory, bool resolveDependencies,
                     int language, const std::vector<MClass*>* classes = nullptr,
                     ICodeDiagram* diagram = nullptr);
    // Imports the files into the package. `recursive` has no further effect:
    // the caller collected the files with it. With a diagram, the new
    // classes and their relationships are shown on it in one undoable step
    // and laid out.
    bool ImportCode(MPackage* package, const wxString& rootDirectory,
                    const wxString& secondDirectory, bool classDetails, bool recursive,
                    bool resolveDependencies, const wxArrayString& files,
                    ICodeDiagram* diagram = nullptr);

    // Appends the classes and interfaces under the element whose code
    // engineering is on (nested ones too); false for no element, an element
    // that is neither a class nor a container, or one switched off.
    static bool CollectClasses(MElement* element, std::vector<MClass*>& classes);
    // Appends the files of the directory whose names match the wildcard
    // filter, those of subdirectories first when `recursive`. Entries are
    // taken in name order and links to directories are not followed. False
    // (after telling the user) when a directory cannot be opened.
    static bool CollectSourceFiles(const wxString& directory, const wxString& filter,
                                   bool recursive, wxArrayString& files);

    // A sequence diagram of the calls in the operation's body ("sqdiag_" and
    // the operation's name), filed under the collaboration "main" of the
    // operation's class (made when missing); a new diagram each run. Null
    // after telling the user why none was made: a language without call
    // analysis, a body that cannot be read (naming the setting that makes
    // it readable) or a body without calls of known classes. The first run
    // shows the notice of the experimental analysis.
    MDiagram* SequenceDiagramFromCode(MOperation& operation);

    // The folder the last Import Code read from, offered by the next one
    // while it exists; empty before the first.
    const wxString& GetLastImportRoot() const { return m_lastImportRoot; }
    void SetLastImportRoot(const wxString& root) { m_lastImportRoot = root; }

    // The file that holds the operation bodies of the class: the
    // implementation file of C++ and C, the one source file of the others.
    wxString GetMethodSourcePath(const MClass& cls) const;

    // The member declaration code generation makes for the end of a model
    // association, in the language of the class that holds it.
    wxString GetAssociationAttribute(const MAssociationEnd& end) const;
    // The declaration in the class at `end` for the role at `otherEnd`.
    wxString GetRecordAssociationAttribute(const MAssociationEnd& end,
                                           const MAssociationEnd& otherEnd) override;

protected:
    // The run's dependency collector for a class or file of the language: the
    // call analyser of C++ and of Java, none for the other languages.
    virtual std::unique_ptr<AX_SDRevBase> MakeDependencyCollector(int language) const;

private:
    bool HasGenerators() const;
    // Makes sure the model names the absolute folder code is written into:
    // when it names none, asks the user for one (offering the model file's
    // folder) and stores the answer in the model. False when the user
    // cancelled; nothing may be written then.
    bool EnsureSourceDirectory();
    AX_GeneModuleBase* GeneratorFor(int language) const;
    bool RunGenerator(int language, MClass& cls, bool& removedMethods, wxString& lastFile);
    // Base classes, dependencies and relationships of the run's classes;
    // `relationships` receives the relationships resolved.
    void ResolveRun(std::vector<MClass*>& classes, AX_RelationsTable& table,
                    AX_SDRevBase* collector, bool reportBases, bool resolveDependencies,
                    std::vector<MElement*>& relationships);
    // The language whose generator declares the attribute in the class that
    // the end's participant names; 0 when there is none. `missing` is set to
    // the participant uuid when no such element exists.
    int DeclaringLanguage(const MAssociationEnd& end, wxString& missing) const;
    wxString AssociationText(int language, const MAssociationEnd& own, const MAssociationEnd& far) const;
    bool FrontEndsReady() const;
    void ReplaceCollector(std::unique_ptr<AX_SDRevBase>& collector, int language) const;

    AX_ModelManager* m_models = nullptr;
    std::unique_ptr<AX_GeneModuleCpp> m_cpp;
    std::unique_ptr<AX_GeneModuleJava> m_java;
    std::unique_ptr<AX_GeneModuleCSharp> m_csharp;
    std::unique_ptr<AX_GeneModuleC> m_c;
    std::unique_ptr<AX_GeneModuleVBNet> m_vbnet;
    std::unique_ptr<IAnalysisFrontEnds> m_ownFrontEnds;
    IAnalysisFrontEnds* m_frontEnds = nullptr;
    bool m_installed = false;
    bool m_resolveDependencies = false;
    bool m_integralWarningShown = false;
    bool m_sequenceNoticeShown = false;
    wxString m_lastImportRoot;
};
