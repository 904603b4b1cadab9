// Collaborations as mechanisms with their objects, links and messages, and
// state machines with their states and transitions.

#include "interchange/rose/AX_RoseExport.h"

#include "model/AX_TagPacker.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramItem.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MPseudoState.h"
#include "model/MTransition.h"

#include <optional>

namespace {

// The messages of one object grouped by the uuid of their other end, the
// groups in the order their first message was met.
class AX_RoseLnkMap
{
public:
    // Looks the other end up in m_index and appends to its group, or opens a new group at the
    // back. Messages to B, C and B again give two groups: B with the first and third message, then
    // C with the second.
    void Add(const wxString& otherUuid, const MElement* message)
    {
        const auto found = m_index.find(otherUuid);
        if (found != m_index.end()) {
            m_groups[found->second].second.push_back(message);
            return;
        }
        // The position is taken before push_back, so the index holds the place the new group is
        // about to get. Swapping the two lines would make it point one past the group.
        m_index.emplace(otherUuid, m_groups.size());
        m_groups.push_back({otherUuid, {message}});
    }
    const std::vector<std::pair<wxString, std::vector<const MElement*>>>& Groups() const { return m_groups; }

private:
    // Holds positions in m_groups and not pointers, since push_back may move the groups in memory.
    std::unordered_map<wxString, size_t> m_index;
    std::vector<std::pair<wxString, std::vector<const MElement*>>> m_groups;
};

// Finds the x of the first node record that shows the element. An empty result means the diagram
// does not show it, which a plain 0 could not tell apart from an element placed at x 0.
std::optional<double> CentreX(const MDiagram& diagram, const wxString& uuid)
{
    for (const auto& item : diagram.m_items) {
        if (item->m_elementUuid != uuid || item->GetKind() != MKind::DiagramElement)
            continue;
        AX_TagPacker layout;
        layout.Parse(item->m_geometry);
        double x = 0;
        layout.GetReal("x", x);
        return x;
    }
    return std::nullopt;
}

// Gives null for a null element as well as for one of another type, so the result of Find can be
// passed straight in.
const MDirectedRelationship* AsDirected(const MElement* element)
{
    return dynamic_cast<const MDirectedRelationship*>(element);
}

} // namespace

// Registers a view reference under the collaboration's quid; WriteDiagram later looks it up for
// "mechanism_ref". The mechanism therefore has to be written before the interaction diagrams that
// name it.
void AX_RoseExport::WriteMechanism(const MContainer& collaboration)
{
    // Ordinals start again at 0 in each mechanism. Nested mechanisms come after the loop over this
    // one's objects, so their reset can't disturb the numbers given here.
    m_messageOrdinal = 0;
    const wxString quid = Quid(collaboration.GetUuid());
    const wxString reference = NewViewRef(quid);
    BeginObject("Mechanism", reference);
    BeginList("logical_models", "unit_reference_list");
    for (const MElement* member : collaboration.m_members)
        if (member->GetKind() == MKind::Object)
            WriteObject(collaboration, *member);
    // Collaborations nested in this one, each a mechanism of its own.
    for (const MElement* member : collaboration.m_members)
        if (member->GetKind() == MKind::Collaboration && member->IsContainer())
            WriteMechanism(static_cast<const MContainer&>(*member));
    EndObject();
    EndObject();
}

// The list is opened at the first collaboration found and closed only if it was opened, so an
// owner without collaborations gets no empty "logical_models" list.
void AX_RoseExport::WriteOwnedMechanisms(const MContainer& owner)
{
    bool opened = false;
    for (const MElement* member : owner.m_members) {
        if (member->GetKind() != MKind::Collaboration || !member->IsContainer())
            continue;
        if (!opened)
            BeginList("logical_models", "unit_reference_list");
        opened = true;
        WriteMechanism(static_cast<const MContainer&>(*member));
    }
    if (opened)
        EndObject();
}

// Tells whether the target stands to the left of the source. The first diagram that shows at least
// one of the two decides; later ones are not asked. With the source at x 300 and the target at x
// 100 the answer is true; equal positions, or one end not shown, give false.
bool AX_RoseExport::IsDrawnReversed(const MContainer& collaboration, const MElement* source,
                                    const MElement* target) const
{
    if (!source || !target)
        return false;
    for (const MElement* element : collaboration.m_diagrams) {
        const auto* diagram = dynamic_cast<const MDiagram*>(element);
        if (!diagram)
            continue;
        const std::optional<double> sourceX = CentreX(*diagram, source->GetUuid());
        const std::optional<double> targetX = CentreX(*diagram, target->GetUuid());
        if (!sourceX && !targetX)
            continue;
        return sourceX && targetX && *targetX < *sourceX;
    }
    return false;
}

