/*
 * Binds the pages of one notebook to a single package and an optional diagram shape. The
 * constructor copies the package before any page exists, then creates the pages that suit it; a
 * page left out stays a null pointer, which loading and saving test for. TransferDataToWindow
 * fills the pages from the package and TransferDataFromWindow writes them back, while the name is
 * checked ahead of that in OnOK. Cancelling assigns the copy back to the package. The index of the
 * page to open on is a static shared by all dialogs of this class.
 */
#include "dialogs/AX_PackageDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DatatypePanel.h"
#include "dialogs/AX_PackagePanels.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/ShapeServices.h"

#include <wx/button.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_PackageDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_PackageDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_PackageDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_PackageDialog::OnCancel)
    EVT_CHAR_HOOK(AX_PackageDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_PackageDialog::s_rememberedPage = 0;

// The root is recognised by uuid rather than by address. Without a current model there is no root
// to compare with, so managed packages alone qualify then.
bool AX_PackageDialog::HasProfileItemPages(const MPackage* package)
{
    if (!package || package->GetKind() != MKind::Package)
        return false;
    if (package->m_managed)
        return true;
    const MModel* model = MModel::Current();
    const MPackage* root = model ? model->GetRootConst() : nullptr;
    return root && root->GetUuid() == package->GetUuid();
}

AX_PackageDialog::AX_PackageDialog(wxWindow* parent, const wxString& title,
                                   AX_PackageShape* shape, MPackage* package)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(428, 400),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_package(package)
{
    if (m_package) {
        // The backup is no element of the model: it gets no uuid of its own,
        // and the switch is left as it was found.
        AutoUuidOff off;
        m_packageBackup.reset(static_cast<MPackage*>(m_package->Clone()));
    }
    // Read once: the set of pages is settled here and does not follow a stereotype changed while
    // the dialog is open.
    const bool isProfile = AX_PackageGeneralPanel::IsProfile(m_package);
    if (isProfile)
        SetTitle("Profile");

    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(388, 360), 0,
                                "notebook");
    const wxSize pageSize(388, 340);
    m_general = new AX_PackageGeneralPanel(m_notebook, this, m_shape, m_package,
                                           wxDefaultPosition, pageSize);
    if (!isProfile)
        m_details = new AX_PackageDetailsPanel(m_notebook, m_shape, m_package, wxDefaultPosition,
                                               pageSize);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_package, wxDefaultPosition, pageSize);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_package, wxDefaultPosition, pageSize);
    if (HasProfileItemPages(m_package)) {
        m_stereotypes = new AX_StereotypePanel(m_notebook, m_package, wxDefaultPosition, pageSize);
        m_datatypes = new AX_DatatypePanel(m_notebook, m_package, wxDefaultPosition, pageSize);
    }
    // Null entries are skipped, so a page's index depends on the package. Index 2 is Tags for an
    // ordinary package but Constraints for a profile, which has no Details page.
    const std::pair<wxWindow*, const char*> pages[] = {
        {m_general, "General"},         {m_details, "Details"},
        {m_tags, "Tags"},               {m_constraints, "Constraints"},
        {m_stereotypes, "Stereotypes"}, {m_datatypes, "Datatypes"}};
    for (const auto& [page, pageTitle] : pages)
        if (page)
            m_notebook->AddPage(page, pageTitle);
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(428, 400));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

AX_PackageDialog::~AX_PackageDialog() = default;

bool AX_PackageDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    if (m_details)
        m_details->LoadValues();
    if (m_stereotypes)
        m_stereotypes->LoadValues();
    if (m_datatypes)
        m_datatypes->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    // The page's first keyboard stop takes the focus: given to the page
    // itself, the toolkit leaves it on the notebook's tab.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount())) {
        // The range test above matters because page counts differ: index 5, remembered from a
        // package with six pages, is past the end for one with four, and the focus is then left
        // alone.
        wxWindow* page = m_notebook->GetPage(s_rememberedPage);
        wxWindow* first = FindNamedUnder(page, "WFIRST");
        (first ? first : page)->SetFocus();
    }
    return true;
}

// Nothing is refused at this point, so a clashing name has to be stopped before the pages save.
bool AX_PackageDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    if (m_details)
        m_details->SaveValues();
    if (m_stereotypes)
        m_stereotypes->SaveValues();
    if (m_datatypes)
        m_datatypes->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    return true;
}

bool AX_PackageDialog::NameAccepted()
{
    if (!m_package)
        return true;
    // Without a model nothing can be checked, and the dialog stays open.
    AX_ModelManager* manager = ShapeModelManager();
    const wxString typed = m_general->name->GetValue();
    // An unchanged name passes without the manager being asked, even when there is none. The
    // comparison is case-sensitive, so "Core" retyped as "core" goes to the uniqueness check.
    return typed == m_package->GetName() ||
           (manager && manager->CheckNameUnique(m_package, typed));
}

void AX_PackageDialog::OnOK(wxCommandEvent& event)
{
    // A refused name keeps the page the dialog opened on for the next one.
    if (NameAccepted())
        AX_Dialog::OnOK(event);
}

void AX_PackageDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// The old content is assigned into the existing object instead of replacing it, so pointers to the
// package held by the pages and by the model stay valid.
void AX_PackageDialog::EndWithCancel()
{
    // The pages write only on OK; whatever reached the package meanwhile is
    // taken back.
    if (m_package && m_packageBackup)
        m_package->Assign(*m_packageBackup);
    AX_Dialog::EndWithCancel();
}

void AX_PackageDialog::ApplyStereotype(const MElement* source)
{
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_PackageDialog::RememberedPage()
{
    return s_rememberedPage;
}

// The index is stored unchecked; TransferDataToWindow does the range test, so -1 or a too large
// value merely sets no focus.
void AX_PackageDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
