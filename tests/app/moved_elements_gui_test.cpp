// An element moved to another owner -- by a drop onto a class, the undo and
// redo of that drop, a drag in the model tree and its undo -- leaves the
// model tree and the texts of every open diagram as a full refresh makes
// them, while only what shows the element is made again.

#include "DiagramRunHelpers.h"
#include "MemoryTree.h"
#include "ShellFixture.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/ProjectTreeContent.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MShape.h"
#include "shapes_framework/wxShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace shelltest {
namespace {

class MovedElements : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        const wxString root = Models()->GetModel()->GetRoot()->GetUuid();
        m_sales = Add(new MPackage("Sales"), root)->GetUuid();
        m_order = AddClass("Order", m_sales);
        m_invoice = AddClass("Invoice", root);
        m_note = AddClass("Note", root);
        auto* bills = new MDependency("bills");
        bills->m_sourceUuid = m_invoice;
        bills->m_targetUuid = m_order;
        Add(bills, root);
        Tree()->Rebuild();
        Tree()->ExpandAll();

        // The diagram of the root shows the class the drop nests into; the
        // one of the package shows the dropped class "from" the root.
        m_main = OpenDiagram("Main", root);
        Drop(m_main, m_order, 100, 100);
        Drop(m_main, m_note, 500, 100);
        m_salesView = OpenDiagram("Sales view", m_sales);
        Drop(m_salesView, m_invoice, 300, 300);
        Diagrams()->OpenDiagram(m_main);
        // Items added one by one stand where they were appended; the tree
        // starts as a rebuild makes it.
        Tree()->Rebuild();
        ASSERT_EQ(ShownTree(), RebuiltTree());
    }
    void TearDown() override
    {
        if (m_shell && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }

    AX_ProjectTree* Tree() const { return Frame()->GetPanes()->GetTree(); }
    AX_DiagramManager* Diagrams() const { return m_shell->GetServices()->GetDiagramManager(); }
    MElement* Find(const wxString& uuid) const { return Models()->FindElement(uuid); }
    wxString AddClass(const wxString& name, const wxString& owner)
    {
        const wxString uuid = Add(new MClass(MKind::Class, name), owner)->GetUuid();
        auto* size = new MAttribute("size");
        size->m_typeText = "int";
        Add(size, uuid);
        return uuid;
    }
    wxString OpenDiagram(const wxString& name, const wxString& owner)
    {
        const wxString uuid = Add(new MDiagram(1, name), owner)->GetUuid();
        EXPECT_TRUE(Diagrams()->OpenDiagram(uuid));
        return uuid;
    }
    AX_Diagram* Open(const wxString& diagram) const { return Diagrams()->FindOpenDiagram(diagram); }
    // A drop from the tree with the new shape's corner at (x, y) of the
    // diagram, as the window's zoom and scrolling place it.
    void Drop(const wxString& diagram, const wxString& element, double x, double y)
    {
        ASSERT_TRUE(Open(diagram));
        DropFromTree(Open(diagram), element, x, y);
    }
    wxShape* ShapeOf(const wxString& diagram, const wxString& element) const
    {
        return Open(diagram)->FindShapeByElementUuid(element);
    }

    // Every item with its label, icon and whether it is open, in order, each
    // item's children made as if it had been opened once.
    static void DumpTree(ProjectTreeContent& content, ITreeControl& control,
                         const wxTreeItemId& item, int depth, std::ostringstream& out)
    {
        content.EnsureChildren(item);
        const std::vector<wxTreeItemId> children = control.GetChildItems(item);
        out << std::string(2 * depth, ' ') << control.GetItemLabel(item).ToStdString() << " ["
            << control.GetItemImageCode(item) << "]"
            << (control.IsItemExpanded(item) && !children.empty() ? " +" : "") << "\n";
        for (const wxTreeItemId& child : children)
            DumpTree(content, control, child, depth + 1, out);
    }
    std::string ShownTree()
    {
        std::ostringstream out;
        DumpTree(Tree()->Content(), *Tree(), Tree()->GetRootItemId(), 0, out);
        return out.str();
    }
    // The same model shown by a fresh rebuild, under the same workspace.
    std::string RebuiltTree()
    {
        MemoryTree tree;
        ProjectTreeContent content(tree);
        content.Rebuild();
        std::ostringstream out;
        DumpTree(content, tree, tree.GetRootItemId(), 0, out);
        return out.str();
    }
    // Each shape of each open diagram: its place and size, and the text of
    // each of its regions as given and as laid out in lines.
    std::string ShownTexts() const
    {
        std::ostringstream out;
        for (AX_Diagram* diagram : Diagrams()->GetOpenDocuments()) {
            out << "diagram " << diagram->GetName().ToStdString() << "\n";
            for (wxShape* shape : *diagram->GetShapeList()) {
                double width = 0;
                double height = 0;
                shape->GetBoundingBoxMin(&width, &height);
                out << " " << wxString(shape->GetClassInfo()->GetClassName()).ToStdString() << " " << shape->GetX() << ","
                    << shape->GetY() << " " << width << "x" << height << "\n";
                for (int index = 0; index < shape->GetNumberOfTextRegions(); ++index) {
                    const wxShapeRegion* region = shape->GetRegion(index);
                    if (!region)
                        continue;
                    out << "  " << index << " '" << region->GetText().ToStdString() << "' |";
                    for (const wxShapeTextLine& line : region->GetFormattedText())
                        out << line.GetText().ToStdString() << "|";
                    out << "\n";
                }
            }
        }
        return out.str();
    }
    // The tree and the texts are those a full refresh of both gives.
    void ExpectAsAFullRefreshMakesThem(const std::string& step)
    {
        EXPECT_EQ(ShownTree(), RebuiltTree()) << step;
        const std::string texts = ShownTexts();
        Diagrams()->RefreshDiagrams(true);
        EXPECT_EQ(texts, ShownTexts()) << step;
    }
    void Command(const wxString& diagram, int id)
    {
        SendMenu(Open(diagram)->GetDiagramView()->GetFrame(), id);
    }

    wxString m_sales, m_order, m_invoice, m_note, m_main, m_salesView;
};

