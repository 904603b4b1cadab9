/*
 * Supplies what the source generators of several languages share: comment and type text, name
 * checks, import lines, the listing of removed methods, body layout and file output. BeginRun and
 * EndRun bracket a run. Within it CheckNames comes before a class's files are opened, because it
 * sets the class that OpenOutput compares when a path turns up twice. Write only gathers text in
 * memory, and CloseOutput encodes and commits it. Name problems are collected as messages and do
 * not stop the generation here.
 */
#include "codegen/AX_GeneModuleBase.h"

#include "codegen/GeneratorHelpers.h"
#include "codegen/IdentifierRules.h"
#include "codegen/SourceBytes.h"
#include "codegen/SourceFileCommit.h"
#include "codegen/SourceLanguages.h"
#include "codegen/TypeReferences.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTextUtil.h"
#include "platform/Clock.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace {

// The lines of a comment text: cut at line feeds, a final line feed starting
// no further line.
std::vector<wxString> CommentLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < text.length()) {
        const size_t lineFeed = text.find('\n', start);
        if (lineFeed == wxString::npos) {
            lines.push_back(text.Mid(start));
            break;
        }
        lines.push_back(text.Mid(start, lineFeed - start));
        start = lineFeed + 1;
    }
    return lines;
}

// Blank lines inside the text get prefix and lead too, while an empty text gives no line at all.
wxString PrefixEveryLine(const wxString& prefix, const wxString& lead, const wxString& text)
{
    wxString result;
    for (const wxString& line : CommentLines(NeutralText(text)))
        result += prefix + lead + line + "\n";
    return result;
}

wxString TrimBoth(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

} // namespace

// Works on a copy because DisableUserBlockMarkers changes its argument in place.
wxString NeutralText(const wxString& text)
{
    wxString neutral = text;
    DisableUserBlockMarkers(neutral);
    return neutral;
}

AX_GeneModuleBase::AX_GeneModuleBase(int language, const AX_ModelManager& models)
    : m_language(language), m_models(models)
{
}

AX_GeneModuleBase::~AX_GeneModuleBase() = default;

// Only what follows a line feed gets the prefix. The first line must bring its own, and a text
// ending in a line feed would end in a stray prefix.
void AX_GeneModuleBase::IndentLines(wxString& text, const wxString& prefix) const
{
    text.Replace("\n", "\n" + prefix);
}

wxString AX_GeneModuleBase::FormatDocComment(const wxString& prefix, const wxString& text) const
{
    return prefix + "/**\n" + PrefixEveryLine(prefix, " * ", text) + prefix + " */\n";
}

wxString AX_GeneModuleBase::FormatSlashComment(const wxString& prefix, const wxString& text) const
{
    return PrefixEveryLine(prefix, "/// ", text);
}

wxString AX_GeneModuleBase::FormatQuoteComment(const wxString& prefix, const wxString& text) const
{
    return PrefixEveryLine(prefix, "' ", text);
}

wxString AX_GeneModuleBase::TypeText(const MElement& typed) const
{
    wxString text = typed.m_typeText;
    text.Trim(true).Trim(false);
    if (text.empty() || text == "???" || !text.StartsWith("EA") || !text.Contains("_") ||
        text.find_first_of(" *&<>[](),:") != wxString::npos) {
        // The text is just the type's own id, so there is no name to show; ids starting with "kv:"
        // are let through.
        if (!text.empty() && text == wxString(typed.m_typeUuid) && !text.StartsWith("kv:"))
            return "???";
        return typed.m_typeText;
    }
    // An id of another tool's model that a type without a name left behind
    // ("EAID_..." of a data type, "EAJava_int" of a language's type).
    const wxString uuid = typed.m_typeUuid;
    // When the id leads to a named element of the model, a text that merely looks like an id is
    // taken for a real name and kept.
    const MElement* type = uuid.empty() ? nullptr : m_models.FindElement(uuid);
    if (type && !wxString(type->m_name).empty() && !text.StartsWith("EAID_"))
        return typed.m_typeText;
    if (text.StartsWith("EAID_") || text == uuid)
        return "???";
    // What follows the first underscore, "int" in "EAJava_int", is used only if it passes as an
    // identifier of the target language.
    const wxString rest = text.AfterFirst('_');
    return IsLegalIdentifier(m_language, rest) ? rest : wxString("???");
}

