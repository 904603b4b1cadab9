// Lines: their points and ends, label places, hit testing, arrow heads and
// their placement, label boxes, copies, and scripted drags of line handles.

#include "ShapeTestSupport.h"

#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using shapetest::Held;
using shapetest::SendMouse;

// The caller owns the line it gets. The points are written over those that MakeLineControlPoints
// has just made, so the list keeps its length and no later step has to place them.
std::unique_ptr<wxLineShape> LineThrough(std::initializer_list<wxRealPoint> points)
{
    auto line = std::make_unique<wxLineShape>();
    line->MakeLineControlPoints(static_cast<int>(points.size()));
    // The list exists only after MakeLineControlPoints; on a new line GetLineControlPoints returns
    // null and begin() could not be called.
    auto it = line->GetLineControlPoints()->begin();
    for (const wxRealPoint& p : points)
        *it++ = p;
    return line;
}

// Takes a snapshot, so a result kept from before a drag or a copy does not change with the line.
// The line must already have its points, because the list pointer is dereferenced without a check.
std::vector<wxRealPoint> PointsOf(const wxLineShape& line)
{
    return std::vector<wxRealPoint>(line.GetLineControlPoints()->begin(),
                                    line.GetLineControlPoints()->end());
}

TEST(LineShape, NewLineHasSevenNamedRegions)
{
    wxLineShape line;
    // The order matters as much as the names: later tests pass plain region numbers, where 0 to 2
    // are the middle, 3 and 4 the start, 5 and 6 the end.
    const char* names[7] = {"Middle1", "Middle2", "Middle3", "Start1", "Start2", "End1", "End2"};
    ASSERT_EQ(line.GetNumberOfTextRegions(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(line.GetRegionName(i), names[i]);
        EXPECT_EQ(line.GetRegion(i)->GetWidth(), 150);
        EXPECT_EQ(line.GetRegion(i)->GetHeight(), 50);
        EXPECT_EQ(line.GetLabelShape(i), nullptr);
    }
    EXPECT_EQ(line.GetLineControlPoints(), nullptr);
    // Compared for equality, not bit by bit, so an added drag bit would fail here as well as a
    // missing click bit.
    EXPECT_EQ(line.GetSensitivityFilter(), ShapeOp::kClickLeft | ShapeOp::kClickRight);
    EXPECT_FALSE(line.Draggable());
}

// One line and the place expected for a label region. An expected (-1, -1) means that the call
// must leave its outputs alone, as the test fills them with -1 beforehand.
struct LabelCase
{
    const char* name;
    std::vector<wxRealPoint> points;
    int region;
    double x, y;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LabelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelPosition : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(LabelPosition, MiddleStartAndEnd)
{
    const LabelCase c = GetParam();
    wxLineShape line;
    line.MakeLineControlPoints(static_cast<int>(c.points.size()));
    std::copy(c.points.begin(), c.points.end(), line.GetLineControlPoints()->begin());
    // The -1 values show whether anything was written. Region 9 does not exist, so both must still
    // be -1 after the call.
    double x = -1, y = -1;
    line.GetLabelPosition(c.region, &x, &y);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
}

// Middle labels sit halfway along a segment, not on a bend. With four points the segment from
// (100, 0) to (100, 100) is used, giving (100, 50); with three points it is the first segment,
// giving (50, 0) and not the bend at (100, 0). Start and end regions take the first and last point
// themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPosition,
    ::testing::Values(
        LabelCase{"TwoPoints", {{0, 0}, {100, 0}}, 0, 50, 0},
        LabelCase{"ThreePointsFirstSegment", {{0, 0}, {100, 0}, {100, 100}}, 1, 50, 0},
        LabelCase{"FourPointsMiddleSegment", {{0, 0}, {100, 0}, {100, 100}, {200, 100}}, 2, 100,
                  50},
        LabelCase{"StartRegion", {{0, 0}, {100, 0}, {100, 100}}, 4, 0, 0},
        LabelCase{"EndRegion", {{0, 0}, {100, 0}, {100, 100}}, 5, 100, 100},
        LabelCase{"UnknownRegionWritesNothing", {{0, 0}, {100, 0}}, 9, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinePoints, InitialisePlacesOnlyExactlyUnplacedPoints)
{
    // A coordinate pair of exactly -999 marks a point as not yet placed. The second point has it
    // and goes halfway between the line's two ends, to (50, 25). The third misses the mark by
    // 0.0001 and must stay, which rules out a comparison with a tolerance.
    auto line = LineThrough({{0, 0}, {-999, -999}, {-999.0001, 7}, {100, 50}});
    line->Initialise();
    EXPECT_EQ(PointsOf(*line), (std::vector<wxRealPoint>{{0, 0}, {50, 25}, {-999.0001, 7}, {100, 50}}));
    // The other side of the same rule: MakeLineControlPoints gives its middle point the mark that
    // Initialise looks for.
    wxLineShape fresh;
    fresh.MakeLineControlPoints(3);
    EXPECT_EQ(PointsOf(fresh)[1], wxRealPoint(-999, -999));
}

TEST(LinePoints, InsertAndDeleteBeforeTheLastPoint)
{
    auto line = LineThrough({{0, 0}, {100, 0}});
    // Two points are the least a line may have, so the deletion is refused and the list stays as
    // it was.
    EXPECT_FALSE(line->DeleteLineControlPoint());
    EXPECT_EQ(PointsOf(*line).size(), 2u);
    // The new point goes in front of the last one, halfway along that segment: between (0, 0) and
    // (100, 0) it lands at (50, 0). The returned pointer leads to the point itself, so a caller
    // can go on to move it.
    wxRealPoint* inserted = line->InsertLineControlPoint(nullptr);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(*inserted, wxRealPoint(50, 0));
    EXPECT_EQ(PointsOf(*line), (std::vector<wxRealPoint>{{0, 0}, {50, 0}, {100, 0}}));
    // Deletion takes the point before the last, which undoes the insertion above and leaves the
    // two ends in place.
    EXPECT_TRUE(line->DeleteLineControlPoint());
    EXPECT_EQ(PointsOf(*line), (std::vector<wxRealPoint>{{0, 0}, {100, 0}}));
    // A line whose points were never made has no list at all; both calls must report failure
    // through their results.
    wxLineShape empty;
    EXPECT_EQ(empty.InsertLineControlPoint(nullptr), nullptr);
    EXPECT_FALSE(empty.DeleteLineControlPoint());
}

// The points before and after straightening. The first and last point are equal in both lists of
// each case, since straightening moves bends and leaves the ends where they are.
struct StraightenCase
{
    const char* name;
    std::vector<wxRealPoint> before;
    std::vector<wxRealPoint> after;
};

void PrintTo(const StraightenCase& c, std::ostream* os)
{
    *os << c.name;
}

class Straighten : public ::testing::TestWithParam<StraightenCase>
{
};

TEST_P(Straighten, MakesSegmentsOrthogonal)
{
    const StraightenCase c = GetParam();
    wxLineShape line;
    line.MakeLineControlPoints(static_cast<int>(c.before.size()));
    std::copy(c.before.begin(), c.before.end(), line.GetLineControlPoints()->begin());
    line.Straighten();
    EXPECT_EQ(PointsOf(line), c.after);
}

// A segment becomes horizontal or vertical by its longer extent. In OneBend the first segment runs
// 10 across and 3 down, so it turns horizontal and the bend takes y 0 from the start and x 20 from
// the end. In TwoBends both outer segments turn horizontal, at y 0 and y 100, and the middle one
// stands upright at x 50. Two points leave no bend to move, so a slanting line stays slanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Straighten,
    ::testing::Values(
        StraightenCase{"TwoPointsUnchanged", {{0, 0}, {10, 3}}, {{0, 0}, {10, 3}}},
        StraightenCase{"OneBend", {{0, 0}, {10, 3}, {20, 40}}, {{0, 0}, {20, 0}, {20, 40}}},
        StraightenCase{"TwoBends",
                       {{0, 0}, {50, 5}, {60, 100}, {100, 100}},
                       {{0, 0}, {50, 0}, {50, 100}, {100, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEnds, FindNthCountsLinesAtTheSameAttachment)
{
    wxRectangleShape box(100, 50);
    wxRectangleShape other(10, 10);
    wxLineShape first, second, incoming, elsewhere;
    // The last two arguments are the attachments at the near and the far shape. Three line ends
    // meet box at attachment 0: those of first and second, which leave it, and that of incoming,
    // which arrives. The line at attachment 2 must not be counted with them.
    box.AddLine(&first, &other, 0, 0);
    box.AddLine(&second, &other, 0, 0);
    box.AddLine(&elsewhere, &other, 2, 0);
    other.AddLine(&incoming, &box, 0, 0);
    int nth = -5, count = -5;
    // The last argument tells whether the line arrives at the shape (true) or leaves it (false).
    // The position counts from 0 in the order in which the lines were added, so second is 1 and
    // incoming is 2, out of a count of 3.
    second.FindNth(&box, &nth, &count, false);
    EXPECT_EQ(nth, 1);
    EXPECT_EQ(count, 3); // first, second and the incoming line end at 0
    incoming.FindNth(&box, &nth, &count, true);
    EXPECT_EQ(nth, 2);
    elsewhere.FindNth(&box, &nth, &count, false);
    EXPECT_EQ(nth, 0);
    EXPECT_EQ(count, 1);
    // Unlinking clears both directions: the box drops the line from its list and the line forgets
    // its shapes. The two checks below look at one side each.
    for (wxLineShape* line : {&first, &second, &incoming, &elsewhere})
        line->Unlink();
    EXPECT_TRUE(box.GetLines().empty());
    EXPECT_EQ(first.GetFrom(), nullptr);
}

TEST(LineEnds, FindLinePositionPicksNearestPart)
{
    auto line = LineThrough({{0, 0}, {100, 0}});
    // The middle is the point halfway between these ends, (50, 0). A query at (10, 5) is about 11
    // from the start and 40 from the middle, so the start wins.
    line->SetEnds(0, 0, 100, 0);
    EXPECT_EQ(line->FindLinePosition(10, 5), ArrowEnd::kStart);
    EXPECT_EQ(line->FindLinePosition(90, 5), ArrowEnd::kEnd);
    EXPECT_EQ(line->FindLinePosition(50, 5), ArrowEnd::kMiddle);
    // Equally near the middle and the start: not strictly nearer, so not
    // the middle.
    EXPECT_EQ(line->FindLinePosition(25, 0), ArrowEnd::kStart);
}

TEST(LineHitTest, OpenBoxFourUnitsAroundEachSegment)
{
    // The segment stands at x 100, so the box around it reaches from 96 to 104 across and from -4
    // to 104 down, with its borders left out. That is why 104 misses on both axes while 103.9
    // hits, and the distance reported is the 3.9 to the segment.
    auto line = LineThrough({{100, 0}, {100, 100}});
    int attachment = -1;
    double distance = -1;
    EXPECT_FALSE(line->HitTest(104, 50, &attachment, &distance));
    EXPECT_TRUE(line->HitTest(103.9, 50, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    EXPECT_NEAR(distance, 3.9, 1e-9);
    EXPECT_FALSE(line->HitTest(100, 104, &attachment, &distance));
    // With no point list there is no segment to test, and the answer is a plain miss.
    wxLineShape noPoints;
    EXPECT_FALSE(noPoints.HitTest(0, 0, &attachment, &distance));
}

TEST(LineHitTest, TextOfALabelCountsAsTheLine)
{
    // Fixed metrics keep the result independent of the fonts installed. The measurer is declared
    // before the scope that points to it, so it is destroyed after that scope has ended.
    FixedTextMeasurer metrics(7, 13);
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    auto line = LineThrough({{0, 0}, {100, 0}});
    line->FormatText(dc, "name", 0);
    // The position is an offset from the label's place at (50, 0), which puts the text around (50,
    // 40). The point (50, 50) is then far outside the line's own band of four units and can be hit
    // only through the label; (50, 80) lies beyond both.
    line->GetRegion(0)->SetPosition(0, 40);
    int attachment = -1;
    double distance = -1;
    EXPECT_TRUE(line->HitTest(50, 50, &attachment, &distance));
    EXPECT_FALSE(line->HitTest(50, 80, &attachment, &distance));
}

TEST(LineEnds, SelfLinkBendsFollowTheShape)
{
    ShapeRecordingDC dc;
    wxRectangleShape box(100, 50);
    box.SetX(100);
    box.SetY(100);
    box.SetAttachmentMode(AttachmentMode::kEdge);
    // A line that starts and ends at the same shape needs its bend carried along, or the loop
    // would be left behind when the shape moves. The bend is read after OnMoveLink, so the
    // comparison starts from the settled layout.
    auto self = LineThrough({{0, 0}, {200, 50}, {0, 0}});
    box.AddLine(self.get(), &box, 0, 1);
    self->OnMoveLink(dc, true);
    const wxRealPoint bend = PointsOf(*self)[1];
    box.Move(dc, 110, 100);
    EXPECT_EQ(PointsOf(*self)[1], wxRealPoint(bend.x + 10, bend.y));

    // The counterpart: a line between two different shapes keeps its bend at (250, 20) when box
    // moves from 110 to 120, since the bend belongs to neither shape.
    wxRectangleShape other(20, 20);
    other.SetX(400);
    other.SetY(100);
    auto between = LineThrough({{0, 0}, {250, 20}, {0, 0}});
    box.AddLine(between.get(), &other, 1, 0);
    between->OnMoveLink(dc, true);
    box.Move(dc, 120, 100);
    EXPECT_EQ(PointsOf(*between)[1], wxRealPoint(250, 20));
    self->Unlink();
    between->Unlink();
}

// --- Arrow heads --------------------------------------------------------------------

std::vector<ShapeDrawOp> OpsOf(const ShapeRecordingDC& dc, ShapeDrawOp::Kind kind)
{
    // Copies the matching operations in the order in which they were drawn, so heads[0] in the
    // tests is the first head added to the line.
    std::vector<ShapeDrawOp> found;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == kind)
            found.push_back(op);
    return found;
}

TEST(LineArrows, EndArrowsLineUpWithTheirSpacing)
{
    auto line = LineThrough({{0, 0}, {100, 0}});
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10);
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10);
    ShapeRecordingDC dc;
    line->OnDraw(dc);
    const auto heads = OpsOf(dc, ShapeDrawOp::Kind::Polygon);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].points[0], wxPoint(100, 0));
    // The second tip lies behind the first head and a gap: 100 less the size 10 less the default
    // spacing 5 gives 85.
    EXPECT_EQ(heads[1].points[0], wxPoint(85, 0));
}

// The two settings of the line under test and the tips expected of its heads, in device
// coordinates, where y grows downwards.
struct OffsetCase
{
    const char* name;
    bool ignoreOffsets;
    double spacing;
    wxPoint firstTip;
    wxPoint secondTip;
};

std::ostream& operator<<(std::ostream& out, const OffsetCase& c)
{
    return out << c.name;
}

class ArrowOffsets : public ::testing::TestWithParam<OffsetCase>
{
};

// Two heads of size 10 at the end of a horizontal line, the first one 6 above
// it: the line's spacing parts them, and a line that ignores the offsets
// draws both on itself. A copy of the line draws the same.
TEST_P(ArrowOffsets, PlaceTheHeadsAcrossAndAlongTheLine)
{
    const OffsetCase& c = GetParam();
    auto line = LineThrough({{0, 0}, {100, 0}});
    // Spacing and the ignore flag belong to the line, the offset to one head. They are set before
    // the copy is made, so the loop below also proves that Copy carries them over.
    line->SetArrowSpacing(c.spacing);
    line->SetIgnoreOffsets(c.ignoreOffsets);
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10)->SetYOffset(6);
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10);
    wxLineShape copy;
    line->Copy(copy);
    for (wxLineShape* drawn : {line.get(), &copy}) {
        // A fresh recording for each line; operations from the first pass would otherwise be
        // counted again in the second.
        ShapeRecordingDC dc;
        drawn->OnDraw(dc);
        const auto heads = OpsOf(dc, ShapeDrawOp::Kind::Polygon);
        ASSERT_EQ(heads.size(), 2u);
        EXPECT_EQ(heads[0].points[0], c.firstTip);
        EXPECT_EQ(heads[1].points[0], c.secondTip);
    }
}

// The second tip is 100 less the size 10 less the spacing: 85 for 5, 82 for 8, 90 for 0. The first
// head's offset of 6 upwards gives y -6. Ignoring offsets sets that back to 0 but leaves the
// spacing in force, as the second case shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowOffsets,
    ::testing::Values(OffsetCase{"AboveTheLine", false, 5.0, {100, -6}, {85, 0}},
                      OffsetCase{"OffsetsIgnored", true, 5.0, {100, 0}, {85, 0}},
                      OffsetCase{"WiderSpacing", false, 8.0, {100, -6}, {82, 0}},
                      OffsetCase{"NoSpacingIgnored", true, 0.0, {100, 0}, {90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineArrows, ArrowGeometryAndProportionalOffset)
{
    auto line = LineThrough({{0, 0}, {100, 0}});
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 12);
    // The 0.5 is a share of the segment's length, not a distance: half of 100 puts the tip at x
    // 50. The head points towards the start, so its base lies on the far side of the tip, at 50 +
    // 12 = 62.
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kStart, 12, 0.5);
    ShapeRecordingDC dc;
    line->OnDraw(dc);
    const auto heads = OpsOf(dc, ShapeDrawOp::Kind::Polygon);
    ASSERT_EQ(heads.size(), 2u);
    // Tip on the line, base corners 12 back and 4 to either side.
    EXPECT_EQ(heads[0].points, (std::vector<wxPoint>{{100, 0}, {88, 4}, {88, -4}, {100, 0}}));
    // Halfway along the first segment, pointing at the start.
    EXPECT_EQ(heads[1].points[0], wxPoint(50, 0));
    EXPECT_EQ(heads[1].points[1].x, 62);
}

TEST(LineArrows, CirclesAndDashedLinesWithSolidHeads)
{
    auto line = LineThrough({{0, 0}, {100, 0}});
    // A pen that is dashed, red and 3 wide lets the checks tell apart what the heads take from it:
    // they keep the colour but are drawn solid and 1 wide, so that small shapes stay readable.
    wxPen dashed(*wxRED, 3, wxPENSTYLE_SHORT_DASH);
    const wxBrush* green = wxTheBrushList->FindOrCreateBrush(*wxGREEN);
    line->SetPen(&dashed);
    line->SetBrush(green);
    line->AddArrow(ArrowKind::kHollowCircle, ArrowEnd::kEnd, 10);
    line->AddArrow(ArrowKind::kFilledCircle, ArrowEnd::kStart, 10);
    // The oblique head is recorded as neither Lines nor Ellipse, so one polyline and two circles
    // are still expected below.
    line->AddArrow(ArrowKind::kSingleOblique, ArrowEnd::kMiddle, 10);
    ShapeRecordingDC dc;
    line->OnDraw(dc);
    const auto lines = OpsOf(dc, ShapeDrawOp::Kind::Lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.GetStyle(), wxPENSTYLE_SHORT_DASH);
    const auto circles = OpsOf(dc, ShapeDrawOp::Kind::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    // Recorded by its top left corner, a circle of 10 at the end spans x 90 to 100 and touches the
    // end point with its rim. At the start it spans 0 to 10 in the same way. The hollow one is
    // filled white, which covers the line beneath it, and the filled one takes the line's brush.
    EXPECT_EQ(circles[0].points[0], wxPoint(90, -5));
    EXPECT_EQ(circles[0].size, wxSize(10, 10));
    EXPECT_EQ(circles[0].brush.GetColour(), *wxWHITE);
    EXPECT_EQ(circles[1].points[0], wxPoint(0, -5));
    EXPECT_EQ(circles[1].brush.GetColour(), *wxGREEN);
    for (const ShapeDrawOp& circle : circles) {
        EXPECT_EQ(circle.pen.GetStyle(), wxPENSTYLE_SOLID);
        EXPECT_EQ(circle.pen.GetColour(), *wxRED);
        EXPECT_EQ(circle.pen.GetWidth(), 1);
    }
}

TEST(LineArrows, MinimumWidthLaysTheLineOut)
{
    auto line = LineThrough({{5, 5}, {6, 6}});
    // This call does more than measure: it also lays the line out flat from (0, 0) to the width
    // found, so the old points (5, 5) and (6, 6) are lost. A line without heads gets a width of
    // 20.
    EXPECT_DOUBLE_EQ(line->FindMinimumWidth(), 20);
    EXPECT_EQ(PointsOf(*line), (std::vector<wxRealPoint>{{0, 0}, {20, 0}}));
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10);
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kStart, 8);
    // With heads the width is worked out from them and replaces the 20. It exceeds the 18 that the
    // two sizes add up to, leaving room for the line to show.
    EXPECT_DOUBLE_EQ(line->FindMinimumWidth(), 32.2);
}

