#include "app/AX_StatusBar.h"

AX_StatusBar::AX_StatusBar(wxWindow* parent, wxWindowID id)
    : wxStatusBar(parent, id, wxSTB_SIZEGRIP, wxEmptyString)
{
    static const int widths[] = {-1, 62, 196, 60};
    SetFieldsCount(4, widths);
}
