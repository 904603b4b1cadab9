/*
 * Builds the tabbed property dialog for an element and its shape and moves values between them and
 * the pages. The constructor chooses the pages from the element's kind; TransferDataToWindow has
 * each page load its controls, and TransferDataFromWindow has each save them back. The pages share
 * the dialog's raw element and shape pointers, so a page can change both before OK. The
 * constructor therefore keeps a copy of the element and the shape's element uuid, and
 * EndWithCancel puts them back.
 */
#include "dialogs/AX_ActionDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MAction.h"
#include "model/MBehaviorNode.h"
#include "model/MElementKind.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ElementShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace {

// The name becomes the window name: each Advanced page here calls its first control WFIRST and its
// last WLAST, while the boxes between keep "check".
wxCheckBox* NewBox(wxWindow* parent, const wxString& label, const wxString& name = "check")
{
    return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name);
}

// The entries of the action kind choice, in code order.
wxArrayString ActionKindEntries()
{
    wxArrayString entries;
    // The first code with an empty name ends the list. With names for codes 0 to 2 and none for 3
    // there are three entries, and index 2 holds code 2; a gap in the names would drop all kinds
    // after it.
    for (int code = 0; !ActionKindName(code).empty(); ++code)
        entries.Add(ActionKindName(code));
    return entries;
}

} // namespace

// --- Advanced page of an activity ---

wxIMPLEMENT_CLASS(AX_ActivityAdvancedPanel, AX_Panel);

AX_ActivityAdvancedPanel::AX_ActivityAdvancedPanel(wxWindow* parent, AX_ElementShape* shape,
                                                   MElement* element, const wxPoint& position,
                                                   const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    detailsVisible = NewBox(this, "Details visible", "WFIRST");
    column->Add(detailsVisible);
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Activity details"));
    column->AddSpacer(5);
    details = NewField(this, 300, "WLAST", wxTE_MULTILINE, 160);
    // Proportion 1 gives the text field the page's spare height when the dialog grows.
    column->Add(details, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 15);
    SetFocusControl(details);
    // Without a shape the box stays ticked, since LoadValues then leaves it alone.
    detailsVisible->SetValue(true);
    detailsVisible->Enable(true);
}

void AX_ActivityAdvancedPanel::LoadValues()
{
    // ChangeValue sets the text without sending a text event, so loading does not look like
    // typing. The cast also yields null for a null element, which leaves the field as it is.
    if (auto* node = dynamic_cast<MBehaviorNode*>(m_element))
        details->ChangeValue(node->m_actions);
    if (m_shape)
        detailsVisible->SetValue(m_shape->m_extraVisible);
}

void AX_ActivityAdvancedPanel::SaveValues()
{
    if (auto* node = dynamic_cast<MBehaviorNode*>(m_element))
        node->m_actions = details->GetValue();
    // The flag belongs to the shape, not the element; opened without a shape, the dialog drops the
    // box's state.
    if (m_shape)
        m_shape->m_extraVisible = detailsVisible->GetValue();
}

// --- Advanced page of an action ---

wxIMPLEMENT_CLASS(AX_ActionAdvancedPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_ActionAdvancedPanel, AX_Panel)
    EVT_BUTTON(AX_ActionAdvancedPanel::kSetColourId, AX_ActionAdvancedPanel::OnSetColour)
wxEND_EVENT_TABLE()

