/*
 * Edits one MAssociationEnd through a notebook whose pages all receive the same end pointer.
 * TransferDataToWindow makes the pages load from the end and TransferDataFromWindow makes them
 * save; in between, the general and code pages change only their own controls. A clone taken in
 * the constructor lets a cancel restore the end. The code page is built only when the current
 * model holds the end's association, so m_code may be null and its uses are guarded. The page
 * index lives in a static and so carries over from one dialog to the next.
 */
#include "dialogs/AX_AssociationEndDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "engineering/AX_CodeManager.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MModel.h"
#include "reverse/IAssociationTexts.h"
#include "shapes/ShapeServices.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(AX_AssoEndGeneralPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_AssoEndCodePanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_AssociationEndDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_AssoEndCodePanel, AX_Panel)
    EVT_CHECKBOX(AX_AssoEndCodePanel::kGenerateId, AX_AssoEndCodePanel::OnCodeOptionChanged)
    EVT_CHECKBOX(AX_AssoEndCodePanel::kCustomId, AX_AssoEndCodePanel::OnCodeOptionChanged)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AX_AssociationEndDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_AssociationEndDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_AssociationEndDialog::OnCancel)
    EVT_CHAR_HOOK(AX_AssociationEndDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_AssociationEndDialog::s_rememberedPage = 0;

namespace {

// The association of the model that holds the end, or null.
MAssociation* StoredAssociationOf(const MAssociationEnd& end, bool associationsOnly)
{
    // The kind is tested before the cast. A communication path passes only when associationsOnly
    // is false, so it can have a default declaration but gets no code page, because the dialog's
    // constructor passes true.
    const MModel* model = MModel::Current();
    MElement* found = model && !end.m_associationUuid.empty()
                          ? model->FindElement(end.m_associationUuid)
                          : nullptr;
    if (!found || (found->GetKind() != MKind::Association &&
                   (associationsOnly || found->GetKind() != MKind::CommunicationPath)))
        return nullptr;
    return dynamic_cast<MAssociation*>(found);
}

} // namespace

wxString DefaultAssociationDeclaration(const MAssociationEnd& end)
{
    // The application's code manager stands behind the association texts.
    auto* codes = dynamic_cast<AX_CodeManager*>(&AssociationTexts());
    // The end passed in supplies only the association's uuid and the end number; the data of both
    // ends is read from the association in the model.
    const MAssociation* association = StoredAssociationOf(end, false);
    if (!codes || !association)
        return wxString();
    // This guard lives until the function returns, so it covers the creation of both temporary
    // ends, their assignments and the generator call.
    AutoUuidOff off;
    MAssociationEnd self{wxString()};
    MAssociationEnd other{wxString()};
    // With m_endNumber 1, self is taken from m_end1 and other from m_end2; with any other number
    // the two are swapped.
    self.Assign(end.m_endNumber == 1 ? association->m_end1 : association->m_end2);
    other.Assign(end.m_endNumber == 1 ? association->m_end2 : association->m_end1);
    // A custom declaration must not find its way into the default one. Only the temporary is
    // cleared, so the end in the model keeps its text.
    self.m_codeType.clear();
    // The member for the end is declared in the class at the other end.
    return codes->GetRecordAssociationAttribute(other, self);
}

// --- General ---

AX_AssoEndGeneralPanel::AX_AssoEndGeneralPanel(wxWindow* parent, MAssociationEnd* end,
                                               const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL), m_end(end)
{
    wxBoxSizer* column = PageColumn(this, true);
    wxStaticText* endLabel = NewLabel(this, "End");
    wxStaticText* roleLabel = NewLabel(this, "Role");
    // Both labels get the width of the wider one plus 10, so that the end's name and the role
    // field start at the same x. With best widths of 22 and 26 both become 36. The same width
    // indents the boxes further down.
    const int labelWidth = std::max(endLabel->GetBestSize().x, roleLabel->GetBestSize().x) + 10;
    endLabel->SetMinSize(wxSize(labelWidth, -1));
    roleLabel->SetMinSize(wxSize(labelWidth, -1));
    endText = new wxStaticText(this, wxID_ANY, wxString());
    column->Add(Row({{endLabel, 0}, {endText, 0}}));
    column->AddSpacer(10);
    // The window name marks the first control of the page; the documentation field, created last,
    // carries the counterpart "WLAST".
    role = NewField(this, 160, "WFIRST");
    column->Add(Row({{roleLabel, 0}, {role, 0}}));
    column->AddSpacer(5);

    visibility = new wxRadioBox(this, wxID_ANY, "Visibility", wxDefaultPosition, wxDefaultSize,
                                kVisibilityChoiceCount, VisibilityChoices, 1,
                                wxRA_SPECIFY_COLS);
    aggregation = new wxRadioBox(this, wxID_ANY, "Aggregation", wxDefaultPosition,
                                 wxDefaultSize, kAggregationChoiceCount, AggregationChoices, 1,
                                 wxRA_SPECIFY_COLS);
    multiplicity = new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(68, -1),
                                  kMultiplicityChoiceCount, MultiplicityChoices, wxCB_DROPDOWN);
    WidenToFit(multiplicity, kWidestMultiplicity);
    ordered = new wxCheckBox(this, wxID_ANY, "Ordered");
    navigable = new wxCheckBox(this, wxID_ANY, "Navigable");
    auto* flags = new wxBoxSizer(wxVERTICAL);
    flags->AddSpacer(8);
    flags->Add(Row({{NewLabel(this, "Multiplicity"), 0}, {multiplicity, 8}}));
    flags->AddSpacer(10);
    flags->Add(ordered);
    flags->AddSpacer(10);
    flags->Add(navigable);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->AddSpacer(labelWidth);
    boxes->Add(visibility);
    boxes->AddSpacer(10);
    boxes->Add(aggregation);
    boxes->AddSpacer(15);
    boxes->Add(flags);
    column->Add(boxes);
    column->AddSpacer(10);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 120);
    // Proportion 1 makes this the only item of the column that is given extra height when the user
    // enlarges the dialog.
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 15);
    SetFocusControl(role);
}

