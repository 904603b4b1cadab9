/*
 * Draws and stores a rectangle whose only text sits in a separate label shape, m_label, which the
 * box creates, places and deletes. The first draw on a canvas, or SettleDrawing, goes through
 * MakeLabel, ShowLabel and RebuildText to UpdateLabel and PlaceLabel, which puts the label's
 * centre at the bottom-right corner plus a stored offset. Later draws read that offset back from
 * where the label stands, so dragging and resizing work on the same two numbers. The layout record
 * keeps the text and the offset, not the label shape.
 */
#include "shapes/AX_BoundaryShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MTextUtil.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

// Copy and IsEqual depend on this class information: their wxDynamicCast calls find out through it
// whether the other shape is a boundary.
wxIMPLEMENT_DYNAMIC_CLASS(AX_BoundaryShape, AX_BoxShape);
wxIMPLEMENT_DYNAMIC_CLASS(AX_SystemBoundaryShape, AX_BoundaryShape);
wxIMPLEMENT_DYNAMIC_CLASS(AX_RegionShape, AX_BoundaryShape);

namespace {

constexpr double kDefaultWidth = 300.0;
constexpr double kDefaultHeight = 200.0;
// The label of a new boundary before it is fitted to its text.
constexpr double kLabelWidth = 50.0;
constexpr double kLabelHeight = 20.0;
// Where the first placement puts the label's own bottom-right corner: this
// far left of and above the box's bottom-right corner.
constexpr double kLabelInsetX = 14.0;
constexpr double kLabelInsetY = 12.0;

} // namespace

AX_BoundaryShape::AX_BoundaryShape()
{
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    SetBrush(wxTRANSPARENT_BRUSH);
    // A virtual call made during construction stops at this class, so the class name is written
    // out: an override in a derived class takes no part.
    AX_BoundaryShape::SetSize(kDefaultWidth, kDefaultHeight, true);
    // Regions set up earlier are dropped, so the box ends up with exactly one.
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetFormatMode(0);
    region->SetName("0");
    AddRegion(region);
    AX_BoundaryShape::ApplyStyle(GetClassStyle());
    AX_BoundaryShape::SetSize(kDefaultWidth, kDefaultHeight, true);
    // Sizing the box from the base's small default would have scaled the
    // label offset; a new boundary starts from the default offset.
    m_labelOffsetX = kDefaultLabelOffset;
    m_labelOffsetY = kDefaultLabelOffset;
    SetAttachmentMode(0);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
    AX_BoundaryShape::UpdateLabel();
}

AX_BoundaryShape::~AX_BoundaryShape()
{
    // The box owns its label. ShowLabel takes it off its canvas before deleting it, so the canvas
    // is not left with a pointer to a dead shape.
    AX_BoundaryShape::ShowLabel(false);
}

AX_RegionShape::AX_RegionShape()
{
    // The base constructor has already run but made no label, so these values are still in time
    // for the first label and the first draw.
    m_cornerRadius = kRegionCornerRadius;
    m_dashed = true;
    m_labelText = "{region}";
}

void AX_BoundaryShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // A style without a font leaves the present font in place.
    if (style.GetFont())
        SetFont(style.GetFont(), 0);
    if (m_label)
        m_label->ApplyStyle(style);
}

void AX_BoundaryShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    if (!m_label)
        return;
    m_label->SetFramed(select);
    if (!select && dc)
        m_label->Erase(*dc);
}

bool AX_BoundaryShape::HitTest(double x, double y, int* attachment, double* distance)
{
    // Both results are filled in before the test, so they are 0 on a miss too. Either pointer may
    // be null.
    if (attachment)
        *attachment = 0;
    if (distance)
        *distance = 0.0;
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMin(&width, &height);
    const double left = GetX() - width / 2.0;
    const double right = GetX() + width / 2.0;
    const double top = GetY() - height / 2.0;
    const double bottom = GetY() + height / 2.0;
    // The horizontal edges count only between the left and right sides. For a 100 x 60 box centred
    // on (0, 0), the point (20, -33) hits, but (-53, -33), just outside the corner, fails both
    // this test and the next.
    if (left <= x && x <= right &&
        (std::fabs(y - top) <= kHitTolerance || std::fabs(y - bottom) <= kHitTolerance))
        return true;
    return top <= y && y <= bottom &&
           (std::fabs(x - left) <= kHitTolerance || std::fabs(x - right) <= kHitTolerance);
}

void AX_BoundaryShape::SetSize(double width, double height, bool)
{
    SetAttachmentSize(width, height);
    // Each offset grows with its side: -44 at width 300 becomes -88 at width 600. The old size is
    // the divisor, so this has to happen before the new size is stored, and an old side of zero
    // skips both scalings.
    if (m_width != 0.0 && m_height != 0.0) {
        m_labelOffsetY = m_labelOffsetY * height / m_height;
        m_labelOffsetX = m_labelOffsetX * width / m_width;
    }
    m_width = width;
    m_height = height;
    UpdateLabel();
}

