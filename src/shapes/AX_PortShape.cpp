/*
 * Keeps a port's small box on the border of its owner and its name in a separate label shape
 * beside it. SnapToOwner projects a point onto the owner's border and picks the orientation,
 * UpdateSize turns the box to match, and PositionLabel then moves the label to its offset from the
 * port. The label is made by the first drawing that needs one and belongs to the port. OnDraw
 * reads the offset back from the label's position, so a label that was moved keeps its place in
 * copies and layout records. The owner is held both as a pointer and as an id, which lets
 * OnEndMoveFrom find it again.
 */
#include "shapes/AX_PortShape.h"

#include "model/AX_ModelManager.h"
#include "model/AX_TagPacker.h"
#include "model/ElementStatusText.h"
#include "model/MDiagramElement.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPort.h"
#include "model/MTextUtil.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_PortShape, AX_MShape);

namespace {

// A border point closer than this to a side edge counts as on that side.
constexpr double kSideZone = 8.0;
// The strip a template owner keeps free along its top right for its
// template-parameter box.
constexpr double kTemplateShift = 10.0;
constexpr int kMaxLabelLine = 20;
// Starting size of a new label; on a canvas UpdateSize fits it to its text.
constexpr double kLabelWidth = 50.0;
constexpr double kLabelHeight = 20.0;

} // namespace

AX_PortShape::AX_PortShape(AX_ElementShape* owner) : m_owner(owner)
{
    // Inside a constructor this virtual call reaches the version in this class, so an override in
    // a derived class would not be used here.
    SetSavedElement(CreateMetaElement());
    // Upright, the orientation of a port on a left or right edge, until UpdateSize runs on a
    // canvas.
    m_width = kShortSide;
    m_height = kLongSide;
    if (m_owner)
        ApplyStyle(m_owner->GetStyle());
    SetDrawnWithDiagram(false);
    SetAttachmentMode(0);
    SetCentreResize(false);
}

AX_PortShape::~AX_PortShape()
{
    DeleteNameLabel();
}

MElement* AX_PortShape::CreateMetaElement()
{
    return new MPort(wxString());
}

// Ties the port to its owner from the port's side only; listing it among the owner's ports takes a
// separate AddPort call, as in OnEndMoveFrom. With null the id is cleared too, and OnEndMoveFrom
// then does nothing.
void AX_PortShape::SetOwner(AX_ElementShape* owner)
{
    m_owner = owner;
    if (m_owner) {
        m_containerId = m_owner->GetId();
        ApplyStyle(m_owner->GetStyle());
    } else {
        m_containerId.clear();
    }
}

void AX_PortShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    SetFont(style.GetFont(), 0);
    if (wxShapeRegion* region = GetRegion(0)) {
        region->SetFont(style.GetFont());
        region->SetColour(style.GetTextColour());
        region->SetActualPen(style.GetPen());
    }
    if (m_nameLabel)
        m_nameLabel->ApplyStyle(style);
}

// --- placement on the owner ---

