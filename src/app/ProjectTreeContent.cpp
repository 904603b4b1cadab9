/*
 * Keeps the items of the project tree control in step with the model: it builds them, mends them
 * after an add, rename or move, and finds the item for a uuid. Two tables carry the state: m_items
 * maps a uuid to its item, and m_deferred holds the ids of items whose children are not made yet.
 * Rebuild fills the tree from the root down, and EnsureChildren later makes the children that were
 * put off. Code that deletes items must clear their entries from both tables first, while the
 * control can still tell their uuids. The functions at the end work out scrolling near the edges
 * of the tree.
 */
#include "app/ProjectTreeContent.h"

#include "app/AX_Services.h"
#include "app/AX_Workspace.h"
#include "app/ProjectTreeRules.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/OwnedTree.h"
#include "platform/Prompt.h"

namespace {

// Each word is both the label and the data of a grouping folder. Folders of different owners
// therefore share one key in m_items, which names the folder made last.
constexpr const char* kMembers = "members";
constexpr const char* kElements = "elements";
constexpr const char* kAssociations = "associations";

// The set picks which item of the element is meant: 0 its own item, 1 where its elements go, 2
// where its relationships go, 3 its "members" folder. Without a workspace everything counts as
// collapsed.
bool IsExpandedInWorkspace(const MElement& element, int set)
{
    const AX_Workspace* workspace = Workspace();
    return workspace && workspace->IsExpanded(element.GetUuid(), set);
}

bool GroupsIntoFolders(const MElement& owner)
{
    return owner.GetKind() == MKind::Package || owner.GetKind() == MKind::Collaboration;
}

wxString TextOrUnnamed(const wxString& text, const MElement& element)
{
    return text.empty() ? UnnamedItemText(element) : text;
}

// Owners whose items a rebuild sorts the children of; the others keep them
// in the order of their lists.
bool SortsItsChildren(const MElement& owner)
{
    // Works out to false for a Collaboration and true for every other kind.
    return owner.GetKind() == MKind::Package || !GroupsIntoFolders(owner);
}

// Packages, classes and interfaces hold most of a large model: their children
// are made when needed.
bool MakesChildrenWhenNeeded(const MElement& element)
{
    const MElementKind kind = element.GetKind();
    return kind == MKind::Package || kind == MKind::Class || kind == MKind::Interface;
}

// Whether the element's item gets children: members of a class or interface,
// or anything a container holds.
bool HasChildItems(const MElement& element)
{
    if (element.GetKind() == MKind::Class || element.GetKind() == MKind::Interface) {
        const auto& owner = static_cast<const MClass&>(element);
        if (!owner.m_attributes.empty() || !owner.m_operations.empty())
            return true;
    }
    if (!element.IsContainer())
        return false;
    const auto& container = static_cast<const MContainer&>(element);
    return !container.m_members.empty() || !container.m_ports.empty() ||
           !container.m_relationships.empty() || !container.m_diagrams.empty();
}

// Owner chains are short; a broken file could make one circular.
constexpr int kMaxOwnerDepth = 10000;

} // namespace

// Building, adding and relabelling all take relationship texts from here, so a label that has not
// changed compares equal and is left alone.
wxString ProjectTreeContent::RelationshipItemText(const MModel& model, const MElement& relationship)
{
    return model.GetRelationshipText(relationship, " --> ", false);
}

// Without a current model the old tree stays as it is.
void ProjectTreeContent::Rebuild()
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    // Both tables are emptied along with the control, since the item ids they hold mean nothing
    // once the items are deleted.
    m_items.clear();
    m_deferred.clear();
    m_control.DeleteAllItems();
    AddRootItem();
    Prompt().SetStatusText("Resolving model. Please wait...", 0);
    const wxTreeItemId root = m_control.GetRootItemId();
    if (root.IsOk()) {
        // The root's children are made at once, whatever the workspace says about it;
        // AddOrDeferChildItems decides for the packages and classes below.
        AddChildItems(*model->GetRoot(), root);
        // AddChildItems sorts the folders it fills but not the packages, diagrams and folders
        // right under a package, so that is left to its caller.
        m_control.SortChildItems(root);
        m_control.ExpandItem(root);
    }
    Prompt().SetStatusText("Refreshed model tree.", 0);
}

void ProjectTreeContent::AddRootItem()
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    const MPackage* root = model->GetRoot();
    const int image = root->IsReadOnly(true) ? TreeImage::kRootReadOnly : TreeImage::kRoot;
    const wxTreeItemId item = m_control.AddRootItem(root->m_name, image, root->GetUuid());
    // The root has no parent to append to, so it is entered here by hand instead of through
    // AppendElementItem.
    m_items[root->GetUuid()] = item;
}

