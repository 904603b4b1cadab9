/*
 * Ties a scrolled window to one diagram for painting, hit testing, partial repaints and mouse
 * gestures. A paint event turns the update region into boxes in diagram units, lets the diagram
 * redraw under that limit and paints the feedback layer last. Mouse events enter through
 * OnMouseEvent, which either moves a drag on by DragStep or hands a button to OnButton, where
 * FindShape picks the target. Both work on the same drag state, dragged shape, attachment and
 * first drag point, which CancelGesture resets when a gesture ends without its release. The
 * diagram pointer may be null; the canvas then paints just its background and feedback.
 */
#include "shapes_framework/wxShapeCanvas.h"

#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"

#include <wx/dcclient.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeCanvas, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxShapeCanvas, wxScrolledWindow)
    EVT_PAINT(wxShapeCanvas::OnPaintEvent)
    EVT_MOUSE_EVENTS(wxShapeCanvas::OnMouseEventEvent)
    EVT_MOUSE_CAPTURE_LOST(wxShapeCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()

wxShapeCanvas::wxShapeCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : m_feedback(this)
{
    // A canvas made by name has no parent and stays an empty object.
    if (parent)
        Create(parent, id, pos, size, style, "panel");
}

wxShapeCanvas::~wxShapeCanvas()
{
    // The capture has to go while the window still exists, as the toolkit does not accept the
    // destruction of a window that holds it.
    ReleaseGestureMouse();
    // The layer was given this canvas when it was constructed and, as a member, outlives this
    // body, so it must let go of the window here.
    m_feedback.SetWindow(nullptr);
}

// The canvas-level operations do nothing by default. They are reached when no shape was hit or is
// dragged, or when PressOnShape turned the press into a canvas click.
void wxShapeCanvas::OnLeftClick(double, double, int) {}
void wxShapeCanvas::OnLeftDoubleClick(double, double, int) {}
void wxShapeCanvas::OnRightClick(double, double, int) {}
void wxShapeCanvas::OnDragLeft(bool, double, double, int) {}
void wxShapeCanvas::OnBeginDragLeft(double, double, int) {}
void wxShapeCanvas::OnEndDragLeft(double, double, int) {}
void wxShapeCanvas::OnDragRight(bool, double, double, int) {}
void wxShapeCanvas::OnBeginDragRight(double, double, int) {}
void wxShapeCanvas::OnEndDragRight(double, double, int) {}
void wxShapeCanvas::OnCancelDragLeft(double, double, int) {}
void wxShapeCanvas::OnCancelDragRight(double, double, int) {}

// Without a diagram the shape is not added anywhere, and the caller is not told.
void wxShapeCanvas::AddShape(wxShape* object, wxShape* addAfter)
{
    if (m_shapeDiagram)
        m_shapeDiagram->AddShape(object, addAfter);
}

void wxShapeCanvas::InsertShape(wxShape* object)
{
    if (m_shapeDiagram)
        m_shapeDiagram->InsertShape(object);
}

void wxShapeCanvas::RemoveShape(wxShape* object)
{
    if (m_shapeDiagram)
        m_shapeDiagram->RemoveShape(object);
    // A shape taken out during a gesture must not receive its later steps. The drag state stays as
    // it is, so DragStep sends the rest of such a drag to the canvas's own operations.
    if (object == m_draggedShape)
        m_draggedShape = nullptr;
}

bool wxShapeCanvas::GetQuickEditMode()
{
    return m_shapeDiagram ? m_shapeDiagram->GetQuickEditMode() : false;
}

void wxShapeCanvas::Redraw(wxDC& dc)
{
    if (m_shapeDiagram)
        m_shapeDiagram->Redraw(dc);
}

void wxShapeCanvas::Snap(double* x, double* y)
{
    if (m_shapeDiagram)
        m_shapeDiagram->Snap(x, y);
}

void wxShapeCanvas::PaintTo(wxDC& dc, const ShapeDrawArea& area)
{
    // The layer is told that a paint is under way before anything is drawn and that it is over
    // after the last step, so a return added in between would have to reset the flag too.
    m_feedback.SetPainting(true);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_shapeDiagram) {
        // The scope object has to live through the Redraw call. Its block ends before the feedback
        // is painted, which keeps the feedback outside it.
        wxDiagram::DrawAreaScope scope(*m_shapeDiagram, area, true);
        m_shapeDiagram->Redraw(dc);
    }
    m_feedback.Paint(dc);
    m_feedback.SetPainting(false);
}

