// The UML 1.4 reader's use cases and interactions (actors, use cases,
// collaborations, classifier roles, messages) and its state machines and
// activity graphs with their states, transitions, triggers, guards and
// effects.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "interchange/xmi1/Uml14ReaderParts.h"

#include "model/MBehaviorNode.h"
#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MCollaboration.h"
#include "model/MControlNode.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MUseCase.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "model/MTaggedValue.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiVocabulary.h"

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

using namespace uml14;

// Runs on an element that is still unfiled and held by its caller. ReadActor calls it before
// ReadIdentity and ReadUseCase before FileAndReadChildren, so the stereotype and flags are in
// place when the owner is chosen.
void AX_XmiParserUML11::ReadClassifierValues(xmlNodePtr node, MElement* element)
{
    element->SetStereotype(StereotypeOf(node));
    element->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    element->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", "UML:GeneralizableElement.isRoot"));
    element->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", "UML:GeneralizableElement.isLeaf"));
    element->m_isAbstract = ParseXmiBool(GetValue(node, "isAbstract", "UML:GeneralizableElement.isAbstract"));
}

bool AX_XmiParserUML11::ReadActor(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1885);
        return false;
    }
    if (!IsNodeNamed(node, "Actor")) {
        SetError("Error parsing actor", node);
        return false;
    }
    // The unique_ptr keeps the actor until the model has taken it, so a failed identity or filing
    // destroys it on return.
    auto actor = std::make_unique<MActor>(GetValue(node, "name", "UML:ModelElement.name"));
    ReadClassifierValues(node, actor.get());
    if (!ReadIdentity(node, actor.get(), true))
        return false;
    MContainer* owner = m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), actor.get());
    if (!FileUnder(owner, actor.get()))
        return false;
    // Release only after FileUnder has succeeded: from here the model owns the actor, and a second
    // owner would delete it twice.
    MActor* filed = actor.release();
    NoteStereotype(filed);
    // An actor owns nothing of what its node holds: only the element stack.
    const bool ok = ReadChildrenOf(node, filed);
    // The tag can be taken only after the children are read, because tagged values are among them.
    // Without a text, whatever documentation the actor already has is left alone.
    const wxString documentation = filed->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        filed->SetDocumentation(documentation);
    // The children's result is handed back last, so a failure among them still leaves the actor
    // filed with its documentation.
    return ok;
}

// Unlike an actor, a use case is filed through FileAndReadChildren with the default `asOwner`, so
// what its node holds can be filed under it.
bool AX_XmiParserUML11::ReadUseCase(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1937);
        return false;
    }
    if (!IsNodeNamed(node, "UseCase")) {
        SetError("Error parsing usecase", node);
        return false;
    }
    auto useCase = std::make_unique<MUseCase>(GetValue(node, "name", "UML:ModelElement.name"));
    ReadClassifierValues(node, useCase.get());
    useCase->m_extensionPoints = GetValue(node, "extensionPoint", "UML:UseCase.extensionPoint");
    bool ok = false;
    // Ownership passes with release(): FileAndReadChildren destroys the use case itself when it
    // cannot file it, and null is then the only trace. The unique_ptr is empty after this line and
    // must not be used.
    MElement* filed = FileAndReadChildren(node, useCase.release(), ok);
    if (!filed)
        return false;
    // Noted only for a filed element, since the note outlives this call, and also when `ok` is
    // false, because the use case stays in the model then.
    NoteStereotype(filed);
    return ok;
}

bool AX_XmiParserUML11::ReadCollaboration(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1997);
        return false;
    }
    if (!IsNodeNamed(node, "Collaboration")) {
        SetError("Error parsing collaboration", node);
        return false;
    }
    auto collaboration = std::make_unique<MCollaboration>(GetValue(node, "name", "UML:ModelElement.name"));
    collaboration->SetStereotype(StereotypeOf(node));
    bool ok = false;
    MElement* filed = FileAndReadChildren(node, collaboration.release(), ok);
    if (!filed)
        return false;
    NoteStereotype(filed);
    return ok;
}

