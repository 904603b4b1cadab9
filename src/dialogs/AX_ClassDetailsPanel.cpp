/*
 * Builds a page that joins plain class settings with the member list inherited from
 * AX_MemberListPanel, here bound to the class's template parameters. The parameterized box governs
 * the list: it decides whether rows can be edited and whether the list and its buttons are
 * enabled. LoadValues and SaveValues handle the class's own fields and leave the rows to the base
 * class. The fill colour belongs to the shape, so it is loaded and saved apart from the class, and
 * either of the two may be null.
 */
#include "dialogs/AX_ClassDetailsPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MClass.h"
#include "shapes/AX_ElementShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/layout.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_ClassDetailsPanel, AX_ListPanel);

wxBEGIN_EVENT_TABLE(AX_ClassDetailsPanel, AX_ListPanel)
    EVT_CHECKBOX(AX_ClassDetailsPanel::kParameterizedId, AX_ClassDetailsPanel::OnParameterizedClicked)
    EVT_BUTTON(AX_ClassDetailsPanel::kSetColourId, AX_ClassDetailsPanel::OnSetFillColour)
wxEND_EVENT_TABLE()

namespace {

// Constraints that place a control right of `left` on the line of `line`.
wxLayoutConstraints* RightOfOnLine(wxWindow* left, int gap, wxWindow* line)
{
    // A new set is made on each call, because SetConstraints hands ownership to the window and two
    // controls cannot share one.
    auto* c = KeepSize();
    c->left.RightOf(left, gap);
    c->centreY.SameAs(line, wxCentreY);
    return c;
}

} // namespace

AX_ClassDetailsPanel::AX_ClassDetailsPanel(wxWindow* parent, AX_ElementShape* shape,
                                           MClass* element, const wxSize& size)
    : AX_MemberListPanel(parent, element, kListId, "Parameters", MKind::Parameter, size),
      m_shape(shape),
      m_class(element)
{
    wxStaticText* multiplicityLabel = NewLabel(this, "Multiplicity");
    // This label anchors the top row: the field and the four boxes each attach to the right of
    // their neighbour and centre on the label, so moving it moves the row.
    auto* c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 20);
    multiplicityLabel->SetConstraints(c);
    multiplicity = NewField(this, 60, "WFIRST");
    multiplicity->SetConstraints(RightOfOnLine(multiplicityLabel, 5, multiplicityLabel));
    abstract = new wxCheckBox(this, wxID_ANY, "Abstract");
    abstract->SetConstraints(RightOfOnLine(multiplicity, 20, multiplicityLabel));
    leaf = new wxCheckBox(this, wxID_ANY, "Leaf");
    leaf->SetConstraints(RightOfOnLine(abstract, 5, multiplicityLabel));
    active = new wxCheckBox(this, wxID_ANY, "Active");
    active->SetConstraints(RightOfOnLine(leaf, 5, multiplicityLabel));
    synchronized = new wxCheckBox(this, wxID_ANY, "Synchronized");
    synchronized->SetConstraints(RightOfOnLine(active, 5, multiplicityLabel));

    parameterized = new wxCheckBox(this, kParameterizedId, "Parameterized class");
    c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.Below(multiplicity, 15);
    parameterized->SetConstraints(c);

    visibility = new wxRadioBox(this, wxID_ANY, "Visibility", wxDefaultPosition, wxDefaultSize,
                                kVisibilityChoiceCount, VisibilityChoices, 1,
                                wxRA_SPECIFY_COLS);
    c = KeepSize();
    c->right.SameAs(this, wxRight, 10);
    c->top.Below(parameterized, 10);
    visibility->SetConstraints(c);

    wxStaticText* fillLabel = NewLabel(this, "Fill color");
    fillColour = NewField(this, 90);
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, m_shape ? "WLAST" : "button");
    // The colour row hangs from the bottom edge through its label, and the field and button follow
    // the label. When the page grows, the height gained goes to the list between the rows.
    c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->bottom.SameAs(this, wxBottom, 14);
    fillColour->SetConstraints(RightOfOnLine(fillLabel, 8, fillLabel));
    fillLabel->SetConstraints(c);
    setColour->SetConstraints(RightOfOnLine(fillColour, 2, fillLabel));
    // Without a shape there is no colour to edit.
    fillColour->Enable(m_shape != nullptr);
    setColour->Enable(m_shape != nullptr);
    // With a shape the colour button ends the page for the keyboard; the
    // list's "clone" does otherwise.
    if (m_shape)
        if (wxWindow* clone = FindWindow(kListClone))
            clone->SetName("button");

    // The multiplicity field is the page's first stop, not the list.
    GetList()->SetName("list");
    // A plain set is used here, not KeepSize, because all four edges are given and the size
    // follows from them.
    c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 5);
    c->top.Below(parameterized, 10);
    c->right.LeftOf(visibility, 20);
    // Leaves a strip as high as the button row between the list and the colour field.
    c->bottom.Above(fillColour, ButtonRowHeight());
    PlaceList(c);
    // Off until LoadValues knows whether the class is a template.
    EnableList(false);
}

