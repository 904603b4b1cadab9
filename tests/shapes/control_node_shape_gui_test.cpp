// Control nodes: the figure, size, element and label of every node type,
// changing the type, where lines end, the sizing handles, the object node's
// compartments and the layout record, drawn on a recording context and on
// real bitmaps.

#include "ActivityCanvasFixture.h"

#include "model/MControlNode.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes_framework/wxControlPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kv_test_activity {
namespace {

// Gives the tests a filed control node element and a shape bound to it, then checks what the
// shape's type decides. The type fixes the symbol kind, the saved element's node kind, the size,
// and whether the name stands in a label under the figure or inside a box. Most tests go through
// PlaceNode, which sets the type, binds and places the shape and draws it once; label checks
// depend on that drawing. Others use a loose shape that is on no canvas, to look at its saved
// element or its layout record alone. Positions are centres, so an edge is half the size away from
// them.
class ControlNodes : public ActivityCanvasFixture
{
protected:
    MControlNode* FileNode(int nodeKind, const wxString& name)
    {
        return File(new MControlNode(nodeKind, name));
    }
    // The type is set before the shape is bound and placed, so the first drawing already shows the
    // wanted figure. The default centre (100, 100) is what the expected coordinates in the diamond
    // and line end tests are worked out from.
    AX_ControlNodeShape* PlaceNode(unsigned char type, MControlNode* element, double x = 100.0,
                                   double y = 100.0)
    {
        auto shape = std::make_unique<AX_ControlNodeShape>();
        shape->SetNodeType(type);
        AX_ControlNodeShape* placed = Place(std::move(shape), element, x, y);
        // The first drawing makes the name label of the small figures.
        ShapeRecordingDC dc;
        placed->Draw(dc);
        return placed;
    }
};

struct TypeCase
{
    const char* label;
    unsigned char type;
    int symbolKind;
    int nodeKind;
    const char* name;
    double size;
    // Stands for two things that go together: the shape is in icon mode, and it has a separate
    // name label once drawn. The other field, label, only names the case.
    bool label_;
};
class NodeTypes : public ControlNodes, public ::testing::WithParamInterface<TypeCase>
{
};

// Checks a loose shape first, then a placed one. The loose one shows that the type alone gives the
// saved element and the symbol kind; the placed one has been drawn, so its label can be examined.
TEST_P(NodeTypes, TheTypeGivesKindElementSizeAndLabel)
{
    const TypeCase& c = GetParam();
    AX_ControlNodeShape fresh;
    fresh.SetNodeType(c.type);
    EXPECT_EQ(fresh.GetSymbolKind(), c.symbolKind);
    auto* saved = dynamic_cast<MControlNode*>(fresh.GetSavedElement());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetKind(), MKind::ControlNode);
    EXPECT_EQ(saved->m_nodeKind, c.nodeKind);
    // The caller owns the element that CreateMetaElement returns, hence the unique_ptr.
    // GetSavedElement gives a plain pointer that the test doesn't delete.
    std::unique_ptr<MElement> made(fresh.CreateMetaElement());
    EXPECT_EQ(made->GetName(), c.name);
    EXPECT_EQ(static_cast<MControlNode*>(made.get())->m_nodeKind, c.nodeKind);

    AX_ControlNodeShape* shape = PlaceNode(c.type, FileNode(c.nodeKind, "n"));
    EXPECT_DOUBLE_EQ(shape->GetWidth(), c.size);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), c.size);
    EXPECT_EQ(shape->GetIconMode(), c.label_);
    // Stops the test on a mismatch, because the lines below follow the label pointer whenever the
    // case expects one.
    ASSERT_EQ(shape->GetNameLabel() != nullptr, c.label_);
    if (c.label_) {
        // The name stands under the figure.
        EXPECT_EQ(shape->GetNameLabel()->GetRegion(0)->GetText(), "n");
        EXPECT_GT(shape->GetNameLabel()->GetY(), shape->GetY() + c.size / 2.0);
    }
}

