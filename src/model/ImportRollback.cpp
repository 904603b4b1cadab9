#include "model/ImportRollback.h"

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDetachedElement.h"
#include "model/MDiagram.h"
#include "model/MDirectedRelationship.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "model/SetAsideContents.h"
#include "platform/CNumber.h"

#include <algorithm>
#include <map>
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

// Every element below the container that a relationship or a diagram
// shape can name, with its path of names below the package.
template <typename Old>
void CollectOld(const MElement& element, const wxString& path, std::vector<Old>& out)
{
    if (!element.IsContainer())
        return;
    const auto& container = static_cast<const MContainer&>(element);
    for (const ChildList* list :
         {&container.m_members, &container.m_relationships, &container.m_ports})
        for (const MElement* child : *list) {
            const wxString place = path.empty() ? child->GetName() : path + "/" + child->GetName();
            out.push_back({child->GetUuid(), child->GetKind(), child->GetName(), place});
            CollectOld(*child, place, out);
        }
}

// The elements below the package by kind and path, and by kind and name.
struct NewIndex
{
    std::map<std::pair<int, wxString>, wxString> byPath;
    std::map<std::pair<int, wxString>, std::vector<wxString>> byName;
};

void IndexNew(const MElement& element, const wxString& path, NewIndex& index)
{
    if (!element.IsContainer())
        return;
    const auto& container = static_cast<const MContainer&>(element);
    for (const ChildList* list :
         {&container.m_members, &container.m_relationships, &container.m_ports})
        for (const MElement* child : *list) {
            const wxString place = path.empty() ? child->GetName() : path + "/" + child->GetName();
            index.byPath.emplace(std::make_pair(static_cast<int>(child->GetKind()), place),
                                 child->GetUuid());
            index.byName[{static_cast<int>(child->GetKind()), child->GetName()}].push_back(
                child->GetUuid());
            IndexNew(*child, place, index);
        }
}

// Every relationship of the model, wherever it is kept.
void CollectAllRelationships(MElement& element, std::vector<MElement*>& out)
{
    if (element.IsRelationship())
        out.push_back(&element);
    if (!element.IsContainer())
        return;
    auto& container = static_cast<MContainer&>(element);
    for (ChildList* list :
         {&container.m_members, &container.m_relationships, &container.m_ports})
        for (MElement* child : *list)
            CollectAllRelationships(*child, out);
}

// Every diagram of the model.
void CollectAllDiagrams(MElement& element, std::vector<MDiagram*>& out)
{
    if (!element.IsContainer())
        return;
    auto& container = static_cast<MContainer&>(element);
    for (MElement* diagram : container.m_diagrams)
        if (auto* found = dynamic_cast<MDiagram*>(diagram))
            out.push_back(found);
    for (ChildList* list : {&container.m_members, &container.m_relationships})
        for (MElement* child : *list)
            CollectAllDiagrams(*child, out);
}

// The relationship's end uuids that the map names, replaced (in place).
bool Rejoin(MElement& relationship, const std::map<wxString, wxString>& successors)
{
    auto replace = [&](wxString& uuid) {
        const auto found = successors.find(uuid);
        if (found == successors.end())
            return false;
        uuid = found->second;
        return true;
    };
    bool changed = false;
    if (auto* association = dynamic_cast<MAssociation*>(&relationship)) {
        wxString first = association->m_end1.m_typeUuid;
        wxString second = association->m_end2.m_typeUuid;
        if (replace(first)) {
            association->m_end1.m_typeUuid = first;
            changed = true;
        }
        if (replace(second)) {
            association->m_end2.m_typeUuid = second;
            changed = true;
        }
    } else if (auto* directed = dynamic_cast<MDirectedRelationship*>(&relationship)) {
        wxString source = directed->m_sourceUuid;
        wxString target = directed->m_targetUuid;
        if (replace(source)) {
            directed->m_sourceUuid = source;
            changed = true;
        }
        if (replace(target)) {
            directed->m_targetUuid = target;
            changed = true;
        }
    }
    return changed;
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

    CollectOld(package, wxString(), m_old);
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
    // The package's own identity comes back before its contents: a foreign
    // file's package may have lent it another uuid, and what is put back is
    // filed under the uuid the package has then. The uuid maps follow.
    if (m_package.GetUuid() != m_fields->GetUuid()) {
        if (m_model.FindElement(m_package.GetUuid()) == &m_package)
            m_model.UnregisterElement(&m_package);
        m_package.MElement::Assign(*m_fields);
        m_model.RegisterElement(&m_package);
    } else {
        m_package.MElement::Assign(*m_fields);
    }
    m_contents->PutBack();
    for (const auto& [uuid, links] : m_links)
        if (MElement* element = m_model.FindElement(uuid))
            element->m_links = links;
    m_model.SetModified(m_modified);
}

