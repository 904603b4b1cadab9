// Records of the XMI 2.1 writer for actors, use cases, interaction uses,
// collaborations with their interactions, lifelines, messages, state machines
// and activities with their vertices and edges, components, artifacts and
// deployment nodes.

#include "persistence/AX_XmiGeneratorUML21.h"

#include "model/MAction.h"
#include "model/MActivityEdge.h"
#include "model/MClass.h"
#include "model/MControlNode.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MPseudoState.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "persistence/AX_PITask.h"
#include "persistence/XmiCodeTexts.h"
#include "persistence/XmiVocabulary.h"

namespace {

// Only the control node kind is formatted with this; the pseudostate and action kind formatters
// are called without a version.
const wxString kVersion = "2.1";

// True when at least one of the three lists holds an entry. State machines and states ask this
// before appending a region, so one with nothing in these lists gets no empty region element.
bool OwnsAnything(const MContainer& container)
{
    return !container.m_members.empty() || !container.m_relationships.empty() ||
           !container.m_diagrams.empty();
}

} // namespace

// Each public writer of these records calls this before it appends a node, so a refused element
// leaves nothing behind in the output. The downcasts that follow in the writers rely on the kinds
// listed here: adding a kind to a list means checking the cast below it.
bool AX_XmiGeneratorUML21::CheckRecordElement(MElement* element,
                                              std::initializer_list<int> kinds, bool quiet)
{
    // Has to come before the loop, which reads the element's kind. The quiet flag does not reach
    // this step: a null element is recorded even for the quiet callers.
    if (!HasElement(element))
        return false;
    for (int kind : kinds)
        if (element->m_kind == kind)
            return true;
    if (!quiet)
        RecordTypeMismatch(element);
    return false;
}

// Callers add their remaining attributes directly after this and before constraints, tags or other
// children, because XML attributes belong to the start tag, ahead of the element's content.
XmlStreamNode AX_XmiGeneratorUML21::AppendNamedRecord(XmlStreamNode parent, const char* nodeName,
                                                    const char* type, MElement* element)
{
    XmlStreamNode node = AppendRecord(parent, nodeName, type, element);
    AddAttribute(node, "name", element->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(element->m_visibility));
    return node;
}

// --- actors and use cases ---

bool AX_XmiGeneratorUML21::WriteActor(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Actor}, false))
        return false;
    // An actor has no extension points, and an empty tag value means "__K_extpoints" is removed
    // rather than collected empty.
    return WriteActorOrUseCase(parent, element, "uml:Actor", wxString());
}

bool AX_XmiGeneratorUML21::WriteUseCase(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::UseCase}, false))
        return false;
    return WriteActorOrUseCase(parent, element, "uml:UseCase",
                               static_cast<MUseCase*>(element)->m_extensionPoints);
}

// Shared by both kinds once they are checked. The owned elements are nested inside the record
// itself, and their outcome alone decides the result.
bool AX_XmiGeneratorUML21::WriteActorOrUseCase(XmlStreamNode parent, MElement* element,
                                               const char* type, const wxString& extensionPoints)
{
    XmlStreamNode node = AppendNamedRecord(parent, ContainmentName(element), type, element);
    AddAttribute(node, "isLeaf", XmiTrueText(element->m_isLeaf));
    AddAttribute(node, "isAbstract", XmiTrueText(element->m_isAbstract));
    WriteConstraints(node, element);
    CollectWithTags(node, element, true,
                    {{"__K_extpoints", extensionPoints},
                     {"__K_documentation", element->m_documentation},
                     {"__K_diagref", element->m_typeUuid}});
    return WriteOwnedElements(node, element, wxString());
}

// --- interactions ---

