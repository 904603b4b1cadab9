#include "model/ImportRollback.h"

#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "model/SetAsideContents.h"

#include <algorithm>
#include <set>

namespace {

// Every relationship below the element: those its containers own and those
// of the members of its classes' members.
void CollectRelationships(const MElement& element, std::vector<const MElement*>& found)
{
    if (element.IsRelationship())
        found.push_back(&element);
    if (!element.IsContainer())
        return;
    const auto& container = static_cast<const MContainer&>(element);
    for (const ChildList* list :
         {&container.m_members, &container.m_relationships, &container.m_diagrams, &container.m_ports})
        for (const MElement* child : *list)
            CollectRelationships(*child, found);
}

template <typename T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

ImportRollback::ImportRollback(MModel& model, MPackage& package)
    : m_model(model), m_package(package), m_fields(std::make_unique<MPackage>(wxString())),
      m_modified(model.IsModified())
{
    m_fields->MElement::Assign(package);
    MPackage* root = model.GetRoot();
    m_rootMembers = root->m_members;
    m_rootStereotypes = root->m_stereotypes;
    m_rootDatatypes = root->m_datatypes;

    std::vector<const MElement*> relationships;
    CollectRelationships(package, relationships);
    std::set<wxString> saved;
    const auto save = [&](const wxString& uuid) {
        const MElement* end = uuid.empty() ? nullptr : model.FindElement(uuid);
        if (!end || !saved.insert(uuid).second)
            return;
        m_links.emplace_back(uuid, end->m_links);
        if (end->GetKind() == MKind::Port && !end->GetOwnerUuid().empty() && saved.insert(end->GetOwnerUuid()).second)
            if (const MElement* owner = model.FindElement(end->GetOwnerUuid()))
                m_links.emplace_back(owner->GetUuid(), owner->m_links);
    };
    save(package.GetUuid());
    for (const MElement* relationship : relationships) {
        wxString source;
        wxString target;
        if (MModel::GetRelationshipEnds(*relationship, source, target)) {
            save(source);
            save(target);
        }
    }

    m_contents = std::make_unique<SetAsideContents>(model, package);
    // As a cleared package: no relationship is attached to it any more.
    package.m_links.clear();
}

ImportRollback::~ImportRollback() = default;

void ImportRollback::Restore()
{
    // What the import added to the root package goes first: it may name
    // what the package is given back.
    MPackage* root = m_model.GetRoot();
    if (root != &m_package) {
        const ChildList members = root->m_members;
        for (MElement* member : members)
            if (!Contains(m_rootMembers, member))
                root->RemoveOwned(member, true, true);
        const auto stereotypes = root->m_stereotypes;
        for (MStereotype* stereotype : stereotypes) {
            if (!Contains(m_rootStereotypes, stereotype)) {
                root->RemoveStereotype(stereotype, true);
                delete stereotype;
            }
        }
        const auto datatypes = root->m_datatypes;
        for (MDatatype* datatype : datatypes) {
            if (!Contains(m_rootDatatypes, datatype)) {
                root->RemoveDatatype(datatype, true);
                delete datatype;
            }
        }
    }
    m_contents->PutBack();
    m_package.MElement::Assign(*m_fields);
    for (const auto& [uuid, links] : m_links)
        if (MElement* element = m_model.FindElement(uuid))
            element->m_links = links;
    m_model.SetModified(m_modified);
}
