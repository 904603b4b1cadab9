/*
 * Runs one import into the target package of the current model, passes on the importer's result,
 * and reports the path and log only on failure.
 */
#include "app/AX_RoseImportCommand.h"

#include "interchange/rose/AX_RoseImport.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Prompt.h"

bool AX_RoseImportCommand::Import(MPackage& target, const wxString& path)
{
    AX_RoseImport importer;
    const bool ok = importer.Import(MModel::Current(), &target, path);
    if (!ok)
        Prompt().MessageBox(wxString('_', 57) + "\n" + path + "\n\n" + importer.Log(), "Rose .mdl Import failed",
                            wxOK | wxICON_WARNING);
    return ok;
}
