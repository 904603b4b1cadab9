/*
 * Edits a lifeline's settings, states and events on three notebook pages and writes them back into
 * the shape. TransferDataToWindow fills the pages: the list pages split the lifeline's texts into
 * one string per row, and those strings are what later edits change. TransferDataFromWindow lets
 * each page write its own share back, where a list text has to be emptied before its rows are
 * appended. Between the two, the pages meet through the dialog: Events asks it for the current
 * state names, and a state renamed on States is carried into the event lines. The remembered page
 * is static, so it is shared by all dialogs of this class.
 */
#include "dialogs/AX_TimelineDialog.h"

#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TimeSingleDialogs.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ModalRun.h"
#include "dialogs/TimelineTexts.h"
#include "shapes/AX_TimelineShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/layout.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const wxSize kDialogSize(420, 402);
const wxSize kNotebookSize(380, 362);
const wxSize kPageSize(380, 342);

// Controls below a list keep the list's margin.
constexpr int kSideMargin = AX_TimelineListPanel::kSideMargin;

// Returns the constraints without attaching them, so a caller can still replace the left edge
// before SetConstraints. Both list pages do so for a field that stands right of its label.
wxLayoutConstraints* Below(wxWindow* above, int gap, wxWindow* page)
{
    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(page, wxLeft, kSideMargin);
    c->top.Below(above, gap);
    return c;
}

// `control` sits `gap` right of `left`, centred on it.
void PlaceRightOf(wxWindow* control, wxWindow* left, int gap)
{
    wxLayoutConstraints* c = KeepSize();
    c->left.RightOf(left, gap);
    c->centreY.SameAs(left, wxCentreY);
    control->SetConstraints(c);
}

// The label's centre line is the control's, the label at the left margin.
void PlaceLabelBeside(wxWindow* label, wxWindow* control, wxWindow* page)
{
    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(page, wxLeft, kSideMargin);
    c->centreY.SameAs(control, wxCentreY);
    label->SetConstraints(c);
}

// The height of -1 is the wx mark for the default, so only the width is asked for.
AX_TextCtrl* NewSizedField(wxWindow* parent, int width, const wxString& name = "text")
{
    AX_TextCtrl* field = NewField(parent, width, name);
    SizeAtLeast(field, wxSize(width, -1));
    return field;
}

} // namespace

// --- General ---

wxIMPLEMENT_CLASS(AX_TimelineGeneralPanel, AX_Panel);

AX_TimelineGeneralPanel::AX_TimelineGeneralPanel(wxWindow* parent, AX_TimelineShape* lifeline)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, kPageSize, wxTAB_TRAVERSAL),
      m_lifeline(lifeline)
{
    wxBoxSizer* column = PageColumn(this, true);
    name = NewField(this, 300, "WFIRST");
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(NewLabel(this, "Lifeline name"), 0, wxALIGN_CENTER_VERTICAL);
    nameRow->AddSpacer(15);
    nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(nameRow, 0, wxEXPAND | wxRIGHT, 10);
    column->AddSpacer(10);

    const wxString types[] = {"State lifeline", "Value lifeline"};
    type = new wxRadioBox(this, wxID_ANY, "Lifeline type", wxDefaultPosition, wxDefaultSize, 2,
                          types, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    // A minimum set explicitly overrides the best size in a sizer, so the larger of the two is
    // taken: a best width of 150 stays 150, one of 90 becomes 120.
    type->SetMinSize(wxSize(std::max(120, type->GetBestSize().x), -1));
    showEvents = new wxCheckBox(this, wxID_ANY, "Show event names");
    column->Add(Row({{type, 0}, {showEvents, 10}}));
    column->AddSpacer(10);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 150);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
}

