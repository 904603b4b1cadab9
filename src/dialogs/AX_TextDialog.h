#pragma once
// The dialogs of the two diagram boxes that hold nothing but a text of several
// lines: a free text box (AX_TextDialog) and a note (AX_NoteDialog). One
// multi-line field with OK and Cancel; OK writes the field's whole text, as
// typed, into the shape; Cancel and Escape leave the shape alone.

#include "dialogs/AX_Dialog.h"

class AX_NoteShape;
class AX_TextCtrl;
class AX_TextShape;
class wxButton;

// What the two dialogs share: the field over the two buttons.
class BoxTextDialog : public AX_Dialog
{
public:
    void EndWithOK() override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* GetTextField() const { return m_field; }

protected:
    BoxTextDialog(wxWindow* parent, const wxString& title, const wxString& text,
                  wxWindowID fieldId);
    // Writes the confirmed text into the shape.
    virtual void StoreText(const wxString& text) = 0;

private:
    AX_TextCtrl* m_field = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class AX_TextDialog : public BoxTextDialog
{
public:
    // The id of a text box's field.
    static constexpr int kTextFieldId = 6001;

    // The shape must outlive the dialog; it changes only when OK is pressed.
    AX_TextDialog(wxWindow* parent, const wxString& title, AX_TextShape* shape);

protected:
    void StoreText(const wxString& text) override;

private:
    AX_TextShape* m_shape;

    wxDECLARE_CLASS(AX_TextDialog);
};

class AX_NoteDialog : public BoxTextDialog
{
public:
    // The shape must outlive the dialog; it changes only when OK is pressed.
    AX_NoteDialog(wxWindow* parent, const wxString& title, AX_NoteShape* shape);

protected:
    void StoreText(const wxString& text) override;

private:
    AX_NoteShape* m_shape;

    wxDECLARE_CLASS(AX_NoteDialog);
};
