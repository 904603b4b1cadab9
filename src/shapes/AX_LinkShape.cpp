/*
 * Shows the messages of a link as up to two small arrows and keeps them in step with the link's
 * texts, control points and layout record. The texts, forms and positions are the lasting state;
 * the arrows are made from them by UpdateMessageArrows and deleted when their text is gone.
 * PlaceMessageArrow lets SettleArrow find the segment and shaft, then writes the result both to
 * the arrow and back to the link, where labels, copies and the layout read it. Copying a state
 * onto the link has to run between OnBeginMoveTo and OnEndMoveFrom, so that the arrows are matched
 * to the new state afterwards.
 */
#include "shapes/AX_LinkShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramLine.h"
#include "model/MLink.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <cmath>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_LinkShape, AX_RelationshipShape);

namespace {

// With a shaft length of 46 and a distance of 6, the shaft reaches 23 to each side of a segment's
// middle and runs 12 beside it.
constexpr double kHalfLength = AX_LinkShape::kArrowLength / 2.0;
constexpr double kSideOffset = 2.0 * AX_LinkShape::kArrowDistance;

// The regions the link fills: the two message texts and the stereotype.
constexpr int kToRegion = 1;
constexpr int kBackRegion = 2;
constexpr int kStereotypeRegion = 5;

// The comparison is written so that a NaN also gives 0.
double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

wxRealPoint Clamped(const wxRealPoint& point)
{
    return {NotBelowZero(point.x), NotBelowZero(point.y)};
}

// Copies the points, so the placing works on a plain indexable vector; a null list gives an empty
// one, which the callers catch with their check for two points.
std::vector<wxRealPoint> Points(const wxLinePointList* list)
{
    return list ? std::vector<wxRealPoint>(list->begin(), list->end()) : std::vector<wxRealPoint>();
}

double Distance(const wxRealPoint& a, const wxRealPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

wxRealPoint Middle(const wxRealPoint& a, const wxRealPoint& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

struct Sides
{
    wxRealPoint first;
    wxRealPoint second;
};

// The two side points `length` back from q towards p, `width` to each side.
Sides SidePoints(const wxRealPoint& p, const wxRealPoint& q, double length, double width)
{
    // The helper also hands back the tip, which is of no use here.
    double tipX = 0.0;
    double tipY = 0.0;
    Sides sides;
    oglGetArrowPoints(p.x, p.y, q.x, q.y, length, width, &tipX, &tipY, &sides.first.x,
                      &sides.first.y, &sides.second.x, &sides.second.y);
    return sides;
}

struct Placement
{
    wxRealPoint centre;
    wxRealPoint shaftStart;
    wxRealPoint shaftEnd;
};

// One pass of the placing: the shaft beside the middle of the segment whose
// middle is nearest to `at` (ties keep the earlier segment), or beside the
// middle segment when no middle is nearer than the origin.
Placement PlaceOnce(const std::vector<wxRealPoint>& points, bool back, const wxRealPoint& at)
{
    // The origin stands for "nothing found yet": a middle has to be strictly nearer to the given
    // position than (0, 0) to be taken at all. A new link, whose stored positions are (0, 0),
    // therefore finds none.
    wxRealPoint best(0.0, 0.0);
    size_t chosen = points.size();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const wxRealPoint middle = Middle(points[i], points[i + 1]);
        if (AX_LinkShape::IsNearerMidpoint(at, middle, best)) {
            best = middle;
            chosen = i;
        }
    }
    // A winning middle that lies on either axis is treated like no winner.
    if (chosen == points.size() || best.x == 0.0 || best.y == 0.0) {
        // Needs at least two points, since the unsigned subtraction would wrap below that. Two or
        // three points give segment 0, four or five give segment 1, so chosen + 1 is a valid
        // index.
        chosen = points.size() / 2 - 1;
        best = Middle(points[chosen], points[chosen + 1]);
    }
    const wxRealPoint& start = points[chosen];
    const wxRealPoint& end = points[chosen + 1];
    // Both calls look at the middle, but from opposite ends, so first and second change sides
    // between a and b; that is why each shaft pairs a first with a second. For a segment from
    // (100, 100) to (300, 100) the middle is (200, 100), and the two possible shafts run from x
    // 177 to x 223, one at y 88 and one at y 112.
    const Sides a = SidePoints(start, best, kHalfLength, kSideOffset);
    const Sides b = SidePoints(end, best, kHalfLength, kSideOffset);
    Placement placement;
    // The to arrow runs on one side of the segment, the back arrow on the
    // other.
    placement.shaftStart = back ? a.first : a.second;
    placement.shaftEnd = back ? b.second : b.first;
    oglGetPointOnLine(placement.shaftStart.x, placement.shaftStart.y, placement.shaftEnd.x,
                      placement.shaftEnd.y, kHalfLength, &placement.centre.x,
                      &placement.centre.y);
    return placement;
}

void TakeOff(wxShape* shape)
{
    // Hidden while it still has its canvas, and only then removed from it.
    if (shape->IsShown())
        shape->Show(false);
    if (wxShapeCanvas* canvas = shape->GetCanvas())
        shape->RemoveFromCanvas(canvas);
    // PutArrowsOn compares this canvas with the link's to tell whether an arrow has to be added
    // again, so it must not keep the old one.
    shape->SetCanvas(nullptr);
}

} // namespace

AX_LinkShape::AX_LinkShape()
{
    StoreLineKind(LineKind::Link);
}

AX_LinkShape::~AX_LinkShape()
{
    // With false neither arrow is wanted, so both are deleted even when their texts are not empty.
    UpdateMessageArrows(false);
}

// --- arrows ---

bool AX_LinkShape::IsNearerMidpoint(const AX_LinkMsgShape& arrow, double mx, double my,
                                    double bestX, double bestY)
{
    return IsNearerMidpoint(wxRealPoint(arrow.GetX(), arrow.GetY()), wxRealPoint(mx, my),
                            wxRealPoint(bestX, bestY));
}

bool AX_LinkShape::IsNearerMidpoint(const wxRealPoint& at, const wxRealPoint& middle,
                                    const wxRealPoint& best)
{
    return Distance(at, best) > Distance(at, middle);
}

// Only computes: neither the link nor an arrow changes until PlaceMessageArrow stores the result.
// With fewer than two control points `at` comes back as given and the shaft ends keep the caller's
// values.
wxRealPoint AX_LinkShape::SettleArrow(bool back, const wxRealPoint& at, wxRealPoint* shaftStart,
                                      wxRealPoint* shaftEnd) const
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (points.size() < 2)
        return at;
    // The second pass starts where the first one put the arrow, so a
    // position beside a segment stays there.
    const Placement first = PlaceOnce(points, back, Clamped(at));
    const Placement second = PlaceOnce(points, back, Clamped(first.centre));
    if (shaftStart)
        *shaftStart = second.shaftStart;
    if (shaftEnd)
        *shaftEnd = second.shaftEnd;
    return second.centre;
}

