// The members of a C# class: enum members, fields, association attributes,
// operations (methods, properties, indexers) with their METHOD blocks, and
// accessors.

#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/ModelFacts.h"
#include "codegen/SourceLanguages.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"

#include <vector>

using javacs::TagText;
using javacs::TrimmedText;

namespace {

// The word comes back with its trailing space, so callers can chain these calls without testing
// for gaps; an absent constraint adds nothing at all.
wxString ConstraintWord(const MElement& element, const char* name)
{
    return element.HasConstraint(name) ? wxString(name) + " " : wxString();
}

} // namespace

// Writes the class's own attributes first and its association ends second, in two separate texts
// so that the blank line between them appears only when the first part has content. An enumeration
// takes the same path but gets bare names with optional values, and no associations.
wxString AX_GeneModuleCSharp::FormatAttributes(const MClass& cls)
{
    const bool isEnum = cls.m_stereotype == "enumeration";
    const wxString lead = m_indent + m_indentUnit;
    const wxString prefix = Models().GetAttributePrefix();

    // Attributes that are not generated are dropped before the loop, because the index and the
    // size of this list decide the blank line before a documented entry and the comma after an
    // enumerator.
    std::vector<const MElement*> attributes;
    for (const auto& attribute : cls.m_attributes)
        if (attribute->m_generate)
            attributes.push_back(attribute.get());

    wxString text;
    for (size_t i = 0; i < attributes.size(); ++i) {
        const MElement& attribute = *attributes[i];
        if (!attribute.m_documentation.empty()) {
            // A documented attribute is set off from the one above it; the first needs no gap.
            if (i != 0)
                text += "\n";
            text += FormatSlashComment(lead, attribute.m_documentation);
        }
        if (m_markerLevel != 0)
            text += lead + "// attr=" + attribute.m_uuid + AttributeKeyFacts(attribute) + "\n";
        text += lead;
        if (!isEnum)
            text += VisibilityKeyword(attribute.m_visibility);
        text += ConstraintWord(attribute, "internal");
        // A constant is static by itself: only a static read-only attribute
        // with a value is one. An instance's read-only field, and one
        // without a value, is "readonly".
        const bool readOnly = attribute.m_changeability != 0 && !isEnum;
        // A static, read-only int Max with value 5, if IsConstantType accepts its type, becomes
        // "const int Max = 5;". With a blank value it becomes "static readonly int Max;" instead,
        // since a C# const must have a value.
        const bool constant = readOnly && attribute.m_ownerScope == 1 &&
                              !TrimmedText(attribute.m_valueText).empty() &&
                              IsConstantType(cls, DefaultAttributeType(attribute));
        // C# rejects "static" together with "const", so the word is left out once the attribute
        // counts as a constant.
        if (attribute.m_ownerScope == 1 && !constant)
            text += "static ";
        // An attribute that carries the "readonly" constraint gets the word from the next
        // statement, so the derived word is held back here; C# does not accept a repeated
        // modifier.
        if (constant)
            text += "const ";
        else if (readOnly && !attribute.HasConstraint("readonly"))
            text += "readonly ";
        text += ConstraintWord(attribute, "readonly") + ConstraintWord(attribute, "volatile") +
                ConstraintWord(attribute, "event");
        // An enumerator is written under its bare name, while a field gets its type and the
        // configured member prefix in front.
        if (!isEnum)
            text += DefaultAttributeType(attribute) + " " + MemberPrefix(prefix, attribute);
        text += attribute.m_name;
        const wxString value = TrimmedText(NeutralText(attribute.m_valueText));
        if (!value.empty())
            text += " = " + value;
        // Fields end in a semicolon, enumerators are separated by commas: of three enumerators,
        // those at index 0 and 1 get a comma and the one at index 2 gets none.
        if (!isEnum)
            text += ";";
        else if (i + 1 < attributes.size())
            text += ",";
        text += "\n";
    }

    wxString associations;
    if (!isEnum) {
        // The links name relationships of several kinds by uuid. One that does not resolve, is not
        // generated, or is neither an association nor a communication path gives no member.
        for (const wxString uuid : cls.m_links) {
            MElement* found = Models().FindElement(uuid);
            if (!found || !found->m_generate ||
                (found->m_kind != MKind::Association && found->m_kind != MKind::CommunicationPath))
                continue;
            auto* association = dynamic_cast<MAssociation*>(found);
            if (!association)
                continue;
            MAssociationEnd* own = association->GetEndAt(cls.m_uuid);
            MAssociationEnd* far = association->GetOppositeEnd(cls.m_uuid);
            if (!own || !far)
                continue;
            // Writes the other end as a member of this class. An empty declaration stops it before
            // the documentation and the marker line, so neither can be left standing without a
            // member below it.
            const auto member = [&](const MAssociationEnd& mine, const MAssociationEnd& other) {
                const wxString declaration = AssociationAttribute(mine, other);
                if (declaration.empty())
                    return;
                if (!other.m_documentation.empty())
                    associations += FormatSlashComment(lead, other.m_documentation);
                if (m_markerLevel != 0)
                    associations += lead + "// asse=" + other.m_uuid + AssociationKeyFacts(mine, other) + DeclaredKeyFact(other) + "\n";
                associations += lead + declaration + ";\n\n";
            };
            member(*own, *far);
            // When both ends have the same type, the class sits on both sides of the one link. A
            // Node linked to Node as parent and child therefore needs a second call with the ends
            // swapped, or one of the two members would be lost.
            if (own->m_typeUuid == far->m_typeUuid)
                member(*far, *own);
        }
    }
    // A class with nothing to declare returns an empty text, without a stray blank line.
    if (text.empty() && associations.empty())
        return wxString();
    return text + (text.empty() ? "" : "\n") + associations;
}

