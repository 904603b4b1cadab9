/*
 * Draws the cross that ends an object's lifeline and keeps it tied to that object. The vertical
 * place lives in the owner as m_stopY; the mark copies it in FollowOwner and has no lasting place
 * of its own. A move writes the new place straight to the owner, while a mouse drop submits it as
 * a command that can be undone. Both pass through StopPosition, which keeps the mark below the
 * object's start and its messages.
 */
#include "shapes/AX_StopShape.h"

#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_StopShape, AX_BoxShape);

namespace {

int Rounded(double value)
{
    return static_cast<int>(value + 0.5);
}

double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

// The lowest place of a stop mark on the object's lifeline at or below y.
double StopPosition(const AX_ObjectShape& owner, double y)
{
    // A creation height of 0 means none is set, and the object's own y counts instead. For an
    // object at y = 40 with a message limit of 90, a drop at 30 gives the largest of 30, 60 and
    // 95, so the mark goes to 95.
    const double base = owner.m_creationY != 0.0 ? owner.m_creationY : owner.GetY();
    return NotBelowZero(std::max({y, base + 20.0, owner.GetBottomMessageLimit(true, true) + 5.0}));
}

} // namespace

// The owner is only pointed to, not owned, and may be null; the mark then stays where it is put.
AX_StopShape::AX_StopShape(AX_ObjectShape* owner) : m_owner(owner)
{
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 2, wxPENSTYLE_SOLID));
    SetBrush(wxTRANSPARENT_BRUSH);
    SetSize(kSize, kSize);
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetName("0");
    region->SetFormatMode(0);
    AddRegion(region);
    SetSize(kSize, kSize);
    SetAttachmentMode(0);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
    FollowOwner();
}

AX_StopShape::~AX_StopShape() = default;

// The size asked for is ignored: the mark is always kSize in both directions, and each call also
// puts it back on its owner.
void AX_StopShape::SetSize(double, double, bool)
{
    m_width = kSize;
    m_height = kSize;
    SetAttachmentSize(kSize, kSize);
    FollowOwner();
}

void AX_StopShape::FollowOwner()
{
    if (!m_owner)
        return;
    SetX(NotBelowZero(m_owner->GetX()));
    SetY(NotBelowZero(m_owner->m_stopY));
}

namespace {

// The three handle offsets from the mark's centre: above it, right and left.
void StopHandleOffsets(AX_StopShape& stop, wxRealPoint offsets[3])
{
    double width = 0.0;
    double height = 0.0;
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    stop.GetBoundingBoxMin(&width, &height);
    stop.GetBoundingBoxMax(&maxWidth, &maxHeight);
    // Each handle lies 4 outside the mark, since (height + 8) / 2 is half the height plus 4. There
    // is none below.
    offsets[0] = wxRealPoint(0.0, -(height + 8.0) / 2.0);
    offsets[1] = wxRealPoint(maxWidth - width + (width + 8.0) / 2.0, 0.0);
    offsets[2] = wxRealPoint(-(width + 8.0) / 2.0, 0.0);
}

} // namespace

void AX_StopShape::MakeControlPoints()
{
    if (!m_canvas)
        return;
    wxRealPoint offsets[3];
    StopHandleOffsets(*this, offsets);
    // The order must match the offsets: the first handle is above, the next two are right and
    // left.
    const int kinds[3] = {HandleKind::kVertical, HandleKind::kHorizontal, HandleKind::kHorizontal};
    for (int i = 0; i < 3; ++i) {
        auto* point =
            new wxControlPoint(m_canvas, this, kHandleSize, offsets[i].x, offsets[i].y, kinds[i]);
        AddControlPoint(point);
    }
}

void AX_StopShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
    if (m_controlPoints.empty())
        return;
    wxRealPoint offsets[3];
    StopHandleOffsets(*this, offsets);
    // Relies on the handles still being in the order MakeControlPoints added them; the size test
    // covers a shorter list.
    for (size_t i = 0; i < 3 && i < m_controlPoints.size(); ++i) {
        m_controlPoints[i]->m_xoffset = offsets[i].x;
        m_controlPoints[i]->m_yoffset = offsets[i].y;
    }
}

void AX_StopShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    // The copy points to the same object as the original, so both marks follow one lifeline.
    if (auto* target = wxDynamicCast(&copy, AX_StopShape))
        target->m_owner = m_owner;
}

void AX_StopShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    dc.DrawLine(Rounded(left), Rounded(top), Rounded(right), Rounded(bottom));
    dc.DrawLine(Rounded(left), Rounded(bottom), Rounded(right), Rounded(top));
}

void AX_StopShape::OnEndMoveFrom(double, double)
{
    if (!m_owner)
        return;
    // Sideways movement is dropped: the mark returns to the object's x and keeps just its height.
    SetX(NotBelowZero(m_owner->GetX()));
    SetY(StopPosition(*m_owner, GetY()));
    // Stored back in the owner, or the next FollowOwner would return the mark to its old place.
    m_owner->m_stopY = GetY();
}

void AX_StopShape::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = GetCanvas();
    // Done before any of the returns below, so that the mouse is not left captured.
    if (canvas)
        canvas->ReleaseGestureMouse();
    IDiagramView* view = DiagramViewOf(this);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    // Without a canvas, an owner or a command processor no undoable change can be made, so the
    // drop is handled like that of an ordinary box.
    if (!canvas || !m_owner || !processor) {
        AX_BoxShape::OnEndDragLeft(x, y, keys, attachment);
        return;
    }
    canvas->GetFeedbackLayer().Clear();
    double xx = x;
    double yy = y;
    canvas->Snap(&xx, &yy);
    // The drop is a change of the object: its stop position, taken back by
    // one undo.
    const double stopY = StopPosition(*m_owner, yy);
    // A drop that ends at the old place submits no command, so it adds no empty step to undo.
    if (stopY == m_owner->m_stopY) {
        canvas->Refresh();
        return;
    }
    // The new position goes into a copy of the object. The owner itself is not changed here; that
    // is left to the command.
    wxShape* copy = m_owner->CreateNewCopy(true, true);
    auto* object = dynamic_cast<AX_ObjectShape*>(copy);
    if (!object) {
        // A copy of the wrong type reaches no command, so it has to be freed here.
        delete copy;
        return;
    }
    object->m_stopY = stopY;
    processor->Submit(new AX_DiagramCommand("Move stop", canvas->GetDiagram(),
                                            new AX_CommandState(kStateProperties, object,
                                                                m_owner)));
    if (IDiagramDocument* document = DiagramDocumentOf(canvas))
        document->Refresh(false);
    canvas->Refresh();
}
