/*
 * Gives shapes their shared behaviour: drawing and erasing, moving, hit testing, mouse gestures,
 * selection, canvas membership and copying. Calls such as Draw, Erase and Move run through the On
 * methods of the event handler, so a handler put in front of the shape can change a step. Handles
 * are made late: selecting a shape first notes only where they would stand, and they are built
 * when something needs them. A drag runs from begin through drag to end or cancel and relies on an
 * offset stored at its start. The process-wide set of selected shapes and its change counter are
 * kept in step with the shapes' selected flags.
 */
#include "shapes_framework/wxShape.h"

#include "platform/Clock.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <new>

wxIMPLEMENT_ABSTRACT_CLASS(wxShape, wxShapeEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxAttachmentPoint, wxObject);

namespace {

// One drag offset exists for the whole process: only one drag runs at a time.
double s_dragOffsetX = 0.0;
double s_dragOffsetY = 0.0;

// Where a handle stands, as an offset from the shape's centre, and which directions it resizes in.
struct BoxHandlePlace
{
    double x;
    double y;
    int kind;
};

// The eight box handles clockwise from the top left corner, from the
// offsets left, top, right and bottom of the shape's centre.
std::array<BoxHandlePlace, 8> BoxHandlePlaces(const double (&offsets)[4])
{
    const double left = offsets[0];
    const double top = offsets[1];
    const double right = offsets[2];
    const double bottom = offsets[3];
    // ResetControlPoints moves the first eight handles by index with a table in this same order,
    // so the two must be changed together.
    return {{
        {left, top, HandleKind::kDiagonal},
        {0.0, top, HandleKind::kVertical},
        {right, top, HandleKind::kDiagonal},
        {right, 0.0, HandleKind::kHorizontal},
        {right, bottom, HandleKind::kDiagonal},
        {0.0, bottom, HandleKind::kVertical},
        {left, bottom, HandleKind::kDiagonal},
        {left, 0.0, HandleKind::kHorizontal},
    }};
}

} // namespace

// Sets up everything but the text region. The canvas pointer is only stored here; joining the
// canvas's list is the work of AddToCanvas or InsertInCanvas. Pen, brush and font start as shared
// objects, so changing one of them in place would affect other shapes as well.
wxShape::wxShape(wxShapeCanvas* canvas, WithoutTextRegion)
    : wxShapeEvtHandler(nullptr, nullptr),
      m_pen(g_oglBlackPen),
      m_canvas(canvas),
      m_eventHandler(this),
      m_brush(wxWHITE_BRUSH),
      m_font(g_oglNormalFont),
      m_textColour(*wxBLACK),
      m_shadowBrush(wxBLACK_BRUSH)
{
    // The fields the walks read lie within the bytes a walk loads ahead.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(wxShape, m_shownState) + sizeof(ShapeShownState) <= kWalkedBytes);
#pragma GCC diagnostic pop
    // The shape begins as its own event handler, so both roles refer to the same object until
    // another handler is set.
    SetShape(this);
}

// Adds the single centred region that OnDrawContents draws from; a shape built by the other
// constructor shows no text until it gets one.
wxShape::wxShape(wxShapeCanvas* canvas) : wxShape(canvas, WithoutTextRegion{})
{
    m_textColourName = L"BLACK";
    auto region = std::make_unique<wxShapeRegion>();
    // Wide literals: a narrow one is converted through the locale each time.
    region->SetName(L"0");
    region->SetFont(g_oglNormalFont);
    region->SetFormatMode(TextFormat::kCentreHorizontal | TextFormat::kCentreVertical);
    region->SetColour(wxString(L"BLACK"));
    m_regions.push_back(std::move(region));
}

namespace {

// Made once and never freed: shapes may still be deleted while the program's
// static objects are being destroyed.
std::unordered_set<wxShape*>& SelectionSet()
{
    static auto* selected = new std::unordered_set<wxShape*>;
    return *selected;
}

// Only ever goes up. A reader remembers the value and compares it later to learn whether anything
// has changed since.
std::uint64_t g_selectionChanges = 0;

} // namespace

// This is the live set, not a snapshot: selecting, deselecting or deleting a shape while looping
// over it can invalidate the loop, so copy it first.
const std::unordered_set<wxShape*>& SelectedShapes()
{
    return SelectionSet();
}

std::uint64_t ShapeSelectionChanges()
{
    return g_selectionChanges;
}

void NoteShapeSelection(wxShape* shape, bool selected)
{
    // Both branches yield true only if the set really changed, so selecting a shape twice moves
    // the counter once.
    const bool changed = selected ? SelectionSet().insert(shape).second
                                  : SelectionSet().erase(shape) != 0;
    if (changed)
        ++g_selectionChanges;
}

// Uses the same counter as the selection, so a new value does not prove that the selection
// differs, only that it or the list of shapes may.
void NoteShapeListChanged()
{
    ++g_selectionChanges;
}

