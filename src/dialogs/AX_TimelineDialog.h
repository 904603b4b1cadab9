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
#include "dialogs/AX_RecordListPanel.h"

#include <vector>

class AX_TextCtrl;
class AX_TimelineDialog;
class AX_TimelineShape;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxRadioBox;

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

// What the States and Events pages share: a list page whose records are
// the texts of the rows (a state name, an event line), loaded from and saved
// into one of the lifeline's texts.
class AX_TimelineListPanel : public AX_RecordListPanel<wxString>
{
public:
    // The text a row keeps (not its label); empty outside the rows.
    wxString StoredText(long row) const;
    std::vector<wxString> StoredTexts() const;

protected:
    AX_TimelineListPanel(wxWindow* parent, AX_TimelineDialog* dialog, AX_TimelineShape* lifeline,
                         int listId, const wxString& heading);

    // Shows the texts as the rows.
    void LoadRows(std::vector<wxString> texts);
    // Sorts the rows by the events' times, keeping equal times in their
    // order and the selection with its row.
    void SortByTime();

    bool HasItemsOwner() const override { return m_lifeline != nullptr; }
    std::vector<const wxString*> ElementItems() const override;
    wxString* CopyRecord(const wxString& record) const override { return new wxString(record); }
    void AssignRecord(wxString& target, const wxString& source) const override { target = source; }
    wxString RowText(const wxString& record) const override { return record; }
    wxString* CloneRecord(const wxString& record) const override { return new wxString(record); }
    wxString DeleteQuestion(const wxString& record, wxString& title) const override;
    void RelabelRows() override;

    AX_TimelineDialog* m_dialog;
    AX_TimelineShape* m_lifeline;

private:
    std::vector<wxString> m_loaded;

    wxDECLARE_ABSTRACT_CLASS(AX_TimelineListPanel);
};

class AX_TimelineStatesPanel : public AX_TimelineListPanel
{
public:
    static constexpr int kListId = 6108;

    AX_TimelineStatesPanel(wxWindow* parent, AX_TimelineDialog* dialog,
                           AX_TimelineShape* lifeline);

    void LoadValues() override;
    // The names of the rows, each followed by a line feed.
    wxString GetStatesText() const;

    AX_TextCtrl* initial = nullptr;

protected:
    bool RemoveElementItems() override;
    void AddElementItem(wxString* copy) override;
    void AfterSave() override;
    wxString* NewRecord() const override;
    int RunItemDialog(wxString& working) override;
    // A renamed state renames the events that enter it.
    void AfterEdit(const wxString& before, const wxString& after) override;
    bool ParseRow(const wxString& text, wxString& record) const override;
    // As "edit" with the box left as it opened: the initial state follows
    // its rename, and so do the events.
    void AfterLabelEdit(const wxString& before, const wxString& after) override;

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
    // Every event line whose state is `oldName` takes `newName` (the words
    // after the state go).
    void RenameState(const wxString& oldName, const wxString& newName);
    void SortEvents();

    AX_TextCtrl* unit = nullptr;
    wxCheckBox* force = nullptr;
    AX_TextCtrl* minimum = nullptr;
    AX_TextCtrl* maximum = nullptr;

protected:
    bool RemoveElementItems() override;
    void AddElementItem(wxString* copy) override;
    void AfterSave() override;
    wxString* NewRecord() const override;
    int RunItemDialog(wxString& working) override;
    bool ParseRow(const wxString& text, wxString& record) const override;
    // A new, cloned or retyped event takes its place by its time.
    void AfterRowAdded() override { SortEvents(); }
    void AfterLabelEdit(const wxString&, const wxString&) override { SortEvents(); }
    // The fourth button sorts.
    void OnShift(wxCommandEvent& event) override;

private:
    void OnForce(wxCommandEvent& event);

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
