// Ports and parts added to element shapes: where they go, what they file in
// the model, their undo and redo, and how the diagram stores and reopens them.

#include "DiagramFixture.h"

#include "model/MDiagramElement.h"
#include "model/MPort.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/ShapeDialogs.h"

#include <gtest/gtest.h>

namespace kv_test_i24b {
namespace {

using kv_test_i22::ClassStandIn;
using kv_test_i22::DiagramFixture;

// Answers the attribute pick with a fixed uuid.
class PickingDialogs : public IShapeDialogs
{
public:
    // Keeps the arguments for the test to inspect and returns the prepared answer at once, so no
    // dialog opens and the part tool runs through within the click.
    wxString SelectAttribute(const wxString& classifierUuid, bool allowNew) override
    {
        askedFor = classifierUuid;
        askedAllowNew = allowNew;
        return answer;
    }
    // Chooses the path the part tool takes. Empty leads to a new attribute, the uuid of an
    // existing attribute shows that one, and a uuid the model does not know is refused with a
    // message.
    wxString answer;
    wxString askedFor;
    bool askedAllowNew = false;
};

class PortPartPlacingTest : public DiagramFixture
{
protected:
    // The class default style keeps the framework's font of its first use;
    // each test starts the framework anew, so the style starts anew too
    // before any box of these tests is made.
    void SetUp() override
    {
        DiagramFixture::SetUp();
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }

    // The command has been carried out by the time this returns, and the result tells whether a
    // handler took the event.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        return view->ProcessEvent(event);
    }

    // Keeps the order of the diagram's shape list, which is why the tests take front() for the
    // shape placed first and back() for the latest. Shapes of other classes fail the cast and are
    // passed over.
    template <typename Shape>
    std::vector<Shape*> All()
    {
        std::vector<Shape*> found;
        for (wxShape* shape : *Document().GetShapeList())
            if (auto* typed = dynamic_cast<Shape*>(shape))
                found.push_back(typed);
        return found;
    }

    // Must be declared before installedDialogs, which takes its address. Members are destroyed in
    // reverse order, so the installer goes while this object still exists.
    PickingDialogs dialogs;
    ScopedShapeDialogs installedDialogs{&dialogs};
};

TEST_F(PortPartPlacingTest, PortToolPutsAPortOnTheOwnersLeftEdgeAsOneStep)
{
    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    // The click only chooses the owner: the port starts at its left edge.
    ClickWith("Port", 220, 210);
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    AX_PortShape* port = All<AX_PortShape>().front();
    // The owner is 80 by 50 around 200, 200, so its left edge is at 160 and the port's centre sits
    // on that edge at mid-height. On an upright edge the port is 12 wide and 20 high.
    EXPECT_DOUBLE_EQ(port->GetX(), 160.0);
    EXPECT_DOUBLE_EQ(port->GetY(), 200.0);
    EXPECT_DOUBLE_EQ(port->GetWidth(), 12.0);
    EXPECT_DOUBLE_EQ(port->GetHeight(), 20.0);
    EXPECT_EQ(port->GetOwner(), owner);
    // The container id is what ties the port to its owner when shapes are rebuilt, as the redo
    // below and the reopening test rely on it.
    EXPECT_EQ(port->GetContainerId(), owner->GetId());
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{port});
    EXPECT_FALSE(owner->GetAutosize());
    EXPECT_EQ(view->GetSelection(), std::vector<wxShape*>{port});
    EXPECT_TRUE(palette.tool.empty());
    ASSERT_TRUE(Processor().GetCurrentCommand());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Port");