wxShape::~wxShape()
{
    // A shape is in the selection exactly while it is marked selected (both
    // change together), so an unselected one, such as every handle, has
    // nothing to leave.
    if (m_selected)
        NoteShapeSelection(this, false);
    // Counted for unselected shapes too; deleting a selected one therefore moves the counter
    // twice.
    NoteShapeListChanged();
    if (m_parent) {
        // Taken out of the parent's list now, or the parent would later call into a deleted child.
        auto& siblings = m_parent->GetChildren();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children outlive their parent: they must not keep pointing at it.
    for (wxShape* child : m_children)
        if (child->m_parent == this)
            child->m_parent = nullptr;
    // Handles left on the canvas would draw from an owner that is gone.
    DeleteControlPoints(nullptr);
    // From here on the shape drops what it holds itself, and it leaves the canvas only after its
    // handles are gone.
    ClearText(0);
    ClearRegions();
    ClearAttachments();
    if (m_canvas)
        m_canvas->RemoveShape(this);
    if (m_eventHandler)
        m_eventHandler->OnDelete();
}

// ---------------------------------------------------------------------------
// Drawing

void wxShape::OnDraw(wxDC&) {}

// Draws the text of the first region only; further regions are left to subclasses. Without a
// region nothing is drawn.
void wxShape::OnDrawContents(wxDC& dc)
{
    double boundWidth = 0.0;
    double boundHeight = 0.0;
    GetBoundingBoxMin(&boundWidth, &boundHeight);
    if (m_regions.empty())
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    wxShapeRegion& region = *m_regions.front();
    if (region.GetFont())
        dc.SetFont(*region.GetFont());
    dc.SetTextForeground(*region.GetActualColourObject());
    dc.SetBackgroundMode(wxTRANSPARENT);
    // The lines are placed once and the flag then spares later drawings the work. Whatever changes
    // the text or the box has to clear the flag, or the old places stay in use.
    if (!m_formatted) {
        oglCentreText(dc, region.GetFormattedText(), m_xpos, m_ypos, boundWidth, boundHeight,
                      region.GetFormatMode());
        m_formatted = true;
    }
    // Placing the lines above does not depend on this switch, so a label that is turned on later
    // is already laid out.
    if (!m_disableLabel)
        oglDrawFormattedText(dc, region.GetFormattedText(), m_xpos, m_ypos, boundWidth,
                             boundHeight, region.GetFormatMode());
}

void wxShape::OnDrawBranches(wxDC& dc, bool erase)
{
    if (m_attachmentMode != AttachmentMode::kBranching)
        return;
    const int count = GetNumberOfAttachments();
    for (int i = 0; i < count; ++i)
        OnDrawBranches(dc, i, erase);
}

void wxShape::OnMoveLinks(wxDC& dc, bool reroute)
{
    // Loops over a copy, because a handler may attach or detach lines while it runs, which would
    // break a loop over m_lines itself.
    const std::vector<wxLineShape*> lines = m_lines;
    for (wxLineShape* line : lines) {
        if (reroute)
            line->GetEventHandler()->OnRerouteLink(dc);
        else
            line->GetEventHandler()->OnMoveLink(dc, true);
    }
}

void wxShape::OnErase(wxDC& dc)
{
    if (!m_visible)
        return;
    // The attached lines go first, each through its own handler. A hidden shape returns above and
    // so leaves its lines alone as well.
    for (wxLineShape* line : m_lines)
        line->GetEventHandler()->OnErase(dc);
    GetEventHandler()->OnEraseContents(dc);
}

void wxShape::OnEraseContents(wxDC& dc)
{
    if (!m_visible)
        return;
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    GetBoundingBoxMax(&maxWidth, &maxHeight);
    // Clears 2 units plus the pen width beyond the box on each side. For a width of 100 at x 200
    // with a pen of 1, left is 148, the rectangle starts at 147 and is 106 wide, ending at 253
    // where the box ends at 250.
    const double left = m_xpos - maxWidth / 2.0 - 2.0;
    const double top = m_ypos - maxHeight / 2.0 - 2.0;
    const double penWidth = m_pen ? m_pen->GetWidth() : 0;
    if (g_oglWhiteBackgroundPen)
        dc.SetPen(*g_oglWhiteBackgroundPen);
    if (g_oglWhiteBackgroundBrush)
        dc.SetBrush(*g_oglWhiteBackgroundBrush);
    dc.DrawRectangle(oglRound(left - penWidth), oglRound(top - penWidth),
                     oglRound(maxWidth + 2 * penWidth + 4.0), oglRound(maxHeight + 2 * penWidth + 4.0));
}

void wxShape::OnHighlight(wxDC&) {}

// A null pen or brush leaves the context's current one in place, so what was selected before then
// still applies.
void wxShape::SelectPenAndBrush(wxDC& dc) const
{
    if (m_pen) {
        // A pen of width 0 draws no outline.
        if (!m_pen->IsOk() || m_pen->GetWidth() == 0) {
            if (g_oglTransparentPen)
                dc.SetPen(*g_oglTransparentPen);
        } else {
            dc.SetPen(*m_pen);
        }
    }
    if (m_brush)
        dc.SetBrush(*m_brush);
}

// The transparent pen keeps the shadow to its filled area, with no outline around it.
void wxShape::SelectShadowPenAndBrush(wxDC& dc) const
{
    if (m_shadowBrush)
        dc.SetBrush(*m_shadowBrush);
    if (g_oglTransparentPen)
        dc.SetPen(*g_oglTransparentPen);
}

void wxShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    const double left = x - w / 2.0;
    const double top = y - h / 2.0;
    // The first corner is repeated at the end because DrawLines does not close a figure. A size of
    // 100 by 50 around (200, 100) runs through (150, 75), (250, 75), (250, 125), (150, 125) and
    // back to (150, 75).
    const wxPoint points[5] = {
        wxPoint(oglRound(left), oglRound(top)),
        wxPoint(oglRound(left + w), oglRound(top)),
        wxPoint(oglRound(left + w), oglRound(top + h)),
        wxPoint(oglRound(left), oglRound(top + h)),
        wxPoint(oglRound(left), oglRound(top)),
    };
    dc.DrawLines(5, points);
}

void wxShape::OnDrawControlPoints(wxDC& dc)
{
    // Switching handles off for a shape also stops the walk to its children here, whatever their
    // own setting.
    if (!m_drawHandles)
        return;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    // Owed handles would draw nothing while their canvas holds its drawing:
    // they stay owed.
    if (!m_handlesOwed || !m_owedCanvas || !m_owedCanvas->IsDrawingHeld())
        MakeOwedHandles();
    for (wxControlPoint* point : m_controlPoints)
        point->Draw(dc);
    for (wxShape* child : m_children)
        child->GetEventHandler()->OnDrawControlPoints(dc);
}

