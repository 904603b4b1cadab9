/*
 * Checks the helpers that sit between the program and the system: uuids, number texts, files and
 * line ends, stored paths, started programs and the clock. Some number tests switch the process to
 * a German locale, so that text depending on the locale would show a decimal comma. Tests that
 * touch files work in a temporary folder of their own and mostly compare the raw bytes that
 * reached the disk. Two parameterized suites take their inputs and expected texts from small case
 * structs.
 */
#include "platform/CNumber.h"
#include "platform/Clock.h"
#include "platform/PlatformPath.h"
#include "platform/ProcessLauncher.h"
#include "platform/TextFile.h"
#include "platform/UuidService.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

#include <clocale>
#include <set>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Switches the process to a locale with a decimal comma for one test.
class GermanLocale
{
public:
    // A null locale only asks for the current one. The answer is copied before the switch, because
    // a later setlocale call may overwrite the text it points to.
    GermanLocale() : m_old(std::setlocale(LC_ALL, nullptr))
    {
        // When the locale is not installed, setlocale returns null and changes nothing, so Ok()
        // tells the test to skip.
        m_ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

} // namespace

// Ten thousand uuids span many blocks of the random pool: each is a random
// (version 4, RFC 4122 variant) uuid and none repeats.
TEST(UuidService, TenThousandSystemUuidsAreUniqueLowerCaseText)
{
    wxRegEx form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$",
                 wxRE_EXTENDED);
    std::set<wxString> seen;
    for (int i = 0; i < 10000; ++i) {
        wxString text;
        ASSERT_TRUE(UuidService::Generate(text));
        ASSERT_TRUE(form.Matches(text)) << text;
        ASSERT_TRUE(seen.insert(text).second) << "duplicate " << text;
    }
}

TEST(UuidService, ReplacedGeneratorIsUsedUntilTestEnds)
{
    // The count starts at 10 and is written in hexadecimal, so the first two uuids end in a and b.
    kvtest::UseCountingUuids(10);
    wxString a, b;
    UuidService::Generate(a);
    UuidService::Generate(b);
    EXPECT_EQ(a, "00000000-0000-0000-0000-00000000000a");
    EXPECT_EQ(b, "00000000-0000-0000-0000-00000000000b");
}

struct FormatCase
{
    const char* format;
    double value;
    const char* expected;
};
class CNumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CNumberFormat, UsesPointUnderGermanLocale)
{
    GermanLocale german;
    if (!german.Ok())
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    const FormatCase c = GetParam();
    EXPECT_EQ(CNumber::Format(c.format, c.value), wxString(c.expected));
    double back = 0;
    ASSERT_TRUE(CNumber::ParseDouble(CNumber::Format(c.format, c.value), back));
    // The tolerance covers digits the format drops: -0.125 printed with two decimals reads back as
    // -0.12, which is off by 0.005.
    EXPECT_NEAR(back, c.value, 0.01);
}

// The last case needs 14 characters in a field of 11: a width is a minimum, so no digit may be
// cut. -0.125 is an exact tie in binary and rounds to the even digit, giving -0.12.
INSTANTIATE_TEST_SUITE_P(Cases, CNumberFormat,
                         ::testing::Values(FormatCase{"%11.4f", 1.5, "     1.5000"},
                                           FormatCase{"%.2lf", -0.125, "-0.12"},
                                           FormatCase{"%lf", 1234567.25, "1234567.250000"},
                                           FormatCase{"%11.4f", 123456789.0, "123456789.0000"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             // The format strings hold characters that are not allowed in test
                             // names, so the cases are named by index, from Case0 on.
                             return "Case" + std::to_string(info.index);
                         });

TEST(CNumber, ParseRejectsTrailingTextAndCommaDecimal)
{
    GermanLocale german;
    // The 7 is a marker: it must still be there after the three failed parses.
    double v = 7;
    EXPECT_FALSE(CNumber::ParseDouble("1,5", v));
    EXPECT_FALSE(CNumber::ParseDouble("12abc", v));
    EXPECT_FALSE(CNumber::ParseDouble("", v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(CNumber::ParseDouble("  -2.5", v));
    EXPECT_EQ(v, -2.5);
    size_t used = 0;
    // Unlike ParseDouble, the prefix form accepts trailing text and tells how much it used: the
    // four characters of "3.25", stopping at the comma.
    EXPECT_EQ(CNumber::ParseDoublePrefix("3.25,4", used), 3.25);
    EXPECT_EQ(used, 4u);
}

TEST(CNumber, LongOutputIsNotCut)
{
    // "1.0" takes three characters, so 197 spaces of padding come before it.
    const wxString s = CNumber::Format("%200.1f", 1.0);
    EXPECT_EQ(s.length(), 200u);
    EXPECT_TRUE(s.EndsWith("1.0"));
}

TEST(TextFile, WritesCrLfAndReadsEitherLineEnd)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("a.txt");
    ASSERT_TRUE(TextFile::WriteText(path, wxString::FromUTF8("one\ntwo \xC3\xA4\n")));
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_EQ(bytes, "one\r\ntwo \xC3\xA4\r\n");

    wxString text;
    ASSERT_TRUE(TextFile::ReadText(path, text));
    EXPECT_EQ(text, wxString::FromUTF8("one\ntwo \xC3\xA4\n"));

    // The leading three bytes are a UTF-8 byte order mark, which must not reach the text. A
    // carriage return without a line feed is not a line end and stays.
    ASSERT_TRUE(TextFile::WriteBytes(path, "\xEF\xBB\xBFunix\nmixed\r\nlone\rcr"));
    ASSERT_TRUE(TextFile::ReadText(path, text));
    EXPECT_EQ(text, "unix\nmixed\nlone\rcr");
}

TEST(TextFile, CopiesBetweenDescriptors)
{
    kvtest::TempDir dir;
    // The repeating alphabet makes shifted or misplaced bytes visible, and the dashes in the
    // longer target show which parts were left alone.
    std::string source(200000, 'x');
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("from"), source));
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("to"), std::string(300000, '-')));
    const int from = ::open(dir.File("from").utf8_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(dir.File("to").utf8_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    // The whole file goes to the start of the target, which keeps its length.
    ASSERT_TRUE(TextFile::CopyDescriptor(from, to));
    // A range goes to the target's position; a range past the end fails.
    ASSERT_EQ(::lseek(to, 250000, SEEK_SET), 250000);
    ASSERT_TRUE(TextFile::CopyRange(from, 1000, 500, to));
    // The source has 200000 bytes and this range would end at 200400. The checks below stop at
    // byte 250500, so they do not fix what a failed copy may leave in the target.
    EXPECT_FALSE(TextFile::CopyRange(from, 199900, 500, to));
    ::close(from);
    ::close(to);
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(dir.File("to"), bytes));
    ASSERT_EQ(bytes.size(), 300000u);
    EXPECT_EQ(bytes.substr(0, source.size()), source);
    EXPECT_EQ(bytes.substr(200000, 50000), std::string(50000, '-'));
    EXPECT_EQ(bytes.substr(250000, 500), source.substr(1000, 500));
}

