/*
 * Turns the model tree into UML elements by a recursive walk. WriteTopElement starts with the
 * model or a package; containers hand their children to WriteOwnedElements, which goes back
 * through WriteElement, the switch by kind. A typical writer makes its node, sets the id through
 * WriteId (which also notes stereotype names for the stubs written later by the frame), then adds
 * attributes, tags with constraints, and last its children. Values without an attribute of their
 * own travel as tags named "__K_...". A false result ends the walk, and the nodes made until then
 * stay in the tree.
 */
#include "interchange/xmi1/AX_XmiGeneratorUML11.h"

#include "model/MAction.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MAttribute.h"
#include "model/MBehaviorNode.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MControlNode.h"
#include "model/MDatatype.h"
#include "model/MDirectedRelationship.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MPseudoState.h"
#include "model/MStereotype.h"
#include "model/MTaggedValue.h"
#include "model/MTransition.h"
#include "model/ModelRec.h"
#include "persistence/XmiProjectSettings.h"
#include "persistence/XmiVocabulary.h"
#include "platform/Prompt.h"

#include <algorithm>

// A selector for WriteOwnedElements and not an element name: the ports chosen by it go into
// "UML:Namespace.ownedElement".
const char* const AX_XmiGeneratorUML11::kPortsOnly = "PORTS_ONLY";
// Selector and element name in one: WriteOwnedElements compares against it to leave the ports out,
// then uses the same text as the name of the holder.
const char* const AX_XmiGeneratorUML11::kSubstates = "UML:CompositeState.substate";

