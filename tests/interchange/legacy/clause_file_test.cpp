/*
 * Checks how ClauseFile turns text into clauses and how the free functions read attributes from
 * them. Two parameterised tables settle which texts Parse() accepts and what Load() makes of the
 * bytes of a file; the single tests read values back by kind. Carriage returns and end marks are
 * tested through Load() only, since the other tests hand their text straight to Parse(). Values
 * are read through references into the ClauseFile, so that object has to outlive them.
 */
#include "interchange/legacy/ClauseFile.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

std::string U8(const wxString& text)
{
    return text.utf8_string();
}

// --- which texts are files ---

struct SyntaxCase
{
    // Label for failure messages; the test name itself is only the index of the case.
    const char* what;
    std::string text;
    bool valid;
};

// Found by gtest through argument-dependent lookup. It prints the label in place of the struct's
// contents, which for some cases run to 100000 characters and more.
void PrintTo(const SyntaxCase& c, std::ostream* out)
{
    *out << c.what;
}

// The clause itself stands for one level, so depth - 1 lists are put inside it: Nested(3) is "f(v
// = [[]]).". The depth must be at least 1, or the length given to std::string would be negative
// before its conversion.
std::string Nested(int depth)
{
    return "f(v = " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + ").";
}

class ClauseSyntax : public ::testing::TestWithParam<SyntaxCase>
{
};

TEST_P(ClauseSyntax, AcceptsOnlyWholeFiles)
{
    const SyntaxCase& c = GetParam();
    ClauseFile file;
    EXPECT_EQ(file.Parse(c.text), c.valid) << c.what << ": " << U8(file.Error());
    if (!c.valid) {
        // A refused text leaves no clauses, not even those completed before the error, as in the
        // case where only the last clause lacks its period.
        EXPECT_TRUE(file.Clauses().empty()) << c.what;
        EXPECT_FALSE(file.Error().empty()) << c.what;
    }
}

// Many cases stand beside their opposite, and both sides must be kept when the grammar changes.
// One trailing comma is accepted, but a doubled or leading one is not. An exponent needs a sign or
// a blank: 1.5e-3 and 1.5 e 3 are read, 1.5e3 is refused. A lone e is no value, yet 'e' and e5 are
// words. Tests are named by index because gtest does not allow the blanks of the labels in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClauseSyntax,
    ::testing::Values(
        SyntaxCase{"empty text", "", true},
        SyntaxCase{"blanks and a comment", " \t\n/* nothing */\n", true},
        SyntaxCase{"trailing comma", "shape(id = 1, name = a,).", true},
        SyntaxCase{"trailing comma in a list", "f(v = [1, 2,]).", true},
        SyntaxCase{"doubled comma", "shape(id = 1,, name = a).", false},
        SyntaxCase{"leading comma", "shape(, id = 1).", false},
        SyntaxCase{"lone e as a value", "f(v = e).", false},
        SyntaxCase{"quoted e as a value", "f(v = 'e').", true},
        SyntaxCase{"e with digits is a word", "f(v = e5, w = e_x).", true},
        SyntaxCase{"exponent with a sign", "f(v = 1.5e-3, w = 2e+10).", true},
        SyntaxCase{"exponent after a blank", "f(v = 1.5 e 3).", true},
        SyntaxCase{"exponent glued to digits", "f(v = 1.5e3).", false},
        SyntaxCase{"point without leading digits", "f(v = .5).", false},
        SyntaxCase{"point without trailing digits", "f(v = 5.).", false},
        SyntaxCase{"sign apart from its digits", "f(v = - 1).", false},
        SyntaxCase{"quoted word holding a backslash", "f(v = 'a\\b').", false},
        SyntaxCase{"quoted word over two lines", "f(v = 'a\nb').", true},
        SyntaxCase{"bare clause", "project.", true},
        SyntaxCase{"bracketed clause", "[a, 1, \"s\"].", true},
        SyntaxCase{"empty bracketed clause", "[].", true},
        SyntaxCase{"number as a clause", "5.", false},
        SyntaxCase{"clause without its period", "f(a = 1)", false},
        SyntaxCase{"last clause without its period", "f(a = 1).\ng(b = 2)", false},
        SyntaxCase{"attribute of an attribute", "f(a = b = c).", false},
        SyntaxCase{"unclosed list", "f(v = [1, 2).", false},
        SyntaxCase{"unclosed string", "f(v = \"abc).", false},
        SyntaxCase{"unclosed comment", "f(a = 1).\n/* never closed", false},
        SyntaxCase{"comment inside a clause", "f(a = /* one */ 1).", true},
        SyntaxCase{"comment markers inside a string", "f(a = \"/* x\").", true},
        SyntaxCase{"asterisk", "f(a = 1 * 2).", false},
        SyntaxCase{"slash", "f(a = 1 / 2).", false},
        SyntaxCase{"bar", "f(a = |).", false},
        SyntaxCase{"control character", "f(a = 1)\x01.", false},
        SyntaxCase{"byte above 127 outside strings", "f(a = caf\xE9).", false},
        SyntaxCase{"byte above 127 in a string and a quoted word", "f(a = \"caf\xE9\", b = 'caf\xE9').", true},
        SyntaxCase{"byte above 127 in a comment", "/* caf\xE9 */ f(a = 1).", true},
        SyntaxCase{"600 nested lists", Nested(600), true},
        SyntaxCase{"601 nested lists", Nested(601), false},
        SyntaxCase{"nesting far beyond the bound", Nested(200000), false},
        SyntaxCase{"string of 100000 characters", "f(a = \"" + std::string(100000, 'x') + "\").", true},
        SyntaxCase{"word of 20000 characters", "f(a = " + std::string(20000, 'w') + ").", true},
        SyntaxCase{"integer of 30000 digits", "f(a = " + std::string(30000, '9') + ").", true}),
    [](const ::testing::TestParamInfo<SyntaxCase>& info) { return std::to_string(info.index); });

