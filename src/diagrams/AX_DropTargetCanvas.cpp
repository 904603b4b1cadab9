/*
 * Turns drag events over a diagram canvas into calls on its view and canvas. Make builds the
 * target for a canvas of the right class; entering resets the container record, each move tries
 * the probe shape at the pointer, and a drop passes the carried text on. The proposed drag result
 * is returned unchanged except when the drop fails.
 */
#include "diagrams/AX_DropTargetCanvas.h"

#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_DnDMElementDataObject.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ClassShape.h"
#include "shapes_framework/ShapeCanvasDC.h"

#include <wx/log.h>

AX_DropTargetCanvas::AX_DropTargetCanvas(AX_Canvas* canvas)
    : wxDropTarget(new AX_DnDMElementDataObject), m_canvas(canvas),
      m_probeShape(std::make_unique<AX_ClassShape>())
{
    m_probeShape->SetAutosize(false);
    m_probeShape->SetX(100.0);
    m_probeShape->SetY(100.0);
    m_probeShape->SetSize(20.0, 20.0, true);
}

AX_DropTargetCanvas::~AX_DropTargetCanvas() = default;

wxDropTarget* AX_DropTargetCanvas::Make(wxShapeCanvas* canvas)
{
    auto* diagramCanvas = wxDynamicCast(canvas, AX_Canvas);
    return diagramCanvas ? new AX_DropTargetCanvas(diagramCanvas) : nullptr;
}

wxDragResult AX_DropTargetCanvas::OnEnter(wxCoord x, wxCoord y, wxDragResult proposed)
{
    ResetDropTarget(false);
    return OnDragOver(x, y, proposed);
}

wxDragResult AX_DropTargetCanvas::OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed)
{
    auto* view = m_canvas ? dynamic_cast<AX_DiagramView*>(m_canvas->GetView()) : nullptr;
    if (!m_probeShape || !view)
        return proposed;
    ShapeCanvasDC dc(m_canvas);
    // Containers are looked up in diagram coordinates, so the pointer's window position is
    // converted first.
    const wxRealPoint at = view->DeviceToDiagram(x, y);
    view->HighlightDropContainer(dc, m_probeShape.get(), at.x, at.y);
    return proposed;
}

void AX_DropTargetCanvas::OnLeave()
{
    ResetDropTarget(true);
}

wxDragResult AX_DropTargetCanvas::OnData(wxCoord x, wxCoord y, wxDragResult proposed)
{
    // GetData() fills the data object from the drop, so it has to succeed before the text is read.
    if (!GetData() || !m_canvas) {
        wxLogError("Failed to get drag and drop data");
        return wxDragNone;
    }
    // The cast holds because the constructor installed this type as the data object.
    const auto* data = static_cast<AX_DnDMElementDataObject*>(GetDataObject());
    m_canvas->HandleDrop(x, y, data->GetText());
    return proposed;
}
