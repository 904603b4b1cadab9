#pragma once
// A deployment node. It adds nothing to the container.

#include "model/MContainer.h"

class MNode : public MContainer
{
public:
    explicit MNode(const wxString& name) : MContainer(MKind::Node, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
