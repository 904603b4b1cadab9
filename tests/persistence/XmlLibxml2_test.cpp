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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

using xmltest::ParseText;
using xmltest::WriteText;

// Deleter for LibDoc: libxml2 allocates the tree itself, so it has to go back through xmlFreeDoc,
// not delete.
struct FreeXmlDoc
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using LibDoc = std::unique_ptr<xmlDoc, FreeXmlDoc>;

// Returns null when libxml2 refuses the text, which the refusal test relies on. Without
// XML_PARSE_NOENT, general entity references stay in the tree as nodes of their own, so Flatten
// has to resolve them. The null encoding leaves detection to the byte order mark or the XML
// declaration.
LibDoc LibParse(const std::string& text)
{
    return LibDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "mem.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// libxml2 splits a declared prefix off the name, while the own reader keeps it in; joining them
// gives "uml:Model" again. With an undeclared prefix ns is null and libxml2 leaves the prefix in
// the name, so "b:c" comes out whole too.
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
    // xmlNodeGetContent hands over an allocated string, so it is copied first and then freed with
    // xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    std::string result = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return result;
}

// The content of a libxml2 element as the own reader sees it: an entity
// reference stands for the entity's content; comments and processing
// instructions are no part of it.
void Flatten(const xmlNode* first, std::vector<const xmlNode*>& elements, std::string& text)
{
    for (const xmlNode* node = first; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            // Only collected, not entered: the text inside a child belongs to that child, and
            // ExpectSameElement descends into it later.
            elements.push_back(node);
        } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            // Text on both sides of a child runs together, so "one<b/>two" gives "onetwo".
            text += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ENTITY_REF_NODE) {
            // The entity's children are its parsed content, which may hold elements and further
            // references. With the subset DocumentMaker writes, &m1; adds the element em and then
            // the text " tail", while &t2; leads on to &t1;. An entity that is not found adds
            // nothing.
            const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
            if (entity)
                Flatten(entity->children, elements, text);
        }
    }
}

// Exactly the four white space characters of XML count as blank, so a no-break space is text. An
// empty string is blank.
bool AllBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Compares one element and everything below it; namespace declarations are
// plain attributes to the own reader and are skipped. An element with child
// elements has its own text only where some of it is not white space; texts
// below "XMI.content" are not kept.
void ExpectSameElement(const AX_XmlNode& own, const xmlNode* lib, const std::string& where, bool textsKept = true)
{
    // Grows with each level, as in "/root/a/b", so that a failure message tells where in the
    // document it happened.
    const std::string path = where + "/" + std::string(own.Name());
    // A failed ASSERT leaves only this call, not the calls above it. The callers that loop over
    // documents therefore ask HasFailure() afterwards.
    ASSERT_EQ(std::string(own.Name()), QualifiedName(lib->ns, lib->name)) << path;
    std::vector<std::pair<std::string, std::string>> ownAttributes;
    for (std::size_t i = 0; i < own.GetAttributeCount(); ++i) {
        const AX_XmlAttribute attribute = own.GetAttributeAt(i);
        // libxml2 keeps namespace declarations in a list apart from lib->properties, so they would
        // show up on one side only.
        if (attribute.name == "xmlns" || attribute.name.starts_with("xmlns:"))
            continue;
        ownAttributes.emplace_back(attribute.name, attribute.value);
    }
    std::vector<std::pair<std::string, std::string>> libAttributes;
    for (const xmlAttr* attribute = lib->properties; attribute; attribute = attribute->next) {
        // The final 1 asks for entity references in the value to be replaced by their text. The
        // result is allocated and may be null for an empty value, which counts as "" below.
        xmlChar* value = xmlNodeListGetString(lib->doc, attribute->children, 1);
        libAttributes.emplace_back(QualifiedName(attribute->ns, attribute->name),
                                   value ? reinterpret_cast<const char*>(value) : "");
        xmlFree(value);
    }
    // Comparing vectors checks the order of the attributes as well as their names and values.
    EXPECT_EQ(ownAttributes, libAttributes) << path;

    std::vector<const xmlNode*> children;
    std::string text;
    Flatten(lib->children, children, text);
    // Drops the line breaks and indentation between child elements. For "<a>\n <b/>\n</a>" the
    // expected text of a is empty, whereas a childless "<c>  </c>" still has to keep its two
    // blanks.
    if (!children.empty() && AllBlank(text))
        text.clear();
    // Once false it stays false for the whole subtree, because the changed flag is handed down to
    // the children.
    textsKept = textsKept && !own.IsNamed("XMI.content");
    if (textsKept) {
        EXPECT_EQ(std::string(own.Text()), text) << path;
    }
    // Both child lists are walked in step. The ASSERT_NE in the loop stops before a missing own
    // child is dereferenced, and the check after the loop catches own children left over.
    const AX_XmlNode* child = own.GetFirstChild();
    for (const xmlNode* libChild : children) {
        ASSERT_NE(child, nullptr) << path << ": libxml2 has more children";
        ExpectSameElement(*child, libChild, path, textsKept);
        child = child->GetNext();
    }
    EXPECT_EQ(child, nullptr) << path << ": own reader has more children";
}

