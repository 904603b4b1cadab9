#include "platform/FileIo.h"
#include "platform/HeldFile.h"
#include "platform/AddressChecks.h"
#include "platform/LargePages.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "support/FailingFileOperations.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>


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
        return wxDir::GetAllFiles(m_dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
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

// A file believed absent is written without a name and named once whole: no
// temporary name, lock or rename; a crash while writing leaves nothing.
// Where it cannot be named so, and for a file not believed absent, the
// temporary file beside it is taken.
struct NewFileCase
{
    const char* name;
    bool believedAbsent;
    Call failing; // Call::Remove: nothing fails
    int renames;
    int links;
};

void PrintTo(const NewFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class NewFile : public ::testing::TestWithParam<NewFileCase>
{
};

// Whether the file system of the folder holds files without a name; where it
// does not, every new file takes the temporary file beside it.
bool HoldsUnnamedFiles(const wxString& folder)
{
    const int fd = ::open(folder.utf8_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

TEST_P(NewFile, IsWrittenWholeUnderItsName)
{
    kvtest::TempDir dir;
    const wxString target = dir.File("page.html");
    kvtest::FailingFileOperations files;
    if (GetParam().failing != Call::Remove)
        files.FailAt(GetParam().failing, GetParam().failing == Call::Link ? ENOENT : EOPNOTSUPP,
                     1, GetParam().failing == Call::Open ? std::string() : "page.html");
    bool written = false;
    ASSERT_TRUE(FileIo::UpdateFile(target, "<html/>\n", FileIo::kReportRoad, false, &written,
                                   GetParam().believedAbsent));
    EXPECT_TRUE(written);
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(target, bytes));
    EXPECT_EQ(bytes, "<html/>\n");
    const bool unnamed = HoldsUnnamedFiles(dir.Path()) || GetParam().failing == Call::Open;
    EXPECT_EQ(files.Calls(Call::Rename), unnamed ? GetParam().renames : 1);
    EXPECT_EQ(files.Calls(Call::Link), unnamed ? GetParam().links : 0);
    wxArrayString names;
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN),
              1u);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, NewFile,
    ::testing::Values(NewFileCase{"LookedUp", false, Call::Remove, 1, 0},
                      NewFileCase{"BelievedAbsent", true, Call::Remove, 0, 1},
                      // A folder that cannot hold a file without a name.
                      NewFileCase{"NoUnnamedFiles", true, Call::Open, 1, 0},
                      // Naming it fails (/proc not there): written once more by the
                      // temporary file.
                      NewFileCase{"NamingFails", true, Call::Link, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileIo, FileBelievedAbsentThatExistsIsUpdatedAsAnyOther)
{
    kvtest::TempDir dir;
    const wxString target = dir.File("page.html");
    ASSERT_TRUE(TextFile::WriteBytes(target, "older"));
    ASSERT_EQ(::chmod(target.utf8_str(), 0600), 0);
    kvtest::FailingFileOperations files;
    bool written = true;
    ASSERT_TRUE(FileIo::UpdateFile(target, "older", FileIo::kReportRoad, false, &written, true));
    EXPECT_FALSE(written);
    ASSERT_TRUE(FileIo::UpdateFile(target, "newer", FileIo::kReportRoad, false, &written, true));
    EXPECT_TRUE(written);
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(target, bytes));
    EXPECT_EQ(bytes, "newer");
    struct stat status;
    ASSERT_EQ(::stat(target.utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Neither write took the name from the existing file.
    EXPECT_EQ(files.Calls(Call::Rename), 1);
}

TEST(FileIo, NewFileKilledWhileWrittenLeavesNothing)
{
    kvtest::TempDir dir;
    const wxString target = dir.File("page.html");
    // Without files of no name, a crash leaves the one temporary file of the
    // road, as for any other file.
    const bool unnamed = HoldsUnnamedFiles(dir.Path());
    for (const Call step : {Call::Write, Call::Link}) {
        if (!unnamed && step == Call::Link)
            continue;
        ASSERT_TRUE(kvtest::DiesInChild([&] {
            kvtest::FailingFileOperations files;
            files.KillAt(step);
            FileIo::UpdateFile(target, "<html/>\n", FileIo::kReportRoad, false, nullptr, true);
        }));
        EXPECT_FALSE(wxFileName::FileExists(target));
        wxArrayString names;
        EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN),
                  unnamed ? 0u : 1u);
    }
}

TEST(FileIo, FolderNamesListsWhatIsThere)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("a.html"), "a"));
    ASSERT_TRUE(TextFile::WriteBytes(dir.File(".hidden"), "b"));
    const auto names = FileIo::FolderNames(dir.Path());
    EXPECT_EQ(names.count("a.html"), 1u);
    EXPECT_EQ(names.count(".hidden"), 1u);
    EXPECT_EQ(names.count("b.html"), 0u);
    EXPECT_TRUE(FileIo::FolderNames(dir.File("missing")).empty());
}