TEST_F(MovedElements, NestingDropItsUndoAndRedoShowWhatAFullRefreshShows)
{
    wxShape* order = ShapeOf(m_main, m_order);
    ASSERT_TRUE(order);
    double width = 0;
    double height = 0;
    order->GetBoundingBoxMin(&width, &height);
    // The new shape's corner at the class's corner: its centre is inside it.
    Drop(m_main, m_invoice, order->GetX() - width / 2, order->GetY() - height / 2);
    ASSERT_EQ(Find(m_invoice)->GetOwnerUuid(), m_order);
    ExpectAsAFullRefreshMakesThem("the drop");

    Command(m_main, DiagramCommand::Undo);
    ASSERT_NE(Find(m_invoice)->GetOwnerUuid(), m_order);
    ExpectAsAFullRefreshMakesThem("its undo");

    Command(m_main, DiagramCommand::Redo);
    ASSERT_EQ(Find(m_invoice)->GetOwnerUuid(), m_order);
    ExpectAsAFullRefreshMakesThem("its redo");
}

TEST_F(MovedElements, TreeMoveAndItsUndoShowWhatAFullRefreshShows)
{
    const wxString root = Models()->GetModel()->GetRoot()->GetUuid();
    ASSERT_TRUE(Tree()->MoveOrCopyItem(Tree()->Content().FindItemByUuid(m_invoice),
                                       Tree()->Content().FindItemByUuid(m_sales), false));
    ASSERT_EQ(Find(m_invoice)->GetOwnerUuid(), m_sales);
    ExpectAsAFullRefreshMakesThem("the move");

    Command(m_main, DiagramCommand::Undo);
    ASSERT_EQ(Find(m_invoice)->GetOwnerUuid(), root);
    ExpectAsAFullRefreshMakesThem("its undo");
}

