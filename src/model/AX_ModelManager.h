#pragma once
// The model-level operations of the application: a new model, opening, saving
// and closing the current model. It owns the current model. File reading and
// writing go through an installed IModelFileStore; the application learns of
// the model path through a listener (the workspace follows the model).

#include "model/IModelFileStore.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class MElement;
class MModel;

class AX_ModelManager
{
public:
    AX_ModelManager();
    ~AX_ModelManager();
    AX_ModelManager(const AX_ModelManager&) = delete;
    AX_ModelManager& operator=(const AX_ModelManager&) = delete;

    // The installed file store (not owned); returns the one before.
    static IModelFileStore* SetFileStore(IModelFileStore* store);

    // Called with the path of a model that was opened or saved under a new
    // name, and with the empty text when a new model replaces the workspace.
    using PathListener = std::function<void(const wxString& path)>;
    void SetPathListener(PathListener listener) { m_pathListener = std::move(listener); }

    // The current model, or null.
    MModel* GetModel() const { return m_model.get(); }
    void SetModified(bool modified);

    // Closes the current model (asking to save a changed one) and starts an
    // empty new model. Templates are not offered yet: `withTemplate` starts
    // an empty model too.
    bool NewModel(bool withTemplate);
    // Closes the current model and opens the file; on failure the box
    // "XMI Open failed" shows the reason and no model is current.
    bool OpenModel(const wxString& path);
    // Without a model: true. A changed model is offered for saving first;
    // false when the user cancels.
    bool CloseModel(bool allowCancel);
    bool SaveModel();
    // An empty path asks for a file name. `backup` writes a copy without
    // changing the model's file name or modified state.
    bool SaveModelAs(const wxString& path, bool skipWhenReadOnly, bool backup);

    // The element of that uuid when it is a diagram, else null.
    MElement* FindDiagram(const wxString& uuid) const;

private:
    void MakeCurrent(std::unique_ptr<MModel> model);

    std::unique_ptr<MModel> m_model;
    PathListener m_pathListener;
};
