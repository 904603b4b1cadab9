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

// An import lays its new shapes out automatically below what the diagram
// held, the base class above its subclasses; undo and redo keep those places.
TEST_F(CodeRunTest, ImportRunArrangesBasesAboveSubclassesBelowTheDiagram)
{
    AX_DiagramRec settings;
    Document().GetSettings(settings);
    settings.layoutSpacing = 60;
    settings.layoutMaxWidth = 1000;
    Document().SetSettings(settings);
    // 80 x 50: the layout counts its bottom as centre plus height, 150.
    PlaceClass("Old", 200, 100);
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
    // The tree starts one row gap (the diagram's spacing 60 + 32) below the
    // old bottom and one spacing from the left, its leaves 18 in and 30
    // apart, 68 below the base, which stands over their mean.
    const int top = 150 + 92;
    EXPECT_EQ(place(left), wxPoint(60 + 18 + 40, top + 50 + 68 + 25));
    EXPECT_EQ(place(right), wxPoint(60 + 18 + 80 + 30 + 40, top + 50 + 68 + 25));
    EXPECT_EQ(place(base), wxPoint(60 + (18 + 128) / 2 + 40, top + 25));
    for (wxShape* shape : *Document().GetShapeList())
        EXPECT_FALSE(shape->IsHighlighted());
    // A lone imported class rearranges the whole diagram, starting with it:
    // the tree (238 wide, 198 high) stands alone in the first column, as the
    // class is less than half as high; the class opens the next column at
    // the top. Its loop with itself is routed around it again.
    MAssociation* loop = AddAssociation(right, right);
    MClass* lone = AddClass("Lone");
    MAssociation* own = AddAssociation(lone, lone);
    EXPECT_EQ(target.ShowRun("Import code", {lone}, {loop, own}, true), 2);
    wxShape* loneShape = Document().FindShapeByElementUuid(lone->GetUuid());
    auto* loopLine = dynamic_cast<wxLineShape*>(Document().FindShapeByElementUuid(own->GetUuid()));
    ASSERT_TRUE(loneShape && loopLine);
    const auto& points = *loopLine->GetLineControlPoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(static_cast<int>(loneShape->GetX()), 60 + 238 + 60 + 18 + 40);
    EXPECT_EQ(static_cast<int>(loneShape->GetY()), 92 + 25);
    const wxRect box(static_cast<int>(loneShape->GetX()) - 40,
                     static_cast<int>(loneShape->GetY()) - 25, 80, 50);
    for (auto bend = std::next(points.begin()); bend != std::prev(points.end()); ++bend)
        EXPECT_FALSE(box.Contains(wxPoint(static_cast<int>(bend->x), static_cast<int>(bend->y))))
            << bend->x << "," << bend->y;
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

} // namespace
} // namespace kv_test_i22
