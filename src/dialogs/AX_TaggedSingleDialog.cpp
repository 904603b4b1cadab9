/*
 * Shows one tagged value in three controls and writes them back to the caller's record on OK. What
 * the dialog offers depends on the element: OffersShowOnScreen decides in the constructor whether
 * the check box appears, and tagEditable decides whether the tag can be changed. Two helpers here
 * serve other code as well: IsModelRootPackage recognises the root package, and
 * PlaceSingleItemButtons makes the button pair for the stereotype dialog too.
 */
#include "dialogs/AX_TaggedSingleDialog.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTaggedValue.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/layout.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_TaggedSingleDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_TaggedSingleDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_TaggedSingleDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_TaggedSingleDialog::OnCancel)
    EVT_CHAR_HOOK(AX_TaggedSingleDialog::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

// The element kinds whose tagged values may be shown on their shapes.
const MElementKind kShownKinds[] = {
    MKind::Class,  MKind::Interface, MKind::Actor,     MKind::UseCase,       MKind::State,
    MKind::PseudoState, MKind::Action, MKind::Object,  MKind::Component,     MKind::Node,
    MKind::Collaboration, MKind::Activity, MKind::InteractionUse, MKind::Artifact,
};

// Decides in order: no element means no check box, a package gets one unless it is the model root,
// and the other kinds need both an editable tag and a place in kShownKinds. The package test comes
// first, so for packages tagEditable plays no part.
bool OffersShowOnScreen(const MElement* element, bool tagEditable)
{
    if (!element)
        return false;
    if (element->GetKind() == MKind::Package)
        return !IsModelRootPackage(element);
    return tagEditable && std::find(std::begin(kShownKinds), std::end(kShownKinds),
                                    element->GetKind()) != std::end(kShownKinds);
}

} // namespace

bool IsModelRootPackage(const MElement* element)
{
    if (!element || element->GetKind() != MKind::Package)
        return false;
    // The kind was checked above, which is what makes this cast valid. The flag answers without a
    // look at the current model.
    if (static_cast<const MPackage*>(element)->m_modelRoot)
        return true;
    MModel* model = MModel::Current();
    const MPackage* root = model ? model->GetRoot() : nullptr;
    // A working copy is a different object, so uuids are compared instead of pointers. Empty uuids
    // are excluded, or two packages without one would count as the same.
    return root && !root->GetUuid().empty() && root->GetUuid() == element->GetUuid();
}

// Hands the new buttons back through the references, as callers need them for their own
// constraints and size sums. OK is placed first because Cancel is attached to its right edge.
void PlaceSingleItemButtons(wxWindow* dialog, wxButton*& ok, wxButton*& cancel)
{
    ok = new wxButton(dialog, kDialogOK, "OK");
    cancel = new wxButton(dialog, kDialogCancel, "Cancel");
    SizeAtLeast(ok, wxSize(70, 22));
    SizeAtLeast(cancel, wxSize(70, 22));
    ok->SetDefault();
    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(dialog, wxLeft, 5);
    c->bottom.SameAs(dialog, wxBottom, 5);
    ok->SetConstraints(c);
    c = KeepSize();
    c->left.RightOf(ok, 5);
    c->bottom.SameAs(dialog, wxBottom, 5);
    cancel->SetConstraints(c);
}

AX_TaggedSingleDialog::AX_TaggedSingleDialog(wxWindow* parent, const wxString& title,
                                             MTaggedValue* record, MElement* element,
                                             bool tagEditable)
    : AX_Dialog(parent, wxID_ANY, title, wxPoint(0, 0), wxSize(460, 220),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_element(element), m_record(record)
{
    auto* tagLabel = new wxStaticText(this, wxID_ANY, "Tag");
    m_tag = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "text");
    SizeAtLeast(m_tag, wxSize(160, 0));
    auto* valueLabel = new wxStaticText(this, wxID_ANY, "Value");
    m_value = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(254, 140),
                              wxTE_MULTILINE, wxDefaultValidator, "text");
    m_show = new wxCheckBox(this, wxID_ANY, "Show on screen");
    PlaceSingleItemButtons(this, m_ok, m_cancel);

    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 10);
    tagLabel->SetConstraints(c);

    c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.Below(tagLabel, 5);
    m_tag->SetConstraints(c);

    c = KeepSize();
    c->left.SameAs(m_value, wxLeft, 5);
    c->top.SameAs(tagLabel, wxTop);
    valueLabel->SetConstraints(c);

    // Unlike the other controls, this field gets constraints with no fixed width or height. Its
    // four edges set its size, so it grows with the resizable dialog.
    c = new wxLayoutConstraints;
    c->top.SameAs(m_tag, wxTop);
    c->left.RightOf(m_tag, 5);
    c->right.SameAs(this, wxRight, 15);
    // Where the toolkit's buttons are taller than the design, the field ends
    // above them.
    const int valueBottom = std::max(25, 5 + m_ok->GetSize().y + 5);
    c->bottom.SameAs(this, wxBottom, valueBottom);
    m_value->SetConstraints(c);

    c = KeepSize();
    c->top.Below(m_tag, 10);
    c->left.SameAs(m_tag, wxLeft, 1);
    m_show->SetConstraints(c);

    if (m_record) {
        m_tag->SetValue(m_record->GetName());
        m_value->SetValue(m_record->GetValue());
        m_show->SetValue(m_record->GetShow());
        m_value->SelectAll();
    }
    m_tag->Enable(tagEditable);
    // The box is cleared as well as hidden, because OnOK reads it in either case and then stores
    // false as the show flag.
    if (!OffersShowOnScreen(element, tagEditable)) {
        m_show->SetValue(false);
        m_show->Enable(false);
        m_show->Hide();
    }

    // The value field keeps its designed size; the left column stacks the
    // tag, the check box and the buttons.
    const int labelHeight = tagLabel->GetSize().y;
    // The client height is the larger of the two columns. With a label of 15, a tag field of 23, a
    // check box of 17 and buttons of 26, the left needs 121, while the right needs 10 + 15 + 5 +
    // 140 + 36 = 206 and wins.
    const int left = 10 + labelHeight + 5 + m_tag->GetSize().y + 10 + m_show->GetSize().y + 10 +
                     m_ok->GetSize().y + 5;
    const int right = 10 + labelHeight + 5 + 140 + valueBottom;
    // The first sum covers tag and value side by side: with a tag field 160 wide it is 5 + 160 + 5
    // + 254 + 15 = 439. The others matter when the toolkit draws wide buttons or a wide check box.
    const int width = std::max({5 + m_tag->GetSize().x + 5 + 254 + 15,
                                5 + m_ok->GetSize().x + 5 + m_cancel->GetSize().x + 5,
                                5 + m_show->GetSize().x + 5 + 254 + 15});
    GrowClientTo(this, wxSize(width, std::max(left, right)));
    SetAutoLayout(true);
    Layout();
    Centre(wxBOTH);
}

void AX_TaggedSingleDialog::OnOK(wxCommandEvent& /*event*/)
{
    // Closing with OK does not depend on a record; without one the input is simply dropped. The
    // fields are read after this call, so the dialog object must still exist then.
    EndWithOK();
    if (!m_record)
        return;
    // Blanks around the tag are cut off, but the value keeps its blanks and line breaks as typed.
    // A locked tag is written back too.
    m_record->SetName(m_tag->GetValue().Strip(wxString::both));
    m_record->SetValue(m_value->GetValue());
    m_record->SetShow(m_show->GetValue());
}

void AX_TaggedSingleDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}
