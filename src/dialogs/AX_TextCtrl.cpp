/*
 * Turns key presses into menu commands and handles them in the control itself: the constructor's
 * accelerator table maps keys to command ids, and the event table leads the ids handled here to
 * the methods below. Deleting and inserting blanks work on caret positions, cutting and copying
 * use the wxTextCtrl operations.
 */
#include "dialogs/AX_TextCtrl.h"

#include <wx/accel.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_TextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(AX_TextCtrl, wxTextCtrl)
    EVT_MENU(AX_TextCtrl::kDeleteId, AX_TextCtrl::OnDelete)
    EVT_MENU(AX_TextCtrl::kCutId, AX_TextCtrl::OnCut)
    EVT_MENU(AX_TextCtrl::kCopyId, AX_TextCtrl::OnCopy)
    EVT_MENU(AX_TextCtrl::kTabId, AX_TextCtrl::OnTab)
    EVT_MENU_RANGE(AX_TextCtrl::kFirstIgnoredId, AX_TextCtrl::kLastIgnoredId,
                   AX_TextCtrl::OnIgnoredCommand)
wxEND_EVENT_TABLE()

AX_TextCtrl::AX_TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                         const wxPoint& position, const wxSize& size, long style,
                         const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, position, size, style, validator, name)
{
    std::vector<wxAcceleratorEntry> entries = {
        {wxACCEL_CTRL, 'X', kCutId},  {wxACCEL_CTRL, 'C', kCopyId},
        {wxACCEL_CTRL, 'V', kPasteId}, {wxACCEL_CTRL, 'Z', kUndoId},
        {wxACCEL_CTRL, 'Y', kRedoId},  {wxACCEL_NORMAL, WXK_DELETE, kDeleteId},
    };
    // Without this entry Tab is not turned into a command, which leaves it free for moving between
    // controls.
    if (style & wxTE_PROCESS_TAB)
        entries.push_back({wxACCEL_NORMAL, WXK_TAB, kTabId});
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void AX_TextCtrl::SelectAll()
{
    // For wxTextCtrl the pair -1, -1 means the whole text.
    SetSelection(-1, -1);
}

wxString AX_TextCtrl::GetSelectedText() const
{
    return GetStringSelection();
}

void AX_TextCtrl::OnDelete(wxCommandEvent& /*event*/)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    // With no selection, a range of one position is made at the caret: caret 3 in a text of 5
    // removes positions 3 to 4. At the end of the text there is nothing to remove.
    if (from == to) {
        const long last = GetLastPosition();
        const long caret = GetInsertionPoint();
        if (caret >= last)
            return;
        // A line end is one position here, so the next position is the next
        // character or the whole line end.
        from = caret;
        to = caret + 1;
    }
    if (from == to || from < 0 || to < 0)
        return;
    // The clipboard keeps whatever it holds: deleting is not cutting.
    Remove(from, to);
}

void AX_TextCtrl::OnTab(wxCommandEvent& event)
{
    if (!(GetWindowStyleFlag() & wxTE_PROCESS_TAB)) {
        event.Skip();
        return;
    }
    // The caret is read first because SetValue replaces the text and moves it. For "abcd" with the
    // caret at 2, the result is "ab", eight blanks and "cd", with the caret at 10.
    const long caret = GetInsertionPoint();
    const wxString value = GetValue();
    // A selection stays in place: the blanks go in at the caret.
    SetValue(value.Left(caret) + wxString(' ', kTabWidth) + value.Mid(caret));
    SetInsertionPoint(caret + kTabWidth);
}

void AX_TextCtrl::OnCut(wxCommandEvent& /*event*/)
{
    // When nothing can be cut the command still ends here, since the event is not skipped.
    if (CanCut())
        Cut();
}

void AX_TextCtrl::OnCopy(wxCommandEvent& /*event*/)
{
    if (CanCopy())
        Copy();
}

// Handling without Skip is the whole purpose: the event ends here and does not travel on to a
// parent window.
void AX_TextCtrl::OnIgnoredCommand(wxCommandEvent& /*event*/) {}
