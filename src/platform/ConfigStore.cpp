/*
 * Derives the settings folder from the environment and opens settings.conf inside it.
 */
#include "platform/ConfigStore.h"

#include <wx/filename.h>

#include <cstdlib>

namespace ConfigStore {

wxString Directory(const wxString& appName)
{
    wxString base;
    // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = wxString::FromUTF8(xdg);
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = wxString::FromUTF8(home) + "/.config";
    else
        base = "/tmp";
    // With HOME=/home/u, "MyApp" gives /home/u/.config/myapp.
    return base + "/" + appName.Lower();
}

std::unique_ptr<wxFileConfig> Open(const wxString& appName, const wxString& vendorName)
{
    const wxString dir = Directory(appName);
    // Missing parent folders are made too, with access for the owner alone.
    wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL);
    const wxString file = dir + "/settings.conf";
    auto config = std::make_unique<wxFileConfig>(appName, vendorName, file, wxString(),
                                                 wxCONFIG_USE_LOCAL_FILE);
    return config;
}

} // namespace ConfigStore
