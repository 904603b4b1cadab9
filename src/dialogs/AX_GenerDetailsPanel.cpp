/*
 * Extends the shared relationship page with a polymorphic check box and a visibility box. The base
 * constructor has already built its own layout, so the new controls are inserted into that column
 * and moved forward in the tab order. Loading and saving handle the two extra values first and
 * then call the base class.
 */
#include "dialogs/AX_GenerDetailsPanel.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogOptions.h"
#include "model/MElement.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AX_GenerDetailsPanel, AX_RelationshipDetailsPanel);

AX_GenerDetailsPanel::AX_GenerDetailsPanel(wxWindow* parent, AX_BaseRelationshipShape* line,
                                           MElement* element)
    : AX_RelationshipDetailsPanel(parent, line, element),
      m_element(element)
{
    polymorphic = new wxCheckBox(this, wxID_ANY, "Polymorphic", wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "WFIRST");
    visibility = new wxRadioBox(this, wxID_ANY, "Visibility", wxDefaultPosition, wxDefaultSize,
                                kVisibilityChoiceCount, VisibilityChoices, 1,
                                wxRA_SPECIFY_COLS);
    // The keyboard's first stop is the check box now, the line colour an
    // ordinary field; both rows go above the shared page's line colour.
    lineColour->SetName("text");
    // The column is expected as the first item of the page's sizer; each step may give null, which
    // skips the insertion.
    wxSizerItem* columnItem = GetSizer() ? GetSizer()->GetItem(static_cast<size_t>(0)) : nullptr;
    wxSizer* column = columnItem ? columnItem->GetSizer() : nullptr;
    if (column) {
        // The indexes count on the earlier insertions: the base page's item 0 stays first, and its
        // former item 1 ends up at 5.
        column->Insert(1, polymorphic);
        column->Insert(2, 0, 8);
        column->Insert(3, visibility);
        column->Insert(4, 0, 8);
    }
    // Created after the line colour, the two would follow it in the tab order.
    polymorphic->MoveBeforeInTabOrder(lineColour);
    // Placed directly before the line colour, this lands after the check box, giving check box,
    // visibility, line colour.
    visibility->MoveBeforeInTabOrder(lineColour);
}

void AX_GenerDetailsPanel::LoadValues()
{
    if (m_element) {
        polymorphic->SetValue(m_element->m_isPolymorphic);
        visibility->SetSelection(VisibilityToChoiceIndex(m_element->m_visibility));
    }
    // Runs without an element too, so the base page's fields are still loaded.
    AX_RelationshipDetailsPanel::LoadValues();
}

void AX_GenerDetailsPanel::SaveValues()
{
    if (m_element) {
        m_element->m_isPolymorphic = polymorphic->GetValue();
        m_element->m_visibility =
            static_cast<unsigned char>(VisibilityFromChoiceIndex(visibility->GetSelection()));
    }
    AX_RelationshipDetailsPanel::SaveValues();
}
