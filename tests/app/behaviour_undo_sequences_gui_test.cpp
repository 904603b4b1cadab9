// Seeded sequences of a user's edits on the real program's behaviour
// diagrams, each step one undoable command: on a state machine, states
// placed at the top and inside other states (nested two deep), containers
// grown, states renamed in their dialog, moved and joined by transitions;
// on an activity diagram, lanes and actions placed, actions and lanes
// dragged, the diagram laid out, flows drawn; on a sequence diagram, objects
// placed and dragged onto their neighbours (which pushes them aside with
// their bars), messages, calls and self calls drawn, and combined fragments
// placed, given operands and losing them again in their dialog, resized by
// their handle, with messages moved into their operands. After each step the
// model, the stored layout and what the diagram draws (every text, the inner
// states' names and the operands' guards included) are taken down; then
// everything is undone, step by step, and redone, each state compared with
// the one taken down.
//
// A failing sequence prints its seed and steps; KV_UNDO_SEED=<seed> runs that
// one seed alone.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_FragmentDialog.h"
#include "dialogs/AX_StateDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MContainer.h"
#include "model/MDiagramKind.h"
#include "model/MElement.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// Sequences run by default for each kind, seeds 1 up to this.
constexpr unsigned kSeeds = 8;

// What a user can check of a diagram: lines of text that must be equal, and
// the points of each line (by its id), which may move a little: a line
// finds its ends afresh from where they were each time a shape at either
// end changes (two rounds towards the other end), so after a rounded state
// grows and shrinks back, or moves and comes back, its ends may stand up to
// a unit from where they stood before.
struct Snapshot
{
    std::vector<std::string> lines;
    std::map<std::string, std::vector<double>> points;
};