// Creates every item but the root and enters it in m_items under its data, a uuid or a folder
// word. If the parent's children were not waiting, no search for an existing item is made: the
// caller must know that there is none, as AddElementItem checks beforehand.
wxTreeItemId ProjectTreeContent::AppendElementItem(const wxTreeItemId& parent, const wxString& text,
                                                   int image, const wxString& data)
{
    // A parent whose children wait gets them all first; one of them may be
    // the item asked for, when its element is in the model already.
    if (EnsureChildren(parent)) {
        for (const wxTreeItemId& child : m_control.GetChildItems(parent)) {
            wxString childData;
            if (m_control.GetItemUuid(child, childData) && childData == data)
                return child;
        }
    }
    const wxTreeItemId item = m_control.AppendChildItem(parent, text, image, data);
    m_items[data] = item;
    return item;
}

wxTreeItemId ProjectTreeContent::AppendChild(const wxTreeItemId& parent, const MElement& element,
                                             int image)
{
    return AppendElementItem(parent, TextOrUnnamed(ElementItemText(element), element), image,
                      element.GetUuid());
}

// Expects an item without children, since it appends without looking for duplicates. A package
// holding one package, two classes and one relationship gets three children: the inner package,
// "elements" with the two classes, and "associations" with the relationship. An owner that does
// not group gets its elements and relationships directly under its item.
void ProjectTreeContent::AddChildItems(const MElement& element, const wxTreeItemId& item)
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    if (element.GetKind() == MKind::Class || element.GetKind() == MKind::Interface) {
        const auto& owner = static_cast<const MClass&>(element);
        if (!owner.m_attributes.empty() || !owner.m_operations.empty()) {
            const wxTreeItemId folder =
                AppendElementItem(item, kMembers, TreeImage::kMembersFolder, kMembers);
            for (const auto& attribute : owner.m_attributes)
                AppendChild(folder, *attribute, TreeImageCode(*attribute));
            for (const auto& operation : owner.m_operations)
                AppendChild(folder, *operation, TreeImageCode(*operation));
            // Attributes and operations were appended list by list; the sort decides their final
            // order.
            m_control.SortChildItems(folder);
            if (IsExpandedInWorkspace(element, 3))
                m_control.ExpandItem(folder);
        }
    }
    if (!element.IsContainer())
        return;
    const auto& container = static_cast<const MContainer&>(element);

    std::vector<const MElement*> kept;
    for (const MElement* member : container.m_members) {
        // Packages stand directly under the item, outside the "elements" folder. Members that are
        // diagrams are passed over, because diagram items come from m_diagrams.
        if (member->GetKind() != MKind::Package) {
            if (member->GetKind() != MKind::Diagram)
                kept.push_back(member);
            continue;
        }
        const wxTreeItemId packageItem = AppendElementItem(
            item, TextOrUnnamed(ElementItemText(*member), *member), PackageImageCode(*member),
            member->GetUuid());
        AddOrDeferChildItems(*member, packageItem);
    }

    AddDiagramItems(item, element);

    const bool folders = GroupsIntoFolders(element);
    if (!kept.empty() || !container.m_ports.empty()) {
        const wxTreeItemId target =
            folders ? AppendElementItem(item, kElements, TreeImage::kElementsFolder, kElements) : item;
        for (const MElement* child : kept) {
            const wxTreeItemId childItem = AppendChild(target, *child, TreeImageCode(*child));
            // Classes and interfaces may be put off until opened. Other containers are filled now,
            // at whatever depth, so this call recurses through them.
            if (MakesChildrenWhenNeeded(*child))
                AddOrDeferChildItems(*child, childItem);
            else if (child->IsContainer())
                AddChildItems(*child, childItem);
        }
        for (const MElement* port : container.m_ports)
            AppendChild(target, *port, TreeImageCode(*port));
        m_control.SortChildItems(target);
        // For an owner without folders the target is the item itself, so set 1 then opens the same
        // item as set 0 does below.
        if (IsExpandedInWorkspace(element, 1))
            m_control.ExpandItem(target);
    }

    if (!container.m_relationships.empty()) {
        const wxTreeItemId target =
            folders ? AppendElementItem(item, kAssociations, TreeImage::kAssociationsFolder,
                                        kAssociations)
                    : item;
        for (const MElement* relationship : container.m_relationships)
            AppendElementItem(target,
                              TextOrUnnamed(RelationshipItemText(*model, *relationship), *relationship),
                              TreeImageCode(*relationship), relationship->GetUuid());
        m_control.SortChildItems(target);
        if (IsExpandedInWorkspace(element, 2))
            m_control.ExpandItem(target);
    }

    // Comes last, when the item has the children it is to show.
    if (IsExpandedInWorkspace(element, 0))
        m_control.ExpandItem(item);
}

// Makes the children now if the workspace has the element open. Otherwise it notes the item in
// m_deferred and shows an expander, but just when there is something to show; an empty package
// gets neither.
void ProjectTreeContent::AddOrDeferChildItems(const MElement& element, const wxTreeItemId& item)
{
    if (!IsExpandedInWorkspace(element, 0)) {
        if (HasChildItems(element)) {
            m_deferred.insert(item.GetID());
            m_control.SetItemHasChildren(item, true);
        }
        return;
    }
    const bool package = element.GetKind() == MKind::Package;
    if (package)
        Prompt().SetStatusText("Resolving package: " + element.m_name, 0);
    AddChildItems(element, item);
    if (package) {
        m_control.SortChildItems(item);
        Prompt().SetStatusText("Resolved package: " + element.m_name, 0);
    }
}

