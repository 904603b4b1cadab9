// The sequence message as a line: its kinds, synch types, ends, the rules
// that keep both ends on their lifelines, the drags of the whole message and
// of one end, and its layout tags.

#include "shapes/AX_MessageShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramLine.h"
#include "model/MElementKind.h"
#include "model/MElementKindChange.h"
#include "model/MMessage.h"
#include "platform/Prompt.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cmath>
#include <memory>

// Holds a message's vertical place in two whole numbers, m_sourceY and m_targetY, and takes its
// horizontal place from the shapes at its ends. The shape's centre Y and the line's control points
// are derived from these, so a change of the ends is followed by RecomputeEnds. During a drag the
// handlers draw an outline or a dotted line; on release they move a copy, test it with
// CheckVerticalMove and submit it as a command. The line kind decides the model element, the arrow
// head and the move rules. The activation record follows the ends, and the owner activation is
// shared with copies.
wxIMPLEMENT_DYNAMIC_CLASS(AX_MessageShape, AX_BaseRelationshipShape);

namespace {

// Y grows downwards here, so the negative offset puts the text regions above the line.
constexpr double kLabelOffset = -12.0;
// Ends nearer to each other than this are made level when one of them is dragged, see MoveEnd.
constexpr double kLevelDistance = 16.0;
// Slack given to ContainsY when a dropped synchronous message is tested against its owner
// activation.
constexpr double kLeaveTolerance = 20.0;

// Used for the centre Y, while m_sourceY and m_targetY are not clamped by it. NaN also gives 0,
// because the comparison fails.
double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

// Cuts towards zero: 12.7 gives 12 and -0.5 gives 0. Callers that want rounding add 0.5 first,
// which rounds correctly for values from zero up.
int Truncated(double value)
{
    return static_cast<int>(value);
}

void NotAllowed(const wxString& text)
{
    Prompt().MessageBox(text, "Not allowed", wxOK);
}

const char* ArrowName(int kind)
{
    switch (kind) {
    case LineKind::SelfMessage:
        return "Message to self";
    case LineKind::ReturnMessage:
        return "Return message";
    case LineKind::CreateMessage:
        return "Create message";
    case LineKind::DestroyMessage:
        return "Destroy message";
    default:
        return "Message";
    }
}

} // namespace

// The activation record gets a pointer back to this message, which is why the destructor has to
// make it forget the message.
AX_MessageShape::AX_MessageShape()
    : m_activation(std::make_shared<AX_Activation>(AX_Activation::kMessage, 0.0, this))
{
    // Must come before CreateMetaElement, which picks the element by m_lineKind.
    m_lineKind = LineKind::Message;
    SetSavedElement(CreateMetaElement());
    for (int index = 0; index < GetNumberOfTextRegions(); ++index)
        GetRegion(index)->SetPosition(0.0, kLabelOffset);
    m_maintainStraightLines = false;
    m_selectInTree = false;
}

AX_MessageShape::~AX_MessageShape()
{
    ClearCutBuffer();
    // Records shared with copies outlive this message: they must not keep
    // pointing at it.
    if (m_activation)
        m_activation->ForgetMessage(this);
    if (m_ownerActivation)
        m_ownerActivation->ForgetMessage(this);
}

// Null when the source end is not attached or is not an AX_ObjectShape, so callers test the result
// before use.
AX_ObjectShape* AX_MessageShape::GetFromObject() const
{
    return dynamic_cast<AX_ObjectShape*>(m_from);
}

AX_ObjectShape* AX_MessageShape::GetToObject() const
{
    return dynamic_cast<AX_ObjectShape*>(m_to);
}

// Builds a new element for the current m_lineKind and leaves storing it to the caller. Create and
// destroy messages use the same model kind as a plain message and differ from it by stereotype
// alone. A kind without a case shows a message box and gives null, which SetLineKind allows for.
MElement* AX_MessageShape::CreateMetaElement()
{
    switch (m_lineKind) {
    case LineKind::Message:
        return new MMessage(MKind::Message, wxString());
    case LineKind::SelfMessage:
        return new MMessage(MKind::SelfMessage, wxString());
    case LineKind::ReturnMessage:
        return new MMessage(MKind::ReturnMessage, wxString());
    case LineKind::CreateMessage:
    case LineKind::DestroyMessage: {
        auto* message = new MMessage(MKind::Message, wxString());
        message->SetStereotype(m_lineKind == LineKind::CreateMessage ? "create" : "destroy");
        return message;
    }
    default:
        Prompt().MessageBox("Cannot create meta element for Message", "Problem",
                            wxOK | wxICON_EXCLAMATION);
        return nullptr;
    }
}

