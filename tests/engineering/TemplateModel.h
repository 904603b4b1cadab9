#pragma once
// A new model made from one of the shipped model templates, the way New Model
// makes it when the user chooses that template.

#include "model/AX_ModelManager.h"
#include "model/IModelDialogs.h"
#include "persistence/AX_XmiFileStore.h"
#include "support/TestEnvironment.h"

#include <wx/filefn.h>

namespace kvtest {

// The path of a shipped template ("JavaBaseModel.xkvt").
inline wxString ShippedTemplate(const wxString& file)
{
    return DataFile("../../share/models/" + file);
}

// Makes the manager's new model from the template file; false when the
// template is missing or cannot be read.
inline bool NewModelFromTemplate(AX_ModelManager& manager, const wxString& file)
{
    class Chooser : public IModelDialogs
    {
    public:
        explicit Chooser(wxString path) : m_path(std::move(path)) {}
        wxString SelectModelTemplate() override { return m_path; }

    private:
        wxString m_path;
    };
    const wxString path = ShippedTemplate(file);
    if (!wxFileExists(path))
        return false;
    AX_XmiFileStore store;
    IModelFileStore* previousStore = AX_ModelManager::SetFileStore(&store);
    Chooser chooser(path);
    IModelDialogs* previousDialogs = SetModelDialogs(&chooser);
    const bool made = manager.NewModel(true) && manager.GetModel() &&
                      manager.GetModel()->GetFileName().empty();
    SetModelDialogs(previousDialogs);
    AX_ModelManager::SetFileStore(previousStore);
    return made;
}

// The five model templates of the languages.
inline const char* const kShippedModelTemplates[] = {"CBaseModel.xkvt", "CppBaseModel.xkvt", "CSharpBaseModel.xkvt",
                                                     "JavaBaseModel.xkvt", "VBNetBaseModel.xkvt"};

} // namespace kvtest
