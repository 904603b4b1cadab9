// Straight mode of the common relationship line: every segment horizontal or
// vertical, each end on one side of its shape at a kept offset from the
// shape's centre, and the routines that keep it so after shapes, points,
// segments and ends move.

#include "shapes/AX_BaseRelationshipShape.h"

#include "model/MElement.h"
#include "model/MGeometry.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/gdicmn.h>

#include <cmath>
#include <iterator>
#include <random>
#include <vector>

// These flags are shared by all lines, so a nested call on another line sees them as well. Change
// them through RoutingModeScope, which puts the earlier value back on every way out.
bool AX_BaseRelationshipShape::s_connecting = false;
bool AX_BaseRelationshipShape::s_reroutingAfterMove = false;
bool AX_BaseRelationshipShape::s_straightening = false;
bool AX_BaseRelationshipShape::s_endDropped = false;
bool AX_BaseRelationshipShape::s_routing = false;

bool& AX_BaseRelationshipShape::RoutingFlag(RoutingMode mode)
{
    switch (mode) {
    case RoutingMode::Connecting:
        return s_connecting;
    case RoutingMode::ReroutingAfterMove:
        return s_reroutingAfterMove;
    case RoutingMode::Straightening:
        return s_straightening;
    case RoutingMode::EndDropped:
        return s_endDropped;
    // Leaves the switch for the final return, so the function has a flag to refer to whatever
    // value it is given.
    case RoutingMode::Routing:
        break;
    }
    return s_routing;
}

bool AX_BaseRelationshipShape::InRoutingMode(RoutingMode mode)
{
    return RoutingFlag(mode);
}

// Remembers the earlier value instead of clearing the flag, so scopes of one mode can be nested.
// Passing false switches a mode off for a while, as Route does with EndDropped.
AX_BaseRelationshipShape::RoutingModeScope::RoutingModeScope(RoutingMode mode, bool on)
    : m_flag(RoutingFlag(mode)), m_before(m_flag)
{
    m_flag = on;
}

AX_BaseRelationshipShape::RoutingModeScope::~RoutingModeScope()
{
    m_flag = m_before;
}

namespace {

// How near a point must lie to a segment to count as on its way.
constexpr double kOnTheWay = 6.0;
// How near a point must lie to a segment for the line to cross itself.
constexpr double kCrossing = 5.0;
// The step a split puts into a segment.
constexpr double kSplitStep = 15.0;
// Ends within this of the top or bottom edge sit on a horizontal side; on
// packages and templates (whose tab or parameter box stands out) the larger.
constexpr double kSideTolerance = 2.0;
constexpr double kTabSideTolerance = 22.0;
// Targets narrower than this get the last leg on their centre line.
constexpr double kSmallTarget = 30.0;
// A self loop's size: this plus 0 to 14.
constexpr double kLoopBase = 30.0;

AX_BaseRelationshipShape::LoopSizeSource& LoopSource()
{
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static AX_BaseRelationshipShape::LoopSizeSource source;
    return source;
}

int DefaultLoopSize()
{
    // Seeded once per run; the loops of one run therefore draw on a single sequence.
    static std::minstd_rand generator{std::random_device{}()};
    return static_cast<int>(generator() % 15);
}

void BoundingSize(wxShape* shape, double* width, double* height)
{
    *width = 0.0;
    *height = 0.0;
    if (shape)
        shape->GetBoundingBoxMax(width, height);
}

// Width and height of a model shape or a simple box in whole numbers; 0 for
// any other shape.
void WholeSize(wxShape* shape, int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
        *width = static_cast<int>(node->GetWidth());
        *height = static_cast<int>(node->GetHeight());
    } else if (auto* box = dynamic_cast<AX_BoxShape*>(shape)) {
        *width = static_cast<int>(box->GetWidth());
        *height = static_cast<int>(box->GetHeight());
    }
}

// Packages and templates stand out above their box: ends near the top count
// as ends on the top side from further away.
double SideTolerance(wxShape* shape)
{
    // Package shapes are element shapes of the package kind.
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape)) {
        if (element->GetSymbolKind() == SymbolKind::Package)
            return kTabSideTolerance;
        if (MElement* model = element->FindMetaElement(); model && model->m_isTemplate)
            return kTabSideTolerance;
    }
    // With the usual 2, a shape 80 high and centred at y 100 counts an end as being on top above y
    // 62; with the larger tolerance that limit is y 82.
    return kSideTolerance;
}

