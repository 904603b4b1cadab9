#pragma once
// The container of the shapes shown on one canvas, in drawing order, with the
// grid positions snap to, the mouse tolerance that tells a click from a drag,
// and the quick-edit switch that suppresses full redraws. Each shape is listed
// at most once; an index from shape to its place in the list keeps adding,
// finding and removing one shape independent of how many the diagram holds.
// Sizing handles are not listed: their shapes keep them.

#include "shapes_framework/ShapeDrawArea.h"
#include "shapes_framework/ShapeSelection.h"

#include <wx/dc.h>
#include <wx/object.h>

#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

class wxControlPoint;
class wxShape;
class wxShapeCanvas;

using wxShapeList = std::list<wxShape*>;

class wxDiagram : public wxObject
{
public:
    wxDiagram();
    ~wxDiagram() override = default;

    // Draws every shape without a parent, in list order, leaving out those
    // that the area being drawn does not need (see NeedsDrawing). Shapes
    // added while the diagram is drawn do not disturb the walk.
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
    // The same shapes in the same order, side by side in memory, made again
    // on first use after the list changed. The walks over every shape after
    // each command and in each paint wait mostly for memory: following the
    // list's links (whose nodes lie apart) makes each shape wait for the one
    // before it, where reading them from here lets their loads overlap. Any
    // change to the list leaves the array to be made again, so a walk that
    // may change the list goes through VisitShapes (or a copy).
    const std::vector<wxShape*>& GetShapeOrder() const;
    // Calls visit(shape) for every listed shape in order, exactly as a walk
    // over the list would: once a visit has changed any shape list, this
    // one's order or a selection, the walk goes on from the visited shape's
    // place in the list as it now is, so that shapes added after it are
    // visited too. With `extents` the loads of what working out a shape's
    // drawn extent reads are asked for a few shapes ahead (see
    // wxShape::PrefetchDrawnExtent).
    template <typename Visit> void VisitShapes(Visit visit, bool extents = false);

    bool ContainsShape(const wxShape* object) const
    {
        return m_shapeIndex.count(const_cast<wxShape*>(object)) != 0;
    }
    // Reorders the drawing order by the comparison; equal shapes keep their
    // order (a stable sort that moves no shape in or out).
    template <typename Less> void SortShapes(Less less)
    {
        m_shapeList.sort(less);
        NoteListChanged();
    }
    int GetCount() const { return static_cast<int>(m_shapeList.size()); }

    // While it lives, the diagram's redraws paint only the damaged area: the
    // canvas's paint hands them the part of the window to paint again, and
    // says that they paint its window (see NoteDrawn).
    class DrawAreaScope
    {
    public:
        DrawAreaScope(wxDiagram& diagram, const ShapeDrawArea& area, bool paintsWindow = false);
        ~DrawAreaScope();
        DrawAreaScope(const DrawAreaScope&) = delete;
        DrawAreaScope& operator=(const DrawAreaScope&) = delete;

    private:
        wxDiagram& m_diagram;
        const ShapeDrawArea* m_before;
        bool m_paintedBefore;
    };
    // The area a redraw paints now; null for all of the diagram.
    const ShapeDrawArea* GetDrawArea() const { return m_drawArea; }
    // Whether a redraw now leaves out shapes beyond the area it paints.
    bool NeedsExtents() const { return m_drawArea && !m_drawArea->IsEverything(); }
    // Whether the shape's drawing meets the area being drawn.
    bool NeedsDrawing(wxShape* shape) const;
    // The handles of the listed shapes (and of their children that are not
    // listed themselves), in drawing order. Handles are kept by their shapes,
    // not listed: a selection of many shapes adds nothing to the walks over
    // the list. With an area, handles still owed that would stand beyond it
    // are left out (and left unmade): a press looks only where it is.
    std::vector<wxControlPoint*> ControlPoints(const ShapeDrawArea* area = nullptr) const;
    // Draws the shown handles that the area being drawn needs. A redraw does
    // this after the shapes, so handles stand above every shape.
    void DrawControlPoints(wxDC& dc);

