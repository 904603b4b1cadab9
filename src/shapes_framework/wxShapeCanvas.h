#pragma once
// The scrolled window that shows one diagram. It finds the shape under the
// pointer, tells a click from a drag, tracks each drag from start to end and
// routes every step to the shape's handler chain or to its own canvas-level
// operations. Drag feedback lives in its feedback layer, painted over the
// diagram after each repaint; the mouse is captured through one guarded
// helper, and losing the capture cancels the gesture.

#include "shapes_framework/ShapeDrawArea.h"
#include "shapes_framework/ShapeFeedbackLayer.h"

#include <wx/scrolwin.h>

#include <optional>

class wxDiagram;
class wxShape;

class wxShapeCanvas : public wxScrolledWindow
{
public:
    // The simple border stands where a retained-window bit has no meaning.
    wxShapeCanvas(wxWindow* parent = nullptr, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxBORDER_SIMPLE);
    ~wxShapeCanvas() override;

    void SetDiagram(wxDiagram* diagram) { m_shapeDiagram = diagram; }
    wxDiagram* GetDiagram() const { return m_shapeDiagram; }

    virtual void OnLeftClick(double x, double y, int keys = 0);
    virtual void OnLeftDoubleClick(double x, double y, int keys = 0);
    virtual void OnRightClick(double x, double y, int keys = 0);
    virtual void OnDragLeft(bool draw, double x, double y, int keys = 0);
    virtual void OnBeginDragLeft(double x, double y, int keys = 0);
    virtual void OnEndDragLeft(double x, double y, int keys = 0);
    virtual void OnDragRight(bool draw, double x, double y, int keys = 0);
    virtual void OnBeginDragRight(double x, double y, int keys = 0);
    virtual void OnEndDragRight(double x, double y, int keys = 0);
    // A canvas-level drag that ended without its release.
    virtual void OnCancelDragLeft(double x, double y, int keys = 0);
    virtual void OnCancelDragRight(double x, double y, int keys = 0);
    virtual wxShape* FindShape(double x, double y, int* attachment, wxClassInfo* info = nullptr,
                               wxShape* notImage = nullptr);
    virtual void AddShape(wxShape* object, wxShape* addAfter = nullptr);
    virtual void InsertShape(wxShape* object);
    virtual void RemoveShape(wxShape* object);
    virtual bool GetQuickEditMode();
    virtual void Redraw(wxDC& dc);
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnMouseEvent(wxMouseEvent& event);

    void Snap(double* x, double* y);
    wxShape* FindFirstSensitiveShape(double x, double y, int* newAttachment, int op);

    // Ends the gesture under way without its release: the feedback is taken
    // away, the handler (or the canvas) is told the drag was cancelled, the
    // mouse is released and the drag state is reset.
    virtual void CancelGesture();

    // Paints what the paint event paints (the cleared background, the diagram
    // and the feedback layer) on any context; the diagram only where it meets
    // the area.
    void PaintTo(wxDC& dc, const ShapeDrawArea& area = ShapeDrawArea::Everything());

    // The part of the diagram the window's update region shows, in diagram
    // units, as the paint under way is to repaint it.
    ShapeDrawArea UpdateArea() const;
    // The part of the diagram the window shows now, in diagram units, with
    // the same margin for rounding; none while the window has no size.
    std::optional<ShapeExtent> VisibleExtent() const;
    // The window's rectangle that shows the box of the diagram, in pixels of
    // the window, a pixel wider on every side for rounding.
    wxRect DeviceRect(const ShapeExtent& box) const;
    // The window repaints what it shows of the area (all of it for
    // everything), and nothing else.
    void RefreshDiagramArea(const ShapeDrawArea& area);
    // The window repaints what changed in the diagram since it was last
    // shown (see wxDiagram::TakeChanges).
    void RefreshChanges();
    // While a ChangesHold lives, asking for the changes to be repainted only
    // notes it; the outermost hold repaints them once as it ends. A command
    // that changes shapes in several steps, each asking for a repaint,
    // compares the diagram with what it showed once instead of after each.
    class ChangesHold
    {
    public:
        explicit ChangesHold(wxShapeCanvas& canvas) : m_canvas(canvas) { ++m_canvas.m_changesHeld; }
        ~ChangesHold()
        {
            if (--m_canvas.m_changesHeld == 0 && m_canvas.m_changesPending) {
                m_canvas.m_changesPending = false;
                m_canvas.RefreshChanges();
            }
        }
        ChangesHold(const ChangesHold&) = delete;
        ChangesHold& operator=(const ChangesHold&) = delete;

