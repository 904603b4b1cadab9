// A state lifeline and a value lifeline of 2,000 events each, rebuilt from
// their texts and drawn into a memory bitmap, and an activity diagram of 20
// swimlanes and 1,000 notes fully redrawn on its canvas, each against
// replaying the very drawing calls they make on a bare memory context (pens,
// brushes and fonts set only when they change). Prints the ratios. Run under
// Xvfb:
//   xvfb-run -a build/bench/bench/bench_timing

#include "diagrams/AX_ActivityDiagram.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShapeCanvas.h"

#include "bench_replay.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The counts also feed SetItemsProcessed, so items per second stays right when one of them
// changes.
constexpr int kEventCount = 2000;
constexpr int kLaneCount = 20;
constexpr int kNodeCount = 1000;
constexpr int kBitmapWidth = 4096;
constexpr int kBitmapHeight = 2048;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Times rise by half a unit and states cycle S0 to S4: n = 3 gives "event3 1.5 S3", and the last
// line is "event1999 999.5 S4". Building the fraction from integers keeps the decimal point
// independent of the locale.
wxString EventsText()
{
    wxString text;
    for (int n = 0; n < kEventCount; ++n)
        text += wxString::Format("event%d %d.%d S%d\n", n, n / 2, (n % 2) * 5, n % 5);
    return text;
}

// Sets just the texts and the geometry; the caller must run RebuildText with a DC before drawing.
// The type comes from the benchmark's Arg: main labels 0 the state lifeline and 1 the value
// lifeline.
std::unique_ptr<AX_TimelineShape> MakeLifeline(int type)
{
    auto shape = std::make_unique<AX_TimelineShape>();
    shape->m_lifelineType = type;
    shape->m_statesText = "S0,S1,S2,S3,S4";
    shape->m_initialState = "S0";
    shape->m_eventsText = EventsText();
    shape->SetSize(4000.0, 300.0);
    // OGL positions are centres, so a width of 4000 about x = 2040 spans 40 to 4040 and fits the
    // 4096-pixel bitmap.
    shape->SetX(2040.0);
    shape->SetY(400.0);
    return shape;
}

// Created on first use, since a wxBitmap needs the toolkit running. A bitmap may be selected into
// one wxMemoryDC at a time; the benchmarks can share it because each one's local DC releases it on
// return.
wxBitmap& Bitmap()
{
    static wxBitmap bitmap(kBitmapWidth, kBitmapHeight, 24);
    return bitmap;
}

// --- lifelines ---

void DrawLifeline(AX_TimelineShape& shape, wxDC& dc)
{
    shape.OnDraw(dc);
    shape.OnDrawContents(dc);
}

void LifelineRebuildAndDraw(benchmark::State& state)
{
    auto shape = MakeLifeline(static_cast<int>(state.range(0)));
    wxMemoryDC dc(Bitmap());
    for (auto _ : state) {
        // Clearing is timed here and in the replay alike, so it adds the same work to both sides
        // of the ratio.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape->RebuildText(dc);
        DrawLifeline(*shape, dc);
    }
    state.SetItemsProcessed(state.iterations() * kEventCount);
}

// Rebuilds the text once before the timed loop, so it differs from LifelineRebuildAndDraw by the
// cost of RebuildText.
void LifelineDraw(benchmark::State& state)
{
    auto shape = MakeLifeline(static_cast<int>(state.range(0)));
    wxMemoryDC dc(Bitmap());
    shape->RebuildText(dc);
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawLifeline(*shape, dc);
    }
    state.SetItemsProcessed(state.iterations() * kEventCount);
}

// Records one rebuild and draw, then times just the replay of those calls. The result is the
// divisor for both lifeline ratios of the same type.
void LifelinePrimitives(benchmark::State& state)
{
    auto shape = MakeLifeline(static_cast<int>(state.range(0)));
    std::vector<ShapeDrawOp> ops;
    {
        ShapeRecordingDC recorder(wxSize(kBitmapWidth, kBitmapHeight));
        shape->RebuildText(recorder);
        DrawLifeline(*shape, recorder);
        ops = recorder.Ops();
    }
    wxMemoryDC dc(Bitmap());
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ReplayDrawing(dc, ops);
    }
    state.SetItemsProcessed(state.iterations() * kEventCount);
}

// --- the activity diagram ---

