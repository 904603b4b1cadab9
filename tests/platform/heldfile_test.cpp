/*
 * Opens one file through several holders to see who may write, rewrites it, and compares the
 * permission bits on disk with what the holder reports. The order of opening and closing matters,
 * because the holders share one lock on the same path. The settings test redirects XDG_CONFIG_HOME
 * for the whole process and puts the earlier state back at its end.
 */
#include "platform/ConfigStore.h"
#include "platform/HeldFile.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

TEST(HeldFile, SecondHolderOfALockedFileGetsReadOnly)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("m.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(path, "old contents"));
    HeldFile first;
    ASSERT_TRUE(first.Open(path));
    EXPECT_FALSE(first.IsReadOnly());
    // A second open still succeeds, so the result of Open alone does not say whether writing is
    // possible.
    HeldFile second;
    ASSERT_TRUE(second.Open(path));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(second.Truncate());

    // The read-only second holder stays open here, so it must not keep the third from getting the
    // lock.
    first.Close();
    HeldFile third;
    ASSERT_TRUE(third.Open(path));
    EXPECT_FALSE(third.IsReadOnly()) << "the lock goes with the holder";
}

TEST(HeldFile, RewriteReplacesContentsThroughHeldDescriptor)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("m.xkvd");
    // The old text is longer than the new one, so a rewrite that did not shorten the file would
    // leave a tail after "short".
    ASSERT_TRUE(TextFile::WriteBytes(path, "a long old text that is longer"));
    HeldFile held;
    ASSERT_TRUE(held.Open(path));
    ASSERT_TRUE(held.Rewrite("short"));
    std::string bytes;
    ASSERT_TRUE(held.ReadAll(bytes));
    EXPECT_EQ(bytes, "short");
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_EQ(bytes, "short");
}

TEST(HeldFile, ModeWithoutWriteBitsIsReadOnlyEvenForRoot)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("p.xkvp");
    ASSERT_TRUE(TextFile::WriteBytes(path, "x"));
    ASSERT_EQ(::chmod(path.utf8_str(), 0555), 0);
    EXPECT_TRUE(FilePermissions::IsReadOnly(path));
    HeldFile held;
    ASSERT_TRUE(held.Open(path));
    EXPECT_TRUE(held.IsReadOnly());
    EXPECT_FALSE(held.Rewrite("y"));

    ASSERT_TRUE(FilePermissions::MakeWritable(path));
    struct stat info;
    ASSERT_EQ(::stat(path.utf8_str(), &info), 0);
    // Owner write is 0200, so 0555 becomes 0755 while group and others stay without it.
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "only the owner's write bit comes back";
    ASSERT_TRUE(FilePermissions::MakeReadOnly(path));
    ASSERT_EQ(::stat(path.utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0555u);
}

TEST(HeldFile, MissingFileIsNotOpenedUnlessCreated)
{
    kvtest::TempDir dir;
    HeldFile held;
    EXPECT_FALSE(held.Open(dir.File("none")));
    EXPECT_TRUE(held.Open(dir.File("new"), true));
    EXPECT_FALSE(held.IsReadOnly());
}

TEST(ConfigStore, LivesUnderXdgConfigHome)
{
    kvtest::TempDir dir;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", dir.Path().utf8_str(), 1);
    {
        auto config = ConfigStore::Open("Korvanta", "Korvanta");
        config->Write("gridSpacing", 7L);
        config->Flush();
    }
    EXPECT_TRUE(wxFileExists(dir.Path() + "/korvanta/settings.conf"));
    auto again = ConfigStore::Open("Korvanta", "Korvanta");
    EXPECT_EQ(again->ReadLong("gridSpacing", 0), 7);
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}
