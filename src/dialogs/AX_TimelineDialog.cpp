#include "dialogs/AX_TimelineDialog.h"

#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TimeSingleDialogs.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ListPanelAccelerators.h"
#include "dialogs/ModalRun.h"
#include "dialogs/TimelineTexts.h"
#include "platform/Prompt.h"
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

constexpr int kListTop = 20;
constexpr int kListSide = 5;
constexpr int kButtonGap = 8;
constexpr int kColumnMargin = 22;

wxLayoutConstraints* Below(wxWindow* above, int gap, wxWindow* page)
{
    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(page, wxLeft, kListSide);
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
    c->left.SameAs(page, wxLeft, kListSide);
    c->centreY.SameAs(control, wxCentreY);
    label->SetConstraints(c);
}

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
    type->SetMinSize(wxSize(std::max(120, type->GetBestSize().x), -1));
    showEvents = new wxCheckBox(this, wxID_ANY, "Show event names");
    column->Add(Row({{type, 0}, {showEvents, 10}}));
    column->AddSpacer(10);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 150);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
}

void AX_TimelineGeneralPanel::LoadValues()
{
    if (m_lifeline) {
        name->ChangeValue(m_lifeline->m_name);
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
                                           int listId, const wxString& heading)
    : AX_ListPanel(parent, wxID_ANY, wxDefaultPosition, kPageSize, wxTAB_TRAVERSAL),
      m_dialog(dialog)
{
    // Created at the size the constraints give it, so that it is never
    // placed smaller than its scroll bars.
    const wxSize page = GetClientSize();
    m_list = new AX_ListCtrl(this, listId, heading, wxPoint(kListSide, kListTop),
                             wxSize(page.x - 2 * kListSide, page.y / 2),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxSUNKEN_BORDER);
    m_list->SetName("WFIRST");
    m_list->CreateButtons(this, m_new, m_edit, m_delete, m_shift, m_clone);
    SetRoomBelowList(kPageSize.y / 2);

    Bind(wxEVT_BUTTON, &AX_TimelineListPanel::OnNew, this, kListNew);
    Bind(wxEVT_BUTTON, &AX_TimelineListPanel::OnEdit, this, kListEdit);
    Bind(wxEVT_BUTTON, &AX_TimelineListPanel::OnDelete, this, kListDelete);
    Bind(wxEVT_BUTTON, &AX_TimelineListPanel::OnShift, this, kListShift);
    Bind(wxEVT_BUTTON, &AX_TimelineListPanel::OnClone, this, kListClone);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &AX_TimelineListPanel::OnItemActivated, this, listId);
    Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &AX_TimelineListPanel::OnBeginLabelEdit, this, listId);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &AX_TimelineListPanel::OnEndLabelEdit, this, listId);
    Bind(wxEVT_UPDATE_UI, &AX_TimelineListPanel::OnUpdateButtons, this, kListEdit, kListClone);
    SetAutoLayout(true);
}

AX_TimelineListPanel::~AX_TimelineListPanel()
{
    // The rows point into the texts: empty the list before they go.
    if (m_list)
        m_list->DeleteAllItems();
    m_texts.clear();
}

void AX_TimelineListPanel::SetRoomBelowList(int room)
{
    const int needed = kButtonGap + m_new->GetSize().y + 4;
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, kListSide);
    c->top.SameAs(this, wxTop, kListTop);
    c->right.SameAs(this, wxRight, kListSide);
    c->bottom.SameAs(this, wxBottom, std::max(room, needed));
    m_list->SetConstraints(c);
}

void AX_TimelineListPanel::OnSize(wxSizeEvent& event)
{
    m_list->SetColumnWidth(0, std::max(0, event.GetSize().x - kColumnMargin));
    Layout();
    event.Skip();
}

wxString AX_TimelineListPanel::StoredText(long row) const
{
    if (row < 0 || row >= m_list->GetItemCount())
        return wxString();
    const auto* text = reinterpret_cast<const wxString*>(m_list->GetItemData(row));
    return text ? *text : wxString();
}

