// The program itself, started twice in a temporary home with a scripted run
// (KV_SCRIPTED_RUN): a model made through the model operations and saved with
// the File commands comes back from the workspace at the next start.

#include "app/AX_ScriptedRun.h"
#include "app/CommandIds.h"
#include "platform/ProcessLauncher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

// A script line that sends the command.
wxString Command(int id)
{
    return wxString::Format("command %d\n", id);
}

// Sets environment variables for the test and puts the old values back.
class EnvironmentScope
{
public:
    void Set(const wxString& name, const wxString& value)
    {
        wxString old;
        const bool had = wxGetEnv(name, &old);
        m_saved.push_back({name, old, had});
        wxSetEnv(name, value);
    }
    ~EnvironmentScope()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                wxSetEnv(it->name, it->value);
            else
                wxUnsetEnv(it->name);
        }
    }

private:
    struct Saved
    {
        wxString name, value;
        bool had;
    };
    std::vector<Saved> m_saved;
};

wxString ReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_env.Set("HOME", m_home.Path());
        m_env.Set("XDG_CONFIG_HOME", m_home.File("config"));
        wxString asan;
        wxGetEnv("ASAN_OPTIONS", &asan);
        // The toolkit's libraries keep memory to the end of the process.
        m_env.Set("ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "detect_leaks=0");
    }
    // Runs the program with the script; its exit status.
    int RunProgram(const wxString& script, const wxString& argument = wxEmptyString)
    {
        const wxString path = m_home.File("script.txt");
        {
            wxFFile file(path, "wb");
            file.Write(script, wxConvUTF8);
        }
        m_env.Set(AX_ScriptedRun::kVariable, path);
        int code = -1;
        std::vector<wxString> argv = {KV_PROGRAM_PATH};
        if (!argument.empty())
            argv.push_back(argument);
        EXPECT_TRUE(ProcessLauncher::Run(argv, true, &code));
        return code;
    }

    kvtest::TempDir m_home;
    EnvironmentScope m_env;
};

TEST_F(EndToEnd, SavedModelComesBackFromTheWorkspace)
{
    const wxString model = m_home.File("a.xkvd");
    ASSERT_EQ(RunProgram("add-package Sales\n"
                         "add-class Sales Customer\n"
                         "file " + model + "\n" + Command(CommandId::kSaveModelAs) +
                         Command(CommandId::kSaveWorkspace) + Command(CommandId::kExit)),
              0);
    ASSERT_TRUE(wxFileExists(model));
    int lint = -1;
    ASSERT_TRUE(ProcessLauncher::Run({"xmllint", "--noout", model}, true, &lint));
    EXPECT_EQ(lint, 0);

    const wxString tree = m_home.File("tree.txt");
    ASSERT_EQ(RunProgram("tree " + tree + "\n" + Command(CommandId::kExit)), 0);
    const wxString dump = ReadFile(tree);
    // Save As names the model after its file.
    EXPECT_TRUE(dump.StartsWith("a [0]\n")) << dump;
    EXPECT_NE(dump.Find("  Sales [1]\n    elements [22]\n      Customer [26]\n"), wxNOT_FOUND) << dump;
}

// A model named on the command line that cannot be opened ends the run with a
// failure status (after its error box), instead of an empty model.
TEST_F(EndToEnd, UnopenableCommandLineModelFailsTheStart)
{
    EXPECT_NE(RunProgram(Command(CommandId::kExit), m_home.File("gone.xkvd")), 0);
    EXPECT_EQ(RunProgram(Command(CommandId::kExit)), 0);
}

// A first start in an empty home folder shows no box and the toolkit has
// nothing to complain about: the standard error holds only the scripted run's
// status lines. The base directory is in place afterwards.
TEST_F(EndToEnd, FirstStartIsQuietAndLeavesTheBaseDirectory)
{
    const wxString script = m_home.File("script.txt");
    {
        wxFFile file(script, "wb");
        file.Write(Command(CommandId::kExit), wxConvUTF8);
    }
    m_env.Set(AX_ScriptedRun::kVariable, script);
    const wxString errors = m_home.File("errors.txt");
    int code = -1;
    ASSERT_TRUE(ProcessLauncher::Run(
        {"bash", "-c", "exec \"$0\" 2>\"$1\"", KV_PROGRAM_PATH, errors}, true, &code));
    EXPECT_EQ(code, 0);
    wxString text = ReadFile(errors);
    wxString unexpected;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        if (!line.empty() && !line.StartsWith("status: "))
            unexpected += line + "\n";
    }
    EXPECT_EQ(unexpected, "");
    EXPECT_TRUE(wxFileExists(m_home.File("Korvanta/system/wspace.dat")));
    EXPECT_TRUE(wxDirExists(m_home.File("Korvanta/models")));
}

} // namespace
