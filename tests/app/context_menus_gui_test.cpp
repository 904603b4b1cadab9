// The right-click menus of diagrams and shapes: which entries each shape and
// diagram gets, in which order, and how read-only diagrams thin them out.

#include "ShellFixture.h"

#include "app/ContextMenus.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/DiagramWindows.h"
#include "diagrams/IOperationTextParser.h"
#include "model/MAssociation.h"
#include "model/MCollaboration.h"
#include "model/MGeneralization.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/MessageOperationList.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace kv_test_i23e_app {
namespace {

using shelltest::kSep;
using shelltest::Row;
using shelltest::Rows;

// The rows of a submenu entry's menu.
std::vector<Row> SubRows(const wxMenu* menu, int id)
{
    // FindChildItem looks at the direct entries of this menu and not inside its submenus, so a
    // nested submenu has to be reached level by level. A missing entry, or one without a submenu,
    // gives an empty list, and the comparison in the test then fails instead of a null pointer
    // being followed.
    const wxMenuItem* item = menu->FindChildItem(id);
    return item && item->GetSubMenu() ? Rows(item->GetSubMenu()) : std::vector<Row>{};
}

// A diagram document on a canvas in a frame, so shapes can tell whether the
// diagram they are on is read-only.
class ContextMenuTest : public ShapeFixture
{
protected:
    // The base fixture goes first because the tests take their model from it. The frame must exist
    // before the canvas that is put in it, and the view before the document and canvas that are
    // given it.
    void SetUp() override
    {
        ShapeFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "menus", wxDefaultPosition, wxSize(600, 400));
        view = new AX_DiagramView;
        document = new AX_Diagram(view, 1);
        auto* canvas = new AX_Canvas(view, frame);
        // View, document and canvas are made separately and have to be tied together by hand.
        // Place later asks the document for its canvas, so a shape would get none if SetCanvas
        // were left out here.
        canvas->SetDiagram(document);
        document->SetCanvas(canvas);
        view->SetDiagram(document);
        view->SetCanvas(canvas);
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: the view goes while its frame is still there,
        // then the frame, and the base fixture last. Destroy, not delete, is the wxWidgets way to
        // end a top-level window, since events may still be pending for it.
        delete view;
        frame->Destroy();
        ShapeFixture::TearDown();
    }

    // Puts a shape on the test's diagram and returns it with its own type, so callers need no
    // cast. Shape and element are joined by uuid alone; with a null element the shape is placed
    // without one, as PlaceMessage does.
    template <typename Shape>
    Shape* Place(Shape* shape, MElement* element)
    {
        shape->AssignNewIds();
        if (element)
            shape->SetElementUuid(element->GetUuid());
        // The canvas is set before the shape joins the document, so the shape can already reach
        // its diagram when AddShape runs.
        shape->SetCanvas(document->GetCanvas());
        document->AddShape(shape);
        return shape;
    }

    AX_ClassShape* PlaceClassShape(const wxString& name)
    {
        // Each call makes a new class in the model as well as a new shape, so two calls with the
        // same name still give two separate elements.
        return Place(new AX_ClassShape, AddClass(name));
    }

    // A relationship line of the program between two new classes.
    AX_BaseRelationshipShape* PlaceLine(int kind, bool straight)
    {
        // Every call adds its own pair of classes, so several lines can be placed in one test
        // without sharing ends.
        AX_ClassShape* from = PlaceClassShape("From");
        AX_ClassShape* to = PlaceClassShape("To");
        wxObject* made = nullptr;
        // The line class is looked up by name at run time, so this compiles without its header. If
        // no such class is registered, FindClass gives null and the plain base relationship shape
        // is used instead.
        if (const wxClassInfo* info = wxClassInfo::FindClass("AX_RelationshipShape"))
            made = info->CreateObject();
        auto* line = made ? wxDynamicCast(made, AX_BaseRelationshipShape)
                          : new AX_BaseRelationshipShape;
        line->StoreLineKind(kind);
        // The element is an association whatever kind is asked for; the kind is stored on the line
        // alone. Menus that differ between PlaceLine(3, ...) and PlaceLine(14, ...) therefore
        // differ because of the line, not the element.
        auto* association = new MAssociation(MKind::Association, "uses");
        association->NewUuid();
        // EXPECT is needed here rather than ASSERT: a fatal assertion returns without a value,
        // which does not compile in a function that returns a pointer.
        EXPECT_TRUE(Root()->AddOwned(association, true));
        line->SetHasElement(true);
        line->SetMaintainStraightLines(straight);
        // Two control points are just the two ends, a line without bends. They are made before
        // AddLine joins the line to its classes.
        line->MakeLineControlPoints(2);
        from->AddLine(line, to, 0, 0);
        return Place(line, association);
    }

