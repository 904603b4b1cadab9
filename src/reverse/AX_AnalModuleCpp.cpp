#include "reverse/AX_AnalModuleCpp.h"

#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AnalysisOptions.h"

#include <algorithm>

#include <wx/ffile.h>
#include <wx/regex.h>
#include <wx/filename.h>

namespace {

// The classes the file declares in its text, for a file whose preprocessed
// text gave none: they stand inside "#if" branches that the model's macros
// switch off. Empty when the text declares none either.
wxString ClassesInBranchesOff(const wxString& path)
{
    wxFFile in(path, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text))
        return wxString();
    // An export macro may stand before the name ("class WXDLLIMPEXP_CORE
    // wxButtonBase"): words in capitals followed by another name are skipped.
    wxRegEx declaration("(^|[^A-Za-z0-9_])(class|struct)[ \t]+((?:[A-Z][A-Z0-9_]*[ \t]+)*)"
                        "([A-Za-z_][A-Za-z0-9_]*)[^;{()]*\\{",
                        wxRE_ADVANCED);
    std::vector<wxString> names;
    wxString rest = text;
    size_t start = 0;
    size_t length = 0;
    while (declaration.IsValid() && declaration.Matches(rest) && declaration.GetMatch(&start, &length, 0)) {
        const wxString name = declaration.GetMatch(rest, 4);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        rest = rest.Mid(start + length);
    }
    if (names.empty())
        return wxString();
    wxString list;
    for (const wxString& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return wxString::Format("%zu classes are inside #if branches that are off: %s", names.size(), list);
}

// What the header includes, in its order: the operand of every line that
// starts with "#include" outside block comments, separated by ";". The
// bodies and declarations of the user's code need these files.
wxString IncludesOf(const wxString& path)
{
    wxFFile in(path, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text))
        return wxString();
    wxString includes;
    bool inComment = false;
    for (wxString line : wxSplit(text, '\n', '\0')) {
        line.Trim(false).Trim(true);
        if (inComment) {
            if (line.Contains("*/"))
                inComment = false;
            continue;
        }
        if (line.StartsWith("/*") && !line.Contains("*/")) {
            inComment = true;
            continue;
        }
        if (!line.StartsWith("#"))
            continue;
        wxString rest = line.Mid(1).Trim(false);
        if (!rest.StartsWith("include"))
            continue;
        rest = rest.Mid(7).Trim(false);
        const bool angled = rest.StartsWith("<");
        if (!angled && !rest.StartsWith("\""))
            continue;
        const size_t close = rest.find(angled ? '>' : '"', 1);
        if (close == wxString::npos)
            continue;
        includes += (includes.empty() ? "" : ";") + rest.Left(close + 1);
    }
    return includes;
}

constexpr int kMaxOuterPasses = 10;

std::vector<AN_Class*> Pointers(const ClassRecords& records)
{
    std::vector<AN_Class*> list;
    for (const auto& record : records)
        list.push_back(record.get());
    return list;
}

// Whether the record is the candidate or one of its outer records: taking
// such a candidate as outer record would make a ring that no name walk ends.
bool Encloses(const AN_Class* record, const AN_Class* candidate)
{
    for (const AN_Class* step = candidate; step; step = step->outer)
        if (step == record)
            return true;
    return false;
}

} // namespace

AX_AnalModuleCpp::AX_AnalModuleCpp(AX_ModelManager& models) : AX_AnalModuleBase(1, models)
{
    m_title = "C++";
}

bool AX_AnalModuleCpp::ImportFile(MElement*, const wxString& path, ClassRecords& records,
                                  AX_RelationsTable&)
{
    ClearError();
    const wxString packagePath = MakeRelativePath(path, options.rootDirectory);
    AX_CppScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CppParse parser(scan, packagePath);
    if (!RunParse(scan, parser, path, true))
        return false;
    pendingOuterClasses.insert(pendingOuterClasses.end(), parser.qualifiedClasses.begin(),
                               parser.qualifiedClasses.end());
    if (parser.classes.empty() && UsePreprocessor())
        noticeMessage = ClassesInBranchesOff(path);

    wxString implementationExtension = m_models.GetImplementationExtension();
    if (implementationExtension.StartsWith("."))
        implementationExtension = implementationExtension.Mid(1);
    const wxFileName file(path, wxPATH_UNIX);
    if (!IsImplementationExtension(file.GetExt(), implementationExtension)) {
        wxString implementation = file.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX) + "/";
        if (!options.secondDirectory.empty())
            implementation += options.secondDirectory + "/";
        implementation += file.GetName() + "." + implementationExtension;
        AX_CppScan second;
        const wxString kept = errorMessage;
        // A missing or unreadable implementation file leaves the header's records as they are.
        if (FileExists(implementation) && LoadSource(second, implementation)) {
            AX_CppParse bodies(second, packagePath);
            const ElementKeysIgnored keys(true);
            bodies.ParseImplementation(Pointers(parser.classes), true);
        }
        errorMessage = kept;
        const wxString includes = IncludesOf(path);
        for (const auto& record : parser.classes)
            if (!record->outer)
                record->headerIncludes = includes;
    }
    AppendRecords(parser, records);
    return true;
}

bool AX_AnalModuleCpp::AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                                    AX_RelationsTable& table)
{
    ClearError();
    if (!cls)
        return false;
    wxString headerExtension = m_models.GetHeaderExtension();
    EnsureDotExtension(headerExtension, ".h");
    wxString path;
    if (!FindClassSource(*cls, headerExtension, path))
        return false;
    const wxString packagePath = GeneratedPackagePath(*cls);
    AX_CppScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CppParse parser(scan, packagePath);
    if (!RunParse(scan, parser, path, false))
        return false;
    // The records die with this analysis: their outer records are found now,
    // so the pending list never keeps a record that was deleted.
    pendingOuterClasses.insert(pendingOuterClasses.end(), parser.qualifiedClasses.begin(),
                               parser.qualifiedClasses.end());
    ResolveOuterClasses(parser.classes);

    MModel* model = m_models.GetModel();
    if (model && !model->GetRoot()->HasConstraint("ce_suppress_reverse_cpp")) {
        wxString implementationExtension = m_models.GetImplementationExtension();
        EnsureDotExtension(implementationExtension, ".cpp");
        const wxString implementation = ImplementationPathFor(*cls, implementationExtension);
        AX_CppScan second;
        const wxString kept = errorMessage;
        if (FileExists(implementation) && LoadSource(second, implementation)) {
            AX_CppParse bodies(second, packagePath);
            bodies.ParseImplementation(Pointers(parser.classes), m_models.IsMethodCodeInModel());
        }
        errorMessage = kept;
    }
    ClassRecords records = std::move(parser.classes);
    parser.classes.clear();
    return UpdateModel(cls, records, table, classes);
}

void AX_AnalModuleCpp::ResolveOuterClasses(const ClassRecords& records)
{
    for (int pass = 0; pass < kMaxOuterPasses && !pendingOuterClasses.empty(); ++pass) {
        for (auto it = pendingOuterClasses.begin(); it != pendingOuterClasses.end();) {
            AN_Class* pending = *it;
            AN_Class* outer = nullptr;
            for (const auto& candidate : records)
                if (!Encloses(pending, candidate.get()) &&
                    candidate->GetQualifiedName() + "::" + pending->name ==
                        pending->declaredQualifiedName) {
                    outer = candidate.get();
                    break;
                }
            if (!outer) {
                ++it;
                continue;
            }
            pending->outer = outer;
            it = pendingOuterClasses.erase(it);
        }
    }
    pendingOuterClasses.clear();
}