// Needs a text that both readers accept; a refusal by either one is a failure here. Both documents
// stay alive to the end of the comparison, since ExpectSameElement works on plain pointers into
// them.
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

// Puts each value in three places: an attribute, the text of a direct child and the text of a
// grandchild. The elements follow the order of kValues, and the read-back test pairs them up by
// that position.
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
        // The counter is raised first, so kValues[0] gets the id "kv:1".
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
        // The inner scope closes the stream, so the whole file is on disk before xmllint opens it.
        // Binary mode keeps the line ends as the writer made them.
        std::ofstream out(path.fn_str(), std::ios::binary);
        ASSERT_TRUE(WriteXmlDocument(*generator.GetDocument(), out));
    }
    // Starts at a value that means failure, so the check for 0 passes only if the run really
    // stored an exit code.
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
    // White space between elements shows up in libxml2 as text nodes, so the first child need not
    // be uml:Model and has to be searched for.
    const xmlNode* model = xmlDocGetRootElement(lib.get())->children;
    while (model && model->type != XML_ELEMENT_NODE)
        model = model->next;
    ASSERT_TRUE(model);
    std::size_t index = 0;
    for (const xmlNode* element = model->children; element; element = element->next) {
        if (element->type != XML_ELEMENT_NODE)
            continue;
        // Guards the access to kValues below in case the file holds more elements than were
        // written.
        ASSERT_LT(index, std::size(kValues));
        // Also applied to values far above U+00FF, such as U+4E2D. The result is compared byte for
        // byte with libxml2's strings, which are UTF-8.
        const std::string expected = Latin1ToUtf8(kValues[index]);
        // The string belongs to the caller. The comparison is an EXPECT, so a mismatch still
        // reaches the xmlFree.
        xmlChar* name = xmlGetProp(element, BAD_CAST "name");
        EXPECT_EQ(reinterpret_cast<const char*>(name), expected) << index;
        xmlFree(name);
        // The first element child is the direct body. The copy under ownedComment is covered by
        // ExpectSameTree at the end.
        const xmlNode* body = element->children;
        while (body->type != XML_ELEMENT_NODE)
            body = body->next;
        EXPECT_EQ(Content(body), expected) << index;
        ++index;
    }
    // Catches elements missing at the end, which the loop alone would pass over.
    EXPECT_EQ(index, std::size(kValues));
    // And the own reader sees what libxml2 sees.
    ExpectSameTree(text);
}

// One hand-written document. The name becomes the last part of the test name, so it must be unique
// and made of letters, digits or underscores.
struct WellFormedCase
{
    const char* name;
    std::string text;
};

// googletest finds this by argument type and prints the short name in place of the raw bytes of
// the struct.
void PrintTo(const WellFormedCase& c, std::ostream* os) { *os << c.name; }

class XmlLibxml2Agreement : public ::testing::TestWithParam<WellFormedCase> {};

TEST_P(XmlLibxml2Agreement, SameElementsAttributesAndTexts)
{
    ExpectSameTree(GetParam().text);
}

