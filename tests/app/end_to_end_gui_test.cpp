// The program itself, started twice in a temporary home with a scripted run
// (KV_SCRIPTED_RUN): a model made through the model operations and saved with
// the File commands comes back from the workspace at the next start.

#include "app/AX_ScriptedRun.h"
#include "platform/ProcessLauncher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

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
    int RunProgram(const wxString& script)
    {
        const wxString path = m_home.File("script.txt");
        {
            wxFFile file(path, "wb");
            file.Write(script, wxConvUTF8);
        }
        m_env.Set(AX_ScriptedRun::kVariable, path);
        int code = -1;
        EXPECT_TRUE(ProcessLauncher::Run({KV_PROGRAM_PATH}, true, &code));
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
                         "file " + model + "\n"
                         "command 54\n"
                         "command 284\n"
                         "command 5006\n"),
              0);
    ASSERT_TRUE(wxFileExists(model));
    int lint = -1;
    ASSERT_TRUE(ProcessLauncher::Run({"xmllint", "--noout", model}, true, &lint));
    EXPECT_EQ(lint, 0);

    const wxString tree = m_home.File("tree.txt");
    ASSERT_EQ(RunProgram("tree " + tree + "\ncommand 5006\n"), 0);
    const wxString dump = ReadFile(tree);
    // Save As names the model after its file.
    EXPECT_TRUE(dump.StartsWith("a [0]\n")) << dump;
    EXPECT_NE(dump.Find("  Sales [1]\n    elements [22]\n      Customer [26]\n"), wxNOT_FOUND) << dump;
}

} // namespace