bool AX_GeneModuleCSharp::OverridesBaseOperation(const MClass& cls, const MOperation& operation) const
{
    // A member that a base declares abstract or virtual (or overrides
    // itself) must say "override", or it hides the base's member.
    return javacs::OverridesInheritedOperation(Models(), cls, operation);
}

// Works in three passes: the operations the class owns, abstract declarations for interface
// operations it leaves open, and stubs for those it must implement. The keeper is passed as
// mutable because the first and third passes take saved method bodies out of it.
wxString AX_GeneModuleCSharp::FormatOperations(const MClass& cls, AX_CSharpSourceData& keeper)
{
    if (cls.m_stereotype == "enumeration")
        return wxString();
    wxString text;
    for (const auto& owned : cls.m_operations) {
        // The cast is unchecked, so this relies on m_operations holding nothing but MOperation
        // objects.
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (operation->m_generate)
            text += FormatOperation(cls, *operation, keeper);
    }
    // An abstract class leaves the operations of the interfaces it realizes
    // to its subclasses, but C# wants them declared. The model does not hold
    // these declarations: the closing comment keeps reading the code back
    // from making them operations of the class.
    const wxString lead = m_indent + m_indentUnit;
    for (const MOperation* operation : javacs::UndeclaredInterfaceOperations(Models(), cls)) {
        text += lead + "public abstract " + DefaultReturnType(*operation) + " " + operation->m_name + "(";
        for (size_t i = 0; i < operation->m_parameters.size(); ++i) {
            const MElement& parameter = *operation->m_parameters[i];
            // An unnamed parameter is numbered from its position, starting at one: two unnamed int
            // parameters give "int _n1, int _n2". C# requires a name here, and the position keeps
            // the made-up ones distinct.
            text += (i ? ", " : "") + DefaultAttributeType(parameter) + " " +
                    (parameter.m_name.empty() ? wxString::Format("_n%zu", i + 1) : parameter.m_name);
        }
        text += ");  //+noeng\n\n";
    }
    // A class that realizes an interface gets stubs of the operations it
    // lacks, each body in a user block, so that it compiles.
    for (const javacs::MissingOperation& missing : javacs::OperationsToImplement(Models(), cls))
        text += FormatStub(missing, keeper);
    return text;
}

// The shared list builder leaves the syntax of a default value to its caller; the lambda supplies
// the C# form, so a value of 0 is written " = 0". The binding lets FormatStub replace an
// interface's template parameters.
wxString AX_GeneModuleCSharp::FormatParameters(const MOperation& operation,
                                              const javacs::TemplateBinding& binding) const
{
    return javacs::ParameterList(*this, operation, binding,
                                 [](const wxString& value) { return " = " + value; });
}

