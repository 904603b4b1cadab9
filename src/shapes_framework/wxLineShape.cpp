/*
 * Holds a connecting line as a list of absolute points, and places, draws, erases, hit-tests and
 * copies it. OnMoveLink computes the end points from the shapes at both ends through
 * FindLineEndPoints, stores them with SetEnds and then calls Move; OnMovePre carries the points
 * and label boxes along. Label text lives in seven regions, each an offset from the base point
 * that GetLabelPosition gives for its index, and selecting the line puts a box on each region that
 * has text. Handles point into the point list, and a first set is recorded as owed before it is
 * made.
 */
#include "shapes_framework/wxLineShape.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// The abstract form gives run-time type checks, used by wxDynamicCast in Copy, without creation by
// class name.
wxIMPLEMENT_ABSTRACT_CLASS(wxLineShape, wxShape);

namespace {

// The order is fixed by GetLabelPosition, which places indexes 0 to 2 at the middle, 3 and 4 at
// the start, and 5 and 6 at the end.
const char* const kRegionNames[7] = {"Middle1", "Middle2", "Middle3", "Start1",
                                     "Start2",  "End1",    "End2"};

} // namespace

wxLineShape::wxLineShape()
{
    // A line answers clicks but not drags; it changes place through its end shapes and its
    // handles.
    m_sensitivity = ShapeOp::kClickLeft | ShapeOp::kClickRight;
    m_draggable = false;
    // The list must hold just the seven regions below, because one index addresses a region, its
    // label box and its base point.
    ClearRegions();
    for (const char* name : kRegionNames) {
        auto* region = new wxShapeRegion;
        region->SetName(name);
        region->SetSize(150, 50);
        AddRegion(region);
    }
}

wxLineShape::~wxLineShape()
{
    m_lineControlPoints.reset();
    for (int i = 0; i < 7; ++i) {
        if (!m_labelObjects[i])
            continue;
        // Each box is deselected and taken off the canvas before it is deleted, so the canvas is
        // not left with a pointer to it.
        m_labelObjects[i]->Select(false);
        if (m_canvas)
            m_labelObjects[i]->RemoveFromCanvas(m_canvas);
        delete m_labelObjects[i];
        m_labelObjects[i] = nullptr;
    }
    m_arcArrows.clear();
}

// ---------------------------------------------------------------------------
// Points

void wxLineShape::MakeLineControlPoints(int n)
{
    // The coordinate -999 marks a point as not placed yet; Initialise looks for it. Handles made
    // earlier still point into the old list, so they have to be rebuilt after this call.
    m_lineControlPoints = std::make_unique<wxLinePointList>();
    for (int i = 0; i < n; ++i)
        m_lineControlPoints->emplace_back(-999.0, -999.0);
}

// Puts unplaced points halfway between the two ends and leaves placed ones alone. With ends at (0,
// 0) and (100, 40), each unplaced bend lands on (50, 20), so the ends need to be set first.
void wxLineShape::Initialise()
{
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    const wxRealPoint first = m_lineControlPoints->front();
    const wxRealPoint last = m_lineControlPoints->back();
    for (auto it = std::next(m_lineControlPoints->begin()); it != m_lineControlPoints->end();
         ++it) {
        // The x coordinate alone decides whether a point counts as unplaced.
        if (it->x == -999.0) {
            const double x1 = std::min(first.x, last.x);
            const double x2 = std::max(first.x, last.x);
            const double y1 = std::min(first.y, last.y);
            const double y2 = std::max(first.y, last.y);
            it->x = (x2 - x1) / 2.0 + x1;
            it->y = (y2 - y1) / 2.0 + y1;
        }
    }
}

void wxLineShape::SetEnds(double x1, double y1, double x2, double y2)
{
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    m_lineControlPoints->front() = wxRealPoint(x1, y1);
    m_lineControlPoints->back() = wxRealPoint(x2, y2);
    // The line's position is the midpoint of its ends, whatever its bends do. OnMoveLink and
    // FindLinePosition rely on this.
    m_xpos = (x1 + x2) / 2.0;
    m_ypos = (y1 + y2) / 2.0;
}

void wxLineShape::GetEnds(double* x1, double* y1, double* x2, double* y2)
{
    // Without points the outputs stay as they were, so callers should initialise them.
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    *x1 = m_lineControlPoints->front().x;
    *y1 = m_lineControlPoints->front().y;
    *x2 = m_lineControlPoints->back().x;
    *y2 = m_lineControlPoints->back().y;
}

wxRealPoint* wxLineShape::InsertLineControlPoint(wxDC* dc)
{
    // The old path has to be erased before the list changes, as erasing redraws the line from its
    // points.
    if (dc)
        Erase(*dc);
    if (!m_lineControlPoints || m_lineControlPoints->size() < 2)
        return nullptr;
    auto last = std::prev(m_lineControlPoints->end());
    auto secondLast = std::prev(last);
    // The new point halves the last segment, so the line keeps its look until the point is moved.
    // The returned pointer refers to the point in the line's own list.
    const wxRealPoint point((last->x + secondLast->x) / 2.0, (last->y + secondLast->y) / 2.0);
    auto inserted = m_lineControlPoints->insert(last, point);
    return &*inserted;
}