TEST(LineArrows, ListOperationsFindByEndNameAndId)
{
    wxLineShape line;
    wxArrowHead* a = line.AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10, 0, "a");
    wxArrowHead* b = line.AddArrow(ArrowKind::kArrow, ArrowEnd::kStart, 10, 0, "b");
    line.AddArrow(ArrowKind::kArrow, ArrowEnd::kMiddle, 10, 0, "c");
    EXPECT_EQ(line.FindArrowHead(ArrowEnd::kEnd, "a"), a);
    EXPECT_EQ(line.FindArrowHead(ArrowEnd::kStart, "a"), nullptr);
    // An end of -1 matches a head at whichever end it sits, so the name alone decides. With a real
    // end given, as above, both the end and the name have to match.
    EXPECT_EQ(line.FindArrowHead(-1, "b"), b);
    EXPECT_EQ(line.FindArrowHead(b->GetId()), b);
    EXPECT_GT(b->GetId(), a->GetId());
    // The id is copied out first, because b must not be used once its head has been deleted. The
    // second deletion then shows that an id that is no longer found gives false.
    const long idOfB = b->GetId();
    EXPECT_TRUE(line.DeleteArrowHead(idOfB));
    EXPECT_FALSE(line.DeleteArrowHead(idOfB));
    EXPECT_FALSE(line.ClearArrow("zzz"));
    EXPECT_TRUE(line.ClearArrow("c"));
    // No head has position 7, so nothing goes. After b and c were removed, a is the one left, and
    // clearing its end empties the list.
    line.ClearArrowsAtPosition(7);
    EXPECT_EQ(line.GetArrows().size(), 1u);
    line.ClearArrowsAtPosition(ArrowEnd::kEnd);
    EXPECT_TRUE(line.GetArrows().empty());
}

