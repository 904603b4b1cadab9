#pragma once
// The drop target of every diagram canvas. It takes the "kvelement" texts
// dragged from the model tree or out of the palette: while the drag moves
// over the canvas the container under the pointer is highlighted (a small
// class shape serves as the probe that the containers are tried with), and
// on the drop the text goes to the canvas, which hands it to its view.

#include <wx/dnd.h>

#include <memory>

class AX_Canvas;
class AX_ClassShape;
class wxShapeCanvas;

class AX_DropTargetCanvas : public wxDropTarget
{
public:
    explicit AX_DropTargetCanvas(AX_Canvas* canvas);
    ~AX_DropTargetCanvas() override;

    // Starts from a cleared container record (no highlight is taken off).
    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult proposed) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed) override;
    // The highlight is taken off.
    void OnLeave() override;
    // "Failed to get drag and drop data" and no drop when the data cannot be
    // read; otherwise the text goes to the canvas.
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult proposed) override;

    AX_Canvas* GetCanvas() const { return m_canvas; }
    const AX_ClassShape* GetProbeShape() const { return m_probeShape.get(); }

    // The target the diagram windows get; installed by the application.
    static wxDropTarget* Make(wxShapeCanvas* canvas);

private:
    AX_Canvas* m_canvas;
    std::unique_ptr<AX_ClassShape> m_probeShape;
};
