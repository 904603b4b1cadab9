// The own XML reader: what it builds from a text, its error texts and lines, and
// its limits.

#include "XmlTestSupport.h"

#include "persistence/AX_XmlParser.h"
#include "persistence/XmlText.h"

#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using kvtest::ThePrompt;
using xmltest::Dump;
using xmltest::ParsePaged;
using xmltest::ParseText;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct ReadCase
{
    const char* name;
    std::string text;
    std::string tree;  // xmltest::Dump of the result
    // The exact text of a warning the parse must show; null when it shows none.
    const char* warning = nullptr;
};

// GoogleTest finds this function through the type's namespace and shows the case by its name
// instead of dumping the contents of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class XmlReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XmlReading, BuildsTree)
{
    const ReadCase& c = GetParam();
    // A message has to be announced before the parse that shows it. It is announced again for the
    // second parse, since each of the two parses shows its own.
    if (c.warning)
        ThePrompt().ExpectMessage(c.warning, "WARNING");
    const auto result = ParseText(c.text);
    ASSERT_TRUE(result.document) << result.error << " line " << result.line;
    EXPECT_EQ(Dump(*result.document), c.tree);
    // Read from a file into pages of its own, the text gives the same tree.
    if (c.warning)
        ThePrompt().ExpectMessage(c.warning, "WARNING");
    const auto paged = ParsePaged(c.text);
    ASSERT_TRUE(paged.document) << paged.error << " line " << paged.line;
    EXPECT_EQ(Dump(*paged.document), c.tree);
}

// Bytes of a text in UTF-16 with its byte-order mark.
std::string Utf16(const std::string& ascii, bool little)
{
    // The byte-order mark comes first, then two bytes for each character: 'a' becomes 61 00 in
    // little-endian order and 00 61 in big-endian order. This holds for ASCII only, where the
    // upper byte is zero.
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        out += little ? c : '\0';
        out += little ? '\0' : c;
    }
    return out;
}

