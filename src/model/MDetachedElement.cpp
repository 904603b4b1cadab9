/*
 * Takes an element with its whole subtree out of a model and keeps it alive, so that it can return
 * to its old place. Detach notes the owner, the position, the registered elements and the diagram
 * records that showed the tree; PutBack uses these notes to restore them. The destructor deletes a
 * tree that is still held. DeleteForGood relies on that: it detaches one element after another, in
 * the sequence DeletionOrder gives, and lets each result go at once.
 */
#include "model/MDetachedElement.h"

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelInternals.h"

#include <algorithm>
#include <set>

namespace {

// --- walking a tree ---

// The element and everything below it, parents before their children:
// members, relationships, diagrams and ports of containers, attributes and
// operations of classes, parameters, association ends and diagram records.
void CollectTree(MElement* element, std::vector<MElement*>& out)
{
    if (!element)
        return;
    out.push_back(element);
    for (const auto& parameter : element->m_parameters)
        CollectTree(parameter.get(), out);
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        // The ends are embedded in the association, so they are listed with the tree but are never
        // deleted on their own; DeleteTree leaves them to the association.
        out.push_back(&association->m_end1);
        out.push_back(&association->m_end2);
    }
    if (auto* diagram = dynamic_cast<MDiagram*>(element))
        for (const auto& item : diagram->m_items)
            out.push_back(item.get());
    if (auto* cls = dynamic_cast<MClass*>(element)) {
        for (const auto& attribute : cls->m_attributes)
            CollectTree(attribute.get(), out);
        for (const auto& operation : cls->m_operations)
            CollectTree(operation.get(), out);
    }
    // Both the type and IsContainer have to agree before the lists are followed, as in the other
    // walks here.
    if (auto* container = dynamic_cast<MContainer*>(element); container && element->IsContainer())
        for (const ChildList* list : {&container->m_members, &container->m_relationships,
                                      &container->m_diagrams, &container->m_ports})
            for (MElement* child : *list)
                CollectTree(child, out);
}

// Every diagram of the model, wherever it is filed.
void CollectDiagrams(MElement* element, std::vector<MDiagram*>& out)
{
    // A null element also ends the recursion here, because dynamic_cast of null gives null.
    auto* container = dynamic_cast<MContainer*>(element);
    if (!container || !element->IsContainer())
        return;
    for (MElement* diagram : container->m_diagrams)
        if (auto* found = dynamic_cast<MDiagram*>(diagram))
            out.push_back(found);
    for (MElement* member : container->m_members)
        CollectDiagrams(member, out);
}

// Deletes a tree that no list and no uuid map knows any more, children
// first; the containers' lists do not own their entries.
void DeleteTree(MElement* element)
{
    if (!element)
        return;
    if (auto* container = dynamic_cast<MContainer*>(element); container && element->IsContainer())
        for (ChildList* list : {&container->m_members, &container->m_relationships,
                                &container->m_diagrams, &container->m_ports}) {
            // The list is emptied before its children die, so nothing that looks at it meanwhile
            // finds a deleted child. Attributes and operations are not handled here: the class
            // owns them and they go with it.
            const ChildList children = *list;
            list->clear();
            for (MElement* child : children)
                DeleteTree(child);
        }
    delete element;
}

// --- the records of other diagrams ---

// Which records of the diagram go with the elements (sorted uuids): those
// that show one of them, then every line that ends on a record that goes (a
// note link or a line without an element of its own would otherwise name a
// shape that is gone), until no more lines go.
std::vector<bool> RecordsShowing(const MDiagram& diagram, const std::vector<wxString>& sorted)
{
    const auto& items = diagram.m_items;
    std::vector<bool> doomed(items.size(), false);
    std::set<wxString> gone;
    for (size_t i = 0; i < items.size(); ++i) {
        const wxString shown = items[i]->m_elementUuid;
        // The search needs the uuids in ascending order, which both callers ensure by sorting. A
        // record with no element uuid is passed over here and can go only as a line in the loop
        // below.
        if (!shown.empty() && std::binary_search(sorted.begin(), sorted.end(), shown)) {
            doomed[i] = true;
            // A record without a uuid cannot be named by a line, and an empty string in this set
            // would match lines whose source or target is empty.
            if (!items[i]->GetUuid().empty())
                gone.insert(items[i]->GetUuid());
        }
    }
    // Repeats because a line may end on another line. If a shape goes, line A starting there goes
    // in the first pass; a link to A stored before A goes in the second, and a third pass finds
    // nothing and ends the loop.
    for (bool more = !gone.empty(); more;) {
        more = false;
        for (size_t i = 0; i < items.size(); ++i) {
            if (doomed[i] || items[i]->GetKind() != MKind::DiagramLine)
                continue;
            wxString source;
            wxString target;
            items[i]->GetTag("sourceId", source);
            items[i]->GetTag("targetId", target);
            if (gone.count(source) || gone.count(target)) {
                doomed[i] = true;
                if (!items[i]->GetUuid().empty())
                    gone.insert(items[i]->GetUuid());
                more = true;
            }
        }
    }
    return doomed;
}