    // Raw pointers, filled in by SetUp anew for each test; the null values hold only until then.
    wxFrame* frame = nullptr;
    AX_DiagramView* view = nullptr;
    AX_Diagram* document = nullptr;
};

// A row is the command id, the label and a letter for the sort of entry: 'n' for a plain one, 'm'
// for one that opens a submenu, 'c' for one with a check mark. Rows are compared whole, so a
// changed id, label or sort in the menu breaks the tests that list it.
const Row kEdit{4, "Edit Properties", 'n'};
const Row kAssign{110, "Assign from Model", 'n'};
const Row kFind{361, "Find in Model", 'n'};
const Row kSummon{363, "Summon Related Elements", 'n'};
const Row kAddPort{250, "Add Port", 'n'};
const Row kEngineer{289, "Engineer Code", 'm'};
const Row kEditCode{62, "Edit Code", 'n'};
const Row kZLevel{82, "Z-Level", 'm'};
const Row kHide{350, "Hide", 'm'};
const Row kAlign{370, "Align", 'm'};
const Row kIcon{84, "Icon Mode", 'c'};
const Row kAutosize{44, "Autosize", 'c'};
const Row kLock{98, "Lock Inner Elements", 'c'};
const Row kCut{5030, "Cut", 'n'};
const Row kDeepCopy{111, "Deep Copy", 'n'};
const Row kDeepDelete{112, "Deep Delete", 'n'};
const Row kKeepStraight{357, "Keep Straight", 'c'};
const Row kSplit{358, "Split Line", 'n'};

TEST_F(ContextMenuTest, ClassWithPlainNameGetsEveryEntry)
{
    // This is the fullest shape menu here; the following tests are best read as this list with
    // entries taken out. Separators count as rows, so a group that vanishes has to take its
    // separator with it.
    AX_ClassShape* shape = PlaceClassShape("Account");
    const auto menu = NewShapePopup(shape);
    EXPECT_EQ(Rows(menu.get()),
              (std::vector<Row>{kEdit, kAssign, kFind, kSep, kSummon, kSep, kAddPort, kSep,
                                kEngineer, kEditCode, kSep, kZLevel, kHide, kAlign, kIcon,
                                kAutosize, kLock, kSep, kCut, kDeepCopy, kDeepDelete}));
    // The ids 37 and 38 come back in the diagram menu with other labels, where they stand at the
    // top level.
    EXPECT_EQ(SubRows(menu.get(), 289),
              (std::vector<Row>{{37, "Generate Code", 'n'}, {38, "Analyze Code", 'n'}}));
    EXPECT_EQ(SubRows(menu.get(), 82),
              (std::vector<Row>{{78, "Send to Back", 'n'}, {79, "Bring to Front", 'n'},
                                {80, "Send Backward", 'n'}, {81, "Bring Forward", 'n'}}));
    EXPECT_EQ(SubRows(menu.get(), 350),
              (std::vector<Row>{{351, "Hide Attributes", 'c'}, {352, "Hide Operations", 'c'},
                                {353, "Hide Signatures", 'c'}, {354, "Hide Non-public", 'c'},
                                {366, "Hide Nested Name", 'c'}, {367, "Hide Location", 'c'}}));
    EXPECT_EQ(SubRows(menu.get(), 370),
              (std::vector<Row>{{371, "Top", 'n'}, {372, "Horizontal", 'n'}, {373, "Bottom", 'n'},
                                {374, "Left", 'n'}, {375, "Vertical", 'n'}, {376, "Right", 'n'}}));
    // Check entries come ticked; the caller sets them from the shape.
    EXPECT_TRUE(menu->IsChecked(84));
    // Unlike FindChildItem, IsChecked also searches submenus, so entry 351 is found from the top
    // menu though it sits under Hide.
    EXPECT_TRUE(menu->IsChecked(351));
}

