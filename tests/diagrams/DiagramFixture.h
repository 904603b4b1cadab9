#pragma once
// A diagram test's surroundings: a model with a class diagram record, an open
// document with its view and canvas in a frame, a main window that answers the
// palette queries, and stand-in shapes registered with the class system the
// way the real shapes are, so the layout records name them by class.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MAttribute.h"
#include "model/MDiagram.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"

#include <wx/frame.h>

namespace kv_test_i22 {

// A class box: an element shape whose element is a new class.
class ClassStandIn : public AX_ElementShape
{
public:
    ClassStandIn() : AX_ElementShape(SymbolKind::Class, 80.0, 50.0)
    {
        // A fixed size, so placing and nesting are measured against it.
        m_autosize = false;
        SetWidth(80.0);
        SetHeight(50.0);
        ++s_alive;
    }
    ~ClassStandIn() override { --s_alive; }
    MElement* CreateMetaElement() override { return new MClass(MKind::Class, "New"); }
    static int s_alive;
    wxDECLARE_DYNAMIC_CLASS(ClassStandIn);
};

// A package folder that classes can be drawn into.
class PackageStandIn : public AX_ElementShape
{
public:
    PackageStandIn() : AX_ElementShape(SymbolKind::Package, 300.0, 200.0)
    {
        m_autosize = false;
        SetWidth(300.0);
        SetHeight(200.0);
    }
    MElement* CreateMetaElement() override { return new MPackage("New"); }
    wxDECLARE_DYNAMIC_CLASS(PackageStandIn);
};

// A shape whose element no package may own: the model refuses it.
class AttributeStandIn : public AX_ElementShape
{
public:
    AttributeStandIn() : AX_ElementShape(SymbolKind::Class, 80.0, 50.0) {}
    MElement* CreateMetaElement() override { return new MAttribute("a"); }
    wxDECLARE_DYNAMIC_CLASS(AttributeStandIn);
};

// A line without a model element.
class LineStandIn : public AX_MLineShape
{
public:
    LineStandIn() { SetHasElement(false); }
    MElement* CreateMetaElement() override { return nullptr; }
    wxDECLARE_DYNAMIC_CLASS(LineStandIn);
};

// The main window: palette state and prototype registry.
class PaletteShell : public RecordingShapeShell
{
public:
    AX_SymbolTable* GetSymbolTable() override { return &symbols; }
    wxString GetCurrentToolName() override { return tool; }
    bool IsLineToolSelected() override { return lineTool; }
    bool IsNodeToolSelected() override { return !tool.empty() && !lineTool; }
    void ResetTool() override
    {
        tool.clear();
        ++resets;
    }

    AX_SymbolTable symbols{204};
    wxString tool;
    bool lineTool = false;
    int resets = 0;
};

class DiagramFixture : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        palette.manager = &manager;
        palette.symbols.Append(new AX_Symbol("Class", new ClassStandIn));
        palette.symbols.Append(new AX_Symbol("Package", new PackageStandIn));
        palette.symbols.Append(new AX_Symbol("Attribute", new AttributeStandIn));
        record = AddDiagram("Main");
        frame = new wxFrame(nullptr, wxID_ANY, "diagram", wxDefaultPosition, wxSize(800, 600));
        view = OpenView(record);
        frame->Show();
    }
    void TearDown() override
    {
        delete view;
        view = nullptr;
        frame->Destroy();
        ShapeFixture::TearDown();
    }

    MDiagram* AddDiagram(const wxString& name)
    {
        auto* diagram = new MDiagram(1, name);
        diagram->NewUuid();
        if (!Root()->AddOwned(diagram, true)) {
            delete diagram;
            return nullptr;
        }
        return diagram;
    }

    // A view with its document and canvas on the record; the caller owns it.
    AX_DiagramView* OpenView(MDiagram* diagram)
    {
        auto* opened = new AX_DiagramView;
        auto* document = new AX_Diagram(opened, diagram ? diagram->m_diagramKind : 1);
        auto* canvas = new AX_Canvas(opened, frame);
        canvas->SetDiagram(document);
        document->SetCanvas(canvas);
        if (diagram)
            document->SetUuid(diagram->GetUuid());
        opened->SetDiagram(document);
        opened->SetCanvas(canvas);
        opened->SetFrame(frame);
        return opened;
    }

    AX_Diagram& Document() { return *view->GetDiagram(); }

    // A shown shape of an element (already in the model) placed on the document.
    template <class Shape>
    Shape* PlaceShapeOf(const MElement& element, double x, double y)
    {
        auto* shape = new Shape;
        shape->AssignNewIds();
        shape->SetElementUuid(element.GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        Document().AddShape(shape);
        return shape;
    }

    // A class filed under the root with a shape of it placed on the document.
    ClassStandIn* PlaceClass(const wxString& name, double x, double y)
    {
        return PlaceShapeOf<ClassStandIn>(*AddClass(name), x, y);
    }

    // A two-point line without an element from one shape to another.
    LineStandIn* Connect(wxShape* from, wxShape* to)
    {
        auto* line = new LineStandIn;
        line->AssignNewIds();
        line->MakeLineControlPoints(2);
        line->SetCanvas(Document().GetCanvas());
        from->AddLine(line, to);
        line->Show(true);
        Document().AddShape(line);
        return line;
    }

    // A click on empty canvas with the tool chosen.
    void ClickWith(const wxString& tool, double x, double y)
    {
        palette.tool = tool;
        view->OnCanvasLeftClick(x, y, 0);
    }

    PaletteShell palette;
    MDiagram* record = nullptr;
    wxFrame* frame = nullptr;
    AX_DiagramView* view = nullptr;

private:
    ScopedShapeShell m_installedPalette{&palette};
};

} // namespace kv_test_i22