namespace {

// Every value is formatted as for the version "1.2", whatever the document's.
const wxString kVersion = "1.2";

// The node kind of an object node: the shared control node names have none
// for it, so it gets a name of its own in these documents.
constexpr int kObjectNode = 5;
const char* const kObjectNodeName = "objectnode";

wxString Visibility(const MElement* element)
{
    return FormatXmiVisibility(element->m_visibility, kVersion);
}

// Whether a datatype uuid is one of the short names that stand for the
// built-in types (nothing to write for them).
bool IsBuiltInDatatypeUuid(const wxString& uuid)
{
    // Settled before the scan, so that a long uuid counts as a real one even if it held nothing
    // but letters.
    if (uuid.length() > 36)
        return false;
    // One character other than an ASCII letter makes it a real uuid: "int" is built in, "int32" is
    // not, and a uuid with digits or hyphens is not. An empty text passes the loop untouched and
    // counts as built in, so WriteDataType leaves such a datatype out.
    for (wxUniChar c : uuid) {
        const auto value = c.GetValue();
        if (!((value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z')))
            return false;
    }
    return true;
}

bool HasMembers(const MContainer& container)
{
    return !container.m_members.empty();
}

} // namespace

// --- shared parts ---

bool AX_XmiGeneratorUML11::NullElement()
{
    // Returns false like TypeMismatch, so that a writer can record the error and leave in one
    // statement. Because the first error stays, the general "Generation error!" that WriteElement
    // reports afterwards does not replace this message.
    SetError("element points to NULL");
    return false;
}

// Reads the kind name from the element, so callers have to rule out null first.
bool AX_XmiGeneratorUML11::TypeMismatch(const MElement* element)
{
    SetError("type mismatch - " + element->GetKindName());
    return false;
}

// Lays the tool's values over the element's own tags and returns the result; the element itself is
// not changed. Own tags keep their order and new tool tags follow in the order given. With the own
// tags a=1 and __K_leaf=true, and the tool tags __K_leaf="" and __K_documentation="x", the list
// becomes a=1, __K_documentation=x.
AX_XmiGeneratorUML11::TagList AX_XmiGeneratorUML11::MergeToolTags(const MElement& element,
                                                                  const std::vector<ToolTag>& toolTags)
{
    TagList tags;
    tags.reserve(element.m_taggedValues.size() + toolTags.size());
    for (const auto& entry : element.m_taggedValues) {
        // Empty slots in the element's list are passed over, so the result may be shorter than the
        // size reserved for it.
        if (entry.item)
            tags.push_back({entry.item->GetName(), entry.item->GetValue(), entry.item->GetShow()});
    }
    for (const ToolTag& tool : toolTags) {
        auto found = std::find_if(tags.begin(), tags.end(),
                                  [&](const TagEntry& tag) { return tag.name == tool.name; });
        // An empty tool value means that the field is not set now, so a tag of that name left on
        // the element has to go. If there is none, nothing is added. The search stops at the first
        // match, so a second own tag of the same name would stay.
        if (tool.value.empty()) {
            if (found != tags.end())
                tags.erase(found);
        } else if (found != tags.end()) {
            // Only the value is replaced: the tag keeps its place and its show flag, so one marked
            // as shown still gets the "{show}" ending in WriteTagList.
            found->value = tool.value;
        } else {
            tags.push_back({tool.name, tool.value, false});
        }
    }
    return tags;
}

AX_XmiGeneratorUML11::TagList AX_XmiGeneratorUML11::ProjectSettingTags() const
{
    TagList tags;
    MModel* model = GetModel();
    // Without a model there are no settings, and the caller merges an empty list.
    if (!model)
        return tags;
    AutoUuidOff noUuid;
    // SetProjectSettingTags puts its tags on an element. A throwaway datatype takes them here, and
    // they are copied out before it goes out of scope, so the model's root needs no change.
    MDatatype scratch{wxString()};
    SetProjectSettingTags(scratch, model->GetProperties());
    for (const auto& entry : scratch.m_taggedValues)
        tags.push_back({entry.item->GetName(), entry.item->GetValue(), false});
    return tags;
}

void AX_XmiGeneratorUML11::WriteTagList(xmlNodePtr node, const TagList& tags)
{
    // Without tags no holder is made, so an element with nothing to say gets no empty
    // "UML:ModelElement.taggedValue".
    if (tags.empty() || !node)
        return;
    xmlNodePtr holder = AddChild(node, "UML:ModelElement.taggedValue");
    for (const TagEntry& tag : tags) {
        // Skipped only when name and value are both empty. A tag with a name and no value is still
        // written, with its "tag" attribute alone, because SetAttribute leaves out empty values.
        if (tag.name.empty() && tag.value.empty())
            continue;
        xmlNodePtr value = AddChild(holder, "UML:TaggedValue");
        SetAttribute(value, "tag", tag.name);
        // The format has no place for the show flag, so it rides at the end of the value: "abc"
        // becomes "abc{show}". A shown tag with an empty value becomes "{show}".
        SetAttribute(value, "value", tag.show ? tag.value + "{show}" : tag.value);
    }
}

// The common step of most writers: tags first, then the constraints, both under the element's own
// node. The element must not be null, since it is dereferenced at once. For that reason the result
// of WriteConstraints can be ignored: a null element is its one cause of failure.
void AX_XmiGeneratorUML11::WriteToolTagStep(xmlNodePtr node, MElement* element,
                                            const std::vector<ToolTag>& toolTags)
{
    WriteTagList(node, MergeToolTags(*element, toolTags));
    WriteConstraints(node, element);
}

bool AX_XmiGeneratorUML11::WriteTopElement(xmlNodePtr& content)
{
    // Starts the count afresh, so that the first pause does not depend on an earlier export.
    m_elementCounter = 0;
    MModel* model = GetModel();
    MPackage* package = GetPackage();
    if (!package)
        return NullElement();
    // The root is recognised by its uuid and not by its address. It becomes "UML:Model" and
    // carries the project settings; any other package, or any package when there is no model,
    // becomes a "UML:Package" directly below the content and carries no settings.
    if (model && model->GetRoot() && package->GetUuid() == model->GetRoot()->GetUuid())
        return WriteModel(content, model->GetRoot());
    return WritePackage(content, package);
}

bool AX_XmiGeneratorUML11::WriteElement(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    // Hands over control now and then during a long export. The test comes before the increment:
    // with an interval of 3, calls one to four pass and the fifth yields, then starts again from
    // one. Attributes, operations and parameters that a class writes directly do not pass here and
    // are not counted.
    if (m_elementCounter > kYieldInterval) {
        Prompt().Yield();
        m_elementCounter = 0;
    }
    ++m_elementCounter;
    // Stays true for a kind without a case below: such an element is left out and the export goes
    // on.
    bool ok = true;
    switch (element->GetKind()) {
    case MKind::Package: ok = WritePackage(node, element); break;
    case MKind::Class:
    case MKind::Interface: ok = WriteClass(node, element); break;
    case MKind::Attribute: ok = WriteAttribute(node, element); break;
    case MKind::Operation: ok = WriteOperation(node, element); break;
    case MKind::Parameter: ok = WriteParameter(node, element); break;
    case MKind::Note: ok = WriteComment(node, element); break;
    case MKind::Generalization:
    case MKind::Realization: ok = WriteGeneralization(node, element); break;
    case MKind::Dependency: ok = WriteDependency(node, element); break;
    case MKind::Association: ok = WriteAssociation(node, element); break;
    case MKind::AssociationEnd: ok = WriteAssociationEnd(node, element); break;
    case MKind::Stereotype: ok = WriteStereotype(node, element); break;
    case MKind::Datatype: ok = WriteDataType(node, element); break;
    case MKind::Actor: ok = WriteActor(node, element); break;
    case MKind::UseCase: ok = WriteUseCase(node, element); break;
    case MKind::Message:
    case MKind::SelfMessage:
    case MKind::ReturnMessage: ok = WriteMessage(node, element); break;
    case MKind::Link: ok = WriteLink(node, element); break;
    case MKind::Transition: ok = WriteTransition(node, element); break;
    case MKind::State:
    case MKind::PseudoState:
    case MKind::Action:
    case MKind::ControlNode:
    case MKind::Activity: ok = WriteStateVertex(node, element); break;
    case MKind::Object: ok = WriteClassifierRole(node, element); break;
    case MKind::Component: ok = WriteComponent(node, element); break;
    case MKind::Node: ok = WriteNode(node, element); break;
    case MKind::Collaboration: ok = WriteCollaboration(node, element); break;
    case MKind::Statemachine: ok = WriteStateMachine(node, element); break;
    case MKind::Port: ok = WritePort(node, element); break;
    case MKind::CommunicationPath: ok = WriteCommunicationPath(node, element); break;
    case MKind::ControlFlow:
    case MKind::ObjectFlow: ok = WriteActivityEdge(node, element); break;
    case MKind::Diagram: ok = WriteDiagram(node, element); break;
    default:
        // Constraint elements, interaction uses, artifacts, diagram records
        // and unknown kinds have no form in these documents.
        break;
    }
    // Every enclosing element comes through here as the failure travels up, but ReportFailure
    // keeps the first, so the trace names the innermost one. If a writer has already set its own
    // message, this call changes nothing. It matters for a bare false: when WriteClass calls
    // WriteAttribute with an element of another kind, no message is set there, and the class is
    // the element named in the trace.
    if (!ok)
        ReportFailure("Generation error!", element);
    return ok;
}

bool AX_XmiGeneratorUML11::WriteId(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    SetAttribute(node, "xmi.id", element->GetUuid());
    // A second identifier is written only when it says something new. If m_xmiUuid equals the uuid
    // already given as "xmi.id", or is empty, the attribute is left out.
    if (!element->m_xmiUuid.empty() && element->m_xmiUuid != element->GetUuid())
        SetAttribute(node, "xmi.uuid", element->m_xmiUuid);
    const wxString& stereotype = element->m_stereotype;
    // A stereotype given by name names no element of the document: a stub
    // gives every "stereotype" value an element to refer to. A text that is
    // the uuid of a model element (classes and relationships included, which
    // the model keeps in maps of their own) refers to that element as
    // relationships do; a stub of the same id would give the document that id
    // twice. Stereotypes and datatypes (the standard ones are filed under
    // their names) do not count.
    if (!stereotype.empty()) {
        // With no model there is nothing to search, so the text counts as a mere name and gets a
        // stub. A stereotype "entity" that matches no element also gets one; a text that is the
        // uuid of a class does not. Repeated names cost nothing, as AddImportedElement keeps one
        // of each.
        const MElement* named = GetModel() ? GetModel()->FindElement(stereotype) : nullptr;
        if (!named || named->GetKind() == MKind::Stereotype || named->GetKind() == MKind::Datatype)
            AddImportedElement(stereotype);
    }
    return true;
}

bool AX_XmiGeneratorUML11::WriteTaggedValues(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    // With no tool tags to lay over, the merge is a plain copy, so the element's own tags go out
    // unchanged and in order.
    WriteTagList(node, MergeToolTags(*element, {}));
    return true;
}

bool AX_XmiGeneratorUML11::WriteExpression(xmlNodePtr& node, MElement* element, const char* elementName)
{
    if (!element)
        return NullElement();
    // Both callers test the value text first. With an empty text the expression element would
    // still be made, but without a "body".
    SetAttribute(AddChild(node, elementName), "body", element->m_valueText);
    return true;
}

bool AX_XmiGeneratorUML11::WriteConstraints(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    if (element->m_constraints.empty())
        return true;
    // Made only when the list has entries. Each constraint then becomes "UML:Constraint" with its
    // text two levels down, in the "body" of a "UML:BooleanExpression", and points back to its
    // owner by uuid through "constrainedElement".
    xmlNodePtr holder = AddChild(node, "UML:ModelElement.constraint");
    for (const auto& entry : element->m_constraints) {
        const MConstraint* constraint = entry.item.get();
        if (!constraint)
            continue;
        xmlNodePtr written = AddChild(holder, "UML:Constraint");
        xmlNodePtr body = AddChild(written, "UML:Constraint.body");
        wxString text = constraint->m_valueText;
        // Marks a shown constraint as WriteTagList marks a shown tag: "x > 0" becomes "x >
        // 0{show}". Unlike there, an empty text gets no ending, so it stays empty and "body" is
        // left out.
        if (constraint->m_show && !text.empty())
            text += "{show}";
        SetAttribute(AddChild(body, "UML:BooleanExpression"), "body", text);
        SetAttribute(written, "constrainedElement", element->GetUuid());
    }
    return true;
}

// Writes what a container holds, in one of three modes. An empty containment takes ports, members
// and relationships together under "UML:Namespace.ownedElement", then the diagrams. kPortsOnly
// takes the ports and leaves members, relationships and diagrams alone. kSubstates takes
// everything but the ports, under the composite state's own holder. A composite state makes the
// last two calls one after the other, so each child is visited once.
bool AX_XmiGeneratorUML11::WriteOwnedElements(xmlNodePtr& node, MElement* element, const wxString& containment)
{
    if (!element)
        return NullElement();
    if (!element->IsContainer()) {
        ReportFailure("Element is not a container", element);
        return false;
    }
    // The cast rests on the IsContainer test above, which therefore has to stay in front of it.
    auto* container = static_cast<MContainer*>(element);
    // Packages alone keep stereotypes and datatypes in lists of their own; for other containers
    // the pointer is null and those steps are skipped.
    auto* package = container->GetKind() == MKind::Package ? static_cast<MPackage*>(container) : nullptr;
    const bool substates = containment == kSubstates;
    const bool portsOnly = containment == kPortsOnly;
    // Decides whether a holder is made at all. A class without ports, members and relationships
    // gets none. Ports do not count for substates, because that mode does not write them.
    const bool needed = (!container->m_ports.empty() && !substates) || !container->m_members.empty() ||
                        !container->m_relationships.empty() ||
                        (package && (!package->m_stereotypes.empty() || !package->m_datatypes.empty()));
    bool ok = true;
    if (needed) {
        const std::string name =
            containment.empty() || portsOnly ? std::string("UML:Namespace.ownedElement") : containment.utf8_string();
        xmlNodePtr owned = AddChild(node, name.c_str());
        // The walk shares ok by reference and tests it before each child, so after one failure the
        // rest of this list and the lists after it are passed over without further checks.
        auto walk = [&](const ChildList& list) {
            for (size_t i = 0; ok && i < list.size(); ++i)
                ok = WriteElement(owned, list[i]);
        };
        if (!substates)
            walk(container->m_ports);
        if (!portsOnly) {
            // Elements come before the relationships, which refer to them by uuid.
            walk(container->m_members);
            walk(container->m_relationships);
        }
        if (package) {
            for (size_t i = 0; ok && i < package->m_stereotypes.size(); ++i)
                ok = WriteElement(owned, package->m_stereotypes[i]);
            for (size_t i = 0; ok && i < package->m_datatypes.size(); ++i)
                ok = WriteElement(owned, package->m_datatypes[i]);
        }
    }
    // Outside the test for a holder, so a container whose sole content is diagrams is visited too.
    // The ports call of a composite state skips them, since the substates call that follows goes
    // through the same list.
    if (ok && !portsOnly) {
        for (size_t i = 0; ok && i < container->m_diagrams.size(); ++i)
            ok = WriteDiagram(node, container->m_diagrams[i]);
    }
    return ok;
}

// Takes part in the walk for its checks alone: null or an element of another kind stops the
// export, while a diagram passes without a node being made.
bool AX_XmiGeneratorUML11::WriteDiagram(xmlNodePtr&, MElement* element)
{
    if (!element)
        return NullElement();
    // The XMI 1.x export carries no diagrams.
    return element->GetKind() == MKind::Diagram ? true : TypeMismatch(element);
}

// --- model, packages and classifiers ---

bool AX_XmiGeneratorUML11::WriteModel(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    if (element->GetKind() != MKind::Package)
        return TypeMismatch(element);
    xmlNodePtr model = AddChild(node, "UML:Model");
    SetAttribute(model, "name", element->GetName());
    WriteId(model, element);
    // The project settings travel as tags of the model, set like the
    // element's own tags (an existing one keeps its place, also with an empty
    // value), followed by the documentation. The root itself is not changed,
    // so nothing of them is left on it for the next save.
    TagList tags = MergeToolTags(*element, {});
    // Merged by hand because an empty value means something else here than in MergeToolTags, where
    // it would remove the tag. With an own tag x=1 and a setting x="", the tag stays in its place
    // with an empty value and is written with its name alone.
    for (const TagEntry& setting : ProjectSettingTags()) {
        auto found = std::find_if(tags.begin(), tags.end(),
                                  [&](const TagEntry& tag) { return tag.name == setting.name; });
        if (found != tags.end())
            found->value = setting.value;
        else
            tags.push_back(setting);
    }
    // Here the rule of MergeToolTags applies again: an empty documentation removes the tag, a
    // filled one replaces the value in place or is added at the end. It follows the settings so
    // that the field of the element has the last word.
    auto documentation = std::find_if(tags.begin(), tags.end(),
                                      [](const TagEntry& tag) { return tag.name == "__K_documentation"; });
    if (element->m_documentation.empty()) {
        if (documentation != tags.end())
            tags.erase(documentation);
    } else if (documentation != tags.end()) {
        documentation->value = element->m_documentation;
    } else {
        tags.push_back({"__K_documentation", element->m_documentation, false});
    }
    // WriteToolTagStep would build the list from the element again and lose the settings merged
    // above, so its two halves are called separately.
    WriteTagList(model, tags);
    WriteConstraints(model, element);
    return WriteOwnedElements(model, element, wxString());
}

bool AX_XmiGeneratorUML11::WritePackage(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    if (element->GetKind() != MKind::Package)
        return TypeMismatch(element);
    xmlNodePtr package = AddChild(node, "UML:Package");
    WriteId(package, element);
    SetAttribute(package, "name", element->GetName());
    SetAttribute(package, "visibility", Visibility(element));
    SetAttributeAlways(package, "isRoot", FormatXmiBool(element->m_isRoot));
    SetAttributeAlways(package, "isLeaf", FormatXmiBool(element->m_isLeaf));
    SetAttributeAlways(package, "isAbstract", FormatXmiBool(element->m_isAbstract));
    SetAttribute(package, "stereotype", element->m_stereotype);
    // Compares the whole text, with case. For any other stereotype the attribute is missing and
    // not "false".
    if (element->m_stereotype == "subsystem")
        SetAttributeAlways(package, "isInstantiable", FormatXmiBool(element->m_isInstantiable));
    // These values win over tags of the same name on the package. Clearing the documentation of an
    // imported package, for example, also drops the "__K_documentation" tag that it may still
    // carry.
    WriteToolTagStep(package, element,
                     {{"__K_generate", FormatXmiFalse(element->m_generate)},
                      {"__K_documentation", element->m_documentation}});
    return WriteOwnedElements(package, element, wxString());
}

bool AX_XmiGeneratorUML11::WriteStereotype(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    // Only the stereotypes made by the tool (uuids of 39 characters) are
    // written; the standard ones every model has are not.
    if (element->GetUuid().length() <= 36)
        return true;
    xmlNodePtr stereotype = AddChild(node, "UML:Stereotype");
    if (element->GetKind() != MKind::Stereotype)
        return TypeMismatch(element);
    // The kind has been checked by now, which the cast to MStereotype for the base kind relies on.
    WriteId(stereotype, element);
    SetAttribute(stereotype, "name", element->GetName());
    SetAttribute(stereotype, "baseClass", ElementKindName(static_cast<MStereotype*>(element)->m_baseKind));
    return true;
}

bool AX_XmiGeneratorUML11::WriteDataType(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    // Tested before the node is made, so a built-in type leaves nothing behind. Attributes and
    // parameters still name it: a type uuid "int" goes out as it is in their "type" attribute.
    if (IsBuiltInDatatypeUuid(element->GetUuid()))
        return true;
    xmlNodePtr datatype = AddChild(node, "UML:DataType");
    WriteId(datatype, element);
    SetAttribute(datatype, "name", element->GetName());
    return true;
}

bool AX_XmiGeneratorUML11::WriteComment(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr comment = AddChild(node, "UML:Comment");
    SetAttribute(comment, "name", element->GetName());
    WriteId(comment, element);
    return WriteTaggedValues(comment, element);
}

bool AX_XmiGeneratorUML11::WriteClass(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    const bool isInterface = element->GetKind() == MKind::Interface;
    // Returns false without a message of its own, unlike TypeMismatch. The caller's report then
    // supplies "Generation error!" together with a trace.
    if (!isInterface && element->GetKind() != MKind::Class)
        return false;
    auto* cls = static_cast<MClass*>(element);
    Prompt().SetStatusText("Saving class " + cls->GetName(), 0);
    xmlNodePtr written = AddChild(node, isInterface ? "UML:Interface" : "UML:Class");
    WriteId(written, cls);
    SetAttribute(written, "name", cls->GetName());
    SetAttribute(written, "visibility", Visibility(cls));
    SetAttributeAlways(written, "isRoot", FormatXmiBool(cls->m_isRoot));
    SetAttributeAlways(written, "isLeaf", FormatXmiBool(cls->m_isLeaf));
    SetAttributeAlways(written, "isAbstract", FormatXmiBool(cls->m_isAbstract));
    // An interface shares everything else with a class, but gets neither of these two attributes.
    if (!isInterface) {
        SetAttribute(written, "stereotype", cls->m_stereotype);
        SetAttributeAlways(written, "isActive", FormatXmiBool(cls->m_isActive));
    }
    // Collects the fields that have no attribute in the format. A concurrency of 0 is turned into
    // an empty text, so the tag is left out and an old one removed; other values are formatted.
    // The same holds for the plain texts: an empty multiplicity or source file leaves no tag.
    WriteToolTagStep(written, cls,
                     {{"__K_concurrency", cls->m_concurrency == 0 ? wxString() : FormatXmiConcurrency(cls->m_concurrency)},
                      {"__K_multiplicity", cls->m_multiplicity},
                      {"__K_codelang", FormatXmiCodeLanguage(cls->m_codeLanguage)},
                      {"__K_generate", FormatXmiFalse(cls->m_generate)},
                      {"__K_sourcefile", cls->m_sourceFile},
                      {"__K_extradata", cls->m_extraData},
                      {"__K_documentation", cls->m_documentation}});
    bool ok = true;
    // Template parameters have a holder of their own, so that they cannot be taken for features.
    // They use the same writer as the parameters of an operation.
    if (!cls->m_parameters.empty()) {
        xmlNodePtr parameters = AddChild(written, "UML:ModelElement.templateParameter");
        for (size_t i = 0; ok && i < cls->m_parameters.size(); ++i)
            ok = WriteParameter(parameters, cls->m_parameters[i].get());
    }
    // One holder serves both lists, attributes first. It is made if either has entries, and a
    // failing attribute keeps the operations from being written.
    if (ok && (!cls->m_attributes.empty() || !cls->m_operations.empty())) {
        xmlNodePtr features = AddChild(written, "UML:Classifier.feature");
        for (size_t i = 0; ok && i < cls->m_attributes.size(); ++i)
            ok = WriteAttribute(features, cls->m_attributes[i].get());
        for (size_t i = 0; ok && i < cls->m_operations.size(); ++i)
            ok = WriteOperation(features, cls->m_operations[i].get());
    }
    // Nested elements come last, and only if the parameters and features went well.
    return ok && WriteOwnedElements(written, cls, wxString());
}

bool AX_XmiGeneratorUML11::WriteAttribute(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    if (element->GetKind() != MKind::Attribute)
        return false;
    auto* attribute = static_cast<MAttribute*>(element);
    xmlNodePtr written = AddChild(node, "UML:Attribute");
    WriteId(written, attribute);
    SetAttribute(written, "name", attribute->GetName());
    SetAttribute(written, "visibility", Visibility(attribute));
    SetAttributeAlways(written, "ownerScope", FormatXmiOwnerScope(attribute->m_ownerScope != 0));
    SetAttribute(written, "multiplicity", attribute->m_multiplicity);
    SetAttributeAlways(written, "changeable", FormatXmiChangeability(attribute->m_changeability, kVersion));
    // The type travels twice: here as the uuid of the element and below as the text in "__K_type".
    // For a type that was just typed in, with no uuid, this attribute is missing and the tag is
    // all that carries it.
    SetAttribute(written, "type", attribute->m_typeUuid);
    SetAttribute(written, "stereotype", attribute->m_stereotype);
    WriteToolTagStep(written, attribute,
                     {{"__K_type", attribute->m_typeText},
                      {"__K_derived", FormatXmiTrue(attribute->m_isDerived)},
                      {"__K_composite", FormatXmiFalse(attribute->m_composite)},
                      {"__K_documentation", attribute->m_documentation}});
    // The value text is nested below the attribute instead of being one of its XML attributes.
    // Without a text the whole branch is left out.
    if (!attribute->m_valueText.empty()) {
        xmlNodePtr initial = AddChild(written, "UML:Attribute.initialValue");
        WriteExpression(initial, attribute, "UML:Expression");
    }
    return true;
}

bool AX_XmiGeneratorUML11::WriteOperation(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Operation");
    WriteId(written, element);
    // By now the node stands in the tree with its id. On a mismatch it stays there, but the false
    // result ends the export.
    if (element->GetKind() != MKind::Operation)
        return TypeMismatch(element);
    auto* operation = static_cast<MOperation*>(element);
    SetAttribute(written, "name", operation->GetName());
    SetAttribute(written, "visibility", Visibility(operation));
    SetAttributeAlways(written, "ownerScope", FormatXmiOwnerScope(operation->m_ownerScope != 0));
    SetAttributeAlways(written, "isQuery", FormatXmiBool(operation->m_isQuery));
    SetAttributeAlways(written, "isPolymorphic", FormatXmiBool(operation->m_isPolymorphic));
    SetAttributeAlways(written, "concurrency", FormatXmiConcurrency(operation->m_concurrency));
    // An operation's documentation goes into this attribute, where most other writers use the tag
    // "__K_documentation". An own tag of that name is therefore not touched by the step below.
    SetAttribute(written, "specification", operation->m_documentation);
    SetAttribute(written, "stereotype", operation->m_stereotype);
    // Method bodies travel only if the project keeps its code in the model. When the property is
    // off, or there is no model, the empty value also removes a "__K_implementation" tag left on
    // the operation.
    const bool integral = GetModel() && GetModel()->GetProperties().integralMethodCode;
    WriteToolTagStep(written, operation,
                     {{"__K_derived", FormatXmiTrue(operation->m_isDerived)},
                      {"__K_leaf", FormatXmiTrue(operation->m_isLeaf)},
                      {"__K_abstract", FormatXmiTrue(operation->m_isAbstract)},
                      {"__K_implementation", integral ? operation->m_implementation : wxString()}});
    // Made without a test for parameters, since the return parameter goes into it in any case. An
    // operation without declared parameters thus has exactly one entry here.
    xmlNodePtr parameters = AddChild(written, "UML:BehavioralFeature.parameter");
    bool ok = true;
    for (size_t i = 0; ok && i < operation->m_parameters.size(); ++i)
        ok = WriteParameter(parameters, operation->m_parameters[i].get());
    // The return type travels as a parameter of the direction "return",
    // made for this step only.
    MParameter result{wxString()};
    // Reusing the stored uuid keeps the "xmi.id" of the return parameter the same from one export
    // to the next.
    if (!operation->m_returnParameterUuid.empty())
        result.SetUuid(operation->m_returnParameterUuid);
    // Text and uuid of the type are copied both, so WriteParameter treats the result like a
    // declared parameter: "type" for the uuid, "__K_type" for the text. Its name stays empty and
    // is left out.
    result.m_typeText = operation->m_typeText;
    result.m_typeUuid = operation->m_typeUuid;
    result.m_direction = 3;
    WriteParameter(parameters, &result);
    return ok;
}

bool AX_XmiGeneratorUML11::WriteParameter(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Parameter");
    WriteId(written, element);
    // Template parameters, declared parameters and the made-up return parameter all come through
    // here, and the cast below needs this check.
    if (element->GetKind() != MKind::Parameter)
        return TypeMismatch(element);
    auto* parameter = static_cast<MParameter*>(element);
    SetAttribute(written, "name", parameter->GetName());
    SetAttribute(written, "visibility", Visibility(parameter));
    SetAttributeAlways(written, "kind", FormatXmiDirection(parameter->m_direction));
    SetAttribute(written, "type", parameter->m_typeUuid);
    // A default value is nested like the initial value of an attribute, and an empty one leaves no
    // element.
    if (!parameter->m_valueText.empty()) {
        xmlNodePtr value = AddChild(written, "UML:Parameter.defaultValue");
        WriteExpression(value, parameter, "UML:Expression");
    }
    // The parameter's own tagged values and its documentation travel too:
    // the reader takes both, so neither is lost on the way back.
    WriteToolTagStep(written, parameter,
                     {{"__K_type", parameter->m_typeText}, {"__K_documentation", parameter->m_documentation}});
    return true;
}

// Actors and use cases differ in nothing but the element name, so both writers lead here. The kind
// and the name have to fit together: the kind is what the element is checked against, the name is
// what gets written before that check.
bool AX_XmiGeneratorUML11::WriteActorOrUseCase(xmlNodePtr& node, MElement* element, int kind,
                                               const char* elementName)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, elementName);
    WriteId(written, element);
    if (element->GetKind() != kind)
        return TypeMismatch(element);
    SetAttribute(written, "name", element->GetName());
    SetAttribute(written, "visibility", Visibility(element));
    SetAttributeAlways(written, "isRoot", FormatXmiBool(element->m_isRoot));
    SetAttributeAlways(written, "isLeaf", FormatXmiBool(element->m_isLeaf));
    SetAttributeAlways(written, "isAbstract", FormatXmiBool(element->m_isAbstract));
    SetAttribute(written, "stereotype", element->m_stereotype);
    WriteToolTagStep(written, element, {{"__K_documentation", element->m_documentation}});
    return WriteOwnedElements(written, element, wxString());
}

bool AX_XmiGeneratorUML11::WriteActor(xmlNodePtr& node, MElement* element)
{
    return WriteActorOrUseCase(node, element, MKind::Actor, "UML:Actor");
}

bool AX_XmiGeneratorUML11::WriteUseCase(xmlNodePtr& node, MElement* element)
{
    return WriteActorOrUseCase(node, element, MKind::UseCase, "UML:UseCase");
}

bool AX_XmiGeneratorUML11::WriteComponent(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    // As in WriteClass, a bare false leaves the message to the caller. The cast to MClass below
    // relies on this test.
    if (element->GetKind() != MKind::Component)
        return false;
    auto* component = static_cast<MClass*>(element);
    xmlNodePtr written = AddChild(node, "UML:Component");
    WriteId(written, component);
    SetAttribute(written, "name", component->GetName());
    SetAttribute(written, "stereotype", component->m_stereotype);
    WriteToolTagStep(written, component, {{"__K_documentation", component->m_documentation}});
    bool ok = true;
    // The operations follow the attributes, as in a class: the reader takes
    // both, so neither is lost on the way back.
    if (!component->m_attributes.empty() || !component->m_operations.empty()) {
        xmlNodePtr features = AddChild(written, "UML:Classifier.feature");
        for (size_t i = 0; ok && i < component->m_attributes.size(); ++i)
            ok = WriteAttribute(features, component->m_attributes[i].get());
        for (size_t i = 0; ok && i < component->m_operations.size(); ++i)
            ok = WriteOperation(features, component->m_operations[i].get());
    }
    return ok && WriteOwnedElements(written, component, wxString());
}

bool AX_XmiGeneratorUML11::WriteNode(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    if (element->GetKind() != MKind::Node)
        return false;
    xmlNodePtr written = AddChild(node, "UML:Node");
    WriteId(written, element);
    SetAttribute(written, "name", element->GetName());
    SetAttribute(written, "stereotype", element->m_stereotype);
    WriteToolTagStep(written, element, {{"__K_documentation", element->m_documentation}});
    return WriteOwnedElements(written, element, wxString());
}

bool AX_XmiGeneratorUML11::WritePort(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    if (element->GetKind() != MKind::Port)
        return false;
    // A port is an interface marked by the stereotype "__K_port", which the
    // stubs name; the port's own stereotype is not written.
    xmlNodePtr written = AddChild(node, "UML:Interface");
    // The id is set by hand because WriteId would note the port's own stereotype for a stub,
    // although that stereotype does not appear in the document. The rule for "xmi.uuid" is the
    // same as there.
    SetAttribute(written, "xmi.id", element->GetUuid());
    if (!element->m_xmiUuid.empty() && element->m_xmiUuid != element->GetUuid())
        SetAttribute(written, "xmi.uuid", element->m_xmiUuid);
    // The list holds each id once, so a document with ten ports still gets a single stub for this
    // name.
    AddImportedElement("__K_port");
    SetAttribute(written, "name", element->GetName());
    // A fixed value; the visibility kept on the port does not travel.
    SetAttributeAlways(written, "visibility", "public");
    SetAttributeAlways(written, "stereotype", "__K_port");
    WriteTaggedValues(written, element);
    WriteConstraints(written, element);
    return true;
}

// --- relationships ---

bool AX_XmiGeneratorUML11::WriteGeneralization(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Generalization");
    WriteId(written, element);
    if (element->GetKind() != MKind::Generalization && element->GetKind() != MKind::Realization)
        return TypeMismatch(element);
    auto* relation = static_cast<MDirectedRelationship*>(element);
    SetAttribute(written, "discriminator", relation->GetName());
    // The relation runs from the special to the general element. If Dog is the source and Animal
    // the target, "subtype" holds Dog's uuid and "supertype" Animal's. Generalizations and
    // realizations share this element name, and the relation's name goes into "discriminator".
    SetAttribute(written, "subtype", relation->m_sourceUuid);
    SetAttribute(written, "supertype", relation->m_targetUuid);
    SetAttribute(written, "visibility", Visibility(relation));
    SetAttribute(written, "stereotype", relation->m_stereotype);
    WriteToolTagStep(written, relation, {{"__K_documentation", relation->m_documentation}});
    return true;
}

bool AX_XmiGeneratorUML11::WriteDependency(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Dependency");
    WriteId(written, element);
    if (element->GetKind() != MKind::Dependency)
        return TypeMismatch(element);
    auto* relation = static_cast<MDirectedRelationship*>(element);
    SetAttribute(written, "name", relation->GetName());
    // The model files and the reader keep a dependency from its supplier to
    // its client.
    SetAttribute(written, "supplier", relation->m_sourceUuid);
    SetAttribute(written, "client", relation->m_targetUuid);
    SetAttribute(written, "visibility", Visibility(relation));
    SetAttribute(written, "stereotype", relation->m_stereotype);
    WriteToolTagStep(written, relation, {{"__K_documentation", relation->m_documentation}});
    return true;
}

bool AX_XmiGeneratorUML11::WriteAssociationKind(xmlNodePtr& node, MElement* element, int kind)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Association");
    WriteId(written, element);
    if (element->GetKind() != kind)
        return TypeMismatch(element);
    auto* association = static_cast<MAssociation*>(element);
    SetAttribute(written, "name", association->GetName());
    SetAttribute(written, "visibility", Visibility(association));
    SetAttribute(written, "stereotype", association->m_stereotype);
    std::vector<ToolTag> tags;
    // A communication path uses the same element as an association, so this tag is what tells them
    // apart. For a plain association the name is not in the list, and an own tag of that name
    // would stay as it is.
    if (kind == MKind::CommunicationPath)
        tags.push_back({"__K_assotype", "connector"});
    tags.push_back({"__K_documentation", association->m_documentation});
    WriteToolTagStep(written, association, tags);
    xmlNodePtr connection = AddChild(written, "UML:Association.connection");
    // Both results are stored before they are combined. Joining the calls directly with && would
    // skip the second end when the first fails. The ends are members of the association, so their
    // addresses cannot be null, and their order in the document tells which is which.
    const bool first = WriteAssociationEnd(connection, &association->m_end1);
    const bool second = WriteAssociationEnd(connection, &association->m_end2);
    return first && second;
}