    MElement* element = manager.FindElement(port->GetElementUuid());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetKind(), MKind::Port);
    EXPECT_EQ(element->GetOwnerUuid(), owner->GetElementUuid());
    // Copied by value, because undo takes the element out of the model and the pointer must not be
    // used after that.
    const wxString uuid = element->GetUuid();

    Command(DiagramCommand::Undo);
    EXPECT_TRUE(All<AX_PortShape>().empty());
    EXPECT_TRUE(owner->GetPorts().empty());
    EXPECT_EQ(manager.FindElement(uuid), nullptr);

    // Redo brings the port back onto its owner from its container id alone.
    Command(DiagramCommand::Redo);
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    // Fetched afresh, since redo need not bring back the shape object that the earlier pointer
    // named.
    port = All<AX_PortShape>().front();
    EXPECT_EQ(port->GetOwner(), owner);
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{port});
    ASSERT_NE(manager.FindElement(uuid), nullptr);
    EXPECT_EQ(manager.FindElement(uuid)->GetOwnerUuid(), owner->GetElementUuid());

    // The owner moved: its port follows onto the new left edge.
    owner->SetX(300.0);
    owner->PlacePorts();
    EXPECT_DOUBLE_EQ(port->GetX(), 260.0);
}

TEST_F(PortPartPlacingTest, DraggedPortSlidesOntoTheEdgeItIsDroppedNear)
{
    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    ClickWith("Port", 200, 200);
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    AX_PortShape* port = All<AX_PortShape>().front();
    // Dropped above the owner's centre, a little to the left: onto the top
    // edge (y 175) on the ray from the centre, lying along it.
    wxShapeEvtHandler* handler = port->GetEventHandler();
    // Replays what the canvas does during a drag: begin, take the outline away at the old point,
    // draw it at the new one, take it away again, and drop.
    handler->OnBeginDragLeft(160, 200, 0, 0);
    handler->OnDragLeft(false, 160, 200, 0, 0);
    handler->OnDragLeft(true, 190, 170, 0, 0);
    handler->OnDragLeft(false, 190, 170, 0, 0);
    handler->OnEndDragLeft(190, 170, 0, 0);
    // The ray from 200, 200 to 190, 170 goes 10 left for every 30 up. The top edge is 25 up, so it
    // is met 25 / 3 to the left, at about 191.67. A third has no exact binary value, hence the
    // tolerance.
    EXPECT_NEAR(port->GetX(), 200.0 - 25.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(port->GetY(), 175.0);
    EXPECT_TRUE(port->IsOnHorizontalEdge());
    // On a horizontal edge the port's sides are swapped, 20 by 12 instead of 12 by 20, so that it
    // lies along the edge.
    EXPECT_DOUBLE_EQ(port->GetWidth(), 20.0);
    EXPECT_DOUBLE_EQ(port->GetHeight(), 12.0);
    EXPECT_EQ(port->GetOwner(), owner);
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{port});
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Move");

    Command(DiagramCommand::Undo);
    // Undo must restore the edge as well as the position, since the orientation depends on it.
    EXPECT_DOUBLE_EQ(port->GetX(), 160.0);
    EXPECT_DOUBLE_EQ(port->GetY(), 200.0);
    EXPECT_FALSE(port->IsOnHorizontalEdge());
    EXPECT_EQ(port->GetOwner(), owner);
}

TEST_F(PortPartPlacingTest, ClearedOwnerTakesItsPortsAlongAndBringsThemBack)
{
    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    ClickWith("Port", 200, 200);
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    AX_PortShape* port = All<AX_PortShape>().front();
    // Only the owner is selected: its port goes with it all the same.
    view->SelectAll(false);
    // A newly placed port is the selection, so everything was deselected first. The shape's flag
    // and the view's record are then set for the owner alone, and the assertion below confirms the
    // port is not selected itself.
    owner->Select(true);
    view->SetShapeSelected(owner, true);
    ASSERT_FALSE(port->Selected());
    Command(DiagramCommand::Clear);
    EXPECT_TRUE(All<ClassStandIn>().empty());
    EXPECT_TRUE(All<AX_PortShape>().empty());
    // The model keeps both elements.
    EXPECT_NE(manager.FindElement(port->GetElementUuid()), nullptr);

    Command(DiagramCommand::Undo);
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    // Clearing takes the shapes off the diagram without destroying them, and undo puts the same
    // objects back. That is why the old port pointer may still be used here.
    EXPECT_EQ(All<AX_PortShape>().front(), port);
    EXPECT_EQ(port->GetOwner(), owner);
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{port});
}

