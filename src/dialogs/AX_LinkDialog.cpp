/*
 * Edits a link element together with the line that draws it, spread over notebook pages. The
 * General, Tags and Constraints pages are given the element, the Messages page the shape, and the
 * Details page both. Without a shape there is no Messages page, so m_messages stays null and each
 * pass over the pages has to check it. The dialog loads and saves the pages in a fixed order, and
 * a static index shared by link dialogs recalls the last page.
 */
#include "dialogs/AX_LinkDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "shapes/AX_LinkShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

wxIMPLEMENT_CLASS(AX_LinkGeneralPanel, AX_Panel);
// This page needs no event table, since its check boxes do not act on each other: Procedural and
// Asynchronous may both be on.
wxIMPLEMENT_CLASS(AX_LinkMessagesPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_LinkDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_LinkGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_LinkGeneralPanel::kProfileId, AX_LinkGeneralPanel::OnProfile)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AX_LinkDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_LinkDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_LinkDialog::OnCancel)
    EVT_CHAR_HOOK(AX_LinkDialog::OnCharHook)
wxEND_EVENT_TABLE()

// --- General page ---

AX_LinkGeneralPanel::AX_LinkGeneralPanel(wxWindow* parent, AX_Dialog* dialog, MElement* element,
                                         const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_element(element),
      m_dialog(dialog)
{
    wxBoxSizer* column = PageColumn(this, false);
    auto* grid = new wxFlexGridSizer(2, 15, 35);
    grid->AddGrowableCol(1);
    // The text is a placeholder that LoadValues replaces with the link's ends; it remains when
    // there is no element.
    ends = new wxStaticText(this, wxID_ANY, "Ends");
    grid->Add(NewLabel(this, "Ends"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(ends, 0, wxALIGN_CENTER_VERTICAL);
    stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1), 0, nullptr, 0,
                              wxDefaultValidator, "WFIRST");
    // Without a model or an element the list stays empty, and the choice is filled from an empty
    // list.
    std::vector<MElement*> stereotypes;
    if (MModel* model = MModel::Current(); model && m_element)
        model->CollectStereotypesFor(m_element, stereotypes);
    FillElementChoice(stereotype, stereotypes);
    profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(38, 22),
                           wxBU_EXACTFIT);
    WidenToBestWidth(profile);
    grid->Add(NewLabel(this, "Stereotype"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Row({{stereotype, 0}, {profile, 4}}));
    column->Add(grid, 0, wxEXPAND);
    column->AddSpacer(5);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 15);
    SetFocusControl(documentation);
}

void AX_LinkGeneralPanel::LoadValues()
{
    if (!m_element)
        return;
    const MModel* model = MModel::Current();
    ends->SetLabel(model ? model->GetRelationshipText(*m_element, " ----> ", false)
                         : wxString("nomodel"));
    ShowStereotypeInChoice(stereotype, m_element);
    AX_DialogHelper().AddStereotypeToChoice(m_element->m_stereotype, stereotype);
    documentation->ChangeValue(m_element->m_documentation);
}

void AX_LinkGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    ApplyStereotypeFromChoice(stereotype, m_element);
    m_element->SetDocumentation(documentation->GetValue());
}

void AX_LinkGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    if (!stereotype || !m_element)
        return;
    // The dialog is passed separately because GetParent returns the notebook that holds this page,
    // not the dialog.
    AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_element);
}

// --- Messages page ---

AX_LinkMessagesPanel::AX_LinkMessagesPanel(wxWindow* parent, AX_LinkShape* shape,
                                           const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxLEFT | wxTOP | wxRIGHT | wxEXPAND, 5);
    column->AddSpacer(5);
    // Builds one direction's block of controls. The pointers are taken by reference, so each call
    // sets three of the page's public members, and these must not be used before their call has
    // run.
    const auto direction = [&](const wxString& title, wxCheckBox*& procedural,
                               wxCheckBox*& asynchronous, AX_TextCtrl*& messages,
                               const wxString& firstName, const wxString& fieldName) {
        column->Add(NewLabel(this, title));
        column->AddSpacer(2);
        procedural = new wxCheckBox(this, wxID_ANY, "Procedural", wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, firstName);
        asynchronous = new wxCheckBox(this, wxID_ANY, "Asynchronous");
        column->Add(Row({{procedural, 0}, {asynchronous, 10}}));
        column->AddSpacer(5);
        messages = NewField(this, 360, fieldName, wxTE_MULTILINE, 100);
        column->Add(messages);
    };
    direction("Going messages   --->", goingProcedural, goingAsynchronous, goingMessages,
              "WFIRST", "text");
    column->AddSpacer(15);
    direction("Coming messages   <---", comingProcedural, comingAsynchronous, comingMessages,
              "check", "WLAST");
    SetFocusControl(goingMessages);
}

