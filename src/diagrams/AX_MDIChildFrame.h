#pragma once
// The child window of one open diagram. It owns the diagram's view and offers
// every event that reaches it to the view first; activating it makes its
// diagram the current one, closing it closes the view (which stores the
// diagram), and it carries the keyboard shortcuts of the diagram commands.

#include <wx/accel.h>
#include <wx/mdi.h>

#include <vector>

class AX_DiagramView;

class AX_MDIChildFrame : public wxMDIChildFrame
{
public:
    AX_MDIChildFrame(AX_DiagramView* view, wxMDIParentFrame* parent, wxWindowID id,
                     const wxString& title, const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_FRAME_STYLE);
    // Deletes the view, and with it the document and the canvas.
    ~AX_MDIChildFrame() override;

    bool ProcessEvent(wxEvent& event) override;
    virtual void OnActivate(wxActivateEvent& event);
    virtual void OnCloseWindow(wxCloseEvent& event);
    // The diagram shortcuts on, or none (while an edit field or a dialog
    // needs keys such as Delete and Return).
    virtual void SetAccelerators(bool on);

    AX_DiagramView* GetView() const { return m_view; }
    bool AcceleratorsOn() const { return m_acceleratorsOn; }

    // The shortcut table the window installs, in its order.
    static std::vector<wxAcceleratorEntry> AcceleratorEntries();

protected:
    // The view learns whether it is active; true when the palette may follow
    // the window (its view is not closing).
    bool ActivateView(wxActivateEvent& event);

    AX_DiagramView* m_view;
    bool m_acceleratorsOn = false;

private:
    wxDECLARE_CLASS(AX_MDIChildFrame);
    wxDECLARE_EVENT_TABLE();
};
