#pragma once
// The files below a folder as one value, so a generation can be compared with
// the one before it and a failure shows every file it wrote.

#include "codegen/CodegenFixture.h"

#include <wx/dir.h>

#include <map>
#include <string>

// Every file below the folder, by its path relative to it, with its bytes.
inline std::map<std::string, std::string> FolderTree(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files);
    std::map<std::string, std::string> tree;
    for (const wxString& file : files)
        tree[std::string(file.Mid(folder.length() + 1).utf8_str())] = ReadBytes(file);
    return tree;
}

// The files one after another, each behind a line that names it.
inline std::string FolderListing(const std::map<std::string, std::string>& tree)
{
    std::string text;
    for (const auto& [name, bytes] : tree)
        text += "==== " + name + "\n" + bytes;
    return text;
}
