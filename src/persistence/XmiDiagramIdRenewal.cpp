/*
 * Hands out ids for diagrams and their records during an import, and later repairs the references
 * to those it had to change. Each Take call checks the id against the model and the ids already
 * given out, and notes a change in the map for diagrams or for records. FinishDiagram must run
 * after each diagram, as it applies and empties the record map; Finish runs once all diagrams are
 * read.
 */
#include "persistence/XmiDiagramIdRenewal.h"

#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"

namespace {

// The new id of a renewed one, or null.
const wxString* Renewed(const std::unordered_map<wxString, wxString>& renewed, const wxString& id)
{
    if (id.empty())
        return nullptr;
    const auto found = renewed.find(id);
    return found == renewed.end() ? nullptr : &found->second;
}

void Move(const std::unordered_map<wxString, wxString>& renewed, MText& reference)
{
    if (const wxString* id = Renewed(renewed, reference))
        reference = *id;
}

} // namespace

wxString XmiDiagramIdRenewal::TakeDiagramId(const wxString& id)
{
    return Take(id, m_diagrams);
}

wxString XmiDiagramIdRenewal::TakeRecordId(const wxString& id)
{
    return Take(id, m_records);
}

wxString XmiDiagramIdRenewal::Take(const wxString& id, std::unordered_map<wxString, wxString>& renewed)
{
    if (id.empty())
        return id;
    wxString kept = id;
    if (IsTaken(id)) {
        do {
            kept = MElement::MakeUuid();
        } while (IsTaken(kept));
        // If one old id is renewed twice, emplace keeps the first new id, and references follow
        // that one.
        renewed.emplace(id, kept);
    }
    m_taken.insert(kept);
    return kept;
}

bool XmiDiagramIdRenewal::IsTaken(const wxString& id)
{
    CollectRecordIds();
    return m_taken.count(id) > 0 || m_model.FindElement(id) != nullptr;
}

void XmiDiagramIdRenewal::CollectRecordIds()
{
    if (m_collected)
        return;
    // The model is walked once, at the first id that is not empty; ids given out later enter
    // m_taken through Take.
    m_collected = true;
    std::vector<const MContainer*> pending = {m_model.GetRoot()};
    while (!pending.empty()) {
        const MContainer* container = pending.back();
        pending.pop_back();
        for (const ChildList* list : {&container->m_members, &container->m_relationships,
                                      &container->m_ports, &container->m_diagrams}) {
            for (const MElement* child : *list) {
                if (const auto* diagram = dynamic_cast<const MDiagram*>(child))
                    for (const auto& item : diagram->m_items)
                        m_taken.insert(item->m_uuid);
                if (child->IsContainer())
                    pending.push_back(static_cast<const MContainer*>(child));
            }
        }
    }
    m_taken.erase(wxString());
}

void XmiDiagramIdRenewal::FinishDiagram(MDiagram& diagram)
{
    if (!m_records.empty()) {
        for (const auto& item : diagram.m_items) {
            Move(m_records, item->m_parentId);
            // Matching goes by value, whatever the tag is called: a tagged value equal to a
            // renewed record id is changed.
            for (auto& entry : item->m_taggedValues)
                Move(m_records, entry.item->m_value);
        }
    }
    // Otherwise a record reference in the next diagram could be moved to a record of this one.
    m_records.clear();
}

void XmiDiagramIdRenewal::Finish(const std::vector<MDiagram*>& diagrams,
                                 const std::vector<MElement*>& elements)
{
    if (m_diagrams.empty())
        return;
    // This waits for the end because a record may show a diagram that is read after its own.
    for (MDiagram* diagram : diagrams)
        for (const auto& item : diagram->m_items)
            Move(m_diagrams, item->m_elementUuid);
    for (MElement* element : elements)
        if (const wxString* id = Renewed(m_diagrams, element->m_typeUuid))
            element->SetTypeUuid(*id, false);
}
