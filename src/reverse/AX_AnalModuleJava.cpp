/*
 * Turns one Java source file into class records by loading it into a scanner, running a parser
 * over that and passing the result on. An import adds the records to the caller's list, while the
 * analysis of one class feeds them to the model update.
 */
#include "reverse/AX_AnalModuleJava.h"

#include "model/MClass.h"
#include "model/PathUtil.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"
#include "reverse/AnalysisOptions.h"

AX_AnalModuleJava::AX_AnalModuleJava(AX_ModelManager& models) : AX_AnalModuleBase(2, models)
{
    m_title = "Java";
}

bool AX_AnalModuleJava::ImportFile(MElement*, const wxString& path, ClassRecords& records,
                                  AX_RelationsTable&)
{
    ClearError();
    const wxString packagePath = MakeRelativePath(path, options.rootDirectory);
    // Declared before the parser that reads through it, so it is destroyed after the parser.
    AX_JavaScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_JavaParse parser(scan, packagePath);
    if (!RunParse(scan, parser, path, true))
        return false;
    // Reached only after a successful parse, so a failed file leaves the caller's list as it was.
    AppendRecords(parser, records);
    return true;
}

bool AX_AnalModuleJava::AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                                    AX_RelationsTable& table)
{
    ClearError();
    wxString path;
    // The null test has to come first, because cls is dereferenced for the search.
    if (!cls || !FindClassSource(*cls, ".java", path))
        return false;
    const wxString packagePath = GeneratedPackagePath(*cls);
    AX_JavaScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_JavaParse parser(scan, packagePath);
    if (!RunParse(scan, parser, path, false))
        return false;
    ClassRecords records = std::move(parser.classes);
    parser.classes.clear();
    return UpdateModel(cls, records, table, classes);
}
