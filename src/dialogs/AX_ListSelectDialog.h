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
    // The same with entry i bound to the caller's pointer i (not owned; it
    // must outlive the dialog): after OK the dialog's client data is the
    // chosen entry's pointer.
    AX_ListSelectDialog(wxWindow* parent, const wxString& message, const wxString& title,
                        const std::vector<wxString>& entries, const std::vector<void*>& pointers,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCENTRE,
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
    std::vector<void*> m_pointers;
    wxListBox* m_list = nullptr;
    int m_selectedIndex = 0;
    wxString m_selectedText;

    wxDECLARE_EVENT_TABLE();
};

// The contents both selection dialogs share: the message, the list of the
// entries in their order with the first selected (tall enough for every
// entry and wide enough for the longest, as far as the screen allows), a
// line, and OK and Cancel; the dialog is fitted to them, centred when
// `centre` is set, and the list has the focus. Returns the list.
wxListBox* BuildSelectionContents(wxDialog& dialog, int listId, const wxString& message,
                                  const std::vector<wxString>& entries, bool centre);