// A missing type and an unknown one both fall back to "int", so the declaration still has a type.
wxString AX_GeneModuleBase::DefaultAttributeType(const MElement& attribute) const
{
    const wxString type = TypeText(attribute);
    return type.empty() || type == "???" ? wxString("int") : type;
}

wxString AX_GeneModuleBase::DefaultReturnType(const MElement& operation) const
{
    const wxString type = TypeText(operation);
    return type.empty() || type == "???" ? wxString("void") : type;
}

// Braces and white space alone count as empty: "{ }" is empty, while "{ ; }" or a body holding
// just a comment is not.
bool AX_GeneModuleBase::IsEmptyBody(const wxString& text) const
{
    for (const wxUniChar c : TrimBoth(text))
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ' && c != '{' && c != '}')
            return false;
    return true;
}

wxString AX_GeneModuleBase::FinishRemovedSection(const wxString& text, const wxString& prefix,
                                                 const char* dateFormat)
{
    // Without text there is no heading either, and m_removedMethods stays as the caller set it,
    // which is false.
    if (text.empty())
        return wxString();
    wxString section = prefix + "*** Removed methods: " + Clock::Now().Format(dateFormat) + text;
    // The entries start with a line feed, so indenting the whole section puts the prefix before
    // each of their lines. The closing line feed is added afterwards; otherwise the prefix would
    // run into whatever the file has next.
    IndentLines(section, prefix);
    section += "\n";
    m_removedMethods = true;
    return section;
}

// Lists only those entries whose body holds real code. Entries without a body, or with an empty
// one, are dropped without a trace, unlike in AppendRemovedMethodsC.
wxString AX_GeneModuleBase::AppendRemovedMethods(const std::vector<RemovedEntry>& entries,
                                                 const wxString& prefix)
{
    m_removedMethods = false;
    wxString text;
    for (const RemovedEntry& entry : entries) {
        if (!entry.hasBody || IsEmptyBody(entry.body))
            continue;
        wxString body = entry.body;
        // The old body may itself contain user-block markers, so they are disabled in a copy
        // before it goes into the new file.
        DisableUserBlockMarkers(body);
        text += "\n---\nuuid=" + entry.key + "\n" +
                (entry.hasSignature ? entry.signature : wxString("<cannot find signature>")) +
                "\n" + body;
    }
    return FinishRemovedSection(text, prefix, "%d-%b-%Y %H:%M");
}

// Lists every entry, at least with its key and signature; the body follows only when it holds more
// than braces and blanks.
wxString AX_GeneModuleBase::AppendRemovedMethodsC(const std::vector<RemovedEntry>& entries,
                                                  const wxString& prefix)
{
    m_removedMethods = false;
    const bool blockComment = prefix == "/**/";
    const wxString working = blockComment ? wxString("//") : prefix;
    wxString text;
    for (const RemovedEntry& entry : entries) {
        wxString signature = entry.hasSignature ? entry.signature : wxString("<cannot find signature>");
        DisableUserBlockMarkers(signature);
        text += "\n---\nuuid=" + entry.key + "\n" + signature;
        if (entry.hasBody && !IsEmptyBody(entry.body)) {
            wxString body = entry.body;
            DisableUserBlockMarkers(body);
            text += "\n" + body;
        }
    }
    wxString section = FinishRemovedSection(text, working, "%d %b %Y %H:%M");
    if (blockComment && !section.empty())
        section = "/*\n" + section + "*/\n";
    return section;
}

// The keyword brings its own trailing blank, so it can be joined directly to what follows; other
// values give no text.
wxString AX_GeneModuleBase::VisibilityKeyword(int visibility) const
{
    switch (visibility) {
    case 1: return "public ";
    case 2: return "protected ";
    case 3: return "private ";
    default: return wxString();
    }
}

