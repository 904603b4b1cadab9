// A user's big class diagram in the real program: 2,000 class shapes with
// five attributes and five operations each and 2,000 lines between them,
// beside the same diagram of 100 shapes, each opened in its diagram window
// of the main window (run it under a display, e.g. xvfb-run -a). Each step
// is what a user does, sent as the user's events go (menu commands to the
// main window, mouse events to the canvas) and timed until the window has
// painted what the step changed:
//   repaint   one visible screen painted again
//   scroll    one step of the scroll bar down (and back up), as a
//             mouse-wheel notch scrolls
//   select    Select All
//   deselect  a click on the empty canvas after Select All
//   move      50 selected shapes dragged with the mouse, then Undo and Redo
//   zoom      one zoom-in step (and one zoom-out step)
//   drop      a class with its members dropped on the canvas as from the
//             model tree
// The 50 moved shapes are the same block of the grid in both diagrams, and
// the window shows the same part of it, so what is visible is the same; the
// aim is each step of the large diagram within 2x the small one's. Also the
// redraw of the whole large diagram into a bitmap (every shape drawn, as a
// picture export draws it), which must not get slower. Medians of the runs
// with their spread, the two sizes taking turns run by run:
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_canvas [--runs=N]
//                                         [--step=NAME --repeat=N]
// With --model=PATH it only saves the model it builds (both diagrams, and
// one class to drop per run) to PATH, for trying the program by hand.

#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Shell.h"
#include "bench_home.h"
#include "bench_measure.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/ShapeServices.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/wxLineShape.h"
#include "xmi_quiet_prompt.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Stamp;
using bench::Times;

// The grid: shapes 360 apart across and 260 down, in rows of `columns`.
constexpr int kSpacingX = 360;
constexpr int kSpacingY = 260;
constexpr int kMembers = 5;
// The moved block: the first ten columns of the first five rows.
constexpr int kMovedColumns = 10;
constexpr int kMovedRows = 5;

struct DiagramSize
{
    const char* name;
    int shapes;
    int columns;
    wxString uuid;
    std::vector<wxString> classes;
    // Classes in the model, not on the diagram, dropped one per run.
    std::vector<wxString> dropped;
    // Classes of the model's root dropped onto a class, one per run.
    std::vector<wxString> nested = {};
};

MClass* AddClassWithMembers(MPackage* root, const wxString& name)
{
    auto* element = new MClass(MKind::Class, name);
    element->NewUuid();
    root->AddOwned(element, true);
    for (int n = 0; n < kMembers; ++n) {
        auto* attribute = new MAttribute(wxString::Format("attribute%d", n));
        attribute->NewUuid();
        attribute->m_typeText = "int";
        attribute->m_visibility = 3;
        element->AddAttribute(attribute, true);
        auto* operation = new MOperation(wxString::Format("operation%d", n));
        operation->NewUuid();
        operation->m_typeText = "Boolean";
        auto* parameter = new MParameter("value");
        parameter->NewUuid();
        parameter->m_typeText = "String";
        operation->AddParameter(parameter);
        element->AddOperation(operation, true);
    }
    return element;
}

