// The own XML writer: the exact layout of written files and round trips through
// the reader.

#include "XmlTestSupport.h"

#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <fstream>
#include <string>

namespace {

using kvtest::ThePrompt;
using xmltest::ParseText;
using xmltest::WriteText;

// Binary mode keeps line ends as they are stored, which the comparisons depend on. A file that
// cannot be opened gives an empty string, so a missing golden file shows up as a mismatch.
std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The small model-like tree whose file is written by hand in tests/data.
void BuildSmallTree(AX_XmlDocument& document)
{
    AX_XmlNode* model = document.CreateRoot("model");
    model->AppendAttribute("name", wxString(L"Caf\u00e9 <&> \"q\" 'a'"));
    model->AppendAttribute("note", "line1\nline2\ttab\r\nend");
    // U+0001 has no place in an XML 1.0 document, not even as a reference, so this value cannot
    // come back unchanged.
    model->AppendAttribute("ctl", wxString(L"a\u0001b"));
    AX_XmlNode* element = model->AppendChild("packagedElement");
    element->AppendAttribute("xmi:type", "uml:Class");
    element->AppendAttribute("name", wxString(L"\u03a9mega \u20ac"));
    // Written raw, the final carriage return would be read back as a line feed.
    element->AppendChild("body")->SetText(wxString(L"x < y & \"z\"\nnext\tline \u00e9\r"));
    // No text and empty text are two states: HasText() is false for this element and true for the
    // next.
    element->AppendChild("empty");
    element->AppendChild("emptyText")->SetText("");
    AX_XmlNode* comment = model->AppendChild("ownedComment");
    comment->SetText("top");
    comment->AppendChild("annotatedElement")->AppendAttribute("xmi:idref", "kv:1");
    AX_XmlNode* leaf = model->AppendChild("leaf");
    // This character lies beyond U+FFFF. Where wchar_t has 16 bits it is a surrogate pair, yet it
    // must be written as one character.
    leaf->AppendAttribute("clef", wxString(L"\U0001D11E"));
    leaf->AppendAttribute("empty", "");
}

TEST(XmlWriting, SmallDocumentMatchesGoldenFile)
{
    AX_XmlGenerator generator;
    BuildSmallTree(*generator.GetDocument());
    EXPECT_EQ(WriteText(*generator.GetDocument()), ReadBytes(kvtest::DataFile("xml/golden_small.xml")));
}

// Puts a carriage return before each line feed. The text must hold no CR LF pair yet, or it would
// become CR CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

TEST(XmlWriting, FileBytesHaveCrLfLineEndsEvenInTexts)
{
    AX_XmlGenerator generator;
    BuildSmallTree(*generator.GetDocument());
    // The stream form ends lines with a bare line feed and the file form with CR LF, so one golden
    // file serves both once it is converted.
    EXPECT_EQ(XmlDocumentFileBytes(*generator.GetDocument()),
              WithCrLf(ReadBytes(kvtest::DataFile("xml/golden_small.xml"))));
}

TEST(XmlWriting, LargeFileBytesMatchTheStreamWithCrLf)
{
    // Larger than the writer's buffer, with a text that is larger on its own,
    // so line ends fall on both sides of every hand-over.
    AX_XmlGenerator generator;
    AX_XmlNode* root = generator.GetDocument()->CreateRoot("model");
    for (int i = 0; i < 20000; ++i)
        root->AppendChild("item")->AppendAttribute("name", wxString::Format("element %d", i));
    wxString text;
    for (int i = 0; i < 60000; ++i)
        text += "line\n";
    root->AppendChild("body")->SetText(text);
    const std::string bytes = XmlDocumentFileBytes(*generator.GetDocument());
    // Keeps the test meaningful: 20000 items of about 30 bytes each and one text of 300000
    // characters lie well above this bound.
    EXPECT_GT(bytes.size(), 600000u);
    EXPECT_EQ(bytes, WithCrLf(WriteText(*generator.GetDocument())));
}

TEST(XmlWriting, DocumentWithoutRootIsDeclarationOnly)
{
    AX_XmlDocument document;
    EXPECT_EQ(WriteText(document), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

TEST(XmlWriting, ChildIsIndentedOneBlankPerLevel)
{
    AX_XmlDocument document;
    AX_XmlNode* a = document.CreateRoot("a");
    a->AppendAttribute("b", "1");
    // AppendChild returns the new child, so the chain goes one level deeper with each call: c gets
    // one blank, d two and e three.
    a->AppendChild("c")->AppendChild("d")->AppendChild("e");
    EXPECT_EQ(WriteText(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"1\">\n <c>\n  <d>\n   <e/>\n  </d>\n </c>\n</a>\n");
}

TEST(XmlWriting, ReportsFailedStream)
{
    AX_XmlDocument document;
    document.CreateRoot("a");
    // A stream that was never opened fails on the first write, and the writer must pass that on in
    // its result.
    std::ofstream closed;
    EXPECT_FALSE(WriteXmlDocument(document, closed));
}

TEST(XmlWriting, StrayBytesInValueWarnOnceAndReadBackAsLatin1)
{
    AX_XmlGenerator generator;
    AX_XmlNode* a = generator.GetDocument()->CreateRoot("a");
    // The bytes are stored as given, without a check. 0xE9 followed by a blank is no UTF-8
    // sequence, and 0x96 cannot start one, so the trouble only shows when the document is written.
    a->AppendAttributeUtf8("v", "Caf\xE9 \x96");
    ThePrompt().ExpectMessage("A text to be written is no valid UTF-8: its bytes were written as character references.\n", "WARNING");
    const std::string text = WriteText(*generator.GetDocument());
    EXPECT_NE(text.find("v=\"Caf&#233; &#150;\""), std::string::npos) << text;
    const auto back = ParseText(text);
    ASSERT_TRUE(back.document);
    // Byte 0x96 is 150 and comes back as U+0096, the character of the same number, not as the dash
    // it stands for in windows-1252.
    EXPECT_EQ(back.document->GetRoot()->GetAttribute("v"), wxString(L"Caf\u00e9 \u0096"));
}

// Every character a value can hold, written and read back: equal, except the
// control characters that no XML document can carry, which come back as the
// replacement character.
TEST(XmlWriting, EveryCharacterSurvivesRoundTrip)
{
    wxString all;
    wxString expected;
    // Up to U+07FF a character takes one or two bytes in UTF-8; the list after this loop adds
    // characters of three and four bytes.
    for (wxChar32 c = 1; c < 0x800; ++c) {
        all += wxUniChar(c);
        expected += c >= 32 || c == 9 || c == 10 || c == 13 ? wxUniChar(c) : wxUniChar(0xFFFD);
    }
    for (const wxChar32 c : {0xFFFDu, 0x10000u, 0x1F600u, 0x10FFFFu}) {
        all += wxUniChar(c);
        expected += wxUniChar(c);
    }
    AX_XmlGenerator generator;
    AX_XmlNode* root = generator.GetDocument()->CreateRoot("root");
    root->AppendAttribute("value", all);
    AX_XmlNode* deep = root->AppendChild("a")->AppendChild("b");
    deep->SetText(all);
    // Raw line ends and tabs in a value are read as blanks, so this comes back whole only if they
    // are written as references.
    deep->AppendAttribute("second", "\r\n\t ");
    const std::string text = WriteText(*generator.GetDocument());
    // The bytes are taken as unsigned: where char is signed, a byte above 127 would be negative
    // and pass the check.
    for (const unsigned char c : text)
        ASSERT_LT(c, 128u) << "written files are 7-bit";

    const auto back = ParseText(text);
    ASSERT_TRUE(back.document) << back.error;
    const AX_XmlNode& r = *back.document->GetRoot();
    EXPECT_EQ(r.GetAttribute("value"), expected);
    const AX_XmlNode& b = *r.GetFirstChild()->GetFirstChild();
    EXPECT_EQ(b.GetText(), expected);
    EXPECT_EQ(b.GetAttribute("second"), "\r\n\t ");
    // The characters that cannot be held were already written as the replacement character, so a
    // second pass changes nothing more.
    EXPECT_EQ(WriteText(*back.document), text);
}

TEST(XmlWriting, ParsedFileWritesBackIdentically)
{
    std::string golden = ReadBytes(kvtest::DataFile("xml/golden_small.xml"));
    // A text that stands before child elements is not read back.
    const std::string withText = " <ownedComment>top\n";
    // The text has to be in the golden file: if find() came back with npos, replace() would throw.
    golden.replace(golden.find(withText), withText.size(), " <ownedComment>\n");
    const auto parsed = ParseText(golden);
    ASSERT_TRUE(parsed.document) << parsed.error;
    EXPECT_EQ(WriteText(*parsed.document), golden);
}

TEST(XmlTree, BuiltTreeAnswersLookups)
{
    AX_XmlGenerator generator;
    BuildSmallTree(*generator.GetDocument());
    const AX_XmlNode& model = *generator.GetDocument()->GetRoot();
    EXPECT_EQ(model.GetAttribute("name"), wxString(L"Caf\u00e9 <&> \"q\" 'a'"));
    EXPECT_EQ(model.GetAttribute("missing"), "");
    const AX_XmlNode* element = model.FindChild("packagedElement");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetParent(), &model);
    EXPECT_EQ(element->FindChild("body")->GetText(), wxString(L"x < y & \"z\"\nnext\tline \u00e9\r"));
    EXPECT_FALSE(element->FindChild("empty")->HasText());
    EXPECT_TRUE(element->FindChild("emptyText")->HasText());
    EXPECT_EQ(model.GetLastChild()->GetName(), "leaf");
    EXPECT_EQ(model.GetNext(), nullptr);
}

TEST(XmlTree, ParsedNodeTakesFurtherAttributesAndText)
{
    const auto parsed = ParseText("<?xml version=\"1.0\"?>\n<a x=\"1\" y=\"&#xE9;\"><b>t</b></a>");
    ASSERT_TRUE(parsed.document);
    AX_XmlNode* a = parsed.document->GetRoot();
    // Nine attributes join the two from the parse, and the parsed ones must stay readable after
    // the list has grown.
    for (int i = 0; i < 9; ++i)
        a->AppendAttribute(wxString::Format("n%d", i), wxString::Format("%d", i));
    AX_XmlNode* b = a->GetFirstChild();
    // Replaces the parsed text "t". The child added next is written after the new text, on a line
    // of its own.
    b->SetText(wxString(L"\u20ac"));
    b->AppendChild("c")->AppendAttribute("z", "");
    a->AppendChild("d");
    EXPECT_EQ(a->GetAttribute("y"), wxString(L"\u00e9"));
    EXPECT_EQ(a->GetAttribute("n8"), "8");
    EXPECT_EQ(WriteText(*parsed.document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<a x=\"1\" y=\"&#xE9;\" n0=\"0\" n1=\"1\" n2=\"2\" n3=\"3\" n4=\"4\" n5=\"5\" n6=\"6\" n7=\"7\" "
              "n8=\"8\">\n"
              " <b>&#x20AC;\n"
              "  <c z=\"\"/>\n"
              " </b>\n"
              " <d/>\n"
              "</a>\n");
    parsed.document->Clear();
    EXPECT_EQ(parsed.document->GetRoot(), nullptr);
}

TEST(XmlWriting, WritesThroughFileStream)
{
    kvtest::TempDir dir;
    AX_XmlGenerator generator;
    BuildSmallTree(*generator.GetDocument());
    {
        // The inner block closes the stream, so that all bytes are in the file before it is read
        // back.
        std::ofstream out(dir.File("small.xml").fn_str(), std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(WriteXmlDocument(*generator.GetDocument(), out));
    }
    EXPECT_EQ(ReadBytes(dir.File("small.xml")), ReadBytes(kvtest::DataFile("xml/golden_small.xml")));
    // Clearing the generator drops the document itself, while clearing a document only leaves it
    // without a root.
    generator.Clear();
    EXPECT_EQ(generator.GetDocument(), nullptr);
}

} // namespace
