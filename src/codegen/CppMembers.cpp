// The member lines of a C++ class: data members, type definitions and
// enumerators, association members and operation declarations.

#include "codegen/AX_CppSourceData.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/ModelFacts.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <vector>

namespace {

wxString Trimmed(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

} // namespace

// Returns the lines of one section of the class body: the attributes whose visibility and typedef
// constraint match the arguments, followed by the association members of that visibility. An
// attribute appears only in the call that matches both arguments, so a caller has to go through
// every combination it wants written.
wxString AX_GeneModuleCpp::FormatAttributes(const MClass& cls, int visibility, bool typedefGroup)
{
    const bool allowInit = RootHasConstraint("ce_allow_attr_init");
    const bool isEnum = cls.m_stereotype == "enumeration";
    const wxString prefix = Models().GetAttributePrefix();
    const wxString lead = m_indent + m_indentUnit;
    ClassNameScope scope(m_names, Models());

    // Gathered before the visibility and typedef filter, so the index below is a position among
    // all generated attributes and not among the lines this call writes. The enumerator commas and
    // the blank line before a doc comment depend on that position.
    std::vector<const MElement*> candidates;
    for (const auto& attribute : cls.m_attributes)
        if (attribute->m_generate)
            candidates.push_back(attribute.get());

    wxString lines;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const MElement& attribute = *candidates[i];
        if (attribute.HasConstraint("typedef") != typedefGroup || attribute.m_visibility != visibility)
            continue;
        if (!attribute.m_documentation.empty()) {
            if (i != 0)
                lines += "\n";
            lines += FormatDocComment(lead, attribute.m_documentation);
        }
        wxString type = AttributeType(cls, attribute);
        // A member the class cannot hold by value points to it; the key line
        // says the pointer is the generator's, so reading back gives the
        // model's type again.
        if (m_markerLevel != 0)
            lines += lead + "// attr=" + attribute.m_uuid + AttributeKeyFacts(attribute) +
                     (type != DefaultAttributeType(attribute) ? " pointer" : "") + "\n";
        // The split works on type and name together, so it has to follow the key line: the pointer
        // test there compares the type as AttributeType returned it.
        wxString name = attribute.m_name;
        SplitArraySuffix(type, name);

        wxString line = lead;
        // The order of this list, not the order of the constraints in the model, fixes the order
        // of the words in the output.
        for (const char* keyword : {"extern", "typedef", "auto", "register"})
            if (attribute.HasConstraint(keyword))
                line += wxString(keyword) + " ";
        if (attribute.m_ownerScope == 1)
            line += "static ";
        // A constexpr member is read-only too and says so itself.
        const bool isConstexpr = attribute.HasConstraint("constexpr");
        // One chain, so that at most one of constexpr, const and mutable is written; C++ rejects
        // const and mutable on the same member. An attribute with a nonzero m_changeability whose
        // type already says const gets no second const, and no mutable either.
        if (isConstexpr) {
            line += "constexpr ";
        } else if (attribute.m_changeability != 0) {
            if (!type.empty() && !TypeSaysConst(type))
                line += "const ";
        } else if (attribute.HasConstraint("mutable")) {
            line += "mutable ";
        }
        for (const char* keyword : {"transient", "volatile"})
            if (attribute.HasConstraint(keyword))
                line += wxString(keyword) + " ";
        if (!isEnum)
            line += type + " ";
        if (attribute.HasConstraint("bitfield"))
            line += " : ";
        // A name that opens with a parenthesis, such as (*handler)(int), is a whole declarator; a
        // prefix in front of it would no longer be part of the identifier.
        if (!isEnum && !name.empty() && !name.StartsWith("("))
            line += MemberPrefix(prefix, attribute);
        line += name;

        // The order of the cases matters. Constexpr is tested before static because a static
        // constexpr member needs its initializer in the class, while other static members get
        // theirs only as a comment. A value of blanks counts as none.
        const wxString value = Trimmed(attribute.m_valueText);
        if (!value.empty()) {
            // A brace list the user wrote right after the name stays there.
            const bool braced = value.StartsWith("{") && attribute.HasConstraint(kMemberBraceInitConstraint);
            if (isEnum)
                line += " = ";
            else if (isConstexpr)
                line += " = ";
            else if (attribute.m_ownerScope == 1)
                line += "; //= ";
            else if (braced)
                line += wxString();
            else if (allowInit || value.StartsWith("{") || attribute.HasConstraint(kMemberInitConstraint))
                line += " = ";
            else
                line += "; //= ";
            // In the commented cases the declaration is already closed before the comment starts,
            // so the semicolon added below falls inside it: a static int count with value 5 and no
            // prefix ends as "static int count; //= 5;". A kept brace list follows the name
            // directly, as in "size{3};".
            line += value;
        }
        // Enumerators are separated by commas and the last one gets none: with three candidates, i
        // = 0 and i = 1 get a comma and i = 2 does not.
        if (!isEnum)
            line += ";";
        else if (i + 1 < candidates.size())
            line += ",";
        lines += line + "\n";
    }

