#include "dialogs/AX_Dialog.h"

// The toolkit's own OK and Cancel ids are the same numbers.
static_assert(kDialogOK == wxID_OK && kDialogCancel == wxID_CANCEL);

AX_Dialog::AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name)
{
    Bind(wxEVT_CHAR_HOOK, &AX_Dialog::OnCharHook, this);
    Bind(wxEVT_SIZE, &AX_Dialog::OnSize, this);
}

void AX_Dialog::EndWithOK()
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (IsModal())
        EndModal(kDialogOK);
    else {
        SetReturnCode(kDialogOK);
        Hide();
    }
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

void AX_Dialog::OnOK(wxCommandEvent& /*event*/)
{
    EndWithOK();
}

void AX_Dialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

void AX_Dialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && m_escapeIsOK) {
        EndWithOK();
        return;
    }
    event.Skip();
}

void AX_Dialog::OnSize(wxSizeEvent& event)
{
    if (GetAutoLayout())
        Layout();
    event.Skip();
}