// Without a lifeline the fields stay as they are, but the name still gets the focus. ChangeValue
// sets the texts without sending text events, so loading does not look like typing.
void AX_TimelineGeneralPanel::LoadValues()
{
    if (m_lifeline) {
        name->ChangeValue(m_lifeline->m_name);
        // Button 1 stands for the value lifeline; a type other than that one shows as button 0.
        // SaveValues maps back the same way, so the order of the labels in the constructor must
        // match.
        type->SetSelection(m_lifeline->m_lifelineType == AX_TimelineShape::kValueLifeline ? 1 : 0);
        showEvents->SetValue(m_lifeline->m_showEvents);
        documentation->ChangeValue(m_lifeline->m_documentation);
    }
    name->SetFocus();
}

void AX_TimelineGeneralPanel::SaveValues()
{
    if (!m_lifeline)
        return;
    m_lifeline->m_name = name->GetValue();
    m_lifeline->m_lifelineType = type->GetSelection() == 1 ? AX_TimelineShape::kValueLifeline
                                                           : AX_TimelineShape::kStateLifeline;
    m_lifeline->m_showEvents = showEvents->GetValue();
    m_lifeline->m_documentation = documentation->GetValue();
}

// --- the list pages ---

wxIMPLEMENT_ABSTRACT_CLASS(AX_TimelineListPanel, AX_ListPanel);

AX_TimelineListPanel::AX_TimelineListPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                                           AX_TimelineShape* lifeline, int listId,
                                           const wxString& heading)
    : AX_RecordListPanel<wxString>(parent, nullptr, wxDefaultPosition, kPageSize, listId, heading,
                                   true),
      m_dialog(dialog),
      m_lifeline(lifeline)
{
}

wxString AX_TimelineListPanel::StoredText(long row) const
{
    const wxString* text = RecordAt(row);
    return text ? *text : wxString();
}

// Copies the texts in row order, so the result stays valid when rows are later edited, sorted or
// deleted. A row without a record gives an empty string, which keeps positions in step with the
// rows.
std::vector<wxString> AX_TimelineListPanel::StoredTexts() const
{
    std::vector<wxString> texts;
    for (const wxString* text : Records())
        texts.push_back(text ? *text : wxString());
    return texts;
}

// Lends the texts to the base class's loading through m_loaded, which ElementItems reads. The
// member is filled only for the length of that call, so calling the base LoadValues outside this
// method would find no items.
void AX_TimelineListPanel::LoadRows(std::vector<wxString> texts)
{
    m_loaded = std::move(texts);
    AX_RecordListPanel<wxString>::LoadValues();
    m_loaded.clear();
}

// The pointers lead into m_loaded and end with its clearing in LoadRows; rows need their own
// copies, which CopyRecord makes.
std::vector<const wxString*> AX_TimelineListPanel::ElementItems() const
{
    std::vector<const wxString*> items;
    for (const wxString& text : m_loaded)
        items.push_back(&text);
    return items;
}

wxString AX_TimelineListPanel::DeleteQuestion(const wxString& record, wxString& title) const
{
    title = "Delete item";
    return "Are you sure you want to delete " + record + "\nDelete it?";
}

// Rewrites the labels from the stored records, so a label that differs from its record falls back
// to the record's text.
void AX_TimelineListPanel::RelabelRows()
{
    for (long row = 0; row < GetList()->GetItemCount(); ++row)
        GetList()->SetItemText(row, StoredText(row));
}

// Reorders the list by taking out the record pointers, sorting them and building the rows anew.
// The strings themselves are not copied or changed. Events at times 5, 2 and 5 come out as 2, 5,
// 5, with the two fives in their former order.
void AX_TimelineListPanel::SortByTime()
{
    AX_ListCtrl* list = GetList();
    std::vector<wxString*> rows;
    for (long row = 0; row < list->GetItemCount(); ++row)
        rows.push_back(RecordAt(row));
    const long selectedRow = list->GetSelectedRow();
    // The selection is remembered as a record pointer, since its row number may change and two
    // events may have equal texts. It must be read before the rows are deleted.
    wxString* selected = selectedRow >= 0 ? rows[selectedRow] : nullptr;
    // Stable: events of one time keep the order the user gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const wxString* a, const wxString* b) {
        return TimelineTexts::EventTime(*a) < TimelineTexts::EventTime(*b);
    });
    list->DeleteAllItems();
    for (wxString* text : rows) {
        // Each row gets its old record back as item data, so RecordAt finds the same string behind
        // the label as before the sort.
        const long row = list->InsertItemData(list->GetItemCount(), *text, text);
        if (text == selected)
            list->SelectItem(row);
    }
}

