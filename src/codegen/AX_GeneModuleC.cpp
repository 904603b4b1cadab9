// The C generator itself and the module header.

#include "codegen/AX_GeneModuleC.h"
#include "model/MAssociation.h"
#include "model/MOperation.h"

#include <algorithm>

#include "codegen/AX_CSourceData.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/SourceBytes.h"
#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/PathUtil.h"
#include "platform/Clock.h"

namespace {

const char kRule[] = "//==============================================================\n";
const char kThinRule[] = "//--------------------------------------------------------------\n";
const char kProduct[] = "Korvanta";
const char kVersion[] = "6.1";

} // namespace

wxString CommentSafe(const wxString& text)
{
    wxString safe = text;
    safe.Replace("*/", "* /");
    return safe;
}

AX_GeneModuleC::AX_GeneModuleC(const AX_ModelManager& models) : AX_GeneModuleBase(kLanguageC, models)
{
}

AX_GeneModuleC::~AX_GeneModuleC() = default;

namespace {

// Characters above 127 count as word characters, so a name with accented letters is neither cut in
// a word search nor changed by FunctionPrefix.
bool IsWordChar(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c > 127;
}

// The position of the first whole-word occurrence of `word` in the text.
size_t FindWord(const wxString& text, const wxString& word, size_t from = 0)
{
    // An empty word would match at any position, and the replacing loop in
    // WithoutTemplateParameters would then insert text without end.
    if (word.empty())
        return wxString::npos;
    // A hit inside a longer word is skipped and the search goes on one character later: for "T" in
    // "Type T", position 0 is rejected because "y" follows, and 5 is returned.
    for (size_t at = text.find(word, from); at != wxString::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.length();
        if ((at == 0 || !IsWordChar(text[at - 1])) && (end >= text.length() || !IsWordChar(text[end])))
            return at;
    }
    return wxString::npos;
}

} // namespace

// C has no templates, so each whole-word use of a template parameter of the owning class turns
// into an untyped pointer. Without a known owner the type comes back as it was.
wxString AX_GeneModuleC::WithoutTemplateParameters(const MElement& typed, const wxString& type) const
{
    // The class of an attribute or operation, or of the operation a
    // parameter belongs to.
    const MElement* owner = Models().FindElement(typed.m_ownerUuid);
    // A parameter belongs to an operation, so the class that holds the template parameters is one
    // step further up.
    if (owner && owner->m_kind == MKind::Operation)
        owner = Models().FindElement(owner->m_ownerUuid);
    if (!owner)
        return type;
    wxString result = type;
    for (const auto& parameter : owner->m_parameters) {
        const wxString name = parameter->m_name;
        // The search resumes 6 characters on, the length of "void *", so the inserted text is not
        // searched again; a template parameter named "void" would otherwise be replaced forever.
        for (size_t at = FindWord(result, name); at != wxString::npos;
             at = FindWord(result, name, at + 6)) {
            // "T*" becomes "void **", "T" alone "void *".
            result = result.Left(at) + "void *" + result.Mid(at + name.length());
        }
    }
    // "void * *" reads "void **".
    while (result.Replace("* *", "**"))
        ;
    return result;
}

// A missing type becomes "int", because a C declaration needs one; operations fall back to "void"
// in DefaultReturnType instead.
wxString AX_GeneModuleC::DefaultAttributeType(const MElement& attribute) const
{
    const wxString type = TypeText(attribute);
    if (type.empty() || type == "???")
        return "int";
    return WithoutTemplateParameters(attribute, type);
}

