// The view's selection and editing commands: the order of selected shapes,
// the removal records of cut, clear and delete with their undo, the
// clipboard, deep copy and deep delete, and the refusals on read-only
// diagrams.

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramClipboard.h"
#include "diagrams/DiagramWindows.h"
#include "model/MAssociation.h"
#include "model/MDependency.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "support/ModelRelationships.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

namespace kv_test_i23e {

using namespace kv_test_i22;

// A free box (as notes and texts are).
class EditingBoxStandIn : public AX_BoxShape
{
public:
    EditingBoxStandIn() { SetSize(60.0, 30.0); }
    wxDECLARE_DYNAMIC_CLASS(EditingBoxStandIn);
};
wxIMPLEMENT_DYNAMIC_CLASS(EditingBoxStandIn, AX_BoxShape);

namespace {

class DiagramEditingTest : public DiagramFixture
{
protected:
    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }

    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetEnabled();
    }

    std::vector<wxShape*> Shapes()
    {
        std::vector<wxShape*> shapes;
        for (wxShape* shape : *Document().GetShapeList())
            if (IsPrimaryShape(shape))
                shapes.push_back(shape);
        return shapes;
    }

    void Select(std::initializer_list<wxShape*> shapes)
    {
        view->SelectAll(false);
        for (wxShape* shape : shapes) {
            shape->Select(true, nullptr);
            view->SetShapeSelected(shape, true);
        }
    }

    // A line between two shapes; with an association element when asked.
    AX_BaseRelationshipShape* Connect(wxShape* from, wxShape* to, bool withElement = false,
                                      int kind = 3)
    {
        auto* line = new AX_BaseRelationshipShape;
        line->StoreLineKind(kind);
        line->AssignNewIds();
        line->MakeLineControlPoints(2);
        if (withElement) {
            auto* association = new MAssociation(MKind::Association, "uses");
            association->NewUuid();
            EXPECT_TRUE(Root()->AddOwned(association, true));
            line->SetHasElement(true);
            line->SetElementUuid(association->GetUuid());
        } else {
            line->SetHasElement(false);
        }
        from->AddLine(line, to, 0, 0);
        line->SetCanvas(Document().GetCanvas());
        line->Show(true);
        Document().AddShape(line);
        return line;
    }

    EditingBoxStandIn* PlaceBox(double x, double y)
    {
        auto* box = new EditingBoxStandIn;
        box->AssignNewIds();
        box->SetX(x);
        box->SetY(y);
        box->SetCanvas(Document().GetCanvas());
        box->Show(true);
        Document().AddShape(box);
        return box;
    }

    // A class drawn inside a container shape, as nesting leaves it.
    ClassStandIn* PlaceInside(wxShape* container, const wxString& name, double x, double y)
    {
        ClassStandIn* inner = PlaceClass(name, x, y);
        inner->SetContainerId(container->GetId());
        Document().RebuildInnerShapes();
        return inner;
    }

    MElement* ElementOf(const wxString& uuid) { return manager.FindElement(uuid); }

    void TearDown() override
    {
        clipboard.DeleteAllShapes();
        DiagramFixture::TearDown();
    }

    AX_DiagramClipboard clipboard;
};

// Lines and boxes first, in reverse document order, then the rest in
// document order.
// A step that names an element builds again the texts of every shape
// showing it, also of those its records do not name, and leaves the texts
// of the other shapes as they were.
TEST_F(DiagramEditingTest, ATouchedElementsTextsAreBuiltAgainOnEveryShapeShowingIt)
{
    ClassStandIn* first = PlaceClass("Named", 100, 100);
    ClassStandIn* second = PlaceClass("Unused", 300, 100);
    second->SetElementUuid(first->GetElementUuid());
    ClassStandIn* other = PlaceClass("Else", 500, 100);
    Document().RebuildTexts();
    const auto textOf = [](wxShape* shape) {
        wxString text;
        for (int index = 0; index < shape->GetNumberOfTextRegions(); ++index)
            for (const wxShapeTextLine& line : shape->GetRegion(index)->GetFormattedText())
                text += line.GetText() + "|";
        return text;
    };
    ASSERT_TRUE(textOf(first).Contains("Named"));
    ASSERT_TRUE(first->GetMetaElement() && other->GetMetaElement());
    first->GetMetaElement()->SetName("Renamed");
    other->GetMetaElement()->SetName("Elsewhere");

    AX_DiagramCommand step("step", &Document());
    step.AddState(new AX_ElementRemovalState(first->GetElementUuid()));
    ASSERT_TRUE(Document().RebuildTextsTouchedBy(step));
    for (wxShape* shape : {static_cast<wxShape*>(first), static_cast<wxShape*>(second)})
        EXPECT_TRUE(textOf(shape).Contains("Renamed")) << textOf(shape);
    EXPECT_FALSE(textOf(other).Contains("Elsewhere")) << textOf(other);
}

