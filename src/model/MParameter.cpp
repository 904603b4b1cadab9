/*
 * Adds the direction to what the base copies and compares, and builds a parameter's one-line text.
 */
#include "model/MParameter.h"

MElement* MParameter::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MParameter*>(&other))
        m_direction = source->m_direction;
    return this;
}

bool MParameter::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* parameter = dynamic_cast<const MParameter*>(&other);
    return parameter && MElement::IsEqual(other) && m_direction == parameter->m_direction;
}

// Name "x", type "int" and value "5" give "x : int = 5", or "x : int" when brief; without a name
// the text starts at the type.
wxString MParameter::GetDisplayText(bool brief) const
{
    wxString text = m_name;
    if (!m_typeText.empty()) {
        if (!text.empty())
            text += wxS(" : ");
        text += m_typeText;
    }
    if (!brief) {
        // The constraint wins over the value and shows the dots even when there is no value.
        if (HasConstraint(wxS("vi_suppress_value")))
            text += wxS(" = ...");
        else if (!m_valueText.empty())
            text += wxS(" = ") + m_valueText;
    }
    return text;
}
