#pragma once
// The diagram picker: a choice of the diagram kinds (and "<All diagrams>")
// over the list of the model's diagrams of the chosen kind, each shown with
// its kind's abbreviation and its owner. On request the list starts with
// "< new diagram >" and "< none >". OK or a double click confirms; Escape
// cancels. After OK the dialog holds the chosen diagram's uuid and name (both
// empty for "< none >", the special entries and no selection).

#include "dialogs/AX_Dialog.h"

#include <vector>

class MElement;
class wxChoice;
class wxListBox;

class AX_BrowseDiagDialog : public AX_Dialog
{
public:
    static constexpr int kListId = 6022;
    static constexpr int kKindChoiceId = 6041;
    static inline const char* const kNewEntry = "< new diagram >";
    static inline const char* const kNoneEntry = "< none >";
    static inline const char* const kAllEntry = "<All diagrams>";

    // `elementKind` is the kind of the element whose diagram is chosen (0:
    // none); it decides the kind shown first.
    AX_BrowseDiagDialog(wxWindow* parent, const wxString& message, const wxString& title,
                        int elementKind, bool offerEntries,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);

    // Refills the list for the kind chosen.
    void RefreshList();
    void OnKindChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event) override;
    void OnListDoubleClick(wxCommandEvent& event);

    // The chosen diagram's name (the window's name query answers it).
    wxString GetName() const override { return m_resultName; }
    const wxString& GetResultUuid() const { return m_resultUuid; }
    // A double click on "< new diagram >" asks the new diagram's kind and name
    // at once; the caller makes it when the user confirms what the choice is
    // for. 0 when none was asked for (or the questions were cancelled).
    int GetNewDiagramKind() const { return m_newKind; }
    const wxString& GetNewDiagramName() const { return m_newName; }

    // The text of a diagram's entry: its name, its kind's abbreviation and,
    // when its owner is found, the owner's scoped name.
    static wxString EntryText(const MElement& diagram);

    wxListBox* GetList() const { return m_list; }
    wxChoice* GetKindChoice() const { return m_kinds; }

private:
    // Ends with OK with the results of the entry (none for the special
    // entries).
    void Finish(int entry);

    wxString m_resultUuid;
    wxString m_resultName;
    bool m_offerEntries;
    wxListBox* m_list = nullptr;
    wxChoice* m_kinds = nullptr;
    // The diagram behind each entry of the list (null for the special ones).
    std::vector<MElement*> m_entries;
    int m_newKind = 0;
    wxString m_newName;

    wxDECLARE_CLASS(AX_BrowseDiagDialog);
    wxDECLARE_EVENT_TABLE();
};
