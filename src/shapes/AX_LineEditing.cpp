// Editing a relationship line with the mouse: its handles, pressing on a
// segment to put a new point there (or, in straight mode, to pick the segment
// up), dragging inner points and segments, and dragging an end onto another
// shape. The live line is never left changed by a drag: each finished edit
// is one undoable command that puts a prepared copy in place, and a drag that
// ends without its release puts the line back as it was.

#include "shapes/AX_BaseRelationshipShape.h"

#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MAssociation.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "model/MGeometry.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/brush.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

// How near a press must be to a segment to grab it.
constexpr double kGrabTolerance = 6.0;
// Handles are matched to points by position, with this much slack for floating-point differences.
constexpr double kSamePosition = 1e-5;

// Null without a canvas or a view; callers then give up the edit instead of changing the line
// outside a command.
AX_CommandProcessor* ProcessorOf(wxShapeCanvas* canvas, wxShape* shape)
{
    IDiagramView* view = canvas ? DiagramViewOf(shape) : nullptr;
    return view ? view->GetCommandProcessor() : nullptr;
}

double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

void SetCanvasCursor(wxShapeCanvas* canvas, AX_Settings::CursorIndex index, wxStockCursor stock)
{
    AX_Settings* settings = AX_Settings::Current();
    wxCursor* cursor = settings ? settings->GetCursor(index) : nullptr;
    canvas->SetCursor(cursor ? *cursor : wxCursor(stock));
}

bool IsInnerHandle(const wxLineControlPoint* handle)
{
    return handle->m_type == HandleKind::kLinePoint;
}

// The ends of the element behind a line follow the shapes it now joins.
void UpdateElementEnds(AX_MLineShape* line)
{
    // Works on the element saved with the line, not on one looked up in the model. Unless both
    // ends are model shapes, neither end is touched.
    MElement* element = line ? line->GetSavedElement() : nullptr;
    auto* from = dynamic_cast<AX_MShape*>(line ? line->GetFrom() : nullptr);
    auto* to = dynamic_cast<AX_MShape*>(line ? line->GetTo() : nullptr);
    if (!element || !from || !to)
        return;
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        association->m_end1.SetTypeUuid(from->GetElementUuid(), false);
        association->m_end2.SetTypeUuid(to->GetElementUuid(), false);
    } else if (auto* directed = dynamic_cast<MDirectedRelationship*>(element)) {
        directed->m_sourceUuid = from->GetElementUuid();
        directed->m_targetUuid = to->GetElementUuid();
    }
}

// A moved end obeys the connection rules of a new line of the same kind,
// which the drag made the handler's pending tool.
bool EndAccepted(AX_EvtHandler* handler, wxShape* other, wxShape* target, double y)
{
    return handler && other && target && handler->ValidateAttachment(other, target, y);
}

// A copy of the line for a command: the drag state stays with the live line.
AX_BaseRelationshipShape* CopyForCommand(AX_BaseRelationshipShape* line)
{
    auto* copy = dynamic_cast<AX_BaseRelationshipShape*>(line->CreateNewCopy(true, true));
    if (!copy)
        return nullptr;
    // The handle is one of the live line's; a copy that kept it would refer to a handle it does
    // not have.
    copy->m_dragHandle = nullptr;
    copy->m_segmentDrag = false;
    copy->SetLineKind(copy->GetLineKind());
    return copy;
}

// Ends a handle drag on every way out: the mouse is released, the dotted
// figures are gone and the diagram draws its line jumps everywhere again.
class HandleDragEnd
{
public:
    // Make this before the first return that follows the canvas check. It holds the canvas and not
    // the line, since a command may take the line off the diagram before the destructor runs.
    explicit HandleDragEnd(wxShapeCanvas* canvas) : m_canvas(canvas) {}
    ~HandleDragEnd()
    {
        if (!m_canvas)
            return;
        m_canvas->ReleaseGestureMouse();
        m_canvas->GetFeedbackLayer().Clear();
        if (IDiagramDocument* document = DiagramDocumentOf(m_canvas))
            document->SetJumpExclusionPoint(nullptr);
    }
    // A copy would run the whole clean-up a second time.
    HandleDragEnd(const HandleDragEnd&) = delete;
    HandleDragEnd& operator=(const HandleDragEnd&) = delete;

private:
    wxShapeCanvas* m_canvas;
};

} // namespace

