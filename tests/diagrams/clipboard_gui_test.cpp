// The diagram clipboard: what a copy takes, what a paste makes of it (new
// ids, new or the same elements, lines joined to the copies, inner shapes and
// ports with their containers), which kinds accept each other's contents, and
// that a paste is one undo step and a failed one leaves nothing behind.

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramClipboard.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MPackage.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <wx/msgdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kv_test_clip {
namespace {

using kv_test_i22::ClassStandIn;
using kv_test_i22::DiagramFixture;
using kv_test_i22::PackageStandIn;

// The answer given to this question decides the kind of paste: wxYES makes new elements, wxNO
// shows the existing ones. The line break at the end belongs to the text.
const char* const kDeepQuestion = "Do you want to make a deep copy for elements?\n";

// Tests copy from one diagram and paste into the same or another one, with the message boxes that
// should appear announced to prompt beforehand. The clipboard lives for one test, and so do the
// further views listed in others; the fixture's own view is the default target of PlaceClass.
class ClipboardTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The default style is static, so a style set by an earlier test would otherwise carry
        // over into the shapes made here.
        AX_ElementShape::SetDefaultStyle(AX_Style());
        clipboard = std::make_unique<AX_DiagramClipboard>();
    }
    void TearDown() override
    {
        // The clipboard goes first, then the further views, and the base with the main view and
        // the model comes last, since shapes and copies refer to both.
        clipboard.reset();
        for (AX_DiagramView* other : others)
            delete other;
        // Catches announced messages in tests that do not call this themselves after their last
        // paste.
        prompt.VerifyAndClear();
        DiagramFixture::TearDown();
    }

    // A further open diagram of the kind.
    AX_DiagramView* OpenKind(int kind, const wxString& name)
    {
        auto* diagram = new MDiagram(kind, name);
        diagram->NewUuid();
        // The diagram needs its uuid before it is filed, and it is filed before a view opens on
        // it. The model then owns the diagram, while the view stays with others until TearDown
        // deletes it.
        EXPECT_TRUE(Root()->AddOwned(diagram, true));
        AX_DiagramView* opened = OpenView(diagram);
        others.push_back(opened);
        return opened;
    }

    void SelectAllOf(AX_DiagramView& on) { on.SelectAll(true); }

    // An association between the two class shapes, filed in the model.
    AX_RelationshipShape* Join(AX_MShape* from, AX_MShape* to)
    {
        auto* element = new MAssociation(MKind::Association, "uses");
        element->NewUuid();
        // The ends of the association name the elements, those of the line below name the shapes.
        // Both have to run from the same class to the same class, because a deep paste is later
        // checked on the two of them together.
        element->m_end1.SetTypeUuid(from->GetElementUuid(), false);
        element->m_end2.SetTypeUuid(to->GetElementUuid(), false);
        EXPECT_TRUE(Root()->AddOwned(element, true));
        auto* line = new AX_RelationshipShape;
        line->AssignNewIds();
        line->SetLineKind(LineKind::Association);
        line->SetElementUuid(element->GetUuid());
        line->MakeLineControlPoints(2);
        from->AddLine(line, to);
        line->SetCanvas(Document().GetCanvas());
        line->Show(true);
        Document().AddShape(line);
        return line;
    }

    // Collects the shapes of one type in list order, which several tests rely on to tell an
    // original from its later copies. Shapes that are not primary are left out, so the counts
    // cover only shapes that stand by themselves.
    template <typename Shape>
    static std::vector<Shape*> All(AX_Diagram& diagram)
    {
        std::vector<Shape*> found;
        for (wxShape* shape : *diagram.GetShapeList())
            if (auto* typed = dynamic_cast<Shape*>(shape); typed && IsPrimaryShape(shape))
                found.push_back(typed);
        return found;
    }

    // Looks the element up in the model by uuid on each call, so it gives null once the element
    // has been removed.
    MElement* ElementOf(const AX_MShape* shape) { return manager.FindElement(shape->GetElementUuid()); }

    std::unique_ptr<AX_DiagramClipboard> clipboard;
    std::vector<AX_DiagramView*> others;
};

