#pragma once
// How the status bar names an element to the user: its kind and its name, as
// in Class "Order". Uuids are the program's own keys and never shown there.

#include <wx/string.h>

class MElement;

// The kind and the name in double quotes; the kind alone for an element
// without a name.
wxString ElementStatusText(const wxString& kind, const wxString& name);
// The element's kind as the user knows it (a profile, a stereotype ...) and
// its name.
wxString ElementStatusText(const MElement& element);
