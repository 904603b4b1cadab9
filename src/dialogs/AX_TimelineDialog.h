#pragma once
// The property dialog of a timing-diagram lifeline: its name, type, event
// display and documentation ("General"), its states with the initial state
// ("States") and its timed events with the time unit and range ("Events").
// The lifeline has no model element: everything lives in the shape, which
// the dialog writes only on OK. Until then the two lists work on texts of
// their own: each row keeps the state name or event line it stands for,
// which is what is saved, numbered, renamed and sorted.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

#include <memory>
#include <vector>

class AX_ListCtrl;
class AX_TextCtrl;
class AX_TimelineDialog;
class AX_TimelineShape;
class wxButton;
class wxCheckBox;
class wxListEvent;
class wxNotebook;
class wxRadioBox;
class wxUpdateUIEvent;

class AX_TimelineGeneralPanel : public AX_Panel
{
public:
    AX_TimelineGeneralPanel(wxWindow* parent, AX_TimelineShape* lifeline);

    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* name = nullptr;
    wxRadioBox* type = nullptr;
    wxCheckBox* showEvents = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    AX_TimelineShape* m_lifeline;

    wxDECLARE_CLASS(AX_TimelineGeneralPanel);
};

// What the States and Events pages share: the list whose rows each own their
// text, the row of list buttons and the row operations.
class AX_TimelineListPanel : public AX_ListPanel
{
public:
    ~AX_TimelineListPanel() override;

    void OnSize(wxSizeEvent& event) override;

    AX_ListCtrl* GetList() const { return m_list; }
    // The text a row keeps (not its label); empty outside the rows.
    wxString StoredText(long row) const;
    std::vector<wxString> StoredTexts() const;

protected:
    AX_TimelineListPanel(wxWindow* parent, AX_TimelineDialog* dialog, int listId,
                         const wxString& heading);

    // Makes the list end `room` above the page's bottom (at least what the
    // buttons need).
    void SetRoomBelowList(int room);

    void ClearRows();
    // Inserts a row that keeps and shows the text; its index, or -1.
    long InsertRow(long index, const wxString& text);
    void SetRowText(long row, const wxString& text);
    // Removes the selected row, asking first when `ask`; the row before it
    // (or the first) is selected then.
    void DeleteSelected(bool ask);
    // Sorts the rows by the events' times, keeping equal times in their
    // order and the selection with its row.
    void SortByTime();

    // The text of the row "new" adds.
    virtual wxString NewRowText() = 0;
    // Whether the list is sorted after a row is added.
    virtual bool SortsNewRows() const { return false; }
    // An in-place edit of the row's label ended with `typed`.
    virtual void ApplyLabelEdit(long row, const wxString& typed) = 0;

    virtual void OnNew(wxCommandEvent& event);
    virtual void OnShift(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnClone(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnBeginLabelEdit(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnUpdateButtons(wxUpdateUIEvent& event);

    AX_TimelineDialog* m_dialog;
    AX_ListCtrl* m_list = nullptr;
    wxButton* m_new = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_shift = nullptr;
    wxButton* m_clone = nullptr;

private:
    std::vector<std::unique_ptr<wxString>> m_texts;

    wxDECLARE_ABSTRACT_CLASS(AX_TimelineListPanel);
};

class AX_TimelineStatesPanel : public AX_TimelineListPanel
{
public:
    static constexpr int kListId = 6108;

    AX_TimelineStatesPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                           AX_TimelineShape* lifeline);

    void LoadValues() override;
    void SaveValues() override;
    bool EditSelected() override;
    // The names of the rows, each followed by a line feed.
    wxString GetStatesText() const;

    AX_TextCtrl* initial = nullptr;

protected:
    wxString NewRowText() override;
    void ApplyLabelEdit(long row, const wxString& typed) override;

private:
    // Gives the row the name; the initial state and the events that named
    // the old name follow.
    void Rename(long row, const wxString& name);

    AX_TimelineShape* m_lifeline;

    wxDECLARE_CLASS(AX_TimelineStatesPanel);
};

class AX_TimelineEventsPanel : public AX_TimelineListPanel
{
public:
    static constexpr int kListId = 6109;
    static constexpr int kForceId = 6047;

    AX_TimelineEventsPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                           AX_TimelineShape* lifeline);

    void LoadValues() override;
    void SaveValues() override;
    bool EditSelected() override;
    // Every event line whose state is `oldName` takes `newName` (the words
    // after the state go).
    void RenameState(const wxString& oldName, const wxString& newName);
    void SortEvents();

    AX_TextCtrl* unit = nullptr;
    wxCheckBox* force = nullptr;
    AX_TextCtrl* minimum = nullptr;
    AX_TextCtrl* maximum = nullptr;

protected:
    wxString NewRowText() override;
    bool SortsNewRows() const override { return true; }
    void ApplyLabelEdit(long row, const wxString& typed) override;
    // The fourth button sorts.
    void OnShift(wxCommandEvent& event) override;

private:
    void OnForce(wxCommandEvent& event);

    AX_TimelineShape* m_lifeline;

    wxDECLARE_CLASS(AX_TimelineEventsPanel);
};

class AX_TimelineDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1020;

    AX_TimelineDialog(wxWindow* parent, const wxString& title, AX_TimelineShape* lifeline);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;

    // The States page's names as a states text; empty without the page.
    wxString GetStatesText() const;

    // The page shown when the dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_TimelineGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_TimelineStatesPanel* GetStatesPage() const { return m_states; }
    AX_TimelineEventsPanel* GetEventsPage() const { return m_events; }

private:
    AX_TimelineShape* m_lifeline;
    wxNotebook* m_notebook = nullptr;
    AX_TimelineGeneralPanel* m_general = nullptr;
    AX_TimelineStatesPanel* m_states = nullptr;
    AX_TimelineEventsPanel* m_events = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_TimelineDialog);
    wxDECLARE_EVENT_TABLE();
};
