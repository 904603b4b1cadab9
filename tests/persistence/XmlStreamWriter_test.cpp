// The streaming XML writer: the same bytes as the tree writer, refusal of
// handles used out of order, output sent to a file in pieces, and the
// metaElement records it carries for the model-file writer.

#include "XmlTestSupport.h"

#include "model/MTaggedValue.h"
#include "persistence/XmiMetaRecords.h"
#include "persistence/XmlStreamWriter.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Builds one small document through either writer: attributes that need every
// kind of escaping, empty elements, nesting that closes several levels at once.
template <typename Node>
void BuildDocument(Node root, const std::function<Node(Node, const char*)>& child,
                   const std::function<void(Node, const char*, const wxString&)>& attribute)
{
    attribute(root, "name", wxString(L"Caf\u00e9 <&> \"q\" 'a'"));
    attribute(root, "note", "line1\nline2\ttab\r\nend");
    attribute(root, "ctl", wxString(L"a\u0001b\U0001D11E"));
    Node element = child(root, "packagedElement");
    attribute(element, "xmi:type", "uml:Class");
    Node deep = child(child(element, "a"), "b");
    attribute(deep, "empty", "");
    child(element, "sibling");
    child(root, "last");
}

std::string TreeBytes()
{
    AX_XmlGenerator generator;
    AX_XmlDocument& document = *generator.GetDocument();
    BuildDocument<AX_XmlNode*>(
        document.CreateRoot("model"), [](AX_XmlNode* parent, const char* name) { return parent->AppendChild(name); },
        [](AX_XmlNode* node, const char* name, const wxString& value) { node->AppendAttribute(name, value); });
    return XmlDocumentFileBytes(document);
}

void BuildStreamed(XmlStreamWriter& output)
{
    BuildDocument<XmlStreamNode>(
        output.CreateRoot("model"), [](XmlStreamNode parent, const char* name) { return parent.AppendChild(name); },
        [](XmlStreamNode node, const char* name, const wxString& value) { node.AppendAttribute(name, value); });
}

std::string FileBytes(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
    return bytes;
}

TEST(XmlStreamWriter, WritesTheBytesOfTheTreeWriter)
{
    XmlStreamWriter output;
    BuildStreamed(output);
    ASSERT_TRUE(output.Finish());
    EXPECT_EQ(output.Bytes(), TreeBytes());
}

// Element fields are written from their own bytes when they are ASCII: the
// escaping must come out as for the same text given as a string.
TEST(XmlStreamWriter, FieldsWriteTheBytesOfTheirTexts)
{
    XmlStreamWriter output;
    BuildDocument<XmlStreamNode>(
        output.CreateRoot("model"), [](XmlStreamNode parent, const char* name) { return parent.AppendChild(name); },
        [](XmlStreamNode node, const char* name, const wxString& value) { node.AppendAttribute(name, MText(value)); });
    ASSERT_TRUE(output.Finish());
    EXPECT_EQ(output.Bytes(), TreeBytes());

    XmlStreamWriter ascii;
    ascii.CreateRoot("model").AppendAttribute("v", MText(wxString("a\x01<\"&'>\t\r\n\x7f")));
    XmlStreamWriter string;
    string.CreateRoot("model").AppendAttribute("v", wxString("a\x01<\"&'>\t\r\n\x7f"));
    ASSERT_TRUE(ascii.Finish());
    ASSERT_TRUE(string.Finish());
    EXPECT_EQ(ascii.Bytes(), string.Bytes());
}