// The shape's rectangle in whole numbers, grown by `grow` on every side.
wxRect GrownRect(wxShape* shape, double grow)
{
    double width = 0.0;
    double height = 0.0;
    BoundingSize(shape, &width, &height);
    // A shape 40 wide centred at x 100 and grown by 1 covers the whole numbers 79 to 120. Without
    // growth the right edge at 120 would fall outside, because a wxRect does not contain its far
    // edge.
    return wxRect(static_cast<int>(shape->GetX() - width * 0.5 - grow),
                  static_cast<int>(shape->GetY() - height * 0.5 - grow),
                  static_cast<int>(width + 2.0 * grow), static_cast<int>(height + 2.0 * grow));
}

bool Inside(const wxRect& rect, const wxRealPoint& point)
{
    return rect.Contains(static_cast<int>(point.x), static_cast<int>(point.y));
}

bool Near(const wxRealPoint& start, const wxRealPoint& end, const wxRealPoint& point,
          double tolerance)
{
    const MPoint a{start.x, start.y};
    const MPoint b{end.x, end.y};
    return IsPointNearSegment(&a, &b, MPoint{point.x, point.y}, tolerance);
}

wxSize HalfSize(wxShape* shape)
{
    double width = 0.0;
    double height = 0.0;
    BoundingSize(shape, &width, &height);
    // The halves are cut to whole numbers: a width of 45 gives 22.
    return wxSize(static_cast<int>(width * 0.5), static_cast<int>(height * 0.5));
}

} // namespace

AX_BaseRelationshipShape::LoopSizeSource
AX_BaseRelationshipShape::SetLoopSizeSource(LoopSizeSource source)
{
    // The earlier source is handed back so that a caller can set it again; an empty one brings
    // back the random sizes.
    LoopSizeSource before = std::move(LoopSource());
    LoopSource() = std::move(source);
    return before;
}

int AX_BaseRelationshipShape::NextLoopSize()
{
    // Values out of range wrap round, negative ones too: 15 gives 0 and -4 gives 11.
    const int value = LoopSource() ? LoopSource()() : DefaultLoopSize();
    // Whatever the source gives, the loop stays within its 15 sizes.
    return ((value % 15) + 15) % 15;
}

bool AX_BaseRelationshipShape::IsVertical(const wxRealPoint& p, const wxRealPoint& q)
{
    // Steeper than 45 degrees counts as vertical: from (0, 0), the point (10, 11) is vertical and
    // (10, 10) is horizontal. Two equal points count as vertical, and testing dx first avoids
    // dividing by zero.
    const double dx = q.x - p.x;
    return dx == 0.0 || std::fabs((q.y - p.y) / dx) > 1.0;
}

bool AX_BaseRelationshipShape::GetShapePerimeterPoint(wxShape* shape, double x1, double y1,
                                                      double x2, double y2, double* x3,
                                                      double* y3)
{
    if (!shape)
        return false;
    // Element shapes are met at their plain box whatever their own outline may be, which fits the
    // side tests in StraightEnds, since those compare with the edges of a box.
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape)) {
        oglFindEndForBox(element->GetWidth(), element->GetHeight(), x1, y1, x2, y2, x3, y3);
        return true;
    }
    return shape->GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