TEST_F(ContextMenuTest, StereotypeClassIsNeitherAssignedNorEngineered)
{
    AX_ClassShape* shape = PlaceClassShape("Audited");
    // The stereotype is set on the element after the shape was placed, so the menu has to read the
    // model when it is built. Against the plain class, Assign from Model, Add Port and both code
    // entries go, the last two groups with their separators.
    manager.FindElement(shape->GetElementUuid())->m_stereotype = "stereotype";
    EXPECT_EQ(Rows(NewShapePopup(shape).get()),
              (std::vector<Row>{kEdit, kFind, kSep, kSummon, kSep, kZLevel, kHide, kAlign, kIcon,
                                kAutosize, kLock, kSep, kCut, kDeepCopy, kDeepDelete}));
}

// Code entries: a named class whose name has no angle brackets, or a
// template.
TEST_F(ContextMenuTest, CodeEntriesFollowTheClassName)
{
    struct Case
    {
        const char* name;
        bool isTemplate;
        bool code;
    };
    // The pairs show what decides: "List<T>" gets code entries only when marked as a template, one
    // stray bracket as in "Map>" is enough to lose them, and a class without a name gets none even
    // as a template.
    const Case cases[] = {{"Account", false, true},
                          {"List<T>", false, false},
                          {"List<T>", true, true},
                          {"Map>", false, false},
                          {"", false, false},
                          {"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AX_ClassShape* shape = PlaceClassShape("X");
        MElement* element = manager.FindElement(shape->GetElementUuid());
        // The name is written straight into the element, after the class was made under a plain
        // one, so the menu sees exactly the text of the case.
        element->m_name = c.name;
        element->m_isTemplate = c.isTemplate;
        const auto menu = NewShapePopup(shape);
        // Engineer Code and Edit Code are checked against the same flag: they come and go
        // together.
        EXPECT_EQ(menu->FindChildItem(289) != nullptr, c.code);
        EXPECT_EQ(menu->FindChildItem(62) != nullptr, c.code);
    }
}

// An element box that is no class and cannot show an icon (as use cases):
// the short hide menu and no icon mode.
TEST_F(ContextMenuTest, OtherElementBoxGetsTheShortHideMenu)
{
    // The uuid is given before the package is added and placed, because Place copies it into the
    // shape as the link to the element.
    auto* package = new MPackage("Bank");
    package->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(package, true));
    auto* shape = Place(new AX_ElementShape(SymbolKind::Package, 100, 80), package);
    // This flag is what takes Icon Mode out of the expected rows. Autosize and Lock Inner Elements
    // do not depend on it and stay.
    shape->m_iconModeOption = false;
    const auto menu = NewShapePopup(shape);
    EXPECT_EQ(Rows(menu.get()),
              (std::vector<Row>{kEdit, kAssign, kFind, kSep, kSummon, kSep, kZLevel, kHide,
                                kAlign, kAutosize, kLock, kSep, kCut, kDeepCopy, kDeepDelete}));
    EXPECT_EQ(SubRows(menu.get(), 350),
              (std::vector<Row>{{366, "Hide Nested Name", 'c'}, {367, "Hide Location", 'c'}}));
}

TEST_F(ContextMenuTest, RelationshipLineEntriesFollowStraightMode)
{
    // Keep Straight is offered in both modes and its tick shows the mode, while Split Line appears
    // only for a straight line. So the tick comes from the shape here, and is not simply set as
    // for the entries of a class.
    const auto bent = NewShapePopup(PlaceLine(3, false));
    EXPECT_EQ(Rows(bent.get()),
              (std::vector<Row>{kEdit, kAssign, kFind, kSep, kKeepStraight, kSep, kZLevel, kAlign,
                                kSep, kCut, kDeepDelete}));
    EXPECT_FALSE(bent->IsChecked(357));
    const auto straight = NewShapePopup(PlaceLine(3, true));
    EXPECT_EQ(Rows(straight.get()),
              (std::vector<Row>{kEdit, kAssign, kFind, kSep, kKeepStraight, kSplit, kSep, kZLevel,
                                kAlign, kSep, kCut, kDeepDelete}));
    EXPECT_TRUE(straight->IsChecked(357));
    // Links and nesting links are not assigned from the model.
    EXPECT_EQ(NewShapePopup(PlaceLine(14, false))->FindChildItem(110), nullptr);
    const auto nesting = NewShapePopup(PlaceLine(15, false));
    EXPECT_EQ(nesting->FindChildItem(110), nullptr);
    // Being barred from assignment does not touch the other element entries: a nesting link can
    // still be deleted deeply.
    EXPECT_NE(nesting->FindChildItem(112), nullptr);
}

