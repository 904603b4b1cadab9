#include "model/AX_ModelManager.h"

#include "model/AX_ConfigRec.h"
#include "model/DanglingRecords.h"
#include "model/IDiagramStore.h"
#include "model/IModelDialogs.h"
#include "model/IModelShell.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTextUtil.h"
#include "model/ModelManagerTexts.h"
#include "model/ModelRec.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/FileIo.h"
#include "platform/CNumber.h"
#include "platform/Prompt.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace {

IModelFileStore* s_fileStore = nullptr;

// The directory in which the user last picked a file to open; kept until the
// program ends, not in the settings.
wxString s_lastModelsDir;

const wxString kModelFilter =
    "Korvanta Model (*.xkvd)|*.xkvd|Korvanta Model Template (*.xkvt)|*.xkvt";
const wxString kModelExtension = "xkvd";
const wxString kTemplateExtension = "xkvt";
const wxString kNeverNamed = "new_model";

wxString SettingsModelsDir()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    wxString directory = settings ? settings->modelsDir : wxString();
    StripTrailingSeparator(directory);
    return directory;
}

void Status(const wxString& text)
{
    ManagerStatus(text);
}

// The default file name of the selectors: the model's name without blanks,
// tabs or line breaks.
wxString DefaultFileName(MModel& model)
{
    return StripWhitespace(model.GetProperties().modelName, true);
}

// The file name the open selector offers: that of the new model an open
// starts from.
wxString NewModelFileName()
{
    ModelRec record;
    record.SetNewModel(wxString());
    return StripWhitespace(record.modelName, true);
}

void ForgetLockHandles(MElement* element)
{
    auto* package = dynamic_cast<MPackage*>(element);
    if (!package)
        return;
    package->m_lockHandle = -1;
    for (MElement* member : package->m_members)
        ForgetLockHandles(member);
}

// Closes every file the model holds open and forgets the handles its packages
// kept of them, so no package later uses or closes a number the system has
// given to another file. False when a close failed.
bool ReleaseFileLocks(MModel& model)
{
    const bool closed = model.CloseFiles();
    if (model.HasRoot())
        ForgetLockHandles(model.GetRoot());
    return closed;
}


// The file a path names, through symbolic links; the path itself when it
// names nothing.
wxString ResolvedPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.utf8_str(), resolved))
        return wxString::FromUTF8(resolved);
    return path;
}

// A newer save held open while the open model closes. A save of that model
// (its close question answered Yes) does not overwrite it: it moves it to
// the name kept for it beside the model file first. The held descriptor
// keeps its bytes whatever happens to its names, so they can still go where
// the user chose, or back under their own name when the close did not
// happen.
class HeldSave
{
public:
    explicit HeldSave(const LeftSaveChoice& choice) : m_names{choice.cache, choice.newerSave}
    {
        if (choice.cache.empty())
            return;
        m_fd = FileIo::Open(choice.cache, O_RDONLY);
        if (m_fd >= 0 && FileIo::Operations().Status(m_fd, m_status) != 0) {
            FileIo::Close(m_fd);
            m_fd = -1;
        }
    }
    ~HeldSave()
    {
        if (m_fd >= 0)
            FileIo::Close(m_fd);
    }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    bool IsHeld() const { return m_fd >= 0; }
    // Puts the save at `destination`: renamed there from the name that still
    // leads to it, otherwise written there from what is held.
    bool PlaceAt(const wxString& destination) const
    {
        if (m_fd < 0)
            return false;
        for (const wxString& name : m_names)
            if (Names(name))
                return destination == name || FileIo::Rename(name, destination);
        std::string bytes;
        return FileIo::ReadWhole(m_fd, bytes) &&
               FileIo::ReplaceFile(destination, bytes, FileIo::kCopyRoad);
    }

private:
    bool Names(const wxString& name) const
    {
        struct stat now {};
        return !name.empty() && FileIo::Operations().PathStatus(name.utf8_str(), now) == 0 &&
               now.st_dev == m_status.st_dev && now.st_ino == m_status.st_ino;
    }