// --- the point list ---

wxLinePointList::iterator AX_BaseRelationshipShape::InsertControlPoint(
    wxLinePointList::iterator before, const wxRealPoint& point)
{
    // Without a list there is no position to give back; the empty iterator must not be
    // dereferenced or compared with one of a real list.
    if (!m_lineControlPoints)
        return {};
    // Inserting leaves the other points at their addresses, which matters because handles hold
    // pointers to their points.
    return m_lineControlPoints->insert(before, point);
}

bool AX_BaseRelationshipShape::DeleteControlPoint(wxLinePointList::iterator node)
{
    wxLinePointList* points = m_lineControlPoints.get();
    // The two end points stay, so a line keeps at least two points: with (a, b, c) only b can go.
    // The test for end() has to come before std::next.
    if (!points || points->size() < 3 || node == points->end() || node == points->begin() ||
        std::next(node) == points->end())
        return false;
    points->erase(node);
    return true;
}

void AX_BaseRelationshipShape::SetControlPoints(wxLinePointList* points)
{
    m_lineControlPoints = std::make_unique<wxLinePointList>();
    if (!points)
        return;
    // Splicing moves the points over and leaves the caller's list empty, though the list object
    // stays with the caller. The old points are destroyed, so handles made for them must be made
    // anew.
    m_lineControlPoints->splice(m_lineControlPoints->end(), *points);
}

// Compares the handles' own positions, not the points they refer to. Where two handles share a
// place the first one is returned, and null means that no handle lies there.
wxLineControlPoint* AX_BaseRelationshipShape::FindControlPointHandle(double x, double y)
{
    for (wxControlPoint* control : GetControlPoints()) {
        auto* handle = dynamic_cast<wxLineControlPoint*>(control);
        if (handle && oglRoughlyEqual(handle->GetX(), x, kSamePosition) &&
            oglRoughlyEqual(handle->GetY(), y, kSamePosition))
            return handle;
    }
    return nullptr;
}

wxLinePointList::iterator AX_BaseRelationshipShape::FindNearestPoint(double x, double y)
{
    if (!m_lineControlPoints)
        return {};
    // Larger than any distance expected on a diagram; a point further away than this is not found.
    // The strict comparison below keeps the first of two equally near points, and an empty list
    // gives end().
    double nearest = 9999999.0;
    auto found = m_lineControlPoints->end();
    for (auto it = m_lineControlPoints->begin(); it != m_lineControlPoints->end(); ++it) {
        const double distance = std::hypot(it->x - x, it->y - y);
        if (distance < nearest) {
            nearest = distance;
            found = it;
        }
    }
    return found;
}

// --- the drag under way ---

void AX_BaseRelationshipShape::SaveDragStart()
{
    // The offsets and sides are saved along with the points because a drag in straight mode
    // rewrites them too; with the points alone, the next re-route would start from the dragged
    // values.
    DragStart start;
    if (m_lineControlPoints)
        start.points = *m_lineControlPoints;
    start.fromOffset = m_fromOffset;
    start.toOffset = m_toOffset;
    start.fromHoriz = m_fromHoriz;
    start.toHoriz = m_toHoriz;
    m_dragStart = std::move(start);
}

void AX_BaseRelationshipShape::RestoreDragStart()
{
    if (!m_dragStart)
        return;
    // Element-wise, so that the handles of points still there keep theirs.
    if (!m_lineControlPoints)
        m_lineControlPoints = std::make_unique<wxLinePointList>();
    *m_lineControlPoints = m_dragStart->points;
    m_fromOffset = m_dragStart->fromOffset;
    m_toOffset = m_dragStart->toOffset;
    m_fromHoriz = m_dragStart->fromHoriz;
    m_toHoriz = m_dragStart->toHoriz;
    // An empty snapshot means that no point drag is pending, so a second call does nothing, and
    // OnMoveMiddleControlPoint and the cancel path can tell the two cases apart.
    m_dragStart.reset();
}

