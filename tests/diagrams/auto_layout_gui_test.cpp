// Automatic layout: the highlighted shapes in inheritance trees and rows,
// their gaps, columns and wrapping, notes before the tree they annotate, a
// lone shape's tree or the whole diagram, and a sequence diagram left alone.

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramLayoutAlgorithm.h"
#include "diagrams/IProjectTree.h"
#include "model/MDiagramKind.h"
#include "model/MDirectedRelationship.h"
#include "model/MGeneralization.h"
#include "shapes/AX_NoteShape.h"

#include <gtest/gtest.h>

namespace kv_test_i22 {
namespace {

class AutoLayoutTest : public DiagramFixture
{
protected:
    // A generalization from the subclass's element to the general's.
    void Generalize(wxShape* sub, wxShape* general)
    {
        auto* generalization = new MGeneralization(MKind::Generalization, wxString());
        generalization->NewUuid();
        generalization->m_sourceUuid = ElementUuid(sub);
        generalization->m_targetUuid = ElementUuid(general);
        EXPECT_TRUE(Root()->AddOwned(generalization, true));
    }
    static wxString ElementUuid(wxShape* shape)
    {
        return dynamic_cast<AX_MShape*>(shape)->GetElementUuid();
    }
    AX_NoteShape* PlaceNote(double x, double y)
    {
        auto* note = new AX_NoteShape;
        note->AssignNewIds();
        note->SetText("why");
        note->SetX(x);
        note->SetY(y);
        note->SetCanvas(Document().GetCanvas());
        note->Show(true);
        Document().AddShape(note);
        return note;
    }
    static void Highlight(std::initializer_list<wxShape*> shapes)
    {
        for (wxShape* shape : shapes)
            shape->SetHighlight(true);
    }
    void SetSpacing(int diagramSpacing, int settingSpacing, int maxWidth = 2000)
    {
        AX_DiagramRec settings;
        Document().GetSettings(settings);
        settings.layoutSpacing = diagramSpacing;
        settings.layoutMaxWidth = maxWidth;
        Document().SetSettings(settings);
        m_settings.laySpacing = settingSpacing;
    }
    // The top-left corner of a shape's minimum box.
    static wxPoint Corner(wxShape* shape)
    {
        double w = 0.0;
        double h = 0.0;
        shape->GetBoundingBoxMin(&w, &h);
        return wxPoint(static_cast<int>(shape->GetX() - w / 2.0),
                       static_cast<int>(shape->GetY() - h / 2.0));
    }
    static wxSize Size(wxShape* shape)
    {
        double w = 0.0;
        double h = 0.0;
        shape->GetBoundingBoxMin(&w, &h);
        return wxSize(static_cast<int>(w), static_cast<int>(h));
    }
};

// --- gaps, columns and rows ---

struct GapCase
{
    const char* name;
    int diagramSpacing;
    int settingSpacing;
    int hGap;
    int vGap;
};

class LayoutGaps : public AutoLayoutTest, public ::testing::WithParamInterface<GapCase>
{
};

// Three singles of equal height: the first two share the first column, one
// row gap apart; the third opens the second column at the row top. Each
// single stands 18 into its item, an item is its width plus 30 wide.
TEST_P(LayoutGaps, ThreeSinglesFillAColumnThenOpenTheNext)
{
    const GapCase& item = GetParam();
    SetSpacing(item.diagramSpacing, item.settingSpacing);
    ClassStandIn* a = PlaceClass("A", 500, 500);
    ClassStandIn* b = PlaceClass("B", 520, 520);
    ClassStandIn* c = PlaceClass("C", 540, 540);
    Highlight({a, b, c});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(AX_DiagramLayoutAlgorithm::HorizontalGap(), item.hGap);
    EXPECT_EQ(AX_DiagramLayoutAlgorithm::VerticalGap(), item.vGap);
    EXPECT_EQ(Corner(a), wxPoint(item.hGap + 18, item.vGap));
    EXPECT_EQ(Corner(b), wxPoint(item.hGap + 18, item.vGap + 50 + item.vGap));
    EXPECT_EQ(Corner(c), wxPoint(item.hGap + (18 + 80 + 30) + item.hGap + 18, item.vGap));
    for (wxShape* shape : {a, b, c})
        EXPECT_FALSE(shape->IsHighlighted());
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutGaps,
                         ::testing::Values(GapCase{"Defaults", 0, 0, 60, 78},
                                           GapCase{"SettingForty", 0, 40, 40, 72},
                                           GapCase{"DiagramOverSetting", 40, 25, 40, 72}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tall item followed by one less than half as tall stands alone in its
// column; the short one opens the next.
TEST_F(AutoLayoutTest, ShortItemAfterATallOneOpensTheNextColumn)
{
    SetSpacing(0, 0);
    wxShape* tall = PlaceClass("Tall", 400, 400);
    static_cast<AX_MShape*>(tall)->SetHeight(200.0);
    ClassStandIn* shortOne = PlaceClass("Short", 700, 700);
    Highlight({tall, shortOne});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(Corner(tall), wxPoint(60 + 18, 78));
    EXPECT_EQ(Corner(shortOne), wxPoint(60 + (18 + 80 + 30) + 60 + 18, 78));
}

// Past the row width the next column starts a new row below the lowest
// item.
TEST_F(AutoLayoutTest, ColumnsWrapPastTheRowWidth)
{
    SetSpacing(0, 0, 200);
    std::vector<ClassStandIn*> shapes;
    for (int i = 0; i < 4; ++i)
        shapes.push_back(PlaceClass(wxString::Format("S%d", i), 500 + i, 500));
    for (wxShape* shape : shapes)
        shape->SetHighlight(true);
    ASSERT_TRUE(Document().AutoLayout());
    // The second column would start at 248, beyond 200.
    const int secondRow = 78 + 50 + 78 + 50 + 78;
    EXPECT_EQ(Corner(shapes[2]), wxPoint(78, secondRow));
    EXPECT_EQ(Corner(shapes[3]), wxPoint(78, secondRow + 50 + 78));
}

// --- trees ---

// Subclasses stand 68 below the parent's bottom and 30 apart; the parent's
// left edge is the mean of theirs.
TEST_F(AutoLayoutTest, TreeStandsAboveItsTwoSubclasses)
{
    SetSpacing(0, 0);
    ClassStandIn* left = PlaceClass("Left", 100, 600);
    ClassStandIn* right = PlaceClass("Right", 300, 600);
    ClassStandIn* parent = PlaceClass("Parent", 500, 600);
    Generalize(left, parent);
    Generalize(right, parent);
    Highlight({left, right, parent});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(Corner(left), wxPoint(60 + 18, 78 + 50 + 68));
    EXPECT_EQ(Corner(right), wxPoint(Corner(left).x + 80 + 30, Corner(left).y));
    EXPECT_EQ(Corner(parent), wxPoint((Corner(left).x + Corner(right).x) / 2, 78));
}

// A small note linked to a class of a tree comes just before that tree; a
// single without lines goes to the end.
TEST_F(AutoLayoutTest, NoteComesBeforeTheTreeItAnnotates)
{
    SetSpacing(0, 0);
    ClassStandIn* loose = PlaceClass("Loose", 100, 800);
    ClassStandIn* parent = PlaceClass("Parent", 300, 800);
    ClassStandIn* child = PlaceClass("Child", 500, 800);
    AX_NoteShape* note = PlaceNote(700, 800);
    Generalize(child, parent);
    Connect(note, child);
    Highlight({loose, parent, child, note});
    ASSERT_TRUE(Document().AutoLayout());

    // The note opens the first column; the tree, taller than half of it,
    // goes below it in the same column.
    EXPECT_EQ(Corner(note), wxPoint(78, 78));
    const int treeTop = 78 + Size(note).y + 78;
    EXPECT_EQ(Corner(parent), wxPoint(78, treeTop));
    EXPECT_EQ(Corner(child), wxPoint(78, treeTop + 50 + 68));
    // The loose class opens the second column.
    const int column = std::max(18 + 80 + 30, 18 + Size(note).x + 30);
    EXPECT_EQ(Corner(loose), wxPoint(60 + column + 60 + 18, 78));
}

// Arranged shapes go below the lowest shape that stays, whose bottom counts
// as its centre plus its full height.
TEST_F(AutoLayoutTest, ArrangedShapesGoBelowThoseThatStay)
{
    SetSpacing(0, 0);
    ClassStandIn* stays = PlaceClass("Stays", 200, 400);
    ClassStandIn* a = PlaceClass("A", 600, 100);
    ClassStandIn* b = PlaceClass("B", 700, 100);
    Highlight({a, b});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(wxPoint(static_cast<int>(stays->GetX()), static_cast<int>(stays->GetY())),
              wxPoint(200, 400));
    EXPECT_EQ(Corner(a), wxPoint(78, 450 + 78));
}

// --- a lone shape ---

TEST_F(AutoLayoutTest, LoneSubclassStaysWhereItIs)
{
    ClassStandIn* parent = PlaceClass("Parent", 300, 100);
    ClassStandIn* child = PlaceClass("Child", 333, 444);
    Generalize(child, parent);
    Highlight({child});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(wxPoint(static_cast<int>(child->GetX()), static_cast<int>(child->GetY())),
              wxPoint(333, 444));
    EXPECT_FALSE(child->IsHighlighted());
}

// A lone general takes its specializations' shapes along and lays the tree
// out from the top of the diagram; other shapes stay.
TEST_F(AutoLayoutTest, LoneGeneralTakesItsSpecializationsToTheTop)
{
    SetSpacing(0, 0);
    ClassStandIn* stays = PlaceClass("Stays", 600, 900);
    ClassStandIn* parent = PlaceClass("Parent", 300, 700);
    ClassStandIn* left = PlaceClass("Left", 100, 800);
    ClassStandIn* right = PlaceClass("Right", 500, 800);
    Generalize(left, parent);
    Generalize(right, parent);
    Highlight({parent});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(Corner(parent).y, 78);
    EXPECT_EQ(Corner(left).y, 78 + 50 + 68);
    EXPECT_EQ(Corner(right).y, 78 + 50 + 68);
    EXPECT_EQ(static_cast<int>(stays->GetY()), 900);
}

// Specializations that form a cycle in the model end the walk instead of
// going round it for ever.
TEST_F(AutoLayoutTest, CycleOfSpecializationsEnds)
{
    SetSpacing(0, 0);
    ClassStandIn* root = PlaceClass("Root", 300, 700);
    ClassStandIn* first = PlaceClass("First", 100, 800);
    ClassStandIn* second = PlaceClass("Second", 500, 800);
    Generalize(first, root);
    Generalize(first, second);
    Generalize(second, first);
    Highlight({root});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(Corner(root).y, 78);
    EXPECT_EQ(Corner(first).y, 78 + 50 + 68);
    EXPECT_EQ(Corner(second).y, 78 + 2 * (50 + 68));
}

// A lone shape without relatives rearranges the whole diagram, itself
// first.
TEST_F(AutoLayoutTest, LoneNewShapeRearrangesTheWholeDiagram)
{
    SetSpacing(0, 0);
    ClassStandIn* old = PlaceClass("Old", 900, 900);
    ClassStandIn* added = PlaceClass("Added", 700, 700);
    Highlight({added});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(Corner(added), wxPoint(78, 78));
    EXPECT_EQ(Corner(old), wxPoint(78, 78 + 50 + 78));
    EXPECT_EQ(Document().GetShapeList()->front(), added);
    EXPECT_FALSE(old->IsHighlighted());
    EXPECT_FALSE(added->IsHighlighted());
}

// --- the model tree's selection ---

class SelectedTree : public IProjectTree
{
public:
    void Rebuild() override {}
    void AddElementItem(const MElement&) override {}
    void UpdateItem(const wxString&) override {}
    void RefreshSubtree(const wxString&) override {}
    void RefreshItemTexts(bool, const MElement*) override {}
    bool SelectElementItem(const wxString&, bool) override { return true; }
    MElement* GetSelectedElement() const override { return nullptr; }
    wxString GetSelectedUuid() const override { return wxString(); }
    std::vector<wxString> GetSelectedElementUuids() const override { return uuids; }
    std::vector<wxString> uuids;
};

// "Drag Elements from Tree" drops every selected element and lays the new
// shapes out below what the diagram shows.
TEST_F(AutoLayoutTest, TreeSelectionIsDroppedAndLaidOut)
{
    SetSpacing(0, 0);
    AX_DiagramManager diagrams;
    SelectedTree tree;
    diagrams.SetProjectTree(&tree);
    diagrams.AddOpenDiagram(&Document());
    diagrams.SetCurrentDiagram(Document().GetUuid());
    ClassStandIn* shown = PlaceClass("Shown", 200, 100);
    tree.uuids = {AddClass("First")->GetUuid(), AddClass("Second")->GetUuid()};

    wxCommandEvent event(wxEVT_MENU, DiagramCommand::DragFromTree);
    view->ProcessEvent(event);
    wxShape* first = Document().FindShapeByElementUuid(tree.uuids[0]);
    wxShape* second = Document().FindShapeByElementUuid(tree.uuids[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(static_cast<int>(shown->GetY()), 100);
    EXPECT_EQ(Corner(first), wxPoint(78, 150 + 78));
    EXPECT_EQ(Corner(second), wxPoint(78, 150 + 78 + Size(first).y + 78));
    EXPECT_FALSE(first->IsHighlighted());
    diagrams.RemoveOpenDiagram(&Document());
}

// --- what is not arranged ---

TEST_F(AutoLayoutTest, SequenceDiagramIsNeverRearranged)
{
    MDiagram* sequence = AddDiagram("Talk");
    sequence->m_diagramKind = DiagramKind::Sequence;
    delete view;
    view = OpenView(sequence);
    ClassStandIn* a = PlaceClass("A", 333, 444);
    ClassStandIn* b = PlaceClass("B", 555, 666);
    Highlight({a, b});
    ASSERT_TRUE(Document().AutoLayout());
    EXPECT_EQ(wxPoint(static_cast<int>(a->GetX()), static_cast<int>(a->GetY())), wxPoint(333, 444));
    EXPECT_EQ(wxPoint(static_cast<int>(b->GetX()), static_cast<int>(b->GetY())), wxPoint(555, 666));
}

TEST_F(AutoLayoutTest, NoDocumentIsAFailure)
{
    AX_DiagramLayoutAlgorithm layout;
    EXPECT_FALSE(layout.Run(nullptr));
}

} // namespace
} // namespace kv_test_i22
