/*
 * Moves a set of constrained shapes so that they keep a chosen position relative to one
 * constraining shape: spread through its middle, beside it, or lined up with one of its edges.
 * Evaluate works out target centres from the current centres and bounding boxes, moves the shapes
 * that are off target, and reports whether it moved one. A separate shared table pairs each
 * constraint type id with a name and a phrase; it must be initialised before lookups find
 * anything, and Evaluate doesn't consult it, since it branches on the numeric type alone.
 */
#include "shapes_framework/wxOGLConstraint.h"

#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxOGLConstraintType, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxOGLConstraint, wxObject);

namespace {

// Null means not initialised. The table owns its entries, so pointers handed out by the lookups
// below dangle once it is cleaned up.
std::unique_ptr<std::vector<std::unique_ptr<wxOGLConstraintType>>> s_types;

} // namespace

const std::vector<std::unique_ptr<wxOGLConstraintType>>* wxOGLConstraintTypes()
{
    return s_types.get();
}

// Returns null both for an unknown id and while the table doesn't exist, so callers can't tell the
// two apart from the result.
const wxOGLConstraintType* FindConstraintType(int type)
{
    if (!s_types)
        return nullptr;
    for (const auto& entry : *s_types)
        if (entry->m_type == type)
            return entry.get();
    return nullptr;
}

void OGLInitializeConstraintTypes()
{
    // A repeated call keeps the existing table, so entry pointers already handed out stay valid.
    // After a cleanup, the table is built afresh.
    if (s_types)
        return;
    static const struct
    {
        int id;
        const char* name;
        const char* phrase;
    } kTypes[] = {
        {ConstraintType::kCentredVertically, "Centre vertically", "centred vertically w.r.t."},
        {ConstraintType::kCentredHorizontally, "Centre horizontally",
         "centred horizontally w.r.t."},
        {ConstraintType::kCentredBoth, "Centre", "centred w.r.t."},
        {ConstraintType::kLeftOf, "Left of", "left of"},
        {ConstraintType::kRightOf, "Right of", "right of"},
        {ConstraintType::kAbove, "Above", "above"},
        {ConstraintType::kBelow, "Below", "below"},
        {ConstraintType::kAlignedTop, "Top-aligned", "aligned to the top of"},
        {ConstraintType::kAlignedBottom, "Bottom-aligned", "aligned to the bottom of"},
        {ConstraintType::kAlignedLeft, "Left-aligned", "aligned to the left of"},
        {ConstraintType::kAlignedRight, "Right-aligned", "aligned to the right of"},
        {ConstraintType::kMidalignedTop, "Top-midaligned", "centred on the top of"},
        {ConstraintType::kMidalignedBottom, "Bottom-midaligned", "centred on the bottom of"},
        {ConstraintType::kMidalignedLeft, "Left-midaligned", "centred on the left of"},
        {ConstraintType::kMidalignedRight, "Right-midaligned", "centred on the right of"},
    };
    s_types = std::make_unique<std::vector<std::unique_ptr<wxOGLConstraintType>>>();
    for (const auto& type : kTypes)
        s_types->push_back(std::make_unique<wxOGLConstraintType>(type.id, type.name, type.phrase));
}

void OGLCleanUpConstraintTypes()
{
    // Leaves the pointer null, which makes lookups return null again and lets a later
    // initialisation rebuild the table.
    s_types.reset();
}

wxOGLConstraint::wxOGLConstraint(int type, wxShape* constraining,
                                 const std::vector<wxShape*>& constrained)
    : m_constraintType(type),
      m_constraintName("noname"),
      m_constrainingObject(constraining),
      m_constrainedObjects(constrained)
{
}

// Half a unit of tolerance, both ends included: 10.5 equals 10, 10.6 doesn't. Evaluate relies on
// it to leave shapes that are near enough where they are, so rounding differences don't count as
// changes.
bool wxOGLConstraint::Equals(double a, double b) const
{
    return b <= a + 0.5 && b >= a - 0.5;
}