std::vector<wxString> AX_TimelineListPanel::StoredTexts() const
{
    std::vector<wxString> texts;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        texts.push_back(StoredText(row));
    return texts;
}

void AX_TimelineListPanel::ClearRows()
{
    m_list->DeleteAllItems();
    m_texts.clear();
}

long AX_TimelineListPanel::InsertRow(long index, const wxString& text)
{
    m_texts.push_back(std::make_unique<wxString>(text));
    wxString* kept = m_texts.back().get();
    const long row = m_list->InsertItemData(index, text, kept);
    if (row < 0)
        m_texts.pop_back();
    return row;
}

void AX_TimelineListPanel::SetRowText(long row, const wxString& text)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    if (auto* kept = reinterpret_cast<wxString*>(m_list->GetItemData(row)))
        *kept = text;
    m_list->SetItemText(row, text);
    m_list->Refresh();
}

void AX_TimelineListPanel::DeleteSelected(bool ask)
{
    const long row = m_list->GetSelectedRow();
    if (row < 0)
        return;
    if (ask &&
        Prompt().MessageBox("Are you sure you want to delete " + StoredText(row) + "\nDelete it?",
                            "Delete item", wxYES_NO | wxCANCEL | wxICON_QUESTION) != wxYES)
        return;
    const auto* kept = reinterpret_cast<const wxString*>(m_list->GetItemData(row));
    m_list->DeleteItem(row);
    std::erase_if(m_texts, [kept](const std::unique_ptr<wxString>& text) {
        return text.get() == kept;
    });
    m_list->SelectItem(row > 0 ? row - 1 : 0);
}

void AX_TimelineListPanel::SortByTime()
{
    std::vector<wxString*> rows;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        rows.push_back(reinterpret_cast<wxString*>(m_list->GetItemData(row)));
    const long selectedRow = m_list->GetSelectedRow();
    wxString* selected = selectedRow >= 0 ? rows[selectedRow] : nullptr;
    // Stable: events of one time keep the order the user gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const wxString* a, const wxString* b) {
        return TimelineTexts::EventTime(*a) < TimelineTexts::EventTime(*b);
    });
    m_list->DeleteAllItems();
    for (wxString* text : rows) {
        const long row = m_list->InsertItemData(m_list->GetItemCount(), *text, text);
        if (text == selected)
            m_list->SelectItem(row);
    }
}

void AX_TimelineListPanel::OnNew(wxCommandEvent& /*event*/)
{
    const long selected = m_list->GetSelectedRow();
    const long index = selected >= 0 ? selected + 1 : m_list->GetItemCount();
    const long row = InsertRow(index, NewRowText());
    if (row < 0)
        return;
    m_list->SelectItem(row);
    if (SortsNewRows())
        SortByTime();
    // A new row whose edit was cancelled goes again, without a question.
    if (!EditSelected())
        DeleteSelected(false);
}

void AX_TimelineListPanel::OnEdit(wxCommandEvent& /*event*/)
{
    EditSelected();
}

void AX_TimelineListPanel::OnDelete(wxCommandEvent& /*event*/)
{
    DeleteSelected(true);
}

void AX_TimelineListPanel::OnShift(wxCommandEvent& /*event*/)
{
    m_list->ShiftSelected();
}

void AX_TimelineListPanel::OnClone(wxCommandEvent& /*event*/)
{
    const long row = m_list->GetSelectedRow();
    if (row < 0)
        return;
    const long inserted = InsertRow(row + 1, StoredText(row));
    if (inserted < 0)
        return;
    m_list->SelectItem(inserted);
    if (SortsNewRows())
        SortByTime();
}

void AX_TimelineListPanel::OnItemActivated(wxListEvent& /*event*/)
{
    EditSelected();
}

void AX_TimelineListPanel::OnBeginLabelEdit(wxListEvent& event)
{
    // Delete, Insert, Enter and Escape belong to the edit field meanwhile.
    SetListPanelAccelerators(this, false);
    event.Skip();
}

