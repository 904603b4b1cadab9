/*
 * Edits a single state or a single time event of a timeline, working directly on strings the
 * caller passes by reference. Each constructor fills its controls from those strings and each OnOK
 * cleans the input, then either cancels on a missing part or writes the strings and closes with
 * OK. Because references are kept, the strings must outlive the dialog. Layout is done with
 * sizers, through the two shared helpers ButtonRow and Finish.
 */
#include "dialogs/AX_TimeSingleDialogs.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/TimelineTexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// There is no resize border, so the size that Finish works out is the one the user gets.
constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL;

// OK and Cancel at the bottom left, OK the default.
wxBoxSizer* ButtonRow(wxWindow* dialog)
{
    auto* ok = new wxButton(dialog, kDialogOK, "OK");
    auto* cancel = new wxButton(dialog, kDialogCancel, "Cancel");
    SizeAtLeast(ok, wxSize(70, 22));
    SizeAtLeast(cancel, wxSize(70, 22));
    ok->SetDefault();
    // The row belongs to the sizer it is added to, so nobody deletes it by hand.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(ok, 0, wxRIGHT, 5);
    row->Add(cancel);
    return row;
}

// The dialog's rows over its buttons, at least `minimum` large.
void Finish(wxDialog& dialog, wxBoxSizer* rows, const wxSize& minimum)
{
    // Call this last: the buttons are created here, and creation order is tab order, so they
    // follow the dialog's own fields.
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(rows, 1, wxLEFT | wxTOP | wxRIGHT | wxEXPAND, 5);
    outer->Add(ButtonRow(&dialog), 0, wxALL, 5);
    // The order counts: Fit measures the sizer set here, with the minimum size already in place,
    // and Centre needs the final size.
    dialog.SetSizer(outer);
    dialog.SetMinSize(minimum);
    dialog.Fit();
    dialog.Centre();
}

} // namespace

// --- one state ---

wxIMPLEMENT_CLASS(AX_TimeStateSingleDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_TimeStateSingleDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_TimeStateSingleDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_TimeStateSingleDialog::OnCancel)
    EVT_CHAR_HOOK(AX_TimeStateSingleDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_TimeStateSingleDialog::AX_TimeStateSingleDialog(wxWindow* parent, wxString& name,
                                                   wxString& initial)
    : AX_Dialog(parent, wxID_ANY, "State", wxDefaultPosition, wxSize(340, 140), kStyle,
                "dialogBox"),
      m_name(name),
      m_initial(initial)
{
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->AddSpacer(5);
    nameField = NewField(this, 160, "WFIRST");
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(NewLabel(this, "State name"), 0, wxALIGN_CENTER_VERTICAL);
    nameRow->AddSpacer(10);
    nameRow->Add(nameField, 1, wxALIGN_CENTER_VERTICAL);
    rows->Add(nameRow, 0, wxEXPAND | wxRIGHT, 5);
    rows->AddSpacer(10);
    isInitial = new wxCheckBox(this, wxID_ANY, "Is initial state", wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "WLAST");
    rows->Add(isInitial);
    Finish(*this, rows, wxSize(340, 140));

    // ChangeValue sets the text without sending a text event, unlike SetValue.
    nameField->ChangeValue(m_name);
    nameField->SelectAll();
    // The box is ticked when the state's name equals the initial one. That includes the case where
    // both are empty, so a first, still nameless state starts out as initial.
    isInitial->SetValue(m_initial == m_name);
    nameField->SetFocus();
}

void AX_TimeStateSingleDialog::OnOK(wxCommandEvent& /*event*/)
{
    // The test comes after the cleaning, so input that cleans down to nothing cancels the dialog
    // and leaves both strings untouched.
    const wxString name = TimelineTexts::CleanName(nameField->GetValue());
    if (name.empty()) {
        EndWithCancel();
        return;
    }
    // With the box ticked, a rename carries the initial state along: if both strings are "Idle"
    // and the user types "Ready", both become "Ready".
    m_name = name;
    // Clearing the box never clears the initial state.
    if (isInitial->GetValue())
        m_initial = name;
    EndWithOK();
}

void AX_TimeStateSingleDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// --- one event ---

wxIMPLEMENT_CLASS(AX_TimeEventSingleDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_TimeEventSingleDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_TimeEventSingleDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_TimeEventSingleDialog::OnCancel)
    EVT_CHAR_HOOK(AX_TimeEventSingleDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_TimeEventSingleDialog::AX_TimeEventSingleDialog(wxWindow* parent, const wxString& states,
                                                   wxString& line)
    : AX_Dialog(parent, wxID_ANY, "Time event", wxDefaultPosition, wxSize(380, 180), kStyle,
                "dialogBox"),
      m_line(line)
{
    // The line is taken apart by word position: word 0 is the event name, word 1 the time and word
    // 2 the target state.
    nameField = NewField(this, 160, "WFIRST");
    timeField = NewField(this, 160);
    state = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1), 0, nullptr, 0,
                         wxDefaultValidator, "choice");
    auto* grid = new wxFlexGridSizer(2, 10, 10);
    // The second column takes the spare width, so the controls stretch while the labels keep
    // theirs.
    grid->AddGrowableCol(1);
    const std::pair<const char*, wxWindow*> rows[] = {
        {"Event name", nameField}, {"Transition time", timeField}, {"Transition to state", state}};
    for (const auto& [label, control] : rows) {
        grid->Add(NewLabel(this, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(5);
    column->Add(grid, 0, wxEXPAND | wxRIGHT, 5);
    Finish(*this, column, wxSize(380, 180));

    // Every name of the states text, empty ones too, so the choice offers
    // exactly what the list holds.
    for (const wxString& name : TimelineTexts::SplitStates(states))
        state->Append(name);
    nameField->ChangeValue(TimelineTexts::EventWord(m_line, 0));
    const wxString time = TimelineTexts::EventWord(m_line, 1);
    double value = 0.0;
    // A time that ReadTime does not accept, or one that is missing, is shown as "0".
    timeField->ChangeValue(TimelineTexts::ReadTime(time, value) ? time : wxString("0"));
    // The search is case-sensitive. If the state is no longer in the list, the result is
    // wxNOT_FOUND and nothing is selected, so the user has to choose a state before OK can take
    // effect.
    const int chosen = state->FindString(TimelineTexts::EventWord(m_line, 2), true);
    state->SetSelection(chosen);
    nameField->SetFocus();
}

void AX_TimeEventSingleDialog::OnOK(wxCommandEvent& /*event*/)
{
    const wxString name = TimelineTexts::CleanName(nameField->GetValue());
    // Cleaned like a name: a blank inside would split the line.
    wxString time = TimelineTexts::CleanName(timeField->GetValue());
    // ReadTime serves as a check here: the number is not used, and an accepted time goes into the
    // line as text.
    double value = 0.0;
    if (!TimelineTexts::ReadTime(time, value))
        time = "0";
    const wxString target = TimelineTexts::CleanName(state->GetStringSelection());
    // A missing selection gives an empty string, and so does choosing an empty state name; either
    // one cancels, as does an empty event name. A bad time does not cancel, since it was replaced
    // by "0" above.
    if (name.empty() || target.empty()) {
        EndWithCancel();
        return;
    }
    // The parts go in as name, time and state, the same order in which the constructor reads the
    // words. The line is replaced as a whole, before the dialog closes.
    m_line = TimelineTexts::MakeEventLine(name, time, target);
    EndWithOK();
}

void AX_TimeEventSingleDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}
