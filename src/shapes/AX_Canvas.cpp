#include "shapes/AX_Canvas.h"

#include "shapes/AX_MShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <vector>

wxIMPLEMENT_CLASS(AX_Canvas, wxShapeCanvas);

wxBEGIN_EVENT_TABLE(AX_Canvas, wxShapeCanvas)
    EVT_TIMER(kAutoScrollTimerId, AX_Canvas::AutoScrollStep)
wxEND_EVENT_TABLE()

namespace {

wxLineShape* AsLine(wxShape* shape)
{
    return dynamic_cast<wxLineShape*>(shape);
}

// The outermost container's id, or nothing when the chain of containers is
// broken or the shape is not model-bound.
bool TopContainerId(IDiagramDocument* document, wxShape* shape, wxString& id)
{
    if (!document || !dynamic_cast<AX_MShape*>(shape))
        return false;
    wxShape* top = document->GetTopContainer(shape);
    if (!top)
        return false;
    id = top->GetId();
    return true;
}

} // namespace

AX_Canvas::AX_Canvas(IDiagramView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxShapeCanvas(parent, id, pos, size, style), m_view(view),
      m_scrollTimer(this, kAutoScrollTimerId)
{
    if (wxDropTarget* target = MakeCanvasDropTarget(this))
        SetDropTarget(target);
}

AX_Canvas::~AX_Canvas()
{
    m_scrollTimer.Stop();
}

void AX_Canvas::OnLeftClick(double x, double y, int keys)
{
    if (m_view)
        m_view->OnCanvasLeftClick(x, y, keys);
}

void AX_Canvas::OnLeftDoubleClick(double, double, int)
{
    if (m_view)
        m_view->EditDiagramSettings();
}

void AX_Canvas::OnRightClick(double x, double y, int keys)
{
    if (m_view)
        m_view->OnCanvasRightClick(x, y, keys);
}

void AX_Canvas::HandleDrop(int x, int y, const wxString& text)
{
    if (m_view)
        m_view->DropElementAt(x, y, text);
}

void AX_Canvas::StartDragging(double x, double y, int attachment, wxShape* shape)
{
    m_draggedShape = shape;
    m_draggedAttachment = attachment;
    m_dragState = DragState::kLeftDown;
    m_firstDragX = x;
    m_firstDragY = y;
}

bool AX_Canvas::IsReadOnly() const
{
    IDiagramDocument* document = DiagramDocumentOf(this);
    return document && document->IsReadOnly();
}

void AX_Canvas::StopScrollTimer()
{
    if (m_scrollTimer.IsRunning())
        m_scrollTimer.Stop();
}

void AX_Canvas::OnPaint(wxPaintEvent&)
{
    // The window's background is already there: the dc is not cleared. Only
    // the shapes that meet the part of the window to repaint are drawn.
    wxPaintDC dc(this);
    PrepareDC(dc);
    GetFeedbackLayer().SetPainting(true);
    if (m_shapeDiagram) {
        const ShapeDrawArea area = UpdateArea();
        wxDiagram::DrawAreaScope scope(*m_shapeDiagram, area, true);
        m_shapeDiagram->Redraw(dc);
    }
    GetFeedbackLayer().Paint(dc);
    GetFeedbackLayer().SetPainting(false);
}

int AX_Canvas::PanningUnits(int pixels, int ppu)
{
    // Fine panning: above 15 pixels per unit the mouse moves 15 fewer pixels
    // per unit; without a scroll rate every pixel is a unit.
    const int divisor = std::max(1, ppu > 15 ? ppu - 15 : ppu);
    return pixels / divisor;
}

bool AX_Canvas::InterceptMouseEvent(wxMouseEvent& event, double x, double y, int keys)
{
    // A click gives the canvas the keyboard, so the diagram window's keys
    // (Delete, Ctrl+Z and the rest) reach it after working in the tree.
    if ((event.LeftDown() || event.RightDown()) && FindFocus() != this)
        SetFocus();
    if (!m_shapeDiagram)
        return true;
    m_mouseScreen = ClientToScreen(event.GetPosition());
    if (!m_pendingSource)
        return false;

    // A connection with bend points: its source shape gets every event.
    wxShapeEvtHandler* handler = m_pendingSource->GetEventHandler();
    const int attachment = m_draggedAttachment;
    if (event.RightUp()) {
        StopScrollTimer();
        // (0, 0) tells the connection gesture it was cancelled.
        handler->OnEndDragLeft(0.0, 0.0, keys, attachment);
    } else if (event.LeftUp()) {
        StopScrollTimer();
        handler->OnEndDragLeft(x, y, keys, attachment);
    } else {
        handler->OnDragLeft(false, m_oldDragX, m_oldDragY, keys, attachment);
        handler->OnDragLeft(true, x, y, keys, attachment);
        m_oldDragX = x;
        m_oldDragY = y;
    }
    return true;
}

bool AX_Canvas::ShapeTakesDrag(wxShape* shape, bool leftButton, int keys)
{
    // Shift-dragging from a shape pans the diagram.
    if (leftButton && (keys & ShapeKey::kShift))
        return false;
    return wxShapeCanvas::ShapeTakesDrag(shape, leftButton, keys);
}

wxShapeCanvas::ShapePress AX_Canvas::PressOnShape(wxShape* shape, bool leftButton, double,
                                                  double, int)
{
    if (leftButton) {
        // With an element tool chosen the release places it: no drag.
        if (ShapeShell().IsNodeToolSelected())
            return ShapePress::kCanvasClick;
        if (m_view)
            m_view->ShowShapeInfo(shape);
    }
    return IsReadOnly() ? ShapePress::kNoDrag : ShapePress::kDrag;
}

void AX_Canvas::OnMouseButton(wxMouseEvent&)
{
    StopScrollTimer();
}

void AX_Canvas::OnEndDragRight(double, double, int)
{
    StopScrollTimer();
}

wxShape* AX_Canvas::FindShape(double x, double y, int* attachment, wxClassInfo* info,
                              wxShape* notImage)
{
    if (!m_shapeDiagram)
        return nullptr;
    const wxShapeList& shapes = *m_shapeDiagram->GetShapeList();
    auto eligible = [&](wxShape* shape) {
        return shape->IsShown() && (!info || shape->IsKindOf(info)) &&
               !(notImage && notImage->HasDescendant(shape));
    };

    double nearest = 100000.0;
    wxShape* found = nullptr;
    int foundAttachment = 0;
    // The shapes that are no lines, in drawing order, noted on the walk over
    // the lines so that the walk over the shapes asks no shape its kind again.
    std::vector<wxShape*> others;
    others.reserve(shapes.size());
    for (wxShape* shape : shapes) {
        if (!AsLine(shape)) {
            others.push_back(shape);
            continue;
        }
        if (!eligible(shape))
            continue;
        int hitAttachment = 0;
        double distance = 0.0;
        if (shape->HitTest(x, y, &hitAttachment, &distance) && distance < nearest) {
            nearest = distance;
            found = shape;
            foundAttachment = hitAttachment;
        }
    }
    wxLineShape* line = AsLine(found);
    IDiagramDocument* document = DiagramDocumentOf(this);
    // Whether the shape is hit and wins over the line found.
    auto takes = [&](wxShape* shape) {
        if (!eligible(shape))
            return false;
        int hitAttachment = 0;
        double distance = 0.0;
        if (!shape->HitTest(x, y, &hitAttachment, &distance))
            return false;
        if (line) {
            if (WhollyContains(shape, line))
                return false;
            wxString candidateTop;
            if (line->GetFrom() && line->GetTo() &&
                TopContainerId(document, shape, candidateTop)) {
                wxString endTop;
                if ((TopContainerId(document, line->GetFrom(), endTop) &&
                     endTop == candidateTop) ||
                    (TopContainerId(document, line->GetTo(), endTop) && endTop == candidateTop))
                    return false;
            }
        }
        found = shape;
        foundAttachment = hitAttachment;
        return true;
    };
    // Handles stand above every shape. Only those that may stand at the
    // point are looked at: after a whole diagram was selected, most are not
    // made yet.
    ShapeDrawArea here;
    here.Add(ShapeExtent::Around(x, y, 0.0, 0.0));
    const std::vector<wxControlPoint*> handles = m_shapeDiagram->ControlPoints(&here);
    bool taken = false;
    for (auto it = handles.rbegin(); it != handles.rend() && !taken; ++it)
        taken = takes(*it);
    for (auto it = others.rbegin(); it != others.rend() && !taken; ++it)
        taken = takes(*it);
    if (attachment)
        *attachment = found ? foundAttachment : 0;
    return found;
}

void AX_Canvas::OnBeginDragLeft(double x, double y, int keys)
{
    m_bandStartX = x;
    m_bandStartY = y;
    if (keys & ShapeKey::kShift) {
        m_panMouseStart = m_mouseScreen;
        m_panScrollStart = GetViewStart();
        m_panning = true;
        ShowShapeStatus(_("Panning"));
        AX_Settings* settings = AX_Settings::Current();
        wxCursor* cursor = settings ? settings->GetCursor(AX_Settings::kSizingCursor) : nullptr;
        SetCursor(cursor ? *cursor : wxCursor(wxCURSOR_SIZING));
    } else {
        if (!m_view || !m_shapeDiagram)
            return;
        m_view->SelectAll(false);
        DrawRubberBand(x, y);
    }
    CaptureGestureMouse();
}

void AX_Canvas::OnDragLeft(bool draw, double x, double y, int)
{
    if (m_panning) {
        if (!draw)
            return;
        int ppuX = 0;
        int ppuY = 0;
        GetScrollPixelsPerUnit(&ppuX, &ppuY);
        int unitsX = PanningUnits(m_mouseScreen.x - m_panMouseStart.x, ppuX);
        int unitsY = PanningUnits(m_mouseScreen.y - m_panMouseStart.y, ppuY);
        AX_Settings* settings = AX_Settings::Current();
        if (settings && settings->switchMouse) {
            unitsX = -unitsX;
            unitsY = -unitsY;
        }
        Scroll(std::max(0, m_panScrollStart.x + unitsX), std::max(0, m_panScrollStart.y + unitsY));
        return;
    }
    DrawRubberBand(x, y);
}

void AX_Canvas::DrawRubberBand(double x, double y)
{
    ShapeCanvasDC dc(this);
    dc.SetLogicalFunction(wxINVERT);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(static_cast<int>(m_bandStartX), static_cast<int>(m_bandStartY),
                     static_cast<int>(x - m_bandStartX), static_cast<int>(y - m_bandStartY));
}

void AX_Canvas::OnEndDragLeft(double x, double y, int)
{
    ReleaseGestureMouse();
    if (m_panning) {
        m_panning = false;
        ShowShapeStatus(wxString());
        SetCursor(wxNullCursor);
        return;
    }
    if (!m_view || !m_shapeDiagram)
        return;
    const float left = static_cast<float>(std::min(m_bandStartX, x));
    const float right = static_cast<float>(std::max(m_bandStartX, x));
    const float top = static_cast<float>(std::min(m_bandStartY, y));
    const float bottom = static_cast<float>(std::max(m_bandStartY, y));
    {
        // The shapes are marked without drawing; the window then paints
        // where they changed, so that it knows it shows their handles (and
        // repaints them when they go).
        DrawingHold hold(*this);
        ShapeCanvasDC dc(this);
        // Selecting may add handles to the list: walk a copy.
        const std::vector<wxShape*> shapes(m_shapeDiagram->GetShapeList()->begin(),
                                           m_shapeDiagram->GetShapeList()->end());
        for (wxShape* shape : shapes) {
            if (shape->GetParent() || !IsPrimaryShape(shape))
                continue;
            const float cx = static_cast<float>(shape->GetX());
            const float cy = static_cast<float>(shape->GetY());
            if (cx >= left && cx <= right && cy >= top && cy <= bottom) {
                shape->Select(true, &dc);
                m_view->SetShapeSelected(shape, true);
            }
        }
    }
    RefreshChanges();
}

void AX_Canvas::AutoScrollStep(wxTimerEvent&)
{
    const wxPoint start = GetViewStart();
    wxPoint next = start;
    switch (m_scrollDirection) {
    case 1: next.y -= 2; break;
    case 2: next.y += 2; break;
    case 3: next.x -= 2; break;
    case 4: next.x += 2; break;
    default: break;
    }
    next.x = std::max(0, next.x);
    next.y = std::max(0, next.y);
    // The window's pixels move and only the strip uncovered is painted (the
    // drag's outline then stands where it belongs, see ScrollWindow).
    if (next != start)
        Scroll(next.x, next.y);
}
