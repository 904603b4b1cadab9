// Sequence and object diagrams drawn on the real program: objects with
// their lifelines, stop marks, every message tool between lifelines under
// the sequence rules, nested calls with their activations; saved, reopened
// and saved again byte for byte; every step undone and redone exactly; a
// call cut with its nested messages and brought back by undo.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "shapes/AX_Activation.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kUndo = 5007;
constexpr int kRedo = 5008;
constexpr int kCut = 5030;
constexpr int kDelete = 105;

std::vector<AX_MessageShape*> Messages(AX_Diagram* diagram)
{
    std::vector<AX_MessageShape*> messages;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* message = dynamic_cast<AX_MessageShape*>(shape))
            messages.push_back(message);
    return messages;
}

std::vector<AX_ObjectShape*> Objects(AX_Diagram* diagram)
{
    std::vector<AX_ObjectShape*> objects;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
            objects.push_back(object);
    return objects;
}

// Draws the diagram once, as the window's paint does: objects make their
// lifelines then.
void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

// Every figure the diagram draws, one text each (kind, points, size, text),
// sorted: what a user sees, wherever the shapes keep it.
std::vector<std::string> DrawnFigures(AX_Diagram* diagram)
{
    ShapeRecordingDC dc;
    diagram->Redraw(dc);
    std::vector<std::string> figures;
    for (const ShapeDrawOp& op : dc.Ops()) {
        std::string figure = std::to_string(static_cast<int>(op.kind));
        for (const wxPoint& point : op.points)
            figure += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        figure += " size " + std::to_string(op.size.x) + "x" + std::to_string(op.size.y);
        figure += " '" + op.text.ToStdString() + "'";
        figures.push_back(figure);
    }
    std::sort(figures.begin(), figures.end());
    return figures;
}

// Presses on the source's lifeline at y with the tool chosen and releases on
// the target's lifeline at the same height; the message added, null for none.
AX_MessageShape* DrawMessage(AX_Diagram* diagram, int tool, AX_ObjectShape* from,
                             AX_ObjectShape* to, double y, double releaseY = -1.0)
{
    Draw(diagram);
    const auto before = Messages(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    SendMenu(view->GetFrame(), tool);
    AX_LifeLineShape* lifeline = from->GetLifeline();
    if (!lifeline)
        return nullptr;
    const double endY = releaseY < 0.0 ? y : releaseY;
    wxShapeEvtHandler* handler = lifeline->GetEventHandler();
    handler->OnBeginDragLeft(from->GetX(), y, 0, 0);
    handler->OnDragLeft(true, to->GetX(), endY, 0, 0);
    handler->OnDragLeft(false, to->GetX(), endY, 0, 0);
    handler->OnEndDragLeft(to->GetX(), endY, 0, 0);
    Draw(diagram);
    for (AX_MessageShape* message : Messages(diagram))
        if (std::find(before.begin(), before.end(), message) == before.end())
            return message;
    return nullptr;
}

class SequenceDiagram : public Shell
{
protected:
    // Three objects side by side on a new sequence diagram.
    AX_Diagram* Start3(const wxString& name)
    {
        if (!StartQuietly())
            return nullptr;
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, name);
        if (!diagram)
            return nullptr;
        for (double x : {100.0, 300.0, 500.0})
            m_objects.push_back(
                dynamic_cast<AX_ObjectShape*>(PlaceWithTool(diagram, InsertId::kObject, x, 60)));
        Draw(diagram);
        return diagram;
    }
    std::vector<AX_ObjectShape*> m_objects;
};

TEST_F(SequenceDiagram, ObjectsCarryLifelinesOnSequenceDiagramsOnly)
{
    AX_Diagram* diagram = Start3("Lifelines");
    ASSERT_TRUE(diagram);
    ASSERT_EQ(m_objects.size(), 3u);
    for (AX_ObjectShape* object : m_objects) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->GetLifeline());
        // No messages yet: every lifeline ends at the common bottom 220, and
        // is at least 120 long.
        EXPECT_GE(object->GetLifeline()->GetLength(), AX_LifeLineShape::kMinimumLength);
        EXPECT_FALSE(IsPrimaryShape(object->GetLifeline()));
    }
    EXPECT_EQ(diagram->GetLifelineBottom(), 220);

    AX_Diagram* objects = NewDiagramFromMenu(Frame(), DiagramKind::Object, "Objects");
    ASSERT_TRUE(objects);
    auto* object = dynamic_cast<AX_ObjectShape*>(PlaceWithTool(objects, InsertId::kObject, 100, 100));
    ASSERT_TRUE(object);
    Draw(objects);
    EXPECT_FALSE(object->m_lifelineOn);
    EXPECT_FALSE(object->GetLifeline());
    Models()->SetModified(false);
}

