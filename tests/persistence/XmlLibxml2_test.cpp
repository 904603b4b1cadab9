// The own XML layer against libxml2: files the writer writes are well-formed XML
// that libxml2 reads back with every value equal, and on well-formed input both
// readers see the same elements, attributes and texts.

#include "XmlTestSupport.h"

#include "platform/ProcessLauncher.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

using xmltest::ParseText;
using xmltest::WriteText;

struct FreeXmlDoc
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using LibDoc = std::unique_ptr<xmlDoc, FreeXmlDoc>;

LibDoc LibParse(const std::string& text)
{
    return LibDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "mem.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string QualifiedName(const xmlNs* ns, const xmlChar* name)
{
    std::string result;
    if (ns && ns->prefix) {
        result = reinterpret_cast<const char*>(ns->prefix);
        result += ':';
    }
    result += reinterpret_cast<const char*>(name);
    return result;
}

std::string Content(const xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string result = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return result;
}

bool HasElementChild(const xmlNode* node)
{
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            return true;
    }
    return false;
}

// Compares one element and everything below it; namespace declarations are
// plain attributes to the own reader and are skipped.
void ExpectSameElement(const AX_XmlNode& own, const xmlNode* lib, const std::string& where)
{
    const std::string path = where + "/" + std::string(own.Name());
    ASSERT_EQ(std::string(own.Name()), QualifiedName(lib->ns, lib->name)) << path;
    std::vector<std::pair<std::string, std::string>> ownAttributes;
    for (std::size_t i = 0; i < own.GetAttributeCount(); ++i) {
        const AX_XmlAttribute attribute = own.GetAttributeAt(i);
        if (attribute.name == "xmlns" || attribute.name.starts_with("xmlns:"))
            continue;
        ownAttributes.emplace_back(attribute.name, attribute.value);
    }
    std::vector<std::pair<std::string, std::string>> libAttributes;
    for (const xmlAttr* attribute = lib->properties; attribute; attribute = attribute->next)
        libAttributes.emplace_back(QualifiedName(attribute->ns, attribute->name),
                                   Content(reinterpret_cast<const xmlNode*>(attribute)));
    EXPECT_EQ(ownAttributes, libAttributes) << path;

    if (!HasElementChild(lib)) {
        EXPECT_EQ(std::string(own.Text()), Content(lib)) << path;
    }
    const AX_XmlNode* child = own.GetFirstChild();
    for (const xmlNode* libChild = lib->children; libChild; libChild = libChild->next) {
        if (libChild->type != XML_ELEMENT_NODE)
            continue;
        ASSERT_NE(child, nullptr) << path << ": libxml2 has more children";
        ExpectSameElement(*child, libChild, path);
        child = child->GetNext();
    }
    EXPECT_EQ(child, nullptr) << path << ": own reader has more children";
}

void ExpectSameTree(const std::string& text)
{
    const auto own = ParseText(text);
    ASSERT_TRUE(own.document) << own.error << " line " << own.line << "\n" << text;
    const LibDoc lib = LibParse(text);
    ASSERT_TRUE(lib) << text;
    ExpectSameElement(*own.document->GetRoot(), xmlDocGetRootElement(lib.get()), "");
}

// Values with every kind of character a model holds.
const wchar_t* const kValues[] = {
    L"plain", L"", L"Caf\u00e9 cr\u00e8me \u00e0 la \u00ff", L"<tag attr=\"v\"> & 'q'",
    L"line1\nline2\r\nline3\rend", L"\ttabbed\t", L"  blanks  ", L"\u20ac 100 \u03a9 \u0416 \u4e2d",
    L"\U0001D11E\U0001F600", L"\u0080\u009f\u00a0", L"a;b=c;d", L"&amp; literally"};

void BuildValueTree(AX_XmlDocument& document)
{
    AX_XmlNode* root = document.CreateRoot("xmi:XMI");
    root->AppendAttribute("xmi:version", "2.1");
    root->AppendAttribute("xmlns:xmi", "http://schema.omg.org/spec/XMI/2.1");
    root->AppendAttribute("xmlns:uml", "http://schema.omg.org/spec/UML/2.1");
    AX_XmlNode* model = root->AppendChild("uml:Model");
    int n = 0;
    for (const wchar_t* value : kValues) {
        AX_XmlNode* element = model->AppendChild("packagedElement");
        element->AppendAttribute("xmi:id", wxString::Format("kv:%d", ++n));
        element->AppendAttribute("name", value);
        element->AppendChild("body")->SetText(value);
        element->AppendChild("ownedComment")->AppendChild("body")->SetText(value);
    }
}

