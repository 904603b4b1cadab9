// Activity, interaction overview and sequence diagrams drawn on the real
// program with the tools of activities, actions, control nodes and
// interaction uses, joined by control, object and interrupt flows: saved,
// reopened and saved again, the diagram part of the two files is the same
// byte for byte and every shape comes back as what it was; each placement
// and each line is undone and redone record by record; and a double click on
// each shape reaches the property dialog seam, which says the dialog is not
// there yet and changes nothing.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "model/AX_ModelManager.h"
#include "model/MAction.h"
#include "model/MControlNode.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ControlNodeShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeRegion.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// Menu command ids sent to the diagram's frame through SendMenu, so that undo and redo take the
// route of a menu choice and not a direct call on the command processor. They have to match the
// ids that frame handles.
constexpr int kUndo = 5007;
constexpr int kRedo = 5008;

// Draws the diagram as the window's paint does: control nodes make their
// name labels then.
void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

// Any class derived from wxLineShape counts, so control, object and interrupt flows and
// dependencies are one number here. The count tells that a line was added or lost, not which kind
// it is.
size_t LineCount(AX_Diagram* shown)
{
    return static_cast<size_t>(std::count_if(
        shown->GetShapeList()->begin(), shown->GetShapeList()->end(),
        [](const wxShape* shape) { return dynamic_cast<const wxLineShape*>(shape) != nullptr; }));
}

// What each shape of the diagram is, sorted: class, symbol kind or action
// type, node type.
std::vector<std::string> Kinds(AX_Diagram* shown)
{
    std::vector<std::string> kinds;
    for (wxShape* shape : *shown->GetShapeList()) {
        // Lines and labels have to drop out here: the save test requires exactly one entry for
        // each placed shape.
        auto* element = dynamic_cast<AX_ElementShape*>(shape);
        if (!element || !IsPrimaryShape(shape))
            continue;
        std::string text = wxString(shape->GetClassInfo()->GetClassName()).ToStdString();
        // An action's figure follows its type, which its element keeps; the
        // file keeps no symbol kind of its own for the three kinds of event
        // and signal actions.
        if (auto* action = dynamic_cast<AX_ActionShape*>(shape))
            text += " type " + std::to_string(action->GetActionType());
        else
            text += " " + std::to_string(element->GetSymbolKind());
        // A control node's entry holds both its symbol kind and its node type, while an action's
        // holds only the class and type, such as "AX_ActionShape type 2" for the "tick" step.
        if (auto* node = dynamic_cast<AX_ControlNodeShape*>(shape))
            text += " type " + std::to_string(node->GetNodeType());
        kinds.push_back(text);
    }
    // Sorting makes the result independent of the order in the shape list, which may differ after
    // reopening. Equal entries are kept, so two interaction uses give two and the loss of one
    // still shows.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// One placement with a palette tool. The name has to be unique within its case, because the shapes
// are stored in a map under it.
struct PlaceStep
{
    const char* name; // a key for the lines below
    int tool;
    double x;
    double y;
    const char* shapeClass;
    // Compared only when the placed shape is an action or a control node. Activities and
    // interaction uses leave it at -1, and nothing reads it for them.
    int type = -1; // the action or node type the tool gives; -1: none
};

// One line to draw. Both ends are names of places in the same case, spelled exactly alike, since
// the shapes are looked up by these texts.
struct LineStep
{
    int tool;
    const char* from;
    const char* to;
};

// One diagram kind with all that is drawn on it. The label becomes the last part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct KindCase
{
    const char* label;
    int kind;
    std::vector<PlaceStep> places;
    std::vector<LineStep> lines;
};

// Each test of this fixture runs once for each KindCase, on a program and diagram of its own.
class ActivityDiagram : public Shell, public ::testing::WithParamInterface<KindCase>
{
protected:
    // Places every shape of the case and draws every line; the shapes by
    // name.
    std::map<std::string, wxShape*> Draw(AX_Diagram* diagram)
    {
        const KindCase& c = GetParam();
        std::map<std::string, wxShape*> placed;
        for (const PlaceStep& step : c.places) {
            wxShape* shape = PlaceWithTool(diagram, step.tool, step.x, step.y);
            // EXPECT and not ASSERT, because ASSERT returns without a value and this method
            // returns the map. A shape that was not placed is reported and skipped.
            EXPECT_TRUE(shape) << step.name;
            if (!shape)
                continue;
            EXPECT_EQ(wxString(shape->GetClassInfo()->GetClassName()), step.shapeClass)
                << step.name;
            if (auto* action = dynamic_cast<AX_ActionShape*>(shape)) {
                EXPECT_EQ(action->GetActionType(), step.type) << step.name;
            }
            if (auto* node = dynamic_cast<AX_ControlNodeShape*>(shape)) {
                EXPECT_EQ(node->GetNodeType(), step.type) << step.name;
            }
            if (auto* activity = dynamic_cast<AX_ActivityShape*>(shape)) {
                // The palette's activity is a large box.
                EXPECT_DOUBLE_EQ(activity->GetWidth(), 124.0);
                EXPECT_DOUBLE_EQ(activity->GetHeight(), 84.0);
            }
            placed[step.name] = shape;
            // The qualified name is needed: the fixture's Draw hides the free function, so a plain
            // call here would call this method again without end. Painting after each placement
            // gives a control node its label before the next step.
            shelltest::Draw(diagram);
        }
        // Each line has to add exactly one line shape. The expected count rises even when a line
        // is refused, so the first failure names the line at fault and the later ones follow from
        // it.
        size_t expected = 0;
        for (const LineStep& line : c.lines) {
            DrawLine(diagram->GetDiagramView(), line.tool, placed[line.from], placed[line.to]);
            EXPECT_EQ(LineCount(diagram), ++expected)
                << "tool " << line.tool << " " << line.from << " " << line.to;
            shelltest::Draw(diagram);
        }
        return placed;
    }
};

TEST_P(ActivityDiagram, DrawnDiagramSavesTheSameAfterReopening)
{
    const KindCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), c.kind, "Drawn");
    ASSERT_TRUE(diagram);
    // A copy, since the diagram is looked up again by this id after the model has been replaced.
    const wxString uuid = diagram->GetUuid();
    const auto placed = Draw(diagram);
    // Interaction uses refer to the diagram itself, with arguments.
    for (const auto& [name, shape] : placed) {
        auto* use = dynamic_cast<AX_InteractionUseShape*>(shape);
        // Null for shapes other than interaction uses, which the loop then passes over; the
        // activity case has none and goes through unchanged.
        MElement* element = use ? Models()->FindElement(use->GetElementUuid()) : nullptr;
        if (!element)
            continue;
        element->SetTypeUuid(uuid, false);
        element->m_valueText = "a, b";
        use->RebuildText();
        // The text is the name of the diagram referred to, "Drawn", followed by the element's
        // value text in brackets. This has to be set before the model is saved, as the same text
        // is expected after reopening.
        EXPECT_EQ(use->GetRegion(AX_ElementShape::kNameRegion)->GetText(), "Drawn (a, b)");
    }
    const auto kinds = Kinds(diagram);
    // Shows that the drawing is complete before it serves as the reference: 10 shapes and 10 lines
    // for the activity case, 6 and 6 for the interaction overview, 2 and none for the sequence.
    ASSERT_EQ(kinds.size(), c.places.size());
    const size_t lines = LineCount(diagram);
    ASSERT_EQ(lines, c.lines.size());

    const wxString first = SaveModel("drawn.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    // Without this, two files that both lacked a diagram part would compare as equal.
    ASSERT_FALSE(saved.empty());

    AX_DiagramManager* diagrams = DiagramManager();
    // The drawn model is replaced by a new one before the file is opened, so what is compared
    // below comes from the file. The shape pointers in `placed` are not used from here on.
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    // Painted before it is examined and saved, as the first diagram was, so both files are written
    // from diagrams in the same state.
    shelltest::Draw(reopened);
    // Every shape is what it was: the actions take their type from their
    // elements, the control nodes from their records.
    EXPECT_EQ(Kinds(reopened), kinds);
    for (wxShape* shape : *reopened->GetShapeList())
        if (auto* use = dynamic_cast<AX_InteractionUseShape*>(shape)) {
            // RebuildText is not called this time: the text has to come back through opening and
            // painting alone.
            EXPECT_EQ(use->GetRegion(AX_ElementShape::kNameRegion)->GetText(), "Drawn (a, b)");
        }
    EXPECT_EQ(LineCount(reopened), lines);
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    // Compared as a bool so that the message can print both parts in full, one after the other.
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
}

