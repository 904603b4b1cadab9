// Dropping model elements and palette tools on a diagram, summoning related
// elements, and the canvas's drop target.

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramBuilder.h"
#include "diagrams/AX_DnDMElementDataObject.h"
#include "diagrams/AX_DropTargetCanvas.h"
#include "diagrams/IOperationTextParser.h"
#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MDependency.h"
#include "model/MDiagramItem.h"
#include "model/MGeneralization.h"
#include "model/MNote.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_Style.h"
#include "shapes/AX_TextShape.h"
#include "shapes/LinePrototypes.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

#include <wx/log.h>

namespace kv_test_i22 {
namespace {

// The main window's palette: choosing a tool by name makes it current, as
// the palette does for a tool it has.
class ChoosingShell : public PaletteShell
{
public:
    void SelectTool(const wxString& toolName) override { tool = toolName; }
};

class DroppingTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The class default style keeps the fonts of the framework run it
        // was made in; each test starts a run of its own.
        AX_ElementShape::SetDefaultStyle(AX_Style());
        chooser.manager = &manager;
        // The interface prototype gets a freshly made meta element in place of the saved one it
        // came with, which is deleted here before the new one is set.
        auto* interfacePrototype = new AX_ClassShape(SymbolKind::Interface);
        delete interfacePrototype->GetSavedElement();
        interfacePrototype->SetSavedElement(interfacePrototype->CreateMetaElement());
        interfacePrototype->SetIconMode(true);
        chooser.symbols.Append(new AX_Symbol("Class", new ClassStandIn));
        chooser.symbols.Append(new AX_Symbol("Package", new PackageStandIn));
        chooser.symbols.Append(new AX_Symbol("Interface", interfacePrototype));
        chooser.symbols.Append(new AX_Symbol("Actor", new AX_ActorShape));
        chooser.symbols.Append(new AX_Symbol("Association", MakeLinePrototype("Association", 1)));
        // Installed last, when the palette is complete, so whatever asks for the shape shell finds
        // every symbol in it.
        m_installedChooser = std::make_unique<ScopedShapeShell>(&chooser);
    }
    void TearDown() override
    {
        // The chooser is uninstalled while the fixture's view and document are still up, the
        // reverse of the order in SetUp.
        m_installedChooser.reset();
        DiagramFixture::TearDown();
    }

    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
    // Sends the menu event to the view instead of calling the processor, so the tests take the
    // route of the user's own command. Redo does the same.
    void Undo()
    {
        wxCommandEvent event(wxEVT_MENU, DiagramCommand::Undo);
        view->ProcessEvent(event);
    }
    void Redo()
    {
        wxCommandEvent event(wxEVT_MENU, DiagramCommand::Redo);
        view->ProcessEvent(event);
    }

    // Returns a snapshot of the primary shapes in list order, leaving out the parts that
    // IsPrimaryShape rejects. The pointers are borrowed, and undo or redo doesn't update the
    // returned vector, so it is fetched anew after each step.
    std::vector<wxShape*> Shapes()
    {
        std::vector<wxShape*> shapes;
        for (wxShape* shape : *Document().GetShapeList())
            if (IsPrimaryShape(shape))
                shapes.push_back(shape);
        return shapes;
    }
    // Gives null both when the diagram doesn't show the element and when the first shape found for
    // it is no AX_MShape. Tests that look for lines or ports therefore search the document
    // themselves. The element must not be null, as its uuid is read.
    AX_MShape* ShapeOf(const MElement* element)
    {
        return dynamic_cast<AX_MShape*>(Document().FindShapeByElementUuid(element->GetUuid()));
    }

    // The stored records of the diagram, one text each, in record order.
    std::vector<wxString> Records()
    {
        // The items are read from the stored record, so the document has to be written to it
        // first. Calling Records therefore updates the model's record of the diagram as well.
        EXPECT_TRUE(Document().StoreToModel());
        std::vector<wxString> texts;
        // Class, own uuid, element uuid, geometry and parent are joined, so two equal lists mean
        // the same shapes in the same order, places and containers. Other properties of a shape
        // are not compared.
        for (const auto& item : record->m_items)
            texts.push_back(item->m_shapeClass + "|" + item->GetUuid() + "|" +
                            item->m_elementUuid + "|" + item->m_geometry + "|" +
                            item->m_parentId);
        return texts;
    }

    // Class shapes that keep their element's contents with every state, as
    // member drops need (the stand-in has a fixed size for measuring).
    void UseClassShapes()
    {
        // Empties the whole palette, so Class is the one tool left afterwards. Call it before the
        // first drop, since shapes already placed keep the prototype they were made from.
        chooser.symbols.Clear();
        auto* prototype = new AX_ClassShape(SymbolKind::Class);
        delete prototype->GetSavedElement();
        prototype->SetSavedElement(prototype->CreateMetaElement());
        chooser.symbols.Append(new AX_Symbol("Class", prototype));
    }

    // A class of the root shown by a drop, with the class tool's shape.
    AX_MShape* DropClass(const wxString& name, double x, double y)
    {
        // The drop adds a step to the command processor and leaves the new shape selected, which
        // matters to tests that count steps or check the selection. The result is null if no shape
        // was placed.
        MClass* element = AddClass(name);
        view->DropModelElement(element->GetUuid(), x, y);
        return ShapeOf(element);
    }

    // The source is the special class and the target the general one. Both ends are stored as
    // uuids, so they need theirs before this is called. The returned pointer stays with the root
    // package.
    MGeneralization* AddGeneralization(MElement* source, MElement* target)
    {
        auto* generalization = new MGeneralization(MKind::Generalization, wxString());
        generalization->NewUuid();
        generalization->m_sourceUuid = source->GetUuid();
        generalization->m_targetUuid = target->GetUuid();
        EXPECT_TRUE(Root()->AddOwned(generalization, true));
        return generalization;
    }

    ChoosingShell chooser;

private:
    // Held by pointer so that the installation can start in SetUp and end in TearDown instead of
    // lasting as long as the test object.
    std::unique_ptr<ScopedShapeShell> m_installedChooser;
};