// Moves the first run of adjacent bracket groups from the text to the end of the suffix.
// "int[3][4]" leaves "int" and adds "[3][4]"; in "a[1] b[2]" only "[1]" moves, as the run ends at
// the blank. What the suffix already holds is kept.
void AX_GeneModuleBase::SplitArraySuffix(wxString& text, wxString& suffix) const
{
    const size_t first = text.find('[');
    if (first == wxString::npos)
        return;
    size_t at = first;
    wxString groups;
    while (at < text.length() && text[at] == '[') {
        const size_t close = text.find(']', at);
        // A bracket that is never closed takes the rest of the text, which also ends the loop.
        const size_t end = close == wxString::npos ? text.length() : close + 1;
        groups += text.Mid(at, end - at);
        at = end;
    }
    const size_t where = text.find(groups);
    if (where != wxString::npos)
        text.erase(where, groups.length());
    suffix += groups;
}

// Writes one line for each non-empty item of a list separated by semicolons; the kind selects the
// form of the line. With keyword "using" and kind "namespace", "std::vector;std::*" gives "using
// std::vector;" and "using namespace std;".
wxString AX_GeneModuleBase::FormatImports(const wxString& prefix, const wxString& keyword,
                                          const wxString& kind, const wxString& list) const
{
    if (list.empty() || list == ";")
        return wxString();
    wxString result;
    wxStringTokenizer items(list, ";", wxTOKEN_RET_EMPTY_ALL);
    while (items.HasMoreTokens()) {
        const wxString item = TrimBoth(items.GetNextToken());
        if (item.empty())
            continue;
        if (kind == "<>") {
            result += prefix + keyword + " " + item + "\n";
        } else if (kind.empty()) {
            result += prefix + keyword + " " + item + ";\n";
        } else if (kind == "namespace") {
            wxString name = item;
            // Replace returns the number of replacements, so one call both strips the "::*" and
            // tells whether it was there.
            const bool wholeNamespace = name.Replace("::*", "") > 0;
            result += prefix + keyword + " " + (wholeNamespace ? "namespace " : "") + name + ";\n";
        } else {
            wxString name = item;
            result += prefix + keyword + " ";
            // The kind is written as a word only for items that ended in the wildcard, and not for
            // C# or VB.Net, where it just selects the line's form.
            if (name.Replace("::*", "") > 0 && kind != "C#" && kind != "VB.Net")
                result += kind + " ";
            result += name + (kind == "VB.Net" ? "\n" : ";\n");
        }
    }
    return result;
}

wxString AX_GeneModuleBase::AssociationAttribute(const MAssociationEnd&, const MAssociationEnd&)
{
    return wxString();
}

// Clears what the previous run left. Its name problems could still be read until now, because
// EndRun keeps them.
void AX_GeneModuleBase::BeginRun()
{
    m_names = std::make_shared<ClassNameIndex>(m_models);
    m_nameProblems.clear();
    m_reportedNames.clear();
    m_inRun = true;
    m_runFiles.clear();
    m_fileClash = false;
}

void AX_GeneModuleBase::CheckName(const MElement& element, const wxString& written, bool escaped)
{
    // An escaped name needs only the shape of an identifier; any other must also be accepted by
    // IsLegalIdentifier.
    const bool legal = escaped ? HasIdentifierShape(m_language, written)
                               : IsLegalIdentifier(m_language, written);
    // An element is reported once per run, under its uuid, even if several pieces of its name fail
    // or it is checked again.
    if (legal || std::find(m_reportedNames.begin(), m_reportedNames.end(), wxString(element.m_uuid)) !=
                     m_reportedNames.end())
        return;
    m_reportedNames.push_back(element.m_uuid);
    const wxString kind = element.m_kind == MKind::AssociationEnd ? wxString("Association end")
                                                                   : element.GetKindName();
    m_nameProblems.push_back(kind + " '" + wxString(element.m_name) + "': not a valid " +
                             GetLanguageName(m_language) + " name");
}