// Removes the arrows at both positions first, so repeated calls do not pile up heads. The head
// depends on both kind and synch type, so it has to be called after either changes.
void AX_MessageShape::AddMessageArrow()
{
    ClearArrowsAtPosition(0);
    ClearArrowsAtPosition(1);
    int type = kOpenArrow;
    // Just plain and self messages show their synch type. Return, create and destroy messages keep
    // the open head even when m_synchType is kSynchronous.
    if (m_lineKind == LineKind::Message || m_lineKind == LineKind::SelfMessage)
        type = IsSynchronous() ? kFilledArrow : kOpenArrow;
    AddArrow(type, 1, kArrowSize, 0.0, ArrowName(m_lineKind), nullptr, -1);
}

// Replaces the model element with one of the new kind and carries the old data over. A value
// outside the range Message to DestroyMessage changes nothing; the test relies on the order of the
// LineKind values.
void AX_MessageShape::SetLineKind(int kind)
{
    if (kind < LineKind::Message || kind > LineKind::DestroyMessage)
        return;
    m_lineKind = static_cast<unsigned char>(kind);
    // A return message is made synchronous here, before AddMessageArrow at the end reads the type.
    if (kind == LineKind::ReturnMessage)
        m_synchType = kSynchronous;
    // The old element is held here until the function ends, so its data can still be copied after
    // the shape has let go of it.
    std::unique_ptr<MElement> old(GetSavedElement());
    SetSavedElement(nullptr);
    MElement* created = CreateMetaElement();
    if (created && old) {
        // The new element keeps its own kind; what every element has comes
        // from the old one, and create and destroy keep their word.
        const wxString stereotype = created->m_stereotype;
        AssignCommon(*created, *old);
        if (kind == LineKind::CreateMessage || kind == LineKind::DestroyMessage)
            created->SetStereotype(stereotype);
        // Uuids and times of the ends are copied only when both elements are MMessage, so the new
        // element still refers to the same ends.
        if (auto* message = dynamic_cast<MMessage*>(created))
            if (auto* before = dynamic_cast<MMessage*>(old.get())) {
                message->m_sourceUuid = before->m_sourceUuid;
                message->m_targetUuid = before->m_targetUuid;
                message->m_timeSource = before->m_timeSource;
                message->m_timeTarget = before->m_timeTarget;
            }
    }
    SetSavedElement(created);
    AddMessageArrow();
}

// False in one case: the element has a uuid, the message is synchronous and its activation still
// carries messages. A message without a uuid, or one that is already asynchronous, gets true.
bool AX_MessageShape::CanBeAsynchronous() const
{
    return !(!GetElementUuid().empty() && IsSynchronous() && !m_activation->HasNoMessages());
}

// A refused change is not without effect: it runs SetSynchronous, which places the activation at
// the source level and resets its length. When accepted, the activation Y becomes 0 and the length
// goes back to kMessageLength.
void AX_MessageShape::SetAsynchronous()
{
    if (!CanBeAsynchronous()) {
        SetSynchronous();
        return;
    }
    m_synchType = kAsynchronous;
    m_activation->m_y = 0.0;
    m_activation->m_length = AX_Activation::kMessageLength;
    AddMessageArrow();
}

// Leaves both ends where they are and places just the activation, at the source level. A length
// the activation had before is lost.
void AX_MessageShape::SetSynchronous()
{
    m_synchType = kSynchronous;
    m_activation->m_y = m_sourceY;
    m_activation->m_length = AX_Activation::kMessageLength;
    AddMessageArrow();
}

// Does nothing when the target is not an object shape. CheckVerticalMove reads 0 as no creation
// level set.
void AX_MessageShape::SetTargetCreateY(double y)
{
    if (AX_ObjectShape* target = GetToObject())
        target->m_creationY = y;
}

// Does nothing when the target is not an object shape. CheckVerticalMove reads 0 as no lower
// limit.
void AX_MessageShape::SetTargetDestroyY(double y)
{
    if (AX_ObjectShape* target = GetToObject())
        target->m_destructionY = y;
}