// A std::string, so that the cases below can join literals to it with +. CrLfEverywhere spells out
// its own declaration because it needs CR LF there as well.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Several cases turn on XML's normalisation rules. A raw CR LF or a lone CR in text reads as one
// LF, so "one\r\ntwo\rthree" becomes three lines divided by LF. In an attribute value raw line
// breaks and tabs turn into blanks, while &#9;, &#10; and &#13; keep the character itself.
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
    // Values are written in double quotes, so a bare double quote, "<" or "&" must not be added
    // here; they appear only as references.
    static const char* const valuePieces[] = {"Name", " ", "&lt;", "&gt;", "&amp;", "&quot;", "&apos;",
                                              "'", "&#xE9;", "&#8364;", "\xC3\xA9", "\xE2\x82\xAC",
                                              "&#10;", "&#9;", "&#13;", "0", ">"};
    // No piece may hold a bare "<" or "&", and the sequence "]]>" must not arise from joining
    // pieces, as it is not allowed in text.
    static const char* const textPieces[] = {"text", " ", "\n", "\r\n", "\t", "&lt;", "&amp;",
                                             "\"", "'", "&#xFC;", "\xC3\xBC", "&#x1F600;", "&apos;"};
    auto pick = [&](const auto& array) {
        // The bounds of uniform_int_distribution are inclusive, hence the size minus one.
        return array[std::uniform_int_distribution<std::size_t>(0, std::size(array) - 1)(random)];
    };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };

    std::string out = chance(50) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 : "<?xml version=\"1.0\"?>\r\n";
    // Names of the elements still open, outermost first. The stack gives the indentation, the
    // depth limit and the names for the end tags.
    std::vector<std::string> open;
    int elements = 0;
    auto openElement = [&](bool leaf) {
        const std::string name = pick(names);
        out += std::string(open.size(), ' ') + "<" + name;
        std::vector<std::string> used;
        const int count = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < count; ++i) {
            const std::string attribute = pick(attributeNames);
            // Repeating an attribute in one tag is not well-formed, so a repeated pick is dropped
            // and the element ends up with fewer than count attributes.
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
            // A non-leaf gets no text pieces, just line ends and indentation, which makes its text
            // blank.
            out += ">\r\n";
            open.push_back(name);
        }
    };
    // The root is opened as a non-leaf, so the loop starts with one open element and everything it
    // writes lands inside that root.
    openElement(false);
    // Runs until the root is closed. A roll below 25 nests, one from 25 to 74 writes a leaf, and
    // the rest close an element. With 8 open elements a roll of 10 falls through to a leaf
    // instead. At 200 elements each roll closes one, so the loop is sure to end.
    while (!open.empty()) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 25 && open.size() < 8 && elements < 200) {
            openElement(false);
        } else if (roll < 75 && elements < 200) {
            openElement(true);
        } else {
            // One blank fewer than the stack size lines the end tag up with its start tag, which
            // was written before its name was pushed.
            out += std::string(open.size() - 1, ' ') + "</" + open.back() + ">\r\n";
            open.pop_back();
        }
    }
    return out;
}

TEST(XmlLibxml2Agreement, RandomModelLikeDocuments)
{
    // The fixed seed repeats the same documents on each run with a given standard library. The
    // distributions are not specified exactly, so another library may produce different ones.
    std::mt19937 random(20261216);
    for (int i = 0; i < 300; ++i) {
        const std::string text = RandomDocument(random);
        SCOPED_TRACE(text);
        ExpectSameTree(text);
        // Stops at the first bad document, so that the trace shows a single text and own.document
        // below is known to be set.
        if (HasFailure())
            return;
        // What the own writer makes of it reads the same in both as well.
        const auto own = ParseText(text);
        // Compares both readers on the rewritten text, not the rewritten text with the original.
        ExpectSameTree(WriteText(*own.document));
        if (HasFailure())
            return;
    }
}

// --- every construct of XML 1.0, in every encoding the reader takes ---

enum class TestEncoding { Utf8, Utf8Bom, Utf16Little, Utf16Big, Latin1, Windows1252 };