// Finds the module behind a type. The type's uuid wins; the type text is tried when the uuid leads
// to no module. The result is null for types that are not modules of the model, and callers then
// leave the type text alone.
const MClass* AX_GeneModuleC::ModuleOfType(const MClass& cls, const MElement& typed) const
{
    if (const MClass* module = ModuleAt(typed.m_typeUuid))
        return module;
    const std::vector<TypeName> names = NamesOfType(typed.m_typeText);
    // Just the first name in the text is looked at, and a name that stands inside template
    // arguments is not the type itself.
    if (names.empty() || names.front().inArguments)
        return nullptr;
    // Names() is valid only inside such a scope, and this method may be called without one from
    // WriteHeaderFile around it.
    ClassNameScope scope(m_names, Models());
    const MClass* named = Names().Resolve(cls, names.front().name);
    // Inner classes are refused here as in ModuleAt, so both ways of finding a module follow one
    // rule.
    return named && !named->IsInnerClass() ? named : nullptr;
}

// Defaults and template parameters are settled first, then a type that names a module gets its
// keyword: "Motor" becomes "struct Motor *" if Motor is a module and no enumeration.
wxString AX_GeneModuleC::VariableType(const MClass& cls, const MElement& typed) const
{
    const wxString type = DefaultAttributeType(typed);
    const MClass* module = ModuleOfType(cls, typed);
    return module ? ModuleVariableType(*module, type) : type;
}

wxString AX_GeneModuleC::ParameterType(const MClass& cls, const MElement& parameter) const
{
    return VariableType(cls, parameter);
}

// Works like VariableType, but starts from the return default, so an operation without a type
// gives "void" rather than "int".
wxString AX_GeneModuleC::ReturnType(const MClass& cls, const MOperation& operation) const
{
    const wxString type = DefaultReturnType(operation);
    const MClass* module = ModuleOfType(cls, operation);
    return module ? ModuleVariableType(*module, type) : type;
}

wxString AX_GeneModuleC::FunctionPrefix(const MClass& cls)
{
    // The header's name, which carries the namespace tag in front of the
    // module's name, is the module's name in C: reverse engineering names
    // the module after it and so knows the prefix again.
    wxString prefix = BaseNameOf(GetElementSourcePath(cls, cls.m_sourceFile, ".h"));
    // A file name may hold characters that C does not allow in an identifier; a base name
    // "drive-unit" gives the prefix "drive_unit_".
    for (auto it = prefix.begin(); it != prefix.end(); ++it)
        if (!IsWordChar(*it))
            *it = '_';
    return prefix + "_";
}

// C functions share one global name space, so the module prefix keeps equal operation names of two
// modules apart. With the prefix "Motor_", "Start" becomes "Motor_Start", while "Motor_Start"
// stays as it is and is not prefixed twice. "main" must keep its name as the program's entry
// point.
wxString AX_GeneModuleC::FunctionName(const MClass& cls, const MOperation& operation) const
{
    const wxString& name = operation.m_name;
    const wxString prefix = FunctionPrefix(cls);
    // An "extern" function is defined elsewhere, under its own name; one read
    // from code without the prefix keeps the name its callers use.
    if (operation.m_ownerScope == 1 || operation.HasConstraint("extern") || name == "main" ||
        operation.HasConstraint("noprefix") || name.StartsWith(prefix))
        return name;
    return prefix + name;
}

// Adds a declaration line for each struct or union tag named in the text: "struct Motor *" gives
// "struct Motor;". The list is carried from call to call, and a line already in it is not added
// again.
void AX_GeneModuleC::CollectStructTags(const wxString& text, std::vector<wxString>& tags)
{
    for (const char* keyword : {"struct", "union"}) {
        for (size_t at = FindWord(text, keyword); at != wxString::npos;
             at = FindWord(text, keyword, at + 1)) {
            size_t start = at + wxStrlen(keyword);
            while (start < text.length() && (text[start] == ' ' || text[start] == '\t'))
                ++start;
            size_t end = start;
            while (end < text.length() && IsWordChar(text[end]))
                ++end;
            // No tag follows the keyword, as in "struct {", or what follows starts with a digit
            // and cannot be an identifier.
            if (end == start || (text[start] >= '0' && text[start] <= '9'))
                continue;
            const wxString line = wxString(keyword) + " " + text.Mid(start, end - start) + ";";
            if (std::find(tags.begin(), tags.end(), line) == tags.end())
                tags.push_back(line);
        }
    }
}

