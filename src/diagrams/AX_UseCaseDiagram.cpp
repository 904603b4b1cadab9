/*
 * Provides the use case diagram's window, palette, document and view: the window reports its kind
 * on activation, and the palette is filled from a table that pairs its tools with Insert ids.
 */
#include "diagrams/AX_UseCaseDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIUseCaseDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_UseCaseDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_UseCaseDiagView, AX_DiagramView);

void AX_MDIUseCaseDiagFrame::OnActivate(wxActivateEvent& event)
{
    // The kind named here and the one given to AX_Diagram in the constructor have to stay the
    // same.
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::UseCase);
}

const std::vector<PaletteTool>& AX_UseCaseDiagPalette::Tools()
{
    // The table lives as long as the program, so callers may keep the reference that is returned.
    static const std::vector<PaletteTool> kTools = {
        {"Actor", "symactor", InsertId::kActor},
        {"Use case", "symusecase", InsertId::kUseCase},
        {"System boundary", "symsysbound", InsertId::kSystemBoundary},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Extend", "symextend", InsertId::kExtend},
        {"Include", "syminclude", InsertId::kInclude},
        {"Association", "symassoc", InsertId::kAssociation},
        {"Generalization", "symgeneral", InsertId::kGeneralization},
        {"Realization", "symrealisat", InsertId::kRealization},
    };
    return kTools;
}

void AX_UseCaseDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_UseCaseDiagram::AX_UseCaseDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::UseCase)
{
}