// Makes the children of a waiting item. True means that the item was waiting, even if its element
// is gone or gave no children; false means that there was nothing to do, so repeated calls cost
// little.
bool ProjectTreeContent::EnsureChildren(const wxTreeItemId& item)
{
    // The mark is erased before AddChildItems runs, because AppendElementItem calls back here for
    // the same parent. With the mark still set, that would recurse without end.
    if (!item.IsOk() || m_deferred.erase(item.GetID()) == 0)
        return false;
    MModel* model = MModel::Current();
    wxString uuid;
    const MElement* element =
        model && m_control.GetItemUuid(item, uuid) ? model->FindElement(uuid) : nullptr;
    if (!element)
        return true;
    AddChildItems(*element, item);
    if (element->GetKind() == MKind::Package)
        m_control.SortChildItems(item);
    // HasChildItems promised children that did not come under this item, for example diagrams that
    // went beside it, so the expander is removed.
    if (m_control.GetChildItems(item).empty())
        m_control.SetItemHasChildren(item, false);
    return true;
}

namespace {

// The item under which a behaviour diagram stands: beside its behaviour,
// unless it is kept under it.
wxTreeItemId DiagramParent(const ProjectTreeContent& content, const MModel& model,
                           const MDiagram& diagram, const wxTreeItemId& item)
{
    bool keepUnder = false;
    if (diagram.GetTagBool("keep_under", keepUnder) && keepUnder)
        return item;
    const MElement* owner = model.FindElement(diagram.GetOwnerUuid());
    // The owner counts as the diagram's behaviour when its kind is the first one DiagramOwnerKinds
    // gives for this kind of diagram. An owner of kind None is turned away before that comparison,
    // so it cannot match by accident.
    if (!owner || owner->GetKind() == MKind::None ||
        owner->GetKind() != DiagramOwnerKinds(diagram.m_diagramKind).first)
        return item;
    // "Beside" means under the item of the owner's own owner, not in its "elements" folder. The
    // lookup makes no items, and if that item does not exist the diagram stays under the given
    // one.
    const wxTreeItemId ownerParent = content.FindMadeItem(owner->GetOwnerUuid());
    return ownerParent.IsOk() ? ownerParent : item;
}

} // namespace

// Some of these items may land outside the given item, so clearing its children does not clear all
// its diagrams. RefreshSubtree depends on this when it chooses what to rebuild.
void ProjectTreeContent::AddDiagramItems(const wxTreeItemId& item, const MElement& element)
{
    MModel* model = MModel::Current();
    if (!model || !element.IsContainer())
        return;
    for (const MElement* child : static_cast<const MContainer&>(element).m_diagrams) {
        const auto& diagram = static_cast<const MDiagram&>(*child);
        AppendElementItem(DiagramParent(*this, *model, diagram, item),
                          TextOrUnnamed(diagram.m_name, diagram),
                          DiagramImageCode(diagram.m_diagramKind), diagram.GetUuid());
    }
}

// Shows an element that is already in the model. An existing item is just updated. If the
// element's place lies below an item whose children wait, nothing is made, as EnsureChildren will
// take it from the model later.
void ProjectTreeContent::AddElementItem(const MElement& element)
{
    MModel* model = MModel::Current();
    if (!model || element.GetKind() == MKind::Port)
        return;
    if (FindMadeItem(element.GetUuid()).IsOk()) {
        UpdateItem(element.GetUuid());
        return;
    }
    // Labelled as a rebuild labels it.
    const wxString text = TextOrUnnamed(
        element.IsRelationship() ? RelationshipItemText(*model, element) : ElementItemText(element), element);
    wxTreeItemId parent = FindMadeItem(element.GetOwnerUuid());
    const MElement* owner = model->FindElement(element.GetOwnerUuid());
    if (!parent.IsOk()) {
        // Below an item whose children wait, the element is shown with them.
        int depth = 0;
        // Looks for the nearest owner that has an item. If that one is waiting, the element will
        // come with its children; if not, or if no owner has an item, the element goes under the
        // root item.
        for (const MElement* above = owner; above && depth < kMaxOwnerDepth;
             above = model->FindElement(above->GetOwnerUuid()), ++depth) {
            const wxTreeItemId made = FindMadeItem(above->GetUuid());
            if (!made.IsOk())
                continue;
            if (IsDeferred(made))
                return;
            break;
        }
        parent = m_control.GetRootItemId();
    }
    if (IsDeferred(parent)) {
        m_control.SetItemHasChildren(parent, true);
        return;
    }
    const wxTreeItemId before = parent;
    // Diagrams and packages stand right under the owner's item; the rest go into a folder when the
    // owner groups its children.
    if (element.GetKind() != MKind::Diagram && element.GetKind() != MKind::Package && owner &&
        GroupsIntoFolders(*owner)) {
        const wxTreeItemId folder = GetGroupFolder(parent, element);
        parent = folder.IsOk() ? folder : m_control.GetRootItemId();
    }
    if (element.GetKind() == MKind::Diagram)
        parent = DiagramParent(*this, *model, static_cast<const MDiagram&>(element), parent);
    if (!parent.IsOk())
        return;
    // Asked a second time because DiagramParent may have moved a diagram to another item, and that
    // one may be waiting too.
    if (IsDeferred(parent)) {
        m_control.SetItemHasChildren(parent, true);
        return;
    }
    const int image = TreeImageCode(element);
    // Has to be read before the insert, which fills the folder. An empty folder here was just made
    // by GetGroupFolder and stands last under the owner, so the owner's children are sorted again
    // once it is filled.
    const bool newFolder = parent != before && m_control.GetChildItems(parent).empty();
    InsertItemWithChildren(parent, element, text, image, owner && SortsItsChildren(*owner));
    if (newFolder && owner && SortsItsChildren(*owner))
        m_control.SortChildItems(before);
    // Objects and messages are added without opening their parent; other new items open it so that
    // they show.
    const bool quiet = image == TreeImage::kObject || image == TreeImage::kSelfMessage ||
                       image == TreeImage::kReturnMessage || image == TreeImage::kMessage;
    if (!quiet && !m_control.IsItemExpanded(parent))
        m_control.ExpandItem(parent);
}