// --- the kinds that accept each other's contents ---

struct KindCase
{
    // The messages of the cases tell some of the kinds: 1 is a class diagram, 3 a component, 8 a
    // sequence and 9 a communication diagram. A case with asksDeep false and pastes true stands
    // for a deep copy made without asking.
    int source;
    int target;
    const char* boxTitle;  // "" for no box before the paste
    const char* boxText;
    bool asksDeep;
    bool pastes;
};

class ClipboardKinds : public ClipboardTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(ClipboardKinds, PasteWarnsRefusesOrAcceptsByKind)
{
    const KindCase c = GetParam();
    AX_DiagramView* from = OpenKind(c.source, "From");
    AX_DiagramView* into = OpenKind(c.target, "Into");
    AX_DiagramView* keep = view;
    // PlaceClass works on the fixture's view, so that pointer is switched for a moment. It must be
    // switched back: from is also listed in others, and TearDown would otherwise meet it twice and
    // lose the original view.
    view = from;
    PlaceClass("Order", 100, 100);
    view = keep;
    SelectAllOf(*from);
    ASSERT_TRUE(clipboard->Copy(from->GetDiagram()));
    // The clipboard remembers the kind it was filled from; the paste compares it with the kind of
    // the target.
    EXPECT_EQ(clipboard->GetSourceKind(), c.source);

    if (*c.boxTitle)
        prompt.ExpectMessage(c.boxText, c.boxTitle);
    // Announced after the warning, in the order in which the user sees the two boxes.
    if (c.asksDeep)
        prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
    // The last two arguments are the distance by which the copies are shifted right and down.
    EXPECT_EQ(clipboard->Paste(into->GetDiagram(), 0, 20, 20), c.pastes);
    prompt.VerifyAndClear();
    // A refused paste must leave the target without any shape, and an accepted one adds exactly
    // the one class.
    EXPECT_EQ(All<ClassStandIn>(*into->GetDiagram()).size(), c.pastes ? 1u : 0u);
    // Holds for refused and accepted pastes alike: no half-built command may wait in the clipboard
    // for the next paste to pick up.
    EXPECT_FALSE(clipboard->HasPendingCommand());
}

// Kinds 3 and 4 accept each other silently, as do the steps 7 to 13, 13 to 10 and 10 to 7. A
// mismatch such as 1 into 3 only warns and then goes on, whereas 8 into 1 ends with its box and
// never reaches the question about a deep copy.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ClipboardKinds,
    ::testing::Values(
        KindCase{1, 1, "", "", true, true},
        KindCase{1, 3, "WARNING",
                 "Copy/pasting to a different kind of diagram.\nSource is Class Diagram\nTarget is "
                 "Component Diagram",
                 true, true},
        KindCase{3, 4, "", "", true, true}, KindCase{4, 3, "", "", true, true},
        KindCase{7, 13, "", "", true, true}, KindCase{13, 10, "", "", true, true},
        KindCase{10, 7, "", "", true, true},
        KindCase{8, 1, "MISMATCH",
                 "Cannot copy/paste from sequence diagram to another kind of diagram.", false, false},
        // Sequence and communication contents are always copied deep.
        KindCase{8, 8, "", "", false, true},
        KindCase{9, 9, "", "", false, true},
        KindCase{9, 1, "WARNING",
                 "Copy/pasting to a different kind of diagram.\nSource is Communication "
                 "Diagram\nTarget is Class Diagram",
                 false, true}));

// Both diagrams are of the same kind, so the refusal comes only from the class already standing in
// the target. No deep question is announced, and nothing may be recorded for undo.
TEST_F(ClipboardTest, SequenceDiagramTakesAPasteOnlyWhenEmpty)
{
    AX_DiagramView* from = OpenKind(8, "From");
    AX_DiagramView* into = OpenKind(8, "Into");
    AX_DiagramView* keep = view;
    view = from;
    PlaceClass("A", 100, 100);
    view = into;
    PlaceClass("B", 300, 100);
    view = keep;
    SelectAllOf(*from);
    ASSERT_TRUE(clipboard->Copy(from->GetDiagram()));
    prompt.ExpectMessage("Sequence diagram copy/paste allowed only to an empty diagram",
                         "Copy/Paste Rejected");
    EXPECT_FALSE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    EXPECT_EQ(All<ClassStandIn>(*into->GetDiagram()).size(), 1u);
    EXPECT_FALSE(into->GetCommandProcessor()->CanUndo());
}

