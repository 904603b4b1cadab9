// A state machine diagram drawn on the real program with every tool of its
// palette, its transitions (and the ones the program refuses), an exit point
// dragged inside its state: each gesture undone and redone restores the
// stored records exactly; saved, reopened and saved again, the diagram part
// of the two files is the same byte for byte. And the sequence diagram's
// state invariant placed onto a lifeline.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_StateDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "model/MPseudoState.h"
#include "platform/FileIo.h"
#include "shapes/AX_ChoiceShape.h"
#include "shapes/AX_ForkShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxLineShape.h"
#include "support/ScriptedDialogs.h"
#include "support/SvgTexts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kUndo = 5007;
constexpr int kRedo = 5008;

struct PlaceStep
{
    const char* name;
    int tool;
    double x;
    double y;
    const char* shapeClass;
    int symbolKind; // 0 for the choice, which has none
};

// "busy" is a large state that the entry and exit points are placed in.
const PlaceStep kPlaces[] = {
    {"start", InsertId::kInitialState, 60, 60, "AX_StateShape", 8},
    {"idle", InsertId::kState, 200, 60, "AX_StateShape", 11},
    {"busy", InsertId::kState, 420, 240, "AX_StateShape", 11},
    {"decide", InsertId::kChoice, 200, 420, "AX_ChoiceShape", 0},
    {"done", InsertId::kFinalState, 60, 420, "AX_StateShape", 9},
    {"shallow", InsertId::kShallowHistory, 700, 60, "AX_StateShape", 10},
    {"deep", InsertId::kDeepHistory, 700, 160, "AX_StateShape", 20},
    {"join", InsertId::kJunction, 700, 300, "AX_StateShape", 22},
    {"stop", InsertId::kTerminate, 700, 420, "AX_StateShape", 29},
};

size_t LineCount(AX_Diagram* shown)
{
    return static_cast<size_t>(std::count_if(
        shown->GetShapeList()->begin(), shown->GetShapeList()->end(),
        [](const wxShape* shape) { return dynamic_cast<const wxLineShape*>(shape) != nullptr; }));
}

// What the diagram draws, figure by figure: its kind, its points and its
// text, in drawing order.
std::vector<std::string> Drawing(AX_Diagram* diagram)
{
    ShapeRecordingDC dc;
    diagram->Redraw(dc);
    std::vector<std::string> figures;
    for (const ShapeDrawOp& op : dc.Ops()) {
        std::string figure = std::to_string(static_cast<int>(op.kind));
        for (const wxPoint& point : op.points)
            figure += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        if (!op.text.empty())
            figure += " '" + op.text.ToStdString() + "'";
        figures.push_back(figure);
    }
    return figures;
}

// The drawing without the figures of one text (a name about to change, whose
// place follows its width).
std::vector<std::string> Without(std::vector<std::string> figures, const wxString& text)
{
    const std::string quoted = "'" + text.ToStdString() + "'";
    std::erase_if(figures, [&quoted](const std::string& figure) {
        return figure.size() >= quoted.size() &&
               figure.compare(figure.size() - quoted.size(), quoted.size(), quoted) == 0;
    });
    return figures;
}

// The texts of a diagram's SVG export, read back with the XML reader.
std::vector<std::string> ExportedTexts(AX_Diagram* diagram, const wxString& path)
{
    std::string bytes;
    if (!diagram->Export(path, "svg", false) || !FileIo::ReadFile(path, bytes))
        return {};
    bool parsed = false;
    return kvtest::SvgTexts(bytes, parsed);
}

class StateMachineDiagram : public Shell
{
protected:
    // Places the shape and checks that one undo takes exactly it away and
    // one redo brings exactly it back.
    wxShape* PlaceAndUndo(AX_Diagram* diagram, int tool, double x, double y,
                          const std::string& name)
    {
        const auto before = StoredRecords(diagram, Models());
        wxShape* shape = PlaceWithTool(diagram, tool, x, y);
        const auto after = StoredRecords(diagram, Models());
        EXPECT_NE(after, before) << name;
        AX_DiagramView* view = diagram->GetDiagramView();
        SendMenu(view->GetFrame(), kUndo);
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << name;
        SendMenu(view->GetFrame(), kRedo);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << name;
        return shape;
    }
    // A drag of the shape with the pointer from its centre to (x, y).
    void Drag(wxShape* shape, double x, double y)
    {
        wxShapeEvtHandler* handler = shape->GetEventHandler();
        const double fromX = shape->GetX();
        const double fromY = shape->GetY();
        handler->OnBeginDragLeft(fromX, fromY, 0, 0);
        handler->OnDragLeft(true, fromX, fromY, 0, 0);
        handler->OnDragLeft(false, fromX, fromY, 0, 0);
        handler->OnDragLeft(true, x, y, 0, 0);
        handler->OnDragLeft(false, x, y, 0, 0);
        handler->OnEndDragLeft(x, y, 0, 0);
    }
};

