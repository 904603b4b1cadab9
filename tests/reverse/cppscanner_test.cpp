/*
 * Runs the C++ reader and its two variants over short texts and compares what they read with the
 * expected words. Most cases are rows of one table: a row picks the reader and two option flags,
 * and the shared test body drains that reader through Words and compares the joined result. The
 * tests after the table call the other reading methods directly and also look at the reader's
 * position and last word.
 */
#include "reverse/AX_CPPScanner.h"

#include <gtest/gtest.h>

namespace {

enum class Reader { Base, If, Mac };

struct WordCase
{
    const char* name;
    Reader reader;
    bool vbMode;
    bool cMode;
    const char* source;
    const char* words;  // joined by " | "
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

// An empty word is taken as the end of the text. The cap of 10000 reads turns a reader that never
// gets there into a failed comparison instead of a hanging test, as no expected text ends in the
// extra mark.
wxString Words(AX_CPPScanner& reader)
{
    wxString joined;
    for (int i = 0; i < 10000; ++i) {
        const wxString w = reader.ReadWord();
        if (w.empty())
            return joined;
        if (!joined.empty())
            joined += " | ";
        joined += w;
    }
    return joined + " | <no end>";
}

class ReaderWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ReaderWords, SplitIntoWords)
{
    const WordCase& c = GetParam();
    const wxString source = wxString::FromUTF8(c.source);
    std::unique_ptr<AX_CPPScanner> reader;
    if (c.reader == Reader::If)
        reader = std::make_unique<AX_CPPIfScanner>(source);
    else if (c.reader == Reader::Mac)
        reader = std::make_unique<AX_CPPMacScanner>(source);
    else
        reader = std::make_unique<AX_CPPScanner>(source);
    // Set before the first read, since the flags change how the text is split: in Basic mode an
    // apostrophe opens a comment, so "a ' b" gives just a.
    reader->SetOptions(c.vbMode, c.cMode);
    EXPECT_EQ(Words(*reader), wxString::FromUTF8(c.words));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderWords,
    ::testing::Values(
        WordCase{"BaseHashStandsAlone", Reader::Base, false, false, "a#b c", "a | # | b | c"},
        WordCase{"MacSplitsNames", Reader::Mac, false, false, "x+=FOO(1);", "x | + | = | FOO | ( | 1 | ) | ;"},
        WordCase{"MacSkipsDirectiveLines", Reader::Mac, false, false, "  #define A \\\n  B\nC # D",
                 "C | # | D"},
        WordCase{"IfReaderOperators", Reader::If, false, false, "!defined(A)&&B", "! | defined | ( | A | ) | & | & | B"},
        WordCase{"EmptyStringIsFullStop", Reader::Base, false, false, "\"\"", "."},
        WordCase{"QuotedTextLosesQuotes", Reader::Base, false, false, "include \"a b.h\"", "include | a b.h"},
        WordCase{"SlashesInsideStringAreText", Reader::Base, false, false, "s \"http://x\" y", "s | http://x | y"},
        WordCase{"BlockStartInsideStringIsText", Reader::Mac, false, false, "a \"/*\" b */ c",
                 "a | /* | b | * | / | c"},
        WordCase{"CharLiteralIsOneWord", Reader::Mac, false, false, "c = '\"'; d", "c | = | '\"' | ; | d"},
        WordCase{"ForeignUserBlockSkipped", Reader::Base, false, false,
                 "a\n//#UBLK-BEG-HEADERH\nhidden\n//#UBLK-END-HEADERH x\nb", "a | b"},
        WordCase{"MethodBlockMarkerIsOneLineComment", Reader::Base, false, false,
                 "//#UBLK-BEG-METHOD k\nbody", "body"},
        WordCase{"CUserBlockSkipped", Reader::Base, false, true, "/*#UBLK-BEG-GLOBAL*/\nx\n/*#UBLK-END-GLOBAL*/\ny",
                 "y"},
        WordCase{"CppMarkerIsCommentInCMode", Reader::Base, false, true, "//#UBLK-BEG-GLOBAL\nx", "x"},
        WordCase{"UnclosedBlockSwallowsRest", Reader::Base, false, false, "a //#UBLK-BEG-X\nb\nc", "a"},
        WordCase{"BasicApostropheComment", Reader::Base, true, false, "a ' b\nc", "a | c"},
        WordCase{"BasicRemWithTab", Reader::Base, true, false, "rem\tx\ny", "y"},
        WordCase{"BasicRemAtTextEnd", Reader::Base, true, false, "a REM", "a | REM"},
        WordCase{"BasicRemInsideWord", Reader::Base, true, false, "PREM x", "PREM | x"},
        WordCase{"BasicSlashesAreText", Reader::Base, true, false, "a // b", "a | // | b"},
        // Where a word ends without a blank.
        WordCase{"WordThenComment", Reader::Base, false, false, "abc//x\ndef/*y*/ghi", "abc | defghi"},
        WordCase{"ContinuationEndsAWord", Reader::Base, false, false, "ab\\\ncd e", "ab | cd | e"},
        WordCase{"WordThenLiteral", Reader::Mac, false, false, "L\"x y\" z", "L | x y | z"},
        WordCase{"WordThenStop", Reader::Mac, false, false, "name(1)", "name | ( | 1 | )"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CppReader, RestOfLineJoinsContinuations)
{
    const wxString source = "A \\\nB\nC";
    AX_CPPScanner joined(source);
    EXPECT_EQ(joined.ReadRestOfLine(true), "A B");
    AX_CPPScanner asWritten(source);
    EXPECT_EQ(asWritten.ReadRestOfLine(false), "A \\\nB");
}

TEST(CppReader, RestOfLineLeavesCommentsOutButKeepsLiterals)
{
    const wxString source = "X \"//\" /* a\nb */ Y // z\nnext";
    AX_CPPScanner reader(source);
    // The block comment is dropped together with its line break, so the read goes on to Y; the
    // blanks on both sides of it stay, hence two before Y.
    EXPECT_EQ(reader.ReadRestOfLine(true), "X \"//\"  Y ");
}

TEST(CppReader, DelimitedReadsOneArgument)
{
    const wxString source = "f(a,b), c)";
    AX_CPPScanner reader(source);
    // The comma between a and b lies inside parentheses and does not count; the read stops at the
    // next one and leaves it unread.
    EXPECT_EQ(reader.ReadDelimited(',', ')', 1), "f(a,b)");
    EXPECT_EQ(reader.CharAt(reader.position), ',');
    const wxString semicolon = "a (b; c); d";
    AX_CPPScanner toSemicolon(semicolon);
    EXPECT_EQ(toSemicolon.ReadDelimited(0, ';', 0), "a (b; c)");
}

TEST(CppReader, CharAtEndIsZeroAndPeekKeepsPosition)
{
    const wxString source = "ab cd";
    AX_CPPScanner reader(source);
    EXPECT_EQ(reader.CharAt(5), 0);
    EXPECT_EQ(reader.CharAt(-1), 0);
    EXPECT_EQ(reader.PeekWord(), "ab");
    EXPECT_EQ(reader.position, 0);
    EXPECT_EQ(reader.ReadWord(), "ab");
    EXPECT_EQ(reader.lastWord, "ab");
}

} // namespace
