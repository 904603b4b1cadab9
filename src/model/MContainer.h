#pragma once
// An element that owns other elements: it files each child in one of four lists
// by the child's kind (members, relationships, diagrams, ports), refuses children
// that the model's ownership rule does not allow, and removes and deletes
// children together with the diagrams, relationships and ports that hang on
// them. The lists do not own their entries: children are deleted through
// RemoveOwned with the delete option (packages delete their whole contents when
// they are cleared).

#include "model/MElement.h"

#include <vector>

using ChildList = std::vector<MElement*>;

class MContainer : public MElement
{
public:
    MContainer(MElementKind kind, const wxString& name) : MElement(kind, name) {}

    bool IsContainer() const override { return true; }

    virtual bool CanOwn(const MElement* child) const;
    // Files a child (and takes it over); false when it was refused or no model
    // is current.
    virtual bool AddOwned(MElement* child, bool registerIt);
    // Unfiles a child, optionally with everything below it, and deletes it.
    virtual bool RemoveOwned(MElement* child, bool recursive, bool deleteIt);
    // Deletes the diagrams, relationships and ports a container child owns.
    virtual void DeleteLinkedItems(MElement* child);
    virtual bool ContainsUuid(const wxString& uuid) const;

    ChildList m_members;
    ChildList m_relationships;
    ChildList m_diagrams;
    ChildList m_ports;

protected:
    // The list a child of that kind is filed in; null for attributes and
    // operations, which classes keep in lists of their own.
    ChildList* ListFor(const MElement* child);
    // Takes a child out of one list; false when it was not there.
    static bool Unlink(ChildList& list, const MElement* child);
    // Unregisters, empties and deletes a child that has left its list; a
    // managed package child is unloaded instead of emptied when asked.
    void FinishRemoval(MElement* child, bool recursive, bool deleteIt, bool unloadManaged);
};