    wxString associations;
    if (!typedefGroup && !isEnum) {
        // The links of a class can name other kinds of elements too, so anything that is not a
        // generated association or communication path is passed over, as is an association that
        // lacks one of its two ends.
        for (const wxString uuid : cls.m_links) {
            MElement* found = Models().FindElement(uuid);
            if (!found || !found->m_generate ||
                (found->m_kind != MKind::Association && found->m_kind != MKind::CommunicationPath))
                continue;
            auto* association = dynamic_cast<MAssociation*>(found);
            if (!association)
                continue;
            MAssociationEnd* mine = association->GetEndAt(cls.m_uuid);
            MAssociationEnd* far = association->GetOppositeEnd(cls.m_uuid);
            if (!mine || !far)
                continue;
            // Writes the member that stands for the end `other`, seen from `own`. An empty
            // declaration means the end yields no member, so its doc comment and key line must be
            // left out as well.
            const auto member = [&](const MAssociationEnd& own, const MAssociationEnd& other) {
                const wxString declaration = AssociationAttribute(own, other);
                if (declaration.empty())
                    return;
                if (!other.m_documentation.empty())
                    associations += FormatDocComment(lead, other.m_documentation);
                if (m_markerLevel != 0)
                    associations += lead + "// asse=" + other.m_uuid + AssociationKeyFacts(own, other) + DeclaredKeyFact(other) + "\n";
                associations += lead + declaration + ";\n\n";
            };
            // The visibility tested is that of the end the member refers to, not that of the
            // class's own end.
            if (far->m_visibility == visibility)
                member(*mine, *far);
            // When both ends have the same class, that class plays both roles. The second call
            // swaps the ends, so an association from Node to Node with roles parent and child can
            // yield a member for each.
            if (mine->m_typeUuid == far->m_typeUuid && mine->m_visibility == visibility)
                member(*far, *mine);
        }
    }

    // An empty section stays an empty string; the separating blank lines are added only behind
    // text that was written.
    wxString result = lines;
    if (!lines.empty())
        result += "\n";
    result += associations;
    if (!result.empty() && !isEnum)
        result += "\n";
    return result;
}

