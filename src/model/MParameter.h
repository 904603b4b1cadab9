#pragma once
// A parameter of an operation, or a template parameter of a classifier. Its
// type is the type text and type uuid, its default value the value text.

#include "model/MElement.h"

class MParameter : public MElement
{
public:
    explicit MParameter(const wxString& name) : MElement(MKind::Parameter, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    // "name : type = value"; no visibility, never wrapped.
    wxString GetDisplayText(bool brief) const override;

    unsigned char m_direction = 0;  // 0 in, 1 inout, 2 out, 3 return
};
