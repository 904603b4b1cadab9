/*
 * Checks two geometry functions with tables of named cases: PointFromEnd, which steps back from
 * the end of a segment, and IsPointNearSegment, which tests a point against a segment with a
 * tolerance. Two plain tests add a sweep over start points and the null arguments.
 */
#include "model/MGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct BackCase
{
    const char* name;
    MPoint start;
    MPoint end;
    // Measured from the end towards the start; a negative value goes beyond the end.
    double distance;
    MPoint expected;
};

void PrintTo(const BackCase& c, std::ostream* out)
{
    *out << c.name;
}

class PointBack : public ::testing::TestWithParam<BackCase> {};

// The result is not limited to the segment. From (0,0) to (3,4) the length is 5 and the direction
// (0.6, 0.8), so a distance of 10 gives (3 - 6, 4 - 8) = (-3, -4). Equal points have no direction
// and give the end itself.
TEST_P(PointBack, LiesThatFarFromTheEndTowardsTheStart)
{
    const BackCase& c = GetParam();
    const MPoint p = PointFromEnd(c.start, c.end, c.distance);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointBack,
    ::testing::Values(BackCase{"Horizontal", {0, 0}, {10, 0}, 4, {6, 0}},
                      BackCase{"Vertical", {0, 0}, {0, 10}, 4, {0, 6}},
                      BackCase{"DiagonalToTheStart", {0, 0}, {3, 4}, 5, {0, 0}},
                      BackCase{"PastTheStart", {0, 0}, {3, 4}, 10, {-3, -4}},
                      BackCase{"NegativeGoesPastTheEnd", {0, 0}, {10, 0}, -2, {12, 0}},
                      BackCase{"ZeroIsTheEnd", {1, 2}, {7, 9}, 0, {7, 9}},
                      BackCase{"EqualPointsGiveTheEnd", {5, 5}, {5, 5}, 3, {5, 5}},
                      // 0.005 long counts as 0.01: one unit back moves half a
                      // unit along the real direction.
                      BackCase{"ShortSegmentCountsAsOneHundredth", {0, 0}, {0.005, 0}, 1,
                               {-0.495, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NearCase
{
    const char* name;
    MPoint start;
    MPoint end;
    MPoint point;
    double tolerance;
    bool near;
};

void PrintTo(const NearCase& c, std::ostream* out)
{
    *out << c.name;
}

class NearSegment : public ::testing::TestWithParam<NearCase> {};

// The distance must be smaller than the tolerance, so a point exactly 1 away fails with tolerance
// 1. Past the ends the distance to the end point decides: 0.5 behind the start passes with
// tolerance 2, 3 behind it does not. For the diagonal, (5,6) lies about 0.71 from the line, more
// than 0.5.
TEST_P(NearSegment, HitsOnlyAlongTheSegment)
{
    const NearCase& c = GetParam();
    EXPECT_EQ(IsPointNearSegment(&c.start, &c.end, c.point, c.tolerance), c.near);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearSegment,
    ::testing::Values(NearCase{"TheEndPoint", {0, 0}, {10, 0}, {10, 0}, 1, true},
                      NearCase{"JustInsideTheTolerance", {0, 0}, {10, 0}, {5, 0.9}, 1, true},
                      NearCase{"ToleranceIsExclusive", {0, 0}, {10, 0}, {5, 1}, 1, false},
                      NearCase{"BeyondTheEnd", {0, 0}, {10, 0}, {13, 0}, 2, false},
                      NearCase{"BehindTheStart", {0, 0}, {10, 0}, {-3, 0}, 2, false},
                      NearCase{"JustBehindTheStart", {0, 0}, {10, 0}, {-0.5, 0}, 2, true},
                      NearCase{"ReversedSegment", {10, 0}, {0, 0}, {5, 0.5}, 1, true},
                      NearCase{"OnTheDiagonal", {0, 0}, {10, 10}, {5, 5}, 0.5, true},
                      NearCase{"BesideTheDiagonal", {0, 0}, {10, 10}, {5, 6}, 0.5, false},
                      NearCase{"BesideAVertical", {0, 0}, {0, 10}, {0.5, 5}, 1, true},
                      NearCase{"AwayFromAVertical", {0, 0}, {0, 10}, {3, 5}, 1, false},
                      NearCase{"AtADegenerateSegment", {2, 2}, {2, 2}, {2.5, 2}, 1, true},
                      NearCase{"AwayFromADegenerateSegment", {2, 2}, {2, 2}, {4, 2}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterized cases run under the prefix "Cases/", so this plain test can use the same suite
// name.
TEST(NearSegment, TheStartPointIsNearForAnyPositiveTolerance)
{
    // The last pair has equal ends, so the start must count as near even when the segment has no
    // length.
    const MPoint ends[][2] = {{{0, 0}, {10, 0}}, {{3, 7}, {-40, 12}}, {{1, 1}, {1, 1}}};
    for (const auto& segment : ends) {
        for (const double tolerance : {0.001, 1.0, 250.0}) {
            EXPECT_TRUE(IsPointNearSegment(&segment[0], &segment[1], segment[0], tolerance))
                << segment[1].x << ' ' << tolerance;
        }
    }
}

TEST(NearSegment, AMissingEndIsNeverNear)
{
    const MPoint a{0, 0};
    const MPoint b{10, 0};
    EXPECT_FALSE(IsPointNearSegment(nullptr, &b, a, 5));
    // The point equals the one end that is given, so only the missing end can make the answer
    // false.
    EXPECT_FALSE(IsPointNearSegment(&a, nullptr, a, 5));
    EXPECT_FALSE(IsPointNearSegment(nullptr, nullptr, a, 5));
}

} // namespace
