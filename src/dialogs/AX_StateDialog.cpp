/*
 * Shows a state or pseudostate in a notebook, with the Advanced page only for the kind State. The
 * constructor saves the element's contents and the uuid the shape refers to, then builds the
 * pages. TransferDataToWindow loads the pages and TransferDataFromWindow saves them, both skipping
 * a null Advanced page. EndWithCancel puts both saved values back before the base class ends the
 * dialog.
 */
#include "dialogs/AX_StateDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_StateAdvancedPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "shapes/AX_StateShape.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_StateDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_StateDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_StateDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_StateDialog::OnCancel)
    EVT_CHAR_HOOK(AX_StateDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_StateDialog::s_rememberedPage = 0;

AX_StateDialog::AX_StateDialog(wxWindow* parent, const wxString& title, AX_StateShape* shape,
                               MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(428, 400),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_element(element)
{
    // Both backups are taken before the General page exists, since its select button changes the
    // element and the shape at once.
    if (m_element)
        m_elementBackup.reset(m_element->Clone());
    if (m_shape)
        m_shownUuid = m_shape->GetElementUuid();

    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(388, 360), 0,
                                "notebook");
    const wxSize pageSize(388, 340);
    m_general = new AX_ElementGeneralPanel(m_notebook, this, m_shape, m_element,
                                           wxDefaultPosition, pageSize);
    if (m_element && m_element->GetKind() == MKind::State)
        m_advanced =
            new AX_StateAdvancedPanel(m_notebook, m_shape, m_element, wxDefaultPosition, pageSize);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_element);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_element);
    m_notebook->AddPage(m_general, "General");
    // One remembered index serves both forms of the dialog: 2 is Tags when the Advanced page is
    // there and Constraints when it is not.
    if (m_advanced)
        m_notebook->AddPage(m_advanced, "Advanced");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(428, 400));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

AX_StateDialog::~AX_StateDialog() = default;

bool AX_StateDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    if (m_advanced)
        m_advanced->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    // The page shown takes the focus at its main field; a control of a
    // hidden page is never focused.
    wxWindow* shown = m_notebook->GetCurrentPage();
    // Pages are compared by pointer, not by index, because the Advanced page shifts the ones after
    // it. GetCurrentPage gives null when no page is selected, and then no focus is set.
    if (shown == m_general)
        m_general->name->SetFocus();
    else if (m_advanced && shown == m_advanced)
        m_advanced->actions->SetFocus();
    else if (shown)
        shown->SetFocus();
    return true;
}

bool AX_StateDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    if (m_advanced)
        m_advanced->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

void AX_StateDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_StateDialog::EndWithCancel()
{
    // Assign writes the old contents into the same object, so pointers to the element stay valid.
    // The shape is then pointed back at the element it showed when the dialog opened.
    if (m_element && m_elementBackup)
        m_element->Assign(*m_elementBackup);
    if (m_shape)
        m_shape->SetElementUuid(m_shownUuid);
    AX_Dialog::EndWithCancel();
}

void AX_StateDialog::ApplyStereotype(const MElement* source)
{
    // m_general is null until the General page's constructor returns, though that constructor
    // already has the dialog pointer; a call from inside it does nothing.
    if (m_general)
        ShowProfileStereotypeItems(source, m_general->documentation, m_tags, m_constraints);
}

int AX_StateDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_StateDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
