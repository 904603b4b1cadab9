#include "MemoryTree.h"

#include "app/ProjectTreeContent.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MDependency.h"
#include "model/MDetachedElement.h"
#include "model/MDiagram.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MPort.h"
#include "model/MStateMachine.h"
#include "model/ModelFixture.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A new model shown in a tree in memory; elements are added through their
// owners, then the tree is rebuilt and dumped.
class TreeContent : public ModelFixture
{
protected:
    template <typename T>
    T* Add(MElement* owner, T* element)
    {
        element->NewUuid();
        EXPECT_TRUE(static_cast<MContainer*>(owner)->AddOwned(element, true)) << element->m_name;
        return element;
    }
    MClass* AddClass(MElement* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        return Add(owner, new MClass(kind, name));
    }
    MAttribute* AddAttribute(MClass* owner, const wxString& name, int visibility, const wxString& type)
    {
        auto* attribute = new MAttribute(name);
        attribute->NewUuid();
        attribute->m_visibility = static_cast<unsigned char>(visibility);
        attribute->m_typeText = type;
        owner->AddAttribute(attribute, true);
        return attribute;
    }
    MOperation* AddOperation(MClass* owner, const wxString& name, int visibility, int parameters)
    {
        auto* operation = new MOperation(name);
        operation->NewUuid();
        operation->m_visibility = static_cast<unsigned char>(visibility);
        for (int i = 0; i < parameters; ++i)
            operation->AddParameter(new MParameter("p"));
        owner->AddOperation(operation, true);
        return operation;
    }
    // The tree rebuilt, with the children of every item made as if each had
    // been opened once (their expansion left as it is).
    std::string Rebuilt()
    {
        m_content.Rebuild();
        MakeAll(m_tree.GetRootItemId());
        return m_tree.Dump().ToStdString();
    }
    void MakeAll(const wxTreeItemId& item)
    {
        m_content.EnsureChildren(item);
        for (const wxTreeItemId& child : m_tree.GetChildItems(item))
            MakeAll(child);
    }
    // Labels of the item's children, one per line.
    std::string ChildLabels(const wxTreeItemId& item) const
    {
        std::string labels;
        for (const wxTreeItemId& child : m_tree.GetChildItems(item))
            labels += m_tree.GetItemLabel(child).ToStdString() + "\n";
        return labels;
    }

    MemoryTree m_tree;
    ProjectTreeContent m_content{m_tree};
};

TEST_F(TreeContent, NewModelShowsItsViewsWithUseCaseViewFirst)
{
    EXPECT_EQ(Rebuilt(), "new_model [0] +\n"
                         "  UseCaseView [1]\n"
                         "  DesignView [1]\n"
                         "  ImplView [1]\n"
                         "  ProfileView [1]\n");
    EXPECT_EQ(kvtest::ThePrompt().StatusTexts().back(), "Refreshed model tree.");
}

TEST_F(TreeContent, FoldersMembersAndRelationshipsInTheirOrder)
{
    MPackage* design = View("DesignView");
    MClass* order = AddClass(design, "Order");
    AddAttribute(order, "id", 3, "int");
    AddAttribute(order, "total", 1, "double");
    AddAttribute(order, "note", 2, "");
    AddOperation(order, "check", 3, 1);
    AddOperation(order, "run", 1, 0);
    MClass* store = AddClass(design, "IStore", MKind::Interface);
    auto* uses = new MDependency("uses");
    uses->m_sourceUuid = order->GetUuid();
    uses->m_targetUuid = store->GetUuid();
    Add(design, uses);
    Add(design, new MPackage("Domain"));
    Add(design, new MDiagram(1, "Overview"));

    EXPECT_EQ(Rebuilt(), "new_model [0] +\n"
                         "  UseCaseView [1]\n"
                         "  DesignView [1]\n"
                         "    Domain [1]\n"
                         "    Overview [8]\n"
                         "    elements [22]\n"
                         "      IStore  <<interface>> [27]\n"
                         "      Order [26]\n"
                         "        members [55]\n"
                         "          + total : double [56]\n"
                         "          # note [56]\n"
                         "          - id : int [56]\n"
                         "          + run() [57]\n"
                         "          - check(..) [57]\n"
                         "    associations [23]\n"
                         "      uses (Order --> IStore) [32]\n"
                         "  ImplView [1]\n"
                         "  ProfileView [1]\n");
}