void AX_BaseRelationshipShape::DrawDragOutline(wxDC& dc)
{
    // The line's own pen and brush are kept aside, since the outline is drawn by the line itself
    // with a dotted pen and no filling.
    const wxPen* pen = m_pen;
    const wxBrush* brush = m_brush;
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    SetPen(wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
    SetBrush(wxTRANSPARENT_BRUSH);
    // This fits the ends to the shapes as well as drawing, so the live line really changes during
    // the drag. That is why SaveDragStart has to come before the first outline.
    GetEventHandler()->OnMoveLink(dc, false);
    SetPen(pen);
    SetBrush(brush);
}

void AX_BaseRelationshipShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    wxLinePointList* points = m_lineControlPoints.get();
    auto* canvas = dynamic_cast<AX_Canvas*>(m_canvas);
    IDiagramView* view = m_canvas ? DiagramViewOf(this) : nullptr;
    if (!points || !m_canvas || !view)
        return;
    m_segmentDrag = false;
    ShapeCanvasDC dc(m_canvas);
    // Selecting comes first so that FindControlPointHandle has handles to search below.
    if (!Selected())
        Select(true, &dc);
    Erase(dc);

    const MPoint at{x, y};
    // Takes the first segment within the tolerance, counted from the from end; where two segments
    // meet, the earlier one wins.
    for (auto a = points->begin(); a != points->end() && std::next(a) != points->end(); ++a) {
        auto b = std::next(a);
        const MPoint start{a->x, a->y};
        const MPoint end{b->x, b->y};
        if (!IsPointNearSegment(&start, &end, at, kGrabTolerance))
            continue;
        if (m_maintainStraightLines) {
            // The handle of the segment's first point stands for the whole segment: DragPoint
            // moves that point and the one after it together.
            m_dragHandle = FindControlPointHandle(a->x, a->y);
            m_segmentDrag = true;
        } else if (AX_CommandProcessor* processor = view->GetCommandProcessor()) {
            // The command puts the new point in: the live line gets it back
            // only from the copy.
            auto added = InsertControlPoint(b, wxRealPoint(x, y));
            AX_BaseRelationshipShape* copy = CopyForCommand(this);
            // The point comes out even when copying failed. The copy was made while the point was
            // in, so the live line serves as the state before the edit and the copy as the state
            // after it.
            DeleteControlPoint(added);
            if (copy)
                processor->Submit(new AX_DiagramCommand(_("New line point"), m_canvas->GetDiagram(),
                                                        new AX_CommandState(kStateLinePoints,
                                                                            copy, this),
                                                        true),
                                  true);
            // Looked up by position because the command replaces the handles of the line; a handle
            // from before Submit could no longer be used.
            m_dragHandle = FindControlPointHandle(x, y);
        }
        break;
    }

    if (m_dragHandle) {
        if (canvas)
            canvas->StartDragging(x, y, 0, m_dragHandle);
        // The drag of the line itself ends at once. From here on the handle is what is being
        // dragged, and the OnSizing methods take over.
        OnEndDragLeft(x, y, keys, attachment);
        return;
    }
    // No handle came out of the press, so it counts as a plain click: the line, erased above, is
    // drawn again and reported to the view as selected.
    m_segmentDrag = false;
    m_canvas->Redraw(dc);
    view->SetShapeSelected(this, true);
}

