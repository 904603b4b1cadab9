// The C++ class definition: head, base list, friends, user blocks, the three
// access sections, nested types and accessors.

#include "codegen/AX_CppSourceData.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/ModelFacts.h"
#include "codegen/TypeReferences.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"
#include "model/MParameter.h"

#include <algorithm>
#include <vector>

namespace {

// Trim changes the string it is called on, so the work is done on a copy; true strips the right
// side and false the left.
wxString Trimmed(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

// Definitions without access labels and accessors.
bool IsPlainAggregate(const MElement& cls)
{
    return cls.m_stereotype == "struct" || cls.m_stereotype == "union" ||
           cls.m_stereotype == "enumeration";
}

// Null is accepted and answers false, so callers can pass a pointer straight on without a check.
bool IsClassifier(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The visibilities of one access section, in writing order.
const std::vector<int>& SectionVisibilities(int section)
{
    // Visibility values 1, 4 and 0 share the public section, 2 goes to protected and 3 to private.
    // A value listed nowhere here would drop its members from the definition. The lists are
    // static, which keeps the returned reference valid.
    static const std::vector<int> kPublic{1, 4, 0};
    static const std::vector<int> kProtected{2};
    static const std::vector<int> kPrivate{3};
    return section == 1 ? kPublic : section == 2 ? kProtected : kPrivate;
}

// An attribute that gets a getter (and, unless read-only, a setter).
bool WantsAccessor(const MElement& attribute, const char* noAccessor)
{
    // Public attributes need no accessor because callers reach them directly. Arrays are left out
    // because C++ can neither return nor assign them by value, and attributes with a nonzero owner
    // scope are skipped too. "no_getset" blocks both directions, while noAccessor names the
    // constraint that blocks just one.
    return attribute.m_generate && (attribute.m_visibility == 3 || attribute.m_visibility == 2) &&
           !attribute.HasConstraint("no_getset") && !attribute.HasConstraint(noAccessor) &&
           !attribute.HasConstraint("typedef") && !attribute.HasConstraint("bitfield") &&
           !attribute.m_typeText.Contains("[") && attribute.m_ownerScope == 0;
}

// Whether the operation takes one parameter of the class itself, by
// reference (`rvalue`: "&&", a move) and is `name` ("T" or "operator=").
bool TakesOwnClass(const MClass& cls, const MElement& operation, const wxString& name, bool rvalue)
{
    if (operation.m_name != name)
        return false;
    const auto* taken = dynamic_cast<const MOperation*>(&operation);
    if (!taken || taken->m_parameters.size() != 1)
        return false;
    const wxString type = taken->m_parameters[0]->m_typeText;
    // For a class Foo, "const Foo&" passes this test and "Foo" does not, as it is taken by value.
    // "Foo&&" passes as well, since it contains a single ampersand, so the final comparison is
    // what separates a move from a copy.
    if (!type.Contains(cls.m_name) || !type.Contains("&"))
        return false;
    return type.Contains("&&") == rvalue;
}

// How a class's objects can be copied from outside the class: a copy
// operation it declares private, protected or deleted is out of reach, and
// one it leaves to the compiler is deleted when it declares a move instead
// or holds a member that cannot be copied.
struct Copying
{
    // Both start as true because the compiler supplies copy operations by itself; CopyingOf then
    // clears what the model rules out.
    bool construct = true;
    bool assign = true;
};

bool Unreachable(const MElement& operation)
{
    return operation.m_visibility == 2 || operation.m_visibility == 3 || operation.HasConstraint("delete");
}

// The standard types whose objects cannot be copied.
bool IsStandardMoveOnly(const wxString& type)
{
    // The names are matched as parts of the type text, so one entry covers its longer relatives:
    // "fstream" also finds std::ifstream, and "mutex" finds std::recursive_mutex.
    for (const char* name : {"unique_ptr", "mutex", "thread", "atomic", "fstream", "stringstream",
                             "condition_variable", "promise", "future"})
        if (type.Contains(name))
            return true;
    return false;
}

} // namespace

namespace {

wxString AccessorName(const wxString& prefix, const wxString& capitalPrefix, const wxString& name)
{
    // The first letter is raised only when the configured prefix is exactly the lower-case word
    // passed in. For an attribute count, "get" gives getCount, whereas "get_" gives get_count.
    if (prefix == capitalPrefix && !name.empty())
        return prefix + name.Left(1).Upper() + name.Mid(1);
    return prefix + name;
}

} // namespace

wxString AX_GeneModuleCpp::BracketTemplateArguments(const wxString& text)
{
    const wxString trimmed = Trimmed(text);
    // Text that already opens with a bracket is left alone, so "int" and "<int>" both end as
    // "<int>". Blank text stays empty, which keeps a pair of empty brackets from appearing after a
    // plain base class.
    if (trimmed.empty() || trimmed.StartsWith("<"))
        return trimmed;
    return "<" + trimmed + ">";
}

// Callers that repeat the template head after the class definition must turn the defaults off,
// because C++ allows a default argument to be given just once in the same scope.
wxString AX_GeneModuleCpp::FormatTemplateParameters(const MClass& cls, bool withDefaults) const
{
    wxString text = m_indent + "template <";
    for (size_t i = 0; i < cls.m_parameters.size(); ++i) {
        const MElement& parameter = *cls.m_parameters[i];
        // A parameter without a type is taken as a type parameter and gets "class". One with type
        // int, name N and value 4 becomes "int N = 4".
        wxString item = parameter.m_typeText.empty() ? wxString("class ")
                                                     : parameter.m_typeText + " ";
        item += parameter.m_name;
        if (withDefaults && !parameter.m_valueText.empty())
            item += " = " + parameter.m_valueText;
        text += item;
        if (i + 1 < cls.m_parameters.size()) {
            text += ", ";
            // Longer items push the next one to a new line: "class T" has 7 characters and stays
            // on the line, "class Key" has 9 and causes a break.
            if (item.length() > 8)
                text += "\n ";
        }
    }
    return text + ">";
}

// Gives the parameter names alone, such as "<K, V>", for places that refer to the template instead
// of declaring it. A class that is no template yields an empty text, so the result can be appended
// without a check.
wxString AX_GeneModuleCpp::FormatTemplateArguments(const MClass& cls)
{
    if (!IsTemplate(cls))
        return wxString();
    wxString text = "<";
    for (size_t i = 0; i < cls.m_parameters.size(); ++i)
        text += (i ? ", " : "") + cls.m_parameters[i]->m_name;
    return text + ">";
}

// Collects one entry per base from the generalizations and realizations among the class's links,
// then lays them out. Order follows the links, which matters in C++ because bases are constructed
// in the order they are listed.
wxString AX_GeneModuleCpp::FormatBaseList(const MClass& cls) const
{
    std::vector<wxString> entries;
    std::vector<wxString> listed;
    for (const wxString uuid : cls.m_links) {
        const MElement* found = Models().FindElement(uuid);
        if (!found || !found->m_generate ||
            (found->m_kind != MKind::Generalization && found->m_kind != MKind::Realization))
            continue;
        const auto* relationship = dynamic_cast<const MDirectedRelationship*>(found);
        if (!relationship)
            continue;
        // Both ends are resolved to a classifier first and compared afterwards. An end that cannot
        // be resolved keeps its raw uuid, so the comparison and the duplicate check below still
        // work.
        const MElement* sourceElement = FindClassifier(relationship->m_sourceUuid);
        const wxString source = sourceElement ? sourceElement->m_uuid : relationship->m_sourceUuid;
        const MElement* target = FindClassifier(relationship->m_targetUuid);
        const wxString targetUuid = target ? target->m_uuid : relationship->m_targetUuid;
        // The class must be the source, meaning the derived side; a link that points at it from a
        // subclass is passed over. A base already listed is skipped as well, since C++ rejects the
        // same direct base twice.
        if (source != cls.m_uuid ||
            std::find(listed.begin(), listed.end(), targetUuid) != listed.end())
            continue;
        listed.push_back(targetUuid);

        wxString entry = relationship->m_isPolymorphic ? "virtual " : "";
        entry += relationship->m_visibility == 3   ? "private "
                 : relationship->m_visibility == 2 ? "protected "
                                                   : "public ";
        // An unresolved base is written as an error text with its uuid. The output then fails to
        // compile at that spot, where silently omitting the base would change the class.
        if (!target)
            entry += "<ERROR " + targetUuid + ">";
        else if (target->GetNamespaceTag() == cls.GetNamespaceTag())
            entry += target->GetScopedName();
        else
            entry += ElementNamespacedName(*target);
        // Template arguments come from the "bind" constraint: a base Base bound to int is written
        // Base<int>, and without a constraint nothing is added.
        entry += BracketTemplateArguments(relationship->GetConstraintByPrefix("bind "));
        entries.push_back(entry);
    }
    if (entries.empty())
        return wxString();
    // A single base stays on the line of the class head, while several are put on one line each, a
    // level deeper.
    if (entries.size() == 1)
        return " : " + entries[0];
    wxString text = " : \n" + m_indent + m_indentUnit + entries[0];
    for (size_t i = 1; i < entries.size(); ++i)
        text += ",\n" + m_indent + m_indentUnit + entries[i];
    return text;
}

// Writes a complete definition and calls itself through FormatNestedClasses for inner types. The
// sequence is fixed: documentation, head and bases, friends, the first user block, the three
// sections, accessors, and the second user block.
wxString AX_GeneModuleCpp::FormatClassDefinition(MClass& cls, AX_CppSourceData& keeper)
{
    // The scope object lives until the method returns, so it spans the formatting calls below,
    // nested definitions included.
    ClassNameScope scope(m_names, Models());
    const wxString indent = m_indent;
    wxString text;
    // An inner typedef is a single line and returns early, with no sections, markers or user
    // blocks. Without a "typedefval" tag it falls back to int, so a type Handle becomes "typedef
    // int Handle;".
    if (cls.m_stereotype == "typedef" && cls.IsInnerClass()) {
        if (!cls.m_documentation.empty())
            text += FormatDocComment(indent, cls.m_documentation);
        wxString aliased = TagValue(cls, "typedefval");
        if (aliased.empty())
            aliased = "int";
        return text + indent + "typedef " + aliased + " " + cls.m_name + ";\n";
    }
    if (!cls.m_documentation.empty())
        text += FormatDocComment(indent, cls.m_documentation);
    // The marker line is written only when there are facts to record; a class without any gets no
    // line here.
    const wxString facts = m_markerLevel != 0 ? ClassKeyFacts(cls, {true, false}) : wxString();
    if (!facts.empty())
        text += indent + "// class=" + cls.m_uuid + facts + "\n";
    if (IsTemplate(cls))
        text += FormatTemplateParameters(cls) + indent + "\n";

    const wxString& stereotype = cls.m_stereotype;
    const bool isEnum = stereotype == "enumeration";
    const bool plain = IsPlainAggregate(cls);
    // The head grows in a fixed order: typedef, the text of "vc_preclass", the class keyword, the
    // text of "vcflag", and the name. With the typedef constraint the name is repeated after the
    // closing brace.
    wxString head = cls.HasConstraint("typedef") ? "typedef " : "";
    const wxString preClass = Trimmed(TagValue(cls, "vc_preclass"));
    if (!preClass.empty())
        head += preClass + " ";
    if (stereotype == "struct" || stereotype == "union")
        head += (cls.HasConstraint("static") ? "static " : "") + stereotype + " ";
    else if (isEnum)
        head += "enum ";
    else
        head += "class ";
    const wxString flag = TagValue(cls, "vcflag");
    if (!flag.empty())
        head += flag + " ";
    head += cls.m_name;
    text += indent + head + FormatBaseList(cls) + "\n" + indent + "{\n";

    const wxString friends = FormatImports(indent + m_indentUnit, "friend", wxString(),
                                           TagValue(cls, "friend"));
    if (!friends.empty())
        text += friends + "\n";

    if (m_markerLevel != 0) {
        wxString block = keeper.GetClassDefBlock(cls.m_uuid);
        // An empty block still needs the indentation, because the end marker is appended straight
        // behind it. Saved text goes back unchanged.
        if (block.empty())
            block = indent;
        text += indent + "//#UBLK-BEG-CLASSDEF " + cls.m_uuid + "\n" + block +
                "//#UBLK-END-CLASSDEF\n\n";
    }

    static const char* const kLabels[] = {" public:\n\n", " protected:\n\n", " private:\n\n"};
    for (int section = 1; section <= 3; ++section) {
        // Plain types pass through the same three sections without labels, so their members fall
        // under the default access of the keyword. Other classes get each label even when the
        // section turns out empty.
        if (!plain)
            text += indent + kLabels[section - 1];
        const std::vector<int>& visibilities = SectionVisibilities(section);
        // Attributes are written in two passes, the flag being true before the nested types and
        // operations and false after them. C++ reads declarations from top to bottom, so a type
        // named in a later signature must already have been declared.
        for (const int v : visibilities)
            text += FormatAttributes(cls, v, true);
        // Nested types come before the operations of their section, whose parameters and results
        // can then name them.
        for (const int v : visibilities) {
            const wxString nested = FormatNestedClasses(cls, v, keeper);
            if (!nested.empty())
                text += nested + "\n";
        }
        for (const int v : visibilities) {
            const wxString operations = FormatOperationDeclarations(cls, v, keeper);
            if (!operations.empty())
                text += operations + "\n";
        }
        for (const int v : visibilities)
            text += FormatAttributes(cls, v, false);
    }

    if (!plain) {
        // The last section written was the private one, so accessors need a public label of their
        // own. The flag records that the getters have written it; if there are no getters, the
        // setters write it.
        bool labelled = false;
        if (Models().HasGetterPrefix()) {
            const wxString getters = FormatGetters(cls);
            if (!getters.empty()) {
                text += indent + " public:\n\n" + getters + "\n";
                labelled = true;
            }
        }
        if (Models().HasSetterPrefix()) {
            const wxString setters = FormatSetters(cls);
            if (!setters.empty())
                text += (labelled ? wxString() : indent + " public:\n\n") + setters + "\n";
        }
    }

    // An enumeration skips this block, because a C++ enum body cannot hold members.
    if (m_markerLevel != 0 && !isEnum) {
        wxString block = keeper.GetClassMembersBlock(cls.m_uuid);
        if (block.empty())
            block = indent;
        text += indent + "//#UBLK-BEG-CLASSMEMB " + cls.m_uuid + "\n" + block +
                "//#UBLK-END-CLASSMEMB\n";
    }
    // For a struct Point with the typedef constraint the definition closes as "} Point;", which
    // supplies the name that the leading typedef needs.
    text += indent + "}" + (cls.HasConstraint("typedef") ? " " + cls.m_name : wxString()) + ";\n\n";
    return text;
}

// Filtering by visibility puts a nested class into the one section that lists its value.
// FormatClassDefinition does the actual work, so nesting can go to any depth.
wxString AX_GeneModuleCpp::FormatNestedClasses(MClass& cls, int visibility,
                                               AX_CppSourceData& keeper)
{
    wxString text;
    for (MElement* member : cls.m_members) {
        if (!IsClassifier(member) || !member->m_generate || member->m_visibility != visibility)
            continue;
        auto* nested = dynamic_cast<MClass*>(member);
        if (!nested)
            continue;
        // The deeper indentation is tied to this object's lifetime, one loop pass, and covers the
        // whole nested definition. It must be created before the call, as the definition reads
        // m_indent on entry.
        NestedIndent deeper(m_indent, m_indentUnit);
        text += "\n" + FormatClassDefinition(*nested, keeper);
    }
    return text;
}

// Sorts an attribute's type into three cases: Copy when it can be copied and assigned, Assign when
// only assignment works, and None when assignment is out of reach. AccessorType turns these into a
// value, a const reference or no accessor.
AX_GeneModuleCpp::MemberCopying AX_GeneModuleCpp::CopyingOf(const MClass& cls, const MElement& attribute,
                                                          int depth) const
{
    const wxString& type = attribute.m_typeText;
    // Copying a pointer does not copy the object behind it, so the class it points to does not
    // matter and the search ends here.
    if (type.Contains("*") || type.Contains("&"))
        return MemberCopying::Copy;
    if (IsStandardMoveOnly(type))
        return MemberCopying::None;
    MemberCopying result = MemberCopying::Copy;
    for (const TypeReference& reference : Names().References(cls, attribute)) {
        // Only classes held directly by value count; one named inside template arguments is passed
        // over. The depth limit also ends the recursion when classes in the model hold one another
        // in a circle.
        if (!reference.byValue || reference.inArguments || !reference.cls || depth > 5)
            continue;
        const MClass& held = *reference.cls;
        Copying copying;
        // Whether a copy operation is declared is tracked apart from whether it can be reached,
        // because a declared one takes the place of the compiler's version and so escapes the
        // implicit deletion handled below.
        bool copyDeclared = false;
        bool assignDeclared = false;
        bool moveDeclared = false;
        for (const auto& owned : held.m_operations) {
            // A class may declare several forms, such as Foo(Foo&) and Foo(const Foo&). A single
            // unreachable one is enough to clear the flag.
            if (TakesOwnClass(held, *owned, held.m_name, false)) {
                copyDeclared = true;
                copying.construct = copying.construct && !Unreachable(*owned);
            } else if (TakesOwnClass(held, *owned, "operator=", false)) {
                assignDeclared = true;
                copying.assign = copying.assign && !Unreachable(*owned);
            } else if (TakesOwnClass(held, *owned, held.m_name, true) ||
                       TakesOwnClass(held, *owned, "operator=", true)) {
                moveDeclared = true;
            }
        }
        // Declaring a move makes C++ delete the copies that are not declared. A class with just
        // Foo(Foo&&) loses both and ends as None; adding Foo(const Foo&) restores construction,
        // but assignment is still missing, so the answer stays None.
        if (moveDeclared) {
            copying.construct = copying.construct && copyDeclared;
            copying.assign = copying.assign && assignDeclared;
        }
        // A member that cannot be copied makes the holder's own copies deleted.
        for (const auto& member : held.m_attributes) {
            // Static members take no part in copying an object. The class being asked about is not
            // searched again, which would lead straight back to the same attribute.
            if (!member->m_generate || member->m_ownerScope == 1 || &held == &cls)
                continue;
            const MemberCopying inner = CopyingOf(held, *member, depth + 1);
            // A member that allows no assignment spoils both implicit copies of its holder, while
            // one that can merely be assigned spoils construction alone. In either case an
            // operation the holder declares itself keeps its state.
            if (inner == MemberCopying::None) {
                copying.construct = copyDeclared && copying.construct;
                copying.assign = assignDeclared && copying.assign;
            } else if (inner == MemberCopying::Assign) {
                copying.construct = copyDeclared && copying.construct;
            }
        }
        // None is the worst outcome, so the search can stop. Assign is only noted, since a later
        // reference may still turn out worse.
        if (!copying.assign)
            return MemberCopying::None;
        if (!copying.construct)
            result = MemberCopying::Assign;
    }
    return result;
}

// Reports the attributes that FormatGetters and FormatSetters leave out because of their type, so
// that a missing accessor does not go unnoticed. It applies the same two tests, WantsAccessor and
// CopyingOf, and changes to either side must keep them in step.
void AX_GeneModuleCpp::CheckAccessors(const MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    for (const auto& owned : cls.m_attributes) {
        const MElement& attribute = *owned;
        // An attribute is of interest as soon as one direction is wanted; it is passed over only
        // when both are blocked.
        if (!WantsAccessor(attribute, "no_getter") && !WantsAccessor(attribute, "no_setter"))
            continue;
        if (Models().GetGetterPrefix().empty() && Models().GetSetterPrefix().empty())
            continue;
        if (CopyingOf(cls, attribute) != MemberCopying::None)
            continue;
        // The prefixed uuid marks this kind of report in the list of names already reported, so
        // running the check again does not repeat the message.
        const wxString key = "accessors:" + wxString(attribute.m_uuid);
        if (std::find(m_reportedNames.begin(), m_reportedNames.end(), key) != m_reportedNames.end())
            continue;
        m_reportedNames.push_back(key);
        m_nameProblems.push_back("Attribute '" + wxString(attribute.m_name) + "': its type '" +
                                 wxString(attribute.m_typeText) +
                                 "' can be neither copied nor assigned, so it gets no accessors");
    }
    // Inner classes get accessors of their own when their definitions are written, so they are
    // checked in the same way, level by level.
    for (const MElement* member : cls.m_members)
        if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) && member->m_generate)
            if (const auto* nested = dynamic_cast<const MClass*>(member))
                CheckAccessors(*nested);
}

