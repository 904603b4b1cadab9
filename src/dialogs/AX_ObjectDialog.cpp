/*
 * Assembles four pages for one object in a notebook and passes load and save on to them. The
 * dialog holds no values of its own: TransferDataToWindow has the pages read the object and the
 * shape, TransferDataFromWindow has them write back. The index of the last confirmed page is
 * static, so the next object dialog can open on it.
 */
#include "dialogs/AX_ObjectDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_ObjectAttribValPanel.h"
#include "dialogs/AX_ObjectGeneralPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "shapes/AX_ObjectShape.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_ObjectDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_ObjectDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ObjectDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_ObjectDialog::OnCancel)
    EVT_CHAR_HOOK(AX_ObjectDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_ObjectDialog::s_rememberedPage = 0;

AX_ObjectDialog::AX_ObjectDialog(wxWindow* parent, const wxString& title, AX_ObjectShape* shape,
                                 MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(448, 412),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_element(element)
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(408, 372), 0,
                                "notebook");
    // The pages are children of the notebook, as wxNotebook requires; the General page also gets
    // the dialog itself, which it hands on when a profile stereotype is picked.
    m_general = new AX_ObjectGeneralPanel(m_notebook, this, m_shape, m_element);
    m_values = new AX_ObjectAttribValPanel(m_notebook, m_shape);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_element);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_element);
    // The order of these calls sets the page indexes: TransferDataToWindow relies on 0 for General
    // and 1 for Values, and the remembered page is such an index too.
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_values, "Values");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(448, 412));
    // Takes the address of the static index, which stays valid after this dialog is gone.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

AX_ObjectDialog::~AX_ObjectDialog() = default;

bool AX_ObjectDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_values->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    // The page shown takes the focus at its main field; a control of a
    // hidden page is never focused.
    switch (m_notebook->GetSelection()) {
    case 0:
        m_general->name->SetFocus();
        break;
    case 1:
        m_values->values->SetFocus();
        break;
    default:
        if (wxWindow* page = m_notebook->GetCurrentPage())
            page->SetFocus();
        break;
    }
    return true;
}

bool AX_ObjectDialog::TransferDataFromWindow()
{
    // No page can refuse its values, so the result is true in all cases.
    m_general->SaveValues();
    m_values->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

void AX_ObjectDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_ObjectDialog::ApplyStereotype(const MElement* source)
{
    // m_general is null until the constructor has made the General page; a call before that does
    // nothing. The items are shown through the page controls, not written to m_element here.
    if (m_general)
        ShowProfileStereotypeItems(source, m_general->documentation, m_tags, m_constraints);
}

int AX_ObjectDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_ObjectDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
