// The page writer against libxml2's HTML serialiser: the same elements,
// texts and attributes built as a libxml2 tree and saved the way reports
// were saved before must give the same bytes, so reports written before
// keep their pages byte for byte.

#include "docgen/HtmlPageWriter.h"
#include "persistence/XmlText.h"

#include <gtest/gtest.h>

#include <libxml/HTMLtree.h>
#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// --- the same page built twice ---

int AppendToString(void* context, const char* buffer, int length)
{
    static_cast<std::string*>(context)->append(buffer, static_cast<size_t>(length));
    return length;
}

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The text as a valid page may hold it: the controls other than tab, line
// feed and carriage return (C0, DEL, C1), surrogates and non-characters
// become U+FFFD. The serialiser writes them as they come;
// the writer must not, so the twin hands the serialiser what the page may
// hold and compares the rest of the escaping.
wxString AsPagesHoldIt(const wxString& text)
{
    wxString out;
    for (const wxUniChar c : text) {
        const wxUint32 cp = c.GetValue();
        // A NUL stays: it ends the text, for the writer as for the serialiser.
        const bool kept = (cp >= 0x20 || cp == 0 || cp == '\t' || cp == '\n' || cp == '\r') &&
                          !(cp >= 0x7F && cp <= 0x9F) && !(cp >= 0xD800 && cp <= 0xDFFF) &&
                          !(cp >= 0xFDD0 && cp <= 0xFDEF) && (cp & 0xFFFE) != 0xFFFE;
        out += kept ? c : wxUniChar(0xFFFD);
    }
    return out;
}

// Builds a libxml2 HTML document beside the writer's page, call for call.
class TwinPage
{
public:
    TwinPage()
    {
        m_document = htmlNewDocNoDtD(nullptr, nullptr);
        xmlCreateIntSubset(m_document, X("html"), nullptr, nullptr);
        m_writer.Begin();
    }
    ~TwinPage() { xmlFreeDoc(m_document); }
    TwinPage(const TwinPage&) = delete;
    TwinPage& operator=(const TwinPage&) = delete;

    void Open(const char* tag)
    {
        xmlNodePtr node = m_open.empty() ? xmlNewDocNode(m_document, nullptr, X(tag), nullptr)
                                         : xmlNewChild(m_open.back(), nullptr, X(tag), nullptr);
        if (m_open.empty())
            xmlDocSetRootElement(m_document, node);
        m_open.push_back(node);
        m_writer.Open(tag);
    }
    void Close()
    {
        m_open.pop_back();
        m_writer.Close();
    }
    void Attribute(const char* name, const wxString& value)
    {
        xmlNewProp(m_open.back(), X(name), X(Latin1ToUtf8(AsPagesHoldIt(value)).c_str()));
        m_writer.Attribute(name, value);
    }
    void Text(const wxString& text)
    {
        if (!text.empty())
            xmlAddChild(m_open.back(), xmlNewText(X(Latin1ToUtf8(AsPagesHoldIt(text)).c_str())));
        m_writer.Text(text);
    }
    void Comment(const wxString& text)
    {
        xmlAddChild(m_open.back(), xmlNewComment(X(Latin1ToUtf8(AsPagesHoldIt(text)).c_str())));
        m_writer.Comment(text);
    }

    std::string Serialised() const
    {
        std::string bytes;
        xmlOutputBufferPtr output = xmlOutputBufferCreateIO(
            &AppendToString, nullptr, &bytes, xmlFindCharEncodingHandler("HTML"));
        htmlDocContentDumpOutput(output, m_document, nullptr);
        xmlOutputBufferClose(output);
        return bytes;
    }
    std::string Written() { return m_writer.Finish(); }

private:
    xmlDocPtr m_document;
    std::vector<xmlNodePtr> m_open;
    HtmlPageWriter m_writer;
};

// Texts that tell the escaping rules apart.
const wxString& SampleText(size_t index)
{
    static const std::vector<wxString> samples = {
        "plain",
        "\n",
        "a & b < c > d",
        "\"double\" and 'single'",
        "only \"double\"",
        "only 'single'",
        "  leading blanks and %20 / : @ ? = ; # & , + $ [ ] { } | \\ ^ ` ~ ! * ( )",
        "\ttab\rreturn\nline",
        wxString::FromUTF8("caf\xc3\xa9 \xe2\x82\xac \xc2\xa0 \xc2\x80 \xef\xbf\xbd \xf0\x9d\x84\x9e"),
        wxString::FromUTF8("c1 \xc2\x85\xc2\x9f non \xef\xb7\x90\xef\xbf\xbe\xf4\x8f\xbf\xbf end"),
        wxString("bell\x07" "escape\x1b" "delete\x7f" "end"),
        wxString(L"nul\0after", 9),
        wxString(),
        "line one\nline two\n",
        "&amp;&#65;<b>not bold</b>",
    };
    return samples[index % samples.size()];
}