// The class a drop nests into draws what it holds: it knows the new shape
// as one of its inner shapes and stands around it, after the drop as after
// its redo.
TEST_F(MovedElements, TheClassANestingDropLandsInHoldsAndDrawsTheNewShape)
{
    auto* order = dynamic_cast<AX_MShape*>(ShapeOf(m_main, m_order));
    ASSERT_TRUE(order);
    double width = 0;
    double height = 0;
    order->GetBoundingBoxMin(&width, &height);
    const double x = order->GetX();
    const double y = order->GetY();
    Drop(m_main, m_invoice, x - width / 2, y - height / 2);
    ASSERT_EQ(Find(m_invoice)->GetOwnerUuid(), m_order);

    auto expectHeld = [&](const std::string& step) {
        wxShape* invoice = ShapeOf(m_main, m_invoice);
        ASSERT_TRUE(invoice) << step;
        const std::vector<wxShape*>& inner = order->GetInnerShapes();
        EXPECT_NE(std::find(inner.begin(), inner.end(), invoice), inner.end())
            << step << ": the class does not draw the shape nested into it";
        double outerWidth = 0;
        double outerHeight = 0;
        order->GetBoundingBoxMin(&outerWidth, &outerHeight);
        double innerWidth = 0;
        double innerHeight = 0;
        invoice->GetBoundingBoxMin(&innerWidth, &innerHeight);
        EXPECT_LE(order->GetX() - outerWidth / 2, invoice->GetX() - innerWidth / 2) << step;
        EXPECT_LE(order->GetY() - outerHeight / 2, invoice->GetY() - innerHeight / 2) << step;
        EXPECT_GE(order->GetX() + outerWidth / 2, invoice->GetX() + innerWidth / 2) << step;
        EXPECT_GE(order->GetY() + outerHeight / 2, invoice->GetY() + innerHeight / 2) << step;
    };
    expectHeld("the drop");
    // The undo gives the class back its place and size.
    Command(m_main, DiagramCommand::Undo);
    order = dynamic_cast<AX_MShape*>(ShapeOf(m_main, m_order));
    ASSERT_TRUE(order);
    double undoneWidth = 0;
    double undoneHeight = 0;
    order->GetBoundingBoxMin(&undoneWidth, &undoneHeight);
    EXPECT_EQ(wxRealPoint(order->GetX(), order->GetY()), wxRealPoint(x, y));
    EXPECT_EQ(wxRealPoint(undoneWidth, undoneHeight), wxRealPoint(width, height));
    Command(m_main, DiagramCommand::Redo);
    order = dynamic_cast<AX_MShape*>(ShapeOf(m_main, m_order));
    ASSERT_TRUE(order);
    expectHeld("its redo");
}

// The shape of the moved class on the package's diagram showed it "from" the
// root; in the package of the diagram it shows no "from" text.
TEST_F(MovedElements, ShapesOfTheMovedClassOnOtherDiagramsLoseTheirFromText)
{
    auto* shown = dynamic_cast<AX_ElementShape*>(ShapeOf(m_salesView, m_invoice));
    ASSERT_TRUE(shown);
    const wxShapeRegion* from = shown->GetRegion(AX_ElementShape::kFromRegion);
    ASSERT_TRUE(from);
    EXPECT_TRUE(from->GetText().StartsWith("[from ")) << from->GetText();

    ASSERT_TRUE(Tree()->MoveOrCopyItem(Tree()->Content().FindItemByUuid(m_invoice),
                                       Tree()->Content().FindItemByUuid(m_sales), false));
    EXPECT_EQ(from->GetText(), "") << "the shape still shows where its class came from";
}

} // namespace
} // namespace shelltest