bool AX_XmiGeneratorUML11::WriteAssociation(xmlNodePtr& node, MElement* element)
{
    return WriteAssociationKind(node, element, MKind::Association);
}

bool AX_XmiGeneratorUML11::WriteCommunicationPath(xmlNodePtr& node, MElement* element)
{
    return WriteAssociationKind(node, element, MKind::CommunicationPath);
}

bool AX_XmiGeneratorUML11::WriteAssociationEnd(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:AssociationEnd");
    // Makes the cast below valid. WriteId follows it here, so a mismatch leaves a node without an
    // id.
    if (element->GetKind() != MKind::AssociationEnd)
        return TypeMismatch(element);
    auto* end = static_cast<MAssociationEnd*>(element);
    WriteId(written, end);
    SetAttribute(written, "name", end->GetName());
    SetAttribute(written, "type", end->m_typeUuid);
    SetAttributeAlways(written, "changeable", FormatXmiChangeability(end->m_changeability, kVersion));
    SetAttribute(written, "visibility", Visibility(end));
    SetAttribute(written, "multiplicity", end->m_multiplicity);
    SetAttributeAlways(written, "isOrdered", FormatXmiBool(end->m_isOrdered));
    SetAttributeAlways(written, "isNavigable", FormatXmiBool(end->m_navigable));
    SetAttribute(written, "aggregation", FormatXmiAggregation(end->m_aggregation, kVersion));
    WriteToolTagStep(written, end,
                     {{"__K_documentation", end->m_documentation},
                      {"__K_generate", FormatXmiFalse(end->m_generate)},
                      {"__K_codetype", end->m_codeType}});
    return true;
}