// --- the owner's lists ---

// The place of the child among its owner's children of its list; false when
// it is in none.
bool PlaceOf(MElement& owner, const MElement* child, size_t& index)
{
    // Taking the address of the dereferenced entry lets one lambda serve both the plain pointers
    // of a container and the owning entries of a class.
    auto find = [&](auto& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (&*list[i] == child) {
                index = i;
                return true;
            }
        return false;
    };
    if (auto* container = dynamic_cast<MContainer*>(&owner)) {
        // The index counts within the one list that holds the child, so 2 may mean the third
        // member or the third diagram.
        for (const ChildList* list : {&container->m_members, &container->m_relationships,
                                      &container->m_diagrams, &container->m_ports})
            if (find(*list))
                return true;
    }
    if (auto* cls = dynamic_cast<MClass*>(&owner))
        return find(cls->m_attributes) || find(cls->m_operations);
    return false;
}

// Moves the last child of whichever list holds the child to `index`.
void MoveLastTo(MElement& owner, const MElement* child, size_t index)
{
    auto place = [&](auto& list) {
        // AddOwned appends, so the child can only be last in the list it went into; the other
        // lists fail this test and stay as they are.
        if (list.size() == 0 || &*list[list.size() - 1] != child)
            return false;
        // With b taken from index 1 of a b c d and added again, the list reads a c d b; the
        // rotation gives a b c d. If the list has become too short for the index, the child stays
        // last.
        if (index < list.size() - 1)
            std::rotate(list.begin() + index, list.end() - 1, list.end());
        return true;
    };
    if (auto* container = dynamic_cast<MContainer*>(&owner)) {
        for (ChildList* list : {&container->m_members, &container->m_relationships,
                                &container->m_diagrams, &container->m_ports})
            if (place(*list))
                return;
    }
    if (auto* cls = dynamic_cast<MClass*>(&owner))
        place(cls->m_attributes) || place(cls->m_operations);
}

} // namespace

std::unique_ptr<MDetachedElement> MDetachedElement::Detach(MModel& model, const wxString& uuid)
{
    // RemoveOwned works only while a model is current, so this one is made current for the whole
    // operation.
    CurrentModelScope scope(&model);
    MElement* element = model.FindElement(uuid);
    if (!element || element->IsReadOnly(false))
        return nullptr;
    const MPackage* root = model.GetRootConst();
    if (root && root->GetUuid() == uuid)
        return nullptr;
    MElement* ownerElement = model.FindElement(element->m_ownerUuid);
    auto* owner = dynamic_cast<MContainer*>(ownerElement);
    if (!owner || !ownerElement->IsContainer())
        return nullptr;
    std::unique_ptr<MDetachedElement> detached(new MDetachedElement);
    detached->m_uuid = uuid;
    // Saved now because RemoveOwned clears the owner uuid of the element.
    detached->m_ownerUuid = element->m_ownerUuid;
    if (!PlaceOf(*owner, element, detached->m_index))
        return nullptr;
    // The stereotypes and datatypes of a package outlive it: other elements
    // may still use them.
    if (auto* package = dynamic_cast<MPackage*>(element))
        package->MoveProfileItems(model.FindStoragePackage(package, false), true);

    std::vector<MElement*> tree;
    CollectTree(element, tree);
    for (MElement* item : tree) {
        detached->m_treeUuids.push_back(item->GetUuid());
        // An element counts as registered only if the model returns this very object for its uuid.
        // One that merely shares a uuid with another is then neither unregistered here nor
        // registered by PutBack.
        if (model.FindElement(item->GetUuid()) == item)
            detached->m_registered.push_back(item);
    }
    // Records of other diagrams that show an element of the tree; those of
    // the tree's own diagrams go with them.
    std::vector<MDiagram*> diagrams;
    CollectDiagrams(model.GetRoot(), diagrams);
    // A sorted copy for the binary searches; m_treeUuids itself keeps the order of the tree.
    std::vector<wxString> sorted = detached->m_treeUuids;
    std::sort(sorted.begin(), sorted.end());
    for (MDiagram* diagram : diagrams) {
        if (std::binary_search(sorted.begin(), sorted.end(), diagram->GetUuid()))
            continue;
        const std::vector<bool> doomed = RecordsShowing(*diagram, sorted);
        // Going from the back keeps the remaining indexes valid. With records 1 and 3 of five
        // doomed, 3 is taken first and then 1, and both indexes are positions in the untouched
        // list.
        for (size_t i = diagram->m_items.size(); i-- > 0;) {
            if (!doomed[i])
                continue;
            TakenRecord taken;
            taken.diagramUuid = diagram->GetUuid();
            taken.index = i;
            taken.record = std::move(diagram->m_items[i]);
            diagram->m_items.erase(diagram->m_items.begin() + static_cast<std::ptrdiff_t>(i));
            // Moving the record changed its holder but not its address, so the comparison with the
            // registered object still holds.
            taken.registered = model.FindElement(taken.record->GetUuid()) == taken.record.get();
            if (taken.registered)
                model.UnregisterElement(taken.record.get());
            detached->m_records.push_back(std::move(taken));
        }
    }
    // Neither recursive nor deleting: the element only leaves its owner's list and keeps
    // everything below it attached.
    if (!owner->RemoveOwned(element, false, false))
        return nullptr;
    // Children go out of the maps before their parents, so a relationship
    // leaves its ends' lists while they are still found.
    for (auto it = detached->m_registered.rbegin(); it != detached->m_registered.rend(); ++it)
        model.UnregisterElement(*it);
    // Set only now, because the destructor deletes whatever m_element points to; on the early
    // returns above, the tree must not be deleted with the unfinished result.
    detached->m_element = element;
    model.SetModified(true);
    return detached;
}