    std::vector<wxString> m_names;
    int m_fd = -1;
    struct stat m_status {};
};

// The renames of the user's choice, once the open model has closed.
void PlaceLeftSave(const LeftSaveChoice& choice, const HeldSave& held)
{
    if (choice.openSave) {
        if (FileIo::Rename(choice.target, choice.oldFile)) {
            if (held.PlaceAt(choice.target))
                return;
            FileIo::Rename(choice.oldFile, choice.target);
        }
        held.PlaceAt(choice.cache);
        Prompt().MessageBox("The newer save could not take the model file's place; the model "
                            "file opens.\nThe newer save stays in\n" + choice.cache,
                            "Newer save found", wxOK | wxICON_WARNING);
        return;
    }
    // Kept under a name of its own, so the next save does not take it for a
    // left cache file and remove it.
    if (!held.PlaceAt(choice.newerSave)) {
        held.PlaceAt(choice.cache);
        Prompt().MessageBox("The newer save could not be kept as " + choice.newerSave +
                                "\nIt stays in\n" + choice.cache,
                            "Newer save found", wxOK | wxICON_WARNING);
    }
}

} // namespace

IModelFileStore* AX_ModelManager::GetFileStore()
{
    return s_fileStore;
}

IModelFileStore* AX_ModelManager::SetFileStore(IModelFileStore* store)
{
    IModelFileStore* before = s_fileStore;
    s_fileStore = store;
    return before;
}

AX_ModelManager::AX_ModelManager() = default;

AX_ModelManager::~AX_ModelManager()
{
    DestroyModel();
}

void AX_ModelManager::SetModified(bool modified)
{
    if (m_model)
        m_model->SetModified(modified);
}

MModel& AX_ModelManager::StartNewModel()
{
    m_model = std::make_unique<MModel>();
    MModel::SetCurrent(m_model.get());
    m_model->InitNewModel();
    return *m_model;
}

void AX_ModelManager::DestroyModel()
{
    if (!m_model)
        return;
    // The model's destructor frees the whole tree at once.
    if (MModel::Current() == m_model.get())
        MModel::SetCurrent(nullptr);
    m_model.reset();
}

// --- closing ---

bool AX_ModelManager::CloseModel(bool cancelAllowed)
{
    bool saved = true;
    if (!AskToSaveBeforeClosing(cancelAllowed, saved))
        return false;
    return CloseWithoutAsking(cancelAllowed) && saved;
}

bool AX_ModelManager::AskToSaveBeforeClosing(bool cancelAllowed, bool& saved)
{
    saved = true;
    if (!m_model)
        return true;
    if (m_model->IsModified() && !m_model->GetRoot()->IsFullyReadOnly()) {
        long style = wxYES_NO | wxICON_QUESTION;
        if (cancelAllowed)
            style |= wxCANCEL;
        const int answer =
            Prompt().MessageBox("Model has changed.\nSave it before closing?", "Close model", style);
        if (answer == wxCANCEL)
            return false;
        // Saved while its diagrams are still open, so their layout goes into
        // the file; a failed save that may be cancelled leaves them open.
        if (answer == wxYES) {
            saved = SaveModel();
            if (!saved && cancelAllowed)
                return false;
        }
    }
    return true;
}

bool AX_ModelManager::CloseWithoutAsking(bool cancelAllowed)
{
    if (!m_model)
        return true;
    bool result = true;
    DiagramStore().CloseDiagramsOf(wxEmptyString);
    if (!ReleaseFileLocks(*m_model)) {
        Prompt().MessageBox("Closing model files failed!\n", "Problem", wxOK | wxICON_WARNING);
        if (cancelAllowed)
            return false;
        result = false;
    }
    ModelShell().SetDocumentation("<no selection>");
    Status("Closing model...");
    {
        BusyScope busy;
        DestroyModel();
    }
    Status(wxEmptyString);
    return result;
}

