/*
 * Answers modal runs from a first-in, first-out queue and feeds synthetic input to windows. The
 * constructor hooks the object in as the modal runner, Expect fills the queue, and Run takes one
 * entry for a matching dialog and calls its driver before returning. The free functions are for
 * drivers to work a dialog with: three send an event straight to a window, while TypeAsUser
 * simulates pointer and keyboard.
 */
#include "support/ScriptedDialogs.h"

#include "dialogs/AX_Dialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace kvtest {

ScriptedDialogs::ScriptedDialogs() : m_previous(SetModalRunner(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    // Instances must end in reverse order of creation, since each puts back the runner it found.
    SetModalRunner(m_previous);
    for (const Pending& pending : m_expected)
        ADD_FAILURE() << "expected dialog \"" << pending.title << "\" was not run";
}

ScriptedDialogs& ScriptedDialogs::Expect(const wxString& title, Driver driver)
{
    m_expected.push_back({title, std::move(driver)});
    return *this;
}

int ScriptedDialogs::Run(wxDialog& dialog)
{
    const wxString title = dialog.GetTitle();
    m_titles.push_back(title);
    if (m_expected.empty() || m_expected.front().title != title) {
        ADD_FAILURE() << "unexpected dialog \"" << title << "\""
                      << (m_expected.empty() ? wxString()
                                             : ", expected \"" + m_expected.front().title + "\"");
        return kDialogCancel;
    }
    // The entry leaves the queue before the driver runs, so a dialog opened from inside the driver
    // is matched against the next entry.
    const Driver driver = std::move(m_expected.front().driver);
    m_expected.pop_front();
    // Clears any code left by an earlier run of the same dialog object.
    dialog.SetReturnCode(0);
    dialog.Show();
    if (driver)
        driver(dialog);
    if (dialog.IsShown()) {
        ADD_FAILURE() << "dialog \"" << title << "\" was left open";
        dialog.Hide();
        return kDialogCancel;
    }
    return dialog.GetReturnCode();
}

void PressButton(wxWindow& window, int id)
{
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    ASSERT_TRUE(button->IsEnabled()) << "button " << id << " is disabled";
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void ChooseEntry(wxChoice& choice, const wxString& text)
{
    const int index = choice.FindString(text, true);
    ASSERT_NE(index, wxNOT_FOUND) << "no entry " << text;
    // SetSelection sends no event itself, so handlers are reached only through the one built
    // below.
    choice.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetEventObject(&choice);
    event.SetInt(index);
    event.SetString(text);
    choice.ProcessWindowEvent(event);
}

void SendCharHook(wxWindow& window, int keyCode, int modifiers)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetEventObject(&window);
    wxWindow* top = wxGetTopLevelParent(&window);
    (top ? top : &window)->ProcessWindowEvent(event);
}

void TypeAsUser(wxWindow& window, const wxString& text)
{
    // Lets pending events be handled, sleeping 5 ms a round, and stops once the window is hidden.
    const auto settle = [&window](int rounds) {
        for (int i = 0; i < rounds && window.IsShown(); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    };
    wxUIActionSimulator keys;
    const wxPoint inside = window.GetScreenRect().GetPosition() + wxPoint(20, 40);
    keys.MouseMove(inside);
    // Waits at most 200 rounds, about a second of sleep, for the pointer to arrive.
    for (int i = 0; i < 200 && wxGetMousePosition() != inside; ++i)
        settle(1);
    settle(10);
    for (const wxUniChar c : text) {
        if (!window.IsShown())
            return;
        if (c == '\n')
            keys.Char(WXK_RETURN);
        else
            keys.Text(wxString(c).utf8_str());
        settle(10);
    }
    settle(20);
}

} // namespace kvtest
