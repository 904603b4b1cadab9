#pragma once
// What the model needs of the open diagrams and the model tree: tree updates,
// storing the open diagrams before a save and closing the diagrams of a package.
// The diagram manager implements it and installs itself at start-up; until then
// (and in tests that install nothing) every call does nothing.

#include <wx/string.h>

class MElement;

class IDiagramStore
{
public:
    virtual ~IDiagramStore() = default;
    virtual void AddTreeElementItem(MElement* element) {}
    virtual void RefreshTreeSubtree(const wxString& uuid) {}
    // An element moved out of the container `oldOwnerUuid` into another: the
    // tree moves its item and the open diagrams rebuild the texts that show
    // it, what it holds or its two owners.
    virtual void ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid) {}
    virtual void SelectTreeItem(const wxString& uuid, bool scroll) {}
    virtual void UpdateTreeItem(const wxString& uuid) {}
    virtual void RefreshAll() {}
    virtual void RefreshDiagrams(bool rebuildTexts) {}
    virtual void StoreOpenDiagrams() {}
    // Empty uuid: every open diagram.
    virtual void CloseDiagramsOf(const wxString& packageUuid) {}
};

// The installed store (a do-nothing one when none is installed).
IDiagramStore& DiagramStore();
// Installs a store (not owned); null restores the do-nothing one. Returns the
// one installed before.
IDiagramStore* SetDiagramStore(IDiagramStore* store);
