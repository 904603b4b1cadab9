/*
 * Adds the actions text to the container's copy and comparison.
 */
#include "model/MBehaviorNode.h"

MElement* MBehaviorNode::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MContainer::Assign(other);
    // An element that is not a behavior node has no actions text to give, so the present one
    // stays.
    if (const auto* source = dynamic_cast<const MBehaviorNode*>(&other))
        m_actions = source->m_actions;
    return this;
}

bool MBehaviorNode::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* node = dynamic_cast<const MBehaviorNode*>(&other);
    return node && MContainer::IsEqual(other) && m_actions == node->m_actions;
}
