// The start script's handling of its arguments: run.sh moves to the repository
// before it starts the program, so a model named relative to the caller's
// folder must be made absolute first.

#include "platform/ProcessLauncher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>

namespace {

// The arguments as absolute_arguments leaves them, one per line, when the
// script is run from `folder`.
std::string Resolve(const wxString& folder, const std::vector<wxString>& arguments)
{
    kvtest::TempDir out;
    wxFileName helperName(kvtest::DataFile("../../tools/absolute_arguments.sh"));
    helperName.MakeAbsolute();
    const wxString helper = helperName.GetFullPath();
    std::vector<wxString> argv = {
        "bash", "-c",
        "cd \"$1\" && source \"$2\" && out=$3 && shift 3 && absolute_arguments \"$@\" && "
        "printf '%s\\n' \"${arguments[@]}\" > \"$out\"",
        "bash", folder, helper, out.File("args")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    int code = -1;
    EXPECT_TRUE(ProcessLauncher::Run(argv, true, &code));
    EXPECT_EQ(code, 0);
    wxFFile file(out.File("args"), "rb");
    wxString text;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
    return text.utf8_string();
}

TEST(RunScriptArguments, RelativePathsAreTakenFromTheCallersFolder)
{
    kvtest::TempDir caller;
    const std::string folder = caller.Path().ToStdString();
    EXPECT_EQ(Resolve(caller.Path(), {"m1.xkvd", "sub dir/bank.mdl"}),
              folder + "/m1.xkvd\n" + folder + "/sub dir/bank.mdl\n");
}

TEST(RunScriptArguments, AbsolutePathsAndOptionsStayAsGiven)
{
    kvtest::TempDir caller;
    EXPECT_EQ(Resolve(caller.Path(), {"/models/a b.xkvd", "--help"}), "/models/a b.xkvd\n--help\n");
}

} // namespace