TEST_F(TreeContent, ClassWithoutMembersHasNoFolderAndItsChildrenStandUnderIt)
{
    MClass* outer = AddClass(View("DesignView"), "Outer");
    AddClass(outer, "Inner");
    auto* link = new MDependency("");
    link->m_sourceUuid = outer->GetUuid();
    Add(outer, link);
    EXPECT_NE(Contains(Rebuilt(), "    elements [22]\n"
                             "      Outer [26]\n"
                             "        Inner [26]\n"
                             "        (? --> ?) [32]\n"),
              false)
        << m_tree.Dump();
}

TEST_F(TreeContent, ReadOnlyAndManagedPackagesShowTheirIcons)
{
    MPackage* lib = Add(View("DesignView"), new MPackage("Lib"));
    lib->m_managed = true;
    lib->m_readOnly = true;
    MPackage* old = Add(View("DesignView"), new MPackage("Old"));
    old->m_managed = true;
    old->m_loaded = false;
    Root()->m_readOnly = true;
    EXPECT_EQ(Rebuilt(), "new_model [3] +\n"
                         "  UseCaseView [4]\n"
                         "  DesignView [4]\n"
                         "    Lib [5]\n"
                         "    Old [6]\n"
                         "  ImplView [4]\n"
                         "  ProfileView [4]\n");
}

TEST_F(TreeContent, BehaviourDiagramStandsBesideItsOwnerUnlessKeptUnder)
{
    MClass* machine = AddClass(View("DesignView"), "Machine");
    auto* life = Add(machine, new MStateMachine("Life"));
    auto* states = Add(life, new MDiagram(13, "LifeStates"));
    auto* talk = Add(View("DesignView"), new MCollaboration("Talk"));
    Add(talk, new MDiagram(8, "Call"));

    EXPECT_EQ(Rebuilt(), "new_model [0] +\n"
                         "  UseCaseView [1]\n"
                         "  DesignView [1]\n"
                         "    Call [16]\n"
                         "    elements [22]\n"
                         "      Machine [26]\n"
                         "        LifeStates [21]\n"
                         "        Life [24]\n"
                         "      Talk [25]\n"
                         "  ImplView [1]\n"
                         "  ProfileView [1]\n");

    states->SetTagBool("keep_under", true);
    EXPECT_NE(Contains(Rebuilt(), "      Machine [26]\n"
                             "        Life [24]\n"
                             "          LifeStates [21]\n"
                             "      Talk [25]\n"),
              false)
        << m_tree.Dump();
}

TEST_F(TreeContent, AddedElementGoesIntoANewFolderThatIsExpanded)
{
    Rebuilt();
    MClass* order = AddClass(View("ImplView"), "Order");
    m_content.AddElementItem(*order);
    const wxTreeItemId item = m_content.FindItemByUuid(order->GetUuid());
    ASSERT_TRUE(item.IsOk());
    const wxTreeItemId folder = m_tree.GetParentItem(item);
    EXPECT_EQ(m_tree.GetItemLabel(folder), "elements");
    EXPECT_TRUE(m_tree.IsItemExpanded(folder));
    EXPECT_FALSE(m_tree.IsItemExpanded(m_tree.GetParentItem(folder)));

    // A second element joins the same folder in its place by name, as a
    // rebuild files it.
    MClass* alpha = AddClass(View("ImplView"), "Alpha");
    m_content.AddElementItem(*alpha);
    EXPECT_EQ(m_tree.GetParentItem(m_content.FindItemByUuid(alpha->GetUuid())), folder);
    EXPECT_EQ(m_tree.GetChildItems(folder).front(), m_content.FindItemByUuid(alpha->GetUuid()));
}

