/*
 * Draws activity boxes and works out where lines meet their rounded outline. The common box class
 * lays the visible regions out in bands from the top and lends the details text to the base class
 * while the texts are rebuilt; the activity class supplies the element, the region rules, the
 * smallest size and the outline. RebuildText has to run before the bands are drawn, since drawing
 * uses the formatted lines kept in the regions. The corner radius is shared by drawing and by the
 * perimeter calculation, so that lines end on the arc that is seen.
 */
#include "shapes/AX_ActivityShape.h"

#include "model/MActivity.h"
#include "model/MBehaviorNode.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(AX_ActivityBoxShape, AX_ElementShape);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ActivityShape, AX_ActivityBoxShape);

namespace {

// Where the segment from (x1, y1) to (x2, y2) first meets the circle; false
// when it does not.
bool SegmentMeetsCircle(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                        double* x, double* y)
{
    // A point of the segment is start + t * (dx, dy) with t from 0 to 1; putting it into the
    // circle's equation gives a quadratic a*t*t + b*t + c = 0.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double fx = x1 - cx;
    const double fy = y1 - cy;
    const double a = dx * dx + dy * dy;
    // Both ends coincide: there is no direction, and the division by 2a below would fail.
    if (a == 0.0)
        return false;
    const double b = 2.0 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - r * r;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return false;
    const double root = std::sqrt(discriminant);
    // The smaller root comes first, so the crossing nearer the start wins. For radius 9 around (0,
    // 0) and a segment from (-20, 0) to (20, 0), a is 1600, b is -1600 and c is 319; t becomes
    // 0.275 and x is -9. A root outside 0 to 1 lies on the extended line and not on the segment.
    for (const double t : {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)}) {
        if (t >= 0.0 && t <= 1.0) {
            *x = x1 + t * dx;
            *y = y1 + t * dy;
            return true;
        }
    }
    return false;
}

} // namespace

// --- the common box ---

AX_ActivityBoxShape::AX_ActivityBoxShape(int symbolKind, double width, double height)
    : AX_ElementShape(symbolKind, width, height)
{
}

MElement* AX_ActivityBoxShape::GetTypedElement()
{
    // The result is never null, so a caller tells a real element from the placeholder by m_found.
    // The flag is only cleared here, not set; CheckMetaElement sets it.
    MElement* element = LookUpElement();
    if (element && element->GetKind() == GetElementKind())
        return element;
    m_found = false;
    return Placeholder();
}

wxString AX_ActivityBoxShape::GetDetailsText() const
{
    // The cast gives null for a missing element as well as for one that is no behavior node, so
    // both end in an empty text.
    const auto* node = dynamic_cast<const MBehaviorNode*>(LookUpElement());
    return node ? wxString(node->m_actions) : wxString();
}

void AX_ActivityBoxShape::RebuildText(wxDC& dc)
{
    MElement* element = LookUpElement();
    if (!element) {
        AX_ElementShape::RebuildText(dc);
        return;
    }
    // The model element itself is changed for the length of the base call, which is how the
    // details reach the extra region. Nothing may return between the swap and the restore, or the
    // details would stay in the model as the element's extra text.
    const wxString kept = element->m_extraData;
    element->m_extraData = GetDetailsText();
    AX_ElementShape::RebuildText(dc);
    element->m_extraData = kept;
}

bool AX_ActivityBoxShape::IsRegionVisible(int region) const
{
    if (region == kAttributesRegion && !m_attributesVisible)
        return false;
    if (region == kOperationsRegion && !m_operationsVisible)
        return false;
    return AX_ElementShape::IsRegionVisible(region);
}

bool AX_ActivityBoxShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                            double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    // First the end on the plain rectangle; the rest only corrects it where that point falls into
    // the square a corner arc is drawn in.
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    const double r = GetCornerRoundness();
    const double left = x1 - width / 2.0;
    const double top = y1 - height / 2.0;
    const double right = left + width;
    const double bottom = top + height;
    // Upper left, upper right, lower left, lower right; the first corner the
    // point lies in decides.
    const struct
    {
        bool near;
        double cx;
        double cy;
    } corners[] = {
        {*x3 - left < r && *y3 - top < r, left + r, top + r},
        {right - *x3 < r && *y3 - top < r, right - r, top + r},
        {*x3 - left < r && bottom - *y3 < r, left + r, bottom - r},
        {right - *x3 < r && bottom - *y3 < r, right - r, bottom - r},
    };
    // With the centre at (100, 100), a size of 56 x 38 and radius 9, left is 72 and top is 81. An
    // end at (75, 81) is 3 and 0 away from them, so it belongs to the upper left corner, whose
    // circle is centred on (81, 90).
    for (const auto& corner : corners) {
        if (!corner.near)
            continue;
        double x = 0.0;
        double y = 0.0;
        // The segment runs inwards from the rectangle's edge to the centre of the box, so its
        // first crossing is on the outer side of the arc.
        if (!SegmentMeetsCircle(corner.cx, corner.cy, r, *x3, *y3, x1, y1, &x, &y)) {
            // A line grazing the corner: the nearest point of the arc.
            const double dx = *x3 - corner.cx;
            const double dy = *y3 - corner.cy;
            const double length = std::sqrt(dx * dx + dy * dy);
            // The point is pushed along the ray from the corner's centre to distance r; with no
            // distance to scale, it stays where it was.
            x = length > 0.0 ? corner.cx + r * dx / length : *x3;
            y = length > 0.0 ? corner.cy + r * dy / length : *y3;
        }
        *x3 = x;
        *y3 = y;
        break;
    }
    return true;
}

