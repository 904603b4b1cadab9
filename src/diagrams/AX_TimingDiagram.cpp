/*
 * Sets up the timing diagram's window, palette, document and view, with activation of the window
 * reporting the timing kind and a table of two lifeline tools filling the palette.
 */
#include "diagrams/AX_TimingDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDITimingDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_TimingDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_TimingDiagView, AX_DiagramView);

void AX_MDITimingDiagFrame::OnActivate(wxActivateEvent& event)
{
    // The report depends on ActivateView's answer, so that call has to come first.
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Timing);
}

const std::vector<PaletteTool>& AX_TimingDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"State lifeline", "symslifeline", InsertId::kStateLifeline},
        {"Value lifeline", "symvlifeline", InsertId::kValueLifeline},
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
