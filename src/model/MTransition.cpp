/*
 * Copies and compares a transition as its relationship base plus three texts, with the base class
 * handling everything else.
 */
#include "model/MTransition.h"

MElement* MTransition::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MDirectedRelationship::Assign(other);
    // Another kind of element passes on only what the base copies; the three texts then keep their
    // values.
    if (const auto* source = dynamic_cast<const MTransition*>(&other)) {
        m_trigger = source->m_trigger;
        m_guard = source->m_guard;
        m_effect = source->m_effect;
    }
    return this;
}

bool MTransition::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* transition = dynamic_cast<const MTransition*>(&other);
    return transition && MDirectedRelationship::IsEqual(other) &&
           m_trigger == transition->m_trigger && m_guard == transition->m_guard &&
           m_effect == transition->m_effect;
}