void AX_TimelineListPanel::OnEndLabelEdit(wxListEvent& event)
{
    SetListPanelAccelerators(this, true);
    if (event.IsEditCancelled())
        return;
    // The page sets the label itself from what it keeps.
    event.Veto();
    ApplyLabelEdit(event.GetIndex(), event.GetLabel());
}

void AX_TimelineListPanel::OnUpdateButtons(wxUpdateUIEvent& event)
{
    m_list->UpdateButtons(this, event);
}

// --- States ---

wxIMPLEMENT_CLASS(AX_TimelineStatesPanel, AX_TimelineListPanel);

AX_TimelineStatesPanel::AX_TimelineStatesPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                                               AX_TimelineShape* lifeline)
    : AX_TimelineListPanel(parent, dialog, kListId, "Lifeline states"),
      m_lifeline(lifeline)
{
    wxStaticText* label = NewLabel(this, "Initial state");
    initial = NewSizedField(this, 300, "WLAST");
    wxLayoutConstraints* c = Below(m_new, 15, this);
    c->left.RightOf(label, 10);
    initial->SetConstraints(c);
    PlaceLabelBeside(label, initial, this);
    SetRoomBelowList(std::max(78, kButtonGap + m_new->GetSize().y + 15 + initial->GetSize().y + 10));
    Layout();
}

void AX_TimelineStatesPanel::LoadValues()
{
    ClearRows();
    if (m_lifeline) {
        for (const wxString& name : TimelineTexts::SplitStates(m_lifeline->m_statesText))
            InsertRow(m_list->GetItemCount(), name);
        initial->ChangeValue(m_lifeline->m_initialState);
    }
    m_list->SelectItem(0);
}

void AX_TimelineStatesPanel::SaveValues()
{
    if (!m_lifeline)
        return;
    m_lifeline->m_statesText = GetStatesText();
    m_lifeline->m_initialState = initial->GetValue();
}

wxString AX_TimelineStatesPanel::GetStatesText() const
{
    return TimelineTexts::JoinLines(StoredTexts());
}

wxString AX_TimelineStatesPanel::NewRowText()
{
    return NextNumberedName("State", StoredTexts());
}

bool AX_TimelineStatesPanel::EditSelected()
{
    const long row = m_list->GetSelectedRow();
    if (row < 0)
        return true;
    wxString name = StoredText(row);
    wxString initialState = initial->GetValue();
    AX_TimeStateSingleDialog dialog(GetParent(), name, initialState);
    if (RunModal(dialog) == kDialogCancel)
        return false;
    if (initialState == name)
        initial->ChangeValue(name);
    Rename(row, name);
    return true;
}

void AX_TimelineStatesPanel::Rename(long row, const wxString& name)
{
    const wxString old = StoredText(row);
    SetRowText(row, name);
    if (name != old && m_dialog && m_dialog->GetEventsPage())
        m_dialog->GetEventsPage()->RenameState(old, name);
}

void AX_TimelineStatesPanel::ApplyLabelEdit(long row, const wxString& typed)
{
    const wxString old = StoredText(row);
    const wxString name = TimelineTexts::CleanName(typed);
    // An empty name is refused: the row keeps its state.
    if (name.empty()) {
        m_list->SetItemText(row, old);
        return;
    }
    // As "edit" with the box left as it opened: the initial state follows
    // its rename.
    if (initial->GetValue() == old)
        initial->ChangeValue(name);
    Rename(row, name);
}

// --- Events ---

wxIMPLEMENT_CLASS(AX_TimelineEventsPanel, AX_TimelineListPanel);