// --- new and open ---

bool AX_ModelManager::NewModel(bool fromTemplate)
{
    MGuard guard;
    if (!guard.MayProceed())
        return false;
    if (!CloseModel(true))
        return false;
    ModelShell().ClearWorkspace();
    MModel& model = StartNewModel();
    model.SetModified(false);
    if (const AX_ConfigRec* settings = AX_ConfigRec::Current()) {
        ModelRec record = model.GetProperties();
        record.codeLanguage = settings->codeLang;
        model.SetProperties(record);
    }
    DiagramStore().RefreshAll();
    if (!fromTemplate)
        return true;
    const wxString templatePath = ModelDialogs().SelectModelTemplate();
    if (templatePath.empty())
        return true;
    // A template that cannot be read leaves a model without a file name
    // (OpenModel sees to that): the template file itself is never the
    // target of a later save.
    if (!OpenModel(templatePath))
        return false;
    MModel& opened = *m_model;
    MPackage* root = opened.GetRoot();
    if (!ReleaseFileLocks(opened)) {
        Prompt().MessageBox("Problems with closing template model!\n", "Problem",
                            wxOK | wxICON_WARNING);
        opened.SetFileName(wxEmptyString);
        return false;
    }
    // An unnamed copy of the template: its first save asks for a file name.
    opened.SetFileName(wxEmptyString);
    // A template that names no script directory leaves the new model with
    // the base directory's, where the shipped scripts are and where a script
    // may write its output.
    if (opened.GetProperties().scriptDir.empty()) {
        ModelRec record = opened.GetProperties();
        record.scriptDir = "${BASESCRIPTDIR}";
        opened.SetProperties(record);
    }
    root->m_lockHandle = -1;
    root->m_fileChanged = false;
    opened.SetModified(false);
    return true;
}

wxString AX_ModelManager::AskOpenPath()
{
    wxString directory = SettingsModelsDir();
    // Before any choice of this run, the selector starts where the open
    // model is, as a user of the desktop expects; the models folder is the
    // start without one.
    if (m_model && !m_model->GetFileName().empty()) {
        const wxString folder = wxPathOnly(m_model->GetFileName());
        if (!folder.empty() && wxDirExists(folder))
            directory = folder;
    }
    if (!s_lastModelsDir.empty()) {
        if (wxDirExists(s_lastModelsDir))
            directory = s_lastModelsDir;
        else
            s_lastModelsDir.clear();
    }
    StripTrailingSeparator(directory);
    if (!directory.empty() && !wxDirExists(directory)) {
        Prompt().MessageBox("Cannot open directory: " + directory, "Models directory",
                            wxOK | wxICON_WARNING);
        directory = ModelFolderOrHome();
    }
    const wxString chosen =
        Prompt().FileSelector("Open model", directory, NewModelFileName(), kModelFilter,
                              kFileOpen | kFileMustExist);
    if (chosen.empty())
        return chosen;
    const ChosenPath parts(chosen);
    s_lastModelsDir = parts.folder;
    return parts.Path();
}