// A collaboration groups like a package: its objects under "elements", its
// messages under "associations".
TEST_F(TreeContent, CollaborationGroupsItsObjectsAndMessagesInFolders)
{
    auto* talk = Add(View("DesignView"), new MCollaboration("Talk"));
    MObject* caller = Add(talk, new MObject("caller"));
    MObject* callee = Add(talk, new MObject("callee"));
    auto* call = new MMessage(MKind::Message, "dial");
    call->m_sourceUuid = caller->GetUuid();
    call->m_targetUuid = callee->GetUuid();
    Add(talk, call);
    const std::string dump = Rebuilt();
    EXPECT_TRUE(Contains(dump, "      Talk [25]\n"
                               "        elements [22]\n"
                               "          callee [34]\n"
                               "          caller [34]\n"
                               "        associations [23]\n"
                               "          (caller --> callee) [37]\n"))
        << dump;
}

// Only classes and interfaces show their members: a component's attributes
// and operations stay out of the tree, and it gets no "members" folder.
TEST_F(TreeContent, ComponentMembersAreNotShown)
{
    auto* engine = Add(View("DesignView"), new MComponent("Engine"));
    MAttribute* power = AddAttribute(engine, "power", 1, "int");
    AddOperation(engine, "start", 1, 0);
    const std::string dump = Rebuilt();
    EXPECT_FALSE(Contains(dump, "members")) << dump;
    EXPECT_FALSE(Contains(dump, "power")) << dump;
    EXPECT_FALSE(m_content.FindItemByUuid(power->GetUuid()).IsOk());
    EXPECT_TRUE(m_content.FindItemByUuid(engine->GetUuid()).IsOk());
}

// An added object or message joins its folder without opening it (a
// sequence of them would otherwise unfold the tree step by step).
TEST_F(TreeContent, AddedObjectOrMessageDoesNotExpandItsFolder)
{
    auto* talk = Add(View("DesignView"), new MCollaboration("Talk"));
    MObject* caller = Add(talk, new MObject("caller"));
    auto* first = new MMessage(MKind::Message, "hello");
    first->m_sourceUuid = caller->GetUuid();
    first->m_targetUuid = caller->GetUuid();
    Add(talk, first);
    Rebuilt();

    MObject* callee = Add(talk, new MObject("callee"));
    m_content.AddElementItem(*callee);
    const wxTreeItemId objectItem = m_content.FindItemByUuid(callee->GetUuid());
    ASSERT_TRUE(objectItem.IsOk());
    EXPECT_EQ(m_tree.GetItemLabel(m_tree.GetParentItem(objectItem)), "elements");
    EXPECT_FALSE(m_tree.IsItemExpanded(m_tree.GetParentItem(objectItem)));

    auto* call = new MMessage(MKind::Message, "dial");
    call->m_sourceUuid = caller->GetUuid();
    call->m_targetUuid = callee->GetUuid();
    Add(talk, call);
    m_content.AddElementItem(*call);
    const wxTreeItemId messageItem = m_content.FindItemByUuid(call->GetUuid());
    ASSERT_TRUE(messageItem.IsOk());
    EXPECT_FALSE(m_tree.IsItemExpanded(m_tree.GetParentItem(messageItem)));

    // A class added the same way does open its folder.
    MClass* order = AddClass(View("DesignView"), "Order");
    m_content.AddElementItem(*order);
    const wxTreeItemId classItem = m_content.FindItemByUuid(order->GetUuid());
    EXPECT_TRUE(m_tree.IsItemExpanded(m_tree.GetParentItem(classItem)));
}

