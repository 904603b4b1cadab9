/*
 * Draws a square diamond with a name centred inside and keeps its size, text region and handles
 * consistent with each other. Text flows from the model element through RebuildText into region 0,
 * is formatted there, and FitToText then measures the result and enlarges the diamond if needed.
 * SetSize ends in the same fitting step, so a resize cannot leave the diamond too small for its
 * name while it is on a canvas. Drawing only reads what these steps stored, so a changed name
 * shows after a rebuild, not after a mere repaint.
 */
#include "shapes/AX_ChoiceShape.h"

#include "model/AX_ModelManager.h"
#include "model/ElementStatusText.h"
#include "model/IDiagramStore.h"
#include "model/MDiagramElement.h"
#include "model/MPseudoState.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ChoiceShape, AX_MShape);

namespace {

// The pseudostate kind of a choice.
constexpr int kChoiceKind = 5;
// Room around the name inside the diamond: 5 and 3 on each side.
constexpr double kNameMarginX = 16.0;
constexpr double kNameMarginY = 2.0;
// Lines coming in closer to vertical than this end on a circle instead of
// the diamond's tip.
constexpr double kNearlyVertical = 5.0;

// The one default style shared by all choice shapes. As a function-local static it is constructed
// on first use, not during static initialisation.
AX_Style& ChoiceStyle()
{
    static AX_Style style;
    return style;
}

wxCoord Round(double value)
{
    return static_cast<wxCoord>(value + 0.5);
}

} // namespace

// Shapes that already exist keep their pen, brush and font, which ApplyStyle gave them. The text
// colour is different: OnDrawContents reads it from here at each drawing, so a new colour also
// reaches existing shapes whose region has no colour of its own.
void AX_ChoiceShape::SetDefaultStyle(const AX_Style& style)
{
    ChoiceStyle() = style;
}

const AX_Style& AX_ChoiceShape::GetClassStyle()
{
    return ChoiceStyle();
}

AX_ChoiceShape::AX_ChoiceShape()
{
    m_width = kSmallestSide;
    m_height = kSmallestSide;
    SetSavedElement(CreateMetaElement());
    ClearRegions();
    // The shape works with a single region, index 0. It has to exist before ApplyStyle, which puts
    // the font on it.
    AddRegion(new wxShapeRegion);
    NameRegions(wxString());
    ApplyStyle(ChoiceStyle());
    SetMaintainAspectRatio(true);
    SetAttachmentMode(0);
    SetSpaceAttachments(true);
    SetCentreResize(true);
}

AX_ChoiceShape::~AX_ChoiceShape() = default;

void AX_ChoiceShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    if (wxShapeRegion* region = GetRegion(0); region && style.GetFont())
        region->SetFont(style.GetFont());
}

MElement* AX_ChoiceShape::CreateMetaElement()
{
    return new MPseudoState(kChoiceKind, wxString());
}

void AX_ChoiceShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

void AX_ChoiceShape::SetSize(double width, double height, bool /*recursive*/)
{
    // The smaller side wins, fractions are dropped and the minimum applies last: 80.9 by 50.4
    // gives 50, and 20 by 90 gives 30.
    const double side = std::max(kSmallestSide, std::trunc(std::min(width, height)));
    SetAttachmentSize(side, side);
    m_width = side;
    m_height = side;
    // The fit can enlarge the side again: with a name 60 wide, a request for 50 ends at 76 or
    // more.
    FitToText();
}

void AX_ChoiceShape::Select(bool select, wxDC* dc)
{
    AX_MShape::Select(select, dc);
    // Stays as the status text when the shape is deselected, or when no model or element is found.
    wxString status = "...";
    AX_ModelManager* manager = ShapeModelManager();
    if (select && manager && manager->GetModel()) {
        if (MElement* element = manager->FindElement(GetElementUuid())) {
            status = ElementStatusText(*element);
            ShapeShell().ShowDocumentationOf(*element, element->m_documentation);
            DiagramStore().SelectTreeItem(GetElementUuid(), false);
        }
    }
    ShapeShell().SetStatusText(status);
}

void AX_ChoiceShape::Copy(wxShape& copy)
{
    AX_MShape::Copy(copy);
}

void AX_ChoiceShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // Both half-diagonals come from the width: the diamond is square.
    const double r = m_width / 2.0;
    const double x = GetX();
    const double y = GetY();
    const wxPoint points[] = {wxPoint(Round(x), Round(y - r)), wxPoint(Round(x - r), Round(y)),
                              wxPoint(Round(x), Round(y + r)), wxPoint(Round(x + r), Round(y))};
    oglDrawPolygon(dc, 4, points, 0, 0, wxODDEVEN_RULE);
}

void AX_ChoiceShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    // The class colour is only the fallback; a colour set on the region replaces it below.
    dc.SetTextForeground(ChoiceStyle().GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    if (const wxColour* colour = region->GetActualColourObject())
        dc.SetTextForeground(*colour);
    wxShapeTextLines& lines = region->GetFormattedText();
    const double y = GetY();
    // Start of the text band. One or two lines start at a fixed distance above the centre, more
    // lines at a third of the height above it.
    double top = y - m_height / 3.0;
    if (lines.size() == 1)
        top = y - 8.0;
    else if (lines.size() == 2)
        top = y - 10.0;
    double proportionX = 0.0;
    double proportionY = -1.0;
    region->GetProportion(&proportionX, &proportionY);
    // A negative proportion means none was set, so the regions share the height equally. After
    // FitToText the share equals the text height.
    const double share = proportionY < 0.0 ? m_height / std::max(1, GetNumberOfTextRegions())
                                           : m_height * proportionY;
    const double bottom = std::min(top + share, y + m_height / 2.0);
    const double band = bottom - top;
    const double middle = top + band / 2.0;
    oglCentreText(dc, lines, GetX(), middle, m_width - 6.0, band - 2.0, region->GetFormatMode());
    oglDrawFormattedText(dc, lines, GetX(), middle, m_width - 6.0, band - 2.0,
                         region->GetFormatMode());
}

