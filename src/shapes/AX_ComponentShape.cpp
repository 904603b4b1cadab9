/*
 * Draws and lays out a box that has two looks, chosen by m_oldNotation: a plain rectangle with a
 * mark, or a rectangle with two lugs on its left side. Drawing, text placing, line ends and layout
 * ask GetLugWidth and GetLugHeight for the lug size, and the 0 they give in the new notation makes
 * the text offsets vanish. LayoutCompartments runs BeginAutoSize, measuring, TakeLayoutSize,
 * StackRegionBands and EndAutoSize in that order. The notation travels with Copy and with the
 * oldicon tag of the layout record.
 */
#include "shapes/AX_ComponentShape.h"

#include "model/MComponent.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ComponentShape, AX_ElementShape);

namespace {

const char* const kComponentKeyword = "component";

} // namespace

AX_ComponentShape::AX_ComponentShape()
    : AX_ElementShape(SymbolKind::Component, kDefaultWidth, kDefaultHeight)
{
    StartAsKeywordBox(true);
}

MElement* AX_ComponentShape::CreateMetaElement()
{
    return new MComponent(wxString());
}

void AX_ComponentShape::GetMinSize(double* width, double* height) const
{
    *width = kDefaultWidth;
    *height = kDefaultHeight;
}

double AX_ComponentShape::GetLugWidth(double width) const
{
    if (!m_oldNotation)
        return 0.0;
    // A seventh of the width, kept between 16 and 52: a box 62 wide gets 16, one 210 wide gets 30
    // and one 400 wide gets 52.
    return std::max(std::min(width / 7.0, 52.0), 16.0);
}

double AX_ComponentShape::GetLugHeight() const
{
    if (!m_oldNotation)
        return 0.0;
    return std::max(m_height / 6.0, 8.0);
}

void AX_ComponentShape::AdjustKeywordText(wxString& keyword)
{
    if (keyword.empty() && !m_oldNotation)
        keyword = kComponentKeyword;
}

void AX_ComponentShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    if (!m_oldNotation) {
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
        // The text rebuild fills m_keyword, so a box drawn before that falls back on the fixed
        // keyword.
        const wxString keyword = m_keyword.empty() ? wxString(kComponentKeyword) : m_keyword;
        AX_ExtensionHandler::DrawStereotypeMark(dc, left + m_width, top, keyword,
                                                LookUpElement());
    } else {
        const double w = GetLugWidth(m_width);
        const double h = GetLugHeight();
        const double third = m_height / 3.0;
        // The body starts half a lug in from the shape's left edge and is drawn first, so that the
        // lugs straddle its left side and are painted over its outline there.
        dc.DrawRectangle(oglRound(left + w / 2.0), oglRound(top), oglRound(m_width - w / 2.0),
                         oglRound(m_height));
        dc.DrawRectangle(oglRound(left), oglRound(top + third - h / 2.0), oglRound(w),
                         oglRound(h));
        dc.DrawRectangle(oglRound(left), oglRound(top + m_height - third - h / 2.0), oglRound(w),
                         oglRound(h));
    }
    DrawHighlight(dc);
}

void AX_ComponentShape::OnDrawContents(wxDC& dc)
{
    if (m_iconMode)
        return;
    // Half a lug is lost on the left, so the middle of the body lies a quarter of a lug to the
    // right of the shape's centre.
    DrawRegionBands(dc, GetY() - m_height / 2.0, GetX() + GetLugWidth(m_width) / 4.0, 2.0);
}

bool AX_ComponentShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                          double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    if (!m_oldNotation)
        return true;
    const double w = GetLugWidth(m_width);
    const double h = GetLugHeight();
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    // Example: a box of 140 by 120 with its upper left corner at 0,0 has lugs of 20 by 20 and a
    // body starting at 10. The lugs span 30 to 50 and 70 to 90 downwards. A line end on the left
    // at height 35 is moved onto the upper lug; one at height 60 just has its x set to 10.
    const double body = left + w / 2.0;
    if (*x3 >= body)
        return true;
    const double third = m_height / 3.0;
    const double upperTop = top + third - h / 2.0;
    const double lowerTop = top + m_height - third - h / 2.0;
    if (*y3 >= upperTop && *y3 < upperTop + h)
        oglFindEndForBox(w, h, left + w / 2.0, upperTop + h / 2.0, x2, y2, x3, y3);
    else if (*y3 >= lowerTop && *y3 < lowerTop + h)
        oglFindEndForBox(w, h, left + w / 2.0, lowerTop + h / 2.0, x2, y2, x3, y3);
    else
        *x3 = body;
    return true;
}

void AX_ComponentShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    BeginAutoSize();
    ShapeCanvasDC dc(canvas);
    const int count = GetNumberOfTextRegions();

    // First pass: the size the texts need beside the lugs.
    double newWidth = m_width;
    double running = GetBaseHeight();
    for (int index = 0; index < count; ++index) {
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureRegionText(dc, index, 4.0 * kTextMargin, 10.0, &textWidth, &textHeight);
        // Hidden regions measure 0 by 0 and must not claim room for the lugs.
        if (textWidth > 0.0 || textHeight > 0.0)
            textWidth += GetLugWidth(std::max(textWidth, m_width)) + 9.0;
        running += textHeight;
        newWidth = std::max(newWidth, textWidth);
    }
    // The bands are stored as shares of m_height, so the size has to be settled before they are
    // stacked.
    TakeLayoutSize(newWidth, std::max(m_height, running));

    // Second pass: each region's size and band.
    StackRegionBands(dc, 10.0);
    EndAutoSize();
    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
}

void AX_ComponentShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    if (auto* target = wxDynamicCast(&copy, AX_ComponentShape))
        target->m_oldNotation = m_oldNotation;
}

void AX_ComponentShape::WriteLayout(MDiagramElement& record)
{
    // A loaded component never autosizes: its record says so from the first
    // save on, so that reopening and saving again writes the same record.
    const bool autosize = m_autosize;
    m_autosize = false;
    AX_ElementShape::WriteLayout(record);
    m_autosize = autosize;
    if (m_oldNotation)
        record.SetTag("oldicon", "true");
    else
        record.RemoveTaggedValue("oldicon");
}

void AX_ComponentShape::ReadLayout(const MDiagramElement& record)
{
    m_autosize = false;
    AX_ElementShape::ReadLayout(record);
    wxString text;
    if (record.GetTag("oldicon", text))
        m_oldNotation = text == "true";
    // The base class has just read the icon flag from the record, so this has to come after it.
    m_iconMode = false;
}