TEST_P(ActivityDiagram, EachPlacementAndLineIsUndoneAndRedoneRecordByRecord)
{
    const KindCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), c.kind, "Steps");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    std::map<std::string, wxShape*> placed;
    // Takes the records from before a step and checks the step just made. It ends with the step
    // redone, so the next one builds on a complete diagram.
    auto check = [&](const std::string& what, const std::vector<std::string>& before) {
        shelltest::Draw(diagram);
        const auto after = StoredRecords(diagram, Models());
        // A step that stored nothing would leave the undo below to take back the step before it.
        // The ASSERT leaves only this lambda; the loops go on with the next step.
        ASSERT_NE(after, before) << what;
        SendMenu(view->GetFrame(), kUndo);
        shelltest::Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << what;
        SendMenu(view->GetFrame(), kRedo);
        shelltest::Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << what;
    };
    for (const PlaceStep& step : c.places) {
        const auto before = StoredRecords(diagram, Models());
        wxShape* shape = PlaceWithTool(diagram, step.tool, step.x, step.y);
        ASSERT_TRUE(shape) << step.name;
        // The pointer is kept across the undo and redo in `check` and used later as a line's end,
        // so a redo has to put the same shape object back.
        placed[step.name] = shape;
        check(step.name, before);
    }
    for (const LineStep& line : c.lines) {
        const auto before = StoredRecords(diagram, Models());
        DrawLine(view, line.tool, placed[line.from], placed[line.to]);
        check(std::string(line.from) + "->" + line.to, before);
    }
    // These edits are not saved, so the model is marked as unmodified before the fixture is torn
    // down.
    Models()->SetModified(false);
}

