#pragma once
// The container of the shapes shown on one canvas, in drawing order, with the
// grid positions snap to, the mouse tolerance that tells a click from a drag,
// and the quick-edit switch that suppresses full redraws.

#include <wx/dc.h>
#include <wx/object.h>

#include <list>

class wxShape;
class wxShapeCanvas;

using wxShapeList = std::list<wxShape*>;

class wxDiagram : public wxObject
{
public:
    wxDiagram() = default;
    ~wxDiagram() override = default;

    // Draws every shape without a parent, in list order. Shapes added while
    // the diagram is drawn do not disturb the walk.
    virtual void Redraw(wxDC& dc);
    virtual void Clear(wxDC& dc);
    virtual void DrawOutline(wxDC& dc, double x1, double y1, double x2, double y2);
    virtual void AddShape(wxShape* object, wxShape* addAfter = nullptr);
    virtual void InsertShape(wxShape* object);
    virtual void RemoveShape(wxShape* object);
    virtual void RemoveAllShapes();
    virtual void DeleteAllShapes();
    virtual void ShowAll(bool show);

    void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
    bool GetSnapToGrid() const { return m_snapToGrid; }
    void SetGridSpacing(double spacing) { m_gridSpacing = spacing; }
    double GetGridSpacing() const { return m_gridSpacing; }
    void Snap(double* x, double* y);
    void RecentreAll(wxDC& dc);
    void SetCanvas(wxShapeCanvas* canvas) { m_diagramCanvas = canvas; }
    wxShapeCanvas* GetCanvas() const { return m_diagramCanvas; }
    // The first shape whose id is exactly the text; null when none.
    wxShape* FindShape(const wxString& id) const;
    void SetQuickEditMode(bool mode) { m_quickEditMode = mode; }
    bool GetQuickEditMode() const { return m_quickEditMode; }
    void SetMouseTolerance(int tolerance) { m_mouseTolerance = tolerance; }
    int GetMouseTolerance() const { return m_mouseTolerance; }
    wxShapeList* GetShapeList() { return &m_shapeList; }
    const wxShapeList* GetShapeList() const { return &m_shapeList; }
    int GetCount() const { return static_cast<int>(m_shapeList.size()); }

private:
    wxShapeCanvas* m_diagramCanvas = nullptr;
    bool m_quickEditMode = false;
    bool m_snapToGrid = true;
    double m_gridSpacing = 5.0;
    int m_mouseTolerance = 3;
    wxShapeList m_shapeList;

    wxDECLARE_DYNAMIC_CLASS(wxDiagram);
};
