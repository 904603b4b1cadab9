/*
 * Drives the XMI 1 frame reader over small in-memory documents and checks what it passes on,
 * stores and reports. A test gives its text to ReadDocument, which parses it, fills the task and
 * runs a RecordingFrame on the root's first element. The recorder's overrides keep the names and
 * texts they are handed, header values land in the model, and errors and the build number land in
 * the task. The parsed document stays alive until TearDown, so value and reference lookups can
 * still walk its nodes after the read.
 */
#include "interchange/xmi1/AX_Xmi1Frame.h"

#include "model/MModel.h"
#include "model/MPackage.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

// A frame whose content reader records the names of the content's elements and
// fails on an element named "Fail".
class RecordingFrame : public AX_Xmi1Frame
{
public:
    using AX_Xmi1Frame::AX_Xmi1Frame;

    // The node is a reference that the loop moves along: after a full pass the caller holds null,
    // after a failure the element that failed. Names are recorded before the check and texts after
    // it, so Package, Fail, Class leaves the names Package and Fail but just one text.
    bool ReadContents(xmlNodePtr& node) override
    {
        contentRead = true;
        if (!node) {
            SetNullError(500);
            return false;
        }
        for (; node; node = NextOf(node)) {
            names.push_back(U8(LocalName(node)));
            if (IsNodeNamed(node, "Fail")) {
                SetError("failed here", node);
                SetError("second", node->parent);
                return false;
            }
            texts.push_back(U8(GetNodeText(node)));
        }
        return true;
    }
    bool ReadDiagrams(xmlNodePtr node) override
    {
        diagrams.push_back(U8(LocalName(node)));
        return true;
    }
    void FinishRead() override { ++finished; }

    // Set before the null check, so a test can tell a content reader that was not reached from one
    // that found no elements.
    bool contentRead = false;
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::vector<std::string> diagrams;
    // A count rather than a flag, so a second FinishRead in one read would show. Failed reads are
    // expected to reach 1 as well.
    int finished = 0;
};

// Holds the state of one read. m_task is declared before m_frame because the frame is built on it
// and reports into it, so the frame must be destroyed first. Call ReadDocument once per test:
// TearDown frees just the last document stored.
class Xmi1FrameTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_document)
            xmlFreeDoc(m_document);
    }

    // Parses the document as the XMI manager does and runs the frame on the
    // root's first element.
    bool ReadDocument(const std::string& xml)
    {
        // NOBLANKS drops blank text used as layout between elements. NOENT is left out, so an
        // entity reference stays a node in the tree and GetNodeText has to expand it.
        m_document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        EXPECT_NE(m_document, nullptr) << xml;
        if (!m_document)
            return false;
        // The task is filled before the frame is built from it. buildNumber is left alone, so a
        // value that a test sets beforehand is still there when the read starts.
        m_task.model = &m_model;
        m_task.package = m_model.GetRoot();
        m_task.document = m_document;
        m_frame = std::make_unique<RecordingFrame>(m_task);
        xmlNodePtr first = AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(m_document));
        return m_frame->Read(first);
    }

    MModel m_model;
    AX_PTask m_task;
    xmlDocPtr m_document = nullptr;
    std::unique_ptr<RecordingFrame> m_frame;
};

const std::string kHead = "<?xml version=\"1.0\"?>\n";

