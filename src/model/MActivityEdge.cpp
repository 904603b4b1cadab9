/*
 * Adds the guard and effect of a flow to the copying and comparing that the directed relationship
 * does.
 */
#include "model/MActivityEdge.h"

MElement* MActivityEdge::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MDirectedRelationship::Assign(other);
    // From any other type of element the guard and effect stay as they were.
    if (const auto* source = dynamic_cast<const MActivityEdge*>(&other)) {
        m_guard = source->m_guard;
        m_effect = source->m_effect;
    }
    return this;
}

bool MActivityEdge::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* edge = dynamic_cast<const MActivityEdge*>(&other);
    return edge && MDirectedRelationship::IsEqual(other) && m_guard == edge->m_guard &&
           m_effect == edge->m_effect;
}
