/*
 * Runs the real main window and checks the panes around the canvas: their sizes, sash drags, the
 * model tree, the tool bar, the documentation text, the rulers and the styles handed to the shape
 * classes. Most tests first call StartWithTree, which stores the tree's size and starts the
 * program, and then reach the controls through P(). Input is mostly sent as synthetic events that
 * are handled before the call returns, so results can be checked at once. The mouse drag instead
 * moves the real pointer and has to wait for it. DarkerActionFill is tested as a plain function
 * without a window.
 */
#include "ShellFixture.h"

#include "app/AX_IndexBar.h"
#include "app/AX_MainPanes.h"
#include "app/AX_Toolbar.h"
#include "app/AX_ProjectTree.h"
#include "dialogs/AX_TextCtrl.h"
#include "diagrams/AX_DiagramManager.h"
#include "app/MainToolBar.h"
#include "shapes/ShapeStyles.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes_framework/OglGeometry.h"

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/laywin.h>
#include <wx/panel.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

namespace {

using namespace shelltest;
using kvtest::ThePrompt;

class Panes : public Shell
{
protected:
    // Saves the settings and writes the workspace before Start, so that the program comes up with
    // these sizes. It must return void because ASSERT_TRUE leaves the function with a plain
    // return.
    void StartWithTree(int width, int height)
    {
        AX_ConfigRec stored;
        stored.ptreeWidth = width;
        stored.ptreeHeight = height;
        ASSERT_TRUE(AX_Shell::SaveSettings(stored, nullptr));
        WriteWorkspace("h\nM \nW \n");
        ASSERT_TRUE(Start());
        // Lets pending size and layout events run before a test reads any pane's size.
        for (int i = 0; i < 5; ++i)
            wxYield();
    }
    AX_MainPanes& P() { return *Frame()->GetPanes(); }
};

TEST_F(Panes, SizesFollowTheSettings)
{
    StartWithTree(220, 300);
    EXPECT_EQ(P().GetLeftPane()->GetSize().x, 220);
    EXPECT_EQ(P().GetTreePane()->GetSize().y, 300);
    const wxRect tree = P().GetTreePane()->GetRect();
    const wxRect documentation = P().GetDocumentation()->GetRect();
    EXPECT_EQ(tree.GetTopLeft(), wxPoint(2, 2));
    // GetBottom is the last row inside the rectangle, so one more gives the first row below it,
    // and a gap of 6 follows. With the tree at y 2 and 300 high, its bottom is 301 and the
    // documentation starts at 308.
    EXPECT_EQ(documentation.y, tree.GetBottom() + 1 + 6);
    // The documentation fills the rest of the panel down to a margin of 2 pixels, matching the
    // margin at the tree's top left.
    EXPECT_EQ(documentation.GetBottom() + 1, P().GetLeftPanel()->GetClientSize().y - 2);
    // The palette pane is at least as wide as designed, and as wide as the
    // toolkit draws the palette's tools, so no picture is cut off.
    EXPECT_GE(P().GetPalettePane()->GetSize().x, 34);
    EXPECT_GE(P().GetPalettePane()->GetClientSize().x,
              P().GetPaletteToolBar()->GetBestSize().x);
    EXPECT_GE(P().GetPaletteToolBar()->GetSize().x, P().GetPaletteToolBar()->GetBestSize().x);
    EXPECT_EQ(P().GetDocumentation()->GetName(), "DocumentWin");
    EXPECT_EQ(P().GetLeftPane()->GetName(), "LeftSideSash");
    EXPECT_EQ(P().GetTreePane()->GetName(), "ProjectSash");

    // The corner button sits where the rulers meet.
    const wxPoint corner = P().GetCornerButton()->GetScreenPosition();
    // The button's right and lower edges may overlap the start of the rulers by one pixel at most.
    EXPECT_LE(corner.x + P().GetCornerButton()->GetSize().x,
              P().GetHorizontalRuler()->GetScreenPosition().x + 1);
    EXPECT_LE(corner.y + P().GetCornerButton()->GetSize().y,
              P().GetVerticalRuler()->GetScreenPosition().y + 1);
}

TEST_F(Panes, SashDragsOutsideTheRangeChangeNothing)
{
    StartWithTree(188, 368);
    AX_Settings* settings = m_shell->GetServices()->GetSettings();
    // Delivers a finished sash drag without the mouse. The edge is given as wxSASH_RIGHT even for
    // the tree pane, whose height is expected to change, so the id and the rectangle carry what
    // matters here.
    const auto drag = [&](int id, const wxRect& rect) {
        wxSashEvent event(id, wxSASH_RIGHT);
        event.SetDragRect(rect);
        event.SetDragStatus(wxSASH_STATUS_OK);
        event.SetEventObject(Frame());
        Frame()->ProcessWindowEvent(event);
        wxYield();
    };
    const int width = settings->ptreeWidth;
    const int paneWidth = P().GetLeftPane()->GetSize().x;
    // Widths 5 and 2001 must both be refused and 250 taken. The exact limits between them are not
    // pinned by this test.
    drag(AX_MainPanes::kLeftPaneId, wxRect(0, 0, 5, 400));
    EXPECT_EQ(settings->ptreeWidth, width);
    drag(AX_MainPanes::kLeftPaneId, wxRect(0, 0, 2001, 400));
    EXPECT_EQ(settings->ptreeWidth, width);
    EXPECT_EQ(P().GetLeftPane()->GetSize().x, paneWidth);
    drag(AX_MainPanes::kLeftPaneId, wxRect(0, 0, 250, 400));
    EXPECT_EQ(settings->ptreeWidth, 250);
    EXPECT_EQ(P().GetLeftPane()->GetSize().x, 250);
    // Only the height of the rectangle counts for the tree pane: 120 is stored, while its width of
    // 200 leaves the left pane at 250.
    drag(AX_MainPanes::kTreePaneId, wxRect(0, 0, 200, 120));
    EXPECT_EQ(settings->ptreeHeight, 120);
    EXPECT_EQ(P().GetTreePane()->GetSize().y, 120);
    EXPECT_EQ(P().GetLeftPane()->GetSize().x, 250);
}

// The user widens the model tree by dragging the left pane's right edge with
// the mouse; the band to grab is wide enough to find, and the width stays.
TEST_F(Panes, MouseDragOfTheLeftPanesEdgeWidensTheTree)
{
    StartWithTree(188, 368);
    Frame()->Raise();
    wxYield();
    AX_Settings* settings = m_shell->GetServices()->GetSettings();
    wxWindow* pane = P().GetLeftPane();
    const wxRect edge = pane->GetScreenRect();
    // Five pixels in from the edge, beside the documentation pane (a press
    // beside the tree that misses the sash would start dragging a tree item).
    const wxPoint from(edge.GetRight() - 5, edge.GetBottom() - 30);
    wxUIActionSimulator mouse;
    // A simulated move may arrive late, so this polls up to 200 times with 5 ms sleeps, about a
    // second, and handles events in between. It goes on even if the pointer never gets there.
    const auto moveTo = [&](const wxPoint& at) {
        mouse.MouseMove(at);
        for (int i = 0; i < 200 && wxGetMousePosition() != at; ++i) {
            wxMilliSleep(5);
            wxYield();
        }
    };
    moveTo(from);
    mouse.MouseDown();
    wxYield();
    // Moving in two steps gives the sash motion events while the button is held down.
    moveTo(from + wxPoint(40, 0));
    moveTo(from + wxPoint(80, 0));
    mouse.MouseUp();
    for (int i = 0; i < 10; ++i)
        wxYield();
    // The edge follows the pointer.
    const int widened = from.x + 80 - edge.x;
    // For a pane that starts 188 wide, the press is at offset 182 (187 - 5), so the expected width
    // is 182 + 80 = 262. The tolerance of 2 allows for where the sash was grabbed.
    EXPECT_NEAR(pane->GetSize().x, widened, 2);
    EXPECT_NEAR(settings->ptreeWidth, widened, 2);
    // A later layout (the window resized) keeps the width.
    Frame()->SetSize(Frame()->GetSize() + wxSize(20, 0));
    // Called directly so that the check does not depend on when the size event is delivered.
    Frame()->LayoutPanes();
    EXPECT_NEAR(pane->GetSize().x, widened, 2);
}

TEST_F(Panes, ShowModelTreeHidesAndShowsTheLeftPane)
{
    // The start width of 40 is below 100 on purpose, so that the change made by hiding can be
    // seen.
    StartWithTree(40, 368);
    AX_Settings* settings = m_shell->GetServices()->GetSettings();
    SendMenu(Frame(), CommandId::kShowModelTree);
    EXPECT_FALSE(settings->ptreeVisi);
    EXPECT_FALSE(P().GetLeftPane()->IsShown());
    EXPECT_FALSE(Frame()->GetMenuBar()->IsChecked(CommandId::kShowModelTree));
    // Hiding raised a narrow width to 100.
    EXPECT_EQ(settings->ptreeWidth, 100);
    // The corner button reverses what the menu entry did, so both have to work on the same
    // ptreeVisi setting.
    wxCommandEvent corner(wxEVT_BUTTON, AX_MainPanes::kCornerButtonId);
    corner.SetEventObject(P().GetCornerButton());
    P().GetCornerButton()->ProcessWindowEvent(corner);
    EXPECT_TRUE(settings->ptreeVisi);
    EXPECT_TRUE(P().GetLeftPane()->IsShown());
}

TEST_F(Panes, ToolBarHasItsToolsAndStartStates)
{
    StartWithTree(188, 368);
    wxToolBar* bar = Frame()->GetToolBar();
    std::vector<int> ids;
    for (const MainTool& tool : MainToolTable())
        ids.push_back(tool.id);
    // The order of the table is part of the check. Its -1 rows count as entries too: 22 tools and
    // nine such rows make the 31 that the bar must report.
    EXPECT_EQ(ids, (std::vector<int>{50, 51, 53, -1, 108, -1, 5010, 37, 38, -1, 5030, 5031, 5032, -1, 362,
                                     59, -1, 67, -1, 5007, 5008, -1, 291, 31, 30, -1, 24, 26, 25, -1,
                                     5009}));
    EXPECT_EQ(bar->GetToolsCount(), ids.size());
    // Tools found in neither list, such as 53 and 37, have no start state checked here. The
    // streamed id names the failing tool.
    for (int id : {5031, 5032, 5010, 291, 31, 30, 24, 26, 25})
        EXPECT_FALSE(bar->GetToolEnabled(id)) << id;
    for (int id : {50, 51, 108, 362, 67, 5009})
        EXPECT_TRUE(bar->GetToolEnabled(id)) << id;
    EXPECT_EQ(bar->GetToolShortHelp(37), "Generate code from diagram");
}

TEST_F(Panes, TreeShowsTheModelAndFollowsNewElements)
{
    StartWithTree(188, 368);
    AX_ProjectTree* tree = P().GetTree();
    EXPECT_EQ(tree->GetName(), "treeCtrl");
    EXPECT_EQ(tree->GetId(), AX_ProjectTree::kWindowId);
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), "new_model");
    EXPECT_TRUE(tree->IsExpanded(root));
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(root, cookie);
    EXPECT_EQ(tree->GetItemText(first), "UseCaseView");
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 62);

    // The diagram manager forwards to the tree.
    MModel* model = Models()->GetModel();
    MPackage* design = nullptr;
    // Looks only at the direct members of the model's root. The cast is unchecked, so the test
    // relies on the member called DesignView being a package.
    for (MElement* member : model->GetRoot()->m_members)
        if (member->m_name == "DesignView")
            design = static_cast<MPackage*>(member);
    ASSERT_NE(design, nullptr);
    // Selects by uuid, then reads the selection back both as an element and as a uuid, which must
    // agree.
    m_shell->GetServices()->GetDiagramManager()->SelectTreeItem(design->GetUuid(), true);
    EXPECT_EQ(m_shell->GetServices()->GetDiagramManager()->GetSelectedElement(), design);
    EXPECT_EQ(m_shell->GetServices()->GetDiagramManager()->GetSelectedUuid(), design->GetUuid());
}

