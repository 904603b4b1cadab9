/*
 * Builds a notebook whose pages depend on the kind of member, and moves values between the pages
 * and the member. The constructor first clones the member as a backup, then creates the pages; the
 * two transfer methods load and save them through ForEachPage, and EndWithCancel copies the backup
 * into the member again. The remembered page index is static, so attribute, operation and
 * parameter dialogs share it.
 */
#include "dialogs/AX_MemberDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_MemberPanels.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/MElement.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_MemberDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_MemberDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_MemberDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_MemberDialog::OnCancel)
    EVT_CHAR_HOOK(AX_MemberDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_MemberDialog::s_rememberedPage = 0;

AX_MemberDialog::AX_MemberDialog(wxWindow* parent, const wxString& title, MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(580, 390),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_element(element)
{
    // The backup is taken before any page exists, so it holds the member as it was on opening.
    // Without an element there is no backup, and cancelling restores nothing.
    if (m_element) {
        AutoUuidOff off;
        m_backup.reset(m_element->Clone());
    }
    const int kind = m_element ? m_element->GetKind() : 0;
    // A parameter's one page is as high as its three rows need.
    const bool parameter = kind == MKind::Parameter;
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition,
                                wxSize(540, parameter ? -1 : 350), 0, "notebook");
    const wxSize pageSize(540, 330);
    if (parameter) {
        m_parameterGeneral =
            new AX_ParameterGeneralPanel(m_notebook, m_element, wxSize(540, -1));
    } else if (kind == MKind::Attribute || kind == MKind::Operation) {
        m_general = new AX_OperAttrGeneralPanel(m_notebook, this, m_element, pageSize);
        if (kind == MKind::Attribute)
            m_attributeDetails = new AX_AttributeDetailsPanel(m_notebook, m_element, pageSize);
        else
            m_operationDetails = new AX_OperationDetailsPanel(m_notebook, m_element, pageSize);
        m_tags = new AX_TaggedValuePanel(m_notebook, m_element, wxDefaultPosition, pageSize);
        m_constraints = new AX_ConstraintPanel(m_notebook, m_element, wxDefaultPosition, pageSize);
        if (kind == MKind::Operation)
            m_operationCode = new AX_ImplementationPanel(m_notebook, m_element, pageSize);
        else
            m_attributeCode = new AX_AttrCodePanel(m_notebook, m_element, pageSize);
    }
    // This order is the tab order, and null entries are skipped. Attributes and operations both
    // end up with General, Details, Tags, Constraints and Code as 0 to 4, so a remembered 2 means
    // Tags for either kind.
    const std::pair<wxWindow*, const char*> pages[] = {
        {m_parameterGeneral, "General"}, {m_general, "General"},
        {m_attributeDetails, "Details"}, {m_operationDetails, "Details"},
        {m_tags, "Tags"},                {m_constraints, "Constraints"},
        {m_operationCode, "Code"},       {m_attributeCode, "Code"}};
    for (const auto& [page, pageTitle] : pages)
        if (page)
            m_notebook->AddPage(page, pageTitle);
    // The opener makes a parameter's dialog as low as its one short page.
    const wxSize minimum(580, kind == MKind::Parameter ? 210 : 390);
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, minimum);
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

// Defined here because the header only forward-declares MElement, and the unique_ptr needs the
// complete type to delete the backup.
AX_MemberDialog::~AX_MemberDialog() = default;

// The pages reach the visitor under different static types, some as AX_Panel and some as their own
// class, so the visitor has to be generic, like the lambdas below.
template <typename Visit>
void AX_MemberDialog::ForEachPage(Visit visit)
{
    AX_Panel* panels[] = {m_parameterGeneral, m_general, m_attributeDetails};
    for (AX_Panel* page : panels)
        if (page)
            visit(*page);
    if (m_operationDetails)
        visit(*m_operationDetails);
    if (m_tags)
        visit(*m_tags);
    if (m_constraints)
        visit(*m_constraints);
    AX_Panel* codePanels[] = {m_operationCode, m_attributeCode};
    for (AX_Panel* page : codePanels)
        if (page)
            visit(*page);
}

bool AX_MemberDialog::TransferDataToWindow()
{
    ForEachPage([](auto& page) { page.LoadValues(); });
    // The index may come from a dialog with more pages: a 4 left by an attribute's Code page does
    // not fit a parameter's single page, and the focus then stays where it is.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

bool AX_MemberDialog::TransferDataFromWindow()
{
    ForEachPage([](auto& page) { page.SaveValues(); });
    return true;
}

void AX_MemberDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_MemberDialog::EndWithCancel()
{
    // A chosen type reaches the member at once; Cancel takes it back.
    if (m_element && m_backup)
        m_element->Assign(*m_backup);
    // The member is restored before the base class ends the dialog, so the caller finds the old
    // values.
    AX_Dialog::EndWithCancel();
}

void AX_MemberDialog::ApplyStereotype(const MElement* source)
{
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_MemberDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_MemberDialog::SetRememberedPage(int index)
{
    // Stored unchecked; TransferDataToWindow tests the range before it uses the index.
    s_rememberedPage = index;
}
