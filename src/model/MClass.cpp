/*
 * Manages the attributes and operations a class owns, and gathers the operations it inherits.
 * Adding a member gives it this class's uuid as owner, puts it in an owning list and, on request,
 * registers it with the current model; removing undoes this and leaves the member to the caller.
 * Inherited operations are found by following generalizations and realizations through the model,
 * so that walk, like registration, does nothing without a current model.
 */
#include "model/MClass.h"

#include "model/MDirectedRelationship.h"
#include "model/MModel.h"

#include <algorithm>

namespace {

bool IsClassLike(int kind)
{
    return kind == MKind::Class || kind == MKind::Interface || kind == MKind::Component;
}

// Takes an element out of an owning list without deleting it.
void ReleaseFrom(ElementList& list, const MElement* element)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto& owned) { return owned.get() == element; });
    if (found != list.end()) {
        found->release();
        list.erase(found);
    }
}

} // namespace

MClass::MClass(MElementKind kind, const wxString& name) : MContainer(kind, name)
{
    // Keeps the stereotype in agreement with the kind from the start, as SetStereotype does later.
    if (kind == MKind::Interface)
        m_stereotype = "interface";
}

MClass::~MClass() = default;

MElement* MClass::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MContainer::Assign(other);
    // Members are replaced only when the source is a class, interface or component; from any other
    // element this class keeps its own.
    if (IsClassLike(other.m_kind)) {
        if (const auto* source = dynamic_cast<const MClass*>(&other)) {
            ClearAttributes();
            ClearOperations();
            CopyElementListInModel(source->m_attributes, m_attributes, false);
            CopyElementListInModel(source->m_operations, m_operations, false);
        }
    }
    return this;
}

bool MClass::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* cls = dynamic_cast<const MClass*>(&other);
    return cls && MContainer::IsEqual(other) && ElementListsEqual(m_attributes, cls->m_attributes) &&
           ElementListsEqual(m_operations, cls->m_operations);
}

void MClass::SetStereotype(const wxString& stereotype)
{
    m_stereotype = stereotype;
    // The kind follows the stereotype by exact match: "interface" gives an interface, while any
    // other text, such as "Interface" or an empty one, gives a class.
    m_kind = stereotype == wxS("interface") ? MKind::Interface : MKind::Class;
}

void MClass::AddImport(const wxString& item)
{
    // An import for an inner class is dropped silently.
    if (!IsInnerClass())
        MContainer::AddImport(item);
}

void MClass::AdoptMembers(bool newUuids, bool registerThem, const UuidRemap* remap)
{
    AdoptList(m_attributes, newUuids, registerThem, remap);
    AdoptList(m_operations, newUuids, registerThem, remap);
}

void MClass::AddMember(ElementList& list, MElement* member, bool registerIt)
{
    if (!member)
        return;
    member->m_ownerUuid = m_uuid;
    // From here on the list owns the member and will delete it, so the caller must not.
    list.emplace_back(member);
    if (MModel* model = MModel::Current(); registerIt && model)
        model->RegisterElement(member);
}

void MClass::RemoveMember(ElementList& list, MElement* member, bool unregister)
{
    if (!member)
        return;
    if (MModel* model = MModel::Current(); unregister && model)
        model->UnregisterElement(member);
    member->m_ownerUuid.clear();
    // The member is released, not deleted, and belongs to the caller again. One that is not in the
    // list still loses its owner uuid.
    ReleaseFrom(list, member);
}

void MClass::AddAttribute(MAttribute* attribute, bool registerIt)
{
    AddMember(m_attributes, attribute, registerIt);
}

void MClass::RemoveAttribute(MAttribute* attribute, bool unregister)
{
    RemoveMember(m_attributes, attribute, unregister);
}

void MClass::AddOperation(MOperation* operation, bool registerIt)
{
    AddMember(m_operations, operation, registerIt);
}

void MClass::RemoveOperation(MOperation* operation, bool unregister)
{
    RemoveMember(m_operations, operation, unregister);
}

void MClass::ClearAttributes()
{
    // Clearing is done by copying an empty list over the present one.
    CopyElementListInModel(ElementList(), m_attributes, true);
}

void MClass::ClearOperations()
{
    CopyElementListInModel(ElementList(), m_operations, true);
}

MAttribute* MClass::FindAttribute(const wxString& uuid) const
{
    for (const auto& attribute : m_attributes)
        if (attribute && attribute->m_uuid == uuid)
            return static_cast<MAttribute*>(attribute.get());
    return nullptr;
}

bool MClass::IsInnerClass() const
{
    const MModel* model = MModel::Current();
    const MElement* owner = model ? model->FindElement(m_ownerUuid) : nullptr;
    // A component as owner does not count. Without a current model, or with an owner the model
    // cannot find, the class is taken as not inner.
    return owner && (owner->m_kind == MKind::Class || owner->m_kind == MKind::Interface);
}

void MClass::CollectInheritedOperations(std::vector<MOperation*>& list) const
{
    // The list is emptied even when there is no model to walk. Its pointers are borrowed: the
    // parent classes go on owning the operations.
    list.clear();
    if (!MModel::Current())
        return;
    std::map<wxString, bool> visited;
    CollectInheritedOperationsFrom(list, 0, visited);
    // In a generalization cycle the walk can come back here; this class's own
    // operations are never inherited from itself.
    std::erase_if(list, [this](const MOperation* operation) {
        // Compared by address, not by name, so a parent's operation with the same name as one of
        // this class stays in the list.
        return std::any_of(m_operations.begin(), m_operations.end(),
                           [operation](const auto& own) { return own.get() == operation; });
    });
}

void MClass::CollectInheritedOperationsFrom(std::vector<MOperation*>& list, int depth,
                                            std::map<wxString, bool>& visited) const
{
    const MModel* model = MModel::Current();
    // The class asked has depth 0 and each call adds its parents' operations, so the call at depth
    // 500 still adds those of generation 501 and the next returns at once.
    if (!model || depth > 500)
        return;
    for (const wxString linkUuid : LinkList(m_links)) {
        const MElement* relationship = model->FindElement(linkUuid);
        if (!relationship || visited.count(relationship->m_uuid) != 0)
            continue;
        if (relationship->m_kind != MKind::Generalization &&
            relationship->m_kind != MKind::Realization)
            continue;
        // Relationships are marked, not classes, which ends a walk around a cycle. A grandparent
        // reached through two parents has two relationships leading to it, so its operations are
        // listed twice.
        visited[relationship->m_uuid] = true;
        const auto* directed = dynamic_cast<const MDirectedRelationship*>(relationship);
        const MElement* parent = directed ? model->FindElement(directed->m_targetUuid) : nullptr;
        const auto* parentClass = dynamic_cast<const MClass*>(parent);
        // A relationship whose target is this class leads to no parent. Targets that are neither
        // class nor interface, components included, end this branch.
        if (!parent || parent->m_uuid == m_uuid || !parentClass ||
            (parent->m_kind != MKind::Class && parent->m_kind != MKind::Interface))
            continue;
        for (const auto& operation : parentClass->m_operations)
            if (auto* op = dynamic_cast<MOperation*>(operation.get());
                op && op->m_kind == MKind::Operation)
                list.push_back(op);
        // Going up right after adding the parent's operations puts them ahead of the grandparents'
        // and finishes one branch before the next link starts. The shared visited map covers all
        // branches.
        parentClass->CollectInheritedOperationsFrom(list, depth + 1, visited);
    }
}
