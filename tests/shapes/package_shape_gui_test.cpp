// Package folders: the tab text and width, the size the texts need, the
// drawn folder, line ends beside the tab and the layout record, on a canvas
// with fixed text metrics (7 x 13 per character) so that sizes are exact.

#include "shapes/AX_PackageShape.h"

#include "ElementCanvasFixture.h"
#include "model/MDiagramElement.h"
#include "model/MPackage.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kv_test_i24a {

using kv_test_i21a::ElementCanvasFixture;

// Owns the shapes it places, while the canvas works with plain pointers to them. A test files a
// package in the model, places a shape for it and then reads sizes or recorded drawing operations.
class PackageShapeTest : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        // The default style is static and one test below changes its fill colour. Setting it anew
        // keeps that colour out of the tests that follow.
        AX_PackageShape::SetDefaultStyle(AX_Style());
    }
    void TearDown() override
    {
        // Shapes leave the canvas before they are freed, and both happen before the base fixture
        // ends. In another order the canvas could reach a deleted shape.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
    }

    // Files the package directly under the root. An empty stereotype leaves the tab with the name
    // alone.
    MPackage* File(const wxString& name, const wxString& stereotype = wxString())
    {
        MPackage* package = AddPackage(Root(), name);
        package->SetStereotype(stereotype);
        return package;
    }

    // A package shape bound to the element, on the canvas at (200, 200), with
    // its texts built.
    AX_PackageShape* Place(MElement* element)
    {
        auto shape = std::make_unique<AX_PackageShape>();
        // The element is bound before the texts are built, since the tab text comes from the
        // element's name and stereotype.
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(200.0);
        shape->SetY(200.0);
        canvas->AddShape(shape.get());
        placed.push_back(std::move(shape));
        // The local pointer is empty after the move, so the shape is reached through the list.
        Rebuild(*placed.back());
        return placed.back().get();
    }

    // The folder itself is drawn by OnDraw and the texts by OnDrawContents, so a test picks one of
    // them. The operations are returned by value and outlive the recording context.
    static std::vector<ShapeDrawOp> Ops(AX_PackageShape& shape, bool contents)
    {
        ShapeRecordingDC dc;
        if (contents)
            shape.OnDrawContents(dc);
        else
            shape.OnDraw(dc);
        return dc.Ops();
    }

    // The list may grow without moving the shapes themselves, so pointers returned by Place stay
    // valid until TearDown.
    std::vector<std::unique_ptr<AX_PackageShape>> placed;
};

TEST_F(PackageShapeTest, ANewPackageIsALargeFolderWithoutIconMode)
{
    AX_Style style;
    style.SetFillColour(wxColour(1, 2, 3));
    AX_PackageShape::SetDefaultStyle(style);
    AX_PackageShape shape;
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::Package);
    // A new shape carries its own package element before it is bound to one in the model.
    ASSERT_NE(shape.GetSavedElement(), nullptr);
    EXPECT_EQ(shape.GetSavedElement()->GetKind(), MKind::Package);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 80.0);
    EXPECT_DOUBLE_EQ(shape.GetHeight(), 120.0);
    EXPECT_FALSE(shape.GetAutosize());
    EXPECT_FALSE(shape.IsGlobal());
    // This is the width before any text is built. Once built, even an empty name gives a tab of
    // 44.
    EXPECT_EQ(shape.GetTabWidth(), 20);
    EXPECT_TRUE(shape.GetTabText().empty());
    EXPECT_FALSE(shape.m_iconModeOption);
    EXPECT_FALSE(shape.GetIconMode());
    EXPECT_FALSE(shape.m_attributesVisible);
    EXPECT_EQ(shape.GetStyle().GetFillColour(), wxColour(1, 2, 3));
    double width = 0.0;
    double height = 0.0;
    shape.GetMinSize(&width, &height);
    EXPECT_DOUBLE_EQ(width, 62.0);
    EXPECT_DOUBLE_EQ(height, 48.0);
    EXPECT_DOUBLE_EQ(shape.GetBaseHeight(), 26.0);
    const auto built = BuiltShapeClasses();
    EXPECT_NE(std::find(built.begin(), built.end(), wxCLASSINFO(AX_PackageShape)), built.end());
}

