/*
 * Carries the steps that the language front ends share and the two ways in which parsed records
 * reach the model. A front end loads a file into a prepared scanner, runs its parser and takes
 * over the records; a step that fails returns false and leaves its message in the error fields.
 * UpdateModel merges records into one model class and removes nested classes that vanished from
 * the source, while ImportParsedClasses creates classes below a package in two cycles. Both note
 * relations in a table keyed by class uuid, which also tells which classes have been met.
 */
#include "reverse/AX_AnalModuleBase.h"

#include "codegen/SourcePaths.h"
#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MDetachedElement.h"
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

#include <algorithm>
#include <map>
#include <set>

namespace {

bool IsClassKind(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The parts of a partial class are one class: a later part's members,
// bases and modifiers join the first part's record, which builds the class.
void MergePartialClass(AN_Class& first, AN_Class& part)
{
    for (auto& attribute : part.attributes)
        first.AddAttribute(std::move(attribute));
    // The moves left null pointers behind; clearing them keeps the part's lists free of null
    // entries.
    part.attributes.clear();
    for (auto& operation : part.operations)
        first.AddOperation(std::move(operation));
    part.operations.clear();
    const auto addOnce = [](std::vector<wxString>& list, const wxString& text) {
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    };
    // Bases are matched by name alone, so for a base named in both parts the first part's
    // inheritance modifier stays.
    for (const AN_Class::BaseClass& base : part.baseClasses) {
        const bool known = std::any_of(first.baseClasses.begin(), first.baseClasses.end(),
                                       [&](const AN_Class::BaseClass& b) { return b.name == base.name; });
        if (!known)
            first.AddBaseClass(base.name, base.modifier);
    }
    for (const wxString& realized : part.realizations)
        addOnce(first.realizations, realized);
    for (const wxString& used : part.dependencies)
        addOnce(first.dependencies, used);
    for (const wxString& modifier : part.modifiers)
        addOnce(first.modifiers, modifier);
    if (first.documentation.empty())
        first.documentation = part.documentation;
}

bool IsPartial(const AN_Class& record)
{
    return record.HasModifier("partial");
}

} // namespace

// The old value is saved before the body overwrites the flag, so nested objects restore it
// correctly in reverse order.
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
    noticeMessage.clear();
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
    // The macros and the method-code setting have to be in place before the file is loaded, as
    // preprocessing is requested with the load.
    PrepareScanner(scan);
    if (scan.LoadFile(path, UsePreprocessor(), m_language))
        return true;
    errorMessage = scan.errorText;
    return false;
}

bool AX_AnalModuleBase::RunParse(AX_LexScan& scan, AX_BaseParse& parser, const wxString& path,
                                 bool importing)
{
    // The inner block limits the key setting to the parse itself; the previous value is back
    // before a failure is reported.
    bool parsed = false;
    {
        const ElementKeysIgnored keys(importing);
        parsed = parser.Parse();
    }
    if (parsed)
        return true;
    // The scanner still stands where the parser gave up, so the line and token are taken from it.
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
    // The extension only completes a file path; what counts is the directory, taken relative to
    // the root directory of the run.
    return MakeRelativePath(MakeSourceFilePath(cls.GetQualifiedName(), ".any"),
                            options.rootDirectory);
}

wxString AX_AnalModuleBase::ImplementationPathFor(const MClass& cls,
                                                  const wxString& extension) const
{
    // Only the extension is exchanged: a resolved path "/src/a/node.x" with ".c" gives
    // "/src/a/node.c".
    const wxFileName file(GetElementSourcePath(cls, cls.m_implFile, extension), wxPATH_UNIX);
    return file.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX) + "/" + file.GetName() + extension;
}

void AX_AnalModuleBase::AppendRecords(AX_BaseParse& parser, ClassRecords& records)
{
    // Counted before the records move out and the parser's list is emptied.
    classesHandled = static_cast<int>(parser.classes.size());
    for (auto& record : parser.classes)
        records.push_back(std::move(record));
    parser.classes.clear();
}