// Builds the declaration from three parts: the far class's name, the list type from the model
// settings and the member name. The multiplicity then picks the form: 1 gives a single member, a
// larger count an array, and anything else the list. The result has no indentation and no closing
// semicolon; FormatAttributes adds both.
wxString AX_GeneModuleCpp::AssociationAttribute(const MAssociationEnd& own,
                                                const MAssociationEnd& far)
{
    if (!far.m_navigable || !far.m_generate)
        return wxString();
    // A code type on the far end is taken as the complete declaration, so name, prefix,
    // multiplicity and aggregation have no influence on it.
    if (!far.m_codeType.empty())
        return far.m_codeType;
    ClassNameScope scope(m_names, Models());
    const long count = MultiplicityCount(far.m_multiplicity);

    // These stand in when the far end's class is not found, so the declaration is still written,
    // with a visible placeholder as its type.
    wxString typeName = "__noName";
    wxString shortName = "__noName";
    wxString typeId = "__noName";
    if (const MElement* farClass = FindClassifier(far.m_typeUuid)) {
        const MElement* ownClass = FindClassifier(own.m_typeUuid);
        const wxString ownTag = ownClass ? ownClass->GetNamespaceTag() : wxString();
        // The scoped name is enough while both classes have the same namespace tag; otherwise the
        // far class has to be named with its namespace.
        typeName = farClass->GetNamespaceTag() == ownTag ? farClass->GetScopedName()
                                                         : ElementNamespacedName(*farClass);
        if (const MElement* association = Models().FindElement(far.m_associationUuid))
            typeName += association->GetConstraintByPrefix("bind ");
        shortName = farClass->m_name;
        // Taken after the bind arguments were appended, so it includes them. Colons cannot stand
        // in an identifier: Shop::Order becomes Shop__Order.
        typeId = typeName;
        typeId.Replace(":", "_");
    }

    // The setting's ending tells how the list takes its element: "<>" holds elements, "<*>" holds
    // pointers to them, and no such ending means a plain class name used as it is. The ending is
    // cut off here and the brackets are put back around the element type at the end.
    wxString list = Models().GetListType(1);
    bool templated = false;
    bool pointers = false;
    if (list.EndsWith("<>")) {
        list.RemoveLast(2);
        templated = true;
    } else if (list.EndsWith("<*>")) {
        list.RemoveLast(3);
        templated = true;
        pointers = true;
    } else if (list.empty()) {
        list = "AX_List";
    }
    // A standard container named without its namespace ("list<*>", the
    // value of older models and the shipped templates) is written whole.
    if (templated && IsStandardContainer(list))
        list = "std::" + list;
    // A question mark marks the place of the element type in a list class's name: with Order,
    // "ListOf?" gives ListOfOrder and "?List" gives OrderList. Such a name is already specific to
    // its element, so no template arguments may follow.
    if (list.EndsWith("?")) {
        list = list.Left(list.length() - 1) + typeId;
        templated = false;
    } else if (list.StartsWith("?")) {
        list = typeId + list.Mid(1);
        templated = false;
    }

    // An end without a role name is named after its class: for Order and the prefix "m_" that is
    // m_theOrder, or m_theOrderList when the count is 0.
    wxString name = MemberPrefix(Models().GetAttributePrefix(), far) +
                    (far.m_name.empty() ? "the" + shortName + (count == 0 ? "List" : "")
                                        : far.m_name);
    name.Replace(":", "_");
    // A composite end holds its single part or fixed array by value, unless
    // the part's class would then contain the whole (a class composed of its
    // own type): that member points to its part.
    bool byValue = own.m_aggregation == 2;
    // Only single parts and arrays are checked. With count 0, byValue decides whether the list
    // object itself is a member or is pointed to; whether its elements are pointers comes from the
    // list setting.
    if (byValue && count != 0) {
        const auto* ownClass = dynamic_cast<const MClass*>(FindClassifier(own.m_typeUuid));
        const auto* farClass = dynamic_cast<const MClass*>(FindClassifier(far.m_typeUuid));
        if (ownClass && farClass && HoldsByPointer(*ownClass, *farClass))
            byValue = false;
    }
    const wxString link = byValue ? " " : " * ";
    if (count == 1)
        return typeName + link + name;
    // With a count of 4 a composite end gives "Wheel wheel[4]", and any other end "Wheel *
    // wheel[4]", an array of four pointers.
    if (count > 1)
        return typeName + link + name + "[" + wxString::Format("%ld", count) + "]";
    if (!templated)
        return list + link + name;
    // The blank after a type that ends in ">" keeps two closing brackets apart, since compilers
    // before C++11 read ">>" as a shift operator: "std::vector<Box<int> >".
    return list + "<" + typeName + (pointers ? "*" : "") + (typeName.EndsWith(">") ? " " : "") +
           (byValue ? "> " : "> * ") + name;
}

