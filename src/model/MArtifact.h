#pragma once
// An artifact of a deployment. It adds nothing to the container.

#include "model/MContainer.h"

class MArtifact : public MContainer
{
public:
    explicit MArtifact(const wxString& name) : MContainer(MKind::Artifact, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
