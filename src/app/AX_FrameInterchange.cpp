// The main window's interchange commands: import and export of XMI files and
// of Rose petal models (.mdl), and the import of the tool's 2.x projects. Each picks its target package, asks for the
// file, prepares the model and hands the work to the XMI manager or the Rose
// importer and exporter. An import replaces the target's contents; importing
// into the root package starts a new model.

#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/CommandDirectories.h"
#include "diagrams/AX_DiagramManager.h"
#include "interchange/legacy/AX_ExtImporter.h"
#include "interchange/rose/AX_RoseExport.h"
#include "interchange/rose/AX_RoseImport.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/ImportSummary.h"
#include "platform/CharacterRule.h"
#include "platform/Prompt.h"

#include <functional>
#include <vector>

namespace {

// The directories of the last XMI and .mdl files chosen, each shared by the
// import and the export of its format and kept until the program ends.
wxString s_lastXmiDir;
wxString s_lastRoseDir;

const char* const kXmiWildcard = "XMI files (*.xmi)|*.xmi|XML files (*.xml)|*.xml|All files (*.*)|*.*";
const char* const kSelectPackage = "Select a package in the model tree first";

// The failure box text: a rule, the file and what the worker said.
wxString FailureDetails(const wxString& path, const wxString& message)
{
    return wxString('_', 57) + "\n" + CharacterRule::VisibleName(path) + "\n\n" + message + "\n";
}

// The export directory of the model, its path variables expanded once more.
wxString ExportDirectory(const AX_ModelManager& models)
{
    return ExpandExportPath(models.GetExportDirectory());
}

// The package selected in the model tree, or null.
MPackage* SelectedPackage(AX_ModelManager& models, AX_DiagramManager* diagrams)
{
    if (!diagrams)
        return nullptr;
    return dynamic_cast<MPackage*>(models.FindElement(diagrams->GetSelectedUuid()));
}

// The target of an import: the selected package, refused when it is missing
// or read-only.
MPackage* ImportTarget(AX_ModelManager& models, AX_DiagramManager* diagrams, const wxString& readOnlyText)
{
    MPackage* target = SelectedPackage(models, diagrams);
    if (!target) {
        Prompt().MessageBox(wxString(kSelectPackage) + ". (usually root)", "Hint", wxOK | wxICON_INFORMATION);
        return nullptr;
    }
    if (target->IsReadOnly(true)) {
        Prompt().MessageBox(readOnlyText, "Rejected", wxOK | wxICON_WARNING);
        return nullptr;
    }
    return target;
}

// After an import: the tree rebuilt and every open diagram redrawn with its
// texts rebuilt.
void RefreshAfterImport(AX_DiagramManager* diagrams)
{
    if (!diagrams)
        return;
    diagrams->RefreshAll();
    diagrams->RefreshDiagrams(true);
}

void Report(const wxString& text, const wxString& title)
{
    Prompt().SetStatusText(text, 0);
    Prompt().MessageBox(text, title, wxOK | wxICON_INFORMATION);
}

// What sets one import command apart from the other.
struct ImportCommand
{
    const char* readOnlyText;
    const char* dialogTitle;
    const char* wildcard;
    wxString* rememberedDirectory;
    // The importer keeps its quid map in the target's "load_quid" tag, which
    // must survive the emptying.
    bool keepsQuidMap;
    const char* busyText;
    const char* failureTitle;
    const char* successText;
    const char* successTitle;
    const char* failedText;
    // Reads the file into the target; on failure `message` says why.
    // `leftOut` counts what the file holds that the import did not read.
    std::function<bool(MModel& model, MPackage& target, const wxString& path, wxString& message,
                       ImportSummary& leftOut)>
        read;
    // Runs after an import that brought the file in.
    std::function<void(MModel& model)> after;
};

// The failure box's last line: a failed import has changed nothing.
wxString LeftAsItWas(const MPackage& target, bool atRoot)
{
    if (atRoot)
        return "Nothing was imported: the open model is as it was before.\n";
    return "Nothing was imported: the package " + target.GetName() + " holds what it held before.\n";
}

// One run of an import into the package selected in the model tree: the
// target checked, the file asked for, the target filled anew by the model
// manager (which leaves it as it was when the read fails), and the outcome
// reported.
void RunImport(AX_ModelManager& models, AX_DiagramManager* diagrams, const ImportCommand& command)
{
    MPackage* target = ImportTarget(models, diagrams, command.readOnlyText);
    if (!target)
        return;
    WorkingDirectoryScope workingDirectory;
    const wxString directory = StartDirectory(*command.rememberedDirectory, ExportDirectory(models));
    const wxString path =
        Prompt().FileSelector(command.dialogTitle, directory, wxString(), command.wildcard, kFileOpen);
    if (path.empty())
        return;
    const bool atRoot = target == models.GetModel()->GetRoot();
    wxString quids;
    if (command.keepsQuidMap)
        target->GetTag("load_quid", quids);

    AX_ModelManager::ImportResult result = AX_ModelManager::ImportResult::Failed;
    ImportSummary leftOut;
    wxString replaced;
    {
        BusyScope busy;
        Prompt().SetStatusText(command.busyText, 0);
        wxString message;
        result = models.ImportInto(
            target,
            [&](MModel& model, MPackage& package) {
                if (command.keepsQuidMap)
                    package.SetTag("load_quid", quids);
                if (atRoot)
                    model.AddStandardStereotypes();
            },
            [&](MModel& model, MPackage& package) { return command.read(model, package, path, message, leftOut); },
            &replaced);
        // A failed import has changed nothing, which the box says, and the
        // status bar under it says the same.
        if (result == AX_ModelManager::ImportResult::Failed)
            Prompt().SetStatusText(command.failedText, 0);
        if (result == AX_ModelManager::ImportResult::Failed)
            Prompt().MessageBox(FailureDetails(path, message) + "\n" + LeftAsItWas(*target, atRoot),
                                command.failureTitle, wxOK | wxICON_ERROR);
    }
    *command.rememberedDirectory = DirectoryOf(path);
    workingDirectory.Restore();
    if (result == AX_ModelManager::ImportResult::Kept) {
        // Nothing was read (the save question was cancelled): the busy text
        // goes with the command.
        Prompt().SetStatusText(wxEmptyString, 0);
        return;
    }
    if (result == AX_ModelManager::ImportResult::Imported) {
        models.SetModified(true);
        if (command.after)
            command.after(*models.GetModel());
    }
    RefreshAfterImport(diagrams);
    // The rebuilt tree selects the package imported into again, as it was
    // before the command: a next import goes there too, not to the root.
    if (diagrams && !atRoot)
        diagrams->SelectTreeItem(target->GetUuid(), false);
    if (result == AX_ModelManager::ImportResult::Imported) {
        // The user learns there, too, what the file holds that the model
        // now lacks.
        wxString text = command.successText + target->GetName();
        if (!leftOut.IsEmpty())
            text << ". " << leftOut.Text();
        if (!replaced.empty())
            text << ". " << replaced;
        Report(text, command.successTitle);
    } else {
        Prompt().SetStatusText(command.failedText, 0);
    }
}

// The open model's manager when a command may run on it now, or null.
AX_ModelManager* ModelForCommand(MGuard& guard)
{
    AX_ModelManager* models = ModelManager();
    if (!models || !models->GetModel() || !guard.MayProceed())
        return nullptr;
    return models;
}

} // namespace

