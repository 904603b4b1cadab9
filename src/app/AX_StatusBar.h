#pragma once
// The main window's status bar: field 0 messages (the rest of the bar), field 1
// the mouse position (62 pixels), field 2 the current diagram (196 pixels),
// field 3 unused (60 pixels). The mouse position field is widened when the
// toolkit's font needs more room for "0000:0000".

#include <wx/statusbr.h>

class AX_StatusBar : public wxStatusBar
{
public:
    static constexpr int kMouseField = 1;

    AX_StatusBar(wxWindow* parent, wxWindowID id);

    // The width the mouse position field needs for its longest text.
    int MousePositionWidth() const;
};
