/*
 * Forwards the model operations' requests to the workspace and main window that exist at that
 * moment, and does nothing when there is none.
 */
#include "app/AX_ModelShell.h"

#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Workspace.h"
#include "dialogs/AX_DialogHelper.h"

namespace {
AX_ModelShell s_shell;
AX_DialogHelper s_dialogs;
} // namespace

void AX_ModelShell::ClearWorkspace()
{
    if (AX_Workspace* workspace = Workspace())
        workspace->Clear();
}

void AX_ModelShell::SetWorkspaceModelPath(const wxString& path)
{
    if (AX_Workspace* workspace = Workspace())
        workspace->SetModelPath(path);
}

void AX_ModelShell::SetDocumentation(const wxString& text)
{
    if (AX_Frame* frame = MainFrame())
        frame->SetDocumentation(text);
}

void AX_ModelShell::Install()
{
    SetModelShell(&s_shell);
    SetModelDialogs(&s_dialogs);
}

void AX_ModelShell::Uninstall()
{
    // An object installed by someone else stays in place: only this file's own two are taken out.
    if (&ModelShell() == &s_shell)
        SetModelShell(nullptr);
    if (&ModelDialogs() == &s_dialogs)
        SetModelDialogs(nullptr);
}
