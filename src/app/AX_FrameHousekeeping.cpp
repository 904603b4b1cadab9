// The main window's housekeeping: the automatic backup of a model with
// unsaved changes, and the setup of the base directory with its subfolders
// and the installation's files.

#include "app/AX_FileHistory.h"
#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Shell.h"
#include "app/AutomaticBackup.h"
#include "app/BaseDirectory.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_AskDialogs.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/PathUtil.h"
#include "platform/Prompt.h"
#include "shapes/AX_Settings.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace AutomaticBackup {

namespace {

// Empty means the real clock: ElapsedMilliseconds falls back to RealElapsed until a function is
// set here.
ElapsedFunction s_clock;
// Kept between ticks: `reference` is the reading from which the interval is counted, with 0 for a
// count not yet begun, and `running` turns away a call made while another is still at work.
State s_state;

// The real clock starts with the first use, near program start.
std::uint32_t RealElapsed()
{
    static wxStopWatch watch;
    // Whole milliseconds in 32 bits wrap to 0 after about 49.7 days. The reading is then below the
    // stored reference, which the backup takes as a restarted clock.
    return static_cast<std::uint32_t>(watch.TimeInMicro().GetValue() / 1000);
}

} // namespace

std::uint32_t ElapsedMilliseconds()
{
    return s_clock ? s_clock() : RealElapsed();
}

// Hands back the clock that was set before, so that a caller can put it back later; an empty
// function brings back the real clock.
ElapsedFunction SetElapsedClock(ElapsedFunction clock)
{
    ElapsedFunction before = std::move(s_clock);
    s_clock = std::move(clock);
    return before;
}

// The copy takes the model file's name and extension but not its directory: "/m/shop.xkvd" with
// "/b" gives "/b/~B_shop.xkvd". A model without a file gives "/b/~B_newmodel.xkvd", and a file
// without an extension gets "xkvd".
wxString BackupPath(const wxString& backupDirectory, const wxString& modelFile)
{
    wxString directory = backupDirectory;
    StripTrailingSeparator(directory);
    wxString name = "newmodel";
    wxString extension = "xkvd";
    if (!modelFile.empty()) {
        const wxFileName file(NormalizePath(modelFile, false), wxPATH_UNIX);
        name = file.GetName();
        if (file.HasExt())
            extension = file.GetExt();
    }
    return directory + "/~B_" + name + "." + extension;
}

std::uint32_t ReferenceTime()
{
    return s_state.reference;
}

void ResetState()
{
    s_state = State();
}

State& CurrentState()
{
    return s_state;
}

} // namespace AutomaticBackup

// Meant to be called again and again; most of the checks end the call early. Once `running` is
// set, each way out has to clear it, or no later call would get past the first check. A tick
// without unsaved changes leaves the reference alone, so a count already begun runs on.
void AX_Frame::AutomaticBackup()
{
    using namespace AutomaticBackup;
    State& state = CurrentState();
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    if (state.running || !model || !model->IsModified())
        return;
    state.running = true;
    const std::uint32_t now = ElapsedMilliseconds();
    // The first tick that sees unsaved changes only starts the count; a clock
    // that started again does the same.
    if (state.reference == 0 || state.reference > now) {
        state.reference = now;
        state.running = false;
        return;
    }
    // Division drops the started minute: 119,999 ms counts as 1, so an interval of 2 is due from
    // 120,000 ms on.
    const std::uint32_t minutes = (now - state.reference) / 1000 / 60;
    const AX_Settings* settings = Settings();
    const int interval = settings ? settings->backInter : 0;
    // Missing settings or an interval of 0 or less switch the backup off. The reference moves
    // along with the ticks, so switching it on later doesn't count the time spent off. Past this
    // point `settings` is not null.
    if (interval <= 0) {
        state.reference = now;
        state.running = false;
        return;
    }
    if (minutes < static_cast<std::uint32_t>(interval)) {
        state.running = false;
        return;
    }
    MGuard guard(true);
    if (!guard.MayProceed()) {
        // Still due: tried again at the next tick.
        state.reference += 30;
        state.running = false;
        return;
    }
    // The count restarts before the save is tried, so a missing directory or a failed save waits a
    // full interval instead of repeating its message at the next tick.
    state.reference = now;
    // Fetched again so that the save doesn't rest on the pointer taken before the guard.
    model = models->GetModel();
    if (!model) {
        state.running = false;
        return;
    }
    if (settings->backupDir.empty()) {
        Prompt().SetStatusText("Automatic backup not done, please verify settings.", 0);
        state.running = false;
        return;
    }
    const wxString path = BackupPath(settings->backupDir, model->GetFileName());
    // The copy holds the diagram layouts as last stored, and changes neither
    // the model's file, its unsaved-changes mark nor the workspace.
    const bool saved = models->SaveModelAs(path, false, true);
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->RefreshDiagrams(false);
    // The outcome goes to the status bar only, so a failed backup doesn't interrupt the user with
    // a box.
    Prompt().SetStatusText(saved ? "Automatic backup saved to " + path
                                 : "Automatic backup failed! (" + path + ")",
                           0);
    state.running = false;
}