// --- values ---

class ClauseValues : public ::testing::Test
{
protected:
    // Returns the first clause as a reference into m_file, so a second Parse() in the same test
    // would leave an earlier reference stale.
    const ClauseValue& Parse(const std::string& text)
    {
        EXPECT_TRUE(m_file.Parse(text)) << U8(m_file.Error());
        // Static, so that the returned reference outlives the call; it spares the test a front()
        // on an empty list after a failed parse.
        static const ClauseValue kNone;
        return m_file.Clauses().empty() ? kNone : m_file.Clauses().front();
    }
    ClauseFile m_file;
};

TEST_F(ClauseValues, NumbersReadByTheirKind)
{
    // The blanks in 2 e 3 belong to one number, which is a Real worth 2000 although it has no
    // decimal point.
    const ClauseValue& c = Parse("f(a = 2 e 3, b = -1.5, c = 7, d = -2.9, e_ = 1.5e-3, f = 2e+10, g = +4).");
    EXPECT_EQ(FindAttribute(c, "a")->kind, ClauseValue::Kind::Real);
    EXPECT_DOUBLE_EQ(AttributeReal(c, "a", 0), 2000);
    EXPECT_EQ(FindAttribute(c, "b")->kind, ClauseValue::Kind::Real);
    EXPECT_DOUBLE_EQ(AttributeReal(c, "b", 0), -1.5);
    EXPECT_EQ(FindAttribute(c, "c")->kind, ClauseValue::Kind::Integer);
    EXPECT_EQ(AttributeInt(c, "c", 0), 7);
    // An integer can also be read as a real.
    EXPECT_DOUBLE_EQ(AttributeReal(c, "c", 0), 7.0);
    // The fraction is cut off toward zero: -2.9 gives -2, not -3.
    EXPECT_EQ(AttributeInt(c, "d", 0), -2);
    EXPECT_DOUBLE_EQ(AttributeReal(c, "e_", 0), 0.0015);
    EXPECT_DOUBLE_EQ(AttributeReal(c, "f", 0), 2e10);
    EXPECT_EQ(AttributeInt(c, "g", 0), 4);
}

