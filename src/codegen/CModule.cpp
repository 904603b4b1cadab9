// The module text of a C header: the module marker and block, the nested
// structs, unions, enums and typedefs, the function prototypes and the module
// variables; the same attribute writer makes the variable definitions of the
// implementation file.

#include "codegen/AX_CSourceData.h"
#include "codegen/AX_GeneModuleC.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/ModelFacts.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"

#include <vector>

namespace {

// Visibilities the header writes, in this order. The first entry has a second role:
// FormatAttributes writes all literals of an enumeration in that pass, so they appear exactly
// once. Values 2 and 3 are left to the implementation file.
const int kHeaderOrder[] = {1, 4, 0};

// The value as it stands on one line: blanks and line ends at both ends gone.
wxString OneLineValue(const wxString& text)
{
    // Only the two ends are stripped: a value of " 5 " followed by a line end becomes "5", while
    // line ends between other characters stay.
    wxString value = text;
    value.Trim(true).Trim(false);
    while (!value.empty() && (value.Last() == '\n' || value.Last() == '\r')) {
        value.RemoveLast();
        value.Trim(true);
    }
    while (!value.empty() && (value[0] == '\n' || value[0] == '\r')) {
        value.Remove(0, 1);
        value.Trim(false);
    }
    return value;
}

bool IsClassLike(const MElement* element)
{
    return element->m_kind == MKind::Class || element->m_kind == MKind::Interface;
}

} // namespace

// Writes the top module and, through FormatNestedTypes, which calls back here, each type nested in
// it. The top module becomes comments followed by file-level declarations, a nested one becomes a
// C struct, union or enum with its members between braces. The parts follow C's rule that a type
// must be declared before it is used: typedefs, nested types, prototypes, then variables or
// fields.
wxString AX_GeneModuleC::FormatModuleDefinition(MClass& cls, AX_CSourceData& keeper)
{
    const bool nested = IsNested();
    wxString text;
    if (!nested) {
        if (!cls.m_documentation.empty())
            text += FormatDocComment(wxString(), CommentSafe(cls.m_documentation));
        if (m_markerLevel != 0)
            text += "/* CMODULE=" + cls.m_uuid + ClassKeyFacts(cls, {true, true}) + " */\n\n";
    }
    // An inner typedef is complete in one line and returns early, without a CLASSDEF block or
    // members. A tag value of "unsigned long" on a class Id gives "typedef unsigned long Id;", and
    // an empty tag falls back to int.
    if (cls.m_stereotype == "typedef" && cls.IsInnerClass()) {
        wxString aliased;
        cls.GetTag("typedefval", aliased);
        aliased = NeutralText(aliased);
        return text + "typedef " + (aliased.empty() ? wxString("int") : aliased) + " " +
               cls.m_name + ";\n";
    }

    if (!cls.m_parameters.empty())
        text += "\n" + m_indent + "/* WARNING: This language does not support templates! */\n\n";
    if (nested && !cls.m_documentation.empty())
        text += FormatDocComment(m_indent, CommentSafe(cls.m_documentation));
    if (nested) {
        wxString head;
        // The keyword is written only on the first nesting level. Deeper types stand between the
        // braces of another struct, where C does not allow a typedef. The closing line below has
        // the matching condition.
        if (cls.HasConstraint("typedef") && m_nestingDepth <= 1)
            head += "typedef ";
        if (cls.m_stereotype == "union") {
            if (cls.HasConstraint("static"))
                head += "static ";
            head += "union ";
        } else if (cls.m_stereotype == "enumeration") {
            head += "enum ";
        } else {
            if (cls.HasConstraint("static"))
                head += "static ";
            head += "struct ";
        }
        text += m_indent + head + cls.m_name + "\n" + m_indent + "{\n";
    } else {
        text += m_indent + "/* -- Module: " + CommentSafe(cls.m_name) + " -- */\n";
    }
    if (m_markerLevel != 0) {
        const wxString kept = keeper.GetClassDefBlock(cls.m_uuid);
        // An empty block gets the indent alone, so that the end marker lines up with the begin
        // marker. Kept text goes back without any indent added, since it brings its own.
        text += m_indent + "/*#UBLK-BEG-CLASSDEF*/ /* " + cls.m_uuid + " */\n" +
                (kept.empty() ? m_indent : kept) + "/*#UBLK-END-CLASSDEF*/\n\n";
    }
    if (!nested)
        text += "\n";

    // This pass writes only the attributes marked as typedef; the others follow at the end through
    // FormatAttributeDeclarations.
    for (const int v : kHeaderOrder)
        text += FormatAttributes(cls, v, true, false);
    for (const int v : kHeaderOrder) {
        const wxString types = FormatNestedTypes(cls, v, keeper);
        if (!types.empty())
            text += types + "\n";
    }
    // FormatFunctionPrototypes returns nothing for a nested type, so this remark is the only trace
    // of its operations.
    if (nested && !cls.m_operations.empty())
        text += m_indent + m_indentUnit + "/* operations not allowed for struct, union or enum */\n\n";
    for (const int v : kHeaderOrder) {
        const wxString prototypes = FormatFunctionPrototypes(cls, v, keeper);
        if (!prototypes.empty())
            text += prototypes + "\n";
    }
    // A module that is an enumeration is its enum type.
    const bool enumModule = !nested && cls.m_stereotype == "enumeration";
    // The brace opens only now because nested types and prototypes cannot stand inside an enum;
    // between these braces only the literals follow.
    if (enumModule)
        text += m_indent + "enum " + cls.m_name + "\n" + m_indent + "{\n";
    for (const int v : kHeaderOrder)
        text += FormatAttributeDeclarations(cls, v);
    if (enumModule)
        text += m_indent + "};\n";

    if (nested) {
        text += m_indent + "}";
        // On the first level the name completes the typedef: "typedef struct Point { ... }
        // Point;". On a deeper level there is no typedef keyword, and the same name declares a
        // field of the enclosing struct: "struct Point { ... } Point;". Without it the enclosing
        // struct would have no named field of that type.
        if (cls.HasConstraint("typedef") || m_nestingDepth > 1)
            text += " " + cls.m_name;
        text += ";\n\n";
    } else {
        text += "\n";
    }
    return text;
}

