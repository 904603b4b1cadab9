#pragma once
// Plane geometry the line shapes share: the point a given distance back from
// a segment's end, and whether a point lies on a segment within a tolerance.
// Kept free of the toolkit's drawing types so the model layer can use it.

// A point of two doubles.
struct MPoint
{
    double x = 0.0;
    double y = 0.0;
    bool operator==(const MPoint&) const = default;
};

// The point at `distance` from `end` towards `start`. A segment shorter than
// 0.01 counts as 0.01 long, so equal points give `end` back, never a division
// by zero.
MPoint PointFromEnd(const MPoint& start, const MPoint& end, double distance);

// Whether `point` lies on the segment from `start` to `end` within
// `tolerance`; false when either end is missing.
bool IsPointNearSegment(const MPoint* start, const MPoint* end, const MPoint& point,
                        double tolerance);
