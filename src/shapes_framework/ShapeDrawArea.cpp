/*
 * Does the box arithmetic that decides what a redraw has to paint. Extents grow by taking in
 * points or other boxes, and an area collects such boxes until one is unbounded or there are too
 * many to keep apart. Both simplifications only enlarge the area, so a redraw may paint too much
 * but does not miss a box that was added. The tests lean the same way: when in doubt, two boxes
 * meet.
 */
#include "shapes_framework/ShapeDrawArea.h"

#include <algorithm>
#include <cmath>

ShapeExtent ShapeExtent::Around(double x, double y, double width, double height)
{
    ShapeExtent box;
    box.left = x - width / 2.0;
    box.right = x + width / 2.0;
    box.top = y - height / 2.0;
    box.bottom = y + height / 2.0;
    // A negative size turns the edges round: x = 10 with width -4 gives left 12 and right 8,
    // swapped to 8 and 12. Meets relies on left <= right and top <= bottom.
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    return box;
}

ShapeExtent ShapeExtent::Unbounded()
{
    ShapeExtent box;
    box.unbounded = true;
    return box;
}

void ShapeExtent::Include(const ShapeExtent& other)
{
    if (other.unbounded)
        unbounded = true;
    // Once unbounded, a box stays so, and its edges no longer count.
    if (unbounded || other.unbounded)
        return;
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void ShapeExtent::Include(double x, double y)
{
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
}

void ShapeExtent::Inflate(double by)
{
    left -= by;
    top -= by;
    right += by;
    bottom += by;
}

namespace {

bool HasNoNumber(const ShapeExtent& box)
{
    return std::isnan(box.left) || std::isnan(box.top) || std::isnan(box.right) ||
           std::isnan(box.bottom);
}

} // namespace

bool ShapeExtent::Meets(const ShapeExtent& other) const
{
    // A box with an edge that is no number meets everything: drawing it
    // costs less than losing it.
    if (unbounded || other.unbounded || HasNoNumber(*this) || HasNoNumber(other))
        return true;
    return other.left <= right && left <= other.right && other.top <= bottom &&
           top <= other.bottom;
}

bool ShapeExtent::operator==(const ShapeExtent& other) const
{
    if (unbounded || other.unbounded)
        return unbounded == other.unbounded;
    // An edge that is not a number equals nothing, itself included, so a bounded box with such an
    // edge compares as different even from its own copy.
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
}

ShapeDrawArea ShapeDrawArea::Everything()
{
    ShapeDrawArea area;
    area.m_everything = true;
    return area;
}

void ShapeDrawArea::Add(const ShapeExtent& box)
{
    if (m_everything)
        return;
    if (box.unbounded) {
        m_everything = true;
        m_boxes.clear();
        return;
    }
    m_boxes.push_back(box);
    if (m_boxes.size() <= kMostBoxes)
        return;
    // Starts from a real box, as a default one is the point (0, 0) and would stretch the result to
    // the origin. The 33rd box triggers this merge; the single box left then has room for 32 more
    // before the next.
    ShapeExtent around = m_boxes.front();
    for (const ShapeExtent& each : m_boxes)
        around.Include(each);
    m_boxes.assign(1, around);
}

void ShapeDrawArea::Add(const ShapeDrawArea& other)
{
    if (other.m_everything) {
        m_everything = true;
        m_boxes.clear();
        return;
    }
    for (const ShapeExtent& box : other.m_boxes)
        Add(box);
}

bool ShapeDrawArea::Meets(const ShapeExtent& extent) const
{
    if (m_everything || extent.unbounded)
        return true;
    return std::any_of(m_boxes.begin(), m_boxes.end(),
                       [&](const ShapeExtent& box) { return box.Meets(extent); });
}
