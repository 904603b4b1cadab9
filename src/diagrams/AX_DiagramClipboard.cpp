#include "diagrams/AX_DiagramClipboard.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MUuid.h"
#include "platform/Prompt.h"
#include "shapes/AX_Activation.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

namespace {

AX_DiagramClipboard* g_current = nullptr;

constexpr int kSequence = DiagramKind::Sequence;
constexpr int kCommunication = DiagramKind::Communication;

// Kinds whose contents pass between each other without a warning: component
// and deployment; activity, interaction overview and state machine.
constexpr std::pair<int, int> kRelatedKinds[] = {
    {DiagramKind::Component, DiagramKind::Deployment},
    {DiagramKind::Deployment, DiagramKind::Component},
    {DiagramKind::Activity, DiagramKind::InteractionOverview},
    {DiagramKind::InteractionOverview, DiagramKind::Activity},
    {DiagramKind::InteractionOverview, DiagramKind::StateMachine},
    {DiagramKind::StateMachine, DiagramKind::InteractionOverview},
    {DiagramKind::Activity, DiagramKind::StateMachine},
    {DiagramKind::StateMachine, DiagramKind::Activity},
};

int KindOf(const wxDiagram* diagram)
{
    const auto* document = dynamic_cast<const AX_Diagram*>(diagram);
    return document ? document->GetKind() : 0;
}

bool KindsAgree(int sourceKind, int targetKind)
{
    if (sourceKind != 0 && sourceKind == targetKind)
        return true;
    return std::find(std::begin(kRelatedKinds), std::end(kRelatedKinds),
                     std::make_pair(sourceKind, targetKind)) != std::end(kRelatedKinds);
}

AX_DiagramView* ViewOfDocument(wxDiagram* diagram)
{
    auto* document = dynamic_cast<AX_Diagram*>(diagram);
    return document ? document->GetDiagramView() : nullptr;
}

bool IsLine(const wxShape* shape)
{
    return dynamic_cast<const wxLineShape*>(shape) != nullptr;
}

// An element that shows a model element: node shapes and lines that have one.
bool ShowsElement(const wxShape* shape)
{
    if (dynamic_cast<const AX_MShape*>(shape))
        return true;
    const auto* line = dynamic_cast<const AX_MLineShape*>(shape);
    return line && line->HasElement();
}

wxString ElementUuidOf(const wxShape* shape)
{
    if (const auto* node = dynamic_cast<const AX_MShape*>(shape))
        return node->GetElementUuid();
    if (const auto* line = dynamic_cast<const AX_MLineShape*>(shape))
        return line->GetElementUuid();
    return wxString();
}

wxString SourceUuidOf(const wxShape* shape)
{
    if (const auto* node = dynamic_cast<const AX_MShape*>(shape))
        return node->GetSourceUuid();
    if (const auto* line = dynamic_cast<const AX_MLineShape*>(shape))
        return line->GetSourceUuid();
    return wxString();
}

// The element the shape shows now: the model's, or its private copy while
// it is in saved-element mode.
MElement* CurrentElementOf(wxShape* shape)
{
    if (auto* node = dynamic_cast<AX_MShape*>(shape))
        return node->CheckMetaElement() ? node->FindMetaElement() : nullptr;
    if (auto* line = dynamic_cast<AX_MLineShape*>(shape); line && line->HasElement())
        return line->CheckMetaElement() ? line->FindMetaElement() : nullptr;
    return nullptr;
}

MElement* SavedElementOf(const wxShape* shape)
{
    if (const auto* node = dynamic_cast<const AX_MShape*>(shape))
        return node->GetSavedElement();
    if (const auto* line = dynamic_cast<const AX_MLineShape*>(shape))
        return line->GetSavedElement();
    return nullptr;
}

// Replaces the shape's saved copy by the element (taking ownership).
void ReplaceSavedElement(wxShape* shape, MElement* element)
{
    if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
        delete node->GetSavedElement();
        node->SetSavedElement(element);
    } else if (auto* line = dynamic_cast<AX_MLineShape*>(shape)) {
        delete line->GetSavedElement();
        line->SetSavedElement(element);
    } else {
        delete element;
    }
}

void SetElementFields(wxShape* shape, const wxString& uuid, const wxString& sourceUuid,
                      bool metaSave)
{
    if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
        node->SetElementUuid(uuid);
        node->SetSourceUuid(sourceUuid);
        node->SetMetaSave(metaSave);
    } else if (auto* line = dynamic_cast<AX_MLineShape*>(shape)) {
        line->SetElementUuid(uuid);
        line->SetSourceUuid(sourceUuid);
        line->SetMetaSave(metaSave);
    }
}

