// The own XML reader: what it builds from a text, its error texts and lines, and
// its limits.

#include "XmlTestSupport.h"

#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using kvtest::ThePrompt;
using xmltest::Dump;
using xmltest::ParseText;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct ReadCase
{
    const char* name;
    std::string text;
    std::string tree;  // xmltest::Dump of the result
    const char* warning = nullptr;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class XmlReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XmlReading, BuildsTree)
{
    const ReadCase& c = GetParam();
    if (c.warning)
        ThePrompt().ExpectMessage(c.warning, "WARNING");
    const auto result = ParseText(c.text);
    ASSERT_TRUE(result.document) << result.error << " line " << result.line;
    EXPECT_EQ(Dump(*result.document), c.tree);
}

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
        ReadCase{"RawLatin1BytesReadAsLatin1", kDecl + "<a v=\"Caf\xE9\"/>", "a[v=\"Caf\xC3\xA9\"]"},
        ReadCase{"UpperCaseHexMarkerIsBadDigit", kDecl + "<a v=\"&#X41;\"/>", "a[v=\"41;\"]",
                 "deEscapeXml: error in UTF-8 dec number (X)\n"},
        ReadCase{"ControlReferenceDropped", kDecl + "<a v=\"x&#1;y\"/>", "a[v=\"xy\"]",
                 "deEscapeXml: error in UTF-8 value (1)\n"},
        ReadCase{"CrLfInTextBecomesLf", kDecl + "<a>one\r\ntwo\rthree</a>", "a{\"one\ntwo\nthree\"}"},
        ReadCase{"CrLfInValueBecomesLf", kDecl + "<a v=\"1\r\n2\"/>", "a[v=\"1\n2\"]"},
        ReadCase{"CrReferenceKept", kDecl + "<a v=\"1&#13;&#10;2\">x&#13;</a>", "a[v=\"1\r\n2\"]{\"x\r\"}"},
        ReadCase{"RawTabAndLineFeedInValueKept", kDecl + "<a v=\"1\t2\n3\"/>", "a[v=\"1\t2\n3\"]"},
        ReadCase{"CrLfFileLineEnds", "<?xml version=\"1.0\"?>\r\n<a>\r\n <b c=\"1\"/>\r\n</a>\r\n",
                 "a{\"\"}(b[c=\"1\"])"},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" + kDecl + "<a/>", "a"},
        ReadCase{"LeadingWhiteSpace", "\n  " + kDecl + "<a/>", "a"},
        ReadCase{"TextBeforeChildrenDropped", kDecl + "<a>junk<b/></a>", "a{\"\"}(b)"},
        ReadCase{"IndentedOlderTextKeepsBlanks", kDecl + "<a>\n <b>\n  <c>x  </c>\n </b>\n</a>",
                 "a{\"\"}(b{\"\"}(c{\"x  \"}))"},
        ReadCase{"DuplicateAttributesBothKept", kDecl + "<a x=\"1\" x=\"2\"/>", "a[x=\"1\",x=\"2\"]"},
        ReadCase{"UnquotedValueGivesPropertyError", kDecl + "<a b=c=\"d\"/>",
                 "a[PROP_ERR=\"PROP_ERR\",c=\"d\"]"},
        ReadCase{"TextsBelowXmiContentNotStored",
                 kDecl + "<r><XMI.content>t<n>u</n></XMI.content><m>v</m></r>",
                 "r{\"\"}(XMI.content{\"\"}(n),m)"},
        ReadCase{"WhatFollowsRootNotRead", kDecl + "<a/>trailing <<< &bogus;", "a"},
        ReadCase{"DeclarationAttributesIgnored", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlReading, LookupFindsFirstOfDuplicatedAttribute)
{
    const auto result = ParseText(kDecl + "<a x=\"1\" y=\"\" x=\"2\"/>");
    ASSERT_TRUE(result.document);
    const AX_XmlNode& a = *result.document->GetRoot();
    EXPECT_EQ(a.GetAttribute("x"), "1");
    EXPECT_TRUE(a.HasAttribute("y"));
    EXPECT_EQ(a.GetAttribute("y"), "");
    EXPECT_FALSE(a.HasAttribute("z"));
    EXPECT_EQ(a.GetAttribute("z"), "");
}

TEST(XmlReading, ValuesConvertToProgramText)
{
    const auto result = ParseText(kDecl + "<a name=\"&#x3A9;mega &#xE9;\">\xE2\x82\xAC 5</a>");
    ASSERT_TRUE(result.document);
    EXPECT_EQ(result.document->GetRoot()->GetAttribute("name"), wxString(L"\u03a9mega \u00e9"));
    EXPECT_EQ(result.document->GetRoot()->GetText(), wxString(L"\u20ac 5"));
    EXPECT_EQ(result.document->GetRoot()->GetName(), "a");
}