// The shape's names differ from the labels: the Flat flags are shown as Procedural, to is the
// going direction and back the coming one. SaveValues must keep the same pairing, or values would
// change places on confirming.
void AX_LinkMessagesPanel::LoadValues()
{
    if (!m_shape)
        return;
    goingProcedural->SetValue(m_shape->m_toFlat);
    goingAsynchronous->SetValue(m_shape->m_toAsync);
    goingMessages->ChangeValue(m_shape->m_toMessages);
    comingProcedural->SetValue(m_shape->m_backFlat);
    comingAsynchronous->SetValue(m_shape->m_backAsync);
    comingMessages->ChangeValue(m_shape->m_backMessages);
}

// All six values are stored before UpdateMessageArrows runs, since the arrows are made from the
// texts just written.
void AX_LinkMessagesPanel::SaveValues()
{
    if (!m_shape)
        return;
    // Several messages are several lines of one text, kept as typed.
    m_shape->m_toFlat = goingProcedural->GetValue();
    m_shape->m_toAsync = goingAsynchronous->GetValue();
    m_shape->m_toMessages = goingMessages->GetValue();
    m_shape->m_backFlat = comingProcedural->GetValue();
    m_shape->m_backAsync = comingAsynchronous->GetValue();
    m_shape->m_backMessages = comingMessages->GetValue();
    // A link on the canvas shows its arrows at once. The dialog of a shape
    // edits a copy off the canvas, which keeps no arrows: the link makes
    // them from the texts when the edit step copies them in.
    m_shape->UpdateMessageArrows(m_shape->GetCanvas() != nullptr);
}

// --- the dialog ---

int AX_LinkDialog::s_rememberedPage = 0;

AX_LinkDialog::AX_LinkDialog(wxWindow* parent, const wxString& title, AX_LinkShape* shape,
                             MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(400, 416),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_element(element)
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(340, 356), 0,
                                "notebook");
    m_general = new AX_LinkGeneralPanel(m_notebook, this, m_element);
    m_details = new AX_RelationshipDetailsPanel(m_notebook, m_shape, m_element);
    // Page positions depend on this test. With a shape the pages are General 0, Details 1,
    // Messages 2, Tags 3 and Constraints 4; without one Tags is 2 and Constraints 3. A remembered
    // 3 therefore means Tags in one dialog and Constraints in the other.
    if (m_shape)
        m_messages = new AX_LinkMessagesPanel(m_notebook, m_shape);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_element);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_element);
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_details, "Details");
    if (m_messages)
        m_notebook->AddPage(m_messages, "Messages");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(400, 416));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

bool AX_LinkDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_details->LoadValues();
    if (m_messages)
        m_messages->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    // The remembered index may come from a dialog with more pages: 4 is Constraints with a shape,
    // but a dialog without one has four pages and its last index is 3. The check skips the focus
    // then, as GetPage needs a valid index.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

// Each page writes its own part, in the order of loading. The result is always true, so no page
// can refuse the save.
bool AX_LinkDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_details->SaveValues();
    if (m_messages)
        m_messages->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

// The helper receives the documentation field and the Tags and Constraints pages, not the link
// element. A missing General page is passed on as a null field.
void AX_LinkDialog::ApplyStereotype(const MElement* source)
{
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_LinkDialog::RememberedPage()
{
    return s_rememberedPage;
}

// The static outlives each dialog, so a value set here also applies to link dialogs opened later.
void AX_LinkDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