TEST_F(StateMachineDiagram, EveryToolPlacedUndoneRedoneAndSavedTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::StateMachine, "Lamp");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();

    std::map<std::string, wxShape*> placed;
    for (const PlaceStep& step : kPlaces) {
        wxShape* shape = PlaceAndUndo(diagram, step.tool, step.x, step.y, step.name);
        ASSERT_TRUE(shape) << step.name;
        EXPECT_EQ(wxString(shape->GetClassInfo()->GetClassName()), step.shapeClass)
            << step.name;
        if (auto* state = dynamic_cast<AX_StateShape*>(shape)) {
            EXPECT_EQ(state->GetSymbolKind(), step.symbolKind) << step.name;
            // Pseudostates are unnamed, states get the model's new name.
            MElement* element = Models()->FindElement(state->GetElementUuid());
            ASSERT_TRUE(element) << step.name;
            EXPECT_EQ(element->GetName().empty(), state->IsPseudoState()) << step.name;
        }
        placed[step.name] = shape;
    }
    auto* busy = dynamic_cast<AX_StateShape*>(placed["busy"]);
    ASSERT_TRUE(busy);
    busy->SetSize(200.0, 120.0);

    // Entry and exit points placed inside the state go onto its border.
    for (auto [name, tool, x] : {std::tuple{"entry", InsertId::kEntryPoint, 360.0},
                                 std::tuple{"exit", InsertId::kExitPoint, 470.0}}) {
        auto* point = dynamic_cast<AX_StateShape*>(PlaceAndUndo(diagram, tool, x, 240.0, name));
        ASSERT_TRUE(point) << name;
        EXPECT_EQ(point->GetContainerId(), busy->GetId()) << name;
        EXPECT_NEAR(std::fabs(point->GetX() - busy->GetX()), busy->GetWidth() / 2.0, 1e-6)
            << name;
        EXPECT_NEAR(point->GetY(), busy->GetY(), 1e-6) << name;
        placed[name] = point;
    }
    // The state draws them.
    for (const char* name : {"entry", "exit"}) {
        const auto& inner = busy->GetInnerShapes();
        EXPECT_NE(std::find(inner.begin(), inner.end(), placed[name]), inner.end()) << name;
    }
    // The state did not grow to take them in.
    EXPECT_EQ(busy->GetWidth(), 200.0);

    // Dragged inside its state, the exit point lands on the border along the
    // line from the state's centre; undo puts it back where it was.
    wxShape* exit = placed["exit"];
    const auto beforeDrag = StoredRecords(diagram, Models());
    const double oldX = exit->GetX();
    Drag(exit, busy->GetX() + 10.0, busy->GetY() - 10.0);
    const auto afterDrag = StoredRecords(diagram, Models());
    ASSERT_NE(afterDrag, beforeDrag);
    EXPECT_NE(exit->GetX(), oldX);
    const double left = busy->GetX() - busy->GetWidth() / 2.0;
    const double right = busy->GetX() + busy->GetWidth() / 2.0;
    const double top = busy->GetY() - busy->GetHeight() / 2.0;
    const bool onEdge = std::fabs(exit->GetX() - right) < 1e-6 ||
                        std::fabs(exit->GetY() - top) < 1e-6 ||
                        std::hypot(exit->GetX() - (right - 10.0), exit->GetY() - (top + 10.0)) <
                            10.0 + 1e-6;
    EXPECT_TRUE(onEdge) << exit->GetX() << "," << exit->GetY();
    EXPECT_GT(exit->GetX(), left);
    EXPECT_EQ(dynamic_cast<AX_StateShape*>(exit)->GetContainerId(), busy->GetId());
    SendMenu(view->GetFrame(), kUndo);
    EXPECT_EQ(StoredRecords(diagram, Models()), beforeDrag);
    SendMenu(view->GetFrame(), kRedo);
    EXPECT_EQ(StoredRecords(diagram, Models()), afterDrag);

    // Transitions, each undone and redone.
    const std::pair<const char*, const char*> transitions[] = {
        {"start", "idle"}, {"idle", "busy"},   {"busy", "decide"}, {"decide", "done"},
        {"decide", "join"}, {"join", "idle"}, {"shallow", "busy"}, {"deep", "busy"},
        {"exit", "stop"},  {"idle", "entry"},
    };
    size_t lines = 0;
    for (const auto& [from, to] : transitions) {
        const auto before = StoredRecords(diagram, Models());
        DrawLine(view, InsertId::kTransition, placed[from], placed[to]);
        ASSERT_EQ(LineCount(diagram), ++lines) << from << " -> " << to;
        const auto after = StoredRecords(diagram, Models());
        SendMenu(view->GetFrame(), kUndo);
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << from << " -> " << to;
        SendMenu(view->GetFrame(), kRedo);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << from << " -> " << to;
    }
    // Into an initial state and out of a final one: refused, nothing drawn.
    ThePrompt().ExpectMessage("Cannot create transition to initial state.", "Information");
    DrawLine(view, InsertId::kTransition, placed["idle"], placed["start"]);
    ThePrompt().ExpectMessage("Cannot create transition from final state.", "Information");
    DrawLine(view, InsertId::kTransition, placed["done"], placed["idle"]);
    EXPECT_TRUE(ThePrompt().AllMet());
    EXPECT_EQ(LineCount(diagram), lines);

    // A double click on the state, the initial state, the choice and the
    // exit point opens each one's dialog, here cancelled. Nothing changes.
    const auto beforeEdit = StoredRecords(diagram, Models());
    const std::pair<const char*, const char*> edits[] = {
        {"idle", "State"}, {"start", "Initial state"}, {"decide", "Choice"}, {"exit", "Exit point"}};
    for (const auto& [name, title] : edits) {
        kvtest::ScriptedDialogs dialogs;
        dialogs.Expect(title, [](wxDialog& shown) { kvtest::PressButton(shown, kDialogCancel); });
        wxShape* shape = placed[name];
        shape->GetEventHandler()->OnLeftDoubleClick(shape->GetX(), shape->GetY(), 0, 0);
        EXPECT_EQ(dialogs.Titles().size(), 1u) << name;
        EXPECT_TRUE(ThePrompt().AllMet()) << name;
    }
    EXPECT_EQ(StoredRecords(diagram, Models()), beforeEdit);

    const wxString first = SaveModel("lamp.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved.Contains("statetype"));

    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(LineCount(reopened), lines);
    std::map<int, int> kinds;
    int choices = 0;
    for (wxShape* shape : *reopened->GetShapeList()) {
        if (auto* state = dynamic_cast<AX_StateShape*>(shape))
            ++kinds[state->GetStateType()];
        if (dynamic_cast<AX_ChoiceShape*>(shape))
            ++choices;
    }
    const std::map<int, int> expected{{1, 1}, {2, 2}, {3, 1}, {4, 1}, {6, 1},
                                      {7, 1}, {8, 1}, {9, 1}, {10, 1}};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(choices, 1);
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
}

