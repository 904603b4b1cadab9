#include "diagrams/AX_CommunicationDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDICommunicationDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_CommunicationDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CommunicationDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_CommunicationDiagView, AX_DiagramView)
    EVT_MENU(125, AX_CommunicationDiagView::OnInsertKindTool)
    EVT_MENU(120, AX_CommunicationDiagView::OnInsertKindTool)
    EVT_MENU(175, AX_CommunicationDiagView::OnInsertKindTool)
    EVT_MENU(170, AX_CommunicationDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_CommunicationDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDICommunicationDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Communication);
}

const std::vector<PaletteTool>& AX_CommunicationDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Object", "symobject", 125},
        {"Class", "symclass", 120},
        {"Collaboration", "symcollabor", 175},
        {"Link", "symlink", 170},
        {"Dependency", "symdepend", 160},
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
