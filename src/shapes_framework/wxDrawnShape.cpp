/*
 * Records drawing calls and plays them back at the shape's position. A recording call goes to
 * whichever drawing m_currentAngle picks, so what a caller draws lands in the drawing for the
 * angle in force at that moment. OnDraw replays that drawing, while outline and perimeter queries
 * try its outline operation first and then the rectangle base. SetSize, Scale and Translate go
 * through all valid drawings, so a later change of angle finds them changed alike.
 */
#include "shapes_framework/wxDrawnShape.h"

#include "shapes_framework/OglGeometry.h"

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDrawnShape, wxRectangleShape);

// Until CalculateSize or SetSize runs, sizes are measured against this box: SetSize(200, 50) on a
// new shape scales its drawing by 2 across and by 1 down.
wxDrawnShape::wxDrawnShape() : wxRectangleShape(100.0, 50.0) {}

// Here and in the recording methods below, coordinates are relative to the shape, as OnDraw
// supplies m_xpos and m_ypos at playback: with the shape at (200, 100), a line from (-50, 0) to
// (50, 0) shows from (150, 100) to (250, 100).
void wxDrawnShape::DrawLine(const wxPoint& pt1, const wxPoint& pt2)
{
    GetCurrentMetaFile().DrawLine(pt1, pt2);
}

void wxDrawnShape::DrawRectangle(const wxRect& rect)
{
    GetCurrentMetaFile().DrawRectangle(rect);
}

void wxDrawnShape::DrawRoundedRectangle(const wxRect& rect, double radius)
{
    GetCurrentMetaFile().DrawRoundedRectangle(rect, radius);
}

void wxDrawnShape::DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt)
{
    GetCurrentMetaFile().DrawArc(centrePt, startPt, endPt);
}

void wxDrawnShape::DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle)
{
    GetCurrentMetaFile().DrawEllipticArc(rect, startAngle, endAngle);
}

void wxDrawnShape::DrawEllipse(const wxRect& rect)
{
    GetCurrentMetaFile().DrawEllipse(rect);
}

void wxDrawnShape::DrawPoint(const wxPoint& pt)
{
    GetCurrentMetaFile().DrawPoint(pt);
}

void wxDrawnShape::DrawText(const wxString& text, const wxPoint& pt)
{
    GetCurrentMetaFile().DrawText(text, pt);
}

void wxDrawnShape::DrawLines(int n, const wxPoint pts[])
{
    GetCurrentMetaFile().DrawLines(n, pts);
}

void wxDrawnShape::DrawPolygon(int n, const wxPoint pts[], int flags)
{
    if (flags & 2) {
        // Clearing first makes the latest polygon with this flag decide the points: a triangle
        // leaves points 0, 1 and 2, whatever was there before.
        ClearAttachments();
        for (int i = 0; i < n; ++i)
            m_attachmentPoints.emplace_back(i, pts[i].x, pts[i].y);
    }
    GetCurrentMetaFile().DrawPolygon(n, pts, flags);
}

void wxDrawnShape::SetClippingRect(const wxRect& rect)
{
    GetCurrentMetaFile().SetClippingRect(rect);
}

void wxDrawnShape::DestroyClippingRect()
{
    GetCurrentMetaFile().DestroyClippingRect();
}

void wxDrawnShape::SetDrawnPen(const wxPen* pen, bool isOutline)
{
    GetCurrentMetaFile().SetPen(pen, isOutline);
}

void wxDrawnShape::SetDrawnBrush(const wxBrush* brush, bool isFill)
{
    GetCurrentMetaFile().SetBrush(brush, isFill);
}

void wxDrawnShape::SetDrawnFont(const wxFont* font)
{
    GetCurrentMetaFile().SetFont(font);
}

void wxDrawnShape::SetDrawnTextColour(const wxColour& colour)
{
    GetCurrentMetaFile().SetTextColour(colour);
}

void wxDrawnShape::SetDrawnBackgroundColour(const wxColour& colour)
{
    GetCurrentMetaFile().SetBackgroundColour(colour);
}

void wxDrawnShape::SetDrawnBackgroundMode(int mode)
{
    GetCurrentMetaFile().SetBackgroundMode(mode);
}

void wxDrawnShape::OnDraw(wxDC& dc)
{
    wxPseudoMetaFile& drawing = GetCurrentMetaFile();
    // The shadow goes first so that the shape itself is painted over it. Without a shadow brush
    // the drawing keeps the fill it already has.
    if (m_shadowMode != 0) {
        if (m_shadowBrush)
            drawing.SetFillBrush(m_shadowBrush);
        drawing.SetOutlinePen(g_oglTransparentPen);
        drawing.Draw(dc, m_xpos + m_shadowOffsetX, m_ypos + m_shadowOffsetY);
    }
    // Pen and brush are stored in the drawing, so both must be set again here, or the shape would
    // be drawn with the transparent pen left by the shadow pass.
    drawing.SetOutlinePen(m_pen);
    drawing.SetFillBrush(m_brush);
    drawing.Draw(dc, m_xpos, m_ypos);
}

void wxDrawnShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    // The outline operation gets the wanted size and the present one. When there is none, or it
    // returns false, the plain rectangle outline is drawn instead.
    if (wxOpBase* outline = GetCurrentMetaFile().GetOutlineOperation())
        if (outline->OnDrawOutline(dc, x, y, w, h, m_width, m_height))
            return;
    wxRectangleShape::OnDrawOutline(dc, x, y, w, h);
}

bool wxDrawnShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3)
{
    // The recorded outline answers first, so that lines can end on the drawn figure; the
    // rectangle's edge is the fallback when it finds no point.
    if (wxOpBase* outline = GetCurrentMetaFile().GetOutlineOperation())
        if (outline->GetPerimeterPoint(x1, y1, x2, y2, x3, y3, m_xpos, m_ypos, m_attachmentMode))
            return true;
    return wxRectangleShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

void wxDrawnShape::CalculateSize()
{
    GetCurrentMetaFile().CalculateSize(this);
}

void wxDrawnShape::SetSize(double w, double h, bool)
{
    SetAttachmentSize(w, h);
    // The factors must be taken before m_width and m_height are overwritten. Going from 100 to 150
    // wide gives 1.5; a zero side gives 1.0, which avoids a division by zero and leaves the
    // drawing unscaled on that axis.
    const double scaleX = m_width == 0.0 ? 1.0 : w / m_width;
    const double scaleY = m_height == 0.0 ? 1.0 : h / m_height;
    for (wxPseudoMetaFile& drawing : m_metafiles)
        if (drawing.IsValid())
            drawing.Scale(scaleX, scaleY);
    m_width = w;
    m_height = h;
    SetDefaultRegionSize();
}

void wxDrawnShape::Scale(double sx, double sy)
{
    for (wxPseudoMetaFile& drawing : m_metafiles) {
        if (drawing.IsValid()) {
            drawing.Scale(sx, sy);
            drawing.CalculateSize(this);
        }
    }
}

void wxDrawnShape::Translate(double x, double y)
{
    for (wxPseudoMetaFile& drawing : m_metafiles) {
        if (drawing.IsValid()) {
            drawing.Translate(x, y);
            drawing.CalculateSize(this);
        }
    }
}

void wxDrawnShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    // A target of another class keeps just what the rectangle part copied. The angle index is
    // copied along with the drawings, so the target shows the same one.
    auto* target = wxDynamicCast(&copy, wxDrawnShape);
    if (!target)
        return;
    for (int i = 0; i < 4; ++i)
        m_metafiles[i].Copy(target->m_metafiles[i]);
    target->m_saveToFile = m_saveToFile;
    target->m_currentAngle = m_currentAngle;
}

int wxDrawnShape::DetermineMetaFile(double rotation)
{
    // The tolerance is in radians: 1.5708 is within 0.0001 of a quarter turn and gives 1, while
    // 0.7854 matches nothing and stays 0. Angles are not wrapped, so a full turn of 6.2832 or a
    // negative quarter turn also gives 0.
    const double tolerance = 0.0001;
    int which = 0;
    if (oglRoughlyEqual(rotation, 0.0, tolerance))
        which = 0;
    else if (oglRoughlyEqual(rotation, 1.5707963267948966, tolerance))
        which = 1;
    else if (oglRoughlyEqual(rotation, 3.141592653589793, tolerance))
        which = 2;
    else if (oglRoughlyEqual(rotation, 4.71238898038469, tolerance))
        which = 3;
    if (which > 0 && !m_metafiles[which].IsValid())
        which = 0;
    return which;
}

void wxDrawnShape::Rotate(double x, double y, double theta)
{
    // theta is the absolute angle, not a step. A quarter turn with its own drawing just switches
    // to it; any other angle uses drawing 0, which has to be turned itself.
    m_currentAngle = DetermineMetaFile(theta);
    if (m_currentAngle == 0) {
        if (!m_metafiles[0].GetRotateable())
            return;
        m_metafiles[0].Rotate(x, y, theta);
    }
    // Attachment points already carry the earlier rotation, so they turn by the difference: from
    // 0.5 to 0.75 they move by 0.25. m_rotation must therefore keep the old angle until the loop
    // is done.
    const double turn = theta - m_rotation;
    const double sinTheta = std::sin(turn);
    const double cosTheta = std::cos(turn);
    for (wxAttachmentPoint& point : m_attachmentPoints) {
        // Both old coordinates are saved because the second formula needs x from before the
        // update. A quarter turn about (0, 0) takes (10, 0) to (0, 10).
        const double x1 = point.m_x;
        const double y1 = point.m_y;
        point.m_x = x + (x1 - x) * cosTheta - (y1 - y) * sinTheta;
        point.m_y = y + (x1 - x) * sinTheta + (y1 - y) * cosTheta;
    }
    m_rotation = theta;
    GetCurrentMetaFile().CalculateSize(this);
}

bool wxDrawnShape::LoadFromMetaFile(const wxString& filename)
{
    // The file goes into drawing 0, whichever drawing is current. The size read with it stays in
    // these locals, so this method does not resize the box.
    double w = 0.0, h = 0.0;
    return m_metafiles[0].LoadFromMetaFile(filename, &w, &h);
}
