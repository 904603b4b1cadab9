#pragma once
// Small helpers for dialogs laid out in code with layout constraints. The
// sizes a dialog is designed with are minimums: where the toolkit's font needs
// more room, a control gets its best size and the dialog grows, so nothing is
// clipped or overlaps.

#include <wx/gdicmn.h>

class wxButton;
class wxDialog;
class wxLayoutConstraints;
class wxNotebook;
class wxWindow;

// Gives the control at least its best size and at least `wanted`.
void SizeAtLeast(wxWindow* control, const wxSize& wanted);
// New constraints with every edge unconstrained; width and height keep the
// control's size unless the caller sets them.
wxLayoutConstraints* KeepSize();
// Makes the window's client area at least `needed` in both directions.
void GrowClientTo(wxWindow* window, const wxSize& needed);

// Finishes a dialog made of a notebook over an OK and a Cancel button: shows
// the remembered page (the first when the remembered index is out of range,
// which is then forgotten), makes the two buttons (OK the default), lays the
// notebook over them, gives the dialog at least `minimum` and centres it.
void FinishNotebookDialog(wxDialog& dialog, wxNotebook& notebook, int& rememberedPage, wxButton*& ok,
                          wxButton*& cancel, const wxSize& minimum);
