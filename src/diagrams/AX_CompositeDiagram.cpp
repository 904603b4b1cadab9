#include "diagrams/AX_CompositeDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDICompositeDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_CompositeDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CompositeDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_CompositeDiagView, AX_DiagramView)
    EVT_MENU(120, AX_CompositeDiagView::OnInsertKindTool)
    EVT_MENU(142, AX_CompositeDiagView::OnInsertKindTool)
    EVT_MENU(175, AX_CompositeDiagView::OnInsertKindTool)
    EVT_MENU(140, AX_CompositeDiagView::OnInsertKindTool)
    EVT_MENU(141, AX_CompositeDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_CompositeDiagView::OnInsertKindTool)
    EVT_MENU(161, AX_CompositeDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDICompositeDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::CompositeStructure);
}

const std::vector<PaletteTool>& AX_CompositeDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Class", "symclass", 120},
        {"Component", "symcomponent", 142},
        {"Collaboration", "symcollabor", 175},
        {"Port", "symport", 140},
        {"Part", "sympart", 141},
        {"Dependency", "symdepend", 160},
        {"Association", "symassoc", 161},
    };
    return kTools;
}

void AX_CompositeDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_CompositeDiagram::AX_CompositeDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::CompositeStructure)
{
}
