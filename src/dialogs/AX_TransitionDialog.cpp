/*
 * Joins four pages for one relationship element in a notebook and passes loading and saving on to
 * each of them in tab order. The pages hold the edited values; the dialog itself keeps only the
 * pages and the static page number shared by all its instances. ApplyStereotype is the way for a
 * stereotype's items to reach several pages at once.
 */
#include "dialogs/AX_TransitionDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TransGeneralPanel.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "shapes/AX_BaseRelationshipShape.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_TransitionDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_TransitionDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_TransitionDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_TransitionDialog::OnCancel)
    EVT_CHAR_HOOK(AX_TransitionDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_TransitionDialog::s_rememberedPage = 0;

AX_TransitionDialog::AX_TransitionDialog(wxWindow* parent, const wxString& title,
                                         AX_BaseRelationshipShape* line, MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(440, 432),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox")
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(380, 372), 0,
                                "notebook");
    // The notebook is the parent of the pages, so wx destroys them with it and the members are
    // plain pointers. General also gets the dialog, which its profile button passes on.
    m_general = new AX_TransGeneralPanel(m_notebook, this, line, element);
    m_details = new AX_RelationshipDetailsPanel(m_notebook, line, element);
    m_tags = new AX_TaggedValuePanel(m_notebook, element);
    m_constraints = new AX_ConstraintPanel(m_notebook, element);
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_details, "Details");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(440, 432));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

bool AX_TransitionDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_details->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    const int shown = m_notebook->GetSelection();
    // GetSelection gives -1 when no page is selected, and then the focus is left alone.
    if (shown >= 0)
        m_notebook->GetPage(shown)->SetFocus();
    // Page 0 is General because it is added first. Its event field takes the focus after the page
    // did; in the reverse order the page's own SetFocus would have the last word.
    if (shown == 0)
        m_general->event->SetFocus();
    return true;
}

bool AX_TransitionDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_details->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

void AX_TransitionDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// Passes null for the documentation field while there is no General page, so that page need not
// exist for the call.
void AX_TransitionDialog::ApplyStereotype(const MElement* source)
{
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_TransitionDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_TransitionDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