// A class diagram of `size.shapes` class shapes on the grid and as many
// lines: each shape has one to its right neighbour (a dependency) or to the
// one below it (a generalization), taking turns.
void AddDiagram(AX_ModelManager& manager, DiagramSize& size, int runs)
{
    MPackage* root = manager.GetModel()->GetRoot();
    auto* diagram = new MDiagram(1, size.name);
    diagram->NewUuid();
    root->AddOwned(diagram, true);
    size.uuid = diagram->GetUuid();
    std::vector<wxString> records;
    int order = 0;
    for (int index = 0; index < size.shapes; ++index) {
        MClass* element = AddClassWithMembers(root, wxString::Format("%s%04d", size.name, index));
        auto* record = new MDiagramElement(wxString());
        record->NewUuid();
        record->m_shapeClass = "AX_ClassShape";
        record->m_symbolKind = SymbolKind::Class;
        record->m_elementUuid = element->GetUuid();
        record->m_geometry = wxString::Format("x=%d;y=%d;width=200;height=180;",
                                              200 + (index % size.columns) * kSpacingX,
                                              160 + (index / size.columns) * kSpacingY);
        record->m_order = ++order;
        diagram->AddDiagramElement(record);
        size.classes.push_back(element->GetUuid());
        records.push_back(record->GetUuid());
    }
    for (int index = 0; index < size.shapes; ++index) {
        const bool across = index % 2 == 0 && (index + 1) % size.columns != 0;
        const int to = across ? index + 1 : index + size.columns;
        if (to >= size.shapes)
            continue;
        MElement* relationship = nullptr;
        int kind = LineKind::Dependency;
        if (across) {
            auto* dependency = new MDependency(wxString());
            dependency->m_sourceUuid = size.classes[index];
            dependency->m_targetUuid = size.classes[to];
            relationship = dependency;
        } else {
            auto* generalization = new MGeneralization(MKind::Generalization, wxString());
            generalization->m_sourceUuid = size.classes[index];
            generalization->m_targetUuid = size.classes[to];
            relationship = generalization;
            kind = LineKind::Generalization;
        }
        relationship->NewUuid();
        root->AddOwned(relationship, true);
        auto* record = new MDiagramLine(wxString());
        record->NewUuid();
        record->m_shapeClass = "AX_RelationshipShape";
        record->m_elementUuid = relationship->GetUuid();
        record->m_lineKind = kind;
        record->m_order = ++order;
        // The line runs from the edge of one box to the facing edge of the
        // other, as the program stores it.
        const double fromX = 200 + (index % size.columns) * kSpacingX;
        const double fromY = 160 + (index / size.columns) * kSpacingY;
        const double toX = 200 + (to % size.columns) * kSpacingX;
        const double toY = 160 + (to / size.columns) * kSpacingY;
        const wxRealPoint start = across ? wxRealPoint(fromX + 100, fromY) : wxRealPoint(fromX, fromY + 90);
        const wxRealPoint end = across ? wxRealPoint(toX - 100, toY) : wxRealPoint(toX, toY - 90);
        record->m_geometry = wxString::Format("x=%d;y=%d", static_cast<int>((start.x + end.x) / 2),
                                              static_cast<int>((start.y + end.y) / 2));
        record->SetTag("controlpoints", wxString::FromCDouble(start.x, 2).Prepend("p0=(") + "," +
                                            wxString::FromCDouble(start.y, 2) + ");p1=(" +
                                            wxString::FromCDouble(end.x, 2) + "," +
                                            wxString::FromCDouble(end.y, 2) + ")");
        record->SetTag("sourceId", records[index]);
        record->SetTag("targetId", records[to]);
        diagram->AddDiagramElement(record);
    }
    for (int run = 0; run < runs; ++run)
        size.dropped.push_back(
            AddClassWithMembers(root, wxString::Format("%sDropped%d", size.name, run))->GetUuid());
    for (int run = 0; run < runs; ++run)
        size.nested.push_back(
            AddClassWithMembers(root, wxString::Format("%sNested%d", size.name, run))->GetUuid());
}

// What one diagram's steps took, over all runs.
struct Figures
{
    std::map<std::string, Times> steps;
    Times wholeRedraw;
    int shapesOnScreen = 0;
};

// Sends a menu command to the main window, as its menus and keys do.
void Command(AX_Frame& frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
}

void Mouse(AX_Canvas& canvas, wxEventType type, const wxPoint& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetEventObject(&canvas);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    canvas.ProcessWindowEvent(event);
}

// One step of the scroll bar, as a mouse-wheel notch moves the window: three
// scroll units (60 pixels at 20 pixels a unit).
void ScrollStep(AX_Canvas& canvas, int units)
{
    int x = 0;
    int y = 0;
    canvas.GetViewStart(&x, &y);
    canvas.Scroll(x, std::max(0, y + units));
}

// With --step=NAME only that step is timed (the others still run, to keep
// the diagram as the step expects it), and with --repeat=N it runs N times
// a round: for a profiler's look at one step.
std::string g_onlyStep;
int g_repeats = 1;

// Runs the step and waits until the window has painted what it changed.
template <typename Step>
void Time(Figures& figures, const std::string& name, AX_Canvas& canvas, Step step)
{
    const bool timed = g_onlyStep.empty() || g_onlyStep == name;
    for (int repeat = 0; repeat < (timed ? g_repeats : 1); ++repeat) {
        wxYield();
        const Stamp start = Stamp::Now();
        step();
        canvas.Update();
        if (timed)
            figures.steps[name].Add(start, Stamp::Now());
    }
}

// Where a diagram point is in the window.
wxPoint DeviceOf(AX_Canvas& canvas, double x, double y)
{
    int unitsX = 0;
    int unitsY = 0;
    canvas.GetViewStart(&unitsX, &unitsY);
    int ppuX = 0;
    int ppuY = 0;
    canvas.GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const double scaleX = canvas.GetScaleX();
    const double scaleY = canvas.GetScaleY();
    return wxPoint(static_cast<int>(x * scaleX) - unitsX * ppuX,
                   static_cast<int>(y * scaleY) - unitsY * ppuY);
}

