/*
 * Checks that named values packed into one text such as "x=10;y=20" come back unchanged. Most
 * tests fill a packer through its writers, call Serialize, and give the text to a second packer's
 * Parse, whose typed readers or First/Next walk then show what arrived. Other tests feed
 * hand-written texts to Parse or store raw values with Add, to pin down how incomplete numbers,
 * pairs and separators are read. Values are held as text, so each typed reader converts on demand
 * and reports whether the name was found, not whether the text made sense.
 */
#include "model/AX_TagPacker.h"

#include <gtest/gtest.h>

#include <clocale>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<wxString, wxString>>;

// The walk position is kept inside the packer, so this moves it, which is why the packer is taken
// by non-const reference. A caller in the middle of its own walk would lose its place.
Pairs EntriesOf(AX_TagPacker& packer)
{
    Pairs out;
    for (const AX_TagPacker::Entry* e = packer.First(); e; e = packer.Next())
        out.emplace_back(e->GetName(), e->GetValue());
    return out;
}

// Add drops a pair whose name is empty, so callers that compare the result with their input must
// pass non-empty names. The packer is returned by value and has to keep its entries through that.
AX_TagPacker Packed(const Pairs& pairs)
{
    AX_TagPacker packer;
    for (const auto& [name, value] : pairs)
        packer.Add(name, value);
    return packer;
}

// --- Texts written by the typed writers ---

TEST(TagPacker, WritesPairsInInsertionOrderWithoutBlanks)
{
    AX_TagPacker packer;
    packer.AddInt("x", 10);
    packer.AddInt("y", 20);
    // The semicolon stands between entries and not after the last one, so packed texts can be
    // compared directly with hand-written ones.
    EXPECT_EQ(packer.Serialize(), "x=10;y=20");

    AX_TagPacker empty;
    EXPECT_EQ(empty.Serialize(), "");
}

// Fixes the stored form of each type: reals get two decimals (2 becomes 2.00), booleans are
// lower-case words, and pairs are written "(a,b)" without blanks. The string "a b=c" keeps its '='
// as it is, because the first '=' of the entry has already ended the name.
TEST(TagPacker, TypedWritersUseTheirTextForms)
{
    AX_TagPacker packer;
    packer.AddString("s", "a b=c");
    packer.AddInt("i", -7);
    packer.AddLong("l", 1234567890L);
    packer.AddReal("w", 2);
    packer.AddReal("h", 1.5);
    packer.AddBool("t", true);
    packer.AddBool("f", false);
    packer.AddIntPair("ip", 3, -4);
    packer.AddLongPair("lp", 5L, 6L);
    packer.AddRealPair("p", 1, 2.5);
    EXPECT_EQ(packer.Serialize(),
              "s=a b=c;i=-7;l=1234567890;w=2.00;h=1.50;t=true;f=false;ip=(3,-4);lp=(5,6);"
              "p=(1.00,2.50)");
}

TEST(TagPacker, RealsUseTheCLocaleWhateverTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    AX_TagPacker packer;
    packer.AddRealPair("p", 1.25, -0.5);
    AX_TagPacker reread;
    reread.Parse(packer.Serialize());
    double a = 0, b = 0;
    // EXPECT rather than ASSERT matters here: a fatal failure would leave the function before the
    // old locale is put back, and the tests that run afterwards would inherit the decimal comma. A
    // reader that followed the German locale would stop at the point and turn 1.25 into 1.
    EXPECT_TRUE(reread.GetRealPair("p", a, b));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(packer.Serialize(), "p=(1.25,-0.50)");
    EXPECT_DOUBLE_EQ(a, 1.25);
    EXPECT_DOUBLE_EQ(b, -0.5);
}