// Declares the tags at file scope ahead of their use. In C a struct tag first seen in a parameter
// list is visible in that prototype alone, so later uses of the same name would be a different
// type.
wxString AX_GeneModuleC::FormatStructDeclarations(const MClass& cls) const
{
    std::vector<wxString> tags;
    // Nested classes are handled through this work list instead of recursion. The order in which
    // they come up does not matter, since incomplete declarations do not depend on each other.
    std::vector<const MClass*> pending{&cls};
    while (!pending.empty()) {
        const MClass* current = pending.back();
        pending.pop_back();
        ForEachTypedElement(*current, [&](const MElement& typed) {
            // Types are resolved from the outer class, also for members of nested ones. Operations
            // take the return type path because their default differs.
            CollectStructTags(typed.m_kind == MKind::Operation
                                  ? ReturnType(cls, static_cast<const MOperation&>(typed))
                                  : VariableType(cls, typed),
                              tags);
        });
        for (const wxString uuid : current->m_links) {
            auto* association = dynamic_cast<MAssociation*>(Models().FindElement(uuid));
            if (!association || !association->m_generate)
                continue;
            MAssociationEnd* mine = association->GetEndAt(current->m_uuid);
            MAssociationEnd* far = association->GetOppositeEnd(current->m_uuid);
            if (mine && far) {
                // AssociationAttribute is not const in the base class while this method is, hence
                // the cast. The text it would write for the member is searched for tags.
                CollectStructTags(const_cast<AX_GeneModuleC*>(this)->AssociationAttribute(*mine, *far), tags);
                // An association of a class with itself has both ends on that class, but the
                // lookup by uuid yields one pairing; the opposite direction is collected here.
                if (wxString(mine->m_typeUuid) == wxString(far->m_typeUuid))
                    CollectStructTags(const_cast<AX_GeneModuleC*>(this)->AssociationAttribute(*far, *mine), tags);
            }
        }
        for (const MElement* member : current->m_members)
            if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) && member->m_generate)
                if (const auto* nested = dynamic_cast<const MClass*>(member))
                    pending.push_back(nested);
    }
    wxString text;
    for (const wxString& tag : tags)
        text += tag + "\n";
    return text;
}

// Resolves a uuid to a class or interface that is a module of its own. Empty or unknown ids, other
// kinds of element and inner classes give null.
const MClass* AX_GeneModuleC::ModuleAt(const wxString& uuid) const
{
    if (uuid.empty())
        return nullptr;
    const MElement* element = FindClassifier(uuid);
    const auto* module = dynamic_cast<const MClass*>(element);
    if (!module || (element->m_kind != MKind::Class && element->m_kind != MKind::Interface) ||
        module->IsInnerClass())
        return nullptr;
    return module;
}

// Turns a type text naming a module into valid C. For a struct module Motor, "Motor" and "Motor *"
// both give "struct Motor *", and "const Motor" gives "const struct Motor *". An enumeration gets
// "enum " and no pointer, as it is used by value.
wxString AX_GeneModuleC::ModuleVariableType(const MClass& module, const wxString& type)
{
    wxString trimmed = type;
    trimmed.Trim(true).Trim(false);
    // The text already carries its keyword, so it is returned as given, outer blanks included.
    if (trimmed.StartsWith("struct ") || trimmed.StartsWith("enum ") || trimmed.StartsWith("union "))
        return type;
    const bool isEnum = module.m_stereotype == "enumeration";
    const wxString keyword = isEnum ? "enum " : "struct ";
    // The module's name in the text gets its keyword; a module has no type
    // of its own, so a variable of it points to a struct of its name, which
    // C accepts without a definition.
    const size_t at = FindWord(trimmed, module.m_name);
    // The text does not contain the module's name, for example when the uuid leads to the module
    // but the text reads "Engine". The whole text is then taken as the tag: "struct Engine *".
    if (at == wxString::npos)
        return keyword + trimmed + (isEnum || trimmed.EndsWith("*") ? "" : " *");
    const size_t end = at + module.m_name.length();
    wxString rest = trimmed.Mid(end);
    wxString after = rest;
    after.Trim(false);
    // Blanks before the star are skipped for the test, so a type that is already a pointer does
    // not get a second level.
    if (!isEnum && !after.StartsWith("*"))
        rest = " *" + rest;
    return trimmed.Left(at) + keyword + module.m_name + rest;
}

