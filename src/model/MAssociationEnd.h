#pragma once
// One end of an association. Its participant is the base type uuid, its role
// name the base name; multiplicity, visibility and the flags are base fields.

#include "model/MElement.h"

class MAssociationEnd : public MElement
{
public:
    explicit MAssociationEnd(const wxString& name) : MElement(MKind::AssociationEnd, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    MText m_associationUuid;
    bool m_navigable = false;
    unsigned char m_aggregation = 0;  // 0 none, 1 shared, 2 composite
    unsigned char m_endNumber = 1;
    MText m_codeType;
};