// --- deep and shallow paste ---

TEST_F(ClipboardTest, DeepPasteMakesPrefixedElementsWithFreshMemberUuidsEachTime)
{
    ClassStandIn* order = PlaceClass("Order", 100, 100);
    auto* attribute = new MAttribute("total");
    attribute->NewUuid();
    // The class gets its member before the copy, so the attribute is part of what the clipboard
    // holds.
    static_cast<MClass*>(ElementOf(order))->AddAttribute(attribute, true);
    const wxString attributeUuid = attribute->GetUuid();
    SelectAllOf(*view);
    ASSERT_TRUE(clipboard->Copy(&Document()));
    // The clipboard's element is a private copy: nothing new in the model.
    ASSERT_EQ(clipboard->GetShapeCount(), 1);

    // Both sets start with the originals' uuids, so a failed insert below means either that a
    // paste reused the original's uuid or that two pastes share one.
    std::set<wxString> memberUuids{attributeUuid};
    std::set<wxString> classUuids{order->GetElementUuid()};
    // Pasting twice from one copy shows that the clipboard keeps its content: the second paste has
    // to make its own elements instead of handing out those of the first.
    for (int paste = 0; paste < 2; ++paste) {
        prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
        ASSERT_TRUE(clipboard->Paste(&Document(), 0, 20, 20));
        prompt.VerifyAndClear();
    }
    const auto classes = All<ClassStandIn>(Document());
    ASSERT_EQ(classes.size(), 3u);
    // Index 0 is the original; the pastes follow in the order they were made.
    for (ClassStandIn* pasted : {classes[1], classes[2]}) {
        auto* element = dynamic_cast<MClass*>(ElementOf(pasted));
        ASSERT_TRUE(element);
        // The prefix is added once per paste to the copied name, so the second paste is also
        // c_Order and not c_c_Order. Members keep their plain names.
        EXPECT_EQ(element->GetName(), "c_Order");
        EXPECT_EQ(element->GetOwnerUuid(), Root()->GetUuid());
        EXPECT_TRUE(classUuids.insert(element->GetUuid()).second);
        ASSERT_EQ(element->m_attributes.size(), 1u);
        MElement* member = element->m_attributes[0].get();
        EXPECT_EQ(member->GetName(), "total");
        EXPECT_TRUE(memberUuids.insert(member->GetUuid()).second) << "member uuid reused";
        // The new uuid must also be registered, so that a lookup leads to this very member and not
        // to the original's.
        EXPECT_EQ(manager.FindElement(member->GetUuid()), member);
        // 20 right and down of the copied place, on every paste.
        EXPECT_DOUBLE_EQ(pasted->GetX(), 120.0);
        EXPECT_DOUBLE_EQ(pasted->GetY(), 120.0);
        EXPECT_NE(pasted->GetId(), order->GetId());
    }
    EXPECT_NE(classes[1]->GetId(), classes[2]->GetId());
    // No clash was reported on the way.
    EXPECT_TRUE(prompt.Shown().empty() ||
                std::none_of(prompt.Shown().begin(), prompt.Shown().end(),
                             [](const wxString& shown) { return shown.Contains("clash"); }));

    // Each paste is one undo step that takes its shapes and elements back.
    const wxString second = classes[2]->GetElementUuid();
    // Both uuids are read before the undo, which takes the shape and its element away.
    const wxString secondMember = static_cast<MClass*>(ElementOf(classes[2]))->m_attributes[0]->GetUuid();
    view->GetCommandProcessor()->Undo();
    EXPECT_EQ(All<ClassStandIn>(Document()).size(), 2u);
    EXPECT_EQ(manager.FindElement(second), nullptr);
    EXPECT_EQ(manager.FindElement(secondMember), nullptr);
    // The second undo belongs to the first paste and leaves only the original: 3 shapes, then 2,
    // then 1.
    view->GetCommandProcessor()->Undo();
    EXPECT_EQ(All<ClassStandIn>(Document()).size(), 1u);
}

