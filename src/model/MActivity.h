#pragma once
// An activity; it owns its nodes and flows through the container lists.

#include "model/MBehaviorNode.h"

class MActivity : public MBehaviorNode
{
public:
    explicit MActivity(const wxString& name) : MBehaviorNode(MKind::Activity, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
