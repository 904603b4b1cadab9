/*
 * Shows and edits the general properties of one relationship: its name, guard, stereotype, line
 * state and documentation. The constructor makes some controls only for the element kinds they
 * fit, so LoadValues and SaveValues test those pointers before use. LoadValues must run before
 * SaveValues, which would otherwise write the empty fields into the element, and which relies on
 * the flag LoadValues sets for the documentation. The buttons hand over to AX_DialogHelper for the
 * stereotype picker and the association ends.
 */
#include "dialogs/AX_RelatGeneralPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/LineListing.h"
#include "model/AX_ConfigRec.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MElementKind.h"
#include "model/MModel.h"
#include "shapes/AX_MLineShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

wxIMPLEMENT_CLASS(AX_RelatGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_RelatGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_RelatGeneralPanel::kProfileId, AX_RelatGeneralPanel::OnProfile)
    EVT_BUTTON(AX_RelatGeneralPanel::kSourceEndId, AX_RelatGeneralPanel::OnSourceEnd)
    EVT_BUTTON(AX_RelatGeneralPanel::kTargetEndId, AX_RelatGeneralPanel::OnTargetEnd)
wxEND_EVENT_TABLE()

namespace {

const wxString kEndSeparator = " ----> ";

bool IsFlow(int kind)
{
    return kind == MKind::ControlFlow || kind == MKind::ObjectFlow;
}

// Without a current configuration the answer is false, so the page shows the ordinary
// documentation.
bool WantsListing()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings && settings->WantsDiagnostics();
}

} // namespace

// The stereotype must match exactly, case included; null gives false. The constructor gives such
// an element no stereotype choice, so the stereotype that makes it an extension cannot be changed
// from this page.
bool AX_RelatGeneralPanel::IsExtension(const MElement* element)
{
    return element && element->GetKind() == MKind::Dependency &&
           element->m_stereotype == "extension";
}

AX_RelatGeneralPanel::AX_RelatGeneralPanel(wxWindow* parent, AX_Dialog* dialog,
                                           AX_MLineShape* line, MElement* element)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_dialog(dialog),
      m_line(line),
      m_element(element)
{
    // A null element counts as kind 0; the page can still be built, and LoadValues and SaveValues
    // then return at once.
    const int kind = m_element ? m_element->GetKind() : 0;
    const bool extension = IsExtension(m_element);

    wxBoxSizer* column = PageColumn(this, true);
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1);
    const auto addRow = [&](const wxString& text, wxWindow* control) {
        grid->Add(NewLabel(this, text), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    };
    const auto addSizerRow = [&](const wxString& text, wxSizer* row) {
        grid->Add(NewLabel(this, text), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row, 0, wxALIGN_CENTER_VERTICAL);
    };

    ends = new wxStaticText(this, wxID_ANY, wxString());
    addRow("Ends", ends);
    label = NewField(this, 300, "WFIRST");
    addRow("Label", label);
    if (IsFlow(kind)) {
        guard = NewField(this, 300);
        addRow("Guard", guard);
    }
    if (extension) {
        if (m_dialog) {
            // The title keeps what the opener appended (the read-only mark).
            wxString title = "Extension";
            const wxString given = m_dialog->GetTitle();
            // The mark starts at the first two spaces followed by a bracket, and the copy keeps
            // those spaces: "Link  (x)" has it at 4 and becomes "Extension  (x)". A title without
            // one becomes just "Extension".
            const int mark = given.Find("  (");
            if (mark != wxNOT_FOUND)
                title += given.Mid(mark);
            m_dialog->SetTitle(title);
        }
    } else {
        stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
        std::vector<MElement*> stereotypes;
        // Without a model or an element the list stays empty, and the choice is filled from that.
        if (MModel* model = MModel::Current(); model && m_element)
            model->CollectStereotypesFor(m_element, stereotypes);
        FillElementChoice(stereotype, stereotypes);
        profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(38, 22),
                               wxBU_EXACTFIT);
        WidenToBestWidth(profile);
        addSizerRow("Stereotype", Row({{stereotype, 0}, {profile, 4}}));
    }
    column->Add(grid, 0, wxEXPAND | wxRIGHT, 15);
    if (kind == MKind::Association) {
        sourceEnd = new wxButton(this, kSourceEndId, "Source-End", wxDefaultPosition,
                                 wxSize(82, 22));
        targetEnd = new wxButton(this, kTargetEndId, "Target-End", wxDefaultPosition,
                                 wxSize(82, 22));
        elided = new wxCheckBox(this, wxID_ANY, "Elided");
        // Elision belongs to the line shape, not to the element. Without a shape the box is shown
        // but disabled, and loading and saving pass over it.
        elided->Enable(m_line != nullptr);
        column->AddSpacer(8);
        column->Add(Row({{sourceEnd, 0}, {targetEnd, 5}, {elided, 10}}));
    }
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    // The only item of the column with a stretch factor, so the documentation takes the height
    // left over when the page grows.
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 15);
}

