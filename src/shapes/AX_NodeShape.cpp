/*
 * Draws a node as a box with depth and keeps its texts and line ends in keeping with that outline.
 * GetDepthX supplies the one measure that drawing, text placement, line clipping and layout share,
 * so a change there moves all of them together. The depth comes out of the shape's own width and
 * height: the front face is smaller than the shape and sits at its lower left. Layout measures the
 * texts first, settles the size, and only then places the bands.
 */
#include "shapes/AX_NodeShape.h"

#include "model/MNode.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_NodeShape, AX_ElementShape);

namespace {

constexpr double kMinWidth = 62.0;
constexpr double kMinHeight = 48.0;

// The cast drops the fraction, so 10.7 becomes 10 and -10.7 becomes -10.
wxPoint Truncated(double x, double y)
{
    return wxPoint(static_cast<int>(x), static_cast<int>(y));
}

} // namespace

AX_NodeShape::AX_NodeShape() : AX_ElementShape(SymbolKind::Node, kDefaultWidth, kDefaultHeight)
{
    StartAsKeywordBox(false);
    SetSize(kDefaultWidth, kDefaultHeight, true);
}

MElement* AX_NodeShape::CreateMetaElement()
{
    return new MNode(wxString());
}

void AX_NodeShape::GetMinSize(double* width, double* height) const
{
    *width = kMinWidth;
    *height = kMinHeight;
}

// At the default 212 by 148 the depth is 14.8. A 62 by 48 node would give 4.8 and is raised to 8;
// a 300 by 200 one would give 20 and is cut to 16.
double AX_NodeShape::GetDepthX() const
{
    return std::max(std::min(std::min(m_width, m_height) * 0.1, 16.0), 8.0);
}

double AX_NodeShape::GetDepthY() const
{
    return GetDepthX();
}

void AX_NodeShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // Saved because the right face needs a grey brush; the node's own brush is put back before the
    // highlight is drawn.
    const wxBrush previous = dc.GetBrush();
    const double d = GetDepthX();
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    // The front face leaves the depth free above and to its right: 197.2 by 133.2 before rounding
    // at the default size.
    dc.DrawRectangle(oglRound(left), oglRound(top + d), oglRound(m_width - d),
                     oglRound(m_height - d));
    const wxPoint topFace[] = {Truncated(left + 1.0, top + d), Truncated(left + d, top),
                               Truncated(right, top), Truncated(right - d, top + d)};
    oglDrawPolygon(dc, 4, topFace);
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    const wxPoint rightFace[] = {Truncated(right - d, top + d), Truncated(right, top),
                                 Truncated(right, bottom - d - 1.0),
                                 Truncated(right - d, bottom - 1.0)};
    oglDrawPolygon(dc, 4, rightFace);
    dc.SetBrush(previous);
    DrawHighlight(dc);
}

void AX_NodeShape::OnDrawContents(wxDC& dc)
{
    if (m_iconMode)
        return;
    const double d = GetDepthX();
    // The bands start 4 below the top edge of the front face. Their centre moves left by a quarter
    // of the depth, 3.7 at the default size, because the front face lies left of the shape's
    // centre.
    DrawRegionBands(dc, GetY() - m_height / 2.0 + d + 4.0, GetX() - d / 4.0, 0.0);
}

// The end is first found on the full bounding box. The box's top left and bottom right corners lie
// outside the drawn outline, so an end that lands there is found again on the slanted edge; the
// other two corners belong to the outline and keep the first result.
bool AX_NodeShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    const double d = GetDepthX();
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    auto onEdge = [&](double ax, double ay, double bx, double by) {
        const double xs[] = {ax, bx};
        const double ys[] = {ay, by};
        oglFindEndForPolyline(2, xs, ys, x2, y2, x1, y1, x3, y3);
    };
    if (*x3 < left + d && *y3 < top + d)
        onEdge(left, top + d, left + d, top);
    else if (*x3 > right - d && *y3 > bottom - d)
        onEdge(right - d, bottom, right, bottom - d);
    return true;
}

void AX_NodeShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    ShapeCanvasDC dc(canvas);
    const int count = GetNumberOfTextRegions();
    const double depth = GetDepthX();

    // First pass: the size the texts need on the front face.
    double newWidth = m_width;
    double running = GetBaseHeight();
    for (int index = 0; index < count; ++index) {
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureRegionText(dc, index, 4.0 * kTextMargin, 0.0, &textWidth, &textHeight);
        // A region with text needs room for the side face as well, 23.8 more at a depth of 14.8;
        // an empty region must not widen the node.
        if (textWidth > 0.0 || textHeight > 0.0)
            textWidth += depth + 9.0;
        running += textHeight;
        newWidth = std::max(newWidth, textWidth);
    }
    running += depth + 6.0;
    // Both values start from the current size, so this layout can enlarge the node but does not
    // ask for a smaller one.
    TakeLayoutSize(newWidth, std::max(m_height, running));

    // Second pass: each region's size and band.
    StackRegionBands(dc, 0.0);
    // The label is placed last because its position has to follow the size settled above.
    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
}

void AX_NodeShape::ReadLayout(const MDiagramElement& record)
{
    m_autosize = false;
    AX_ElementShape::ReadLayout(record);
    // Cleared after the base class has read the record, so that a mode set there does not last.
    m_iconMode = false;
}