void AX_AssoEndGeneralPanel::LoadValues()
{
    if (!m_end)
        return;
    // ChangeValue sends no text event, unlike SetValue, so loading is not taken for typing. The
    // selection made next lets the first key typed replace the old role.
    role->ChangeValue(m_end->GetName());
    role->SelectAll();
    multiplicity->SetValue(m_end->m_multiplicity);
    visibility->SetSelection(VisibilityToChoiceIndex(m_end->m_visibility));
    ordered->SetValue(m_end->m_isOrdered);
    navigable->SetValue(m_end->m_navigable);
    aggregation->SetSelection(AggregationToChoiceIndex(m_end->m_aggregation));
    documentation->ChangeValue(m_end->m_documentation);
    const MModel* model = MModel::Current();
    // The participant's name is for display only, and SaveValues does not write it back. Without a
    // model, with an empty uuid or when nothing is found, the label reads "<notfound>".
    const MElement* participant =
        model && !m_end->m_typeUuid.empty() ? model->FindElement(m_end->m_typeUuid) : nullptr;
    endText->SetLabel(participant ? participant->GetName() : wxString("<notfound>"));
    // The label was created empty, so the row has to be laid out again for its new text.
    Layout();
}

void AX_AssoEndGeneralPanel::SaveValues()
{
    if (!m_end)
        return;
    // Role names are never made unique: two ends may share one.
    m_end->SetName(role->GetValue(), true);
    // The combo box is not read-only, so this may be typed text that is not among the choices; it
    // is stored as it stands.
    m_end->m_multiplicity = multiplicity->GetValue();
    // The end stores a visibility value, not a button index. This conversion and the one for the
    // aggregation must stay the inverses of those in LoadValues, or opening and confirming would
    // alter the end.
    m_end->m_visibility =
        static_cast<unsigned char>(VisibilityFromChoiceIndex(visibility->GetSelection()));
    m_end->m_isOrdered = ordered->GetValue();
    m_end->m_navigable = navigable->GetValue();
    m_end->m_aggregation =
        static_cast<unsigned char>(AggregationFromChoiceIndex(aggregation->GetSelection()));
    m_end->SetDocumentation(documentation->GetValue());
}

// --- Code ---