void AX_LinkShape::PlaceMessageArrow(AX_LinkMsgShape& arrow)
{
    const bool back = arrow.IsBack();
    // Checked here as well as in SettleArrow, which would leave start and end at the origin and so
    // collapse the arrow's shaft.
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (points.size() < 2)
        return;
    wxRealPoint start;
    wxRealPoint end;
    const wxRealPoint centre =
        SettleArrow(back, wxRealPoint(arrow.GetX(), arrow.GetY()), &start, &end);
    // Only the arrow's own position is held at zero or above. A centre at y -7 puts the arrow at y
    // 0, while the link's stored position and the shaft ends keep the -7.
    arrow.SetX(NotBelowZero(centre.x));
    arrow.SetY(NotBelowZero(centre.y));
    arrow.m_shaftStart = start;
    arrow.m_shaftEnd = end;
    arrow.SetSize(std::fabs(end.x - start.x), std::fabs(end.y - start.y));
    // The position goes from the arrow to the link, the form from the link to the arrow. A form
    // set on the arrow alone is lost at the next placing.
    if (back) {
        m_backPos = centre;
        arrow.m_flat = m_backFlat;
        arrow.m_async = m_backAsync;
    } else {
        m_toPos = centre;
        arrow.m_flat = m_toFlat;
        arrow.m_async = m_toAsync;
    }
}