bool AX_XmiGeneratorUML11::WriteLink(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    // Checked before the node is made, so a wrong kind leaves nothing in the tree.
    if (element->GetKind() != MKind::Link)
        return TypeMismatch(element);
    auto* link = static_cast<MDirectedRelationship*>(element);
    xmlNodePtr written = AddChild(node, "UML:Link");
    WriteId(written, link);
    SetAttribute(written, "name", link->GetName());
    SetAttribute(written, "stereotype", link->m_stereotype);
    // The two objects a link joins travel only as these tags.
    WriteToolTagStep(written, link,
                     {{"__K_documentation", link->m_documentation},
                      {"__K_sourceid", link->m_sourceUuid},
                      {"__K_targetid", link->m_targetUuid}});
    return true;
}

// --- interactions and behaviour ---

bool AX_XmiGeneratorUML11::WriteCollaboration(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Collaboration");
    WriteId(written, element);
    if (element->GetKind() != MKind::Collaboration)
        return TypeMismatch(element);
    SetAttribute(written, "name", element->GetName());
    SetAttribute(written, "stereotype", element->m_stereotype);
    WriteToolTagStep(written, element, {{"__K_documentation", element->m_documentation}});
    return WriteOwnedElements(written, element, wxString());
}

bool AX_XmiGeneratorUML11::WriteClassifierRole(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:ClassifierRole");
    WriteId(written, element);
    if (element->GetKind() != MKind::Object)
        return TypeMismatch(element);
    auto* object = static_cast<MObject*>(element);
    SetAttribute(written, "name", object->GetName());
    SetAttribute(written, "visibility", Visibility(object));
    SetAttribute(written, "multiplicity", object->m_multiplicity);
    // Names the class of the object by its uuid. For an object without a class the attribute is
    // left out.
    SetAttribute(written, "base", object->m_classUuid);
    SetAttribute(written, "stereotype", object->m_stereotype);
    WriteToolTagStep(written, object,
                     {{"__K_documentation", object->m_documentation},
                      {"__K_isactive", FormatXmiTrue(object->m_isActive)}});
    return true;
}