bool AX_XmiGeneratorUML21::WriteInteractionUse(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::InteractionUse}, false))
        return false;
    // Appended without name and visibility; the text naming the diagram travels as the
    // "__K_diagname" tag instead.
    XmlStreamNode node = AppendRecord(parent, ContainmentName(element), "uml:InteractionUse", element);
    // Only a collaboration's interaction carries an id in the file, so the
    // reference is written only when it names one.
    MModel& model = *Task().model;
    // Two lookups lead from the use to its target: the type uuid names a diagram, and the
    // diagram's owner must be a collaboration. With diagram D owned by collaboration C, "refersTo"
    // becomes C's auxiliary uuid, the same value WriteCollaboration gives its interaction as
    // "xmi:id". If a package owns D, or either lookup finds nothing, the attribute is left out and
    // "__K_diagref" still carries the type uuid.
    if (const MElement* diagram = element->m_typeUuid.empty() ? nullptr
                                                              : model.FindElement(element->m_typeUuid))
        if (MElement* owner = model.FindElement(diagram->m_ownerUuid);
            owner && owner->m_kind == MKind::Collaboration)
            AddAttribute(node, "refersTo", owner->GetAuxUuid());
    WriteConstraints(node, element);
    CollectWithTags(node, element, true,
                    {{"__K_diagref", element->m_typeUuid},
                     {"__K_diagname", element->m_typeText},
                     {"__K_params", element->m_valueText},
                     {"__K_documentation", element->m_documentation}});
    return true;
}

// Produces two nested records from one model element: the collaboration, with its name,
// constraints and tags, and an interaction inside it that receives all the owned elements. The
// properties that the lifelines represent are then added to the collaboration, beside the
// interaction.
bool AX_XmiGeneratorUML21::WriteCollaboration(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Collaboration}, false))
        return false;
    XmlStreamNode node = AppendRecord(parent, ContainmentName(element), "uml:Collaboration", element);
    AddAttribute(node, "name", element->m_name);
    WriteConstraints(node, element);
    CollectWithTags(node, element, true,
                    {{"__K_documentation", element->m_documentation},
                     {"__K_diagref", element->m_typeUuid}});
    XmlStreamNode interaction = node.AppendChild("ownedBehavior");
    AddAttribute(interaction, "xmi:type", "uml:Interaction");
    // The collaboration record already carries the element's own id, so the interaction takes the
    // auxiliary one. WriteInteractionUse refers to this value, so the two must stay the same.
    AddAttribute(interaction, "xmi:id", element->GetAuxUuid());
    // The lifelines leave their represented properties on the innermost
    // collaboration being written; they follow its interaction, in the order
    // the lifelines were finished. A nested one hands the outer one back.
    m_collaborations.emplace_back();
    // The result is kept instead of returned at once, so that the list pushed above is popped on
    // failure too. A leftover list would make later lifelines believe they are inside a
    // collaboration.
    bool ok = WriteOwnedElements(interaction, element, wxString());
    // Moved out first, because pop_back destroys the list it removes.
    const std::vector<MObject*> lifelines = std::move(m_collaborations.back());
    m_collaborations.pop_back();
    // Each property repeats the auxiliary uuid that the lifeline wrote as "represents", which is
    // what joins the two. An object with auxiliary uuid "a1" and class uuid "k1" gives a lifeline
    // with represents="a1" and here a property with xmi:id="a1" and type="k1". This runs even when
    // an owned element failed, since the lifelines may already have been written.
    for (MObject* object : lifelines) {
        XmlStreamNode property = node.AppendChild("ownedAttribute");
        AddAttribute(property, "xmi:type", "uml:Property");
        AddAttribute(property, "name", "_type_");
        AddAttribute(property, "xmi:id", object->GetAuxUuid());
        AddAttribute(property, "type", object->m_classUuid);
    }
    return ok;
}

