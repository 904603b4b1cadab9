/*
 * Draws and drags a text label that belongs to another shape, which is held as an element shape or
 * as a plain shape in two separate pointers. Text enters through SetText, which formats it into
 * region 0; FitToText then sizes the box around the formatted lines and OnDrawContents paints
 * them. Clicks, and drags the label does not take itself, are handed to the owner's event handler.
 * OnBeginDragLeft decides who gets a drag, and the later drag events follow that choice through
 * m_lineStart and m_dragging. The offset from pointer to centre is static, so all labels share it
 * and only one can be dragged at a time.
 */
#include "shapes/AX_IconLabelShape.h"

#include "model/MElement.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_Style.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_IconLabelShape, wxRectangleShape);

// Added to the pointer position, these give the label's centre during a drag. A press at 145 on a
// label centred at 150 gives 5, so a pointer at 160 puts the centre at 165. They stay zero for a
// label that is not kept inside its owner.
double AX_IconLabelShape::s_dragOffsetX = 0.0;
double AX_IconLabelShape::s_dragOffsetY = 0.0;

namespace {

constexpr double kSideGap = 2.0;
constexpr double kTopGap = 4.0;
constexpr double kTopGapBelowSeparator = 12.0;

const wxString kHoldCtrl = "Hold CTRL to move the label.";

// Every label grows with its text and never wraps it. A centred label centres
// its lines both ways; the tag label of an element centres them only
// vertically, and the left-aligned labels of plain shapes (ports, operands)
// keep them at their upper left.
constexpr int kCentredMode =
    TextFormat::kCentreHorizontal | TextFormat::kCentreVertical | TextFormat::kSizeToContents;
constexpr int kElementLabelMode = TextFormat::kCentreVertical | TextFormat::kSizeToContents;
constexpr int kPlainLabelMode = TextFormat::kSizeToContents;

// Room around the measured lines (which already carry 4 by 2 of their own),
// and where the region sits in the fitted label.
constexpr double kFitExtraWidth = 8.0;
constexpr double kFitExtraHeight = 2.0;
constexpr double kFittedRegionOffset = 2.0;

// Symbol kinds whose name is shown underlined, as instances and deployed
// things are in the notation.
bool UnderlinesName(int symbolKind)
{
    return symbolKind == SymbolKind::Object || symbolKind == SymbolKind::Component ||
           symbolKind == SymbolKind::Node || symbolKind == SymbolKind::Artifact;
}

// Null when there are no settings, so callers test the result and otherwise keep the font they
// already have.
wxFont* SettingsFont(AX_Settings::FontIndex index)
{
    AX_Settings* settings = AX_Settings::Current();
    return settings ? settings->GetFont(index) : nullptr;
}

} // namespace

// The cast picks the plain-shape constructor, since a bare nullptr would fit both overloads. The
// run-time class macro needs this constructor to create a label by class.
AX_IconLabelShape::AX_IconLabelShape() : AX_IconLabelShape(static_cast<wxShape*>(nullptr), true, 0.0, 0.0) {}

// The static type of the owner chooses the overload. An element passed as a plain wxShape pointer
// lands in m_owner and misses the abstract and underlined name fonts, which look only at
// m_ownerElement.
AX_IconLabelShape::AX_IconLabelShape(AX_ElementShape* owner, bool centred, double width,
                                     double height)
    : wxRectangleShape(width, height), m_ownerElement(owner), m_centred(centred)
{
    SetCornerRadius(kCornerRadius);
    if (wxShapeRegion* region = GetRegion(0))
        region->SetFormatMode(centred ? kCentredMode : kElementLabelMode);
    if (owner)
        ApplyStyle(owner->GetStyle());
}

// Unlike the element overload this applies no style, so the maker calls ApplyStyle itself, as the
// fragment does for its operand labels.
AX_IconLabelShape::AX_IconLabelShape(wxShape* owner, bool centred, double width, double height)
    : wxRectangleShape(width, height), m_owner(owner), m_centred(centred)
{
    SetCornerRadius(kCornerRadius);
    if (wxShapeRegion* region = GetRegion(0))
        region->SetFormatMode(centred ? kCentredMode : kPlainLabelMode);
}