// Recognises the folder by its image among the direct children and makes it if it is missing. The
// caller has already ruled out a parent whose children wait.
wxTreeItemId ProjectTreeContent::GetGroupFolder(const wxTreeItemId& parent, const MElement& element)
{
    if (!parent.IsOk())
        return wxTreeItemId();
    const bool relationship = element.IsRelationship();
    const int wanted = relationship ? TreeImage::kAssociationsFolder : TreeImage::kElementsFolder;
    for (const wxTreeItemId& child : m_control.GetChildItems(parent)) {
        if (m_control.GetItemImageCode(child) == wanted)
            return child;
    }
    const char* word = relationship ? kAssociations : kElements;
    return AppendElementItem(parent, word, wanted, word);
}

void ProjectTreeContent::Forget(const wxTreeItemId& item)
{
    m_deferred.erase(item.GetID());
    wxString uuid;
    if (!m_control.GetItemUuid(item, uuid))
        return;
    const auto found = m_items.find(uuid);
    // The entry goes just when it names this very item. If two packages each have an "elements"
    // folder, the shared key names the later one, and forgetting the earlier folder must leave
    // that entry in place.
    if (found != m_items.end() && found->second == item)
        m_items.erase(found);
}

// Reads children and uuids from the control, so it must run before the items are deleted. The item
// itself keeps its entries.
void ProjectTreeContent::ForgetDescendants(const wxTreeItemId& item)
{
    if (!item.IsOk()) {
        Prompt().MessageBox("ERRROERR", "ERRRR", wxOK);
        return;
    }
    for (const wxTreeItemId& child : m_control.GetChildItems(item)) {
        ForgetDescendants(child);
        Forget(child);
    }
}

// An item without a uuid is left in the tree.
void ProjectTreeContent::DeleteItemWithEntries(const wxTreeItemId& item)
{
    wxString uuid;
    if (!item.IsOk() || !m_control.GetItemUuid(item, uuid))
        return;
    ForgetDescendants(item);
    Forget(item);
    m_control.DeleteItem(item);
}

// Does nothing for an element without an item: one whose item is still to be made gets its current
// text then.
void ProjectTreeContent::UpdateItem(const wxString& uuid)
{
    MModel* model = MModel::Current();
    const wxTreeItemId item = FindMadeItem(uuid);
    if (!model || uuid.empty() || !item.IsOk())
        return;
    const MElement* element = model->FindElement(uuid);
    if (!element)
        return;
    const wxString text = element->IsRelationship() ? RelationshipItemText(*model, *element)
                                                    : ElementItemText(*element);
    const wxString label = TextOrUnnamed(text, *element);
    // Setting the label and sorting the siblings are both skipped when the text is the same.
    if (m_control.GetItemLabel(item) != label) {
        m_control.SetItemLabel(item, label);
        // A renamed item goes to its place among its siblings, as a
        // rebuild puts it.
        const MElement* owner = model->FindElement(element->GetOwnerUuid());
        if (const wxTreeItemId parent = m_control.GetParentItem(item);
            parent.IsOk() && owner && SortsItsChildren(*owner))
            m_control.SortChildItems(parent);
    }
    if (element->GetKind() == MKind::Package) {
        const int image = PackageImageCode(*element);
        // The package also becomes the sole selection here, even if its label did not change.
        if (image > 0) {
            m_control.SetItemImageCode(item, image);
            m_control.SelectOnly(item);
            m_control.Repaint();
        }
    }
}

