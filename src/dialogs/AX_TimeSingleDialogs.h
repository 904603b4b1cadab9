#pragma once
// The two small dialogs of the timing lifeline dialog's lists: one state
// (its name, and whether it is the initial state) and one event (its name,
// transition time and the state it leads to). Each writes the caller's texts
// only on OK; an empty name, or an event without a state, ends the dialog as
// Cancel does. Names are cleaned for the lifeline's texts (blanks and the
// separators "," ";" ":" inside become "_"); a time that does not read as a
// C-locale number becomes "0".

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;

class AX_TimeStateSingleDialog : public AX_Dialog
{
public:
    // `name` and `initial` belong to the caller; both may change on OK.
    AX_TimeStateSingleDialog(wxWindow* parent, wxString& name, wxString& initial);

    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* nameField = nullptr;
    wxCheckBox* isInitial = nullptr;

private:
    wxString& m_name;
    wxString& m_initial;

    wxDECLARE_CLASS(AX_TimeStateSingleDialog);
    wxDECLARE_EVENT_TABLE();
};

class AX_TimeEventSingleDialog : public AX_Dialog
{
public:
    // `states` offers the states to choose from; `line` belongs to the
    // caller and changes on OK.
    AX_TimeEventSingleDialog(wxWindow* parent, const wxString& states, wxString& line);

    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* nameField = nullptr;
    AX_TextCtrl* timeField = nullptr;
    wxChoice* state = nullptr;

private:
    wxString& m_line;

    wxDECLARE_CLASS(AX_TimeEventSingleDialog);
    wxDECLARE_EVENT_TABLE();
};