TEST(LineArrows, AddOrderedFollowsTheReferenceList)
{
    wxLineShape line;
    line.AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10, 0, "first");
    line.AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10, 0, "third");
    // These stand for an ordering template: kind, end and size are 0 because the names and their
    // order are what places a new head.
    wxArrowHead first(0, 0, 0, 0, "first"), second(0, 0, 0, 0, "second"),
        third(0, 0, 0, 0, "third");
    const std::vector<wxArrowHead*> reference{&first, &second, &third};
    // The line holds first and third, and the template puts second between them, so the new head
    // lands at index 1. The line takes the head over; the test does not delete it.
    EXPECT_TRUE(line.AddArrowOrdered(new wxArrowHead(ArrowKind::kArrow, ArrowEnd::kEnd, 5, 0,
                                                     "second"),
                                     reference, ArrowEnd::kEnd));
    ASSERT_EQ(line.GetArrows().size(), 3u);
    EXPECT_EQ(line.GetArrows()[1]->GetName(), "second");
    // A name that is already present is no obstacle. The new head goes in front of its namesake,
    // which the size at index 0 shows: 5 for the new one, 10 for the old.
    EXPECT_TRUE(line.AddArrowOrdered(new wxArrowHead(ArrowKind::kArrow, ArrowEnd::kEnd, 5, 0,
                                                     "first"),
                                     reference, ArrowEnd::kEnd));
    EXPECT_EQ(line.GetArrows()[0]->GetArrowSize(), 5);
    EXPECT_FALSE(line.AddArrowOrdered(nullptr, reference, ArrowEnd::kEnd));
}

