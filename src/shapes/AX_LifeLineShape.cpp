/*
 * Draws the dotted line beneath an object together with its activation bars, and passes selection
 * on to that object. The position comes from the owner's box and the line's length, with the
 * shape's Y at the middle of the line. Bars are a cache in canvas coordinates: RebuildBars fills
 * it from the owner's activations, and drawing, extent and digest only read it. After the owner or
 * its activations change, the cache must be rebuilt before those readers see the new state.
 */
#include "shapes/AX_LifeLineShape.h"

#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_Style.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_LifeLineShape, wxShape);

namespace {

int Rounded(double value)
{
    return static_cast<int>(value + 0.5);
}

double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

} // namespace

AX_LifeLineShape::AX_LifeLineShape() = default;

AX_LifeLineShape::AX_LifeLineShape(AX_ObjectShape* owner, int length)
    : m_owner(owner), m_length(length)
{
    if (m_owner) {
        ApplyStyle(m_owner->GetStyle());
        FollowOwner();
    }
}

AX_LifeLineShape::~AX_LifeLineShape() = default;

void AX_LifeLineShape::FollowOwner()
{
    if (!m_owner)
        return;
    SetX(NotBelowZero(m_owner->GetX()));
    // Y is the middle of the line, so half of each height is added: an owner at 50 that is 40
    // high, with length 120, gives 130, and the line runs from 70 to 190.
    SetY(NotBelowZero(m_owner->GetY() + m_owner->GetHeight() / 2.0 + m_length / 2.0));
}

void AX_LifeLineShape::SetLength(int length)
{
    m_length = length;
    if (m_owner && m_owner->m_creationY == 0.0 && m_owner->m_destructionY == 0.0)
        m_length = std::max(m_length, kMinimumLength);
    // The middle depends on half the length; without placing it again, a new length would pull the
    // top away from the owner's box.
    FollowOwner();
}

void AX_LifeLineShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    m_textColour = style.GetTextColour();
}

void AX_LifeLineShape::CopyBars(AX_LifeLineShape& other) const
{
    other.m_bars = m_bars;
}

// The copy points to the same owner but gets no bars; those come from CopyBars or its own
// RebuildBars.
void AX_LifeLineShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    if (auto* target = wxDynamicCast(&copy, AX_LifeLineShape)) {
        target->m_owner = m_owner;
        target->m_length = m_length;
    }
}

void AX_LifeLineShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = 1.0;
    *height = m_length;
}

bool AX_LifeLineShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                         double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    return true;
}

void AX_LifeLineShape::OnDraw(wxDC& dc)
{
    double top = GetY() - m_length / 2.0;
    const double bottom = top + m_length;
    // The line starts lower by the label's height, while its bottom and m_length stay as they are.
    if (m_owner && m_owner->GetIconMode() && m_owner->GetNameLabel())
        top += m_owner->GetNameLabel()->GetHeight();
    if (m_brush)
        dc.SetBrush(*m_brush);
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    if (IsExportMode()) {
        if (m_pen)
            dc.SetPen(*m_pen);
        DrawDottedLine(dc, Rounded(GetX()), Rounded(top), Rounded(GetX()), Rounded(bottom));
    } else {
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
        dc.DrawLine(Rounded(GetX()), Rounded(top), Rounded(GetX()), Rounded(bottom));
    }
    // Puts the shape's pen back, so that the dotted one does not stay selected in the device
    // context.
    if (m_pen)
        dc.SetPen(*m_pen);
}

ShapeExtent AX_LifeLineShape::GetDrawnExtent()
{
    ShapeExtent extent = wxShape::GetDrawnExtent();
    const double reach = kDrawnMargin + (m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 1);
    // Bars are wider than the line and may be indented, so the extent of the line alone would miss
    // parts of them.
    for (const Bar& bar : m_bars) {
        ShapeExtent box;
        box.left = bar.x;
        box.top = bar.y;
        box.right = bar.x + bar.width;
        box.bottom = bar.y + bar.height;
        box.Inflate(reach);
        extent.Include(box);
    }
    return extent;
}

