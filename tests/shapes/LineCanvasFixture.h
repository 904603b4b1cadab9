/*
 * Builds boxes and relationship lines on a diagram canvas and takes snapshots of a line's routing.
 * SetUp ties view, document and canvas together; Box and Line then create shapes with new, add
 * them to the canvas and install their event handlers, and the diagram's shape list is what
 * TearDown walks to delete them. A test creates its boxes before the lines that join them, keeps a
 * Route from before an edit, and compares it with the line after undo or redo through the view's
 * command processor.
 */
#pragma once
// Relationship lines between plain element boxes on a diagram window with a
// view that keeps an undo history, so that routing and mouse edits can be
// checked point by point and undone and redone.

#include "model/MDependency.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineControlPoint.h"

#include <wx/frame.h>

#include <algorithm>
#include <vector>

namespace kv_test_i23d {

class LineView : public IDiagramView
{
public:
    AX_CommandProcessor* GetCommandProcessor() override { return &processor; }
    // Selections are appended and deselections ignored, so the list is a history in order of
    // selection: a shape selected twice is in it twice.
    void SetShapeSelected(wxShape* shape, bool selected) override
    {
        if (selected)
            selectedShapes.push_back(shape);
    }
    AX_CommandProcessor processor;
    std::vector<wxShape*> selectedShapes;
};

class LineDocument : public wxDiagram, public IDiagramDocument
{
public:
    bool IsReadOnly() const override { return false; }
    int GetDiagramKind() const override { return 1; }
    bool IsCompact() const override { return false; }
    bool LocksInnerElements() const override { return false; }
    MDiagram* GetDiagramElement() const override { return nullptr; }
    IDiagramView* GetView() const override { return view; }
    void SetModified(bool) override {}
    void Refresh(bool) override { ++refreshes; }
    wxShape* FindContainerAt(wxShape*, double, double, double) override { return nullptr; }
    wxShape* GetTopContainer(wxShape*) override { return nullptr; }
    void CollectInnerShapes(wxShape*) override {}
    void RebuildInnerShapes() override {}
    void SetJumpExclusionPoint(const wxRealPoint* point) override
    {
        // A null pointer clears the point, recorded as (-1, -1), the same value as before the
        // first call.
        jumpExclusion = point ? *point : wxRealPoint(-1.0, -1.0);
    }

