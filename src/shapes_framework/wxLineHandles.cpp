// The companions of a line: its point handles and how dragging them bends the
// line or moves its ends, its label boxes, and its arrow heads.

#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxPseudoMetaFile.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <cmath>

// Registers the run-time class that wxDynamicCast relies on in the drag methods below, where a
// handle of a line has to be told apart from a plain wxControlPoint.
wxIMPLEMENT_DYNAMIC_CLASS(wxLineControlPoint, wxControlPoint);

namespace {

} // namespace

// ---------------------------------------------------------------------------
// Line point handles

wxLineControlPoint::wxLineControlPoint(wxShapeCanvas* canvas, wxShape* line, double size,
                                       double x, double y, int type)
    : wxControlPoint(canvas, line, size, 0.0, 0.0, type)
{
    // The base gets zero offsets because a line's handle stands at an absolute position, that of
    // the point it drags, and not at a distance from the line's centre.
    m_xpos = x;
    m_ypos = y;
}

// Calls the rectangle's drawing directly, so nothing that wxControlPoint might draw itself is
// added.
void wxLineControlPoint::OnDraw(wxDC& dc)
{
    wxRectangleShape::OnDraw(dc);
}

// Shared step of the begin and drag events. The position goes both to the handle and, through
// m_point, into the line's own point, so m_point must not be null; both callers test it first.
void wxLineShape::MoveRubberBandPoint(wxDC& dc, wxLineControlPoint& handle, double x, double y)
{
    handle.SetX(x);
    handle.SetY(y);
    *handle.m_point = wxRealPoint(x, y);
    // The line draws itself dotted through its handler, then gets its own
    // pen and brush back.
    const wxPen* oldPen = m_pen;
    const wxBrush* oldBrush = m_brush;
    // The pen and brush are swapped on the shape and not on the dc, because OnDraw loads the dc
    // from m_pen and m_brush and would undo a change made there.
    SetPen(&oglDottedPen());
    SetBrush(wxTRANSPARENT_BRUSH);
    // Moving a bend can move the ends too: an end without attachments aims at its neighbouring
    // bend. False keeps OnMoveLink from shifting the bends of a line that loops back to its own
    // shape.
    GetEventHandler()->OnMoveLink(dc, false);
    SetPen(oldPen);
    SetBrush(oldBrush);
}

// Starts a drag. A bend is taken off the canvas and replaced by a rubber band at once; an end
// handle changes just the cursor, as its effect comes on release.
void wxLineShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* handle = wxDynamicCast(pt, wxLineControlPoint);
    if (!handle || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    if (handle->m_type == HandleKind::kLinePoint && handle->m_point) {
        // Kept so that release and cancel can both put the bend back where it was before the drag.
        handle->m_originalPos = *handle->m_point;
        m_canvas->Snap(&x, &y);
        // Erasing comes before the labels are disabled and before wxINVERT is set: EraseRegion
        // skips disabled labels, and under wxINVERT the background colour would flip pixels
        // instead of covering them.
        Erase(dc);
        // Repair the holes the erased line left in its end shapes.
        if (m_from && m_to) {
            m_from->GetEventHandler()->OnDraw(dc);
            m_from->GetEventHandler()->OnDrawContents(dc);
            m_to->GetEventHandler()->OnDraw(dc);
            m_to->GetEventHandler()->OnDrawContents(dc);
        }
        // Label text would otherwise be redrawn at each step of the drag; release and cancel
        // switch it on again.
        SetDisableLabel(true);
        // Inverting lets the same figure drawn a second time restore the pixels beneath it.
        dc.SetLogicalFunction(wxINVERT);
        MoveRubberBandPoint(dc, *handle, x, y);
    }
    if (handle->m_type == HandleKind::kLineEndFrom || handle->m_type == HandleKind::kLineEndTo) {
        if (g_oglBullseyeCursor)
            m_canvas->SetCursor(*g_oglBullseyeCursor);
        // Release and cancel set this cursor again, so the bullseye lasts as long as the drag.
        handle->m_oldCursor = wxSTANDARD_CURSOR;
    }
    // Paired with ReleaseGestureMouse in the end and cancel methods. The early return above takes
    // no capture, which is why release may return early on the same test.
    m_canvas->CaptureGestureMouse();
}