TEST_F(DiagramEditingTest, SelectedShapesPutLinesAndBoxesFirst)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    EditingBoxStandIn* note = PlaceBox(200, 300);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    AX_BaseRelationshipShape* line = Connect(a, b);
    Select({b, line, a, note});
    std::vector<wxShape*> shapes;
    view->GetSelectedShapes(shapes);
    EXPECT_EQ(shapes, (std::vector<wxShape*>{line, note, a, b}));

    std::vector<wxShape*> classes;
    view->GetSelectedShapes(classes, wxCLASSINFO(ClassStandIn));
    EXPECT_EQ(classes, (std::vector<wxShape*>{a, b}));
    EXPECT_EQ(view->GetFirstSelectedShape(), a);
    // The selection list keeps the order of selecting.
    EXPECT_EQ(view->GetSelection(), (std::vector<wxShape*>{b, line, a, note}));
}

// The records of a removal: note links, then the attached lines the command
// found, then the lines of the list, then the other shapes in list order.
TEST_F(DiagramEditingTest, DeleteStepsPutWhatHangsOnShapesFirst)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    ClassStandIn* c = PlaceClass("C", 500, 100);
    EditingBoxStandIn* note = PlaceBox(100, 300);
    AX_BaseRelationshipShape* ab = Connect(a, b);
    AX_BaseRelationshipShape* bc = Connect(b, c);
    AX_BaseRelationshipShape* link = Connect(note, c, false, 1);

    AX_DiagramCommand command("Cut", &Document());
    view->AddDeleteSteps(&command, {ab, a, b, link});
    std::vector<wxShape*> order;
    for (const auto& state : command.GetStates()) {
        order.push_back(state->GetLiveShape());
        EXPECT_EQ(state->GetKind(), kStateCut);
        EXPECT_FALSE(state->GetElementFlag());
    }
    EXPECT_EQ(order, (std::vector<wxShape*>{link, bc, ab, a, b}));

    // The same shapes twice give one record each.
    AX_DiagramCommand twice("Cut", &Document());
    view->AddDeleteSteps(&twice, {a, a, ab});
    EXPECT_EQ(twice.GetStates().size(), 2u);
    AX_DiagramCommand none("Cut", &Document());
    view->AddDeleteSteps(&none, {});
    EXPECT_TRUE(none.GetStates().empty());
}

// Delete takes the class and its lines off the diagram, not out of the
// model; one undo puts everything back where it was.
TEST_F(DiagramEditingTest, DeleteRemovesShapeAndLinesAndUndoRestoresThem)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    AX_BaseRelationshipShape* line = Connect(a, b, true);
    const wxString classUuid = a->GetElementUuid();
    const wxString lineUuid = line->GetElementUuid();
    const std::vector<wxShape*> before = Shapes();

    Select({a});
    Command(DiagramCommand::Delete);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{b}));
    EXPECT_TRUE(b->GetLines().empty());
    EXPECT_NE(ElementOf(classUuid), nullptr);
    EXPECT_NE(ElementOf(lineUuid), nullptr);
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Cut");
    // Delete leaves a copy in the diagram clipboard.
    EXPECT_EQ(clipboard.GetShapeCount(), 1);

    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes(), before);
    EXPECT_EQ(line->GetFrom(), a);
    EXPECT_EQ(line->GetTo(), b);
    EXPECT_EQ(a->GetLines(), (std::vector<wxLineShape*>{line}));
    EXPECT_EQ(b->GetLines(), (std::vector<wxLineShape*>{line}));

    Command(DiagramCommand::Redo);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{b}));
}