TEST_P(ActivityDiagram, DoubleClickReachesThePropertyDialogSeam)
{
    const KindCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), c.kind, "Dialogs");
    ASSERT_TRUE(diagram);
    AX_CommandProcessor* processor = diagram->GetDiagramView()->GetCommandProcessor();
    for (const auto& [name, shape] : Draw(diagram)) {
        const auto before = StoredRecords(diagram, Models());
        // The number of commands shows whether the click added one. The current command is
        // compared too, since an undo would move it while the number stayed the same.
        const size_t steps = processor->GetCommands().size();
        const AX_DiagramCommand* last = processor->GetCurrentCommand();
        // A shape of an element opens the element's dialog, here cancelled;
        // its Cancel changes nothing.
        auto* node = dynamic_cast<AX_MShape*>(shape);
        // Decides what the click should bring up: the element's own property dialog, or the
        // message when the shape has no element.
        const MElement* element = node ? node->FindMetaElement() : nullptr;
        kvtest::ScriptedDialogs dialogs;
        if (element)
            dialogs.Expect(AX_DialogHelper::PropertyDialogTitle(*element, false),
                           [](wxDialog& shown) { kvtest::PressButton(shown, kDialogCancel); });
        else
            ThePrompt().ExpectMessage("This command is not available yet.", "Information");
        // The expectation has to be in place before this call, because the dialog or message is
        // answered while the handler runs.
        shape->GetEventHandler()->OnLeftDoubleClick(shape->GetX(), shape->GetY(), 0, 0);
        // Checked inside the loop, so a message that did not appear is reported for this shape and
        // not for a later one.
        ThePrompt().VerifyAndClear();
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << name;
        EXPECT_EQ(processor->GetCommands().size(), steps) << name;
        EXPECT_EQ(processor->GetCurrentCommand(), last) << name;
    }
    Models()->SetModified(false);
}

// Three cases for three tests make nine runs. The type numbers are what the shapes must report
// after placing: the decision node 5, for example, and the send signal action 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActivityDiagram,
    ::testing::Values(
        KindCase{"activity",
                 DiagramKind::Activity,
                 {{"start", InsertId::kInitialNode, 60, 60, "AX_ControlNodeShape", 1},
                  {"take", InsertId::kAction, 200, 60, "AX_ActionShape", 0},
                  {"which", InsertId::kDecisionNode, 360, 60, "AX_ControlNodeShape", 5},
                  {"wait", InsertId::kAcceptEventAction, 360, 200, "AX_ActionShape", 1},
                  {"tick", InsertId::kTimeEventAction, 200, 200, "AX_ActionShape", 2},
                  {"tell", InsertId::kSendSignalAction, 520, 200, "AX_ActionShape", 3},
                  {"order", InsertId::kObjectNode, 200, 340, "AX_ControlNodeShape", 6},
                  {"ship", InsertId::kActivity, 520, 380, "AX_ActivityShape"},
                  {"end", InsertId::kActivityFinal, 700, 200, "AX_ControlNodeShape", 3},
                  {"drop", InsertId::kFlowFinal, 700, 60, "AX_ControlNodeShape", 4}},
                 {{InsertId::kControlFlow, "start", "take"},
                  {InsertId::kControlFlow, "take", "which"},
                  {InsertId::kControlFlow, "which", "wait"},
                  {InsertId::kControlFlow, "wait", "tell"},
                  {InsertId::kControlFlow, "tell", "end"},
                  {InsertId::kControlFlow, "which", "drop"},
                  {InsertId::kObjectFlow, "take", "order"},
                  {InsertId::kObjectFlow, "order", "ship"},
                  {InsertId::kInterruptFlow, "tick", "take"},
                  {InsertId::kDependency, "ship", "tell"}}},
        KindCase{"interactionOverview",
                 DiagramKind::InteractionOverview,
                 {{"start", InsertId::kInitialNode, 60, 60, "AX_ControlNodeShape", 1},
                  {"login", InsertId::kInteractionUse, 260, 60, "AX_InteractionUseShape"},
                  {"which", InsertId::kDecisionNode, 260, 200, "AX_ControlNodeShape", 5},
                  {"browse", InsertId::kInteractionUse, 500, 200, "AX_InteractionUseShape"},
                  {"end", InsertId::kActivityFinal, 260, 340, "AX_ControlNodeShape", 3},
                  {"drop", InsertId::kFlowFinal, 700, 200, "AX_ControlNodeShape", 4}},
                 {{InsertId::kControlFlow, "start", "login"},
                  {InsertId::kControlFlow, "login", "which"},
                  {InsertId::kControlFlow, "which", "browse"},
                  {InsertId::kControlFlow, "which", "end"},
                  {InsertId::kInterruptFlow, "browse", "drop"},
                  {InsertId::kDependency, "browse", "login"}}},
        KindCase{"sequence",
                 DiagramKind::Sequence,
                 {{"login", InsertId::kInteractionUse, 260, 200, "AX_InteractionUseShape"},
                  {"logout", InsertId::kInteractionUse, 260, 320, "AX_InteractionUseShape"}},
                 {}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace shelltest