// Points at the list inside the class itself, not at a copy; null without a class.
ElementList* AX_ClassDetailsPanel::MemberList() const
{
    return m_class ? &m_class->m_parameters : nullptr;
}

// The pointer is null until the constructor has created the box, so an earlier call answers false.
bool AX_ClassDetailsPanel::RowsEditable() const
{
    return parameterized && parameterized->GetValue();
}

// Relies on the button ids from kListNew to kListClone being consecutive; an id with no window is
// skipped.
void AX_ClassDetailsPanel::EnableList(bool on)
{
    GetList()->Enable(on);
    for (int id = kListNew; id <= kListClone; ++id)
        if (wxWindow* button = FindWindow(id))
            button->Enable(on);
}

void AX_ClassDetailsPanel::LoadValues()
{
    if (m_class) {
        multiplicity->ChangeValue(m_class->m_multiplicity);
        abstract->SetValue(m_class->m_isAbstract);
        leaf->SetValue(m_class->m_isLeaf);
        active->SetValue(m_class->m_isActive);
        // The stored number is reduced to a yes or no: anything but 0 ticks the box, and
        // SaveValues writes 1 or 0.
        synchronized->SetValue(m_class->m_concurrency != 0);
        visibility->SetSelection(VisibilityToChoiceIndex(m_class->m_visibility));
        parameterized->SetValue(m_class->m_isTemplate);
        EnableList(m_class->m_isTemplate);
        AX_MemberListPanel::LoadValues();
    }
    if (m_shape)
        fillColour->ChangeValue(m_shape->GetFillColourText());
}

void AX_ClassDetailsPanel::SaveValues()
{
    if (m_class) {
        m_class->m_multiplicity = multiplicity->GetValue();
        m_class->m_isAbstract = abstract->GetValue();
        m_class->m_isLeaf = leaf->GetValue();
        m_class->m_isActive = active->GetValue();
        m_class->m_concurrency = synchronized->GetValue() ? 1 : 0;
        m_class->m_visibility =
            static_cast<unsigned char>(VisibilityFromChoiceIndex(visibility->GetSelection()));
        m_class->m_isTemplate = parameterized->GetValue();
        // The base class saves the rows, after the template flag they depend on has been stored.
        AX_MemberListPanel::SaveValues();
    }
    if (m_shape) {
        m_shape->SetFillColourText(fillColour->GetValue());
        // The shape's current style is applied once more after the colour text is set, so that
        // this runs with the new colour in place.
        m_shape->ApplyStyle(m_shape->GetStyle());
    }
}

// The name column gets the width left beside the visibility box. A page 466 wide with a box 100
// wide gives 466-100-46 = 320; a page 120 wide would give -26, which is raised to 0.
void AX_ClassDetailsPanel::OnSize(wxSizeEvent& event)
{
    // The list stands beside the visibility box.
    GetList()->SetColumnWidth(
        0, std::max(0, event.GetSize().x - visibility->GetSize().x - 46));
    Layout();
    event.Skip();
}

void AX_ClassDetailsPanel::OnParameterizedClicked(wxCommandEvent& /*event*/)
{
    const bool on = parameterized->GetValue();
    // Unticking drops the parameters at once; ticking again starts empty.
    if (!on)
        ClearRows();
    EnableList(on);
}

// The chooser is given the text field and not the shape, which receives the colour in SaveValues.
void AX_ClassDetailsPanel::OnSetFillColour(wxCommandEvent& /*event*/)
{
    ChooseColourForText(this, fillColour);
}