void wxLineShape::OnSizingDragLeft(wxControlPoint* pt, bool, double x, double y, int, int)
{
    auto* handle = wxDynamicCast(pt, wxLineControlPoint);
    if (!handle || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    oglBeginFeedback(dc);
    // End handles give no feedback while dragged; the new attachment is chosen on release from the
    // final position.
    if (handle->m_type != HandleKind::kLinePoint || !handle->m_point)
        return;
    m_canvas->Snap(&x, &y);
    // Clamping follows the snap, so a grid position left of or above the origin becomes 0: a
    // snapped x of -10 puts the point at x 0.
    if (x <= 0.0)
        x = 0.0;
    if (y <= 0.0)
        y = 0.0;
    MoveRubberBandPoint(dc, *handle, x, y);
}

// Finishes a drag. A bend is committed through OnMoveMiddleControlPoint, while an end is handed to
// the shape it is attached to, which picks the attachment from the release position.
void wxLineShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* handle = wxDynamicCast(pt, wxLineControlPoint);
    if (!handle || !m_canvas)
        return;
    m_canvas->ReleaseGestureMouse();
    ShapeCanvasDC dc(m_canvas);
    // Has to come before the final move, so that the labels are drawn again together with the
    // line.
    SetDisableLabel(false);
    if (handle->m_type == HandleKind::kLinePoint && handle->m_point) {
        m_canvas->Snap(&x, &y);
        const wxRealPoint released(x, y);
        // The handle and the point go back to their state before the drag, so
        // OnMoveMiddleControlPoint starts from the old geometry and is the one place that applies
        // the released position.
        handle->SetX(handle->m_originalPos.x);
        handle->SetY(handle->m_originalPos.y);
        *handle->m_point = handle->m_originalPos;
        OnMoveMiddleControlPoint(dc, handle, released);
        return;
    }
    if (handle->m_type == HandleKind::kLineEndFrom || handle->m_type == HandleKind::kLineEndTo) {
        if (handle->m_oldCursor)
            m_canvas->SetCursor(*handle->m_oldCursor);
        // A line with no shape at this end ignores the drag.
        wxShape* end = handle->m_type == HandleKind::kLineEndFrom ? m_from : m_to;
        if (end)
            end->MoveLineToNewAttachment(dc, this, x, y);
    }
}

// Undoes a drag that was broken off. Mouse capture and labels are restored before the handle is
// examined, so they come back even when pt is not a handle of a line.
void wxLineShape::OnSizingCancelDragLeft(wxControlPoint* pt, double, double, int, int)
{
    auto* handle = wxDynamicCast(pt, wxLineControlPoint);
    if (!m_canvas)
        return;
    m_canvas->ReleaseGestureMouse();
    SetDisableLabel(false);
    if (!handle)
        return;
    ShapeCanvasDC dc(m_canvas);
    if (handle->m_type == HandleKind::kLinePoint && handle->m_point) {
        handle->SetX(handle->m_originalPos.x);
        handle->SetY(handle->m_originalPos.y);
        *handle->m_point = handle->m_originalPos;
        // The ends followed the bend during the drag, so they are worked out again from the
        // restored point.
        GetEventHandler()->OnMoveLink(dc, false);
    } else if (handle->m_oldCursor) {
        m_canvas->SetCursor(*handle->m_oldCursor);
    }
}

// Commits a bend to its new place: handle and point are written together, then OnMoveLink
// recomputes the ends and moves the line. Returns false, with nothing changed, when pt is not a
// handle of a line.
bool wxLineShape::OnMoveMiddleControlPoint(wxDC& dc, wxControlPoint* pt, const wxRealPoint& point)
{
    auto* handle = wxDynamicCast(pt, wxLineControlPoint);
    if (!handle)
        return false;
    handle->SetX(point.x);
    handle->SetY(point.y);
    if (handle->m_point)
        *handle->m_point = point;
    GetEventHandler()->OnMoveLink(dc, true);
    return true;
}

wxLabelShape* wxLineShape::OnCreateLabelShape(wxLineShape* parent, wxShapeRegion* region,
                                              double w, double h)
{
    // Select stores the new box in m_labelObjects, and the line deletes it from there.
    return new wxLabelShape(parent, region, w, h);
}

// Turns the dropped position of a label box into the offset its region stores. With the label's
// base point at (100, 50), a drop at (120, 80) stores (20, 30), so the label keeps its distance
// when the line moves later.
bool wxLineShape::OnLabelMovePre(wxDC& dc, wxLabelShape* labelShape, double x, double y, double,
                                 double, bool)
{
    if (!labelShape)
        return false;
    wxShapeRegion* region = labelShape->GetShapeRegion();
    if (!region)
        return true;
    region->SetSize(labelShape->GetWidth(), labelShape->GetHeight());
    // The region's index is needed because GetLabelPosition derives the base point from it.
    int index = 0;
    while (index < GetNumberOfTextRegions() && GetRegion(index) != region)
        ++index;
    double xx = 0.0, yy = 0.0;
    GetLabelPosition(index, &xx, &yy);
    region->SetPosition(x - xx, y - yy);
    if (!region->GetStoredText().empty())
        DrawRegion(dc, region, xx, yy);
    return true;
}

