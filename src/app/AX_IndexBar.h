#pragma once
// A ruler along the top (horizontal) or the left (vertical) of the diagram
// area: a light-blue scale with a tick every 4 pixels, a long tick every 20,
// a grey band along the outer edge, and a two-pixel marker line that the main
// window moves to the mouse position. The marker is drawn by the paint
// handler; moving it repaints the old and the new stripe.

#include <wx/control.h>

class wxDC;

class AX_IndexBar : public wxControl
{
public:
    static constexpr int kThickness = 15;
    static constexpr unsigned char kHorizontal = 2;
    static constexpr unsigned char kVertical = 1;

    AX_IndexBar() = default;
    AX_IndexBar(wxWindow* parent, wxWindowID id, unsigned char orientation,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxBORDER_NONE, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "indexbar");

    bool IsHorizontal() const { return m_orientation == kHorizontal; }
    // Moves the marker to a screen coordinate (x for a horizontal ruler, y for
    // a vertical one).
    void SetMarker(int screenCoordinate);
    // The marker's place in client coordinates along the scale.
    int GetMarker() const { return m_marker; }

    // Draws scale, band and marker for a client area of that size.
    void Draw(wxDC& dc, const wxSize& size) const;

private:
    void OnPaint(wxPaintEvent& event);
    // The client rectangle of the marker's two lines at a position.
    wxRect StripeAt(int position) const;

    unsigned char m_orientation = kVertical;
    int m_marker = 0;

    wxDECLARE_DYNAMIC_CLASS(AX_IndexBar);
    wxDECLARE_EVENT_TABLE();
};
