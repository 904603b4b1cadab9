/*
 * Paints a ruler and keeps its marker at the mouse position. SetMarker turns a screen coordinate
 * into a client one, stores it and invalidates two narrow stripes; the paint handler then redraws
 * scale, band and marker through Draw. The orientation decides which coordinate counts throughout.
 */
#include "app/AX_IndexBar.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

namespace {

const wxColour kScaleColour(200, 222, 252);
const wxColour kBandColour(220, 220, 220);
const wxColour kMarkerColour(0, 0, 160);

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AX_IndexBar, wxControl);

wxBEGIN_EVENT_TABLE(AX_IndexBar, wxControl)
    EVT_PAINT(AX_IndexBar::OnPaint)
wxEND_EVENT_TABLE()

AX_IndexBar::AX_IndexBar(wxWindow* parent, wxWindowID id, unsigned char orientation,
                         const wxPoint& position, const wxSize& size, long style,
                         const wxValidator& validator, const wxString& name)
    : wxControl(parent, id, position, size, style, validator, name), m_orientation(orientation)
{
    // The buffered paint context used in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void AX_IndexBar::SetMarker(int screenCoordinate)
{
    // One value serves for both coordinates, as just the one along the scale is read.
    const wxPoint client = ScreenToClient(wxPoint(screenCoordinate, screenCoordinate));
    const int wanted = IsHorizontal() ? client.x : client.y;
    if (wanted == m_marker)
        return;
    // Taken before the marker changes; otherwise the old lines would stay on the screen.
    const wxRect before = StripeAt(m_marker);
    m_marker = wanted;
    RefreshRect(before, false);
    RefreshRect(StripeAt(m_marker), false);
}

wxRect AX_IndexBar::StripeAt(int position) const
{
    const wxSize size = GetClientSize();
    return IsHorizontal() ? wxRect(position, 0, 2, size.y) : wxRect(0, position, size.x, 2);
}

void AX_IndexBar::Draw(wxDC& dc, const wxSize& size) const
{
    const int w = size.x - 1;
    const int h = size.y - 1;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(kScaleColour));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetBrush(wxBrush(kBandColour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (IsHorizontal()) {
        // At a height of 15, h is 14 and the band is the single row y = 12. Long ticks start at y
        // = 2, short ones at 8.
        dc.DrawRectangle(0, h - h / 5, w, h / 5 - 1);
        dc.SetPen(*wxBLACK_PEN);
        for (int x = 0; x < w; x += 4)
            dc.DrawLine(x, x % 20 == 0 ? 2 : h - 6, x, h);
    } else {
        dc.DrawRectangle(w - w / 3, 0, w / 3 - 1, h);
        dc.SetPen(*wxBLACK_PEN);
        for (int y = 0; y < h; y += 4)
            dc.DrawLine(y % 20 == 0 ? 2 : w - 6, y, w, y);
    }
    // Drawn last, so that the marker lies over the ticks.
    dc.SetPen(wxPen(kMarkerColour, 1));
    for (int offset = 0; offset < 2; ++offset) {
        const int at = m_marker + offset;
        if (IsHorizontal())
            dc.DrawLine(at, 0, at, size.y);
        else
            dc.DrawLine(0, at, size.x, at);
    }
}

void AX_IndexBar::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}
