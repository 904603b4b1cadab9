/*
 * Shows one diagram settings record on a General and a Details page and writes it back on OK. Both
 * pages hold the same record pointer: LoadValues copies the record into the controls and
 * SaveValues copies the controls into the record. The dialog's two transfer methods call these for
 * both pages, so loading has to come before saving. Saving is reached through the base class's
 * EndWithOK, and Cancel skips it. The index of the selected page lives in a variable shared by the
 * dialogs of this class.
 */
#include "dialogs/AX_DiagramDialog.h"

#include "diagrams/AX_Diagram.h"
#include "dialogs/AX_OptionsDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/AX_ConfigRec.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// Has to outlive each dialog, because the base class keeps its address and writes the page index
// through it on OK. It starts at 0, the General page.
int s_rememberedPage = 0;

// LoadValues and SaveValues match these labels by text, so a changed or added label needs the same
// change in both; SaveValues turns a label it does not know into 100.
const wxString kPrintZooms[] = {"100%", "75%", "25%"};

// The window name is what the base dialog's Tab routing looks for, so a box that begins a page
// gets "WFIRST" here.
wxCheckBox* NewBox(wxWindow* parent, const wxString& label, int id = wxID_ANY,
                   const wxString& name = "check")
{
    return new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name);
}

// A size as typed: its leading number, or the fallback when that is not
// above 0.
int SizeOrDefault(const wxString& text, int fallback)
{
    const int value = LeadingInteger(text);
    return value > 0 ? value : fallback;
}

// A number field at least `width` wide and wide enough for five digits in
// the toolkit's font (measured with one to spare: before the field is on
// the screen the toolkit measures a little short).
AX_TextCtrl* NewNumberField(wxWindow* parent, int width, const wxString& name = "text")
{
    AX_TextCtrl* field = NewField(parent, width, name);
    WidenToFit(field, "00000");
    return field;
}

wxString Decimal(int value)
{
    return wxString::Format("%d", value);
}

// The automatic layout's limits from the settings, shown while a diagram has
// none of its own.
void SettingsLayoutLimits(int& width, int& spacing)
{
    // Built once, on the first call, and used while there is no current settings object, so both
    // limits get a value in either case.
    static const AX_ConfigRec defaults;
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    if (!settings)
        settings = &defaults;
    width = settings->layMaxWid;
    spacing = settings->laySpacing;
}

} // namespace

// --- General ---

wxIMPLEMENT_CLASS(AX_DiagramGeneralPanel, AX_Panel);

// The fields are created in reading order because the toolkit's Tab key follows creation order.
// The names "WFIRST" and "WLAST" mark where Tab leaves the page for the dialog's buttons. With a
// null record the page is still built, but LoadValues and SaveValues do nothing.
AX_DiagramGeneralPanel::AX_DiagramGeneralPanel(wxWindow* parent, AX_DiagramRec* record)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_record(record)
{
    wxBoxSizer* column = PageColumn(this, true);
    column->Add(NewLabel(this, "Diagram name"));
    column->AddSpacer(5);
    name = NewField(this, 300, "WFIRST");
    column->Add(name, 0, wxEXPAND | wxRIGHT, 15);
    column->AddSpacer(10);

    hideDetails = NewBox(this, "Hide details");
    width = NewNumberField(this, 48);
    height = NewNumberField(this, 48);
    dynamicSize = NewBox(this, "Dynamic size");
    column->Add(Row({{hideDetails, 0},
                     {NewLabel(this, "Width"), 15},
                     {width, 5},
                     {NewLabel(this, "Height"), 15},
                     {height, 5},
                     {dynamicSize, 15}}));
    column->AddSpacer(10);

    fitToPage = NewBox(this, "Fit to page");
    pageBorders = NewBox(this, "Print page borders");
    // The 3 is the length of kPrintZooms and has to change with it.
    printZoom = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(76, -1), 3, kPrintZooms);
    WidenToBestWidth(printZoom);
    column->Add(Row({{fitToPage, 0},
                     {pageBorders, 15},
                     {NewLabel(this, "Print zoom"), 15},
                     {printZoom, 5}}));
    column->AddSpacer(10);

    lockInners = NewBox(this, "Lock inner elements");
    column->Add(lockInners);
    column->AddSpacer(10);

    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 380, "WLAST", wxTE_MULTILINE, 170);
    // Proportion 1 gives this field the spare height when the dialog grows; the rows above keep
    // theirs.
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 15);
    SetFocusControl(name);
}