void wxShape::OnEraseControlPoints(wxDC& dc)
{
    MakeOwedHandles();
    for (wxControlPoint* point : m_controlPoints)
        point->Erase(dc);
    for (wxShape* child : m_children)
        child->GetEventHandler()->OnEraseControlPoints(dc);
}

void wxShape::OnMoveLink(wxDC&, bool) {}

void wxShape::OnRerouteLink(wxDC&) {}

void wxShape::Draw(wxDC& dc)
{
    // A held canvas turns this into a no-op, which lets many shapes change without painting each
    // one.
    if (!m_visible || !m_eventHandler || (m_canvas && m_canvas->IsDrawingHeld()))
        return;
    // The order sets what lies on top: the body, then its text, then the handles, then the
    // branches.
    m_eventHandler->OnDraw(dc);
    m_eventHandler->OnDrawContents(dc);
    m_eventHandler->OnDrawControlPoints(dc);
    m_eventHandler->OnDrawBranches(dc, false);
}

void wxShape::Erase(wxDC& dc)
{
    // Visibility is not tested here but in OnErase, so the handles of a hidden shape are still
    // erased.
    if (!m_eventHandler || (m_canvas && m_canvas->IsDrawingHeld()))
        return;
    m_eventHandler->OnErase(dc);
    m_eventHandler->OnEraseControlPoints(dc);
    m_eventHandler->OnDrawBranches(dc, true);
}

void wxShape::EraseContents(wxDC& dc)
{
    if (m_eventHandler)
        m_eventHandler->OnEraseContents(dc);
}

void wxShape::DrawContents(wxDC& dc)
{
    if (m_eventHandler)
        m_eventHandler->OnDrawContents(dc);
}

void wxShape::MoveLinks(wxDC& dc, bool reroute)
{
    if (m_eventHandler)
        m_eventHandler->OnMoveLinks(dc, reroute);
}

void wxShape::Flash()
{
    if (!m_canvas)
        return;
    // Shown through the canvas's feedback layer: drawn inverted once, shown,
    // and taken away again by drawing the same figures a second time.
    ShapeCanvasDC dc(m_canvas);
    dc.SetLogicalFunction(wxINVERT);
    Draw(dc);
    m_canvas->Update();
    Clock::SleepMilliseconds(30);
    dc.SetLogicalFunction(wxINVERT);
    Draw(dc);
}

// ---------------------------------------------------------------------------
// Mouse defaults

int wxShape::ParentAttachment(double x, double y)
{
    int attachment = 0;
    double distance = 0.0;
    // Callers make sure that m_parent is set. A point outside the parent counts as attachment 0.
    if (!m_parent->HitTest(x, y, &attachment, &distance))
        attachment = 0;
    return attachment;
}

void wxShape::OnLeftClick(double x, double y, int keys, int)
{
    // A shape that does not take this operation hands it to its parent, whose default does the
    // same, so the event climbs until a shape takes it or there is no parent left. A shape that
    // does take it has nothing more to do by default. The right click and right drag defaults
    // follow the same pattern.
    if ((m_sensitivity & ShapeOp::kClickLeft) != ShapeOp::kClickLeft && m_parent)
        m_parent->GetEventHandler()->OnLeftClick(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnLeftDoubleClick(double, double, int, int) {}

void wxShape::OnRightClick(double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kClickRight) != ShapeOp::kClickRight && m_parent)
        m_parent->GetEventHandler()->OnRightClick(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnSize(double, double) {}

bool wxShape::OnMovePre(wxDC&, double, double, double, double, bool)
{
    return true;
}

void wxShape::OnMovePost(wxDC&, double, double, double, double, bool) {}

void wxShape::OnBeginDragLeft(double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kDragLeft) != ShapeOp::kDragLeft) {
        if (m_parent)
            m_parent->GetEventHandler()->OnBeginDragLeft(x, y, keys, ParentAttachment(x, y));
        // A passed-on drag must not go further here: the parent has its own position and sets the
        // shared offset from that.
        return;
    }
    if (!m_canvas)
        return;
    // Centre minus pointer, kept for the whole drag so that the grabbed spot stays under the
    // pointer. A shape at x 100 pressed at 90 stores 10; a pointer at 95 then puts the centre at
    // 105.
    s_dragOffsetX = m_xpos - x;
    s_dragOffsetY = m_ypos - y;
    ShapeCanvasDC dc(m_canvas);
    double xx = x + s_dragOffsetX;
    double yy = y + s_dragOffsetY;
    // Snapping comes after the offset is added, so it is the shape's centre that lands on the grid
    // and not the pointer.
    m_canvas->Snap(&xx, &yy);
    oglBeginFeedback(dc);
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMax(&w, &h);
    GetEventHandler()->OnDrawOutline(dc, xx, yy, w, h);
    // Keeps the gesture's mouse events coming to the canvas; the end and cancel handlers below
    // release it again.
    m_canvas->CaptureGestureMouse();
}

void wxShape::OnDragLeft(bool draw, double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kDragLeft) != ShapeOp::kDragLeft) {
        if (m_parent)
            m_parent->GetEventHandler()->OnDragLeft(draw, x, y, keys, ParentAttachment(x, y));
        return;
    }
    if (!m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    oglBeginFeedback(dc);
    // Uses the offset stored by OnBeginDragLeft, so that method has to run first. The shape itself
    // does not move yet; only its outline is shown.
    double xx = x + s_dragOffsetX;
    double yy = y + s_dragOffsetY;
    m_canvas->Snap(&xx, &yy);
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMax(&w, &h);
    GetEventHandler()->OnDrawOutline(dc, xx, yy, w, h);
}