void AX_RelatGeneralPanel::LoadValues()
{
    if (!m_element)
        return;
    label->ChangeValue(m_element->GetName());
    // With the whole name selected, the first typing replaces it.
    label->SelectAll();
    if (auto* flow = dynamic_cast<MActivityEdge*>(m_element); flow && guard)
        guard->ChangeValue(flow->m_guard);
    const MModel* model = MModel::Current();
    // SetLabelText shows an ampersand in a name as it is, where SetLabel would take it for a
    // mnemonic mark.
    ends->SetLabelText(model ? model->GetRelationshipText(*m_element, kEndSeparator, true)
                             : wxString("nomodel"));
    if (stereotype) {
        ShowStereotypeInChoice(stereotype, m_element);
        AX_DialogHelper().AddStereotypeToChoice(m_element->m_stereotype, stereotype);
    }
    // The answer is kept in a member so that SaveValues follows what the field was filled with,
    // even if the setting changes while the dialog is open.
    m_showsListing = WantsListing();
    documentation->SetEditable(!m_showsListing);
    documentation->ChangeValue(m_showsListing ? LineDiagnosticListing(m_line, *m_element)
                                              : wxString(m_element->m_documentation));
    if (elided && m_line)
        elided->SetValue(m_line->IsElided());
    // The text of the ends is known only now, so the rows are laid out again to fit it.
    Layout();
}

void AX_RelatGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    m_element->SetName(label->GetValue());
    // The same two conditions as in LoadValues: a guard is written only if it could also have been
    // shown.
    if (auto* flow = dynamic_cast<MActivityEdge*>(m_element); flow && guard)
        flow->m_guard = guard->GetValue();
    if (stereotype)
        ApplyStereotypeFromChoice(stereotype, m_element);
    // The listing is for looking only: the documentation stays.
    if (!m_showsListing)
        m_element->SetDocumentation(documentation->GetValue());
    if (m_line && elided)
        m_line->SetElided(elided->GetValue());
}

void AX_RelatGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    // An extension has no stereotype choice for the picker to put its result in.
    if (!stereotype || !m_element)
        return;
    AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_element);
}

void AX_RelatGeneralPanel::OnSourceEnd(wxCommandEvent& /*event*/)
{
    EditEnd(true);
}

void AX_RelatGeneralPanel::OnTargetEnd(wxCommandEvent& /*event*/)
{
    EditEnd(false);
}

void AX_RelatGeneralPanel::EditEnd(bool source)
{
    auto* association = dynamic_cast<MAssociation*>(m_element);
    // The cast alone would also accept a class derived from MAssociation with another kind; the
    // constructor makes the end buttons for exactly this kind.
    if (!association || association->GetKind() != MKind::Association)
        return;
    // The end is edited inside the element the dialog edits, so it reaches
    // the model only with the dialog's confirmation.
    MAssociationEnd& end = source ? association->m_end1 : association->m_end2;
    // The end is a member of the association, so its address is valid only as long as the
    // association lives. The suffix tells the two ends apart: the source button gives
    // "AssociationEnd - SOURCE" and edits m_end1.
    AX_DialogHelper().EditSubElementProperties(
        GetParent(), &end, wxString("AssociationEnd") + (source ? " - SOURCE" : " - TARGET"));
}
