/*
 * Reads C modules, each from a header and the implementation file that belongs to it. The header
 * is parsed first; the records of the implementation file are then merged into those of the same
 * name, and a further pass over that file reads the function bodies. Module prefixes are dropped
 * last, because the merge matches functions by the names written in the files. ImportFile hands
 * the finished records to its caller, while AnalyzeClass passes them on to UpdateModel.
 */
#include "reverse/AX_AnalModuleC.h"
#include "reverse/AX_AnalModuleCpp.h"

#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/PathUtil.h"
#include "platform/Prompt.h"
#include "reverse/AX_CParse.h"
#include "reverse/AX_CScan.h"
#include "reverse/AnalysisOptions.h"

#include <wx/filename.h>

namespace {

// The pointer stays owned by the list; the first record of that name wins, and null means none has
// it.
AN_Class* FindRecord(ClassRecords& records, const wxString& name)
{
    for (auto& record : records)
        if (record->name == name)
            return record.get();
    return nullptr;
}

// Writes into an existing record because AN_Method cannot be copied. The arguments are cloned one
// by one, as each record owns its own.
void CopyMethod(AN_Method& target, const AN_Method& source)
{
    target.name = source.name;
    target.returnType = source.returnType;
    target.body = source.body;
    target.comment = source.comment;
    target.isConstructor = source.isConstructor;
    target.isDestructor = source.isDestructor;
    target.modifiers = source.modifiers;
    target.arguments.clear();
    for (const auto& argument : source.arguments) {
        auto copy = std::make_unique<AN_Argument>();
        copy->name = argument->name;
        copy->type = argument->type;
        copy->defaultValue = argument->defaultValue;
        target.arguments.push_back(std::move(copy));
    }
    // The header carries the function's key above its prototype; the
    // implementation file's definition often has none above it, and taking
    // that empty key would cut a renamed function from its model operation.
    if (!source.uuid.empty())
        target.uuid = source.uuid;
    target.attributeText = source.attributeText;
    target.initializer = source.initializer;
    target.throws = source.throws;
    target.implements = source.implements;
    target.handles = source.handles;
    target.externalLibrary = source.externalLibrary;
    target.functionTemplate = source.functionTemplate;
}

// The C parser names the module after the file it is given and files every
// record under that text; the records take the package path of the file's
// directory instead.
ClassRecords TakeRecords(AX_CParse& parser, const wxString& packagePath)
{
    ClassRecords records = std::move(parser.classes);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    parser.classes.clear();
    for (auto& record : records)
        record->packagePath = packagePath;
    return records;
}

// The C generator names a module's functions behind the module's name (the
// file's), so that the functions of two modules cannot collide: in a file it
// generated (one with its module key) the operations take the names without
// it. Functions of other C code keep their names, callers and bodies call
// them so: those without the prefix are marked to be generated as they are.
void DropModulePrefixes(const AX_LexScan& scan, ClassRecords& records)
{
    // The key is looked for in the text of the scanner passed in, which is the file the caller
    // named or the class's header, not the companion implementation file.
    const bool generated = scan.text.find("/* CMODULE=kv:") != wxString::npos;
    for (auto& record : records) {
        const wxString prefix = record->name + "_";
        for (auto& operation : record->operations) {
            // The name must be longer than the prefix, so "list_" in module "list" is not cut down
            // to nothing.
            const bool prefixed =
                operation->name.length() > prefix.length() && operation->name.StartsWith(prefix);
            // In module "list", a generated "list_add" becomes "add". In other code "list_add"
            // stays as it is, and "add" is marked "noprefix" if its record is a "class" one.
            if (generated && prefixed)
                operation->name = operation->name.Mid(prefix.length());
            else if (!generated && !prefixed && record->keyword == "class")
                operation->modifiers.push_back("noprefix");
        }
    }
}

} // namespace

AX_AnalModuleC::AX_AnalModuleC(AX_ModelManager& models) : AX_AnalModuleBase(4, models)
{
    m_title = "C";
}

bool AX_AnalModuleC::ImportFile(MElement*, const wxString& path, ClassRecords& records,
                                AX_RelationsTable&)
{
    ClearError();
    const wxString packagePath = MakeRelativePath(path, options.rootDirectory);
    AX_CScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CParse parser(&scan, path);
    if (!RunParse(scan, parser, path, true))
        return false;
    ClassRecords parsed = TakeRecords(parser, packagePath);

    const wxFileName file(path, wxPATH_UNIX);
    // Only a header looks for a companion. With "impl" as second directory, "/src/list.h" leads to
    // "/src/impl/list.c"; without one, to "/src/list.c". An implementation file that is imported
    // itself is taken alone.
    if (!IsImplementationExtension(file.GetExt(), "c")) {
        wxString implementation = file.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX) + "/";
        if (!options.secondDirectory.empty())
            implementation += options.secondDirectory + "/";
        implementation += file.GetName() + ".c";
        if (FileExists(implementation)) {
            // A companion that cannot be loaded or parsed fails the whole import, and the caller's
            // list has not been touched yet.
            if (!MergeImplementationFile(implementation, packagePath, parsed, UsePreprocessor()))
                return false;
            // Runs after the merge, so functions found only in the implementation file already
            // have records. The result is not checked: missing bodies do not fail the import.
            ReadBodies(implementation, parsed, true, true);
        }
        // The header's defines and macros, which the module's functions
        // use, come back with the module.
        for (auto& record : parsed)
            if (record->keyword == "class")
                GiveModuleHeaderLines(path, *record);
    }
    DropModulePrefixes(scan, parsed);
    classesHandled = static_cast<int>(parsed.size());
    for (auto& record : parsed)
        records.push_back(std::move(record));
    return true;
}

