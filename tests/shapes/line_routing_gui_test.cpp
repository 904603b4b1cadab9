// Straight mode of relationship lines: orientation of segments, the sides
// the ends sit on, keeping a new line straight, splitting, the clean-up after
// edits (points on the way, crossings, self loops of a seeded size), and
// dragging points and segments of a straight line.

#include "shapes/LineCanvasFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv_test_i23d {

using Points = std::vector<wxRealPoint>;

// Gives lines hand-written points, calls one routing step at a time and compares the points, end
// sides and offsets that come out. A box is placed by its centre, and a side flag that is true
// means the end sits on the top or bottom. Offsets run from the centre along that side: with the
// centre at x = 100, an end at x = 120 has offset 20. Tests that drag select the line first,
// because selection makes the handles. The last group checks the class-wide routing modes, which
// scope objects set and must give back even when routing throws.
class LineRouting : public LineCanvasFixture
{
};

// --- orientation ---

struct OrientationCase
{
    const char* label;
    wxRealPoint p;
    wxRealPoint q;
    bool vertical;
};

// The orientation check is a static function of two points, so these cases need no canvas and no
// line.
class Orientation : public ::testing::TestWithParam<OrientationCase>
{
};

TEST_P(Orientation, SteeperThan45DegreesIsVertical)
{
    const OrientationCase& c = GetParam();
    // The height must be greater than the width: 21 over 20 is vertical, 20 over 20 is not. Two
    // equal points are the exception and count as vertical.
    EXPECT_EQ(AX_BaseRelationshipShape::IsVertical(c.p, c.q), c.vertical);
}

