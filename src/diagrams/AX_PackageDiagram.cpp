#include "diagrams/AX_PackageDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIPackageDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_PackageDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_PackageDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_PackageDiagView, AX_DiagramView)
    EVT_MENU(126, AX_PackageDiagView::OnInsertKindTool)
    EVT_MENU(121, AX_PackageDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_PackageDiagView::OnInsertKindTool)
    EVT_MENU(165, AX_PackageDiagView::OnInsertKindTool)
    EVT_MENU(171, AX_PackageDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIPackageDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Package);
}

const std::vector<PaletteTool>& AX_PackageDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Package", "sympackage", 126},
        {"Interface", "syminterface", 121},
        {"Dependency", "symdepend", 160},
        {"Realization", "symrealisat", 165},
        {"Nesting link", "symnesting", 171},
    };
    return kTools;
}

void AX_PackageDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_PackageDiagram::AX_PackageDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Package)
{
}