void wxShapeCanvas::OnPaint(wxPaintEvent&)
{
    // A paint handler must create a wxPaintDC even if it draws nothing, or some platforms keep
    // sending the event. PrepareDC then applies scrolling and scale, so the diagram can draw in
    // its own units. The update region that UpdateArea reads is valid only during this event.
    wxPaintDC dc(this);
    PrepareDC(dc);
    PaintTo(dc, UpdateArea());
}

ShapeExtent wxShapeCanvas::DiagramBox(const wxRect& rect) const
{
    // A scale of zero or less counts as 1, which keeps the divisions below defined.
    const double scaleX = GetScaleX() > 0.0 ? GetScaleX() : 1.0;
    const double scaleY = GetScaleY() > 0.0 ? GetScaleY() : 1.0;
    const wxPoint topLeft = CalcUnscrolledPosition(rect.GetTopLeft());
    const wxPoint bottomRight = CalcUnscrolledPosition(rect.GetBottomRight());
    ShapeExtent box;
    box.left = topLeft.x / scaleX;
    box.top = topLeft.y / scaleY;
    // The bottom right corner of a wxRect is its last pixel, so 1 is added to reach the far edge.
    // With scale 2 and a view scrolled down by 200 pixels, a 100 by 50 rectangle at the origin
    // ends at pixel (99, 249) and gives 0 to 50 across and 100 to 125 down, before the margin of
    // 1/2 + 1 = 1.5 units.
    box.right = (bottomRight.x + 1) / scaleX;
    box.bottom = (bottomRight.y + 1) / scaleY;
    // A pixel more on each side, in diagram units, for the rounding of
    // figures to whole pixels.
    box.Inflate(1.0 / std::min(scaleX, scaleY) + 1.0);
    return box;
}

ShapeDrawArea wxShapeCanvas::UpdateArea() const
{
    ShapeDrawArea area;
    // Each rectangle of the region is added by itself, since one box around them all could take in
    // much that needs no repaint.
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it)
        area.Add(DiagramBox(it.GetRect()));
    return area;
}

std::optional<ShapeExtent> wxShapeCanvas::VisibleExtent() const
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return std::nullopt;
    return DiagramBox(wxRect(wxPoint(0, 0), size));
}

// The reverse of DiagramBox. Edges are rounded outward, and the wxRect made from two corners
// includes both. At scale 2 without scrolling, 10.3 to 20.2 becomes 20.6 to 40.4, then pixels 20
// to 41, and 19 to 42 after the inflation. The scaled values must fit an int, which is why
// RefreshDiagramArea sorts out huge boxes before it calls this.
wxRect wxShapeCanvas::DeviceRect(const ShapeExtent& box) const
{
    const double scaleX = GetScaleX() > 0.0 ? GetScaleX() : 1.0;
    const double scaleY = GetScaleY() > 0.0 ? GetScaleY() : 1.0;
    const wxPoint topLeft = CalcScrolledPosition(wxPoint(static_cast<int>(std::floor(box.left * scaleX)),
                                                         static_cast<int>(std::floor(box.top * scaleY))));
    const wxPoint bottomRight =
        CalcScrolledPosition(wxPoint(static_cast<int>(std::ceil(box.right * scaleX)),
                                     static_cast<int>(std::ceil(box.bottom * scaleY))));
    wxRect rect(topLeft, bottomRight);
    rect.Inflate(1);
    return rect;
}

void wxShapeCanvas::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    // No background erase is asked for, as PaintTo clears the background itself.
    if (!m_feedback.IsEmpty())
        Refresh(false);
}

void wxShapeCanvas::RefreshChanges()
{
    // While held, the changes are not taken from the diagram, just noted as pending. Three
    // requests under one hold thus lead to one TakeChanges call, made when the outermost hold
    // brings the count back to 0.
    if (m_changesHeld > 0) {
        m_changesPending = true;
        return;
    }
    if (m_shapeDiagram)
        RefreshDiagramArea(m_shapeDiagram->TakeChanges());
}

