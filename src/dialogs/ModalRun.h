#pragma once
// The one way the program runs a dialog modally. Without a runner installed
// the toolkit's modal loop runs it; tests install a runner that shows the
// dialog modeless, sets its controls and presses its buttons, and returns the
// code the dialog ended with, so no test can ever block on a modal dialog.

class wxDialog;

class IModalRunner
{
public:
    virtual ~IModalRunner() = default;
    // Runs the dialog until it ends; the code it ended with (kDialogOK,
    // kDialogCancel or a dialog's own).
    virtual int Run(wxDialog& dialog) = 0;
};

// Runs the dialog through the installed runner, or modally when none is
// installed; the code it ended with. Counts as one event-loop run of the
// prompt seam while it lasts.
int RunModal(wxDialog& dialog);

// Installs a runner (not owned); null restores the modal loop. Returns the
// one installed before.
IModalRunner* SetModalRunner(IModalRunner* runner);