bool AX_ModelManager::OpenModel(const wxString& givenPath)
{
    // Held exclusively: while the file is read the event loop runs, and
    // nothing it starts may close or replace the model being filled.
    MGuard guard(true);
    if (!guard.MayProceed())
        return false;
    const bool fresh = !m_model;
    if (fresh)
        StartNewModel();
    // The file is chosen and read before the open model is closed: a
    // cancelled choice or a file that cannot be read leaves the user's model
    // open as it was.
    wxString path = givenPath;
    if (path.empty()) {
        path = AskOpenPath();
        if (path.empty()) {
            if (fresh)
                DiagramStore().RefreshAll();
            return false;
        }
    }
    // A file of another kind is refused before anything is read of it.
    if (RefusesFile(path))
        return false;
    const LeftSaveChoice left = AskLeftSave(path);
    MModel* const previous = m_model.get();
    // The open model is this file: what it saves on closing is what the
    // file then holds, so the file is read again once it has closed.
    const bool sameFile = previous && !previous->GetFileName().empty() &&
                          ResolvedPath(previous->GetFileName()) == ResolvedPath(path);
    // Files are renamed only once the open model has closed, so a cancelled
    // or failed close leaves every file as it was. The file read first tells
    // whether it can be opened at all; it is read again after the renames,
    // and holds none of its locks meanwhile, so that a save on closing is
    // not kept from the files.
    const bool readAgain = sameFile || !left.cache.empty();
    const HeldSave held(left);
    std::unique_ptr<MModel> opened;
    wxString message;
    auto release = [&] {
        if (!opened)
            return;
        ReleaseFileLocks(*opened);
        // The model's destructor frees the whole tree at once.
        MModel::SetCurrent(nullptr);
        opened.reset();
    };
    auto read = [&](const wxString& from) {
        opened = std::make_unique<MModel>();
        MModel::SetCurrent(opened.get());
        opened->InitNewModel();
        opened->ResetRoot();
        opened->AddStandardStereotypes();
        opened->SetFileName(path);
        Status("Opening XMI file " + path);
        message.clear();
        bool ok = false;
        {
            BusyScope busy;
            if (s_fileStore)
                ok = s_fileStore->Load(*opened, from, message);
            else
                message = "No model file reader is installed.";
        }
        return ok;
    };
    // The status bar says what the box says while the box is up.
    auto failed = [&] {
        Status("Failed to open XMI file " + path);
        Prompt().MessageBox(FailureDetails(path, message), "XMI Open failed",
                            wxOK | wxICON_WARNING);
    };
    if (!read(left.openSave && held.IsHeld() ? left.cache : path)) {
        release();
        MModel::SetCurrent(previous);
        failed();
        return false;
    }
    if (readAgain)
        release();
    MModel::SetCurrent(previous);
    if (!CloseModel(true)) {
        release();
        MModel::SetCurrent(previous);
        // A save on closing may have removed the newer save's file.
        if (held.IsHeld())
            held.PlaceAt(left.cache);
        Status(wxEmptyString);
        return false;
    }
    if (held.IsHeld())
        PlaceLeftSave(left, held);
    if (readAgain && !read(path)) {
        release();
        StartNewModel();
        DiagramStore().RefreshAll();
        failed();
        return false;
    }
    m_model = std::move(opened);
    MModel::SetCurrent(m_model.get());
    // A file of an older build may keep records of elements deleted before
    // deletions took their records along; they go now, and the model counts
    // as changed, so that a save keeps the mended file.
    const int dropped = DropDanglingRecords(*m_model);
    {
        BusyScope busy;
        DiagramStore().RefreshAll();
    }
    m_model->SetModified(dropped > 0);
    ModelShell().SetWorkspaceModelPath(path);
    wxString status = message.empty() ? "Opened XMI file " + path
                                      : "Opened XMI file " + path + ". " + message;
    // Each sentence ends with its own full stop; the status bar shows them in
    // one line.
    if (dropped > 0)
        status += ". Removed " +
                  CNumber::Counted(dropped, "diagram record that pointed", "diagram records that pointed") +
                  " at deleted elements.";
    if (const std::uintmax_t freed = RemoveLeftFiles(*m_model, path); freed > 0)
        status += (dropped > 0 ? " " : ". ") + LeftFilesFreedText(freed);
    Status(status);
    return true;
}

std::uintmax_t AX_ModelManager::RemoveLeftFiles(MModel& model, const wxString& path)
{
    if (!s_fileStore)
        return 0;
    std::uintmax_t freed = s_fileStore->RemoveLeftFiles(path);
    // The managed packages' files, and the reports in the model's
    // documentation folder.
    std::function<void(MElement*)> packages = [&](MElement* element) {
        auto* package = dynamic_cast<MPackage*>(element);
        if (!package)
            return;
        if (package->m_managed && !package->m_packageFile.empty())
            freed += s_fileStore->RemoveLeftFiles(ExpandMPacksPath(package->m_packageFile));
        for (MElement* member : package->m_members)
            packages(member);
    };
    packages(model.GetRoot());
    const wxString documents = ExpandDocumsPath(model.GetProperties().documsDir);
    if (!documents.empty() && !documents.Contains("${") && wxFileName(documents).IsAbsolute())
        freed += s_fileStore->RemoveLeftFilesIn(documents);
    return freed;
}

