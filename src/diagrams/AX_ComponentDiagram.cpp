/*
 * Ties the component kind to the shared window, palette and document classes, through the kind
 * reported on activation and a fixed table of tools.
 */
#include "diagrams/AX_ComponentDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIComponentDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ComponentDiagram, AX_Diagram);
// Unlike the two macros above, this one lets wxWidgets create the class by its name at run time,
// which is why the view needs a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(AX_ComponentDiagView, AX_DiagramView);

void AX_MDIComponentDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Component);
}

const std::vector<PaletteTool>& AX_ComponentDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Component", "symcomponent", InsertId::kComponent},
        {"Artifact", "symartifact", InsertId::kArtifact},
        {"Interface", "syminterface", InsertId::kInterface},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Realization", "symrealisat", InsertId::kRealization},
        {"Nesting link", "symnesting", InsertId::kNestingLink},
    };
    return kTools;
}

void AX_ComponentDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ComponentDiagram::AX_ComponentDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Component)
{
}