// Never gives null for a valid owner: it returns the first direct member that is a collaboration
// named "main", else a new one, else the owner itself when the model refuses the new one. Roles
// read one after another under the same package therefore share one collaboration.
MContainer* AX_XmiParserUML11::MainCollaborationOf(MContainer* owner)
{
    for (MElement* member : owner->m_members) {
        if (member && member->GetKind() == MKind::Collaboration && member->GetName() == "main")
            return static_cast<MContainer*>(member);
    }
    auto main = std::make_unique<MCollaboration>("main");
    // CanOwn is asked first, and the short circuit keeps AddOwned from running on a refusal. In
    // either failure the new collaboration is still held by the unique_ptr and is destroyed.
    if (!GetModel()->CanOwn(owner, main.get()) || !owner->AddOwned(main.get(), true))
        return owner;
    return main.release();
}

// One node name leads to three results: a requirement goes to ReadRequirement, a role inside an
// activity or a state becomes an object node, and any other role becomes an object inside a
// collaboration.
bool AX_XmiParserUML11::ReadClassifierRole(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2058);
        return false;
    }
    if (!IsNodeNamed(node, "ClassifierRole")) {
        SetError("Error parsing classifier role", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    // Tested before anything is built or any identity is read, so that ReadRequirement alone
    // handles the node.
    if (HasOwnTag(node, "ea_stype", "Requirement"))
        return ReadRequirement(node);
    const wxString multiplicity = GetMultiplicity(node, "multiplicity", "UML:ClassifierRole.multiplicity");
    bool baseMapped = false;
    // `baseMapped` has to be kept until the object is filed: only then is there a lasting field to
    // note for mapping at the end of the read.
    const wxString base = GetReference(node, "base", "ClassifierRole.base", baseMapped);
    auto object = std::make_unique<MObject>(GetValue(node, "name", "UML:ModelElement.name"));
    object->SetStereotype(StereotypeOf(node));
    object->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    // The identity is read into the plain object before its final kind is known. The object node
    // branch takes it over through Assign and does not read it a second time.
    if (!ReadIdentity(node, object.get(), true))
        return false;
    if (m_ownerStack.empty())
        return false;
    MElement* holder = m_ownerStack.back();
    if (holder->GetKind() == MKind::Activity || holder->IsStateVertex()) {
        // Inside an activity or a state the role is an object node. The
        // holder decides: the model would place an object elsewhere.
        auto objectNode = std::make_unique<MControlNode>(5, object->GetName());
        // The kind and node kind are set again after Assign, so the result is a control node of
        // kind 5 whatever Assign copies from the object. The temporary object is destroyed when
        // the method returns.
        objectNode->Assign(*object);
        objectNode->m_kind = MKind::ControlNode;
        objectNode->m_nodeKind = 5;
        MContainer* nodeOwner = GetAllowedOwner(holder, objectNode.get());
        if (!FileUnder(nodeOwner, objectNode.get()))
            return false;
        MControlNode* filed = objectNode.release();
        const bool ok = ReadChildrenOf(node, filed);
        const wxString documentation = filed->TakeTaggedValue("__K_documentation");
        if (!documentation.empty())
            filed->SetDocumentation(documentation);
        return ok;
    }
    MContainer* owner = GetAllowedOwner(holder, object.get());
    if (!owner)
        return false;
    // Multiplicity and base are set on this path only; an object node made above does not receive
    // them.
    object->m_multiplicity = multiplicity;
    object->m_classUuid = base;
    // An object must sit in a collaboration. A role whose allowed owner is package P goes into P's
    // "main", while one read inside a collaboration stays there.
    if (owner->GetKind() != MKind::Collaboration)
        owner = MainCollaborationOf(owner);
    if (!FileUnder(owner, object.get()))
        return false;
    MObject* filed = object.release();
    NoteStereotype(filed);
    // The late reference keeps the address of this field, so it is noted only after filing, when
    // the object will outlive this call. FinishRead writes the mapped uuid through that address.
    if (!baseMapped)
        NoteLateReference(filed, &filed->m_classUuid);
    const bool ok = ReadChildrenOf(node, filed);
    const wxString documentation = filed->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        filed->SetDocumentation(documentation);
    filed->m_isActive = ParseXmiBool(filed->TakeTaggedValue("__K_isactive"));
    return ok;
}

// The message kind is chosen from the ends before filing, while the tool's tagged values can be
// taken only afterwards, since they are read with the children.
bool AX_XmiParserUML11::ReadMessage(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2166);
        return false;
    }
    if (!IsNodeNamed(node, "Message")) {
        SetError("Error parsing message", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    MElement* top = m_elementStack.back();
    // Messages are accepted directly inside a package or a collaboration only. The error text is
    // written only when it is still empty, so the first error of a read is the one reported.
    if (top->GetKind() != MKind::Package && top->GetKind() != MKind::Collaboration) {
        if (m_task.errorText.empty())
            m_task.errorText = "type mismatch - " + top->GetKindName();
        return false;
    }
    const wxString stereotype = StereotypeOf(node);
    bool senderMapped = false;
    bool receiverMapped = false;
    const wxString sender = GetReference(node, "sender", "Message.sender", senderMapped);
    const wxString receiver = GetReference(node, "receiver", "Message.receiver", receiverMapped);
    // The ends are compared after mapping: a sender and a receiver that lead to the same uuid give
    // a self message, two different uuids an ordinary one.
    auto message = std::make_unique<MMessage>(sender == receiver ? MKind::SelfMessage : MKind::Message,
                                              GetValue(node, "name", "UML:ModelElement.name"));
    message->SetStereotype(stereotype);
    message->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    message->m_multiplicity = GetValue(node, "multiplicity", "UML:ClassifierRole.multiplicity");
    message->m_sourceUuid = sender;
    message->m_targetUuid = receiver;
    // FileAndReadChildren takes ownership, so this plain pointer is kept to reach the message
    // afterwards. It may be used only once that call has returned non-null, as the message is
    // destroyed otherwise.
    MMessage* read = message.get();
    bool ok = false;
    if (!FileAndReadChildren(node, message.release(), ok))
        return false;
    // The stereotype "return" becomes the kind and is then cleared, so the fact is not held twice.
    // This replaces the kind chosen from the ends, so a self message with that stereotype becomes
    // a return message too.
    if (stereotype == "return") {
        read->m_kind = MKind::ReturnMessage;
        read->SetStereotype(wxString());
    }
    read->m_timeSource = read->TakeTaggedValue("__K_timesource");
    read->m_timeTarget = read->TakeTaggedValue("__K_timetarget");
    // MapUuid rewrites `typeId` in place and tells whether the map had an entry. An unmapped id is
    // still passed on with that answer, so that it can be resolved when the read ends.
    wxString typeId = read->TakeTaggedValue("__K_typeid");
    const bool typeMapped = MapUuid(typeId);
    if (!typeId.empty())
        SetTypeReference(read, typeId, typeMapped, true);
    if (!senderMapped)
        NoteLateReference(read, &read->m_sourceUuid);
    if (!receiverMapped)
        NoteLateReference(read, &read->m_targetUuid);
    return ok;
}

// --- state machines, states and transitions ---

bool AX_XmiParserUML11::PeekToolTag(xmlNodePtr node, const wxString& name, wxString& value)
{
    // Stays false when no tag matches, and `value` is then left untouched, so callers pass in an
    // empty text. A matching tag with an empty value still counts as found, and a later match
    // overwrites an earlier one.
    bool found = false;
    // The raw document id, not the mapped uuid, because the addressees it is compared with are raw
    // ids as well.
    const wxString own = GetAttribute(node, "xmi.id");
    auto consider = [&](xmlNodePtr tagged) {
        if (!IsNodeNamed(tagged, "TaggedValue"))
            return;
        // A value addressed to another element is not this element's.
        const wxString receiver = GetValue(tagged, "modelElement", "UML:TaggedValue.modelElement");
        // A value that names no addressee belongs to the element that holds it.
        if (!receiver.empty() && receiver != own)
            return;
        wxString tag = GetValue(tagged, "tag", "UML:TaggedValue.tag");
        wxString text = GetValue(tagged, "value", "UML:TaggedValue.value");
        // A value without a name of its own is named by its tag definition, reached by the "type"
        // attribute or by a reference inside the element. An unknown definition leaves the tag
        // empty, so it matches no named tag. The text may then be in "dataValue", which is looked
        // up only in this form.
        if (tag.empty()) {
            wxString definition = GetAttribute(tagged, "type");
            if (definition.empty())
                definition = GetIdRef(tagged, "TaggedValue.type");
            if (xmlNodePtr defined = FindTagDefinition(definition))
                tag = GetValue(defined, "name", "UML:ModelElement.name");
            if (text.empty())
                text = GetValue(tagged, "dataValue", "UML:TaggedValue.dataValue");
        }
        if (tag == name) {
            value = text;
            found = true;
        }
    };
    for (xmlNodePtr child = FirstChildOf(node); child; child = NextOf(child)) {
        // Tagged values may be wrapped in this element or stand directly among the children. The
        // search goes no deeper, so the tags of nested elements are not mistaken for this node's.
        if (IsNodeNamed(child, "ModelElement.taggedValue")) {
            for (xmlNodePtr tagged = FirstChildOf(child); tagged; tagged = NextOf(tagged))
                consider(tagged);
        } else {
            consider(child);
        }
    }
    return found;
}

// Callers rely on a true result before they cast the top of the stack to a concrete class. An
// empty stack fails without an error text, and an earlier error text is kept.
bool AX_XmiParserUML11::CheckTopKind(std::initializer_list<int> kinds)
{
    if (m_elementStack.empty())
        return false;
    MElement* top = m_elementStack.back();
    for (int kind : kinds) {
        if (top->GetKind() == kind)
            return true;
    }
    if (m_task.errorText.empty())
        m_task.errorText = "type mismatch - " + top->GetKindName();
    return false;
}

void AX_XmiParserUML11::ReadVertexValues(xmlNodePtr node, MElement* element)
{
    element->SetStereotype(StereotypeOf(node));
    element->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
}

// Takes ownership of the element in all cases. ReadState passes false for `asOwner` for
// pseudostates, final states and object nodes, which then go on the element stack only; states,
// actions and activities may own what they hold.
bool AX_XmiParserUML11::FileVertex(xmlNodePtr node, MElement* element, bool asOwner)
{
    bool ok = false;
    MElement* filed = FileAndReadChildren(node, element, ok, asOwner);
    if (!filed)
        return false;
    NoteStereotype(filed);
    // The tool keeps the actions text in a tag; other tools give entry, exit
    // and do actions of their own, read with the children.
    const wxString actions = filed->TakeTaggedValue("__K_actions");
    // A non-empty tag replaces the whole text, including lines that ReadTransitionPart gathered
    // from entry, exit and do actions while the children were read. Without the tag those lines
    // stay. The cast is checked because not every vertex has an actions text.
    if (auto* vertex = dynamic_cast<MBehaviorNode*>(filed); vertex && !actions.empty())
        vertex->m_actions = actions;
    // The tag that chose the element's kind has done its work: left on the
    // element it would be a private tag that the model file drops on saving.
    filed->TakeTaggedValue("__K_cstype");
    // Both fields are assigned whether or not the tags were present, so an action without them
    // gets the kind parsed from an empty text and an empty effect.
    if (auto* action = dynamic_cast<MAction*>(filed)) {
        action->m_actionKind = static_cast<unsigned char>(ParseXmiActionKind(filed->TakeTaggedValue("__K_kind")));
        action->m_effect = filed->TakeTaggedValue("__K_effect");
    }
    return ok;
}

bool AX_XmiParserUML11::ReadStateMachine(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2238);
        return false;
    }
    if (!IsNodeNamed(node, "StateMachine")) {
        SetError("Error parsing statemachine", node);
        return false;
    }
    auto machine = std::make_unique<MStateMachine>(GetValue(node, "name", "UML:ModelElement.name"));
    machine->SetStereotype(StereotypeOf(node));
    // Without an id the machine keeps the fresh uuid it was made with.
    bool ok = false;
    // The machine is pushed on the owner stack while its children are read, so the states and
    // transitions inside can be filed under it.
    MElement* filed = FileAndReadChildren(node, machine.release(), ok);
    if (!filed)
        return false;
    NoteStereotype(filed);
    return ok;
}

