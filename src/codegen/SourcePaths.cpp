/*
 * Computes where the source file of a model element lies and how generated files name each other.
 * GetElementSourcePath takes an explicit file or hands the qualified name to MakeSourceFilePath,
 * which turns packages into directories and fills in the model's path pattern below
 * SourceRootDirectory. IncludePathBetween uses the same root to form relative include paths. Most
 * results depend on the current model, so one must be open; without it the functions return "ERR"
 * or an empty text.
 */
#include "codegen/SourcePaths.h"

#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"

#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/tokenzr.h>

namespace {

constexpr int kMaxDirectoryDepth = 50;
constexpr int kDirectoryMode = 0755;

// Separators "/", a drive prefix of an older model ("D:") dropped.
wxString NormalizePattern(const wxString& pattern)
{
    wxString result = NormalizePath(pattern, false);
    // "D:/src/(FILE)" becomes "/src/(FILE)", which MakeSourceFilePath then takes as absolute.
    if (result.length() >= 2 && result[1] == ':' && wxIsalpha(result[0]))
        result = result.Mid(2);
    return result;
}

// Characters that file systems refuse or shells misread.
wxString MakeFileNameCharsSafe(const wxString& text)
{
    wxString result = text;
    // Each character is replaced by one other, so the length stays the same: "List<int>" becomes
    // "List{int}".
    result.Replace("<", "{");
    result.Replace(">", "}");
    result.Replace("*", "x");
    result.Replace("?", "q");
    result.Replace("|", "I");
    return result;
}

void CollapseSeparators(wxString& path)
{
    // One pass only halves a longer run ("a////b" gives "a//b"), so it repeats until nothing is
    // replaced.
    while (path.Replace("//", "/") > 0) {
    }
}

} // namespace

bool SplitAtLastScope(const wxString& name, wxString& scope, wxString& last)
{
    int level = 0;
    // Scans from the right, so '>' opens a bracket level and '<' closes it. In "a::Map<b::C>" the
    // inner "::" is met at level 1 and skipped, giving scope "a" and last name "Map<b::C>". The
    // loop stops at index 1 because it reads the character before.
    for (size_t i = name.length(); i-- > 1;) {
        const wxUniChar c = name[i];
        if (c == '>')
            ++level;
        else if (c == '<')
            --level;
        else if (c == ':' && name[i - 1] == ':' && level == 0) {
            scope = name.Left(i - 1);
            last = name.Mid(i + 1);
            return true;
        }
    }
    scope.clear();
    last = name;
    return false;
}

wxString SafePathComponent(const wxString& name)
{
    wxString component = name;
    component.Replace("/", "_");
    component.Replace("\\", "_");
    if (component.empty())
        return "_";
    // A name of dots only would mean the current or parent directory, so ".." becomes "__". "../x"
    // has already turned into ".._x" and needs no more.
    if (component.find_first_not_of('.') == wxString::npos)
        component = wxString('_', component.length());
    return component;
}

wxString ResolveSourceDirectory(const wxString& expanded)
{
    wxString directory = NormalizePath(expanded, false);
    if (directory == "~" || directory.StartsWith("~/")) {
        wxString home = NormalizePath(wxGetHomeDir(), false);
        StripTrailingSeparator(home);
        // Dropping only the "~" keeps the slash after it: "~/src" gives the home folder plus
        // "/src".
        return home + directory.Mid(1);
    }
    // A text that still holds "${" has a variable without a value; putting a folder in front would
    // not make it a usable path.
    if (directory.empty() || directory.Contains("${") || wxFileName(directory).IsAbsolute())
        return directory;
    const wxString folder = ExpandSourcePath("${MODELFILEDIR}");
    // Without a known model folder the directory stays relative.
    if (folder.empty() || folder.Contains("${"))
        return directory;
    wxString base = NormalizePath(folder, false);
    StripTrailingSeparator(base);
    // "./src" is joined as "src", and "." alone stands for the model's folder itself.
    while (directory.StartsWith("./"))
        directory = directory.Mid(2);
    return directory == "." ? base : base + "/" + directory;
}

