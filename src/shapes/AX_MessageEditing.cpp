// What a sequence message does when an edit takes it off the diagram, puts
// it back or gives it a saved state: nested messages go and come back with
// a call, moves carry them along, and activations are bound and retuned.

#include "shapes/AX_MessageShape.h"

#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "platform/Prompt.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/MessageOperationList.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace {

// The fraction is cut toward zero, so 130 + 2.6 gives 132 and 130 - 2.6 gives 127. Message ys are
// whole numbers, and sums with a double go through here before they are stored in one.
int Truncated(double value)
{
    return static_cast<int>(value);
}

bool Contains(const std::vector<AX_MessageShape*>& list, const AX_MessageShape* message)
{
    return std::find(list.begin(), list.end(), message) != list.end();
}

void Problem(const wxString& text)
{
    Prompt().MessageBox(text, "Problem", wxOK | wxICON_EXCLAMATION);
}

// A shape taken off its diagram keeps its ends, so that it can be joined
// to them again.
struct RememberedEnds
{
    explicit RememberedEnds(wxLineShape* line)
        : line(line), from(line->GetFrom()), to(line->GetTo()),
          attachFrom(line->GetAttachmentFrom()), attachTo(line->GetAttachmentTo())
    {
    }
    // Gives the line the ends and attachments it had at construction. PutOnDiagram reads them back
    // from the line to join it again, and RestoreFromBuffer refuses a message whose ends are not
    // objects.
    void Restore()
    {
        line->SetFrom(from);
        line->SetTo(to);
        line->SetAttachments(attachFrom, attachTo);
    }
    wxLineShape* line;
    wxShape* from;
    wxShape* to;
    int attachFrom;
    int attachTo;
};

// The nearest shape before this one in the drawing order that has a place
// of its own there (handles and labels come and go with the selection).
wxShape* PrimaryBefore(wxDiagram* diagram, const wxShape* shape)
{
    // Stays null while no primary shape has been passed, so null is the answer both for a shape
    // with nothing primary before it and for one that is not in the list.
    wxShape* before = nullptr;
    for (wxShape* listed : *diagram->GetShapeList()) {
        if (listed == shape)
            return before;
        if (IsPrimaryShape(listed))
            before = listed;
    }
    return nullptr;
}

bool IsListed(wxDiagram* diagram, const wxShape* shape)
{
    const wxShapeList& list = *diagram->GetShapeList();
    return std::find(list.begin(), list.end(), shape) != list.end();
}

// Takes one line off its diagram and appends its former place to the list. Place, ends and
// selection are dealt with while the line still has its canvas and its links, because the later
// steps destroy them.
void TakeOffDiagram(wxLineShape* line, IDiagramView* view,
                    std::vector<std::pair<wxLineShape*, wxShape*>>& places)
{
    wxShapeCanvas* canvas = line->GetCanvas();
    // Must come before RemoveShape: once the line is out of the list, PrimaryBefore finds no
    // neighbour for it.
    if (canvas && canvas->GetDiagram())
        places.emplace_back(line, PrimaryBefore(canvas->GetDiagram(), line));
    RememberedEnds ends(line);
    if (line->Selected()) {
        ShapeCanvasDC dc(canvas);
        line->Select(false, &dc);
    }
    if (view)
        view->SetShapeSelected(line, false);
    line->Unlink();
    if (canvas && canvas->GetDiagram())
        canvas->GetDiagram()->RemoveShape(line);
    line->Show(false);
    // A null canvas marks a message as taken off: TuneLength passes over it, RemoveFromDiagram
    // ignores it and ClearCutBuffer may delete it.
    line->SetCanvas(nullptr);
    ends.Restore();
}

