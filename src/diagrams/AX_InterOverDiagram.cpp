/*
 * Supplies what sets the interaction overview diagram apart from the shared diagram classes: its
 * window reports its own kind on activation, its palette lists its tools, and its drawing adds
 * swimlanes. Each palette row joins a label, a symbol name and the insert id of the element.
 */
#include "diagrams/AX_InterOverDiagram.h"

#include "diagrams/AX_ActivityDiagram.h"
#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIInterOverDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_InterOverDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_InterOverDiagView, AX_DiagramView);

void AX_MDIInterOverDiagFrame::OnActivate(wxActivateEvent& event)
{
    // A window without a view, or whose view is closing, is not reported as activated.
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::InteractionOverview);
}

const std::vector<PaletteTool>& AX_InterOverDiagPalette::Tools()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<PaletteTool> kTools = {
        {"Interaction use", "syminteruse", InsertId::kInteractionUse},
        {"Decision node", "symchoice", InsertId::kDecisionNode},
        {"Initial node", "syministate", InsertId::kInitialNode},
        {"Activity final", "symfinstate", InsertId::kActivityFinal},
        {"Flow final", "symflowfinal", InsertId::kFlowFinal},
        {"Horizontal fork node", "symhfork", InsertId::kHorizontalForkNode},
        {"Vertical fork node", "symvfork", InsertId::kVerticalForkNode},
        {"Region", "symregion", InsertId::kRegion},
        {"Control flow", "symtransit", InsertId::kControlFlow},
        {"Interrupt flow", "symintrflow", InsertId::kInterruptFlow},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Swimlane", "symswimlane", InsertId::kSwimlane},
    };
    return kTools;
}

void AX_InterOverDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_InterOverDiagram::AX_InterOverDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::InteractionOverview)
{
}

void AX_InterOverDiagram::Redraw(wxDC& dc)
{
    // Swimlanes are drawn first so that the shapes painted by the base class lie on top of them.
    DrawSwimlanes(*this, dc);
    AX_Diagram::Redraw(dc);
}
