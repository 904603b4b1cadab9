#pragma once
// Paths, directories and external programs. Paths on disk use "/"; a path
// stored in Windows form is brought to "/" by NormalizePath. Paths are compared
// exactly (letter case counts, as it does in the file system).

#include <wx/string.h>

#include <vector>

// Removes one final "/" from a path of two or more characters; "/" stays.
void StripTrailingSeparator(wxString& path);
// Every "\" and "/" becomes "/"; with `foldCase` the ASCII letters become
// lower case as well.
wxString NormalizePath(const wxString& path, bool foldCase);
// The form in which two paths are compared: separators unified, nothing else
// changed.
wxString ToComparablePath(const wxString& path);
// An empty extension takes the default; one without a leading "." gets one.
void EnsureDotExtension(wxString& extension, const wxString& defaultExtension);
// The directory part of a path: everything before its last "/" ("/" for a
// file in the root, empty for a bare name).
wxString DirectoryOf(const wxString& path);
// directory + "/" + name, then "." + extension when there is one.
wxString MakeFilePath(const wxString& directory, const wxString& name, const wxString& extension);

// A name beside the file that nothing takes yet, for a copy of it kept under
// a name of its own: "<name>-<words>.<extension>", or with "-2", "-3" ...
// after the words.
wxString FreeNameBeside(const wxString& path, const wxString& words);

// False only when the path does not exist; any other failure to look at it
// counts as existing.
bool FileExists(const wxString& path);
// True when the directory exists already; otherwise creates it (not its
// parents) and gives it exactly the permission mode.
bool MakeDirectory(const wxString& path, int mode);

// One entry of a directory listing with its attribute bits.
constexpr unsigned kDirEntryReadOnly = 0x01;
constexpr unsigned kDirEntryHidden = 0x02;
// Neither a regular file nor a directory (device, pipe, socket).
constexpr unsigned kDirEntrySpecial = 0x08;
constexpr unsigned kDirEntryDirectory = 0x10;
// A symbolic link; the other bits describe what it points to.
constexpr unsigned kDirEntryLink = 0x20;

struct DirEntry
{
    unsigned attributes = 0;
    wxString name;
};

// Modes of IsWantedDirEntry.
constexpr int kWantFiles = 0;
constexpr int kWantDirectories = 1;

// The entries of a directory ("." and ".." included), sorted by name; false
// when it cannot be read.
bool ReadDirEntries(const wxString& directory, std::vector<DirEntry>& entries);
// kWantDirectories: a directory other than "." and "..". Any other mode: an
// entry that is neither a directory nor special.
bool IsWantedDirEntry(const DirEntry& entry, int mode);

// The directory of a file relative to a base directory as a scope name:
// "model/util" below the base gives "model::util"; a directory outside the
// base gives its whole path without the leading "/".
wxString MakeRelativePath(const wxString& filePath, const wxString& baseDirectory);

// Starts the program with the argument (none when it is empty); with `wait`
// returns when it has ended. False when the program file does not exist or
// could not be started.
bool RunExternalProgram(const wxString& program, const wxString& argument, bool wait);