TEST_F(StateMachineDiagram, SequenceStateToolPlacesAnInvariantOnTheLifeline)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Login");
    ASSERT_TRUE(diagram);
    auto* object = dynamic_cast<AX_ObjectShape*>(
        PlaceWithTool(diagram, InsertId::kObject, 200.0, 60.0));
    ASSERT_TRUE(object);
    auto* invariant = dynamic_cast<AX_StateShape*>(
        PlaceAndUndo(diagram, InsertId::kState, object->GetX() + 12.0, 200.0, "invariant"));
    ASSERT_TRUE(invariant);
    EXPECT_TRUE(invariant->IsInvariant());
    EXPECT_EQ(invariant->GetX(), object->GetX());
    MElement* element = Models()->FindElement(invariant->GetElementUuid());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetName(), "invariant");
    EXPECT_EQ(element->GetKind(), MKind::State);

    const wxString first = SaveModel("login.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    EXPECT_TRUE(saved.Contains("invariant"));
    AX_DiagramManager* diagrams = DiagramManager();
    const wxString uuid = diagram->GetUuid();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    EXPECT_TRUE(DiagramPart(ReadBytes(second)) == saved);
}

// A seeded run of placements, drags and transitions; undoing step by step
// gives back every state the diagram went through, and redoing gives them
// again in order.
TEST_F(StateMachineDiagram, RandomGesturesUndoAndRedoThroughEveryState)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::StateMachine, "Random");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    const int tools[] = {InsertId::kState,        InsertId::kInitialState, InsertId::kFinalState,
                         InsertId::kShallowHistory, InsertId::kDeepHistory, InsertId::kJunction,
                         InsertId::kTerminate,    InsertId::kChoice,       InsertId::kEntryPoint,
                         InsertId::kExitPoint};
    std::mt19937 random(20261219);
    auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    auto coordinate = [&random] { return std::uniform_int_distribution<int>(40, 700)(random); };

    // A big state first, so that points and states land inside it.
    auto* holder = dynamic_cast<AX_StateShape*>(
        PlaceWithTool(diagram, InsertId::kState, 400.0, 400.0));
    ASSERT_TRUE(holder);
    holder->SetSize(300.0, 200.0);
    std::vector<wxShape*> shapes{holder};
    std::vector<std::vector<std::string>> states{StoredRecords(diagram, Models())};
    for (int step = 0; step < 30; ++step) {
        const int action = shapes.size() < 3 ? 0 : pick(3);
        SCOPED_TRACE(testing::Message() << "step " << step << " action " << action);
        if (action == 0) {
            const bool inside = pick(2) == 0;
            const double x = inside ? 300.0 + pick(200) : coordinate();
            const double y = inside ? 330.0 + pick(140) : coordinate();
            wxShape* shape = PlaceWithTool(diagram, tools[pick(std::size(tools))], x, y);
            if (!shape)
                continue; // on another shape: the click selects it
            shapes.push_back(shape);
        } else if (action == 1) {
            // Top-level shapes move about left of the big state; the fitting
            // of containers to shapes moved into them is not what this
            // run is about.
            wxShape* shape = shapes[static_cast<size_t>(pick(static_cast<int>(shapes.size())))];
            auto* node = dynamic_cast<AX_MShape*>(shape);
            if (shape == holder || !node || !node->GetContainerId().empty())
                continue;
            Drag(shape, 40 + pick(160), coordinate());
        } else {
            wxShape* from = shapes[static_cast<size_t>(pick(static_cast<int>(shapes.size())))];
            wxShape* to = shapes[static_cast<size_t>(pick(static_cast<int>(shapes.size())))];
            auto* source = dynamic_cast<AX_StateShape*>(from);
            auto* target = dynamic_cast<AX_StateShape*>(to);
            if (from == to || (target && target->GetStateType() == AX_StateShape::kInitial) ||
                (source && source->GetStateType() == AX_StateShape::kFinal))
                continue;
            const size_t lines = LineCount(diagram);
            DrawLine(view, InsertId::kTransition, from, to);
            if (LineCount(diagram) != lines + 1)
                continue;
        }
        const auto now = StoredRecords(diagram, Models());
        if (now != states.back())
            states.push_back(now);
    }
    ASSERT_GT(states.size(), 10u);
    for (size_t i = states.size() - 1; i > 0; --i) {
        SendMenu(view->GetFrame(), kUndo);
        ASSERT_EQ(StoredRecords(diagram, Models()), states[i - 1]) << "undo to state " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        SendMenu(view->GetFrame(), kRedo);
        ASSERT_EQ(StoredRecords(diagram, Models()), states[i]) << "redo to state " << i;
    }
    Models()->SetModified(false);
}