bool AX_AnalModuleC::AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                                  AX_RelationsTable& table)
{
    ClearError();
    wxString path;
    if (!cls || !FindClassSource(*cls, ".h", path))
        return false;
    const wxString packagePath = GeneratedPackagePath(*cls);
    AX_CScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CParse parser(&scan, path);
    // Unlike an import, the analysis has element keys read, so that the code can be bound to the
    // model elements it was generated from.
    if (!RunParse(scan, parser, path, false))
        return false;
    ClassRecords records = TakeRecords(parser, packagePath);

    if (m_models.GetModel()) {
        // A class with the "pro_c" constraint has its implementation in a ".pc" file.
        wxString extension = cls->HasConstraint("pro_c") ? ".pc" : ".c";
        EnsureDotExtension(extension, ".c");
        const wxString implementation = ImplementationPathFor(*cls, extension);
        if (FileExists(implementation)) {
            if (!MergeImplementationFile(implementation, packagePath, records, UsePreprocessor()))
                return false;
            // Failing here only brings a warning, and the model is still updated from the merged
            // records; a failed merge above ends the analysis.
            if (!ReadBodies(implementation, records, m_models.IsMethodCodeInModel(),
                            false))
                Prompt().MessageBox("Failed to parse: " + implementation, "Parse failed",
                                    wxOK | wxICON_WARNING);
        }
    }
    // Has to come before the update, which hands the operation names to the model.
    DropModulePrefixes(scan, records);
    return UpdateModel(cls, records, table, classes);
}

bool AX_AnalModuleC::ReadBodies(const wxString& path, ClassRecords& records, bool takeBodies,
                                bool importing)
{
    AX_CScan scan;
    // LoadSource overwrites the message when it fails. The earlier text is put back, as the
    // callers treat a failed body pass as no error of the run.
    const wxString kept = errorMessage;
    const bool loaded = LoadSource(scan, path);
    errorMessage = kept;
    if (!loaded)
        return false;
    AX_CParse bodies(&scan, path);
    // Lives until the function returns, so the setting holds for the whole body pass.
    const ElementKeysIgnored keys(importing);
    return bodies.ReadOperationBodies(records, takeBodies);
}

bool AX_AnalModuleC::MergeImplementationFile(const wxString& path, const wxString& packagePath,
                                             ClassRecords& records, bool preprocess)
{
    AX_CScan scan;
    PrepareScanner(scan);
    // Loads directly instead of through LoadSource, because the caller decides about
    // preprocessing.
    if (!scan.LoadFile(path, preprocess, m_language)) {
        errorMessage = scan.errorText;
        return false;
    }
    AX_CParse parser(&scan, path);
    // Passing the flag's present value leaves the key setting as it was when this function was
    // called.
    if (!RunParse(scan, parser, path, AX_LexScan::ignoreElementKeys))
        return false;
    const ClassRecords parsedRecords = TakeRecords(parser, packagePath);

    for (const auto& parsed : parsedRecords) {
        // Records are paired by exact name; one that the header did not produce is left out.
        AN_Class* header = FindRecord(records, parsed->name);
        if (!header)
            continue;
        for (const auto& variable : parsed->attributes) {
            AN_Variable* same = nullptr;
            for (const auto& existing : header->attributes)
                if (existing->name == variable->name) {
                    same = existing.get();
                    break;
                }
            if (same) {
                // The definition replaces the header's entry completely, modifiers and empty texts
                // included.
                same->Assign(*variable);
                continue;
            }
            auto added = std::make_unique<AN_Variable>();
            added->Assign(*variable);
            // A variable that the header does not declare is private to the module. The modifier
            // must follow Assign, which replaces the whole modifier list.
            added->AddModifier("private");
            header->AddAttribute(std::move(added));
        }
        for (const auto& method : parsed->operations) {
            AN_Method* same = nullptr;
            // The name alone identifies a function, since C has no overloading.
            for (const auto& existing : header->operations)
                if (existing->name == method->name) {
                    same = existing.get();
                    break;
                }
            if (same) {
                CopyMethod(*same, *method);
                continue;
            }
            auto added = std::make_unique<AN_Method>();
            CopyMethod(*added, *method);
            // Added after the copy for the same reason: CopyMethod overwrites the modifiers.
            added->AddModifier("private");
            header->AddOperation(std::move(added));
        }
    }
    return true;
}
