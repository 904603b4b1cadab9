#include "app/CommandDirectories.h"

#include "model/PathUtil.h"
#include "model/PathVariables.h"

#include <wx/filefn.h>

WorkingDirectoryScope::WorkingDirectoryScope() : m_saved(wxGetCwd())
{
}

void WorkingDirectoryScope::Restore() const
{
    if (!m_saved.empty())
        wxSetWorkingDirectory(m_saved);
}

wxString StartDirectory(wxString& remembered, const wxString& fallback)
{
    wxString directory = fallback;
    if (!remembered.empty()) {
        if (FileExists(remembered))
            directory = remembered;
        else
            remembered.clear();
    }
    StripTrailingSeparator(directory);
    // A setting that names no folder that exists opens the chooser in the
    // model's folder rather than wherever the program happens to run.
    if (directory.empty() || !wxDirExists(directory))
        directory = ModelFolderOrHome();
    if (!directory.empty() && wxDirExists(directory))
        wxSetWorkingDirectory(directory);
    return directory;
}
