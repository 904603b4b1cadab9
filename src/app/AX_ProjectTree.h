#pragma once
// The model tree: the pane that shows the current model under its root
// package, with grouping folders and an icon for every item. The items and
// their rules are the tree's content (ProjectTreeContent); this control gives
// them a toolkit tree with the icons, the sibling order and the tree's
// shortcuts, and answers the diagram manager's requests.

#include "app/ITreeControl.h"
#include "app/ProjectTreeContent.h"
#include "diagrams/IProjectTree.h"

#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

class AX_Diagram;
class MElement;
class wxMenu;

// The item data of every tree item: the uuid of the element it shows, or the
// word of a grouping folder.
class AX_PTreeData : public wxTreeItemData
{
public:
    explicit AX_PTreeData(const wxString& uuid) : m_uuid(uuid) {}
    const wxString& GetUuid() const { return m_uuid; }

private:
    wxString m_uuid;
};

class AX_ProjectTree;

// Takes element uuids and palette tools dropped on the model tree and hands
// the text to the tree. A drop moves, or copies while Ctrl is held, whatever
// the toolkit proposes.
class AX_DropTargetPtree : public wxDropTarget
{
public:
    explicit AX_DropTargetPtree(AX_ProjectTree* tree);

    // Copy while Ctrl is held, move otherwise.
    static wxDragResult ResultForKeys();

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult proposed) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed) override;
    void OnLeave() override {}
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult proposed) override;

private:
    AX_ProjectTree* m_tree;
};

// The drag source of an item dragged from the tree: while the drag is held
// just above or below the tree, the tree scrolls; the standard cursors show.
class AX_DropSourcePtree : public wxDropSource
{
public:
    AX_DropSourcePtree(wxDataObject& data, AX_ProjectTree* tree);
    ~AX_DropSourcePtree() override;

    bool GiveFeedback(wxDragResult effect) override;

private:
    AX_ProjectTree* m_tree;
};

class AX_ProjectTree : public wxTreeCtrl, public ITreeControl, public IProjectTree
{
public:
    static constexpr int kWindowId = 302;

    AX_ProjectTree() : m_content(*this), m_scrollTimer(this, kScrollTimerId) {}
    AX_ProjectTree(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize,
                   long style = wxTR_HAS_BUTTONS | wxTR_MULTIPLE | wxTR_EDIT_LABELS |
                                wxCLIP_CHILDREN);
    ~AX_ProjectTree() override;

    ProjectTreeContent& Content() { return m_content; }