void AX_BaseRelationshipShape::StraightEnds()
{
    // Picks for each end the side where a ray from the shape's centre leaves it, then straightens
    // the segments and adjusts the last and first legs. The callers run this before and after
    // RecomputeEnds: first to choose the sides, then to take out any slant that placing the ends
    // has brought in.
    wxLinePointList* points = m_lineControlPoints.get();
    if (!m_maintainStraightLines || !points || points->size() < 2 || !m_from || !m_to)
        return;
    double fromW = 0.0;
    double fromH = 0.0;
    double toW = 0.0;
    double toH = 0.0;
    BoundingSize(m_from, &fromW, &fromH);
    BoundingSize(m_to, &toW, &toH);

    // Without bends each end aims at the centre of the other shape; with bends it aims at the bend
    // next to it.
    wxRealPoint towardsTo(m_to->GetX(), m_to->GetY());
    wxRealPoint towardsFrom(m_from->GetX(), m_from->GetY());
    if (points->size() > 2) {
        towardsTo = *std::next(points->begin());
        towardsFrom = *std::prev(points->end(), 2);
    }

    auto side = [](wxShape* shape, double width, double height, const wxRealPoint& towards,
                   bool& horiz, int& offset) {
        const double cx = shape->GetX();
        const double cy = shape->GetY();
        double fx = cx;
        double fy = cy;
        // Starts at the centre, which is also what is left in fx and fy if no crossing is found.
        GetShapePerimeterPoint(shape, cx, cy, towards.x, towards.y, &fx, &fy);
        const double t = SideTolerance(shape);
        const double hw = width * 0.5;
        const double hh = height * 0.5;
        // For a shape 80 by 40 centred at (100, 100), a ray towards (110, 300) leaves at (101,
        // 120). That is past 118 and between the left and right edges, so the end sits on a
        // horizontal side.
        const bool onHorizontal =
            fx > cx - hw && fx < cx + hw && (fy > cy + hh - t || fy < cy - hh + t);
        // An offset along a horizontal side is a distance in x, and on the other sides one in y,
        // so after a change of side the old value means nothing and the end starts from the
        // centre.
        if (onHorizontal != horiz)
            offset = 0;
        horiz = onHorizontal;
    };
    side(m_from, fromW, fromH, towardsTo, m_fromHoriz, m_fromOffset);
    side(m_to, toW, toH, towardsFrom, m_toHoriz, m_toOffset);

    Straighten(nullptr);

    // Small targets: the last leg runs on the target's centre line.
    if (dynamic_cast<AX_ElementShape*>(m_from) && dynamic_cast<AX_ElementShape*>(m_to) &&
        ((m_toHoriz && toW < kSmallTarget) || (!m_toHoriz && toH < kSmallTarget))) {
        const double half = m_toHoriz ? static_cast<int>(fromW) / 2 : static_cast<int>(fromH) / 2;
        const double centre = m_toHoriz ? m_from->GetX() : m_from->GetY();
        const double target = m_toHoriz ? m_to->GetX() : m_to->GetY();
        // With bends the last leg can shift freely. A line of two points can do so only where the
        // target's centre line meets the from shape, since both its points move: a from shape 80
        // wide centred at x 200 allows a target centre between 160 and 240.
        if (points->size() > 2 || (target > centre - half && target < centre + half)) {
            m_toOffset = 0;
            auto last = std::prev(points->end());
            // Both points of the leg move together, so that it stays straight.
            for (auto it : {last, std::prev(last)}) {
                if (m_toHoriz)
                    it->x = m_to->GetX();
                else
                    it->y = m_to->GetY();
            }
        }
    }

    // The first leg leaves its side straight.
    wxRealPoint& first = points->front();
    // The second point follows the first, because the first one is tied to its shape. Differences
    // that vanish in whole numbers are left alone.
    wxRealPoint& second = *std::next(points->begin());
    if (m_fromHoriz) {
        if (static_cast<int>(second.x) != static_cast<int>(first.x))
            second.x = first.x;
    } else if (static_cast<int>(second.y) != static_cast<int>(first.y)) {
        second.y = first.y;
    }
}

void AX_BaseRelationshipShape::Straighten(wxDC*)
{
    wxLinePointList* points = m_lineControlPoints.get();
    if (!m_from || !m_to || !points || !m_maintainStraightLines || points->size() < 2)
        return;
    if (points->size() == 2) {
        wxRealPoint& first = points->front();
        wxRealPoint& last = points->back();
        // The last point gives way and its offset follows: from (100, 50) to (104, 200) becomes x
        // 100 at both ends, and a to shape centred at x 110 gets an offset of -10.
        if (IsVertical(first, last)) {
            last.x = first.x;
            m_toHoriz = true;
            m_toOffset = static_cast<int>(last.x - m_to->GetX());
        } else {
            last.y = first.y;
            m_toHoriz = false;
            m_toOffset = static_cast<int>(last.y - m_to->GetY());
        }
        return;
    }

    double fromW = 0.0;
    double fromH = 0.0;
    BoundingSize(m_from, &fromW, &fromH);
    // The last segment is left out of the loop. Corrections run forward from the from end up to
    // this point, and the last leg is settled backwards below, so that the end point on the to
    // shape is not pushed away.
    const auto secondLast = std::prev(points->end(), 2);
    for (auto p = points->begin(); p != secondLast; ++p) {
        wxRealPoint& q = *std::next(p);
        const bool vertical = IsVertical(*p, q);
        if (s_connecting && p == points->begin()) {
            if (vertical && (q.y < m_from->GetY() - fromH * 0.5 ||
                             q.y > m_from->GetY() + fromH * 0.5)) {
                q.y = m_from->GetY();
                m_fromHoriz = false;
                m_fromOffset = 0;
            }
            if (!vertical && (q.x < m_from->GetX() - fromW * 0.5 ||
                              q.x > m_from->GetX() + fromW * 0.5)) {
                q.x = m_from->GetX();
                m_fromHoriz = true;
                m_fromOffset = 0;
            }
        }
        if (vertical)
            q.x = p->x;
        else
            q.y = p->y;
    }

    wxRealPoint& last = points->back();
    wxRealPoint& before = *secondLast;
    const bool lastVertical = IsVertical(before, last);
    const bool previousVertical = IsVertical(*std::prev(secondLast), before);
    if (s_reroutingAfterMove && !s_straightening && lastVertical == previousVertical) {
        // After a move the last two legs run the same way: a bend is added
        // (or, on a long line, one taken away) and the ends chosen again.
        if (points->size() < 6) {
            // With the previous leg vertical, the bend lies level with the second-last point:
            // between (50, 80) and (120, 200) it is (120, 80), which gives one horizontal and one
            // vertical leg.
            const wxRealPoint bend = previousVertical ? wxRealPoint(last.x, before.y)
                                                      : wxRealPoint(before.x, last.y);
            points->insert(std::prev(points->end()), bend);
        } else {
            // The reference named before is bound to the point removed here, so nothing below may
            // use it; the return sees to that.
            DeleteControlPoint(secondLast);
        }
        // StraightEnds calls Straighten again. In this mode the nested call skips this branch, so
        // bends are not added or removed over and over.
        RoutingModeScope straightening(RoutingMode::Straightening);
        StraightEnds();
        return;
    }
    // The second-last point moves and the end point stays. The leg before it runs crosswise in the
    // usual case, so it merely gets longer or shorter.
    if (lastVertical)
        before.x = last.x;
    else
        before.y = last.y;
}

