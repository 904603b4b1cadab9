// Geometry helpers of the shape framework and grid snapping: pure arithmetic,
// no display needed.

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxDiagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// Checks the framework's geometry functions and the diagram's grid snapping against values worked
// out by hand. Most tests are tables: a case struct feeds a parameterised fixture, the body calls
// one function that writes through output pointers, and the results are compared within a small
// tolerance. Much of the weight lies on degenerate input, such as parallel segments, coinciding
// points, lines that miss and grid spacings below 1, where each function must still give a defined
// result.
struct IntersectionCase
{
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    double ratio1, ratio2;
};

// Prints the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const IntersectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SegmentIntersection : public ::testing::TestWithParam<IntersectionCase>
{
};

TEST_P(SegmentIntersection, GivesRatiosAlongBothSegments)
{
    const IntersectionCase c = GetParam();
    double r1 = 0.0, r2 = 0.0;
    oglCheckLineIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &r1, &r2);
    EXPECT_NEAR(r1, c.ratio1, 1e-9);
    EXPECT_NEAR(r2, c.ratio2, 1e-9);
}

// A ratio is the distance along a segment from its first point: crossing at x = 2.5 on a segment
// from 0 to 10 gives 0.25. A pair of 1.0 means no crossing. Meeting at the very end of the first
// segment also counts as none, or the second ratio would be 0.5, whereas touching the start of the
// second segment counts and gives 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentIntersection,
    ::testing::Values(
        IntersectionCase{"CrossInTheMiddle", 0, 0, 10, 10, 0, 10, 10, 0, 0.5, 0.5},
        IntersectionCase{"CrossOffCentre", 0, 0, 10, 0, 2.5, -5, 2.5, 5, 0.25, 0.5},
        IntersectionCase{"HorizontalSecondSegment", 5, -5, 5, 5, 0, 0, 10, 0, 0.5, 0.5},
        IntersectionCase{"ParallelSegments", 0, 0, 10, 0, 0, 5, 10, 5, 1.0, 1.0},
        IntersectionCase{"MeetAtEndOfFirst", 0, 0, 10, 0, 10, -5, 10, 5, 1.0, 1.0},
        IntersectionCase{"MissBeyondSecond", 0, 0, 10, 0, 5, 1, 5, 5, 1.0, 1.0},
        IntersectionCase{"SecondStartsOnFirst", 0, 0, 10, 0, 5, 0, 5, 5, 0.5, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoughlyEqual, BoundIsStrict)
{
    EXPECT_FALSE(oglRoughlyEqual(1.0, 1.0 + 0.00001, 0.00001));
    EXPECT_TRUE(oglRoughlyEqual(1.0, 1.0 + 0.000009, 0.00001));
    // The values differ by 0.5, well inside the tolerance of 3, and their negative sign plays no
    // part.
    EXPECT_TRUE(oglRoughlyEqual(-2.0, -2.5, 3.0));
}

// Three fixtures share this struct, and each gives the input slots its own meaning, stated above
// its test. Circle cases use five slots and leave the last at 0.
struct PointCase
{
    const char* name;
    double in[6];
    double x, y;
};

void PrintTo(const PointCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxEdge : public ::testing::TestWithParam<PointCase>
{
};

// in: width, height, centre x, centre y, outside x, outside y
TEST_P(BoxEdge, LineFromOutsideMeetsBorder)
{
    const PointCase c = GetParam();
    double x = 0.0, y = 0.0;
    oglFindEndForBox(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], &x, &y);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
}

// Half the size is 50 by 25. In the diagonal case the line from (10, 10) rises 1 for every 2
// across, so it reaches the right edge at x = 60 with y = 10 + 25 = 35, exactly the corner. A line
// ending inside the box crosses no edge, and the centre comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxEdge,
    ::testing::Values(PointCase{"Right", {100, 50, 0, 0, 200, 0}, 50, 0},
                      PointCase{"Above", {100, 50, 0, 0, 0, -100}, 0, -25},
                      PointCase{"Diagonal", {100, 50, 10, 10, 110, 60}, 60, 35},
                      PointCase{"InsidePointGivesCentre", {100, 50, 0, 0, 10, 5}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class CircleEdge : public ::testing::TestWithParam<PointCase>
{
};

// in: radius, centre x, centre y, other x, other y
TEST_P(CircleEdge, LineFromCentreMeetsCircle)
{
    const PointCase c = GetParam();
    double x = 0.0, y = 0.0;
    oglFindEndForCircle(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], &x, &y);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
}

// In the diagonal case the offset (3, 4) has length 5, equal to the radius, so the result is the
// other point itself. When both points coincide there is no direction to follow and the centre is
// returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleEdge,
    ::testing::Values(PointCase{"Right", {10, 0, 0, 100, 0, 0}, 10, 0},
                      PointCase{"Diagonal", {5, 1, 1, 4, 5, 0}, 4, 5},
                      PointCase{"OtherPointAtCentre", {10, 3, 4, 3, 4, 0}, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

class EllipseEdge : public ::testing::TestWithParam<PointCase>
{
};

// in: width, height, line through (in[2], in[3]) towards (in[4], in[5]); the
// ellipse is centred on the origin.
TEST_P(EllipseEdge, LineMeetsEllipse)
{
    const PointCase c = GetParam();
    double x = 0.0, y = 0.0;
    oglDrawArcToEllipse(0, 0, c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], &x, &y);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
}

// The half axes are 50 and 25. The side the line comes from decides which of the two crossings is
// returned. Vertical lines have their own cases because their slope is infinite. The last line
// runs at y = 100, clear of the ellipse, so its second point comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, EllipseEdge,
    ::testing::Values(
        PointCase{"FromTheRight", {100, 50, 200, 0, 0, 0}, 50, 0},
        PointCase{"FromTheLeft", {100, 50, -200, 0, 0, 0}, -50, 0},
        PointCase{"VerticalFromAbove", {100, 50, 0, -100, 0, 0}, 0, -25},
        PointCase{"VerticalFromBelow", {100, 50, 0, 100, 0, 0}, 0, 25},
        PointCase{"MissingLineGivesItsEnd", {100, 50, 200, 100, 300, 100}, 300, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolylineEnd, FirstCrossingFromTheStart)
{
    // A square from -10 to 10, not closed explicitly: the closing edge counts.
    const double xs[4] = {-10, 10, 10, -10};
    const double ys[4] = {-10, -10, 10, 10};
    double x = 0.0, y = 0.0;
    // The line enters through the left side, which exists only as the closing edge from the last
    // point back to the first.
    oglFindEndForPolyline(4, xs, ys, -30, 0, 0, 0, &x, &y);
    EXPECT_DOUBLE_EQ(x, -10.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    // No crossing: the far end comes back.
    oglFindEndForPolyline(4, xs, ys, 20, 20, 30, 30, &x, &y);
    EXPECT_DOUBLE_EQ(x, 30.0);
    EXPECT_DOUBLE_EQ(y, 30.0);
}

TEST(ArrowPoints, TipOnLineAndBaseCornersAcross)
{
    double tx, ty, s1x, s1y, s2x, s2y;
    // The tip sits on the second point and the base lies 12 back, at 100 - 12 = 88. The width of 4
    // applies to each side, so the corners are 8 apart; the absolute value leaves open which
    // corner comes first.
    oglGetArrowPoints(0, 0, 100, 0, 12, 4, &tx, &ty, &s1x, &s1y, &s2x, &s2y);
    EXPECT_DOUBLE_EQ(tx, 100.0);
    EXPECT_DOUBLE_EQ(ty, 0.0);
    EXPECT_DOUBLE_EQ(s1x, 88.0);
    EXPECT_DOUBLE_EQ(s2x, 88.0);
    EXPECT_DOUBLE_EQ(std::fabs(s1y - s2y), 8.0);
    // A segment shorter than 0.01 still gives finite corners.
    oglGetArrowPoints(5, 5, 5, 5, 10, 3, &tx, &ty, &s1x, &s1y, &s2x, &s2y);
    EXPECT_TRUE(std::isfinite(s1x) && std::isfinite(s1y) && std::isfinite(s2x) &&
                std::isfinite(s2y));
}

// The distance counts from the second point towards the first: 10 - 3 = 7. With coinciding points
// there is no direction, so the point itself is returned rather than a division by zero.
TEST(PointOnLine, MeasuresBackFromSecondPoint)
{
    double x = 0.0, y = 0.0;
    oglGetPointOnLine(0, 0, 10, 0, 3, &x, &y);
    EXPECT_DOUBLE_EQ(x, 7.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    oglGetPointOnLine(4, 4, 4, 4, 2, &x, &y);
    EXPECT_DOUBLE_EQ(x, 4.0);
    EXPECT_DOUBLE_EQ(y, 4.0);
}

// The one input serves as both x and y, so each case checks the two axes alike.
struct SnapCase
{
    double in;
    double spacing;
    double out;
};

void PrintTo(const SnapCase& c, std::ostream* os)
{
    *os << c.in << " at " << c.spacing << " -> " << c.out;
}

class GridSnap : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P(GridSnap, TruncatesHalfStepUp)
{
    const SnapCase c = GetParam();
    wxDiagram diagram;
    diagram.SetGridSpacing(c.spacing);
    double x = c.in;
    double y = c.in;
    diagram.Snap(&x, &y);
    EXPECT_DOUBLE_EQ(x, c.out);
    EXPECT_DOUBLE_EQ(y, c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSnap,
                         ::testing::Values(SnapCase{7.4, 5, 5}, SnapCase{7.5, 5, 10},
                                           SnapCase{-7.4, 5, 0}, SnapCase{-8, 5, -5},
                                           SnapCase{12.49, 5, 10}, SnapCase{-2.5, 5, 0},
                                           SnapCase{0, 5, 0}, SnapCase{14.9, 10, 10}));

TEST(GridSnap, OffLeavesPointAlone)
{
    wxDiagram diagram;
    // Snapping is on in a new diagram, so it has to be switched off here.
    diagram.SetSnapToGrid(false);
    double x = 7.4, y = -8.0;
    diagram.Snap(&x, &y);
    EXPECT_DOUBLE_EQ(x, 7.4);
    EXPECT_DOUBLE_EQ(y, -8.0);
}

// A grid spacing below 1 is kept as the user typed it, and snapping then
// leaves positions where they are instead of dividing by zero or folding them
// onto a reversed grid.
TEST(GridSnap, SpacingBelowOneLeavesPointAlone)
{
    for (const double spacing : {0.0, -5.0, 0.5}) {
        wxDiagram diagram;
        diagram.SetGridSpacing(spacing);
        double x = 13.3, y = -7.6;
        diagram.Snap(&x, &y);
        EXPECT_DOUBLE_EQ(x, 13.3) << spacing;
        EXPECT_DOUBLE_EQ(y, -7.6) << spacing;
    }
}

// The snapping tests rely on the first default, since they set a spacing but never switch snapping
// on.
TEST(Diagram, StartsWithItsDefaults)
{
    wxDiagram diagram;
    EXPECT_TRUE(diagram.GetSnapToGrid());
    EXPECT_DOUBLE_EQ(diagram.GetGridSpacing(), 5.0);
    EXPECT_EQ(diagram.GetMouseTolerance(), 3);
    EXPECT_FALSE(diagram.GetQuickEditMode());
    EXPECT_EQ(diagram.GetCount(), 0);
}

} // namespace
