#pragma once
// What the list pages share (tagged values, constraints, stereotypes,
// datatypes, members, a timing lifeline's states and events): a list whose
// rows each own a private copy of one item of what the page edits (the
// record), the row of list buttons, and the row operations new, edit,
// delete, shift, clone and in-place editing. What the page edits changes
// only when the owning dialog is confirmed and calls SaveValues; model-wide
// changes that an edit asks for are recorded with the owning dialog and
// carried out on its OK as well.

#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_Panel.h"

#include <memory>
#include <vector>

class MElement;
class wxButton;
class wxListEvent;
class wxUpdateUIEvent;

template <typename Record>
class AX_RecordListPanel : public AX_ListPanel
{
public:
    // The list's margin at the page's sides, which controls of a page's own
    // below the buttons keep as well.
    static constexpr int kSideMargin = 5;

    ~AX_RecordListPanel() override;

    void OnSize(wxSizeEvent& event) override;
    // Fills the rows with copies of the element's items and selects the first.
    void LoadValues() override;
    // Replaces the element's items by copies of the rows, top to bottom.
    void SaveValues() override;
    // Opens the single-item dialog on a working copy of the selected row's
    // record; false when it was cancelled. True without a selected record.
    bool EditSelected() override;

    AX_ListCtrl* GetList() const { return m_list; }
    MElement* GetElement() const { return m_element; }
    // Points the page at another element for a while (LoadValues shows it).
    void SetElement(MElement* element) { m_element = element; }
    // The record of a row, or null.
    Record* RecordAt(long row) const;
    // The records of the rows, top to bottom.
    std::vector<const Record*> Records() const;

protected:
    AX_RecordListPanel(wxWindow* parent, MElement* element, const wxPoint& position,
                       const wxSize& size, int listId, const wxString& heading,
                       bool shiftAndClone);

    // --- what each page gives ---
    // Whether the page has what it lists the items of; the element unless
    // the page lists another owner's items.
    virtual bool HasItemsOwner() const { return m_element != nullptr; }
    // The element's items, in the element's order.
    virtual std::vector<const Record*> ElementItems() const = 0;
    virtual Record* CopyRecord(const Record& record) const = 0;
    virtual void AssignRecord(Record& target, const Record& source) const = 0;
    virtual wxString RowText(const Record& record) const = 0;
    // Removes and deletes the element's items; false when they must stay.
    virtual bool RemoveElementItems() = 0;
    // Adds a copy made from a row to the element (taking it), or drops it.
    virtual void AddElementItem(Record* copy) = 0;
    virtual void AfterSave() {}
    virtual Record* NewRecord() const = 0;
    // Runs the single-item dialog; the code it ended with.
    virtual int RunItemDialog(Record& working) = 0;
    // After a confirmed edit in the dialog; `before` is the record as it was.
    virtual void AfterEdit(const Record& before, const Record& after) {}
    virtual bool ParseRow(const wxString& text, Record& record) const = 0;
    // After a row's label was edited in place and parsed into its record.
    virtual void AfterLabelEdit(const Record& before, const Record& after) {}
    virtual void RelabelRows() = 0;
    // The copy the clone button makes; null where there is none.
    virtual Record* CloneRecord(const Record& record) const { return nullptr; }
    // The question before a delete; empty for none.
    virtual wxString DeleteQuestion(const Record& record, wxString& title) const
    {
        return wxString();
    }
    virtual bool SortsRows() const { return false; }
    // Whether "new" and "edit" work now: a page may switch its list off.
    virtual bool RowsEditable() const { return true; }
    // Whether "new" opens the single-item dialog on the row it adds.
    virtual bool EditsNewRows() const { return true; }
    // Just before the record of a row the user deletes goes.
    virtual void BeforeDelete(const Record& record) {}
    // After "new" or "clone" added a row and selected it (before "new"
    // opens the single-item dialog on it).
    virtual void AfterRowAdded() {}

    // Empties the list, deleting the rows' records.
    void ClearRows();
    // Makes the list end `room` above the page's bottom (at least what the
    // buttons need), for a page that puts controls of its own below the
    // buttons; the last of those ends the page's keyboard order then, so
    // the buttons give up "WLAST".
    void SetRoomBelowList(int room);
    // What the row of buttons takes below the list: its gap and its height.
    int ButtonRowHeight() const;
    wxButton* GetNewButton() const { return m_new; }
    wxButton* GetShiftButton() const { return m_shift; }

    void OnNew(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    // The fourth button; a page may give it another job.
    virtual void OnShift(wxCommandEvent& event);
    void OnClone(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnBeginLabelEdit(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnUpdateButtons(wxUpdateUIEvent& event);

private:
    // The list's constraints: it ends `room` above the page's bottom, or
    // higher when the buttons need more.
    void PlaceList(int room);
    Record* Adopt(Record* record);
    void Drop(Record* record);
    // Removes the selected row and its record, asking first when the page
    // asks; the row before it is selected.
    void DeleteSelected(bool ask);

    AX_ListCtrl* m_list = nullptr;
    wxButton* m_new = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_shift = nullptr;
    wxButton* m_clone = nullptr;
    MElement* m_element = nullptr;
    bool m_shiftAndClone = true;
    std::vector<std::unique_ptr<Record>> m_records;
};

class MTaggedValue;
extern template class AX_RecordListPanel<MTaggedValue>;
extern template class AX_RecordListPanel<MElement>;
extern template class AX_RecordListPanel<wxString>;
