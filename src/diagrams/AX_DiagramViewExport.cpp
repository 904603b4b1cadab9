// The view's picture export commands and the diagram manager's export of
// every open diagram.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/MGuard.h"
#include "model/PathVariables.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// This platform has no metafiles: the vector picture it offers is SVG.
constexpr const char* kExportWildcard =
    "SVG picture (*.svg)|*.svg|Windows Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|"
    "JPG image (*.jpg)|*.jpg";

// Makes the folder current for the lifetime of the object, as the file
// selector starts there, and puts the earlier one back.
class WorkingDirectoryScope
{
public:
    explicit WorkingDirectoryScope(const wxString& directory) : m_previous(wxGetCwd())
    {
        if (!directory.empty() && wxDirExists(directory))
            wxSetWorkingDirectory(directory);
    }
    ~WorkingDirectoryScope() { wxSetWorkingDirectory(m_previous); }
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

private:
    wxString m_previous;
};

} // namespace

void AX_DiagramView::OnExportDiagram(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_canvas || !m_diagram)
        return;
    wxFileName proposed(ExpandExportPath(m_diagram->GetExportFile()));
    // A model without an export folder of its own proposes the folder of its
    // file, never the file system's root.
    if (proposed.GetPath().empty() || !wxDirExists(proposed.GetPath()))
        proposed.SetPath(ModelFolderOrHome());
    WorkingDirectoryScope directory(proposed.GetPath());
    const wxString file =
        Prompt().FileSelector("Export Diagram", proposed.GetPath(), proposed.GetFullName(),
                              kExportWildcard, kFileSave | kFileOverwritePrompt);
    if (file.empty())
        return;
    {
        BusyScope busy;
        SetExportMode(true);
        m_diagram->Export(file, wxFileName(file).GetExt(), true);
        SetExportMode(false);
    }
    m_canvas->Refresh();
    m_diagram->Refresh(true);
}

void AX_DiagramView::OnExportAllDiagrams(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_DiagramManager* manager = AX_DiagramManager::Current();
    if (!guard.MayProceed() || !manager)
        return;
    bool done = false;
    {
        BusyScope busy;
        SetExportMode(true);
        done = manager->ExportAllDiagrams();
        SetExportMode(false);
    }
    if (m_canvas)
        m_canvas->Refresh();
    Prompt().SetStatusText(done ? "All diagrams exported." : "Failed to export all diagrams!", 0);
}

bool AX_DiagramManager::ExportAllDiagrams()
{
    bool done = true;
    for (AX_Diagram* diagram : GetOpenDocuments()) {
        if (!diagram)
            continue;
        const wxString path = ExpandExportPath(diagram->GetExportFile());
        if (!diagram->Export(path, wxFileName(path).GetExt(), false))
            done = false;
    }
    return done;
}
