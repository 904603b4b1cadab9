/*
 * Implements the tree interface on plain heap nodes, so that code written against ITreeControl can
 * run without a window. An item id is the address of its node: Id() wraps it and At() turns it
 * back, with no lookup or check. m_root owns the top node and each node owns its children, so
 * removing one frees its whole subtree and ends the ids in it. Work that covers the whole tree
 * goes through Visit, parent before children.
 */
#pragma once
// A tree control in memory for the model tree's content: items with text,
// image, item data, expansion and selection; children are sorted with the
// model tree's own comparison. Dump() lists every item as indent, text and
// image code, one line each.

#include "app/ITreeControl.h"
#include "app/ProjectTreeRules.h"

#include <algorithm>
#include <memory>
#include <vector>

class MemoryTree : public ITreeControl
{
public:
    struct Node
    {
        wxString text;
        int image = -1;
        wxString data;
        bool hasData = false;
        bool expanded = false;
        // Set from outside and independent of the children vector, so an item can show a button
        // before its children are added.
        bool hasChildren = false;
        bool selected = false;
        // Does not own; null marks the root, which DeleteItem relies on.
        Node* parent = nullptr;
        // Held by pointer so that growing or sorting the vector leaves the nodes, and with them
        // their ids, where they are.
        std::vector<std::unique_ptr<Node>> children;
    };

    void DeleteAllItems() override { m_root.reset(); }
    wxTreeItemId AddRootItem(const wxString& text, int image, const wxString& data) override
    {
        // A tree already there is freed here, which ends its ids.
        m_root = std::make_unique<Node>();
        Fill(*m_root, text, image, data);
        return Id(m_root.get());
    }
    wxTreeItemId AppendChildItem(const wxTreeItemId& parent, const wxString& text, int image,
                                 const wxString& data) override
    {
        Node* owner = At(parent);
        owner->children.push_back(std::make_unique<Node>());
        Node* node = owner->children.back().get();
        node->parent = owner;
        Fill(*node, text, image, data);
        return Id(node);
    }
    void DeleteItem(const wxTreeItemId& item) override
    {
        Node* node = At(item);
        // The root sits in no children vector, so it is dropped through m_root, which empties the
        // tree.
        if (!node->parent) {
            m_root.reset();
            return;
        }
        std::erase_if(node->parent->children, [node](const auto& child) { return child.get() == node; });
    }
    // The item keeps its data and its hasChildren flag, so it can still show a button once its
    // children are freed.
    void CollapseAndResetItem(const wxTreeItemId& item) override
    {
        At(item)->expanded = false;
        At(item)->children.clear();
    }
    bool GetItemUuid(const wxTreeItemId& item, wxString& uuid) const override
    {
        // Without data, uuid is left as the caller passed it.
        if (!At(item)->hasData)
            return false;
        uuid = At(item)->data;
        return true;
    }
    wxString GetItemLabel(const wxTreeItemId& item) const override { return At(item)->text; }
    void SetItemLabel(const wxTreeItemId& item, const wxString& text) override { At(item)->text = text; }
    int GetItemImageCode(const wxTreeItemId& item) const override { return At(item)->image; }
    void SetItemImageCode(const wxTreeItemId& item, int image) override { At(item)->image = image; }
    wxTreeItemId GetRootItemId() const override { return Id(m_root.get()); }
    wxTreeItemId GetParentItem(const wxTreeItemId& item) const override { return Id(At(item)->parent); }
    std::vector<wxTreeItemId> GetChildItems(const wxTreeItemId& item) const override
    {
        std::vector<wxTreeItemId> ids;
        for (const auto& child : At(item)->children)
            ids.push_back(Id(child.get()));
        return ids;
    }
    // Sorts one level only; children that compare equal keep their present order.
    void SortChildItems(const wxTreeItemId& item) override
    {
        auto& children = At(item)->children;
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return CompareTreeItems(a->text, a->image, b->text, b->image) < 0;
        });
    }
    void ExpandItem(const wxTreeItemId& item) override { At(item)->expanded = true; }
    void SetItemHasChildren(const wxTreeItemId& item, bool has) override { At(item)->hasChildren = has; }
    // The item shows an expand button: it has children or says it has.
    bool ShowsButton(const wxTreeItemId& item) const
    {
        return At(item)->hasChildren || !At(item)->children.empty();
    }
    bool IsItemExpanded(const wxTreeItemId& item) const override { return At(item)->expanded; }
    std::vector<wxTreeItemId> GetSelectedItems() const override
    {
        std::vector<wxTreeItemId> ids;
        // Ids come out in tree order. The nodes were made non-const, so casting away the const
        // that Visit adds is allowed.
        Visit(m_root.get(), 0, [&](const Node& node, int) {
            if (node.selected)
                ids.push_back(Id(const_cast<Node*>(&node)));
        });
        return ids;
    }
    void SelectOnly(const wxTreeItemId& item) override
    {
        UnselectAllItems();
        At(item)->selected = true;
    }
    void UnselectAllItems() override
    {
        Visit(m_root.get(), 0, [](const Node& node, int) { const_cast<Node&>(node).selected = false; });
    }
    void MakeVisible(const wxTreeItemId&) override {}
    void Repaint() override {}

    // "text [image]" per item, two blanks of indent per level; expanded
    // items end with " +".
    wxString Dump() const
    {
        wxString out;
        Visit(m_root.get(), 0, [&](const Node& node, int depth) {
            // An expanded child of the root with text Bank, image 3 and children of its own gives
            // two blanks and "Bank [3] +"; without children the plus is left out.
            out << wxString(' ', 2 * depth) << node.text << " [" << node.image << "]"
                << (node.expanded && !node.children.empty() ? " +" : "") << "\n";
        });
        return out;
    }

    static Node* At(const wxTreeItemId& item) { return static_cast<Node*>(item.GetID()); }

private:
    static wxTreeItemId Id(Node* node) { return wxTreeItemId(node); }
    static void Fill(Node& node, const wxString& text, int image, const wxString& data)
    {
        node.text = text;
        node.image = image;
        node.data = data;
        // Set even when the data is empty, so GetItemUuid succeeds for items added through the
        // interface.
        node.hasData = true;
    }
    template <typename F>
    static void Visit(const Node* node, int depth, F&& visit)
    {
        if (!node)
            return;
        visit(*node, depth);
        // The callable is passed on as an lvalue, so one object serves the whole walk and is not
        // moved from.
        for (const auto& child : node->children)
            Visit(child.get(), depth + 1, visit);
    }

    std::unique_ptr<Node> m_root;
};