wxString ImportRollback::Commit()
{
    // The successor of each old element that the import did not bring back
    // under its own uuid: the one new element of its kind at its path, or
    // else the one new element of its kind and name.
    NewIndex index;
    IndexNew(m_package, wxString(), index);
    std::map<wxString, wxString> successors;
    std::vector<wxString> gone;
    for (const OldElement& old : m_old) {
        if (m_model.FindElement(old.uuid))
            continue;
        const int kind = static_cast<int>(old.kind);
        if (const auto at = index.byPath.find({kind, old.path}); at != index.byPath.end()) {
            successors[old.uuid] = at->second;
            continue;
        }
        const auto named = index.byName.find({kind, old.name});
        if (named != index.byName.end() && named->second.size() == 1)
            successors[old.uuid] = named->second.front();
        else
            gone.push_back(old.uuid);
    }
    if (successors.empty() && gone.empty())
        return wxString();
    std::sort(gone.begin(), gone.end());

    // Relationships kept elsewhere: joined to the successors of their ends,
    // or deleted when an end has none.
    std::vector<MElement*> relationships;
    CollectAllRelationships(*m_model.GetRoot(), relationships);
    std::vector<wxString> doomed;
    wxString names;
    for (MElement* relationship : relationships) {
        wxString source;
        wxString target;
        if (!MModel::GetRelationshipEnds(*relationship, source, target))
            continue;
        if (std::binary_search(gone.begin(), gone.end(), source) ||
            std::binary_search(gone.begin(), gone.end(), target)) {
            doomed.push_back(relationship->GetUuid());
            continue;
        }
        if (successors.count(source) || successors.count(target)) {
            // Out of the maps and in again: it leaves the old ends' link
            // lists and joins the new ones'.
            m_model.UnregisterElement(relationship);
            Rejoin(*relationship, successors);
            m_model.RegisterElement(relationship);
        }
    }
    // Shapes of other diagrams show the successors.
    std::vector<MDiagram*> diagrams;
    CollectAllDiagrams(*m_model.GetRoot(), diagrams);
    for (MDiagram* diagram : diagrams)
        for (const auto& record : diagram->m_items)
            if (const auto found = successors.find(wxString(record->m_elementUuid));
                found != successors.end())
                record->m_elementUuid = found->second;

    // Members of other packages typed by an old element: typed by its
    // successor, or by the type's name alone when it has none.
    for (const OldElement& old : m_old) {
        const auto found = successors.find(old.uuid);
        const bool replacedByNone = std::binary_search(gone.begin(), gone.end(), old.uuid);
        if (found == successors.end() && !replacedByNone)
            continue;
        const auto users = m_model.TypeRefs().GetTypeReferences(old.uuid);
        if (!users)
            continue;
        for (const MText& user : *users)
            if (MElement* typed = m_model.FindElement(wxString(user)))
                typed->SetTypeUuid(found != successors.end() ? found->second : wxString(), true);
    }

    // What has no successor goes as the model tree deletes it.
    int removedRelationships = 0;
    for (const wxString& uuid : doomed) {
        const MElement* relationship = m_model.FindElement(uuid);
        if (!relationship)
            continue;
        const wxString name = relationship->GetKindName() + " " + relationship->GetName();
        std::vector<wxString> owners;
        if (MDetachedElement::DeleteForGood(m_model, uuid, owners)) {
            ++removedRelationships;
            names += (names.empty() ? "" : ", ") + name.Strip(wxString::both);
        }
    }
    const int removedShapes = MDetachedElement::DropRecordsShowing(m_model, gone);
    if (removedRelationships == 0 && removedShapes == 0)
        return wxString();
    wxString text = "Removed " +
                    CNumber::Counted(removedRelationships, "relationship", "relationships") +
                    " and " + CNumber::Counted(removedShapes, "diagram shape", "diagram shapes") +
                    " of other packages that named elements the import replaced";
    if (!names.empty())
        text += " (" + names + ")";
    return text;
}
