/*
 * Ties the sequence diagram kind to its window, palette, document and view: an accepted activation
 * of the window reports the kind to DiagramWindows, and AddTools hands the table from Tools to the
 * palette.
 */
#include "diagrams/AX_SequenceDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDISequenceDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_SequenceDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_SequenceDiagView, AX_DiagramView);

void AX_MDISequenceDiagFrame::OnActivate(wxActivateEvent& event)
{
    // When ActivateView answers false, no kind is reported.
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Sequence);
}

const std::vector<PaletteTool>& AX_SequenceDiagPalette::Tools()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    // State/Invariant shares InsertId::kState with the state diagram's State tool, so a change to
    // that id touches both kinds.
    static const std::vector<PaletteTool> kTools = {
        {"Object", "symobjectlf", InsertId::kObject},
        {"Interaction use", "syminteruse", InsertId::kInteractionUse},
        {"Message (asynch)", "symmessageasy", InsertId::kAsynchMessage},
        {"Message to self (asynch)", "symmsgselfasy", InsertId::kAsynchMessageToSelf},
        {"Message", "symmessage", InsertId::kMessage},
        {"Return message", "symmsgreturn", InsertId::kReturnMessage},
        {"Message to self", "symmsgself", InsertId::kMessageToSelf},
        {"Create message", "symmsgcrea", InsertId::kCreateMessage},
        {"Destroy message", "symmsgdest", InsertId::kDestroyMessage},
        {"State/Invariant", "symsinvar", InsertId::kState},
        {"Stop", "symterminate", InsertId::kStop},
        {"Combined fragment", "symcfragment", InsertId::kCombinedFragment},
    };
    return kTools;
}

void AX_SequenceDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_SequenceDiagram::AX_SequenceDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Sequence)
{
}
