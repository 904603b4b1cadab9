/*
 * Draws a message arrow that belongs to a link, passes mouse clicks on to that link and lets the
 * user drag the arrow to a new place. The direction flag decides both which shaft end carries the
 * head and which of the link's two stored positions a drop changes. A drag must start in
 * OnBeginDragLeft, which records the grab offset that OnEndDragLeft later uses through
 * DragPosition. The drop then becomes a plain move, an immediate change of the link or an undoable
 * command, depending on whether a link and a command processor exist.
 */
#include "shapes/AX_LinkMsgShape.h"

#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_LinkMsgShape, wxRectangleShape);

namespace {

// The comparison is written so that a NaN also yields 0.0.
double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

wxPoint Truncated(const wxRealPoint& point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

// Adding 0.5 before the cast gives the nearest pixel for coordinates from zero up: 10.6 becomes 11
// here, but 10 in Truncated.
wxPoint Rounded(const wxRealPoint& point)
{
    return {static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5)};
}

} // namespace

AX_LinkMsgShape::AX_LinkMsgShape() : wxRectangleShape(0.0, 0.0) {}

AX_LinkMsgShape::AX_LinkMsgShape(AX_LinkShape* link, bool back)
    : wxRectangleShape(0.0, 0.0), m_direction(back), m_link(link)
{
}

AX_LinkMsgShape::~AX_LinkMsgShape()
{
    // The link is called through a raw pointer, so it must still be alive, or m_link be null, when
    // the arrow is destroyed.
    if (m_link)
        m_link->ForgetArrow(this);
}

void AX_LinkMsgShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    if (style.GetFont())
        SetFont(style.GetFont(), 0);
}

void AX_LinkMsgShape::SetSize(double width, double height, bool recursive)
{
    wxRectangleShape::SetSize(std::max(width, kMinimumSize), std::max(height, kMinimumSize),
                              recursive);
}

void AX_LinkMsgShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    auto* target = dynamic_cast<AX_LinkMsgShape*>(&copy);
    if (!target)
        return;
    target->m_direction = m_direction;
    target->m_flat = m_flat;
    target->m_async = m_async;
    // Only the pointer is copied, so the copy refers to the same link as the original until it is
    // given another.
    target->m_link = m_link;
    target->m_shaftStart = m_shaftStart;
    target->m_shaftEnd = m_shaftEnd;
}

void AX_LinkMsgShape::Select(bool, wxDC*)
{
    // The arrow stands for its link: it is never selected itself.
}

// --- drawing ---