TEST_F(ReplaceFile, NewFileGetsTheUsersDefaultPermissions)
{
    const wxString fresh = m_dir.File("fresh.xmi");
    const mode_t umaskBefore = ::umask(027);
    const bool replaced = FileIo::ReplaceFile(fresh, "text");
    ::umask(umaskBefore);
    ASSERT_TRUE(replaced);
    struct stat status;
    ASSERT_EQ(::stat(fresh.utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// --- temporary files left beside a target ---

// What stands at the road's temporary name before a replacement, and whether
// it is taken for one an earlier run left behind (removed, the replacement
// goes on) or left alone (the replacement fails with EEXIST).
struct LeftCase
{
    const char* name;
    std::function<void(const wxString& temporary, const wxString& folder)> make;
    bool ours;
};

void PrintTo(const LeftCase& c, std::ostream* out)
{
    *out << c.name;
}

// A writer of another instance at work: its lock on the file.
int s_heldByWriter = -1;

class LeftTemporary : public ::testing::TestWithParam<LeftCase>
{
protected:
    wxString Target() const { return m_dir.File("model.xmi"); }
    kvtest::TempDir m_dir;
};

TEST_P(LeftTemporary, IsRemovedOnlyWhenItIsOurs)
{
    const LeftCase& c = GetParam();
    ASSERT_TRUE(TextFile::WriteBytes(Target(), "<?xml version=\"1.0\"?>\n<old/>\n"));
    const wxString temporary = FileIo::TemporaryName(Target(), FileIo::kExportRoad);
    EXPECT_EQ(temporary, m_dir.File(".model.xmi.kvexport"));
    c.make(temporary, m_dir.Path());
    std::string before;
    TextFile::ReadBytes(temporary, before);
    const std::string bytes = "<?xml version=\"1.0\"?>\n<new/>\n";
    errno = 0;
    const bool replaced = FileIo::ReplaceFile(Target(), bytes);
    std::string now;
    ASSERT_TRUE(TextFile::ReadBytes(Target(), now));
    if (c.ours) {
        EXPECT_TRUE(replaced);
        EXPECT_EQ(now, bytes);
        EXPECT_FALSE(wxFileName::Exists(temporary, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_REGULAR));
    } else {
        EXPECT_FALSE(replaced);
        EXPECT_EQ(errno, EEXIST);
        EXPECT_NE(now, bytes);
        std::string after;
        TextFile::ReadBytes(temporary, after);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(wxFileName::Exists(temporary, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_REGULAR));
    }
    if (s_heldByWriter >= 0) {
        ::close(s_heldByWriter);
        s_heldByWriter = -1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftTemporary,
    ::testing::Values(
        LeftCase{"WholeCopyOfOurs",
                 [](const wxString& t, const wxString&) {
                     ASSERT_TRUE(TextFile::WriteBytes(t, "<?xml version=\"1.0\"?>\n<whole/>\n"));
                 },
                 true},
        LeftCase{"CutShortInTheFirstLine",
                 [](const wxString& t, const wxString&) { ASSERT_TRUE(TextFile::WriteBytes(t, "<?xml ver")); },
                 true},
        LeftCase{"EmptyAfterACrashAtCreation",
                 [](const wxString& t, const wxString&) { ASSERT_TRUE(TextFile::WriteBytes(t, "")); },
                 true},
        LeftCase{"UsersOwnFileOfThatName",
                 [](const wxString& t, const wxString&) { ASSERT_TRUE(TextFile::WriteBytes(t, "my notes\n")); },
                 false},
        LeftCase{"LinkToAnotherFile",
                 [](const wxString& t, const wxString& folder) {
                     const wxString other = folder + "/other.xmi";
                     ASSERT_TRUE(TextFile::WriteBytes(other, "<?xml version=\"1.0\"?>\n"));
                     ASSERT_EQ(::symlink(other.utf8_str(), t.utf8_str()), 0);
                 },
                 false},
        LeftCase{"HeldByAWriterAtWork",
                 [](const wxString& t, const wxString&) {
                     ASSERT_TRUE(TextFile::WriteBytes(t, "<?xml version=\"1.0\"?>\n<half"));
                     s_heldByWriter = ::open(t.utf8_str(), O_RDWR | O_CLOEXEC);
                     ASSERT_TRUE(FileIo::LockForWriting(s_heldByWriter));
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileIo, EachRoadHasItsOwnTemporaryName)
{
    const wxString target = "/m/a.xkvd";
    EXPECT_EQ(FileIo::TemporaryName(target, FileIo::kSaveRoad), "/m/.a.xkvd.kvsave");
    EXPECT_EQ(FileIo::TemporaryName(target, FileIo::kCopyRoad), "/m/.a.xkvd.kvcopy");
    EXPECT_EQ(FileIo::TemporaryName(target, FileIo::kReportRoad), "/m/.a.xkvd.kvtmp");
    EXPECT_EQ(FileIo::TemporaryName("a.xkvd", FileIo::kExportRoad), "./.a.xkvd.kvexport");
}

TEST(FileIo, ReplacementKilledAtAnyStepLeavesOneTemporaryThatTheNextOneRemoves)
{
    kvtest::TempDir dir;
    const wxString target = dir.File("page.html");
    ASSERT_TRUE(TextFile::WriteBytes(target, "<html>old</html>\n"));
    const std::string bytes = "<html>new</html>\n";
    for (const Call step : {Call::Write, Call::Close, Call::Rename}) {
        for (int crash = 0; crash < 2; ++crash)
            ASSERT_TRUE(kvtest::DiesInChild([&] {
                kvtest::FailingFileOperations files;
                files.KillAt(step);
                FileIo::ReplaceFile(target, bytes, FileIo::kReportRoad, false);
            }));
        wxArrayString names;
        wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(names.size(), 2u);
        std::string old;
        ASSERT_TRUE(TextFile::ReadBytes(target, old));
        EXPECT_EQ(old, "<html>old</html>\n");
    }
    ASSERT_TRUE(FileIo::ReplaceFile(target, bytes, FileIo::kReportRoad, false));
    wxArrayString names;
    wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(names.size(), 1u);
}

TEST(FileIo, UpdateLeavesAFileThatHoldsTheBytesAlone)
{
    kvtest::TempDir dir;
    const wxString target = dir.File("page.html");
    ASSERT_TRUE(TextFile::WriteBytes(target, "<html>same</html>\n"));
    struct stat before;
    ASSERT_EQ(::stat(target.utf8_str(), &before), 0);
    kvtest::FailingFileOperations files;
    bool written = true;
    ASSERT_TRUE(FileIo::UpdateFile(target, "<html>same</html>\n", FileIo::kReportRoad, false, &written));
    EXPECT_FALSE(written);
    EXPECT_EQ(files.Calls(Call::Rename), 0);
    // Same length, other bytes: replaced.
    ASSERT_TRUE(FileIo::UpdateFile(target, "<html>diff</html>\n", FileIo::kReportRoad, false, &written));
    EXPECT_TRUE(written);
    std::string now;
    ASSERT_TRUE(TextFile::ReadBytes(target, now));
    EXPECT_EQ(now, "<html>diff</html>\n");
    struct stat after;
    ASSERT_EQ(::stat(target.utf8_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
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
    // Into pages of its own: the whole text, a zero after it, the position kept.
    FileIo::Descriptor fd(FileIo::Open(dir.File("f"), O_RDONLY));
    ASSERT_TRUE(fd.IsOpen());
    ASSERT_EQ(::lseek(fd.Get(), 1000, SEEK_SET), 1000);
    FileIo::PagedText paged;
    ASSERT_TRUE(FileIo::ReadWhole(fd.Get(), paged));
    ASSERT_EQ(paged.Size(), text.size());
    EXPECT_TRUE(std::string_view(paged.Data(), paged.Size()) == text);
    EXPECT_EQ(paged.Data()[paged.Size()], '\0');
    EXPECT_EQ(::lseek(fd.Get(), 0, SEEK_CUR), 1000);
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

// Whether each page of [start, start + size) is resident.
std::vector<bool> Resident(const char* start, size_t size)
{
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> flags(size / page);
    EXPECT_EQ(::mincore(const_cast<char*>(start), size, flags.data()), 0);
    std::vector<bool> resident;
    for (const unsigned char flag : flags)
        resident.push_back((flag & 1) != 0);
    return resident;
}

// A paged text gives back exactly the whole pages inside a released range:
// they leave the resident set, the bytes around them stay as read, and with
// the address checker the released bytes (partial pages too) are unreadable.
TEST(FileIo, PagedTextGivesBackWholePagesOfAReleasedRange)
{
    kvtest::TempDir dir;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::string text;
    for (size_t i = 0; text.size() < 10 * page; ++i)
        text += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("f"), text));
    FileIo::Descriptor fd(FileIo::Open(dir.File("f"), O_RDONLY));
    FileIo::PagedText paged;
    ASSERT_TRUE(FileIo::ReadWhole(fd.Get(), paged));
    ASSERT_EQ(paged.Size(), text.size());
    char* const data = paged.Data();
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(data) % page, 0u);
    for (const bool resident : Resident(data, 10 * page))
        ASSERT_TRUE(resident);

    // From the middle of page 2 to the middle of page 6: pages 3, 4 and 5.
    const char* from = data + 2 * page + 100;
    const char* to = data + 6 * page + 100;
    EXPECT_EQ(paged.Release(from, to), 3 * page);
    EXPECT_EQ(paged.Released(), 3 * page);
    const std::vector<bool> resident = Resident(data, 10 * page);
    for (size_t i = 0; i < resident.size(); ++i)
        EXPECT_EQ(resident[i], i < 3 || i > 5) << "page " << i;
    EXPECT_TRUE(std::string_view(data, 2 * page + 100) == std::string_view(text).substr(0, 2 * page + 100));
    EXPECT_TRUE(std::string_view(to, text.size() - (to - data)) == std::string_view(text).substr(to - data));
#ifdef KV_ADDRESS_CHECKS
    EXPECT_FALSE(AddressChecks::IsUnreadable(from - 1));
    EXPECT_TRUE(AddressChecks::IsUnreadable(from + 8));
    EXPECT_TRUE(AddressChecks::IsUnreadable(to - 8));
    EXPECT_FALSE(AddressChecks::IsUnreadable(to));
#endif

    // A range with no whole page, or outside the text, gives nothing back.
    EXPECT_EQ(paged.Release(data + 10, data + page - 10), 0u);
    EXPECT_EQ(paged.Release(data - 2 * page, data), 0u);
    EXPECT_EQ(paged.Released(), 3 * page);

    // Moved, the text stays where it is; reset, nothing is left.
    FileIo::PagedText moved = std::move(paged);
    EXPECT_EQ(moved.Data(), data);
    EXPECT_TRUE(paged.Empty());
    EXPECT_EQ(paged.Release(from, to), 0u);
    moved.Reset();
    EXPECT_TRUE(moved.Empty());
    EXPECT_EQ(moved.Data(), nullptr);
}

// A text of several huge pages lies in pieces on their boundaries: Recycle
// hands over exactly the whole pieces of a range, once; a handed piece is its
// taker's from then on, so neither a later Release over it nor the text's
// Reset touches it, while the text around it reads as the file.
TEST(FileIo, PagedTextHandsOverWholePiecesThatItNeverTouchesAgain)
{
    constexpr size_t kPiece = LargePages::kHugePage;
    kvtest::TempDir dir;
    std::string text(5 * kPiece + 1000, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + (i / 4096 + i) % 26);
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("f"), text));
    FileIo::Descriptor fd(FileIo::Open(dir.File("f"), O_RDONLY));
    FileIo::PagedText paged;
    ASSERT_TRUE(FileIo::ReadWhole(fd.Get(), paged));
    ASSERT_TRUE(paged.InPieces());
    char* const data = paged.Data();
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(data) % kPiece, 0u);
    LargePages::DropRecycled();

    // From the middle of piece 0 to just into piece 3: pieces 1 and 2.
    const char* from = data + kPiece / 2;
    const char* to = data + 3 * kPiece + 16;
    EXPECT_EQ(paged.Recycle(from, to), 2 * kPiece);
    EXPECT_EQ(paged.Recycle(from, to), 0u);
    EXPECT_EQ(paged.Released(), 2 * kPiece);
    ASSERT_EQ(LargePages::RecycledCount(), 2u);
#ifdef KV_ADDRESS_CHECKS
    EXPECT_FALSE(AddressChecks::IsUnreadable(from - 1));
    EXPECT_TRUE(AddressChecks::IsUnreadable(from));
    EXPECT_TRUE(AddressChecks::IsUnreadable(to - 1));
    EXPECT_FALSE(AddressChecks::IsUnreadable(to));
#endif
    auto* second = static_cast<char*>(LargePages::TakeRecycled());
    auto* first = static_cast<char*>(LargePages::TakeRecycled());
    ASSERT_EQ(first, data + kPiece);
    ASSERT_EQ(second, data + 2 * kPiece);
    std::memset(first, 'X', kPiece);
    std::memset(second, 'Y', kPiece);

    // Giving back pages over the handed pieces leaves them alone.
    EXPECT_EQ(paged.Release(data + kPiece / 2, data + 4 * kPiece), kPiece + kPiece / 2);
    EXPECT_TRUE(std::string_view(data, 100) == std::string_view(text).substr(0, 100));
    EXPECT_TRUE(std::string_view(data + 4 * kPiece, text.size() - 4 * kPiece) ==
                std::string_view(text).substr(4 * kPiece));
    EXPECT_EQ(std::count(first, first + kPiece, 'X'), static_cast<long>(kPiece));
    EXPECT_EQ(std::count(second, second + kPiece, 'Y'), static_cast<long>(kPiece));

    // Unmapping the text leaves them mapped.
    paged.Reset();
    std::memset(first, 'Z', kPiece);
    EXPECT_EQ(std::count(first, first + kPiece, 'Z'), static_cast<long>(kPiece));
    EXPECT_EQ(second[kPiece - 1], 'Y');
    LargePages::Unmap(first, kPiece);
    LargePages::Unmap(second, kPiece);

    // A text smaller than a piece is not in pieces and hands nothing over.
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("s"), text.substr(0, 5000)));
    FileIo::Descriptor small(FileIo::Open(dir.File("s"), O_RDONLY));
    ASSERT_TRUE(FileIo::ReadWhole(small.Get(), paged));
    EXPECT_FALSE(paged.InPieces());
    EXPECT_EQ(paged.Recycle(paged.Data(), paged.Data() + paged.Size()), 0u);
    EXPECT_EQ(LargePages::RecycledCount(), 0u);
}

// An empty file reads as an empty text.
TEST(FileIo, PagedTextOfAnEmptyFileIsEmpty)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("e"), ""));
    FileIo::Descriptor fd(FileIo::Open(dir.File("e"), O_RDONLY));
    FileIo::PagedText paged;
    ASSERT_TRUE(FileIo::ReadWhole(fd.Get(), paged));
    EXPECT_TRUE(paged.Empty());
    EXPECT_EQ(FileIo::ReadWhole(-1, paged), false);
}

} // namespace
