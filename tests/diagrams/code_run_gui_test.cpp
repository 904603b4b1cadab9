// The classes and relationships of an analysis or import run shown on an
// open diagram: new shapes only where the diagram shows none yet, the lines
// whose ends the run and the diagram hold, one undoable step for all of it,
// and the rows an import lays its new shapes out in.

#include "DiagramFixture.h"

#include "diagrams/AX_CodeDiagram.h"
#include "diagrams/AX_DiagramBuilder.h"
#include "model/MAssociation.h"
#include "model/MGeneralization.h"
#include "model/MActivityEdge.h"
#include "model/MDependency.h"
#include "model/MDirectedRelationship.h"
#include "model/MTransition.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

namespace kv_test_i22 {
namespace {

class CodeRunTest : public DiagramFixture
{
protected:
    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    MGeneralization* AddGeneralization(MElement* source, MElement* target)
    {
        auto* generalization = new MGeneralization(MKind::Generalization, wxString());
        generalization->NewUuid();
        generalization->m_sourceUuid = source->GetUuid();
        generalization->m_targetUuid = target->GetUuid();
        EXPECT_TRUE(Root()->AddOwned(generalization, true));
        return generalization;
    }
    MAssociation* AddAssociation(MElement* from, MElement* to)
    {
        auto* association = new MAssociation(MKind::Association, wxString());
        association->NewUuid();
        association->m_end1.SetTypeUuid(from->GetUuid(), false);
        association->m_end2.SetTypeUuid(to->GetUuid(), false);
        EXPECT_TRUE(Root()->AddOwned(association, true));
        return association;
    }
    MClass* ClassOf(wxShape* shape)
    {
        return dynamic_cast<MClass*>(
            manager.FindElement(dynamic_cast<AX_MShape*>(shape)->GetElementUuid()));
    }
    // Every shape and line of the diagram that shows a model element, as
    // "name@x,y" for shapes and "line:uuid" for lines, in list order.
    std::vector<wxString> Shown()
    {
        std::vector<wxString> shown;
        for (wxShape* shape : *Document().GetShapeList()) {
            if (shape->GetParent())
                continue;
            if (auto* line = dynamic_cast<AX_MLineShape*>(shape))
                shown.push_back("line:" + line->GetElementUuid());
            else if (auto* node = dynamic_cast<AX_MShape*>(shape))
                shown.push_back(wxString::Format(
                    "%s@%d,%d", manager.FindElement(node->GetElementUuid())->GetName(),
                    static_cast<int>(shape->GetX()), static_cast<int>(shape->GetY())));
        }
        return shown;
    }
};

// An analysis keeps the class shapes the diagram has, puts the new ones at
// (100, 100), draws a generalization to a class the diagram shows, an
// association inside the run, a loop for a class's association with itself,
// and no association to a class outside the run; one undo takes all of it
// away, one redo brings it back, and a second run adds nothing.
TEST_F(CodeRunTest, AnalysisRunIsOneStepOfNewShapesAndTheirLines)
{
    ClassStandIn* baseShape = PlaceClass("Base", 300, 300);
    ClassStandIn* outsideShape = PlaceClass("Outside", 500, 300);
    MClass* base = ClassOf(baseShape);
    MClass* outside = ClassOf(outsideShape);
    MClass* derived = AddClass("Derived");
    MClass* node = AddClass("Node");
    MGeneralization* toBase = AddGeneralization(derived, base);
    MAssociation* inside = AddAssociation(derived, node);
    MAssociation* toOutside = AddAssociation(node, outside);
    MAssociation* self = AddAssociation(node, node);

    const std::vector<wxString> before = Shown();
    AX_CodeDiagram target(Document());
    const std::vector<MClass*> run{base, derived, node};
    const std::vector<MElement*> relationships{toBase, inside, toOutside, self};
    EXPECT_EQ(target.ShowRun("Analyze code", run, relationships, false), 5);
    ASSERT_TRUE(Processor().GetCurrentCommand());
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Analyze code");

    std::vector<wxString> after = before;
    for (const wxString& item :
         {wxString("Derived@100,100"), wxString("Node@100,100"), "line:" + toBase->GetUuid(),
          "line:" + inside->GetUuid(), "line:" + self->GetUuid()})
        after.push_back(item);
    EXPECT_EQ(Shown(), after);
    auto* loop = dynamic_cast<wxLineShape*>(Document().FindShapeByElementUuid(self->GetUuid()));
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->GetLineControlPoints()->size(), 5u);
    EXPECT_EQ(loop->GetFrom(), loop->GetTo());

