/*
 * Shows and edits one transition's texts, stereotype and documentation. The constructor builds the
 * controls and offers the stereotypes the current model has for the element; LoadValues fills them
 * and SaveValues writes them back. LoadValues must run first, because it also decides whether the
 * documentation field holds real documentation or a diagnostic listing, and SaveValues relies on
 * that choice. An element that is not a transition still has its ends, stereotype and
 * documentation handled.
 */
#include "dialogs/AX_TransGeneralPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/LineListing.h"
#include "model/AX_ConfigRec.h"
#include "model/MModel.h"
#include "model/MTransition.h"
#include "shapes/AX_MLineShape.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

wxIMPLEMENT_CLASS(AX_TransGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_TransGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_TransGeneralPanel::kProfileId, AX_TransGeneralPanel::OnProfile)
wxEND_EVENT_TABLE()

AX_TransGeneralPanel::AX_TransGeneralPanel(wxWindow* parent, AX_Dialog* dialog,
                                           AX_MLineShape* line, MElement* element)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_dialog(dialog),
      m_line(line),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    auto* grid = new wxFlexGridSizer(2, 10, 35);
    grid->AddGrowableCol(1);
    const auto addRow = [&](const wxString& text, wxWindow* control) {
        grid->Add(NewLabel(this, text), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    };
    ends = new wxStaticText(this, wxID_ANY, wxString());
    addRow("Ends", ends);
    event = NewField(this, 300, "WFIRST");
    addRow("Event", event);
    guard = NewField(this, 300);
    addRow("Guard", guard);
    action = NewField(this, 300);
    addRow("Action", action);

    stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
    std::vector<MElement*> stereotypes;
    // Without a current model or an element the vector stays empty, and the choice is filled from
    // that empty list.
    if (MModel* model = MModel::Current(); model && m_element)
        model->CollectStereotypesFor(m_element, stereotypes);
    FillElementChoice(stereotype, stereotypes);
    profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(38, 22),
                           wxBU_EXACTFIT);
    WidenToBestWidth(profile);
    grid->Add(NewLabel(this, "Stereotype"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Row({{stereotype, 0}, {profile, 4}}), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(grid, 0, wxEXPAND | wxRIGHT, 15);
    column->AddSpacer(5);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 15);
    SetFocusControl(event);
}

void AX_TransGeneralPanel::LoadValues()
{
    if (!m_element)
        return;
    // For another kind of element the event, guard and action fields keep what they had, and
    // SaveValues skips them by the same test.
    if (auto* transition = dynamic_cast<MTransition*>(m_element)) {
        event->ChangeValue(transition->m_trigger);
        guard->ChangeValue(transition->m_guard);
        action->ChangeValue(transition->m_effect);
    }
    const MModel* model = MModel::Current();
    // SetLabelText shows the text literally: an "&" in a name appears as such instead of marking a
    // shortcut key, as SetLabel would take it.
    ends->SetLabelText(model ? model->GetRelationshipText(*m_element, " ----> ", true)
                             : wxString("nomodel"));
    ShowStereotypeInChoice(stereotype, m_element);
    AX_DialogHelper().AddStereotypeToChoice(m_element->m_stereotype, stereotype);
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    // Decided once per load and kept, so a settings change while the dialog is open cannot turn a
    // shown listing into documentation on saving. The field is read-only while it shows the
    // listing.
    m_showsListing = settings && settings->WantsDiagnostics();
    documentation->SetEditable(!m_showsListing);
    documentation->ChangeValue(m_showsListing ? LineDiagnosticListing(m_line, *m_element)
                                              : wxString(m_element->m_documentation));
    // The ends label was created empty and has its text only now, so the sizers must run again to
    // give it room.
    Layout();
}

void AX_TransGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    if (auto* transition = dynamic_cast<MTransition*>(m_element)) {
        transition->m_trigger = event->GetValue();
        transition->m_guard = guard->GetValue();
        transition->m_effect = action->GetValue();
    }
    ApplyStereotypeFromChoice(stereotype, m_element);
    // The listing is for looking only: the documentation stays.
    if (!m_showsListing)
        m_element->SetDocumentation(documentation->GetValue());
}

// Hands the picker the choice to work on together with the dialog and the element; without an
// element the button does nothing.
void AX_TransGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    if (!stereotype || !m_element)
        return;
    AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_element);
}