// Joins a line again to the ends it remembers. It leaves the line untouched when an end, the
// canvas or the diagram is missing, so a caller cannot take for granted that the line is listed
// afterwards. The place in the drawing order is put right later, in OnRestored.
void PutOnDiagram(wxLineShape* line, wxShapeCanvas* canvas)
{
    wxShape* from = line->GetFrom();
    wxShape* to = line->GetTo();
    if (!from || !to || !canvas || !canvas->GetDiagram())
        return;
    canvas->GetDiagram()->AddShape(line);
    from->AddLine(line, to, line->GetAttachmentFrom(), line->GetAttachmentTo(), -1, -1);
    line->Show(true);
    ShapeCanvasDC dc(canvas);
    from->MoveLinks(dc, false);
    to->MoveLinks(dc, false);
}

} // namespace

// --- binding to activations ---

ActivationPtr AX_MessageShape::BindToSourceActivation(AX_ObjectShape& source)
{
    // The lookup goes by the source end's y. A root created here is not yet entered in the object;
    // both callers do that with AddRootActivation.
    ActivationPtr activation = source.FindActivationAt(m_sourceY, this);
    if (!activation)
        activation = source.CreateRootActivation(m_sourceY);
    return activation;
}

// Brings the owner activation in line with the synch type: an asynchronous message gives its owner
// up, and a synchronous one without an owner is bound to one at its source y.
void AX_MessageShape::UpdateOwnerActivation()
{
    AX_ObjectShape* source = GetFromObject();
    if (!source)
        return;
    if (!IsSynchronous()) {
        if (m_ownerActivation) {
            // This copy keeps the activation alive after the member is reset, as it is still
            // examined below.
            ActivationPtr owner = m_ownerActivation;
            owner->RemoveMessage(this);
            m_ownerActivation.reset();
            if (owner->m_kind == AX_Activation::kRoot && owner->HasNoMessages())
                source->RemoveRootActivation(owner.get());
        }
        return;
    }
    // An owner already set is kept whatever the message's y is now; a new search needs the member
    // to be empty first.
    if (m_ownerActivation)
        return;
    ActivationPtr activation = BindToSourceActivation(*source);
    // Without an activation to be sent from, the message cannot remain a call. Callers therefore
    // have to ask IsSynchronous again after this method.
    if (!activation) {
        m_synchType = kAsynchronous;
        return;
    }
    m_ownerActivation = activation;
    if (activation->m_kind == AX_Activation::kRoot)
        source->AddRootActivation(activation);
    if (!activation->HasMessage(this))
        activation->AddMessage(this);
}

// Works depth first: nested activations get their length before the one that holds their calls.
// The result is 10 more than the stored length, so a caller's bar reaches past the bar of its
// callee. With a minimum length L, a call at y 100 whose activation also starts at 100 and is
// empty returns L + 10; a root moved to 86 then ends at 110 + L and is 24 + L long.
double AX_MessageShape::TuneLength(AX_Activation& activation, std::vector<AX_Activation*>& visited,
                                   bool adjustStart)
{
    // Entries are not taken out again when a call returns, so within one walk a second arrival at
    // an activation by whatever path ends here.
    if (std::find(visited.begin(), visited.end(), &activation) != visited.end()) {
        ReportActivationProblem("Semi-infinite activation tune recursion stopped!");
        return -1.0;
    }
    visited.push_back(&activation);
    // The end starts at the activation's top as it was before a root's start
    // is moved to its first message below.
    double end = activation.m_y;
    const std::vector<AX_MessageShape*> messages = activation.GetMessages();
    if (activation.m_kind == AX_Activation::kRoot && adjustStart) {
        bool any = false;
        int smallest = 0;
        // Messages without a canvas do not count, and a root with none on the diagram keeps its
        // top. A first message at y 100 puts the top at 86.
        for (AX_MessageShape* message : messages)
            if (message->GetCanvas() && (!any || message->m_sourceY < smallest)) {
                smallest = message->m_sourceY;
                any = true;
            }
        if (any)
            activation.m_y = smallest - 14.0;
    }
    for (AX_MessageShape* message : messages) {
        if (!message->GetCanvas())
            continue;
        const int kind = message->GetLineKind();
        // A return opens no bar of its own, so it merely stretches this one down to its y.
        if (kind == LineKind::ReturnMessage) {
            end = std::max(end, static_cast<double>(message->m_sourceY));
            continue;
        }
        if (kind == LineKind::CreateMessage || kind == LineKind::DestroyMessage)
            continue;
        AX_Activation& nested = message->GetActivation();
        const double r = TuneLength(nested, visited, false);
        const int t = Truncated(r);
        // The -1 goes no further than one level: this activation hands back the plain minimum,
        // leaves its stored length as it was, and the levels above carry on with their tuning.
        if (t == -1)
            return AX_Activation::kMessageLength;
        if (t == 0) {
            ReportActivationProblem("Zero length activation encountered!");
            nested.m_length = AX_Activation::kMessageLength;
            return AX_Activation::kMessageLength;
        }
        end = std::max(end, nested.m_y + r);
    }
    const double length = std::max(end - activation.m_y, AX_Activation::kMessageLength);
    activation.m_length = length;
    // The return that closes the activation sits at its bottom edge, with both ends at one y: a
    // top of 86 and a length of 60.5 put it at 146. OnRemoved clears this pointer when the return
    // is taken off, which stops it from being moved here.
    if (AX_MessageShape* closing = activation.m_closingMessage) {
        const int v = Truncated(length + activation.m_y);
        closing->m_sourceY = v;
        closing->m_targetY = v;
        closing->m_activation->m_y = v;
        closing->RecomputeEnds();
    }
    return length + 10.0;
}

