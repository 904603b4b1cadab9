// Records of the XMI 2.x reader for actors, use cases, interaction uses,
// collaborations with their interactions, lifelines, messages, state machines
// and activities with their vertices and edges, components, artifacts and
// deployment nodes, and the conversion of the components that old files used
// for artifacts.

#include "persistence/AX_XmiParserUML21.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MControlNode.h"
#include "model/MInteractionUse.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MNode.h"
#include "model/MObject.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmlNode.h"
#include "persistence/XmiVocabulary.h"

#include <algorithm>
#include <utility>

namespace {

const wxString kVersion = "2.1";

// Old files stored artifacts as components stereotyped "artifact".
constexpr int kFirstBuildWithArtifacts = 1000;

// ReadVertex builds an MControlNode for each of these, uml:ObjectNode included, and passes the
// same string to ParseXmiControlNodeKind, so a name added here must be one that function can turn
// into a kind.
const char* const kControlNodeTypes[] = {"uml:InitialNode",       "uml:DecisionNode",
                                         "uml:ForkNode",          "uml:ActivityFinalNode",
                                         "uml:FlowFinalNode",     "uml:ObjectNode"};

// Takes the candidates as a braced list; the value and the items may differ in type, so a wxString
// can be tested against plain literals.
template <typename T, typename U>
bool IsOneOf(const T& value, std::initializer_list<U> items)
{
    return std::any_of(items.begin(), items.end(), [&](const U& item) { return value == item; });
}

// The action metaclasses of UML 2 by the action kind the model gives them.
const std::pair<const char*, int> kActionTypes[] = {
    {"uml:Action", 0},           {"uml:OpaqueAction", 0},         {"uml:AcceptEventAction", 1},
    {"uml:SendSignalAction", 3}, {"uml:BroadcastSignalAction", 4}, {"uml:CallBehaviorAction", 5},
    {"uml:CallOperationAction", 6}, {"uml:RaiseExceptionAction", 7}};

// The action kind of an action metaclass; -1 for any other.
int ActionKindOfType(const wxString& type)
{
    for (const auto& [name, kind] : kActionTypes)
        if (type == name)
            return kind;
    // Zero is a real kind here (uml:Action), so a miss needs a negative value; ReadVertex tests
    // for kind >= 0.
    return -1;
}

bool IsControlNodeType(const wxString& type)
{
    return std::any_of(std::begin(kControlNodeTypes), std::end(kControlNodeTypes),
                       [&](const char* item) { return type == item; });
}

unsigned char Visibility(const wxString& text)
{
    return static_cast<unsigned char>(ParseXmiVisibility(text, kVersion));
}

} // namespace

// --- helpers ---

bool AX_XmiParserUML21::RejectType(const AX_XmlNode* node, const char* message, bool skipForeign)
{
    // Returning true lets an import go on as if the record had been read, though no element was
    // made for it. Readers that pass false for skipForeign treat a wrong type as an error in
    // foreign files too.
    if (skipForeign && Task().foreign)
        return true;
    SetError(message, node);
    return false;
}

// Takes over the element: if the id cannot be read it is deleted here, otherwise it is handed to
// FileElement. After a false result the caller must neither use nor delete the pointer, which is
// why the readers just return.
bool AX_XmiParserUML21::IdentifyAndFile(const AX_XmlNode* node, MElement* element)
{
    if (!ReadId(node, element, true)) {
        delete element;
        return false;
    }
    return FileElement(element, node);
}

// Files an element under an owner other than the one now on top of the stack. The owner is pushed
// for the length of the FileElement call and popped whether or not that call succeeds, so the
// stack is balanced for the records that follow.
bool AX_XmiParserUML21::FileUnder(MContainer* owner, MElement* element, const AX_XmlNode* node)
{
    PushObject(m_owners, owner);
    const bool ok = FileElement(element, node);
    PopObject(m_owners);
    return ok;
}

// Attaches an element without asking CanOwn, for a lifeline that has to return to an owner the
// model's rules would pass over. Owner uuid, member list and model registration are set by hand
// here and must stay together. The element needs its id before the call; ReadLifeline has run
// ReadId by then.
void AX_XmiParserUML21::KeepUnder(MContainer* owner, MElement* element)
{
    element->m_ownerUuid = owner->m_uuid;
    owner->m_members.push_back(element);
    Task().model->RegisterElement(element);
}