bool wxLineShape::DeleteLineControlPoint()
{
    // At least three points are needed, so that the two ends remain. The one removed is the last
    // bend, where InsertLineControlPoint adds.
    if (!m_lineControlPoints || m_lineControlPoints->size() < 3)
        return false;
    m_lineControlPoints->erase(std::prev(m_lineControlPoints->end(), 2));
    return true;
}

namespace {

// Makes the segment from a to b horizontal or vertical, whichever is nearer.
void AlignTo(const wxRealPoint& a, wxRealPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Already vertical, and dividing by dx would fail.
    if (dx == 0.0)
        return;
    // From (0, 0), the point (10, 30) has slope 3 and moves to (0, 30); the point (30, 10) moves
    // to (30, 0). A slope of exactly 1 becomes horizontal.
    if (std::fabs(dy / dx) > 1.0)
        b.x = a.x;
    else
        b.y = a.y;
}

} // namespace

// Turns the segments horizontal or vertical by moving bends; the two end points never move. The
// points (0, 0), (48, 5), (100, 60) become (0, 0), (100, 0), (100, 60): the last bend first takes
// x 100 from the end, then y 0 from the start.
void wxLineShape::Straighten(wxDC* dc)
{
    if (!m_lineControlPoints || m_lineControlPoints->size() < 3)
        return;
    // Erased while the points still describe what is on the canvas.
    if (dc)
        Erase(*dc);
    auto last = std::prev(m_lineControlPoints->end());
    auto secondLast = std::prev(last);
    // The last segment is aligned backwards from the end point, since the forward loop stops at
    // the last bend and would otherwise never take the end point into account.
    AlignTo(*last, *secondLast);
    for (auto it = m_lineControlPoints->begin(); it != secondLast; ++it)
        AlignTo(*it, *std::next(it));
    if (dc)
        Draw(*dc);
}

// Measures the points alone. Pen width, arrow heads and labels are left to GetDrawnExtent.
void wxLineShape::GetBoundingBoxMin(double* width, double* height)
{
    if (!m_lineControlPoints)
        return;
    double minX = 10000.0, minY = 10000.0, maxX = -10000.0, maxY = -10000.0;
    for (const wxRealPoint& p : *m_lineControlPoints) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    *width = maxX - minX;
    *height = maxY - minY;
}

// Returns a box that is meant to hold whatever the line paints, so it errs on the large side:
// points first, then arrows and pen, handles, and label text.
ShapeExtent wxLineShape::GetDrawnExtent()
{
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return ShapeExtent::Around(m_xpos, m_ypos, 0.0, 0.0);
    ShapeExtent extent = ShapeExtent::Around(m_lineControlPoints->front().x,
                                             m_lineControlPoints->front().y, 0.0, 0.0);
    for (const wxRealPoint& p : *m_lineControlPoints)
        extent.Include(p.x, p.y);
    // Arrow heads and the marks at the ends reach out from the points by
    // their size and offsets; handles sit on the points.
    double reach = kControlPointSize / 2.0 + 1.0;
    // The largest reach of a single arrow is used, not the sum. An arrow of size 10 with spacing 5
    // and no offsets reaches 15.
    for (const auto& arrow : m_arcArrows)
        reach = std::max(reach, arrow->GetArrowSize() + std::fabs(arrow->GetXOffset()) +
                                    std::fabs(arrow->GetYOffset()) + arrow->GetSpacing());
    // A missing or invalid pen counts as 1 wide.
    const int penWidth = m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 1;
    extent.Inflate(reach + kLineMarkReach + penWidth + kDrawnMargin);
    IncludeHandles(extent);
    // The same test as in OnDrawContents, so the box takes in labels exactly when they are drawn.
    // The two have to change together.
    if (GetDrawHandles() && !m_disableLabel) {
        for (int i = 0; i < static_cast<int>(m_regions.size()) && i < 7; ++i) {
            wxShapeRegion* region = GetRegion(i);
            if (!region || region->GetFormattedText().empty())
                continue;
            double x = 0.0;
            double y = 0.0;
            GetLabelPosition(i, &x, &y);
            const double cx = x + region->GetX();
            const double cy = y + region->GetY();
            ShapeExtent label =
                ShapeExtent::Around(cx, cy, region->GetWidth(), region->GetHeight());
            // Adds the text lines themselves, as they can be larger than the region they belong
            // to.
            oglIncludeFormattedText(label, region->GetFormattedText(), region->GetFont(), cx, cy,
                                    region->GetWidth(), region->GetHeight(),
                                    region->GetFormatMode());
            label.Inflate(kDrawnMargin + penWidth);
            extent.Include(label);
        }
    }
    return extent;
}

// Loads memory ahead of GetDrawnExtent, in steps that follow the pointers: each step reads what
// the one before has fetched. It affects speed and never the result, so steps may be skipped but
// are of little use out of order.
void wxLineShape::PrefetchDrawnExtent(int step) const
{
    // The line's own fields first, then its points, arrow heads and label
    // regions; its extent reads only whether a label region has lines.
    if (step == 0) {
        oglPrefetch(m_regions.data(), m_regions.size() * sizeof(m_regions[0]));
        // One range spans both members, which counts on m_arcArrows lying directly behind
        // m_lineControlPoints in the class.
        oglPrefetch(&m_lineControlPoints, sizeof(m_lineControlPoints) + sizeof(m_arcArrows));
        oglPrefetch(m_controlPoints.data());
    } else if (step == 1) {
        if (m_lineControlPoints)
            oglPrefetch(m_lineControlPoints.get(), sizeof(wxLinePointList));
        oglPrefetch(m_arcArrows.data());
        for (const auto& region : m_regions)
            region->Prefetch(false);
    } else {
        if (m_lineControlPoints && !m_lineControlPoints->empty()) {
            oglPrefetch(&m_lineControlPoints->front());
            oglPrefetch(&m_lineControlPoints->back());
        }
        for (const auto& arrow : m_arcArrows)
            oglPrefetch(arrow.get());
    }
}

