#pragma once
// The external editor of operation bodies, as the member dialog's Code page
// reaches it: the main window edits the text through a temporary file, and
// the application installs that here, since this library sits below the
// main window. Tests install a fake; while nothing is installed the page's
// "edit" tells the user that the command is not available yet.

#include <wx/string.h>

#include <functional>

class MOperation;

// Edits `code` (read and replaced) for the operation (may be null); true when
// the edited text was read back into `code`, false with `code` unchanged.
using MethodCodeEditor = std::function<bool(wxString& code, MOperation* operation)>;

// Installs an editor (an empty one restores the default); returns the one
// installed before.
MethodCodeEditor SetMethodCodeEditor(MethodCodeEditor editor);

// Runs the installed editor, or says that it is not available yet (false).
bool EditMethodCode(wxString& code, MOperation* operation);
