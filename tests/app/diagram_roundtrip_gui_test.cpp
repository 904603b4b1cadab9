// A class diagram drawn on the real program with the Insert tools and the
// line gesture (a class, an interface, a note, a text, a note link and one
// line of every relationship tool of the class palette) is saved into the
// model file, reopened with its diagram and saved again: the diagram part of
// the two files is the same, byte for byte.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MDiagram.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes/AX_TextShape.h"
#include "shapes/ShapeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

TEST_F(Shell, DrawnClassDiagramSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();

    auto place = [&](int toolId, double x, double y) {
        return PlaceWithTool(diagram, toolId, x, y);
    };
    wxShape* order = place(120, 100, 100);
    wxShape* line = place(120, 400, 100);
    wxShape* priced = place(121, 250, 320);
    wxShape* note = place(CommandId::kInsertNote, 550, 320);
    wxShape* text = place(CommandId::kInsertText, 100, 450);
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(order));
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(line));
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(priced));
    ASSERT_NE(line, order);
    ASSERT_NE(priced, line);
    ASSERT_TRUE(dynamic_cast<AX_NoteShape*>(note));
    ASSERT_TRUE(dynamic_cast<AX_TextShape*>(text));
    auto lineCount = [](AX_Diagram* shown) {
        size_t count = 0;
        for (wxShape* shape : *shown->GetShapeList())
            if (dynamic_cast<wxLineShape*>(shape))
                ++count;
        return count;
    };

    // One line of every relationship tool of the class palette, and a note
    // link; each gesture adds exactly one line.
    const struct
    {
        int tool;
        wxShape* from;
        wxShape* to;
    } lines[] = {
        {160, order, line},   // Dependency
        {161, order, line},   // Association
        {162, line, order},   // Aggregation
        {163, order, priced}, // Composition
        {164, line, order},   // Generalization
        {165, line, priced},  // Realization
        {171, priced, order}, // Nesting link
        {CommandId::kInsertNoteLink, note, priced},
    };
    size_t expected = 0;
    for (const auto& drawn : lines) {
        DrawLine(view, drawn.tool, drawn.from, drawn.to);
        ++expected;
        ASSERT_EQ(lineCount(diagram), expected) << "tool " << drawn.tool;
    }
    // The drawn shapes stay selected, with their handles in the list; the
    // reopened diagram has nothing selected. Both hold the same shapes.
    auto primaryCount = [](AX_Diagram* shown) {
        return std::count_if(shown->GetShapeList()->begin(), shown->GetShapeList()->end(),
                             [](const wxShape* shape) { return IsPrimaryShape(shape); });
    };
    const auto shapes = primaryCount(diagram);
    EXPECT_GT(diagram->GetShapeList()->size(), static_cast<size_t>(shapes));

    const wxString first = SaveModel("orders.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());

    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(lineCount(reopened), expected);
    EXPECT_EQ(primaryCount(reopened), shapes);
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    EXPECT_EQ(again.length(), saved.length());
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
}

// Each relationship tool of the class palette drawn with the drag gesture
// between two classes of the real program: one undo gives back the records of
// before the line and takes its element away, one redo the records of after
// it, record by record.
TEST_F(Shell, EachRelationshipLineIsUndoneAndRedoneRecordByRecord)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Lines");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    auto place = [&](int toolId, double x, double y) {
        return PlaceWithTool(diagram, toolId, x, y);
    };
    wxShape* order = place(120, 100, 100);
    wxShape* item = place(120, 400, 300);
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(order));
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(item));

    const struct
    {
        int tool;
        const char* name;
    } tools[] = {{160, "Dependency"},     {161, "Association"},   {162, "Aggregation"},
                 {163, "Composition"},    {164, "Generalization"}, {165, "Realization"},
                 {171, "Nesting link"}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.name);
        const std::vector<std::string> before = StoredRecords(diagram, Models());
        DrawLine(view, tool.tool, item, order);
        const std::vector<std::string> after = StoredRecords(diagram, Models());
        ASSERT_EQ(after.size(), before.size() + 1);

        SendMenu(view->GetFrame(), DiagramCommand::Undo);
        const std::vector<std::string> undone = StoredRecords(diagram, Models());
        ASSERT_EQ(undone.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(undone[i], before[i]) << "record " << i;

        SendMenu(view->GetFrame(), DiagramCommand::Redo);
        const std::vector<std::string> redone = StoredRecords(diagram, Models());
        ASSERT_EQ(redone.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(redone[i], after[i]) << "record " << i;
    }
    // Nothing to save at the end.
    Models()->SetModified(false);
}