bool AX_XmiGeneratorUML11::WriteMessage(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Message");
    WriteId(written, element);
    if (!element->IsMessage())
        return TypeMismatch(element);
    auto* message = static_cast<MMessage*>(element);
    SetAttribute(written, "name", message->GetName());
    SetAttribute(written, "visibility", Visibility(message));
    SetAttribute(written, "multiplicity", message->m_multiplicity);
    SetAttribute(written, "sender", message->m_sourceUuid);
    SetAttribute(written, "receiver", message->m_targetUuid);
    // Plain, self and return messages all become "UML:Message". A return message is marked by this
    // fixed stereotype, which takes the place of its own; the other two kinds keep theirs.
    SetAttribute(written, "stereotype",
                 message->GetKind() == MKind::ReturnMessage ? wxString("return") : message->m_stereotype);
    WriteToolTagStep(written, message,
                     {{"__K_timesource", message->m_timeSource},
                      {"__K_timetarget", message->m_timeTarget},
                      {"__K_typeid", message->m_typeUuid},
                      {"__K_documentation", message->m_documentation}});
    return true;
}

bool AX_XmiGeneratorUML11::WriteStateMachine(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:StateMachine");
    WriteId(written, element);
    if (element->GetKind() != MKind::Statemachine)
        return TypeMismatch(element);
    auto* machine = static_cast<MContainer*>(element);
    SetAttribute(written, "name", machine->GetName());
    SetAttribute(written, "stereotype", machine->m_stereotype);
    WriteToolTagStep(written, machine, {{"__K_documentation", machine->m_documentation}});
    bool ok = true;
    // A state machine does not use WriteOwnedElements, because its format has separate holders:
    // vertices go under "top", relationships under "transitions". Either is made only when its
    // list has entries, and a failure in the first keeps the second from being started.
    if (!machine->m_members.empty()) {
        xmlNodePtr top = AddChild(written, "UML:StateMachine.top");
        for (size_t i = 0; ok && i < machine->m_members.size(); ++i)
            ok = WriteElement(top, machine->m_members[i]);
    }
    if (ok && !machine->m_relationships.empty()) {
        xmlNodePtr transitions = AddChild(written, "UML:StateMachine.transitions");
        for (size_t i = 0; ok && i < machine->m_relationships.size(); ++i)
            ok = WriteElement(transitions, machine->m_relationships[i]);
    }
    for (size_t i = 0; ok && i < machine->m_diagrams.size(); ++i)
        ok = WriteDiagram(written, machine->m_diagrams[i]);
    return ok;
}

