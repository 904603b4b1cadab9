#pragma once
// A control flow or an object flow between activity nodes, with its guard and
// effect.

#include "model/MDirectedRelationship.h"

class MActivityEdge : public MDirectedRelationship
{
public:
    MActivityEdge(MElementKind kind, const wxString& name) : MDirectedRelationship(kind, name) {}

    MElement* Clone() const override { return CloneElement(*this, m_kind, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    MText m_guard;
    MText m_effect;
};
