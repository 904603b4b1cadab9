#pragma once
// Small helpers for dialogs laid out in code with layout constraints. The
// sizes a dialog is designed with are minimums: where the toolkit's font needs
// more room, a control gets its best size and the dialog grows, so nothing is
// clipped or overlaps.

#include <wx/gdicmn.h>

class wxLayoutConstraints;
class wxWindow;

// Gives the control at least its best size and at least `wanted`.
void SizeAtLeast(wxWindow* control, const wxSize& wanted);
// New constraints with every edge unconstrained; width and height keep the
// control's size unless the caller sets them.
wxLayoutConstraints* KeepSize();
// Makes the window's client area at least `needed` in both directions.
void GrowClientTo(wxWindow* window, const wxSize& needed);
