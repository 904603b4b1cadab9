#pragma once
// A state; its type uuid may hold the uuid of a linked diagram.

#include "model/MBehaviorNode.h"

class MState : public MBehaviorNode
{
public:
    explicit MState(const wxString& name) : MBehaviorNode(MKind::State, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
