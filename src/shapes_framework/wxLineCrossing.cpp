#include "shapes_framework/wxLineCrossing.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

struct Segment
{
    wxRealPoint start;
    wxRealPoint end;
    wxLineShape* line;
    // The box around the segment, widened by the margin.
    double left;
    double top;
    double right;
    double bottom;
};

// Two segments whose boxes are farther apart than this cannot cross, however
// the crossing's arithmetic rounds: only they are left untested.
constexpr double kBoxMargin = 1.0;

bool IsFinite(const wxRealPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// How far a jump's arc reaches from the crossing, with its pen.
constexpr double kJumpReach = 4.0 + 2.0 + kDrawnMargin;

// Every segment of the lines, line by line, each line's from its first
// point on. A segment with a coordinate that is no number or infinite crosses
// nothing and is left out, and so is, with an area, a segment whose jumps
// would all lie outside it.
std::vector<Segment> SegmentsOf(const std::vector<wxLineShape*>& lines, const ShapeDrawArea* area)
{
    std::vector<Segment> segments;
    for (wxLineShape* line : lines) {
        const wxLinePointList* points = line->GetLineControlPoints();
        if (!points || points->size() < 2)
            continue;
        for (auto it = points->begin(); std::next(it) != points->end(); ++it) {
            const wxRealPoint& start = *it;
            const wxRealPoint& end = *std::next(it);
            if (!IsFinite(start) || !IsFinite(end))
                continue;
            if (area && !area->IsEverything()) {
                ShapeExtent reach = ShapeExtent::Around(start.x, start.y, 0.0, 0.0);
                reach.Include(end.x, end.y);
                reach.Inflate(kJumpReach);
                if (!area->Meets(reach))
                    continue;
            }
            const double margin =
                kBoxMargin + 1e-9 * std::max({std::fabs(start.x), std::fabs(start.y),
                                               std::fabs(end.x), std::fabs(end.y)});
            segments.push_back(Segment{start, end, line,
                                       std::min(start.x, end.x) - margin,
                                       std::min(start.y, end.y) - margin,
                                       std::max(start.x, end.x) + margin,
                                       std::max(start.y, end.y) + margin});
        }
    }
    return segments;
}

bool BoxesMeet(const Segment& a, const Segment& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The segments filed in the cells of a grid over all of them by the cells
// their boxes cover, so that the segments that may cross one are found
// without testing every other. A segment that would cover very many cells is
// kept aside and offered to every segment instead.
class SegmentGrid
{
public:
    explicit SegmentGrid(const std::vector<Segment>& segments) : m_segments(segments)
    {
        if (segments.empty())
            return;
        m_left = segments.front().left;
        m_top = segments.front().top;
        double farRight = segments.front().right;
        double farBottom = segments.front().bottom;
        for (const Segment& segment : segments) {
            m_left = std::min(m_left, segment.left);
            m_top = std::min(m_top, segment.top);
            farRight = std::max(farRight, segment.right);
            farBottom = std::max(farBottom, segment.bottom);
        }
        m_seen.assign(segments.size(), 0);
        // Boxes so far apart that their distance is no number: every segment
        // is offered to every other.
        if (!std::isfinite(farRight - m_left) || !std::isfinite(farBottom - m_top)) {
            m_everyOther = true;
            return;
        }
        m_cellWidth = std::max(kMinCell, (farRight - m_left) / kMaxCellsAcross);
        m_cellHeight = std::max(kMinCell, (farBottom - m_top) / kMaxCellsAcross);
        m_columns = Column(farRight) + 1;
        m_rows = Row(farBottom) + 1;
        m_cells.resize(m_columns * m_rows);
        for (std::uint32_t index = 0; index < segments.size(); ++index) {
            size_t left = 0;
            size_t right = 0;
            size_t top = 0;
            size_t bottom = 0;
            if (!CellsOf(segments[index], left, right, top, bottom)) {
                m_wide.push_back(index);
                continue;
            }
            for (size_t row = top; row <= bottom; ++row)
                for (size_t column = left; column <= right; ++column)
                    m_cells[row * m_columns + column].push_back(index);
        }
    }

    // The segments whose boxes meet the box of segment `index`, in the order
    // of the segments.
    void MayCross(std::uint32_t index, std::vector<std::uint32_t>& found)
    {
        found.clear();
        const Segment& segment = m_segments[index];
        const std::uint32_t stamp = index + 1;
        const auto offer = [&](std::uint32_t other) {
            if (m_seen[other] == stamp)
                return;
            m_seen[other] = stamp;
            if (BoxesMeet(segment, m_segments[other]))
                found.push_back(other);
        };
        size_t left = 0;
        size_t right = 0;
        size_t top = 0;
        size_t bottom = 0;
        if (m_everyOther || !CellsOf(segment, left, right, top, bottom)) {
            for (std::uint32_t other = 0; other < m_segments.size(); ++other)
                offer(other);
            return;
        }
        for (size_t row = top; row <= bottom; ++row)
            for (size_t column = left; column <= right; ++column)
                for (std::uint32_t other : m_cells[row * m_columns + column])
                    offer(other);
        for (std::uint32_t other : m_wide)
            offer(other);
        std::sort(found.begin(), found.end());
    }

private:
    static constexpr double kMinCell = 64.0;
    static constexpr double kMaxCellsAcross = 256.0;
    static constexpr size_t kMaxCellsOfSegment = 1024;

    // The columns and rows of the cells the segment's box covers; false when
    // they are too many for the segment to be filed in each.
    bool CellsOf(const Segment& segment, size_t& left, size_t& right, size_t& top,
                 size_t& bottom) const
    {
        left = Column(segment.left);
        right = Column(segment.right);
        top = Row(segment.top);
        bottom = Row(segment.bottom);
        return (right - left + 1) * (bottom - top + 1) <= kMaxCellsOfSegment;
    }
    size_t Column(double x) const
    {
        return std::min(static_cast<size_t>((x - m_left) / m_cellWidth),
                        static_cast<size_t>(kMaxCellsAcross));
    }
    size_t Row(double y) const
    {
        return std::min(static_cast<size_t>((y - m_top) / m_cellHeight),
                        static_cast<size_t>(kMaxCellsAcross));
    }

    const std::vector<Segment>& m_segments;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_cellWidth = kMinCell;
    double m_cellHeight = kMinCell;
    size_t m_columns = 0;
    size_t m_rows = 0;
    bool m_everyOther = false;
    std::vector<std::vector<std::uint32_t>> m_cells;
    std::vector<std::uint32_t> m_wide;
    std::vector<std::uint32_t> m_seen;
};

} // namespace

ShapeExtent LineJumpExtent(const wxLineCrossing& crossing)
{
    ShapeExtent box = ShapeExtent::Around(crossing.m_intersect.x, crossing.m_intersect.y, 0.0, 0.0);
    box.Inflate(kJumpReach);
    return box;
}

void FindLineJumps(wxLineCrossings& crossings, wxDiagram& diagram, const wxRealPoint* exclusion,
                   const ShapeDrawArea* area)
{
    std::vector<wxLineShape*> lines;
    for (wxShape* shape : *diagram.GetShapeList())
        if (auto* line = KindCast<wxLineShape>(shape); line && line->GetLineControlPoints())
            lines.push_back(line);
    FindLineJumps(crossings, lines, exclusion, area);
}

void FindLineJumps(wxLineCrossings& crossings, const std::vector<wxLineShape*>& lines,
                   const wxRealPoint* exclusion, const ShapeDrawArea* area)
{
    crossings.ClearCrossings();
    const std::vector<Segment> segments = SegmentsOf(lines, area);
    if (segments.size() > std::numeric_limits<std::uint32_t>::max() - 1)
        return;
    SegmentGrid grid(segments);
    std::vector<std::uint32_t> candidates;
    // Each segment against every segment, its own included, in the order of
    // the lines and their segments, as the crossings are recorded.
    for (std::uint32_t index = 0; index < segments.size(); ++index) {
        const Segment& a = segments[index];
        grid.MayCross(index, candidates);
        for (std::uint32_t other : candidates) {
            const Segment& b = segments[other];
            double ratio1 = 1.0;
            double ratio2 = 1.0;
            oglCheckLineIntersection(a.start.x, a.start.y, a.end.x, a.end.y, b.start.x, b.start.y,
                                     b.end.x, b.end.y, &ratio1, &ratio2);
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
            crossing->m_lineShape1 = a.line;
            crossing->m_lineShape2 = b.line;
            if (area && !area->Meets(LineJumpExtent(*crossing)))
                continue;
            crossings.Add(std::move(crossing));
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
