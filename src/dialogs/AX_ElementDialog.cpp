#include "dialogs/AX_ElementDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/ShapeServices.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_ElementDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_ElementDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ElementDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_ElementDialog::OnCancel)
    EVT_CHAR_HOOK(AX_ElementDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_ElementDialog::s_rememberedPage = 0;

AX_ElementDialog::AX_ElementDialog(wxWindow* parent, const wxString& title,
                                   AX_ElementShape* shape, MElement* element)
    : AX_ElementDialog(parent, title, shape, element,
                       Build{.notebookId = kNotebookId,
                             .size = wxSize(434, 400),
                             .details = element && (element->GetKind() == MKind::UseCase ||
                                                    element->GetKind() == MKind::Collaboration),
                             .rememberedPage = &s_rememberedPage,
                             .checksName = true,
                             .remembersPageFirst = true,
                             .focusesPage = false})
{
}

AX_ElementDialog::AX_ElementDialog(wxWindow* parent, const wxString& title,
                                   AX_ElementShape* shape, MElement* element, const Build& build)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, build.size,
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_build(build),
      m_shape(shape),
      m_element(element)
{
    if (m_element)
        m_elementBackup.reset(m_element->Clone());
    if (m_shape)
        m_shapeBackup.reset(m_shape->CreateNewCopy(true, true));

    m_notebook = new wxNotebook(this, m_build.notebookId, wxDefaultPosition,
                                m_build.size - wxSize(40, 40), 0, "notebook");
    const wxSize pageSize = m_build.size - wxSize(40, 60);
    m_general = new AX_ElementGeneralPanel(m_notebook, this, m_shape, m_element,
                                           wxDefaultPosition, pageSize);
    if (m_build.details)
        m_details = new AX_ElementDetailsPanel(m_notebook, m_shape, m_element, wxDefaultPosition,
                                               pageSize);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_element);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_element);
    m_notebook->AddPage(m_general, "General");
    if (m_details)
        m_notebook->AddPage(m_details, "Details");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    FinishNotebookDialog(*this, *m_notebook, *m_build.rememberedPage, m_ok, m_cancel,
                         m_build.size);
    if (m_build.remembersPageFirst)
        RememberPageOnOK(m_notebook, m_build.rememberedPage);
}

AX_ElementDialog::~AX_ElementDialog() = default;

bool AX_ElementDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    if (m_details)
        m_details->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    // The page shown first takes the keys: on the General page its name
    // field, on another page its first control that can take them. A page
    // without one keeps the focus on its tab, where the arrow keys turn the
    // pages; the name field lies on a hidden page then, where typed keys
    // would be lost.
    const int page = m_notebook->GetSelection();
    wxWindow* shown = page >= 0 ? m_notebook->GetPage(static_cast<size_t>(page)) : nullptr;
    if (!shown || (shown == m_general && !m_build.focusesPage))
        m_general->name->SetFocus();
    else if (shown == m_general && !FocusFirstControl(shown))
        m_general->name->SetFocus();
    else if (shown != m_general)
        FocusShownPage(*m_notebook);
    return true;
}

bool AX_ElementDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    if (m_details)
        m_details->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

void AX_ElementDialog::EndWithOK()
{
    // The shared OK step remembers the page first where the kind asks for
    // that (see the constructor); otherwise only an accepted name does.
    if (!NameAccepted())
        return;
    *m_build.rememberedPage = m_notebook->GetSelection();
    AX_Dialog::EndWithOK();
}

bool AX_ElementDialog::NameAccepted()
{
    if (!m_element || !m_build.checksName)
        return true;
    // A name that a sibling of the kind already has is refused (the model
    // manager says so) and the dialog stays open as typed; without a model
    // nothing can be checked, and the dialog stays open too.
    AX_ModelManager* manager = ShapeModelManager();
    const wxString typed = m_general->name->GetValue();
    return typed == m_element->GetName() || (manager && manager->CheckNameUnique(m_element, typed));
}

void AX_ElementDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_ElementDialog::EndWithCancel()
{
    RestoreBackups();
    AX_Dialog::EndWithCancel();
}

void AX_ElementDialog::RestoreBackups()
{
    if (m_element && m_elementBackup)
        m_element->Assign(*m_elementBackup);
    if (auto* backup = dynamic_cast<AX_MShape*>(m_shapeBackup.get()); backup && m_shape)
        m_shape->SetElementUuid(backup->GetElementUuid());
}

void AX_ElementDialog::ApplyStereotype(const MElement* source)
{
    if (m_general)
        ShowProfileStereotypeItems(source, m_general->documentation, m_tags, m_constraints);
}

int AX_ElementDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_ElementDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
