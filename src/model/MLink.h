/*
 * A directed relationship whose kind is fixed to Link; its ends and comparison are inherited.
 */
#pragma once
// A link between two objects.

#include "model/MDirectedRelationship.h"

class MLink : public MDirectedRelationship
{
public:
    explicit MLink(const wxString& name) : MDirectedRelationship(MKind::Link, name) {}
    MElement* Clone() const override { return CloneElement(*this, wxString()); }
};
