#include "diagrams/AX_ComponentDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIComponentDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ComponentDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ComponentDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_ComponentDiagView, AX_DiagramView)
    EVT_MENU(142, AX_ComponentDiagView::OnInsertKindTool)
    EVT_MENU(143, AX_ComponentDiagView::OnInsertKindTool)
    EVT_MENU(121, AX_ComponentDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_ComponentDiagView::OnInsertKindTool)
    EVT_MENU(165, AX_ComponentDiagView::OnInsertKindTool)
    EVT_MENU(171, AX_ComponentDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIComponentDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Component);
}

const std::vector<PaletteTool>& AX_ComponentDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Component", "symcomponent", 142},
        {"Artifact", "symartifact", 143},
        {"Interface", "syminterface", 121},
        {"Dependency", "symdepend", 160},
        {"Realization", "symrealisat", 165},
        {"Nesting link", "symnesting", 171},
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
