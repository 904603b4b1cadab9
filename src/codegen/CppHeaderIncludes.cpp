// What a C++ header needs before its class definition so that it compiles on
// its own: the headers of its bases and of the model types it holds by value,
// the standard container header of its to-many members, and forward
// declarations of the classes it only points to or names in declarations.
// Types count whether the model ties them to a class by uuid or names the
// class by text only. A class that would hold another by value while that
// one's definition needs its own (itself, or two classes composed of each
// other) holds it through a pointer instead.

#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/SourcePaths.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"
#include "model/PathUtil.h"

#include <algorithm>
#include <vector>

namespace {

using HeaderUse = AX_GeneModuleCpp::HeaderUse;

// Each class stands in the list once, at the place of its first mention. A later mention can raise
// needsDefinition to true but not take it back: a class used as a base and then as a pointer still
// counts as needing its definition.
void Note(std::vector<HeaderUse>& uses, const MClass* cls, bool needsDefinition)
{
    for (HeaderUse& use : uses)
        if (use.cls == cls) {
            use.needsDefinition = use.needsDefinition || needsDefinition;
            return;
        }
    uses.push_back({cls, needsDefinition});
}

// Enumerations, templates and typedefs cannot be declared ahead with
// "class Name;".
bool CanForwardDeclare(const MClass& cls)
{
    // A class that fails this test gets an include from FormatHeaderIncludes even where the name
    // alone is used, unless its own definition needs the including class.
    return cls.m_stereotype != "enumeration" && cls.m_stereotype != "typedef" &&
           !AX_GeneModuleCpp::IsTemplate(cls);
}

// The container template the collection type names ("list" of
// "std::list<*>"); empty for a type of the user's own.
wxString ContainerName(wxString list)
{
    // The ending tells what the list holds: "<>" stands for values and "<*>" for pointers. Any
    // other ending is not a pattern for a container, and the empty result then matches no header
    // name.
    if (list.EndsWith("<>"))
        list.RemoveLast(2);
    else if (list.EndsWith("<*>"))
        list.RemoveLast(3);
    else
        return wxString();
    // For "std::list<*>" the text is "std::list" by now. The last colon is at index 4, so Mid(5)
    // leaves "list"; a name without a scope is returned whole.
    const size_t scope = list.rfind(':');
    return scope == wxString::npos ? list : list.Mid(scope + 1);
}

// Resolves the type of an association end to a class or interface, and gives null for an empty
// uuid, an unknown one or any other kind of element. Callers must test for null.
const MClass* ClassAt(const AX_ModelManager& models, const wxString& uuid)
{
    if (uuid.empty())
        return nullptr;
    const MElement* element = models.FindElement(uuid);
    // An end attached to a port counts as attached to the element that owns the port. The owner
    // may not be found, so the null test has to come after this step.
    if (element && element->m_kind == MKind::Port)
        element = models.FindElement(element->m_ownerUuid);
    if (!element || (element->m_kind != MKind::Class && element->m_kind != MKind::Interface))
        return nullptr;
    return dynamic_cast<const MClass*>(element);
}

// The classes and interfaces nested in the class, at every depth, that are
// generated with it.
void NestedClasses(const MClass& cls, std::vector<const MClass*>& classes)
{
    // The class itself comes first, then its nested classes depth first. One that is not generated
    // is left out together with everything nested in it.
    classes.push_back(&cls);
    for (const MElement* member : cls.m_members)
        if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) &&
            member->m_generate)
            if (const auto* nested = dynamic_cast<const MClass*>(member))
                NestedClasses(*nested, classes);
}