TEST(TextFile, CrLfConversionsAreInverse)
{
    // An existing CR LF is not doubled. The round trip therefore restores only text whose line
    // ends are plain line feeds, as in the next check.
    EXPECT_EQ(TextFile::ToCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(TextFile::FromCrLf(TextFile::ToCrLf("\n\nx\n")), "\n\nx\n");
}

TEST(TextFile, MissingFileAndInvalidUtf8AreFailures)
{
    kvtest::TempDir dir;
    // Both failed reads must leave the caller's text as it was.
    wxString text = "kept";
    EXPECT_FALSE(TextFile::ReadText(dir.File("none"), text));
    // The bytes FF and FE cannot occur in valid UTF-8.
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("bad"), "ab\xFF\xFE"));
    EXPECT_FALSE(TextFile::ReadText(dir.File("bad"), text));
    EXPECT_EQ(text, "kept");
}

TEST(PlatformPath, StoredWindowsSeparatorsBecomeSlashes)
{
    EXPECT_EQ(PlatformPath::FromStored("C:\\models\\a.xkvd"), "C:/models/a.xkvd");
    EXPECT_EQ(PlatformPath::FromStored("/home/u/a.xkvd"), "/home/u/a.xkvd");
}

TEST(ProcessLauncher, ArgumentWithShellCharactersArrivesWhole)
{
    kvtest::TempDir dir;
    const wxString out = dir.File("out.txt");
    // Starts at a value no exit status has, so the 0 checked below must come from Run.
    int code = -5;
    // The shell here is only the program under test's way of writing its own
    // argument count and first argument; our text reaches it as $1.
    ASSERT_TRUE(ProcessLauncher::Run(
        {"sh", "-c", "printf '%s|%s' \"$#\" \"$1\" > \"$0\"", out, "a;b c"}, true, &code));
    EXPECT_EQ(code, 0);
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(out, bytes));
    // The shell takes the first argument after the script as $0, here the output path, so $#
    // counts only the text that follows. A split at the semicolon or the space would change the
    // count or the text.
    EXPECT_EQ(bytes, "1|a;b c");
}

TEST(ProcessLauncher, MissingProgramIsReported)
{
    EXPECT_FALSE(ProcessLauncher::Run({"/nonexistent/kv-no-such-program"}, true));
    EXPECT_FALSE(ProcessLauncher::Run({}, true));
}

TEST(Clock, NowHasMillisecondResolution)
{
    // Time-based uuids rely on readings that move within a second.
    const wxDateTime first = Clock::Now();
    wxDateTime later = first;
    // Stops at the first reading that differs, after at most 1000 sleeps of 2 ms, so a clock that
    // stands still fails the test instead of hanging it.
    for (int i = 0; i < 1000 && later == first; ++i) {
        ::usleep(2000);
        later = Clock::Now();
    }
    EXPECT_GT(later, first);
    // A clock that moved in whole seconds would step by 1000 ms and fail here.
    EXPECT_LT((later - first).GetMilliseconds(), 500);
}

// Counts in status texts: one in the singular, every other number plural.
struct CountCase
{
    long long count;
    const char* expected;
};

class CountedTexts : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(CountedTexts, SayOneInTheSingular)
{
    EXPECT_EQ(CNumber::Counted(GetParam().count, "element", "elements"), GetParam().expected);
}

// Only exactly 1 is singular, so -1 takes the plural, and 10001 is written without a thousands
// separator.
INSTANTIATE_TEST_SUITE_P(Counts, CountedTexts,
                         ::testing::Values(CountCase{0, "0 elements"}, CountCase{1, "1 element"},
                                           CountCase{2, "2 elements"},
                                           CountCase{-1, "-1 elements"},
                                           CountCase{10001, "10001 elements"}));