// The documentation pane as the tree makes it when an element is selected.
class DocumentationPane : public Panes
{
protected:
    // The text control is reached through the running frame, so it can be fetched only after the
    // start.
    void SetUp() override
    {
        Panes::SetUp();
        StartWithTree(188, 368);
        m_text = P().GetDocumentation();
        m_text->SetEditable(true);
    }
    // Sends the menu command straight to the control. Its handlers have run when this returns, so
    // the text can be compared immediately.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_text);
        m_text->ProcessWindowEvent(event);
    }
    static void PutOnClipboard(const wxString& text)
    {
        wxClipboardLocker lock;
        // The locker offers only operator!, hence the double negation. It closes the clipboard
        // again at the end of the scope.
        ASSERT_TRUE(!!lock);
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }
    // Returns a marker text when the clipboard cannot be opened or holds no text, which keeps that
    // case apart from an empty text.
    static wxString Clipboard()
    {
        wxClipboardLocker lock;
        wxTextDataObject data;
        if (!lock || !wxTheClipboard->GetData(data))
            return "<none>";
        return data.GetText();
    }
    AX_TextCtrl* m_text = nullptr;
};

TEST_F(DocumentationPane, DeleteRemovesTheNextCharacterOrTheSelection)
{
    m_text->ChangeValue("ab\ncd");
    // With nothing selected and no character after the caret, delete must leave the text as it is.
    m_text->SetInsertionPointEnd();
    Send(AX_TextCtrl::kDeleteId);
    EXPECT_EQ(m_text->GetValue(), "ab\ncd");

    // Position 2 is just before the line break, which counts as one character, so deleting it
    // joins the two lines.
    m_text->SetInsertionPoint(2);
    Send(AX_TextCtrl::kDeleteId);
    EXPECT_EQ(m_text->GetValue(), "abcd");

    // The end of a selection is exclusive: 1 to 3 covers "bc" and leaves "ad".
    m_text->SetSelection(1, 3);
    Send(AX_TextCtrl::kDeleteId);
    EXPECT_EQ(m_text->GetValue(), "ad");
}