AX_ActionAdvancedPanel::AX_ActionAdvancedPanel(wxWindow* parent, AX_ElementShape* shape,
                                               MElement* element, const wxPoint& position,
                                               const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    kind = new wxChoice(this, kKindChoiceId, wxDefaultPosition, wxSize(126, -1),
                        ActionKindEntries(), 0, wxDefaultValidator, "WFIRST");
    WidenToBestWidth(kind);
    column->Add(Row({{NewLabel(this, "Action kind"), 0}, {kind, 10}}));
    column->AddSpacer(15);

    detailsVisible = NewBox(this, "Details visible");
    swapped = NewBox(this, "Swap horizontally");
    column->Add(Row({{detailsVisible, 0}, {swapped, 25}}));
    column->AddSpacer(8);

    column->Add(NewLabel(this, "Action details"));
    column->AddSpacer(5);
    details = NewField(this, 300, "text", wxTE_MULTILINE, 160);
    column->Add(details, 1, wxEXPAND | wxRIGHT, 15);
    column->AddSpacer(15);

    effect = NewField(this, 300);
    auto* effectRow = new wxBoxSizer(wxHORIZONTAL);
    effectRow->Add(NewLabel(this, "Effect"), 0, wxALIGN_CENTER_VERTICAL);
    effectRow->AddSpacer(10);
    // The field takes the row's spare width, and the row's wxEXPAND below passes the page's width
    // on to it.
    effectRow->Add(effect, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(effectRow, 0, wxEXPAND | wxRIGHT, 15);
    column->AddSpacer(10);

    fillColour = NewField(this, 90);
    // Sized to its label: at 34 x 20 the toolkit's padding hides the text.
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, "WLAST");
    column->Add(Row({{NewLabel(this, "Fill color"), 0}, {fillColour, 8}, {setColour, 2}}), 0,
                wxBOTTOM, 10);

    SetFocusControl(details);
    // The colour is stored in the shape alone, so without one there is nothing to edit.
    fillColour->Enable(m_shape != nullptr);
    setColour->Enable(m_shape != nullptr);
    detailsVisible->SetValue(true);
    detailsVisible->Enable(true);
    swapped->SetValue(false);
}

void AX_ActionAdvancedPanel::LoadValues()
{
    if (auto* action = dynamic_cast<MAction*>(m_element)) {
        details->ChangeValue(action->m_actions);
        // The element stores a kind code and the control an index; SaveValues makes the reverse
        // conversion.
        kind->SetSelection(ActionKindToChoiceIndex(action->m_actionKind));
        effect->ChangeValue(action->m_effect);
    }
    if (m_shape) {
        detailsVisible->SetValue(m_shape->m_extraVisible);
        // Only an AX_ActionShape can be swapped; for another shape the box keeps the constructor's
        // unticked state.
        if (auto* actionShape = dynamic_cast<AX_ActionShape*>(m_shape))
            swapped->SetValue(actionShape->IsSwapped());
        fillColour->ChangeValue(m_shape->GetFillColourText());
    }
}

// Writes the element first, then the shape. LoadValues must have run before, because the controls
// start without the element's values and saving them would overwrite its texts and kind.
void AX_ActionAdvancedPanel::SaveValues()
{
    auto* actionShape = dynamic_cast<AX_ActionShape*>(m_shape);
    if (auto* action = dynamic_cast<MAction*>(m_element)) {
        action->m_actions = details->GetValue();
        const int code = ActionKindFromChoiceIndex(kind->GetSelection());
        action->m_actionKind = static_cast<unsigned char>(code);
        // The kind is kept twice, in the element and in the action shape, and both must be set
        // together to agree.
        if (actionShape) {
            actionShape->StoreActionType(static_cast<unsigned char>(code));
            // On every OK while the kind is "Accept time event", also when
            // the kind did not change.
            if (code == AX_ActionShape::kAcceptTimeEvent)
                actionShape->SetSize(kTimeEventSize, kTimeEventSize, true);
        }
        action->m_effect = effect->GetValue();
    }
    // Without a shape the element's values are already saved, and the rest concerns the shape
    // only.
    if (!m_shape)
        return;
    m_shape->m_extraVisible = detailsVisible->GetValue();
    if (actionShape)
        actionShape->SetSwapped(swapped->GetValue());
    m_shape->SetFillColourText(fillColour->GetValue());
    // Comes after the colour text is stored, so that the shape's own style is applied again with
    // the new colour in place.
    m_shape->ApplyStyle(m_shape->GetStyle());
}

void AX_ActionAdvancedPanel::OnSetColour(wxCommandEvent& /*event*/)
{
    // The chooser is given only the text field, so the shape keeps its colour until SaveValues
    // reads the field.
    ChooseColourForText(this, fillColour);
}

