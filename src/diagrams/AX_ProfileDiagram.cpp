#include "diagrams/AX_ProfileDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIProfileDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ProfileDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ProfileDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_ProfileDiagView, AX_DiagramView)
    EVT_MENU(198, AX_ProfileDiagView::OnInsertKindTool)
    EVT_MENU(199, AX_ProfileDiagView::OnInsertKindTool)
    EVT_MENU(200, AX_ProfileDiagView::OnInsertKindTool)
    EVT_MENU(201, AX_ProfileDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIProfileDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Profile);
}

const std::vector<PaletteTool>& AX_ProfileDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Profile", "symprofile", 198},
        {"Stereotype", "symmetastereo", 199},
        {"Metaclass", "symmetaclass", 200},
        {"Extension", "symextension", 201},
    };
    return kTools;
}

void AX_ProfileDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ProfileDiagram::AX_ProfileDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Profile)
{
}