TEST_F(DiagramEditingTest, DeletingAContainerTakesItsInnerShapesAndUndoBringsThemBack)
{
    auto* package = new PackageStandIn;
    package->AssignNewIds();
    package->SetX(300);
    package->SetY(300);
    package->SetCanvas(Document().GetCanvas());
    package->Show(true);
    Document().AddShape(package);
    ClassStandIn* inner = PlaceInside(package, "Inner", 300, 300);
    ClassStandIn* deeper = PlaceInside(inner, "Deeper", 300, 300);
    ClassStandIn* outside = PlaceClass("Outside", 700, 100);
    const std::vector<wxShape*> before = Shapes();

    Select({package});
    Command(DiagramCommand::Clear);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{outside}));
    // Clear copies nothing.
    EXPECT_TRUE(clipboard.IsEmpty());

    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes(), before);
    EXPECT_EQ(package->GetInnerShapes(), (std::vector<wxShape*>{inner}));
    EXPECT_EQ(inner->GetInnerShapes(), (std::vector<wxShape*>{deeper}));
    // Shapes inside containers are not left selected.
    EXPECT_FALSE(inner->Selected());
}

// Cut, clear and delete change nothing on a read-only diagram, whatever
// sends them.
TEST_F(DiagramEditingTest, ReadOnlyDiagramRefusesEveryRemoval)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    Select({a});
    Document().SetReadOnly(true);
    for (int id : {DiagramCommand::Cut, DiagramCommand::Clear, DiagramCommand::Delete,
                   DiagramCommand::DeepDelete, DiagramCommand::DeepCopy}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
        Command(id);
        EXPECT_EQ(Shapes(), (std::vector<wxShape*>{a}));
        EXPECT_FALSE(Processor().CanUndo());
    }
    EXPECT_EQ(palette.LastStatus(), "READ-ONLY diagram.");
    EXPECT_TRUE(clipboard.IsEmpty());
    // Copying changes nothing and stays possible.
    EXPECT_TRUE(Enabled(DiagramCommand::Copy));
}

TEST_F(DiagramEditingTest, MenuRulesFollowSelectionAndClipboard)
{
    struct Row
    {
        int id;
        bool withSelection;
        bool without;
    };
    const Row rows[] = {
        {DiagramCommand::Cut, true, false},        {DiagramCommand::Copy, true, false},
        {DiagramCommand::Clear, true, false},      {DiagramCommand::Delete, true, false},
        {DiagramCommand::ZLevel, true, false},     {DiagramCommand::DeepCopy, true, false},
        {DiagramCommand::DeepDelete, true, false}, {DiagramCommand::AssignFromModel, true, false},
        {DiagramCommand::Paste, false, false},
    };
    ClassStandIn* a = PlaceClass("A", 100, 100);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Select({});
        EXPECT_EQ(Enabled(row.id), row.without);
        Select({a});
        EXPECT_EQ(Enabled(row.id), row.withSelection);
    }
}

// Cut copies into the clipboard and removes; copy only copies, with each
// copy holding its own copy of the element.
TEST_F(DiagramEditingTest, CutAndCopyFillTheClipboard)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    ClassStandIn* c = PlaceClass("C", 500, 100);
    AX_BaseRelationshipShape* ab = Connect(a, b, true);
    AX_BaseRelationshipShape* bc = Connect(b, c, true);
    Select({a, b, ab, bc});
    Command(DiagramCommand::Copy);
    EXPECT_EQ(Shapes().size(), 5u);
    // The two boxes and the line between them; not the line to c, whose
    // other end stays behind.
    ASSERT_EQ(clipboard.GetShapeCount(), 3);
    EXPECT_EQ(clipboard.GetSourceKind(), 1);
    for (wxShape* copy : *clipboard.GetShapeList()) {
        EXPECT_EQ(copy->GetCanvas(), nullptr);
        if (auto* node = dynamic_cast<AX_MShape*>(copy)) {
            ASSERT_NE(node->GetSavedElement(), nullptr);
            EXPECT_TRUE(node->IsMetaSave());
            EXPECT_NE(node->GetSavedElement(), ElementOf(node->GetElementUuid()));
        }
        if (auto* line = dynamic_cast<wxLineShape*>(copy)) {
            EXPECT_NE(line->GetFrom(), a);
            EXPECT_NE(line->GetFrom(), nullptr);
        }
    }

    Select({c});
    Command(DiagramCommand::Cut);
    EXPECT_EQ(clipboard.GetShapeCount(), 1);
    EXPECT_EQ(Shapes().size(), 3u);
    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes().size(), 5u);
    // The diagram goes before the clipboard: its copies do not depend on it.
    delete view;
    view = nullptr;
    EXPECT_EQ(clipboard.GetShapeCount(), 1);
}

