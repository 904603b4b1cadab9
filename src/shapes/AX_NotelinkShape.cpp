/*
 * Draws the dotted tie between a note and another shape and handles the dropping of its ends.
 * Construction and any later setting of the kind both lead to MakeNoteLink, which strips arrow
 * heads and model element. When an end handle is released, the drag is cleaned up first and the
 * drop is then judged against the shape under the pointer. An accepted drop never edits this link:
 * a copy with the new end is settled and swapped in for it by a single command. A drop refused
 * once the link has been deselected goes through one common path that selects it again.
 */
#include "shapes/AX_NotelinkShape.h"

#include "model/MElement.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <cmath>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_NotelinkShape, AX_BaseRelationshipShape);

AX_NotelinkShape::AX_NotelinkShape()
{
    MakeNoteLink();
}

void AX_NotelinkShape::MakeNoteLink()
{
    StoreLineKind(LineKind::NoteLink);
    ClearArrowsAtPosition(ArrowEnd::kStart);
    ClearArrowsAtPosition(ArrowEnd::kEnd);
    // Deleting null does nothing and the pointer is cleared right after, so this may run any
    // number of times on the same link.
    delete m_savedElement;
    m_savedElement = nullptr;
    SetElementUuid(wxString());
    SetHasElement(false);
}

void AX_NotelinkShape::SetLineKind(int)
{
    MakeNoteLink();
}

void AX_NotelinkShape::OnDraw(wxDC& dc)
{
    wxLinePointList* list = GetLineControlPoints();
    if (!list || list->empty())
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    std::vector<wxPoint> points;
    points.reserve(list->size());
    // Adding 0.5 before the cut to int rounds coordinates from zero up to the nearest pixel: 10.6
    // gives 11, 10.4 gives 10.
    for (const wxRealPoint& point : *list)
        points.emplace_back(static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5));
    const wxColour colour = m_pen ? m_pen->GetColour() : wxNullColour;
    if (IsExportMode()) {
        // Printers and pictures do not draw dotted pens faithfully.
        DrawDottedPolyline(dc, static_cast<int>(points.size()), points.data());
    } else {
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
        dc.DrawLines(static_cast<int>(points.size()), points.data());
        // A wxDC line leaves out its final pixel, so the last point is set separately.
        dc.DrawPoint(points.back());
    }
    if (m_pen && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    DrawArrows(dc);
    if (m_pen)
        dc.SetPen(*m_pen);
}

void AX_NotelinkShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                           int attachment)
{
    // Only the two end handles are treated here; a handle in the middle of the line keeps the
    // inherited behaviour.
    auto* handle = wxDynamicCast(pt, wxLineControlPoint);
    if (!handle || (handle->GetType() != HandleKind::kLineEndFrom &&
                    handle->GetType() != HandleKind::kLineEndTo)) {
        AX_BaseRelationshipShape::OnSizingEndDragLeft(pt, x, y, keys, attachment);
        return;
    }
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    // The drag is wound up before the drop is judged, so no early return in OnDropLineEnd can
    // leave the mouse captured or feedback on the screen.
    canvas->ReleaseGestureMouse();
    canvas->SetCursor(wxNullCursor);
    canvas->GetFeedbackLayer().Clear();
    SetDisableLabel(false);
    ShapeCanvasDC dc(canvas);
    OnDropLineEnd(dc, x, y, keys, attachment,
                  handle->GetType() == HandleKind::kLineEndFrom ? ArrowEnd::kStart : ArrowEnd::kEnd);
}

