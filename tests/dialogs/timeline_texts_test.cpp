// How the timing lifeline dialog reads and writes a lifeline's states and
// events texts: where names split, which lines and words count, C-locale
// times, and the cleaning of typed names.

#include "dialogs/TimelineTexts.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace TimelineTexts;
using Names = std::vector<wxString>;

struct SplitCase
{
    const char* text;
    Names names;
};

class StatesText : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(StatesText, SplitsAtTheSeparators)
{
    EXPECT_EQ(SplitStates(wxString::FromUTF8(GetParam().text)), GetParam().names)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatesText,
    ::testing::Values(SplitCase{"State1", {"State1"}},
                      // Two commas in a row: an empty name between.
                      SplitCase{"A,,B", {"A", "", "B"}},
                      // A carriage return and a line feed are two separators.
                      SplitCase{"A\r\nB", {"A", "", "B"}},
                      // A trailing line feed adds nothing.
                      SplitCase{"A\nB\n", {"A", "B"}},
                      SplitCase{":A", {"", "A"}},
                      // A blank is part of a name; tabs and ";" split.
                      SplitCase{"Wait here\tIdle;Busy", {"Wait here", "Idle", "Busy"}},
                      SplitCase{"", {}}));

TEST(EventsText, SkipsEmptyLinesAndSplitsWordsAtBlankRuns)
{
    EXPECT_EQ(SplitEventLines("e1 10 S1\n\n\r\ne2 5 S2\r\n"), (Names{"e1 10 S1", "e2 5 S2"}));
    EXPECT_EQ(EventWords("  e3 \t 9   A  x "), (Names{"e3", "9", "A", "x"}));
    EXPECT_EQ(EventWord("e3 9", 2), "");
    EXPECT_EQ(JoinLines({"A", "", "B"}), "A\n\nB\n");
    EXPECT_EQ(MakeEventLine("NewEvent", "0", "State1"), "NewEvent 0 State1");
}

struct TimeCase
{
    const char* word;
    bool reads;
    double time;
};

class EventTimes : public ::testing::TestWithParam<TimeCase>
{
};

// A word that starts with a number counts as that number, in the C locale
// whatever the user's.
TEST_P(EventTimes, ReadTheLeadingNumber)
{
    const TimeCase& c = GetParam();
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    double time = -1.0;
    EXPECT_EQ(ReadTime(c.word, time), c.reads) << c.word;
    if (c.reads) {
        EXPECT_DOUBLE_EQ(time, c.time) << c.word;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, EventTimes,
                         ::testing::Values(TimeCase{"12", true, 12}, TimeCase{"2.5", true, 2.5},
                                           TimeCase{"12abc", true, 12},
                                           TimeCase{"-3e1", true, -30}, TimeCase{"abc", false, 0},
                                           TimeCase{"", false, 0}, TimeCase{"inf", false, 0}));

TEST(EventsText, LineWithoutATimeCountsAsTimeZero)
{
    EXPECT_DOUBLE_EQ(EventTime("e1 7.5 S"), 7.5);
    EXPECT_DOUBLE_EQ(EventTime("e1 soon S"), 0.0);
    EXPECT_DOUBLE_EQ(EventTime("e1"), 0.0);
}

struct CleanCase
{
    const char* typed;
    const char* name;
};

class TypedNames : public ::testing::TestWithParam<CleanCase>
{
};

// Blanks and the separators inside a name would split it in the states or
// events text; they become "_"; the ends are trimmed.
TEST_P(TypedNames, AreMadeSafeForTheTexts)
{
    EXPECT_EQ(CleanName(GetParam().typed), GetParam().name) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedNames,
                         ::testing::Values(CleanCase{"  Idle  ", "Idle"},
                                           CleanCase{"Wait here", "Wait_here"},
                                           CleanCase{"a,b;c:d", "a_b_c_d"},
                                           CleanCase{"tab\there", "tab_here"},
                                           CleanCase{"   ", ""}));

TEST(EventsText, LineTypedInPlaceIsCleanedWordByWord)
{
    EXPECT_EQ(CleanEventLine("  go   5 ;Busy  "), "go 5 _Busy");
    EXPECT_EQ(CleanEventLine("a:b 1.5 S1 extra"), "a_b 1.5 S1 extra");
    EXPECT_EQ(CleanEventLine(" \t "), "");
}

} // namespace