// Keeps the centre Y at the middle of the ends and the activation at the target: 100 and 120 give
// a centre of 110 and an activation at 120. The control points are not updated, so RecomputeEnds
// must follow before the line is drawn.
void AX_MessageShape::SetEndsY(int sourceY, int targetY)
{
    m_sourceY = sourceY;
    m_targetY = targetY;
    m_activation->m_y = targetY;
    SetY(NotBelowZero((sourceY + targetY) / 2.0));
}

// --- ends ---

void AX_MessageShape::GetEndPoints(double* fromX, double* fromY, double* toX, double* toY)
{
    // Leaves the output values untouched when an end is missing, so callers must give them a value
    // first or check both ends as RecomputeEnds does.
    if (!m_from || !m_to)
        return;
    *fromX = m_from->GetX();
    *fromY = m_sourceY;
    *toX = m_to->GetX();
    *toY = m_targetY;
    // For a self message the call also writes the control points of the loop. The size test is the
    // precondition of PlaceSelfLoopPoints, which steps through three points and then sets the
    // last.
    if (m_lineKind == LineKind::SelfMessage && m_lineControlPoints &&
        m_lineControlPoints->size() >= 4)
        PlaceSelfLoopPoints(*fromX, *toX);
}

// Runs out to the right, down and back. With both X at 200, ends at 300 and 320 and a width of 40,
// the points are (200,300), (240,300), (240,320) and (200,320).
void AX_MessageShape::PlaceSelfLoopPoints(double fromX, double toX)
{
    // A synchronous loop is wider by the activation's indent.
    const double width = kSelfLoopWidth + (IsSynchronous() ? m_activation->m_indent : 0.0);
    auto& points = *m_lineControlPoints;
    auto it = points.begin();
    *it++ = wxRealPoint(fromX, m_sourceY);
    *it++ = wxRealPoint(toX + width, m_sourceY);
    *it = wxRealPoint(toX + width, m_targetY);
    points.back() = wxRealPoint(toX, m_targetY);
}

// Brings control points and centre in line with m_sourceY, m_targetY and the X of the attached
// shapes. Call it after changing any of them; without both ends or with fewer than two points it
// does nothing.
void AX_MessageShape::RecomputeEnds()
{
    if (!m_from || !m_to || !m_lineControlPoints || m_lineControlPoints->size() < 2)
        return;
    double fromX = 0.0;
    double fromY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
    GetEndPoints(&fromX, &fromY, &toX, &toY);
    m_lineControlPoints->front() = wxRealPoint(fromX, fromY);
    m_lineControlPoints->back() = wxRealPoint(toX, toY);
    SetX((fromX + toX) / 2.0);
    SetY(NotBelowZero((m_sourceY + m_targetY) / 2.0));
}

// Moving an attached shape changes just the X of an end here, since the levels belong to the
// message. Nothing is drawn, so the dc is unused.
void AX_MessageShape::OnMoveLink(wxDC& dc, bool)
{
    if (!m_from || !m_to)
        return;
    RecomputeEnds();
    (void)dc;
}

void AX_MessageShape::Select(bool select, wxDC* dc)
{
    // Stops a repeated call with the same state from running the base class selection again.
    if (select == Selected())
        return;
    AX_BaseRelationshipShape::Select(select, dc);
}

// --- copies and layout ---

void AX_MessageShape::Copy(wxShape& copy)
{
    AX_BaseRelationshipShape::Copy(copy);
    // A copy of another class gets the base part and nothing more.
    auto* target = wxDynamicCast(&copy, AX_MessageShape);
    if (!target)
        return;
    target->m_synchType = m_synchType;
    target->m_sourceY = m_sourceY;
    target->m_targetY = m_targetY;
    target->m_sourceLabel = m_sourceLabel;
    target->m_targetLabel = m_targetLabel;
    target->m_sourceLabelWidth = m_sourceLabelWidth;
    target->m_targetLabelWidth = m_targetLabelWidth;
    target->m_sourceLabelHeight = m_sourceLabelHeight;
    target->m_targetLabelHeight = m_targetLabelHeight;
    // Shared: the copy keeps the record alive while it lives.
    target->m_ownerActivation = m_ownerActivation;
    // The values are copied into the copy's own record instead of sharing it, so a drag can move
    // the copy's activation without moving this one.
    target->m_activation->Assign(*m_activation);
    target->m_leftOwnerActivation = m_leftOwnerActivation;
    target->m_isSelf = m_isSelf;
    if (!target->GetSavedElement())
        target->SetSavedElement(target->CreateMetaElement());
}

