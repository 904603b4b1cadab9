/*
 * Builds the user's working folder from the installed files and points the directory settings into
 * it. Three tables drive the work: the folders to make, the files to copy and the settings with
 * their folders. PutInPlace makes the folders before it copies, and it can be run again on an
 * existing base directory. PointDirectoriesAt changes only the settings and creates nothing on
 * disk.
 */
#include "app/BaseDirectory.h"

#include "model/PathUtil.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#ifndef KV_INSTALL_DIR
// Used when the build sets no folder; being relative, it is looked up from the current directory.
#define KV_INSTALL_DIR "share"
#endif

namespace BaseDirectory {

// Each folder named in the two tables below has to stand here too, since PutInPlace creates only
// these.
const std::vector<wxString>& Subfolders()
{
    static const std::vector<wxString> kFolders = {"backup", "system", "models",
                                                   "import", "src",    "data"};
    return kFolders;
}

const std::vector<InstallationFile>& InstallationFiles()
{
    static const std::vector<InstallationFile> kFiles = {
        {"data", "document.kvsc"},         {"data", "example.kvsc"},
        {"data", "namespace.kvsc"},        {"import", "TestImp.c"},
        {"import", "TestImp.cs"},          {"import", "TestImp.hpp"},
        {"import", "TestImp.java"},        {"import", "TestImp.vb"},
        {"models", "CBaseModel.xkvt"},     {"models", "CppBaseModel.xkvt"},
        {"models", "CSharpBaseModel.xkvt"}, {"models", "JavaBaseModel.xkvt"},
        {"models", "VBNetBaseModel.xkvt"}, {"models", "UML23.xkvd"},
        {"system", "code_c.txt"},          {"system", "code_cpp.txt"},
        {"system", "code_cs.txt"},         {"system", "code_h.txt"},
        {"system", "code_hpp.txt"},        {"system", "code_java.txt"},
        {"system", "code_vb.txt"},         {"system", "wspace.dat"},
    };
    return kFiles;
}

// Pairs a member of the settings with its folder; several members may share one. For the base
// "/home/u/kv", sourceDir becomes "/home/u/kv/src", while modelsDir and mpacksDir both become
// "/home/u/kv/models".
const std::vector<DirectorySetting>& DirectorySettings()
{
    static const std::vector<DirectorySetting> kSettings = {
        {&AX_ConfigRec::backupDir, "backup"}, {&AX_ConfigRec::systemDir, "system"},
        {&AX_ConfigRec::modelsDir, "models"}, {&AX_ConfigRec::mpacksDir, "models"},
        {&AX_ConfigRec::importDir, "import"}, {&AX_ConfigRec::sourceDir, "src"},
        {&AX_ConfigRec::documsDir, "data"},   {&AX_ConfigRec::scriptDir, "data"},
        {&AX_ConfigRec::exportDir, "data"},
    };
    return kSettings;
}

void PointDirectoriesAt(AX_ConfigRec& settings, const wxString& baseDirectory)
{
    wxString base = baseDirectory;
    StripTrailingSeparator(base);
    for (const DirectorySetting& setting : DirectorySettings())
        settings.*setting.field = base + "/" + setting.folder;
}

wxString DefaultInstallDirectory()
{
    // An installed program finds its files beside its own folder; one run
    // from the build tree takes the repository's folder.
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    // For a program in "/opt/kv/bin" this is "/opt/kv/bin/../share/korvanta". It counts as an
    // installation only if it has a "system" folder.
    const wxString installed = program.GetPath() + "/../share/korvanta";
    // The added slash makes wxFileName take "korvanta" as a folder; without it GetPath would drop
    // that part as a file name.
    if (!program.GetPath().empty() && wxDirExists(installed + "/system"))
        return wxFileName(installed + "/").GetPath();
    return wxString::FromUTF8(KV_INSTALL_DIR);
}

bool PutInPlace(const wxString& installDirectory, const wxString& baseDirectory,
                MissingSource missing, wxString* failedFile)
{
    // Emptied first so that the caller can tell the failures apart: a name means that this file
    // could not be copied, while false with an empty name means a folder problem.
    if (failedFile)
        failedFile->clear();
    wxLogNull quiet;  // failures are the caller's to report
    wxString base = baseDirectory;
    StripTrailingSeparator(base);
    wxString install = installDirectory;
    StripTrailingSeparator(install);
    // With an empty base the targets would begin at the root, as in "/system".
    if (base.empty())
        return false;
    if (!wxDirExists(base) && !wxFileName::Mkdir(base, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    for (const wxString& folder : Subfolders()) {
        if (!MakeDirectory(base + "/" + folder, wxS_DIR_DEFAULT))
            return false;
    }
    for (const InstallationFile& file : InstallationFiles()) {
        const wxString target = base + "/" + file.folder + "/" + file.name;
        // A file already there is kept, so the user's changes survive and a repeated run only
        // fills the gaps.
        if (FileExists(target))
            continue;
        const wxString source = install + "/" + file.folder + "/" + file.name;
        // In the other mode a missing source goes on to the copy, which fails and is reported by
        // name.
        if (missing == MissingSource::Skipped && !wxFileExists(source))
            continue;
        // The first failure ends the run. Files copied so far stay, and a later call continues
        // after them.
        if (!wxCopyFile(source, target, false)) {
            if (failedFile)
                *failedFile = file.name;
            return false;
        }
    }
    return wxDirExists(base + "/system");
}

} // namespace BaseDirectory
