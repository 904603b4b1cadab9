// A sequence diagram of 100 objects and 2,000 calls (pairs of a call and a
// call nested in it, drawn with the message tool between the lifelines as a
// user draws them): one move of a call by the drag gesture (the command, the
// activations retuned on every lifeline, the diagram refreshed), the retuning
// of the activations alone and one tidying of all lifelines, each against one
// full redraw of the same diagram, with the ratios printed. Run under Xvfb:
//   xvfb-run -a build/bench/bench/bench_sequence

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MCollaboration.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/LinePrototypes.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kObjects = 100;
constexpr int kMessages = 2000;
constexpr double kObjectSpacing = 150.0;
// A call and the call nested in it, 12 below; the next pair 36 further down,
// inside the 40 a lifeline reaches below its lowest message.
constexpr double kPairSpacing = 36.0;
constexpr double kNestedGap = 12.0;

// The main window as the diagrams ask it: the palette's current tool and the
// prototype registry.
class BenchShell : public IShapeShell
{
public:
    AX_ModelManager* GetModelManager() override { return manager; }
    AX_SymbolTable* GetSymbolTable() override { return &symbols; }
    bool IsNodeToolSelected() override { return !tool.empty() && !lineTool; }
    bool IsLineToolSelected() override { return !tool.empty() && lineTool; }
    wxString GetCurrentToolName() override { return tool; }
    void ResetTool() override { tool.clear(); }

    AX_ModelManager* manager = nullptr;
    AX_SymbolTable symbols{204};
    wxString tool;
    bool lineTool = false;
};

// Quiet, but a message box the drawing raises is printed: it means the
// diagram was not drawn as meant.
class BenchPrompt : public QuietPrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(title.utf8_str()),
                     static_cast<const char*>(text.utf8_str()));
        return QuietPrompt::MessageBox(text, title, style);
    }
};

BenchShell* s_shell = nullptr;
AX_Diagram* s_diagram = nullptr;
std::vector<AX_ObjectShape*> s_objects;
std::vector<AX_MessageShape*> s_messages;

void Draw()
{
    ShapeCanvasDC dc(s_diagram->GetCanvas());
    s_diagram->Redraw(dc);
}

std::vector<AX_MessageShape*> Messages()
{
    std::vector<AX_MessageShape*> messages;
    for (wxShape* shape : *s_diagram->GetShapeList())
        if (auto* message = dynamic_cast<AX_MessageShape*>(shape))
            messages.push_back(message);
    return messages;
}

// A call drawn with the message tool from one lifeline to the other at y.
bool DrawCall(AX_ObjectShape* from, AX_ObjectShape* to, double y)
{
    s_shell->tool = "Message";
    s_shell->lineTool = true;
    AX_LifeLineShape* lifeline = from->GetLifeline();
    if (!lifeline)
        return false;
    const size_t before = s_diagram->GetShapeList()->size();
    wxShapeEvtHandler* handler = lifeline->GetEventHandler();
    handler->OnBeginDragLeft(from->GetX(), y, 0, 0);
    handler->OnDragLeft(true, to->GetX(), y, 0, 0);
    handler->OnDragLeft(false, to->GetX(), y, 0, 0);
    handler->OnEndDragLeft(to->GetX(), y, 0, 0);
    return s_diagram->GetShapeList()->size() > before;
}

bool BuildDiagram(AX_ModelManager& manager)
{
    manager.NewModel(false);
    // Sequence diagrams belong to a collaboration, which owns their objects.
    auto* collaboration = new MCollaboration("main");
    collaboration->NewUuid();
    manager.GetModel()->GetRoot()->AddOwned(collaboration, true);
    auto* record = new MDiagram(DiagramKind::Sequence, "Bench");
    record->NewUuid();
    collaboration->AddOwned(record, true);
    s_diagram = AX_DiagramFactory::CreateDiagramForExport(DiagramKind::Sequence, record->GetUuid());
    if (!s_diagram)
        return false;
    s_diagram->LoadFromModel();
    // Shown, as the user's diagram window is: drawing a message asks where
    // the window is on the screen.
    s_diagram->GetDiagramView()->GetFrame()->Show();
    auto* object = new AX_ObjectShape;
    object->m_lifelineOn = true;
    s_shell->symbols.Append(new AX_Symbol("Object", object));
    AppendLinePrototypes(s_shell->symbols, DiagramKind::Sequence);

    AX_DiagramView* view = s_diagram->GetDiagramView();
    for (int i = 0; i < kObjects; ++i) {
        s_shell->tool = "Object";
        s_shell->lineTool = false;
        view->OnCanvasLeftClick(100.0 + kObjectSpacing * i, 60.0, 0);
    }
    Draw();
    for (wxShape* shape : *s_diagram->GetShapeList())
        if (auto* placed = dynamic_cast<AX_ObjectShape*>(shape))
            s_objects.push_back(placed);
    std::sort(s_objects.begin(), s_objects.end(),
              [](const AX_ObjectShape* a, const AX_ObjectShape* b) { return a->GetX() < b->GetX(); });
    if (static_cast<int>(s_objects.size()) != kObjects)
        return false;
    for (int pair = 0; pair < kMessages / 2; ++pair) {
        // Pairs step through the objects three at a time, so a pair never
        // starts on a lifeline the pair before it ended on.
        const int first = (pair * 3) % (kObjects - 2);
        const double y = 150.0 + kPairSpacing * pair;
        if (!DrawCall(s_objects[first], s_objects[first + 1], y) ||
            !DrawCall(s_objects[first + 1], s_objects[first + 2], y + kNestedGap))
            return false;
        if ((pair + 1) % 250 == 0) {
            std::fprintf(stderr, "%d messages drawn\n", 2 * (pair + 1));
            wxYield();
        }
    }
    s_shell->tool.clear();
    Draw();
    s_messages = Messages();
    return static_cast<int>(s_messages.size()) == kMessages;
}

