// The members of a Java class: enum constants, fields, association
// attributes, operations with their METHOD blocks, and accessors.

#include "codegen/AX_GeneModuleJava.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/ModelFacts.h"
#include "codegen/SourceLanguages.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"

#include <vector>

using javacs::TagText;
using javacs::TrimmedText;

// Builds the class's data members as one text: enum constants, then fields, then the members that
// associations give. Constants and fields are sorted apart first, because the separator after a
// constant depends on what follows it.
wxString AX_GeneModuleJava::FormatAttributes(const MClass& cls)
{
    const bool isEnum = cls.m_stereotype == "enumeration";
    const wxString lead = m_indent + m_indentUnit;
    const wxString prefix = Models().GetAttributePrefix();

    std::vector<const MElement*> constants;
    std::vector<const MElement*> fields;
    for (const auto& attribute : cls.m_attributes) {
        if (!attribute->m_generate)
            continue;
        // Inside an enumeration an attribute is a constant unless it carries the "enum_attribute"
        // constraint. In any other class every generated attribute becomes a field.
        if (isEnum && !attribute->HasConstraint("enum_attribute"))
            constants.push_back(attribute.get());
        else
            fields.push_back(attribute.get());
    }
    // Java needs the ";" after the constants whenever a declaration follows
    // them, or the enum does not compile.
    bool moreMembers = !fields.empty();
    // An operation counts even when it is a destructor, of which FormatOperations writes only a
    // comment; a ";" with no member after it is still legal Java.
    for (const auto& operation : cls.m_operations)
        moreMembers = moreMembers || operation->m_generate;

    wxString text;
    for (size_t i = 0; i < constants.size(); ++i) {
        const MElement& constant = *constants[i];
        if (!constant.m_documentation.empty()) {
            if (i != 0)
                text += "\n";
            text += FormatDocComment(lead, constant.m_documentation);
        }
        const wxString condition = TagText(constant, "ic_condition");
        if (!condition.empty())
            text += lead + condition + "\n";
        text += lead + constant.m_name;
        // A constant's value follows the name without "=", since Java takes constructor arguments
        // there: RED with the value "(1)" becomes "RED (1)".
        const wxString value = TrimmedText(NeutralText(constant.m_valueText));
        if (!value.empty())
            text += " " + value;
        // With constants A and B and nothing else the text is "A," and "B". One generated field or
        // operation, or a value on B, turns the last line into "B;".
        if (i + 1 < constants.size())
            text += ",";
        else if (!value.empty() || moreMembers)
            text += ";";
        text += "\n";
    }
    if (isEnum && !fields.empty())
        text += "\n";
    for (size_t i = 0; i < fields.size(); ++i) {
        const MElement& field = *fields[i];
        if (!field.m_documentation.empty()) {
            if (i != 0)
                text += "\n";
            text += FormatDocComment(lead, field.m_documentation);
        }
        // The key line ties the field to its model attribute by uuid. AttributeKeyFacts brings its
        // own leading blank and drops blanks inside the value, so a multiplicity of "0 .. 5" adds
        // " mult=0..5".
        if (m_markerLevel != 0)
            text += lead + "// attr=" + field.m_uuid + AttributeKeyFacts(field) + "\n";
        const wxString condition = TagText(field, "ic_condition");
        if (!condition.empty())
            text += lead + condition + "\n";
        // The keyword is joined to the next word without a blank, so VisibilityKeyword has to
        // supply the trailing one itself.
        text += lead + VisibilityKeyword(field.m_visibility);
        if (field.m_ownerScope == 1)
            text += "static ";
        if (field.m_changeability != 0)
            text += "final ";
        for (const char* keyword : {"transient", "volatile"})
            if (field.HasConstraint(keyword))
                text += wxString(keyword) + " ";
        text += DefaultAttributeType(field) + " " + MemberPrefix(prefix, field) + field.m_name;
        const wxString value = TrimmedText(NeutralText(field.m_valueText));
        if (!value.empty())
            text += " = " + value;
        text += ";\n";
    }

    wxString associations;
    if (!isEnum) {
        // The links of a class mix all kinds of relationships and may name an element that is not
        // found, so each is looked up and only generated associations and communication paths
        // pass.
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
            // Writes the member through which the class at `mine` reaches the class at `other`.
            // The declaration is asked for first, so that an end that gives none leaves no stray
            // documentation or key line behind.
            const auto member = [&](const MAssociationEnd& mine, const MAssociationEnd& other) {
                const wxString declaration = AssociationAttribute(mine, other);
                if (declaration.empty())
                    return;
                if (!other.m_documentation.empty())
                    associations += FormatDocComment(lead, other.m_documentation);
                // The uuid must come first, because KeyFacts accepts a key only before any other
                // word. For a far multiplicity of "0..1", a composite near end and navigation both
                // ways, " mult=0..1 aggregation=composite with=" and the near end's uuid follow
                // it.
                if (m_markerLevel != 0)
                    associations += lead + "// asse=" + other.m_uuid + AssociationKeyFacts(mine, other) + DeclaredKeyFact(other) + "\n";
                associations += lead + declaration + ";\n\n";
            };
            member(*own, *far);
            // When both ends lie at the same class, that class holds both members, so the roles
            // are swapped for a second one.
            if (own->m_typeUuid == far->m_typeUuid)
                member(*far, *own);
        }
    }
    if (text.empty() && associations.empty())
        return wxString();
    return text + (text.empty() ? "" : "\n") + associations;
}

