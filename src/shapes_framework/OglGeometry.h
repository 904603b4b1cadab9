#pragma once
// The drawing objects every shape shares (created once at start-up, freed at
// exit) and the geometric helpers the shapes use to find where a line meets a
// box, a circle, an ellipse or a polygon, where two segments cross and where
// the corners of an arrow head lie.

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/pen.h>

// Stock objects; null outside the span from wxOGLInitialize to wxOGLCleanUp.
extern wxCursor* g_oglBullseyeCursor;
extern wxFont* g_oglNormalFont;
extern wxFont* g_oglItalicFont;
extern wxPen* g_oglBlackPen;
extern wxPen* g_oglWhiteBackgroundPen;
extern wxPen* g_oglTransparentPen;
extern wxBrush* g_oglWhiteBackgroundBrush;
extern wxPen* g_oglBlackForegroundPen;

// Creates the stock objects and the table of layout constraint types; called
// once at start-up. A second call without a clean-up in between does nothing.
void wxOGLInitialize();
// Frees what wxOGLInitialize made; called once at exit.
void wxOGLCleanUp();

// True when |a - b| is strictly below the tolerance.
bool oglRoughlyEqual(double a, double b, double tolerance = 0.00001);

// Where segment 1 (x1, y1)-(x2, y2) meets segment 2 (x3, y3)-(x4, y4). Both
// ratios stay 1.0 unless the segments cross inside both; then ratio1 is the
// fraction along segment 1 and ratio2 the fraction along segment 2.
void oglCheckLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double* ratio1, double* ratio2);

// The first point, going from (x1, y1) towards (x2, y2), where the line meets
// the polygon of n vertices; (x2, y2) when it meets none.
void oglFindEndForPolyline(int n, const double xvec[], const double yvec[], double x1, double y1,
                           double x2, double y2, double* x3, double* y3);

// Where the line from (x2, y2) towards the centre (x1, y1) meets the border
// of the width x height box centred on (x1, y1).
void oglFindEndForBox(double width, double height, double x1, double y1, double x2, double y2,
                      double* x3, double* y3);

// Where the line from the centre (x1, y1) towards (x2, y2) meets the circle.
void oglFindEndForCircle(double radius, double x1, double y1, double x2, double y2, double* x3,
                         double* y3);

// The corners of an arrow head whose tip is at (x2, y2) on a segment coming
// from (x1, y1).
void oglGetArrowPoints(double x1, double y1, double x2, double y2, double length, double width,
                       double* tipX, double* tipY, double* side1X, double* side1Y, double* side2X,
                       double* side2Y);

// Where the line through (x2, y2) and (x3, y3) meets the ellipse of that
// width and height centred on (x1, y1). Draws nothing.
void oglDrawArcToEllipse(double x1, double y1, double width, double height, double x2, double y2,
                         double x3, double y3, double* x4, double* y4);

// The point at distance `length` back from (x2, y2) towards (x1, y1).
void oglGetPointOnLine(double x1, double y1, double x2, double y2, double length, double* x,
                       double* y);

// The black dotted pen of width 1 that outlines and label boxes use.
const wxPen& oglDottedPen();

// Drawing coordinates from doubles: rounding adds 0.5 and truncates toward
// zero; truncation alone is a plain cast.
inline int oglRound(double v)
{
    return static_cast<int>(v + 0.5);
}
