/*
 * Checks the command history of AX_CommandProcessor and the do, undo and rollback of the records
 * that an AX_DiagramCommand holds. Tests build boxes, wrap them in records and commands, submit
 * these, and then compare the diagram's list of ids, the commands kept, the Edit menu's labels or
 * a shared log of box events. The log is global and is emptied before each test, so exact
 * sequences can be compared. History and label tests use commands without records, while the later
 * ones run on a diagram shown by a canvas in a frame.
 */
#include "shapes/AX_CommandProcessor.h"

#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Every restore, removal and destruction of a logged box, in order.
std::vector<wxString> g_log;

// Writes to g_log when it is put on a diagram, taken off or destroyed, which lets a test check
// order and ownership together. An entry reads "on a 2", where the number is the kind passed to
// the hook; for kStateAddShape that is 2.
class LoggedBox : public wxRectangleShape
{
public:
    LoggedBox() : wxRectangleShape(40.0, 30.0) {}
    // The id is still readable here because the base part of the object is destroyed after this
    // body has run.
    ~LoggedBox() override { g_log.push_back("delete " + GetId()); }
    void OnRestored(int kind) override { g_log.push_back(wxString::Format("on %s %d", GetId(), kind)); }
    void OnRemoved(int kind) override { g_log.push_back(wxString::Format("off %s %d", GetId(), kind)); }

private:
    wxDECLARE_DYNAMIC_CLASS(LoggedBox);
};
// The macro generates a factory that creates the box without arguments, so the default constructor
// has to stay.
wxIMPLEMENT_DYNAMIC_CLASS(LoggedBox, wxRectangleShape);

// The caller owns the new box until it hands it to a record or a diagram.
LoggedBox* Box(const wxString& id, double x = 0.0, double y = 0.0)
{
    auto* box = new LoggedBox;
    box->SetId(id);
    box->SetX(x);
    box->SetY(y);
    return box;
}

// A record whose model element cannot be brought back.
class UnrestorableState : public AX_CommandState
{
public:
    using AX_CommandState::AX_CommandState;
    // Makes doing the command fail at this record, after the records before it have already been
    // done.
    bool RestoreElement(wxShape*) override { return false; }
};

// A record whose undo fails once it has been done.
class StuckState : public AX_CommandState
{
public:
    using AX_CommandState::AX_CommandState;
    bool Undo() override { return false; }
};

// A diagram on a canvas in a frame, as a view shows it.
class CommandFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log outlives each fixture, and deletions during the previous TearDown were written
        // to it too.
        g_log.clear();
        frame = new wxFrame(nullptr, wxID_ANY, "commands");
        canvas = new wxShapeCanvas(frame);
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
        menu.Append(kUndoMenuId, "&Undo");
        menu.Append(kRedoMenuId, "&Redo");
    }
    void TearDown() override
    {
        // Records point at shapes on the diagram, so they go before those shapes are deleted.
        processor.ClearCommands();
        diagram.DeleteAllShapes();
        // Destroying a frame can be put off until the event loop is idle, so the canvas must let
        // go of the diagram, which dies with the fixture.
        canvas->SetDiagram(nullptr);
        frame->Destroy();
    }

    // Joins the ids in list order, so a comparison checks the order of the shapes as well as their
    // presence; an empty diagram gives "".
    wxString Ids() const
    {
        wxString ids;
        for (wxShape* shape : *diagram.GetShapeList())
            ids += (ids.empty() ? "" : ",") + shape->GetId();
        return ids;
    }

    wxDiagram diagram;
    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
    wxMenu menu;
    // Declared after the diagram and the menu, so it is destroyed before both.
    AX_CommandProcessor processor;
};

// A command with no diagram and no records succeeds when done or undone, which leaves just its
// name and place in the history to test.
AX_DiagramCommand* Named(const wxString& name)
{
    return new AX_DiagramCommand(name, nullptr, nullptr, true);
}

TEST_F(CommandFixture, HistoryKeepsAHundredCommandsAndDropsTheOldest)
{
    // Submits 101 commands, C0 to C100. The last one pushes out C0, so C1 is at the front and
    // exactly 100 undos succeed.
    for (int i = 0; i <= 100; ++i)
        ASSERT_TRUE(processor.Submit(Named(wxString::Format("C%d", i))));
    ASSERT_EQ(processor.GetCommands().size(), 100u);
    EXPECT_EQ(processor.GetCommands().front()->GetName(), "C1");
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(processor.Undo()) << i;
    EXPECT_FALSE(processor.Undo());
    EXPECT_FALSE(processor.CanUndo());
    EXPECT_TRUE(processor.CanRedo());
}

