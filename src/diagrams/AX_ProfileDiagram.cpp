/*
 * Supplies the profile diagram's window, palette, document and view: activating the window
 * announces the profile kind, and the palette fills its rows from one fixed table of tools.
 */
#include "diagrams/AX_ProfileDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIProfileDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ProfileDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ProfileDiagView, AX_DiagramView);

void AX_MDIProfileDiagFrame::OnActivate(wxActivateEvent& event)
{
    // The kind is announced only when ActivateView answers true, and it has to match the one the
    // document's constructor passes on.
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Profile);
}

const std::vector<PaletteTool>& AX_ProfileDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Profile", "symprofile", InsertId::kProfile},
        {"Stereotype", "symmetastereo", InsertId::kStereotype},
        {"Metaclass", "symmetaclass", InsertId::kMetaclass},
        {"Extension", "symextension", InsertId::kExtension},
    };
    return kTools;
}

void AX_ProfileDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ProfileDiagram::AX_ProfileDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Profile)
{
}
