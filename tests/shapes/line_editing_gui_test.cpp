// Editing relationship lines with the mouse: raw point list changes, a press
// on a segment that puts in a new point or picks the segment up, dragging a
// point (with and without straight mode) or cancelling that drag, and moving
// a line end to another shape. Each finished gesture is one command: undo
// and redo give back exactly the line and the model element before and
// after it.

#include "shapes/LineCanvasFixture.h"

#include "model/MDiagramLine.h"
#include "shapes/AX_BoxShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kv_test_i23d {

using Points = std::vector<wxRealPoint>;

// Plays mouse gestures on relationship lines by calling their drag callbacks directly, then
// compares the stored layout, the model element and the leftover gesture state with what they were
// before. A test takes the layout first, drives the gesture through the line or a handle, and then
// walks the command processor held by the view. Handles are looked up on a selected line, so
// selection comes before any search for one. Finished commands may swap the line object for
// another, so checks made afterwards look the line up on the canvas again instead of relying on
// the old pointer.
class LineEditing : public LineCanvasFixture
{
protected:
    // The line's layout record, which holds everything a command must give
    // back (points, sides, offsets, attachments).
    static wxString Layout(AX_BaseRelationshipShape& line)
    {
        // A scratch record receives the layout. Two of its tags are read back and joined, so two
        // layouts count as equal when the point text and the straight flag both agree.
        MDiagramLine record("");
        line.WriteLayout(record);
        wxString text;
        record.GetTag("controlpoints", text);
        wxString straight;
        record.GetTag("straight", straight);
        return text + " | " + straight;
    }
    // A wrong count is reported without stopping the test. The result is null when there is no
    // line and the first one when there are several, so a caller that goes on to use it should
    // assert it first.
    AX_BaseRelationshipShape* OnlyLine()
    {
        const std::vector<AX_BaseRelationshipShape*> lines = Lines();
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? nullptr : lines.front();
    }
    // Drags the handle of the line from its point to (x, y) as the canvas
    // does: begin, one step, end.
    void DragHandle(AX_BaseRelationshipShape& line, wxLineControlPoint* handle, double x,
                    double y)
    {
        // A fatal assertion in a helper leaves the helper alone, not the calling test. Tests that
        // depend on the handle therefore assert it themselves before they get here.
        ASSERT_NE(handle, nullptr);
        // The gesture starts exactly on the handle, and the release repeats the position of the
        // single step, so the drop point is the one place the line has to react to.
        line.OnSizingBeginDragLeft(handle, handle->GetX(), handle->GetY());
        line.OnSizingDragLeft(handle, true, x, y);
        line.OnSizingEndDragLeft(handle, x, y);
    }
    // Applies to accepted, refused and cancelled drags alike: mouse capture, dotted feedback, the
    // disabled label, the pending tool and the jump exclusion point must all be back at rest.
    void ExpectGestureOver(AX_BaseRelationshipShape& line)
    {
        EXPECT_FALSE(canvas->HasGestureCapture());
        EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
        EXPECT_FALSE(line.GetDisableLabel());
        EXPECT_TRUE(AX_EvtHandler::GetPendingToolName().empty());
        EXPECT_EQ(document.jumpExclusion, wxRealPoint(-1.0, -1.0));
        using Mode = AX_BaseRelationshipShape::RoutingMode;
        // Routing modes belong to the class, not to one line. A mode left set here would change
        // how the next line on any canvas is routed.
        EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(Mode::EndDropped));
        EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(Mode::Routing));
    }
    // Undo and redo, twice, each giving back the layout before or after.
    void ExpectUndoRedo(const wxString& before, const wxString& after)
    {
        // The second round catches a command that undoes and redoes once but spoils its own stored
        // state while doing so. The helper ends on a redo, so the document is left in the state
        // after the gesture.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(view.processor.Undo());
            // Undo may put a different object on the canvas than the one the gesture ended with,
            // hence the new lookup after each step.
            AX_BaseRelationshipShape* line = OnlyLine();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(Layout(*line).ToStdString(), before.ToStdString()) << "undo " << round;
            ASSERT_TRUE(view.processor.Redo());
            line = OnlyLine();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(Layout(*line).ToStdString(), after.ToStdString()) << "redo " << round;
        }
    }
};

// --- the point list ---

struct DeleteCase
{
    const char* label;
    Points points;
    // Counts from zero, so 0 and the number of points less one are the two ends.
    int index;
    bool deleted;
};