std::uint64_t AX_LifeLineShape::GetLookDigest()
{
    ShapeLookDigest digest(wxShape::GetLookDigest());
    digest.Add(m_length);
    // An icon's name label shortens the line from the top.
    const bool shortened = m_owner && m_owner->GetIconMode() && m_owner->GetNameLabel();
    digest.Add(shortened ? m_owner->GetNameLabel()->GetHeight() : 0.0);
    digest.Add(m_bars.size());
    for (const Bar& bar : m_bars)
        for (int value : {bar.x, bar.y, bar.width, bar.height})
            digest.Add(value);
    return digest.Value();
}

void AX_LifeLineShape::SettleDrawing()
{
    RebuildBars();
}

void AX_LifeLineShape::OnDrawContents(wxDC& dc)
{
    if (!m_owner)
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    // The opaque fill hides the dotted line behind each bar.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetBackgroundMode(wxSOLID);
    for (const Bar& bar : m_bars)
        dc.DrawRectangle(bar.x, bar.y, bar.width, bar.height);
    if (m_brush)
        dc.SetBrush(*m_brush);
    dc.SetBackgroundMode(wxTRANSPARENT);
}

void AX_LifeLineShape::RebuildText()
{
    RebuildBars();
}

void AX_LifeLineShape::RebuildBars()
{
    // Cleared before the owner is checked, so a lifeline without an owner ends up with no bars.
    m_bars.clear();
    if (!m_owner)
        return;
    std::vector<ActivationPtr> sorted;
    // Bars are drawn in this order, so a shorter one lies on top of a longer one it overlaps.
    m_owner->GetSortedActivations(sorted, 1);
    for (const ActivationPtr& activation : sorted) {
        Bar bar;
        // The indent moves the bar's centre: owner at 100 and indent 4 give a bar from 100 to 108.
        bar.x = Rounded(activation->m_indent + m_owner->GetX() - kBarWidth / 2.0);
        bar.y = Rounded(activation->m_y);
        bar.width = Rounded(kBarWidth);
        // An activation shorter than 5 units, even an empty one, still gets a visible bar.
        bar.height = Rounded(std::max(activation->m_length, 5.0));
        m_bars.push_back(bar);
    }
}

void AX_LifeLineShape::Select(bool select, wxDC* dc)
{
    if (!m_owner)
        return;
    // The object stands for its lifeline in every selection.
    if (select && !m_owner->Selected()) {
        // The lifeline drops its own selection first, so only the object is left selected.
        wxShape::Select(false, dc);
        m_owner->Select(true, dc);
        if (IDiagramView* view = DiagramViewOf(m_owner))
            view->SetShapeSelected(m_owner, true);
    } else if (!select && m_owner->Selected()) {
        m_owner->Select(false, dc);
        if (IDiagramView* view = DiagramViewOf(m_owner))
            view->SetShapeSelected(m_owner, false);
    }
}

bool AX_LifeLineShape::HitTest(double x, double y, int* attachment, double* distance)
{
    double length = m_length;
    double middle = GetY();
    // Taking 10 off the length and 5 off the middle keeps the top and lifts the bottom by 10: a
    // line from 70 to 190 is tested as 70 to 180.
    if (m_owner && m_owner->m_stopOn && m_owner->GetStopMark()) {
        length -= 10.0;
        middle -= 5.0;
    }
    // Within the tolerance of the segment: beside it, or beyond either end.
    const double tolerance = ShapeShell().IsNodeToolSelected() ? 30.0 : 5.0;
    if (std::fabs(x - GetX()) > tolerance || y < middle - length / 2.0 - tolerance ||
        y > middle + length / 2.0 + tolerance)
        return false;
    if (attachment)
        *attachment = 0;
    if (distance)
        *distance = std::hypot(x - GetX(), y - middle);
    return true;
}