// On a read-only diagram only the edit, find and line and code entries stay.
TEST_F(ContextMenuTest, ReadOnlyDiagramKeepsOnlyLookingEntries)
{
    // Both shapes are placed while the diagram can still be changed. The single flag on the
    // document then thins out both menus, as the shapes find the document through their canvas.
    AX_ClassShape* shape = PlaceClassShape("Account");
    AX_BaseRelationshipShape* line = PlaceLine(3, true);
    document->SetReadOnly(true);
    // The separator after the last group stays even with nothing below it, so it belongs to the
    // expected rows.
    EXPECT_EQ(Rows(NewShapePopup(shape).get()),
              (std::vector<Row>{kEdit, kFind, kSep, kEngineer, kEditCode, kSep}));
    EXPECT_EQ(Rows(NewShapePopup(line).get()),
              (std::vector<Row>{kEdit, kFind, kSep, kKeepStraight, kSplit, kSep}));
}

TEST_F(ContextMenuTest, NotesAndTextsGetTheirShortMenu)
{
    // As in PlaceLine, the class is found by name at run time; without it the test is skipped, not
    // failed.
    const wxClassInfo* info = wxClassInfo::FindClass("AX_NoteShape");
    if (!info)
        GTEST_SKIP() << "no note shapes in this program yet";
    auto* note = wxDynamicCast(info->CreateObject(), wxShape);
    ASSERT_NE(note, nullptr);
    // These are the steps of Place without the element. Place cannot take just any shape type,
    // because its call to SetElementUuid must compile even when no element is passed.
    note->AssignNewIds();
    note->SetCanvas(document->GetCanvas());
    document->AddShape(note);
    EXPECT_EQ(Rows(NewShapePopup(note).get()),
              (std::vector<Row>{kEdit, kSep, kZLevel, kAlign, kAutosize, kSep, kCut}));
}

// Boundaries show no element but are no plain boxes either: they keep the
// find and icon mode entries, and have nothing to copy or delete deeply.
TEST_F(ContextMenuTest, BoundariesGetTheBoxMenuWithFindAndIconMode)
{
    // The shapes are kept beyond the loop so that one of them can be asked again once the diagram
    // is read-only.
    std::vector<wxShape*> boundaries;
    // The casts give both entries the common type wxShape*, without which the type of the braced
    // list could not be deduced.
    for (wxShape* boundary : {static_cast<wxShape*>(new AX_SystemBoundaryShape),
                              static_cast<wxShape*>(new AX_RegionShape)}) {
        boundary->AssignNewIds();
        boundary->SetCanvas(document->GetCanvas());
        document->AddShape(boundary);
        boundaries.push_back(boundary);

        const auto menu = NewShapePopup(boundary);
        EXPECT_EQ(Rows(menu.get()), (std::vector<Row>{kEdit, kFind, kSep, kZLevel, kAlign, kIcon,
                                                      kAutosize, kSep, kCut}));
    }
    document->SetReadOnly(true);
    EXPECT_EQ(Rows(NewShapePopup(boundaries[0]).get()), (std::vector<Row>{kEdit, kFind, kSep}));
}

TEST_F(ContextMenuTest, NoShapeGivesOnlyEditProperties)
{
    EXPECT_EQ(Rows(NewShapePopup(nullptr).get()), (std::vector<Row>{kEdit, kSep}));
    // With no diagram the label has a small "p", unlike the "Edit Properties" of kEdit, so that
    // constant cannot be used here. The tree flag is set, yet no Drag Elements from Tree entry
    // appears.
    EXPECT_EQ(Rows(NewDiagramPopup(nullptr, true).get()),
              (std::vector<Row>{{4, "Edit properties", 'n'}, kSep}));
}

