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
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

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

bool AX_DiagramClipboard::TransferShapes(bool copyMode, wxDiagram* source, wxDiagram* target,
                                         int flag, int dx, int dy)
{
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    if (!model || !source || !target || source == target)
        return false;
    m_lastCopies.clear();

    // 1. Kinds.
    const int sourceKind = copyMode ? KindOf(source) : m_sourceKind;
    const int targetKind = copyMode ? m_sourceKind : KindOf(target);
    if (!copyMode && !KindsAgree(sourceKind, targetKind)) {
        if (sourceKind == kSequence) {
            Prompt().MessageBox("Cannot copy/paste from sequence diagram to another kind of diagram.",
                                "MISMATCH", wxOK | wxICON_INFORMATION);
            return false;
        }
        Prompt().MessageBox("Copy/pasting to a different kind of diagram.\nSource is " +
                                DiagramKindName(sourceKind) + "\nTarget is " +
                                DiagramKindName(targetKind),
                            "WARNING", wxOK | wxICON_INFORMATION);
    }
    if (!copyMode && targetKind == kSequence && !target->GetShapeList()->empty()) {
        Prompt().MessageBox("Sequence diagram copy/paste allowed only to an empty diagram",
                            "Copy/Paste Rejected", wxOK | wxICON_INFORMATION);
        return false;
    }

    // Messages and activations stand at their heights on the lifelines, not
    // relative to their objects: sequence contents move sideways only, or
    // every message would end up higher on its lifelines than it was.
    if (sourceKind == kSequence || targetKind == kSequence)
        dy = 0;

    // 2. Number the source's primary shapes in drawing order.
    const std::vector<wxShape*> sourceList(source->GetShapeList()->begin(),
                                           source->GetShapeList()->end());
    for (size_t i = 0; i < sourceList.size(); ++i)
        if (IsPrimaryShape(sourceList[i]))
            sourceList[i]->SetOrderIndex(static_cast<int>(i) + 1);

    // 3. The shapes that take part. Copying takes the selection and every
    // shape nested (at any depth) in a selected container.
    std::set<wxString> takenIds;
    auto selectedForCopy = [&](wxShape* shape) {
        return shape->Selected() && shape->GetCanvas();
    };
    if (copyMode) {
        for (wxShape* shape : sourceList)
            if (selectedForCopy(shape) && IsPrimaryShape(shape) && !shape->GetParent())
                takenIds.insert(shape->GetId());
        // Each round takes the next level of nesting; ids already taken are
        // not met again, so a cycle of container ids ends the walk.
        for (bool grew = true; grew;) {
            grew = false;
            for (wxShape* shape : sourceList) {
                auto* node = dynamic_cast<AX_MShape*>(shape);
                if (!node || !shape->GetCanvas() || takenIds.count(shape->GetId()) ||
                    node->GetContainerId().empty() || !takenIds.count(node->GetContainerId()) ||
                    !IsPrimaryShape(shape) || shape->GetParent())
                    continue;
                takenIds.insert(shape->GetId());
                grew = true;
            }
        }
    }
    auto takesPart = [&](wxShape* shape) {
        if (!IsPrimaryShape(shape) || shape->GetParent())
            return false;
        if (copyMode) {
            if (!shape->GetCanvas() || !takenIds.count(shape->GetId()))
                return false;
            if (auto* node = dynamic_cast<AX_MShape*>(shape); node && !node->CheckMetaElement())
                return false;
            if (auto* port = dynamic_cast<AX_PortShape*>(shape)) {
                wxShape* owner = port->GetOwner();
                if (!owner || !takenIds.count(owner->GetId()))
                    return false;
            }
        }
        if (auto* noteLink = dynamic_cast<AX_NotelinkShape*>(shape))
            if (IsLine(noteLink->GetFrom()) || IsLine(noteLink->GetTo()))
                return false;
        return true;
    };
    std::vector<wxShape*> plainLines, boxes, others;
    for (wxShape* shape : sourceList) {
        if (!takesPart(shape))
            continue;
        auto* modelLine = dynamic_cast<AX_MLineShape*>(shape);
        if (IsLine(shape) && !(modelLine && modelLine->HasElement()))
            plainLines.push_back(shape);
        else if (dynamic_cast<AX_BoxShape*>(shape))
            boxes.push_back(shape);
        else
            others.push_back(shape);
    }
    std::vector<wxShape*> working(plainLines.rbegin(), plainLines.rend());
    working.insert(working.end(), others.begin(), others.end());
    working.insert(working.end(), boxes.begin(), boxes.end());

    // 4. Order: copying puts each element shape right behind the shape of
    // its nearest owner, so containers come before what they hold.
    std::vector<wxShape*> order;
    if (!copyMode) {
        order = working;
    } else {
        for (wxShape* shape : working) {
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
    }

    // 5. Deep or shallow.
    bool deep = true;
    if (!copyMode && sourceKind != kSequence && targetKind != kSequence &&
        sourceKind != kCommunication && targetKind != kCommunication) {
        const bool anyElement = std::any_of(order.begin(), order.end(), ShowsElement);
        deep = anyElement && Prompt().MessageBox("Do you want to make a deep copy for elements?\n",
                                                 "Deep copy", wxYES_NO | wxICON_QUESTION) == wxYES;
    }

    if (!BeginTransfer(target, true))
        return false;

    // 6. A shallow paste shows the copied elements again: shapes whose
    // element has left the model since are left out.
    std::set<wxShape*> leftOut;
    if (!copyMode && !deep) {
        std::vector<wxShape*> kept;
        for (wxShape* shape : order) {
            if (ShowsElement(shape) && !manager->FindElement(SourceUuidOf(shape)))
                leftOut.insert(shape);
            else
                kept.push_back(shape);
        }
        order.swap(kept);
    }

    // 7. Fresh uuids for the elements, and in copy mode for the members of
    // copied classes and interfaces.
    std::map<wxString, wxString> uuidMap;
    if (deep) {
        for (wxShape* shape : order) {
            if (!ShowsElement(shape))
                continue;
            const wxString uuid = ElementUuidOf(shape);
            if (uuid.empty() || uuidMap.count(uuid))
                continue;
            uuidMap[uuid] = NewUuid();
        }
    }

    wxString fallbackOwner;
    if (!copyMode)
        if (auto* document = dynamic_cast<AX_Diagram*>(target))
            if (MDiagram* record = document->GetModelDiagram())
                // Raised from the diagram record: the element that owns the
                // diagram, or the first above it that may own the element.
                fallbackOwner = record->GetOwnerUuid();

    // The element a copy shows from now on, deep: a new element of the
    // shape's kind with the contents of the old one under the new uuid.
    auto renewElement = [&](wxShape* sourceShape, wxShape* copy, bool keepName) -> bool {
        MElement* old = copyMode ? CurrentElementOf(sourceShape) : SavedElementOf(sourceShape);
        const wxString oldUuid = ElementUuidOf(sourceShape);
        const wxString newUuid = uuidMap.count(oldUuid) ? uuidMap[oldUuid] : NewUuid();
        std::unique_ptr<MElement> created(CreateElementFor(copy));
        // A shape class that makes no element of its own renews the old
        // element's class.
        if (!created && old)
            created.reset(old->Clone());
        if (!created)
            return false;
        wxString owner;
        if (old) {
            auto mapped = uuidMap.find(old->GetOwnerUuid());
            if (mapped != uuidMap.end()) {
                // The owner comes along: its new element is filed before
                // this one.
                owner = mapped->second;
            } else {
                owner = model->FindAllowedOwner(old->GetOwnerUuid(), old);
                if (!fallbackOwner.empty()) {
                    const wxString raised = model->FindAllowedOwner(fallbackOwner, old);
                    if (!raised.empty())
                        owner = raised;
                }
                if (owner.empty())
                    owner = old->GetOwnerUuid();
            }
            created->CopyContents(*old);
        } else if (auto* document = dynamic_cast<AX_Diagram*>(target)) {
            if (MElement* diagramOwner = document->GetOwnerElement())
                owner = diagramOwner->GetUuid();
        }
        created->SetUuid(newUuid);
        created->m_ownerUuid = owner;
        if (!copyMode && !keepName && !created->GetName().empty())
            created->SetName("c_" + created->GetName(), true);
        // Members get fresh uuids on every transfer, so that pasting the
        // same contents twice never files two members under one uuid; they
        // are registered when the element is filed.
        created->AdoptMembers(true, false, nullptr);
        ReplaceSavedElement(copy, created.release());
        SetElementFields(copy, newUuid, oldUuid, copyMode);
        return true;
    };
    auto showSameElement = [&](wxShape* copy) {
        const wxString uuid = SourceUuidOf(copy);
        ReplaceSavedElement(copy, nullptr);
        SetElementFields(copy, uuid, uuid, false);
    };

    std::map<wxShape*, wxShape*> shapeMap;
    std::map<wxString, wxString> idMap;
    std::vector<AX_MShape*> innerCopies;
    bool failed = false;

    // 8. Node shapes.
    for (wxShape* shape : order) {
        if (IsLine(shape))
            continue;
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (!copy) {
            leftOut.insert(shape);
            continue;
        }
        copy->GetLines().clear();
        const wxString oldId = copy->GetId();
        copy->AssignNewIds();
        if (copy->GetId() == oldId)
            copy->SetId(NewUuid());
        idMap[oldId] = copy->GetId();
        copy->SetX(std::max(0.0, shape->GetX() + dx));
        copy->SetY(std::max(0.0, shape->GetY() + dy));
        if (auto* node = dynamic_cast<AX_MShape*>(copy)) {
            if (!node->GetContainerId().empty())
                innerCopies.push_back(node);
            bool made = true;
            if (deep) {
                made = renewElement(shape, copy, false);
            } else {
                showSameElement(copy);
            }
            if (!made) {
                DiscardCopy(copy);
                leftOut.insert(shape);
                continue;
            }
        }
        // Activations are renewed below, once every message has its copy.
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
            object->CopyRootActivations(*static_cast<AX_ObjectShape*>(copy));
        shapeMap[shape] = copy;
        m_lastCopies.push_back(copy);
        AddTransferredShape(target, copy, flag);
    }

    // 9. Inner shapes follow their container's copy; ports find their owner
    // copy through it when the target collects its ports.
    for (AX_MShape* inner : innerCopies) {
        auto mapped = idMap.find(inner->GetContainerId());
        if (mapped != idMap.end())
            inner->SetContainerId(mapped->second);
    }

    // 10. Lines.
    ActivationRenewal activations;
    std::vector<AX_MessageShape*> messageCopies;
    for (wxShape* shape : order) {
        auto* line = dynamic_cast<wxLineShape*>(shape);
        if (!line)
            continue;
        wxShape* from = line->GetFrom();
        wxShape* to = line->GetTo();
        if (!from || !to || dynamic_cast<AX_PartShape*>(from) || dynamic_cast<AX_PartShape*>(to))
            continue;
        if (copyMode && (!takenIds.count(from->GetId()) || !takenIds.count(to->GetId())))
            continue;
        // An end left out on purpose takes its lines with it.
        if (leftOut.count(from) || leftOut.count(to))
            continue;
        auto fromCopy = shapeMap.find(from);
        auto toCopy = shapeMap.find(to);
        if (fromCopy == shapeMap.end() || toCopy == shapeMap.end()) {
            Prompt().MessageBox(fromCopy == shapeMap.end() ? "Could not find 'from' shape"
                                                           : "Could not find 'to' shape",
                                "Problem", wxOK | wxICON_EXCLAMATION);
            failed = true;
            break;
        }
        const wxString oldFromUuid = ElementUuidOf(from);
        const wxString oldToUuid = ElementUuidOf(to);
        auto* copy = dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true));
        if (!copy)
            continue;
        copy->GetLines().clear();
        const wxString oldId = copy->GetId();
        copy->AssignNewIds();
        if (copy->GetId() == oldId)
            copy->SetId(NewUuid());
        idMap[oldId] = copy->GetId();
        copy->SetFrom(fromCopy->second);
        copy->SetTo(toCopy->second);
        if (copy->GetEventHandler() == copy)
            copy->SetEventHandler(new AX_EvtHandler(copy, copy));
        if (auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(copy))
            relationship->SetLineKind(relationship->GetLineKind());
        auto* modelLine = dynamic_cast<AX_MLineShape*>(copy);
        if (modelLine && modelLine->HasElement()) {
            if (deep) {
                const auto* message = dynamic_cast<AX_MessageShape*>(copy);
                if (!renewElement(shape, copy, message != nullptr)) {
                    DiscardCopy(copy);
                    continue;
                }
                auto endUuid = [&](const wxString& old) {
                    auto mapped = uuidMap.find(old);
                    return mapped == uuidMap.end() ? wxString() : mapped->second;
                };
                if (MElement* element = modelLine->GetSavedElement())
                    SetRelationshipEnds(*element, endUuid(oldFromUuid), endUuid(oldToUuid));
            } else {
                showSameElement(copy);
            }
        }
        // In the clipboard the line joins its ends at once; a paste's record
        // joins them when it runs.
        if (copyMode)
            fromCopy->second->AddLine(copy, toCopy->second, copy->GetAttachmentFrom(),
                                      copy->GetAttachmentTo(), -1, -1);
        if (auto* message = dynamic_cast<AX_MessageShape*>(copy))
            messageCopies.push_back(message);
        shapeMap[shape] = copy;
        m_lastCopies.push_back(copy);
        AddTransferredShape(target, copy, flag);
    }

    // 11. Activations: every copied object's root activations and every
    // copied message's own one get new uuids and list the copied messages.
    if (!failed) {
        for (const auto& [original, copy] : shapeMap) {
            if (auto* object = dynamic_cast<AX_ObjectShape*>(copy))
                for (const ActivationPtr& activation : object->GetRootActivations())
                    activations.Enter(activation);
        }
        for (AX_MessageShape* message : messageCopies)
            activations.Enter(message->GetActivationPtr());
        for (const ActivationPtr& activation : activations.renewed)
            RemapActivationMessages(*activation, shapeMap);
        for (AX_MessageShape* message : messageCopies) {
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
                                    "\nMessage: '" + (element ? element->GetName() : wxString("N/A")) +
                                    "'",
                                "Warning", wxOK);
            message->SetOwnerActivation(nullptr);
        }
    }

    if (failed) {
        // The records own the copies: lines let go of their ends first.
        if (!copyMode)
            for (wxShape* copy : m_lastCopies)
                if (auto* line = dynamic_cast<wxLineShape*>(copy)) {
                    line->SetFrom(nullptr);
                    line->SetTo(nullptr);
                }
        EndTransfer(target, false);
        if (!copyMode)
            m_lastCopies.clear();
        return false;
    }

    // 12. Attachment order of the copies follows the originals'.
    auto applyOrdering = [&]() {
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
    };
    if (copyMode)
        applyOrdering();

    const bool submitted = EndTransfer(target, true);
    if (!submitted) {
        // The step could not run (an element could not be filed): it undid
        // what it had done and went with its copies.
        m_lastCopies.clear();
        return false;
    }
    if (!copyMode) {
        applyOrdering();
        if (auto* document = dynamic_cast<AX_Diagram*>(target); document && document->GetDiagramView()) {
            document->RebuildInnerShapes();
            for (wxShape* copy : m_lastCopies)
                if (copy->GetCanvas())
                    copy->SetHighlight(true);
        }
    }
    return submitted;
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
