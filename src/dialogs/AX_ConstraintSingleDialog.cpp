/*
 * Shows one constraint's text and its "Show on screen" flag, and writes both back when the user
 * confirms. The constructor creates the controls, ties them together with layout constraints,
 * fills them from the record and then works out the client size they need. OnOK is the one place
 * that changes the record, and a null record is accepted throughout.
 */
#include "dialogs/AX_ConstraintSingleDialog.h"

#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/MConstraint.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/layout.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_ConstraintSingleDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_ConstraintSingleDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ConstraintSingleDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_ConstraintSingleDialog::OnCancel)
    EVT_CHAR_HOOK(AX_ConstraintSingleDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_ConstraintSingleDialog::AX_ConstraintSingleDialog(wxWindow* parent, MConstraint* record,
                                                     MElement* element)
    : AX_Dialog(parent, wxID_ANY, "Constraint", wxPoint(0, 0), wxSize(460, 130),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_element(element), m_record(record)
{
    auto* label = new wxStaticText(this, wxID_ANY, "Constraint");
    m_text = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "text");
    m_show = new wxCheckBox(this, wxID_ANY, "Show on screen");
    PlaceSingleItemButtons(this, m_ok, m_cancel);

    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 10);
    label->SetConstraints(c);

    c = KeepSize();
    // Frees the width that KeepSize fixed, so that the left and right edges can stretch the field
    // with the dialog.
    c->width.Unconstrained();
    c->left.SameAs(this, wxLeft, 5);
    c->right.SameAs(this, wxRight, 5);
    c->top.Below(label, 5);
    m_text->SetConstraints(c);

    c = KeepSize();
    c->top.Below(m_text, 10);
    c->left.RightOf(m_cancel, 20);
    m_show->SetConstraints(c);

    if (m_record) {
        m_show->SetValue(m_record->m_show);
        m_text->SetValue(m_record->m_valueText);
        m_text->SelectAll();
    }
    // For the root package the box is hidden but still read by OnOK, so confirming stores false
    // even if the record had the flag set.
    if (IsModelRootPackage(element)) {
        m_show->SetValue(false);
        m_show->Enable(false);
        m_show->Hide();
    }

    const int textHeight = m_text->GetSize().y;
    // Adds up the rows and gaps from top to bottom. With a label of 15, a field of 23, a box of 17
    // and buttons of 25, this is 10 + 15 + 5 + 23 + 10 + 25 + 5 = 93.
    const int needed = 10 + label->GetSize().y + 5 + textHeight + 10 +
                       std::max(m_show->GetSize().y, m_ok->GetSize().y) + 5;
    const int width =
        5 + m_ok->GetSize().x + 5 + m_cancel->GetSize().x + 20 + m_show->GetSize().x + 5;
    GrowClientTo(this, wxSize(width, needed));
    SetAutoLayout(true);
    Layout();
    Centre(wxBOTH);
}

void AX_ConstraintSingleDialog::OnOK(wxCommandEvent& /*event*/)
{
    EndWithOK();
    if (!m_record)
        return;
    // An empty result is stored as it is; the constraint page drops such rows when it is saved.
    m_record->m_valueText = m_text->GetValue().Strip(wxString::both);
    m_record->m_show = m_show->GetValue();
}

void AX_ConstraintSingleDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}