LeftSaveChoice AX_ModelManager::AskLeftSave(const wxString& path)
{
    LeftSaveChoice choice;
    choice.cache = s_fileStore ? s_fileStore->LeftSave(path) : wxString();
    if (choice.cache.empty())
        return choice;
    // Beside the file the path leads to: a link stays a link, and the
    // renames stay inside the file's own file system.
    choice.target = ResolvedPath(path);
    choice.oldFile = FreeNameBeside(choice.target, "before-interrupted-save");
    choice.newerSave = FreeNameBeside(choice.target, "interrupted-save");
    const int answer = Prompt().MessageBox(
        "A newer complete save of this model was left by an interrupted save:\n" + choice.cache +
            "\n\nOpen that save?\nYes opens it and keeps the model file as it was in\n" +
            choice.oldFile + "\nNo opens the model file and keeps the newer save in\n" +
            choice.newerSave,
        "Newer save found", wxYES_NO | wxICON_QUESTION);
    choice.openSave = answer == wxYES;
    return choice;
}

bool AX_ModelManager::RefusesFile(const wxString& path)
{
    wxString message;
    if (!s_fileStore || s_fileStore->CanOpen(path, message))
        return false;
    Status("Failed to open XMI file " + path);
    Prompt().MessageBox(FailureDetails(path, message), "XMI Open failed", wxOK | wxICON_WARNING);
    return true;
}

// --- saving ---

wxString AX_ModelManager::AskSavePath()
{
    const wxString chosen =
        Prompt().FileSelector("Save model as", SettingsModelsDir(), DefaultFileName(*m_model),
                              kModelFilter, kFileSave | kFileOverwritePrompt);
    if (chosen.empty())
        return chosen;
    ChosenPath parts(chosen);
    if (parts.extension != kModelExtension && parts.extension != kTemplateExtension)
        parts.extension = kModelExtension;
    return parts.Path();
}

bool AX_ModelManager::WriteModel(const wxString& path, bool copy, wxString& message)
{
    BusyScope busy;
    if (!s_fileStore) {
        message = "No model file writer is installed.";
        return false;
    }
    return s_fileStore->Save(*m_model, path, copy, message);
}

void AX_ModelManager::ReportSaveFailure(const wxString& path, const wxString& message,
                                        bool backup)
{
    Prompt().MessageBox(FailureDetails(path, message),
                        backup ? "XMI Automatic backup failed" : "XMI Save failed",
                        wxOK | wxICON_WARNING);
    Status((backup ? "Failed to save backup XMI file " : "Failed to save XMI file ") + path);
}