// ---------------------------------------------------------------------------
// Arrow heads

wxArrowHead* wxLineShape::AddArrow(int type, int end, double arrowSize, double xOffset,
                                   const wxString& name, wxPseudoMetaFile* mf, long arrowId)
{
    m_arcArrows.push_back(
        std::make_unique<wxArrowHead>(type, end, arrowSize, xOffset, name, mf, arrowId));
    // The line's current spacing is taken over when the arrow is added. The returned pointer stays
    // owned by the line and survives growth of the vector, since that holds the arrows through
    // unique_ptr.
    m_arcArrows.back()->SetSpacing(m_arrowSpacing);
    return m_arcArrows.back().get();
}

// Inserts an arrow so that the line's arrows follow the order of names in referenceList. With A
// and C on the line and the reference A, B, C, adding B passes A, stops at C and inserts at index
// 1.
bool wxLineShape::AddArrowOrdered(wxArrowHead* arrow,
                                  const std::vector<wxArrowHead*>& referenceList, int end)
{
    if (!arrow || referenceList.empty())
        return false;
    // From here on the line owns the arrow. After the false return above, the caller still does.
    std::unique_ptr<wxArrowHead> owned(arrow);
    const wxString& targetName = arrow->GetName();
    if (referenceList.front()->GetName() == targetName) {
        m_arcArrows.insert(m_arcArrows.begin(), std::move(owned));
        return true;
    }
    size_t current = 0;
    for (wxArrowHead* reference : referenceList) {
        // When the line's arrows run out before the target's name comes up, the arrow belongs
        // after them and is appended below.
        if (current >= m_arcArrows.size())
            break;
        const wxArrowHead* lineArrow = m_arcArrows[current].get();
        // Steps over an arrow of the line that the reference places before the target; names in
        // the reference that the line lacks leave the cursor where it is.
        if (lineArrow->GetArrowEnd() == end && lineArrow->GetName() == reference->GetName())
            ++current;
        if (reference->GetName() == targetName) {
            m_arcArrows.insert(m_arcArrows.begin() + static_cast<long>(current), std::move(owned));
            return true;
        }
    }
    m_arcArrows.push_back(std::move(owned));
    return true;
}

void wxLineShape::ClearArrowsAtPosition(int end)
{
    // -1 stands for arrows at whatever end. Another value outside the range from kStart to kMiddle
    // removes nothing.
    if (end == -1) {
        m_arcArrows.clear();
        return;
    }
    if (end < ArrowEnd::kStart || end > ArrowEnd::kMiddle)
        return;
    m_arcArrows.erase(std::remove_if(m_arcArrows.begin(), m_arcArrows.end(),
                                     [end](const std::unique_ptr<wxArrowHead>& arrow) {
                                         return arrow->GetArrowEnd() == end;
                                     }),
                      m_arcArrows.end());
}

// Removes just the first arrow with this name and destroys it, so pointers obtained earlier from
// AddArrow or FindArrowHead for it become invalid.
bool wxLineShape::ClearArrow(const wxString& name)
{
    for (auto it = m_arcArrows.begin(); it != m_arcArrows.end(); ++it) {
        if ((*it)->GetName() == name) {
            m_arcArrows.erase(it);
            return true;
        }
    }
    return false;
}

// A position of -1 matches whichever end the arrow is at. The first match in list order wins, and
// the arrow remains the line's property.
wxArrowHead* wxLineShape::FindArrowHead(int position, const wxString& name)
{
    for (const auto& arrow : m_arcArrows)
        if ((position == -1 || position == arrow->GetArrowEnd()) && arrow->GetName() == name)
            return arrow.get();
    return nullptr;
}

wxArrowHead* wxLineShape::FindArrowHead(long arrowId)
{
    for (const auto& arrow : m_arcArrows)
        if (arrow->GetId() == arrowId)
            return arrow.get();
    return nullptr;
}

bool wxLineShape::DeleteArrowHead(int position, const wxString& name)
{
    for (auto it = m_arcArrows.begin(); it != m_arcArrows.end(); ++it) {
        if ((position == -1 || position == (*it)->GetArrowEnd()) && (*it)->GetName() == name) {
            // Returning right after the erase matters, as it invalidates the iterator.
            m_arcArrows.erase(it);
            return true;
        }
    }
    return false;
}