bool AX_NotelinkShape::OnDropLineEnd(wxDC& dc, double x, double y, int, int, int whichEnd)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return false;
    if (Selected()) {
        Select(false, &dc);
        if (IDiagramView* view = DiagramViewOf(this))
            view->SetShapeSelected(this, false);
    }
    const bool fromEnd = whichEnd == ArrowEnd::kStart;
    // Shared exit for every refusal below: it selects the link again in both shape and view, and
    // moves both end shapes to where they already stand. It returns false so that callers can
    // return it directly.
    auto putBack = [&]() {
        Select(true, &dc);
        if (IDiagramView* view = DiagramViewOf(this))
            view->SetShapeSelected(this, true);
        for (wxShape* end : {GetFrom(), GetTo()})
            if (end)
                end->Move(dc, end->GetX(), end->GetY(), true);
        canvas->Refresh();
        return false;
    };

    int attachment = 0;
    wxShape* target = canvas->FindFirstSensitiveShape(x, y, &attachment, ShapeOp::kDragLeft);
    // A label stands for the shape that owns it, so dropping on the label ties the link to the
    // owner.
    if (auto* label = dynamic_cast<AX_IconLabelShape*>(target)) {
        target = label->GetOwner();
        if (!target)
            return putBack();
    }
    // `other` is the end that stays, `current` the one being replaced.
    wxShape* other = fromEnd ? GetTo() : GetFrom();
    wxShape* current = fromEnd ? GetFrom() : GetTo();
    const int currentAttachment = fromEnd ? GetAttachmentFrom() : GetAttachmentTo();
    auto* handler = dynamic_cast<AX_EvtHandler*>(GetEventHandler());
    IDiagramView* view = DiagramViewOf(this);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    // The same shape at the same attachment is no change and makes no undo step; the same shape at
    // another attachment goes on.
    if (!target || target == this || !other || !handler || !processor || !canvas->GetDiagram() ||
        (target == current && attachment == currentAttachment))
        return putBack();
    // The rules are those of drawing a new note link.
    handler->SetPendingTool(LineKind::NoteLink);
    // The from shape comes first in the call, so the dragged shape changes place with the end
    // moved. The pending tool is cleared before the answer is looked at, so neither outcome leaves
    // it set.
    const bool allowed = fromEnd ? handler->ValidateAttachment(target, other, y)
                                 : handler->ValidateAttachment(other, target, y);
    handler->ClearPendingTool();
    if (!allowed)
        return putBack();

    auto* copy = dynamic_cast<AX_NotelinkShape*>(CreateNewCopy(true, true));
    if (!copy)
        return putBack();
    copy->MakeNoteLink();
    if (fromEnd) {
        copy->SetFrom(target);
        copy->SetAttachmentFrom(attachment);
    } else {
        copy->SetTo(target);
        copy->SetAttachmentTo(attachment);
    }
    copy->GetLines().clear();
    // The ends are found from each other's points: they are settled now, so
    // that running the command again puts them at the same places.
    for (int round = 0; round < 20; ++round) {
        // The old points are taken by value because RecomputeEnds changes them. Rounds stop once
        // the four coordinate changes add up to less than 0.001, or after 20 rounds if the ends
        // never come to rest.
        const wxRealPoint first = copy->GetLineControlPoints()->front();
        const wxRealPoint last = copy->GetLineControlPoints()->back();
        copy->RecomputeEnds();
        const wxRealPoint& nowFirst = copy->GetLineControlPoints()->front();
        const wxRealPoint& nowLast = copy->GetLineControlPoints()->back();
        if (std::abs(nowFirst.x - first.x) + std::abs(nowFirst.y - first.y) +
                std::abs(nowLast.x - last.x) + std::abs(nowLast.y - last.y) <
            0.001)
            break;
    }
    // Cutting the old link and adding the new one are two states of one command, so a single undo
    // reverses both. Neither state concerns a model element, as a note link has none.
    auto* removal = new AX_CommandState(kStateCut, nullptr, this);
    removal->SetElementFlag(false);
    auto* addition = new AX_CommandState(kStateAddLineSelected, copy, nullptr);
    addition->SetElementFlag(false);
    auto* command = new AX_DiagramCommand(_("Move line end"), canvas->GetDiagram(), removal, true);
    command->AddState(addition);
    return processor->Submit(command, true);
}
