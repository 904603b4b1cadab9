/*
 * Keeps a polygon as two lists of vertex offsets, the current outline and a reference outline with
 * its own size, and draws, hit-tests, sizes, turns and edits it. Sizing computes the current list
 * from the reference list, while adding or deleting a vertex edits the current list and then makes
 * it the new reference. Each handle points straight at a vertex of the current list, so the
 * handles must be rebuilt or re-aimed when that list changes. A handle drag runs as begin, drag
 * and end: the first two only compute a size and draw an outline, and the end step changes the
 * vertices.
 */
#include "shapes_framework/wxPolygonShape.h"

#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// wxDynamicCast depends on this class information, both to recognise polygon handles and to check
// the target of Copy.
wxIMPLEMENT_DYNAMIC_CLASS(wxPolygonShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxPolygonControlPoint, wxControlPoint);

namespace {

// Scale of a size against a reference size; a reference of 0 scales by 1.
double Proportion(double size, double reference)
{
    // The absolute value means a negative size never mirrors the outline: -50 against 100 scales
    // by 0.5, just as 50 does.
    return reference == 0.0 ? 1.0 : std::fabs(size / reference);
}

} // namespace

wxPolygonShape::wxPolygonShape() : wxShape(nullptr) {}

wxPolygonShape::~wxPolygonShape()
{
    // The handles point into the vertex list.
    DeleteControlPoints(nullptr);
    ClearPoints();
}

// The points are stored as given, without recentring, so they should already be offsets from the
// shape position. A refused empty list leaves the old outline untouched, because the test comes
// before ClearPoints.
bool wxPolygonShape::Create(const std::vector<wxRealPoint>& points)
{
    if (points.empty())
        return false;
    ClearPoints();
    m_originalPoints = std::make_unique<wxPolygonPointList>(points.begin(), points.end());
    m_points = std::make_unique<wxPolygonPointList>(points.begin(), points.end());
    CalculateBoundingBox();
    // These must follow CalculateBoundingBox: the box just measured becomes the size that later
    // scale factors are divided by.
    m_originalWidth = m_boundWidth;
    m_originalHeight = m_boundHeight;
    SetDefaultRegionSize();
    return true;
}

void wxPolygonShape::ClearPoints()
{
    m_points.reset();
    m_originalPoints.reset();
}

// Handles exist only while the shape is selected, so an unselected polygon needs nothing here. Old
// handles go first, then one is made per vertex, including a vertex just added.
void wxPolygonShape::RenewHandles()
{
    if (!Selected())
        return;
    DeleteControlPoints(nullptr);
    MakeControlPoints();
}

void wxPolygonShape::AddPolygonPoint(int position)
{
    if (!m_points || m_points->empty())
        return;
    const int count = static_cast<int>(m_points->size());
    auto first = position >= 0 && position < count ? std::next(m_points->begin(), position)
                                                   : m_points->begin();
    // The edge after the last vertex runs back to the first one, so its midpoint uses the first
    // vertex as the second end.
    auto second = std::next(first);
    if (second == m_points->end())
        second = m_points->begin();
    // For position 0 with vertices (0,0) and (40,20) first, the new vertex is (20,10) and becomes
    // number 1.
    const wxRealPoint middle((first->x + second->x) / 2.0, (first->y + second->y) / 2.0);
    if (position >= count - 1)
        m_points->push_back(middle);
    else
        m_points->insert(std::next(m_points->begin(), position + 1), middle);
    UpdateReferencePoints();
    RenewHandles();
}

void wxPolygonShape::DeletePolygonPoint(int position)
{
    if (!m_points || position < 0 || position >= static_cast<int>(m_points->size()) ||
        m_points->size() < 2)
        return;
    // The handles have to go before the erase, since one of them points at the vertex about to be
    // freed. They are made again from the shortened list below.
    if (Selected())
        DeleteControlPoints(nullptr);
    m_points->erase(std::next(m_points->begin(), position));
    UpdateReferencePoints();
    if (Selected())
        MakeControlPoints();
}

// Makes the current outline the new full size. If a polygon 100 wide was stretched to 200, then
// after this call SetSize with a width of 100 halves it instead of restoring scale 1. Both vertex
// edits need this, because SetSize pairs the two lists entry by entry.
void wxPolygonShape::UpdateReferencePoints()
{
    if (!m_originalPoints)
        m_originalPoints = std::make_unique<wxPolygonPointList>();
    m_originalPoints->clear();
    if (m_points)
        m_originalPoints->assign(m_points->begin(), m_points->end());
    CalculateBoundingBox();
    m_originalWidth = m_boundWidth;
    m_originalHeight = m_boundHeight;
}