void AX_BaseRelationshipShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y,
                                                     int keys, int attachment)
{
    (void)keys;
    (void)attachment;
    auto* handle = dynamic_cast<wxLineControlPoint*>(pt);
    auto* handler = dynamic_cast<AX_EvtHandler*>(GetEventHandler());
    if (!handle || !m_canvas || !handler)
        return;
    // MoveEnd checks the drop against this tool. The end and cancel methods clear it again.
    handler->SetPendingTool(m_lineKind);
    SetDisableLabel(true);
    ShapeCanvasDC dc(m_canvas);
    if (IDiagramDocument* document = DiagramDocumentOf(m_canvas)) {
        const wxRealPoint pressed(x, y);
        document->SetJumpExclusionPoint(&pressed);
    }

    if ((IsInnerHandle(handle) || m_segmentDrag) && handle->m_point) {
        // Has to come before DragPoint or DrawDragOutline, both of which change the points.
        SaveDragStart();
        EraseLinks(dc, 0);
        Erase(dc);
        // Taken before snapping. It lets a single point be put back where no snapshot of the whole
        // line exists.
        handle->m_originalPos = *handle->m_point;
        m_canvas->Snap(&x, &y);
        // Erasing the line may have wiped parts of the two shapes it touches, so they are drawn
        // again first.
        if (m_from && m_to) {
            m_from->GetEventHandler()->OnDraw(dc);
            m_from->GetEventHandler()->OnDrawContents(dc);
            m_to->GetEventHandler()->OnDraw(dc);
            m_to->GetEventHandler()->OnDrawContents(dc);
        }
        dc.SetLogicalFunction(wxINVERT);
        if (m_maintainStraightLines) {
            DragPoint(handle, x, y);
        } else {
            handle->SetX(NotBelowZero(x));
            handle->SetY(NotBelowZero(y));
            *handle->m_point = wxRealPoint(x, y);
        }
        DrawDragOutline(dc);
        SetCanvasCursor(m_canvas, AX_Settings::kHandCursor, wxCURSOR_HAND);
    } else if (handle->m_type == HandleKind::kLineEndFrom ||
               handle->m_type == HandleKind::kLineEndTo) {
        // MoveEnd refuses to move an end of a nesting link, and the cursor says so from the start.
        if (m_lineKind == LineKind::NestingLink)
            SetCanvasCursor(m_canvas, AX_Settings::kNoEntryCursor, wxCURSOR_NO_ENTRY);
        else if (g_oglBullseyeCursor)
            m_canvas->SetCursor(*g_oglBullseyeCursor);
        else
            m_canvas->SetCursor(wxCursor(wxCURSOR_BULLSEYE));
        // OnSizingEndDragLeft sets this cursor again after the drop.
        handle->m_oldCursor = wxSTANDARD_CURSOR;
    }
    // Paired with the release in HandleDragEnd, which the end and cancel methods both set up.
    m_canvas->CaptureGestureMouse();
}

void AX_BaseRelationshipShape::OnSizingDragLeft(wxControlPoint* pt, bool, double x, double y,
                                                int, int)
{
    auto* handle = dynamic_cast<wxLineControlPoint*>(pt);
    if (!m_lineControlPoints || !handle || !m_canvas)
        return;
    SetDisableLabel(true);
    if (dynamic_cast<AX_EvtHandler*>(GetEventHandler()))
        AX_EvtHandler::AutoScroll(dynamic_cast<AX_Canvas*>(m_canvas));
    ShapeCanvasDC dc(m_canvas);
    dc.SetLogicalFunction(wxINVERT);
    // Nothing changes while an end handle is dragged; the shape under it is looked for on release,
    // in MoveEnd. Scrolling at the edge has already been done by then, so it works for end handles
    // too.
    if ((!IsInnerHandle(handle) && !m_segmentDrag) || !handle->m_point)
        return;
    m_canvas->Snap(&x, &y);
    if (m_maintainStraightLines) {
        DragPoint(handle, x, y);
    } else {
        handle->SetX(NotBelowZero(x));
        handle->SetY(NotBelowZero(y));
        *handle->m_point = wxRealPoint(x, y);
        // A freely moved point gives up the kept offsets of both ends; the snapshot still has the
        // old ones.
        m_fromOffset = 0;
        m_toOffset = 0;
    }
    DrawDragOutline(dc);
}

