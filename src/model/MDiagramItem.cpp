/*
 * Copies and compares the fields that node and line records share, on top of what MElement
 * handles. The derived records call these methods and add their own field.
 */
#include "model/MDiagramItem.h"

MElement* MDiagramItem::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    // An element that is no diagram record passes on its MElement part only.
    if (const auto* source = dynamic_cast<const MDiagramItem*>(&other)) {
        m_elementUuid = source->m_elementUuid;
        m_shapeClass = source->m_shapeClass;
        m_geometry = source->m_geometry;
        m_parentId = source->m_parentId;
        m_order = source->m_order;
    }
    return this;
}

bool MDiagramItem::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* item = dynamic_cast<const MDiagramItem*>(&other);
    return item && MElement::IsEqual(other) && m_elementUuid == item->m_elementUuid &&
           m_shapeClass == item->m_shapeClass && m_geometry == item->m_geometry &&
           m_parentId == item->m_parentId && m_order == item->m_order;
}
