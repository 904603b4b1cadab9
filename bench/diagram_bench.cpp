// Opening a class diagram of 2,000 class shapes from its record (building the
// shapes, rebuilding their texts and drawing the diagram once) and storing it
// back into the record. Lines join with the line shapes.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>

namespace {

class BenchClassShape : public AX_ElementShape
{
public:
    BenchClassShape() : AX_ElementShape(SymbolKind::Class, 80.0, 50.0)
    {
        SetWidth(80.0);
        SetHeight(50.0);
    }
    MElement* CreateMetaElement() override { return new MClass(MKind::Class, "New"); }
    wxDECLARE_DYNAMIC_CLASS(BenchClassShape);
};

wxIMPLEMENT_DYNAMIC_CLASS(BenchClassShape, AX_ElementShape);

class BenchShell : public IShapeShell
{
public:
    AX_ModelManager* GetModelManager() override { return manager; }
    AX_ModelManager* manager = nullptr;
};

constexpr int kShapes = 2000;

AX_ModelManager* s_manager = nullptr;
wxString s_diagramUuid;

// A diagram of kShapes class shapes on a grid, one class each.
void BuildModel()
{
    s_manager->NewModel(false);
    MPackage* root = s_manager->GetModel()->GetRoot();
    auto* diagram = new MDiagram(1, "Bench");
    diagram->NewUuid();
    root->AddOwned(diagram, true);
    s_diagramUuid = diagram->GetUuid();
    for (int index = 0; index < kShapes; ++index) {
        auto* element = new MClass(MKind::Class, wxString::Format("Class%d", index));
        element->NewUuid();
        root->AddOwned(element, true);
        auto* record = new MDiagramElement(wxString());
        record->NewUuid();
        record->m_shapeClass = "BenchClassShape";
        record->m_elementUuid = element->GetUuid();
        record->m_geometry = wxString::Format("x=%d;y=%d;width=80;height=50;",
                                              60 + (index % 50) * 100, 40 + (index / 50) * 70);
        record->m_order = index + 1;
        diagram->AddDiagramElement(record);
    }
}

void DestroyOpen(AX_Diagram* diagram)
{
    AX_DiagramView* view = diagram->GetDiagramView();
    wxFrame* frame = view->GetFrame();
    delete view;
    frame->Destroy();
}

void BM_OpenDiagram(benchmark::State& state)
{
    for (auto _ : state) {
        AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, s_diagramUuid);
        diagram->LoadFromModel();
        diagram->Refresh(true);
        benchmark::DoNotOptimize(diagram->GetCount());
        state.PauseTiming();
        DestroyOpen(diagram);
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
    DestroyOpen(diagram);
}
BENCHMARK(BM_StoreDiagram)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The benchmark takes its own options out first; the toolkit refuses
    // options it does not know.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxOGLInitialize();
    QuietPrompt prompt;
    SetPrompt(&prompt);
    {
        AX_ModelManager manager;
        s_manager = &manager;
        BenchShell shell;
        shell.manager = &manager;
        ScopedShapeShell installed(&shell);
        BuildModel();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        manager.SetModified(false);
        manager.CloseModel(false);
    }
    SetPrompt(nullptr);
    wxOGLCleanUp();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
