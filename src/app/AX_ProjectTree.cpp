/*
 * Puts a toolkit tree under the content object m_content, which reaches it through the
 * ITreeControl methods, while the event table sends the toolkit's events and the menu commands to
 * the handlers. An item carries its state with it: the image code tells its kind and the item data
 * holds its uuid or folder word, and lookups, sorting and selection read these back. During a drag
 * the drop source picks a direction from the mouse position, and the scroll timer then moves the
 * selection one step per tick until the direction becomes none or the drag source is destroyed.
 */
#include "app/AX_ProjectTree.h"

#include "app/AX_Images.h"
#include "app/ProjectTreePopup.h"
#include "app/CommandIds.h"
#include "app/ProjectTreeRules.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <wx/accel.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ProjectTree, wxTreeCtrl);

// Open and properties share one handler, and commands of the popup menu arrive here because the
// tree itself opens it. Command events without an entry, such as the paste shortcut's, travel on
// to the parent windows.
wxBEGIN_EVENT_TABLE(AX_ProjectTree, wxTreeCtrl)
    EVT_TREE_BEGIN_DRAG(AX_ProjectTree::kWindowId, AX_ProjectTree::OnBeginDrag)
    EVT_TREE_BEGIN_LABEL_EDIT(AX_ProjectTree::kWindowId, AX_ProjectTree::OnBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(AX_ProjectTree::kWindowId, AX_ProjectTree::OnEndLabelEdit)
    EVT_TREE_ITEM_EXPANDING(AX_ProjectTree::kWindowId, AX_ProjectTree::OnItemExpanding)
    EVT_TREE_ITEM_EXPANDED(AX_ProjectTree::kWindowId, AX_ProjectTree::OnItemExpanded)
    EVT_TREE_ITEM_COLLAPSED(AX_ProjectTree::kWindowId, AX_ProjectTree::OnItemCollapsed)
    EVT_TREE_SEL_CHANGED(AX_ProjectTree::kWindowId, AX_ProjectTree::OnSelChanged)
    EVT_TREE_KEY_DOWN(AX_ProjectTree::kWindowId, AX_ProjectTree::OnKeyDown)
    EVT_TREE_ITEM_ACTIVATED(AX_ProjectTree::kWindowId, AX_ProjectTree::OnItemActivated)
    EVT_MOUSE_EVENTS(AX_ProjectTree::OnMouseEvent)
    EVT_TIMER(AX_ProjectTree::kScrollTimerId, AX_ProjectTree::OnScrollTimer)
    EVT_MENU(CommandId::kTreeNewPackage, AX_ProjectTree::OnNewPackage)
    EVT_MENU(CommandId::kNewDiagram, AX_ProjectTree::OnNewDiagram)
    EVT_MENU(CommandId::kTreeOpen, AX_ProjectTree::OnOpen)
    EVT_MENU(CommandId::kElementProperties, AX_ProjectTree::OnOpen)
    EVT_MENU(CommandId::kCopy, AX_ProjectTree::OnCopy)
    EVT_MENU(CommandId::kTreeMove, AX_ProjectTree::OnMove)
    EVT_MENU(CommandId::kTreeMoveHere, AX_ProjectTree::OnMoveHere)
    EVT_MENU(CommandId::kTreeCopyHere, AX_ProjectTree::OnCopyHere)
    EVT_MENU(CommandId::kTreeRename, AX_ProjectTree::OnRename)
    EVT_MENU(CommandId::kTreeCancelMove, AX_ProjectTree::OnCancelMove)
    EVT_MENU(CommandId::kDelete, AX_ProjectTree::OnDelete)
    EVT_MENU(CommandId::kTreeRefresh, AX_ProjectTree::OnRefresh)
    EVT_UPDATE_UI(CommandId::kTreeOpen, AX_ProjectTree::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(CommandId::kTreeRename, AX_ProjectTree::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(CommandId::kDelete, AX_ProjectTree::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(CommandId::kTreeRefresh, AX_ProjectTree::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(CommandId::kCopy, AX_ProjectTree::OnUpdateCopy)
    EVT_UPDATE_UI(CommandId::kFindInDiagram, AX_ProjectTree::OnUpdateNeedsDiagram)
wxEND_EVENT_TABLE()

AX_ProjectTree::AX_ProjectTree(wxWindow* parent, wxWindowID id, const wxPoint& position,
                               const wxSize& size, long style)
    : wxTreeCtrl(parent, id, position, size, style, wxDefaultValidator, "treeCtrl"),
      m_images(std::make_unique<wxImageList>(16, 16, false, 1)),
      m_content(*this),
      m_scrollTimer(this, kScrollTimerId)
{
    // Icons go in by ascending code, so an item's image code is also its index in the list;
    // skipping one would shift the later icons.
    for (int code = 0; code < TreeImage::kCount; ++code)
        m_images->Add(AX_Images::GetTreeIcon(code));
    SetImageList(m_images.get());

    SetDropTarget(new AX_DropTargetPtree(this));
    InstallAccelerators();
    m_content.AddRootItem();
}

void AX_ProjectTree::InstallAccelerators()
{
    // Runs again when a label edit ends, because OnBeginLabelEdit takes the whole table away.
    const wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_DELETE, CommandId::kDelete},
        {wxACCEL_CTRL, 'C', CommandId::kCopy},
        {wxACCEL_CTRL, 'V', CommandId::kTreePaste},
        {wxACCEL_NORMAL, WXK_F1, CommandId::kHelpContents},
        {wxACCEL_SHIFT, WXK_F7, CommandId::kSetupBaseDirectory},
    };
    SetAcceleratorTable(wxAcceleratorTable(std::size(entries), entries));
}

AX_ProjectTree::~AX_ProjectTree()
{
    m_scrollTimer.Stop();
    // SetImageList does not pass ownership, and m_images is destroyed before the base class part
    // of the tree; without this the control would be left with a dangling list.
    SetImageList(nullptr);
}

bool AX_ProjectTree::SelectElementItem(const wxString& uuid, bool scroll)
{
    const wxTreeItemId item = m_content.FindItemByUuid(uuid);
    if (!item.IsOk())
        return false;
    SelectOnly(item);
    if (scroll)
        EnsureVisible(item);
    return true;
}

wxString AX_ProjectTree::GetSelectedUuid() const
{
    wxTreeItemId item = m_content.GetFirstSelection();
    if (!item.IsOk())
        item = GetRootItem();
    wxString uuid;
    if (item.IsOk())
        GetItemUuid(item, uuid);
    return uuid;
}

std::vector<wxString> AX_ProjectTree::GetSelectedElementUuids() const
{
    std::vector<wxString> uuids;
    for (const wxTreeItemId& item : GetSelectedItems()) {
        const int image = GetItemImage(item);
        wxString uuid;
        // Folders, ports and items without a uuid are left out, so the list can be shorter than
        // the selection.
        if (IsElementImage(image) && image != TreeImage::kPort && GetItemUuid(item, uuid) &&
            !uuid.empty())
            uuids.push_back(uuid);
    }
    return uuids;
}

wxTreeItemId AX_ProjectTree::AddRootItem(const wxString& text, int image, const wxString& data)
{
    // The -1 means no separate icon for the selected state; the tree owns the item data and
    // deletes it with the item.
    return AddRoot(text, image, -1, new AX_PTreeData(data));
}

wxTreeItemId AX_ProjectTree::AppendChildItem(const wxTreeItemId& parent, const wxString& text,
                                             int image, const wxString& data)
{
    return AppendItem(parent, text, image, -1, new AX_PTreeData(data));
}

bool AX_ProjectTree::GetItemUuid(const wxTreeItemId& item, wxString& uuid) const
{
    // The cast holds because AddRootItem and AppendChildItem attach an AX_PTreeData to each item
    // they make.
    const auto* data = item.IsOk() ? static_cast<AX_PTreeData*>(GetItemData(item)) : nullptr;
    if (!data)
        return false;
    uuid = data->GetUuid();
    return true;
}

void AX_ProjectTree::SetItemImageCode(const wxTreeItemId& item, int image)
{
    SetItemImage(item, image, wxTreeItemIcon_Selected);
    SetItemImage(item, image, wxTreeItemIcon_Normal);
}

std::vector<wxTreeItemId> AX_ProjectTree::GetChildItems(const wxTreeItemId& item) const
{
    std::vector<wxTreeItemId> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk();
         child = GetNextChild(item, cookie))
        children.push_back(child);
    return children;
}

std::vector<wxTreeItemId> AX_ProjectTree::GetSelectedItems() const
{
    wxArrayTreeItemIds selected;
    GetSelections(selected);
    return std::vector<wxTreeItemId>(selected.begin(), selected.end());
}

void AX_ProjectTree::SelectOnly(const wxTreeItemId& item)
{
    // In a tree with multiple selection SelectItem adds to what is selected, so the old selection
    // is cleared first.
    UnselectAll();
    wxTreeCtrl::SelectItem(item);
}

void AX_ProjectTree::MakeVisible(const wxTreeItemId& item)
{
    if (item.IsOk())
        EnsureVisible(item);
}

int AX_ProjectTree::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    return CompareTreeItems(GetItemText(a), GetItemImage(a), GetItemText(b), GetItemImage(b));
}

void AX_ProjectTree::ScrollWhileDragging(int direction)
{
    if (direction == TreeScroll::kNone) {
        if (m_scrollTimer.IsRunning())
            m_scrollTimer.Stop();
        return;
    }
    // GiveFeedback calls this over and over during a drag; restarting a timer that already runs
    // the right way would keep putting off its next tick.
    if (m_scrollTimer.IsRunning() && m_scrollDirection == direction)
        return;
    m_scrollTimer.Stop();
    m_scrollDirection = direction;
    m_scrollTimer.Start(kScrollInterval);
}

void AX_ProjectTree::OnScrollTimer(wxTimerEvent&)
{
    // Without a next item the tick does nothing, but the timer runs on until the direction changes
    // or the drag ends.
    const wxTreeItemId next = ScrollStepItem(*this, m_content.GetFirstSelection(), m_scrollDirection);
    if (!next.IsOk())
        return;
    UnselectAll();
    wxTreeCtrl::SelectItem(next);
    ScrollTo(next);
}

AX_DropSourcePtree::AX_DropSourcePtree(wxDataObject& data, AX_ProjectTree* tree)
    : wxDropSource(data, tree), m_tree(tree)
{
}

AX_DropSourcePtree::~AX_DropSourcePtree()
{
    // A drag can end while the mouse is still held outside the tree, so the timer is stopped here
    // whatever the outcome.
    if (m_tree)
        m_tree->ScrollWhileDragging(TreeScroll::kNone);
}

bool AX_DropSourcePtree::GiveFeedback(wxDragResult)
{
    if (m_tree)
        m_tree->ScrollWhileDragging(ScrollDirectionAt(m_tree->GetScreenRect(), wxGetMousePosition()));
    return false;
}