wxString AX_GeneModuleJava::FormatOperations(const MClass& cls, AX_JavaSourceData& keeper)
{
    wxString text;
    for (const auto& owned : cls.m_operations) {
        // The cast is unchecked: m_operations must hold nothing but MOperation objects.
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (!operation->m_generate)
            continue;
        if (IsDestructorName(cls.m_name, operation->m_name))
            text += m_indent + m_indentUnit + "// No destructor in Java\n\n";
        else
            text += FormatOperation(cls, *operation, keeper);
    }
    // A class that realizes an interface gets stubs of the operations it
    // lacks, each body in a user block, so that it compiles.
    for (const javacs::MissingOperation& missing : javacs::OperationsToImplement(Models(), cls, false, true))
        text += FormatStub(missing, keeper);
    return text;
}

wxString AX_GeneModuleJava::FormatParameters(const MOperation& operation,
                                            const javacs::TemplateBinding& binding) const
{
    // Java has no default arguments: the model's value stays readable as a
    // comment.
    return javacs::ParameterList(*this, operation, binding, [](const wxString& value) {
        wxString safe = value;
        safe.Replace("*/", "* /");
        return " /* = " + safe + " */";
    });
}

// Writes an operation the class lacks. It is always public: Java demands that for an interface's
// method and allows it for a protected one of a base class, since an override may widen access.
wxString AX_GeneModuleJava::FormatStub(const javacs::MissingOperation& missing, AX_JavaSourceData& keeper)
{
    const MOperation& operation = *missing.operation;
    // The interface's template parameters stand for what the class binds.
    const wxString returnType = javacs::BoundType(DefaultReturnType(operation), missing.binding);
    const wxString lead = m_indent + m_indentUnit;
    // A generic operation keeps its type parameters ("<T> T first()").
    wxString functionTemplate;
    if (operation.GetTag("functempl", functionTemplate))
        functionTemplate = NeutralText(functionTemplate) + " ";
    wxString text = lead + "public " + functionTemplate + returnType + " " + operation.m_name + "(" +
                    FormatParameters(operation, missing.binding) + ")";
    const wxString throws = TagText(operation, "ic_throw");
    if (!throws.empty())
        text += " throws " + throws;
    // The value is derived from the bound type, not the declared one, so that it fits what the
    // class really returns: with T bound to Item, "T first()" becomes "public Item first()" and
    // returns null.
    const wxString value = javacs::StubReturnValue(returnType, kLanguageJava);
    const wxString stub = value.empty() ? "{\n" + lead + "}"
                                        : "{\n" + lead + m_indentUnit + "return " + value + ";\n" + lead + "}";
    // The closing comment keeps reverse engineering from taking the stub
    // for an operation of the class.
    if (m_markerLevel == 0)
        return text + "\n" + lead + stub + "  //+noeng\n\n";
    // The block is filed under the uuid of the inherited operation. Keep that key:
    // TakeOwnOrStubBody looks for it once the class declares the operation itself, and the user's
    // code would be lost under another one.
    wxString block = keeper.TakeMethodBody(operation.m_uuid);
    // A new block ends with the indentation of the closing marker, which is appended directly. A
    // kept block goes out unchanged and brings its own.
    if (block.empty())
        block = lead + stub + "  //+noeng\n" + lead;
    return text + "\n" + lead + "//#UBLK-BEG-METHOD " + operation.m_uuid + "\n" + block +
           "//#UBLK-END-METHOD\n\n";
}