// Writes the class-like members of one visibility in model order. The caller runs it once per
// entry of kHeaderOrder.
wxString AX_GeneModuleC::FormatNestedTypes(MClass& cls, int visibility, AX_CSourceData& keeper)
{
    wxString text;
    for (MElement* member : cls.m_members) {
        if (!IsClassLike(member) || !member->m_generate || member->m_visibility != visibility)
            continue;
        auto* nested = dynamic_cast<MClass*>(member);
        if (!nested)
            continue;
        // Lives for one pass of the loop, so each nested type starts from the same indent. The
        // nesting depth has no such guard: the increment and decrement around the call must stay
        // paired, because the typedef and closing-name rules depend on it.
        NestedIndent indent(m_indent, m_indentUnit);
        text += "\n";
        ++m_nestingDepth;
        text += FormatModuleDefinition(*nested, keeper);
        --m_nestingDepth;
    }
    return text;
}

// One writer for header and implementation. Each call covers one visibility and either the
// typedefs or the other attributes; the latter are followed by the variables that come from
// associations. The same filters serve declaration and definition, so a change here affects both
// files.
wxString AX_GeneModuleC::FormatAttributes(const MClass& cls, int visibility, bool typedefGroup,
                                          bool implementation)
{
    const bool nested = IsNested();
    const bool isEnum = cls.m_stereotype == "enumeration";
    const wxString prefix = Models().GetAttributePrefix();
    const wxString lead = nested ? m_indent + m_indentUnit : m_indent;
    // Documentation goes into the header or the implementation file, depending on the model's
    // setting, but not into both.
    const bool docHere = implementation == m_docInImplementation;
    // True only for plain variables of a top module in the header, the ones that need "extern".
    // Fields, typedefs, literals and definitions must not get it.
    const bool declarations = !implementation && !nested && !typedefGroup && !isEnum;

    // Filtered beforehand because the commas between enum literals depend on the position in this
    // list. With A, B and C, where B is not generated, A gets a comma and C, being last, gets
    // none.
    std::vector<const MElement*> candidates;
    for (const auto& attribute : cls.m_attributes)
        if (attribute->m_generate)
            candidates.push_back(attribute.get());

    wxString lines;
    // An enumeration's members are constants of its definition in the
    // header; the implementation file has nothing to define for them.
    if (!(implementation && isEnum)) {
        for (size_t i = 0; i < candidates.size(); ++i) {
            const MElement& attribute = *candidates[i];
            // An enumeration's literals are all written in its definition,
            // with the first visibility the header writes, whatever their
            // own (a private literal is still a literal).
            const bool wanted = isEnum ? visibility == kHeaderOrder[0] : attribute.m_visibility == visibility;
            if (attribute.HasConstraint("typedef") != typedefGroup || !wanted)
                continue;
            // A static module variable is local to the implementation file,
            // which defines it; the header does not declare it.
            if (declarations && attribute.m_ownerScope == 1)
                continue;
            if (docHere && !attribute.m_documentation.empty()) {
                if (i != 0)
                    lines += "\n";
                lines += FormatDocComment(m_indent, CommentSafe(attribute.m_documentation));
            }
            if (m_markerLevel != 0)
                lines += m_indent + "/* attr=" + attribute.m_uuid + AttributeKeyFacts(attribute) + " */\n";
            wxString type = isEnum ? DefaultAttributeType(attribute) : VariableType(cls, attribute);
            wxString name = attribute.m_name;
            SplitArraySuffix(type, name);

            wxString line = lead;
            if (declarations)
                line += "extern ";
            for (const char* keyword : {"typedef", "auto", "register"})
                if (attribute.HasConstraint(keyword))
                    line += wxString(keyword) + " ";
            if (attribute.m_ownerScope == 1)
                line += "static ";
            // A type that already says const is left alone, so the qualifier does not appear
            // twice.
            if (attribute.m_changeability != 0 && !type.empty() && !TypeSaysConst(type))
                line += "const ";
            if (attribute.HasConstraint("volatile"))
                line += "volatile ";
            if (!isEnum)
                line += type + " ";
            // A name that starts with a parenthesis is a whole declarator such as
            // "(*handler)(int)"; a prefix would land before the parenthesis and break it.
            if (!isEnum && !name.empty() && !name.StartsWith("("))
                line += MemberPrefix(prefix, attribute);
            line += name;

            const wxString value = NeutralText(OneLineValue(attribute.m_valueText));
            // A literal or a definition gets a real initializer. In the header the value only
            // stays visible as a comment, because a struct field cannot be initialized and an
            // extern declaration should not define: a count of 5 gives "extern int count; //= 5;".
            // The declaration's own semicolon therefore comes before the comment, and the one
            // added below falls inside it.
            if (!value.empty())
                line += (isEnum || implementation ? " = " : "; //= ") + value;
            if (!isEnum)
                line += ";";
            else if (i + 1 < candidates.size())
                line += ",";
            lines += line + "\n";
        }
    }

    wxString associations;
    if (!typedefGroup && !isEnum) {
        const wxString external = !implementation && !nested ? wxString("extern ") : wxString();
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
            // The far end describes the variable: its name, documentation and key come from there,
            // while the own end contributes the aggregation. If AssociationAttribute returns
            // nothing, the documentation and key line are left out too.
            const auto variable = [&](const MAssociationEnd& own, const MAssociationEnd& other) {
                const wxString declaration = AssociationAttribute(own, other);
                if (declaration.empty())
                    return;
                if (docHere && !other.m_documentation.empty())
                    associations += FormatDocComment(m_indent, CommentSafe(other.m_documentation));
                if (m_markerLevel != 0)
                    associations += m_indent + "/* asse=" + other.m_uuid + AssociationKeyFacts(own, other) + " */\n";
                associations += lead + external + NeutralText(declaration) + ";\n\n";
            };
            if (far->m_visibility == visibility)
                variable(*mine, *far);
            // An association of a module with itself has both ends here, so a second variable is
            // written with the roles swapped. Its visibility is mapped first: 0 becomes 3, which
            // the header does not write, so this variable appears only among the definitions, and
            // 4 becomes 1.
            if (mine->m_typeUuid == far->m_typeUuid) {
                int own = mine->m_visibility;
                if (own == 0)
                    own = 3;
                else if (own == 4)
                    own = 1;
                if (own == visibility)
                    variable(*far, *mine);
            }
        }
    }

    wxString result = lines;
    if (!lines.empty() || !associations.empty()) {
        if (!lines.empty())
            result += "\n";
        result += associations;
    }
    return result;
}

