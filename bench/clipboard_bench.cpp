// Copying a class diagram of 1,000 class shapes and 1,000 dependency lines
// into the diagram clipboard (every copy with a private copy of its element),
// and pasting it deep into an empty class diagram: new elements and uuids,
// lines joined to the copies, one undo step, taken back by Undo after each
// run.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramClipboard.h"
#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "platform/Prompt.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>
#include <vector>

namespace {

class BenchClipClassShape : public AX_ElementShape
{
public:
    BenchClipClassShape() : AX_ElementShape(SymbolKind::Class, 80.0, 50.0)
    {
        SetWidth(80.0);
        SetHeight(50.0);
    }
    MElement* CreateMetaElement() override { return new MClass(MKind::Class, "New"); }
    wxDECLARE_DYNAMIC_CLASS(BenchClipClassShape);
};

wxIMPLEMENT_DYNAMIC_CLASS(BenchClipClassShape, AX_ElementShape);

class BenchShell : public IShapeShell
{
public:
    AX_ModelManager* GetModelManager() override { return manager; }
    AX_ModelManager* manager = nullptr;
};

// Answers the deep-copy question with Yes, everything else with OK.
class DeepPrompt : public IPrompt
{
public:
    int MessageBox(const wxString&, const wxString&, long style) override
    {
        return (style & wxYES_NO) ? wxYES : wxOK;
    }
    wxString FileSelector(const wxString&, const wxString&, const wxString&, const wxString&,
                          long) override
    {
        return wxString();
    }
    wxString DirSelector(const wxString&, const wxString&) override { return wxString(); }
    bool GetText(const wxString&, const wxString&, const wxString&, wxString&) override
    {
        return false;
    }
    int GetSingleChoice(const wxString&, const wxString&, const std::vector<wxString>&,
                        int) override
    {
        return -1;
    }
    void SetStatusText(const wxString&, int) override {}
    void Yield() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

constexpr int kShapes = 1000;
constexpr int kLines = 1000;

AX_ModelManager* s_manager = nullptr;
wxString s_sourceUuid;
wxString s_targetUuid;

void BuildModel()
{
    s_manager->NewModel(false);
    MPackage* root = s_manager->GetModel()->GetRoot();
    auto* diagram = new MDiagram(1, "Source");
    diagram->NewUuid();
    root->AddOwned(diagram, true);
    s_sourceUuid = diagram->GetUuid();
    auto* empty = new MDiagram(1, "Target");
    empty->NewUuid();
    root->AddOwned(empty, true);
    s_targetUuid = empty->GetUuid();
    std::vector<wxString> classes;
    std::vector<wxString> records;
    int order = 0;
    for (int index = 0; index < kShapes; ++index) {
        auto* element = new MClass(MKind::Class, wxString::Format("Class%d", index));
        element->NewUuid();
        root->AddOwned(element, true);
        auto* record = new MDiagramElement(wxString());
        record->NewUuid();
        record->m_shapeClass = "BenchClipClassShape";
        record->m_elementUuid = element->GetUuid();
        record->m_geometry = wxString::Format("x=%d;y=%d;width=80;height=50;",
                                              60 + (index % 40) * 100, 40 + (index / 40) * 70);
        record->m_order = ++order;
        diagram->AddDiagramElement(record);
        classes.push_back(element->GetUuid());
        records.push_back(record->GetUuid());
    }
    for (int index = 0; index < kLines; ++index) {
        const int from = index % kShapes;
        const int to = (index + 1) % kShapes;
        auto* element = new MDependency(wxString());
        element->NewUuid();
        element->m_sourceUuid = classes[from];
        element->m_targetUuid = classes[to];
        root->AddOwned(element, true);
        auto* record = new MDiagramLine(wxString());
        record->NewUuid();
        record->m_shapeClass = "AX_RelationshipShape";
        record->m_elementUuid = element->GetUuid();
        record->m_lineKind = LineKind::Dependency;
        record->m_order = ++order;
        record->SetTag("sourceId", records[from]);
        record->SetTag("targetId", records[to]);
        diagram->AddDiagramElement(record);
    }
}

AX_Diagram* Open(const wxString& uuid)
{
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, uuid);
    diagram->LoadFromModel();
    diagram->Refresh(true);
    return diagram;
}

void DestroyOpen(AX_Diagram* diagram)
{
    AX_DiagramView* view = diagram->GetDiagramView();
    wxFrame* frame = view->GetFrame();
    delete view;
    frame->Destroy();
}

void BM_CopyAll(benchmark::State& state)
{
    AX_Diagram* diagram = Open(s_sourceUuid);
    diagram->GetDiagramView()->SelectAll(true);
    AX_DiagramClipboard clipboard;
    for (auto _ : state) {
        clipboard.Copy(diagram);
        if (clipboard.GetShapeCount() != kShapes + kLines) {
            state.SkipWithError("the clipboard did not take every shape and line");
            break;
        }
    }
    DestroyOpen(diagram);
}
BENCHMARK(BM_CopyAll)->Unit(benchmark::kMillisecond);

void BM_DeepPasteAll(benchmark::State& state)
{
    AX_Diagram* source = Open(s_sourceUuid);
    source->GetDiagramView()->SelectAll(true);
    AX_DiagramClipboard clipboard;
    clipboard.Copy(source);
    AX_Diagram* target = Open(s_targetUuid);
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
    DestroyOpen(target);
    DestroyOpen(source);
}
BENCHMARK(BM_DeepPasteAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxOGLInitialize();
    benchmark::DoNotOptimize(wxCLASSINFO(AX_RelationshipShape));
    DeepPrompt prompt;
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
