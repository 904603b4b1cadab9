#pragma once
// What the diagram manager asks of the model tree, which belongs to the
// application above it: the application installs its tree here when the tree
// pane is built; without one every forwarding operation does nothing.

#include <wx/string.h>

#include <vector>

class MElement;

class IProjectTree
{
public:
    virtual ~IProjectTree() = default;
    // Rebuilds every item from the current model.
    virtual void Rebuild() = 0;
    virtual void AddElementItem(const MElement& element) = 0;
    virtual void UpdateItem(const wxString& uuid) = 0;
    virtual void RefreshSubtree(const wxString& uuid) = 0;
    // Shows an element that moved out of the container `oldOwnerUuid` into
    // its present owner; by default both owners' children are made again.
    virtual void ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid,
                                  const wxString& newOwnerUuid)
    {
        RefreshSubtree(oldOwnerUuid);
        if (newOwnerUuid != oldOwnerUuid)
            RefreshSubtree(newOwnerUuid);
    }
    virtual void RefreshItemTexts(bool keepDecorations, const MElement* element) = 0;
    // Selects the element's item alone, scrolled into view when asked; false
    // when the element has no item.
    virtual bool SelectElementItem(const wxString& uuid, bool scroll) = 0;
    // The element of the first selected item, or null.
    virtual MElement* GetSelectedElement() const = 0;
    // The uuid of the first selected item (the root's when nothing is
    // selected).
    virtual wxString GetSelectedUuid() const = 0;
    // The uuids of the selected items that show elements a diagram can take
    // (no folders, roots or ports), in selection order; none by default.
    virtual std::vector<wxString> GetSelectedElementUuids() const { return {}; }
};