TEST(LineCopy, CopiesPointsAndGivesArrowsNewIds)
{
    auto line = LineThrough({{0, 0}, {50, 50}, {100, 0}});
    line->AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10, 0, "head");
    line->AddArrow(ArrowKind::kHollowCircle, ArrowEnd::kStart, 8);
    line->SetAttachments(2, 3);
    line->SetAlignmentType(true, LineAlignment::kToNextHandle);
    line->SetMaintainStraightLines(true);
    wxLineShape copy;
    // A head of the target's own, to show that Copy replaces the list: two heads are expected
    // afterwards, not three.
    copy.AddArrow(ArrowKind::kArrow, ArrowEnd::kMiddle, 4);
    line->Copy(copy);
    EXPECT_EQ(PointsOf(copy), PointsOf(*line));
    // The copy must have a list of its own. With a shared one, moving a bend of one line would
    // move it in the other.
    EXPECT_NE(copy.GetLineControlPoints(), line->GetLineControlPoints());
    ASSERT_EQ(copy.GetArrows().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.GetArrows()[i]->GetType(), line->GetArrows()[i]->GetType());
        // Heads are found and deleted by id, so a copied head needs a new one while its kind and
        // name stay the same.
        EXPECT_NE(copy.GetArrows()[i]->GetId(), line->GetArrows()[i]->GetId());
    }
    EXPECT_EQ(copy.GetArrows()[0]->GetName(), "head");
    EXPECT_EQ(copy.GetAttachmentFrom(), 2);
    EXPECT_EQ(copy.GetAttachmentTo(), 3);
    EXPECT_EQ(copy.GetAlignmentType(true), LineAlignment::kToNextHandle);
    EXPECT_TRUE(copy.GetMaintainStraightLines());
}

