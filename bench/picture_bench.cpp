// A class diagram of 2,000 class shapes with 1,000 dependency lines exported
// as a PNG picture (measuring, drawing, encoding and writing the file)
// against one redraw of the same diagram into a bitmap of the picture's size
// plus the PNG encoding of that bitmap, with the ratio of the two printed;
// and the automatic layout of 1,000 highlighted classes in 100 inheritance
// trees (a base, three subclasses, each with two of their own).

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/DiagramPicture.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class PictureBenchClass : public AX_ElementShape
{
public:
    PictureBenchClass() : AX_ElementShape(SymbolKind::Class, 80.0, 50.0)
    {
        SetWidth(80.0);
        SetHeight(50.0);
    }
    MElement* CreateMetaElement() override { return new MClass(MKind::Class, "New"); }
    wxDECLARE_DYNAMIC_CLASS(PictureBenchClass);
};

wxIMPLEMENT_DYNAMIC_CLASS(PictureBenchClass, AX_ElementShape);

class BenchShell : public IShapeShell
{
public:
    AX_ModelManager* GetModelManager() override { return manager; }
    AX_ModelManager* manager = nullptr;
};

AX_ModelManager* s_manager = nullptr;

// A diagram record of `count` class shapes on a grid, one new class each;
// their uuids in order.
MDiagram* AddDiagram(const wxString& name, int count, std::vector<wxString>& classes,
                     std::vector<wxString>& records)
{
    MPackage* root = s_manager->GetModel()->GetRoot();
    auto* diagram = new MDiagram(1, name);
    diagram->NewUuid();
    root->AddOwned(diagram, true);
    for (int index = 0; index < count; ++index) {
        auto* element = new MClass(MKind::Class, wxString::Format("%s%d", name, index));
        element->NewUuid();
        root->AddOwned(element, true);
        auto* record = new MDiagramElement(wxString());
        record->NewUuid();
        record->m_shapeClass = "PictureBenchClass";
        record->m_elementUuid = element->GetUuid();
        record->m_geometry = wxString::Format("x=%d;y=%d;width=80;height=50;",
                                              60 + (index % 50) * 100, 40 + (index / 50) * 70);
        record->m_order = index + 1;
        diagram->AddDiagramElement(record);
        classes.push_back(element->GetUuid());
        records.push_back(record->GetUuid());
    }
    return diagram;
}

wxString s_pictureDiagram;
wxString s_layoutDiagram;

void BuildModel()
{
    s_manager->NewModel(false);
    MPackage* root = s_manager->GetModel()->GetRoot();
    std::vector<wxString> classes;
    std::vector<wxString> records;
    MDiagram* picture = AddDiagram("Picture", 2000, classes, records);
    s_pictureDiagram = picture->GetUuid();
    for (int index = 0; index < 1000; ++index) {
        auto* element = new MDependency(wxString());
        element->NewUuid();
        element->m_sourceUuid = classes[index];
        element->m_targetUuid = classes[index + 1];
        root->AddOwned(element, true);
        auto* record = new MDiagramLine(wxString());
        record->NewUuid();
        record->m_shapeClass = "AX_RelationshipShape";
        record->m_elementUuid = element->GetUuid();
        record->m_lineKind = LineKind::Dependency;
        record->m_order = 2001 + index;
        record->SetTag("sourceId", records[index]);
        record->SetTag("targetId", records[index + 1]);
        picture->AddDiagramElement(record);
    }

    classes.clear();
    records.clear();
    MDiagram* layout = AddDiagram("Tree", 1000, classes, records);
    s_layoutDiagram = layout->GetUuid();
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

AX_Diagram* Open(const wxString& uuid)
{
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, uuid);
    diagram->LoadFromModel();
    diagram->Refresh(true);
    return diagram;
}

void Close(AX_Diagram* diagram)
{
    AX_DiagramView* view = diagram->GetDiagramView();
    wxFrame* frame = view->GetFrame();
    delete view;
    frame->Destroy();
}

using Clock = std::chrono::steady_clock;
double s_exportMs = 0.0;
double s_redrawMs = 0.0;

void BM_ExportPng(benchmark::State& state)
{
    AX_Diagram* diagram = Open(s_pictureDiagram);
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
    Close(diagram);
}
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);

// What the export cannot do without: the diagram drawn once into a white
// bitmap of the picture's size, and that bitmap encoded as PNG.
void BM_RedrawAndEncode(benchmark::State& state)
{
    AX_Diagram* diagram = Open(s_pictureDiagram);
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
    Close(diagram);
}
BENCHMARK(BM_RedrawAndEncode)->Unit(benchmark::kMillisecond);

void BM_LayoutTrees(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        AX_Diagram* diagram = Open(s_layoutDiagram);
        for (wxShape* shape : *diagram->GetShapeList())
            shape->SetHighlight(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(diagram->AutoLayout());
        state.PauseTiming();
        Close(diagram);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutTrees)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxInitAllImageHandlers();
    wxOGLInitialize();
    benchmark::DoNotOptimize(wxCLASSINFO(AX_RelationshipShape));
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
        if (s_redrawMs > 0.0)
            std::printf("PNG export %.1f ms, redraw plus encoding %.1f ms: ratio %.2f (aim: at most 2)\n",
                        s_exportMs, s_redrawMs, s_exportMs / s_redrawMs);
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