MElement* CreateElementFor(wxShape* shape)
{
    if (auto* node = dynamic_cast<AX_MShape*>(shape))
        return node->CreateMetaElement();
    if (auto* line = dynamic_cast<AX_MLineShape*>(shape))
        return line->CreateMetaElement();
    return nullptr;
}

// The two ends of a relationship element point at the elements of the
// line's end copies.
void SetRelationshipEnds(MElement& element, const wxString& from, const wxString& to)
{
    if (auto* association = dynamic_cast<MAssociation*>(&element)) {
        association->m_end1.SetTypeUuid(from, false);
        association->m_end2.SetTypeUuid(to, false);
    } else if (auto* directed = dynamic_cast<MDirectedRelationship*>(&element)) {
        directed->m_sourceUuid = from;
        directed->m_targetUuid = to;
    }
}

// Unlinks a copy that was never handed on and deletes it.
void DiscardCopy(wxShape* copy)
{
    if (auto* line = dynamic_cast<wxLineShape*>(copy)) {
        line->SetFrom(nullptr);
        line->SetTo(nullptr);
    }
    copy->GetLines().clear();
    delete copy;
}

// Every activation renewed by one transfer, under the uuid it had before.
struct ActivationRenewal
{
    std::map<wxString, ActivationPtr> byOldUuid;
    std::vector<ActivationPtr> renewed;

    void Enter(const ActivationPtr& activation)
    {
        if (!activation || byOldUuid.count(activation->m_uuid))
            return;
        byOldUuid[activation->m_uuid] = activation;
        activation->NewUuid();
        renewed.push_back(activation);
    }
};

// The activation's messages become the copies of the messages it listed
// (messages left out of the transfer are dropped from it).
void RemapActivationMessages(AX_Activation& activation,
                             const std::map<wxShape*, wxShape*>& shapeMap)
{
    auto mapped = [&](AX_MessageShape* message) -> AX_MessageShape* {
        auto found = shapeMap.find(message);
        return found == shapeMap.end() ? nullptr : dynamic_cast<AX_MessageShape*>(found->second);
    };
    const std::vector<AX_MessageShape*> messages = activation.GetMessages();
    for (AX_MessageShape* message : messages)
        activation.RemoveMessage(message);
    for (AX_MessageShape* message : messages)
        if (AX_MessageShape* copy = mapped(message))
            activation.AddMessage(copy);
    activation.m_ownerMessage = activation.m_ownerMessage ? mapped(activation.m_ownerMessage) : nullptr;
    activation.m_closingMessage =
        activation.m_closingMessage ? mapped(activation.m_closingMessage) : nullptr;
}

} // namespace

AX_DiagramClipboard::AX_DiagramClipboard() : m_previous(g_current)
{
    g_current = this;
}

AX_DiagramClipboard::~AX_DiagramClipboard()
{
    m_pasteCommand.reset();
    DeleteAllShapes();
    if (g_current == this)
        g_current = m_previous;
}

AX_DiagramClipboard* AX_DiagramClipboard::Current()
{
    return g_current;
}

void AX_DiagramClipboard::DeleteAllShapes()
{
    m_lastCopies.clear();
    // Lines go first: they point at the boxes they join.
    std::vector<wxLineShape*> lines;
    for (wxShape* shape : *GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape))
            lines.push_back(line);
    for (wxLineShape* line : lines) {
        RemoveShape(line);
        line->SetFrom(nullptr);
        line->SetTo(nullptr);
        delete line;
    }
    std::vector<wxShape*> rest(GetShapeList()->begin(), GetShapeList()->end());
    RemoveAllShapes();
    for (wxShape* shape : rest) {
        shape->GetLines().clear();
        delete shape;
    }
}

void AX_DiagramClipboard::Redraw(wxDC& dc)
{
    std::vector<wxShape*> shapes(GetShapeList()->begin(), GetShapeList()->end());
    std::stable_sort(shapes.begin(), shapes.end(), [](const wxShape* a, const wxShape* b) {
        return a->GetOrderIndex() < b->GetOrderIndex();
    });
    for (wxShape* shape : shapes)
        if (!shape->GetParent())
            shape->Draw(dc);
}

bool AX_DiagramClipboard::Copy(wxDiagram* diagram)
{
    DeleteAllShapes();
    m_sourceKind = KindOf(diagram);
    return TransferShapes(true, diagram, this, 0, 0, 0) && !IsEmpty();
}

