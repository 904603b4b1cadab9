/*
 * Walks a model element and what it owns, depth first, and appends one line of text per element or
 * tagged value to a single string. Dump starts the walk at depth 0; DumpElement writes the
 * element's own line, then calls itself, directly or through the list helpers, with depth + 1 for
 * what lies below. The string is passed down by reference, so the order of the calls is the order
 * of the text. Changing that order, a label or the indent changes the resulting picture for the
 * same model.
 */
#pragma once
// A text picture of what an import put under a package: one line per element,
// indented by depth, with its kind, name, uuid and every field the XMI 1.x
// readers fill that differs from a new element's; then its tagged values,
// members, relationships, features, parameters and association ends. The
// expected pictures of the fixture files are kept next to them.

#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDatatype.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "model/MUseCase.h"

#include <string>

namespace uml13dump {

inline std::string Text(const wxString& text) { return text.utf8_string(); }

// Adds a leading space and name="value", or nothing when the value is empty, so an empty field
// leaves no trace in the line. Quotes and line breaks inside the value are written as they are.
inline void Field(std::string& line, const char* name, const wxString& value)
{
    if (!value.empty())
        line += std::string(" ") + name + "=\"" + Text(value) + "\"";
}

inline void Flag(std::string& line, const char* name, bool on)
{
    if (on)
        line += std::string(" ") + name;
}

// Zero is left out: a visibility of 0 adds nothing, while 2 adds " visibility=2".
inline void Number(std::string& line, const char* name, int value)
{
    if (value != 0)
        line += std::string(" ") + name + "=" + std::to_string(value);
}

// Declared ahead because the two list helpers below call it and it calls them back.
inline void DumpElement(const MElement& element, int depth, std::string& out);

inline void DumpList(const ElementList& list, int depth, std::string& out)
{
    for (const auto& element : list)
        DumpElement(*element, depth, out);
}

inline void DumpChildren(const ChildList& list, int depth, std::string& out)
{
    for (const MElement* element : list)
        DumpElement(*element, depth, out);
}

inline void DumpElement(const MElement& element, int depth, std::string& out)
{
    // Two spaces per level, so an element at depth 3 starts after six.
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += Text(element.GetKindName()) + " \"" + Text(element.GetName()) + "\" [" + Text(element.GetUuid()) + "]";
    Field(line, "stereotype", element.m_stereotype);
    Number(line, "visibility", element.m_visibility);
    Flag(line, "root", element.m_isRoot);
    Flag(line, "leaf", element.m_isLeaf);
    Flag(line, "abstract", element.m_isAbstract);
    Flag(line, "active", element.m_isActive);
    Flag(line, "ordered", element.m_isOrdered);
    Flag(line, "instantiable", element.m_isInstantiable);
    Flag(line, "polymorphic", element.m_isPolymorphic);
    Number(line, "static", element.m_ownerScope);
    Number(line, "changeability", element.m_changeability);
    Number(line, "concurrency", element.m_concurrency);
    Field(line, "multiplicity", element.m_multiplicity);
    Field(line, "type", element.m_typeText);
    Field(line, "typeUuid", element.m_typeUuid);
    Field(line, "value", element.m_valueText);
    // The casts from here on are separate ifs, not an else chain, so an element that matches
    // several types gets the fields of each. Both ends are printed as uuids and not followed, so a
    // relationship that points back at an enclosing element cannot make the walk endless.
    if (const auto* relationship = dynamic_cast<const MDirectedRelationship*>(&element)) {
        Field(line, "source", relationship->m_sourceUuid);
        Field(line, "target", relationship->m_targetUuid);
    }
    if (const auto* operation = dynamic_cast<const MOperation*>(&element))
        Flag(line, "query", operation->m_isQuery);
    if (const auto* parameter = dynamic_cast<const MParameter*>(&element))
        Number(line, "direction", parameter->m_direction);
    if (const auto* end = dynamic_cast<const MAssociationEnd*>(&element)) {
        Flag(line, "navigable", end->m_navigable);
        Number(line, "aggregation", end->m_aggregation);
    }
    if (const auto* useCase = dynamic_cast<const MUseCase*>(&element))
        Field(line, "extensionPoints", useCase->m_extensionPoints);
    // The finished line goes out before anything below is visited, which puts an owner above its
    // contents.
    out += line + "\n";
    // Tagged values have no DumpElement call to indent them, so they get the indent of the next
    // level here.
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    for (const auto& tag : element.m_taggedValues)
        out += inner + "tag " + Text(tag.item->GetName()) + "=\"" + Text(tag.item->GetValue()) + "\"\n";
    if (const auto* package = dynamic_cast<const MPackage*>(&element)) {
        for (const MStereotype* stereotype : package->m_stereotypes)
            DumpElement(*stereotype, depth + 1, out);
        for (const MDatatype* datatype : package->m_datatypes)
            DumpElement(*datatype, depth + 1, out);
    }
    if (const auto* container = dynamic_cast<const MContainer*>(&element)) {
        DumpChildren(container->m_members, depth + 1, out);
        DumpChildren(container->m_relationships, depth + 1, out);
    }
    if (const auto* cls = dynamic_cast<const MClass*>(&element)) {
        DumpList(cls->m_attributes, depth + 1, out);
        DumpList(cls->m_operations, depth + 1, out);
    }
    DumpList(element.m_parameters, depth + 1, out);
    // The ends are reached by name, not through a list, so the first is written before the second.
    if (const auto* association = dynamic_cast<const MAssociation*>(&element)) {
        DumpElement(association->m_end1, depth + 1, out);
        DumpElement(association->m_end2, depth + 1, out);
        DumpList(association->m_ownedElements, depth + 1, out);
    }
}

// The picture of the element and everything below it.
inline std::string Dump(const MElement& element)
{
    std::string out;
    DumpElement(element, 0, out);
    return out;
}

} // namespace uml13dump