bool AX_XmiParserUML11::ReadActivityGraph(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2281);
        return false;
    }
    if (!IsNodeNamed(node, "ActivityGraph")) {
        SetError("Error parsing activity graph", node);
        return false;
    }
    // An activity graph is the model's activity: its action states, control
    // pseudostates, object flow states and final states become the
    // activity's actions and nodes, its transitions flows.
    auto activity = std::make_unique<MActivity>(GetValue(node, "name", "UML:ModelElement.name"));
    activity->SetStereotype(StereotypeOf(node));
    bool ok = false;
    // With the activity on top of the owner stack, InActivity answers true for the direct
    // children. This makes ReadState build control nodes and ReadTransition build flows instead of
    // their state machine counterparts.
    MElement* filed = FileAndReadChildren(node, activity.release(), ok);
    if (!filed)
        return false;
    NoteStereotype(filed);
    return ok;
}

bool AX_XmiParserUML11::InActivity() const
{
    // Only the innermost owner counts, so an activity farther out does not. Elements pushed on the
    // element stack alone, such as pseudostates, do not change the answer.
    return !m_ownerStack.empty() && m_ownerStack.back()->GetKind() == MKind::Activity;
}

// Picks the model class from the node name, the tool's tag and the surrounding owner, then lets
// ReadVertexValues and FileVertex do the rest. The stack is checked before a vertex is built, so a
// misplaced node fails without leaving anything behind.
bool AX_XmiParserUML11::ReadState(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2311);
        return false;
    }
    const wxString name = GetValue(node, "name", "UML:ModelElement.name");
    if (IsNodeNamed(node, "PseudoState") || IsNodeNamed(node, "Pseudostate")) {
        if (m_elementStack.empty())
            return false;
        // The attribute is the same in both lookups; the second one covers the child element in
        // its other spelling.
        wxString kind = GetValue(node, "kind", "UML:PseudoState.kind");
        if (kind.empty())
            kind = GetValue(node, "kind", "UML:Pseudostate.kind");
        wxString cstype;
        // The tag is looked up ahead because the class must be known before the element exists,
        // while tagged values are otherwise read only with its children. The tests below run from
        // the most specific to the most general.
        const bool tagged = PeekToolTag(node, "__K_cstype", cstype);
        std::unique_ptr<MElement> vertex;
        // Tested before the tag and without asking InActivity, so a branch from such a build
        // becomes a control node of kind 0 wherever it stands.
        if (m_task.buildNumber < 600 && kind == "branch") {
            // The old builds wrote an activity's decision as a branch.
            vertex = std::make_unique<MControlNode>(0, name);
        } else if (tagged && cstype == "controlnode") {
            // The writer names an object node "objectnode"; the shared names
            // have none for it.
            vertex = std::make_unique<MControlNode>(kind == "objectnode" ? 5 : ParseXmiControlNodeKind(kind, kXmiVersion),
                                                    name);
        } else if (InActivity()) {
            // A pseudostate of a UML 1.4 activity graph is one of the
            // activity's control nodes.
            const int nodeKind = kind == "initial" ? 2 : (kind == "fork" || kind == "join") ? 1 : 0;
            // For example "initial" gives 2, "fork" and "join" both give 1, and every other kind,
            // such as "choice" or an empty text, gives 0.
            vertex = std::make_unique<MControlNode>(nodeKind, name);
        } else {
            // Reached only without a controlnode tag and outside an activity: the same "fork" that
            // gives a control node there gives a pseudostate here.
            vertex = std::make_unique<MPseudoState>(ParseXmiPseudoStateKind(kind), name);
        }
        ReadVertexValues(node, vertex.get());
        return FileVertex(node, vertex.release(), false);
    }
    if (IsNodeNamed(node, "SimpleState")) {
        if (!CheckTopKind({MKind::Statemachine, MKind::Collaboration, MKind::Package, MKind::State}))
            return false;
        auto state = std::make_unique<MState>(name);
        ReadVertexValues(node, state.get());
        return FileVertex(node, state.release(), true);
    }
    if (IsNodeNamed(node, "FinalState")) {
        if (m_elementStack.empty())
            return false;
        // The final state of a state machine, the final node of an activity.
        std::unique_ptr<MElement> vertex;
        if (InActivity())
            vertex = std::make_unique<MControlNode>(3, name);
        else
            vertex = std::make_unique<MPseudoState>(6, name);
        ReadVertexValues(node, vertex.get());
        return FileVertex(node, vertex.release(), false);
    }
    if (IsNodeNamed(node, "ObjectFlowState")) {
        if (m_elementStack.empty())
            return false;
        // An object node has no place in a state machine.
        if (!InActivity()) {
            // Counted and reported as success, so the read goes on; the node's children are not
            // read.
            CountLeftOut(node);
            return true;
        }
        // The same node kind, 5, that ReadClassifierRole gives to a role inside an activity.
        auto objectNode = std::make_unique<MControlNode>(5, name);
        ReadVertexValues(node, objectNode.get());
        return FileVertex(node, objectNode.release(), false);
    }
    // A call state and a subactivity state are action states that call an
    // operation or another activity.
    if (IsNodeNamed(node, "ActionState") || IsNodeNamed(node, "CallState") || IsNodeNamed(node, "SubactivityState")) {
        if (!CheckTopKind({MKind::Statemachine, MKind::Package, MKind::State, MKind::Activity}))
            return false;
        // The action's kind and effect are not known yet; FileVertex fills them from the tags once
        // the children are read.
        auto action = std::make_unique<MAction>(name);
        ReadVertexValues(node, action.get());
        return FileVertex(node, action.release(), true);
    }
    if (IsNodeNamed(node, "ActivityState")) {
        if (m_elementStack.empty())
            return false;
        // A nested activity becomes the innermost owner in its turn, so pseudostates and
        // transitions inside it are again read as control nodes and flows.
        auto activity = std::make_unique<MActivity>(name);
        ReadVertexValues(node, activity.get());
        return FileVertex(node, activity.release(), true);
    }
    // The top state of an activity graph stands for the activity itself.
    if (IsNodeNamed(node, "CompositeState") && InActivity() && node->parent &&
        IsNodeNamed(node->parent, "StateMachine.top"))
        return ReadChildren(node);
    // A submachine state is a composite state that stands for another
    // machine; the model keeps it as a state.
    if (IsNodeNamed(node, "CompositeState") || IsNodeNamed(node, "SubmachineState")) {
        if (m_elementStack.empty())
            return false;
        // A composite state brings children of its own, so the element around it must be able to
        // contain it. This is checked before the vertex is made.
        if (!m_elementStack.back()->IsContainer()) {
            SetError("Composite state owner is not a container", node);
            return false;
        }
        wxString cstype;
        std::unique_ptr<MElement> vertex;
        // The order matters: PeekToolTag fills `cstype` in this first condition, and the next one
        // relies on it. With the tag "action" the first test fails after the text is set and the
        // second one matches; without a tag the text stays empty and a state is made.
        if (PeekToolTag(node, "__K_cstype", cstype) && cstype == "activity")
            vertex = std::make_unique<MActivity>(name);
        else if (cstype == "action")
            vertex = std::make_unique<MAction>(name);
        else
            vertex = std::make_unique<MState>(name);
        ReadVertexValues(node, vertex.get());
        return FileVertex(node, vertex.release(), true);
    }
    // Reached only for a node name that none of the branches above accepts.
    SetError("Error parsing state", node);
    return false;
}

