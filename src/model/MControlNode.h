#pragma once
// A control node of an activity: decision, fork, initial, activity final, flow
// final or object node.

#include "model/MBehaviorNode.h"

class MControlNode : public MBehaviorNode
{
public:
    MControlNode(int nodeKind, const wxString& name)
        : MBehaviorNode(MKind::ControlNode, name), m_nodeKind(static_cast<unsigned char>(nodeKind))
    {
    }

    MElement* Clone() const override { return CloneElement(*this, m_nodeKind, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    unsigned char m_nodeKind;
};

// The display name of a control node kind; empty for other codes.
wxString ControlNodeKindName(int nodeKind);