// Extends the base shape's digest with the points and arrows, so that a moved bend or a changed
// arrow shows up as a different look. Values are added in list order.
std::uint64_t wxLineShape::GetLookDigest()
{
    ShapeLookDigest digest(wxShape::GetLookDigest());
    if (m_lineControlPoints)
        for (const wxRealPoint& p : *m_lineControlPoints) {
            digest.Add(p.x);
            digest.Add(p.y);
        }
    // The count goes in as well, ahead of the arrows it describes.
    digest.Add(m_arcArrows.size());
    for (const auto& arrow : m_arcArrows) {
        digest.Add(arrow->GetArrowSize());
        digest.Add(arrow->GetXOffset());
        digest.Add(arrow->GetType());
        digest.Add(arrow->GetArrowEnd());
    }
    return digest.Value();
}

// Gives the point next to the end at the given shape: the second-last for m_to, the second for
// whichever other shape is passed. On a line with two points this is the opposite end.
wxRealPoint* wxLineShape::GetNextControlPoint(wxShape* shape)
{
    if (!m_lineControlPoints || m_lineControlPoints->size() < 2)
        return nullptr;
    if (shape == m_to)
        return &*std::prev(m_lineControlPoints->end(), 2);
    return &*std::next(m_lineControlPoints->begin());
}

// Tells which part of the line a position is nearest to. On a line from (0, 0) to (100, 0), x 20
// is 20 from the start and 30 from the middle, so it is the start; x 30 is 20 from the middle and
// counts as middle.
int wxLineShape::FindLinePosition(double x, double y)
{
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    GetEnds(&startX, &startY, &endX, &endY);
    const double toStart = std::hypot(x - startX, y - startY);
    const double toEnd = std::hypot(x - endX, y - endY);
    const double toMiddle = std::hypot(x - m_xpos, y - m_ypos);
    // The middle has to be strictly nearer than both ends; a tie between the ends goes to kEnd.
    if (toMiddle < toStart && toMiddle < toEnd)
        return ArrowEnd::kMiddle;
    return toStart < toEnd ? ArrowEnd::kStart : ArrowEnd::kEnd;
}

// Orientation and type are separate bits of one number per end, so each setter changes its own bit
// and keeps the other. Vertical is the absence of kHorizontal.
void wxLineShape::SetAlignmentOrientation(bool isEnd, bool isHorizontal)
{
    int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
    if (isHorizontal)
        alignment |= LineAlignment::kHorizontal;
    else
        alignment &= ~LineAlignment::kHorizontal;
}

void wxLineShape::SetAlignmentType(bool isEnd, int alignType)
{
    int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
    // Any other type clears the bit, so GetAlignmentType then returns 0.
    if (alignType == LineAlignment::kToNextHandle)
        alignment |= LineAlignment::kToNextHandle;
    else
        alignment &= ~LineAlignment::kToNextHandle;
}

bool wxLineShape::GetAlignmentOrientation(bool isEnd) const
{
    return ((isEnd ? m_alignmentEnd : m_alignmentStart) & LineAlignment::kHorizontal) != 0;
}

int wxLineShape::GetAlignmentType(bool isEnd) const
{
    return (isEnd ? m_alignmentEnd : m_alignmentStart) & LineAlignment::kToNextHandle;
}

// ---------------------------------------------------------------------------
// Ends

void wxLineShape::FindNth(wxShape* image, int* nth, int* noArcs, bool incoming)
{
    // Finds this line's place among the lines that share its attachment on the shape, counted in
    // the order of the shape's line list. If this is the third of four lines leaving from one
    // attachment, nth becomes 2 and noArcs 4. A line not in the list gives nth -1.
    int n = -1;
    int count = 0;
    if (image && nth) {
        const int attachment = image == m_to ? m_attachmentTo : m_attachmentFrom;
        for (wxLineShape* line : image->GetLines()) {
            if (line->GetFrom() == image) {
                // Taken before the count goes up, which makes the index start at 0. The incoming
                // flag picks the right end when a line starts and finishes at the same shape.
                if (line == this && !incoming)
                    n = count;
                if (line->GetAttachmentFrom() == attachment)
                    ++count;
            }
            if (line->GetTo() == image) {
                if (line == this && incoming)
                    n = count;
                if (line->GetAttachmentTo() == attachment)
                    ++count;
            }
        }
    }
    // Both outputs are optional, but without nth no counting takes place and noArcs becomes 0.
    if (nth)
        *nth = n;
    if (noArcs)
        *noArcs = count;
}