// Decides between a state machine transition and an activity flow before building the edge, files
// it with its children, and then notes the ends that could not be mapped yet, since an edge may
// come before its vertices in the document.
bool AX_XmiParserUML11::ReadTransition(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2599);
        return false;
    }
    if (!IsNodeNamed(node, "Transition")) {
        SetError("Error parsing transition", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    const wxString name = GetValue(node, "name", "UML:ModelElement.name");
    // Ends as attributes (the tool's files) or as references inside child
    // elements (UML 1.4 as other tools write it).
    bool sourceMapped = false;
    bool targetMapped = false;
    const wxString source = GetReference(node, "source", "Transition.source", sourceMapped);
    const wxString target = GetReference(node, "target", "Transition.target", targetMapped);
    wxString assotype;
    // The tool's tag wins over the surroundings. Without it an edge outside an activity keeps an
    // empty `assotype` and becomes a transition, as does any tag value other than the two flow
    // names.
    if (!PeekToolTag(node, "__K_assotype", assotype) && InActivity()) {
        // A transition of an activity graph is a flow: an object flow when
        // it leads to or from an object flow state.
        wxString from = GetAttribute(node, "source");
        // The ends are read again here as raw document ids, because `source` and `target` already
        // hold mapped uuids, which would not be found in m_objectFlowStates.
        if (from.empty())
            from = GetIdRef(node, "Transition.source");
        wxString to = GetAttribute(node, "target");
        if (to.empty())
            to = GetIdRef(node, "Transition.target");
        // One end is enough: an edge from an action state to an object flow state is an object
        // flow, and one between two action states is a control flow.
        const bool objects = m_objectFlowStates.count(from) > 0 || m_objectFlowStates.count(to) > 0;
        assotype = objects ? "objectflow" : "controlflow";
    }
    std::unique_ptr<MDirectedRelationship> edge;
    if (assotype == "controlflow")
        edge = std::make_unique<MActivityEdge>(MKind::ControlFlow, name);
    else if (assotype == "objectflow")
        edge = std::make_unique<MActivityEdge>(MKind::ObjectFlow, name);
    else
        edge = std::make_unique<MTransition>();
    edge->SetStereotype(StereotypeOf(node));
    edge->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    edge->m_sourceUuid = source;
    edge->m_targetUuid = target;
    MDirectedRelationship* read = edge.get();
    bool ok = false;
    if (!FileAndReadChildren(node, edge.release(), ok))
        return false;
    // Taken only to remove it, hence the unused result: the tag has already chosen the edge's
    // class.
    read->TakeTaggedValue("__K_assotype");
    NoteStereotype(read);
    // The address noted lies inside the edge, so this must wait until the edge is filed and
    // certain to stay.
    if (!sourceMapped)
        NoteLateReference(read, &read->m_sourceUuid);
    if (!targetMapped)
        NoteLateReference(read, &read->m_targetUuid);
    return ok;
}

// Makes no element of its own: each part is written into the element on top of the element stack,
// which is the transition, flow or state whose children are being read.
bool AX_XmiParserUML11::ReadTransitionPart(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2689);
        return false;
    }
    const char* local = LocalNameOf(node);
    if (IsEventName(local)) {
        const int top = m_elementStack.empty() ? static_cast<int>(MKind::None) : m_elementStack.back()->GetKind();
        // An event of the namespace lends its name to the transitions it
        // triggers; a flow has no trigger.
        const bool generic = std::strcmp(local, "Event") == 0;
        // Events of a specific kind outside a transition, and events of any kind inside a flow,
        // are passed over as success. A plain "Event" elsewhere goes on to the check below and
        // fails there with a type mismatch.
        if ((!generic && top != MKind::Transition) || top == MKind::ControlFlow || top == MKind::ObjectFlow)
            return true;
        if (!CheckTopKind({MKind::Transition}))
            return false;
        wxString trigger = GetValue(node, "name", "UML:ModelElement.name");
        if (trigger.empty()) {
            // A name given in place wins. Otherwise the element may only refer to an event, whose
            // name is looked up by its document id; an unknown id leaves the trigger empty.
            const auto named = m_eventNames.find(GetAttribute(node, "xmi.idref"));
            if (named != m_eventNames.end())
                trigger = named->second;
        }
        static_cast<MTransition*>(m_elementStack.back())->m_trigger = trigger;
        return true;
    }
    if (IsNodeNamed(node, "Guard")) {
        if (!CheckTopKind({MKind::Transition, MKind::ControlFlow, MKind::ObjectFlow}))
            return false;
        // The guard itself carries nothing to keep. Reading its children leads back to this method
        // for "Guard.expression", with the same element still on top of the stack.
        return ReadChildren(node);
    }
    if (IsNodeNamed(node, "Guard.expression")) {
        if (!CheckTopKind({MKind::Transition, MKind::ControlFlow, MKind::ObjectFlow}))
            return false;
        MElement* top = m_elementStack.back();
        wxString body;
        const bool ok = ReadLastExpression(node, body);
        // CheckTopKind has let through only a transition or one of the two flow kinds, so whatever
        // is not a transition here is an MActivityEdge.
        if (top->GetKind() == MKind::Transition)
            static_cast<MTransition*>(top)->m_guard = body;
        else
            static_cast<MActivityEdge*>(top)->m_guard = body;
        return ok;
    }
    if (IsActionName(local)) {
        // An entry, exit or do action of a state goes into the state's
        // actions text, one line each ("entry / reserve").
        const char* slot = nullptr;
        // Climbs from the action through enclosing action sequences only, and any other holder
        // ends the search. An action in an "ActionSequence" inside "State.exit" gets "exit", while
        // one held by a transition finds no slot and is read as an effect below.
        for (xmlNodePtr holder = node->parent; holder && !slot && holder->type == XML_ELEMENT_NODE;
             holder = holder->parent) {
            if (IsNodeNamed(holder, "State.entry"))
                slot = "entry";
            else if (IsNodeNamed(holder, "State.exit"))
                slot = "exit";
            else if (IsNodeNamed(holder, "State.doActivity"))
                slot = "do";
            else if (!IsNodeNamed(holder, "ActionSequence"))
                break;
        }
        if (slot && !m_elementStack.empty()) {
            if (auto* vertex = dynamic_cast<MBehaviorNode*>(m_elementStack.back())) {
                // Appends instead of replacing, so an entry action "reserve" followed by an exit
                // action "release" gives "entry / reserve" and "exit / release" on two lines, in
                // document order.
                wxString actions = vertex->m_actions;
                if (!actions.empty())
                    actions += "\n";
                actions << slot << " / " << GetValue(node, "name", "UML:ModelElement.name");
                vertex->m_actions = actions;
                return true;
            }
        }
        // Also reached when a slot was found but the top element has no actions text; such an
        // action then fails here unless the top is a transition or a flow.
        if (!CheckTopKind({MKind::Transition, MKind::ControlFlow, MKind::ObjectFlow}))
            return false;
        MElement* top = m_elementStack.back();
        const wxString effect = GetValue(node, "name", "UML:ModelElement.name");
        // Assigned, not appended: when several actions reach the same edge, the last one read
        // gives the effect.
        if (top->GetKind() == MKind::Transition)
            static_cast<MTransition*>(top)->m_effect = effect;
        else
            static_cast<MActivityEdge*>(top)->m_effect = effect;
        return true;
    }
    SetError("Error parsing event/action", node);
    return false;
}
