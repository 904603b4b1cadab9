/*
 * Builds a page whose rows depend on the element's kind and moves values between its controls, the
 * shape and the element. The constructor creates the controls that apply and leaves the other
 * pointers null, so later code tests them before use. LoadValues fills the controls, the two
 * button handlers change just the page and the pending link in m_link, and SaveValues writes
 * everything out. Shape and element may each be null; the parts that need them are then skipped or
 * disabled.
 */
#include "dialogs/AX_ElementDetailsPanel.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_ElementShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AX_ElementDetailsPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_ElementDetailsPanel, AX_Panel)
    EVT_BUTTON(AX_ElementDetailsPanel::kSetColourId, AX_ElementDetailsPanel::OnSetFillColour)
    EVT_BUTTON(AX_ElementDetailsPanel::kSelectDiagramId, AX_ElementDetailsPanel::OnSelectDiagram)
wxEND_EVENT_TABLE()

bool AX_ElementDetailsPanel::HasDiagramRow(int kind)
{
    return kind == MKind::UseCase || kind == MKind::Collaboration || kind == MKind::Activity;
}

bool AX_ElementDetailsPanel::HasInstanceRow(int kind)
{
    // The diagram row and the instance box exclude each other, and an interaction use has neither.
    // A component, for example, gets the instance box and the old icon box.
    return !HasDiagramRow(kind) && kind != MKind::InteractionUse;
}

AX_ElementDetailsPanel::AX_ElementDetailsPanel(wxWindow* parent, AX_ElementShape* shape,
                                               MElement* element, const wxPoint& position,
                                               const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element)
{
    const int kind = m_element ? m_element->GetKind() : 0;
    const bool diagramRow = HasDiagramRow(kind);
    const bool instanceRow = HasInstanceRow(kind);
    wxBoxSizer* column = PageColumn(this, true);

    // The two labels take one width, so the fields stand in one line.
    wxStaticText* colourLabel = NewLabel(this, "Fill color");
    wxStaticText* diagramLabel = diagramRow ? NewLabel(this, "Diagram") : nullptr;
    // The wider label decides, plus 25 pixels of gap: best widths of 50 and 45 give 75 for both. A
    // missing diagram label counts as 0.
    const int labelWidth = std::max(colourLabel->GetBestSize().x,
                                    diagramLabel ? diagramLabel->GetBestSize().x : 0) + 25;
    colourLabel->SetMinSize(wxSize(labelWidth, -1));
    fillColour = NewField(this, 90, "WFIRST");
    // Sized to its label: at 34 x 20 the toolkit's padding hides the text.
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
    column->Add(Row({{colourLabel, 0}, {fillColour, 0}, {setColour, 4}}));
    // Without a shape there is nothing to read the colour from or write it to, so the row stays
    // visible but disabled.
    fillColour->Enable(m_shape != nullptr);
    setColour->Enable(m_shape != nullptr);

    if (diagramRow) {
        column->AddSpacer(20);
        diagramLabel->SetMinSize(wxSize(labelWidth, -1));
        diagram = NewField(this, 150, "text", wxTE_READONLY);
        selectDiagram = new wxButton(this, kSelectDiagramId, "select", wxDefaultPosition,
                                     wxSize(50, 20), 0, wxDefaultValidator, "WLAST");
        // Here the field has proportion 1 and the row expands, so a wider page gives its extra
        // width to the diagram name while the label and button keep theirs.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(diagramLabel, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(diagram, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(selectDiagram, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        column->Add(row, 0, wxEXPAND);
    }
    if (kind == MKind::Component) {
        column->AddSpacer(10);
        oldIcon = new wxCheckBox(this, wxID_ANY, "UML 1.x icon");
        column->Add(oldIcon);
    }
    if (instanceRow) {
        column->AddSpacer(10);
        instance = new wxCheckBox(this, wxID_ANY, "Instance", wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "WLAST");
        column->Add(instance);
    }
}

void AX_ElementDetailsPanel::LoadValues()
{
    if (m_element && diagram) {
        // The field goes back to the element's stored link, and a choice still pending in m_link
        // is dropped with it so that the two agree.
        diagram->ChangeValue(LinkedDiagramName(*m_element));
        m_link.Forget();
    }
    if (m_shape) {
        fillColour->ChangeValue(m_shape->GetFillColourText());
        if (const auto* component = dynamic_cast<const AX_ComponentShape*>(m_shape);
            component && oldIcon)
            oldIcon->SetValue(component->IsOldNotation());
        if (instance)
            instance->SetValue(m_shape->m_instance);
    }
}

void AX_ElementDetailsPanel::SaveValues()
{
    // The link belongs to the element, so it is applied before the shape is checked and is saved
    // even when the page has no shape.
    if (m_element)
        m_link.ApplyTo(*m_element);
    if (!m_shape)
        return;
    m_shape->SetFillColourText(fillColour->GetValue());
    // Applying the current style again makes the shape take up the new fill colour.
    m_shape->ApplyStyle(m_shape->GetStyle());
    if (auto* component = dynamic_cast<AX_ComponentShape*>(m_shape); component && oldIcon)
        component->SetOldNotation(oldIcon->GetValue());
    // The style was applied above with the old m_instance, so it has to be applied once more after
    // the flag changes.
    if (instance) {
        m_shape->m_instance = instance->GetValue();
        // An instance shows its name in the underlined font.
        m_shape->ApplyStyle(m_shape->GetStyle());
    }
}

void AX_ElementDetailsPanel::OnSetFillColour(wxCommandEvent& /*event*/)
{
    ChooseColourForText(this, fillColour);
}

void AX_ElementDetailsPanel::OnSelectDiagram(wxCommandEvent& /*event*/)
{
    if (!m_element || !diagram)
        return;
    // A choice is held in m_link and shown in the field; the element changes in SaveValues. If
    // nothing is chosen, the field keeps its text.
    if (m_link.Choose(GetParent(), "Select diagram", "Link diagram", m_element->GetKind()))
        diagram->ChangeValue(m_link.GetName());
}