void AX_MessageShape::RetuneActivations()
{
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!IsSynchronous() || !diagram)
        return;
    std::vector<AX_ObjectShape*> objects;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape); object && object->GetCanvas())
            objects.push_back(object);
    // Tuning one object also writes the lengths of nested activations on others, so the whole
    // diagram is tuned before the bars are rebuilt. The flag of this message decides for all
    // objects whether roots may move their tops.
    for (AX_ObjectShape* object : objects)
        object->TuneActivations(m_retuneRootStarts);
    // Every lifeline draws its bars as long as they are now: a bar changed
    // here may lie far from this message (the caller's of a callee whose
    // activation a self call lengthened).
    for (AX_ObjectShape* object : objects) {
        object->IndentActivations();
        if (AX_LifeLineShape* lifeline = object->GetLifeline())
            lifeline->RebuildBars();
    }
    if (m_lineKind == LineKind::CreateMessage || m_lineKind == LineKind::DestroyMessage)
        if (AX_ObjectShape* source = GetFromObject())
            source->ArrangeLifelines(true);
}

// --- taking messages off and putting them back ---

void AX_MessageShape::ClearCutBuffer()
{
    // The buffer owns the messages that are off the diagram, and those with a canvas belong to it
    // no longer. The message itself is in its own buffer, since CollectNested starts with it, and
    // must be spared.
    for (AX_MessageShape* message : m_cutBuffer)
        if (message != this && !message->GetCanvas())
            delete message;
    m_cutBuffer.clear();
    m_removedLines.clear();
    m_removedPlaces.clear();
}

// Collects the message first, then what its activation holds, depth first: a call A that contains
// B, which contains C, gives A, B, C. Asynchronous messages are left out together with whatever
// hangs on them.
void AX_MessageShape::CollectNested(std::vector<AX_MessageShape*>& buffer,
                                    std::vector<AX_MessageShape*>& visited)
{
    if (!IsSynchronous())
        return;
    if (Contains(visited, this) || Contains(buffer, this)) {
        Problem("Semi-infinite message buffer recursion stopped!");
        return;
    }
    visited.push_back(this);
    buffer.push_back(this);
    // These kinds are collected themselves, but their activations are not searched for nested
    // messages.
    if (m_lineKind == LineKind::ReturnMessage || m_lineKind == LineKind::CreateMessage ||
        m_lineKind == LineKind::DestroyMessage)
        return;
    for (AX_MessageShape* nested : m_activation->GetMessages())
        nested->CollectNested(buffer, visited);
}