TEST_F(PortPartPlacingTest, PortsGoOnlyOntoElementShapesThatAreNoParts)
{
    // Empty canvas: nothing, and the tool is given up all the same.
    ClickWith("Port", 500, 500);
    EXPECT_TRUE(All<AX_PortShape>().empty());
    EXPECT_TRUE(palette.tool.empty());
    // A click that adds nothing must not leave an empty step to undo.
    EXPECT_FALSE(Processor().CanUndo());

    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    ClickWith("Part", 200, 200);
    ASSERT_EQ(All<AX_PartShape>().size(), 1u);
    AX_PartShape* part = All<AX_PartShape>().front();
    // Counted after the part was placed, so the refused port below can be shown to add no command.
    const size_t steps = Processor().GetCommands().size();
    view->AddPortAt(part, part->GetX(), part->GetY());
    EXPECT_TRUE(All<AX_PortShape>().empty());
    EXPECT_EQ(Processor().GetCommands().size(), steps);

    // The class would accept a port, as other tests show, so the refusal here comes from the
    // read-only document alone.
    Document().SetReadOnly(true);
    view->AddPortAt(owner, 0, 0);
    EXPECT_TRUE(All<AX_PortShape>().empty());
}

TEST_F(PortPartPlacingTest, ShownExistingPortStaysInTheModelOnUndo)
{
    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    auto* existing = new MPort("power");
    // The element gets its uuid before it is filed, since the shape refers to it by uuid and the
    // lookups below depend on it.
    existing->NewUuid();
    MElement* ownerElement = manager.FindElement(owner->GetElementUuid());
    ASSERT_TRUE(static_cast<MClass*>(ownerElement)->AddOwned(existing, true));
    const wxString uuid = existing->GetUuid();

    // Passing an element makes the step show it instead of creating one. Undo then removes only
    // the shape, whereas a port made by the tool leaves the model as well.
    view->AddPortAt(owner, 0, 0, existing);
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    EXPECT_EQ(All<AX_PortShape>().front()->GetElementUuid(), uuid);
    Command(DiagramCommand::Undo);
    EXPECT_TRUE(All<AX_PortShape>().empty());
    ASSERT_NE(manager.FindElement(uuid), nullptr);
    EXPECT_EQ(manager.FindElement(uuid)->GetName(), "power");
}

TEST_F(PortPartPlacingTest, AddPortCommandWorksOnTheFirstSelectedShape)
{
    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    view->SelectAll(true);
    // The command takes its target from the selection, not from a click, so the test makes sure
    // the owner comes first.
    ASSERT_EQ(view->GetFirstSelectedShape(), owner);
    EXPECT_TRUE(Command(250));
    ASSERT_EQ(All<AX_PortShape>().size(), 1u);
    EXPECT_EQ(All<AX_PortShape>().front()->GetOwner(), owner);
}