TEST_F(CommandFixture, SubmittingAfterUndoingEverythingDiscardsTheOldCommands)
{
    processor.Submit(Named("A"));
    processor.Submit(Named("B"));
    processor.Undo();
    processor.Undo();
    // With both A and B undone there is no current command, so the whole list is redo tail and C
    // ends up alone.
    processor.Submit(Named("C"));
    ASSERT_EQ(processor.GetCommands().size(), 1u);
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "C");
    EXPECT_FALSE(processor.CanRedo());
}

// A full history whose newest step was undone has room once the redo tail is
// gone: the oldest step stays.
TEST_F(CommandFixture, FullHistoryDiscardsTheRedoTailBeforeTheOldest)
{
    for (int i = 0; i < 100; ++i)
        processor.Submit(Named(wxString::Format("C%d", i)));
    // Undoing C99 leaves 99 commands before the redo position. Submitting drops C99 and adds
    // "new", which makes 100 again; trimming the oldest first would have lost C0.
    processor.Undo();
    processor.Submit(Named("new"));
    ASSERT_EQ(processor.GetCommands().size(), 100u);
    EXPECT_EQ(processor.GetCommands().front()->GetName(), "C0");
    EXPECT_EQ(processor.GetCommands().back()->GetName(), "new");
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(processor.Undo()) << i;
}

TEST_F(CommandFixture, RedoStartsFromTheFirstCommandAfterUndoingAll)
{
    processor.Submit(Named("A"));
    processor.Submit(Named("B"));
    processor.Undo();
    processor.Undo();
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "A");
    ASSERT_TRUE(processor.Redo());
    // A redo at the end of the history fails and leaves B as the current command.
    EXPECT_FALSE(processor.Redo());
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "B");
}

struct LabelCase
{
    // Also serves as the suffix of the generated test name, so it must be unique and free of
    // spaces.
    const char* name;
    std::function<void(AX_CommandProcessor&)> steps;
    const char* undoLabel;
    bool undoEnabled;
    const char* redoLabel;
    bool redoEnabled;
};

// GoogleTest prints the parameter through this operator in its messages; without it the struct
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const LabelCase& c)
{
    return out << c.name;
}

