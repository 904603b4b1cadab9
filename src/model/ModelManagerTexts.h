#pragma once
// Small helpers shared by the model manager's source files: the failure
// details of its message boxes, its status texts and the splitting of a path
// chosen in a file selector.

#include "model/PathUtil.h"
#include "platform/CharacterRule.h"
#include "platform/Prompt.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <cstdint>

// A name or path as a message shows it (see CharacterRule::VisibleName).
inline wxString Visible(const wxString& name)
{
    return CharacterRule::VisibleName(name);
}

// The details of a failed load or save, below a line of underscores.
inline wxString FailureDetails(const wxString& path, const wxString& message)
{
    return wxString('_', 57) + "\n" + Visible(path) + "\n\n" + message + "\n";
}

// Text in the first field of the main window's status bar.
inline void ManagerStatus(const wxString& text)
{
    Prompt().SetStatusText(text, 0);
}

// What the status bar says of the temporary files that interrupted writes
// left and that were removed: the space freed.
inline wxString LeftFilesFreedText(std::uintmax_t bytes)
{
    wxString size;
    if (bytes < 1024)
        size = wxString::Format("%llu bytes", static_cast<unsigned long long>(bytes));
    else if (bytes < 1024 * 1024)
        size = wxString::FromCDouble(static_cast<double>(bytes) / 1024, 1) + " KB";
    else
        size = wxString::FromCDouble(static_cast<double>(bytes) / (1024 * 1024), 1) + " MB";
    return "Removed temporary files left by interrupted writes: " + size + " freed";
}

// A path chosen in a file selector, split into its parts and rebuilt from
// them.
struct ChosenPath
{
    explicit ChosenPath(const wxString& chosen)
    {
        wxFileName::SplitPath(chosen, &folder, &name, &extension);
    }
    wxString Path() const { return MakeFilePath(folder, name, extension); }

    wxString folder;
    wxString name;
    wxString extension;
};
