/*
 * Edits an interaction use on two notebook pages. The General page remembers the diagram name it
 * displayed at load and holds a picked diagram in m_link; on save it compares both with the
 * field's text to tell a pick, a typed name and an untouched field apart. The element then refers
 * to a diagram either by uuid or by plain text. The dialog passes load and save on to both pages
 * and keeps the last page in a static index shared by its instances.
 */
#include "dialogs/AX_InteractionUseDialog.h"

#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "model/MModel.h"
#include "shapes/AX_InteractionUseShape.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(AX_InterUseGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_InterUseGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_InterUseGeneralPanel::kSelectDiagramId, AX_InterUseGeneralPanel::OnSelectDiagram)
wxEND_EVENT_TABLE()

wxIMPLEMENT_CLASS(AX_InteractionUseDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_InteractionUseDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_InteractionUseDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_InteractionUseDialog::OnCancel)
    EVT_CHAR_HOOK(AX_InteractionUseDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_InteractionUseDialog::s_rememberedPage = 0;

// --- General page ---

AX_InterUseGeneralPanel::AX_InterUseGeneralPanel(wxWindow* parent, MElement* element,
                                                 const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    // The two labels take one width, so the fields stand in one line.
    wxStaticText* diagramLabel = NewLabel(this, "Diagram");
    wxStaticText* parametersLabel = NewLabel(this, "Call parameters");
    // Both labels get the larger of the two padded widths. With best widths of 45 and 95 the
    // candidates are 70 and 130, so both become 130.
    const int labelWidth =
        std::max(diagramLabel->GetBestSize().x + 25, parametersLabel->GetBestSize().x + 35);
    diagramLabel->SetMinSize(wxSize(labelWidth, -1));
    parametersLabel->SetMinSize(wxSize(labelWidth, -1));

    diagram = NewField(this, 300, "WFIRST");
    selectDiagram = new wxButton(this, kSelectDiagramId, "select", wxDefaultPosition,
                                 wxSize(50, 20));
    auto* diagramRow = new wxBoxSizer(wxHORIZONTAL);
    diagramRow->Add(diagramLabel, 0, wxALIGN_CENTER_VERTICAL);
    diagramRow->Add(diagram, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    diagramRow->Add(selectDiagram, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    column->Add(diagramRow, 0, wxEXPAND);
    column->AddSpacer(5);

    parameters = NewField(this, 300);
    auto* parametersRow = new wxBoxSizer(wxHORIZONTAL);
    parametersRow->Add(parametersLabel, 0, wxALIGN_CENTER_VERTICAL);
    parametersRow->Add(parameters, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    column->Add(parametersRow, 0, wxEXPAND);
    column->AddSpacer(15);

    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    selectDiagram->Enable(m_element != nullptr);
}

void AX_InterUseGeneralPanel::LoadValues()
{
    if (m_element) {
        const MModel* model = MModel::Current();
        const MElement* linked =
            model && !m_element->m_typeUuid.empty() ? model->FindElement(m_element->m_typeUuid)
                                                    : nullptr;
        // Three cases: a uuid that resolves to a diagram shows that diagram's name, no uuid shows
        // the stored text, and a uuid that resolves to nothing or to another kind of element shows
        // an empty field. The string is kept so that SaveValues can tell whether the user changed
        // it.
        m_shownName = linked && linked->GetKind() == MKind::Diagram ? linked->GetName()
                      : m_element->m_typeUuid.empty() ? wxString(m_element->m_typeText)
                                                      : wxString();
        diagram->ChangeValue(m_shownName);
        parameters->ChangeValue(m_element->m_valueText);
        documentation->ChangeValue(m_element->m_documentation);
        // Drops a choice left from before, so a reload starts from the element's own link.
        m_link.Forget();
    }
    diagram->SetFocus();
}

void AX_InterUseGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    m_element->m_valueText = parameters->GetValue();
    m_element->SetDocumentation(documentation->GetValue());
    const wxString typed = diagram->GetValue().Strip(wxString::both);
    // A pick counts only while the field still shows its name. It is applied as the very diagram
    // chosen, which matters when several share a name. After picking Login and overtyping it with
    // Logout, the names differ and Logout is looked up as typed text.
    if (m_link.IsChosen() && typed == m_link.GetName()) {
        m_element->m_typeText.clear();
        m_link.ApplyTo(*m_element);
    } else if (typed != m_shownName) {
        // A name typed into the field: the model's diagram of that name, or
        // the name as text when no diagram has it.
        m_link.Forget();
        TakeTypedDiagram(typed);
    }
    // Otherwise a diagram that is not found keeps its uuid until another is
    // chosen.
}

void AX_InterUseGeneralPanel::TakeTypedDiagram(const wxString& typed)
{
    const MModel* model = MModel::Current();
    const MElement* found = nullptr;
    if (model && !typed.empty()) {
        std::vector<MElement*> diagrams;
        model->CollectDiagrams(0, diagrams);
        // A sequence diagram of the name before one of another kind: the
        // picker offers those first.
        for (const MElement* candidate : diagrams) {
            if (candidate->GetName() != typed)
                continue;
            // A candidate that is not an MDiagram gives null here; it can still match by name but
            // never counts as a sequence diagram.
            const auto* record = dynamic_cast<const MDiagram*>(candidate);
            // The first match is kept as a fallback and a sequence diagram replaces it. If a class
            // diagram and then a sequence diagram are both named Login, found moves from the first
            // to the second and the loop ends. With no sequence diagram among them the first match
            // stays.
            if (!found || (record && record->m_diagramKind == DiagramKind::Sequence))
                found = candidate;
            if (record && record->m_diagramKind == DiagramKind::Sequence)
                break;
        }
    }
    // Uuid and text are written as a pair so that no stale half survives: a found diagram stores
    // its uuid and clears the text, an unknown name clears the uuid and stores the text, and an
    // empty name clears both.
    m_element->SetTypeUuid(found ? wxString(found->GetUuid()) : wxString(), false);
    m_element->m_typeText = found ? wxString() : typed;
}

void AX_InterUseGeneralPanel::OnSelectDiagram(wxCommandEvent& /*event*/)
{
    if (!m_element)
        return;
    // Only the field changes here. The choice waits in m_link until SaveValues, so cancelling the
    // dialog leaves the element's link untouched.
    if (m_link.Choose(GetParent(), "Assign diagram", "Interaction use", MKind::InteractionUse))
        diagram->ChangeValue(m_link.GetName());
}

// --- the dialog ---

AX_InteractionUseDialog::AX_InteractionUseDialog(wxWindow* parent, const wxString& title,
                                                 AX_InteractionUseShape* shape,
                                                 MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(390, 360),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox")
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(350, 320), 0,
                                "notebook");
    const wxSize pageSize(350, 300);
    m_general = new AX_InterUseGeneralPanel(m_notebook, element, wxDefaultPosition, pageSize);
    m_details = new AX_ElementDetailsPanel(m_notebook, shape, element, wxDefaultPosition,
                                           pageSize);
    // The order of these calls sets the meaning of the remembered index: 0 is General, 1 is
    // Details.
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_details, "Details");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(390, 360));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

AX_InteractionUseDialog::~AX_InteractionUseDialog() = default;

bool AX_InteractionUseDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_details->LoadValues();
    // The page shown first takes the focus on a control that can use the
    // keys: the Details page's colour field is disabled without a shape.
    FocusShownPage(*m_notebook);
    return true;
}

bool AX_InteractionUseDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_details->SaveValues();
    return true;
}

void AX_InteractionUseDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

int AX_InteractionUseDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_InteractionUseDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