void wxShapeCanvas::RefreshDiagramArea(const ShapeDrawArea& area)
{
    // The request is counted even when the area turns out to be empty or out of view.
    m_feedback.CountRepaintRequest();
    if (area.IsEverything()) {
        Refresh(false);
        return;
    }
    const wxRect client(wxPoint(0, 0), GetClientSize());
    for (const ShapeExtent& box : area.Boxes()) {
        // What lies beyond the window, or spans more than it could hold,
        // is cut to it first.
        if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
            !std::isfinite(box.bottom) ||
            std::max(std::fabs(box.left), std::fabs(box.right)) > 1e8 ||
            std::max(std::fabs(box.top), std::fabs(box.bottom)) > 1e8) {
            // Such a box has no usable pixel rectangle (NaN and infinity end up here too), so the
            // whole window is repainted and the remaining boxes need no look.
            Refresh(false);
            return;
        }
        // A box out of view leaves an empty rectangle and causes no repaint.
        const wxRect shown = DeviceRect(box).Intersect(client);
        if (!shown.IsEmpty())
            RefreshRect(shown, false);
    }
}

// Picks one shape by rank: a control point first, then a shape that is not a line, then the
// nearest line. The lists are walked from the back, so of two overlapping shapes the later one in
// the list wins. When attachment is given it is always written, with 0 if nothing was hit.
wxShape* wxShapeCanvas::FindShape(double x, double y, int* attachment, wxClassInfo* info,
                                  wxShape* notImage)
{
    if (!m_shapeDiagram) {
        if (attachment)
            *attachment = 0;
        return nullptr;
    }
    const wxShapeList& shapes = *m_shapeDiagram->GetShapeList();
    // Hidden shapes, shapes of another class than info and descendants of notImage are passed over
    // in all three searches.
    auto eligible = [&](wxShape* shape) {
        return shape->IsShown() && (!info || shape->IsKindOf(info)) &&
               !(notImage && notImage->HasDescendant(shape));
    };

    double nearest = 100000.0;
    wxShape* nearestObject = nullptr;
    int nearestAttachment = 0;
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        wxShape* shape = *it;
        if (!shape->IsKindOf(wxCLASSINFO(wxLineShape)) || !eligible(shape))
            continue;
        int hitAttachment = 0;
        double distance = 0.0;
        // Lines compete by distance: with hits at 4 and 2, the one at 2 is kept. The comparison is
        // strict, so on a tie the line met first, later in the list, stays.
        if (shape->HitTest(x, y, &hitAttachment, &distance) && distance < nearest) {
            nearest = distance;
            nearestObject = shape;
            nearestAttachment = hitAttachment;
        }
    }
    // Handles stand above every shape. Only those that may stand at the
    // point are looked at: after a whole diagram was selected, most are not
    // made yet.
    ShapeDrawArea here;
    here.Add(ShapeExtent::Around(x, y, 0.0, 0.0));
    const std::vector<wxControlPoint*> handles = m_shapeDiagram->ControlPoints(&here);
    bool onHandle = false;
    for (auto it = handles.rbegin(); it != handles.rend() && !onHandle; ++it) {
        int hitAttachment = 0;
        double distance = 0.0;
        if (eligible(*it) && (*it)->HitTest(x, y, &hitAttachment, &distance)) {
            nearestObject = *it;
            nearestAttachment = hitAttachment;
            onHandle = true;
        }
    }
    // A hit here replaces a line found above, however near that line was. The loop does not run at
    // all once a handle was hit.
    for (auto it = shapes.rbegin(); it != shapes.rend() && !onHandle; ++it) {
        wxShape* shape = *it;
        if (shape->IsKindOf(wxCLASSINFO(wxLineShape)) || !eligible(shape))
            continue;
        int hitAttachment = 0;
        double distance = 0.0;
        if (shape->HitTest(x, y, &hitAttachment, &distance)) {
            nearestObject = shape;
            nearestAttachment = hitAttachment;
            break;
        }
    }
    if (attachment)
        *attachment = nearestObject ? nearestAttachment : 0;
    return nearestObject;
}