bool AX_DiagramClipboard::Paste(wxDiagram* diagram, int flag, int dx, int dy)
{
    return TransferShapes(false, this, diagram, flag, dx, dy);
}

bool AX_DiagramClipboard::CanPasteInto(int kind) const
{
    if (IsEmpty())
        return false;
    if (m_sourceKind == kSequence && kind != kSequence)
        return false;
    return true;
}

wxShape* AX_DiagramClipboard::FindOwnerShape(const MElement* element,
                                             const std::vector<wxShape*>& shapes)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!element || !manager || !manager->GetModel() || element->GetKind() == MKind::Stereotype ||
        element->GetKind() == MKind::Datatype)
        return nullptr;
    // Owners are looked up in the model; a walk that meets an owner twice
    // stops there.
    std::set<wxString> visited;
    wxString uuid = element->GetOwnerUuid();
    while (!uuid.empty() && visited.insert(uuid).second) {
        MElement* owner = manager->FindElement(uuid);
        if (!owner)
            return nullptr;
        for (wxShape* shape : shapes)
            if (auto* node = dynamic_cast<AX_MShape*>(shape); node && node->GetElementUuid() == uuid)
                return shape;
        uuid = owner->GetOwnerUuid();
    }
    return nullptr;
}

bool AX_DiagramClipboard::BeginTransfer(wxDiagram* target, bool canUndo)
{
    if (!target)
        return false;
    m_pasteCommand.reset();
    if (target == this)
        return true;
    if (AX_DiagramView* view = ViewOfDocument(target)) {
        view->SelectAll(false);
        m_pasteCommand = std::make_unique<AX_DiagramCommand>("Paste", target, nullptr, canUndo);
    }
    return true;
}

bool AX_DiagramClipboard::AddTransferredShape(wxDiagram* target, wxShape* shape, int /*flag*/)
{
    if (!target || !shape)
        return false;
    if (target == this) {
        AddShape(shape);
        return true;
    }
    if (!m_pasteCommand) {
        // Nothing would own the copy: a target without a view takes it
        // directly.
        target->AddShape(shape);
        if (auto* line = dynamic_cast<wxLineShape*>(shape); line && line->GetFrom() && line->GetTo())
            line->GetFrom()->AddLine(line, line->GetTo(), line->GetAttachmentFrom(),
                                     line->GetAttachmentTo(), -1, -1);
        return true;
    }
    m_pasteCommand->AddState(
        new AX_CommandState(IsLine(shape) ? kStateAddLine : kStateAddShape, shape, nullptr));
    return true;
}

bool AX_DiagramClipboard::EndTransfer(wxDiagram* target, bool succeeded)
{
    std::unique_ptr<AX_DiagramCommand> command = std::move(m_pasteCommand);
    if (!target)
        return false;
    // A failed paste leaves the target as it was: the command and the copies
    // its records hold go.
    if (!command || !succeeded || command->GetStates().empty())
        return true;
    if (AX_DiagramView* view = ViewOfDocument(target); view && view->GetCommandProcessor())
        return view->GetCommandProcessor()->Submit(command.release());
    return true;
}

// One run of the transfer engine: copying the selection of a diagram into
// the clipboard, or pasting the clipboard into a diagram. The object holds
// only what the run was given; each step takes what it reads as parameters
// and gives what it makes as its result, so Run shows which step feeds which.
class AX_DiagramClipboard::Transfer
{
public:
    Transfer(AX_DiagramClipboard& clipboard, MModel& model, bool copyMode, wxDiagram* source,
             wxDiagram* target, int flag, int dx, int dy)
        : m_clipboard(clipboard), m_model(model), m_copyMode(copyMode), m_source(source),
          m_target(target), m_flag(flag), m_dx(dx), m_dy(dy)
    {
    }

    bool Run()
    {
        const std::optional<Kinds> kinds = CheckKinds();
        if (!kinds)
            return false;
        const Taken taken = m_copyMode ? TakeSelection() : Taken();
        std::vector<wxShape*> order = PutOwnersFirst(TakeParticipants(taken));
        const bool deep = AskDeep(*kinds, order);
        if (!m_clipboard.BeginTransfer(m_target, true))
            return false;
        std::set<wxShape*> leftOut = LeaveOutVanishedElements(deep, order);
        const Renewal renewal{deep, MapElementUuids(deep, order), FindFallbackOwner()};
        Copies copies = CopyNodes(order, renewal, kinds->dy, leftOut);
        PointInnerShapesAtContainerCopies(copies);
        if (!CopyLines(order, taken, leftOut, renewal, copies))
            return GiveUp();
        RenewActivations(copies);
        return Finish(copies.shapeMap);
    }

private:
    // The kinds of the diagrams copied from and into, and the vertical move
    // the paste keeps.
    struct Kinds
    {
        int source = 0;
        int target = 0;
        int dy = 0;
    };