wxString AX_GeneModuleC::FormatFunctionPrototypes(const MClass& cls, int visibility,
                                                  AX_CSourceData& keeper)
{
    if (IsNested())
        return wxString();
    wxString text;
    for (const auto& owned : cls.m_operations) {
        const auto* operation = static_cast<const MOperation*>(owned.get());
        // A static function is local to the implementation file: a
        // prototype in the header would declare it in every includer.
        if (operation->m_generate && operation->m_visibility == visibility &&
            operation->m_ownerScope != 1)
            text += FormatFunctionPrototype(cls, *operation, keeper);
    }
    return text;
}

wxString AX_GeneModuleC::FormatFunctionPrototype(const MClass& cls, const MOperation& operation,
                                                 AX_CSourceData& keeper)
{
    // Called for its effect on the keeper: the old key line counts as claimed, so an operation
    // that still exists is not listed among the removed ones.
    keeper.TakeHeaderMethod(operation.m_uuid);
    const wxString lead = IsNested() ? m_indent + m_indentUnit : m_indent;
    wxString text;
    if (!m_docInImplementation && !operation.m_documentation.empty())
        text += FormatDocComment(lead, CommentSafe(operation.m_documentation));
    // Written after the documentation so that it stands directly above the prototype, since the
    // keeper stores a signature with each key line.
    if (m_markerLevel != 0)
        text += lead + "/* METHOD=" + operation.m_uuid + " */\n";
    text += lead;
    if (operation.HasConstraint("extern"))
        text += "extern ";
    if (operation.m_ownerScope == 1)
        text += "static ";
    text += ReturnType(cls, operation) + " " + FunctionName(cls, operation) + "(";
    for (size_t i = 0; i < operation.m_parameters.size(); ++i) {
        const MElement& parameter = *operation.m_parameters[i];
        wxString type = ParameterType(cls, parameter);
        wxString name = parameter.m_name;
        SplitArraySuffix(type, name);
        text += (i ? ", " : "") + type;
        if (!name.empty())
            text += " " + name;
        // C has no default arguments: the value the model gives stays
        // visible as a comment.
        if (!parameter.m_valueText.empty())
            text += " /* = " + CommentSafe(NeutralText(parameter.m_valueText)) + " */";
    }
    return text + ");\n\n";
}

