// Seeded sequences of a user's class-diagram edits on the real program:
// classes and interfaces placed, renamed through the model tree and through
// the model, moved, resized, joined by relationship lines, shapes and lines
// deleted, and classes copied into a package by a Ctrl+drag in the model
// tree. After each step the model's elements and the diagram's stored
// layout are taken down; then everything is undone, step by step back to
// the empty diagram, and redone, step by step forward, each state compared
// with the one taken down. A rename, in the tree or as the tree's step
// without its item, is one step of the diagram's history like the others:
// undo gives back the old name, redo the new one, and the tree, the shapes
// and the model agree on it after each step.
//
// A failing sequence prints its seed and steps; KV_UNDO_SEED=<seed> runs that
// one seed alone.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MContainer.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "model/MPackage.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_ModelStates.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kInsertClass = 120;
constexpr int kInsertInterface = 121;
constexpr int kDependencyTool = 160;
constexpr int kAssociationTool = 161;
constexpr int kGeneralizationTool = 164;
constexpr int kRealizationTool = 165;
// Shapes are placed in the cells of a grid, one to a cell, and stay there.
constexpr double kCellWidth = 220.0;
constexpr double kCellHeight = 150.0;
constexpr int kColumns = 4;
constexpr int kRows = 4;
// Sequences run by default, seeds 1 up to this.
constexpr unsigned kSeeds = 24;

// The model and the diagram as a user could check them: every element with
// its kind, owner, stereotype, links and ends (names kept apart, each
// compared by its uuid), and
// the diagram's layout records as saved, with the texts each shape shows.
struct Snapshot
{
    std::vector<std::string> elements;
    std::vector<std::string> layout;
    std::map<std::string, std::string> names;
};

class UndoSequences : public Shell
{
protected:
    void TearDown() override
    {
        if (m_shell && Models() && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }

    AX_ProjectTree* Tree() const { return Frame()->GetPanes()->GetTree(); }
    AX_DiagramView* View() const { return m_diagram->GetDiagramView(); }

    // The element shapes and the lines on the diagram, in drawing order.
    std::vector<AX_ElementShape*> Boxes() const
    {
        std::vector<AX_ElementShape*> boxes;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (auto* box = dynamic_cast<AX_ElementShape*>(shape); box && IsPrimaryShape(shape))
                boxes.push_back(box);
        return boxes;
    }
    std::vector<AX_MLineShape*> Lines() const
    {
        std::vector<AX_MLineShape*> lines;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (auto* line = dynamic_cast<AX_MLineShape*>(shape); line && IsPrimaryShape(shape))
                lines.push_back(line);
        return lines;
    }

    // The elements a user may rename: the classes, interfaces and
    // relationships the sequence made, whether shown or not.
    std::vector<MElement*> Renamable() const
    {
        std::vector<MElement*> found;
        for (const wxString& uuid : m_made)
            if (MElement* element = Models()->FindElement(uuid))
                found.push_back(element);
        return found;
    }

    void Collect(const MElement* element, Snapshot& shot) const
    {
        std::vector<std::string> links;
        for (const auto& link : element->m_links)
            links.push_back(wxString(link).ToStdString());
        std::sort(links.begin(), links.end());
        std::ostringstream line;
        line << element->GetUuid() << " kind " << element->GetKind() << " owner "
             << element->GetOwnerUuid() << " stereotype '" << element->m_stereotype << "' links";
        for (const std::string& link : links)
            line << " " << link;
        if (auto* directed = dynamic_cast<const MDirectedRelationship*>(element))
            line << " from " << directed->m_sourceUuid << " to " << directed->m_targetUuid;
        shot.elements.push_back(line.str());
        shot.names[element->GetUuid().ToStdString()] = element->GetName().ToStdString();
        if (auto* container = dynamic_cast<const MContainer*>(element))
            for (const ChildList* list :
                 {&container->m_members, &container->m_relationships, &container->m_ports})
                for (const MElement* child : *list)
                    Collect(child, shot);
    }

    // The texts a shape shows but its element's name, which is compared on
    // its own (a line shows no name while it has none).
    std::string ShownTexts(wxShape* shape) const
    {
        wxString name;
        if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
            if (MElement* element = Models()->FindElement(node->GetElementUuid()))
                name = element->GetName();
        } else if (auto* line = dynamic_cast<AX_MLineShape*>(shape)) {
            if (MElement* element = Models()->FindElement(line->GetElementUuid()))
                name = element->GetName();
        }
        std::string texts;
        for (int index = 0; index < shape->GetNumberOfTextRegions(); ++index)
            for (const wxShapeTextLine& text : shape->GetRegion(index)->GetFormattedText())
                if (name.empty() || text.GetText() != name)
                    texts += " [" + text.GetText().ToStdString() + "]";
        return texts;
    }

