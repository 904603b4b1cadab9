// Opening a class diagram of 2,000 class shapes and 2,000 dependency lines
// from its record (building the shapes, rebuilding their texts and drawing
// the diagram once) and storing it back into the record; one move of 500
// selected shapes with their 1,000 lines (the gesture builds the command,
// runs it, the lines are rerouted, then undone) against one full redraw of
// the same diagram, with the ratio of the two printed.

#include "bench_class_diagram.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kShapes = 2000;
constexpr int kLines = 2000;
// The shapes moved together: the first ones, each with two lines whose other
// end stays put.
constexpr int kMoved = 500;

wxString s_diagramUuid;

// A diagram of kShapes class shapes on a grid, one class each, and kLines
// dependency lines between them: each of the first kMoved shapes has two
// lines to shapes that are not moved, the rest join neighbours further on.
void BuildModel(AX_ModelManager& manager)
{
    MDiagram* diagram = bench::AddClassDiagram(manager, "Bench");
    s_diagramUuid = diagram->GetUuid();
    bench::ClassGrid grid;
    int order = 0;
    bench::AddClassShapes(manager, diagram, "Class", kShapes, 50, order, grid);
    for (int index = 0; index < kLines; ++index) {
        int from = 0;
        int to = 0;
        if (index < 2 * kMoved) {
            from = index % kMoved;
            to = kMoved + index;
        } else {
            from = index - kMoved;
            to = from + 1;
        }
        bench::AddDependencyLine(manager, diagram, grid, from, to, order);
    }
}

void BM_OpenDiagram(benchmark::State& state)
{
    for (auto _ : state) {
        AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, s_diagramUuid);
        diagram->LoadFromModel();
        diagram->Refresh(true);
        benchmark::DoNotOptimize(diagram->GetCount());
        state.PauseTiming();
        bench::CloseDiagram(diagram);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDiagram)->Unit(benchmark::kMillisecond);

void BM_StoreDiagram(benchmark::State& state)
{
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, s_diagramUuid);
    diagram->LoadFromModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagram->StoreToModel());
    bench::CloseDiagram(diagram);
}
BENCHMARK(BM_StoreDiagram)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;
double s_moveMs = 0.0;
double s_redrawMs = 0.0;

// An open diagram with its first kMoved shapes selected.
AX_Diagram* OpenWithSelection()
{
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, s_diagramUuid);
    diagram->LoadFromModel();
    diagram->Refresh(true);
    int index = 0;
    for (wxShape* shape : *diagram->GetShapeList()) {
        if (index == kMoved)
            break;
        if (dynamic_cast<wxLineShape*>(shape))
            continue;
        shape->Select(true);
        diagram->GetDiagramView()->SetShapeSelected(shape, true);
        ++index;
    }
    return diagram;
}

// The first class shape: the one the gesture drags.
wxShape* Dragged(AX_Diagram* diagram)
{
    for (wxShape* shape : *diagram->GetShapeList())
        if (!dynamic_cast<wxLineShape*>(shape))
            return shape;
    return nullptr;
}

// The whole move: the drag gesture builds the command and submits it (run,
// containers fitted, lines rerouted), then Undo puts everything back.
void BM_MoveSelection(benchmark::State& state)
{
    AX_Diagram* diagram = OpenWithSelection();
    wxShape* shape = Dragged(diagram);
    AX_CommandProcessor* processor = diagram->GetDiagramView()->GetCommandProcessor();
    const double x = shape->GetX();
    const double y = shape->GetY();
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        wxShapeEvtHandler* handler = shape->GetEventHandler();
        handler->OnBeginDragLeft(x, y, 0, 0);
        handler->OnDragLeft(false, x, y, 0, 0);
        handler->OnDragLeft(true, x + 30, y + 20, 0, 0);
        handler->OnDragLeft(false, x + 30, y + 20, 0, 0);
        handler->OnEndDragLeft(x + 30, y + 20, 0, 0);
        const bool moved = shape->GetX() != x && processor->CanUndo();
        processor->Undo();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++runs;
        if (!moved || shape->GetX() != x) {
            state.SkipWithError("the gesture did not move the selection and back");
            break;
        }
    }
    processor->ClearCommands();
    if (runs > 0)
        s_moveMs = total / runs;
    bench::CloseDiagram(diagram);
}
BENCHMARK(BM_MoveSelection)->Unit(benchmark::kMillisecond);

// One full redraw of the same diagram, every shape and line drawn into the
// canvas's recording context, for comparison with the move.
void BM_FullRedraw(benchmark::State& state)
{
    AX_Diagram* diagram = OpenWithSelection();
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ShapeCanvasDC dc(diagram->GetCanvas());
        diagram->Redraw(dc);
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++runs;
    }
    if (runs > 0)
        s_redrawMs = total / runs;
    bench::CloseDiagram(diagram);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QuietPrompt prompt;
    return bench::RunDiagramBenchmarks(argc, argv, prompt, BuildModel, [] {
        if (s_moveMs > 0.0 && s_redrawMs > 0.0)
            std::printf("move of %d shapes with %d lines: %.2f ms, full redraw: %.2f ms, "
                        "ratio %.2f (aim: at most 3)\n",
                        kMoved, 2 * kMoved, s_moveMs, s_redrawMs, s_moveMs / s_redrawMs);
    });
}
