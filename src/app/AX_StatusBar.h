#pragma once
// The main window's status bar: field 0 messages (the rest of the bar), field 1
// the mouse position (62 pixels), field 2 the current diagram (196 pixels),
// field 3 unused (60 pixels). The mouse position field is widened when the
// toolkit's font needs more room for "0000, 0000".

#include <wx/datetime.h>
#include <wx/statusbr.h>

class AX_StatusBar : public wxStatusBar
{
public:
    static constexpr int kMouseField = 1;

    AX_StatusBar(wxWindow* parent, wxWindowID id);

    // The width the mouse position field needs for its longest text.
    int MousePositionWidth() const;
    // The mouse position as the field shows it: two plain numbers, "x, y"
    // (zero-padded numbers joined by a colon read as a time of day).
    static wxString MousePositionText(int x, int y);

    // How long after a text painted at once the next ones wait for the bar's
    // next repaint instead.
    static constexpr int kPaintAtOnceMilliseconds = 100;

protected:
    // During a lengthy step (busy cursor up) a field's new text is painted at
    // once, so that it is seen during the step, unless a text was painted at
    // once within the last tenth of a second: then it is painted with the
    // bar's next repaint. At other times the event loop paints it.
    // A long read or save reports one text per class, and painting each of
    // thousands at once took most of its time. The text itself is stored at
    // once either way.
    void DoUpdateStatusText(int number) override;

private:
    wxDateTime m_paintedAtOnce;
};