// Calls `visit` (own end, far end) for every association member the class
// declares: the far end of each association, and on a self-association the
// own end too, as the attribute writer makes them.
template <typename Visit>
void ForEachAssociationMember(const AX_ModelManager& models, const MClass& cls, Visit visit)
{
    for (const wxString uuid : cls.m_links) {
        MElement* found = models.FindElement(uuid);
        // The links also carry other relationships, which give no member here; associations that
        // are not generated are passed over too.
        if (!found || !found->m_generate ||
            (found->m_kind != MKind::Association && found->m_kind != MKind::CommunicationPath))
            continue;
        auto* association = dynamic_cast<MAssociation*>(found);
        const MAssociationEnd* mine = association ? association->GetEndAt(cls.m_uuid) : nullptr;
        const MAssociationEnd* far = association ? association->GetOppositeEnd(cls.m_uuid) : nullptr;
        if (!mine || !far)
            continue;
        const auto member = [&](const MAssociationEnd& own, const MAssociationEnd& other) {
            if (other.m_navigable && other.m_generate)
                visit(own, other);
        };
        // Whether a member exists depends on the end passed as `other`: it must be navigable and
        // generated. The two calls below can therefore give two members, one or none.
        member(*mine, *far);
        // Equal types on both ends mean the class is linked to itself, so it declares a member for
        // either end. The roles are swapped in the second call, because the visitor reads the
        // aggregation from the own end and the type and multiplicity from the far one.
        if (wxString(mine->m_typeUuid) == wxString(far->m_typeUuid))
            member(*far, *mine);
    }
}

} // namespace

// Callers compare the returned pointers to tell whether two classes share a header, since a nested
// class is written inside its outermost one.
const MClass* AX_GeneModuleCpp::OutermostClass(const MClass& cls) const
{
    return Names().Outermost(cls);
}

// True for a list type such as "std::vector<>", whose elements are objects, and false for
// "std::list<*>".
bool AX_GeneModuleCpp::ListHoldsValues() const
{
    return Models().GetListType(1).EndsWith("<>");
}

// Lists only the direct needs of one header, those of its nested classes included;
// SearchDefinitionNeed follows them further. The argument must be an outermost class, since the
// result is stored and compared under that key. The reference returned leads to the stored list,
// not to a copy.
const std::vector<const MClass*>& AX_GeneModuleCpp::DefinitionsNeeded(const MClass& outermost) const
{
    if (const std::vector<const MClass*>* known = Names().KnownDefinitions(outermost))
        return *known;
    std::vector<const MClass*> needed;
    // A need is recorded for the outermost class that contains the target. Needs within the same
    // header are dropped, as they lead to no other header.
    const auto need = [&](const MClass& target) {
        const MClass* holder = OutermostClass(target);
        if (holder != &outermost && std::find(needed.begin(), needed.end(), holder) == needed.end())
            needed.push_back(holder);
    };
    std::vector<const MClass*> classes;
    NestedClasses(outermost, classes);
    for (const MClass* cls : classes) {
        for (const MClass* base : javacs::DirectBases(Models(), *cls, true, true))
            need(*base);
        // A static member is only declared in the class, and C++ accepts an incomplete type there,
        // so it adds no need.
        for (const auto& attribute : cls->m_attributes)
            if (attribute->m_generate && attribute->m_ownerScope != 1)
                for (const TypeReference& reference : Names().References(*cls, *attribute))
                    if (reference.byValue)
                        need(*reference.cls);
        ForEachAssociationMember(Models(), *cls, [&](const MAssociationEnd& own, const MAssociationEnd& far) {
            const MClass* target = ClassAt(Models(), far.m_typeUuid);
            // A type written as text on the end takes the place of the modelled one. Multiplicity
            // and aggregation are then not looked at.
            if (!far.m_codeType.empty()) {
                for (const TypeReference& reference : Names().References(*cls, far.m_codeType, wxString()))
                    if (reference.byValue)
                        need(*reference.cls);
                return;
            }
            if (!target)
                return;
            // A count of 0 stands for a to-many member kept in the list type. The need is recorded
            // as the model states it, before any change to the pointer form: HoldsByPointer bases
            // that change on these lists, so asking it here would make the two call each other.
            const long count = MultiplicityCount(far.m_multiplicity);
            if ((count != 0 && own.m_aggregation == 2) || (count == 0 && ListHoldsValues()))
                need(*target);
        });
    }
    Names().KeepDefinitions(outermost, std::move(needed));
    return *Names().KnownDefinitions(outermost);
}

