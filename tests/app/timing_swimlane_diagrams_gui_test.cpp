// Timing diagrams with their lifelines and activity diagrams with swimlanes,
// drawn on the real program: each placement and each swimlane drag is undone
// and redone record by record; a swimlane dragged down and sideways moves
// sideways only, lies under the other shapes and spans the diagram (for
// output, down to the lowest shape); saved, reopened and saved again, the
// diagram part of the two files is the same byte for byte.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kUndo = 5007;
constexpr int kRedo = 5008;

// Saves, opens the file again and saves it under another name; the diagram
// part of both files, and the reopened diagram.
struct Reopened
{
    wxString first;
    wxString again;
    AX_Diagram* diagram = nullptr;
};

class TimingAndSwimlanes : public Shell
{
protected:
    Reopened SaveAndReopen(const wxString& uuid)
    {
        Reopened result;
        const wxString path = SaveModel("drawn.xkvd");
        result.first = DiagramPart(ReadBytes(path));
        AX_DiagramManager* diagrams = DiagramManager();
        EXPECT_TRUE(Models()->NewModel(false));
        EXPECT_TRUE(Models()->OpenModel(path));
        EXPECT_TRUE(diagrams->OpenDiagram(uuid));
        result.diagram = diagrams->FindOpenDiagram(uuid);
        const wxString second = m_home.File("again.xkvd");
        EXPECT_TRUE(Models()->SaveModelAs(second, false, false));
        result.again = DiagramPart(ReadBytes(second));
        return result;
    }

    template <class T>
    static std::vector<T*> ShapesOf(AX_Diagram* diagram)
    {
        std::vector<T*> found;
        for (wxShape* shape : *diagram->GetShapeList())
            if (auto* typed = dynamic_cast<T*>(shape))
                found.push_back(typed);
        return found;
    }
};

TEST_F(TimingAndSwimlanes, TimingLifelinesArePlacedUndoneRedoneAndSavedTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Timing, "Door");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();

    struct Step
    {
        int tool;
        double y;
        int type;
    };
    const Step steps[] = {{InsertId::kStateLifeline, 150, 0}, {InsertId::kValueLifeline, 400, 1}};
    std::vector<AX_TimelineShape*> placed;
    for (const Step& step : steps) {
        const auto before = StoredRecords(diagram, Models());
        auto* shape = dynamic_cast<AX_TimelineShape*>(PlaceWithTool(diagram, step.tool, 300, step.y));
        ASSERT_TRUE(shape) << step.tool;
        EXPECT_EQ(shape->m_lifelineType, step.type);
        // Laid out on the canvas: the default texts give one event.
        EXPECT_EQ(shape->m_events.size(), 1u);
        const auto after = StoredRecords(diagram, Models());
        ASSERT_NE(after, before);
        SendMenu(view->GetFrame(), kUndo);
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << step.tool;
        SendMenu(view->GetFrame(), kRedo);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << step.tool;
    }
    placed = ShapesOf<AX_TimelineShape>(diagram);
    ASSERT_EQ(placed.size(), 2u);

    // What the timeline dialog writes, then the rebuild it asks for.
    AX_TimelineShape* door = placed[0];
    door->m_name = "Door";
    door->m_statesText = "Closed,Open";
    door->m_initialState = "Closed";
    door->m_eventsText = "open 1.5 Open\nclose 12.25 Closed";
    door->m_forcedBounds = true;
    door->m_minimumText = "0";
    door->m_maximumText = "20";
    door->m_unit = "t=s";
    door->RebuildText();
    placed[1]->m_showEvents = false;
    placed[1]->m_eventsText = "low 0 1\nhigh 5 7";
    placed[1]->RebuildText();
    Models()->SetModified(true);

    const Reopened reopened = SaveAndReopen(uuid);
    ASSERT_FALSE(reopened.first.empty());
    EXPECT_TRUE(reopened.again == reopened.first) << "first:\n"
                                                  << reopened.first << "\nagain:\n"
                                                  << reopened.again;
    ASSERT_TRUE(reopened.diagram);
    const auto lifelines = ShapesOf<AX_TimelineShape>(reopened.diagram);
    ASSERT_EQ(lifelines.size(), 2u);
    EXPECT_EQ(lifelines[0]->m_name, "Door");
    EXPECT_TRUE(lifelines[0]->m_forcedBounds);
    EXPECT_EQ(lifelines[0]->m_maximumText, "20");
    EXPECT_EQ(lifelines[0]->m_decimals, 2);
    ASSERT_EQ(lifelines[0]->m_events.size(), 2u);
    EXPECT_DOUBLE_EQ(lifelines[0]->m_events[1].time, 12.25);
    EXPECT_EQ(lifelines[1]->m_lifelineType, 1);
    EXPECT_FALSE(lifelines[1]->m_showEvents);
    EXPECT_EQ(lifelines[1]->m_events.size(), 2u);
}