// Writes a public method for an operation that the class itself does not own, so the types pass
// through the binding and the saved body is looked up under the uuid of the inherited operation.
wxString AX_GeneModuleCSharp::FormatStub(const javacs::MissingOperation& missing,
                                         AX_CSharpSourceData& keeper)
{
    const MOperation& operation = *missing.operation;
    const wxString lead = m_indent + m_indentUnit;
    // The interface's template parameters stand for what the class binds.
    const wxString returnType = javacs::BoundType(DefaultReturnType(operation), missing.binding);
    // A generic operation keeps its type parameters and constraints.
    wxString typeParameters = TagText(operation, "functempl");
    wxString whereText;
    // Splits the tag at the constraint clause. For "<T> where T : class" the match is at 4: Mid(4)
    // gives the clause and Left(3) gives "<T>", dropping the space between. A match at 0 is
    // handled apart because subtracting one from an unsigned zero would wrap around.
    if (const size_t where = typeParameters.find("where"); where != wxString::npos) {
        whereText = " " + typeParameters.Mid(where);
        typeParameters = typeParameters.Left(where == 0 ? 0 : where - 1);
    }
    // An override of an abstract base method leaves out the constraint clause, because in C# such
    // a method inherits its constraints and may not repeat them in general.
    wxString text = lead + "public " + (missing.abstractInBase ? "override " : "") + returnType +
                    " " + operation.m_name + typeParameters + "(" + FormatParameters(operation, missing.binding) + ")" +
                    (missing.abstractInBase ? wxString() : whereText) + "\n";
    const wxString value = javacs::StubReturnValue(returnType, kLanguageCSharp);
    // The closing comment keeps reverse engineering from taking the stub
    // for an operation of the class.
    wxString stub = lead + "{\n";
    // An empty value means there is nothing to return, and the braces stay empty.
    if (!value.empty())
        stub += lead + m_indentUnit + "return " + value + ";\n";
    // The trailing indentation is deliberate: the end marker is appended directly after the block
    // and lands in the right column.
    stub += lead + "}  //+noeng\n" + lead;
    if (m_markerLevel == 0)
        return text + stub + "\n";
    // Saved text replaces the whole default block, braces included, so user code survives
    // regeneration. Without markers this step is never reached and the default stub is written.
    wxString block = keeper.TakeMethodBody(operation.m_uuid);
    if (block.empty())
        block = stub;
    return text + lead + "//#UBLK-BEG-METHOD " + operation.m_uuid + "\n" + block +
           "//#UBLK-END-METHOD\n\n";
}