// --- the drop position ---

struct DropPositionCase
{
    // Percent: 50 draws at half size.
    int zoom;
    // Scroll position in units of 10 pixels, so 3 means 30 pixels.
    int scrollUnitsX;
    int deviceX;
    int deviceY;
    // The expected centre of the shape in diagram coordinates.
    double x;
    double y;
};

// The diagram position is the device position plus the scrolled pixels, divided by the scale. At
// 50 percent with 3 units scrolled, x is (40 + 30) / 0.5 = 140 and y is 20 / 0.5 = 40. At 200
// percent, they are 70 / 2 = 35 and 20 / 2 = 10.
TEST_F(DroppingTest, DevicePositionBecomesDiagramPositionAtTheZoomAndScrollInForce)
{
    const DropPositionCase cases[] = {
        {100, 0, 40, 20, 40, 20},
        // 3 units of 10 pixels scrolled, drawn at half size.
        {50, 3, 40, 20, 140, 40},
        {200, 3, 40, 20, 35, 10},
    };
    int index = 0;
    for (const DropPositionCase& c : cases) {
        SCOPED_TRACE(c.zoom);
        view->SetZooms(c.zoom, 40, true);
        Document().GetCanvas()->SetScrollbars(10, 10, 300, 300, c.scrollUnitsX, 0, true);
        int unitsX = 0;
        int unitsY = 0;
        // The scroll position is read back because a scrolled window can limit it to its range; a
        // wrong starting point would otherwise look like a wrong conversion.
        Document().GetCanvas()->GetViewStart(&unitsX, &unitsY);
        ASSERT_EQ(unitsX, c.scrollUnitsX);
        // Each case needs an element of its own, as one the diagram already shows would not be
        // placed again.
        MClass* element = AddClass(wxString::Format("Dropped%d", index++));
        view->DropElementAt(c.deviceX, c.deviceY, element->GetUuid());
        AX_MShape* shape = ShapeOf(element);
        ASSERT_TRUE(shape);
        EXPECT_DOUBLE_EQ(shape->GetX(), c.x);
        EXPECT_DOUBLE_EQ(shape->GetY(), c.y);
    }
}

// --- element drops ---

TEST_F(DroppingTest, ClassesInterfacesAndActorsGetTheShapeOfTheirTool)
{
    struct Case
    {
        MElementKind kind;
        const char* shapeClass;
    };
    const Case cases[] = {{MKind::Class, "ClassStandIn"},
                          {MKind::Interface, "AX_ClassShape"},
                          {MKind::Actor, "AX_ActorShape"}};
    double x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapeClass);
        MElement* element = nullptr;
        // AddClass covers the class and interface kinds; an actor is a different model type and is
        // built and added by hand.
        if (c.kind == MKind::Actor) {
            element = new MActor("Buyer");
            element->NewUuid();
            ASSERT_TRUE(Root()->AddOwned(element, true));
        } else {
            element = AddClass(wxString("E") + c.shapeClass, c.kind);
        }
        // Copied before the drop, so the check at the end compares with the name the element had
        // then.
        const wxString name = element->GetName();
        view->DropModelElement(element->GetUuid(), x, 100);
        AX_MShape* shape = ShapeOf(element);
        ASSERT_TRUE(shape);
        // The runtime class tells which prototype the shape came from: ClassStandIn can come only
        // from this fixture's palette, not from a class shape made directly.
        EXPECT_STREQ(shape->GetClassInfo()->GetClassName(), wxString(c.shapeClass).wc_str());
        EXPECT_FALSE(shape->IsHighlighted());
        EXPECT_TRUE(shape->Selected());
        EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Drop element");
        EXPECT_EQ(chooser.LastStatus(), "Element " + element->GetScopedName() +
                                            " dropped to diagram. Use right-mouse Summon to "
                                            "get related elements.");
        // The element was only shown: the model keeps it as it was.
        EXPECT_EQ(manager.FindElement(element->GetUuid())->GetName(), name);
        // Places the shapes side by side at x 100, 250 and 400.
        x += 150;
    }
}

TEST_F(DroppingTest, AnElementDroppedTwiceGetsOneShapeAndOneStep)
{
    MClass* element = AddClass("Order");
    view->DropModelElement(element->GetUuid(), 100, 100);
    ASSERT_EQ(Shapes().size(), 1u);
    // Counted after the first drop, so the comparison shows that the second one added no step, not
    // even an empty one.
    const size_t steps = Processor().GetCommands().size();
    view->DropModelElement(element->GetUuid(), 300, 300);
    EXPECT_EQ(Shapes().size(), 1u);
    EXPECT_EQ(Processor().GetCommands().size(), steps);
}

// A drop leaves the first shape that shows the element selected, alone: the
// new shape; the shape that showed it already (nothing is added then); or a
// line listed before the new shape that names the element.
TEST_F(DroppingTest, DropSelectsTheFirstShapeShowingTheElementAlone)
{
    // Where the element appears before the drop under test: not at all, as its own shape, or as
    // the element named by a line.
    enum class Shown { Nowhere, ByItsShape, ByALine };
    struct Case
    {
        const char* name;
        Shown shown;
        size_t added;
    };
    const Case cases[] = {{"Nowhere", Shown::Nowhere, 1},
                          {"ByItsShape", Shown::ByItsShape, 0},
                          {"ByALine", Shown::ByALine, 1}};
    double x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MClass* element = AddClass(wxString("Shown") + c.name);
        wxShape* before = nullptr;
        if (c.shown == Shown::ByItsShape) {
            view->DropModelElement(element->GetUuid(), x, 300);
            before = ShapeOf(element);
        } else if (c.shown == Shown::ByALine) {
            // The line joins two other classes and is then given the element's uuid, so a search
            // by uuid finds the line although the element has no box yet.
            LineStandIn* line =
                Connect(PlaceClass(wxString("From") + c.name, x, 300),
                        PlaceClass(wxString("To") + c.name, x + 100, 300));
            line->SetElementUuid(element->GetUuid());
            before = line;
        }
        // Another shape is dropped last and takes the selection, so the checks below show that the
        // tested drop moved it and that the old selection was cleared.
        AX_MShape* other = DropClass(wxString("Other") + c.name, x, 500);
        ASSERT_TRUE(other && other->Selected());
        // Taken after the preparation, whose own shapes differ from case to case, so that only the
        // tested drop counts.
        const size_t shapes = Shapes().size();

        view->DropModelElement(element->GetUuid(), x, 100);
        EXPECT_EQ(Shapes().size(), shapes + c.added);
        // A shape that named the element earlier comes first in the list and is the one selected,
        // even in the line case where a new box is added too. Only in the first case is the new
        // shape itself expected.
        wxShape* expected = before ? before : ShapeOf(element);
        ASSERT_TRUE(expected);
        ASSERT_EQ(view->GetSelection().size(), 1u);
        EXPECT_EQ(view->GetSelection().front(), expected);
        EXPECT_TRUE(expected->Selected());
        EXPECT_FALSE(other->Selected());
        x += 250;
    }
}