    // The ids of the shapes a copy takes, with their numbers
    // (wxShape::GetIdKey): most shapes' ids are not taken, and their numbers
    // tell them apart without the ids' text being read.
    struct Taken
    {
        std::set<wxString> ids;
        std::unordered_set<std::size_t> keys;

        void Add(const wxShape& shape)
        {
            ids.insert(shape.GetId());
            keys.insert(shape.GetIdKey());
        }
        bool Has(const wxShape& shape) const
        {
            return keys.count(shape.GetIdKey()) && ids.count(shape.GetId());
        }
    };

    // How copies get their elements: renewed under fresh uuids (deep) or
    // showing the same ones (shallow); new elements whose owner does not
    // come along go under the fallback owner when it may hold them.
    struct Renewal
    {
        bool deep = true;
        std::map<wxString, wxString> uuidMap;
        wxString fallbackOwner;
    };

    // What the copying steps make: each original's copy, the new shape id
    // of each old one, the copies held by a container and the message
    // copies.
    struct Copies
    {
        std::map<wxShape*, wxShape*> shapeMap;
        std::map<wxString, wxString> idMap;
        std::vector<AX_MShape*> innerCopies;
        std::vector<AX_MessageShape*> messageCopies;
    };

    // Warns about, or refuses, contents of one diagram kind going into
    // another; sequence contents go only into an empty sequence diagram.
    // Nothing when the transfer is refused.
    std::optional<Kinds> CheckKinds() const
    {
        Kinds kinds;
        kinds.source = m_copyMode ? KindOf(m_source) : m_clipboard.m_sourceKind;
        kinds.target = m_copyMode ? m_clipboard.m_sourceKind : KindOf(m_target);
        kinds.dy = m_dy;
        if (!m_copyMode && !KindsAgree(kinds.source, kinds.target)) {
            if (kinds.source == kSequence) {
                Prompt().MessageBox(
                    "Cannot copy/paste from sequence diagram to another kind of diagram.",
                    "MISMATCH", wxOK | wxICON_INFORMATION);
                return std::nullopt;
            }
            Prompt().MessageBox("Copy/pasting to a different kind of diagram.\nSource is " +
                                    DiagramKindName(kinds.source) + "\nTarget is " +
                                    DiagramKindName(kinds.target),
                                "WARNING", wxOK | wxICON_INFORMATION);
        }
        if (!m_copyMode && kinds.target == kSequence && !m_target->GetShapeList()->empty()) {
            Prompt().MessageBox("Sequence diagram copy/paste allowed only to an empty diagram",
                                "Copy/Paste Rejected", wxOK | wxICON_INFORMATION);
            return std::nullopt;
        }
        // Messages and activations stand at their heights on the lifelines,
        // not relative to their objects: sequence contents move sideways
        // only, or every message would end up higher on its lifelines than
        // it was.
        if (kinds.source == kSequence || kinds.target == kSequence)
            kinds.dy = 0;
        return kinds;
    }

    // Copying takes the selection and every shape nested (at any depth) in a
    // selected container. Each round takes the next level of nesting; ids
    // already taken are not met again, so a cycle of container ids ends the
    // walk. Only nodes held by a container can join in a round: that is
    // asked before any id is looked up, since most shapes of a large
    // diagram stand free.
    Taken TakeSelection() const
    {
        Taken taken;
        const wxShapeList& shapes = *m_source->GetShapeList();
        for (wxShape* shape : shapes)
            if (shape->Selected() && shape->GetCanvas() && IsPrimaryShape(shape) &&
                !shape->GetParent())
                taken.Add(*shape);
        for (bool grew = true; grew;) {
            grew = false;
            for (wxShape* shape : shapes) {
                auto* node = KindCast<AX_MShape>(shape);
                if (!node || node->GetContainerId().empty() || !shape->GetCanvas() ||
                    shape->GetParent() || !taken.ids.count(node->GetContainerId()) ||
                    taken.Has(*shape) || !IsPrimaryShape(shape))
                    continue;
                taken.Add(*shape);
                grew = true;
            }
        }
        return taken;
    }

