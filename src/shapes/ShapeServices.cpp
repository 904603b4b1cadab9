/*
 * Holds the process-wide hooks through which shapes reach the layers above them: the installed
 * shell, the export flag and the drop target factory. Calls to the main window go through
 * ShapeShell, which falls back to a do-nothing object, so its callers need no null test. The
 * document and view lookups instead walk from shape to canvas to diagram and give null as soon as
 * a link is absent.
 */
#include "shapes/ShapeServices.h"

#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/object.h>

#include <vector>

namespace {

IShapeShell g_doNothingShell;
IShapeShell* g_shell = nullptr;
bool g_exportMode = false;

// The factory is a function-local static, so it is built on first use and is ready even for a
// caller that runs during static initialisation.
CanvasDropTargetFactory& DropTargetFactory()
{
    static CanvasDropTargetFactory factory;
    return factory;
}

} // namespace

IShapeShell& ShapeShell()
{
    return g_shell ? *g_shell : g_doNothingShell;
}

// The result is null when the default was in use; passing it back restores exactly the earlier
// state.
IShapeShell* SetShapeShell(IShapeShell* shell)
{
    IShapeShell* previous = g_shell;
    g_shell = shell;
    return previous;
}

AX_ModelManager* ShapeModelManager()
{
    return ShapeShell().GetModelManager();
}

void ShowShapeStatus(const wxString& text)
{
    ShapeShell().SetStatusText(text);
}

IDiagramDocument* DiagramDocumentOf(const wxShapeCanvas* canvas)
{
    if (!canvas)
        return nullptr;
    // wxDiagram and IDiagramDocument are separate bases, so only a run-time cast can cross between
    // them; it gives null for a plain diagram or for no diagram.
    return dynamic_cast<IDiagramDocument*>(canvas->GetDiagram());
}

IDiagramDocument* DiagramDocumentOf(const wxShape* shape)
{
    return shape ? DiagramDocumentOf(shape->GetCanvas()) : nullptr;
}

IDiagramView* DiagramViewOf(const wxShape* shape)
{
    IDiagramDocument* document = DiagramDocumentOf(shape);
    return document ? document->GetView() : nullptr;
}

bool IsExportMode()
{
    return g_exportMode;
}

void SetExportMode(bool exporting)
{
    g_exportMode = exporting;
}

bool IsPrimaryShape(const wxShape* shape)
{
    // Handles, line labels, icon labels, lifelines, stop marks and the
    // message arrows of links belong to another shape.
    return shape && !KindCast<const wxControlPoint>(shape) &&
           !KindCast<const wxLabelShape>(shape) && !KindCast<const AX_IconLabelShape>(shape) &&
           !KindCast<const AX_LifeLineShape>(shape) && !KindCast<const AX_StopShape>(shape) &&
           !KindCast<const AX_LinkMsgShape>(shape);
}

void SetCanvasDropTargetFactory(CanvasDropTargetFactory factory)
{
    DropTargetFactory() = std::move(factory);
}

wxDropTarget* MakeCanvasDropTarget(wxShapeCanvas* canvas)
{
    const CanvasDropTargetFactory& factory = DropTargetFactory();
    // Calling an empty std::function throws, hence the test first.
    return factory ? factory(canvas) : nullptr;
}
