/*
 * Keeps an association and its two ends in step: each end carries the association's uuid and its
 * own number, 1 or 2, and code that copies an end or changes the uuid writes these again. The ends
 * are parts of the object itself, while further elements sit in an owning list that can hand them
 * back. Lookups by classifier compare participant uuids first and need the current model only to
 * look through ports.
 */
#include "model/MAssociation.h"

#include "model/MContainer.h"
#include "model/MModel.h"

#include <algorithm>

MAssociation::MAssociation(MElementKind kind, const wxString& name)
    : MElement(kind, name), m_end1(wxString()), m_end2(wxString())
{
    // Ends start out not navigable, so a new association can be followed from its first end to its
    // second only.
    m_end2.m_navigable = true;
    NameEnds();
}

void MAssociation::NameEnds()
{
    m_end1.m_associationUuid = m_uuid;
    m_end2.m_associationUuid = m_uuid;
    m_end1.m_endNumber = 1;
    m_end2.m_endNumber = 2;
}

MElement* MAssociation::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MAssociation*>(&other)) {
        m_end1.Assign(source->m_end1);
        m_end2.Assign(source->m_end2);
        // Each end's Assign also brought over the source's association uuid and end number, so
        // this must come after both copies.
        NameEnds();
        CopyElementList(source->m_ownedElements, m_ownedElements);
    }
    return this;
}

bool MAssociation::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* association = dynamic_cast<const MAssociation*>(&other);
    // The ends compare their association uuids too, so a copy that was given a new uuid is no
    // longer equal to its source.
    return association && MElement::IsEqual(other) && m_end1.IsEqual(association->m_end1) &&
           m_end2.IsEqual(association->m_end2);
}

void MAssociation::AdoptMembers(bool newUuids, bool registerThem, const UuidRemap* remap)
{
    m_end1.m_associationUuid = m_uuid;
    m_end2.m_associationUuid = m_uuid;
}

void MAssociation::SetUuid(const wxString& uuid)
{
    MElement::SetUuid(uuid);
    m_end1.m_associationUuid = uuid;
    m_end2.m_associationUuid = uuid;
}

void MAssociation::SetUuid(MText&& uuid)
{
    // The ends copy the uuid before the base takes it: after the move its content can no longer be
    // relied on.
    m_end1.m_associationUuid = uuid;
    m_end2.m_associationUuid = uuid;
    MElement::SetUuid(std::move(uuid));
}

void MAssociation::NewUuids()
{
    // This also points both ends at the new uuid; the ends then get uuids of their own, three new
    // ones in all.
    SetUuid(MakeUuid());
    m_end1.SetUuid(MakeUuid());
    m_end2.SetUuid(MakeUuid());
}

void MAssociation::AddOwned(MElement* element)
{
    if (!element)
        return;
    element->m_ownerUuid = m_uuid;
    m_ownedElements.emplace_back(element);
}

void MAssociation::RemoveOwned(MElement* element)
{
    if (!element)
        return;
    element->m_ownerUuid.clear();
    const auto found =
        std::find_if(m_ownedElements.begin(), m_ownedElements.end(),
                     [&](const auto& owned) { return owned.get() == element; });
    if (found != m_ownedElements.end()) {
        // The list owns its elements, so without the release the erase would delete what the
        // caller is taking back.
        found->release();
        m_ownedElements.erase(found);
    }
}

void MAssociation::SetEnd1(const MAssociationEnd& end)
{
    m_end1.Assign(end);
    m_end1.m_associationUuid = m_uuid;
    m_end1.m_endNumber = 1;
}

void MAssociation::SetEnd2(const MAssociationEnd& end)
{
    m_end2.Assign(end);
    m_end2.m_associationUuid = m_uuid;
    m_end2.m_endNumber = 2;
}

bool MAssociation::SecondEndIsAt(const wxString& classifierUuid) const
{
    if (m_end2.m_typeUuid == classifierUuid)
        return true;
    const MModel* model = MModel::Current();
    const MElement* classifier = model ? model->FindElement(classifierUuid) : nullptr;
    // The cast below relies on this check. Without a current model only a direct attachment is
    // recognized.
    if (!classifier || !classifier->IsContainer())
        return false;
    const auto& ports = static_cast<const MContainer*>(classifier)->m_ports;
    return std::any_of(ports.begin(), ports.end(), [&](const MElement* port) {
        return port && port->m_uuid == m_end2.m_typeUuid;
    });
}

MAssociationEnd* MAssociation::GetEndAt(const wxString& classifierUuid)
{
    // When both ends have the same participant, this gives the first end and GetOppositeEnd the
    // second, so the two calls still give different ends.
    if (m_end1.m_typeUuid == m_end2.m_typeUuid)
        return &m_end1;
    // With the first end at A and the second at a port of B, asking for B gives the second end. A
    // classifier at neither end gets the first.
    return SecondEndIsAt(classifierUuid) ? &m_end2 : &m_end1;
}

MAssociationEnd* MAssociation::GetOppositeEnd(const wxString& classifierUuid)
{
    if (m_end1.m_typeUuid == m_end2.m_typeUuid)
        return &m_end2;
    return SecondEndIsAt(classifierUuid) ? &m_end1 : &m_end2;
}