// --- States ---

wxIMPLEMENT_CLASS(AX_TimelineStatesPanel, AX_TimelineListPanel);

AX_TimelineStatesPanel::AX_TimelineStatesPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                                               AX_TimelineShape* lifeline)
    : AX_TimelineListPanel(parent, dialog, lifeline, kListId, "Lifeline states")
{
    wxButton* below = GetNewButton();
    wxStaticText* label = NewLabel(this, "Initial state");
    initial = NewSizedField(this, 300, "WLAST");
    wxLayoutConstraints* c = Below(below, 15, this);
    // Replaces the margin that Below set, since here the label stands at the margin. The field
    // takes its left edge from the label and the label its centre line from the field; these are
    // different axes, so the constraints do not form a circle.
    c->left.RightOf(label, 10);
    initial->SetConstraints(c);
    PlaceLabelBeside(label, initial, this);
    // Room for the button row, the gap of 15, the field and 10 below it, but at least 78. With a
    // button row of 25 and a field 22 high the sum is 72, so 78 is used.
    SetRoomBelowList(std::max(78, ButtonRowHeight() + 15 + initial->GetSize().y + 10));
    Layout();
}

void AX_TimelineStatesPanel::LoadValues()
{
    if (!m_lifeline)
        return;
    LoadRows(TimelineTexts::SplitStates(m_lifeline->m_statesText));
    initial->ChangeValue(m_lifeline->m_initialState);
}

// AddElementItem only appends, so the old text has to go first; otherwise saving would put the
// rows after the states already there.
bool AX_TimelineStatesPanel::RemoveElementItems()
{
    m_lifeline->m_statesText.clear();
    return true;
}

// Takes over the copy and frees it when the method ends; the copy must come from new and must not
// be null. The line feed ends each name, as SplitStates reads the text back at the next load.
void AX_TimelineStatesPanel::AddElementItem(wxString* copy)
{
    const std::unique_ptr<wxString> name(copy);
    m_lifeline->m_statesText << *name << "\n";
}

void AX_TimelineStatesPanel::AfterSave()
{
    m_lifeline->m_initialState = initial->GetValue();
}

wxString AX_TimelineStatesPanel::GetStatesText() const
{
    return TimelineTexts::JoinLines(StoredTexts());
}

// The caller owns the new string. The number is chosen against the names now in the rows,
// including ones not yet saved.
wxString* AX_TimelineStatesPanel::NewRecord() const
{
    return new wxString(NextNumberedName("State", StoredTexts()));
}

// The single-state dialog works on a local copy of the initial state, so the field below the list
// changes only here: when the dialog was not cancelled and the returned initial state is the
// edited state's name.
int AX_TimelineStatesPanel::RunItemDialog(wxString& working)
{
    wxString initialState = initial->GetValue();
    AX_TimeStateSingleDialog dialog(GetParent(), working, initialState);
    const int code = RunModal(dialog);
    if (code != kDialogCancel && initialState == working)
        initial->ChangeValue(working);
    return code;
}

// An unchanged name leaves the event lines untouched. The page is asked for at each call because
// the dialog creates Events after States, so the constructor could not have kept it.
void AX_TimelineStatesPanel::AfterEdit(const wxString& before, const wxString& after)
{
    if (after != before && m_dialog && m_dialog->GetEventsPage())
        m_dialog->GetEventsPage()->RenameState(before, after);
}

bool AX_TimelineStatesPanel::ParseRow(const wxString& text, wxString& record) const
{
    // An empty name is refused: the row keeps its state.
    const wxString name = TimelineTexts::CleanName(text);
    if (name.empty())
        return false;
    record = name;
    return true;
}