TEST_F(DroppingTest, UnknownUuidAndReadOnlyDiagramPlaceNothing)
{
    // A tool is made current first; otherwise the empty name below would prove nothing about the
    // reset.
    chooser.tool = "Class";
    view->DropElementAt(100, 100, "kv:not-in-the-model");
    EXPECT_TRUE(Shapes().empty());
    EXPECT_TRUE(chooser.tool.empty()) << "the tool goes back to the pointer";

    Document().SetReadOnly(true);
    view->DropElementAt(100, 100, AddClass("Order")->GetUuid());
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(chooser.LastStatus(), "READ-ONLY diagram.");
    // Covers both refused drops: neither the unknown uuid nor the read-only diagram left a step to
    // undo.
    EXPECT_TRUE(Processor().GetCommands().empty());
}

// An existing element dropped into a package shape moves into the package
// under its own name, and the drop's undo step takes the move back too.
TEST_F(DroppingTest, ElementDroppedIntoAContainerNestsKeepsItsNameAndUndoesWhole)
{
    MPackage* package = new MPackage("Sales");
    package->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(package, true));
    view->DropModelElement(package->GetUuid(), 200, 200);
    AX_MShape* packageShape = ShapeOf(package);
    ASSERT_TRUE(packageShape);
    MClass* element = AddClass("Customer");
    // Kept as a copy, so the later lookups depend on neither the element pointer nor the shape.
    const wxString uuid = element->GetUuid();
    // Taken with the package already shown, so one undo has to lead back to exactly this state.
    const std::vector<wxString> before = Records();

    // (210, 210) lies within the package shape centred at (200, 200), which makes the package the
    // container.
    view->DropModelElement(uuid, 210, 210);
    AX_MShape* shape = ShapeOf(element);
    ASSERT_TRUE(shape);
    // Nesting is kept twice, and both must agree: the shape names its container by shape id, and
    // the model element names its owner by uuid.
    EXPECT_EQ(shape->GetContainerId(), packageShape->GetId());
    EXPECT_EQ(manager.FindElement(uuid)->GetOwnerUuid(), package->GetUuid());
    EXPECT_EQ(manager.FindElement(uuid)->GetName(), "Customer");
    // The shape's saved copy is the element as it now is.
    ASSERT_TRUE(shape->GetSavedElement());
    EXPECT_EQ(shape->GetSavedElement()->GetOwnerUuid(), package->GetUuid());
    const std::vector<wxString> after = Records();

    Undo();
    EXPECT_FALSE(Document().FindShapeByElementUuid(uuid));
    // The owner is checked in the model as well, because removing the shape alone would leave the
    // class inside the package.
    EXPECT_EQ(manager.FindElement(uuid)->GetOwnerUuid(), Root()->GetUuid());
    EXPECT_EQ(Records(), before);

    Redo();
    // The shape is looked up again after redo. The package shape came from an earlier step that
    // was not undone, so its pointer still serves.
    shape = ShapeOf(manager.FindElement(uuid));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetContainerId(), packageShape->GetId());
    EXPECT_EQ(manager.FindElement(uuid)->GetOwnerUuid(), package->GetUuid());
    EXPECT_EQ(manager.FindElement(uuid)->GetName(), "Customer");
    EXPECT_EQ(Records(), after);
}

// Elements placed from the tree selection stay highlighted until the next
// ordinary drop and are never filed into a container.
TEST_F(DroppingTest, TreeSelectionDropsKeepTheirHighlightsAndStayOutOfContainers)
{
    MPackage* package = new MPackage("Sales");
    package->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(package, true));
    view->DropModelElement(package->GetUuid(), 200, 200);
    MClass* first = AddClass("First");
    MClass* second = AddClass("Second");
    // The flag encloses both tree drops. With it set, the second drop leaves the first one's
    // highlight alone, and a position inside the package, the same as in the nesting test, doesn't
    // file the class there.
    view->SetDroppingFromTree(true);
    view->DropModelElement(first->GetUuid(), 210, 210);
    view->DropModelElement(second->GetUuid(), 230, 230);
    view->SetDroppingFromTree(false);
    ASSERT_TRUE(ShapeOf(first) && ShapeOf(second));
    EXPECT_TRUE(ShapeOf(first)->IsHighlighted());
    EXPECT_TRUE(ShapeOf(second)->IsHighlighted());
    EXPECT_TRUE(ShapeOf(first)->GetContainerId().empty());
    EXPECT_EQ(manager.FindElement(first->GetUuid())->GetOwnerUuid(), Root()->GetUuid());

    // The flag is off again, so this drop counts as an ordinary one and clears the highlights left
    // by the tree drops. It lands away from them and concerns neither class.
    view->DropModelElement("@Text", 600, 400);
    EXPECT_FALSE(ShapeOf(first)->IsHighlighted());
    EXPECT_FALSE(ShapeOf(second)->IsHighlighted());
}