// Fork and join bars on the two kinds whose palettes have them: placed in
// both orientations, undone and redone, joined by a control flow, saved and
// reopened with their orientation and length.
TEST_F(StateMachineDiagram, ForkBarsArePlacedConnectedAndKeptInBothOrientations)
{
    ASSERT_TRUE(StartQuietly());
    for (int kind : {DiagramKind::Activity, DiagramKind::InteractionOverview}) {
        SCOPED_TRACE(kind);
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), kind, "Flow");
        ASSERT_TRUE(diagram);
        auto* horizontal = dynamic_cast<AX_ForkShape*>(
            PlaceAndUndo(diagram, InsertId::kHorizontalForkNode, 200.0, 100.0, "horizontal"));
        auto* vertical = dynamic_cast<AX_ForkShape*>(
            PlaceAndUndo(diagram, InsertId::kVerticalForkNode, 400.0, 300.0, "vertical"));
        ASSERT_TRUE(horizontal);
        ASSERT_TRUE(vertical);
        EXPECT_FALSE(horizontal->IsVertical());
        EXPECT_TRUE(vertical->IsVertical());
        MElement* element = Models()->FindElement(vertical->GetElementUuid());
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetKind(), MKind::ControlNode);
        EXPECT_TRUE(element->GetName().empty());

        const size_t before = LineCount(diagram);
        DrawLine(diagram->GetDiagramView(), InsertId::kControlFlow, horizontal, vertical);
        EXPECT_EQ(LineCount(diagram), before + 1);

        const auto records = StoredRecords(diagram, Models());
        std::vector<std::string> forks;
        for (const std::string& record : records)
            if (record.rfind("AX_ForkShape|", 0) == 0)
                forks.push_back(record.substr(record.find("forkdata=")));
        ASSERT_EQ(forks.size(), 2u);
        EXPECT_EQ(forks[0].substr(0, 32), "forkdata=orientation=1;length=34");
        EXPECT_EQ(forks[1].substr(0, 32), "forkdata=orientation=2;length=34");
    }
    const wxString first = SaveModel("flows.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    std::vector<MElement*> stored;
    Models()->GetModel()->CollectDiagrams(0, stored);
    ASSERT_EQ(stored.size(), 2u);
    for (MElement* shown : stored)
        ASSERT_TRUE(DiagramManager()->OpenDiagram(shown->GetUuid()));
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    EXPECT_TRUE(DiagramPart(ReadBytes(second)) == saved);
}

