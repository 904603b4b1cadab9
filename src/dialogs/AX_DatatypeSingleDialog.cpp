/*
 * Edits the name of one datatype and shows its uuid beside the label as read-only text. The
 * constructor lays out the controls and sizes the dialog to fit them; OnOK then trims the name and
 * stores it in the record. A null record gives empty fields, and confirming then changes nothing.
 */
#include "dialogs/AX_DatatypeSingleDialog.h"

#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/MDatatype.h"

#include <wx/button.h>
#include <wx/layout.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_DatatypeSingleDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_DatatypeSingleDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_DatatypeSingleDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_DatatypeSingleDialog::OnCancel)
    EVT_CHAR_HOOK(AX_DatatypeSingleDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_DatatypeSingleDialog::AX_DatatypeSingleDialog(wxWindow* parent, MDatatype* record)
    : AX_Dialog(parent, wxID_ANY, "Datatype", wxPoint(0, 0), wxSize(460, 130),
                wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox"),
      m_record(record)
{
    auto* label = new wxStaticText(this, wxID_ANY, "Datatype");
    m_uuid = new wxStaticText(this, wxID_ANY, record ? record->GetUuid() : wxString());
    m_name = new AX_TextCtrl(this, wxID_ANY, record ? record->GetName() : wxString(),
                             wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    PlaceSingleItemButtons(this, m_ok, m_cancel);

    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 10);
    label->SetConstraints(c);

    c = KeepSize();
    c->top.SameAs(label, wxTop);
    c->right.SameAs(this, wxRight, 25);
    m_uuid->SetConstraints(c);

    c = KeepSize();
    // The field takes its width from both dialog edges, not from its initial size.
    c->width.Unconstrained();
    c->left.SameAs(this, wxLeft, 5);
    c->right.SameAs(this, wxRight, 5);
    c->top.Below(label, 5);
    m_name->SetConstraints(c);
    m_name->SelectAll();

    const int labelHeight = std::max(label->GetSize().y, m_uuid->GetSize().y);
    const int needed = 10 + labelHeight + 5 + m_name->GetSize().y + 10 + m_ok->GetSize().y + 5;
    // The wider of the button row and the label row decides. With buttons of 80, a label of 50 and
    // a uuid of 220, the rows need 175 and 310, so the width is 310.
    const int width = std::max(5 + m_ok->GetSize().x + 5 + m_cancel->GetSize().x + 5,
                               5 + label->GetSize().x + 10 + m_uuid->GetSize().x + 25);
    GrowClientTo(this, wxSize(width, needed));
    SetAutoLayout(true);
    Layout();
    Centre(wxBOTH);
}

void AX_DatatypeSingleDialog::OnOK(wxCommandEvent& /*event*/)
{
    const wxString name = m_name->GetValue().Strip(wxString::both);
    // A blank name counts as Cancel: the record keeps its old name, and the caller sees a
    // cancelled dialog and not a confirmed one.
    if (name.empty()) {
        EndWithCancel();
        return;
    }
    EndWithOK();
    if (m_record)
        m_record->SetName(name);
}

void AX_DatatypeSingleDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}