// The ends are placed around the drop point, the source 148 left and 24 up, the target 148 right
// and 24 down. For (400, 300) this gives (252, 276) and (548, 324).
TEST_F(DroppingTest, GeneralizationDropPlacesBothEndsAndTheLineInOneStep)
{
    MClass* sub = AddClass("Sub");
    MClass* super = AddClass("Super");
    MGeneralization* generalization = AddGeneralization(sub, super);
    const std::vector<wxString> before = Records();

    view->DropModelElement(generalization->GetUuid(), 400, 300);
    AX_MShape* subShape = ShapeOf(sub);
    AX_MShape* superShape = ShapeOf(super);
    ASSERT_TRUE(subShape && superShape);
    EXPECT_DOUBLE_EQ(subShape->GetX(), 252);
    EXPECT_DOUBLE_EQ(subShape->GetY(), 276);
    EXPECT_DOUBLE_EQ(superShape->GetX(), 548);
    EXPECT_DOUBLE_EQ(superShape->GetY(), 324);
    auto* line = dynamic_cast<wxLineShape*>(
        Document().FindShapeByElementUuid(generalization->GetUuid()));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetFrom(), subShape);
    EXPECT_EQ(line->GetTo(), superShape);
    // Two boxes and a line, yet a single command, so one undo removes all three.
    EXPECT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Drop element");
    const std::vector<wxString> after = Records();
    // One record for each of the two classes and one for the line.
    EXPECT_EQ(after.size(), 3u);


    Undo();
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(Records(), before);
    // Undo takes shapes off; the model keeps its elements.
    EXPECT_TRUE(manager.FindElement(generalization->GetUuid()));
    Redo();
    EXPECT_EQ(Records(), after);
}

// The same with the class tool's own shapes, which size themselves to their
// texts: redo brings back the very records the drop made.
TEST_F(DroppingTest, DropOfSizingShapesRedoesToTheSameRecords)
{
    // Must come before the drop, which takes its shapes from the palette.
    UseClassShapes();
    MClass* sub = AddClass("Sub");
    MClass* super = AddClass("Super");
    MGeneralization* generalization = AddGeneralization(sub, super);
    const std::vector<wxString> before = Records();
    view->DropModelElement(generalization->GetUuid(), 400, 300);
    const std::vector<wxString> after = Records();
    ASSERT_EQ(after.size(), 3u);
    Undo();
    EXPECT_EQ(Records(), before);
    Redo();
    EXPECT_EQ(Records(), after);
}

TEST_F(DroppingTest, RelationshipDropReusesAnEndTheDiagramShows)
{
    MClass* sub = AddClass("Sub");
    MClass* super = AddClass("Super");
    MGeneralization* generalization = AddGeneralization(sub, super);
    view->DropModelElement(super->GetUuid(), 100, 100);
    view->DropModelElement(generalization->GetUuid(), 400, 300);
    // The superclass stays at x 100 where it was dropped first, instead of moving to 548, the
    // place a new target would get.
    EXPECT_DOUBLE_EQ(ShapeOf(super)->GetX(), 100);
    // The superclass already shown, the new subclass and the line.
    EXPECT_EQ(Shapes().size(), 3u);
    // Shown already: a second drop adds no line.
    const size_t steps = Processor().GetCommands().size();
    view->DropModelElement(generalization->GetUuid(), 400, 300);
    EXPECT_EQ(Shapes().size(), 3u);
    EXPECT_EQ(Processor().GetCommands().size(), steps);
}

// --- ports ---

// A port of a class the diagram shows goes onto that class's box by the port
// tool's own step; undo and redo keep it on its owner.
TEST_F(DroppingTest, PortDroppedWhileItsOwnerIsShownGoesOntoTheOwnersBorder)
{
    AX_MShape* ownerShape = DropClass("Engine", 300, 200);
    ASSERT_TRUE(ownerShape);
    auto* owner = static_cast<AX_ElementShape*>(ownerShape);
    auto* port = new MPort("power");
    port->NewUuid();
    ASSERT_TRUE(static_cast<MClass*>(manager.FindElement(owner->GetElementUuid()))
                    ->AddOwned(port, true));
    const wxString uuid = port->GetUuid();
    const std::vector<wxString> before = Records();

    // The drop point is far outside the Engine box at (300, 200): the port goes to the class that
    // owns it in the model, not to a shape under the pointer.
    view->DropModelElement(uuid, 500, 500);
    auto* shape = dynamic_cast<AX_PortShape*>(Document().FindShapeByElementUuid(uuid));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetOwner(), owner);
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{shape});
    // x is the box's left edge, its centre less half its width, although the drop was to the right
    // of the box.
    EXPECT_DOUBLE_EQ(shape->GetX(), owner->GetX() - owner->GetWidth() / 2.0);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Port");
    const std::vector<wxString> after = Records();

    Undo();
    EXPECT_FALSE(Document().FindShapeByElementUuid(uuid));
    // The owner's list of ports has to be emptied along with the removal, or it would still name a
    // shape that is off the diagram.
    EXPECT_TRUE(owner->GetPorts().empty());
    EXPECT_EQ(Records(), before);
    EXPECT_TRUE(manager.FindElement(uuid));
    Redo();
    // Found again by uuid, as the earlier pointer says nothing about which shape redo put on the
    // diagram. The owner was not part of the undone step and can be used as before.
    shape = dynamic_cast<AX_PortShape*>(Document().FindShapeByElementUuid(uuid));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetOwner(), owner);
    EXPECT_EQ(Records(), after);

    // Shown already, or with no owner on the diagram: nothing.
    const size_t steps = Processor().GetCommands().size();
    view->DropModelElement(uuid, 500, 500);
    auto* stray = new MPort("stray");
    stray->NewUuid();
    // The owner of this port is in the model but has no shape, so there is no border to put the
    // port on.
    ASSERT_TRUE(AddClass("Unshown")->AddOwned(stray, true));
    view->DropModelElement(stray->GetUuid(), 500, 500);
    EXPECT_FALSE(Document().FindShapeByElementUuid(stray->GetUuid()));
    EXPECT_EQ(Processor().GetCommands().size(), steps);
}

