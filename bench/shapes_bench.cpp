// Redrawing a class diagram of 2,000 element shapes, each with ten member
// lines, into a memory bitmap, against replaying the very drawing calls that
// redraw makes on a bare memory context (pens, brushes and fonts set only when
// they change). Also rebuilding the texts of 250 to 2,000 class shapes from
// their classes, whose time per shape must stay flat, and of 250 shapes among
// 2,000, and formatting texts that take turns at 250 and 2,000 shapes. Prints
// the ratios. The benchmarks' repetitions
// are interleaved (a later --benchmark_enable_random_interleaving=false turns
// that off). Run under Xvfb:
//   xvfb-run -a build/release/bench/bench_shapes

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxDiagram.h"

#include "bench_replay.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kShapeCount = 2000;
constexpr int kMemberLines = 10;
constexpr int kColumns = 50;
constexpr int kBitmapSize = 2048;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// The member compartment text of shape n: five attributes, five operations.
// Shape numbers have four digits, so that every count of shapes has texts of
// the same lengths and the time per shape compares.
wxString MemberText(int n)
{
    wxString text;
    for (int line = 0; line < kMemberLines; ++line) {
        if (!text.empty())
            text += "\n";
        text += line < kMemberLines / 2
                    ? wxString::Format("-attribute%04d_%d : int = %d", n, line, line)
                    : wxString::Format("+operation%04d_%d(in value : String) : Boolean", n, line);
    }
    return text;
}

wxString NameText(int n)
{
    return wxString::Format("Class%04d", n);
}

// Shape n of a diagram, 150 by 180, in its place on the grid, shown.
void PlaceOnGrid(wxShape& shape, int n)
{
    shape.SetSize(150.0, 180.0);
    shape.SetX(40.0 * (n % kColumns) + 75.0);
    shape.SetY(50.0 * (n / kColumns) + 90.0);
    shape.Show(true);
}

// Element shapes in box form draw every text region in its band; the member
// lines go into the attribute region, the name into the name region.
class ShapeSet
{
public:
    explicit ShapeSet(int count)
    {
        wxBitmap scratch(8, 8);
        wxMemoryDC dc(scratch);
        for (int n = 0; n < count; ++n) {
            auto* shape = new AX_ActorShape;
            shape->SetIconMode(false);
            PlaceOnGrid(*shape, n);
            shape->FormatText(dc, NameText(n), 2);
            shape->FormatText(dc, MemberText(n), 5);
            m_diagram.AddShape(shape);
            m_shapes.push_back(shape);
        }
    }
    ~ShapeSet() { m_diagram.DeleteAllShapes(); }

    wxDiagram& Diagram() { return m_diagram; }
    const std::vector<AX_ActorShape*>& Shapes() const { return m_shapes; }

private:
    wxDiagram m_diagram;
    std::vector<AX_ActorShape*> m_shapes;
};

// Made on first use and dropped before the toolkit stops.
std::unique_ptr<ShapeSet> g_diagram;
std::unique_ptr<wxBitmap> g_canvas;

ShapeSet& Diagram2000()
{
    if (!g_diagram)
        g_diagram = std::make_unique<ShapeSet>(kShapeCount);
    return *g_diagram;
}

wxBitmap& Canvas()
{
    if (!g_canvas)
        g_canvas = std::make_unique<wxBitmap>(kBitmapSize, kBitmapSize, 24);
    return *g_canvas;
}

void FullRedraw(benchmark::State& state)
{
    ShapeSet& set = Diagram2000();
    wxMemoryDC dc(Canvas());
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        set.Diagram().Redraw(dc);
    }
    state.SetItemsProcessed(state.iterations() * kShapeCount);
}

// The drawing calls of one full redraw, recorded once.
const std::vector<ShapeDrawOp>& RedrawOps()
{
    static const std::vector<ShapeDrawOp> ops = [] {
        ShapeRecordingDC recorder(wxSize(kBitmapSize, kBitmapSize));
        Diagram2000().Diagram().Redraw(recorder);
        return recorder.Ops();
    }();
    return ops;
}

void BarePrimitives(benchmark::State& state)
{
    const std::vector<ShapeDrawOp>& ops = RedrawOps();
    wxMemoryDC dc(Canvas());
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ReplayDrawing(dc, ops);
    }
    state.SetItemsProcessed(state.iterations() * kShapeCount);
}

// Class shapes in box form, each showing a class of its own with five
// attributes and five operations (the shape's own element, as a diagram's
// shape finds its element in the model), on a grid as in ShapeSet.
class ClassSet
{
public:
    explicit ClassSet(int count)
    {
        wxBitmap scratch(8, 8);
        wxMemoryDC dc(scratch);
        for (int n = 0; n < count; ++n) {
            auto* shape = new AX_ClassShape(SymbolKind::Class);
            shape->SetMetaSave(true);
            auto* element = static_cast<MClass*>(shape->GetSavedElement());
            element->SetName(NameText(n));
            for (int line = 0; line < kMemberLines / 2; ++line) {
                auto* attribute = new MAttribute(wxString::Format("attribute%04d_%d", n, line));
                attribute->m_visibility = 3;
                attribute->m_typeText = "int";
                attribute->m_valueText = wxString::Format("%d", line);
                element->AddAttribute(attribute, false);
                auto* operation = new MOperation(wxString::Format("operation%04d_%d", n, line));
                operation->m_typeText = "Boolean";
                auto* parameter = new MParameter("value");
                parameter->m_typeText = "String";
                operation->AddParameter(parameter);
                element->AddOperation(operation, false);
            }
            PlaceOnGrid(*shape, n);
            m_diagram.AddShape(shape);
            shape->RebuildText(dc);
            m_shapes.push_back(shape);
        }
    }
    ~ClassSet() { m_diagram.DeleteAllShapes(); }