wxString SourceRootDirectory()
{
    MModel* model = MModel::Current();
    return model ? ResolveSourceDirectory(ExpandSourcePath(model->GetProperties().sourceDir)) : wxString();
}

wxString IncludePathBetween(const wxString& fromFile, const wxString& toFile)
{
    const wxString from = NormalizePath(fromFile, false);
    const wxString to = NormalizePath(toFile, false);
    const wxString name;
    MModel* model = MModel::Current();
    if (!model)
        return name;
    wxString root = SourceRootDirectory();
    StripTrailingSeparator(root);
    CollapseSeparators(root);
    const auto inside = [&](const wxString& path) {
        // The slash after the root keeps "/src2/A.h" from counting as inside "/src". An empty root
        // contains nothing.
        return !root.empty() && path.StartsWith(root + "/");
    };
    wxString cleanFrom = from;
    wxString cleanTo = to;
    CollapseSeparators(cleanFrom);
    CollapseSeparators(cleanTo);
    if (!inside(cleanFrom) || !inside(cleanTo))
        return name;
    const auto pieces = [](const wxString& path) {
        std::vector<wxString> parts;
        wxStringTokenizer tokens(path, "/", wxTOKEN_STRTOK);
        while (tokens.HasMoreTokens())
            parts.push_back(tokens.GetNextToken());
        return parts;
    };
    std::vector<wxString> fromParts = pieces(cleanFrom.Mid(root.length() + 1));
    const std::vector<wxString> toParts = pieces(cleanTo.Mid(root.length() + 1));
    if (fromParts.empty() || toParts.empty())
        return name;
    // Only the folders of the including file matter, so its own file name is dropped.
    fromParts.pop_back();
    size_t common = 0;
    // The last part of the target is its file name and is never matched as a folder. From
    // "a/b/X.h" to "a/c/Y.h" one folder is common, which gives "../c/Y.h".
    while (common < fromParts.size() && common + 1 < toParts.size() && fromParts[common] == toParts[common])
        ++common;
    wxString path;
    for (size_t i = common; i < fromParts.size(); ++i)
        path += "../";
    for (size_t i = common; i < toParts.size(); ++i)
        path += toParts[i] + (i + 1 < toParts.size() ? "/" : "");
    return path;
}

wxString SourceQualifiedName(const MElement& element)
{
    MModel* model = MModel::Current();
    if (model && model->HasRoot() && element.m_ownerUuid == model->GetRoot()->m_uuid)
        return element.m_name;
    return element.GetQualifiedName();
}

wxString GetElementSourcePath(const MElement& element, const wxString& explicitFile,
                              const wxString& extension)
{
    // An explicit file is used as given after expansion, without the pattern or the module prefix.
    if (!explicitFile.empty())
        return ExpandSourcePath(explicitFile);
    wxString path = MakeSourceFilePath(SourceQualifiedName(element), extension);
    // The comparisons include the dot, so "h" would get no module prefix here although
    // MakeSourceFilePath accepts it.
    if (element.m_codeLanguage == 4 &&
        (extension == ".h" || extension == ".c" || extension == ".pc"))
        PrefixModuleName(element.GetNamespaceTag(), path);
    return path;
}