wxShape* AX_IconLabelShape::GetOwner() const
{
    return m_ownerElement ? static_cast<wxShape*>(m_ownerElement) : m_owner;
}

// --- drawing ---

void AX_IconLabelShape::OnDraw(wxDC& dc)
{
    if ((m_ownerElement && !m_ownerElement->IsShown()) || (m_owner && !m_owner->IsShown()))
        return;
    // The frame shows only while the owner is selected; it is dotted and
    // leaves the box unfilled.
    wxShape* owner = GetOwner();
    // A label without an owner shows its frame whenever m_framed is set, as there is no selection
    // to ask about.
    if (!m_framed || (owner && !owner->Selected()))
        return;
    const wxColour colour = GetPen() ? GetPen()->GetColour() : *wxBLACK;
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Adding 0.5 before the cast rounds to the nearest unit for positive coordinates: a centre of
    // 100 and a width of 45 give 77.5, drawn at 78.
    const auto left = static_cast<wxCoord>(GetX() - m_width / 2.0 + 0.5);
    const auto top = static_cast<wxCoord>(GetY() - m_height / 2.0 + 0.5);
    const auto width = static_cast<wxCoord>(m_width + 0.5);
    const auto height = static_cast<wxCoord>(m_height + 0.5);
    if (m_cornerRadius > 0.0)
        dc.DrawRoundedRectangle(left, top, width, height, m_cornerRadius);
    else
        dc.DrawRectangle(left, top, width, height);
}

void AX_IconLabelShape::OnDrawControlPoints(wxDC& dc)
{
    wxShape* owner = GetOwner();
    if (owner && owner->Selected() && owner->IsShown())
        owner->GetEventHandler()->OnDrawControlPoints(dc);
}

// Has to cover everything the label paints beyond its own box, namely the separator and the
// owner's handles. A change to where either is drawn needs the same change here.
ShapeExtent AX_IconLabelShape::GetDrawnExtent()
{
    ShapeExtent extent = wxRectangleShape::GetDrawnExtent();
    // The separator runs across the owner above the label.
    if (m_separator && m_owner) {
        double ownerWidth = 0.0;
        double ownerHeight = 0.0;
        m_owner->GetBoundingBoxMax(&ownerWidth, &ownerHeight);
        // The same height as in DrawSeparator: one full label height above the centre. The area
        // starts with no height, and inflating it gives the line some thickness.
        ShapeExtent separator =
            ShapeExtent::Around(m_owner->GetX(), GetY() - m_height, ownerWidth, 0.0);
        separator.Inflate(kDrawnMargin + 1.0);
        extent.Include(separator);
    }
    wxShape* owner = GetOwner();
    if (owner && owner->Selected() && owner->IsShown() && owner->GetDrawHandles())
        for (wxControlPoint* point : owner->GetControlPoints())
            extent.Include(point->GetDrawnExtent());
    return extent;
}

// The frame and the handles depend on the owner's state as well as the label's, so the owner's
// selection and visibility are mixed in. A missing owner counts as neither selected nor shown.
std::uint64_t AX_IconLabelShape::GetLookDigest()
{
    ShapeLookDigest digest(wxRectangleShape::GetLookDigest());
    wxShape* owner = GetOwner();
    digest.Add(m_framed);
    digest.Add(owner && owner->Selected());
    digest.Add(owner && owner->IsShown());
    return digest.Value();
}

void AX_IconLabelShape::OnDrawContents(wxDC& dc)
{
    if (GetPen())
        dc.SetPen(*GetPen());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (wxShapeRegion* region = GetRegion(0)) {
        wxFont* font = region->GetFont();
        if (m_centred && m_ownerElement) {
            MElement* element = m_ownerElement->FindMetaElement();
            // Tested at each drawing, so a change of the abstract flag shows without a new
            // ApplyStyle. The italic font takes precedence over the one ApplyStyle put in the
            // region.
            if (element && element->m_isAbstract)
                if (wxFont* italic = SettingsFont(AX_Settings::kBoldItalicFont))
                    font = italic;
        }
        if (!font)
            font = g_oglNormalFont;
        if (font)
            dc.SetFont(*font);
        dc.SetTextForeground(*region->GetActualColourObject());
        oglDrawFormattedText(dc, region->GetFormattedText(), GetX(), GetY(), m_width - 2.0,
                             m_height - 2.0, region->GetFormatMode());
    }
    // The separator line is drawn after the text.
    if (m_separator)
        DrawSeparator(dc, GetY());
}

