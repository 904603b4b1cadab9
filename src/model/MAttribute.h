#pragma once
// An attribute of a class, interface or component. Type, initial value,
// multiplicity, visibility and the flags are base fields.

#include "model/MElement.h"

class MAttribute : public MElement
{
public:
    MAttribute() : MAttribute(wxString()) {}
    explicit MAttribute(const wxString& name) : MElement(MKind::Attribute, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    // "+  name : type = value {constraints}", continued on new lines when long.
    wxString GetDisplayText(bool brief) const override;

    bool m_composite = true;
};

// The visibility sign, the derived mark and the name: how attribute and
// operation texts begin. `column` is set for the rest of the text.
wxString MemberTextStart(const MElement& member, int& column);
// " : type" with the line continued when the type would pass the width.
void AppendMemberType(const MElement& member, wxString& text, int& column);
// " = ..." for a suppressed value, else " = " and the value (continued when it
// would pass the width, and wrapped itself when `wrap` is set).
void AppendMemberValue(const MElement& member, wxString& text, int& column, bool wrap);
// " " and the shown constraints, continued when they would pass the width.
void AppendMemberConstraints(const MElement& member, wxString& text, int& column);
