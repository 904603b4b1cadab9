#pragma once
// The paths of managed-package files as the model file stores them: with path
// variables and, from older files, Windows separators. The model repository's
// own path utilities will take this over; until then the XMI layer expands the
// variables a managed-package link can hold.

#include <wx/string.h>

class MModel;

// The link text with "${MODELFILEDIR}", "${MODELMPACKSDIR}" and
// "${BASEMPACKSDIR}" expanded and separators made "/".
wxString ExpandManagedPackagePath(MModel& model, const wxString& stored);

// Whether a link text read from a file may name a managed-package file: an
// ".xkvp" name without control characters.
bool IsAcceptableLinkText(const wxString& link);
