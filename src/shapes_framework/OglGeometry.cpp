/*
 * Owns the shared drawing objects and does the arithmetic for where lines meet the borders of
 * shapes. The box search builds an outline and hands it to the polygon search, which tests edge
 * after edge with the segment crossing and keeps the nearest hit. Circles and ellipses are solved
 * directly. The geometric helpers give their results through pointers that must not be null, and
 * when nothing is met they fall back to a given point instead of reporting failure.
 */
#include "shapes_framework/OglGeometry.h"

#include "model/MGeometry.h"

#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxOGLConstraint.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>

wxCursor* g_oglBullseyeCursor = nullptr;
wxFont* g_oglNormalFont = nullptr;
wxFont* g_oglItalicFont = nullptr;
wxPen* g_oglBlackPen = nullptr;
wxPen* g_oglWhiteBackgroundPen = nullptr;
wxPen* g_oglTransparentPen = nullptr;
wxBrush* g_oglWhiteBackgroundBrush = nullptr;
wxPen* g_oglBlackForegroundPen = nullptr;

void wxOGLInitialize()
{
    // The normal font stands for the whole set: it is non-null exactly while the stock exists, and
    // the clean-up nulls it so that a later call creates everything anew.
    if (g_oglNormalFont)
        return;
    g_oglBullseyeCursor = new wxCursor(wxCURSOR_BULLSEYE);
    g_oglNormalFont = new wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    g_oglItalicFont = new wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL);
    g_oglBlackPen = new wxPen(wxColour("BLACK"), 1, wxPENSTYLE_SOLID);
    g_oglWhiteBackgroundPen = new wxPen(wxColour("WHITE"), 1, wxPENSTYLE_SOLID);
    g_oglTransparentPen = new wxPen(wxColour("WHITE"), 1, wxPENSTYLE_TRANSPARENT);
    g_oglWhiteBackgroundBrush = new wxBrush(wxColour("WHITE"), wxBRUSHSTYLE_SOLID);
    g_oglBlackForegroundPen = new wxPen(wxColour("BLACK"), 1, wxPENSTYLE_SOLID);
    OGLInitializeConstraintTypes();
}

namespace {

// Takes the pointer by reference so that the global itself becomes null; a second call then
// deletes null, which does nothing.
template <typename T> void FreeStock(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

void wxOGLCleanUp()
{
    FreeStock(g_oglBullseyeCursor);
    FreeStock(g_oglNormalFont);
    FreeStock(g_oglItalicFont);
    FreeStock(g_oglBlackPen);
    FreeStock(g_oglWhiteBackgroundPen);
    FreeStock(g_oglTransparentPen);
    FreeStock(g_oglWhiteBackgroundBrush);
    FreeStock(g_oglBlackForegroundPen);
    ShapeTextMeasurer::ReleaseDefault();
    OGLCleanUpConstraintTypes();
}

bool oglRoughlyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

void oglCheckLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double* ratio1, double* ratio2)
{
    *ratio1 = 1.0;
    *ratio2 = 1.0;
    // Zero for parallel segments and also when either segment has no length, so this test guards
    // the division below.
    const double denominator = (y4 - y3) * (x2 - x1) - (y2 - y1) * (x4 - x3);
    if (denominator > -0.005 && denominator < 0.005)
        return; // parallel
    // For (0, 0)-(10, 0) and (5, -5)-(5, 5) the denominator is 100 and r1 is 50 / 100 = 0.5.
    // Touching an end of segment 1 does not count as a crossing.
    const double r1 = ((x3 - x1) * (y4 - y3) + (x4 - x3) * (y1 - y3)) / denominator;
    if (!(r1 > 0.0 && r1 < 1.0))
        return;
    double r2;
    // Divide by the y extent of segment 2 unless it is nearly horizontal, where only the x extent
    // is usable.
    if ((y4 - y3) > -0.005 && (y4 - y3) < 0.005)
        r2 = ((x1 - x3) + r1 * (x2 - x1)) / (x4 - x3);
    else
        r2 = ((y1 - y3) + r1 * (y2 - y1)) / (y4 - y3);
    // The start of segment 2 counts and its end does not, so a hit on a corner of an outline
    // belongs to the edge that begins there.
    if (r2 >= 0.0 && r2 < 1.0) {
        *ratio1 = r1;
        *ratio2 = r2;
    }
}

void oglFindEndForPolyline(int n, const double xvec[], const double yvec[], double x1, double y1,
                           double x2, double y2, double* x3, double* y3)
{
    double minRatio = 1.0;
    double ratio1 = 1.0;
    double ratio2 = 1.0;
    for (int i = 1; i < n; ++i) {
        oglCheckLineIntersection(x1, y1, x2, y2, xvec[i - 1], yvec[i - 1], xvec[i], yvec[i], &ratio1,
                                 &ratio2);
        // An edge that is not crossed yields 1.0, so it cannot displace a nearer hit, and with no
        // hit at all the result is the far end.
        minRatio = std::min(minRatio, ratio1);
    }
    // The closing edge, unless the outline already ends where it began.
    if (n > 0 && (xvec[0] != xvec[n - 1] || yvec[0] != yvec[n - 1])) {
        oglCheckLineIntersection(x1, y1, x2, y2, xvec[n - 1], yvec[n - 1], xvec[0], yvec[0],
                                 &ratio1, &ratio2);
        minRatio = std::min(minRatio, ratio1);
    }
    *x3 = x1 + (x2 - x1) * minRatio;
    *y3 = y1 + (y2 - y1) * minRatio;
}

void oglFindEndForBox(double width, double height, double x1, double y1, double x2, double y2,
                      double* x3, double* y3)
{
    // The first corner is repeated as the fifth point, so the polygon search adds no closing edge.
    const double xvec[5] = {x1 - width / 2.0, x1 + width / 2.0, x1 + width / 2.0,
                            x1 - width / 2.0, x1 - width / 2.0};
    const double yvec[5] = {y1 - height / 2.0, y1 - height / 2.0, y1 + height / 2.0,
                            y1 + height / 2.0, y1 - height / 2.0};
    // The ends are swapped: the search runs from the outer point to the centre. For a 20 x 10 box
    // at (0, 0) and the point (30, 0), the right edge is met at ratio 2/3, giving (10, 0). From a
    // point inside the box no edge is met and the centre comes back.
    oglFindEndForPolyline(5, xvec, yvec, x2, y2, x1, y1, x3, y3);
}

void oglFindEndForCircle(double radius, double x1, double y1, double x2, double y2, double* x3,
                         double* y3)
{
    // With radius 5, centre (0, 0) and target (6, 8), the length is 10 and the result (3, 4). The
    // result lies on the circle even when the target is inside it; a target on the centre has no
    // direction and gives the centre.
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length == 0.0) {
        *x3 = x1;
        *y3 = y1;
        return;
    }
    *x3 = x1 + radius * (x2 - x1) / length;
    *y3 = y1 + radius * (y2 - y1) / length;
}

