/*
 * Builds a small dialog around a stereotype pointer that belongs to the caller: the constructor
 * copies the record into the controls and OnOK copies the controls back. The base kind travels as
 * text both ways, through ElementKindName when the list is preselected and ElementKindFromName
 * when it is read, so the entries of kBaseKinds have to match those names. The buttons come from
 * PlaceSingleItemButtons, which the tagged-value dialog uses too.
 */
#include "dialogs/AX_StereotypeSingleDialog.h"

#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/MStereotype.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/layout.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_StereotypeSingleDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_StereotypeSingleDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_StereotypeSingleDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_StereotypeSingleDialog::OnCancel)
    EVT_CHAR_HOOK(AX_StereotypeSingleDialog::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

// The kinds a stereotype can be made for, by their kind names.
const wxString kBaseKinds[] = {
    "Package", "Class",      "Attribute", "Operation", "Generalization", "Dependency",
    "Association", "Object", "Message",   "Link",      "Transition",     "State",
    "UseCase", "Component",  "Artifact",  "Node",
};

// Generated uuids are "kv:" and 36 characters; the model's own stereotypes
// carry their name instead.
constexpr size_t kShortestUserUuid = 30;

} // namespace

AX_StereotypeSingleDialog::AX_StereotypeSingleDialog(wxWindow* parent, MStereotype* record)
    : AX_Dialog(parent, wxID_ANY, "Stereotype", wxPoint(0, 0), wxSize(460, 130),
                wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox"),
      m_record(record)
{
    auto* label = new wxStaticText(this, wxID_ANY, "Stereotype");
    m_uuid = new wxStaticText(this, wxID_ANY, record ? record->GetUuid() : wxString());
    m_name = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "text");
    m_baseKind = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              static_cast<int>(std::size(kBaseKinds)), kBaseKinds);
    SizeAtLeast(m_baseKind, wxSize(180, 0));
    // The buttons must exist before the constraints are set, because the choice is placed to the
    // right of m_cancel, and both sizes enter the sum below.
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
    c->width.Unconstrained();
    c->left.SameAs(this, wxLeft, 5);
    c->right.SameAs(this, wxRight, 5);
    c->top.Below(label, 5);
    m_name->SetConstraints(c);

    c = KeepSize();
    c->top.Below(m_name, 10);
    c->left.RightOf(m_cancel, 20);
    m_baseKind->SetConstraints(c);

    if (m_record) {
        m_name->SetValue(m_record->GetName());
        // The search is case-sensitive. A kind that is not in kBaseKinds gives wxNOT_FOUND and
        // leaves the choice without a selection.
        m_baseKind->SetSelection(m_baseKind->FindString(ElementKindName(m_record->m_baseKind), true));
        // A generated uuid has 3 + 36 = 39 characters and passes the limit of 30; a uuid that is
        // just a seven-letter name stays below it and locks both controls.
        const bool editable = m_record->GetUuid().length() >= kShortestUserUuid;
        m_name->Enable(editable);
        m_baseKind->Enable(editable);
    }
    m_name->SelectAll();

    // The sum follows the constraints from top to bottom. With labels 15 high, a field of 23, a
    // choice of 24 and buttons of 26 it is 10 + 15 + 5 + 23 + 10 + 26 + 5 = 94.
    const int labelHeight = std::max(label->GetSize().y, m_uuid->GetSize().y);
    const int needed = 10 + labelHeight + 5 + m_name->GetSize().y + 10 +
                       std::max(m_baseKind->GetSize().y, m_ok->GetSize().y) + 5;
    const int width = std::max(
        5 + m_ok->GetSize().x + 5 + m_cancel->GetSize().x + 20 + m_baseKind->GetSize().x + 5,
        5 + label->GetSize().x + 10 + m_uuid->GetSize().x + 25);
    GrowClientTo(this, wxSize(width, needed));
    SetAutoLayout(true);
    Layout();
    Centre(wxBOTH);
}

void AX_StereotypeSingleDialog::OnOK(wxCommandEvent& /*event*/)
{
    const wxString name = m_name->GetValue().Strip(wxString::both);
    if (name.empty()) {
        EndWithCancel();
        return;
    }
    // The controls are still read after this call, so the dialog object has to outlive it.
    EndWithOK();
    if (!m_record)
        return;
    m_record->SetName(name);
    // With nothing selected the record keeps the base kind it had.
    if (m_baseKind->GetSelection() != wxNOT_FOUND)
        m_record->SetBaseKind(ElementKindFromName(m_baseKind->GetStringSelection()));
}

void AX_StereotypeSingleDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}
