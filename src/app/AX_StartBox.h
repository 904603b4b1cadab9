#pragma once
// The splash window shown while the program starts: a fixed-size frame that
// takes the size of its picture, with the build text drawn onto the picture.

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <memory>

class AX_StartBox;

class AX_StartBoxPanel : public wxPanel
{
public:
    AX_StartBoxPanel(AX_StartBox* owner, const wxBitmap& bitmap, const wxPoint& position,
                     int width, int height, long style);

    void OnPaint(wxPaintEvent& event);
    // Draws the build text onto the picture and copies the picture to the target.
    void Draw(wxDC& target);

private:
    wxBitmap m_bitmap;
    wxFont m_buildFont;
    AX_StartBox* m_owner;
};

class AX_StartBox : public wxFrame
{
public:
    AX_StartBox(wxWindow* parent, const wxString& bitmapName, int width, int height, long style);

    // Shows the window (nothing when shown already); modal disables the other
    // top-level windows until Dismiss.
    void Popup(bool modal);
    void Dismiss();

    AX_StartBoxPanel* GetPanel() const { return m_panel; }

private:
    AX_StartBoxPanel* m_panel = nullptr;
    bool m_modal = false;
    std::unique_ptr<wxWindowDisabler> m_disabler;
};