void AX_BaseRelationshipShape::KeepStraight()
{
    // Reads the sides and offsets back from the points as they lie now, where StraightEnds starts
    // from the shapes. A line of two points may gain a bend on the way.
    wxLinePointList* points = m_lineControlPoints.get();
    if (!m_maintainStraightLines || !points || points->size() < 2 || !m_from || !m_to)
        return;
    int fromW = 0;
    int fromH = 0;
    WholeSize(m_from, &fromW, &fromH);
    const bool hadBends = points->size() > 2;
    if (!hadBends) {
        wxRealPoint& first = points->front();
        wxRealPoint& last = points->back();
        const double fcx = m_from->GetX();
        const double fcy = m_from->GetY();
        if (IsVertical(first, last)) {
            // The last point is kept and the line adapts to it. With a from shape spanning x 70 to
            // 130, a last x of 120 just moves the first point there, while 150 lies outside and
            // puts in a bend at x 150, level with the first point.
            if (last.x < fcx - fromW * 0.5 || last.x > fcx + fromW * 0.5) {
                wxRealPoint bend = first;
                bend.x = last.x;
                points->insert(std::prev(points->end()), bend);
            } else {
                first.x = last.x;
            }
            m_fromOffset = static_cast<int>(last.x - fcx);
            m_fromHoriz = true;
            m_toOffset = static_cast<int>(last.x - m_to->GetX());
            m_toHoriz = true;
        } else {
            // The same as above with x and y exchanged, for a line that runs sideways.
            if (last.y < fcy - fromH * 0.5 || last.y > fcy + fromH * 0.5) {
                wxRealPoint bend = first;
                bend.y = last.y;
                points->insert(std::prev(points->end()), bend);
            } else {
                first.y = last.y;
            }
            m_fromOffset = static_cast<int>(last.y - fcy);
            m_fromHoriz = false;
            m_toOffset = static_cast<int>(last.y - m_to->GetY());
            m_toHoriz = false;
        }
        return;
    }

    auto endSide = [](wxShape* shape, const wxRealPoint& next, int& offset, bool& horiz) {
        int width = 0;
        int height = 0;
        WholeSize(shape, &width, &height);
        // WholeSize gives 0 for shapes it does not know; such an end keeps its side and offset.
        if (width <= 0 || height <= 0)
            return;
        const int cx = static_cast<int>(shape->GetX());
        const int cy = static_cast<int>(shape->GetY());
        // The point next to the end decides. For a shape 80 by 40 centred at (100, 100), a
        // neighbour at (200, 110) gives a vertical side with offset 10. A neighbour diagonally off
        // a corner counts as beside the shape, and one within the shape changes nothing.
        if (next.x < cx - width / 2 || next.x > cx + width / 2) {
            offset = static_cast<int>(next.y - cy);
            horiz = false;
        } else if (next.y < cy - height / 2 || next.y > cy + height / 2) {
            offset = static_cast<int>(next.x - cx);
            horiz = true;
        }
    };
    endSide(m_from, *std::next(points->begin()), m_fromOffset, m_fromHoriz);
    endSide(m_to, *std::prev(points->end(), 2), m_toOffset, m_toHoriz);
}