TEST_F(SequenceDiagram, NestedCallsBuildActivationsAndTheReturnClosesOne)
{
    AX_Diagram* diagram = Start3("Calls");
    ASSERT_TRUE(diagram);
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->IsSynchronous());
    ASSERT_TRUE(call->GetOwnerActivation());
    EXPECT_EQ(call->GetOwnerActivation()->m_kind, AX_Activation::kRoot);
    // The root starts 14 above its first call; the call's activation (18
    // long) reaches 28 below the call, so the root's content ends at 178,
    // 42 below its start, and the root ends 10 further: 52.
    EXPECT_DOUBLE_EQ(call->GetOwnerActivation()->m_y, 136.0);
    EXPECT_DOUBLE_EQ(call->GetOwnerActivation()->m_length, 52.0);
    EXPECT_DOUBLE_EQ(call->GetActivation().m_length, 18.0);

    AX_MessageShape* nested = DrawMessage(diagram, InsertId::kMessage, b, c, 160);
    ASSERT_TRUE(nested);
    ASSERT_TRUE(nested->GetOwnerActivation());
    EXPECT_EQ(nested->GetOwnerActivation().get(), &call->GetActivation());
    AX_MessageShape* back = DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetOwnerActivation().get(), &nested->GetActivation());
    EXPECT_EQ(nested->GetActivation().m_closingMessage, back);
    // The return sits at the end of the activation it closes.
    EXPECT_EQ(back->m_sourceY,
              static_cast<int>(nested->GetActivation().m_y + nested->GetActivation().m_length));
    // The call's activation holds the nested call and its return.
    EXPECT_GE(call->GetActivation().m_y + call->GetActivation().m_length, back->m_sourceY + 10.0);
    // B's bars: the nested call's own bar is on C, B shows the call's bar.
    ASSERT_TRUE(b->GetLifeline());
    EXPECT_EQ(b->GetLifeline()->GetBars().size(), 1u);
    Models()->SetModified(false);
}

struct RefusalCase
{
    const char* label;
    int tool;
    int from;
    int to;
    const char* text;
};

class SequenceRefusal : public SequenceDiagram, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SequenceRefusal, RefusedMessageAddsNothing)
{
    const RefusalCase& c = GetParam();
    AX_Diagram* diagram = Start3("Refusals");
    ASSERT_TRUE(diagram);
    // A create message to the third object is there already.
    ThePrompt().ExpectMessage("Make the message synchronous?", "Synch type", wxNO);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kCreateMessage, m_objects[0], m_objects[2], 120));
    const size_t before = Messages(diagram).size();
    if (*c.text)
        ThePrompt().ExpectMessage(c.text, "Information", wxOK);
    if (c.tool == InsertId::kCreateMessage || c.tool == InsertId::kDestroyMessage)
        if (std::string(c.label) != "createTwice")
            ThePrompt().ExpectMessage("Make the message synchronous?", "Synch type", wxYES);
    EXPECT_FALSE(DrawMessage(diagram, c.tool, m_objects[c.from], m_objects[c.to], 200));
    EXPECT_EQ(Messages(diagram).size(), before);
    ThePrompt().VerifyAndClear();
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SequenceRefusal,
    ::testing::Values(
        RefusalCase{"createTwice", InsertId::kCreateMessage, 1, 2,
                    "Object already has a create message."},
        RefusalCase{"toSelf", InsertId::kMessage, 1, 1, "Cannot attach to self."},
        RefusalCase{"returnWithoutActivation", InsertId::kReturnMessage, 1, 0,
                    "Return message must attach to the same object\n"
                    "the activation's owner message comes from."}),
    [](const auto& info) { return std::string(info.param.label); });

// A call from A opens an activation on B, and B calls itself near its end.
// A reply from B to A drawn from the call's activation, below the self
// call's own bar but within 10 of it, closes the call; one drawn on the
// self call's bar is refused, for that bar opened from B itself.
struct ReplyCase
{
    const char* label;
    // Where the reply starts, from the end of the self call's bar.
    double belowSelfCall;
    bool accepted;
};

