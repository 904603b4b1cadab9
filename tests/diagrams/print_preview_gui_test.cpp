// The print preview: its frame with the control bar, turning pages with the
// buttons and Page Up and Page Down, the zoom steps, the page named in the
// status bar, and the rendered page with its header rule and corner marks.

#include "PrintFixture.h"
#include "diagrams/AX_PrintPreview.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <vector>

namespace kv_test_i22 {
namespace {

class PrintPreviewTest : public PrintoutTest
{
protected:
    void TearDown() override
    {
        if (previewFrame)
            previewFrame->Close(true);
        wxYield();
        PrintoutTest::TearDown();
    }

    // A preview of the diagram in its frame, shown; the frame owns it.
    AX_PrintPreview* Open()
    {
        wxPrintData paper;
        paper.SetPaperId(wxPAPER_NONE);
        paper.SetPaperSize(wxSize(208, 400));  // 999 x 1,921 pixels at 122 dpi
        wxPrintDialogData data(paper);
        auto* preview = new AX_PrintPreview(new AX_Printout(view), new AX_Printout(view), &data);
        EXPECT_TRUE(preview->IsOk());
        previewFrame = new AX_PreviewFrame(preview, frame, "Print Preview", wxPoint(100, 100),
                                           wxSize(600, 650));
        previewFrame->Initialize();
        previewFrame->Show();
        wxYield();
        return preview;
    }
    AX_PreviewControlBar& Bar()
    {
        return *static_cast<AX_PreviewControlBar*>(previewFrame->GetControlBar());
    }
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(Bar().FindWindow(id));
        Bar().GetEventHandler()->ProcessEvent(click);
    }
    void Key(int code)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetEventObject(&Bar());
        Bar().GetEventHandler()->ProcessEvent(key);
    }
    // The key as the toolkit hands it to the frame before the focused
    // window sees it.
    void FrameKey(wxWindow& focused, int code)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetEventObject(&focused);
        previewFrame->ProcessWindowEvent(key);
    }
    wxString Status() { return previewFrame->GetStatusBar()->GetStatusText(0); }

    AX_PreviewFrame* previewFrame = nullptr;
};

TEST_F(PrintPreviewTest, ControlBarHasItsButtonsInARow)
{
    Open();
    struct Expected
    {
        int id;
        const char* label;
        int x;
    };
    for (const Expected& button : {Expected{3, "Previous", 5}, Expected{2, "Next", 75},
                                   Expected{6, "Zoom-", 145}, Expected{5, "Zoom+", 205},
                                   Expected{4, "Print...", 265}, Expected{1, "Close", 335}}) {
        auto* shown = dynamic_cast<wxButton*>(Bar().FindWindow(button.id));
        ASSERT_TRUE(shown) << button.label;
        EXPECT_EQ(shown->GetLabel(), button.label);
        EXPECT_EQ(shown->GetPosition().x, button.x) << button.label;
    }
}

TEST_F(PrintPreviewTest, NextAndPreviousTurnPagesAndTheStatusNamesThePage)
{
    Reach(4990, 100);  // five tiles of 999
    AX_PrintPreview* preview = Open();
    ASSERT_EQ(preview->GetMaxPage(), 5);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    Press(AX_PreviewControlBar::kNext);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    EXPECT_EQ(Status(), "Page 2 of 5");
    Press(AX_PreviewControlBar::kPrevious);
    Press(AX_PreviewControlBar::kPrevious);  // stays on the first page
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(Status(), "Page 1 of 5");
    for (int i = 0; i < 6; ++i)
        Press(AX_PreviewControlBar::kNext);
    EXPECT_EQ(preview->GetCurrentPage(), 5);
}

TEST_F(PrintPreviewTest, PageDownIsNextAndPageUpIsPrevious)
{
    Reach(2990, 100);
    AX_PrintPreview* preview = Open();
    Key(WXK_PAGEDOWN);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    Key(WXK_PAGEDOWN);
    Key(WXK_PAGEUP);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    // Other keys go on to the window.
    Key(WXK_HOME);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    // With the focus on the page the keys still turn pages rather than
    // scroll.
    wxWindow* canvas = wxWindow::FindWindowByName("canvas", previewFrame);
    ASSERT_TRUE(canvas);
    FrameKey(*canvas, WXK_PAGEDOWN);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    FrameKey(*canvas, WXK_PAGEUP);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
}