    const std::vector<AX_ClassShape*>& Shapes() const { return m_shapes; }

private:
    wxDiagram m_diagram;
    std::vector<AX_ClassShape*> m_shapes;
};

// Rebuilding the texts of the first `rebuilt` shapes of a diagram of `count`,
// as the diagram rebuilds them, in its walk over its element shapes: each
// shape makes its texts from its class and formats its regions with them.
void RebuildClasses(benchmark::State& state, int count, int rebuilt)
{
    ClassSet set(count);
    wxBitmap scratch(8, 8);
    wxMemoryDC dc(scratch);
    const std::vector<AX_ElementShape*> shapes(set.Shapes().begin(), set.Shapes().begin() + rebuilt);
    for (auto _ : state)
        AX_ElementShape::RebuildTexts(dc, shapes);
    state.SetItemsProcessed(state.iterations() * rebuilt);
}

// Every shape of diagrams of 250 to 2,000 shapes.
void RebuildText(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RebuildClasses(state, count, count);
}

// The first 250 shapes of a diagram of 2,000: the same work per shape as 250
// shapes alone, with the diagram's size alone changed. The memory that one
// round goes through is that of 250 shapes again.
void RebuildTextAmong2000(benchmark::State& state)
{
    RebuildClasses(state, 2000, 250);
}

// Formatting texts that take turns: each round the shapes' own rebuild, then
// the name and member regions formatted again with the texts of ShapeSet.
// The actor shapes stand for no model element, so their rebuild gives those
// two regions other texts: both are broken into lines afresh twice a round,
// while the other regions keep theirs.
void FormatTurns(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ShapeSet set(count);
    wxBitmap scratch(8, 8);
    wxMemoryDC dc(scratch);
    std::vector<wxString> names;
    std::vector<wxString> members;
    for (int n = 0; n < count; ++n) {
        names.push_back(NameText(n));
        members.push_back(MemberText(n));
    }
    for (auto _ : state) {
        size_t n = 0;
        for (AX_ActorShape* shape : set.Shapes()) {
            shape->RebuildText(dc);
            shape->FormatText(dc, names[n], 2);
            shape->FormatText(dc, members[n], 5);
            ++n;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BarePrimitives)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RebuildText)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RebuildTextAmong2000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FormatTurns)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the median time per iteration of every benchmark (by full name).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
                m_times[name] = run.GetAdjustedRealTime();
                m_cpuTimes[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0.0 : found->second;
    }
    // The processor time, which other programs on a busy machine disturb less.
    double CpuTime(const std::string& name) const
    {
        const auto found = m_cpuTimes.find(name);
        return found == m_cpuTimes.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpuTimes;
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "No display: run under Xvfb.\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    wxOGLInitialize();
    // The repetitions of the benchmarks run interleaved in random order, so
    // that the load of a busy machine, which changes over a run, falls on
    // every count of shapes alike and the ratios compare like with like.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int argumentCount = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&argumentCount, arguments.data());
    std::printf("Shapes: %d, member lines each: %d, drawing calls per redraw: %zu\n", kShapeCount,
                kMemberLines, RedrawOps().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double bare = reporter.Time("BarePrimitives");
    if (bare > 0)
        std::printf("\nfull redraw / bare primitives: %.2f (target at most 2)\n",
                    reporter.Time("FullRedraw") / bare);
    const double smallest = reporter.Time("RebuildText/250") / 250.0;
    const double smallestCpu = reporter.CpuTime("RebuildText/250") / 250.0;
    if (smallest > 0 && smallestCpu > 0) {
        for (int count : {500, 1000, 2000}) {
            const std::string name = "RebuildText/" + std::to_string(count);
            std::printf("rebuild text per shape, %d / 250 shapes: %.2f, processor time %.2f "
                        "(1 is linear, target at most 1.2 at 2000)\n",
                        count, reporter.Time(name) / count / smallest,
                        reporter.CpuTime(name) / count / smallestCpu);
        }
        std::printf("rebuild text per shape, 250 of 2000 / 250 shapes: %.2f, processor time %.2f "
                    "(the diagram's size alone)\n",
                    reporter.Time("RebuildTextAmong2000") / 250.0 / smallest,
                    reporter.CpuTime("RebuildTextAmong2000") / 250.0 / smallestCpu);
    }
    const double turns = reporter.Time("FormatTurns/250") / 250.0;
    if (turns > 0)
        std::printf("texts taking turns per shape, 2000 / 250 shapes: %.2f, processor time %.2f\n",
                    reporter.Time("FormatTurns/2000") / 2000.0 / turns,
                    reporter.CpuTime("FormatTurns/2000") / reporter.CpuTime("FormatTurns/250") / 8.0);
    g_diagram.reset();
    g_canvas.reset();
    wxOGLCleanUp();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
