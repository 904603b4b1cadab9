/*
 * Empties a package before an import and can put the old contents back afterwards. The constructor
 * records which elements below the package the model's maps hold, unregisters them, moves the
 * content lists into a private package and notes the root's list sizes, header texts and modified
 * flag. Restore then clears what came in since, reinstates the fields and lists, and registers the
 * recorded elements again. Without Restore, the destructor deletes the old contents.
 */
#include "model/MPackageHold.h"

#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

#include <functional>
#include <utility>

namespace {

// Every element below the package: what its lists hold, class members and
// parameters, profile items, in document order of the tree.
void ForEachBelow(const MElement& element, const std::function<void(MElement*)>& visit)
{
    // Each element is visited before what lies below it, so the recorded order has owners ahead of
    // their parts.
    for (const auto& parameter : element.m_parameters)
        if (parameter) {
            visit(parameter.get());
            ForEachBelow(*parameter, visit);
        }
    if (const auto* cls = dynamic_cast<const MClass*>(&element)) {
        for (const ElementList* list : {&cls->m_attributes, &cls->m_operations})
            for (const auto& member : *list)
                if (member) {
                    visit(member.get());
                    ForEachBelow(*member, visit);
                }
    }
    if (const auto* package = dynamic_cast<const MPackage*>(&element)) {
        // Profile items come before the members and are not descended into.
        for (MStereotype* stereotype : package->m_stereotypes)
            visit(stereotype);
        for (MDatatype* datatype : package->m_datatypes)
            visit(datatype);
    }
    if (const auto* container = dynamic_cast<const MContainer*>(&element)) {
        for (const ChildList* list :
             {&container->m_members, &container->m_relationships, &container->m_diagrams, &container->m_ports})
            for (MElement* child : *list) {
                visit(child);
                ForEachBelow(*child, visit);
            }
    }
}

// Whether the model's maps hold this very element.
bool IsRegistered(const MModel& model, const MElement* element)
{
    // The lookup must return this same object: an element whose uuid leads to another one counts
    // as unregistered, so that other entry is left alone.
    if (element->m_uuid.empty())
        return false;
    switch (element->m_kind) {
    case MKind::Stereotype: return model.FindStereotype(element->m_uuid) == element;
    case MKind::Datatype: return model.FindDatatype(element->m_uuid) == element;
    default: return model.FindElement(element->m_uuid) == element;
    }
}

// Stereotypes and datatypes have their own calls here, matching the lookups in IsRegistered.
void Unregister(MModel& model, MElement* element)
{
    switch (element->m_kind) {
    case MKind::Stereotype: model.UnregisterStereotype(element); break;
    case MKind::Datatype: model.UnregisterDatatype(element); break;
    default: model.UnregisterElement(element); break;
    }
}

void Register(MModel& model, MElement* element)
{
    switch (element->m_kind) {
    case MKind::Stereotype: model.RegisterStereotype(element); break;
    case MKind::Datatype: model.RegisterDatatype(element); break;
    default: model.RegisterElement(element); break;
    }
}

// Moves the contents of one package into another, without the model.
void MoveContents(MPackage& from, MPackage& to)
{
    to.m_members = std::move(from.m_members);
    to.m_relationships = std::move(from.m_relationships);
    to.m_diagrams = std::move(from.m_diagrams);
    to.m_ports = std::move(from.m_ports);
    to.m_stereotypes = std::move(from.m_stereotypes);
    to.m_datatypes = std::move(from.m_datatypes);
    // A moved-from list has no guaranteed state, so each is cleared; no element may stay listed in
    // both packages, since a package owns what it lists.
    from.m_members.clear();
    from.m_relationships.clear();
    from.m_diagrams.clear();
    from.m_ports.clear();
    from.m_stereotypes.clear();
    from.m_datatypes.clear();
}

} // namespace

MPackageHold::MPackageHold(MModel& model, MPackage& package)
    : m_model(model), m_package(package), m_held(std::make_unique<MPackage>(wxString())),
      m_fields(std::make_unique<MPackage>(wxString()))
{
    // Read before anything is unregistered, so the flag is the one from before the hold.
    m_modified = model.IsModified();
    m_fields->Assign(package);
    ForEachBelow(package, [this](MElement* element) {
        if (IsRegistered(m_model, element))
            m_registered.push_back(element);
    });
    // Taken out of the maps in the reverse order: relationships before the
    // elements they connect are let go of as the model would.
    for (auto it = m_registered.rbegin(); it != m_registered.rend(); ++it)
        Unregister(m_model, *it);
    MoveContents(package, *m_held);
    package.m_taggedValues.clear();
    package.m_constraints.clear();
    package.m_parameters.clear();
    MPackage* root = model.GetRoot();
    // Sizes, not elements, mark what the root held; Restore trims whatever lies beyond them. If
    // the package is the root itself, they are taken after the move and Restore does not use them.
    m_rootMembers = root->m_members.size();
    m_rootRelationships = root->m_relationships.size();
    // Restore reads these by position, 0 for the contact to 6 for the extender, so both places
    // must keep one order.
    m_header = {model.m_contact,  model.m_shortDescription, model.m_exporter, model.m_exporterVersion,
                model.m_notice,   model.m_difference,       model.m_extender};
}

MPackageHold::~MPackageHold()
{
    // What is held is in no map of the model: it is deleted as a detached
    // tree.
    MModel* previous = MModel::SetCurrent(nullptr);
    // Reset by hand, because members would otherwise be destroyed after this body, when the
    // previous model is current again.
    m_held.reset();
    m_fields.reset();
    MModel::SetCurrent(previous);
}

void MPackageHold::Restore()
{
    if (m_restored)
        return;
    // Set before the work starts, so a second call does nothing even if the first was broken off
    // by an exception.
    m_restored = true;
    MModel* previous = MModel::SetCurrent(&m_model);
    m_package.Clear();
    MPackage* root = m_model.GetRoot();
    // When the package is the root, Clear has already removed the additions. Otherwise, with 3
    // members noted and 5 now, the last two go. A refused removal ends the loop, which would
    // otherwise never finish.
    if (root != &m_package) {
        // Newest first, each with what it holds.
        while (root->m_relationships.size() > m_rootRelationships)
            if (!root->RemoveOwned(root->m_relationships.back(), true, true))
                break;
        while (root->m_members.size() > m_rootMembers)
            if (!root->RemoveOwned(root->m_members.back(), true, true))
                break;
    }
    // The maps are searched by uuid, so the package leaves them with its present fields and
    // returns once the old ones are back.
    const bool registered = IsRegistered(m_model, &m_package);
    if (registered)
        m_model.UnregisterElement(&m_package);
    m_package.Assign(*m_fields);
    if (registered)
        m_model.RegisterElement(&m_package);
    // This overwrites the lists, so it must follow the Clear above.
    MoveContents(*m_held, m_package);
    // Owners go in before their parts, the reverse of how they were taken out.
    for (MElement* element : m_registered)
        Register(m_model, element);
    m_model.ConnectAllRelationships();
    m_model.m_contact = m_header[0];
    m_model.m_shortDescription = m_header[1];
    m_model.m_exporter = m_header[2];
    m_model.m_exporterVersion = m_header[3];
    m_model.m_notice = m_header[4];
    m_model.m_difference = m_header[5];
    m_model.m_extender = m_header[6];
    // Comes after the other model changes, so the saved flag has the last word.
    m_model.SetModified(m_modified);
    MModel::SetCurrent(previous);
}
