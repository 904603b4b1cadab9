#include "shapes_framework/wxDiagram.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/utils.h>

#include <algorithm>
#include <optional>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagram, wxObject);

namespace {

// Serial numbers of diagrams: a shape's shown state names the diagram by
// one, which no later diagram takes again (an address may be).
std::uint64_t g_diagramSerials = 0;

} // namespace

wxDiagram::wxDiagram() : m_serial(++g_diagramSerials) {}

const std::vector<wxShape*>& wxDiagram::GetShapeOrder() const
{
    if (!m_orderKnown) {
        m_order.assign(m_shapeList.begin(), m_shapeList.end());
        m_orderKnown = true;
        m_orderEdits = 0;
    }
    return m_order;
}

bool wxDiagram::NoteListEdited()
{
    ++m_listVersion;
    // Each edit looks through the array, side by side in memory, which costs
    // far less than following the list's links to make it again; past a few
    // edits (many shapes taken off or added one by one), making it again once
    // is cheaper.
    constexpr int kEditsBeforeRemaking = 16;
    if (!m_orderKnown || m_orderEdits >= kEditsBeforeRemaking) {
        m_orderKnown = false;
        return false;
    }
    ++m_orderEdits;
    return true;
}

void wxDiagram::EditOrder(wxShape* at, wxShape* added)
{
    // The array is the list before the edit, so `at` is in it; were it not,
    // the array is made again rather than edited wrongly.
    const auto found = std::find(m_order.begin(), m_order.end(), at);
    if (found == m_order.end())
        m_orderKnown = false;
    else if (added)
        m_order.insert(std::next(found), added);
    else
        m_order.erase(found);
}

void wxDiagram::PrefetchAhead(const std::vector<wxShape*>& order, std::size_t index, bool extents)
{
    // How far ahead each load is asked for: the shape's own fields first,
    // then each step of what its drawn extent reads, nearer and nearer.
    constexpr std::size_t kFields = 16;
    constexpr std::size_t kStepPlaces = 4;
    const std::size_t count = order.size();
    if (index + kFields < count && order[index + kFields])
        order[index + kFields]->PrefetchWalked();
    if (!extents)
        return;
    for (int step = 0; step < wxShape::kExtentPrefetchSteps; ++step) {
        const std::size_t ahead = kFields - kStepPlaces * static_cast<std::size_t>(step + 1);
        if (index + ahead < count && order[index + ahead])
            order[index + ahead]->PrefetchDrawnExtent(step);
    }
}

void wxDiagram::NoteGone(wxShape* shape)
{
    ShapeShownState& shown = shape->GetShownState();
    if (shown.diagram != m_serial)
        return;
    m_gone.Add(shown.extent);
    shown.diagram = 0;
}

void wxDiagram::Redraw(wxDC& dc)
{
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxHOURGLASS_CURSOR);
    // Shapes that add label shapes while they draw do not upset the walk
    // (see VisitShapes).
    VisitShapes(
        [this, &dc](wxShape* shape) {
            if (!shape->GetParent() && NeedsDrawing(shape)) {
                shape->Draw(dc);
                NoteDrawn(shape);
            }
        },
        NeedsExtents());
    DrawControlPoints(dc);
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxSTANDARD_CURSOR);
}

void wxDiagram::Clear(wxDC& dc)
{
    dc.Clear();
}

void wxDiagram::DrawOutline(wxDC& dc, double x1, double y1, double x2, double y2)
{
    dc.SetPen(oglDottedPen());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxPoint points[5] = {
        wxPoint(static_cast<int>(x1), static_cast<int>(y1)),
        wxPoint(static_cast<int>(x2), static_cast<int>(y1)),
        wxPoint(static_cast<int>(x2), static_cast<int>(y2)),
        wxPoint(static_cast<int>(x1), static_cast<int>(y2)),
        wxPoint(static_cast<int>(x1), static_cast<int>(y1)),
    };
    dc.DrawLines(5, points);
}

void wxDiagram::AddShape(wxShape* object, wxShape* addAfter)
{
    if (m_shapeIndex.count(object))
        return;
    auto after = addAfter ? m_shapeIndex.find(addAfter) : m_shapeIndex.end();
    auto place = after == m_shapeIndex.end() ? m_shapeList.end() : std::next(after->second);
    m_shapeIndex.emplace(object, m_shapeList.insert(place, object));
    if (NoteListEdited()) {
        if (place == m_shapeList.end())
            m_order.push_back(object);
        else
            EditOrder(addAfter, object);
    }
    NoteShapeListChanged();
    object->SetCanvas(m_diagramCanvas);
}

void wxDiagram::InsertShape(wxShape* object)
{
    if (!m_shapeIndex.count(object)) {
        m_shapeIndex.emplace(object, m_shapeList.insert(m_shapeList.begin(), object));
        if (NoteListEdited())
            m_order.insert(m_order.begin(), object);
        NoteShapeListChanged();
    }
    object->SetCanvas(m_diagramCanvas);
}