void AX_DiagramGeneralPanel::LoadValues()
{
    if (!m_record)
        return;
    name->ChangeValue(m_record->name);
    name->SelectAll();
    hideDetails->SetValue(m_record->hideDetails);
    // A default only fills the field here; the record keeps its old size until SaveValues runs.
    width->ChangeValue(Decimal(m_record->width > 0 ? m_record->width : kDefaultWidth));
    height->ChangeValue(Decimal(m_record->height > 0 ? m_record->height : kDefaultHeight));
    dynamicSize->SetValue(m_record->dynamicSize);
    fitToPage->SetValue(m_record->fitToPage);
    pageBorders->SetValue(m_record->showRectangle);
    lockInners->SetValue(m_record->lockInners);
    const int zoom = m_record->printZoom;
    // Maps a stored zoom to one of the three choices: below 50 is 25%, 50 to 89 is 75%, and 90 or
    // more is 100%. A stored 60 therefore shows as 75% and is written back as 75 on OK.
    printZoom->SetStringSelection(zoom < 50 ? "25%" : zoom < 90 ? "75%" : "100%");
    documentation->ChangeValue(m_record->documentation);
}

void AX_DiagramGeneralPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->name = name->GetValue();
    m_record->hideDetails = hideDetails->GetValue();
    // A field without a usable size does not stop the OK: a width of "0" is stored as 800 and a
    // height of "0" as 1100.
    m_record->width = SizeOrDefault(width->GetValue(), kDefaultWidth);
    m_record->height = SizeOrDefault(height->GetValue(), kDefaultHeight);
    m_record->dynamicSize = dynamicSize->GetValue();
    m_record->fitToPage = fitToPage->GetValue();
    m_record->showRectangle = pageBorders->GetValue();
    m_record->lockInners = lockInners->GetValue();
    const wxString zoom = printZoom->GetStringSelection();
    // No selection gives an empty string, which falls through to 100.
    m_record->printZoom = zoom == "75%" ? 75 : zoom == "25%" ? 25 : 100;
    m_record->documentation = documentation->GetValue();
}

// --- Details ---

wxIMPLEMENT_CLASS(AX_DiagramDetailsPanel, AX_Panel);

// Both boxes share one handler, since UpdateControls works out the state of all the fields from
// the two boxes and need not know which was clicked.
wxBEGIN_EVENT_TABLE(AX_DiagramDetailsPanel, AX_Panel)
    EVT_CHECKBOX(AX_DiagramDetailsPanel::kExportBoxId, AX_DiagramDetailsPanel::OnCheckBox)
    EVT_CHECKBOX(AX_DiagramDetailsPanel::kLayoutBoxId, AX_DiagramDetailsPanel::OnCheckBox)
wxEND_EVENT_TABLE()

