#include "diagrams/AX_UseCaseDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIUseCaseDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_UseCaseDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_UseCaseDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_UseCaseDiagView, AX_DiagramView)
    EVT_MENU(123, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(124, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(147, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(194, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(195, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(161, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(164, AX_UseCaseDiagView::OnInsertKindTool)
    EVT_MENU(165, AX_UseCaseDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIUseCaseDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::UseCase);
}

const std::vector<PaletteTool>& AX_UseCaseDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Actor", "symactor", 123},
        {"Use case", "symusecase", 124},
        {"System boundary", "symsysbound", 147},
        {"Dependency", "symdepend", 160},
        {"Extend", "symextend", 194},
        {"Include", "syminclude", 195},
        {"Association", "symassoc", 161},
        {"Generalization", "symgeneral", 164},
        {"Realization", "symrealisat", 165},
    };
    return kTools;
}

void AX_UseCaseDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_UseCaseDiagram::AX_UseCaseDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::UseCase)
{
}
