#pragma once
// A collaboration; it owns the objects, messages and diagrams of an interaction. It adds nothing to the container.

#include "model/MContainer.h"

class MCollaboration : public MContainer
{
public:
    explicit MCollaboration(const wxString& name) : MContainer(MKind::Collaboration, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