TEST_F(PrintPreviewTest, ZoomStepsByTenBetweenTenAndEighty)
{
    AX_PrintPreview* preview = Open();
    EXPECT_EQ(preview->GetZoom(), 20);
    std::vector<int> zooms;
    for (int i = 0; i < 8; ++i) {
        Press(AX_PreviewControlBar::kZoomIn);
        zooms.push_back(preview->GetZoom());
    }
    EXPECT_EQ(zooms, (std::vector<int>{30, 40, 50, 60, 70, 80, 80, 80}));
    zooms.clear();
    for (int i = 0; i < 9; ++i) {
        Press(AX_PreviewControlBar::kZoomOut);
        zooms.push_back(preview->GetZoom());
    }
    EXPECT_EQ(zooms, (std::vector<int>{70, 60, 50, 40, 30, 20, 10, 10, 10}));
}

TEST_F(PrintPreviewTest, FitToPageShowsPageZeroAndPreviousStays)
{
    Reach(4990, 4990);
    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = true; });
    AX_PrintPreview* preview = Open();
    EXPECT_EQ(preview->GetMinPage(), 0);
    preview->SetCurrentPage(0);
    Press(AX_PreviewControlBar::kPrevious);
    EXPECT_EQ(preview->GetCurrentPage(), 0);
}

// The rendered page: white paper, a black rule under the two header lines
// across most of the width, and light grey corner marks where the tile's
// top-left corner lands (60 and 110 units in at the page's scale).
TEST_F(PrintPreviewTest, RenderedPageShowsHeaderRuleAndCornerMarks)
{
    Reach(400, 300);
    AX_PrintPreview* preview = Open();
    for (int i = 0; i < 6; ++i)
        Press(AX_PreviewControlBar::kZoomIn);  // 80 %
    ASSERT_TRUE(preview->RenderPage(1));
    const wxBitmap* bitmap = preview->GetPreviewBitmap();
    ASSERT_TRUE(bitmap && bitmap->IsOk());
    const wxImage page = bitmap->ConvertToImage();
    if (const char* keep = std::getenv("KV_KEEP_PREVIEW"))
        page.SaveFile(keep, wxBITMAP_TYPE_PNG);
    const double s = static_cast<AX_Printout*>(preview->GetPrintout())->GetScale();
    ASSERT_GT(s, 0.1);

    // Thin lines at a small scale come out smoothed: the rule dark grey,
    // the marks a lighter grey.
    const auto isNeutral = [&](int x, int y) {
        return page.GetGreen(x, y) == page.GetRed(x, y) && page.GetBlue(x, y) == page.GetRed(x, y);
    };
    const auto isBlack = [&](int x, int y) { return isNeutral(x, y) && page.GetRed(x, y) < 160; };
    const auto isGrey = [&](int x, int y) {
        const int r = page.GetRed(x, y);
        return isNeutral(x, y) && r >= 160 && r < 250;
    };
    EXPECT_FALSE(isBlack(2, 2));
    // The rule: a row above the tile that is black from the left edge of
    // the header well past the middle.
    int ruleRow = -1;
    for (int y = 0; y < static_cast<int>(110 * s) && ruleRow < 0; ++y) {
        int run = 0;
        for (int x = static_cast<int>(60 * s) + 1; x < page.GetWidth(); ++x)
            run = isBlack(x, y) ? run + 1 : run;
        if (run > page.GetWidth() / 2)
            ruleRow = y;
    }
    EXPECT_GT(ruleRow, static_cast<int>(36 * s));
    // The corner mark of the tile's top-left corner, along the top edge.
    const int cornerX = static_cast<int>(60 * s + 0.5);
    const int cornerY = static_cast<int>(110 * s + 0.5);
    int grey = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = 2; dx < static_cast<int>(30 * s); ++dx)
            grey += isGrey(cornerX + dx, cornerY + dy) ? 1 : 0;
    EXPECT_GT(grey, static_cast<int>(20 * s));
    // And none where no mark is: the middle of the tile's top edge.
    EXPECT_FALSE(isGrey(cornerX + static_cast<int>(200 * s), cornerY));
}

