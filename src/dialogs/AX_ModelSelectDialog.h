#pragma once
// The list of model elements to pick one from: a message over the entries in
// the order the caller gives, a line, and OK and Cancel. Entry i stands for
// the caller's record i; a double click confirms an entry, Escape presses
// Cancel. The dialog can be made larger, never smaller than its contents.

#include "dialogs/AX_Dialog.h"

#include <vector>

class wxListBox;

// One entry of an element list: the element's uuid and plain name (both
// empty of a uuid for the "<EMPTY>" and "<NEW>" entries) and the entry's
// place in the list.
struct AX_MetaListBoxRec
{
    wxString uuid;
    wxString name;
    int index = 0;
};

class AX_ModelSelectDialog : public AX_Dialog
{
public:
    static constexpr int kListId = 6021;

    // `records` is empty or as long as `entries`; the records stay the
    // caller's and must outlive the dialog. `style` is kept for the caller;
    // the dialog always has a caption, a system menu and a resizable border.
    AX_ModelSelectDialog(wxWindow* parent, const wxString& message, const wxString& title,
                         const std::vector<wxString>& entries,
                         std::vector<AX_MetaListBoxRec>* records, long style = 0,
                         const wxPoint& position = wxDefaultPosition);

    // Selects the entry and remembers it as the selected index.
    void SetSelection(int index);
    // After OK: the chosen entry (-1 and empty when none was selected); the
    // dialog's client data is then the chosen entry's record.
    int GetSelectedIndex() const { return m_selectedIndex; }
    const wxString& GetSelectedText() const { return m_selectedText; }
    // The chosen record after OK; null without records or selection.
    const AX_MetaListBoxRec* GetSelectedRecord() const;
    wxListBox* GetList() const { return m_list; }

    void OnOK(wxCommandEvent& event) override;
    void OnListDoubleClick(wxCommandEvent& event);

private:
    int m_selectedIndex = 0;
    long m_style = 0;
    wxString m_selectedText;
    wxListBox* m_list = nullptr;
    std::vector<AX_MetaListBoxRec>* m_records = nullptr;

    wxDECLARE_CLASS(AX_ModelSelectDialog);
    wxDECLARE_EVENT_TABLE();
};
