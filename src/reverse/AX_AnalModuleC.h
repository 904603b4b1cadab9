#pragma once
// The C (and Pro*C) front end: a header and its implementation file make one
// module class. Functions and variables that only the implementation file
// defines become private members of the header's records.

#include "reverse/AX_AnalModuleBase.h"

class AX_AnalModuleC : public AX_AnalModuleBase
{
public:
    explicit AX_AnalModuleC(AX_ModelManager& models);

    bool ImportFile(MElement* package, const wxString& path, ClassRecords& records,
                    AX_RelationsTable& table) override;
    bool AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                      AX_RelationsTable& table) override;

    // Parses the implementation file and merges its variables and functions
    // into the records of the same names; false with the error fields set
    // when the file cannot be loaded or parsed.
    bool MergeImplementationFile(const wxString& path, const wxString& packagePath,
                                 ClassRecords& records, bool preprocess);

private:
    // Reads the function bodies of the records from the implementation file;
    // false when the file could not be loaded.
    bool ReadBodies(const wxString& path, ClassRecords& records, bool takeBodies,
                    bool importing);
};