// Here y is the label's centre, not the line's place. With a centre at 100 and a height of 20 the
// line runs at 80, which is 10 above the label's top edge, and it spans the owner's full width.
void AX_IconLabelShape::DrawSeparator(wxDC& dc, double y)
{
    if (!m_owner)
        return;
    double ownerWidth = 0.0;
    double ownerHeight = 0.0;
    m_owner->GetBoundingBoxMax(&ownerWidth, &ownerHeight);
    const double left = m_owner->GetX() - ownerWidth / 2.0;
    const auto lineY = static_cast<int>(y - m_height + 0.5);
    const auto x1 = static_cast<int>(left + 0.5);
    const auto x2 = static_cast<int>(left + ownerWidth + 0.5);
    const wxColour colour = m_owner->GetPen() ? m_owner->GetPen()->GetColour() : *wxBLACK;
    // On export the pen is solid and DrawDottedLine breaks up the line; elsewhere the pen's own
    // style makes the dots.
    if (IsExportMode()) {
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
        DrawDottedLine(dc, x1, lineY, x2, lineY);
    } else {
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
        dc.DrawLine(x1, lineY, x2, lineY);
    }
    if (GetPen())
        dc.SetPen(*GetPen());
}

// Under wxINVERT the same line drawn twice leaves the pixels as they were, so a second call with
// the same y and offset takes the outline away. The y passed is the pointer's, and the drag offset
// turns it into the label's centre.
void AX_IconLabelShape::DrawSeparatorOutline(double y)
{
    if (!m_separator || !m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    dc.SetLogicalFunction(wxINVERT);
    DrawSeparator(dc, y + s_dragOffsetY);
    dc.SetLogicalFunction(wxCOPY);
}

// --- clicks go to the owner ---

void AX_IconLabelShape::OnLeftClick(double x, double y, int keys, int attachment)
{
    // Going through GetEventHandler instead of calling the owner directly lets a handler installed
    // on the owner see the click first.
    if (wxShape* owner = GetOwner())
        owner->GetEventHandler()->OnLeftClick(x, y, keys, attachment);
}

void AX_IconLabelShape::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    if (wxShape* owner = GetOwner())
        owner->GetEventHandler()->OnLeftDoubleClick(x, y, keys, attachment);
}

void AX_IconLabelShape::OnRightClick(double x, double y, int keys, int attachment)
{
    if (wxShape* owner = GetOwner())
        owner->GetEventHandler()->OnRightClick(x, y, keys, attachment);
}

// Accepts any position. The bounds are applied by KeepInsideOwner during a drag only, so an owner
// that moves its label in code has to choose a fitting place itself.
bool AX_IconLabelShape::OnMovePre(wxDC&, double, double, double, double, bool)
{
    return true;
}

void AX_IconLabelShape::Select(bool, wxDC*)
{
    // Never selected: the owner frames its labels instead.
}

// --- dragging ---

void AX_IconLabelShape::KeepInsideOwner(double& x, double& y)
{
    if (!m_keepInside || !m_owner)
        return;
    // The caller passes the pointer position, but it is the label's centre that must stay within
    // bounds.
    double cx = x + s_dragOffsetX;
    double cy = y + s_dragOffsetY;
    double ownerWidth = 0.0;
    double ownerHeight = 0.0;
    m_owner->GetBoundingBoxMax(&ownerWidth, &ownerHeight);
    // For an owner 280 wide centred at 200 and a label 60 wide, the centre may lie between 92 and
    // 308.
    const double left = m_owner->GetX() - ownerWidth * 0.5 + kSideGap + m_width * 0.5;
    const double right = m_owner->GetX() + ownerWidth * 0.5 - kSideGap - m_width * 0.5;
    if (cx < left)
        cx = left;
    else if (cx > right)
        cx = right;
    const double top = m_owner->GetY() - ownerHeight * 0.5 + kSideGap + m_height * 0.5 +
                       (m_separator ? kTopGapBelowSeparator : kTopGap);
    const double bottom = m_owner->GetY() + ownerHeight * 0.5 - kSideGap - m_height * 0.5;
    if (cy < top)
        cy = top;
    else if (cy > bottom)
        cy = bottom;
    // Turned back into a pointer position, because the callers and DrawSeparatorOutline add the
    // offset again.
    x = cx - s_dragOffsetX;
    y = cy - s_dragOffsetY;
}