bool AX_XmiGeneratorUML11::WriteStateVertex(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    const int kind = element->GetKind();
    const bool vertexKind = kind == MKind::State || kind == MKind::PseudoState || kind == MKind::Action ||
                            kind == MKind::ControlNode || kind == MKind::Activity;
    // The kind is a number and does not prove the C++ class, so the cast is tried as well. Both
    // must hold before the static casts below, and an element failing either leaves no node
    // behind.
    if (!vertexKind || !dynamic_cast<MBehaviorNode*>(element))
        return TypeMismatch(element);
    auto* vertex = static_cast<MBehaviorNode*>(element);
    const wxString visibility = Visibility(vertex);
    // Doubles as the flag for an action further down: null for the other kinds, so the action's
    // fields are read only through a valid pointer.
    auto* action = kind == MKind::Action ? static_cast<MAction*>(element) : nullptr;
    // These two kinds are leaves in the document. The branch returns on its own, so whatever such
    // a vertex contains is not walked.
    if (kind == MKind::PseudoState || kind == MKind::ControlNode) {
        xmlNodePtr written = AddChild(node, "UML:PseudoState");
        WriteId(written, vertex);
        SetAttribute(written, "name", vertex->GetName());
        SetAttribute(written, "visibility", visibility);
        std::vector<ToolTag> tags;
        if (kind == MKind::PseudoState) {
            SetAttributeAlways(written, "kind",
                               FormatXmiPseudoStateKind(static_cast<MPseudoState*>(element)->m_subKind));
        } else {
            const int nodeKind = static_cast<MControlNode*>(element)->m_nodeKind;
            // An object node gets a name of its own, so that it does not come
            // back as an initial node.
            SetAttributeAlways(written, "kind",
                               nodeKind == kObjectNode ? wxString(kObjectNodeName)
                                                       : FormatXmiControlNodeKind(nodeKind, kVersion));
            // Pseudo states and control nodes share one element name. This tag marks the control
            // node, while a pseudo state gets no such tag from the tool.
            tags.push_back({"__K_cstype", "controlnode"});
        }
        SetAttribute(written, "stereotype", vertex->m_stereotype);
        tags.push_back({"__K_actions", vertex->m_actions});
        tags.push_back({"__K_documentation", vertex->m_documentation});
        WriteToolTagStep(written, vertex, tags);
        return true;
    }
    std::vector<ToolTag> tags;
    // Members decide the form. A vertex that has just ports or relationships still takes the
    // simple form below. Since "UML:CompositeState" is the same for all kinds, an action or
    // activity is marked by "__K_cstype"; a plain state gets no mark.
    if (HasMembers(*vertex)) {
        xmlNodePtr written = AddChild(node, "UML:CompositeState");
        WriteId(written, vertex);
        SetAttribute(written, "name", vertex->GetName());
        SetAttribute(written, "visibility", visibility);
        SetAttribute(written, "stereotype", vertex->m_stereotype);
        if (action) {
            tags.push_back({"__K_cstype", "action"});
            // The kind is formatted whatever its value. The simple form further down gives an
            // empty text for 0 instead, which leaves the tag out.
            tags.push_back({"__K_kind", FormatXmiActionKind(action->m_actionKind)});
            tags.push_back({"__K_effect", action->m_effect});
        } else if (kind == MKind::Activity) {
            tags.push_back({"__K_cstype", "activity"});
        }
        tags.push_back({"__K_actions", vertex->m_actions});
        tags.push_back({"__K_documentation", vertex->m_documentation});
        WriteToolTagStep(written, vertex, tags);
        // Two passes, as the ports belong to the general holder and the members, relationships and
        // diagrams to the composite state. The second pass runs only if the first succeeded.
        return WriteOwnedElements(written, vertex, kPortsOnly) && WriteOwnedElements(written, vertex, kSubstates);
    }
    // In the simple form the element name itself tells the kind, so no "__K_cstype" is needed.
    const char* name = kind == MKind::Action ? "UML:ActionState"
                       : kind == MKind::Activity ? "UML:ActivityState"
                                                 : "UML:SimpleState";
    xmlNodePtr written = AddChild(node, name);
    WriteId(written, vertex);
    SetAttribute(written, "name", vertex->GetName());
    SetAttribute(written, "visibility", visibility);
    SetAttribute(written, "stereotype", vertex->m_stereotype);
    if (action) {
        tags.push_back({"__K_kind", action->m_actionKind != 0 ? FormatXmiActionKind(action->m_actionKind) : wxString()});
        tags.push_back({"__K_effect", action->m_effect});
    }
    tags.push_back({"__K_actions", vertex->m_actions});
    tags.push_back({"__K_documentation", vertex->m_documentation});
    WriteToolTagStep(written, vertex, tags);
    // There are no members at this point, so what may follow here is ports, relationships and
    // diagrams, in the default holder.
    return WriteOwnedElements(written, vertex, wxString());
}

