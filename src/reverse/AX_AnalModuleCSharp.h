#pragma once
// The C# front end: one source file per class; namespaces become package paths.

#include "reverse/AX_AnalModuleBase.h"

class AX_AnalModuleCSharp : public AX_AnalModuleBase
{
public:
    explicit AX_AnalModuleCSharp(AX_ModelManager& models);

    bool ImportFile(MElement* package, const wxString& path, ClassRecords& records,
                    AX_RelationsTable& table) override;
    bool AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                      AX_RelationsTable& table) override;
};