// Builds the declaration of the variable for one association end, without "extern" or the
// semicolon, which the caller adds. An empty result means that there is no variable, because the
// end is not navigable or not generated.
wxString AX_GeneModuleC::AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far)
{
    if (!far.m_navigable || !far.m_generate)
        return wxString();
    // A type text given in the model replaces the whole declaration, name and array size included;
    // nothing below is applied to it.
    if (!far.m_codeType.empty())
        return far.m_codeType;
    const long count = MultiplicityCount(far.m_multiplicity);

    // C has one name space for its types: a nested struct, union, enum or
    // typedef is named by its own name, not by its enclosing modules.
    wxString typeName = "__noName";
    if (const MElement* farClass = FindClassifier(far.m_typeUuid))
        typeName = farClass->m_name;
    wxString typeId = typeName;
    typeId.Replace(":", "_");

    // Without a role name the variable is named after the type: Order gives theOrder, or
    // theOrderList for a count of 0. This happens before "struct " or "enum " is put in front of
    // typeName, so the keyword does not get into the name. Colons become underscores because they
    // cannot be part of a C identifier.
    wxString name = MemberPrefix(Models().GetAttributePrefix(), far) +
                    (far.m_name.empty() ? "the" + typeId + (count == 0 ? "List" : "") : far.m_name);
    name.Replace(":", "_");
    bool byValue = own.m_aggregation == 2;
    // A module is no type: the variable points to a struct of its name; an
    // enumeration module is its enum type.
    if (const MClass* module = ModuleAt(far.m_typeUuid)) {
        if (module->m_stereotype == "enumeration") {
            typeName = "enum " + typeName;
        } else {
            typeName = "struct " + typeName;
            // Overrides the aggregation: a variable that refers to a module is a pointer even if
            // the own end would hold it by value. Enumerations keep the by-value form.
            byValue = false;
        }
    }
    // A count of 0 stands for a list without fixed size and costs one more level of indirection:
    // "struct Order ** theOrderList", or a single star when held by value.
    if (count == 0)
        return typeName + (byValue ? " * " : " ** ") + name;
    const wxString declaration = typeName + (byValue ? " " : " * ") + name;
    if (count == 1)
        return declaration;
    // The star belongs to the element type, so a count of 5 gives "struct Item * theItem[5]", an
    // array of five pointers and not a pointer to an array.
    return declaration + "[" + wxString::Format("%ld", count) + "]";
}