TEST_F(ClipboardTest, ShallowPasteShowsTheSameElementsAndLeavesOutDeletedOnes)
{
    ClassStandIn* order = PlaceClass("Order", 100, 100);
    ClassStandIn* gone = PlaceClass("Gone", 300, 100);
    SelectAllOf(*view);
    ASSERT_TRUE(clipboard->Copy(&Document()));
    const wxString orderUuid = order->GetElementUuid();
    MElement* goneElement = ElementOf(gone);
    ASSERT_TRUE(goneElement);
    // Removed after the copy, so the clipboard still holds a shape whose element the model no
    // longer knows.
    ASSERT_TRUE(manager.RemoveElement(goneElement->GetUuid(), false));

    AX_DiagramView* into = OpenKind(1, "Into");
    prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxNO);
    ASSERT_TRUE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    const auto pasted = All<ClassStandIn>(*into->GetDiagram());
    // Two shapes were copied, but only the one whose element still exists arrives.
    ASSERT_EQ(pasted.size(), 1u);
    // Same uuid and, below, a name without prefix: a shallow paste is a second view of one
    // element, not a new one.
    EXPECT_EQ(pasted[0]->GetElementUuid(), orderUuid);
    EXPECT_EQ(ElementOf(pasted[0])->GetName(), "Order");
    // Undo takes the shape back and leaves the shared element alone.
    into->GetCommandProcessor()->Undo();
    EXPECT_TRUE(All<ClassStandIn>(*into->GetDiagram()).empty());
    EXPECT_TRUE(manager.FindElement(orderUuid));
}

// --- lines ---

TEST_F(ClipboardTest, LinesFollowTheCopiesOfBothEndsOrStayBehind)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    ClassStandIn* c = PlaceClass("C", 500, 100);
    Join(a, b);
    Join(b, c);
    // A and B with both lines selected: the line to C has one end only.
    SelectAllOf(*view);
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        // Deselected in the shape and in the view's list alike. A, B and both lines remain
        // selected.
        c->Select(false, &dc);
        view->SetShapeSelected(c, false);
    }
    ASSERT_TRUE(clipboard->Copy(&Document()));
    // A, B and the line between them. The line from B to C is dropped although it is selected,
    // because C is not copied.
    EXPECT_EQ(clipboard->GetShapeCount(), 3);

    AX_DiagramView* into = OpenKind(1, "Into");
    prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
    ASSERT_TRUE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    const auto classes = All<ClassStandIn>(*into->GetDiagram());
    const auto lines = All<AX_RelationshipShape>(*into->GetDiagram());
    ASSERT_EQ(classes.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    AX_RelationshipShape* line = lines[0];
    // The test does not assume in which order the two classes were pasted. Each end must be one of
    // them, and the ends must differ, so together the checks say that the line joins the pair.
    EXPECT_TRUE(line->GetFrom() == classes[0] || line->GetFrom() == classes[1]);
    EXPECT_TRUE(line->GetTo() == classes[0] || line->GetTo() == classes[1]);
    EXPECT_NE(line->GetFrom(), line->GetTo());
    // The connection has to be known from both sides: the line names its shape, and the shape
    // lists the line.
    ASSERT_EQ(line->GetFrom()->GetLines().size(), 1u);
    // The new association joins the new classes.
    auto* association = dynamic_cast<MAssociation*>(manager.FindElement(line->GetElementUuid()));
    ASSERT_TRUE(association);
    // The ends are compared with the elements of the pasted shapes. Keeping the copied uuids would
    // tie the new association to the original classes.
    EXPECT_EQ(association->m_end1.m_typeUuid,
              static_cast<AX_MShape*>(line->GetFrom())->GetElementUuid());
    EXPECT_EQ(association->m_end2.m_typeUuid,
              static_cast<AX_MShape*>(line->GetTo())->GetElementUuid());
    EXPECT_EQ(association->GetName(), "c_uses");
}