// The type an accessor takes or returns: the member's own, or a reference
// to it when the member cannot be copied.
wxString AX_GeneModuleCpp::AccessorType(const MClass& cls, const MElement& attribute, bool& written) const
{
    wxString type = AttributeType(cls, attribute);
    wxString ignored;
    SplitArraySuffix(type, ignored);
    const MemberCopying copying = CopyingOf(cls, attribute);
    // The caller must look at this flag first: when it is false the accessor has to be dropped,
    // even though a type is still returned.
    written = copying != MemberCopying::None;
    if (copying == MemberCopying::Copy)
        return type;
    // Foo becomes "const Foo&", and a type that already starts with const does not get the word
    // twice. Passing by reference needs no copy construction, the one thing an Assign type lacks.
    return (type.StartsWith("const ") ? wxString() : wxString("const ")) + type + "&";
}

// For an int attribute count, getter prefix "get" and no member prefix, the line reads "inline int
// getCount() const { return count; }" and ends in the comment that marks generated code.
wxString AX_GeneModuleCpp::FormatGetters(const MClass& cls) const
{
    const wxString prefix = Models().GetGetterPrefix();
    const wxString attributePrefix = Models().GetAttributePrefix();
    ClassNameScope scope(m_names, Models());
    wxString text;
    for (const auto& owned : cls.m_attributes) {
        const MElement& attribute = *owned;
        if (!WantsAccessor(attribute, "no_getter"))
            continue;
        bool written = true;
        const wxString type = AccessorType(cls, attribute, written);
        if (!written)
            continue;
        text += m_indent + m_indentUnit + "inline " + type + " " +
                AccessorName(prefix, "get", attribute.m_name) + "() const { return " +
                MemberPrefix(attributePrefix, attribute) + attribute.m_name + "; }  //+noeng\n";
    }
    return text;
}

wxString AX_GeneModuleCpp::FormatSetters(const MClass& cls) const
{
    const wxString prefix = Models().GetSetterPrefix();
    const wxString attributePrefix = Models().GetAttributePrefix();
    ClassNameScope scope(m_names, Models());
    wxString text;
    for (const auto& owned : cls.m_attributes) {
        const MElement& attribute = *owned;
        // Besides the shared conditions a setter needs a changeability of 0, so a read-only
        // attribute keeps its getter and gets no setter.
        if (!WantsAccessor(attribute, "no_setter") || attribute.m_changeability != 0)
            continue;
        bool written = true;
        const wxString type = AccessorType(cls, attribute, written);
        if (!written)
            continue;
        // The body assigns to the member, which is why a type without usable assignment is turned
        // away above, while one that merely lacks copy construction is taken by const reference.
        text += m_indent + m_indentUnit + "inline void " +
                AccessorName(prefix, "set", attribute.m_name) + "(" + type + " _val) { " +
                MemberPrefix(attributePrefix, attribute) + attribute.m_name + " = _val; }  //+noeng\n";
    }
    return text;
}