    bool TakesPart(wxShape* shape, const Taken& taken) const
    {
        // A copy takes few of the shapes: whether a shape is among them is
        // asked first.
        if (m_copyMode && (!shape->GetCanvas() || !taken.Has(*shape)))
            return false;
        if (shape->GetParent() || !IsPrimaryShape(shape))
            return false;
        if (m_copyMode) {
            if (auto* node = dynamic_cast<AX_MShape*>(shape); node && !node->CheckMetaElement())
                return false;
            if (auto* port = dynamic_cast<AX_PortShape*>(shape)) {
                wxShape* owner = port->GetOwner();
                if (!owner || !taken.Has(*owner))
                    return false;
            }
        }
        if (auto* noteLink = dynamic_cast<AX_NotelinkShape*>(shape))
            if (IsLine(noteLink->GetFrom()) || IsLine(noteLink->GetTo()))
                return false;
        return true;
    }

    // The shapes that take part: lines without an element (last first),
    // then the other shapes, then the boxes. Each is numbered by its place
    // in the source's drawing order, which the clipboard's drawing and the
    // paste keep; only the copies read these numbers, so the shapes left
    // out keep theirs.
    std::vector<wxShape*> TakeParticipants(const Taken& taken) const
    {
        std::vector<wxShape*> plainLines, boxes, others;
        int place = 0;
        for (wxShape* shape : *m_source->GetShapeList()) {
            ++place;
            if (!TakesPart(shape, taken))
                continue;
            shape->SetOrderIndex(place);
            auto* modelLine = dynamic_cast<AX_MLineShape*>(shape);
            if (IsLine(shape) && !(modelLine && modelLine->HasElement()))
                plainLines.push_back(shape);
            else if (dynamic_cast<AX_BoxShape*>(shape))
                boxes.push_back(shape);
            else
                others.push_back(shape);
        }
        std::vector<wxShape*> order(plainLines.rbegin(), plainLines.rend());
        order.insert(order.end(), others.begin(), others.end());
        order.insert(order.end(), boxes.begin(), boxes.end());
        return order;
    }

    // Copying puts each element shape right behind the shape of its nearest
    // owner, so that containers come before what they hold.
    std::vector<wxShape*> PutOwnersFirst(std::vector<wxShape*> participants) const
    {
        if (!m_copyMode)
            return participants;
        std::vector<wxShape*> order;
        for (wxShape* shape : participants) {
            wxShape* ownerShape = nullptr;
            if (dynamic_cast<AX_MShape*>(shape))
                ownerShape = FindOwnerShape(CurrentElementOf(shape), order);
            if (ownerShape) {
                auto at = std::find(order.begin(), order.end(), ownerShape);
                order.insert(at + 1, shape);
            } else {
                order.insert(order.begin(), shape);
            }
        }
        return order;
    }

    // Copies into the clipboard are always deep; a paste asks, but not for
    // sequence and communication contents, which are always deep.
    bool AskDeep(const Kinds& kinds, const std::vector<wxShape*>& order) const
    {
        if (m_copyMode || kinds.source == kSequence || kinds.target == kSequence ||
            kinds.source == kCommunication || kinds.target == kCommunication)
            return true;
        const bool anyElement = std::any_of(order.begin(), order.end(), ShowsElement);
        return anyElement && Prompt().MessageBox("Do you want to make a deep copy for elements?\n",
                                                 "Deep copy", wxYES_NO | wxICON_QUESTION) == wxYES;
    }

    // A shallow paste shows the copied elements again: shapes whose element
    // has left the model since are taken out of the order; answers them.
    std::set<wxShape*> LeaveOutVanishedElements(bool deep, std::vector<wxShape*>& order) const
    {
        std::set<wxShape*> leftOut;
        if (m_copyMode || deep)
            return leftOut;
        AX_ModelManager* manager = ShapeModelManager();
        std::vector<wxShape*> kept;
        for (wxShape* shape : order) {
            if (ShowsElement(shape) && !manager->FindElement(SourceUuidOf(shape)))
                leftOut.insert(shape);
            else
                kept.push_back(shape);
        }
        order.swap(kept);
        return leftOut;
    }

    // A deep transfer gives every element a fresh uuid: old uuid to new.
    static std::map<wxString, wxString> MapElementUuids(bool deep,
                                                        const std::vector<wxShape*>& order)
    {
        std::map<wxString, wxString> uuidMap;
        if (!deep)
            return uuidMap;
        for (wxShape* shape : order) {
            if (!ShowsElement(shape))
                continue;
            const wxString uuid = ElementUuidOf(shape);
            if (uuid.empty() || uuidMap.count(uuid))
                continue;
            uuidMap[uuid] = NewUuid();
        }
        return uuidMap;
    }