TEST(XmlStreamWriter, SendsLargeDocumentsToTheFileInPieces)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("big.xml");
    const int fd = ::open(path.utf8_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    XmlStreamWriter sent;
    XmlStreamWriter kept;
    sent.SendTo(fd);
    XmlStreamNode sentRoot = sent.CreateRoot("root");
    XmlStreamNode keptRoot = kept.CreateRoot("root");
    for (int i = 0; i < 5000; ++i) {
        const wxString value = wxString::Format("value %d & more", i);
        sentRoot.AppendChild("item").AppendAttribute("v", value);
        keptRoot.AppendChild("item").AppendAttribute("v", value);
    }
    ASSERT_TRUE(sent.Finish());
    ASSERT_TRUE(kept.Finish());
    ::close(fd);
    EXPECT_EQ(sent.SendError(), 0);
    EXPECT_TRUE(sent.Bytes().empty());
    EXPECT_GT(kept.Bytes().size(), 100000u);
    EXPECT_EQ(FileBytes(path), kept.Bytes());
}

struct OrderCase
{
    const char* name;
    std::function<void(XmlStreamWriter&)> misuse;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmlStreamOrder : public ::testing::TestWithParam<OrderCase>
{
};

// A handle used out of order would put something in the wrong place: the
// output fails instead.
TEST_P(XmlStreamOrder, FailsTheOutput)
{
    XmlStreamWriter output;
    GetParam().misuse(output);
    EXPECT_FALSE(output.Finish());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlStreamOrder,
    ::testing::Values(
        OrderCase{"AttributeAfterChild",
                  [](XmlStreamWriter& output) {
                      XmlStreamNode root = output.CreateRoot("r");
                      root.AppendChild("c");
                      root.AppendAttribute("late", "x");
                  }},
        OrderCase{"ChildOfFinishedElement",
                  [](XmlStreamWriter& output) {
                      XmlStreamNode root = output.CreateRoot("r");
                      XmlStreamNode first = root.AppendChild("first");
                      root.AppendChild("second");
                      first.AppendChild("late");
                  }},
        OrderCase{"AttributeOfFinishedElement",
                  [](XmlStreamWriter& output) {
                      XmlStreamNode root = output.CreateRoot("r");
                      XmlStreamNode first = root.AppendChild("first");
                      root.AppendChild("second");
                      first.AppendAttribute("late", "x");
                  }},
        OrderCase{"SecondRoot",
                  [](XmlStreamWriter& output) {
                      output.CreateRoot("r");
                      output.CreateRoot("again");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the bytes of the records wait: in memory, in an unnamed file from the
// start, or in memory for the first few records and in the file after them.
enum class Waiting { InMemory, InAFile, InAFileAfterAFew };

// The records of the profile container, kept in memory or in an unnamed file.
class MetaRecords : public ::testing::TestWithParam<Waiting>
{
protected:
    void Keep(XmiMetaRecords& records)
    {
        if (GetParam() != Waiting::InMemory)
            records.KeepBeside(m_dir.File("m.xkvd"), GetParam() == Waiting::InAFile ? 0 : 300);
    }
    std::string Written(XmiMetaRecords& records)
    {
        XmlStreamWriter output;
        XmlStreamNode container = output.CreateRoot("xmi:XMI").AppendChild("x").AppendChild("profileContainer");
        EXPECT_TRUE(records.WriteInto(container));
        EXPECT_TRUE(output.Finish());
        return output.Bytes();
    }
    kvtest::TempDir m_dir;
};

TEST_P(MetaRecords, CollectingAgainReplacesTheRecordInItsPlace)
{
    XmiMetaRecords records;
    Keep(records);
    const MText first(wxString("kv:first"));
    const MText second(wxString("kv:second"));
    const MText empty(wxString("kv:empty"));
    TaggedValueList tags;
    tags.push_back({"colour", std::make_unique<MTaggedValue>("colour", "red")});
    records.Add(first, "entity", tags);
    records.Add(empty, wxString(), TaggedValueList());
    const wxString documentation = "text";
    const wxString type = "int";
    records.Add(second, wxString(), TaggedValueList(), {{"__K_documentation", documentation}, {"__K_type", type}});
    tags.front().item->m_show = true;
    const wxString none;
    records.Add(first, wxString(), tags, {{"__K_generate", none}});
    EXPECT_FALSE(records.Empty());
    EXPECT_EQ(Written(records),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<xmi:XMI>\r\n"
              " <x>\r\n"
              "  <profileContainer>\r\n"
              "   <metaElement xmi:idref=\"kv:first\">\r\n"
              "    <data tag=\"colour\" value=\"red{show}\"/>\r\n"
              "   </metaElement>\r\n"
              "   <metaElement xmi:idref=\"kv:second\" ktype=\"int\">\r\n"
              "    <data tag=\"__K_documentation\" value=\"text\"/>\r\n"
              "   </metaElement>\r\n"
              "  </profileContainer>\r\n"
              " </x>\r\n"
              "</xmi:XMI>\r\n");
}

TEST_P(MetaRecords, ManyRecordsComeOutInTheOrderCollected)
{
    XmiMetaRecords records;
    Keep(records);
    std::vector<MText> uuids;
    for (int i = 0; i < 40000; ++i)
        uuids.emplace_back(wxString::Format("kv:%05d", i));
    const wxString stereotype = "s";
    std::string expected;
    for (const MText& uuid : uuids) {
        records.Add(uuid, stereotype, TaggedValueList());
        expected += "   <metaElement xmi:idref=\"" + uuid.ToStdString() + "\" kstereo=\"s\"/>\r\n";
    }
    const std::string written = Written(records);
    EXPECT_NE(written.find(expected), std::string::npos);
}

// A record set starts empty after Clear and in a new set that takes the
// tables of an earlier one: uuids collected before are new again, and records
// come out in the order of the new collection only.
TEST_P(MetaRecords, RecordsOfAnEarlierSaveAreGoneFromTheNext)
{
    std::vector<MText> uuids;
    for (int i = 0; i < 20000; ++i)
        uuids.emplace_back(wxString::Format("kv:%05d", i));
    const wxString before = "before";
    const wxString after = "after";
    auto expected = [&](int from, int to, int step) {
        std::string text;
        for (int i = from; i != to; i += step)
            text += "   <metaElement xmi:idref=\"" + uuids[i].ToStdString() + "\" kstereo=\"after\"/>\r\n";
        return "  <profileContainer>\r\n" + text + "  </profileContainer>\r\n";
    };
    {
        XmiMetaRecords records;
        Keep(records);
        for (const MText& uuid : uuids)
            records.Add(uuid, before, TaggedValueList());
        records.Clear();
        EXPECT_TRUE(records.Empty());
        for (int i = 99; i >= 0; --i)
            records.Add(uuids[i], after, TaggedValueList());
        const std::string written = Written(records);
        EXPECT_NE(written.find(expected(99, -1, -1)), std::string::npos);
        EXPECT_EQ(written.find("before"), std::string::npos);
    }
    XmiMetaRecords next;
    for (int i = 19999; i >= 19000; --i)
        next.Add(uuids[i], before, TaggedValueList());
    for (int i = 19999; i >= 19000; --i)
        next.Add(uuids[i], after, TaggedValueList());
    const std::string written = Written(next);
    EXPECT_NE(written.find(expected(19999, 18999, -1)), std::string::npos);
    EXPECT_EQ(written.find("before"), std::string::npos);
}

// Elements are collected through their own uuid fields: a second element
// field with the same text, ASCII or not, names the same record.
TEST_P(MetaRecords, EqualUuidsInOtherFieldsReplaceTheSameRecord)
{
    XmiMetaRecords records;
    Keep(records);
    const wxString foreign = wxString::FromUTF8("id-\xC3\xA9t\xC3\xA9");
    const MText firstAscii(wxString("kv:a")), firstForeign(foreign);
    const MText againAscii(wxString("kv:a")), againForeign(foreign);
    records.Add(firstForeign, "old", TaggedValueList());
    records.Add(firstAscii, "old", TaggedValueList());
    records.Add(againAscii, "new", TaggedValueList());
    records.Add(againForeign, "new", TaggedValueList());
    EXPECT_EQ(Written(records),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<xmi:XMI>\r\n"
              " <x>\r\n"
              "  <profileContainer>\r\n"
              "   <metaElement xmi:idref=\"id-&#xE9;t&#xE9;\" kstereo=\"new\"/>\r\n"
              "   <metaElement xmi:idref=\"kv:a\" kstereo=\"new\"/>\r\n"
              "  </profileContainer>\r\n"
              " </x>\r\n"
              "</xmi:XMI>\r\n");
}

// Repeats in any pattern, through distinct fields of equal text, against a
// plain reference: each uuid stays where it was first collected and carries
// what its last collection wrote (nothing, when that one had nothing to
// write). The uuids include pairs that share a hash ("kv:00087390" and
// "kv:00108998", "kv:00112379" and "kv:00141442"), so equal hashes of unequal
// uuids must stay apart, and non-ASCII ones.
TEST_P(MetaRecords, RepeatsInAnyOrderKeepTheFirstPlaceAndTheLastRecord)
{
    std::vector<wxString> texts = {"kv:00087390", "kv:00108998", "kv:00112379", "kv:00141442",
                                   wxString::FromUTF8("kv:\xC3\xA9-1"), wxString::FromUTF8("kv:\xC3\xA9-2")};
    for (int i = 0; i < 3000; ++i)
        texts.push_back(wxString::Format("kv:%d", i));
    // Two fields of each text, as an element's own uuid and a copy elsewhere.
    std::vector<MText> fields, copies;
    for (const wxString& text : texts) {
        fields.emplace_back(text);
        copies.emplace_back(text);
    }

    XmiMetaRecords records;
    Keep(records);
    std::mt19937 random(26);
    std::vector<std::size_t> order;        // uuids by first collection
    std::map<std::size_t, wxString> last;  // uuid -> its last stereotype
    std::vector<wxString> stereotypes;
    stereotypes.reserve(12000);
    for (int n = 0; n < 12000; ++n) {
        // The colliding and non-ASCII uuids come up far more often than the rest.
        const std::size_t which = random() % 3 == 0 ? random() % 6 : random() % texts.size();
        stereotypes.push_back(random() % 4 == 0 ? wxString() : wxString::Format("s%d", n));
        records.Add(random() % 2 ? fields[which] : copies[which], stereotypes.back(), TaggedValueList());
        if (last.emplace(which, stereotypes.back()).second)
            order.push_back(which);
        else
            last[which] = stereotypes.back();
    }

    std::string expected = "  <profileContainer>\r\n";
    for (const std::size_t which : order) {
        if (last[which].empty())
            continue;
        std::string uuid;
        for (const wchar_t c : texts[which])
            uuid += c < 0x80 ? std::string(1, static_cast<char>(c)) : "&#xE9;";
        expected += "   <metaElement xmi:idref=\"" + uuid + "\" kstereo=\"" + last[which].ToStdString() + "\"/>\r\n";
    }
    expected += "  </profileContainer>\r\n";
    const std::string written = Written(records);
    const std::size_t at = written.find("  <profileContainer>");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(written.substr(at, expected.size()), expected);
    EXPECT_EQ(written.substr(at + expected.size()), " </x>\r\n</xmi:XMI>\r\n");
}

INSTANTIATE_TEST_SUITE_P(Storage, MetaRecords,
                         ::testing::Values(Waiting::InMemory, Waiting::InAFile, Waiting::InAFileAfterAFew),
                         [](const auto& info) {
                             switch (info.param) {
                             case Waiting::InMemory:
                                 return std::string("InMemory");
                             case Waiting::InAFile:
                                 return std::string("InAFile");
                             default:
                                 return std::string("InAFileAfterAFew");
                             }
                         });

} // namespace
