// The life cycle of managed packages: packages kept in files of their own that
// are managed and unmanaged, loaded, unloaded and saved while the model stays
// open, and write-protected or unprotected (the root package through the model
// file).

#include "model/AX_ModelManager.h"

#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "model/ModelManagerTexts.h"
#include "model/PathVariables.h"
#include "model/SetAsideContents.h"
#include "platform/HeldFile.h"
#include "platform/Prompt.h"

#include <wx/filefn.h>

#include <memory>

namespace {

const wxString kPackageExtension = "xkvp";
const wxString kPackageFilter =
    "Korvanta Managed Package (*." + kPackageExtension + ")|*." + kPackageExtension;

void ErrorBox(const wxString& text, const wxString& title)
{
    Prompt().MessageBox(text, title, wxOK | wxICON_ERROR);
}

void PlainBox(const wxString& text, const wxString& title)
{
    Prompt().MessageBox(text, title, wxOK | wxCENTRE);
}

// Makes a directory the working directory while a selector is open and puts
// the previous one back afterwards.
class WorkingDirectoryScope
{
public:
    explicit WorkingDirectoryScope(const wxString& directory) : m_previous(wxGetCwd())
    {
        m_changed = !directory.empty() && wxDirExists(directory) &&
                    wxSetWorkingDirectory(directory);
    }
    ~WorkingDirectoryScope()
    {
        if (m_changed)
            wxSetWorkingDirectory(m_previous);
    }
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

private:
    wxString m_previous;
    bool m_changed = false;
};

} // namespace

// --- managing and unmanaging ---

wxString AX_ModelManager::AskManagedPackagePath(const MPackage& package, bool existing)
{
    wxString directory = ExpandMPacksPath(m_model->GetProperties().mpacksDir);
    StripTrailingSeparator(directory);
    wxString chosen;
    {
        WorkingDirectoryScope workingDirectory(directory);
        chosen = existing ? Prompt().FileSelector("Load Existing Managed Package", directory,
                                                  package.m_name, kPackageFilter,
                                                  kFileOpen | kFileMustExist)
                          : Prompt().FileSelector("Save Managed Package as", directory,
                                                  package.m_name, kPackageFilter,
                                                  kFileSave | kFileOverwritePrompt);
    }
    if (chosen.empty())
        return chosen;
    ChosenPath parts(chosen);
    parts.extension = kPackageExtension;
    return CollapseMPacksPath(parts.Path());
}

bool AX_ModelManager::ManagePackage(MPackage* package)
{
    if (!m_model || !package || package->m_managed)
        return false;
    const int answer = Prompt().MessageBox(
        "Do you want to use an existing package file and replace \ncurrent package with it?\n"
        "Answering 'no' will create a new package file.\n\nChoose existing package?",
        "Manage New Package", wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION);
    if (answer == wxCANCEL)
        return false;
    const bool existing = answer == wxYES;
    const wxString path = AskManagedPackagePath(*package, existing);
    if (path.empty())
        return false;
    MModel& model = *m_model;

    // The diagrams of the package show the contents about to be replaced.
    std::unique_ptr<SetAsideContents> setAside;
    if (existing) {
        DiagramStore().CloseDiagramsOf(package->m_uuid);
        setAside = std::make_unique<SetAsideContents>(model, *package);
    }
    bool accepted = false;
    {
        BusyScope busy;
        accepted = package->SetManaged(path);
    }
    model.SetModified(true);
    if (!accepted) {
        if (setAside)
            setAside->PutBack();
        ErrorBox(wxString('_', 57) + "\n" + path + "\n", "Manage Package failed");
        return false;
    }
    const bool ok = existing ? LoadManagedPackage(package) : SaveManagedPackage(package);
    if (ok) {
        ManagerStatus("Subpackage " + Visible(package->m_name) + " managed.");
    } else {
        // The file holds nothing of the package: it goes back to being an
        // ordinary part of the model with what it held, and no later save
        // writes to that file.
        if (package->Unmanage())
            package->m_packageFile.clear();
        if (setAside)
            setAside->PutBack();
    }
    setAside.reset();
    DiagramStore().RefreshTreeSubtree(package->m_uuid);
    return ok;
}

bool AX_ModelManager::UnmanagePackage(MPackage* package)
{
    if (!m_model || !package || !package->m_managed)
        return false;
    const wxString path = ExpandMPacksPath(package->m_packageFile);
    bool ok = false;
    {
        BusyScope busy;
        package->MoveProfileItems(nullptr, false);
        ok = package->Unmanage();
    }
    m_model->SetModified(true);
    if (ok)
        ManagerStatus("Subpackage " + Visible(package->m_name) + " unmanaged.");
    else
        ErrorBox(wxString('_', 57) + "\n" + path + "\n\n", "Unmanage Package failed");
    DiagramStore().RefreshTreeSubtree(package->m_uuid);
    return ok;
}

// --- loading, unloading and saving ---

bool AX_ModelManager::LoadManagedPackage(MPackage* package)
{
    if (!m_model || !package || !package->m_managed)
        return false;
    const bool reload = package->m_loaded;
    if (reload && !UnloadManagedPackage(package, false))
        return false;
    if (!package->PrepareLoad()) {
        ErrorBox(wxString(reload ? "Reloading" : "Loading") + " subpackage failed!", "Load failed");
        return false;
    }
    const wxString path = ExpandMPacksPath(package->m_packageFile);
    wxString message;
    bool ok = false;
    {
        BusyScope busy;
        if (IModelFileStore* store = GetFileStore())
            ok = store->LoadPackage(*m_model, *package, path, message);
        else
            message = "No package file reader is installed.";
    }
    if (ok) {
        DiagramStore().RefreshDiagrams(true);
        ManagerStatus("Subpackage " + Visible(package->m_name) + " loaded.");
    } else {
        // Nothing half-read stays in the model and the file's lock is let go,
        // so no later save can write the partial contents over the file. Should
        // even that fail, the package is kept from being written.
        if (!package->Unload())
            package->m_readOnly = true;
        ErrorBox(FailureDetails(path, message), "XMI Open failed");
    }
    DiagramStore().RefreshTreeSubtree(package->m_uuid);
    return ok;
}

