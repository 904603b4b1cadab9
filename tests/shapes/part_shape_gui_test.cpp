// Parts of composite structures: border by composition, the name with its
// type, the multiplicity corner, the values compartment under its separator,
// compact display and the layout record.

#include "shapes/AX_PartShape.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDiagramElement.h"
#include "model/MTaggedValue.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ElementCanvasFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kv_test_i24b {

using kv_test_i21a::ElementCanvasFixture;

// Files attributes in one shared class and shows one part at a time on the canvas.
class PartShapeTest : public ElementCanvasFixture
{
protected:
    // The holder class is made on the first call and shared by later parts. The attribute gets its
    // uuid before it is filed, and Place later binds the shape by that uuid.
    MAttribute* AddPart(const wxString& name, const wxString& type = wxString(),
                        const wxString& multiplicity = wxString())
    {
        if (!holder)
            holder = AddClass("Car");
        auto* element = new MAttribute(name);
        element->NewUuid();
        element->m_typeText = type;
        element->m_multiplicity = multiplicity;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(holder->AddOwned(element, true));
        return element;
    }

    // A second call frees the shape of the first, so a pointer from an earlier call must not be
    // used after it.
    AX_PartShape* Place(MElement* element, double width = 120.0, double height = 80.0)
    {
        part = std::make_unique<AX_PartShape>();
        part->SetElementUuid(element->GetUuid());
        // Autosize is off so that a rebuild does not shrink the box to its texts and the positions
        // in the tests hold.
        part->SetAutosize(false);
        // Parts sit inside the box of their owner.
        part->SetContainerId("owner-shape");
        // This is the centre: at the default 120 x 80 the box runs from (140, 110) to (260, 190).
        part->SetX(200.0);
        part->SetY(150.0);
        part->SetAttachmentSize(width, height);
        part->SetWidth(width);
        part->SetHeight(height);
        canvas->AddShape(part.get());
        return part.get();
    }

    // Keeps the operations in the order they were drawn.
    static std::vector<ShapeDrawOp> OpsOf(const ShapeRecordingDC& dc, ShapeDrawOp::Kind kind)
    {
        std::vector<ShapeDrawOp> ops;
        std::copy_if(dc.Ops().begin(), dc.Ops().end(), std::back_inserter(ops),
                     [kind](const ShapeDrawOp& op) { return op.kind == kind; });
        return ops;
    }

    // The whole text must match, so "2" is not found inside a longer text.
    static bool HasText(const ShapeRecordingDC& dc, const wxString& text)
    {
        return std::any_of(dc.Ops().begin(), dc.Ops().end(), [&](const ShapeDrawOp& op) {
            return op.kind == ShapeDrawOp::Kind::Text && op.text == text;
        });
    }

    MClass* holder = nullptr;
    std::unique_ptr<AX_PartShape> part;
};

TEST_F(PartShapeTest, NewPartIsAnAttributeBoxWithoutIconMode)
{
    AX_PartShape shape;
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::Part);
    ASSERT_NE(shape.GetSavedElement(), nullptr);
    // The part stands for an attribute from the start, before any model element is bound to it.
    EXPECT_EQ(shape.GetSavedElement()->GetKind(), MKind::Attribute);
    EXPECT_TRUE(shape.m_showType);
    EXPECT_FALSE(shape.HasValues());
    EXPECT_FALSE(shape.m_operationsVisible);
    EXPECT_FALSE(shape.m_iconModeOption);
    EXPECT_FALSE(shape.GetIconMode());
}

TEST_F(PartShapeTest, BorderIsDashedOnlyForANonCompositePart)
{
    MAttribute* element = AddPart("engine");
    AX_PartShape* shape = Place(element);
    ShapeRecordingDC dc;
    shape->OnDraw(dc);
    auto rectangles = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    // The element's composite flag was not touched, so a new attribute counts as composite and
    // gets a solid border.
    EXPECT_EQ(rectangles[0].pen.GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(rectangles[0].points.front(), wxPoint(140, 110));
    EXPECT_EQ(rectangles[0].size, wxSize(120, 80));

    // No rebuild follows this change: the border style is read from the element at drawing time.
    element->m_composite = false;
    // Without this the rectangle of the first drawing would be counted again.
    dc.ClearOps();
    shape->OnDraw(dc);
    rectangles = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].pen.GetStyle(), wxPENSTYLE_SHORT_DASH);
}

