// The one line that ends every import: what it did not read, by kind and
// count, the most frequent kind first.

#include "persistence/ImportSummary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

TEST(ImportSummary, NothingLeftOutGivesNoText)
{
    ImportSummary summary;
    summary.Count("diagram", "diagrams", 0);
    EXPECT_TRUE(summary.IsEmpty());
    EXPECT_EQ(U8(summary.Text()), "");
}

// Counts of one kind add up wherever they were counted; the kinds are listed
// by their counts, those of equal count in the order they were first met,
// one of a kind in the singular.
TEST(ImportSummary, KindsAreListedByCountWithTheirOwnWords)
{
    ImportSummary summary;
    summary.Count("final state", "final states", 3);
    summary.Count("diagram", "diagrams", 8000);
    summary.Count("transition", "transitions", 215);
    summary.Count("stub state", "stub states");
    summary.Count("diagram", "diagrams", 840);
    summary.Count("activity graph vertex", "activity graph vertices", 321);
    summary.Count("final state", "final states", 2);
    summary.Count("synch state", "synch states");
    EXPECT_EQ(U8(summary.Text()), "Not imported: 8,840 diagrams, 321 activity graph vertices, 215 transitions, "
                                  "5 final states, 1 stub state, 1 synch state");
    EXPECT_EQ(summary.CountOf("diagram"), 8840u);
    EXPECT_EQ(summary.CountOf("requirement"), 0u);
}

// A nested read (a managed package, a Rose unit) adds its counts to those of
// the read around it.
TEST(ImportSummary, AddTakesInAnotherSummary)
{
    ImportSummary outer;
    outer.Count("diagram", "diagrams", 2);
    ImportSummary inner;
    inner.Count("diagram", "diagrams", 1);
    inner.Count("requirement", "requirements", 4);
    outer.Add(inner);
    EXPECT_EQ(U8(outer.Text()), "Not imported: 4 requirements, 3 diagrams");
}

struct CountCase
{
    std::size_t count;
    const char* text;
};

class ImportSummaryCount : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(ImportSummaryCount, IsGroupedByThousands)
{
    EXPECT_EQ(U8(ImportSummary::FormatCount(GetParam().count)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, ImportSummaryCount,
                         ::testing::Values(CountCase{0, "0"}, CountCase{7, "7"}, CountCase{999, "999"},
                                           CountCase{1000, "1,000"}, CountCase{8840, "8,840"},
                                           CountCase{100000, "100,000"}, CountCase{1234567, "1,234,567"}));

} // namespace

namespace {

struct WordsCase
{
    const char* metaclass;
    const char* singular;
    const char* plural;
};

class ImportSummaryWords : public ::testing::TestWithParam<WordsCase>
{
};

// A metaclass of a file is named as the user reads it.
TEST_P(ImportSummaryWords, NameTheMetaclassForOneAndForMore)
{
    wxString singular;
    wxString plural;
    ImportSummary::MetaclassWords(GetParam().metaclass, singular, plural);
    EXPECT_EQ(singular.utf8_string(), GetParam().singular);
    EXPECT_EQ(plural.utf8_string(), GetParam().plural);
}

INSTANTIATE_TEST_SUITE_P(
    Metaclasses, ImportSummaryWords,
    ::testing::Values(WordsCase{"Diagram", "diagram", "diagrams"}, WordsCase{"FinalState", "final state", "final states"},
                      WordsCase{"ClassifierRole", "classifier role", "classifier roles"},
                      WordsCase{"ActivityGraphVertex", "activity graph vertex", "activity graph vertices"},
                      WordsCase{"Class", "class", "classes"}, WordsCase{"Property", "property", "properties"},
                      WordsCase{"Key", "key", "keys"}, WordsCase{"Box", "box", "boxes"},
                      WordsCase{"Branch", "branch", "branches"}, WordsCase{"UMLDiagram", "UML diagram", "UML diagrams"},
                      WordsCase{"OpaqueAction", "opaque action", "opaque actions"},
                      // Nouns of the metamodels whose plurals follow no ending.
                      WordsCase{"Stimulus", "stimulus", "stimuli"},
                      WordsCase{"ComponentInstance", "component instance", "component instances"},
                      WordsCase{"Criterion", "criterion", "criteria"},
                      WordsCase{"Analysis", "analysis", "analyses"},
                      WordsCase{"SubsystemInstance", "subsystem instance", "subsystem instances"},
                      WordsCase{"Status", "status", "statuses"}, WordsCase{"Matrix", "matrix", "matrices"},
                      // A UML 1.4 association element is the element at its
                      // second end.
                      WordsCase{"A_context_raisedSignal", "signal", "signals"},
                      WordsCase{"A_stimulus_argument", "argument", "arguments"},
                      WordsCase{"A_constrainedElement_constraint", "constraint", "constraints"},
                      WordsCase{"A_participant_associationEnd", "association end", "association ends"},
                      // Underscores part words.
                      WordsCase{"Data_Value", "data value", "data values"},
                      WordsCase{"Requirement", "requirement", "requirements"}));

} // namespace