std::vector<wxString> MDetachedElement::TreeUuids(const MModel& model, const wxString& uuid)
{
    std::vector<wxString> uuids;
    std::vector<MElement*> tree;
    // CollectTree ignores null, so a uuid the model does not find gives an empty list.
    CollectTree(model.FindElement(uuid), tree);
    for (const MElement* item : tree)
        uuids.push_back(item->GetUuid());
    return uuids;
}

std::vector<wxString> MDetachedElement::AttachedRelationships(const MModel& model,
                                                             const std::vector<wxString>& uuids)
{
    std::vector<wxString> inTrees;
    for (const wxString& one : uuids)
        for (const wxString& below : TreeUuids(model, one))
            inTrees.push_back(below);
    // Sorted for the binary search below. The result therefore follows the order of the uuids, not
    // the order of the tree.
    std::sort(inTrees.begin(), inTrees.end());
    std::vector<wxString> attached;
    for (const wxString& below : inTrees) {
        const MElement* held = model.FindElement(below);
        if (!held)
            continue;
        // Skips relationships that lie inside the trees, since they go with them, and those the
        // model no longer finds. One that touches two elements of the trees is listed once.
        for (const wxString link : held->m_links)
            if (!std::binary_search(inTrees.begin(), inTrees.end(), link) &&
                std::find(attached.begin(), attached.end(), link) == attached.end() &&
                model.FindElement(link))
                attached.push_back(link);
    }
    return attached;
}

std::vector<wxString> MDetachedElement::DeletionOrder(const MModel& model, const wxString& uuid)
{
    const MElement* element = model.FindElement(uuid);
    if (!element)
        return {};
    std::vector<wxString> order{uuid};
    // A sequence diagram takes along the model elements its shapes stand for, each once; a diagram
    // of another kind goes alone, apart from attached relationships.
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element);
        diagram && diagram->m_diagramKind == DiagramKind::Sequence)
        for (const auto& item : diagram->m_items)
            if (item->GetKind() == MKind::DiagramElement && model.FindElement(item->m_elementUuid) &&
                std::find(order.begin(), order.end(), wxString(item->m_elementUuid)) == order.end())
                order.push_back(item->m_elementUuid);
    // Relationships go first, so that an undo puts them back once their ends
    // are back.
    const std::vector<wxString> attached = AttachedRelationships(model, order);
    // For a sequence diagram D showing X and Y, with a relationship R from X to an element
    // elsewhere, the order is R, D, X, Y.
    order.insert(order.begin(), attached.begin(), attached.end());
    return order;
}