    const size_t steps = Processor().GetCommands().size();
    Send(DiagramCommand::Undo);
    EXPECT_EQ(Shown(), before);
    Send(DiagramCommand::Redo);
    EXPECT_EQ(Shown(), after);

    // Everything is shown already: no second shape, no second line, no step.
    EXPECT_EQ(target.ShowRun("Analyze code", run, relationships, false), 0);
    EXPECT_EQ(Shown(), after);
    EXPECT_EQ(Processor().GetCommands().size(), steps);
}

// An import lays its new shapes out below what the diagram held, each base
// class's row above its subclasses' row; undo and redo keep those places.
TEST_F(CodeRunTest, ImportRunArrangesBasesAboveSubclassesBelowTheDiagram)
{
    AX_DiagramRec settings;
    Document().GetSettings(settings);
    settings.layoutSpacing = 60;
    settings.layoutMaxWidth = 1000;
    Document().SetSettings(settings);
    PlaceClass("Old", 200, 100); // 80 x 50: its bottom is at 125
    MClass* base = AddClass("Base");
    MClass* left = AddClass("Left");
    MClass* right = AddClass("Right");
    const std::vector<MElement*> relationships{AddGeneralization(left, base),
                                               AddGeneralization(right, base)};
    AX_CodeDiagram target(Document());
    // Subclasses first: the rows follow the inheritance, not the run's order.
    EXPECT_EQ(target.ShowRun("Import code", {left, right, base}, relationships, true), 5);

    auto place = [&](const MClass* cls) {
        wxShape* shape = Document().FindShapeByElementUuid(cls->GetUuid());
        return shape ? wxPoint(static_cast<int>(shape->GetX()), static_cast<int>(shape->GetY()))
                     : wxPoint(-1, -1);
    };
    // Rows start one row gap (the diagram's spacing 60 + 32) below the old
    // bottom; shapes in a row stand one spacing apart.
    EXPECT_EQ(place(base), wxPoint(60 + 40, 125 + 92 + 25));
    EXPECT_EQ(place(left), wxPoint(60 + 40, 125 + 92 + 50 + 92 + 25));
    EXPECT_EQ(place(right), wxPoint(60 + 80 + 60 + 40, 125 + 92 + 50 + 92 + 25));
    // A class's loop with itself goes along with the class.
    MAssociation* loop = AddAssociation(right, right);
    MClass* lone = AddClass("Lone");
    MAssociation* own = AddAssociation(lone, lone);
    EXPECT_EQ(target.ShowRun("Import code", {lone}, {loop, own}, true), 2);
    wxShape* loneShape = Document().FindShapeByElementUuid(lone->GetUuid());
    auto* loopLine = dynamic_cast<wxLineShape*>(Document().FindShapeByElementUuid(own->GetUuid()));
    ASSERT_TRUE(loneShape && loopLine);
    const auto& points = *loopLine->GetLineControlPoints();
    ASSERT_EQ(points.size(), 5u);
    const int x = static_cast<int>(loneShape->GetX());
    const int y = static_cast<int>(loneShape->GetY());
    auto bend = std::next(points.begin());
    EXPECT_EQ(*bend++, wxRealPoint(x, y - 25 - 48));
    EXPECT_EQ(*bend++, wxRealPoint(x + 40 + 48, y - 25 - 48));
    EXPECT_EQ(*bend, wxRealPoint(x + 40 + 48, y));
    Send(DiagramCommand::Undo);

    const std::vector<wxString> arranged = Shown();
    Send(DiagramCommand::Undo);
    EXPECT_EQ(Shown().size(), 1u);
    Send(DiagramCommand::Redo);
    EXPECT_EQ(Shown(), arranged);
}

TEST_F(CodeRunTest, DiagramWithoutViewGetsNothing)
{
    AX_Diagram lone(nullptr, 1);
    MClass* cls = AddClass("Alone");
    AX_CodeDiagram target(lone);
    EXPECT_EQ(target.ShowRun("Import code", {cls}, {}, true), 0);
    EXPECT_TRUE(lone.GetShapeList()->empty());
}

// Which relationships of a run get a line: generalizations and realizations
// need one end among the run's classes, every other kind both, and each kind
// has its line kind. Both ends are shown on the diagram in every case.
struct RelationCase
{
    const char* name;
    MElementKind kind;
    bool sourceListed;
    bool targetListed;
    int lineKind; // 0: no line
};

class RelationLines : public CodeRunTest, public ::testing::WithParamInterface<RelationCase>
{
};

TEST_P(RelationLines, FollowTheKindAndTheListedEnds)
{
    const RelationCase& item = GetParam();
    MClass* source = ClassOf(PlaceClass("Source", 100, 100));
    MClass* target = ClassOf(PlaceClass("Target", 400, 100));
    std::unique_ptr<MElement> relationship;
    if (item.kind == MKind::Association || item.kind == MKind::CommunicationPath) {
        auto* association = new MAssociation(item.kind, wxString());
        association->m_end1.SetTypeUuid(source->GetUuid(), false);
        association->m_end2.SetTypeUuid(target->GetUuid(), false);
        relationship.reset(association);
    } else {
        MDirectedRelationship* directed = nullptr;
        if (item.kind == MKind::Generalization || item.kind == MKind::Realization)
            directed = new MGeneralization(item.kind, wxString());
        else if (item.kind == MKind::Dependency)
            directed = new MDependency;
        else if (item.kind == MKind::Transition)
            directed = new MTransition;
        else
            directed = new MActivityEdge(item.kind, wxString());
        directed->m_sourceUuid = source->GetUuid();
        directed->m_targetUuid = target->GetUuid();
        relationship.reset(directed);
    }
    relationship->NewUuid();
    std::vector<wxString> listed;
    if (item.sourceListed)
        listed.push_back(source->GetUuid());
    if (item.targetListed)
        listed.push_back(target->GetUuid());

    AX_DiagramBuilder builder;
    auto command = std::make_unique<AX_DiagramCommand>("Run", &Document());
    auto* line = dynamic_cast<AX_BaseRelationshipShape*>(
        builder.AddRelationship(&Document(), command.get(), relationship.get(), listed));
    if (item.lineKind == 0) {
        EXPECT_FALSE(line);
        EXPECT_TRUE(command->GetStates().empty());
        return;
    }
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetLineKind(), item.lineKind);
    EXPECT_EQ(line->GetFrom(), Document().FindShapeByElementUuid(source->GetUuid()));
    EXPECT_EQ(line->GetTo(), Document().FindShapeByElementUuid(target->GetUuid()));
    ASSERT_TRUE(Processor().Submit(command.release()));
    // Shown once: the same relationship gets no second line.
    auto again = std::make_unique<AX_DiagramCommand>("Run", &Document());
    EXPECT_FALSE(builder.AddRelationship(&Document(), again.get(), relationship.get(), listed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelationLines,
    ::testing::Values(
        RelationCase{"GeneralizationFromARunClass", MKind::Generalization, true, false, 6},
        RelationCase{"GeneralizationToARunClass", MKind::Generalization, false, true, 6},
        RelationCase{"GeneralizationOutsideTheRun", MKind::Generalization, false, false, 0},
        RelationCase{"RealizationWithOneEnd", MKind::Realization, false, true, 7},
        RelationCase{"DependencyWithOneEnd", MKind::Dependency, true, false, 0},
        RelationCase{"DependencyWithBoth", MKind::Dependency, true, true, 2},
        RelationCase{"AssociationWithOneEnd", MKind::Association, true, false, 0},
        RelationCase{"AssociationWithBoth", MKind::Association, true, true, 3},
        RelationCase{"CommunicationPath", MKind::CommunicationPath, true, true, 16},
        RelationCase{"Transition", MKind::Transition, true, true, 13},
        RelationCase{"ControlFlow", MKind::ControlFlow, true, true, 17},
        RelationCase{"ObjectFlowWithOneEnd", MKind::ObjectFlow, false, true, 0},
        RelationCase{"ObjectFlow", MKind::ObjectFlow, true, true, 18}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowsCase
{
    const char* name;
    std::vector<ArrangedBox> boxes;
    int maxWidth;
    std::vector<wxPoint> centres;
};

class ArrangedRows : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(ArrangedRows, PlaceEachBoxByLevelAndRowWidth)
{
    const RowsCase& item = GetParam();
    EXPECT_EQ(ArrangeInRows(item.boxes, 0, item.maxWidth, 60, 78), item.centres);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangedRows,
    ::testing::Values(
        RowsCase{"OneRow", {{100, 40, 0}, {50, 60, 0}}, 1000, {{110, 98}, {245, 108}}},
        // The second box would end past 300: it opens the next row below the
        // tallest of the first.
        RowsCase{"WrapsPastTheWidth", {{100, 40, 0}, {200, 60, 0}}, 300, {{110, 98}, {160, 226}}},
        // A box wider than the row still gets a row of its own.
        RowsCase{"WideBoxStandsAlone", {{500, 40, 0}}, 200, {{310, 98}}},
        // Level 1 rows come below level 0 rows, whatever the order of boxes.
        RowsCase{"LevelsInRowsOfTheirOwn",
                 {{80, 50, 1}, {80, 50, 0}, {80, 50, 1}},
                 1000,
                 {{100, 231}, {100, 103}, {240, 231}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv_test_i22