bool wxLineShape::DeleteArrowHead(long arrowId)
{
    for (auto it = m_arcArrows.begin(); it != m_arcArrows.end(); ++it) {
        if ((*it)->GetId() == arrowId) {
            m_arcArrows.erase(it);
            return true;
        }
    }
    return false;
}

// Lays the line out flat from the origin, just long enough for its arrows. Two arrows of size 10
// with spacing 5 need 25, times 1.4 gives 35; no spacing is added after the last one, and a line
// without arrows gets 20.
double wxLineShape::FindMinimumWidth()
{
    double total = 0.0;
    for (size_t i = 0; i < m_arcArrows.size(); ++i) {
        total += m_arcArrows[i]->GetArrowSize();
        if (i + 1 < m_arcArrows.size())
            total += m_arcArrows[i]->GetSpacing();
    }
    const double width = total > 0.0 ? total * 1.4 : 20.0;
    SetEnds(0.0, 0.0, width, 0.0);
    // Gives bends that have no place yet a position between the new ends.
    Initialise();
    return width;
}

// Draws the arrows in list order, with a separate running distance for each kind of end, so that
// arrows at one end don't push away those at another.
void wxLineShape::DrawArrows(wxDC& dc)
{
    double startDistance = 0.0;
    double endDistance = 0.0;
    double middleDistance = 0.0;
    for (const auto& owned : m_arcArrows) {
        wxArrowHead* arrow = owned.get();
        double* running = nullptr;
        switch (arrow->GetArrowEnd()) {
        case ArrowEnd::kStart:
            running = &startDistance;
            break;
        case ArrowEnd::kEnd:
            running = &endDistance;
            break;
        case ArrowEnd::kMiddle:
            arrow->SetXOffset(middleDistance);
            running = &middleDistance;
            break;
        default:
            continue;
        }
        if (arrow->GetXOffset() != 0.0) {
            DrawArrow(dc, arrow, arrow->GetXOffset(), true);
        } else {
            // Two arrows of size 10 with spacing 5 at the same end, neither with an offset, are
            // drawn at distances 0 and 15.
            DrawArrow(dc, arrow, *running, false);
            *running += arrow->GetArrowSize() + arrow->GetSpacing();
        }
    }
}

