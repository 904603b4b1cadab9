#pragma once
// Choosers behind the buttons beside dialog text fields: the user picks a
// value in a selector and the field takes it; cancelling leaves the field as
// it was.

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// Asks for a directory, starting at the field's text, with the prompt as the
// selector's message; the field takes the chosen path. True when a directory
// was chosen; false without a field or when the user cancelled. The selector
// goes through the prompt seam, which places it over the main window, so the
// parent is not needed to place it.
bool ChooseDirectoryForText(wxWindow* parent, wxTextCtrl* field, const wxString& prompt);

// Asks for a colour, starting from the field's "r,g,b" text when it holds
// one; the field takes the chosen colour as "r,g,b" (black too: only an empty
// field stands for the class default). True when a colour was chosen; false
// without a field or when the user cancelled, the field unchanged.
bool ChooseColourForText(wxWindow* parent, wxTextCtrl* field);
