/*
 * Builds the view, document, window and canvas of one diagram and ties them together. Both ways of
 * building check the kind, make the view, then the document that is given this view, then the
 * frame and the canvas inside it, and finish in Link, which needs view, document and canvas to
 * exist. The way for open diagrams adds menus, sizes and showing; the one for export uses a plain
 * frame that it does not show.
 */
#include "diagrams/AX_DiagramFactory.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/DiagramKindClasses.h"
#include "diagrams/DiagramWindows.h"
#include "model/AX_ConfigRec.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"

#include <wx/frame.h>

namespace {

bool IsKnownKind(int kind)
{
    return kind >= DiagramKind::Class && kind <= DiagramKind::Profile;
}

// Canvas and document know each other; the grid follows the settings.
void Link(AX_DiagramView& view, AX_Diagram& document, AX_Canvas& canvas, const wxString& uuid)
{
    view.SetCanvas(&canvas);
    canvas.SetDiagram(&document);
    document.SetCanvas(&canvas);
    document.SetUuid(uuid);
    // Without settings the document keeps its own grid. A gridStyle other than 0 or 1 changes the
    // spacing but leaves snapping as it was.
    if (const AX_ConfigRec* settings = AX_ConfigRec::Current()) {
        document.SetGridSpacing(settings->gridSpacing);
        if (settings->gridStyle == 0)
            document.SetSnapToGrid(false);
        else if (settings->gridStyle == 1)
            document.SetSnapToGrid(true);
    }
}

} // namespace

AX_Diagram* AX_DiagramFactory::CreateDiagram(int kind, const wxString& uuid)
{
    if (!IsKnownKind(kind))
        return nullptr;
    AX_DiagramView* view = CreateKindView(kind);
    AX_Diagram* document = CreateKindDocument(kind, view);
    view->SetDiagram(document);
    wxMenu* editMenu = nullptr;
    AX_MDIChildFrame* frame = DiagramWindows().CreateDiagramFrame(kind, view, &editMenu);
    if (!frame) {
        delete view;
        return nullptr;
    }
    view->SetFrame(frame);
    // The tab fills the diagram area. The frame and its canvas take that size
    // at once: laid out at the default size, the canvas is too small for its
    // scroll bars until the frame's first size event.
    if (wxWindow* area = frame->GetParent())
        frame->SetSize(area->GetClientSize());
    AX_Canvas* canvas = DiagramWindows().CreateDiagramCanvas(view, frame);
    canvas->SetSize(frame->GetClientSize());
    Link(*view, *document, *canvas, uuid);
    // The menu comes from CreateDiagramFrame through the pointer passed to it. It is handed over
    // before SetMenuStrings, which updates the entries of that menu.
    view->GetCommandProcessor()->SetEditMenu(editMenu);
    view->GetCommandProcessor()->SetMenuStrings();
    frame->Show();
    DiagramWindows().LayoutPanes();
    frame->Refresh();
    return document;
}

AX_Diagram* AX_DiagramFactory::CreateDiagramForExport(int kind, const wxString& uuid)
{
    if (!IsKnownKind(kind))
        return nullptr;
    AX_DiagramView* view = CreateKindView(kind);
    AX_Diagram* document = CreateKindDocument(kind, view);
    view->SetDiagram(document);
    // The frame has no parent, so it does not go away with another window and stays until the
    // caller destroys it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "DUMM", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_FRAME_STYLE, "frame");
    view->SetFrame(frame);
    AX_Canvas* canvas = DiagramWindows().CreateDiagramCanvas(view, frame);
    Link(*view, *document, *canvas, uuid);
    return document;
}
