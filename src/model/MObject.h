#pragma once
// An object (also the lifeline of a sequence diagram); its name is the instance
// name and its classifier is named by uuid.

#include "model/MContainer.h"

class MObject : public MContainer
{
public:
    explicit MObject(const wxString& name) : MContainer(MKind::Object, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override
    {
        if (&other == this)
            return this;
        MContainer::Assign(other);
        if (const auto* source = dynamic_cast<const MObject*>(&other))
            m_classUuid = source->m_classUuid;
        return this;
    }
    bool IsEqual(const MElement& other) const override
    {
        if (&other == this)
            return true;
        const auto* object = dynamic_cast<const MObject*>(&other);
        return object && MContainer::IsEqual(other) && m_classUuid == object->m_classUuid;
    }

    MText m_classUuid;
};