class ReplyAfterSelfCall : public SequenceDiagram, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(ReplyAfterSelfCall, ReplyFromTheCallersBarOutsideTheNestedOne)
{
    const ReplyCase& c = GetParam();
    AX_Diagram* diagram = Start3("Replies");
    ASSERT_TRUE(diagram);
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    ASSERT_TRUE(call);
    AX_MessageShape* self = DrawMessage(diagram, InsertId::kMessageToSelf, b, b, 160);
    ASSERT_TRUE(self);
    const AX_Activation& outer = call->GetActivation();
    const AX_Activation& nested = self->GetActivation();
    const double nestedEnd = nested.m_y + nested.m_length;
    const double y = nestedEnd + c.belowSelfCall;
    // The reply's point lies on the caller's bar and, below the self call,
    // within 10 of its end.
    ASSERT_GT(y, outer.m_y);
    ASSERT_LT(y, outer.m_y + outer.m_length);
    ASSERT_LT(y, nestedEnd + 10.0);
    const size_t before = Messages(diagram).size();
    if (!c.accepted)
        ThePrompt().ExpectMessage("Return message must attach to the same object\n"
                                  "the activation's owner message comes from.",
                                  "Information", wxOK);
    AX_MessageShape* reply = DrawMessage(diagram, InsertId::kReturnMessage, b, a, y);
    EXPECT_TRUE(ThePrompt().AllMet());
    if (c.accepted) {
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->GetTo(), a);
        EXPECT_EQ(call->GetActivation().m_closingMessage, reply);
        EXPECT_EQ(self->GetActivation().m_closingMessage, nullptr);
    } else {
        EXPECT_FALSE(reply);
        EXPECT_EQ(Messages(diagram).size(), before);
    }
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ReplyAfterSelfCall,
    ::testing::Values(ReplyCase{"justBelowTheSelfCall", 2.0, true},
                      ReplyCase{"furtherBelowTheSelfCall", 8.0, true},
                      ReplyCase{"onTheSelfCallsBar", -6.0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SequenceDiagram, DrawnDiagramSavesTheSameAfterReopening)
{
    AX_Diagram* diagram = Start3("Drawn");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, a, b, 150));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, b, c, 160));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessageToSelf, b, b, 200));
    // A lifeline reaches 40 below the lowest message: each message goes a
    // little further down.
    AX_MessageShape* slanted = DrawMessage(diagram, InsertId::kAsynchMessage, a, c, 215, 240);
    ASSERT_TRUE(slanted);
    EXPECT_EQ(slanted->m_sourceY, 215);
    EXPECT_EQ(slanted->m_targetY, 240);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kAsynchMessageToSelf, c, c, 260));
    ThePrompt().ExpectMessage("Make the message synchronous?", "Synch type", wxNO);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kDestroyMessage, a, c, 300));
    SendMenu(diagram->GetDiagramView()->GetFrame(), InsertId::kStop);
    diagram->GetDiagramView()->OnCanvasLeftClick(b->GetX(), 420, 0);
    Draw(diagram);
    ASSERT_TRUE(b->GetStopMark());
    const size_t messages = Messages(diagram).size();
    ASSERT_EQ(messages, 7u);

    const wxString first = SaveModel("sequence.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.Find("ownerActId"), wxNOT_FOUND);
    EXPECT_NE(saved.Find("rootacts"), wxNOT_FOUND);
    EXPECT_NE(saved.Find("stoplife"), wxNOT_FOUND);

    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    Draw(reopened);
    ASSERT_EQ(Messages(reopened).size(), messages);
    for (AX_MessageShape* message : Messages(reopened)) {
        if (message->IsSynchronous()) {
            EXPECT_TRUE(message->GetOwnerActivation()) << message->GetElementUuid();
        }
    }
    const auto objects = Objects(reopened);
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                            [](AX_ObjectShape* object) { return object->GetStopMark(); }));
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
    ThePrompt().VerifyAndClear();
}