TEST_F(ClipboardTest, FailedPasteDiscardsItsStepAndTheNextPasteStandsAlone)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    SelectAllOf(*view);
    ASSERT_TRUE(clipboard->Copy(&Document()));
    // A line in the clipboard whose far end was never copied.
    auto* stray = new ClassStandIn;
    // Never added to the clipboard, so the paste has no copy to match it with.
    stray->AssignNewIds();
    auto* line = new AX_RelationshipShape;
    line->AssignNewIds();
    line->SetLineKind(LineKind::Association);
    // Without an element the line has nothing to look up in the model, so only the search for its
    // far end can fail.
    line->SetHasElement(false);
    line->MakeLineControlPoints(2);
    line->SetFrom(clipboard->GetLastCopies().front());
    line->SetTo(stray);
    clipboard->AddShape(line);

    AX_DiagramView* into = OpenKind(1, "Into");
    // The question comes first and is answered with yes; the problem shows up only while the paste
    // is under way.
    prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
    prompt.ExpectMessage("Could not find 'to' shape", "Problem");
    EXPECT_FALSE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    prompt.VerifyAndClear();
    EXPECT_FALSE(clipboard->HasPendingCommand());
    // The target is empty although class A could have been pasted: a failure anywhere drops the
    // whole paste, not just the line.
    EXPECT_TRUE(into->GetDiagram()->GetShapeList()->empty());
    EXPECT_FALSE(into->GetCommandProcessor()->CanUndo());
    // The line leaves the clipboard before it is deleted, so no list keeps a dead pointer. Its
    // ends are cleared first so that deleting it cannot touch the shapes at either end.
    clipboard->RemoveShape(line);
    line->SetFrom(nullptr);
    line->SetTo(nullptr);
    delete line;
    delete stray;

    prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
    // The same clipboard works again once the line is gone. One undo then empties the diagram and
    // nothing is left to undo, so the failed attempt left no step of its own.
    ASSERT_TRUE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    EXPECT_EQ(All<ClassStandIn>(*into->GetDiagram()).size(), 1u);
    into->GetCommandProcessor()->Undo();
    EXPECT_TRUE(All<ClassStandIn>(*into->GetDiagram()).empty());
    EXPECT_FALSE(into->GetCommandProcessor()->CanUndo());
    (void)a;
}

// --- containers and ports ---

TEST_F(ClipboardTest, InnerShapesTakeTheirContainersNewIdOrKeepTheOldOne)
{
    auto* package = new MPackage("Shop");
    package->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(package, true));
    auto* folder = PlaceShapeOf<PackageStandIn>(*package, 300, 300);
    ClassStandIn* inner = PlaceClass("Cart", 300, 300);
    auto* cart = ElementOf(inner);
    // Ownership in the model and containment on the diagram are two separate links: the first is a
    // uuid on the element, the second a shape id. Both are set here and both are checked after the
    // paste.
    cart->m_ownerUuid = package->GetUuid();
    inner->SetContainerId(folder->GetId());

    // Only the package is selected: what it holds comes along.
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        folder->Select(true, &dc);
        view->SetShapeSelected(folder, true);
    }
    ASSERT_TRUE(clipboard->Copy(&Document()));
    ASSERT_EQ(clipboard->GetShapeCount(), 2);
    AX_DiagramView* into = OpenKind(1, "Into");
    prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
    ASSERT_TRUE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    auto folders = All<PackageStandIn>(*into->GetDiagram());
    auto classes = All<ClassStandIn>(*into->GetDiagram());
    ASSERT_EQ(folders.size(), 1u);
    ASSERT_EQ(classes.size(), 1u);
    // The container id was translated to the pasted folder; the old id would point to a shape of
    // another diagram.
    EXPECT_EQ(classes[0]->GetContainerId(), folders[0]->GetId());
    EXPECT_EQ(ElementOf(classes[0])->GetOwnerUuid(), folders[0]->GetElementUuid());
    // Makes sure that the owner matched above is a new package and not the one that was copied.
    EXPECT_NE(folders[0]->GetElementUuid(), package->GetUuid());

    // The inner shape alone keeps the id of a container it left behind.
    view->SelectAll(false);
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        inner->Select(true, &dc);
        view->SetShapeSelected(inner, true);
    }
    ASSERT_TRUE(clipboard->Copy(&Document()));
    ASSERT_EQ(clipboard->GetShapeCount(), 1);
    auto* copied = dynamic_cast<AX_MShape*>(clipboard->GetLastCopies().front());
    ASSERT_TRUE(copied);
    // With its container not copied there is no new id to translate to, so the copy carries the
    // original folder's id along.
    EXPECT_EQ(copied->GetContainerId(), folder->GetId());
}