void AX_BaseRelationshipShape::SplitLine(double x, double y)
{
    wxLinePointList* points = m_lineControlPoints.get();
    if (!points || points->size() < 2)
        return;
    // An x of 0 on a line of two points asks for an L instead of a step; OnRerouteLink calls it
    // that way. In other cases x and y name the place to split.
    if (x == 0.0 && points->size() == 2) {
        if (!m_from || !m_to)
            return;
        wxRealPoint& first = points->front();
        const wxRealPoint& last = points->back();
        // Y grows downwards, so the end with the smaller y is the upper one. The line drops from
        // that shape's centre: with the from shape above at x 100 and the last point at (180,
        // 200), the bend is (100, 200).
        wxShape* upper = last.y > first.y ? m_from : m_to;
        first.x = upper->GetX();
        points->insert(std::prev(points->end()), wxRealPoint(upper->GetX(), last.y));
        return;
    }
    const wxRealPoint at(x, y);
    for (auto a = points->begin(); std::next(a) != points->end(); ++a) {
        auto b = std::next(a);
        if (!Near(*a, *b, at, kCrossing))
            continue;
        // A segment without length has no middle to put a step in.
        if (*a == *b)
            return;
        wxRealPoint n1;
        wxRealPoint n2;
        if (IsVertical(*a, *b)) {
            const double my = a->y + (b->y - a->y) * 0.5;
            // In the first segment the far half moves, so the start point stays on its shape:
            // (100, 0) to (100, 80) becomes (100, 0), (100, 40), (85, 40), (85, 80). In later
            // segments the near half moves instead, because the far point may be the end of the
            // line.
            if (a == points->begin()) {
                n1 = {b->x, my};
                n2 = {b->x - kSplitStep, my};
                b->x -= kSplitStep;
            } else {
                n1 = {b->x - kSplitStep, my};
                n2 = {b->x, my};
                a->x = b->x - kSplitStep;
            }
        } else {
            const double mx = a->x + (b->x - a->x) * 0.5;
            if (a == points->begin()) {
                n1 = {mx, b->y};
                n2 = {mx, b->y - kSplitStep};
                b->y -= kSplitStep;
            } else {
                n1 = {mx, b->y - kSplitStep};
                n2 = {mx, b->y};
                a->y = b->y - kSplitStep;
            }
        }
        // Both go in front of b, one after the other, so the order along the line is a, n1, n2, b.
        points->insert(b, n1);
        points->insert(b, n2);
        return;
    }
}

bool AX_BaseRelationshipShape::Route()
{
    wxLinePointList* points = m_lineControlPoints.get();
    if (!points)
        return false;
    bool changed = false;

    // Points on the straight way between their neighbours go.
    bool removed = true;
    // Starts over after each removal, because the iterators are spent and the neighbours have
    // changed: a point that was a real bend before may now lie on the way.
    while (removed && points->size() > 2) {
        removed = false;
        for (auto c = points->begin(); std::next(c, 2) != points->end(); ++c) {
            auto n = std::next(c);
            // With (0, 0), (50, 4) and (100, 0) the middle point is 4 away from the straight way,
            // within the 6 allowed, and goes.
            if (Near(*c, *std::next(n), *n, kOnTheWay)) {
                DeleteControlPoint(n);
                changed = true;
                removed = true;
                break;
            }
        }
    }
    // The clean-up above serves both modes; loops and the trimming of ends are for straight lines
    // only.
    if (!m_maintainStraightLines)
        return changed;

    bool crosses = false;
    if (points->size() >= 3) {
        for (auto p = points->begin(); p != points->end() && !crosses; ++p)
            for (auto s = points->begin(); std::next(s) != points->end() && !crosses; ++s) {
                auto e = std::next(s);
                // A point touches the two segments it belongs to anyway, so those do not count. A
                // leg shorter than the tolerance can still count, since its far end lies near the
                // next segment.
                if (p == s || p == e)
                    continue;
                crosses = Near(*s, *e, *p, kCrossing);
            }
    }
    const bool selfLoop = m_from && m_from == m_to;
    // A loop needs at least four points to get round the corner of its shape. A line that crosses
    // itself is also rebuilt, from its two end points alone.
    if ((selfLoop && points->size() < 4) || crosses) {
        while (points->size() > 2)
            points->erase(std::next(points->begin()));
        if (selfLoop) {
            const double l = NextLoopSize() + kLoopBase;
            // These are placeholders to make up five points; each one is overwritten from the
            // table below.
            while (points->size() < 5)
                points->push_front(points->front());
            double width = 0.0;
            double height = 0.0;
            BoundingSize(m_from, &width, &height);
            const double cx = m_from->GetX();
            const double cy = m_from->GetY();
            const double hw = width * 0.5;
            const double hh = height * 0.5;
            // Leaves by the bottom side, goes round the lower right corner and comes back on the
            // right side. For a shape 80 by 60 centred at (200, 100) and a size of 30 the points
            // are (210, 130), (210, 160), (270, 160), (270, 100) and (240, 100).
            const wxRealPoint loop[5] = {{cx + hw - l, cy + hh},
                                         {cx + hw - l, cy + hh + l},
                                         {cx + hw + l, cy + hh + l},
                                         {cx + hw + l, cy + hh - l},
                                         {cx + hw, cy + hh - l}};
            int index = 0;
            for (wxRealPoint& point : *points)
                point = loop[index++];
            // The offsets and sides have to match the table, or the next StraightEnds would pull
            // the loop out of shape. In the example they are 10 and 0.
            m_fromOffset = static_cast<int>(hw - l);
            m_toOffset = static_cast<int>(hh - l);
            m_fromHoriz = true;
            m_toHoriz = false;
        }
        if (s_endDropped && m_canvas) {
            ShapeCanvasDC dc(m_canvas);
            // OnRerouteLink calls Route again. With the mode switched off here, the nested call
            // cannot ask for yet another re-route.
            RoutingModeScope dropped(RoutingMode::EndDropped, false);
            GetEventHandler()->OnRerouteLink(dc);
        }
        changed = true;
    }

    // Ends whose second point lies inside their shape lose their end point.
    if (points->size() >= 3 && m_from && m_to) {
        const wxRect fromRect = GrownRect(m_from, 1.0);
        // Two tests are needed: the second point inside and the third outside mean that the line
        // leaves the shape after the second point, so the first one does no work. If the third
        // were inside as well, dropping one point would not settle it.
        if (!Inside(fromRect, *std::next(points->begin(), 2)) &&
            Inside(fromRect, *std::next(points->begin()))) {
            points->pop_front();
            changed = true;
            // The new first segment gets its side and offset from where it now lies. In Routing
            // mode a caller is already aligning, and doing it here too would nest the work.
            if (!s_routing) {
                wxRealPoint* p = &points->front();
                AlignEnd(p, &*std::next(points->begin()), p->x, p->y);
            }
        }
    }
    // The size is tested afresh because the from end may just have lost a point, and looking three
    // points back needs at least three.
    if (points->size() >= 3 && m_from && m_to) {
        const wxRect toRect = GrownRect(m_to, 1.0);
        if (!Inside(toRect, *std::prev(points->end(), 3)) &&
            Inside(toRect, *std::prev(points->end(), 2))) {
            points->pop_back();
            changed = true;
            if (!s_routing) {
                wxRealPoint* q = &points->back();
                AlignEnd(&*std::prev(points->end(), 2), q, q->x, q->y);
            }
        }
    }
    return changed;
}