// Throws away the item's children and makes them anew from the model, leaving the item itself in
// place and open.
void ProjectTreeContent::RebuildChildren(const wxTreeItemId& item, const MElement& element)
{
    ForgetDescendants(item);
    // If the mark stayed, the first AppendElementItem would make all the children through
    // EnsureChildren, and the rest of AddChildItems would then add them a second time.
    m_deferred.erase(item.GetID());
    m_control.CollapseAndResetItem(item);
    AddChildItems(element, item);
    m_control.SortChildItems(item);
    m_control.ExpandItem(item);
    m_control.Repaint();
}

// Rebuilds as little as it can: the whole tree for the root, the element's own children for a
// package or a container without diagrams, and the surrounding package for other containers.
void ProjectTreeContent::RefreshSubtree(const wxString& uuid)
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    if (uuid == model->GetRoot()->GetUuid()) {
        if (AX_DiagramManager* diagrams = DiagramManager(); diagrams && diagrams->HasProjectTree())
            diagrams->RefreshAll();
        else
            Rebuild();
        return;
    }
    const MElement* element = model->FindElement(uuid);
    if (!element || !element->IsContainer())
        return;
    const auto& container = static_cast<const MContainer&>(*element);
    const wxTreeItemId item = FindMadeItem(uuid);
    if (container.m_diagrams.empty() || element->GetKind() == MKind::Package) {
        if (!item.IsOk())
            return;
        RebuildChildren(item, *element);
        Prompt().SetStatusText("Refreshed " + element->GetKindName(), 0);
        // The selected item may have gone with the old children; the refreshed item is then
        // scrolled to instead.
        const wxTreeItemId selected = GetFirstSelection();
        m_control.MakeVisible(selected.IsOk() ? selected : item);
        m_control.Repaint();
        return;
    }
    if (!item.IsOk()) {
        m_control.UnselectAllItems();
        return;
    }
    // This element has diagrams that may stand beside it, out of reach of a rebuild of its own
    // children. Rebuilding the package's item covers both places.
    const wxTreeItemId packageItem = GetPackageItem(item);
    if (!packageItem.IsOk())
        return;
    wxString packageUuid;
    if (m_control.GetItemUuid(packageItem, packageUuid)) {
        const MElement* package = model->FindElement(packageUuid);
        // From here on the element's own item may be deleted with the rest of the package's
        // children, so it must not be used again.
        ForgetDescendants(packageItem);
        m_deferred.erase(packageItem.GetID());
        m_control.CollapseAndResetItem(packageItem);
        if (package && package->IsContainer())
            AddChildItems(*package, packageItem);
        m_control.SortChildItems(packageItem);
        m_control.ExpandItem(packageItem);
        m_control.Repaint();
        Prompt().SetStatusText("Refreshed " + element->GetKindName(), 0);
    }
    const wxTreeItemId selected = GetFirstSelection();
    if (selected.IsOk())
        m_control.MakeVisible(selected);
    m_control.UnselectAllItems();
}

namespace {

// Tells a grouping folder, whose data is one of the three words, from an item that carries a uuid.
bool IsGroupFolderData(const wxString& data)
{
    return data == kMembers || data == kElements || data == kAssociations;
}

// Elements whose items stand right under their owner's item, or in its
// "elements" folder: what a move can mend in place.
bool StandsUnderItsOwner(const MElement& element)
{
    const MElementKind kind = element.GetKind();
    if (kind == MKind::Diagram || kind == MKind::Port || kind == MKind::Attribute ||
        kind == MKind::Operation || element.IsRelationship())
        return false;
    // A behaviour's diagrams may stand beside it, under its owner.
    return !element.IsContainer() || static_cast<const MContainer&>(element).m_diagrams.empty();
}

} // namespace

// Runs after the model has made the move: the element's present owner is taken as the new one. If
// the item cannot be mended in place, both owners are refreshed, once if they are the same.
void ProjectTreeContent::ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid,
                                          const wxString& newOwnerUuid)
{
    MModel* model = MModel::Current();
    const MElement* element = model ? model->FindElement(uuid) : nullptr;
    const MElement* owner = element ? model->FindElement(element->GetOwnerUuid()) : nullptr;
    // Owners that do not sort their children keep them in the order of their
    // lists, which a move in place cannot give.
    const bool sorted = owner && SortsItsChildren(*owner);
    // RemoveMovedItem stands last in the condition so that nothing is deleted unless all the other
    // tests allow a move in place. When it returns false it has deleted nothing either.
    if (!element || !owner || !owner->IsContainer() || !sorted || !StandsUnderItsOwner(*element) ||
        !RemoveMovedItem(*element, oldOwnerUuid)) {
        RefreshSubtree(oldOwnerUuid);
        if (newOwnerUuid != oldOwnerUuid)
            RefreshSubtree(newOwnerUuid);
        return;
    }
    InsertMovedItem(*element);
    UuidSet moved;
    VisitOwnedTree(*element, [&moved](const MElement& below) { moved.insert(below.GetUuid()); });
    // Relationship texts can contain the names of owners, so a move may change them for the
    // element and for all it holds.
    RelabelRelationshipsOf(moved);
    Prompt().SetStatusText("Refreshed " + owner->GetKindName(), 0);
    m_control.Repaint();
}