namespace {

// The name with its bracket groups ("buf[10]") and a leading "~" (a
// destructor) taken off.
wxString PlainName(const wxString& name)
{
    wxString plain = name;
    const size_t bracket = plain.find('[');
    if (bracket != wxString::npos && plain.EndsWith("]"))
        plain = plain.Left(bracket);
    if (plain.StartsWith("~"))
        plain = plain.Mid(1);
    return plain;
}

} // namespace

// Checks the names in the form in which they will be written, prefixes included, and skips
// elements that are not generated. Clashes between names are looked for afterwards, and nested
// classes are checked last by recursion.
void AX_GeneModuleBase::CheckNames(const MClass& cls)
{
    // Each class's files begin with the check of its names: the files
    // opened from here on are that class's (its nested classes share them).
    if (m_checkDepth == 0)
        m_fileClass = cls.m_uuid;
    const bool cLike = m_language == kLanguageCpp || m_language == kLanguageC;
    const bool vbNet = m_language == kLanguageVBNet;
    // A template class may carry its parameters in its name ("Box<T>").
    const size_t arguments = cls.m_name.find('<');
    CheckName(cls, arguments == wxString::npos ? wxString(cls.m_name) : cls.m_name.Left(arguments));
    // Java names a class's packages in its package line.
    if (m_language == kLanguageJava && !cls.IsInnerClass() && !cls.HasConstraint("no_package")) {
        // Climbs from the class's package towards the root and stops at the root or at a
        // "DesignView" directly below it, neither of which is checked. The limit of 200 steps ends
        // the climb even if the owner links form a circle.
        const MModel* model = m_models.GetModel();
        const MElement* package = m_models.FindPackage(cls.GetOwnerPackageUuid());
        const wxString rootUuid = model && model->HasRoot() ? wxString(model->GetRootConst()->m_uuid) : wxString();
        for (int depth = 0; package && package->m_kind == MKind::Package && depth < 200; ++depth) {
            const bool topView = package->m_ownerUuid == rootUuid && package->m_name == "DesignView";
            if (package->m_uuid == rootUuid || topView)
                break;
            // A package may be named "a.b.c"; each piece has to be an identifier by itself. The
            // '\0' switches off wxSplit's escape character, so a backslash stays in the piece and
            // is checked with it.
            for (const wxString& piece : wxSplit(package->m_name, '.', '\0'))
                CheckName(*package, piece);
            package = m_models.FindElement(package->m_ownerUuid);
        }
    }

    const bool isEnum = cls.m_stereotype == "enumeration";
    const wxString prefix = m_models.GetAttributePrefix();
    for (const auto& attribute : cls.m_attributes) {
        if (!attribute->m_generate)
            continue;
        const wxString& name = attribute->m_name;
        // Function pointers and bit fields spell their own declarators.
        if (cLike && (name.StartsWith("(") || attribute->HasConstraint("bitfield")))
            continue;
        // Enumeration literals are checked without the member prefix. In C and C++ the array part
        // is taken off first, so "buf[10]" is checked as "buf".
        CheckName(*attribute, (isEnum ? wxString() : MemberPrefix(prefix, *attribute)) + (cLike ? PlainName(name) : name));
    }
    for (const auto& owned : cls.m_operations) {
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (!operation->m_generate)
            continue;
        const wxString& name = operation->m_name;
        const bool cSharp = m_language == kLanguageCSharp;
        // Operators, a C# indexer ("this") and destructors are named by the
        // language's own forms.
        const bool special = ((m_language == kLanguageCpp || cSharp) && name.StartsWith("operator")) ||
                             (cSharp && name == "this" && operation->HasConstraint("indexor"));
        // In C a leading "~" means nothing special, so there the name is checked with it.
        const bool destructor = name.StartsWith("~") && m_language != kLanguageC;
        if (cSharp && !special && name.Contains(".")) {
            // An explicit implementation of an interface member ("IDisposable.Dispose").
            for (const wxString& piece : wxSplit(name, '.', '\0'))
                CheckName(*operation, piece);
        } else if (!special && !(destructor && m_language == kLanguageJava)) {
            // For a destructor only the part after "~" is checked. Java is left out above, so a
            // "~" name there gives no message.
            CheckName(*operation, destructor ? name.Mid(1) : name, vbNet);
        }
        // An unnamed parameter and the "..." of a variable argument list have no name to check.
        for (const auto& parameter : operation->m_parameters)
            if (!parameter->m_name.empty() && parameter->m_typeText != "...")
                CheckName(*parameter, cLike ? PlainName(parameter->m_name) : wxString(parameter->m_name),
                          vbNet);
    }
    // Links may lead to elements other than associations; the cast gives null for those, and they
    // are passed over.
    for (const wxString uuid : cls.m_links) {
        auto* association = dynamic_cast<MAssociation*>(m_models.FindElement(uuid));
        if (!association || !association->m_generate || isEnum)
            continue;
        const MAssociationEnd* mine = association->GetEndAt(cls.m_uuid);
        const MAssociationEnd* far = association->GetOppositeEnd(cls.m_uuid);
        if (!mine || !far)
            continue;
        // The far end's member, and on a self-association the own end's.
        std::vector<const MAssociationEnd*> ends{far};
        // Both ends have the same type, so the class receives a member for each of them, and both
        // names need the check.
        if (wxString(mine->m_typeUuid) == wxString(far->m_typeUuid))
            ends.push_back(mine);
        for (const MAssociationEnd* end : ends) {
            // Only an end that is navigable, generated, named and without a code type of its own
            // is checked.
            if (end->m_navigable && end->m_generate && end->m_codeType.empty() && !end->m_name.empty()) {
                wxString written = MemberPrefix(prefix, *end) + end->m_name;
                // Checks the name with colons already turned into underscores, so a colon alone
                // raises no problem.
                written.Replace(":", "_");
                CheckName(*end, written);
            }
        }
    }
    if (cLike && isEnum)
        CheckLiteralCollisions(cls);
    if (m_language == kLanguageC && !isEnum && !cls.IsInnerClass())
        CheckVariableCollisions(cls);
    for (const MElement* member : cls.m_members)
        if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) && member->m_generate)
            if (const auto* nested = dynamic_cast<const MClass*>(member)) {
                // While the depth is above zero, m_fileClass keeps naming the outermost class.
                // Each increment needs its decrement, or the next top-level class would be taken
                // for a nested one and its files credited to the wrong class.
                ++m_checkDepth;
                CheckNames(*nested);
                --m_checkDepth;
            }
}