// A relationship ending on a port brings the port's owner and puts the port
// on the owner's border, all in the drop's one step.
TEST_F(DroppingTest, RelationshipFromAPortBringsThePortOnItsOwner)
{
    // The diagram starts out empty: the drop has to place the Engine box first, then the port on
    // its border, and then the line that starts at the port.
    MClass* engine = AddClass("Engine");
    MClass* battery = AddClass("Battery");
    auto* port = new MPort("power");
    port->NewUuid();
    ASSERT_TRUE(engine->AddOwned(port, true));
    auto* dependency = new MDependency;
    dependency->NewUuid();
    dependency->m_sourceUuid = port->GetUuid();
    dependency->m_targetUuid = battery->GetUuid();
    ASSERT_TRUE(Root()->AddOwned(dependency, true));
    const std::vector<wxString> before = Records();

    view->DropModelElement(dependency->GetUuid(), 400, 300);
    auto* owner = dynamic_cast<AX_ElementShape*>(ShapeOf(engine));
    auto* portShape =
        dynamic_cast<AX_PortShape*>(Document().FindShapeByElementUuid(port->GetUuid()));
    ASSERT_TRUE(owner && portShape && ShapeOf(battery));
    EXPECT_EQ(portShape->GetOwner(), owner);
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{portShape});
    // The owner's box also counts as the port's container, so the stored record carries the
    // nesting.
    EXPECT_EQ(portShape->GetContainerId(), owner->GetId());
    // On the border, where the ray from the owner's centre meets it.
    double x = portShape->GetX();
    double y = portShape->GetY();
    // x and y go in as the port's present position and come back snapped. A point already on the
    // border comes back unchanged, which the next two checks rely on.
    portShape->SnapToOwner(false, &x, &y);
    EXPECT_DOUBLE_EQ(portShape->GetX(), x);
    EXPECT_DOUBLE_EQ(portShape->GetY(), y);
    auto* line = dynamic_cast<wxLineShape*>(
        Document().FindShapeByElementUuid(dependency->GetUuid()));
    ASSERT_TRUE(line);
    // The line starts at the port itself, not at the box that carries it.
    EXPECT_EQ(line->GetFrom(), portShape);
    EXPECT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Drop element");
    const std::vector<wxString> after = Records();

    Undo();
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(Records(), before);
    Redo();
    EXPECT_EQ(Records(), after);
    portShape = dynamic_cast<AX_PortShape*>(Document().FindShapeByElementUuid(port->GetUuid()));
    ASSERT_TRUE(portShape);
    // The owner's shape was made by the same step, so it is looked up anew along with the port.
    EXPECT_EQ(portShape->GetOwner(), ShapeOf(engine));
}

// --- members ---

TEST_F(DroppingTest, AttributeDroppedOnAClassJoinsItAsOneUndoableStep)
{
    UseClassShapes();
    AX_MShape* target = DropClass("Order", 200, 200);
    ASSERT_TRUE(target);
    MClass* order = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    MClass* other = AddClass("Other");
    auto* attribute = new MAttribute("total");
    attribute->NewUuid();
    other->AddAttribute(attribute, true);

    // (205, 205) hits the Order box centred at (200, 200), which makes Order the class that
    // receives the attribute.
    view->DropModelElement(attribute->GetUuid(), 205, 205);
    // The class is fetched from the model again after every step that may change it, so the checks
    // read its present state and not an object held from before.
    order = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    ASSERT_EQ(order->m_attributes.size(), 1u);
    EXPECT_EQ(order->AttributeAt(0)->GetName(), "total");
    // The class receives a copy with a uuid of its own; two attributes sharing one uuid could not
    // be told apart by lookup.
    EXPECT_NE(order->AttributeAt(0)->GetUuid(), attribute->GetUuid());
    EXPECT_EQ(other->m_attributes.size(), 1u) << "the dropped attribute stays where it was";
    EXPECT_EQ(chooser.LastStatus(), "Element " + attribute->GetScopedName() +
                                        " dropped to diagram.");

    // A second drop asks; No leaves the class as it is.
    prompt.ExpectMessage("Attribute exists already.\nDo you want to replace it?", "Add attribute",
                         wxNO);
    view->DropModelElement(attribute->GetUuid(), 205, 205);
    prompt.VerifyAndClear();
    order = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    EXPECT_EQ(order->m_attributes.size(), 1u);

    // One undo for each of the two attribute drops: the one answered with No still counts as a
    // step, though it changed nothing. Without it, the second undo would take off the Order shape,
    // and the single redo below would bring back that shape but not the attribute.
    Undo();
    Undo();
    order = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    EXPECT_TRUE(order->m_attributes.empty());
    Redo();
    order = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    EXPECT_EQ(order->m_attributes.size(), 1u);
}

TEST_F(DroppingTest, OperationWithOtherParametersIsAddedWithoutAQuestion)
{
    UseClassShapes();
    AX_MShape* target = DropClass("Order", 200, 200);
    ASSERT_TRUE(target);
    auto* cls = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    auto* existing = new MOperation("f");
    existing->NewUuid();
    existing->AddParameter(new MParameter("x"));
    // The two operations agree in name and in parameter name and differ in the parameter's type
    // alone, double here and int below.
    static_cast<MElement*>(existing->m_parameters.front().get())->m_typeText = "double";
    cls->AddOperation(existing, true);
    MClass* other = AddClass("Other");
    auto* dropped = new MOperation("f");
    dropped->NewUuid();
    dropped->AddParameter(new MParameter("x"));
    static_cast<MElement*>(dropped->m_parameters.front().get())->m_typeText = "int";
    other->AddOperation(dropped, true);

    view->DropModelElement(dropped->GetUuid(), 200, 200);
    cls = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    // f(double) and f(int) stand side by side. No question was announced to the prompt, as the
    // parameter types keep the two apart.
    EXPECT_EQ(cls->m_operations.size(), 2u);

    prompt.ExpectMessage("Operation exists already.\nDo you want to replace it?", "Add operation",
                         wxYES);
    // The class now has f(int) from the first drop, so this one does ask. Yes replaces that
    // operation, and the count stays at 2 instead of going to 3.
    view->DropModelElement(dropped->GetUuid(), 200, 200);
    prompt.VerifyAndClear();
    cls = static_cast<MClass*>(manager.FindElement(target->GetElementUuid()));
    EXPECT_EQ(cls->m_operations.size(), 2u);
}