bool AX_BaseRelationshipShape::TurnEndCorner(bool horizSide, bool fromEnd,
                                             const wxSize& fromHalfSize, const wxSize& toHalfSize)
{
    wxLinePointList* points = m_lineControlPoints.get();
    wxShape* shape = fromEnd ? m_from : m_to;
    if (!points || points->empty() || !shape)
        return false;
    // Handles an end pushed past the corner of its side. True means that the line has gained a
    // point, and the caller then has to recompute the ends and apply its move again; false means
    // that the end still fits.
    const wxSize half = fromEnd ? fromHalfSize : toHalfSize;
    const int offset = fromEnd ? m_fromOffset : m_toOffset;
    const double cx = shape->GetX();
    const double cy = shape->GetY();
    wxRealPoint turned;
    wxRealPoint onSide;
    if (horizSide) {
        const double x = cx + offset;
        if (x < cx - half.x - 2.0) {
            turned = {cx - half.x - 1.0, cy};
            onSide = {cx - half.x, cy};
        } else if (x > cx + half.x + 2.0) {
            turned = {cx + half.x + 1.0, cy};
            onSide = {cx + half.x, cy};
        } else {
            return false;
        }
    } else {
        const double y = cy + offset;
        if (y < cy - half.y - 2.0) {
            turned = {cx, cy - half.y - 1.0};
            onSide = {cx, cy - half.y};
        } else if (y > cy + half.y + 2.0) {
            turned = {cx, cy + half.y + 1.0};
            onSide = {cx, cy + half.y};
        } else {
            return false;
        }
    }
    // The old end point is overwritten and the new one is added beyond it. Pointers to the old end
    // therefore stay valid and now mean the bend, which is what lets AlignEnd and DragPoint go on
    // with the same point.
    if (fromEnd) {
        points->front() = turned;
        points->push_front(onSide);
    } else {
        points->back() = turned;
        points->push_back(onSide);
    }
    return true;
}

