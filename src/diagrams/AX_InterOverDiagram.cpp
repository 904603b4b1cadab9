#include "diagrams/AX_InterOverDiagram.h"

#include "diagrams/AX_ActivityDiagram.h"
#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIInterOverDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_InterOverDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_InterOverDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_InterOverDiagView, AX_DiagramView)
    EVT_MENU(196, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(185, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(186, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(187, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(188, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(133, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(134, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(180, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(182, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(183, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_InterOverDiagView::OnInsertKindTool)
    EVT_MENU(146, AX_InterOverDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIInterOverDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::InteractionOverview);
}

const std::vector<PaletteTool>& AX_InterOverDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Interaction use", "syminteruse", 196},
        {"Decision node", "symchoice", 185},
        {"Initial node", "syministate", 186},
        {"Activity final", "symfinstate", 187},
        {"Flow final", "symflowfinal", 188},
        {"Horizontal fork node", "symhfork", 133},
        {"Vertical fork node", "symvfork", 134},
        {"Region", "symregion", 180},
        {"Control flow", "symtransit", 182},
        {"Interrupt flow", "symintrflow", 183},
        {"Dependency", "symdepend", 160},
        {"Swimlane", "symswimlane", 146},
    };
    return kTools;
}

void AX_InterOverDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_InterOverDiagram::AX_InterOverDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::InteractionOverview)
{
}

void AX_InterOverDiagram::Redraw(wxDC& dc)
{
    DrawSwimlanes(*this, dc);
    AX_Diagram::Redraw(dc);
}