// Finds or makes the collaboration "main" in the nearest element that may hold one, starting at
// the candidate. Returns null when there is no such holder or the new collaboration cannot be
// added; ReadLifeline and ReadMessage then go on with the owner they had.
MContainer* AX_XmiParserUML21::MainCollaboration(MElement* candidate)
{
    AutoUuidOff noUuid;
    // The probe lives on the stack and is never added to the model; it serves to ask the ownership
    // rules about a collaboration before one is made.
    MCollaboration probe("main");
    MContainer* holder = FindOwner(candidate, &probe);
    MModel& model = *Task().model;
    // FindOwner falls back to the model's root without checking it, so the rule is asked once more
    // for the holder it returned.
    if (!holder || !model.CanOwn(holder, &probe))
        return nullptr;
    // Reusing an existing "main" puts all the stray lifelines and messages of one holder into the
    // same collaboration instead of making one for each record.
    for (MElement* member : holder->m_members)
        if (member->m_kind == MKind::Collaboration && member->m_name == wxS("main"))
            return static_cast<MContainer*>(member);
    auto* main = new MCollaboration("main");
    // No record supplies an id for this collaboration, so it gets a new one before it is added.
    main->NewUuid();
    if (!holder->AddOwned(main, true)) {
        delete main;
        return nullptr;
    }
    return main;
}

// --- actors and use cases ---

bool AX_XmiParserUML21::ReadActor(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2010);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Actor"))
        return RejectType(node, "Error parsing actor", true);
    return ReadActorOrUseCase(node, new MActor(ReadValue(node, "name")));
}

bool AX_XmiParserUML21::ReadUseCase(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2040);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:UseCase"))
        return RejectType(node, "Error parsing usecase", true);
    return ReadActorOrUseCase(node, new MUseCase(ReadValue(node, "name")));
}

// Shared tail of ReadActor and ReadUseCase, which hand over a newly made element. A failed child
// is reported through the result, but the tagged values are still applied, so the element is as
// complete as the record allows.
bool AX_XmiParserUML21::ReadActorOrUseCase(const AX_XmlNode* node, MElement* element)
{
    element->m_visibility = Visibility(ReadWord(node, "visibility"));
    element->m_isLeaf = ParseXmiBool(ReadWord(node, "isLeaf"));
    element->m_isAbstract = ParseXmiBool(ReadWord(node, "isAbstract"));
    if (!IdentifyAndFile(node, element))
        return false;
    // An actor owns what its record holds (its ports, state machines and
    // collaborations) as a use case does, so both go on both stacks.
    const bool ok = ReadChildren(node, element, true);
    // The cast is null for an actor, so the extension points are taken for use cases alone.
    if (auto* useCase = dynamic_cast<MUseCase*>(element))
        useCase->m_extensionPoints = useCase->TakeTaggedText("__K_extpoints");
    element->SetDocumentation(element->TakeTaggedText("__K_documentation"));
    // The linked diagram; files without it read as before.
    element->SetTypeUuid(element->TakeTaggedValue("__K_diagref"), false);
    return ok;
}

// --- interactions ---

bool AX_XmiParserUML21::ReadInteractionUse(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2070);
        return false;
    }
    // Unlike actors and use cases, another type here is an error even in a foreign file.
    if (node->GetAttribute("xmi:type") != wxS("uml:InteractionUse"))
        return RejectType(node, "Error parsing interactionuse", false);
    auto* use = new MInteractionUse(wxString());
    if (!IdentifyAndFile(node, use))
        return false;
    const bool ok = ReadChildren(node, use, true);
    use->SetTypeUuid(use->TakeTaggedValue("__K_diagref"), false);
    use->m_typeText = use->TakeTaggedText("__K_diagname");
    use->m_valueText = use->TakeTaggedText("__K_params");
    use->SetDocumentation(use->TakeTaggedText("__K_documentation"));
    return ok;
}

