#pragma once
// The container of the shapes shown on one canvas, in drawing order, with the
// grid positions snap to, the mouse tolerance that tells a click from a drag,
// and the quick-edit switch that suppresses full redraws. Each shape is listed
// at most once; an index from shape to its place in the list keeps adding,
// finding and removing one shape independent of how many the diagram holds
// (every selection adds and removes eight handles).

#include <wx/dc.h>
#include <wx/object.h>

#include <list>
#include <unordered_map>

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
    // Adds the shape after addAfter, or at the end when addAfter is null or
    // not listed; a shape already listed stays where it is.
    virtual void AddShape(wxShape* object, wxShape* addAfter = nullptr);
    // Puts the shape first in the drawing order; a shape already listed stays
    // where it is.
    virtual void InsertShape(wxShape* object);
    // Takes the shape out of the list; nothing happens when it is not listed.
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
    // The shapes in drawing order. Read only: the list changes through the
    // members above so the index stays exact.
    const wxShapeList* GetShapeList() const { return &m_shapeList; }
    bool ContainsShape(const wxShape* object) const
    {
        return m_shapeIndex.count(const_cast<wxShape*>(object)) != 0;
    }
    // Reorders the drawing order by the comparison; equal shapes keep their
    // order (a stable sort that moves no shape in or out).
    template <typename Less> void SortShapes(Less less) { m_shapeList.sort(less); }
    int GetCount() const { return static_cast<int>(m_shapeList.size()); }

private:
    wxShapeCanvas* m_diagramCanvas = nullptr;
    bool m_quickEditMode = false;
    bool m_snapToGrid = true;
    double m_gridSpacing = 5.0;
    int m_mouseTolerance = 3;
    wxShapeList m_shapeList;
    // Every listed shape to its node in m_shapeList. List nodes never move in
    // memory, so inserting, erasing others and sorting leave entries valid.
    std::unordered_map<wxShape*, wxShapeList::iterator> m_shapeIndex;

    wxDECLARE_DYNAMIC_CLASS(wxDiagram);
};