const Row kDiagramProperties{104, "Edit Diagram Properties", 'n'};
// Shares id 361 with kFind of the shape menu; only the label tells the two rows apart.
const Row kFindDiagram{361, "Find Diagram in Model", 'n'};
const Row kInsertElement{87, "Insert element", 'm'};
const Row kInsertRelationship{88, "Insert relationship", 'm'};
const Row kDragFromTree{360, "Drag Elements from Tree", 'n'};
const Row kGenerate{37, "Generate Code for Diagram", 'n'};
const Row kAnalyze{38, "Analyze Code for Diagram", 'n'};
const Row kHideDetails{43, "Hide Details", 'c'};
const Row kLayout{290, "Layout Diagram", 'n'};
const Row kDelete{101, "Delete", 'n'};
const Row kClose{5001, "Close", 'n'};

TEST_F(ContextMenuTest, DiagramMenuByKindAndReadOnly)
{
    struct Case
    {
        int kind;
        bool readOnly;
        // Passed on as the second argument of NewDiagramPopup; it decides whether Drag Elements
        // from Tree is offered.
        bool tree;
        std::vector<Row> rows;
    };
    // Kind 1 has the code and layout entries, kind 8 lacks them. Read-only takes the insert
    // submenus from kinds 1 and 3 but not from kind 14, and Delete from each kind tried. Dragging
    // from the tree stays on a read-only diagram, as the last case shows.
    const Case cases[] = {
        {1, false, false,
         {kDiagramProperties, kFindDiagram, kSep, kInsertElement, kInsertRelationship, kSep,
          kGenerate, kAnalyze, kSep, kHideDetails, kLayout, kSep, kDelete, kClose}},
        {1, false, true,
         {kDiagramProperties, kFindDiagram, kSep, kInsertElement, kInsertRelationship, kSep,
          kDragFromTree, kSep, kGenerate, kAnalyze, kSep, kHideDetails, kLayout, kSep, kDelete,
          kClose}},
        {1, true, false, {kDiagramProperties, kFindDiagram, kSep, kHideDetails, kSep, kClose}},
        {8, false, false,
         {kDiagramProperties, kFindDiagram, kSep, kInsertElement, kInsertRelationship, kSep,
          kHideDetails, kSep, kDelete, kClose}},
        {14, true, false,
         {kDiagramProperties, kFindDiagram, kSep, kInsertElement, kInsertRelationship, kSep,
          kHideDetails, kSep, kClose}},
        {3, true, true,
         {kDiagramProperties, kFindDiagram, kSep, kDragFromTree, kSep, kHideDetails, kSep,
          kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.readOnly << " " << c.tree);
        // A diagram without a view or canvas is enough, since these menus depend on its kind, its
        // read-only flag and the tree argument.
        AX_Diagram diagram(nullptr, c.kind);
        diagram.SetReadOnly(c.readOnly);
        const auto menu = NewDiagramPopup(&diagram, c.tree);
        EXPECT_EQ(Rows(menu.get()), c.rows);
        EXPECT_FALSE(menu->IsChecked(43));
    }
}

TEST_F(ContextMenuTest, InsertSubmenusOfTheKinds)
{
    // Kind 14 lists its few elements directly under Insert element, whereas kind 1 below sorts
    // them into groups with submenus of their own.
    AX_Diagram profile(nullptr, 14);
    const auto profileMenu = NewDiagramPopup(&profile, false);
    EXPECT_EQ(SubRows(profileMenu.get(), 87),
              (std::vector<Row>{{198, "Profile", 'n'}, {199, "Stereotype", 'n'},
                                {200, "Metaclass", 'n'}, kSep, {180, "Region", 'n'}}));
    EXPECT_EQ(SubRows(profileMenu.get(), 88), (std::vector<Row>{{201, "Extension", 'n'}}));

    AX_Diagram classes(nullptr, 1);
    const auto menu = NewDiagramPopup(&classes, false);
    EXPECT_EQ(SubRows(menu.get(), 87),
              (std::vector<Row>{{89, "Structural", 'm'}, {90, "Dynamic", 'm'},
                                {91, "Composite", 'm'}}));
    // The groups lie two levels down and SubRows searches one, so the submenu is fetched first and
    // the groups are looked up in it.
    const wxMenu* elements = menu->FindChildItem(87)->GetSubMenu();
    // The sizes count rows, so any separators in a group are included. Adding an entry to a group
    // means changing its number here.
    EXPECT_EQ(SubRows(elements, 89).size(), 11u);
    EXPECT_EQ(SubRows(elements, 90).size(), 24u);
    EXPECT_EQ(SubRows(elements, 91),
              (std::vector<Row>{{140, "Port", 'n'}, {141, "Part", 'n'}}));
    const wxMenu* relationships = menu->FindChildItem(88)->GetSubMenu();
    EXPECT_EQ(SubRows(relationships, 92).front(), (Row{160, "Dependency", 'n'}));
    EXPECT_EQ(SubRows(relationships, 92).size(), 11u);
    EXPECT_EQ(SubRows(relationships, 93).size(), 10u);
    EXPECT_EQ(SubRows(relationships, 94), (std::vector<Row>{{174, "Communication path", 'n'}}));
}

// --- the popup of a sequence message ---

class MessagePopupTest : public ContextMenuTest
{
protected:
    // A message from one object to another whose class (when given) has
    // the operations; the receiver's object names the class by uuid.
    AX_MessageShape* PlaceMessage(MClass* receiverClass, int kind = LineKind::Message)
    {
        // Objects live in a collaboration.
        auto* collaboration = new MCollaboration("talk");
        collaboration->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(collaboration, true));
        // Kept for tests that add a model message to the same collaboration. It is null until
        // PlaceMessage has run, and a second call points it at the newer collaboration.
        talk = collaboration;
        auto objectOf = [&](MClass* classifier) {
            auto* object = new MObject("o");
            object->NewUuid();
            // The object knows its class by uuid only; left unset, the receiver has no class and
            // so no operations to offer.
            if (classifier)
                object->m_classUuid = classifier->GetUuid();
            EXPECT_TRUE(collaboration->AddOwned(object, true));
            return Place(new AX_ObjectShape, object);
        };
        // The sender gets no class, so operations found in the menu can only come from the
        // receiver.
        AX_ObjectShape* from = objectOf(nullptr);
        AX_ObjectShape* to = objectOf(receiverClass);
        auto* message = new AX_MessageShape;
        message->StoreLineKind(kind);
        message->MakeLineControlPoints(2);
        from->AddLine(message, to, 0, 0);
        // The message shape is placed without an element. Tests that change the message make an
        // MMessage and set its uuid on the shape afterwards.
        return Place(message, nullptr);
    }
    MOperation* AddOperation(MClass* owner, const wxString& name, bool withParameter)
    {
        auto* operation = new MOperation(name);
        // The parameter shows in the texts: the menu writes "deposit(...)" with one and "reset()"
        // without, and a message that calls it is named "deposit(p)".
        if (withParameter)
            operation->AddParameter(new MParameter("p"));
        owner->AddOperation(operation, true);
        return operation;
    }
    MCollaboration* talk = nullptr;
};

