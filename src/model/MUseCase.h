/*
 * Extends a container element with one text, which assignment and comparison handle after passing
 * the rest to MContainer.
 */
#pragma once
// A use case with its extension points as one text.

#include "model/MContainer.h"

class MUseCase : public MContainer
{
public:
    explicit MUseCase(const wxString& name) : MContainer(MKind::UseCase, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override
    {
        if (&other == this)
            return this;
        MContainer::Assign(other);
        // For a source that is not an MUseCase the cast gives null, so only the base assignment
        // runs and the extension points keep their value.
        if (const auto* source = dynamic_cast<const MUseCase*>(&other))
            m_extensionPoints = source->m_extensionPoints;
        return this;
    }
    bool IsEqual(const MElement& other) const override
    {
        if (&other == this)
            return true;
        const auto* useCase = dynamic_cast<const MUseCase*>(&other);
        return useCase && MContainer::IsEqual(other) &&
               m_extensionPoints == useCase->m_extensionPoints;
    }

    MText m_extensionPoints;
};
