#pragma once
// A dependency; its stereotype tells what kind (for example "extension" from a
// stereotype class to a metaclass).

#include "model/MDirectedRelationship.h"

class MDependency : public MDirectedRelationship
{
public:
    MDependency() : MDependency(wxString()) {}
    explicit MDependency(const wxString& name) : MDirectedRelationship(MKind::Dependency, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