// Bytes of a UTF-8 text in another encoding; false when a character has no
// place in it.
bool Encode(const std::string& utf8, TestEncoding encoding, std::string& out)
{
    // On a false return out may hold the part converted so far, so a caller must not use it then.
    out.clear();
    if (encoding == TestEncoding::Utf8) {
        out = utf8;
        return true;
    }
    if (encoding == TestEncoding::Utf8Bom) {
        out = "\xEF\xBB\xBF" + utf8;
        return true;
    }
    if (encoding == TestEncoding::Utf16Little)
        out = "\xFF\xFE";
    if (encoding == TestEncoding::Utf16Big)
        out = "\xFE\xFF";
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8Sequence(p, end, cp);
        if (length == 0)
            return false;
        p += length;
        if (encoding == TestEncoding::Utf16Little || encoding == TestEncoding::Utf16Big) {
            std::vector<char16_t> units;
            if (cp >= 0x10000) {
                // Surrogate pair for a character above U+FFFF. For U+1F600 the offset is 0xF600:
                // its upper bits give 0xD800 + 0x3D = 0xD83D, its lower ten give 0xDC00 + 0x200 =
                // 0xDE00.
                units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(cp));
            }
            for (const char16_t unit : units) {
                // Splitting by value keeps the output independent of the byte order of the
                // machine. U+20AC is written as AC 20 in little endian and as 20 AC in big endian.
                const char low = static_cast<char>(unit & 0xFF);
                const char high = static_cast<char>(unit >> 8);
                out += encoding == TestEncoding::Utf16Little ? low : high;
                out += encoding == TestEncoding::Utf16Little ? high : low;
            }
            continue;
        }
        if (encoding == TestEncoding::Windows1252) {
            // Characters that windows-1252 places between 0x80 and 0x9F. The table is partial: a
            // letter added to kWindows needs an entry here, or its documents are skipped.
            static const std::pair<char32_t, char> kHigh[] = {{0x20AC, '\x80'}, {0x201C, '\x93'}, {0x201D, '\x94'},
                                                              {0x2026, '\x85'}, {0x2013, '\x96'}};
            const auto found = std::find_if(std::begin(kHigh), std::end(kHigh),
                                            [cp](const auto& entry) { return entry.first == cp; });
            if (found != std::end(kHigh)) {
                out += found->second;
                continue;
            }
            // In windows-1252 these byte values stand for other characters, so passing the code
            // point through would change the text.
            if (cp >= 0x80 && cp < 0xA0)
                return false;
        }
        if (cp > 0xFF)
            return false;
        // Up to 0xFF the code point is the byte, so U+00E9 becomes E9.
        out += static_cast<char>(cp);
    }
    return true;
}

// A document of random shape that holds every construct the reader knows:
// declaration forms, comments, processing instructions and white space around
// the root, a document type declaration with an internal subset, attributes
// in both quotes with references and raw line ends, text with '>' and CDATA,
// entity references in text and values, mixed content, CR LF line ends.
class DocumentMaker
{
public:
    // Keeps a reference to the generator, which must outlive this object. Successive makers thus
    // continue one random sequence instead of repeating a document.
    DocumentMaker(std::mt19937& random, TestEncoding encoding) : m_random(random), m_encoding(encoding) {}