// True means at least one shape was moved; false covers a missing constraining shape, an unknown
// type and shapes already in place. The constraining shape itself is not moved here.
bool wxOGLConstraint::Evaluate()
{
    if (!m_constrainingObject)
        return false;
    double maxWidth = 0.0, maxHeight = 0.0, minWidth = 0.0, minHeight = 0.0;
    m_constrainingObject->GetBoundingBoxMax(&maxWidth, &maxHeight);
    m_constrainingObject->GetBoundingBoxMin(&minWidth, &minHeight);
    const double cx = m_constrainingObject->GetX();
    const double cy = m_constrainingObject->GetY();
    ShapeCanvasDC dc(m_constrainingObject->GetCanvas());
    bool changed = false;

    auto sizeOf = [](wxShape* shape, double* w, double* h) { shape->GetBoundingBoxMax(w, h); };

    // Spreads the shapes evenly along one axis of the constraining shape;
    // returns the centres in order.
    auto spread = [&](bool vertical) {
        double total = 0.0;
        for (wxShape* shape : m_constrainedObjects) {
            double w = 0.0, h = 0.0;
            sizeOf(shape, &w, &h);
            total += vertical ? h : w;
        }
        // There is one gap before each shape and one after the last, hence n + 1. This also keeps
        // the division below away from zero when the list is empty.
        const double n = static_cast<double>(m_constrainedObjects.size());
        const double spacing = vertical ? m_ySpacing : m_xSpacing;
        const double room = vertical ? minHeight : minWidth;
        const double centre = vertical ? cy : cx;
        double gap;
        double start;
        // The spacing is a minimum. With two shapes 20 long and spacing 10, 70 is needed: in a
        // room of 100 the gap grows to 20 and the centres fall at -20 and +20 from the middle. In
        // a room of 60 the gap stays 10, and the row overhangs both ends equally with centres at
        // -15 and +15.
        if (total + (n + 1) * spacing <= room) {
            gap = (room - total) / (n + 1);
            start = centre - room / 2.0;
        } else {
            gap = spacing;
            start = centre - (total + (n + 1) * gap) / 2.0;
        }
        std::vector<double> centres;
        for (wxShape* shape : m_constrainedObjects) {
            double w = 0.0, h = 0.0;
            sizeOf(shape, &w, &h);
            const double extent = vertical ? h : w;
            // The cursor steps over the gap to the shape's centre, then on to its far edge, so
            // shapes of different sizes still get equal gaps.
            start += gap + extent / 2.0;
            centres.push_back(start);
            start += extent / 2.0;
        }
        return centres;
    };

    switch (m_constraintType) {
    case ConstraintType::kCentredVertically:
    case ConstraintType::kCentredHorizontally: {
        const bool vertical = m_constraintType == ConstraintType::kCentredVertically;
        // List order decides the order along the axis, whatever the present positions. The other
        // coordinate of each shape is kept.
        const std::vector<double> centres = spread(vertical);
        for (size_t i = 0; i < m_constrainedObjects.size(); ++i) {
            wxShape* shape = m_constrainedObjects[i];
            const double current = vertical ? shape->GetY() : shape->GetX();
            if (!Equals(centres[i], current)) {
                if (vertical)
                    shape->Move(dc, shape->GetX(), centres[i], false);
                else
                    shape->Move(dc, centres[i], shape->GetY(), false);
                changed = true;
            }
        }
        return changed;
    }
    case ConstraintType::kCentredBoth: {
        // Both axes are spread independently, so several shapes end up on a diagonal rather than
        // stacked on the centre.
        const std::vector<double> xs = spread(false);
        const std::vector<double> ys = spread(true);
        for (size_t i = 0; i < m_constrainedObjects.size(); ++i) {
            wxShape* shape = m_constrainedObjects[i];
            if (!Equals(xs[i], shape->GetX()) || !Equals(ys[i], shape->GetY())) {
                shape->Move(dc, xs[i], ys[i], false);
                changed = true;
            }
        }
        return changed;
    }
    default:
        break;
    }

    // This range test depends on the ids from kLeftOf to kMidalignedRight being contiguous in
    // value; an edge type numbered outside them would be ignored.
    if (m_constraintType < ConstraintType::kLeftOf ||
        m_constraintType > ConstraintType::kMidalignedRight)
        return false;
    for (wxShape* shape : m_constrainedObjects) {
        double w = 0.0, h = 0.0;
        sizeOf(shape, &w, &h);
        double x = shape->GetX();
        double y = shape->GetY();
        switch (m_constraintType) {
        case ConstraintType::kLeftOf:
            // Spacing separates facing edges, not centres. With cx 100, minWidth 40, w 20 and
            // spacing 5, x becomes 65: the shape's right edge is at 75, 5 short of the edge at 80.
            x = cx - minWidth / 2.0 - w / 2.0 - m_xSpacing;
            break;
        case ConstraintType::kRightOf:
            x = cx + minWidth / 2.0 + w / 2.0 + m_xSpacing;
            break;
        case ConstraintType::kAbove:
            y = cy - minHeight / 2.0 - h / 2.0 - m_ySpacing;
            break;
        case ConstraintType::kBelow:
            y = cy + minHeight / 2.0 + h / 2.0 + m_ySpacing;
            break;
        case ConstraintType::kAlignedTop:
            // For the aligned types the shape lies inside the edge, and the spacing pushes it
            // further inwards.
            y = cy - minHeight / 2.0 + h / 2.0 + m_ySpacing;
            break;
        case ConstraintType::kAlignedBottom:
            y = cy + minHeight / 2.0 - h / 2.0 - m_ySpacing;
            break;
        case ConstraintType::kAlignedLeft:
            x = cx - minWidth / 2.0 + w / 2.0 + m_xSpacing;
            break;
        case ConstraintType::kAlignedRight:
            x = cx + minWidth / 2.0 - w / 2.0 - m_xSpacing;
            break;
        case ConstraintType::kMidalignedTop:
            // The midaligned types put the shape's centre on the edge itself, so neither its size
            // nor the spacing matters.
            y = cy - minHeight / 2.0;
            break;
        case ConstraintType::kMidalignedBottom:
            y = cy + minHeight / 2.0;
            break;
        case ConstraintType::kMidalignedLeft:
            x = cx - minWidth / 2.0;
            break;
        case ConstraintType::kMidalignedRight:
            x = cx + minWidth / 2.0;
            break;
        default:
            break;
        }
        // Each of these types sets one coordinate; the other still holds the shape's own value and
        // so can't trigger a move.
        const bool moveX = !Equals(x, shape->GetX());
        const bool moveY = !Equals(y, shape->GetY());
        if (moveX || moveY) {
            shape->Move(dc, x, y, false);
            changed = true;
        }
    }
    return changed;
}
