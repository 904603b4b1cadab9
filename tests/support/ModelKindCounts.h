#pragma once
// How many elements of each kind a model subtree holds, for comparing the
// model at each step of a round trip (import, export, import again, save,
// reopen). Everything the user could lose is counted: packages and what they
// own (members, relationships, ports, diagrams with their shape and line
// records), class members with their parameters, template parameters,
// association ends beyond the two every association has, stereotypes and
// data types, constraints and tagged values.

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDatatype.h"
#include "model/MDiagram.h"
#include "model/MElement.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

#include <wx/string.h>

#include <map>
#include <string>

namespace kvtest {

using KindCounts = std::map<std::string, int>;

inline void AddKindCounts(const MElement* element, KindCounts& counts)
{
    if (!element)
        return;
    ++counts[element->GetKindName().utf8_string()];
    counts["tagged value"] += static_cast<int>(element->m_taggedValues.size());
    counts["constraint"] += static_cast<int>(element->m_constraints.size());
    for (const auto& parameter : element->m_parameters)
        AddKindCounts(parameter.get(), counts);
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
        counts["diagram record"] += static_cast<int>(diagram->m_items.size());
    if (const auto* cls = dynamic_cast<const MClass*>(element)) {
        for (const auto& attribute : cls->m_attributes)
            AddKindCounts(attribute.get(), counts);
        for (const auto& operation : cls->m_operations)
            AddKindCounts(operation.get(), counts);
    }
    if (const auto* package = dynamic_cast<const MPackage*>(element)) {
        for (const MElement* stereotype : package->m_stereotypes)
            AddKindCounts(stereotype, counts);
        for (const MElement* datatype : package->m_datatypes)
            AddKindCounts(datatype, counts);
    }
    if (const auto* container = dynamic_cast<const MContainer*>(element)) {
        for (const ChildList* list :
             {&container->m_members, &container->m_relationships, &container->m_ports, &container->m_diagrams})
            for (const MElement* child : *list)
                AddKindCounts(child, counts);
    }
}

// The counts of the element and everything below it; kinds of no element
// are left out, so two pictures compare equal when they hold the same.
inline KindCounts CountKinds(const MElement* element)
{
    KindCounts counts;
    AddKindCounts(element, counts);
    for (auto it = counts.begin(); it != counts.end();)
        it = it->second == 0 ? counts.erase(it) : std::next(it);
    return counts;
}

// "Class: 12, Package: 3, ..." for a failure message.
inline std::string DescribeKindCounts(const KindCounts& counts)
{
    std::string text;
    for (const auto& [kind, count] : counts)
        text += kind + ": " + std::to_string(count) + "\n";
    return text;
}

} // namespace kvtest
