#pragma once
// What a round trip must keep of diagrams, beside the element counts
// (ModelKindCounts.h): every record naming an element that is there and a
// line end that is a record of its diagram, every shape where it was at its
// size.

#include "model/AX_TagPacker.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramItem.h"
#include "model/MModel.h"
#include "model/MDatatype.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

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

} // namespace kvtest
