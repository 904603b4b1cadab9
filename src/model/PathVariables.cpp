/*
 * Expands the directory variables in stored paths, collapses managed-package paths again, and
 * picks the folders for choosers and log files. The five path expanders differ only in the
 * variable names and record fields they hand to Expand, which runs ReplacePathPart three times,
 * each pass working on the result of the one before. The directories are fetched from the current
 * model and settings on each call, so nothing is cached here. Without a current model or settings
 * they come back empty, which ReplacePathPart takes as "replace nothing".
 */
#include "model/PathVariables.h"

#include "model/AX_ConfigRec.h"
#include "model/MModel.h"
#include "model/ModelRec.h"
#include "model/PathUtil.h"

#include "platform/PlatformPath.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

const char* const kModelFileDir = "${MODELFILEDIR}";

bool IsVariable(const wxString& part)
{
    return part.StartsWith("${") && part.EndsWith("}");
}

// ASCII letters in lower case; every other character (and so every position)
// stays as it is.
wxString AsciiLower(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += (c >= 'A' && c <= 'Z') ? wxUniChar(static_cast<char>(c.GetValue() + 32)) : c;
    return out;
}

// A directory as it goes into a path: "/" separators, no trailing separator.
wxString AsDirectory(const wxString& stored)
{
    wxString dir = PlatformPath::FromStored(stored);
    StripTrailingSeparator(dir);
    return dir;
}

wxString ModelDirectory(wxString ModelRec::*field)
{
    MModel* model = MModel::Current();
    return model ? AsDirectory(model->GetProperties().*field) : wxString();
}

wxString BaseDirectory(wxString AX_ConfigRec::*field)
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings ? AsDirectory(settings->*field) : wxString();
}

wxString ModelFileDirectory()
{
    MModel* model = MModel::Current();
    if (!model)
        return wxString();
    // The stored name is converted before its directory is cut off, and AsDirectory then drops the
    // trailing separator.
    return AsDirectory(DirectoryOf(PlatformPath::FromStored(model->GetFileName())));
}

wxString Expand(const wxString& path, const char* modelVariable, wxString ModelRec::*modelField,
                const char* baseVariable, wxString AX_ConfigRec::*baseField)
{
    // The model's directory goes in first because it may itself hold one of the later variables.
    // With the source directory "${BASESOURCEDIR}/x" and the base "/src", "${MODELSOURCEDIR}/a.h"
    // becomes "${BASESOURCEDIR}/x/a.h" and then "/src/x/a.h".
    wxString result = ReplacePathPart(PlatformPath::FromStored(path), modelVariable,
                                      ModelDirectory(modelField));
    result = ReplacePathPart(result, baseVariable, BaseDirectory(baseField));
    return ReplacePathPart(result, kModelFileDir, ModelFileDirectory());
}

} // namespace

wxString ReplacePathPart(const wxString& path, const wxString& part, const wxString& replacement)
{
    wxString result = path;
    if (!replacement.empty() && !part.empty()) {
        const bool variable = IsVariable(part);
        // The search runs on folded copies but the cut is made in the original, so folding must
        // keep every position. For "${modelsourcedir}/a.h" the 17-character variable is found at
        // 0, and Mid(17) keeps "/a.h".
        const wxString where = variable ? AsciiLower(path) : ToComparablePath(path);
        const wxString what = variable ? AsciiLower(part) : ToComparablePath(part);
        const size_t at = where.find(what);
        if (at != wxString::npos)
            result = path.Left(at) + replacement + path.Mid(at + part.length());
    }
    // Runs even when nothing was replaced.
    StripTrailingSeparator(result);
    return result;
}

wxString ModelFolderOrHome()
{
    const wxString folder = ModelFileDirectory();
    if (!folder.empty() && wxDirExists(folder))
        return folder;
    return wxGetHomeDir();
}

wxString LogFolder()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    wxString folder = settings ? settings->modelsDir : wxString();
    StripTrailingSeparator(folder);
    if (folder.empty() || !wxFileName(folder).IsAbsolute() || !wxDirExists(folder))
        folder = wxFileName::GetTempDir();
    // The temporary folder may come with a trailing separator, and LogFilePath adds its own.
    StripTrailingSeparator(folder);
    return folder;
}

wxString LogFilePath(const wxString& name)
{
    return LogFolder() + "/" + name;
}

wxString ExpandMPacksPath(const wxString& path)
{
    return Expand(path, "${MODELMPACKSDIR}", &ModelRec::mpacksDir, "${BASEMPACKSDIR}",
                  &AX_ConfigRec::mpacksDir);
}

wxString ExpandSourcePath(const wxString& path)
{
    return Expand(path, "${MODELSOURCEDIR}", &ModelRec::sourceDir, "${BASESOURCEDIR}",
                  &AX_ConfigRec::sourceDir);
}

wxString ExpandDocumsPath(const wxString& path)
{
    return Expand(path, "${MODELDOCUMSDIR}", &ModelRec::documsDir, "${BASEDOCUMSDIR}",
                  &AX_ConfigRec::documsDir);
}

wxString ExpandScriptPath(const wxString& path)
{
    return Expand(path, "${MODELSCRIPTDIR}", &ModelRec::scriptDir, "${BASESCRIPTDIR}",
                  &AX_ConfigRec::scriptDir);
}

wxString ExpandExportPath(const wxString& path)
{
    return Expand(path, "${MODELEXPORTDIR}", &ModelRec::exportDir, "${BASEEXPORTDIR}",
                  &AX_ConfigRec::exportDir);
}

wxString CollapseMPacksPath(const wxString& path)
{
    const wxString base = BaseDirectory(&AX_ConfigRec::mpacksDir);
    const wxString packs =
        ReplacePathPart(ModelDirectory(&ModelRec::mpacksDir), "${BASEMPACKSDIR}", base);
    wxString result = path;
    // A one-character directory such as "/" would match the first separator of almost any path:
    // "/a/b" would turn into "${MODELMPACKSDIR}a/b".
    if (packs.length() > 1)
        result = ReplacePathPart(result, packs, "${MODELMPACKSDIR}");
    // Unlike the step above, this one expands. It comes last so that a directory still holding the
    // variable is compared with the path before the variable is gone from it.
    return ReplacePathPart(result, kModelFileDir, ModelFileDirectory());
}
