/*
 * Shows free text in a box that shrinks and grows to fit it. The raw text is in m_contents;
 * RebuildText hands it to region 0 and formats it, then FitToText measures the formatted lines and
 * resizes the shape. Drawing uses the formatted lines, so changed contents show only after a
 * rebuild. Fitting needs a canvas to measure on; without one the size stays as set.
 */
#include "shapes/AX_TextShape.h"

#include "model/MDiagramElement.h"
#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_TextShape, AX_BoxShape);

// Covers every text region of the shape. A region keeps its present font when the style can supply
// none.
void ApplyStyleToRegions(wxShape& shape, const AX_Style& style)
{
    for (int index = 0; index < shape.GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = shape.GetRegion(index);
        if (!region)
            continue;
        if (style.GetFont())
            region->SetFont(style.GetFont());
        region->SetColour(style.GetTextColour());
        region->SetActualPen(style.GetPen());
    }
}

AX_TextShape::AX_TextShape()
{
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetFormatMode(0);
    region->SetName("0");
    AddRegion(region);
    AX_TextShape::SetSize(10.0, 10.0, true);
    // Has to come before the transparent pen and brush are set below, because ApplyStyle sets the
    // style's visible ones.
    AX_TextShape::ApplyStyle(GetClassStyle());
    SetAttachmentMode(0);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
    // Only the font and the text colour of the style show.
    SetPen(wxTRANSPARENT_PEN);
    SetBrush(wxTRANSPARENT_BRUSH);
    AX_TextShape::FitToText();
}

void AX_TextShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    if (style.GetFont())
        m_font = style.GetFont();
    ApplyStyleToRegions(*this, style);
}

void AX_TextShape::OnDraw(wxDC& dc)
{
    // A text has no outline: the context only takes the pens it would use.
    if (m_pen)
        dc.SetPen(g_oglTransparentPen ? *g_oglTransparentPen : *wxTRANSPARENT_PEN);
    if (m_brush)
        dc.SetBrush(*m_brush);
}

void AX_TextShape::OnDrawContents(wxDC& dc)
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    // The shape's own text colour is the fallback; a colour set on the region replaces it further
    // down.
    dc.SetTextForeground(m_textColour);
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    if (const wxColour* colour = region->GetActualColourObject())
        dc.SetTextForeground(*colour);
    oglDrawFormattedText(dc, region->GetFormattedText(), GetX(), GetY(), m_width - 2.0, m_height,
                         region->GetFormatMode());
}

void AX_TextShape::Select(bool select, wxDC* dc)
{
    // Calls wxShape directly, passing over AX_BoxShape, and then sets an empty status text.
    wxShape::Select(select, dc);
    ShowShapeStatus(wxString());
}

// With a canvas, the given size only fixes the top left corner, and the text then decides the
// size. At x = 100 a width of 50 puts the left edge at 75; if the text needs 30, x becomes 90.
void AX_TextShape::SetSize(double width, double height, bool)
{
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    FitToText();
}

void AX_TextShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

void AX_TextShape::RebuildText(wxDC& dc)
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    region->SetText(m_contents);
    // Gives the text a wide region to be formatted in, instead of the narrow one left by the last
    // fit; FitToText shrinks it again. The font goes into the context before formatting, so that
    // measuring uses the right one.
    region->SetSize(1000.0, region->GetHeight());
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    FormatText(dc, m_contents, 0);
    FitToText();
}

void AX_TextShape::FitToText()
{
    wxShapeCanvas* canvas = GetCanvas();
    wxShapeRegion* region = GetRegion(0);
    if (!canvas || !region)
        return;
    // The corner must be taken before the size is reset, since x and y are the centre and would
    // otherwise give a different corner.
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    // Starting again from 10 x 10 lets the box shrink when the text gets shorter.
    SetAttachmentSize(10.0, 10.0);
    m_width = 10.0;
    m_height = 10.0;

    ShapeCanvasDC dc(canvas);
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    double tw = 0.0;
    double th = 0.0;
    if (!region->GetFormattedText().empty())
        oglGetCentredTextExtent(dc, region->GetFormattedText(), GetX(), GetY(), m_width, m_height,
                                &tw, &th);
    tw += 4.0;
    region->SetSize(tw, th);
    region->SetPosition(1.0, 0.0);
    tw = std::max(tw, 5.0);
    th = std::max(th, 4.0);
    // If either side is too big, both are taken from the text: 44 x 8 replaces 10 x 10 entirely.
    // An empty text comes to 5 x 4 and leaves the box at 10 x 10.
    if (tw > m_width || th > m_height) {
        SetAttachmentSize(tw, th);
        m_width = tw;
        m_height = th;
    }
    // Moves the centre so that the corner stays put: with the left edge at 50 and a new width of
    // 44, x becomes 72.
    SetX(left + m_width / 2.0);
    SetY(top + m_height / 2.0);
}

void AX_TextShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    if (auto* target = wxDynamicCast(&copy, AX_TextShape))
        target->m_contents = m_contents;
}

bool AX_TextShape::IsEqual(const AX_BoxShape& other) const
{
    // The cast gives null for a shape of another class, which then counts as unequal.
    const auto* text = wxDynamicCast(&other, AX_TextShape);
    return AX_BoxShape::IsEqual(other) && text && text->m_contents == m_contents;
}

void AX_TextShape::WriteLayout(MDiagramElement& record)
{
    AX_BoxShape::WriteLayout(record);
    record.SetTag("contents", m_contents);
}

void AX_TextShape::ReadLayout(const MDiagramElement& record)
{
    AX_BoxShape::ReadLayout(record);
    record.GetTag("contents", m_contents);
    // Without a canvas the text is only stored, and a later RebuildText has to format it.
    if (GetCanvas())
        RebuildText();
}