TEST_F(SequenceDiagram, EveryStepIsUndoneAndRedoneExactly)
{
    AX_Diagram* diagram = Start3("Steps");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    struct Step
    {
        int tool;
        AX_ObjectShape* from;
        AX_ObjectShape* to;
        double y;
    };
    const Step steps[] = {{InsertId::kMessage, a, b, 150},
                          {InsertId::kMessage, b, c, 160},
                          {InsertId::kReturnMessage, c, b, 170},
                          {InsertId::kMessageToSelf, a, a, 200},
                          {InsertId::kAsynchMessage, c, a, 215}};
    for (const Step& step : steps) {
        const auto before = StoredRecords(diagram, Models());
        ASSERT_TRUE(DrawMessage(diagram, step.tool, step.from, step.to, step.y)) << step.tool;
        const auto after = StoredRecords(diagram, Models());
        ASSERT_NE(after, before);
        SendMenu(view->GetFrame(), kUndo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << step.tool;
        SendMenu(view->GetFrame(), kRedo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << step.tool;
    }
    // The stop mark is one step too.
    const auto before = StoredRecords(diagram, Models());
    SendMenu(view->GetFrame(), InsertId::kStop);
    view->OnCanvasLeftClick(c->GetX(), 400, 0);
    Draw(diagram);
    ASSERT_TRUE(c->GetStopMark());
    const auto after = StoredRecords(diagram, Models());
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_FALSE(c->GetStopMark());
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_TRUE(c->GetStopMark());
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    Models()->SetModified(false);
}

TEST_F(SequenceDiagram, CutCallTakesItsNestedMessagesAndUndoBringsThemBack)
{
    AX_Diagram* diagram = Start3("Cut");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    ASSERT_TRUE(call);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, b, c, 160));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, b, c, 195));
    const auto before = StoredRecords(diagram, Models());
    const int elements = CountElements(Models()->GetModel()->GetRoot());

    view->SelectAll(false);
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        call->Select(true, &dc);
    }
    view->SetShapeSelected(call, true);
    SendMenu(view->GetFrame(), kCut);
    Draw(diagram);
    EXPECT_TRUE(Messages(diagram).empty());
    EXPECT_EQ(CountElements(Models()->GetModel()->GetRoot()), elements - 4);

    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(Messages(diagram).size(), 4u);
    EXPECT_EQ(CountElements(Models()->GetModel()->GetRoot()), elements);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_TRUE(Messages(diagram).empty());
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    Models()->SetModified(false);
}

// Every tool of the palette but those of fragments, interaction uses and
// invariants: a create message to a fourth object, a note linked to a call,
// the stop mark; saved, reopened (each call bound to its activation again,
// without a "Cannot find owner focus") and saved again byte for byte.
TEST_F(SequenceDiagram, EveryPaletteToolSavesTheSameAfterReopening)
{
    AX_Diagram* diagram = Start3("Palette");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    auto* d = dynamic_cast<AX_ObjectShape*>(PlaceWithTool(diagram, InsertId::kObject, 700, 60));
    ASSERT_TRUE(d);
    Draw(diagram);
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    ASSERT_TRUE(call);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, b, c, 160));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessageToSelf, b, b, 200));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kAsynchMessage, a, c, 215));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kAsynchMessageToSelf, c, c, 240));
    ThePrompt().ExpectMessage("Make the message synchronous?", "Synch type", wxNO);
    AX_MessageShape* create = DrawMessage(diagram, InsertId::kCreateMessage, a, d, 270);
    ASSERT_TRUE(create);
    EXPECT_EQ(d->m_creationY, create->m_targetY);
    ThePrompt().ExpectMessage("Make the message synchronous?", "Synch type", wxNO);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kDestroyMessage, a, c, 320));
    SendMenu(view->GetFrame(), InsertId::kStop);
    view->OnCanvasLeftClick(b->GetX(), 420, 0);
    wxShape* note = PlaceWithTool(diagram, InsertId::kNote, 300, 520);
    ASSERT_TRUE(note);
    const size_t linesBefore = Messages(diagram).size();
    DrawLine(view, InsertId::kNoteLink, note, call);
    Draw(diagram);
    ASSERT_TRUE(call->GetLines().size() == 1u) << "the note link ends on the call";
    ASSERT_EQ(Messages(diagram).size(), linesBefore);

    const wxString first = SaveModel("palette.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.Find("vcode=\"VNotelink\""), wxNOT_FOUND);
    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    Draw(reopened);
    ASSERT_EQ(Messages(reopened).size(), linesBefore);
    for (AX_MessageShape* message : Messages(reopened)) {
        if (message->IsSynchronous()) {
            EXPECT_TRUE(message->GetOwnerActivation()) << message->GetElementUuid();
        }
    }
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
    ThePrompt().VerifyAndClear();
}