// An element added to the tree is labelled as a rebuild labels it: an
// unnamed object "<Object>", a class with its stereotype.
TEST_F(TreeContent, AddedElementIsLabelledAsARebuildLabelsIt)
{
    auto* talk = Add(View("DesignView"), new MCollaboration("Talk"));
    Rebuilt();
    MObject* unnamed = Add(talk, new MObject(""));
    MClass* order = AddClass(View("DesignView"), "Order");
    order->m_stereotype = "entity";
    const std::vector<const MElement*> added = {unnamed, order};
    std::vector<wxString> labels;
    for (const MElement* element : added) {
        m_content.AddElementItem(*element);
        const wxTreeItemId item = m_content.FindItemByUuid(element->GetUuid());
        ASSERT_TRUE(item.IsOk());
        labels.push_back(m_tree.GetItemLabel(item));
    }
    Rebuilt();
    for (size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(labels[i], m_tree.GetItemLabel(m_content.FindItemByUuid(added[i]->GetUuid())));
    EXPECT_EQ(labels.front(), "<Object>");
}

TEST_F(TreeContent, AttributeAppearsWhenItsClassIsRefreshed)
{
    MClass* order = AddClass(View("DesignView"), "Order");
    Rebuilt();
    MAttribute* size = AddAttribute(order, "size", 1, "int");
    EXPECT_FALSE(m_content.FindItemByUuid(size->GetUuid()).IsOk());
    m_content.RefreshSubtree(order->GetUuid());
    const wxTreeItemId item = m_content.FindItemByUuid(size->GetUuid());
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(m_tree.GetItemLabel(m_tree.GetParentItem(item)), "members");
    EXPECT_EQ(kvtest::ThePrompt().StatusTexts().back(), "Refreshed Class");

    // Plain names replace the member decorations until the next rebuild.
    m_content.RefreshItemTexts(false, nullptr);
    EXPECT_EQ(m_tree.GetItemLabel(item), "size");
}

TEST_F(TreeContent, UpdateItemOfAPackageThatBecameReadOnlySelectsIt)
{
    Rebuilt();
    MPackage* design = View("DesignView");
    design->m_managed = true;
    design->m_readOnly = true;
    design->m_name = "Design";
    m_content.UpdateItem(design->GetUuid());
    const wxTreeItemId item = m_content.FindItemByUuid(design->GetUuid());
    EXPECT_EQ(m_tree.GetItemLabel(item), "Design");
    EXPECT_EQ(m_tree.GetItemImageCode(item), 5);
    EXPECT_EQ(m_content.GetFirstSelection(), item);
    EXPECT_EQ(m_content.GetSelectedElement(), design);

    // The writable root keeps its icon and is not selected.
    m_content.UpdateItem(Root()->GetUuid());
    EXPECT_EQ(m_tree.GetItemImageCode(m_tree.GetRootItemId()), 0);
    EXPECT_EQ(m_content.GetFirstSelection(), item);
}

TEST_F(TreeContent, DeletingAnItemForgetsItsDescendants)
{
    MClass* order = AddClass(View("DesignView"), "Order");
    MAttribute* id = AddAttribute(order, "id", 1, "int");
    Rebuilt();
    m_content.DeleteItemWithEntries(m_content.FindItemByUuid(order->GetUuid()));
    EXPECT_FALSE(m_content.FindItemByUuid(order->GetUuid()).IsOk());
    EXPECT_FALSE(m_content.FindItemByUuid(id->GetUuid()).IsOk());
    EXPECT_TRUE(m_content.FindItemByUuid(View("DesignView")->GetUuid()).IsOk());
}

TEST_F(TreeContent, PackageItemOfAMemberAndOfAFolder)
{
    MClass* order = AddClass(View("DesignView"), "Order");
    AddAttribute(order, "id", 1, "int");
    Rebuilt();
    const wxTreeItemId design = m_content.FindItemByUuid(View("DesignView")->GetUuid());
    const wxTreeItemId orderItem = m_content.FindItemByUuid(order->GetUuid());
    EXPECT_EQ(m_content.GetPackageItem(orderItem), design);
    EXPECT_EQ(m_content.GetPackageItem(m_tree.GetParentItem(orderItem)), design);
    EXPECT_EQ(m_content.GetPackageItem(design), design);
}

// A rebuilt tree makes the children of the top packages only: a package,
// class or interface shows its expand button and gets its items when opened,
// the same items in the same order as made at once.
TEST_F(TreeContent, ChildrenOfPackagesAndClassesAreMadeWhenOpened)
{
    MPackage* design = View("DesignView");
    MPackage* domain = Add(design, new MPackage("Domain"));
    MClass* order = AddClass(domain, "Order");
    AddAttribute(order, "id", 3, "int");
    AddClass(domain, "Customer");
    MPackage* empty = Add(design, new MPackage("Empty"));
    const std::string whole = Rebuilt();

    m_content.Rebuild();
    const wxTreeItemId designItem = m_content.FindMadeItem(design->GetUuid());
    ASSERT_TRUE(designItem.IsOk());
    EXPECT_TRUE(m_tree.GetChildItems(designItem).empty());
    EXPECT_TRUE(m_tree.ShowsButton(designItem));
    EXPECT_FALSE(m_content.FindMadeItem(domain->GetUuid()).IsOk());
    EXPECT_FALSE(m_tree.ShowsButton(m_content.FindMadeItem(View("ImplView")->GetUuid())));

    // Opened: its own children only; the nested package waits in its turn.
    EXPECT_TRUE(m_content.EnsureChildren(designItem));
    EXPECT_FALSE(m_content.EnsureChildren(designItem));
    EXPECT_EQ(ChildLabels(designItem), "Domain\nEmpty\n");
    const wxTreeItemId domainItem = m_content.FindMadeItem(domain->GetUuid());
    EXPECT_TRUE(m_tree.ShowsButton(domainItem));
    EXPECT_FALSE(m_tree.ShowsButton(m_content.FindMadeItem(empty->GetUuid())));
    EXPECT_FALSE(m_content.FindMadeItem(order->GetUuid()).IsOk());

    MakeAll(m_tree.GetRootItemId());
    EXPECT_EQ(m_tree.Dump().ToStdString(), whole);
}

// Looking an element up (a selection from a diagram, a search, a move) makes
// the items above it, and only those.
TEST_F(TreeContent, LookingUpAnElementMakesTheItemsAboveIt)
{
    MPackage* design = View("DesignView");
    MPackage* domain = Add(design, new MPackage("Domain"));
    MClass* order = AddClass(domain, "Order");
    MAttribute* id = AddAttribute(order, "id", 3, "int");
    MPackage* other = Add(design, new MPackage("Other"));
    AddClass(other, "Elsewhere");
    m_content.Rebuild();

    const wxTreeItemId item = m_content.FindItemByUuid(id->GetUuid());
    ASSERT_TRUE(item.IsOk());
    const wxTreeItemId members = m_tree.GetParentItem(item);
    EXPECT_EQ(m_tree.GetItemLabel(members), "members");
    EXPECT_EQ(m_tree.GetParentItem(members), m_content.FindMadeItem(order->GetUuid()));
    EXPECT_EQ(m_content.GetPackageItem(item), m_content.FindMadeItem(domain->GetUuid()));
    // The sibling package was not opened.
    const wxTreeItemId otherItem = m_content.FindMadeItem(other->GetUuid());
    ASSERT_TRUE(otherItem.IsOk());
    EXPECT_TRUE(m_tree.GetChildItems(otherItem).empty());
    EXPECT_TRUE(m_tree.ShowsButton(otherItem));
    // What the tree does not show stays unknown.
    EXPECT_FALSE(m_content.FindItemByUuid("kv:no-such-element").IsOk());
}

// An element added below an item whose children wait is shown with them,
// once; an item appended there directly (a new package) is not doubled.
TEST_F(TreeContent, ElementsAddedBelowAWaitingItemAppearOnceWhenItIsOpened)
{
    MPackage* design = View("DesignView");
    MPackage* domain = Add(design, new MPackage("Domain"));
    AddClass(domain, "Order");
    m_content.Rebuild();
    const wxTreeItemId designItem = m_content.FindMadeItem(design->GetUuid());

    MClass* added = AddClass(domain, "Added");
    m_content.AddElementItem(*added);
    EXPECT_FALSE(m_content.FindMadeItem(added->GetUuid()).IsOk());
    EXPECT_TRUE(m_tree.GetChildItems(designItem).empty());

    MPackage* fresh = Add(design, new MPackage("Fresh"));
    const wxTreeItemId freshItem = m_content.AppendElementItem(designItem, "Fresh", 1, fresh->GetUuid());
    EXPECT_EQ(ChildLabels(designItem), "Domain\nFresh\n");
    EXPECT_EQ(m_content.FindMadeItem(fresh->GetUuid()), freshItem);

    const wxTreeItemId addedItem = m_content.FindItemByUuid(added->GetUuid());
    ASSERT_TRUE(addedItem.IsOk());
    EXPECT_EQ(ChildLabels(m_tree.GetParentItem(addedItem)), "Added\nOrder\n");

    // An element added to an empty package that waits for nothing shows its button.
    MPackage* empty = Add(design, new MPackage("Later"));
    m_content.AddElementItem(*empty);
    const wxTreeItemId emptyItem = m_content.FindMadeItem(empty->GetUuid());
    ASSERT_TRUE(emptyItem.IsOk());
    MClass* late = AddClass(empty, "Late");
    m_content.AddElementItem(*late);
    EXPECT_TRUE(m_content.FindMadeItem(late->GetUuid()).IsOk());
}

// Refreshing a package whose children wait makes and opens them; deleting
// it forgets that they wait.
TEST_F(TreeContent, RefreshingOrDeletingAWaitingPackage)
{
    MPackage* design = View("DesignView");
    MPackage* domain = Add(design, new MPackage("Domain"));
    AddClass(domain, "Order");
    m_content.Rebuild();
    m_content.FindItemByUuid(domain->GetUuid());
    m_content.RefreshSubtree(domain->GetUuid());
    const wxTreeItemId domainItem = m_content.FindMadeItem(domain->GetUuid());
    EXPECT_EQ(ChildLabels(domainItem), "elements\n");
    EXPECT_TRUE(m_tree.IsItemExpanded(domainItem));
    EXPECT_FALSE(m_content.EnsureChildren(domainItem));

    const wxTreeItemId designItem = m_content.FindMadeItem(design->GetUuid());
    m_content.DeleteItemWithEntries(designItem);
    EXPECT_FALSE(m_content.FindMadeItem(domain->GetUuid()).IsOk());
}

// --- an element moved from one owner to another ---

// Elements moved one after the other, each by name to the owner named.
struct TreeMoveCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> moves;
};

