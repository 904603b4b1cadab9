// The main window's script command: picks a script file, runs it through the
// script runner against the open model and reports the outcome.

#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/CommandDirectories.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/Prompt.h"
#include "script/AX_ScriptEngine.h"

#include <wx/filefn.h>

namespace {

// The directory of the last script chosen, kept until the program ends.
wxString s_lastScriptDir;

// Without the dot, because the file filter puts "*." in front of it.
const char* const kScriptExtension = "kvsc";

} // namespace

void AX_Frame::OnRunScript(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    if (!model)
        return;
    MGuard guard;
    if (!guard.MayProceed())
        return;

    // Declared outside the block so that the path outlives the working directory scope, which ends
    // before the script runs.
    wxString path;
    {
        WorkingDirectoryScope workingDirectory;
        const wxString directory =
            StartDirectory(s_lastScriptDir, ExpandScriptPath(model->GetProperties().scriptDir));
        const wxString extension = kScriptExtension;
        path = Prompt().FileSelector("Run KorvantaScript", directory, wxString(),
                                     "KorvantaScripts (*." + extension + ")|*." + extension +
                                         "|All files (*.*)|*.*",
                                     kFileOpen);
        // A cancelled dialog returns before the remembered directory is touched.
        if (path.empty())
            return;
        s_lastScriptDir = DirectoryOf(path);
    }

    AX_DiagramManager* diagrams = DiagramManager();
    // The script starts from the element selected in the tree if that is a container. With no
    // selection, an element that isn't found or one that is no container, it still runs, with an
    // empty start.
    wxString startUuid = diagrams ? diagrams->GetSelectedUuid() : wxString();
    const MElement* start = startUuid.empty() ? nullptr : models->FindElement(startUuid);
    if (!start || !start->IsContainer())
        startUuid.clear();

    // Lives until the report below, which reads the error text and the output file's name from it.
    AX_ScriptEngine engine;
    const bool ok = engine.Run(*models, startUuid, path);
    // Done whatever the outcome, since a run that failed may already have changed elements; the
    // open diagrams follow once the result has been reported.
    if (diagrams)
        diagrams->RefreshTreeItemTexts(false, nullptr);
    const wxString outputFile = engine.GetOutputFileName();
    if (ok) {
        Prompt().MessageBox("KorvantaScript completed successfully.\nSee output in file: " + outputFile,
                            "KorvantaScript", wxOK | wxICON_INFORMATION);
    } else {
        wxString text = "KorvantaScript run failed!\n" + engine.GetError() + "\n";
        // A failed run may have no output file to name, and the line is then left out.
        if (!outputFile.empty())
            text += "See output in file: " + outputFile;
        Prompt().MessageBox(text, "KorvantaScript", wxOK | wxICON_WARNING);
    }
    if (diagrams)
        diagrams->RefreshDiagrams(true);
}
