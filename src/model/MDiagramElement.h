/*
 * Adds a symbol kind to the common shape record and takes it through cloning, copying and
 * comparing. The base class handles the shared fields, and the overrides here add m_symbolKind.
 */
#pragma once
// The stored record of a node shape of a diagram.

#include "model/MDiagramItem.h"

class MDiagramElement : public MDiagramItem
{
public:
    explicit MDiagramElement(const wxString& name) : MDiagramItem(MKind::DiagramElement, name) {}

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override
    {
        if (&other == this)
            return this;
        MDiagramItem::Assign(other);
        // A source of another record type leaves m_symbolKind as it was, though the base fields
        // are copied.
        if (const auto* source = dynamic_cast<const MDiagramElement*>(&other))
            m_symbolKind = source->m_symbolKind;
        return this;
    }
    bool IsEqual(const MElement& other) const override
    {
        if (&other == this)
            return true;
        const auto* record = dynamic_cast<const MDiagramElement*>(&other);
        return record && MDiagramItem::IsEqual(other) && m_symbolKind == record->m_symbolKind;
    }

    int m_symbolKind = 0;
};
