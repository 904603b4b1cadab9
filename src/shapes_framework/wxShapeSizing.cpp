// Resizing a shape by dragging one of its sizing handles: from the centre (the
// centre stays) or from the opposite corner (that corner stays), keeping the
// aspect ratio or a fixed width or height when asked.

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Computes the outline for the pointer at (x, y) into the shared sizing
// results and answers its centre. `comparedY` decides on which side of the
// fixed corner a ratio-keeping corner drag grows.
wxRealPoint SizingOutline(wxShape& shape, const wxControlPoint& handle, double x, double y,
                          int keys, double comparedY)
{
    double w0 = 0.0, h0 = 0.0;
    shape.GetBoundingBoxMin(&w0, &h0);
    const double sx = shape.GetX();
    const double sy = shape.GetY();
    const bool shift = (keys & ShapeKey::kShift) != 0;
    const bool aspect = shape.GetMaintainAspectRatio();
    const int kind = handle.m_type;
    // A shape with no width or height has no usable ratio; 1 avoids the division by zero.
    auto ratio = [](double a, double b) { return b == 0.0 ? 1.0 : a / b; };

    if (shape.GetCentreResize()) {
        // The pointer marks one edge and the centre stays, so the size is twice the distance:
        // centre 100 and pointer 130 give a width of 60. A 40 by 20 shape that keeps its aspect
        // then gets a height of 60 * 20 / 40 = 30 from a horizontal handle.
        double w = 2.0 * std::fabs(x - sx);
        double h = 2.0 * std::fabs(y - sy);
        if (kind == HandleKind::kHorizontal)
            h = aspect ? w * ratio(h0, w0) : h0;
        else if (kind == HandleKind::kVertical)
            w = aspect ? h * ratio(w0, h0) : w0;
        else if (kind == HandleKind::kDiagonal && shift)
            h = w * ratio(h0, w0);
        if (shape.GetFixedWidth())
            w = w0;
        if (shape.GetFixedHeight())
            h = h0;
        // This branch leaves sizingPosX and sizingPosY as they were, so the end of a centre resize
        // must take its position from the shape instead.
        wxControlPoint::sizingEndWidth = w;
        wxControlPoint::sizingEndHeight = h;
        return wxRealPoint(sx, sy);
    }

    const double startX = wxControlPoint::sizingStartX;
    const double startY = wxControlPoint::sizingStartY;
    // Sorting the two ends keeps the width and height from going negative when the pointer crosses
    // the fixed corner.
    double x1 = std::min(startX, x);
    double x2 = std::max(startX, x);
    double y1 = std::min(startY, y);
    double y2 = std::max(startY, y);
    // A side handle changes one dimension only. The other spans the full starting size from startY
    // or startX, which must therefore be the top or left edge here.
    if (kind == HandleKind::kHorizontal) {
        y1 = startY;
        y2 = startY + wxControlPoint::sizingStartHeight;
    } else if (kind == HandleKind::kVertical) {
        x1 = startX;
        x2 = startX + wxControlPoint::sizingStartWidth;
    } else if (kind == HandleKind::kDiagonal && (shift || aspect)) {
        // The height follows from the dragged width: starting at 40 by 20, a width of 60 gives 60
        // * 20 / 40 = 30.
        const double d =
            (x2 - x1) * ratio(wxControlPoint::sizingStartHeight, wxControlPoint::sizingStartWidth);
        if (comparedY > startY)
            y2 = y1 + d;
        else
            y1 = y2 - d;
    }
    double w = x2 - x1;
    double h = y2 - y1;
    // The derived dimension is set before the centre is taken, so the top or left edge stays put:
    // a 40 by 20 shape pulled to a height of 30 becomes 60 wide, with its centre 30 right of
    // startX.
    if (kind == HandleKind::kVertical && aspect)
        w = h * ratio(w0, h0);
    else if (kind == HandleKind::kHorizontal && aspect)
        h = w * ratio(h0, w0);
    wxControlPoint::sizingPosX = x1 + w / 2.0;
    wxControlPoint::sizingPosY = y1 + h / 2.0;
    if (shape.GetFixedWidth())
        w = w0;
    if (shape.GetFixedHeight())
        h = h0;
    wxControlPoint::sizingEndWidth = w;
    wxControlPoint::sizingEndHeight = h;
    return wxRealPoint(wxControlPoint::sizingPosX, wxControlPoint::sizingPosY);
}

