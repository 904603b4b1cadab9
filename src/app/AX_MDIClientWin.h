#pragma once
// The client area of the main window that holds the diagram windows.

#include <wx/mdi.h>

class AX_MDIClientWin : public wxMDIClientWindow
{
public:
    AX_MDIClientWin() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_MDIClientWin);
};
