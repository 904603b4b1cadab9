#pragma once
// A list of model elements handed in by the caller to pick one from, by
// name; OK or a double click confirms, Escape cancels. After OK the dialog
// holds the chosen element's uuid and name.

#include "dialogs/AX_Dialog.h"

#include <vector>

class MElement;
class wxListBox;

class AX_BrowseListDialog : public AX_Dialog
{
public:
    static constexpr int kListId = 6022;

    // Only a filter of "MElement" lets elements into the list.
    AX_BrowseListDialog(wxWindow* parent, const wxString& message, const wxString& title,
                        const wxString& kindFilter,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCENTRE);

    // Replaces the entries by the elements (borrowed; they must outlive the
    // dialog), sorted by name.
    void FillList(const std::vector<MElement*>& elements);
    void OnOK(wxCommandEvent& event) override;
    void OnListDoubleClick(wxCommandEvent& event);

    wxString GetName() const override { return m_resultName; }
    const wxString& GetResultUuid() const { return m_resultUuid; }
    wxListBox* GetList() const { return m_list; }

private:
    wxString m_resultUuid;
    wxString m_resultName;
    wxString m_kindFilter;
    wxListBox* m_list = nullptr;
    std::vector<MElement*> m_entries;

    wxDECLARE_CLASS(AX_BrowseListDialog);
    wxDECLARE_EVENT_TABLE();
};
