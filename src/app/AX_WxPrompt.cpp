/*
 * Answers each prompt request with a modal toolkit dialog or the status bar of the main window.
 * TopFrame looks up the parent window afresh for each request, so nothing here holds on to a
 * window. Methods with an output parameter fill it only after the user confirmed, and tell a
 * cancel by their return value. Yield limits how often long work lets events in and leaves the
 * actual dispatch to RunWaitingEvents, which a derived class can replace.
 */
#include "app/AX_WxPrompt.h"

#include "dialogs/AX_ListSelectDialog.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace {

wxFrame* TopFrame()
{
    // Null before the application object exists or when its top window is no frame; the dialogs
    // then open without a parent.
    return wxTheApp ? wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame) : nullptr;
}

} // namespace

int AX_WxPrompt::MessageBox(const wxString& text, const wxString& title, long style)
{
    return wxMessageBox(text, title, style | wxCENTRE, TopFrame());
}

wxString AX_WxPrompt::FileSelector(const wxString& title, const wxString& defaultDir,
                                   const wxString& defaultFile, const wxString& wildcard, long style)
{
    // The prompt's own style bits are translated one by one, so callers need no toolkit constants
    // and other bits are dropped. A cancelled selection gives an empty string.
    long flags = 0;
    if (style & kFileOpen)
        flags |= wxFD_OPEN;
    if (style & kFileSave)
        flags |= wxFD_SAVE;
    if (style & kFileOverwritePrompt)
        flags |= wxFD_OVERWRITE_PROMPT;
    if (style & kFileMustExist)
        flags |= wxFD_FILE_MUST_EXIST;
    return wxFileSelector(title, defaultDir, defaultFile, wxEmptyString, wildcard, flags, TopFrame());
}

bool AX_WxPrompt::FilesSelector(const wxString& title, const wxString& defaultDir,
                                const wxString& wildcard, std::vector<wxString>& files)
{
    wxFileDialog dialog(TopFrame(), title, defaultDir, wxString(), wildcard,
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxArrayString paths;
    dialog.GetPaths(paths);
    // Replaces what the caller's list held; after a cancel the list is unchanged.
    files.assign(paths.begin(), paths.end());
    return true;
}

wxString AX_WxPrompt::DirSelector(const wxString& message, const wxString& defaultPath)
{
    return wxDirSelector(message, defaultPath, wxDD_DEFAULT_STYLE, wxDefaultPosition, TopFrame());
}

bool AX_WxPrompt::GetText(const wxString& message, const wxString& caption,
                          const wxString& defaultValue, wxString& result)
{
    wxTextEntryDialog dialog(TopFrame(), message, caption, defaultValue);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // An empty text that was confirmed is still a success, which the return value tells apart from
    // a cancel.
    result = dialog.GetValue();
    return true;
}

int AX_WxPrompt::GetSingleChoice(const wxString& message, const wxString& caption,
                                 const std::vector<wxString>& choices, int initial)
{
    AX_ListSelectDialog dialog(TopFrame(), message, caption, choices);
    // An index outside the list, such as -1, means no preselection.
    if (initial >= 0 && initial < static_cast<int>(choices.size()))
        dialog.SetSelection(initial);
    return dialog.ShowModal() == kDialogOK ? dialog.GetSelectedIndex() : -1;
}

bool AX_WxPrompt::ChooseColour(PromptColour& colour, bool hasInitial)
{
    wxColourData data;
    if (hasInitial) {
        // The field's colour is both the starting colour and the first custom one.
        const wxColour initial(colour.red, colour.green, colour.blue);
        data.SetColour(initial);
        data.SetCustomColour(0, initial);
    }
    wxColourDialog dialog(TopFrame(), &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Read from the dialog's own data, since the dialog works on a copy of what it was given.
    const wxColour chosen = dialog.GetColourData().GetColour();
    colour.red = chosen.Red();
    colour.green = chosen.Green();
    colour.blue = chosen.Blue();
    return true;
}

void AX_WxPrompt::SetStatusText(const wxString& text, int field)
{
    wxFrame* frame = TopFrame();
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    // Through the window, which knows what a menu's help has put aside.
    if (bar && field >= 0 && field < bar->GetFieldsCount())
        frame->SetStatusText(text, field);
}

void AX_WxPrompt::Yield()
{
    // Real time, not the program's replaceable clock: this only paces repaints.
    const auto now = std::chrono::steady_clock::now();
    // The flag lets the first call through, when no earlier time exists to compare with. After a
    // yield at 0 ms, calls at 40 and 99 ms return at once and one at 100 ms runs.
    if (m_yielded && now - m_lastYield < kYieldInterval)
        return;
    // Noted before the events run, so that a handler calling Yield again within the interval
    // returns instead of nesting another round.
    m_yielded = true;
    m_lastYield = now;
    RunWaitingEvents();
}

void AX_WxPrompt::RunWaitingEvents()
{
    // Only repaint and user input events are handled; timer and other kinds stay queued, so their
    // handlers do not run in the middle of the caller's work.
    if (wxTheApp)
        wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

void AX_WxPrompt::BeginBusy()
{
    // The toolkit counts these calls, so busy sections may nest; the cursor returns with the last
    // matching end.
    wxBeginBusyCursor();
}

void AX_WxPrompt::EndBusy()
{
    // An end without a begin is ignored, as the toolkit expects the calls to be paired.
    if (wxIsBusy())
        wxEndBusyCursor();
}