    // A paste's new elements go under the element that owns the target
    // diagram, or the first above it that may own them.
    wxString FindFallbackOwner() const
    {
        if (m_copyMode)
            return wxString();
        if (auto* document = dynamic_cast<AX_Diagram*>(m_target))
            if (MDiagram* record = document->GetModelDiagram())
                return record->GetOwnerUuid();
        return wxString();
    }

    // The element a copy shows from now on, deep: a new element of the
    // shape's kind with the contents of the old one under the new uuid.
    bool RenewElement(const Renewal& renewal, wxShape* sourceShape, wxShape* copy,
                      bool keepName) const
    {
        MElement* old = m_copyMode ? CurrentElementOf(sourceShape) : SavedElementOf(sourceShape);
        const wxString oldUuid = ElementUuidOf(sourceShape);
        const auto known = renewal.uuidMap.find(oldUuid);
        const wxString newUuid = known != renewal.uuidMap.end() ? known->second : NewUuid();
        std::unique_ptr<MElement> created(CreateElementFor(copy));
        // A shape class that makes no element of its own renews the old
        // element's class.
        if (!created && old)
            created.reset(old->Clone());
        if (!created)
            return false;
        wxString owner;
        if (old) {
            auto mapped = renewal.uuidMap.find(old->GetOwnerUuid());
            if (mapped != renewal.uuidMap.end()) {
                // The owner comes along: its new element is filed before
                // this one.
                owner = mapped->second;
            } else {
                owner = m_model.FindAllowedOwner(old->GetOwnerUuid(), old);
                if (!renewal.fallbackOwner.empty()) {
                    const wxString raised = m_model.FindAllowedOwner(renewal.fallbackOwner, old);
                    if (!raised.empty())
                        owner = raised;
                }
                if (owner.empty())
                    owner = old->GetOwnerUuid();
            }
            created->CopyContents(*old);
        } else if (auto* document = dynamic_cast<AX_Diagram*>(m_target)) {
            if (MElement* diagramOwner = document->GetOwnerElement())
                owner = diagramOwner->GetUuid();
        }
        created->SetUuid(newUuid);
        created->m_ownerUuid = owner;
        if (!m_copyMode && !keepName && !created->GetName().empty())
            created->SetName("c_" + created->GetName(), true);
        // Members get fresh uuids on every transfer, so that pasting the
        // same contents twice never files two members under one uuid; they
        // are registered when the element is filed.
        created->AdoptMembers(true, false, nullptr);
        ReplaceSavedElement(copy, created.release());
        SetElementFields(copy, newUuid, oldUuid, m_copyMode);
        return true;
    }

    // The element a copy shows, shallow: the same one as its original.
    static void ShowSameElement(wxShape* copy)
    {
        const wxString uuid = SourceUuidOf(copy);
        ReplaceSavedElement(copy, nullptr);
        SetElementFields(copy, uuid, uuid, false);
    }

    // A copy of the shape without lines and with ids of its own, its new id
    // entered under the old one; null when the shape makes none.
    static wxShape* NewCopy(wxShape* shape, std::map<wxString, wxString>& idMap)
    {
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (!copy)
            return nullptr;
        copy->GetLines().clear();
        const wxString oldId = copy->GetId();
        copy->AssignNewIds();
        if (copy->GetId() == oldId)
            copy->SetId(NewUuid());
        idMap[oldId] = copy->GetId();
        return copy;
    }

    // The copy is entered as the original's and handed to the target.
    void Hand(wxShape* original, wxShape* copy, Copies& copies)
    {
        copies.shapeMap[original] = copy;
        m_clipboard.m_lastCopies.push_back(copy);
        m_clipboard.AddTransferredShape(m_target, copy, m_flag);
    }

    // Copies of the nodes of the order, moved by (dx, dy); shapes that make
    // no copy or no element join the left-out ones.
    Copies CopyNodes(const std::vector<wxShape*>& order, const Renewal& renewal, int dy,
                     std::set<wxShape*>& leftOut)
    {
        Copies copies;
        for (wxShape* shape : order) {
            if (IsLine(shape))
                continue;
            wxShape* copy = NewCopy(shape, copies.idMap);
            if (!copy) {
                leftOut.insert(shape);
                continue;
            }
            copy->SetX(std::max(0.0, shape->GetX() + m_dx));
            copy->SetY(std::max(0.0, shape->GetY() + dy));
            if (auto* node = dynamic_cast<AX_MShape*>(copy)) {
                if (!node->GetContainerId().empty())
                    copies.innerCopies.push_back(node);
                bool made = true;
                if (renewal.deep)
                    made = RenewElement(renewal, shape, copy, false);
                else
                    ShowSameElement(copy);
                if (!made) {
                    DiscardCopy(copy);
                    leftOut.insert(shape);
                    continue;
                }
            }
            // Activations are renewed once every message has its copy.
            if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
                object->CopyRootActivations(*static_cast<AX_ObjectShape*>(copy));
            Hand(shape, copy, copies);
        }
        return copies;
    }

