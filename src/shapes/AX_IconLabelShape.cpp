#include "shapes/AX_IconLabelShape.h"

#include "shapes/AX_Style.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/tokenzr.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_IconLabelShape, wxRectangleShape);

AX_IconLabelShape::AX_IconLabelShape() : AX_IconLabelShape(nullptr, true, 10.0, 10.0) {}

AX_IconLabelShape::AX_IconLabelShape(wxShape* owner, bool centred, double width, double height)
    : wxRectangleShape(width, height), m_owner(owner), m_centred(centred)
{
    if (wxShapeRegion* region = GetRegion(0))
        region->SetFormatMode(centred ? TextFormat::kCentreHorizontal | TextFormat::kCentreVertical
                                      : TextFormat::kCentreVertical);
}

void AX_IconLabelShape::OnDraw(wxDC& dc)
{
    // Only the frame of a selected owner's label; the label has no box.
    if (!m_framed || !m_owner || !m_owner->Selected())
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (GetPen())
        dc.SetPen(*GetPen());
    dc.DrawRectangle(static_cast<wxCoord>(GetX() - m_width / 2.0 + 0.5),
                     static_cast<wxCoord>(GetY() - m_height / 2.0 + 0.5),
                     static_cast<wxCoord>(m_width + 0.5), static_cast<wxCoord>(m_height + 0.5));
}

void AX_IconLabelShape::OnDrawContents(wxDC& dc)
{
    if (m_separator && m_owner) {
        double ownerWidth = 0.0;
        double ownerHeight = 0.0;
        m_owner->GetBoundingBoxMax(&ownerWidth, &ownerHeight);
        const double left = m_owner->GetX() - ownerWidth / 2.0;
        const auto y = static_cast<int>(GetY() - m_height);
        const wxColour colour = m_owner->GetPen() ? m_owner->GetPen()->GetColour() : *wxBLACK;
        if (IsExportMode()) {
            dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
            const wxPoint points[] = {{static_cast<int>(left), y},
                                      {static_cast<int>(left + ownerWidth), y}};
            DrawDottedPolyline(dc, 2, points);
        }
        else {
            dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
            dc.DrawLine(static_cast<int>(left), y, static_cast<int>(left + ownerWidth), y);
        }
    }
    wxRectangleShape::OnDrawContents(dc);
}

void AX_IconLabelShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_IconLabelShape);
    if (!target)
        return;
    target->m_owner = m_owner;
    target->m_centred = m_centred;
    target->m_framed = m_framed;
    target->m_movable = m_movable;
    target->m_operandLabel = m_operandLabel;
    target->m_separator = m_separator;
}

void AX_IconLabelShape::ResetWidth()
{
    m_width = 1000.0;
    if (wxShapeRegion* region = GetRegion(0))
        region->SetSize(1000.0, region->GetHeight());
}

void AX_IconLabelShape::SetText(const wxString& text)
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    region->SetText(text);
    ShapeRecordingDC dc;
    if (wxFont* font = region->GetFont() ? region->GetFont() : g_oglNormalFont)
        dc.SetFont(*font);
    FormatText(dc, text, 0);
}

const wxString& AX_IconLabelShape::GetText() const
{
    static const wxString empty;
    wxShapeRegion* region = GetRegion(0);
    return region ? region->GetText() : empty;
}

void AX_IconLabelShape::FitToText()
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    const wxFont* font = region->GetFont() ? region->GetFont() : g_oglNormalFont;
    int widest = 0;
    int height = 0;
    wxStringTokenizer lines(region->GetText(), "\n", wxTOKEN_RET_EMPTY_ALL);
    do {
        wxCoord w = 0;
        wxCoord h = 0;
        const wxString line = lines.HasMoreTokens() ? lines.GetNextToken() : wxString();
        if (font)
            ShapeTextMeasurer::Current().GetTextExtent(line.empty() ? wxString("X") : line, *font,
                                                       &w, &h);
        widest = std::max(widest, line.empty() ? 0 : static_cast<int>(w));
        height += h;
    } while (lines.HasMoreTokens());
    SetSize(widest + 2.0 * kMargin, height + 2.0 * kMargin);
    SetText(region->GetText());
}

void AX_IconLabelShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    if (wxShapeRegion* region = GetRegion(0)) {
        region->SetColour(style.GetTextColour());
        if (style.GetFont())
            region->SetFont(style.GetFont());
    }
}
