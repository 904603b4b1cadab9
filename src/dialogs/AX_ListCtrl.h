#pragma once
// The list of a list page: one report column whose rows carry the objects
// they show as item data (owned by the page), with the page's row of "new",
// "edit", "delete", "shift" and "clone" buttons under it, the shared row
// operations, and the rule that enables the buttons and keeps the keyboard
// name "WLAST" on the last usable one.

#include <wx/listctrl.h>

#include <vector>

class wxButton;
class wxUpdateUIEvent;

class AX_ListCtrl : public wxListCtrl
{
public:
    AX_ListCtrl(wxWindow* parent, wxWindowID id, const wxString& heading, const wxPoint& position,
                const wxSize& size, long style);

    // The page's single-item dialog on the selected row, when the list
    // stands on a list page; false otherwise or when it was cancelled.
    virtual bool EditSelected();
    // Creates the page's five buttons under the list; nothing without a page.
    virtual void CreateButtons(wxWindow* page, wxButton*& newButton, wxButton*& editButton,
                               wxButton*& deleteButton, wxButton*& shiftButton,
                               wxButton*& cloneButton);

    // Inserts a row with the label and attaches the data; the new row's
    // index, or -1.
    long InsertItemData(long index, const wxString& label, void* data);
    // Selects the row; nothing for an index outside the rows.
    void SelectItem(long index);
    // Moves the selected row one place down, the last one to the top, and
    // keeps it selected.
    void ShiftSelected();
    // Labels every row with data with its element's one-line text, or its
    // tagged value's text.
    void RelabelItems();
    void RelabelTaggedValues();
    // The order of rows by their elements' names, byte-wise; a row without
    // data sorts last.
    static int wxCALLBACK CompareByName(wxIntPtr first, wxIntPtr second, wxIntPtr unused);
    // Enables the event's button while a row is selected and moves "WLAST"
    // between "new" and the last enabled of "clone", "shift" and "delete".
    void UpdateButtons(wxWindow* page, wxUpdateUIEvent& event);

    // The first selected row, or -1.
    long GetSelectedRow() const;

    wxDECLARE_CLASS(AX_ListCtrl);
};

// The base followed by one more than the largest number that follows the
// base in the names: only a name that is the base and then an optional sign
// and digits counts (the base alone as 0), compared case-sensitively, and
// the largest number starts at 0, so the result ends in at least 1.
wxString NextNumberedName(const wxString& base, const std::vector<wxString>& names);
// The same over the names of the elements the list's rows hold.
wxString MakeUniqueItemName(const AX_ListCtrl* list, const wxString& base);