// --- the dialog ---

wxIMPLEMENT_CLASS(AX_ActionDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_ActionDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ActionDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_ActionDialog::OnCancel)
    EVT_CHAR_HOOK(AX_ActionDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_ActionDialog::s_rememberedPage = 0;

AX_ActionDialog::AX_ActionDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                                 MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(428, 400),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_element(element)
{
    // Taken before any page exists, so the copy holds the element as it was on opening. The dialog
    // owns the copy but not the element.
    if (m_element)
        m_elementBackup.reset(m_element->Clone());
    if (m_shape)
        m_shapeElementUuid = m_shape->GetElementUuid();

    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(388, 360), 0,
                                "notebook");
    const wxSize pageSize(388, 340);
    m_general = new AX_ElementGeneralPanel(m_notebook, this, m_shape, m_element,
                                           wxDefaultPosition, pageSize);
    // A null element counts as no activity and gets the action page.
    const bool activity = m_element && m_element->GetKind() == MKind::Activity;
    if (activity) {
        m_details = new AX_ElementDetailsPanel(m_notebook, m_shape, m_element, wxDefaultPosition,
                                               pageSize);
        m_activity = new AX_ActivityAdvancedPanel(m_notebook, m_shape, m_element,
                                                  wxDefaultPosition, pageSize);
    } else {
        m_action = new AX_ActionAdvancedPanel(m_notebook, m_shape, m_element, wxDefaultPosition,
                                              pageSize);
    }
    m_tags = new AX_TaggedValuePanel(m_notebook, m_element);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_element);
    // The order fixes what a remembered index means. An activity has General 0, Details 1,
    // Advanced 2, Tags 3 and Constraints 4; an action has Advanced 1, Tags 2 and Constraints 3. As
    // both share the index, 1 left by an action's Advanced page means Details for the next
    // activity.
    m_notebook->AddPage(m_general, "General");
    if (m_details)
        m_notebook->AddPage(m_details, "Details");
    if (m_activity)
        m_notebook->AddPage(m_activity, "Advanced");
    if (m_action)
        m_notebook->AddPage(m_action, "Advanced");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(428, 400));
    // Takes the address of a static, which outlives the dialog and carries the page to the next
    // one.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

// Defined here because the header only declares MElement, and deleting the backup needs the
// complete type.
AX_ActionDialog::~AX_ActionDialog() = default;

// Exactly one set of optional pages exists: m_details with m_activity, or m_action alone. The null
// checks pick it.
bool AX_ActionDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    if (m_details)
        m_details->LoadValues();
    if (m_activity)
        m_activity->LoadValues();
    if (m_action)
        m_action->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    // An activity can leave index 4, but an action has four pages, 0 to 3; the test then skips the
    // focus instead of asking for a page that is not there.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

// Saves in the order of loading. It always answers true, so no page can refuse the values from
// here.
bool AX_ActionDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    if (m_details)
        m_details->SaveValues();
    if (m_activity)
        m_activity->SaveValues();
    if (m_action)
        m_action->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

// Goes through EndWithCancel so that the button gets the same restore as other callers of that
// method.
void AX_ActionDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// Restores before the base class ends the dialog. Assign writes into the existing element object,
// so pointers to it stay valid.
void AX_ActionDialog::EndWithCancel()
{
    // "select" on the General page assigned another element's contents and
    // pointed the shape at it: both go back.
    if (m_element && m_elementBackup)
        m_element->Assign(*m_elementBackup);
    if (m_shape)
        m_shape->SetElementUuid(m_shapeElementUuid);
    AX_Dialog::EndWithCancel();
}

// The General page's constructor receives this dialog while m_general is still null; a call made
// that early passes no documentation field, and null for the tags and constraints pages too.
void AX_ActionDialog::ApplyStereotype(const MElement* source)
{
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_ActionDialog::RememberedPage()
{
    return s_rememberedPage;
}

// Takes any index unchecked; TransferDataToWindow tests the range before it fetches the page.
void AX_ActionDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
