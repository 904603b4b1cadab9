/*
 * Builds a picker that works modal or modeless, in which the row numbers of the list box double as
 * indexes into m_entries. The constructor lays out an empty list, FillList loads and sorts the
 * elements, and OnOK turns the selected row back into an element and copies its uuid and name. The
 * list box and m_entries must therefore be cleared together and filled in the same order.
 */
#include "dialogs/AX_BrowseListDialog.h"

#include "model/MElement.h"
#include "model/MModel.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_BrowseListDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_BrowseListDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_BrowseListDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_LISTBOX_DCLICK(AX_BrowseListDialog::kListId, AX_BrowseListDialog::OnListDoubleClick)
wxEND_EVENT_TABLE()

AX_BrowseListDialog::AX_BrowseListDialog(wxWindow* parent, const wxString& message,
                                         const wxString& title, const wxString& kindFilter,
                                         long style)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, "dialogBox"),
      m_kindFilter(kindFilter)
{
    SetEscapeAccepts(false);
    wxBusyCursor busy;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 10);
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(340, 110), 0, nullptr,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    column->Add(m_list, 1, wxLEFT | wxRIGHT | wxEXPAND, 11);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, kDialogOK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, kDialogCancel, "Cancel"));
    column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(column);
    Centre();
    m_list->SetFocus();
}

// Without a current model this returns before clearing, so earlier rows stay. With another kind
// filter the old rows go and the list stays empty.
void AX_BrowseListDialog::FillList(const std::vector<MElement*>& elements)
{
    if (!MModel::Current())
        return;
    m_list->Clear();
    m_entries.clear();
    if (m_kindFilter != "MElement")
        return;
    m_entries = elements;
    // Case is ignored, and names that differ in nothing but case keep the caller's order: "b",
    // "A", "a" becomes "A", "a", "b".
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const MElement* a, const MElement* b) {
        return a->GetName().CmpNoCase(b->GetName()) < 0;
    });
    for (const MElement* element : m_entries)
        m_list->Append(element->GetName());
}

void AX_BrowseListDialog::OnOK(wxCommandEvent& /*event*/)
{
    // Emptied first, so that OK with no row selected (GetSelection gives -1) closes with empty
    // results and not those of an earlier run.
    m_resultUuid.clear();
    m_resultName.clear();
    const int entry = m_list->GetSelection();
    if (entry >= 0 && entry < static_cast<int>(m_entries.size())) {
        m_resultUuid = m_entries[entry]->GetUuid();
        m_resultName = m_entries[entry]->GetName();
    }
    if (IsModal())
        EndModal(kDialogOK);
    else {
        // EndModal is valid only in a modal run; shown modeless, the dialog leaves its answer in
        // the return code and hides.
        SetReturnCode(kDialogOK);
        Hide();
    }
}

void AX_BrowseListDialog::OnListDoubleClick(wxCommandEvent& event)
{
    OnOK(event);
}
