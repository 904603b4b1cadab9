/*
 * Builds the controls for an element and a shape, either of which may be null, and moves their
 * values in both directions. The constructor decides once which controls exist and are enabled;
 * LoadValues then fills them and SaveValues writes them back, each treating the element part and
 * the shape part separately. When another element is picked, its content is copied into the
 * element the page already holds, the shape is pointed at the new id and the dialog is asked to
 * reload. The page keeps plain pointers to both objects, so they must stay valid while it is in
 * use.
 */
#include "dialogs/AX_ElementGeneralPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "model/MModel.h"
#include "model/MUuid.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/ShapeServices.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include <vector>

wxIMPLEMENT_CLASS(AX_ElementGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_ElementGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_ElementGeneralPanel::kProfileId, AX_ElementGeneralPanel::OnProfile)
    EVT_BUTTON(AX_ElementGeneralPanel::kSelectId, AX_ElementGeneralPanel::OnSelectElement)
wxEND_EVENT_TABLE()

namespace {

// An element that defines a stereotype or a metaclass of a profile.
bool IsProfileElement(const MElement* element)
{
    // A null element gives false, so callers may pass the pointer unchecked.
    return element &&
           (element->m_stereotype == "stereotype" || element->m_stereotype == "metaclass");
}

bool IsDiagnosticUser()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings && settings->userName == AX_ConfigRec::kDiagnosticUserName;
}

// The ids behind the element and its shape, for the diagnostic user name.
wxString DiagnosticListing(const AX_ElementShape* shape, const MElement& element)
{
    // The shape lines are left out when there is no shape; the element lines follow in either
    // case, which is why the element comes in as a reference.
    wxString text;
    if (shape) {
        text << "suuid=" << shape->GetId() << ", " << shape->GetName();
        text << "\nownersuuid=" << shape->GetContainerId();
        text << "\nshape.muuid=" << shape->GetElementUuid();
        MElement* found = const_cast<AX_ElementShape*>(shape)->FindMetaElement();
        text << "\ngetmel.uuid=" << (found ? found->GetUuid() + ", " + found->GetName()
                                           : wxString(", "));
    }
    text << "\nmetaelem.uuid=" << element.GetUuid() << ", " << element.GetName();
    text << "\nmetaelem.ownerid=" << element.GetOwnerUuid();
    text << "\n---assoids---\n" << element.FormatLinkList();
    text << "\n---uuid-test---\nV1:" << NewTimeUuid() << "\nV2:" << NewUuid();
    return text;
}

} // namespace

bool AX_ElementGeneralPanel::CanSelectFromModel(int kind)
{
    switch (kind) {
    case MKind::Package:
    case MKind::Class:
    case MKind::Interface:
    case MKind::Actor:
    case MKind::UseCase:
    case MKind::State:
    case MKind::Action:
    case MKind::Component:
    case MKind::Node:
    case MKind::Artifact:
        return true;
    default:
        return false;
    }
}

AX_ElementGeneralPanel::AX_ElementGeneralPanel(wxWindow* parent, AX_Dialog* dialog,
                                               AX_ElementShape* shape, MElement* element,
                                               const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element),
      m_dialog(dialog)
{
    const bool profileElement = IsProfileElement(m_element);
    // The 0 is a mere filler for a missing element: both places that use the kind test m_element
    // first.
    const int kind = m_element ? m_element->GetKind() : 0;
    bool stereotypeEditable = false;
    if (!profileElement) {
        // A shape takes precedence over the element's kind. An actor whose shape has symbol kind 2
        // can be edited, the same actor without a shape cannot, and symbol kind 1 blocks editing
        // whatever the element is.
        if (m_shape)
            stereotypeEditable = m_shape->GetSymbolKind() != 1;
        else if (m_element)
            stereotypeEditable = kind != MKind::Actor;
    }
    // A shape without an element can still offer icon mode; an element that is a state vertex
    // rules it out even when the shape has the option.
    const bool iconEditable = m_shape && m_shape->m_iconModeOption &&
                              !(m_element && m_element->IsStateVertex());

    wxBoxSizer* column = PageColumn(this, true);
    name = NewField(this, 200, "WFIRST");
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(NewLabel(this, "Name"), 0, wxALIGN_CENTER_VERTICAL);
    nameRow->AddSpacer(35);
    nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // In all other cases select stays null, so code using this public member has to check it.
    if (m_element && m_shape && !profileElement && CanSelectFromModel(kind)) {
        select = new wxButton(this, kSelectId, "select", wxDefaultPosition, wxSize(50, 20));
        nameRow->Add(select, 0, wxALIGN_CENTER_VERTICAL);
    }
    // The right margin depends on whether the button was made: 4 with it, 5 without.
    column->Add(nameRow, 0, wxEXPAND | wxRIGHT, select ? 4 : 5);
    column->AddSpacer(8);

    stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
    std::vector<MElement*> stereotypes;
    // Without a current model or an element the list stays empty, and the choice is filled from
    // that empty list.
    if (MModel* model = MModel::Current(); model && m_element)
        model->CollectStereotypesFor(m_element, stereotypes);
    FillElementChoice(stereotype, stereotypes);
    profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(38, 22),
                           wxBU_EXACTFIT);
    WidenToBestWidth(profile);
    iconMode = new wxCheckBox(this, wxID_ANY, "Icon mode");
    autosize = new wxCheckBox(this, wxID_ANY, "Autosize");
    column->Add(StereotypeRow(this, stereotype, profile, iconMode, autosize));
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);

    // Enabling comes last because it needs the finished controls. The choice and the profile
    // button share one flag, so the picker cannot change a stereotype that the choice itself keeps
    // locked.
    stereotype->Enable(stereotypeEditable);
    profile->Enable(stereotypeEditable);
    iconMode->Enable(iconEditable);
    autosize->Enable(m_shape != nullptr);
}