struct ErrorCase
{
    const char* name;
    std::string text;
    std::string error;
    std::size_t line;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class XmlReadErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XmlReadErrors, ReportTextAndLine)
{
    const ErrorCase& c = GetParam();
    const auto result = ParseText(c.text);
    EXPECT_FALSE(result.document);
    EXPECT_EQ(result.error, wxString::FromUTF8(c.error));
    EXPECT_EQ(result.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlReadErrors,
    ::testing::Values(
        ErrorCase{"NoDeclaration", "<XMI/>", "not an XML file, starts with: XMI", 0},
        ErrorCase{"NoDeclarationLaterLine", "\n\n<root>\n</root>", "not an XML file, starts with: root", 2},
        ErrorCase{"EmptyFile", "", "not an XML file, starts with: _X_EOF", 0},
        ErrorCase{"ByteOrderMarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBF<?xml?><a/>",
                  "not an XML file, starts with: <", 0},
        ErrorCase{"EndsInsideDeclaration", "<?xml version=\"1.0\"\n", "", 1},
        ErrorCase{"NoTagAfterDeclaration", kDecl + "root/>",
                  "xml tag structure corrupted, expected < token, got: root.", 1},
        ErrorCase{"SlashNotClosed", kDecl + "<a>\n<b/x>\n</a>",
                  "expected > token at end of simple tag: b, got: x.", 2},
        ErrorCase{"GreaterThanInText", kDecl + "<a>\n1 > 2</a>", "expected < token at end of tag: a, got: >.", 2},
        ErrorCase{"EndTagOfOtherElement", kDecl + "<a>\n<b></c>\n</a>", "block end mismatch for tag: b, got: c.", 2},
        ErrorCase{"EndsInsideElement", kDecl + "<a>\n<b/>\n", "block end mismatch for tag: a, got: _X_EOF.", 3},
        ErrorCase{"EndsInsideText", kDecl + "<a>text", "expected < token at end of tag: a, got: _X_EOF.", 1},
        ErrorCase{"EndTagNotClosed", kDecl + "<a></a\nx>", "expected > token at end of tag: a, got: x.", 2},
        ErrorCase{"AttributeWithoutEquals", kDecl + "<a\nb \"1\"/>",
                  "expected = token in properties at tag: a, got: \"1\".", 2},
        ErrorCase{"SingleQuotedValue", kDecl + "<a b='1'/>", "expected = token in properties at tag: a, got: /.", 1},
        ErrorCase{"CommentAfterDeclaration", kDecl + "<!-- note -->\n<a/>",
                  "expected = token in properties at tag: !--, got: --.", 1},
        ErrorCase{"AttributesNotEnded", kDecl + "<a b=\"1\"\n<c/>", "corrupted properties at tag: a", 2},
        ErrorCase{"UnknownEntityInText", kDecl + "<a>\n\nx &nbsp; y</a>",
                  "unknown entity reference at tag: a, got: &nbsp;.", 3},
        ErrorCase{"UnknownEntityInValue", kDecl + "<a b=\"x\n&bogus\"/>",
                  "unknown entity reference at tag: a, got: &bogus.", 2},
        ErrorCase{"BareAmpersandInValue", kDecl + "<a b=\"R & D\"/>",
                  "unknown entity reference at tag: a, got: &.", 1},
        ErrorCase{"LinesCountedInFileTextNotInDecodedValues",
                  kDecl + "<a v=\"&#10;&#10;\" w=\"x\ry\">\r\n<b>t&#10;\rx</b>\n<c></d></a>",
                  "block end mismatch for tag: c, got: d.", 3},
        ErrorCase{"UnknownEntityAfterDecodedPart", kDecl + "<a>\r\rx&#10;\n&bad;</a>",
                  "unknown entity reference at tag: a, got: &bad;.", 2},
        ErrorCase{"ExternalEntityNeverResolved",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<a>&e;</a>",
                  "expected = token in properties at tag: !DOCTYPE, got: [.", 1}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Nested(std::size_t depth)
{
    std::string text = kDecl;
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
    const auto result = ParseText(Nested(100000));
    EXPECT_FALSE(result.document);
    EXPECT_EQ(result.error, "element nesting deeper than 4096 levels at tag: a");
    EXPECT_EQ(result.line, 4097u);
}

TEST(XmlReadLimits, NestingUpToTheLimitReadsAndWritesBack)
{
    // The root and 4094 levels of a, plus the leaf: 4096 levels.
    const auto result = ParseText(Nested(AX_XmlParser::kMaxDepth - 1));
    ASSERT_TRUE(result.document) << result.error;
    const std::string written = xmltest::WriteText(*result.document);
    const auto again = ParseText(written);
    ASSERT_TRUE(again.document) << again.error;
    const AX_XmlNode* node = again.document->GetRoot();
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
    std::string value(1'000'000, 'v');
    value += "&#x20AC;";
    const auto result = ParseText(kDecl + "<a v=\"" + value + "\">" + value + "</a>");
    ASSERT_TRUE(result.document);
    EXPECT_EQ(result.document->GetRoot()->FindAttribute("v")->size(), 1'000'003u);
    EXPECT_EQ(result.document->GetRoot()->GetText().length(), 1'000'001u);
}

} // namespace
