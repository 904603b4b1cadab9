#include "platform/FileIo.h"
#include "platform/HeldFile.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "support/FailingFileOperations.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>

namespace {

using Call = kvtest::FailingFileOperations::Call;

TEST(FileIo, ErrorTextGivesTheNumberAndTheSystemsWords)
{
    EXPECT_EQ(FileIo::ErrorText(ENOENT), "2 (No such file or directory)");
    EXPECT_EQ(FileIo::ErrorText(EACCES), "13 (Permission denied)");
}

TEST(FileIo, OpenRetriesOnceAfterATenthOfASecond)
{
    kvtest::UseInstantSleep();
    kvtest::TempDir dir;
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("a"), "x"));
    kvtest::FailingFileOperations files;
    files.FailAt(Call::Open, EBUSY);
    FileIo::Descriptor fd(FileIo::OpenRetryOnce(dir.File("a"), O_RDONLY));
    EXPECT_TRUE(fd.IsOpen());
    EXPECT_EQ(files.Calls(Call::Open), 2);
    EXPECT_EQ(kvtest::SleptMilliseconds(), 100u);

    errno = 0;
    EXPECT_LT(FileIo::OpenRetryOnce(dir.File("missing"), O_RDONLY), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(files.Calls(Call::Open), 4);
    EXPECT_EQ(kvtest::SleptMilliseconds(), 200u);
}

TEST(FileIo, InstalledOperationsArePutBackWhenTheirScopeEnds)
{
    FileIo::IFileOperations* system = &FileIo::Operations();
    {
        kvtest::FailingFileOperations outer;
        EXPECT_EQ(&FileIo::Operations(), &outer);
        {
            kvtest::FailingFileOperations inner;
            EXPECT_EQ(&FileIo::Operations(), &inner);
        }
        EXPECT_EQ(&FileIo::Operations(), &outer);
    }
    EXPECT_EQ(&FileIo::Operations(), system);
}

// A failure at any step of replacing a file leaves the old file whole and no
// new file beside it.
struct ReplaceStep
{
    const char* name;
    Call call;
    int error;
};

void PrintTo(const ReplaceStep& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFile : public ::testing::TestWithParam<ReplaceStep>
{
protected:
    void SetUp() override { ASSERT_TRUE(TextFile::WriteBytes(Target(), "old contents")); }
    wxString Target() const { return m_dir.File("model.xmi"); }
    size_t FileCount() const
    {
        wxArrayString names;
        return wxDir::GetAllFiles(m_dir.Path(), &names, wxEmptyString, wxDIR_FILES);
    }
    std::string Contents() const
    {
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(Target(), bytes));
        return bytes;
    }

    kvtest::TempDir m_dir;
};

TEST_P(ReplaceFile, FailureKeepsTheOldFileAndLeavesNothingBeside)
{
    kvtest::FailingFileOperations files;
    files.FailAt(GetParam().call, GetParam().error);
    errno = 0;
    EXPECT_FALSE(FileIo::ReplaceFile(Target(), "new contents"));
    EXPECT_EQ(errno, GetParam().error);
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(FileCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, ReplaceFile,
                         ::testing::Values(ReplaceStep{"Create", Call::Open, EACCES},
                                           ReplaceStep{"Write", Call::Write, ENOSPC},
                                           ReplaceStep{"Flush", Call::Sync, EIO},
                                           ReplaceStep{"Close", Call::Close, EIO},
                                           ReplaceStep{"Rename", Call::Rename, EXDEV}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaceFile, SuccessReplacesTheContentsAndKeepsThePermissions)
{
    // Group-readable under a umask that would take every group and other bit.
    ASSERT_EQ(::chmod(Target().utf8_str(), 0640), 0);
    kvtest::FailingFileOperations files;
    const mode_t umaskBefore = ::umask(077);
    const bool replaced = FileIo::ReplaceFile(Target(), "new contents");
    ::umask(umaskBefore);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(Contents(), "new contents");
    EXPECT_EQ(FileCount(), 1u);
    EXPECT_GE(files.Calls(Call::Sync), 1);
    struct stat status;
    ASSERT_EQ(::stat(Target().utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(FileIo, ReplaceCreatesAMissingFile)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(FileIo::ReplaceFile(dir.File("new.xmi"), "text"));
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(dir.File("new.xmi"), bytes));
    EXPECT_EQ(bytes, "text");
}

TEST(FileIo, HeldFileWithoutTheLockIsHeldReadOnly)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("m"), "x"));
    kvtest::FailingFileOperations files;
    files.FailAt(Call::Lock, EAGAIN);
    HeldFile held;
    ASSERT_TRUE(held.Open(dir.File("m")));
    EXPECT_TRUE(held.IsReadOnly());
    EXPECT_FALSE(held.Rewrite("y"));
}

} // namespace
