/*
 * Reads whole petal files from the test data and compares the calls that reach the builder with a
 * recorded list beside each file. It also requires a log without errors and a correct line count
 * at the end.
 */
#include "interchange/AX_PetalReader.h"
#include "RecordingPetalBuilder.h"

#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct FixtureCase
{
    const char* name;  // tests/data/petal/<name>.mdl, expected calls in <name>.calls
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class PetalFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(PetalFixtures, ReadWithoutErrorsIntoTheExpectedBuilderCalls)
{
    const wxString base = wxString("petal/") + GetParam().name;
    std::string text;
    // Raw bytes, because the reader decodes by the character set named in the file itself; the
    // expected calls are read as text.
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile(base + ".mdl"), text));
    wxString expected;
    ASSERT_TRUE(TextFile::ReadText(kvtest::DataFile(base + ".calls"), expected));

    kvtest::RecordingPetalBuilder builder;
    EXPECT_TRUE(builder.Read(text));
    // Warnings are allowed, only error marks fail the case.
    EXPECT_FALSE(builder.Reader().Log().Contains("(E)")) << builder.Reader().Log();
    EXPECT_EQ(builder.Joined(), expected);
    // The fixtures hold no line break inside quotes: every line up to the
    // last parenthesis was counted.
    const auto last = text.begin() + static_cast<std::ptrdiff_t>(text.rfind(')'));
    // Line counts the line ends passed, so it is one less than the number a log line would show.
    EXPECT_EQ(builder.Reader().Tokens().Line(), std::count(text.begin(), last, '\n'));
}

INSTANTIATE_TEST_SUITE_P(Files, PetalFixtures,
                         ::testing::Values(FixtureCase{"shop"}, FixtureCase{"statemachine"},
                                           FixtureCase{"diagram"}, FixtureCase{"gb2312"}),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