    // Inner shapes follow their container's copy; ports find their owner
    // copy through it when the target collects its ports.
    static void PointInnerShapesAtContainerCopies(const Copies& copies)
    {
        for (AX_MShape* inner : copies.innerCopies) {
            auto mapped = copies.idMap.find(inner->GetContainerId());
            if (mapped != copies.idMap.end())
                inner->SetContainerId(mapped->second);
        }
    }

    // Lines whose two ends were copied join the copies of their ends and are
    // entered among the copies; false when an end's copy is missing.
    bool CopyLines(const std::vector<wxShape*>& order, const Taken& taken,
                   const std::set<wxShape*>& leftOut, const Renewal& renewal, Copies& copies)
    {
        for (wxShape* shape : order) {
            auto* line = dynamic_cast<wxLineShape*>(shape);
            if (!line)
                continue;
            wxShape* from = line->GetFrom();
            wxShape* to = line->GetTo();
            if (!from || !to || dynamic_cast<AX_PartShape*>(from) || dynamic_cast<AX_PartShape*>(to))
                continue;
            if (m_copyMode && (!taken.Has(*from) || !taken.Has(*to)))
                continue;
            // An end left out on purpose takes its lines with it.
            if (leftOut.count(from) || leftOut.count(to))
                continue;
            auto fromCopy = copies.shapeMap.find(from);
            auto toCopy = copies.shapeMap.find(to);
            if (fromCopy == copies.shapeMap.end() || toCopy == copies.shapeMap.end()) {
                Prompt().MessageBox(fromCopy == copies.shapeMap.end()
                                        ? "Could not find 'from' shape"
                                        : "Could not find 'to' shape",
                                    "Problem", wxOK | wxICON_EXCLAMATION);
                return false;
            }
            wxShape* const fromShape = fromCopy->second;
            wxShape* const toShape = toCopy->second;
            const wxString oldFromUuid = ElementUuidOf(from);
            const wxString oldToUuid = ElementUuidOf(to);
            auto* copy = dynamic_cast<wxLineShape*>(NewCopy(line, copies.idMap));
            if (!copy)
                continue;
            copy->SetFrom(fromShape);
            copy->SetTo(toShape);
            if (copy->GetEventHandler() == copy)
                copy->SetEventHandler(new AX_EvtHandler(copy, copy));
            if (auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(copy))
                relationship->SetLineKind(relationship->GetLineKind());
            auto* modelLine = dynamic_cast<AX_MLineShape*>(copy);
            if (modelLine && modelLine->HasElement()) {
                if (renewal.deep) {
                    const auto* message = dynamic_cast<AX_MessageShape*>(copy);
                    if (!RenewElement(renewal, shape, copy, message != nullptr)) {
                        DiscardCopy(copy);
                        continue;
                    }
                    auto endUuid = [&](const wxString& old) {
                        auto mapped = renewal.uuidMap.find(old);
                        return mapped == renewal.uuidMap.end() ? wxString() : mapped->second;
                    };
                    if (MElement* element = modelLine->GetSavedElement())
                        SetRelationshipEnds(*element, endUuid(oldFromUuid), endUuid(oldToUuid));
                } else {
                    ShowSameElement(copy);
                }
            }
            // In the clipboard the line joins its ends at once; a paste's
            // record joins them when it runs.
            if (m_copyMode)
                fromShape->AddLine(copy, toShape, copy->GetAttachmentFrom(),
                                   copy->GetAttachmentTo(), -1, -1);
            if (auto* message = dynamic_cast<AX_MessageShape*>(copy))
                copies.messageCopies.push_back(message);
            Hand(shape, copy, copies);
        }
        return true;
    }

