// Storing an open diagram into its record of the model and opening it again.

#include "DiagramFixture.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

namespace kv_test_i22 {

// ClosingTheViewDeletesTheShapes reads this count as a difference: it notes the value first,
// expects two more after placing two classes, and the noted value again once the view is gone.
int ClassStandIn::s_alive = 0;
wxIMPLEMENT_DYNAMIC_CLASS(ClassStandIn, AX_ElementShape);
wxIMPLEMENT_DYNAMIC_CLASS(PackageStandIn, AX_ElementShape);
wxIMPLEMENT_DYNAMIC_CLASS(AttributeStandIn, AX_ElementShape);
wxIMPLEMENT_DYNAMIC_CLASS(LineStandIn, AX_MLineShape);

// A relationship line that notes the line kind it is given.
class KindedLineStandIn : public AX_BaseRelationshipShape
{
public:
    // AddLineRecord names no model element in the records it makes, so the line is declared to
    // have none.
    KindedLineStandIn() { SetHasElement(false); }
    // The base class version is not called, so the test sees just the value handed over and this
    // override builds no arrow heads.
    void SetLineKind(int kind) override { given.push_back(kind); }
    // Static because the line is created while a record is loaded and the test has no pointer to
    // it. The list outlives the line and has to be cleared before a test relies on it.
    static std::vector<int> given;
    wxDECLARE_DYNAMIC_CLASS(KindedLineStandIn);
};
std::vector<int> KindedLineStandIn::given;
wxIMPLEMENT_DYNAMIC_CLASS(KindedLineStandIn, AX_BaseRelationshipShape);

namespace {

// Tests here either place shapes in the fixture's document and store them, or write records by
// hand into the fixture's record. Most then open a second view on that same record, load it and
// compare. The second view belongs to the test, which deletes it at the end.
class DiagramLayoutTest : public DiagramFixture
{
protected:
    // The records as one text each, in record order, to compare stores.
    std::vector<wxString> Records(const MDiagram& diagram)
    {
        std::vector<wxString> texts;
        for (const auto& item : diagram.m_items) {
            // The geometry, parent and order are part of the text, so a shape that moves, changes
            // owner or changes its place in the drawing order makes two stores differ.
            wxString text = item->m_shapeClass + "|" + item->GetUuid() + "|" + item->m_elementUuid +
                            "|" + item->m_geometry + "|" + item->m_parentId + "|" +
                            wxString::Format("%d", item->m_order);
            // Only records carrying the end tags get the extra parts. A node's text stops after
            // its order, while a line's goes on with "|source|target", which is what the EndsWith
            // check in StoreAndReopenGivesTheSameRecords relies on.
            wxString ends;
            if (item->GetTag("sourceId", ends))
                text += "|" + ends;
            if (item->GetTag("targetId", ends))
                text += "|" + ends;
            texts.push_back(text);
        }
        return texts;
    }

    // Each node gets the same position, so tests can tell nodes apart only by uuid, class and
    // order. The uuid is chosen by the caller because line records name it as an end. The returned
    // pointer serves for later changes to the record; callers do not delete it.
    MDiagramElement* AddNodeRecord(const wxString& className, const wxString& uuid, int order)
    {
        auto* item = new MDiagramElement(wxString());
        item->SetUuid(uuid);
        item->m_shapeClass = className;
        item->m_geometry = "x=40;y=40;";
        item->m_order = order;
        record->AddDiagramElement(item);
        return item;
    }