bool AX_XmiParserUML21::ReadCollaboration(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2100);
        return false;
    }
    // Interactions arrive through this same entry point but make no element of their own;
    // ReadInteraction reads their content into the element that encloses them.
    const wxString type = node->GetAttribute("xmi:type");
    if (type == wxS("uml:Interaction"))
        return ReadInteraction(node);
    if (type != wxS("uml:Collaboration"))
        return RejectType(node, "Error parsing collaboration", true);

    // A collaboration nested in another resolves its own lifelines; the outer
    // one's lists are put back afterwards.
    std::vector<MElement*> outerLifelines;
    // Lifelines are resolved in two steps. While the children are read, ReadLifeline stores the id
    // of the represented property as the class and adds the object to m_lifelines; the loop at the
    // end replaces that id by the property's type. For example, a lifeline that represents p1, a
    // property of type c7, goes from class p1 to class c7 and keeps p1 in m_auxUuid.
    std::vector<std::unique_ptr<MElement>> outerProperties;
    std::swap(outerLifelines, m_lifelines);
    std::swap(outerProperties, m_properties);
    struct Restore
    {
        AX_XmiParserUML21& parser;
        std::vector<MElement*>& lifelines;
        std::vector<std::unique_ptr<MElement>>& properties;
        // Runs on each way out, also when filing fails. The guard is declared after the two
        // vectors it refers to and so is destroyed before them. The swap leaves the inner lists in
        // those locals, and properties that no lifeline claimed are freed with them.
        ~Restore()
        {
            std::swap(lifelines, parser.m_lifelines);
            std::swap(properties, parser.m_properties);
        }
    } restore{*this, outerLifelines, outerProperties};

    auto* collaboration = new MCollaboration(ReadValue(node, "name"));
    if (!IdentifyAndFile(node, collaboration))
        return false;
    const bool ok = ReadChildren(node, collaboration, true);
    collaboration->SetDocumentation(collaboration->TakeTaggedText("__K_documentation"));
    collaboration->SetTypeUuid(collaboration->TakeTaggedValue("__K_diagref"), false);
    // The cast relies on m_lifelines holding MObject elements, which is what ReadLifeline adds.
    for (MElement* element : m_lifelines) {
        auto* object = static_cast<MObject*>(element);
        // The property was read after its lifeline: a regenerated id is known
        // only now.
        wxString represented = object->m_classUuid;
        MapUuid(represented);
        const auto found =
            std::find_if(m_properties.begin(), m_properties.end(),
                         [&](const auto& property) { return property->m_uuid == represented; });
        // Without a matching property the object keeps the ids it was given when it was read.
        if (found == m_properties.end())
            continue;
        object->m_classUuid = (*found)->m_typeUuid;
        object->m_auxUuid = represented;
        // Erasing destroys the property, so its type has to be copied before this.
        m_properties.erase(found);
    }
    return ok;
}

bool AX_XmiParserUML21::ReadInteraction(const AX_XmlNode* node)
{
    // The interaction does not become an element. The actor on the stack is just something for
    // ReadId to write the id to, and that id is then kept in the m_auxUuid of the enclosing
    // element.
    AutoUuidOff noUuid;
    MActor carrier;
    if (!ReadId(node, &carrier, true))
        return false;
    // Re-saving writes the interaction with the same id, so interaction uses
    // that refer to it stay valid.
    if (MElement* holder = Context())
        holder->m_auxUuid = carrier.m_uuid;
    // The children are read in the enclosing context, as those of a region.
    return ReadRegion(node);
}

