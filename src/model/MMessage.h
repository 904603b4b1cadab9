/*
 * Adds two time texts to a directed relationship and carries them through assignment and
 * comparison. The other element counts as a message only if both its class and its kind code say
 * so; otherwise IsEqual answers false.
 */
#pragma once
// A message from a sending to a receiving object: ordinary, to self or return,
// with the time observations at both ends.

#include "model/MDirectedRelationship.h"

class MMessage : public MDirectedRelationship
{
public:
    MMessage(MElementKind kind, const wxString& name) : MDirectedRelationship(kind, name) {}

    MElement* Clone() const override { return CloneElement(*this, m_kind, wxString()); }
    MElement* Assign(const MElement& other) override
    {
        if (&other == this)
            return this;
        // The base fields are copied even from an element that is no message; the times then keep
        // their old values.
        MDirectedRelationship::Assign(other);
        if (const auto* source = dynamic_cast<const MMessage*>(&other);
            source && IsMessageKind(other.m_kind)) {
            m_timeSource = source->m_timeSource;
            m_timeTarget = source->m_timeTarget;
        }
        return this;
    }
    bool IsEqual(const MElement& other) const override
    {
        if (&other == this)
            return true;
        const auto* message = dynamic_cast<const MMessage*>(&other);
        return message && IsMessageKind(other.m_kind) && MDirectedRelationship::IsEqual(other) &&
               m_timeSource == message->m_timeSource && m_timeTarget == message->m_timeTarget;
    }

    MText m_timeSource;
    MText m_timeTarget;
};