void AX_BoundaryShape::UpdateLabel()
{
    wxShapeCanvas* canvas = GetCanvas();
    // The minimum size is therefore enforced only once the box has both a canvas and a label.
    if (!canvas || !m_label)
        return;
    ShapeCanvasDC dc(canvas);
    // Each side keeps its own minimum: a box too narrow keeps its height.
    if (m_width < kMinWidth || m_height < kMinHeight) {
        // The fields are set directly because SetSize would scale the offset and call back into
        // this method. A 10 x 50 box becomes 30 x 50.
        m_width = std::max(m_width, kMinWidth);
        m_height = std::max(m_height, kMinHeight);
        SetAttachmentSize(m_width, m_height);
    }
    m_label->ResetWidth();
    m_label->FitToText();
    PlaceLabel(dc, m_label->GetWidth(), m_label->GetHeight());
}

void AX_BoundaryShape::PlaceLabel(wxDC& dc, double labelWidth, double labelHeight)
{
    if (!m_label)
        return;
    m_label->SetMovable(true);
    m_label->SetSize(labelWidth, labelHeight, true);
    // Runs once, as it needs the fitted label size. A 60 x 20 label gives -(30 + 14) = -44 and
    // -(10 + 12) = -22, and later placements keep these values even when the text changes.
    if (m_offsetUnset) {
        m_labelOffsetX = -(labelWidth / 2.0 + kLabelInsetX);
        m_labelOffsetY = -(labelHeight / 2.0 + kLabelInsetY);
        m_offsetUnset = false;
    }
    // Positions are centres, so half the box size leads to the corner: centre x 100, width 300 and
    // offset -44 put the label's centre at 206.
    m_label->Move(dc, GetX() + m_width / 2.0 + m_labelOffsetX,
                  GetY() + m_height / 2.0 + m_labelOffsetY, true);
}

void AX_BoundaryShape::ShowLabel(bool show)
{
    if (!show) {
        if (!m_label)
            return;
        AX_IconLabelShape* label = m_label;
        // Cleared first, so that code called while the label is taken down finds no label instead
        // of one about to be deleted.
        m_label = nullptr;
        if (label->IsShown())
            label->Show(false);
        if (wxShapeCanvas* canvas = label->GetCanvas())
            label->RemoveFromCanvas(canvas);
        delete label;
        return;
    }
    if (m_label)
        return;
    // m_label must be set before RebuildText, which passes over a null label. Without a canvas the
    // label is created but neither filled nor placed here.
    m_label = new AX_IconLabelShape(static_cast<wxShape*>(this), true, kLabelWidth, kLabelHeight);
    m_label->ApplyStyle(GetClassStyle());
    if (wxShapeCanvas* canvas = GetCanvas()) {
        m_label->AddToCanvas(canvas, this);
        ShapeCanvasDC dc(canvas);
        RebuildText(dc);
    }
    // This styles the box as well as the label, so making a label also gives the box the class
    // style's pen and brush.
    ApplyStyle(GetClassStyle());
    m_label->Show(true);
}

void AX_BoundaryShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

void AX_BoundaryShape::RebuildText(wxDC& dc)
{
    wxString text = m_labelText;
    if (m_label) {
        // Only what is shown is wrapped; the label text stays whole.
        if (text.length() > static_cast<size_t>(GetMaxLabelLength()))
            WrapText(text, GetMaxLabelLength());
        m_label->ResetWidth();
        m_label->SetText(text);
        m_label->FormatText(dc, text, 0);
    }
    // New text changes the label's size, so it is fitted and placed again. The offset leads to its
    // centre, so a longer text spreads to both sides.
    UpdateLabel();
}

void AX_BoundaryShape::MakeLabel(wxDC& dc)
{
    if (!m_label && GetCanvas()) {
        // ShowLabel is virtual and an override may make no label, hence the second check.
        ShowLabel(true);
        if (m_label)
            Move(dc, GetX(), GetY(), true);
    }
}

void AX_BoundaryShape::KeepDraggedLabelOffset()
{
    // Where the user has dragged the label becomes its offset.
    if (m_label && !m_offsetUnset) {
        // The reverse of PlaceLabel: a label centre at 206 and a corner at 100 + 150 = 250 give
        // -44 again. An unset offset is left alone, since the label has not been placed yet.
        m_labelOffsetX = m_label->GetX() - (GetX() + m_width / 2.0);
        m_labelOffsetY = m_label->GetY() - (GetY() + m_height / 2.0);
    }
}

void AX_BoundaryShape::SettleDrawing()
{
    // A dc is opened only when a label has to be made. MakeLabel repeats the test because OnDraw
    // calls it unchecked.
    if (!m_label && GetCanvas()) {
        ShapeCanvasDC dc(GetCanvas());
        MakeLabel(dc);
    }
    KeepDraggedLabelOffset();
}