void AX_Frame::OnImportXmi(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelForCommand(guard);
    if (!models)
        return;
    const ImportCommand command{"Cannot import XMI to read-only package!", "Import XMI to model", kXmiWildcard,
                          &s_lastXmiDir, false, "Importing XMI, please wait...", "XMI Import failed",
                          "XMI imported to package ", "XMI Import", "Importing XMI failed!",
                          [](MModel& model, MPackage& target, const wxString& path, wxString& message,
                             ImportSummary& leftOut) {
                              AX_XmiManager manager;
                              const bool ok = manager.ImportXmi(&model, &target, path);
                              message = manager.GetMessage();
                              leftOut = manager.GetLeftOut();
                              return ok;
                          },
                          {}};
    RunImport(*models, DiagramManager(), command);
}

void AX_Frame::OnExportXmi(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelForCommand(guard);
    if (!models)
        return;
    AX_DiagramManager* diagrams = DiagramManager();
    MPackage* target = SelectedPackage(*models, diagrams);
    if (!target) {
        Prompt().MessageBox(kSelectPackage, "Hint", wxOK | wxICON_INFORMATION);
        return;
    }
    const std::vector<wxString> versions = {"XMI 2.1", "XMI 2.0", "XMI 1.3", "XMI 1.2", "XMI 1.1"};
    const int chosen = Prompt().GetSingleChoice("XMI version", "Export XMI", versions, 0);
    if (chosen < 0 || chosen >= static_cast<int>(versions.size()))
        return;
    const wxString version = versions[chosen].Mid(4);

    WorkingDirectoryScope workingDirectory;
    const wxString directory = StartDirectory(s_lastXmiDir, ExportDirectory(*models));
    // The title names the package that will be written: only the selected
    // package is exported, not the whole model.
    const wxString path = Prompt().FileSelector("Export XMI from package " + target->GetName(), directory,
                                                wxString(), kXmiWildcard, kFileSave);
    if (path.empty())
        return;

    bool ok = false;
    wxString notice;
    {
        BusyScope busy;
        if (diagrams)
            diagrams->StoreOpenDiagrams();
        Prompt().SetStatusText("Exporting XMI, please wait...", 0);
        AX_XmiManager manager;
        ok = manager.ExportXmi(models->GetModel(), target, path, version);
        if (!ok)
            Prompt().MessageBox(FailureDetails(path, manager.GetMessage()), "XMI " + version + " export failed",
                                wxOK | wxICON_ERROR);
        else
            notice = manager.GetNotice();
    }
    s_lastXmiDir = DirectoryOf(path);
    workingDirectory.Restore();
    if (ok) {
        const wxString text = "XMI " + version + " exported from package " + target->GetName();
        Prompt().SetStatusText(text, 0);
        Prompt().MessageBox(text + "\nFile: " + CharacterRule::VisibleName(path), "XMI Export",
                            wxOK | wxICON_INFORMATION);
        if (!notice.empty())
            Prompt().MessageBox(notice, "Warning", wxOK | wxICON_WARNING);
    } else {
        Prompt().SetStatusText("Exporting XMI " + version + " failed!", 0);
    }
}