bool AX_XmiParserUML21::ReadLifeline(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2130);
        return false;
    }
    const wxString type = node->GetAttribute("xmi:type");
    // Accepted and skipped: an occurrence specification leaves nothing in the model and must not
    // stop the load.
    if (type == wxS("uml:OccurrenceSpecification"))
        return true;
    if (type != wxS("uml:Lifeline"))
        return RejectType(node, "Error parsing classifier role", true);
    if (!Context())
        return false;
    wxString represents = ReadValue(node, "represents");
    MapUuid(represents);
    auto* object = new MObject(ReadValue(node, "name"));
    object->m_visibility = Visibility(ReadWord(node, "visibility"));
    // Both fields hold the property's id for now. ReadCollaboration later puts the property's type
    // in m_classUuid, and the tool tag does so for a lifeline outside any collaboration.
    object->m_classUuid = represents;
    object->m_auxUuid = represents;
    // The id is read apart from the filing, without IdentifyAndFile, because the owner is still to
    // be chosen below. Until the object is filed, each early return has to delete it.
    if (!ReadId(node, object, true)) {
        delete object;
        return false;
    }
    // A lifeline written outside any collaboration names its classifier in a
    // tool tag and comes back under the owner it was saved under.
    const bool outside = object->FindTaggedValue("__K_classifier") != nullptr;
    auto* top = static_cast<MElement*>(PeekObject(m_owners, 0));
    // FindOwner gives null for a null candidate, so past the check below top can be used without a
    // test of its own.
    MContainer* owner = FindOwner(top, object);
    if (!owner) {
        delete object;
        return false;
    }
    // If the owner found is not top itself, the rules do not let top own the object. It is then
    // kept under top all the same, because that is where it was saved; filing it normally would
    // move it up the tree.
    if (outside && top->IsContainer() && top != owner) {
        KeepUnder(static_cast<MContainer*>(top), object);
    } else {
        // A lifeline without the tool tag belongs in a collaboration or inside another object. If
        // it would land anywhere else, it goes to "main", or stays with the owner found when
        // "main" cannot be had.
        if (owner->m_kind != MKind::Collaboration && owner->m_kind != MKind::Object && !outside)
            if (MContainer* main = MainCollaboration(top))
                owner = main;
        if (!FileUnder(owner, object, node))
            return false;
    }
    // Lifelines outside a collaboration have no property to resolve; their class comes from the
    // tag read below, so they stay out of the list.
    if (!outside)
        m_lifelines.push_back(object);
    const bool ok = ReadChildren(node, object, true);
    object->m_multiplicity = object->TakeTaggedText("__K_multiplicity");
    object->SetDocumentation(object->TakeTaggedText("__K_documentation"));
    object->m_isActive = ParseXmiBool(object->TakeTaggedValue("__K_isactive"));
    if (outside) {
        wxString classifier = object->TakeTaggedValue("__K_classifier");
        // The tag holds an id as the file wrote it, so it is mapped like the other references
        // before it is stored.
        MapUuid(classifier);
        object->m_classUuid = classifier;
    }
    return ok;
}

bool AX_XmiParserUML21::ReadMessage(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2160);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Message"))
        return RejectType(node, "Error parsing message", false);
    MElement* context = Context();
    if (!context)
        return false;
    // Checked before anything is allocated, so this exit has nothing to free.
    if (context->m_kind != MKind::Package && context->m_kind != MKind::Collaboration) {
        SetError("type mismatch - " + context->GetKindName(), node);
        return false;
    }
    wxString source = ReadValue(node, "sendEvent");
    wxString target = ReadValue(node, "receiveEvent");
    MapUuid(source);
    MapUuid(target);
    // Equal ends are tested first, so they win over the sort: a reply from a to a becomes a
    // SelfMessage, a reply from a to b a ReturnMessage, and any other sort from a to b a plain
    // Message. The ids are compared after mapping.
    const MElementKind kind = source == target                         ? MKind::SelfMessage
                              : ReadValue(node, "messageSort") == wxS("reply") ? MKind::ReturnMessage
                                                                         : MKind::Message;
    auto* message = new MMessage(kind, ReadValue(node, "name"));
    message->m_visibility = Visibility(ReadWord(node, "visibility"));
    message->m_sourceUuid = source;
    message->m_targetUuid = target;
    if (!ReadId(node, message, true)) {
        delete message;
        return false;
    }
    // Only collaborations own messages: one met in a package (an interaction
    // packaged there by another tool) joins the lifelines in "main".
    auto* top = static_cast<MElement*>(PeekObject(m_owners, 0));
    MContainer* owner = FindOwner(top, message);
    // The owner may be the unchecked root that FindOwner falls back to, so CanOwn is asked here
    // again before the message is filed.
    if (owner && !Task().model->CanOwn(owner, message))
        if (MContainer* main = MainCollaboration(top))
            owner = main;
    if (!owner) {
        delete message;
        return false;
    }
    if (!FileUnder(owner, message, node))
        return false;
    const bool ok = ReadChildren(node, message, false);
    message->m_timeSource = message->TakeTaggedText("__K_timesource");
    message->m_timeTarget = message->TakeTaggedText("__K_timetarget");
    // The type refers to another element by id and so goes through MapUuid, as the two ends did.
    wxString typeUuid = message->TakeTaggedValue("__K_typeid");
    MapUuid(typeUuid);
    message->SetTypeUuid(typeUuid, true);
    message->SetDocumentation(message->TakeTaggedText("__K_documentation"));
    return ok;
}