TEST(TagPacker, EmptyNameOrValueIsNeverStored)
{
    AX_TagPacker packer;
    packer.AddString("w", "");
    packer.Add("", "1");
    // Starting from a recognisable text shows that a failed read does not even clear its output.
    wxString out = "untouched";
    EXPECT_FALSE(packer.GetString("w", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(packer.GetCount(), 0);
}

// --- Readers ---

TEST(TagPacker, ReadersGiveBackWhatTheWritersWrote)
{
    AX_TagPacker packer;
    packer.AddInt("i", -42);
    // Nine billion does not fit in 32 bits, so the value is damaged if a long passes through an
    // int on the way. The test therefore relies on a platform whose long is wider than that.
    packer.AddLong("l", -9000000000L);
    packer.AddReal("w", 2);
    packer.AddBool("b", true);
    packer.AddIntPair("ip", 7, -8);
    packer.AddLongPair("lp", 9000000000L, -1L);
    packer.AddRealPair("rp", 1, 2.5);
    AX_TagPacker reread;
    EXPECT_TRUE(reread.Parse(packer.Serialize()));

    int i = 0;
    long l = 0;
    double w = 0;
    bool b = false;
    int i1 = 0, i2 = 0;
    long l1 = 0, l2 = 0;
    double r1 = 0, r2 = 0;
    // All seven reads must succeed before the values are compared. The && stops at the first
    // reader that fails, and the fatal assert then ends the test.
    ASSERT_TRUE(reread.GetInt("i", i) && reread.GetLong("l", l) && reread.GetReal("w", w) &&
                reread.GetBool("b", b) && reread.GetIntPair("ip", i1, i2) &&
                reread.GetLongPair("lp", l1, l2) && reread.GetRealPair("rp", r1, r2));
    EXPECT_EQ(i, -42);
    EXPECT_EQ(l, -9000000000L);
    EXPECT_DOUBLE_EQ(w, 2.0);
    EXPECT_TRUE(b);
    EXPECT_EQ(i1, 7);
    EXPECT_EQ(i2, -8);
    EXPECT_EQ(l1, 9000000000L);
    EXPECT_EQ(l2, -1L);
    EXPECT_DOUBLE_EQ(r1, 1.0);
    EXPECT_DOUBLE_EQ(r2, 2.5);
}

// Callers can preset an output with a default and ignore the returned false, since a failed lookup
// writes nothing. For pairs this covers both outputs.
TEST(TagPacker, MissingNameLeavesEveryOutputUntouched)
{
    AX_TagPacker packer;
    packer.AddInt("a", 1);
    int i = 99;
    double r1 = 3, r2 = 4;
    bool flag = true;
    EXPECT_FALSE(packer.GetInt("b", i));
    EXPECT_FALSE(packer.GetRealPair("b", r1, r2));
    EXPECT_FALSE(packer.GetBool("A", flag)) << "names are compared with case";
    EXPECT_EQ(i, 99);
    EXPECT_EQ(r1, 3);
    EXPECT_EQ(r2, 4);
    EXPECT_TRUE(flag);
}

TEST(TagPacker, DuplicateNamesReadTheFirst)
{
    AX_TagPacker packer;
    packer.Parse("n=1;n=2");
    int n = 0;
    EXPECT_TRUE(packer.GetInt("n", n));
    EXPECT_EQ(n, 1);
    // Parse keeps both entries; only the lookup by name stops at the first. The second one is
    // still counted and still written again by Serialize.
    EXPECT_EQ(packer.GetCount(), 2);
}

// One stored text and what each reader makes of it. The int reader has no field of its own because
// its expected value is asLong cast to int, so asLong must stay within the range of int.
struct NumberCase
{
    const char* value;
    long asLong;
    double asReal;
    bool asBool;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the struct. Without it a failing case would be shown as raw bytes instead of its text.
void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << '"' << c.value << '"';
}

class TagPackerNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TagPackerNumbers, LeadingNumberIsReadAndTheRestIgnored)
{
    const NumberCase c = GetParam();
    AX_TagPacker packer;
    packer.Add("v", c.value);
    int i = -1;
    long l = -1;
    double r = -1;
    // Starts as the opposite of the expected result, so a reader that returns true without writing
    // its output is noticed. The -1 in the numeric outputs serves the same end.
    bool b = !c.asBool;
    ASSERT_TRUE(packer.GetInt("v", i) && packer.GetLong("v", l) && packer.GetReal("v", r) &&
                packer.GetBool("v", b));
    EXPECT_EQ(i, static_cast<int>(c.asLong));
    EXPECT_EQ(l, c.asLong);
    EXPECT_DOUBLE_EQ(r, c.asReal);
    EXPECT_EQ(b, c.asBool);
}

// Text without a leading number reads as 0 and still counts as found. "+4.75" shows the readers
// stopping at different places: int and long end at the point and give 4, the real reader goes on
// to 4.75. A boolean is true only for the exact text "true"; another case or a trailing blank
// makes it false.
INSTANTIATE_TEST_SUITE_P(Cases, TagPackerNumbers,
                         ::testing::Values(NumberCase{"12px", 12, 12, false},
                                           NumberCase{"  -3", -3, -3, false},
                                           NumberCase{"+4.75", 4, 4.75, false},
                                           NumberCase{"abc", 0, 0, false},
                                           NumberCase{"true", 0, 0, true},
                                           NumberCase{"True", 0, 0, false},
                                           NumberCase{"true ", 0, 0, false}));

TEST(TagPacker, IntReaderClampsValuesBeyondItsRange)
{
    AX_TagPacker packer;
    // 99999999999 is larger than an int can hold, so the reader gives INT_MAX instead of a wrapped
    // value. In the pair only the first number is clamped; its digits are still consumed in full,
    // so the 1 after the comma is found.
    packer.Parse("big=99999999999;small=-99999999999;pair=(99999999999,1)");
    int big = 0, small = 0, first = 0, second = 0;
    packer.GetInt("big", big);
    packer.GetInt("small", small);
    packer.GetIntPair("pair", first, second);
    EXPECT_EQ(big, INT_MAX);
    EXPECT_EQ(small, INT_MIN);
    EXPECT_EQ(first, INT_MAX);
    EXPECT_EQ(second, 1);
}

// The same expectations serve the real and the int reader, the latter through a cast, so the
// numbers in the table should be whole.
struct PairCase
{
    const char* value;
    double first;
    double second;
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << '"' << c.value << '"';
}

class TagPackerPairs : public ::testing::TestWithParam<PairCase> {};

// Outputs start at -1; a pair is taken only as far as it matches "(a,b)".
TEST_P(TagPackerPairs, PairIsReadAsFarAsItMatches)
{
    const PairCase c = GetParam();
    AX_TagPacker packer;
    // Add stores the value directly, without splitting it. Through Parse, the ';' in "(3;4)" would
    // be taken as a separator.
    packer.Add("p", c.value);
    double a = -1, b = -1;
    int ia = -1, ib = -1;
    // Both readers return true even when no part of the text matches, because the name exists. A
    // caller who needs to know whether numbers were read must preset the outputs, as done here.
    EXPECT_TRUE(packer.GetRealPair("p", a, b));
    EXPECT_TRUE(packer.GetIntPair("p", ia, ib));
    EXPECT_DOUBLE_EQ(a, c.first);
    EXPECT_DOUBLE_EQ(b, c.second);
    EXPECT_EQ(ia, static_cast<int>(c.first));
    EXPECT_EQ(ib, static_cast<int>(c.second));
}

// In "(3;4)" the bracket and the 3 match, then ';' is not the expected comma, so the second output
// keeps its -1. Blanks are skipped before a number but not before the opening bracket, which is
// why " (3,4)" yields nothing while "( 3, 4)" is read fully.
INSTANTIATE_TEST_SUITE_P(Cases, TagPackerPairs,
                         ::testing::Values(PairCase{"(3,4)", 3, 4}, PairCase{"( 3, 4)", 3, 4},
                                           PairCase{"(3;4)", 3, -1}, PairCase{"(3,x)", 3, -1},
                                           PairCase{"3,4", -1, -1}, PairCase{" (3,4)", -1, -1},
                                           PairCase{"(x,4)", -1, -1}));

// --- Parsing ---

TEST(TagPacker, NameIsTrimmedButValueKeepsItsBlanks)
{
    AX_TagPacker packer;
    EXPECT_TRUE(packer.Parse(" size = 5 ;mode=on"));
    EXPECT_EQ(EntriesOf(packer), (Pairs{{"size", " 5 "}, {"mode", "on"}}));
}

struct ParseCase
{
    const char* text;
    Pairs entries;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class TagPackerParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TagPackerParse, ReadsTheEntries)
{
    AX_TagPacker packer;
    // An entry left from earlier use must be gone after Parse, even for the empty text, so Parse
    // replaces the content and does not add to it. It also returns true for texts that yield no
    // entry at all.
    packer.Add("stale", "entry");
    EXPECT_TRUE(packer.Parse(GetParam().text));
    EXPECT_EQ(EntriesOf(packer), GetParam().entries);
}

// The number of semicolons after a '=' matters. In "k=;v=1" a single one makes the '=' part of the
// name, giving "k=v". In "c=;;" there are two, so the '=' ends the name and the pair of semicolons
// is the value ";". A leading '=' as in "=a=1" is skipped, and an entry without a value is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagPackerParse,
    ::testing::Values(ParseCase{"", {}}, ParseCase{"x=10;y=20", {{"x", "10"}, {"y", "20"}}},
                      ParseCase{"=a=1", {{"a", "1"}}}, ParseCase{"a=1;", {{"a", "1"}}},
                      ParseCase{"noequals", {}}, ParseCase{"a=;", {}},
                      ParseCase{"a=b=c;d=e", {{"a", "b=c"}, {"d", "e"}}},
                      ParseCase{"\ta\t=1", {{"a", "1"}}},
                      ParseCase{"a==b;c=;;", {{"a", "=b"}, {"c", ";"}}},
                      // Escaped separators: ";;" in a value, "=;" in a name.
                      ParseCase{"a=x;;y;b=2", {{"a", "x;y"}, {"b", "2"}}},
                      ParseCase{"k=;v=1", {{"k=v", "1"}}}));

