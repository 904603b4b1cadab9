#pragma once
// An interaction use: the referred diagram is its type uuid and its call
// parameters are its value text.

#include "model/MElement.h"

class MInteractionUse : public MElement
{
public:
    explicit MInteractionUse(const wxString& name) : MElement(MKind::InteractionUse, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
