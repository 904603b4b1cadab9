#pragma once
// How the main window runs the diagram picker of Browse Diagrams. The dialog
// installs itself here once it exists; until then there is none and the
// command says that it is not available yet.

#include <wx/string.h>

class wxWindow;

class IBrowseDiagDialog
{
public:
    virtual ~IBrowseDiagDialog() = default;
    // Shows the picker modally; the uuid of the diagram picked with OK, empty
    // when cancelled or nothing was picked.
    virtual wxString Run(wxWindow* parent, const wxString& message, const wxString& title) = 0;

    static IBrowseDiagDialog* Get() { return s_installed; }
    // Returns the one installed before.
    static IBrowseDiagDialog* Set(IBrowseDiagDialog* dialog)
    {
        IBrowseDiagDialog* before = s_installed;
        s_installed = dialog;
        return before;
    }

private:
    static inline IBrowseDiagDialog* s_installed = nullptr;
};
