#include "model/MText.h"
#include "persistence/AX_XmlParser.h"
#include "persistence/XmiMetaIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>
#include <memory>
#include <string>

namespace {

// The records of a small container, in document order.
struct Records
{
    std::unique_ptr<AX_XmlDocument> document;
    std::vector<const AX_XmlNode*> nodes;
};

Records Parse(const std::string& text)
{
    AX_XmlParser parser(text);
    Records records{parser.Parse(), {}};
    EXPECT_TRUE(records.document) << parser.GetErrorText();
    for (const AX_XmlNode* at = records.document->GetRoot()->GetFirstChild(); at; at = at->GetNext())
        records.nodes.push_back(at);
    return records;
}

void AddAll(XmiMetaIndex& index, const Records& records)
{
    for (const AX_XmlNode* node : records.nodes)
        index.Add(node->FindAttribute("xmi:idref").value_or(std::string_view()), node);
}

TEST(XmiMetaIndex, FindsEachRecordByItsUuidAndALaterRecordReplacesAnEarlierOne)
{
    std::string text = "<?xml version=\"1.0\"?>\n<c>";
    for (int n = 0; n < 300; ++n)
        text += "<m xmi:idref=\"kv:" + std::to_string(n) + "\" k=\"" + std::to_string(n) + "\"/>";
    text += "<m xmi:idref=\"kv:7\" k=\"again\"/></c>";
    const Records records = Parse(text);
    XmiMetaIndex index;
    AddAll(index, records);
    for (int n = 0; n < 300; ++n) {
        const AX_XmlNode* found = index.Find(wxString::Format("kv:%d", n));
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(found->GetAttribute("k"), n == 7 ? wxString("again") : wxString::Format("%d", n));
    }
    EXPECT_EQ(index.Find("kv:300"), nullptr);
    EXPECT_EQ(index.Find("kv:"), nullptr);
    index.Clear();
    EXPECT_EQ(index.Find("kv:1"), nullptr);
}

// Uuids of every length up to twenty, filed by their bytes and asked for in
// reverse order (so the table answers, not the cursor), are found by their
// text and by an element's field alike: the bytes and the text hash alike
// whatever part of the last word a uuid fills.
TEST(XmiMetaIndex, UuidsOfEveryLengthAreFoundByTextAndByField)
{
    std::vector<std::string> uuids;
    for (std::size_t length = 1; length <= 20; ++length) {
        std::string uuid;
        for (std::size_t i = 0; i < length; ++i)
            uuid += static_cast<char>('a' + (i * 7 + length) % 26);
        uuids.push_back(uuid);
    }
    std::string text = "<?xml version=\"1.0\"?>\n<c>";
    for (const std::string& uuid : uuids)
        text += "<m xmi:idref=\"" + uuid + "\" k=\"" + uuid + "\"/>";
    const Records records = Parse(text + "</c>");
    for (const bool byField : {false, true}) {
        XmiMetaIndex index;
        AddAll(index, records);
        for (auto at = uuids.rbegin(); at != uuids.rend(); ++at) {
            const wxString uuid = wxString::FromUTF8(*at);
            const AX_XmlNode* found = byField ? index.Find(MText(uuid)) : index.Find(uuid);
            ASSERT_NE(found, nullptr) << *at << (byField ? " by field" : " by text");
            EXPECT_EQ(found->GetAttribute("k"), uuid);
        }
    }
}

// Repeats close together, room made between records and a table grown from
// nothing: each uuid still gives its latest record, and the walk order is the
// order of first filing.
TEST(XmiMetaIndex, RepeatsCloseTogetherAndRoomMadeMidwayKeepTheLatestRecord)
{
    std::string text = "<?xml version=\"1.0\"?>\n<c>";
    const int ids[] = {1, 2, 1, 3, 2, 2, 4, 5, 6, 7, 8, 9, 1, 10, 11, 3};
    for (std::size_t n = 0; n < std::size(ids); ++n)
        text += "<m xmi:idref=\"kv:" + std::to_string(ids[n]) + "\" k=\"" + std::to_string(n) + "\"/>";
    text += "</c>";
    const Records records = Parse(text);
    XmiMetaIndex index;
    EXPECT_TRUE(index.Empty());
    for (std::size_t n = 0; n < records.nodes.size(); ++n) {
        index.Add(records.nodes[n]->FindAttribute("xmi:idref").value_or(std::string_view()), records.nodes[n]);
        EXPECT_FALSE(index.Empty());
        if (n == 5)
            index.Reserve(100);
    }
    // The latest position of each uuid in `ids`.
    for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        std::size_t latest = 0;
        for (std::size_t n = 0; n < std::size(ids); ++n)
            if (ids[n] == id)
                latest = n;
        const AX_XmlNode* found = index.Find(MText(wxString::Format("kv:%d", id)));
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->GetAttribute("k"), wxString::Format("%zu", latest)) << id;
    }
    EXPECT_EQ(index.Find(wxString("kv:12")), nullptr);
}