// --- state machines and activities ---

bool AX_XmiParserUML21::ReadStateMachine(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2200);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:StateMachine"))
        return RejectType(node, "Error parsing statemachine", true);
    auto* machine = new MStateMachine(ReadValue(node, "name"));
    // The writer always gave the visibility; reading it keeps a private or
    // protected state machine what it was.
    machine->m_visibility = Visibility(ReadWord(node, "visibility"));
    if (!IdentifyAndFile(node, machine))
        return false;
    const bool ok = ReadChildren(node, machine, true);
    machine->SetDocumentation(machine->TakeTaggedText("__K_documentation"));
    return ok;
}

// One reader for states, pseudostates, control nodes, actions and activities. The metaclass is
// checked first, then the context, and after that the type decides which class is made; the rest
// of the record is read alike for all of them.
bool AX_XmiParserUML21::ReadVertex(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2230);
        return false;
    }
    using namespace MKind;
    const wxString type = node->GetAttribute("xmi:type");
    const bool pseudoState = type == wxS("uml:PseudoState") || type == wxS("uml:FinalState");
    const bool controlNode = IsControlNodeType(type);
    const int actionKind = ActionKindOfType(type);
    const bool action = actionKind >= 0;
    if (!pseudoState && !controlNode && !action && !IsOneOf(type, {"uml:State", "uml:Activity"}))
        return RejectType(node, "Error parsing state", true);
    MElement* context = Context();
    if (!context)
        return false;
    // Just uml:State and the actions are checked against the context here. An action may stand in
    // an activity, a uml:State may not; a uml:State may stand in a collaboration, an action may
    // not.
    const int contextKind = context->m_kind;
    if ((type == wxS("uml:State") && !IsOneOf(contextKind, {Statemachine, Collaboration, Package, State})) ||
        (action && !IsOneOf(contextKind, {Statemachine, Package, State, Activity}))) {
        SetError("type mismatch - " + context->GetKindName(), node);
        return false;
    }
    const wxString name = ReadValue(node, "name");
    // The branches must cover each type let through above. The last one can assume uml:Activity,
    // since any other type was rejected, so a type newly accepted there needs a branch of its own
    // here or it turns into an activity.
    MBehaviorNode* vertex = nullptr;
    // A uml:FinalState gets kind 6 from its type alone; the kind attribute is read for
    // uml:PseudoState.
    if (pseudoState)
        vertex = new MPseudoState(type == wxS("uml:FinalState") ? 6 : ParseXmiPseudoStateKind(ReadWord(node, "kind")),
                                  name);
    else if (controlNode)
        vertex = new MControlNode(ParseXmiControlNodeKind(type, kVersion), name);
    else if (type == wxS("uml:State"))
        vertex = new MState(name);
    else if (action)
        vertex = new MAction(name);
    else
        vertex = new MActivity(name);
    vertex->m_visibility = Visibility(ReadWord(node, "visibility"));
    if (!IdentifyAndFile(node, vertex))
        return false;
    const bool ok = ReadChildren(node, vertex, true);
    // Only the action branch makes this kind, so the cast holds and actionKind is not negative
    // here.
    if (vertex->m_kind == Action) {
        auto* read = static_cast<MAction*>(vertex);
        // The tool's own files give the kind in a tag; other tools' in the
        // metaclass.
        const wxString kind = read->TakeTaggedValue("__K_kind");
        // A tag wins over the metaclass. Without one, uml:CallBehaviorAction gives 5 from the
        // table and uml:OpaqueAction gives 0.
        read->m_actionKind = static_cast<unsigned char>(kind.empty() ? actionKind : ParseXmiActionKind(kind));
        read->m_effect = read->TakeTaggedText("__K_effect");
    }
    vertex->SetTypeUuid(vertex->TakeTaggedValue("__K_diagref"), false);
    vertex->m_actions = vertex->TakeTaggedText("__K_actions");
    vertex->SetDocumentation(vertex->TakeTaggedText("__K_documentation"));
    return ok;
}