void AX_BoundaryShape::OnDraw(wxDC& dc)
{
    // Without a canvas no label is made, and then the border is not drawn either.
    MakeLabel(dc);
    if (!m_label)
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (m_pen) {
        dc.SetPen(*m_pen);
        if (m_dashed) {
            // A dotted pen does not survive printing or picture export.
            const wxPenStyle style = IsExportMode() ? wxPENSTYLE_LONG_DASH : wxPENSTYLE_DOT;
            // The pen list owns and reuses its pens, so drawing again does not create a new one,
            // and the result must not be deleted here.
            dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, style));
        }
    }
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width),
                                oglRound(m_height), m_cornerRadius);
    else
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
    // The box's own pen goes back, so what is drawn next on this dc does not come out dashed.
    if (m_pen)
        dc.SetPen(*m_pen);
    // A drag is noticed here, at the next draw, so that a later resize scales the offset the user
    // chose.
    KeepDraggedLabelOffset();
}

void AX_BoundaryShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    // The box's own region is never drawn: all its text is in the label.
    if (m_label)
        m_label->OnDrawContents(dc);
}

void AX_BoundaryShape::TakeLabelOff()
{
    // Unlike ShowLabel(false), this keeps the label object and m_label, so OnRestored can bring
    // the same label back.
    if (!m_label)
        return;
    m_label->Show(false);
    if (wxShapeCanvas* canvas = GetCanvas())
        m_label->RemoveFromCanvas(canvas);
}

void AX_BoundaryShape::OnRemoved(int)
{
    TakeLabelOff();
}

void AX_BoundaryShape::OnBeginMoveTo(double, double)
{
    // Undo copies another state into this shape, and the copy deletes the
    // label: it leaves the canvas first.
    TakeLabelOff();
}

void AX_BoundaryShape::OnRestored(int)
{
    if (!m_label)
        return;
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    // The check keeps a label that is still in the diagram from being added a second time.
    if (diagram && !diagram->ContainsShape(m_label))
        m_label->AddToCanvas(canvas, this);
    m_label->Show(true);
}

void AX_BoundaryShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    // A target that is no boundary has received the base's fields by now and gets nothing more.
    auto* target = wxDynamicCast(&copy, AX_BoundaryShape);
    if (!target)
        return;
    target->m_labelText = m_labelText;
    target->m_documentation = m_documentation;
    target->m_dashed = m_dashed;
    // A source whose label was never placed passes the flag on, so the target works out the offset
    // from its own label.
    target->m_offsetUnset = m_offsetUnset;
    target->m_labelOffsetX = m_labelOffsetX;
    target->m_labelOffsetY = m_labelOffsetY;
    // A label belongs to one shape only; the target makes its own.
    if (target->m_label) {
        AX_IconLabelShape* label = target->m_label;
        target->m_label = nullptr;
        if (wxShapeCanvas* canvas = label->GetCanvas())
            label->RemoveFromCanvas(canvas);
        delete label;
    }
}

bool AX_BoundaryShape::IsEqual(const AX_BoxShape& other) const
{
    // The cast accepts derived classes too, so a difference in class alone does not make two
    // boundaries unequal.
    const auto* boundary = wxDynamicCast(&other, AX_BoundaryShape);
    return boundary && AX_BoxShape::IsEqual(other) && m_labelText == boundary->m_labelText &&
           m_documentation == boundary->m_documentation;
}

void AX_BoundaryShape::WriteLayout(MDiagramElement& record)
{
    AX_BoxShape::WriteLayout(record);
    record.SetTag("label", m_labelText);
    record.SetTag("documentation", m_documentation);
    // The record may still hold an offset from an earlier write. It has to go first, because
    // nothing is written for a default offset and the old one would be read back.
    record.RemoveTaggedValue("cgeom");
    if (m_labelOffsetX != kDefaultLabelOffset || m_labelOffsetY != kDefaultLabelOffset) {
        AX_TagPacker geometry;
        geometry.AddRealPair("offset", m_labelOffsetX, m_labelOffsetY);
        const wxString packed = geometry.Serialize();
        if (!packed.empty())
            record.SetTag("cgeom", packed);
    }
}

void AX_BoundaryShape::ReadLayout(const MDiagramElement& record)
{
    AX_BoxShape::ReadLayout(record);
    wxString text;
    // Without the tag the present text stays, such as the "{region}" a region starts with.
    if (record.GetTag("label", text))
        m_labelText = text;
    if (record.GetTag("documentation", text))
        m_documentation = text;
    // The writer leaves the offset out when it is the default, so a record
    // without one means the default.
    AX_TagPacker geometry;
    text.clear();
    if (record.GetTag("cgeom", text))
        geometry.Parse(text);
    m_labelOffsetX = kDefaultLabelOffset;
    m_labelOffsetY = kDefaultLabelOffset;
    geometry.GetRealPair("offset", m_labelOffsetX, m_labelOffsetY);
    // The offset now counts as placed, even at the default. Otherwise PlaceLabel would replace 10,
    // 10, a centre right of and below the corner, with one worked out from the label size.
    m_offsetUnset = false;
}
