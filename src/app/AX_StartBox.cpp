/*
 * Shows a start-up picture with a build text in a frame fitted to it. The frame loads the bitmap
 * and gives it to a child panel, whose paint handler writes the text into its bitmap and then
 * copies the whole to the screen. Popup and Dismiss form a pair, and each does nothing when the
 * window is already in the state it would bring about.
 */
#include "app/AX_StartBox.h"

#include "app/AX_Images.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

AX_StartBoxPanel::AX_StartBoxPanel(AX_StartBox* owner, const wxBitmap& bitmap,
                                   const wxPoint& position, int width, int height, long style)
    : wxPanel(owner, wxID_ANY, position, wxSize(width, height), style, "panel"),
      m_bitmap(bitmap),
      m_buildFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()),
      m_owner(owner)
{
    Bind(wxEVT_PAINT, &AX_StartBoxPanel::OnPaint, this);
}

void AX_StartBoxPanel::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void AX_StartBoxPanel::Draw(wxDC& target)
{
    // A picture that could not be loaded leaves the panel without any drawing, text included.
    if (!m_bitmap.IsOk())
        return;
    wxMemoryDC memory;
    memory.SelectObject(m_bitmap);
    if (!memory.IsOk()) {
        memory.SelectObject(wxNullBitmap);
        return;
    }
    memory.SetFont(m_buildFont);
    memory.SetTextForeground(*wxBLACK);
    memory.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString build = "(build 1401)";
    const wxSize extent = memory.GetTextExtent(build);
    // Ends 16 pixels from the right edge: in a picture 400 wide, a text 80 wide starts at 400 - 80
    // - 16 = 304.
    memory.DrawText(build, m_bitmap.GetWidth() - extent.GetWidth() - 16, 172);
    target.Blit(0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight(), &memory, 0, 0);
    memory.SetFont(wxNullFont);
    memory.SelectObject(wxNullBitmap);
}

AX_StartBox::AX_StartBox(wxWindow* parent, const wxString& bitmapName, int width, int height,
                         long style)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, height), style,
              "frame")
{
    const wxBitmap bitmap = AX_Images::GetBitmap(bitmapName);
    const wxSize size = bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
    m_panel = new AX_StartBoxPanel(this, bitmap, wxPoint(0, 0), size.x, size.y, wxBORDER_SIMPLE);
    SetSize(100, 100, size.x, size.y);
    // The client area, not the outer frame, must match the picture. The limits are taken
    // afterwards from the resulting outer size, which keeps the user from resizing the window.
    SetClientSize(size);
    SetMinSize(GetSize());
    SetMaxSize(GetSize());
    Centre(wxBOTH);
}

void AX_StartBox::Popup(bool modal)
{
    if (IsShown())
        return;
    Centre(wxBOTH);
    if (m_panel) {
        Show();
        // Painted through the event loop: the caller yields once after showing.
        m_panel->Refresh();
        Update();
    }
    if (modal) {
        m_modal = true;
        // The disabler works for as long as it exists, so it is held as a member until Dismiss
        // resets it.
        m_disabler = std::make_unique<wxWindowDisabler>(this);
    }
}

void AX_StartBox::Dismiss()
{
    if (!IsShown())
        return;
    Hide();
    if (m_modal) {
        m_modal = false;
        m_disabler.reset();
    }
}