// Chooses the shape a new line starts from. An ordinary label stands for its owner; one kept
// inside its owner lies over other shapes, so the shape beneath is used. Null means that no line
// starts, which is the case over the owner itself or another label.
wxShape* AX_IconLabelShape::LineStartAt(double x, double y)
{
    if (!m_keepInside)
        return GetOwner();
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return nullptr;
    // The drag begins where the pointer has got to; what lies beneath is
    // looked for where the button went down.
    if (const auto* diagramCanvas = dynamic_cast<const AX_Canvas*>(canvas)) {
        const wxRealPoint press = diagramCanvas->GetPressPoint();
        x = press.x;
        y = press.y;
    }
    int hitAttachment = 0;
    // The label leaves itself out of the search, or it would find itself on top.
    wxShape* beneath = canvas->FindShape(x, y, &hitAttachment, nullptr, this);
    if (beneath == m_owner || dynamic_cast<AX_IconLabelShape*>(beneath))
        return nullptr;
    return beneath;
}

void AX_IconLabelShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    m_lineStart = nullptr;
    if (ShapeShell().IsLineToolSelected()) {
        m_lineStart = LineStartAt(x, y);

        if (m_lineStart)
            m_lineStart->GetEventHandler()->OnBeginDragLeft(x, y, keys, 0);
        return;
    }
    // A centred label moves only with CTRL held, so that a plain drag on it moves the owner. The
    // other movable labels, such as guards, are dragged directly.
    if (m_movable && ((keys & ShapeKey::kControl) || !m_centred)) {
        // Must be zero before the first outline, which adds the offset to y: only then does it
        // fall on the separator's resting place. The real offset is set after that, and the second
        // outline uses it.
        s_dragOffsetX = 0.0;
        s_dragOffsetY = 0.0;
        m_dragging = true;
        if (m_keepInside) {
            DrawSeparatorOutline(GetY());
            s_dragOffsetX = GetX() - x;
            s_dragOffsetY = GetY() - y;
            KeepInsideOwner(x, y);
            DrawSeparatorOutline(y);
        }
        wxRectangleShape::OnBeginDragLeft(x, y, keys, attachment);
        return;
    }
    ShowShapeStatus(kHoldCtrl);
    if (wxShape* owner = GetOwner())
        owner->GetEventHandler()->OnBeginDragLeft(x, y, keys, attachment);
}

void AX_IconLabelShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    // Attachment 0 is passed because the number received was found on the label and means nothing
    // on the shape where the line starts.
    if (m_lineStart) {
        m_lineStart->GetEventHandler()->OnDragLeft(draw, x, y, keys, 0);
        return;
    }
    if (m_dragging) {
        if (m_keepInside) {
            KeepInsideOwner(x, y);
            DrawSeparatorOutline(y);
        }
        wxRectangleShape::OnDragLeft(draw, x, y, keys, attachment);
        return;
    }
    if (wxShape* owner = GetOwner())
        owner->GetEventHandler()->OnDragLeft(draw, x, y, keys, attachment);
}