// --- Lines on a canvas ----------------------------------------------------------

class LineCanvas : public ::testing::Test
{
protected:
    // Canvas and diagram must know each other before a shape is added. The line gets its three
    // points before it is linked and laid out, and OnMoveLink comes last because it works from the
    // boxes, the link and the rough ends set just before.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "lines");
        m_canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_from = AddBox(100, 200, 60, 40);
        m_to = AddBox(300, 200, 60, 40);
        m_line = new wxLineShape;
        m_line->MakeLineControlPoints(3);
        m_line->Show(true);
        m_canvas->AddShape(m_line);
        m_from->AddLine(m_line, m_to);
        // Creators start a line from centre to centre; the bend is placed
        // between them.
        m_line->SetEnds(100, 200, 300, 200);
        ShapeRecordingDC dc;
        m_line->OnMoveLink(dc);
    }
    // The order matters: handles go first, then the link to the boxes, then the shapes, while the
    // canvas still exists. The canvas is a child window of the frame and goes with it.
    void TearDown() override
    {
        m_line->Select(false);
        m_line->Unlink();
        m_diagram.DeleteAllShapes();
        m_frame->Destroy();
    }

    // The coordinates are the box's centre. The diagram deletes the box in TearDown, so the
    // pointer returned is for use and not for keeping.
    wxRectangleShape* AddBox(double x, double y, double w, double h)
    {
        auto* box = new wxRectangleShape(w, h);
        box->SetX(x);
        box->SetY(y);
        box->Show(true);
        m_canvas->AddShape(box);
        return box;
    }

    // Passing a device context makes the handles at once. Select(true) without one leaves them
    // owed until somebody asks for them, which is the difference the late handle tests rely on.
    void SelectLine()
    {
        ShapeRecordingDC dc;
        m_line->Select(true, &dc);
    }

    wxFrame* m_frame = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
    wxDiagram m_diagram;
    wxRectangleShape* m_from = nullptr;
    wxRectangleShape* m_to = nullptr;
    wxLineShape* m_line = nullptr;
};