// Takes the member pointer by reference, so that making or deleting the arrow changes the link's
// own field.
void AX_LinkShape::UpdateArrow(AX_LinkMsgShape*& arrow, bool back, bool wanted)
{
    if (!wanted) {
        if (!arrow)
            return;
        // The link's pointer is cleared and the arrow's link is dropped before the delete, so
        // neither can reach the other while the arrow is being destroyed.
        AX_LinkMsgShape* gone = arrow;
        arrow = nullptr;
        TakeOff(gone);
        gone->SetLink(nullptr);
        delete gone;
        return;
    }
    // An arrow that exists is left as it stands; callers that changed texts, forms or positions
    // place it themselves.
    if (arrow)
        return;
    arrow = new AX_LinkMsgShape(this, back);
    arrow->ApplyStyle(GetDefaultStyle());
    arrow->SetEventHandler(new AX_EvtHandler(arrow, arrow));
    // Starting from the stored position brings the arrow back beside the segment it was last
    // placed at; (0, 0) leads to the middle segment.
    const wxRealPoint start = Clamped(back ? m_backPos : m_toPos);
    arrow->SetX(start.x);
    arrow->SetY(start.y);
    PlaceMessageArrow(*arrow);
    // Without a canvas the arrow is still made and placed; PutArrowsOn adds it once the link has
    // one.
    if (wxShapeCanvas* canvas = GetCanvas())
        canvas->AddShape(arrow, this);
    arrow->Show(true);
}

void AX_LinkShape::UpdateMessageArrows(bool show)
{
    UpdateArrow(m_toArrow, false, show && !m_toMessages.empty());
    UpdateArrow(m_backArrow, true, show && !m_backMessages.empty());
}

// Only clears the pointer, the caller does the deleting. An arrow that the link no longer holds
// changes nothing.
void AX_LinkShape::ForgetArrow(const AX_LinkMsgShape* arrow)
{
    if (m_toArrow == arrow)
        m_toArrow = nullptr;
    if (m_backArrow == arrow)
        m_backArrow = nullptr;
}

void AX_LinkShape::RefreshMessageArrows()
{
    // Without a canvas nothing happens, not even the placing.
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
        if (arrow)
            PlaceMessageArrow(*arrow);
    canvas->Refresh(true);
}

// The arrows leave the canvas but stay alive and held by the link, so PutArrowsOn can bring the
// same ones back.
void AX_LinkShape::TakeArrowsOff()
{
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
        if (arrow)
            TakeOff(arrow);
}

void AX_LinkShape::PutArrowsOn()
{
    wxShapeCanvas* canvas = GetCanvas();
    for (AX_LinkMsgShape* arrow : {m_backArrow, m_toArrow}) {
        if (!arrow || !canvas)
            continue;
        // An arrow already on this canvas must not be added twice, and one on another canvas has
        // to leave that first.
        if (arrow->GetCanvas() != canvas) {
            TakeOff(arrow);
            canvas->AddShape(arrow, this);
        }
        arrow->Show(true);
    }
}

// --- following the diagram ---

void AX_LinkShape::OnMoveLink(wxDC& dc, bool moveControlPoints)
{
    if (!GetFrom() || !GetTo())
        return;
    AX_RelationshipShape::OnMoveLink(dc, moveControlPoints);
    // Follows the base call because the placing reads the control points, which have to be those
    // of the moved line.
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
        if (arrow)
            PlaceMessageArrow(*arrow);
}

void AX_LinkShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                         int attachment)
{
    // Erased at their old places before the drag starts; OnSizingEndDragLeft places them beside
    // the new segments and redraws.
    if (wxShapeCanvas* canvas = GetCanvas()) {
        ShapeCanvasDC dc(canvas);
        for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
            if (arrow)
                arrow->Erase(dc);
    }
    AX_RelationshipShape::OnSizingBeginDragLeft(pt, x, y, keys, attachment);
}

void AX_LinkShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                       int attachment)
{
    AX_RelationshipShape::OnSizingEndDragLeft(pt, x, y, keys, attachment);
    RefreshMessageArrows();
}

