/*
 * Defines the class diagram's window, palette, document and view registration on top of the shared
 * diagram classes; what is special to the kind is the value reported on activation and the tool
 * table.
 */
#include "diagrams/AX_ClassDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"

wxIMPLEMENT_CLASS(AX_MDIClassDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ClassDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ClassDiagView, AX_DiagramView);

void AX_MDIClassDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Class);
}

const std::vector<PaletteTool>& AX_ClassDiagPalette::Tools()
{
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    static const std::vector<PaletteTool> kTools = {
        {"Package", "sympackage", InsertId::kPackage},
        {"Class", "symclass", InsertId::kClass},
        {"Interface", "syminterface", InsertId::kInterface},
        {"Collaboration", "symcollabor", InsertId::kCollaboration},
        {"Dependency", "symdepend", InsertId::kDependency},
        {"Association", "symassoc", InsertId::kAssociation},
        {"Aggregation", "symaggregate", InsertId::kAggregation},
        {"Composition", "symcomposite", InsertId::kComposition},
        {"Generalization", "symgeneral", InsertId::kGeneralization},
        {"Realization", "symrealisat", InsertId::kRealization},
        {"Nesting link", "symnesting", InsertId::kNestingLink},
    };
    return kTools;
}

void AX_ClassDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

// The kind passed here holds until ReadSettings replaces it with the one stored in the model
// record.
AX_ClassDiagram::AX_ClassDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Class)
{
}
