/*
 * Gives deployment diagrams their tool table and their kind, which the window reports on
 * activation and the document hands to its base class; drawing and settings come from the shared
 * code.
 */
#include "diagrams/AX_DeploymentDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIDeploymentDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_DeploymentDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_DeploymentDiagView, AX_DiagramView);

void AX_MDIDeploymentDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Deployment);
}

const std::vector<PaletteTool>& AX_DeploymentDiagPalette::Tools()
{
    // One table serves every palette of this kind: it is filled once, on first use, and cannot be
    // changed through the reference returned.
    static const std::vector<PaletteTool> kTools = {
        {"Node", "symnode", InsertId::kNode},
        {"Component", "symcomponent", InsertId::kComponent},
        {"Artifact", "symartifact", InsertId::kArtifact},
        {"Interface", "syminterface", InsertId::kInterface},
        {"Association", "symassoc", InsertId::kAssociation},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Deployment", "symdeploy", InsertId::kDeployment},
        {"Manifestation", "symmanifest", InsertId::kManifestation},
        {"Realization", "symrealisat", InsertId::kRealization},
        {"Nesting link", "symnesting", InsertId::kNestingLink},
    };
    return kTools;
}

void AX_DeploymentDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

// The base class uses this kind for the label in the frame's corner and writes it to the model
// record with the settings.
AX_DeploymentDiagram::AX_DeploymentDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Deployment)
{
}
