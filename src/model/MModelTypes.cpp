// The model object's operations on type names: template argument texts, class
// lookups, the resolution of a type name met in source code, the package paths
// of imported code, and carrying datatype and stereotype renames into users.

#include "model/MModel.h"

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "model/ModelInternals.h"
#include "platform/Prompt.h"

#include <vector>

namespace {

// Limits the recursion of MakePackagePath, which takes one segment off per level. A path of 51
// segments still passes. A longer one gives null before any package is made, because packages are
// created only on the way back from the innermost call.
constexpr int kMaxPackagePathDepth = 50;

bool IsClassOrInterface(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The arguments of a template argument text such as "<K, V>": commas at the
// outer level separate them, nested brackets stay inside an argument, and
// whatever follows the closing bracket is dropped.
std::vector<wxString> SplitArguments(const wxString& args)
{
    std::vector<wxString> result;
    if (args.empty())
        return result;
    wxString current;
    bool open = true;
    int depth = 0;
    // Starts at 1 to skip the opening bracket. "<Map<K,V>, T>" gives "Map<K,V>" and " T": the
    // inner comma is met at depth 1 and stays, the outer one at depth 0 splits, and the space
    // after it is kept.
    for (size_t i = 1; i < args.length(); ++i) {
        const wxUniChar c = args[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        if (c == ',' && depth == 0) {
            result.push_back(current);
            current.clear();
            open = true;
        } else if (c == '>' && depth < 0) {
            // The flag still holds for "<>", so that text yields one empty argument, not an empty
            // list.
            if (open)
                result.push_back(current);
            current.clear();
            open = false;
        } else if (depth >= 0) {
            current += c;
            open = true;
        }
    }
    // A text without its closing bracket, such as "<K", still yields its last argument.
    if (open && !current.empty())
        result.push_back(current);
    return result;
}

// The name of a class with its namespace in front, as code would write it.
wxString NamespacedName(const MModel& model, const MElement* cls)
{
    const wxString scoped = model.GetScopedName(cls);
    const wxString space = cls->GetNamespaceTag();
    // Without a namespace the scoped name stands alone, so that no leading "::" spoils a
    // comparison.
    return space.empty() ? scoped : space + "::" + scoped;
}

// Gives an import list a closing ";"; a list that is only ";" is empty.
void CloseImportList(wxString& list)
{
    if (!list.empty() && !list.EndsWith(";"))
        list += ";";
    if (list == ";")
        list.clear();
}

// Whether `text` ends with `tail` placed right after a ':'.
bool EndsAfterColon(const wxString& text, const wxString& tail)
{
    // The length test comes first because the index below would wrap around for a text no longer
    // than the tail. "a::B" ends in "B" after a colon; "a::XB" does not.
    return text.length() > tail.length() && text.EndsWith(tail) &&
           text[text.length() - tail.length() - 1] == ':';
}

} // namespace

// Tries the whole scope as a prefix of the name, then the scope without its first segment, and so
// on. Scope "java::util::" with name "util::List" fails on the full scope, matches on "util::" and
// gives "List". A name that fits no part of the scope comes back unchanged.
wxString StripScopePrefix(const wxString& scope, const wxString& name)
{
    if (scope.empty() || name.empty())
        return name;
    wxString result = name;
    wxString candidate = scope;
    while (!candidate.empty()) {
        if (name.StartsWith(candidate)) {
            result.Replace(candidate, wxEmptyString, true);
            break;
        }
        const int separator = candidate.Find("::");
        if (separator == wxNOT_FOUND)
            break;
        candidate = candidate.Mid(separator + 2);
    }
    // The name was itself the matched scope, as with scope "a::B" and name "B". Its last segment
    // is returned, so a single-class import still has a name to compare with.
    if (result.empty()) {
        const size_t last = name.rfind("::");
        result = last == wxString::npos ? name : name.Mid(last + 2);
    }
    return result;
}

// --- template texts ---

wxString MModel::SplitTemplateArgs(wxString& typeText)
{
    // Cuts the caller's text in place: "Map<K,V>" becomes "Map" and "<K,V>" is returned. Without a
    // bracket the text stays whole and the empty result later means that template arguments are
    // not checked.
    const int open = typeText.Find('<');
    if (open == wxNOT_FOUND)
        return wxEmptyString;
    const wxString args = typeText.Mid(open);
    typeText.Truncate(open);
    return args;
}

// Compares counts only, never names. "<int, K>" has two arguments, so a class with two or more
// parameters fits and one with a single parameter does not. Empty arguments fit everything, even a
// null class.
bool MModel::TemplateParamsMatch(const MElement* cls, const wxString& args)
{
    if (args.empty())
        return true;
    return cls && cls->m_parameters.size() >= SplitArguments(args).size();
}

void MModel::ParseTemplateArgs(MElement* element, const wxString& args)
{
    // "<>" is turned away here because SplitArguments would make one empty argument of it, which
    // would become a nameless parameter. In these early exits the element keeps the parameters it
    // had.
    if (!element || args.empty() || args == "<>")
        return;
    // Cleared before adding, so parsing a second text replaces the parameters instead of appending
    // to them.
    element->ClearTemplateParameters();
    for (const wxString& argument : SplitArguments(args)) {
        element->AddParameter(new MParameter(argument));
        element->m_isTemplate = true;
    }
}

// --- class lookups ---

MElement* MModel::FindClassInContainer(const MElement* container, const wxString& name,
                                       const wxString& args) const
{
    // Looks at direct members only and compares their own names; a null container is allowed and
    // finds nothing, which ResolveTypeName relies on when the owner package is not found.
    if (name.empty() || !container || !container->IsContainer())
        return nullptr;
    for (MElement* member : static_cast<const MContainer*>(container)->m_members)
        if (IsClassOrInterface(member) && member->m_name == name &&
            TemplateParamsMatch(member, args))
            return member;
    return nullptr;
}

// Descends only through classes and interfaces, so classes inside sub-packages are not reached.
// The container itself is not tested, only what lies below it.
MElement* MModel::FindClassByScopedName(const MElement* container, const wxString& scopedName,
                                        const wxString& args) const
{
    if (scopedName.empty() || !container || !container->IsContainer())
        return nullptr;
    for (MElement* member : static_cast<const MContainer*>(container)->m_members) {
        if (!IsClassOrInterface(member))
            continue;
        if (GetScopedName(member) == scopedName) {
            if (TemplateParamsMatch(member, args))
                return member;
            // The name fits but the template arguments do not; the search goes on with the next
            // member and does not look inside this one.
            continue;
        }
        if (MElement* found = FindClassByScopedName(member, scopedName, args))
            return found;
    }
    return nullptr;
}

MElement* MModel::FindClassByQualifiedName(const wxString& qualifiedName) const
{
    if (qualifiedName.empty())
        return nullptr;
    // A qualified name ends with the class's own name, which is checked
    // first: building every class's qualified name is what costs.
    for (const auto& entry : m_classes)
        if (IsClassOrInterface(entry.element) && qualifiedName.EndsWith(entry.element->m_name) &&
            GetQualifiedName(entry.element, false) == qualifiedName)
            return entry.element;
    return nullptr;
}

// Matches whole segments at the end of the qualified name: "util::List" fits "java::util::List"
// but not "java::myutil::List", because the tail compared starts with "::". The first fitting
// class in map order wins, so an ambiguous tail gives no warning.
MElement* MModel::FindClassBySuffix(const wxString& name, const wxString& args) const
{
    if (name.empty())
        return nullptr;
    const wxString tail = "::" + name;
    for (const auto& entry : m_classes) {
        // The qualified name ends with the class's own name and, to fit,
        // with the name looked for: one of the two ends the other.
        const wxString& own = entry.element->m_name;
        if (!IsClassOrInterface(entry.element) || !(name.EndsWith(own) || own.EndsWith(name)))
            continue;
        const wxString qualified = GetQualifiedName(entry.element, false);
        const bool fits =
            qualified == name || (qualified.length() > tail.length() && qualified.EndsWith(tail));
        if (fits && TemplateParamsMatch(entry.element, args))
            return entry.element;
    }
    return nullptr;
}

// Lets a type be found by its scoped name alone when the element is already linked to it in the
// model. Each link is followed to one uuid, and other kinds of relationship leave that uuid empty
// and are passed over.
MElement* MModel::FindTypeAmongRelated(const MElement* element, const wxString& name,
                                       const wxString& args) const
{
    if (!element)
        return nullptr;
    for (const wxString uuid : LinkList(element->m_links)) {
        MElement* relationship = FindElement(uuid);
        if (!relationship)
            continue;
        wxString relatedUuid;
        if (KindIn(relationship->m_kind,
                   {MKind::Generalization, MKind::Realization, MKind::Dependency})) {
            // The target is taken without checking which end the element is on. When the element
            // is itself the target, it is compared with the name too.
            if (const auto* directed = dynamic_cast<const MDirectedRelationship*>(relationship))
                relatedUuid = directed->m_targetUuid;
        } else if (KindIn(relationship->m_kind,
                          {MKind::Association, MKind::CommunicationPath})) {
            // An association can be drawn from either side, so the end opposite to this element is
            // asked for its type.
            if (auto* association = dynamic_cast<MAssociation*>(relationship))
                relatedUuid = association->GetOppositeEnd(element->m_uuid)->m_typeUuid;
        }
        MElement* related = relatedUuid.empty() ? nullptr : FindElement(relatedUuid);
        if (related && GetScopedName(related) == name && TemplateParamsMatch(related, args))
            return related;
    }
    return nullptr;
}

// Climbs through the owners while they are classes or interfaces. For C in B in A in a package,
// the result is A. An element owned directly by a package gives null, never the element itself.
MElement* MModel::FindOutermostClass(const MElement* element) const
{
    if (!element)
        return nullptr;
    MElement* outermost = nullptr;
    MElement* owner = FindOwner(element);
    // The depth limit and the test for an element owning itself keep a damaged owner chain from
    // looping forever.
    for (int depth = 0; IsClassOrInterface(owner) && depth < kMaxOwnerDepth; ++depth) {
        outermost = owner;
        MElement* next = FindOwner(owner);
        if (next == owner)
            break;
        owner = next;
    }
    return outermost;
}

// Looks one level deep only. MakePackagePath calls it for each segment to reuse a package instead
// of making a second one of the same name.
MPackage* MModel::FindSubPackage(const MElement* container, const wxString& name) const
{
    if (name.empty() || !container || !container->IsContainer())
        return nullptr;
    for (MElement* member : static_cast<const MContainer*>(container)->m_members)
        if (member && member->m_kind == MKind::Package && member->m_name == name)
            if (auto* package = dynamic_cast<MPackage*>(member))
                return package;
    return nullptr;
}

// --- type resolution ---

void MModel::SplitScopedName(const wxString& typeName, const wxString& enclosingNamespace,
                             wxString& scope, wxString& name)
{
    // "a::b::Map<x::K>" gives scope "a::b" and name "Map<x::K>". When the enclosing namespace is
    // "a", that part is removed first and the scope is "b". Only texts with template arguments
    // lose the namespace this way.
    scope.clear();
    name = typeName;
    const int open = name.Find('<');
    const int separator = name.Find("::");
    if (!enclosingNamespace.empty() && open != wxNOT_FOUND && separator != wxNOT_FOUND &&
        separator < open)
        name.Replace(enclosingNamespace + "::", wxEmptyString, false);
    // Scopes inside template arguments do not count.
    const int bracket = name.Find('<');
    const wxString head =
        bracket == wxNOT_FOUND ? name : name.Left(bracket > 0 ? bracket - 1 : 0);
    // The search runs from the end, so this is the second colon of the last separator. The scope
    // therefore stops one character before it and the name starts one after. Without a separator
    // the scope stays empty.
    const int lastColon = head.Find(':', true);
    if (head.Find("::") == wxNOT_FOUND || lastColon < 1)
        return;
    scope = name.Left(lastColon - 1);
    name = name.Mid(lastColon + 1);
}

// Tests one import entry against the classes of the model. In namespace style a class is compared
// by its namespace tag and scoped name, otherwise by its qualified name through the packages. An
// entry ending in "*" covers all that lies below its prefix, at any depth.
MElement* MModel::ResolveViaImport(const wxString& entry, const wxString& typeName,
                                   bool namespaceStyle) const
{
    if (entry.empty() || typeName.empty() || !m_mapsAlive)
        return nullptr;
    wxString base = typeName;
    const wxString args = SplitTemplateArgs(base);
    const bool wildcard = entry.EndsWith("*");

    wxString target = base;
    // Entry "std::*" and type "string" make the target "std::string". A type that already has a
    // colon is compared as it stands.
    if (namespaceStyle && !base.Contains(":") && wildcard) {
        target = entry;
        target.Replace("*", base, true);
    }
    const wxString prefix = wildcard ? entry.Left(entry.length() - 1) : wxString();
    // Drops the part of the type name that the entry already covers. Entry "java::util::*" with
    // type "util::List" leaves "List", to be found below "java::util::".
    const wxString rest = StripScopePrefix(wildcard ? prefix : entry, base);

    // A qualified name ends with the class's own name: a class whose name
    // cannot end any of the names looked for is passed over before its
    // qualified name is built, which an import of a large library asks for
    // many thousands of times.
    const auto mayMatch = [&](const wxString& name) {
        // In namespace style no class is passed over early, so each class and interface gets its
        // namespaced name built.
        if (namespaceStyle || base.EndsWith(name))
            return true;
        return wildcard ? rest.EndsWith(name) || name.EndsWith(rest) : entry.EndsWith(name);
    };
    for (auto it = m_classes.begin(); it != m_classes.end(); ++it) {
        MElement* candidate = it->element;
        if (!IsClassOrInterface(candidate) || !mayMatch(candidate->m_name))
            continue;
        bool matches = false;
        bool byWildcard = false;
        if (namespaceStyle) {
            matches = NamespacedName(*this, candidate) == target;
        } else {
            const wxString qualified = GetQualifiedName(candidate, false);
            // A type written with its full qualified name matches whatever the entry says.
            if (qualified == base) {
                matches = true;
            } else if (wildcard) {
                matches = qualified.StartsWith(prefix) && EndsAfterColon(qualified, rest);
                byWildcard = matches;
            } else {
                // For a name without a colon the position is -1, and the Mid below then takes the
                // whole name. Entry "java::util::List" matches type "List" this way.
                const int lastColon = qualified.Find(':', true);
                matches = qualified == entry && qualified.Mid(lastColon + 1) == rest;
            }
        }
        if (!matches || !TemplateParamsMatch(candidate, args))
            continue;
        if (byWildcard) {
            // A class named exactly by the entry beats one found by its tail.
            wxString exact = entry;
            exact.Replace("*", base, true);
            // Entry "a::*" and type "B" may first meet "a::x::B"; "a::B" further on is then
            // preferred. Looking only at later classes is enough: an earlier exact one would
            // itself have matched the wildcard and been returned, unless its template parameters
            // ruled it out.
            for (auto later = std::next(it); later != m_classes.end(); ++later)
                if (IsClassOrInterface(later->element) && exact.EndsWith(later->element->m_name) &&
                    GetQualifiedName(later->element, false) == exact)
                    return later->element;
        }
        return candidate;
    }
    return nullptr;
}

// Searches from the nearest meaning of the name to the farthest, and the first hit wins:
// datatypes, classes nested in cls, its outermost class, its package, its related elements, the
// imports, and last a search of all classes. Changing the order of the steps changes which of two
// equally named classes is chosen.
MElement* MModel::ResolveTypeName(const MElement* cls, int defaultLanguage,
                                  const wxString& typeName, const wxString& imports) const
{
    if (!cls || typeName.empty() || !m_mapsAlive)
        return nullptr;
    CurrentModelScope scope(this);
    // Uses the full text with its template arguments, since a datatype may carry them in its name.
    // A datatype beats a class of the same name.
    if (MElement* datatype = FindDatatype(FindDatatypeUuidByName(typeName)))
        return datatype;

    wxString base = typeName;
    const wxString args = SplitTemplateArgs(base);
    const MElement* package = FindElement(cls->GetOwnerPackageUuid());
    wxString packagePath = package ? GetQualifiedName(package, false) : wxString();
    cls->GetTag("__K_RE_package", packagePath);
    const bool scopedType = typeName.Contains("::");

    // The type is looked up as if written inside the class: for class A and type B the name
    // searched is "A::B".
    if (MElement* nested = FindClassByScopedName(cls, GetScopedName(cls) + "::" + base, args))
        return nested;

    // The element whose imports and "using" tag count. For an inner class it is the outermost
    // class, which may be null, so later uses test it.
    const MElement* scopeElement = cls;
    const auto* asClass = dynamic_cast<const MClass*>(cls);
    if (asClass && asClass->IsInnerClass()) {
        const MElement* outermost = FindOutermostClass(cls);
        scopeElement = outermost;
        if (outermost && !scopedType) {
            // The wildcard entry covers the classes at every depth below the outermost one, so
            // siblings and deeper nested classes are found. A type with a scope of its own skips
            // this step.
            const wxString outerName = GetQualifiedName(outermost, false);
            if (MElement* found = ResolveViaImport(outerName + "::*",
                                                   StripScopePrefix(outerName, typeName), false))
                return found;
        }
    }

    if (!scopedType)
        if (MElement* found = FindClassInContainer(package, base, args))
            return found;

    // A class without a language of its own takes the caller's default.
    const int language = cls->m_codeLanguage ? cls->m_codeLanguage : defaultLanguage;
    const bool java = language == 2;
    const bool vbNet = language == 5;
    const bool cpp = language == 1;

    if (MElement* found = FindTypeAmongRelated(cls, base, args))
        return found;

    // Entries are tried from left to right, so the order of appending sets the priority: own
    // package, the class's own imports, the caller's imports, and the language's standard package
    // last. C++ does not get its own package as an entry.
    wxString list;
    if (!cpp && !packagePath.empty())
        list += packagePath + "::*;";
    if (scopeElement)
        list += scopeElement->GetImports();
    // Needed before each append; otherwise the last entry of one list and the first of the next
    // would run together into one name.
    CloseImportList(list);
    list += imports;
    CloseImportList(list);
    if (java)
        list += "java::lang::*;";
    // Set only by a non-empty "using" tag, but it then applies to every entry of the list, not
    // just to those from the tag.
    bool namespaceStyle = false;
    if (cpp && scopeElement) {
        wxString usings;
        scopeElement->GetTag("using", usings);
        namespaceStyle = !usings.empty();
        list += usings;
        CloseImportList(list);
    }

    // The '\0' turns off escaping in wxSplit, so a backslash stays an ordinary character. The
    // entry is a copy because it may be extended below: "boost" becomes "boost::*", while an entry
    // of three characters or fewer stays as written.
    for (wxString entry : wxSplit(list, ';', '\0')) {
        if (entry.empty())
            continue;
        // A namespace named in C++ or VB.Net stands for all its classes.
        if ((vbNet || cpp) && entry.length() > 3 && !entry.EndsWith(":") && !entry.EndsWith("*"))
            entry += "::*";
        const wxString name = namespaceStyle ? entry + "::" + typeName : typeName;
        if (MElement* found = ResolveViaImport(entry, name, namespaceStyle))
            return found;
        // The same entry gets a second try as a package path, for classes placed by package and
        // not by namespace tag.
        if (namespaceStyle)
            if (MElement* found = ResolveViaImport(entry, typeName, false))
                return found;
    }

    // No import helped, so a partly qualified name is accepted from anywhere in the model. A bare
    // name is not tried this way, as it could hit an unrelated class.
    if (base.Contains("::"))
        if (MElement* found = FindClassBySuffix(base, args))
            return found;
    for (const auto& entry : m_classes)
        if (IsClassOrInterface(entry.element) && NamespacedName(*this, entry.element) == base &&
            TemplateParamsMatch(entry.element, args))
            return entry.element;
    return nullptr;
}

// --- packages of imported code ---

MPackage* MModel::MakePackagePath(const wxString& path, MPackage* start, int depth)
{
    // Tested before the default package is looked up, so an empty path with no start gives null
    // and not the default.
    if (path.empty())
        return start;
    if (depth > kMaxPackagePathDepth)
        return nullptr;
    CurrentModelScope scope(this);
    // Only the outermost call picks a default: the import target if it is a package, else the
    // package named "DesignView". Deeper calls receive the start found here.
    if (!start && depth == 0) {
        if (!m_codeImportTarget.empty())
            start = dynamic_cast<MPackage*>(FindElement(m_codeImportTarget));
        if (!start)
            start = dynamic_cast<MPackage*>(FindElementByName("DesignView"));
        if (!start)
            return nullptr;
    }
    // The last segment is split off at the last separator; dots stay inside a
    // segment.
    const size_t separator = path.rfind("::");
    const wxString leading = separator == wxString::npos ? wxString() : path.Left(separator);
    const wxString last = separator == wxString::npos ? path : path.Mid(separator + 2);
    if (last.empty())
        return start;

    // The leading part is built first, because the last segment needs its parent. For "a::b::C"
    // the calls go down to "a", then "a", "b" and "C" are found or made in that order.
    MPackage* parent = MakePackagePath(leading, start, depth + 1);
    if (!parent)
        return nullptr;
    if (MPackage* existing = FindSubPackage(parent, last))
        return existing;
    const wxString uuid = NewSubPackage(parent->m_uuid);
    // This value is the refusal of a read-only parent. The user is told and null goes up through
    // all callers; packages already made for earlier segments stay in the model.
    if (uuid == "#R") {
        Prompt().MessageBox("Cannot modify read-only package!\nPackage: " +
                                GetQualifiedName(parent, false),
                            "Rejected", wxOK | wxICON_EXCLAMATION);
        return nullptr;
    }
    auto* package = dynamic_cast<MPackage*>(FindElement(uuid));
    if (package)
        package->SetName(last, true);
    return package;
}

// --- renames carried into users ---

void MModel::ReplaceTypeName(const MElement* oldDatatype, const MElement* newDatatype)
{
    // Users are found by type uuid, not by the text they show, so a text that already differs from
    // the old name is updated as well.
    if (!oldDatatype || !newDatatype || !m_mapsAlive)
        return;
    CurrentModelScope scope(this);
    for (const MUuidMap* map : {&m_elements, &m_classes, &m_relationships})
        for (const auto& entry : *map)
            if (entry.element->m_typeUuid == oldDatatype->m_uuid)
                entry.element->UpdateTypeName(newDatatype->m_name);
}

void MModel::ReplaceStereotypeName(const MElement* oldStereotype,
                                   const MElement* newStereotype)
{
    // Elements are matched by the stereotype's name, not by a uuid. The old object must therefore
    // still hold the old name when this is called; if it is already renamed, no user is found.
    const auto* before = dynamic_cast<const MStereotype*>(oldStereotype);
    const auto* after = dynamic_cast<const MStereotype*>(newStereotype);
    if (!before || !after || before->m_baseKind != after->m_baseKind || !m_mapsAlive)
        return;
    CurrentModelScope scope(this);
    for (const MUuidMap* map : {&m_elements, &m_classes, &m_relationships})
        for (const auto& entry : *map)
            if (entry.element->m_stereotype == before->m_name)
                entry.element->SetStereotype(after->m_name);
}