TEST_F(Xmi1FrameTest, ReadsHeaderContentDifferenceAndExtensionsInOrder)
{
    // A leftover value is planted, so the empty string checked at the end proves that the read
    // cleared it. The class inside XMI.difference must not show up among the content names either.
    m_model.m_difference = "old";
    ASSERT_TRUE(ReadDocument(kHead + R"(<XMI xmi.version="1.2" xmlns:UML="org.omg.xmi.namespace.UML">
  <XMI.header><XMI.documentation>
    <XMI.exporter>Other Tool</XMI.exporter>
    <XMI.exporterVersion>6.1 (build 1401)</XMI.exporterVersion>
    <XMI.contact>someone</XMI.contact>
    <XMI.shortDescription>short</XMI.shortDescription>
    <XMI.notice>notice</XMI.notice>
  </XMI.documentation><XMI.metamodel xmi.name="UML"/></XMI.header>
  <XMI.content><UML:Model xmi.id="a"/><UML:Class xmi.id="b"/></XMI.content>
  <XMI.difference><UML:Class xmi.id="c"/></XMI.difference>
  <XMI.extensions xmi.extender="Tool"><UML:Diagrams/></XMI.extensions>
</XMI>)"));
    EXPECT_EQ(m_frame->names, (std::vector<std::string>{"Model", "Class"}));
    EXPECT_EQ(m_frame->diagrams, (std::vector<std::string>{"Diagrams"}));
    EXPECT_EQ(m_frame->finished, 1);
    EXPECT_EQ(m_task.buildNumber, 1401);
    EXPECT_EQ(U8(m_model.m_exporter), "Other Tool");
    EXPECT_EQ(U8(m_model.m_contact), "someone");
    EXPECT_EQ(U8(m_model.m_shortDescription), "short");
    EXPECT_EQ(U8(m_model.m_notice), "notice");
    EXPECT_EQ(U8(m_model.m_extender), "Tool");
    EXPECT_TRUE(m_model.m_difference.empty());
    EXPECT_TRUE(m_task.errorText.empty());
}

TEST_F(Xmi1FrameTest, DocumentWithoutHeaderIsReadWithBuildZero)
{
    // Without a header there is no exporter version to take a build from, so 77 would remain if
    // the read did not reset the number.
    m_task.buildNumber = 77;
    ASSERT_TRUE(ReadDocument(kHead + "<XMI xmi.version=\"1.1\"><XMI.content><Class/></XMI.content></XMI>"));
    EXPECT_EQ(m_frame->names, (std::vector<std::string>{"Class"}));
    EXPECT_EQ(m_task.buildNumber, 0);
}

TEST_F(Xmi1FrameTest, OnlyTheFirstOfTwoAdjacentDocumentationsIsRead)
{
    ASSERT_TRUE(ReadDocument(kHead + R"(<XMI xmi.version="1.2"><XMI.header>
  <XMI.documentation><XMI.notice>first</XMI.notice></XMI.documentation>
  <XMI.documentation><XMI.notice>second</XMI.notice></XMI.documentation>
</XMI.header><XMI.content><Class/></XMI.content></XMI>)"));
    EXPECT_EQ(U8(m_model.m_notice), "first");
}

// A comment or processing instruction between the parts is passed over like
// blank text: the content after it is still read.
TEST_F(Xmi1FrameTest, CommentAfterHeaderDoesNotHideTheContent)
{
    // Comments stand both before XMI.content, where the frame looks for the next part, and inside
    // it, where the recorder depends on its first node and on NextOf.
    ASSERT_TRUE(ReadDocument(kHead + R"(<XMI xmi.version="1.2"><XMI.header/><!-- note --><?pi x?>
<XMI.content><!-- c --><Class/><!-- d --><Interface/></XMI.content></XMI>)"));
    EXPECT_TRUE(m_frame->contentRead);
    EXPECT_EQ(m_frame->names, (std::vector<std::string>{"Class", "Interface"}));
}

TEST_F(Xmi1FrameTest, MissingExtenderFailsAfterTheContentWithTrace)
{
    EXPECT_FALSE(ReadDocument(kHead + R"(<XMI xmi.version="1.2"><XMI.content><Class/></XMI.content>
<XMI.extensions><UML:Diagrams/></XMI.extensions></XMI>)"));
    EXPECT_EQ(m_frame->names, (std::vector<std::string>{"Class"}));
    EXPECT_EQ(U8(m_task.errorText), "Extender expected!");
    // The trace runs from the failing element outwards to the root, one line for each. Neither
    // element has an xmi.id here, so the names stand alone.
    EXPECT_EQ(U8(m_task.traceText), "\n>XMI.extensions\n>XMI");
    EXPECT_TRUE(m_frame->diagrams.empty());
    EXPECT_EQ(m_frame->finished, 1);
}

TEST_F(Xmi1FrameTest, ImportedElementsArePassedOverBeforeTheDiagrams)
{
    ASSERT_TRUE(ReadDocument(kHead + R"(<XMI xmi.version="1.2"><XMI.content><Class/></XMI.content>
<XMI.extensions xmi.extender="T"><UML:ImportedElements/><UML:Diagrams/></XMI.extensions></XMI>)"));
    EXPECT_EQ(m_frame->diagrams, (std::vector<std::string>{"Diagrams"}));
}

TEST_F(Xmi1FrameTest, OnlyImportedElementsReadsNoDiagrams)
{
    ASSERT_TRUE(ReadDocument(kHead + R"(<XMI xmi.version="1.2"><XMI.content><Class/></XMI.content>
<XMI.extensions xmi.extender="T"><UML:ImportedElements/></XMI.extensions></XMI>)"));
    EXPECT_TRUE(m_frame->diagrams.empty());
}

TEST_F(Xmi1FrameTest, DocumentEndingAfterItsHeaderFailsInTheContent)
{
    EXPECT_FALSE(ReadDocument(kHead + "<XMI xmi.version=\"1.2\"><XMI.header/></XMI>"));
    // The recorder reports its own null node with 500, so 134 shows that the frame noticed the
    // missing content first. There is no node to start a path from, hence the empty trace.
    EXPECT_EQ(U8(m_task.errorText), "node points to NULL (#134)");
    EXPECT_TRUE(m_task.traceText.empty());
}

TEST_F(Xmi1FrameTest, FirstOfTwoErrorsStays)
{
    EXPECT_FALSE(ReadDocument(kHead + R"(<XMI xmi.version="1.2"><XMI.content>
<UML:Package xmi.id="p1"/><UML:Fail xmi.id="f1"/><Class/></XMI.content></XMI>)"));
    // This document does not declare the UML prefix, so libxml2 leaves it in the node's name and
    // LocalName has to cut it off. Class is absent because reading stops at Fail.
    EXPECT_EQ(m_frame->names, (std::vector<std::string>{"Package", "Fail"}));
    EXPECT_EQ(U8(m_task.errorText), "failed here");
    // An xmi.id follows its element's name in parentheses. The path starts at Fail, the node of
    // the first error; the second error was raised on the parent and would have started at
    // XMI.content.
    EXPECT_EQ(U8(m_task.traceText), "\n>Fail  (f1)\n>XMI.content\n>XMI");
    EXPECT_EQ(m_frame->finished, 1);
}

TEST_F(Xmi1FrameTest, InternalEntitiesAreExpandedInTexts)
{
    ASSERT_TRUE(ReadDocument(kHead + R"(<!DOCTYPE XMI [<!ENTITY who "World">]>
<XMI xmi.version="1.2"><XMI.content><Class>Hello &who;</Class></XMI.content></XMI>)"));
    EXPECT_EQ(m_frame->texts, (std::vector<std::string>{"Hello World"}));
}

// An external entity is never loaded: its reference gives no text.
TEST_F(Xmi1FrameTest, ExternalEntityIsNeverLoaded)
{
    ASSERT_TRUE(ReadDocument(kHead + R"(<!DOCTYPE XMI [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<XMI xmi.version="1.2"><XMI.content><Class>[&secret;]</Class></XMI.content></XMI>)"));
    EXPECT_EQ(m_frame->texts, (std::vector<std::string>{"[]"}));
}

// A nested entity bomb never reaches the readers: the parser refuses it.
TEST_F(Xmi1FrameTest, NestedEntityBombIsRefusedQuickly)
{
    // e0 has 32 characters and each of the eight levels repeats the one below it ten times, so
    // &e8; would expand to 32 * 10^8, or 3.2 billion characters.
    std::string doctype = "<!DOCTYPE XMI [<!ENTITY e0 \"0123456789abcdef0123456789abcdef\">";
    for (int i = 1; i <= 8; ++i) {
        doctype += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            doctype += "&e" + std::to_string(i - 1) + ";";
        doctype += "\">";
    }
    doctype += "]>";
    const std::string xml = kHead + doctype +
                            "<XMI xmi.version=\"1.2\"><XMI.content><Class>&e8;</Class></XMI.content></XMI>";
    const auto start = std::chrono::steady_clock::now();
    // Parsed directly, because ReadDocument counts a null document as a test failure. NOERROR and
    // NOWARNING keep the expected parser messages out of the test output.
    xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR |
                                           XML_PARSE_NOWARNING);
    EXPECT_EQ(document, nullptr);
    xmlFreeDoc(document);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Texts of declared entities that the parser lets through but that add more
// than the limit of one read fail the read with a clear error.
TEST_F(Xmi1FrameTest, EntityTextBeyondTheLimitFailsTheRead)
{
    // Each reference adds 204,800 characters. Five make 1,024,000 and still pass; the sixth would
    // make 1,228,800 and is refused, so texts[4] is the last full text and the two after it are
    // empty.
    const std::string big(200 * 1024, 'x');
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "<Class>&big;</Class>";
    // No element is named Fail, so the recorder itself returns true. The read fails through the
    // error left in the task while the texts were taken.
    EXPECT_FALSE(ReadDocument(kHead + "<!DOCTYPE XMI [<!ENTITY big \"" + big + "\">]>" +
                              "<XMI xmi.version=\"1.2\"><XMI.content>" + body +
                              "<Interface>&big;</Interface></XMI.content></XMI>"));
    EXPECT_EQ(U8(m_task.errorText),
              "The entities of the document expand to more text than a read allows");
    ASSERT_EQ(m_frame->texts.size(), 7u);
    EXPECT_EQ(m_frame->texts[0].size(), big.size());
    EXPECT_EQ(m_frame->texts[4].size(), big.size());
    EXPECT_EQ(m_frame->texts[5], "");
    EXPECT_EQ(m_frame->texts[6], "");
}

struct ValueCase
{
    const char* name;
    const char* element;
    const char* childName;
    const char* expected;
};

class Xmi1ValueTest : public Xmi1FrameTest, public ::testing::WithParamInterface<ValueCase>
{
};

// Both XMI forms of a property, with the child element named with or without
// a prefix on either side.
TEST_P(Xmi1ValueTest, FindsThePropertyInEitherForm)
{
    ASSERT_TRUE(ReadDocument(kHead + "<XMI xmi.version=\"1.2\" xmlns:UML=\"u\"><XMI.content>" +
                             GetParam().element + "</XMI.content></XMI>"));
    xmlNodePtr content = AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(m_document));
    xmlNodePtr element = AX_Xmi1Frame::FirstChildOf(content);
    EXPECT_EQ(U8(m_frame->GetValue(element, "name", GetParam().childName)), GetParam().expected);
}

// The cases fix the order of the search: the attribute, then the child's trimmed text, then the
// child's xmi.value. AttributeWins gives A although the child says B; BlankTextTakesValue finds
// two spaces, counts them as no text and takes A from xmi.value.
INSTANTIATE_TEST_SUITE_P(
    Forms, Xmi1ValueTest,
    ::testing::Values(
        ValueCase{"Attribute", "<C name=\"A\"/>", "Foundation.Core.ModelElement.name", "A"},
        ValueCase{"ChildText", "<C><Foundation.Core.ModelElement.name>A</Foundation.Core.ModelElement.name></C>",
                  "Foundation.Core.ModelElement.name", "A"},
        ValueCase{"ChildValue", "<C><Foundation.Core.ModelElement.name xmi.value=\"A\"/></C>",
                  "Foundation.Core.ModelElement.name", "A"},
        ValueCase{"AttributeWins", "<C name=\"A\"><Foundation.Core.ModelElement.name>B</Foundation.Core.ModelElement.name></C>",
                  "Foundation.Core.ModelElement.name", "A"},
        ValueCase{"PrefixedChild", "<UML:Class><UML:ModelElement.name>A</UML:ModelElement.name></UML:Class>",
                  "UML:ModelElement.name", "A"},
        ValueCase{"UnprefixedChildPrefixedName", "<Class><ModelElement.name> A\n</ModelElement.name></Class>",
                  "UML:ModelElement.name", "A"},
        ValueCase{"BlankTextTakesValue", "<Class><ModelElement.name xmi.value=\"A\">  </ModelElement.name></Class>",
                  "UML:ModelElement.name", "A"},
        ValueCase{"OtherChild", "<Class><ModelElement.visibility>A</ModelElement.visibility></Class>",
                  "UML:ModelElement.name", ""}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(Xmi1FrameTest, IdRefIsTakenFromTheElementInsideTheChild)
{
    // The comment ahead of the first UML:Class checks that GetIdRef takes the child's first
    // element, not its first node.
    ASSERT_TRUE(ReadDocument(kHead + R"(<XMI xmi.version="1.2" xmlns:UML="u"><XMI.content>
<UML:Generalization><UML:Generalization.child><!-- x --><UML:Class xmi.idref="c1"/></UML:Generalization.child>
<UML:Generalization.parent><UML:Class xmi.idref="c2"/></UML:Generalization.parent></UML:Generalization>
</XMI.content></XMI>)"));
    xmlNodePtr content = AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(m_document));
    xmlNodePtr element = AX_Xmi1Frame::FirstChildOf(content);
    EXPECT_EQ(U8(m_frame->GetIdRef(element, "Generalization.child")), "c1");
    EXPECT_EQ(U8(m_frame->GetIdRef(element, "UML:Generalization.parent")), "c2");
    // A child that is not there and a null element both give an empty string, so a caller can ask
    // without checking first.
    EXPECT_EQ(U8(m_frame->GetIdRef(element, "Generalization.powertype")), "");
    EXPECT_EQ(U8(m_frame->GetIdRef(nullptr, "Generalization.child")), "");
}

struct BuildCase
{
    const char* version;
    int build;
};

class BuildNumberTest : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(BuildNumberTest, IsTakenFromTheEndOfTheExporterVersion)
{
    EXPECT_EQ(AX_Xmi1Frame::BuildFromExporterVersion(GetParam().version), GetParam().build);
}

// Builds of three and four digits are read, with or without a version in front. Two digits give 0,
// the same as no build at all, so 0 does not tell these cases apart.
INSTANTIATE_TEST_SUITE_P(Versions, BuildNumberTest,
                         ::testing::Values(BuildCase{"6.1 (build 1401)", 1401},
                                           BuildCase{"4.0 (build 700)", 700},
                                           BuildCase{"3.2 (build 412)", 412},
                                           BuildCase{"3.2 (build 41)", 0},
                                           BuildCase{"6.1", 0}, BuildCase{"", 0},
                                           BuildCase{"(build 599)", 599}));

} // namespace
