/*
 * Draws a transition as a line with an open arrow at its end and fills its two labels from the
 * model. RebuildText looks the transition up by the shape's uuid and composes the texts, while
 * OnDraw uses only the line's points and the arrows. When the lookup fails, an empty transition
 * shared by the shapes takes its place and the label is marked. Choosing the transition kind
 * replaces the saved element with a new one.
 */
#include "shapes/AX_TransitionShape.h"

#include "model/AX_ModelManager.h"
#include "model/MElementKindChange.h"
#include "model/MTransition.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_TransitionShape, AX_BaseRelationshipShape);

namespace {

constexpr double kArrowSize = 16.0;

// One object serves all failed lookups, so nothing may be written through the returned reference.
// The lambda keeps the AutoUuidOff guard alive just while the transition is built.
MTransition& EmptyTransition()
{
    static MTransition transition = [] {
        AutoUuidOff noUuid;
        return MTransition();
    }();
    return transition;
}

} // namespace

AX_TransitionShape::AX_TransitionShape()
{
    m_lineKind = LineKind::Transition;
}

AX_TransitionShape::~AX_TransitionShape() = default;

MElement* AX_TransitionShape::CreateMetaElement()
{
    return new MTransition;
}

// Other kinds are ignored and leave the shape as it is.
void AX_TransitionShape::SetLineKind(int kind)
{
    if (kind == LineKind::Transition)
        MakeTransition();
}

// Runs at every rebuild, so both ends are cleared first; otherwise the arrows would pile up.
void AX_TransitionShape::AddTransitionArrow()
{
    ClearArrowsAtPosition(0);
    ClearArrowsAtPosition(1);
    AddArrow(AX_RelationshipShape::kOpenArrow, 1, kArrowSize, 0.0, "Transition", nullptr, -1);
}

void AX_TransitionShape::MakeTransition()
{
    m_lineKind = LineKind::Transition;
    AddTransitionArrow();
    // The pointer takes over the old element and frees it on return, after its common parts have
    // been copied and the new element has been set.
    std::unique_ptr<MElement> old(GetSavedElement());
    MElement* created = CreateMetaElement();
    // The new transition keeps its own kind and texts; only what every
    // element has comes from the old one.
    if (old)
        AssignCommon(*created, *old);
    SetSavedElement(created);
}

void AX_TransitionShape::RefreshTransitionArrow()
{
    if (m_lineKind == LineKind::Transition)
        AddTransitionArrow();
}

// Both the class and the kind must match. A failure clears m_found but success does not set it, so
// RebuildText calls CheckMetaElement before this.
MTransition& AX_TransitionShape::GetTransition()
{
    AX_ModelManager* manager = ShapeModelManager();
    MElement* element = manager ? manager->FindElement(GetElementUuid()) : nullptr;
    if (auto* transition = dynamic_cast<MTransition*>(element);
        transition && transition->GetKind() == MKind::Transition)
        return *transition;
    m_found = false;
    return EmptyTransition();
}

void AX_TransitionShape::Copy(wxShape& copy)
{
    AX_BaseRelationshipShape::Copy(copy);
    auto* target = dynamic_cast<AX_TransitionShape*>(&copy);
    // Gives the copy an element of its own kind when the base copy left it without one.
    if (target && !target->GetSavedElement())
        target->SetSavedElement(target->CreateMetaElement());
}

void AX_TransitionShape::RebuildText(wxDC& dc)
{
    CheckMetaElement();
    RefreshTransitionArrow();
    const MTransition& transition = GetTransition();
    wxString top;
    if (!transition.m_stereotype.empty())
        top = "<<" + transition.m_stereotype + ">>";
    wxString constraints;
    FormatConstraints(*GetMetaElement(), constraints);
    if (!constraints.empty())
        top += (top.empty() ? wxString() : wxString("\n")) + constraints;

    // Trigger "press", guard "ready" and effect "start" give "press [ready] /" with "start" on a
    // second line; empty parts drop out with their marks.
    wxString label = transition.m_trigger;
    if (!transition.m_guard.empty())
        label += " [" + transition.m_guard + "]";
    if (!transition.m_effect.empty())
        label += " /\n" + transition.m_effect;
    if (!m_found)
        label += " (M)";

    // Region 0 takes the stereotype and constraints, region 1 the label, and further regions are
    // emptied so that no old text remains.
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        region->SetText(index == 0 ? top : index == 1 ? label : wxString());
    }
    for (int index = 0; index < GetNumberOfTextRegions() && index < kLabelCount; ++index)
        FormatText(dc, index == 0 ? top : index == 1 ? label : wxString(), index);
}

void AX_TransitionShape::OnDraw(wxDC& dc)
{
    // The end point is drawn on its own below, which needs at least one point.
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    std::vector<wxPoint> points;
    for (const wxRealPoint& point : *m_lineControlPoints)
        points.emplace_back(static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5));
    if (points.size() > 1)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    dc.DrawPoint(points.back());
    // A dashed line still gets arrows with solid strokes; the line's own pen is put back
    // afterwards.
    if (m_pen && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SOLID));
    DrawArrows(dc);
    if (m_pen)
        dc.SetPen(*m_pen);
}

void AX_TransitionShape::DrawEndSymbols(wxDC& dc, wxArrowHead* arrow, double x1, double y1,
                                        double, double, double anchorX, double anchorY,
                                        double shiftX, double shiftY)
{
    if (!arrow || arrow->GetType() != AX_RelationshipShape::kOpenArrow)
        return;
    const double s = arrow->GetArrowSize();
    double tipX = 0.0;
    double tipY = 0.0;
    double side1X = 0.0;
    double side1Y = 0.0;
    double side2X = 0.0;
    double side2Y = 0.0;
    // A head of size 16 is passed a width of 16 / 3, about 5.3. The shift is added to both points,
    // so it moves the head without turning it.
    oglGetArrowPoints(x1 + shiftX, y1 + shiftY, anchorX + shiftX, anchorY + shiftY, s, s / 3.0,
                      &tipX, &tipY, &side1X, &side1Y, &side2X, &side2Y);
    if (m_pen)
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SOLID));
    if (m_brush)
        dc.SetBrush(*m_brush);
    // Side, tip, side: the open polyline leaves out the back edge, which gives the open arrow.
    const wxPoint points[] = {{static_cast<int>(side1X), static_cast<int>(side1Y)},
                              {static_cast<int>(tipX), static_cast<int>(tipY)},
                              {static_cast<int>(side2X), static_cast<int>(side2Y)}};
    dc.DrawLines(3, points);
}
