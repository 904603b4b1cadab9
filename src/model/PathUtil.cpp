/*
 * Works on path text, reads the file system and starts external programs; no state is kept between
 * calls. The text functions split and join at "/" only, so MakeRelativePath and RunExternalProgram
 * pass their input through NormalizePath before DirectoryOf cuts it. ReadDirEntries turns what
 * lstat and stat report into attribute bits, and IsWantedDirEntry later picks entries by those
 * bits alone, without going back to the disk.
 */
#include "model/PathUtil.h"

#include "platform/ProcessLauncher.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsAsciiUpper(wxUniChar c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsDriveStart(const wxString& path)
{
    return path.length() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || IsAsciiUpper(path[0]));
}

void RemoveLeadingSeparator(wxString& path)
{
    if (path.StartsWith("/"))
        path.erase(0, 1);
}

// True when `dir` is `base` or lies below it.
bool IsBelow(const wxString& dir, const wxString& base)
{
    if (base.empty() || !dir.StartsWith(base))
        return false;
    // The prefix must end at a separator: "/a/bc" starts with "/a/b", but the character at index 4
    // is "c", so it is not below it.
    return dir.length() == base.length() || base.EndsWith("/") || dir[base.length()] == '/';
}

} // namespace

void StripTrailingSeparator(wxString& path)
{
    if (path.length() >= 2 && path.EndsWith("/"))
        path.RemoveLast();
}

// One character in gives one character out, so lengths and positions found in the result also hold
// for the input.
wxString NormalizePath(const wxString& path, bool foldCase)
{
    wxString out;
    out.reserve(path.length());
    for (wxUniChar c : path) {
        if (c == '\\')
            c = '/';
        else if (foldCase && IsAsciiUpper(c))
            c = wxUniChar(static_cast<char>(c.GetValue() - 'A' + 'a'));
        out += c;
    }
    return out;
}

wxString ToComparablePath(const wxString& path)
{
    return NormalizePath(path, false);
}

void EnsureDotExtension(wxString& extension, const wxString& defaultExtension)
{
    // The default is filled in first so that it gets its dot too: an empty extension with default
    // "h" ends as ".h".
    if (extension.empty())
        extension = defaultExtension;
    if (!extension.StartsWith("."))
        extension.Prepend(".");
}

wxString DirectoryOf(const wxString& path)
{
    const int slash = path.Find('/', true);
    if (slash == wxNOT_FOUND)
        return wxString();
    // Left(0) would give an empty text, which callers take for a bare name without a directory.
    if (slash == 0)
        return "/";
    return path.Left(static_cast<size_t>(slash));
}

wxString MakeFilePath(const wxString& directory, const wxString& name, const wxString& extension)
{
    wxString path = directory;
    if (!path.empty() && !path.EndsWith("/"))
        path += '/';
    path += name;
    // The extension comes without its dot here: "h" gives "a.h", while ".h" would give "a..h".
    if (!extension.empty())
        path += "." + extension;
    return path;
}

bool FileExists(const wxString& path)
{
    struct stat status;
    if (::stat(path.utf8_str(), &status) == 0)
        return true;
    // ENOTDIR means that a part of the path before the last is not a directory. A refused access,
    // for example, counts as existing.
    return errno != ENOENT && errno != ENOTDIR;
}

bool MakeDirectory(const wxString& path, int mode)
{
    const wxScopedCharBuffer name = path.utf8_str();
    struct stat status;
    // A directory already there keeps the permissions it has; a file of that name makes mkdir fail
    // below.
    if (::stat(name, &status) == 0 && S_ISDIR(status.st_mode))
        return true;
    if (::mkdir(name, static_cast<mode_t>(mode)) != 0)
        return false;
    // mkdir leaves out what the process's file mode mask forbids.
    return ::chmod(name, static_cast<mode_t>(mode)) == 0;
}