// Compares synch type and end levels on top of the base test. Labels and activations are not
// compared here, so a difference in them alone does not show in this part.
bool AX_MessageShape::IsEqual(const AX_MLineShape& other) const
{
    const auto* message = dynamic_cast<const AX_MessageShape*>(&other);
    return message && AX_BaseRelationshipShape::IsEqual(other) &&
           m_synchType == message->m_synchType && m_sourceY == message->m_sourceY &&
           m_targetY == message->m_targetY;
}

void AX_MessageShape::WriteLayout(MDiagramLine& record)
{
    AX_BaseRelationshipShape::WriteLayout(record);
    record.SetTag("synchtype", wxString::Format("%ld", static_cast<long>(m_synchType)));
    // Both levels go into one packed tag. The centre Y is not written by this method, as
    // ReadLayout works it out from the ends.
    AX_TagPacker ends;
    ends.AddLong("yposfm", m_sourceY);
    ends.AddLong("yposto", m_targetY);
    record.SetTag("lfpos", ends.Serialize());
    if (IsSynchronous()) {
        // Removed first, so that a message which has lost its owner activation does not keep the
        // old link in the record.
        record.RemoveTaggedValue("focus_ends");
        if (m_ownerActivation) {
            AX_TagPacker focus;
            focus.AddString("fm", m_ownerActivation->m_uuid);
            focus.AddString("to", m_activation->m_uuid);
            record.SetTag("focus_ends", focus.Serialize());
        }
        AX_TagPacker activation;
        activation.AddString("uuid", m_activation->m_uuid);
        activation.AddReal("ypos", m_activation->m_y);
        activation.AddReal("len", m_activation->m_length);
        record.SetTag("activation", activation.Serialize());
    } else {
        // Takes away what an earlier write left while the message was synchronous.
        record.RemoveTaggedValue("activation");
    }
}

void AX_MessageShape::ReadLayout(const MDiagramLine& record)
{
    AX_BaseRelationshipShape::ReadLayout(record);
    long synch = 0;
    // Only the stored number 1 means synchronous; a missing tag or another number gives
    // asynchronous.
    m_synchType = record.GetTagLong("synchtype", synch) && synch == 1 ? kSynchronous
                                                                       : kAsynchronous;
    wxString text;
    if (record.GetTag("lfpos", text)) {
        AX_TagPacker ends;
        ends.Parse(text);
        long value = 0;
        // Each level is replaced only if its key is found; otherwise the present value stays.
        if (ends.GetLong("yposfm", value))
            m_sourceY = static_cast<int>(value);
        if (ends.GetLong("yposto", value))
            m_targetY = static_cast<int>(value);
    }
    if (IsSynchronous()) {
        AX_TagPacker activation;
        if (record.GetTag("activation", text))
            activation.Parse(text);
        wxString uuid;
        // Start at zero because the results of the reads below are not tested before the values
        // are assigned.
        double y = 0.0;
        double length = 0.0;
        activation.GetString("uuid", uuid);
        activation.GetReal("ypos", y);
        activation.GetReal("len", length);
        m_activation->m_uuid = uuid;
        m_activation->m_y = y;
        m_activation->m_length = length;
        m_activation->m_kind = AX_Activation::kMessage;
    }
    // Restores the rule that the centre lies midway between the ends, but not above zero.
    SetY(NotBelowZero((m_sourceY + m_targetY) / 2.0));
}

// --- the vertical move rules ---

