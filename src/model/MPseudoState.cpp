/*
 * Carries the sub-kind through copying and comparing, and maps sub-kind codes to display names.
 */
#include "model/MPseudoState.h"

MElement* MPseudoState::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MBehaviorNode::Assign(other);
    // A source of another class passes on only what the base copies; the sub-kind here stays.
    if (const auto* source = dynamic_cast<const MPseudoState*>(&other))
        m_subKind = source->m_subKind;
    return this;
}

bool MPseudoState::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* state = dynamic_cast<const MPseudoState*>(&other);
    return state && MBehaviorNode::IsEqual(other) && m_subKind == state->m_subKind;
}

wxString PseudoStateKindName(int subKind)
{
    switch (subKind) {
    case 0: return "Initial state";
    case 1: return "Shallow history";
    case 2: return "Deep history";
    case 5: return "Choice";
    case 6: return "Final state";
    case 7: return "Junction";
    case 8: return "Terminate";
    case 9: return "Entry point";
    case 10: return "Exit point";
    // Codes 3 and 4 end up here, as does anything below 0 or above 10.
    default: return wxEmptyString;
    }
}