// Returns false just when the item has no parent. An element without an item is a success, since
// there is nothing to take out of the tree.
bool ProjectTreeContent::RemoveMovedItem(const MElement& element, const wxString& oldOwnerUuid)
{
    const wxTreeItemId item = FindMadeItem(element.GetUuid());
    if (!item.IsOk()) {
        // The old owner's children were never made; it may have nothing left
        // to show.
        MModel* model = MModel::Current();
        const MElement* oldOwner = model ? model->FindElement(oldOwnerUuid) : nullptr;
        const wxTreeItemId ownerItem = FindMadeItem(oldOwnerUuid);
        if (oldOwner && ownerItem.IsOk() && IsDeferred(ownerItem) && !HasChildItems(*oldOwner)) {
            m_deferred.erase(ownerItem.GetID());
            m_control.SetItemHasChildren(ownerItem, false);
        }
        return true;
    }
    wxTreeItemId parent = m_control.GetParentItem(item);
    if (!parent.IsOk())
        return false;
    // The parent was fetched first, because the item cannot be asked for it after this.
    DeleteItemWithEntries(item);
    wxString data;
    // A rebuild makes no empty folders, so a folder that lost its last item goes too. If a package
    // held just the moved class, the class item goes, then "elements", and then the package's
    // expander.
    if (m_control.GetChildItems(parent).empty() && m_control.GetItemUuid(parent, data) &&
        IsGroupFolderData(data)) {
        const wxTreeItemId folder = parent;
        parent = m_control.GetParentItem(folder);
        DeleteItemWithEntries(folder);
    }
    if (parent.IsOk() && m_control.GetChildItems(parent).empty())
        m_control.SetItemHasChildren(parent, false);
    return true;
}

void ProjectTreeContent::InsertMovedItem(const MElement& element)
{
    MModel* model = MModel::Current();
    const MElement* owner = model ? model->FindElement(element.GetOwnerUuid()) : nullptr;
    const wxTreeItemId ownerItem = FindMadeItem(element.GetOwnerUuid());
    // An owner without an item stands below one whose children wait: they
    // are made from the model when needed.
    if (!owner || !ownerItem.IsOk())
        return;
    if (IsDeferred(ownerItem)) {
        m_control.SetItemHasChildren(ownerItem, true);
        return;
    }
    // Tells an owner that is truly empty from a collapsed one with children already made; the
    // latter gets the new item inserted below.
    if (m_control.GetChildItems(ownerItem).empty() && MakesChildrenWhenNeeded(*owner) &&
        !IsExpandedInWorkspace(*owner, 0)) {
        // An owner that had nothing to show now waits to make its children,
        // as a rebuild leaves it.
        m_deferred.insert(ownerItem.GetID());
        m_control.SetItemHasChildren(ownerItem, true);
        return;
    }
    const bool package = element.GetKind() == MKind::Package;
    wxTreeItemId target = ownerItem;
    bool newFolder = false;
    if (!package && GroupsIntoFolders(*owner)) {
        for (const wxTreeItemId& child : m_control.GetChildItems(ownerItem))
            if (m_control.GetItemImageCode(child) == TreeImage::kElementsFolder)
                target = child;
        // No folder was found, so the target still equals the owner's item.
        if (target == ownerItem) {
            target = AppendElementItem(ownerItem, kElements, TreeImage::kElementsFolder, kElements);
            newFolder = true;
        }
    }
    InsertItemWithChildren(target, element, TextOrUnnamed(ElementItemText(element), element),
                           package ? PackageImageCode(element) : TreeImageCode(element), true);
    // The new folder was appended behind its siblings and has to be sorted into place; a folder
    // that was already there keeps its position and its open or closed state.
    if (newFolder) {
        m_control.SortChildItems(ownerItem);
        if (IsExpandedInWorkspace(*owner, 1))
            m_control.ExpandItem(target);
    }
    if (IsExpandedInWorkspace(*owner, 0))
        m_control.ExpandItem(ownerItem);
}

// Adds one item and then its children by the same choice AddChildItems makes. The callers first
// rule out a parent whose children wait: AppendElementItem could then return an item that is
// already filled, and its children would be added twice.
void ProjectTreeContent::InsertItemWithChildren(const wxTreeItemId& parent, const MElement& element,
                                                const wxString& text, int image, bool sorted)
{
    const wxTreeItemId item = AppendElementItem(parent, text, image, element.GetUuid());
    if (MakesChildrenWhenNeeded(element))
        AddOrDeferChildItems(element, item);
    else if (element.IsContainer())
        AddChildItems(element, item);
    if (sorted)
        m_control.SortChildItems(parent);
}

