/*
 * Draws a box around the shape's centre, with an optional shadow and rounded corners, and answers
 * size and perimeter queries from the stored width and height. Setting a size also updates the
 * attachments and the text region. Lines meet the larger box that includes the shadow.
 */
#include "shapes_framework/wxRectangleShape.h"

#include "shapes_framework/OglGeometry.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxRectangleShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxTextShape, wxRectangleShape);

wxRectangleShape::wxRectangleShape(double width, double height)
    : wxShape(nullptr), m_width(width), m_height(height)
{
    SetDefaultRegionSize();
}

wxRectangleShape::wxRectangleShape(double width, double height, WithoutTextRegion)
    : wxShape(nullptr, WithoutTextRegion{}), m_width(width), m_height(height)
{
}

void wxRectangleShape::DrawBox(wxDC& dc, double left, double top) const
{
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width),
                                oglRound(m_height), m_cornerRadius);
    else
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
}

void wxRectangleShape::OnDraw(wxDC& dc)
{
    // The position is the centre: a box 100 wide at x 200 starts at 150.
    const double left = m_xpos - m_width / 2.0;
    const double top = m_ypos - m_height / 2.0;
    // The shadow goes first so that the box covers it where they overlap.
    if (m_shadowMode != 0) {
        SelectShadowPenAndBrush(dc);
        DrawBox(dc, left + m_shadowOffsetX, top + m_shadowOffsetY);
    }
    SelectPenAndBrush(dc);
    DrawBox(dc, left, top);
}

void wxRectangleShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

bool wxRectangleShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3,
                                         double* y3)
{
    double boundWidth = 0.0;
    double boundHeight = 0.0;
    GetBoundingBoxMax(&boundWidth, &boundHeight);
    oglFindEndForBox(boundWidth, boundHeight, m_xpos, m_ypos, x2, y2, x3, y3);
    return true;
}

void wxRectangleShape::SetSize(double x, double y, bool)
{
    SetAttachmentSize(x, y);
    // A side below 1, zero and negative ones included, becomes 1.
    m_width = x < 1.0 ? 1.0 : x;
    m_height = y < 1.0 ? 1.0 : y;
    SetDefaultRegionSize();
}

void wxRectangleShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    // A target of another class gets the base fields only.
    auto* target = wxDynamicCast(&copy, wxRectangleShape);
    if (!target)
        return;
    target->m_width = m_width;
    target->m_height = m_height;
    target->m_cornerRadius = m_cornerRadius;
}