TEST_F(LineCanvas, EndsMeetTheBoxBordersAndBendIsPlaced)
{
    // The boxes are 60 wide, so their facing sides lie at 100 + 30 = 130 and 300 - 30 = 270. The
    // bend, unplaced until then, goes halfway, to 200.
    EXPECT_EQ(PointsOf(*m_line), (std::vector<wxRealPoint>{{130, 200}, {200, 200}, {270, 200}}));
    EXPECT_DOUBLE_EQ(m_line->GetX(), 200);
}

TEST_F(LineCanvas, HandlesSitOnPointsAndClampAtZero)
{
    *m_line->GetLineControlPoints()->begin() = wxRealPoint(-5, 10);
    SelectLine();
    ASSERT_EQ(m_line->GetControlPoints().size(), 3u);
    auto* first = wxDynamicCast(m_line->GetControlPoints()[0], wxLineControlPoint);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), HandleKind::kLineEndFrom);
    EXPECT_EQ(m_line->GetControlPoints()[1]->GetType(), HandleKind::kLinePoint);
    EXPECT_EQ(m_line->GetControlPoints()[2]->GetType(), HandleKind::kLineEndTo);
    EXPECT_DOUBLE_EQ(first->GetX(), -5);
    // Made at the selection, the handle stood on the point at -5. A reset stops it at 0 so that it
    // can still be reached, while the point of the line keeps its -5.
    m_line->ResetControlPoints();
    EXPECT_DOUBLE_EQ(first->GetX(), 0);
    EXPECT_DOUBLE_EQ(m_line->GetLineControlPoints()->front().x, -5);
}

TEST_F(LineCanvas, SelectingAgainAddsASecondSetOfPointHandlesThatDeselectingEnds)
{
    SelectLine();
    const std::vector<wxControlPoint*> first = m_line->GetControlPoints();
    ASSERT_EQ(first.size(), 3u);
    SelectLine();
    const std::vector<wxControlPoint*> both = m_line->GetControlPoints();
    ASSERT_EQ(both.size(), 6u);
    auto point = m_line->GetLineControlPoints()->begin();
    for (size_t i = 0; i < 3; ++i, ++point) {
        SCOPED_TRACE(i);
        auto* kept = wxDynamicCast(both[i], wxLineControlPoint);
        auto* added = wxDynamicCast(both[i + 3], wxLineControlPoint);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(added, nullptr);
        // The first set is left as it was; the second sits on the same points.
        EXPECT_EQ(both[i], first[i]);
        EXPECT_NE(added, kept);
        // A handle holds the address of a point in the line's own list, which is how a drag
        // reaches the line. Both sets therefore lead to the same three points.
        EXPECT_EQ(kept->m_point, &*point);
        EXPECT_EQ(added->m_point, &*point);
        EXPECT_EQ(added->GetType(), kept->GetType());
        EXPECT_DOUBLE_EQ(added->GetX(), point->x);
        EXPECT_DOUBLE_EQ(added->GetY(), point->y);
    }
    // One deselection clears both sets, from the line and from the diagram alike.
    m_line->Select(false);
    EXPECT_TRUE(m_line->GetControlPoints().empty());
    EXPECT_TRUE(m_diagram.ControlPoints().empty());
    // Selected once more, the line has one set; its bend handle takes a press.
    SelectLine();
    ASSERT_EQ(m_line->GetControlPoints().size(), 3u);
    EXPECT_EQ(m_canvas->FindShape(200, 200, nullptr), m_line->GetControlPoints()[1]);
}

