/*
 * Lists the model's diagrams of one kind and returns the uuid and name of the one picked. The list
 * box and m_entries run in parallel: RefreshList fills both in the same order, and Finish uses the
 * row as an index into m_entries. OK and a double click both end in Finish, which sets the results
 * and closes the dialog. A double click on the entry for a new diagram first asks for a kind and a
 * name, which the caller can fetch afterwards; no diagram is created here.
 */
#include "dialogs/AX_BrowseDiagDialog.h"

#include "diagrams/AX_DiagramManager.h"
#include "dialogs/DialogLayout.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MTextUtil.h"
#include "model/MElement.h"
#include "model/MModel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_BrowseDiagDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_BrowseDiagDialog, AX_Dialog)
    EVT_CHOICE(AX_BrowseDiagDialog::kKindChoiceId, AX_BrowseDiagDialog::OnKindChoice)
    EVT_BUTTON(kDialogOK, AX_BrowseDiagDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_LISTBOX_DCLICK(AX_BrowseDiagDialog::kListId, AX_BrowseDiagDialog::OnListDoubleClick)
wxEND_EVENT_TABLE()

namespace {

// The kind names in the order of the choice: not that of the kind numbers,
// the profile diagram stands seventh.
const char* const kKindNames[] = {
    "Class Diagram",          "Composite Structure Diagram", "Component Diagram",
    "Deployment Diagram",     "Object Diagram",              "Package Diagram",
    "Profile Diagram",        "Activity Diagram",            "Sequence Diagram",
    "Communication Diagram",  "Interaction Overview Diagram", "Timing Diagram",
    "Use Case Diagram",       "State Machine Diagram"};

// The kind shown first for the element whose diagram is chosen.
const char* PresetKindName(int elementKind)
{
    switch (elementKind) {
    case MKind::InteractionUse: return "Sequence Diagram";
    case MKind::State: return "State Machine Diagram";
    case MKind::Activity: return "Activity Diagram";
    default: return "Class Diagram";
    }
}

} // namespace

AX_BrowseDiagDialog::AX_BrowseDiagDialog(wxWindow* parent, const wxString& message,
                                         const wxString& title, int elementKind,
                                         bool offerEntries, long style)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, "dialogBox"),
      m_offerEntries(offerEntries)
{
    SetEscapeAccepts(false);
    // The busy cursor lasts until the constructor returns, and so covers the first filling of the
    // list.
    wxBusyCursor busy;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 10);
    // wxLB_SORT must not be added: the box would reorder its rows and they would no longer match
    // m_entries.
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(340, 180), 0, nullptr,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    column->Add(m_list, 1, wxLEFT | wxRIGHT | wxEXPAND, 11);
    m_kinds = new wxChoice(this, kKindChoiceId, wxDefaultPosition, wxSize(176, -1));
    for (const char* name : kKindNames)
        m_kinds->Append(name);
    m_kinds->Append(kAllEntry);
    WidenToBestWidth(m_kinds);
    // The selection is made by text, so each name that PresetKindName returns must also stand in
    // kKindNames, spelled the same.
    m_kinds->SetStringSelection(PresetKindName(elementKind));
    column->Add(m_kinds, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 11);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, kDialogOK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, kDialogCancel, "Cancel"));
    column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(column);
    Centre();
    // Selecting a kind from code sends no choice event, so the list has to be filled explicitly,
    // and only after the preset is in place.
    RefreshList();
    m_list->SetFocus();
}

wxString AX_BrowseDiagDialog::EntryText(const MElement& diagram)
{
    const auto* record = dynamic_cast<const MDiagram*>(&diagram);
    // A diagram "Main" with abbreviation A and an owner of scoped name S reads "Main    (A)
    // (S)"; without a known owner the last part is missing. An element that is not an MDiagram is
    // shown with the abbreviation of kind 0.
    wxString text = diagram.GetName() + "    (" +
                    DiagramKindAbbreviation(record ? record->m_diagramKind : 0) + ")   ";
    const MModel* model = MModel::Current();
    if (const MElement* owner = model ? model->FindElement(diagram.GetOwnerUuid()) : nullptr)
        text += "(" + owner->GetScopedName() + ")";
    return text;
}

void AX_BrowseDiagDialog::RefreshList()
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    m_list->Clear();
    m_entries.clear();
    if (m_offerEntries) {
        m_list->Append(kNewEntry);
        m_list->Append(kNoneEntry);
        // Two null pointers stand for the two special rows, so the first diagram is row 2 and also
        // m_entries[2].
        m_entries.assign(2, nullptr);
    }
    if (m_kinds->GetSelection() == wxNOT_FOUND)
        return;
    std::vector<MElement*> diagrams;
    model->CollectDiagrams(DiagramKindFromName(m_kinds->GetStringSelection()), diagrams);
    // Text and diagram are sorted as pairs so that they stay together. The sort ignores case, and
    // being stable it leaves diagrams with equal texts in the order in which they were collected.
    std::vector<std::pair<wxString, MElement*>> entries;
    for (MElement* diagram : diagrams)
        entries.emplace_back(EntryText(*diagram), diagram);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
    for (const auto& [text, diagram] : entries) {
        m_list->Append(text);
        m_entries.push_back(diagram);
    }
}

void AX_BrowseDiagDialog::OnKindChoice(wxCommandEvent& /*event*/)
{
    RefreshList();
}

void AX_BrowseDiagDialog::Finish(int entry)
{
    // Clearing first means that a special row, or wxNOT_FOUND (-1) when nothing is selected, ends
    // with OK and empty results.
    m_resultUuid.clear();
    m_resultName.clear();
    if (entry >= 0 && entry < static_cast<int>(m_entries.size()) && m_entries[entry]) {
        m_resultUuid = m_entries[entry]->GetUuid();
        m_resultName = m_entries[entry]->GetName();
    }
    // EndModal is valid only while the dialog runs modally. Otherwise the return code is set and
    // the window just hidden, so its results can still be read.
    if (IsModal())
        EndModal(kDialogOK);
    else {
        SetReturnCode(kDialogOK);
        Hide();
    }
}

void AX_BrowseDiagDialog::OnOK(wxCommandEvent& /*event*/)
{
    // OK on "< new diagram >" makes nothing: only a double click asks for it.
    Finish(m_list->GetSelection());
}

void AX_BrowseDiagDialog::OnListDoubleClick(wxCommandEvent& event)
{
    const int entry = event.GetInt() >= 0 ? event.GetInt() : m_list->GetSelection();
    // Answers from an earlier double click must not survive into this one.
    m_newKind = 0;
    m_newName.clear();
    // Row 0 is the entry for a new diagram only when the special entries are offered; otherwise it
    // is an ordinary diagram.
    if (m_offerEntries && entry == 0) {
        int kind = 0;
        wxString name;
        AX_DiagramManager* diagrams = AX_DiagramManager::Current();
        // If the questions are cancelled, m_newKind stays 0 and the dialog still closes with OK,
        // with empty results.
        if (diagrams && diagrams->AskNewDiagram(kind, name)) {
            m_newKind = kind;
            m_newName = name.empty() ? StripWhitespace("New" + DiagramKindName(kind), false) : name;
        }
    }
    // Finish clears m_resultName, so the new name can be set only after it. This still runs in the
    // modal case, because EndModal returns to its caller. The result uuid stays empty for a new
    // diagram.
    Finish(entry);
    if (m_newKind)
        m_resultName = m_newName;
}
