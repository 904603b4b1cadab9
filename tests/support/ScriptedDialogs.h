#pragma once
// The scripted side of the modal-run seam for GUI tests. Every modal run must
// have been expected with the dialog's title; the dialog is then shown
// modeless and handed to the test's driver, which sets its controls and
// presses a button, and the run returns the code the dialog ended with. An
// unexpected dialog, or one the driver leaves open, fails the running test
// and ends as cancelled, so no test ever blocks on a modal dialog.

#include "dialogs/ModalRun.h"

#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxChoice;
class wxDialog;
class wxWindow;

namespace kvtest {

class ScriptedDialogs : public IModalRunner
{
public:
    using Driver = std::function<void(wxDialog&)>;

    // Installs itself as the runner; the destructor puts the earlier one back
    // and fails the test for every expected dialog that was not run.
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Expects the next modal run to be of a dialog titled `title`.
    ScriptedDialogs& Expect(const wxString& title, Driver driver);

    int Run(wxDialog& dialog) override;

    // The titles of the dialogs run, in order.
    const std::vector<wxString>& Titles() const { return m_titles; }

private:
    struct Pending
    {
        wxString title;
        Driver driver;
    };
    std::deque<Pending> m_expected;
    std::vector<wxString> m_titles;
    IModalRunner* m_previous = nullptr;
};

// Presses a button of the window by its id, as a click would.
void PressButton(wxWindow& window, int id);
// Selects the entry of a choice as the user would, with its selection event.
void ChooseEntry(wxChoice& choice, const wxString& text);
// Sends the key to the window's top-level parent as the toolkit does before
// the focused control sees it (the character hook).
void SendCharHook(wxWindow& window, int keyCode, int modifiers = 0);
// Types the text through the toolkit as a user does, into whichever control
// of the window has the keyboard focus; a line feed in the text is the Enter
// key. Without a window manager the keyboard follows the pointer, so the
// pointer moves into the window first. Stops early once the window is gone.
void TypeAsUser(wxWindow& window, const wxString& text);

} // namespace kvtest
