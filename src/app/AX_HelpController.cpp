#include "app/AX_HelpController.h"

#include "dialogs/DialogPlacement.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/helpwnd.h>

#include <algorithm>

namespace {

// A frame that does not keep the program running on its own: when the main
// window closes, the program ends and the help frame with it.
class HelpFrame : public wxFrame
{
public:
    HelpFrame(const wxString& title, const wxPoint& position, const wxSize& size)
        : wxFrame(nullptr, wxID_ANY, title, position, size)
    {
    }
    bool ShouldPreventAppExit() const override { return false; }
};

} // namespace

AX_HelpController::AX_HelpController(int style) : wxHtmlHelpController(style), m_style(style) {}

AX_HelpController::~AX_HelpController()
{
    // The window in the frame knows this controller: it goes first, while
    // the controller is whole.
    if (wxFrame* frame = m_helpFrame) {
        Forget();
        frame->Unbind(wxEVT_CLOSE_WINDOW, &AX_HelpController::OnFrameClose, this);
        frame->Unbind(wxEVT_DESTROY, &AX_HelpController::OnFrameDestroy, this);
        delete frame;
    }
}

wxWindow* AX_HelpController::CreateHelpWindow()
{
    // Once the window is in the frame, the toolkit's own preparation of an
    // embedded window runs; without it the window's bars are laid out at
    // negative sizes when it opens.
    if (m_helpFrame && m_helpWindow)
        return wxHtmlHelpController::CreateHelpWindow();
    wxString title = "Help";
    if (!m_helpData.GetBookRecArray().IsEmpty())
        title = m_helpData.GetBookRecArray()[0].GetTitle();
    // Placed by the program, not left to the window manager, which may open
    // it partly below the screen's edge.
    const wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const int display = main ? wxDisplay::GetFromWindow(main) : wxNOT_FOUND;
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxRect place =
        FramePlace(wxSize(kFrameWidth, kFrameHeight), main ? main->GetRect() : screen, screen);
    auto* frame = new HelpFrame(title, place.GetPosition(), place.GetSize());
    auto* window = new wxHtmlHelpWindow(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize(),
                                        wxTAB_TRAVERSAL | wxNO_BORDER, m_style, &m_helpData);
    SetHelpWindow(window);
    m_helpFrame = frame;
    frame->Bind(wxEVT_CLOSE_WINDOW, &AX_HelpController::OnFrameClose, this);
    frame->Bind(wxEVT_DESTROY, &AX_HelpController::OnFrameDestroy, this);
    return window;
}

wxRect AX_HelpController::FramePlace(const wxSize& size, const wxRect& main, const wxRect& screen)
{
    wxRect place(DialogPositionOverFrame(main), size);
    place.width = std::min(place.width, screen.width);
    place.height = std::min(place.height, screen.height);
    place.x = std::clamp(place.x, screen.x, screen.GetRight() + 1 - place.width);
    place.y = std::clamp(place.y, screen.y, screen.GetBottom() + 1 - place.height);
    return place;
}

void AX_HelpController::DestroyHelpWindow()
{
    CloseHelpFrame();
}

bool AX_HelpController::ShowContents()
{
    // The frame and its window are made first; the contents are then shown
    // in the window the toolkit has prepared.
    CreateHelpWindow();
    const bool shown = DisplayContents();
    ShowFrame();
    return shown;
}

bool AX_HelpController::ShowSection(const wxString& title)
{
    // A new window holds the book's contents before it turns to a section.
    if (!m_helpFrame) {
        CreateHelpWindow();
        DisplayContents();
    }
    bool shown = Display(title);
    if (!shown)
        shown = KeywordSearch(title);
    ShowFrame();
    return shown;
}

void AX_HelpController::ShowFrame()
{
    if (!m_helpFrame)
        return;
    if (m_helpFrame->IsShown()) {
        m_helpFrame->Raise();
        return;
    }
    // Laid out once the book is in the window, then shown.
    m_helpFrame->Layout();
    m_helpFrame->Show();
}

void AX_HelpController::CloseHelpFrame()
{
    if (m_helpFrame)
        m_helpFrame->Close(true);
}

void AX_HelpController::OnFrameClose(wxCloseEvent& /*event*/)
{
    // Forgotten at once, so that opening help again before the frame is
    // gone makes a new one instead of showing the dying one.
    wxFrame* frame = m_helpFrame;
    Forget();
    if (frame)
        frame->Destroy();
}

void AX_HelpController::OnFrameDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == m_helpFrame)
        Forget();
}

void AX_HelpController::Forget()
{
    // A window on its way out would otherwise clear the controller's
    // pointer to the next one when it is finally deleted.
    if (m_helpWindow)
        m_helpWindow->SetController(nullptr);
    m_helpWindow = nullptr;
    m_helpFrame = nullptr;
}
