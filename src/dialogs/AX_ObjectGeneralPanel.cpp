/*
 * Edits an object's name, classifier, stereotype and flags together with two display settings of
 * its shape. Two members, m_classUuid and m_stereotype, carry the pending choice: LoadValues fills
 * them from the object, OnSelectClass changes them, and SaveValues writes them back.
 * UpdateClassControls must run after each change of the pair, because it sets whether the
 * stereotype choice is enabled, and SaveValues uses that state to decide where the stereotype
 * comes from.
 */
#include "dialogs/AX_ObjectGeneralPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "model/MElementKind.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_ObjectShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(AX_ObjectGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_ObjectGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_ObjectGeneralPanel::kSelectClassId, AX_ObjectGeneralPanel::OnSelectClass)
    EVT_BUTTON(AX_ObjectGeneralPanel::kProfileId, AX_ObjectGeneralPanel::OnProfile)
wxEND_EVENT_TABLE()

namespace {

// Gives null for an empty uuid, for no current model and for a uuid the model does not know, so
// callers need only one test.
MElement* FindInModel(const wxString& uuid)
{
    MModel* model = MModel::Current();
    return model && !uuid.empty() ? model->FindElement(uuid) : nullptr;
}

// The size an object shape takes in icon mode: the actor figure for an
// object of an actor or with the stereotype "actor", the stereotype's icon
// for "interface", "boundary", "control" and "entity", else the object's
// default box.
void ObjectIconSize(const MElement* classifier, const wxString& stereotype, double* width,
                    double* height)
{
    *width = 0.0;
    *height = 0.0;
    // The classifier's kind is tested first: an object of an actor gets the actor figure even if
    // its stereotype is "control".
    if ((classifier && classifier->GetKind() == MKind::Actor) || stereotype == "actor")
        AX_ExtensionHandler::GetIconSize("Actor", "actor", width, height);
    else if (stereotype == "interface" || stereotype == "boundary" || stereotype == "control" ||
             stereotype == "entity")
        AX_ExtensionHandler::GetIconSize("Object", stereotype, width, height);
    // Reached with zeros when no icon applies, for instance with an empty stereotype and no actor.
    // One unusable dimension replaces both, so an icon width is not mixed with the default height.
    if (*width <= 0.0 || *height <= 0.0) {
        *width = AX_ObjectShape::kDefaultWidth;
        *height = AX_ObjectShape::kDefaultHeight;
    }
}

} // namespace

