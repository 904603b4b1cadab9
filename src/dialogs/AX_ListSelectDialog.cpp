/*
 * Lets the user pick one text from a list and keeps the choice for the caller to read after the
 * dialog has closed. BuildSelectionContents creates and sizes the controls inside whatever dialog
 * it is given; the constructor calls it and keeps the list it returns. OK and a double click both
 * end in OnOK, which copies the list's selection into the members and only then closes the dialog.
 */
#include "dialogs/AX_ListSelectDialog.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// A list row is the text's height and the toolkit's padding above and below
// it; a little more than it takes, so the last entry is never cut.
constexpr int kRowPadding = 8;
// The list is at least as large as it was designed.
const wxSize kSmallestList(160, 100);
// What the dialog keeps free of the screen's height for its frame and for
// the window manager's panels.
constexpr int kScreenMargin = 80;

int ScreenHeight(const wxWindow* near)
{
    // Without a window, or with one that lies on no display, the first display is used.
    const int index = near ? wxDisplay::GetFromWindow(near) : wxNOT_FOUND;
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    return display.GetClientArea().height;
}

} // namespace

wxBEGIN_EVENT_TABLE(AX_ListSelectDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ListSelectDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_LISTBOX_DCLICK(AX_ListSelectDialog::kListId, AX_ListSelectDialog::OnListDoubleClick)
wxEND_EVENT_TABLE()

wxListBox* BuildSelectionContents(wxDialog& dialog, int listId, const wxString& message,
                                  const std::vector<wxString>& entries, bool centre)
{
    wxBusyCursor busy;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(&dialog, wxID_ANY, message), 0, wxALL, 10);

    wxArrayString texts;
    for (const wxString& entry : entries)
        texts.Add(entry);
    auto* list = new wxListBox(&dialog, listId, wxDefaultPosition, kSmallestList, texts,
                               wxLB_SINGLE | wxLB_ALWAYS_SB);
    if (!entries.empty())
        list->SetSelection(0);

    // Every entry in view and none clipped, up to what the screen holds;
    // beyond that the list scrolls.
    const int rows = static_cast<int>(entries.size());
    const int rowHeight = list->GetCharHeight() + kRowPadding;
    // Mirrors the borders given to the sizer here: 10, the message's lines, 10, 10 above the line,
    // 2 for the line, 10, the button, 10. A message with one line break counts as two lines. A
    // changed border has to be changed in this sum too.
    const int chrome = 10 + dialog.GetCharHeight() * (1 + static_cast<int>(message.Freq('\n'))) +
                       10 + 10 + 2 + 10 + wxButton::GetDefaultSize().y + 10;
    // The max keeps the upper bound from falling below the lower one, which std::clamp requires,
    // even on a very low screen.
    const int tallest =
        std::max(kSmallestList.y, ScreenHeight(dialog.GetParent()) - kScreenMargin - chrome);
    // With a character height of 16, ten entries want 10 * 24 + 8 = 248 pixels; no entries want 8
    // and get the smallest height, 100.
    const int height = std::clamp(rows * rowHeight + kRowPadding, kSmallestList.y, tallest);
    const int width = std::max(kSmallestList.x, list->GetBestSize().x +
                                                    wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
    list->SetMinSize(wxSize(width, height));
    column->Add(list, 1, wxLEFT | wxRIGHT | wxEXPAND, 15);

    column->Add(new wxStaticLine(&dialog, wxID_ANY), 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(&dialog, kDialogOK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(&dialog, kDialogCancel, "Cancel"));
    column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);

    // Fitting needs the complete sizer, and centring needs the fitted size. The dialog owns the
    // sizer from here on.
    dialog.SetSizerAndFit(column);
    if (centre)
        dialog.Centre();
    list->SetFocus();
    return list;
}

AX_ListSelectDialog::AX_ListSelectDialog(wxWindow* parent, const wxString& message,
                                         const wxString& title,
                                         const std::vector<wxString>& entries, long style,
                                         const wxPoint& position)
    : AX_ListSelectDialog(parent, message, title, entries, std::vector<void*>(), style, position)
{
}

AX_ListSelectDialog::AX_ListSelectDialog(wxWindow* parent, const wxString& message,
                                         const wxString& title,
                                         const std::vector<wxString>& entries,
                                         const std::vector<void*>& pointers, long style,
                                         const wxPoint& position)
    : AX_Dialog(parent, wxID_ANY, title, position, wxDefaultSize, style, "dialogBox"),
      m_pointers(pointers)
{
    // Escape presses Cancel here, as the toolkit does.
    SetEscapeAccepts(false);
    m_list = BuildSelectionContents(*this, kListId, message, entries, (style & wxCENTRE) != 0);
}

void AX_ListSelectDialog::SetSelection(int index)
{
    if (index >= 0 && index < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(index);
    // OnOK reads the index back from the list, so the value stored here lasts only until the user
    // confirms.
    m_selectedIndex = index;
}

void AX_ListSelectDialog::OnOK(wxCommandEvent& /*event*/)
{
    m_selectedIndex = m_list->GetSelection();
    // No selection is index -1, which GetString does not accept, so the text is emptied instead.
    m_selectedText = m_selectedIndex == wxNOT_FOUND ? wxString() : m_list->GetString(m_selectedIndex);
    // Without pointers the client data stays untouched; with them, no selection or an entry beyond
    // the last pointer sets it to null.
    if (!m_pointers.empty())
        SetClientData(m_selectedIndex >= 0 && m_selectedIndex < static_cast<int>(m_pointers.size())
                          ? m_pointers[m_selectedIndex]
                          : nullptr);
    // EndModal is valid only while the dialog runs modally. A modeless dialog is hidden, not
    // destroyed, and leaves its result in the return code.
    if (IsModal())
        EndModal(kDialogOK);
    else {
        SetReturnCode(kDialogOK);
        Hide();
    }
}

void AX_ListSelectDialog::OnListDoubleClick(wxCommandEvent& event)
{
    OnOK(event);
}
