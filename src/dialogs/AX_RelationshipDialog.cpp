/*
 * Puts the pages of one relationship into a notebook and picks them by the element's kind. The
 * constructor backs up the element and builds the pages, TransferDataToWindow loads them, and
 * TransferDataFromWindow has them write their values back. Two static page indexes outlive the
 * dialog, so a later one can open on the page last confirmed. EndWithCancel copies the backup into
 * the element before the base class ends the dialog.
 */
#include "dialogs/AX_RelationshipDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_GenerDetailsPanel.h"
#include "dialogs/AX_RelatGeneralPanel.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "shapes/AX_BaseRelationshipShape.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_RelationshipDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_RelationshipDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_RelationshipDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_RelationshipDialog::OnCancel)
    EVT_CHAR_HOOK(AX_RelationshipDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_RelationshipDialog::s_pageWithDetails = 0;
int AX_RelationshipDialog::s_pageWithoutDetails = 0;

AX_RelationshipDialog::AX_RelationshipDialog(wxWindow* parent, const wxString& title,
                                             AX_BaseRelationshipShape* line, MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(460, 410),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_line(line),
      m_element(element)
{
    // Cloned before a page exists, so the backup holds the ends as they were before an end button
    // could edit them.
    if (m_element)
        m_elementBackup.reset(m_element->Clone());

    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(400, 350), 0,
                                "notebook");
    m_general = new AX_RelatGeneralPanel(m_notebook, this, m_line, m_element);
    const int kind = m_element ? m_element->GetKind() : 0;
    // Generalizations and realizations get their own Details page, an extension gets none, the
    // rest get the plain line colour page. This must be settled before RememberedIndex is called,
    // which tests m_details.
    if (kind == MKind::Generalization || kind == MKind::Realization)
        m_details = new AX_GenerDetailsPanel(m_notebook, m_line, m_element);
    else if (!AX_RelatGeneralPanel::IsExtension(m_element))
        m_details = new AX_RelationshipDetailsPanel(m_notebook, m_line, m_element);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_element);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_element);
    m_notebook->AddPage(m_general, "General");
    if (m_details)
        m_notebook->AddPage(m_details, "Details");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    // An index past the page count is forgotten for both page sets.
    int& remembered = RememberedIndex();
    // An extension has three pages, so its valid indexes are 0 to 2 and a remembered 3 is reset.
    // The reference points at one of the two statics, so the call below then gets 0.
    if (remembered < 0 || remembered >= static_cast<int>(m_notebook->GetPageCount())) {
        s_pageWithDetails = 0;
        s_pageWithoutDetails = 0;
    }
    FinishNotebookDialog(*this, *m_notebook, remembered, m_ok, m_cancel, wxSize(460, 410));
    // The shared OK step remembers the page under the form this dialog has.
    RememberPageOnOK(m_notebook, &RememberedIndex());
}

AX_RelationshipDialog::~AX_RelationshipDialog() = default;

// The same index means another page in each set: 1 is Details where that page exists and Tags
// where it does not. The reference is to a static, so its address stays valid after the dialog is
// gone.
int& AX_RelationshipDialog::RememberedIndex()
{
    return m_details ? s_pageWithDetails : s_pageWithoutDetails;
}

bool AX_RelationshipDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    if (m_details)
        m_details->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    const int shown = m_notebook->GetSelection();
    if (shown >= 0)
        m_notebook->GetPage(shown)->SetFocus();
    // General is the first page added, so index 0 is General in both page sets; its label field
    // then takes the focus from the page.
    if (shown == 0)
        m_general->label->SetFocus();
    return true;
}

bool AX_RelationshipDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    if (m_details)
        m_details->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

void AX_RelationshipDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_RelationshipDialog::EndWithCancel()
{
    // The pages wrote nothing; the end buttons may have changed the ends
    // inside the element. The line changes only on OK.
    if (m_element && m_elementBackup)
        m_element->Assign(*m_elementBackup);
    AX_Dialog::EndWithCancel();
}

void AX_RelationshipDialog::ApplyStereotype(const MElement* source)
{
    // m_general is still null while the General page's own constructor runs with the dialog
    // pointer; the documentation field is then passed as null.
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_RelationshipDialog::RememberedPage(bool withDetails)
{
    return withDetails ? s_pageWithDetails : s_pageWithoutDetails;
}

void AX_RelationshipDialog::SetRememberedPage(bool withDetails, int index)
{
    (withDetails ? s_pageWithDetails : s_pageWithoutDetails) = index;
}
