#include "model/MGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a segment counts as this long.
constexpr double kShortestLength = 0.01;

bool IsBetween(double value, double a, double b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

} // namespace

MPoint PointFromEnd(const MPoint& start, const MPoint& end, double distance)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::max(std::hypot(dx, dy), kShortestLength);
    return {end.x - distance * dx / length, end.y - distance * dy / length};
}

bool IsPointNearSegment(const MPoint* start, const MPoint* end, const MPoint& point,
                        double tolerance)
{
    if (!start || !end)
        return false;
    const double dx = std::fabs(point.x - start->x);
    const double dy = std::fabs(point.y - start->y);
    // The point as far from the start as the tested point, but on the
    // segment's line: the tested point is near when it is close to that one.
    const MPoint onLine = PointFromEnd(*end, *start, std::hypot(dx, dy));
    // Far from the start the point must also lie within the segment's extent,
    // or points beyond either end along the line would count.
    if (dx > tolerance && !IsBetween(point.x, start->x, end->x))
        return false;
    if (dy > tolerance && !IsBetween(point.y, start->y, end->y))
        return false;
    return std::fabs(onLine.x - point.x) < tolerance && std::fabs(onLine.y - point.y) < tolerance;
}