// The expected trees give a name, its attributes in square brackets, its text in braces and its
// children in round brackets. Braces are missing only where an element has no text at all: an
// empty-element tag gives "a", a start and end tag give a{""}. Blanks between child elements leave
// an empty text, while mixed content is joined in order: "one ", "two" and " three" make "one two
// three". A line feed reference written in a value is kept, but one that comes in through an
// entity turns into a blank there and stays a line feed in a text.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlReading,
    ::testing::Values(
        ReadCase{"EmptyElementHasNoText", kDecl + "<a/>", "a"},
        ReadCase{"StartAndEndTagGiveEmptyText", kDecl + "<a></a>", "a{\"\"}"},
        ReadCase{"TextWithBlanksKept", kDecl + "<a> x  </a>", "a{\" x  \"}"},
        ReadCase{"AttributesInDocumentOrder", kDecl + "<a z=\"1\" b=\"2\" m=\"\"/>",
                 "a[z=\"1\",b=\"2\",m=\"\"]"},
        ReadCase{"BlanksAroundTagParts", kDecl + "<a  b = \"1\"\t\r\n c=\"2\" ></a >",
                 "a[b=\"1\",c=\"2\"]{\"\"}"},
        ReadCase{"ColonNamesArePlainNames", kDecl + "<xmi:XMI xmi:version=\"2.1\"><uml:Model/></xmi:XMI>",
                 "xmi:XMI[xmi:version=\"2.1\"]{\"\"}(uml:Model)"},
        ReadCase{"PredefinedAndApostropheReferences",
                 kDecl + "<a v=\"&lt;&gt;&amp;&quot;&apos;\">&apos;q&apos;</a>",
                 "a[v=\"<>&\"'\"]{\"'q'\"}"},
        ReadCase{"Latin1CharacterReference", kDecl + "<a v=\"&#xE9;&#233;\"/>", "a[v=\"\xC3\xA9\xC3\xA9\"]"},
        ReadCase{"FullCodePointReferences", kDecl + "<a v=\"&#x20AC;&#x1D11E;\"/>",
                 "a[v=\"\xE2\x82\xAC\xF0\x9D\x84\x9E\"]"},
        ReadCase{"RawUtf8Letters", kDecl + "<a v=\"\xCE\xA9\">\xC3\xA9t\xC3\xA9</a>",
                 "a[v=\"\xCE\xA9\"]{\"\xC3\xA9t\xC3\xA9\"}"},
        ReadCase{"NonAsciiNames", kDecl + "<Stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9=\"1\"/>",
                 "Stra\xC3\x9F" "e[\xC3\xA9t\xC3\xA9=\"1\"]"},
        ReadCase{"CrLfInTextBecomesLf", kDecl + "<a>one\r\ntwo\rthree</a>", "a{\"one\ntwo\nthree\"}"},
        ReadCase{"LineEndsAndTabsInValueBecomeBlanks", kDecl + "<a v=\"1\r\n2\r3\n4\t5\"/>",
                 "a[v=\"1 2 3 4 5\"]"},
        ReadCase{"LineEndReferencesInValueKept", kDecl + "<a v=\"1&#13;&#10;2&#9;\">x&#13;</a>",
                 "a[v=\"1\r\n2\t\"]{\"x\r\"}"},
        ReadCase{"CrLfFileLineEnds", "<?xml version=\"1.0\"?>\r\n<a>\r\n <b c=\"1\"/>\r\n</a>\r\n",
                 "a{\"\"}(b[c=\"1\"])"},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" + kDecl + "<a/>", "a"},
        ReadCase{"DeclarationOptional", "<XMI xmi.version='1.1'/>", "XMI[xmi.version=\"1.1\"]"},
        ReadCase{"DeclarationInSingleQuotes", "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><a/>", "a"},
        ReadCase{"SingleQuotedValues", kDecl + "<a v='say \"hi\"' w=\"it's\"/>",
                 "a[v=\"say \"hi\"\",w=\"it's\"]"},
        ReadCase{"GreaterThanInTextAndValue", kDecl + "<a v=\"x>y\">self->size() > 0</a>",
                 "a[v=\"x>y\"]{\"self->size() > 0\"}"},
        ReadCase{"CommentsAndInstructionsAroundRoot",
                 kDecl + "<!-- made by a tool -->\n<?tool keep=\"1\"?>\n<a/>\n<!-- end -->\n<?done?>\n", "a"},
        ReadCase{"CommentsAndInstructionsInsideText", kDecl + "<a>one<!-- two -->three<?pi x?>four</a>",
                 "a{\"onethreefour\"}"},
        ReadCase{"CdataSectionIsText", kDecl + "<a>x <![CDATA[<b> & ]] ]>\r\n]]> y</a>",
                 "a{\"x <b> & ]] ]>\n y\"}"},
        ReadCase{"MixedContentKeepsTextInOrder", kDecl + "<a>one <b/>two<c>in</c> three</a>",
                 "a{\"one two three\"}(b,c{\"in\"})"},
        ReadCase{"IndentedOlderTextKeepsBlanks", kDecl + "<a>\n <b>\n  <c>x  </c>\n </b>\n</a>",
                 "a{\"\"}(b{\"\"}(c{\"x  \"}))"},
        ReadCase{"DoctypeWithExternalSubsetNotFetched",
                 kDecl + "<!DOCTYPE XMI SYSTEM \"http://example.org/uml.dtd\">\n<XMI/>", "XMI"},
        ReadCase{"DoctypePublicWithInternalSubset",
                 kDecl + "<!DOCTYPE a PUBLIC \"-//X//DTD A//EN\" 'a.dtd' [\n <!ELEMENT a (#PCDATA|b)*>\n"
                         " <!ATTLIST a v CDATA \"d>e\">\n <!NOTATION n SYSTEM \"n\">\n <!-- c -->\n <?pi?>\n"
                         " <!ENTITY % p \"<!ENTITY q 'from p'>\">\n %p;\n]>\n<a v='&q;'/>",
                 "a[v=\"from p\"]"},
        ReadCase{"InternalEntitiesExpanded",
                 kDecl + "<!DOCTYPE a [<!ENTITY co \"Caf&#xE9; &amp; co\"><!ENTITY full 'by &co;'>]>"
                         "<a v=\"&full;!\">&co; / &full;</a>",
                 "a[v=\"by Caf\xC3\xA9 & co!\"]{\"Caf\xC3\xA9 & co / by Caf\xC3\xA9 & co\"}"},
        ReadCase{"EntityWithElements",
                 kDecl + "<!DOCTYPE a [<!ENTITY two \"<b v='1'>x</b><c/>\">]><a>[&two;]</a>",
                 "a{\"[]\"}(b[v=\"1\"]{\"x\"},c)"},
        ReadCase{"EntityLineEndsInValueBecomeBlanks",
                 kDecl + "<!DOCTYPE a [<!ENTITY nl \"1&#10;2\">]><a v=\"&nl;\">&nl;</a>",
                 "a[v=\"1 2\"]{\"1\n2\"}"},
        ReadCase{"Latin1Declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"Caf\xE9\">\xFC</a>",
                 "a[v=\"Caf\xC3\xA9\"]{\"\xC3\xBC\"}"},
        ReadCase{"Windows1252Declared",
                 "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Kunde\xE4 v=\"\x80 \x93q\x94\">\x85</Kunde\xE4>",
                 "Kunde\xC3\xA4[v=\"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D\"]{\"\xE2\x80\xA6\"}"},
        ReadCase{"OtherEncodingThroughConverter",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a v=\"\xA4\"/>", "a[v=\"\xE2\x82\xAC\"]"},
        ReadCase{"Utf16LittleEndian", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a v=\"1\">x</a>", true),
                 "a[v=\"1\"]{\"x\"}"},
        ReadCase{"Utf16BigEndian", Utf16("<a v=\"1\">x</a>", false), "a[v=\"1\"]{\"x\"}"},
        ReadCase{"TextsBelowXmiContentNotStored",
                 kDecl + "<r><XMI.content>t<n>u</n></XMI.content><m>v</m></r>",
                 "r{\"\"}(XMI.content{\"\"}(n),m)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlReading, LookupFindsAttributeByName)
{
    const auto result = ParseText(kDecl + "<a x=\"1\" y=\"\" z2=\"2\"/>");
    ASSERT_TRUE(result.document);
    const AX_XmlNode& a = *result.document->GetRoot();
    EXPECT_EQ(a.GetAttribute("x"), "1");
    EXPECT_TRUE(a.HasAttribute("y"));
    EXPECT_EQ(a.GetAttribute("y"), "");
    // The element has z2 but no z, so a name that is only the beginning of another must not match.
    // GetAttribute returns an empty text both for an empty and for a missing attribute; only
    // HasAttribute tells them apart.
    EXPECT_FALSE(a.HasAttribute("z"));
    EXPECT_EQ(a.GetAttribute("z"), "");
}

// Names of one length that share their first byte, their last byte or both
// are still told apart; a name found nowhere, a prefix and the empty name find
// nothing.
TEST(XmlReading, LookupTellsApartNamesOfOneLength)
{
    // isDerived, isOrdered and isDxrived have nine bytes each and share the first and the last
    // one; isLeaf, isRoot and xmi:id have six each. Neither length nor end bytes are enough to
    // tell such names apart.
    const auto result = ParseText(kDecl +
                                  "<a isDerived=\"d\" isOrdered=\"o\" isDxrived=\"x\" isLeaf=\"l\" isRoot=\"r\" "
                                  "xmi:id=\"i\" xmi:type=\"t\" b=\"1\" c=\"\"/>");
    ASSERT_TRUE(result.document);
    const AX_XmlNode& a = *result.document->GetRoot();
    const struct
    {
        const char* name;
        const char* value;  // null when there is no such attribute
    } cases[] = {{"isDerived", "d"}, {"isOrdered", "o"}, {"isDxrived", "x"}, {"isLeaf", "l"},
                 {"isRoot", "r"},    {"xmi:id", "i"},    {"xmi:type", "t"},  {"b", "1"},
                 {"c", ""},          {"isDerivee", nullptr}, {"isDerive", nullptr}, {"jsDerived", nullptr},
                 {"isDerivedX", nullptr}, {"isLeaF", nullptr}, {"d", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        const auto found = a.FindAttribute(c.name);
        // The attribute c is there with an empty value and must be found, so the expectation goes
        // by whether the pointer is null and not by the length of the value.
        EXPECT_EQ(found.has_value(), c.value != nullptr) << c.name;
        // Both are tested again because the check above does not end the test: a wrong result must
        // not lead to reading an empty optional or a null pointer.
        if (found && c.value) {
            EXPECT_EQ(*found, c.value) << c.name;
        }
    }
}

// For names of every length up to 24, each name that differs from another in
// a single byte, wherever that byte is, finds its own attribute, and a name
// differing from all of them in one byte finds none.
TEST(XmlReading, LookupTellsApartNamesDifferingInAnyOneByte)
{
    // All letters are lower case and differ from each other, so putting an upper-case Z or Y
    // anywhere always gives a name other than the base.
    const std::string letters = "abcdefghijklmnopqrstuvwx";
    for (std::size_t length = 1; length <= letters.size(); ++length) {
        const std::string base = letters.substr(0, length);
        auto changed = [&](std::size_t at, char c) {
            std::string name = base;
            name[at] = c;
            return name;
        };
        // For length 3 the element is a with abc="base", Zbc="0", aZc="1" and abZ="2". Each value
        // tells where the Z stands, so a lookup that stops at the wrong attribute shows which one
        // it took. Length 24 gives 25 attributes on one element.
        std::string text = kDecl + "<a " + base + "=\"base\"";
        for (std::size_t at = 0; at < length; ++at)
            text += " " + changed(at, 'Z') + "=\"" + std::to_string(at) + "\"";
        const auto result = ParseText(text + "/>");
        ASSERT_TRUE(result.document) << length;
        const AX_XmlNode& a = *result.document->GetRoot();
        // The dash is a value no attribute here has, so a name that is not found fails the
        // comparison instead of reading an empty optional.
        EXPECT_EQ(a.FindAttribute(base).value_or("-"), "base") << base;
        // The name bits hold the bit of every name there is.
        EXPECT_NE(a.NameBits() & AX_XmlNode::NameBit(base), 0u) << base;
        for (std::size_t at = 0; at < length; ++at) {
            EXPECT_EQ(a.FindAttribute(changed(at, 'Z')).value_or("-"), std::to_string(at)) << changed(at, 'Z');
            EXPECT_NE(a.NameBits() & AX_XmlNode::NameBit(changed(at, 'Z')), 0u) << changed(at, 'Z');
            // A name with Y differs from the base and from its Z counterpart in one byte. Its name
            // bit is not checked: the tests ask only that a present name has its bit set, not that
            // an absent name has it clear.
            EXPECT_FALSE(a.FindAttribute(changed(at, 'Y'))) << changed(at, 'Y');
        }
    }
}

// A parsed node given more attributes afterwards still has the bits of all
// its names, the parsed ones and the added ones.
TEST(XmlReading, NameBitsCoverAttributesAddedAfterTheParse)
{
    auto result = ParseText(kDecl + "<a x=\"1\" yy=\"2\"/>");
    ASSERT_TRUE(result.document);
    AX_XmlNode& a = *result.document->GetRoot();
    // One attribute is added as UTF-8 bytes and one as program text, since both ways in must add
    // the bit of the new name to those from the parse. A bit left out would make the name look
    // absent to code that asks the bits first.
    a.AppendAttributeUtf8("zzz", "3");
    a.AppendAttribute("w", "4");
    for (const char* name : {"x", "yy", "zzz", "w"}) {
        EXPECT_TRUE(a.FindAttribute(name)) << name;
        EXPECT_NE(a.NameBits() & AX_XmlNode::NameBit(name), 0u) << name;
    }
}

TEST(XmlReading, ValuesConvertToProgramText)
{
    // The value holds its letters as character references and the text holds the euro sign as raw
    // UTF-8 bytes. Both must arrive as the same kind of program text.
    const auto result = ParseText(kDecl + "<a name=\"&#x3A9;mega &#xE9;\">\xE2\x82\xAC 5</a>");
    ASSERT_TRUE(result.document);
    EXPECT_EQ(result.document->GetRoot()->GetAttribute("name"), wxString(L"\u03a9mega \u00e9"));
    EXPECT_EQ(result.document->GetRoot()->GetText(), wxString(L"\u20ac 5"));
    EXPECT_EQ(result.document->GetRoot()->GetName(), "a");
}

// A text that must be refused, with the whole message and the line it is reported for.
struct ErrorCase
{
    const char* name;
    std::string text;
    std::string error;
    // Counted from 1 in the text as it stands in the file.
    std::size_t line;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class XmlReadErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XmlReadErrors, ReportTextAndLine)
{
    const ErrorCase& c = GetParam();
    // A text held in a string and one read into pages of its own must fail with the same message
    // at the same line, so each case runs through both.
    for (const bool paged : {false, true}) {
        const auto result = paged ? ParsePaged(c.text) : ParseText(c.text);
        EXPECT_FALSE(result.document) << paged;
        EXPECT_EQ(result.error, wxString::FromUTF8(c.error)) << paged;
        EXPECT_EQ(result.line, c.line) << paged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlReadErrors,
    ::testing::Values(
        ErrorCase{"EmptyFile", "", "the file is empty", 1},
        ErrorCase{"BlankFile", "\xEF\xBB\xBF\n  \n", "the file is empty", 3},
        ErrorCase{"NoRootElement", kDecl + "<!-- nothing -->\n", "no root element in the file", 3},
        ErrorCase{"NotXml", "Hello world", "not an XML file, starts with: Hello", 1},
        ErrorCase{"LongWordCut", std::string(100, 'x'), "not an XML file, starts with: " + std::string(40, 'x') + "...", 1},
        ErrorCase{"ControlByteShownEscaped", "\n\x01\x02 binary", "character not allowed in XML: \\x01", 2},
        ErrorCase{"DeclaredUtf8WithLatin1Byte", kDecl + "<a\nv=\"Caf\xE9\"/>",
                  "bytes not valid in the encoding UTF-8 at: \\xE9\"/>", 3},
        ErrorCase{"UndeclaredUtf8WithStrayByte", "<a>\x80</a>", "bytes not valid in the encoding UTF-8 at: \\x80</a", 1},
        ErrorCase{"Windows1252UndefinedByte", "<?xml version=\"1.0\" encoding=\"cp1252\"?>\n<a>\x81</a>",
                  "bytes not valid in the encoding cp1252 at: \\x81", 2},
        ErrorCase{"AsciiWithHighByte", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<a>\xE9</a>",
                  "bytes not valid in the encoding US-ASCII at: \\xE9", 2},
        ErrorCase{"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"x-klingon\"?><a/>",
                  "unsupported encoding: x-klingon", 1},
        // A known name with more after it is not that encoding.
        ErrorCase{"KnownEncodingNameWithATail", "<?xml version=\"1.0\" encoding=\"iso8859-1xyz\"?>\n<a/>",
                  "unsupported encoding: iso8859-1xyz", 1},
        ErrorCase{"EncodingNameWithAConversionOption",
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-2//TRANSLIT\"?>\n<a/>",
                  "unsupported encoding: ISO-8859-2//TRANSLIT", 1},
        ErrorCase{"Utf16LoneSurrogate", std::string("\xFF\xFE<\0a\0>\0\n\0\x00\xD8<\0", 14),
                  "bytes not valid in the encoding UTF-16 at: \\x00\\xD8", 2},
        ErrorCase{"DeclarationNotAtStart", "\n" + kDecl + "<a/>",
                  "XML declaration allowed only at the start of the document", 2},
        ErrorCase{"DeclarationWithoutVersion", "<?xml encoding=\"UTF-8\"?><a/>",
                  "malformed XML declaration, got: encoding.", 1},
        ErrorCase{"EndsInsideDeclaration", "<?xml version=\"1.0\"\n", "unclosed XML declaration", 2},
        ErrorCase{"NoTagAfterDeclaration", kDecl + "root/>",
                  "xml tag structure corrupted, expected < token, got: root.", 2},
        ErrorCase{"SecondRootElement", kDecl + "<a/>\n<b/>", "element after the root element: b", 3},
        ErrorCase{"TextAfterRoot", kDecl + "<a></a>\n\ntrailing", "text after the root element: trailing", 4},
        ErrorCase{"NameStartsWithDigit", kDecl + "<a>\n<1b/></a>", "invalid element name, got: 1b.", 3},
        ErrorCase{"AttributeNameStartsWithDigit", kDecl + "<a 1b=\"x\"/>",
                  "invalid attribute name at tag: a, got: 1b.", 2},
        ErrorCase{"DuplicateAttribute", kDecl + "<a x=\"1\"\n x='2'/>", "duplicate attribute at tag: a, got: x.", 3},
        ErrorCase{"LessThanInValue", kDecl + "<a b=\"1\n<2\"/>", "'<' in attribute value at tag: a, attribute: b.", 3},
        ErrorCase{"UnquotedValue", kDecl + "<a b=c/>", "expected quoted value in properties at tag: a, got: c.", 2},
        ErrorCase{"NoBlankBetweenAttributes", kDecl + "<a b=\"1\"c=\"2\"/>", "corrupted properties at tag: a", 2},
        ErrorCase{"SlashNotClosed", kDecl + "<a>\n<b/x>\n</a>",
                  "expected > token at end of simple tag: b, got: x.", 3},
        ErrorCase{"CdataEndInText", kDecl + "<a>\nx ]]> y</a>", "']]>' in text at tag: a", 3},
        ErrorCase{"EndTagOfOtherElement", kDecl + "<a>\n<b></c>\n</a>", "block end mismatch for tag: b, got: c.", 3},
        ErrorCase{"EndsInsideElement", kDecl + "<a>\n<b/>\n", "block end mismatch for tag: a, got: end of file.", 4},
        ErrorCase{"EndsInsideText", kDecl + "<a>text", "block end mismatch for tag: a, got: end of file.", 2},
        ErrorCase{"EndTagNotClosed", kDecl + "<a></a\nx>", "expected > token at end of tag: a, got: x.", 3},
        ErrorCase{"AttributeWithoutEquals", kDecl + "<a\nb \"1\"/>",
                  "expected = token in properties at tag: a, got: \"1\".", 3},
        ErrorCase{"AttributesNotEnded", kDecl + "<a b=\"1\"\n<c/>", "corrupted properties at tag: a", 3},
        ErrorCase{"DoubleHyphenInComment", kDecl + "<!-- a -- b -->\n<a/>", "'--' inside a comment", 2},
        ErrorCase{"UnclosedComment", kDecl + "<a>\n<!-- no end</a>", "unclosed comment", 3},
        ErrorCase{"UnclosedCdata", kDecl + "<a>\n<![CDATA[ no end</a>", "unclosed CDATA section at tag: a", 3},
        ErrorCase{"UnknownEntityInText", kDecl + "<a>\n\nx &nbsp; y</a>",
                  "unknown entity reference at tag: a, got: &nbsp;.", 4},
        ErrorCase{"UnknownEntityInValue", kDecl + "<a b=\"x\n&bogus\"/>",
                  "unknown entity reference at tag: a, got: &bogus.", 3},
        ErrorCase{"BareAmpersandInValue", kDecl + "<a b=\"R & D\"/>",
                  "unknown entity reference at tag: a, got: &.", 2},
        ErrorCase{"ReferenceToControlCharacter", kDecl + "<a>\nx&#1;y</a>",
                  "bad character reference at tag: a, got: &#1;.", 3},
        ErrorCase{"UpperCaseHexMarker", kDecl + "<a v=\"&#X41;\"/>", "unknown entity reference at tag: a, got: &.", 2},
        ErrorCase{"LinesCountedInFileTextNotInDecodedValues",
                  kDecl + "<a v=\"&#10;&#10;\" w=\"x\ry\">\r\n<b>t&#10;\rx</b>\n<c></d></a>",
                  "block end mismatch for tag: c, got: d.", 4},
        ErrorCase{"UnknownEntityAfterDecodedPart", kDecl + "<a>\r\rx&#10;\n&bad;</a>",
                  "unknown entity reference at tag: a, got: &bad;.", 3},
        ErrorCase{"ExternalEntityNeverResolved",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<a>\n&e;</a>",
                  "external entity not loaded at tag: a, got: &e;.", 4},
        ErrorCase{"RecursiveEntity", kDecl + "<!DOCTYPE a [<!ENTITY x \"1&y;\"><!ENTITY y \"2&x;\">]>\n<a>&x;</a>",
                  "recursive entity reference at tag: a, got: &x;.", 3},
        ErrorCase{"EntityClosingOuterElement", kDecl + "<!DOCTYPE a [<!ENTITY x \"</a>\">]>\n<a>&x;",
                  "entity text not well-formed at tag: a, got: &x;.", 3},
        ErrorCase{"EntityLeavingElementOpen", kDecl + "<!DOCTYPE a [<!ENTITY x \"<b>\">]>\n<a>&x;</b></a>",
                  "entity text not well-formed at tag: b, got: &x;.", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's own model files of an older build may reference characters
// no XML document holds: told to, the reader takes each as the replacement
// character, as the writer writes it, in texts, values and entities alike,
// and counts them.
TEST(XmlReading, UnholdableReferencesReadAsReplacementWhenAsked)
{
    // Three references that no document can hold, one each in the value, in the text and in the
    // entity. U+0001 is the one refused as a bad character reference when the parser is not told
    // to replace it.
    AX_XmlParser parser(kDecl + "<!DOCTYPE a [<!ENTITY e \"z&#xFFFF;\">]><a v=\"x&#xFFFE;y\">x&#1;y &e;</a>");
    // Has to come before Parse(), which does the replacing.
    parser.ReplaceUnholdableReferences();
    // Made before the parse, so that it is there to count what the parse replaces. It is not
    // handed to the parser.
    XmlReplacementCounter replaced;
    const std::unique_ptr<AX_XmlDocument> document = parser.Parse();
    ASSERT_TRUE(document) << parser.GetErrorText();
    // EF BF BD is the replacement character U+FFFD in UTF-8.
    EXPECT_EQ(Dump(*document), "a[v=\"x\xEF\xBF\xBDy\"]{\"x\xEF\xBF\xBDy z\xEF\xBF\xBD\"}");
    EXPECT_EQ(replaced.Count(), 3u);
}

TEST(XmlReadLimits, EntityBombIsRefused)
{
    // Each entity refers ten times to the one before. From the 100 bytes of e0, e4 comes to
    // 1,000,000 bytes, e5 to ten times that and e12 to 10 to the power of 14, all from a text of a
    // few kilobytes. The reader must therefore stop while expanding and not measure the result
    // afterwards.
    std::string text = kDecl + "<!DOCTYPE a [\n<!ENTITY e0 \"" + std::string(100, 'x') + "\">\n";
    for (int i = 1; i <= 12; ++i) {
        text += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            text += "&e" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    text += "]>\n<a v=\"&e12;\">&e12;</a>";
    const auto result = ParseText(text);
    EXPECT_FALSE(result.document);
    EXPECT_TRUE(result.error.StartsWith("entity expansion beyond 1048576 bytes at tag: a")) << result.error;
    EXPECT_EQ(result.line, 17u);
}

TEST(XmlReadLimits, EntitiesUpToTheCapExpand)
{
    // 1000 references to 1000 bytes each: just below the total.
    std::string text = kDecl + "<!DOCTYPE a [<!ENTITY k \"" + std::string(1000, 'k') + "\">]><a>";
    for (int i = 0; i < 1000; ++i)
        text += "&k;";
    text += "</a>";
    // The references come to 1,000,000 bytes, which leaves 48,576 below the cap of 1,048,576. A
    // cap that refused this text would be set too low.
    const auto result = ParseText(text);
    ASSERT_TRUE(result.document) << result.error;
    EXPECT_EQ(result.document->GetRoot()->Text().size(), 1'000'000u);
}

// Puts a leaf inside the given number of nested a elements, so the tree is one level deeper than
// the argument. Each start tag has a line of its own after the declaration, which places the nth
// one on line n + 1; the end tags all share the last line.
std::string Nested(std::size_t depth)
{
    std::string text = kDecl;
    // A level takes four bytes for its start tag with the line feed and four for its end tag. The
    // 64 bytes cover the declaration and the leaf, 46 bytes together.
    text.reserve(depth * 8 + 64);
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>\n";
    text += "<leaf/>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST(XmlReadLimits, DeepNestingIsRefusedWithoutCrash)
{
    // Far beyond the limit, so a reader that used stack for each level without checking the depth
    // first could run out of it here.
    const auto result = ParseText(Nested(100000));
    EXPECT_FALSE(result.document);
    EXPECT_EQ(result.error, "element nesting deeper than 4096 levels at tag: a");
    EXPECT_EQ(result.line, 4098u);
}

TEST(XmlReadLimits, NestingUpToTheLimitReadsAndWritesBack)
{
    // The root and 4094 levels of a, plus the leaf: 4096 levels.
    const auto result = ParseText(Nested(AX_XmlParser::kMaxDepth - 1));
    ASSERT_TRUE(result.document) << result.error;
    // The written text is indented and so differs from the input. That is why the comparison at
    // the end is between the first and the second writing, which must be equal.
    const std::string written = xmltest::WriteText(*result.document);
    const auto again = ParseText(written);
    ASSERT_TRUE(again.document) << again.error;
    const AX_XmlNode* node = again.document->GetRoot();
    // The root counts as level 1, in the same way as the parser's limit counts. The loop goes down
    // by first children, as no element here has more than one.
    std::size_t depth = 1;
    while (node->GetFirstChild()) {
        node = node->GetFirstChild();
        ++depth;
    }
    EXPECT_EQ(depth, AX_XmlParser::kMaxDepth);
    EXPECT_TRUE(node->IsNamed("leaf"));
    EXPECT_EQ(xmltest::WriteText(*again.document), written);
}

TEST(XmlReadLimits, LongValuesAreNeverCut)
{
    // The reference at the end makes the reader decode the value instead of only passing its bytes
    // on. The euro sign is three bytes in UTF-8, which gives 1,000,003 bytes, but one character in
    // program text, which gives 1,000,001.
    std::string value(1'000'000, 'v');
    value += "&#x20AC;";
    const auto result = ParseText(kDecl + "<a v=\"" + value + "\">" + value + "</a>");
    ASSERT_TRUE(result.document);
    EXPECT_EQ(result.document->GetRoot()->FindAttribute("v")->size(), 1'000'003u);
    EXPECT_EQ(result.document->GetRoot()->GetText().length(), 1'000'001u);
}

// The root's attribute read off its start tag without parsing the document:
// whatever stands before the root (declaration, comments, processing
// instructions, a document type) is passed over.
struct PeekCase
{
    const char* name;
    std::string text;
    // Empty when the attribute is not found, so the cases do not tell a missing attribute from an
    // empty one.
    std::string value;
};

void PrintTo(const PeekCase& c, std::ostream* os) { *os << c.name; }

class RootAttributePeek : public ::testing::TestWithParam<PeekCase> {};

TEST_P(RootAttributePeek, FindsTheRootsAttribute)
{
    const PeekCase& c = GetParam();
    // Works on a pointer and a length, without a parser object and without an error report: a text
    // it cannot make sense of gives an empty result.
    EXPECT_EQ(AX_XmlParser::PeekRootAttribute(c.text.data(), c.text.size(), "xmi.version"), c.value);
}

// Several texts leave the root element open, since the search needs no more than its start tag.
// The name must match as a whole: xmi.versions='9' is passed over and the later xmi.version='1.1'
// is taken. An attribute on a child does not count. A declaration that is never closed hides the
// root behind it, and a value without its closing quote is not returned in part; both give an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootAttributePeek,
    ::testing::Values(
        PeekCase{"NoProlog", "<XMI xmi.version='1.2'/>", "1.2"},
        PeekCase{"Declaration", kDecl + "<XMI xmi.version=\"1.1\"/>", "1.1"},
        PeekCase{"DeclarationWithSpacedEquals",
                 "<?xml version = '1.0' encoding = 'UTF-8' ?>\n<XMI xmi.version = '1.2' xmlns:UML = 'u'>", "1.2"},
        PeekCase{"ByteOrderMarkAndDeclaration", "\xEF\xBB\xBF" + kDecl + "<XMI xmi.version='1.0'>", "1.0"},
        PeekCase{"CommentAndInstruction",
                 kDecl + "<!-- written by hand -->\n<?tool x?>\n<XMI a='b' xmi.version='1.3'>", "1.3"},
        PeekCase{"DocumentTypeWithSubset",
                 kDecl + "<!DOCTYPE XMI [<!ENTITY e \"x\">]>\n<XMI xmi.version='1.2'>", "1.2"},
        PeekCase{"LaterAttributeOfTheName", "<XMI xmi.versions='9' xmi.version='1.1'>", "1.1"},
        PeekCase{"NoSuchAttribute", kDecl + "<xmi:XMI xmi:version='2.1'>", ""},
        PeekCase{"AttributeOfAChildOnly", kDecl + "<XMI><x xmi.version='1.2'/></XMI>", ""},
        PeekCase{"UnclosedDeclaration", "<?xml version='1.0' <XMI xmi.version='1.2'>", ""},
        PeekCase{"UnclosedValue", "<XMI xmi.version='1.2>", ""},
        PeekCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<PeekCase>& info) { return std::string(info.param.name); });

} // namespace