TEST_F(PortPartPlacingTest, PartToolNestsANewAttributeNamedPart)
{
    ClassStandIn* owner = PlaceClass("Car", 200, 200);
    ClickWith("Part", 210, 205);
    // The picker is asked about the owner's classifier and may offer a new attribute. The prepared
    // answer is empty here, so one is created.
    EXPECT_EQ(dialogs.askedFor, owner->GetElementUuid());
    EXPECT_TRUE(dialogs.askedAllowNew);
    ASSERT_EQ(All<AX_PartShape>().size(), 1u);
    AX_PartShape* part = All<AX_PartShape>().front();
    EXPECT_EQ(part->GetContainerId(), owner->GetId());
    EXPECT_FALSE(owner->GetAutosize());
    EXPECT_EQ(view->GetSelection(), std::vector<wxShape*>{part});
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Part");
    MElement* element = manager.FindElement(part->GetElementUuid());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetKind(), MKind::Attribute);
    EXPECT_EQ(element->GetName(), "part");
    EXPECT_EQ(element->GetOwnerUuid(), owner->GetElementUuid());
    const wxString uuid = element->GetUuid();

    // A second one gets a name of its own.
    ClickWith("Part", 190, 195);
    ASSERT_EQ(All<AX_PartShape>().size(), 2u);
    EXPECT_NE(manager.FindElement(All<AX_PartShape>().back()->GetElementUuid())->GetName(),
              "part");

    // Each part was a step of its own, so two undos are needed to empty the diagram. The single
    // redo below then brings back the first part only.
    Command(DiagramCommand::Undo);
    Command(DiagramCommand::Undo);
    EXPECT_TRUE(All<AX_PartShape>().empty());
    EXPECT_EQ(manager.FindElement(uuid), nullptr);
    Command(DiagramCommand::Redo);
    ASSERT_EQ(All<AX_PartShape>().size(), 1u);
    // The attribute was gone from the model after undo. Redo must restore it under the same uuid
    // and name, or references to it would break.
    EXPECT_EQ(All<AX_PartShape>().front()->GetElementUuid(), uuid);
    EXPECT_EQ(All<AX_PartShape>().front()->GetContainerId(), owner->GetId());
    EXPECT_EQ(manager.FindElement(uuid)->GetName(), "part");
}

TEST_F(PortPartPlacingTest, PickedAttributeIsShownAndStaysOnUndo)
{
    ClassStandIn* owner = PlaceClass("Car", 200, 200);
    auto* wheel = new MAttribute("wheel");
    wheel->NewUuid();
    ASSERT_TRUE(static_cast<MClass*>(manager.FindElement(owner->GetElementUuid()))
                    ->AddOwned(wheel, true));
    dialogs.answer = wheel->GetUuid();
    ClickWith("Part", 200, 200);
    ASSERT_EQ(All<AX_PartShape>().size(), 1u);
    EXPECT_EQ(All<AX_PartShape>().front()->GetElementUuid(), wheel->GetUuid());
    Command(DiagramCommand::Undo);
    EXPECT_TRUE(All<AX_PartShape>().empty());
    // The very same object must be found, which shows that undo removed the shape only and did not
    // delete and rebuild the attribute.
    EXPECT_EQ(manager.FindElement(dialogs.answer), wheel);
}

TEST_F(PortPartPlacingTest, PartRefusalsSayWhy)
{
    PlaceClass("Car", 200, 200);
    // No element has this uuid, so the pick cannot be resolved. The tool must report it and place
    // nothing.
    dialogs.answer = "kv:gone";
    prompt.ExpectMessage("Part assignment problems.", "Problem");
    ClickWith("Part", 200, 200);
    EXPECT_TRUE(All<AX_PartShape>().empty());

    // An empty answer asks for a new attribute, so the next click succeeds and supplies the part
    // that the nesting attempt needs.
    dialogs.answer.clear();
    ClickWith("Part", 200, 200);
    ASSERT_EQ(All<AX_PartShape>().size(), 1u);
    AX_PartShape* part = All<AX_PartShape>().front();
    prompt.ExpectMessage("Cannot nest parts. Create composite structure for \nthe part's class "
                         "instead.\n",
                         "Warning");
    // Called directly with the part as target, so the refusal does not depend on which shape a
    // click would hit. The count below stays at one.
    view->AddPartAt(part, part->GetX(), part->GetY());
    EXPECT_EQ(All<AX_PartShape>().size(), 1u);
}

