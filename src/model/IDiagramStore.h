#pragma once
// What the model needs of the open diagrams and the model tree: tree updates,
// storing the open diagrams before a save and closing the diagrams of a package.
// The diagram manager implements it and installs itself at start-up; until then
// (and in tests that install nothing) every call does nothing.

#include <wx/string.h>

#include <vector>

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
    // Closes the window of each of these elements that is an open diagram;
    // false when one of them stays open.
    virtual bool CloseDiagramsAmong(const std::vector<wxString>& uuids) { return true; }
    // Those of the uuids that name an open diagram, in order; opening them.
    virtual std::vector<wxString> OpenDiagramsAmong(const std::vector<wxString>& uuids) const
    {
        return {};
    }
    virtual void OpenDiagrams(const std::vector<wxString>& uuids) {}
    // The open diagrams that show one of the elements.
    virtual std::vector<wxString> OpenDiagramsShowing(const std::vector<wxString>& uuids) const
    {
        return {};
    }
    virtual bool HasOpenDocuments() const { return false; }
    // Deletes the elements (in this order, see MDetachedElement) as one
    // undoable step of the open diagrams, taking their shapes off every
    // open diagram; false, with nothing changed, when no diagram can keep
    // the step or a deletion fails.
    virtual bool SubmitDeletionStep(const wxString& name, const std::vector<wxString>& uuids)
    {
        return false;
    }
};

// The installed store (a do-nothing one when none is installed).
IDiagramStore& DiagramStore();
// Installs a store (not owned); null restores the do-nothing one. Returns the
// one installed before.
IDiagramStore* SetDiagramStore(IDiagramStore* store);
