/*
 * Walks a model's elements from the root down and returns one line of text for each dangling
 * reference. Relationship ends and the elements of shapes are looked up in the model, line ends
 * only among the records of their own diagram.
 */
#pragma once
// What in a model points at nothing: diagram records of elements the model
// lacks, lines that end on shapes their diagram lacks, and relationships
// whose ends the model lacks. A sound model has none.

#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <set>
#include <vector>

namespace shelltest {

inline std::vector<wxString> ReferencesToNothing(MModel& model)
{
    std::vector<wxString> found;
    // An explicit stack replaces recursion; the element pushed last is visited first, so findings
    // do not follow the model's order.
    std::vector<MElement*> elements{model.GetRoot()};
    while (!elements.empty()) {
        MElement* element = elements.back();
        elements.pop_back();
        wxString source;
        wxString target;
        // Tested before the container check below, which would skip a relationship that holds no
        // members.
        if (element->IsRelationship() && MModel::GetRelationshipEnds(*element, source, target))
            for (const wxString& end : {source, target})
                if (!end.empty() && !model.FindElement(end))
                    found.push_back(element->GetKindName() + " " + element->GetName() + ": end " + end);
        auto* container = dynamic_cast<MContainer*>(element);
        if (!container || !element->IsContainer())
            continue;
        for (const ChildList* list : {&container->m_members, &container->m_relationships})
            for (MElement* child : *list)
                elements.push_back(child);
        for (MElement* diagramElement : container->m_diagrams) {
            auto* diagram = dynamic_cast<MDiagram*>(diagramElement);
            if (!diagram)
                continue;
            // Gathered in full before any line is tested, since a line's record may stand before
            // those of its shapes.
            std::set<wxString> ids;
            for (const auto& record : diagram->m_items)
                ids.insert(record->GetUuid());
            for (const auto& record : diagram->m_items) {
                if (!record->m_elementUuid.empty() && !model.FindElement(record->m_elementUuid))
                    found.push_back(diagram->GetName() + ": shape of " + record->m_elementUuid);
                for (const char* end : {"sourceId", "targetId"}) {
                    wxString id;
                    // With records a, b and a line from a to c, only "line to c" is added.
                    if (record->GetTag(end, id) && id != "###" && !ids.count(id))
                        found.push_back(diagram->GetName() + ": line to " + id);
                }
            }
        }
    }
    return found;
}

} // namespace shelltest
