/*
 * Shows the settings of a source import as a form over a record that the caller owns. The
 * constructor builds the controls, copies the record into them and then enables or disables the
 * scan fields by the scan box. While the dialog is open its handlers change controls only,
 * including the rules edited in a nested dialog, so the record stays as it was until
 * TransferDataFromWindow copies the values back. RunImportCodeDialog wraps construction and the
 * modal run and turns the dialog's result into a bool.
 */
#include "dialogs/AX_ImportCodeDialog.h"

#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/ModalRun.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MElement.h"
#include "model/MTaggedValue.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

AX_TextCtrl* NewField(wxWindow* parent)
{
    return new AX_TextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "text");
}

} // namespace

wxIMPLEMENT_CLASS(AX_ImportCodeDialog, AX_Dialog);

// OK and Cancel go straight to the base class. The scan box is the one check box with an id of its
// own, since switching it changes other controls; the rest are just read when the values are
// saved.
wxBEGIN_EVENT_TABLE(AX_ImportCodeDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_Dialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_BUTTON(AX_ImportCodeDialog::kEditRulesId, AX_ImportCodeDialog::OnEditRules)
    EVT_BUTTON(AX_ImportCodeDialog::kBrowseRootId, AX_ImportCodeDialog::OnBrowseRoot)
    EVT_BUTTON(AX_ImportCodeDialog::kBrowseStartId, AX_ImportCodeDialog::OnBrowseStart)
    EVT_CHECKBOX(AX_ImportCodeDialog::kScanBoxId, AX_ImportCodeDialog::OnScanToggled)
wxEND_EVENT_TABLE()

AX_ImportCodeDialog::AX_ImportCodeDialog(wxWindow* parent, const MElement* package,
                                         AX_ImportCodeRec& record)
    : AX_Dialog(parent, wxID_ANY, "Import Code", wxPoint(0, 0), wxSize(460, 336),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_record(record)
{
    // No character hook: Escape keeps the toolkit's meaning, Cancel.
    SetEscapeAccepts(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A null package is allowed and gives an empty name, so the heading then reads Import to
    // package ''.
    const wxString target = package ? package->GetScopedName() : wxString();
    sizer->Add(new wxStaticText(this, wxID_ANY, "Import to package '" + target + "'"), 0,
               wxLEFT | wxTOP | wxRIGHT, 10);
    sizer->AddSpacer(10);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    // Tab order in wxWidgets follows creation order, not sizer position, so Tab visits these four
    // fields before the buttons beside them. Moving a creation line changes keyboard navigation.
    m_root = NewField(this);
    m_rules = NewField(this);
    m_pattern = NewField(this);
    m_start = NewField(this);
    m_browseRoot = new wxButton(this, kBrowseRootId, "browse", wxDefaultPosition, wxSize(56, 20));
    m_editRules = new wxButton(this, kEditRulesId, "set", wxDefaultPosition, wxSize(56, 20));
    m_browseStart =
        new wxButton(this, kBrowseStartId, "browse", wxDefaultPosition, wxSize(56, 20));
    m_scan = new wxCheckBox(this, kScanBoxId, "Scan with pattern (otherwise select manually)");
    m_patternLabel = new wxStaticText(this, wxID_ANY, "search pattern");
    m_startLabel = new wxStaticText(this, wxID_ANY, "Start from");

    auto* grid = new wxFlexGridSizer(3, 10, 26);
    grid->AddGrowableCol(1);
    // Each row has to fill all three columns. A row without a button gets an empty spacer, or the
    // next label would slide into the button column and shift the rows after it.
    const auto addRow = [&](wxWindow* label, wxWindow* field, wxWindow* button) {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        if (button)
            grid->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->AddSpacer(0);
    };
    addRow(new wxStaticText(this, wxID_ANY, "Import root"), m_root, m_browseRoot);
    addRow(new wxStaticText(this, wxID_ANY, "Search rules"), m_rules, m_editRules);
    sizer->AddSpacer(20);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->AddSpacer(20);
    sizer->Add(m_scan, 0, wxLEFT, 11);
    auto* scanGrid = new wxFlexGridSizer(3, 10, 26);
    scanGrid->AddGrowableCol(1);
    scanGrid->Add(m_patternLabel, 0, wxALIGN_CENTER_VERTICAL);
    scanGrid->Add(m_pattern, 0, wxALIGN_CENTER_VERTICAL);
    scanGrid->AddSpacer(0);
    scanGrid->Add(m_startLabel, 0, wxALIGN_CENTER_VERTICAL);
    scanGrid->Add(m_start, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    scanGrid->Add(m_browseStart, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(15);
    sizer->Add(scanGrid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    m_details = new wxCheckBox(this, wxID_ANY, "Import class details");
    m_recurse = new wxCheckBox(this, wxID_ANY, "Recurse sub-directories");
    m_dependencies = new wxCheckBox(this, wxID_ANY, "Resolve dependencies");
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(m_details);
    boxes->AddSpacer(15);
    boxes->Add(m_recurse);
    boxes->AddSpacer(15);
    boxes->Add(m_dependencies);
    sizer->AddSpacer(25);
    sizer->Add(boxes, 0, wxLEFT | wxRIGHT, 11);

    m_ok = new wxButton(this, kDialogOK, "OK", wxDefaultPosition, wxSize(70, 22));
    m_cancel = new wxButton(this, kDialogCancel, "Cancel", wxDefaultPosition, wxSize(70, 22));
    m_ok->SetDefault();
    sizer->AddStretchSpacer(1);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    sizer->AddSpacer(8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_ok, 0, wxRIGHT, 5);
    buttons->Add(m_cancel);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);
    SetMinSize(wxSize(460, 336));
    Fit();

    // The fields have to be loaded first: UpdateControls reads the scan box, and the import root
    // too when the box is checked.
    TransferDataToWindow();
    UpdateControls();
    PlaceDialogOverFrame(this);
    m_root->SetFocus();
}

bool AX_ImportCodeDialog::TransferDataToWindow()
{
    m_root->ChangeValue(m_record.importRoot);
    m_rules->ChangeValue(m_record.searchRules);
    m_scan->SetValue(m_record.scanWithPattern);
    m_pattern->ChangeValue(m_record.searchPattern);
    m_start->ChangeValue(m_record.startDirectory);
    m_details->SetValue(m_record.importClassDetails);
    m_recurse->SetValue(m_record.recurseSubdirectories);
    m_dependencies->SetValue(m_record.resolveDependencies);
    return true;
}

// Disabled fields are copied too, so a pattern typed before the scan box was cleared is kept in
// the record. Nothing is trimmed or checked, and the result is true whatever was entered.
bool AX_ImportCodeDialog::TransferDataFromWindow()
{
    m_record.importRoot = m_root->GetValue();
    m_record.searchRules = m_rules->GetValue();
    m_record.scanWithPattern = m_scan->GetValue();
    m_record.searchPattern = m_pattern->GetValue();
    m_record.startDirectory = m_start->GetValue();
    m_record.importClassDetails = m_details->GetValue();
    m_record.recurseSubdirectories = m_recurse->GetValue();
    m_record.resolveDependencies = m_dependencies->GetValue();
    return true;
}

void AX_ImportCodeDialog::UpdateControls()
{
    const bool scan = m_scan->GetValue();
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_patternLabel, m_pattern, m_startLabel, m_start, m_browseStart, m_recurse})
        control->Enable(scan);
    // Runs at every call with the box checked, not just at the first. With root /src and start
    // /src/core, clearing and checking the box again leaves /src in both fields.
    if (scan)
        m_start->ChangeValue(m_root->GetValue());
}

void AX_ImportCodeDialog::OnScanToggled(wxCommandEvent& /*event*/)
{
    UpdateControls();
}

// A newly chosen root replaces the start directory whether or not the scan box is checked. A root
// typed by hand is not copied until UpdateControls next runs with the box checked.
void AX_ImportCodeDialog::OnBrowseRoot(wxCommandEvent& /*event*/)
{
    if (ChooseDirectoryForText(this, m_root, "Select import root directory"))
        m_start->ChangeValue(m_root->GetValue());
}

void AX_ImportCodeDialog::OnBrowseStart(wxCommandEvent& /*event*/)
{
    ChooseDirectoryForText(this, m_start, "Select import start directory");
}

void AX_ImportCodeDialog::OnEditRules(wxCommandEvent& /*event*/)
{
    // A temporary tagged value carries the rules text into the nested dialog. It is declared
    // before the dialog and therefore outlives it. The result goes to the field, not the record,
    // so cancelling the import dialog still drops it.
    MTaggedValue rules("importrules", m_rules->GetValue());
    AX_TaggedSingleDialog dialog(this, "Search rules (e.g. MyTools::*;System::* )", &rules,
                                 nullptr, false);
    if (RunModal(dialog) != kDialogCancel)
        m_rules->ChangeValue(rules.GetValue());
}

bool RunImportCodeDialog(wxWindow* parent, const MElement* package, AX_ImportCodeRec& record)
{
    // The dialog keeps a reference to the record, not a copy, so the record must live through the
    // whole modal run.
    AX_ImportCodeDialog dialog(parent, package, record);
    return RunModal(dialog) != kDialogCancel;
}