// The initial state is held as a name, not as a row, so it has to be renamed by hand when it is
// the edited one. AfterEdit then takes the new name to the events.
void AX_TimelineStatesPanel::AfterLabelEdit(const wxString& before, const wxString& after)
{
    if (initial->GetValue() == before)
        initial->ChangeValue(after);
    AfterEdit(before, after);
}

// --- Events ---

wxIMPLEMENT_CLASS(AX_TimelineEventsPanel, AX_TimelineListPanel);

AX_TimelineEventsPanel::AX_TimelineEventsPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                                               AX_TimelineShape* lifeline)
    : AX_TimelineListPanel(parent, dialog, lifeline, kListId, "Lifeline events")
{
    wxButton* below = GetNewButton();
    wxButton* sort = GetShiftButton();
    sort->SetLabel("sort");
    SizeAtLeast(sort, sort->GetSize());

    wxStaticText* unitLabel = NewLabel(this, "Time unit");
    unit = NewSizedField(this, 90);
    wxLayoutConstraints* c = Below(below, 15, this);
    c->left.RightOf(unitLabel, 6);
    unit->SetConstraints(c);
    PlaceLabelBeside(unitLabel, unit, this);

    force = new wxCheckBox(this, kForceId, "Force min/max");
    c = Below(unit, 10, this);
    force->SetConstraints(c);
    wxStaticText* minLabel = NewLabel(this, "t-min");
    minimum = NewSizedField(this, 100);
    wxStaticText* maxLabel = NewLabel(this, "t-max");
    maximum = NewSizedField(this, 100, "WLAST");
    PlaceRightOf(minLabel, force, 5);
    PlaceRightOf(minimum, minLabel, 5);
    PlaceRightOf(maxLabel, minimum, 10);
    PlaceRightOf(maximum, maxLabel, 5);
    const int rowHeight = std::max(force->GetSize().y, minimum->GetSize().y);
    // The sum follows the controls downwards: button row, gap 15, unit, gap 10, the min/max row
    // and 10 below. With heights of 25, 22 and 22 it is 104, so the minimum of 106 applies.
    SetRoomBelowList(
        std::max(106, ButtonRowHeight() + 15 + unit->GetSize().y + 10 + rowHeight + 10));
    Bind(wxEVT_CHECKBOX, &AX_TimelineEventsPanel::OnForce, this, kForceId);
    Layout();
}

void AX_TimelineEventsPanel::LoadValues()
{
    if (!m_lifeline)
        return;
    LoadRows(TimelineTexts::SplitEventLines(m_lifeline->m_eventsText));
    SortByTime();
    // Selecting after the sort picks the earliest event; done before it, the selection would
    // follow the first stored line to its new row.
    GetList()->SelectItem(0);
    const bool forced = m_lifeline->m_forcedBounds;
    force->SetValue(forced);
    minimum->ChangeValue(forced ? m_lifeline->m_minimumText : wxString());
    maximum->ChangeValue(forced ? m_lifeline->m_maximumText : wxString());
    // SetValue on a check box sends no event, so OnForce does not run here and the fields must be
    // enabled or disabled directly.
    minimum->Enable(forced);
    maximum->Enable(forced);
    unit->ChangeValue(m_lifeline->m_unit);
}

bool AX_TimelineEventsPanel::RemoveElementItems()
{
    m_lifeline->m_eventsText.clear();
    return true;
}

void AX_TimelineEventsPanel::AddElementItem(wxString* copy)
{
    const std::unique_ptr<wxString> line(copy);
    m_lifeline->m_eventsText << *line << "\n";
}

// Bounds are stored only while forced; otherwise both texts are saved empty, whatever the disabled
// fields still show.
void AX_TimelineEventsPanel::AfterSave()
{
    m_lifeline->m_forcedBounds = force->GetValue();
    m_lifeline->m_minimumText = force->GetValue() ? minimum->GetValue() : wxString();
    m_lifeline->m_maximumText = force->GetValue() ? maximum->GetValue() : wxString();
    m_lifeline->m_unit = unit->GetValue();
}