void wxPolygonShape::CalculateBoundingBox()
{
    // The start values lie outside the expected coordinates, so the first vertex replaces them;
    // this holds for offsets between -10000 and 10000.
    double left = 10000.0, top = 10000.0, right = -10000.0, bottom = -10000.0;
    if (m_points) {
        for (const wxRealPoint& p : *m_points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    m_boundWidth = right - left;
    m_boundHeight = bottom - top;
}

// Moves the origin of the offsets to the middle of their bounding box, which is not the centre of
// gravity. The shape position takes up the same shift, so the polygon stays where it is on the
// canvas: offsets from 0 to 100 become -50 to 50 and m_xpos grows by 50.
void wxPolygonShape::CalculatePolygonCentre()
{
    if (!m_points || m_points->empty())
        return;
    double left = 10000.0, top = 10000.0, right = -10000.0, bottom = -10000.0;
    for (const wxRealPoint& p : *m_points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    const double centreX = left + (right - left) * 0.5;
    const double centreY = top + (bottom - top) * 0.5;
    for (wxRealPoint& p : *m_points) {
        p.x -= centreX;
        p.y -= centreY;
    }
    m_xpos += centreX;
    m_ypos += centreY;
}

void wxPolygonShape::OnDraw(wxDC& dc)
{
    if (!m_points || m_points->empty())
        return;
    std::vector<wxPoint> points;
    for (const wxRealPoint& p : *m_points)
        points.emplace_back(oglRound(p.x), oglRound(p.y));
    const int n = static_cast<int>(points.size());
    // The shadow is drawn before the polygon so that the polygon covers the part where they
    // overlap.
    if (m_shadowMode != 0) {
        SelectShadowPenAndBrush(dc);
        oglDrawPolygon(dc, n, points.data(), oglRound(m_xpos + m_shadowOffsetX),
                       oglRound(m_ypos + m_shadowOffsetY), wxODDEVEN_RULE);
    }
    SelectPenAndBrush(dc);
    oglDrawPolygon(dc, n, points.data(), oglRound(m_xpos), oglRound(m_ypos), wxODDEVEN_RULE);
}

// Draws a preview at a given size without touching the vertices. It scales the reference points,
// as SetSize does, so the outline shown during a drag matches the shape that size will produce.
void wxPolygonShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (!m_originalPoints || m_originalPoints->empty())
        return;
    const double scaleX = Proportion(w, m_originalWidth);
    const double scaleY = Proportion(h, m_originalHeight);
    std::vector<wxPoint> points;
    for (const wxRealPoint& p : *m_originalPoints)
        points.emplace_back(oglRound(p.x * scaleX), oglRound(p.y * scaleY));
    oglDrawPolygon(dc, static_cast<int>(points.size()), points.data(), oglRound(x), oglRound(y),
                   wxODDEVEN_RULE);
}

void wxPolygonShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_boundWidth;
    *height = m_boundHeight;
}

bool wxPolygonShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                       double* y3)
{
    if (!m_points || m_points->empty())
        return false;
    // A vertical line may pass exactly through a corner, so a vertex with offset 0 is taken
    // directly as the end point. The sign test picks the side the line heads for: with y2 greater
    // than y1, only a vertex with a positive y offset counts.
    if (m_attachmentMode == AttachmentMode::kNone && x1 == x2) {
        for (const wxRealPoint& p : *m_points) {
            if (p.x == 0.0 && ((y2 > y1 && p.y > 0.0) || (y2 < y1 && p.y < 0.0))) {
                *x3 = p.x + m_xpos;
                *y3 = p.y + m_ypos;
                return true;
            }
        }
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (const wxRealPoint& p : *m_points) {
        xs.push_back(p.x + m_xpos);
        ys.push_back(p.y + m_ypos);
    }
    oglFindEndForPolyline(static_cast<int>(xs.size()), xs.data(), ys.data(), x1, y1, x2, y2, x3,
                          y3);
    return true;
}

void wxPolygonShape::MakeControlPoints()
{
    if (!m_canvas || !m_points)
        return;
    // Handles are added in vertex order, which ResetControlPoints relies on when it pairs them
    // again. Taking the address of a vertex works because std::list leaves its elements in place
    // when others are inserted or removed.
    for (wxRealPoint& vertex : *m_points) {
        auto* handle = new wxPolygonControlPoint(m_canvas, this, kControlPointSize, &vertex,
                                                 vertex.x, vertex.y);
        AddControlPoint(handle);
    }
}

// Re-aims the existing handles after the vertices have moved, walking both lists in step. It
// neither creates nor deletes handles, so a changed vertex count calls for RenewHandles instead;
// surplus entries on either side are left alone.
void wxPolygonShape::ResetControlPoints()
{
    if (!m_points)
        return;
    auto handle = m_controlPoints.begin();
    for (wxRealPoint& vertex : *m_points) {
        if (handle == m_controlPoints.end())
            break;
        if (auto* point = wxDynamicCast(*handle, wxPolygonControlPoint)) {
            point->m_xoffset = vertex.x;
            point->m_yoffset = vertex.y;
            point->m_polygonVertex = &vertex;
        }
        ++handle;
    }
}

// Casts four rays of length 1000 from the point, up, right, down and left, and counts a hit only
// when each one meets an edge. One ray without a crossing is enough to reject the point, and the
// outputs are then left unset.
bool wxPolygonShape::HitTest(double x, double y, int* attachment, double* distance)
{
    if (!m_points || m_points->empty())
        return false;
    const double ends[4][2] = {{x, y - 1000.0}, {x + 1000.0, y}, {x, y + 1000.0}, {x - 1000.0, y}};
    std::vector<wxRealPoint> vertices;
    for (const wxRealPoint& p : *m_points)
        vertices.emplace_back(p.x + m_xpos, p.y + m_ypos);
    const size_t n = vertices.size();
    for (const auto& end : ends) {
        bool hit = false;
        auto crosses = [&](const wxRealPoint& a, const wxRealPoint& b) {
            // Both ratios start at 1.0, and a first ratio still at 1.0 after the call is read as
            // no crossing.
            double r1 = 1.0, r2 = 1.0;
            oglCheckLineIntersection(x, y, end[0], end[1], a.x, a.y, b.x, b.y, &r1, &r2);
            return r1 != 1.0;
        };
        for (size_t i = 1; i < n && !hit; ++i)
            hit = crosses(vertices[i - 1], vertices[i]);
        // The closing edge is tested separately, and skipped when the last vertex repeats the
        // first, as it would have no length.
        if (!hit && !(vertices[n - 1] == vertices[0]))
            hit = crosses(vertices[n - 1], vertices[0]);
        if (!hit)
            return false;
    }
    // Reports the attachment closest to the point. If none gives a position, the result is
    // attachment 0 at distance 999999.
    int nearest = 0;
    double nearestDistance = 999999.0;
    const int count = GetNumberOfAttachments();
    for (int i = 0; i < count; ++i) {
        double xp = 0.0, yp = 0.0;
        if (GetAttachmentPositionEdge(i, &xp, &yp)) {
            const double d = std::hypot(xp - x, yp - y);
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = i;
            }
        }
    }
    *attachment = nearest;
    *distance = nearestDistance;
    return true;
}