struct RoundTripCase
{
    const char* name;
    const char* value;
};

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << '"' << c.name << "\" \"" << c.value << '"';
}

class TagPackerRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Each pair is packed between two plain neighbours so that separators on
// either side of it are exercised too.
TEST_P(TagPackerRoundTrip, PairSurvivesPackingAndUnpacking)
{
    const RoundTripCase c = GetParam();
    const Pairs pairs{
        {"before", "1"}, {wxString::FromUTF8(c.name), wxString::FromUTF8(c.value)}, {"after", "2"}};
    AX_TagPacker packer = Packed(pairs);
    const wxString text = packer.Serialize();
    AX_TagPacker reread;
    reread.Parse(text);
    EXPECT_EQ(EntriesOf(reread), pairs) << text;
}

// The difficult cases have separators where name and value meet. The pair "a=" and ";b" is written
// as "a=;=;;b": the escaped '=' of the name, the separating '=', then the doubled semicolon of the
// value. Backslashes are here to show that they have no escaping role.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagPackerRoundTrip,
    ::testing::Values(RoundTripCase{"v", "a;b"}, RoundTripCase{"v", ";"},
                      RoundTripCase{"v", ";;"}, RoundTripCase{"v", ";lead"},
                      RoundTripCase{"v", "trail;"}, RoundTripCase{"v", "x=y;z=w"},
                      RoundTripCase{"v", "C:\\dir\\"}, RoundTripCase{"v", " padded "},
                      RoundTripCase{"v", "=x"}, RoundTripCase{"v", "=;"},
                      RoundTripCase{"a=", "=b"}, RoundTripCase{"a=", ";b"},
                      RoundTripCase{"a=b", "1"}, RoundTripCase{"=", "1"},
                      RoundTripCase{"==", "="}, RoundTripCase{"=lead", ";x"},
                      RoundTripCase{"trail=", "x;"}, RoundTripCase{"n;m", "v"},
                      RoundTripCase{"\xc3\xa4", "\xc3\xb6;"}));

