// Seeded sequences of a user's steps on a class diagram of the real program
// -- a class dropped from the tree into free space or onto a class (which
// nests it), a class placed with the palette, a shape deleted, a copy
// pasted, a shape moved, a line drawn, a class renamed through its property
// dialog -- then every step undone and every step redone. After each step,
// undo and redo the texts, places and sizes of every shape of every open
// diagram are those a full rebuild of the diagrams makes, and the model
// tree names and files every element as a fresh rebuild does, while an undo
// or redo builds again only the texts of the shapes its step touched.
//
// A failing sequence prints its seed and steps; --gtest_filter=*Seeds/<n>
// runs seed n alone.

#include "DiagramRunHelpers.h"
#include "MemoryTree.h"
#include "ShellFixture.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/ProjectTreeContent.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MPackage.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kDependencyTool = 160;
constexpr int kAssociationTool = 161;
// Shapes dropped, placed and moved stay in the cells of a grid, one to a
// cell, so that only the nesting drop puts a shape into another.
constexpr double kCellWidth = 260.0;
constexpr double kCellHeight = 220.0;
constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr unsigned kSeeds = 12;
const char* const kDeepQuestion = "Do you want to make a deep copy for elements?\n";

// The property dialog of a class, the name typed over.
class RenamingDialogs : public IShapeDialogs
{
public:
    explicit RenamingDialogs(wxString name) : m_name(std::move(name)) {}
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        auto* node = dynamic_cast<AX_MShape*>(copy);
        MElement* element = node ? node->GetSavedElement() : nullptr;
        if (!element)
            return false;
        element->SetName(m_name, false);
        return true;
    }

private:
    wxString m_name;
};

