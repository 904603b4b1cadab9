// The installation folder holds every file the base directory setup copies,
// and its scripts are valid KorvantaScript.

#include "app/BaseDirectory.h"
#include "script/KLScript.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

// Checks the same list that the setup copies from, so a file added to the list but not to the
// installation fails here by name before a user's setup does.
TEST(InstallationFiles, EveryFileOfTheSetupIsThere)
{
    const wxString install = BaseDirectory::DefaultInstallDirectory();
    for (const BaseDirectory::InstallationFile& file : BaseDirectory::InstallationFiles())
        EXPECT_TRUE(wxFileExists(install + "/" + file.folder + "/" + file.name)) << file.name;
}

TEST(InstallationFiles, ScriptsParse)
{
    const wxString install = BaseDirectory::DefaultInstallDirectory();
    for (const BaseDirectory::InstallationFile& file : BaseDirectory::InstallationFiles()) {
        if (!file.name.EndsWith(".kvsc"))
            continue;
        wxFFile in(install + "/" + file.folder + "/" + file.name, "rb");
        wxString text;
        // The file is read only if it opened. An unreadable file ends the test, while a script
        // that fails to parse is reported with its line and the loop goes on to the next.
        ASSERT_TRUE(in.IsOpened() && in.ReadAll(&text, wxConvUTF8)) << file.name;
        KLCode code;
        KLScript script(code, text);
        EXPECT_TRUE(script.Parse()) << file.name << ": " << script.GetError() << " line "
                                    << script.GetErrorLine();
    }
}

} // namespace
