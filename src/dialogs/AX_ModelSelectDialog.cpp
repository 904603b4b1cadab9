/*
 * Shows a list of texts and, on OK, reports the chosen index, its text and the matching record.
 * The index is the only link between a text and its record, so a record vector whose length
 * differs from the entries is ignored. The result is taken from the list in OnOK, which a double
 * click runs as well.
 */
#include "dialogs/AX_ModelSelectDialog.h"

#include "dialogs/AX_ListSelectDialog.h"

#include <wx/listbox.h>

wxIMPLEMENT_CLASS(AX_ModelSelectDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_ModelSelectDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ModelSelectDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_LISTBOX_DCLICK(AX_ModelSelectDialog::kListId, AX_ModelSelectDialog::OnListDoubleClick)
wxEND_EVENT_TABLE()

AX_ModelSelectDialog::AX_ModelSelectDialog(wxWindow* parent, const wxString& message,
                                           const wxString& title,
                                           const std::vector<wxString>& entries,
                                           std::vector<AX_MetaListBoxRec>* records, long style,
                                           const wxPoint& position)
    : AX_Dialog(parent, wxID_ANY, title, position, wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_style(style),
      m_records(records && records->size() == entries.size() ? records : nullptr)
{
    SetEscapeAccepts(false);
    m_list = BuildSelectionContents(*this, kListId, message, entries, true);
}

void AX_ModelSelectDialog::SetSelection(int index)
{
    // An index outside the list, such as 3 with three entries, leaves the list as it was, yet it
    // is remembered until OnOK replaces it with the list's own selection.
    if (index >= 0 && index < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(index);
    m_selectedIndex = index;
}

const AX_MetaListBoxRec* AX_ModelSelectDialog::GetSelectedRecord() const
{
    return static_cast<const AX_MetaListBoxRec*>(GetClientData());
}

void AX_ModelSelectDialog::OnOK(wxCommandEvent& /*event*/)
{
    m_selectedIndex = m_list->GetSelection();
    m_selectedText =
        m_selectedIndex == wxNOT_FOUND ? wxString() : m_list->GetString(m_selectedIndex);
    // wxNOT_FOUND is -1 and must not index the vector, so no selection gives null client data.
    if (m_records)
        SetClientData(m_selectedIndex >= 0 ? &(*m_records)[m_selectedIndex] : nullptr);
    if (IsModal())
        EndModal(kDialogOK);
    else {
        // Without a modal loop there is nothing for EndModal to end; the return code is set by
        // hand and the dialog object stays alive, only hidden.
        SetReturnCode(kDialogOK);
        Hide();
    }
}

void AX_ModelSelectDialog::OnListDoubleClick(wxCommandEvent& event)
{
    OnOK(event);
}