TEST_F(PrintPreviewTest, CloseDeletesThePreviewAndTheFrame)
{
    Open();
    Press(AX_PreviewControlBar::kClose);
    wxYield();
    bool open = false;
    for (wxWindow* window : wxTopLevelWindows)
        open = open || (dynamic_cast<AX_PreviewFrame*>(window) && !window->IsBeingDeleted());
    EXPECT_FALSE(open);
    previewFrame = nullptr;
}

TEST_F(PrintPreviewTest, PrintButtonPrintsThroughThePaperCheck)
{
    Reach(100, 100);
    Open();
    dialogs.ExpectPrintDialog({});
    Press(AX_PreviewControlBar::kPrint);
    EXPECT_EQ(dialogs.printings, 1);
}

TEST_F(PrintPreviewTest, WithoutAPrinterThePreviewIsNotUsable)
{
    dialogs.printerPPI = 0;
    wxPrintDialogData data;
    AX_PrintPreview preview(new AX_Printout(view), new AX_Printout(view), &data);
    EXPECT_FALSE(preview.IsOk());
}


// A printout that draws the view's diagram as the screen would (without
// switching to drawing for output itself) and keeps what it drew.
class ScreenDrawingPrintout : public wxPrintout
{
public:
    explicit ScreenDrawingPrintout(AX_DiagramView* view) : m_view(view) {}
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override
    {
        *minPage = *maxPage = *from = *to = 1;
    }
    bool OnPrintPage(int) override
    {
        drawingForOutput = IsDrawingForOutput();
        ShapeRecordingDC dc;
        m_view->GetDiagram()->Redraw(dc);
        ops = dc.Ops();
        return true;
    }

    bool drawingForOutput = false;
    std::vector<ShapeDrawOp> ops;

private:
    AX_DiagramView* m_view;
};

// The dashed light grey lines of the page breaks among the figures.
size_t PageBreakLines(const std::vector<ShapeDrawOp>& ops)
{
    return static_cast<size_t>(std::count_if(ops.begin(), ops.end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::Line && op.pen.IsOk() &&
               op.pen.GetStyle() == wxPENSTYLE_SHORT_DASH && op.pen.GetColour() == *wxLIGHT_GREY;
    }));
}

// While a preview page is drawn the program draws for output, as it does
// while printing or exporting: the diagram leaves out its page breaks, which
// the screen shows.
TEST_F(PrintPreviewTest, APreviewPageIsDrawnForOutputWithoutPageBreaks)
{
    Reach(400, 300);
    m_settings.showPHints = true;
    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = false; });
    // Pages of 300 x 200 units: the diagram spans several.
    AX_Printout::ComputePageSize(PrinterMetrics{{122, 122}, {300, 200}, {60, 40}}, 96,
                                 wxPoint(0, 0), wxPoint(0, 0));
    EXPECT_FALSE(IsDrawingForOutput());
    {
        ShapeRecordingDC screen;
        Document().Redraw(screen);
        ASSERT_GT(PageBreakLines(screen.Ops()), 0u) << "the screen shows the page breaks";
    }
    wxPrintData paper;
    paper.SetPaperId(wxPAPER_A4);
    wxPrintDialogData data(paper);
    auto* viewing = new ScreenDrawingPrintout(view);
    auto* preview = new AX_PrintPreview(viewing, nullptr, &data);
    ASSERT_TRUE(preview->IsOk());
    previewFrame = new AX_PreviewFrame(preview, frame, "Print Preview", wxPoint(100, 100),
                                       wxSize(600, 650));
    previewFrame->Initialize();
    ASSERT_TRUE(preview->RenderPage(1));
    EXPECT_TRUE(viewing->drawingForOutput);
    EXPECT_FALSE(viewing->ops.empty());
    EXPECT_EQ(PageBreakLines(viewing->ops), 0u);
    EXPECT_FALSE(IsDrawingForOutput());
}

} // namespace
} // namespace kv_test_i22