bool AX_PortShape::SnapToOwner(bool move, double* x, double* y, bool* horizontal)
{
    // The result says whether the port lies along a top or bottom edge. The point comes from x and
    // y, or from the port's own position where they are null, and the border point is written back
    // to them. With move false the port itself stays as it was. Without an owner the result is
    // false and x and y are left alone.
    if (!m_owner)
        return false;
    const MElement* ownerElement = ShapeModelManager()
                                       ? ShapeModelManager()->FindElement(m_owner->GetElementUuid())
                                       : nullptr;
    // An owner in this state is described by its own saved element, which replaces whatever the
    // model lookup found.
    if (m_owner->IsMetaSave())
        ownerElement = m_owner->GetSavedElement();
    const double shift = ownerElement && ownerElement->m_isTemplate ? kTemplateShift : 0.0;
    const double ownerX = m_owner->GetX();
    const double ownerY = m_owner->GetY();
    const double ownerLeft = ownerX - m_owner->GetWidth() * 0.5;
    const double ownerRight = ownerLeft + m_owner->GetWidth() - shift;

    double px = x ? *x : GetX();
    double py = y ? *y : GetY();
    // A point on the owner's centre has no direction: it goes to the left
    // edge, where new ports start.
    if (px == ownerX && py == ownerY)
        px = ownerX - 1.0;
    // The longer side is more than half the diagonal, so a point this far from the centre lies
    // outside the owner's box in any direction. For 100 by 60 the reach is 100 and half the
    // diagonal about 58. The perimeter is then met even when the given point was inside the owner.
    const double reach = std::max(m_owner->GetWidth(), m_owner->GetHeight());
    double farX = 0.0;
    double farY = 0.0;
    oglGetPointOnLine(px, py, ownerX, ownerY, reach, &farX, &farY);
    double borderX = farX;
    double borderY = farY;
    m_owner->GetPerimeterPoint(ownerX, ownerY, farX, farY, &borderX, &borderY);
    if (x)
        *x = borderX;
    if (y)
        *y = borderY;
    // An owner 100 wide centred at x 200 spans 150 to 250, so border points between 158 and 242
    // count as top or bottom. For a template the right side is taken as 240 and the limit drops to
    // 232: a port at 235 lies flat on a plain owner but stands upright on a template.
    const bool onHorizontal = ownerLeft + kSideZone < borderX && borderX < ownerRight - kSideZone;
    if (horizontal)
        *horizontal = onHorizontal;
    if (!move)
        return onHorizontal;
    m_horizontal = onHorizontal;
    // Only the port's own position is kept from going negative; the values handed back through x
    // and y are the border point as found.
    SetX(borderX <= 0.0 ? 0.0 : borderX);
    SetY(borderY <= 0.0 ? 0.0 : borderY);
    return UpdateSize();
}

// Gives the box its long side along the owner's edge, then refits and repositions the label.
// Without a canvas there is nothing to measure text with, so size and label stay unchanged and
// only the orientation is returned.
bool AX_PortShape::UpdateSize()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return m_horizontal;
    ShapeCanvasDC dc(canvas);
    const double width = m_horizontal ? kLongSide : kShortSide;
    const double height = m_horizontal ? kShortSide : kLongSide;
    if (width != m_width || height != m_height) {
        // Called while m_width and m_height, which GetBoundingBoxMin reports, still hold the old
        // size.
        SetAttachmentSize(width, height);
        m_width = width;
        m_height = height;
    }
    if (m_nameLabel) {
        m_nameLabel->ResetWidth();
        m_nameLabel->FitToText();
        PositionLabel(dc, m_nameLabel->GetWidth(), m_nameLabel->GetHeight());
    }
    return m_horizontal;
}

// --- the name label ---

void AX_PortShape::PositionLabel(wxDC& dc, double width, double height)
{
    if (!m_nameLabel)
        return;
    m_nameLabel->SetMovable(true);
    m_nameLabel->SetSize(width, height);
    // The default place depends on the label's measured size, so it is worked out here and not
    // when the port is made. For a label of 50 by 20 the offset becomes -(25 +
    // kDefaultLabelOffsetX) and -(10 + kDefaultLabelOffsetY).
    if (m_labelOffsetPending) {
        m_labelOffsetX = -(width * 0.5 + kDefaultLabelOffsetX);
        m_labelOffsetY = -(height * 0.5 + kDefaultLabelOffsetY);
        m_labelOffsetPending = false;
    }
    // The offset runs from the port's upper right corner to the label's centre.
    m_nameLabel->Move(dc, GetX() + m_width * 0.5 + m_labelOffsetX,
                      GetY() - m_height * 0.5 + m_labelOffsetY);
}

// The inverse of PositionLabel. Since each drawing ends with it, a port that moves must have its
// label repositioned before it is drawn, or the label's old place is taken as the new offset.
void AX_PortShape::StoreLabelOffset()
{
    if (!m_nameLabel)
        return;
    m_labelOffsetX = m_nameLabel->GetX() - (GetX() + m_width * 0.5);
    m_labelOffsetY = m_nameLabel->GetY() - (GetY() - m_height * 0.5);
}

void AX_PortShape::ShowNameLabel(bool show)
{
    if (!show) {
        DeleteNameLabel();
        return;
    }
    // Rescales the attachment points and the region; the port keeps its size.
    wxShape::SetSize(10.0, 10.0);
    wxShapeCanvas* canvas = GetCanvas();
    if (!m_nameLabel) {
        m_nameLabel = new AX_IconLabelShape(static_cast<wxShape*>(this), false, kLabelWidth,
                                            kLabelHeight);
        if (m_owner)
            m_nameLabel->ApplyStyle(m_owner->GetStyle());
        m_nameLabel->SetMovable(true);
        if (canvas) {
            // The label has to be on the canvas and in m_nameLabel before RebuildText, which
            // fills, fits and places it.
            canvas->AddShape(m_nameLabel, this);
            ShapeCanvasDC dc(canvas);
            RebuildText(dc);
        }
    }
    if (m_owner)
        ApplyStyle(m_owner->GetStyle());
    if (m_nameLabel)
        m_nameLabel->Show(true);
}