// Works out where the line touches its two shapes without storing it. With attachments the place
// comes from the shape and the line's rank there; without them it is where the direction to the
// next point crosses the outline. The outputs stay untouched when a shape or the points are
// missing.
void wxLineShape::FindLineEndPoints(double* fromX, double* fromY, double* toX, double* toY)
{
    if (!m_lineControlPoints || m_lineControlPoints->size() < 2 || !m_from || !m_to)
        return;
    const wxRealPoint second = *std::next(m_lineControlPoints->begin());
    const wxRealPoint secondLast = *std::prev(m_lineControlPoints->end(), 2);
    // With bends, each end looks to its neighbouring bend, so the two ends can be solved
    // independently.
    if (m_lineControlPoints->size() > 2) {
        if (m_from->GetAttachmentMode() != AttachmentMode::kNone) {
            int nth = 0, count = 0;
            FindNth(m_from, &nth, &count, false);
            m_from->GetAttachmentPosition(m_attachmentFrom, fromX, fromY, nth, count, this);
        } else {
            m_from->GetPerimeterPoint(m_from->GetX(), m_from->GetY(), second.x, second.y, fromX,
                                      fromY);
        }
        if (m_to->GetAttachmentMode() != AttachmentMode::kNone) {
            int nth = 0, count = 0;
            FindNth(m_to, &nth, &count, true);
            m_to->GetAttachmentPosition(m_attachmentTo, toX, toY, nth, count, this);
        } else {
            m_to->GetPerimeterPoint(m_to->GetX(), m_to->GetY(), secondLast.x, secondLast.y, toX,
                                    toY);
        }
        return;
    }
    // A line with two points has no bend to aim at: each end aims at the other, beginning from the
    // shapes' centres.
    double startX = m_from->GetX();
    double startY = m_from->GetY();
    double endX = m_to->GetX();
    double endY = m_to->GetY();
    if (m_from->GetAttachmentMode() != AttachmentMode::kNone) {
        int nth = 0, count = 0;
        FindNth(m_from, &nth, &count, false);
        m_from->GetAttachmentPosition(m_attachmentFrom, &startX, &startY, nth, count, this);
    }
    if (m_to->GetAttachmentMode() != AttachmentMode::kNone) {
        int nth = 0, count = 0;
        FindNth(m_to, &nth, &count, true);
        m_to->GetAttachmentPosition(m_attachmentTo, &endX, &endY, nth, count, this);
    }
    // Perimeter ends are solved after the attachment ends, so they aim at a settled point. If both
    // are perimeter ends, the start aims at the centre of m_to and the end then aims at the start
    // just found.
    if (m_from->GetAttachmentMode() == AttachmentMode::kNone)
        m_from->GetPerimeterPoint(m_from->GetX(), m_from->GetY(), endX, endY, &startX, &startY);
    if (m_to->GetAttachmentMode() == AttachmentMode::kNone)
        m_to->GetPerimeterPoint(m_to->GetX(), m_to->GetY(), startX, startY, &endX, &endY);
    *fromX = startX;
    *fromY = startY;
    *toX = endX;
    *toY = endY;
}

void wxLineShape::OnMoveLink(wxDC& dc, bool moveControlPoints)
{
    // An unlinked line has nothing to follow and stays where it is.
    if (!m_lineControlPoints || !m_from || !m_to)
        return;
    // Unplaced bends need a position first, because FindLineEndPoints aims the ends at them.
    if (m_lineControlPoints->size() > 2)
        Initialise();
    double fromX = 0.0, fromY = 0.0, toX = 0.0, toY = 0.0;
    FindLineEndPoints(&fromX, &fromY, &toX, &toY);
    const double oldX = m_xpos;
    const double oldY = m_ypos;
    SetEnds(fromX, fromY, toX, toY);
    // One end may depend on the other.
    FindLineEndPoints(&fromX, &fromY, &toX, &toY);
    SetEnds(fromX, fromY, toX, toY);
    const double offsetX = m_xpos - oldX;
    const double offsetY = m_ypos - oldY;
    // A line looping back to its own shape has bends that must travel with the shape, or the loop
    // would lose its form. If the shape moves 20 to the right, both ends and their midpoint move
    // by 20, and the bends between them follow by the same offset.
    if (m_from == m_to && m_from->GetAttachmentMode() != AttachmentMode::kNone &&
        moveControlPoints && (offsetX != 0.0 || offsetY != 0.0) &&
        m_lineControlPoints->size() > 2) {
        auto last = std::prev(m_lineControlPoints->end());
        for (auto it = std::next(m_lineControlPoints->begin()); it != last; ++it) {
            it->x += offsetX;
            it->y += offsetY;
        }
    }
    // SetEnds has already stored this centre and the points are in place, so the move should add
    // no further step to them.
    Move(dc, m_xpos, m_ypos);
}

// Takes the line out of both shapes' lists and forgets the shapes. Neither the shapes nor the line
// are deleted, and OnMoveLink does nothing afterwards.
void wxLineShape::Unlink()
{
    if (m_to) {
        auto& lines = m_to->GetLines();
        lines.erase(std::remove(lines.begin(), lines.end(), this), lines.end());
    }
    if (m_from) {
        auto& lines = m_from->GetLines();
        lines.erase(std::remove(lines.begin(), lines.end(), this), lines.end());
    }
    m_to = nullptr;
    m_from = nullptr;
}

// ---------------------------------------------------------------------------
// Moving