// Sent with nothing selected (as keys or scripts may, whatever the menu
// shows), Cut, Copy and Delete leave the clipboard and the diagram alone.
TEST_F(DiagramEditingTest, CutCopyAndDeleteOfNothingKeepTheClipboard)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    PlaceClass("B", 300, 100);
    Select({a});
    Command(DiagramCommand::Copy);
    ASSERT_EQ(clipboard.GetShapeCount(), 1);
    const wxShape* kept = clipboard.GetShapeList()->front();
    for (const int command : {DiagramCommand::Cut, DiagramCommand::Copy, DiagramCommand::Delete}) {
        SCOPED_TRACE(command);
        Select({});
        Command(command);
        EXPECT_EQ(Shapes().size(), 2u);
        ASSERT_EQ(clipboard.GetShapeCount(), 1);
        EXPECT_EQ(clipboard.GetShapeList()->front(), kept);
    }
}

// A deep copy is a new element under the same owner with a new default
// name and its own members, one step that undo takes back out of the model.
TEST_F(DiagramEditingTest, DeepCopyMakesNewElementsWithOwnMembers)
{
    ClassStandIn* a = PlaceClass("Account", 100, 100);
    auto* original = static_cast<MClass*>(ElementOf(a->GetElementUuid()));
    auto* balance = new MAttribute("balance");
    balance->NewUuid();
    original->AddAttribute(balance, true);
    original->m_stereotype = "entity";
    Select({a});
    prompt.Reset();
    Command(DiagramCommand::DeepCopy);

    const std::vector<wxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    auto* copy = dynamic_cast<ClassStandIn*>(shapes[1]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetX(), 120.0);
    EXPECT_EQ(copy->GetY(), 120.0);
    EXPECT_NE(copy->GetId(), a->GetId());
    EXPECT_EQ(view->GetSelection(), (std::vector<wxShape*>{copy}));
    auto* element = dynamic_cast<MClass*>(ElementOf(copy->GetElementUuid()));
    ASSERT_NE(element, nullptr);
    EXPECT_NE(element, original);
    EXPECT_EQ(element->GetOwnerUuid(), original->GetOwnerUuid());
    EXPECT_NE(element->GetName(), "Account");
    EXPECT_FALSE(element->GetName().empty());
    EXPECT_EQ(element->m_stereotype, "entity");
    ASSERT_EQ(element->m_attributes.size(), 1u);
    EXPECT_EQ(element->AttributeAt(0)->GetName(), "balance");
    EXPECT_NE(element->AttributeAt(0)->GetUuid(), balance->GetUuid());
    EXPECT_EQ(element->AttributeAt(0)->GetOwnerUuid(), element->GetUuid());
    EXPECT_EQ(ElementOf(element->AttributeAt(0)->GetUuid()), element->AttributeAt(0));
    EXPECT_EQ(original->m_attributes.size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Deep copy");

    const wxString uuid = copy->GetElementUuid();
    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{a}));
    EXPECT_EQ(ElementOf(uuid), nullptr);
    Command(DiagramCommand::Redo);
    EXPECT_EQ(Shapes().size(), 2u);
    EXPECT_NE(ElementOf(uuid), nullptr);
}