AX_AssoEndCodePanel::AX_AssoEndCodePanel(wxWindow* parent, MAssociationEnd* end,
                                         const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL), m_end(end)
{
    wxBoxSizer* column = PageColumn(this, true);
    // The ids of both check boxes tie them to the event table, which sends a click on either to
    // OnCodeOptionChanged.
    generateCode = new wxCheckBox(this, kGenerateId, "Generate code", wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "WFIRST");
    column->Add(generateCode);
    column->AddSpacer(15);
    customCode = new wxCheckBox(this, kCustomId, "Custom code");
    declaration = NewField(this, 180, "WLAST");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(customCode, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(10);
    row->Add(declaration, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    column->Add(row, 0, wxEXPAND);
    SetFocusControl(declaration);
}

void AX_AssoEndCodePanel::LoadValues()
{
    if (!m_end)
        return;
    generateCode->SetValue(m_end->m_generate);
    declaration->ChangeValue(m_end->m_codeType);
    // There is no separate flag for custom code: a declaration that is not empty means custom.
    // UpdateControls has to come last because it works from the state of both boxes.
    customCode->SetValue(!m_end->m_codeType.empty());
    UpdateControls();
}

void AX_AssoEndCodePanel::UpdateControls()
{
    if (!m_end)
        return;
    const bool generate = generateCode->GetValue();
    bool custom = customCode->GetValue();
    // Without generation there is no declaration to show. The emptied field also means that
    // SaveValues stores an empty one, even if the custom box is still ticked.
    if (!generate) {
        declaration->ChangeValue(wxString());
        custom = false;
    } else if (!custom) {
        // Unticking the custom box replaces typed text with the default. Ticking it leaves the
        // default in the field, as a starting point for editing.
        declaration->ChangeValue(DefaultAssociationDeclaration(*m_end));
    }
    customCode->Enable(generate);
    declaration->Enable(custom);
    // The names follow which controls are enabled. With custom code the last one is the
    // declaration, with plain generation it is the custom box, and without generation the first
    // box stands alone as "WSINGLE".
    declaration->SetName(custom ? "WLAST" : "text");
    customCode->SetName(custom ? "check" : "WLAST");
    generateCode->SetName(generate ? "WFIRST" : "WSINGLE");
}

void AX_AssoEndCodePanel::SaveValues()
{
    if (!m_end)
        return;
    m_end->m_generate = generateCode->GetValue();
    // The default shown in the disabled field is not stored. An empty m_codeType is what
    // LoadValues later reads as "not custom".
    m_end->m_codeType = customCode->GetValue() ? declaration->GetValue() : wxString();
}

void AX_AssoEndCodePanel::OnCodeOptionChanged(wxCommandEvent& /*event*/)
{
    UpdateControls();
}

// --- the dialog ---

AX_AssociationEndDialog::AX_AssociationEndDialog(wxWindow* parent, const wxString& title,
                                                 MAssociationEnd* end)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(380, 424),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_end(end)
{
    // The copy is made before any page receives the end, so it holds the state at opening. Without
    // an end there is no backup and a cancel has nothing to restore.
    if (m_end) {
        AutoUuidOff off;
        m_backup.reset(m_end->Clone());
    }
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(320, 364), 0,
                                "notebook");
    const wxSize pageSize(320, 344);
    m_general = new AX_AssoEndGeneralPanel(m_notebook, m_end, pageSize);
    m_tags = new AX_TaggedValuePanel(m_notebook, m_end, wxDefaultPosition, pageSize);
    m_constraints = new AX_ConstraintPanel(m_notebook, m_end, wxDefaultPosition, pageSize);
    if (m_end && StoredAssociationOf(*m_end, true))
        m_code = new AX_AssoEndCodePanel(m_notebook, m_end, pageSize);
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    // Added last, so the pages before it have the indexes 0 to 2 whether or not this one exists,
    // and a remembered index from that range means the same page in each dialog.
    if (m_code)
        m_notebook->AddPage(m_code, "Code");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(380, 424));
    // The address of the static stays valid after this dialog is destroyed, which that of a member
    // would not.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

// Defined here because the header only declares MElement, and deleting the backup through its
// unique_ptr needs the complete type.
AX_AssociationEndDialog::~AX_AssociationEndDialog() = default;

bool AX_AssociationEndDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_tags->LoadValues();
    m_constraints->LoadValues();
    if (m_code)
        m_code->LoadValues();
    return true;
}

bool AX_AssociationEndDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_tags->SaveValues();
    m_constraints->SaveValues();
    if (m_code)
        m_code->SaveValues();
    return true;
}

void AX_AssociationEndDialog::OnCancel(wxCommandEvent& /*event*/)
{
    // The restoring is done in the virtual EndWithCancel and not here, so that a cancel that does
    // not come from the button can share it.
    EndWithCancel();
}

void AX_AssociationEndDialog::EndWithCancel()
{
    // The end is restored before the base class ends the dialog, so the caller finds the old state
    // when it gets control back.
    if (m_end && m_backup)
        m_end->Assign(*m_backup);
    AX_Dialog::EndWithCancel();
}

int AX_AssociationEndDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_AssociationEndDialog::SetRememberedPage(int index)
{
    // Takes effect for dialogs created afterwards, as the constructor is where the index is used
    // to set up the notebook.
    s_rememberedPage = index;
}