// Works in two modes, chosen by whether a collaboration is currently being written, not by looking
// at the parent node. Inside one, the class uuid ends up on the property that WriteCollaboration
// adds later; outside, it goes into the "__K_classifier" tag.
bool AX_XmiGeneratorUML21::WriteLifeline(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Object}, false))
        return false;
    auto* object = static_cast<MObject*>(element);
    // Read once, so that the attribute, the tag and the registration below agree with each other.
    const bool collaboration = !m_collaborations.empty();
    XmlStreamNode node = AppendNamedRecord(parent, "lifeline", "uml:Lifeline", object);
    // Outside a collaboration there is no property to represent: the classifier
    // travels as a tool tag instead.
    if (collaboration)
        AddAttribute(node, "represents", object->GetAuxUuid());
    WriteConstraints(node, object);
    // Inside a collaboration the classifier value is empty, which removes the tag and keeps the
    // class from being stated twice.
    CollectWithTags(node, object, true,
                    {{"__K_isactive", XmiTrueText(object->m_isActive)},
                     {"__K_multiplicity", object->m_multiplicity},
                     {"__K_classifier", collaboration ? wxString() : object->m_classUuid},
                     {"__K_documentation", object->m_documentation}});
    // Owned elements come before the object is registered, so nested lifelines register first:
    // object A owning object B gives the properties in the order B, A. A nested collaboration
    // pushes and pops its own list, so the last list is the enclosing one again afterwards.
    const bool ok = WriteOwnedElements(node, object, wxString());
    // Not tied to success: "represents" is already in the output and needs its property.
    if (collaboration)
        m_collaborations.back().push_back(object);
    return ok;
}

// One record type serves the three message kinds, and only a return message is told apart, by
// messageSort "reply". The source and target uuids go directly into the event attributes, while
// the two times and the type uuid have no attribute here and travel as tags.
bool AX_XmiGeneratorUML21::WriteMessage(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Message, MKind::SelfMessage, MKind::ReturnMessage},
                            false))
        return false;
    auto* message = static_cast<MMessage*>(element);
    XmlStreamNode node = AppendNamedRecord(parent, "message", "uml:Message", message);
    AddAttribute(node, "messageKind", "complete");
    AddAttribute(node, "messageSort", message->m_kind == MKind::ReturnMessage ? "reply" : "");
    AddAttribute(node, "sendEvent", message->m_sourceUuid);
    AddAttribute(node, "receiveEvent", message->m_targetUuid);
    WriteConstraints(node, message);
    CollectWithTags(node, message, true,
                    {{"__K_timesource", message->m_timeSource},
                     {"__K_timetarget", message->m_timeTarget},
                     {"__K_typeid", message->m_typeUuid},
                     {"__K_documentation", message->m_documentation}});
    return true;
}

// --- state machines and activities ---

bool AX_XmiGeneratorUML21::WriteStateMachine(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Statemachine}, false))
        return false;
    auto* machine = static_cast<MContainer*>(element);
    XmlStreamNode node = AppendNamedRecord(parent, ContainmentName(machine), "uml:StateMachine", machine);
    WriteConstraints(node, machine);
    CollectWithTags(node, machine, true, {{"__K_documentation", machine->m_documentation}});
    bool ok = WriteOwnedElements(node, machine, "PORTS_ONLY");
    // Leaves before the region is opened, either because the ports pass failed or because there is
    // nothing to put in it.
    if (!ok || !OwnsAnything(*machine))
        return ok;
    XmlStreamNode region = node.AppendChild("region");
    AddAttribute(region, "xmi:type", "uml:Region");
    // Members, relationships and diagrams are written in that order, and ok carries over between
    // the loops: after the first failure the remaining entries are passed over. Diagrams go to
    // CollectDiagram, not through the element dispatcher.
    for (MElement* member : machine->m_members)
        if (ok)
            ok = WriteElement(region, member);
    for (MElement* relationship : machine->m_relationships)
        if (ok)
            ok = WriteElement(region, relationship);
    for (MElement* diagram : machine->m_diagrams)
        if (ok)
            ok = CollectDiagram(region, diagram);
    return ok;
}