    Snapshot Take() const
    {
        Snapshot shot;
        Collect(Models()->GetModel()->GetRoot(), shot);
        std::sort(shot.elements.begin(), shot.elements.end());
        // A record's name tag is its element's name, compared on its own.
        // A line's own position is the middle of its points, which are
        // compared; computed again after an undo it may round the other way.
        for (std::string record : StoredRecords(m_diagram, Models())) {
            const size_t start = record.find('|', record.find('|') + 1) + 1;
            const size_t geometry = record.find('|', start) + 1;
            const std::string uuid = record.substr(start, geometry - 1 - start);
            if (record.find("|controlpoints=") != std::string::npos)
                record.replace(geometry, record.find('|', geometry) - geometry, "line");
            if (MElement* element = Models()->FindElement(uuid)) {
                const std::string tag = "|name=" + element->GetName().ToStdString() + "|";
                if (const size_t at = record.find(tag); at != std::string::npos)
                    record.replace(at, tag.size(), "|");
            }
            shot.layout.push_back(record);
        }
        std::vector<std::string> shown;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (IsPrimaryShape(shape))
                shown.push_back("shows " + shape->GetId().ToStdString() + ShownTexts(shape));
        std::sort(shown.begin(), shown.end());
        shot.layout.insert(shot.layout.end(), shown.begin(), shown.end());
        return shot;
    }

    // The tree, the diagram and the model agree on every name: each shape of
    // a named element shows the name, each tree item of it carries it.
    std::string Disagreements() const
    {
        std::ostringstream out;
        for (AX_ElementShape* box : Boxes()) {
            MElement* element = Models()->FindElement(box->GetElementUuid());
            if (!element) {
                out << "  shape " << box->GetId() << " shows no element\n";
                continue;
            }
            // A shape in icon mode shows its name on its label.
            wxShape* named = box;
            int region = AX_ElementShape::kNameRegion;
            if (box->GetIconMode() && box->GetNameLabel()) {
                named = box->GetNameLabel();
                region = 0;
            }
            bool shown = false;
            if (wxShapeRegion* texts = named->GetRegion(region))
                for (const wxShapeTextLine& text : texts->GetFormattedText())
                    shown = shown || text.GetText() == element->GetName();
            if (!shown)
                out << "  shape " << box->GetId() << " does not show '" << element->GetName()
                    << "'\n";
        }
        for (AX_MLineShape* line : Lines())
            if (!Models()->FindElement(line->GetElementUuid()))
                out << "  line " << line->GetId() << " shows no element\n";
        for (const wxString& uuid : m_made) {
            MElement* element = Models()->FindElement(uuid);
            const wxTreeItemId item = Tree()->Content().FindItemByUuid(uuid);
            if (element && !item.IsOk())
                out << "  no tree item for '" << element->GetName() << "'\n";
            else if (!element && item.IsOk())
                out << "  tree item left for a removed element " << uuid << "\n";
            else if (element && !Tree()->GetItemText(item).Contains(element->GetName()))
                out << "  tree shows '" << Tree()->GetItemText(item) << "' for '"
                    << element->GetName() << "'\n";
        }
        return out.str();
    }

    std::string Compare(const Snapshot& expected) const
    {
        const Snapshot actual = Take();
        std::string out = Differences(expected.elements, actual.elements) +
                          Differences(expected.layout, actual.layout);
        for (const auto& [uuid, name] : expected.names) {
            auto found = actual.names.find(uuid);
            if (found != actual.names.end() && found->second != name)
                out += "  " + uuid + " named '" + found->second + "', expected '" + name + "'\n";
        }
        return out + Disagreements();
    }

    std::vector<wxShape*> SelectedLines()
    {
        std::vector<wxShape*> selected;
        View()->GetSelectedShapes(selected);
        std::erase_if(selected, [](wxShape* shape) { return !dynamic_cast<wxLineShape*>(shape); });
        return selected;
    }