// A state holding a state, and that one another: renaming the outer one or
// the middle one through its dialog changes the name it shows and nothing
// else of the drawing or of the exported picture; undo and redo give back
// the drawings before and after.
TEST_F(StateMachineDiagram, RenamingAContainerInItsDialogKeepsItsInnerStatesDrawn)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::StateMachine, "Oven");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    auto* outer = dynamic_cast<AX_StateShape*>(PlaceWithTool(diagram, InsertId::kState, 320, 260));
    ASSERT_TRUE(outer);
    outer->SetSize(360.0, 260.0);
    auto* middle = dynamic_cast<AX_StateShape*>(PlaceWithTool(diagram, InsertId::kState, 320, 280));
    ASSERT_TRUE(middle);
    ASSERT_EQ(middle->GetContainerId(), outer->GetId());
    middle->SetSize(200.0, 140.0);
    auto* inner = dynamic_cast<AX_StateShape*>(PlaceWithTool(diagram, InsertId::kState, 320, 300));
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->GetContainerId(), middle->GetId());
    // Names of their own, so that each text of the drawing is one state's.
    const std::pair<AX_StateShape*, const char*> named[] = {
        {outer, "Kitchen"}, {middle, "Working"}, {inner, "Warming"}};
    for (const auto& [state, name] : named)
        Models()->FindElement(state->GetElementUuid())->SetName(name, true);
    // Nothing selected: the handles of a selection are not what is compared.
    view->SelectAll(false);
    diagram->Refresh(true);
    const wxString innerName = Models()->FindElement(inner->GetElementUuid())->GetName();

    const std::pair<AX_StateShape*, const char*> renames[] = {{outer, "Oven"}, {middle, "Heating"}};
    for (const auto& [container, name] : renames) {
        SCOPED_TRACE(name);
        const wxString oldName = Models()->FindElement(container->GetElementUuid())->GetName();
        const std::vector<std::string> before = Drawing(diagram);
        ASSERT_NE(Without(before, innerName), before) << "the inner state's name is drawn";
        const auto exportedBefore = ExportedTexts(diagram, m_home.File("before.svg"));
        ASSERT_NE(std::find(exportedBefore.begin(), exportedBefore.end(), innerName.ToStdString()),
                  exportedBefore.end());

        kvtest::ScriptedDialogs dialogs;
        dialogs.Expect("State", [name](wxDialog& shown) {
            dynamic_cast<AX_StateDialog&>(shown).GetGeneralPage()->name->SetValue(name);
            kvtest::PressButton(shown, kDialogOK);
        });
        container->GetEventHandler()->OnLeftDoubleClick(container->GetX(), container->GetY(), 0, 0);
        ASSERT_EQ(Models()->FindElement(container->GetElementUuid())->GetName(), name);

        const std::vector<std::string> after = Drawing(diagram);
        EXPECT_EQ(Without(after, name), Without(before, oldName));
        EXPECT_NE(after, before);
        auto exportedAfter = ExportedTexts(diagram, m_home.File("after.svg"));
        std::replace(exportedAfter.begin(), exportedAfter.end(), std::string(name),
                     oldName.ToStdString());
        EXPECT_EQ(exportedAfter, exportedBefore);

        SendMenu(view->GetFrame(), kUndo);
        EXPECT_EQ(Drawing(diagram), before);
        SendMenu(view->GetFrame(), kRedo);
        EXPECT_EQ(Drawing(diagram), after);
    }
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
