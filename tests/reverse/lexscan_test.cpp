/*
 * Checks how source text is cut into tokens and how the scanner's other readers move through it:
 * raw text up to a stop, markers in comments, key lines, searches and file loading. A test sets
 * the text, places `pos` by hand or by reading tokens, calls one method and compares the result
 * with the state left in `pos`, `token`, `text` or `errorText`. A scanner that has already read
 * something needs Reset or an explicit `pos` before it reads new text from a known place. Table
 * rows hold plain data, and their names become the test names.
 */
#include "ScanTestHelpers.h"

#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using revtest::MakeScanner;
using revtest::Tokens;

namespace {

// `tokens` lists the expected tokens joined by ` | `, and `language` is the number that
// MakeScanner-style helpers take to pick the reading rules.
struct TokenCase
{
    const char* name;
    int language;
    const char* source;
    const char* tokens;
};

// GoogleTest finds this by argument type and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TokenRules : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenRules, SplitsAsTheLanguageReads)
{
    EXPECT_EQ(Tokens(GetParam().language, wxString::FromUTF8(GetParam().source)),
              wxString::FromUTF8(GetParam().tokens));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenRules,
    ::testing::Values(
        TokenCase{"CppScopeIsFourTokens", 1, "a::b", "a | : | : | b"},
        TokenCase{"CppArrow", 1, "p->x", "p | - | > | x"},
        TokenCase{"JavaSumIsOneToken", 2, "a+b;", "a+b | ;"},
        TokenCase{"JavaAnnotation", 2, "@Override void f()", "@Override | void | f | ( | )"},
        TokenCase{"CSharpSharesBaseDelimiters", 3, "a+b", "a | + | b"},
        TokenCase{"WideLiteralWithEscapedQuote", 1, "L\"a\\\"b\" x", "L\"a\\\"b\" | x"},
        TokenCase{"VerbatimLiteralKeepsBackslash", 3, "@\"c:\\dir\\\" + x", "@\"c:\\dir\\\" | + | x"},
        TokenCase{"CommentStartInsideLiteral", 1, "s = \"a//b/*\"; y", "s | = | \"a//b/*\" | ; | y"},
        TokenCase{"BasicDoubledQuotes", 5, "x = \"say \"\"hi\"\"\"", "x | = | \"say \"\"hi\"\"\""},
        TokenCase{"BasicCharLiteral", 5, "c = \"a\"c", "c | = | \"a\"c"},
        TokenCase{"BasicBackslashIsNoEscape", 5, "\"a\\\" b", "\"a\\\" | b"},
        TokenCase{"BasicRemComment", 5, "REM note\nx", "x"},
        TokenCase{"BasicRemAfterCode", 5, "x = 1 rem note\ny", "x | = | 1 | y"},
        TokenCase{"BasicRemarkIsAWord", 5, "Remark = 1", "Remark | = | 1"},
        TokenCase{"BasicRemInsideWordIsNoComment", 5, "prem x", "prem | x"},
        TokenCase{"BasicApostropheComment", 5, "a ' c\nb", "a | b"},
        TokenCase{"BasicContinuation", 5, "a _\nb", "a | b"},
        TokenCase{"BasicSlashesAreNoComment", 5, "a // b", "a | // | b"},
        TokenCase{"DirectiveLineSkipped", 1, "#include <x>\nint a;", "int | a | ;"},
        TokenCase{"DirectiveContinued", 1, "  #define X \\\n  more\nint", "int"},
        TokenCase{"CommentEndsDirectiveSkip", 1, "#if X /* c */ y\nz", "y | z"},
        TokenCase{"HashInsideLine", 1, "a #b", "a | #b"},
        TokenCase{"ForeignUserBlockSkipped", 1,
                  "//#UBLK-BEG-CLASSDEF\nint hidden;\n//#UBLK-END-CLASSDEF\nint shown;", "int | shown | ;"},
        TokenCase{"MethodUserBlockRead", 1, "//#UBLK-BEG-METHOD k\nint a;\n//#UBLK-END-METHOD\n",
                  "int | a | ;"},
        TokenCase{"CUserBlockSkipped", 4,
                  "/*#UBLK-BEG-CLASSDEF*/\nint hidden;\n/*#UBLK-END-CLASSDEF*/\nint shown;",
                  "int | shown | ;"},
        TokenCase{"CppMarkerIsPlainCommentInC", 4, "//#UBLK-BEG-CLASSDEF\nint a;", "int | a | ;"},
        TokenCase{"UnclosedBlockCommentEndsText", 1, "a /* b", "a"},
        // Where a word ends: a comment, literal or annotation straight after it.
        TokenCase{"WordThenLineComment", 1, "abc//x\nd", "abc | d"},
        TokenCase{"WordThenBlockComment", 1, "abc/*x*/def", "abcdef"},
        TokenCase{"WordThenSlash", 2, "a/b", "a/b"},
        TokenCase{"WordThenLiteral", 1, "u8\"x y\"z w", "u8\"x y\"z | w"},
        TokenCase{"WordThenVerbatim", 3, "a@\"b c\" d", "a@\"b c\" | d"},
        TokenCase{"WordThenCharLiteral", 2, "c'x y' d", "c'x y' | d"},
        TokenCase{"EmptyText", 1, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading past the end is harmless and repeats the end token. Its first character counts as blank,
// so code that looks only at that character sees no word.
TEST(LexScan, EndTokenRepeatsAtTheEnd)
{
    AX_CppScan scan;
    scan.SetText("x");
    EXPECT_EQ(scan.NextToken(), "x");
    EXPECT_EQ(scan.NextToken(), LEX_EOF_TOKEN);
    EXPECT_EQ(scan.NextToken(), LEX_EOF_TOKEN);
    EXPECT_EQ(LEX_EOF_TOKEN.length(), 3u);
    EXPECT_TRUE(IsBlankChar(LEX_EOF_TOKEN[0]));
}

TEST(LexScan, BlankCharacterClasses)
{
    for (int c : {0, 1, 9, 10, 13, 29, 32})
        EXPECT_TRUE(IsBlankChar(wxChar(c))) << c;
    for (int c : {30, 31, 33, int('a'), 128, 255})
        EXPECT_FALSE(IsBlankChar(wxChar(c))) << c;
}

// Peeking keeps its own place: two peeks after `a` give `b` and `c` while `token` stays `a`.
// CurrentToken puts that place back, so the next peek gives `b` again.
TEST(LexScan, PeekDoesNotMoveAndCurrentTokenRewinds)
{
    AX_CppScan scan;
    scan.SetText("a b c d");
    EXPECT_EQ(scan.NextToken(), "a");
    EXPECT_EQ(scan.CurrentToken(), "a");
    EXPECT_EQ(scan.PeekToken(), "b");
    EXPECT_EQ(scan.PeekToken(), "c");
    EXPECT_EQ(scan.token, "a");
    scan.CurrentToken();
    EXPECT_EQ(scan.PeekToken(), "b");
    EXPECT_EQ(scan.NextToken(), "b");
}

// The flag stays false after `a`, because the directive is passed only by the read that fetches
// `b`.
TEST(LexScan, DirectiveSeenIsSetByTheRead)
{
    AX_CppScan scan;
    scan.SetText("a\n#define X\nb");
    scan.NextToken();
    EXPECT_FALSE(scan.directiveSeen);
    EXPECT_EQ(scan.NextToken(), "b");
    EXPECT_TRUE(scan.directiveSeen);
}

// Stepping back first crosses the blanks, then the word before them. From 8, the end of the text,
// it passes `abc` and stops at 1, the blank in front of it; at 0 it stays put.
TEST(LexScan, StepBack)
{
    AX_CppScan scan;
    scan.SetText("x abc   ");
    scan.StepBack();
    EXPECT_EQ(scan.pos, 0);
    scan.pos = 8;
    scan.StepBack();
    EXPECT_EQ(scan.pos, 1);
    EXPECT_EQ(scan.NextToken(), "abc");
}

// `endPos` is the index of the stop character itself, which is neither returned nor passed, or the
// text length when nothing stops the reader.
struct RawCase
{
    const char* name;
    const char* source;
    int start;
    const char* kind;  // which reader
    const char* expected;
    int endPos;
};

void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

class RawReaders : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawReaders, ReadUpToTheirStop)
{
    const RawCase& c = GetParam();
    AX_CppScan scan;
    scan.SetText(c.source);
    scan.pos = c.start;
    // Held as wxString so that the comparisons below test the text and not the pointers. An
    // unknown kind would leave `got` empty.
    const wxString kind = c.kind;
    wxString got;
    if (kind == "braces")
        got = scan.ReadBalanced('}', '{', '}');
    else if (kind == "angles")
        got = scan.ReadBalanced(';', '<', '>');
    else if (kind == "nested")
        got = scan.ReadNested(';', ',', 0, '{', '}', '<', '>', '(', ')');
    else if (kind == "until")
        got = scan.ReadUntil(';', 0);
    else if (kind == "rest")
        got = scan.ReadUntil(0, 0);
    else if (kind == "argument")
        got = scan.ReadArgument();
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(scan.pos, c.endPos);
}

// In the first row the brace at 8 closes the inner pair, those at 11 and 17 sit in a literal and a
// comment, so reading stops at 24. The dropped comment leaves the blanks on both its sides. In
// `f<a, b>(c, d), e; g` the commas at 3 and 9 are inside pairs, and the one at 13 ends the read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawReaders,
    ::testing::Values(
        RawCase{"BodyEndsOnMatchingBrace", "{ a { b } \"}\" /* } */ c } x", 1, "braces",
                " a { b } \"}\"  c ", 24},
        RawCase{"StrayCloseDoesNotSwallowText", "x = a > b; int y;", 0, "angles", "x = a > b", 9},
        RawCase{"NestedStopsOutsideAllPairs", "f<a, b>(c, d), e; g", 0, "nested", "f<a, b>(c, d)", 13},
        RawCase{"NestedStrayCloseStops", "a > b; c", 0, "nested", "a > b", 5},
        RawCase{"UntilSkipsLiteralStops", "s = \";\"; t", 0, "until", "s = \";\"", 7},
        RawCase{"BothStopsZeroReadsAll", "a; b", 1, "rest", "; b", 4},
        RawCase{"ArgumentAtDepthZero", "int a = f(1, 2), b)", 0, "argument", "int a = f(1, 2)", 15},
        RawCase{"EscapedBraceIsText", "{ s\\{ t } u", 1, "braces", " s\\{ t ", 8},
        RawCase{"LongRunThenLiteralAndComment", "{ abcdef\"}\"ghi//}\n} x", 1, "braces",
                " abcdef\"}\"ghi\n", 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LexScan, RawReadersKeepCommentsWhenAsked)
{
    AX_CppScan scan;
    scan.SetText("a /* c */ b // d\n}");
    scan.dropComments = false;
    EXPECT_EQ(scan.ReadBalanced('}', '{', '}'), "a /* c */ b // d\n");
}

// `End If` does not close a `Sub`. The position ends up behind the closing word, which is why
// stepping back once reads `Sub` again.
TEST(LexScan, ReadUntilEndHandlesNestedEndPairs)
{
    AX_VBScan scan;
    scan.SetText("  x = 1\n  If a Then\n  End If\nEnd Sub\nrest");
    const wxString body = scan.ReadUntilEnd("Sub");
    EXPECT_EQ(body, "  x = 1\n  If a Then\n  End If\n");
    scan.StepBack();
    EXPECT_EQ(scan.NextToken(), "Sub");

    // Without a closing pair the result lacks the last three characters: the text has 11, and both
    // the result and `pos` end at 8.
    AX_VBScan open;
    open.SetText("a = 1\nb = 2");
    EXPECT_EQ(open.ReadUntilEnd("sub"), "a = 1\nb ");
    EXPECT_EQ(open.pos, open.length - 3);

    // The match ignores case and may begin inside a word, here at the `end` of `Append`.
    AX_VBScan suffix;
    suffix.SetText("x = 1 Append sub\nmore");
    EXPECT_EQ(suffix.ReadUntilEnd("Sub"), "x = 1 App");
}

TEST(LexScan, SkipPastReadsTheNextToken)
{
    AX_JavaScan scan;
    scan.SetText(" ; ;  /* c */ next");
    EXPECT_TRUE(scan.SkipPast(';', true));
    EXPECT_EQ(scan.token, "next");
    scan.SetText("x");
    scan.Reset();
    EXPECT_FALSE(scan.SkipPast(';', true));
}

const wxString kKey = "kv:0123456789abcdef0123456789abcdef0123";

// A key counts only at its full length of 39: one more digit gives an empty result, not a
// shortened key. With true the key is looked for above the position, with false in the text that
// follows it.
TEST(LexScan, ElementKeysHaveTheirLengthAndCanBeIgnored)
{
    ASSERT_EQ(kKey.length(), 39u);
    AX_CppScan scan;
    scan.SetText("   // METHOD=" + kKey + "\nvoid f();");
    scan.pos = scan.text.Find("void");
    EXPECT_EQ(scan.ReadElementKey(true), kKey);

    scan.SetText("   // METHOD=" + kKey + "9\nvoid f();");
    scan.pos = scan.text.Find("void");
    EXPECT_EQ(scan.ReadElementKey(true), "");

    scan.SetText("{\n//#UBLK-BEG-METHOD " + kKey + "\nx();");
    scan.pos = 0;
    EXPECT_EQ(scan.ReadElementKey(false), kKey);

    // The switch is static and shared by every scanner, so it must be put back or later tests
    // would read no keys.
    AX_LexScan::ignoreElementKeys = true;
    EXPECT_EQ(scan.ReadElementKey(false), "");
    AX_LexScan::ignoreElementKeys = false;
}

// `p` is both the start and the result. After 1000 line breaks the search has given up, after 999
// it still finds the word at 999. A negative start or an empty text finds nothing.
TEST(LexScan, FindTextStopsAfterAThousandLines)
{
    AX_CppScan scan;
    scan.SetText(wxString('\n', 1000) + "needle");
    int p = 0;
    EXPECT_FALSE(scan.FindText(p, "needle"));
    scan.SetText(wxString('\n', 999) + "needle");
    p = 0;
    EXPECT_TRUE(scan.FindText(p, "needle"));
    EXPECT_EQ(p, 999);
    p = -1;
    EXPECT_FALSE(scan.FindText(p, "needle"));
    p = 0;
    EXPECT_FALSE(scan.FindText(p, ""));
}

// The pattern is matched token by token, so blanks around `::` do not matter, and tokens before
// the first match are passed over. Once a match has begun it must complete: in `A :: g A :: f` it
// breaks at `g`, and the second `A` is not tried.
TEST(LexScan, SeekTokensMatchesOnceWithoutRetry)
{
    AX_CppScan scan;
    scan.SetText("int A :: f ( ) { }");
    EXPECT_TRUE(scan.SeekTokens("A::f"));
    EXPECT_EQ(scan.token, "f");

    scan.SetText("x y z");
    scan.Reset();
    EXPECT_TRUE(scan.SeekTokens("y"));

    scan.SetText("A :: g A :: f");
    scan.Reset();
    EXPECT_FALSE(scan.SeekTokens("A::f"));
}

// The search starts at the beginning of the text, not at `pos`: from 5 it still finds `def` at 4.
// A failed search sets `pos` to 0.
TEST(LexScan, SeekTextPlacesPosition)
{
    AX_CppScan scan;
    scan.SetText("abc def");
    scan.pos = 5;
    EXPECT_EQ(scan.SeekText("def"), 4);
    EXPECT_EQ(scan.pos, 4);
    EXPECT_EQ(scan.SeekText("zzz"), -1);
    EXPECT_EQ(scan.pos, 0);
}

TEST(LexScan, TrailingMarkersOnTheLine)
{
    AX_CppScan scan;
    scan.SetText("int a;   // size = 10; rest\nnext");
    scan.pos = 6;
    wxString name, value;
    scan.token = "keep";
    // The value ends at the semicolon and loses its blanks, and the current token survives the
    // call.
    scan.ReadTrailingMarker(name, value, false);
    EXPECT_EQ(name, "size");
    EXPECT_EQ(value, "10");
    EXPECT_EQ(scan.token, "keep");

    // With true, the rest of the body on the line, `x(); }`, does not hide the marker. With false,
    // starting before the body, it is not found.
    scan.SetText("void f() { x(); }  //+noeng\n");
    scan.pos = 10;
    EXPECT_TRUE(scan.HasTrailingPlusComment("noeng", true));
    scan.pos = 8;
    EXPECT_FALSE(scan.HasTrailingPlusComment("noeng", false));

    AX_VBScan vb;
    vb.SetText("Dim a ''+noeng\n");
    vb.pos = 5;
    EXPECT_TRUE(vb.HasTrailingPlusComment("noeng", false));

    // On success `pos` moves just behind the marker character, from 6 to 10; on failure it stays
    // where it was.
    scan.SetText("int a; //=5\n");
    scan.pos = 6;
    EXPECT_TRUE(scan.HasMarkerComment('='));
    EXPECT_EQ(scan.pos, 10);
    scan.pos = 0;
    EXPECT_FALSE(scan.HasMarkerComment('='));
    EXPECT_EQ(scan.pos, 0);
}

TEST(LexScan, LinesCountFromOne)
{
    AX_CppScan scan;
    scan.SetText("a\nb\nc");
    EXPECT_EQ(scan.LineAt(0), 1);
    EXPECT_EQ(scan.LineAt(2), 2);
    EXPECT_EQ(scan.LineAt(999), 3);
    scan.SetErrorPos(0);
    scan.pos = 4;
    scan.SetErrorPos(-5);
    EXPECT_EQ(scan.ErrorLine(), 3);
}

struct SplitCase
{
    const char* name;
    const char* type;
    const char* declName;
    const char* expectedType;
    const char* expectedName;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class TypeAndName : public ::testing::TestWithParam<SplitCase> {};

// Both arguments are read and rewritten. For `const char` and `* p` the last blank is the border,
// so the `*` joins the type; a name that is only `*` gives way to `_x`.
TEST_P(TypeAndName, Split)
{
    const SplitCase& c = GetParam();
    AX_CppScan scan;
    wxString type = c.type, name = c.declName;
    scan.SplitTypeAndName(type, name);
    EXPECT_EQ(type, c.expectedType);
    EXPECT_EQ(name, c.expectedName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeAndName,
    ::testing::Values(SplitCase{"OneDelimiterName", "int", "*", "int*", "_x"},
                      SplitCase{"LetterNameUnchanged", "int", "x", "int", "x"},
                      SplitCase{"PointerMovesToType", "char ", "*name", "char", "*name"},
                      SplitCase{"LastBlankSplits", "const char", "* p", "const char*", "p"}),
    [](const auto& info) { return std::string(info.param.name); });

// The brackets go in front of the pointer marks, so `char*` with `argv[]` becomes `char[]*` with
// `argv`. Several brackets move together, and a name without them changes nothing.
TEST(LexScan, ArraySuffixMovesInFrontOfPointerMarks)
{
    wxString type = "char*", name = "argv[]";
    AX_LexScan::MoveArraySuffix(type, name);
    EXPECT_EQ(type, "char[]*");
    EXPECT_EQ(name, "argv");

    type = "int";
    name = "m[2][3]";
    AX_LexScan::MoveArraySuffix(type, name);
    EXPECT_EQ(type, "int[2][3]");
    EXPECT_EQ(name, "m");

    type = "int";
    name = "m";
    AX_LexScan::MoveArraySuffix(type, name);
    EXPECT_EQ(type, "int");
}

// Outer blanks go, but inner runs are not always reduced to one. An unclosed comment drops the
// rest of the text, while `//` inside a literal stays.
TEST(LexScan, JoinLinesAndStripComments)
{
    wxString value = "  a\n\tb\r\n c ";
    AX_LexScan::JoinLines(value);
    EXPECT_EQ(value, "a b  c");

    wxString out;
    AX_LexScan::StripComments("a // x\nb /* y */c \"//keep\" /* open", out);
    EXPECT_EQ(out, "a b c \"//keep\" ");
}

// The byte order mark is dropped and `length` follows the converted text, not the file's bytes.
TEST(LexScan, LoadFileNormalisesLineEndsAndReportsMissingFiles)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("a.cpp");
    ASSERT_TRUE(TextFile::WriteBytes(path, "\xEF\xBB\xBFint a;\r\nint b;\r\n"));
    AX_CppScan scan;
    ASSERT_TRUE(scan.LoadFile(path, false, 1));
    EXPECT_EQ(scan.text, "int a;\nint b;\n");
    EXPECT_EQ(scan.length, 14);
    EXPECT_EQ(scan.fileName, path);

    // Only a carriage return directly before a line feed is removed: of the two before the break
    // one stays, and lone ones are kept.
    ASSERT_TRUE(TextFile::WriteBytes(path, "a\rb\r\r\nc\r"));
    ASSERT_TRUE(scan.LoadFile(path, false, 1));
    EXPECT_EQ(scan.text, "a\rb\r\nc\r");

    ASSERT_TRUE(TextFile::WriteBytes(path, "s = \"\xC3\xA9\";\r\n"));
    ASSERT_TRUE(scan.LoadFile(path, false, 1));
    EXPECT_EQ(scan.text, wxString::FromUTF8("s = \"\xC3\xA9\";\n"));

    // These bytes are not valid UTF-8, so they are read one byte per character and 0xE9 becomes é.
    ASSERT_TRUE(TextFile::WriteBytes(path, "char* s = \"\xE9t\xE9\";\n"));
    ASSERT_TRUE(scan.LoadFile(path, false, 1));
    EXPECT_EQ(scan.text, wxString::FromUTF8("char* s = \"\xC3\xA9t\xC3\xA9\";\n"));

    AX_CppScan missing;
    EXPECT_FALSE(missing.LoadFile(dir.File("none.cpp"), false, 1));
    EXPECT_EQ(missing.errorText, "Cannot read file " + dir.File("none.cpp") + "\n");
}

// The first line of `errorText` tells the stages apart: reading the macro list fails before the
// file's own directives are processed. Each case uses a new scanner, so no macros or error text
// carry over.
TEST(LexScan, LoadFileReportsPreprocessorFailures)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("a.h");
    ASSERT_TRUE(TextFile::WriteBytes(path, "int a;\n"));
    AX_CppScan scan;
    scan.macros = "EXEC; x";
    EXPECT_FALSE(scan.LoadFile(path, true, 1));
    EXPECT_EQ(scan.errorText, "Importing macros failed.\nCharacters after semicolon in macro EXEC");

    ASSERT_TRUE(TextFile::WriteBytes(path, "#define\nint a;\n"));
    AX_CppScan second;
    EXPECT_FALSE(second.LoadFile(path, true, 1));
    EXPECT_TRUE(second.errorText.StartsWith("Pre-processing failed.\n"));

    // A macro without a value vanishes but leaves the blank behind it, which gives 8 characters.
    ASSERT_TRUE(TextFile::WriteBytes(path, "FAR int a;\n"));
    AX_CppScan third;
    third.macros = "FAR";
    ASSERT_TRUE(third.LoadFile(path, true, 1));
    EXPECT_EQ(third.text, " int a;\n");
    EXPECT_EQ(third.length, 8);
}

// The key lines that code generation writes above declarations, and what
// may stand between a key line and its declaration.
struct KeyLineCase
{
    const char* name;
    bool basic;
    const char* source;  // the declaration begins at "@@"
    const char* keyLine;
};

void PrintTo(const KeyLineCase& c, std::ostream* os) { *os << c.name; }

class KeyLines : public ::testing::TestWithParam<KeyLineCase> {};

TEST_P(KeyLines, AreFoundAboveTheirDeclaration)
{
    const KeyLineCase& c = GetParam();
    wxString source = c.source;
    // Taken before the mark is removed; nothing in front of it changes, so the index still points
    // at the declaration.
    const int start = source.Find("@@");
    source.Replace("@@", "");
    AX_LexScan scan;
    scan.basicMode = c.basic;
    scan.SetText(source);
    EXPECT_EQ(scan.KeyLineAbove(start), c.keyLine);
}

// The search climbs past annotations, template heads and attribute sections, but a blank line, a
// code line or another comment ends it, even with a key line right above.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLines,
    ::testing::Values(
        KeyLineCase{"Attribute", false, "   // attr=kv:1 mult=0..1\n   @@int m_n;", "attr=kv:1 mult=0..1"},
        KeyLineCase{"CBlockComment", false, "/* asse=kv:2 aggregation=shared */\n@@extern struct A * m_a;",
                    "asse=kv:2 aggregation=shared"},
        KeyLineCase{"BasicQuote", true, "   ' asse=kv:3\n   @@Public m_x As X", "asse=kv:3"},
        KeyLineCase{"PastAnnotationAndTemplateHead", false,
                    "/** Doc. */\n// class=kv:4 interface\n@Deprecated\ntemplate <class T>\n@@class A",
                    "class=kv:4 interface"},
        KeyLineCase{"PastAttributeSection", false, "// class=kv:5 depends=a::B\n[Serializable]\n@@public class A",
                    "class=kv:5 depends=a::B"},
        KeyLineCase{"MethodKeyIsNoneOfThem", false, "   // METHOD=kv:6\n   @@void f();", ""},
        KeyLineCase{"OtherCommentEndsTheSearch", false, "// attr=kv:7\n// note\n@@int a;", ""},
        KeyLineCase{"BlankLineEndsTheSearch", false, "// attr=kv:8\n\n@@int a;", ""},
        KeyLineCase{"CodeLineEndsTheSearch", false, "// attr=kv:9\nint b;\n@@int a;", ""},
        KeyLineCase{"FirstLine", false, "@@int a;", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