// Takes a nested message off together with the lines attached to it. Its links to activations stay
// as they are, so it fits back into the same nesting when it is restored.
void AX_MessageShape::RemoveFromDiagram(AX_MessageShape* message, IDiagramView* view)
{
    if (!message || !view || !message->GetCanvas())
        return;
    // A copy, because taking a line off unlinks it from the message and so changes the list being
    // walked.
    const std::vector<wxLineShape*> attached(message->GetLines().begin(),
                                             message->GetLines().end());
    for (wxLineShape* line : attached) {
        message->m_removedLines.push_back(line);
        TakeOffDiagram(line, view, message->m_removedPlaces);
    }
    TakeOffDiagram(message, view, message->m_removedPlaces);
    // The saved copy must be refreshed before the model element is deleted, as RestoreMetaElement
    // later rebuilds the element from that copy.
    message->UpdateSavedElement();
    message->RemoveMetaElement();
}

// The counterpart of RemoveFromDiagram. The model element comes back before the shape, and the
// message before its attached lines, because those need it as an end to be joined to.
void AX_MessageShape::RestoreFromBuffer(AX_MessageShape* message, double dy, IDiagramView* view,
                                        wxShapeCanvas* canvas)
{
    if (!message || !view || !message->GetFromObject() || !message->GetToObject())
        return;
    message->m_sourceY = Truncated(message->m_sourceY + dy);
    message->m_targetY = Truncated(message->m_targetY + dy);
    message->m_activation->m_y = message->m_targetY;
    message->RestoreMetaElement();
    PutOnDiagram(message, canvas);
    std::vector<wxLineShape*> lines;
    // The swap leaves the message's list empty, so the next cut starts collecting afresh.
    lines.swap(message->m_removedLines);
    for (wxLineShape* line : lines)
        PutOnDiagram(line, canvas);
}

// Undoes the message's effect on activations and lifelines while it is still on its canvas. The
// nested messages are taken off here; the message itself is not.
void AX_MessageShape::OnRemoved(int)
{
    AX_ObjectShape* source = GetFromObject();
    if (!source || !GetToObject())
        return;
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas) {
        Problem("Cannot access canvas.");
        return;
    }
    IDiagramView* view = DiagramViewOf(this);
    if (!m_cutBuffer.empty()) {
        Prompt().MessageBox("Message buffer not empty on cut!", "Warning", wxOK);
    }
    // The owner forgets the message, but m_ownerActivation keeps pointing to the owner. OnRestored
    // uses it to return to the very same activation, even when that was a root dropped here for
    // being empty.
    if (IsSynchronous() && m_ownerActivation) {
        ActivationPtr owner = m_ownerActivation;
        owner->RemoveMessage(this);
        if (m_lineKind == LineKind::ReturnMessage)
            owner->m_closingMessage = nullptr;
        if (owner->m_kind == AX_Activation::kRoot && owner->HasNoMessages())
            source->RemoveRootActivation(owner.get());
    }
    switch (m_lineKind) {
    case LineKind::ReturnMessage:
        break;
    case LineKind::CreateMessage:
        SetTargetCreateY(0.0);
        break;
    case LineKind::DestroyMessage:
        SetTargetDestroyY(0.0);
        RetuneActivations();
        ArrangeWithoutThis();
        return;
    default:
        if (IsSynchronous()) {
            ClearCutBuffer();
            std::vector<AX_MessageShape*> visited;
            CollectNested(m_cutBuffer, visited);
            // A nested message that the same edit took off by a record of
            // its own belongs to that record, not to this buffer.
            wxDiagram* diagram = canvas->GetDiagram();
            // Shapes are compared by address: when the diagram finds nothing, or another shape,
            // under the id, the message is already off. Left in the buffer, it would be put back
            // by OnRestored or deleted by ClearCutBuffer although another record holds it.
            m_cutBuffer.erase(std::remove_if(m_cutBuffer.begin(), m_cutBuffer.end(),
                                             [&](AX_MessageShape* message) {
                                                 return message != this && diagram &&
                                                        diagram->FindShape(message->GetId()) !=
                                                            message;
                                             }),
                              m_cutBuffer.end());
            for (AX_MessageShape* message : m_cutBuffer)
                if (message != this)
                    RemoveFromDiagram(message, view);
        }
        break;
    }
    // Comes after the nested messages have lost their canvas, so that the bars are measured
    // without them.
    RetuneActivations();
    ArrangeWithoutThis();
}

