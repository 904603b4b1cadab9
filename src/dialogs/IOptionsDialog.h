#pragma once
// How the main window runs the options dialog on a working copy of the
// settings. The dialog installs itself here once it exists; until then there
// is none and the Options command says that it is not available yet.

class AX_ConfigRec;
class wxWindow;

class IOptionsDialog
{
public:
    virtual ~IOptionsDialog() = default;
    // Shows the dialog modally on the record; true unless it ended with Cancel.
    virtual bool Run(wxWindow* parent, AX_ConfigRec& record) = 0;

    static IOptionsDialog* Get() { return s_installed; }
    // Returns the one installed before.
    static IOptionsDialog* Set(IOptionsDialog* dialog)
    {
        IOptionsDialog* before = s_installed;
        s_installed = dialog;
        return before;
    }

private:
    static inline IOptionsDialog* s_installed = nullptr;
};
