#pragma once
// What a round trip must keep: the number of elements of every kind below a
// package, every diagram record naming an element that is there, and a
// written model file whose ids are unique as another reader sees them.

#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramItem.h"
#include "model/MModel.h"
#include "model/MDatatype.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rosetest {

using KindCounts = std::map<std::string, int>;

// Members, relationships, diagrams and ports of every container, the
// attributes, operations and parameters of classes and operations, the
// stereotypes and datatypes of packages, and the node and line records of
// diagrams: each counted under its kind's name, diagrams under their
// diagram kind too.
inline void CountKinds(const MElement& element, KindCounts& counts)
{
    ++counts[element.GetKindName().utf8_string()];
    if (const auto* diagram = dynamic_cast<const MDiagram*>(&element)) {
        ++counts["diagram kind " + std::to_string(diagram->m_diagramKind)];
        for (const auto& record : diagram->m_items)
            ++counts["record " + record->GetKindName().utf8_string() + " " + record->m_shapeClass.ToString().utf8_string()];
    }
    for (const auto& parameter : element.m_parameters)
        CountKinds(*parameter, counts);
    if (const auto* cls = dynamic_cast<const MClass*>(&element)) {
        for (const auto& attribute : cls->m_attributes)
            CountKinds(*attribute, counts);
        for (const auto& operation : cls->m_operations)
            CountKinds(*operation, counts);
    }
    if (const auto* package = dynamic_cast<const MPackage*>(&element)) {
        for (const MElement* stereotype : package->m_stereotypes)
            ++counts["stereotype " + stereotype->GetName().utf8_string()];
        for (const MElement* datatype : package->m_datatypes)
            ++counts["datatype " + datatype->GetName().utf8_string()];
    }
    if (const auto* container = dynamic_cast<const MContainer*>(&element)) {
        for (const ChildList* list :
             {&container->m_members, &container->m_relationships, &container->m_diagrams, &container->m_ports})
            for (const MElement* child : *list)
                CountKinds(*child, counts);
    }
}

inline KindCounts CountKinds(const MElement& element)
{
    KindCounts counts;
    CountKinds(element, counts);
    return counts;
}

// The kinds whose counts differ, as "kind: expected -> actual".
inline std::vector<std::string> Differences(const KindCounts& expected, const KindCounts& actual)
{
    std::vector<std::string> differences;
    std::set<std::string> kinds;
    for (const auto* counts : {&expected, &actual})
        for (const auto& entry : *counts)
            kinds.insert(entry.first);
    for (const std::string& kind : kinds) {
        const auto a = expected.find(kind);
        const auto b = actual.find(kind);
        const int before = a == expected.end() ? 0 : a->second;
        const int after = b == actual.end() ? 0 : b->second;
        if (before != after)
            differences.push_back(kind + ": " + std::to_string(before) + " -> " + std::to_string(after));
    }
    return differences;
}

// The records below the element that name an element the model does not
// have, or a line end that is no record of their diagram: "diagram name:
// record order".
inline void DanglingRecords(const MModel& model, const MElement& element, std::vector<std::string>& found)
{
    if (const auto* diagram = dynamic_cast<const MDiagram*>(&element)) {
        std::set<wxString> records;
        for (const auto& record : diagram->m_items)
            records.insert(record->GetUuid());
        for (const auto& record : diagram->m_items) {
            const std::string where =
                diagram->GetName().utf8_string() + ": record " + std::to_string(record->m_order);
            if (!record->m_elementUuid.empty() && !model.FindElement(record->m_elementUuid))
                found.push_back(where + " shows nothing");
            if (record->GetKind() != MKind::DiagramLine)
                continue;
            for (const char* end : {"sourceId", "targetId"}) {
                wxString id;
                if (!record->GetTag(end, id) || !records.count(id))
                    found.push_back(where + " " + end + " names no record");
            }
        }
    }
    if (const auto* container = dynamic_cast<const MContainer*>(&element)) {
        for (const ChildList* list : {&container->m_members, &container->m_diagrams})
            for (const MElement* child : *list)
                DanglingRecords(model, *child, found);
    }
}

inline std::vector<std::string> DanglingRecords(const MModel& model, const MElement& element)
{
    std::vector<std::string> found;
    DanglingRecords(model, element, found);
    return found;
}

// The "xmi:id" values a file holds more than once, as libxml2 reads the file
// (no network, no entities); "unreadable" when it cannot read it.
inline std::vector<std::string> DuplicateXmiIds(const wxString& path)
{
    xmlDocPtr document = xmlReadFile(path.utf8_string().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (!document)
        return {"unreadable"};
    std::map<std::string, int> ids;
    std::vector<xmlNodePtr> pending{xmlDocGetRootElement(document)};
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
                const bool xmiId = attribute->ns && attribute->ns->prefix &&
                                   xmlStrEqual(attribute->ns->prefix, BAD_CAST "xmi") &&
                                   xmlStrEqual(attribute->name, BAD_CAST "id");
                if (!xmiId)
                    continue;
                xmlChar* value = xmlNodeListGetString(document, attribute->children, 1);
                ++ids[value ? reinterpret_cast<const char*>(value) : ""];
                xmlFree(value);
            }
            if (node->children)
                pending.push_back(node->children);
        }
    }
    xmlFreeDoc(document);
    std::vector<std::string> duplicates;
    for (const auto& [id, count] : ids)
        if (count > 1)
            duplicates.push_back(id + " x" + std::to_string(count));
    return duplicates;
}

} // namespace rosetest