double AX_MessageShape::CheckVerticalMove(double oldY, double newY)
{
    // Takes the old and proposed centre Y and returns the Y to use, or -1.0 for a refusal, which
    // callers must test for. The ends must already hold their new levels if the slope changes,
    // because dy is read from them. A creation or destruction level of 0 means not set.
    const double dy = m_targetY - m_sourceY;
    AX_ObjectShape* source = GetFromObject();
    AX_ObjectShape* target = GetToObject();
    switch (m_lineKind) {
    case LineKind::Message:
    case LineKind::SelfMessage: {
        const bool self = m_lineKind == LineKind::SelfMessage;
        if (target) {
            double start = target->m_creationY;
            const double end = target->m_destructionY;
            double g = newY;
            // g is the level tested at the target: the bottom of the activation for a synchronous
            // message, the target end for a sloping one, newY for an asynchronous loop. With ends
            // at 100 and 140 and newY 200, the target end is tested at 220.
            if (IsSynchronous()) {
                g = newY + m_activation->m_length;
            } else if (!self) {
                g = newY + dy / 2.0;
                // Without a creation level, the object's own Y serves as the upper limit.
                if (start == 0.0)
                    start = target->GetY();
            }
            if (end != 0.0 && g > end) {
                NotAllowed("Cannot move target below lifeline end");
                return -1.0;
            }
            if (start != 0.0 && g < start) {
                NotAllowed("Cannot move target above lifeline start");
                return -1.0;
            }
        }
        if (source) {
            double start = source->m_creationY;
            const double end = source->m_destructionY;
            double l = newY;
            if (IsSynchronous() && m_ownerActivation) {
                // Bottom of the owner activation if it moved along with the message. With oldY
                // 120, newY 150 and an owner at 100 of length 60, l is 150 - 20 + 60 = 190.
                l = newY - (oldY - m_ownerActivation->m_y) + m_ownerActivation->m_length;
            } else if (!IsSynchronous() && !self) {
                // The source end lies half the slope on the other side of the centre: ends 100 and
                // 140 with newY 200 give 180.
                l = newY - dy / 2.0;
                if (start == 0.0)
                    start = source->GetY();
            }
            if (end != 0.0 && l > end) {
                NotAllowed("Cannot move source below lifeline end");
                return -1.0;
            }
            if (start != 0.0 && l < start) {
                NotAllowed("Cannot move source above lifeline start");
                return -1.0;
            }
        }
        return newY;
    }
    case LineKind::ReturnMessage: {
        // An asynchronous return, or one without a source object, is accepted with no limits.
        if (!IsSynchronous() || !source)
            return newY;
        const double start = source->m_creationY;
        const double end = source->m_destructionY;
        AX_Activation* closed = m_ownerActivation.get();
        const double g = closed ? newY - (oldY - closed->m_y) + closed->m_length : newY;
        // Refused without a message box, unlike the other kinds.
        if ((end != 0.0 && g > end) || (start != 0.0 && g < start))
            return -1.0;
        if (!closed)
            return newY;
        // Moving a synchronous return resizes the activation it closes, so this call is more than
        // a test. With the activation at 100 of length 60 and a move from 160 to 180, the length
        // becomes 80 and 180 is returned. A move to 110 stops at the least length of 30 and
        // returns 130.
        closed->m_length = std::max(g - closed->m_y, 30.0);
        return closed->m_y + closed->m_length;
    }
    case LineKind::CreateMessage:
    case LineKind::DestroyMessage: {
        if (!source || !target)
            return newY;
        // A synchronous message counts as level. Otherwise ends 100 and 120 with newY 150 put the
        // target end m at 160 and the source end, newY - h, at 140.
        const double h = IsSynchronous() ? 0.0 : dy / 2.0;
        const double m = newY + h;
        const double start = source->m_creationY;
        const double end = source->m_destructionY;
        const bool create = m_lineKind == LineKind::CreateMessage;
        // A create message must not end below the target's top message limit, and a destroy
        // message must not end above its bottom limit.
        const bool beyond = create ? m > target->GetTopMessageLimit(true)
                                   : m < target->GetBottomMessageLimit(true, false);
        if (beyond || (start != 0.0 && m < start) || (end != 0.0 && newY - h > end)) {
            NotAllowed(create ? "Cannot put create object message here"
                              : "Cannot put destroy object message here");
            return -1.0;
        }
        return newY;
    }
    default:
        return newY;
    }
}

// --- dragging the whole message ---

