/*
 * Checks the recent-files list in memory and its round trip through the configuration file. The
 * in-memory tests add and remove paths and compare the whole list, newest first, through one
 * helper that reads it out by index. The stored tests point XDG_CONFIG_HOME at a temporary folder
 * before a configuration is opened, then write keys directly or through SaveSettings and read them
 * back with LoadSettings into a fresh history. The parameterized cases carry their own names,
 * which become the test names.
 */
#include "app/AX_FileHistory.h"
#include "app/AX_Shell.h"

#include "model/AX_ConfigRec.h"
#include "platform/ConfigStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <ostream>

namespace {

std::vector<wxString> Entries(const AX_FileHistory& history)
{
    std::vector<wxString> entries;
    for (int i = 0; i < history.GetCount(); ++i)
        entries.push_back(history.GetHistoryFile(i));
    return entries;
}

struct AddCase
{
    const char* name;
    std::vector<wxString> added;
    std::vector<wxString> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of AddCase;
// without it a failure would dump the struct's raw bytes.
void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecentModelsAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RecentModelsAdd, MostRecentFirstHeldOnceAtMostFive)
{
    AX_FileHistory history(5);
    for (const wxString& path : GetParam().added)
        history.AddFileToHistory(path);
    EXPECT_EQ(Entries(history), GetParam().expected);
}

// Re-adding a path moves it instead of adding a second entry, so a full list loses nothing: with
// /5 to /1 held, adding /1 again gives /1, /5, /4, /3, /2. Case names must be unique and hold only
// characters GoogleTest allows in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentModelsAdd,
    ::testing::Values(
        AddCase{"NewestFirst", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
        AddCase{"AddingTheFirstAgainChangesNothing", {"/a", "/b", "/b"}, {"/b", "/a"}},
        AddCase{"ThirdEntryMovesToFront", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
        AddCase{"SixthDropsTheOldest",
                {"/1", "/2", "/3", "/4", "/5", "/6"},
                {"/6", "/5", "/4", "/3", "/2"}},
        AddCase{"FullListReaddKeepsAll",
                {"/1", "/2", "/3", "/4", "/5", "/1"},
                {"/1", "/5", "/4", "/3", "/2"}},
        AddCase{"CaseMatters", {"/m/A.xkvd", "/m/a.xkvd"}, {"/m/a.xkvd", "/m/A.xkvd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecentModels, RemoveIgnoresIndexesOutOfRange)
{
    AX_FileHistory history(5);
    history.AddFileToHistory("/a");
    history.AddFileToHistory("/b");
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
    history.RemoveFileFromHistory(2);
    history.RemoveFileFromHistory(-1);
    EXPECT_EQ(Entries(history), (std::vector<wxString>{"/b", "/a"}));
    history.RemoveFileFromHistory(0);
    EXPECT_EQ(Entries(history), (std::vector<wxString>{"/a"}));
    EXPECT_EQ(history.GetHistoryFile(1), "");
}

// Settings and the list are kept in a configuration file under a temporary
// configuration folder.
class RecentModelsConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxGetEnv("XDG_CONFIG_HOME", &m_savedXdg);
        wxSetEnv("XDG_CONFIG_HOME", m_dir.Path());
    }
    void TearDown() override
    {
        // An empty saved value stands for a variable that was not set, so it is removed rather
        // than left behind as an empty string.
        if (m_savedXdg.empty())
            wxUnsetEnv("XDG_CONFIG_HOME");
        else
            wxSetEnv("XDG_CONFIG_HOME", m_savedXdg);
    }
    std::unique_ptr<wxFileConfig> Config()
    {
        return ConfigStore::Open(AX_Shell::kConfigAppName, AX_Shell::kConfigVendorName);
    }
    void Store(const std::vector<std::pair<const char*, const char*>>& keys)
    {
        auto config = Config();
        for (const auto& [key, value] : keys)
            config->Write(key, wxString(value));
        // Puts the keys on disk before the test loads them through a separate configuration
        // object.
        config->Flush();
    }

    kvtest::TempDir m_dir;
    wxString m_savedXdg;
};

struct LoadCase
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> keys;
    std::vector<wxString> expected;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the parameter through WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class RecentModelsLoad : public RecentModelsConfig, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RecentModelsLoad, ReadsUpToTheFirstMissingOrEmptyKey)
{
    Store(GetParam().keys);
    AX_ConfigRec settings;
    AX_FileHistory history(5);
    ASSERT_TRUE(AX_Shell::LoadSettings(settings, &history));
    EXPECT_EQ(Entries(history), GetParam().expected);
}

// Keys are read from file1 upward and file1 ends up first in the list. In the gap case file2 is
// missing, so file3 is never reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentModelsLoad,
    ::testing::Values(
        LoadCase{"Nothing", {}, {}},
        LoadCase{"GapEndsLoading", {{"file1", "/a"}, {"file3", "/c"}}, {"/a"}},
        LoadCase{"EmptyValueEndsLoading", {{"file1", "/a"}, {"file2", ""}, {"file3", "/c"}}, {"/a"}},
        LoadCase{"AtMostFive",
                 {{"file1", "/1"}, {"file2", "/2"}, {"file3", "/3"}, {"file4", "/4"}, {"file5", "/5"},
                  {"file6", "/6"}},
                 {"/1", "/2", "/3", "/4", "/5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecentModelsConfig, RemovedEntryDoesNotComeBackAfterRestart)
{
    AX_ConfigRec settings;
    {
        AX_FileHistory history(5);
        for (const char* path : {"/1", "/2", "/3", "/4", "/5"})
            history.AddFileToHistory(path);
        ASSERT_TRUE(AX_Shell::SaveSettings(settings, &history));
        // The list is /5, /4, /3, /2, /1 here. Index 4 drops /1 and index 0 then drops /5; in the
        // other order index 4 would be out of range and ignored.
        history.RemoveFileFromHistory(4);
        history.RemoveFileFromHistory(0);
        ASSERT_TRUE(AX_Shell::SaveSettings(settings, &history));
    }
    AX_FileHistory reloaded(5);
    ASSERT_TRUE(AX_Shell::LoadSettings(settings, &reloaded));
    EXPECT_EQ(Entries(reloaded), (std::vector<wxString>{"/4", "/3", "/2"}));
    // The first save filled five keys and the second needs three, so the leftover two must be
    // deleted or the next load would read on into them.
    EXPECT_FALSE(Config()->HasEntry("file4"));
    EXPECT_FALSE(Config()->HasEntry("file5"));
}

TEST_F(RecentModelsConfig, SettingsSurviveSaveAndLoad)
{
    AX_ConfigRec settings;
    settings.frameWidth = -800;
    settings.frameHeight = 600;
    settings.ptreeVisi = false;
    ASSERT_TRUE(AX_Shell::SaveSettings(settings, nullptr));
    AX_ConfigRec reloaded;
    // A null history saves and loads the settings alone.
    ASSERT_TRUE(AX_Shell::LoadSettings(reloaded, nullptr));
    EXPECT_EQ(reloaded.frameWidth, -800);
    EXPECT_EQ(reloaded.frameHeight, 600);
    EXPECT_FALSE(reloaded.ptreeVisi);
}

} // namespace
