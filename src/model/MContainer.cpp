/*
 * Files children into and out of a container and deletes subtrees. AddOwned checks the ownership
 * rule, picks a list through ListFor and passes attributes and operations on to the class that
 * keeps them. RemoveOwned takes the same route back and ends in FinishRemoval, which calls
 * RemoveOwned again for the members below, so the two recurse down the tree. Both return false
 * without a current model. VisitOwnedTree is a separate read-only walk over the four lists.
 */
#include "model/MContainer.h"
#include "model/OwnedTree.h"

#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Prompt.h"

#include <algorithm>

namespace {

// A cheap test on the kind that comes before the dynamic_cast to MClass in AddOwned and
// RemoveOwned.
bool IsClassLike(int kind)
{
    return kind == MKind::Class || kind == MKind::Interface || kind == MKind::Component;
}

} // namespace

bool MContainer::CanOwn(const MElement* child) const
{
    // The rule itself lives in the model, so without a current one nothing may be owned.
    const MModel* model = MModel::Current();
    return model && child && model->CanOwn(this, child);
}

ChildList* MContainer::ListFor(const MElement* child)
{
    if (child->IsRelationship())
        return &m_relationships;
    if (child->m_kind == MKind::Diagram)
        return &m_diagrams;
    if (child->m_kind == MKind::Port)
        return &m_ports;
    // Null tells the callers to turn to the class's own lists; a kind not named in this method
    // counts as a member.
    if (child->m_kind == MKind::Attribute || child->m_kind == MKind::Operation)
        return nullptr;
    return &m_members;
}

bool MContainer::Unlink(ChildList& list, const MElement* child)
{
    const auto found = std::find(list.begin(), list.end(), child);
    if (found == list.end())
        return false;
    // Erasing keeps the order of the remaining children.
    list.erase(found);
    return true;
}