wxString AX_GeneModuleCpp::FormatOperationDeclarations(const MClass& cls, int visibility,
                                                       AX_CppSourceData& keeper)
{
    wxString text;
    for (const auto& owned : cls.m_operations) {
        // The cast is unchecked, so m_operations must hold nothing but MOperation objects.
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (operation->m_generate && operation->m_visibility == visibility)
            text += FormatOperationDeclaration(cls, *operation, keeper);
    }
    // A class that realizes an interface declares the operations it lacks,
    // so that it is not abstract; the closing comment keeps reverse
    // engineering from taking them for operations of the class.
    if (visibility == 1)
        for (const javacs::MissingOperation& missing : javacs::OperationsToImplement(Models(), cls, true))
            text += m_indent + m_indentUnit + "virtual " + StubHead(cls, missing, false) +
                    ";  //+noeng\n\n";
    return text;
}

// Builds the signature of a stub without "virtual" and without a semicolon. With `qualified` the
// class's scoped name and template arguments stand before the operation's name, as a definition
// outside the class needs them.
wxString AX_GeneModuleCpp::StubHead(const MClass& cls, const javacs::MissingOperation& missing,
                                    bool qualified) const
{
    const MOperation& operation = *missing.operation;
    wxString text;
    // The interface's template parameters stand for what the class binds.
    const wxString returnType = javacs::BoundType(DefaultReturnType(operation), missing.binding);
    if (!returnType.empty())
        text += returnType + " ";
    if (qualified)
        text += cls.GetScopedName() + FormatTemplateArguments(cls) + "::";
    text += operation.m_name + "(" + FormatParameterList(operation, false, missing.binding) + ")";
    // Constness is part of the signature: without it the stub would not override the interface's
    // operation and the class would stay abstract.
    if (operation.m_isQuery)
        text += " const";
    // An implementation of a noexcept operation must be noexcept as well.
    text += NoexceptSpecifier(operation);
    return text;
}

wxString AX_GeneModuleCpp::FormatParameterList(const MOperation& operation, bool withDefaults,
                                               const javacs::TemplateBinding& binding) const
{
    wxString text;
    for (size_t i = 0; i < operation.m_parameters.size(); ++i) {
        const MElement& parameter = *operation.m_parameters[i];
        // The same split in the declaration and the definition, so that an
        // array parameter is declared and defined alike.
        wxString type = javacs::BoundType(DefaultAttributeType(parameter), binding);
        wxString name = parameter.m_name;
        SplitArraySuffix(type, name);
        text += (i ? ", " : "") + type;
        if (!name.empty())
            text += " " + name;
        // C++ allows a default argument to be given only once, so text meant for a definition has
        // to be built with withDefaults false.
        if (withDefaults && !parameter.m_valueText.empty())
            text += " = " + parameter.m_valueText;
    }
    return text;
}

