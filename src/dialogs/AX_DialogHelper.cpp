#include "dialogs/AX_DialogHelper.h"

#include "dialogs/AX_Dialog.h"
#include "model/CloneItems.h"
#include "model/AX_ConfigRec.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "model/ModelRec.h"
#include "model/PathUtil.h"
#include "platform/Prompt.h"

#include <wx/filefn.h>

#include <memory>

namespace {

AX_DialogHelper::ModelDialogRun s_modelDialogRun;

const wxString kReadOnlySuffix = "  (readonly)";

} // namespace

AX_DialogHelper::ModelDialogRun AX_DialogHelper::SetModelDialogRun(ModelDialogRun run)
{
    ModelDialogRun before = std::move(s_modelDialogRun);
    s_modelDialogRun = std::move(run);
    return before;
}

bool AX_DialogHelper::EditModelProperties(ModelRec& record, MPackage* root)
{
    if (!root)
        return false;
    const bool readOnly = root->m_readOnly;
    // Taking the profile items out of the lookup maps and back counts as a
    // change of the model; only an applied edit may leave it modified.
    MModel* model = MModel::Current();
    const bool wasModified = model && model->IsModified();
    std::unique_ptr<MPackage> copy(static_cast<MPackage*>(root->Clone()));
    // While the copy is edited, only the root's own profile items stand in
    // the model's lookup maps (none of the copy's).
    root->UnregisterProfileItems();
    CloneItems(root->m_stereotypes, copy->m_stereotypes);
    CloneItems(root->m_datatypes, copy->m_datatypes);
    const wxString title = "Korvanta Model" + wxString(readOnly ? kReadOnlySuffix : "");
    int command = kDialogCancel;
    if (s_modelDialogRun)
        command = s_modelDialogRun(title, record, *copy);
    else
        Prompt().MessageBox("The model properties dialog is not available yet.", title,
                            wxOK | wxICON_INFORMATION);
    const bool confirmed = command != kDialogCancel;
    const bool applied = confirmed && !readOnly;
    if (applied) {
        root->Assign(*copy);
        CloneItems(copy->m_stereotypes, root->m_stereotypes);
        CloneItems(copy->m_datatypes, root->m_datatypes);
    }
    copy.reset();
    root->RegisterProfileItems();
    if (model)
        model->SetModified(applied || wasModified);
    return confirmed;
}

wxString AX_DialogHelper::SelectModelTemplate()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    wxString directory = settings ? settings->modelsDir : wxString();
    StripTrailingSeparator(directory);
    std::vector<DirEntry> entries;
    if (!ReadDirEntries(directory, entries)) {
        Prompt().MessageBox("Cannot open directory " + directory, "Problem",
                            wxOK | wxICON_EXCLAMATION);
        return wxString();
    }
    // The user picks a template by its name; the folder is the same for all
    // and a long path would push the names out of the list's view.
    std::vector<wxString> paths;
    std::vector<wxString> names;
    for (const DirEntry& entry : entries)
        if (IsWantedDirEntry(entry, kWantFiles) && wxMatchWild("*.xkvt", entry.name, true)) {
            paths.push_back(MakeFilePath(directory, entry.name, wxString()));
            names.push_back(entry.name.BeforeLast('.'));
        }
    if (paths.empty())
        return wxString();
    const int chosen = Prompt().GetSingleChoice("Select model template (ESC for empty model)",
                                                "New Model", names, 0);
    return chosen >= 0 && chosen < static_cast<int>(paths.size()) ? paths[chosen] : wxString();
}
