/*
 * Gives the state machine kind its window, palette, document and view; the window reports the kind
 * when it is activated, and the palette takes its rows from the same table that Tools offers to
 * other callers.
 */
#include "diagrams/AX_StateDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIStateDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_StateDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_StateDiagView, AX_DiagramView);

void AX_MDIStateDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::StateMachine);
}

const std::vector<PaletteTool>& AX_StateDiagPalette::Tools()
{
    // Each row joins a label, a symbol name and an Insert id, so the three have to be changed
    // together. Terminate has the same symbol name as the sequence diagram's Stop but an id of its
    // own.
    static const std::vector<PaletteTool> kTools = {
        {"State", "symstate", InsertId::kState},
        {"Initial state", "syministate", InsertId::kInitialState},
        {"Final state", "symfinstate", InsertId::kFinalState},
        {"Shallow history", "symhisstate", InsertId::kShallowHistory},
        {"Deep history", "symhidstate", InsertId::kDeepHistory},
        {"Junction", "symjunction", InsertId::kJunction},
        {"Entry point", "symentrypnt", InsertId::kEntryPoint},
        {"Exit point", "symexitpnt", InsertId::kExitPoint},
        {"Choice", "symchoice", InsertId::kChoice},
        {"Terminate", "symterminate", InsertId::kTerminate},
        {"Transition", "symtransit", InsertId::kTransition},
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
