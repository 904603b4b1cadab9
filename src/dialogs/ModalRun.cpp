/*
 * Sends a dialog to the installed runner or else to the toolkit.
 */
#include "dialogs/ModalRun.h"

#include "platform/Prompt.h"

#include <wx/dialog.h>

namespace {

IModalRunner* s_runner = nullptr;

} // namespace

int RunModal(wxDialog& dialog)
{
    // Opened before the choice, so that both ways count as a loop.
    PromptLoopScope loop;
    if (s_runner)
        return s_runner->Run(dialog);
    return dialog.ShowModal();
}

IModalRunner* SetModalRunner(IModalRunner* runner)
{
    IModalRunner* before = s_runner;
    s_runner = runner;
    return before;
}
