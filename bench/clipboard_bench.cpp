// Copying a class diagram of 1,000 class shapes and 1,000 dependency lines
// into the diagram clipboard (every copy with a private copy of its element),
// and pasting it deep into an empty class diagram: new elements and uuids,
// lines joined to the copies, one undo step, taken back by Undo after each
// run.

#include "bench_class_diagram.h"
#include "diagrams/AX_DiagramClipboard.h"
#include "shapes/AX_CommandProcessor.h"
#include "xmi_quiet_prompt.h"

#include <vector>

namespace {

// Answers the deep-copy question with Yes, everything else as the quiet
// prompt does.
class DeepPrompt : public QuietPrompt
{
public:
    int MessageBox(const wxString&, const wxString&, long style) override
    {
        return (style & wxYES_NO) ? wxYES : wxOK;
    }
};

constexpr int kShapes = 1000;
constexpr int kLines = 1000;

wxString s_sourceUuid;
wxString s_targetUuid;

void BuildModel(AX_ModelManager& manager)
{
    MDiagram* diagram = bench::AddClassDiagram(manager, "Source");
    s_sourceUuid = diagram->GetUuid();
    s_targetUuid = bench::AddClassDiagram(manager, "Target")->GetUuid();
    bench::ClassGrid grid;
    int order = 0;
    bench::AddClassShapes(manager, diagram, "Class", kShapes, 40, order, grid);
    for (int index = 0; index < kLines; ++index)
        bench::AddDependencyLine(manager, diagram, grid, index % kShapes, (index + 1) % kShapes, order);
}

void BM_CopyAll(benchmark::State& state)
{
    AX_Diagram* diagram = bench::OpenDiagram(s_sourceUuid);
    diagram->GetDiagramView()->SelectAll(true);
    AX_DiagramClipboard clipboard;
    for (auto _ : state) {
        clipboard.Copy(diagram);
        if (clipboard.GetShapeCount() != kShapes + kLines) {
            state.SkipWithError("the clipboard did not take every shape and line");
            break;
        }
    }
    bench::CloseDiagram(diagram);
}
BENCHMARK(BM_CopyAll)->Unit(benchmark::kMillisecond);

void BM_DeepPasteAll(benchmark::State& state)
{
    AX_Diagram* source = bench::OpenDiagram(s_sourceUuid);
    source->GetDiagramView()->SelectAll(true);
    AX_DiagramClipboard clipboard;
    clipboard.Copy(source);
    AX_Diagram* target = bench::OpenDiagram(s_targetUuid);
    AX_CommandProcessor* processor = target->GetDiagramView()->GetCommandProcessor();
    for (auto _ : state) {
        const bool pasted = clipboard.Paste(target, 0, 20, 20);
        state.PauseTiming();
        const int count = target->GetCount();
        processor->Undo();
        state.ResumeTiming();
        if (!pasted || count < kShapes + kLines) {
            state.SkipWithError("the paste did not place every shape and line");
            break;
        }
    }
    processor->ClearCommands();
    bench::CloseDiagram(target);
    bench::CloseDiagram(source);
}
BENCHMARK(BM_DeepPasteAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DeepPrompt prompt;
    return bench::RunDiagramBenchmarks(argc, argv, prompt, BuildModel);
}