void wxDiagram::RemoveShape(wxShape* object)
{
    auto found = m_shapeIndex.find(object);
    if (found == m_shapeIndex.end())
        return;
    NoteGone(object);
    m_shapeList.erase(found->second);
    m_shapeIndex.erase(found);
    if (NoteListEdited())
        EditOrder(object, nullptr);
    NoteShapeListChanged();
}

void wxDiagram::RemoveAllShapes()
{
    for (wxShape* shape : m_shapeList)
        NoteGone(shape);
    m_shapeList.clear();
    m_shapeIndex.clear();
    NoteListChanged();
    NoteShapeListChanged();
}

void wxDiagram::DeleteAllShapes()
{
    // Shapes that have a parent are left to it, also once the parent is gone
    // (a deleted parent lets go of its children).
    std::vector<const wxShape*> children;
    for (const wxShape* shape : m_shapeList)
        if (shape->GetParent())
            children.push_back(shape);
    auto isChild = [&](const wxShape* shape) {
        return std::find(children.begin(), children.end(), shape) != children.end();
    };
    for (;;) {
        auto found = std::find_if(m_shapeList.begin(), m_shapeList.end(), [&](const wxShape* shape) {
            return !shape->GetParent() && !isChild(shape);
        });
        if (found == m_shapeList.end())
            break;
        wxShape* shape = *found;
        RemoveShape(shape);
        delete shape;
    }
}

void wxDiagram::ShowAll(bool show)
{
    for (wxShape* shape : m_shapeList)
        shape->Show(show);
}

void wxDiagram::Snap(double* x, double* y)
{
    // A spacing below 1 (stored as the user typed it) means no snapping; it
    // would otherwise divide by zero or fold positions onto a reversed grid.
    if (!m_snapToGrid || !(m_gridSpacing >= 1.0))
        return;
    *x = m_gridSpacing * static_cast<long>(*x / m_gridSpacing + 0.5);
    *y = m_gridSpacing * static_cast<long>(*y / m_gridSpacing + 0.5);
}

void wxDiagram::RecentreAll(wxDC& dc)
{
    for (wxShape* shape : m_shapeList)
        shape->Recentre(dc);
}

wxShape* wxDiagram::FindShape(const wxString& id) const
{
    for (wxShape* shape : m_shapeList)
        if (shape->GetId() == id)
            return shape;
    return nullptr;
}

wxDiagram::DrawAreaScope::DrawAreaScope(wxDiagram& diagram, const ShapeDrawArea& area,
                                        bool paintsWindow)
    : m_diagram(diagram), m_before(diagram.m_drawArea), m_paintedBefore(diagram.m_paintingWindow)
{
    m_diagram.m_drawArea = &area;
    m_diagram.m_paintingWindow = paintsWindow;
}

wxDiagram::DrawAreaScope::~DrawAreaScope()
{
    m_diagram.m_drawArea = m_before;
    m_diagram.m_paintingWindow = m_paintedBefore;
}

bool wxDiagram::NeedsDrawing(wxShape* shape) const
{
    return !m_drawArea || m_drawArea->IsEverything() || m_drawArea->Meets(shape->GetDrawnExtent());
}

namespace {

// With an area, a shape whose handles are still owed and would stand
// beyond it is passed over: none of them would be drawn, and they are not
// made for nothing.
void AddControlPoints(const wxDiagram& diagram, wxShape& shape, std::vector<wxControlPoint*>& points,
                      const ShapeDrawArea* area = nullptr)
{
    ShapeExtent owed;
    if (!area || !shape.HandlesOwed() || !shape.GetHandlesExtent(&owed) || area->Meets(owed)) {
        const std::vector<wxControlPoint*>& own = shape.GetControlPoints();
        points.insert(points.end(), own.begin(), own.end());
    }
    for (wxShape* child : shape.GetChildren())
        if (!diagram.ContainsShape(child))
            AddControlPoints(diagram, *child, points, area);
}

} // namespace

std::vector<wxControlPoint*> wxDiagram::ControlPoints(const ShapeDrawArea* area) const
{
    std::vector<wxControlPoint*> points;
    for (wxShape* shape : m_shapeList)
        AddControlPoints(*this, *shape, points, area);
    return points;
}

void wxDiagram::DrawControlPoints(wxDC& dc)
{
    // Drawn also while their shape is hidden, as the shape's extent counts
    // them (see TakeChanges); a handle hidden itself is not drawn.
    const ShapeDrawArea* area = m_drawArea && !m_drawArea->IsEverything() ? m_drawArea : nullptr;
    std::vector<wxControlPoint*> points;
    VisitShapes([&](wxShape* shape) { AddControlPoints(*this, *shape, points, area); });
    for (wxControlPoint* point : points)
        if (point->IsShown() && point->GetCanvas() && NeedsDrawing(point))
            point->Draw(dc);
}