void AX_BaseRelationshipShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int,
                                                   int)
{
    auto* handle = dynamic_cast<wxLineControlPoint*>(pt);
    // Held separately because the line may be off the diagram by the end of this method, while the
    // canvas is still needed.
    wxShapeCanvas* canvas = m_canvas;
    if (!canvas)
        return;
    HandleDragEnd end(canvas);
    auto* handler = dynamic_cast<AX_EvtHandler*>(GetEventHandler());
    // An event that brings no line handle counts as an abandoned drag: the line goes back to its
    // snapshot and no command is made.
    if (!handle) {
        SetDisableLabel(false);
        RestoreDragStart();
        m_segmentDrag = false;
        if (handler)
            handler->ClearPendingTool();
        return;
    }
    ShapeCanvasDC dc(canvas);
    SetDisableLabel(false);
    canvas->ReleaseGestureMouse();
    // The handle goes with the handles of the line when a command replaces
    // them: what is needed of it is taken now.
    const int type = handle->m_type;
    const bool movesPoint = (type == HandleKind::kLinePoint || m_segmentDrag) && handle->m_point;
    bool result = false;
    bool submitted = false;

    if (movesPoint) {
        canvas->SetCursor(wxNullCursor);
        // The same snapping as during the drag, so that the line ends up where the last outline
        // showed it.
        canvas->Snap(&x, &y);
        if (m_maintainStraightLines)
            DragPoint(handle, x, y);
        else
            *handle->m_point = wxRealPoint(x, y);
        // The handles go now, before the clean-up after the drop may take
        // points away under them; the clean-up is part of the command, so
        // that redo gives back exactly what the gesture left.
        handle = nullptr;
        if (Selected())
            Select(false, &dc);
        {
            // EndDropped tells Route to have the line re-routed once if it has to rebuild it as a
            // loop or without its bends. The scope ends before the command is made.
            RoutingModeScope dropped(RoutingMode::EndDropped);
            Route();
        }
        // The result stays false on purpose: after a point move this same line is still on the
        // diagram and is selected again below.
        submitted = SubmitPointMove();
    } else if (type == HandleKind::kLineEndFrom || type == HandleKind::kLineEndTo) {
        if (handle->m_oldCursor)
            canvas->SetCursor(*handle->m_oldCursor);
        const bool fromEnd = type == HandleKind::kLineEndFrom;
        // An end that joins no shape has nothing to move away from.
        if (fromEnd ? m_from != nullptr : m_to != nullptr)
            result = MoveEnd(dc, x, y, fromEnd);
        handle = nullptr;
    }
    // Not before MoveEnd, whose check of the new end needs the pending tool.
    if (handler)
        handler->ClearPendingTool();
    // Nothing is lost here: a point move has already used the snapshot in SubmitPointMove, and
    // dragging an end takes none.
    m_dragStart.reset();
    if (result) {
        // The line is off the diagram now: its copy took its place.
        m_segmentDrag = false;
        if (IDiagramDocument* document = DiagramDocumentOf(canvas))
            document->RefreshChanges(true);
        return;
    }
    // Selecting anew builds handles for the points the line has now.
    if (Selected())
        Select(false, &dc);
    m_segmentDrag = false;
    Select(true, &dc);
    // After a command the line already has the form that redo gives back; fitting it once more
    // could make the two differ.
    if (!submitted)
        GetEventHandler()->OnMoveLink(dc, true);
    canvas->RefreshChanges();
}

void AX_BaseRelationshipShape::OnSizingCancelDragLeft(wxControlPoint* pt, double, double, int,
                                                      int)
{
    wxShapeCanvas* canvas = m_canvas;
    if (!canvas)
        return;
    HandleDragEnd end(canvas);
    SetDisableLabel(false);
    if (auto* handler = dynamic_cast<AX_EvtHandler*>(GetEventHandler()))
        handler->ClearPendingTool();
    canvas->SetCursor(wxNullCursor);
    auto* handle = dynamic_cast<wxLineControlPoint*>(pt);
    // Read first, because RestoreDragStart empties the snapshot.
    const bool restore = m_dragStart.has_value();
    RestoreDragStart();
    m_segmentDrag = false;
    // Without a snapshot just the point of this handle goes back, to the position stored when the
    // drag began.
    if (handle && !restore && handle->m_point && IsInnerHandle(handle)) {
        handle->SetX(NotBelowZero(handle->m_originalPos.x));
        handle->SetY(NotBelowZero(handle->m_originalPos.y));
        *handle->m_point = handle->m_originalPos;
    }
    ShapeCanvasDC dc(canvas);
    if (restore && Selected()) {
        // The points may have changed in number: the handles are made anew.
        Select(false, &dc);
        Select(true, &dc);
    }
    GetEventHandler()->OnMoveLink(dc, false);
    canvas->RefreshChanges();
}

bool AX_BaseRelationshipShape::OnMoveMiddleControlPoint(wxDC& dc, wxControlPoint* pt,
                                                        const wxRealPoint& point)
{
    (void)dc;
    auto* handle = dynamic_cast<wxLineControlPoint*>(pt);
    AX_CommandProcessor* processor = ProcessorOf(m_canvas, this);
    if (!handle || !m_canvas || !processor)
        return false;
    // With a snapshot the whole line has to go back, since a drag in straight mode moves more than
    // one point. Otherwise the one point is handled below.
    if (m_dragStart)
        return SubmitPointMove();
    if (!handle->m_point)
        return false;
    // The point takes its new place just long enough for the copy to be made. Dragged from (40,
    // 40) to (60, 40), the copy holds (60, 40) and the live line is back at (40, 40) when the
    // command is submitted.
    handle->SetX(NotBelowZero(point.x));
    handle->SetY(NotBelowZero(point.y));
    *handle->m_point = point;
    AX_BaseRelationshipShape* copy = CopyForCommand(this);
    handle->SetX(NotBelowZero(handle->m_originalPos.x));
    handle->SetY(NotBelowZero(handle->m_originalPos.y));
    *handle->m_point = handle->m_originalPos;
    if (!copy)
        return false;
    processor->Submit(new AX_DiagramCommand(_("Move line point"), m_canvas->GetDiagram(),
                                            new AX_CommandState(kStateLineMove, copy, this), true),
                      true);
    return true;
}