// The backwards cases show that direction has no influence. From (50, 50) to (40, 0) the distances
// are 10 across and 50 up, hence vertical.
INSTANTIATE_TEST_SUITE_P(
    Segments, Orientation,
    ::testing::Values(OrientationCase{"upright", {10, 0}, {10, 50}, true},
                      OrientationCase{"same point", {10, 10}, {10, 10}, true},
                      OrientationCase{"exactly 45 degrees", {0, 0}, {20, 20}, false},
                      OrientationCase{"just steeper", {0, 0}, {20, 21}, true},
                      OrientationCase{"flat backwards", {50, 0}, {0, 10}, false},
                      OrientationCase{"steep backwards", {50, 50}, {40, 0}, true}),
    [](const auto& info) {
        // Spaces are not allowed in generated test names, so "same point" is turned into
        // "same_point".
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// --- end sides and keeping a new line straight ---

TEST_F(LineRouting, ShapesAboveEachOtherGetOneVerticalSegmentOnHorizontalSides)
{
    AX_ElementShape* upper = Box(100, 100);
    AX_ElementShape* lower = Box(120, 300);
    AX_BaseRelationshipShape* line = Line(upper, lower, {{100, 120}, {120, 280}}, true);

    line->KeepStraight();
    // The end's x of 120 lies within the upper box's span of 60 to 140, so the start slides there
    // and no bend is needed. Its offset is 120 - 100 = 20, while 120 is the lower box's centre and
    // gives 0.
    EXPECT_EQ(RouteOf(*line), (Route{{{120, 120}, {120, 280}}, 20, 0, true, true}));

    // Once the line is straight, repeating the steps must not move it. A drift here would add up
    // with each later edit.
    line->StraightEnds();
    line->RecomputeEnds();
    line->StraightEnds();
    EXPECT_EQ(PointsOf(*line), (Points{{120, 120}, {120, 280}}));
    EXPECT_TRUE(line->m_fromHoriz);
    EXPECT_TRUE(line->m_toHoriz);
}

TEST_F(LineRouting, KeepStraightBendsWhenTheEndLiesBeyondTheSourceShape)
{
    AX_ElementShape* left = Box(100, 100);
    AX_ElementShape* right = Box(300, 160);
    AX_BaseRelationshipShape* line = Line(left, right, {{140, 100}, {260, 160}}, true);

    line->KeepStraight();
    // The end's height lies outside the source's: a bend at the end's height.
    EXPECT_EQ(RouteOf(*line), (Route{{{140, 100}, {140, 160}, {260, 160}}, 60, 0, false, false}));
}

TEST_F(LineRouting, ShapesSideBySideGetEndsOnVerticalSides)
{
    AX_ElementShape* left = Box(100, 100);
    AX_ElementShape* right = Box(300, 100);
    AX_BaseRelationshipShape* line = Line(left, right, {{140, 100}, {260, 100}}, true);
    // Starts from the wrong side with a leftover offset, so the test can see both being corrected.
    // An offset of 12 along the bottom would mean nothing on the right side.
    line->m_fromHoriz = true;
    line->m_fromOffset = 12;

    line->StraightEnds();
    EXPECT_FALSE(line->m_fromHoriz);
    EXPECT_EQ(line->m_fromOffset, 0) << "a changed side starts at the centre";
    EXPECT_FALSE(line->m_toHoriz);
}

TEST_F(LineRouting, MovingShapesApartSidewaysMakesTheLineAnL)
{
    AX_ElementShape* upper = Box(100, 100);
    AX_ElementShape* lower = Box(100, 300);
    AX_BaseRelationshipShape* line = Line(upper, lower, {{100, 120}, {100, 280}}, true);
    line->KeepStraight();

    // The box is moved by setting its position directly, so the line keeps its old route until the
    // explicit re-route below.
    lower->SetX(400);
    ShapeRecordingDC dc;
    {
        // The mode holds for this block alone. It must be on while the line is re-routed and off
        // again before the checks.
        const AX_BaseRelationshipShape::RoutingModeScope rerouting(
            AX_BaseRelationshipShape::RoutingMode::ReroutingAfterMove);
        line->OnRerouteLink(dc);
    }

    const Points points = PointsOf(*line);
    // Three points with axis-parallel legs make one corner: the start stays on the upper box's
    // bottom at 100 + 20, and the end moves to the lower box's left side at 400 - 40.
    ASSERT_EQ(points.size(), 3u) << RouteOf(*line);
    EXPECT_TRUE(AllAxisParallel(*line)) << RouteOf(*line);
    EXPECT_EQ(points.front().y, 120) << "leaves the upper shape at its bottom";
    EXPECT_EQ(points.back().x, 360) << "enters the lower shape at its left side";
}

TEST_F(LineRouting, SmallTargetsTakeTheLastLegOnTheirCentreLine)
{
    // The source is 200 wide and reaches from x = 0 to 200, while the target is 20 wide and
    // reaches from 120 to 140. The line's x of 118 fits the source but misses the target by 2.
    AX_ElementShape* source = Box(100, 100, 200, 40);
    AX_ElementShape* target = Box(130, 300, 20, 20);
    AX_BaseRelationshipShape* line = Line(source, target, {{118, 120}, {118, 290}}, true);

    line->StraightEnds();
    // On so small a side the end goes to the centre, x = 130, instead of to the nearest spot on
    // the side.
    EXPECT_EQ(line->m_toOffset, 0);
    EXPECT_EQ(PointsOf(*line).back().x, 130);
}

// --- splitting ---

struct SplitCase
{
    const char* label;
    Points before;
    // Where the line is pressed. It need not lie exactly on the segment: the cases miss by 1 and
    // by 2 and still split it.
    wxRealPoint at;
    Points after;
};

class SplitLine : public LineRouting, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(SplitLine, PutsAStepOf15IntoTheSegment)
{
    const SplitCase& c = GetParam();
    AX_ElementShape* a = Box(60, 100);
    AX_ElementShape* b = Box(500, 100);
    AX_BaseRelationshipShape* line = Line(a, b, c.before, true);
    line->SplitLine(c.at.x, c.at.y);
    EXPECT_EQ(PointsOf(*line), c.after);
}

// In a first segment the part behind the split moves: y goes from 100 to 85 after x = 200. In a
// later segment the part before it moves, so the corner (100, 200) becomes (100, 185) and the end
// keeps y = 200. A press 40 away leaves the line alone.
INSTANTIATE_TEST_SUITE_P(
    Segments, SplitLine,
    ::testing::Values(
        SplitCase{"first horizontal", {{100, 100}, {300, 100}}, {200, 100},
                  {{100, 100}, {200, 100}, {200, 85}, {300, 85}}},
        SplitCase{"later horizontal", {{100, 100}, {100, 200}, {300, 200}}, {200, 201},
                  {{100, 100}, {100, 185}, {200, 185}, {200, 200}, {300, 200}}},
        SplitCase{"first vertical", {{100, 100}, {100, 300}}, {102, 200},
                  {{100, 100}, {100, 200}, {85, 200}, {85, 300}}},
        SplitCase{"far from the line", {{100, 100}, {300, 100}}, {200, 140},
                  {{100, 100}, {300, 100}}}),
    [](const auto& info) {
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LineRouting, SplitWithoutPositionTurnsATwoPointLineIntoAnL)
{
    AX_ElementShape* upper = Box(100, 100);
    AX_ElementShape* lower = Box(300, 300);
    AX_BaseRelationshipShape* line = Line(upper, lower, {{120, 120}, {280, 280}}, true);
    // (0, 0) means that no position is given. The start moves from x = 120 to the source's centre
    // at 100, and the bend takes the end's height, 280.
    line->SplitLine(0.0, 0.0);
    EXPECT_EQ(PointsOf(*line), (Points{{100, 120}, {100, 280}, {280, 280}}));
}

// --- clean-up after edits ---

TEST_F(LineRouting, PointsOnTheWayAreRemoved)
{
    AX_ElementShape* a = Box(60, 100);
    AX_ElementShape* b = Box(500, 100);
    // The middle point is 5 off the direct way and counts as lying on it; in the second line it is
    // 40 off and is a real bend.
    AX_BaseRelationshipShape* nearly = Line(a, b, {{100, 100}, {200, 105}, {300, 100}}, false);
    AX_BaseRelationshipShape* bent = Line(a, b, {{100, 100}, {200, 140}, {300, 100}}, false);

    // The return value tells whether the points were changed, which is why the bent line below
    // gives false.
    EXPECT_TRUE(nearly->Route());
    EXPECT_EQ(PointsOf(*nearly), (Points{{100, 100}, {300, 100}}));
    EXPECT_FALSE(bent->Route());
    EXPECT_EQ(PointsOf(*bent).size(), 3u);
}

TEST_F(LineRouting, ALineCrossingItselfIsCutBackToItsEnds)
{
    AX_ElementShape* a = Box(60, 100);
    AX_ElementShape* b = Box(500, 300);
    // The leg from (200, 200) up to (200, 100) comes back onto the first segment, which runs along
    // y = 100. All four inner points go, and the slanted rest shows that this step doesn't
    // straighten what it leaves.
    AX_BaseRelationshipShape* line =
        Line(a, b, {{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 100}, {460, 60}}, true);
    EXPECT_TRUE(line->Route());
    EXPECT_EQ(PointsOf(*line), (Points{{100, 100}, {460, 60}}));
}

struct LoopCase
{
    int seed;
    // Half the side of the loop, used as the distance from the corner in each direction.
    double size;
};

class SelfLoop : public LineRouting, public ::testing::WithParamInterface<LoopCase>
{
};

// A square of side 2l around the lower right corner, leaving from the bottom
// and coming back at the right side.
TEST_P(SelfLoop, IsASquareAroundTheLowerRightCorner)
{
    const LoopCase& c = GetParam();
    // Must be in place before the line is routed, since the size is drawn while the loop is being
    // made.
    SeededLoops seeded(c.seed);
    AX_ElementShape* shape = Box(200, 150, 80, 40);
    AX_BaseRelationshipShape* line = Line(shape, shape, {{240, 150}, {240, 170}}, true);

    EXPECT_TRUE(line->Route());
    const double l = c.size;
    // For l = 30 around the corner (240, 170) the route is (210, 170), (210, 200), (270, 200),
    // (270, 140), (240, 140). The offsets are 210 - 200 = 10 along the bottom and 140 - 150 = -10
    // along the right side.
    EXPECT_EQ(RouteOf(*line),
              (Route{{{240 - l, 170}, {240 - l, 170 + l}, {240 + l, 170 + l}, {240 + l, 170 - l},
                      {240, 170 - l}},
                     static_cast<int>(40 - l),
                     static_cast<int>(20 - l),
                     true,
                     false}));
}

// The size is 30 plus the seed taken into the range 0 to 14. Seed 22 wraps to 7 and gives 37; seed
// -1 wraps to 14 and gives 44, which a plain remainder would not do, as it stays negative in C++.
INSTANTIATE_TEST_SUITE_P(Seeds, SelfLoop,
                         ::testing::Values(LoopCase{0, 30}, LoopCase{7, 37}, LoopCase{14, 44},
                                           LoopCase{22, 37}, LoopCase{-1, 44}));

TEST_F(LineRouting, TheDefaultLoopSourceStaysWithinItsFifteenSizes)
{
    // No seeded source is set here, so the default one answers. Several draws are made because a
    // single one would say little about the limits.
    for (int i = 0; i < 50; ++i) {
        const int size = AX_BaseRelationshipShape::NextLoopSize();
        EXPECT_GE(size, 0);
        EXPECT_LE(size, 14);
    }
}

TEST_F(LineRouting, EndPointsInsideTheirShapeAfterABendAreDropped)
{
    AX_ElementShape* a = Box(100, 100);
    AX_ElementShape* b = Box(400, 300);
    // The second point lies inside the source, the third outside.
    AX_BaseRelationshipShape* line =
        Line(a, b, {{100, 110}, {120, 110}, {120, 300}, {360, 300}}, true);
    // The source spans 60 to 140 by 80 to 120, so both (100, 110) and (120, 110) lie inside it.
    // The first of them goes, and the line then leaves the box along the upright leg at x = 120.
    EXPECT_TRUE(line->Route());
    const Points points = PointsOf(*line);
    ASSERT_EQ(points.size(), 3u) << RouteOf(*line);
    EXPECT_EQ(points[0].x, points[1].x) << RouteOf(*line);
}

// --- dragging points and segments ---

TEST_F(LineRouting, DraggingAMiddleSegmentMovesItSideways)
{
    AX_ElementShape* a = Box(100, 100);
    AX_ElementShape* b = Box(400, 300);
    AX_BaseRelationshipShape* line =
        Line(a, b, {{140, 100}, {250, 100}, {250, 300}, {360, 300}}, true);
    ShapeRecordingDC dc;
    line->Select(true, &dc);
    wxLineControlPoint* handle = HandleAt(*line, 250, 100);
    ASSERT_NE(handle, nullptr);

    // The segment behind this handle is upright, so the pointer's x alone counts: both points at
    // 250 move to 270, and the y of 180 is ignored.
    line->DragPoint(handle, 270, 180);
    EXPECT_EQ(PointsOf(*line), (Points{{140, 100}, {270, 100}, {270, 300}, {360, 300}}));
    // The handle has to follow its point, or it would be drawn and hit at the old place.
    EXPECT_EQ(handle->GetX(), 270);
}

// A middle segment dragged into the source leaves the first point inside
// it: that point and its handle go, and the handles left (made together
// when the line was selected) stand on the points left and end with the
// selection.
TEST_F(LineRouting, DraggingASegmentIntoTheSourceDropsTheFirstPointAndItsHandle)
{
    AX_ElementShape* a = Box(100, 100);
    AX_ElementShape* b = Box(400, 300);
    AX_BaseRelationshipShape* line =
        Line(a, b, {{140, 100}, {250, 100}, {250, 300}, {360, 300}}, true);
    ShapeRecordingDC dc;
    line->Select(true, &dc);
    wxLineControlPoint* handle = HandleAt(*line, 250, 100);
    ASSERT_NE(handle, nullptr);

    // x = 110 is inside the source, whose right side is at 140. The old first point would make the
    // line run back into the box, so the upright leg becomes the first one.
    line->DragPoint(handle, 110, 180);
    const Points points = PointsOf(*line);
    ASSERT_EQ(points.size(), 3u) << RouteOf(*line);
    EXPECT_EQ(points[0].x, 110) << RouteOf(*line);
    ASSERT_EQ(line->GetControlPoints().size(), 3u);
    for (wxControlPoint* control : line->GetControlPoints()) {
        auto* point = dynamic_cast<wxLineControlPoint*>(control);
        ASSERT_NE(point, nullptr);
        // Addresses are compared, not coordinates: a handle points into the line's own list, and
        // one left over from the removed point would refer to an element that no longer exists.
        EXPECT_TRUE(std::any_of(line->GetLineControlPoints()->begin(),
                                line->GetLineControlPoints()->end(),
                                [&](const wxRealPoint& each) { return &each == point->m_point; }));
    }
    line->Select(false, &dc);
    EXPECT_TRUE(line->GetControlPoints().empty());
}

TEST_F(LineRouting, DraggingTheFirstSegmentKeepsItsOffsetFromTheCentre)
{
    AX_ElementShape* a = Box(100, 100);
    AX_ElementShape* b = Box(300, 300);
    AX_BaseRelationshipShape* line =
        Line(a, b, {{100, 120}, {100, 200}, {300, 200}, {300, 280}}, true);
    ShapeRecordingDC dc;
    line->Select(true, &dc);
    wxLineControlPoint* handle = HandleAt(*line, 100, 120);
    ASSERT_NE(handle, nullptr);

    // The offset is a whole number, so 125.4 - 100 becomes 25. The points are then placed from
    // that offset, which is why both stand at 125 and not at 125.4. The second point moves along
    // to keep the leg upright.
    line->DragPoint(handle, 125.4, 160);
    EXPECT_TRUE(line->m_fromHoriz);
    EXPECT_EQ(line->m_fromOffset, 25);
    EXPECT_EQ(PointsOf(*line)[0].x, 125);
    EXPECT_EQ(PointsOf(*line)[1].x, 125);
}

struct CornerCase
{
    const char* label;
    // True for an end on the top or bottom, where the offset runs along x; false for one on the
    // left or right, where it runs along y.
    bool horizSide;
    bool fromEnd;
    int offset;
    bool turned;
    // This and the bend are compared when the end turns; cases that stay on their side leave both
    // empty.
    wxRealPoint newEnd;
    wxRealPoint bend;
};

class TurnEndCorner : public LineRouting, public ::testing::WithParamInterface<CornerCase>
{
};

// An offset past a corner moves the end onto the neighbouring side through a
// bend 1.0 outside the shape.
TEST_P(TurnEndCorner, MovesTheEndRoundTheCorner)
{
    const CornerCase& c = GetParam();
    AX_ElementShape* a = Box(100, 100);
    AX_ElementShape* b = Box(300, 300);
    // All cases start from this one line, and the side is passed to the call as an argument. The
    // offset chosen below is set by hand, past or just short of the corner.
    AX_BaseRelationshipShape* line = Line(a, b, {{100, 120}, {100, 300}, {260, 300}}, true);
    (c.fromEnd ? line->m_fromOffset : line->m_toOffset) = c.offset;
    const size_t before = PointsOf(*line).size();

    // The sizes are half the width and half the height of the boxes, 40 and 20, since offsets are
    // measured from the centre.
    EXPECT_EQ(line->TurnEndCorner(c.horizSide, c.fromEnd, wxSize(40, 20), wxSize(40, 20)),
              c.turned);
    const Points points = PointsOf(*line);
    if (!c.turned) {
        EXPECT_EQ(points.size(), before);
        return;
    }
    // Turning adds exactly one point, the bend, next to the end that moved.
    ASSERT_EQ(points.size(), before + 1);
    EXPECT_EQ(c.fromEnd ? points[0] : points.back(), c.newEnd);
    EXPECT_EQ(c.fromEnd ? points[1] : points[points.size() - 2], c.bend);
}

// An end may overshoot the corner by 2 before it turns: on a half width of 40, 42 stays and 43
// turns; on a half height of 20, -22 stays and -23 turns. The new end is the middle of the
// neighbouring side, such as (60, 100), with the bend at (59, 100).
INSTANTIATE_TEST_SUITE_P(
    Ends, TurnEndCorner,
    ::testing::Values(
        CornerCase{"from past the left corner", true, true, -43, true, {60, 100}, {59, 100}},
        CornerCase{"from past the right corner", true, true, 43, true, {140, 100}, {141, 100}},
        CornerCase{"from within the side", true, true, 42, false, {}, {}},
        CornerCase{"to past the top corner", false, false, -23, true, {300, 280}, {300, 279}},
        CornerCase{"to past the bottom corner", false, false, 25, true, {300, 320}, {300, 321}},
        CornerCase{"to within the side", false, false, -22, false, {}, {}}),
    [](const auto& info) {
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LineRouting, DraggingTheFirstSegmentPastTheCornerLeavesFromTheNeighbouringSide)
{
    AX_ElementShape* a = Box(100, 100);
    AX_ElementShape* b = Box(300, 300);
    AX_BaseRelationshipShape* line =
        Line(a, b, {{100, 120}, {100, 200}, {300, 200}, {300, 280}}, true);
    // Both sides are set by hand so that the drag starts from ends known to sit on the bottom of
    // one box and the top of the other.
    line->m_fromHoriz = true;
    line->m_toHoriz = true;
    ShapeRecordingDC dc;
    line->Select(true, &dc);
    wxLineControlPoint* handle = HandleAt(*line, 100, 120);
    ASSERT_NE(handle, nullptr);

    // The offset would be 170 - 100 = 70, far past the corner at 40, so the end can't stay on the
    // bottom.
    line->DragPoint(handle, 170, 160);
    line->Select(false, &dc);
    // The line is applied again after the selection has ended, to show that the turned end holds
    // when the route is recomputed.
    line->OnMoveLink(dc, false);

    const Points points = PointsOf(*line);
    EXPECT_FALSE(line->m_fromHoriz) << RouteOf(*line);
    EXPECT_EQ(points.front().x, 140) << "the end sits on the right side: " << RouteOf(*line);
    EXPECT_TRUE(AllAxisParallel(*line)) << RouteOf(*line);
    // The mode marks a routing pass in progress. If an early exit left it set, later passes would
    // take themselves for nested ones.
    EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(
        AX_BaseRelationshipShape::RoutingMode::Routing))
        << "the nested re-application left through an early return";
}

// --- routing modes ---

using Mode = AX_BaseRelationshipShape::RoutingMode;
using ModeScope = AX_BaseRelationshipShape::RoutingModeScope;

class RoutingModes : public ::testing::TestWithParam<Mode>
{
protected:
    static std::vector<bool> AllModes()
    {
        std::vector<bool> modes;
        // The order matters: the test below uses a mode's numeric value as its index into this
        // list, so the list has to follow the values of the enumeration.
        for (Mode mode : {Mode::Connecting, Mode::ReroutingAfterMove, Mode::Straightening,
                          Mode::EndDropped, Mode::Routing})
            modes.push_back(AX_BaseRelationshipShape::InRoutingMode(mode));
        return modes;
    }
};

TEST_P(RoutingModes, NestedScopesUnwindToTheValueBeforeAlsoOnAThrow)
{
    const Mode mode = GetParam();
    const std::vector<bool> none(5, false);
    // The modes are shared by the whole process, so one left set by an earlier test would show up
    // here rather than as a puzzling failure later.
    ASSERT_EQ(AllModes(), none);
    try {
        // The scope needs a name. An unnamed temporary would end with this statement and give the
        // mode back at once.
        const ModeScope on(mode);
        EXPECT_TRUE(AX_BaseRelationshipShape::InRoutingMode(mode));
        std::vector<bool> onlyThis = none;
        onlyThis[static_cast<size_t>(mode)] = true;
        EXPECT_EQ(AllModes(), onlyThis) << "the other modes stay as they were";
        {
            // Passing false switches the mode off for the inner block; its end must bring back the
            // value found on entry, true, not simply clear the mode.
            const ModeScope off(mode, false);
            EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(mode));
        }
        EXPECT_TRUE(AX_BaseRelationshipShape::InRoutingMode(mode)) << "the inner scope ended";
        // Three scopes are open at the throw and unwind in reverse: the last gives back false, the
        // middle one true, the first false. Any other order would leave the mode set.
        const ModeScope off(mode, false);
        const ModeScope again(mode);
        throw std::runtime_error("routine failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(AllModes(), none) << "every scope was unwound";
}

INSTANTIATE_TEST_SUITE_P(EachMode, RoutingModes,
                         ::testing::Values(Mode::Connecting, Mode::ReroutingAfterMove,
                                           Mode::Straightening, Mode::EndDropped,
                                           Mode::Routing));

// A handler in front of a line that notes the drop mode it is re-routed
// under and then fails.
namespace {

class RecordingFailingReroute : public wxShapeEvtHandler
{
public:
    using wxShapeEvtHandler::wxShapeEvtHandler;
    void OnRerouteLink(wxDC&) override
    {
        ++calls;
        // Read before the throw, because the scopes start to unwind as soon as the exception
        // leaves this method.
        droppedInside = AX_BaseRelationshipShape::InRoutingMode(Mode::EndDropped);
        throw std::runtime_error("re-route failed");
    }
    int calls = 0;
    // Starts as true so that the later check for false can't pass unless the handler has really
    // run.
    bool droppedInside = true;
};

} // namespace

TEST_F(LineRouting, ADroppedEndsRerouteThatThrowsGivesTheDropModeBack)
{
    SeededLoops seeded(0);
    AX_ElementShape* shape = Box(200, 150, 80, 40);
    AX_BaseRelationshipShape* line = Line(shape, shape, {{240, 150}, {240, 170}}, true);
    RecordingFailingReroute failing(line->GetEventHandler(), line);
    line->SetEventHandler(&failing);
    {
        // The test plays the part of the drop itself by holding the mode while it routes, so both
        // the inner clearing and the outer value can be observed.
        const ModeScope dropped(Mode::EndDropped);
        EXPECT_THROW(line->Route(), std::runtime_error);
        EXPECT_EQ(failing.calls, 1) << "a self loop is re-routed at once after a drop";
        EXPECT_FALSE(failing.droppedInside) << "the re-route runs with the drop mode cleared";
        EXPECT_TRUE(AX_BaseRelationshipShape::InRoutingMode(Mode::EndDropped))
            << "the drop's own scope is back after the inner one was unwound";
    }
    EXPECT_FALSE(AX_BaseRelationshipShape::InRoutingMode(Mode::EndDropped));
    // The failing handler is a local object, so the line gets its own handler back before this one
    // is destroyed.
    line->SetEventHandler(failing.GetPreviousHandler());
}

} // namespace kv_test_i23d
