/*
 * Extends the common shape record with a line kind that is cloned, copied and compared along with
 * the shared fields. Those fields are left to the base class.
 */
#pragma once
// The stored record of a line of a diagram.

#include "model/MDiagramItem.h"

class MDiagramLine : public MDiagramItem
{
public:
    explicit MDiagramLine(const wxString& name) : MDiagramItem(MKind::DiagramLine, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override
    {
        if (&other == this)
            return this;
        MDiagramItem::Assign(other);
        if (const auto* source = dynamic_cast<const MDiagramLine*>(&other))
            m_lineKind = source->m_lineKind;
        return this;
    }
    bool IsEqual(const MElement& other) const override
    {
        if (&other == this)
            return true;
        const auto* record = dynamic_cast<const MDiagramLine*>(&other);
        // The cast fails for a node record, so a line differs from one whatever the shared fields
        // hold.
        return record && MDiagramItem::IsEqual(other) && m_lineKind == record->m_lineKind;
    }

    unsigned char m_lineKind = 0;
};