bool wxLineShape::OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY, bool)
{
    // The points are absolute, so they are shifted by the step between the old and new centre.
    // When OnMoveLink has placed them already, the step is zero and only the label boxes are
    // brought up to date.
    const double dx = x - oldX;
    const double dy = y - oldY;
    if (m_lineControlPoints && (dx != 0.0 || dy != 0.0)) {
        for (wxRealPoint& point : *m_lineControlPoints) {
            point.x += dx;
            point.y += dy;
        }
    }
    for (int i = 0; i < 7; ++i) {
        wxLabelShape* label = m_labelObjects[i];
        if (!label)
            continue;
        // Erased while the box still has its old position.
        label->Erase(dc);
        double xp = 0.0, yp = 0.0;
        GetLabelPosition(i, &xp, &yp);
        double xr = 0.0, yr = 0.0;
        if (wxShapeRegion* region = GetRegion(i))
            region->GetPosition(&xr, &yr);
        // Base point plus region offset: a base x of 100 and an offset of 20 put the box at 120.
        label->Move(dc, xp + xr, yp + yr);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void wxLineShape::OnDraw(wxDC& dc)
{
    if (!m_lineControlPoints)
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // The points are rounded to whole pixels, not truncated, so the drawn line stays within half a
    // pixel of its true place.
    std::vector<wxPoint> points;
    points.reserve(m_lineControlPoints->size());
    for (const wxRealPoint& p : *m_lineControlPoints)
        points.emplace_back(oglRound(p.x), oglRound(p.y));
    if (points.empty())
        return;
    dc.DrawLines(static_cast<int>(points.size()), points.data());
    // wxDC leaves the final pixel of a line undrawn, so it is set here.
    dc.DrawPoint(points.back());
    // Arrow heads come out solid even on a dashed line.
    if (m_pen && m_pen->IsOk() && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SOLID));
    // Last, so that the arrow heads lie on top of the line.
    DrawArrows(dc);
}

void wxLineShape::OnDrawContents(wxDC& dc)
{
    // GetDrawnExtent repeats this test; labels hidden here must not count towards the extent
    // there.
    if (!GetDrawHandles() || m_disableLabel)
        return;
    for (int i = 0; i < 7; ++i) {
        wxShapeRegion* region = GetRegion(i);
        if (!region)
            continue;
        double x = 0.0, y = 0.0;
        GetLabelPosition(i, &x, &y);
        DrawRegion(dc, region, x, y);
    }
}

// Gives the base point to which a region's own offset is added. The outputs are left alone for an
// unknown position or a line without points, so callers set them to zero first.
void wxLineShape::GetLabelPosition(int position, double* x, double* y)
{
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    switch (position) {
    case 0:
    case 1:
    case 2: {
        // The middle labels sit halfway along one segment, not halfway between the ends. Four
        // points give half 2 and the segment between the second and third point; three points give
        // half 1 and the first segment.
        const int n = static_cast<int>(m_lineControlPoints->size());
        const int half = n / 2;
        if (half < 1)
            return;
        const wxRealPoint& a = *std::next(m_lineControlPoints->begin(), half - 1);
        const wxRealPoint& b = *std::next(m_lineControlPoints->begin(), half);
        *x = a.x + (b.x - a.x) / 2.0;
        *y = a.y + (b.y - a.y) / 2.0;
        break;
    }
    case 3:
    case 4:
        *x = m_lineControlPoints->front().x;
        *y = m_lineControlPoints->front().y;
        break;
    case 5:
    case 6:
        *x = m_lineControlPoints->back().x;
        *y = m_lineControlPoints->back().y;
        break;
    default:
        break;
    }
}

// Paints a label as a box in the background colour with text on top, so the line beneath doesn't
// run through the words. The position passed in is the base point; the region's offset is added
// here.
void wxLineShape::DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y)
{
    if (!region || m_disableLabel)
        return;
    const double cx = x + region->GetX();
    const double cy = y + region->GetY();
    if (region->GetFormattedText().empty())
        return;
    if (g_oglWhiteBackgroundPen)
        dc.SetPen(*g_oglWhiteBackgroundPen);
    if (g_oglWhiteBackgroundBrush)
        dc.SetBrush(*g_oglWhiteBackgroundBrush);
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    const double w = region->GetWidth();
    const double h = region->GetHeight();
    // Position is kept as the centre and wx wants the top left corner: centre x 100 and width 40
    // give a left edge at 80.
    dc.DrawRectangle(static_cast<int>(cx - w / 2.0), static_cast<int>(cy - h / 2.0),
                     static_cast<int>(w), static_cast<int>(h));
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(*region->GetActualColourObject());
    if (g_oglWhiteBackgroundBrush)
        dc.SetTextBackground(g_oglWhiteBackgroundBrush->GetColour());
    oglDrawFormattedText(dc, region->GetFormattedText(), cx, cy, w, h, region->GetFormatMode());
}

