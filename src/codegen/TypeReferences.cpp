/*
 * Finds which model classes a type text mentions and how it uses them. NamesOfType cuts the text
 * into names, and ClassNameIndex looks each one up by its last part in a table filled at
 * construction, then chooses among classes of the same name by how near they are to the using
 * class. References adds the class known by uuid and merges repeated mentions. The index caches
 * its answers and holds plain pointers to model classes, so it must not outlive them or be used
 * across model changes. ClassNameScope limits its life to one outermost scope.
 */
#include "codegen/TypeReferences.h"

#include "codegen/JavaCSharpShared.h"

#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MAssociation.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <algorithm>

namespace {

// Bounds the walks through members and owners, so that a cycle in the model's ownership cannot
// make them endless.
constexpr int kMaxDepth = 200;

bool IsNameStart(wxUniChar c)
{
    // Every character above 127 counts as a letter, so names in other alphabets stay whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c > 127;
}

bool IsNameChar(wxUniChar c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Words of the languages' type texts that never name a class.
bool IsTypeKeyword(const wxString& word)
{
    static const char* const kKeywords[] = {
        "const", "volatile", "struct", "class", "union", "enum", "typename", "unsigned", "signed",
        "short", "long", "int", "char", "bool", "float", "double", "void", "auto", "mutable",
        "static", "extern", "register", "final", "Of", "of", "ByVal", "ByRef", "ParamArray",
        "Optional", "extends", "super", "in", "out", "ref", "params", "this"};
    for (const char* keyword : kKeywords)
        if (word == keyword)
            return true;
    return false;
}

bool IsClassKind(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The last name of a scoped name ("List" of "java.util.List").
wxString SimpleName(const wxString& name)
{
    // Finds the second colon of a "::", so the text after it is the bare name. When both
    // separators occur the later one wins: "a::b.C" gives "C".
    const size_t colon = name.rfind(':');
    const size_t dot = name.rfind('.');
    size_t at = wxString::npos;
    if (colon != wxString::npos)
        at = colon;
    if (dot != wxString::npos && (at == wxString::npos || dot > at))
        at = dot;
    return at == wxString::npos ? name : name.Mid(at + 1);
}

// The name with "::" between its scopes.
wxString ColonScoped(const wxString& name)
{
    wxString scoped = name;
    scoped.Replace(".", "::");
    return scoped;
}

void CollectClasses(const MElement* element, int depth,
                    std::unordered_map<std::wstring, std::vector<const MClass*>>& byName)
{
    if (!element || depth > kMaxDepth || !element->IsContainer())
        return;
    for (const MElement* member : static_cast<const MContainer*>(element)->m_members) {
        // Classes with equal names share one list in the order of the walk, which decides the last
        // fallback in Choose.
        if (IsClassKind(member))
            if (const auto* cls = dynamic_cast<const MClass*>(member))
                byName[wxString(member->m_name).ToStdWstring()].push_back(cls);
        // Descends into classes as well as packages, so nested classes are entered under their own
        // names too.
        CollectClasses(member, depth + 1, byName);
    }
}

} // namespace

// "std::map<Key, Item*>" gives three names: "std::map" outside arguments, "Key" inside them, and
// "Item" inside them and marked as a pointer. Names come in text order and repeated ones are kept.
std::vector<TypeName> NamesOfType(const wxString& typeText)
{
    std::vector<TypeName> names;
    // Generic argument lists: "<...>", and VB.Net's "(Of ...)". Other
    // parentheses (array bounds, function pointer types) are looked into but
    // do not make their names arguments.
    std::vector<bool> groups;  // true for a generic argument list
    int genericDepth = 0;
    const size_t length = typeText.length();
    size_t i = 0;
    while (i < length) {
        const wxUniChar c = typeText[i];
        if (IsNameStart(c)) {
            size_t end = i;
            // A scoped name: words joined by "::" or ".".
            for (;;) {
                while (end < length && IsNameChar(typeText[end]))
                    ++end;
                // A separator joins only when a name follows, so a trailing "::" is left out, and
                // so are the dots of "String...".
                if (end + 2 < length && typeText[end] == ':' && typeText[end + 1] == ':' &&
                    IsNameStart(typeText[end + 2])) {
                    end += 2;
                    continue;
                }
                if (end + 1 < length && typeText[end] == '.' && IsNameStart(typeText[end + 1])) {
                    end += 1;
                    continue;
                }
                break;
            }
            const wxString word = typeText.Mid(i, end - i);
            size_t next = end;
            while (next < length && (typeText[next] == ' ' || typeText[next] == '\t'))
                ++next;
            // "const" after the name ("Item const *") does not end the type.
            while (typeText.Mid(next, 5) == "const" && (next + 5 >= length || !IsNameChar(typeText[next + 5]))) {
                // Only the look-ahead moves past "const", to find the '*' behind it. The word
                // itself is read again by the main loop and dropped as a keyword.
                next += 5;
                while (next < length && (typeText[next] == ' ' || typeText[next] == '\t'))
                    ++next;
            }
            if (!IsTypeKeyword(word)) {
                TypeName name;
                name.name = word;
                // The depth counts generic lists only, so a name in plain parentheses nested
                // inside "<...>" still counts as an argument.
                name.inArguments = genericDepth > 0;
                name.pointer = next < length && (typeText[next] == '*' || typeText[next] == '&' ||
                                                 typeText[next] == '^');
                names.push_back(name);
            }
            i = end;
            continue;
        }
        if (c == '<') {
            groups.push_back(true);
            ++genericDepth;
        } else if (c == '(') {
            size_t next = i + 1;
            while (next < length && typeText[next] == ' ')
                ++next;
            // The character after "Of" must not continue a word, so "(Offset)" is an ordinary
            // parenthesis.
            const bool generic = (typeText.Mid(next, 2) == "Of" || typeText.Mid(next, 2) == "of") &&
                                 next + 2 < length && !IsNameChar(typeText[next + 2]);
            groups.push_back(generic);
            if (generic)
                ++genericDepth;
        } else if ((c == '>' || c == ')') && !groups.empty()) {
            // A closing character ends the group opened last, whichever kind it is; one without an
            // open group is ignored.
            if (groups.back())
                --genericDepth;
            groups.pop_back();
        }
        ++i;
    }
    return names;
}

// Without a model root the table stays empty and no name resolves, though References can still
// find a class by its uuid.
ClassNameIndex::ClassNameIndex(const AX_ModelManager& models) : m_models(models)
{
    if (const MModel* model = models.GetModel(); model && model->HasRoot())
        CollectClasses(model->GetRootConst(), 0, m_byName);
}

const MClass* ClassNameIndex::Outermost(const MClass& cls) const
{
    return javacs::OutermostClass(m_models, cls);
}

bool ClassNameIndex::Encloses(const MClass& outer, const MClass& cls) const
{
    // Starts with the class itself, so a class encloses itself. The walk goes outwards only while
    // the current class is an inner one.
    const MClass* current = &cls;
    for (int depth = 0; current && depth < kMaxDepth; ++depth) {
        if (current == &outer)
            return true;
        if (!current->IsInnerClass())
            return false;
        current = dynamic_cast<const MClass*>(m_models.FindElement(current->m_ownerUuid));
    }
    return false;
}

bool ClassNameIndex::IsTemplateParameter(const MClass& context, const wxString& name) const
{
    // Parameters of the enclosing classes count too, because a nested class can use them.
    const MClass* current = &context;
    for (int depth = 0; current && depth < kMaxDepth; ++depth) {
        for (const auto& parameter : current->m_parameters)
            if (parameter->m_name == name)
                return true;
        if (!current->IsInnerClass())
            return false;
        current = dynamic_cast<const MClass*>(m_models.FindElement(current->m_ownerUuid));
    }
    return false;
}

void ClassNameIndex::ContextPackages(const MClass& context, std::vector<wxString>& enclosing,
                                     std::vector<wxString>& imported) const
{
    const MModel* model = m_models.GetModel();
    // Walks from the context's package outwards, so `enclosing` is ordered nearest first, and the
    // imports of nearer packages come before those of outer ones.
    const MElement* current = m_models.FindElement(context.GetOwnerPackageUuid());
    for (int depth = 0; current && depth < kMaxDepth; ++depth) {
        if (current->m_kind == MKind::Package) {
            enclosing.push_back(current->m_uuid);
            // The packages this one depends on or imports.
            for (const wxString uuid : current->m_links) {
                const auto* dependency = dynamic_cast<const MDirectedRelationship*>(m_models.FindElement(uuid));
                // Only dependencies that start at this package count; a package that depends on it
                // is not imported by it.
                if (dependency && dependency->m_kind == MKind::Dependency &&
                    dependency->m_sourceUuid == current->m_uuid) {
                    const MElement* target = m_models.FindElement(dependency->m_targetUuid);
                    if (target && target->m_kind == MKind::Package)
                        imported.push_back(target->m_uuid);
                }
            }
            // An "import" tag names packages by their scoped names.
            const wxString imports = current->GetImports();
            // The zero escape character turns off wxSplit's handling of backslashes, so they stay
            // in the entry.
            for (wxString entry : wxSplit(imports, ';', '\0')) {
                entry.Trim(true).Trim(false);
                // "a.b.*" loses its star, then its trailing dot, and is compared as "a::b".
                if (entry.EndsWith("*"))
                    entry.RemoveLast();
                while (entry.EndsWith(":") || entry.EndsWith("."))
                    entry.RemoveLast();
                if (entry.empty() || !model)
                    continue;
                const wxString path = ColonScoped(entry);
                // Packages are found through the indexed classes. One without classes is missed,
                // which costs nothing as only classes are looked for, and one with several is
                // added repeatedly without changing the order of first hits.
                for (const auto& [name, classes] : m_byName)
                    for (const MClass* cls : classes) {
                        const MElement* package = m_models.FindElement(cls->GetOwnerPackageUuid());
                        if (package && model->GetQualifiedName(package, false).EndsWith(path))
                            imported.push_back(package->m_uuid);
                    }
            }
        }
        // An empty owner or an element owning itself marks the top of the model.
        if (current->m_ownerUuid.empty() || current->m_ownerUuid == current->m_uuid)
            break;
        current = m_models.FindElement(current->m_ownerUuid);
    }
}

const MClass* ClassNameIndex::Choose(const MClass& context, const wxString& name,
                                     const std::vector<const MClass*>& candidates) const
{
    const MModel* model = m_models.GetModel();
    // Only classes whose scoped or qualified name ends with the scopes the
    // text gives.
    const wxString scoped = ColonScoped(name);
    std::vector<const MClass*> fitting;
    for (const MClass* cls : candidates) {
        // Equal to the bare class name means that the text gave no scopes, so only visibility from
        // the context is left to check.
        if (scoped == cls->m_name) {
            // A nested class is seen by its own name only from inside the
            // class that holds it.
            const MClass* holder = cls->IsInnerClass()
                                       ? dynamic_cast<const MClass*>(m_models.FindElement(cls->m_ownerUuid))
                                       : nullptr;
            if (!cls->IsInnerClass() || (holder && Encloses(*holder, context)))
                fitting.push_back(cls);
            continue;
        }
        const wxString qualified = model ? model->GetQualifiedName(cls, false) : wxString();
        const wxString spaced = ElementNamespacedName(*cls);
        // The "::" in front makes the match start at a whole scope: "p::Item" fits "a::p::Item"
        // but not "a::xp::Item".
        if (qualified == scoped || qualified.EndsWith("::" + scoped) || spaced == scoped ||
            spaced.EndsWith("::" + scoped))
            fitting.push_back(cls);
    }
    if (fitting.empty())
        return nullptr;
    // A single fitting class is taken without looking at its distance from the context; the steps
    // below only settle ties, and the first that finds a class wins.
    if (fitting.size() == 1)
        return fitting.front();

    // The context itself or a class enclosing it, then a class nested in
    // one of them.
    for (const MClass* cls : fitting)
        if (Encloses(*cls, context))
            return cls;
    for (const MClass* cls : fitting)
        for (const MClass* outer = &context; outer;) {
            if (cls->m_ownerUuid == outer->m_uuid)
                return cls;
            if (!outer->IsInnerClass())
                break;
            outer = dynamic_cast<const MClass*>(m_models.FindElement(outer->m_ownerUuid));
        }
    // A class the context is related to.
    for (const wxString uuid : context.m_links) {
        const MElement* relationship = m_models.FindElement(uuid);
        if (!relationship)
            continue;
        // For an association this becomes the type at the other end. For a directed relationship
        // it is the target, which may be the context itself; that class, if fitting, was already
        // returned by the enclosing check.
        wxString related;
        if (const auto* directed = dynamic_cast<const MDirectedRelationship*>(relationship))
            related = directed->m_targetUuid;
        else if (const auto* association = dynamic_cast<const MAssociation*>(relationship))
            related = wxString(association->m_end1.m_typeUuid) == wxString(context.m_uuid)
                          ? wxString(association->m_end2.m_typeUuid)
                          : wxString(association->m_end1.m_typeUuid);
        for (const MClass* cls : fitting)
            if (cls->m_uuid == related)
                return cls;
    }
    // The context's package, its enclosing packages nearest first, then the
    // packages they import.
    std::vector<wxString> enclosing;
    std::vector<wxString> imported;
    ContextPackages(context, enclosing, imported);
    // All enclosing packages are tried before any imported one, so a class nearby wins over an
    // imported one of the same name.
    for (const std::vector<wxString>* packages : {&enclosing, &imported})
        for (const wxString& package : *packages)
            for (const MClass* cls : fitting)
                if (cls->GetOwnerPackageUuid() == package)
                    return cls;
    // Nothing relates the context to a candidate, so the first in collection order is taken rather
    // than none.
    return fitting.front();
}

const MClass* ClassNameIndex::Resolve(const MClass& context, const wxString& name) const
{
    // A template parameter hides a class of the same name: inside a template with parameter T, "T"
    // never refers to a model class T.
    if (name.empty() || IsTemplateParameter(context, name))
        return nullptr;
    // The context belongs to the key because the same name can mean different classes in different
    // places.
    const auto key = std::make_pair(context.m_uuid, name);
    if (const auto found = m_resolved.find(key); found != m_resolved.end())
        return found->second;
    const MClass* result = nullptr;
    if (const auto found = m_byName.find(SimpleName(name).ToStdWstring()); found != m_byName.end())
        result = Choose(context, name, found->second);
    // A null result is stored too, so a name such as "std::string" that is no model class is
    // searched only once per context.
    m_resolved[key] = result;
    return result;
}

std::vector<TypeReference> ClassNameIndex::References(const MClass& context, const wxString& typeText,
                                                      const wxString& typeUuid) const
{
    std::vector<TypeReference> references;
    // Keeps one entry per class and merges towards the stronger use. A single mention by value
    // makes byValue true, and a single mention outside arguments makes inArguments false;
    // "Map<Item*, Item>" gives Item by value and in arguments.
    const auto add = [&](const MClass* cls, bool byValue, bool inArguments) {
        for (TypeReference& reference : references)
            if (reference.cls == cls) {
                reference.byValue = reference.byValue || byValue;
                reference.inArguments = reference.inArguments && inArguments;
                return;
            }
        references.push_back({cls, byValue, inArguments});
    };
    const std::vector<TypeName> names = NamesOfType(typeText);
    // The mention the uuid stands for: the name of its class in the text,
    // else (the text has an old name) the type's first name.
    size_t byUuid = names.size();
    if (!typeUuid.empty()) {
        const MElement* element = m_models.FindElement(typeUuid);
        // A port stands for the class that owns it.
        if (element && element->m_kind == MKind::Port)
            element = m_models.FindElement(element->m_ownerUuid);
        const auto* cls = IsClassKind(element) ? dynamic_cast<const MClass*>(element) : nullptr;
        if (cls) {
            // Stops at the first mention with the class's name, since the condition fails once
            // byUuid is set.
            for (size_t i = 0; i < names.size() && byUuid == names.size(); ++i)
                if (SimpleName(names[i].name) == wxString(cls->m_name))
                    byUuid = i;
            if (byUuid == names.size() && !names.empty() && !names.front().inArguments)
                byUuid = 0;
            // When no mention fits the uuid, the class is still added, as used by value and
            // outside arguments, which is the strongest use.
            if (byUuid < names.size())
                add(cls, !names[byUuid].pointer, names[byUuid].inArguments);
            else
                add(cls, true, false);
        }
    }
    // The mention settled by the uuid is skipped, because looking it up by name could add another
    // class with the same name.
    for (size_t i = 0; i < names.size(); ++i)
        if (i != byUuid)
            if (const MClass* cls = Resolve(context, names[i].name))
                add(cls, !names[i].pointer, names[i].inArguments);
    return references;
}

wxString ClassNameIndex::WithClassNames(const MClass& context, const wxString& typeText,
                                        wxString (*written)(const MClass& cls)) const
{
    // Only scoped names are ever replaced, so a text without "::" is returned at once.
    if (!typeText.Contains("::"))
        return typeText;
    const auto isStart = [](wxUniChar c) { return wxIsalpha(c) || c == '_' || c > 127; };
    const auto isPart = [&](wxUniChar c) { return isStart(c) || wxIsdigit(c); };
    wxString result;
    size_t i = 0;
    const size_t length = typeText.length();
    while (i < length) {
        if (!isStart(typeText[i])) {
            // Characters outside names are copied one by one, which keeps spacing, brackets and
            // pointer signs as they were.
            result += typeText[i++];
            continue;
        }
        // A name with its scopes: words joined by "::".
        size_t end = i;
        while (true) {
            while (end < length && isPart(typeText[end]))
                ++end;
            if (end + 2 < length && typeText[end] == ':' && typeText[end + 1] == ':' && isStart(typeText[end + 2]))
                end += 2;
            else
                break;
        }
        const wxString name = typeText.Mid(i, end - i);
        const MClass* cls = name.Contains("::") ? Resolve(context, name) : nullptr;
        // In "std::vector<a::Item>" the first name matches no model class and stays, while
        // "a::Item" becomes what `written` returns. A class that is not generated also keeps the
        // name as typed.
        result += cls && cls->m_generate ? written(*cls) : name;
        i = end;
    }
    return result;
}

std::vector<TypeReference> ClassNameIndex::References(const MClass& context, const MElement& typed) const
{
    return References(context, typed.m_typeText, typed.m_typeUuid);
}

// Null means that nothing was kept for the class yet, which differs from a kept empty list. The
// pointer refers to the cache's own entry, and classes are told apart by address, not by name.
const std::vector<const MClass*>* ClassNameIndex::KnownDefinitions(const MClass& cls) const
{
    const auto found = m_definitions.find(&cls);
    return found == m_definitions.end() ? nullptr : &found->second;
}

void ClassNameIndex::KeepDefinitions(const MClass& cls, std::vector<const MClass*> definitions) const
{
    m_definitions[&cls] = std::move(definitions);
}

// Returns a pointer to tell three cases apart: null for not yet known, else the kept true or
// false. The pair is ordered, so the need of one class for another says nothing about the reverse.
const bool* ClassNameIndex::KnownNeed(const MClass& from, const MClass& to) const
{
    const auto found = m_needs.find({&from, &to});
    return found == m_needs.end() ? nullptr : &found->second;
}

void ClassNameIndex::KeepNeed(const MClass& from, const MClass& to, bool needs) const
{
    m_needs[{&from, &to}] = needs;
}

ClassNameScope::ClassNameScope(std::shared_ptr<const ClassNameIndex>& slot,
                               const AX_ModelManager& models)
    : m_slot(slot)
{
    // Only the scope that finds the slot empty builds an index and becomes its owner. Scopes
    // nested inside it reuse that index together with its cached answers.
    if (!m_slot) {
        m_slot = std::make_shared<ClassNameIndex>(models);
        m_owner = true;
    }
}

ClassNameScope::~ClassNameScope()
{
    // Nested scopes leave the slot filled for the outer one. After the owner ends, the next scope
    // builds a fresh index from the model as it then is.
    if (m_owner)
        m_slot.reset();
}
