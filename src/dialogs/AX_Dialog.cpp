/*
 * Gives the dialogs a common way to end and a common keyboard routing. OK, from the button or a
 * key, goes through OnOK, which stores the notebook page, to EndWithOK, which validates, transfers
 * the data, runs the queued model changes and only then closes. Cancel closes without the transfer
 * or the queue. Pages queue their changes through RecordModelChange, which finds the dialog by
 * walking up the window parents. The key routing finds its targets by window name and id.
 */
#include "dialogs/AX_Dialog.h"

#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/ListPanelAccelerators.h"
#include "platform/Prompt.h"

#include <wx/button.h>
#include <wx/notebook.h>

// The toolkit's own OK and Cancel ids are the same numbers.
static_assert(kDialogOK == wxID_OK && kDialogCancel == wxID_CANCEL);

wxIMPLEMENT_CLASS(AX_Dialog, wxDialog);

namespace {

const wxString kFirst = "WFIRST";
const wxString kLast = "WLAST";
const wxString kSingle = "WSINGLE";

// Ctrl+Tab, Ctrl+PageUp and Ctrl+PageDown on the OK or Cancel button go back
// to the first control of the buttons' window; false when there is none.
bool FocusFirstFromButton(wxWindow* focus, bool control)
{
    if (!focus || !control || !focus->GetParent() ||
        (focus->GetId() != kDialogOK && focus->GetId() != kDialogCancel))
        return false;
    // The whole tree is searched for "WFIRST" before "WSINGLE" is tried, so a first control wins
    // even when a single one comes earlier.
    wxWindow* first = FindNamedUnder(focus->GetParent(), kFirst);
    if (!first)
        first = FindNamedUnder(focus->GetParent(), kSingle);
    if (!first)
        return false;
    first->SetFocus();
    return true;
}

// The buttons on which OnCharHook turns Enter into a click itself; on other buttons the key is
// left to the toolkit.
bool IsListButton(int id)
{
    return id == kListNew || id == kListEdit || id == kListDelete || id == kListShift;
}

} // namespace

wxWindow* FindNamedUnder(wxWindow* start, const wxString& name)
{
    if (!start)
        return nullptr;
    if (start->GetName() == name)
        return start;
    for (wxWindow* child : start->GetChildren())
        if (wxWindow* found = FindNamedUnder(child, name))
            return found;
    return nullptr;
}

wxWindow* FindIdUnder(wxWindow* start, int id)
{
    if (!start)
        return nullptr;
    if (start->GetId() == id)
        return start;
    for (wxWindow* child : start->GetChildren())
        if (wxWindow* found = FindIdUnder(child, id))
            return found;
    return nullptr;
}

AX_Dialog::AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name)
{
    // The lambda makes a virtual call, so an override of OnSize is reached without a size entry in
    // the derived class's event table.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { OnSize(event); });
}

// A return consumes the key; a break reaches the Skip at the end, which passes it on to the
// focused control and the toolkit.
void AX_Dialog::OnCharHook(wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    const bool shift = event.ShiftDown();
    const bool control = event.ControlDown();
    switch (event.GetKeyCode()) {
    case WXK_TAB: {
        const wxString name = focus ? focus->GetName() : wxString();
        // A "WSINGLE" control is both ends of its page, so Tab leaves it for OK and Shift+Tab for
        // Cancel. The key is consumed only when that button is found.
        if (focus && !shift && !control && (name == kLast || name == kSingle)) {
            if (wxWindow* first = FindNamedUnder(focus->GetParent(), kFirst))
                first->SetFocus();
            if (wxWindow* ok = FindIdUnder(this, kDialogOK)) {
                ok->SetFocus();
                return;
            }
        } else if (focus && shift && !control && (name == kFirst || name == kSingle)) {
            if (wxWindow* last = FindNamedUnder(focus->GetParent(), kLast))
                last->SetFocus();
            if (wxWindow* cancel = FindIdUnder(this, kDialogCancel)) {
                cancel->SetFocus();
                return;
            }
        } else if (FocusFirstFromButton(focus, control)) {
            return;
        }
        break;
    }
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        if (FocusFirstFromButton(focus, control))
            return;
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
        // The key finishes an in-place edit of a list row.
        if (ListPanelAcceleratorsRemoved())
            break;
        // Without a focused window the casts below all give null, and Enter confirms the dialog.
        if (auto* list = dynamic_cast<AX_ListCtrl*>(focus)) {
            list->EditSelected();
            return;
        }
        // Enter has to reach a multi-line field to start a new line.
        if (auto* text = dynamic_cast<AX_TextCtrl*>(focus); text && text->IsMultiLine())
            break;
        if (auto* button = dynamic_cast<wxButton*>(focus)) {
            // OK and Cancel break out here, so Enter on Cancel is not taken as a confirmation.
            if (!button->GetParent() || !IsListButton(button->GetId()))
                break;
            // The click goes to the button's parent, the page whose handlers serve the list.
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetParent()->GetEventHandler()->ProcessEvent(click);
            return;
        }
        wxCommandEvent none;
        OnOK(none);
        return;
    }
    case WXK_ESCAPE:
        if (ListPanelAcceleratorsRemoved()) {
            // The key only cancels the in-place edit; the dialog stays.
            SetListPanelAccelerators(this, true);
            break;
        }
        if (m_escapeAccepts) {
            // Sent as a button event, so the handler that the derived class's event table names
            // for OK runs. With the flag off, the skipped key gets the toolkit's own Escape
            // handling.
            wxCommandEvent click(wxEVT_BUTTON, kDialogOK);
            click.SetEventObject(this);
            GetEventHandler()->ProcessEvent(click);
            return;
        }
        break;
    default:
        break;
    }
    event.Skip();
}

