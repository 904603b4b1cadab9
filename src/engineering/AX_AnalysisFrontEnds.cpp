/*
 * Sends the reading of source code to the front end of the requested language and shares one model
 * manager and one set of options among them. A run starts with BeginRun, which copies the options
 * to the front ends; then classes are analysed or files are imported one at a time. An import
 * gathers parsed records, which are turned into model classes once the files are read. Resolving
 * base classes and relationships goes through a short-lived model builder instead of a front end.
 */
#include "engineering/AX_AnalysisFrontEnds.h"

#include "codegen/SourceLanguages.h"
#include "model/MClass.h"
#include "model/MPackage.h"
#include "reverse/AX_AnalModuleC.h"
#include "reverse/AX_AnalModuleCSharp.h"
#include "reverse/AX_AnalModuleCpp.h"
#include "reverse/AX_AnalModuleJava.h"
#include "reverse/AX_AnalModuleVBNet.h"
#include "reverse/AX_ModelBuilder.h"

// The front ends keep working on this model manager, so it must outlive this object.
AX_AnalysisFrontEnds::AX_AnalysisFrontEnds(AX_ModelManager& models)
    : m_models(models),
      m_cpp(std::make_unique<AX_AnalModuleCpp>(models)),
      m_java(std::make_unique<AX_AnalModuleJava>(models)),
      m_csharp(std::make_unique<AX_AnalModuleCSharp>(models)),
      m_c(std::make_unique<AX_AnalModuleC>(models)),
      m_vbnet(std::make_unique<AX_AnalModuleVBNet>(models))
{
}

// Defined here, where the front end types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
AX_AnalysisFrontEnds::~AX_AnalysisFrontEnds() = default;

// One run may mix languages from class to class or file to file, so all five get the options, not
// just one.
void AX_AnalysisFrontEnds::BeginRun(const AnalysisOptions& options)
{
    m_options = options;
    for (int language = kLanguageCpp; language <= kLanguageVBNet; ++language)
        FrontEnd(language)->options = options;
}

AX_AnalModuleBase* AX_AnalysisFrontEnds::FrontEnd(int language) const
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

// Reports through error and handled: handled stays 0 on failure, and error is written only then.
bool AX_AnalysisFrontEnds::AnalyzeClass(int language, MClass& cls, std::vector<MClass*>& classes,
                                        AX_RelationsTable& table, wxString& error, int& handled)
{
    handled = 0;
    AX_AnalModuleBase* frontEnd = FrontEnd(language);
    if (!frontEnd) {
        error = "Unknown analyze language.";
        return false;
    }
    const bool ok = frontEnd->AnalyzeClass(&cls, classes, table);
    // A failing analysis may have built classes before it stopped; the count
    // is only that of this call, never one left from an earlier class.
    if (ok)
        handled = frontEnd->classesHandled;
    else
        error = frontEnd->errorMessage;
    return ok;
}

bool AX_AnalysisFrontEnds::ImportFile(int language, MPackage& package, const wxString& path,
                                      std::vector<std::unique_ptr<AN_Class>>& parsed,
                                      AX_RelationsTable& table, wxString& error)
{
    AX_AnalModuleBase* frontEnd = FrontEnd(language);
    if (!frontEnd) {
        error = "Unknown analyze language.";
        return false;
    }
    // On success error carries the front end's notice, such as why a file gave no classes, so a
    // non-empty error alone does not mean failure.
    if (frontEnd->ImportFile(&package, path, parsed, table)) {
        error = frontEnd->noticeMessage;
        return true;
    }
    error = frontEnd->errorMessage;
    return false;
}

void AX_AnalysisFrontEnds::ResolveOuterClasses(std::vector<std::unique_ptr<AN_Class>>& parsed)
{
    m_cpp->ResolveOuterClasses(parsed);
}

bool AX_AnalysisFrontEnds::ImportParsedClasses(MPackage& package,
                                               std::vector<std::unique_ptr<AN_Class>>& parsed,
                                               AX_RelationsTable& table, std::vector<MClass*>& added,
                                               wxString& error)
{
    return ::ImportParsedClasses(m_models, m_options, &package, parsed, table, added, error);
}

void AX_AnalysisFrontEnds::ResolveBaseClasses(MClass& cls, AX_RelationsTable& table,
                                              std::vector<MClass*>& added)
{
    AX_ModelBuilder builder(m_models, m_options);
    builder.ResolveBaseClasses(&cls, table, added);
}

void AX_AnalysisFrontEnds::ResolveRelationships(MClass& cls, AX_RelationsTable& table,
                                                std::vector<MElement*>& relationships)
{
    AX_ModelBuilder builder(m_models, m_options);
    builder.ResolveRelationships(&cls, table, relationships);
}
