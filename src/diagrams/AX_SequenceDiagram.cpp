#include "diagrams/AX_SequenceDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDISequenceDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_SequenceDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_SequenceDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_SequenceDiagView, AX_DiagramView)
    EVT_MENU(125, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(196, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(190, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(191, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(166, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(167, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(168, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(172, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(173, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(127, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(149, AX_SequenceDiagView::OnInsertKindTool)
    EVT_MENU(148, AX_SequenceDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDISequenceDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Sequence);
}

const std::vector<PaletteTool>& AX_SequenceDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Object", "symobjectlf", 125},
        {"Interaction use", "syminteruse", 196},
        {"Message (asynch)", "symmessageasy", 190},
        {"Message to self (asynch)", "symmsgselfasy", 191},
        {"Message", "symmessage", 166},
        {"Return message", "symmsgreturn", 167},
        {"Message to self", "symmsgself", 168},
        {"Create message", "symmsgcrea", 172},
        {"Destroy message", "symmsgdest", 173},
        {"State/Invariant", "symsinvar", 127},
        {"Stop", "symterminate", 149},
        {"Combined fragment", "symcfragment", 148},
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
