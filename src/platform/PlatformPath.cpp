/*
 * Turns backslashes into slashes on a copy of the path.
 */
#include "platform/PlatformPath.h"

namespace PlatformPath {

wxString FromStored(const wxString& path)
{
    wxString result(path);
    result.Replace("\\", "/");
    return result;
}

} // namespace PlatformPath