// Records a clash between two elements and returns true only if it added a message. Both are
// marked, and a pair with either one marked is skipped: of three literals named RED, the second is
// reported against the first and the third stays silent.
bool AX_GeneModuleBase::ReportCollision(const MElement& one, const MElement& other, const wxString& why)
{
    // The "collision:" in front keeps these keys apart from the plain uuids of CheckName, so an
    // element can have one message of each sort.
    const wxString oneKey = "collision:" + wxString(one.m_uuid);
    const wxString otherKey = "collision:" + wxString(other.m_uuid);
    for (const wxString& key : {oneKey, otherKey})
        if (std::find(m_reportedNames.begin(), m_reportedNames.end(), key) != m_reportedNames.end())
            return false;
    m_reportedNames.push_back(oneKey);
    m_reportedNames.push_back(otherKey);
    m_nameProblems.push_back(one.GetKindName() + " '" + wxString(one.m_name) + "': " + why);
    return true;
}

namespace {

// The pointers refer to attributes owned by the enumeration and are valid only as long as it keeps
// them.
std::vector<const MElement*> Literals(const MClass& enumeration)
{
    std::vector<const MElement*> literals;
    for (const auto& attribute : enumeration.m_attributes)
        if (attribute->m_generate && !attribute->m_name.empty())
            literals.push_back(attribute.get());
    return literals;
}

// The top-level classes below the container, packages walked through.
void CollectTopLevelClasses(const MContainer& container, std::vector<const MClass*>& classes, int depth)
{
    // Ends the recursion even if containers should hold each other in a circle.
    if (depth > 200)
        return;
    for (const MElement* member : container.m_members) {
        if (!member->m_generate)
            continue;
        // Classes are collected but not entered, so nested classes stay out of the list.
        if (member->m_kind == MKind::Class || member->m_kind == MKind::Interface) {
            if (const auto* cls = dynamic_cast<const MClass*>(member))
                classes.push_back(cls);
        } else if (const auto* inner = dynamic_cast<const MContainer*>(member)) {
            CollectTopLevelClasses(*inner, classes, depth + 1);
        }
    }
}

} // namespace