void AX_LinkShape::OnRemoved(int stateType)
{
    AX_RelationshipShape::OnRemoved(stateType);
    TakeArrowsOff();
}

void AX_LinkShape::OnRestored(int stateType)
{
    AX_RelationshipShape::OnRestored(stateType);
    PutArrowsOn();
}

void AX_LinkShape::OnBeginMoveTo(double x, double y)
{
    AX_RelationshipShape::OnBeginMoveTo(x, y);
    TakeArrowsOff();
}

void AX_LinkShape::OnEndMoveFrom(double x, double y)
{
    AX_RelationshipShape::OnEndMoveFrom(x, y);
    if (!GetCanvas())
        return;
    // Comes before UpdateMessageArrows, which does not touch an arrow that exists and is still
    // wanted and so would leave it off the canvas. An arrow whose text the copied state has
    // emptied is put on here and deleted right after.
    PutArrowsOn();
    // The state copied in decides which arrows there are and where.
    UpdateMessageArrows(true);
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow}) {
        if (!arrow)
            continue;
        // The arrow still stands where it was before the copy. Without moving it to the stored
        // position first, PlaceMessageArrow would start from the old place and overwrite the
        // position just copied in.
        const wxRealPoint at = Clamped(arrow->IsBack() ? m_backPos : m_toPos);
        arrow->SetX(at.x);
        arrow->SetY(at.y);
        PlaceMessageArrow(*arrow);
    }
}

void AX_LinkShape::Select(bool select, wxDC* dc)
{
    if (Selected() == select)
        return;
    AX_RelationshipShape::Select(select, dc);
    if (!m_toArrow || !m_backArrow)
        return;
    if (select) {
        if (!dc)
            return;
        // Held at zero in the same way as in PlaceMessageArrow, so the arrow ends up where the
        // placing had put it.
        m_toArrow->Move(*dc, NotBelowZero(m_toPos.x), NotBelowZero(m_toPos.y), true);
        m_backArrow->Move(*dc, NotBelowZero(m_backPos.x), NotBelowZero(m_backPos.y), true);
        return;
    }
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow}) {
        arrow->Select(false, dc);
        if (dc && GetCanvas())
            arrow->Erase(*dc);
    }
}

// --- drawing and texts ---

void AX_LinkShape::OnDraw(wxDC& dc)
{
    // ReadLayout and Copy set texts without making arrows, so this is where a loaded or copied
    // link gets them. For a direction without a text the call makes nothing, however often it is
    // repeated.
    if (!m_toArrow || !m_backArrow)
        UpdateMessageArrows(true);
    AX_RelationshipShape::OnDraw(dc);
}

void AX_LinkShape::OnDrawContents(wxDC& dc)
{
    AX_RelationshipShape::OnDrawContents(dc);
    // On the canvas the arrows are shapes of their own; for an export the link draws them along
    // with its contents.
    if (!IsExportMode())
        return;
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
        if (arrow)
            arrow->OnDraw(dc);
}

void AX_LinkShape::RebuildText(wxDC& dc)
{
    // Brings m_found up to date before the missing mark below depends on it.
    CheckMetaElement();
    wxString stereotype;
    if (MElement* element = GetMetaElement(); element && !element->m_stereotype.empty())
        stereotype = "<<" + element->m_stereotype + ">>";
    // With a stereotype "call" the text is "<<call>>"; for a missing element without a stereotype
    // only " (M)" is shown.
    if (!m_found)
        stereotype += " (M)";
    auto textOf = [&](int index) {
        switch (index) {
        case kToRegion: return m_toMessages;
        case kBackRegion: return m_backMessages;
        case kStereotypeRegion: return stereotype;
        default: return wxString();
        }
    };
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        region->SetText(textOf(index));
    }
    for (int index = 0; index < GetNumberOfTextRegions() && index < kLabelCount; ++index)
        FormatText(dc, textOf(index), index);
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
        if (arrow)
            PlaceMessageArrow(*arrow);
}

