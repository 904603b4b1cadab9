#pragma once
// The item operations of a tree control that the model tree's content needs.
// The model tree implements them on the toolkit's tree control; tests use a
// plain in-memory tree, so the rules of which item stands where can be checked
// without windows.

#include <wx/string.h>
#include <wx/treebase.h>

#include <vector>

class ITreeControl
{
public:
    virtual ~ITreeControl() = default;

    virtual void DeleteAllItems() = 0;
    // `data` is the uuid of the element (or the word of a grouping folder).
    virtual wxTreeItemId AddRootItem(const wxString& text, int image, const wxString& data) = 0;
    virtual wxTreeItemId AppendChildItem(const wxTreeItemId& parent, const wxString& text,
                                         int image, const wxString& data) = 0;
    // Deletes the item with its descendants.
    virtual void DeleteItem(const wxTreeItemId& item) = 0;
    // Collapses the item and deletes its children.
    virtual void CollapseAndResetItem(const wxTreeItemId& item) = 0;

    // False for an item without item data.
    virtual bool GetItemUuid(const wxTreeItemId& item, wxString& uuid) const = 0;
    virtual wxString GetItemLabel(const wxTreeItemId& item) const = 0;
    virtual void SetItemLabel(const wxTreeItemId& item, const wxString& text) = 0;
    virtual int GetItemImageCode(const wxTreeItemId& item) const = 0;
    // Sets the normal and the selected image.
    virtual void SetItemImageCode(const wxTreeItemId& item, int image) = 0;
    virtual wxTreeItemId GetRootItemId() const = 0;
    virtual wxTreeItemId GetParentItem(const wxTreeItemId& item) const = 0;
    virtual std::vector<wxTreeItemId> GetChildItems(const wxTreeItemId& item) const = 0;

    // Orders the item's children by the tree's comparison.
    virtual void SortChildItems(const wxTreeItemId& item) = 0;
    virtual void ExpandItem(const wxTreeItemId& item) = 0;
    // Shows the item's expand button although it has no child items yet.
    virtual void SetItemHasChildren(const wxTreeItemId& item, bool has) = 0;
    virtual bool IsItemExpanded(const wxTreeItemId& item) const = 0;

    virtual std::vector<wxTreeItemId> GetSelectedItems() const = 0;
    // Selects the item alone.
    virtual void SelectOnly(const wxTreeItemId& item) = 0;
    virtual void UnselectAllItems() = 0;
    virtual void MakeVisible(const wxTreeItemId& item) = 0;
    virtual void Repaint() = 0;
};