    private:
        wxShapeCanvas& m_canvas;
    };

    // Captures the mouse for a gesture unless it is already captured for one;
    // a window not shown on screen is not captured.
    void CaptureGestureMouse();
    // Releases the gesture's capture when there is one.
    void ReleaseGestureMouse();
    bool HasGestureCapture() const { return m_gestureCapture; }

    ShapeFeedbackLayer& GetFeedbackLayer() { return m_feedback; }

    // Scrolling moves the window's pixels and paints only the strip it
    // uncovers; while feedback stands over the diagram the whole window is
    // painted again, as the feedback stays where the diagram puts it.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

    // While drawing is held, the shapes on this canvas neither draw nor
    // erase themselves. A caller that redraws the whole diagram afterwards
    // holds it meanwhile, so that the shapes it changes one by one are not
    // each drawn for nothing.
    void HoldDrawing(bool hold) { m_drawingHeld = hold; }
    bool IsDrawingHeld() const { return m_drawingHeld; }
    // Holds the canvas's drawing while it lives, as it was before after it.
    class DrawingHold
    {
    public:
        explicit DrawingHold(wxShapeCanvas& canvas)
            : m_canvas(canvas), m_before(canvas.IsDrawingHeld())
        {
            m_canvas.HoldDrawing(true);
        }
        ~DrawingHold() { m_canvas.HoldDrawing(m_before); }
        DrawingHold(const DrawingHold&) = delete;
        DrawingHold& operator=(const DrawingHold&) = delete;

    private:
        wxShapeCanvas& m_canvas;
        bool m_before;
    };

    int GetDragState() const { return m_dragState; }
    wxShape* GetDraggedShape() const { return m_draggedShape; }
    int GetDraggedAttachment() const { return m_draggedAttachment; }

protected:
    // Hooks of the drag machine (OnMouseEvent) for a derived canvas; each
    // default leaves the machine as it is.

    // Sees every mouse event first; true when the event needs nothing more
    // of the machine.
    virtual bool InterceptMouseEvent(wxMouseEvent& event, double x, double y, int keys);
    // Whether a drag that begins on the shape drags the shape (true) or the
    // canvas. By default a draggable shape is dragged.
    virtual bool ShapeTakesDrag(wxShape* shape, bool leftButton, int keys);
    // What a press of the left or right button on the shape starts.
    enum class ShapePress {
        kDrag,        // a click or a drag of the shape
        kNoDrag,      // a click of the shape, never a drag
        kCanvasClick  // the release is a click on the canvas
    };
    virtual ShapePress PressOnShape(wxShape* shape, bool leftButton, double x, double y, int keys);
    // A press, release or double click of any button that does not end a
    // drag, before the machine looks for the shape under the pointer.
    virtual void OnMouseButton(wxMouseEvent& event);

    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxDiagram* m_shapeDiagram = nullptr;
    int m_dragState = 0;
    double m_oldDragX = 0.0;
    double m_oldDragY = 0.0;
    double m_firstDragX = 0.0;
    double m_firstDragY = 0.0;
    bool m_checkTolerance = true;
    wxShape* m_draggedShape = nullptr;
    int m_draggedAttachment = 0;
    int m_lastKeys = 0;

private:
    // The box of the diagram that the window's rectangle shows.
    ShapeExtent DiagramBox(const wxRect& rect) const;
    enum DragStepKind { kDragBegin, kDragMove, kDragEnd };
    void DragStep(DragStepKind step, bool left, bool draw, double x, double y, int keys);
    void OnButton(wxMouseEvent& event, double x, double y, int keys);

    void OnPaintEvent(wxPaintEvent& event) { OnPaint(event); }
    void OnMouseEventEvent(wxMouseEvent& event) { OnMouseEvent(event); }

    ShapeFeedbackLayer m_feedback;
    bool m_gestureCapture = false;
    bool m_drawingHeld = false;
    int m_changesHeld = 0;
    bool m_changesPending = false;
    bool m_pressIsCanvasClick = false;

    wxDECLARE_DYNAMIC_CLASS(wxShapeCanvas);
    wxDECLARE_EVENT_TABLE();
};

// Whether the container's bounding box encloses the other shape's.
bool WhollyContains(wxShape* contains, wxShape* contained);