// The shape's type and the element's node kind are two separate numberings: types 1, 3, 4, 5, 6 go
// with node kinds 2, 3, 4, 0, 5. They agree only for the two final nodes, so one must not be
// passed for the other.
INSTANTIATE_TEST_SUITE_P(
    Types, NodeTypes,
    ::testing::Values(TypeCase{"initial", 1, SymbolKind::InitialNode, 2, "Initial node", 12.0, true},
                      TypeCase{"activityFinal", 3, SymbolKind::ActivityFinal, 3, "Activity final", 18.0, true},
                      TypeCase{"flowFinal", 4, SymbolKind::FlowFinal, 4, "Flow final", 18.0, true},
                      TypeCase{"decision", 5, SymbolKind::DecisionNode, 0, "Decision node", 25.0, true},
                      TypeCase{"objectNode", 6, SymbolKind::ObjectNode, 5, "Object node", 42.0, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The new element takes everything of the old one but keeps its own kind
// and node kind: a decision made of an initial node is a decision.
TEST_F(ControlNodes, ChangingTheTypeKeepsTheContentsButNotTheNodeKind)
{
    AX_ControlNodeShape shape;
    MElement* initial = shape.GetSavedElement();
    initial->SetName("start");
    initial->m_documentation = "where it begins";
    initial->NewUuid();
    // Taken as a copy before the type changes, because a different element is saved afterwards.
    // The pointer to the initial node isn't used after that point either; the checks compare with
    // literals and this copy.
    const wxString uuid = initial->GetUuid();
    static_cast<MControlNode*>(initial)->m_actions = "wait";

    shape.SetNodeType(AX_ControlNodeShape::kDecisionNode);
    auto* decision = dynamic_cast<MControlNode*>(shape.GetSavedElement());
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->GetKind(), MKind::ControlNode);
    EXPECT_EQ(decision->m_nodeKind, 0);
    EXPECT_EQ(decision->GetName(), "start");
    EXPECT_EQ(decision->m_documentation, "where it begins");
    EXPECT_EQ(decision->m_actions, "wait");
    EXPECT_EQ(decision->GetUuid(), uuid);
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::DecisionNode);

    // A type without a row leaves no element.
    shape.SetNodeType(9);
    // An unknown type drops the element but leaves the symbol kind of the last known type, here
    // the decision. The minimum size doesn't stay at the decision's 25 but falls back to 18 by 18.
    EXPECT_EQ(shape.GetSavedElement(), nullptr);
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::DecisionNode);
    double width = 0.0;
    double height = 0.0;
    shape.GetMinSize(&width, &height);
    EXPECT_DOUBLE_EQ(width, 18.0);
    EXPECT_DOUBLE_EQ(height, 18.0);
}

// Leaving the small figures removes the label at once, while coming back only switches icon mode
// on. The label itself is made by the next drawing, so between SetNodeType and Draw an initial
// node has none.
TEST_F(ControlNodes, ObjectNodeLosesTheLabelAndGetsItBackAsAnInitialNode)
{
    MControlNode* element = FileNode(2, "begin");
    AX_ControlNodeShape* shape = PlaceNode(AX_ControlNodeShape::kInitialNode, element);
    ASSERT_TRUE(shape->GetNameLabel());
    shape->SetNodeType(AX_ControlNodeShape::kObjectNode);
    EXPECT_FALSE(shape->GetNameLabel());
    EXPECT_FALSE(shape->GetIconMode());
    // The width follows the name only after a rebuild: "begin" gives 35 + 4 + 12 = 51, while the
    // height stays at the object node's 42.
    Rebuild(*shape);
    // A box as wide as its name needs: 5 characters of 7, 4 and the margins.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 5 * 7 + 4 + 12.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 42.0);
    EXPECT_TRUE(FindOp(Record(*shape, true), ShapeDrawOp::Kind::Text, "begin"));

    shape->SetNodeType(AX_ControlNodeShape::kInitialNode);
    EXPECT_TRUE(shape->GetIconMode());
    EXPECT_FALSE(shape->GetNameLabel());
    ShapeRecordingDC dc;
    shape->Draw(dc);
    ASSERT_TRUE(shape->GetNameLabel());
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 12.0);
    EXPECT_TRUE(FindOp(dc.Ops(), ShapeDrawOp::Kind::Ellipse));
}

// The box is 25 by 25, so its half is 12.5: the diamond reaches 3 beyond it at the top and bottom
// and stays 1 inside it at the sides. The points run top, left, bottom, right. Halves are rounded
// up, 84.5 to 85 and 115.5 to 116, so the top seems one pixel nearer to the centre than the
// bottom.
TEST_F(ControlNodes, DecisionDiamondIsTallerThanItsBox)
{
    AX_ControlNodeShape* shape = PlaceNode(AX_ControlNodeShape::kDecisionNode, FileNode(0, "?"));
    const auto diamond = FindOp(Record(*shape, false), ShapeDrawOp::Kind::Polygon);
    ASSERT_TRUE(diamond);
    // 15.5 above and below the centre, 11.5 to the sides, rounded.
    EXPECT_EQ(diamond->points, (std::vector<wxPoint>{{100, 85}, {89, 100}, {100, 116}, {112, 100}}));
    EXPECT_EQ(diamond->brush.GetColour(), *wxWHITE);
}

