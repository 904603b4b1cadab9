#pragma once
// A stereotype: a name and the kind of the elements it applies to, stored
// folded (an interface stereotype is stored for classes). A new stereotype uses
// its name as its uuid until a reader or an import gives it another.

#include "model/MElement.h"

class MStereotype : public MElement
{
public:
    MStereotype(const wxString& name, int baseKind);

    MElement* Clone() const override { return CloneElement(*this, wxString(), 0); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    wxString GetDisplayText(bool brief) const override { return m_name; }

    void SetBaseKind(int kind) { m_baseKind = StereotypeBaseKind(kind); }

    MElementKind m_baseKind;
};
