/*
 * Edits the actions text and linked diagram of a state, and the fill colour and text display of
 * its shape. The element and the shape are handled apart, as either may be null: LoadValues fills
 * the controls of whichever is there, and SaveValues writes back the same way. The two buttons
 * change only the fields and the held link choice; SaveValues applies them.
 */
#include "dialogs/AX_StateAdvancedPanel.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MBehaviorNode.h"
#include "shapes/AX_StateShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_StateAdvancedPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_StateAdvancedPanel, AX_Panel)
    EVT_BUTTON(AX_StateAdvancedPanel::kSetColourId, AX_StateAdvancedPanel::OnSetColour)
    EVT_BUTTON(AX_StateAdvancedPanel::kSelectDiagramId, AX_StateAdvancedPanel::OnSelectDiagram)
wxEND_EVENT_TABLE()

AX_StateAdvancedPanel::AX_StateAdvancedPanel(wxWindow* parent, AX_StateShape* shape,
                                             MElement* element, const wxPoint& position,
                                             const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    visible = new wxCheckBox(this, wxID_ANY, "Visible", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "WFIRST");
    column->Add(visible);
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Actions, activities and events"));
    column->AddSpacer(5);
    actions = NewField(this, 300, "text", wxTE_MULTILINE, 160);
    column->Add(actions, 1, wxEXPAND | wxRIGHT, 15);
    column->AddSpacer(15);

    // The two labels take one width, so the fields start in one line.
    wxStaticText* colourLabel = NewLabel(this, "Fill color");
    wxStaticText* diagramLabel = NewLabel(this, "Diagram");
    // The wider label sets the width for both, plus a gap of 15: labels 50 and 42 wide both get
    // 65. The -1 leaves the height to the control.
    const int labelWidth =
        std::max(colourLabel->GetBestSize().x, diagramLabel->GetBestSize().x) + 15;
    colourLabel->SetMinSize(wxSize(labelWidth, -1));
    diagramLabel->SetMinSize(wxSize(labelWidth, -1));
    fillColour = NewField(this, 90);
    // Sized to its label: at 34 x 20 the toolkit's padding hides the text.
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
    column->Add(Row({{colourLabel, 0}, {fillColour, 0}, {setColour, 2}}));
    column->AddSpacer(10);
    diagram = NewField(this, 300, "text", wxTE_READONLY);
    selectDiagram = new wxButton(this, kSelectDiagramId, "select", wxDefaultPosition,
                                 wxSize(50, 20), 0, wxDefaultValidator, "WLAST");
    auto* diagramRow = new wxBoxSizer(wxHORIZONTAL);
    diagramRow->Add(diagramLabel, 0, wxALIGN_CENTER_VERTICAL);
    diagramRow->Add(diagram, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    diagramRow->Add(selectDiagram, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(diagramRow, 0, wxEXPAND);

    fillColour->Enable(m_shape != nullptr);
    setColour->Enable(m_shape != nullptr);
    // With no shape, or with a pseudostate's shape, the box is unticked and disabled. For a plain
    // state the tick is provisional: LoadValues replaces it with the shape's own flag.
    visible->SetValue(ShowsActions());
    visible->Enable(ShowsActions());
    selectDiagram->Enable(m_element != nullptr);
}

bool AX_StateAdvancedPanel::ShowsActions() const
{
    return m_shape && !m_shape->IsPseudoState();
}

void AX_StateAdvancedPanel::LoadValues()
{
    if (m_element) {
        // An element that is not an MBehaviorNode has no actions text, so the cast gives null and
        // the field is emptied.
        const auto* node = dynamic_cast<const MBehaviorNode*>(m_element);
        actions->ChangeValue(node ? wxString(node->m_actions) : wxString());
        diagram->ChangeValue(LinkedDiagramName(*m_element));
        // The field shows the element's stored link again, so a choice made before this load must
        // not be applied by a later SaveValues.
        m_link.Forget();
    }
    if (m_shape) {
        visible->SetValue(ShowsActions() && m_shape->m_extraVisible);
        fillColour->ChangeValue(m_shape->GetFillColourText());
    }
}

void AX_StateAdvancedPanel::SaveValues()
{
    if (m_element) {
        if (auto* node = dynamic_cast<MBehaviorNode*>(m_element))
            node->m_actions = actions->GetValue();
        m_link.ApplyTo(*m_element);
    }
    // The element is already written at this point; without a shape only the display settings are
    // skipped.
    if (!m_shape)
        return;
    // Tested again here, so a pseudostate's shape gets false whatever the box holds.
    m_shape->m_extraVisible = visible->GetValue() && ShowsActions();
    // The colour text is stored before the shape's current style is applied again, so ApplyStyle
    // runs with the new text in place.
    m_shape->SetFillColourText(fillColour->GetValue());
    m_shape->ApplyStyle(m_shape->GetStyle());
}

void AX_StateAdvancedPanel::OnSetColour(wxCommandEvent& /*event*/)
{
    ChooseColourForText(this, fillColour);
}

void AX_StateAdvancedPanel::OnSelectDiagram(wxCommandEvent& /*event*/)
{
    if (!m_element)
        return;
    // The field changes only when Choose reports a choice. The element keeps its old link until
    // SaveValues calls ApplyTo.
    if (m_link.Choose(GetParent(), "Select diagram", "Link diagram", m_element->GetKind()))
        diagram->ChangeValue(m_link.GetName());
}
