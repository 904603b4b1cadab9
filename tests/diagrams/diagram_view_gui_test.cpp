// Placing shapes with palette tools, the view's undo and redo, and its
// command routing.

#include "DiagramFixture.h"

#include "shapes/AX_CommandProcessor.h"
#include "shapes_framework/wxControlPoint.h"

#include <gtest/gtest.h>

namespace kv_test_i22 {
namespace {

class DiagramViewTest : public DiagramFixture
{
protected:
    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }

    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        return view->ProcessEvent(event);
    }

    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetEnabled();
    }

    // The shapes a user sees, without handles and labels.
    std::vector<wxShape*> Shapes()
    {
        std::vector<wxShape*> shapes;
        for (wxShape* shape : *Document().GetShapeList())
            if (IsPrimaryShape(shape))
                shapes.push_back(shape);
        return shapes;
    }

    MElement* ElementOf(wxShape* shape)
    {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        return node ? manager.FindElement(node->GetElementUuid()) : nullptr;
    }
};

TEST_F(DiagramViewTest, ClassToolPlacesOneShapeWithANewElementAsOneStep)
{
    ClickWith("Class", -7, 33);
    ASSERT_EQ(Shapes().size(), 1u);
    wxShape* shape = Shapes().front();
    EXPECT_DOUBLE_EQ(shape->GetX(), 0.0);
    EXPECT_DOUBLE_EQ(shape->GetY(), 35.0);
    MElement* element = ElementOf(shape);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetOwnerUuid(), Root()->GetUuid());
    EXPECT_TRUE(element->GetName().StartsWith("New")) << element->GetName();
    EXPECT_EQ(manager.GetLastCreatedUuid(), element->GetUuid());
    EXPECT_EQ(view->GetSelection(), std::vector<wxShape*>{shape});
    EXPECT_EQ(palette.resets, 1);
    ASSERT_TRUE(Processor().GetCurrentCommand());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Class");

    const wxString uuid = element->GetUuid();
    const wxString name = element->GetName();
    ASSERT_TRUE(Enabled(DiagramCommand::Undo));
    EXPECT_FALSE(Enabled(DiagramCommand::Redo));
    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes().size(), 0u);
    EXPECT_TRUE(view->GetSelection().empty());
    // Undoing the placing leaves no element behind in the model.
    EXPECT_FALSE(manager.FindElement(uuid));
    ASSERT_TRUE(Enabled(DiagramCommand::Redo));
    Command(DiagramCommand::Redo);
    ASSERT_EQ(Shapes().size(), 1u);
    MElement* back = ElementOf(Shapes().front());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetUuid(), uuid);
    EXPECT_EQ(back->GetName(), name);
}

// An element renamed in the model after it was placed keeps its new name
// when the placing is undone and redone, in the model and on the shape.
TEST_F(DiagramViewTest, RenameAfterPlacingSurvivesUndoAndRedo)
{
    ClickWith("Class", 100, 100);
    ASSERT_EQ(Shapes().size(), 1u);
    const wxString uuid = ElementOf(Shapes().front())->GetUuid();
    ElementOf(Shapes().front())->SetName("Order", true);
    for (int round = 0; round < 2; ++round) {
        Command(DiagramCommand::Undo);
        EXPECT_FALSE(manager.FindElement(uuid)) << round;
        Command(DiagramCommand::Redo);
        ASSERT_EQ(Shapes().size(), 1u);
        MElement* back = ElementOf(Shapes().front());
        ASSERT_TRUE(back) << round;
        EXPECT_EQ(back->GetUuid(), uuid);
        EXPECT_EQ(back->GetName(), "Order") << round;
        EXPECT_EQ(back->GetOwnerUuid(), Root()->GetUuid());
    }
}

struct IdleClickCase
{
    const char* tool;
    bool lineTool;
    bool readOnly;
    const char* status;
};

class DiagramIdleClick : public DiagramViewTest, public ::testing::WithParamInterface<IdleClickCase>
{
};

