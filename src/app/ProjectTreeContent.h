#pragma once
// The items of the model tree: which item stands under which, built from the
// current model and kept in step with it, and the map from element uuid to the
// item that shows it (grouping folders are entered under their words; a uuid
// maps to its most recently appended item). It works on any ITreeControl: the
// model tree's own control, or a plain tree in tests.
//
// The children of a package, class or interface are made when they are first
// needed: when its item is expanded, or when an element below it is looked up
// (a search, a selection from a diagram, a move). Until then the item shows an
// expand button and nothing is done for the elements below it, so a large
// model opens, refreshes and closes without work per element never shown.

#include "app/ITreeControl.h"

#include <wx/gdicmn.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class MElement;
class MModel;

// While an element dragged in the tree is held just above or below it, the
// tree scrolls one item per timer tick.
namespace TreeScroll {
constexpr int kNone = 0;
constexpr int kUp = 1;
constexpr int kDown = 2;
// Pixels of the bands above and below the tree that scroll it.
constexpr int kBand = 50;
}

// Which way a drag held at `mouse` scrolls the tree whose window covers
// `tree` (both in screen coordinates).
int ScrollDirectionAt(const wxRect& tree, const wxPoint& mouse);
// The item one step from `item` in display order (down: into an expanded
// item, else on to the next sibling of it or of an ancestor; up: the previous
// sibling's last shown descendant, else the parent); not ok when there is none.
wxTreeItemId ScrollStepItem(const ITreeControl& control, const wxTreeItemId& item, int direction);

class ProjectTreeContent
{
public:
    explicit ProjectTreeContent(ITreeControl& control) : m_control(control) {}

    // Rebuilds every item from the current model; nothing without one.
    void Rebuild();
    // Appends the root package's item.
    void AddRootItem();
    // Builds the items below an element's item.
    void AddChildItems(const MElement& element, const wxTreeItemId& item);
    // Appends the diagram items of a container; behaviour diagrams stand beside
    // their behaviour unless they carry "keep_under".
    void AddDiagramItems(const wxTreeItemId& item, const MElement& element);
    wxTreeItemId AppendElementItem(const wxTreeItemId& parent, const wxString& text, int image,
                                   const wxString& data);
    // Shows an element just added to the model.
    void AddElementItem(const MElement& element);
    // The parent's "associations" folder (relationships) or "elements" folder
    // (anything else), made when missing.
    wxTreeItemId GetGroupFolder(const wxTreeItemId& parent, const MElement& element);
    // Forgets the item's and its descendants' uuids and deletes it.
    void DeleteItemWithEntries(const wxTreeItemId& item);
    // Forgets the uuids of the item's descendants; the items stay.
    void ForgetDescendants(const wxTreeItemId& item);
    // New text (and for a package a new image) of the element's item.
    void UpdateItem(const wxString& uuid);
    // Rebuilds the children of the element's item, or of its package's item
    // when the element owns diagrams that may stand beside it.
    void RefreshSubtree(const wxString& uuid);
    // Shows an element that moved out of the container `oldOwnerUuid` into
    // the container `newOwnerUuid`: its item, with what it holds, leaves its
    // old place and joins its owner's children, a folder left empty goes, and
    // the relationships that name it (or what it holds) by its scoped name
    // get their new texts. The tree is the one a rebuild gives, for the cost
    // of the moved item. Elements whose items stand elsewhere than under
    // their owner (diagrams, behaviours with diagrams beside them, ports,
    // relationships, members) have both owners' children made again instead.
    void ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid,
                          const wxString& newOwnerUuid);
    // New relationship texts (of those touching `element` or what it holds,
    // each put back in order, or all); with `keepDecorations` false every
    // other item shows its plain name.
    void RefreshItemTexts(bool keepDecorations, const MElement* element);

    // Makes the children of an item whose children were left to be made when
    // needed; false when they were made already.
    bool EnsureChildren(const wxTreeItemId& item);
    // The item that shows the element, making the items above it first where
    // they wait to be made; not ok for an element the tree does not show.
    wxTreeItemId FindItemByUuid(const wxString& uuid);
    // The element's item if it is made already.
    wxTreeItemId FindMadeItem(const wxString& uuid) const;
    wxTreeItemId GetFirstSelection() const;
    MElement* GetSelectedElement() const;
    // The item of the package that holds the item's element.
    wxTreeItemId GetPackageItem(const wxTreeItemId& item);

    // The relationship text of the tree, " --> " between the ends.
    static wxString RelationshipItemText(const MModel& model, const MElement& relationship);

private:
    wxTreeItemId AppendChild(const wxTreeItemId& parent, const MElement& element, int image);
    // Makes the children of a package, class or interface now when its item
    // is kept expanded, else leaves them to be made when needed.
    void AddOrDeferChildItems(const MElement& element, const wxTreeItemId& item);
    bool IsDeferred(const wxTreeItemId& item) const { return m_deferred.count(item.GetID()) != 0; }
    void Forget(const wxTreeItemId& item);
    void RebuildChildren(const wxTreeItemId& item, const MElement& element);
    // Takes the moved element's item away; false when its place is not one
    // the move can mend alone.
    bool RemoveMovedItem(const MElement& element, const wxString& oldOwnerUuid);
    // Puts the moved element's item under its owner's item.
    void InsertMovedItem(const MElement& element);
    // Appends the element's item under `parent` with what it holds, as a
    // rebuild makes them, and with `sorted` puts it in order among its
    // siblings.
    void InsertItemWithChildren(const wxTreeItemId& parent, const MElement& element,
                                const wxString& text, int image, bool sorted);

    // Uuids hashed by their characters: a large model's tree files one entry
    // per element.
    struct TextHash
    {
        std::size_t operator()(const wxString& text) const noexcept
        {
            return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
        }
    };

    using UuidSet = std::unordered_set<wxString, TextHash>;
    // New texts of the relationship items whose ends are in `moved`, each
    // put back in order among its siblings.
    void RelabelRelationshipsOf(const UuidSet& moved);

    ITreeControl& m_control;
    std::unordered_map<wxString, wxTreeItemId, TextHash> m_items;
    // Items whose children are still to be made.
    std::unordered_set<void*> m_deferred;
};