void AX_Dialog::OnSize(wxSizeEvent& event)
{
    // Skip below lets the toolkit's own size handling run as well.
    if (GetAutoLayout())
        Layout();
    Refresh(true);
    event.Skip();
}

void AX_Dialog::RememberPageOnOK(const wxNotebook* notebook, int* rememberedPage)
{
    m_pagedNotebook = notebook;
    m_rememberedPage = rememberedPage;
}

void AX_Dialog::OnOK(wxCommandEvent& /*event*/)
{
    // Stored before validation, so the page is kept even when EndWithOK refuses to close. An
    // override of OnOK has to call this one to keep the page memory.
    if (m_pagedNotebook && m_rememberedPage)
        *m_rememberedPage = m_pagedNotebook->GetSelection();
    EndWithOK();
}

void AX_Dialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_Dialog::OnHelp(wxCommandEvent& /*event*/)
{
    ShowHelp();
}

void AX_Dialog::EndWithOK()
{
    // Validation comes first, and a refusal there means that nothing is transferred.
    if (!Validate() || !TransferDataFromWindow())
        return;
    // Runs after the transfer, so the queued changes find the edited element already written back.
    ApplyPendingChanges();
    // EndModal is valid only in a modal run; otherwise the dialog is hidden and the object stays
    // alive.
    if (IsModal())
        EndModal(kDialogOK);
    else {
        SetReturnCode(kDialogOK);
        Hide();
    }
}

bool AX_Dialog::ConfirmDiscard()
{
    return Prompt().MessageBox("OK to loose changes?\n", "Close",
                               wxOK | wxCANCEL | wxICON_EXCLAMATION) == wxOK;
}

void AX_Dialog::EndWithCancel()
{
    if (IsModal())
        EndModal(kDialogCancel);
    else {
        SetReturnCode(kDialogCancel);
        Hide();
    }
}

void AX_Dialog::ShowHelp()
{
    Prompt().MessageBox(wxString(), "NO HELP", wxOK | wxCENTRE);
}

void AX_Dialog::AddPendingChange(const wxString& key, std::function<void()> change)
{
    // The first change under a key wins and a later one is dropped, not swapped in. Changes with
    // an empty key are all recorded.
    if (!key.empty() && HasPendingChange(key))
        return;
    m_pending.push_back({key, std::move(change)});
}

bool AX_Dialog::HasPendingChange(const wxString& key) const
{
    for (const PendingChange& pending : m_pending)
        if (pending.key == key)
            return true;
    return false;
}

void AX_Dialog::ApplyPendingChanges()
{
    // The queue is moved to a local first, because a change may itself record another one, and
    // growing the vector during the loop would invalidate its iterators.
    std::vector<PendingChange> pending;
    pending.swap(m_pending);
    for (PendingChange& entry : pending)
        if (entry.change)
            entry.change();
}

AX_Dialog* OwningDialog(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        // Tested before the top-level check, because a dialog is a top-level window itself. The
        // walk ends at the first top-level window, so a separate frame opened from a dialog does
        // not count as part of it.
        if (auto* dialog = dynamic_cast<AX_Dialog*>(w))
            return dialog;
        if (w->IsTopLevel())
            break;
    }
    return nullptr;
}

void RecordModelChange(wxWindow* window, const wxString& key, std::function<void()> change)
{
    // The key matters only for a queued change; one carried out at once is not checked for
    // repeats.
    if (AX_Dialog* dialog = OwningDialog(window))
        dialog->AddPendingChange(key, std::move(change));
    else if (change)
        change();
}