// Covers five kinds that share the MBehaviorNode base. The kind settles three things in turn: the
// "xmi:type" with its optional "kind", the extra tags of an action, and where the children are
// nested.
bool AX_XmiGeneratorUML21::WriteVertex(XmlStreamNode parent, MElement* element)
{
    using namespace MKind;
    // Quiet, so an element of another kind yields false with no type mismatch recorded.
    if (!CheckRecordElement(element, {State, PseudoState, Action, ControlNode, Activity}, true))
        return false;
    auto* vertex = static_cast<MBehaviorNode*>(element);
    wxString type;
    wxString kindText;
    switch (vertex->m_kind) {
    case PseudoState:
        kindText = FormatXmiPseudoStateKind(static_cast<MPseudoState*>(vertex)->m_subKind);
        type = "uml:PseudoState";
        // UML treats a final state as a type of its own, not as a pseudostate kind. A kind text of
        // "final" therefore becomes "uml:FinalState" with the kind text emptied, while any other
        // text stays as "kind" on "uml:PseudoState".
        if (kindText == "final") {
            type = "uml:FinalState";
            kindText.clear();
        }
        break;
    case ControlNode:
        type = FormatXmiControlNodeKind(static_cast<MControlNode*>(vertex)->m_nodeKind, kVersion);
        break;
    case State:
        type = "uml:State";
        break;
    case Action:
        type = "uml:Action";
        break;
    // Only Activity arrives here, since the check at the top admits no other kind. A kind added to
    // that list needs its own case, or it would be written as an activity.
    default:
        type = "uml:Activity";
        break;
    }
    // The record functions take a plain character pointer, so the bytes are held in a named string
    // that outlives the call.
    const std::string typeBytes = type.ToStdString();
    XmlStreamNode node = AppendNamedRecord(parent, ContainmentName(vertex), typeBytes.c_str(), vertex);
    AddAttribute(node, "kind", kindText);
    WriteConstraints(node, vertex);
    // A property of older versions that never reaches the file.
    vertex->TakeTaggedValue("__K_cstype");
    wxString actionKind;
    wxString effect;
    // For the other kinds both texts stay empty, which removes their tags. Action kind 0 is
    // treated the same way: it gives no "__K_kind", while any other number is formatted as text.
    if (vertex->m_kind == Action) {
        const auto* action = static_cast<MAction*>(vertex);
        actionKind = action->m_actionKind == 0 ? wxString() : FormatXmiActionKind(action->m_actionKind);
        effect = action->m_effect;
    }
    CollectWithTags(node, vertex, true,
                    {{"__K_kind", actionKind},
                     {"__K_effect", effect},
                     {"__K_diagref", vertex->m_typeUuid},
                     {"__K_actions", vertex->m_actions},
                     {"__K_documentation", vertex->m_documentation}});
    // These two kinds write their contents in one pass with the empty mode and never get a region.
    // The remaining kinds take two passes, ports first.
    if (vertex->m_kind == PseudoState || vertex->m_kind == ControlNode)
        return WriteOwnedElements(node, vertex, wxString());
    if (!WriteOwnedElements(node, vertex, "PORTS_ONLY"))
        return false;
    // Actions and activities hold their children directly under their own record; only a state
    // wraps them in a region.
    if (vertex->m_kind != State)
        return WriteOwnedElements(node, vertex, "COMPOSITESTATE_SUB");
    // A state with no members, relationships or diagrams ends here, after its ports pass, with no
    // region.
    if (!OwnsAnything(*vertex))
        return true;
    XmlStreamNode region = node.AppendChild("region");
    AddAttribute(region, "xmi:type", "uml:Region");
    return WriteOwnedElements(region, vertex, "COMPOSITESTATE_SUB");
}

// Shared by transitions and activity edges. A guard of "x > 0" becomes a "guard" constraint
// holding a "specification" whose body is "x > 0"; an empty guard adds nothing.
void AX_XmiGeneratorUML21::WriteGuard(XmlStreamNode node, const wxString& guard)
{
    if (guard.empty())
        return;
    XmlStreamNode constraint = node.AppendChild("guard");
    AddAttribute(constraint, "xmi:type", "uml:Constraint");
    XmlStreamNode expression = constraint.AppendChild("specification");
    AddAttribute(expression, "xmi:type", "uml:OpaqueExpression");
    AddAttribute(expression, "body", guard);
}