    // The ends are uuids of node records and need not exist, which lets tests build lines that
    // lead nowhere. The line gets a fresh uuid, as no other record refers to it.
    MDiagramLine* AddLineRecord(const wxString& className, const wxString& source,
                                const wxString& target, int order)
    {
        auto* item = new MDiagramLine(wxString());
        item->NewUuid();
        item->m_shapeClass = className;
        item->m_order = order;
        item->SetTag("sourceId", source);
        item->SetTag("targetId", target);
        record->AddDiagramElement(item);
        return item;
    }
};

TEST_F(DiagramLayoutTest, NewDocumentStoresDefaultSizeZoomAndNoOptionalTags)
{
    // Storing writes the size and the zoom as two separate tagged texts, so each is parsed by its
    // own packer before its numbers are compared.
    ASSERT_TRUE(Document().StoreToModel());
    AX_TagPacker geometry;
    ASSERT_TRUE(geometry.Parse(record->m_geometry));
    int value = 0;
    EXPECT_TRUE(geometry.GetInt("width", value));
    EXPECT_EQ(value, 800);
    EXPECT_TRUE(geometry.GetInt("height", value));
    EXPECT_EQ(value, 1100);
    AX_TagPacker zoom;
    ASSERT_TRUE(zoom.Parse(record->m_zoom));
    for (auto [key, expected] : {std::pair{"inZoom", 100}, {"outZoom", 40}, {"currZoom", 100}}) {
        EXPECT_TRUE(zoom.GetInt(key, value)) << key;
        EXPECT_EQ(value, expected) << key;
    }
    wxString text;
    // Tags that have nothing to say are left out altogether instead of being stored empty, so
    // GetTag has to return false for each.
    EXPECT_FALSE(record->GetTag("exportFile", text));
    EXPECT_FALSE(record->GetTag("flags", text));
    EXPECT_FALSE(record->GetTag("documentation", text));
}

// lockInnersSetting is the program setting in force before reading; layoutWidth, spacing and
// lockInners are what the document must report afterwards.
struct FlagsCase
{
    const char* flags;
    bool lockInnersSetting;
    int layoutWidth;
    int spacing;
    bool lockInners;
};

class DiagramFlagsRead : public DiagramLayoutTest, public ::testing::WithParamInterface<FlagsCase>
{
};

// Flags absent from the text keep the document's defaults, which come from
// the settings; layout limits below their minimum mean "use the setting".
TEST_P(DiagramFlagsRead, ReadsOverTheDefaults)
{
    const FlagsCase c = GetParam();
    // The setting is changed before the document is made and read, so the default it falls back on
    // is already the one of this case.
    m_settings.lockInners = c.lockInnersSetting;
    record->SetTag("flags", c.flags);
    AX_Diagram document(nullptr, 1);
    ASSERT_TRUE(document.ReadSettings(*record));
    AX_DiagramRec settings;
    document.GetSettings(settings);
    EXPECT_EQ(settings.layoutMaxWidth, c.layoutWidth);
    EXPECT_EQ(settings.layoutSpacing, c.spacing);
    EXPECT_EQ(settings.lockInners, c.lockInners);
}

// A width of 50 is too small and becomes 0, while 100 is kept; a spacing of 0 stays 0 and 1 is
// kept. In the last three rows an empty text yields the setting's true, an explicit false
// overrides a true setting, and "yes" does not turn the lock on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramFlagsRead,
    ::testing::Values(FlagsCase{"laymaxwid=50;layspacing=0;", false, 0, 0, false},
                      FlagsCase{"laymaxwid=100;layspacing=1;", false, 100, 1, false},
                      FlagsCase{"", true, 0, 0, true},
                      FlagsCase{"lockinners=false;", true, 0, 0, false},
                      FlagsCase{"lockinners=yes;", false, 0, 0, false}));

// A lock cleared in the document is not stored as an explicit false, which reading would honour as
// the flags cases show. With the setting at true, the reopened document is therefore locked again.
TEST_F(DiagramLayoutTest, ClearedLockFlagComesBackFromTheSetting)
{
    m_settings.lockInners = true;
    AX_Diagram document(nullptr, 1);
    // Storing looks the record up by uuid, so this separate document must take the uuid of the
    // fixture's record; with an unknown one StoreToModel returns false.
    document.SetUuid(record->GetUuid());
    AX_DiagramRec settings;
    // The settings are exchanged as a whole, so the current ones are fetched first and only the
    // lock is changed before they go back.
    document.GetSettings(settings);
    settings.lockInners = false;
    document.SetSettings(settings);
    ASSERT_TRUE(document.StoreToModel());
    AX_Diagram reopened(nullptr, 1);
    ASSERT_TRUE(reopened.ReadSettings(*record));
    EXPECT_TRUE(reopened.LocksInnerElements());
}

// In the second case the shape at x = 1000 is 200 wide, so its right edge is at 1100 and the
// expected 1150 leaves 50 beyond it. In the first the same sum is 600 + 50 + 50 = 700, below the
// default 800, which stays.
struct SizeCase
{
    double x;
    double width;
    int expectedWidth;
};

class DiagramDynamicSize : public DiagramLayoutTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(DiagramDynamicSize, FollowsTheRightmostShape)
{
    const SizeCase c = GetParam();
    ClassStandIn* shape = PlaceClass("Order", c.x, 100);
    shape->SetSize(c.width, 50);
    Document().UpdateDynamicSize();
    EXPECT_EQ(Document().GetWidth(), c.expectedWidth);
    EXPECT_EQ(Document().GetHeight(), 1100);
    // The first case expects an unmodified document although a class was placed, so the flag here
    // tells whether the size changed and nothing else.
    EXPECT_EQ(Document().IsModified(), c.expectedWidth != 800);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagramDynamicSize,
                         ::testing::Values(SizeCase{600, 100, 800}, SizeCase{1000, 200, 1150}));

// Store, open in a new document, store again: the same records.
TEST_F(DiagramLayoutTest, StoreAndReopenGivesTheSameRecords)
{
    ClassStandIn* order = PlaceClass("Order", 100, 80);
    ClassStandIn* customer = PlaceClass("Customer", 300, 80);
    Connect(order, customer);
    ASSERT_TRUE(Document().StoreToModel());
    const std::vector<wxString> first = Records(*record);
    // Two classes and one line. This must be an ASSERT, because the next checks index into the
    // list; they also fix that the line's record comes after those of the classes it joins.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(first[0].StartsWith("ClassStandIn|")) << first[0];
    EXPECT_TRUE(first[2].EndsWith("|" + order->GetId() + "|" + customer->GetId())) << first[2];

    // The first document is still open while the second reads the same record. The second store
    // then writes over what the first wrote, and the texts must not change.
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    EXPECT_EQ(reopened->GetDiagram()->GetCount(), 3);
    EXPECT_EQ(prompt.StatusTexts().back(), "Opened diagram with 2 elements and 1 line.");
    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    EXPECT_EQ(Records(*record), first);
    delete reopened;
}

// Records of shapes this program cannot build, and lines ending on them,
// survive the next store unchanged.
TEST_F(DiagramLayoutTest, RecordsOfUnknownShapesAreKeptAndWrittenBack)
{
    ClassStandIn* order = PlaceClass("Order", 100, 80);
    ASSERT_TRUE(Document().StoreToModel());
    const wxString classId = order->GetId();
    // The fixed uuid lets the next line record end on this shape, and the extra tag must survive
    // although no shape ever read it.
    MDiagramElement* unknown = AddNodeRecord("AX_FutureShape", "kv:lane", 2);
    unknown->SetTag("swim", "vertical");
    // This line's own class is known, but its target cannot be built, so it is kept aside too.
    // With the unknown shape and the unknown line that makes three, and only the class is left in
    // the document.
    AddLineRecord("LineStandIn", classId, "kv:lane", 3);
    AddLineRecord("AX_FutureLine", classId, classId, 4);
    // Clones are taken before loading, since the next store may replace or change the records
    // themselves.
    std::vector<std::unique_ptr<MElement>> originals;
    for (const auto& item : record->m_items)
        originals.emplace_back(item->Clone());

    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    EXPECT_EQ(reopened->GetDiagram()->GetCount(), 1);
    EXPECT_EQ(reopened->GetDiagram()->GetKeptAsideCount(), 3);
    EXPECT_TRUE(prompt.StatusTexts().back().Contains("3 records")) << prompt.StatusTexts().back();
    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    ASSERT_EQ(record->m_items.size(), originals.size());
    for (const auto& original : originals) {
        // Records are matched by uuid, so the test does not depend on where the kept ones land
        // among those written anew.
        const auto found = std::find_if(record->m_items.begin(), record->m_items.end(),
                                        [&](const auto& item) { return item->GetUuid() == original->GetUuid(); });
        ASSERT_NE(found, record->m_items.end()) << original->GetUuid();
        EXPECT_TRUE((*found)->IsEqual(*original)) << original->GetUuid();
    }
    delete reopened;
}

// A message record that does not start at an object cannot be bound: the
// rest of the diagram is still read (the note links of the last pass too),
// and the document, only partly read, never writes over its record.
TEST_F(DiagramLayoutTest, MessageFromANonObjectLeavesTheDiagramReadButNeverStoredBack)
{
    ClassStandIn* from = PlaceClass("Caller", 100, 80);
    ClassStandIn* to = PlaceClass("Callee", 300, 80);
    ASSERT_TRUE(Document().StoreToModel());
    AddLineRecord("AX_MessageShape", from->GetId(), to->GetId(), 3);
    AddLineRecord("AX_NotelinkShape", from->GetId(), to->GetId(), 4);
    std::vector<std::unique_ptr<MElement>> originals;
    for (const auto& item : record->m_items)
        originals.emplace_back(item->Clone());

    AX_DiagramView* reopened = OpenView(record);
    prompt.ExpectMessageContaining("one or both line end elements missing", "Zombie line found",
                                   wxNO);
    prompt.ExpectMessageContaining("Message from shape points to non-object", "Problem");
    // Load returns false although most of the diagram was read. That result marks the partial
    // read, and the later store returns true while leaving the record as it was.
    EXPECT_FALSE(reopened->GetDiagram()->LoadFromModel());
    int noteLinks = 0;
    for (wxShape* shape : *reopened->GetDiagram()->GetShapeList())
        noteLinks += shape->GetClassInfo()->GetClassName() == wxString("AX_NotelinkShape");
    EXPECT_EQ(noteLinks, 1);
    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    ASSERT_EQ(record->m_items.size(), originals.size());
    // Compared by position, unlike the test above: nothing may be written here, so even the order
    // has to be untouched.
    for (size_t i = 0; i < originals.size(); ++i)
        EXPECT_TRUE(record->m_items[i]->IsEqual(*originals[i])) << i;
    prompt.VerifyAndClear();
    delete reopened;
}

TEST_F(DiagramLayoutTest, LineWithoutBothEndsIsDroppedAndCounted)
{
    PlaceClass("Order", 100, 80);
    ASSERT_TRUE(Document().StoreToModel());
    // "###" matches no record, so the line is dropped. A line whose end names an existing record
    // of an unknown shape is kept aside instead, as RecordsOfUnknownShapesAreKeptAndWrittenBack
    // shows.
    AddLineRecord("LineStandIn", "###", "###", 2);
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    EXPECT_EQ(reopened->GetDiagram()->GetCount(), 1);
    EXPECT_EQ(prompt.StatusTexts().back(),
              "Diagram with 1 zombie line, including 0 end mismatches.");
    delete reopened;
}

TEST_F(DiagramLayoutTest, ShapesComeBackInDrawingOrder)
{
    // Added as 3, 1, 2, so the expected a, b, c can only come about if loading sorts by m_order
    // and does not follow the order of the records.
    AddNodeRecord("ClassStandIn", "kv:c", 3);
    AddNodeRecord("ClassStandIn", "kv:a", 1);
    AddNodeRecord("ClassStandIn", "kv:b", 2);
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    std::vector<wxString> ids;
    for (wxShape* shape : *reopened->GetDiagram()->GetShapeList())
        ids.push_back(shape->GetId());
    EXPECT_EQ(ids, (std::vector<wxString>{"kv:a", "kv:b", "kv:c"}));
    delete reopened;
}

// A relationship line read back takes its own line kind, which gives it its
// arrow heads.
TEST_F(DiagramLayoutTest, ReadLineGetsItsLineKind)
{
    AddNodeRecord("ClassStandIn", "kv:a", 1);
    AddNodeRecord("ClassStandIn", "kv:b", 2);
    AddLineRecord("KindedLineStandIn", "kv:a", "kv:b", 3)->m_lineKind = 6;
    KindedLineStandIn::given.clear();
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    // Comparing the whole list also proves that the kind was handed over exactly once.
    EXPECT_EQ(KindedLineStandIn::given, std::vector<int>{6});
    delete reopened;
}

TEST_F(DiagramLayoutTest, ReadOnlyOrDiscardedDocumentStoresNothing)
{
    PlaceClass("Order", 100, 80);
    Document().SetStoreOnClose(false);
    ASSERT_TRUE(Document().StoreToModel());
    EXPECT_TRUE(record->m_items.empty());
    // Storing on close is switched on again so that the read-only flag alone has to stop the
    // second store. In both cases StoreToModel returns true: writing nothing on purpose is not a
    // failure.
    Document().SetStoreOnClose(true);
    Document().SetReadOnly(true);
    ASSERT_TRUE(Document().StoreToModel());
    EXPECT_TRUE(record->m_items.empty());
}

TEST_F(DiagramLayoutTest, MissingRecordIsReported)
{
    AX_Diagram document(nullptr, 1);
    document.SetUuid("kv:gone");
    prompt.ExpectMessage("Cannot find diagram in model. uuid: kv:gone", "Problem");
    EXPECT_FALSE(document.StoreToModel());
    EXPECT_FALSE(document.LoadFromModel());
}

// The document deletes the shapes it holds, labels and handles through their
// owners.
TEST_F(DiagramLayoutTest, ClosingTheViewDeletesTheShapes)
{
    const int before = ClassStandIn::s_alive;
    ClassStandIn* order = PlaceClass("Order", 100, 80);
    PlaceClass("Customer", 300, 80);
    // Icon mode and selection add the labels and handles. They are not ClassStandIn objects, so
    // the count stays at two more than before.
    order->SetIconMode(true);
    view->SelectAll(true);
    EXPECT_EQ(ClassStandIn::s_alive, before + 2);
    delete view;
    // The view is a member of the fixture, so it is cleared to leave no pointer to a deleted
    // object behind.
    view = nullptr;
    EXPECT_EQ(ClassStandIn::s_alive, before);
}

} // namespace
} // namespace kv_test_i22