TEST_F(TimingAndSwimlanes, ASwimlaneMovesSidewaysOnlyLiesUnderTheShapesAndSavesTheSame)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Activity, "Lanes");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();

    ASSERT_TRUE(PlaceWithTool(diagram, InsertId::kRegion, 200, 200));
    auto before = StoredRecords(diagram, Models());
    auto* lane = dynamic_cast<AX_SwimlaneShape*>(PlaceWithTool(diagram, InsertId::kSwimlane, 400, 300));
    ASSERT_TRUE(lane);
    auto after = StoredRecords(diagram, Models());
    SendMenu(view->GetFrame(), kUndo);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);

    // Drawn: the bar hangs from the top, down the canvas.
    diagram->Refresh(false);
    const double top = lane->GetY() - lane->GetLength() / 2.0;
    EXPECT_DOUBLE_EQ(top, 0.0);
    EXPECT_GT(lane->GetLength(), 300.0);
    const double startX = lane->GetX();
    const double startY = lane->GetY();

    // Dragged 120 right and 150 down.
    before = StoredRecords(diagram, Models());
    wxShapeEvtHandler* handler = lane->GetEventHandler();
    handler->OnBeginDragLeft(startX, startY, 0, 0);
    handler->OnDragLeft(true, startX + 60, startY + 75, 0, 0);
    handler->OnDragLeft(false, startX + 60, startY + 75, 0, 0);
    handler->OnDragLeft(true, startX + 120, startY + 150, 0, 0);
    handler->OnDragLeft(false, startX + 120, startY + 150, 0, 0);
    handler->OnEndDragLeft(startX + 120, startY + 150, 0, 0);
    diagram->Refresh(false);
    EXPECT_NEAR(lane->GetX(), startX + 120, 10.0);
    EXPECT_EQ(lane->GetY(), startY);
    after = StoredRecords(diagram, Models());
    ASSERT_NE(after, before);
    SendMenu(view->GetFrame(), kUndo);
    EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo the drag";
    EXPECT_EQ(lane->GetX(), startX);
    SendMenu(view->GetFrame(), kRedo);
    EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo the drag";

    // The bar is drawn first although it was placed last.
    {
        ShapeRecordingDC dc;
        diagram->Redraw(dc);
        // The bar, not its 6 x 6 handle.
        auto IsBar = [](const ShapeDrawOp& op) {
            return op.kind == ShapeDrawOp::Kind::Rectangle && op.size.GetWidth() == 6 &&
                   op.size.GetHeight() > 6;
        };
        int bar = -1;
        int region = -1;
        for (size_t i = 0; i < dc.Ops().size(); ++i) {
            const ShapeDrawOp& op = dc.Ops()[i];
            if (bar < 0 && IsBar(op))
                bar = static_cast<int>(i);
            if (region < 0 && op.kind == ShapeDrawOp::Kind::RoundedRectangle)
                region = static_cast<int>(i);
        }
        ASSERT_GE(bar, 0);
        ASSERT_GE(region, 0);
        EXPECT_LT(bar, region);
        // And only once.
        int bars = 0;
        for (const ShapeDrawOp& op : dc.Ops())
            bars += IsBar(op);
        EXPECT_EQ(bars, 1);
    }

    // The bar runs down the whole diagram without making it any larger.
    diagram->UpdateDynamicSize();
    EXPECT_EQ(diagram->GetHeight(), 1100);
    EXPECT_GT(lane->GetLength(), 1000.0);

    // For output the bar ends 40 below the lowest shape: the region's
    // centre at 200 plus its height of 200.
    view->SetExportMode(true);
    {
        ShapeRecordingDC dc;
        diagram->Redraw(dc);
        bool drawn = false;
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Rectangle && op.size.GetWidth() == 6 &&
                op.size.GetHeight() > 6) {
                EXPECT_EQ(op.size.GetHeight(), 440);
                drawn = true;
            }
        EXPECT_TRUE(drawn);
    }
    view->SetExportMode(false);
    diagram->Refresh(false);

    const double movedX = lane->GetX();
    const Reopened reopened = SaveAndReopen(uuid);
    ASSERT_FALSE(reopened.first.empty());
    EXPECT_NE(reopened.first.find("VSwimlane"), wxString::npos);
    EXPECT_TRUE(reopened.again == reopened.first) << "first:\n"
                                                  << reopened.first << "\nagain:\n"
                                                  << reopened.again;
    ASSERT_TRUE(reopened.diagram);
    const auto lanes = ShapesOf<AX_SwimlaneShape>(reopened.diagram);
    ASSERT_EQ(lanes.size(), 1u);
    EXPECT_EQ(lanes[0]->GetX(), static_cast<int>(movedX));
    EXPECT_EQ(ShapesOf<AX_RegionShape>(reopened.diagram).size(), 1u);
}

