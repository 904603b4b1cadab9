#pragma once
// A component: a class of its own kind, which keeps that kind whatever its
// stereotype.

#include "model/MClass.h"

class MComponent : public MClass
{
public:
    explicit MComponent(const wxString& name) : MClass(MKind::Component, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    void SetStereotype(const wxString& stereotype) override { m_stereotype = stereotype; }
};
