#pragma once
// A state machine; it owns its states, pseudostates and transitions. It adds nothing to the container.

#include "model/MContainer.h"

class MStateMachine : public MContainer
{
public:
    explicit MStateMachine(const wxString& name) : MContainer(MKind::Statemachine, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