void wxShape::OnEndDragLeft(double x, double y, int keys, int)
{
    // Released before the sensitivity test, so the capture also ends when the drag is passed on to
    // the parent.
    if (m_canvas)
        m_canvas->ReleaseGestureMouse();
    if ((m_sensitivity & ShapeOp::kDragLeft) != ShapeOp::kDragLeft) {
        if (m_parent)
            m_parent->GetEventHandler()->OnEndDragLeft(x, y, keys, ParentAttachment(x, y));
        return;
    }
    if (!m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    dc.SetLogicalFunction(wxCOPY);
    double xx = x + s_dragOffsetX;
    double yy = y + s_dragOffsetY;
    m_canvas->Snap(&xx, &yy);
    // Erasing works from the current position, so it has to come before the move; afterwards the
    // old place would no longer be known.
    Erase(dc);
    Move(dc, xx, yy, true);
    // What the move changed is painted again (the lines the shape took
    // along included), not the whole diagram.
    if (!m_canvas->GetQuickEditMode())
        m_canvas->RefreshChanges();
}

void wxShape::OnCancelDragLeft(double x, double y, int keys, int)
{
    // Nothing has to be moved back, because the position changes only in OnEndDragLeft.
    if (m_canvas)
        m_canvas->ReleaseGestureMouse();
    if ((m_sensitivity & ShapeOp::kDragLeft) != ShapeOp::kDragLeft && m_parent)
        m_parent->GetEventHandler()->OnCancelDragLeft(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnDragRight(bool draw, double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kDragRight) != ShapeOp::kDragRight && m_parent)
        m_parent->GetEventHandler()->OnDragRight(draw, x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnBeginDragRight(double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kDragRight) != ShapeOp::kDragRight && m_parent)
        m_parent->GetEventHandler()->OnBeginDragRight(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnEndDragRight(double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kDragRight) != ShapeOp::kDragRight && m_parent)
        m_parent->GetEventHandler()->OnEndDragRight(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnCancelDragRight(double x, double y, int keys, int)
{
    if ((m_sensitivity & ShapeOp::kDragRight) != ShapeOp::kDragRight && m_parent)
        m_parent->GetEventHandler()->OnCancelDragRight(x, y, keys, ParentAttachment(x, y));
}

// ---------------------------------------------------------------------------
// Geometry, moving, hit testing

ShapeExtent wxShape::GetDrawnExtent()
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMin(&width, &height);
    // Starts from the bare box and grows with the shadow, text, pen, handles and children. What is
    // drawn beyond this extent would be missed by a repaint that relies on it.
    ShapeExtent extent = ShapeExtent::Around(m_xpos, m_ypos, width, height);
    if (m_shadowMode != 0) {
        // A copy of the box is shifted and merged. A box from 150 to 250 with a shadow offset of 6
        // gives 156 to 256, so the whole runs from 150 to 256.
        ShapeExtent shadow = extent;
        shadow.left += m_shadowOffsetX;
        shadow.right += m_shadowOffsetX;
        shadow.top += m_shadowOffsetY;
        shadow.bottom += m_shadowOffsetY;
        extent.Include(shadow);
    }
    if (!m_regions.empty()) {
        const wxShapeRegion& region = *m_regions.front();
        // Text may run past the box, so its own extent is added.
        oglIncludeFormattedText(extent, region.GetFormattedText(), region.GetFont(), m_xpos,
                                m_ypos, width, height, region.GetFormatMode());
    }
    // Without a usable pen the outline still counts as 1 unit wide.
    extent.Inflate(kDrawnMargin + (m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 1));
    // The handles stand beyond the box by their gap and half their size.
    if (m_selected && m_drawHandles && HasControlPoints())
        extent.Inflate(kControlPointSize / 2.0 + kHandleGap);
    IncludeHandles(extent);
    // Recursive, so the result covers the whole tree below this shape.
    for (wxShape* child : m_children)
        extent.Include(child->GetDrawnExtent());
    return extent;
}

// Only loads memory ahead and changes no result. Steps go up from 0, since each one reads through
// pointers that the step before has asked for; any step above 1 loads the lines of the text.
void wxShape::PrefetchDrawnExtent(int step) const
{
    // The text regions, the first one (whose lines count) and its lines.
    if (step == 0) {
        oglPrefetch(m_regions.data());
        oglPrefetch(m_children.data());
        oglPrefetch(m_controlPoints.data());
    } else if (!m_regions.empty()) {
        const wxShapeRegion& region = *m_regions.front();
        if (step == 1)
            region.Prefetch(false);
        else
            region.GetFormattedText().Prefetch(false);
    }
}

void wxShape::PrefetchTextSources(int step) const
{
    // Step 0 loads the shape, step 1 the array of region pointers, and steps 2 and 3 two levels of
    // each region. Running a later step first would wait on memory that is not loaded yet.
    if (step == 0) {
        oglPrefetch(this, sizeof(wxShape));
    } else if (step == 1) {
        oglPrefetch(m_regions.data(), m_regions.size() * sizeof(m_regions[0]));
    } else if (step == 2 || step == 3) {
        for (const auto& region : m_regions)
            region->Prefetch(step == 3);
    }
}

// Returns false and leaves the extent unwritten when no handle is owed or shown.
bool wxShape::GetHandlesExtent(ShapeExtent* extent)
{
    // The handles are drawn where they stand, which is beside the shape as it
    // was when they were placed: a shape changed since still shows them there.
    bool any = false;
    if (m_handlesOwed) {
        // Owed handles count where they will stand once made, as they would.
        *extent = OwedHandlesExtent();
        any = true;
    }
    for (wxControlPoint* point : m_controlPoints) {
        if (!point->IsShown())
            continue;
        // The first box found replaces the caller's value instead of joining it, so an unset
        // extent does not count.
        if (any)
            extent->Include(point->GetDrawnExtent());
        else
            *extent = point->GetDrawnExtent();
        any = true;
    }
    return any;
}

ShapeExtent wxShape::OwedHandlesExtent() const
{
    // The box from the handle furthest up and left to the one furthest down
    // and right (the handles stand left, at the middle and right, and
    // likewise down).
    const auto [left, right] = std::minmax({m_owedOffsets[0], 0.0, m_owedOffsets[2]});
    // The 0.0 stands for the middle handles. The braces choose the form of minmax that returns
    // values; the form with two arguments returns references, which would dangle with a temporary
    // such as 0.0.
    const auto [top, bottom] = std::minmax({m_owedOffsets[1], 0.0, m_owedOffsets[3]});
    ShapeExtent extent = wxControlPoint::DrawnExtentAt(m_xpos + left, m_ypos + top,
                                                       kControlPointSize, kControlPointSize);
    extent.Include(wxControlPoint::DrawnExtentAt(m_xpos + right, m_ypos + bottom,
                                                 kControlPointSize, kControlPointSize));
    return extent;
}

void wxShape::IncludeHandles(ShapeExtent& extent)
{
    ShapeExtent handles;
    if (GetHandlesExtent(&handles))
        extent.Include(handles);
}

namespace {

// The pointer alone would miss a pen whose colour or width was changed in place, so its contents
// are added too. They are read only from a valid pen.
void AddPen(ShapeLookDigest& digest, const wxPen* pen)
{
    digest.Add(pen);
    if (pen && pen->IsOk()) {
        digest.Add(pen->GetColour().GetRGBA());
        digest.Add(pen->GetWidth());
        digest.Add(static_cast<int>(pen->GetStyle()));
    }
}

void AddBrush(ShapeLookDigest& digest, const wxBrush* brush)
{
    digest.Add(brush);
    if (brush && brush->IsOk()) {
        digest.Add(brush->GetColour().GetRGBA());
        digest.Add(static_cast<int>(brush->GetStyle()));
    }
}

} // namespace

// Sums up what this shape looks like, so that a value taken before a change can be compared with
// one taken after it. A visible property that is not added here would go unnoticed. Children are
// not covered and need their own digest. The call can create owed handles, which is why it is not
// const.
std::uint64_t wxShape::GetLookDigest()
{
    ShapeLookDigest digest;
    digest.Add(m_xpos);
    digest.Add(m_ypos);
    for (bool flag : {m_visible, m_selected, m_highlighted, m_drawHandles, m_disableLabel})
        digest.Add(flag);
    digest.Add(m_shadowMode);
    digest.Add(m_rotation);
    AddPen(digest, m_pen);
    AddBrush(digest, m_brush);
    AddBrush(digest, m_shadowBrush);
    digest.Add(m_textColour.GetRGBA());
    for (const auto& region : m_regions) {
        digest.Add(region->GetFont());
        digest.Add(region->GetColourDigest());
        digest.Add(region->GetX());
        digest.Add(region->GetY());
        digest.Add(region->GetWidth());
        digest.Add(region->GetHeight());
        // The lines' places follow from the texts and the geometry: a drawing
        // sets them again, which is no change.
        digest.Add(region->GetFormattedText().size());
        for (const wxShapeTextLine& line : region->GetFormattedText())
            digest.Add(line.GetTextDigest());
    }
    // Handles stand where they were placed, which the extent may hold both
    // before and after they are placed again.
    MakeOwedHandles();
    // The count goes in ahead of the entries so that lists of different length do not blend into
    // the same run of values.
    digest.Add(m_controlPoints.size());
    for (const wxControlPoint* point : m_controlPoints) {
        digest.Add(point->IsShown());
        digest.Add(point->m_xoffset);
        digest.Add(point->m_yoffset);
        digest.Add(point->GetX());
        digest.Add(point->GetY());
    }
    return digest.Value();
}

void wxShape::GetBoundingBoxMax(double* width, double* height)
{
    GetBoundingBoxMin(width, height);
    // The offset is added once to each side length: a box 100 wide with a shadow offset of 6
    // reports 106.
    if (m_shadowMode != 0) {
        *width += m_shadowOffsetX;
        *height += m_shadowOffsetY;
    }
}

bool wxShape::GetPerimeterPoint(double, double, double, double, double*, double*)
{
    return false;
}

void wxShape::Move(wxDC& dc, double x, double y, bool display)
{
    const double oldX = m_xpos;
    const double oldY = m_ypos;
    // The handler can refuse the move here, while nothing has been changed yet.
    if (!GetEventHandler()->OnMovePre(dc, x, y, oldX, oldY, display))
        return;
    m_xpos = x;
    m_ypos = y;
    // Has to follow the new position and come before Draw, which paints the handles where they
    // stand.
    ResetControlPoints();
    if (display)
        Draw(dc);
    // The lines follow last, since they need the shape's new position. This happens even when
    // display is false.
    MoveLinks(dc, false);
    GetEventHandler()->OnMovePost(dc, x, y, oldX, oldY, display);
}

bool wxShape::HitTest(double x, double y, int* attachment, double* distance)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMin(&width, &height);
    // Thin shapes stay easy to hit: a width of 2 is raised to 4 and then widened to 8, which
    // accepts 4 units either side of the centre. A width of 100 becomes 104. Points on the border
    // count as hits.
    if (std::fabs(width) < 4.0)
        width = 4.0;
    if (std::fabs(height) < 4.0)
        height = 4.0;
    width += 4.0;
    height += 4.0;
    const double left = m_xpos - width / 2.0;
    const double top = m_ypos - height / 2.0;
    const double right = m_xpos + width / 2.0;
    const double bottom = m_ypos + height / 2.0;
    // On a miss neither output is written.
    if (x < left || x > right || y < top || y > bottom)
        return false;
    // If no attachment gives a position, a hit still reports attachment 0 with the distance
    // 999999.
    int nearest = 0;
    double nearestDistance = 999999.0;
    const int count = GetNumberOfAttachments();
    for (int i = 0; i < count; ++i) {
        double xp = 0.0;
        double yp = 0.0;
        if (GetAttachmentPositionEdge(i, &xp, &yp, 0, 1, nullptr)) {
            const double d = std::sqrt((xp - x) * (xp - x) + (yp - y) * (yp - y));
            // With a strict comparison the lower index wins between equally near attachments.
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = i;
            }
        }
    }
    *attachment = nearest;
    *distance = nearestDistance;
    return true;
}

