#pragma once
// A pseudostate: initial, history, choice, final, junction, terminate, entry or
// exit point, told apart by its sub-kind.

#include "model/MBehaviorNode.h"

class MPseudoState : public MBehaviorNode
{
public:
    MPseudoState(int subKind, const wxString& name)
        : MBehaviorNode(MKind::PseudoState, name), m_subKind(static_cast<unsigned char>(subKind))
    {
    }

    MElement* Clone() const override { return CloneElement(*this, m_subKind, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    unsigned char m_subKind;
};

// The display name of a pseudostate sub-kind; empty for unused codes.
wxString PseudoStateKindName(int subKind);