// A call dragged down by 30 takes the messages inside its activation (and
// theirs) along; undo and redo give back each state exactly.
TEST_F(SequenceDiagram, CallDraggedBy30TakesItsNestedMessages)
{
    AX_Diagram* diagram = Start3("Drag");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    ASSERT_TRUE(call);
    AX_MessageShape* nested = DrawMessage(diagram, InsertId::kMessage, b, c, 160);
    AX_MessageShape* back = DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170);
    AX_MessageShape* later = DrawMessage(diagram, InsertId::kMessage, b, c, 195);
    ASSERT_TRUE(nested && back && later);
    std::map<AX_MessageShape*, int> y;
    for (AX_MessageShape* message : Messages(diagram))
        y[message] = message->m_sourceY;
    const auto before = StoredRecords(diagram, Models());

    wxShapeEvtHandler* handler = call->GetEventHandler();
    handler->OnBeginDragLeft(call->GetX(), call->GetY(), 0, 0);
    handler->OnDragLeft(true, call->GetX(), call->GetY() + 15, 0, 0);
    handler->OnDragLeft(true, call->GetX(), call->GetY() + 30, 0, 0);
    handler->OnEndDragLeft(call->GetX(), call->GetY() + 30, 0, 0);
    Draw(diagram);
    for (AX_MessageShape* message : Messages(diagram))
        EXPECT_EQ(message->m_sourceY, y[message] + 30) << message->GetElementUuid();
    const auto after = StoredRecords(diagram, Models());
    ASSERT_NE(after, before);
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    Models()->SetModified(false);
}

// An object dragged onto its neighbour pushes it right until 6 lie between
// them, and with it the next object, which it would now overlap; the
// object beyond, which still has room, stays. One Undo puts all three back
// (the fragment over the neighbour covers it again); Redo pushes them again.
TEST_F(SequenceDiagram, ObjectsPushedAsideByAMoveGoBackWithItsUndo)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Push");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    std::vector<AX_ObjectShape*> objects;
    for (double x : {100.0, 300.0, 600.0, 900.0}) {
        objects.push_back(
            dynamic_cast<AX_ObjectShape*>(PlaceWithTool(diagram, InsertId::kObject, x, 60)));
        ASSERT_TRUE(objects.back());
    }
    Draw(diagram);
    AX_ObjectShape* moved = objects[0];
    AX_ObjectShape* neighbour = objects[1];
    AX_ObjectShape* next = objects[2];
    AX_ObjectShape* far = objects[3];
    // Objects of one width w; the next one stands 20 right of the
    // neighbour, so that a push of the neighbour by more than 20 makes it
    // overlap the next one.
    const double width = moved->GetWidth();
    ASSERT_EQ(neighbour->GetWidth(), width);
    ASSERT_EQ(next->GetWidth(), width);
    ASSERT_GT(width, 30.0);
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        next->Move(dc, neighbour->GetX() + width + 20.0, next->GetY());
    }
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, neighbour, next, 150));
    ASSERT_TRUE(PlaceWithTool(diagram, InsertId::kCombinedFragment, neighbour->GetX() - 40.0, 260));
    Draw(diagram);
    const double neighbourX = neighbour->GetX();
    const double nextX = next->GetX();
    const double farX = far->GetX();
    const auto before = StoredRecords(diagram, Models());

    // Dropped 10 left of the neighbour's centre.
    const double dropX = neighbourX - 10.0;
    wxShapeEvtHandler* handler = moved->GetEventHandler();
    handler->OnBeginDragLeft(moved->GetX(), moved->GetY(), 0, 0);
    handler->OnDragLeft(true, (moved->GetX() + dropX) / 2.0, moved->GetY(), 0, 0);
    handler->OnDragLeft(true, dropX, moved->GetY(), 0, 0);
    handler->OnEndDragLeft(dropX, moved->GetY(), 0, 0);
    Draw(diagram);
    // Where it lands is snapped to the grid; it stays left of the
    // neighbour's centre and overlaps it.
    ASSERT_LT(moved->GetX(), neighbourX);
    ASSERT_GT(moved->GetX() + width / 2.0, neighbourX - width / 2.0);
    const double push = neighbour->GetX() - neighbourX;
    ASSERT_GT(push, 20.0);
    EXPECT_DOUBLE_EQ(neighbour->GetX() - neighbour->GetWidth() / 2.0,
                     moved->GetX() + moved->GetWidth() / 2.0 + 6.0);
    EXPECT_DOUBLE_EQ(next->GetX(), nextX + push);
    EXPECT_EQ(far->GetX(), farX);
    EXPECT_EQ(view->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Move");
    const auto after = StoredRecords(diagram, Models());

    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    EXPECT_EQ(neighbour->GetX(), neighbourX);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    Models()->SetModified(false);
}

