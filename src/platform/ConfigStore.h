#pragma once
// Where the settings live: a configuration file in the user's configuration
// directory ($XDG_CONFIG_HOME, else $HOME/.config), one folder per
// application. Tests point HOME or XDG_CONFIG_HOME at a temporary folder.

#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>

namespace ConfigStore {

// The folder that holds the application's configuration file.
wxString Directory(const wxString& appName);

// Opens (or prepares to create) the application's configuration file; the
// folder is created when the configuration is first written.
std::unique_ptr<wxFileConfig> Open(const wxString& appName, const wxString& vendorName);

} // namespace ConfigStore
