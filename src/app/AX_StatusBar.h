#pragma once
// The main window's status bar: field 0 messages (the rest of the bar), field 1
// the mouse position (62 pixels), field 2 the current diagram (196 pixels),
// field 3 unused (60 pixels).

#include <wx/statusbr.h>

class AX_StatusBar : public wxStatusBar
{
public:
    AX_StatusBar(wxWindow* parent, wxWindowID id);
};