// Two deep copies of one class get two different names.
TEST_F(DiagramEditingTest, DeepCopiesAreNamedApart)
{
    ClassStandIn* a = PlaceClass("Account", 100, 100);
    Select({a});
    Command(DiagramCommand::DeepCopy);
    Select({a});
    Command(DiagramCommand::DeepCopy);
    const std::vector<wxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    MElement* first = ElementOf(static_cast<AX_MShape*>(shapes[1])->GetElementUuid());
    MElement* second = ElementOf(static_cast<AX_MShape*>(shapes[2])->GetElementUuid());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetName(), second->GetName());
}

// Deep delete asks first; its removal takes the elements of the shapes and
// of their lines out of the model, and undo files them again.
TEST_F(DiagramEditingTest, DeepDeleteRemovesElementsAfterAskingAndUndoRestoresThem)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    AX_BaseRelationshipShape* line = Connect(a, b, true);
    const wxString classUuid = a->GetElementUuid();
    const wxString lineUuid = line->GetElementUuid();
    const std::vector<wxShape*> before = Shapes();
    Select({a});

    prompt.ExpectMessage("Are you sure to delete selected elements from model?", "Deep delete",
                         wxNO);
    Command(DiagramCommand::DeepDelete);
    prompt.VerifyAndClear();
    EXPECT_EQ(Shapes(), before);
    EXPECT_FALSE(Processor().CanUndo());

    prompt.ExpectMessage("Are you sure to delete selected elements from model?", "Deep delete",
                         wxYES);
    Command(DiagramCommand::DeepDelete);
    prompt.VerifyAndClear();
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{b}));
    EXPECT_EQ(ElementOf(classUuid), nullptr);
    EXPECT_EQ(ElementOf(lineUuid), nullptr);
    EXPECT_NE(ElementOf(b->GetElementUuid()), nullptr);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Deep cut");

    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes(), before);
    ASSERT_NE(ElementOf(classUuid), nullptr);
    EXPECT_EQ(ElementOf(classUuid)->GetName(), "A");
    EXPECT_NE(ElementOf(lineUuid), nullptr);
    EXPECT_EQ(a->GetLines(), (std::vector<wxLineShape*>{line}));
}

// Deep delete takes with it the relationships of the deleted class that the
// diagram does not draw (a dependency in the root, an association owned by
// the other class): none is left pointing at the deleted class. Undo brings
// them back after the class, redo takes them again.
TEST_F(DiagramEditingTest, DeepDeleteTakesTheUndrawnRelationshipsAndUndoBringsThemBack)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    const wxString classUuid = a->GetElementUuid();
    const wxString otherUuid = b->GetElementUuid();
    auto* dependency = new MDependency("needs");
    dependency->m_sourceUuid = otherUuid;
    dependency->m_targetUuid = classUuid;
    const wxString needs = kvtest::FileRelationship(manager, dependency, Root()->GetUuid());
    auto* association = new MAssociation(MKind::Association, "holds");
    association->m_end1.m_typeUuid = otherUuid;
    association->m_end2.m_typeUuid = classUuid;
    const wxString holds = kvtest::FileRelationship(manager, association, otherUuid);
    ASSERT_EQ(ElementOf(otherUuid)->m_links.size(), 2u);
    ASSERT_EQ(ElementOf(classUuid)->m_links.size(), 2u);
    Select({a});

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "deep delete" : "redo");
        if (round == 0) {
            prompt.ExpectMessage("Are you sure to delete selected elements from model?",
                                 "Deep delete", wxYES);
            Command(DiagramCommand::DeepDelete);
            prompt.VerifyAndClear();
        } else {
            Command(DiagramCommand::Redo);
        }
        EXPECT_EQ(Shapes(), (std::vector<wxShape*>{b}));
        EXPECT_EQ(ElementOf(classUuid), nullptr);
        EXPECT_EQ(ElementOf(needs), nullptr);
        EXPECT_EQ(ElementOf(holds), nullptr);
        ASSERT_NE(ElementOf(otherUuid), nullptr);
        EXPECT_TRUE(ElementOf(otherUuid)->m_links.empty());

        Command(DiagramCommand::Undo);
        ASSERT_NE(ElementOf(classUuid), nullptr);
        ASSERT_NE(ElementOf(needs), nullptr);
        ASSERT_NE(ElementOf(holds), nullptr);
        EXPECT_EQ(ElementOf(needs)->GetOwnerUuid(), Root()->GetUuid());
        EXPECT_EQ(ElementOf(holds)->GetOwnerUuid(), otherUuid);
        EXPECT_EQ(ElementOf(otherUuid)->m_links.size(), 2u);
        EXPECT_EQ(ElementOf(classUuid)->m_links.size(), 2u);
        EXPECT_EQ(Shapes().size(), 2u);
    }
}

