#pragma once
// The base of states, pseudostates, activities, actions and control nodes: a
// container with an actions text (entry and exit actions, or details), which the
// system stores and shows but does not parse.

#include "model/MContainer.h"

class MBehaviorNode : public MContainer
{
public:
    MBehaviorNode(MElementKind kind, const wxString& name) : MContainer(kind, name) {}

    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    MText m_actions;
};
