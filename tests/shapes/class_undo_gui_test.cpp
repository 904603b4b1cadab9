// Undo and redo of adding, editing, moving and sizing class and interface
// shapes: after every step the shapes' layout records and the model
// elements' contents are exactly those before or after the edit.

#include "shapes/AX_ClassShape.h"

#include "model/MClass.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/ElementCanvasFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kv_test_i21a {

class SelectionView : public IDiagramView
{
public:
    void SelectAll(bool select) override { calls.push_back(select ? "all" : "none"); }
    void SetShapeSelected(wxShape* shape, bool selected) override
    {
        calls.push_back((selected ? "select " : "deselect ") + shape->GetId());
    }
    std::vector<wxString> calls;
};

// What an edit must give back: the shape's layout record and a copy of its
// element.
struct Snapshot
{
    std::unique_ptr<MDiagramElement> record;
    std::unique_ptr<MElement> element;
};

class ClassUndo : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        document.view = &view;
    }
    void TearDown() override
    {
        processor.ClearCommands();
        document.view = nullptr;
        // Deleting a shape takes its labels with it.
        std::vector<AX_ClassShape*> shapes;
        for (wxShape* shape : *document.GetShapeList())
            if (auto* classShape = dynamic_cast<AX_ClassShape*>(shape))
                shapes.push_back(classShape);
        for (AX_ClassShape* shape : shapes) {
            shape->RemoveFromCanvas(canvas);
            delete shape;
        }
        ElementCanvasFixture::TearDown();
    }

    // A class shape of the element on the canvas at (200, 150).
    AX_ClassShape* PlaceShape(MClass* element, int kind = 4)
    {
        auto* shape = new AX_ClassShape(kind);
        shape->AssignNewIds();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(200.0);
        shape->SetY(150.0);
        canvas->AddShape(shape);
        shape->Show(true);
        Rebuild(*shape);
        return shape;
    }
    // The copy the view makes before an edit: the shape's state and its
    // element's contents.
    AX_ClassShape* CopyOf(AX_ClassShape& shape)
    {
        auto* copy = dynamic_cast<AX_ClassShape*>(shape.CreateNewCopy(true, true));
        EXPECT_NE(copy, nullptr);
        copy->CheckMetaElement();
        copy->UpdateSavedElement();
        return copy;
    }
    Snapshot Take(AX_ClassShape& shape)
    {
        Snapshot snapshot;
        snapshot.record = std::make_unique<MDiagramElement>(wxString());
        shape.WriteLayout(*snapshot.record);
        MElement* element = manager.FindElement(shape.GetElementUuid());
        if (element)
            snapshot.element.reset(element->Clone());
        return snapshot;
    }
    void ExpectState(AX_ClassShape& shape, const Snapshot& expected, const char* step)
    {
        const Snapshot now = Take(shape);
        EXPECT_TRUE(now.record->IsEqual(*expected.record))
            << step << ": " << now.record->m_geometry << " / " << expected.record->m_geometry;
        ASSERT_TRUE(now.element) << step;
        ASSERT_TRUE(expected.element) << step;
        EXPECT_TRUE(now.element->IsEqual(*expected.element)) << step;
    }
    bool OnDiagram(const wxShape* shape)
    {
        const wxShapeList* shapes = document.GetShapeList();
        return std::find(shapes->begin(), shapes->end(), shape) != shapes->end();
    }
    // Runs undo and redo twice, checking the state after each.
    void UndoRedo(AX_ClassShape& shape, const Snapshot& before, const Snapshot& after)
    {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(processor.Undo());
            ExpectState(shape, before, "undo");
            ASSERT_TRUE(processor.Redo());
            ExpectState(shape, after, "redo");
        }
    }

    SelectionView view;
    AX_CommandProcessor processor;
};

struct AddCase
{
    const char* label;
    int state;
    int kind;
};

class AddShapeUndo : public ClassUndo, public ::testing::WithParamInterface<AddCase>
{
};

// The view adds a new shape with a new element: the record files the element
// in the model and the shape on the diagram; undo takes both off again, redo
// brings the shape back with the same record and the element with the same
// uuid and its contents (members included).
TEST_P(AddShapeUndo, AddedShapeLeavesAndComesBackUnchanged)
{
    const AddCase& c = GetParam();
    auto* shape = new AX_ClassShape(c.kind);
    shape->AssignNewIds();
    MElement* element = shape->GetSavedElement();
    ASSERT_NE(element, nullptr);
    element->NewUuid();
    element->SetName("Invoice", true);
    auto* attribute = new MAttribute("total");
    attribute->NewUuid();
    static_cast<MClass*>(element)->AddAttribute(attribute, false);
    shape->SetElementUuid(element->GetUuid());
    shape->SetX(120.0);
    shape->SetY(90.0);
    ASSERT_TRUE(processor.Submit(
        new AX_DiagramCommand("Add", &document, new AX_CommandState(c.state, shape))));
    ASSERT_TRUE(OnDiagram(shape));
    MElement* filed = manager.FindElement(element->GetUuid());
    ASSERT_NE(filed, nullptr);
    EXPECT_NE(filed, element);
    EXPECT_EQ(static_cast<MClass*>(filed)->m_attributes.size(), 1u);
    EXPECT_EQ(shape->GetSymbolKind(), c.kind);
    if (c.state == kStateAddSelected) {
        EXPECT_TRUE(shape->Selected());
        EXPECT_EQ(view.calls, (std::vector<wxString>{"none", "select " + shape->GetId()}));
    } else {
        EXPECT_TRUE(view.calls.empty());
    }
    const Snapshot after = Take(*shape);
    EXPECT_EQ(after.record->m_symbolKind, c.kind);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(processor.Undo());
        EXPECT_FALSE(OnDiagram(shape));
        EXPECT_FALSE(shape->Selected());
        // The element it created leaves the model with the shape.
        EXPECT_EQ(manager.FindElement(element->GetUuid()), nullptr);
        ASSERT_TRUE(processor.Redo());
        EXPECT_TRUE(OnDiagram(shape));
        ExpectState(*shape, after, "redo");
        const MElement* back = manager.FindElement(element->GetUuid());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(static_cast<const MClass*>(back)->m_attributes.size(), 1u);
    }
    // What the element became after the placing is what a redo files again.
    manager.FindElement(element->GetUuid())->SetName("Bill", true);
    ASSERT_TRUE(processor.Undo());
    ASSERT_TRUE(processor.Redo());
    ASSERT_NE(manager.FindElement(element->GetUuid()), nullptr);
    EXPECT_EQ(manager.FindElement(element->GetUuid())->GetName(), "Bill");
}

