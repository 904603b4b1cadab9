/*
 * Supplies what sets object diagrams apart from the other kinds: the window reports its kind when
 * activated, the palette passes a fixed tool list to the base class, and the diagram hands its
 * kind to the base constructor.
 */
#include "diagrams/AX_ObjectDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIObjectDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ObjectDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ObjectDiagView, AX_DiagramView);

void AX_MDIObjectDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Object);
}

const std::vector<PaletteTool>& AX_ObjectDiagPalette::Tools()
{
    // Row order decides the button ids, counted from 204: Object gets 204, Dependency 208.
    static const std::vector<PaletteTool> kTools = {
        {"Object", "symobject", InsertId::kObject},
        {"Class", "symclass", InsertId::kClass},
        {"Link", "symlink", InsertId::kLink},
        {"Association", "symassoc", InsertId::kAssociation},
        {"Dependency", "symdepend", InsertId::kDependency},
    };
    return kTools;
}

void AX_ObjectDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ObjectDiagram::AX_ObjectDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Object)
{
}