// The answer is kept for the ordered pair, because the need of `from` for `to` says nothing about
// the opposite direction. The stored answer holds only as long as the model's types and links stay
// as they were.
bool AX_GeneModuleCpp::NeedsDefinition(const MClass& from, const MClass& to) const
{
    if (const bool* known = Names().KnownNeed(from, to))
        return *known;
    const bool needs = SearchDefinitionNeed(from, to);
    Names().KeepNeed(from, to, needs);
    return needs;
}

// Walks the direct needs as a graph. If A holds B and B holds C, the search from A to C takes A,
// queues B, then meets C and returns true; from C to A it finds no needs and returns false. The
// seen list ends the walk when classes need each other.
bool AX_GeneModuleCpp::SearchDefinitionNeed(const MClass& from, const MClass& to) const
{
    std::vector<const MClass*> seen{&from};
    std::vector<const MClass*> pending{&from};
    while (!pending.empty()) {
        const MClass* current = pending.back();
        pending.pop_back();
        for (const MClass* next : DefinitionsNeeded(*current)) {
            // The target is tested before the seen list, so a search from a class to itself
            // succeeds when a cycle leads back to it.
            if (next == &to)
                return true;
            if (std::find(seen.begin(), seen.end(), next) == seen.end()) {
                seen.push_back(next);
                pending.push_back(next);
            }
        }
    }
    return false;
}

// Decides between a value and a pointer for one member. If Car holds Engine and Engine holds Car,
// each needs the other, so both members become pointers. If Engine holds nothing, its needs never
// reach Car and Car keeps a plain value.
bool AX_GeneModuleCpp::HoldsByPointer(const MClass& owner, const MClass& held) const
{
    ClassNameScope scope(m_names, Models());
    // A class nested in the held one is written while the outer definition is still open, so the
    // held type is incomplete at that point.
    if (Names().Encloses(held, owner))
        return true;
    const MClass* ownerHeader = OutermostClass(owner);
    const MClass* heldHeader = OutermostClass(held);
    // Classes that share a header are left as values here, because the search only compares
    // different headers.
    return ownerHeader != heldHeader && NeedsDefinition(*heldHeader, *ownerHeader);
}

wxString AX_GeneModuleCpp::AttributeType(const MClass& cls, const MElement& attribute) const
{
    wxString type = DefaultAttributeType(attribute);
    // A static member may have an incomplete type in its declaration, so it keeps its value form.
    if (attribute.m_ownerScope == 1)
        return type;
    ClassNameScope scope(m_names, Models());
    // A class named only inside template arguments does not count: a pointer mark after the whole
    // type would not change what the arguments hold. The first reference that qualifies ends the
    // loop, so one mark is added at most.
    for (const TypeReference& reference : Names().References(cls, attribute))
        if (reference.byValue && !reference.inArguments && HoldsByPointer(cls, *reference.cls)) {
            // The pointer mark goes before an array suffix ("Node[4]").
            wxString suffix;
            // "Node[4]" is split into "Node" and "[4]" and comes back as "Node *[4]", an array of
            // pointers.
            wxString head = type;
            SplitArraySuffix(head, suffix);
            head.Trim(true);
            return head + " *" + suffix;
        }
    return type;
}