void AX_MessageShape::OnBeginDragLeft(double x, double y, int keys, int)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    // The dragged message becomes the sole selection before the outline appears.
    if (IDiagramView* view = DiagramViewOf(this)) {
        view->SelectAll(false);
        ShapeCanvasDC dc(canvas);
        Select(true, &dc);
        view->SetShapeSelected(this, true);
    }
    // Holds for this drag; a cancel or a refused drop sets the flag back to true.
    if (keys & 2)
        m_retuneRootStarts = false;
    // Keeps the grabbed spot under the pointer. With the centre at 200 and the press at 205 the
    // offset is -5, so a pointer at 250 means a centre of 245.
    m_dragOffsetX = GetX() - x;
    m_dragOffsetY = GetY() - y;
    ShapeCanvasDC dc(canvas);
    oglBeginFeedback(dc);
    // Snap needs both coordinates, but the snapped X is dropped: a message moves up and down only.
    double xx = GetX();
    double yy = y + m_dragOffsetY;
    canvas->Snap(&xx, &yy);
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMax(&w, &h);
    GetEventHandler()->OnDrawOutline(dc, GetX(), yy, w, h);
    if (AX_Settings* settings = AX_Settings::Current())
        if (wxCursor* cursor = settings->GetCursor(AX_Settings::kHandCursor))
            canvas->SetCursor(*cursor);
    canvas->CaptureGestureMouse();
}

// Moves only the outline; the ends keep their levels until the button is released.
void AX_MessageShape::OnDragLeft(bool, double x, double y, int, int)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    ShapeCanvasDC dc(canvas);
    oglBeginFeedback(dc);
    double xx = GetX();
    double yy = y + m_dragOffsetY;
    canvas->Snap(&xx, &yy);
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMax(&w, &h);
    GetEventHandler()->OnDrawOutline(dc, GetX(), yy, w, h);
    (void)x;
}

// The drag has changed no level, so there is only the mouse, cursor, outline and flag to put back.
void AX_MessageShape::OnCancelDragLeft(double, double, int, int)
{
    if (wxShapeCanvas* canvas = GetCanvas()) {
        canvas->ReleaseGestureMouse();
        canvas->SetCursor(wxNullCursor);
        canvas->GetFeedbackLayer().Clear();
    }
    m_retuneRootStarts = true;
}

void AX_MessageShape::OnEndDragLeft(double x, double y, int, int)
{
    wxShapeCanvas* canvas = GetCanvas();
    IDiagramView* view = DiagramViewOf(this);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    if (!canvas)
        return;
    // Done before the tests for processor and diagram, so an early return does not leave the mouse
    // captured.
    canvas->ReleaseGestureMouse();
    canvas->SetCursor(wxNullCursor);
    canvas->GetFeedbackLayer().Clear();
    if (!processor || !canvas->GetDiagram())
        return;
    {
        ShapeCanvasDC dc(canvas);
        if (Selected())
            Select(false, &dc);
    }
    auto* copy = dynamic_cast<AX_MessageShape*>(CreateNewCopy(true, true));
    if (!copy)
        return;
    // Frees the copy on each refused path; release() below hands it to the command state.
    std::unique_ptr<AX_MessageShape> guard(copy);
    const bool self = m_lineKind == LineKind::SelfMessage;
    // The wanted centre. For a self message half of kSelfStep is taken off, because the code below
    // uses the result as the level of the source end.
    double newY = y + m_dragOffsetY;
    if (self)
        newY -= kSelfStep * 0.5;
    double snapX = GetX();
    canvas->Snap(&snapX, &newY);
    (void)x;
    const double dy = m_targetY - m_sourceY;
    auto refuse = [&]() {
        canvas->Refresh();
        m_retuneRootStarts = true;
    };
    if (IsSynchronous()) {
        // The checked value is used from here on instead of newY, since a return message may be
        // given another level.
        const double checked =
            m_ownerActivation && m_from && m_to ? CheckVerticalMove(GetY(), newY) : newY;
        if (checked == -1.0) {
            refuse();
            return;
        }
        const int g = Truncated(checked);
        // The centre is kept from going negative, while both ends take g as it is. A synchronous
        // message is level, so they are equal unless it is a loop.
        copy->SetY(g > 0 ? g : 0);
        copy->m_sourceY = g;
        copy->m_targetY = g;
        copy->m_activation->m_y = g;
        if (self) {
            // The loop's lower end is set a fixed step below the upper one, and its activation
            // starts there.
            copy->m_targetY = Truncated(copy->m_sourceY + kSelfStep + 0.5);
            copy->m_activation->m_y = copy->m_targetY;
        }
        copy->RecomputeEnds();
        // Outside the owner activation and its tolerance the copy drops the owner. This message
        // keeps its own pointer here, but the flag is set on both.
        if (m_ownerActivation && !m_ownerActivation->ContainsY(checked, kLeaveTolerance)) {
            copy->m_ownerActivation.reset();
            copy->m_leftOwnerActivation = true;
            m_leftOwnerActivation = true;
        }
    } else {
        copy->SetY(newY > 0.0 ? Truncated(newY) : 0);
        copy->m_targetY = Truncated(newY + dy / 2.0);
        copy->m_activation->m_y = copy->m_targetY;
        if (m_lineKind == LineKind::SelfMessage || m_lineKind == LineKind::ReturnMessage) {
            if (CheckVerticalMove(GetY(), newY) == -1.0) {
                refuse();
                return;
            }
            copy->m_sourceY = Truncated(newY);
            if (self) {
                copy->m_targetY = Truncated(copy->m_sourceY + kSelfStep * 0.5 + 0.5);
                copy->m_activation->m_y = copy->m_targetY;
            }
        } else {
            // Together with the target level above this keeps the slope: ends 100 and 140 dropped
            // at 200 become 180 and 220.
            copy->m_sourceY = Truncated(newY - dy / 2.0);
            // Tested against -1 only, because an accepted asynchronous move gives newY back
            // unchanged.
            if (CheckVerticalMove(GetY(), newY) == -1.0) {
                refuse();
                return;
            }
        }
        copy->RecomputeEnds();
    }
    processor->Submit(new AX_DiagramCommand(
        _("Move message"), canvas->GetDiagram(),
        new AX_CommandState(kStateMessageMove, guard.release(), this)));
    {
        ShapeCanvasDC dc(canvas);
        Select(true, &dc);
        view->SetShapeSelected(this, true);
    }
    if (IDiagramDocument* document = DiagramDocumentOf(canvas))
        document->Refresh(true);
    canvas->Refresh();
}

