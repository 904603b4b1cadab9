/*
 * Implements one shared dialog with a multi-line field and two thin subclasses that differ in the
 * shape they write to. The subclass reads the shape's text and passes it to the BoxTextDialog
 * constructor; on confirmation EndWithOK hands the edited text to the subclass through the virtual
 * StoreText.
 */
#include "dialogs/AX_TextDialog.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_TextShape.h"

#include <wx/button.h>
#include <wx/layout.h>

// Both are dialogs of their own to the class system: neither is a kind of
// the other.
wxIMPLEMENT_CLASS(AX_TextDialog, AX_Dialog);
wxIMPLEMENT_CLASS(AX_NoteDialog, AX_Dialog);

// No character hook: Escape presses Cancel, as the toolkit does it.
wxBEGIN_EVENT_TABLE(BoxTextDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, BoxTextDialog::OnOK)
    EVT_BUTTON(kDialogCancel, BoxTextDialog::OnCancel)
    EVT_SIZE(BoxTextDialog::OnSize)
wxEND_EVENT_TABLE()

BoxTextDialog::BoxTextDialog(wxWindow* parent, const wxString& title, const wxString& text,
                             wxWindowID fieldId)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(400, 400),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox")
{
    // Position and size are only starting values; the constraints below replace them at Layout.
    m_field = new AX_TextCtrl(this, fieldId, text, wxPoint(10, 10), wxSize(200, 200),
                              wxTE_MULTILINE, wxDefaultValidator, "text");
    m_ok = new wxButton(this, kDialogOK, "OK");
    m_cancel = new wxButton(this, kDialogCancel, "Cancel");
    SizeAtLeast(m_ok, wxSize(70, 22));
    SizeAtLeast(m_cancel, wxSize(70, 22));
    m_ok->SetDefault();

    // The constraints form a chain from the bottom right corner: Cancel sits in the corner, OK to
    // its left, and the field ends 5 above OK.
    wxLayoutConstraints* c = KeepSize();
    c->right.SameAs(this, wxRight, 5);
    c->bottom.SameAs(this, wxBottom, 5);
    m_cancel->SetConstraints(c);
    c = KeepSize();
    c->right.LeftOf(m_cancel, 5);
    c->bottom.SameAs(this, wxBottom, 5);
    m_ok->SetConstraints(c);
    c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 5);
    c->right.SameAs(this, wxRight, 5);
    c->bottom.Above(m_ok, 5);
    // With width and height left open, the four edges set the field's size, so it takes up the
    // space gained when the dialog is resized.
    c->width.Unconstrained();
    c->height.Unconstrained();
    m_field->SetConstraints(c);

    SetAutoLayout(true);
    Layout();
    m_field->SetFocus();
    Centre(wxBOTH);
}

// Storing hangs on EndWithOK rather than on the button handler, so any path that ends the dialog
// through it saves the text. The shape is updated before the base class closes the dialog.
void BoxTextDialog::EndWithOK()
{
    // The text goes in whole, line breaks and blanks as typed.
    if (m_field)
        StoreText(m_field->GetValue());
    AX_Dialog::EndWithOK();
}

void BoxTextDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// The text is taken from the parameter because m_shape is not yet set while the base class is
// being constructed. A null shape opens an empty field, and StoreText then writes nothing.
AX_TextDialog::AX_TextDialog(wxWindow* parent, const wxString& title, AX_TextShape* shape)
    : BoxTextDialog(parent, title, shape ? shape->GetText() : wxString(), kTextFieldId),
      m_shape(shape)
{
}

void AX_TextDialog::StoreText(const wxString& text)
{
    if (m_shape)
        m_shape->SetText(text);
}

// Works like the text box dialog, except that the field gets no fixed id.
AX_NoteDialog::AX_NoteDialog(wxWindow* parent, const wxString& title, AX_NoteShape* shape)
    : BoxTextDialog(parent, title, shape ? shape->GetText() : wxString(), wxID_ANY),
      m_shape(shape)
{
}

void AX_NoteDialog::StoreText(const wxString& text)
{
    if (m_shape)
        m_shape->SetText(text);
}
