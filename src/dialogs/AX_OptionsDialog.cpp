/*
 * Edits the program settings held in one AX_ConfigRec, spread over five pages of a notebook. The
 * pages share a pointer to the caller's record: LoadValues copies fields to controls, SaveValues
 * copies them back and brings some numbers into range. The dialog keeps a copy of the record from
 * its start, and OnCancel compares against it to decide whether to ask before discarding. Number
 * fields are free text, which LeadingInteger turns into an int without ever failing.
 * RunOptionsDialog is the entry that builds the dialog and runs it modally.
 */
#include "dialogs/AX_OptionsDialog.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/ModalRun.h"
#include "model/AX_ConfigRec.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Shared by successive options dialogs of one program run; it starts at the General page.
int s_rememberedPage = 0;

// The Code page turns a position in this list into a stored language and back, so the order has to
// agree with LanguageToChoiceIndex and LanguageFromChoiceIndex. The count of five is given again
// where the choice is created.
const wxString kLanguages[] = {"C++", "Java", "C#", "C", "VB.Net"};

// The gap goes above the window, so the first item of a page passes 0. Proportion 0 keeps the item
// at its own height when the page grows.
void Add(wxBoxSizer* column, int gap, wxWindow* window)
{
    column->AddSpacer(gap);
    column->Add(window, 0);
}

// The same for a sizer; a separate overload, as wxWindow and wxSizer share no base that could be
// added to a column.
void Add(wxBoxSizer* column, int gap, wxSizer* row)
{
    column->AddSpacer(gap);
    column->Add(row, 0);
}

wxString Number(int value)
{
    return wxString::Format("%d", value);
}

// The number in a field, where an empty field reads as its default text.
int NumberOr(const wxTextCtrl* field, const wxString& emptyText)
{
    // Only a truly empty field gets the default. A field holding "abc" or a single blank is not
    // empty and reads as 0.
    const wxString text = field->GetValue();
    return LeadingInteger(text.empty() ? emptyText : text);
}

} // namespace

// Reads blanks, one optional sign and then digits, and stops at the first other character: "15
// min" gives 15, " -7" gives -7, and "abc" or an empty text gives 0. The caller cannot tell a
// typed 0 from text without a number, so range limits are applied where the value is stored.
int LeadingInteger(const wxString& text)
{
    const std::string bytes = text.ToStdString();
    size_t at = 0;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t'))
        ++at;
    bool negative = false;
    // Takes one sign at most: in "+-5" the second sign is no digit, so the result is 0.
    if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-'))
        negative = bytes[at++] == '-';
    // Wider than int, so that a step may pass the limit before it is cut back: at most 2147483648
    // * 10 + 9, which fits easily. The loop runs on through the remaining digits, and each brings
    // the value back to the limit.
    long long value = 0;
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
        value = value * 10 + (bytes[at] - '0');
        // A number too large for the settings is held at the largest one.
        if (value > 2147483647LL)
            value = 2147483647LL + (negative ? 1 : 0);
    }
    // Only a negative number can hold 2147483648, whose negation is the smallest int; a positive
    // one stops at 2147483647. Both therefore fit the cast.
    return static_cast<int>(negative ? -value : value);
}

// --- General ---

wxIMPLEMENT_CLASS(AX_OptionsGeneralPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_OptionsGeneralPanel, AX_Panel)
    EVT_CHECKBOX(AX_OptionsGeneralPanel::kBackupBoxId, AX_OptionsGeneralPanel::OnBackupCheck)
wxEND_EVENT_TABLE()

