// Characters that no file holds as they are (control characters, DEL, C1
// controls, lone surrogates, non-characters), written by every writer of
// reports and model files: one table of characters and writers, then whole
// reports of a model whose texts hold every kind, read by real readers.

#include "DocgenFixture.h"
#include "HtmlCheck.h"
#include "RtfCheck.h"
#include "docgen/AX_HtmlDocGenerator.h"
#include "docgen/AX_RTFDocGenerator.h"
#include "docgen/AX_RTFGenerator.h"
#include "docgen/AX_TxtDocGenerator.h"
#include "docgen/HtmlPageWriter.h"
#include "model/MConstraint.h"
#include "persistence/XmlText.h"

#include <string>

namespace {

// Sends characters that a file cannot hold through the HTML, RTF, XML and plain text writers and
// checks what comes out. First a table gives one character per row with its expected form in each
// writer, tested between the letters a and b. Then a fixture builds one model whose texts mix such
// characters, and each of its tests generates one kind of report into a temporary folder and reads
// it back. The constant here is U+FFFD in UTF-8, used to spell out the name expected in the text
// report.
const std::string kReplacement = "\xEF\xBF\xBD";

// Whether the bytes are UTF-8 throughout: well-formed sequences only, no
// encoded surrogate, nothing beyond U+10FFFF.
bool IsUtf8(const std::string& bytes)
{
    // Read as unsigned, since plain char may be signed and bytes from 0x80 up would then be
    // negative.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        // A length of zero means a malformed sequence. It has to end the loop, because p would not
        // move on and the same bytes would be decoded for ever.
        const std::size_t length = DecodeUtf8Sequence(p, end, cp);
        if (length == 0)
            return false;
        p += length;
    }
    // Empty input never enters the loop and counts as UTF-8.
    return true;
}

// A control byte other than tab and line ends.
bool HasControlByte(const std::string& bytes)
{
    // The unsigned type matters: as a signed char the byte 0xC3 would be negative, thus below
    // 0x20, and ordinary accented text would be reported. The test works on bytes, so a C1
    // control, which UTF-8 writes as two bytes from 0x80 up, does not count here.
    for (const unsigned char c : bytes)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return true;
    return false;
}

// One character with its expected form in each of the four outputs. The forms hold only the
// character itself; the test adds the a and b around it.
struct WriterCase
{
    const char* name;
    char32_t character;
    const char* html;  // a page's text
    const char* rtf;   // the RTF writer's escape
    // Differs from the other columns because XML 1.0 allows more: DEL, C1 controls, 0xFDD0 and
    // 0x1FFFE are kept, mostly as references, while C0 controls, surrogates, 0xFFFE and 0xFFFF
    // become U+FFFD.
    const char* xmi;   // a model file's text
    const char* text;  // the text report's bytes
};

void PrintTo(const WriterCase& c, std::ostream* out)
{
    *out << c.name;
}

// Uses WithParamInterface instead of TestWithParam, because DocModelTest already brings in the
// GoogleTest base class and a second one would be ambiguous.
class CharacterInEveryWriter : public doctest::DocModelTest,
                               public ::testing::WithParamInterface<WriterCase>
{
};

// "a", the character, "b" in each writer.
TEST_P(CharacterInEveryWriter, IsWrittenAsTheFormatHoldsIt)
{
    const WriterCase& c = GetParam();
    const wxString text = wxString("a") + wxUniChar(c.character) + "b";

    HtmlPageWriter page;
    page.Begin();
    page.Open("html");
    page.TextElement("div", text);
    // Neither element is closed by hand before this; Finish writes the closing html tag. The whole
    // page is compared, so a stray byte anywhere fails the row.
    EXPECT_EQ(page.Finish(), std::string("<!DOCTYPE html>\n<html><div>a") + c.html + "b</div></html>\n");

    EXPECT_EQ(AX_RTFGenerator::Escape(text), wxString("a") + c.rtf + "b");

    EXPECT_EQ(escapeXml(Latin1ToUtf8(text), XmlEscapeMode::Text), std::string("a") + c.xmi + "b");

    // The text report is checked through a real file: the text becomes the root's documentation
    // and is looked for in the generated bytes.
    Root()->SetDocumentation(text);
    kvtest::TempDir folder;
    AX_TxtDocGenerator report;
    ASSERT_TRUE(report.Generate(Root(), folder.Path(), "document.txt"));
    const std::string bytes = doctest::ReadBytes(folder.File("document.txt"));
    EXPECT_TRUE(IsUtf8(bytes));
    // The line ends on both sides are part of the search, so the text must fill a line of its own.
    EXPECT_NE(bytes.find(std::string("\r\na") + c.text + "b\r\n"), std::string::npos) << bytes;
}