void AX_Frame::OnImportRose(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelForCommand(guard);
    if (!models)
        return;
    const ImportCommand command{"Cannot import .mdl to read-only package!", "Import .mdl (Rose) file to model",
                          "MDL files (*.mdl)|*.mdl|CAT files (*.cat)|*.cat|All files (*.*)|*.*",
                          &s_lastRoseDir, true, "Importing Rose .mdl, please wait...",
                          "Rose .mdl Import failed", "Rose .mdl file imported to package ",
                          "Rose .mdl import successful", "Importing Rose .mdl failed!",
                          [](MModel& model, MPackage& target, const wxString& path, wxString& message,
                             ImportSummary& leftOut) {
                              AX_RoseImport importer;
                              const bool ok = importer.Import(&model, &target, path);
                              message = importer.Log();
                              leftOut = importer.LeftOut();
                              return ok;
                          },
                          // Every relationship is moved under its source,
                          // whatever the import said.
                          [](MModel& model) {
                              const AX_ConfigRec* settings = AX_ConfigRec::Current();
                              model.OrganizeRelationships(settings && settings->WantsDiagnostics());
                          }};
    RunImport(*models, DiagramManager(), command);
}

void AX_Frame::OnExportRose(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelForCommand(guard);
    if (!models)
        return;
    AX_DiagramManager* diagrams = DiagramManager();
    MPackage* target = SelectedPackage(*models, diagrams);
    if (!target) {
        if (Prompt().MessageBox("Use model root?\n", "Rose Export", wxYES_NO | wxCANCEL | wxICON_QUESTION) != wxYES)
            return;
        target = models->GetModel()->GetRoot();
    }

    WorkingDirectoryScope workingDirectory;
    const wxString directory = StartDirectory(s_lastRoseDir, ExportDirectory(*models));
    // A selector for a file to write, whose button says so; the exporter
    // itself asks before it replaces a file.
    const wxString path = Prompt().FileSelector("Export .MDL (Rose) from model", directory, wxString(),
                                                "MDL files (*.mdl)|*.mdl|All files (*.*)|*.*", kFileSave);
    if (path.empty())
        return;

    bool ok = false;
    {
        BusyScope busy;
        if (diagrams)
            diagrams->StoreOpenDiagrams();
        Prompt().SetStatusText("Exporting .MDL, please wait...", 0);
        AX_RoseExport exporter;
        ok = exporter.Export(target, path);
        if (!ok)
            Prompt().MessageBox(FailureDetails(path, exporter.Warnings()), ".MDL export failed",
                                wxOK | wxICON_ERROR);
    }
    s_lastRoseDir = DirectoryOf(path);
    workingDirectory.Restore();
    RefreshAfterImport(diagrams);
    if (ok)
        Report("Rose .mdl file exported to " + path, ".MDL export successful");
    else
        Prompt().SetStatusText("Exporting Rose .mdl failed!", 0);
}

