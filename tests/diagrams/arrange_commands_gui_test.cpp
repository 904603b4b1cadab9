// The view's arrangement commands: aligning on the last clicked shape, the
// drawing order with its stops, straightening lines and finding a shape's
// element in the model tree.

#include "DiagramFixture.h"

#include "diagrams/IProjectTree.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_NoteShape.h"

#include <gtest/gtest.h>

namespace kv_test_i22 {
namespace {

// Commands reach the view as menu events with their DiagramCommand ids, as from the menu, and
// results are read back from shape positions, the shape list or the command processor. Selection
// is made in two ways: ShiftClick goes through the event handler, SelectOnly sets the state
// directly. The difference matters for align, which looks for a clicked shape first.
class ArrangeTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The last clicked shape is static and outlives a test, so it is cleared here and again in
        // TearDown; every test starts with no clicked shape.
        AX_EvtHandler::SetLastClickedShape(nullptr);
    }
    void TearDown() override
    {
        // Cleared before the base takes the fixture down, so the static pointer does not outlast
        // the shape it names.
        AX_EvtHandler::SetLastClickedShape(nullptr);
        DiagramFixture::TearDown();
    }
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    // A shift click, as a user adds a shape to the selection.
    static void ShiftClick(wxShape* shape)
    {
        // The handler is installed only when the shape has none of this type yet; a second click
        // on the same shape must not stack another one on top.
        if (!dynamic_cast<AX_EvtHandler*>(shape->GetEventHandler()))
            AX_EvtHandler::Install(shape);
        shape->GetEventHandler()->OnLeftClick(shape->GetX(), shape->GetY(), ShapeKey::kShift, 0);
    }
    void SelectOnly(std::initializer_list<wxShape*> shapes)
    {
        // A shape's own selected flag and the view's selection list are separate and have to be
        // set together. The order of the arguments becomes the selection order, and no click takes
        // place, so the last clicked shape stays null.
        view->SelectAll(false);
        for (wxShape* shape : shapes) {
            shape->Select(true, nullptr);
            view->SetShapeSelected(shape, true);
        }
    }
    static wxRealPoint Centre(const wxShape* shape)
    {
        // GetX and GetY give the centre of a shape, not its corner; the expected positions in this
        // file are all centres.
        return wxRealPoint(shape->GetX(), shape->GetY());
    }
    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
};

// --- align ---

struct AlignCase
{
    const char* name;
    int id;
    wxRealPoint small; // where the 80 x 50 box goes
    wxRealPoint tall;  // where the 80 x 100 box goes
};

class AlignOnClickedShape : public ArrangeTest, public ::testing::WithParamInterface<AlignCase>
{
};

// The reference is the shape clicked last: it stays, the other two line up
// with it; undo puts them back in one step.
TEST_P(AlignOnClickedShape, MovesTheOthersAndKeepsTheReference)
{
    const AlignCase& item = GetParam();
    ClassStandIn* small = PlaceClass("Small", 100, 100);
    ClassStandIn* reference = PlaceClass("Reference", 300, 200);
    ClassStandIn* tall = PlaceClass("Tall", 500, 400);
    // The three boxes differ in height, and the reference also in width, so that aligning an edge
    // and aligning the centres give different numbers. With equal sizes a mix-up of Top and
    // Horizontal would go unnoticed.
    tall->SetHeight(100.0);
    reference->SetWidth(120.0);
    reference->SetHeight(80.0);
    ShiftClick(small);
    ShiftClick(tall);
    // Clicked last although it was placed second, so neither the first selected nor the last
    // placed shape can pass for the reference.
    ShiftClick(reference);
    ASSERT_EQ(view->GetSelectionCount(), 3);

    Send(item.id);
    EXPECT_EQ(Centre(reference), wxRealPoint(300, 200));
    EXPECT_EQ(Centre(small), item.small);
    EXPECT_EQ(Centre(tall), item.tall);
    // Asserted first because the name is read through the pointer on the next line.
    ASSERT_TRUE(Processor().GetCurrentCommand());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Align");

    // A single Undo has to bring back both moved shapes; with one command per shape, one of them
    // would still be out of place.
    Send(DiagramCommand::Undo);
    EXPECT_EQ(Centre(small), wxRealPoint(100, 100));
    EXPECT_EQ(Centre(tall), wxRealPoint(500, 400));
}