bool MDetachedElement::DeleteForGood(MModel& model, const wxString& uuid,
                                     std::vector<wxString>& owners)
{
    const MElement* element = model.FindElement(uuid);
    const MPackage* root = model.GetRootConst();
    // Tested before the loop, so that a refusal on these grounds leaves the attached relationships
    // untouched as well.
    if (!element || element->IsReadOnly(false) || (root && root->GetUuid() == uuid))
        return false;
    bool deleted = false;
    for (const wxString& one : DeletionOrder(model, uuid)) {
        // An earlier one may have taken this one with it.
        if (!model.FindElement(one))
            continue;
        // The result lives for one pass of the loop only; its destructor then deletes the tree, so
        // nothing can be put back.
        std::unique_ptr<MDetachedElement> detached = Detach(model, one);
        if (!detached) {
            // An accompanying element that cannot be detached is passed over, but the loop ends if
            // the requested element itself cannot be.
            if (one == uuid)
                return deleted;
            continue;
        }
        // Owners come in deletion order, and one that loses several elements appears several
        // times.
        owners.push_back(detached->GetOwnerUuid());
        deleted = deleted || one == uuid;
    }
    return deleted;
}

int MDetachedElement::DropRecordsShowing(MModel& model, const std::vector<wxString>& uuids)
{
    // Unlike Detach, this keeps nothing for a later return: the records are destroyed. It looks at
    // every diagram found, and the elements with the given uuids stay in the model.
    CurrentModelScope scope(&model);
    std::vector<wxString> sorted = uuids;
    std::sort(sorted.begin(), sorted.end());
    std::vector<MDiagram*> diagrams;
    CollectDiagrams(model.GetRoot(), diagrams);
    int dropped = 0;
    for (MDiagram* diagram : diagrams) {
        const std::vector<bool> doomed = RecordsShowing(*diagram, sorted);
        for (size_t i = diagram->m_items.size(); i-- > 0;) {
            if (!doomed[i])
                continue;
            // The record is unregistered before the erase destroys it, and only if the model holds
            // this very object under its uuid.
            if (model.FindElement(diagram->m_items[i]->GetUuid()) == diagram->m_items[i].get())
                model.UnregisterElement(diagram->m_items[i].get());
            diagram->m_items.erase(diagram->m_items.begin() + static_cast<std::ptrdiff_t>(i));
            // Counts the lines that go along with a shape as well, so the result can exceed the
            // number of records showing the given elements.
            ++dropped;
        }
    }
    if (dropped > 0)
        model.SetModified(true);
    return dropped;
}

MDetachedElement::~MDetachedElement()
{
    // After a successful PutBack the pointer is null and nothing is deleted.
    DeleteTree(m_element);
}

bool MDetachedElement::PutBack(MModel& model)
{
    CurrentModelScope scope(&model);
    MElement* ownerElement = model.FindElement(m_ownerUuid);
    auto* owner = dynamic_cast<MContainer*>(ownerElement);
    if (!m_element || !owner || !ownerElement->IsContainer())
        return false;
    // Checked before anything changes: if a uuid is in use again, the model stays as it is and
    // this object keeps the tree.
    for (const MElement* item : m_registered)
        if (model.FindElement(item->GetUuid()))
            return false;
    // Appends the element to its list and sets its owner uuid again. It is not registered here,
    // because the loop below registers the whole tree.
    if (!owner->AddOwned(m_element, false))
        return false;
    MoveLastTo(*owner, m_element, m_index);
    // In tree order, parents before children, the opposite of how Detach unregistered them.
    for (MElement* item : m_registered)
        model.RegisterElement(item);
    // Back in the reverse order they were taken, each at its old place.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        // A diagram that has gone in the meantime cannot take its records back; they are dropped
        // by the clear below.
        auto* diagram = dynamic_cast<MDiagram*>(model.FindElement(it->diagramUuid));
        if (!diagram)
            continue;
        // The plain pointer is taken first, because the insert moves the record out of its holder
        // and the registration still needs it.
        MDiagramItem* record = it->record.get();
        // The diagram may have lost other records since: a record from index 7 goes to the end of
        // a list of five.
        const size_t index = std::min(it->index, diagram->m_items.size());
        diagram->m_items.insert(diagram->m_items.begin() + static_cast<std::ptrdiff_t>(index),
                                std::move(it->record));
        if (it->registered && !model.FindElement(record->GetUuid()))
            model.RegisterElement(record);
    }
    m_records.clear();
    // The tree belongs to the model again. With a null pointer the destructor leaves it alone, and
    // a second PutBack returns false.
    m_element = nullptr;
    m_registered.clear();
    model.SetModified(true);
    return true;
}
