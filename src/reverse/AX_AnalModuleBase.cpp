#include "reverse/AX_AnalModuleBase.h"

#include "codegen/SourcePaths.h"
#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MTextUtil.h"
#include "model/PathUtil.h"
#include "platform/Prompt.h"
#include "reverse/AX_BaseParse.h"
#include "reverse/AX_LexScan.h"
#include "reverse/AX_ModelBuilder.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AnalysisOptions.h"
#include "reverse/ParseFailureText.h"

#include <wx/filename.h>

namespace {

bool IsClassKind(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

} // namespace

ElementKeysIgnored::ElementKeysIgnored(bool on) : m_old(AX_LexScan::ignoreElementKeys)
{
    AX_LexScan::ignoreElementKeys = on;
}

ElementKeysIgnored::~ElementKeysIgnored()
{
    AX_LexScan::ignoreElementKeys = m_old;
}

AX_AnalModuleBase::AX_AnalModuleBase(unsigned char language, AX_ModelManager& models)
    : m_models(models), m_language(language)
{
}

void AX_AnalModuleBase::ClearError()
{
    errorLine = 0;
    errorToken.clear();
}

wxString AX_AnalModuleBase::TokenText(const wxString& token) const
{
    return ReportedToken(token);
}

void AX_AnalModuleBase::PrepareScanner(AX_LexScan& scan) const
{
    scan.macros = m_models.GetPreprocessorMacros();
    scan.methodCodeInModel = m_models.IsMethodCodeInModel();
}

bool AX_AnalModuleBase::UsePreprocessor() const
{
    MModel* model = m_models.GetModel();
    return model && model->GetProperties().usePreprocessor;
}

bool AX_AnalModuleBase::LoadSource(AX_LexScan& scan, const wxString& path)
{
    PrepareScanner(scan);
    if (scan.LoadFile(path, UsePreprocessor(), m_language))
        return true;
    errorMessage = scan.errorText;
    return false;
}

bool AX_AnalModuleBase::RunParse(AX_LexScan& scan, AX_BaseParse& parser, const wxString& path,
                                 bool importing)
{
    bool parsed = false;
    {
        const ElementKeysIgnored keys(importing);
        parsed = parser.Parse();
    }
    if (parsed)
        return true;
    errorLine = scan.ErrorLine();
    errorToken = TokenText(scan.CurrentToken());
    errorMessage = ParseFailureText(m_title, scan, path);
    return false;
}

bool AX_AnalModuleBase::FindClassSource(const MClass& cls, const wxString& extension,
                                        wxString& path)
{
    path = GetElementSourcePath(cls, cls.m_sourceFile, extension);
    if (FileExists(path))
        return true;
    errorMessage = wxString::Format(
        "Cannot find file %s\nGenerate code for this element to create the file.\n", path);
    return false;
}

wxString AX_AnalModuleBase::GeneratedPackagePath(const MClass& cls) const
{
    return MakeRelativePath(MakeSourceFilePath(cls.GetQualifiedName(), ".any"),
                            GetAnalysisOptions().rootDirectory);
}

wxString AX_AnalModuleBase::ImplementationPathFor(const MClass& cls,
                                                  const wxString& extension) const
{
    const wxFileName file(GetElementSourcePath(cls, cls.m_implFile, extension), wxPATH_UNIX);
    return file.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX) + "/" + file.GetName() + extension;
}

void AX_AnalModuleBase::AppendRecords(AX_BaseParse& parser, ClassRecords& records)
{
    classesHandled = static_cast<int>(parser.classes.size());
    for (auto& record : parser.classes)
        records.push_back(std::move(record));
    parser.classes.clear();
}

bool AX_AnalModuleBase::UpdateModel(MClass* cls, ClassRecords& records, AX_RelationsTable& table,
                                    std::vector<MClass*>& classes)
{
    AX_ModelBuilder builder(m_models);
    bool success = cls != nullptr;
    for (auto& record : records) {
        if (!success)
            break;
        if (record->name == cls->m_name) {
            builder.UpdateClass(cls, *record);
            table.Put(cls->m_uuid, std::make_unique<AX_RelationsRec>(*record));
            continue;
        }
        MClass* found = builder.CreateOrFindClass(cls, *record, true);
        if (found) {
            classes.push_back(found);
            table.Put(found->m_uuid, std::make_unique<AX_RelationsRec>(*record));
        }
        success = found != nullptr;
    }
    if (cls)
        RemoveVanishedInnerClasses(cls, table);
    classesHandled = builder.count;
    records.clear();
    return success;
}

void AX_AnalModuleBase::RemoveVanishedInnerClasses(MClass* cls, const AX_RelationsTable& table)
{
    MModel* model = m_models.GetModel();
    if (!model || !cls)
        return;
    bool changed = false;
    bool restart = true;
    while (restart) {
        restart = false;
        for (MElement* member : ChildList(cls->m_members)) {
            if (!IsClassKind(member) || !member->m_generate)
                continue;
            if (table.Has(member->m_uuid)) {
                RemoveVanishedInnerClasses(static_cast<MClass*>(member), table);
                continue;
            }
            model->DeleteElement(member->m_uuid);
            changed = restart = true;
            break;
        }
    }
    if (changed)
        DiagramStore().RefreshTreeSubtree(cls->m_uuid);
}

bool IsImplementationExtension(const wxString& extension, const wxString& modelExtension)
{
    wxString own = modelExtension.Lower();
    if (own.StartsWith("."))
        own = own.Mid(1);
    const wxString lower = extension.Lower();
    return lower == own || lower == "c" || lower == "cc" || lower == "pc" || lower == "cpp";
}

bool ImportParsedClasses(AX_ModelManager& models, MElement* package, ClassRecords& records,
                         AX_RelationsTable& table, std::vector<MClass*>& newClasses,
                         wxString& errorText)
{
    AX_ModelBuilder builder(models);
    bool success = true;
    bool ignoreDuplicates = false;
    int unnamed = 0;
    errorText.clear();

    for (auto& record : records) {
        if (!success)
            break;
        if (record->name.empty())
            record->name = StripWhitespace(wxString::Format("_e%d", unnamed++), true);
        Prompt().SetStatusText("Creating class " + record->name, 0);
        MClass* cls = builder.CreateOrFindClass(package, *record, false);
        if (!cls) {
            errorText += "RE Cycle1 failed for: " + record->name + "\n";
            success = false;
            continue;
        }
        if (!table.Has(cls->m_uuid)) {
            newClasses.push_back(cls);
            table.Put(cls->m_uuid, std::make_unique<AX_RelationsRec>(*record));
            continue;
        }
        if (ignoreDuplicates)
            continue;
        const wxString name = cls->GetQualifiedName();
        const int answer = Prompt().MessageBox(
            "Duplicate class found: " + name +
                "\n\nIgnore all duplicate warnings? (Cancel stops processing)\n\n",
            "WARNING", wxYES_NO | wxCANCEL);
        if (answer == wxYES) {
            ignoreDuplicates = true;
        } else if (answer == wxCANCEL) {
            errorText += "Duplicate class not accepted: " + name + "\n";
            success = false;
        }
    }

    Prompt().Yield();

    for (auto& record : records) {
        if (!success)
            break;
        Prompt().SetStatusText("Resolving class " + record->name, 0);
        if (!builder.CreateOrFindClass(package, *record, true)) {
            errorText += "RE Cycle2 failed for: " + record->name + "\n";
            success = false;
        }
    }
    return success;
}
