// Scrolling the model tree while an element dragged in it is held just above
// or below it: which band the mouse is in, and which item comes next.

#include "MemoryTree.h"

#include "app/ProjectTreeContent.h"

#include <gtest/gtest.h>

namespace {

struct BandCase
{
    int x, y;
    int direction;
};

class ScrollBand : public ::testing::TestWithParam<BandCase>
{
};

// The tree covers x 100 to 300 and y 200 to 600.
TEST_P(ScrollBand, FollowsTheBandsAboveAndBelowTheTree)
{
    const BandCase c = GetParam();
    EXPECT_EQ(ScrollDirectionAt(wxRect(100, 200, 200, 400), wxPoint(c.x, c.y)), c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBand,
    ::testing::Values(BandCase{150, 610, TreeScroll::kDown}, BandCase{150, 649, TreeScroll::kDown},
                      BandCase{150, 650, TreeScroll::kNone}, BandCase{150, 600, TreeScroll::kNone},
                      BandCase{150, 190, TreeScroll::kUp}, BandCase{150, 151, TreeScroll::kUp},
                      BandCase{150, 150, TreeScroll::kNone}, BandCase{150, 200, TreeScroll::kNone},
                      BandCase{150, 400, TreeScroll::kNone}, BandCase{100, 610, TreeScroll::kNone},
                      BandCase{300, 190, TreeScroll::kNone}, BandCase{299, 190, TreeScroll::kUp}));

// root + (A + (a1, a2), B (b1, collapsed), C)
class ScrollStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_tree.AddRootItem("root", 0, "r");
        m_a = m_tree.AppendChildItem(m_root, "A", 1, "a");
        m_a1 = m_tree.AppendChildItem(m_a, "a1", 26, "a1");
        m_a2 = m_tree.AppendChildItem(m_a, "a2", 26, "a2");
        m_b = m_tree.AppendChildItem(m_root, "B", 1, "b");
        m_b1 = m_tree.AppendChildItem(m_b, "b1", 26, "b1");
        m_c = m_tree.AppendChildItem(m_root, "C", 1, "c");
        m_tree.ExpandItem(m_root);
        m_tree.ExpandItem(m_a);
    }
    wxString Down(const wxTreeItemId& item) { return Text(ScrollStepItem(m_tree, item, TreeScroll::kDown)); }
    wxString Up(const wxTreeItemId& item) { return Text(ScrollStepItem(m_tree, item, TreeScroll::kUp)); }
    wxString Text(const wxTreeItemId& item) { return item.IsOk() ? m_tree.GetItemLabel(item) : "-"; }

    MemoryTree m_tree;
    wxTreeItemId m_root, m_a, m_a1, m_a2, m_b, m_b1, m_c;
};

TEST_F(ScrollStep, DownGoesIntoExpandedItemsAndOnPastTheirEnd)
{
    EXPECT_EQ(Down(m_root), "A");
    EXPECT_EQ(Down(m_a), "a1");
    EXPECT_EQ(Down(m_a2), "B");
    EXPECT_EQ(Down(m_b), "C");  // B is collapsed
    EXPECT_EQ(Down(m_c), "-");
}

TEST_F(ScrollStep, UpGoesToThePreviousShownItem)
{
    EXPECT_EQ(Up(m_c), "B");   // B's child is hidden
    EXPECT_EQ(Up(m_b), "a2");  // the last shown descendant of A
    EXPECT_EQ(Up(m_a1), "A");
    EXPECT_EQ(Up(m_a), "root");
    EXPECT_EQ(Up(m_root), "-");
}

} // namespace