void wxShape::Show(bool show)
{
    m_visible = show;
    for (wxShape* child : m_children)
        child->Show(show);
}

void wxShape::SetSize(double x, double y, bool)
{
    SetAttachmentSize(x, y);
    SetDefaultRegionSize();
}

void wxShape::Rotate(double, double, double theta)
{
    // Sets the angle instead of adding to it. At most one turn is added or taken, so theta should
    // lie within a turn of the range: -π/2 becomes 3π/2, while exactly 2π stays as it is.
    m_rotation = theta;
    if (m_rotation < 0.0)
        m_rotation += 2.0 * M_PI;
    else if (m_rotation > 2.0 * M_PI)
        m_rotation -= 2.0 * M_PI;
}

// ---------------------------------------------------------------------------
// Selection and handles

void wxShape::SetHighlight(bool highlight, bool recurse)
{
    m_highlighted = highlight;
    if (recurse)
        for (wxShape* child : m_children)
            child->SetHighlight(highlight, true);
}

// The shape itself counts, so this is also true for a selected shape without a parent.
bool wxShape::AncestorSelected() const
{
    if (m_selected)
        return true;
    return m_parent ? m_parent->AncestorSelected() : false;
}

void wxShape::Select(bool select, wxDC* dc)
{
    m_selected = select;
    // The flag and the set must change together; the destructor relies on the flag to know whether
    // the set still holds this shape.
    NoteShapeSelection(this, select);
    if (select) {
        MakeControlPoints();
        for (wxShape* child : m_children)
            child->MakeMandatoryControlPoints();
        // A null context selects without drawing; the handles then appear with the next Draw.
        if (dc)
            GetEventHandler()->OnDrawControlPoints(*dc);
    } else {
        DeleteControlPoints(dc);
        for (wxShape* child : m_children)
            child->DeleteControlPoints(dc);
    }
}