// PlaceClass puts its shape on the diagram without a command, so the empty command list at the end
// speaks for the drop alone. The drop point (600, 500) is well away from the box at (200, 200).
TEST_F(DroppingTest, MemberDroppedBesideEveryClassChangesNothing)
{
    PlaceClass("Order", 200, 200);
    MClass* other = AddClass("Other");
    auto* attribute = new MAttribute("total");
    attribute->NewUuid();
    other->AddAttribute(attribute, true);
    view->DropModelElement(attribute->GetUuid(), 600, 500);
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(chooser.LastStatus(), "");
}

// --- tool drops ---

TEST_F(DroppingTest, TextToolDropPlacesABracedTextClampedAtZero)
{
    // The drop at x 0 serves as the yardstick: the one at -30 must end up at the very same place,
    // whatever offset the text shape adds to its drop point.
    view->DropModelElement("@Text", 0, 50);
    ASSERT_EQ(Shapes().size(), 1u);
    auto* atZero = dynamic_cast<AX_TextShape*>(Shapes().front());
    ASSERT_TRUE(atZero);
    // Copied as plain numbers, since the shape leaves the diagram with the undo on the next line.
    const wxRealPoint expected(atZero->GetX(), atZero->GetY());
    Undo();
    EXPECT_TRUE(Shapes().empty());

    // Each drop is undone before the next, so the front of the shape list is the newly placed one.
    view->DropModelElement("@Text", -30, 50);
    ASSERT_EQ(Shapes().size(), 1u);
    auto* text = dynamic_cast<AX_TextShape*>(Shapes().front());
    ASSERT_TRUE(text);
    EXPECT_EQ(wxRealPoint(text->GetX(), text->GetY()), expected);
    EXPECT_EQ(text->GetText(), "{}");
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Text box");
    Undo();
    EXPECT_TRUE(Shapes().empty());

    view->DropModelElement("@Note", 80, 80);
    ASSERT_EQ(Shapes().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Note");
}

TEST_F(DroppingTest, LineToolsExplainHowToDrawTheLineInstead)
{
    // The expected message has to be announced before the drop that shows it. A note link and a
    // relationship have different texts, as a note link may also start on a note.
    prompt.ExpectMessage("Start dragging on an element or note.\nRelease mouse on empty place "
                         "to create\nmultiple control points.",
                         "Creating note link");
    view->DropModelElement("@Note link", 100, 100);
    prompt.ExpectMessage("Start dragging on an element.\nRelease mouse on empty place to "
                         "create\nmultiple control points.",
                         "Creating relationship");
    view->DropModelElement("@Association", 100, 100);
    prompt.VerifyAndClear();
    EXPECT_TRUE(Shapes().empty());
    // The drop of a line tool ends with the explanation; it leaves no half-made line and no step.
    EXPECT_TRUE(Processor().GetCommands().empty());
}

TEST_F(DroppingTest, NodeToolDropPlacesItsShapeAsAClickWouldAndResetsTheTool)
{
    // The @ marks the rest as a tool name instead of an element's uuid. The step is named after
    // the tool, unlike the "Drop element" of an existing element.
    view->DropModelElement("@Class", 150, 120);
    ASSERT_EQ(Shapes().size(), 1u);
    EXPECT_DOUBLE_EQ(Shapes().front()->GetX(), 150);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Add Class");
    // An empty name stands for the pointer, so the next click doesn't place another class.
    EXPECT_TRUE(chooser.tool.empty());
    // A tool no palette has places nothing.
    view->DropModelElement("@Nothing", 150, 120);
    EXPECT_EQ(Shapes().size(), 1u);
}

// --- summoning ---

TEST_F(DroppingTest, SummonedRelationshipsLineUpBelowTheShape)
{
    ClassStandIn* shape = PlaceClass("Hub", 300, 200);
    // With the centre at y 200 and this height the bottom edge is at 240, and the drops at y 310
    // come 70 below it.
    shape->SetHeight(80);
    MElement* hub = manager.FindElement(shape->GetElementUuid());
    std::vector<MClass*> others;
    for (const char* name : {"A", "B", "C"}) {
        others.push_back(AddClass(name));
        // The hub is the source of each generalization and is already shown, so each drop adds
        // just the target and the line.
        AddGeneralization(hub, others.back());
    }
    // The same relationship twice in the list counts once.
    hub->m_links.push_back(hub->m_links.front());

    // The command works on the one selected shape.
    view->SelectAll(false);
    view->SetShapeSelected(shape, true);
    wxCommandEvent summon(wxEVT_MENU, DiagramCommand::SummonRelated);
    ASSERT_TRUE(view->ProcessEvent(summon));
    // Drops at x 200, 300, 400 and y 310; each target goes 148 right, 24 down.
    const double xs[] = {348, 448, 548};
    for (size_t i = 0; i < others.size(); ++i) {
        AX_MShape* placed = ShapeOf(others[i]);
        ASSERT_TRUE(placed) << i;
        // The drop points are 100 apart and centred on the hub's x of 300. A target stands 148 to
        // the right of its own drop point: 200 + 148 = 348 for the first, and y is 310 + 24 = 334
        // for all three.
        EXPECT_DOUBLE_EQ(placed->GetX(), xs[i]);
        EXPECT_DOUBLE_EQ(placed->GetY(), 334);
    }
    // One step for each relationship, so they can be undone singly; the entry repeated in the list
    // adds no fourth.
    EXPECT_EQ(Processor().GetCommands().size(), 3u);
    // Summoning must not leave the document's lock on inner elements switched on.
    EXPECT_FALSE(Document().LocksInnerElements());
}

// --- the builder ---

TEST_F(DroppingTest, BuilderDrawsAnAssociationOfAClassWithItselfAsALoop)
{
    ClassStandIn* shape = PlaceClass("Node", 200, 150);
    MElement* cls = manager.FindElement(shape->GetElementUuid());
    auto* association = new MAssociation(MKind::Association, wxString());
    association->NewUuid();
    // Both ends name the same class, which is what calls for a loop instead of a straight line.
    association->m_end1.SetTypeUuid(cls->GetUuid(), false);
    association->m_end2.SetTypeUuid(cls->GetUuid(), false);
    ASSERT_TRUE(Root()->AddOwned(association, true));

    AX_DiagramBuilder builder;
    auto command = std::make_unique<AX_DiagramCommand>("Build", &Document());
    // With no element listed no line is made, although the class has a shape on the diagram. The
    // same call with the class listed succeeds.
    EXPECT_FALSE(builder.AddRelationship(&Document(), command.get(), association, {}));
    auto* line = dynamic_cast<wxLineShape*>(
        builder.AddRelationship(&Document(), command.get(), association, {cls->GetUuid()}));
    ASSERT_TRUE(line);
    const auto& points = *line->GetLineControlPoints();
    ASSERT_EQ(points.size(), 5u);
    // 80 x 50 at (200, 150): 48 above the top edge and right of the right.
    auto it = std::next(points.begin());
    // The first and last points are the line's ends; the three bends between them are checked. The
    // top edge is 150 - 25 = 125 and 48 less is 77; the right edge is 200 + 40 = 240 and 48 more
    // is 288.
    EXPECT_EQ(*it++, wxRealPoint(200, 77));
    EXPECT_EQ(*it++, wxRealPoint(288, 77));
    EXPECT_EQ(*it, wxRealPoint(288, 150));
    // The builder only fills the command; submitting it puts the line on the diagram. Ownership
    // passes to the processor here, so the unique pointer lets go.
    EXPECT_TRUE(Processor().Submit(command.release()));
    EXPECT_EQ(Document().FindShapeByElementUuid(association->GetUuid()), line);
}

// A generalization needs one end among the listed elements, a dependency
// both; either way both ends need shapes. A virtual private base gets the
// constraint "virtual" only.
TEST_F(DroppingTest, BuilderDrawsLinesOnlyForListedEndsWithShapes)
{
    ClassStandIn* shown = PlaceClass("Shown", 100, 100);
    MElement* shownClass = manager.FindElement(shown->GetElementUuid());
    MClass* added = AddClass("Added");
    MClass* hidden = AddClass("Hidden");
    MGeneralization* toShown = AddGeneralization(added, shownClass);
    toShown->m_isPolymorphic = true;
    toShown->m_visibility = 3;
    MGeneralization* toHidden = AddGeneralization(added, hidden);
    auto* dependency = new MDependency;
    dependency->NewUuid();
    dependency->m_sourceUuid = added->GetUuid();
    dependency->m_targetUuid = shownClass->GetUuid();
    ASSERT_TRUE(Root()->AddOwned(dependency, true));

    AX_DiagramBuilder builder;
    auto command = std::make_unique<AX_DiagramCommand>("Build", &Document());
    ASSERT_TRUE(builder.AddElement(&Document(), command.get(), added, 300, 100, nullptr));
    // The first shape is still waiting in the command and not yet on the diagram, but it counts
    // already: a second one for the same element is turned down.
    EXPECT_FALSE(builder.AddElement(&Document(), command.get(), added, 500, 100, nullptr));
    const std::vector<wxString> run{added->GetUuid()};
    // The source is listed and its shape waits in the command; the target is not listed but has
    // its shape on the diagram. Together that is enough for a generalization.
    EXPECT_TRUE(builder.AddRelationship(&Document(), command.get(), toShown, run));
    EXPECT_TRUE(toShown->HasConstraint("virtual"));
    EXPECT_FALSE(toShown->HasConstraint("private"));
    // Listing the source doesn't help here, because the other end has a shape neither on the
    // diagram nor in the command.
    EXPECT_FALSE(builder.AddRelationship(&Document(), command.get(), toHidden, run));
    // The same list that was enough for the generalization fails for a dependency, which wants its
    // target listed too. The next call adds it.
    EXPECT_FALSE(builder.AddRelationship(&Document(), command.get(), dependency, run));
    EXPECT_TRUE(builder.AddRelationship(&Document(), command.get(), dependency,
                                        {added->GetUuid(), shownClass->GetUuid()}));
    // Nothing is on the diagram until the command runs.
    EXPECT_EQ(Shapes().size(), 1u);
    ASSERT_TRUE(Processor().Submit(command.release()));
    // The class shown before, the added class, the generalization and the dependency. The refused
    // calls left nothing in the command, and one undo takes back all that it added.
    EXPECT_EQ(Shapes().size(), 4u);
    Undo();
    EXPECT_EQ(Shapes().size(), 1u);
}

// The result is matched against the palette's symbol names. A kind or pseudo state without an
// entry gives "Unknown" instead of an empty name; that includes notes, even though the palette can
// place them by "@Note".
TEST(DiagramBuilderTools, ElementKindsNameTheirTools)
{
    EXPECT_EQ(AX_DiagramBuilder::GetToolName(MClass(MKind::Interface, "I")), "Interface");
    EXPECT_EQ(AX_DiagramBuilder::GetToolName(MPseudoState(2, "h")), "Deep history");
    EXPECT_EQ(AX_DiagramBuilder::GetToolName(MPseudoState(3, "x")), "Unknown");
    EXPECT_EQ(AX_DiagramBuilder::GetToolName(MNote("n")), "Unknown");
}

// --- the canvas's drop target ---

// The toolkit fetches a drag's data only during a real drag; here it is
// handed over as the toolkit would or refused.
class TestTarget : public AX_DropTargetCanvas
{
public:
    using AX_DropTargetCanvas::AX_DropTargetCanvas;
    // Passes the payload through SetData in the object's own format, so the text goes through the
    // same 40-byte form as in a real drag. False stands for a drag whose data can't be fetched.
    bool GetData() override
    {
        if (!deliver)
            return false;
        const AX_DnDMElementDataObject sent(text);
        // The cast relies on the target having been built with an AX_DnDMElementDataObject as its
        // data object.
        auto* data = static_cast<AX_DnDMElementDataObject*>(GetDataObject());
        return data->SetData(data->GetPreferredFormat(), sent.GetPayload().size(),
                             sent.GetPayload().data());
    }
    bool deliver = true;
    // An element's uuid, or a tool name with @ in front.
    wxString text;
};

TEST_F(DroppingTest, DragOverTheCanvasHighlightsTheContainerUnderTheProbe)
{
    MPackage* first = new MPackage("First");
    first->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(first, true));
    MPackage* second = new MPackage("Second");
    second->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(second, true));
    view->DropModelElement(first->GetUuid(), 200, 200);
    view->DropModelElement(second->GetUuid(), 600, 200);
    AX_MShape* firstShape = ShapeOf(first);
    AX_MShape* secondShape = ShapeOf(second);
    ASSERT_TRUE(firstShape && secondShape);
    // The drops left a selection behind; it is cleared so that the highlights seen below come from
    // the drag alone.
    view->SelectAll(false);
    view->SetZooms(50, 40, true);
    Document().GetCanvas()->SetScrollbars(10, 10, 300, 300, 3, 0, true);

    auto* canvas = dynamic_cast<AX_Canvas*>(Document().GetCanvas());
    TestTarget target(canvas);
    // Device x 70 probes at diagram x (70 + 30) / 0.5 = 200.
    EXPECT_EQ(target.OnEnter(70, 100, wxDragCopy), wxDragCopy);
    EXPECT_TRUE(firstShape->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), firstShape);
    // (270 + 30) / 0.5 = 600 is the second package's centre, and y is 100 / 0.5 = 200. Moving
    // there has to take the highlight off the first package as well as put it on the second.
    EXPECT_EQ(target.OnDragOver(270, 100, wxDragMove), wxDragMove);
    EXPECT_FALSE(firstShape->IsHighlighted());
    EXPECT_TRUE(secondShape->IsHighlighted());
    // Leaving clears both the highlight and the remembered target shape, or a later action could
    // still refer to a package the drag has left.
    target.OnLeave();
    EXPECT_FALSE(secondShape->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), nullptr);
}

