#include "platform/FileIo.h"
#include "platform/HeldFile.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "support/FailingFileOperations.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <string>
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

// Reads of a whole file: the file's size as the system reports it may be
// stale (the file grew or shrank since) or unknown, and a read may hand over
// fewer bytes than asked for. The text read is the file's whole text either
// way, and when the size was right it takes no more room than the file.
struct WholeReadCase
{
    const char* name;
    long long reportedDelta;  // reported size minus the true one
    bool sizeUnknown;
    size_t mostPerRead;  // 0: as much as asked for
};

class UnreliableSizeOperations : public FileIo::SystemFileOperations
{
public:
    explicit UnreliableSizeOperations(const WholeReadCase& row) : m_row(row), m_installed(this) {}
    int Status(int fd, struct stat& status) override
    {
        const int result = SystemFileOperations::Status(fd, status);
        if (result == 0)
            status.st_size = m_row.sizeUnknown ? 0 : status.st_size + m_row.reportedDelta;
        return result;
    }
    ssize_t Read(int fd, void* buffer, size_t size) override
    {
        return SystemFileOperations::Read(fd, buffer, Limit(size));
    }
    ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset) override
    {
        return SystemFileOperations::ReadAt(fd, buffer, Limit(size), offset);
    }

private:
    size_t Limit(size_t size) const { return m_row.mostPerRead ? std::min(size, m_row.mostPerRead) : size; }
    WholeReadCase m_row;
    ScopedService<&FileIo::SetOperations> m_installed;
};

class WholeRead : public ::testing::TestWithParam<WholeReadCase>
{
};

TEST_P(WholeRead, GivesTheFilesWholeTextInItsOwnRoom)
{
    kvtest::TempDir dir;
    std::string text;
    for (int n = 0; text.size() < 200000; ++n)
        text += "line " + std::to_string(n) + "\n";
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("f"), text));
    const WholeReadCase& row = GetParam();
    UnreliableSizeOperations operations(row);
    for (const bool positioned : {true, false}) {
        FileIo::Descriptor fd(FileIo::Open(dir.File("f"), O_RDONLY));
        ASSERT_TRUE(fd.IsOpen());
        std::string bytes = "left from before";
        ASSERT_TRUE(positioned ? FileIo::ReadWhole(fd.Get(), bytes) : FileIo::ReadToEnd(fd.Get(), bytes));
        EXPECT_EQ(bytes.size(), text.size()) << positioned;
        EXPECT_TRUE(bytes == text) << positioned;
        if (row.reportedDelta == 0 && !row.sizeUnknown) {
            EXPECT_EQ(bytes.capacity(), text.size()) << positioned;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeRead,
                         ::testing::Values(WholeReadCase{"Exact", 0, false, 0},
                                           WholeReadCase{"ExactInShortReads", 0, false, 4093},
                                           WholeReadCase{"Grew", -70000, false, 0},
                                           WholeReadCase{"GrewInShortReads", -5, false, 1000},
                                           WholeReadCase{"Shrank", 70000, false, 0},
                                           WholeReadCase{"Unknown", 0, true, 0},
                                           WholeReadCase{"UnknownInShortReads", 0, true, 777}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