void AX_BaseRelationshipShape::AlignEnd(wxRealPoint* p, wxRealPoint* q, double x, double y)
{
    wxLinePointList* points = m_lineControlPoints.get();
    if (!p || !q || !points || points->size() < 2 || !m_from || !m_to)
        return;
    // The ends are recognised by address, so p and q must point into the line's own list, with q
    // right after p.
    const bool fromEnd = p == &points->front();
    const bool toEnd = q == &points->back();
    const bool vertical = IsVertical(*p, *q);
    // Repeats the move after a corner was turned. Routing mode keeps the nested call from turning
    // another one, so the repeat happens once, and a former end point is by then an ordinary bend.
    auto reapply = [&]() {
        RoutingModeScope routing(RoutingMode::Routing);
        RecomputeEnds();
        AlignEnd(p, q, x, y);
    };
    const wxSize fromHalf = HalfSize(m_from);
    const wxSize toHalf = HalfSize(m_to);
    if (vertical) {
        if (fromEnd) {
            m_fromOffset = static_cast<int>(x - m_from->GetX());
            m_fromHoriz = true;
            if (!s_routing && TurnEndCorner(true, true, fromHalf, toHalf))
                return reapply();
            // X is worked out again from the whole-number offset so that the two agree: a centre
            // at 100.5 and x 120.2 give offset 19, and x becomes 119.5.
            x = m_from->GetX() + m_fromOffset;
        }
        if (toEnd) {
            m_toOffset = static_cast<int>(x - m_to->GetX());
            m_toHoriz = true;
            if (!s_routing && TurnEndCorner(true, false, fromHalf, toHalf))
                return reapply();
            // Where one segment joins both shapes, the to end comes second and has the last word
            // on x.
            x = m_to->GetX() + m_toOffset;
        }
        // Both points get the same x; setting one alone would leave the segment slanted.
        p->x = x;
        q->x = x;
    } else {
        // The same steps for a horizontal segment, with y in the place of x.
        if (fromEnd) {
            m_fromOffset = static_cast<int>(y - m_from->GetY());
            m_fromHoriz = false;
            if (!s_routing && TurnEndCorner(false, true, fromHalf, toHalf))
                return reapply();
            y = m_from->GetY() + m_fromOffset;
        }
        if (toEnd) {
            m_toOffset = static_cast<int>(y - m_to->GetY());
            m_toHoriz = false;
            if (!s_routing && TurnEndCorner(false, false, fromHalf, toHalf))
                return reapply();
            y = m_to->GetY() + m_toOffset;
        }
        p->y = y;
        q->y = y;
    }
}

void AX_BaseRelationshipShape::DragPoint(wxLineControlPoint* handle, double x, double y)
{
    // Moves the segment that begins at the handle's point, crosswise to its direction. The call
    // may drop end points that have become redundant, and it repeats itself once in Routing mode
    // so that the sides and offsets fit the remaining points.
    wxLinePointList* points = m_lineControlPoints.get();
    if (!handle || !handle->m_point || !points || !m_from || !m_to || !m_canvas)
        return;
    auto p = points->begin();
    while (p != points->end() && &*p != handle->m_point)
        ++p;
    if (p == points->end())
        return;
    auto q = std::next(p);
    // The last point begins no segment, so its handle moves nothing here.
    if (q == points->end())
        return;
    const bool firstSegment = p == points->begin();
    const bool lastSegment = std::next(q) == points->end();
    const wxSize fromHalf = HalfSize(m_from);
    const wxSize toHalf = HalfSize(m_to);
    // After a corner is turned the same move is applied again. The handle's point is then no
    // longer the end of the line, so the nested call treats its segment as an inner one at that
    // end.
    auto reapply = [&]() {
        RoutingModeScope routing(RoutingMode::Routing);
        RecomputeEnds();
        DragPoint(handle, x, y);
    };

    // A vertical segment moves sideways (along x), a horizontal one up and
    // down (along y); an end segment keeps its offset from its end shape.
    const bool vertical = IsVertical(*p, *q);
    // Refers to whichever of x and y the segment may change, so the two blocks below serve both
    // directions.
    double& along = vertical ? x : y;
    auto centre = [vertical](const wxShape* shape) { return vertical ? shape->GetX() : shape->GetY(); };
    if (firstSegment) {
        m_fromOffset = static_cast<int>(along - centre(m_from));
        m_fromHoriz = vertical;
        if (!s_routing && TurnEndCorner(vertical, true, fromHalf, toHalf))
            return reapply();
        // Taken back from the whole-number offset, so that the drawn segment agrees with what
        // later routing will compute.
        along = centre(m_from) + m_fromOffset;
    }
    if (lastSegment) {
        m_toOffset = static_cast<int>(along - centre(m_to));
        m_toHoriz = vertical;
        if (!s_routing && TurnEndCorner(vertical, false, fromHalf, toHalf))
            return reapply();
        along = centre(m_to) + m_toOffset;
    }
    // Both points of the segment move and the other coordinate stays. The neighbouring segments
    // run crosswise, so they just change length.
    if (vertical) {
        handle->SetX(x > 0.0 ? x : 0.0);
        p->x = x;
        q->x = x;
    } else {
        handle->SetY(y > 0.0 ? y : 0.0);
        p->y = y;
        q->y = y;
    }

    // Bends that ended up inside an end shape make the end point redundant.
    bool dropFirst = false;
    // The points are only marked for now; they are removed further down, after their handles,
    // because a handle holds a pointer to its point.
    bool dropLast = false;
    // Leaves the dragged handle alone, since the gesture still needs it. The shape is drawn again
    // because erasing the handle may have wiped part of its edge.
    auto dropHandle = [&](wxLineControlPoint* end, wxShape* shape) {
        if (!end || end == handle)
            return;
        ShapeCanvasDC dc(m_canvas);
        end->Erase(dc);
        end->RemoveFromCanvas(m_canvas);
        RemoveControlPoint(end);
        shape->Draw(dc);
    };
    if (points->size() >= 3) {
        // Grown by 2, so that a bend just off the edge counts as inside. This includes the one
        // that TurnEndCorner sets 1 outside.
        const wxRect fromRect = GrownRect(m_from, 2.0);
        if (Inside(fromRect, *std::next(points->begin())) &&
            !Inside(fromRect, *std::next(points->begin(), 2))) {
            wxLineControlPoint* end = nullptr;
            for (wxControlPoint* control : GetControlPoints())
                if (auto* line = dynamic_cast<wxLineControlPoint*>(control);
                    line && line->m_point == &points->front())
                    end = line;
            dropHandle(end, m_from);
            // The point under the dragged handle has to survive, or the handle would refer to a
            // point that no longer exists.
            dropFirst = &points->front() != handle->m_point;
        }
        const wxRect toRect = GrownRect(m_to, 2.0);
        if (Inside(toRect, *std::prev(points->end(), 2)) &&
            !Inside(toRect, *std::prev(points->end(), 3))) {
            wxLineControlPoint* end = nullptr;
            for (wxControlPoint* control : GetControlPoints())
                if (auto* line = dynamic_cast<wxLineControlPoint*>(control);
                    line && line->m_point == &points->back())
                    end = line;
            dropHandle(end, m_to);
            dropLast = &points->back() != handle->m_point;
        }
    }
    // A nested call ends here, which limits the repeat below to one.
    if (s_routing || points->size() < 2)
        return;
    RoutingModeScope routing(RoutingMode::Routing);
    // The size is tested before each removal, so that at least two points remain even when both
    // ends are marked.
    if (dropFirst && points->size() > 2)
        points->pop_front();
    if (dropLast && points->size() > 2)
        points->pop_back();
    // The dragged segment may have become the first or last one; the second pass gives it the side
    // and offset of an end.
    DragPoint(handle, x, y);
}

