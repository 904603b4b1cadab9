#include "dialogs/AX_Dialog.h"

AX_Dialog::AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name)
{
    Bind(wxEVT_CHAR_HOOK, &AX_Dialog::OnCharHook, this);
    Bind(wxEVT_SIZE, &AX_Dialog::OnSize, this);
}

void AX_Dialog::EndWithOK()
{
    if (!TransferDataFromWindow())
        return;
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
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