// Binds the message to its activation first, then brings back the nested messages, and tunes the
// bars last, when everything that determines their length is in place again.
void AX_MessageShape::OnRestored(int)
{
    AX_ObjectShape* source = GetFromObject();
    if (!source || !GetToObject())
        return;
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas) {
        Problem("Cannot access canvas.");
        return;
    }
    IDiagramView* view = DiagramViewOf(this);
    const double y = m_sourceY;
    const size_t buffered = m_cutBuffer.size();
    if (IsSynchronous()) {
        // Set when the message was cut while bound. Otherwise a call searches for an activation or
        // gets a new root, whereas a return needs an existing one to close and gives up without
        // it.
        ActivationPtr activation = m_ownerActivation;
        if (!activation) {
            if (m_lineKind == LineKind::ReturnMessage) {
                activation = source->FindActivationAt(y, this);
                if (!activation) {
                    Problem("Cannot find source activation for return.");
                    return;
                }
                activation->m_closingMessage = this;
                // The half added before truncation rounds to the nearest whole y: 86 + 60.5 gives
                // 147.
                const int end = Truncated(activation->m_y + activation->m_length + 0.5);
                SetEndsY(end, end);
            } else {
                activation = BindToSourceActivation(*source);
                if (!activation) {
                    Problem("Cannot find source activation.");
                    return;
                }
            }
        }
        m_ownerActivation = activation;
        // The root may have been dropped when its last message went, so it is entered again before
        // the message is.
        if (activation->m_kind == AX_Activation::kRoot)
            source->AddRootActivation(activation);
        if (!activation->HasMessage(this))
            activation->AddMessage(this);
        if (m_lineKind == LineKind::ReturnMessage)
            activation->m_closingMessage = this;
    }
    switch (m_lineKind) {
    case LineKind::CreateMessage:
        SetTargetCreateY(m_targetY);
        break;
    case LineKind::DestroyMessage:
        SetTargetDestroyY(m_targetY);
        break;
    case LineKind::Message:
    case LineKind::SelfMessage:
        if (IsSynchronous()) {
            // Emptied by the swap, the member no longer claims messages that are going back to the
            // diagram, and the next cut finds an empty buffer.
            std::vector<AX_MessageShape*> buffer;
            buffer.swap(m_cutBuffer);
            for (AX_MessageShape* message : buffer)
                if (message != this)
                    RestoreFromBuffer(message, 0.0, view, canvas);
            // Back in the drawing order where each stood: the places are
            // undone in the reverse order of the taking off.
            wxDiagram* diagram = canvas->GetDiagram();
            // Suppose A and B stood in this order after S and were taken off in turn; both then
            // recorded S as the shape before them. Putting B after S first and A after S next
            // gives S, A, B again; the forward order would give S, B, A.
            for (auto message = buffer.rbegin(); diagram && message != buffer.rend(); ++message) {
                auto& places = (*message)->m_removedPlaces;
                for (auto place = places.rbegin(); place != places.rend(); ++place) {
                    // PutOnDiagram may have declined the line, and such a line must not enter the
                    // list by this way.
                    if (!IsListed(diagram, place->first))
                        continue;
                    diagram->RemoveShape(place->first);
                    if (place->second && IsListed(diagram, place->second))
                        diagram->AddShape(place->first, place->second);
                    else
                        diagram->InsertShape(place->first);
                }
                places.clear();
            }
        }
        break;
    default:
        break;
    }
    // The messages below keep their places: an undo puts back exactly what
    // the cut took, and a redo takes it again.
    (void)buffered;
    (void)y;
    RecomputeEnds();
    RetuneActivations();
    ArrangeAfterChange();
}