void wxShape::ControlPointOffsets(double* left, double* top, double* right, double* bottom)
{
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    GetBoundingBoxMax(&maxWidth, &maxHeight);
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetBoundingBoxMin(&minWidth, &minHeight);
    // Puts the handles just outside the box, with the shadow widening the right and bottom only.
    // With handles of 6, say, a box 100 wide gives 108, so left is -54 and right 54; a shadow of 5
    // moves right to 59.
    const double widthMin = minWidth + kControlPointSize + 2.0;
    const double heightMin = minHeight + kControlPointSize + 2.0;
    *top = -heightMin / 2.0;
    *bottom = heightMin / 2.0 + (maxHeight - minHeight);
    *left = -widthMin / 2.0;
    *right = widthMin / 2.0 + (maxWidth - minWidth);
}

void wxShape::MakeControlPoints()
{
    if (!m_canvas)
        return;
    double offsets[4];
    ControlPointOffsets(&offsets[0], &offsets[1], &offsets[2], &offsets[3]);
    // A shape without handles owes them until they are asked for; a shape
    // that has some (selected again) gets the second set at once, after the
    // first.
    if (m_controlPoints.empty() && !m_handlesOwed && !m_handleBlock) {
        m_handlesOwed = true;
        // The canvas and offsets are noted as they are now, so the handles come out the same
        // however late they are made.
        m_owedCanvas = m_canvas;
        std::copy(std::begin(offsets), std::end(offsets), std::begin(m_owedOffsets));
        return;
    }
    // The owed set is built first, which keeps it at the front of the list, where
    // ResetControlPoints expects it.
    MakeOwedHandles();
    MakeBoxHandles(m_canvas, offsets);
}

void wxShape::MakeOwedHandles()
{
    if (!m_handlesOwed)
        return;
    // Must be cleared before the handles are made: AddControlPoint calls back into
    // MakeOwedHandles, which would otherwise start over without end.
    m_handlesOwed = false;
    MakeOwedSet();
}

void wxShape::MakeOwedSet()
{
    MakeBoxHandles(m_owedCanvas, m_owedOffsets);
}

void wxShape::MakeBoxHandles(wxShapeCanvas* canvas, const double (&offsets)[4])
{
    const std::array<BoxHandlePlace, 8> places = BoxHandlePlaces(offsets);
    // Selecting a diagram makes these for every shape: they share one block.
    std::byte* block = TakeHandleBlock(places.size() * sizeof(wxControlPoint));
    // Room for the whole set at once, so the list does not grow several times while it is filled.
    m_controlPoints.reserve(m_controlPoints.size() + places.size());
    // Each stands where it is drawn from the start, so that a press finds it
    // there (and only there) before it is first drawn.
    for (const BoxHandlePlace& place : places) {
        auto* handle = NewHandle<wxControlPoint>(block, canvas, this, kControlPointSize, place.x,
                                                 place.y, place.kind);
        handle->SetX(m_xpos + place.x);
        handle->SetY(m_ypos + place.y);
        AddControlPoint(handle);
    }
}

std::byte* wxShape::TakeHandleBlock(std::size_t bytes)
{
    // A shape has one block at a time. A null result means that the new handles cannot live in a
    // block, and EndHandle later tells the two sorts apart by address.
    if (m_handleBlock || bytes == 0)
        return nullptr;
    // The bytes are left uninitialised because the handles are constructed in them.
    m_handleBlock = std::make_unique_for_overwrite<std::byte[]>(bytes);
    m_handleBlockSize = bytes;
    return m_handleBlock.get();
}

bool wxShape::InHandleBlock(const wxControlPoint* point) const
{
    if (!m_handleBlock)
        return false;
    // Addresses are compared as integers, since ordering pointers into unrelated objects is not
    // defined by the language. The end is excluded: a block of 800 bytes at 1000 holds 1000 to
    // 1799.
    const auto start = reinterpret_cast<std::uintptr_t>(m_handleBlock.get());
    const auto at = reinterpret_cast<std::uintptr_t>(point);
    return at >= start && at < start + m_handleBlockSize;
}

