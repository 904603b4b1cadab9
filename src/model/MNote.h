#pragma once
// A note; its content is the element base.

#include "model/MElement.h"

class MNote : public MElement
{
public:
    explicit MNote(const wxString& name) : MElement(MKind::Note, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
