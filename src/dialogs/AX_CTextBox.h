#pragma once
// The box that asks for one line of text: a prompt, a text field, OK and
// Cancel. A plain toolkit dialog: OK and Enter end it with OK, Cancel, Escape
// and the close box with Cancel.

#include <wx/dialog.h>

class AX_TextCtrl;

class AX_CTextBox : public wxDialog
{
public:
    AX_CTextBox(wxWindow* parent, const wxString& prompt, const wxString& title,
                const wxString& initial);

    AX_TextCtrl* GetTextField() const { return m_text; }

private:
    AX_TextCtrl* m_text = nullptr;

    wxDECLARE_CLASS(AX_CTextBox);
};

// Asks for one line of text in an AX_CTextBox over `parent` (the main window
// when null), run through the modal-run seam. The text entered, or the empty
// text when the box was cancelled: an empty OK and a Cancel look the same.
wxString AskText(const wxString& prompt, const wxString& title, const wxString& initial,
                 wxWindow* parent);