void AX_PortShape::DeleteNameLabel()
{
    if (!m_nameLabel)
        return;
    AX_IconLabelShape* label = m_nameLabel;
    // Cleared first, so anything reached from the calls below that looks at m_nameLabel finds no
    // label instead of one about to be deleted.
    m_nameLabel = nullptr;
    if (label->IsShown())
        label->Show(false);
    if (wxShapeCanvas* canvas = label->GetCanvas())
        label->RemoveFromCanvas(canvas);
    delete label;
}

void AX_PortShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

void AX_PortShape::RebuildText(wxDC& dc)
{
    (void)dc;
    if (m_nameLabel && m_nameLabel->IsShown())
        m_nameLabel->Show(false);
    // Must come before the test of m_found, which tells whether the element is there.
    CheckMetaElement();
    wxString text = GetMetaElement()->GetName();
    if (!m_found)
        text += " (M)";
    if (m_nameLabel) {
        // The missing mark counts towards the length: a name of 18 characters becomes 22 with it
        // and is wrapped, while a text of exactly 20 stays on one line.
        if (text.length() > static_cast<size_t>(kMaxLabelLine))
            WrapText(text, kMaxLabelLine);
        m_nameLabel->ResetWidth();
        m_nameLabel->SetText(text);
    }
    UpdateSize();
    if (m_nameLabel)
        m_nameLabel->Show(true);
}

// --- drawing ---

void AX_PortShape::OnDraw(wxDC& dc)
{
    // An unnamed port gets no label, but one whose element is missing does, so that the missing
    // mark shows.
    if (!m_nameLabel) {
        const bool found = CheckMetaElement();
        const MElement* element = LookUpElement();
        if (!found || (element && !element->GetName().empty()))
            ShowNameLabel(true);
    }
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    dc.SetBrush(*wxWHITE_BRUSH);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    if (Selected() && m_pen) {
        // The outline is 2 wide here, so the rectangle is drawn 1 further in on every side to stay
        // within the port's bounds. The pen belongs to the pen list and must not be deleted.
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 2, wxPENSTYLE_SOLID));
        dc.DrawRectangle(oglRound(left + 1.0), oglRound(top + 1.0), oglRound(m_width - 2.0),
                         oglRound(m_height - 2.0));
        dc.SetPen(*m_pen);
    } else {
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
    }
    StoreLabelOffset();
}

void AX_PortShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (wxShapeRegion* region = GetRegion(0))
        dc.SetTextForeground(*region->GetActualColourObject());
}

void AX_PortShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

bool AX_PortShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    return true;
}

// --- mouse: clicks belong to the owner ---

void AX_PortShape::OnLeftClick(double x, double y, int keys, int attachment)
{
    // Sent through the owner's event handler, so a handler installed on the owner gets the click
    // as if the owner had been hit. A port without an owner ignores clicks.
    if (m_owner)
        m_owner->GetEventHandler()->OnLeftClick(x, y, keys, attachment);
}

void AX_PortShape::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    if (m_owner)
        m_owner->GetEventHandler()->OnLeftDoubleClick(x, y, keys, attachment);
}

void AX_PortShape::OnRightClick(double x, double y, int keys, int attachment)
{
    if (m_owner)
        m_owner->GetEventHandler()->OnRightClick(x, y, keys, attachment);
}

void AX_PortShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (IDiagramView* view = canvas ? DiagramViewOf(this) : nullptr) {
        // Everything is deselected before the port is selected; the other way round the port would
        // lose its selection again. Unlike clicks, a drag is not passed on to the owner.
        view->SelectAll(false);
        ShapeCanvasDC dc(canvas);
        Select(true, &dc);
        canvas->Refresh();
        view->SetShapeSelected(this, true);
    }
    AX_MShape::OnBeginDragLeft(x, y, keys, attachment);
}

void AX_PortShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
}

// --- removal and restoring ---

