#pragma once
// The Java front end: one source file per class, packages from the package declaration.

#include "reverse/AX_AnalModuleBase.h"

class AX_AnalModuleJava : public AX_AnalModuleBase
{
public:
    explicit AX_AnalModuleJava(AX_ModelManager& models);

    bool ImportFile(MElement* package, const wxString& path, ClassRecords& records,
                    AX_RelationsTable& table) override;
    bool AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                      AX_RelationsTable& table) override;
};
