/*
 * Adds an end's own fields, its link back to the association among them, to the base copy and
 * comparison.
 */
#include "model/MAssociationEnd.h"

MElement* MAssociationEnd::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MAssociationEnd*>(&other)) {
        // This uuid and the end number describe the source's place, so an association that copies
        // an end into itself has to set both again afterwards.
        m_associationUuid = source->m_associationUuid;
        m_navigable = source->m_navigable;
        m_aggregation = source->m_aggregation;
        m_endNumber = source->m_endNumber;
        m_codeType = source->m_codeType;
    }
    return this;
}

bool MAssociationEnd::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* end = dynamic_cast<const MAssociationEnd*>(&other);
    return end && MElement::IsEqual(other) && m_associationUuid == end->m_associationUuid &&
           m_navigable == end->m_navigable && m_aggregation == end->m_aggregation &&
           m_endNumber == end->m_endNumber && m_codeType == end->m_codeType;
}