// Clicks that place nothing: the pointer, a line tool on empty canvas, any
// tool on a read-only diagram.
TEST_P(DiagramIdleClick, PlacesNothing)
{
    const IdleClickCase c = GetParam();
    ClassStandIn* existing = PlaceClass("Order", 300, 300);
    view->SelectAll(true);
    Document().SetReadOnly(c.readOnly);
    palette.lineTool = c.lineTool;
    const size_t statusBefore = palette.status.size();
    ClickWith(c.tool, 40, 40);
    EXPECT_EQ(Shapes().size(), 1u);
    EXPECT_FALSE(Processor().CanUndo());
    if (c.status) {
        EXPECT_EQ(palette.LastStatus(), c.status);
    } else if (c.lineTool) {
        EXPECT_EQ(palette.status.size(), statusBefore);
    }
    EXPECT_EQ(existing->Selected(), c.lineTool);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagramIdleClick,
                         ::testing::Values(IdleClickCase{"Pointer", false, false, ""},
                                           IdleClickCase{"", false, false, ""},
                                           IdleClickCase{"Association", true, false, nullptr},
                                           IdleClickCase{"Class", false, true, "READ-ONLY diagram."}));

// An element the model refuses leaves no shape behind and says so.
TEST_F(DiagramViewTest, RefusedElementLeavesNothingAndReportsAProblem)
{
    prompt.ExpectMessageContaining("Cannot add", "Problem", wxOK);
    prompt.ExpectMessage("The new Attribute could not be added to the model.", "Problem");
    ClickWith("Attribute", 40, 40);
    EXPECT_EQ(Shapes().size(), 0u);
    EXPECT_FALSE(Processor().CanUndo());
    EXPECT_EQ(palette.tool, "Attribute");
    EXPECT_TRUE(view->GetSelection().empty());
}

TEST_F(DiagramViewTest, ShapeWithoutElementKindIsRefused)
{
    palette.symbols.Append(new AX_Symbol("Plain", new AX_ElementShape));
    prompt.ExpectMessage("Meta-save element points to NULL!", "Problem");
    ClickWith("Plain", 40, 40);
    EXPECT_EQ(Shapes().size(), 0u);
}

TEST_F(DiagramViewTest, ToolsOfLaterShapesAnswerNotAvailable)
{
    prompt.ExpectMessage("This command is not available yet.", "Information");
    ClickWith("Stop", 40, 40);
    EXPECT_EQ(Shapes().size(), 0u);
}

// Select All again, with everything selected already, leaves each shape its
// one set of handles and the selection as it was; Select All off then
// empties the selection and takes every handle away.
TEST_F(DiagramViewTest, SelectAllTwiceKeepsOneSetOfHandlesAndOneSelection)
{
    ClassStandIn* order = PlaceClass("Order", 100, 100);
    ClassStandIn* item = PlaceClass("Item", 300, 100);
    Connect(order, item);
    const int unselected = Document().GetCount();
    view->SelectAll(true);
    const int listed = Document().GetCount();
    const std::vector<wxShape*> selection = view->GetSelection();
    ASSERT_EQ(selection.size(), 3u);
    const size_t handles = order->GetControlPoints().size();
    ASSERT_GT(handles, 0u);
    const size_t allHandles = Document().ControlPoints().size();
    view->SelectAll(true);
    EXPECT_EQ(order->GetControlPoints().size(), handles);
    EXPECT_EQ(Document().ControlPoints().size(), allHandles) << "handles were added again";
    EXPECT_EQ(Document().GetCount(), listed);
    EXPECT_EQ(view->GetSelection(), selection);
    view->SelectAll(false);
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_TRUE(order->GetControlPoints().empty());
    EXPECT_TRUE(Document().ControlPoints().empty());
    EXPECT_EQ(Document().GetCount(), unselected);
}

// Select All draws nothing; the shapes beyond the window keep their handles
// owed. A press after it looks only at the handles that may stand where it
// is: one on the empty canvas finds nothing and makes no handle, one where
// a class's corner handle is drawn finds that handle.
TEST_F(DiagramViewTest, APressAfterSelectAllMakesOnlyTheHandlesWhereItIs)
{
    ClassStandIn* order = PlaceClass("Order", 2000, 2000);
    ClassStandIn* item = PlaceClass("Item", 2400, 2000);
    LineStandIn* line = Connect(order, item);
    view->SelectAll(true);
    ASSERT_TRUE(order->HandlesOwed());
    ASSERT_TRUE(item->HandlesOwed());
    ASSERT_TRUE(line->HandlesOwed());
    wxShapeCanvas* canvas = view->GetCanvas();
    EXPECT_EQ(canvas->FindShape(2200, 2400, nullptr), nullptr);
    EXPECT_TRUE(order->HandlesOwed());
    EXPECT_TRUE(item->HandlesOwed());
    EXPECT_TRUE(line->HandlesOwed());
    // The bottom right handle is drawn centred 6 units inside the corner of
    // what the handles draw.
    ShapeExtent handles;
    ASSERT_TRUE(order->GetHandlesExtent(&handles));
    const wxShape* found = canvas->FindShape(handles.right - 6, handles.bottom - 6, nullptr);
    ASSERT_EQ(order->GetControlPoints().size(), 8u);
    EXPECT_EQ(found, order->GetControlPoints()[4]);
    EXPECT_TRUE(item->HandlesOwed());
    view->SelectAll(false);
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_TRUE(Document().ControlPoints().empty());
}