// The parameter interface is mixed in separately because the fixture already brings its own test
// base class.
class DeletePoint : public LineEditing, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeletePoint, TakesOnlyInnerPointsOfLongerLines)
{
    const DeleteCase& c = GetParam();
    AX_BaseRelationshipShape* line = Line(Box(60, 100), Box(500, 100), c.points, false);
    // The index is turned into a list iterator by stepping from the first point; it must stay
    // below the number of points.
    EXPECT_EQ(line->DeleteControlPoint(std::next(line->GetLineControlPoints()->begin(), c.index)),
              c.deleted);
    // A refused deletion must leave the list untouched as well as return false: the inner case
    // goes from 3 points to 2, while the other three keep 2, 3 and 3.
    EXPECT_EQ(PointsOf(*line).size(), c.points.size() - (c.deleted ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, DeletePoint,
    ::testing::Values(DeleteCase{"two point line", {{100, 100}, {300, 100}}, 1, false},
                      DeleteCase{"first", {{100, 100}, {200, 150}, {300, 100}}, 0, false},
                      DeleteCase{"last", {{100, 100}, {200, 150}, {300, 100}}, 2, false},
                      DeleteCase{"inner", {{100, 100}, {200, 150}, {300, 100}}, 1, true}),
    [](const auto& info) {
        // Test names may not contain spaces, so "two point line" becomes "two_point_line". The
        // labels must also stay distinct within the suite.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LineEditing, SetControlPointsTakesThePointsOver)
{
    AX_BaseRelationshipShape* line = Line(Box(60, 100), Box(500, 100), {{100, 100}, {300, 100}},
                                          false);
    // Three points replace the two the line was built with. The caller's list is emptied by the
    // call, so it can't be used afterwards as a copy of the route.
    wxLinePointList given{{1, 2}, {3, 4}, {5, 6}};
    line->SetControlPoints(&given);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(PointsOf(*line), (Points{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(LineEditing, NearestPointIsTheFirstOfEquallyNearOnes)
{
    AX_BaseRelationshipShape* line =
        Line(Box(60, 100), Box(500, 100), {{100, 100}, {200, 100}, {300, 100}}, false);
    // x = 150 is 50 away from both 100 and 200, and the earlier point wins the tie. x = 260 is 60
    // from 200 but 40 from 300, so there the last point is nearer.
    EXPECT_EQ(*line->FindNearestPoint(150, 100), wxRealPoint(100, 100));
    EXPECT_EQ(*line->FindNearestPoint(260, 100), wxRealPoint(300, 100));
}

// --- pressing on a line ---

TEST_F(LineEditing, PressOnASegmentPutsInAPointAndDragsIt)
{
    AX_BaseRelationshipShape* line =
        Line(Box(60, 100), Box(500, 300), {{100, 100}, {300, 100}, {300, 300}}, false);
    const wxString before = Layout(*line);

    // The press is 2 units beside the vertical segment at x = 300, close enough to hit it. The new
    // point takes the position of the press, not its projection onto the segment, and goes between
    // the second and third points.
    line->OnBeginDragLeft(302, 200);
    EXPECT_EQ(PointsOf(*line), (Points{{100, 100}, {300, 100}, {302, 200}, {300, 300}}));
    EXPECT_EQ(view.processor.GetCurrentCommand()->GetName(), "New line point");
    // The canvas now drags the new point's handle.
    auto* handle = dynamic_cast<wxLineControlPoint*>(canvas->GetDraggedShape());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(*handle->m_point, wxRealPoint(302, 200));
    // The line keeps no drag handle of its own at this stage; the gesture has passed to the handle
    // that the canvas reports.
    EXPECT_EQ(line->GetDragHandle(), nullptr);

    // Putting in the point is already a command of its own, so it can be undone although the
    // handle was never dragged.
    ASSERT_TRUE(view.processor.Undo());
    EXPECT_EQ(Layout(*OnlyLine()), before);
}

TEST_F(LineEditing, PressAwayFromTheSegmentsOnlySelects)
{
    AX_BaseRelationshipShape* line =
        Line(Box(60, 100), Box(500, 300), {{100, 100}, {300, 100}, {300, 300}}, false);
    // The press is 60 below the horizontal segment and 100 left of the vertical one, too far to
    // hit either. The line is selected, but no point and no command result.
    line->OnBeginDragLeft(200, 160);
    EXPECT_TRUE(line->Selected());
    EXPECT_EQ(PointsOf(*line).size(), 3u);
    EXPECT_FALSE(view.processor.CanUndo());
    EXPECT_EQ(view.selectedShapes, std::vector<wxShape*>{line});
}

TEST_F(LineEditing, PressInStraightModePicksUpTheSegment)
{
    AX_BaseRelationshipShape* line =
        Line(Box(100, 100), Box(400, 300), {{140, 100}, {250, 100}, {250, 300}, {360, 300}}, true);
    // One unit beside the middle segment at x = 250. In straight mode the same press that would
    // otherwise add a point marks the segment for dragging, so the count stays at 4 and there is
    // nothing to undo yet.
    line->OnBeginDragLeft(251, 200);
    EXPECT_EQ(PointsOf(*line).size(), 4u);
    EXPECT_FALSE(view.processor.CanUndo());
    // Set by the press and cleared when the drag ends, as the segment drag test further down
    // checks.
    EXPECT_TRUE(line->m_segmentDrag);
    auto* handle = dynamic_cast<wxLineControlPoint*>(canvas->GetDraggedShape());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(*handle->m_point, wxRealPoint(250, 100)) << "the segment's first point";
}

// --- dragging points and segments ---

TEST_F(LineEditing, DraggingAPointIsOneUndoableCommand)
{
    AX_BaseRelationshipShape* line =
        Line(Box(60, 100), Box(500, 300), {{100, 100}, {300, 100}, {460, 300}}, false);
    // The ends are settled before the snapshot, so the layout to be restored is not one whose ends
    // are still waiting to be computed.
    line->RecomputeEnds();
    ShapeRecordingDC dc;
    // Selecting the line makes its handles; without it there would be none for HandleAt to find.
    line->Select(true, &dc);
    const wxString before = Layout(*line);

    DragHandle(*line, HandleAt(*line, 300, 100), 320, 40);
    ExpectGestureOver(*line);
    EXPECT_EQ(view.processor.GetCurrentCommand()->GetName(), "Move line point");
    EXPECT_EQ(PointsOf(*line)[1], wxRealPoint(320, 40));
    const wxString after = Layout(*line);
    // Without a real change the undo check below would pass even if undo did nothing.
    EXPECT_NE(after, before);
    ExpectUndoRedo(before, after);
}

TEST_F(LineEditing, DraggingASegmentInStraightModeKeepsItStraight)
{
    AX_BaseRelationshipShape* line =
        Line(Box(100, 100), Box(400, 300), {{140, 100}, {250, 100}, {250, 300}, {360, 300}}, true);
    const wxString before = Layout(*line);
    line->OnBeginDragLeft(251, 200);
    auto* handle = dynamic_cast<wxLineControlPoint*>(canvas->GetDraggedShape());
    ASSERT_NE(handle, nullptr);

    // The press has already chosen the segment. The sizing calls then follow in the order begin,
    // step, end, on the handle the canvas was given.
    line->OnSizingBeginDragLeft(handle, 251, 200);
    line->OnSizingDragLeft(handle, true, 280, 210);
    // The release differs from the last step on purpose, and the release decides. The pointer's x
    // is used as it is, not as a distance from the press at 251: both middle points land on x =
    // 290 and keep their heights of 100 and 300.
    line->OnSizingEndDragLeft(handle, 290, 220);
    ExpectGestureOver(*line);
    EXPECT_FALSE(line->m_segmentDrag);

    AX_BaseRelationshipShape* now = OnlyLine();
    EXPECT_EQ(PointsOf(*now), (Points{{140, 100}, {290, 100}, {290, 300}, {360, 300}}));
    EXPECT_TRUE(AllAxisParallel(*now));
    ExpectUndoRedo(before, Layout(*now));
}

// A straight line keeps the points it was given (drawn by hand or read from
// another tool's file) until one of its ends moves; the move reroutes it,
// and undoing the move gives the line back its own points, not a new route.
TEST_F(LineEditing, UndoingTheMoveOfAStraightLinesEndGivesBackItsOwnPoints)
{
    AX_ElementShape* from = Box(100, 100);
    // The upright leg at x = 170 stands just 30 from the source's right side. A route of the
    // line's own making would not be expected to match it, so the test can tell restored points
    // from recomputed ones.
    AX_BaseRelationshipShape* line =
        Line(from, Box(400, 300), {{140, 100}, {170, 100}, {170, 300}, {360, 300}}, true);
    const wxString before = Layout(*line);
    ShapeRecordingDC dc;
    from->Select(true, &dc);

    wxShapeEvtHandler* handler = from->GetEventHandler();
    // The drag starts at the box's centre, so the pointer's travel of 60 downwards is also the
    // box's: its y goes from 100 to 160.
    handler->OnBeginDragLeft(100, 100, 0, 0);
    handler->OnDragLeft(true, 100, 160, 0, 0);
    handler->OnDragLeft(false, 100, 160, 0, 0);
    handler->OnEndDragLeft(100, 160, 0, 0);
    // Makes sure the box really moved before anything is concluded from the line.
    ASSERT_EQ(from->GetY(), 160);
    AX_BaseRelationshipShape* now = OnlyLine();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(AllAxisParallel(*now));
    const wxString after = Layout(*now);
    // Moving the end must have rerouted the line; with equal layouts, undo could not be told from
    // doing nothing.
    ASSERT_NE(after, before);
    ExpectUndoRedo(before, after);
}

// A handler in front of a line whose re-routing fails.
namespace {

// Stands in the line's handler chain and throws from the re-route, after counting the call, so a
// test can tell a failed re-route from one that never took place.
class FailingReroute : public wxShapeEvtHandler
{
public:
    using wxShapeEvtHandler::wxShapeEvtHandler;
    void OnRerouteLink(wxDC&) override
    {
        ++calls;
        throw std::runtime_error("re-route failed");
    }
    int calls = 0;
};

} // namespace

// Dropping a point of a line onto its own shape makes a self loop, which is
// re-routed at once; when that fails, the drop's mode does not stay set for
// the next line routed.
TEST_F(LineEditing, ADropWhoseRerouteThrowsLeavesNoRoutingModeSet)
{
    // Fixes the loop size for this scope, so the self loop doesn't depend on the default source of
    // sizes.
    SeededLoops seeded(0);
    AX_ElementShape* shape = Box(200, 150, 80, 40);
    AX_BaseRelationshipShape* line =
        Line(shape, shape, {{240, 150}, {300, 150}, {240, 170}}, true);
    ShapeRecordingDC dc;
    line->Select(true, &dc);
    wxLineControlPoint* handle = HandleAt(*line, 300, 150);
    ASSERT_NE(handle, nullptr);
    FailingReroute failing(line->GetEventHandler(), line);
    // The handler is a local object placed in front of the line's own. It has to be taken out
    // again before it goes out of scope, or the line would keep a pointer to a dead object.
    line->SetEventHandler(&failing);

    line->OnSizingBeginDragLeft(handle, handle->GetX(), handle->GetY());
    // (230, 150) lies inside the box, which spans 160 to 240 by 130 to 170, so the drop lands on
    // the line's own shape. The exception must reach the caller instead of being swallowed.
    EXPECT_THROW(line->OnSizingEndDragLeft(handle, 230, 150), std::runtime_error);
    EXPECT_EQ(failing.calls, 1) << "the self loop was re-routed at the drop";
    line->SetEventHandler(failing.GetPreviousHandler());
    using Mode = AX_BaseRelationshipShape::RoutingMode;
    EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(Mode::EndDropped));
    EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(Mode::Routing));
}

TEST_F(LineEditing, ACancelledDragLeavesTheLineAsItWas)
{
    for (bool straight : {false, true}) {
        SCOPED_TRACE(straight ? "straight" : "free");
        AX_BaseRelationshipShape* line =
            Line(Box(100, 100), Box(400, 300),
                 {{140, 100}, {250, 100}, {250, 300}, {360, 300}}, straight);
        ShapeRecordingDC dc;
        line->Select(true, &dc);
        const Route before = RouteOf(*line);
        wxLineControlPoint* handle = HandleAt(*line, 250, 100);
        ASSERT_NE(handle, nullptr);
        line->OnSizingBeginDragLeft(handle, 250, 100);
        // At least one step is needed so that there is a changed route for the cancel to take
        // back.
        line->OnSizingDragLeft(handle, true, 320, 150);
        // The position passed with a cancel has no influence: (0, 0) is far from the line, yet the
        // old route returns.
        line->OnSizingCancelDragLeft(handle, 0, 0);

        EXPECT_EQ(RouteOf(*line), before);
        ExpectGestureOver(*line);
        EXPECT_FALSE(view.processor.CanUndo());
        // Each pass removes its line before the next one adds another. Deselecting comes first,
        // while the line is still on the canvas; unlinking then takes it off the two boxes, so
        // neither keeps a pointer to it after the delete.
        line->Select(false, &dc);
        line->Unlink();
        line->RemoveFromCanvas(canvas);
        delete line;
    }
}

// --- moving ends ---

class MoveEnd : public LineEditing
{
protected:
    void SetUp() override
    {
        LineEditing::SetUp();
        source = AddClass("Source");
        target = AddClass("Target");
        other = AddClass("Other");
        // Each shape carries the id of its class, which is how a drop on a shape can be turned
        // into a new end for the model element.
        sourceShape = Box(100, 100, 80, 40, source->GetUuid());
        targetShape = Box(400, 100, 80, 40, target->GetUuid());
        otherShape = Box(400, 300, 80, 40, other->GetUuid());
        dependency = new MDependency("uses");
        dependency->NewUuid();
        dependency->m_sourceUuid = source->GetUuid();
        dependency->m_targetUuid = target->GetUuid();
        // A fatal failure in SetUp keeps the test body from running, so the tests needn't check
        // again that the element was added.
        ASSERT_TRUE(Root()->AddOwned(dependency, true));
        line = Line(sourceShape, targetShape, {{140, 100}, {360, 100}}, false);
        // Ties the drawn line to the dependency. Without this id a moved end would have no model
        // element to change.
        line->SetElementUuid(dependency->GetUuid());
        ShapeRecordingDC dc;
        line->Select(true, &dc);
    }
    // Finds the element by id each time, so the checks read what the model holds at that moment.
    // The result is null if the id is gone or belongs to another kind of element.
    MDependency* Element()
    {
        return dynamic_cast<MDependency*>(manager.FindElement(dependency->GetUuid()));
    }

    MClass* source = nullptr;
    MClass* target = nullptr;
    MClass* other = nullptr;
    AX_ElementShape* sourceShape = nullptr;
    AX_ElementShape* targetShape = nullptr;
    AX_ElementShape* otherShape = nullptr;
    MDependency* dependency = nullptr;
    // The line as first built. After a move it is no longer the one on the canvas, but undo brings
    // back this same object, so the pointer stays valid for comparison.
    AX_BaseRelationshipShape* line = nullptr;
};

TEST_F(MoveEnd, DroppedOnAnotherShapeReplacesTheLineAndItsElementsEnd)
{
    const wxString before = Layout(*line);
    wxLineControlPoint* handle = HandleAt(*line, 360, 100);
    ASSERT_NE(handle, nullptr);
    // Guards against having picked up some other handle that happens to stand at the same place.
    ASSERT_EQ(handle->GetType(), HandleKind::kLineEndTo);
    DragHandle(*line, handle, 400, 300);

    ExpectGestureOver(*line);
    EXPECT_EQ(view.processor.GetCurrentCommand()->GetName(), "Move line end");
    AX_BaseRelationshipShape* moved = OnlyLine();
    // The move puts a new line object on the canvas, yet it carries the same element id: the
    // dependency is changed, not replaced by a second one.
    ASSERT_NE(moved, line);
    EXPECT_EQ(moved->GetTo(), otherShape);
    EXPECT_EQ(moved->GetElementUuid(), dependency->GetUuid());
    EXPECT_EQ(Element()->m_targetUuid, other->GetUuid());
    const wxString after = Layout(*moved);

    ASSERT_TRUE(view.processor.Undo());
    // Object identity is compared, not just the layout. Undo and redo exchange the same two line
    // objects, so pointers held elsewhere to either one keep their meaning.
    EXPECT_EQ(OnlyLine(), line);
    EXPECT_EQ(line->GetTo(), targetShape);
    EXPECT_EQ(Layout(*line), before);
    EXPECT_EQ(Element()->m_targetUuid, target->GetUuid());
    ASSERT_TRUE(view.processor.Redo());
    EXPECT_EQ(OnlyLine(), moved);
    EXPECT_EQ(Element()->m_targetUuid, other->GetUuid());
    EXPECT_EQ(Layout(*moved), after);
}

struct RefusalCase
{
    const char* label;
    // Chooses the handle to drag: the one at x = 140 when true, the one at x = 360 when false.
    bool fromEnd;
    wxRealPoint drop;
    int kind;
};

class MoveEndRefusal : public MoveEnd, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(MoveEndRefusal, LeavesTheLineAndSubmitsNothing)
{
    const RefusalCase& c = GetParam();
    // The kind is stored before the snapshot, so that a difference in layout can come from the
    // drag alone.
    line->StoreLineKind(c.kind);
    const wxString before = Layout(*line);
    DragHandle(*line, HandleAt(*line, c.fromEnd ? 140 : 360, 100), c.drop.x, c.drop.y);

    // A refused drop must clean up as thoroughly as an accepted one.
    ExpectGestureOver(*line);
    EXPECT_FALSE(view.processor.CanUndo());
    EXPECT_EQ(OnlyLine(), line);
    EXPECT_EQ(line->GetTo(), targetShape);
    EXPECT_EQ(line->GetFrom(), sourceShape);
    EXPECT_EQ(Layout(*line), before);
    EXPECT_EQ(Element()->m_targetUuid, target->GetUuid());
}

// (250, 450) hits no box; (410, 105) and (90, 95) lie inside the target and the source the ends
// already sit on. The nesting link is dropped at (400, 300), where the dependency's end was
// accepted above, so its refusal comes from the kind and not from the place.
INSTANTIATE_TEST_SUITE_P(
    Drops, MoveEndRefusal,
    ::testing::Values(RefusalCase{"on nothing", false, {250, 450}, 2},
                      RefusalCase{"on its own end shape", false, {410, 105}, 2},
                      RefusalCase{"from end on its own shape", true, {90, 95}, 2},
                      RefusalCase{"nesting link", false, {400, 300}, 15}),
    [](const auto& info) {
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(MoveEnd, ALineIsNoEndForAModelLine)
{
    // Its middle leg runs along y = 200 from x = 400 to 100, so the drop at (250, 200) falls on
    // this line and clear of all three boxes.
    AX_BaseRelationshipShape* crossing =
        Line(otherShape, sourceShape, {{400, 280}, {400, 200}, {100, 200}, {100, 120}}, false);
    const wxString before = Layout(*line);
    DragHandle(*line, HandleAt(*line, 360, 100), 250, 200);
    EXPECT_FALSE(view.processor.CanUndo());
    EXPECT_EQ(line->GetTo(), targetShape);
    EXPECT_EQ(Layout(*line), before);
    (void)crossing;
}

TEST_F(MoveEnd, ANoteLinkOnTheLineFollowsItInOneStep)
{
    auto* note = new AX_ElementShape(SymbolKind::Class, 60, 30);
    note->AssignNewIds();
    note->SetX(250);
    note->SetY(400);
    canvas->AddShape(note);
    // The link ends at (250, 100), halfway along the line, and is attached to the line itself
    // rather than to a box. Its kind of 1 is what tells the two lines apart later.
    AX_BaseRelationshipShape* noteLink = Line(note, line, {{250, 385}, {250, 100}}, false, 1);

    DragHandle(*line, HandleAt(*line, 360, 100), 400, 300);
    ASSERT_EQ(Lines().size(), 2u);
    AX_BaseRelationshipShape* moved = nullptr;
    AX_BaseRelationshipShape* link = nullptr;
    // The move may put both lines on the canvas in any order, so they are sorted by kind.
    for (AX_BaseRelationshipShape* shape : Lines())
        (shape->GetLineKind() == 1 ? link : moved) = shape;
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(link, nullptr);
    // The link is replaced together with the line, since its end has to point at the new line
    // object.
    EXPECT_NE(link, noteLink);
    EXPECT_EQ(link->GetTo(), moved);
    EXPECT_EQ(link->GetFrom(), note);

    // One undo must bring back both old objects, or the link would be left attached to a line that
    // is gone.
    ASSERT_TRUE(view.processor.Undo());
    const std::vector<AX_BaseRelationshipShape*> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), noteLink), lines.end());
    EXPECT_EQ(noteLink->GetTo(), line);
    // The attachment has two directions: the link names the line as its end, and the line lists
    // the link. Both must be restored.
    EXPECT_NE(std::find(line->GetLines().begin(), line->GetLines().end(), noteLink),
              line->GetLines().end());
}

TEST_F(MoveEnd, MovingTheFromEndMakesTheNewShapesElementTheOwner)
{
    DragHandle(*line, HandleAt(*line, 140, 100), 400, 300);
    // Shows that the drop was accepted, so the owner checks that follow describe a move that took
    // place.
    ASSERT_TRUE(view.processor.CanUndo());
    EXPECT_EQ(Element()->GetOwnerUuid(), other->GetUuid());
    EXPECT_EQ(Element()->m_sourceUuid, other->GetUuid());

    ASSERT_TRUE(view.processor.Undo());
    // Before the move the root owned the dependency, not the source's class, so undo has to
    // restore the remembered owner and can't derive it from the source end.
    EXPECT_EQ(Element()->GetOwnerUuid(), Root()->GetUuid());
    EXPECT_EQ(Element()->m_sourceUuid, source->GetUuid());
}

} // namespace kv_test_i23d