// With no entry before it, the text begins with the escaped '=' of the name: "=;x=;;y;z=;;". Parse
// must not skip that '=' as it does the stray one in "=a=1".
TEST(TagPacker, FirstPairWithSeparatorsSurvives)
{
    const Pairs pairs{{"=x", ";y"}, {"z", ";"}};
    AX_TagPacker packer = Packed(pairs);
    AX_TagPacker reread;
    reread.Parse(packer.Serialize());
    EXPECT_EQ(EntriesOf(reread), pairs);
}

TEST(TagPacker, TextsWithoutSeparatorsAreWrittenUnchanged)
{
    AX_TagPacker packer;
    packer.Add("path", "C:\\models\\a b.xkvd");
    packer.Add("expr", "x=y");
    packer.Add("name with blank", "(1,2)");
    EXPECT_EQ(packer.Serialize(), "path=C:\\models\\a b.xkvd;expr=x=y;name with blank=(1,2)");
}

TEST(TagPacker, SeparatorsInsideNamesAndValuesAreEscaped)
{
    AX_TagPacker packer;
    packer.Add("a=b", "x;y");
    packer.Add("c", "=");
    // Inside a name '=' becomes "=;", and inside a value ';' becomes ";;". The value "=" needs no
    // escape and gives "c==", since only the first unescaped '=' ends a name.
    EXPECT_EQ(packer.Serialize(), "a=;b=x;;y;c==");
}

TEST(TagPacker, LongTextRoundTripsAndTheBufferIsReused)
{
    wxString text;
    for (int i = 0; i < 300; ++i) {
        // The separator goes before each entry except the first, so the text has the form
        // Serialize writes and can be compared with it unchanged.
        if (i)
            text += ';';
        text += wxString::Format("key%d=value%d", i, i * 7);
    }
    ASSERT_GT(text.length(), 2000u);
    AX_TagPacker packer;
    packer.Parse(text);
    EXPECT_EQ(packer.GetCount(), 300);
    EXPECT_EQ(packer.Serialize(), text);

    // Parsing a short text after the long one must leave nothing of the 300 earlier entries
    // behind.
    packer.Parse("a=1");
    EXPECT_EQ(packer.Serialize(), "a=1");
}

// --- Walking ---

TEST(TagPacker, WalkingVisitsEveryEntryInOrder)
{
    AX_TagPacker packer;
    packer.Parse("a=1;b=2");
    const AX_TagPacker::Entry* e = packer.Next();
    // The fatal form is needed because the next line dereferences the pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), "a") << "Next before First starts at the first entry";
    e = packer.Next();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), "b");
    EXPECT_EQ(packer.Next(), nullptr);
    // First goes back to the beginning even after the walk has run off the end.
    EXPECT_EQ(packer.First()->GetValue(), "1");

    // Clear must also reset the walk, as Next may not return an entry that no longer exists.
    packer.Clear();
    EXPECT_EQ(packer.First(), nullptr);
    EXPECT_EQ(packer.Next(), nullptr);
    EXPECT_EQ(packer.Serialize(), "");
}

} // namespace