// What a selection left on the line: each handle's kind, where it stands
// and the point it drags.
using HandleSeen = std::tuple<int, double, double, const wxRealPoint*>;

// Asking the line for its control points makes those it still owes, so a caller that wants to look
// at the owed state has to do so before this call.
std::vector<HandleSeen> HandlesOf(wxLineShape& line)
{
    std::vector<HandleSeen> seen;
    for (wxControlPoint* control : line.GetControlPoints()) {
        auto* handle = wxDynamicCast(control, wxLineControlPoint);
        if (!handle) {
            // A nonfatal failure, because the fatal assertions return without a value and cannot
            // be used in a function that returns one.
            ADD_FAILURE() << "a handle that is no point handle";
            continue;
        }
        seen.emplace_back(handle->GetType(), handle->GetX(), handle->GetY(), handle->m_point);
    }
    return seen;
}

struct LateHandlesCase
{
    const char* name;
    // What happens to the line between its selection and the first look at
    // its handles.
    std::function<void(wxLineShape&)> between;
};

void PrintTo(const LateHandlesCase& c, std::ostream* os)
{
    *os << c.name;
}

// Moves the points in place and leaves the handles alone. The start goes from (130, 200) to (145,
// 180), while its handle belongs at (130, 200) until the next reset.
void ShiftPoints(wxLineShape& line)
{
    for (wxRealPoint& point : *line.GetLineControlPoints())
        point += wxRealPoint(15, -20);
}

// LineCanvas already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class LateLineHandles : public LineCanvas, public ::testing::WithParamInterface<LateHandlesCase>
{
};

// Selected without drawing (as Select All marks a whole diagram), the line
// has its point handles made only when they are first asked for. They are
// then the handles a selection drawn at once would have left by that time:
// the same kinds, standing where the points were when selected (or last
// reset), on the same points; and the extent counted before they were made
// is where they stand.
TEST_P(LateLineHandles, StandWhereHandlesMadeAtTheSelectionWould)
{
    const std::vector<wxRealPoint> start = PointsOf(*m_line);
    // Puts the old values back into the existing points instead of making new ones. The two passes
    // compare point addresses, which must therefore stay the same between them.
    auto restore = [&] {
        auto point = m_line->GetLineControlPoints()->begin();
        for (const wxRealPoint& at : start)
            *point++ = at;
    };

    m_line->Select(true);
    ASSERT_TRUE(m_line->HandlesOwed());
    GetParam().between(*m_line);
    // Read before HandlesOf, which makes the handles. Read later, it would no longer be the extent
    // counted from owed ones.
    ShapeExtent owed;
    ASSERT_TRUE(m_line->GetHandlesExtent(&owed));
    const std::vector<HandleSeen> late = HandlesOf(*m_line);
    EXPECT_FALSE(m_line->HandlesOwed());
    ShapeExtent lateExtent;
    ASSERT_TRUE(m_line->GetHandlesExtent(&lateExtent));
    EXPECT_TRUE(lateExtent == owed);
    m_line->Select(false);
    restore();

    // The second pass repeats the same steps with handles made at once. It serves as the yardstick
    // for the handles and the extent noted in the first.
    SelectLine();
    ASSERT_FALSE(m_line->HandlesOwed());
    GetParam().between(*m_line);
    ShapeExtent made;
    ASSERT_TRUE(m_line->GetHandlesExtent(&made));
    EXPECT_EQ(late, HandlesOf(*m_line));
    EXPECT_TRUE(made == owed);
}

