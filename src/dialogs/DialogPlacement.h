#pragma once
// Where a dialog opens: over the main window, a third of the way in from its
// top-left corner, so that dialogs appear in the same place wherever the main
// window stands.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The top-left corner for a dialog over a main window occupying `frame`:
// its position plus a third of its width and height, each truncated.
wxPoint DialogPositionOverFrame(const wxRect& frame);

// Moves `dialog` to DialogPositionOverFrame of the application's top window,
// which the application sets to its main window; the dialog's size stays.
// Nothing without a dialog or a main window, or when the dialog is the top
// window itself.
void PlaceDialogOverFrame(wxTopLevelWindow* dialog);