// R"" keeps the backslashes of the RTF escapes.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterInEveryWriter,
    ::testing::Values(
        WriterCase{"Bell", 0x07, "&#65533;", R"({\u-3?})", "&#xFFFD;", "\xEF\xBF\xBD"},
        WriterCase{"Escape", 0x1B, "&#65533;", R"({\u-3?})", "&#xFFFD;", "\xEF\xBF\xBD"},
        WriterCase{"Tab", 0x09, "\t", R"(\tab )", "\t", "\t"},
        WriterCase{"Delete", 0x7F, "&#65533;", R"({\u-3?})", "\x7F", "\xEF\xBF\xBD"},
        WriterCase{"NextLine", 0x85, "&#65533;", R"({\u-3?})", "&#x85;", "\xEF\xBF\xBD"},
        WriterCase{"LastC1", 0x9F, "&#65533;", R"({\u-3?})", "&#x9F;", "\xEF\xBF\xBD"},
        WriterCase{"LetterAfterThem", 0xE9, "&eacute;", R"({\u233?})", "&#xE9;", "\xC3\xA9"},
        WriterCase{"HighSurrogate", 0xD800, "&#65533;", R"({\u-3?})", "&#xFFFD;", "\xEF\xBF\xBD"},
        WriterCase{"LowSurrogate", 0xDFFF, "&#65533;", R"({\u-3?})", "&#xFFFD;", "\xEF\xBF\xBD"},
        WriterCase{"ArabicNonCharacter", 0xFDD0, "&#65533;", R"({\u-3?})", "&#xFDD0;",
                   "\xEF\xBF\xBD"},
        WriterCase{"ReplacementCharacter", 0xFFFD, "&#65533;", R"({\u-3?})", "&#xFFFD;",
                   "\xEF\xBF\xBD"},
        WriterCase{"ReversedByteOrderMark", 0xFFFE, "&#65533;", R"({\u-3?})", "&#xFFFD;",
                   "\xEF\xBF\xBD"},
        WriterCase{"LastOfBasicPlane", 0xFFFF, "&#65533;", R"({\u-3?})", "&#xFFFD;", "\xEF\xBF\xBD"},
        WriterCase{"EndOfPlaneOne", 0x1FFFE, "&#65533;", R"({\u-3?})", "&#x1FFFE;", "\xEF\xBF\xBD"},
        WriterCase{"SupplementaryLetter", 0x1D11E, "&#119070;", R"({\u-10188?\u-8930?})",
                   "&#x1D11E;", "\xF0\x9D\x84\x9E"}),
    [](const auto& info) { return std::string(info.param.name); });

// A model whose names, stereotypes, documentation, tags and constraints
// hold every kind of such character.
class ReportsOfUnwritableTexts : public doctest::DocModelTest
{
protected:
    // The base class sets up first, since everything below is added under its Root(). Each group
    // of characters goes to different places, so that names, stereotypes, types, tags, constraints
    // and parameters all pass through the writers.
    void SetUp() override
    {
        DocModelTest::SetUp();
        // Seven unwritable characters: six C0 controls and DEL. Tab and line ends are left out
        // because the formats can hold them.
        const wxString controls = wxString("c0") + wxUniChar(0x01) + wxUniChar(0x08) +
                                  wxUniChar(0x0B) + wxUniChar(0x0C) + wxUniChar(0x1B) +
                                  wxUniChar(0x1F) + "del" + wxUniChar(0x7F);
        const wxString c1 = wxString("c1") + wxUniChar(0x80) + wxUniChar(0x85) + wxUniChar(0x9F);
        // The first and last of the high and of the low surrogates. 0xDBFF and 0xDC00 stand next
        // to each other and would form a pair in UTF-16, yet the text report has to show four
        // separate replacements.
        const wxString lone = wxString("lone") + wxUniChar(0xD800) + wxUniChar(0xDBFF) +
                              wxUniChar(0xDC00) + wxUniChar(0xDFFF);
        // Both ends of the range 0xFDD0 to 0xFDEF, the last two of the basic plane, one from plane
        // one and the very last code point.
        const wxString non = wxString("non") + wxUniChar(0xFDD0) + wxUniChar(0xFDEF) +
                             wxUniChar(0xFFFE) + wxUniChar(0xFFFF) + wxUniChar(0x1FFFE) +
                             wxUniChar(0x10FFFF);
        // The text report test spells out this order, 7 + 3 + 4 + 6 = 20 characters, so a change
        // here needs the same change there.
        m_all = controls + c1 + lone + non;
        MPackage* package = AddPackage(Root(), "P" + controls);
        MClass* cls = AddClass(package, "Or" + m_all + "der");
        cls->SetStereotype(c1 + lone);
        cls->SetDocumentation(controls + "\n" + c1 + "\n" + lone + "\n" + non);
        cls->SetTag("t" + non, controls + lone);
        cls->AddConstraint(new MConstraint(lone + " > " + non));
        AddAttribute(cls, "a" + controls, non, 1)->SetDocumentation(lone);
        doctest::AddParameter(AddOperation(cls, "run" + lone, c1, 2), "p" + non, controls);
        AddGeneralization(package, AddClass(package, "Base" + non), cls);
        Root()->SetTag("report_header", controls + non);
    }