// Finds the arrow's place on its segment, shifts it sideways by its Y offset, then draws it by
// type. A start arrow uses the first segment; end and middle arrows use the last one.
void wxLineShape::DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset)
{
    if (!m_lineControlPoints || m_lineControlPoints->size() < 2)
        return;
    const wxRealPoint first = m_lineControlPoints->front();
    const wxRealPoint second = *std::next(m_lineControlPoints->begin());
    const wxRealPoint last = m_lineControlPoints->back();
    const wxRealPoint secondLast = *std::prev(m_lineControlPoints->end(), 2);

    double positionX = 0.0, positionY = 0.0, startX = 0.0, startY = 0.0;
    double realOffset = xOffset;
    switch (arrow->GetArrowEnd()) {
    case ArrowEnd::kStart:
        // A proportional offset is a fraction of the segment: 0.25 on a segment 200 long becomes a
        // distance of 50.
        if (proportionalOffset)
            realOffset = xOffset * std::hypot(second.x - first.x, second.y - first.y);
        oglGetPointOnLine(second.x, second.y, first.x, first.y, realOffset, &positionX,
                          &positionY);
        // The far point of the segment gives the arrow its direction, so a start arrow points from
        // the second point towards the first.
        startX = second.x;
        startY = second.y;
        break;
    case ArrowEnd::kEnd:
        if (proportionalOffset)
            realOffset = xOffset * std::hypot(last.x - secondLast.x, last.y - secondLast.y);
        oglGetPointOnLine(secondLast.x, secondLast.y, last.x, last.y, realOffset, &positionX,
                          &positionY);
        startX = secondLast.x;
        startY = secondLast.y;
        break;
    case ArrowEnd::kMiddle: {
        // A middle arrow treats half of the last segment as its line, with the midpoint in place
        // of the tip.
        const double middleX = (last.x + secondLast.x) / 2.0;
        const double middleY = (last.y + secondLast.y) / 2.0;
        if (proportionalOffset)
            realOffset = xOffset * std::hypot(middleX - secondLast.x, middleY - secondLast.y);
        oglGetPointOnLine(secondLast.x, secondLast.y, middleX, middleY, realOffset, &positionX,
                          &positionY);
        startX = secondLast.x;
        startY = secondLast.y;
        break;
    }
    default:
        break;
    }

    const double pi = 3.14159265;
    double deltaX = 0.0, deltaY = 0.0;
    // The Y offset shifts the arrow at right angles to the segment. On a horizontal segment theta
    // is 0, so an offset of 5 gives deltaY -5, upwards in y-down coordinates. A vertical segment
    // is handled apart to avoid dividing by zero.
    if (arrow->GetYOffset() != 0.0 && !m_ignoreArrowOffsets) {
        const double d = -arrow->GetYOffset();
        const double theta = positionX == startX
                                 ? pi / 2.0
                                 : std::atan((positionY - startY) / (positionX - startX));
        deltaX = -d * std::sin(theta);
        deltaY = d * std::cos(theta);
    }

    switch (arrow->GetType()) {
    case ArrowKind::kArrow: {
        const double size = arrow->GetArrowSize();
        double tipX, tipY, side1X, side1Y, side2X, side2Y;
        oglGetArrowPoints(startX + deltaX, startY + deltaY, positionX + deltaX,
                          positionY + deltaY, size, size / 3.0, &tipX, &tipY, &side1X, &side1Y,
                          &side2X, &side2Y);
        // The tip is repeated as the fourth point to close the outline.
        const wxPoint points[4] = {
            wxPoint(static_cast<int>(tipX), static_cast<int>(tipY)),
            wxPoint(static_cast<int>(side1X), static_cast<int>(side1Y)),
            wxPoint(static_cast<int>(side2X), static_cast<int>(side2Y)),
            wxPoint(static_cast<int>(tipX), static_cast<int>(tipY)),
        };
        if (m_brush)
            dc.SetBrush(*m_brush);
        oglDrawPolygon(dc, 4, points, 0, 0, wxODDEVEN_RULE);
        break;
    }
    case ArrowKind::kHollowCircle:
    case ArrowKind::kFilledCircle: {
        const double diameter = arrow->GetArrowSize();
        double centreX = 0.0, centreY = 0.0;
        // The centre is set off along the segment by half the diameter, so the rim and not the
        // centre meets the arrow's position.
        oglGetPointOnLine(startX + deltaX, startY + deltaY, positionX + deltaX,
                          positionY + deltaY, diameter / 2.0, &centreX, &centreY);
        if (arrow->GetType() == ArrowKind::kHollowCircle) {
            if (g_oglWhiteBackgroundBrush)
                dc.SetBrush(*g_oglWhiteBackgroundBrush);
        } else if (m_brush) {
            dc.SetBrush(*m_brush);
        }
        oglDrawEllipse(dc, static_cast<int>(centreX - diameter / 2.0),
                       static_cast<int>(centreY - diameter / 2.0), static_cast<int>(diameter),
                       static_cast<int>(diameter));
        break;
    }
    case ArrowKind::kPicture: {
        wxPseudoMetaFile* picture = arrow->GetMetaFile();
        if (!picture)
            break;
        double centreX = 0.0, centreY = 0.0;
        oglGetPointOnLine(startX, startY, positionX, positionY, picture->GetWidth() / 2.0,
                          &centreX, &centreY);
        const double dx = positionX - startX;
        const double dy = positionY - startY;
        // atan covers only half a turn, so the quadrant is added by hand. From (0, 0) to (10, -10)
        // atan gives -pi/4, and adding 2 pi makes it 7 pi/4; a vertical segment gets its angle
        // without the division.
        double theta = 0.0;
        if (startX == positionX && startY == positionY)
            theta = 0.0;
        else if (dx == 0.0 && startY > positionY)
            theta = 3.0 * pi / 2.0;
        else if (dx == 0.0 && positionY > startY)
            theta = pi / 2.0;
        else if (positionX > startX && positionY >= startY)
            theta = std::atan(dy / dx);
        else if (positionX < startX)
            theta = pi + std::atan(dy / dx);
        else if (positionX > startX && positionY < startY)
            theta = 2.0 * pi + std::atan(dy / dx);
        // Rotation comes before the erase branch too, since the bounds cleared there must be those
        // of the picture as it was drawn.
        if (picture->GetRotateable())
            picture->Rotate(0.0, 0.0, theta);
        // A picture is cleared by painting a box over its bounds, 2 units wider on each side, with
        // the background pen and brush that OnErase put on the line.
        if (m_erasing) {
            double minX, minY, maxX, maxY;
            picture->GetBounds(&minX, &minY, &maxX, &maxY);
            dc.DrawRectangle(static_cast<int>(deltaX + centreX + minX - 2.0),
                             static_cast<int>(deltaY + centreY + minY - 2.0),
                             static_cast<int>(maxX - minX + 4.0),
                             static_cast<int>(maxY - minY + 4.0));
        } else {
            picture->Draw(dc, centreX + deltaX, centreY + deltaY);
        }
        break;
    }
    default:
        break;
    }
}
