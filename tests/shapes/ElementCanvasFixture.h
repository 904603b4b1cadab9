/*
 * Puts element shapes on a real canvas in a frame that is not shown, with a stub document behind
 * it. SetUp links canvas and document both ways and gives the document a diagram element filed
 * under the root package; a shape then reads its display settings from the document's public
 * members, which a test may change before it calls Rebuild. Derived fixtures must call this SetUp
 * first and this TearDown last, as the canvas exists between the two.
 */
#pragma once
// Element shapes on a canvas whose diagram document answers what the shapes
// ask (compact display, the diagram's own element), with fixed text metrics
// (7 x 13 per character) so that sizes are exact.

#include "model/MDiagram.h"
#include "model/MPackage.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/ShapeFixture.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/frame.h>

#include <memory>

namespace kv_test_i21a {

// A diagram document that only answers what element shapes ask.
class TextsDocument : public wxDiagram, public IDiagramDocument
{
public:
    bool IsReadOnly() const override { return false; }
    int GetDiagramKind() const override { return 1; }
    bool IsCompact() const override { return compact; }
    bool LocksInnerElements() const override { return false; }
    MDiagram* GetDiagramElement() const override { return element; }
    IDiagramView* GetView() const override { return view; }
    void SetModified(bool) override {}
    void Refresh(bool) override {}
    wxShape* FindContainerAt(wxShape*, double, double, double) override { return nullptr; }
    wxShape* GetTopContainer(wxShape*) override { return nullptr; }
    void CollectInnerShapes(wxShape*) override {}
    void RebuildInnerShapes() override {}

    bool compact = false;
    MDiagram* element = nullptr;
    IDiagramView* view = nullptr;
};

class ElementCanvasFixture : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        AX_ElementShape::SetDefaultStyle(AX_Style());
        frame = new wxFrame(nullptr, wxID_ANY, "texts");
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400));
        canvas->SetDiagram(&document);
        document.SetCanvas(canvas);
        diagram = std::make_unique<MDiagram>(1, "Main");
        diagram->m_ownerUuid = Root()->GetUuid();
        document.element = diagram.get();
    }
    void TearDown() override
    {
        // Destroy on a frame may delete it, and the canvas in it, later than this call, while the
        // document dies with the fixture. The link is cut first so that the canvas does not keep a
        // dangling pointer.
        canvas->SetDiagram(nullptr);
        frame->Destroy();
        ShapeFixture::TearDown();
    }
    void Rebuild(AX_ElementShape& shape)
    {
        ShapeRecordingDC dc;
        shape.RebuildText(dc);
    }
    MPackage* AddPackage(MPackage* owner, const wxString& name)
    {
        auto* package = new MPackage(name);
        package->NewUuid();
        // A refused package fails the test but does not stop it, so the caller still gets the
        // pointer.
        EXPECT_TRUE(owner->AddOwned(package, true));
        return package;
    }

    FixedTextMeasurer fixedMetrics{7, 13};
    // Takes the address of fixedMetrics, so it must be declared after it; members are destroyed in
    // reverse, which ends this one first.
    ScopedTextMeasurer measurer{&fixedMetrics};
    TextsDocument document;
    std::unique_ptr<MDiagram> diagram;
    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
};

} // namespace kv_test_i21a