// The end point lies on the way from the centre to (x2, y2); x1 serves only to choose between
// diamond and circle. For x1 = 100 and x2 = 104 the difference is 4, below the limit, so the
// circle is used.
bool AX_ChoiceShape::GetPerimeterPoint(double x1, double /*y1*/, double x2, double y2,
                                       double* x3, double* y3)
{
    const double x = GetX();
    const double y = GetY();
    if (std::fabs(x1 - x2) >= kNearlyVertical) {
        // The top tip is repeated as the fifth point to close the outline; without it the upper
        // right edge would be missing.
        const double xs[] = {x, x - m_width / 2.0, x, x + m_width / 2.0, x};
        const double ys[] = {y - m_height / 2.0, y, y + m_height / 2.0, y, y - m_height / 2.0};
        oglFindEndForPolyline(5, xs, ys, x, y, x2, y2, x3, y3);
    } else {
        // One unit larger than the half-diagonal, so the circle passes just outside the tips:
        // radius 16 for a side of 30.
        oglFindEndForCircle(m_width / 2.0 + 1.0, x, y, x2, y2, x3, y3);
    }
    return true;
}

void AX_ChoiceShape::MakeControlPoints()
{
    if (!m_canvas)
        return;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // Offsets are relative to the shape's centre, so the zeros below put each handle on an axis of
    // the diamond.
    ControlPointOffsets(&left, &top, &right, &bottom);
    // Top, right, bottom, left: the diamond's four tips.
    const struct
    {
        double x;
        double y;
        int kind;
    } places[] = {{0.0, top, HandleKind::kVertical},
                  {right, 0.0, HandleKind::kHorizontal},
                  {0.0, bottom, HandleKind::kVertical},
                  {left, 0.0, HandleKind::kHorizontal}};
    for (const auto& place : places) {
        auto* point =
            new wxControlPoint(m_canvas, this, kControlPointSize, place.x, place.y, place.kind);
        AddControlPoint(point);
    }
}

// Moves the existing handles to the tips after a size change. Handles are matched by index, so the
// order of the offsets must stay the one MakeControlPoints uses.
void AX_ChoiceShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
    // Fewer than four handles means the set for the tips has not been made, and there is nothing
    // to place.
    if (m_controlPoints.size() < 4)
        return;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    ControlPointOffsets(&left, &top, &right, &bottom);
    const double offsets[4][2] = {{0.0, top}, {right, 0.0}, {0.0, bottom}, {left, 0.0}};
    for (int i = 0; i < 4; ++i) {
        m_controlPoints[i]->m_xoffset = offsets[i][0];
        m_controlPoints[i]->m_yoffset = offsets[i][1];
    }
}

void AX_ChoiceShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

void AX_ChoiceShape::RebuildText(wxDC& dc)
{
    // Comes before the element's name and m_found are read, so that both reflect this check.
    CheckMetaElement();
    MElement* element = GetMetaElement();
    wxString name = element->GetName();
    // The marker becomes part of the text, so it is measured too and can widen the diamond.
    if (!m_found)
        name += " (M)";
    if (wxShapeRegion* region = GetRegion(0))
        region->SetText(name);
    // Must precede FitToText, which measures the formatted lines and not the raw name.
    FormatText(dc, name, 0);
    FitToText();
}

// Needs a canvas to measure text; without one the size and region stay as they are.
void AX_ChoiceShape::FitToText()
{
    wxShapeCanvas* canvas = GetCanvas();
    wxShapeRegion* region = GetRegion(0);
    if (!region || !canvas)
        return;
    ShapeCanvasDC dc(canvas);
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    double textWidth = 0.0;
    double textHeight = 0.0;
    oglGetCentredTextExtent(dc, region->GetFormattedText(), 0.0, 0.0, 0.0, 0.0, &textWidth,
                            &textHeight);
    // The current size takes part in the maximum, so this method alone never shrinks the diamond.
    // A name 60 wide and 16 high needs 76 by 18, so a side of 30 becomes 76, while a side of 90
    // stays.
    const double neededWidth = std::max({m_width, textWidth + kNameMarginX, kSmallestSide});
    const double neededHeight = std::max({m_height, textHeight + kNameMarginY, kSmallestSide});
    const double side = std::trunc(std::max(neededWidth, neededHeight));
    if (side > m_width || side > m_height) {
        SetAttachmentSize(side, side);
        m_width = side;
        m_height = side;
    }
    region->SetSize(textWidth + 5.0, textHeight);
    region->SetPosition(3.0, m_height / 2.0);
    // OnDrawContents multiplies this share by the height to get its text band back, so it must be
    // computed after the side has its final value.
    region->SetProportions(0.0, m_height > 0.0 ? textHeight / m_height : 0.0);
}

void AX_ChoiceShape::WriteLayout(MDiagramElement& record)
{
    AX_MShape::WriteLayout(record);
    if (GetCanvas()) {
        ShapeCanvasDC dc(GetCanvas());
        RebuildText(dc);
    }
}
