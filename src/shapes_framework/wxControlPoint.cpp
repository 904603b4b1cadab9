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

wxControlPoint::wxControlPoint(wxShapeCanvas* canvas, wxShape* owner, double size, double xOffset,
                               double yOffset, int type)
    : wxRectangleShape(size, size),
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

void wxControlPoint::OnDraw(wxDC& dc)
{
    if (m_owner) {
        m_xpos = m_owner->GetX() + m_xoffset;
        m_ypos = m_owner->GetY() + m_yoffset;
    }
    wxRectangleShape::OnDraw(dc);
}

void wxControlPoint::OnErase(wxDC& dc)
{
    wxShape::OnErase(dc);
}

void wxControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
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

bool wxControlPoint::GetAttachmentPosition(int, double* x, double* y, int, int, wxLineShape*)
{
    *x = m_xpos;
    *y = m_ypos;
    return true;
}
