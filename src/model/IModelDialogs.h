#pragma once
// The two dialogs that the model operations run: the model properties dialog
// and the choice of a model template. The dialog library implements them and
// the application installs it at start-up; until then (and in tests that
// install nothing) no dialog is shown: the properties are not confirmed and no
// template is chosen.

#include <wx/string.h>

class MPackage;
struct ModelRec;

class IModelDialogs
{
public:
    virtual ~IModelDialogs() = default;
    // Edits the project settings and the root package; true unless the user
    // cancelled. A writable root takes the edited root's contents and the
    // model is marked modified; the record is the caller's to write back.
    virtual bool EditModelProperties(ModelRec& record, MPackage* root) { return false; }
    // The path of the template the user chose; empty for an empty model.
    virtual wxString SelectModelTemplate() { return wxString(); }
};

// The installed dialogs (do-nothing ones when none are installed).
IModelDialogs& ModelDialogs();
// Installs dialogs (not owned); null restores the do-nothing ones. Returns the
// ones installed before.
IModelDialogs* SetModelDialogs(IModelDialogs* dialogs);