int ShapesOnScreen(AX_Diagram& diagram, AX_Canvas& canvas)
{
    const wxSize client = canvas.GetClientSize();
    int count = 0;
    for (wxShape* shape : *diagram.GetShapeList()) {
        if (dynamic_cast<wxLineShape*>(shape) || !IsPrimaryShape(shape))
            continue;
        const wxPoint at = DeviceOf(canvas, shape->GetX(), shape->GetY());
        if (at.x >= 0 && at.y >= 0 && at.x < client.x && at.y < client.y)
            ++count;
    }
    return count;
}

// The model's shapes of the moved block, found by their elements.
std::vector<wxShape*> BlockShapes(AX_Diagram& diagram, const DiagramSize& size)
{
    std::vector<wxShape*> block;
    for (int row = 0; row < kMovedRows; ++row)
        for (int column = 0; column < kMovedColumns; ++column)
            if (wxShape* shape =
                    diagram.FindShapeByElementUuid(size.classes[row * size.columns + column]))
                block.push_back(shape);
    return block;
}

// A drop onto the first class of the grid: the new shape's centre falls on
// that class's centre, so the dropped class becomes its inner class and
// leaves the model's root; then that step undone and redone, and undone
// again.
bool MeasureNestingDrop(AX_Frame& frame, AX_Diagram& diagram, AX_Canvas& canvas,
                        const DiagramSize& size, int run, Figures& figures)
{
    wxShape* first = diagram.FindShapeByElementUuid(size.classes.front());
    AX_ModelManager* models = AX_Services::Get()->GetModelManager();
    if (!first || !models)
        return false;
    double width = 0;
    double height = 0;
    first->GetBoundingBoxMin(&width, &height);
    const wxPoint onto = DeviceOf(canvas, first->GetX() - width / 2, first->GetY() - height / 2);
    const wxString uuid = size.nested[run];
    Time(figures, "drop nesting", canvas, [&] { canvas.HandleDrop(onto.x, onto.y, uuid); });
    const MElement* element = models->FindElement(uuid);
    if (!element || element->GetOwnerUuid() != size.classes.front()) {
        std::fprintf(stderr, "%s: the drop did not nest the class into the class under it\n",
                     size.name);
        return false;
    }
    Time(figures, "nest undo", canvas, [&] { Command(frame, DiagramCommand::Undo); });
    Time(figures, "nest redo", canvas, [&] { Command(frame, DiagramCommand::Redo); });
    Command(frame, DiagramCommand::Undo);
    return true;
}

// The shapes a user sees: handles and labels are left out.
int PrimaryCount(AX_Diagram& diagram)
{
    return static_cast<int>(std::count_if(diagram.GetShapeList()->begin(),
                                          diagram.GetShapeList()->end(), IsPrimaryShape));
}

// One class of the grid, inside it and with its lines, taken off the
// diagram by the Delete command; then that step undone and redone, and
// undone again.
bool MeasureDelete(AX_Frame& frame, AX_Diagram& diagram, AX_DiagramView& view,
                   AX_Canvas& canvas, const DiagramSize& size, Figures& figures)
{
    wxShape* victim = diagram.FindShapeByElementUuid(size.classes[size.columns + 1]);
    if (!victim)
        return false;
    view.SelectAll(false);
    victim->Select(true);
    view.SetShapeSelected(victim, true);
    canvas.Update();
    const int before = PrimaryCount(diagram);
    Time(figures, "delete", canvas, [&] { Command(frame, DiagramCommand::Delete); });
    if (PrimaryCount(diagram) >= before) {
        std::fprintf(stderr, "%s: the delete removed nothing\n", size.name);
        return false;
    }
    Time(figures, "delete undo", canvas, [&] { Command(frame, DiagramCommand::Undo); });
    Time(figures, "delete redo", canvas, [&] { Command(frame, DiagramCommand::Redo); });
    Command(frame, DiagramCommand::Undo);
    view.SelectAll(false);
    canvas.Update();
    if (PrimaryCount(diagram) != before) {
        std::fprintf(stderr, "%s: the delete's undo did not bring the class back\n", size.name);
        return false;
    }
    return true;
}