struct NameCase
{
    const char* label;
    const char* type;
    bool showType;
    // The type follows the name after a colon. With no type known the colon goes too, leaving "e".
    const char* shown;
};

class PartNameTest : public PartShapeTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(PartNameTest, NameShowsTheTypeWhenAskedAndKnown)
{
    const NameCase& c = GetParam();
    AX_PartShape* shape = Place(AddPart("e", c.type));
    // Set before the rebuild, which is when the text of the name region is put together.
    shape->m_showType = c.showType;
    Rebuild(*shape);
    EXPECT_EQ(shape->GetRegion(AX_ElementShape::kNameRegion)->GetText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Types, PartNameTest,
                         ::testing::Values(NameCase{"typed", "Engine", true, "e : Engine"},
                                           NameCase{"untyped", "", true, "e"},
                                           NameCase{"typeHidden", "Engine", false, "e"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct RegionCase
{
    const char* label;
    bool compact;
    bool taggedValues; // the part's element has a shown tagged value
    // Gives the element "0..*" when set and an empty multiplicity otherwise.
    bool multiplicity;
    // Expected visibility of regions 0 to 7.
    bool visible[8];
};

class PartRegionTest : public PartShapeTest, public ::testing::WithParamInterface<RegionCase>
{
};

// Values are set in each case, so what varies is the element and the display mode. Region 0
// follows the multiplicity, 4 the tagged values and 5 the values; region 2, the name, shows
// throughout. Compact display takes away 4 and 5 but leaves the multiplicity.
TEST_P(PartRegionTest, RegionsShowByTheirOwnRules)
{
    const RegionCase& c = GetParam();
    MAttribute* element = AddPart("e", "", c.multiplicity ? "0..*" : "");
    if (c.taggedValues) {
        auto* value = new MTaggedValue("cost", "5");
        // The case is about a tagged value marked as shown, so the mark is set before the element
        // takes it.
        value->SetShow(true);
        element->AddTaggedValue(value);
    }
    AX_PartShape* shape = Place(element);
    // The display mode belongs to the document, not the shape, and has to be set before the
    // rebuild that applies it.
    document.compact = c.compact;
    shape->m_values = "speed = 3";
    Rebuild(*shape);
    // The bound matches the eight entries of the visible array.
    for (int region = 0; region < 8; ++region)
        EXPECT_EQ(shape->IsRegionVisible(region), c.visible[region]) << "region " << region;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PartRegionTest,
    ::testing::Values(
        RegionCase{"plain", false, false, false,
                   {false, false, true, false, false, true, false, false}},
        RegionCase{"full", false, true, true,
                   {true, false, true, false, true, true, false, false}},
        // Compact display hides the values as well as the tagged values.
        RegionCase{"compact", true, true, true,
                   {true, false, true, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PartShapeTest, ValuesSitUnderASeparatorAndMultiplicityInTheCorner)
{
    // The box is taller than the default, which leaves room for the values below the other
    // compartments. Its top is at 150 - 60 = 90.
    AX_PartShape* shape = Place(AddPart("e", "", "2"), 120.0, 120.0);
    shape->m_values = "speed = 3";
    Rebuild(*shape);
    ShapeRecordingDC dc;
    shape->OnDrawContents(dc);
    EXPECT_TRUE(HasText(dc, "speed = 3"));
    EXPECT_TRUE(HasText(dc, "2"));
    const auto lines = OpsOf(dc, ShapeDrawOp::Kind::Line);
    // The separator is the single line drawn, so its ends can be checked by index: 200 - 60 and
    // 200 + 60.
    ASSERT_EQ(lines.size(), 1u);
    // Across the whole width, 4/3 below where the compartments above end.
    EXPECT_EQ(lines[0].points[0].x, 140);
    EXPECT_EQ(lines[0].points[1].x, 260);
    // The multiplicity line: 4 from the top, 2 from the right edge.
    const auto texts = OpsOf(dc, ShapeDrawOp::Kind::Text);
    const auto multiplicity = std::find_if(texts.begin(), texts.end(),
                                           [](const ShapeDrawOp& op) { return op.text == "2"; });
    ASSERT_NE(multiplicity, texts.end());
    // The top edge at 90 plus the gap of 4.
    EXPECT_EQ(multiplicity->points.front().y, 94);
}

TEST_F(PartShapeTest, NoRoomLeftMeansNoSeparatorAndNoValues)
{
    AX_PartShape* shape = Place(AddPart("e"), 120.0, 80.0);
    shape->m_values = "speed = 3";
    // The rebuild comes first, so that the height forced on the name region next is still in force
    // when the contents are drawn. At a proportion of 2 that region is twice as high as the box.
    Rebuild(*shape);
    // The compartments above fill the whole box.
    shape->GetRegion(AX_ElementShape::kNameRegion)->SetProportions(0.0, 2.0);
    ShapeRecordingDC dc;
    shape->OnDrawContents(dc);
    EXPECT_TRUE(OpsOf(dc, ShapeDrawOp::Kind::Line).empty());
    EXPECT_FALSE(HasText(dc, "speed = 3"));
}

TEST_F(PartShapeTest, WideMultiplicityWidensTheMinimum)
{
    // 7 pixels per character in the canvas's own font.
    AX_PartShape* shape = Place(AddPart("e", "", "0..1000000"));
    Rebuild(*shape);
    double width = 0.0;
    double height = 0.0;
    shape->GetMinSize(&width, &height);
    // Ten characters of 7 make 70, plus 3.
    EXPECT_DOUBLE_EQ(width, 73.0);
    EXPECT_DOUBLE_EQ(height, 28.0);
    // The first shape is freed here; the new part joins the same holder class.
    AX_PartShape* narrow = Place(AddPart("f", "", "0..1"));
    Rebuild(*narrow);
    narrow->GetMinSize(&width, &height);
    // "0..1" needs just 4 * 7 = 28, so the multiplicity no longer decides and the minimum falls
    // back to 46.
    EXPECT_DOUBLE_EQ(width, 46.0);
}

TEST_F(PartShapeTest, MissingOrWrongElementGivesThePlaceholder)
{
    // The uuid does lead to an element, but to a class where the part needs an attribute. That
    // counts as not found, and callers still get a non-null attribute with an empty name.
    AX_PartShape* shape = Place(AddClass("NotAnAttribute"));
    MAttribute* shown = shape->GetPartElement();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->GetName().empty());
    EXPECT_FALSE(shape->IsFound());
}

TEST_F(PartShapeTest, RecordKeepsTypeFlagAndValues)
{
    AX_PartShape shape;
    shape.m_showType = false;
    shape.m_values = "a = 1";
    MDiagramElement record{wxString()};
    shape.WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("showtype", text));
    EXPECT_EQ(text, "false");
    ASSERT_TRUE(record.GetTag("values", text));
    EXPECT_EQ(text, "a = 1");
    AX_PartShape read;
    // A new part shows its type, so the false checked next must have come from the record.
    read.ReadLayout(record);
    EXPECT_FALSE(read.m_showType);
    EXPECT_EQ(read.m_values, "a = 1");
    EXPECT_TRUE(read.IsEqual(shape));
    // Changing the values alone is enough to make two parts unequal.
    read.m_values = "a = 2";
    EXPECT_FALSE(read.IsEqual(shape));

    AX_PartShape copy;
    // The source is the object and the argument is overwritten, including the type flag that was
    // true in the new part.
    shape.Copy(copy);
    EXPECT_FALSE(copy.m_showType);
    EXPECT_EQ(copy.m_values, "a = 1");
}

} // namespace kv_test_i24b