    // Settles every shown shape on a canvas, in drawing order (see
    // wxShape::SettleDrawing).
    void SettleShapes();
    // A redraw that paints the canvas's window has drawn the shape (and its
    // children): the shape's note of how the window shows it holds where it
    // was drawn, and a shape whose look was not taken while it lay beyond
    // the window now shows the look it has.
    void NoteDrawn(wxShape* shape);

    // What changed since the diagram was last noted as shown: the extents,
    // before and after, of each shape added, removed, moved, resized or
    // changed in look (selection, pens, fills, texts); everything the first
    // time. The shapes are settled first, and the diagram then counts as
    // shown as it is now. Handles are left to their owners, whose extent
    // holds them. A change of look is looked for only where the canvas's
    // window shows the shape: one beyond it shows nothing that could go
    // stale, and the window paints it as it is when it comes into view.
    ShapeDrawArea TakeChanges();
    // The diagram counts as shown as it is now.
    void NoteShown() { TakeChanges(); }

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
    // The list as an array (see GetShapeOrder), while m_orderKnown; the
    // version of the list grows with every change to it. Adding and taking
    // off one shape edit the array as they edit the list, a few times
    // (m_orderEdits) before it is left to be made again; every other change
    // leaves it to be made again.
    mutable std::vector<wxShape*> m_order;
    mutable bool m_orderKnown = false;
    mutable int m_orderEdits = 0;
    std::uint64_t m_listVersion = 0;
    void NoteListChanged()
    {
        ++m_listVersion;
        m_orderKnown = false;
    }
    // NoteListChanged for a change of one shape, which edits the array as
    // the list was edited when it returns true.
    bool NoteListEdited();
    // Puts `added` into the array after `at`, or, with no shape to add, takes
    // `at` out of it.
    void EditOrder(wxShape* at, wxShape* added);
    // Compares one shape with how the diagram last saw it (see TakeChanges).
    void CompareShown(wxShape* shape, const std::optional<ShapeExtent>& window,
                      ShapeDrawArea& changed);
    // Asks for the loads of the shapes ahead of the one at `index`.
    static void PrefetchAhead(const std::vector<wxShape*>& order, std::size_t index, bool extents);
    // Goes on with a walk over the list after the shape visited last.
    template <typename Visit> void VisitShapesAfter(wxShape* visited, Visit& visit);
    const ShapeDrawArea* m_drawArea = nullptr;
    bool m_paintingWindow = false;
    // Each listed shape keeps how this diagram last saw it, under the
    // diagram's serial number; where the shapes taken off the list since
    // were seen is kept here.
    void NoteGone(wxShape* shape);
    const std::uint64_t m_serial;
    ShapeDrawArea m_gone;
    bool m_shownKnown = false;

    wxDECLARE_DYNAMIC_CLASS(wxDiagram);
};

template <typename Visit> void wxDiagram::VisitShapes(Visit visit, bool extents)
{
    const std::vector<wxShape*>& order = GetShapeOrder();
    const std::uint64_t changes = ShapeSelectionChanges();
    const std::uint64_t version = m_listVersion;
    for (std::size_t index = 0; index < order.size(); ++index) {
        PrefetchAhead(order, index, extents);
        wxShape* shape = order[index];
        visit(shape);
        if (ShapeSelectionChanges() != changes || m_listVersion != version) {
            VisitShapesAfter(shape, visit);
            return;
        }
    }
}

template <typename Visit> void wxDiagram::VisitShapesAfter(wxShape* visited, Visit& visit)
{
    // A shape taken off the list by its own visit leaves no place to go on
    // from.
    auto found = m_shapeIndex.find(visited);
    if (found == m_shapeIndex.end())
        return;
    for (auto it = std::next(found->second); it != m_shapeList.end(); ++it)
        visit(*it);
}
