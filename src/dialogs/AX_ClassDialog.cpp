/*
 * Assembles the class dialog from pages and moves data between them and the class and shape. The
 * class's stereotype decides which pages exist; the pointers of the others stay null, which is why
 * the code tests each one before use. TransferDataToWindow loads the pages, and
 * TransferDataFromWindow saves them and then adjusts what depends on the saved values. Backups
 * taken in the constructor let a cancel undo what was changed while the dialog was open. The last
 * page used is kept in a static shared by all class dialogs.
 */
#include "dialogs/AX_ClassDialog.h"

#include "dialogs/AX_ClassCodePanels.h"
#include "dialogs/AX_ClassDetailsPanel.h"
#include "dialogs/AX_ClassMemberPanels.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ProfileStereotypeItems.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/ShapeServices.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_ClassDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_ClassDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ClassDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_ClassDialog::OnCancel)
    EVT_CHAR_HOOK(AX_ClassDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_ClassDialog::s_rememberedPage = 0;

namespace {

const char* const kPreclassTag = "vc_preclass";

// Plain gets all eight pages, Stereotype gets General, Tags and Constraints, and Metaclass gets
// General alone.
enum class ClassSort { Plain, Stereotype, Metaclass };

// The comparison is exact, including case; a null element counts as Plain.
ClassSort SortOf(const MElement* element)
{
    if (element && element->m_stereotype == "stereotype")
        return ClassSort::Stereotype;
    if (element && element->m_stereotype == "metaclass")
        return ClassSort::Metaclass;
    return ClassSort::Plain;
}

// Numbers outside 1..3 give an empty word.
wxString VisibilityWord(int visibility)
{
    switch (visibility) {
    case 1: return "public";
    case 2: return "protected";
    case 3: return "private";
    default: return wxString();
    }
}

} // namespace

AX_ClassDialog::AX_ClassDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                               MClass* element, std::vector<wxString>* changes)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(506, 400),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_element(element),
      m_changes(changes)
{
    if (m_element) {
        // The guard lasts for the clone alone. RestoreBackups compares the uuids of clone and
        // class to detect a change, so the clone has to carry the uuid of the class.
        AutoUuidOff off;
        m_elementBackup.reset(m_element->Clone());
    }
    if (m_shape)
        m_shapeBackup.reset(m_shape->CreateNewCopy(true, true));
    const ClassSort sort = SortOf(m_element);
    if (sort == ClassSort::Stereotype)
        SetTitle("Stereotype");
    else if (sort == ClassSort::Metaclass)
        SetTitle("Metaclass");

    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(466, 360), 0,
                                "notebook");
    const wxSize pageSize(466, 340);
    // A shape whose class is missing from the model has nothing to show.
    if (!m_shape || m_shape->IsFound()) {
        const bool plain = sort == ClassSort::Plain;
        m_general = new AX_ElementGeneralPanel(m_notebook, this, m_shape, m_element,
                                               wxDefaultPosition, pageSize);
        if (plain) {
            m_details = new AX_ClassDetailsPanel(m_notebook, m_shape, m_element, pageSize);
            m_attributes = new AX_ClassAttributesPanel(m_notebook, m_shape, m_element, pageSize);
            m_operations =
                new AX_ClassOperationsPanel(m_notebook, m_changes, m_shape, m_element, pageSize);
            m_extraData = new AX_ClassExtraCompPanel(m_notebook, m_shape, m_element, pageSize);
        }
        if (sort != ClassSort::Metaclass) {
            m_tags = new AX_TaggedValuePanel(m_notebook, m_element, wxDefaultPosition, pageSize);
            m_constraints =
                new AX_ConstraintPanel(m_notebook, m_element, wxDefaultPosition, pageSize);
        }
        if (plain)
            m_code = new AX_ClassCodePanel(m_notebook, m_shape, m_element, pageSize);
    }
    // The order here is the tab order. Missing pages are skipped, so an index means different
    // pages in different dialogs: 1 is Details for a plain class but Tags for a stereotype.
    const std::pair<wxWindow*, const char*> pages[] = {
        {m_general, "General"}, {m_details, "Details"},       {m_attributes, "Attributes"},
        {m_operations, "Operations"}, {m_extraData, "ExtraData"}, {m_tags, "Tags"},
        {m_constraints, "Constraints"}, {m_code, "Code"}};
    for (const auto& [page, pageTitle] : pages)
        if (page)
            m_notebook->AddPage(page, pageTitle);
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(506, 400));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

AX_ClassDialog::~AX_ClassDialog() = default;