void PrintTo(const TreeMoveCase& move, std::ostream* os)
{
    *os << move.name;
}

// How much of the tree the user had opened before the moves: nothing but
// the root's children, the path to every moved element, or everything.
enum class Opened { Nothing, PathsToMoved, Everything };

class MovedElementTree
    : public TreeContent,
      public ::testing::WithParamInterface<std::tuple<TreeMoveCase, Opened>>
{
protected:
    void SetUp() override
    {
        TreeContent::SetUp();
        MPackage* design = View("DesignView");
        m_named["Design"] = design;
        MClass* order = AddClass(design, "Order");
        AddAttribute(order, "id", 3, "int");
        m_named["Order"] = order;
        m_named["Bare"] = AddClass(design, "Bare");
        MClass* line = AddClass(design, "Line");
        m_named["Line"] = line;
        m_named["Part"] = AddClass(line, "Part");
        auto* uses = new MDependency("uses");
        uses->m_sourceUuid = order->GetUuid();
        uses->m_targetUuid = line->GetUuid();
        Add(design, uses);
        auto* needs = new MDependency("needs");
        needs->m_sourceUuid = m_named["Part"]->GetUuid();
        needs->m_targetUuid = order->GetUuid();
        Add(design, needs);
        MPackage* domain = Add(design, new MPackage("Domain"));
        m_named["Domain"] = domain;
        m_named["Lone"] = AddClass(domain, "Lone");
        m_named["Billing"] = Add(Root(), new MPackage("Billing"));
    }
    // The tree as a fresh rebuild shows it, every item's children made.
    std::string FreshRebuild()
    {
        MemoryTree tree;
        ProjectTreeContent content(tree);
        content.Rebuild();
        MakeAllOf(content, tree, tree.GetRootItemId());
        return tree.Dump().ToStdString();
    }
    static void MakeAllOf(ProjectTreeContent& content, MemoryTree& tree, const wxTreeItemId& item)
    {
        content.EnsureChildren(item);
        for (const wxTreeItemId& child : tree.GetChildItems(item))
            MakeAllOf(content, tree, child);
    }
    // Moves the element in the model and shows the move in the tree.
    void Move(const std::string& element, const std::string& owner)
    {
        MElement* moved = m_named.at(element);
        const wxString oldContainer = moved->GetOwnerContainerUuid(false);
        wxString description;
        ASSERT_TRUE(Model().MoveElement(moved->GetUuid(), m_named.at(owner)->GetUuid(), false,
                                        description))
            << element << " into " << owner;
        m_content.ShowMovedElement(moved->GetUuid(), oldContainer,
                                   moved->GetOwnerContainerUuid(false));
    }

    std::map<std::string, MElement*> m_named;
};