AX_DiagramDetailsPanel::AX_DiagramDetailsPanel(wxWindow* parent, AX_DiagramRec* record)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_record(record)
{
    wxBoxSizer* column = PageColumn(this, true);
    customExport = NewBox(this, "Custom export file", kExportBoxId, "WFIRST");
    exportFile = NewField(this, 280);
    auto* exportRow = Row({{customExport, 0}});
    exportRow->AddSpacer(15);
    exportRow->Add(exportFile, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    column->Add(exportRow, 0, wxEXPAND);
    column->AddSpacer(20);

    layoutLimits = NewBox(this, "Layout max width", kLayoutBoxId);
    layoutWidth = NewNumberField(this, 68);
    layoutSpacing = NewNumberField(this, 44, "WLAST");
    column->Add(Row({{layoutLimits, 0},
                     {layoutWidth, 0},
                     {NewLabel(this, "element spacing"), 10},
                     {layoutSpacing, 10}}));

    // These states hold until LoadValues runs UpdateControls, which sets them again from the
    // boxes. Without a record LoadValues returns early and all three fields stay disabled.
    exportFile->Enable(m_record && !m_record->defaultExportFile);
    const bool ownLimits = m_record && m_record->layoutMaxWidth > 0;
    layoutWidth->Enable(ownLimits);
    layoutSpacing->Enable(ownLimits);
}

void AX_DiagramDetailsPanel::LoadValues()
{
    if (!m_record)
        return;
    customExport->SetValue(!m_record->defaultExportFile);
    exportFile->ChangeValue(m_record->exportFile);
    // The limits count only as a pair, with the same bounds that SaveValues applies. A width of
    // 500 with a spacing of 0 leaves the box clear, and UpdateControls then shows the settings'
    // limits.
    const bool ownLimits = m_record->layoutMaxWidth >= 100 && m_record->layoutSpacing >= 1;
    layoutLimits->SetValue(ownLimits);
    if (ownLimits) {
        layoutWidth->ChangeValue(Decimal(m_record->layoutMaxWidth));
        layoutSpacing->ChangeValue(Decimal(m_record->layoutSpacing));
    }
    // Setting a box from code sends no checkbox event, so the fields have to be brought in line
    // here, after both boxes have their values.
    UpdateControls();
}

void AX_DiagramDetailsPanel::UpdateControls()
{
    // Clearing the box discards a typed file name, and ticking it again starts from the record's
    // name.
    if (!customExport->GetValue())
        exportFile->ChangeValue(m_record ? m_record->exportFile : wxString());
    exportFile->Enable(customExport->GetValue());
    // Ticking the box leaves the texts alone, so the settings' limits shown until then become the
    // starting values to edit.
    if (!layoutLimits->GetValue()) {
        int width = 0;
        int spacing = 0;
        SettingsLayoutLimits(width, spacing);
        layoutWidth->ChangeValue(Decimal(width));
        layoutSpacing->ChangeValue(Decimal(spacing));
    }
    layoutWidth->Enable(layoutLimits->GetValue());
    layoutSpacing->Enable(layoutLimits->GetValue());
}

void AX_DiagramDetailsPanel::OnCheckBox(wxCommandEvent& /*event*/)
{
    UpdateControls();
}

void AX_DiagramDetailsPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->defaultExportFile = !customExport->GetValue();
    // A diagram with the default export file computes its own file name.
    m_record->exportFile = customExport->GetValue() ? exportFile->GetValue() : wxString("?");
    // Zeroing both first means that each early return below leaves the pair at 0, and the record
    // never holds one limit without the other. Typed limits of 500 and 20 are stored as such; 99
    // and 20, or 500 and 0, end as 0 and 0.
    m_record->layoutMaxWidth = 0;
    m_record->layoutSpacing = 0;
    if (!layoutLimits->GetValue())
        return;
    // A width below 100 or a spacing below 1 leaves the settings' limits in
    // force.
    int maxWidth = LeadingInteger(layoutWidth->GetValue());
    if (maxWidth < 100)
        maxWidth = 0;
    if (maxWidth <= 0)
        return;
    const int spacing = LeadingInteger(layoutSpacing->GetValue());
    if (spacing < 1)
        return;
    m_record->layoutMaxWidth = maxWidth;
    m_record->layoutSpacing = spacing;
}

// --- the dialog ---

wxIMPLEMENT_CLASS(AX_DiagramDialog, AX_Dialog);

// OnOK is the inherited handler, which stores the page before ending. The EVT_CHAR_HOOK entry is
// what switches on the base class's key routing for this dialog.
wxBEGIN_EVENT_TABLE(AX_DiagramDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_DiagramDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_CHAR_HOOK(AX_Dialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_DiagramDialog::AX_DiagramDialog(wxWindow* parent, const wxString& title,
                                   AX_DiagramRec* record)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(456, 402),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_record(record)
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, 0,
                                "notebook");
    m_general = new AX_DiagramGeneralPanel(m_notebook, record);
    m_details = new AX_DiagramDetailsPanel(m_notebook, record);
    // The order fixes the page indices: TransferDataToWindow takes 1 for Details, and the
    // remembered page is an index too.
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_details, "Details");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(456, 402));
    // Only OnOK writes through this pointer, so a cancelled dialog leaves the remembered page as
    // it was.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

// The toolkit calls this when the dialog is initialised for showing. Both pages are loaded, not
// just the visible one, because OK saves both and an unloaded page would overwrite the record with
// its blank controls.
bool AX_DiagramDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_details->LoadValues();
    // The keys go to the first field of the page the dialog opens on.
    if (m_notebook->GetSelection() == 1)
        m_details->customExport->SetFocus();
    else
        m_general->name->SetFocus();
    return true;
}

// Returns true whatever was typed, since the pages replace unusable numbers instead of refusing
// them. Returning false would keep the dialog open.
bool AX_DiagramDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_details->SaveValues();
    return true;
}

int AX_DiagramDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_DiagramDialog::SetRememberedPage(int index)
{
    // 0 is General and 1 is Details.
    s_rememberedPage = index;
}