bool ReadDirEntries(const wxString& directory, std::vector<DirEntry>& entries)
{
    DIR* dir = ::opendir(directory.utf8_str());
    if (!dir)
        return false;
    // Collected apart and swapped in at the end, so a directory that cannot be opened leaves the
    // caller's list as it was.
    std::vector<DirEntry> found;
    while (const dirent* item = ::readdir(dir)) {
        DirEntry entry;
        entry.name = wxString::FromUTF8(item->d_name);
        // FromUTF8 gives an empty text for bytes that are not valid UTF-8; Latin-1 has a character
        // for each byte.
        if (entry.name.empty())
            entry.name = wxString(item->d_name, wxConvISO8859_1);
        if (entry.name.StartsWith(".") && entry.name != "." && entry.name != "..")
            entry.attributes |= kDirEntryHidden;
        struct stat status;
        const wxString full = directory + "/" + entry.name;
        // lstat looks at the link itself, the stat below at its target, so a link to a directory
        // gets both bits, 0x30.
        if (::lstat(full.utf8_str(), &status) == 0 && S_ISLNK(status.st_mode))
            entry.attributes |= kDirEntryLink;
        if (::stat(full.utf8_str(), &status) == 0) {
            if (S_ISDIR(status.st_mode))
                entry.attributes |= kDirEntryDirectory;
            else if (!S_ISREG(status.st_mode))
                entry.attributes |= kDirEntrySpecial;
            if (!(status.st_mode & S_IWUSR))
                entry.attributes |= kDirEntryReadOnly;
        } else {
            // A dangling link or an entry gone meanwhile: nothing to open.
            entry.attributes |= kDirEntrySpecial;
        }
        found.push_back(entry);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    entries.swap(found);
    return true;
}

bool IsWantedDirEntry(const DirEntry& entry, int mode)
{
    if (mode == kWantDirectories)
        return (entry.attributes & kDirEntryDirectory) && entry.name != "." && entry.name != "..";
    return !(entry.attributes & (kDirEntryDirectory | kDirEntrySpecial));
}

wxString MakeRelativePath(const wxString& filePath, const wxString& baseDirectory)
{
    wxString dir = DirectoryOf(NormalizePath(filePath, false));
    wxString base = NormalizePath(baseDirectory, false);
    StripTrailingSeparator(dir);
    StripTrailingSeparator(base);

    wxString result = dir;
    // With base "/src", the file "/src/model/a.cpp" has the directory "/src/model", which leaves
    // "/model" and then "model". A file directly in the base gives an empty scope.
    if (base != "/" && IsBelow(ToComparablePath(dir), ToComparablePath(base)))
        result.erase(0, base.length());
    RemoveLeadingSeparator(result);
    // Outside the base a drive is dropped as well: "C:/work" becomes "/work", then "work".
    if (IsDriveStart(result))
        result.erase(0, 2);
    RemoveLeadingSeparator(result);
    RemoveLeadingSeparator(result);
    if (result == "/")
        result.clear();
    result.Replace("/", "::");
    return result;
}

bool RunExternalProgram(const wxString& program, const wxString& argument, bool wait)
{
    const wxString path = NormalizePath(program, false);
    if (!FileExists(path))
        return false;
    // Rebuilt from its parts; a program in the working directory is named
    // with "./" so that it is not looked for on the search path instead.
    wxString dir = DirectoryOf(path);
    // The root's length already counts its separator: "/tool" is cut at 1, "/usr/bin/tool" at 8 +
    // 1.
    wxString file = path.Mid(dir.empty() ? 0 : dir.length() + (dir == "/" ? 0 : 1));
    wxString ext;
    const int dot = file.Find('.', true);
    // A name ending in a dot stays whole, since MakeFilePath adds no dot for an empty extension.
    if (dot > 0 && static_cast<size_t>(dot) + 1 < file.length()) {
        ext = file.Mid(static_cast<size_t>(dot) + 1);
        file.Truncate(static_cast<size_t>(dot));
    }
    if (dir.empty())
        dir = ".";
    std::vector<wxString> argv{MakeFilePath(dir, file, ext)};
    if (!argument.empty())
        argv.push_back(argument);
    return ProcessLauncher::Run(argv, wait);
}

wxString FreeNameBeside(const wxString& path, const wxString& words)
{
    const wxFileName file(path);
    wxFileName name(file);
    name.SetName(file.GetName() + "-" + words);
    // Each try starts again from the original name, so numbers do not pile up: "a-old.txt",
    // "a-old-2.txt", "a-old-3.txt".
    for (int number = 2; wxFileExists(name.GetFullPath()); ++number)
        name.SetName(wxString::Format("%s-%s-%d", file.GetName(), words, number));
    return name.GetFullPath();
}