// Covers the same box that DrawRegion paints, so the two calculations have to stay alike. Disabled
// or empty labels were not painted and are skipped, which is why labels must be erased before they
// are disabled.
void wxLineShape::EraseRegion(wxDC& dc, wxShapeRegion* region, double x, double y)
{
    if (!region || m_disableLabel || region->GetFormattedText().empty())
        return;
    const double cx = x + region->GetX();
    const double cy = y + region->GetY();
    if (g_oglWhiteBackgroundPen)
        dc.SetPen(*g_oglWhiteBackgroundPen);
    if (g_oglWhiteBackgroundBrush)
        dc.SetBrush(*g_oglWhiteBackgroundBrush);
    const double w = region->GetWidth();
    const double h = region->GetHeight();
    dc.DrawRectangle(static_cast<int>(cx - w / 2.0), static_cast<int>(cy - h / 2.0),
                     static_cast<int>(w), static_cast<int>(h));
}

void wxLineShape::OnErase(wxDC& dc)
{
    const wxPen* oldPen = m_pen;
    const wxBrush* oldBrush = m_brush;
    // Erasing is drawing in the background colour: OnDraw reads the line's own pen and brush, so
    // these are replaced until the end of the method.
    SetPen(g_oglWhiteBackgroundPen);
    SetBrush(g_oglWhiteBackgroundBrush);
    double boundWidth = 0.0, boundHeight = 0.0;
    GetBoundingBoxMax(&boundWidth, &boundHeight);
    if (m_font)
        dc.SetFont(*m_font);
    for (int i = 0; i < 7; ++i) {
        double x = 0.0, y = 0.0;
        GetLabelPosition(i, &x, &y);
        EraseRegion(dc, GetRegion(i), x, y);
    }
    // Looks at the old pen, as m_pen is the background pen by now. A line thicker than 1 is
    // covered with a single box, 2 units larger on each side than its bounds.
    if (oldPen && oldPen->IsOk() && oldPen->GetWidth() > 1) {
        if (g_oglWhiteBackgroundPen)
            dc.SetPen(*g_oglWhiteBackgroundPen);
        if (g_oglWhiteBackgroundBrush)
            dc.SetBrush(*g_oglWhiteBackgroundBrush);
        dc.DrawRectangle(static_cast<int>(m_xpos - boundWidth / 2.0 - 2.0),
                         static_cast<int>(m_ypos - boundHeight / 2.0 - 2.0),
                         static_cast<int>(boundWidth + 4.0), static_cast<int>(boundHeight + 4.0));
    } else {
        // Tells DrawArrow to cover a picture arrow with a box, as its picture is not drawn with
        // the line's pen and brush.
        m_erasing = true;
        GetEventHandler()->OnDraw(dc);
        GetEventHandler()->OnEraseControlPoints(dc);
        m_erasing = false;
    }
    if (oldPen)
        SetPen(oldPen);
    if (oldBrush)
        SetBrush(oldBrush);
}

// The outline of a line is the line itself, dotted, at its present points; the position and size
// passed in are ignored.
void wxLineShape::OnDrawOutline(wxDC& dc, double, double, double, double)
{
    const wxPen* oldPen = m_pen;
    const wxBrush* oldBrush = m_brush;
    SetPen(&oglDottedPen());
    SetBrush(wxTRANSPARENT_BRUSH);
    GetEventHandler()->OnDraw(dc);
    if (oldPen)
        SetPen(oldPen);
    if (oldBrush)
        SetBrush(oldBrush);
}

void wxLineShape::OnDrawControlPoints(wxDC& dc)
{
    if (!m_drawHandles)
        return;
    // Label boxes come first, so the line's own handles are drawn over them.
    for (wxLabelShape* label : m_labelObjects)
        if (label)
            label->Draw(dc);
    wxShape::OnDrawControlPoints(dc);
}

void wxLineShape::OnEraseControlPoints(wxDC& dc)
{
    // Unlike drawing, this doesn't test m_drawHandles, so boxes are still removed after handles
    // have been switched off.
    for (wxLabelShape* label : m_labelObjects)
        if (label)
            label->Erase(dc);
    wxShape::OnEraseControlPoints(dc);
}

// ---------------------------------------------------------------------------
// Text

void wxLineShape::FormatText(wxDC& dc, const wxString& text, int regionId)
{
    // The lines are appended further down, so text left from an earlier call has to go first.
    ClearText(regionId);
    wxShapeRegion* region = GetRegion(regionId);
    if (!region)
        return;
    region->SetText(text);
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    double w = 0.0, h = 0.0;
    region->GetSize(&w, &h);
    // A region without a size gets 100 by 50, so that there is a width to break the lines at.
    if ((w == 0.0 || h == 0.0) && !text.empty()) {
        w = 100.0;
        h = 50.0;
        region->SetSize(w, h);
    }
    // Wraps within 5 units less than the region in each direction: 100 by 50 leaves 95 by 45 for
    // the text.
    const wxArrayString lines = oglFormatText(dc, text, w - 5.0, h - 5.0, region->GetFormatMode());
    for (const wxString& line : lines)
        region->GetFormattedText().emplace_back(0.0, 0.0, line);
    double actualWidth = w;
    double actualHeight = h;
    // With this mode the region takes the size of its text instead of keeping its own.
    if (region->GetFormatMode() & TextFormat::kSizeToContents) {
        oglGetCentredTextExtent(dc, region->GetFormattedText(), m_xpos, m_ypos, w, h,
                                &actualWidth, &actualHeight);
        if (actualWidth != w || actualHeight != h) {
            double xx = 0.0, yy = 0.0;
            GetLabelPosition(regionId, &xx, &yy);
            // Must happen before SetSize, because the box to clear is computed from the region's
            // current size.
            EraseRegion(dc, region, xx, yy);
            wxLabelShape* label = regionId < 7 ? m_labelObjects[regionId] : nullptr;
            if (label) {
                // The label box drops its handles and is erased at the old size, then resized; it
                // is selected again below so that its handles fit the new size.
                label->Select(false, &dc);
                label->Erase(dc);
                label->SetSize(actualWidth, actualHeight);
            }
            region->SetSize(actualWidth, actualHeight);
            if (label) {
                label->Select(true, &dc);
                label->Draw(dc);
            }
        }
    }
    // Comes last, because centring depends on the final size.
    oglCentreText(dc, region->GetFormattedText(), m_xpos, m_ypos, actualWidth, actualHeight,
                  region->GetFormatMode());
    m_formatted = true;
}