void AX_PortShape::OnRemoved(int reason)
{
    (void)reason;
    if (m_owner)
        m_owner->RemovePort(this);
    // The label leaves the canvas but is not deleted, so OnRestored can put the same one back; the
    // destructor frees it otherwise.
    if (m_nameLabel) {
        m_nameLabel->Show(false);
        if (wxShapeCanvas* canvas = m_nameLabel->GetCanvas())
            m_nameLabel->RemoveFromCanvas(canvas);
    }
}

void AX_PortShape::OnBeginMoveTo(double x, double y)
{
    (void)x;
    (void)y;
    OnRemoved(0);
}

void AX_PortShape::OnEndMoveFrom(double x, double y)
{
    (void)x;
    (void)y;
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!diagram || m_containerId.empty())
        return;
    // Found by id in the diagram the port is on now. If no element shape there has that id, the
    // port is not added to any owner.
    if (auto* owner = dynamic_cast<AX_ElementShape*>(diagram->FindShape(m_containerId))) {
        SetOwner(owner);
        owner->AddPort(this);
    }
}

void AX_PortShape::OnRestored(int reason)
{
    (void)reason;
    if (!m_nameLabel)
        return;
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    // The check keeps the label from being added to the canvas twice.
    if (diagram && !diagram->ContainsShape(m_nameLabel))
        canvas->AddShape(m_nameLabel, this);
    m_nameLabel->Show(true);
}

void AX_PortShape::Select(bool select, wxDC* dc)
{
    AX_MShape::Select(select, dc);
    if (m_nameLabel) {
        m_nameLabel->SetFramed(select);
        if (!select && dc)
            m_nameLabel->Erase(*dc);
    }
    // Stays for a deselected port and for one whose element is not in the model.
    wxString status = "...";
    AX_ModelManager* manager = ShapeModelManager();
    if (select && manager && manager->GetModel()) {
        if (MElement* element = manager->FindElement(GetElementUuid())) {
            status = ElementStatusText(*element);
            ShapeShell().ShowDocumentationOf(*element, element->m_documentation);
        }
    }
    ShapeShell().SetStatusText(status);
}

// --- copy and layout record ---

void AX_PortShape::Copy(wxShape& copy)
{
    AX_MShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_PortShape);
    if (!target)
        return;
    target->m_labelOffsetPending = m_labelOffsetPending;
    target->m_labelOffsetX = m_labelOffsetX;
    target->m_labelOffsetY = m_labelOffsetY;
    // The copy starts without owner or label: SnapToOwner does nothing for it until SetOwner is
    // called, and its own drawing makes a label, placed by the copied offset.
    target->m_owner = nullptr;
    target->DeleteNameLabel();
}

void AX_PortShape::WriteLayout(MDiagramElement& record)
{
    AX_MShape::WriteLayout(record);
    // Removed first, because nothing is written for the default offset and a tag left from an
    // earlier save would otherwise be read back as the port's offset.
    record.RemoveTaggedValue("cgeom");
    if (m_labelOffsetX != kDefaultLabelOffsetX || m_labelOffsetY != kDefaultLabelOffsetY) {
        AX_TagPacker geometry;
        geometry.AddRealPair("offset", m_labelOffsetX, m_labelOffsetY);
        const wxString text = geometry.Serialize();
        if (!text.empty())
            record.SetTag("cgeom", text);
    }
    if (GetCanvas()) {
        ShapeCanvasDC dc(GetCanvas());
        RebuildText(dc);
    }
}

void AX_PortShape::ReadLayout(const MDiagramElement& record)
{
    AX_MShape::ReadLayout(record);
    wxString text;
    if (!record.GetTag("cgeom", text)) {
        // Left out by the writer only for the offset a new port starts with.
        m_labelOffsetX = kDefaultLabelOffsetX;
        m_labelOffsetY = kDefaultLabelOffsetY;
        // The constants are not yet a usable offset; the next PositionLabel turns them into one
        // from the label's size.
        m_labelOffsetPending = true;
        return;
    }
    AX_TagPacker geometry;
    geometry.Parse(text);
    m_labelOffsetX = 0.0;
    m_labelOffsetY = 0.0;
    geometry.GetRealPair("offset", m_labelOffsetX, m_labelOffsetY);
    // A stored offset is used as it stands; left pending, it would be replaced by the default
    // place at the next PositionLabel.
    m_labelOffsetPending = false;
}