// Climbs from the shape that was hit to the first one whose sensitivity filter shares a bit with
// op. With op 1, a child with filter 2 is passed over and its parent with filter 3 is returned. If
// none qualifies the result is null and *newAttachment is left untouched.
wxShape* wxShapeCanvas::FindFirstSensitiveShape(double x, double y, int* newAttachment, int op)
{
    int hitAttachment = 0;
    wxShape* shape = FindShape(x, y, &hitAttachment);
    if (!shape)
        return nullptr;
    while (shape && (shape->GetSensitivityFilter() & op) == 0)
        shape = shape->GetParent();
    if (shape) {
        double distance = 0.0;
        // The attachment found above belongs to the shape that was hit, perhaps a child, so the
        // shape reached is tested again for its own.
        shape->HitTest(x, y, newAttachment, &distance);
    }
    return shape;
}

bool WhollyContains(wxShape* contains, wxShape* contained)
{
    if (!contains || !contained)
        return false;
    double w1 = 0.0, h1 = 0.0, w2 = 0.0, h2 = 0.0;
    contains->GetBoundingBoxMax(&w1, &h1);
    contained->GetBoundingBoxMax(&w2, &h2);
    // Positions are centres, so half the size goes to each side. A container at x 100 and 80 wide
    // spans 60 to 140; a shape at 120 and 40 wide spans 100 to 140 and is still inside, as
    // touching edges count.
    const double left1 = contains->GetX() - w1 / 2.0;
    const double top1 = contains->GetY() - h1 / 2.0;
    const double right1 = contains->GetX() + w1 / 2.0;
    const double bottom1 = contains->GetY() + h1 / 2.0;
    const double left2 = contained->GetX() - w2 / 2.0;
    const double top2 = contained->GetY() - h2 / 2.0;
    const double right2 = contained->GetX() + w2 / 2.0;
    const double bottom2 = contained->GetY() + h2 / 2.0;
    return left1 <= left2 && top1 <= top2 && right1 >= right2 && bottom1 >= bottom2;
}

// ---------------------------------------------------------------------------
// Mouse

void wxShapeCanvas::CaptureGestureMouse()
{
    // One capture per gesture: a second call while the flag is set does nothing, so a single
    // release is always enough.
    if (m_gestureCapture || !IsShownOnScreen())
        return;
    CaptureMouse();
    m_gestureCapture = true;
}

void wxShapeCanvas::ReleaseGestureMouse()
{
    if (!m_gestureCapture)
        return;
    // The flag is cleared first, so a nested call finds nothing to release. HasCapture is asked
    // because the toolkit objects to releasing a capture the window no longer has.
    m_gestureCapture = false;
    if (HasCapture())
        ReleaseMouse();
}

void wxShapeCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The toolkit has already taken the capture away.
    m_gestureCapture = false;
    // With the flag already cleared, the release inside CancelGesture does nothing.
    CancelGesture();
}

void wxShapeCanvas::CancelGesture()
{
    // There may be no mouse event at hand here, so the keys of the last one are used.
    const int keys = m_lastKeys;
    wxShape* shape = m_draggedShape;
    if (m_dragState == DragState::kLeftDragging) {
        if (shape) {
            // As at a normal end, the feedback is first erased at its last position, and then the
            // drag is closed. A press that never became a drag reports nothing, since no begin
            // step was sent for it.
            shape->GetEventHandler()->OnDragLeft(false, m_oldDragX, m_oldDragY, keys,
                                                 m_draggedAttachment);
            shape->GetEventHandler()->OnCancelDragLeft(m_oldDragX, m_oldDragY, keys,
                                                       m_draggedAttachment);
        } else {
            OnDragLeft(false, m_oldDragX, m_oldDragY, keys);
            OnCancelDragLeft(m_oldDragX, m_oldDragY, keys);
        }
    } else if (m_dragState == DragState::kRightDragging) {
        if (shape) {
            shape->GetEventHandler()->OnDragRight(false, m_oldDragX, m_oldDragY, keys,
                                                  m_draggedAttachment);
            shape->GetEventHandler()->OnCancelDragRight(m_oldDragX, m_oldDragY, keys,
                                                        m_draggedAttachment);
        } else {
            OnDragRight(false, m_oldDragX, m_oldDragY, keys);
            OnCancelDragRight(m_oldDragX, m_oldDragY, keys);
        }
    }
    m_dragState = DragState::kNone;
    m_draggedShape = nullptr;
    m_checkTolerance = true;
    ReleaseGestureMouse();
    m_feedback.Clear();
}

bool wxShapeCanvas::InterceptMouseEvent(wxMouseEvent&, double, double, int)
{
    return false;
}