AX_TimelineEventsPanel::AX_TimelineEventsPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                                               AX_TimelineShape* lifeline)
    : AX_TimelineListPanel(parent, dialog, kListId, "Lifeline events"),
      m_lifeline(lifeline)
{
    m_shift->SetLabel("sort");
    SizeAtLeast(m_shift, m_shift->GetSize());

    wxStaticText* unitLabel = NewLabel(this, "Time unit");
    unit = NewSizedField(this, 90);
    wxLayoutConstraints* c = Below(m_new, 15, this);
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
    SetRoomBelowList(std::max(106, kButtonGap + m_new->GetSize().y + 15 + unit->GetSize().y + 10 +
                                       rowHeight + 10));
    Bind(wxEVT_CHECKBOX, &AX_TimelineEventsPanel::OnForce, this, kForceId);
    Layout();
}

void AX_TimelineEventsPanel::LoadValues()
{
    ClearRows();
    if (m_lifeline) {
        for (const wxString& line : TimelineTexts::SplitEventLines(m_lifeline->m_eventsText))
            InsertRow(m_list->GetItemCount(), line);
    }
    SortByTime();
    m_list->SelectItem(0);
    if (!m_lifeline)
        return;
    const bool forced = m_lifeline->m_forcedBounds;
    force->SetValue(forced);
    minimum->ChangeValue(forced ? m_lifeline->m_minimumText : wxString());
    maximum->ChangeValue(forced ? m_lifeline->m_maximumText : wxString());
    minimum->Enable(forced);
    maximum->Enable(forced);
    unit->ChangeValue(m_lifeline->m_unit);
}

void AX_TimelineEventsPanel::SaveValues()
{
    if (!m_lifeline)
        return;
    m_lifeline->m_eventsText = TimelineTexts::JoinLines(StoredTexts());
    m_lifeline->m_forcedBounds = force->GetValue();
    m_lifeline->m_minimumText = force->GetValue() ? minimum->GetValue() : wxString();
    m_lifeline->m_maximumText = force->GetValue() ? maximum->GetValue() : wxString();
    m_lifeline->m_unit = unit->GetValue();
}

void AX_TimelineEventsPanel::OnForce(wxCommandEvent& event)
{
    minimum->Enable(event.IsChecked());
    maximum->Enable(event.IsChecked());
}

wxString AX_TimelineEventsPanel::NewRowText()
{
    const wxString states = m_dialog ? m_dialog->GetStatesText() : wxString();
    const std::vector<wxString> names = TimelineTexts::SplitStates(states);
    return TimelineTexts::MakeEventLine("NewEvent", "0", names.empty() ? wxString("State")
                                                                        : names.front());
}

bool AX_TimelineEventsPanel::EditSelected()
{
    const long row = m_list->GetSelectedRow();
    if (row < 0)
        return true;
    wxString line = StoredText(row);
    AX_TimeEventSingleDialog dialog(GetParent(), m_dialog ? m_dialog->GetStatesText() : wxString(),
                                    line);
    if (RunModal(dialog) == kDialogCancel)
        return false;
    // The list keeps its order until it is sorted.
    SetRowText(row, line);
    return true;
}

void AX_TimelineEventsPanel::RenameState(const wxString& oldName, const wxString& newName)
{
    for (long row = 0; row < m_list->GetItemCount(); ++row) {
        const std::vector<wxString> words = TimelineTexts::EventWords(StoredText(row));
        if (words.size() >= 3 && words[2] == oldName)
            SetRowText(row, TimelineTexts::MakeEventLine(words[0], words[1], newName));
    }
}

void AX_TimelineEventsPanel::SortEvents()
{
    SortByTime();
}

void AX_TimelineEventsPanel::OnShift(wxCommandEvent& /*event*/)
{
    SortEvents();
}

void AX_TimelineEventsPanel::ApplyLabelEdit(long row, const wxString& typed)
{
    const wxString line = TimelineTexts::CleanEventLine(typed);
    if (line.empty()) {
        m_list->SetItemText(row, StoredText(row));
        return;
    }
    SetRowText(row, line);
    SortEvents();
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
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

bool AX_TimelineDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_states->LoadValues();
    m_events->LoadValues();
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