// A class drawn into a package becomes the package's member with a name made
// unique there; redo brings it back there under that name.
TEST_F(DiagramViewTest, ShapeDrawnIntoAContainerStaysNestedAfterUndoAndRedo)
{
    ClickWith("Package", 200, 200);
    ASSERT_EQ(Shapes().size(), 1u);
    wxShape* package = Shapes().front();
    MElement* packageElement = ElementOf(package);
    ASSERT_TRUE(packageElement);
    auto* clash = new MClass(MKind::Class, "NewClass");
    clash->NewUuid();
    ASSERT_TRUE(static_cast<MPackage*>(packageElement)->AddOwned(clash, true));

    ClickWith("Class", 210, 210);
    ASSERT_EQ(Shapes().size(), 2u);
    auto* shape = dynamic_cast<AX_MShape*>(Shapes().back());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetContainerId(), package->GetId());
    MElement* element = ElementOf(shape);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetOwnerUuid(), packageElement->GetUuid());
    const wxString nestedName = element->GetName();
    EXPECT_NE(nestedName, "NewClass");
    // What the stored step files on redo once the element has gone.
    ASSERT_TRUE(shape->GetSavedElement());
    EXPECT_NE(shape->GetSavedElement(), element);
    EXPECT_EQ(shape->GetSavedElement()->GetName(), nestedName);
    EXPECT_EQ(shape->GetSavedElement()->GetOwnerUuid(), packageElement->GetUuid());

    Command(DiagramCommand::Undo);
    Command(DiagramCommand::Redo);
    element = ElementOf(shape);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetOwnerUuid(), packageElement->GetUuid());
    EXPECT_EQ(element->GetName(), nestedName);
    EXPECT_EQ(shape->GetContainerId(), package->GetId());
}

TEST_F(DiagramViewTest, LockedDiagramKeepsNewShapesAtTopLevel)
{
    ClickWith("Package", 200, 200);
    AX_DiagramRec settings;
    Document().GetSettings(settings);
    settings.lockInners = true;
    Document().SetSettings(settings);
    ClickWith("Class", 210, 210);
    auto* shape = dynamic_cast<AX_MShape*>(Shapes().back());
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->GetContainerId().empty());
    EXPECT_EQ(ElementOf(shape)->GetOwnerUuid(), Root()->GetUuid());
}

TEST_F(DiagramViewTest, UndoAndRedoAreDisabledOnAReadOnlyDiagram)
{
    ClickWith("Class", 40, 40);
    ASSERT_TRUE(Enabled(DiagramCommand::Undo));
    Document().SetReadOnly(true);
    EXPECT_FALSE(Enabled(DiagramCommand::Undo));
    EXPECT_FALSE(Enabled(DiagramCommand::Redo));
}

// Once closing, the view takes every event and does nothing with it.
TEST_F(DiagramViewTest, ClosingViewSwallowsCommands)
{
    ClickWith("Class", 40, 40);
    ASSERT_TRUE(view->Close());
    EXPECT_FALSE(record->m_items.empty());
    EXPECT_TRUE(Command(DiagramCommand::Undo));
    EXPECT_TRUE(Processor().CanUndo());
    EXPECT_TRUE(Command(12345));
}

TEST_F(DiagramViewTest, SelectAllSelectsTopLevelShapesAndFilesThem)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    Command(DiagramCommand::SelectAll);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(view->GetSelection(), (std::vector<wxShape*>{a, b}));
    EXPECT_EQ(view->GetFirstSelectedShape(), a);
    view->SelectAll(false);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(view->GetSelection().empty());
}

} // namespace
} // namespace kv_test_i22