// A selected package takes along what it holds however deep, also when the
// inner shapes are listed before their containers; a package left out keeps
// what it holds.
TEST_F(ClipboardTest, CopyTakesWhatSelectedContainersHoldAtEveryDepthOnly)
{
    auto placePackage = [&](const wxString& name, double x, double y) {
        auto* package = new MPackage(name);
        package->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(package, true));
        return PlaceShapeOf<PackageStandIn>(*package, x, y);
    };
    // Listed innermost first: each round of the walk finds one level more.
    ClassStandIn* innermost = PlaceClass("Wheel", 300, 300);
    ClassStandIn* inner = PlaceClass("Cart", 300, 300);
    ClassStandIn* elsewhere = PlaceClass("Till", 800, 300);
    PackageStandIn* shop = placePackage("Shop", 300, 300);
    PackageStandIn* store = placePackage("Store", 800, 300);
    PlaceClass("Free", 100, 600);
    // A chain of two levels: Wheel in Cart, Cart in Shop. Wheel is listed first, when Cart has not
    // been taken yet, so a single pass over the list would miss it.
    innermost->SetContainerId(inner->GetId());
    inner->SetContainerId(shop->GetId());
    // Till sits in a package that is not selected, and Free in none; neither may appear in the
    // copy.
    elsewhere->SetContainerId(store->GetId());
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        shop->Select(true, &dc);
        view->SetShapeSelected(shop, true);
    }
    ASSERT_TRUE(clipboard->Copy(&Document()));
    // Collected as a set because the order of the copies does not matter here. Names come from the
    // element saved with each copy, and a copy without one shows up as a question mark and fails
    // the comparison.
    std::set<wxString> copied;
    for (wxShape* copy : *clipboard->GetShapeList())
        if (auto* node = dynamic_cast<AX_MShape*>(copy))
            copied.insert(node->GetSavedElement() ? node->GetSavedElement()->GetName() : "?");
    EXPECT_EQ(copied, (std::set<wxString>{"Shop", "Cart", "Wheel"}));
}

// The clipboard lists its copies in an order of its own (containers before
// what they hold, boxes apart), but draws them in the order the diagram drew
// the shapes they were copied from.
TEST_F(ClipboardTest, CopiesKeepTheDrawingOrderOfTheirShapes)
{
    // The note is drawn first, below the class that overlaps it. If the clipboard drew its copies
    // in its own list order, the note could end up above the class.
    auto* note = new AX_NoteShape;
    note->AssignNewIds();
    note->SetText("why");
    note->SetX(100);
    note->SetY(100);
    note->SetCanvas(Document().GetCanvas());
    note->Show(true);
    Document().AddShape(note);
    PlaceClass("Order", 120, 110);
    // This note is drawn between the two classes but is left out of the copy, so the copies come
    // from shapes that did not follow one another directly.
    auto* stray = new AX_NoteShape;
    stray->AssignNewIds();
    stray->SetCanvas(Document().GetCanvas());
    stray->Show(true);
    Document().AddShape(stray);
    PlaceClass("Line", 300, 100);
    SelectAllOf(*view);
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        stray->Select(false, &dc);
        view->SetShapeSelected(stray, false);
    }
    ASSERT_TRUE(clipboard->Copy(&Document()));
    // Sorted in a separate list, so the clipboard's own order stays as it is. The order index
    // tells the drawing order.
    std::vector<wxShape*> copies(clipboard->GetShapeList()->begin(),
                                 clipboard->GetShapeList()->end());
    ASSERT_EQ(copies.size(), 3u);
    std::stable_sort(copies.begin(), copies.end(), [](const wxShape* a, const wxShape* b) {
        return a->GetOrderIndex() < b->GetOrderIndex();
    });
    std::vector<wxString> drawn;
    for (wxShape* copy : copies) {
        auto* node = dynamic_cast<AX_MShape*>(copy);
        // A copy that is no AX_MShape can only be the note here, since the other two stand for
        // classes.
        drawn.push_back(!node ? wxString("note")
                              : node->GetSavedElement() ? node->GetSavedElement()->GetName()
                                                        : wxString("?"));
    }
    EXPECT_EQ(drawn, (std::vector<wxString>{"note", "Order", "Line"}));
}