void AX_ActivityBoxShape::DrawTextBands(wxDC& dc, double centreX, double nameShift,
                                        double detailsShift, bool separator)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);

    const bool tags = IsRegionVisible(kTaggedValuesRegion);
    const bool details = IsRegionVisible(kExtraRegion) && !GetDetailsText().empty();
    // The separator stands below the last band before the details: the tagged values when they
    // show, the name otherwise.
    const int lineAfter = tags ? kTaggedValuesRegion : kNameRegion;
    const double left = GetX() - m_width / 2.0;
    const double bottom = GetY() + m_height / 2.0;
    double top = GetY() - m_height / 2.0;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        if (!IsRegionVisible(index))
            continue;
        if (index == kNameRegion)
            top += nameShift;
        else if (index == kExtraRegion)
            top -= detailsShift;
        wxShapeRegion* region = GetRegion(index);
        // A band is cut off at the lower edge of the box, so once the box is full the bands that
        // follow have no height left and the texts cannot run on below the outline.
        const double bandBottom = std::min(top + RegionBandHeight(index), bottom);
        const double band = bandBottom - top;
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        if (const wxColour* colour = region->GetActualColourObject())
            dc.SetTextForeground(*colour);
        wxShapeTextLines& lines = region->GetFormattedText();
        const int mode = region->GetFormatMode();
        const double centreY = top + band / 2.0;
        // The lines get their places relative to the centre first; the drawing call then uses
        // those places, so the two calls need the same centre, size and mode.
        oglCentreText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin, band - 2.0, mode);
        oglDrawFormattedText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin, band - 2.0,
                             mode);
        // No line when the band already reaches the bottom edge, where it would fall on the
        // outline, or when there are no details to separate.
        if (separator && index == lineAfter && bandBottom < bottom && details && m_pen) {
            dc.SetPen(*m_pen);
            dc.DrawLine(oglRound(left), oglRound(bandBottom), oglRound(left + m_width),
                        oglRound(bandBottom));
        }
        top = bandBottom;
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

// --- activity ---

namespace {

} // namespace

const AX_Style& AX_ActivityShape::GetClassStyle() const
{
    return DefaultStyle();
}

AX_ActivityShape::AX_ActivityShape()
    : AX_ActivityBoxShape(SymbolKind::Activity, kMinWidth, kMinHeight)
{
    // The shape starts with an element of its own, so that it has texts to show before it is tied
    // to one in the model.
    SetSavedElement(CreateMetaElement());
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = true;
    m_autosize = false;
    SetStyle(DefaultStyle());
    // Cleared after the style is set, because the class default is not a style chosen for this one
    // shape.
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_ActivityShape::~AX_ActivityShape() = default;

MElementKind AX_ActivityShape::GetElementKind() const
{
    return MKind::Activity;
}

MElement* AX_ActivityShape::Placeholder() const
{
    // One object serves all activities and is never deleted. A change made to it would show up in
    // each shape whose element is missing.
    static MElement* const placeholder = new MActivity("ERR");
    return placeholder;
}

MElement* AX_ActivityShape::CreateMetaElement()
{
    return new MActivity("Activity");
}

bool AX_ActivityShape::CheckMetaElement()
{
    // In this mode the shape relies on its saved element and the model is not asked; being present
    // is enough, its kind is not compared.
    if (m_metaSave) {
        m_found = m_savedElement != nullptr;
        return m_found;
    }
    const MElement* element = LookUpElement();
    m_found = element && element->GetKind() == MKind::Activity;
    return m_found;
}

void AX_ActivityShape::ReadLayout(const MDiagramElement& record)
{
    // What a record without the flags means.
    m_autosize = true;
    m_extraVisible = false;
    // Runs after the two assignments so that flags found in the record replace them.
    AX_ActivityBoxShape::ReadLayout(record);
}

bool AX_ActivityShape::IsRegionVisible(int region) const
{
    if (region < 0 || region >= kRegionCount)
        return false;
    if (m_iconMode && m_nameLabel)
        return region == kNameRegion;
    // Relies on the numeric order of the region constants: the tagged values and whatever is
    // numbered after them disappear together.
    if (m_compartmentsSuppressed && region >= kTaggedValuesRegion)
        return false;
    const MElement* element = LookUpElement();
    switch (region) {
    case kTemplateRegion:
        return element && element->m_isTemplate;
    case kKeywordRegion:
        return element && !element->m_stereotype.empty();
    case kNameRegion:
        return true;
    case kFromRegion:
    case kTaggedValuesRegion:
        return AX_ElementShape::IsRegionVisible(region);
    case kExtraRegion:
        return m_extraVisible;
    // Attributes and operations end here, so an activity does not show them even when their
    // display flags are set.
    default:
        return false;
    }
}

void AX_ActivityShape::GetMinSize(double* width, double* height) const
{
    *width = kMinWidth;
    *height = kMinHeight;
}

void AX_ActivityShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    // The position is the centre of the box, so left and top are half a size away from it; the
    // radius is the one GetCornerRoundness returns.
    dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height),
                            kCornerRadius);
    if (m_brush)
        dc.SetBrush(*m_brush);
    DrawHighlight(dc);
}

void AX_ActivityShape::OnDrawContents(wxDC& dc)
{
    DrawTextBands(dc, GetX(), 0.0, 0.0, true);
}
