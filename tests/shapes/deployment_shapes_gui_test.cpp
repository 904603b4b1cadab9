// Component, artifact and node boxes: their derived sizes, outlines, where
// lines end on them, their keyword lines and what their layout records keep.

#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_NodeShape.h"

#include "model/MArtifact.h"
#include "model/MComponent.h"
#include "model/MDiagramElement.h"
#include "model/MNode.h"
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

// Files component, artifact and node elements in a model, places their shapes on a canvas and
// compares sizes, drawn operations, line ends, keyword texts and layout records with values worked
// out by hand. File must come before Place, since a shape is bound to its element by uuid. Rebuild
// then lays out the texts and may change the size, so tests of outlines leave it out and keep the
// size they passed. Drawing goes to a recording context whose operations are examined in the order
// they were drawn. Tests of derived sizes and records need no canvas and use loose shapes.
class DeploymentShapesTest : public ElementCanvasFixture
{
protected:
    // The default styles belong to the classes, not to one shape, so a style set by one test would
    // still hold in the next. Setting all three afresh makes the order of the tests irrelevant.
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        AX_ComponentShape::SetDefaultStyle(AX_Style());
        AX_ArtifactShape::SetDefaultStyle(AX_Style());
        AX_NodeShape::SetDefaultStyle(AX_Style());
    }

    template <typename Element>
    Element* File(const wxString& name)
    {
        auto* element = new Element(name);
        // The element needs its uuid before a shape can be bound to it, because Place passes on
        // only the uuid.
        element->NewUuid();
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(Root()->AddOwned(element, true));
        return element;
    }

    // The shape bound to the element, centred on (x, y) and sized, on the
    // canvas.
    template <typename Shape>
    Shape* Place(MElement* element, double x, double y, double width, double height)
    {
        auto shape = std::make_unique<Shape>();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        shape->SetAttachmentSize(width, height);
        shape->SetWidth(width);
        shape->SetHeight(height);
        canvas->AddShape(shape.get());
        Shape* raw = shape.get();
        // The fixture owns the shapes and keeps them alive until the test object is destroyed; the
        // canvas is given only a plain pointer. The raw pointer is taken before the move, which
        // empties the local unique_ptr.
        placed.emplace_back(std::move(shape));
        return raw;
    }

    // Keeps the drawing order, so index 0 is the first operation of that kind. The outline tests
    // rely on this to tell the body from the lugs and the top face from the right one.
    static std::vector<ShapeDrawOp> OpsOf(const ShapeRecordingDC& dc, ShapeDrawOp::Kind kind)
    {
        std::vector<ShapeDrawOp> ops;
        std::copy_if(dc.Ops().begin(), dc.Ops().end(), std::back_inserter(ops),
                     [kind](const ShapeDrawOp& op) { return op.kind == kind; });
        return ops;
    }

    std::vector<std::unique_ptr<wxShape>> placed;
};

// --- derived sizes ---

struct LugCase
{
    const char* label;
    double width;
    double height;
    double lugWidth;
    double lugHeight;
};

class ComponentLugsTest : public DeploymentShapesTest, public ::testing::WithParamInterface<LugCase>
{
};

// A lug is a seventh of the width and a sixth of the height, within limits. The width is passed in
// while the height is taken from the shape, so SetHeight must come first.
TEST_P(ComponentLugsTest, LugsFollowTheBoxWithinTheirLimits)
{
    const LugCase& c = GetParam();
    AX_ComponentShape shape;
    shape.SetOldNotation(true);
    shape.SetHeight(c.height);
    EXPECT_DOUBLE_EQ(shape.GetLugWidth(c.width), c.lugWidth);
    EXPECT_DOUBLE_EQ(shape.GetLugHeight(), c.lugHeight);
    // The new notation has no lugs at all.
    shape.SetOldNotation(false);
    EXPECT_DOUBLE_EQ(shape.GetLugWidth(c.width), 0.0);
    EXPECT_DOUBLE_EQ(shape.GetLugHeight(), 0.0);
}

