/*
 * Supplies what sets communication diagrams apart from the shared diagram classes: the kind their
 * window reports when activated, the palette's tool table and the kind given to the document.
 */
#include "diagrams/AX_CommunicationDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDICommunicationDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_CommunicationDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CommunicationDiagView, AX_DiagramView);

void AX_MDICommunicationDiagFrame::OnActivate(wxActivateEvent& event)
{
    // The kind is reported only when ActivateView returns true; otherwise this handler leaves the
    // diagram windows alone.
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Communication);
}

const std::vector<PaletteTool>& AX_CommunicationDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Object", "symobject", InsertId::kObject},
        {"Class", "symclass", InsertId::kClass},
        {"Collaboration", "symcollabor", InsertId::kCollaboration},
        {"Link", "symlink", InsertId::kLink},
        {"Dependency", "symdepend", InsertId::kDependency},
    };
    return kTools;
}

void AX_CommunicationDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_CommunicationDiagram::AX_CommunicationDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Communication)
{
}