INSTANTIATE_TEST_SUITE_P(States, AddShapeUndo,
                         ::testing::Values(AddCase{"addClass", kStateAddShape, 4},
                                           AddCase{"addInterfaceSelected", kStateAddSelected, 5}),
                         [](const auto& info) { return std::string(info.param.label); });

// A property edit changes the element (name, stereotype, an attribute more)
// and the shape's display flags together.
TEST_F(ClassUndo, PropertyEditExchangesFlagsAndElementContents)
{
    MClass* element = AddClass("Order");
    auto* line = new MAttribute("id");
    line->NewUuid();
    element->AddAttribute(line, true);
    AX_ClassShape* shape = PlaceShape(element);
    const Snapshot before = Take(*shape);

    AX_ClassShape* edited = CopyOf(*shape);
    auto* contents = static_cast<MClass*>(edited->GetSavedElement());
    ASSERT_NE(contents, nullptr);
    contents->SetName("PurchaseOrder", true);
    contents->m_stereotype = "entity";
    auto* added = new MAttribute("date");
    added->NewUuid();
    contents->AddAttribute(added, false);
    edited->m_extraVisible = true;
    edited->m_operationsVisible = false;
    ASSERT_TRUE(processor.Submit(
        new AX_DiagramCommand("Properties", &document,
                              new AX_CommandState(kStateProperties, edited, shape))));
    MElement* now = manager.FindElement(element->GetUuid());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetName(), "PurchaseOrder");
    EXPECT_EQ(static_cast<MClass*>(now)->m_attributes.size(), 2u);
    EXPECT_TRUE(shape->m_extraVisible);
    EXPECT_EQ(shape->GetKeyword(), "entity");
    const Snapshot after = Take(*shape);
    EXPECT_FALSE(after.record->IsEqual(*before.record));
    UndoRedo(*shape, before, after);
}

// The class became an interface meanwhile: undoing the property edit makes
// the shape a class box again.
TEST_F(ClassUndo, PropertyEditOfTheKindSwitchesTheSymbol)
{
    MClass* element = AddClass("Printable");
    AX_ClassShape* shape = PlaceShape(element);
    const Snapshot before = Take(*shape);
    AX_ClassShape* edited = CopyOf(*shape);
    edited->GetSavedElement()->m_kind = MKind::Interface;
    ASSERT_TRUE(processor.Submit(
        new AX_DiagramCommand("Properties", &document,
                              new AX_CommandState(kStateProperties, edited, shape))));
    EXPECT_EQ(shape->GetSymbolKind(), 5);
    const Snapshot after = Take(*shape);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(shape->GetSymbolKind(), 4);
    ExpectState(*shape, before, "undo");
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(shape->GetSymbolKind(), 5);
    ExpectState(*shape, after, "redo");
}

struct ExchangeCase
{
    const char* label;
    int state;
    int kind;
    double x;
    double y;
    double width;
    double height;
};

class GeometryUndo : public ClassUndo, public ::testing::WithParamInterface<ExchangeCase>
{
};

TEST_P(GeometryUndo, MoveAndSizeComeBackExactly)
{
    const ExchangeCase& c = GetParam();
    MClass* element = AddClass("Customer", c.kind == 5 ? MKind::Interface : MKind::Class);
    AX_ClassShape* shape = PlaceShape(element, c.kind);
    shape->SetAutosize(false);
    shape->SetSize(90.0, 70.0);
    const Snapshot before = Take(*shape);

    AX_ClassShape* moved = CopyOf(*shape);
    moved->SetX(c.x);
    moved->SetY(c.y);
    if (c.state == kStateSize) {
        moved->SetWidth(c.width);
        moved->SetHeight(c.height);
    }
    const double width = moved->GetWidth();
    const double height = moved->GetHeight();
    ASSERT_TRUE(processor.Submit(
        new AX_DiagramCommand("Edit", &document, new AX_CommandState(c.state, moved, shape))));
    EXPECT_DOUBLE_EQ(shape->GetX(), c.x);
    EXPECT_DOUBLE_EQ(shape->GetY(), c.y);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), width);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), height);
    const Snapshot after = Take(*shape);
    EXPECT_FALSE(after.record->IsEqual(*before.record));
    UndoRedo(*shape, before, after);
}

INSTANTIATE_TEST_SUITE_P(
    States, GeometryUndo,
    ::testing::Values(ExchangeCase{"moveClass", kStateMove, 4, 320.5, 240.0, 0.0, 0.0},
                      ExchangeCase{"moveInterface", kStateMove, 5, 80.0, 60.0, 0.0, 0.0},
                      ExchangeCase{"sizeClass", kStateSize, 4, 200.0, 150.0, 160.0, 120.0},
                      ExchangeCase{"sizeInterface", kStateSize, 5, 200.0, 150.0, 130.0, 95.5}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace kv_test_i21a