// Standard C cannot declare an enum ahead of its definition as it can a struct, so the header must
// include the headers of the enumerations it uses. Struct modules need no include here;
// FormatStructDeclarations covers them.
wxString AX_GeneModuleC::FormatEnumerationIncludes(const MClass& cls) const
{
    if (RootHasConstraint("no_include") || cls.HasConstraint("no_include"))
        return wxString();
    std::vector<const MClass*> enumerations;
    const auto note = [&](const wxString& uuid) {
        const MClass* module = ModuleAt(uuid);
        // The class itself is left out so that its header does not include itself, and an
        // enumeration used several times is included once, in the order first met.
        if (module && module != &cls && module->m_stereotype == "enumeration" && module->m_generate &&
            std::find(enumerations.begin(), enumerations.end(), module) == enumerations.end())
            enumerations.push_back(module);
    };
    const auto noteType = [&](const MElement& typed) {
        const MClass* module = ModuleOfType(cls, typed);
        if (module)
            note(module->m_uuid);
    };
    ForEachTypedElement(cls, noteType);
    for (const wxString uuid : cls.m_links) {
        auto* association = dynamic_cast<MAssociation*>(Models().FindElement(uuid));
        if (!association || !association->m_generate)
            continue;
        const MAssociationEnd* far = association->GetOppositeEnd(cls.m_uuid);
        // The far end counts when it is navigable, is generated and has no code type of its own.
        if (far && far->m_navigable && far->m_generate && far->m_codeType.empty())
            note(far->m_typeUuid);
    }
    wxString text;
    for (const MClass* enumeration : enumerations) {
        wxString name;
        wxString extension;
        RelatedHeaderName(*enumeration, GetElementSourcePath(cls, cls.m_sourceFile, ".h"), name, extension);
        text += "#include \"" + GetIncludePrefix() + name + extension + "\"\n";
    }
    return text;
}

wxString AX_GeneModuleC::DefaultReturnType(const MElement& operation) const
{
    const wxString type = TypeText(operation);
    return type.empty() || type == "???" ? wxString("void") : WithoutTemplateParameters(operation, type);
}

wxString AX_GeneModuleC::AppendRemovedMethodsC(const std::vector<RemovedEntry>& entries,
                                               const wxString& prefix)
{
    if (prefix != "/**/")
        return AX_GeneModuleBase::AppendRemovedMethodsC(entries, prefix);
    std::vector<RemovedEntry> safe = entries;
    for (RemovedEntry& entry : safe) {
        entry.signature = CommentSafe(entry.signature);
        entry.body = CommentSafe(entry.body);
    }
    return AX_GeneModuleBase::AppendRemovedMethodsC(safe, prefix);
}

// A type may refer to a port; the element that owns the port is then the one meant. Null when
// nothing is found.
MElement* AX_GeneModuleC::FindClassifier(const wxString& uuid) const
{
    MElement* element = Models().FindElement(uuid);
    if (element && element->m_kind == MKind::Port)
        element = Models().FindElement(element->m_ownerUuid);
    return element;
}

