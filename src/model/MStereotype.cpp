/*
 * Sets up, copies and compares stereotypes, adding the base kind to what the element base handles.
 */
#include "model/MStereotype.h"

MStereotype::MStereotype(const wxString& name, int baseKind)
    : MElement(MKind::Stereotype, name), m_baseKind(StereotypeBaseKind(baseKind))
{
    m_uuid = name;
}

MElement* MStereotype::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    // Copied without folding again, since the constructor and SetBaseKind already stored it
    // folded.
    if (const auto* source = dynamic_cast<const MStereotype*>(&other))
        m_baseKind = source->m_baseKind;
    return this;
}

bool MStereotype::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* stereotype = dynamic_cast<const MStereotype*>(&other);
    return stereotype && MElement::IsEqual(other) && m_baseKind == stereotype->m_baseKind;
}