    // The cell of the placing grid a shape stands in.
    static wxPoint CellOf(const wxShape* shape)
    {
        return wxPoint(static_cast<int>(shape->GetX() / kCellWidth),
                       static_cast<int>(shape->GetY() / kCellHeight));
    }

    // One click on the shape with the selection tool, the others let go.
    void ClickAlone(wxShape* shape)
    {
        View()->SelectAll(false);
        shape->GetEventHandler()->OnLeftClick(shape->GetX(), shape->GetY(), 0, 0);
    }

    // --- the steps; each answers what it did, for the replay list ---

    std::string Place(std::mt19937& random, bool interface)
    {
        // A free cell of the grid: a shape placed or moved onto another would
        // be nested in it, which these sequences leave out.
        std::vector<wxPoint> free;
        for (int column = 0; column < kColumns; ++column)
            for (int row = 0; row < kRows; ++row)
                free.push_back(wxPoint(column, row));
        for (AX_ElementShape* box : Boxes())
            std::erase(free, CellOf(box));
        if (free.empty())
            return std::string();
        const wxPoint cell = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random)];
        const double x = kCellWidth * (cell.x + 0.5);
        const double y = kCellHeight * (cell.y + 0.5);
        wxShape* shape =
            PlaceWithTool(m_diagram, interface ? kInsertInterface : kInsertClass, x, y);
        auto* box = dynamic_cast<AX_ElementShape*>(shape);
        if (!box)
            return "place failed";
        m_made.push_back(box->GetElementUuid());
        // A shape that fits itself to its texts takes another size with
        // another name, which no undo can take back: the shapes keep the
        // size they were placed with, so that layouts can be compared.
        box->SetAutosize(false);
        return wxString::Format("place %s at %g,%g", interface ? "interface" : "class", x, y)
            .ToStdString();
    }

    std::string Rename(std::mt19937& random, bool throughTree)
    {
        const std::vector<MElement*> elements = Renamable();
        if (elements.empty())
            return std::string();
        MElement* element =
            elements[std::uniform_int_distribution<size_t>(0, elements.size() - 1)(random)];
        const wxString name = wxString::Format("Named%d", ++m_renames);
        const wxString uuid = element->GetUuid();
        if (throughTree) {
            const wxTreeItemId item = Tree()->Content().FindItemByUuid(uuid);
            if (!item.IsOk())
                return "rename: no tree item for " + uuid.ToStdString();
            Tree()->RenameItem(item, name);
        } else {
            // The tree's rename step, made without its item.
            std::vector<std::unique_ptr<AX_CommandState>> records;
            records.push_back(std::make_unique<AX_RenameState>(
                uuid, element->GetName(), element->m_stereotype, name, element->m_stereotype));
            if (!DiagramManager()->SubmitModelStep("Rename " + name, std::move(records), {}))
                return "rename: the step failed for " + uuid.ToStdString();
        }
        return "rename " + uuid.ToStdString() + " to " + name.ToStdString() +
               (throughTree ? " in the tree" : " in the model");
    }

    std::string Move(std::mt19937& random)
    {
        const std::vector<AX_ElementShape*> boxes = Boxes();
        if (boxes.empty())
            return std::string();
        const size_t index = std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(random);
        AX_ElementShape* box = boxes[index];
        // Within its cell, clear of the neighbours.
        const wxPoint cell = CellOf(box);
        const double dx = kCellWidth * (cell.x + 0.5) - box->GetX() +
                          std::uniform_int_distribution<int>(-4, 4)(random) * 10;
        const double dy = kCellHeight * (cell.y + 0.5) - box->GetY() +
                          std::uniform_int_distribution<int>(-3, 3)(random) * 10 + 5;
        const double x = box->GetX();
        const double y = box->GetY();
        const double toX = std::max(40.0, x + dx);
        const double toY = std::max(40.0, y + dy);
        ClickAlone(box);
        wxShapeEvtHandler* handler = box->GetEventHandler();
        handler->OnBeginDragLeft(x, y, 0, 0);
        handler->OnDragLeft(true, toX, toY, 0, 0);
        handler->OnDragLeft(false, toX, toY, 0, 0);
        handler->OnEndDragLeft(toX, toY, 0, 0);
        return wxString::Format("move shape %zu to %g,%g", index, toX, toY).ToStdString();
    }

    // The command the sizing gesture submits at its end.
    std::string Resize(std::mt19937& random)
    {
        const std::vector<AX_ElementShape*> boxes = Boxes();
        if (boxes.empty())
            return std::string();
        const size_t index = std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(random);
        AX_ElementShape* box = boxes[index];
        const double width = 60 + std::uniform_int_distribution<int>(0, 6)(random) * 10;
        const double height = 40 + std::uniform_int_distribution<int>(0, 3)(random) * 10;
        wxShape* copy = box->CreateNewCopy(true, true);
        copy->SetSize(width, height, true);
        auto* command = new AX_DiagramCommand("Size", m_diagram,
                                              new AX_CommandState(kStateSize, copy, box), true);
        View()->GetCommandProcessor()->Submit(command, true);
        m_diagram->Refresh(true);
        return wxString::Format("size shape %zu to %gx%g", index, width, height).ToStdString();
    }

    std::string Connect(std::mt19937& random)
    {
        const std::vector<AX_ElementShape*> boxes = Boxes();
        if (boxes.size() < 2)
            return std::string();
        std::uniform_int_distribution<size_t> pick(0, boxes.size() - 1);
        const size_t from = pick(random);
        size_t to = pick(random);
        if (to == from)
            to = (from + 1) % boxes.size();
        const bool toInterface =
            Models()->FindElement(boxes[to]->GetElementUuid())->GetKind() == MKind::Interface;
        const bool fromInterface =
            Models()->FindElement(boxes[from]->GetElementUuid())->GetKind() == MKind::Interface;
        // Generalizations only from a later shape to an earlier one of the
        // same kind, so that no inheritance goes round in a circle.
        std::vector<int> tools{kDependencyTool, kAssociationTool};
        if (toInterface && !fromInterface)
            tools.push_back(kRealizationTool);
        if (toInterface == fromInterface && from > to)
            tools.push_back(kGeneralizationTool);
        const int tool = tools[std::uniform_int_distribution<size_t>(0, tools.size() - 1)(random)];
        View()->SelectAll(false);
        DrawLine(View(), tool, boxes[from], boxes[to]);
        for (AX_MLineShape* line : Lines())
            if (std::find(m_made.begin(), m_made.end(), line->GetElementUuid()) == m_made.end())
                m_made.push_back(line->GetElementUuid());
        return wxString::Format("line tool %d from shape %zu to shape %zu", tool, from, to)
            .ToStdString();
    }

    // A Ctrl+drag of a class or interface the sequence made, from the tree
    // onto the package: a copy filed there, one step of the history.
    std::string TreeCopy(std::mt19937& random, std::string& failure)
    {
        std::vector<MElement*> classes;
        for (MElement* element : Renamable())
            if ((element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface) &&
                element->GetOwnerUuid() != m_package)
                classes.push_back(element);
        if (classes.empty())
            return std::string();
        MElement* element =
            classes[std::uniform_int_distribution<size_t>(0, classes.size() - 1)(random)];
        const wxString uuid = element->GetUuid();
        const auto* package = dynamic_cast<const MContainer*>(Models()->FindElement(m_package));
        if (!package)
            return "copy: no package";
        std::set<wxString> before;
        for (const MElement* member : package->m_members)
            before.insert(member->GetUuid());
        const wxTreeItemId target = Tree()->Content().FindItemByUuid(m_package);
        if (!target.IsOk())
            return "copy: no tree item for the package";
        Tree()->EnsureVisible(target);
        wxYield();
        wxRect rect;
        if (!Tree()->GetBoundingRect(target, rect, true))
            return "copy: the package's item is not shown";
        Tree()->HandleDrop(rect.x + rect.width / 2, rect.y + rect.height / 2, wxDragCopy, uuid);
        std::vector<wxString> copies;
        for (const MElement* member : package->m_members)
            if (!before.count(member->GetUuid()))
                copies.push_back(member->GetUuid());
        if (copies.size() != 1)
            failure = wxString::Format("the drop made %zu copies", copies.size()).ToStdString();
        else
            m_made.push_back(copies.front());
        return "copy " + uuid.ToStdString() + " into the package in the tree";
    }

    // The view's Delete with one shape (or line) selected by a click: the
    // shape goes with the lines attached to it and nothing else.
    std::string Delete(std::mt19937& random, bool line, std::string& failure)
    {
        std::vector<wxShape*> candidates;
        if (line)
            for (AX_MLineShape* shown : Lines())
                candidates.push_back(shown);
        else
            for (AX_ElementShape* box : Boxes())
                candidates.push_back(box);
        if (candidates.empty())
            return std::string();
        const size_t index =
            std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random);
        wxShape* target = candidates[index];
        std::set<wxShape*> expected;
        for (wxShape* shape : *m_diagram->GetShapeList()) {
            if (!IsPrimaryShape(shape) || shape == target)
                continue;
            auto* shown = dynamic_cast<wxLineShape*>(shape);
            if (shown && (shown->GetFrom() == target || shown->GetTo() == target))
                continue;
            expected.insert(shape);
        }
        ClickAlone(target);
        SendMenu(View()->GetFrame(), DiagramCommand::Delete);
        std::set<wxShape*> left;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (IsPrimaryShape(shape))
                left.insert(shape);
        if (left != expected)
            failure = wxString::Format("Delete left %zu shapes, expected %zu", left.size(),
                                       expected.size())
                          .ToStdString();
        return wxString::Format("delete %s %zu", line ? "line" : "shape", index).ToStdString();
    }

    // Runs one seeded sequence; the failure text (seed, steps and what
    // differed), empty when it passed.
    std::string RunSequence(unsigned seed)
    {
        m_diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class,
                                       wxString::Format("Seed%u", seed));
        if (!m_diagram)
            return "no diagram";
        m_made.clear();
        // The package the tree copies go into, there before the first step.
        m_package = Add(new MPackage(wxString::Format("Store%u", seed)),
                        Models()->GetModel()->GetRoot()->GetUuid())
                        ->GetUuid();
        Tree()->Rebuild();
        Tree()->ExpandAll();
        std::mt19937 random(seed);
        const int count = std::uniform_int_distribution<int>(15, 25)(random);
        std::vector<std::string> steps;
        std::vector<bool> isCommand;
        std::vector<Snapshot> shots{Take()};
        auto report = [&](const std::string& what) {
            std::ostringstream out;
            out << "seed " << seed << " (KV_UNDO_SEED=" << seed << "): " << what << "\nsteps:\n";
            for (size_t i = 0; i < steps.size(); ++i)
                out << "  " << i + 1 << ". " << steps[i] << "\n";
            return out.str();
        };
        while (static_cast<int>(steps.size()) < count) {
            const AX_DiagramCommand* before = View()->GetCommandProcessor()->GetCurrentCommand();
            std::string failure;
            std::string step;
            // Placing is likelier while the diagram is nearly empty.
            const int choice = Boxes().size() < 3
                                   ? std::uniform_int_distribution<int>(0, 3)(random)
                                   : std::uniform_int_distribution<int>(0, 10)(random);
            switch (choice) {
            case 0: case 1: step = Place(random, false); break;
            case 2: step = Place(random, true); break;
            case 3: step = Rename(random, true); break;
            case 4: step = Rename(random, false); break;
            case 5: step = Move(random); break;
            case 6: step = Resize(random); break;
            case 7: step = Connect(random); break;
            case 8: step = Delete(random, false, failure); break;
            case 9: step = Delete(random, true, failure); break;
            default: step = TreeCopy(random, failure); break;
            }
            if (step.empty())
                continue;
            steps.push_back(step);
            // Every step is one command of the history.
            isCommand.push_back(View()->GetCommandProcessor()->GetCurrentCommand() != before);
            if (!failure.empty())
                return report("at step " + std::to_string(steps.size()) + ": " + failure);
            shots.push_back(Take());
            if (const std::string wrong = Disagreements(); !wrong.empty())
                return report("after step " + std::to_string(steps.size()) + ":\n" + wrong);
        }

        for (size_t i = steps.size(); i-- > 0;) {
            if (isCommand[i])
                SendMenu(View()->GetFrame(), DiagramCommand::Undo);
            if (const std::string wrong = Compare(shots[i]); !wrong.empty())
                return report("undoing step " + std::to_string(i + 1) + ":\n" + wrong);
        }
        if (View()->GetCommandProcessor()->CanUndo())
            return report("a command is left to undo");
        for (size_t i = 0; i < steps.size(); ++i) {
            if (isCommand[i])
                SendMenu(View()->GetFrame(), DiagramCommand::Redo);
            if (const std::string wrong = Compare(shots[i + 1]); !wrong.empty())
                return report("redoing step " + std::to_string(i + 1) + ":\n" + wrong);
        }
        if (View()->GetCommandProcessor()->CanRedo())
            return report("a command is left to redo");
        return std::string();
    }

    AX_Diagram* m_diagram = nullptr;
    std::vector<wxString> m_made;
    wxString m_package;
    int m_renames = 0;
};