using Clock = std::chrono::steady_clock;
double s_moveMs = 0.0;
double s_retuneMs = 0.0;
double s_arrangeMs = 0.0;
double s_redrawMs = 0.0;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The outer call of the middle pair dragged 6 up with the pointer: the
// gesture checks the move, submits the command, whose run retunes the
// activations of every lifeline, and refreshes the diagram; undone untimed.
void BM_MessageMove(benchmark::State& state)
{
    AX_MessageShape* message = s_messages[kMessages / 2];
    AX_CommandProcessor* processor = s_diagram->GetDiagramView()->GetCommandProcessor();
    const double x = message->GetX();
    const double y = message->GetY();
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        wxShapeEvtHandler* handler = message->GetEventHandler();
        handler->OnBeginDragLeft(x, y, 0, 0);
        handler->OnDragLeft(false, x, y, 0, 0);
        handler->OnDragLeft(true, x, y - 6.0, 0, 0);
        handler->OnDragLeft(false, x, y - 6.0, 0, 0);
        handler->OnEndDragLeft(x, y - 6.0, 0, 0);
        total += Since(start);
        ++runs;
        state.PauseTiming();
        const bool moved = message->GetY() != y && processor->CanUndo();
        processor->Undo();
        state.ResumeTiming();
        if (!moved || message->GetY() != y) {
            state.SkipWithError("the gesture did not move the call and back");
            break;
        }
    }
    processor->ClearCommands();
    if (runs > 0)
        s_moveMs = total / runs;
}
BENCHMARK(BM_MessageMove)->Unit(benchmark::kMillisecond);

// The retuning alone: every lifeline's activation lengths and indents.
void BM_RetuneActivations(benchmark::State& state)
{
    AX_MessageShape* message = s_messages[kMessages / 2];
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        message->RetuneActivations();
        total += Since(start);
        ++runs;
    }
    if (runs > 0)
        s_retuneMs = total / runs;
}
BENCHMARK(BM_RetuneActivations)->Unit(benchmark::kMillisecond);

// One tidying of all lifelines, forced to redo every object's lifeline.
void BM_ArrangeLifelines(benchmark::State& state)
{
    AX_ObjectShape* object = s_objects[kObjects / 2];
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        object->ArrangeLifelines(true);
        total += Since(start);
        ++runs;
    }
    if (runs > 0)
        s_arrangeMs = total / runs;
}
BENCHMARK(BM_ArrangeLifelines)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state)
{
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Draw();
        total += Since(start);
        ++runs;
    }
    if (runs > 0)
        s_redrawMs = total / runs;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void DestroyDiagram()
{
    if (!s_diagram)
        return;
    AX_DiagramView* view = s_diagram->GetDiagramView();
    wxFrame* frame = view->GetFrame();
    delete view;
    frame->Destroy();
    s_diagram = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "No display: run under Xvfb.\n");
        return 2;
    }
    wxOGLInitialize();
    BenchPrompt prompt;
    SetPrompt(&prompt);
    int status = 0;
    {
        AX_ModelManager manager;
        BenchShell shell;
        shell.manager = &manager;
        s_shell = &shell;
        ScopedShapeShell installed(&shell);
        const auto start = Clock::now();
        if (!BuildDiagram(manager)) {
            std::fprintf(stderr, "The diagram could not be drawn (%zu objects, %zu messages).\n",
                         s_objects.size(), Messages().size());
            status = 1;
        } else {
            std::printf("Objects: %d, messages: %d, drawn in %.0f ms\n", kObjects, kMessages,
                        Since(start));
            benchmark::RunSpecifiedBenchmarks();
            if (s_redrawMs > 0.0) {
                std::printf("full redraw: %.2f ms\n", s_redrawMs);
                std::printf("message move: %.2f ms, ratio %.2f (aim: at most 3)\n", s_moveMs,
                            s_moveMs / s_redrawMs);
                std::printf("retuning activations alone: %.2f ms, ratio %.2f\n", s_retuneMs,
                            s_retuneMs / s_redrawMs);
                std::printf("arranging lifelines: %.2f ms, ratio %.2f (aim: at most 3)\n",
                            s_arrangeMs, s_arrangeMs / s_redrawMs);
            }
        }
        benchmark::Shutdown();
        DestroyDiagram();
        manager.SetModified(false);
        manager.CloseModel(false);
        s_shell = nullptr;
    }
    SetPrompt(nullptr);
    wxOGLCleanUp();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