// Without a reset the handles stay at the places the points had when selected; with one they
// follow. The last case adds the stop at 0, which an owed handle has to respect just as a finished
// one does.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateLineHandles,
    ::testing::Values(LateHandlesCase{"Untouched", [](wxLineShape&) {}},
                      LateHandlesCase{"PointsMovedWithoutAReset", ShiftPoints},
                      LateHandlesCase{"PointsMovedAndReset",
                                      [](wxLineShape& line) {
                                          ShiftPoints(line);
                                          line.ResetControlPoints();
                                      }},
                      LateHandlesCase{"ResetWithAPointLeftOfTheDiagram",
                                      [](wxLineShape& line) {
                                          line.GetLineControlPoints()->front() = {-5, 190};
                                          line.ResetControlPoints();
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Pressed after a selection that drew nothing, the bend's handle is made
// where the bend is, takes the press and drags the bend.
TEST_F(LineCanvas, APressAfterASelectionWithoutDrawingDragsTheBend)
{
    m_line->Select(true);
    ASSERT_TRUE(m_line->HandlesOwed());
    // The button state that goes with the motion events; without it they would be moves with no
    // button held and not a drag.
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 200, 200);
    ASSERT_EQ(m_line->GetControlPoints().size(), 3u);
    EXPECT_EQ(m_canvas->GetDraggedShape(), m_line->GetControlPoints()[1]);
    SendMouse(*m_canvas, wxEVT_MOTION, 204, 206, left);
    SendMouse(*m_canvas, wxEVT_MOTION, 230, 262, left);
    SendMouse(*m_canvas, wxEVT_LEFT_UP, 231, 262);
    // The drop at (231, 262) is snapped to the grid, so the bend ends at (230, 260).
    EXPECT_EQ(PointsOf(*m_line)[1], wxRealPoint(230, 260));
    // Deselected, it leaves no handle behind.
    m_line->Select(false);
    EXPECT_FALSE(m_line->HasControlPoints());
    EXPECT_TRUE(m_diagram.ControlPoints().empty());
}

TEST_F(LineCanvas, LabelDragStoresOffsetThatFollowsTheLine)
{
    FixedTextMeasurer metrics(7, 13);
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    m_line->FormatText(dc, "end", 5);
    SelectLine();
    wxLabelShape* label = m_line->GetLabelShape(5);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->Selected());
    EXPECT_TRUE(label->GetControlPoints().empty());
    EXPECT_EQ(label->GetShapeRegion(), m_line->GetRegion(5));
    // Dragged 30 to the right of the line's last point.
    label->Move(dc, 300, 200);
    double x = 0, y = 0;
    m_line->GetRegion(5)->GetPosition(&x, &y);
    EXPECT_DOUBLE_EQ(x, 30);
    EXPECT_DOUBLE_EQ(y, 0);
    // Moving the line keeps the label 30 to the right of the last point.
    m_line->Move(dc, m_line->GetX() + 10, m_line->GetY() + 5);
    EXPECT_DOUBLE_EQ(label->GetX(), 310);
    EXPECT_DOUBLE_EQ(label->GetY(), 205);
    label->Select(true);
    EXPECT_FALSE(label->Selected());
}

TEST_F(LineCanvas, ScriptedBendDragMovesThePointAndLeavesNoFeedback)
{
    SelectLine();
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 200, 200);
    EXPECT_EQ(m_canvas->GetDraggedShape(), m_line->GetControlPoints()[1]);
    SendMouse(*m_canvas, wxEVT_MOTION, 204, 206, left);
    EXPECT_FALSE(m_canvas->GetFeedbackLayer().IsEmpty());
    // Labels are switched off for the length of the drag and must come back with the release, as
    // checked further down.
    EXPECT_TRUE(m_line->GetDisableLabel());
    SendMouse(*m_canvas, wxEVT_MOTION, 230, 262, left);
    SendMouse(*m_canvas, wxEVT_LEFT_UP, 231, 262);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(m_line->GetDisableLabel());
    // Snapped to the grid; the ends follow the new bend.
    const std::vector<wxRealPoint> points = PointsOf(*m_line);
    EXPECT_EQ(points[1], wxRealPoint(230, 260));
    EXPECT_NE(points[2], wxRealPoint(270, 200));
    EXPECT_NE(points[0], wxRealPoint(130, 200));
}

TEST_F(LineCanvas, CancelledBendDragPutsThePointBack)
{
    SelectLine();
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 200, 200);
    SendMouse(*m_canvas, wxEVT_MOTION, 230, 260, left);
    // The point itself moves during the drag, not just a drawn outline, so cancelling has to
    // restore the place it had at the press.
    EXPECT_EQ(PointsOf(*m_line)[1], wxRealPoint(230, 260));
    m_canvas->CancelGesture();
    EXPECT_EQ(PointsOf(*m_line)[1], wxRealPoint(200, 200));
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(m_line->GetDisableLabel());
}

TEST_F(LineCanvas, ScriptedEndDragMovesLineToAnotherAttachment)
{
    m_from->SetAttachmentMode(AttachmentMode::kEdge);
    wxLineShape* other = new wxLineShape;
    other->MakeLineControlPoints(2);
    other->Show(true);
    m_canvas->AddShape(other);
    // Starts at attachment 1, the right side, where the dragged line is to be dropped. The spread
    // of two lines on one side can then be checked.
    m_from->AddLine(other, m_to, 1, 0);
    ShapeRecordingDC dc;
    m_line->OnMoveLink(dc);
    other->OnMoveLink(dc);
    // Both lines leave the top side first: the moved line starts there.
    EXPECT_EQ(PointsOf(*m_line).front(), wxRealPoint(100, 180));
    SelectLine();
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 100, 180);
    EXPECT_EQ(m_canvas->GetDraggedShape(), m_line->GetControlPoints()[0]);
    // The pointer ends 1 short of the right side at x 130 and well away from the top at y 180, so
    // the nearest attachment is number 1.
    SendMouse(*m_canvas, wxEVT_MOTION, 120, 195, left);
    SendMouse(*m_canvas, wxEVT_MOTION, 129, 205, left);
    SendMouse(*m_canvas, wxEVT_LEFT_UP, 129, 205);
    EXPECT_EQ(m_line->GetAttachmentFrom(), 1);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    // The right side now has two lines; the dropped one lies below the other.
    EXPECT_EQ(m_from->GetLines(), (std::vector<wxLineShape*>{other, m_line}));
    const wxRealPoint start = PointsOf(*m_line).front();
    EXPECT_DOUBLE_EQ(start.x, 130);
    // Two lines split a side of 40 into three parts. The lower one starts two parts below the top
    // corner: 180 + 2 * 40 / 3 = 206.67, which is 200 + 40 / 6.
    EXPECT_NEAR(start.y, 200 + 40.0 / 6, 1e-9);
    // TearDown unlinks m_line alone, so this second line has to be unlinked here before the
    // diagram deletes it.
    other->Unlink();
}

} // namespace
