/*
 * Maps a diagram kind code to the concrete view, document, child window and palette classes that
 * serve it. A static table holds one row of function pointers per kind, filled in by a template
 * that takes the four classes; the public functions look up the row by its code and call through
 * it. The view has to be made first, because both the document and the child window are
 * constructed from it. An unknown code is not an error here: it gives null, an empty palette or an
 * empty tool list.
 */
#include "diagrams/DiagramKindClasses.h"

#include "diagrams/AX_ActivityDiagram.h"
#include "diagrams/AX_ClassDiagram.h"
#include "diagrams/AX_CommunicationDiagram.h"
#include "diagrams/AX_ComponentDiagram.h"
#include "diagrams/AX_CompositeDiagram.h"
#include "diagrams/AX_DeploymentDiagram.h"
#include "diagrams/AX_InterOverDiagram.h"
#include "diagrams/AX_ObjectDiagram.h"
#include "diagrams/AX_PackageDiagram.h"
#include "diagrams/AX_ProfileDiagram.h"
#include "diagrams/AX_SequenceDiagram.h"
#include "diagrams/AX_StateDiagram.h"
#include "diagrams/AX_TimingDiagram.h"
#include "diagrams/AX_UseCaseDiagram.h"
#include "model/MDiagramKind.h"

namespace {

// The four classes of one kind, made through plain functions.
struct KindClasses
{
    // The lookup key: Find compares this code and not the row's position in the table.
    int kind;
    // Points at the palette class's static Tools, so the tool list can be read without a toolbar
    // or a palette object.
    const std::vector<PaletteTool>& (*tools)();
    std::unique_ptr<AX_Palette> (*palette)(IPaletteToolbar* toolbar);
    // This and the next two makers return a new object at each call; the table neither keeps nor
    // deletes it.
    AX_DiagramView* (*view)();
    AX_Diagram* (*document)(AX_DiagramView* view);
    AX_MDIChildFrame* (*frame)(AX_DiagramView* view, wxMDIParentFrame* parent, wxWindowID id,
                               const wxString& title, const wxPoint& position,
                               const wxSize& size, long style);
};

// The parameters come in the order frame, palette, document, view, which differs from the order of
// the fields they fill.
template <class Frame, class Palette, class Document, class View>
KindClasses Classes(int kind)
{
    // The braces fill the fields by position, so this list must follow the struct. The lambdas
    // capture nothing, which lets them convert to plain function pointers, and they spell out the
    // base class as return type because a pointer to a function returning the derived class would
    // not convert.
    return {kind, &Palette::Tools,
            [](IPaletteToolbar* toolbar) -> std::unique_ptr<AX_Palette> {
                return std::make_unique<Palette>(toolbar);
            },
            []() -> AX_DiagramView* { return new View; },
            [](AX_DiagramView* view) -> AX_Diagram* { return new Document(view); },
            [](AX_DiagramView* view, wxMDIParentFrame* parent, wxWindowID id,
               const wxString& title, const wxPoint& position, const wxSize& size,
               long style) -> AX_MDIChildFrame* {
                return new Frame(view, parent, id, title, position, size, style);
            }};
}

// One row per kind code, in code order.
const std::vector<KindClasses>& AllKinds()
{
    // Built at the first call and kept for the rest of the run, so the row addresses that Find
    // returns stay valid.
    static const std::vector<KindClasses> kKinds = {
        Classes<AX_MDIClassDiagFrame, AX_ClassDiagPalette, AX_ClassDiagram, AX_ClassDiagView>(
            DiagramKind::Class),
        Classes<AX_MDICompositeDiagFrame, AX_CompositeDiagPalette, AX_CompositeDiagram,
                AX_CompositeDiagView>(DiagramKind::CompositeStructure),
        Classes<AX_MDIComponentDiagFrame, AX_ComponentDiagPalette, AX_ComponentDiagram,
                AX_ComponentDiagView>(DiagramKind::Component),
        Classes<AX_MDIDeploymentDiagFrame, AX_DeploymentDiagPalette, AX_DeploymentDiagram,
                AX_DeploymentDiagView>(DiagramKind::Deployment),
        Classes<AX_MDIObjectDiagFrame, AX_ObjectDiagPalette, AX_ObjectDiagram,
                AX_ObjectDiagView>(DiagramKind::Object),
        Classes<AX_MDIPackageDiagFrame, AX_PackageDiagPalette, AX_PackageDiagram,
                AX_PackageDiagView>(DiagramKind::Package),
        Classes<AX_MDIActivityDiagFrame, AX_ActivityDiagPalette, AX_ActivityDiagram,
                AX_ActivityDiagView>(DiagramKind::Activity),
        Classes<AX_MDISequenceDiagFrame, AX_SequenceDiagPalette, AX_SequenceDiagram,
                AX_SequenceDiagView>(DiagramKind::Sequence),
        Classes<AX_MDICommunicationDiagFrame, AX_CommunicationDiagPalette,
                AX_CommunicationDiagram, AX_CommunicationDiagView>(DiagramKind::Communication),
        Classes<AX_MDIInterOverDiagFrame, AX_InterOverDiagPalette, AX_InterOverDiagram,
                AX_InterOverDiagView>(DiagramKind::InteractionOverview),
        Classes<AX_MDITimingDiagFrame, AX_TimingDiagPalette, AX_TimingDiagram,
                AX_TimingDiagView>(DiagramKind::Timing),
        Classes<AX_MDIUseCaseDiagFrame, AX_UseCaseDiagPalette, AX_UseCaseDiagram,
                AX_UseCaseDiagView>(DiagramKind::UseCase),
        Classes<AX_MDIStateDiagFrame, AX_StateDiagPalette, AX_StateDiagram, AX_StateDiagView>(
            DiagramKind::StateMachine),
        Classes<AX_MDIProfileDiagFrame, AX_ProfileDiagPalette, AX_ProfileDiagram,
                AX_ProfileDiagView>(DiagramKind::Profile),
    };
    return kKinds;
}

// The result points into the static table, so it is not the caller's to delete; null means that no
// row has the code.
const KindClasses* Find(int kind)
{
    for (const KindClasses& row : AllKinds())
        if (row.kind == kind)
            return &row;
    return nullptr;
}

} // namespace