TEST_F(ClipboardTest, PortsComeOnlyWithTheirOwnerAndJoinItsCopy)
{
    ClassStandIn* engine = PlaceClass("Engine", 200, 200);
    view->AddPortAt(engine, 0, 0);
    ASSERT_EQ(engine->GetPorts().size(), 1u);
    auto* port = dynamic_cast<AX_PortShape*>(engine->GetPorts().front());
    ASSERT_TRUE(port);

    // The port alone is not copied.
    view->SelectAll(false);
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        port->Select(true, &dc);
        view->SetShapeSelected(port, true);
    }
    // The result is not looked at; what counts is that the clipboard is empty afterwards.
    clipboard->Copy(&Document());
    EXPECT_TRUE(clipboard->IsEmpty());

    view->SelectAll(false);
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        engine->Select(true, &dc);
        view->SetShapeSelected(engine, true);
    }
    ASSERT_TRUE(clipboard->Copy(&Document()));
    // The class and its port, although only the class was selected.
    EXPECT_EQ(clipboard->GetShapeCount(), 2);
    AX_DiagramView* into = OpenKind(1, "Into");
    prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
    ASSERT_TRUE(clipboard->Paste(into->GetDiagram(), 0, 20, 20));
    auto owners = All<ClassStandIn>(*into->GetDiagram());
    auto ports = All<AX_PortShape>(*into->GetDiagram());
    ASSERT_EQ(owners.size(), 1u);
    ASSERT_EQ(ports.size(), 1u);
    // A port is tied to its owner in several places: the container id, the owner pointer, the
    // owner's list of ports and, in the model, the owner of its element. Each has to lead to the
    // copy; one left at the original would tie the two diagrams together.
    EXPECT_EQ(ports[0]->GetContainerId(), owners[0]->GetId());
    EXPECT_EQ(ports[0]->GetOwner(), owners[0]);
    ASSERT_EQ(owners[0]->GetPorts().size(), 1u);
    EXPECT_EQ(owners[0]->GetPorts().front(), ports[0]);
    EXPECT_EQ(ElementOf(ports[0])->GetOwnerUuid(), owners[0]->GetElementUuid());
}

// --- the view's commands ---

TEST_F(ClipboardTest, ViewPasteSelectsTheCopiesAndIsOneUndoStepEachTime)
{
    PlaceClass("Order", 100, 100);
    PlaceClass("Line", 300, 100);
    // An update event asks whether the command is available. With an empty clipboard Paste has to
    // come back disabled, and enabled once something was copied.
    wxUpdateUIEvent before(DiagramCommand::Paste);
    view->ProcessEvent(before);
    EXPECT_FALSE(before.GetEnabled());

    SelectAllOf(*view);
    wxCommandEvent copy(wxEVT_MENU, DiagramCommand::Copy);
    view->ProcessEvent(copy);
    // The command was sent to the view, yet the fixture's clipboard has been filled: it is the one
    // the view's commands work with.
    ASSERT_EQ(clipboard->GetShapeCount(), 2);
    wxUpdateUIEvent after(DiagramCommand::Paste);
    view->ProcessEvent(after);
    EXPECT_TRUE(after.GetEnabled());

    for (int paste = 0; paste < 2; ++paste) {
        prompt.ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
        wxCommandEvent event(wxEVT_MENU, DiagramCommand::Paste);
        view->ProcessEvent(event);
        prompt.VerifyAndClear();
        // Still two after the second round: the new copies replace the selection and do not add to
        // it.
        ASSERT_EQ(view->GetSelection().size(), 2u);
        for (wxShape* selected : view->GetSelection()) {
            EXPECT_DOUBLE_EQ(selected->GetY(), 120.0);
            EXPECT_FALSE(selected->IsHighlighted());
        }
    }
    // Two originals and two pastes of two each. Every undo takes back a pair, and the redo returns
    // one pair in a single step.
    EXPECT_EQ(All<ClassStandIn>(Document()).size(), 6u);
    view->GetCommandProcessor()->Undo();
    EXPECT_EQ(All<ClassStandIn>(Document()).size(), 4u);
    view->GetCommandProcessor()->Undo();
    EXPECT_EQ(All<ClassStandIn>(Document()).size(), 2u);
    view->GetCommandProcessor()->Redo();
    EXPECT_EQ(All<ClassStandIn>(Document()).size(), 4u);
}