void AX_LinkMsgShape::OnDraw(wxDC& dc)
{
    // An arrow follows the visibility of its link; one without a link is drawn regardless.
    if (m_link && !m_link->IsShown())
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    dc.DrawLine(Rounded(m_shaftStart), Rounded(m_shaftEnd));

    // With a shaft from (0,0) to (30,0), the head sits at (30,0) normally and at (0,0) when
    // m_direction is set.
    const wxRealPoint& tail = m_direction ? m_shaftEnd : m_shaftStart;
    const wxRealPoint& head = m_direction ? m_shaftStart : m_shaftEnd;
    wxRealPoint tip;
    wxRealPoint side1;
    wxRealPoint side2;
    oglGetArrowPoints(tail.x, tail.y, head.x, head.y, kHeadLength, kHeadHalfWidth, &tip.x, &tip.y,
                      &side1.x, &side1.y, &side2.x, &side2.y);
    dc.SetBrush(*wxBLACK_BRUSH);
    wxPoint points[3];
    if (m_async) {
        // Half a head: from the tip to one side and back along the shaft.
        wxRealPoint middle;
        // Going one half-width from side1 towards side2 lands midway between them, on the line of
        // the shaft.
        oglGetPointOnLine(side1.x, side1.y, side2.x, side2.y, kHeadHalfWidth, &middle.x,
                          &middle.y);
        points[0] = Truncated(tip);
        points[1] = Truncated(side1);
        points[2] = Truncated(middle);
    } else {
        // The tip goes in the middle so that the open variant, drawn as a polyline, forms a V
        // through it.
        points[0] = Truncated(side1);
        points[1] = Truncated(tip);
        points[2] = Truncated(side2);
    }
    if (!m_flat) {
        oglDrawPolygon(dc, 3, points);
    } else if (m_async) {
        dc.DrawLine(points[0], points[1]);
    } else {
        dc.DrawLines(3, points);
        // A line drawn by wxDC may leave out its end pixel, so the last one is set separately.
        dc.DrawPoint(points[2]);
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

// --- clicks go to the link ---

void AX_LinkMsgShape::OnLeftClick(double x, double y, int keys, int)
{
    // Going through the event handler lets any handler pushed onto the link see the click. The
    // attachment is replaced by 0 because the incoming one refers to the arrow, not the link.
    if (m_link)
        m_link->GetEventHandler()->OnLeftClick(x, y, keys, 0);
}

void AX_LinkMsgShape::OnLeftDoubleClick(double x, double y, int keys, int)
{
    if (m_link)
        m_link->GetEventHandler()->OnLeftDoubleClick(x, y, keys, 0);
}

void AX_LinkMsgShape::OnRightClick(double x, double y, int keys, int)
{
    if (m_link)
        m_link->GetEventHandler()->OnRightClick(x, y, keys, 0);
}

// --- dragging beside another segment ---

wxRealPoint AX_LinkMsgShape::DragPosition(double x, double y) const
{
    double xx = x + m_dragOffset.x;
    double yy = y + m_dragOffset.y;
    if (wxShapeCanvas* canvas = GetCanvas())
        canvas->Snap(&xx, &yy);
    return {xx, yy};
}

void AX_LinkMsgShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    if (m_link)
        canvas->Refresh(true);
    // Keeps the grabbed spot under the cursor: an arrow at (100,50) grabbed at (104,53) stores
    // (-4,-3), so a release at (204,153) gives (200,150) before snapping.
    m_dragOffset = wxRealPoint(GetX() - x, GetY() - y);
    // The framework draws the dotted outline on the feedback layer, at the
    // same snapped offset position.
    wxRectangleShape::OnBeginDragLeft(x, y, keys, attachment);
    AX_Settings* settings = AX_Settings::Current();
    wxCursor* cursor = settings ? settings->GetCursor(AX_Settings::kHandCursor) : nullptr;
    canvas->SetCursor(cursor ? *cursor : wxCursor(wxCURSOR_HAND));
}

void AX_LinkMsgShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    if (!GetCanvas())
        return;
    wxRectangleShape::OnDragLeft(draw, x, y, keys, attachment);
}

void AX_LinkMsgShape::OnCancelDragLeft(double, double, int, int)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    // Dragging has only drawn an outline on the feedback layer, so cancelling needs no position to
    // be restored.
    canvas->ReleaseGestureMouse();
    canvas->GetFeedbackLayer().Clear();
    canvas->SetCursor(wxNullCursor);
}

void AX_LinkMsgShape::OnEndDragLeft(double x, double y, int, int)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    canvas->ReleaseGestureMouse();
    canvas->GetFeedbackLayer().Clear();
    canvas->SetCursor(wxNullCursor);
    const wxRealPoint at = DragPosition(x, y);
    // Clamping comes after snapping, so a drop at x = -12 ends at 0 whatever the grid does.
    const wxRealPoint dropped(NotBelowZero(at.x), NotBelowZero(at.y));
    if (!m_link) {
        ShapeCanvasDC dc(canvas);
        Move(dc, dropped.x, dropped.y, true);
        return;
    }
    IDiagramView* view = DiagramViewOf(m_link);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    if (!processor) {
        // Without an undo history the arrow moves at once.
        ShapeCanvasDC dc(canvas);
        m_link->Select(false, &dc);
        SetX(dropped.x);
        SetY(dropped.y);
        m_link->PlaceMessageArrow(*this);
        m_link->RefreshMessageArrows();
        // The link ends up selected even if it was not before the drag.
        m_link->Select(true, &dc);
        return;
    }
    // The move is a change of the link (the arrow's position is the link's),
    // made on a copy and taken back by one undo.
    const wxRealPoint settled = m_link->SettleArrow(m_direction, dropped);
    const wxRealPoint& current = m_direction ? m_link->m_backPos : m_link->m_toPos;
    // A drop that settles where the arrow already was submits no command, which keeps empty steps
    // out of the undo history.
    if (settled == current) {
        canvas->Refresh(true);
        return;
    }
    auto* copy = dynamic_cast<AX_LinkShape*>(m_link->CreateNewCopy(true, true));
    if (!copy)
        return;
    (m_direction ? copy->m_backPos : copy->m_toPos) = settled;
    processor->Submit(new AX_DiagramCommand("Move message arrow", canvas->GetDiagram(),
                                            new AX_CommandState(kStateLinePoints, copy, m_link)));
    canvas->Refresh(true);
}