// --- dragging one end ---

namespace {

// Shared gate of the end drag handlers. Synchronous messages and loops have no free ends, and
// create and destroy messages let only the source end move. The canvas test lets those handlers
// use GetCanvas() without one of their own.
bool EndDragAllowed(const AX_MessageShape& message, const wxControlPoint* handle)
{
    if (!handle || !message.GetCanvas() || message.IsSynchronous() ||
        message.GetLineKind() == LineKind::SelfMessage)
        return false;
    const int type = handle->GetType();
    if (type == HandleKind::kLineEndFrom)
        return true;
    return type == HandleKind::kLineEndTo && message.GetLineKind() != LineKind::CreateMessage &&
           message.GetLineKind() != LineKind::DestroyMessage;
}

} // namespace

void AX_MessageShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                            int attachment)
{
    if (!EndDragAllowed(*this, pt))
        return;
    wxShapeCanvas* canvas = GetCanvas();
    if (IDiagramDocument* document = DiagramDocumentOf(canvas)) {
        const wxRealPoint at(x, y);
        // Stays set during the drag; OnSizingCancelDragLeft clears it, also after a normal
        // release.
        document->SetJumpExclusionPoint(&at);
    }
    if (AX_Settings* settings = AX_Settings::Current())
        if (wxCursor* cursor = settings->GetCursor(AX_Settings::kHandCursor))
            canvas->SetCursor(*cursor);
    canvas->CaptureGestureMouse();
    // Draws the first dotted line at once, without waiting for the pointer to move.
    OnSizingDragLeft(pt, true, x, y, keys, attachment);
}

void AX_MessageShape::OnSizingDragLeft(wxControlPoint* pt, bool, double x, double y, int, int)
{
    if (!EndDragAllowed(*this, pt) || !m_from || !m_to)
        return;
    wxShapeCanvas* canvas = GetCanvas();
    ShapeCanvasDC dc(canvas);
    oglBeginFeedback(dc);
    canvas->Snap(&x, &y);
    // Snapping or a pointer above the canvas could give a negative level. The X plays no part, as
    // the line runs between the two lifelines.
    y = NotBelowZero(y);
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
    if (pt->GetType() == HandleKind::kLineEndFrom)
        dc.DrawLine(Truncated(m_from->GetX()), Truncated(y), Truncated(m_to->GetX()), m_targetY);
    else
        dc.DrawLine(Truncated(m_from->GetX()), m_sourceY, Truncated(m_to->GetX()), Truncated(y));
}

