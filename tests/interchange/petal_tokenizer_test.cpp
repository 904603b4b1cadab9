/*
 * Checks AX_PetalTokenizer through its public calls. A parameterized table gives a text, the
 * tokens expected from it and the final line counter; separate tests cover peeking, skipping to a
 * closing parenthesis and swapping in a second text. The last test reads one text straight
 * through, then again with random lookahead mixed in, and requires the same tokens and line
 * numbers. The line counter is checked throughout because it lives on when the text is replaced,
 * while a mark can put it back.
 */
#include "interchange/AX_PetalTokenizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = PetalToken::Kind;

// Delimiters as themselves, texts in brackets, so a quoted "(" is told apart
// from a parenthesis.
std::vector<std::string> TokensOf(AX_PetalTokenizer& tokens)
{
    std::vector<std::string> out;
    // Stops on the End kind rather than on empty bytes, because an empty quoted text is a real
    // token: `a "" b` must yield "[a]", "[]", "[b]".
    for (PetalToken token = tokens.Next(); !token.Is(Kind::End); token = tokens.Next())
        out.push_back(token.Is(Kind::Text) ? "[" + token.bytes + "]" : token.bytes);
    return out;
}

struct TokenCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
    int lines;  // line counter at the end
};

// GoogleTest finds this overload by argument-dependent lookup; without it, a failing parameter
// would be printed as a dump of the struct's bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class PetalTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(PetalTokens, SplitsTextIntoTokens)
{
    const TokenCase& c = GetParam();
    AX_PetalTokenizer tokens;
    tokens.SetText(c.text);
    EXPECT_EQ(TokensOf(tokens), c.tokens);
    // Must come after TokensOf, which reads to the end: the counter only shows line feeds already
    // passed.
    EXPECT_EQ(tokens.Line(), c.lines);
}

