#include "diagrams/AX_DeploymentDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIDeploymentDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_DeploymentDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_DeploymentDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_DeploymentDiagView, AX_DiagramView)
    EVT_MENU(144, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(142, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(143, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(121, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(161, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(192, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(193, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(165, AX_DeploymentDiagView::OnInsertKindTool)
    EVT_MENU(171, AX_DeploymentDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIDeploymentDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Deployment);
}

const std::vector<PaletteTool>& AX_DeploymentDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Node", "symnode", 144},
        {"Component", "symcomponent", 142},
        {"Artifact", "symartifact", 143},
        {"Interface", "syminterface", 121},
        {"Association", "symassoc", 161},
        {"Dependency", "symdepend", 160},
        {"Deployment", "symdeploy", 192},
        {"Manifestation", "symmanifest", 193},
        {"Realization", "symrealisat", 165},
        {"Nesting link", "symnesting", 171},
    };
    return kTools;
}

void AX_DeploymentDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_DeploymentDiagram::AX_DeploymentDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Deployment)
{
}