// ---------------------------------------------------------------------------
// Selection, handles, hit testing

void wxLineShape::DeleteLabelShape(int i, wxDC* dc)
{
    // Takes a label box away in a fixed order: handles, picture, canvas entry, then the object
    // itself. An empty slot is ignored.
    wxLabelShape* label = m_labelObjects[i];
    if (!label)
        return;
    label->Select(false, dc);
    if (dc && m_canvas)
        label->Erase(*dc);
    if (m_canvas)
        label->RemoveFromCanvas(m_canvas);
    delete label;
    // OnMovePre, the control point methods and the destructor test the slot before using it, so it
    // must not keep a deleted pointer.
    m_labelObjects[i] = nullptr;
}

void wxLineShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    if (select) {
        for (int i = 0; i < 7; ++i) {
            wxShapeRegion* region = GetRegion(i);
            // Regions without text get no box.
            if (!region || region->GetFormattedText().empty())
                continue;
            double w = 0.0, h = 0.0, x = 0.0, y = 0.0, xx = 0.0, yy = 0.0;
            region->GetSize(&w, &h);
            region->GetPosition(&x, &y);
            GetLabelPosition(i, &xx, &yy);
            // Selecting a line twice would otherwise lose the earlier box without deleting it.
            DeleteLabelShape(i, nullptr);
            wxLabelShape* label = OnCreateLabelShape(this, region, w, h);
            m_labelObjects[i] = label;
            // OnCreateLabelShape may return null, which leaves the region without a box.
            if (!label)
                continue;
            label->AddToCanvas(m_canvas);
            label->Show(true);
            if (dc)
                label->Move(*dc, x + xx, y + yy);
            label->Select(true, dc);
        }
    } else {
        for (int i = 0; i < 7; ++i)
            DeleteLabelShape(i, dc);
    }
}

void wxLineShape::MakeControlPoints()
{
    if (!m_canvas || !m_lineControlPoints)
        return;
    const size_t count = m_lineControlPoints->size();
    // A line without handles owes them until they are asked for; a line that
    // has some (selected again) gets the second set at once, after the
    // first.
    if (count > 0 && m_controlPoints.empty() && !m_handlesOwed && !m_handleBlock) {
        // Each record keeps a copy of the place and a pointer to the point, as the two can come to
        // differ when ResetControlPoints clamps the place.
        m_owedPointHandles.clear();
        m_owedPointHandles.reserve(count);
        for (wxRealPoint& point : *m_lineControlPoints)
            m_owedPointHandles.push_back({point, &point});
        // The extent is noted now, so it can be asked for before the handles exist.
        NoteOwedPointHandlesExtent();
        m_handlesOwed = true;
        // The handles go to the canvas the line has now, even if m_canvas has changed by the time
        // they are made.
        m_owedCanvas = m_canvas;
        return;
    }
    MakeOwedHandles();
    std::byte* block = TakeHandleBlock(count * sizeof(wxLineControlPoint));
    m_controlPoints.reserve(m_controlPoints.size() + count);
    size_t index = 0;
    for (wxRealPoint& point : *m_lineControlPoints)
        AddPointHandle(block, m_canvas, index++, count, point, &point);
}

// Makes the handles recorded by MakeControlPoints. They are placed from the records and not from
// the points, so a place clamped in the meantime is kept.
void wxLineShape::MakeOwedSet()
{
    const size_t count = m_owedPointHandles.size();
    // Selecting a diagram makes these for every line: they share one block.
    std::byte* block = TakeHandleBlock(count * sizeof(wxLineControlPoint));
    m_controlPoints.reserve(m_controlPoints.size() + count);
    for (size_t index = 0; index < count; ++index)
        AddPointHandle(block, m_owedCanvas, index, count, m_owedPointHandles[index].at,
                       m_owedPointHandles[index].point);
}

void wxLineShape::AddPointHandle(std::byte*& block, wxShapeCanvas* canvas, size_t index,
                                 size_t count, const wxRealPoint& at, wxRealPoint* point)
{
    // The index sets the type, which the sizing methods use to tell bends from ends. Four points
    // give a from end, two bends and a to end.
    int type = HandleKind::kLinePoint;
    if (index == 0)
        type = HandleKind::kLineEndFrom;
    else if (index + 1 == count)
        type = HandleKind::kLineEndTo;
    // The block is passed on by reference, so that it can advance from one handle to the next
    // within the shared memory.
    auto* handle =
        NewHandle<wxLineControlPoint>(block, canvas, this, kControlPointSize, at.x, at.y, type);
    handle->m_point = point;
    AddControlPoint(handle);
}

