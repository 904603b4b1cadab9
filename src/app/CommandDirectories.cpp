#include "app/CommandDirectories.h"

#include "model/PathUtil.h"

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
    if (!directory.empty() && wxDirExists(directory))
        wxSetWorkingDirectory(directory);
    return directory;
}
