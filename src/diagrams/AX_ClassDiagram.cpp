#include "diagrams/AX_ClassDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIClassDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ClassDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ClassDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_ClassDiagView, AX_DiagramView)
    EVT_MENU(126, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(120, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(121, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(175, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(161, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(162, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(163, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(164, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(165, AX_ClassDiagView::OnInsertKindTool)
    EVT_MENU(171, AX_ClassDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIClassDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Class);
}

const std::vector<PaletteTool>& AX_ClassDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Package", "sympackage", 126},
        {"Class", "symclass", 120},
        {"Interface", "syminterface", 121},
        {"Collaboration", "symcollabor", 175},
        {"Dependency", "symdepend", 160},
        {"Association", "symassoc", 161},
        {"Aggregation", "symaggregate", 162},
        {"Composition", "symcomposite", 163},
        {"Generalization", "symgeneral", 164},
        {"Realization", "symrealisat", 165},
        {"Nesting link", "symnesting", 171},
    };
    return kTools;
}

void AX_ClassDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ClassDiagram::AX_ClassDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Class)
{
}
