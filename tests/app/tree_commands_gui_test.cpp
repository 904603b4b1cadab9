// The model tree's own commands on the real program: the right-click menu of
// each kind of item, renaming, the delete walk with its questions and
// refusals, Move or Copy completed by Move Here or Ctrl+V, and drops on the
// tree.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_DnDMElementDataObject.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MShape.h"
#include "shapes_framework/wxShape.h"
#include "dialogs/AX_Dialog.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "app/AX_Workspace.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MUseCase.h"
#include "shapes/AX_ElementShape.h"
#include "dialogs/AX_TextCtrl.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>

namespace shelltest {
namespace {

using kvtest::ThePrompt;
using namespace CommandId;

// A started shell whose model holds the package "Sales" with the classes
// "Order" (attribute "size" of type int) and "Customer", and the package
// "Stock".
class TreeCommands : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        m_sales = Add(new MPackage("Sales"), Root())->GetUuid();
        m_stock = Add(new MPackage("Stock"), Root())->GetUuid();
        m_order = Add(new MClass(MKind::Class, "Order"), m_sales)->GetUuid();
        m_customer = Add(new MClass(MKind::Class, "Customer"), m_sales)->GetUuid();
        auto* size = new MAttribute("size");
        size->m_typeText = "int";
        size->m_visibility = 0;
        m_size = Add(size, m_order)->GetUuid();
        Tree()->Rebuild();
        Tree()->ExpandAll();
    }
    void TearDown() override
    {
        if (m_shell && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    wxString Root() const { return Models()->GetModel()->GetRoot()->GetUuid(); }
    AX_ProjectTree* Tree() const { return Frame()->GetPanes()->GetTree(); }
    AX_DiagramManager* Diagrams() const { return m_shell->GetServices()->GetDiagramManager(); }
    MElement* Find(const wxString& uuid) const { return Models()->FindElement(uuid); }
    wxTreeItemId Item(const wxString& uuid) const { return Tree()->Content().FindItemByUuid(uuid); }
    void Select(std::initializer_list<wxString> uuids)
    {
        Tree()->UnselectAll();
        for (const wxString& uuid : uuids) {
            ASSERT_TRUE(Item(uuid).IsOk()) << uuid;
            Tree()->SelectItem(Item(uuid));
        }
    }
    void Send(int id) { SendMenu(Tree(), id); }
    std::vector<Row> PopupFor(const wxString& uuid)
    {
        Select({uuid});
        return Rows(Tree()->BuildPopupMenu());
    }
    // The centre of the item's row, in the tree's coordinates.
    wxPoint PointOf(const wxString& uuid)
    {
        Tree()->EnsureVisible(Item(uuid));
        wxYield();
        wxRect rect;
        EXPECT_TRUE(Tree()->GetBoundingRect(Item(uuid), rect, true));
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }
    // A managed package that is write-protected, or back to plain.
    void Protect(const wxString& uuid, bool on)
    {
        MPackage* package = Models()->FindPackage(uuid);
        package->m_managed = on;
        package->m_readOnly = on;
        Tree()->UpdateItem(uuid);
    }
    // Whether the status bar showed the text (in any field; the diagrams'
    // refresh writes another field afterwards).
    static bool Shown(const wxString& text)
    {
        const auto& texts = ThePrompt().StatusTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Uuids are the program's own keys: no status text shows one.
    static bool NoUuidShown()
    {
        for (const wxString& text : ThePrompt().StatusTexts())
            if (text.Contains("kv:")) {
                ADD_FAILURE() << text;
                return false;
            }
        return true;
    }
    wxString OwnerOf(const wxString& uuid) const { return Find(uuid)->GetOwnerUuid(); }
    // Lets the display deliver events until `done` holds or about a second passed.
    static void Settle(const std::function<bool()>& done)
    {
        for (int i = 0; i < 200 && !done(); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }
    // Gives the keyboard to the tree, the pointer over the item's row: without
    // a window manager the keyboard follows the pointer.
    void KeysToTree(wxUIActionSimulator& keys, const wxString& uuid)
    {
        Frame()->Raise();
        const wxPoint inside = Tree()->ClientToScreen(PointOf(uuid));
        keys.MouseMove(inside);
        Settle([&] { return wxGetMousePosition() == inside; });
        Tree()->SetFocus();
        Settle([] { return false; });
    }
    // Whether the whole row of the item lies inside the tree's window.
    bool InSight(const wxTreeItemId& item) const
    {
        wxRect rect;
        if (!item.IsOk() || !Tree()->GetBoundingRect(item, rect))
            return false;
        return rect.GetTop() >= 0 && rect.GetBottom() < Tree()->GetClientSize().y;
    }
    // A class diagram under the package, open in its window.
    wxString OpenDiagramUnder(const wxString& owner)
    {
        const wxString uuid = Add(new MDiagram(1, "Overview"), owner)->GetUuid();
        EXPECT_TRUE(Diagrams()->OpenDiagram(uuid));
        EXPECT_TRUE(Diagrams()->FindOpenDiagram(uuid));
        return uuid;
    }

    wxString m_sales, m_stock, m_order, m_customer, m_size;
};

const Row kNewPackage{kTreeNewPackage, "New Package", 'n'};
const Row kNewDiagramRow{kNewDiagram, "New Diagram", 'n'};
const Row kOpen{kTreeOpen, "Open", 'n'};
const Row kCopyRow{kCopy, "Copy\tCtrl+C", 'n'};
const Row kMove{kTreeMove, "Move", 'n'};
const Row kRename{kTreeRename, "Rename", 'n'};
const Row kDeleteRow{kDelete, "Delete", 'n'};
const Row kCode{kTreeCodeMenu, "Code Engineering", 'm'};
const Row kFind{kFindInDiagram, "Find in Diagram", 'n'};
const Row kRefreshRow{kTreeRefresh, "Refresh", 'n'};

TEST_F(TreeCommands, PopupFormsFollowTheItemKind)
{
    EXPECT_EQ(PopupFor(Root()),
              (std::vector<Row>{kNewPackage, kNewDiagramRow, kSep, {kTreePackageMenu, "Model", 'm'},
                                kSep, kOpen, kSep, kSep, kCode, kSep,
                                {kOrganizeRelationships, "Organize Relationships", 'n'}, kSep,
                                kRefreshRow}));
    EXPECT_EQ(Rows(Tree()->GetPopupMenu()->FindItem(kTreePackageMenu)->GetSubMenu()),
              (std::vector<Row>{{kProtectPackage, "Protect", 'n'}}));

    EXPECT_EQ(PopupFor(m_order),
              (std::vector<Row>{kNewPackage, kNewDiagramRow, kSep, kOpen, kSep, kCopyRow, kMove,
                                kRename, kDeleteRow, kSep, kCode, kSep, kFind, kSep, kRefreshRow}));

    EXPECT_EQ(PopupFor(m_size), (std::vector<Row>{kOpen, kSep, kCopyRow, kMove, kRename,
                                                  kDeleteRow, kSep, kRefreshRow}));

    // A package inside a write-protected managed package can be opened but
    // not changed; the managed package itself offers to lift the protection.
    auto* sales = Models()->FindPackage(m_sales);
    const wxString inner = Add(new MPackage("Returns"), m_sales)->GetUuid();
    sales->m_managed = true;
    sales->m_readOnly = true;
    Tree()->Rebuild();
    const std::vector<Row> managed{{kManagePackage, "Manage", 'n'}};
    EXPECT_EQ(PopupFor(inner),
              (std::vector<Row>{kNewPackage, kNewDiagramRow, kSep,
                                {kTreePackageMenu, "Managed Package", 'm'}, kSep, kOpen, kSep, kSep,
                                kCode, kSep, kFind, kSep, kRefreshRow}));
    EXPECT_EQ(Rows(Tree()->GetPopupMenu()->FindItem(kTreePackageMenu)->GetSubMenu()), managed);
    PopupFor(m_sales);
    EXPECT_EQ(Rows(Tree()->GetPopupMenu()->FindItem(kTreePackageMenu)->GetSubMenu()),
              (std::vector<Row>{{kLoadPackage, "Reload", 'n'},
                                {kUnloadPackage, "Unload", 'n'},
                                kSep,
                                {kUnprotectPackage, "Unprotect", 'n'}}));
    sales->m_managed = false;
    sales->m_readOnly = false;
}

TEST_F(TreeCommands, PopupCompletesTheMoveWhileTheClipboardIsFilled)
{
    Select({m_order});
    Send(kTreeMove);
    EXPECT_TRUE(Shown("Select parent element and right click to complete move."));
    EXPECT_EQ(PopupFor(m_stock), (std::vector<Row>{{kTreeMoveHere, "Move Here", 'n'},
                                                   {kTreeCancelMove, "Cancel", 'n'}}));
    Send(kTreeCancelMove);
    Select({m_order});
    Send(kCopy);
    EXPECT_EQ(PopupFor(m_size), (std::vector<Row>{{kTreeCopyHere, "Copy Here", 'n'},
                                                  {kTreeCancelMove, "Cancel", 'n'}}));
}

TEST_F(TreeCommands, PackageCommandsOfThePopupReachTheMainWindow)
{
    // The tree has no handler of its own: the entry travels to the main window.
    Select({m_stock});
    ThePrompt().ExpectMessage(
        "Do you want to use an existing package file and replace \ncurrent package with "
        "it?\nAnswering 'no' will create a new package file.\n\nChoose existing package?",
        "Manage New Package", wxNO);
    ThePrompt().ExpectFile("Save Managed Package as", "");
    Send(kManagePackage);
    ThePrompt().VerifyAndClear();
}

TEST_F(TreeCommands, RenameOffersTheBareMemberNameAndRenames)
{
    Select({m_size});
    ThePrompt().ExpectText("Give new name", "Rename", "length");
    Send(kTreeRename);
    EXPECT_EQ(Find(m_size)->GetName(), "length");
    EXPECT_TRUE(Tree()->GetItemText(Item(m_size)).Contains("length"));
    EXPECT_TRUE(Models()->GetModel()->IsModified());
}

// A renamed class's relationships show its new name in their tree labels at
// once; with a diagram window open the rename is one step of its history,
// which Undo and Redo take back and forth, labels included.
TEST_F(TreeCommands, RenameRelabelsTheRelationshipsAndIsAnUndoStep)
{
    auto* dependency = new MDependency("uses");
    dependency->m_sourceUuid = m_order;
    dependency->m_targetUuid = m_customer;
    const wxString uses = Add(dependency, m_sales)->GetUuid();
    Tree()->Rebuild();
    Tree()->ExpandAll();
    ASSERT_TRUE(Item(uses).IsOk());
    ASSERT_TRUE(Tree()->GetItemText(Item(uses)).Contains("Order"));
    Tree()->RenameItem(Item(m_order), "Purchase");
    EXPECT_FALSE(Tree()->GetItemText(Item(uses)).Contains("Order")) << Tree()->GetItemText(Item(uses));
    EXPECT_TRUE(Tree()->GetItemText(Item(uses)).Contains("Purchase")) << Tree()->GetItemText(Item(uses));

    const wxString diagram = OpenDiagramUnder(m_stock);
    wxFrame* window = Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetFrame();
    Tree()->RenameItem(Item(m_order), "Sale");
    EXPECT_EQ(Find(m_order)->GetName(), "Sale");
    SendMenu(window, DiagramCommand::Undo);
    EXPECT_EQ(Find(m_order)->GetName(), "Purchase");
    EXPECT_EQ(Tree()->GetItemText(Item(m_order)), "Purchase");
    EXPECT_TRUE(Tree()->GetItemText(Item(uses)).Contains("Purchase")) << Tree()->GetItemText(Item(uses));
    SendMenu(window, DiagramCommand::Redo);
    EXPECT_EQ(Find(m_order)->GetName(), "Sale");
    EXPECT_EQ(Tree()->GetItemText(Item(m_order)), "Sale");
    EXPECT_TRUE(Tree()->GetItemText(Item(uses)).Contains("Sale")) << Tree()->GetItemText(Item(uses));
}

// A tree move with a diagram window open is one step of its history.
TEST_F(TreeCommands, MoveIsAnUndoStepOfTheOpenDiagram)
{
    const wxString diagram = OpenDiagramUnder(m_stock);
    wxFrame* window = Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetFrame();
    Tree()->ExpandAll();
    ASSERT_TRUE(Tree()->MoveOrCopyItem(Item(m_order), Item(m_stock), false));
    EXPECT_EQ(OwnerOf(m_order), m_stock);
    SendMenu(window, DiagramCommand::Undo);
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    EXPECT_TRUE(Item(m_order).IsOk());
    SendMenu(window, DiagramCommand::Redo);
    EXPECT_EQ(OwnerOf(m_order), m_stock);
    EXPECT_EQ(OwnerOf(m_size), m_order);
}

// A copy is a step of its own: after a move undone and redone, a copy and
// one Undo take the copy away and leave the move; Redo brings the very copy
// back.
TEST_F(TreeCommands, CopyIsAnUndoStepAndUndoStopsAtIt)
{
    const wxString diagram = OpenDiagramUnder(m_stock);
    wxFrame* window = Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetFrame();
    Tree()->ExpandAll();
    ASSERT_TRUE(Tree()->MoveOrCopyItem(Item(m_order), Item(m_stock), false));
    SendMenu(window, DiagramCommand::Undo);
    SendMenu(window, DiagramCommand::Redo);
    ASSERT_EQ(OwnerOf(m_order), m_stock);
    MElement* copy = Tree()->MoveOrCopyItem(Item(m_customer), Item(m_stock), true);
    ASSERT_TRUE(copy);
    const wxString copyUuid = copy->GetUuid();
    const auto* stock = dynamic_cast<MContainer*>(Find(m_stock));
    ASSERT_EQ(stock->m_members.size(), 2u);

    SendMenu(window, DiagramCommand::Undo);
    EXPECT_FALSE(Find(copyUuid));
    EXPECT_FALSE(Item(copyUuid).IsOk());
    EXPECT_EQ(OwnerOf(m_order), m_stock);
    EXPECT_EQ(OwnerOf(m_customer), m_sales);
    EXPECT_EQ(stock->m_members.size(), 1u);

    SendMenu(window, DiagramCommand::Redo);
    ASSERT_TRUE(Find(copyUuid));
    EXPECT_EQ(OwnerOf(copyUuid), m_stock);
    EXPECT_TRUE(Item(copyUuid).IsOk());
    EXPECT_EQ(stock->m_members.size(), 2u);
    // Two undos: the copy, then the move.
    SendMenu(window, DiagramCommand::Undo);
    SendMenu(window, DiagramCommand::Undo);
    EXPECT_FALSE(Find(copyUuid));
    EXPECT_EQ(OwnerOf(m_order), m_sales);
}

// A move that would give the target two elements of one kind and name is
// refused as a rename to that name is; an element of another kind may share
// the name.
TEST_F(TreeCommands, MoveIntoAPackageHoldingTheNameIsRefused)
{
    const wxString diagram = OpenDiagramUnder(m_stock);
    const wxString other = Add(new MClass(MKind::Class, "Order"), m_stock)->GetUuid();
    const wxString note = Add(new MClass(MKind::Interface, "Customer"), m_stock)->GetUuid();
    Tree()->Rebuild();
    Tree()->ExpandAll();
    ThePrompt().ExpectMessage("Choose other name, package already has an element with that name!",
                              "Element name clash");
    EXPECT_FALSE(Tree()->MoveOrCopyItem(Item(m_order), Item(m_stock), false));
    EXPECT_TRUE(ThePrompt().AllMet());
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    EXPECT_EQ(OwnerOf(other), m_stock);
    // Nothing was done, so there is nothing to undo.
    EXPECT_FALSE(Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetCommandProcessor()->CanUndo());
    // A class beside an interface of its name is allowed.
    EXPECT_TRUE(Tree()->MoveOrCopyItem(Item(m_customer), Item(m_stock), false));
    EXPECT_EQ(OwnerOf(m_customer), m_stock);
    EXPECT_EQ(OwnerOf(note), m_stock);
}

// A class shape dragged into the shape of a package that holds a class of
// its name is refused as the tree's move is: the class stays where it was.
TEST_F(TreeCommands, ClassShapeDroppedIntoAPackageHoldingItsNameIsRefused)
{
    const wxString diagramUuid = OpenDiagramUnder(Root());
    AX_Diagram* diagram = Diagrams()->FindOpenDiagram(diagramUuid);
    ASSERT_TRUE(diagram);
    Add(new MClass(MKind::Class, "Order"), m_stock);
    DropFromTree(diagram, m_stock, 300, 100);
    DropFromTree(diagram, m_order, 60, 340);
    wxShape* package = diagram->FindShapeByElementUuid(m_stock);
    wxShape* order = diagram->FindShapeByElementUuid(m_order);
    ASSERT_TRUE(package && order);
    {
        double width = 0.0;
        double height = 0.0;
        package->GetBoundingBoxMin(&width, &height);
        if (width < 200.0 || height < 150.0)
            package->SetSize(std::max(width, 200.0), std::max(height, 150.0));
    }
    diagram->GetDiagramView()->SelectAll(false);
    ThePrompt().ExpectMessage("Choose other name, package already has an element with that name!",
                              "Element name clash");
    AX_CommandProcessor* processor = diagram->GetDiagramView()->GetCommandProcessor();
    const AX_DiagramCommand* before = processor->GetCurrentCommand();
    const size_t steps = processor->GetCommands().size();
    wxShapeEvtHandler* handler = order->GetEventHandler();
    const wxRealPoint from(order->GetX(), order->GetY());
    const wxRealPoint to(package->GetX(), package->GetY() + 10.0);
    handler->OnBeginDragLeft(from.x, from.y, 0, 0);
    handler->OnDragLeft(true, (from.x + to.x) / 2.0, (from.y + to.y) / 2.0, 0, 0);
    handler->OnDragLeft(true, to.x, to.y, 0, 0);
    handler->OnEndDragLeft(to.x, to.y, 0, 0);
    EXPECT_TRUE(ThePrompt().AllMet());
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    // The refused drop leaves the shape where it was, outside the package,
    // and is no step to undo.
    EXPECT_DOUBLE_EQ(order->GetX(), from.x);
    EXPECT_DOUBLE_EQ(order->GetY(), from.y);
    EXPECT_TRUE(static_cast<AX_MShape*>(order)->GetContainerId().empty());
    EXPECT_EQ(processor->GetCurrentCommand(), before);
    EXPECT_EQ(processor->GetCommands().size(), steps);
}

// Several class shapes dragged at once into the shape of a package: where
// one of them would meet a class of its name there, grabbed or carried
// along, the whole gesture is refused as the single drop is: every class
// keeps its owner and its shape its place, and there is no step to undo.
// Without a clash all of them go in, as one step.
struct GroupDropCase
{
    const char* name;
    bool stockHoldsOrder;  // "Stock" holds a class "Order" of its own
    bool grabCustomer;     // the pointer takes Customer, else Order
};

class GroupDrops : public TreeCommands, public ::testing::WithParamInterface<GroupDropCase>
{
};

TEST_P(GroupDrops, OneClashRefusesTheWholeGesture)
{
    const GroupDropCase c = GetParam();
    const wxString diagramUuid = OpenDiagramUnder(Root());
    AX_Diagram* diagram = Diagrams()->FindOpenDiagram(diagramUuid);
    ASSERT_TRUE(diagram);
    if (c.stockHoldsOrder)
        Add(new MClass(MKind::Class, "Order"), m_stock);
    DropFromTree(diagram, m_stock, 320, 200);
    DropFromTree(diagram, m_order, 60, 420);
    DropFromTree(diagram, m_customer, 60, 480);
    wxShape* package = diagram->FindShapeByElementUuid(m_stock);
    wxShape* order = diagram->FindShapeByElementUuid(m_order);
    wxShape* customer = diagram->FindShapeByElementUuid(m_customer);
    ASSERT_TRUE(package && order && customer);
    package->SetSize(280.0, 260.0);
    AX_DiagramView* view = diagram->GetDiagramView();
    view->SelectAll(false);
    for (wxShape* shape : {order, customer}) {
        shape->Select(true, nullptr);
        view->SetShapeSelected(shape, true);
    }
    if (c.stockHoldsOrder)
        ThePrompt().ExpectMessage(
            "Choose other name, package already has an element with that name!",
            "Element name clash");
    AX_CommandProcessor* processor = view->GetCommandProcessor();
    const AX_DiagramCommand* before = processor->GetCurrentCommand();
    const size_t steps = processor->GetCommands().size();
    const wxRealPoint orderAt(order->GetX(), order->GetY());
    const wxRealPoint customerAt(customer->GetX(), customer->GetY());
    // The grabbed shape lands so that both end well inside the package.
    wxShape* grabbed = c.grabCustomer ? customer : order;
    const wxRealPoint from(grabbed->GetX(), grabbed->GetY());
    const wxRealPoint to(package->GetX(), package->GetY() + (c.grabCustomer ? 40.0 : -20.0));
    wxShapeEvtHandler* handler = grabbed->GetEventHandler();
    handler->OnBeginDragLeft(from.x, from.y, 0, 0);
    handler->OnDragLeft(true, (from.x + to.x) / 2.0, (from.y + to.y) / 2.0, 0, 0);
    handler->OnDragLeft(true, to.x, to.y, 0, 0);
    handler->OnEndDragLeft(to.x, to.y, 0, 0);
    EXPECT_TRUE(ThePrompt().AllMet());
    if (c.stockHoldsOrder) {
        EXPECT_EQ(OwnerOf(m_order), m_sales);
        EXPECT_EQ(OwnerOf(m_customer), m_sales);
        EXPECT_DOUBLE_EQ(order->GetX(), orderAt.x);
        EXPECT_DOUBLE_EQ(order->GetY(), orderAt.y);
        EXPECT_DOUBLE_EQ(customer->GetX(), customerAt.x);
        EXPECT_DOUBLE_EQ(customer->GetY(), customerAt.y);
        EXPECT_TRUE(static_cast<AX_MShape*>(order)->GetContainerId().empty());
        EXPECT_TRUE(static_cast<AX_MShape*>(customer)->GetContainerId().empty());
        EXPECT_EQ(processor->GetCurrentCommand(), before);
        EXPECT_EQ(processor->GetCommands().size(), steps);
        // The tree shows both classes where they are.
        auto under = [&](const wxString& uuid, const wxString& package) {
            for (wxTreeItemId item = Item(uuid); item.IsOk(); item = Tree()->GetItemParent(item))
                if (item == Item(package))
                    return true;
            return false;
        };
        EXPECT_TRUE(under(m_order, m_sales));
        EXPECT_TRUE(under(m_customer, m_sales));
        EXPECT_FALSE(under(m_customer, m_stock));
    } else {
        EXPECT_EQ(OwnerOf(m_order), m_stock);
        EXPECT_EQ(OwnerOf(m_customer), m_stock);
        EXPECT_EQ(static_cast<AX_MShape*>(order)->GetContainerId(), package->GetId());
        EXPECT_EQ(static_cast<AX_MShape*>(customer)->GetContainerId(), package->GetId());
        EXPECT_EQ(processor->GetCommands().size(), steps + 1);
        // One undo gives both back to their package.
        SendMenu(view->GetFrame(), DiagramCommand::Undo);
        EXPECT_EQ(OwnerOf(m_order), m_sales);
        EXPECT_EQ(OwnerOf(m_customer), m_sales);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupDrops,
    ::testing::Values(GroupDropCase{"ClashingShapeGrabbed", true, false},
                      GroupDropCase{"ClashingShapeCarriedAlong", true, true},
                      GroupDropCase{"NoClashGrabbingOrder", false, false},
                      GroupDropCase{"NoClashGrabbingCustomer", false, true}),
    [](const ::testing::TestParamInfo<GroupDropCase>& info) { return std::string(info.param.name); });

TEST_F(TreeCommands, RenameItemTakesATrailingStereotype)
{
    Tree()->RenameItem(Item(m_customer), "  Client <<entity>> ");
    EXPECT_EQ(Find(m_customer)->GetName(), "Client");
    EXPECT_EQ(Find(m_customer)->m_stereotype, "entity");
    EXPECT_EQ(Tree()->GetItemText(Item(m_customer)), "Client  <<entity>>");

    // No "<" after the first character: all of it is the name.
    Tree()->RenameItem(Item(m_customer), "<Client>>");
    EXPECT_EQ(Find(m_customer)->GetName(), "<Client>>");
    EXPECT_EQ(Find(m_customer)->m_stereotype, "entity");
}

// Added to the delete question while no diagram window is open to keep the
// step for an undo.
const wxString kFinal = "\n\nNo diagram window is open: this cannot be undone.";

TEST_F(TreeCommands, DeleteOfOneClassAsksWithItsKindAndName)
{
    Select({m_order});
    ThePrompt().ExpectMessage("Are you sure you want to delete class Order?" + kFinal, "Delete element",
                              wxNO);
    Send(kDelete);
    EXPECT_TRUE(Find(m_order));
    EXPECT_TRUE(Item(m_order).IsOk());

    Select({m_order});
    ThePrompt().ExpectMessage("Are you sure you want to delete class Order?" + kFinal, "Delete element",
                              wxYES);
    Send(kDelete);
    EXPECT_FALSE(Find(m_order));
    EXPECT_FALSE(Find(m_size));
    EXPECT_FALSE(Item(m_order).IsOk());
    EXPECT_FALSE(Item(m_size).IsOk());
}

// A class shown on two open diagrams is deleted in the tree: its shapes
// leave both, the saved file holds no trace of it (no "ERR" record), and
// Undo in the window that was current brings back the class with its
// attribute and its shape; the other window's shape comes back with that
// window's own Undo, which waits until the class is there again.
TEST_F(TreeCommands, DeleteWithDiagramsOpenTakesTheShapesOffAndUndoBringsThemBack)
{
    const wxString first = OpenDiagramUnder(m_stock);
    AX_Diagram* one = Diagrams()->FindOpenDiagram(first);
    one->GetDiagramView()->DropModelElement(m_order, 120, 100);
    one->GetDiagramView()->DropModelElement(m_customer, 320, 100);
    const wxString second = Add(new MDiagram(1, "Detail"), m_stock)->GetUuid();
    ASSERT_TRUE(Diagrams()->OpenDiagram(second));
    AX_Diagram* two = Diagrams()->FindOpenDiagram(second);
    two->GetDiagramView()->DropModelElement(m_order, 150, 150);
    ASSERT_EQ(Diagrams()->GetCurrentDiagram(), two);
    ASSERT_TRUE(one->FindShapeByElementUuid(m_order) && two->FindShapeByElementUuid(m_order));
    auto undo = [](AX_Diagram* diagram, int id) {
        SendMenu(diagram->GetDiagramView()->GetFrame(), id);
    };

    Tree()->Rebuild();
    Select({m_order});
    ThePrompt().ExpectMessage("Are you sure you want to delete class Order?", "Delete element",
                              wxYES);
    Send(kDelete);
    ThePrompt().VerifyAndClear();
    EXPECT_FALSE(Find(m_order));
    EXPECT_FALSE(Item(m_order).IsOk());
    EXPECT_FALSE(one->FindShapeByElementUuid(m_order));
    EXPECT_FALSE(two->FindShapeByElementUuid(m_order));
    EXPECT_TRUE(one->FindShapeByElementUuid(m_customer));
    const wxString saved = SaveModel("deleted.xkvd");
    const wxString bytes = [&] {
        wxFFile file(saved, "rb");
        wxString text;
        file.ReadAll(&text);
        return text;
    }();
    EXPECT_FALSE(bytes.Contains("\"ERR\"")) << "a record of the deleted class was saved";
    EXPECT_FALSE(bytes.Contains(m_order)) << "the deleted class's uuid was saved";

    // The other window's step waits for the class.
    undo(one, DiagramCommand::Undo);
    EXPECT_FALSE(one->FindShapeByElementUuid(m_order));
    EXPECT_FALSE(Find(m_order));

    undo(two, DiagramCommand::Undo);
    ASSERT_TRUE(Find(m_order));
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    ASSERT_TRUE(Find(m_size));
    EXPECT_EQ(OwnerOf(m_size), m_order);
    EXPECT_TRUE(Item(m_order).IsOk());
    EXPECT_TRUE(two->FindShapeByElementUuid(m_order));
    undo(one, DiagramCommand::Undo);
    EXPECT_TRUE(one->FindShapeByElementUuid(m_order));

    // Redo takes them off again; undo once more, and the file saved now
    // holds the class as before.
    undo(one, DiagramCommand::Redo);
    undo(two, DiagramCommand::Redo);
    EXPECT_FALSE(Find(m_order));
    EXPECT_FALSE(two->FindShapeByElementUuid(m_order));
    undo(two, DiagramCommand::Undo);
    undo(one, DiagramCommand::Undo);
    EXPECT_TRUE(Find(m_order));
    EXPECT_TRUE(one->FindShapeByElementUuid(m_order));
    const wxString again = SaveModel("restored.xkvd");
    wxFFile file(again, "rb");
    wxString text;
    file.ReadAll(&text);
    EXPECT_TRUE(text.Contains(m_order));
    EXPECT_FALSE(text.Contains("\"ERR\""));
}

// Deleting a class takes with it the relationships that connect it but are
// kept elsewhere (a dependency in its package, an association owned by the
// other class): none is left pointing at nothing, in the model or in the
// saved file. With a diagram window open, one Undo brings all back.
TEST_F(TreeCommands, DeleteTakesTheRelationshipsKeptElsewhereAndUndoBringsThemBack)
{
    for (const bool windowOpen : {true, false}) {
        SCOPED_TRACE(windowOpen ? "window open" : "no window");
        auto* dependency = new MDependency("needs");
        dependency->m_sourceUuid = m_customer;
        dependency->m_targetUuid = m_order;
        const wxString needs = Add(dependency, m_sales)->GetUuid();
        auto* association = new MAssociation(MKind::Association, "places");
        association->m_end1.m_typeUuid = m_customer;
        association->m_end2.m_typeUuid = m_order;
        const wxString places = Add(association, m_customer)->GetUuid();
        const wxString diagram = windowOpen ? OpenDiagramUnder(m_stock) : wxString();
        Tree()->Rebuild();
        Tree()->ExpandAll();

        Select({m_order});
        const wxString question = "Are you sure you want to delete class Order?" +
                                  wxString(windowOpen ? "" : "\n\nNo diagram window is open: this cannot be undone.");
        ThePrompt().ExpectMessage(question, "Delete element", wxYES);
        Send(kDelete);
        ThePrompt().VerifyAndClear();
        EXPECT_FALSE(Find(m_order));
        EXPECT_FALSE(Find(needs));
        EXPECT_FALSE(Find(places));
        EXPECT_FALSE(Item(needs).IsOk());
        EXPECT_FALSE(Item(places).IsOk());
        EXPECT_TRUE(Find(m_customer));
        EXPECT_TRUE(Find(m_customer)->m_links.empty());
        wxFFile file(SaveModel(windowOpen ? "open.xkvd" : "closed.xkvd"), "rb");
        wxString text;
        file.ReadAll(&text);
        EXPECT_FALSE(text.Contains(m_order)) << "the deleted class's uuid was saved";
        if (!windowOpen)
            break;

        SendMenu(Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetFrame(), DiagramCommand::Undo);
        ASSERT_TRUE(Find(m_order));
        ASSERT_TRUE(Find(needs));
        ASSERT_TRUE(Find(places));
        EXPECT_EQ(OwnerOf(needs), m_sales);
        EXPECT_EQ(OwnerOf(places), m_customer);
        EXPECT_EQ(Find(m_order)->m_links.size(), 2u);
        EXPECT_EQ(Find(m_customer)->m_links.size(), 2u);
        EXPECT_TRUE(Item(needs).IsOk());
        Diagrams()->CloseDiagramByUuid(diagram);
    }
}

// A class named with 306 characters, dropped near the left edge, grows to
// the right: no part of its shape lies left of the canvas's origin.
TEST_F(TreeCommands, LongNamedClassGrowsRightwardsNotIntoNegativeX)
{
    const wxString diagram = OpenDiagramUnder(m_stock);
    AX_Diagram* open = Diagrams()->FindOpenDiagram(diagram);
    const wxString wide = Add(new MClass(MKind::Class, wxString(wxUniChar('W'), 306)), m_stock)
                              ->GetUuid();
    open->GetDiagramView()->DropModelElement(wide, 60, 100);
    wxShape* shape = open->FindShapeByElementUuid(wide);
    ASSERT_TRUE(shape);
    double width = 0;
    double height = 0;
    shape->GetBoundingBoxMax(&width, &height);
    EXPECT_GT(width, 1000.0);
    EXPECT_GE(shape->GetX() - width / 2, 0.0);
    EXPECT_GE(shape->GetY() - height / 2, 0.0);
}

// A diagram that is not open keeps no record of a deleted element either.
TEST_F(TreeCommands, DeleteTakesTheRecordsOffClosedDiagrams)
{
    const wxString closed = OpenDiagramUnder(m_stock);
    Diagrams()->FindOpenDiagram(closed)->GetDiagramView()->DropModelElement(m_order, 120, 100);
    Diagrams()->CloseDiagramByUuid(closed);
    ASSERT_FALSE(Diagrams()->FindOpenDiagram(closed));
    const auto* stored = dynamic_cast<MDiagram*>(Find(closed));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->m_items.size(), 1u);
    Tree()->Rebuild();
    Select({m_order});
    ThePrompt().ExpectMessage("Are you sure you want to delete class Order?" + kFinal,
                              "Delete element", wxYES);
    Send(kDelete);
    EXPECT_FALSE(Find(m_order));
    EXPECT_TRUE(stored->m_items.empty());
    ASSERT_TRUE(Diagrams()->OpenDiagram(closed));
    EXPECT_EQ(Diagrams()->FindOpenDiagram(closed)->GetShapeList()->size(), 0u);
}

TEST_F(TreeCommands, DeleteWalkAsksOnceAndStopsAtAProtectedPackage)
{
    const wxString zone = Add(new MPackage("Zone"), Root())->GetUuid();
    Protect(m_stock, true);
    Select({m_customer, m_stock, zone});
    ThePrompt().ExpectMessage("Are you sure you want to delete all selected elements?\n",
                              "Delete elements", wxYES);
    ThePrompt().ExpectMessage("Cannot delete protected package", "Warning");
    Send(kDelete);
    EXPECT_FALSE(Find(m_customer));
    EXPECT_TRUE(Find(m_stock));
    EXPECT_TRUE(Find(zone));
    Protect(m_stock, false);
}

TEST_F(TreeCommands, DeleteWalkStopsAtTheRoot)
{
    // The root comes first in the tree's order: nothing after it goes.
    Select({Root(), m_stock});
    ThePrompt().ExpectMessage("Are you sure you want to delete all selected elements?\n",
                              "Delete elements", wxYES);
    ThePrompt().ExpectMessage("Cannot delete root", "Warning");
    Send(kDelete);
    EXPECT_TRUE(Find(m_stock));
}

TEST_F(TreeCommands, DeleteOfSeveralIsCancelledByNo)
{
    Select({m_order, m_stock});
    ThePrompt().ExpectMessage("Are you sure you want to delete all selected elements?\n",
                              "Delete elements", wxNO);
    Send(kDelete);
    EXPECT_TRUE(Find(m_order));
    EXPECT_TRUE(Find(m_stock));
}

TEST_F(TreeCommands, DeleteOfASelectionWithItsOwnMemberDeletesBoth)
{
    // The attribute's item goes with its class; the walk does not touch it again.
    Select({m_order, m_size});
    ThePrompt().ExpectMessage("Are you sure you want to delete all selected elements?\n",
                              "Delete elements", wxYES);
    Send(kDelete);
    EXPECT_FALSE(Find(m_order));
    EXPECT_FALSE(Find(m_size));
    EXPECT_TRUE(Find(m_customer));
}

TEST_F(TreeCommands, DeleteRefusesAProtectedPackage)
{
    Protect(m_stock, true);
    Select({m_stock});
    ThePrompt().ExpectMessage("Cannot delete protected package", "Warning");
    Send(kDelete);
    EXPECT_TRUE(Find(m_stock));
    Protect(m_stock, false);
}

TEST_F(TreeCommands, DeleteOfAPackageClosesTheWindowsOfItsDiagrams)
{
    const wxString diagram = OpenDiagramUnder(m_sales);
    Select({m_sales});
    // The one window open closes with the package: nothing can keep the step.
    ThePrompt().ExpectMessage("Are you sure you want to delete package Sales\nand all elements "
                              "under it?" + kFinal,
                              "Delete package", wxYES);
    Send(kDelete);
    EXPECT_FALSE(Diagrams()->FindOpenDiagram(diagram));
    EXPECT_FALSE(Find(m_sales));
    EXPECT_FALSE(Find(diagram));
}

TEST_F(TreeCommands, DeleteStopsWhenADiagramWindowRefusesToClose)
{
    const wxString diagram = OpenDiagramUnder(m_sales);
    wxWindow* window = Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetFrame();
    auto refuse = [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        else
            event.Skip();
    };
    window->Bind(wxEVT_CLOSE_WINDOW, refuse);
    Select({m_sales});
    ThePrompt().ExpectMessage("Are you sure you want to delete package Sales\nand all elements "
                              "under it?" + kFinal,
                              "Delete package", wxYES);
    ThePrompt().ExpectMessage("Cannot delete Sales: a diagram window under it stays open.\n",
                              "Problem");
    Send(kDelete);
    EXPECT_TRUE(Diagrams()->FindOpenDiagram(diagram));
    EXPECT_TRUE(Find(m_sales));
    EXPECT_TRUE(Find(diagram));
    EXPECT_TRUE(Find(m_order));
    EXPECT_TRUE(Item(m_sales).IsOk());
    window->Unbind(wxEVT_CLOSE_WINDOW, refuse);
}

TEST_F(TreeCommands, MoveThenMoveHereMovesUnderTheChosenPackage)
{
    Select({m_order, m_customer});
    Send(kTreeMove);
    // In the tree's order.
    EXPECT_EQ(Tree()->GetElementClipboard(), (std::vector<wxString>{m_customer, m_order}));
    Select({m_stock});
    Send(kTreeMoveHere);
    EXPECT_EQ(OwnerOf(m_order), m_stock);
    EXPECT_EQ(OwnerOf(m_customer), m_stock);
    EXPECT_TRUE(Shown("Moved."));
    EXPECT_TRUE(Tree()->GetElementClipboard().empty());
    EXPECT_EQ(Tree()->GetItemParent(Tree()->GetItemParent(Item(m_order))), Item(m_stock));
    EXPECT_TRUE(Models()->GetModel()->IsModified());
}

TEST_F(TreeCommands, MoveThenCtrlVCopies)
{
    Select({m_order});
    Send(kTreeMove);
    Select({m_stock});
    Send(kTreeCopyHere);
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    EXPECT_TRUE(Shown("Copied."));
    const auto* stock = dynamic_cast<MContainer*>(Find(m_stock));
    ASSERT_EQ(stock->m_members.size(), 1u);
    EXPECT_TRUE(stock->m_members[0]->GetName().StartsWith("Order"));
    EXPECT_NE(stock->m_members[0]->GetUuid(), m_order);
}

TEST_F(TreeCommands, MoveHereOnTheCurrentOwnerChangesNothing)
{
    Select({m_order});
    Send(kTreeMove);
    Select({m_sales});
    Send(kTreeMoveHere);
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    EXPECT_TRUE(Shown("Move failed: Class \"Order\""));
    EXPECT_TRUE(NoUuidShown());
}

TEST_F(TreeCommands, MovingAPackageIntoItsOwnSubpackageIsRefused)
{
    const wxString inner = Add(new MPackage("Returns"), m_sales)->GetUuid();
    Select({m_sales});
    Send(kTreeMove);
    Select({inner});
    ThePrompt().ExpectMessage("Cannot add under this element!\nTarget is a sub-element of moved "
                              "element.\n",
                              "Move failed");
    Send(kTreeMoveHere);
    EXPECT_EQ(OwnerOf(m_sales), Root());
}

TEST_F(TreeCommands, MovingAnOpenDiagramThatRefusesToCloseIsRefused)
{
    const wxString diagram = OpenDiagramUnder(m_sales);
    wxWindow* window = Diagrams()->FindOpenDiagram(diagram)->GetDiagramView()->GetFrame();
    auto refuse = [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        else
            event.Skip();
    };
    window->Bind(wxEVT_CLOSE_WINDOW, refuse);
    Tree()->ExpandAll();
    ThePrompt().ExpectMessage("Cannot move Overview: its diagram window stays open.\n",
                              "Move failed");
    EXPECT_FALSE(Tree()->MoveOrCopyItem(Item(diagram), Item(m_stock), false));
    EXPECT_EQ(OwnerOf(diagram), m_sales);
    window->Unbind(wxEVT_CLOSE_WINDOW, refuse);
}

// A drag of an item onto another: elements move and members are copied,
// unless the copy key turns both round.
struct DropCase
{
    const char* dragged;    // "class" or "attribute"
    wxDragResult proposed;  // move without a key, copy with Ctrl
    bool copied;
};

class TreeDrops : public TreeCommands, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(TreeDrops, CopyRuleFollowsTheKindAndTheKey)
{
    const DropCase c = GetParam();
    const bool attribute = std::string(c.dragged) == "attribute";
    const wxString dragged = attribute ? m_size : m_order;
    const wxString target = attribute ? m_customer : m_stock;
    const wxString before = OwnerOf(dragged);
    const wxPoint at = PointOf(target);
    Tree()->HandleDrop(at.x, at.y, c.proposed, dragged);
    ASSERT_TRUE(Find(dragged));
    EXPECT_EQ(OwnerOf(dragged), c.copied ? before : target);
    const auto* container = dynamic_cast<MClass*>(Find(target));
    if (attribute) {
        ASSERT_EQ(container->m_attributes.size(), 1u);
        EXPECT_EQ(container->m_attributes[0]->GetName(), "size");
    }
    if (!c.copied) {
        EXPECT_TRUE(Shown(attribute ? "Dropped Attribute \"size\"." : "Dropped Class \"Order\"."));
        EXPECT_TRUE(NoUuidShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeDrops,
                         ::testing::Values(DropCase{"class", wxDragMove, false},
                                           DropCase{"class", wxDragCopy, true},
                                           DropCase{"attribute", wxDragMove, true},
                                           DropCase{"attribute", wxDragCopy, false}));

// Delivers the bytes as the toolkit would at the end of a drag.
class ScriptedTreeTarget : public AX_DropTargetPtree
{
public:
    ScriptedTreeTarget(AX_ProjectTree* tree, std::string bytes, bool deliver)
        : AX_DropTargetPtree(tree), m_bytes(std::move(bytes)), m_deliver(deliver)
    {
    }
    bool GetData() override
    {
        return m_deliver &&
               GetDataObject()->SetData(wxDataFormat(AX_DnDMElementDataObject::kFormatName),
                                        m_bytes.size(), m_bytes.data());
    }

private:
    std::string m_bytes;
    bool m_deliver;
};

// The keys decide, not what the toolkit proposes: GTK proposes a copy for a
// drag without a key, and the class must still move, leaving one element,
// in the package. With Ctrl held the drop copies.
TEST_F(TreeCommands, DropTargetMovesWithoutAKeyWhateverTheToolkitProposes)
{
    const std::string bytes = m_order.ToStdString() + std::string(40 - m_order.length(), '\0');
    ScriptedTreeTarget target(Tree(), bytes, true);
    const wxPoint at = PointOf(m_stock);
    EXPECT_EQ(target.OnEnter(at.x, at.y, wxDragCopy), wxDragMove);
    EXPECT_EQ(target.OnDragOver(at.x, at.y, wxDragCopy), wxDragMove);
    const int before = CountElements(Models()->GetModel()->GetRoot());
    EXPECT_EQ(target.OnData(at.x, at.y, wxDragCopy), wxDragMove);
    EXPECT_EQ(OwnerOf(m_order), m_stock);
    EXPECT_EQ(CountElements(Models()->GetModel()->GetRoot()), before);
    int named = 0;
    for (const MElement* member : dynamic_cast<MContainer*>(Find(m_stock))->m_members)
        named += member->GetName().StartsWith("Order") ? 1 : 0;
    EXPECT_EQ(named, 1);

    wxUIActionSimulator keys;
    keys.KeyDown(WXK_CONTROL);
    wxYield();
    const bool held = wxGetKeyState(WXK_CONTROL);
    const wxPoint back = PointOf(m_sales);
    const wxDragResult withCtrl = target.OnData(back.x, back.y, wxDragMove);
    keys.KeyUp(WXK_CONTROL);
    wxYield();
    ASSERT_TRUE(held) << "the display did not take the simulated Ctrl key";
    EXPECT_EQ(withCtrl, wxDragCopy);
    EXPECT_EQ(OwnerOf(m_order), m_stock);
    EXPECT_EQ(CountElements(Models()->GetModel()->GetRoot()), before + CountElements(Find(m_order)));

    ScriptedTreeTarget failing(Tree(), bytes, false);
    EXPECT_EQ(failing.OnData(at.x, at.y, wxDragMove), wxDragNone);
}

TEST_F(TreeCommands, DroppingAPortOrOnEmptySpaceMovesNothing)
{
    Tree()->HandleDrop(-50, -50, wxDragMove, m_order);
    EXPECT_EQ(OwnerOf(m_order), m_sales);
    // A text naming no item is ignored.
    const wxPoint at = PointOf(m_stock);
    Tree()->HandleDrop(at.x, at.y, wxDragMove, "kv:nothing");
    EXPECT_EQ(OwnerOf(m_order), m_sales);
}

TEST_F(TreeCommands, NewPackageAppearsUnderTheSelectedPackage)
{
    Select({m_order});
    Send(kTreeNewPackage);
    const auto* sales = dynamic_cast<MContainer*>(Find(m_sales));
    const MElement* created = nullptr;
    for (const MElement* member : sales->m_members) {
        if (member->GetKind() == MKind::Package)
            created = member;
    }
    ASSERT_TRUE(created);
    const wxTreeItemId item = Item(created->GetUuid());
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(Tree()->GetItemParent(item), Item(m_sales));
    EXPECT_EQ(Tree()->GetItemText(item), created->GetName());
}

TEST_F(TreeCommands, SelectingShowsTheKindAndNameButNoUuid)
{
    Select({m_order});
    EXPECT_TRUE(Shown("Class \"Order\""));
    Select({Root()});
    EXPECT_TRUE(Shown("Model \"" + Find(Root())->GetName() + "\""));
    Select({m_size});
    EXPECT_TRUE(Shown("Attribute \"size\""));
    EXPECT_TRUE(NoUuidShown());
}

TEST_F(TreeCommands, OpenRunsThePropertyDialogOrOpensADiagram)
{
    Select({m_order});
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.Expect("Class", [](wxDialog& shown) { kvtest::PressButton(shown, kDialogCancel); });
        Send(kTreeOpen);
    }

    const wxString diagram = Add(new MDiagram(1, "Overview"), m_sales)->GetUuid();
    Tree()->ExpandAll();
    Select({diagram});
    Send(kTreeOpen);
    EXPECT_TRUE(Diagrams()->FindOpenDiagram(diagram));
}

TEST_F(TreeCommands, CollapsingRemembersItInTheWorkspace)
{
    AX_Workspace* workspace = m_shell->GetServices()->GetWorkspace();
    Tree()->Collapse(Item(m_sales));
    EXPECT_FALSE(workspace->IsExpanded(m_sales, 0));
    Tree()->Expand(Item(m_sales));
    EXPECT_TRUE(workspace->IsExpanded(m_sales, 0));
}

TEST_F(TreeCommands, MovingADependencyAwayFromItsSourceAsks)
{
    auto* dependency = new MDependency("uses");
    dependency->m_sourceUuid = m_order;
    dependency->m_targetUuid = m_customer;
    const wxString uses = Add(dependency, m_order)->GetUuid();
    Tree()->ExpandAll();
    ThePrompt().ExpectMessage(
        "Are you sure you want to move relationship out from its source element?\n",
        "Move relationship", wxNO);
    EXPECT_FALSE(Tree()->MoveOrCopyItem(Item(uses), Item(m_customer), false));
    EXPECT_EQ(OwnerOf(uses), m_order);
}

TEST_F(TreeCommands, PaletteToolDroppedOnAPackageMakesANewElement)
{
    OpenDiagramUnder(m_sales);
    Tree()->ExpandAll();
    const size_t before = dynamic_cast<MContainer*>(Find(m_stock))->m_members.size();
    const wxPoint at = PointOf(m_stock);
    Tree()->HandleDrop(at.x, at.y, wxDragMove, "@Class");
    const auto* stock = dynamic_cast<MContainer*>(Find(m_stock));
    ASSERT_EQ(stock->m_members.size(), before + 1);
    const MElement* created = stock->m_members.back();
    EXPECT_EQ(created->GetKind(), MKind::Class);
    EXPECT_TRUE(Item(created->GetUuid()).IsOk());

    // A shape without model element makes nothing.
    Tree()->HandleDrop(at.x, at.y, wxDragMove, "@Note");
    EXPECT_EQ(dynamic_cast<MContainer*>(Find(m_stock))->m_members.size(), before + 1);
}

TEST_F(TreeCommands, PaletteToolDroppedOnAProtectedPackageIsRefused)
{
    OpenDiagramUnder(m_sales);
    Protect(m_stock, true);
    const wxPoint at = PointOf(m_stock);
    ThePrompt().ExpectMessage("Cannot drop to this element!\nRead-only element.\n",
                              "Drop failed");
    Tree()->HandleDrop(at.x, at.y, wxDragMove, "@Class");
    EXPECT_TRUE(dynamic_cast<MContainer*>(Find(m_stock))->m_members.empty());
    Protect(m_stock, false);
}

TEST_F(TreeCommands, InPlaceRenameEditsTheBareMemberNameAndRestoresTheKeys)
{
    wxTreeEvent root(wxEVT_TREE_BEGIN_LABEL_EDIT, Tree(), Tree()->GetRootItem());
    Tree()->ProcessWindowEvent(root);
    EXPECT_FALSE(root.IsAllowed());
    EXPECT_TRUE(ThePrompt().StatusTexts().back().StartsWith("Korvanta model -- "));

    wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, Tree(), Item(m_size));
    Tree()->ProcessWindowEvent(begin);
    EXPECT_TRUE(begin.IsAllowed());
    EXPECT_EQ(Tree()->GetItemText(Item(m_size)), "size");
    // Delete and the other keys act in the edit box meanwhile.
    EXPECT_FALSE(Tree()->GetAcceleratorTable()->IsOk());

    wxTreeEvent end(wxEVT_TREE_END_LABEL_EDIT, Tree(), Item(m_size));
    end.SetLabel("+ length : int");
    Tree()->ProcessWindowEvent(end);
    EXPECT_FALSE(end.IsAllowed());
    EXPECT_EQ(Find(m_size)->GetName(), "length");
    EXPECT_TRUE(Tree()->GetAcceleratorTable()->IsOk());
}

// Real keys on the tree: F2 opens the in-place edit of the selected item,
// whose typed name renames the element; Enter opens the item as a double
// click does (a diagram opens in its window).
TEST_F(TreeCommands, F2RenamesInPlaceAndEnterOpens)
{
    const wxString overview = Add(new MDiagram(1, "Overview"), m_sales)->GetUuid();
    Tree()->ExpandAll();
    Select({m_customer});
    wxUIActionSimulator keys;
    KeysToTree(keys, m_customer);

    keys.Char(WXK_F2);
    Settle([this] { return Tree()->GetEditControl() != nullptr; });
    ASSERT_TRUE(Tree()->GetEditControl()) << "F2 opened no edit box";
    Tree()->GetEditControl()->SetValue("Client");
    keys.Char(WXK_RETURN);
    Settle([this] { return Find(m_customer)->GetName() == "Client"; });
    EXPECT_EQ(Find(m_customer)->GetName(), "Client");
    EXPECT_EQ(Tree()->GetItemText(Item(m_customer)), "Client");

    Select({overview});
    Tree()->SetFocus();
    keys.Char(WXK_RETURN);
    Settle([&] { return Diagrams()->FindOpenDiagram(overview) != nullptr; });
    EXPECT_TRUE(Diagrams()->FindOpenDiagram(overview)) << "Enter opened no diagram";
}

// A model of a few hundred classes makes the tree scroll. Each key that moves
// the selection leaves the newly selected row in the tree's window, and so
// does an item selected from code that asks for it.
TEST_F(TreeCommands, MovingTheSelectionKeepsTheSelectedItemInSight)
{
    std::vector<wxString> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(Add(new MClass(MKind::Class, wxString::Format("Many%03d", i)), Root())
                           ->GetUuid());
    Tree()->Rebuild();
    Tree()->Update();
    wxYield();
    ASSERT_FALSE(InSight(Item(many.back()))) << "the tree does not scroll";

    Select({Root()});
    wxUIActionSimulator keys;
    KeysToTree(keys, Root());
    const auto selected = [this] { return Tree()->Content().GetFirstSelection(); };
    struct Step
    {
        int key;
        const char* name;
    };
    // Home and Down are checked after End scrolled the tree to its foot.
    for (const Step step : {Step{WXK_END, "End"}, Step{WXK_UP, "Up"}, Step{WXK_HOME, "Home"},
                            Step{WXK_END, "End"}, Step{WXK_HOME, "Home"}, Step{WXK_DOWN, "Down"}}) {
        const wxTreeItemId before = selected();
        keys.Char(step.key);
        Settle([&] { return selected() != before; });
        ASSERT_NE(selected(), before) << step.name << " moved no selection";
        Settle([&] { return InSight(selected()); });
        EXPECT_TRUE(InSight(selected())) << step.name << " left \"" << Tree()->GetItemText(selected())
                                         << "\" out of sight";
    }

    // Page Down scrolls the view and leaves the selection where it was; the
    // view is not pulled back to it.
    const wxTreeItemId before = selected();
    keys.Char(WXK_PAGEDOWN);
    Settle([&] { return !InSight(before); });
    Settle([] { return false; });
    EXPECT_EQ(selected(), before);
    EXPECT_FALSE(InSight(before)) << "Page Down did not scroll, or the view was pulled back";

    // From code: scrolled into view when asked; otherwise the tree stays
    // where the user left it (a shape selected on a diagram does that).
    Tree()->ScrollTo(Item(many.back()));
    Diagrams()->SelectTreeItem(many.front(), true);
    Settle([&] { return InSight(Item(many.front())); });
    EXPECT_TRUE(InSight(Item(many.front())));
    EXPECT_EQ(selected(), Item(many.front()));
    Diagrams()->SelectTreeItem(many.back(), false);
    Settle([] { return false; });
    EXPECT_EQ(selected(), Item(many.back()));
    EXPECT_TRUE(InSight(Item(many.front())));
}

TEST_F(TreeCommands, CopyIsOfferedForElementsOnly)
{
    auto enabled = [this](const wxTreeItemId& item) {
        Tree()->UnselectAll();
        Tree()->SelectItem(item);
        wxUpdateUIEvent event(kCopy);
        Tree()->ProcessWindowEvent(event);
        return event.GetEnabled();
    };
    auto* dependency = new MDependency("uses");
    dependency->m_sourceUuid = m_order;
    dependency->m_targetUuid = m_customer;
    const wxString uses = Add(dependency, m_order)->GetUuid();
    Tree()->ExpandAll();
    EXPECT_TRUE(enabled(Item(m_order)));
    EXPECT_FALSE(enabled(Item(uses)));
    EXPECT_FALSE(enabled(Tree()->GetItemParent(Item(m_order))));  // the "elements" folder
    EXPECT_FALSE(enabled(Tree()->GetRootItem()));
}

TEST_F(TreeCommands, ScrollTimerMovesTheSelectionOneItem)
{
    Select({m_sales});
    Tree()->ScrollWhileDragging(TreeScroll::kDown);
    EXPECT_TRUE(Tree()->IsScrolling());
    wxTimer timer;
    wxTimerEvent tick(timer);
    Tree()->OnScrollTimer(tick);
    const wxTreeItemId selected = Tree()->Content().GetFirstSelection();
    ASSERT_TRUE(selected.IsOk());
    EXPECT_EQ(Tree()->GetItemParent(selected), Item(m_sales));
    Tree()->ScrollWhileDragging(TreeScroll::kUp);
    Tree()->OnScrollTimer(tick);
    EXPECT_EQ(Tree()->Content().GetFirstSelection(), Item(m_sales));
    Tree()->ScrollWhileDragging(TreeScroll::kNone);
    EXPECT_FALSE(Tree()->IsScrolling());
}


// The documentation pane follows the element it shows: a change made in the
// element's properties dialog, opened from the tree or from the element's
// shape, shows at once, and so do its undo and redo.
enum class OpenedFrom { Tree, Shape };

struct DocumentedEdit
{
    const char* name;
    OpenedFrom from;
    const char* element; // "Order", "Sales", "size" or "Visit"
    const char* title;   // of the properties dialog
};

void PrintTo(const DocumentedEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

class DocumentationFollows : public TreeCommands, public ::testing::WithParamInterface<DocumentedEdit>
{
protected:
    wxString Pane() const { return Frame()->GetPanes()->GetDocumentation()->GetValue(); }
    // The documentation field of the dialog's first page.
    static wxTextCtrl* DocumentationField(wxWindow& window)
    {
        for (wxWindow* child : window.GetChildren()) {
            auto* text = dynamic_cast<wxTextCtrl*>(child);
            if (text && text->GetName() == "WLAST" && text->IsMultiLine())
                return text;
            if (wxTextCtrl* inner = DocumentationField(*child))
                return inner;
        }
        return nullptr;
    }
    // Lets the program reach its idle time, as it does between two user
    // actions.
    static void BetweenActions()
    {
        for (int i = 0; i < 3; ++i)
            wxYield();
    }
};

TEST_P(DocumentationFollows, EditUndoAndRedoShowInThePane)
{
    const DocumentedEdit& edit = GetParam();
    const wxString visit = Add(new MUseCase("Visit"), m_sales)->GetUuid();
    const std::map<wxString, wxString> uuids{
        {"Order", m_order}, {"Sales", m_sales}, {"size", m_size}, {"Visit", visit}};
    const wxString uuid = uuids.at(edit.element);
    Find(uuid)->SetDocumentation("Before.");
    Tree()->Rebuild();
    Tree()->ExpandAll();

    AX_Diagram* diagram = nullptr;
    AX_ElementShape* shape = nullptr;
    if (edit.from == OpenedFrom::Shape) {
        diagram = Diagrams()->FindOpenDiagram(OpenDiagramUnder(m_stock));
        ASSERT_TRUE(diagram);
        DropFromTree(diagram, uuid, 100, 100);
        for (wxShape* each : *diagram->GetShapeList())
            if (auto* element = dynamic_cast<AX_ElementShape*>(each))
                if (element->GetElementUuid() == uuid)
                    shape = element;
        ASSERT_TRUE(shape);
        // A click on the shape shows its element.
        SendMouse(diagram, wxEVT_LEFT_DOWN, shape->GetX(), shape->GetY(), true);
        SendMouse(diagram, wxEVT_LEFT_UP, shape->GetX(), shape->GetY(), false);
    } else {
        Select({uuid});
    }
    BetweenActions();
    ASSERT_EQ(Pane(), "Before.");

    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.Expect(edit.title, [](wxDialog& shown) {
            wxTextCtrl* field = DocumentationField(shown);
            ASSERT_TRUE(field);
            field->SetValue("After.");
            kvtest::PressButton(shown, kDialogOK);
        });
        if (shape)
            shape->GetEventHandler()->OnLeftDoubleClick(shape->GetX(), shape->GetY(), 0, 0);
        else
            Send(kTreeOpen);
    }
    ASSERT_EQ(wxString(Find(uuid)->m_documentation), "After.");
    BetweenActions();
    EXPECT_EQ(Pane(), "After.");

    if (!diagram)
        return;
    AX_DiagramView* view = diagram->GetDiagramView();
    SendMenu(view->GetFrame(), kUndo);
    ASSERT_EQ(wxString(Find(uuid)->m_documentation), "Before.");
    BetweenActions();
    EXPECT_EQ(Pane(), "Before.");
    SendMenu(view->GetFrame(), kRedo);
    ASSERT_EQ(wxString(Find(uuid)->m_documentation), "After.");
    BetweenActions();
    EXPECT_EQ(Pane(), "After.");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentationFollows,
    ::testing::Values(DocumentedEdit{"ClassFromTree", OpenedFrom::Tree, "Order", "Class"},
                      DocumentedEdit{"PackageFromTree", OpenedFrom::Tree, "Sales", "Package"},
                      DocumentedEdit{"AttributeFromTree", OpenedFrom::Tree, "size", "Attribute"},
                      DocumentedEdit{"UseCaseFromTree", OpenedFrom::Tree, "Visit", "Use case"},
                      DocumentedEdit{"ClassFromShape", OpenedFrom::Shape, "Order", "Class"},
                      DocumentedEdit{"UseCaseFromShape", OpenedFrom::Shape, "Visit", "Use case"}),
    [](const ::testing::TestParamInfo<DocumentedEdit>& info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
