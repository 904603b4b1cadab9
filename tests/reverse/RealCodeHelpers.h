#pragma once
// Shared by the tests that read installed code of other projects: loading a
// file through the preprocessor with a macro settings text, and counting what
// universal-ctags finds in the same file (run from an argument vector; a
// missing ctags fails the test).

#include "support/TestEnvironment.h"
#include "platform/ProcessLauncher.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <map>
#include <string>

namespace revtest {

inline wxString ReadText(const wxString& path)
{
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes))
        return wxString();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// Kind letter -> number of tags that universal-ctags writes for the file.
inline std::map<char, int> CtagsKinds(const std::vector<wxString>& options, const wxString& file)
{
    kvtest::TempDir dir;
    const wxString tags = dir.File("tags");
    std::vector<wxString> argv = {"ctags", "--fields=k", "-f", tags};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(file);
    int exitCode = -1;
    const bool started = ProcessLauncher::Run(argv, true, &exitCode);
    EXPECT_TRUE(started && exitCode == 0) << "universal-ctags is needed (tools/setup.sh installs it)";
    std::map<char, int> kinds;
    const wxString text = ReadText(tags);
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.Mid(start, end - start);
        start = end + 1;
        if (line.StartsWith("!_"))
            continue;
        const size_t mark = line.rfind(";\"\t");
        if (mark != wxString::npos && mark + 3 < line.length())
            ++kinds[static_cast<char>(line[mark + 3])];
    }
    return kinds;
}

// A macro settings text as ctags options: "OF(args) args" becomes
// "-D" "OF(args)=args".
inline std::vector<wxString> CtagsMacroOptions(const wxString& macroText)
{
    std::vector<wxString> options;
    for (wxString line : wxSplit(macroText, '\n', 0)) {
        line.Trim(true).Trim(false);
        if (line.empty())
            continue;
        size_t nameEnd = line.find(' ');
        const size_t open = line.find('(');
        if (open != wxString::npos && (nameEnd == wxString::npos || open < nameEnd))
            nameEnd = line.find(')', open) + 1;
        const wxString name = line.Left(nameEnd);
        wxString value = nameEnd < line.length() ? line.Mid(nameEnd) : wxString();
        value.Trim(true).Trim(false);
        options.push_back("-D");
        options.push_back(name + "=" + value);
    }
    return options;
}

inline std::vector<wxString> FilesIn(const wxString& folder, const wxString& pattern, bool withSubfolders = false)
{
    wxArrayString found;
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &found, pattern, withSubfolders ? wxDIR_FILES | wxDIR_DIRS : wxDIR_FILES);
    found.Sort();
    return std::vector<wxString>(found.begin(), found.end());
}

} // namespace revtest