// 140 / 7 = 20 is used as it is, 500 / 7 is about 71 and is cut to 52, and 70 / 7 = 10 is raised
// to 16. For the heights, 48 / 6 = 8 and 120 / 6 = 20 stand, while 30 / 6 = 5 is raised to 8.
INSTANTIATE_TEST_SUITE_P(Widths, ComponentLugsTest,
                         ::testing::Values(LugCase{"seventh", 140.0, 48.0, 20.0, 8.0},
                                           LugCase{"widest", 500.0, 120.0, 52.0, 20.0},
                                           LugCase{"narrowest", 70.0, 30.0, 16.0, 8.0}),
                         [](const auto& info) { return std::string(info.param.label); });

struct DepthCase
{
    const char* label;
    double width;
    double height;
    double depth;
};

class NodeDepthTest : public DeploymentShapesTest, public ::testing::WithParamInterface<DepthCase>
{
};

// The depth is the same in both directions and stays between 8 and 16: 148 / 10 = 14.8 stands, 60
// / 10 = 6 is raised to 8 and 400 / 10 = 40 is cut to 16.
TEST_P(NodeDepthTest, DepthIsATenthOfTheShorterSideWithinLimits)
{
    const DepthCase& c = GetParam();
    AX_NodeShape shape;
    shape.SetWidth(c.width);
    shape.SetHeight(c.height);
    EXPECT_DOUBLE_EQ(shape.GetDepthX(), c.depth);
    EXPECT_DOUBLE_EQ(shape.GetDepthY(), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NodeDepthTest,
                         ::testing::Values(DepthCase{"defaultSize", 212.0, 148.0, 14.8},
                                           DepthCase{"thin", 60.0, 300.0, 8.0},
                                           DepthCase{"large", 400.0, 400.0, 16.0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DeploymentShapesTest, NewShapesCarryTheirKindElementAndFlags)
{
    AX_ComponentShape component;
    AX_ArtifactShape artifact;
    AX_NodeShape node;
    EXPECT_EQ(component.GetSymbolKind(), SymbolKind::Component);
    EXPECT_EQ(artifact.GetSymbolKind(), SymbolKind::Artifact);
    EXPECT_EQ(node.GetSymbolKind(), SymbolKind::Node);
    EXPECT_EQ(component.GetSavedElement()->GetKind(), MKind::Component);
    EXPECT_EQ(artifact.GetSavedElement()->GetKind(), MKind::Artifact);
    EXPECT_EQ(node.GetSavedElement()->GetKind(), MKind::Node);
    EXPECT_TRUE(component.GetAutosize());
    EXPECT_TRUE(artifact.GetAutosize());
    // A node starts at a fixed 212 by 148 and doesn't fit itself to its texts, unlike the other
    // two kinds.
    EXPECT_FALSE(node.GetAutosize());
    EXPECT_DOUBLE_EQ(node.GetWidth(), 212.0);
    EXPECT_DOUBLE_EQ(node.GetHeight(), 148.0);
    // The casts give the list one pointer type; the element type of a braced list can't be deduced
    // from three different ones.
    for (const AX_ElementShape* shape : {static_cast<AX_ElementShape*>(&component),
                                         static_cast<AX_ElementShape*>(&artifact),
                                         static_cast<AX_ElementShape*>(&node)}) {
        EXPECT_FALSE(shape->m_attributesVisible);
        EXPECT_FALSE(shape->m_operationsVisible);
        EXPECT_FALSE(shape->GetIconMode());
        EXPECT_FALSE(shape->m_iconModeOption);
    }
}

TEST_F(DeploymentShapesTest, EachKindTakesItsOwnClassStyle)
{
    AX_Style red;
    red.SetFillColour(*wxRED);
    // Set before the shapes are made, since a new shape is expected to start with its class's
    // style. The component must not turn red, which shows that each class keeps a default of its
    // own.
    AX_NodeShape::SetDefaultStyle(red);
    AX_NodeShape node;
    AX_ComponentShape component;
    EXPECT_EQ(node.GetStyle().GetFillColour(), *wxRED);
    EXPECT_EQ(node.GetClassStyle().GetFillColour(), *wxRED);
    EXPECT_NE(component.GetStyle().GetFillColour(), *wxRED);
}

// --- outlines ---

TEST_F(DeploymentShapesTest, NodeDrawsFrontTopAndGreyRightFace)
{
    // Half of 212 by 148 around (200, 200) gives the edges. The front face gives up the depth at
    // the top and right: it starts at 126 + 14.8 = 140.8 and measures 197.2 by 133.2. That 140.8
    // becomes 141 in the rectangle but 140 in the polygons, so the two can't be compared to the
    // pixel.
    AX_NodeShape* node = Place<AX_NodeShape>(File<MNode>("Server"), 200.0, 200.0, 212.0, 148.0);
    ShapeRecordingDC dc;
    node->OnDraw(dc);
    // left 94, top 126, right 306, bottom 274, depth 14.8.
    const auto rectangles = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    // Only the first rectangle is checked, as the front face is drawn before any other.
    ASSERT_FALSE(rectangles.empty());
    EXPECT_EQ(rectangles.front().points.front(), wxPoint(94, 141));
    EXPECT_EQ(rectangles.front().size, wxSize(197, 133));
    const auto polygons = OpsOf(dc, ShapeDrawOp::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].points,
              (std::vector<wxPoint>{{95, 140}, {108, 126}, {306, 126}, {291, 140}}));
    EXPECT_EQ(polygons[1].points,
              (std::vector<wxPoint>{{291, 140}, {306, 126}, {306, 258}, {291, 273}}));
    EXPECT_EQ(polygons[1].brush.GetColour(), wxLIGHT_GREY_BRUSH->GetColour());
    EXPECT_NE(polygons[0].brush.GetColour(), wxLIGHT_GREY_BRUSH->GetColour());
}

TEST_F(DeploymentShapesTest, OldComponentDrawsBodyAndTwoLugsWithoutMark)
{
    // The body starts half a lug in, at 30 + 10 = 40, and is 10 narrower than the shape, so the
    // lugs stick out to the left. They are centred one third and two thirds down, at 85 and 115;
    // with a height of 15 their tops are at 77.5 and 107.5, rounded to 78 and 108.
    AX_ComponentShape* component =
        Place<AX_ComponentShape>(File<MComponent>("Engine"), 100.0, 100.0, 140.0, 90.0);
    component->SetOldNotation(true);
    ShapeRecordingDC dc;
    component->OnDraw(dc);
    // Lugs 20 x 15, a third of the height 30: left 30, top 55.
    const auto rectangles = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 3u);
    EXPECT_EQ(rectangles[0].points.front(), wxPoint(40, 55));
    EXPECT_EQ(rectangles[0].size, wxSize(130, 90));
    EXPECT_EQ(rectangles[1].points.front(), wxPoint(30, 78));
    EXPECT_EQ(rectangles[1].size, wxSize(20, 15));
    EXPECT_EQ(rectangles[2].points.front(), wxPoint(30, 108));
    EXPECT_EQ(rectangles[2].size, wxSize(20, 15));

    // The new notation: the box and the component mark in its corner.
    component->SetOldNotation(false);
    // Without clearing, the three rectangles of the old notation would be counted again. The four
    // expected now are the box and three for the mark.
    dc.ClearOps();
    component->OnDraw(dc);
    const auto marked = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_EQ(marked.size(), 4u);
    EXPECT_EQ(marked[0].points.front(), wxPoint(30, 55));
    EXPECT_EQ(marked[0].size, wxSize(140, 90));
    EXPECT_EQ(marked[1].size, wxSize(9, 12));
}

// --- where lines end ---

struct EndCase
{
    const char* label;
    bool node;       // else an old-notation component
    double farX;     // the other end of the line
    double farY;
    double endX;
    double endY;
};

class LineEndTest : public DeploymentShapesTest, public ::testing::WithParamInterface<EndCase>
{
};

// The line runs from the shape's centre towards the far point. The shapes aren't rebuilt, so their
// outlines are those of the sizes given here.
TEST_P(LineEndTest, LineEndsOnTheDrawnOutline)
{
    const EndCase& c = GetParam();
    AX_ElementShape* shape = nullptr;
    if (c.node) {
        shape = Place<AX_NodeShape>(File<MNode>("Server"), 200.0, 200.0, 212.0, 148.0);
    } else {
        auto* component =
            Place<AX_ComponentShape>(File<MComponent>("Engine"), 100.0, 100.0, 140.0, 90.0);
        component->SetOldNotation(true);
        shape = component;
    }
    double x = 0.0;
    double y = 0.0;
    shape->GetPerimeterPoint(shape->GetX(), shape->GetY(), c.farX, c.farY, &x, &y);
    EXPECT_NEAR(x, c.endX, 0.01);
    EXPECT_NEAR(y, c.endY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, LineEndTest,
    ::testing::Values(
        // Node 212 x 148 at (200, 200): the slanted corners cut x + y = 234.8
        // at the upper left and x + y = 565.2 at the lower right.
        EndCase{"nodeUpperLeftCorner", true, -12.0, 52.0, 102.7156, 132.0844},
        EndCase{"nodeLowerRightCorner", true, 412.0, 348.0, 297.2844, 267.9156},
        EndCase{"nodeLeftEdge", true, 0.0, 200.0, 94.0, 200.0},
        EndCase{"nodeUpperRightIsSquare", true, 412.0, 52.0, 306.0, 126.0},
        // Old component 140 x 90 at (100, 100): body from x 40, upper lug
        // 30..50 x 77.5..92.5, lower lug 107.5..122.5.
        EndCase{"componentBetweenLugs", false, -100.0, 100.0, 40.0, 100.0},
        EndCase{"componentUpperLug", false, -100.0, 57.142857, 30.0, 83.0102},
        EndCase{"componentRightEdge", false, 300.0, 100.0, 170.0, 100.0}),
    [](const auto& info) { return std::string(info.param.label); });

// --- texts ---

TEST_F(DeploymentShapesTest, EmptyStereotypeShowsTheKindKeywordExceptOldComponents)
{
    // None of the elements is given a stereotype, so a keyword found here comes from the shape's
    // kind. A node shows none.
    auto* component =
        Place<AX_ComponentShape>(File<MComponent>("Engine"), 100.0, 100.0, 62.0, 48.0);
    auto* artifact = Place<AX_ArtifactShape>(File<MArtifact>("app.jar"), 300.0, 100.0, 66.0, 48.0);
    auto* node = Place<AX_NodeShape>(File<MNode>("Server"), 300.0, 300.0, 212.0, 148.0);
    Rebuild(*component);
    Rebuild(*artifact);
    Rebuild(*node);
    EXPECT_EQ(component->GetRegion(AX_ElementShape::kKeywordRegion)->GetText(), "<<component>>");
    EXPECT_EQ(artifact->GetRegion(AX_ElementShape::kKeywordRegion)->GetText(), "<<artifact>>");
    EXPECT_EQ(node->GetRegion(AX_ElementShape::kKeywordRegion)->GetText(), "");
    component->SetOldNotation(true);
    // The region texts are made by the rebuild, so a change of notation must be followed by one
    // before they are read.
    Rebuild(*component);
    EXPECT_EQ(component->GetRegion(AX_ElementShape::kKeywordRegion)->GetText(), "");
}

TEST_F(DeploymentShapesTest, TextsMoveAsideForLugsAndBelowTheNodesTopFace)
{
    // Gives the position of the first text drawn with exactly these words, or (-1, -1) if there is
    // none; the asserts on that value keep a missing text from being taken for a position.
    auto textOf = [](const ShapeRecordingDC& dc, const wxString& text) {
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Text && op.text == text)
                return op.points.front();
        return wxPoint(-1, -1);
    };
    auto* component =
        Place<AX_ComponentShape>(File<MComponent>("Engine"), 200.0, 100.0, 140.0, 90.0);
    // With autosizing on, the change of notation would also change the width and so move the
    // texts. Fixed at 140, the lugs are 20 wide and the shift of 20 / 4 = 5 is their effect alone.
    component->SetAutosize(false);
    Rebuild(*component);
    ShapeRecordingDC plain;
    component->OnDrawContents(plain);
    component->SetOldNotation(true);
    Rebuild(*component);
    ASSERT_DOUBLE_EQ(component->GetWidth(), 140.0);
    ShapeRecordingDC lugs;
    component->OnDrawContents(lugs);
    // Lugs 20 wide: the texts move a quarter of that to the right.
    const wxPoint before = textOf(plain, "Engine");
    const wxPoint after = textOf(lugs, "Engine");
    ASSERT_NE(before, wxPoint(-1, -1));
    EXPECT_EQ(after.x - before.x, 5);

    // The node's first band starts below the top face: depth 14.8 plus 4.
    auto* node = Place<AX_NodeShape>(File<MNode>("Server"), 300.0, 300.0, 212.0, 148.0);
    Rebuild(*node);
    ShapeRecordingDC nodeDc;
    node->OnDrawContents(nodeDc);
    const wxPoint name = textOf(nodeDc, "Server");
    ASSERT_NE(name, wxPoint(-1, -1));
    // The node's top edge is 300 - 74 = 226, so the bound is 244.8, cut to 244 for comparison with
    // whole pixels.
    EXPECT_GE(name.y, static_cast<int>(226.0 + 14.8 + 4.0));
}

// The name sets the width, as its 17 characters are more than the 13 of the keyword. The 62 by 48
// given to Place has no effect on the result, because the component still autosizes.
TEST_F(DeploymentShapesTest, ComponentGrowsForItsNameAndLugs)
{
    // 7 pixels per character: "LongComponentName" measures 119 + 4.
    auto* component = Place<AX_ComponentShape>(File<MComponent>("LongComponentName"), 200.0,
                                               100.0, 62.0, 48.0);
    Rebuild(*component);
    const double newWidth = component->GetWidth();
    // 123 for the text and 12 for the margins make 135, and the last 9 bring it to 144. The same
    // 135 is what the lugs are measured from in the old notation.
    EXPECT_DOUBLE_EQ(newWidth, 123.0 + 12.0 + 9.0);
    component->SetOldNotation(true);
    Rebuild(*component);
    // An autosized box starts from nothing, so the lugs are those of the
    // text's own width (135 / 7).
    EXPECT_DOUBLE_EQ(component->GetWidth(), 135.0 + 135.0 / 7.0 + 9.0);
}

// A node's own size is the lower limit. "Srv" needs 54 by 28, less than 62 by 48, and nothing
// changes; the longer name needs 173 and only then does the box widen. The depth is 8 in both,
// since a tenth of the height 48 is below the lower limit.
TEST_F(DeploymentShapesTest, NodeGrowsOnlyWhenItsTextsNeedMoreThanItsBox)
{
    auto* node = Place<AX_NodeShape>(File<MNode>("Srv"), 300.0, 300.0, 62.0, 48.0);
    Rebuild(*node);
    // 21 + 4 + 12 + depth 8 + 9 wide; one name line of 13 plus the base 1, the
    // depth 8 and 6 below the top face high: the box is big enough.
    EXPECT_DOUBLE_EQ(node->GetWidth(), 62.0);
    EXPECT_DOUBLE_EQ(node->GetHeight(), 48.0);
    auto* wide = Place<AX_NodeShape>(File<MNode>("ApplicationServerOne"), 300.0, 300.0, 62.0,
                                     48.0);
    Rebuild(*wide);
    // 20 characters: 140 + 4 + 12 + depth 8 + 9.
    EXPECT_DOUBLE_EQ(wide->GetWidth(), 173.0);
}

// --- layout records ---

struct RecordCase
{
    const char* label;
    const char* shapeClass;
    bool autosizeAfterRead;
};

class DeploymentRecordTest : public DeploymentShapesTest,
                             public ::testing::WithParamInterface<RecordCase>
{
};

// The same flag is written for all three kinds and read into a fresh shape, so a difference in the
// result comes from the kind. Components and nodes come back without autosize, artifacts keep it.
TEST_P(DeploymentRecordTest, ShapeSavedWithAutosizeOnReadsBackAsTheKindDecides)
{
    const RecordCase& c = GetParam();
    // The shape is made from its class name through the run-time class information of wxWidgets,
    // so the names in the cases must match the registered classes exactly. The caller owns the
    // object.
    std::unique_ptr<wxObject> made(wxClassInfo::FindClass(c.shapeClass)->CreateObject());
    ASSERT_TRUE(made);
    auto* shape = dynamic_cast<AX_ElementShape*>(made.get());
    ASSERT_NE(shape, nullptr);
    // Needed for the node, which starts without autosize; otherwise its false after reading would
    // prove nothing.
    shape->SetAutosize(true);
    MDiagramElement record{wxString()};
    shape->WriteLayout(record);
    std::unique_ptr<wxObject> readMade(wxClassInfo::FindClass(c.shapeClass)->CreateObject());
    auto* read = dynamic_cast<AX_ElementShape*>(readMade.get());
    read->ReadLayout(record);
    EXPECT_EQ(read->GetAutosize(), c.autosizeAfterRead);
    EXPECT_FALSE(read->GetIconMode());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeploymentRecordTest,
                         ::testing::Values(RecordCase{"component", "AX_ComponentShape", false},
                                           RecordCase{"node", "AX_NodeShape", false},
                                           RecordCase{"artifact", "AX_ArtifactShape", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DeploymentShapesTest, ComponentRecordSaysTheAutosizeItLoadsWith)
{
    // A live component autosizes, but its record already says what a loaded
    // one does, so reopening and saving again writes the same record.
    AX_ComponentShape shape;
    ASSERT_TRUE(shape.GetAutosize());
    MDiagramElement record{wxString()};
    shape.WriteLayout(record);
    // Writing the record must not alter the live shape: only the record says false, and the
    // component on the screen goes on autosizing.
    EXPECT_TRUE(shape.GetAutosize());
    wxString flags;
    ASSERT_TRUE(record.GetTag("flags", flags));
    EXPECT_TRUE(flags.Contains("autosize=false")) << flags;
    AX_ComponentShape read;
    read.ReadLayout(record);
    EXPECT_FALSE(read.GetAutosize());
    MDiagramElement again{wxString()};
    read.WriteLayout(again);
    wxString flagsAgain;
    again.GetTag("flags", flagsAgain);
    // The whole flags text is compared, so another flag that changed on the way through a load and
    // a save would be noticed too.
    EXPECT_EQ(flagsAgain, flags);
}

TEST_F(DeploymentShapesTest, OldNotationTravelsInTheRecordAndWithCopies)
{
    AX_ComponentShape shape;
    shape.SetOldNotation(true);
    MDiagramElement record{wxString()};
    shape.WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("oldicon", text));
    EXPECT_EQ(text, "true");
    AX_ComponentShape read;
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsOldNotation());
    AX_ComponentShape copy;
    // Copy fills its argument from the shape it is called on, so the flag goes from shape to copy.
    shape.Copy(copy);
    EXPECT_TRUE(copy.IsOldNotation());

    // Switched back, the tag leaves the record; a record without it leaves
    // the flag alone.
    shape.SetOldNotation(false);
    // Written into the same record on purpose: the tag from the first writing is still there, so
    // WriteLayout has to remove it and not merely leave it out.
    shape.WriteLayout(record);
    EXPECT_FALSE(record.GetTag("oldicon", text));
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsOldNotation());
}

} // namespace kv_test_i24b