AX_OptionsGeneralPanel::AX_OptionsGeneralPanel(wxWindow* parent, AX_ConfigRec* record,
                                               const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL), m_record(record)
{
    // The controls are created from top to bottom because wxWidgets moves the keyboard focus in
    // the order of creation.
    wxBoxSizer* column = PageColumn(this, false);
    auto* grid = new wxFlexGridSizer(2, 10, 10);
    userName = NewField(this, 300, "WFIRST");
    company = NewField(this, 300);
    grid->Add(NewLabel(this, "User name"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(userName);
    grid->Add(NewLabel(this, "Company"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(company);
    Add(column, 0, grid);
    backupBox = new wxCheckBox(this, kBackupBoxId, "Automatic model backup with interval");
    backupInterval = NewField(this, 36);
    backupUnit = NewLabel(this, "minutes");
    Add(column, 20, Row({{backupBox, 0}, {backupInterval, 5}, {backupUnit, 5}}));
    backupLabel = NewLabel(this, "Backup directory");
    Add(column, 5, backupLabel);
    backupDir = NewField(this, 310);
    Add(column, 5, backupDir);
    Add(column, 10, NewLabel(this, "Local system directory (workspaces)"));
    systemDir = NewField(this, 310);
    Add(column, 5, systemDir);
    loadPackages = new wxCheckBox(this, wxID_ANY, "Always load managed packages",
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                  "WLAST");
    Add(column, 20, loadPackages);
}

void AX_OptionsGeneralPanel::LoadValues()
{
    if (!m_record)
        return;
    userName->ChangeValue(m_record->userName);
    company->ChangeValue(m_record->company);
    // The record has no separate flag for the backup: an interval above 0 means on, so 15 ticks
    // the box and 0 leaves it clear.
    backupBox->SetValue(m_record->backInter > 0);
    backupInterval->ChangeValue(Number(m_record->backInter));
    backupDir->ChangeValue(m_record->backupDir);
    systemDir->ChangeValue(m_record->systemDir);
    loadPackages->SetValue(m_record->loadMPacks);
    // wxCheckBox::SetValue sends no event, so OnBackupCheck does not run and the dependent
    // controls have to be set here.
    EnableBackupControls();
}

void AX_OptionsGeneralPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->userName = userName->GetValue();
    m_record->company = company->GetValue();
    // A cleared box stores 0 whatever the field says, so the interval typed earlier is not kept. A
    // ticked box over an empty field stores 0 too, and that loads as off.
    m_record->backInter = backupBox->GetValue() ? LeadingInteger(backupInterval->GetValue()) : 0;
    m_record->backupDir = backupDir->GetValue();
    m_record->systemDir = systemDir->GetValue();
    m_record->loadMPacks = loadPackages->GetValue();
}

void AX_OptionsGeneralPanel::OnBackupCheck(wxCommandEvent& /*event*/)
{
    EnableBackupControls();
}

void AX_OptionsGeneralPanel::EnableBackupControls()
{
    // Disabled fields keep their text, so ticking the box again brings back what was typed.
    // SaveValues stores the directory in either state.
    const bool on = backupBox->GetValue();
    backupInterval->Enable(on);
    backupUnit->Enable(on);
    backupLabel->Enable(on);
    backupDir->Enable(on);
}

// --- Files ---

wxIMPLEMENT_CLASS(AX_OptionsFilesPanel, AX_Panel);

AX_OptionsFilesPanel::AX_OptionsFilesPanel(wxWindow* parent, AX_ConfigRec* record,
                                           const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL), m_record(record)
{
    wxBoxSizer* column = PageColumn(this, false);
    // Pairs the address of each field member with its label, so that the loop can create the
    // control and assign the member in one step. The order here is the order on the page.
    const std::pair<AX_TextCtrl**, const char*> fields[] = {
        {&modelsDir, "Base directory for models"},
        {&packagesDir, "Managed packages base directory"},
        {&importDir, "Import code default directory"},
        {&sourceDir, "Source code engineering base directory"},
        {&documentsDir, "Document generation base output directory"}};
    // No gap above the first label, 10 above each later one.
    int gap = 0;
    for (const auto& [field, label] : fields) {
        Add(column, gap, NewLabel(this, label));
        *field = NewField(this, 370, field == &modelsDir ? "WFIRST" : "text");
        Add(column, 5, *field);
        gap = 10;
    }
    html = new wxCheckBox(this, wxID_ANY, "Generate HTML (otherwise RTF)");
    Add(column, 4, html);
    Add(column, 10, NewLabel(this, "KorvantaScript base directory"));
    scriptDir = NewField(this, 370, "WLAST");
    Add(column, 5, scriptDir);
}

void AX_OptionsFilesPanel::LoadValues()
{
    // Without a record the page stays as constructed, and SaveValues has nowhere to write.
    if (!m_record)
        return;
    modelsDir->ChangeValue(m_record->modelsDir);
    packagesDir->ChangeValue(m_record->mpacksDir);
    importDir->ChangeValue(m_record->importDir);
    sourceDir->ChangeValue(m_record->sourceDir);
    documentsDir->ChangeValue(m_record->documsDir);
    html->SetValue(m_record->docHtml);
    scriptDir->ChangeValue(m_record->scriptDir);
}

void AX_OptionsFilesPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->modelsDir = modelsDir->GetValue();
    m_record->mpacksDir = packagesDir->GetValue();
    m_record->importDir = importDir->GetValue();
    m_record->sourceDir = sourceDir->GetValue();
    m_record->documsDir = documentsDir->GetValue();
    m_record->docHtml = html->GetValue();
    m_record->scriptDir = scriptDir->GetValue();
}

// --- Colors ---

namespace {

// Entry i names the text that ColourTexts returns at position i. A new colour needs an entry at
// the same place in both lists and a higher kColourCount; a mismatch would save a colour under
// another label.
const char* const kColourLabels[AX_OptionsColorsPanel::kColourCount] = {
    "Background", "Element frames", "Element fill", "Note fill",    "Relationships", "Package fill",
    "State fill", "Component fill", "Artifact fill", "Node fill",   "Activity fill"};

// The record's colour texts in the page's order.
std::vector<wxString*> ColourTexts(AX_ConfigRec& record)
{
    // Gives pointers into the record, not copies, so the same list serves for loading and saving.
    // They are valid only as long as the record is.
    return {&record.backgroundCol, &record.elemFrameCol, &record.elemFillCol,
            &record.noteFillCol,   &record.messageCol,   &record.packFillCol,
            &record.statFillCol,   &record.compFillCol,  &record.artiFillCol,
            &record.nodeFillCol,   &record.actiFillCol};
}

} // namespace

wxIMPLEMENT_CLASS(AX_OptionsColorsPanel, AX_Panel);

AX_OptionsColorsPanel::AX_OptionsColorsPanel(wxWindow* parent, AX_ConfigRec* record,
                                             const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL), m_record(record)
{
    wxBoxSizer* column = PageColumn(this, false);
    // Two columns, label and field, with 5 between rows and 28 between columns.
    auto* grid = new wxFlexGridSizer(2, 5, 28);
    for (int i = 0; i < kColourCount; ++i) {
        grid->Add(NewLabel(this, kColourLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        // The first and the last field get names of their own, worked out from the index, so they
        // follow when kColourCount changes.
        const wxString name = i == 0 ? "WFIRST" : i == kColourCount - 1 ? "WLAST" : "text";
        colours[i] = NewField(this, 200, name);
        grid->Add(colours[i]);
    }
    Add(column, 0, grid);
}

void AX_OptionsColorsPanel::LoadValues()
{
    if (!m_record)
        return;
    const std::vector<wxString*> texts = ColourTexts(*m_record);
    for (int i = 0; i < kColourCount; ++i)
        colours[i]->ChangeValue(*texts[i]);
}

void AX_OptionsColorsPanel::SaveValues()
{
    if (!m_record)
        return;
    // Writes go through the pointers straight into m_record. The texts are stored as typed, with
    // no check that they name a colour.
    const std::vector<wxString*> texts = ColourTexts(*m_record);
    for (int i = 0; i < kColourCount; ++i)
        *texts[i] = colours[i]->GetValue();
}

// --- Diagrams ---

namespace {

// Runs parallel to Flags: label i belongs to the bool at position i, so both lists must change
// together, along with kFlagCount.
const char* const kFlagLabels[AX_OptionsDiagramsPanel::kFlagCount] = {
    "Show page print hints",    "Open diagrams maximized",   "Lock inner elements by default",
    "Switch shift+mouse direction", "Straight lines by default", "Ask new diagram name",
    "Show UML2 diagram title",  "Sort class members"};

// As with the colours, these point into the record and are used for both directions.
std::vector<bool*> Flags(AX_ConfigRec& record)
{
    return {&record.showPHints,    &record.maximSubW,    &record.lockInners, &record.switchMouse,
            &record.maintStraight, &record.askNewDGName, &record.showU2Rect, &record.sortMembers};
}

} // namespace

wxIMPLEMENT_CLASS(AX_OptionsDiagramsPanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_OptionsDiagramsPanel, AX_Panel)
    EVT_CHECKBOX(AX_OptionsDiagramsPanel::kSnapBoxId, AX_OptionsDiagramsPanel::OnSnapCheck)
wxEND_EVENT_TABLE()

AX_OptionsDiagramsPanel::AX_OptionsDiagramsPanel(wxWindow* parent, AX_ConfigRec* record,
                                                 const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL), m_record(record)
{
    wxBoxSizer* column = PageColumn(this, false);
    snapBox = new wxCheckBox(this, kSnapBoxId, "Snap to grid with spacing", wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "WFIRST");
    gridSpacing = NewField(this, 36);
    exportExt = NewField(this, 36);
    // Wide enough to show a whole extension such as ".svg" or ".jpeg" with
    // the toolkit's font and field margins.
    exportExt->SetMinSize(
        wxSize(std::max(exportExt->GetMinSize().x, exportExt->GetTextExtent(".jpeg").x + 24), -1));
    Add(column, 0,
        Row({{snapBox, 0}, {gridSpacing, 5}, {NewLabel(this, "Export extension"), 10},
             {exportExt, 5}}));
    Add(column, 25, NewLabel(this, "Diagram export base directory"));
    exportDir = NewField(this, 370);
    Add(column, 5, exportDir);
    // The sizer fills row by row, so flags 0 and 1 share the first row and the eight boxes make
    // four rows.
    auto* boxes = new wxFlexGridSizer(2, 10, 70);
    for (int i = 0; i < kFlagCount; ++i) {
        flags[i] = new wxCheckBox(this, wxID_ANY, kFlagLabels[i]);
        boxes->Add(flags[i]);
    }
    Add(column, 10, boxes);
    auto* numbers = new wxFlexGridSizer(4, 10, 10);
    memberWidth = NewField(this, 46);
    layoutWidth = NewField(this, 68);
    layoutSpacing = NewField(this, 40, "WLAST");
    numbers->Add(NewLabel(this, "Maximum class member width"), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(memberWidth);
    // Two empty cells fill up the four columns of the first row. Without them the "Default layout
    // max width" label would land beside the member width field and the grid would shift by two.
    numbers->AddSpacer(0);
    numbers->AddSpacer(0);
    numbers->Add(NewLabel(this, "Default layout max width"), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(layoutWidth);
    numbers->Add(NewLabel(this, "element spacing"), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(layoutSpacing);
    Add(column, 20, numbers);
}

void AX_OptionsDiagramsPanel::LoadValues()
{
    if (!m_record)
        return;
    // Any style other than 0 ticks the box, while saving writes only 1 or 0.
    snapBox->SetValue(m_record->gridStyle != 0);
    const int spacing = m_record->gridSpacing;
    // A spacing from 0 to 50 is shown as stored; anything else, such as -1 or 75, appears as 10.
    gridSpacing->ChangeValue(Number(spacing >= 0 && spacing <= 50 ? spacing : 10));
    exportExt->ChangeValue(m_record->exportExt);
    exportDir->ChangeValue(m_record->exportDir);
    const std::vector<bool*> values = Flags(*m_record);
    for (int i = 0; i < kFlagCount; ++i)
        flags[i]->SetValue(*values[i]);
    memberWidth->ChangeValue(Number(m_record->maxSigWid));
    // The lower limits match those in SaveValues: a stored width of 0 shows as 100 and a stored
    // spacing of 0 as 1.
    layoutWidth->ChangeValue(Number(std::max(m_record->layMaxWid, 100)));
    layoutSpacing->ChangeValue(Number(std::max(m_record->laySpacing, 1)));
    // Setting the box above sent no event, so the state of the spacing field has to follow here.
    gridSpacing->Enable(snapBox->GetValue());
}

void AX_OptionsDiagramsPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->gridStyle = snapBox->GetValue() ? 1 : 0;
    // Stored as typed; snapping treats a spacing below 1 as no snapping.
    m_record->gridSpacing = NumberOr(gridSpacing, "10");
    m_record->exportExt = exportExt->GetValue();
    m_record->exportDir = exportDir->GetValue();
    const std::vector<bool*> values = Flags(*m_record);
    for (int i = 0; i < kFlagCount; ++i)
        *values[i] = flags[i]->GetValue();
    // The default for an empty field and the lower limit are separate steps: an empty field gives
    // 80, "5" gives 20, and "abc" reads as 0 and gives 20.
    m_record->maxSigWid = std::max(NumberOr(memberWidth, "80"), 20);
    // Default and limit are the same here, so an empty field and "50" both give 100.
    m_record->layMaxWid = std::max(NumberOr(layoutWidth, "100"), 100);
    // An empty field gives 60, while a typed 0 is raised to 1.
    m_record->laySpacing = std::max(NumberOr(layoutSpacing, "60"), 1);
}

void AX_OptionsDiagramsPanel::OnSnapCheck(wxCommandEvent& /*event*/)
{
    // The number stays in the disabled field, and SaveValues stores it also when snapping is off.
    gridSpacing->Enable(snapBox->GetValue());
}

// --- Code ---

wxIMPLEMENT_CLASS(AX_OptionsCodePanel, AX_Panel);

AX_OptionsCodePanel::AX_OptionsCodePanel(wxWindow* parent, AX_ConfigRec* record,
                                         const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL), m_record(record)
{
    wxBoxSizer* column = PageColumn(this, false);
    editor = NewField(this, 320, "WFIRST");
    Add(column, 0, Row({{NewLabel(this, "Source editor"), 0}, {editor, 5}}));
    // The 5 is the length of kLanguages and must grow with it, or added languages would not be
    // offered.
    language = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(76, -1), 5, kLanguages, 0,
                            wxDefaultValidator, "WLAST");
    WidenToBestWidth(language);
    Add(column, 20, Row({{NewLabel(this, "Default engineering language"), 0}, {language, 5}}));
    Add(column, 25, NewLabel(this, "See model properties for model specific settings"));
}

void AX_OptionsCodePanel::LoadValues()
{
    if (!m_record)
        return;
    editor->ChangeValue(m_record->editor);
    // The record holds a language code rather than a list position; the two helper functions
    // convert between them in both directions.
    language->SetSelection(LanguageToChoiceIndex(m_record->codeLang));
}

void AX_OptionsCodePanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->editor = editor->GetValue();
    m_record->codeLang = LanguageFromChoiceIndex(language->GetSelection());
}

// --- the dialog ---

wxIMPLEMENT_CLASS(AX_OptionsDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_OptionsDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_OptionsDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_OptionsDialog::OnCancel)
    EVT_CHAR_HOOK(AX_OptionsDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_OptionsDialog::AX_OptionsDialog(wxWindow* parent, AX_ConfigRec& record)
    : AX_Dialog(parent, wxID_ANY, "Options", wxPoint(0, 0), wxSize(456, 452),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_record(record), m_start(std::make_unique<AX_ConfigRec>(record))
{
    // Escape is handled by this class in OnCharHook, where it goes the way of Cancel.
    SetEscapeAccepts(false);
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, 0,
                                "notebook");
    const wxSize pageSize(416, 392);
    // The pages get the address of the caller's own record, as m_record is a reference. Saving a
    // page therefore changes that record at once, which is why m_start was copied before any page
    // exists.
    m_general = new AX_OptionsGeneralPanel(m_notebook, &m_record, wxDefaultPosition, pageSize);
    m_files = new AX_OptionsFilesPanel(m_notebook, &m_record, wxDefaultPosition, pageSize);
    m_colors = new AX_OptionsColorsPanel(m_notebook, &m_record, wxDefaultPosition, pageSize);
    m_diagrams = new AX_OptionsDiagramsPanel(m_notebook, &m_record, wxDefaultPosition, pageSize);
    m_code = new AX_OptionsCodePanel(m_notebook, &m_record, wxDefaultPosition, pageSize);
    // The order of these calls defines the indexes 0 to 4 that s_rememberedPage refers to.
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_files, "Files");
    m_notebook->AddPage(m_colors, "Colors");
    m_notebook->AddPage(m_diagrams, "Diagrams");
    m_notebook->AddPage(m_code, "Code");
    // Follows the AddPage calls, because the remembered index only has a meaning once the pages
    // are in the notebook.
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(456, 452));
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

// Defined where AX_ConfigRec is a complete type, which the smart pointer m_start needs to delete
// its copy.
AX_OptionsDialog::~AX_OptionsDialog() = default;

bool AX_OptionsDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_files->LoadValues();
    m_colors->LoadValues();
    m_diagrams->LoadValues();
    m_code->LoadValues();
    // SetRememberedPage accepts any number, so the index is checked before use: with five pages,
    // -1 or 5 moves no focus.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

bool AX_OptionsDialog::TransferDataFromWindow()
{
    // The pages write separate fields of the record, so none overwrites another's and their order
    // is free. None of them can refuse, hence the fixed result.
    m_general->SaveValues();
    m_files->SaveValues();
    m_colors->SaveValues();
    m_diagrams->SaveValues();
    m_code->SaveValues();
    return true;
}

void AX_OptionsDialog::OnCancel(wxCommandEvent& /*event*/)
{
    // The comparison works on records, not on controls, so the controls are saved first. This also
    // makes it see values as they would be stored, with defaults and limits applied.
    TransferDataFromWindow();
    // The question is asked only if something differs. If the user does not confirm, the dialog
    // stays open with the controls as they are.
    if (AX_ConfigRec::Differs(m_record, *m_start) && !ConfirmDiscard())
        return;
    EndWithCancel();
}

void AX_OptionsDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // OnCancel ignores its event, so an empty one will do. Returning without passing the key
        // on keeps it from being handled a second time by the base class.
        wxCommandEvent none;
        OnCancel(none);
        return;
    }
    AX_Dialog::OnCharHook(event);
}

int AX_OptionsDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_OptionsDialog::SetRememberedPage(int index)
{
    // Stored unchecked; TransferDataToWindow tests the range when it uses the index.
    s_rememberedPage = index;
}

int RunOptionsDialog(wxWindow* parent, AX_ConfigRec& record)
{
    // The dialog lives on the stack and is gone on return; it refers to `record` the whole time,
    // so the caller's record has to stay in place during the call.
    AX_OptionsDialog dialog(parent, record);
    return RunModal(dialog);
}