TEST_F(MessagePopupTest, OffersTheOwnAndInheritedOperationsOfTheReceiver)
{
    MClass* base = AddClass("Base");
    MOperation* inherited = AddOperation(base, "reset", false);
    MClass* account = AddClass("Account");
    MOperation* first = AddOperation(account, "deposit", true);
    AddOperation(account, "withdraw", true);
    AddOperation(account, "transfer", true);
    // Inheritance is an element of its own that names both classes by uuid, the special one as
    // source and the general one as target. Swapped, Account would no longer inherit "reset".
    auto* generalization = new MGeneralization(MKind::Generalization, "");
    generalization->m_sourceUuid = account->GetUuid();
    generalization->m_targetUuid = base->GetUuid();
    ASSERT_TRUE(Root()->AddOwned(generalization, true));

    AX_MessageShape* message = PlaceMessage(account);
    const auto menu = NewShapePopup(message);
    // Ids count up from 7001 in menu order, the class's own operations first in the order they
    // were added, then the inherited ones: three own operations take 7001 to 7003, so "reset" gets
    // 7004.
    EXPECT_EQ(Rows(menu.get()),
              (std::vector<Row>{kEdit, kSep, {359, "New operation", 'n'}, kSep,
                                {7001, "deposit(...)", 'n'}, {7002, "withdraw(...)", 'n'},
                                {7003, "transfer(...)", 'n'}, {7004, "reset()", 'n'}}));
    // Building the menu also fills the list that turns an entry's id back into an operation. An id
    // past the last entry, here 7005, gives no uuid.
    EXPECT_EQ(MessageOperations().GetOperationUuid(7001), first->GetUuid());
    EXPECT_EQ(MessageOperations().GetOperationUuid(7004), inherited->GetUuid());
    EXPECT_EQ(MessageOperations().GetOperationUuid(7005), wxString());
}

