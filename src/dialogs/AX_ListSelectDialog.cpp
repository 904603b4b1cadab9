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

AX_ListSelectDialog::AX_ListSelectDialog(wxWindow* parent, const wxString& message,
                                         const wxString& title,
                                         const std::vector<wxString>& entries, long style,
                                         const wxPoint& position)
    : AX_Dialog(parent, wxID_ANY, title, position, wxDefaultSize, style, "dialogBox")
{
    // Escape presses Cancel here, as the toolkit does.
    SetEscapeAccepts(false);
    wxBusyCursor busy;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 10);

    wxArrayString texts;
    for (const wxString& entry : entries)
        texts.Add(entry);
    m_list = new wxListBox(this, kListId, wxDefaultPosition, kSmallestList, texts,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    if (!entries.empty())
        m_list->SetSelection(0);

    // Every entry in view and none clipped, up to what the screen holds;
    // beyond that the list scrolls.
    const int rows = static_cast<int>(entries.size());
    const int rowHeight = m_list->GetCharHeight() + kRowPadding;
    const int chrome = 10 + GetCharHeight() * (1 + static_cast<int>(message.Freq('\n'))) + 10 +
                       10 + 2 + 10 + wxButton::GetDefaultSize().y + 10;
    const int tallest = std::max(kSmallestList.y, ScreenHeight(parent) - kScreenMargin - chrome);
    const int height = std::clamp(rows * rowHeight + kRowPadding, kSmallestList.y, tallest);
    const int width = std::max(kSmallestList.x, m_list->GetBestSize().x +
                                                    wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
    m_list->SetMinSize(wxSize(width, height));
    column->Add(m_list, 1, wxLEFT | wxRIGHT | wxEXPAND, 15);

    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, kDialogOK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, kDialogCancel, "Cancel"));
    column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);

    SetSizerAndFit(column);
    if (style & wxCENTRE)
        Centre();
    m_list->SetFocus();
}

void AX_ListSelectDialog::SetSelection(int index)
{
    if (index >= 0 && index < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(index);
    m_selectedIndex = index;
}

void AX_ListSelectDialog::OnOK(wxCommandEvent& /*event*/)
{
    m_selectedIndex = m_list->GetSelection();
    m_selectedText = m_selectedIndex == wxNOT_FOUND ? wxString() : m_list->GetString(m_selectedIndex);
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