class StepTexts : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        const wxString root = Models()->GetModel()->GetRoot()->GetUuid();
        m_package = Add(new MPackage("Sales"), root)->GetUuid();
        // Classes in the root and in the package, a dependency between two
        // of them: the lines and the "from" texts show their owners.
        for (int i = 0; i < 10; ++i)
            m_pool.push_back(AddClass(wxString::Format("Pool%d", i), i % 3 == 2 ? m_package : root));
        auto* uses = new MDependency("uses");
        uses->m_sourceUuid = m_pool[0];
        uses->m_targetUuid = m_pool[1];
        Add(uses, root);
        Tree()->Rebuild();
        Tree()->ExpandAll();
        // A second diagram, of the package, shows a class of the root.
        m_other = Add(new MDiagram(1, "Sales view"), m_package)->GetUuid();
        ASSERT_TRUE(Diagrams()->OpenDiagram(m_other));
        DropFromTree(Open(m_other), m_pool[3], 300, 300);
        m_main = Add(new MDiagram(1, "Main"), root)->GetUuid();
        ASSERT_TRUE(Diagrams()->OpenDiagram(m_main));
        m_diagram = Open(m_main);
        ASSERT_TRUE(m_diagram);
        Tree()->Rebuild();
    }
    void TearDown() override
    {
        if (m_shell && Models() && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }

    AX_ProjectTree* Tree() const { return Frame()->GetPanes()->GetTree(); }
    AX_DiagramManager* Diagrams() const { return m_shell->GetServices()->GetDiagramManager(); }
    AX_DiagramView* View() const { return m_diagram->GetDiagramView(); }
    AX_Diagram* Open(const wxString& diagram) const { return Diagrams()->FindOpenDiagram(diagram); }
    wxString AddClass(const wxString& name, const wxString& owner)
    {
        const wxString uuid = Add(new MClass(MKind::Class, name), owner)->GetUuid();
        auto* size = new MAttribute("size");
        size->m_typeText = "int";
        Add(size, uuid);
        return uuid;
    }

    // The element shapes at top level, or with `inner` all of them, in
    // drawing order.
    std::vector<AX_ElementShape*> Boxes(bool inner = false) const
    {
        std::vector<AX_ElementShape*> boxes;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (auto* box = dynamic_cast<AX_ElementShape*>(shape);
                box && IsPrimaryShape(shape) && (inner || box->GetContainerId().empty()))
                boxes.push_back(box);
        return boxes;
    }
    static wxPoint CellOf(const wxShape* shape)
    {
        return wxPoint(static_cast<int>(shape->GetX() / kCellWidth),
                       static_cast<int>(shape->GetY() / kCellHeight));
    }
    // The corner of a free cell of the grid; false when none is free.
    bool FreeCell(std::mt19937& random, wxRealPoint& corner) const
    {
        std::vector<wxPoint> free;
        for (int column = 0; column < kColumns; ++column)
            for (int row = 0; row < kRows; ++row)
                free.push_back(wxPoint(column, row));
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (IsPrimaryShape(shape) && !dynamic_cast<wxLineShape*>(shape))
                std::erase(free, CellOf(shape));
        if (free.empty())
            return false;
        const wxPoint cell = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random)];
        corner = wxRealPoint(kCellWidth * cell.x + 30, kCellHeight * cell.y + 30);
        return true;
    }
    // A class of the pool the diagram does not show yet.
    bool Unshown(std::mt19937& random, wxString& uuid) const
    {
        std::vector<wxString> unshown;
        for (const wxString& pooled : m_pool)
            if (Models()->FindElement(pooled) && !m_diagram->FindShapeByElementUuid(pooled))
                unshown.push_back(pooled);
        if (unshown.empty())
            return false;
        uuid = unshown[std::uniform_int_distribution<size_t>(0, unshown.size() - 1)(random)];
        return true;
    }
    template <typename T>
    static T* Pick(std::mt19937& random, const std::vector<T*>& from)
    {
        return from.empty() ? nullptr
                            : from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    void ClickAlone(wxShape* shape)
    {
        View()->SelectAll(false);
        shape->GetEventHandler()->OnLeftClick(shape->GetX(), shape->GetY(), 0, 0);
    }

    // --- the steps; each answers what it did, empty when it could not ---

    std::string DropFree(std::mt19937& random)
    {
        wxString uuid;
        wxRealPoint corner;
        if (!Unshown(random, uuid) || !FreeCell(random, corner))
            return std::string();
        DropFromTree(m_diagram, uuid, corner.x, corner.y);
        return wxString::Format("drop %s at %g,%g", Models()->FindElement(uuid)->GetName(),
                                corner.x, corner.y)
            .ToStdString();
    }
    std::string DropNesting(std::mt19937& random)
    {
        wxString uuid;
        AX_ElementShape* onto = Pick(random, Boxes());
        if (!onto || !Unshown(random, uuid))
            return std::string();
        double width = 0;
        double height = 0;
        onto->GetBoundingBoxMin(&width, &height);
        const wxString owner = onto->GetElementUuid();
        DropFromTree(m_diagram, uuid, onto->GetX() - width / 2, onto->GetY() - height / 2);
        const MElement* dropped = Models()->FindElement(uuid);
        return (dropped && dropped->GetOwnerUuid() == owner ? "nesting drop of " : "drop onto of ") +
               dropped->GetName().ToStdString();
    }
    std::string Place(std::mt19937& random)
    {
        wxRealPoint corner;
        if (!FreeCell(random, corner))
            return std::string();
        wxShape* shape = PlaceWithTool(m_diagram, InsertId::kClass, corner.x + 60, corner.y + 50);
        return wxString::Format("place a class at %g,%g%s", corner.x + 60, corner.y + 50,
                                shape ? "" : " (placed nothing)")
            .ToStdString();
    }
    // A shape at top level, or one nested in another.
    std::string Delete(std::mt19937& random)
    {
        AX_ElementShape* box = Pick(random, Boxes(true));
        if (!box)
            return std::string();
        const std::string name = box->GetId().ToStdString();
        ClickAlone(box);
        SendMenu(View()->GetFrame(), DiagramCommand::Delete);
        return "delete shape " + name;
    }
    std::string Paste(std::mt19937& random)
    {
        AX_ElementShape* box = Pick(random, Boxes());
        wxRealPoint corner;
        if (!box || !FreeCell(random, corner))
            return std::string();
        // The copy lands beside the original: the original goes to a free
        // cell first, so that the copy nests in nothing.
        const std::string moved = MoveTo(box, corner.x + 60, corner.y + 50);
        ClickAlone(box);
        SendMenu(View()->GetFrame(), DiagramCommand::Copy);
        ThePrompt().ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
        SendMenu(View()->GetFrame(), DiagramCommand::Paste);
        ThePrompt().VerifyAndClear();
        return moved + ", copy and paste it";
    }
    std::string MoveTo(wxShape* box, double toX, double toY)
    {
        const double x = box->GetX();
        const double y = box->GetY();
        ClickAlone(box);
        wxShapeEvtHandler* handler = box->GetEventHandler();
        handler->OnBeginDragLeft(x, y, 0, 0);
        handler->OnDragLeft(true, toX, toY, 0, 0);
        handler->OnDragLeft(false, toX, toY, 0, 0);
        handler->OnEndDragLeft(toX, toY, 0, 0);
        return wxString::Format("move %s to %g,%g", box->GetId(), toX, toY).ToStdString();
    }
    std::string Move(std::mt19937& random)
    {
        AX_ElementShape* box = Pick(random, Boxes());
        wxRealPoint corner;
        if (!box || !FreeCell(random, corner))
            return std::string();
        return MoveTo(box, corner.x + 60, corner.y + 50);
    }
    std::string Connect(std::mt19937& random)
    {
        const std::vector<AX_ElementShape*> boxes = Boxes();
        if (boxes.size() < 2)
            return std::string();
        AX_ElementShape* from = Pick(random, boxes);
        AX_ElementShape* to = Pick(random, boxes);
        if (from == to)
            return std::string();
        const int tool = std::uniform_int_distribution<int>(0, 1)(random) ? kDependencyTool
                                                                          : kAssociationTool;
        View()->SelectAll(false);
        DrawLine(View(), tool, from, to);
        return wxString::Format("line tool %d from %s to %s", tool, from->GetId(), to->GetId())
            .ToStdString();
    }
    // Any class, one that holds others too: their shapes on every open
    // diagram, and the tree's relationship texts, name them by scoped names.
    std::string Rename(std::mt19937& random)
    {
        std::vector<AX_ElementShape*> boxes = Boxes();
        std::erase_if(boxes, [this](AX_ElementShape* box) {
            return !dynamic_cast<const MClass*>(Models()->FindElement(box->GetElementUuid()));
        });
        AX_ElementShape* box = Pick(random, boxes);
        return box ? RenameInProperties(box) : std::string();
    }
    std::string RenameInProperties(AX_ElementShape* box)
    {
        auto* handler = dynamic_cast<AX_EvtHandler*>(box->GetEventHandler());
        if (!handler)
            return std::string();
        const wxString name = wxString::Format("Named%d", ++m_renames);
        RenamingDialogs dialogs(name);
        ScopedShapeDialogs installed(&dialogs);
        handler->EditProperties(wxString());
        return "rename " + box->GetId().ToStdString() + " to " + name.ToStdString() +
               " in its properties";
    }

    // --- what the user sees against what a rebuild makes ---

    // Every item of the tree as the path of labels down to it, in the
    // tree's order: the names the tree gives elements, relationships and
    // members, where it files them and in what order.
    static void DumpTree(ProjectTreeContent& content, ITreeControl& control,
                         const wxTreeItemId& item, const std::string& path,
                         std::vector<std::string>& out)
    {
        const std::string label = control.GetItemLabel(item).ToStdString();
        const std::string here = path + "/" + label + " [" +
                                 std::to_string(control.GetItemImageCode(item)) + "]";
        out.push_back(here);
        content.EnsureChildren(item);
        for (const wxTreeItemId& child : control.GetChildItems(item))
            DumpTree(content, control, child, here, out);
    }
    std::vector<std::string> ShownTree()
    {
        std::vector<std::string> out;
        DumpTree(Tree()->Content(), *Tree(), Tree()->GetRootItemId(), std::string(), out);
        return out;
    }
    std::vector<std::string> RebuiltTree()
    {
        MemoryTree tree;
        ProjectTreeContent content(tree);
        content.Rebuild();
        std::vector<std::string> out;
        DumpTree(content, tree, tree.GetRootItemId(), std::string(), out);
        return out;
    }
    // Each shape of each open diagram: its place and size, and the text of
    // each of its regions as given and as laid out in lines.
    std::vector<std::string> ShownShapes() const
    {
        std::vector<std::string> shown;
        for (AX_Diagram* diagram : Diagrams()->GetOpenDocuments()) {
            for (wxShape* shape : *diagram->GetShapeList()) {
                double width = 0;
                double height = 0;
                shape->GetBoundingBoxMin(&width, &height);
                // In hundredths: a line laid out again may end a rounding
                // error away from where it was.
                const auto hundredths = [](double value) { return std::lround(value * 100); };
                std::ostringstream out;
                out << diagram->GetName() << ": "
                    << wxString(shape->GetClassInfo()->GetClassName()) << " " << shape->GetId()
                    << " " << hundredths(shape->GetX()) << "," << hundredths(shape->GetY()) << " "
                    << hundredths(width) << "x" << hundredths(height);
                for (int index = 0; index < shape->GetNumberOfTextRegions(); ++index) {
                    const wxShapeRegion* region = shape->GetRegion(index);
                    if (!region)
                        continue;
                    out << " " << index << " '" << region->GetText() << "' |";
                    for (const wxShapeTextLine& line : region->GetFormattedText())
                        out << line.GetText() << "|";
                }
                shown.push_back(out.str());
            }
        }
        return shown;
    }
    // What differs from a full rebuild; the rebuild is left in place, so
    // the next step starts from what a user sees after it.
    std::string AgainstRebuild()
    {
        std::string wrong = Differences(RebuiltTree(), ShownTree());
        const std::vector<std::string> shapes = ShownShapes();
        Diagrams()->RefreshDiagrams(true);
        wrong += Differences(ShownShapes(), shapes);
        return wrong;
    }

    std::string RunSequence(unsigned seed)
    {
        std::mt19937 random(seed);
        const int count = std::uniform_int_distribution<int>(10, 16)(random);
        std::vector<std::string> steps;
        std::vector<bool> isCommand;
        auto report = [&](const std::string& what) {
            std::ostringstream out;
            out << "seed " << seed << ": " << what << "\nsteps:\n";
            for (size_t i = 0; i < steps.size(); ++i)
                out << "  " << i + 1 << ". " << steps[i] << "\n";
            return out.str();
        };
        int tries = 0;
        while (static_cast<int>(steps.size()) < count && ++tries < 200) {
            const AX_DiagramCommand* before = View()->GetCommandProcessor()->GetCurrentCommand();
            std::string step;
            const int choice = Boxes().size() < 3 ? 0 : std::uniform_int_distribution<int>(0, 8)(random);
            switch (choice) {
            case 0: step = DropFree(random); break;
            case 1: case 2: step = DropNesting(random); break;
            case 3: step = Place(random); break;
            case 4: step = Delete(random); break;
            case 5: step = Paste(random); break;
            case 6: step = Move(random); break;
            case 7: step = Connect(random); break;
            default: step = Rename(random); break;
            }
            if (step.empty())
                continue;
            steps.push_back(step);
            isCommand.push_back(View()->GetCommandProcessor()->GetCurrentCommand() != before);
            if (const std::string wrong = AgainstRebuild(); !wrong.empty())
                return report("after step " + std::to_string(steps.size()) + ":\n" + wrong);
        }
        for (size_t i = steps.size(); i-- > 0;) {
            if (!isCommand[i])
                continue;
            SendMenu(View()->GetFrame(), DiagramCommand::Undo);
            if (const std::string wrong = AgainstRebuild(); !wrong.empty())
                return report("undoing step " + std::to_string(i + 1) + ":\n" + wrong);
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!isCommand[i])
                continue;
            SendMenu(View()->GetFrame(), DiagramCommand::Redo);
            if (const std::string wrong = AgainstRebuild(); !wrong.empty())
                return report("redoing step " + std::to_string(i + 1) + ":\n" + wrong);
        }
        return std::string();
    }

    wxString m_package, m_main, m_other;
    std::vector<wxString> m_pool;
    AX_Diagram* m_diagram = nullptr;
    int m_renames = 0;
};

