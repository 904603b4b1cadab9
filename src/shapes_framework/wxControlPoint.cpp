/*
 * Places a sizing handle relative to its owner and turns drags on it into sizing events for that
 * owner. The position is worked out afresh from the owner for drawing and for the drawn extent,
 * while the stored position is refreshed only when the handle draws. The static sizing values are
 * shared by all handles.
 */
#include "shapes_framework/wxControlPoint.h"

#include "shapes_framework/OglGeometry.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxControlPoint, wxRectangleShape);

double wxControlPoint::sizingStartX = 0.0;
double wxControlPoint::sizingStartY = 0.0;
double wxControlPoint::sizingStartWidth = 0.0;
double wxControlPoint::sizingStartHeight = 0.0;
double wxControlPoint::sizingEndWidth = 0.0;
double wxControlPoint::sizingEndHeight = 0.0;
double wxControlPoint::sizingPosX = 0.0;
double wxControlPoint::sizingPosY = 0.0;

// A handle shows no text, so it is made without a text region: a selected
// diagram has eight handles for every shape.
wxControlPoint::wxControlPoint(wxShapeCanvas* canvas, wxShape* owner, double size, double xOffset,
                               double yOffset, int type)
    : wxRectangleShape(size, size, WithoutTextRegion{}),
      m_type(type),
      m_xoffset(xOffset),
      m_yoffset(yOffset),
      m_owner(owner)
{
    m_canvas = canvas;
    m_pen = g_oglBlackForegroundPen;
    m_brush = wxBLACK_BRUSH;
    m_visible = true;
}

// With the owner at x 100 and an offset of -20 the centre is at x 80; a handle without an owner
// stands at its own stored position.
wxRealPoint wxControlPoint::DrawnCentre() const
{
    if (m_owner)
        return wxRealPoint(m_owner->GetX() + m_xoffset, m_owner->GetY() + m_yoffset);
    return wxRealPoint(m_xpos, m_ypos);
}

void wxControlPoint::OnDraw(wxDC& dc)
{
    // Stored before the base class draws, so that the rectangle follows an owner that has moved;
    // GetAttachmentPosition reads the same fields.
    const wxRealPoint centre = DrawnCentre();
    m_xpos = centre.x;
    m_ypos = centre.y;
    wxRectangleShape::OnDraw(dc);
}

ShapeExtent wxControlPoint::GetDrawnExtent()
{
    // Asks DrawnCentre instead of m_xpos and m_ypos, which still hold the old place until the next
    // draw.
    const wxRealPoint centre = DrawnCentre();
    return DrawnExtentAt(centre.x, centre.y, m_width, m_height);
}

ShapeExtent wxControlPoint::DrawnExtentAt(double x, double y, double width, double height)
{
    ShapeExtent extent = ShapeExtent::Around(x, y, width, height);
    extent.Inflate(kDrawnMargin + 1.0);
    return extent;
}

void wxControlPoint::OnErase(wxDC& dc)
{
    wxShape::OnErase(dc);
}

void wxControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    // Goes through GetEventHandler so that a handler put in front of the owner sees the event
    // first; without an owner the drag is dropped.
    if (m_owner)
        m_owner->GetEventHandler()->OnSizingDragLeft(this, draw, x, y, keys, attachment);
}

void wxControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    if (m_owner)
        m_owner->GetEventHandler()->OnSizingBeginDragLeft(this, x, y, keys, attachment);
}

void wxControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    if (m_owner)
        m_owner->GetEventHandler()->OnSizingEndDragLeft(this, x, y, keys, attachment);
}

void wxControlPoint::OnCancelDragLeft(double x, double y, int keys, int attachment)
{
    if (m_owner)
        m_owner->GetEventHandler()->OnSizingCancelDragLeft(this, x, y, keys, attachment);
}

// Every attachment number gives the handle's stored centre, and both pointers must be valid.
bool wxControlPoint::GetAttachmentPosition(int, double* x, double* y, int, int, wxLineShape*)
{
    *x = m_xpos;
    *y = m_ypos;
    return true;
}
