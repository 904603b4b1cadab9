#pragma once
// A generalization (from the more special to the more general element) or a
// realization (from the realizing to the realized element); the kind follows
// the stereotype "realization". isPolymorphic marks virtual inheritance.

#include "model/MDirectedRelationship.h"

class MGeneralization : public MDirectedRelationship
{
public:
    MGeneralization(MElementKind kind, const wxString& name) : MDirectedRelationship(kind, name)
    {
        if (kind == MKind::Realization)
            m_stereotype = "realization";
    }

    MElement* Clone() const override { return CloneElement(*this, m_kind, wxString()); }
    void SetStereotype(const wxString& stereotype) override
    {
        m_stereotype = stereotype;
        m_kind = stereotype == "realization" ? MKind::Realization : MKind::Generalization;
    }
};
