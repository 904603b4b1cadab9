// A class diagram of 2,000 class shapes with 1,000 dependency lines exported
// as a PNG picture (measuring, drawing, encoding and writing the file)
// against one redraw of the same diagram into a bitmap of the picture's size
// plus the PNG encoding of that bitmap, with the ratio of the two printed;
// and the automatic layout of 1,000 highlighted classes in 100 inheritance
// trees (a base, three subclasses, each with two of their own).

#include "bench_class_diagram.h"
#include "diagrams/DiagramPicture.h"
#include "model/MGeneralization.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

wxString s_pictureDiagram;
wxString s_layoutDiagram;

void BuildModel(AX_ModelManager& manager)
{
    MPackage* root = manager.GetModel()->GetRoot();
    bench::ClassGrid grid;
    int order = 0;
    MDiagram* picture = bench::AddClassDiagram(manager, "Picture");
    s_pictureDiagram = picture->GetUuid();
    bench::AddClassShapes(manager, picture, "Picture", 2000, 50, order, grid);
    for (int index = 0; index < 1000; ++index)
        bench::AddDependencyLine(manager, picture, grid, index, index + 1, order);

    bench::ClassGrid tree;
    order = 0;
    MDiagram* layout = bench::AddClassDiagram(manager, "Tree");
    s_layoutDiagram = layout->GetUuid();
    bench::AddClassShapes(manager, layout, "Tree", 1000, 50, order, tree);
    const std::vector<wxString>& classes = tree.classes;
    // Trees of ten: 0 the base, 1-3 its subclasses, 4-9 two under each.
    auto generalize = [&](const wxString& sub, const wxString& general) {
        auto* generalization = new MGeneralization(MKind::Generalization, wxString());
        generalization->NewUuid();
        generalization->m_sourceUuid = sub;
        generalization->m_targetUuid = general;
        root->AddOwned(generalization, true);
    };
    for (int tree = 0; tree < 100; ++tree) {
        const int base = tree * 10;
        for (int child = 1; child <= 3; ++child) {
            generalize(classes[base + child], classes[base]);
            generalize(classes[base + 2 + 2 * child], classes[base + child]);
            generalize(classes[base + 3 + 2 * child], classes[base + child]);
        }
    }
}

using Clock = std::chrono::steady_clock;
double s_exportMs = 0.0;
double s_redrawMs = 0.0;

void BM_ExportPng(benchmark::State& state)
{
    AX_Diagram* diagram = bench::OpenDiagram(s_pictureDiagram);
    const wxString file = wxFileName::CreateTempFileName("kvbench");
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool done = diagram->ExportBitmap(file, wxBITMAP_TYPE_PNG, 1.0);
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++runs;
        if (!done) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    if (runs > 0)
        s_exportMs = total / runs;
    state.counters["width"] = diagram->GetExportWidth();
    state.counters["height"] = diagram->GetExportHeight();
    wxRemoveFile(file);
    bench::CloseDiagram(diagram);
}
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);

// What the export cannot do without: the diagram drawn once into a white
// bitmap of the picture's size, and that bitmap encoded as PNG.
void BM_RedrawAndEncode(benchmark::State& state)
{
    AX_Diagram* diagram = bench::OpenDiagram(s_pictureDiagram);
    const wxString file = wxFileName::CreateTempFileName("kvbench");
    diagram->ExportBitmap(file, wxBITMAP_TYPE_PNG, 1.0);
    wxRemoveFile(file);
    const int width = diagram->GetExportWidth();
    const int height = diagram->GetExportHeight();
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        wxBitmap bitmap(width, height, wxBITMAP_SCREEN_DEPTH);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            diagram->Redraw(dc);
        }
        std::string png;
        EncodePng(bitmap, png);
        benchmark::DoNotOptimize(png.size());
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++runs;
    }
    if (runs > 0)
        s_redrawMs = total / runs;
    bench::CloseDiagram(diagram);
}
BENCHMARK(BM_RedrawAndEncode)->Unit(benchmark::kMillisecond);

void BM_LayoutTrees(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        AX_Diagram* diagram = bench::OpenDiagram(s_layoutDiagram);
        for (wxShape* shape : *diagram->GetShapeList())
            shape->SetHighlight(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(diagram->AutoLayout());
        state.PauseTiming();
        bench::CloseDiagram(diagram);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutTrees)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QuietPrompt prompt;
    return bench::RunDiagramBenchmarks(argc, argv, prompt, BuildModel, [] {
        if (s_redrawMs > 0.0)
            std::printf("PNG export %.1f ms, redraw plus encoding %.1f ms: ratio %.2f (aim: at most 2)\n",
                        s_exportMs, s_redrawMs, s_exportMs / s_redrawMs);
    });
}
