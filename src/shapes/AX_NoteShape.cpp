/*
 * Shows a free text on a page with a folded corner and keeps the page large enough for it. The
 * text lives in m_contents; RebuildText formats it into the single region, FitToText measures the
 * formatted lines and enlarges the note, and OnDrawContents draws from the region. A change to
 * m_contents therefore shows only after RebuildText has run. Measuring needs a canvas, so without
 * one the size stays as it was set.
 */
#include "shapes/AX_NoteShape.h"

#include "model/MDiagramElement.h"
#include "shapes/AX_Style.h"
#include "shapes/AX_TextShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_NoteShape, AX_BoxShape);

AX_NoteShape::AX_NoteShape()
{
    // Leaves exactly one region, which the text methods reach as index 0.
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetFormatMode(0);
    region->SetName("TEXT");
    AddRegion(region);
    AX_NoteShape::SetSize(64.0, 40.0, true);
    AX_NoteShape::ApplyStyle(GetClassStyle());
    m_autosize = false;
    SetAttachmentMode(0);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
    AX_NoteShape::FitToText();
}

void AX_NoteShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // A style without a font leaves the present font in place.
    if (style.GetFont())
        m_font = style.GetFont();
    ApplyStyleToRegions(*this, style);
}

void AX_NoteShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    // The page outline has five corners, its top right one cut off by kFold; the triangle drawn
    // afterwards fills in the turned-down corner with the same pen and brush.
    const wxPoint page[] = {{oglRound(right - kFold), oglRound(top)},
                            {oglRound(left), oglRound(top)},
                            {oglRound(left), oglRound(bottom)},
                            {oglRound(right), oglRound(bottom)},
                            {oglRound(right), oglRound(top + kFold)}};
    oglDrawPolygon(dc, 5, page);
    const wxPoint fold[] = {{oglRound(right - kFold), oglRound(top)},
                            {oglRound(right - kFold), oglRound(top + kFold)},
                            {oglRound(right), oglRound(top + kFold)}};
    oglDrawPolygon(dc, 3, fold);
}

void AX_NoteShape::OnDrawContents(wxDC& dc)
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_textColour);
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    // Comes after m_textColour has been set, so the region's own colour wins where it has one.
    if (const wxColour* colour = region->GetActualColourObject())
        dc.SetTextForeground(*colour);
    double proportionX = 0.0;
    double proportionY = 0.0;
    region->GetProportion(&proportionX, &proportionY);
    const double top = GetY() - m_height / 2.0;
    // A negative proportion gives each region an equal share of the height. Otherwise text 30 high
    // in a note 40 high has the proportion 0.75, so its band is 30 and is centred 15 below the
    // top.
    double band = proportionY < 0.0 ? m_height / GetNumberOfTextRegions() : m_height * proportionY;
    // The proportion can exceed 1, as FitToText works it out before the note grows: text 60 high
    // in a note 40 high gives 1.5. The limit keeps the band inside the note.
    band = std::min(band, m_height);
    oglDrawFormattedText(dc, region->GetFormattedText(), GetX(), top + band / 2.0, m_width - 6.0,
                         band - 2.0, region->GetFormatMode());
}

void AX_NoteShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    ShowShapeStatus(wxString());
}

// The size is a request: with a canvas, FitToText raises it to at least 30 by 40 and to whatever
// the text needs. The third argument is ignored.
void AX_NoteShape::SetSize(double width, double height, bool)
{
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    FitToText();
}

void AX_NoteShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

void AX_NoteShape::RebuildText(wxDC& dc)
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    region->SetFormatMode(0);
    // The width of 1000 is provisional; FitToText replaces it with the measured width of the
    // widest line.
    region->SetSize(1000.0, region->GetHeight());
    region->SetText(m_contents);
    FormatText(dc, m_contents, 0);
    FitToText();
}

void AX_NoteShape::FitToText()
{
    wxShapeCanvas* canvas = GetCanvas();
    wxShapeRegion* region = GetRegion(0);
    if (!canvas || !region)
        return;
    // Taken before any size change, because the position is the note's centre. Growing from these
    // values keeps the left and top edges still and extends the note to the right and downwards.
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    // Starting from 10 by 10 lets an autosized note shrink as well as grow, since the minimum of
    // 30 by 40 below always exceeds it. Other notes only grow here.
    if (m_autosize) {
        SetAttachmentSize(10.0, 10.0);
        m_width = 10.0;
        m_height = 10.0;
    }

    // The room of the lines: the widest one and their heights together.
    double tw = 0.0;
    double th = 0.0;
    if (!region->GetFormattedText().empty()) {
        ShapeCanvasDC dc(canvas);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        for (const wxShapeTextLine& line : region->GetFormattedText()) {
            wxCoord w = 0;
            wxCoord h = 0;
            // An empty line is measured as the letter m, so that a blank line in the text still
            // takes up its height.
            oglGetTextExtent(dc, line.GetText().empty() ? wxString("m") : line.GetText(), &w, &h);
            tw = std::max(tw, static_cast<double>(w));
            th += h;
        }
    }
    region->SetSize(tw, th);
    region->SetPosition(3.0, 1.0);
    region->SetProportions(0.0, m_height > 0.0 ? th / m_height : 0.0);

    // Text 100 by 30 asks for 118 by 40, the height being lifted from 35. A note of 64 by 40 then
    // becomes 118 wide, its centre moves right by 27, and its height stays.
    const double pw = std::max(tw + 18.0, 30.0);
    const double ph = std::max(th + 5.0, 40.0);
    bool grew = false;
    if (pw > m_width) {
        m_width = pw;
        SetX(left + pw / 2.0);
        grew = true;
    }
    if (ph > m_height) {
        m_height = ph;
        SetY(top + ph / 2.0);
        grew = true;
    }
    if (grew)
        SetAttachmentSize(m_width, m_height);
    if (m_autosize) {
        SetX(left + m_width / 2.0);
        SetY(top + m_height / 2.0);
    }
}

void AX_NoteShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    // A copy target of another class receives only what the base class copies.
    if (auto* target = wxDynamicCast(&copy, AX_NoteShape))
        target->m_contents = m_contents;
}

bool AX_NoteShape::IsEqual(const AX_BoxShape& other) const
{
    const auto* note = wxDynamicCast(&other, AX_NoteShape);
    // The cast gives null for a shape that is not a note, so the pointer is tested before its
    // contents are compared.
    return AX_BoxShape::IsEqual(other) && note && note->m_contents == m_contents;
}

void AX_NoteShape::WriteLayout(MDiagramElement& record)
{
    AX_BoxShape::WriteLayout(record);
    record.SetTag("contents", m_contents);
}

void AX_NoteShape::ReadLayout(const MDiagramElement& record)
{
    AX_BoxShape::ReadLayout(record);
    record.GetTag("contents", m_contents);
    // Rebuilding opens a drawing context on the canvas, so a note read without one only stores its
    // text and needs RebuildText once it has a canvas.
    if (GetCanvas())
        RebuildText();
}
