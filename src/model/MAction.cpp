/*
 * Copies, compares and names actions; Assign and IsEqual must cover the same fields.
 */
#include "model/MAction.h"

#include <iterator>

MElement* MAction::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MBehaviorNode::Assign(other);
    // A source that is no MAction still passes through the base Assign; kind and effect here then
    // stay unchanged.
    if (const auto* source = dynamic_cast<const MAction*>(&other)) {
        m_actionKind = source->m_actionKind;
        m_effect = source->m_effect;
    }
    return this;
}

bool MAction::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* action = dynamic_cast<const MAction*>(&other);
    // A null cast ends the chain before action is dereferenced.
    return action && MBehaviorNode::IsEqual(other) && m_actionKind == action->m_actionKind &&
           m_effect == action->m_effect;
}

wxString ActionKindName(int actionKind)
{
    static const char* const kNames[] = {"Undefined",         "Accept event",     "Accept time event",
                                         "Send signal",       "Broadcast signal", "Call behavior",
                                         "Call operation",    "Raise exception"};
    // The kind indexes kNames: 3 gives "Send signal", while -1 or 8 gives an empty string.
    if (actionKind < 0 || actionKind >= static_cast<int>(std::size(kNames)))
        return wxEmptyString;
    return kNames[actionKind];
}
