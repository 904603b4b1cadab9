/*
 * Checks the RTF writer piece by piece, without a model: escaping, text formats, outline numbers,
 * tables, pictures, the table of contents and the title page. Escaping, formatting and pictures
 * are static calls whose result depends on the arguments alone. Headings and tables go through a
 * writer object that keeps counters, bookmarks and column boundaries between calls, so those tests
 * depend on call order and use a new object where a fresh count is needed. A last fixture puts the
 * pieces together into a whole document and has a reader convert it.
 */
#include "docgen/AX_RTFGenerator.h"

#include "HtmlCheck.h"
#include "RtfCheck.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using doctest::UnrtfConvertText;

// One input of Escape with the exact RTF it must give; the name becomes part of the test's name.
struct EscapeCase
{
    const char* name;
    wxString input;
    wxString expected;
};

class RtfEscape : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(RtfEscape, ReplacesInOrder)
{
    // Escape must not treat its own output again. For a\{b} the backslash is doubled and each
    // brace gains one, giving a\\\{b\}; doubling backslashes after the braces were escaped would
    // double theirs as well.
    EXPECT_EQ(AX_RTFGenerator::Escape(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfEscape,
    ::testing::Values(
        EscapeCase{"Empty", "", ""},
        EscapeCase{"BackslashAndBraces", "a\\{b}", "a\\\\\\{b\\}"},
        // An apostrophe is no RTF control: code such as 'a' keeps its quotes.
        EscapeCase{"Apostrophe", "it's 'a'", "it's 'a'"},
        EscapeCase{"Tab", "a\tb", "a\\tab b"},
        EscapeCase{"LineBreak", "a\nb", "a\\par\nb"},
        EscapeCase{"CarriageReturnDropped", "a\r\nb", "a\\par\nb"},
        // The characters no document should hold stand as U+FFFD.
        EscapeCase{"OtherControlsReplaced", wxString("a\x01\x1f" "b\x7f", 5),
                   "a{\\u-3?}{\\u-3?}b{\\u-3?}"},
        EscapeCase{"C1ControlReplaced", wxString(L"a\u0085b"), "a{\\u-3?}b"},
        EscapeCase{"LoneSurrogateReplaced", wxString(1, wxUniChar(0xD800)) + "b", "{\\u-3?}b"},
        EscapeCase{"NonCharactersReplaced",
                   wxString(1, wxUniChar(0xFFFE)) + wxUniChar(0xFFFF) + wxUniChar(0xFDD0) +
                       wxUniChar(0x10FFFF),
                   "{\\u-3?}{\\u-3?}{\\u-3?}{\\u-3?}"},
        EscapeCase{"Latin", wxString::FromUTF8("é"), "{\\u233?}"},
        EscapeCase{"LetterAfter", wxString::FromUTF8("Ωm"), "{\\u937?}m"},
        EscapeCase{"Cjk", wxString::FromUTF8("中"), "{\\u20013?}"},
        // Above 32767 the number is negative (signed 16 bit).
        EscapeCase{"HighBasicPlane", wxString::FromUTF8("\xef\xbc\xa1"), "{\\u-223?}"},
        EscapeCase{"BeyondBasicPlane", wxString::FromUTF8("😀"), "{\\u-10179?\\u-8704?}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfWriter, ToParagraphsTouchesOnlyLineBreaks)
{
    // The input is RTF already, so braces and backslashes pass through unchanged; running Escape
    // on it instead would turn the control words into visible text. The line break at the very end
    // becomes a paragraph too.
    EXPECT_EQ(AX_RTFGenerator::ToParagraphs("a{\\b}\nc\n"), "a{\\b}\\par\nc\\par\n");
}

struct FormatCase
{
    // Codes joined by colons: UL underlines, B makes bold, FS with a number sets the size in
    // half-points.
    const char* codes;
    const char* expected;
};

class RtfFormatText : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(RtfFormatText, WrapsTheText)
{
    EXPECT_EQ(AX_RTFGenerator::FormatText(GetParam().codes, "x"), GetParam().expected);
}

// The closing codes follow in the same order as the opening ones. A size is closed with \fs24
// whatever it was, so text after a formatted piece continues at 12 points. The blank before x ends
// the last control word and is not shown; with no codes the text comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, RtfFormatText,
                         ::testing::Values(FormatCase{"UL:B:FS24", "\\ul\\b\\fs24 x\\ulnone\\b0\\fs24"},
                                           FormatCase{"UL", "\\ul x\\ulnone"},
                                           FormatCase{"B", "\\b x\\b0"},
                                           FormatCase{"FS32", "\\fs32 x\\fs24"},
                                           FormatCase{"", "x"}));

// The number shown in the heading's list text, or, for a heading deeper
// than the outline list, in its paragraph before the tab.
std::string HeadingNumber(const wxString& heading)
{
    const std::string text = heading.utf8_string();
    // A listed heading has its number in a group that closes right after the tab; a deeper one has
    // the tab followed by the bookmark instead.
    size_t end = text.find("\\tab}");
    if (end == std::string::npos)
        end = text.find("\\tab {{\\*\\bkmkstart");
    // The number holds no blanks, so it starts after the last blank before the tab: from "\fs28
    // 1.2\tab}" comes "1.2".
    const size_t start = text.rfind(' ', end);
    return text.substr(start + 1, end - start - 1);
}

// "1.1. ... .1" with `ones` numbers.
std::string Ones(int ones)
{
    std::string number = "1";
    for (int i = 1; i < ones; ++i)
        number += ".1";
    return number;
}

TEST(RtfWriter, HeadingsAreNumberedAsAnOutline)
{
    AX_RTFGenerator rtf;
    // A heading raises the counter of its own level and clears the deeper ones: after 1.2.1 a
    // level 1 heading gives 2, and the next level 2 heading starts at 2.1 instead of continuing
    // with 2.3.
    std::vector<std::string> numbers;
    for (int level : {1, 2, 2, 3, 1, 2})
        numbers.push_back(HeadingNumber(rtf.Heading(level, "t")));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1.1", "1.2", "1.2.1", "2", "2.1"}));

    AX_RTFGenerator other;
    // Called for its effect on the counters; the text is not needed.
    other.Heading(1, "a");
    // A level that was jumped over shows as 0 and stays so for the headings below it.
    EXPECT_EQ(HeadingNumber(other.Heading(3, "b")), "1.0.1");
    EXPECT_EQ(HeadingNumber(other.Heading(4, "c")), "1.0.1.1");

    // A second document starts again at 1.
    AX_RTFGenerator second;
    EXPECT_EQ(HeadingNumber(second.Heading(1, "a")), "1");
}

// A model nests packages as deep as its user likes: every level is numbered
// below its parent, and a shallower heading after the deepest continues its
// own level.
TEST(RtfWriter, HeadingsOfEveryDepthAreNumbered)
{
    AX_RTFGenerator rtf;
    for (int level = 1; level <= 40; ++level)
        EXPECT_EQ(HeadingNumber(rtf.Heading(level, "t")), Ones(level)) << level;
    // Continues from the deepest heading: the fortieth number goes to 2 while the 39 before it
    // stay.
    EXPECT_EQ(HeadingNumber(rtf.Heading(40, "t")), Ones(39) + ".2");
    // The fifth counter stood at 1 and becomes 2, and the counters from the sixth on are cleared.
    // That is why level 12 next shows six zeros between the 2 and its own 1, and why level 6 after
    // it starts at 1.
    EXPECT_EQ(HeadingNumber(rtf.Heading(5, "t")), "1.1.1.1.2");
    EXPECT_EQ(HeadingNumber(rtf.Heading(12, "t")), "1.1.1.1.2.0.0.0.0.0.0.1");
    EXPECT_EQ(HeadingNumber(rtf.Heading(6, "t")), "1.1.1.1.2.1");
    EXPECT_EQ(HeadingNumber(rtf.Heading(1, "t")), "2");
    EXPECT_EQ(HeadingNumber(rtf.Heading(10, "t")), "2.0.0.0.0.0.0.0.0.1");
}

// Levels 1 to 9 are the outline list's; a deeper heading writes its number
// itself and stands in the outline at its deepest level, with the look of
// the ninth level.
struct HeadingLookCase
{
    // Depth of the heading under test, counted from 1.
    int level;
    // Whether the heading belongs to the outline list, which is so up to level 9.
    bool listed;
    const char* look;
};

class RtfHeadingLook : public ::testing::TestWithParam<HeadingLookCase> {};

TEST_P(RtfHeadingLook, ListLevelOrOwnNumber)
{
    const HeadingLookCase& c = GetParam();
    AX_RTFGenerator rtf;
    wxString heading;
    // Walks down through every level on one writer, so no number is 0 and the last heading is
    // numbered with ones alone, as Ones() builds it.
    for (int level = 1; level <= c.level; ++level)
        heading = rtf.Heading(level, " Package deep");
    EXPECT_EQ(heading.Contains("{\\listtext"), c.listed);
    // List levels in RTF count from 0, so a level 4 heading carries \ilvl3.
    EXPECT_EQ(heading.Contains(wxString::Format("\\ls1\\ilvl%d", c.level - 1)), c.listed);
    EXPECT_EQ(heading.Contains("\\ls"), c.listed);
    EXPECT_TRUE(heading.Contains(c.look)) << heading;
    EXPECT_TRUE(heading.Contains(" Package deep{\\*\\bkmkend")) << heading;
    if (!c.listed) {
        // Without the list nothing else would supply the number, so it has to stand in the
        // paragraph itself, before the bookmark.
        EXPECT_TRUE(heading.Contains(" " + Ones(c.level) + "\\tab {{\\*\\bkmkstart")) << heading;
    }
    EXPECT_TRUE(doctest::BracesBalance(heading.utf8_string()));
}

// The indent in these cases is 144 twips times the level plus two: 864 at level 4, 1008 at level
// 5, 1584 at level 9. Levels 10 and 40 keep the 1584 and \outlinelevel8 of level 9, so deep
// headings do not creep across the page.
INSTANTIATE_TEST_SUITE_P(
    Levels, RtfHeadingLook,
    ::testing::Values(
        HeadingLookCase{4, true, "\\fi-864\\li864\\ri0\\sb240\\sa60\\keepn\\nowidctlpar\\tx864\\ls1"
                                 "\\ilvl3\\outlinelevel3"},
        HeadingLookCase{5, true, "\\s5\\ql \\fi-1008\\li1008"},
        HeadingLookCase{9, true, "\\s9\\ql \\fi-1584\\li1584"},
        HeadingLookCase{10, false, "\\fi-1584\\li1584\\ri0\\sb240\\sa60\\keepn\\nowidctlpar"
                                   "\\tx1584\\outlinelevel8"},
        HeadingLookCase{40, false, "\\fi-1584\\li1584"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(RtfWriter, HeadingHasTheLevelsLook)
{
    AX_RTFGenerator rtf;
    // The number is 0.1 because no level 1 heading came before. The bookmark encloses the title
    // alone, and the paragraph settings at the end return to plain body text, so that what follows
    // does not inherit the heading's indent and font.
    EXPECT_EQ(rtf.Heading(2, " Class A"),
              "{\\listtext\\pard\\plain\\s2 \\b\\f1\\fs28 0.1\\tab}"
              "\\pard\\plain \\s2\\ql \\fi-576\\li576\\ri0\\sb240\\sa60\\keepn\\nowidctlpar"
              "\\tx576\\ls1\\ilvl1\\outlinelevel1\\faauto\\rin0\\lin576\\itap0 \\b\\f1\\fs28 "
              "{{\\*\\bkmkstart _Toc1} Class A{\\*\\bkmkend _Toc1}\n\\par }"
              "\\pard\\plain \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 "
              "\\fs24\\lang2057\\langfe1033\\langnp2057 \n");
}

// The "\cellx" boundaries of an RTF fragment in order.
std::vector<int> Boundaries(const wxString& rtf)
{
    std::vector<int> out;
    const std::string text = rtf.utf8_string();
    // The name of the control word is six characters long; stoi reads the digits after it and
    // stops at the first other character.
    for (size_t at = text.find("\\cellx"); at != std::string::npos;
         at = text.find("\\cellx", at + 1))
        out.push_back(std::stoi(text.substr(at + 6)));
    return out;
}

// A table ends at the right margin of the narrower of the papers a reader
// may choose, A4: 11906 twips less two margins of 1797.
TEST(RtfWriter, TableBoundariesFallBackToDefaultsAfterTableEnd)
{
    AX_RTFGenerator rtf;
    // A width of -1 stands for the default right boundary. The setting lasts for the rows of one
    // table and is dropped by TableEnd, so the next table starts from 740 and 8312 again.
    rtf.SetNextTableColumns(400, -1);
    EXPECT_EQ(Boundaries(rtf.TableHeaderRow("a", "b")), (std::vector<int>{400, 8312}));
    EXPECT_EQ(Boundaries(rtf.TableRow("c", "d")), (std::vector<int>{400, 8312}));
    EXPECT_EQ(rtf.TableEnd(), "\\cell\\row\\pard\\nowidctlpar\\par\n");
    EXPECT_EQ(Boundaries(rtf.TableHeaderRow("a", "b")), (std::vector<int>{740, 8312}));
}

TEST(RtfWriter, TwoWritersKeepTheirOwnTableBoundaries)
{
    AX_RTFGenerator first;
    AX_RTFGenerator second;
    // Boundaries belong to the writer object. If they were shared, the second writer's settings or
    // its TableEnd would change the first one's table while it is still open.
    first.SetNextTableColumns(1500, 8000);
    EXPECT_EQ(Boundaries(second.TableHeaderRow("a", "b")), (std::vector<int>{740, 8312}));
    second.SetNextTableColumns(90, -1);
    second.TableEnd();
    EXPECT_EQ(Boundaries(first.TableRow("a", "b")), (std::vector<int>{1500, 8000}));
}

TEST(RtfWriter, TableRowsHaveTheirExactForm)
{
    AX_RTFGenerator rtf;
    // Zero as the right boundary means the default as well, as the \cellx8312 below shows.
    rtf.SetNextTableColumns(90, 0);
    const wxString borders = "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs"
                             "\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs";
    const wxString row = "\\trowd\\trgaph108\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 "
                         "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
                         "\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3";
    // The header row shades its cells with \clcbpat17 and, being first, has no earlier row to
    // close. It leaves its own last cell open.
    EXPECT_EQ(rtf.TableHeaderRow("h1", "h2"),
              row + "\\clcbpat17" + borders + " \n\\cellx90\\clcbpat17" + borders +
                  " \n\\cellx8312\\pard\\intbl\\nowidctlpar h1\\cell h2\n");
    // A further row starts with \cell\row, which closes the row before it. The last row therefore
    // stays open until TableEnd writes the same pair; a table without that call would be left
    // unfinished.
    EXPECT_EQ(rtf.TableRow("c1", "c2"), "\\cell\\row" + row + borders + " \n\\cellx90" + borders +
                                            " \\cellx8312\\pard\\intbl\\nowidctlpar c1\\cell c2\n");
    // An empty second cell writes nothing after "\cell ".
    EXPECT_TRUE(rtf.TableRow("c1", "").EndsWith("c1\\cell "));
}

TEST(RtfWriter, PictureGoalSizeIsFifteenTwipsAPixel)
{
    // The size comes from the arguments and is not read from the hex data, which here is just four
    // bytes long: 100 x 15 = 1500 and 50 x 15 = 750 twips.
    const wxString picture = AX_RTFGenerator::Picture("89504e47", 100, 50);
    EXPECT_TRUE(picture.Contains("\\picscalex90\\picscaley90\\piccropl0"));
    EXPECT_TRUE(picture.Contains("\\picw100\\pich50\\picwgoal1500\\pichgoal750\\pngblip\n"
                                 "89504e47}}\n\\par\n"));
    EXPECT_TRUE(picture.StartsWith("{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025"));
    EXPECT_TRUE(doctest::BracesBalance(picture.utf8_string()));
}

// A picture is shown at 90 % unless it would then pass the right margin of
// an A4 page (8312 twips between the margins) or run off the page at the
// bottom (11500 twips below the header): then as large as fits, in whole
// percents, the same across and down.
struct PictureScaleCase
{
    int width;
    int height;
    int percent;
};

class RtfPictureScale : public ::testing::TestWithParam<PictureScaleCase> {};

TEST_P(RtfPictureScale, ShowsThePictureWhole)
{
    const PictureScaleCase& c = GetParam();
    const wxString picture = AX_RTFGenerator::Picture("89504e47", c.width, c.height);
    EXPECT_TRUE(picture.Contains(wxString::Format("\\picscalex%d\\picscaley%d\\", c.percent, c.percent)))
        << picture;
    // The goal stays the picture's own size; the scale makes it fit.
    EXPECT_TRUE(picture.Contains(wxString::Format("\\picwgoal%d\\pichgoal%d", 15 * c.width,
                                                  15 * c.height)));
}

// The neighbours 615 and 616 mark the limit across: 615 x 15 x 0.9 = 8302.5 twips fits within
// 8312, while 616 gives 8316 and drops to 8312 / 9240, rounded down to 89. Downwards 851 gives
// 11488.5 within 11500 and 852 gives 11502, so 89 again. For 1360x1700 the width allows 40 and the
// height 45, and the smaller one counts.
INSTANTIATE_TEST_SUITE_P(Sizes, RtfPictureScale,
                         ::testing::Values(PictureScaleCase{100, 50, 90}, PictureScaleCase{615, 400, 90},
                                           PictureScaleCase{616, 400, 89}, PictureScaleCase{680, 300, 81},
                                           PictureScaleCase{1360, 300, 40}, PictureScaleCase{5000, 100, 11},
                                           PictureScaleCase{400, 851, 90}, PictureScaleCase{400, 852, 89},
                                           PictureScaleCase{400, 1700, 45}, PictureScaleCase{1360, 1700, 40}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(RtfWriter, SmallPiecesAreFixed)
{
    EXPECT_EQ(AX_RTFGenerator::Paragraph(), "\\par\n");
    EXPECT_EQ(AX_RTFGenerator::PageBreak(), "\\page\n");
    // The closing brace belongs to the group that DocumentHead opens, so this piece has to come
    // last.
    EXPECT_EQ(AX_RTFGenerator::DocumentEnd(), "\\par\n}");
    EXPECT_EQ(AX_RTFGenerator::Placeholder("go"),
              "{\\field\\flddirty{\\*\\fldinst { MACROBUTTON NoMacro [go]}}{\\fldrslt }}");
}

// Every font of the table has a name, the default font among them: a reader
// meets no nameless font to replace with one of its own choosing.
TEST(RtfWriter, EveryFontOfTheTableHasAName)
{
    AX_RTFGenerator rtf;
    const std::string head = rtf.DocumentHead().utf8_string();
    const size_t deff = head.find("\\deff");
    ASSERT_NE(deff, std::string::npos);
    // The backslash at the end makes the number match as a whole: font 23 must not pass for font
    // 233.
    const std::string defaultFont = "{\\f" + std::to_string(std::stoi(head.substr(deff + 5))) + "\\";
    const size_t table = head.find("{\\fonttbl");
    const size_t tableEnd = head.find("{\\colortbl");
    ASSERT_TRUE(table != std::string::npos && tableEnd != std::string::npos);
    bool defaultSeen = false;
    int fonts = 0;
    // Entries: "{\fN", control words, an optional panose group, the name, ";}".
    for (size_t at = head.find("{\\f", table + 1); at < tableEnd; at = head.find("{\\f", at + 1)) {
        const size_t end = head.find(";}", at);
        const std::string entry = head.substr(at + 1, end - at - 1);
        // If there is an inner group, the name follows its closing brace; otherwise it follows the
        // first blank. An entry with neither counts as nameless and fails the check below.
        const size_t group = entry.rfind('}');
        std::string name = group != std::string::npos ? entry.substr(group + 1)
                           : entry.find(' ') != std::string::npos ? entry.substr(entry.find(' '))
                                                                  : std::string();
        // Cuts leading blanks. A name made of blanks alone is erased entirely, so it fails like an
        // empty one.
        name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size()
                                                                        : name.find_first_not_of(' '));
        EXPECT_FALSE(name.empty()) << entry;
        defaultSeen = defaultSeen || head.compare(at, defaultFont.size(), defaultFont) == 0;
        ++fonts;
        at = end;
    }
    // Guards against a search that finds no entries, in which case the loop would check nothing
    // and still pass.
    EXPECT_GT(fonts, 2);
    EXPECT_TRUE(defaultSeen) << defaultFont;
}

TEST(RtfWriter, TableOfContentsIsATocFieldListingTheHeadings)
{
    AX_RTFGenerator rtf;
    // The list is built from the headings written so far, so they have to come before
    // TableOfContents is called, although the table stands ahead of them in the document.
    rtf.Heading(1, " Package a");
    rtf.Heading(2, " Class B");
    const wxString toc = rtf.TableOfContents();
    EXPECT_TRUE(toc.StartsWith("{\\field\\flddirty{\\*\\fldinst { TOC \\\\o \"1-9\""));
    // The entry is number, title and a page reference to the heading's bookmark. The blank between
    // 1 and Package comes from the start of the title passed in.
    EXPECT_TRUE(toc.Contains("1 Package a\\tab {\\field{\\*\\fldinst { PAGEREF _Toc1 \\\\h }}"));
    EXPECT_TRUE(toc.Contains("1.1 Class B\\tab {\\field{\\*\\fldinst { PAGEREF _Toc2 \\\\h }}"));
    EXPECT_FALSE(toc.Contains("MACROBUTTON"));
    EXPECT_TRUE(doctest::BracesBalance(toc.utf8_string()));
}

class RtfWriterDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldNow = Clock::SetNow([] { return wxDateTime(5, wxDateTime::Mar, 2012, 10, 0, 0); });
        // With a null locale setlocale just reports the current one. The result is copied into a
        // string because a later call may overwrite the buffer it points to.
        m_oldLocale = setlocale(LC_TIME, nullptr);
        // The month stays English under another locale.
        setlocale(LC_TIME, "de_DE.UTF-8");
    }
    void TearDown() override
    {
        setlocale(LC_TIME, m_oldLocale.c_str());
        Clock::SetNow(m_oldNow);
    }
    wxString Document(AX_RTFGenerator& rtf, const wxString& headerText)
    {
        // Header, footer and info are set first because DocumentHead writes them. The header text
        // is taken as finished RTF, so the caller escapes it.
        rtf.SetHeaderFooter("Header " + AX_RTFGenerator::Escape("{1}"), "ACME");
        rtf.SetDocumentInfo("UML Model", "Ann", "Demo");
        wxString text = rtf.DocumentHead() + rtf.TitlePage("Full Model Report", headerText);
        // The titles start with a blank, which separates them from the heading number.
        text << rtf.Heading(1, AX_RTFGenerator::Escape(wxString::FromUTF8(" Package caf\xc3\xa9")))
             << rtf.Heading(2, AX_RTFGenerator::Escape(wxString::FromUTF8(" Class \xe4\xb8\xad{x}")));
        rtf.SetNextTableColumns(1500, -1);
        // A complete table in the order the writer needs: boundaries, header row, further rows,
        // end.
        text << rtf.TableHeaderRow(AX_RTFGenerator::ToParagraphs("Inheritance"), "")
             << rtf.TableRow("Extends", AX_RTFGenerator::Escape("> Base's"))
             << rtf.TableEnd() << AX_RTFGenerator::DocumentEnd();
        return text;
    }

    kvtest::TempDir m_dir;
    Clock::NowFunction m_oldNow;
    std::string m_oldLocale;
};

TEST_F(RtfWriterDocument, ReaderShowsTitlePageHeadingsAndTable)
{
    AX_RTFGenerator rtf;
    const wxString text = Document(rtf, "");
    EXPECT_TRUE(doctest::IsSevenBit(text.utf8_string()));
    EXPECT_TRUE(doctest::BracesBalance(text.utf8_string()));
    const std::string plain = UnrtfConvertText(m_dir.Path(), text, "text");
    // The reader's text form folds runs of blanks and shows no characters
    // beyond ASCII; its HTML form names them.
    for (const char* expected :
         {"Demo", "UML Model", "Full Model Report", "Generated by Korvanta 6.1 (build 1401)",
          "Author:", "Ann", "Date:", "05-Mar-2012", "1 ", "1.1 ", "Inheritance", "Extends"})
        EXPECT_NE(plain.find(expected), std::string::npos) << expected << "\n" << plain;
    const std::string html = UnrtfConvertText(m_dir.Path(), text, "html");
    for (const char* expected : {"<table", "Extends", "&gt; Base's", "Package caf&eacute;",
                                 "Class &#20013;", "{x}"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
}

TEST_F(RtfWriterDocument, HeadCarriesInfoHeaderAndFooter)
{
    AX_RTFGenerator rtf;
    const wxString text = Document(rtf, "Simple Header");
    EXPECT_TRUE(text.StartsWith("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff233"));
    EXPECT_TRUE(text.Contains("{\\info{\\title Demo}{\\author Ann}}"));
    EXPECT_TRUE(text.Contains("\\sa120 Header \\{1\\}\\par"));
    EXPECT_TRUE(text.Contains("ACME \\tab \\tab Page {\\field{\\*\\fldinst { PAGE }}"));
    EXPECT_TRUE(text.Contains("{\\*\\generator Korvanta 6.1 (build 1401);}"));
    EXPECT_TRUE(text.Contains("\\titlepg"));
    EXPECT_TRUE(text.Contains("\\red174\\green174\\blue174;}"));
    // With a header text the logo gives way to it.
    EXPECT_TRUE(text.Contains("\\fs44 Simple Header"));
    EXPECT_FALSE(text.Contains("\\picw2822"));
    // A fresh writer, so the second document starts with its own heading numbers and bookmarks.
    AX_RTFGenerator logo;
    EXPECT_TRUE(Document(logo, "").Contains("\\picw2822\\pich2214\\picwgoal1600\\pichgoal1255"));
    const std::string plain = UnrtfConvertText(m_dir.Path(), text, "text");
    EXPECT_NE(plain.find("Simple Header"), std::string::npos) << plain;
}

// The title page shows the program's mark, three linked class boxes in the
// blue and light yellow of the start-up picture, not a placeholder pattern.
TEST(RtfWriter, TitlePictureIsTheProgramsMark)
{
    AX_RTFGenerator rtf;
    const std::string page = rtf.TitlePage("Full Model Report", "").utf8_string();
    const size_t start = page.find("\\pngblip\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = page.find("}}", start);
    std::string bytes;
    std::string digits;
    // The hex data starts after the nine characters of the search text and ends at the closing
    // braces. Anything that is no hex digit, such as a line break, is skipped.
    for (size_t at = start + 9; at < end; ++at)
        if (std::isxdigit(static_cast<unsigned char>(page[at])))
            digits += page[at];
    // Two digits make one byte.
    for (size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
    doctest::PngPixels png;
    ASSERT_TRUE(doctest::DecodePng(bytes, png));
    EXPECT_EQ(png.width, 79u);
    EXPECT_EQ(png.height, 62u);
    const double frame = doctest::PngColourShare(png, 40, 70, 130);
    const double fill = doctest::PngColourShare(png, 255, 255, 210);
    const double paper = doctest::PngColourShare(png, 255, 255, 255);
    EXPECT_GT(frame, 0.15);
    EXPECT_GT(fill, 0.15);
    EXPECT_GT(paper, 0.15);
    // The three shares add up to the whole picture, so no pixel has another colour: blended edges
    // or a stray background would fail here even with each share above its minimum.
    EXPECT_NEAR(frame + fill + paper, 1.0, 1e-9);
}

} // namespace