// Adds to both results without clearing them, so the caller starts with an empty list and a false
// flag. FormatHeaderIncludes and FormatHeaderForwards both run it and so judge each class alike.
void AX_GeneModuleCpp::CollectHeaderUses(const MClass& cls, std::vector<HeaderUse>& uses,
                                         bool& usesContainer)
{
    const MClass* self = OutermostClass(cls);
    for (const MClass* base : javacs::DirectBases(Models(), cls, true, true))
        Note(uses, base, true);
    ForEachAssociationMember(Models(), cls, [&](const MAssociationEnd& own, const MAssociationEnd& far) {
        if (!far.m_codeType.empty()) {
            for (const TypeReference& reference : Names().References(cls, far.m_codeType, wxString()))
                Note(uses, reference.cls, reference.byValue);
            return;
        }
        const MClass* target = ClassAt(Models(), far.m_typeUuid);
        const long count = MultiplicityCount(far.m_multiplicity);
        // Set before the target is tested, so the container header is included even when the
        // element type is not a known class.
        if (count == 0)
            usesContainer = true;
        if (!target)
            return;
        const bool byValue = count == 0 ? ListHoldsValues() : own.m_aggregation == 2;
        // A member in the pointer form, or a list of values of a class that
        // needs this one, takes a declaration only.
        bool needsDefinition = byValue;
        if (byValue && count != 0)
            needsDefinition = !HoldsByPointer(cls, *target);
        else if (byValue)
            needsDefinition = !NeedsDefinition(*OutermostClass(*target), *self);
        Note(uses, target, needsDefinition);
    });

    for (const auto& attribute : cls.m_attributes) {
        if (!attribute->m_generate)
            continue;
        const bool isStatic = attribute->m_ownerScope == 1;
        for (const TypeReference& reference : Names().References(cls, *attribute)) {
            bool needsDefinition = reference.byValue && !isStatic;
            // A member such as "Node item" can fall back to a pointer, while "std::vector<Node>
            // items" cannot. The second form asks for the definition only if Node lives in another
            // header that does not need this one.
            if (needsDefinition && !reference.inArguments)
                needsDefinition = !HoldsByPointer(cls, *reference.cls);
            else if (needsDefinition)
                needsDefinition = OutermostClass(*reference.cls) != self &&
                                  !NeedsDefinition(*OutermostClass(*reference.cls), *self);
            Note(uses, reference.cls, needsDefinition);
        }
    }
    // A body written in the class makes its result and its parameters
    // passed by value: their classes must be complete there, unless they
    // need this class's definition themselves.
    const auto completes = [&](const TypeReference& reference) {
        const MClass* holder = OutermostClass(*reference.cls);
        return !reference.inArguments && holder != self && !NeedsDefinition(*holder, *self);
    };
    for (const auto& operation : cls.m_operations) {
        if (!operation->m_generate)
            continue;
        // A body stands in the class only for a concrete inline operation whose code is kept in
        // the model. One that ends in "= default" or "= delete" has no body to compile.
        const bool bodyInClass = !operation->m_isAbstract && operation->HasConstraint("inline") &&
                                 Models().IsMethodCodeInModel() &&
                                 DefinitionInDeclaration(cls, static_cast<const MOperation&>(*operation)).empty();
        wxString result = DefaultReturnType(*operation);
        result.Trim(true);
        // The result is judged by its trailing "*" alone, while parameters below are judged by
        // byValue.
        const bool resultObject = bodyInClass && !result.EndsWith("*");
        for (const TypeReference& reference : Names().References(cls, *operation))
            Note(uses, reference.cls, resultObject && completes(reference));
        for (const auto& parameter : operation->m_parameters)
            for (const TypeReference& reference : Names().References(cls, *parameter))
                Note(uses, reference.cls, bodyInClass && reference.byValue && completes(reference));
    }

    // Nested classes are written in the same header, so their needs join the same list.
    for (MElement* member : cls.m_members)
        if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) &&
            member->m_generate)
            if (const auto* nested = dynamic_cast<const MClass*>(member))
                CollectHeaderUses(*nested, uses, usesContainer);
}

