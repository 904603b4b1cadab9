/*
 * Implements two notebook pages that edit the same package and, when opened from a diagram, its
 * shape. LoadValues copies both objects into the controls and SaveValues copies the controls back;
 * either pointer may be null, and its half of the work is then skipped. Some state lives between
 * the two calls: the General page notes whether its documentation field shows a listing instead of
 * the real text, and the Details page holds a picked diagram until saving. LoadValues therefore
 * has to run before SaveValues.
 */
#include "dialogs/AX_PackagePanels.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/AX_ConfigRec.h"
#include "model/MElementKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_PackageShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(AX_PackageGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_PackageGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_PackageGeneralPanel::kProfileId, AX_PackageGeneralPanel::OnProfile)
wxEND_EVENT_TABLE()

wxIMPLEMENT_CLASS(AX_PackageDetailsPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_PackageDetailsPanel, AX_Panel)
    EVT_BUTTON(AX_PackageDetailsPanel::kSetColourId, AX_PackageDetailsPanel::OnSetFillColour)
    EVT_BUTTON(AX_PackageDetailsPanel::kSelectDiagramId, AX_PackageDetailsPanel::OnSelectDiagram)
wxEND_EVENT_TABLE()

namespace {

bool IsDiagnosticUser()
{
    // With no settings record loaded, the user counts as not diagnostic.
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings && settings->WantsDiagnostics();
}

} // namespace

// --- General ---

bool AX_PackageGeneralPanel::IsProfile(const MPackage* package)
{
    // The match is exact and case-sensitive: "Profile" does not make a package a profile. A null
    // package is none either.
    return package && package->m_stereotype == "profile";
}

// Writes one "map" block for each referenced type, with a line for each user of it. One type with
// two users gives the heading, the map line, two userid lines and END. The type's own uuid is not
// printed, and a type without a user list leaves just its map line.
wxString AX_PackageGeneralPanel::TypeReferenceListing(const MModel& model)
{
    wxString text = "REFMATRIX:\n";
    const MTypeRefIndex& index = model.TypeRefs();
    for (const wxString& type : index.TypeUuids()) {
        text << "map----------\n";
        if (const auto users = index.GetTypeReferences(type))
            for (const MText& user : *users)
                text << "  userid=" << wxString(user) << "\n";
    }
    text << "END\n";
    return text;
}

AX_PackageGeneralPanel::AX_PackageGeneralPanel(wxWindow* parent, AX_Dialog* dialog,
                                               AX_PackageShape* shape, MPackage* package,
                                               const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_package(package),
      m_dialog(dialog)
{
    const bool isProfile = IsProfile(m_package);

    wxBoxSizer* column = PageColumn(this, true);
    // AX_PackageDialog looks up the name "WFIRST" to place the focus when it opens; under another
    // name the focus would go to the page itself.
    name = NewField(this, 200, "WFIRST");
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(NewLabel(this, "Name"), 0, wxALIGN_CENTER_VERTICAL);
    nameRow->AddSpacer(35);
    nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(nameRow, 0, wxEXPAND | wxRIGHT, 5);
    column->AddSpacer(8);

    stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
    // Stays empty without a model or a package, and the choice is then filled from an empty list.
    std::vector<MElement*> stereotypes;
    if (MModel* model = MModel::Current(); model && m_package)
        model->CollectStereotypesFor(m_package, stereotypes);
    FillElementChoice(stereotype, stereotypes);
    profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(38, 22),
                           wxBU_EXACTFIT);
    WidenToBestWidth(profile);
    global = new wxCheckBox(this, wxID_ANY, "Global");
    autosize = new wxCheckBox(this, wxID_ANY, "Autosize");
    column->Add(StereotypeRow(this, stereotype, profile, global, autosize));
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);

    SetFocusControl(name);
    // A profile's stereotype is what makes it one, so it is locked here. A profile opened from the
    // model tree has all four controls disabled; a managed package that is no profile keeps the
    // stereotype choice but loses the profile button.
    stereotype->Enable(!isProfile);
    profile->Enable(!m_package || (!m_package->m_managed && !isProfile));
    global->Enable(m_shape && !isProfile);
    autosize->Enable(m_shape != nullptr);
}

void AX_PackageGeneralPanel::LoadValues()
{
    if (m_package) {
        // ChangeValue, unlike SetValue, sends no text event, so loading is not mistaken for
        // typing.
        name->ChangeValue(m_package->GetName());
        name->SelectAll();
        ShowStereotypeInChoice(stereotype, m_package);
        AX_DialogHelper().AddStereotypeToChoice(m_package->m_stereotype, stereotype);
        const MModel* model = MModel::Current();
        // The name tested is the one stored in the package at load time, so typing the listing
        // name into the field does not switch the documentation over.
        m_showsListing = model && IsDiagnosticUser() &&
                         m_package->GetName() == kListingPackageName;
        documentation->SetEditable(!m_showsListing);
        documentation->ChangeValue(m_showsListing ? TypeReferenceListing(*model)
                                                  : wxString(m_package->m_documentation));
    }
    if (m_shape) {
        global->SetValue(m_shape->IsGlobal());
        autosize->SetValue(m_shape->GetAutosize());
    }
}

void AX_PackageGeneralPanel::SaveValues()
{
    // The package part needs a current model; the shape part below is written without one.
    if (m_package && MModel::Current()) {
        m_package->SetName(name->GetValue());
        ApplyStereotypeFromChoice(stereotype, m_package);
        // Without this test the generated listing would overwrite the package's real
        // documentation.
        if (!m_showsListing)
            m_package->SetDocumentation(documentation->GetValue());
    }
    // The shape is laid out again when the edit is applied to it.
    if (m_shape) {
        m_shape->SetGlobal(global->GetValue());
        m_shape->SetAutosize(autosize->GetValue());
    }
}

