#pragma once
// The single-choice list dialog: a message over a list of plain texts, a line,
// and OK and Cancel. The list is made tall enough for every entry and wide
// enough for the longest, as far as the screen allows, so a user choosing a
// diagram kind or a model template sees all of them at once. A double click
// confirms an entry; Escape presses Cancel.

#include "dialogs/AX_Dialog.h"

#include <vector>

class wxListBox;

class AX_ListSelectDialog : public AX_Dialog
{
public:
    static constexpr int kListId = 6022;

    AX_ListSelectDialog(wxWindow* parent, const wxString& message, const wxString& title,
                        const std::vector<wxString>& entries,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCENTRE,
                        const wxPoint& position = wxDefaultPosition);

    // Selects the entry and remembers it as the selected index.
    void SetSelection(int index);
    // After OK: the chosen entry (-1 and empty when none was selected).
    int GetSelectedIndex() const { return m_selectedIndex; }
    const wxString& GetSelectedText() const { return m_selectedText; }
    wxListBox* GetList() const { return m_list; }

    void OnOK(wxCommandEvent& event) override;
    void OnListDoubleClick(wxCommandEvent& event);

private:
    wxListBox* m_list = nullptr;
    int m_selectedIndex = 0;
    wxString m_selectedText;

    wxDECLARE_EVENT_TABLE();
};