    wxString m_all;
    kvtest::TempDir m_dir;
};

TEST_F(ReportsOfUnwritableTexts, HtmlPagesPassTheChecker)
{
    AX_HtmlDocGenerator generator;
    ASSERT_TRUE(generator.Generate(Root(), m_dir.Path(), "kvindex.html"));
    const auto pages = doctest::FilesEndingWith(m_dir.Path(), ".html");
    // Without this the loop below would pass when no page was written at all.
    ASSERT_FALSE(pages.empty());
    for (const wxString& page : pages) {
        const std::string bytes = doctest::ReadBytes(page);
        EXPECT_FALSE(HasControlByte(bytes)) << page;
        EXPECT_EQ(doctest::XmlLintMessages(page), "") << page;
    }
    // Runs once over the whole folder, after the loop has looked at each page by itself.
    EXPECT_EQ(doctest::NuCheckerErrors(m_dir.Path()), "");
}

TEST_F(ReportsOfUnwritableTexts, TextReportIsUtf8WithReplacementCharacters)
{
    AX_TxtDocGenerator generator;
    ASSERT_TRUE(generator.Generate(Root(), m_dir.Path(), "document.txt"));
    const std::string bytes = doctest::ReadBytes(m_dir.File("document.txt"));
    EXPECT_TRUE(IsUtf8(bytes));
    EXPECT_FALSE(HasControlByte(bytes));
    wxString decoded;
    // Besides the byte checks, the program's own text reader has to accept the file.
    EXPECT_TRUE(TextFile::ReadText(m_dir.File("document.txt"), decoded));
    // The class's name: each of its 20 characters that no file holds as
    // one replacement character, the letters around them kept.
    std::string name = "Orc0";
    // The name is put together in the order of m_all: six C0 controls, then DEL and three C1
    // controls, four surrogates and six non-characters, with the plain letters between them.
    for (int i = 0; i < 6; ++i)
        name += kReplacement;
    name += "del" + kReplacement + "c1" + kReplacement + kReplacement + kReplacement + "lone";
    for (int i = 0; i < 4; ++i)
        name += kReplacement;
    name += "non";
    for (int i = 0; i < 6; ++i)
        name += kReplacement;
    name += "der";
    EXPECT_NE(bytes.find("### Name : " + name), std::string::npos) << bytes;
}

// The escapes that must not appear are signed 16-bit forms of the model's characters: 0xD800 is
// 55296 - 65536 = -10240, 0xDFFF is -8193, 0xFDD0 is -560 and 0xFFFF is -1, while 128 and 133 are
// the C1 controls 0x80 and 0x85.
TEST_F(ReportsOfUnwritableTexts, RtfReadsBackWithReplacementCharacters)
{
    AX_RTFDocGenerator generator;
    ASSERT_TRUE(generator.Generate(Root(), m_dir.Path(), "document.rtf"));
    const std::string rtf = doctest::ReadBytes(m_dir.File("document.rtf"));
    EXPECT_TRUE(doctest::IsSevenBit(rtf));
    EXPECT_TRUE(doctest::BracesBalance(rtf));
    EXPECT_FALSE(HasControlByte(rtf));
    // No character of the model but as U+FFFD: no surrogate, no
    // non-character written as a character of its own.
    for (const char* unit : {R"(\u-10240?)", R"(\u-9217?)", R"(\u-9216?)", R"(\u-8193?)",
                             R"(\u-560?)", R"(\u-2?)", R"(\u-1?)", R"(\u128?)", R"(\u133?)"})
        EXPECT_EQ(rtf.find(unit), std::string::npos) << unit;
    const std::string text = doctest::UnrtfConvert(m_dir.File("document.rtf"), "text");
    EXPECT_FALSE(HasControlByte(text));
    const std::string html = doctest::UnrtfConvert(m_dir.File("document.rtf"), "html");
    // Only the letters before and after the replaced characters are looked for, so the check does
    // not depend on how the converter writes U+FFFD.
    EXPECT_NE(html.find("Orc0"), std::string::npos) << html;
    EXPECT_NE(html.find("der"), std::string::npos);
}

} // namespace