TEST_F(ClauseValues, IntegersBeyond32BitsAreKeptAndSaturateAsInt)
{
    const ClauseValue& c = Parse("f(a = 4294967296, b = -99999999999, c = 123456789012345678901234567890, "
                                 "d = -123456789012345678901234567890, r = 1 e 400, s = -1 e 400, t = 1 e -400).");
    // 4294967296 is 2 to the power of 32. The stored integer keeps it whole, and only the reading
    // as int is held at INT_MAX.
    EXPECT_EQ(FindAttribute(c, "a")->integer, INT64_C(4294967296));
    EXPECT_EQ(AttributeInt(c, "a", 0), INT_MAX);
    EXPECT_DOUBLE_EQ(AttributeReal(c, "a", 0), 4294967296.0);
    EXPECT_EQ(AttributeInt(c, "b", 0), INT_MIN);
    // Thirty digits do not fit 64 bits either, so the stored integer itself stops at the nearest
    // limit, on both sides of zero.
    EXPECT_EQ(FindAttribute(c, "c")->integer, INT64_MAX);
    EXPECT_EQ(FindAttribute(c, "d")->integer, INT64_MIN);
    // 1 e 400 lies beyond the range of a double, which ends near 1.8e308; read as int it still
    // gives the limit of its sign.
    EXPECT_EQ(AttributeInt(c, "r", 0), INT_MAX);
    EXPECT_EQ(AttributeInt(c, "s", 0), INT_MIN);
    // 1 e -400 is too small for a double and reads as 0. The fallback of 7 shows that this 0 was
    // read and is not the answer for a missing attribute.
    EXPECT_EQ(AttributeInt(c, "t", 7), 0);
}

TEST_F(ClauseValues, StringsKeepLineBreaksAndEscapes)
{
    const ClauseValue& c = Parse("f(a = \"one\ntwo\", b = \"dir\\\\\", c = 5, d = \"say \\\"hi\\\"\", "
                                 "e_ = \"a\\nb\").");
    EXPECT_EQ(U8(AttributeText(c, "a")), "one\ntwo");
    // A doubled backslash before the closing quote is one backslash, and the
    // quote still ends the string.
    EXPECT_EQ(U8(AttributeText(c, "b")), "dir\\");
    EXPECT_EQ(AttributeInt(c, "c", 0), 5);
    EXPECT_EQ(U8(AttributeText(c, "d")), "say \"hi\"");
    // A backslash before an n is not turned into a line break; both characters stay in the text.
    EXPECT_EQ(U8(AttributeText(c, "e_")), "a\\nb");
}

TEST_F(ClauseValues, QuotedWordsAreWords)
{
    const ClauseValue& c = Parse("f(a = 'e', b = '2 words', 'odd name' = 1, c = '').");
    EXPECT_EQ(FindAttribute(c, "a")->kind, ClauseValue::Kind::Word);
    EXPECT_EQ(U8(AttributeText(c, "a")), "e");
    EXPECT_EQ(U8(AttributeText(c, "b")), "2 words");
    // Quotes also let an attribute name hold a blank.
    EXPECT_EQ(AttributeInt(c, "odd name", 0), 1);
    // An empty quoted word is a value that is present, so the text is empty and the fallback is
    // not used.
    EXPECT_NE(FindAttribute(c, "c"), nullptr);
    EXPECT_EQ(U8(AttributeText(c, "c", "fallback")), "");
}

TEST_F(ClauseValues, StringsAndQuotedWordsAreCodePage1252)
{
    // The bytes 80, 93 and 94 are control codes in Latin-1 but the euro sign and curly quotes in
    // code page 1252, so they tell the two apart. The last e is written \x65 because a hex escape
    // takes in every hex digit after it, and \xDFe would be one escape.
    const ClauseValue& c = Parse("f(a = \"\x80 caf\xE9 \x93q\x94\", b = 'Gr\xF6\xDF\x65').");
    EXPECT_EQ(U8(AttributeText(c, "a")), "\u20AC caf\u00E9 \u201Cq\u201D");
    EXPECT_EQ(U8(AttributeText(c, "b")), "Gr\u00F6\u00DFe");
}

TEST_F(ClauseValues, ClausesAndAttributes)
{
    ASSERT_TRUE(m_file.Parse("project.\nshape(id = 1, name = first, name = second, 7).\n[a, b].\n[1].\n"
                             "shape(id = 2).\n"));
    const auto& clauses = m_file.Clauses();
    ASSERT_EQ(clauses.size(), 5u);
    // A bare word is a clause with that functor and no attributes.
    EXPECT_EQ(U8(ClauseFunctor(clauses[0])), "project");
    // The single item is the functor, so a clause without attributes is not an empty list.
    EXPECT_EQ(clauses[0].items.size(), 1u);
    // The first of two attributes of one name counts.
    EXPECT_EQ(U8(AttributeText(clauses[1], "name")), "first");
    EXPECT_EQ(U8(ClauseFunctor(clauses[2])), "a");
    // A clause that starts with a number is accepted but has no functor, which reads as empty
    // text.
    EXPECT_EQ(U8(ClauseFunctor(clauses[3])), "");
    // Addresses are compared: FirstClause() and AllClauses() point into Clauses() and make no
    // copies.
    EXPECT_EQ(m_file.FirstClause("shape"), &clauses[1]);
    ASSERT_EQ(m_file.AllClauses("shape").size(), 2u);
    EXPECT_EQ(m_file.AllClauses("shape")[1], &clauses[4]);
    // Functors are matched in their exact letter case.
    EXPECT_EQ(m_file.FirstClause("Shape"), nullptr);
}

