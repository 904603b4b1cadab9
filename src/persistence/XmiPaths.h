#pragma once
// The managed-package link texts a model file may hold. Their path variables
// are expanded by the model's own path utilities (ExpandMPacksPath).

#include <wx/string.h>

// Whether a link text read from a file may name a managed-package file: an
// ".xkvp" name without control characters.
bool IsAcceptableLinkText(const wxString& link);
