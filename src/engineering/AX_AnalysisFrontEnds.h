#pragma once
// The real readers of source code behind the code manager's analysis and
// import runs: one front end per language and a model builder, all working on
// the model of one model manager. The code manager makes one for its model
// manager and keeps it for as long as that manager stays its own.

#include "engineering/IAnalysisFrontEnds.h"
#include "reverse/AnalysisOptions.h"

#include <memory>

class AX_AnalModuleBase;
class AX_AnalModuleC;
class AX_AnalModuleCSharp;
class AX_AnalModuleCpp;
class AX_AnalModuleJava;
class AX_AnalModuleVBNet;
class AX_ModelManager;

class AX_AnalysisFrontEnds : public IAnalysisFrontEnds
{
public:
    explicit AX_AnalysisFrontEnds(AX_ModelManager& models);
    ~AX_AnalysisFrontEnds() override;
    AX_AnalysisFrontEnds(const AX_AnalysisFrontEnds&) = delete;
    AX_AnalysisFrontEnds& operator=(const AX_AnalysisFrontEnds&) = delete;

    // The front end of a language 1 to 5; null for any other.
    AX_AnalModuleBase* FrontEnd(int language) const;

    void BeginRun(const AnalysisOptions& options) override;
    bool AnalyzeClass(int language, MClass& cls, std::vector<MClass*>& classes,
                      AX_RelationsTable& table, wxString& error, int& handled) override;
    bool ImportFile(int language, MPackage& package, const wxString& path,
                    std::vector<std::unique_ptr<AN_Class>>& parsed, AX_RelationsTable& table,
                    wxString& error) override;
    void ResolveOuterClasses(std::vector<std::unique_ptr<AN_Class>>& parsed) override;
    bool ImportParsedClasses(MPackage& package, std::vector<std::unique_ptr<AN_Class>>& parsed,
                             AX_RelationsTable& table, std::vector<MClass*>& added,
                             wxString& error) override;
    void ResolveBaseClasses(MClass& cls, AX_RelationsTable& table, std::vector<MClass*>& added) override;
    void ResolveRelationships(MClass& cls, AX_RelationsTable& table,
                              std::vector<MElement*>& relationships) override;

private:
    AX_ModelManager& m_models;
    AnalysisOptions m_options;
    std::unique_ptr<AX_AnalModuleCpp> m_cpp;
    std::unique_ptr<AX_AnalModuleJava> m_java;
    std::unique_ptr<AX_AnalModuleCSharp> m_csharp;
    std::unique_ptr<AX_AnalModuleC> m_c;
    std::unique_ptr<AX_AnalModuleVBNet> m_vbnet;
};
