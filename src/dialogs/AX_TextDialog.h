#pragma once
// The dialogs of the two diagram boxes that hold nothing but a text of several
// lines: a free text box (AX_TextDialog) and a note (AX_NoteDialog). One
// multi-line field with OK and Cancel; OK writes the field's whole text, as
// typed, into the caller's text; Cancel and Escape leave it alone.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class wxButton;

class AX_TextDialog : public AX_Dialog
{
public:
    // The id of a text box's field.
    static constexpr int kTextFieldId = 6001;

    // `text` must outlive the dialog; it changes only when OK is pressed.
    AX_TextDialog(wxWindow* parent, const wxString& title, wxString& text,
                  wxWindowID fieldId = kTextFieldId);

    void EndWithOK() override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* GetTextField() const { return m_field; }

private:
    AX_TextCtrl* m_field = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxString& m_text;

    wxDECLARE_CLASS(AX_TextDialog);
    wxDECLARE_EVENT_TABLE();
};

// A note's text: the same dialog, its field without an id of its own.
class AX_NoteDialog : public AX_TextDialog
{
public:
    AX_NoteDialog(wxWindow* parent, const wxString& title, wxString& text)
        : AX_TextDialog(parent, title, text, wxID_ANY)
    {
    }

    wxDECLARE_CLASS(AX_NoteDialog);
};