// 20 swimlanes across and 1,000 notes between them, on a canvas in a frame:
// swimlanes take their length from the canvas they are on.
class LaneDiagram
{
public:
    // Links canvas and diagram both ways before adding shapes, and gives each shape its canvas
    // before Show and AddShape. The frame is never shown; Redraw draws to the DC it is given.
    LaneDiagram()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "lanes", wxDefaultPosition, wxSize(800, 600));
        m_canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxDefaultPosition, wxSize(780, 560));
        m_canvas->SetScrollbars(20, 20, kBitmapWidth / 20, kBitmapHeight / 20);
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        wxBitmap scratch(8, 8);
        wxMemoryDC dc(scratch);
        for (int n = 0; n < kNodeCount; ++n) {
            auto* note = new AX_NoteShape;
            note->SetText(wxString::Format("Step %d\ndoes its work", n));
            note->SetCanvas(m_canvas);
            // Forty columns by 25 rows: note 999 lands in column 39, row 24, at x = 4000, y =
            // 1860.
            note->SetX(100.0 + 100.0 * (n % 40));
            note->SetY(60.0 + 75.0 * (n / 40));
            note->RebuildText(dc);
            note->Show(true);
            m_diagram.AddShape(note);
        }
        for (int n = 0; n < kLaneCount; ++n) {
            auto* lane = new AX_SwimlaneShape;
            lane->SetCanvas(m_canvas);
            // Lanes stand at 150, 350 and so on up to 3950, midway between note columns, which
            // fall on multiples of 100.
            lane->SetX(200.0 * n + 150.0);
            lane->SetSize(6.0, 100.0);
            lane->Show(true);
            m_diagram.AddShape(lane);
        }
    }
    // Deletes the shapes while their canvas still exists, then detaches the diagram from the
    // canvas. Destroying the frame takes the canvas, its child, along.
    ~LaneDiagram()
    {
        m_diagram.DeleteAllShapes();
        m_canvas->SetDiagram(nullptr);
        m_frame->Destroy();
    }
    AX_ActivityDiagram& Diagram() { return m_diagram; }

private:
    wxFrame* m_frame = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
    AX_ActivityDiagram m_diagram;
};

// Held by pointer so that main can destroy it before OGL and wxWidgets shut down.
std::unique_ptr<LaneDiagram> g_lanes;

LaneDiagram& Lanes()
{
    if (!g_lanes)
        g_lanes = std::make_unique<LaneDiagram>();
    return *g_lanes;
}

void ActivityRedraw(benchmark::State& state)
{
    LaneDiagram& lanes = Lanes();
    wxMemoryDC dc(Bitmap());
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        lanes.Diagram().Redraw(dc);
    }
    state.SetItemsProcessed(state.iterations() * (kLaneCount + kNodeCount));
}

// Recorded once and kept. main asks for the size before running the benchmarks, so neither
// building the diagram nor recording it falls into a timed loop.
const std::vector<ShapeDrawOp>& ActivityOps()
{
    static const std::vector<ShapeDrawOp> ops = [] {
        ShapeRecordingDC recorder(wxSize(kBitmapWidth, kBitmapHeight));
        Lanes().Diagram().Redraw(recorder);
        return recorder.Ops();
    }();
    return ops;
}

void ActivityPrimitives(benchmark::State& state)
{
    const std::vector<ShapeDrawOp>& ops = ActivityOps();
    wxMemoryDC dc(Bitmap());
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ReplayDrawing(dc, ops);
    }
    state.SetItemsProcessed(state.iterations() * (kLaneCount + kNodeCount));
}

// Arg(0) and Arg(1) become the suffixes /0 and /1 that main looks up.
BENCHMARK(LifelineRebuildAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LifelineDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LifelinePrimitives)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ActivityRedraw)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ActivityPrimitives)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the median time per iteration of every benchmark (by full name).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // Built from function and argument alone: the full run name also carries settings such
            // as the minimum time and would not match main's "LifelineDraw/0".
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // With five repetitions the median aggregate is kept; a plain iteration run counts
            // only if it was not repeated, so single repeats cannot replace the median.
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                m_times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Zero stands for a benchmark with no recorded time; PrintRatio checks for it before dividing.
    double Time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
};

// Both times are in milliseconds, so the unit cancels: 30 against 20 prints 1.50. Nothing is
// printed when the bare time is absent, as when a filter leaves that benchmark out.
void PrintRatio(const RatioReporter& reporter, const char* label, const std::string& measured,
                const std::string& bare)
{
    const double base = reporter.Time(bare);
    if (base > 0)
        std::printf("%s: %.2f (target at most 2)\n", label, reporter.Time(measured) / base);
}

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
    benchmark::Initialize(&argc, argv);
    // This first call to ActivityOps builds the diagram, so wxWidgets and OGL must already be
    // initialized.
    std::printf("Events per lifeline: %d; swimlanes %d and notes %d, drawing calls per redraw: %zu\n",
                kEventCount, kLaneCount, kNodeCount, ActivityOps().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    PrintRatio(reporter, "state lifeline, rebuild and draw / bare primitives",
               "LifelineRebuildAndDraw/0", "LifelinePrimitives/0");
    PrintRatio(reporter, "state lifeline, draw / bare primitives", "LifelineDraw/0",
               "LifelinePrimitives/0");
    PrintRatio(reporter, "value lifeline, rebuild and draw / bare primitives",
               "LifelineRebuildAndDraw/1", "LifelinePrimitives/1");
    PrintRatio(reporter, "value lifeline, draw / bare primitives", "LifelineDraw/1",
               "LifelinePrimitives/1");
    PrintRatio(reporter, "activity diagram, full redraw / bare primitives", "ActivityRedraw",
               "ActivityPrimitives");
    // The diagram's shapes and frame have to go while OGL and the toolkit are still up.
    g_lanes.reset();
    wxOGLCleanUp();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