struct TabCase
{
    const char* label;
    const char* name;
    const char* stereotype;
    // When set, the shape is bound to an unknown uuid after its texts were built once.
    bool missing;
    const char* tab;
    // Seven units a character plus 16, but at least 44. "AB" would need 2 * 7 + 16 = 30 and gets
    // 44; "<<system>> Orders" has 17 characters and gets 135.
    int tabWidth;
};

class PackageTabs : public PackageShapeTest, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(PackageTabs, TheTabCarriesStereotypeAndName)
{
    const TabCase& c = GetParam();
    AX_PackageShape* shape = Place(File(c.name, c.stereotype));
    if (c.missing) {
        // The element goes; the shape keeps its last name.
        shape->SetElementUuid(MElement::MakeUuid());
        // The new uuid matches nothing in the model, so this second build uses the name kept from
        // the first and marks it with (M).
        Rebuild(*shape);
    }
    EXPECT_EQ(shape->GetTabText(), c.tab);
    EXPECT_EQ(shape->GetTabWidth(), c.tabWidth);
    // The body shows no keyword line: the stereotype is in the tab.
    EXPECT_TRUE(shape->GetRegion(AX_ElementShape::kKeywordRegion)->GetText().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, PackageTabs,
    ::testing::Values(TabCase{"plain", "Orders", "", false, "Orders", 6 * 7 + 16},
                      TabCase{"stereotyped", "Orders", "system", false, "<<system>> Orders",
                              17 * 7 + 16},
                      TabCase{"emptyName", "", "", false, "", 44},
                      TabCase{"shortName", "AB", "", false, "AB", 44},
                      TabCase{"missing", "Orders", "", true, "Orders (M)", 10 * 7 + 16}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PackageShapeTest, AWideTabWidensThePackage)
{
    // Ten units a character: a 20-character name gives a tab text 200 wide.
    FixedTextMeasurer tenWide{10, 13};
    // Must be in place before Place, which already measures the name while building the texts.
    ScopedTextMeasurer wide{&tenWide};
    AX_PackageShape* shape = Place(File(wxString('P', 20)));
    // More than the 20 * 10 + 4 + 36 = 240 that the name would need by the sum in the next test,
    // so here the tab decides. The tab is the 200 of text plus 16.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 254.0);
    EXPECT_EQ(shape->GetTabWidth(), 216);
}

// The body texts start 26 down; the name (15 high) and the empty attribute
// and operation regions (5 + 3 each) follow.
TEST_F(PackageShapeTest, AutosizeFitsTheTextsAndGlobalAddsItsLine)
{
    AX_PackageShape* shape = Place(File("Orders"));
    // Without autosize the package only grows: 6 * 7 + 4 + 36 wide.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 82.0);
    // The texts need less than the starting height, and without autosize that height is not
    // reduced.
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 120.0);

    shape->SetAutosize(true);
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 82.0);
    // With autosize the height drops from 120 to 57, while the width stays because the name still
    // needs 82.
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 26.0 + 15.0 + 8.0 + 8.0);

    shape->SetGlobal(true);
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 26.0 + 15.0 + 8.0 + 8.0 + 24.0);
    // The edges are worked out from the shape after the rebuild, as the new height may have moved
    // its centre.
    const double bottom = shape->GetY() + shape->GetHeight() / 2.0;
    const double left = shape->GetX() - shape->GetWidth() / 2.0;
    const auto ops = Ops(*shape, true);
    auto global = std::find_if(ops.begin(), ops.end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::Text && op.text == "global";
    });
    ASSERT_NE(global, ops.end());
    // The line starts 8 from the left edge, and its top is one text height of 13 plus 4 above the
    // bottom. Adding 0.5 before the cast rounds to the nearest pixel.
    EXPECT_EQ(global->points.front(), wxPoint(static_cast<int>(left + 8.0 + 0.5),
                                              static_cast<int>(bottom - 13.0 - 4.0 + 0.5)));
}