TEST_P(MovedElementTree, IsTheTreeARebuildGives)
{
    const auto& [move, opened] = GetParam();
    m_content.Rebuild();
    if (opened == Opened::Everything)
        MakeAll(m_tree.GetRootItemId());
    for (const auto& [element, owner] : move.moves) {
        if (opened == Opened::PathsToMoved)
            m_content.FindItemByUuid(m_named.at(element)->GetUuid());
        Move(element, owner);
        // What the moved tree shows, and what it makes once opened.
        MakeAll(m_tree.GetRootItemId());
        EXPECT_EQ(m_tree.Dump().ToStdString(), FreshRebuild()) << element << " into " << owner;
    }
}

// The texts of relationships that name a moved element by its scoped name
// follow the move, and are sorted anew among their siblings.
TEST_F(MovedElementTree, RelationshipsNamingTheMovedElementsTakeTheirNewNames)
{
    m_content.Rebuild();
    MakeAll(m_tree.GetRootItemId());
    Move("Line", "Order");
    const std::string tree = m_tree.Dump().ToStdString();
    EXPECT_TRUE(Contains(tree, "uses (Order --> Order::Line) [32]")) << tree;
    EXPECT_TRUE(Contains(tree, "needs (Order::Line::Part --> Order) [32]")) << tree;
}

