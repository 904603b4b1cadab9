/*
 * Checks what cutting a shape through the command processor does to the model element behind it: a
 * deep cut removes the element as well, a plain cut leaves it. Each test adds a class to the
 * model, ties a box to it by uuid and submits a command. It then follows model and diagram through
 * undo, and for the deep cut through redo too.
 */
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MShape.h"

#include "shapes/ShapeFixture.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// Small shape for a class element; its minimum bounding box is simply its own size.
class ClassBox : public AX_MShape
{
public:
    MElement* CreateMetaElement() override { return new MClass(MKind::Class, "New"); }
    void GetBoundingBoxMin(double* width, double* height) override
    {
        *width = m_width;
        *height = m_height;
    }
};

class UndoElementFixture : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "undo");
        canvas = new wxShapeCanvas(frame);
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
    }
    // Commands go first, as they were built with pointers to the diagram and the box. The canvas
    // lets go of the diagram before the frame is destroyed, because the diagram belongs to the
    // fixture.
    void TearDown() override
    {
        processor.ClearCommands();
        diagram.DeleteAllShapes();
        canvas->SetDiagram(nullptr);
        frame->Destroy();
        ShapeFixture::TearDown();
    }

    wxDiagram diagram;
    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
    AX_CommandProcessor processor;
};

// Deep cut deletes the element from the model; undo files it again with its
// contents, redo deletes it again.
TEST_F(UndoElementFixture, DeepCutDeletesTheElementAndUndoBringsItBack)
{
    MClass* order = AddClass("Order");
    ASSERT_TRUE(order);
    // Kept by value: the deep cut deletes the element, so order must not be used after Submit.
    const wxString uuid = order->GetUuid();
    auto* box = new ClassBox;
    box->SetElementUuid(uuid);
    // The view gives a shape its saved copy before building the command.
    box->SetSavedElement(order->Clone());
    diagram.AddShape(box);
    ASSERT_TRUE(processor.Submit(new AX_DiagramCommand(
        "Deep cut", &diagram, new AX_CommandState(kStateDeepCut, nullptr, box))));
    EXPECT_EQ(manager.FindElement(uuid), nullptr);
    // The second round shows that undo still works after redo has deleted the restored element.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(processor.Undo());
        MElement* back = manager.FindElement(uuid);
        ASSERT_TRUE(back) << round;
        EXPECT_EQ(back->GetName(), "Order");
        EXPECT_EQ(diagram.GetCount(), 1);
        ASSERT_TRUE(processor.Redo());
        EXPECT_EQ(manager.FindElement(uuid), nullptr) << round;
        EXPECT_EQ(diagram.GetCount(), 0);
    }
}

// An ordinary cut leaves the element in the model.
TEST_F(UndoElementFixture, CutKeepsTheElement)
{
    MClass* order = AddClass("Order");
    ASSERT_TRUE(order);
    auto* box = new ClassBox;
    box->SetElementUuid(order->GetUuid());
    diagram.AddShape(box);
    ASSERT_TRUE(processor.Submit(
        new AX_DiagramCommand("Cut", &diagram, new AX_CommandState(kStateCut, nullptr, box))));
    // The same pointer, so the element was not replaced by a copy.
    EXPECT_EQ(manager.FindElement(order->GetUuid()), order);
    EXPECT_EQ(diagram.GetCount(), 0);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(diagram.GetCount(), 1);
}

} // namespace
