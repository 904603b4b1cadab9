/*
 * Runs the text file helpers on real files in a temporary folder and compares the results with
 * exact bytes and texts. BytesOf and PutBytes go through TextFile, so a test controls or sees the
 * bytes on disk, while the helpers under test turn CR LF into LF on reading and LF into CR LF on
 * writing. The three ways of reading share one set of parameterized tests. Later tests cover
 * writing, descriptors, copying, the single retry on opening, and the two line end conversions on
 * their own.
 */
#include "model/FileUtil.h"

#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed read is recorded without stopping the test, since a function that returns a value
// cannot use the ASSERT macros.
std::string BytesOf(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
    return bytes;
}

// The ASSERT leaves only this helper when the write fails; the calling test is marked as failed
// but runs on.
void PutBytes(const wxString& path, const std::string& bytes)
{
    ASSERT_TRUE(TextFile::WriteBytes(path, bytes));
}

// Gives ReadStringFromFD the same signature as the readers that take a path. A failed open returns
// before the text is touched, which the missing file case relies on.
bool ReadThroughDescriptor(const wxString& path, wxString& text)
{
    const int fd = ::open(path.utf8_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ReadStringFromFD(fd, text);
    ::close(fd);
    return ok;
}

// The three ways of reading a whole text file.
struct Reader
{
    const char* name;
    std::function<bool(const wxString&, wxString&)> read;
    // Only the test of a file longer than its size uses this. ReadTextFile expects the same title
    // as ReadStringFromFD.
    const char* failureTitle;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reader.
void PrintTo(const Reader& r, std::ostream* out)
{
    *out << r.name;
}

const Reader kReaders[] = {
    {"ReadFileToString", ReadFileToString, "ReadFileToString failed"},
    {"ReadTextFile", ReadTextFile, "ReadStringFromFD failed"},
    {"ReadStringFromFD", ReadThroughDescriptor, "ReadStringFromFD failed"},
};

class WholeFileReader : public ::testing::TestWithParam<Reader> {};

TEST_P(WholeFileReader, AcceptsEitherLineEnd)
{
    kvtest::TempDir dir;
    PutBytes(dir.File("t.txt"), "one\r\ntwo\nthree\r\n");
    wxString text;
    EXPECT_TRUE(GetParam().read(dir.File("t.txt"), text));
    EXPECT_EQ(text, "one\ntwo\nthree\n");
}

// The bytes fc and df are not valid UTF-8, so the second file must be read as one character per
// byte. Both files then give the same four characters.
TEST_P(WholeFileReader, KeepsEveryByteOfUtf8AndOfLatin1Text)
{
    kvtest::TempDir dir;
    PutBytes(dir.File("utf8.txt"), "gr\xc3\xbc\xc3\x9f");
    PutBytes(dir.File("latin1.txt"), "gr\xfc\xdf");
    wxString utf8, latin1;
    EXPECT_TRUE(GetParam().read(dir.File("utf8.txt"), utf8));
    EXPECT_TRUE(GetParam().read(dir.File("latin1.txt"), latin1));
    EXPECT_EQ(utf8, wxString::FromUTF8("gr\xc3\xbc\xc3\x9f"));
    EXPECT_EQ(latin1, utf8);
}

TEST_P(WholeFileReader, EmptyFileGivesEmptyText)
{
    kvtest::TempDir dir;
    PutBytes(dir.File("e.txt"), "");
    // The old text shows that reading zero bytes successfully still replaces the result.
    wxString text = "old";
    EXPECT_TRUE(GetParam().read(dir.File("e.txt"), text));
    EXPECT_EQ(text, "");
}

TEST_P(WholeFileReader, MissingFileFailedReadOrNulByteFailsAndLeavesTheText)
{
    kvtest::TempDir dir;
    // The length counts 6 bytes, the NUL and 5 more. Without it the string would end at the NUL
    // and the file would hold only "before".
    PutBytes(dir.File("nul.txt"), std::string("before\0after", 12));
    wxString text = "old";
    EXPECT_FALSE(GetParam().read(dir.File("missing.txt"), text));
    // A directory opens but cannot be read.
    EXPECT_FALSE(GetParam().read(dir.Path(), text));
    EXPECT_FALSE(GetParam().read(dir.File("nul.txt"), text));
    EXPECT_EQ(text, "old");
}

// A file whose status reports fewer bytes than it yields has grown while
// being read (the kernel's status files report size 0).
TEST_P(WholeFileReader, FileLongerThanItsSizeIsReportedAsFailure)
{
    const wxString path = "/proc/self/status";
    if (::access(path.utf8_str(), R_OK) != 0)
        GTEST_SKIP() << "no /proc";
    // The byte in the message matches the reported size of 0: data that goes on past that point is
    // the failure.
    kvtest::ThePrompt().ExpectMessage("Reading file failed at byte 0", GetParam().failureTitle);
    wxString text = "old";
    EXPECT_FALSE(GetParam().read(path, text));
    EXPECT_EQ(text, "old");
}

INSTANTIATE_TEST_SUITE_P(Readers, WholeFileReader, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileUtil, ReadingAClosedDescriptorFails)
{
    wxString text = "old";
    EXPECT_FALSE(ReadStringFromFD(-1, text));
    EXPECT_EQ(text, "old");
}

TEST(FileUtil, WrittenFileHasCrLfAndOwnerOnlyPermissions)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("w.txt");
    // The longer first text makes leftover bytes visible if the second write fails to truncate the
    // file.
    ASSERT_TRUE(WriteStringToFile(path, "a much longer old content that must disappear"));
    // Mixes both line ends: a lone LF gains a CR, while the existing CR LF must not become CR CR
    // LF.
    ASSERT_TRUE(WriteStringToFile(path, wxString::FromUTF8("a\nb\r\n\xc3\xa4\n")));
    EXPECT_EQ(BytesOf(path), "a\r\nb\r\n\xc3\xa4\r\n");
    struct stat status;
    ASSERT_EQ(::stat(path.utf8_str(), &status), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    wxString back;
    EXPECT_TRUE(ReadFileToString(path, back));
    EXPECT_EQ(back, wxString::FromUTF8("a\nb\n\xc3\xa4\n"));
}

TEST(FileUtil, WritingIntoADirectoryPathFails)
{
    kvtest::TempDir dir;
    EXPECT_FALSE(WriteStringToFile(dir.Path(), "x"));
    // Missing parent folders are not created.
    EXPECT_FALSE(WriteStringToFile(dir.File("no/such/file.txt"), "x"));
}

TEST(FileUtil, DescriptorWriteStartsAtTheBeginningAndKeepsTheOldTail)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("d.txt");
    PutBytes(path, "0123456789");
    const int fd = ::open(path.utf8_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ::lseek(fd, 0, SEEK_END);
    // The descriptor stands at the end, yet the write begins at byte 0. "a\n" grows to three
    // bytes, which replace "012" and leave "3456789", because the file is not truncated.
    EXPECT_TRUE(WriteStringToFD(fd, "a\n"));
    EXPECT_EQ(CloseFileHandle(fd), 0);
    EXPECT_EQ(BytesOf(path), "a\r\n3456789");
    EXPECT_FALSE(WriteStringToFD(-1, "x"));
    EXPECT_EQ(CloseFileHandle(-1), -1);
}

TEST(FileUtil, CopiesAFileByteForByteAtTheDescriptorsPosition)
{
    kvtest::TempDir dir;
    // The count of 9 takes in the literal's closing NUL after its eight bytes, so the content has
    // a NUL inside and one at the end.
    const std::string content("x\r\ny\n\0z\xff", 9);
    PutBytes(dir.File("src.bin"), content);
    PutBytes(dir.File("dst.bin"), "head:");
    // Append mode puts the copy after "head:". CR LF, lone LF, NUL and ff must all arrive
    // unchanged.
    const int fd = ::open(dir.File("dst.bin").utf8_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(CopyFileToDescriptor(dir.File("src.bin"), fd));
    // A missing source adds nothing, and the descriptor remains the caller's to close.
    EXPECT_FALSE(CopyFileToDescriptor(dir.File("missing.bin"), fd));
    ::close(fd);
    EXPECT_EQ(BytesOf(dir.File("dst.bin")), "head:" + content);
    EXPECT_FALSE(CopyFileToDescriptor(dir.File("src.bin"), -1));
}

TEST(FileUtil, OpenWaitsOnceAndGivesUp)
{
    kvtest::UseInstantSleep();
    kvtest::TempDir dir;
    EXPECT_EQ(OpenFileRetryOnce(dir.File("missing"), O_RDONLY, 0), -1);
    // A total of 100 ms means one pause between the two attempts.
    EXPECT_EQ(kvtest::SleptMilliseconds(), 100u);
}

TEST(FileUtil, OpenSucceedsWhenTheFileAppearsDuringTheWait)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("late.txt");
    unsigned long waited = 0;
    // Creating the file inside the sleep places it after the first failed attempt and before the
    // second one.
    Clock::SetSleep([&](unsigned long ms) {
        waited += ms;
        TextFile::WriteBytes(path, "here");
    });
    const int fd = OpenFileRetryOnce(path, O_RDONLY, 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(waited, 100u);
    wxString text;
    EXPECT_TRUE(ReadStringFromFD(fd, text));
    EXPECT_EQ(text, "here");
    EXPECT_EQ(CloseFileHandle(fd), 0);
}

TEST(FileUtil, OpenWithoutFailureDoesNotWait)
{
    kvtest::UseInstantSleep();
    kvtest::TempDir dir;
    // O_CREAT lets the first attempt succeed, so no pause is due.
    const int fd = OpenFileRetryOnce(dir.File("new.txt"), O_WRONLY | O_CREAT, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(kvtest::SleptMilliseconds(), 0u);
    CloseFileHandle(fd);
}

struct LineEndCase
{
    const char* in;
    const char* toLf;
    const char* toCrLf;
};

// PrintToString shows CR and LF as escapes, which keeps the parameter readable in the test output.
void PrintTo(const LineEndCase& c, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(c.in));
}

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Each input goes through both conversions separately. To LF, a CR goes when an LF follows, and a
// CR that ends the text becomes an LF: "\r\n\r" gives "\n\n". A CR before another character stays.
// To CR LF, only an LF without a CR before it gains one, so "a\r\r\nb\n" changes only at its last
// line end.
TEST_P(LineEnds, ConvertBothWays)
{
    EXPECT_EQ(ConvertCrLfToLf(GetParam().in), GetParam().toLf);
    EXPECT_EQ(ConvertLfToCrLf(GetParam().in), GetParam().toCrLf);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         ::testing::Values(LineEndCase{"", "", ""},
                                           LineEndCase{"a\r\n", "a\n", "a\r\n"},
                                           LineEndCase{"a\r", "a\n", "a\r"},
                                           LineEndCase{"a\rb", "a\rb", "a\rb"},
                                           LineEndCase{"\n\n", "\n\n", "\r\n\r\n"},
                                           LineEndCase{"a\r\r\nb\n", "a\r\nb\n", "a\r\r\nb\r\n"},
                                           LineEndCase{"\r\n\r", "\n\n", "\r\n\r"}));

} // namespace