// The message labels hang on the stored arrow positions: a to arrow at (200, 88) has its text at
// (200, 60). Labels other than these two are left to the base.
void AX_LinkShape::GetLabelPosition(int index, double* x, double* y)
{
    if (index == kToRegion) {
        *x = m_toPos.x;
        *y = m_toPos.y - kLabelDistance;
        return;
    }
    if (index == kBackRegion) {
        *x = m_backPos.x;
        *y = m_backPos.y + kLabelDistance;
        return;
    }
    AX_RelationshipShape::GetLabelPosition(index, x, y);
}

// --- copies, equality and the model ---

void AX_LinkShape::Copy(wxShape& copy)
{
    AX_RelationshipShape::Copy(copy);
    auto* target = dynamic_cast<AX_LinkShape*>(&copy);
    if (!target)
        return;
    // The arrow pointers are left out on purpose: each link deletes its own arrows, and a shared
    // one would be deleted twice.
    target->m_toMessages = m_toMessages;
    target->m_backMessages = m_backMessages;
    target->m_toFlat = m_toFlat;
    target->m_toAsync = m_toAsync;
    target->m_backFlat = m_backFlat;
    target->m_backAsync = m_backAsync;
    target->m_toPos = m_toPos;
    target->m_backPos = m_backPos;
}

bool AX_LinkShape::IsEqual(const AX_MLineShape& other) const
{
    const auto* link = dynamic_cast<const AX_LinkShape*>(&other);
    // Positions are compared exactly, so moving an arrow is enough to make two links differ. The
    // arrows themselves do not count.
    return link && AX_RelationshipShape::IsEqual(other) && m_toMessages == link->m_toMessages &&
           m_backMessages == link->m_backMessages && m_toFlat == link->m_toFlat &&
           m_toAsync == link->m_toAsync && m_backFlat == link->m_backFlat &&
           m_backAsync == link->m_backAsync && m_toPos == link->m_toPos &&
           m_backPos == link->m_backPos;
}

MElement* AX_LinkShape::CreateMetaElement()
{
    return new MLink(wxString());
}

// --- layout ---

namespace {

wxString GeometryText(const wxRealPoint& position, bool flat, bool async)
{
    AX_TagPacker geometry;
    geometry.AddReal("posx", position.x);
    geometry.AddReal("posy", position.y);
    if (flat)
        geometry.AddBool("flat", true);
    if (async)
        geometry.AddBool("async", true);
    return geometry.Serialize();
}

void WriteMessages(MDiagramLine& record, const char* tag, const wxString& messages)
{
    // An emptied text has to remove its tag, or a record that is written again would keep the
    // former messages.
    if (messages.empty())
        record.RemoveTaggedValue(tag);
    else
        record.SetTag(tag, messages);
}

void ReadDirection(const MDiagramLine& record, const char* geometryTag, const char* messagesTag,
                   wxRealPoint& position, bool& flat, bool& async, wxString& messages)
{
    wxString text;
    // Without a geometry tag the position and form stay as they were.
    if (record.GetTag(geometryTag, text)) {
        AX_TagPacker geometry;
        geometry.Parse(text);
        geometry.GetReal("posx", position.x);
        geometry.GetReal("posy", position.y);
        geometry.GetBool("flat", flat);
        geometry.GetBool("async", async);
    }
    record.GetTag(messagesTag, messages);
}

} // namespace

void AX_LinkShape::WriteLayout(MDiagramLine& record)
{
    AX_RelationshipShape::WriteLayout(record);
    record.SetTag("to_geometry", GeometryText(m_toPos, m_toFlat, m_toAsync));
    WriteMessages(record, "to_messages", m_toMessages);
    record.SetTag("back_geometry", GeometryText(m_backPos, m_backFlat, m_backAsync));
    WriteMessages(record, "back_messages", m_backMessages);
}

void AX_LinkShape::ReadLayout(const MDiagramLine& record)
{
    AX_RelationshipShape::ReadLayout(record);
    ReadDirection(record, "to_geometry", "to_messages", m_toPos, m_toFlat, m_toAsync,
                  m_toMessages);
    ReadDirection(record, "back_geometry", "back_messages", m_backPos, m_backFlat, m_backAsync,
                  m_backMessages);
    // Only places arrows that exist; missing ones are made at the next draw.
    for (AX_LinkMsgShape* arrow : {m_toArrow, m_backArrow})
        if (arrow)
            PlaceMessageArrow(*arrow);
}