void wxShape::AddControlPoint(wxControlPoint* point)
{
    // Owed handles go in first, so that an added one never takes a place among the leading eight.
    MakeOwedHandles();
    m_controlPoints.push_back(point);
}

void wxShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
    MakeOwedHandles();
    // Fewer than eight means that this is not a full box set, and the fixed indexes below would
    // run past its end. Handles after the eighth keep their places.
    if (m_controlPoints.size() < 8)
        return;
    double left, top, right, bottom;
    ControlPointOffsets(&left, &top, &right, &bottom);
    // Clockwise from the top left, the same order as in BoxHandlePlaces.
    const double offsets[8][2] = {{left, top},    {0.0, top},    {right, top},   {right, 0.0},
                                  {right, bottom}, {0.0, bottom}, {left, bottom}, {left, 0.0}};
    // The handles stand beside the shape from now on, also before they are
    // drawn there: a press finds them where they show.
    for (int i = 0; i < 8; ++i) {
        m_controlPoints[i]->m_xoffset = offsets[i][0];
        m_controlPoints[i]->m_yoffset = offsets[i][1];
        m_controlPoints[i]->SetX(m_xpos + offsets[i][0]);
        m_controlPoints[i]->SetY(m_ypos + offsets[i][1]);
    }
}

void wxShape::DeleteControlPoints(wxDC* dc)
{
    // While the canvas holds its drawing (a bulk selection change), nothing
    // is erased, as Erase does then: the window repaints once where the
    // handles were.
    if (m_canvas && m_canvas->IsDrawingHeld())
        dc = nullptr;
    // Owed handles were never made nor drawn: there is nothing to erase.
    m_handlesOwed = false;
    while (!m_controlPoints.empty()) {
        wxControlPoint* point = m_controlPoints.front();
        if (dc)
            point->GetEventHandler()->OnErase(*dc);
        // The handle takes itself off its own canvas as it goes; only a
        // canvas the owner has moved to since is asked here.
        if (m_canvas && m_canvas != point->GetCanvas())
            m_canvas->RemoveShape(point);
        // Leaves the list before it is destroyed, so the list does not hold a dead pointer while
        // the handle's destructor runs.
        m_controlPoints.erase(m_controlPoints.begin());
        EndHandle(point);
    }
    // Safe to free only now that the handles inside have been ended. Dropping it also lets the
    // next selection put off making its handles again.
    m_handleBlock.reset();
    m_handleBlockSize = 0;
    for (wxShape* child : m_children)
        child->DeleteControlPoints(dc);
}

void wxShape::RemoveControlPoint(wxControlPoint* point)
{
    // A pointer that is not in the list is ignored and not destroyed. The block stays even if its
    // last handle goes this way; DeleteControlPoints frees it.
    const auto found = std::find(m_controlPoints.begin(), m_controlPoints.end(), point);
    if (found == m_controlPoints.end())
        return;
    m_controlPoints.erase(found);
    EndHandle(point);
}

void wxShape::EndHandle(wxControlPoint* point)
{
    // A handle made in the shape's block ends in place; the block goes with
    // the last set.
    if (InHandleBlock(point))
        point->~wxControlPoint();
    else
        delete point;
}

void wxShape::MakeMandatoryControlPoints()
{
    // A plain shape has no mandatory handles of its own and only passes the request down to
    // children that may.
    for (wxShape* child : m_children)
        child->MakeMandatoryControlPoints();
}

void wxShape::ResetMandatoryControlPoints()
{
    for (wxShape* child : m_children)
        child->ResetMandatoryControlPoints();
}

// ---------------------------------------------------------------------------
// Sensitivity and other settings

void wxShape::SetSensitivityFilter(int sens, bool recursive)
{
    // Keeps m_draggable equal to the left drag part of the filter; SetDraggable keeps the same
    // pair in step from the other side.
    m_draggable = (sens & ShapeOp::kDragLeft) == ShapeOp::kDragLeft;
    m_sensitivity = sens;
    if (recursive)
        for (wxShape* child : m_children)
            child->SetSensitivityFilter(sens, true);
}

void wxShape::SetDraggable(bool drag, bool recursive)
{
    m_draggable = drag;
    // Other operations in the filter stay as they were. The test before the subtraction matters,
    // because taking away a flag that is not set would spoil the others.
    if (drag)
        m_sensitivity |= ShapeOp::kDragLeft;
    else if (m_sensitivity & ShapeOp::kDragLeft)
        m_sensitivity -= ShapeOp::kDragLeft;
    if (recursive)
        for (wxShape* child : m_children)
            child->SetDraggable(drag, true);
}

void wxShape::SetDrawHandles(bool drawHandles)
{
    m_drawHandles = drawHandles;
    for (wxShape* child : m_children)
        child->SetDrawHandles(drawHandles);
}

void wxShape::SetShadowMode(int mode, bool redraw)
{
    if (redraw && m_canvas) {
        ShapeCanvasDC dc(m_canvas);
        // Erased under the old mode, since the erased box includes the shadow: with the mode
        // already off, the old shadow would be left behind.
        Erase(dc);
        m_shadowMode = mode;
        Draw(dc);
    } else {
        m_shadowMode = mode;
    }
}

void wxShape::SetCanvas(wxShapeCanvas* canvas)
{
    // Changes the pointers of the whole tree only; the canvas's own lists are not touched, for
    // which AddToCanvas and RemoveFromCanvas exist.
    m_canvas = canvas;
    for (wxShape* child : m_children)
        child->SetCanvas(canvas);
}

wxShape* wxShape::GetTopAncestor()
{
    wxShape* shape = this;
    while (shape->m_parent)
        shape = shape->m_parent;
    return shape;
}