bool AX_XmiGeneratorUML21::WriteTransition(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Transition}, false))
        return false;
    auto* transition = static_cast<MTransition*>(element);
    XmlStreamNode node = AppendNamedRecord(parent, ContainmentName(transition), "uml:Transition", transition);
    AddAttribute(node, "source", transition->m_sourceUuid);
    AddAttribute(node, "target", transition->m_targetUuid);
    WriteConstraints(node, transition);
    CollectWithTags(node, transition, true, {{"__K_documentation", transition->m_documentation}});
    // Trigger, guard and effect are child elements written in this order, each only when its text
    // is not empty. A transition without any of them is just its attributes, constraints and tags.
    if (!transition->m_trigger.empty()) {
        XmlStreamNode trigger = node.AppendChild("trigger");
        AddAttribute(trigger, "xmi:type", "uml:Trigger");
        AddAttribute(trigger, "name", transition->m_trigger);
    }
    WriteGuard(node, transition->m_guard);
    if (!transition->m_effect.empty()) {
        XmlStreamNode effect = node.AppendChild("effect");
        AddAttribute(effect, "xmi:type", "uml:OpaqueBehavior");
        AddAttribute(effect, "body", transition->m_effect);
    }
    return true;
}

bool AX_XmiGeneratorUML21::WriteActivityEdge(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::ControlFlow, MKind::ObjectFlow}, false))
        return false;
    auto* edge = static_cast<MActivityEdge*>(element);
    // The check above admits two kinds, so whatever is not a control flow is an object flow.
    XmlStreamNode node =
        AppendNamedRecord(parent, ContainmentName(edge),
                          edge->m_kind == MKind::ControlFlow ? "uml:ControlFlow" : "uml:ObjectFlow", edge);
    AddAttribute(node, "source", edge->m_sourceUuid);
    AddAttribute(node, "target", edge->m_targetUuid);
    WriteConstraints(node, edge);
    // A flow's record has no place for its effect.
    CollectWithTags(node, edge, true,
                    {{"__K_effect", edge->m_effect}, {"__K_documentation", edge->m_documentation}});
    WriteGuard(node, edge->m_guard);
    return true;
}

// --- components, artifacts and deployment nodes ---

bool AX_XmiGeneratorUML21::WriteDeploymentRecord(XmlStreamNode parent, MElement* element,
                                                 const char* type)
{
    XmlStreamNode node = AppendNamedRecord(parent, ContainmentName(element), type, element);
    WriteConstraints(node, element);
    CollectWithTags(node, element, true, {{"__K_documentation", element->m_documentation}});
    // For artifacts and nodes the first test is already true, so the cast is never evaluated. A
    // component writes its attributes and operations before its owned elements, and a failure
    // among them skips the owned elements.
    const bool ok = element->m_kind != MKind::Component ||
                    WriteClassFeatures(node, static_cast<MClass*>(element));
    return ok && WriteOwnedElements(node, element, wxString());
}

// Each feature goes through the WriteElement dispatcher instead of a direct call to its writer.
// The class keeps ownership, since only raw pointers are passed on. After a failure the loops run
// out without writing more, and the result is false.
bool AX_XmiGeneratorUML21::WriteClassFeatures(XmlStreamNode node, MClass* cls)
{
    bool ok = true;
    for (const auto& attribute : cls->m_attributes)
        if (ok)
            ok = WriteElement(node, attribute.get());
    for (const auto& operation : cls->m_operations)
        if (ok)
            ok = WriteElement(node, operation.get());
    return ok;
}

bool AX_XmiGeneratorUML21::WriteComponent(XmlStreamNode parent, MElement* element)
{
    // As with artifacts and nodes below, another kind returns false without a recorded mismatch,
    // while a null element is still recorded.
    if (!CheckRecordElement(element, {MKind::Component}, true))
        return false;
    return WriteDeploymentRecord(parent, element, "uml:Component");
}

bool AX_XmiGeneratorUML21::WriteArtifact(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Artifact}, true))
        return false;
    return WriteDeploymentRecord(parent, element, "uml:Artifact");
}

bool AX_XmiGeneratorUML21::WriteDeploymentNode(XmlStreamNode parent, MElement* element)
{
    if (!CheckRecordElement(element, {MKind::Node}, true))
        return false;
    return WriteDeploymentRecord(parent, element, "uml:Node");
}
