/*
 * Sets up the activity kind of diagram and draws its swimlanes beneath the other shapes.
 * Activating the window reports the kind to the shared diagram windows, and the palette takes its
 * rows from one table. Computing the swimlanes' output length stores nothing: the caller has to
 * pass the result to the setter before it takes effect.
 */
#include "diagrams/AX_ActivityDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes_framework/wxControlPoint.h"

#include <algorithm>

wxIMPLEMENT_CLASS(AX_MDIActivityDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ActivityDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ActivityDiagView, AX_DiagramView);

void AX_MDIActivityDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Activity);
}

const std::vector<PaletteTool>& AX_ActivityDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Activity", "symactivity", InsertId::kActivity},
        {"Action", "symaction", InsertId::kAction},
        {"Accept event action", "symactrecv", InsertId::kAcceptEventAction},
        {"Send signal action", "symactsend", InsertId::kSendSignalAction},
        {"Initial node", "syministate", InsertId::kInitialNode},
        {"Activity final", "symfinstate", InsertId::kActivityFinal},
        {"Flow final", "symflowfinal", InsertId::kFlowFinal},
        {"Decision node", "symchoice", InsertId::kDecisionNode},
        {"Horizontal fork node", "symhfork", InsertId::kHorizontalForkNode},
        {"Vertical fork node", "symvfork", InsertId::kVerticalForkNode},
        {"Object node", "symobjenode", InsertId::kObjectNode},
        {"Region", "symregion", InsertId::kRegion},
        {"Control flow", "symtransit", InsertId::kControlFlow},
        {"Object flow", "symobjflow", InsertId::kObjectFlow},
        {"Interrupt flow", "symintrflow", InsertId::kInterruptFlow},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Swimlane", "symswimlane", InsertId::kSwimlane},
    };
    return kTools;
}

void AX_ActivityDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ActivityDiagram::AX_ActivityDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Activity)
{
}

namespace {

bool IsSwimlane(const wxShape* shape)
{
    return dynamic_cast<const AX_SwimlaneShape*>(shape) != nullptr;
}

bool IsHandle(const wxShape* shape)
{
    return shape && shape->IsKindOf(wxCLASSINFO(wxControlPoint));
}

} // namespace

void DrawSwimlanes(AX_Diagram& diagram, wxDC& dc)
{
    for (wxShape* shape : *diagram.GetShapeList())
        if (shape && !shape->GetParent() && shape->IsShown() && IsSwimlane(shape))
            shape->Draw(dc);
}

void AX_ActivityDiagram::Redraw(wxDC& dc)
{
    // This has to come first: the base pass leaves out swimlanes not marked as drawn with the
    // diagram, and what is drawn later covers them.
    DrawSwimlanes(*this, dc);
    AX_Diagram::Redraw(dc);
}

double AX_ActivityDiagram::ComputeSwimlaneOutputLength()
{
    double length = 200.0;
    for (wxShape* shape : *GetShapeList()) {
        // Swimlanes are left out because the length is meant for them, and handles because they
        // come and go with the selection, which would change the result.
        if (!shape || !shape->IsShown() || IsSwimlane(shape) || IsHandle(shape))
            continue;
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxMax(&width, &height);
        // Adds the full height to the centre, not half of it: a shape centred at 300 and 80 high
        // ends at 340 but counts as 380, which makes the result 420. With no shape to count the
        // result is 240.
        length = std::max(length, shape->GetY() + height);
    }
    return length + 40.0;
}

void AX_ActivityDiagram::SetSwimlaneOutputLength(double length)
{
    // The value is static, so it holds for the swimlanes of every open diagram until the next
    // call.
    AX_SwimlaneShape::SetOutputLength(length);
}

double AX_ActivityDiagram::GetSwimlaneOutputLength()
{
    return AX_SwimlaneShape::GetOutputLength();
}