TEST_F(MessagePopupTest, OffersNoOperationsWithoutAClassOrForAReturn)
{
    MClass* account = AddClass("Account");
    AddOperation(account, "deposit", true);
    // Either reason is enough alone: the first message has no class to look in, the second is a
    // return although its receiver has an operation. New operation is left out as well.
    for (AX_MessageShape* message :
         {PlaceMessage(nullptr), PlaceMessage(account, LineKind::ReturnMessage)}) {
        const auto menu = NewShapePopup(message);
        EXPECT_EQ(Rows(menu.get()), (std::vector<Row>{kEdit, kSep}));
    }
}

TEST_F(MessagePopupTest, ListsAtMostAHundredOperations)
{
    MClass* big = AddClass("Big");
    // Five more than the limit: op0 to op99 are listed and op100 to op104 are dropped. Four rows
    // stand before them (edit, separator, New operation, separator), and the last id is 7001 + 99
    // = 7100.
    for (int i = 0; i < 105; ++i)
        AddOperation(big, wxString::Format("op%d", i), false);
    const auto menu = NewShapePopup(PlaceMessage(big));
    const std::vector<Row> rows = Rows(menu.get());
    ASSERT_EQ(rows.size(), 4u + 100u);
    EXPECT_EQ(rows.back(), (Row{7100, "op99()", 'n'}));
}

// Reads "name(...)" texts as an operation of that name; anything else does
// not parse.
class NameOnlyParser : public IOperationTextParser
{
public:
    bool ParseOperationText(const wxString& text, MOperation* operation) override
    {
        // The text has to end in an empty pair of parentheses: "close()" gives the name "close",
        // while "not an operation" is refused and the operation stays untouched.
        if (!text.EndsWith("()"))
            return false;
        operation->m_name = text.BeforeFirst('(');
        return true;
    }
};

// "New operation" asks for the operation's text; the class gets it and the
// message calls it as one step. A text that does not parse, and a cancel,
// change nothing.
TEST_F(MessagePopupTest, NewOperationIsAddedToTheReceiverAndCalled)
{
    NameOnlyParser parser;
    // Takes the parser's address, so the parser is declared first: locals are destroyed in reverse
    // order, and it outlives this object.
    ScopedOperationTextParser installed(&parser);
    MClass* account = AddClass("Account");
    AX_MessageShape* message = PlaceMessage(account);
    auto* element = new MMessage(MKind::Message, "old");
    element->NewUuid();
    // The collaboration in talk was made by PlaceMessage, so the message element can only be added
    // after that call.
    ASSERT_TRUE(talk->AddOwned(element, true));
    message->SetElementUuid(element->GetUuid());
    // The menu event carries an id and no shape, so the selection is what tells the view which
    // message is meant. It is set on the shape and in the view alike.
    message->Select(true, nullptr);
    view->SetShapeSelected(message, true);
    auto send = [&] {
        wxCommandEvent event(wxEVT_MENU, 359);
        EXPECT_TRUE(view->ProcessEvent(event));
    };
    prompt.ExpectText("Operation", "New operation", "not an operation");
    send();
    // The last argument makes this answer a cancel. The text itself would parse, so it is the
    // cancel alone that must keep the operation out.
    prompt.ExpectText("Operation", "New operation", "close()", false);
    send();
    EXPECT_TRUE(account->m_operations.empty());
    // Nothing may be left to undo after the two failed tries, so an attempt that changes nothing
    // must not leave a step behind.
    EXPECT_FALSE(view->GetCommandProcessor()->CanUndo());

    prompt.ExpectText("Operation", "New operation", "close()");
    send();
    prompt.VerifyAndClear();
    // Fatal on purpose: OperationAt(0) below needs an operation to be there.
    ASSERT_EQ(account->m_operations.size(), 1u);
    EXPECT_EQ(account->OperationAt(0)->GetName(), "close");
    MElement* called = Model().FindElement(element->GetUuid());
    // The message takes the whole text "close()" as its name, while the operation is called
    // "close"; the link between them is the uuid in m_typeUuid.
    EXPECT_EQ(called->GetName(), "close()");
    EXPECT_EQ(wxString(called->m_typeUuid), account->OperationAt(0)->GetUuid());
    // One Undo has to bring the old name back, which shows that adding the operation and calling
    // it did not become two steps.
    ASSERT_TRUE(view->GetCommandProcessor()->Undo());
    EXPECT_EQ(Model().FindElement(element->GetUuid())->GetName(), "old");
}

