#include "diagrams/AX_StateDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIStateDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_StateDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_StateDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_StateDiagView, AX_DiagramView)
    EVT_MENU(127, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(129, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(130, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(131, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(132, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(137, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(138, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(139, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(135, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(184, AX_StateDiagView::OnInsertKindTool)
    EVT_MENU(169, AX_StateDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIStateDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::StateMachine);
}

const std::vector<PaletteTool>& AX_StateDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"State", "symstate", 127},
        {"Initial state", "syministate", 129},
        {"Final state", "symfinstate", 130},
        {"Shallow history", "symhisstate", 131},
        {"Deep history", "symhidstate", 132},
        {"Junction", "symjunction", 137},
        {"Entry point", "symentrypnt", 138},
        {"Exit point", "symexitpnt", 139},
        {"Choice", "symchoice", 135},
        {"Terminate", "symterminate", 184},
        {"Transition", "symtransit", 169},
    };
    return kTools;
}

void AX_StateDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_StateDiagram::AX_StateDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::StateMachine)
{
}