TEST_F(DocumentationPane, DeleteLeavesTheClipboardAlone)
{
    m_text->ChangeValue("abc def");
    m_text->SetSelection(0, 3);
    // The control copies "abc" first and another text then replaces it. Deleting "def" must bring
    // back neither "abc" nor put "def" there.
    Send(CommandId::kCopy);
    PutOnClipboard("from another program");
    m_text->SetSelection(4, 7);
    Send(AX_TextCtrl::kDeleteId);
    EXPECT_EQ(m_text->GetValue(), "abc ");
    EXPECT_EQ(Clipboard(), "from another program");
}

TEST_F(DocumentationPane, CutMovesTheSelectionToTheClipboard)
{
    m_text->ChangeValue("one two");
    m_text->SetSelection(4, 7);
    EXPECT_EQ(m_text->GetSelectedText(), "two");
    Send(CommandId::kCut);
    EXPECT_EQ(m_text->GetValue(), "one ");
    EXPECT_EQ(Clipboard(), "two");
}

TEST_F(DocumentationPane, TabInsertsEightBlanksAtTheCaret)
{
    m_text->ChangeValue("ab\ncd");
    // Position 4 lies between "c" and "d", since the line break takes position 2. Eight blanks
    // move the caret to 12.
    m_text->SetInsertionPoint(4);
    Send(AX_TextCtrl::kTabId);
    EXPECT_EQ(m_text->GetValue(), "ab\nc        d");
    EXPECT_EQ(m_text->GetInsertionPoint(), 12);
}

