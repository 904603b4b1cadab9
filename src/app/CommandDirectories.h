#pragma once
// What the file commands of the main window share: the working directory put
// back however a command ends, and the directory a file dialog starts in.

#include <wx/string.h>

// Puts the working directory back however the command ends.
class WorkingDirectoryScope
{
public:
    WorkingDirectoryScope();
    ~WorkingDirectoryScope() { Restore(); }
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;
    void Restore() const;

private:
    wxString m_saved;
};

// The directory a file dialog starts in: the directory remembered from the
// command's last run while it still exists (one that has gone is forgotten),
// otherwise `fallback`; one trailing separator removed. It becomes the working
// directory while the dialog is open.
wxString StartDirectory(wxString& remembered, const wxString& fallback);