// Writes the signature and then a body from the first source that has one: the block kept from the
// existing file, the implementation in the model, or a default stub. When method code lives in the
// model, the kept block is passed over.
wxString AX_GeneModuleJava::FormatOperation(const MClass& cls, const MOperation& operation,
                                            AX_JavaSourceData& keeper)
{
    const wxString lead = m_indent + m_indentUnit;
    wxString text;
    if (!operation.m_documentation.empty())
        text += FormatDocComment(lead, operation.m_documentation);
    const wxString condition = TagText(operation, "ic_condition");
    if (!condition.empty())
        text += lead + condition + "\n";

    text += lead + VisibilityKeyword(operation.m_visibility);
    // An interface's default and static methods have their bodies there.
    const bool isInterface = cls.m_kind == MKind::Interface;
    const bool isDefault = isInterface && javacs::IsDefaultMethod(operation);
    if (operation.m_isAbstract)
        text += "abstract ";
    if (isDefault)
        text += "default ";
    if (operation.m_ownerScope == 1)
        text += "static ";
    if (operation.m_isLeaf)
        text += "final ";
    if (operation.m_concurrency == 1 || operation.m_concurrency == 2)
        text += "synchronized ";
    for (const char* keyword : {"native", "strictfp"})
        if (operation.HasConstraint(keyword))
            text += wxString(keyword) + " ";
    // An interface's own default method has a body, as its static and
    // private ones do.
    const bool interfaceBody = isInterface && !operation.m_isAbstract &&
                               (isDefault || operation.m_ownerScope == 1 || operation.m_visibility == 3);
    // Java wants the type parameters after the modifiers and before the return type, so this has
    // to stay between the two.
    wxString functionTemplate;
    if (operation.GetTag("functempl", functionTemplate))
        text += NeutralText(functionTemplate) + " ";
    // Imported code may carry "default" in the type text. The keyword is already written above, so
    // "default int" is cut to "int" here to avoid writing it twice.
    const wxString returnType = isDefault ? javacs::WithoutDefaultWord(DefaultReturnType(operation))
                                          : DefaultReturnType(operation);
    if (!SameText(operation.m_name, cls.m_name) && !IsDestructorName(cls.m_name, operation.m_name))
        text += returnType + " ";

    text += operation.m_name + "(" + FormatParameters(operation) + ")";
    const wxString throws = TagText(operation, "ic_throw");
    const wxString initializer = TagText(operation, "ic_initm");
    if (!throws.empty())
        text += " throws " + throws;
    // The initializer text may hold a throws clause of its own. If "ic_throw" has already given
    // one, such an initializer is dropped whole, because a method can have only one clause.
    if (!initializer.empty() && (throws.empty() || !initializer.Contains("throws")))
        text += " " + initializer;

    // Abstract and native operations and plain interface operations end in ";" instead of a body.
    const bool hasBody = (!isInterface || interfaceBody) && !operation.m_isAbstract &&
                         !operation.HasConstraint("native");
    // A new stub of an operation with a result returns a default value, so
    // that the class compiles before the user writes the body.
    const bool isCtor = SameText(operation.m_name, cls.m_name);
    const wxString stubValue =
        isCtor ? wxString() : javacs::StubReturnValue(returnType, kLanguageJava);
    const wxString stub = stubValue.empty()
                              ? "{ \n" + lead + "}"
                              : "{\n" + lead + m_indentUnit + "return " + stubValue + ";\n" + lead + "}";
    const bool integral = Models().IsMethodCodeInModel();
    wxString body = NeutralText(operation.m_implementation);
    // An empty body is not formatted, so that body.empty() still tells below whether the model has
    // code.
    if (!body.empty())
        FormatMethodBody(body, lead);

    // Without markers no user block is written, so the keeper is not asked and the body comes from
    // the model or the stub.
    if (m_markerLevel == 0) {
        if (!hasBody)
            return text + ";\n" + lead;
        if (!body.empty())
            return text + "\n" + lead + body + "\n\n" + lead;
        return text + "\n" + lead + stub + "\n\n" + lead;
    }
    // The kept block is claimed before `integral` is tested, thus also when the model's code then
    // replaces it.
    wxString block = javacs::TakeOwnOrStubBody(
        Models(), cls, operation, [&](const wxString& key) { return keeper.TakeMethodBody(key); });
    if (block.empty() || integral) {
        // The ";" of an operation without a body goes inside the block, on a line of its own, so
        // the signature before the opening marker has none.
        if (!hasBody)
            block = lead + ";\n" + lead;
        else if (!body.empty())
            block = lead + body + "\n" + lead;
        else
            block = lead + stub + "\n" + lead;
    }
    return text + "\n" + lead + "//#UBLK-BEG-METHOD " + operation.m_uuid + "\n" + block +
           "//#UBLK-END-METHOD" + (integral ? " --integral--" : "") + "\n\n";
}

wxString AX_GeneModuleJava::FormatGetters(const MClass& cls) const
{
    // The last argument selects between the two kinds of accessor: false gives getters, true gives
    // setters.
    return javacs::AccessorLines(*this, Models(), cls, m_indent + m_indentUnit, false);
}

wxString AX_GeneModuleJava::FormatSetters(const MClass& cls) const
{
    return javacs::AccessorLines(*this, Models(), cls, m_indent + m_indentUnit, true);
}