TEST_F(DroppingTest, DataDroppedOnTheCanvasGoesToTheViewOrIsRefused)
{
    auto* canvas = dynamic_cast<AX_Canvas*>(Document().GetCanvas());
    TestTarget target(canvas);
    MClass* element = AddClass("Order");
    target.text = element->GetUuid();
    // The canvas is neither zoomed nor scrolled here, so the device position is also the diagram
    // position.
    EXPECT_EQ(target.OnData(120, 90, wxDragMove), wxDragMove);
    AX_MShape* shape = ShapeOf(element);
    ASSERT_TRUE(shape);
    EXPECT_DOUBLE_EQ(shape->GetX(), 120);
    EXPECT_DOUBLE_EQ(shape->GetY(), 90);

    target.deliver = false;
    // Silences wxWidgets log messages until the end of the test, so a message about the refused
    // data can't disturb the run.
    wxLogNull quiet;
    // Refused data is reported as no drag effect at all, whatever effect was suggested, so the
    // source doesn't take the drop as done.
    EXPECT_EQ(target.OnData(10, 10, wxDragMove), wxDragNone);
    EXPECT_EQ(Shapes().size(), 1u);
}

TEST_F(DroppingTest, CanvasWithoutViewTakesTheDragButPlacesNothing)
{
    // The null is the missing view. The canvas has a document but nobody to pass the dropped text
    // to.
    auto* canvas = new AX_Canvas(nullptr, frame);
    canvas->SetDiagram(&Document());
    TestTarget target(canvas);
    target.text = "@Text";
    EXPECT_EQ(target.OnEnter(10, 10, wxDragMove), wxDragMove);
    // The suggested effect comes back although nothing is placed: the data was fetched, and the
    // missing view is not reported as a refusal.
    EXPECT_EQ(target.OnData(10, 10, wxDragMove), wxDragMove);
    EXPECT_TRUE(Shapes().empty());
    // The document belongs to the fixture and outlives this canvas, so the two are separated
    // before the canvas goes. Destroy is the way wxWidgets windows are deleted.
    canvas->SetDiagram(nullptr);
    canvas->Destroy();
}