void AX_Frame::OnImportLegacyProject(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelForCommand(guard);
    if (!models)
        return;
    AX_DiagramManager* diagrams = DiagramManager();
    Prompt().MessageBox("Please note this is only a semi-automatic tool to help migrating to the\n"
                        "new XMI based model system. Only use case, class, package and component diagrams\n"
                        "are supported, some details may not be converted.\n",
                        "Import legacy 2.x project", wxOK | wxICON_INFORMATION);

    // The project is chosen before the open model is replaced: cancelling
    // the file dialog leaves the user's model as it was.
    WorkingDirectoryScope workingDirectory;
    wxString noneRemembered;
    const wxString directory = StartDirectory(noneRemembered, ExportDirectory(*models));
    const wxString path = Prompt().FileSelector("Import Korvanta 2.x project to model", directory, wxString(),
                                                "Korvanta 2.x project (*.kpf)|*.kpf|All files (*.*)|*.*",
                                                kFileOpen);
    if (path.empty())
        return;
    // A cancelled save question keeps the open model: the import stops
    // rather than empty it.
    if (!models->NewModel(false))
        return;
    if (diagrams)
        diagrams->RefreshAll();
    MModel* model = models->GetModel();
    if (!model)
        return;
    if (diagrams)
        diagrams->CloseDiagramsOf(wxString());
    MPackage* root = model->GetRoot();
    root->Clear();
    model->AddStandardStereotypes();
    models->SetModified(true);

    bool ok = false;
    {
        BusyScope busy;
        Prompt().SetStatusText("Importing Korvanta 2.x, please wait...", 0);
        AX_ExtImporter importer;
        ok = importer.ImportProject(model, root, path);
        if (!ok)
            Prompt().MessageBox(wxString('_', 57) + "\n" + path + "\n\n", "Project import failed",
                                wxOK | wxICON_ERROR);
    }
    workingDirectory.Restore();
    RefreshAfterImport(diagrams);
    if (ok)
        Report("Project imported to model " + root->GetName(), "Project Import");
    else
        Prompt().SetStatusText("Importing Korvanta 2.x failed!", 0);
}
