#pragma once
// A constraint of an element: its text (the value text) and whether it is shown
// on screen, that is, included in the element's constraint text.

#include "model/MElement.h"

class MConstraint : public MElement
{
public:
    explicit MConstraint(const wxString& text) : MElement(MKind::Constraint, wxString())
    {
        m_valueText = text;
    }

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    // The text, followed by "  {show}" when shown (not in brief).
    wxString GetDisplayText(bool brief) const override;

    bool m_show = false;
};
