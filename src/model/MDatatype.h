#pragma once
// A datatype stored in a package's profile items.

#include "model/MElement.h"

class MDatatype : public MElement
{
public:
    explicit MDatatype(const wxString& name) : MElement(MKind::Datatype, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    wxString GetDisplayText(bool brief) const override { return m_name; }
};