const char* const kTags[] = {"div", "span", "a",  "b",  "p",     "pre",   "hr",   "br",
                             "img", "h2",   "h3", "ul", "li",    "title", "style", "meta",
                             "em",  "table", "td", "unknowntag"};
const char* const kAttributes[] = {"class", "id", "href", "src", "alt", "width", "name", "lang"};

// A random subtree: elements with attributes, texts and comments mixed.
void AddRandomContent(TwinPage& page, std::mt19937& random, int depth)
{
    const int children = static_cast<int>(random() % 5);
    for (int i = 0; i < children; ++i) {
        const unsigned choice = random() % 10;
        if (choice < 4) {
            page.Text(SampleText(random()));
        } else if (choice == 4) {
            page.Comment(SampleText(random()));
        } else {
            const char* tag = kTags[random() % std::size(kTags)];
            page.Open(tag);
            const int attributes = static_cast<int>(random() % 3);
            for (int a = 0; a < attributes; ++a)
                page.Attribute(kAttributes[random() % std::size(kAttributes)], SampleText(random()));
            const std::string_view name(tag);
            if (depth < 4 && name != "hr" && name != "br" && name != "img" && name != "meta")
                AddRandomContent(page, random, depth + 1);
            page.Close();
        }
    }
}

} // namespace

TEST(HtmlPageWriter, PageOfTheReportsShapeMatchesTheSerialiser)
{
    TwinPage page;
    page.Open("html");
    page.Attribute("lang", "en");
    page.Open("head");
    page.Open("meta");
    page.Attribute("charset", "utf-8");
    page.Close();
    page.Open("title");
    page.Text("Class A<B> - report");
    page.Close();
    page.Open("style");
    page.Text("\nbody { color: red; }\n");
    page.Close();
    page.Close();
    page.Open("body");
    page.Open("span");
    page.Attribute("id", "_top_");
    page.Close();
    page.Text("\n");
    page.Comment("Class documentation starts here");
    page.Text("\n");
    page.Open("div");
    page.Text("Class Diagram  ");
    page.Open("a");
    page.Attribute("href", "ELEM-kv_1.html");
    page.Text("overview");
    page.Close();
    page.Close();
    page.Open("div");
    page.Open("div");
    page.Text("one");
    page.Close();
    page.Open("div");
    page.Close();
    page.Close();
    page.Open("p");
    page.Close();
    page.Open("ul");
    page.Open("li");
    page.Close();
    page.Close();
    page.Open("hr");
    page.Close();
    page.Close();
    page.Close();
    EXPECT_EQ(page.Written(), page.Serialised());
}

// Each sample as text, in a style sheet, as comment and as plain and address
// attribute values.
class HtmlPageWriterSample : public ::testing::TestWithParam<size_t> {};

TEST_P(HtmlPageWriterSample, EscapesLikeTheSerialiser)
{
    const wxString& sample = SampleText(GetParam());
    TwinPage page;
    page.Open("html");
    page.Open("div");
    page.Attribute("class", sample);
    page.Attribute("alt", sample);
    page.Text(sample);
    page.Close();
    page.Open("a");
    page.Attribute("href", sample);
    page.Attribute("name", sample);
    page.Text(sample);
    page.Close();
    page.Open("img");
    page.Attribute("src", sample);
    page.Close();
    page.Open("style");
    page.Text(sample);
    page.Close();
    page.Comment(sample);
    page.Close();
    EXPECT_EQ(page.Written(), page.Serialised());
}

INSTANTIATE_TEST_SUITE_P(Samples, HtmlPageWriterSample, ::testing::Range<size_t>(0, 15));

TEST(HtmlPageWriter, EveryCharacterUpToTheSupplementaryPlanesMatchesTheSerialiser)
{
    // Named entities, decimal references and the characters kept as they
    // are, in texts and in plain and address attributes.
    for (unsigned first = 1; first < 0x11000; first += 0x400) {
        wxString text;
        for (unsigned cp = first; cp < first + 0x400; ++cp)
            if (cp < 0xD800 || cp > 0xDFFF)
                text += wxUniChar(cp);
        TwinPage page;
        page.Open("html");
        page.Open("span");
        page.Attribute("title", text);
        page.Attribute("href", text);
        page.Text(text);
        page.Close();
        page.Close();
        const std::string written = page.Written();
        const std::string serialised = page.Serialised();
        const auto differ = std::mismatch(written.begin(), written.end(), serialised.begin(),
                                          serialised.end());
        const size_t at = static_cast<size_t>(differ.first - written.begin());
        ASSERT_EQ(written.substr(at > 40 ? at - 40 : 0, 80),
                  serialised.substr(at > 40 ? at - 40 : 0, 80))
            << "from U+" << std::hex << first;
    }
}