// The arrow symbols at one end of a line, in the order they are drawn.
std::vector<int> ArrowTypesAt(const wxLineShape& line, int end)
{
    std::vector<int> types;
    for (const auto& head : line.GetArrows())
        if (head->GetArrowEnd() == end)
            types.push_back(head->GetType());
    return types;
}

AX_RelationshipShape* OnlyRelationshipOf(AX_Diagram* diagram)
{
    AX_RelationshipShape* found = nullptr;
    int count = 0;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* line = dynamic_cast<AX_RelationshipShape*>(shape)) {
            found = line;
            ++count;
        }
    return count == 1 ? found : nullptr;
}

// An association from Order to Customer drawn with the line tool, the model
// saved into its file, closed, opened again and the diagram with it: the
// element's ends keep their navigability and the line its end symbols (the
// open arrow at Customer, nothing at Order), not two crosses.
TEST_F(Shell, AssociationReopenedFromItsFileShowsTheEndsItWasDrawnWith)
{
    ASSERT_TRUE(StartQuietly());
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Shop");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    wxShape* order = PlaceWithTool(diagram, 120, 100, 100);
    wxShape* customer = PlaceWithTool(diagram, 120, 400, 100);
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(order));
    ASSERT_TRUE(dynamic_cast<AX_ClassShape*>(customer));
    DrawLine(diagram->GetDiagramView(), 161, order, customer); // Association

    AX_RelationshipShape* drawn = OnlyRelationshipOf(diagram);
    ASSERT_TRUE(drawn);
    const wxString elementUuid = drawn->GetElementUuid();
    const auto* association = dynamic_cast<MAssociation*>(Models()->FindElement(elementUuid));
    ASSERT_TRUE(association);
    const bool navigable[2] = {association->m_end1.m_navigable, association->m_end2.m_navigable};
    const std::vector<int> atOrder = ArrowTypesAt(*drawn, 0);
    const std::vector<int> atCustomer = ArrowTypesAt(*drawn, 1);
    EXPECT_FALSE(navigable[0]);
    EXPECT_TRUE(navigable[1]);
    EXPECT_TRUE(atOrder.empty());
    EXPECT_EQ(atCustomer, std::vector<int>{AX_RelationshipShape::kOpenArrow});

    const wxString path = SaveModel("shop.xkvd");
    ASSERT_TRUE(Models()->NewModel(false));
    EXPECT_FALSE(diagrams->FindOpenDiagram(uuid));
    ASSERT_TRUE(Models()->OpenModel(path));
    association = dynamic_cast<MAssociation*>(Models()->FindElement(elementUuid));
    ASSERT_TRUE(association);
    EXPECT_EQ(association->m_end1.m_navigable, navigable[0]);
    EXPECT_EQ(association->m_end2.m_navigable, navigable[1]);

    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    AX_RelationshipShape* read = OnlyRelationshipOf(reopened);
    ASSERT_TRUE(read);
    EXPECT_EQ(ArrowTypesAt(*read, 0), atOrder);
    EXPECT_EQ(ArrowTypesAt(*read, 1), atCustomer);
}

// A line whose record has no "controlpoints" (a file written by hand or by
// another tool) is drawn on opening: a straight line from the border of one
// end's shape to the other's, as a new line is drawn. Saved, it keeps those
// points, and the file reopens to the same line and saves the same again.
struct PointlessLineCase
{
    const char* name;
    int fromTool;
    int lineTool;
};

class PointlessLine : public Shell, public ::testing::WithParamInterface<PointlessLineCase>
{
};

