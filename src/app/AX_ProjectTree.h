#pragma once
// The model tree: the pane that shows the current model under its root
// package, with grouping folders and an icon for every item. The items and
// their rules are the tree's content (ProjectTreeContent); this control gives
// them a toolkit tree with the icons, the sibling order and the tree's
// shortcuts, and answers the diagram manager's requests.

#include "app/ITreeControl.h"
#include "app/ProjectTreeContent.h"
#include "diagrams/IProjectTree.h"

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <memory>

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

class AX_ProjectTree : public wxTreeCtrl, public ITreeControl, public IProjectTree
{
public:
    static constexpr int kWindowId = 302;

    AX_ProjectTree() : m_content(*this) {}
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
    void RefreshItemTexts(bool keepDecorations, const MElement* element) override
    {
        m_content.RefreshItemTexts(keepDecorations, element);
    }
    bool SelectElementItem(const wxString& uuid, bool scroll) override;
    MElement* GetSelectedElement() const override { return m_content.GetSelectedElement(); }
    wxString GetSelectedUuid() const override;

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
    bool IsItemExpanded(const wxTreeItemId& item) const override { return IsExpanded(item); }
    std::vector<wxTreeItemId> GetSelectedItems() const override;
    void SelectOnly(const wxTreeItemId& item) override;
    void UnselectAllItems() override { UnselectAll(); }
    void MakeVisible(const wxTreeItemId& item) override;
    void Repaint() override { Refresh(); }

protected:
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    std::unique_ptr<wxImageList> m_images;
    ProjectTreeContent m_content;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_ProjectTree);
};