bool AX_AnalModuleBase::UpdateModel(MClass* cls, ClassRecords& records, AX_RelationsTable& table,
                                    std::vector<MClass*>& classes)
{
    AX_ModelBuilder builder(m_models, options);
    // Without a class nothing is built, yet the records are still cleared and the result is false.
    bool success = cls != nullptr;
    for (auto& record : records) {
        if (!success)
            break;
        // The record with the class's own name updates the class itself. Other records are made or
        // found below it, contents included, and reported through `classes`. The first one that
        // cannot be made ends the loop.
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
    // Has to follow the loop: a nested class survives by having its uuid in the table, and the
    // loop puts it there.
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
    // A deletion changes the members being walked, so the walk is left at once and begun again. It
    // ends after a pass that deletes nothing.
    bool restart = true;
    // Classes the model refused to delete (read-only) are passed over when
    // the walk starts again, or it would try them for ever.
    std::vector<const MElement*> kept;
    while (restart) {
        restart = false;
        for (MElement* member : ChildList(cls->m_members)) {
            // Classes not marked for generation are passed over, since their absence from the
            // source does not mean that they were removed.
            if (!IsClassKind(member) || !member->m_generate ||
                std::find(kept.begin(), kept.end(), member) != kept.end())
                continue;
            if (table.Has(member->m_uuid)) {
                // A surviving class may itself have lost nested classes, so the same check goes
                // down into it.
                RemoveVanishedInnerClasses(static_cast<MClass*>(member), table);
                continue;
            }
            // Relationships kept outside the class that connect it go with
            // it, so that none is left pointing at nothing.
            const std::vector<wxString> attached =
                MDetachedElement::AttachedRelationships(*model, {member->m_uuid});
            // The attached relationships were collected while the class still existed. They are
            // deleted only after the class is gone, so a refused deletion leaves them in place.
            if (!model->DeleteElement(member->m_uuid)) {
                kept.push_back(member);
                continue;
            }
            for (const wxString& relationship : attached)
                model->DeleteElement(relationship);
            changed = restart = true;
            break;
        }
    }
    // One refresh after all deletions on this level is enough.
    if (changed)
        DiagramStore().RefreshTreeSubtree(cls->m_uuid);
}

bool IsImplementationExtension(const wxString& extension, const wxString& modelExtension)
{
    // The model's extension may come with a leading dot and in either case: ".CXX" becomes "cxx"
    // and then matches "Cxx". The extension to test must have no dot, as it is only lowered.
    wxString own = modelExtension.Lower();
    if (own.StartsWith("."))
        own = own.Mid(1);
    const wxString lower = extension.Lower();
    return lower == own || lower == "c" || lower == "cc" || lower == "pc" || lower == "cpp";
}

bool ImportParsedClasses(AX_ModelManager& models, const AnalysisOptions& options, MElement* package,
                         ClassRecords& records,
                         AX_RelationsTable& table, std::vector<MClass*>& newClasses,
                         wxString& errorText)
{
    AX_ModelBuilder builder(models, options);
    bool success = true;
    bool ignoreDuplicates = false;
    int unnamed = 0;
    errorText.clear();

    // The first record of each class of the run, and the later parts of
    // partial classes that were merged into it.
    std::map<wxString, AN_Class*> firstRecords;
    std::set<const AN_Class*> merged;
    for (auto& record : records) {
        if (!success)
            break;
        // Nameless records become "_e0", "_e1" and so on, counted anew in each call. The name is
        // written into the record so that the second cycle uses the same one.
        if (record->name.empty())
            record->name = StripWhitespace(wxString::Format("_e%d", unnamed++), true);
        Prompt().SetStatusText("Creating class " + record->name, 0);
        // The last argument holds back the contents. Once each record has its class, the second
        // cycle can build contents that refer to classes further down the list.
        MClass* cls = builder.CreateOrFindClass(package, *record, false);
        if (!cls) {
            errorText += "RE Cycle1 failed for: " + record->name + "\n";
            success = false;
            continue;
        }
        // The table decides what is new, so a class that the caller's table already held counts as
        // met and does not join `newClasses`.
        if (!table.Has(cls->m_uuid)) {
            newClasses.push_back(cls);
            table.Put(cls->m_uuid, std::make_unique<AX_RelationsRec>(*record));
            firstRecords[cls->m_uuid] = record.get();
            continue;
        }
        // A class may be in the table without a first record from this call; there is then nothing
        // to merge into, and it is treated as a duplicate. Both records must carry "partial" for a
        // merge.
        const auto first = firstRecords.find(cls->m_uuid);
        if (first != firstRecords.end() && IsPartial(*first->second) && IsPartial(*record)) {
            MergePartialClass(*first->second, *record);
            // The entry made from the first part alone is replaced, as the merge may have added
            // bases, realizations and dependencies.
            table.Put(cls->m_uuid, std::make_unique<AX_RelationsRec>(*first->second));
            // The part's members now belong to the first record, so the second cycle must pass it
            // over.
            merged.insert(record.get());
            continue;
        }
        // An ignored duplicate is not marked as merged, so the second cycle still handles its
        // contents.
        if (ignoreDuplicates)
            continue;
        const wxString name = cls->GetQualifiedName();
        const int answer = Prompt().MessageBox(
            "Duplicate class found: " + name +
                "\n\nIgnore all duplicate warnings? (Cancel stops processing)\n\n",
            "WARNING", wxYES_NO | wxCANCEL);
        // Yes silences the question for the rest of this call, No accepts this duplicate and asks
        // again at the next, and Cancel fails the import.
        if (answer == wxYES) {
            ignoreDuplicates = true;
        } else if (answer == wxCANCEL) {
            errorText += "Duplicate class not accepted: " + name + "\n";
            success = false;
        }
    }

    Prompt().Yield();

    // After a failure in the first cycle this loop stops at once, so no contents are built.
    // Classes already created are not taken back here.
    for (auto& record : records) {
        if (!success)
            break;
        if (merged.count(record.get()))
            continue;
        Prompt().SetStatusText("Resolving class " + record->name, 0);
        if (!builder.CreateOrFindClass(package, *record, true)) {
            errorText += "RE Cycle2 failed for: " + record->name + "\n";
            success = false;
        }
    }
    return success;
}