void oglGetArrowPoints(double x1, double y1, double x2, double y2, double length, double width,
                       double* tipX, double* tipY, double* side1X, double* side1Y, double* side2X,
                       double* side2Y)
{
    // The lower bound avoids dividing by zero; when both points coincide, the direction is zero
    // and all three corners fall on the tip.
    double segment = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (segment < 0.01)
        segment = 0.01;
    const double i = (x2 - x1) / segment;
    const double j = (y2 - y1) / segment;
    // The base lies `length` behind the tip, and each side corner is `width` away from it, so the
    // head is twice `width` across. From (0, 0) to (10, 0) with length 4 and width 2, the sides
    // are (6, 2) and (6, -2).
    const double baseX = x2 - length * i;
    const double baseY = y2 - length * j;
    *tipX = x2;
    *tipY = y2;
    *side1X = baseX + width * (-j);
    *side1Y = baseY + width * i;
    *side2X = baseX - width * (-j);
    *side2Y = baseY - width * i;
}

void oglDrawArcToEllipse(double x1, double y1, double width, double height, double x2, double y2,
                         double x3, double y3, double* x4, double* y4)
{
    const double a = width / 2.0;
    const double b = height / 2.0;
    if (std::fabs(x2 - x3) < 0.05) {
        // A vertical line.
        *x4 = x2;
        // Negative when the line passes beside the ellipse; clamping it to zero then gives the
        // height of the centre.
        const double underRoot = b * b - (x2 - x1) * (x2 - x1) * b * b / (a * a);
        const double s = std::sqrt(std::max(underRoot, 0.0));
        *y4 = (y3 > y2) ? y1 - s : y1 + s;
        return;
    }
    // y = y2 + k (x - x2), put into (x - x1)^2/a^2 + (y - y1)^2/b^2 = 1.
    const double k = (y3 - y2) / (x3 - x2);
    const double c0 = y2 - k * x2 - y1; // y - y1 = k x + c0
    const double qa = 1.0 / (a * a) + k * k / (b * b);
    const double qb = -2.0 * x1 / (a * a) + 2.0 * k * c0 / (b * b);
    const double qc = x1 * x1 / (a * a) + c0 * c0 / (b * b) - 1.0;
    const double discriminant = qb * qb - 4.0 * qa * qc;
    // The line misses the ellipse, so (x3, y3) is returned unchanged.
    if (discriminant < 0.0) {
        *x4 = x3;
        *y4 = y3;
        return;
    }
    const double root = std::sqrt(discriminant);
    // qa is positive, so adding the root gives the right-hand crossing. The one on the side of
    // (x2, y2) is chosen: for a 20 x 10 ellipse at (0, 0) and a line from (30, 0) to (0, 0), the
    // roots are 10 and -10, and 10 is taken.
    const double larger = (-qb + root) / (2.0 * qa);
    const double smaller = (-qb - root) / (2.0 * qa);
    *x4 = (x2 >= x1) ? larger : smaller;
    *y4 = y2 + k * (*x4 - x2);
}

void oglGetPointOnLine(double x1, double y1, double x2, double y2, double length, double* x,
                       double* y)
{
    const MPoint point = PointFromEnd({x1, y1}, {x2, y2}, length);
    *x = point.x;
    *y = point.y;
}

const wxPen& oglDottedPen()
{
    // The pen belongs to the toolkit's pen list, which returns the same pen for equal arguments;
    // callers must not delete it, and wxOGLCleanUp does not free it.
    return *wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT);
}