bool AX_ModelManager::UnloadManagedPackage(MPackage* package, bool askToSave)
{
    if (!m_model || !package || !package->m_managed)
        return false;
    if (!package->m_loaded)
        return true;
    DiagramStore().CloseDiagramsOf(package->m_uuid);
    if (askToSave && !package->m_readOnly) {
        const int answer = Prompt().MessageBox("Save subpackage before unloading?", "Unload",
                                               wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (answer == wxCANCEL)
            return false;
        if (answer == wxYES && !SaveManagedPackage(package)) {
            DiagramStore().RefreshTreeSubtree(package->m_uuid);
            return false;
        }
    }
    const bool ok = package->Unload();
    if (ok) {
        DiagramStore().RefreshDiagrams(true);
        ManagerStatus("Subpackage " + Visible(package->m_name) + " unloaded.");
    } else {
        ErrorBox("Unloading package failed!", "Unload failed");
    }
    DiagramStore().RefreshTreeSubtree(package->m_uuid);
    return ok;
}

bool AX_ModelManager::SaveManagedPackage(MPackage* package)
{
    if (!m_model || !package || !package->m_managed)
        return false;
    if (package->m_readOnly) {
        PlainBox("Subpackage '" + Visible(package->m_name) + "' is READ-ONLY!", "Save failed");
        return false;
    }
    // An unloaded package holds nothing of its file: writing it would empty
    // the file.
    if (!package->m_loaded) {
        PlainBox("Subpackage '" + Visible(package->m_name) + "' is not loaded!", "Save failed");
        return false;
    }
    const wxString path = ExpandMPacksPath(package->m_packageFile);
    wxString message;
    bool ok = false;
    {
        BusyScope busy;
        DiagramStore().StoreOpenDiagrams();
        if (IModelFileStore* store = GetFileStore())
            ok = store->SavePackage(*m_model, *package, path, message);
        else
            message = "No package file writer is installed.";
    }
    if (ok) {
        const wxString saved = "Subpackage " + package->m_name + " saved.";
        ManagerStatus(saved);
        PlainBox(saved, "Xmi Save OK");
        // A successful save hands back only the warning about texts it
        // could not store as they are.
        if (!message.empty())
            Prompt().MessageBox(message, "Warning", wxOK | wxICON_WARNING);
    } else {
        ErrorBox(FailureDetails(path, message), "XMI Save failed");
    }
    return ok;
}

// --- protecting and unprotecting ---

namespace {

// What tells protecting and unprotecting apart.
struct ProtectionChange
{
    bool protect;
    // The package's file must be held open for writing (protect) or not at
    // all (unprotect); otherwise this box is shown.
    const char* heldFileError;
    const char* failureTitle;
    const char* permissionError;
    bool (*changePermissions)(const wxString& path);
    const char* done;
    const char* doneTitle;
};

const ProtectionChange kProtect{true,
                                "File is not open, probably read as read-only",
                                "Write Protect failed",
                                "Changing access permissions to read-only failed!",
                                &FilePermissions::MakeReadOnly,
                                " protected.",
                                "Protect OK"};

const ProtectionChange kUnprotect{false,
                                  "File open error, cannot unprotect!",
                                  "Write unprotect failed",
                                  "Changing access permissions to read-write failed!",
                                  &FilePermissions::MakeWritable,
                                  " unprotected.",
                                  "Unprotect OK"};

} // namespace

bool AX_ModelManager::ChangeProtection(MPackage* package, bool protect)
{
    const ProtectionChange& change = protect ? kProtect : kUnprotect;
    if (!m_model || !package)
        return false;
    const bool root = package->m_uuid == m_model->GetRoot()->m_uuid;
    if (!root && !package->m_managed)
        return false;
    if ((package->m_lockHandle != -1) != change.protect) {
        ErrorBox(change.heldFileError, change.failureTitle);
        return false;
    }
    // Taken before the model is closed or the package unloaded.
    const wxString name = package->m_name;
    wxString path;
    if (root) {
        path = m_model->GetFileName();
        if (!CloseModel(true))
            return false;
    } else {
        path = ExpandMPacksPath(package->m_packageFile);
        // A read-only package has nothing to save.
        if (!UnloadManagedPackage(package, change.protect))
            return false;
    }
    if (!change.changePermissions(path)) {
        ErrorBox(change.permissionError, change.failureTitle);
        return false;
    }
    const bool ok = root ? OpenModel(path) : LoadManagedPackage(package);
    if (ok) {
        const wxString done = "Package " + name + change.done;
        ManagerStatus(done);
        PlainBox(done, change.doneTitle);
    } else if (!root && !change.protect) {
        // The old root no longer exists after a failed model reopening, so
        // only a managed package can be let go of its file.
        const int answer = Prompt().MessageBox(
            "Would you like to force unmanage for the package?\n\n", "Unprotect failed",
            wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_EXCLAMATION);
        if (answer == wxYES)
            UnmanagePackage(package);
    }
    return ok;
}

bool AX_ModelManager::ProtectPackage(MPackage* package)
{
    return ChangeProtection(package, true);
}

bool AX_ModelManager::UnprotectPackage(MPackage* package)
{
    return ChangeProtection(package, false);
}