// --- the operation reader ---

class UpperCaseNames : public IOperationTextParser
{
public:
    // Changing the name to upper case makes it visible that this reader did the work. An empty
    // text is refused before the operation is touched.
    bool ParseOperationText(const wxString& text, MOperation* operation) override
    {
        if (text.empty())
            return false;
        operation->SetName(text.Upper(), true);
        return true;
    }
};

TEST(OperationTextReader, IsReachedThroughTheInstalledReaderOnly)
{
    MOperation operation("old");
    // With no reader installed the call fails and leaves the operation alone; there is no built-in
    // reading to fall back on.
    EXPECT_FALSE(ParseOperationTextInDiagrams("f()", &operation));
    UpperCaseNames reader;
    // Declared after the reader, so it is destroyed first and the installation ends while the
    // reader still exists.
    ScopedOperationTextParser installed(&reader);
    EXPECT_TRUE(ParseOperationTextInDiagrams("f()", &operation));
    EXPECT_EQ(operation.GetName(), "F()");
    EXPECT_FALSE(ParseOperationTextInDiagrams("", &operation));
    // This reader would write through the null pointer, so the refusal has to come before the call
    // reaches it.
    EXPECT_FALSE(ParseOperationTextInDiagrams("g()", nullptr));
}

} // namespace
} // namespace kv_test_i22