TEST_F(DocumentationPane, TabWithoutTabProcessingIsPassedOn)
{
    // Created without a style argument, unlike a field that handles tabs itself. The tab command
    // must then insert nothing.
    AX_TextCtrl field(Frame(), wxID_ANY, "ab");
    field.SetInsertionPoint(1);
    wxCommandEvent event(wxEVT_MENU, AX_TextCtrl::kTabId);
    field.ProcessWindowEvent(event);
    EXPECT_EQ(field.GetValue(), "ab");
    field.SelectAll();
    EXPECT_EQ(field.GetSelectedText(), "ab");
}

TEST_F(Panes, RulerMarkerFollowsTheMouseAndIsPainted)
{
    StartWithTree(188, 368);
    AX_IndexBar* ruler = P().GetHorizontalRuler();
    ASSERT_TRUE(ruler->IsHorizontal());
    // SetMarker takes a screen coordinate, while GetMarker answers in the ruler's own coordinates.
    ruler->SetMarker(ruler->ClientToScreen(wxPoint(100, 0)).x);
    EXPECT_EQ(ruler->GetMarker(), 100);
    ruler->SetMarker(ruler->ClientToScreen(wxPoint(140, 0)).x);
    EXPECT_EQ(ruler->GetMarker(), 140);

    wxBitmap bitmap(200, AX_IndexBar::kThickness);
    {
        // The memory DC must be gone before the bitmap is converted, because the bitmap is
        // selected into it until then.
        wxMemoryDC dc(bitmap);
        ruler->Draw(dc, bitmap.GetSize());
    }
    const wxImage image = bitmap.ConvertToImage();
    // Blue 160 is what tells the marker from a tick. Columns 100 and 140 both fall on the 20 pixel
    // scale, so a red value of 0 alone would prove nothing.
    const auto isMarker = [&](int x) {
        return image.GetRed(x, 3) == 0 && image.GetGreen(x, 3) == 0 && image.GetBlue(x, 3) == 160;
    };
    EXPECT_TRUE(isMarker(140));
    EXPECT_TRUE(isMarker(141));
    EXPECT_FALSE(isMarker(100));
    // The scale: light blue between ticks, a long tick every 20 pixels.
    EXPECT_EQ(wxColour(image.GetRed(1, 3), image.GetGreen(1, 3), image.GetBlue(1, 3)),
              wxColour(200, 222, 252));
    EXPECT_EQ(image.GetRed(20, 3), 0);
}