TEST_F(ClauseValues, ReadingAnotherKindGivesTheFallback)
{
    const ClauseValue& c = Parse("f(n = 3, w = word, s = \"text\", l = [1]).");
    // A number is not turned into text, nor a word or string into a number; each fallback here
    // differs from what a conversion could give.
    EXPECT_EQ(U8(AttributeText(c, "n", "x")), "x");
    EXPECT_EQ(AttributeInt(c, "w", -1), -1);
    EXPECT_EQ(AttributeInt(c, "s", -1), -1);
    EXPECT_DOUBLE_EQ(AttributeReal(c, "l", 2.5), 2.5);
    EXPECT_EQ(AttributeInt(c, "absent", 9), 9);
    EXPECT_EQ(U8(AttributeText(c, "w")), "word");
    EXPECT_EQ(U8(AttributeText(c, "s")), "text");
    EXPECT_TRUE(FindAttribute(c, "l")->IsList());
}

TEST_F(ClauseValues, ErrorsNameTheirLine)
{
    EXPECT_FALSE(m_file.Parse("f(a = 1).\n\ng(b = 2,, c = 3)."));
    EXPECT_EQ(U8(m_file.Error()), "line 3: value expected");
    EXPECT_FALSE(m_file.Parse("f(a = 1).\n/* open\n\n"));
    EXPECT_EQ(U8(m_file.Error()), "line 2: comment not closed");
}

// --- text mode ---

struct TextCase
{
    const char* what;
    std::string bytes;
    bool valid;
    // Number of clauses expected after Load(); 0 for a refused file.
    int clauses;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.what;
}

class LegacyTextMode : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(LegacyTextMode, ReadsAsTheWindowsVersionsWrote)
{
    const TextCase& c = GetParam();
    kvtest::TempDir dir;
    const wxString path = dir.File("file.kvc");
    ASSERT_TRUE(TextFile::WriteBytes(path, c.bytes));
    ClauseFile file;
    EXPECT_EQ(file.Load(path), c.valid) << c.what << ": " << U8(file.Error());
    EXPECT_EQ(static_cast<int>(file.Clauses().size()), c.clauses) << c.what;
}

// The two texts with a NUL are given with their length, because a plain literal would end at the
// NUL: 9 characters, the NUL and 9 more make 19, and 7, the NUL and 2 make 10. A mark after the
// last period only drops what follows, while one inside a clause leaves it unfinished and the file
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyTextMode,
    ::testing::Values(TextCase{"CR LF line ends", "f(a = 1).\r\ng(b = \"x\r\ny\").\r\n", true, 2},
                      TextCase{"carriage return between tokens", "f(a\r= 1).", true, 1},
                      TextCase{"carriage return inside a number", "f(a = 1\r2).", true, 1},
                      TextCase{"end-of-file mark ends the text", "f(a = 1).\x1A((garbage", true, 1},
                      TextCase{"NUL ends the text", std::string("f(a = 1).\0((garbage", 19), true, 1},
                      TextCase{"NUL inside a clause cuts it", std::string("f(a = 1\0).", 10), false, 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::to_string(info.index); });

TEST(LegacyText, StringsReadBackWithoutCarriageReturns)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("file.kvc");
    ASSERT_TRUE(TextFile::WriteBytes(path, "f(a = \"x\r\ny\").\r\n"));
    ClauseFile file;
    ASSERT_TRUE(file.Load(path));
    // Of the pair CR LF only the line feed is left, so the value has three characters.
    EXPECT_EQ(U8(AttributeText(file.Clauses()[0], "a")), "x\ny");
}

TEST(LegacyText, MissingFileIsRefused)
{
    kvtest::TempDir dir;
    ClauseFile file;
    EXPECT_FALSE(file.Load(dir.File("none.kvc")));
    // A file that cannot be read is reported through Error(), just as a syntax error is.
    EXPECT_FALSE(file.Error().empty());
}

} // namespace