TEST(HtmlPageWriter, SeededRandomPagesMatchTheSerialiser)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        TwinPage page;
        page.Open("html");
        page.Open("body");
        AddRandomContent(page, random, 0);
        page.Close();
        AddRandomContent(page, random, 2);
        page.Close();
        ASSERT_EQ(page.Written(), page.Serialised()) << "seed " << seed;
    }
}

TEST(HtmlPageWriter, WriterIsReusedForTheNextPage)
{
    HtmlPageWriter writer;
    writer.Begin();
    writer.Open("html");
    writer.TextElement("div", "first");
    const std::string first = writer.Finish();
    writer.Begin();
    writer.Open("html");
    writer.TextElement("div", "first");
    EXPECT_EQ(writer.Finish(), first);
    EXPECT_EQ(first, "<!DOCTYPE html>\n<html><div>first</div></html>\n");
}

// Characters that no valid page may hold, as a model text may carry them
// (a control character or a C1 control pasted from a mis-decoded file, a
// lone surrogate, a non-character): each
// stands as the replacement character in texts, attribute values, addresses
// and comments; their neighbours stay what they are.
struct PageCharacterCase
{
    const char* name;
    char32_t character;
    const char* reference;  // how the page shows it
};

void PrintTo(const PageCharacterCase& c, std::ostream* out)
{
    *out << c.name;
}

class HtmlPageCharacter : public ::testing::TestWithParam<PageCharacterCase> {};

TEST_P(HtmlPageCharacter, StandsAsThePageMayHoldIt)
{
    const PageCharacterCase& c = GetParam();
    const wxString text = wxString("a") + wxUniChar(c.character) + "b";
    HtmlPageWriter writer;
    writer.Begin();
    writer.Open("html");
    writer.Open("div");
    writer.Attribute("title", text);
    writer.Text(text);
    writer.Close();
    writer.Open("a");
    writer.Attribute("href", text);
    writer.Close();
    writer.Comment(text);
    const std::string page = writer.Finish();

    const std::string shown = std::string("a") + c.reference + "b";
    std::string address = "a";
    if (c.reference == std::string("&#65533;"))
        address += "%EF%BF%BD";
    else
        for (const char byte : Latin1ToUtf8(wxString(wxUniChar(c.character)))) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(byte));
            address += hex;
        }
    address += "b";
    EXPECT_EQ(page, "<!DOCTYPE html>\n<html>\n<div title=\"" + shown + "\">" + shown +
                        "</div>\n<a href=\"" + address + "\"></a><!--" + shown + "-->\n</html>\n");
}

INSTANTIATE_TEST_SUITE_P(
    Characters, HtmlPageCharacter,
    ::testing::Values(PageCharacterCase{"FirstControl", 0x01, "&#65533;"},
                      PageCharacterCase{"Escape", 0x1B, "&#65533;"},
                      PageCharacterCase{"LastControlBeforeBlank", 0x1F, "&#65533;"},
                      PageCharacterCase{"Delete", 0x7F, "&#65533;"},
                      PageCharacterCase{"FirstC1Control", 0x80, "&#65533;"},
                      PageCharacterCase{"NextLine", 0x85, "&#65533;"},
                      PageCharacterCase{"LastC1Control", 0x9F, "&#65533;"},
                      PageCharacterCase{"NoBreakSpaceAfterThem", 0xA0, "&nbsp;"},
                      PageCharacterCase{"BeforeTheArabicNonCharacters", 0xFDCF, "&#64975;"},
                      PageCharacterCase{"FirstOfTheArabicNonCharacters", 0xFDD0, "&#65533;"},
                      PageCharacterCase{"LastOfTheArabicNonCharacters", 0xFDEF, "&#65533;"},
                      PageCharacterCase{"LoneSurrogate", 0xD800, "&#65533;"},
                      PageCharacterCase{"LastLoneSurrogate", 0xDFFF, "&#65533;"},
                      PageCharacterCase{"ObjectReplacementStays", 0xFFFC, "&#65532;"},
                      PageCharacterCase{"ReplacementCharacterStays", 0xFFFD, "&#65533;"},
                      PageCharacterCase{"ByteOrderMarkReversed", 0xFFFE, "&#65533;"},
                      PageCharacterCase{"LastOfTheBasicPlane", 0xFFFF, "&#65533;"},
                      PageCharacterCase{"EndOfAnotherPlane", 0x1FFFE, "&#65533;"},
                      PageCharacterCase{"LastOfUnicode", 0x10FFFF, "&#65533;"},
                      PageCharacterCase{"SupplementaryLetterStays", 0x1D11E, "&#119070;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlPageWriter, BrokenUtf8NeverBecomesAControlReference)
{
    // A stray continuation byte and an encoded surrogate, as a text read
    // from a damaged file may hold them.
    HtmlPageWriter writer;
    writer.Begin();
    writer.Open("html");
    writer.Text(std::string_view("x\x85y\xed\xa0\x80z"));
    EXPECT_EQ(writer.Finish(), "<!DOCTYPE html>\n<html>x&#65533;y&#65533;z</html>\n");
}