// --- following moved shapes ---

void AX_BaseRelationshipShape::OnMoveLink(wxDC& dc, bool)
{
    if (m_maintainStraightLines) {
        // Chooses the sides first, as RecomputeEnds places the ends by them; the second call
        // straightens whatever that has tilted. Unlike OnRerouteLink this does not call Route, so
        // redundant points are not cleaned away while a drag is being drawn.
        StraightEnds();
        RecomputeEnds();
        StraightEnds();
    } else {
        RecomputeEnds();
    }
    Move(dc, GetX(), GetY());
}

void AX_BaseRelationshipShape::OnRerouteLink(wxDC& dc)
{
    if (!m_maintainStraightLines) {
        RecomputeEnds();
        Move(dc, GetX(), GetY());
        return;
    }
    // Route may delete points, so the handles that refer to them come off first. The line is left
    // unselected.
    if (Selected())
        Select(false, &dc);
    StraightEnds();
    RecomputeEnds();
    // Runs after the ends are in place, because its trimming compares the points next to the ends
    // with the shapes. Its removals can leave slanted legs, hence StraightEnds once more.
    Route();
    StraightEnds();
    wxLinePointList* points = m_lineControlPoints.get();
    if (points && points->size() == 2 && m_from && m_to) {
        // Ends that no longer face each other: the line becomes an L.
        double fromW = 0.0;
        double fromH = 0.0;
        double toW = 0.0;
        double toH = 0.0;
        BoundingSize(m_from, &fromW, &fromH);
        BoundingSize(m_to, &toW, &toH);
        const wxRealPoint& first = points->front();
        const wxRealPoint& last = points->back();
        auto outside = [](double value, double centre, double half) {
            return value < centre - half || value > centre + half;
        };
        // A straight line of two points works only while it meets both shapes. With one shape
        // spanning x 60 to 140 and the other 180 to 260, a vertical line at 100 misses the second
        // one, so a bend is needed.
        const bool split =
            IsVertical(first, last)
                ? outside(first.x, m_from->GetX(), fromW * 0.5) ||
                      outside(last.x, m_to->GetX(), toW * 0.5)
                : outside(first.y, m_from->GetY(), fromH * 0.5) ||
                      outside(last.y, m_to->GetY(), toH * 0.5);
        if (split) {
            // The zeros ask for the L form. The new corner can leave the ends on other sides, so
            // the whole sequence is run again.
            SplitLine(0.0, 0.0);
            StraightEnds();
            RecomputeEnds();
            Route();
        }
    }
    StraightEnds();
    Move(dc, GetX(), GetY());
}
