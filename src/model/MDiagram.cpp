/*
 * Copies, compares and edits the list of shape records that a diagram owns. Copying clones each
 * record and comparing walks both lists by position, so the order of the records is part of a
 * diagram's state. Adding takes over a raw pointer, and removing hands one back to the caller
 * undeleted.
 */
#include "model/MDiagram.h"

#include "model/MDiagramKind.h"

#include <algorithm>

MElement* MDiagram::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MDiagram*>(&other)) {
        m_diagramKind = source->m_diagramKind;
        m_geometry = source->m_geometry;
        m_zoom = source->m_zoom;
        m_items.clear();
        for (const auto& item : source->m_items)
            if (item)
                m_items.emplace_back(static_cast<MDiagramItem*>(item->Clone()));
    }
    return this;
}

bool MDiagram::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* diagram = dynamic_cast<const MDiagram*>(&other);
    // The sizes are compared before the loop below, which indexes both lists with one counter.
    if (!diagram || !MElement::IsEqual(other) || m_diagramKind != diagram->m_diagramKind ||
        m_geometry != diagram->m_geometry || m_zoom != diagram->m_zoom ||
        m_items.size() != diagram->m_items.size())
        return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsEqual(*diagram->m_items[i]))
            return false;
    return true;
}

void MDiagram::AddDiagramElement(MDiagramItem* item)
{
    if (item)
        m_items.emplace_back(item);
}

void MDiagram::RemoveDiagramElement(MDiagramItem* item)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const auto& owned) { return owned.get() == item; });
    if (found != m_items.end()) {
        // Releasing first keeps the record alive; the erase alone would delete it with its
        // unique_ptr.
        found->release();
        m_items.erase(found);
    }
}

wxString MDiagram::GetKindName() const
{
    return DiagramKindName(m_diagramKind);
}
