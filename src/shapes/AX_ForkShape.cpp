/*
 * Implements a fork or join bar of fixed thickness that is horizontal or vertical and grows only
 * in length. Orientation and length are the state from which the bounds, attachment points, end
 * handles, drawing and saved record are worked out. SetSize takes the length from the side that
 * runs along the bar and spreads the attachment points again. WriteLayout packs both values into
 * one tag, and ReadLayout unpacks them.
 */
#include "shapes/AX_ForkShape.h"

#include "model/AX_TagPacker.h"
#include "model/MControlNode.h"
#include "model/MDiagramElement.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxAttachmentPoint.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ForkShape, AX_MShape);

namespace {

// The node kind of a fork (a join is the same node with other lines).
constexpr int kForkKind = 1;
// Pairs of attachment points either side of the centre.
constexpr int kAttachmentPairs = 5;

// Halves go up for coordinates from zero on: 10.5 becomes 11 and 10.4 becomes 10.
wxCoord Round(double value)
{
    return static_cast<wxCoord>(value + 0.5);
}

} // namespace

// Any orientation other than kVertical becomes horizontal, so later code has just two cases to
// handle. The attachment points must exist before SpreadAttachments runs, since it moves points
// but creates none.
AX_ForkShape::AX_ForkShape(unsigned char orientation)
    : m_orientation(orientation == kVertical ? kVertical : kHorizontal)
{
    SetSavedElement(CreateMetaElement());
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetFormatMode(TextFormat::kSizeToContents);
    AddRegion(region);
    ClearAttachments();
    // Point 0 stays at the centre; SpreadAttachments handles ids 1 to 10 only.
    m_attachmentPoints.emplace_back(0, 0.0, 0.0);
    for (int id = 1; id <= 2 * kAttachmentPairs; ++id)
        m_attachmentPoints.emplace_back(id, 0.0, 0.0);
    SpreadAttachments();
    NameRegions(wxString());
    SetAttachmentMode(AttachmentMode::kEdge);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
}

AX_ForkShape::~AX_ForkShape() = default;

// Odd ids go to the left or upper half, even ids to the other, from the ends inwards. At length
// 100 ids 1 and 2 lie at -48 and 48, the next pair 5 further in, and ids 9 and 10 at -28 and 28.
// Points are found by id, so their order in the list does not matter. They hold plain offsets,
// valid only for the length and orientation at the time of the call.
void AX_ForkShape::SpreadAttachments()
{
    double spread = m_length * 0.5 - 2.0;
    for (int pair = 0; pair < kAttachmentPairs; ++pair) {
        for (int side = 0; side < 2; ++side) {
            const int id = 2 * pair + 1 + side;
            const double offset = side == 0 ? -spread : spread;
            for (wxAttachmentPoint& point : m_attachmentPoints) {
                if (point.m_id != id)
                    continue;
                point.m_x = IsVertical() ? 0.0 : offset;
                point.m_y = IsVertical() ? offset : 0.0;
            }
        }
        spread -= m_length * 0.05;
    }
}

MElement* AX_ForkShape::CreateMetaElement()
{
    return new MControlNode(kForkKind, wxString());
}

void AX_ForkShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = IsVertical() ? kThickness : m_length;
    *height = IsVertical() ? m_length : kThickness;
}

// The side across the bar is ignored: SetSize(200, 50) gives a horizontal bar length 200 and a
// vertical one length 50. While SetAttachmentSize runs, GetBoundingBoxMin still reports the old
// length, because m_length changes after it.
void AX_ForkShape::SetSize(double width, double height, bool /*recursive*/)
{
    if (IsVertical()) {
        SetAttachmentSize(kThickness, height);
        m_length = height;
    } else {
        SetAttachmentSize(width, kThickness);
        m_length = width;
    }
    SetDefaultRegionSize();
    if (!m_attachmentPoints.empty())
        SpreadAttachments();
}

void AX_ForkShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // Set last, so the bar is filled black whatever m_brush holds; m_pen still decides the
    // outline.
    dc.SetBrush(*wxBLACK_BRUSH);
    const double x = GetX();
    const double y = GetY();
    if (IsVertical())
        dc.DrawRectangle(Round(x - kThickness / 2.0), Round(y - m_length / 2.0),
                         Round(kThickness), Round(m_length));
    else
        dc.DrawRectangle(Round(x - m_length / 2.0), Round(y - kThickness / 2.0), Round(m_length),
                         Round(kThickness));
}

