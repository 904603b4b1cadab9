/*
 * Holds the parts special to package diagrams. An activated window announces its kind so the
 * palette can follow, the palette adds its five rows through the base class, and the diagram is
 * built with the package kind.
 */
#include "diagrams/AX_PackageDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIPackageDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_PackageDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_PackageDiagView, AX_DiagramView);

void AX_MDIPackageDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Package);
}

const std::vector<PaletteTool>& AX_PackageDiagPalette::Tools()
{
    // The first text of a row is also the name looked up in the symbol table, so rewording it
    // changes what the tool places.
    static const std::vector<PaletteTool> kTools = {
        {"Package", "sympackage", InsertId::kPackage},
        {"Interface", "syminterface", InsertId::kInterface},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Realization", "symrealisat", InsertId::kRealization},
        {"Nesting link", "symnesting", InsertId::kNestingLink},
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