// A reader asks mostly in the records' order but skips elements without a
// record, goes back, asks twice and asks for uuids without a record: every
// answer is the latest record of that uuid.
TEST(XmiMetaIndex, AnswersAreTheSameInAnyOrderOfAsking)
{
    std::string text = "<?xml version=\"1.0\"?>\n<c>";
    for (int n = 0; n < 40; ++n)
        text += "<m xmi:idref=\"kv:" + std::to_string(n) + "\" k=\"" + std::to_string(n) + "\"/>";
    text += "<m xmi:idref=\"kv:3\" k=\"late\"/></c>";
    const Records records = Parse(text);
    const int asked[] = {0, 1, 1, 2, 3, 50, 4, 6, 5, 39, 7, 8, 0, 9, 3, 41, 10, 12, 11, 38, 39, 40};
    // Asked with a text and with an element's uuid field.
    for (const bool asField : {false, true}) {
        XmiMetaIndex index;
        AddAll(index, records);
        for (const int n : asked) {
            const wxString uuid = wxString::Format("kv:%d", n);
            const AX_XmlNode* found = asField ? index.Find(MText(uuid)) : index.Find(uuid);
            if (n >= 40) {
                EXPECT_EQ(found, nullptr) << n << " " << asField;
                continue;
            }
            ASSERT_NE(found, nullptr) << n << " " << asField;
            EXPECT_EQ(found->GetAttribute("k"), n == 3 ? wxString("late") : wxString::Format("%d", n)) << n;
        }
    }
}

// Thousands of records filed while the table grows step by step, with room
// made up front, or with room made midway for fewer than come: every record is
// found through its text and its field, asked out of order, and none of the
// uuids without a record (as many again, some differing only in a character
// beyond ASCII) finds one.
TEST(XmiMetaIndex, EveryRecordIsFoundWhateverWayTheTableGrew)
{
    constexpr int kRecords = 3000;
    auto uuidOf = [](int n) { return wxString::Format("kv:%08x-1111-4222-8333-%012d", n * 2654435761u, n); };
    std::string text = "<?xml version=\"1.0\"?>\n<c>";
    for (int n = 0; n < kRecords; ++n)
        text += "<m xmi:idref=\"" + uuidOf(n).ToStdString() + "\" k=\"" + std::to_string(n) + "\"/>";
    text += "<m xmi:idref=\"id-\xC3\xA9\" k=\"wide\"/></c>";
    const Records records = Parse(text);
    for (const int roomAt : {-1, 0, 700}) {
        XmiMetaIndex index;
        for (std::size_t n = 0; n < records.nodes.size(); ++n) {
            if (static_cast<int>(n) == roomAt)
                index.Reserve(roomAt == 0 ? records.nodes.size() : 1000);
            index.Add(records.nodes[n]->FindAttribute("xmi:idref").value_or(std::string_view()), records.nodes[n]);
        }
        for (int step = 0; step < kRecords; ++step) {
            const int n = (step * 7) % kRecords;
            const wxString uuid = uuidOf(n);
            const AX_XmlNode* found = step % 2 ? index.Find(uuid) : index.Find(MText(uuid));
            ASSERT_NE(found, nullptr) << n << " room at " << roomAt;
            EXPECT_EQ(found->GetAttribute("k"), wxString::Format("%d", n));
        }
        ASSERT_NE(index.Find(wxString(L"id-\u00E9")), nullptr);
        EXPECT_EQ(index.Find(wxString(L"id-\u01E9")), nullptr);  // the same low byte
        for (int n = kRecords; n < 2 * kRecords; ++n) {
            EXPECT_EQ(index.Find(uuidOf(n)), nullptr) << n;
            EXPECT_EQ(index.Find(MText(uuidOf(n))), nullptr) << n;
        }
    }
}

// Uuids compare as the texts that the tree gives for them: a UTF-8 sequence and
// the character it stands for, a stray Latin-1 byte and its character.
TEST(XmiMetaIndex, UuidsWithCharactersBeyondAsciiAreFoundByTheirText)
{
    const Records records = Parse("<?xml version=\"1.0\"?>\n<c><m xmi:idref=\"id-\xC3\xA9\" k=\"utf8\"/>"
                                  "<m xmi:idref=\"id-\xE2\x82\xAC\" k=\"euro\"/><m k=\"none\"/></c>");
    XmiMetaIndex index;
    AddAll(index, records);
    ASSERT_NE(index.Find(wxString(L"id-\u00E9")), nullptr);
    EXPECT_EQ(index.Find(wxString(L"id-\u00E9"))->GetAttribute("k"), "utf8");
    ASSERT_NE(index.Find(wxString(L"id-\u20AC")), nullptr);
    EXPECT_EQ(index.Find(wxString(L"id-\u20AC"))->GetAttribute("k"), "euro");
    // An element's uuid field of such characters finds them too.
    EXPECT_EQ(index.Find(MText(wxString(L"id-\u00E9"))), index.Find(wxString(L"id-\u00E9")));
    EXPECT_EQ(index.Find(MText(wxString(L"id-\u20AC"))), index.Find(wxString(L"id-\u20AC")));
    EXPECT_EQ(index.Find(MText(wxString("id-"))), nullptr);
    EXPECT_EQ(index.Find(MText()), index.Find(wxString()));
    // A record without a uuid is filed under the empty one.
    ASSERT_NE(index.Find(wxString()), nullptr);
    EXPECT_EQ(index.Find(wxString())->GetAttribute("k"), "none");
    // A uuid text of the index's own stands for a record too.
    index.Add(wxString(L"mapped-\u00E9"), records.nodes[0]);
    EXPECT_EQ(index.Find(wxString(L"mapped-\u00E9")), records.nodes[0]);
}