// B holds the bar of A's call and a self call; A dropped onto B pushes B
// (and C) aside. The undo draws B's bars, its self call's loop and the call
// where they were, and the redo where the push put them.
TEST_F(SequenceDiagram, PushedLifelineTakesItsBarsAndSelfCallBackWithTheUndo)
{
    AX_Diagram* diagram = Start3("PushBars");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, a, b, 150));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessageToSelf, b, b, 160));
    Draw(diagram);
    // What is drawn, the handles of the selection aside.
    const auto Figures = [&] {
        view->SelectAll(false);
        return DrawnFigures(diagram);
    };
    const double bX = b->GetX();
    const auto before = Figures();
    const auto stored = StoredRecords(diagram, Models());

    const double dropX = bX - 10.0;
    wxShapeEvtHandler* handler = a->GetEventHandler();
    handler->OnBeginDragLeft(a->GetX(), a->GetY(), 0, 0);
    handler->OnDragLeft(true, (a->GetX() + dropX) / 2.0, a->GetY(), 0, 0);
    handler->OnDragLeft(true, dropX, a->GetY(), 0, 0);
    handler->OnEndDragLeft(dropX, a->GetY(), 0, 0);
    Draw(diagram);
    ASSERT_GT(b->GetX(), bX);
    const auto after = Figures();

    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(b->GetX(), bX);
    EXPECT_EQ(StoredRecords(diagram, Models()), stored);
    EXPECT_EQ(Differences(before, Figures()), "");
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(Differences(after, Figures()), "");
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(Differences(before, Figures()), "");
    Models()->SetModified(false);
}

// A self call on B lengthens the activation that A's call opened there; A's
// bar, which holds the call, grows with it at once, and each undo and redo
// leaves both bars holding what they hold.
class SelfCallInACall : public SequenceDiagram, public ::testing::WithParamInterface<double>
{
protected:
    double SelfY() const { return GetParam(); }
};

TEST_P(SelfCallInACall, LengthensTheCallersBarToo)
{
    AX_Diagram* diagram = Start3("SelfCall");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    ASSERT_TRUE(call);
    ASSERT_TRUE(call->GetOwnerActivation());
    const AX_Activation& caller = *call->GetOwnerActivation();
    const AX_Activation& called = call->GetActivation();
    const double calledEnd = called.m_y + called.m_length;
    AX_MessageShape* self = DrawMessage(diagram, InsertId::kMessageToSelf, b, b, SelfY());
    ASSERT_TRUE(self);
    // The self call's bar ends 10 above the end of the bar it lies in, and
    // that one 10 above the end of the caller's.
    const AX_Activation& nested = self->GetActivation();
    ASSERT_GT(called.m_y + called.m_length, calledEnd);
    EXPECT_DOUBLE_EQ(called.m_y + called.m_length, nested.m_y + nested.m_length + 10.0);
    // A root bar ends 10 below what it holds, the called bar and the 10
    // below it.
    EXPECT_DOUBLE_EQ(caller.m_y + caller.m_length, called.m_y + called.m_length + 20.0);
    // And A's lifeline draws its bar that long.
    const auto longestBar = [](AX_ObjectShape* object) {
        ShapeRecordingDC dc;
        object->GetLifeline()->Draw(dc);
        int longest = 0;
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Rectangle)
                longest = std::max(longest, op.size.y);
        return longest;
    };
    EXPECT_EQ(longestBar(a), static_cast<int>(caller.m_length + 0.5));
    EXPECT_EQ(longestBar(b), static_cast<int>(called.m_length + 0.5));
    const auto drawn = DrawnFigures(diagram);
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(Differences(drawn, DrawnFigures(diagram)), "");
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(Heights, SelfCallInACall, ::testing::Values(152.0, 160.0, 166.0, 175.0));