// Returns one include per line, each ending in a newline, or an empty text if nothing is needed or
// includes are switched off for the model root or the class.
wxString AX_GeneModuleCpp::FormatHeaderIncludes(const MClass& cls)
{
    if (RootHasConstraint("no_include") || cls.HasConstraint("no_include"))
        return wxString();
    ClassNameScope scope(m_names, Models());
    std::vector<HeaderUse> uses;
    bool usesContainer = false;
    CollectHeaderUses(cls, uses, usesContainer);

    // Headers the user lists in "includeh" are not named twice.
    const wxString ownIncludes = FormatImports(wxString(), "#include", "<>", TagValue(cls, "includeh"));
    std::vector<wxString> lines;
    const auto add = [&](const wxString& line) {
        if (!ownIncludes.Contains(line + "\n") &&
            std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    };
    const wxString container = ContainerName(Models().GetListType(1));
    // A list type of the user's own, such as "MyList<*>", is found in neither table and gets no
    // angled include.
    if (usesContainer && (IsContainerTemplate(container) || IsStandardContainer(container)))
        add("#include <" + container + ">");
    const MClass* self = OutermostClass(cls);
    wxString headerExtension = Models().GetHeaderExtension();
    EnsureDotExtension(headerExtension, ".h");
    // Header names are worked out relative to this path, which is that of the outermost class even
    // when a nested one is passed in.
    const wxString including = GetElementSourcePath(*self, self->m_sourceFile, headerExtension);
    for (const HeaderUse& use : uses) {
        const MClass* holder = OutermostClass(*use.cls);
        if (holder == self || !holder->m_generate)
            continue;
        // These classes are left to FormatHeaderForwards. A nested class cannot be declared ahead
        // from outside its enclosing class, so it takes the header of its outermost one.
        if (!use.needsDefinition && !use.cls->IsInnerClass() && CanForwardDeclare(*use.cls))
            continue;
        // A class whose definition needs this one cannot be included here
        // unless it must be: it is declared ahead instead.
        if (!use.needsDefinition && NeedsDefinition(*holder, *self))
            continue;
        wxString name;
        wxString extension;
        bool angled = false;
        RelatedHeaderName(*holder, including, name, extension, angled);
        add(angled ? "#include <" + name + ">" : "#include \"" + name + extension + "\"");
    }
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    return text;
}

// Collects the uses again and keeps those that need no definition. Its tests must stay in step
// with those of FormatHeaderIncludes, or a class could be both included and declared, or neither.
wxString AX_GeneModuleCpp::FormatHeaderForwards(const MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    std::vector<HeaderUse> uses;
    bool usesContainer = false;
    CollectHeaderUses(cls, uses, usesContainer);
    const MClass* self = OutermostClass(cls);
    wxString text;
    for (const HeaderUse& use : uses) {
        const MClass& target = *use.cls;
        if (use.needsDefinition || target.IsInnerClass() || !CanForwardDeclare(target) ||
            OutermostClass(target) == self)
            continue;
        // The keyword follows the stereotype; a union in particular cannot be declared ahead as a
        // class.
        const wxString keyword =
            target.m_stereotype == "struct" || target.m_stereotype == "union" ? target.m_stereotype
                                                                              : wxString("class");
        wxString line = keyword + " " + target.m_name + ";";
        wxString space = target.GetNamespaceTag();
        std::vector<wxString> pieces;
        // Splits the namespace at each "::". A leading "::" gives an empty piece, which is
        // skipped, since an empty name would open an unnamed namespace.
        while (!space.empty()) {
            const size_t scope = space.find("::");
            const wxString piece = scope == wxString::npos ? space : space.Left(scope);
            if (!piece.empty())
                pieces.push_back(piece);
            space = scope == wxString::npos ? wxString() : space.Mid(scope + 2);
        }
        // Wraps from the inside out: for "a::b" the line becomes "namespace b { class X; }" and
        // then "namespace a { namespace b { class X; } }".
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            line = "namespace " + *it + " { " + line + " }";
        if (!text.Contains(line + "\n"))
            text += line + "\n";
    }
    return text;
}
