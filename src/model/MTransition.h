#pragma once
// A transition between states or pseudostates, with its event, guard and
// action.

#include "model/MDirectedRelationship.h"

class MTransition : public MDirectedRelationship
{
public:
    MTransition() : MDirectedRelationship(MKind::Transition, wxString()) {}

    MElement* Clone() const override { return CloneElement(*this); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    MText m_trigger;
    MText m_guard;
    MText m_effect;
};