// One sequence a seed, each on a fresh program with the same model.
class StepTextsSeeds : public StepTexts, public ::testing::WithParamInterface<unsigned>
{
};

TEST_P(StepTextsSeeds, EveryStepItsUndoAndRedoShowWhatAFullRebuildShows)
{
    const std::string failure = RunSequence(GetParam());
    EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, StepTextsSeeds, ::testing::Range(1u, kSeeds + 1));

// A few chosen steps, each followed by its undo and redo, each of them
// checked against a full rebuild.
enum class Chosen
{
    // A class that holds one shown on the other diagram, renamed to a name
    // that sorts before the others.
    RenameHolderShownElsewhere,
    // A class with an attribute copied deep and pasted.
    PasteClassWithMembers,
    // Classes placed with the palette, named before the others.
    PlaceClasses,
};

class ChosenSteps : public StepTexts, public ::testing::WithParamInterface<Chosen>
{
protected:
    static wxRealPoint Corner(int column, int row)
    {
        return wxRealPoint(kCellWidth * column + 30, kCellHeight * row + 30);
    }
    AX_ElementShape* BoxOf(const wxString& element) const
    {
        return dynamic_cast<AX_ElementShape*>(m_diagram->FindShapeByElementUuid(element));
    }
    // The step, then its undo and redo; what differed from a rebuild after
    // each, empty when nothing did.
    std::string Checked(const std::string& what, const std::function<void()>& step)
    {
        const AX_DiagramCommand* before = View()->GetCommandProcessor()->GetCurrentCommand();
        step();
        std::string wrong = AgainstRebuild();
        if (!wrong.empty())
            return what + ":\n" + wrong;
        if (View()->GetCommandProcessor()->GetCurrentCommand() == before)
            return what + ": no step to undo\n";
        SendMenu(View()->GetFrame(), DiagramCommand::Undo);
        if (wrong = AgainstRebuild(); !wrong.empty())
            return "undoing " + what + ":\n" + wrong;
        SendMenu(View()->GetFrame(), DiagramCommand::Redo);
        if (wrong = AgainstRebuild(); !wrong.empty())
            return "redoing " + what + ":\n" + wrong;
        return std::string();
    }
};

