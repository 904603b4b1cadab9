/*
 * Adapts the shared diagram classes to composite structure diagrams, with a tool table for the
 * palette and the kind that window and document pass on.
 */
#include "diagrams/AX_CompositeDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDICompositeDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_CompositeDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CompositeDiagView, AX_DiagramView);

void AX_MDICompositeDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::CompositeStructure);
}

const std::vector<PaletteTool>& AX_CompositeDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Class", "symclass", InsertId::kClass},
        {"Component", "symcomponent", InsertId::kComponent},
        {"Collaboration", "symcollabor", InsertId::kCollaboration},
        {"Port", "symport", InsertId::kPort},
        {"Part", "sympart", InsertId::kPart},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Association", "symassoc", InsertId::kAssociation},
    };
    return kTools;
}

void AX_CompositeDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

// The base class tests the view for null before it uses its zooms or tunes sizes, so the document
// can exist without one.
AX_CompositeDiagram::AX_CompositeDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::CompositeStructure)
{
}