void wxDiagram::SettleShapes()
{
    // Settling may add labels to the list and take others away: the shapes
    // as they were, each while still listed. The array of the list is that
    // snapshot; a settle that asks for it again meanwhile is given one of
    // its own. Whether a shape is still listed is asked only once the list
    // has changed since the walk began (most settles change nothing).
    GetShapeOrder();
    std::vector<wxShape*> shapes = std::move(m_order);
    m_order.clear();
    m_orderKnown = false;
    const std::uint64_t version = m_listVersion;
    const std::uint64_t listed = ShapeSelectionChanges();
    bool intact = true;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        // While nothing changed, every shape ahead is still there.
        if (intact)
            PrefetchAhead(shapes, index, false);
        wxShape* shape = shapes[index];
        if (!intact && !ContainsShape(shape))
            continue;
        if (!shape->IsShown() || !shape->GetCanvas() || KindCast<wxControlPoint>(shape))
            continue;
        shape->SettleDrawing();
        intact = intact && ShapeSelectionChanges() == listed;
    }
    if (m_listVersion == version && !m_orderKnown) {
        m_order = std::move(shapes);
        m_orderKnown = true;
    }
}

void wxDiagram::NoteDrawn(wxShape* shape)
{
    // While its canvas holds the drawing, a paint draws no shape.
    if (!m_paintingWindow || (m_diagramCanvas && m_diagramCanvas->IsDrawingHeld()))
        return;
    // The window now shows the shape as it is. A paint may come between two
    // changes that the next comparison sees as one (a repaint of the whole
    // window asked for in between, or a drawing that asked for a repaint
    // where it landed): what the window shows of the shape then lies beyond
    // the note of the first change, and the shape's note grows to hold it,
    // so that the comparison repaints there too.
    ShapeShownState& shown = shape->GetShownState();
    const ShapeExtent extent = shape->GetDrawnExtent();
    if (shown.diagram != m_serial) {
        shown.diagram = m_serial;
        shown.extent = extent;
        shown.lookKnown = false;
    } else {
        shown.extent.Include(extent);
    }
    const std::uint64_t look = shape->GetLookDigest();
    if (!shown.lookKnown) {
        shown.look = look;
        shown.lookKnown = true;
    } else if (shown.look != look) {
        // Painted with a look the note does not hold, perhaps only in part:
        // the next comparison paints it again whatever its look is then.
        shown.lookKnown = false;
    }
    for (wxShape* child : shape->GetChildren())
        NoteDrawn(child);
}

ShapeDrawArea wxDiagram::TakeChanges()
{
    SettleShapes();
    ShapeDrawArea changed;
    if (!m_shownKnown)
        changed = ShapeDrawArea::Everything();
    // Without a window every shape counts as shown.
    std::optional<ShapeExtent> window;
    if (m_diagramCanvas)
        window = m_diagramCanvas->VisibleExtent().value_or(ShapeExtent{});
    VisitShapes([&](wxShape* shape) { CompareShown(shape, window, changed); }, true);
    // Shapes gone since: where they were.
    changed.Add(m_gone);
    m_gone = ShapeDrawArea();
    m_shownKnown = true;
    return changed;
}

void wxDiagram::CompareShown(wxShape* shape, const std::optional<ShapeExtent>& window,
                             ShapeDrawArea& changed)
{
    if (KindCast<wxControlPoint>(shape))
        return;
    // A hidden shape draws nothing but the handles it may have.
    ShapeExtent extent;
    bool drawn = shape->IsShown();
    if (drawn)
        extent = shape->GetDrawnExtent();
    else
        drawn = shape->GetHandlesExtent(&extent);
    const bool inView = drawn && (!window || window->Meets(extent));
    ShapeShownState& shown = shape->GetShownState();
    const bool added = shown.diagram != m_serial;
    if (added || !(shown.extent == extent)) {
        if (!added)
            changed.Add(shown.extent);
        if (drawn)
            changed.Add(extent);
        shown.diagram = m_serial;
        shown.extent = extent;
        shown.lookKnown = inView;
        if (inView)
            shown.look = shape->GetLookDigest();
        return;
    }
    if (!inView) {
        // The window shows nothing of it: its look is taken once it
        // is painted (or at the next change in view).
        shown.lookKnown = false;
        return;
    }
    const std::uint64_t look = shape->GetLookDigest();
    if (!shown.lookKnown || shown.look != look) {
        // In view with a look the window may not show: a shape that came
        // into view without being painted since is painted again too.
        changed.Add(extent);
        shown.look = look;
        shown.lookKnown = true;
    }
}
