/*
 * Copies, compares and renders a constraint: the base class handles the common state and these
 * methods add the shown flag, which assigning from an element of another type leaves as it was.
 */
#include "model/MConstraint.h"

MElement* MConstraint::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MConstraint*>(&other))
        m_show = source->m_show;
    return this;
}

bool MConstraint::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* constraint = dynamic_cast<const MConstraint*>(&other);
    return constraint && MElement::IsEqual(other) && m_show == constraint->m_show;
}

wxString MConstraint::GetDisplayText(bool brief) const
{
    if (!brief && m_show)
        return m_valueText + "  {show}";
    return m_valueText;
}