// Looks for equal names first within the enumeration, then among the other enumerations of the
// same owner.
void AX_GeneModuleBase::CheckLiteralCollisions(const MClass& cls)
{
    // The literals of an enumeration stand in the scope that holds it: its
    // package's (and namespace's), or the class it is nested in.
    const auto* owner = dynamic_cast<const MContainer*>(m_models.FindElement(cls.m_ownerUuid));
    const std::vector<const MElement*> literals = Literals(cls);
    const wxString language = GetLanguageName(m_language);
    // With j below i each pair is compared once, and the later literal is the one named in the
    // message.
    for (size_t i = 0; i < literals.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (literals[i]->m_name == literals[j]->m_name)
                ReportCollision(*literals[i], *literals[j],
                                "a literal of enumeration '" + wxString(cls.m_name) + "' twice");
    if (!owner)
        return;
    for (const MElement* member : owner->m_members) {
        const auto* other = dynamic_cast<const MClass*>(member);
        // In C++ enumerations with different namespace tags do not share a scope, so they are
        // passed over; in C the tag plays no part.
        if (!other || other == &cls || !other->m_generate || other->m_stereotype != "enumeration" ||
            (m_language == kLanguageCpp && other->GetNamespaceTag() != cls.GetNamespaceTag()))
            continue;
        for (const MElement* literal : literals)
            for (const MElement* twin : Literals(*other))
                if (twin->m_name == literal->m_name)
                    ReportCollision(*literal, *twin,
                                    "a literal of both enumerations '" + wxString(cls.m_name) + "' and '" +
                                        wxString(other->m_name) + "', which share one scope in " + language);
    }
}

void AX_GeneModuleBase::CheckVariableCollisions(const MClass& cls)
{
    // A module's variables other than its static ones are names of the
    // whole program: two modules that define one name do not link.
    const auto variables = [&](const MClass& module) {
        std::vector<const MElement*> found;
        if (module.m_stereotype == "enumeration")
            return found;
        // Typedefs and extern declarations define no variable. A name starting with "(" spells a
        // function pointer's whole declarator and cannot be compared as a plain name.
        for (const auto& attribute : module.m_attributes)
            if (attribute->m_generate && attribute->m_ownerScope != 1 && !attribute->HasConstraint("typedef") &&
                !attribute->HasConstraint("extern") && !attribute->m_name.empty() &&
                !attribute->m_name.StartsWith("("))
                found.push_back(attribute.get());
        return found;
    };
    const std::vector<const MElement*> own = variables(cls);
    const MModel* model = m_models.GetModel();
    if (own.empty() || !model || !model->HasRoot())
        return;
    std::vector<const MClass*> classes;
    CollectTopLevelClasses(*model->GetRootConst(), classes, 0);
    const int defaultLanguage = m_models.GetCodeLanguage();
    for (const MClass* other : classes) {
        // A class without a language of its own (0) takes the model's default. Only modules
        // written in C are compared.
        const int language = other->m_codeLanguage != 0 ? other->m_codeLanguage : defaultLanguage;
        if (other == &cls || language != kLanguageC)
            continue;
        // Names are compared without their array part, so "buf[10]" in one module clashes with
        // "buf[20]" in another.
        for (const MElement* variable : own)
            for (const MElement* twin : variables(*other))
                if (PlainName(twin->m_name) == PlainName(variable->m_name))
                    ReportCollision(*variable, *twin,
                                    "a variable of both modules '" + wxString(cls.m_name) + "' and '" +
                                        wxString(other->m_name) + "', which collide when linked");
    }
}

bool AX_GeneModuleBase::IsConstantType(const MClass& cls, const wxString& type) const
{
    wxString name = type;
    name.Trim(true).Trim(false);
    // Arrays, generics, pointers and nullable types are ruled out by their punctuation before any
    // name is compared.
    if (name.empty() || name.find_first_of("[]()<>*?,") != wxString::npos)
        return false;
    // "System.Int32" is looked up as "Int32"; the prefix is 7 characters long.
    if (name.StartsWith("System."))
        name = name.Mid(7);
    static const char* const kCSharp[] = {"bool", "byte", "sbyte", "char", "decimal", "double", "float", "int",
                                          "uint", "long", "ulong", "short", "ushort", "string"};
    static const char* const kVBNet[] = {"Boolean", "Byte", "SByte", "Char", "Date", "Decimal", "Double",
                                         "Single", "Integer", "UInteger", "Long", "ULong", "Short", "UShort",
                                         "String"};
    static const char* const kSystem[] = {"Boolean", "Byte", "SByte", "Char", "Decimal", "Double", "Single",
                                          "Int16", "Int32", "Int64", "UInt16", "UInt32", "UInt64", "String"};
    for (const char* known : kSystem)
        if (name == known)
            return true;
    if (m_language == kLanguageCSharp) {
        for (const char* known : kCSharp)
            if (name == known)
                return true;
    } else {
        // Visual Basic ignores case, so "integer" matches "Integer" here, while the comparisons
        // above are exact.
        for (const char* known : kVBNet)
            if (name.IsSameAs(known, false))
                return true;
    }
    ClassNameScope scope(m_names, m_models);
    // Any other name counts only if, seen from this class, it resolves to an enumeration.
    const MClass* named = Names().Resolve(cls, name);
    return named && named->m_stereotype == "enumeration";
}

// Drops the name index and the list of written files. The name problems remain, so they can be
// read after the run.
void AX_GeneModuleBase::EndRun()
{
    m_names.reset();
    m_inRun = false;
    m_runFiles.clear();
}

// Also sets the current indentation back to none, so calling it in the middle of a file would lose
// the depth reached.
void AX_GeneModuleBase::SetIndent(int width)
{
    m_indentWidth = width;
    m_indent.clear();
    m_indentUnit = wxString(' ', width);
}

bool AX_GeneModuleBase::IsDestructorName(const wxString& className, const wxString& operationName)
{
    return operationName.StartsWith("~") && operationName.Mid(1) == className;
}

wxString AX_GeneModuleBase::MarkerLevelName() const
{
    switch (m_markerLevel) {
    case 2: return "Full";
    case 1: return "Medium";
    default: return "No";
    }
}

// Starts a new output in memory; nothing reaches the disk before CloseOutput. Returns false when
// another class of the run already has this path, and then the output is not opened.
bool AX_GeneModuleBase::OpenOutput(const wxString& targetPath)
{
    m_lastFile = targetPath;
    m_output.clear();
    m_outputCrLf = false;
    m_fileClash = false;
    // Two classes of one run that give one file name (two of one name in
    // one package): the second would replace what the first wrote.
    if (m_inRun) {
        const wxString path = wxFileName(targetPath).GetFullPath();
        const auto written = std::find_if(m_runFiles.begin(), m_runFiles.end(),
                                          [&](const auto& file) { return file.first == path; });
        // The same class may open its path again; only a different owner counts as a clash.
        if (written != m_runFiles.end() && written->second != m_fileClass) {
            m_fileClash = true;
            m_lastError = "another class of this run was written to this file";
            return false;
        }
        if (written == m_runFiles.end())
            m_runFiles.emplace_back(path, m_fileClass);
    }
    m_outputOpen = true;
    return true;
}

void AX_GeneModuleBase::Write(const wxString& text)
{
    // Text written while no output is open is dropped, so generator code may run on after a
    // refused OpenOutput.
    if (m_outputOpen)
        m_output += text;
}

bool AX_GeneModuleBase::CloseOutput()
{
    // Leaves m_lastError alone, so the message of a refused OpenOutput is still there after this
    // call.
    if (!m_outputOpen)
        return false;
    // The output counts as closed before the commit is tried, so a failed commit ends it too; its
    // text is discarded below either way.
    m_outputOpen = false;
    m_lastError.clear();
    const bool written =
        CommitSourceFile(m_lastFile, EncodeSourceText(m_output, m_outputCrLf), m_lastError);
    m_output.clear();
    return written;
}

// Lays out a method body in place. Code kept in the model is only indented; other code is trimmed,
// its braces are placed and its lines rebuilt. "{ return 1; }" with an indentation of two blanks
// becomes "{ return 1;", a line feed, two blanks, "}" and a final line feed.
void AX_GeneModuleBase::FormatMethodBody(wxString& body, const wxString& indentation) const
{
    if (m_models.IsMethodCodeInModel()) {
        if (!indentation.empty())
            body.Replace("\n", "\n" + indentation);
        return;
    }
    body = TrimBoth(body);
    if (!body.empty()) {
        // An opening brace on a later line, with only blanks before it, moves
        // to the indentation; other text before it stays where it is.
        const size_t brace = body.find('{');
        // With the brace at position 0 there is no line before it, and brace - 1 would wrap around
        // to a huge position.
        if (brace != wxString::npos && brace > 0) {
            const size_t lineFeed = body.rfind('\n', brace - 1);
            if (lineFeed != wxString::npos) {
                const wxString before = body.Mid(lineFeed + 1, brace - lineFeed - 1);
                if (before.find_first_not_of(' ') == wxString::npos)
                    body = body.Left(lineFeed + 1) + indentation + body.Mid(brace);
            }
        }
    }
    if (body.EndsWith("}")) {
        // The closing brace is taken off and put back on a line of its own, so it stands at the
        // method's indentation whatever came before it.
        body.RemoveLast();
        body.Trim(true);
        body += "\n" + indentation + "}";
    }
    // A body that starts with a colon, as a constructor's initialiser list does, gets its
    // indentation here, because the loop below leaves the first line as it is.
    if (body.StartsWith(":"))
        body = indentation + " " + body;
    if (!indentation.empty()) {
        std::vector<wxString> lines;
        wxStringTokenizer cut(body, "\n", wxTOKEN_RET_EMPTY_ALL);
        while (cut.HasMoreTokens()) {
            const wxString line = cut.GetNextToken();
            // Lines of length zero are dropped, which closes up blank lines in the body; lines of
            // blanks alone are kept.
            if (!line.empty())
                lines.push_back(line);
        }
        wxString rebuilt;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The first and last lines get no indentation here: a closing brace split off above
            // already has its own. Each line ends in a line feed, so the result does too, which is
            // not so when the indentation is empty.
            const bool edge = i == 0 || i + 1 == lines.size();
            rebuilt += (edge ? wxString() : indentation) + lines[i] + "\n";
        }
        body = rebuilt;
    }
}

// Reads the template into the header slot when which is 1 and into the implementation slot for any
// other value.
void AX_GeneModuleBase::LoadTemplate(const wxString& templateName, int which)
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    // Stays empty without settings or a system directory; Read then records "NO TEMPLATE", so a
    // failure shows up in the template's error and not here.
    wxString path;
    if (settings && !settings->systemDir.empty()) {
        wxString directory = settings->systemDir;
        if (directory.EndsWith("/"))
            directory.RemoveLast();
        path = directory + "/" + templateName + ".txt";
    }
    (which == 1 ? m_headerTemplate : m_implementationTemplate).Read(path);
}
