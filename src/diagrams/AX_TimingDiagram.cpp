#include "diagrams/AX_TimingDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDITimingDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_TimingDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_TimingDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_TimingDiagView, AX_DiagramView)
    EVT_MENU(150, AX_TimingDiagView::OnInsertKindTool)
    EVT_MENU(151, AX_TimingDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDITimingDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Timing);
}

const std::vector<PaletteTool>& AX_TimingDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"State lifeline", "symslifeline", 150},
        {"Value lifeline", "symvlifeline", 151},
    };
    return kTools;
}

void AX_TimingDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_TimingDiagram::AX_TimingDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Timing)
{
}