TEST_P(PointlessLine, IsDrawnStraightBetweenItsShapesAndSavedWithItsPoints)
{
    const PointlessLineCase c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Notes");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    wxShape* order = PlaceWithTool(diagram, InsertId::kClass, 100, 100);
    wxShape* other = PlaceWithTool(diagram, c.fromTool, 450, 300);
    ASSERT_TRUE(order && other);
    DrawLine(diagram->GetDiagramView(), c.lineTool, other, order);
    DiagramManager()->CloseDiagramByUuid(uuid);
    wxString bytes = ReadBytes(SaveModel("drawn.xkvd"));
    ThePrompt().VerifyAndClear();
    const size_t tag = bytes.find("<data tag=\"controlpoints\"");
    ASSERT_NE(tag, wxString::npos);
    const size_t end = bytes.find("/>", tag);
    ASSERT_NE(end, wxString::npos);
    bytes.erase(tag, end + 2 - tag);
    ASSERT_EQ(bytes.find("controlpoints"), wxString::npos);
    const wxString hand = m_home.File("hand.xkvd");
    {
        wxFFile file(hand, "wb");
        ASSERT_TRUE(file.IsOpened() && file.Write(bytes, wxConvISO8859_1));
    }

    // The line's points, read off the diagram opened from the file.
    auto openAndMeasure = [&](const wxString& path) {
        std::vector<wxRealPoint> points;
        EXPECT_TRUE(Models()->NewModel(false));
        EXPECT_TRUE(Models()->OpenModel(path));
        EXPECT_TRUE(DiagramManager()->OpenDiagram(uuid));
        AX_Diagram* opened = DiagramManager()->FindOpenDiagram(uuid);
        if (!opened)
            return points;
        AX_BaseRelationshipShape* link = nullptr;
        for (wxShape* shape : *opened->GetShapeList())
            if (auto* found = dynamic_cast<AX_BaseRelationshipShape*>(shape))
                link = found;
        wxShape* from = link ? link->GetFrom() : nullptr;
        wxShape* to = link ? link->GetTo() : nullptr;
        EXPECT_TRUE(link && from && to && from != to);
        if (!link || !from || !to || !link->GetLineControlPoints())
            return points;
        points.assign(link->GetLineControlPoints()->begin(), link->GetLineControlPoints()->end());
        const ShapeExtent extent = link->GetDrawnExtent();
        EXPECT_GT(extent.right - extent.left, 0.0);
        EXPECT_GT(extent.bottom - extent.top, 0.0);
        // Each end sits on its shape's border, not at its centre.
        auto onBorder = [](wxShape* shape, const wxRealPoint& point) {
            double width = 0;
            double height = 0;
            shape->GetBoundingBoxMin(&width, &height);
            const double dx = std::abs(point.x - shape->GetX());
            const double dy = std::abs(point.y - shape->GetY());
            return dx <= width / 2 + 1 && dy <= height / 2 + 1 &&
                   (std::abs(dx - width / 2) <= 1 || std::abs(dy - height / 2) <= 1);
        };
        if (points.size() >= 2) {
            EXPECT_TRUE(onBorder(from, points.front())) << points.front().x << "," << points.front().y;
            EXPECT_TRUE(onBorder(to, points.back())) << points.back().x << "," << points.back().y;
        }
        return points;
    };
    const std::vector<wxRealPoint> drawn = openAndMeasure(hand);
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(drawn.size(), 2u) << "the line has no points to draw";

    Models()->SetModified(true);
    const wxString saved = SaveModel("saved.xkvd");
    ThePrompt().VerifyAndClear();
    const wxString savedBytes = ReadBytes(saved);
    EXPECT_NE(savedBytes.find("<data tag=\"controlpoints\""), wxString::npos);
    // The file keeps points to the hundredth.
    const std::vector<wxRealPoint> reopened = openAndMeasure(saved);
    ASSERT_EQ(reopened.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(reopened[i].x, drawn[i].x, 0.005) << i;
        EXPECT_NEAR(reopened[i].y, drawn[i].y, 0.005) << i;
    }
    ThePrompt().VerifyAndClear();
    Models()->SetModified(true);
    EXPECT_EQ(DiagramPart(ReadBytes(SaveModel("again.xkvd"))), DiagramPart(savedBytes));
    ThePrompt().VerifyAndClear();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PointlessLine,
    ::testing::Values(PointlessLineCase{"NoteLink", CommandId::kInsertNote, CommandId::kInsertNoteLink},
                      PointlessLineCase{"Association", InsertId::kClass, InsertId::kAssociation}),
    [](const ::testing::TestParamInfo<PointlessLineCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