ShapeExtent wxLineShape::OwedHandlesExtent() const
{
    // Returns the noted value, so NoteOwedPointHandlesExtent has to run after each change to the
    // owed records.
    return m_owedPointHandlesExtent;
}

void wxLineShape::NoteOwedPointHandlesExtent()
{
    // Each handle is drawn centred where it stands.
    bool first = true;
    // The first handle starts the box instead of being added to it, so an extent left from an
    // earlier call has no influence.
    for (const OwedPointHandle& owed : m_owedPointHandles) {
        const ShapeExtent one = wxControlPoint::DrawnExtentAt(owed.at.x, owed.at.y,
                                                              kControlPointSize, kControlPointSize);
        if (first)
            m_owedPointHandlesExtent = one;
        else
            m_owedPointHandlesExtent.Include(one);
        first = false;
    }
}

void wxLineShape::ResetControlPoints()
{
    if (!m_canvas || !m_lineControlPoints)
        return;
    // The handles stand on the points again, clamped to the diagram's
    // positive quarter: owed ones will be made there.
    auto point = m_lineControlPoints->begin();
    // A point at (-5, 30) gets its handle at (0, 30). The point itself keeps its negative
    // coordinate.
    auto place = [&](double* x, double* y) {
        *x = point->x > 0.0 ? point->x : 0.0;
        *y = point->y > 0.0 ? point->y : 0.0;
    };
    if (m_handlesOwed) {
        for (OwedPointHandle& owed : m_owedPointHandles) {
            // Pairing stops when the points run out; records beyond that keep their place.
            if (point == m_lineControlPoints->end())
                break;
            place(&owed.at.x, &owed.at.y);
            ++point;
        }
        NoteOwedPointHandlesExtent();
        return;
    }
    // Existing handles are moved, not remade, so pointers to them stay valid.
    for (wxControlPoint* handle : m_controlPoints) {
        if (point == m_lineControlPoints->end())
            break;
        double x = 0.0;
        double y = 0.0;
        place(&x, &y);
        handle->SetX(x);
        handle->SetY(y);
        ++point;
    }
}

// A line is hit near one of its segments or inside a label that has text. The labels are tested
// first, and the result is then reported through the segment loop.
bool wxLineShape::HitTest(double x, double y, int* attachment, double* distance)
{
    if (!m_lineControlPoints)
        return false;
    bool inLabel = false;
    for (int i = 0; i < 7; ++i) {
        wxShapeRegion* region = GetRegion(i);
        if (!region || region->GetFormattedText().empty())
            continue;
        double xp = 0.0, yp = 0.0;
        GetLabelPosition(i, &xp, &yp);
        const double cx = xp + region->GetX();
        const double cy = yp + region->GetY();
        const double w = region->GetWidth();
        const double h = region->GetHeight();
        if (x > cx - w / 2.0 && x < cx + w / 2.0 && y > cy - h / 2.0 && y < cy + h / 2.0)
            inLabel = true;
    }
    for (auto it = m_lineControlPoints->begin();
         it != m_lineControlPoints->end() && std::next(it) != m_lineControlPoints->end(); ++it) {
        const wxRealPoint& a = *it;
        const wxRealPoint& b = *std::next(it);
        // The segment's box is widened by 4 on each side, so a horizontal segment at y 0 is hit
        // between y -4 and 4. A slanted segment counts as hit anywhere inside its box.
        const double left = std::min(a.x, b.x) - 4.0;
        const double right = std::max(a.x, b.x) + 4.0;
        const double top = std::min(a.y, b.y) - 4.0;
        const double bottom = std::max(a.y, b.y) + 4.0;
        const bool inside = x > left && x < right && y > top && y < bottom;
        // A label hit is answered at the first segment, so the distance is then measured to the
        // centre of that segment's box.
        if (inside || inLabel) {
            // The outputs are filled only when both pointers are given.
            if (attachment && distance) {
                *attachment = 0;
                *distance = std::hypot(x - (left + right) / 2.0, y - (top + bottom) / 2.0);
            }
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Copying

void wxLineShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    // A target that is not a line receives just the base shape's part.
    auto* target = wxDynamicCast(&copy, wxLineShape);
    if (!target)
        return;
    // The copy refers to the same end shapes, but their line lists are not touched here.
    target->m_to = m_to;
    target->m_from = m_from;
    target->m_attachmentTo = m_attachmentTo;
    target->m_attachmentFrom = m_attachmentFrom;
    target->m_alignmentStart = m_alignmentStart;
    target->m_alignmentEnd = m_alignmentEnd;
    target->m_maintainStraightLines = m_maintainStraightLines;
    target->m_ignoreArrowOffsets = m_ignoreArrowOffsets;
    target->m_arrowSpacing = m_arrowSpacing;
    target->m_lineControlPoints.reset();
    // Points and arrows are duplicated, so later changes to one line don't reach the other.
    // Handles and label boxes are not copied in this method.
    if (m_lineControlPoints)
        target->m_lineControlPoints = std::make_unique<wxLinePointList>(*m_lineControlPoints);
    target->m_arcArrows.clear();
    for (const auto& arrow : m_arcArrows)
        target->m_arcArrows.push_back(std::make_unique<wxArrowHead>(*arrow));
}