// Returns the lines without comment delimiters; FallbackHead adds them. File name, user and
// company are free text, so the whole banner goes through CommentSafe. Without settings, user and
// company stay empty.
wxString AX_GeneModuleC::FormatBanner(const wxString& fileName, const wxString& dateTime) const
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    const wxString user = settings ? settings->userName : wxString();
    const wxString company = settings ? settings->company : wxString();
    wxString banner = wxString(kRule) + "// File        : " + fileName + "\n" +
                      "// Generated   : " + dateTime + "\n" + "//        by   : " + user + "\n" +
                      "// Company     : " + company + "\n" + kThinRule +
                      "// !! Note: This file was generated by " + kProduct + " " + kVersion +
                      ".\n";
    if (m_markerLevel == 0)
        banner += "// !!       No code markers generated.\n";
    else
        banner += "// !!       Make changes only inside user blocks.\n// !!       " +
                  MarkerLevelName() + " code markers generated.\n";
    return CommentSafe(banner + kRule);
}

// Unlike FormatBanner, this returns a complete block comment. The delimiters stand outside
// CommentSafe, which would otherwise split the closing one.
wxString AX_GeneModuleC::FormatDescriptionBanner(const wxString& description,
                                                 const wxString& date) const
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    const wxString user = settings ? settings->userName : wxString();
    return "/*\n" +
           CommentSafe(wxString(kRule) + "// Description : " + description + "\n" + kThinRule +
                       "// Author      : " + user + "\n" + "// Created     : " + date + "\n" +
                       kThinRule + "// Change history : \n" + "//   " + date + " (" + user +
                       ") Initial version generated\n" + "//\n" + kRule) +
           "*/\n";
}

// The head used when no template could be applied. The #ifndef opened here is closed by the
// fallback tail in WriteHeaderFile, so the two must agree on the guard: "MOTOR" gives "_MOTOR_H_".
wxString AX_GeneModuleC::FallbackHead(const AX_CodeTemplate& codeTemplate, const wxString& guard,
                                      const wxString& fileName, const wxString& dateTime) const
{
    wxString head;
    // Having no template is a normal case and is not reported; other errors are written into the
    // file where the user sees them.
    if (codeTemplate.GetError() != "NO TEMPLATE")
        head += "/* TEMPLATE ERROR:  " + CommentSafe(codeTemplate.GetError()) + " */\n";
    if (!guard.empty())
        head += "#ifndef _" + guard + "_H_\n" + "#define _" + guard + "_H_\n";
    return head + "/*\n" + FormatBanner(fileName, dateTime) + "*/\n\n";
}

