#pragma once
// Where the source file of a model class lies, so that the generators, the
// analysis of existing classes and the Edit Code command agree: under the
// model's source directory, one directory per enclosing package, the file
// named after the class, laid out by the model's header or implementation
// path pattern ("(DIR)/(FILE).(EXT)"). Paths use "/". Names from the model
// never lead out of the source directory: a package or class named "..",
// "." or "" or holding a separator becomes a plain file-name component; only
// an absolute pattern or a class's own file property points elsewhere.

#include <wx/string.h>

class MElement;

// The element's qualified name as the paths use it: enclosing packages and
// classes joined by "::", without the "root::" of a class owned directly by
// the model's root package.
wxString SourceQualifiedName(const MElement& element);
// The explicit file (path variables expanded) when not empty, else the path
// by pattern; a C element (language 4) gets its module name in front of the
// file name of its ".h", ".c" and ".pc" files.
wxString GetElementSourcePath(const MElement& element, const wxString& explicitFile,
                              const wxString& extension);
// The model's source directory as the files go below it: its path
// variables expanded, "~" read as the user's home folder, and a relative
// directory ("relsrc") read against the model file's folder. A relative one
// of a model that has no file yet stays relative.
wxString SourceRootDirectory();
// The same for a source directory text with its variables already expanded.
wxString ResolveSourceDirectory(const wxString& expanded);
// The path by pattern of a "::" qualified name; "ERR" when no model is open.
wxString MakeSourceFilePath(const wxString& qualifiedName, const wxString& extension);
// Puts "module_" in front of the file name of the path (nothing for an empty
// module name).
void PrefixModuleName(const wxString& moduleName, wxString& path);
// The directory prefix in front of header names in include lines: "".
wxString GetIncludePrefix();
// How an include line in the file at `fromFile` names the file at `toFile`:
// the path from the including file's folder ("Loan.h", "lending/Loan.h",
// "../Loan.h"), so that the generated tree compiles with no include path.
// "" when either file lies outside the model's source directory.
wxString IncludePathBetween(const wxString& fromFile, const wxString& toFile);
// Creates the directory with its missing parents (at most 50 levels); true
// when it exists afterwards.
bool MakeDirectoryPath(const wxString& directory, int depth = 0);

// The split of a "::" name at its last "::" outside template brackets;
// false when it has none.
bool SplitAtLastScope(const wxString& name, wxString& scope, wxString& last);
// A model name as one safe file-name component.
wxString SafePathComponent(const wxString& name);