// Also the clean-up step of OnSizingEndDragLeft, so whatever the begin handler sets up must be
// undone here.
void AX_MessageShape::OnSizingCancelDragLeft(wxControlPoint*, double, double, int, int)
{
    if (wxShapeCanvas* canvas = GetCanvas()) {
        canvas->ReleaseGestureMouse();
        canvas->SetCursor(wxNullCursor);
        canvas->GetFeedbackLayer().Clear();
        if (IDiagramDocument* document = DiagramDocumentOf(canvas))
            document->SetJumpExclusionPoint(nullptr);
    }
}

void AX_MessageShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                          int attachment)
{
    if (!EndDragAllowed(*this, pt))
        return;
    wxShapeCanvas* canvas = GetCanvas();
    OnSizingCancelDragLeft(pt, x, y, keys, attachment);
    IDiagramView* view = DiagramViewOf(this);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    if (!processor)
        return;
    canvas->Snap(&x, &y);
    // The end is moved on a copy; the command gives the copy's state to the
    // message, so that one undo takes the move back.
    auto* copy = dynamic_cast<AX_MessageShape*>(CreateNewCopy(true, true));
    if (!copy)
        return;
    std::unique_ptr<AX_MessageShape> guard(copy);
    ShapeCanvasDC dc(canvas);
    const bool fromEnd = pt->GetType() == HandleKind::kLineEndFrom;
    // A move that leaves both levels as they were submits no command, so it adds no empty undo
    // step.
    if (!copy->MoveEnd(dc, x, y, fromEnd) || (copy->m_sourceY == m_sourceY &&
                                              copy->m_targetY == m_targetY)) {
        canvas->Refresh();
        return;
    }
    // MoveEnd changes the levels and the centre but not the control points.
    copy->RecomputeEnds();
    processor->Submit(new AX_DiagramCommand(
        _("Move message"), canvas->GetDiagram(),
        new AX_CommandState(kStateMessageMove, guard.release(), this)));
    if (AX_ObjectShape* source = GetFromObject())
        source->ArrangeLifelines(true);
    Select(true, &dc);
    view->SetShapeSelected(this, true);
    if (IDiagramDocument* document = DiagramDocumentOf(canvas))
        document->Refresh(true);
    canvas->Refresh();
}

// Returns false only for the target end of a create or destroy message. A refused move still
// returns true, so the caller compares the levels to see whether anything changed.
bool AX_MessageShape::MoveEnd(wxDC&, double, double y, bool fromEnd)
{
    const double oldY = GetY();
    if (fromEnd) {
        const int oldSource = m_sourceY;
        const double mid = (y + m_targetY) / 2.0;
        // Set before CheckVerticalMove, which works out the slope from the ends. With the target
        // at 140 and y 100, mid is 120 and the check tests 100 and 140.
        m_sourceY = Truncated(y + 0.5);
        SetY(NotBelowZero(mid));
        if (CheckVerticalMove(oldY, mid) == -1.0) {
            m_sourceY = oldSource;
            SetY(oldY);
        }
        // Makes a nearly level message level at the midpoint: target 140 and y 130 are 10 apart,
        // so both ends and the activation go to 135.
        if (std::fabs(m_targetY - y) < kLevelDistance) {
            SetY(NotBelowZero(mid));
            const int level = Truncated(mid + 0.5);
            SetEndsY(level, level);
        }
        return true;
    }
    if (m_lineKind == LineKind::CreateMessage || m_lineKind == LineKind::DestroyMessage)
        return false;
    const int oldTarget = m_targetY;
    const double oldActivationY = m_activation->m_y;
    const double mid = m_sourceY + (y - m_sourceY) / 2.0;
    m_targetY = Truncated(y + 0.5);
    // The activation starts at the target end, so it moves with it and is put back with it when
    // the check refuses.
    m_activation->m_y = m_targetY;
    SetY(NotBelowZero(mid));
    if (CheckVerticalMove(oldY, mid) == -1.0) {
        m_targetY = oldTarget;
        m_activation->m_y = oldActivationY;
        SetY(oldY);
    }
    if (std::fabs(y - m_sourceY) < kLevelDistance) {
        const int level = Truncated(mid + 0.5);
        SetEndsY(level, level);
    }
    return true;
}
