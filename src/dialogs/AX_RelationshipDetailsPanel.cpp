/*
 * Builds a page with one line colour field and a button that picks a colour into it. LoadValues
 * copies the line's colour text into the field, the button works on the field alone, and
 * SaveValues carries the text back to the line. Without a line, as from the model tree, both
 * controls are disabled and loading and saving do nothing.
 */
#include "dialogs/AX_RelationshipDetailsPanel.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/TextFieldChoosers.h"
#include "shapes/AX_BaseRelationshipShape.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AX_RelationshipDetailsPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_RelationshipDetailsPanel, AX_Panel)
    EVT_BUTTON(AX_RelationshipDetailsPanel::kSetColourId,
               AX_RelationshipDetailsPanel::OnSetLineColour)
wxEND_EVENT_TABLE()

AX_RelationshipDetailsPanel::AX_RelationshipDetailsPanel(wxWindow* parent,
                                                         AX_BaseRelationshipShape* line,
                                                         MElement* element,
                                                         const wxPoint& position,
                                                         const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_line(line),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    lineColour = NewField(this, 90, "WFIRST");
    // Sized to its label: at 34 x 20 the toolkit's padding hides the text.
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, "WLAST");
    column->Add(Row({{NewLabel(this, "Line color"), 0}, {lineColour, 25}, {setColour, 4}}));
    lineColour->Enable(m_line != nullptr);
    setColour->Enable(m_line != nullptr);
}

void AX_RelationshipDetailsPanel::LoadValues()
{
    // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
    // typing.
    if (m_line)
        lineColour->ChangeValue(m_line->GetLineColourText());
}

void AX_RelationshipDetailsPanel::SaveValues()
{
    if (!m_line)
        return;
    // The text goes in first, so that ApplyStyle, given the style the line already has, runs with
    // the new colour stored.
    m_line->SetLineColourText(lineColour->GetValue());
    m_line->ApplyStyle(m_line->GetStyle());
}

void AX_RelationshipDetailsPanel::OnSetLineColour(wxCommandEvent& /*event*/)
{
    ChooseColourForText(this, lineColour);
}
