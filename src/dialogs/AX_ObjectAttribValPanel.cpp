/*
 * Copies the state, attribute values, visibility flag and fill colour of an object shape into
 * controls and back. LoadValues reads the shape and SaveValues writes it; edits made between the
 * two, the colour button's included, stay in the controls. Without a shape both methods return at
 * once.
 */
#include "dialogs/AX_ObjectAttribValPanel.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/TextFieldChoosers.h"
#include "shapes/AX_ObjectShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(AX_ObjectAttribValPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_ObjectAttribValPanel, AX_Panel)
    EVT_BUTTON(AX_ObjectAttribValPanel::kSetColourId, AX_ObjectAttribValPanel::OnSetColour)
wxEND_EVENT_TABLE()

AX_ObjectAttribValPanel::AX_ObjectAttribValPanel(wxWindow* parent, AX_ObjectShape* shape,
                                                 const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape)
{
    wxBoxSizer* column = PageColumn(this, true);
    state = NewField(this, 300, "WFIRST");
    column->Add(Row({{NewLabel(this, "State"), 0}, {state, 10}}));
    column->AddSpacer(15);
    visible = new wxCheckBox(this, wxID_ANY, "Visible");
    column->Add(visible);
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Attribute values"));
    column->AddSpacer(5);
    values = NewField(this, 430, "text", wxTE_MULTILINE, 250);
    // The only item with a proportion, so extra height of the page goes to the values field.
    column->Add(values, 1, wxEXPAND);
    column->AddSpacer(15);
    fillColour = NewField(this, 90);
    // Sized to its label: at 34 x 20 the toolkit's padding hides the text.
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, "WLAST");
    column->Add(Row({{NewLabel(this, "Fill color"), 0}, {fillColour, 10}, {setColour, 2}}), 0,
                wxBOTTOM, 25);

    // This is decided once, as m_shape is not changed later. With the button disabled the user
    // cannot start OnSetColour without a shape. The list names its type because the controls are
    // of different classes.
    for (wxWindow* control : std::initializer_list<wxWindow*>{state, visible, values, fillColour,
                                                               setColour})
        control->Enable(m_shape != nullptr);
}

void AX_ObjectAttribValPanel::LoadValues()
{
    if (!m_shape)
        return;
    state->ChangeValue(m_shape->m_state);
    values->ChangeValue(m_shape->m_values);
    fillColour->ChangeValue(m_shape->GetFillColourText());
    // The lifeline takes the place of the compartments.
    if (m_shape->m_lifelineOn) {
        // The box is cleared as well as disabled, since SaveValues reads it even when disabled: a
        // shape that had m_attributesVisible set and m_lifelineOn true is saved with the flag
        // false.
        visible->SetValue(false);
        visible->Disable();
    } else {
        visible->SetValue(m_shape->m_attributesVisible);
        visible->Enable();
    }
}

void AX_ObjectAttribValPanel::SaveValues()
{
    if (!m_shape)
        return;
    m_shape->m_state = state->GetValue();
    m_shape->m_values = values->GetValue();
    // An object whose lifeline is shown leaves with the compartment off.
    m_shape->m_attributesVisible = visible->GetValue();
    m_shape->SetFillColourText(fillColour->GetValue());
    // Comes last, after the texts, the flag and the colour are in the shape.
    m_shape->ApplyStyle(m_shape->GetStyle());
}

void AX_ObjectAttribValPanel::OnSetColour(wxCommandEvent& /*event*/)
{
    // Works on the text field alone; the shape gets the colour in SaveValues.
    ChooseColourForText(this, fillColour);
}
