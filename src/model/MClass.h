#pragma once
// A class or interface (the kind follows the stereotype "interface"), also the
// base of components. Besides the container lists it owns its attributes and
// operations in lists of their own, in display order, and collects the
// operations it inherits through generalizations and realizations.

#include "model/MAttribute.h"
#include "model/MContainer.h"
#include "model/MOperation.h"

#include <map>

class MClass : public MContainer
{
public:
    MClass(MElementKind kind, const wxString& name);
    ~MClass() override;

    MElement* Clone() const override { return CloneElement(*this, m_kind, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    void SetStereotype(const wxString& stereotype) override;
    void AddImport(const wxString& item) override;
    void AdoptMembers(bool newUuids, bool registerThem, const UuidRemap* remap) override;

    // Add takes ownership; Remove hands it back to the caller.
    virtual void AddAttribute(MAttribute* attribute, bool registerIt);
    virtual void RemoveAttribute(MAttribute* attribute, bool unregister);
    virtual void AddOperation(MOperation* operation, bool registerIt);
    virtual void RemoveOperation(MOperation* operation, bool unregister);
    virtual MAttribute* FindAttribute(const wxString& uuid) const;
    virtual bool IsInnerClass() const;
    // The operations of every class and interface above this one, depth first
    // in the order of the relationship lists; never this class's own.
    virtual void CollectInheritedOperations(std::vector<MOperation*>& list) const;
    virtual void CollectInheritedOperationsFrom(std::vector<MOperation*>& list, int depth,
                                                std::map<wxString, bool>& visited) const;

    // Unregister and delete every attribute (operation).
    void ClearAttributes();
    void ClearOperations();

    MAttribute* AttributeAt(size_t index) const
    {
        return static_cast<MAttribute*>(m_attributes[index].get());
    }
    MOperation* OperationAt(size_t index) const
    {
        return static_cast<MOperation*>(m_operations[index].get());
    }

    ElementList m_attributes;
    ElementList m_operations;

private:
    void AddMember(ElementList& list, MElement* member, bool registerIt);
    void RemoveMember(ElementList& list, MElement* member, bool unregister);
};
