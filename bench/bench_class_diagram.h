#pragma once
// What the diagram benches share: a plain class shape, the shape shell, class
// diagrams of shapes on a grid with dependency lines between them, opening a
// diagram record in a hidden export window and closing it again, and the
// program's start and end around the benchmarks. Each bench is one source
// file of its own program, so the class shape is registered once per program.

#include "diagrams/AX_Diagram.h"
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
#include "platform/Prompt.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <functional>
#include <vector>

// A class shape with no compartments of its own: what the benches place.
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

namespace bench {

// The uuids of the classes and of their shape records, in the order made.
struct ClassGrid
{
    std::vector<wxString> classes;
    std::vector<wxString> records;
};

// A new class diagram record named `name` in the model's root package.
inline MDiagram* AddClassDiagram(AX_ModelManager& manager, const wxString& name)
{
    auto* diagram = new MDiagram(1, name);
    diagram->NewUuid();
    manager.GetModel()->GetRoot()->AddOwned(diagram, true);
    return diagram;
}

// `count` new classes named prefix0, prefix1, ... in the root package, each
// shown on the diagram by a shape of 80 by 50 in rows of `perRow`, 100 apart
// across and 70 down; `order` counts the diagram's records.
inline void AddClassShapes(AX_ModelManager& manager, MDiagram* diagram, const wxString& prefix,
                           int count, int perRow, int& order, ClassGrid& grid)
{
    MPackage* root = manager.GetModel()->GetRoot();
    for (int index = 0; index < count; ++index) {
        auto* element = new MClass(MKind::Class, wxString::Format("%s%d", prefix, index));
        element->NewUuid();
        root->AddOwned(element, true);
        auto* record = new MDiagramElement(wxString());
        record->NewUuid();
        record->m_shapeClass = "BenchClassShape";
        record->m_elementUuid = element->GetUuid();
        record->m_geometry = wxString::Format("x=%d;y=%d;width=80;height=50;",
                                              60 + (index % perRow) * 100, 40 + (index / perRow) * 70);
        record->m_order = ++order;
        diagram->AddDiagramElement(record);
        grid.classes.push_back(element->GetUuid());
        grid.records.push_back(record->GetUuid());
    }
}

// A new dependency from the grid's class `from` to its class `to`, shown by a
// line between their shapes.
inline void AddDependencyLine(AX_ModelManager& manager, MDiagram* diagram, const ClassGrid& grid,
                              int from, int to, int& order)
{
    auto* element = new MDependency(wxString());
    element->NewUuid();
    element->m_sourceUuid = grid.classes[from];
    element->m_targetUuid = grid.classes[to];
    manager.GetModel()->GetRoot()->AddOwned(element, true);
    auto* record = new MDiagramLine(wxString());
    record->NewUuid();
    record->m_shapeClass = "AX_RelationshipShape";
    record->m_elementUuid = element->GetUuid();
    record->m_lineKind = LineKind::Dependency;
    record->m_order = ++order;
    record->SetTag("sourceId", grid.records[from]);
    record->SetTag("targetId", grid.records[to]);
    diagram->AddDiagramElement(record);
}

// The class diagram of that uuid opened in a hidden window: shapes built,
// texts rebuilt and drawn once.
inline AX_Diagram* OpenDiagram(const wxString& uuid)
{
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(1, uuid);
    diagram->LoadFromModel();
    diagram->Refresh(true);
    return diagram;
}

// Closes a diagram that OpenDiagram opened, with its window.
inline void CloseDiagram(AX_Diagram* diagram)
{
    AX_DiagramView* view = diagram->GetDiagramView();
    wxFrame* frame = view->GetFrame();
    delete view;
    frame->Destroy();
}

// Starts the toolkit and the shape library (the benchmark takes its own
// options out first; the toolkit refuses options it does not know), installs
// the prompt and a model manager with its shape shell, lets `build` fill the
// model, runs the benchmarks, then `report` prints what they measured, and
// everything is taken down again. The exit code of the program.
inline int RunDiagramBenchmarks(int argc, char** argv, IPrompt& prompt,
                                const std::function<void(AX_ModelManager&)>& build,
                                const std::function<void()>& report = {})
{
    class Shell : public IShapeShell
    {
    public:
        explicit Shell(AX_ModelManager& manager) : m_manager(manager) {}
        AX_ModelManager* GetModelManager() override { return &m_manager; }

    private:
        AX_ModelManager& m_manager;
    };

    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxInitAllImageHandlers();
    wxOGLInitialize();
    // The line class is made by name from the records: keep it linked in.
    benchmark::DoNotOptimize(wxCLASSINFO(AX_RelationshipShape));
    SetPrompt(&prompt);
    {
        AX_ModelManager manager;
        Shell shell(manager);
        ScopedShapeShell installed(&shell);
        manager.NewModel(false);
        build(manager);
        benchmark::RunSpecifiedBenchmarks();
        if (report)
            report();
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

} // namespace bench