bool AX_BaseRelationshipShape::SubmitPointMove()
{
    AX_CommandProcessor* processor = ProcessorOf(m_canvas, this);
    // Copied before the restore below, so the copy has the dragged form. If it fails, the live
    // line is still put back and false tells the caller that nothing was submitted.
    AX_BaseRelationshipShape* copy = processor ? CopyForCommand(this) : nullptr;
    // The live line goes back to where the drag began; the command gives it
    // the copy's form.
    RestoreDragStart();
    if (!copy)
        return false;
    processor->Submit(new AX_DiagramCommand(_("Move line point"), m_canvas->GetDiagram(),
                                            new AX_CommandState(kStateLineMove, copy, this), true),
                      true);
    return true;
}

// --- moving an end ---

bool AX_BaseRelationshipShape::MoveEnd(wxDC& dc, double x, double y, bool fromEnd)
{
    // An end is moved by exchange: a copy joined to the new shape takes the place of this line in
    // one command. True means that the command was submitted and this line is no longer the one on
    // the diagram; false means that it stayed.
    wxShapeCanvas* canvas = m_canvas;
    if (!canvas || m_lineKind == LineKind::NestingLink)
        return false;
    // The handles come off first, so that the search below does not find one of them under the
    // pointer.
    if (Selected())
        Select(false, &dc);
    auto* handler = dynamic_cast<AX_EvtHandler*>(GetEventHandler());
    wxShape* endShape = fromEnd ? m_from : m_to;
    wxShape* otherShape = fromEnd ? m_to : m_from;

    int newAttachment = 0;
    wxShape* target = canvas->FindFirstSensitiveShape(x, y, &newAttachment, ShapeOp::kDragLeft);
    // A line that stands for a model element cannot end on another line; with no target it goes
    // back through putBack.
    if (HasModelElement() && dynamic_cast<wxLineShape*>(target))
        target = nullptr;
    IDiagramView* view = DiagramViewOf(this);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    wxDiagram* diagram = canvas->GetDiagram();
    if (!view || !diagram || !processor)
        return false;
    // Dropping on a handle counts as dropping on the shape that the handle belongs to.
    if (auto* control = dynamic_cast<wxControlPoint*>(target)) {
        target = control->GetOwner();
        if (!target)
            return false;
    }

    // Returns false so that a refusal can be written as one return statement.
    auto putBack = [&]() {
        // The dotted figures of the drag are gone; the line stays as it was.
        canvas->GetFeedbackLayer().Clear();
        if (!Selected())
            Select(true, &dc);
        // The shapes move to where they already are; this changes no position and only has them
        // drawn again.
        for (wxShape* shape : {m_from, m_to})
            if (shape)
                shape->Move(dc, shape->GetX(), shape->GetY(), true);
        return false;
    };
    if (!target || !handler || !EndAccepted(handler, otherShape, target, y))
        return putBack();
    // The label of an icon stands for the shape it labels, so the line is joined to that shape.
    if (auto* label = dynamic_cast<AX_IconLabelShape*>(target); label && label->GetOwner())
        target = label->GetOwner();
    // Dropped on the shape where the end already is: there is nothing to undo, so no command is
    // made.
    if (target == endShape || (target == otherShape && m_from == m_to))
        return false;

    const wxString uuid = GetElementUuid();
    AX_ModelManager* manager = ShapeModelManager();
    MElement* element = manager && HasModelElement() ? manager->FindElement(uuid) : nullptr;
    // Looks two levels up. A relationship owned by class A, with A owned by package P, may not be
    // given an end on P. Lines without an element skip the check.
    if (auto* node = dynamic_cast<AX_MShape*>(target); node && element) {
        // A line may not end on the element that holds its own owner.
        MElement* owner = manager->FindElement(element->GetOwnerUuid());
        if (owner && !owner->GetOwnerUuid().empty() &&
            owner->GetOwnerUuid() == node->GetElementUuid())
            return false;
    }

    AX_BaseRelationshipShape* copy = CopyForCommand(this);
    if (!copy)
        return false;
    if (fromEnd) {
        copy->SetFrom(target);
        copy->SetAttachmentFrom(newAttachment);
    } else {
        copy->SetTo(target);
        copy->SetAttachmentTo(newAttachment);
    }
    copy->SetLineKind(copy->GetLineKind());

    // Undoing puts the element back from the saved copy of this line.
    if (element && !GetSavedElement())
        SetSavedElement(element->Clone());
    // The order of the states matters: lines attached to this one come off, this line goes, the
    // copy comes in, and then the attached lines return. They can be joined to the copy only once
    // it is there.
    auto* command = new AX_DiagramCommand(_("Move line end"), diagram, nullptr, true);
    Select(false, &dc);
    std::vector<wxLineShape*> attached;
    for (wxShape* shape : *diagram->GetShapeList()) {
        auto* line = dynamic_cast<wxLineShape*>(shape);
        // Takes lines that are on the canvas in their own right; children of another shape are
        // left to that shape.
        if (!line || line == this || !line->GetCanvas() || line->GetParent())
            continue;
        if (line->GetFrom() == this || line->GetTo() == this)
            attached.push_back(line);
    }
    for (wxLineShape* line : attached) {
        // Lines on this line come off with it and back on its copy; their
        // own elements stay as they are.
        auto* removal = new AX_CommandState(kStateCut, nullptr, line);
        removal->SetElementFlag(false);
        command->AddState(removal);
    }
    command->AddState(new AX_CommandState(kStateReplaceLineOld, nullptr, this));

    wxString oldOwner;
    wxString newOwner;
    if (copy->HasModelElement()) {
        // The copy needs an element of its own: changing the owner and the ends below must not
        // reach the one in the model before the command runs.
        if (element && !copy->GetSavedElement())
            copy->SetSavedElement(element->Clone());
        // Comes before the owner and the ends are written, so that it cannot overwrite them.
        copy->UpdateSavedElement();
        auto* node = dynamic_cast<AX_MShape*>(target);
        // The element of a line is owned by the element at its from end, so moving that end
        // changes the owner. Moving the to end leaves both owner strings empty.
        if (fromEnd && node && copy->GetSavedElement()) {
            oldOwner = copy->GetSavedElement()->GetOwnerUuid();
            newOwner = node->GetElementUuid();
            copy->GetSavedElement()->m_ownerUuid = newOwner;
        }
        UpdateElementEnds(copy);
    }
    if (manager)
        manager->SetModified(true);
    command->AddState(new AX_CommandState(kStateReplaceLineNew, copy, nullptr));

    for (wxLineShape* line : attached) {
        auto* lineCopy = dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true));
        if (!lineCopy)
            continue;
        // Both ends are tested, since either may be joined to this line. A copy still joined to it
        // would hang on a line that has left the diagram.
        if (lineCopy->GetFrom() == this)
            lineCopy->SetFrom(copy);
        if (lineCopy->GetTo() == this)
            lineCopy->SetTo(copy);
        auto* addition = new AX_CommandState(kStateAddLine, lineCopy, nullptr);
        addition->SetElementFlag(false);
        command->AddState(addition);
    }
    // The copy starts with no attached lines; the states added above bring them back one by one.
    copy->GetLines().clear();
    // From here on work with the local variables: the copy has taken the place of this line, and
    // the canvas, the uuid and the owners were read beforehand for that reason.
    processor->Submit(command, true);

    ShapeCanvasDC after(canvas);
    copy->GetEventHandler()->OnRerouteLink(after);
    // The tree can show the new place only after the command has run, so both the old and the new
    // owner are refreshed here.
    if (!oldOwner.empty())
        DiagramStore().RefreshTreeSubtree(oldOwner);
    if (!newOwner.empty())
        DiagramStore().RefreshTreeSubtree(newOwner);
    if (!uuid.empty())
        DiagramStore().UpdateTreeItem(uuid);
    return true;
}