TEST_F(ClipboardTest, PictureHoldsTheDrawingWithAMargin)
{
    PlaceClass("Order", 100, 100);
    SelectAllOf(*view);
    ASSERT_TRUE(clipboard->Copy(&Document()));
    ClipboardPicture picture;
    // At scale 1.0 one diagram unit is one pixel, so the sizes and pixel positions below can be
    // read as diagram coordinates.
    ASSERT_TRUE(DrawClipboardPicture(*clipboard, 1.0, picture));
    ASSERT_TRUE(picture.bitmap.IsOk());
    // The class box (80 x 50 around 100, 100) ends at 140, 125; the picture
    // reaches 10 further.
    EXPECT_GE(picture.width, 150);
    // Up to 4 pixels of slack are allowed beyond 150 and 135. The width is counted from the
    // diagram's origin and not from the box's left edge at 60.
    EXPECT_LE(picture.width, 154);
    EXPECT_GE(picture.height, 135);
    EXPECT_LE(picture.height, 139);
    EXPECT_TRUE(picture.svg.Contains("<svg"));
    EXPECT_TRUE(picture.svg.Contains("Order")) << picture.svg.Left(3000);
    // White outside the box, the box's line on its left edge.
    wxImage image = picture.bitmap.ConvertToImage();
    // The box covers 60 to 140 across and 75 to 125 down. This point lies above and to the left of
    // it, the next one in the margin at the lower right, and the last on the middle of its left
    // edge, where the line must be dark.
    EXPECT_EQ(image.GetRed(5, 5), 255);
    EXPECT_EQ(image.GetBlue(picture.width - 3, picture.height - 3), 255);
    EXPECT_LT(image.GetRed(60, 100), 128);
}

} // namespace
} // namespace kv_test_clip

namespace kv_test_clip {
namespace {

// Owners that name each other (a damaged model): the walk up stops at the
// first owner met again instead of going round for ever.
TEST_F(ClipboardTest, OwnerWalkStopsAtAnOwnerMetTwice)
{
    MClass* a = AddClass("A");
    MClass* b = AddClass("B");
    const wxString root = Root()->GetUuid();
    // From A the walk goes to B and back to A, and neither is shown by a shape in the first list,
    // so it can only end by noticing the repeat.
    a->m_ownerUuid = b->GetUuid();
    b->m_ownerUuid = a->GetUuid();
    ClassStandIn* unrelated = PlaceClass("C", 100, 100);
    const std::vector<wxShape*> shapes{unrelated};
    EXPECT_EQ(AX_DiagramClipboard::FindOwnerShape(a, shapes), nullptr);
    // Its owner's shape is found when the list has it.
    auto* shapeOfB = PlaceClass("D", 300, 100);
    // The shape placed for D is made to stand for B, which is A's direct owner; it is found on the
    // first step, before the circle closes.
    shapeOfB->SetElementUuid(b->GetUuid());
    EXPECT_EQ(AX_DiagramClipboard::FindOwnerShape(a, {unrelated, shapeOfB}), shapeOfB);
    // Both owners are set to the root again, so the model is a proper tree before the fixture
    // takes it down.
    a->m_ownerUuid = root;
    b->m_ownerUuid = root;
}

} // namespace
} // namespace kv_test_clip