// Reads the transitions of state machines and the control and object flows of activities. All
// three share the ends, name and visibility set through the common base, and differ in the class
// made and in where the effect comes from.
bool AX_XmiParserUML21::ReadTransition(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2260);
        return false;
    }
    const wxString type = node->GetAttribute("xmi:type");
    if (!IsOneOf(type, {"uml:Transition", "uml:ControlFlow", "uml:ObjectFlow"}))
        return RejectType(node, "Error parsing transition", false);
    if (!Context())
        return false;
    wxString source = ReadValue(node, "source");
    wxString target = ReadValue(node, "target");
    // The ends are stored as mapped ids, not as pointers, so this reader does not need the two
    // vertices to have been read already.
    MapUuid(source);
    MapUuid(target);
    MDirectedRelationship* edge = nullptr;
    if (type == wxS("uml:Transition"))
        edge = new MTransition();
    else
        edge = new MActivityEdge(type == wxS("uml:ControlFlow") ? MKind::ControlFlow : MKind::ObjectFlow,
                                 wxString());
    edge->SetName(ReadValue(node, "name"), true);
    edge->m_visibility = Visibility(ReadWord(node, "visibility"));
    edge->m_sourceUuid = source;
    edge->m_targetUuid = target;
    if (!IdentifyAndFile(node, edge))
        return false;
    // The edge has to be the context while its children are read, because ReadTransitionPart finds
    // through Context() the edge that its trigger, effect or guard belongs to.
    const bool ok = ReadChildren(node, edge, false);
    // A transition has its effect from a child record, by way of ReadTransitionPart; a flow has it
    // from a tag.
    if (edge->m_kind != MKind::Transition)
        static_cast<MActivityEdge*>(edge)->m_effect = edge->TakeTaggedText("__K_effect");
    edge->SetDocumentation(edge->TakeTaggedText("__K_documentation"));
    return ok;
}

// Stores a trigger, effect or guard in the edge being read and makes no element. Transitions take
// all three, flows a guard alone; any other combination is an error.
bool AX_XmiParserUML21::ReadTransitionPart(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2290);
        return false;
    }
    MElement* context = Context();
    if (!context)
        return false;
    const int kind = context->m_kind;
    const bool isTransition = kind == MKind::Transition;
    const bool isFlow = kind == MKind::ControlFlow || kind == MKind::ObjectFlow;
    const bool isGuard = node->IsNamed("guard");
    if (!node->IsNamed("trigger") && !node->IsNamed("effect") && !isGuard) {
        SetError("Error parsing event/action", node);
        return false;
    }
    // This test is what makes the casts below valid: past it, a trigger or effect has a transition
    // as context, and a guard has a transition or a flow.
    if (!isTransition && !(isGuard && isFlow)) {
        SetError("type mismatch - " + context->GetKindName(), node);
        return false;
    }
    if (node->IsNamed("trigger")) {
        static_cast<MTransition*>(context)->m_trigger = ReadField(node, "name");
    } else if (node->IsNamed("effect")) {
        // A guard keeps its text one level deeper than an effect, in a specification that must be
        // the first child. A guard without one is accepted and leaves the edge's guard as it was.
        static_cast<MTransition*>(context)->m_effect = ReadField(node, "body");
    } else if (const AX_XmlNode* first = node->GetFirstChild(); first && first->IsNamed("specification")) {
        const wxString body = ReadValue(first, "body");
        if (isTransition)
            static_cast<MTransition*>(context)->m_guard = body;
        else
            static_cast<MActivityEdge*>(context)->m_guard = body;
    }
    return true;
}

// --- components, artifacts and deployment nodes ---

bool AX_XmiParserUML21::ReadComponent(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2320);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Component"))
        return RejectType(node, "Error parsing component", false);
    if (!Context())
        return false;
    auto* component = new MComponent(ReadValue(node, "name"));
    component->m_visibility = Visibility(ReadWord(node, "visibility"));
    if (!IdentifyAndFile(node, component))
        return false;
    const bool ok = ReadChildren(node, component, true);
    component->SetDocumentation(component->TakeTaggedText("__K_documentation"));
    // A foreign file counts as build 0, whatever its exporter wrote, and so does an own file in
    // which no build number was found. Both are below 1000, so their components stereotyped
    // "artifact" are converted. Build 999 converts too, build 1000 does not.
    const int build = Task().foreign ? 0 : Task().buildNumber;
    // The result is ignored on purpose of the load: a refused conversion leaves a valid component.
    // Component must not be used after this call, as a conversion takes it out of its owner.
    if (ok && build < kFirstBuildWithArtifacts && component->m_stereotype == wxS("artifact"))
        ConvertToArtifact(component);
    return ok;
}

