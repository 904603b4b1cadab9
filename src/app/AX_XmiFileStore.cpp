/*
 * Loads and saves from the model's root with a manager made for the single call, whose message is
 * handed out after success and failure alike.
 */
#include "app/AX_XmiFileStore.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"

bool AX_XmiFileStore::Load(MModel& model, const wxString& path, wxString& message)
{
    AX_XmiManager manager;
    const bool ok = manager.LoadModel(&model, model.GetRoot(), path, false);
    message = manager.GetMessage();
    return ok;
}

bool AX_XmiFileStore::Save(MModel& model, const wxString& path, bool copy, wxString& message)
{
    AX_XmiManager manager;
    const bool ok = manager.SaveModel(&model, model.GetRoot(), path, false, copy);
    message = manager.GetMessage();
    return ok;
}
