/*
 * Draws dashed lines by stepping along them with a solid pen, so the pattern does not depend on
 * the platform's dashed pens. The polyline is built from single lines, and the dash pattern starts
 * afresh at the end point of each segment.
 */
#include "shapes/DrawingHelpers.h"

#include "model/MGeometry.h"
#include "shapes_framework/wxShape.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

namespace {

// The dash pattern: a point every kStep pixels from the end; a dash joins the
// second point of every three to the one before it.
constexpr int kStep = 4;
constexpr int kStepsPerPattern = 3;
constexpr int kDashStep = 2;

wxPoint Truncated(const MPoint& p)
{
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

} // namespace

void DrawDottedLine(wxDC& dc, int x1, int y1, int x2, int y2)
{
    const MPoint start{static_cast<double>(x1), static_cast<double>(y1)};
    const MPoint end{static_cast<double>(x2), static_cast<double>(y2)};
    const double length = std::trunc(std::hypot(end.x - start.x, end.y - start.y));

    const wxPen& current = dc.GetPen();
    const wxColour colour = current.IsOk() ? current.GetColour() : *wxBLACK;
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));

    wxPoint previous(x2, y2);
    // From (20, 0) back to (0, 0) the points lie at 16, 12, 8, 4 and 0; k = 2 draws 16 to 12 and k
    // = 5 draws 4 to 0. The length is tested after drawing, so the last dash may overshoot the
    // start, and equal points stop at k = 1 without a dash.
    for (long long k = 1;; ++k) {
        const double distance = static_cast<double>(kStep * k);
        const wxPoint point = Truncated(PointFromEnd(start, end, distance));
        if (k % kStepsPerPattern == kDashStep)
            dc.DrawLine(previous, point);
        previous = point;
        if (distance >= length)
            break;
    }
}

int DrawDottedPolyline(wxDC& dc, int count, const wxPoint points[])
{
    if (!points || count < 2)
        return 0;
    for (int i = 0; i + 1 < count; ++i)
        DrawDottedLine(dc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    return count - 1;
}

void ResetShapeRegionTexts(wxShape* shape)
{
    if (!shape)
        return;
    for (int i = 0; i < shape->GetNumberOfTextRegions(); ++i) {
        if (wxShapeRegion* region = shape->GetRegion(i))
            region->SetText("X");
        shape->ClearText(i);
    }
}