bool wxShapeCanvas::ShapeTakesDrag(wxShape* shape, bool, int)
{
    return shape->Draggable();
}

wxShapeCanvas::ShapePress wxShapeCanvas::PressOnShape(wxShape*, bool, double, double, int)
{
    return ShapePress::kDrag;
}

void wxShapeCanvas::OnMouseButton(wxMouseEvent&) {}

namespace {

// Combines the modifiers as bits, so Shift with Alt gives kShift | kAlt and no modifier gives 0.
// On macOS, ControlDown stands for the Command key.
int KeysOf(const wxMouseEvent& event)
{
    int keys = 0;
    if (event.ShiftDown())
        keys |= ShapeKey::kShift;
    if (event.ControlDown())
        keys |= ShapeKey::kControl;
    if (event.AltDown())
        keys |= ShapeKey::kAlt;
    return keys;
}

} // namespace

// The drag machine. A press remembers the shape under the pointer (or none);
// the first move beyond the diagram's mouse tolerance begins a drag of that
// shape through its handler chain, or of the canvas itself; every further
// move erases the feedback at the old position and draws it at the new one;
// the release of the same button ends the drag. A press and release without
// such a move is a click. Derived canvases change the machine only through
// the hooks it calls, so that a fix here holds for every canvas.
void wxShapeCanvas::OnMouseEvent(wxMouseEvent& event)
{
    ShapeCanvasDC dc(this);
    const wxPoint logical = event.GetLogicalPosition(dc);
    const double x = logical.x;
    const double y = logical.y;
    const int keys = KeysOf(event);
    // Stored before the hook runs, so that a later cancel knows the keys even of an event the hook
    // consumed.
    m_lastKeys = keys;
    if (InterceptMouseEvent(event, x, y, keys))
        return;

    const bool dragging = event.Dragging();
    if (dragging) {
        // The distance is measured in device pixels, so zooming does not change how far the hand
        // must move. With a tolerance of 3, a move from 100 to 102 starts a drag at scale 2 (4
        // pixels) but not at scale 1 (2 pixels).
        const int dx = std::abs(dc.LogicalToDeviceXRel(static_cast<int>(x - m_firstDragX)));
        const int dy = std::abs(dc.LogicalToDeviceYRel(static_cast<int>(y - m_firstDragY)));
        const int tolerance = m_shapeDiagram ? m_shapeDiagram->GetMouseTolerance() : 3;
        if (m_checkTolerance && dx <= tolerance && dy <= tolerance)
            return;
        // Once passed, the tolerance stays off until the drag ends or a button event comes, so
        // moving back near the press point does not stall the drag.
        m_checkTolerance = false;
    }

    // Read before the state changes below, as the steps still need to know which button the
    // gesture belongs to.
    const bool leftState =
        m_dragState == DragState::kLeftDown || m_dragState == DragState::kLeftDragging;
    if (dragging && (m_dragState == DragState::kLeftDown || m_dragState == DragState::kRightDown)) {
        m_dragState = leftState ? DragState::kLeftDragging : DragState::kRightDragging;
        // Dropping the shape makes DragStep address the canvas for the whole drag.
        if (m_draggedShape && !ShapeTakesDrag(m_draggedShape, leftState, keys))
            m_draggedShape = nullptr;
        DragStep(kDragBegin, leftState, false, x, y, keys);
        // The next move begins with an erase call at this point.
        m_oldDragX = x;
        m_oldDragY = y;
    } else if (dragging && (m_dragState == DragState::kLeftDragging ||
                            m_dragState == DragState::kRightDragging)) {
        DragStep(kDragMove, leftState, false, m_oldDragX, m_oldDragY, keys);
        DragStep(kDragMove, leftState, true, x, y, keys);
        m_oldDragX = x;
        m_oldDragY = y;
    } else if ((event.LeftUp() && m_dragState == DragState::kLeftDragging) ||
               (event.RightUp() && m_dragState == DragState::kRightDragging)) {
        // The state is reset before the last two steps, so events caused by a handler find no drag
        // under way. The dragged shape is kept until both have run, as DragStep takes its target
        // from it.
        m_dragState = DragState::kNone;
        m_checkTolerance = true;
        DragStep(kDragMove, leftState, false, m_oldDragX, m_oldDragY, keys);
        DragStep(kDragEnd, leftState, false, x, y, keys);
        m_draggedShape = nullptr;
    } else if (event.IsButton() || event.ButtonDClick()) {
        // A release before any drag began also comes here, and OnButton makes a click of it.
        OnMouseButton(event);
        m_checkTolerance = true;
        OnButton(event, x, y, keys);
    } else {
        // Plain moves, wheel turns and the like go on to the default handling, which scrolls the
        // window.
        event.Skip();
    }
}