// Writes the object with the messages it has to carry. A message is listed under its left-hand
// object, whichever way it runs, so the two objects of a pair don't both write it.
void AX_RoseExport::WriteObject(const MContainer& collaboration, const MElement& object)
{
    const wxString name = object.GetName().empty() ? NextUnnamed() : object.GetName();
    const wxString quid = Quid(object.GetUuid());
    const auto* instance = dynamic_cast<const MObject*>(&object);
    const wxString classQuid =
        instance && !instance->m_classUuid.empty() ? Quidu(instance->m_classUuid) : wxString();
    BeginObject("Object", name);
    WriteString("quid", quid);

    AX_RoseLnkMap links;
    for (const MElement* relationship : collaboration.m_relationships) {
        if (!relationship->IsMessage())
            continue;
        const MDirectedRelationship* message = AsDirected(relationship);
        if (!message)
            continue;
        const MElement* source = Find(message->m_sourceUuid);
        const MElement* target = Find(message->m_targetUuid);
        const bool reversed = IsDrawnReversed(collaboration, source, target);
        // For a reversed message the target is the left-hand object and so carries it; otherwise
        // the source does. With A at x 100 and B at x 300, a message from B to A is filed under A.
        const bool mine = reversed ? message->m_targetUuid == object.GetUuid()
                                   : message->m_sourceUuid == object.GetUuid();
        if (!mine)
            continue;
        // The group key is the end that is not this object, so messages in both directions between
        // one pair share a single link.
        links.Add(reversed ? message->m_sourceUuid : message->m_targetUuid, relationship);
    }
    if (!links.Groups().empty()) {
        BeginList("collaborators", "link_list");
        for (const auto& [otherUuid, messages] : links.Groups())
            WriteLink(object, otherUuid, messages);
        EndObject();
    }
    if (!classQuid.empty())
        WriteString("quidu", classQuid);
    WriteValue("creationObj", "FALSE");
    WriteValue("multi", "FALSE");
    EndObject();
}

// Writes one link to the other object and numbers its messages as they are written. The count runs
// on through the links and objects of the mechanism, so WriteObject must not reset it.
void AX_RoseExport::WriteLink(const MElement& object, const wxString& otherUuid,
                              const std::vector<const MElement*>& messages)
{
    BeginPlainObject("Link");
    WriteString("quid", Quid("NEW"));
    WriteString("quidu", Quidu(otherUuid));
    BeginList("messages", "Messages");
    for (const MElement* element : messages) {
        const MDirectedRelationship* message = AsDirected(element);
        const wxString ordinal = wxString::Format("%ld", m_messageOrdinal);
        BeginObject("Message", element->GetName());
        const wxString quid = Quid(element->GetUuid());
        WriteString("quid", quid);
        WriteString("frequency", "Aperiodic");
        WriteString("synchronization", element->GetKind() == MKind::ReturnMessage ? "Return" : "Simple");
        // A self message has this object as its target too, so it must be told apart first, or the
        // next test would take it for an incoming one.
        const bool toSelf = element->GetKind() == MKind::SelfMessage ||
                            (message && message->m_sourceUuid == message->m_targetUuid);
        const bool incoming = message && message->m_targetUuid == object.GetUuid() && !toSelf;
        // The message from B to A that WriteObject filed under A gets "ToClientFromSupplier"; one
        // from A to B gets "FromClientToSupplier". This keeps the true direction although both sit
        // in A's link.
        WriteString("dir", incoming ? "ToClientFromSupplier" : "FromClientToSupplier");
        WriteValue("ordinal", ordinal);
        WriteString("quidu", element->m_typeUuid.empty() ? wxString("000000000000") : Quidu(element->m_typeUuid));
        WriteValue("creation", "FALSE");
        EndObject();
        // Kept under the message's quid for WriteMessageView, which writes the same ordinal into
        // the message's view. The mechanism has to be written first for the number to be found.
        m_messageOrdinals[quid] = ordinal;
        ++m_messageOrdinal;
    }
    EndObject();
    EndObject();
}

// Exports the first state machine among the members and no further one. Without one, nothing is
// written, not even the property name.
void AX_RoseExport::WriteStateMachine(const MContainer& container)
{
    const MContainer* machine = nullptr;
    for (const MElement* member : container.m_members) {
        if (member->GetKind() == MKind::Statemachine && member->IsContainer()) {
            machine = static_cast<const MContainer*>(member);
            break;
        }
    }
    if (!machine)
        return;
    WriteName("statemachine");
    BeginObject("State_Machine", machine->GetName());
    WriteString("quid", Quid(machine->GetUuid()));
    BeginList("states", "States");
    for (const MElement* member : machine->m_members)
        if (member->GetKind() == MKind::State || member->GetKind() == MKind::PseudoState)
            WriteState(*machine, *member);
    EndObject();
    BeginList("partitions", "Partitions");
    EndObject();
    BeginList("objects", "Objects");
    EndObject();
    // The diagrams come after the states and inside the machine's object, so they are closed by
    // the same EndObject.
    WriteStateDiagrams(*machine);
    EndObject();
}