    // Returns UTF-8 text even when the declaration names another encoding; Encode has to turn it
    // into matching bytes.
    std::string Make()
    {
        // Decided before anything is written, because Value and Element may refer to t1, t2, t3
        // and m1 only if the subset below declares them.
        m_entities = Chance(40);
        std::string out;
        // Has to come first: an XML declaration is allowed only at the very start, not even after
        // white space.
        out += Declaration();
        Misc(out);
        if (m_entities) {
            out += "<!DOCTYPE root";
            if (Chance(50))
                out += Chance(50) ? " SYSTEM \"http://example.org/root.dtd\"" : " PUBLIC '-//X//DTD R//EN' 'r.dtd'";
            // The order matters. t3 exists only once %pe; is expanded, and %remote; stands last
            // because a parser that does not read an external parameter entity need not process
            // the declarations after it. The ATTLIST for a makes the readers agree on a default
            // value and on the blanks in a NMTOKENS value.
            out += " [\n <!ENTITY t1 \"T&#233;xt &amp; more\">\n <!ENTITY t2 'says \"hi\" &t1;'>\n"
                   " <!ENTITY m1 \"<em a='1&#10;x'>bold &t1;</em> tail\">\n <!ENTITY ext SYSTEM \"ext.xml\">\n"
                   " <!ELEMENT root ANY>\n <!ATTLIST em a CDATA '-&gt;'>\n"
                   " <!ATTLIST a type NMTOKENS #IMPLIED v (x|y) 'x' name ID #IMPLIED>\n"
                   " <!-- subset comment -->\n"
                   " <?subset pi?>\n <!ENTITY % pe \"<!ENTITY t3 'from a parameter entity'>\">\n %pe;\n"
                   " <!ENTITY % remote SYSTEM 'remote.ent'>\n %remote;\n]>";
            Misc(out);
        }
        Element(out, 0);
        Misc(out);
        return out;
    }

private:
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_random) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(m_random)];
    }
    // Includes the upper bound: Count(9) has ten results, so a test for one of them holds one time
    // in ten.
    int Count(int most) { return std::uniform_int_distribution<int>(0, most)(m_random); }

    std::string Declaration()
    {
        // Latin-1 and windows-1252 have to be named, since nothing in the bytes tells them apart.
        // For UTF-16 the byte order mark from Encode is enough, and without any sign a parser
        // assumes UTF-8.
        switch (m_encoding) {
        case TestEncoding::Latin1:
            return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
        case TestEncoding::Windows1252:
            return "<?xml version='1.0' encoding='windows-1252' standalone='yes'?>";
        case TestEncoding::Utf16Little:
        case TestEncoding::Utf16Big:
            return Chance(50) ? "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" : "";
        default:
            break;
        }
        static const char* const kForms[] = {"", "<?xml version=\"1.0\"?>", "<?xml version='1.0' encoding='UTF-8'?>",
                                             "<?xml version = \"1.0\" encoding = \"utf-8\" standalone = \"no\" ?>"};
        return Pick(kForms);
    }

    void Misc(std::string& out)
    {
        // Only what XML allows outside the root element. Comments may hold a bare "&" and ">", but
        // not "--".
        static const char* const kMisc[] = {"\n", "\r\n", "  ", "<!-- a comment - with > and & -->",
                                            "<?pi some data?>", "<?target?>", "\t"};
        for (int i = Count(3); i > 0; --i)
            out += Pick(kMisc);
    }

    // A letter of the document's encoding; in names only letters that names may hold.
    std::string Letter()
    {
        static const char* const kLatin[] = {"\xC3\xA9", "\xC3\xBC", "\xC3\x9F", "\xC3\xA4"};
        static const char* const kWindows[] = {"\xE2\x82\xAC", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\xA6"};
        static const char* const kWide[] = {"\xCE\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xD0\x96"};
        // Keeps to letters the chosen encoding can hold. Names take this branch too, since
        // characters such as the euro sign and curly quotes may not stand in a name.
        if (m_encoding == TestEncoding::Latin1 || m_nameOnly || Chance(50))
            return Pick(kLatin);
        if (m_encoding == TestEncoding::Windows1252)
            return Pick(kWindows);
        return Pick(kWide);
    }

    std::string NameLetter()
    {
        // Set just for this one call, so that values and text afterwards draw from the full set
        // again.
        m_nameOnly = true;
        std::string letter = Letter();
        m_nameOnly = false;
        return letter;
    }

    void Value(std::string& out, char quote)
    {
        static const char* const kPieces[] = {"plain", " ", "&lt;", "&gt;", "&amp;", "&quot;", "&apos;", ">",
                                              "&#10;", "&#9;", "&#13;", "\t", "\n", "\r\n", "\r", "&#xE9;",
                                              "&#8364;", "->", "'", "\""};
        for (int i = Count(5); i > 0; --i) {
            const int roll = Count(9);
            if (roll == 0) {
                out += Letter();
            } else if (roll == 1 && m_entities) {
                // m1 is left out on purpose: its replacement text holds "<", which is not allowed
                // in an attribute value. The double quotes inside t2 do not end a value, as they
                // come from an entity.
                out += Chance(50) ? "&t1;" : "&t2;";
            } else {
                const std::string piece = Pick(kPieces);
                // Skips a bare quote that would end the value early. The other kind of quote may
                // stay, and so may "&quot;", which is longer than one character.
                if (piece.size() == 1 && piece[0] == quote)
                    continue;
                out += piece;
            }
        }
    }

    // Appends one complete element and calls itself for children. The root has depth 0 and
    // children are added only below depth 5, so at most six levels are nested, not counting
    // elements that come from &m1;.
    void Element(std::string& out, int depth)
    {
        static const char* const kNames[] = {"a", "b:c", "uml:Class", "x.y-z", "_u", "packagedElement"};
        static const char* const kAttributes[] = {"name", "xmi:id", "v", "type"};
        std::string name = Pick(kNames);
        if (Chance(10))
            name = "K" + NameLetter();
        out += "<" + name;
        std::vector<std::string> used;
        for (int i = Count(3); i > 0; --i) {
            std::string attribute = Pick(kAttributes);
            if (Chance(10))
                attribute = "n" + NameLetter();
            if (std::find(used.begin(), used.end(), attribute) != used.end())
                continue;
            used.push_back(attribute);
            const char quote = Chance(50) ? '"' : '\'';
            out += Chance(20) ? "\r\n  " : " ";
            out += attribute + (Chance(20) ? " = " : "=") + quote;
            Value(out, quote);
            out += quote;
        }
        if (Chance(25)) {
            out += Chance(50) ? "/>" : " />";
            return;
        }
        out += ">";
        // No piece may begin with ">": after "]]" it would form "]]>", which is not allowed in
        // text.
        static const char* const kText[] = {"text", " -> ", "a > b", "&lt;", "&amp;", "\r\n", "\r", "\n  ",
                                            "&#x1F600;", "]", "]]", "'\"", "&#38;"};
        for (int i = Count(5); i > 0; --i) {
            // Twelve results: 0 to 4 give plain text and 9 to 11 a child element. An 8 gives an
            // entity reference, or a child when no entities are declared. At the depth limit a
            // roll meant for a child adds nothing. The CDATA piece holds "]] " to check that only
            // "]]>" ends the section.
            const int roll = Count(11);
            if (roll <= 4)
                out += Pick(kText);
            else if (roll == 5)
                out += Letter();
            else if (roll == 6)
                out += "<![CDATA[<x> & ]] \r\n]]>";
            else if (roll == 7)
                out += Chance(50) ? "<!-- inner -->" : "<?inner pi?>";
            else if (roll == 8 && m_entities)
                out += Chance(50) ? "&t1;" : Chance(50) ? "&m1;" : "&t3;";
            else if (depth < 5)
                Element(out, depth + 1);
        }
        out += "</" + name + (Chance(20) ? " >" : ">");
    }

    std::mt19937& m_random;
    TestEncoding m_encoding;
    bool m_entities = false;
    bool m_nameOnly = false;
};