// One step of a drag: to the dragged shape's handler chain, or to the canvas
// when no shape is dragged.
void wxShapeCanvas::DragStep(DragStepKind step, bool left, bool draw, double x, double y,
                             int keys)
{
    // The target is looked up at every step, while the attachment stays the one found at the
    // press. Only kDragMove uses draw.
    wxShapeEvtHandler* handler = m_draggedShape ? m_draggedShape->GetEventHandler() : nullptr;
    const int attachment = m_draggedAttachment;
    switch (step) {
    case kDragBegin:
        if (handler)
            left ? handler->OnBeginDragLeft(x, y, keys, attachment)
                 : handler->OnBeginDragRight(x, y, keys, attachment);
        else
            left ? OnBeginDragLeft(x, y, keys) : OnBeginDragRight(x, y, keys);
        break;
    case kDragMove:
        if (handler)
            left ? handler->OnDragLeft(draw, x, y, keys, attachment)
                 : handler->OnDragRight(draw, x, y, keys, attachment);
        else
            left ? OnDragLeft(draw, x, y, keys) : OnDragRight(draw, x, y, keys);
        break;
    case kDragEnd:
        if (handler)
            left ? handler->OnEndDragLeft(x, y, keys, attachment)
                 : handler->OnEndDragRight(x, y, keys, attachment);
        else
            left ? OnEndDragLeft(x, y, keys) : OnEndDragRight(x, y, keys);
        break;
    }
}

// A press, release or double click that is not the end of a drag.
void wxShapeCanvas::OnButton(wxMouseEvent& event, double x, double y, int keys)
{
    int hitAttachment = 0;
    wxShape* hit = FindShape(x, y, &hitAttachment);
    const bool press = event.LeftDown() || event.RightDown();
    // Kept aside because the release clears the flag before it decides whose click it was.
    const bool canvasClick = m_pressIsCanvasClick;
    if (press) {
        m_pressIsCanvasClick = false;
        m_draggedShape = nullptr;
        m_dragState = DragState::kNone;
        m_firstDragX = x;
        m_firstDragY = y;
        const bool left = event.LeftDown();
        // A press on empty canvas counts as kDrag too, which lets the canvas itself be dragged.
        const ShapePress outcome =
            hit ? PressOnShape(hit, left, x, y, keys) : ShapePress::kDrag;
        if (outcome == ShapePress::kCanvasClick) {
            m_pressIsCanvasClick = true;
            return;
        }
        if (hit) {
            m_draggedShape = hit;
            m_draggedAttachment = hitAttachment;
        }
        // With kNoDrag the shape is remembered but the state stays kNone: moves start nothing, yet
        // the release is still a click on the shape.
        if (outcome == ShapePress::kDrag)
            m_dragState = left ? DragState::kLeftDown : DragState::kRightDown;
        return;
    }
    if (event.LeftUp()) {
        m_pressIsCanvasClick = false;
        // A shape gets the click only if it was also pressed. Pressing one shape and releasing
        // over another does nothing, while releasing over empty canvas is a canvas click.
        if (!hit || canvasClick)
            OnLeftClick(x, y, keys);
        else if (hit == m_draggedShape)
            hit->GetEventHandler()->OnLeftClick(x, y, keys, hitAttachment);
    } else if (event.LeftDClick()) {
        if (hit)
            hit->GetEventHandler()->OnLeftDoubleClick(x, y, keys, hitAttachment);
        else
            OnLeftDoubleClick(x, y, keys);
    } else if (event.RightUp()) {
        if (!hit)
            OnRightClick(x, y, keys);
        else if (hit == m_draggedShape)
            hit->GetEventHandler()->OnRightClick(x, y, keys, hitAttachment);
    } else {
        // Other buttons leave the gesture's state alone.
        return;
    }
    // Forgetting the shape also keeps the release after a double click from counting as one more
    // click on it.
    m_draggedShape = nullptr;
    m_dragState = DragState::kNone;
}