// Goes through the event handler chain, so a handler in front of the shape can draw its own
// outline. The size comes from the shared results, so SizingOutline must have run first.
void DrawSizingOutline(wxShape& shape, wxDC& dc, const wxRealPoint& centre)
{
    oglBeginFeedback(dc);
    shape.GetEventHandler()->OnDrawOutline(dc, centre.x, centre.y, wxControlPoint::sizingEndWidth,
                                           wxControlPoint::sizingEndHeight);
}

} // namespace

void wxShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int)
{
    if (!pt || !m_canvas)
        return;
    // Held for the whole drag; both the normal end and the cancel release it.
    m_canvas->CaptureGestureMouse();
    ShapeCanvasDC dc(m_canvas);
    double w0 = 0.0, h0 = 0.0;
    GetBoundingBoxMin(&w0, &h0);
    const double handleX = m_xpos + pt->m_xoffset;
    const double handleY = m_ypos + pt->m_yoffset;
    // The fixed corner lies opposite the handle: with centre 100 and width 40, a handle at 80
    // fixes the right edge at 120, and one at 120 fixes the left edge at 80.
    wxControlPoint::sizingStartX = handleX < m_xpos ? m_xpos + w0 / 2.0 : m_xpos - w0 / 2.0;
    wxControlPoint::sizingStartY = handleY < m_ypos ? m_ypos + h0 / 2.0 : m_ypos - h0 / 2.0;
    if (pt->m_type == HandleKind::kHorizontal)
        wxControlPoint::sizingStartY = m_ypos - h0 / 2.0;
    else if (pt->m_type == HandleKind::kVertical)
        wxControlPoint::sizingStartX = m_xpos - w0 / 2.0;
    wxControlPoint::sizingStartWidth = w0;
    wxControlPoint::sizingStartHeight = h0;
    DrawSizingOutline(*this, dc, SizingOutline(*this, *pt, x, y, keys, handleY));
}

// The shape itself keeps its size and place while the drag goes on; only the shared results
// change. Its centre therefore lies on the same side of the fixed corner as the handle did, and
// serves for the comparison.
void wxShape::OnSizingDragLeft(wxControlPoint* pt, bool, double x, double y, int keys, int)
{
    if (!pt || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    DrawSizingOutline(*this, dc, SizingOutline(*this, *pt, x, y, keys, m_ypos));
}

// Ignores the release position and applies the size and centre left by the last outline, so a
// begin or drag call must have come before.
void wxShape::OnSizingEndDragLeft(wxControlPoint* pt, double, double, int, int)
{
    if (!pt || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    m_canvas->ReleaseGestureMouse();
    dc.SetLogicalFunction(wxCOPY);
    Recompute();
    ResetControlPoints();
    // Erasing comes before SetSize, while the shape still has the old size that is on the screen.
    Erase(dc);
    SetSize(wxControlPoint::sizingEndWidth, wxControlPoint::sizingEndHeight, true);
    // Moving can rebuild the handles, so the handle may be gone afterwards.
    wxShapeCanvas* canvas = m_canvas;
    const bool eraseObject = pt->GetEraseObject();
    if (m_centreResize)
        Move(dc, m_xpos, m_ypos, true);
    else
        Move(dc, wxControlPoint::sizingPosX, wxControlPoint::sizingPosY, true);
    if (!m_children.empty())
        DrawLinks(dc, -1, true);
    // The handlers are told the bounding box read back from the resized shape, not the outline's
    // size.
    double width = 0.0, height = 0.0;
    GetBoundingBoxMax(&width, &height);
    GetEventHandler()->OnEndSize(width, height);
    if (!canvas->GetQuickEditMode() && eraseObject)
        canvas->RefreshChanges();
}

// Nothing was applied to the shape during the drag, so there is no size or position to restore.
void wxShape::OnSizingCancelDragLeft(wxControlPoint*, double, double, int, int)
{
    if (m_canvas)
        m_canvas->ReleaseGestureMouse();
}