TEST_P(ChosenSteps, EachStepItsUndoAndRedoShowWhatAFullRebuildShows)
{
    std::string wrong;
    switch (GetParam()) {
    case Chosen::RenameHolderShownElsewhere: {
        wrong += Checked("drop Pool4", [&] {
            DropFromTree(m_diagram, m_pool[4], Corner(0, 0).x, Corner(0, 0).y);
        });
        AX_ElementShape* holder = BoxOf(m_pool[4]);
        ASSERT_TRUE(holder);
        wrong += Checked("nest Pool3 into Pool4", [&] {
            double width = 0;
            double height = 0;
            holder->GetBoundingBoxMin(&width, &height);
            DropFromTree(m_diagram, m_pool[3], holder->GetX() - width / 2,
                         holder->GetY() - height / 2);
        });
        ASSERT_EQ(Models()->FindElement(m_pool[3])->GetOwnerUuid(), m_pool[4]);
        wrong += Checked("rename Pool4", [&] { RenameInProperties(holder); });
        EXPECT_EQ(Models()->FindElement(m_pool[3])->GetScopedName(), "Named1::Pool3");
        break;
    }
    case Chosen::PasteClassWithMembers: {
        DropFromTree(m_diagram, m_pool[0], Corner(0, 0).x, Corner(0, 0).y);
        AX_ElementShape* box = BoxOf(m_pool[0]);
        ASSERT_TRUE(box);
        wrong += Checked("copy and paste Pool0", [&] {
            ClickAlone(box);
            SendMenu(View()->GetFrame(), DiagramCommand::Copy);
            ThePrompt().ExpectMessage(kDeepQuestion, "Deep copy", wxYES);
            SendMenu(View()->GetFrame(), DiagramCommand::Paste);
            ThePrompt().VerifyAndClear();
        });
        EXPECT_EQ(Boxes().size(), 2u);
        break;
    }
    case Chosen::PlaceClasses:
        for (int column = 0; column < 2; ++column)
            wrong += Checked("place a class", [&] {
                PlaceWithTool(m_diagram, InsertId::kClass, Corner(column, 0).x + 60,
                              Corner(column, 0).y + 50);
            });
        EXPECT_EQ(Boxes().size(), 2u);
        break;
    }
    EXPECT_TRUE(wrong.empty()) << wrong;
}

INSTANTIATE_TEST_SUITE_P(Steps, ChosenSteps,
                         ::testing::Values(Chosen::RenameHolderShownElsewhere,
                                           Chosen::PasteClassWithMembers, Chosen::PlaceClasses),
                         [](const ::testing::TestParamInfo<Chosen>& info) -> std::string {
                             switch (info.param) {
                             case Chosen::RenameHolderShownElsewhere: return "RenameHolder";
                             case Chosen::PasteClassWithMembers: return "PasteWithMembers";
                             case Chosen::PlaceClasses: return "PlaceClasses";
                             }
                             return "Unknown";
                         });

} // namespace
} // namespace shelltest