// The cases run as suite "Cases/PetalTokens", apart from the plain tests below that use the bare
// suite name. In the table, a bar at the very start of a line continues a block, even after blank
// lines, while an indented bar starts a new token.
INSTANTIATE_TEST_SUITE_P(
    Cases, PetalTokens,
    ::testing::Values(
        TokenCase{"ObjectHeader", "(object Class \"A\"\n\tquid \"3A1\")",
                  {"(", "[object]", "[Class]", "[A]", "[quid]", "[3A1]", ")"}, 1},
        TokenCase{"QuotedBlanksAndParentheses", "name \"a (b), c\" x",
                  {"[name]", "[a (b), c]", "[x]"}, 0},
        TokenCase{"QuotedThenUnquotedJoin", "\"abc\"def \"x\"\"y\"", {"[abcdef]", "[xy]"}, 0},
        TokenCase{"DelimitersEndWords", "a(b)c,d", {"[a]", "(", "[b]", ")", "[c]", ",", "[d]"}, 0},
        TokenCase{"QuotedDelimiterIsText", "\"(\" \")\" \",\"", {"[(]", "[)]", "[,]"}, 0},
        TokenCase{"EmptyQuotedTextIsAToken", "a \"\" b", {"[a]", "[]", "[b]"}, 0},
        TokenCase{"DoubledBackslashesInPath", R"(file_name "D:\\project\\rose\\constr.cat")",
                  {"[file_name]", R"([D:\project\rose\constr.cat])"}, 0},
        TokenCase{"EscapedQuoteStaysInside", R"(initv "\"anonymous\"" x)", {"[initv]", "[\"anonymous\"]", "[x]"}, 0},
        TokenCase{"PathEndingInBackslash", R"("C:\\" next)", {R"([C:\])", "[next]"}, 0},
        TokenCase{"OtherBackslashIsPlain", R"("a\nb\" c")", {R"([a\nb" c])"}, 0},
        TokenCase{"BackslashOutsideQuotesIsPlain", R"(a\\b)", {R"([a\\b])"}, 0},
        TokenCase{"LineFeedInsideQuotesNotCounted", "\"a\nb\"\nc", {"[a\nb]", "[c]"}, 1},
        TokenCase{"BlockWithCrLf", "doc \r\n|one\r\n|two\r\n|three\r\n)",
                  {"[doc]", "[one\r\ntwo\r\nthree\r\n]", ")"}, 4},
        TokenCase{"BlockWithLf", "|a (\"x\n|b, c\n  )", {"[a (\"x\nb, c\n]", ")"}, 2},
        TokenCase{"BlockEndsBeforeIndentedBar", "|a\n |b", {"[a\n]", "[b]"}, 1},
        TokenCase{"BlockAtEndOfText", "|last", {"[last]"}, 0},
        TokenCase{"BlankLineBelongsToTheText", "|a\n\n|b\n", {"[a\n\nb\n]"}, 3},
        TokenCase{"BlankCrLfLinesBelongToTheText", "|a\r\n\r\n\r\n|b\r\n)",
                  {"[a\r\n\r\n\r\nb\r\n]", ")"}, 4},
        TokenCase{"BlankLinesAfterTheLastBarEndTheBlock", "|a\n\nname x",
                  {"[a\n]", "[name]", "[x]"}, 2},
        TokenCase{"BarEndsWord", "abc|def\n", {"[abc]", "[def\n]"}, 1},
        TokenCase{"UnclosedQuoteRunsToEnd", "a \"b c", {"[a]", "[b c]"}, 0},
        TokenCase{"OnlyBlanks", " \t\r\n ", {}, 1}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(PetalTokens, PeekLeavesPositionAndLineAlone)
{
    AX_PetalTokenizer tokens;
    tokens.SetText("\n\n  abc\n)");
    EXPECT_EQ(tokens.PeekToken(), "abc");
    EXPECT_EQ(tokens.Line(), 0);
    EXPECT_EQ(tokens.NextToken(), "abc");
    // Reading a token also passes the blanks behind it: two line feeds before "abc" and one after
    // it make 3, although ")" has not been read yet.
    EXPECT_EQ(tokens.Line(), 3);
    EXPECT_EQ(tokens.NextToken(), ")");
    EXPECT_TRUE(tokens.AtEnd());
    EXPECT_EQ(tokens.NextToken(), "");
}

TEST(PetalTokens, NextCharIsLooksPastBlanksWithoutMoving)
{
    struct Case
    {
        std::string text;
        char asked;
        bool expected;
    };
    // 'X' is not matched literally here: it holds when the next character is a quote or '@', and
    // fails for a plain word. The other characters are compared as they are.
    const Case cases[] = {
        {"  \"name\"", 'X', true}, {"\n@12", 'X', true}, {" word", 'X', false}, {"   ", 'X', false},
        {"", '(', false},         {" (x", '(', true},   {"x", 'x', true},       {" \"q", '"', true},
    };
    for (const Case& c : cases) {
        AX_PetalTokenizer tokens;
        tokens.SetText(c.text);
        EXPECT_EQ(tokens.NextCharIs(c.asked), c.expected) << c.text << " / " << c.asked;
        EXPECT_EQ(tokens.GetMark().position, 0u) << c.text;
    }
}

TEST(PetalTokens, SkipToCloseStopsBeforeTheClosingParenthesis)
{
    struct Case
    {
        std::string text;
        std::string rest;  // the tokens left after the skip
        int lines;
    };
    // Parentheses inside quotes or block lines don't count towards nesting. In the first case "(2
    // (3))" is balanced and the quoted ones are ignored, so the skip stops at the one after 4.
    // With no closing parenthesis, the skip runs to the end and still counts the lines.
    const Case cases[] = {
        {"100 (2 (3)) \")\" \"(\" 4) after", ")after", 0},
        {") after", ")after", 0},
        {"a\n|doc with ) and \"\n| more (\nb) after", ")after", 3},
        {"a (b\n c", "", 1},
    };
    for (const Case& c : cases) {
        AX_PetalTokenizer tokens;
        tokens.SetText(c.text);
        tokens.SkipToClose();
        std::string rest;
        for (const std::string& t : TokensOf(tokens))
            rest += t.front() == '[' ? t.substr(1, t.size() - 2) : t;
        EXPECT_EQ(rest, c.rest) << c.text;
        EXPECT_EQ(tokens.Line(), c.lines) << c.text;
    }
}

TEST(PetalTokens, SettingTextAsideKeepsLineCounterAndRestoresPosition)
{
    AX_PetalTokenizer tokens;
    tokens.SetText("a\nb c");
    EXPECT_EQ(tokens.NextToken(), "a");
    EXPECT_EQ(tokens.NextToken(), "b");
    tokens.SetCharSet(134);
    // The returned Source holds the outer text's position and character set; the new text starts
    // with character set code 0.
    AX_PetalTokenizer::Source outer = tokens.SetText("x\ny\n");
    EXPECT_EQ(tokens.CharSet().Code(), 0);
    EXPECT_EQ(tokens.NextToken(), "x");
    EXPECT_EQ(tokens.NextToken(), "y");
    // The counter carries on across texts: 1 after "a" and "b", plus the two line feeds of the
    // inner text.
    EXPECT_EQ(tokens.Line(), 3);
    tokens.Restore(std::move(outer));
    EXPECT_EQ(tokens.CharSet().Code(), 134);
    EXPECT_EQ(tokens.NextToken(), "c");
    EXPECT_EQ(tokens.Line(), 3);
}

// Looking ahead in any mix with reading, going back to a mark and setting a
// text aside reads the same tokens on the same lines as reading straight on.
TEST(PetalTokens, LookingAheadNeverChangesWhatIsReadOrItsLine)
{
    const std::string text = "(object Class \"A\"\n\n    quid \t \"1\"\r\n    doc\n|one\n\n|two\n"
                             "    (list Points (10, 20)\n\n   (30, 40)))\n  \n";
    // The reference: each token with the counter as it stands right after reading it.
    std::vector<std::pair<std::string, int>> straight;
    {
        AX_PetalTokenizer tokens;
        tokens.SetText(text);
        for (PetalToken token = tokens.Next(); !token.Is(Kind::End); token = tokens.Next())
            straight.emplace_back(token.bytes, tokens.Line());
    }
    for (unsigned seed = 1; seed <= 40; ++seed) {
        AX_PetalTokenizer tokens;
        tokens.SetText(text);
        std::vector<std::pair<std::string, int>> mixed;
        unsigned state = seed;
        // A fixed generator instead of a random one, so a failing seed can be replayed. Seed 1
        // first gives 1103527590, whose upper bits are 16838, and 16838 % 7 picks case 3. Rolls 5
        // and 6 fall to the default and read a token.
        const auto roll = [&state] {
            state = state * 1103515245u + 12345u;
            return (state >> 16) % 7;
        };
        // Bounded by the number of tokens, not by End, so a reader that loses tokens appends End
        // entries and fails the comparison.
        while (mixed.size() < straight.size()) {
            switch (roll()) {
            case 0:
                tokens.PeekKind();
                break;
            case 1:
                tokens.NextCharIs('(');
                break;
            case 2:
                tokens.AtEnd();
                break;
            case 3: {
                // Reads on, then goes back to where it was.
                const AX_PetalTokenizer::Mark mark = tokens.GetMark();
                // Peeking both before and after the read makes sure that going back also discards
                // a token looked up from the later position.
                tokens.PeekKind();
                tokens.Next();
                tokens.PeekKind();
                tokens.SetMark(mark);
                break;
            }
            case 4: {
                // Another text read meanwhile from its start.
                AX_PetalTokenizer::Source outer = tokens.SetText("  \n  x");
                tokens.PeekKind();
                // Taken after the peek, which must not have counted the line feed in the blanks;
                // the read that follows counts it.
                const int line = tokens.Line();
                tokens.Next();
                EXPECT_EQ(tokens.Line(), line + 1);
                tokens.Restore(std::move(outer));
                // Restore brings back the position but keeps the counter, now one too high, so the
                // old line is set by hand to match the straight reading.
                tokens.SetMark({tokens.GetMark().position, line});
                break;
            }
            default: {
                const PetalToken token = tokens.Next();
                mixed.emplace_back(token.bytes, tokens.Line());
                break;
            }
            }
        }
        EXPECT_EQ(mixed, straight) << "seed " << seed;
        EXPECT_TRUE(tokens.AtEnd());
    }
}

} // namespace