void AX_MessageShape::ArrangeAfterChange()
{
    // The lifelines reach below the lowest message again.
    if (AX_ObjectShape* source = GetFromObject(); source && GetCanvas())
        source->ArrangeLifelines(false);
}

void AX_MessageShape::ArrangeWithoutThis()
{
    // The message still has its canvas at this point, so the lifelines need this flag to leave it
    // out of their reckoning. It must be cleared again, or the message would not count after an
    // undo.
    m_leaving = true;
    ArrangeAfterChange();
    m_leaving = false;
}

// Moves the other messages whose source lies strictly below y: with y 100 and dy 20, one at 100
// stays and one at 101 goes to 121. Activation tops follow the target end, and the lifeline limits
// of created and destroyed objects move too.
void AX_MessageShape::ShiftMessagesBelow(wxShapeCanvas* canvas, double y, double dy)
{
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!diagram || dy == 0.0)
        return;
    for (wxShape* shape : *diagram->GetShapeList()) {
        auto* other = dynamic_cast<AX_MessageShape*>(shape);
        if (!other || other == this || other->m_sourceY <= y)
            continue;
        other->m_sourceY = Truncated(other->m_sourceY + dy);
        other->m_targetY = Truncated(other->m_targetY + dy);
        other->m_activation->m_y = other->m_targetY;
        other->RecomputeEnds();
        if (other->m_ownerActivation)
            other->m_ownerActivation->m_length += dy;
        if (AX_ObjectShape* target = other->GetToObject()) {
            if (other->m_lineKind == LineKind::CreateMessage)
                target->m_creationY += dy;
            else if (other->m_lineKind == LineKind::DestroyMessage)
                target->m_destructionY += dy;
        }
    }
}

// Applies to calls flagged as having left their owner. The owner forgets the message, but
// m_ownerActivation is not reset; OnEndMoveFrom enters the message in whichever activation that
// member names by then.
void AX_MessageShape::OnBeginMoveTo(double, double)
{
    if (!IsSynchronous() || m_lineKind == LineKind::ReturnMessage || !m_ownerActivation ||
        !m_leftOwnerActivation)
        return;
    ActivationPtr owner = m_ownerActivation;
    owner->RemoveMessage(this);
    if (owner->m_kind == AX_Activation::kRoot && owner->HasNoMessages())
        if (AX_ObjectShape* source = GetFromObject())
            source->RemoveRootActivation(owner.get());
}

void AX_MessageShape::OnEndMoveFrom(double, double oldY)
{
    // The message's own ys are taken as already moved; this distance is for the nested messages,
    // which still have to follow.
    const double dy = GetY() - oldY;
    if (m_lineKind == LineKind::ReturnMessage) {
        if (IsSynchronous()) {
            UpdateOwnerActivation();
            RetuneActivations();
            // A false value holds for a single move: once the tuning has used it, roots may adjust
            // their tops again.
            m_retuneRootStarts = true;
        }
        ArrangeAfterChange();
        return;
    }
    AX_ObjectShape* source = GetFromObject();
    if (!source)
        return;
    if (m_lineKind == LineKind::SelfMessage) {
        // The lower end of a self message hangs a fixed step under the upper one: a source y of
        // 100 gives a target y of 112, where its activation starts.
        m_targetY = Truncated(m_sourceY + kSelfStep + 0.5);
        m_activation->m_y = m_targetY;
    }
    UpdateOwnerActivation();
    // Asked after UpdateOwnerActivation, which may have just made the message asynchronous.
    if (IsSynchronous()) {
        if (m_ownerActivation) {
            if (m_ownerActivation->m_kind == AX_Activation::kRoot)
                source->AddRootActivation(m_ownerActivation);
            if (!m_ownerActivation->HasMessage(this))
                m_ownerActivation->AddMessage(this);
        }
        std::vector<AX_MessageShape*> visited;
        // False because the message itself has already moved; passing true would shift it twice.
        MoveWithNested(dy, false, visited);
        RetuneActivations();
        m_retuneRootStarts = true;
        ArrangeAfterChange();
        return;
    }
    if (m_lineKind == LineKind::CreateMessage)
        SetTargetCreateY(m_targetY);
    else if (m_lineKind == LineKind::DestroyMessage)
        SetTargetDestroyY(m_targetY);
    RetuneActivations();
    m_retuneRootStarts = true;
    ArrangeAfterChange();
}