bool AX_ClassDialog::TransferDataToWindow()
{
    // Suppressed compartments are the mark TransferDataFromWindow leaves when it holds an icon
    // back. The flag implies a shape and an element, so code that tests it uses m_shape directly.
    m_openedSuspended = m_shape && m_element && m_element->GetKind() == MKind::Class &&
                        m_shape->GetCompartmentsSuppressed();
    if (m_details)
        m_details->LoadValues();
    if (m_attributes)
        m_attributes->LoadValues();
    if (m_operations)
        m_operations->LoadValues();
    if (m_extraData)
        m_extraData->LoadValues();
    if (m_tags)
        m_tags->LoadValues();
    if (m_constraints)
        m_constraints->LoadValues();
    if (m_code)
        m_code->LoadValues();
    if (m_general) {
        // Comes before the tick below, because loading the page would overwrite it.
        m_general->LoadValues();
        // The icon held back for the stereotype is still the shape's choice.
        if (m_openedSuspended)
            m_general->iconMode->SetValue(true);
    }
    // The index may come from a dialog with more pages: 7, the Code page of a plain class, does
    // not exist for a metaclass, and the focus is then left alone.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

bool AX_ClassDialog::TransferDataFromWindow()
{
    // The held-back state is lifted before the pages are saved, so they work on the shape's real
    // icon choice and the check at the end decides afresh. Clearing the flag keeps a second call
    // from repeating this.
    if (m_openedSuspended) {
        m_shape->SetCompartmentsSuppressed(false);
        m_shape->StoreIconMode(true);
        m_openedSuspended = false;
    }
    if (m_details)
        m_details->SaveValues();
    if (m_general)
        m_general->SaveValues();
    if (m_attributes)
        m_attributes->SaveValues();
    if (m_operations)
        m_operations->SaveValues();
    if (m_extraData)
        m_extraData->SaveValues();
    if (m_tags)
        m_tags->SaveValues();
    if (m_constraints)
        m_constraints->SaveValues();
    if (m_code)
        m_code->SaveValues();

    // A class whose new stereotype has no icon draws as a box until a
    // stereotype with one comes back.
    if (m_shape && m_element && m_element->GetKind() == MKind::Class && m_shape->GetIconMode() &&
        !AX_ExtensionHandler::CanDrawAsIcon("Class", m_element->m_stereotype)) {
        // These two calls together record a held-back icon: icon mode off, compartments
        // suppressed. The next opening recognises the pair by the suppressed compartments and
        // shows the icon box ticked again.
        m_shape->StoreIconMode(false);
        m_shape->SetCompartmentsSuppressed(true);
    }
    // Runs after the pages are saved because it uses the visibility that the Details page has just
    // stored.
    UpdatePreclassTag();
    return true;
}

// Brings the visibility word inside an existing tag into line with the class; a class without the
// tag does not get one.
void AX_ClassDialog::UpdatePreclassTag()
{
    wxString value;
    if (!m_element || !m_element->GetTag(kPreclassTag, value))
        return;
    const wxString word = VisibilityWord(m_element->m_visibility);
    size_t replaced = 0;
    // With private chosen, "public abstract" becomes "private abstract". The last pass then
    // replaces "private" by itself, which raises the count but changes nothing; what matters is
    // whether the count is zero.
    for (const char* visibility : {"public", "protected", "private"})
        replaced += value.Replace(visibility, word);
    // No visibility word was found, so it goes in front: "abstract" becomes "private abstract".
    if (replaced == 0)
        value = word + " " + value;
    m_element->SetTagOrRemove(kPreclassTag, value);
}

void AX_ClassDialog::EndWithOK()
{
    // A template class may share its name with a sibling (they differ by
    // their parameters); profile elements are not checked either.
    if (m_general && m_element && m_details && !m_details->parameterized->GetValue()) {
        AX_ModelManager* manager = ShapeModelManager();
        const wxString typed = m_general->name->GetValue();
        // An unchanged name skips the check. Returning here leaves the dialog open with nothing
        // saved, which also happens when a changed name cannot be checked for lack of a manager.
        if (typed != m_element->GetName() &&
            (!manager || !manager->CheckNameUnique(m_element, typed)))
            return;
    }
    AX_Dialog::EndWithOK();
}

void AX_ClassDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// The backups are put back before the base class ends the dialog, so whoever opened it finds the
// old state on return.
void AX_ClassDialog::EndWithCancel()
{
    RestoreBackups();
    AX_Dialog::EndWithCancel();
}

void AX_ClassDialog::RestoreBackups()
{
    // Only the General page's "select" changes the class and the shape
    // before OK; both are put back as they were.
    if (m_element && m_elementBackup && m_element->GetUuid() != m_elementBackup->GetUuid())
        m_element->Assign(*m_elementBackup);
    // Just the link to the element is restored, and only if the copy is an AX_MShape; other shape
    // properties are left as they are.
    if (auto* backup = dynamic_cast<AX_MShape*>(m_shapeBackup.get()); backup && m_shape)
        m_shape->SetElementUuid(backup->GetElementUuid());
}

// Pages that do not exist are passed on as null, as Tags and Constraints are for a metaclass.
void AX_ClassDialog::ApplyStereotype(const MElement* source)
{
    ShowProfileStereotypeItems(source, m_general ? m_general->documentation : nullptr, m_tags,
                               m_constraints);
}

int AX_ClassDialog::RememberedPage()
{
    return s_rememberedPage;
}

// The index is stored as given; TransferDataToWindow checks its range before using it for the
// focus.
void AX_ClassDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