TEST(XmlLibxml2, XmllintAcceptsWrittenFiles)
{
    kvtest::TempDir dir;
    AX_XmlGenerator generator;
    BuildValueTree(*generator.GetDocument());
    const wxString path = dir.File("values.xml");
    {
        std::ofstream out(path.fn_str(), std::ios::binary);
        ASSERT_TRUE(WriteXmlDocument(*generator.GetDocument(), out));
    }
    int exitCode = -1;
    ASSERT_TRUE(ProcessLauncher::Run({"xmllint", "--noout", "--nonet", path}, true, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST(XmlLibxml2, ReadsBackEveryWrittenValueEqual)
{
    AX_XmlGenerator generator;
    BuildValueTree(*generator.GetDocument());
    const std::string text = WriteText(*generator.GetDocument());
    const LibDoc lib = LibParse(text);
    ASSERT_TRUE(lib);
    const xmlNode* model = xmlDocGetRootElement(lib.get())->children;
    while (model && model->type != XML_ELEMENT_NODE)
        model = model->next;
    ASSERT_TRUE(model);
    std::size_t index = 0;
    for (const xmlNode* element = model->children; element; element = element->next) {
        if (element->type != XML_ELEMENT_NODE)
            continue;
        ASSERT_LT(index, std::size(kValues));
        const std::string expected = Latin1ToUtf8(kValues[index]);
        xmlChar* name = xmlGetProp(element, BAD_CAST "name");
        EXPECT_EQ(reinterpret_cast<const char*>(name), expected) << index;
        xmlFree(name);
        const xmlNode* body = element->children;
        while (body->type != XML_ELEMENT_NODE)
            body = body->next;
        EXPECT_EQ(Content(body), expected) << index;
        ++index;
    }
    EXPECT_EQ(index, std::size(kValues));
    // And the own reader sees what libxml2 sees.
    ExpectSameTree(text);
}

struct WellFormedCase
{
    const char* name;
    std::string text;
};

void PrintTo(const WellFormedCase& c, std::ostream* os) { *os << c.name; }

class XmlLibxml2Agreement : public ::testing::TestWithParam<WellFormedCase> {};

TEST_P(XmlLibxml2Agreement, SameElementsAttributesAndTexts)
{
    ExpectSameTree(GetParam().text);
}

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlLibxml2Agreement,
    ::testing::Values(
        WellFormedCase{"References", kDecl + "<a v=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#xe9;&#x20AC;\">&apos;&#x1D11E;</a>"},
        WellFormedCase{"RawUtf8", kDecl + "<a v=\"\xC3\xA9\xE2\x82\xAC\">\xCE\xA9\xF0\x9F\x98\x80</a>"},
        WellFormedCase{"CrLfEverywhere", "<?xml version=\"1.0\"?>\r\n<a>\r\n <b v=\"x&#13;&#10;y\">one\r\ntwo\rthree</b>\r\n</a>\r\n"},
        WellFormedCase{"EmptyForms", kDecl + "<a><b/><c></c><d e=\"\"/></a>"},
        WellFormedCase{"BlanksInTags", kDecl + "<a  x = \"1\"\n   y=\"2\"  ><b\n/></a  >"},
        WellFormedCase{"ByteOrderMark", "\xEF\xBB\xBF" + kDecl + "<a v=\"1\"/>"},
        WellFormedCase{"QuotesAndApostrophes", kDecl + "<a v=\"it's\">say \"hi\" 'there'</a>"},
        WellFormedCase{"LineBreakReferencesInValue", kDecl + "<a v=\"&#9;&#10;&#13;\"/>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random model-like documents: nested elements, several attributes each,
// references, non-ASCII letters and line breaks in texts.
std::string RandomDocument(std::mt19937& random)
{
    static const char* const names[] = {"packagedElement", "ownedAttribute", "ownedOperation",
                                        "body", "x", "uml.Element", "a-b_c"};
    static const char* const attributeNames[] = {"name", "type", "visibility", "id", "v1", "z"};
    static const char* const valuePieces[] = {"Name", " ", "&lt;", "&gt;", "&amp;", "&quot;", "&apos;",
                                              "'", "&#xE9;", "&#8364;", "\xC3\xA9", "\xE2\x82\xAC",
                                              "&#10;", "&#9;", "&#13;", "0", ">"};
    static const char* const textPieces[] = {"text", " ", "\n", "\r\n", "\t", "&lt;", "&amp;",
                                             "\"", "'", "&#xFC;", "\xC3\xBC", "&#x1F600;", "&apos;"};
    auto pick = [&](const auto& array) {
        return array[std::uniform_int_distribution<std::size_t>(0, std::size(array) - 1)(random)];
    };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };

    std::string out = chance(50) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 : "<?xml version=\"1.0\"?>\r\n";
    std::vector<std::string> open;
    int elements = 0;
    auto openElement = [&](bool leaf) {
        const std::string name = pick(names);
        out += std::string(open.size(), ' ') + "<" + name;
        std::vector<std::string> used;
        const int count = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < count; ++i) {
            const std::string attribute = pick(attributeNames);
            if (std::find(used.begin(), used.end(), attribute) != used.end())
                continue;
            used.push_back(attribute);
            out += " " + attribute + "=\"";
            const int pieces = std::uniform_int_distribution<int>(0, 5)(random);
            for (int p = 0; p < pieces; ++p)
                out += pick(valuePieces);
            out += "\"";
        }
        ++elements;
        if (leaf) {
            if (chance(30)) {
                out += "/>\r\n";
            } else {
                out += ">";
                const int pieces = std::uniform_int_distribution<int>(0, 6)(random);
                for (int p = 0; p < pieces; ++p)
                    out += pick(textPieces);
                out += "</" + name + ">\r\n";
            }
        } else {
            out += ">\r\n";
            open.push_back(name);
        }
    };
    openElement(false);
    while (!open.empty()) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 25 && open.size() < 8 && elements < 200) {
            openElement(false);
        } else if (roll < 75 && elements < 200) {
            openElement(true);
        } else {
            out += std::string(open.size() - 1, ' ') + "</" + open.back() + ">\r\n";
            open.pop_back();
        }
    }
    return out;
}

TEST(XmlLibxml2Agreement, RandomModelLikeDocuments)
{
    std::mt19937 random(20261216);
    for (int i = 0; i < 300; ++i) {
        const std::string text = RandomDocument(random);
        SCOPED_TRACE(text);
        ExpectSameTree(text);
        if (HasFailure())
            return;
        // What the own writer makes of it reads the same in both as well.
        const auto own = ParseText(text);
        ExpectSameTree(WriteText(*own.document));
        if (HasFailure())
            return;
    }
}

} // namespace
