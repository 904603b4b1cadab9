#pragma once
// The base of the program's dialogs, built in code: the OK and Cancel
// protocol, the discard question, the help box and the keyboard routing over
// the window names "WFIRST", "WLAST" and "WSINGLE" that pages give their first
// and last controls. A dialog that binds its character hook to OnCharHook
// gets that routing; one that does not keeps the toolkit's own keys, where
// Escape presses Cancel.

#include <wx/dialog.h>

class MElement;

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

    // The keyboard routing; bound by the dialogs that want it.
    virtual void OnCharHook(wxKeyEvent& event);
    // Lays the dialog out again and repaints it.
    virtual void OnSize(wxSizeEvent& event);
    // The OK, Cancel and Help buttons of a dialog's event table.
    virtual void OnOK(wxCommandEvent& event);
    virtual void OnCancel(wxCommandEvent& event);
    virtual void OnHelp(wxCommandEvent& event);
    // Takes over the documentation, tagged values and constraints of a
    // profile stereotype; nothing here.
    virtual void ApplyStereotype(const MElement* source) {}
    // Ends the dialog with OK after the controls were validated and their
    // data transferred; stays open when either refuses. A dialog that is not
    // run modally gets the OK code and is hidden.
    virtual void EndWithOK();
    // Asks "OK to loose changes?"; true when the user answers OK.
    virtual bool ConfirmDiscard();
    // Ends the dialog with Cancel, transferring nothing (hidden with the
    // Cancel code when not run modally).
    virtual void EndWithCancel();
    // The help box of a dialog without help of its own.
    virtual void ShowHelp();
    // While set (from construction on), an Escape that nothing else takes
    // presses OK.
    virtual void SetEscapeAccepts(bool accepts) { m_escapeAccepts = accepts; }
    bool GetEscapeAccepts() const { return m_escapeAccepts; }

private:
    bool m_escapeAccepts = true;

    wxDECLARE_CLASS(AX_Dialog);
};

// The first window named `name` among `start` and its descendants, depth
// first in creation order; null when there is none.
wxWindow* FindNamedUnder(wxWindow* start, const wxString& name);
// The same by window id.
wxWindow* FindIdUnder(wxWindow* start, int id);