// The record without its line's points and own position (the middle of
// its ends), which go into `points` under the line's id.
std::string TakePoints(std::string record, std::map<std::string, std::vector<double>>& points)
{
    const size_t list = record.find("|controlpoints=");
    if (list == std::string::npos)
        return record;
    const size_t idStart = record.find('|') + 1;
    const std::string id = record.substr(idStart, record.find('|', idStart) - idStart);
    const size_t end = record.find('|', list + 1);
    std::vector<double>& values = points[id];
    for (size_t i = list + 15; i < end;) {
        const char c = record[i];
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '-' && i + 1 < end && std::isdigit(static_cast<unsigned char>(record[i + 1])))) {
            size_t used = 0;
            values.push_back(std::stod(record.substr(i, end - i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    // The numbers of the point names (p0, p1 ...) come first in each pair.
    record.replace(list, end - list, "|controlpoints");
    const size_t geometry = record.find('|', record.find('|', idStart) + 1) + 1;
    record.replace(geometry, record.find('|', geometry) - geometry, "line");
    return record;
}

class BehaviourUndoSequences : public Shell
{
protected:
    void TearDown() override
    {
        if (m_shell && Models() && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }

    AX_DiagramView* View() const { return m_diagram->GetDiagramView(); }

    template <class T>
    std::vector<T*> Shapes() const
    {
        std::vector<T*> found;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (auto* typed = dynamic_cast<T*>(shape); typed && IsPrimaryShape(shape))
                found.push_back(typed);
        return found;
    }

    // Every element under the root with its kind, owner and name, the
    // stored layout, and every text the diagram draws (sorted: the drawing
    // order of equal shapes is not what is compared).
    Snapshot Take() const
    {
        Snapshot shot;
        std::vector<std::string>& lines = shot.lines;
        std::function<void(const MElement*)> collect = [&](const MElement* element) {
            std::ostringstream line;
            line << "element " << element->GetUuid() << " kind " << element->GetKind()
                 << " owner " << element->GetOwnerUuid() << " name '" << element->GetName()
                 << "'";
            lines.push_back(line.str());
            if (auto* container = dynamic_cast<const MContainer*>(element))
                for (const ChildList* list :
                     {&container->m_members, &container->m_relationships, &container->m_ports})
                    for (const MElement* child : *list)
                        collect(child);
        };
        collect(Models()->GetModel()->GetRoot());
        std::sort(lines.begin(), lines.end());
        for (const std::string& record : StoredRecords(m_diagram, Models()))
            lines.push_back("record " + TakePoints(record, shot.points));
        ShapeRecordingDC dc;
        m_diagram->Redraw(dc);
        std::vector<std::string> texts;
        for (const ShapeDrawOp& op : dc.Ops()) {
            if (!op.text.empty())
                texts.push_back("draws '" + op.text.ToStdString() + "'");
            // The bars of the lifelines, where they are drawn: kept by the
            // lifelines beside the records.
            if (op.kind == ShapeDrawOp::Kind::Rectangle && op.points.size() == 1 &&
                op.size.x == static_cast<int>(AX_LifeLineShape::kBarWidth + 0.5))
                texts.push_back("draws a bar at " + std::to_string(op.points[0].x) + "," +
                                std::to_string(op.points[0].y) + " of " +
                                std::to_string(op.size.y));
        }
        std::sort(texts.begin(), texts.end());
        lines.insert(lines.end(), texts.begin(), texts.end());
        return shot;
    }

    // What differs from the snapshot taken down before, one line each.
    std::string Compare(const Snapshot& expected) const
    {
        const Snapshot actual = Take();
        std::string out = Differences(expected.lines, actual.lines);
        for (const auto& [id, points] : expected.points) {
            const auto found = actual.points.find(id);
            if (found == actual.points.end())
                continue;
            bool near = found->second.size() == points.size();
            for (size_t i = 0; near && i < points.size(); ++i)
                near = std::fabs(found->second[i] - points[i]) <= 1.0;
            if (!near)
                out += "  line " + id + " has other points\n";
        }
        return out;
    }

    // The button pressed at (fromX, fromY) on a shape, the pointer moved by
    // (dx, dy) in four steps and let go there.
    void Drag(double fromX, double fromY, double dx, double dy) const
    {
        DragOnCanvas(m_diagram, wxRealPoint(fromX, fromY), wxRealPoint(fromX + dx, fromY + dy), 4);
    }

    void Redraw() const
    {
        ShapeRecordingDC dc;
        m_diagram->Redraw(dc);
    }

    // The one "Size" command the sizing gesture submits.
    void Grow(wxShape* shape, double width, double height)
    {
        wxShape* copy = shape->CreateNewCopy(true, true);
        copy->SetSize(width, height, true);
        View()->GetCommandProcessor()->Submit(
            new AX_DiagramCommand("Size", m_diagram, new AX_CommandState(kStateSize, copy, shape),
                                  true),
            true);
        m_diagram->Refresh(true);
    }

    template <class T>
    T* Pick(std::mt19937& random, const std::vector<T*>& from)
    {
        if (from.empty())
            return nullptr;
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    static int Between(std::mt19937& random, int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(random);
    }

    // --- the state machine's steps ---

    std::string StateStep(std::mt19937& random)
    {
        const auto states = Shapes<AX_StateShape>();
        switch (states.empty() ? 0 : Between(random, 0, 5)) {
        case 0: {
            // A new state at the top, in a free column of the first row.
            const double x = 150.0 + 320.0 * static_cast<double>(states.size() % 3);
            const double y = 160.0 + 320.0 * static_cast<double>(states.size() / 3 % 2);
            if (!PlaceWithTool(m_diagram, InsertId::kState, x, y))
                return std::string();
            return "place a state at " + std::to_string(int(x)) + "," + std::to_string(int(y));
        }
        case 1: {
            // A state inside one that has room: it nests there.
            AX_StateShape* holder = Pick(random, states);
            if (!holder || holder->GetWidth() < 200.0)
                return std::string();
            const size_t held = holder->GetInnerShapes().size();
            const double x = holder->GetX() - 40.0 + 80.0 * static_cast<double>(held % 2);
            const double y = holder->GetY() + 10.0;
            wxShape* placed = PlaceWithTool(m_diagram, InsertId::kState, x, y);
            if (!placed)
                return std::string();
            return "place a state inside " + holder->GetId().ToStdString();
        }
        case 2: {
            AX_StateShape* state = Pick(random, states);
            if (!state->GetContainerId().empty() || state->GetWidth() > 200.0)
                return std::string();
            Grow(state, 260.0, 200.0);
            return "grow " + state->GetId().ToStdString();
        }
        case 3: {
            AX_StateShape* state = Pick(random, states);
            const wxString name = wxString::Format("Renamed%d", ++m_renames);
            kvtest::ScriptedDialogs dialogs;
            dialogs.Expect("State", [name](wxDialog& shown) {
                dynamic_cast<AX_StateDialog&>(shown).GetGeneralPage()->name->SetValue(name);
                kvtest::PressButton(shown, kDialogOK);
            });
            state->GetEventHandler()->OnLeftDoubleClick(state->GetX(), state->GetY(), 0, 0);
            return "rename " + state->GetId().ToStdString() + " to " + name.ToStdString();
        }
        case 4: {
            // A top-level state moved a little within its place: its inner
            // states go along.
            AX_StateShape* state = Pick(random, states);
            if (!state->GetContainerId().empty())
                return std::string();
            View()->SelectAll(false);
            // Pressed on its top band, clear of the states inside.
            Drag(state->GetX(), state->GetY() - state->GetHeight() / 2.0 + 6.0,
                 Between(random, -2, 2) * 10.0, Between(random, -2, 2) * 10.0);
            return "move " + state->GetId().ToStdString();
        }
        default: {
            AX_StateShape* from = Pick(random, states);
            AX_StateShape* to = Pick(random, states);
            if (from == to || from->GetContainerId() == to->GetId() ||
                to->GetContainerId() == from->GetId())
                return std::string();
            View()->SelectAll(false);
            DrawLine(View(), InsertId::kTransition, from, to);
            return "transition " + from->GetId().ToStdString() + " to " + to->GetId().ToStdString();
        }
        }
    }

    // --- the activity diagram's steps ---

    std::string ActivityStep(std::mt19937& random)
    {
        const auto lanes = Shapes<AX_SwimlaneShape>();
        std::vector<AX_MShape*> actions = Shapes<AX_MShape>();
        switch (Between(random, 0, 5)) {
        case 0: {
            if (lanes.size() >= 3)
                return std::string();
            const double x = 260.0 + 260.0 * static_cast<double>(lanes.size());
            if (!PlaceWithTool(m_diagram, InsertId::kSwimlane, x, 300))
                return std::string();
            return "place a lane at " + std::to_string(int(x));
        }
        case 1: {
            const double x = 70.0 + 65.0 * Between(random, 0, 12);
            const double y = 120.0 + 100.0 * Between(random, 0, 6);
            if (!PlaceWithTool(m_diagram, InsertId::kAction, x, y))
                return std::string();
            return "place an action at " + std::to_string(int(x)) + "," + std::to_string(int(y));
        }
        case 2: {
            AX_MShape* action = Pick(random, actions);
            if (!action)
                return std::string();
            View()->SelectAll(false);
            Drag(action->GetX(), action->GetY(), Between(random, -3, 3) * 20.0,
                 Between(random, -3, 3) * 20.0);
            return "move " + action->GetId().ToStdString();
        }
        case 3: {
            AX_SwimlaneShape* lane = Pick(random, lanes);
            if (!lane)
                return std::string();
            View()->SelectAll(false);
            Drag(lane->GetX(), 100.0, Between(random, -2, 2) * 20.0, 0.0);
            return "move lane " + lane->GetId().ToStdString();
        }
        case 4: {
            if (actions.size() < 2)
                return std::string();
            View()->SelectAll(false);
            ThePrompt().ExpectMessage("Ready to layout diagram elements?\n", "Layout diagram",
                                      wxOK);
            SendMenu(Frame(), CommandId::kLayoutDiagram);
            ThePrompt().VerifyAndClear();
            return "layout";
        }
        default: {
            AX_MShape* from = Pick(random, actions);
            AX_MShape* to = Pick(random, actions);
            if (!from || from == to)
                return std::string();
            View()->SelectAll(false);
            DrawLine(View(), InsertId::kControlFlow, from, to);
            return "flow " + from->GetId().ToStdString() + " to " + to->GetId().ToStdString();
        }
        }
    }

    // --- the sequence diagram's steps ---

    // The fragment's operands text with one guard more, or without its
    // last operand (a line holding only "." parts two operands).
    static wxString OperandsText(const AX_FragmentShape& fragment, int guard, bool add)
    {
        std::vector<wxString> operands(1);
        for (const wxString& line : wxSplit(fragment.GetOperandsText(), '\n', '\0')) {
            if (line == ".")
                operands.emplace_back();
            else
                operands.back() += line;
        }
        if (add)
            operands.push_back(wxString::Format("[g%d]", guard));
        else if (operands.size() > 1)
            operands.pop_back();
        wxString text;
        for (size_t i = 0; i < operands.size(); ++i)
            text += (i ? "\n.\n" : "") + operands[i];
        return text;
    }

    // Opens the fragment's dialog with a double click on its top edge and
    // confirms the operands text there.
    void EditOperands(AX_FragmentShape* fragment, const wxString& text)
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.Expect("Combined fragment", [text](wxDialog& shown) {
            dynamic_cast<AX_FragmentDialog&>(shown).GetGeneralPage()->operands->SetValue(text);
            kvtest::PressButton(shown, kDialogOK);
        });
        fragment->GetEventHandler()->OnLeftDoubleClick(
            fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0, 0, 0);
    }

    std::string FragmentStep(std::mt19937& random)
    {
        const auto fragments = Shapes<AX_FragmentShape>();
        const auto objects = Shapes<AX_ObjectShape>();
        AX_FragmentShape* fragment = Pick(random, fragments);
        switch (fragments.empty() ? 0 : Between(random, 0, 4)) {
        case 0: {
            // Across the first two lifelines, below the objects.
            if (fragments.size() >= 2)
                return std::string();
            const double x = objects[0]->GetX() - 40.0;
            const double y = 150.0 + 160.0 * static_cast<double>(fragments.size());
            View()->SelectAll(false);
            if (!PlaceWithTool(m_diagram, InsertId::kCombinedFragment, x, y))
                return std::string();
            Redraw();
            return "place a fragment at " + std::to_string(int(x)) + "," + std::to_string(int(y));
        }
        case 1: {
            if (fragment->GetOperands().GetCount() >= 4)
                return std::string();
            EditOperands(fragment, OperandsText(*fragment, ++m_guards, true));
            Redraw();
            return "add an operand to " + fragment->GetId().ToStdString();
        }
        case 2: {
            if (fragment->GetOperands().GetCount() < 2)
                return std::string();
            EditOperands(fragment, OperandsText(*fragment, 0, false));
            Redraw();
            return "delete the last operand of " + fragment->GetId().ToStdString();
        }
        case 3: {
            // The lower right handle of the selected fragment dragged.
            View()->SelectAll(false);
            const double top = fragment->GetY() - fragment->GetHeight() / 2.0;
            SendMouse(m_diagram, wxEVT_LEFT_DOWN, fragment->GetX(), top + 1.0, true);
            SendMouse(m_diagram, wxEVT_LEFT_UP, fragment->GetX(), top + 1.0, false);
            Redraw();
            wxControlPoint* handle = nullptr;
            for (wxControlPoint* point : fragment->GetControlPoints())
                if (point->m_xoffset > 0 && point->m_yoffset > 0)
                    handle = point;
            if (!handle)
                return std::string();
            const wxRealPoint at(fragment->GetX() + handle->m_xoffset,
                                 fragment->GetY() + handle->m_yoffset);
            Drag(at.x, at.y, Between(random, -4, 4) * 10.0, Between(random, -2, 4) * 10.0);
            View()->SelectAll(false);
            Redraw();
            return "resize " + fragment->GetId().ToStdString();
        }
        default: {
            // A message dragged up or down to just below one operand's guard.
            std::vector<AX_MessageShape*> messages = Shapes<AX_MessageShape>();
            AX_MessageShape* message = Pick(random, messages);
            const auto& operands = fragment->GetOperands();
            if (!message || operands.GetCount() == 0)
                return std::string();
            AX_IconLabelShape* guard =
                operands[Between(random, 0, operands.GetCount() - 1)].label;
            if (!guard)
                return std::string();
            const double y = guard->GetY() + guard->GetHeight() / 2.0 + 10.0;
            View()->SelectAll(false);
            wxShapeEvtHandler* handler = message->GetEventHandler();
            const double x = message->GetX();
            handler->OnBeginDragLeft(x, message->GetY(), 0, 0);
            handler->OnDragLeft(true, x, (message->GetY() + y) / 2.0, 0, 0);
            handler->OnDragLeft(true, x, y, 0, 0);
            handler->OnEndDragLeft(x, y, 0, 0);
            View()->SelectAll(false);
            Redraw();
            return "move message " + message->GetId().ToStdString() + " into an operand of " +
                   fragment->GetId().ToStdString();
        }
        }
    }

    std::string SequenceStep(std::mt19937& random)
    {
        const auto objects = Shapes<AX_ObjectShape>();
        if (objects.size() >= 2 && Between(random, 0, 2) == 0)
            return FragmentStep(random);
        switch (objects.size() < 2 ? 0 : Between(random, 0, 3)) {
        case 0: {
            if (objects.size() >= 5)
                return std::string();
            const double x = 100.0 + 170.0 * static_cast<double>(objects.size());
            if (!PlaceWithTool(m_diagram, InsertId::kObject, x, 60))
                return std::string();
            Redraw();
            return "place an object at " + std::to_string(int(x));
        }
        case 1:
        case 2: {
            // Dropped beside or onto a neighbour: the lifelines keep apart,
            // pushing the ones in the way.
            AX_ObjectShape* object = Pick(random, objects);
            AX_ObjectShape* near = Pick(random, objects);
            if (object == near)
                return std::string();
            View()->SelectAll(false);
            Drag(object->GetX(), object->GetY(),
                 near->GetX() + Between(random, -3, 3) * 10.0 - object->GetX(), 0.0);
            Redraw();
            return "move " + object->GetId().ToStdString() + " near " + near->GetId().ToStdString();
        }
        default: {
            // An asynchronous message, a call (which opens a bar on its
            // target) or a self call (a bar within a bar).
            AX_ObjectShape* from = Pick(random, objects);
            AX_ObjectShape* to = Pick(random, objects);
            const int tools[] = {InsertId::kAsynchMessage, InsertId::kMessage,
                                 InsertId::kMessageToSelf};
            const int tool = tools[Between(random, 0, 2)];
            if (tool == InsertId::kMessageToSelf)
                to = from;
            if ((from == to) != (tool == InsertId::kMessageToSelf) || !from->GetLifeline())
                return std::string();
            const double y = 140.0 + 40.0 * static_cast<double>(m_messages++ % 8);
            View()->SelectAll(false);
            SendMenu(View()->GetFrame(), tool);
            wxShapeEvtHandler* handler = from->GetLifeline()->GetEventHandler();
            handler->OnBeginDragLeft(from->GetX(), y, 0, 0);
            handler->OnDragLeft(true, to->GetX(), y, 0, 0);
            handler->OnEndDragLeft(to->GetX(), y, 0, 0);
            // A refused message leaves the tool chosen: the user picks the
            // pointer again before dragging shapes.
            ShapeShell().ResetTool();
            Redraw();
            const char* kind = tool == InsertId::kMessage         ? "call "
                               : tool == InsertId::kMessageToSelf ? "self call "
                                                                  : "message ";
            return kind + from->GetId().ToStdString() + " to " + to->GetId().ToStdString();
        }
        }
    }

    // Runs one seeded sequence on a new diagram of the kind; the failure
    // text (seed, steps and what differed), empty when it passed.
    std::string RunSequence(int kind, unsigned seed)
    {
        m_diagram = NewDiagramFromMenu(Frame(), kind, wxString::Format("Seed%u", seed));
        if (!m_diagram)
            return "no diagram";
        std::mt19937 random(seed);
        const int count = Between(random, 12, 20);
        std::vector<std::string> steps;
        std::vector<Snapshot> shots{Take()};
        auto report = [&](const std::string& what) {
            std::ostringstream out;
            out << DiagramKindName(kind) << " seed " << seed << " (KV_UNDO_SEED=" << seed
                << "): " << what << "\nsteps:\n";
            for (size_t i = 0; i < steps.size(); ++i)
                out << "  " << i + 1 << ". " << steps[i] << "\n";
            return out.str();
        };
        for (int tries = 0; static_cast<int>(steps.size()) < count && tries < 200; ++tries) {
            const AX_DiagramCommand* before = View()->GetCommandProcessor()->GetCurrentCommand();
            std::string step;
            if (kind == DiagramKind::StateMachine)
                step = StateStep(random);
            else if (kind == DiagramKind::Activity)
                step = ActivityStep(random);
            else
                step = SequenceStep(random);
            if (step.empty())
                continue;
            // A step that was refused or changed nothing made no command.
            if (View()->GetCommandProcessor()->GetCurrentCommand() == before)
                continue;
            if (!ThePrompt().AllMet())
                return report("a prompt was left at step " + step);
            steps.push_back(step);
            shots.push_back(Take());
        }
        for (size_t i = steps.size(); i-- > 0;) {
            SendMenu(View()->GetFrame(), DiagramCommand::Undo);
            if (const std::string wrong = Compare(shots[i]); !wrong.empty())
                return report("undoing step " + std::to_string(i + 1) + ":\n" + wrong);
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            SendMenu(View()->GetFrame(), DiagramCommand::Redo);
            if (const std::string wrong = Compare(shots[i + 1]); !wrong.empty())
                return report("redoing step " + std::to_string(i + 1) + ":\n" + wrong);
        }
        return std::string();
    }

    void RunAll(int kind)
    {
        ASSERT_TRUE(StartQuietly());
        const std::vector<unsigned> seeds = UndoSeeds(kSeeds);
        ASSERT_FALSE(seeds.empty()) << "KV_UNDO_SEED is no number";
        for (unsigned seed : seeds) {
            const std::string failure = RunSequence(kind, seed);
            ASSERT_TRUE(failure.empty()) << failure;
        }
    }

    AX_Diagram* m_diagram = nullptr;
    int m_renames = 0;
    int m_messages = 0;
    int m_guards = 0;
};

TEST_F(BehaviourUndoSequences, NestedStatesRenamedGrownAndMovedUndoAndRedoThroughEveryStep)
{
    RunAll(DiagramKind::StateMachine);
}

TEST_F(BehaviourUndoSequences, LanesActionsAndLayoutsUndoAndRedoThroughEveryStep)
{
    RunAll(DiagramKind::Activity);
}

TEST_F(BehaviourUndoSequences, LifelinesPushedAsideUndoAndRedoThroughEveryStep)
{
    RunAll(DiagramKind::Sequence);
}

} // namespace
} // namespace shelltest