TEST_F(PortPartPlacingTest, StoredPortsFollowTheirOwnerAndReopenOnIt)
{
    ClassStandIn* owner = PlaceClass("Engine", 200, 200);
    ClickWith("Port", 200, 200);
    view->AddPortAt(owner, 0, 0);
    ASSERT_EQ(All<AX_PortShape>().size(), 2u);
    // One port moved to the right edge, with its label dragged.
    AX_PortShape* moved = All<AX_PortShape>().back();
    // The point 260, 200 lies to the right of the owner at mid-height. Snapping draws it back onto
    // the right edge, 200 + 40 = 240, which is the position expected after reopening.
    moved->SetX(260.0);
    moved->SnapToOwner(true);
    moved->SetLabelOffset(-30.0, -12.0);
    ASSERT_TRUE(Document().StoreToModel());

    // The owner's record comes first and its two ports follow it. Later checks index the list by
    // this order.
    ASSERT_EQ(record->m_items.size(), 3u);
    std::vector<wxString> classes;
    for (const auto& item : record->m_items)
        classes.push_back(static_cast<MDiagramElement*>(item.get())->m_shapeClass);
    EXPECT_EQ(classes[0], "ClassStandIn");
    EXPECT_EQ(classes[1], "AX_PortShape");
    EXPECT_EQ(classes[2], "AX_PortShape");
    // A port takes its owner's order value, so the two are told apart by their place in the list
    // and not by the number.
    EXPECT_EQ(record->m_items[1]->m_order, record->m_items[0]->m_order);
    wxString text;
    EXPECT_TRUE(static_cast<MDiagramElement*>(record->m_items[2].get())->GetTag("cgeom", text));
    // The dragged label's offset is stored as text with two decimals.
    EXPECT_EQ(text, "offset=(-30.00,-12.00)");

    // A second view on the same record, so whatever it shows has come through the stored form and
    // not from the shapes still open in the first view.
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    std::vector<AX_PortShape*> ports;
    AX_ElementShape* reopenedOwner = nullptr;
    for (wxShape* shape : *reopened->GetDiagram()->GetShapeList()) {
        if (auto* port = dynamic_cast<AX_PortShape*>(shape))
            ports.push_back(port);
        else if (auto* element = dynamic_cast<ClassStandIn*>(shape))
            reopenedOwner = element;
    }
    ASSERT_NE(reopenedOwner, nullptr);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(reopenedOwner->GetPorts().size(), 2u);
    for (AX_PortShape* port : ports)
        EXPECT_EQ(port->GetOwner(), reopenedOwner);
    // The second port is the moved one, because loading keeps the stored order.
    EXPECT_DOUBLE_EQ(ports[1]->GetX(), 240.0);
    EXPECT_DOUBLE_EQ(ports[1]->GetLabelOffsetX(), -30.0);
    EXPECT_DOUBLE_EQ(ports[1]->GetLabelOffsetY(), -12.0);

    // Stored again, the records come out the same.
    std::vector<wxString> before;
    for (const auto& item : record->m_items) {
        auto* element = static_cast<MDiagramElement*>(item.get());
        wxString cgeom;
        element->GetTag("cgeom", cgeom);
        // Uuid, geometry, parent and label offset are joined into one string per record. Copies
        // are needed, because storing again may change the very records they were read from. A
        // record without the tag contributes an empty last field.
        before.push_back(element->GetUuid() + "|" + element->m_geometry + "|" +
                         element->m_parentId + "|" + cgeom);
    }
    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    std::vector<wxString> after;
    for (const auto& item : record->m_items) {
        auto* element = static_cast<MDiagramElement*>(item.get());
        wxString cgeom;
        element->GetTag("cgeom", cgeom);
        after.push_back(element->GetUuid() + "|" + element->m_geometry + "|" +
                        element->m_parentId + "|" + cgeom);
    }
    EXPECT_EQ(after, before);
    // The test disposes of the second view itself, after the last use of the shapes it holds.
    delete reopened;
}

} // namespace
} // namespace kv_test_i24b