struct ForgetCase
{
    const char* name;
    std::vector<int> ids;    // the records' uuids, in document order
    bool ownKey;             // one record filed under a uuid text of the index's own
    std::vector<int> asked;  // the uuids asked for, in turn
    int firstNotTaken;       // the record that may stay first, or -1: none may go
};

void PrintTo(const ForgetCase& c, std::ostream* os) { *os << c.name; }

std::vector<int> Range(int from, int to, int skipped = -1)
{
    std::vector<int> values;
    for (int n = from; n < to; ++n)
        if (n != skipped)
            values.push_back(n);
    return values;
}

class XmiMetaIndexForget : public ::testing::TestWithParam<ForgetCase>
{
};

// Records every one of which up to some point of the document was taken may
// go: the reader gives their memory back, and a later question for one of
// them finds nothing, while every later record is still found. A record not
// taken holds the line; a file whose records are not each filed once, under
// the uuid as the document spells it, lets none go.
TEST_P(XmiMetaIndexForget, RecordsTakenUpToAPointGoAndAreForgotten)
{
    const ForgetCase& c = GetParam();
    std::string text = "<?xml version=\"1.0\"?>\n<c>";
    for (std::size_t n = 0; n < c.ids.size(); ++n)
        text += "<m xmi:idref=\"kv:" + std::to_string(c.ids[n]) + "\" k=\"" + std::to_string(n) + "\"/>";
    text += "</c>";
    Records records = Parse(text);
    XmiMetaIndex index;
    AddAll(index, records);
    if (c.ownKey)
        index.Add(wxString("kv:own"), records.nodes.back());
    for (const int id : c.asked)
        index.Find(MText(wxString::Format("kv:%d", id)));

    const AX_XmlNode* first = index.FirstNotTaken();
    if (c.firstNotTaken < 0) {
        EXPECT_EQ(first, nullptr);
        return;
    }
    ASSERT_EQ(first, records.nodes[static_cast<std::size_t>(c.firstNotTaken)]);
    index.ForgetTaken();
    records.document->AllowRelease();
    records.document->ReleaseChildrenBefore(records.document->GetRoot(), first);
    // Nothing more may go before another record is taken; taking the first
    // one left moves the line to the next record not asked for.
    EXPECT_EQ(index.FirstNotTaken(), nullptr);
    const auto line = static_cast<std::size_t>(c.firstNotTaken);
    index.Find(wxString::Format("kv:%d", c.ids[line]));
    std::size_t next = line + 1;
    while (next < c.ids.size() && std::find(c.asked.begin(), c.asked.end(), c.ids[next]) != c.asked.end())
        ++next;
    EXPECT_EQ(index.FirstNotTaken(), next < c.ids.size() ? records.nodes[next] : nullptr);

    for (std::size_t n = 0; n < c.ids.size(); ++n) {
        const wxString uuid = wxString::Format("kv:%d", c.ids[n]);
        const AX_XmlNode* byText = index.Find(uuid);
        const AX_XmlNode* byField = index.Find(MText(uuid));
        EXPECT_EQ(byText, byField) << n;
        if (n < line) {
            EXPECT_EQ(byText, nullptr) << n;
        } else {
            ASSERT_NE(byText, nullptr) << n;
            EXPECT_EQ(byText->GetAttribute("k"), wxString::Format("%zu", n));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmiMetaIndexForget,
    ::testing::Values(ForgetCase{"InOrder", Range(0, 3000), false, Range(0, 2000), 2000},
                      ForgetCase{"WithUuidsWithoutRecords", Range(0, 3000), false, Range(-50, 1500), 1500},
                      ForgetCase{"ARecordSkippedHoldsTheLine", Range(0, 3000), false, Range(0, 2000, 700), 700},
                      ForgetCase{"NothingTaken", Range(0, 100), false, {200, 300}, -1},
                      ForgetCase{"EveryRecordTaken", Range(0, 100), false, Range(0, 100), -1},
                      ForgetCase{"ARecordReplacedByALaterOne", {0, 1, 2, 1, 3}, false, {0, 1, 2}, -1},
                      ForgetCase{"AUuidTextOfTheIndexsOwn", Range(0, 100), true, Range(0, 50), -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
