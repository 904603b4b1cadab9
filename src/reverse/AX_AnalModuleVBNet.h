#pragma once
// The VB.Net front end: one source file per class; namespaces become package paths.

#include "reverse/AX_AnalModuleBase.h"

class AX_AnalModuleVBNet : public AX_AnalModuleBase
{
public:
    explicit AX_AnalModuleVBNet(AX_ModelManager& models);

    bool ImportFile(MElement* package, const wxString& path, ClassRecords& records,
                    AX_RelationsTable& table) override;
    bool AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                      AX_RelationsTable& table) override;
};
