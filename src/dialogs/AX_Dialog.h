#pragma once
// The base of the program's dialogs, built in code: Escape can be made to
// answer OK, and a size event re-lays out the controls.

#include <wx/dialog.h>

// The commands of the dialogs' OK and Cancel buttons (a modal result of
// kDialogCancel means cancelled, any other confirmed) and of the buttons of a
// list page.
constexpr int kDialogOK = 5100;
constexpr int kDialogCancel = 5101;
constexpr int kListNew = 268;
constexpr int kListEdit = 269;
constexpr int kListDelete = 270;
constexpr int kListShift = 271;
constexpr int kListClone = 272;

class AX_Dialog : public wxDialog
{
public:
    AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style, const wxString& name);

    // When set, Escape ends the dialog as OK does.
    void SetEscapeIsOK(bool on) { m_escapeIsOK = on; }
    bool IsEscapeOK() const { return m_escapeIsOK; }

    // Ends the dialog with OK after the controls were validated and their
    // data transferred; stays open when either refuses. A dialog that is not
    // run modally gets the OK code and is hidden.
    void EndWithOK();
    // Ends the dialog with Cancel, transferring nothing (hidden with the
    // Cancel code when not run modally).
    void EndWithCancel();

    // The OK and Cancel buttons of a dialog's event table.
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

protected:
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    bool m_escapeIsOK = false;
};