// The relationships found for a move are those its elements list as ending
// at them: one ending at a port of the moved class, and ones that a delete
// took away and its undo put back, take their new names as a rebuild gives
// them.
TEST_F(MovedElementTree, RelationshipsAtPortsAndPutBackFollowTheMove)
{
    auto* pin = Add(m_named["Line"], new MPort("pin"));
    auto* feeds = new MDependency("feeds");
    feeds->m_sourceUuid = m_named["Bare"]->GetUuid();
    feeds->m_targetUuid = pin->GetUuid();
    Add(m_named["Design"], feeds);
    m_content.Rebuild();
    MakeAll(m_tree.GetRootItemId());
    // Order goes with the two relationships that end at it, and comes back.
    std::unique_ptr<MDetachedElement> held = MDetachedElement::Detach(Model(), m_named["Order"]->GetUuid());
    ASSERT_TRUE(held && held->IsHeld());
    ASSERT_TRUE(held->PutBack(Model()));
    // A package is no part of a scoped name.
    const struct
    {
        const char* owner;
        const char* text;
    } moves[] = {{"Order", "feeds (Bare --> Order::Line::pin)"}, {"Billing", "feeds (Bare --> Line::pin)"}};
    for (const auto& move : moves) {
        Move("Line", move.owner);
        MakeAll(m_tree.GetRootItemId());
        const std::string tree = m_tree.Dump().ToStdString();
        EXPECT_EQ(tree, FreshRebuild()) << "Line into " << move.owner;
        EXPECT_TRUE(Contains(tree, move.text)) << tree;
    }
}

std::string MoveCaseName(const ::testing::TestParamInfo<MovedElementTree::ParamType>& info)
{
    static const char* const kOpened[] = {"Unopened", "PathsOpened", "AllOpened"};
    return std::string(std::get<0>(info.param).name) +
           kOpened[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedElementTree,
    ::testing::Combine(
        ::testing::Values(
            // A drop nesting a class into a class with members, its undo and redo.
            TreeMoveCase{"IntoAClassAndBack",
                         {{"Line", "Order"}, {"Line", "Design"}, {"Line", "Order"}}},
            // A class without members or inner classes gets its first child.
            TreeMoveCase{"IntoAClassWithNothingInIt", {{"Order", "Bare"}}},
            // The package's only element leaves: its folder goes.
            TreeMoveCase{"OutOfAPackageLeftEmpty", {{"Lone", "Design"}, {"Lone", "Domain"}}},
            // An inner class leaves its class for another package.
            TreeMoveCase{"InnerClassToAnotherPackage", {{"Part", "Billing"}, {"Part", "Line"}}},
            // A package with what it holds into another package.
            TreeMoveCase{"PackageIntoAPackage", {{"Domain", "Billing"}, {"Domain", "Design"}}}),
        ::testing::Values(Opened::Nothing, Opened::PathsToMoved, Opened::Everything)),
    MoveCaseName);

} // namespace