TEST_F(PackageShapeTest, TheFolderIsATabOverTheBody)
{
    AX_PackageShape* shape = Place(File("Orders"));
    const auto ops = Ops(*shape, false);
    std::vector<ShapeDrawOp> boxes;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(boxes),
                 [](const ShapeDrawOp& op) { return op.kind == ShapeDrawOp::Kind::Rectangle; });
    // The first two rectangles are the tab and then the body; further ones are allowed.
    ASSERT_GE(boxes.size(), 2u);
    // 82 x 120 centred on (200, 200): left 159, top 140.
    EXPECT_EQ(boxes[0].points.front(), wxPoint(159, 140));
    EXPECT_EQ(boxes[0].size, wxSize(58, 23));
    EXPECT_EQ(boxes[1].points.front(), wxPoint(159, 161));
    // The body starts 21 below the top and ends at 161 + 99 = 260, the bottom of the shape. The
    // tab, 23 high, reaches 2 into it, so no gap shows between them.
    EXPECT_EQ(boxes[1].size, wxSize(82, 99));

    // The name is drawn in the tab, not in the body.
    const auto texts = Ops(*shape, true);
    auto name = std::find_if(texts.begin(), texts.end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::Text && op.text.Contains("Orders");
    });
    ASSERT_NE(name, texts.end());
    EXPECT_EQ(name->text, "Orders");
    EXPECT_EQ(name->points.front(), wxPoint(166, 142));
    // Counting every text that contains the name catches a second copy drawn in the body, which
    // the search above would miss.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const ShapeDrawOp& op) { return op.text.Contains("Orders"); }),
              1);
}

TEST_F(PackageShapeTest, LinesBesideTheTabEndOnTheBody)
{
    AX_PackageShape* shape = Place(File("Orders"));
    // Left 159, top 140, the tab reaches to 217.
    struct Case
    {
        double x2;
        double y2;
        double x3;
        double y3;
    };
    // Towards (300, 0) the line meets the top of the box at x 230, right of the tab, so the end
    // drops to the body's top at 161 and keeps its x. Towards (210, 0) it meets the top at x 203,
    // within the tab, and stays at 140. Straight down it ends on the bottom edge, 260.
    for (const Case& c : {Case{300.0, 0.0, 230.0, 161.0}, Case{210.0, 0.0, 203.0, 140.0},
                          Case{200.0, 400.0, 200.0, 260.0}}) {
        double x3 = 0.0;
        double y3 = 0.0;
        ASSERT_TRUE(shape->GetPerimeterPoint(200.0, 200.0, c.x2, c.y2, &x3, &y3));
        EXPECT_NEAR(x3, c.x3, 1e-6);
        EXPECT_NEAR(y3, c.y3, 1e-6);
    }
}

TEST_F(PackageShapeTest, RecordsStoreGlobalAndNeverIconMode)
{
    AX_PackageShape* shape = Place(File("Orders"));
    shape->SetGlobal(true);
    AX_PackageShape copy;
    shape->Copy(copy);
    EXPECT_TRUE(copy.IsGlobal());
    // The copy was never built or put on a canvas, so its tab text and width must come from Copy.
    EXPECT_EQ(copy.GetTabText(), "Orders");
    EXPECT_EQ(copy.GetTabWidth(), 58);
    EXPECT_TRUE(copy.IsEqual(*shape));
    copy.SetGlobal(false);
    EXPECT_FALSE(copy.IsEqual(*shape));

    MDiagramElement record{wxString()};
    shape->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("global", text));
    EXPECT_EQ(text, "true");
    AX_PackageShape read;
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsGlobal());
    // The off state has to be in the record, because a record that says nothing about autosize
    // turns it on.
    EXPECT_FALSE(read.GetAutosize());
    MDiagramElement again{wxString()};
    read.WriteLayout(again);
    EXPECT_TRUE(again.IsEqual(record));

    // No "autosize" means autosize on; "iconmode" is ignored.
    MDiagramElement old{wxString()};
    old.m_geometry = "x=10;y=20;width=100;height=80";
    old.SetTag("flags", "iconmode=true");
    old.SetTag("global", "false");
    // A new package has autosize off, so finding it on afterwards is the work of ReadLayout.
    AX_PackageShape fromOld;
    fromOld.ReadLayout(old);
    EXPECT_TRUE(fromOld.GetAutosize());
    EXPECT_FALSE(fromOld.GetIconMode());
    EXPECT_FALSE(fromOld.GetCompartmentsSuppressed());
    EXPECT_FALSE(fromOld.m_iconModeOption);
    EXPECT_FALSE(fromOld.IsGlobal());
}

} // namespace kv_test_i24a
