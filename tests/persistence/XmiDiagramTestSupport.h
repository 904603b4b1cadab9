/*
 * Builds diagrams with their shape and line records straight in a model, and looks for uuids that
 * occur twice in it. A test adds a diagram to a container, hangs node records on it, then line
 * records whose ends are named by record uuids. The caller picks the uuids, so it can name the
 * same values again later. The second half walks a finished model once, counting into one shared
 * map, and turns the counts into a printable list that is empty when no uuid repeats.
 */
#pragma once
// Helpers of the diagram-part tests: stored diagrams and their records made in
// code, and every uuid a model holds (elements, diagrams and shape records).

#include "XmiTestSupport.h"

#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MParameter.h"

#include <map>
#include <string>
#include <vector>

namespace xmitest {

inline MDiagram* AddDiagram(MContainer* owner, int kind, const wxString& name, const wxString& uuid)
{
    auto* diagram = new MDiagram(kind, name);
    diagram->m_uuid = uuid;
    // A refused add is reported under the diagram's name but does not stop the caller: EXPECT is
    // not fatal, and the pointer is returned either way.
    EXPECT_TRUE(owner->AddOwned(diagram, true)) << name;
    return diagram;
}

inline MDiagramElement* AddNodeRecord(MDiagram* diagram, const wxString& uuid,
                                      const wxString& shapeClass, const wxString& elementUuid,
                                      const wxString& geometry, int symbolKind)
{
    auto* record = new MDiagramElement(wxString());
    record->m_uuid = uuid;
    record->m_shapeClass = shapeClass;
    record->m_elementUuid = elementUuid;
    record->m_geometry = geometry;
    record->m_symbolKind = symbolKind;
    diagram->AddDiagramElement(record);
    return record;
}

inline MDiagramLine* AddLineRecord(MDiagram* diagram, const wxString& uuid, const wxString& shapeClass,
                                   const wxString& elementUuid, int lineKind,
                                   const wxString& sourceId, const wxString& targetId)
{
    auto* record = new MDiagramLine(wxString());
    record->m_uuid = uuid;
    record->m_shapeClass = shapeClass;
    record->m_elementUuid = elementUuid;
    // The kind is narrowed to one byte, so only 0 to 255 arrive unchanged; 256 would be stored as
    // 0.
    record->m_lineKind = static_cast<unsigned char>(lineKind);
    record->m_geometry = "x=0;y=0;elided=0";
    record->SetTaggedValue("sourceId", sourceId);
    record->SetTaggedValue("targetId", targetId);
    diagram->AddDiagramElement(record);
    return record;
}

// Counts every uuid below `element` (the element itself, its attributes,
// operations and parameters, owned elements, diagrams and diagram records).
inline void CountUuids(const MElement* element, std::map<wxString, int>& counts)
{
    if (!element)
        return;
    if (!element->m_uuid.empty())
        ++counts[element->m_uuid];
    for (const auto& parameter : element->m_parameters)
        CountUuids(parameter.get(), counts);
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
        for (const auto& item : diagram->m_items)
            CountUuids(item.get(), counts);
    if (const auto* cls = dynamic_cast<const MClass*>(element)) {
        for (const auto& attribute : cls->m_attributes)
            CountUuids(attribute.get(), counts);
        for (const auto& operation : cls->m_operations)
            CountUuids(operation.get(), counts);
    }
    if (!element->IsContainer())
        return;
    const auto* container = static_cast<const MContainer*>(element);
    for (const ChildList* list : {&container->m_ports, &container->m_members,
                                  &container->m_relationships, &container->m_diagrams})
        for (const MElement* child : *list)
            CountUuids(child, counts);
}

// The uuids that more than one element or record of the model carries.
inline std::vector<wxString> DuplicateUuids(MModel& model)
{
    // The map keeps its keys sorted, so the result comes in uuid order and names a uuid once
    // however often it occurs: a count of 3 still gives one entry.
    std::map<wxString, int> counts;
    CountUuids(model.GetRoot(), counts);
    std::vector<wxString> duplicates;
    for (const auto& [uuid, count] : counts)
        if (count > 1)
            duplicates.push_back(uuid);
    return duplicates;
}

// The uuids in one line, for messages.
inline std::string Joined(const std::vector<wxString>& uuids)
{
    // Each uuid is followed by a space, the last one too. An empty list gives an empty string,
    // which a test can compare with "".
    std::string text;
    for (const wxString& uuid : uuids)
        text += uuid.ToStdString() + " ";
    return text;
}

} // namespace xmitest
