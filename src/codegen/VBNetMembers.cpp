// The members of a VB.Net class: fields (enum members of an enumeration),
// association fields and the Subs, Functions, Properties, Events, Delegates
// and Declares with their METHOD blocks and End lines.

#include "codegen/AX_GeneModuleVBNet.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/IdentifierRules.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/ModelFacts.h"
#include "codegen/SourceLanguages.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"

#include <vector>

namespace {

// Trim works in place, so a copy is trimmed from both ends and the caller's text stays as it was.
// Uuids are passed through here before they are compared, and value texts before they are tested
// for being empty.
wxString Trimmed(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

// Model texts scope names with "::" while VB.Net uses a dot, so "shop::Book" becomes "shop.Book".
// A text without scopes comes back unchanged.
wxString DottedType(const wxString& type)
{
    wxString dotted = type;
    dotted.Replace("::", ".");
    return dotted;
}

// The words of a text split at blanks and tabs, empty words dropped.
std::vector<wxString> Words(const wxString& text)
{
    std::vector<wxString> words;
    wxString word;
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The loop stores a word only when it meets a blank after it, so a word that ends the text is
    // still pending here.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Moves the array bounds that end a type ("Integer(5)", "Archive(Of
// Patient)()") behind the name; a generic argument list ("(Of Patient)") is
// part of the type and stays.
void SplitArrayBounds(wxString& type, wxString& name)
{
    // The work is done on a copy, so that each early return leaves both type and name exactly as
    // they came in.
    wxString trimmed = type;
    trimmed.Trim(true);
    if (!trimmed.EndsWith(")"))
        return;
    // The parenthesis that opens the last group.
    int depth = 0;
    // The scan runs from the right and stops at the partner of the final ")". For "Archive(Of
    // Patient)()" that is the empty "()" group: the name gets "()" and the type becomes
    // "Archive(Of Patient)". Only this last group is ever moved. The value npos remains when the
    // parentheses do not balance.
    size_t open = wxString::npos;
    for (size_t i = trimmed.length(); i-- > 0;) {
        if (trimmed[i] == ')')
            ++depth;
        else if (trimmed[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    // An opening parenthesis at position 0 would leave nothing in front of it to serve as the
    // type, so such a text is not split.
    if (open == wxString::npos || open == 0)
        return;
    wxString inside = trimmed.Mid(open + 1, trimmed.length() - open - 2);
    inside.Trim(false);
    // VB.Net keywords ignore case, hence the comparison in lower case. Leading blanks were removed
    // just before, so "( Of Patient)" is recognized as a generic list too.
    if (inside.Lower().StartsWith("of ") || inside.Lower() == "of")
        return;
    name += trimmed.Mid(open);
    type = trimmed.Left(open);
    type.Trim(true);
}

} // namespace

// The "friend" constraint is tested before the visibility and combines only with value 2, giving
// "Protected Friend ". Every keyword ends in a blank and an unlisted visibility gives an empty
// string, so callers can append the result directly without adding a separator.
wxString AX_GeneModuleVBNet::AccessKeyword(const MElement& element)
{
    if (element.HasConstraint("friend"))
        return element.m_visibility == 2 ? "Protected Friend " : "Friend ";
    switch (element.m_visibility) {
    case 1: return "Public ";
    case 2: return "Protected ";
    case 3: return "Private ";
    case 4: return "Friend ";
    default: return wxString();
    }
}

wxString AX_GeneModuleVBNet::EscapedName(const wxString& name)
{
    // A name that is a reserved word of VB.Net is written in brackets.
    return IsReservedWord(kLanguageVBNet, name) ? "[" + name + "]" : name;
}

wxString AX_GeneModuleVBNet::DefaultAttributeType(const MElement& attribute) const
{
    const wxString type = TypeText(attribute);
    return type.empty() || type == "???" ? wxString("Object") : DottedType(type);
}

wxString AX_GeneModuleVBNet::DefaultReturnType(const MElement& operation) const
{
    const wxString type = TypeText(operation);
    if (type.empty())
        return wxString();
    return type == "???" ? wxString("Object") : DottedType(type);
}

// Passing words such as ByVal are stored in the model as part of the parameter's type text, but
// VB.Net writes them before the parameter name. They are peeled off the front into keywords:
// "ByVal shop::Item" gives the keywords "ByVal" and the type "shop.Item". The caller's keywords
// string is overwritten, not extended.
wxString AX_GeneModuleVBNet::SplitParameterType(const MElement& parameter, wxString& keywords)
{
    keywords.clear();
    const wxString& text = parameter.m_typeText;
    if (text.empty() || text == "???")
        return "Object";
    wxString type = DottedType(text);
    for (;;) {
        const size_t blank = type.find(' ');
        if (blank == wxString::npos)
            break;
        const wxString word = type.Left(blank);
        const wxString lower = word.Lower();
        // The first word that is not a passing keyword ends the loop, so blanks within the type
        // itself, as in "Archive(Of Patient)", are left alone. The words are compared in lower
        // case but kept in the spelling of the model.
        if (lower != "byval" && lower != "byref" && lower != "paramarray")
            break;
        keywords += (keywords.empty() ? wxString() : wxString(" ")) + word;
        type = type.Mid(blank + 1);
    }
    return type;
}

// Builds the attribute lines first and the association fields after them, in two separate strings.
// Attributes that are not generated are passed over. For an enumeration a line has no access
// keyword, no prefix and no "As" clause, and association fields are left out altogether.
wxString AX_GeneModuleVBNet::FormatAttributes(const MClass& cls)
{
    const bool isEnum = cls.m_stereotype == "enumeration";
    const wxString prefix = Models().GetAttributePrefix();
    const wxString lead = m_indent + m_indentUnit;

    wxString lines;
    bool first = true;
    for (const auto& owned : cls.m_attributes) {
        const MElement& attribute = *owned;
        if (!attribute.m_generate)
            continue;
        if (!attribute.m_documentation.empty()) {
            // A documented attribute is set off from the one before it by an empty line. The flag
            // is cleared only by attributes that are really written, so skipped ones at the start
            // do not cause a leading empty line.
            if (!first)
                lines += "\n";
            lines += FormatQuoteComment(lead, attribute.m_documentation);
        }
        first = false;
        if (m_markerLevel != 0)
            lines += lead + "' attr=" + attribute.m_uuid + AttributeKeyFacts(attribute) + "\n";
        wxString line = lead;
        if (!isEnum)
            line += AccessKeyword(attribute);
        // "Static" declares a local variable only; a field of the class
        // itself is "Shared".
        // A constant is shared by itself ("Shared Const" does not compile):
        // only a shared read-only attribute with a value is one. An
        // instance's read-only field, and one without a value, is "ReadOnly".
        const bool readOnly = attribute.m_changeability != 0;
        const bool shared = attribute.m_ownerScope == 1 || attribute.HasConstraint("shared");
        // This is settled before any keyword is written, because "Shared " comes first in the line
        // and must be withheld for a constant. A shared read-only Limit with the value 5 and a
        // type accepted by IsConstantType gives "Const Limit As Integer = 5"; without the value it
        // gives "Shared ReadOnly Limit As Integer". A name with "(" carries array bounds, and an
        // array cannot be a Const.
        const bool constant = readOnly && shared && !attribute.HasConstraint("dim") && !isEnum &&
                              !Trimmed(attribute.m_valueText).empty() &&
                              !attribute.m_name.Contains("(") &&
                              IsConstantType(cls, DefaultAttributeType(attribute));
        if (shared && !constant)
            line += "Shared ";
        if (readOnly && !isEnum) {
            line += constant ? "Const " : "ReadOnly ";
        } else if (attribute.HasConstraint("writeonly")) {
            line += "WriteOnly ";
        }
        if (attribute.HasConstraint("dim"))
            line += "Dim ";
        if (attribute.HasConstraint("withevents"))
            line += "WithEvents ";

        wxString type = DefaultAttributeType(attribute);
        wxString name = attribute.m_name;
        // Must run before name and type are appended, since it changes both: the type "Integer(5)"
        // with the name "marks" is written as "marks(5) As Integer".
        SplitArrayBounds(type, name);
        if (!isEnum)
            line += MemberPrefix(prefix, attribute);
        line += name;
        if (!isEnum)
            line += " As " + type;
        const wxString value = Trimmed(NeutralText(attribute.m_valueText));
        if (!value.empty())
            line += " = " + value;
        lines += line + "\n";
    }

    wxString associations;
    if (!isEnum) {
        for (const wxString uuid : cls.m_links) {
            MElement* found = Models().FindElement(uuid);
            // The links of a class hold other kinds of relationships as well, such as the
            // realizations that ImplementedMember looks for. Only associations and communication
            // paths give fields.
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
            // Writes the field for the end called other, as seen from the class at own.
            // AssociationAttribute returns an empty text when that end is not navigable or not
            // generated, and then neither documentation nor marker line may be written, so this is
            // tested first.
            const auto field = [&](const MAssociationEnd& own, const MAssociationEnd& other) {
                const wxString declaration = AssociationAttribute(own, other);
                if (declaration.empty())
                    return;
                if (!other.m_documentation.empty())
                    associations += FormatQuoteComment(lead, other.m_documentation);
                if (m_markerLevel != 0)
                    associations += lead + "' asse=" + other.m_uuid + AssociationKeyFacts(own, other) + DeclaredKeyFact(other) + "\n";
                associations += lead + NeutralText(declaration) + "\n\n";
            };
            field(*mine, *far);
            // When a class is associated with itself, both ends belong to it and each may need its
            // own field. The second call swaps the ends; without it only one direction would be
            // declared.
            if (mine->m_typeUuid == far->m_typeUuid)
                field(*far, *mine);
        }
    }

    // An enumeration ends right after its last member.
    wxString result = lines;
    if (!lines.empty() && !isEnum)
        result += "\n";
    return result + associations;
}

// Writes three groups in a fixed order: the class's own operations, MustOverride declarations for
// interface operations that the class does not declare, and stubs for what remains to be
// implemented. The last two groups carry the closing "''+noeng" comment. The cast relies on
// m_operations holding nothing but MOperation objects.
wxString AX_GeneModuleVBNet::FormatOperations(const MClass& cls, AX_VBNetSourceData& keeper)
{
    if (cls.m_stereotype == "enumeration")
        return wxString();
    wxString text;
    for (const auto& owned : cls.m_operations) {
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (operation->m_generate)
            text += FormatOperation(cls, *operation, keeper);
    }
    // An abstract class leaves the operations of the interfaces it realizes
    // to its subclasses, but must still say which of its members implement
    // them. The model does not hold these declarations: the closing comment
    // keeps reading the code back from making them operations of the class.
    const wxString lead = m_indent + m_indentUnit;
    for (const MOperation* operation : javacs::UndeclaredInterfaceOperations(Models(), cls)) {
        const wxString returnType = DefaultReturnType(*operation);
        text += lead + "Public MustOverride " + (returnType.empty() ? "Sub " : "Function ") +
                EscapedName(operation->m_name) + "(";
        // A parameter without a name still needs one in the code, so it is numbered by its
        // position from 1: an unnamed second parameter becomes "_n2". FormatStub and
        // FormatOperation follow the same scheme.
        for (size_t i = 0; i < operation->m_parameters.size(); ++i) {
            const MElement& parameter = *operation->m_parameters[i];
            wxString keywords;
            const wxString type = SplitParameterType(parameter, keywords);
            text += (i ? ", " : "") + (keywords.empty() ? wxString() : keywords + " ") +
                    (parameter.m_name.empty() ? wxString::Format("_n%zu", i + 1)
                                              : EscapedName(parameter.m_name)) +
                    " As " + type;
        }
        text += ")" + (returnType.empty() ? wxString() : " As " + returnType) + " Implements " +
                ImplementedMember(cls, *operation) + "  ''+noeng\n\n";
    }
    // A concrete class must implement what its interfaces and MustInherit
    // bases leave open: each gets a stub whose body is a user block.
    for (const javacs::MissingOperation& missing : javacs::OperationsToImplement(Models(), cls))
        text += FormatStub(missing, keeper);
    return text;
}

// Return and parameter types are passed through the binding of the missing operation, so that they
// are written in terms of the implementing class. An operation left open by a base class is marked
// "Overrides"; one from an interface gets an "Implements" clause instead.
wxString AX_GeneModuleVBNet::FormatStub(const javacs::MissingOperation& missing, AX_VBNetSourceData& keeper)
{
    const MOperation& operation = *missing.operation;
    const wxString lead = m_indent + m_indentUnit;
    const wxString returnType = javacs::BoundType(DefaultReturnType(operation), missing.binding);
    const wxString kind = returnType.empty() ? "Sub" : "Function";
    wxString text = lead + "Public " + (missing.abstractInBase ? "Overrides " : "") + kind + " " +
                    EscapedName(operation.m_name) + "(";
    for (size_t i = 0; i < operation.m_parameters.size(); ++i) {
        const MElement& parameter = *operation.m_parameters[i];
        wxString keywords;
        const wxString type = javacs::BoundType(SplitParameterType(parameter, keywords), missing.binding);
        text += (i ? ", " : "") + (keywords.empty() ? wxString() : keywords + " ") +
                (parameter.m_name.empty() ? wxString::Format("_n%zu", i + 1) : EscapedName(parameter.m_name)) +
                " As " + type;
    }
    text += ")";
    if (!returnType.empty())
        text += " As " + returnType;
    if (!missing.abstractInBase) {
        // The clause names the interface that owns the operation. If the owner cannot be found in
        // the model, the clause is left out and the stub is still written.
        const MElement* owner = Models().FindElement(operation.m_ownerUuid);
        if (owner)
            text += " Implements " + BaseName(*owner) + "." + EscapedName(operation.m_name);
    }
    // The closing comment keeps reading the code back from taking the stub
    // for an operation of the class.
    text += "  ''+noeng\n";
    // The default body of a Function returns Nothing, while that of a Sub is just indentation.
    // Both end with the indentation of the line that follows, so the closing marker or End line
    // can be appended directly.
    const wxString body =
        lead + (returnType.empty() ? wxString() : m_indentUnit + "Return Nothing\n" + lead);
    // A Function's body already contains its line break, so only a Sub needs one added here to
    // keep the End line from joining the empty body line.
    if (m_markerLevel == 0)
        return text + body + (returnType.empty() ? "\n" + lead : wxString()) + "End " + kind + "\n";
    // The stub has no operation of its own in the model, so its user block is stored under the
    // uuid of the inherited or interface operation. The default body is used only when no text was
    // kept under that uuid.
    wxString block = keeper.TakeMethodBody(operation.m_uuid);
    if (block.empty())
        block = body;
    return text + lead + "'#UBLK-BEG-METHOD " + operation.m_uuid + "\n" + block + "'#UBLK-END-METHOD\n" +
           lead + "End " + kind + "\n\n";
}

// Finds the interface member that an operation fulfils, in the form "Interface.Member" used by the
// Implements clause. Operations are matched by signature, and the first match in link order wins.
// An empty result means that none of the classes realized directly declares such an operation.
wxString AX_GeneModuleVBNet::ImplementedMember(const MClass& cls, const MOperation& operation) const
{
    for (const wxString uuid : cls.m_links) {
        const MElement* found = Models().FindElement(uuid);
        if (!found || !found->m_generate || found->m_kind != MKind::Realization)
            continue;
        const auto* relationship = dynamic_cast<const MDirectedRelationship*>(found);
        // A link to a realization may also exist because another class realizes this one. Only
        // those with this class as their source lead to a contract it has to fulfil.
        if (!relationship || Trimmed(relationship->m_sourceUuid) != cls.m_uuid)
            continue;
        const auto* contract = dynamic_cast<const MClass*>(Models().FindElement(Trimmed(relationship->m_targetUuid)));
        if (!contract)
            continue;
        for (const auto& owned : contract->m_operations) {
            const auto* candidate = static_cast<const MOperation*>(owned.get());
            if (candidate->m_generate && javacs::SameSignature(*candidate, operation))
                return BaseName(*contract) + "." + EscapedName(candidate->m_name);
        }
    }
    return wxString();
}

// Puts the declaration together strictly from left to right: access, modifiers, kind, name,
// parameters, result and clauses, followed by the method block and End line. The kind is kept in a
// variable because the End line has to repeat it. Constraints on the operation select most of the
// parts.
wxString AX_GeneModuleVBNet::FormatOperation(const MClass& cls, const MOperation& operation,
                                             AX_VBNetSourceData& keeper)
{
    const wxString lead = m_indent + m_indentUnit;
    wxString text;
    if (!operation.m_documentation.empty())
        text += FormatQuoteComment(lead, operation.m_documentation);
    const wxString condition = TagValue(operation, "ic_condition");
    if (!condition.empty())
        text += lead + "<" + condition + ">\n";

    // These flags depend on each other: "property" takes precedence over "event", and "custom"
    // counts only together with an event. The order of the lines matters for that reason.
    const bool isProperty = operation.HasConstraint("property");
    const bool isEvent = !isProperty && operation.HasConstraint("event");
    const bool isCustom = isEvent && operation.HasConstraint("custom");
    const bool isDeclare = operation.HasConstraint("extern");
    const bool isDelegate = operation.HasConstraint("delegate");
    const bool isInterface = cls.m_kind == MKind::Interface;

    // An interface member takes no access keyword.
    if (!isInterface)
        text += lead + AccessKeyword(operation);
    else
        text += lead;
    // ReadOnly and WriteOnly belong to properties; on a Sub or Function they
    // do not compile.
    if (isProperty) {
        if (operation.m_isQuery)
            text += "ReadOnly ";
        else if (operation.HasConstraint("writeonly"))
            text += "WriteOnly ";
    }
    if (operation.m_isAbstract && !isInterface)
        text += "MustOverride ";
    // Modifiers are written in the order of this table, whatever order the model lists the
    // constraints in. "Shared" and "Overrides" can also follow from the model itself further down,
    // where the constraint is tested again so that neither word is written twice.
    static const char* const kModifiers[][2] = {
        {"notoverridable", "NotOverridable "}, {"overloads", "Overloads "}, {"overrides", "Overrides "},
        {"overridable", "Overridable "},       {"default", "Default "},     {"shadows", "Shadows "},
        {"shared", "Shared "}};
    for (const auto& modifier : kModifiers)
        if (operation.HasConstraint(modifier[0]))
            text += modifier[1];
    if (!isInterface && operation.m_ownerScope == 1 && !operation.HasConstraint("shared"))
        text += "Shared ";
    // A member that replaces an abstract or overridable member of a base
    // class must say so, or it shadows that member.
    if (!isInterface && !operation.m_isAbstract && !operation.HasConstraint("overrides") &&
        javacs::OverridesInheritedOperation(Models(), cls, operation))
        text += "Overrides ";

    wxString library;
    wxString alias;
    if (isDeclare) {
        text += "Declare ";
        // The tag holds an optional character set word, then the library, then an optional alias.
        // A value of Ansi "calc.dll" "Start" gives Declare Ansi, Lib "calc.dll" and Alias "Start".
        // Quotation marks are copied as they stand in the tag, and a blank always starts a new
        // word.
        const std::vector<wxString> words = Words(TagValue(operation, "externlib"));
        size_t at = 0;
        if (!words.empty() && (words[0] == "Unicode" || words[0] == "Ansi" || words[0] == "Auto")) {
            text += words[0] + " ";
            at = 1;
        }
        if (at < words.size())
            library = words[at];
        if (at + 1 < words.size())
            alias = words[at + 1];
    }
    if (isDelegate)
        text += "Delegate ";

    const wxString returnType = DefaultReturnType(operation);
    wxString kind;
    if (isProperty) {
        kind = "Property";
    } else if (isEvent) {
        if (isCustom)
            text += "Custom ";
        kind = "Event";
    } else {
        kind = returnType.empty() ? "Sub" : "Function";
    }
    // An Event never gets an "As" clause after its parameters, even if the model holds a result
    // type for it. For a Sub the result type is empty anyway.
    const bool typed = kind == "Property" || kind == "Function";
    text += kind + " " + EscapedName(operation.m_name);
    if (isDeclare) {
        text += " Lib ";
        if (!library.empty())
            text += library + " ";
        if (!alias.empty())
            text += "Alias " + alias + " ";
    }
    const wxString functionTemplate = TagValue(operation, "functempl");
    if (!functionTemplate.empty())
        text += "(Of " + functionTemplate + ")";
    text += "(";
    for (size_t i = 0; i < operation.m_parameters.size(); ++i) {
        const MElement& parameter = *operation.m_parameters[i];
        wxString keywords;
        const wxString type = SplitParameterType(parameter, keywords);
        text += i ? ", " : "";
        if (!keywords.empty())
            text += keywords + " ";
        text += parameter.m_name.empty() ? wxString::Format("_n%zu", i + 1) : EscapedName(parameter.m_name);
        // The type can be empty when the model text consists of a passing keyword and a blank
        // only, as in "ByVal ". No "As" is written then.
        if (!type.empty())
            text += " As " + type;
        if (!parameter.m_valueText.empty())
            text += " = " + NeutralText(parameter.m_valueText);
    }
    text += ")";
    if (typed && !returnType.empty())
        text += " As " + returnType;
    const wxString initializer = TagValue(operation, "ic_initm");
    if (!initializer.empty())
        text += " " + initializer;
    wxString implements = TagValue(operation, "implements");
    // An explicit "implements" tag takes precedence. The realized interfaces are searched only
    // when the tag is empty, and never for members of an interface.
    if (implements.empty() && !isInterface)
        implements = ImplementedMember(cls, operation);
    if (!implements.empty())
        text += " Implements " + implements;
    const wxString handles = TagValue(operation, "handles");
    if (!handles.empty())
        text += "\n" + lead + m_indentUnit + "Handles " + handles;

    // Decides both whether an End line is written and whether code from the model may be inserted.
    // An ordinary event is a single declaration, but a custom event has a block and needs its "End
    // Event".
    const bool hasBody =
        isCustom || !(isInterface || isDeclare || isEvent || isDelegate || operation.m_isAbstract);
    if (m_markerLevel != 0) {
        // The uuid in the opening marker is the key under which the keeper finds the user's text
        // for this operation. FormatMethodBlock ends its own text with indentation and the kept
        // text is inserted unchanged, so nothing is added before the closing marker.
        text += "\n" + lead + "'#UBLK-BEG-METHOD " + operation.m_uuid + "\n" +
                FormatMethodBlock(keeper.TakeMethodBody(operation.m_uuid), operation, hasBody) +
                "'#UBLK-END-METHOD";
        if (Models().IsMethodCodeInModel())
            text += " --integral--";
    } else {
        // Without markers no kept text is looked up, so the empty body makes FormatMethodBlock
        // fall back on the implementation held in the model.
        text += "\n" + FormatMethodBlock(wxString(), operation, hasBody);
    }
    if (hasBody)
        text += "\n" + lead + "End " + kind;
    text += "\n";
    if (m_markerLevel != 0)
        text += "\n";
    return text;
}

// Chooses between the text kept from the existing source and the implementation in the model. Kept
// text is returned unchanged, even for an operation without a body, unless the model is set to
// hold the method code; in that case only the implementation counts. With nothing to insert, the
// result is just the indentation for what follows.
wxString AX_GeneModuleVBNet::FormatMethodBlock(const wxString& body, const MOperation& operation,
                                               bool hasBody) const
{
    const bool inModel = Models().IsMethodCodeInModel();
    if (!body.empty() && !inModel)
        return body;
    const wxString lead = m_indent + m_indentUnit;
    const wxString code = NeutralText(operation.m_implementation);
    if (!hasBody || code.empty())
        return lead;
    wxString block;
    size_t start = 0;
    while (start < code.length()) {
        size_t end = code.find('\n', start);
        if (end == wxString::npos)
            end = code.length();
        wxString line = code.Mid(start, end - start);
        // Implementations may have Windows line ends. Removing the "\r" before the test for an
        // empty line makes "a = 1\r\n\r\nb = 2" give two indented lines, with the empty one
        // between them dropped.
        if (line.EndsWith("\r"))
            line.RemoveLast();
        if (!line.empty())
            block += lead + m_indentUnit + line + "\n";
        // Steps over the line break. After a last line without one, start lies beyond the length
        // and the loop ends.
        start = end + 1;
    }
    return block + lead;
}

// Builds the declaration of the field through which the class at own reaches the class at far,
// without indentation or line break. An empty result means that there is no field. Whether the far
// object is held by value is read from the aggregation of the own end, while name, access and
// multiplicity come from the far end.
wxString AX_GeneModuleVBNet::AssociationAttribute(const MAssociationEnd& own,
                                                  const MAssociationEnd& far)
{
    if (!far.m_navigable || !far.m_generate)
        return wxString();
    // A declaration stored with the end replaces everything that would be built below, including
    // access keyword, name and prefix.
    if (!far.m_codeType.empty())
        return far.m_codeType;
    wxString text = AccessKeyword(far);
    // The count selects the form of the field: 1 gives a single object, 0 a list, and other values
    // an array of that size.
    const long count = MultiplicityCount(far.m_multiplicity);

    // These stand in when the class at the far end cannot be found, so that a declaration is still
    // written.
    wxString typeName = "__noname";
    wxString shortName = "__noName";
    wxString typeId = "__noName";
    if (const MElement* farClass = FindClassifier(far.m_typeUuid)) {
        typeName = DottedType(ElementNamespacedName(*farClass));
        shortName = farClass->m_name;
        typeId = typeName;
        // The name is used inside a list class name below, where a dot would separate scopes:
        // "shop.Item" becomes "shop_Item".
        typeId.Replace(".", "_");
    }

    wxString list = Models().GetListType(kLanguageVBNet);
    bool generic = false;
    // The list setting comes in several forms. "List<>" is generic and later becomes "List(Of
    // shop.Item)". A "?" at the end or the start is replaced by the class name, so "?List" gives
    // "shop_ItemList". An empty setting means ArrayList.
    if (list.EndsWith("<>")) {
        list.RemoveLast(2);
        generic = true;
    } else if (list.empty()) {
        list = "ArrayList";
    }
    if (list.EndsWith("?"))
        list = list.Left(list.length() - 1) + typeId;
    else if (list.StartsWith("?"))
        list = typeId + list.Mid(1);

    // An end without a role name is named after its class: "theItem", or "theItemList" when the
    // field is a list. Colons cannot appear in an identifier and are replaced afterwards.
    wxString name = MemberPrefix(Models().GetAttributePrefix(), far) +
                    (far.m_name.empty() ? "the" + shortName + (count == 0 ? "List" : "") : far.m_name);
    name.Replace(":", "_");
    const bool byValue = own.m_aggregation == 2;
    if (count == 1) {
        text += name + " As " + typeName;
        if (byValue)
            text += " = New " + typeName + "()";
    } else if (count == 0) {
        if (generic)
            list += "(Of " + typeName + ")";
        text += name + " As " + list;
        if (!byValue)
            text += " = New " + list + "()";
    } else if (byValue) {
        text += name + wxString::Format("(%ld)", count) + " As " + typeName;
    } else {
        text += name + "() As " + typeName + " = New " + typeName + wxString::Format("(%ld) {}", count);
    }
    return text;
}