void AX_IconLabelShape::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    if (wxShape* start = m_lineStart) {
        m_lineStart = nullptr;
        start->GetEventHandler()->OnEndDragLeft(x, y, keys, 0);
        return;
    }
    if (m_dragging) {
        if (m_keepInside)
            KeepInsideOwner(x, y);
        // An operand label's drop is a step of its fragment that undo takes
        // back. The step replaces the fragment's labels, this one included,
        // so nothing of the label is touched after it.
        if (auto* fragment = m_keepInside ? dynamic_cast<AX_FragmentShape*>(m_owner) : nullptr) {
            // DropOperandLabel expects the centre rather than the pointer. It is snapped first, so
            // a label dropped back on its old place can compare equal and record no step.
            double centreX = x + s_dragOffsetX;
            double centreY = y + s_dragOffsetY;
            if (m_canvas)
                m_canvas->Snap(&centreX, &centreY);
            // Cleared beforehand because a successful drop may delete this label. A false return
            // comes before any command is submitted, so the label still exists; the flag is then
            // set again and the drag ends the ordinary way.
            m_dragging = false;
            if (fragment->DropOperandLabel(this, centreX, centreY))
                return;
            m_dragging = true;
        }
        wxRectangleShape::OnEndDragLeft(x, y, keys, attachment);
        m_dragging = false;
        if (m_keepInside && m_owner && m_owner->GetCanvas()) {
            // The separator outline and the label's old place both go.
            m_owner->GetCanvas()->Refresh();
        }
        return;
    }
    // Clears the hint OnBeginDragLeft showed when it passed the drag on.
    ShowShapeStatus(wxString());
    if (wxShape* owner = GetOwner())
        owner->GetEventHandler()->OnEndDragLeft(x, y, keys, attachment);
}

// --- copying, text and style ---

void AX_IconLabelShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_IconLabelShape);
    if (!target)
        return;
    // The copy points at the same owner, not at a copy of it. A running drag stays with this
    // label.
    target->m_owner = m_owner;
    target->m_ownerElement = m_ownerElement;
    target->m_centred = m_centred;
    target->m_framed = m_framed;
    target->m_movable = m_movable;
    target->m_keepInside = m_keepInside;
    target->m_separator = m_separator;
    target->m_dragging = false;
}

// Keeps the last fitted width from affecting the next text. The box stays 1000 wide until
// FitToText runs, so the calls go ResetWidth, SetText, FitToText.
void AX_IconLabelShape::ResetWidth()
{
    m_width = 1000.0;
    if (wxShapeRegion* region = GetRegion(0))
        region->SetSize(1000.0, region->GetHeight());
}

void AX_IconLabelShape::SetText(const wxString& text)
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    region->SetText(text);
    // Formatting needs a DC with the right font but no canvas, so text can be set before the label
    // is placed on one. FitToText picks its font the same way, so both measure alike.
    ShapeRecordingDC dc;
    if (wxFont* font = region->GetFont() ? region->GetFont() : g_oglNormalFont)
        dc.SetFont(*font);
    FormatText(dc, text, 0);
}

wxString AX_IconLabelShape::GetText() const
{
    wxShapeRegion* region = GetRegion(0);
    return region ? region->GetText() : wxString();
}

void AX_IconLabelShape::FitToText()
{
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    // The lines are measured as they were formatted; the measurer needs no
    // window, so a label off the canvas is fitted as well.
    ShapeCanvasDC dc(m_canvas);
    if (wxFont* font = region->GetFont() ? region->GetFont() : g_oglNormalFont)
        dc.SetFont(*font);
    double width = 0.0;
    double height = 0.0;
    oglGetCentredTextExtent(dc, region->GetFormattedText(), GetX(), GetY(), m_width, m_height,
                            &width, &height);
    // Lines measured at 52 by 18 give a label of 60 by 20. The centre stays put, so the box grows
    // or shrinks evenly on all sides.
    width += kFitExtraWidth;
    height += kFitExtraHeight;
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    region->SetPosition(kFittedRegionOffset, kFittedRegionOffset);
}

// Neither formats nor measures anything: after a change of font, SetText and FitToText have to run
// again for the box to match.
void AX_IconLabelShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    wxShapeRegion* region = GetRegion(0);
    if (!region)
        return;
    if (style.GetFont())
        region->SetFont(style.GetFont());
    region->SetColour(style.GetTextColour());
    region->SetActualPen(style.GetPen());
    // Comes after the style's font so that the settings' bold font replaces it for a centred
    // element label. Without such a font the style's own remains.
    if (m_centred && m_ownerElement) {
        const auto index = UnderlinesName(m_ownerElement->GetSymbolKind())
                               ? AX_Settings::kBoldUnderlinedFont
                               : AX_Settings::kBoldFont;
        if (wxFont* font = SettingsFont(index))
            region->SetFont(font);
    }
}