AX_ObjectGeneralPanel::AX_ObjectGeneralPanel(wxWindow* parent, AX_Dialog* dialog,
                                             AX_ObjectShape* shape, MElement* element,
                                             const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_object(dynamic_cast<MObject*>(element)),
      m_dialog(dialog)
{
    // m_object is null if the element is null or no MObject; the cast checks this once, and load,
    // save and the handlers return early on it.
    if (m_object) {
        m_classUuid = m_object->m_classUuid;
        m_stereotype = m_object->m_stereotype;
    }
    wxBoxSizer* column = PageColumn(this, true);

    // The three labels take one width, so the fields start in one column.
    wxStaticText* nameLabel = NewLabel(this, "Name");
    wxStaticText* classLabel = NewLabel(this, "Class");
    wxStaticText* stereotypeLabel = NewLabel(this, "Stereotype");
    // The widest demand wins. With best widths of 35, 32 and 62 the three demands are 75, 32 and
    // 67, so each label becomes 75 wide.
    const int labelWidth = std::max({nameLabel->GetBestSize().x + 40, classLabel->GetBestSize().x,
                                     stereotypeLabel->GetBestSize().x + 5});
    for (wxStaticText* label : {nameLabel, classLabel, stereotypeLabel})
        label->SetMinSize(wxSize(labelWidth, -1));

    name = NewField(this, 300, "WFIRST");
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(nameLabel, 0, wxALIGN_CENTER_VERTICAL);
    nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(nameRow, 0, wxEXPAND | wxRIGHT, 5);
    column->AddSpacer(8);

    className = NewField(this, 200, "text", wxTE_READONLY);
    selectClass = new wxButton(this, kSelectClassId, "select", wxDefaultPosition, wxSize(42, 22),
                               wxBU_EXACTFIT);
    auto* classRow = new wxBoxSizer(wxHORIZONTAL);
    classRow->Add(classLabel, 0, wxALIGN_CENTER_VERTICAL);
    classRow->Add(className, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    classRow->Add(selectClass, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(classRow, 0, wxEXPAND | wxRIGHT, 5);
    column->AddSpacer(8);

    stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
    stereotype->Append(wxString());
    profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(42, 22),
                           wxBU_EXACTFIT);
    WidenToBestWidth(profile);
    iconMode = new wxCheckBox(this, wxID_ANY, "Icon mode");
    column->Add(
        Row({{stereotypeLabel, 0}, {stereotype, 0}, {profile, 4}, {iconMode, 15}}));
    column->AddSpacer(20);

    showClass = new wxCheckBox(this, wxID_ANY, "show class name");
    multiObject = new wxCheckBox(this, wxID_ANY, "Multiobject");
    activeClass = new wxCheckBox(this, wxID_ANY, "Active class");
    column->Add(Row({{showClass, 0}, {multiObject, 5}, {activeClass, 5}}));
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 7);

    // Without a shape there is no display to set and, opened from the model
    // tree, no classifier to pick.
    iconMode->Enable(m_shape != nullptr);
    showClass->Enable(m_shape != nullptr);
    selectClass->Enable(m_shape != nullptr && m_object != nullptr);

    // Filled before UpdateClassControls, which leaves the choice alone when the held uuid finds no
    // classifier.
    FillStereotypes(m_stereotype);
    UpdateClassControls();
}

void AX_ObjectGeneralPanel::FillStereotypes(const wxString& shown)
{
    std::vector<MElement*> stereotypes;
    // Without a model or an object the list stays empty, and the choice is still rebuilt from it.
    if (MModel* model = MModel::Current(); model && m_object)
        model->CollectStereotypesFor(m_object, stereotypes);
    FillElementChoice(stereotype, stereotypes);
    // The object's own stereotype stays selectable where the list lacks it,
    // so that OK keeps it instead of clearing it.
    stereotype->SetSelection(0);
    AX_DialogHelper().AddStereotypeToChoice(shown, stereotype);
}

void AX_ObjectGeneralPanel::UpdateClassControls()
{
    if (!m_object)
        return;
    // There are three cases: a classifier that is found, a uuid that finds nothing, and no uuid.
    // The first two both lock the stereotype; only the last lets the user choose it.
    if (!m_classUuid.empty()) {
        if (const MElement* classifier = FindInModel(m_classUuid)) {
            // Held until OK: the object takes its classifier's stereotype.
            m_stereotype = classifier->m_stereotype;
            // The choice is cut down to the classifier's stereotype, so entry 0 is the one to
            // select.
            stereotype->Clear();
            stereotype->Append(m_stereotype);
            stereotype->SetSelection(0);
        }
        // Also done when the uuid finds nothing: m_stereotype then keeps its earlier value, and
        // SaveValues writes uuid and stereotype back unchanged.
        stereotype->Disable();
        profile->Disable();
        className->Enable();
        return;
    }
    // The held stereotype survives the loss of the classifier. An object that leaves a class with
    // the stereotype "control" still shows "control", now as its own choice that can be changed.
    stereotype->Enable();
    profile->Enable();
    className->ChangeValue(wxString());
    className->Disable();
    FillStereotypes(m_stereotype);
}

void AX_ObjectGeneralPanel::LoadValues()
{
    if (!m_object)
        return;
    name->ChangeValue(m_object->GetName());
    name->SelectAll();
    // Both held values are read again, so a repeated load drops a pending choice.
    m_classUuid = m_object->m_classUuid;
    m_stereotype = m_object->m_stereotype;
    const MElement* classifier = FindInModel(m_classUuid);
    // A uuid without an element is shown as it is, so the user can see that a classifier is set
    // although the model lacks it.
    className->ChangeValue(classifier ? classifier->GetName() : m_classUuid);
    // This filling lasts only where the uuid finds nothing; in the other two cases
    // UpdateClassControls rebuilds the choice below.
    ShowStereotypeInChoice(stereotype, m_object);
    AX_DialogHelper().AddStereotypeToChoice(m_stereotype, stereotype);
    multiObject->SetValue(m_object->m_multiplicity == wxString("*"));
    activeClass->SetValue(m_object->m_isActive);
    documentation->ChangeValue(m_object->m_documentation);
    if (m_shape) {
        iconMode->SetValue(m_shape->GetIconMode());
        showClass->SetValue(m_shape->m_showClass);
    }
    // Must come last, as it works from the uuid and the stereotype held above.
    UpdateClassControls();
}

void AX_ObjectGeneralPanel::SaveValues()
{
    if (!m_object)
        return;
    m_object->SetName(name->GetValue(), false);
    m_object->m_classUuid = m_classUuid;
    // Enabled means that no classifier is held, so the user's selection counts. Disabled means
    // that the held stereotype counts, and the choice is not read.
    if (stereotype->IsEnabled())
        ApplyStereotypeFromChoice(stereotype, m_object);
    else
        m_object->SetStereotype(m_stereotype);
    m_object->m_multiplicity = multiObject->GetValue() ? "*" : "";
    m_object->m_isActive = activeClass->GetValue();
    m_object->SetDocumentation(documentation->GetValue());
    if (!m_shape)
        return;
    // Only a change of the box acts. A shape already in icon mode keeps its size, so one the user
    // has resized is not set back by each OK.
    if (iconMode->GetValue() && !m_shape->GetIconMode()) {
        m_shape->StoreIconMode(true);
        double width = 0.0;
        double height = 0.0;
        // Uses the stereotype just stored in the object, so this has to follow the stereotype step
        // above.
        ObjectIconSize(FindInModel(m_classUuid), m_object->m_stereotype, &width, &height);
        m_shape->SetSize(width, height, true);
    } else if (!iconMode->GetValue() && m_shape->GetIconMode()) {
        // Leaving icon mode sets no size here.
        m_shape->StoreIconMode(false);
    }
    m_shape->m_showClass = showClass->GetValue();
}

void AX_ObjectGeneralPanel::OnSelectClass(wxCommandEvent& /*event*/)
{
    if (!m_shape || !m_object)
        return;
    // What the user chose in the choice is what the object carries meanwhile.
    if (stereotype->IsEnabled())
        m_stereotype = stereotype->GetStringSelection();
    // The picker returns just a uuid; name and stereotype come from the element looked up with it.
    const wxString uuid =
        AX_DialogHelper().SelectElementFromModel(GetParent(), m_object, nullptr, true);
    // The empty entry, a cancelled picker and a uuid that finds nothing all
    // leave the object without classifier.
    if (const MElement* classifier = FindInModel(uuid)) {
        m_classUuid = classifier->GetUuid();
        className->ChangeValue(classifier->GetName());
        // UpdateClassControls takes the stereotype from the same classifier again and puts it in
        // the choice.
        m_stereotype = classifier->m_stereotype;
    } else {
        // Only the uuid is dropped. The stereotype stays held and is offered as the object's own
        // by the call below.
        m_classUuid.clear();
    }
    UpdateClassControls();
}

void AX_ObjectGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    if (!m_object)
        return;
    // Works on the choice control; what is selected there reaches the object in SaveValues.
    AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_object);
}