void AX_ElementGeneralPanel::LoadValues()
{
    if (m_element) {
        // ChangeValue sets the text without sending a text event, so loading does not look like
        // typing.
        name->ChangeValue(m_element->GetName());
        name->SelectAll();
        ShowStereotypeInChoice(stereotype, m_element);
        AX_DialogHelper().AddStereotypeToChoice(m_element->m_stereotype, stereotype);
        // The answer is remembered here so that SaveValues goes by what the field really shows,
        // even if the user name in the settings changes while the dialog is open.
        m_showsListing = IsDiagnosticUser();
        documentation->SetEditable(!m_showsListing);
        documentation->ChangeValue(m_showsListing ? DiagnosticListing(m_shape, *m_element)
                                                  : wxString(m_element->m_documentation));
    }
    if (m_shape) {
        // Component shapes keep this check box's state as their old notation flag instead of the
        // icon mode. SaveValues makes the same distinction, and the two must stay in step.
        if (const auto* component = dynamic_cast<const AX_ComponentShape*>(m_shape))
            iconMode->SetValue(component->IsOldNotation());
        else
            iconMode->SetValue(m_shape->GetIconMode());
        autosize->SetValue(m_shape->GetAutosize());
    }
    name->SetFocus();
}

void AX_ElementGeneralPanel::SaveValues()
{
    if (m_element) {
        m_element->SetName(name->GetValue());
        ApplyStereotypeFromChoice(stereotype, m_element);
        // The listing is for looking only: the documentation stays.
        if (!m_showsListing)
            m_element->SetDocumentation(documentation->GetValue());
    }
    if (!m_shape)
        return;
    // Components are tested first so that they take neither of the icon mode branches below, and
    // their size is left alone here.
    if (auto* component = dynamic_cast<AX_ComponentShape*>(m_shape)) {
        component->SetOldNotation(iconMode->GetValue());
    } else if (iconMode->GetValue() && !m_shape->GetIconMode()) {
        // Only the change from off to on resets the size; a shape already in icon mode keeps the
        // size the user gave it. The mode is stored first, so the default size is asked of the
        // shape in its new state.
        m_shape->StoreIconMode(true);
        double width = 0.0;
        double height = 0.0;
        m_shape->GetDefaultSize(&width, &height);
        m_shape->SetSize(width, height, true);
    } else if (!iconMode->GetValue() && m_shape->GetIconMode()) {
        // Leaving icon mode stores the flag and does not touch the size.
        m_shape->StoreIconMode(false);
    }
    m_shape->SetAutosize(autosize->GetValue());
}

void AX_ElementGeneralPanel::OnSelectElement(wxCommandEvent& /*event*/)
{
    if (!m_shape || !m_element)
        return;
    const wxString uuid =
        AX_DialogHelper().SelectElementFromModel(GetParent(), m_element, m_shape, false);
    AX_ModelManager* manager = ShapeModelManager();
    // The condition covers both tests: an empty id or a missing manager gives null, and the lookup
    // runs only when both are there. Any null result leaves the element and the shape as they
    // were.
    MElement* found = uuid.empty() || !manager ? nullptr : manager->FindElement(uuid);
    if (!found)
        return;
    // The dialog puts the element and the shape back when it is cancelled.
    m_element->Assign(*found);
    // Assign has replaced the content behind the same m_element pointer, so the page needs no new
    // pointer; the shape refers to its element by id and has to be told separately.
    m_shape->SetElementUuid(uuid);
    if (m_dialog)
        m_dialog->TransferDataToWindow();
}

void AX_ElementGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    if (!stereotype || !m_element)
        return;
    AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_element);
}