void AX_PackageGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    if (!stereotype || !m_package)
        return;
    // The page's parent is the notebook, so the dialog is handed over separately.
    AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_package);
}

// --- Details ---

AX_PackageDetailsPanel::AX_PackageDetailsPanel(wxWindow* parent, AX_PackageShape* shape,
                                               MPackage* package, const wxPoint& position,
                                               const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_package(package)
{
    wxBoxSizer* column = PageColumn(this, true);
    managedFileLabel = NewLabel(this, "Managed package XMI file");
    column->Add(managedFileLabel);
    column->AddSpacer(10);
    // Created directly instead of through NewField, because this field carries an id of its own.
    managedFile = new AX_TextCtrl(this, kManagedFileId, wxEmptyString, wxDefaultPosition,
                                  wxSize(300, -1), 0, wxDefaultValidator, "text");
    column->Add(managedFile, 0, wxEXPAND | wxRIGHT, 10);
    column->AddSpacer(10);
    // The first keyboard stop is this box and not the file field above it, since that field is
    // disabled for packages that are not managed and could not take the focus.
    generateCode = new wxCheckBox(this, wxID_ANY, "Generate code for owned classes",
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                  "WFIRST");
    column->Add(generateCode);
    column->AddSpacer(30);

    // The two labels take one width, so the fields stand in one line.
    wxStaticText* colourLabel = NewLabel(this, "Fill color");
    wxStaticText* diagramLabel = NewLabel(this, "Diagram");
    // Best widths of 50 and 42, for example, give both labels a width of 75.
    const int labelWidth =
        std::max(colourLabel->GetBestSize().x, diagramLabel->GetBestSize().x) + 25;
    colourLabel->SetMinSize(wxSize(labelWidth, -1));
    diagramLabel->SetMinSize(wxSize(labelWidth, -1));
    // Without a shape the colour controls are no keyboard stops of their own.
    fillColour = NewField(this, 90, m_shape ? "text" : "");
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, m_shape ? "button" : "");
    column->Add(Row({{colourLabel, 0}, {fillColour, 0}, {setColour, 4}}));
    fillColour->Enable(m_shape != nullptr);
    setColour->Enable(m_shape != nullptr);
    column->AddSpacer(20);

    // Read-only, because the link is made by picking a diagram; typed text would have no element
    // behind it.
    diagram = NewField(this, 150, "text", wxTE_READONLY);
    selectDiagram = new wxButton(this, kSelectDiagramId, "select", wxDefaultPosition,
                                 wxSize(50, 20), 0, wxDefaultValidator, "WLAST");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(diagramLabel, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(diagram, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(selectDiagram, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    column->Add(row, 0, wxEXPAND);
}

void AX_PackageDetailsPanel::LoadValues()
{
    if (m_package) {
        generateCode->SetValue(m_package->m_generate);
        const MModel* model = MModel::Current();
        const MElement* linked =
            model && !m_package->m_typeUuid.empty() ? model->FindElement(m_package->m_typeUuid)
                                                    : nullptr;
        // A uuid that finds nothing, or finds an element other than a diagram, shows as an empty
        // field. The package's uuid itself is not touched by loading.
        diagram->ChangeValue(linked && linked->GetKind() == MKind::Diagram ? linked->GetName()
                                                                           : wxString());
        // Drops a pick made before this load, so that saving starts again from what the package
        // holds.
        m_link.Forget();
    }
    if (m_shape)
        fillColour->ChangeValue(m_shape->GetFillColourText());
    // Called without a package too: the row is then emptied and disabled.
    UpdateManagedFileRow();
}

void AX_PackageDetailsPanel::UpdateManagedFileRow()
{
    const bool managed = m_package && m_package->m_managed;
    managedFile->ChangeValue(m_package ? wxString(m_package->m_packageFile) : wxString());
    managedFileLabel->Enable(managed);
    // A read-only managed package keeps its label enabled while the path cannot be edited. The
    // managed test comes first, so IsReadOnly is not called on a null package.
    managedFile->Enable(managed && !m_package->IsReadOnly(true));
}

void AX_PackageDetailsPanel::SaveValues()
{
    if (m_package) {
        // Only a managed package lives in a file of its own.
        m_package->SetFileName(m_package->m_managed ? managedFile->GetValue() : wxString());
        m_package->m_generate = generateCode->GetValue();
        m_link.ApplyTo(*m_package);
    }
    if (m_shape) {
        // The colour is stored before the shape's current style is applied again, so the style is
        // applied to a shape that already has the new text.
        m_shape->SetFillColourText(fillColour->GetValue());
        m_shape->ApplyStyle(m_shape->GetStyle());
    }
}

void AX_PackageDetailsPanel::OnSetFillColour(wxCommandEvent& /*event*/)
{
    // Works on the text field alone; the shape receives the colour in SaveValues.
    ChooseColourForText(this, fillColour);
}

void AX_PackageDetailsPanel::OnSelectDiagram(wxCommandEvent& /*event*/)
{
    if (!m_package)
        return;
    // A successful pick changes the shown name, but the package gets the link when SaveValues
    // calls ApplyTo. If Choose returns false, the field keeps its text.
    if (m_link.Choose(GetParent(), "Select diagram", "Link diagram", m_package->GetKind()))
        diagram->ChangeValue(m_link.GetName());
}
