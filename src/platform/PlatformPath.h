#pragma once
// Paths on this platform use "/"; paths stored by older files may hold Windows
// separators and are converted when read.

#include <wx/string.h>

namespace PlatformPath {

// Every "\" becomes "/"; a Windows drive prefix ("C:") is kept as it is.
wxString FromStored(const wxString& path);

} // namespace PlatformPath
