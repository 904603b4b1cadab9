#pragma once
// What the model operations need of the application shell: the workspace that
// follows the current model and the documentation pane of the main window.
// The application installs its implementation at start-up; until then (and in
// tests that install nothing) every call does nothing.

#include <wx/string.h>

class IModelShell
{
public:
    virtual ~IModelShell() = default;
    // Empties the workspace (a new model replaces it).
    virtual void ClearWorkspace() {}
    // The model file that the workspace belongs to (after an open or a save).
    virtual void SetWorkspaceModelPath(const wxString& path) {}
    // Text of the documentation pane.
    virtual void SetDocumentation(const wxString& text) {}
};

// The installed shell (a do-nothing one when none is installed).
IModelShell& ModelShell();
// Installs a shell (not owned); null restores the do-nothing one. Returns the
// one installed before.
IModelShell* SetModelShell(IModelShell* shell);
