/*
 * Carries the two end uuids through copying and comparing, on top of the MElement fields. The ends
 * are held as uuids, so a copy names the same source and target elements.
 */
#include "model/MDirectedRelationship.h"

MElement* MDirectedRelationship::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MDirectedRelationship*>(&other)) {
        m_sourceUuid = source->m_sourceUuid;
        m_targetUuid = source->m_targetUuid;
    }
    return this;
}

bool MDirectedRelationship::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* relationship = dynamic_cast<const MDirectedRelationship*>(&other);
    return relationship && MElement::IsEqual(other) &&
           m_sourceUuid == relationship->m_sourceUuid && m_targetUuid == relationship->m_targetUuid;
}