// A package shape holding a class shape goes with it; undo brings back both
// elements and both shapes, the class inside the package again.
TEST_F(DiagramEditingTest, DeepDeleteOfAContainerIsOneStepThatUndoBringsBackWhatItHeld)
{
    auto* package = new PackageStandIn;
    package->AssignNewIds();
    package->SetX(300);
    package->SetY(300);
    package->SetCanvas(Document().GetCanvas());
    package->Show(true);
    Document().AddShape(package);
    MPackage* element = new MPackage("Bank");
    element->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(element, true));
    package->SetElementUuid(element->GetUuid());
    ClassStandIn* inner = PlaceInside(package, "Inner", 300, 300);
    const wxString innerUuid = inner->GetElementUuid();
    Select({package});
    prompt.ExpectMessage("Are you sure to delete selected elements from model?", "Deep delete",
                         wxYES);
    Command(DiagramCommand::DeepDelete);
    prompt.VerifyAndClear();
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(ElementOf(package->GetElementUuid()), nullptr);
    EXPECT_EQ(ElementOf(innerUuid), nullptr);
    ASSERT_TRUE(Processor().CanUndo());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Deep cut");

    Command(DiagramCommand::Undo);
    EXPECT_EQ(Shapes(), (std::vector<wxShape*>{package, inner}));
    ASSERT_NE(ElementOf(package->GetElementUuid()), nullptr);
    EXPECT_EQ(ElementOf(package->GetElementUuid())->GetName(), "Bank");
    ASSERT_NE(ElementOf(innerUuid), nullptr);
    EXPECT_EQ(inner->GetContainerId(), package->GetId());
    EXPECT_EQ(package->GetInnerShapes(), (std::vector<wxShape*>{inner}));

    Command(DiagramCommand::Redo);
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(ElementOf(package->GetElementUuid()), nullptr);
    EXPECT_EQ(ElementOf(innerUuid), nullptr);
}

// The background menu comes from the main window; the click clears the
// selection first.
TEST_F(DiagramEditingTest, BackgroundRightClickAsksForTheDiagramMenu)
{
    struct Windows : IDiagramWindows
    {
        wxMenu* PopupDiagramMenu(AX_Diagram* diagram) override
        {
            asked = diagram;
            return nullptr;
        }
        AX_Diagram* asked = nullptr;
    } windows;
    ScopedDiagramWindows installed(&windows);
    ClassStandIn* a = PlaceClass("A", 100, 100);
    Select({a});
    view->OnCanvasRightClick(400, 400, 0);
    EXPECT_EQ(windows.asked, &Document());
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(view->GetSelection().empty());
}

TEST_F(DiagramEditingTest, ShapeMenuStatesAreKeptForTheToggleCommands)
{
    view->SetMenuCheckState(44, true);
    view->SetMenuCheckState(357, true);
    view->SetMenuCheckState(367, true);
    view->SetMenuCheckState(12345, true);
    EXPECT_TRUE(view->GetMenuCheckState(44));
    EXPECT_TRUE(view->GetMenuCheckState(357));
    EXPECT_TRUE(view->GetMenuCheckState(367));
    EXPECT_FALSE(view->GetMenuCheckState(84));
    EXPECT_FALSE(view->GetMenuCheckState(12345));
    view->SetClickPosition(12, 34);
    EXPECT_EQ(view->GetPopupX(), 12);
    EXPECT_EQ(view->GetPopupY(), 34);
}

} // namespace
} // namespace kv_test_i23e