void wxPolygonShape::SetSize(double x, double y, bool)
{
    SetAttachmentSize(x, y);
    if (m_points && m_originalPoints) {
        // Scaling starts from the reference outline each time, so rounding does not build up. With
        // a reference of 100 by 50, SetSize(200, 50) puts the vertex (-50, 25) at (-100, 25).
        const double scaleX = Proportion(x, m_originalWidth);
        const double scaleY = Proportion(y, m_originalHeight);
        auto original = m_originalPoints->begin();
        for (wxRealPoint& point : *m_points) {
            if (original == m_originalPoints->end())
                break;
            point.x = original->x * scaleX;
            point.y = original->y * scaleY;
            ++original;
        }
    }
    m_boundWidth = std::fabs(x);
    m_boundHeight = std::fabs(y);
    SetDefaultRegionSize();
}

bool wxPolygonShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth,
                                           int noArcs, wxLineShape* line)
{
    // In edge mode attachment i is simply vertex i, moved to canvas coordinates. Other modes, and
    // ids beyond the vertices, are left to the base class.
    if (m_attachmentMode == AttachmentMode::kEdge && m_points && attachment >= 0 &&
        attachment < static_cast<int>(m_points->size())) {
        const wxRealPoint& vertex = *std::next(m_points->begin(), attachment);
        *x = vertex.x + m_xpos;
        *y = vertex.y + m_ypos;
        return true;
    }
    return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
}

// Returns the highest usable id plus one, not a tally of points: four vertices and an extra
// attachment with id 6 give 7. Loops over the ids must therefore cope with gaps, as HitTest does.
int wxPolygonShape::GetNumberOfAttachments() const
{
    int largest = m_points ? static_cast<int>(m_points->size()) - 1 : 0;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        largest = std::max(largest, point.m_id);
    return largest + 1;
}

void wxPolygonShape::Copy(wxShape& copy)
{
    // The base part is copied even if the target is not a polygon; in that case the function stops
    // after it. The vertex lists are duplicated, so neither shape sees later edits to the other.
    wxShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, wxPolygonShape);
    if (!target)
        return;
    target->ClearPoints();
    if (m_points)
        target->m_points = std::make_unique<wxPolygonPointList>(*m_points);
    if (m_originalPoints)
        target->m_originalPoints = std::make_unique<wxPolygonPointList>(*m_originalPoints);
    target->m_boundWidth = m_boundWidth;
    target->m_boundHeight = m_boundHeight;
    target->m_originalWidth = m_originalWidth;
    target->m_originalHeight = m_originalHeight;
}

