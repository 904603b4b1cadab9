#pragma once
// The base of the relationships that join a source and a target element by
// uuid: generalizations and realizations, dependencies, messages, links,
// transitions and activity edges.

#include "model/MElement.h"

class MDirectedRelationship : public MElement
{
public:
    MDirectedRelationship(MElementKind kind, const wxString& name) : MElement(kind, name) {}

    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    MText m_sourceUuid;
    MText m_targetUuid;
};