// A destroyed object's lifeline ends at the X of the destroy message, on
// screen, in an exported picture and after reopening.
TEST_F(SequenceDiagram, DestroyedLifelineEndsAtItsCross)
{
    AX_Diagram* diagram = Start3("Destroyed");
    ASSERT_TRUE(diagram);
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* c = m_objects[2];
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, a, m_objects[1], 150));
    ThePrompt().ExpectMessage("Make the message synchronous?", "Synch type", wxNO);
    AX_MessageShape* destroy = DrawMessage(diagram, InsertId::kDestroyMessage, a, c, 180);
    ASSERT_TRUE(destroy);
    ASSERT_TRUE(ThePrompt().AllMet());
    Draw(diagram);
    const auto lowestEnd = [](AX_ObjectShape* object) {
        const AX_LifeLineShape* lifeline = object->GetLifeline();
        return lifeline->GetY() + lifeline->GetLength() / 2.0;
    };
    EXPECT_NEAR(lowestEnd(c), destroy->m_targetY, 1.0);
    // The others run on below.
    EXPECT_GT(lowestEnd(a), destroy->m_targetY + 30.0);
    // What is drawn of C's lifeline ends there too.
    ShapeRecordingDC dc;
    c->GetLifeline()->Draw(dc);
    int bottom = 0;
    for (const ShapeDrawOp& op : dc.Ops())
        for (const wxPoint& point : op.points)
            bottom = std::max(bottom, point.y);
    EXPECT_NEAR(bottom, destroy->m_targetY, 1.0);

    const wxString uuid = diagram->GetUuid();
    const wxString file = SaveModel("destroyed.xkvd");
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(file));
    ASSERT_TRUE(DiagramManager()->OpenDiagram(uuid));
    AX_Diagram* reopened = DiagramManager()->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    Draw(reopened);
    for (AX_MessageShape* message : Messages(reopened)) {
        if (message->GetLineKind() == LineKind::DestroyMessage) {
            EXPECT_NEAR(lowestEnd(message->GetToObject()), message->m_targetY, 1.0);
        }
    }
    Models()->SetModified(false);
}

// A message drawn low lengthens every lifeline to below it; undone, the
// lifelines are as short as before and the stored diagram is what it was.
// Cut, the same.
TEST_F(SequenceDiagram, LifelinesShortenAgainWhenALowMessageGoes)
{
    AX_Diagram* diagram = Start3("Long");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* b = m_objects[1];
    const double length = b->GetLifeline()->GetLength();
    const auto before = StoredRecords(diagram, Models());
    // Below the common bottom of 220, near the lifelines' ends: they then
    // reach 40 below it.
    AX_MessageShape* low = DrawMessage(diagram, InsertId::kAsynchMessage, m_objects[0], b, 250);
    ASSERT_TRUE(low);
    EXPECT_GT(b->GetLifeline()->GetLength(), length + 60.0);
    const auto drawn = StoredRecords(diagram, Models());

    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(b->GetLifeline()->GetLength(), length);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), drawn);

    view->SelectAll(false);
    low = Messages(diagram).front();
    low->Select(true, nullptr);
    view->SetShapeSelected(low, true);
    SendMenu(view->GetFrame(), kCut);
    Draw(diagram);
    EXPECT_EQ(b->GetLifeline()->GetLength(), length);
    Models()->SetModified(false);
}

// The name of a message to itself stands right of its loop, clear of it,
// on screen and in the picture (both draw through the same road).
TEST_F(SequenceDiagram, ASelfCallsNameStandsBesideItsLoop)
{
    AX_Diagram* diagram = Start3("Self");
    ASSERT_TRUE(diagram);
    AX_ObjectShape* b = m_objects[1];
    AX_MessageShape* self = DrawMessage(diagram, InsertId::kMessageToSelf, b, b, 160);
    ASSERT_TRUE(self);
    MElement* element = Models()->FindElement(self->GetElementUuid());
    ASSERT_TRUE(element);
    element->SetName("recheck", true);
    diagram->Refresh(true);
    double loopRight = 0.0;
    for (const wxRealPoint& point : *self->GetLineControlPoints())
        loopRight = std::max(loopRight, point.x);
    ASSERT_GT(loopRight, b->GetX() + 20.0);

    ShapeRecordingDC dc;
    diagram->Redraw(dc);
    const ShapeDrawOp* name = nullptr;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == ShapeDrawOp::Kind::Text && op.text == element->GetName())
            name = &op;
    ASSERT_TRUE(name);
    EXPECT_GT(name->points.front().x, loopRight);
    Models()->SetModified(false);
}