bool MContainer::AddOwned(MElement* child, bool registerIt)
{
    MModel* model = MModel::Current();
    // Without a model nothing can be checked or registered: nothing is filed.
    if (!child || !model)
        return false;
    if (!CanOwn(child)) {
        Prompt().MessageBox("Not allowed to add " + child->GetKindName() + " " + child->m_name +
                                " under " + GetKindName() + " " + m_name + "!",
                            "Add Failed", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    child->m_ownerUuid = m_uuid;
    // The kinds are asked only of a child that no list of the container takes
    // (a member of a class).
    ChildList* list = ListFor(child);
    auto* owner = !list && IsClassLike(m_kind) ? dynamic_cast<MClass*>(this) : nullptr;
    auto* attribute =
        owner && child->m_kind == MKind::Attribute ? dynamic_cast<MAttribute*>(child) : nullptr;
    auto* operation =
        owner && child->m_kind == MKind::Operation ? dynamic_cast<MOperation*>(child) : nullptr;
    if (list) {
        list->push_back(child);
    } else if (attribute) {
        // The class is told not to register the attribute, because the end of this method does so
        // when asked; the same holds for operations.
        owner->AddAttribute(attribute, false);
    } else if (operation) {
        owner->AddOperation(operation, false);
    } else {
        Prompt().MessageBox("Cannot add " + child->GetKindName() + " under " + GetKindName() +
                                " " + m_name + "!",
                            "Add Failed", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (registerIt)
        model->RegisterElement(child);
    return true;
}

bool MContainer::RemoveOwned(MElement* child, bool recursive, bool deleteIt)
{
    if (!child || !MModel::Current())
        return false;
    // A caller that needs the former owner afterwards has to read its uuid before the call, as
    // MDetachedElement::Detach does.
    child->m_ownerUuid.clear();
    if (ChildList* list = ListFor(child)) {
        if (!Unlink(*list, child)) {
            Prompt().MessageBox("Removing " + child->GetKindName() + " " + child->m_name +
                                    " which is NOT under " + GetKindName() + " " + m_name + "!",
                                "WARNING", wxOK | wxICON_EXCLAMATION);
            return false;
        }
    } else if (auto* owner = IsClassLike(m_kind) ? dynamic_cast<MClass*>(this) : nullptr) {
        // ListFor returned null, so the child is an attribute or an operation.
        if (child->m_kind == MKind::Attribute)
            owner->RemoveAttribute(dynamic_cast<MAttribute*>(child), false);
        else
            owner->RemoveOperation(dynamic_cast<MOperation*>(child), false);
    } else {
        Prompt().MessageBox("Cannot remove MAttribute from " + GetKindName() + " " + m_name + "!",
                            "Remove Failed", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // The last argument is false, so a managed package is emptied here like another container
    // instead of being unloaded.
    FinishRemoval(child, recursive, deleteIt, false);
    return true;
}

void MContainer::FinishRemoval(MElement* child, bool recursive, bool deleteIt,
                               bool unloadManaged)
{
    MModel* model = MModel::Current();
    // The child leaves the model's registry while it is still alive; an entry left there would
    // point to freed memory after the delete below. A class first gives up its attributes and
    // operations.
    if (deleteIt) {
        if (auto* cls = dynamic_cast<MClass*>(child)) {
            cls->ClearAttributes();
            cls->ClearOperations();
        }
        model->UnregisterElement(child);
    }
    auto* package = dynamic_cast<MPackage*>(child);
    if (recursive && unloadManaged && package && package->m_managed) {
        package->Unload();
    } else if (recursive && child->IsContainer()) {
        auto* container = static_cast<MContainer*>(child);
        // RemoveOwned erases from m_members, so the loop runs over a copy; iterating the list
        // itself would use invalidated iterators.
        const ChildList snapshot = container->m_members;
        for (MElement* member : snapshot)
            container->RemoveOwned(member, true, true);
    }
    if (deleteIt) {
        // Has to come before the delete, because it reads the child's lists.
        DeleteLinkedItems(child);
        delete child;
    }
}

void MContainer::DeleteLinkedItems(MElement* child)
{
    if (!child || !child->IsContainer() || !MModel::Current())
        return;
    auto* container = static_cast<MContainer*>(child);
    // Copies again, since each RemoveOwned call below shortens one of these lists during the loop.
    const ChildList diagrams = container->m_diagrams;
    const ChildList relationships = container->m_relationships;
    const ChildList ports = container->m_ports;
    for (const ChildList* list : {&diagrams, &relationships, &ports})
        for (MElement* item : *list)
            container->RemoveOwned(item, false, true);
}

bool MContainer::ContainsUuid(const wxString& uuid) const
{
    // Finds this container and the containers reached through member lists. The uuid of a member
    // that is no container, or of a relationship, diagram or port, is not found.
    if (m_uuid == uuid)
        return true;
    for (const MElement* member : m_members)
        if (member && member->IsContainer() &&
            static_cast<const MContainer*>(member)->ContainsUuid(uuid))
            return true;
    return false;
}

namespace {

// Ownership lists of a sound model nest a few levels; a broken file could
// make them deeper than the stack allows.
constexpr int kMaxVisitDepth = 10000;

void VisitOwned(const MElement& element, const std::function<void(const MElement&)>& visit,
                int depth)
{
    visit(element);
    // An element at the depth limit is still visited, but its children are not. Attributes and
    // operations are not reached, as they are in none of the four lists.
    if (!element.IsContainer() || depth >= kMaxVisitDepth)
        return;
    const auto& container = static_cast<const MContainer&>(element);
    for (const ChildList* list : {&container.m_members, &container.m_relationships,
                                  &container.m_diagrams, &container.m_ports})
        for (const MElement* child : *list)
            if (child)
                VisitOwned(*child, visit, depth + 1);
}

} // namespace

void VisitOwnedTree(const MElement& element, const std::function<void(const MElement&)>& visit)
{
    VisitOwned(element, visit, 0);
}
