/*
 * Gives the client area class run-time type information and creation by name.
 */
#include "app/AX_MDIClientWin.h"

wxIMPLEMENT_DYNAMIC_CLASS(AX_MDIClientWin, wxMDIClientWindow);
