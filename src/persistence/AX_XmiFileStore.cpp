/*
 * Each call builds an AX_XmiManager for that one operation, lets it do the file work and copies
 * its outcome text into the caller's message, so no state passes from one call to the next. The
 * calls that clean up or look for left files need no manager object and go to its static
 * functions.
 */
#include "persistence/AX_XmiFileStore.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"

namespace {

// Runs one transfer with a manager of its own and hands back its outcome text.
template <typename Transfer>
bool Run(wxString& message, Transfer transfer)
{
    AX_XmiManager manager;
    const bool ok = transfer(manager);
    message = manager.GetMessage();
    return ok;
}

} // namespace

bool AX_XmiFileStore::Load(MModel& model, const wxString& path, wxString& message)
{
    AX_XmiManager manager;
    const bool ok = manager.LoadModel(&model, model.GetRoot(), path, false);
    // The text is set on success too: a load that worked can still bring a notice, so callers must
    // test the returned bool and not whether message is empty.
    message = ok ? manager.GetNotice() : manager.GetMessage();
    return ok;
}

bool AX_XmiFileStore::CanOpen(const wxString& path, wxString& message)
{
    AX_XmiManager manager;
    const bool ok = manager.CheckModelFile(path);
    message = manager.GetMessage();
    return ok;
}

wxString AX_XmiFileStore::LeftSave(const wxString& path)
{
    return AX_XmiManager::LeftSavePath(path);
}

std::uintmax_t AX_XmiFileStore::RemoveLeftFiles(const wxString& path)
{
    return AX_XmiManager::RemoveLeftFiles(path);
}

std::uintmax_t AX_XmiFileStore::RemoveLeftFilesIn(const wxString& folder)
{
    return AX_XmiManager::RemoveLeftFilesIn(folder);
}

bool AX_XmiFileStore::Save(MModel& model, const wxString& path, bool copy, wxString& message)
{
    AX_XmiManager manager;
    const bool ok = manager.SaveModel(&model, model.GetRoot(), path, false, copy);
    message = ok ? manager.GetNotice() : manager.GetMessage();
    return ok;
}

bool AX_XmiFileStore::LoadPackage(MModel& model, MPackage& package, const wxString& path,
                                  wxString& message)
{
    return Run(message, [&](AX_XmiManager& manager) {
        return manager.LoadModel(&model, &package, path, true);
    });
}

bool AX_XmiFileStore::SavePackage(MModel& model, MPackage& package, const wxString& path,
                                  wxString& message)
{
    AX_XmiManager manager;
    // The fourth argument is true for a managed package and false where Save writes the whole
    // model from its root.
    const bool ok = manager.SaveModel(&model, &package, path, true, false);
    message = ok ? manager.GetNotice() : manager.GetMessage();
    return ok;
}
