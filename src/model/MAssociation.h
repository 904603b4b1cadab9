#pragma once
// An association, or a communication path between deployment nodes. It holds
// its two ends by value (they are neither registered nor listed anywhere) and
// keeps their association uuid equal to its own. Its source is the participant
// of the first end, its target that of the second.

#include "model/MAssociationEnd.h"

class MAssociation : public MElement
{
public:
    MAssociation(MElementKind kind, const wxString& name);

    MElement* Clone() const override { return CloneElement(*this, m_kind, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    void AdoptMembers(bool newUuids, bool registerThem, const UuidRemap* remap) override;
    void SetUuid(const wxString& uuid) override;
    void SetUuid(MText&& uuid) override;

    // New uuids for the association and both ends.
    virtual void NewUuids();
    // Further owned elements (ends beyond the second); takes ownership.
    virtual void AddOwned(MElement* element);
    // Hands the element back to the caller.
    virtual void RemoveOwned(MElement* element);

    // Copies of the given end become the first (second) end; the caller keeps
    // the given one.
    void SetEnd1(const MAssociationEnd& end);
    void SetEnd2(const MAssociationEnd& end);
    void GetSourceUuid(wxString& uuid) const { uuid = m_end1.m_typeUuid; }
    void GetTargetUuid(wxString& uuid) const { uuid = m_end2.m_typeUuid; }
    // The end at a classifier, attached directly or through one of its ports.
    MAssociationEnd* GetEndAt(const wxString& classifierUuid);
    MAssociationEnd* GetOppositeEnd(const wxString& classifierUuid);

    ElementList m_ownedElements;
    MAssociationEnd m_end1;
    MAssociationEnd m_end2;

private:
    // Whether the second end's participant is the classifier or one of its ports.
    bool SecondEndIsAt(const wxString& classifierUuid) const;
    void NameEnds();
};
