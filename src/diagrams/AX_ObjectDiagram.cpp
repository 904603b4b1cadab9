#include "diagrams/AX_ObjectDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIObjectDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ObjectDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ObjectDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_ObjectDiagView, AX_DiagramView)
    EVT_MENU(125, AX_ObjectDiagView::OnInsertKindTool)
    EVT_MENU(120, AX_ObjectDiagView::OnInsertKindTool)
    EVT_MENU(170, AX_ObjectDiagView::OnInsertKindTool)
    EVT_MENU(161, AX_ObjectDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_ObjectDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIObjectDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Object);
}

const std::vector<PaletteTool>& AX_ObjectDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Object", "symobject", 125},
        {"Class", "symclass", 120},
        {"Link", "symlink", 170},
        {"Association", "symassoc", 161},
        {"Dependency", "symdepend", 160},
    };
    return kTools;
}

void AX_ObjectDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ObjectDiagram::AX_ObjectDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Object)
{
}
