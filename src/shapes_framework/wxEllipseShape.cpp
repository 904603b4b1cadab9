/*
 * Draws ellipses and circles and finds where lines meet their edge. The position is the centre,
 * and m_width and m_height are full sizes, so drawing and attachment code first derive the left
 * and top edges. Perimeter and attachment points are both found by cutting the ellipse with a line
 * from an outside point to an inside one. The circle replaces just the perimeter search with a
 * simpler one based on its radius.
 */
#include "shapes_framework/wxEllipseShape.h"

#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"

// The wxDynamicCast in Copy relies on this class information. As the circle names wxEllipseShape
// as its base, a circle passed as the target receives the size too.
wxIMPLEMENT_DYNAMIC_CLASS(wxEllipseShape, wxShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxCircleShape, wxEllipseShape);

wxEllipseShape::wxEllipseShape(double width, double height)
    : wxShape(nullptr), m_width(width), m_height(height)
{
    SetDefaultRegionSize();
}

void wxEllipseShape::OnDraw(wxDC& dc)
{
    // The casts below drop the fraction: centre 100 and width 41 give left 79.5, drawn at 79.
    const double left = m_xpos - m_width / 2.0;
    const double top = m_ypos - m_height / 2.0;
    if (m_shadowMode != 0) {
        SelectShadowPenAndBrush(dc);
        oglDrawEllipse(dc, static_cast<int>(left + m_shadowOffsetX),
                       static_cast<int>(top + m_shadowOffsetY), static_cast<int>(m_width),
                       static_cast<int>(m_height));
    }
    SelectPenAndBrush(dc);
    oglDrawEllipse(dc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(m_width),
                   static_cast<int>(m_height));
}

void wxEllipseShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

bool wxEllipseShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                       double* y3)
{
    double boundWidth = 0.0, boundHeight = 0.0;
    GetBoundingBoxMax(&boundWidth, &boundHeight);
    // The helper takes the outside point first, as in GetAttachmentPosition, so the second pair of
    // coordinates is passed ahead of the first.
    oglDrawArcToEllipse(m_xpos, m_ypos, boundWidth, boundHeight, x2, y2, x1, y1, x3, y3);
    return true;
}

void wxEllipseShape::SetSize(double x, double y, bool)
{
    // This runs while m_width and m_height still hold the old size; the regions are set once they
    // hold the new one.
    SetAttachmentSize(x, y);
    m_width = x;
    m_height = y;
    SetDefaultRegionSize();
}

bool wxEllipseShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth,
                                           int noArcs, wxLineShape* line)
{
    if (m_attachmentMode == AttachmentMode::kBranching)
        return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
    // Without attachments, lines aim at the centre.
    if (m_attachmentMode == AttachmentMode::kNone) {
        *x = m_xpos;
        *y = m_ypos;
        return true;
    }
    const double left = m_xpos - m_width / 2.0;
    const double top = m_ypos - m_height / 2.0;
    // Dividing by noArcs + 1 keeps lines off the extreme ends, where the cut would only touch the
    // ellipse. Three lines get 0.25, 0.5 and 0.75; with centre 100 and width 80 that is x = 80,
    // 100 and 120. A single line gets the middle.
    const double share = static_cast<double>(nth + 1) / static_cast<double>(noArcs + 1);
    const double px = m_spaceAttachments ? left + m_width * share : m_xpos;
    const double py = m_spaceAttachments ? top + m_height * share : m_ypos;
    // The sides are 0 top, 1 right, 2 bottom and 3 left, after mapping to the physical side. Each
    // case cuts from beyond that side towards the middle; the full size plus 500 puts the start
    // outside the ellipse however small it is.
    switch (LogicalToPhysicalAttachment(attachment)) {
    case 0:
        oglDrawArcToEllipse(m_xpos, m_ypos, m_width, m_height, px, m_ypos - m_height - 500.0, px,
                            m_ypos, x, y);
        break;
    case 1:
        oglDrawArcToEllipse(m_xpos, m_ypos, m_width, m_height, m_xpos + m_width + 500.0, py,
                            m_xpos, py, x, y);
        break;
    case 2:
        oglDrawArcToEllipse(m_xpos, m_ypos, m_width, m_height, px, m_ypos + m_height + 500.0, px,
                            m_ypos, x, y);
        break;
    case 3:
        oglDrawArcToEllipse(m_xpos, m_ypos, m_width, m_height, m_xpos - m_width - 500.0, py,
                            m_xpos, py, x, y);
        break;
    default:
        // The base class gets the attachment number as the caller gave it, not the mapped one.
        return wxShape::GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
    }
    return true;
}

void wxEllipseShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, wxEllipseShape);
    if (!target)
        return;
    target->m_width = m_width;
    target->m_height = m_height;
}

wxCircleShape::wxCircleShape(double diameter) : wxEllipseShape(diameter, diameter)
{
    // This just sets the flag: the inherited SetSize stores the width and height it is given, so
    // callers must pass equal values to keep the circle round.
    SetMaintainAspectRatio(true);
}

bool wxCircleShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3,
                                      double* y3)
{
    // Half the width serves as the radius and the height is not read. The line's first point is
    // ignored, so the result depends on the second point and the circle alone.
    oglFindEndForCircle(m_width / 2.0, m_xpos, m_ypos, x2, y2, x3, y3);
    return true;
}
