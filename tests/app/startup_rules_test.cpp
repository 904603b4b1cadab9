/*
 * Checks the rules applied at program start: the main window's size and maximised state from
 * stored numbers, the open file limit, and how command line paths are resolved and recognised. In
 * the tables, a case struct feeds a parameterised test and its name becomes the test's suffix, so
 * names must be unique within a table. The limit tests instead change the process's real soft
 * limit, which their fixture puts back.
 */
#include "app/StartupRules.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <ostream>

namespace {

struct GeometryCase
{
    const char* name;
    int x, y, width, height;
    wxSize size;
    bool maximise;
};

// GoogleTest finds this by argument type; without it a failing case would be printed as the
// struct's raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameGeometryRules : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(FrameGeometryRules, SizeAndMaximisedStateFollowStoredWidth)
{
    const GeometryCase c = GetParam();
    // The width decides: 0 gives the default size even with a height of 500, and -800 by 600 means
    // maximised with a restored size of 800 by 600.
    const FrameGeometry g = ComputeFrameGeometry(c.x, c.y, c.width, c.height);
    EXPECT_EQ(g.size, c.size);
    EXPECT_EQ(g.maximise, c.maximise);
    EXPECT_TRUE(g.centre);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameGeometryRules,
    ::testing::Values(GeometryCase{"NoStoredSize", 30, 40, 0, 0, wxSize(906, 650), false},
                      GeometryCase{"NoWidthIgnoresHeight", 30, 40, 0, 500, wxSize(906, 650), false},
                      GeometryCase{"StoredSize", 30, 40, 800, 600, wxSize(800, 600), false},
                      GeometryCase{"NegativeWidthMaximises", 0, 0, -800, 600, wxSize(800, 600), true}),
    [](const auto& info) { return std::string(info.param.name); });

// A window closed maximised comes back maximised at its next start, with
// the restored size it had, or the default one when it never had a size
// stored (the first run).
struct MaximisedCase
{
    const char* name;
    int width, height;
    wxSize restored;
};

class MaximisedFrame : public ::testing::TestWithParam<MaximisedCase> {};

TEST_P(MaximisedFrame, ComesBackMaximised)
{
    const MaximisedCase c = GetParam();
    int width = c.width;
    int height = c.height;
    // Both locals are rewritten in place; left at 0, 0 they would give a window that is not
    // maximised.
    StoreMaximisedFrame(width, height);
    const FrameGeometry g = ComputeFrameGeometry(0, 0, width, height);
    EXPECT_TRUE(g.maximise);
    EXPECT_EQ(g.size, c.restored);
    // Closed maximised again, it stays so.
    StoreMaximisedFrame(width, height);
    // The second store starts from values already marked maximised, so merely flipping the width's
    // sign would lose the mark here.
    EXPECT_TRUE(ComputeFrameGeometry(0, 0, width, height).maximise);
    EXPECT_EQ(ComputeFrameGeometry(0, 0, width, height).size, c.restored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaximisedFrame,
    ::testing::Values(MaximisedCase{"FirstRun", 0, 0, wxSize(906, 650)},
                      MaximisedCase{"StoredSize", 800, 600, wxSize(800, 600)}),
    [](const auto& info) { return std::string(info.param.name); });

struct HandleCase
{
    const char* name;
    const char* text;
    long value;
};

class FileHandleCount : public ::testing::TestWithParam<HandleCase> {};

// A null text gives the default of 100, but text without digits gives 0. Reading stops at the
// first non-digit, so "+250abc" gives 250 and "+ 5" gives 0.
TEST_P(FileHandleCount, ParsesLeadingDecimalNumber)
{
    EXPECT_EQ(ParseFileHandleCount(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileHandleCount,
    ::testing::Values(HandleCase{"Absent", nullptr, 100}, HandleCase{"Plain", "300", 300},
                      HandleCase{"SignAndTrailingText", "+250abc", 250},
                      HandleCase{"LeadingBlanks", "   64", 64}, HandleCase{"NoDigits", "abc", 0},
                      HandleCase{"Empty", "", 0}, HandleCase{"Negative", "-40", -40},
                      HandleCase{"SignOnly", "+", 0}, HandleCase{"BlankAfterSign", "+ 5", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case runs on the limits in force; the soft limit is put back after.
class FileHandleLimit : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &m_saved), 0); }
    // The limit belongs to the whole process and would otherwise carry over into later tests.
    void TearDown() override { setrlimit(RLIMIT_NOFILE, &m_saved); }
    rlimit m_saved{};
};

TEST_F(FileHandleLimit, SmallCountsLeaveTheLimitAlone)
{
    EXPECT_EQ(RaiseFileHandleLimit(15), static_cast<long>(m_saved.rlim_cur));
    EXPECT_EQ(RaiseFileHandleLimit(0), static_cast<long>(m_saved.rlim_cur));
}

TEST_F(FileHandleLimit, RaisesToTheCountButNeverAboveTheHardLimit)
{
    rlimit lowered = m_saved;
    // Starting from 64 makes 300 a real raise; an inherited limit of 1024 would leave nothing to
    // raise.
    lowered.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const long hard = m_saved.rlim_max == RLIM_INFINITY ? 1L << 30 : static_cast<long>(m_saved.rlim_max);
    // The calls build on each other: with a hard limit of 4096 they return 300, then 4096, then
    // 4096 again.
    EXPECT_EQ(RaiseFileHandleLimit(300), std::min(300L, hard));
    EXPECT_EQ(RaiseFileHandleLimit(hard + 1000), hard);
    // A count below the current limit never lowers it.
    EXPECT_EQ(RaiseFileHandleLimit(100), hard);
}

struct PathCase
{
    const char* name;
    const char* argument;
    const char* start;
    const char* resolved;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(const HandleCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLinePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(CommandLinePath, RelativeArgumentsResolveAgainstStartDirectory)
{
    const PathCase c = GetParam();
    // A separator is added only where the start directory lacks one, and "./" is kept as written.
    EXPECT_EQ(ResolveCommandLinePath(c.argument, c.start), wxString(c.resolved));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLinePath,
    ::testing::Values(PathCase{"Absolute", "/data/a.xkvd", "/home/u", "/data/a.xkvd"},
                      PathCase{"Relative", "m/a.xkvd", "/home/u", "/home/u/m/a.xkvd"},
                      PathCase{"StartWithSeparator", "a.xkvd", "/home/u/", "/home/u/a.xkvd"},
                      PathCase{"StartIsRoot", "a.xkvd", "/", "/a.xkvd"},
                      PathCase{"DotRelative", "./a.mdl", "/w", "/w/./a.mdl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLinePath, RoseExtensionIsComparedWithoutCase)
{
    for (const char* path : {"/m/x.mdl", "/m/x.Mdl", "/m/x.MDL", "rel.mdl"})
        EXPECT_TRUE(IsRoseModelPath(path)) << path;
    // The dot and the whole ending must close the path: "/m.mdl/x" has them in a folder, "/m/mdl"
    // lacks the dot.
    for (const char* path : {"/m/x.xkvd", "/m/x.mdlx", "/m.mdl/x", "/m/mdl", "/m/x.cat"})
        EXPECT_FALSE(IsRoseModelPath(path)) << path;
}

} // namespace