// Choosing an entry makes the message call that operation, as one step.
TEST_F(MessagePopupTest, ChosenOperationBecomesTheMessagesOperationAsOneStep)
{
    MClass* account = AddClass("Account");
    AddOperation(account, "open", false);
    MOperation* deposit = AddOperation(account, "deposit", true);
    AX_MessageShape* message = PlaceMessage(account);
    auto* element = new MMessage(MKind::Message, "old");
    element->NewUuid();
    ASSERT_TRUE(talk->AddOwned(element, true));
    message->SetElementUuid(element->GetUuid());
    message->Select(true, nullptr);
    view->SetShapeSelected(message, true);
    // The menu must be built before the event is sent, since building it gives 7002 its meaning:
    // "open" is 7001 and "deposit" 7002. The six rows are the four fixed ones and these two.
    const auto menu = NewShapePopup(message);
    ASSERT_EQ(Rows(menu.get()).size(), 6u);

    wxCommandEvent event(wxEVT_MENU, 7002);
    EXPECT_TRUE(view->ProcessEvent(event));
    MElement* called = Model().FindElement(element->GetUuid());
    ASSERT_TRUE(called);
    // The name spells out the parameter, unlike the menu label "deposit(...)".
    EXPECT_EQ(called->GetName(), "deposit(p)");
    EXPECT_EQ(wxString(called->m_typeUuid), deposit->GetUuid());
    ASSERT_TRUE(view->GetCommandProcessor()->Undo());
    called = Model().FindElement(element->GetUuid());
    EXPECT_EQ(called->GetName(), "old");
    // The single Undo takes back the link to the operation along with the name.
    EXPECT_EQ(wxString(called->m_typeUuid), wxString());
}

TEST_F(ContextMenuTest, KeeperHoldsTheLastMenuOfEachSort)
{
    AX_ContextMenus keeper;
    wxMenu* shapeMenu = keeper.BuildShapePopup(nullptr);
    wxMenu* diagramMenu = keeper.BuildDiagramPopup(document, false);
    EXPECT_EQ(keeper.GetShapePopup(), shapeMenu);
    EXPECT_EQ(keeper.GetDiagramPopup(), diagramMenu);
    // Building a new shape menu replaces the one held before and leaves the diagram menu alone.
    // The earlier shapeMenu pointer is not used from here on; the keeper is asked again instead.
    keeper.BuildShapePopup(PlaceClassShape("A"));
    EXPECT_EQ(keeper.GetDiagramPopup(), diagramMenu);
    // Deep Copy is in the menu of a class but not in the one built for no shape, so finding it
    // proves that the newer menu is held.
    EXPECT_NE(keeper.GetShapePopup()->FindChildItem(111), nullptr);
}

// The shapes and the diagram view reach the menus through the main window.
class ContextMenuShellTest : public shelltest::Shell
{
};

TEST_F(ContextMenuShellTest, MainWindowBuildsTheMenusForShapesAndDiagrams)
{
    // The main window has to be running first, as the calls below get their menus through it.
    ASSERT_TRUE(StartQuietly());
    wxMenu* shapeMenu = ShapeShell().PopupShapeMenu(nullptr);
    ASSERT_NE(shapeMenu, nullptr);
    EXPECT_EQ(Rows(shapeMenu), (std::vector<Row>{kEdit, kSep}));
    AX_Diagram diagram(nullptr, 1);
    wxMenu* diagramMenu = DiagramWindows().PopupDiagramMenu(&diagram);
    ASSERT_NE(diagramMenu, nullptr);
    EXPECT_EQ(Rows(diagramMenu).front(), kDiagramProperties);
    // The same menu asked from the frame directly; the count of 2 is the edit entry and the
    // separator after it.
    EXPECT_EQ(Frame()->PopupShapeMenu(nullptr)->GetMenuItemCount(), 2u);
}

} // namespace
} // namespace kv_test_i23e_app