// Carries a move down the nesting. The first message may stay where it is, while those nested in
// it are shifted by dy at each level. The shared visited list ends the walk when activations lead
// back to a message already handled.
void AX_MessageShape::MoveWithNested(double dy, bool moveSelf,
                                     std::vector<AX_MessageShape*>& visited)
{
    if (!IsSynchronous())
        return;
    if (Contains(visited, this)) {
        Problem("Semi-infinite move message recursion stopped!");
        return;
    }
    visited.push_back(this);
    if (moveSelf) {
        m_sourceY = Truncated(m_sourceY + dy);
        m_targetY = Truncated(m_targetY + dy);
        m_activation->m_y = m_targetY;
        RecomputeEnds();
    }
    // Done even when the message was not shifted here, so the target's lifeline limit also follows
    // a create or destroy message that was moved beforehand.
    if (m_lineKind == LineKind::CreateMessage)
        SetTargetCreateY(m_targetY);
    else if (m_lineKind == LineKind::DestroyMessage)
        SetTargetDestroyY(m_targetY);
    for (AX_MessageShape* nested : m_activation->GetMessages())
        if (nested != this)
            nested->MoveWithNested(dy, true, visited);
}

// --- the operation entries of the popup ---

void AX_MessageShape::AddOperationMenuItems(AX_MessageShape* message, wxMenu* menu)
{
    if (!message || !menu || message->GetLineKind() == LineKind::ReturnMessage)
        return;
    // An end that is not an object shape gives null here, which leaves the popup without operation
    // entries.
    auto* target = dynamic_cast<AX_ObjectShape*>(message->GetTo());
    IDiagramView* view = target ? DiagramViewOf(target) : nullptr;
    if (!view || view->GetSelectionCount() >= 2)
        return;
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager)
        return;
    // The class is reached in two steps: the shape's uuid leads to the object, and the object's
    // class uuid to the classifier. A lookup that fails or finds another kind leaves the menu
    // unchanged.
    const auto* object = dynamic_cast<const MObject*>(manager->FindElement(target->GetElementUuid()));
    if (!object || object->GetKind() != MKind::Object)
        return;
    const auto* classifier = dynamic_cast<const MClass*>(manager->FindElement(object->m_classUuid));
    if (!classifier ||
        (classifier->GetKind() != MKind::Class && classifier->GetKind() != MKind::Interface))
        return;

    // Ids are handed out anew for each popup, so the pairs of the former one must go before the
    // same numbers are used again.
    MessageOperations().Clear();
    menu->Append(kNewOperationMenuId, "New operation");
    menu->AppendSeparator();
    std::vector<MOperation*> operations;
    for (size_t i = 0; i < classifier->m_operations.size(); ++i)
        operations.push_back(classifier->OperationAt(i));
    std::vector<MOperation*> inherited;
    classifier->CollectInheritedOperations(inherited);
    operations.insert(operations.end(), inherited.begin(), inherited.end());
    int id = kFirstOperationMenuId;
    for (const MOperation* operation : operations) {
        if (!operation)
            continue;
        // Counting up before use makes 7001 the first id, and the list stops after 7100, which
        // allows 100 operations. Null entries are skipped earlier and use up no id.
        if (++id > kLastOperationMenuId)
            break;
        // An operation with parameters is shown as name(...), one without as name().
        const wxString text =
            operation->GetName() + "(" + (operation->m_parameters.empty() ? "" : "...") + ")";
        menu->Append(id, text);
        MessageOperations().Add(id, operation->GetUuid());
    }
}