// The user's run: three shapes placed, renamed in the tree, three lines
// drawn, everything undone and redone (the renames with the rest). Redone,
// the names are the new ones in the model, the shapes, the tree and the
// saved layout; undoing a placement
// leaves no element behind and redoing it files the same uuid again; Delete
// of the interface takes its two lines and leaves the generalization.
TEST_F(UndoSequences, RenamedShapesKeepTheirNamesThroughUndoAllAndRedoAll)
{
    ASSERT_TRUE(StartQuietly());
    m_diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Shop");
    ASSERT_TRUE(m_diagram);
    auto* order = dynamic_cast<AX_ElementShape*>(PlaceWithTool(m_diagram, kInsertClass, 100, 100));
    auto* invoice =
        dynamic_cast<AX_ElementShape*>(PlaceWithTool(m_diagram, kInsertClass, 400, 100));
    auto* priced =
        dynamic_cast<AX_ElementShape*>(PlaceWithTool(m_diagram, kInsertInterface, 250, 320));
    ASSERT_TRUE(order && invoice && priced);
    const wxString uuids[] = {order->GetElementUuid(), invoice->GetElementUuid(),
                              priced->GetElementUuid()};
    const char* names[] = {"Order", "Invoice", "Priced"};
    for (int i = 0; i < 3; ++i) {
        m_made.push_back(uuids[i]);
        Tree()->RenameItem(Tree()->Content().FindItemByUuid(uuids[i]), names[i]);
    }
    DrawLine(View(), kGeneralizationTool, invoice, order);
    DrawLine(View(), kRealizationTool, order, priced);
    DrawLine(View(), kRealizationTool, invoice, priced);
    ASSERT_EQ(Lines().size(), 3u);
    const AX_MLineShape* generalization = Lines().front();
    // The last line drawn is the one line selected.
    EXPECT_EQ(SelectedLines(), std::vector<wxShape*>{Lines().back()});
    for (AX_MLineShape* line : Lines())
        m_made.push_back(line->GetElementUuid());
    const Snapshot drawn = Take();
    EXPECT_EQ(Disagreements(), "");

    for (int i = 0; i < 12; ++i)
        SendMenu(View()->GetFrame(), DiagramCommand::Undo);
    EXPECT_TRUE(Boxes().empty());
    for (const wxString& uuid : m_made)
        EXPECT_FALSE(Models()->FindElement(uuid)) << "left in the model: " << uuid;
    EXPECT_EQ(Disagreements(), "");

    for (int i = 0; i < 12; ++i)
        SendMenu(View()->GetFrame(), DiagramCommand::Redo);
    EXPECT_EQ(Compare(drawn), "");
    // Redoing leaves the last line redone selected, the others not.
    EXPECT_EQ(SelectedLines(), std::vector<wxShape*>{Lines().back()});
    for (int i = 0; i < 3; ++i) {
        const MElement* element = Models()->FindElement(uuids[i]);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetName(), names[i]);
    }

    ClickAlone(priced);
    SendMenu(View()->GetFrame(), DiagramCommand::Delete);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front(), generalization);
    EXPECT_EQ(Boxes().size(), 2u);
    const wxString path = SaveModel("shop.xkvd");
    const wxString stored = DiagramPart(ReadBytes(path));
    for (const char* name : {"Order", "Invoice"})
        EXPECT_TRUE(ReadBytes(path).Contains(wxString("name=\"") + name + "\"")) << name;
    EXPECT_TRUE(stored.Contains(generalization->GetId()));
}

TEST_F(UndoSequences, UndoAllAndRedoAllGoBackAndForthThroughEveryStep)
{
    ASSERT_TRUE(StartQuietly());
    const std::vector<unsigned> seeds = UndoSeeds(kSeeds);
    ASSERT_FALSE(seeds.empty()) << "KV_UNDO_SEED is no number";
    for (unsigned seed : seeds) {
        const std::string failure = RunSequence(seed);
        ASSERT_TRUE(failure.empty()) << failure;
    }
}

} // namespace
} // namespace shelltest
