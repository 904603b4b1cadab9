#pragma once
// An actor. It adds nothing to the container.

#include "model/MContainer.h"

class MActor : public MContainer
{
public:
    MActor() : MActor(wxString()) {}
    explicit MActor(const wxString& name) : MContainer(MKind::Actor, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