// Only enables or disables the fields and keeps their texts, so unticking and ticking again before
// OK brings back what was typed.
void AX_TimelineEventsPanel::OnForce(wxCommandEvent& event)
{
    minimum->Enable(event.IsChecked());
    maximum->Enable(event.IsChecked());
}

// The new event leads to the first state now on the States page, saved or not; without any state
// it gets the name "State". The caller owns the string.
wxString* AX_TimelineEventsPanel::NewRecord() const
{
    const wxString states = m_dialog ? m_dialog->GetStatesText() : wxString();
    const std::vector<wxString> names = TimelineTexts::SplitStates(states);
    return new wxString(TimelineTexts::MakeEventLine(
        "NewEvent", "0", names.empty() ? wxString("State") : names.front()));
}

int AX_TimelineEventsPanel::RunItemDialog(wxString& working)
{
    // The list keeps its order until it is sorted.
    AX_TimeEventSingleDialog dialog(GetParent(), m_dialog ? m_dialog->GetStatesText() : wxString(),
                                    working);
    return RunModal(dialog);
}

void AX_TimelineEventsPanel::RenameState(const wxString& oldName, const wxString& newName)
{
    for (long row = 0; row < GetList()->GetItemCount(); ++row) {
        wxString* line = RecordAt(row);
        const std::vector<wxString> words = TimelineTexts::EventWords(*line);
        // The words are name, time and state, so a line with fewer than three has no state to
        // rename. For "Idle" renamed to "Busy", an event "Go" at 5 into "Idle" is built again as
        // "Go" at 5 into "Busy".
        if (words.size() >= 3 && words[2] == oldName) {
            *line = TimelineTexts::MakeEventLine(words[0], words[1], newName);
            GetList()->SetItemText(row, *line);
        }
    }
    GetList()->Refresh();
}

void AX_TimelineEventsPanel::SortEvents()
{
    SortByTime();
}

void AX_TimelineEventsPanel::OnShift(wxCommandEvent& /*event*/)
{
    SortEvents();
}

// A line that is empty after cleaning is refused and `record` stays untouched, so the caller's
// event is not lost.
bool AX_TimelineEventsPanel::ParseRow(const wxString& text, wxString& record) const
{
    const wxString line = TimelineTexts::CleanEventLine(text);
    if (line.empty())
        return false;
    record = line;
    return true;
}

// --- the dialog ---

wxIMPLEMENT_CLASS(AX_TimelineDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_TimelineDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_TimelineDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_TimelineDialog::OnCancel)
    EVT_CHAR_HOOK(AX_TimelineDialog::OnCharHook)
wxEND_EVENT_TABLE()

int AX_TimelineDialog::s_rememberedPage = 0;

AX_TimelineDialog::AX_TimelineDialog(wxWindow* parent, const wxString& title,
                                     AX_TimelineShape* lifeline)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, kDialogSize,
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_lifeline(lifeline)
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, kNotebookSize, 0,
                                "notebook");
    m_general = new AX_TimelineGeneralPanel(m_notebook, m_lifeline);
    m_states = new AX_TimelineStatesPanel(m_notebook, this, m_lifeline);
    m_events = new AX_TimelineEventsPanel(m_notebook, this, m_lifeline);
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_states, "States");
    m_notebook->AddPage(m_events, "Events");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, kDialogSize);
    // Only the static's address is handed over; it outlives each dialog, so the page number can be
    // written at any time up to closing.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

bool AX_TimelineDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_states->LoadValues();
    m_events->LoadValues();
    // SetRememberedPage stores any number, so the range is checked before the page is fetched.
    // This focus comes after loading because the General page puts it on the name field; with a
    // number out of range it stays there.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

bool AX_TimelineDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_states->SaveValues();
    m_events->SaveValues();
    return true;
}

void AX_TimelineDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// Reads the rows of the States page, not the shape, so the Events page can offer states added or
// renamed since the dialog opened.
wxString AX_TimelineDialog::GetStatesText() const
{
    return m_states ? m_states->GetStatesText() : wxString();
}

int AX_TimelineDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_TimelineDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}
