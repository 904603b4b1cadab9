/*
 * Turns one VB.Net source file into class records: a scanner holds the text, a parser builds the
 * records from it, and they end either in the caller's list for an import or in the model for a
 * single class.
 */
#include "reverse/AX_AnalModuleVBNet.h"

#include "model/MClass.h"
#include "model/PathUtil.h"
#include "reverse/AX_VBParse.h"
#include "reverse/AX_VBScan.h"
#include "reverse/AnalysisOptions.h"

AX_AnalModuleVBNet::AX_AnalModuleVBNet(AX_ModelManager& models) : AX_AnalModuleBase(5, models)
{
    m_title = "VB.Net";
}

bool AX_AnalModuleVBNet::ImportFile(MElement*, const wxString& path, ClassRecords& records,
                                  AX_RelationsTable&)
{
    ClearError();
    // An import derives the package path from where the file lies below the root directory; an
    // analysis derives it from the class.
    const wxString packagePath = MakeRelativePath(path, options.rootDirectory);
    AX_VBScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_VBParse parser(&scan, packagePath);
    if (!RunParse(scan, parser, path, true))
        return false;
    AppendRecords(parser, records);
    return true;
}

bool AX_AnalModuleVBNet::AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                                    AX_RelationsTable& table)
{
    ClearError();
    wxString path;
    if (!cls || !FindClassSource(*cls, ".vb", path))
        return false;
    const wxString packagePath = GeneratedPackagePath(*cls);
    AX_VBScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_VBParse parser(&scan, packagePath);
    if (!RunParse(scan, parser, path, false))
        return false;
    // The records are taken out of the parser here, so the local list owns them during the model
    // update.
    ClassRecords records = std::move(parser.classes);
    parser.classes.clear();
    return UpdateModel(cls, records, table, classes);
}