    // Every copied object's root activations and every copied message's own
    // one get new uuids and list the copied messages.
    static void RenewActivations(const Copies& copies)
    {
        ActivationRenewal activations;
        for (const auto& [original, copy] : copies.shapeMap) {
            if (auto* object = dynamic_cast<AX_ObjectShape*>(copy))
                for (const ActivationPtr& activation : object->GetRootActivations())
                    activations.Enter(activation);
        }
        for (AX_MessageShape* message : copies.messageCopies)
            activations.Enter(message->GetActivationPtr());
        for (const ActivationPtr& activation : activations.renewed)
            RemapActivationMessages(*activation, copies.shapeMap);
        for (AX_MessageShape* message : copies.messageCopies) {
            message->GetActivation().m_ownerMessage = message;
            const ActivationPtr& owner = message->GetOwnerActivation();
            if (!owner)
                continue;
            // The record shared with the original still has the old uuid.
            auto renewed = activations.byOldUuid.find(owner->m_uuid);
            if (renewed != activations.byOldUuid.end()) {
                message->SetOwnerActivation(renewed->second);
                continue;
            }
            const MElement* element = message->GetSavedElement();
            Prompt().MessageBox("New activation not found!\nuuid=" + owner->m_uuid +
                                    "\nMessage: '" +
                                    (element ? element->GetName() : wxString("N/A")) + "'",
                                "Warning", wxOK);
            message->SetOwnerActivation(nullptr);
        }
    }

    // The attachment order of the copies follows the originals'.
    static void ApplyAttachmentOrdering(const std::map<wxShape*, wxShape*>& shapeMap)
    {
        for (const auto& [original, copy] : shapeMap) {
            if (IsLine(original))
                continue;
            std::vector<wxLineShape*> ordering;
            for (wxLineShape* line : original->GetLines()) {
                if (dynamic_cast<AX_NotelinkShape*>(line))
                    continue;
                auto mapped = shapeMap.find(line);
                if (mapped != shapeMap.end())
                    ordering.push_back(static_cast<wxLineShape*>(mapped->second));
            }
            if (!ordering.empty() && ordering.size() == copy->GetLines().size())
                copy->ApplyAttachmentOrdering(ordering);
        }
    }

    // A failed transfer leaves the target as it was. The records own the
    // copies: lines let go of their ends first.
    bool GiveUp()
    {
        std::vector<wxShape*>& copies = m_clipboard.m_lastCopies;
        if (!m_copyMode)
            for (wxShape* copy : copies)
                if (auto* line = dynamic_cast<wxLineShape*>(copy)) {
                    line->SetFrom(nullptr);
                    line->SetTo(nullptr);
                }
        m_clipboard.EndTransfer(m_target, false);
        if (!m_copyMode)
            copies.clear();
        return false;
    }

    // The clipboard orders its copies' lines at once; a paste submits its
    // step first (whose records join the lines) and leaves its copies
    // highlighted for the view to select.
    bool Finish(const std::map<wxShape*, wxShape*>& shapeMap)
    {
        if (m_copyMode)
            ApplyAttachmentOrdering(shapeMap);
        if (!m_clipboard.EndTransfer(m_target, true)) {
            // The step could not run (an element could not be filed): it
            // undid what it had done and went with its copies.
            m_clipboard.m_lastCopies.clear();
            return false;
        }
        if (m_copyMode)
            return true;
        ApplyAttachmentOrdering(shapeMap);
        if (auto* document = dynamic_cast<AX_Diagram*>(m_target);
            document && document->GetDiagramView()) {
            document->RebuildInnerShapes();
            for (wxShape* copy : m_clipboard.m_lastCopies)
                if (copy->GetCanvas())
                    copy->SetHighlight(true);
        }
        return true;
    }

    AX_DiagramClipboard& m_clipboard;
    MModel& m_model;
    const bool m_copyMode;
    wxDiagram* const m_source;
    wxDiagram* const m_target;
    const int m_flag;
    const int m_dx;
    const int m_dy;
};

bool AX_DiagramClipboard::TransferShapes(bool copyMode, wxDiagram* source, wxDiagram* target,
                                         int flag, int dx, int dy)
{
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    if (!model || !source || !target || source == target)
        return false;
    m_lastCopies.clear();
    Transfer transfer(*this, *model, copyMode, source, target, flag, dx, dy);
    return transfer.Run();
}

bool AX_DiagramClipboard::CopyPicture(double scale)
{
    ClipboardPicture picture;
    DrawClipboardPicture(*this, scale, picture);
    wxClipboardLocker locker;
    if (!locker)
        return true;
    wxTheClipboard->Clear();
    auto* data = new wxDataObjectComposite;
    if (picture.bitmap.IsOk())
        data->Add(new wxBitmapDataObject(picture.bitmap), true);
    if (!picture.svg.empty()) {
        auto* svg = new wxCustomDataObject(wxDataFormat(kSvgClipboardFormat));
        const wxScopedCharBuffer bytes = picture.svg.utf8_str();
        svg->SetData(bytes.length(), bytes.data());
        data->Add(svg);
    }
    wxTheClipboard->SetData(data);
    return true;
}