struct EndCase
{
    const char* label;
    unsigned char type;
    double towardX;
    double towardY;
    double x;
    double y;
};
class NodeLineEnds : public ControlNodes, public ::testing::WithParamInterface<EndCase>
{
};

// Each line starts at the shape's centre and aims at the far point. The element has node kind 0 in
// every case, so the differing ends come from the shape's type and not from its element.
TEST_P(NodeLineEnds, LinesEndOnTheFigure)
{
    const EndCase& c = GetParam();
    AX_ControlNodeShape* shape = PlaceNode(c.type, FileNode(0, "n"));
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(shape->GetPerimeterPoint(100.0, 100.0, c.towardX, c.towardY, &x, &y));
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
}

// The round figures and the box end at half their size: 12 / 2 = 6 gives 106, 18 / 2 = 9 gives 109
// and 42 / 2 = 21 gives 121. The decision is the exception, with different distances to the side
// and upwards.
INSTANTIATE_TEST_SUITE_P(
    Types, NodeLineEnds,
    ::testing::Values(
        // From the side: the diamond's corner 11.5 away.
        EndCase{"decisionFromTheSide", 5, 300.0, 100.0, 111.5, 100.0},
        // Nearly straight from above: on the circle of 13.5.
        EndCase{"decisionNearlyVertical", 5, 100.0, -200.0, 100.0, 86.5},
        EndCase{"initialNode", 1, 100.0, 300.0, 100.0, 106.0},
        EndCase{"flowFinal", 4, 300.0, 100.0, 109.0, 100.0},
        EndCase{"objectNode", 6, 300.0, 100.0, 121.0, 100.0}),
    [](const auto& info) { return std::string(info.param.label); });

// The small figures have four handles, top, right, bottom, left; however
// often they are reset there stays one set, as there does for an object
// node's eight.
TEST_F(ControlNodes, ResettingTheHandlesLeavesOneSet)
{
    for (unsigned char type : {AX_ControlNodeShape::kDecisionNode, AX_ControlNodeShape::kObjectNode}) {
        // The cast makes the trace print a number; an unsigned char would be written as a
        // character.
        SCOPED_TRACE(int(type));
        AX_ControlNodeShape* shape = PlaceNode(type, FileNode(0, "n"));
        ShapeRecordingDC dc;
        shape->Select(true, &dc);
        const size_t expected = type == AX_ControlNodeShape::kObjectNode ? 8u : 4u;
        ASSERT_EQ(shape->GetControlPoints().size(), expected);
        for (int i = 0; i < 3; ++i)
            shape->ResetControlPoints();
        EXPECT_EQ(shape->GetControlPoints().size(), expected);
        // The diagram keeps its own list of handles, so a reset that cleared only the shape's list
        // would leave old ones behind there. The owner is compared because the list belongs to the
        // whole diagram, not to one shape.
        size_t onCanvas = 0;
        for (wxControlPoint* handle : canvas->GetDiagram()->ControlPoints())
            if (handle->GetOwner() == shape)
                ++onCanvas;
        EXPECT_EQ(onCanvas, expected);
        if (type == AX_ControlNodeShape::kDecisionNode) {
            // Fetched after the resets, so that the offsets are read from the current handles.
            // Offsets count from the centre with y growing downwards, which makes the top and left
            // ones negative.
            const auto& handles = shape->GetControlPoints();
            // 25 + 6 + 2 = 33 across: half of it from the centre.
            EXPECT_DOUBLE_EQ(handles[0]->m_yoffset, -16.5);
            EXPECT_DOUBLE_EQ(handles[1]->m_xoffset, 16.5);
            EXPECT_DOUBLE_EQ(handles[2]->m_yoffset, 16.5);
            EXPECT_DOUBLE_EQ(handles[3]->m_xoffset, -16.5);
            EXPECT_EQ(handles[0]->GetType(), 1);
            EXPECT_EQ(handles[1]->GetType(), 2);
        }
        shape->Select(false, &dc);
    }
}

