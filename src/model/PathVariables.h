#pragma once
// The path variables with which stored paths name the current model's
// directories ("${MODELMPACKSDIR}" ...), the settings' base directories
// ("${BASEMPACKSDIR}" ...) and the model file's directory ("${MODELFILEDIR}").
// Every path is expanded before it touches the file system. Variable names
// match in any letter case; a variable whose directory is not set stays in the
// path, so nothing is ever placed in the file system root by accident.

#include <wx/string.h>

// Replaces the first occurrence of `part` in the path by the replacement (as
// passed); nothing when the replacement is empty. A "${...}" part matches
// without regard to letter case, any other part exactly. The result loses a
// trailing separator.
wxString ReplacePathPart(const wxString& path, const wxString& part, const wxString& replacement);

// Each replaces the model's directory variable of its kind, then the
// settings' base variable, then "${MODELFILEDIR}" (so a model directory that
// holds either of those is expanded fully); the result uses "/".
wxString ExpandMPacksPath(const wxString& path);
wxString ExpandSourcePath(const wxString& path);
wxString ExpandDocumsPath(const wxString& path);
wxString ExpandScriptPath(const wxString& path);
wxString ExpandExportPath(const wxString& path);

// The folder a file or folder chooser opens in when the command remembers
// none: the folder of the current model's file when it exists, else the
// user's home folder (never the file system's root or the working folder).
wxString ModelFolderOrHome();

// The path of the program's own log file of that name ("xmitrans.log" ...):
// in the settings' models directory when it names an existing folder by an
// absolute path, else in the system's folder for temporary files (never the
// file system's root or the working folder).
wxString LogFilePath(const wxString& name);
// The folder LogFilePath puts its files in, without a trailing separator.
wxString LogFolder();

// The reverse for a managed-package file: the model's managed-packages
// directory (with the base variable in it expanded) becomes
// "${MODELMPACKSDIR}".
wxString CollapseMPacksPath(const wxString& path);
