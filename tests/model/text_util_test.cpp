/*
 * Checks small text helpers for type names, declarations, line wrapping and clean-up.
 * NormalizeTypeName, ExtractDeclaredName and StripWhitespace return a new text, whereas WrapText,
 * StripShowSuffix and DisableUserBlockMarkers change the one they are given, so those tests work
 * on a local copy. Most expectations are tables of input and output run through a parameterised
 * test.
 */
#include "model/MTextUtil.h"

#include <gtest/gtest.h>

namespace {

// Shared by the type name, declared name and marker tables. The unnamed namespace keeps it apart
// from the differently shaped TextCase of the tagged value tests.
struct TextCase
{
    const char* in;
    const char* out;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << '"' << c.in << '"';
}

class NormalizeType : public ::testing::TestWithParam<TextCase> {};

TEST_P(NormalizeType, GivesTheBareTypeName)
{
    EXPECT_EQ(NormalizeTypeName(GetParam().in), wxString(GetParam().out));
}

// "const" is removed only together with the blank after it, so the bare word stays while "const "
// leaves nothing. Blanks and commas inside angle brackets belong to the name, but outside them a
// '*', '&' or bracket ends it: "int (*f)(int)" gives "int".
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeType,
    ::testing::Values(TextCase{"const std::string&", "std::string"},
                      TextCase{"unsigned long", "unsigned long"},
                      TextCase{"map<string, int>*", "map<string, int>"},
                      TextCase{"int[10]", "int"},
                      TextCase{"char *p", "char"},
                      TextCase{"const", "const"},
                      TextCase{"const ", ""},
                      TextCase{"", ""},
                      TextCase{"struct Point", "Point"},
                      TextCase{"union U*", "U"},
                      TextCase{"vector<vector<int> >&", "vector<vector<int> >"},
                      TextCase{"List<Item>[]", "List<Item>"},
                      TextCase{"  Customer  ", "Customer"},
                      TextCase{"int (*f)(int)", "int"}));

class DeclaredName : public ::testing::TestWithParam<TextCase> {};

TEST_P(DeclaredName, IsTheLastWordWithoutBrackets)
{
    EXPECT_EQ(ExtractDeclaredName(GetParam().in), wxString(GetParam().out));
}

// Initialisers and array bounds are dropped before the last word is taken, so "int x[10] = {0}"
// gives "x". A star attached to the name stays, as "*p" shows.
INSTANTIATE_TEST_SUITE_P(Cases, DeclaredName,
                         ::testing::Values(TextCase{"int x[10] = {0}", "x"},
                                           TextCase{"char *p", "*p"},
                                           TextCase{"int count  = 5", "count"},
                                           TextCase{"long\ttotal", "total"},
                                           TextCase{"int grid[3][4]", "grid"},
                                           TextCase{"name", "name"},
                                           TextCase{"", ""}));

struct WrapCase
{
    const char* in;
    int width;
    const char* out;
};

void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << '"' << c.in << "\" at " << c.width;
}

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksBeforeTheFirstBlankPastTheWidth)
{
    wxString text = GetParam().in;
    WrapText(text, GetParam().width);
    EXPECT_EQ(text, wxString(GetParam().out));
}

// A break needs a blank past the width and more text after it than one width. In "one two three
// four" at 8 the first such blank is at index 13, but " four" has only five characters, so nothing
// is broken. With " four five six" following, fourteen characters remain and the break is made.
// The blank stays at the start of the new line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    ::testing::Values(WrapCase{"aaaa bbbb cccc", 3, "aaaa\n bbbb\n cccc"},
                      WrapCase{"aaaa bb", 3, "aaaa bb"},
                      WrapCase{"aaaaaa", 3, "aaaaaa"},
                      WrapCase{"abc", 3, "abc"},
                      WrapCase{"one two three four", 8, "one two three four"},
                      WrapCase{"one two three four five six", 8, "one two three\n four five six"},
                      WrapCase{"", 0, ""},
                      // A blank exactly at the width is not after it: no break there,
                      // the line runs on to the next blank.
                      WrapCase{"abc def", 3, "abc def"},
                      WrapCase{"abc defgh ijkl", 3, "abc defgh\n ijkl"}));

TEST(Wrap, StopsAfterOneHundredAndOneLines)
{
    wxString text;
    for (int i = 0; i < 150; ++i)
        text += "ab ";
    wxString wrapped = text;
    WrapText(wrapped, 1);
    // 101 broken lines, then the rest stays on the last line.
    EXPECT_EQ(wrapped.Freq('\n'), 100);
    // Wrapping only inserts line breaks, so taking them out must give back the original text.
    wxString joined = wrapped;
    joined.Replace("\n", "");
    EXPECT_EQ(joined, text);
}

TEST(StripShowSuffix, RemovesOnlyATrailingMark)
{
    wxString text = "author = Ann  {show}  ";
    EXPECT_TRUE(StripShowSuffix(text));
    EXPECT_EQ(text, "author = Ann  ");
    text = "a {show} b  ";
    // Trailing blanks are trimmed even when no mark is found and false is returned. Blanks in
    // front of a removed mark stay.
    EXPECT_FALSE(StripShowSuffix(text));
    EXPECT_EQ(text, "a {show} b");
    text = "{show}";
    EXPECT_TRUE(StripShowSuffix(text));
    EXPECT_EQ(text, "");
}

// Blanks and tabs go everywhere, also between letters, and not just at the ends. The flag decides
// about \n and \r.
TEST(StripWhitespace, LineBreaksGoOnlyWhenAsked)
{
    EXPECT_EQ(StripWhitespace(" a\tb\nc\r d ", false), "ab\nc\rd");
    EXPECT_EQ(StripWhitespace(" a\tb\nc\r d ", true), "abcd");
}

class UserBlockMarkers : public ::testing::TestWithParam<TextCase> {};

TEST_P(UserBlockMarkers, AreNeutralisedOnceAndForAll)
{
    wxString text = GetParam().in;
    DisableUserBlockMarkers(text);
    EXPECT_EQ(text, wxString(GetParam().out));
    // A second pass must change nothing, so text that is processed repeatedly stays stable. This
    // holds because the replacement no longer contains the marker.
    DisableUserBlockMarkers(text);
    EXPECT_EQ(text, wxString(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserBlockMarkers,
    ::testing::Values(TextCase{"/*#UBLK-BEGIN*/", "/*(NOTALLOWED)-BEGIN*/"},
                      TextCase{"//#UBLK end", "//(NOTALLOWED) end"},
                      TextCase{"x #UBLK y #UBLK", "x (NOTALLOWED) y (NOTALLOWED)"},
                      TextCase{"plain text", "plain text"}));

TEST(DeleteStringList, EmptiesTheList)
{
    MStringList list;
    for (const char* text : {"alpha", "beta", "gamma"})
        list.push_back(std::make_unique<wxString>(text));
    DeleteStringList(list);
    EXPECT_TRUE(list.empty());
    // Emptying a list that is already empty must be harmless.
    DeleteStringList(list);
    EXPECT_TRUE(list.empty());
}

} // namespace