void ProjectTreeContent::RelabelRelationshipsOf(const UuidSet& moved)
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    // Every element lists the relationships ending at it (a port's owner
    // those of its ports too): those of the moved elements are all that may
    // name one, so a move costs the relationships it touches, not all the
    // model has.
    UuidSet seen;
    std::vector<wxTreeItemId> parents;
    for (const wxString& uuid : moved) {
        const MElement* end = model->FindElement(uuid);
        if (!end)
            continue;
        for (const wxString link : end->m_links) {
            // A relationship between two moved elements is listed at both ends, and is handled at
            // the first.
            if (!seen.insert(link).second)
                continue;
            const wxTreeItemId item = FindMadeItem(link);
            const MElement* shown = item.IsOk() ? model->FindElement(link) : nullptr;
            wxString source, target;
            // The ends are compared because the list of a port's owner also names relationships
            // that end at the port. Such a link is skipped if neither of its ends is in the set.
            if (!shown || !shown->IsRelationship() ||
                !MModel::GetRelationshipEnds(*shown, source, target) ||
                (moved.count(source) == 0 && moved.count(target) == 0))
                continue;
            const wxString text = TextOrUnnamed(RelationshipItemText(*model, *shown), *shown);
            if (m_control.GetItemLabel(item) == text)
                continue;
            m_control.SetItemLabel(item, text);
            const wxTreeItemId parent = m_control.GetParentItem(item);
            // Each parent is noted once and sorted after the loop, so ten new labels in one
            // "associations" folder cost one sort.
            if (parent.IsOk() && std::find(parents.begin(), parents.end(), parent) == parents.end())
                parents.push_back(parent);
        }
    }
    for (const wxTreeItemId& parent : parents)
        m_control.SortChildItems(parent);
}

namespace {

// Compares the two direct ends; a relationship that ends at something inside the element does not
// count.
bool TouchesElement(const MElement& relationship, const wxString& uuid)
{
    wxString source, target;
    if (!MModel::GetRelationshipEnds(relationship, source, target))
        return false;
    return source == uuid || target == uuid;
}

} // namespace

// With an element and keepDecorations, just the relationships touching its owned tree are
// relabelled. With neither, every item gets its text again, and elements show their bare name.
// Without an element but with keepDecorations, all relationships are done and other items stay.
// With an element but without keepDecorations, its own relationships and all other elements are
// done.
void ProjectTreeContent::RefreshItemTexts(bool keepDecorations, const MElement* element)
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    if (element && keepDecorations) {
        // A renamed element is in the scoped names of all it holds.
        UuidSet renamed;
        VisitOwnedTree(*element, [&renamed](const MElement& below) { renamed.insert(below.GetUuid()); });
        RelabelRelationshipsOf(renamed);
        return;
    }
    // Changes labels but neither adds nor removes entries, which would disturb the iteration. The
    // folder words are keys here too, and a key without an element is passed over.
    for (const auto& [uuid, item] : m_items) {
        const MElement* shown = item.IsOk() ? model->FindElement(uuid) : nullptr;
        if (!shown)
            continue;
        const bool affected = !element || TouchesElement(*shown, element->GetUuid());
        wxString text;
        if (affected && shown->IsRelationship())
            text = TextOrUnnamed(RelationshipItemText(*model, *shown), *shown);
        else if (!keepDecorations && !shown->IsRelationship())
            text = TextOrUnnamed(shown->m_name, *shown);
        else
            continue;
        // Setting a label measures it again in the control: a label that
        // stays is left alone, so an undo in a large model costs the
        // relationships whose names changed.
        if (m_control.GetItemLabel(item) != text)
            m_control.SetItemLabel(item, text);
    }
}

// Looks up without making anything. An item that is not ok can mean an unknown uuid or an element
// whose item is still to be made; FindItemByUuid is the one that makes it.
wxTreeItemId ProjectTreeContent::FindMadeItem(const wxString& uuid) const
{
    const auto found = m_items.find(uuid);
    return found == m_items.end() ? wxTreeItemId() : found->second;
}

// Like FindMadeItem, but makes the waiting children on the way to the element, so it can add many
// items to the tree.
wxTreeItemId ProjectTreeContent::FindItemByUuid(const wxString& uuid)
{
    if (const wxTreeItemId item = FindMadeItem(uuid); item.IsOk() || uuid.empty())
        return item;
    MModel* model = MModel::Current();
    const MElement* element = model ? model->FindElement(uuid) : nullptr;
    if (!element)
        return wxTreeItemId();
    // The owners up to the nearest one with an item; their children are made
    // from there down.
    std::vector<const MElement*> owners;
    for (const MElement* above = model->FindElement(element->GetOwnerUuid());
         above && owners.size() < kMaxOwnerDepth; above = model->FindElement(above->GetOwnerUuid())) {
        owners.push_back(above);
        if (FindMadeItem(above->GetUuid()).IsOk())
            break;
    }
    // Goes from the top down, since each owner's item appears when the one above is filled. For an
    // attribute of class C in a collapsed package P the list is C, P: filling P makes the item of
    // C, and filling C makes the attribute's.
    for (auto above = owners.rbegin(); above != owners.rend(); ++above) {
        const wxTreeItemId item = FindMadeItem((*above)->GetUuid());
        if (!item.IsOk())
            return wxTreeItemId();
        // Has no effect on an owner whose children are already made.
        EnsureChildren(item);
    }
    return FindMadeItem(uuid);
}