bool AX_ForkShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    return true;
}

// Only the two ends get handles, as the thickness cannot change. The order, top then bottom or
// right then left, is the one ResetControlPoints relies on by index.
void AX_ForkShape::MakeControlPoints()
{
    if (!m_canvas)
        return;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    ControlPointOffsets(&left, &top, &right, &bottom);
    auto add = [this](double x, double y, int kind) {
        auto* point = new wxControlPoint(m_canvas, this, kControlPointSize, x, y, kind);
        AddControlPoint(point);
    };
    if (IsVertical()) {
        add(0.0, top, HandleKind::kVertical);
        add(0.0, bottom, HandleKind::kVertical);
    } else {
        add(right, 0.0, HandleKind::kHorizontal);
        add(left, 0.0, HandleKind::kHorizontal);
    }
}

void AX_ForkShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
    // Without a canvas MakeControlPoints adds no handles, so indexes 0 and 1 may not exist.
    if (m_controlPoints.size() < 2)
        return;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    ControlPointOffsets(&left, &top, &right, &bottom);
    m_controlPoints[0]->m_xoffset = IsVertical() ? 0.0 : right;
    m_controlPoints[0]->m_yoffset = IsVertical() ? top : 0.0;
    m_controlPoints[1]->m_xoffset = IsVertical() ? 0.0 : left;
    m_controlPoints[1]->m_yoffset = IsVertical() ? bottom : 0.0;
}

// A target of another class gets only what the base class copies.
void AX_ForkShape::Copy(wxShape& copy)
{
    AX_MShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_ForkShape);
    if (!target)
        return;
    target->m_orientation = m_orientation;
    target->m_length = m_length;
}

// The cast comes first, so a shape of another class is unequal before its fields are read. Lengths
// must match exactly.
bool AX_ForkShape::IsEqual(const AX_MShape& other) const
{
    const auto* fork = wxDynamicCast(&other, AX_ForkShape);
    return fork && AX_MShape::IsEqual(other) && m_orientation == fork->m_orientation &&
           m_length == fork->m_length;
}

// The length is stored as a whole number: 120.7 is written as 120, while m_length keeps 120.7.
// With a canvas this also resizes and moves the shape, so it is more than a plain save.
void AX_ForkShape::WriteLayout(MDiagramElement& record)
{
    AX_MShape::WriteLayout(record);
    AX_TagPacker packer;
    packer.Add("orientation", wxString::Format("%d", static_cast<int>(m_orientation)));
    packer.Add("length", wxString::Format("%d", static_cast<int>(std::trunc(m_length))));
    record.SetTag("forkdata", packer.Serialize());
    if (wxShapeCanvas* canvas = GetCanvas()) {
        // Sizing again spreads the attachment points for the stored length,
        // and the move takes the lines at the bar along.
        ShapeCanvasDC dc(canvas);
        // The length is passed for both sides because SetSize picks the one along the bar, so the
        // call suits either orientation.
        SetSize(m_length, m_length, true);
        Move(dc, GetX(), GetY(), true);
    }
}

void AX_ForkShape::ReadLayout(const MDiagramElement& record)
{
    AX_MShape::ReadLayout(record);
    wxString text;
    // "synchdata" wins when a record has both tags; WriteLayout itself sets "forkdata".
    if (!record.GetTag("synchdata", text))
        record.GetTag("forkdata", text);
    AX_TagPacker packer;
    packer.Parse(text);
    // A record without the entries (none that this program writes) opens as
    // a new bar: horizontal and of the default length.
    m_orientation = kHorizontal;
    m_length = kDefaultLength;
    wxString value;
    long number = 0;
    if (packer.GetString("orientation", value) && value.ToLong(&number) && number == kVertical)
        m_orientation = kVertical;
    value.clear();
    // Text that is no number, zero or a negative length leaves the default in place.
    if (packer.GetString("length", value) && value.ToLong(&number) && number > 0)
        m_length = static_cast<double>(number);
    CheckMetaElement();
}