// Regenerates the module's header around the user blocks of the old one. The old file is read
// before the output is opened, and the target is replaced only by CloseOutput, so the early
// returns leave it untouched. False means nothing was written.
bool AX_GeneModuleC::WriteHeaderFile(MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    CheckNames(cls);
    AX_CSourceData keeper;
    const wxString path = GetElementSourcePath(cls, cls.m_sourceFile, ".h");
    LoadTemplate("code_h", 1);
    m_docInImplementation = Models().IsDocInImplementation();
    m_lastFile = path;
    m_removedMethods = false;
    if (!MakeDirectoryPath(DirectoryOf(path))) {
        m_lastError = "Cannot create the directory of " + path;
        return false;
    }

    const bool isNew = !FileExists(path);
    bool crLf = false;
    // With markers on, the user's code is taken over from the old file. If its blocks cannot be
    // read, generation stops, since going on would replace the file without that code.
    if (!isNew && m_markerLevel != 0) {
        if (!keeper.ReadHeader(path)) {
            m_lastError = "The user blocks of " + path + " are not valid";
            return false;
        }
        crLf = keeper.UsesCrLf();
    } else if (!isNew) {
        // Without markers no blocks are read, but the line ends of the old file are still kept.
        crLf = FileUsesCrLf(path);
    }
    // Inside a run this also refuses a file the run has already written, so a second class cannot
    // overwrite the first.
    if (!OpenOutput(path))
        return false;
    SetOutputCrLf(crLf);

    // The guard is an identifier: a namespace tag a.b gives _A__B_MOTOR_H_.
    const wxString tag = cls.GetNamespaceTag();
    const wxString guard =
        AX_CodeTemplate::MakeGuardName(tag.empty() ? cls.m_name : tag + "_" + cls.m_name);
    const wxDateTime now = Clock::Now();
    const wxString dateTime = now.Format("%d %b %Y %H:%M");
    const wxString date = now.Format("%d %b %Y");
    const wxString fileName = FileNameOf(path);

    AX_CodeTemplate& codeTemplate = HeaderTemplate();
    // File name, language and marker level are set before Apply so that they are there when the
    // template is processed.
    codeTemplate.SetFileName(fileName);
    codeTemplate.SetLanguage("C");
    codeTemplate.SetMarkers(MarkerLevelName());
    codeTemplate.Apply();
    // This one flag chooses both head and tail, which keeps the #ifndef and #endif of the fallback
    // paired.
    const bool templated = codeTemplate.GetError().empty();
    Write(templated ? codeTemplate.GetHead() : FallbackHead(codeTemplate, guard, fileName, dateTime));

    if (m_markerLevel != 0) {
        wxString content;
        // An existing file keeps its block as it was, even when empty. The description banner goes
        // only into a new file, at level 2 and without a template.
        if (!isNew)
            content = keeper.GetHeaderH();
        else if (!templated && m_markerLevel == 2)
            content = FormatDescriptionBanner(wxString(), date);
        Write("/*#UBLK-BEG-HEADERH*/\n" + content + "/*#UBLK-END-HEADERH*/\n\n");
    }

    const wxString header = TagValue(cls, "ic_header");
    if (!header.empty())
        Write(header + "\n\n");
    Write("\n");
    const wxString includes = FormatImports(wxString(), "#include", "<>", TagValue(cls, "includeh"));
    if (!includes.empty())
        Write(includes + "\n\n");
    const wxString enumerations = FormatEnumerationIncludes(cls);
    if (!enumerations.empty())
        Write(enumerations + "\n");
    // The header's own defines that stood after its includes.
    const wxString defines = TagValue(cls, "defineh");
    if (!defines.empty())
        Write(defines + "\n\n");
    if (!tag.empty() && cls.m_sourceFile.empty())
        Write("/* NOTE: namespace used as part of filename. */\n\n");
    const wxString forward = TagValue(cls, "forward");
    if (!forward.empty())
        Write(forward + "\n\n");
    // These lines must precede the module definition, whose variables and functions use the tags.
    const wxString structs = FormatStructDeclarations(cls);
    if (!structs.empty())
        Write(structs + "\n");

    // The keeper is passed in here before it is asked below for what is unclaimed; in the other
    // order, blocks still in use could be reported as removed.
    Write(FormatModuleDefinition(cls, keeper));

    // Cleared again so that the flag reflects this header's removed section, also at level 0 where
    // that section is skipped.
    m_removedMethods = false;
    if (m_markerLevel != 0) {
        Write("/*#UBLK-BEG-GLOBALH*/\n" + keeper.GetGlobalH());
        std::vector<RemovedEntry> removed = keeper.UnclaimedKeyLines();
        const std::vector<RemovedEntry> classBlocks = keeper.UnclaimedClassBlocks();
        removed.insert(removed.end(), classBlocks.begin(), classBlocks.end());
        // The report is written inside the GLOBALH user block, so it belongs to the user's text
        // there and the next read of the file brings it back.
        const wxString report = AppendRemovedMethodsC(removed, "/**/");
        if (!report.empty())
            Write(report + "\n");
        Write("/*#UBLK-END-GLOBALH*/\n\n");
    }
    const wxString global = TagValue(cls, "ic_global");
    if (!global.empty())
        Write(global + "\n\n");
    Write(templated ? codeTemplate.GetTail() : "\n#endif /* _" + guard + "_H_ */\n\n");
    return CloseOutput();
}
