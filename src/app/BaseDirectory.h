#pragma once
// The base directory under which the program keeps its working files: its
// subfolders and the files an installation brings into it (code templates,
// the workspace file, model templates, example sources and scripts). The
// installation folder of a program run from the repository is the
// repository's share/ folder.

#include "model/AX_ConfigRec.h"

#include <wx/string.h>

#include <vector>

namespace BaseDirectory {

// The subfolders of the base directory, in the order they are made.
const std::vector<wxString>& Subfolders();

struct InstallationFile
{
    wxString folder;
    wxString name;
};
// The files copied from the installation folder, each from and to the
// same-named subfolder, in the order they are copied.
const std::vector<InstallationFile>& InstallationFiles();

// The directory settings that point into the base directory, each with its
// subfolder.
struct DirectorySetting
{
    wxString AX_ConfigRec::*field;
    const char* folder;
};
const std::vector<DirectorySetting>& DirectorySettings();
// Points every directory setting at its subfolder of the base directory.
void PointDirectoriesAt(AX_ConfigRec& settings, const wxString& baseDirectory);

// The installation folder of a program that was not told another.
wxString DefaultInstallDirectory();

// What PutInPlace does with an installation file the installation folder
// does not have.
enum class MissingSource
{
    Fails,
    Skipped,
};

// Makes the base directory with its parents and its subfolders, then copies
// the installation files into it; a file that is there already is never
// replaced, so the user's own changes survive a repeated run. False at the
// first folder that cannot be made or file that cannot be copied; `failedFile`
// then names that file (empty for a folder).
bool PutInPlace(const wxString& installDirectory, const wxString& baseDirectory,
                MissingSource missing, wxString* failedFile = nullptr);

} // namespace BaseDirectory
