#pragma once
// Connects the model operations to the application: the workspace follows
// the current model, the documentation pane is emptied when a model closes,
// and the model properties and template dialogs come from the dialog library.

#include "model/IModelShell.h"

class AX_ModelShell : public IModelShell
{
public:
    void ClearWorkspace() override;
    void SetWorkspaceModelPath(const wxString& path) override;
    void SetDocumentation(const wxString& text) override;

    // Installs the shell and the dialogs for the model operations, and takes
    // them out again.
    static void Install();
    static void Uninstall();
};