// Builds the declaration from left to right in the order C# expects: attribute, modifiers, return
// type, name, type parameters, parameter list, constraints and initializer. The body or the
// closing semicolon comes from FormatMethodBlock.
wxString AX_GeneModuleCSharp::FormatOperation(const MClass& cls, const MOperation& operation,
                                              AX_CSharpSourceData& keeper)
{
    const wxString lead = m_indent + m_indentUnit;
    wxString text;
    if (!operation.m_documentation.empty())
        text += FormatSlashComment(lead, operation.m_documentation);
    const wxString condition = TagText(operation, "ic_condition");
    if (!condition.empty())
        text += lead + "[" + condition + "]\n";

    // An interface member takes no access or inheritance modifier.
    const bool inInterface = cls.m_kind == MKind::Interface;
    text += lead + ConstraintWord(operation, "new");
    if (!inInterface) {
        text += VisibilityKeyword(operation.m_visibility) + ConstraintWord(operation, "unsafe") +
                ConstraintWord(operation, "internal");
        if (operation.m_ownerScope == 1)
            text += "static ";
        if (operation.m_isLeaf)
            text += "sealed ";
        // The order of these tests ranks the flags: abstract comes before virtual, and virtual
        // before override. At most one of the three words is written, and the base classes are
        // searched only when the first two flags and the constraint are all absent.
        if (operation.m_isAbstract)
            text += "abstract ";
        else if (operation.m_isPolymorphic)
            text += "virtual ";
        else if (operation.HasConstraint("override") || OverridesBaseOperation(cls, operation))
            text += "override ";
    }
    text += ConstraintWord(operation, "extern");
    // A conversion operator is either explicit or implicit; when both constraints are set,
    // explicit wins.
    if (operation.HasConstraint("explicit"))
        text += "explicit ";
    else
        text += ConstraintWord(operation, "implicit");
    text += ConstraintWord(operation, "delegate");
    // Constructors and destructors have no return type in C#. For other operations an empty type
    // also drops its space, so the name does not end up behind a double gap.
    if (!SameText(operation.m_name, cls.m_name) && !IsDestructorName(cls.m_name, operation.m_name)) {
        const wxString returnType = DefaultReturnType(operation);
        if (!returnType.empty())
            text += returnType + " ";
    }
    text += operation.m_name;

    wxString whereText;
    wxString functionTemplate = TagText(operation, "functempl");
    if (!functionTemplate.empty()) {
        // Uses the same split as FormatStub, but holds the clause back in whereText, since C#
        // places constraints after the parameter list.
        const size_t where = functionTemplate.find("where");
        if (where == wxString::npos) {
            text += functionTemplate;
        } else {
            text += functionTemplate.Left(where == 0 ? 0 : where - 1);
            whereText = functionTemplate.Mid(where);
        }
    }
    // An accessor is written without a parameter list, as a property has none. An indexer encloses
    // its parameters in square brackets, any other operation in round ones.
    if (!operation.HasConstraint("accessor")) {
        const bool indexer = operation.HasConstraint("indexor");
        text += (indexer ? "[" : "(") + FormatParameters(operation) + (indexer ? "]" : ")");
    }
    if (!whereText.empty())
        text += " " + whereText;
    // The initializer goes in as the tag holds it, so a constructor call to the base needs its
    // colon in the tag: ": base(id)" is appended after one space.
    const wxString initializer = TagText(operation, "ic_initm");
    if (!initializer.empty())
        text += " " + initializer;

    // Interface members, extern methods and abstract methods end in a semicolon instead of a
    // block.
    const bool hasBody = cls.m_kind != MKind::Interface && !operation.HasConstraint("extern") &&
                         !operation.m_isAbstract;
    if (m_markerLevel == 0)
        return text + "\n" + FormatMethodBlock(wxString(), operation, hasBody) + "\n";
    // The shared helper chooses the keys and the lambda looks them up in the keeper, which must
    // happen before the block is formatted because the result decides between saved text and a new
    // body.
    const wxString old = javacs::TakeOwnOrStubBody(
        Models(), cls, operation, [&](const wxString& key) { return keeper.TakeMethodBody(key); });
    return text + "\n" + lead + "//#UBLK-BEG-METHOD " + operation.m_uuid + "\n" +
           FormatMethodBlock(old, operation, hasBody) + "//#UBLK-END-METHOD" +
           (Models().IsMethodCodeInModel() ? " --integral--" : "") + "\n\n";
}

// Picks the block in a fixed order: saved text, unless the model holds the method code; a
// semicolon when there is no body; the implementation from the model; and last a default stub. The
// blocks built here end with the indentation for the end marker that follows.
wxString AX_GeneModuleCSharp::FormatMethodBlock(const wxString& text, const MOperation& operation,
                                                bool hasBody) const
{
    if (!text.empty() && !Models().IsMethodCodeInModel())
        return text;
    const wxString lead = m_indent + m_indentUnit;
    if (!hasBody)
        return lead + ";\n" + lead;
    wxString body = NeutralText(operation.m_implementation);
    if (body.empty()) {
        // A new stub of an operation with a result returns the type's
        // default, so that the class compiles before the body is written.
        const MElement* owner = Models().FindElement(operation.m_ownerUuid);
        const bool special = owner && (SameText(operation.m_name, owner->m_name) ||
                                       IsDestructorName(owner->m_name, operation.m_name));
        // A return statement would be wrong in a constructor or destructor, and also directly
        // inside a property, indexer or event block, where C# expects accessors. These get empty
        // braces.
        const wxString value =
            special || operation.HasConstraint("accessor") || operation.HasConstraint("indexor") ||
                    operation.HasConstraint("delegate") || operation.HasConstraint("event")
                ? wxString()
                : javacs::StubReturnValue(DefaultReturnType(operation), kLanguageCSharp);
        if (!value.empty())
            return lead + "{\n" + lead + m_indentUnit + "return " + value + ";\n" + lead + "}\n" + lead;
        return lead + "{\n" + lead + "}\n" + lead;
    }
    FormatMethodBody(body, lead);
    return lead + body + "\n" + lead;
}

// Getters and setters come from the same shared routine; the final flag, false here and true in
// FormatSetters, selects which kind is written.
wxString AX_GeneModuleCSharp::FormatGetters(const MClass& cls) const
{
    return javacs::AccessorLines(*this, Models(), cls, m_indent + m_indentUnit, false);
}

wxString AX_GeneModuleCSharp::FormatSetters(const MClass& cls) const
{
    return javacs::AccessorLines(*this, Models(), cls, m_indent + m_indentUnit, true);
}