// Only the keyword to the tagged values are drawn, from 14 below the top.
TEST_F(ControlNodes, ObjectNodeDrawsItsTextsFromFourteenBelowTheTop)
{
    MControlNode* element = FileNode(5, "Order");
    element->SetStereotype("datastore");
    // A text that occurs nowhere else, so that finding it among the drawn texts could only mean
    // that the actions were drawn.
    element->m_actions = "hidden details";
    AX_ControlNodeShape* shape = PlaceNode(AX_ControlNodeShape::kObjectNode, element);
    const auto ops = Record(*shape, true);
    const auto keyword = FindOp(ops, ShapeDrawOp::Kind::Text, "<<datastore>>");
    const auto name = FindOp(ops, ShapeDrawOp::Kind::Text, "Order");
    ASSERT_TRUE(keyword);
    ASSERT_TRUE(name);
    EXPECT_FALSE(FindOp(ops, ShapeDrawOp::Kind::Text, "hidden details"));
    const double top = shape->GetY() - shape->GetHeight() / 2.0;
    EXPECT_GE(keyword->points.front().y, top + 14.0);
    EXPECT_GT(name->points.front().y, keyword->points.front().y);
    // No line is drawn between the compartments either.
    EXPECT_FALSE(FindOp(ops, ShapeDrawOp::Kind::Line));
}

struct RecordCase
{
    const char* label;
    const char* cnodetype; // null: absent
    unsigned char type;
    bool element;
};
class NodeRecords : public ControlNodes, public ::testing::WithParamInterface<RecordCase>
{
};

// Every record carries the initial node's symbol kind, yet the types read differ, so the cnodetype
// tag decides. Without the tag the type is 0 and there is no element, and that 0 is still written
// back.
TEST_P(NodeRecords, TheRecordKeepsTheType)
{
    const RecordCase& c = GetParam();
    MDiagramElement record{wxString()};
    record.m_geometry = "x=100;y=100";
    record.m_symbolKind = SymbolKind::InitialNode;
    if (c.cnodetype)
        record.SetTag("cnodetype", c.cnodetype);
    AX_ControlNodeShape shape;
    shape.ReadLayout(record);
    EXPECT_EQ(shape.GetNodeType(), c.type);
    EXPECT_EQ(shape.GetSavedElement() != nullptr, c.element);
    MDiagramElement written{wxString()};
    shape.WriteLayout(written);
    // Starts at a value no case expects, so that a tag that wasn't read can't pass for type 0.
    int type = -1;
    ASSERT_TRUE(written.GetTagInt("cnodetype", type));
    EXPECT_EQ(type, c.type);
}

INSTANTIATE_TEST_SUITE_P(Tags, NodeRecords,
                         ::testing::Values(RecordCase{"decision", "5", 5, true},
                                           RecordCase{"objectNode", "6", 6, true},
                                           RecordCase{"absent", nullptr, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct PixelCase
{
    const char* label;
    unsigned char type;
    std::vector<std::pair<wxPoint, wxColour>> probes;
};
class NodePixels : public ControlNodes, public ::testing::WithParamInterface<PixelCase>
{
};

// Each figure centred on (100, 60), named with a blank so that no text
// covers it.
TEST_P(NodePixels, TheFigureReachesTheBitmap)
{
    const PixelCase& c = GetParam();
    AX_ControlNodeShape* shape = PlaceNode(c.type, FileNode(0, " "), 100.0, 60.0);
    const wxImage image = Paint(*shape);
    for (const auto& [p, colour] : c.probes)
        EXPECT_TRUE(Near(At(image, p.x, p.y), colour)) << p.x << "," << p.y << " " << At(image, p.x, p.y).GetAsString();
}

INSTANTIATE_TEST_SUITE_P(
    Types, NodePixels,
    ::testing::Values(
        PixelCase{"initialFilledBlack", 1, {{{100, 60}, *wxBLACK}, {{95, 55}, kBackground}, {{108, 60}, kBackground}}},
        PixelCase{"activityFinalRing", 3, {{{100, 60}, *wxBLACK}, {{92, 60}, *wxWHITE}, {{111, 60}, kBackground}}},
        PixelCase{"flowFinalCross", 4, {{{100, 60}, *wxBLACK}, {{100, 53}, *wxWHITE}, {{95, 55}, *wxBLACK}}},
        PixelCase{"decisionDiamond", 5, {{{100, 60}, *wxWHITE}, {{100, 47}, *wxWHITE}, {{91, 48}, kBackground}}},
        PixelCase{"objectNodeBox", 6, {{{100, 60}, kFill}, {{82, 42}, kFill}, {{78, 60}, kBackground}}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace kv_test_activity