    IDiagramView* view = nullptr;
    int refreshes = 0;
    wxRealPoint jumpExclusion{-1.0, -1.0};
};

// The routing state of a line: its points, end sides and offsets.
struct Route
{
    std::vector<wxRealPoint> points;
    int fromOffset = 0;
    int toOffset = 0;
    bool fromHoriz = false;
    bool toHoriz = false;
    // Compares points and offsets exactly, with no tolerance, so an undo has to restore the very
    // same coordinates.
    bool operator==(const Route&) const = default;
};

// Lets GoogleTest print a route when a comparison fails. Points (10,20) and (50,20) with offsets 0
// and 5, the first end horizontal and the second not, read "(10,20)(50,20) from 0h to 5v".
inline std::ostream& operator<<(std::ostream& out, const Route& route)
{
    for (const wxRealPoint& point : route.points)
        out << "(" << point.x << "," << point.y << ")";
    return out << " from " << route.fromOffset << (route.fromHoriz ? "h" : "v") << " to "
               << route.toOffset << (route.toHoriz ? "h" : "v");
}

class LineCanvasFixture : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        AX_BaseRelationshipShape::SetDefaultStyle(AX_Style());
        AX_ElementShape::SetDefaultStyle(AX_Style());
        document.view = &view;
        frame = new wxFrame(nullptr, wxID_ANY, "lines", wxPoint(0, 0), wxSize(700, 600));
        canvas = new AX_Canvas(&view, frame, kDiagramCanvasId, wxDefaultPosition,
                               wxSize(700, 600));
        canvas->SetDiagram(&document);
        document.SetCanvas(canvas);
        // Off, so that coordinates given by a test are not pulled to a grid and can be compared
        // exactly.
        document.SetSnapToGrid(false);
    }
    void TearDown() override
    {
        // The undo history goes first, while the shapes its commands worked on still exist.
        view.processor.ClearCommands();
        // Deselecting takes the handles off the diagram: the selected shapes
        // are found first.
        std::vector<wxShape*> selected;
        for (wxShape* shape : *document.GetShapeList())
            if (shape->Selected())
                selected.push_back(shape);
        for (wxShape* shape : selected)
            shape->Select(false, nullptr);
        // A copy of the list, because the loop below takes shapes off the diagram while it walks
        // them.
        std::vector<wxShape*> shapes(document.GetShapeList()->begin(),
                                     document.GetShapeList()->end());
        // Lines first: they unlink themselves from their ends.
        std::stable_partition(shapes.begin(), shapes.end(), [](wxShape* shape) {
            // True moves a shape to the front, so lines are deleted before boxes; within each
            // group the order stays as it was.
            return dynamic_cast<wxLineShape*>(shape) != nullptr;
        });
        for (wxShape* shape : shapes) {
            shape->RemoveFromCanvas(canvas);
            delete shape;
        }
        canvas->SetDiagram(nullptr);
        frame->Destroy();
        ShapeFixture::TearDown();
    }

    // An element box of the given size centred at (x, y).
    AX_ElementShape* Box(double x, double y, double width = 80.0, double height = 40.0,
                         const wxString& elementUuid = wxString())
    {
        // The caller gets a plain pointer to use but must not delete it, as TearDown deletes
        // whatever is still on the diagram.
        auto* box = new AX_ElementShape(SymbolKind::Class, width, height);
        box->AssignNewIds();
        box->SetElementUuid(elementUuid);
        // Drawing would fit an autosized box to its (empty) texts.
        box->SetAutosize(false);
        box->SetSize(width, height);
        box->SetX(x);
        box->SetY(y);
        canvas->AddShape(box);
        box->Show(true);
        AX_EvtHandler::Install(box);
        return box;
    }
    // A line from one shape to another through the points.
    AX_BaseRelationshipShape* Line(wxShape* from, wxShape* to, std::vector<wxRealPoint> points,
                                   bool straight, int kind = 2)
    {
        auto* line = new AX_BaseRelationshipShape();
        line->AssignNewIds();
        line->StoreLineKind(kind);
        line->SetMaintainStraightLines(straight);
        // Creates the point list with the right count; the next line then overwrites its contents
        // with the given points. The list has to exist by then, since a line without one returns
        // null, as RouteOf allows for.
        line->MakeLineControlPoints(static_cast<int>(points.size()));
        line->GetLineControlPoints()->assign(points.begin(), points.end());
        canvas->AddShape(line);
        // Links the line to both shapes, after it has its points and is on the canvas. TearDown
        // relies on this link being undone by the line itself.
        from->AddLine(line, to, 0, 0, -1, -1);
        line->Show(true);
        AX_EvtHandler::Install(line);
        return line;
    }
    // Copies the state out of the line, so the result stays valid and unchanged when the line is
    // edited later. A line without a point list gives a route with no points.
    static Route RouteOf(const AX_BaseRelationshipShape& line)
    {
        Route route;
        if (const wxLinePointList* points = line.GetLineControlPoints())
            route.points.assign(points->begin(), points->end());
        route.fromOffset = line.m_fromOffset;
        route.toOffset = line.m_toOffset;
        route.fromHoriz = line.m_fromHoriz;
        route.toHoriz = line.m_toHoriz;
        return route;
    }
    static std::vector<wxRealPoint> PointsOf(const AX_BaseRelationshipShape& line)
    {
        return RouteOf(line).points;
    }
    static bool AllAxisParallel(const AX_BaseRelationshipShape& line)
    {
        const std::vector<wxRealPoint> points = PointsOf(line);
        // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
        // (10,20)(10,50)(40,50) passes, as each step keeps x or y; (10,20)(15,50) changes both and
        // fails. Fewer than two points pass.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (points[i].x != points[i + 1].x && points[i].y != points[i + 1].y)
                return false;
        return true;
    }
    wxLineControlPoint* HandleAt(AX_BaseRelationshipShape& line, double x, double y)
    {
        return line.FindControlPointHandle(x, y);
    }
    // The lines on the diagram (handles and labels left out).
    std::vector<AX_BaseRelationshipShape*> Lines()
    {
        std::vector<AX_BaseRelationshipShape*> lines;
        // The cast picks out relationship lines by their actual type, and they come back in the
        // order of the diagram's list.
        for (wxShape* shape : *document.GetShapeList())
            if (auto* line = dynamic_cast<AX_BaseRelationshipShape*>(shape))
                lines.push_back(line);
        return lines;
    }

    LineView view;
    LineDocument document;
    wxFrame* frame = nullptr;
    AX_Canvas* canvas = nullptr;
};

// Installs a fixed source for the size of self loops for one test.
class SeededLoops
{
public:
    // SetLoopSizeSource returns the source it replaces, which is kept for the destructor. The
    // lambda holds its own copy of value, so it stays usable after the constructor returns.
    explicit SeededLoops(int value)
        : m_before(AX_BaseRelationshipShape::SetLoopSizeSource([value] { return value; }))
    {
    }
    // The source is shared by the whole class, so without this the fixed size would leak into
    // later tests. Nested objects unwind in reverse and each puts back what it found.
    ~SeededLoops() { AX_BaseRelationshipShape::SetLoopSizeSource(m_before); }
    // A copy would restore the old source a second time, possibly while the first object is still
    // in use.
    SeededLoops(const SeededLoops&) = delete;
    SeededLoops& operator=(const SeededLoops&) = delete;

private:
    AX_BaseRelationshipShape::LoopSizeSource m_before;
};

} // namespace kv_test_i23d