TEST_F(Panes, StartUpHandsTheSettingsStylesToTheShapeClasses)
{
    StartWithTree(188, 368);
    AX_Settings* settings = m_shell->GetServices()->GetSettings();
    EXPECT_EQ(AX_ActivityShape::DefaultStyle().GetFillColour(), wxColour(244, 250, 255));
    // This is the activity fill above after darkening, as in the first case of DarkerActionFill
    // below.
    EXPECT_EQ(AX_ActionShape::DefaultStyle().GetFillColour(), wxColour(229, 235, 245));
    EXPECT_EQ(AX_StateShape::GetInvariantStyle(), settings->GetStyle(AX_Settings::kLineStyle));
    ASSERT_NE(g_oglWhiteBackgroundBrush, nullptr);
    EXPECT_EQ(g_oglWhiteBackgroundBrush->GetColour(), wxColour(245, 245, 245));
}

TEST(DarkerActionFill, OnlyChannelsAboveOneHundredDarken)
{
    // Red and green lose 15 and blue loses 10: 244 becomes 229, 250 becomes 235 and 255 becomes
    // 245.
    EXPECT_EQ(DarkerActionFill(wxColour(244, 250, 255)), wxColour(229, 235, 245));
    // The limit is exclusive: 100 stays, while 101 drops to 86.
    EXPECT_EQ(DarkerActionFill(wxColour(100, 101, 100)), wxColour(100, 86, 100));
    EXPECT_EQ(DarkerActionFill(wxColour(0, 0, 0)), wxColour(0, 0, 0));
}

} // namespace