struct EncodingCase
{
    const char* name;
    TestEncoding encoding;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class XmlLibxml2Constructs : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(XmlLibxml2Constructs, GeneratedDocumentsReadAsLibxml2ReadsThem)
{
    // The enumerator's value is added, so each encoding gets its own documents: Utf16Little has
    // the value 2 and starts from 20261218.
    std::mt19937 random(20261216 + static_cast<unsigned>(GetParam().encoding));
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string text = DocumentMaker(random, GetParam().encoding).Make();
        std::string bytes;
        // A document with a character outside the encoding is skipped and not counted.
        if (!Encode(text, GetParam().encoding, bytes))
            continue;
        // Shows the UTF-8 text, which stays readable where the encoded bytes would not.
        SCOPED_TRACE(text);
        ExpectSameTree(bytes);
        if (HasFailure())
            return;
        ++compared;
    }
    // Keeps the test from passing when most documents were skipped.
    EXPECT_GT(compared, 100);
}

INSTANTIATE_TEST_SUITE_P(Encodings, XmlLibxml2Constructs,
                         ::testing::Values(EncodingCase{"Utf8", TestEncoding::Utf8},
                                           EncodingCase{"Utf8WithByteOrderMark", TestEncoding::Utf8Bom},
                                           EncodingCase{"Utf16Little", TestEncoding::Utf16Little},
                                           EncodingCase{"Utf16Big", TestEncoding::Utf16Big},
                                           EncodingCase{"Latin1", TestEncoding::Latin1},
                                           EncodingCase{"Windows1252", TestEncoding::Windows1252}),
                         [](const auto& info) { return std::string(info.param.name); });