    // IProjectTree
    void Rebuild() override { m_content.Rebuild(); }
    void AddElementItem(const MElement& element) override { m_content.AddElementItem(element); }
    void UpdateItem(const wxString& uuid) override { m_content.UpdateItem(uuid); }
    void RefreshSubtree(const wxString& uuid) override { m_content.RefreshSubtree(uuid); }
    void ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid,
                          const wxString& newOwnerUuid) override
    {
        m_content.ShowMovedElement(uuid, oldOwnerUuid, newOwnerUuid);
    }
    void RefreshItemTexts(bool keepDecorations, const MElement* element) override
    {
        m_content.RefreshItemTexts(keepDecorations, element);
    }
    bool SelectElementItem(const wxString& uuid, bool scroll) override;
    // Makes the item's children if they wait to be made (the item is left
    // closed); false when they were made already.
    bool EnsureChildItems(const wxTreeItemId& item) { return m_content.EnsureChildren(item); }
    MElement* GetSelectedElement() const override { return m_content.GetSelectedElement(); }
    wxString GetSelectedUuid() const override;
    std::vector<wxString> GetSelectedElementUuids() const override;

    // ITreeControl
    void DeleteAllItems() override { wxTreeCtrl::DeleteAllItems(); }
    wxTreeItemId AddRootItem(const wxString& text, int image, const wxString& data) override;
    wxTreeItemId AppendChildItem(const wxTreeItemId& parent, const wxString& text, int image,
                                 const wxString& data) override;
    void DeleteItem(const wxTreeItemId& item) override { Delete(item); }
    void CollapseAndResetItem(const wxTreeItemId& item) override { CollapseAndReset(item); }
    bool GetItemUuid(const wxTreeItemId& item, wxString& uuid) const override;
    wxString GetItemLabel(const wxTreeItemId& item) const override { return GetItemText(item); }
    void SetItemLabel(const wxTreeItemId& item, const wxString& text) override
    {
        SetItemText(item, text);
    }
    int GetItemImageCode(const wxTreeItemId& item) const override { return GetItemImage(item); }
    void SetItemImageCode(const wxTreeItemId& item, int image) override;
    wxTreeItemId GetRootItemId() const override { return GetRootItem(); }
    wxTreeItemId GetParentItem(const wxTreeItemId& item) const override
    {
        return GetItemParent(item);
    }
    std::vector<wxTreeItemId> GetChildItems(const wxTreeItemId& item) const override;
    void SortChildItems(const wxTreeItemId& item) override { SortChildren(item); }
    void ExpandItem(const wxTreeItemId& item) override { Expand(item); }
    void SetItemHasChildren(const wxTreeItemId& item, bool has) override
    {
        wxTreeCtrl::SetItemHasChildren(item, has);
    }
    bool IsItemExpanded(const wxTreeItemId& item) const override { return IsExpanded(item); }
    std::vector<wxTreeItemId> GetSelectedItems() const override;
    void SelectOnly(const wxTreeItemId& item) override;
    void UnselectAllItems() override { UnselectAll(); }
    void MakeVisible(const wxTreeItemId& item) override;
    void Repaint() override { Refresh(); }

    // --- the tree's commands ---
    // The right-click menu for the first selected item; the tree keeps it
    // until the next one is built.
    wxMenu* BuildPopupMenu();
    wxMenu* GetPopupMenu() const { return m_popup.get(); }
    // Renames the item's element from an edited label (name, optionally
    // followed by a stereotype in double angle brackets).
    void RenameItem(const wxTreeItemId& item, const wxString& label);
    // Opens the item: the model properties for the root, the window of a
    // diagram, the property dialog of any other element. False for a folder.
    bool OpenItem(const wxTreeItemId& item);
    // What a double click or Enter on the item does: opens the diagram the
    // element links to, else the item (OpenItem).
    void ActivateItem(const wxTreeItemId& item);
    // The property dialog of the element; true when it changed the element.
    bool EditItemProperties(const wxString& uuid);
    // Closes the open diagram windows of the element and of everything it
    // holds; false when a window refused to close (the element must then stay).
    bool CloseDiagramsUnder(const wxString& uuid, std::vector<const MElement*>& visited);
    // Remembers in the workspace whether the item's element is expanded.
    void RecordExpansion(const wxTreeItemId& item, bool expanded);

    // --- moving and copying ---
    // The element clipboard: uuids chosen with Move or Copy, and whether by Move.
    const std::vector<wxString>& GetElementClipboard() const { return m_elementClipboard; }
    bool IsCutFlagSet() const { return m_cut; }
    // The item of the nearest element at or above the target that may own the
    // element of `elementItem`; not ok when there is none.
    wxTreeItemId FindAllowedOwnerItem(const wxTreeItemId& elementItem,
                                      const wxTreeItemId& targetItem) const;
    // Moves or copies the element of `source` under the element of `target`
    // after checking the request; the moved element or the copy, or null.
    MElement* MoveOrCopyItem(const wxTreeItemId& source, const wxTreeItemId& target, bool copy);
    // A text dropped at (x, y): an element uuid to move or copy there, or "@"
    // and a palette tool's name to make a new element there.
    void HandleDrop(int x, int y, wxDragResult proposed, const wxString& text);

    // --- scrolling while an item is dragged ---
    static constexpr int kScrollTimerId = 282;
    static constexpr int kScrollInterval = 80;
    // Starts the scroll timer in the direction (TreeScroll), unless it runs
    // that way already; TreeScroll::kNone stops it.
    void ScrollWhileDragging(int direction);
    bool IsScrolling() const { return m_scrollTimer.IsRunning(); }
    int GetScrollDirection() const { return m_scrollDirection; }
    void OnScrollTimer(wxTimerEvent& event);

    // --- event handlers ---
    void OnBeginDrag(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    // Makes the children of an item the first time it opens.
    void OnItemExpanding(wxTreeEvent& event);
    void OnItemExpanded(wxTreeEvent& event);
    void OnItemCollapsed(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void ShowPopupMenu(wxMouseEvent& event);

    void OnNewPackage(wxCommandEvent& event);
    void OnNewDiagram(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnMoveHere(wxCommandEvent& event);
    void OnCopyHere(wxCommandEvent& event);
    void OnCancelMove(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdateNeedsDiagram(wxUpdateUIEvent& event);

protected:
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    void InstallAccelerators();
    void FillElementClipboard(bool cut);
    void CompleteMoveOrCopy(bool copy);
    enum class DeleteStep { GoOn, Stop, Deleted };
    // A selected item as the delete walk needs it.
    struct DeleteRequest
    {
        wxString uuid;
        int image = -1;
        bool hasData = false;
    };
    // One step of the delete walk.
    DeleteStep DeleteOneItem(const DeleteRequest& request, bool single);
    // The diagram window whose history keeps the deletion of the element:
    // the current one, or another open one, unless it closes with the
    // element; null when none stays open.
    const AX_Diagram* UndoWindowAfterDelete(const wxString& uuid) const;
    // Deletes the element as one undoable step of a diagram window, its
    // shapes taken off every open diagram; for good when no window is
    // open. False when the model refused.
    bool DeleteElementAsStep(const wxString& uuid);
    void DropPaletteTool(const wxTreeItemId& target, const wxString& text);
    void DropElement(const wxTreeItemId& target, wxDragResult proposed, const wxString& uuid);

    std::unique_ptr<wxImageList> m_images;
    ProjectTreeContent m_content;
    std::unique_ptr<wxMenu> m_popup;
    std::vector<wxString> m_elementClipboard;
    bool m_cut = true;
    wxTimer m_scrollTimer;
    int m_scrollDirection = TreeScroll::kUp;

    wxDECLARE_EVENT_TABLE();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_ProjectTree);
};