void AX_Frame::OnSetupBaseDirectory(wxCommandEvent& /*event*/)
{
    SetupBaseDirectory(this);
}

// Asks for a directory, copies the installation's files there and only then points the settings at
// it, so a failed copy leaves them as they were.
void AX_Frame::SetupBaseDirectory(wxWindow* parent)
{
    MGuard guard;
    AX_Settings* settings = Settings();
    if (!guard.MayProceed() || !settings)
        return;
    // The setup goes on whatever the user answers about the current model.
    if (AX_ModelManager* models = ModelManager())
        models->NewModel(false);

    wxString install = settings->instDir;
    if (install.empty())
        install = BaseDirectory::DefaultInstallDirectory();
    wxString current = settings->baseDir;
    wxString proposal = current;
    const bool neverSetUp = current == AX_Shell::kBaseDirNeverSetUp;
    if (neverSetUp) {
        proposal = wxGetHomeDir() + "/Korvanta";
        // Without an earlier base directory, the installation directory stands in as the current
        // one for the comparison with the choice below.
        current = install;
    }
    // Both lose a trailing separator, as the choice does later, so "/data/" and "/data" compare as
    // the same directory.
    StripTrailingSeparator(current);
    StripTrailingSeparator(proposal);

    const wxString message =
        "To complete the installation, select directory under which Korvanta system and model "
        "\ndirectories will be created. Make sure the directory has read and write access. \nIf "
        "directory doesn't exist it will be created.\n\nTo see the actual settings, go to Tools "
        "- Options.\nIn case you want to reset the base directory later, press SHIFT-F7.";
    wxString chosen = proposal;
    // Cancelling the confirmation leads back to the directory dialog; cancelling the directory
    // dialog ends the setup.
    for (;;) {
        if (!AskDirectory(parent, "Select Korvanta Base Directory", message, chosen)) {
            // On a first setup, cancelling settles on the installation directory and saves it,
            // which replaces the never-set-up mark. A base directory set earlier stays.
            if (neverSetUp) {
                settings->baseDir = install;
                AX_Shell::SaveSettings(*settings, RecentModels());
            }
            return;
        }
        if (Prompt().MessageBox("Confirm Korvanta Base Directory.\nBase: " + chosen,
                                "Set Korvanta Base Directory",
                                wxOK | wxCANCEL | wxICON_QUESTION) == wxOK)
            break;
    }
    StripTrailingSeparator(chosen);
    if (chosen == current)
        return;

    wxString failedFile;
    // An empty choice fails before anything is copied, and the message then names no file.
    if (chosen.empty() ||
        !BaseDirectory::PutInPlace(install, chosen, BaseDirectory::MissingSource::Fails,
                                   &failedFile)) {
        Prompt().MessageBox("Could not copy system directories, settings not changed.\nError "
                            "occurred copying file: " +
                                failedFile +
                                "\nSee Tools - Options - Files for details.\nUse SHIFT+F7 to "
                                "set up base directory again.",
                            "Failed", wxOK | wxICON_ERROR);
        return;
    }
    // The values travel through a record: copied out, redirected to the new base, assigned back.
    // `baseDir` is set after that, so it holds the choice whatever the record carried, and saving
    // comes last to include it all.
    AX_ConfigRec record;
    settings->CopyValuesTo(record);
    BaseDirectory::PointDirectoriesAt(record, chosen);
    settings->Assign(record);
    settings->baseDir = chosen;
    AX_Shell::SaveSettings(*settings, RecentModels());
}