// A document libxml2 refuses is refused here too; one both read, both read alike.
TEST(XmlLibxml2Refusals, DamagedDocumentsRefusedWhereLibxml2RefusesThem)
{
    std::mt19937 random(4242);
    // Fragments that tend to break a document: stray markup, a control character, a byte that is
    // not UTF-8, a reference to an undeclared entity. Some, like "x" or " ", often leave it
    // well-formed, which exercises the comparing branch.
    static const char* const kInserts[] = {"<", ">", "&", "\"", "'", "]]>", "<!--", "--", "\x01", "\xFF", "x",
                                           "</a>", "<a>", "&#0;", "&nope;", "<?xml?>", "=", " ", "1"};
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text = DocumentMaker(random, TestEncoding::Utf8).Make();
        // The upper bound needs a text that is not empty, and Make writes at least a root element.
        // The position counts bytes, so the damage can also split a UTF-8 character.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, kInserts[std::uniform_int_distribution<std::size_t>(0, std::size(kInserts) - 1)(random)]); break;
        default: text.erase(at, std::min<std::size_t>(text.size() - at, 6)); break;
        }
        SCOPED_TRACE(text);
        const LibDoc lib = LibParse(text);
        const auto own = ParseText(text);
        // The check goes one way. What libxml2 refuses must be refused here, but a text that only
        // the own reader refuses passes without a comparison. That is why ExpectSameTree, which
        // demands that both accept, is not used.
        if (!lib) {
            ++refused;
            EXPECT_FALSE(own.document) << "libxml2 refuses this";
        } else if (own.document) {
            ExpectSameElement(*own.document->GetRoot(), xmlDocGetRootElement(lib.get()), "");
        }
        if (HasFailure())
            return;
    }
    // Makes sure the damage really produced broken documents, at least 301 of the 1500.
    EXPECT_GT(refused, 300);
}

// Files in the shapes other modelling tools write, kept small and written by
// hand: each reads as libxml2 reads it.
TEST(XmlLibxml2Peers, ToolShapedFilesReadAsLibxml2ReadsThem)
{
    const std::filesystem::path folder(kvtest::DataFile("xml/peers").ToStdString());
    int files = 0;
    // Each entry of the folder is read as an XML document, so only such files belong there; a new
    // one is picked up without a change here. A missing folder throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        ExpectSameTree(bytes);
        ++files;
    }
    // A lower bound, so files may be added, but an emptied folder does not pass unnoticed.
    EXPECT_GE(files, 6);
}

TEST(XmlLibxml2Peers, Windows1252NamesAndOclBodiesKeepTheirCharacters)
{
    // Reads in binary so that the parser sees the raw bytes and works out the encoding itself. The
    // result owns the document, so it must outlive the node pointers taken from it below.
    auto read = [](const char* name) {
        std::ifstream in(kvtest::DataFile(wxString("xml/peers/") + name).ToStdString(), std::ios::binary);
        return ParseText(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    };
    const auto windows = read("xmi12_windows1252.xml");
    ASSERT_TRUE(windows.document) << windows.error;
    // The nodes are reached by position, so a new first child in the data file would lead to a
    // different node.
    const AX_XmlNode* model = windows.document->GetRoot()->GetFirstChild()->GetFirstChild();
    EXPECT_EQ(model->GetAttribute("name"), wxString(L"Gesch\u00e4ft"));
    const AX_XmlNode* tagged = model->GetFirstChild()->GetFirstChild()->GetFirstChild()->GetFirstChild();
    // In windows-1252 these characters are the bytes 80, 93, 94, 96 and 85. Read as Latin-1 they
    // would turn into control characters.
    EXPECT_EQ(tagged->GetAttribute("value"), wxString(L"Preis in \u20ac \u201cbrutto\u201d \u2013 siehe \u2026"));

    const auto ocl = read("xmi21_ocl.xml");
    ASSERT_TRUE(ocl.document) << ocl.error;
    const AX_XmlNode* rule = ocl.document->GetRoot()->FindChild("uml:Model")->GetFirstChild()->GetFirstChild();
    // Expects each ">" of the expression as a plain character, with no reference left in the text.
    EXPECT_EQ(rule->FindChild("specification")->FindChild("body")->GetText(),
              "self.items->size() > 0 and self.items->forAll(i | i.qty >= 1)");
}

} // namespace