void wxPolygonShape::Rotate(double x, double y, double theta)
{
    // Theta is the absolute angle wanted, so only the difference from the present rotation is
    // applied: at 0.5 radians, a call with 0.8 turns by 0.3.
    const double turn = theta - m_rotation;
    const double sinTheta = std::sin(turn);
    const double cosTheta = std::cos(turn);
    auto turnPoint = [&](double& px, double& py) {
        // Both old coordinates are saved first, because px is overwritten before py is computed.
        const double x1 = px;
        const double y1 = py;
        px = x + (x1 - x) * cosTheta - (y1 - y) * sinTheta;
        py = y + (x1 - x) * sinTheta + (y1 - y) * cosTheta;
    };
    for (wxAttachmentPoint& point : m_attachmentPoints)
        turnPoint(point.m_x, point.m_y);
    if (m_points)
        for (wxRealPoint& point : *m_points)
            turnPoint(point.x, point.y);
    if (m_originalPoints)
        for (wxRealPoint& point : *m_originalPoints)
            turnPoint(point.x, point.y);
    m_rotation = theta;
    CalculatePolygonCentre();
    CalculateBoundingBox();
    ResetControlPoints();
}

// ---------------------------------------------------------------------------
// Vertex handles

void wxPolygonShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* handle = wxDynamicCast(pt, wxPolygonControlPoint);
    if (!handle || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    Erase(dc);
    double w = 0.0, h = 0.0;
    GetBoundingBoxMin(&w, &h);
    double distance = std::hypot(x - m_xpos, y - m_ypos);
    // The start distance is a divisor in CalculateNewSize, so a press exactly on the centre gets a
    // tiny distance instead of 0.
    if (distance == 0.0)
        distance = 0.0001;
    handle->m_originalDistance = distance;
    handle->m_originalSize = wxRealPoint(w, h);
    oglBeginFeedback(dc);
    // Computing a size already at the press means the end step has one to apply even if the
    // pointer never moves.
    handle->CalculateNewSize(x, y);
    GetEventHandler()->OnDrawOutline(dc, m_xpos, m_ypos, handle->m_newSize.x,
                                     handle->m_newSize.y);
    m_canvas->CaptureGestureMouse();
}

void wxPolygonShape::OnSizingDragLeft(wxControlPoint* pt, bool, double x, double y, int, int)
{
    auto* handle = wxDynamicCast(pt, wxPolygonControlPoint);
    if (!handle || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    oglBeginFeedback(dc);
    handle->CalculateNewSize(x, y);
    GetEventHandler()->OnDrawOutline(dc, m_xpos, m_ypos, handle->m_newSize.x,
                                     handle->m_newSize.y);
}

void wxPolygonShape::OnSizingEndDragLeft(wxControlPoint* pt, double, double, int keys, int)
{
    auto* handle = wxDynamicCast(pt, wxPolygonControlPoint);
    if (!handle || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    m_canvas->ReleaseGestureMouse();
    dc.SetLogicalFunction(wxCOPY);
    // With Control held the dragged size is dropped: the vertices stay as they are and become the
    // new reference outline.
    if (keys & ShapeKey::kControl) {
        CalculateBoundingBox();
        UpdateReferencePoints();
    } else {
        SetSize(handle->m_newSize.x, handle->m_newSize.y);
    }
    // The order matters here: the box and centre are taken from the final vertices, and the
    // handles are re-aimed after recentring has shifted the offsets. Move comes last so that it
    // works with the settled position.
    CalculateBoundingBox();
    CalculatePolygonCentre();
    Recompute();
    ResetControlPoints();
    Move(dc, m_xpos, m_ypos);
    if (!m_canvas->GetQuickEditMode())
        m_canvas->RefreshChanges();
}

wxPolygonControlPoint::wxPolygonControlPoint(wxShapeCanvas* canvas, wxShape* object, double size,
                                             wxRealPoint* vertex, double xOffset, double yOffset)
    : wxControlPoint(canvas, object, size, xOffset, yOffset, 0), m_polygonVertex(vertex)
{
}

// Both dimensions grow by the same factor, so a drag keeps the proportions. A polygon of 100 by 60
// grabbed 50 from its position and pulled to 75 becomes 150 by 90.
void wxPolygonControlPoint::CalculateNewSize(double x, double y)
{
    if (!m_owner || m_originalDistance == 0.0)
        return;
    const double distance = std::hypot(x - m_owner->GetX(), y - m_owner->GetY());
    m_newSize.x = m_originalSize.x * distance / m_originalDistance;
    m_newSize.y = m_originalSize.y * distance / m_originalDistance;
}