// A shape counts as its own descendant, so the answer for itself is true.
bool wxShape::HasDescendant(wxShape* image)
{
    if (image == this)
        return true;
    for (wxShape* child : m_children)
        if (child->HasDescendant(image))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Canvas membership

void wxShape::AddToCanvas(wxShapeCanvas* canvas, wxShape* addAfter)
{
    if (!canvas)
        return;
    canvas->AddShape(this, addAfter);
    // Each child is placed after the one before it, and the first after this shape. Passing this
    // shape every time would put the children in reverse order.
    wxShape* previous = this;
    for (wxShape* child : m_children) {
        child->AddToCanvas(canvas, previous);
        previous = child;
    }
}

void wxShape::InsertInCanvas(wxShapeCanvas* canvas)
{
    if (!canvas)
        return;
    // Only the shape itself is inserted differently from AddToCanvas; its children still follow it
    // one after another.
    canvas->InsertShape(this);
    wxShape* previous = this;
    for (wxShape* child : m_children) {
        child->AddToCanvas(canvas, previous);
        previous = child;
    }
}

void wxShape::RemoveFromCanvas(wxShapeCanvas* canvas)
{
    // Deselecting comes first so that the handles go as well, and it happens even when canvas is
    // null. The null context means that nothing is erased on screen.
    if (Selected())
        Select(false, nullptr);
    if (!canvas)
        return;
    canvas->RemoveShape(this);
    for (wxShape* child : m_children)
        child->RemoveFromCanvas(canvas);
}

// ---------------------------------------------------------------------------
// Copying

std::size_t wxShape::IdKeyOf(const wxString& id)
{
    // An empty id always has the key 0. Different ids can share a key, so equal keys still call
    // for a comparison of the ids themselves.
    return id.empty() ? 0 : std::hash<wxString>{}(id);
}

// Overwrites the target's settings but leaves its canvas, parent, children, handles, selection and
// event handler alone. Pens and brushes are shared by pointer, while regions and attachment points
// are duplicated. A new field that a copy should carry has to be added here.
void wxShape::Copy(wxShape& copy)
{
    copy.m_id = m_id;
    copy.m_idKey = m_idKey;
    copy.m_xpos = m_xpos;
    copy.m_ypos = m_ypos;
    copy.m_pen = m_pen;
    copy.m_brush = m_brush;
    copy.m_textColour = m_textColour;
    copy.m_centreResize = m_centreResize;
    copy.m_maintainAspectRatio = m_maintainAspectRatio;
    copy.m_attachmentMode = m_attachmentMode;
    copy.m_spaceAttachments = m_spaceAttachments;
    copy.m_highlighted = m_highlighted;
    copy.m_rotation = m_rotation;
    copy.m_textColourName = m_textColourName;
    copy.m_regionName = m_regionName;
    copy.m_sensitivity = m_sensitivity;
    copy.m_draggable = m_draggable;
    copy.m_fixedWidth = m_fixedWidth;
    copy.m_fixedHeight = m_fixedHeight;
    copy.m_formatMode = m_formatMode;
    copy.m_drawHandles = m_drawHandles;
    copy.m_visible = m_visible;
    copy.m_shadowMode = m_shadowMode;
    copy.m_shadowOffsetX = m_shadowOffsetX;
    copy.m_shadowOffsetY = m_shadowOffsetY;
    copy.m_shadowBrush = m_shadowBrush;
    copy.m_branchNeckLength = m_branchNeckLength;
    copy.m_branchStemLength = m_branchStemLength;
    copy.m_branchSpacing = m_branchSpacing;
    copy.m_branchStyle = m_branchStyle;
    copy.m_orderIndex = m_orderIndex;
    copy.m_drawnWithDiagram = m_drawnWithDiagram;

    // The target usually brings a region from its constructor; without clearing, the copied ones
    // would come after it and the wrong one would be drawn.
    copy.ClearRegions();
    for (const auto& region : m_regions)
        copy.m_regions.push_back(std::make_unique<wxShapeRegion>(*region));

    copy.ClearAttachments();
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        copy.m_attachmentPoints.emplace_back(point.m_id, point.m_x, point.m_y);

    // The pointers are shared: the lines themselves are not copied.
    copy.m_lines = m_lines;
}

wxShape* wxShape::CreateNewCopy(bool, bool recompute)
{
    // Creates an object of this shape's actual class through its default constructor, so a
    // subclass must be registered as a dynamic class. The result is null for an abstract class.
    wxObject* created = GetClassInfo()->CreateObject();
    auto* newShape = wxDynamicCast(created, wxShape);
    if (!newShape) {
        // Reached with null or with an object that is no shape; deleting null does nothing.
        delete created;
        return nullptr;
    }
    Copy(*newShape);
    // A separate handler has to be duplicated as well, or the copy would lose the behaviour that
    // handler adds.
    if (GetEventHandler() != this) {
        wxShapeEvtHandler* newHandler = GetEventHandler()->CreateNewCopy();
        if (!newHandler) {
            // These pointers still belong with the original shape, so the failed copy gives them
            // up before it is deleted.
            newShape->m_lines.clear();
            delete newShape;
            return nullptr;
        }
        // Links the pair both ways: events reach the new handler first, which falls back to the
        // new shape, and the shape ends the chain.
        newShape->SetEventHandler(newHandler);
        newShape->SetPreviousHandler(nullptr);
        newHandler->SetPreviousHandler(newShape);
        newHandler->SetShape(newShape);
    }
    // Left until the handler is in place, so that recomputing already works on the finished copy.
    if (recompute)
        newShape->Recompute();
    return newShape;
}

void wxShape::CopyWithHandler(wxShape& copy)
{
    Copy(copy);
    // Handler data is copied only when this shape has a separate handler. The target must already
    // have one of a matching kind, as none is created here.
    if (GetEventHandler() != this && copy.GetEventHandler())
        GetEventHandler()->CopyData(*copy.GetEventHandler());
}