bool MeasureDiagram(AX_Frame& frame, AX_DiagramManager& diagrams, DiagramSize& size, int run,
                    Figures& figures)
{
    if (!diagrams.OpenDiagram(size.uuid))
        return false;
    wxYield();
    AX_Diagram* diagram = diagrams.FindOpenDiagram(size.uuid);
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    AX_Canvas* canvas = view ? view->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    canvas->Scroll(0, 0);
    canvas->Update();
    wxYield();
    figures.shapesOnScreen = ShapesOnScreen(*diagram, *canvas);

    for (int repeat = 0; repeat < 3; ++repeat) {
        Time(figures, "repaint", *canvas, [&] { canvas->Refresh(false); });
        Time(figures, "scroll down", *canvas, [&] { ScrollStep(*canvas, 3); });
        Time(figures, "scroll up", *canvas, [&] { ScrollStep(*canvas, -3); });
        Time(figures, "select all", *canvas, [&] { Command(frame, DiagramCommand::SelectAll); });
        // A click beside the grid's top left corner, where nothing stands.
        Time(figures, "deselect all", *canvas, [&] {
            Mouse(*canvas, wxEVT_LEFT_DOWN, wxPoint(8, 8), true);
            Mouse(*canvas, wxEVT_LEFT_UP, wxPoint(8, 8), false);
        });
        if (view->GetSelectionCount() != 0) {
            std::fprintf(stderr, "%s: the click on the empty canvas left a selection\n",
                         size.name);
            return false;
        }

        // The block selected, then dragged by its first shape as the mouse
        // drags it: press, moves beyond the tolerance, release.
        const std::vector<wxShape*> block = BlockShapes(*diagram, size);
        for (wxShape* shape : block) {
            shape->Select(true);
            view->SetShapeSelected(shape, true);
        }
        canvas->Refresh(false);
        canvas->Update();
        if (block.empty())
            return false;
        wxShape* grip = block.front();
        const double startX = grip->GetX();
        Time(figures, "move", *canvas, [&] {
            // Pressed where the block stands now: a repeated step drags it on.
            const wxPoint from = DeviceOf(*canvas, grip->GetX(), grip->GetY());
            Mouse(*canvas, wxEVT_LEFT_DOWN, from, true);
            for (int step = 1; step <= 4; ++step)
                Mouse(*canvas, wxEVT_MOTION, from + wxPoint(10 * step, 5 * step), true);
            Mouse(*canvas, wxEVT_LEFT_UP, from + wxPoint(40, 20), false);
        });
        if (grip->GetX() == startX) {
            std::fprintf(stderr, "%s: the drag did not move the selection\n", size.name);
            return false;
        }
        Time(figures, "undo", *canvas, [&] { Command(frame, DiagramCommand::Undo); });
        Time(figures, "redo", *canvas, [&] { Command(frame, DiagramCommand::Redo); });
        Command(frame, DiagramCommand::Undo);
        view->SelectAll(false);
        canvas->Update();

        Time(figures, "zoom in", *canvas, [&] { Command(frame, DiagramCommand::ZoomIn); });
        Time(figures, "zoom out", *canvas, [&] { Command(frame, DiagramCommand::ZoomOut); });
        canvas->Scroll(0, 0);
        canvas->Update();
    }

    // One drop per run: the class is new to the diagram each time. It lands
    // in the free space between four classes of the grid (a drop onto a
    // class would make it an inner class, which is another command): the
    // drop point is the new shape's top left corner, so its centre, which
    // decides the container, is in the middle between the four. The dropped
    // class has the members of the classes on the grid, so their size.
    const int before = diagram->GetCount();
    const int primary = PrimaryCount(*diagram);
    wxShape* first = diagram->FindShapeByElementUuid(size.classes.front());
    if (!first)
        return false;
    double width = 0;
    double height = 0;
    first->GetBoundingBoxMin(&width, &height);
    const wxPoint free = DeviceOf(*canvas, first->GetX() + (kSpacingX - width) / 2,
                                  first->GetY() + (kSpacingY - height) / 2);
    Time(figures, "drop", *canvas, [&] { canvas->HandleDrop(free.x, free.y, size.dropped[run]); });
    if (diagram->GetCount() <= before) {
        std::fprintf(stderr, "%s: the drop placed nothing\n", size.name);
        return false;
    }
    Time(figures, "drop undo", *canvas, [&] { Command(frame, DiagramCommand::Undo); });
    Time(figures, "drop redo", *canvas, [&] { Command(frame, DiagramCommand::Redo); });
    Command(frame, DiagramCommand::Undo);
    if (PrimaryCount(*diagram) != primary) {
        std::fprintf(stderr, "%s: the drop's undo left its shape\n", size.name);
        return false;
    }
    if (!MeasureNestingDrop(frame, *diagram, *canvas, size, run, figures))
        return false;
    if (!MeasureDelete(frame, *diagram, *view, *canvas, size, figures))
        return false;

    // Every shape drawn, as a picture export draws the whole diagram.
    {
        wxBitmap bitmap(2048, 2048, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const Stamp start = Stamp::Now();
        diagram->Redraw(dc);
        figures.wholeRedraw.Add(start, Stamp::Now());
    }
    diagrams.CloseCurrentDiagram(false);
    wxYield();
    return true;
}

// How far the runs lie apart: (largest - smallest) / median, in percent.
double Spread(const std::vector<double>& values)
{
    const double median = bench::Median(values);
    if (values.empty() || median <= 0)
        return 0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return (*high - *low) / median * 100.0;
}

int Measure(int runs, const wxString& modelPath)
{
    bench::BenchHome home("/tmp/bench-canvas-XXXXXX");
    if (!home.IsOk()) {
        std::fprintf(stderr, "cannot make a home folder in /tmp\n");
        return 1;
    }
    AX_Shell shell;
    AX_Shell::Options options;
    options.startDirectory = home.Path();
    options.showSplash = false;
    if (!shell.Start(options) || !shell.GetFrame()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    AX_Frame& frame = *shell.GetFrame();
    frame.SetSize(1280, 960);
    wxYield();
    AX_ModelManager& models = *AX_Services::Get()->GetModelManager();
    AX_DiagramManager& diagrams = *AX_Services::Get()->GetDiagramManager();
    models.NewModel(false);
    DiagramSize small{"Small", 100, 10, {}, {}, {}};
    DiagramSize large{"Large", 2000, 50, {}, {}, {}};
    AddDiagram(models, small, runs);
    AddDiagram(models, large, runs);
    if (!modelPath.empty()) {
        // Only the model, for opening it by hand in the program.
        const bool saved = models.SaveModelAs(modelPath, true, false);
        models.SetModified(false);
        frame.Close(true);
        wxYield();
        shell.Stop();
        if (!saved)
            std::fprintf(stderr, "cannot save the model to %s\n",
                         static_cast<const char*>(modelPath.utf8_str()));
        return saved ? 0 : 1;
    }
    diagrams.RefreshAll();
    wxYield();

    Figures smallFigures;
    Figures largeFigures;
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        if (run % 2 == 0)
            ok = MeasureDiagram(frame, diagrams, small, run, smallFigures) &&
                 MeasureDiagram(frame, diagrams, large, run, largeFigures);
        else
            ok = MeasureDiagram(frame, diagrams, large, run, largeFigures) &&
                 MeasureDiagram(frame, diagrams, small, run, smallFigures);
    }
    models.SetModified(false);
    frame.Close(true);
    wxYield();
    shell.Stop();
    if (!ok)
        return 1;

    std::printf("medians of %d runs (wall ms, spread in %% of the median); shapes on the "
                "screen: %d of %d, %d of %d\n",
                runs, smallFigures.shapesOnScreen, small.shapes, largeFigures.shapesOnScreen,
                large.shapes);
    std::printf("  %-12s %10s %6s %10s %6s %7s\n", "step", "100", "", "2000", "", "ratio");
    for (const auto& [name, smallTimes] : smallFigures.steps) {
        const Times& largeTimes = largeFigures.steps[name];
        std::printf("  %-12s %10.1f %5.0f%% %10.1f %5.0f%% %7.2f\n", name.c_str(),
                    smallTimes.Wall(), Spread(smallTimes.wall), largeTimes.Wall(),
                    Spread(largeTimes.wall), largeTimes.Wall() / smallTimes.Wall());
    }
    std::printf("  aim: each ratio at most 2\n");
    std::printf("whole diagram into a bitmap, every shape drawn: 100 %.1f ms (%.0f%%), "
                "2000 %.1f ms (%.0f%%)\n",
                smallFigures.wholeRedraw.Wall(), Spread(smallFigures.wholeRedraw.wall),
                largeFigures.wholeRedraw.Wall(), Spread(largeFigures.wholeRedraw.wall));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    wxString modelPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(arg.c_str() + 7));
        else if (arg.rfind("--step=", 0) == 0)
            g_onlyStep = arg.substr(7);
        else if (arg.rfind("--repeat=", 0) == 0)
            g_repeats = std::max(1, std::atoi(arg.c_str() + 9));
        else if (arg.rfind("--model=", 0) == 0)
            modelPath = wxString::FromUTF8(arg.substr(8));
    }
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run it under xvfb-run\n");
        return 2;
    }
    QuietPrompt quiet;
    SetPrompt(&quiet);
    const int result = Measure(runs, modelPath);
    SetPrompt(nullptr);
    wxEntryCleanup();
    return result;
}
