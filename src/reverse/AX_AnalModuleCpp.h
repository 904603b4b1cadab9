#pragma once
// The C++ front end: parses headers with their implementation files (bodies,
// initializer and throw lists), and attaches the records of classes defined
// outside their enclosing class with a qualified head to their outer records.

#include "reverse/AX_AnalModuleBase.h"

class AN_Class;

// Gives the C module read from a header the header's own includes and
// preprocessor lines, as a C++ header gives them to its classes: those
// before its first include in the record's first half, the others in its
// second, the include guard and "#pragma once" left out.
void GiveModuleHeaderLines(const wxString& path, AN_Class& record);

class AX_AnalModuleCpp : public AX_AnalModuleBase
{
public:
    explicit AX_AnalModuleCpp(AX_ModelManager& models);

    bool ImportFile(MElement* package, const wxString& path, ClassRecords& records,
                    AX_RelationsTable& table) override;
    bool AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                      AX_RelationsTable& table) override;

    // Finds the outer record of every pending record among the records (in
    // up to ten passes, so outer records that are pending themselves are
    // found too), then empties the pending list.
    void ResolveOuterClasses(const ClassRecords& records);

    // Records whose head was qualified and whose outer record is still to be
    // found; never owned. Only records still alive stand here: an import
    // resolves them at its end, an analysis before its records are deleted.
    std::vector<AN_Class*> pendingOuterClasses;
};
