#pragma once
// A port of a classifier; it adds nothing to the element base.

#include "model/MElement.h"

class MPort : public MElement
{
public:
    explicit MPort(const wxString& name) : MElement(MKind::Port, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
