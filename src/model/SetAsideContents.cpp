#include "model/SetAsideContents.h"

#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

namespace {

// Calls `visit` for the element and every element it owns that the model
// registers: the members, relationships, diagrams and ports of containers and
// the attributes and operations of classes. Profile items are not included.
template <typename Visit>
void ForEachRegistered(MElement* element, Visit& visit)
{
    if (!element)
        return;
    visit(element);
    if (auto* cls = dynamic_cast<MClass*>(element)) {
        for (const auto& attribute : cls->m_attributes)
            visit(attribute.get());
        for (const auto& operation : cls->m_operations)
            visit(operation.get());
    }
    if (!element->IsContainer())
        return;
    auto* container = static_cast<MContainer*>(element);
    for (const ChildList* list : {&container->m_members, &container->m_relationships,
                                  &container->m_diagrams, &container->m_ports})
        for (MElement* child : *list)
            ForEachRegistered(child, visit);
}

// Calls `visit` for every stereotype and datatype kept in the package or in a
// package below it.
template <typename Visit>
void ForEachProfileItem(MElement* element, Visit& visit)
{
    auto* package = dynamic_cast<MPackage*>(element);
    if (!package)
        return;
    for (MStereotype* stereotype : package->m_stereotypes)
        visit(stereotype, true);
    for (MDatatype* datatype : package->m_datatypes)
        visit(datatype, false);
    for (MElement* member : package->m_members)
        ForEachProfileItem(member, visit);
}

// Moves the contents and the package's own tagged values, constraints and
// parameters; the uuids of the relationships attached to the package itself
// stay, since the package keeps its identity.
void Move(MPackage& from, MPackage& to)
{
    for (ChildList MContainer::*list : {&MContainer::m_members, &MContainer::m_relationships,
                                        &MContainer::m_diagrams, &MContainer::m_ports}) {
        to.*list = std::move(from.*list);
        (from.*list).clear();
    }
    to.m_stereotypes = std::move(from.m_stereotypes);
    from.m_stereotypes.clear();
    to.m_datatypes = std::move(from.m_datatypes);
    from.m_datatypes.clear();
    to.m_taggedValues = std::move(from.m_taggedValues);
    from.m_taggedValues.clear();
    to.m_constraints = std::move(from.m_constraints);
    from.m_constraints.clear();
    to.m_parameters = std::move(from.m_parameters);
    from.m_parameters.clear();
    for (ChildList MContainer::*list : {&MContainer::m_members, &MContainer::m_relationships,
                                        &MContainer::m_diagrams, &MContainer::m_ports})
        for (MElement* child : to.*list)
            child->m_ownerUuid = to.m_uuid;
    for (MStereotype* stereotype : to.m_stereotypes)
        stereotype->m_ownerUuid = to.m_uuid;
    for (MDatatype* datatype : to.m_datatypes)
        datatype->m_ownerUuid = to.m_uuid;
}

// Enters every element below the package into the model's maps, or takes it
// out. Relationships come last on entering, so they find both ends.
void ForEachItem(MModel& model, MPackage& package, bool enter)
{
    std::vector<MElement*> relationships;
    auto element = [&](MElement* item) {
        if (item == &package)
            return;
        if (!enter)
            model.UnregisterElement(item);
        else if (item->IsRelationship())
            relationships.push_back(item);
        else
            model.RegisterElement(item);
    };
    ForEachRegistered(&package, element);
    for (MElement* relationship : relationships)
        model.RegisterElement(relationship);
    auto profileItem = [&](MElement* item, bool stereotype) {
        if (stereotype)
            enter ? model.RegisterStereotype(item) : model.UnregisterStereotype(item);
        else
            enter ? model.RegisterDatatype(item) : model.UnregisterDatatype(item);
    };
    ForEachProfileItem(&package, profileItem);
}

} // namespace

SetAsideContents::SetAsideContents(MModel& model, MPackage& package)
    : m_model(model), m_package(package), m_holder(std::make_unique<MPackage>("held"))
{
    Move(package, *m_holder);
    ForEachItem(m_model, *m_holder, false);
}

SetAsideContents::~SetAsideContents()
{
    m_holder.reset();
}

void SetAsideContents::PutBack()
{
    m_package.Clear();
    Move(*m_holder, m_package);
    ForEachItem(m_model, m_package, true);
}
