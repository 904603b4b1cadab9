#pragma once
// An action of an activity, with its kind and effect.

#include "model/MBehaviorNode.h"

class MAction : public MBehaviorNode
{
public:
    explicit MAction(const wxString& name) : MBehaviorNode(MKind::Action, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    unsigned char m_actionKind = 0;
    MText m_effect;
};

// The name of an action kind as the action's page lists it; empty otherwise.
wxString ActionKindName(int actionKind);
