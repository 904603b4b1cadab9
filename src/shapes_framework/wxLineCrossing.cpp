#include "shapes_framework/wxLineCrossing.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"

#include <cmath>
#include <iterator>

namespace {

struct Segment
{
    wxRealPoint start;
    wxRealPoint end;
};

std::vector<Segment> SegmentsOf(const wxLineShape& line)
{
    std::vector<Segment> segments;
    const wxLinePointList* points = line.GetLineControlPoints();
    if (!points || points->size() < 2)
        return segments;
    for (auto it = points->begin(); std::next(it) != points->end(); ++it)
        segments.push_back(Segment{*it, *std::next(it)});
    return segments;
}

} // namespace

void FindLineJumps(wxLineCrossings& crossings, wxDiagram& diagram, const wxRealPoint* exclusion)
{
    crossings.ClearCrossings();
    std::vector<wxLineShape*> lines;
    for (wxShape* shape : *diagram.GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape); line && line->GetLineControlPoints())
            lines.push_back(line);
    for (wxLineShape* lineA : lines) {
        for (const Segment& a : SegmentsOf(*lineA)) {
            for (wxLineShape* lineB : lines) {
                for (const Segment& b : SegmentsOf(*lineB)) {
                    double ratio1 = 1.0;
                    double ratio2 = 1.0;
                    oglCheckLineIntersection(a.start.x, a.start.y, a.end.x, a.end.y, b.start.x,
                                             b.start.y, b.end.x, b.end.y, &ratio1, &ratio2);
                    if (!(ratio1 < 1.0 && ratio1 > -1.0))
                        continue;
                    if (exclusion) {
                        auto near = [&](const wxRealPoint& p) {
                            return oglRoughlyEqual(exclusion->x, p.x, 3.0) &&
                                   oglRoughlyEqual(exclusion->y, p.y, 3.0);
                        };
                        if (near(b.end) || near(b.start))
                            continue;
                    }
                    auto crossing = std::make_unique<wxLineCrossing>();
                    crossing->m_pt1 = a.start;
                    crossing->m_pt2 = a.end;
                    crossing->m_pt3 = b.start;
                    crossing->m_pt4 = b.end;
                    crossing->m_intersect = wxRealPoint(a.start.x + (a.end.x - a.start.x) * ratio1,
                                                        a.start.y + (a.end.y - a.start.y) * ratio1);
                    crossing->m_lineShape1 = lineA;
                    crossing->m_lineShape2 = lineB;
                    crossings.Add(std::move(crossing));
                }
            }
        }
    }
}

void DrawLineJumps(wxLineCrossings& crossings, wxDiagram&, wxDC& dc, bool draw)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const auto& crossing : crossings.GetCrossings()) {
        const wxRealPoint& start = crossing->m_pt1;
        const wxRealPoint& end = crossing->m_pt2;
        const double length = std::hypot(start.x - end.x, start.y - end.y);
        if (length == 0.0)
            continue;
        const double jx = (start.x - end.x) * 4.0 / length;
        const double jy = (start.y - end.y) * 4.0 / length;
        const wxRealPoint& at = crossing->m_intersect;
        const int px = static_cast<int>(at.x - jx);
        const int py = static_cast<int>(at.y - jy);
        const int qx = static_cast<int>(at.x + jx);
        const int qy = static_cast<int>(at.y + jy);
        const int cx = static_cast<int>(at.x);
        const int cy = static_cast<int>(at.y);
        dc.SetPen(draw ? *wxBLACK_PEN : *wxWHITE_PEN);
        dc.DrawArc(px, py, qx, qy, cx, cy);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(px, py, qx, qy);
    }
}
