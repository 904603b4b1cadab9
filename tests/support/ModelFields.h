/*
 * Turns a model subtree into a sorted map from element key to one line of text, and compares two
 * such maps. ModelFields starts the walk, CollectFields recurses through what an element owns and
 * files one entry per element, and ElementFields builds the text of that entry. FieldDifferences
 * pairs the entries of two maps by key. The maps hold only strings, so a picture taken before a
 * model is changed or closed stays valid for a later comparison.
 */
#pragma once
// Every field a user can see of every element of a model subtree, one line
// per element under its path of names, for comparing the model at each step
// of a round trip field by field: a changed visibility, multiplicity, end or
// size shows as the one line that differs.

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MTaggedValue.h"

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

namespace kvtest {

// The element's own fields, without those of what it owns.
inline std::string ElementFields(const MElement& e)
{
    wxString text = wxString::Format("%s '%s' uuid=%s", e.GetKindName(), wxString(e.m_name), wxString(e.m_uuid));
    // Leaves out empty values, so a field that was lost shows as its whole name=value part missing
    // from the second line.
    const auto field = [&](const char* name, const wxString& value) {
        if (!value.empty())
            text += wxString(" ") + name + "=" + value;
    };
    field("stereotype", e.m_stereotype);
    field("type", e.m_typeText);
    field("typeuuid", e.m_typeUuid);
    field("value", e.m_valueText);
    field("mult", e.m_multiplicity);
    field("doc", e.m_documentation);
    text += wxString::Format(" vis=%d change=%d scope=%d conc=%d", e.m_visibility, e.m_changeability, e.m_ownerScope,
                             e.m_concurrency);
    const struct
    {
        const char* name;
        bool value;
    } flags[] = {{"root", e.m_isRoot},         {"leaf", e.m_isLeaf},           {"abstract", e.m_isAbstract},
                 {"active", e.m_isActive},     {"ordered", e.m_isOrdered},     {"derived", e.m_isDerived},
                 {"template", e.m_isTemplate}, {"generate", e.m_generate}};
    // Only flags that are set are written; a cleared flag shows as its word missing.
    for (const auto& flag : flags)
        if (flag.value)
            text += wxString(" ") + flag.name;
    // Tagged values and constraints become part of their owner's line, in iteration order, and get
    // no map entry of their own. If that order changes, the line differs even though the values
    // are the same.
    for (const auto& tag : e.m_taggedValues)
        text += " tag[" + wxString(tag.key) + "]=" + tag.item->m_value;
    for (const auto& constraint : e.m_constraints)
        text += " constraint[" + wxString(constraint.key) + "]=" + constraint.item->m_valueText;
    // The casts from here on are separate tests, not an else-if chain, so an element that matches
    // several of these types collects the fields of each.
    if (const auto* operation = dynamic_cast<const MOperation*>(&e))
        text += operation->m_isQuery ? " query" : "";
    if (const auto* parameter = dynamic_cast<const MParameter*>(&e))
        text += wxString::Format(" direction=%d", parameter->m_direction);
    if (const auto* relation = dynamic_cast<const MDirectedRelationship*>(&e))
        text += " " + wxString(relation->m_sourceUuid) + " -> " + wxString(relation->m_targetUuid);
    if (const auto* end = dynamic_cast<const MAssociationEnd*>(&e))
        text += wxString::Format(" navigable=%d aggregation=%d", end->m_navigable ? 1 : 0, end->m_aggregation);
    if (const auto* diagram = dynamic_cast<const MDiagram*>(&e))
        text += wxString::Format(" diagramkind=%d", diagram->m_diagramKind);
    if (const auto* record = dynamic_cast<const MDiagramItem*>(&e)) {
        text += wxString::Format(" order=%d shape=%s of=%s at=%s", record->m_order, wxString(record->m_shapeClass),
                                 wxString(record->m_elementUuid), wxString(record->m_geometry));
        if (!record->m_parentId.empty())
            text += " parent=" + wxString(record->m_parentId);
    }
    if (const auto* line = dynamic_cast<const MDiagramLine*>(&e))
        text += wxString::Format(" linekind=%d", line->m_lineKind);
    if (const auto* node = dynamic_cast<const MDiagramElement*>(&e))
        text += wxString::Format(" symbol=%d", node->m_symbolKind);
    return text.utf8_string();
}

// Files the element under the path, then descends into what it owns; a null element adds nothing.
// The depth limit ends the walk should ownership ever loop: the root has depth 0, elements at
// depth 64 are still filed, and deeper ones are left out.
inline void CollectFields(const MElement* e, const std::string& path, std::map<std::string, std::string>& out,
                          int depth = 0)
{
    if (!e || depth > 64)
        return;
    // With kind names Package and Class, a class A with uuid u1 in package P gets the key
    // "/Package:P/Class:A#u1". The path handed down carries no uuid, so children of two classes
    // named A share a path and differ only by their own name, kind and uuid. Renaming A changes
    // the keys of everything below it.
    const std::string here = path + "/" + e->GetKindName().utf8_string() + ":" + wxString(e->m_name).utf8_string();
    // Elements of one name and kind under one owner are told apart by uuid.
    const std::string key = here + "#" + wxString(e->m_uuid).utf8_string();
    out[key] = ElementFields(*e);
    for (const auto& parameter : e->m_parameters)
        CollectFields(parameter.get(), here, out, depth + 1);
    if (const auto* cls = dynamic_cast<const MClass*>(e)) {
        for (const auto& attribute : cls->m_attributes)
            CollectFields(attribute.get(), here, out, depth + 1);
        for (const auto& operation : cls->m_operations)
            CollectFields(operation.get(), here, out, depth + 1);
    }
    if (const auto* association = dynamic_cast<const MAssociation*>(e)) {
        // The ends are members of the association itself, so they are passed by address. The extra
        // "/end1" and "/end2" keep their keys apart and tell which end a line is about.
        CollectFields(&association->m_end1, here + "/end1", out, depth + 1);
        CollectFields(&association->m_end2, here + "/end2", out, depth + 1);
    }
    if (const auto* diagram = dynamic_cast<const MDiagram*>(e))
        for (const auto& record : diagram->m_items)
            CollectFields(record.get(), here, out, depth + 1);
    if (const auto* container = dynamic_cast<const MContainer*>(e)) {
        for (const ChildList* list :
             {&container->m_members, &container->m_relationships, &container->m_ports, &container->m_diagrams})
            for (const MElement* child : *list)
                CollectFields(child, here, out, depth + 1);
    }
}

// The path starts empty, so keys begin at the root given and not at the top of the model: the same
// subtree compares equal wherever it hangs. A null root gives an empty map.
inline std::map<std::string, std::string> ModelFields(const MElement* root)
{
    std::map<std::string, std::string> fields;
    CollectFields(root, "", fields);
    return fields;
}

// The lines that differ between two pictures, "-" for the first, "+" for the
// second; empty when they hold the same.
inline std::vector<std::string> FieldDifferences(const std::map<std::string, std::string>& before,
                                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> differences;
    for (const auto& [key, fields] : before) {
        const auto found = after.find(key);
        // An element whose name, path or uuid changed has a different key, so it is reported
        // twice: as gone here and as new in the second loop.
        if (found == after.end())
            differences.push_back("- " + fields + "  (gone)");
        else if (found->second != fields)
            differences.push_back("- " + fields + "\n+ " + found->second);
    }
    // Keys found in both maps were compared above; this pass adds only those the first map lacks.
    for (const auto& [key, fields] : after)
        if (before.count(key) == 0)
            differences.push_back("+ " + fields + "  (new)");
    return differences;
}

} // namespace kvtest