// Wraps the effect text in the nesting that the format asks for: effect, action sequence, action,
// with the text as the action's name. Transitions and activity edges share it, and an empty text
// leaves nothing.
void AX_XmiGeneratorUML11::WriteEffect(xmlNodePtr node, const wxString& effect)
{
    if (effect.empty())
        return;
    xmlNodePtr holder = AddChild(node, "UML:Transition.effect");
    xmlNodePtr sequence = AddChild(holder, "UML:ActionSequence");
    SetAttribute(AddChild(sequence, "UML:Action"), "name", effect);
}

bool AX_XmiGeneratorUML11::WriteTransition(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Transition");
    WriteId(written, element);
    if (element->GetKind() != MKind::Transition)
        return TypeMismatch(element);
    auto* transition = static_cast<MTransition*>(element);
    SetAttribute(written, "name", transition->GetName());
    SetAttribute(written, "visibility", Visibility(transition));
    SetAttribute(written, "source", transition->m_sourceUuid);
    SetAttribute(written, "target", transition->m_targetUuid);
    SetAttribute(written, "stereotype", transition->m_stereotype);
    WriteToolTagStep(written, transition, {{"__K_documentation", transition->m_documentation}});
    // Trigger, guard and effect each get a branch of their own, and only if they have a text. A
    // trigger "click" becomes the name of a "UML:Event", while a guard "x > 0" becomes the "body"
    // of an expression three levels below its holder.
    if (!transition->m_trigger.empty()) {
        xmlNodePtr trigger = AddChild(written, "UML:Transition.trigger");
        SetAttribute(AddChild(trigger, "UML:Event"), "name", transition->m_trigger);
    }
    if (!transition->m_guard.empty()) {
        xmlNodePtr holder = AddChild(written, "UML:Transition.guard");
        xmlNodePtr guard = AddChild(holder, "UML:Guard");
        xmlNodePtr expression = AddChild(guard, "UML:Guard.expression");
        SetAttribute(AddChild(expression, "UML:BooleanExpression"), "body", transition->m_guard);
    }
    WriteEffect(written, transition->m_effect);
    return true;
}

bool AX_XmiGeneratorUML11::WriteActivityEdge(xmlNodePtr& node, MElement* element)
{
    if (!element)
        return NullElement();
    xmlNodePtr written = AddChild(node, "UML:Transition");
    WriteId(written, element);
    if (element->GetKind() != MKind::ControlFlow && element->GetKind() != MKind::ObjectFlow)
        return TypeMismatch(element);
    auto* flow = static_cast<MActivityEdge*>(element);
    SetAttribute(written, "name", flow->GetName());
    SetAttribute(written, "visibility", Visibility(flow));
    SetAttribute(written, "source", flow->m_sourceUuid);
    SetAttribute(written, "target", flow->m_targetUuid);
    SetAttribute(written, "stereotype", flow->m_stereotype);
    // Both flows are written as "UML:Transition", like the transitions of a state machine. The tag
    // keeps the three apart, and it replaces an own tag of that name on the flow.
    WriteToolTagStep(written, flow,
                     {{"__K_assotype", flow->GetKind() == MKind::ObjectFlow ? "objectflow" : "controlflow"},
                      {"__K_documentation", flow->m_documentation}});
    // A flow's guard has no place in these documents.
    WriteEffect(written, flow->m_effect);
    return true;
}