wxString MakeSourceFilePath(const wxString& qualifiedName, const wxString& extension)
{
    MModel* model = MModel::Current();
    if (!model)
        return "ERR";
    const ModelRec& settings = model->GetProperties();
    wxString ext = extension;
    if (ext.StartsWith("."))
        ext = ext.Mid(1);

    wxString base = SourceRootDirectory();
    StripTrailingSeparator(base);
    base += "/";

    wxString name = qualifiedName;
    if (name.StartsWith("::"))
        name = name.Mid(2);
    wxString scope;
    wxString className;
    SplitAtLastScope(name, scope, className);
    // "CLoan" gives the file name "Loan"; the length check keeps a class named just "C" from
    // losing its whole name.
    if (settings.visualCNames && className.length() > 1 && className[0] == 'C')
        className = className.Mid(1);
    // After the split, colons can remain inside template brackets: "Map<b::C>" becomes "Map<b++C>"
    // and then "Map{b++C}".
    className.Replace(":", "+");
    className = MakeFileNameCharsSafe(SafePathComponent(className));

    wxString packagePath;
    if (!scope.empty()) {
        // Each package is one directory level, whatever its name holds.
        size_t from = 0;
        for (;;) {
            const size_t at = scope.find("::", from);
            const wxString part = scope.Mid(from, at == wxString::npos ? wxString::npos : at - from);
            if (!packagePath.empty())
                packagePath += "/";
            // Each part is made safe before it is joined, so the slashes in packagePath are
            // exactly the directory levels.
            packagePath += MakeFileNameCharsSafe(SafePathComponent(part));
            if (at == wxString::npos)
                break;
            from = at + 2;
        }
    }

    wxString headerExt = settings.headerExtension;
    if (headerExt.StartsWith("."))
        headerExt = headerExt.Mid(1);
    // Selects the pattern: the model's own header extension and plain "h" use the header pattern,
    // other extensions the implementation pattern.
    const bool header = ext == headerExt || ext == "h";
    const wxString pattern =
        NormalizePattern(header ? settings.headerPattern : settings.implementationPattern);

    wxString result = pattern.StartsWith("/") ? pattern : base + pattern;
    // Without packages the slash after "(DIR)" goes too, so that no empty directory level remains.
    if (packagePath.empty())
        result.Replace("(DIR)/", "");
    // The added slash also serves patterns like "(DIR)(FILE)". With "(DIR)/(FILE).(EXT)" under
    // "/src", "a::p::Loan" and "h" give "/src/a/p//Loan.h", which the collapse below turns into
    // "/src/a/p/Loan.h".
    result.Replace("(DIR)", packagePath.empty() ? wxString() : packagePath + "/");
    result.Replace("(FILE)", className);
    result.Replace("(EXT)", MakeFileNameCharsSafe(SafePathComponent(ext)));
    CollapseSeparators(result);
    return result;
}

void PrefixModuleName(const wxString& moduleName, wxString& path)
{
    if (moduleName.empty())
        return;
    // Separators in the module name become "_" so that the prefix stays within the file name:
    // "m::n" turns "a/x.h" into "a/m_n_x.h".
    wxString module = moduleName;
    module.Replace("::", "_");
    module.Replace("*", "_");
    module.Replace("\\", "_");
    module.Replace("/", "_");
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == wxString::npos ? 0 : slash + 1;
    path = path.Left(nameStart) + module + "_" + path.Mid(nameStart);
}

wxString GetIncludePrefix()
{
    return wxString();
}

bool MakeDirectoryPath(const wxString& directory, int depth)
{
    if (depth > kMaxDirectoryDepth)
        return false;
    wxString path = directory;
    StripTrailingSeparator(path);
    const size_t slash = path.rfind('/');
    const wxString last = slash == wxString::npos ? path : path.Mid(slash + 1);
    // This also ends the recursion, at the file system root or at the nearest directory that
    // exists.
    if (last.empty() || path.empty() || wxFileName::DirExists(path))
        return true;
    if (FileExists(path))
        return false;  // a file stands where the directory belongs
    // Parents are made first, one level deeper on each call: for "/a/b" the call for "/a" comes
    // before "b" is created. A failure there ends the whole attempt.
    const wxString parent = slash == wxString::npos ? wxString() : path.Left(slash);
    if (!parent.empty() && !MakeDirectoryPath(parent, depth + 1))
        return false;
    return MakeDirectory(path, kDirectoryMode);
}