// Layout Diagram on an activity diagram with three lanes, the middle one
// too narrow for what it holds: each lane arranges its own actions from the
// top of the diagram, every action stays in its lane and inside its bars,
// the narrow lane grows and the lane right of it moves along with its
// actions. One Undo gives back every stored record; Redo the laid-out ones.
TEST_F(TimingAndSwimlanes, LayoutArrangesEachLaneWithinItsBarsAsOneUndoableStep)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Activity, "Claims");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    ASSERT_TRUE(PlaceWithTool(diagram, InsertId::kSwimlane, 320, 300));
    ASSERT_TRUE(PlaceWithTool(diagram, InsertId::kSwimlane, 420, 300));
    struct Placed
    {
        double x;
        double y;
        size_t lane;
    };
    const Placed places[] = {{120, 500, 0}, {200, 760, 0}, {90, 1000, 0}, {370, 240, 1},
                             {370, 900, 1}, {700, 180, 2}, {820, 640, 2}};
    std::vector<std::pair<wxShape*, size_t>> actions;
    for (const Placed& at : places) {
        wxShape* action = PlaceWithTool(diagram, InsertId::kAction, at.x, at.y);
        ASSERT_TRUE(action) << at.x << "," << at.y;
        actions.emplace_back(action, at.lane);
    }
    DrawLine(view, InsertId::kControlFlow, actions[0].first, actions[3].first);
    DrawLine(view, InsertId::kControlFlow, actions[3].first, actions[5].first);
    // Nothing selected: the layout takes the whole diagram.
    view->SelectAll(false);
    diagram->Refresh(true);
    const auto before = StoredRecords(diagram, Models());
    const size_t steps = view->GetCommandProcessor()->GetCommands().size();

    ThePrompt().ExpectMessage("Ready to layout diagram elements?\n", "Layout diagram", wxOK);
    SendMenu(Frame(), CommandId::kLayoutDiagram);
    EXPECT_TRUE(ThePrompt().AllMet());
    const auto after = StoredRecords(diagram, Models());
    ASSERT_NE(after, before);

    auto lanes = ShapesOf<AX_SwimlaneShape>(diagram);
    ASSERT_EQ(lanes.size(), 2u);
    std::sort(lanes.begin(), lanes.end(),
              [](wxShape* a, wxShape* b) { return a->GetX() < b->GetX(); });
    // The middle lane grew to hold the widest of its actions.
    EXPECT_GT(lanes[1]->GetX() - lanes[0]->GetX(), 100.0);
    EXPECT_EQ(lanes[0]->GetX(), 320.0);
    for (const auto& [action, lane] : actions) {
        double width = 0.0;
        double height = 0.0;
        action->GetBoundingBoxMin(&width, &height);
        const double left = action->GetX() - width / 2.0;
        const double right = action->GetX() + width / 2.0;
        const double leftBar = lane == 0 ? 0.0 : lanes[lane - 1]->GetX() + 3.0;
        const double rightBar = lane == 2 ? 1.0e9 : lanes[lane]->GetX() - 3.0;
        EXPECT_GT(left, leftBar) << "lane " << lane;
        EXPECT_LT(right, rightBar) << "lane " << lane;
        // Arranged from the top, not below the bars' lower ends.
        EXPECT_LT(action->GetY() - height / 2.0, 400.0) << "lane " << lane;
    }

    EXPECT_EQ(view->GetCommandProcessor()->GetCommands().size(), steps + 1);
    EXPECT_EQ(view->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Layout");
    SendMenu(view->GetFrame(), kUndo);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    SendMenu(view->GetFrame(), kUndo);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    // The step before the layout is undone next, as it was.
    SendMenu(view->GetFrame(), kUndo);
    EXPECT_EQ(ShapesOf<wxLineShape>(diagram).size(), 1u);
    Models()->SetModified(false);
}

// Only the activity and interaction overview palettes place swimlanes.
TEST_F(TimingAndSwimlanes, OtherKindsHaveNoSwimlaneTool)
{
    ASSERT_TRUE(StartQuietly());
    for (int kind : {DiagramKind::Activity, DiagramKind::InteractionOverview, DiagramKind::Timing,
                     DiagramKind::Class}) {
        AX_Diagram* diagram =
            NewDiagramFromMenu(Frame(), kind, wxString::Format("Kind%d", kind));
        ASSERT_TRUE(diagram);
        const bool lanes = kind == DiagramKind::Activity || kind == DiagramKind::InteractionOverview;
        AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
        ASSERT_TRUE(symbols);
        EXPECT_EQ(symbols->FindByName("Swimlane") != nullptr, lanes) << kind;
        ASSERT_TRUE(symbols->FindByName("State lifeline"));
        auto* value = dynamic_cast<AX_TimelineShape*>(symbols->FindByName("Value lifeline")->GetPrototype());
        ASSERT_TRUE(value);
        EXPECT_EQ(value->m_lifelineType, 1);
        EXPECT_EQ(symbols->FindByName("State lifeline")->GetSymbolKind(), 0);
    }
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