// The reference spans 240..360 by 160..240.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignOnClickedShape,
    ::testing::Values(AlignCase{"Top", DiagramCommand::AlignTop, {100, 185}, {500, 210}},
                      AlignCase{"Horizontal", DiagramCommand::AlignHorizontal, {100, 200},
                                {500, 200}},
                      AlignCase{"Bottom", DiagramCommand::AlignBottom, {100, 215}, {500, 190}},
                      AlignCase{"Left", DiagramCommand::AlignLeft, {280, 100}, {280, 400}},
                      AlignCase{"Vertical", DiagramCommand::AlignVertical, {300, 100},
                                {300, 400}},
                      AlignCase{"Right", DiagramCommand::AlignRight, {320, 100}, {320, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a clicked shape of this diagram the first selected one is the
// reference; a position that would be negative stops at 0.
TEST_F(ArrangeTest, AlignTopNearTheEdgeStopsAtZero)
{
    // The reference is 50 high around y 10, so its top lies at -15. The flat box would need its
    // centre at -15 + 5 = -10 and is stopped at 0, while the reference keeps its place although
    // its own top is negative.
    ClassStandIn* reference = PlaceClass("Reference", 100, 10);
    ClassStandIn* flat = PlaceClass("Flat", 300, 300);
    flat->SetHeight(10.0);
    // Nothing was clicked, so the first shape named here serves as the reference.
    SelectOnly({reference, flat});
    Send(DiagramCommand::AlignTop);
    EXPECT_EQ(Centre(reference), wxRealPoint(100, 10));
    EXPECT_EQ(Centre(flat), wxRealPoint(300, 0));
}

TEST_F(ArrangeTest, AlignWithoutSelectionRecordsNothing)
{
    PlaceClass("Alone", 100, 100);
    // With nothing to align, the command must not leave an empty step that the user would have to
    // undo.
    Send(DiagramCommand::AlignLeft);
    EXPECT_FALSE(Processor().GetCurrentCommand());
}

// --- drawing order ---

struct ZOrderCase
{
    const char* name;
    int id;
    // The order counts: the shapes are handled one after another in the order they were selected.
    std::vector<int> selected; // indices into A, B, C, D
    const char* order;         // the drawing order afterwards
};

class DrawingOrder : public ArrangeTest, public ::testing::WithParamInterface<ZOrderCase>
{
};

// Four shapes are placed on the same spot, some are selected, and the names are then read off the
// shape list. The first letter is the shape at the back, the last the one on top; before the
// command the string would read ABCD.
TEST_P(DrawingOrder, MovesTheSelectedShapesAndStopsAtTheEnds)
{
    const ZOrderCase& item = GetParam();
    std::vector<ClassStandIn*> shapes;
    for (const char* name : {"A", "B", "C", "D"})
        shapes.push_back(PlaceClass(name, 100, 100));
    view->SelectAll(false);
    for (int index : item.selected) {
        shapes[index]->Select(true, nullptr);
        view->SetShapeSelected(shapes[index], true);
    }
    Send(item.id);
    wxString order;
    // Only shapes that stand for an element count, and each contributes its element's one-letter
    // name as found in the model.
    for (wxShape* shape : *Document().GetShapeList())
        if (auto* node = dynamic_cast<AX_MShape*>(shape))
            order += manager.FindElement(node->GetElementUuid())->GetName();
    EXPECT_EQ(order, item.order);
    // The drawing order is no undo step.
    EXPECT_FALSE(Processor().GetCurrentCommand());
}

// Sending several to the back handles them in turn: from ABCD, B goes first and gives BACD, then D
// passes it and gives DBAC. Forward with B and D moves B past C to ACBD, then meets D on top and
// stops. Backward with A and C stops at A straight away, so C does not move either.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingOrder,
    ::testing::Values(
        ZOrderCase{"SendToBack", DiagramCommand::SendToBack, {2}, "CABD"},
        ZOrderCase{"BringToFront", DiagramCommand::BringToFront, {0}, "BCDA"},
        ZOrderCase{"SendBackward", DiagramCommand::SendBackward, {2}, "ACBD"},
        ZOrderCase{"SendBackwardToTheFront", DiagramCommand::SendBackward, {1}, "BACD"},
        ZOrderCase{"BringForward", DiagramCommand::BringForward, {1}, "ACBD"},
        ZOrderCase{"BringForwardToTheEnd", DiagramCommand::BringForward, {2}, "ABDC"},
        // The top-most stays on top and the command stops there.
        ZOrderCase{"BringForwardStopsAtTheTop", DiagramCommand::BringForward, {1, 3}, "ACBD"},
        // The first is already at the back: nothing moves at all.
        ZOrderCase{"SendBackwardStopsAtTheBack", DiagramCommand::SendBackward, {0, 2}, "ABCD"},
        ZOrderCase{"SeveralToTheBack", DiagramCommand::SendToBack, {1, 3}, "DBAC"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- straighten ---

TEST_F(ArrangeTest, StraightenPutsTheBendsInLineAsOneStep)
{
    ClassStandIn* from = PlaceClass("From", 100, 100);
    ClassStandIn* to = PlaceClass("To", 400, 300);
    auto* line = new LineStandIn;
    line->AssignNewIds();
    // Three points make one bend between the two ends.
    line->MakeLineControlPoints(3);
    line->SetCanvas(Document().GetCanvas());
    from->AddLine(line, to);
    line->Show(true);
    Document().AddShape(line);
    auto& points = *line->GetLineControlPoints();
    // Both segments start out slanted: 90 across and 70 down, then 170 across and 105 down. The
    // ends lie on the right edge of From and the top edge of To.
    points = {wxRealPoint(140, 100), wxRealPoint(230, 170), wxRealPoint(400, 275)};
    // This has to be a copy, since points refers to the line's own list, which the command
    // changes.
    const std::list<wxRealPoint> bent = points;
    SelectOnly({line});

    Send(DiagramCommand::Straighten);
    ASSERT_TRUE(Processor().GetCurrentCommand());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Straighten lines");
    const auto& straight = *line->GetLineControlPoints();
    // Straightening moves points but neither adds nor drops one. The loop below also needs a list
    // that is not empty, because it looks one point ahead.
    ASSERT_EQ(straight.size(), 3u);
    for (auto it = straight.begin(); std::next(it) != straight.end(); ++it) {
        const wxRealPoint& a = *it;
        const wxRealPoint& b = *std::next(it);
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
    EXPECT_NE(straight, bent);
    Send(DiagramCommand::Undo);
    // Undo must restore the very same coordinates, so the lists are compared whole and without a
    // tolerance.
    EXPECT_EQ(*line->GetLineControlPoints(), bent);
}

// --- find in model ---

class RecordingTree : public IProjectTree
{
public:
    void Rebuild() override {}
    void AddElementItem(const MElement&) override {}
    void UpdateItem(const wxString&) override {}
    void RefreshSubtree(const wxString&) override {}
    void RefreshItemTexts(bool, const MElement*) override {}
    bool SelectElementItem(const wxString& uuid, bool scroll) override
    {
        // The scroll flag is folded into the recorded text, so one comparison checks both the uuid
        // and that the tree was asked to scroll to it.
        selected.push_back(uuid + (scroll ? " scrolled" : ""));
        return true;
    }
    MElement* GetSelectedElement() const override { return nullptr; }
    wxString GetSelectedUuid() const override { return wxString(); }
    std::vector<wxString> selected;
};

class FindInModel : public ArrangeTest
{
protected:
    void SetUp() override
    {
        ArrangeTest::SetUp();
        // Hooked up after the base has built the view. The tests never hand this manager to the
        // view; the command has to find its way to the tree by itself.
        diagrams.SetProjectTree(&tree);
    }
    AX_DiagramManager diagrams;
    RecordingTree tree;
};

TEST_F(FindInModel, SelectsTheFirstSelectedShapesElement)
{
    ClassStandIn* first = PlaceClass("First", 100, 100);
    ClassStandIn* second = PlaceClass("Second", 300, 100);
    // Clicked in the opposite order to their placement, so that selection order and drawing order
    // name different shapes.
    ShiftClick(second);
    ShiftClick(first);
    Send(DiagramCommand::FindInModel);
    // Selection order, not drawing order.
    ASSERT_EQ(tree.selected.size(), 1u);
    EXPECT_EQ(tree.selected.front(), second->GetElementUuid() + " scrolled");
    EXPECT_EQ(prompt.StatusText(0), " Meta element found: " + second->GetElementUuid());
}

// An unselected shape on the diagram must not be picked; the search falls back to the diagram's
// own model record.
TEST_F(FindInModel, WithNothingSelectedFindsTheDiagram)
{
    PlaceClass("Shown", 100, 100);
    Send(DiagramCommand::FindInModel);
    ASSERT_EQ(tree.selected.size(), 1u);
    EXPECT_EQ(tree.selected.front(), record->GetUuid() + " scrolled");
    EXPECT_EQ(prompt.StatusText(0), " Meta element found: " + record->GetUuid());
}

// A selected shape without an element is not the same as no selection: there is no fallback to the
// diagram, the tree is left alone and the status bar stays empty.
TEST_F(FindInModel, ShapeWithoutElementFindsNothing)
{
    auto* note = new AX_NoteShape;
    note->AssignNewIds();
    note->SetCanvas(Document().GetCanvas());
    note->Show(true);
    Document().AddShape(note);
    SelectOnly({note});
    Send(DiagramCommand::FindInModel);
    EXPECT_TRUE(tree.selected.empty());
    EXPECT_TRUE(prompt.StatusText(0).empty());
}

} // namespace
} // namespace kv_test_i22