// A stop mark dropped further down its lifeline moves the end of the
// lifeline as one step.
TEST_F(SequenceDiagram, StopMarkDroppedLowerIsOneStep)
{
    AX_Diagram* diagram = Start3("Stop");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* b = m_objects[1];
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, m_objects[0], b, 150));
    SendMenu(view->GetFrame(), InsertId::kStop);
    view->OnCanvasLeftClick(b->GetX(), 300, 0);
    Draw(diagram);
    AX_StopShape* stop = b->GetStopMark();
    ASSERT_TRUE(stop);
    const double placedY = b->m_stopY;
    const auto before = StoredRecords(diagram, Models());

    wxShapeEvtHandler* handler = stop->GetEventHandler();
    handler->OnBeginDragLeft(stop->GetX(), stop->GetY(), 0, 0);
    handler->OnDragLeft(true, stop->GetX(), placedY + 40, 0, 0);
    handler->OnDragLeft(true, stop->GetX(), placedY + 80, 0, 0);
    handler->OnEndDragLeft(stop->GetX(), placedY + 80, 0, 0);
    Draw(diagram);
    EXPECT_EQ(b->m_stopY, placedY + 80);
    EXPECT_EQ(b->GetStopMark()->GetY(), placedY + 80);
    EXPECT_TRUE(diagram->GetCanvas()->GetFeedbackLayer().IsEmpty());
    const auto after = StoredRecords(diagram, Models());
    ASSERT_NE(after, before);
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(b->m_stopY, placedY);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    Models()->SetModified(false);
}

// A note linked to a nested call leaves with the cut call and comes back
// with it, activations and elements included.
TEST_F(SequenceDiagram, CutCallTakesTheNoteLinksOfItsNestedMessages)
{
    AX_Diagram* diagram = Start3("CutNote");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    AX_MessageShape* call = DrawMessage(diagram, InsertId::kMessage, a, b, 150);
    AX_MessageShape* nested = DrawMessage(diagram, InsertId::kMessage, b, c, 160);
    ASSERT_TRUE(call && nested);
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170));
    wxShape* note = PlaceWithTool(diagram, InsertId::kNote, 300, 400);
    ASSERT_TRUE(note);
    DrawLine(view, InsertId::kNoteLink, note, nested);
    Draw(diagram);
    ASSERT_EQ(nested->GetLines().size(), 1u);
    wxLineShape* noteLink = nested->GetLines().front();
    const auto before = StoredRecords(diagram, Models());
    const int elements = CountElements(Models()->GetModel()->GetRoot());
    const size_t bars = b->GetLifeline()->GetBars().size();
    ASSERT_GT(bars, 0u);

    view->SelectAll(false);
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        call->Select(true, &dc);
    }
    view->SetShapeSelected(call, true);
    SendMenu(view->GetFrame(), kCut);
    Draw(diagram);
    EXPECT_TRUE(Messages(diagram).empty());
    EXPECT_FALSE(noteLink->GetCanvas());
    EXPECT_EQ(CountElements(Models()->GetModel()->GetRoot()), elements - 3);

    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(Messages(diagram).size(), 3u);
    EXPECT_EQ(noteLink->GetCanvas(), diagram->GetCanvas());
    EXPECT_EQ(nested->GetLines().size(), 1u);
    EXPECT_EQ(b->GetLifeline()->GetBars().size(), bars);
    EXPECT_EQ(CountElements(Models()->GetModel()->GetRoot()), elements);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    Models()->SetModified(false);
}

// Deleting an object takes every message at it; its nested messages go with
// their calls once, and one undo brings all of them back as they were.
TEST_F(SequenceDiagram, DeletedObjectTakesItsMessagesAndUndoBringsThemBack)
{
    AX_Diagram* diagram = Start3("Delete");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* a = m_objects[0];
    AX_ObjectShape* b = m_objects[1];
    AX_ObjectShape* c = m_objects[2];
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, a, b, 150));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kMessage, b, c, 160));
    ASSERT_TRUE(DrawMessage(diagram, InsertId::kReturnMessage, c, b, 170));
    const auto before = StoredRecords(diagram, Models());
    view->SelectAll(false);
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        b->Select(true, &dc);
    }
    view->SetShapeSelected(b, true);
    SendMenu(view->GetFrame(), kDelete);
    Draw(diagram);
    EXPECT_TRUE(Messages(diagram).empty());
    EXPECT_EQ(Objects(diagram).size(), 2u);
    const auto deleted = StoredRecords(diagram, Models());
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(Messages(diagram).size(), 3u);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), deleted);
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
