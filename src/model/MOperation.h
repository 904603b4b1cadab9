#pragma once
// An operation of a class, interface or component. Its return type is the type
// text and type uuid; its parameters are the parameter list.

#include "model/MElement.h"

class MOperation : public MElement
{
public:
    MOperation() : MOperation(wxString()) {}
    explicit MOperation(const wxString& name) : MElement(MKind::Operation, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    // "+  name(parameters) : type = value {constraints}".
    wxString GetDisplayText(bool brief) const override;
    // The parameter part of the text; continues the line before a parameter
    // that would pass the width.
    void FormatParameters(wxString& out, int& column) const;

    bool m_isQuery = false;
    MText m_returnParameterUuid;
    MText m_implementation;
};
