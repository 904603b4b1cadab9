#pragma once
// The dialog functions that the rest of the system calls instead of building
// dialogs itself. A stateless object: callers make one on the stack. It also
// serves the model operations (IModelDialogs) with the model properties
// dialog and the choice of a model template.

#include "model/IModelDialogs.h"

#include <wx/string.h>

#include <functional>

class MPackage;
struct ModelRec;

class AX_DialogHelper : public IModelDialogs
{
public:
    AX_DialogHelper() = default;

    // Edits the project settings and a working copy of the root package with
    // its stereotypes and datatypes; true unless the dialog was cancelled.
    // When confirmed and the root is writable, the root takes over the copy
    // and the model is marked modified; the record is the caller's.
    bool EditModelProperties(ModelRec& record, MPackage* root) override;
    // The template files of the models directory to choose from; the chosen
    // file's path, or empty for an empty model.
    wxString SelectModelTemplate() override;

    // The modal run of the model properties dialog over the record and the
    // working copy of the root; returns the command that ended it (the OK or
    // Cancel command). The dialog installs itself here; while none is
    // installed the user is told that it is not available.
    using ModelDialogRun =
        std::function<int(const wxString& title, ModelRec& record, MPackage& root)>;
    static ModelDialogRun SetModelDialogRun(ModelDialogRun run);
};