// With several items selected, the first in the control's list stands for all of them.
wxTreeItemId ProjectTreeContent::GetFirstSelection() const
{
    const std::vector<wxTreeItemId> selected = m_control.GetSelectedItems();
    return selected.empty() ? wxTreeItemId() : selected.front();
}

MElement* ProjectTreeContent::GetSelectedElement() const
{
    MModel* model = MModel::Current();
    const wxTreeItemId item = GetFirstSelection();
    wxString uuid;
    if (!model || !item.IsOk() || !m_control.GetItemUuid(item, uuid))
        return nullptr;
    return model->FindElement(uuid);
}

// Finds the package an item belongs to: the item itself, the package a folder stands under, or the
// owner package of the element. The last case goes through FindItemByUuid and so may make items.
wxTreeItemId ProjectTreeContent::GetPackageItem(const wxTreeItemId& item)
{
    MModel* model = MModel::Current();
    if (!model || !item.IsOk())
        return wxTreeItemId();
    const int image = m_control.GetItemImageCode(item);
    if (IsRootImage(image) || IsPackageImage(image))
        return item;
    // An item without an element image, such as a folder, is judged by its parent. For "members"
    // under a class that is the class, whose owner package is then looked up.
    const wxTreeItemId elementItem = IsElementImage(image) ? item : m_control.GetParentItem(item);
    if (!elementItem.IsOk())
        return wxTreeItemId();
    // A grouping folder belongs to the package it stands under.
    const int ownerImage = m_control.GetItemImageCode(elementItem);
    if (elementItem != item && (IsRootImage(ownerImage) || IsPackageImage(ownerImage)))
        return elementItem;
    wxString uuid;
    if (!m_control.GetItemUuid(elementItem, uuid))
        return wxTreeItemId();
    const MElement* element = model->FindElement(uuid);
    if (!element)
        return wxTreeItemId();
    const wxString packageUuid = element->GetOwnerPackageUuid();
    return packageUuid.empty() ? wxTreeItemId() : FindItemByUuid(packageUuid);
}

// Scrolling starts in a band of kBand just above or below the tree, not inside it. All limits are
// exclusive: with left 10 and width 100, x counts from 11 to 109. Both arguments must use the same
// coordinates.
int ScrollDirectionAt(const wxRect& tree, const wxPoint& mouse)
{
    const int left = tree.GetLeft();
    const int top = tree.GetTop();
    // One more than wxRect::GetBottom, which gives the last row inside.
    const int bottom = top + tree.GetHeight();
    if (mouse.x <= left || mouse.x >= left + tree.GetWidth())
        return TreeScroll::kNone;
    if (mouse.y > bottom && mouse.y < bottom + TreeScroll::kBand)
        return TreeScroll::kDown;
    if (mouse.y > top - TreeScroll::kBand && mouse.y < top)
        return TreeScroll::kUp;
    return TreeScroll::kNone;
}

namespace {

// The sibling after (step 1) or before (step -1) the item; not ok at the end.
wxTreeItemId Sibling(const ITreeControl& control, const wxTreeItemId& item, int step)
{
    const wxTreeItemId parent = control.GetParentItem(item);
    if (!parent.IsOk())
        return wxTreeItemId();
    const std::vector<wxTreeItemId> siblings = control.GetChildItems(parent);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != item)
            continue;
        if (step > 0)
            return i + 1 < siblings.size() ? siblings[i + 1] : wxTreeItemId();
        // The index is unsigned, so 0 is tested before 1 is taken off.
        return i > 0 ? siblings[i - 1] : wxTreeItemId();
    }
    return wxTreeItemId();
}

} // namespace

// Gives the item one row down or up as the tree is displayed, skipping what is hidden in collapsed
// items. The result is not ok at either end and for any other direction.
wxTreeItemId ScrollStepItem(const ITreeControl& control, const wxTreeItemId& item, int direction)
{
    if (!item.IsOk())
        return wxTreeItemId();
    if (direction == TreeScroll::kDown) {
        const std::vector<wxTreeItemId> children = control.GetChildItems(item);
        if (!children.empty() && control.IsItemExpanded(item))
            return children.front();
        // Climbs until some level has a next sibling. With A open over a1 and a2, and B after A,
        // a2 has none, but its parent A does, so the step leads to B.
        for (wxTreeItemId up = item; up.IsOk(); up = control.GetParentItem(up)) {
            const wxTreeItemId next = Sibling(control, up, 1);
            if (next.IsOk())
                return next;
        }
        return wxTreeItemId();
    }
    if (direction == TreeScroll::kUp) {
        wxTreeItemId previous = Sibling(control, item, -1);
        if (!previous.IsOk())
            return control.GetParentItem(item);
        // The row above is the last one shown inside the previous sibling, so the loop follows
        // last children while they are expanded. In the same tree, going up from B reaches A first
        // and then a2.
        for (;;) {
            const std::vector<wxTreeItemId> children = control.GetChildItems(previous);
            if (children.empty() || !control.IsItemExpanded(previous))
                return previous;
            previous = children.back();
        }
    }
    return wxTreeItemId();
}