// Replaces a component by an artifact with the same content and the same place in its owner. The
// checks on attributes, children and owner all come before the first change, so a refusal by any
// of them leaves the model as it was.
bool AX_XmiParserUML21::ConvertToArtifact(MComponent* component)
{
    MModel& model = *Task().model;
    MElement* found = model.FindElement(component->m_ownerUuid);
    if (!found || !found->IsContainer())
        return false;
    auto* owner = static_cast<MContainer*>(found);
    AutoUuidOff noUuid;
    auto artifact = std::make_unique<MArtifact>(component->m_name);
    // An artifact has no attributes or operations; a component that has any,
    // or owns what an artifact may not own, stays a component so nothing is
    // lost.
    if (!component->m_attributes.empty() || !component->m_operations.empty())
        return false;
    // Each child in the four lists is tried against the new artifact; a single one that it may not
    // own stops the conversion.
    const ChildList* lists[] = {&component->m_ports, &component->m_members,
                                &component->m_relationships, &component->m_diagrams};
    for (const ChildList* list : lists)
        for (const MElement* child : *list)
            if (!model.CanOwn(artifact.get(), child))
                return false;
    artifact->Assign(*component);
    // Set after Assign, so the kind is that of an artifact whatever was copied from the component.
    artifact->m_kind = MKind::Artifact;
    if (!model.CanOwn(owner, artifact.get()))
        return false;
    // The artifact takes over everything the component owns; the children keep
    // their owner uuid, which the artifact shares.
    ChildList* targets[] = {&artifact->m_ports, &artifact->m_members, &artifact->m_relationships,
                            &artifact->m_diagrams};
    // Must name the lists in the same order as targets, because the loop pairs them by index.
    ChildList* sources[] = {&component->m_ports, &component->m_members,
                            &component->m_relationships, &component->m_diagrams};
    // The lists change hands before RemoveOwned, so the component leaves its owner with no
    // children attached.
    for (size_t i = 0; i < std::size(sources); ++i) {
        targets[i]->swap(*sources[i]);
        sources[i]->clear();
    }
    // The position has to be taken now, since it cannot be found once the component is removed.
    const auto place = std::find(owner->m_members.begin(), owner->m_members.end(), component);
    const auto index = place - owner->m_members.begin();
    if (!owner->RemoveOwned(component, false, true))
        return false;
    // From here the unique_ptr no longer frees the artifact, so a failed AddOwned has to delete it
    // by hand.
    MArtifact* added = artifact.release();
    if (!owner->AddOwned(added, true)) {
        delete added;
        return false;
    }
    // The artifact takes the component's place among its siblings.
    auto& members = owner->m_members;
    // Relies on AddOwned having put the artifact last. With siblings A, X, B and X converted,
    // index is 1; removal leaves A, B, adding gives A, B, N, and the rotation from index 1 gives
    // A, N, B. If X was last, the rotation changes nothing.
    if (index < static_cast<std::ptrdiff_t>(members.size()))
        std::rotate(members.begin() + index, members.end() - 1, members.end());
    return true;
}

bool AX_XmiParserUML21::ReadArtifact(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2350);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Artifact"))
        return RejectType(node, "Error parsing artifact", false);
    return ReadDeploymentRecord(node, new MArtifact(ReadValue(node, "name")));
}

bool AX_XmiParserUML21::ReadDeploymentNode(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(2380);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Node"))
        return RejectType(node, "Error parsing node", false);
    return ReadDeploymentRecord(node, new MNode(ReadValue(node, "name")));
}

// Shared tail of ReadArtifact and ReadDeploymentNode. It takes over the element from the start, so
// the callers can pass a new one directly and have nothing to free when there is no context.
bool AX_XmiParserUML21::ReadDeploymentRecord(const AX_XmlNode* node, MElement* element)
{
    if (!Context()) {
        delete element;
        return false;
    }
    element->m_visibility = Visibility(ReadWord(node, "visibility"));
    if (!IdentifyAndFile(node, element))
        return false;
    const bool ok = ReadChildren(node, element, true);
    element->SetDocumentation(element->TakeTaggedText("__K_documentation"));
    return ok;
}
