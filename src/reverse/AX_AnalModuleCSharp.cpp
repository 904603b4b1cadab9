/*
 * Turns C# source into class records, either for a whole imported file or to update one class
 * already in the model. Both routes load a scan, parse it and return false at the first step that
 * fails.
 */
#include "reverse/AX_AnalModuleCSharp.h"

#include "model/MClass.h"
#include "model/PathUtil.h"
#include "reverse/AX_CSharpParse.h"
#include "reverse/AX_CSharpScan.h"
#include "reverse/AnalysisOptions.h"

AX_AnalModuleCSharp::AX_AnalModuleCSharp(AX_ModelManager& models) : AX_AnalModuleBase(3, models)
{
    m_title = "C#";
}

bool AX_AnalModuleCSharp::ImportFile(MElement*, const wxString& path, ClassRecords& records,
                                  AX_RelationsTable&)
{
    ClearError();
    const wxString packagePath = MakeRelativePath(path, options.rootDirectory);
    AX_CSharpScan scan;
    if (!LoadSource(scan, path))
        return false;
    // The parser is handed the scan's address, so the scan is declared first and outlives it.
    AX_CSharpParse parser(&scan, packagePath);
    if (!RunParse(scan, parser, path, true))
        return false;
    // Reached only after a successful parse, so a failed import adds nothing to the caller's
    // records.
    AppendRecords(parser, records);
    return true;
}

bool AX_AnalModuleCSharp::AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                                    AX_RelationsTable& table)
{
    ClearError();
    wxString path;
    // The null test comes first because the search dereferences the class.
    if (!cls || !FindClassSource(*cls, ".cs", path))
        return false;
    const wxString packagePath = GeneratedPackagePath(*cls);
    AX_CSharpScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CSharpParse parser(&scan, packagePath);
    if (!RunParse(scan, parser, path, false))
        return false;
    ClassRecords records = std::move(parser.classes);
    // A moved-from container has no guaranteed content; clearing makes it definitely empty.
    parser.classes.clear();
    return UpdateModel(cls, records, table, classes);
}
