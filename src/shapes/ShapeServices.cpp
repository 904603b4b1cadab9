#include "shapes/ShapeServices.h"

#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/object.h>

#include <vector>

namespace {

IShapeShell g_doNothingShell;
IShapeShell* g_shell = nullptr;
bool g_exportMode = false;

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
    if (!shape)
        return false;
    static const char* const secondary[] = {"wxControlPoint",   "wxLabelShape",
                                            "AX_LifeLineShape", "AX_IconLabelShape",
                                            "AX_StopShape",     "AX_LinkMsgShape"};
    // Classes register before any shape exists: their records are looked up
    // once, not for every shape of every walk of a diagram (null for a class
    // the program does not have).
    static const std::vector<const wxClassInfo*> classes = [] {
        std::vector<const wxClassInfo*> found;
        for (const char* name : secondary)
            found.push_back(wxClassInfo::FindClass(name));
        return found;
    }();
    // The answer depends on the class alone: the last few classes asked
    // about keep theirs, as a diagram holds shapes of a handful of classes.
    struct Answer
    {
        const wxClassInfo* info;
        bool primary;
    };
    static Answer recent[4] = {};
    static size_t next = 0;
    const wxClassInfo* own = shape->GetClassInfo();
    for (const Answer& answer : recent)
        if (answer.info == own)
            return answer.primary;
    bool primary = true;
    for (const wxClassInfo* info : classes)
        if (info && own->IsKindOf(info))
            primary = false;
    recent[next] = {own, primary};
    next = (next + 1) % 4;
    return primary;
}

void SetCanvasDropTargetFactory(CanvasDropTargetFactory factory)
{
    DropTargetFactory() = std::move(factory);
}

wxDropTarget* MakeCanvasDropTarget(wxShapeCanvas* canvas)
{
    const CanvasDropTargetFactory& factory = DropTargetFactory();
    return factory ? factory(canvas) : nullptr;
}