bool AX_ModelManager::SaveModelAs(const wxString& givenPath, bool plainSave, bool backup)
{
    if (!m_model || (givenPath.empty() && backup))
        return false;
    // Held exclusively: the writer lets the event loop run, and nothing it
    // starts may change or free the model being written.
    MGuard guard(true);
    if (!guard.MayProceed())
        return false;
    MModel& model = *m_model;
    MPackage* root = model.GetRoot();
    wxString path = givenPath;

    // What a file chosen here changes, put back when the save does not happen.
    struct Before
    {
        wxString fileName;
        bool readOnly = false;
        wxString modelName;
        wxString rootName;
    };
    std::optional<Before> before;
    auto restore = [&] {
        if (!before)
            return;
        model.SetFileName(before->fileName);
        root->m_readOnly = before->readOnly;
        if (root->m_name != before->rootName) {
            root->SetName(before->rootName, true);
            ModelRec record = model.GetProperties();
            record.modelName = before->modelName;
            model.SetProperties(record);
        }
    };

    bool fileChanged = false;
    if (path.empty()) {
        path = AskSavePath();
        if (path.empty())
            return false;
        before = Before{model.GetFileName(), root->m_readOnly, model.GetProperties().modelName,
                        root->m_name};
        if (path != model.GetFileName()) {
            root->m_readOnly = false;
            fileChanged = true;
        }
        model.SetFileName(path);
        if (model.GetProperties().modelName == kNeverNamed) {
            const wxString name = ChosenPath(path).name;
            root->SetName(name, true);
            ModelRec record = model.GetProperties();
            record.modelName = name;
            model.SetProperties(record);
        }
        // A file chosen by the user is written even when the model is read-only.
        plainSave = false;
    }

    if (!backup) {
        if (model.IsOldFormat()) {
            const int answer = Prompt().MessageBox(
                "Model was originally created with older version of Korvanta.\n"
                "When you save the model, it will be stored in new format and\n"
                "cannot be loaded anymore with earlier versions.\n"
                "Save model in new UML/XMI 2.1 format?\n",
                "Save Model", wxYES_NO | wxICON_QUESTION);
            if (answer != wxYES) {
                restore();
                return false;
            }
        }
        DiagramStore().StoreOpenDiagrams();
    }
    if (plainSave && root->IsFullyReadOnly()) {
        Prompt().MessageBox(
            FailureDetails(path, "Model and all its managed subpackages are READ-ONLY!"),
            "XMI Save failed", wxOK | wxICON_WARNING);
        return false;
    }
    const bool copy = backup || path != model.GetFileName();
    // Saved as onto its own file, a model whose file is read-only (or held by
    // another instance) would write nothing: the writer only goes through the
    // managed packages of a read-only root.
    if (!plainSave && !copy && root->m_readOnly) {
        ReportSaveFailure(path, "Model file is READ-ONLY!", backup);
        restore();
        return false;
    }
    if (!backup) {
        Status("Saving XMI file " + path + ", please wait...");
        DiagramStore().RefreshDiagrams(false);
    }
    wxString message;
    const bool written = WriteModel(path, copy, message);
    if (written && !backup) {
        model.SetModified(false);
        ModelShell().SetWorkspaceModelPath(path);
        // Said once, by the save the user asked for; a backup written by the
        // timer never opens a box.
        if (!message.empty())
            Prompt().MessageBox(message, "Warning", wxOK | wxICON_WARNING);
    }
    if (!written) {
        ReportSaveFailure(path, message, backup);
        restore();
    }
    if (!backup) {
        model.SetOldFormat(false);
        if (fileChanged)
            DiagramStore().RefreshAll();
    }
    // Said last: the refresh after a new file clears the status bar.
    if (written && !backup)
        Status("Saved XMI file " + path);
    return written;
}

bool AX_ModelManager::SaveModel()
{
    MGuard guard(true);
    if (!guard.MayProceed() || !m_model)
        return false;
    const bool written = SaveModelAs(m_model->GetFileName(), true, false);
    DiagramStore().RefreshDiagrams(false);
    return written;
}

// --- model properties ---

bool AX_ModelManager::EditModelProperties()
{
    if (!m_model)
        return false;
    MModel& model = *m_model;
    MPackage* root = model.GetRoot();
    ModelRec record = model.GetProperties();
    record.modelName = root->m_name;
    record.documentation = root->m_documentation;
    const bool readOnly = root->m_readOnly;
    if (readOnly)
        Prompt().MessageBox("Read-only model root!", "Warning", wxOK | wxICON_WARNING);
    const bool confirmed = ModelDialogs().EditModelProperties(record, root);
    if (confirmed && !readOnly) {
        model.SetModified(true);
        root->SetName(record.modelName, true);
        root->SetDocumentation(record.documentation);
        model.SetProperties(record);
        DiagramStore().UpdateTreeItem(root->m_uuid);
    }
    return confirmed;
}