// Puts the declaration together in the order C++ expects after the return type: name, parameters,
// const, noexcept or throw, override, and then a pure specifier, a definition or the semicolon.
// Each step only appends to the text, so moving one changes the generated syntax.
wxString AX_GeneModuleCpp::FormatOperationDeclaration(const MClass& cls,
                                                      const MOperation& operation,
                                                      AX_CppSourceData& keeper)
{
    // Made for its effect on the keeper; the result is not used here.
    keeper.TakeHeaderMethod(operation.m_uuid);
    const wxString lead = m_indent + m_indentUnit;
    wxString text;
    if (!m_docInImplementation && !operation.m_documentation.empty())
        text += FormatDocComment(lead, operation.m_documentation);
    if (m_markerLevel != 0)
        text += lead + "// METHOD=" + operation.m_uuid + "\n";

    const bool isCtor = operation.m_name == cls.m_name;
    const bool isDtor = IsDestructorName(cls.m_name, operation.m_name);
    const bool indexor = operation.HasConstraint("indexor");
    const bool accessor = operation.HasConstraint("accessor");

    text += lead;
    if (indexor || accessor)
        text += "property ";
    for (const char* keyword : {"extern", "friend", "inline"})
        if (operation.HasConstraint(keyword))
            text += wxString(keyword) + " ";
    // A static member function cannot be virtual, so class scope wins. In an interface every
    // operation except the constructor is virtual, even one not marked polymorphic, and that
    // includes the destructor.
    if (operation.m_ownerScope == 1)
        text += "static ";
    else if (operation.m_isPolymorphic || operation.m_isAbstract ||
             (cls.m_kind == MKind::Interface && !isCtor))
        text += "virtual ";
    if (operation.HasConstraint("explicit"))
        text += "explicit ";
    wxString functionTemplate;
    if (operation.GetTag("functempl", functionTemplate)) {
        text += "template " + NeutralText(functionTemplate);
        if (!functionTemplate.EndsWith("\n"))
            text += "\n";
        text += lead;
    }
    // Constructors and destructors have no return type in C++, so whatever type the model holds
    // for them is ignored.
    if (!isCtor && !isDtor) {
        const wxString returnType = DefaultReturnType(operation);
        if (!returnType.empty())
            text += returnType + " ";
    }
    text += operation.m_name;
    // An accessor is declared like a field, with no parameter list at all; an indexor has its
    // parameters in square brackets.
    if (!accessor) {
        text += (indexor ? "[" : "(") + FormatParameterList(operation, true) + (indexor ? "]" : ")");
    }
    if (operation.m_isQuery)
        text += " const";
    // The noexcept and throw words belong to the declarator: "override",
    // a pure specifier or a definition comes after it.
    wxString throwList;
    operation.GetTag("ic_throw", throwList);
    text += NoexceptSpecifier(operation);
    if (!throwList.empty())
        text += " throw " + NeutralText(throwList);
    if (operation.HasConstraint("override"))
        text += " override";
    if (operation.m_isAbstract)
        text += " = 0";
    const wxString definedAs = DefinitionInDeclaration(cls, operation);
    text += definedAs;
    // A body is written into the class only for an inline operation that is not pure, has no
    // definition from the step above, and when the model holds the method code. Every other
    // declaration ends with a semicolon.
    if (definedAs.empty() && !operation.m_isAbstract && operation.HasConstraint("inline") &&
        Models().IsMethodCodeInModel()) {
        if (!operation.m_implementation.empty()) {
            wxString body = NeutralText(operation.m_implementation);
            FormatMethodBody(body, wxString());
            text += "\n";
            // Indents the body line by line and drops empty lines. For "a\nb" the passes start at
            // 0 and 2, and the next start, 4, is past the length of 3 and ends the loop. A body
            // that ends with a line break gets one more pass over an empty line, which adds
            // nothing.
            size_t start = 0;
            while (start <= body.length()) {
                size_t end = body.find('\n', start);
                if (end == wxString::npos)
                    end = body.length();
                const wxString line = body.Mid(start, end - start);
                if (!line.empty())
                    text += lead + line + "\n";
                start = end + 1;
            }
        } else {
            // An inline operation without code still needs a body, so it gets a placeholder built
            // from its return type and returned value.
            text += " " + PlaceholderBody(DefaultReturnType(operation), wxString(), true, ReturnedValue(operation));
        }
    } else {
        text += ";";
    }
    return text + "\n\n";
}
