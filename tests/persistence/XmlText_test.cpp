// Conversion between program text and UTF-8, and the escaping of written values.

#include "model/MText.h"
#include "persistence/XmlText.h"

#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using kvtest::ThePrompt;

// Checks the conversions between program text and UTF-8 bytes and the escaping and resolving of
// XML values, mostly from tables of cases whose names become the test names. Conversion cases run
// in both directions and malformed bytes only in the reading direction, and both go through one
// helper that compares several ways of reading the same bytes. Escaping cases are written once as
// element text and once as an attribute value. The escaping and resolving tests share the global
// XmlWarningsEnabled, which a shown warning turns off, so a test sets it to true before it expects
// a message.
struct ConversionCase
{
    const char* name;
    std::wstring text;  // program text
    std::string utf8;   // its bytes in a file value
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails,
// instead of the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Utf8Conversion : public ::testing::TestWithParam<ConversionCase> {};

// A value read into a reused text or straight into an element's text field
// gives the same text as reading it afresh.
void ExpectEveryReadingGives(const std::string& utf8, const wxString& text)
{
    // The old content is 150 characters long, longer than the table texts, so anything AssignUtf8
    // failed to drop would show up as trailing '#'.
    wxString reused(wxUniChar('#'), 150);
    AssignUtf8(reused, utf8);
    EXPECT_EQ(reused, text);
    const MText field = Utf8ToText(utf8);
    EXPECT_EQ(field.ToString(), text);
    // A field read from bytes must also equal one built from program text, however each of them
    // came by its content.
    EXPECT_TRUE(field == MText(text));
}

TEST_P(Utf8Conversion, ConvertsBothWays)
{
    const ConversionCase& c = GetParam();
    const wxString text(c.text.data(), c.text.size());
    EXPECT_EQ(Latin1ToUtf8(text), c.utf8);
    EXPECT_EQ(Utf8ToLatin1(c.utf8), text);
    ExpectEveryReadingGives(c.utf8, text);
}

// Each case gives the code points and, independently, the bytes they must become. U+20AC is 0010
// 000010 101100 in binary, which gives E2 82 AC. U+0080 is the lowest character that needs two
// bytes, and U+1D11E needs four.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Conversion,
    ::testing::Values(
        ConversionCase{"Empty", L"", ""},
        ConversionCase{"Ascii", L"Class1 <x>", "Class1 <x>"},
        ConversionCase{"LatinSmallEAcute", L"\u00e9", "\xC3\xA9"},
        ConversionCase{"Latin1Top", L"\u00ff\u0080", "\xC3\xBF\xC2\x80"},
        ConversionCase{"EuroSign", L"\u20ac", "\xE2\x82\xAC"},
        ConversionCase{"GreekAndCyrillic", L"\u03a9\u0416", "\xCE\xA9\xD0\x96"},
        ConversionCase{"OutsideBasicPlane", L"\U0001D11E", "\xF0\x9D\x84\x9E"}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases are read only, since writing the text back would not restore the bytes: the stray
// byte 96 reads as U+0096, which is written as C2 96.
struct DecodeCase
{
    const char* name;
    std::string utf8;
    std::wstring text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class MalformedUtf8 : public ::testing::TestWithParam<DecodeCase> {};

// Bytes that are no UTF-8 read as the Latin-1 characters of those bytes, so no
// value is ever replaced or cut.
TEST_P(MalformedUtf8, ReadsStrayBytesAsLatin1)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Utf8ToLatin1(c.utf8), wxString(c.text.data(), c.text.size()));
    ExpectEveryReadingGives(c.utf8, wxString(c.text.data(), c.text.size()));
}

// Some of these sequences have the right shape but a forbidden value. C1 81 would decode to 0x41,
// a plain 'A' in too many bytes, ED A0 80 to the surrogate U+D800, and F4 90 80 80 to U+110000,
// one past the last code point. The literal "\xC3" "A" is split because a hex escape would
// otherwise take the A as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedUtf8,
    ::testing::Values(
        DecodeCase{"LoneContinuationByte", "a\x96z", L"a\u0096z"},
        DecodeCase{"Latin1Text", "Caf\xE9", L"Caf\u00e9"},
        DecodeCase{"SequenceCutAtEnd", "x\xE2\x82", L"x\u00e2\u0082"},
        DecodeCase{"LeadAloneAtEnd", "\xC3", L"\u00c3"},
        DecodeCase{"LeadBeforeAscii", "\xC3" "A", L"\u00c3A"},
        DecodeCase{"OverlongForm", "\xC1\x81", L"\u00c1\u0081"},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", L"\u00ed\u00a0\u0080"},
        DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080"},
        DecodeCase{"LeadByteF8", "\xF8", L"\u00f8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Conversion, LongTextsConvertWholeWithoutLimit)
{
    const wxString ascii(wxUniChar('a'), 420001);
    EXPECT_EQ(Latin1ToUtf8(ascii).size(), 420001u);
    // Every U+00E9 takes two bytes, so 300000 characters must give exactly 600000.
    const wxString accented(wxUniChar(0xE9), 300000);
    const std::string bytes = Latin1ToUtf8(accented);
    EXPECT_EQ(bytes.size(), 600000u);
    EXPECT_EQ(Utf8ToLatin1(bytes), accented);
    ExpectEveryReadingGives(bytes, accented);
    // A long ASCII run followed by one accented character checks the change from plain to
    // multi-byte text late in a value. The result has 131 characters, still fewer than the 150 of
    // the reused string.
    ExpectEveryReadingGives(std::string(130, 'b') + "\xC3\xA9", wxString(wxUniChar('b'), 130) + wxUniChar(0xE9));
    ExpectEveryReadingGives(std::string(420001, 'a'), ascii);
}

struct EscapeCase
{
    const char* name;
    std::string utf8;
    std::string text;       // escaped as element text
    std::string attribute;  // escaped as attribute value
    const char* warning;    // the one warning box expected, or null
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class Escaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, WritesSevenBitText)
{
    const EscapeCase& c = GetParam();
    XmlWarningsEnabled = true;
    if (c.warning)
        ThePrompt().ExpectMessage(c.warning, "WARNING");
    EXPECT_EQ(escapeXml(c.utf8, XmlEscapeMode::Text), c.text);
    // The first call turned the warnings off if it showed one, so they are turned on again for the
    // attribute pass, which expects a message of its own.
    XmlWarningsEnabled = true;
    if (c.warning)
        ThePrompt().ExpectMessage(c.warning, "WARNING");
    EXPECT_EQ(escapeXml(c.utf8, XmlEscapeMode::Attribute), c.attribute);
}

// The two forms differ only for tabs and line feeds, which an attribute must write as references
// because an XML parser turns raw ones into spaces. Valid characters outside ASCII become
// upper-case hexadecimal references, while bytes that are no UTF-8 become decimal ones: 0x96 gives
// &#150;. U+FFFE and U+FFFF are replaced because XML 1.0 excludes them, but U+FDD0 and U+1FFFE are
// allowed and stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, Escaping,
    ::testing::Values(
        EscapeCase{"MarkupCharacters", "<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; 'c'&gt;",
                   "&lt;a &amp; &quot;b&quot; 'c'&gt;", nullptr},
        EscapeCase{"LineBreaksAndTabs", "a\tb\nc\r\nd", "a\tb\nc&#13;\nd",
                   "a&#9;b&#10;c&#13;&#10;d", nullptr},
        EscapeCase{"ControlBytesReplaced", "a\x01\x1F\x7F" "b", "a&#xFFFD;&#xFFFD;\x7F" "b",
                   "a&#xFFFD;&#xFFFD;\x7F" "b", nullptr},
        EscapeCase{"C1ControlKept", "a\xC2\x85" "b", "a&#x85;b", "a&#x85;b", nullptr},
        EscapeCase{"Latin1AsUpperHexReference", "\xC3\xA9\xC3\xBF", "&#xE9;&#xFF;", "&#xE9;&#xFF;",
                   nullptr},
        EscapeCase{"BeyondLatin1", "\xE2\x82\xAC\xF0\x9D\x84\x9E", "&#x20AC;&#x1D11E;",
                   "&#x20AC;&#x1D11E;", nullptr},
        EscapeCase{"StrayContinuationByte", "a\x96z", "a&#150;z", "a&#150;z",
                   "A text to be written is no valid UTF-8: its bytes were written as character references.\n"},
        EscapeCase{"SequenceCutShort", "\xE2\x82" "A", "&#226;&#130;A", "&#226;&#130;A",
                   "A text to be written is no valid UTF-8: its bytes were written as character references.\n"},
        EscapeCase{"LeadByteF8", "\xF8" "x", "&#248;x", "&#248;x", "A text to be written is no valid UTF-8: its bytes were written as character references.\n"},
        EscapeCase{"NonCharactersReplaced", "a\xEF\xBF\xBE\xEF\xBF\xBF" "b", "a&#xFFFD;&#xFFFD;b",
                   "a&#xFFFD;&#xFFFD;b", nullptr},
        EscapeCase{"NonCharacterXmlHoldsKept", "\xEF\xB7\x90\xF0\x9F\xBF\xBE", "&#xFDD0;&#x1FFFE;",
                   "&#xFDD0;&#x1FFFE;", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Clean text is passed in chunks; a character to escape must be found wherever
// it stands in a chunk, in both the escaping and the copying pass.
TEST(Escaping, FindsCharacterToEscapeAtEveryPosition)
{
    const struct { std::string raw; std::string text; std::string attribute; } specials[] = {
        {"<", "&lt;", "&lt;"}, {">", "&gt;", "&gt;"}, {"&", "&amp;", "&amp;"}, {"\"", "&quot;", "&quot;"},
        {"\x01", "&#xFFFD;", "&#xFFFD;"}, {"\t", "\t", "&#9;"}, {"\n", "\n", "&#10;"}, {"\r", "&#13;", "&#13;"},
        {"\xC3\xA9", "&#xE9;", "&#xE9;"}, {"\xE2\x82\xAC", "&#x20AC;", "&#x20AC;"}};
    for (const auto& special : specials) {
        // The filler is 40 bytes in total, so the special character moves from the very start to
        // the very end while the length of the value stays the same.
        for (std::size_t at = 0; at <= 40; ++at) {
            const std::string before(at, 'a');
            const std::string after(40 - at, 'b');
            const std::string value = before + special.raw + after;
            for (const XmlEscapeMode mode : {XmlEscapeMode::Text, XmlEscapeMode::Attribute}) {
                const bool attribute = mode == XmlEscapeMode::Attribute;
                const std::string& escaped = attribute ? special.attribute : special.text;
                SCOPED_TRACE(testing::Message() << "at " << at << " escaped " << escaped << " attribute " << attribute);
                EXPECT_EQ(escapeXml(value, mode), before + escaped + after);
                // A special that the mode leaves alone does not end the plain prefix. A tab at
                // position 5 gives 41, the whole value, as element text, but 5 as an attribute.
                const std::size_t plain = escaped == special.raw ? value.size() : at;
                EXPECT_EQ(PlainPrefixLength(value, mode), plain);
                // The plain prefix can be the whole value, so the target needs its full size. Only
                // the first plain bytes are compared; what the rest of the buffer holds is left
                // open.
                std::string copy(value.size(), '?');
                ASSERT_EQ(CopyPlainPrefix(value, copy.data(), mode), plain);
                EXPECT_EQ(copy.substr(0, plain), value.substr(0, plain));
            }
        }
    }
}

TEST(Escaping, ShowsOneWarningPerRun)
{
    XmlWarningsEnabled = true;
    ThePrompt().ExpectMessage("A text to be written is no valid UTF-8: its bytes were written as "
                              "character references.\n",
                              "WARNING");
    // Three stray bytes in one call and a fourth in the next share the single expected message,
    // yet each is still written as a reference: 0x80 is 128, 0x81 is 129 and 0xF9 is 249.
    EXPECT_EQ(escapeXml("\x80\x81\xF9"), "&#128;&#129;&#249;");
    EXPECT_EQ(escapeXml("\x82"), "&#130;");
    EXPECT_FALSE(XmlWarningsEnabled);
}

struct DeEscapeCase
{
    const char* name;
    std::string in;
    std::string out;
    const char* warning;
};

void PrintTo(const DeEscapeCase& c, std::ostream* os) { *os << c.name; }

class DeEscaping : public ::testing::TestWithParam<DeEscapeCase> {};

TEST_P(DeEscaping, ResolvesReferences)
{
    const DeEscapeCase& c = GetParam();
    XmlWarningsEnabled = true;
    if (c.warning)
        ThePrompt().ExpectMessage(c.warning, "WARNING");
    std::string out;
    // A malformed number still counts as success: it is dropped with a warning and reading goes
    // on. Only an unknown or unfinished name makes the call fail.
    EXPECT_TRUE(deEscapeXml(c.in, out));
    EXPECT_EQ(out, c.out);
}

// A malformed number is dropped up to and including the bad character, so "&#x4g1;" leaves "1;".
// The number 4294967361 is 2^32 + 65 and would read as 'A' if it wrapped at 32 bits. Raw CR LF and
// a lone CR become a line feed, while the same characters given as references stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeEscaping,
    ::testing::Values(
        DeEscapeCase{"Predefined", "&lt;&gt;&amp;&quot;&apos;", "<>&\"'", nullptr},
        DeEscapeCase{"DecimalAndHex", "&#65;&#x41;&#x6a;&#x6A;", "AAjj", nullptr},
        DeEscapeCase{"FullCodePoints", "&#xE9;&#x20AC;&#8364;&#x1D11E;",
                     "\xC3\xA9\xE2\x82\xAC\xE2\x82\xAC\xF0\x9D\x84\x9E", nullptr},
        DeEscapeCase{"LineBreakReferencesKept", "a&#13;&#10;b&#9;", "a\r\nb\t", nullptr},
        DeEscapeCase{"RawLineEndsNormalised", "a\r\nb\rc\n", "a\nb\nc\n", nullptr},
        DeEscapeCase{"UpperCaseXIsBadDecimalDigit", "&#X41;", "41;",
                     "The file holds a character reference whose number is malformed (at 'X'); "
                     "it was left out.\n"},
        DeEscapeCase{"BadHexDigit", "a&#x4g1;b", "a1;b",
                     "The file holds a character reference whose hexadecimal number is malformed "
                     "(at 'g'); it was left out.\n"},
        // What no XML document holds reads as the replacement character, as
        // the writer writes it.
        DeEscapeCase{"ControlCharacterReference", "a&#1;b", "a\xEF\xBF\xBD" "b", nullptr},
        DeEscapeCase{"NonCharacterReference", "&#65535;&#xFFFE;", "\xEF\xBF\xBD\xEF\xBF\xBD", nullptr},
        DeEscapeCase{"SurrogateReference", "&#xD800;", "\xEF\xBF\xBD", nullptr},
        DeEscapeCase{"HugeNumberDoesNotWrap", "&#4294967361;", "\xEF\xBF\xBD", nullptr},
        DeEscapeCase{"NumberEndedByEndOfText", "x&#66", "xB", nullptr},
        DeEscapeCase{"RawBytesCopied", "\xE9\x01", "\xE9\x01", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeEscaping, UnknownNamedReferenceStopsAtItsOffset)
{
    // The offset counts bytes of the input and points at the ampersand: "&lt;&bogus;" gives 4,
    // although only one character has been written by then. A name without its semicolon is
    // refused like an unknown one.
    const struct { std::string in; std::string before; std::size_t at; } cases[] = {
        {"a &nbsp; b", "a ", 2}, {"x&lt", "x", 1}, {"&ltx;", "", 0}, {"tail&", "tail", 4},
        {"&lt;&bogus;", "<", 4}};
    for (const auto& c : cases) {
        std::string out;
        // No case expects 99, so an offset that was never set is noticed.
        std::size_t at = 99;
        EXPECT_FALSE(deEscapeXml(c.in, out, &at)) << c.in;
        EXPECT_EQ(out, c.before) << c.in;
        EXPECT_EQ(at, c.at) << c.in;
    }
}

} // namespace
