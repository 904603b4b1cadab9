#pragma once
// The window in which a diagram view shows and edits its diagram: the shape
// canvas with the system's own mouse handling. Clicks, double clicks and right
// clicks on empty canvas go to the view; a left drag on empty canvas pans the
// diagram (Shift held) or draws a rubber band that selects the shapes inside
// it; while a connection with bend points is drawn its source shape gets every
// mouse event; read-only diagrams never start a drag on a shape; with an
// element tool chosen a press on a shape becomes a placement click; a timer
// scrolls while a shape is dragged beyond the edge; and the hit search prefers
// a line over a box that wholly contains it or shares its outermost container.

#include "shapes_framework/wxShapeCanvas.h"

#include <wx/timer.h>

class IDiagramView;

// The identifier the view's frame gives the diagram window; the scroll timer's.
constexpr int kDiagramCanvasId = 1000;
constexpr int kAutoScrollTimerId = 283;

class AX_Canvas : public wxShapeCanvas
{
public:
    AX_Canvas(IDiagramView* view, wxWindow* parent, wxWindowID id = kDiagramCanvasId,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL);
    ~AX_Canvas() override;

    void OnLeftClick(double x, double y, int keys = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0) override;
    void OnRightClick(double x, double y, int keys = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0) override;
    void OnDragRight(bool, double, double, int = 0) override {}
    void OnBeginDragRight(double, double, int = 0) override {}
    void OnEndDragRight(double x, double y, int keys = 0) override;
    wxShape* FindShape(double x, double y, int* attachment, wxClassInfo* info = nullptr,
                       wxShape* notImage = nullptr) override;
    void OnPaint(wxPaintEvent& event) override;

    // One step of scrolling while a shape is dragged beyond the edge.
    virtual void AutoScrollStep(wxTimerEvent& event);

    // Behaves as if the left button had just gone down on the shape at (x, y).
    void StartDragging(double x, double y, int attachment, wxShape* shape);
    // A model element dropped on the window.
    void HandleDrop(int x, int y, const wxString& text);

    IDiagramView* GetView() const { return m_view; }
    void SetPendingConnection(wxShape* source) { m_pendingSource = source; }
    wxShape* GetPendingConnection() const { return m_pendingSource; }
    // 1 up, 2 down, 3 left, 4 right.
    void SetScrollDirection(int direction) { m_scrollDirection = direction; }
    int GetScrollDirection() const { return m_scrollDirection; }
    wxTimer& GetScrollTimer() { return m_scrollTimer; }
    // Where the button went down for the drag in progress (the drag's own
    // steps start once the pointer has left the press by the tolerance).
    wxRealPoint GetPressPoint() const { return wxRealPoint(m_firstDragX, m_firstDragY); }
    bool IsPanning() const { return m_panning; }

    // Scroll units one panning step of `pixels` mouse pixels moves at `ppu`
    // scroll pixels per unit.
    static int PanningUnits(int pixels, int ppu);

protected:
    // The window's own rules in the framework's drag machine.
    bool InterceptMouseEvent(wxMouseEvent& event, double x, double y, int keys) override;
    bool ShapeTakesDrag(wxShape* shape, bool leftButton, int keys) override;
    ShapePress PressOnShape(wxShape* shape, bool leftButton, double x, double y, int keys) override;
    void OnMouseButton(wxMouseEvent& event) override;

private:
    void DrawRubberBand(double x, double y);
    void StopScrollTimer();
    bool IsReadOnly() const;

    IDiagramView* m_view = nullptr;
    wxShape* m_pendingSource = nullptr;
    int m_scrollDirection = 1;
    wxTimer m_scrollTimer;

    // Drag state of a gesture on empty canvas.
    double m_bandStartX = 0.0;
    double m_bandStartY = 0.0;
    bool m_panning = false;
    wxPoint m_panMouseStart;
    wxPoint m_panScrollStart;
    wxPoint m_mouseScreen;

    wxDECLARE_CLASS(AX_Canvas);
    wxDECLARE_EVENT_TABLE();
};