class MenuLabels : public CommandFixture, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(MenuLabels, FollowTheHistory)
{
    const LabelCase& c = GetParam();
    processor.SetEditMenu(&menu);
    processor.Initialize();
    c.steps(processor);
    EXPECT_EQ(menu.GetLabel(kUndoMenuId), c.undoLabel);
    EXPECT_EQ(menu.IsEnabled(kUndoMenuId), c.undoEnabled);
    EXPECT_EQ(menu.GetLabel(kRedoMenuId), c.redoLabel);
    EXPECT_EQ(menu.IsEnabled(kRedoMenuId), c.redoEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Processor, MenuLabels,
    ::testing::Values(
        LabelCase{"Empty", [](AX_CommandProcessor&) {}, "&Undo", false, "&Redo", false},
        LabelCase{"AfterMove", [](AX_CommandProcessor& p) { p.Submit(Named("Move")); },
                  "&Undo Move", true, "&Redo", false},
        LabelCase{"AfterUndo",
                  [](AX_CommandProcessor& p) {
                      p.Submit(Named("Move"));
                      p.Undo();
                  },
                  "&Undo", false, "&Redo Move", true},
        LabelCase{"MiddleOfHistory",
                  [](AX_CommandProcessor& p) {
                      p.Submit(Named("Move"));
                      p.Submit(Named("Size"));
                      p.Undo();
                  },
                  "&Undo Move", true, "&Redo Size", true},
        LabelCase{"Unnamed", [](AX_CommandProcessor& p) { p.Submit(Named("")); },
                  "&Undo Unnamed command", true, "&Redo", false},
        LabelCase{"CannotUndo",
                  [](AX_CommandProcessor& p) {
                      // The last argument marks the command as one that can't be undone: it is
                      // still the current command and is named in the label, but the item is
                      // disabled.
                      p.Submit(new AX_DiagramCommand("Analyze", nullptr, nullptr, false));
                  },
                  "Can't &Undo Analyze", false, "&Redo", false}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// The Edit menu's items show their shortcuts; relabelling keeps them, in
// every state of the history.
TEST_F(CommandFixture, MenuLabelsKeepTheShortcutsTheMenuGives)
{
    wxMenu edit;
    edit.Append(kUndoMenuId, "&Undo\tCtrl+Z");
    edit.Append(kRedoMenuId, "&Redo\tCtrl+Y");
    processor.SetEditMenu(&edit);
    processor.Initialize();
    EXPECT_EQ(edit.GetLabel(kUndoMenuId), "&Undo\tCtrl+Z");
    processor.Submit(Named("Size"));
    // The command's name goes in before the tab, since wxWidgets reads what follows the tab as the
    // shortcut.
    EXPECT_EQ(edit.GetLabel(kUndoMenuId), "&Undo Size\tCtrl+Z");
    EXPECT_EQ(edit.GetLabel(kRedoMenuId), "&Redo\tCtrl+Y");
    processor.Undo();
    EXPECT_EQ(edit.GetLabel(kUndoMenuId), "&Undo\tCtrl+Z");
    EXPECT_EQ(edit.GetLabel(kRedoMenuId), "&Redo Size\tCtrl+Y");
    processor.Redo();
    EXPECT_EQ(edit.GetLabel(kUndoMenuId), "&Undo Size\tCtrl+Z");
    EXPECT_EQ(edit.GetLabel(kRedoMenuId), "&Redo\tCtrl+Y");
    // This menu is local and dies before TearDown uses the processor again, so the processor must
    // drop its pointer first.
    processor.SetEditMenu(nullptr);
}

TEST_F(CommandFixture, RecordsAreDoneInOrderAndUndoneInReverse)
{
    auto* command = new AX_DiagramCommand("Paste", &diagram,
                                          new AX_CommandState(kStateAddShape, Box("a")));
    command->AddState(new AX_CommandState(kStateAddShape, Box("b")));
    // InsertState puts its record ahead of the first one and AddState appends, which gives the
    // order first, a, b.
    command->InsertState(new AX_CommandState(kStateAddShape, Box("first")));
    ASSERT_TRUE(processor.Submit(command));
    EXPECT_EQ(Ids(), "first,a,b");
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(Ids(), "");
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(g_log, (std::vector<wxString>{"on first 2", "on a 2", "on b 2", "off b 2",
                                            "off a 2", "off first 2", "on first 2", "on a 2",
                                            "on b 2"}));
}

// A record that fails midway must not leave the records before it done: the
// command would be kept nowhere and could never be undone.
TEST_F(CommandFixture, FailingRecordRollsBackAndTheProcessorDeletesTheCommand)
{
    auto* command = new AX_DiagramCommand("Paste", &diagram,
                                          new AX_CommandState(kStateAddShape, Box("a")));
    command->AddState(new UnrestorableState(kStateAddShape, Box("b")));
    processor.SetEditMenu(&menu);
    EXPECT_FALSE(processor.Submit(command));
    EXPECT_EQ(Ids(), "");
    EXPECT_TRUE(processor.GetCommands().empty());
    // There is no "on b" because b never reached the diagram. Box a is taken off again, and then
    // the deleted command destroys both boxes it still owns.
    EXPECT_EQ(g_log, (std::vector<wxString>{"on a 2", "off a 2", "delete a", "delete b"}));
}

TEST_F(CommandFixture, FailingUndoRedoesTheRecordsAlreadyUndone)
{
    LoggedBox* stuck = Box("stuck");
    diagram.AddShape(stuck);
    auto* command = new AX_DiagramCommand("Paste", &diagram,
                                          new StuckState(kStateAddShape, nullptr, stuck));
    // Undo runs backwards, so a is taken off before the stuck record refuses. Putting a back
    // restores the list "stuck,a", and the command stays current.
    command->AddState(new AX_CommandState(kStateAddShape, Box("a")));
    ASSERT_TRUE(processor.Submit(command));
    EXPECT_FALSE(processor.Undo());
    EXPECT_EQ(Ids(), "stuck,a");
    EXPECT_EQ(processor.GetCurrentCommand(), command);
}

TEST_F(CommandFixture, UnstoredCommandsAndTheWholeHistoryAreDeletedByTheProcessor)
{
    {
        AX_CommandProcessor local;
        LoggedBox* live = Box("live");
        diagram.AddShape(live);
        // Cutting keeps the box in the record until the command is deleted.
        ASSERT_TRUE(local.Submit(new AX_DiagramCommand(
            "Cut", &diagram, new AX_CommandState(kStateCut, nullptr, live))));
        // Passing false keeps the command out of the history, so it is deleted at once. Its box
        // now belongs to the diagram, which is why the last entry is "on x 2" and not a deletion.
        EXPECT_TRUE(processor.Submit(
            new AX_DiagramCommand("Paste", &diagram, new AX_CommandState(kStateAddShape, Box("x"))),
            false));
        EXPECT_TRUE(processor.GetCommands().empty());
        EXPECT_EQ(Ids(), "x");
        EXPECT_EQ(g_log.back(), "on x 2");
    }
    // Leaving the block destroys the local processor, and with it the cut command and the box held
    // by its record.
    EXPECT_EQ(g_log.back(), "delete live");
}

TEST_F(CommandFixture, MoveExchangesThePositionOnEveryUndoAndRedo)
{
    LoggedBox* live = Box("box", 10.0, 20.0);
    diagram.AddShape(live);
    // The copy carries the new position to the record. The live box remains the one on the
    // diagram; only its coordinates switch between (10, 20) and (50, 60).
    wxShape* target = live->CreateNewCopy();
    target->SetX(50.0);
    target->SetY(60.0);
    ASSERT_TRUE(processor.Submit(
        new AX_DiagramCommand("Move", &diagram, new AX_CommandState(kStateMove, target, live))));
    for (int round = 0; round < 2; ++round) {
        EXPECT_DOUBLE_EQ(live->GetX(), 50.0);
        EXPECT_DOUBLE_EQ(live->GetY(), 60.0);
        ASSERT_TRUE(processor.Undo());
        EXPECT_DOUBLE_EQ(live->GetX(), 10.0);
        EXPECT_DOUBLE_EQ(live->GetY(), 20.0);
        ASSERT_TRUE(processor.Redo());
    }
    EXPECT_EQ(Ids(), "box");
}

TEST_F(CommandFixture, PropertyChangeKeepsTheShapeWhereItIs)
{
    LoggedBox* live = Box("box", 10.0, 20.0);
    diagram.AddShape(live);
    wxShape* target = live->CreateNewCopy();
    // Gives the copy a different x on purpose: the edit must bring over the size, 40 to 80 wide,
    // and leave x at 10.
    target->SetX(99.0);
    target->SetSize(80.0, 70.0);
    ASSERT_TRUE(processor.Submit(new AX_DiagramCommand(
        "Edit properties", &diagram, new AX_CommandState(kStateProperties, target, live))));
    double w = 0.0;
    double h = 0.0;
    live->GetBoundingBoxMin(&w, &h);
    EXPECT_DOUBLE_EQ(w, 80.0);
    EXPECT_DOUBLE_EQ(live->GetX(), 10.0);
    ASSERT_TRUE(processor.Undo());
    live->GetBoundingBoxMin(&w, &h);
    EXPECT_DOUBLE_EQ(w, 40.0);
    EXPECT_DOUBLE_EQ(live->GetX(), 10.0);
}

TEST_F(CommandFixture, CutBoxTakesItsLinesFirstAndUndoPutsThemBackInPlace)
{
    LoggedBox* a = Box("a");
    LoggedBox* b = Box("b", 100.0, 0.0);
    LoggedBox* c = Box("c", 0.0, 100.0);
    for (wxShape* s : {static_cast<wxShape*>(a), static_cast<wxShape*>(b), static_cast<wxShape*>(c)})
        diagram.AddShape(s);
    auto link = [this](wxShape* from, wxShape* to, const wxString& id) {
        auto* line = new wxLineShape;
        line->MakeLineControlPoints(2);
        line->SetId(id);
        diagram.AddShape(line);
        from->AddLine(line, to);
        return line;
    };
    wxLineShape* ab = link(a, b, "ab");
    wxLineShape* ca = link(c, a, "ca");
    link(b, c, "bc");
    // Copies taken before the cut, so that the comparison after undo covers the order of the lines
    // at each box too.
    const std::vector<wxLineShape*> linesOfA = a->GetLines();
    const std::vector<wxLineShape*> linesOfB = b->GetLines();

    auto* command = new AX_DiagramCommand("Cut", &diagram, new AX_CommandState(kStateCut, nullptr, a));
    // Adds records for ab and ca ahead of the one for a, three in all. Undo runs in reverse, so
    // the box is back before the lines that attach to it.
    command->AddAttachedLineStates(false);
    ASSERT_EQ(command->GetStates().size(), 3u);
    EXPECT_EQ(command->GetStates().back()->GetLiveShape(), a);
    ASSERT_TRUE(processor.Submit(command));
    EXPECT_EQ(Ids(), "b,c,bc");
    EXPECT_EQ(b->GetLines().size(), 1u);
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(a->GetLines(), linesOfA);
    EXPECT_EQ(b->GetLines(), linesOfB);
    EXPECT_EQ(ab->GetFrom(), a);
    EXPECT_EQ(ca->GetTo(), a);
    // Three boxes and three lines.
    EXPECT_EQ(diagram.GetCount(), 6);
}

TEST_F(CommandFixture, ShapeWithoutCanvasWarnsAndStaysAsItIs)
{
    LoggedBox* live = Box("box", 10.0, 20.0);
    diagram.AddShape(live);
    // Takes the canvas away from the box while the diagram still lists it.
    live->Detach();
    wxShape* target = live->CreateNewCopy();
    target->SetX(50.0);
    // Has to be set up before Submit, because the warning appears while the command is being done.
    // Submit still returns true although the move is skipped.
    kvtest::ThePrompt().ExpectMessageContaining("Zombie element on canvas (move)!", "Warning");
    EXPECT_TRUE(processor.Submit(
        new AX_DiagramCommand("Move", &diagram, new AX_CommandState(kStateMove, target, live))));
    EXPECT_DOUBLE_EQ(live->GetX(), 10.0);
    live->SetCanvas(canvas);
}

} // namespace