AX_DiagramView* CreateKindView(int kind)
{
    const KindClasses* row = Find(kind);
    if (!row)
        return nullptr;
    AX_DiagramView* view = row->view();
    // The row's maker takes no arguments, so the kind code is passed to the view here, before the
    // caller gets it.
    view->BindKindInsertIds(kind);
    return view;
}

// The view must exist already and should be of the same kind, since nothing here compares the two.
AX_Diagram* CreateKindDocument(int kind, AX_DiagramView* view)
{
    const KindClasses* row = Find(kind);
    return row ? row->document(view) : nullptr;
}

AX_MDIChildFrame* CreateKindFrame(int kind, AX_DiagramView* view, wxMDIParentFrame* parent,
                                  wxWindowID id, const wxString& title,
                                  const wxPoint& position, const wxSize& size, long style)
{
    const KindClasses* row = Find(kind);
    return row ? row->frame(view, parent, id, title, position, size, style) : nullptr;
}

std::unique_ptr<AX_Palette> CreateKindPalette(int kind, IPaletteToolbar* toolbar)
{
    if (const KindClasses* row = Find(kind))
        return row->palette(toolbar);
    // An unknown kind still gets a palette object on the toolbar, so the result needs no test for
    // null.
    return std::make_unique<AX_EmptyPalette>(toolbar);
}

const std::vector<PaletteTool>& KindPaletteTools(int kind)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<PaletteTool> kNone;
    const KindClasses* row = Find(kind);
    return row ? row->tools() : kNone;
}
