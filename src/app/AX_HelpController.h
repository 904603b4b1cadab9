#pragma once
// The program's help book in a frame of the program's own: the toolkit's
// help window embedded in a plain frame. The toolkit's own help frame lays
// out its toolbar and scroll bars at negative sizes when it opens and writes
// warnings on the error stream; a frame that lays the window out once it
// holds the book opens without them. The frame can be closed and opened
// again; it is closed when the controller goes, and never keeps the program
// running once the main window is gone.

#include <wx/gdicmn.h>
#include <wx/html/helpctrl.h>

class wxFrame;

class AX_HelpController : public wxHtmlHelpController
{
public:
    explicit AX_HelpController(int style);
    ~AX_HelpController() override;

    // The book's contents in the help frame, made and shown first.
    bool ShowContents();
    // The book's section with the title; a search for it when no entry has
    // that title.
    bool ShowSection(const wxString& title);
    // The help frame while it is open, or null.
    wxFrame* GetHelpFrame() const { return m_helpFrame; }
    // Closes the help frame when it is open.
    void CloseHelpFrame();

    static constexpr int kFrameWidth = 760;
    static constexpr int kFrameHeight = 560;

    // Where the help frame of `size` opens: over the main window at `main`,
    // as the dialogs do, then moved (and shrunk where it must be) so that it
    // lies whole inside `screen`, the screen's room for windows.
    static wxRect FramePlace(const wxSize& size, const wxRect& main, const wxRect& screen);

protected:
    wxWindow* CreateHelpWindow() override;
    void DestroyHelpWindow() override;

private:
    void ShowFrame();
    void OnFrameClose(wxCloseEvent& event);
    void OnFrameDestroy(wxWindowDestroyEvent& event);
    // Lets go of the frame and of the help window in it.
    void Forget();

    int m_style;
    wxFrame* m_helpFrame = nullptr;
};