// Writes a state or pseudostate with its outgoing transitions and, for a composite, its inner
// states by calling itself. WriteStateView maps the same sub-kind numbers to views, so a change in
// one switch belongs in the other too.
void AX_RoseExport::WriteState(const MElement& /*stateMachine*/, const MElement& state)
{
    wxString classWord = "State";
    wxString typeWord = "Normal";
    if (state.GetKind() == MKind::PseudoState) {
        const auto* pseudo = dynamic_cast<const MPseudoState*>(&state);
        // The 255 stands in when the cast fails and leads to the default case. That case returns
        // before BeginObject, so no object is left open.
        switch (pseudo ? pseudo->m_subKind : 255) {
        case 0:
            typeWord = "StartState";
            break;
        case 1:
            typeWord = "History";
            break;
        case 2:
            typeWord = "HistoryAll";
            break;
        case 5:
            classWord = "Decision";
            break;
        case 6:
            typeWord = "EndState";
            break;
        default:
            return;
        }
    }
    const wxString name = state.GetName().empty() ? NextUnnamed() : state.GetName();
    BeginObject(classWord, name);
    WriteString("quid", Quid(state.GetUuid()));
    if (!state.m_documentation.empty())
        WriteValue("documentation", FormatText(state.m_documentation));
    if (!state.m_stereotype.empty())
        WriteString("stereotype", state.m_stereotype);
    BeginList("transitions", "transition_list");
    for (const wxString uuid : state.m_links) {
        const MElement* transition = Find(uuid);
        const MDirectedRelationship* directed = AsDirected(transition);
        // A state's links can include transitions that arrive at it. Taking those that start here
        // writes a transition under its source state and not a second time under its target.
        if (transition && directed && transition->GetKind() == MKind::Transition &&
            directed->m_sourceUuid == state.GetUuid())
            WriteTransition(state, *transition);
    }
    EndObject();
    WriteString("type", typeWord);
    const auto* composite = dynamic_cast<const MContainer*>(&state);
    // A container without members is written as a plain state, with no nested machine.
    if (composite && !composite->m_members.empty()) {
        WriteName("statemachine");
        BeginObject("State_Machine", "Statemachine");
        WriteString("quid", Quid("NEW"));
        BeginList("states", "States");
        for (const MElement* member : composite->m_members)
            if (member->GetKind() == MKind::State || member->GetKind() == MKind::PseudoState)
                WriteState(state, *member);
        EndObject();
        EndObject();
    }
    EndObject();
}

// Spreads the transition over several petal objects: its name becomes the event, the guard the
// condition, the effect the action, and the trigger an event inside "sendEvent".
void AX_RoseExport::WriteTransition(const MElement& /*state*/, const MElement& transition)
{
    const auto* details = dynamic_cast<const MTransition*>(&transition);
    BeginPlainObject("State_Transition");
    WriteString("quid", Quid(transition.GetUuid()));
    if (!transition.m_documentation.empty())
        WriteValue("documentation", FormatText(transition.m_documentation));
    if (!transition.m_stereotype.empty())
        WriteString("stereotype", transition.m_stereotype);
    WriteString("label", wxString());
    WriteString("quidu", Quidu(details ? details->m_targetUuid : wxString()));
    if (!transition.GetName().empty()) {
        WriteName("Event");
        BeginObject("Event", transition.GetName());
        WriteString("quid", Quid("NEW"));
        EndObject();
    }
    if (details && !details->m_guard.empty())
        WriteString("condition", details->m_guard);
    if (details && !details->m_effect.empty()) {
        WriteName("action");
        BeginObject("action", details->m_effect);
        WriteString("quid", Quid("NEW"));
        EndObject();
    }
    WriteName("sendEvent");
    // Opened for every transition, with or without a trigger; the trigger adds the inner event
    // only when it is not empty.
    BeginPlainObject("sendEvent");
    WriteString("quid", Quid("NEW"));
    if (details && !details->m_trigger.empty()) {
        WriteName("Event");
        BeginObject("Event", details->m_trigger);
        WriteString("quid", Quid("NEW"));
        EndObject();
    }
    EndObject();
    EndObject();
}
