#pragma once
// What a round trip must keep, for the round-trip tables of every importer
// and exporter: the number of elements of every kind below a package, every
// diagram record naming an element that is there, every shape where it was,
// and a written model file whose ids are unique as another reader sees them.

#include "model/AX_TagPacker.h"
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

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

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

// Where every node record below the element puts its shape: "x", "y",
// "width" and "height" of its layout, by diagram, shown element (or text)
// and shape class, the n-th of equal keys numbered.
struct NodePlace
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
using NodePlaces = std::map<std::string, NodePlace>;

inline void CollectNodePlaces(const MModel& model, const MElement& element, NodePlaces& places)
{
    if (const auto* diagram = dynamic_cast<const MDiagram*>(&element)) {
        for (const auto& record : diagram->m_items) {
            if (record->GetKind() != MKind::DiagramElement)
                continue;
            const MElement* shown = model.FindElement(record->m_elementUuid);
            wxString contents;
            record->GetTag("contents", contents);
            const std::string base = diagram->GetName().utf8_string() + " / " +
                                     (shown ? shown->GetName() : contents).utf8_string() + " / " +
                                     record->m_shapeClass.ToString().utf8_string();
            std::string key = base;
            for (int n = 2; places.count(key); ++n)
                key = base + " #" + std::to_string(n);
            AX_TagPacker layout;
            layout.Parse(record->m_geometry);
            NodePlace& place = places[key];
            layout.GetReal("x", place.x);
            layout.GetReal("y", place.y);
            layout.GetReal("width", place.width);
            layout.GetReal("height", place.height);
        }
    }
    if (const auto* container = dynamic_cast<const MContainer*>(&element)) {
        for (const ChildList* list : {&container->m_members, &container->m_diagrams})
            for (const MElement* child : *list)
                CollectNodePlaces(model, *child, places);
    }
}

inline NodePlaces CollectNodePlaces(const MModel& model, const MElement& element)
{
    NodePlaces places;
    CollectNodePlaces(model, element, places);
    return places;
}

// The records whose place or size moved by more than a unit, or that are
// missing on either side.
inline std::vector<std::string> MovedNodes(const NodePlaces& before, const NodePlaces& after)
{
    std::vector<std::string> moved;
    for (const auto& [key, place] : before) {
        const auto found = after.find(key);
        if (found == after.end()) {
            moved.push_back(key + " missing");
            continue;
        }
        const NodePlace& read = found->second;
        const auto far = [](double a, double b) { return std::fabs(a - b) > 1.0; };
        if (far(place.x, read.x) || far(place.y, read.y) || far(place.width, read.width) ||
            far(place.height, read.height))
            moved.push_back(key + wxString::Format(" %g,%g %gx%g -> %g,%g %gx%g", place.x, place.y, place.width,
                                                   place.height, read.x, read.y, read.width, read.height)
                                      .utf8_string());
    }
    for (const auto& entry : after)
        if (!before.count(entry.first))
            moved.push_back(entry.first + " added");
    return moved;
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

} // namespace kvtest
