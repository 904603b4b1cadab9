// The diagram printout: its print zooms, the page tiles it cuts the drawing
// into, the header of every page, the page size the page setup yields, and
// the printer with its paper check and its abort flag. Printing goes into a
// recording context through the scripted print seam.

#include "PrintFixture.h"
#include "model/MDiagramKind.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv_test_i22 {
namespace {

// --- print zoom ---

struct ZoomCase
{
    // The value doubles as the name of the generated test, so two cases with the same percent
    // would clash.
    int percent;
    double zoom;
};

class PrintZoom : public PrintoutTest, public ::testing::WithParamInterface<ZoomCase>
{
};

// The zoom follows from which band the percent falls into, and the diagram's own percent is not
// used as the scale.
TEST_P(PrintZoom, SnapsTheDiagramsPrintZoomToOneOfThree)
{
    // The lambda needs no capture because GetParam is a static member of the parameter interface.
    SetDiagram([](AX_DiagramRec& settings) { settings.printZoom = GetParam().percent; });
    AX_Printout printout(view);
    EXPECT_DOUBLE_EQ(printout.GetZoom(), GetParam().zoom);
}

// The pairs 45/46 and 79/80 sit on either side of the two thresholds: 45 still gives 0.32 and 46
// gives 0.68, 79 still gives 0.68 and 80 gives 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, PrintZoom,
                         ::testing::Values(ZoomCase{20, 0.32}, ZoomCase{45, 0.32},
                                           ZoomCase{46, 0.68}, ZoomCase{79, 0.68},
                                           ZoomCase{80, 1.0}, ZoomCase{100, 1.0}),
                         [](const auto& info) { return std::to_string(info.param.percent); });

TEST_F(PrintoutTest, TakesFitToPageAndBordersFromTheDiagram)
{
    SetDiagram([](AX_DiagramRec& settings) {
        settings.fitToPage = true;
        // This setting is what GetPrintBorders reports. The corner marks test below turns it off
        // as well and then finds no light grey lines.
        settings.showRectangle = false;
    });
    AX_Printout printout(view);
    EXPECT_TRUE(printout.IsFitToPage());
    EXPECT_FALSE(printout.GetPrintBorders());
}

// --- page tiles ---

struct TileCase
{
    const char* name;
    int reachX;  // the drawing is 4 wider than what it reaches
    // Also the expected page count, since the drawing is only one row of tiles high.
    int columns;
    // What is left for the last column, as a tile is cut to the drawing: 2001 - 2 x 1000 = 1.
    int lastWidth;
};

class PageTiles : public PrintoutTest, public ::testing::WithParamInterface<TileCase>
{
};

TEST_P(PageTiles, CutTheDrawingIntoColumnsOfTheTileWidth)
{
    // A reach of 500 gives a height of 504, which fits into one tile of 1000, so the page count
    // equals the number of columns.
    Reach(GetParam().reachX, 500);
    const auto printout = Prepared(1000, 1000);
    ASSERT_EQ(printout->GetPageCount(), GetParam().columns);
    const auto& pages = printout->GetPages();
    EXPECT_EQ(pages.back().x, 1000 * (GetParam().columns - 1));
    EXPECT_EQ(pages.back().width, GetParam().lastWidth);
    EXPECT_EQ(pages.back().height, 504);
}

// The widths lie around a multiple of the tile. 1996 + 4 = 2000 fills exactly two tiles and must
// not open an empty third, 2001 needs a third tile of width 1, and 999 stays inside the first.
INSTANTIATE_TEST_SUITE_P(Cases, PageTiles,
                         ::testing::Values(TileCase{"Width2000", 1996, 2, 1000},
                                           TileCase{"Width2001", 1997, 3, 1},
                                           TileCase{"Width999", 995, 1, 999}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintoutTest, PrintsTheFirstHundredTilesRowByRow)
{
    // 19996 + 4 = 20000 in both directions would make 400 tiles, four times what is kept.
    Reach(19996, 19996);  // 20 x 20 tiles of 1,000
    const auto printout = Prepared(1000, 1000);
    // An assertion that ends the test, because the indexing below needs at least 21 entries.
    ASSERT_EQ(printout->GetPageCount(), 100);
    // Five full rows of twenty.
    EXPECT_EQ(printout->GetPages()[19], (PrintPageRect{19000, 0, 1000, 1000}));
    // Index 20 is the first tile of the second row: the column returns to 0 and y moves down by
    // one tile.
    EXPECT_EQ(printout->GetPages()[20], (PrintPageRect{0, 1000, 1000, 1000}));
    // Index 99 is 4 x 20 + 19, so row 4 and column 19, which puts the tile at x = 19000 and y =
    // 4000.
    EXPECT_EQ(printout->GetPages().back(), (PrintPageRect{19000, 4000, 1000, 1000}));
    // Tiles are indexed from 0 but pages are numbered from 1, so 101 is the first page past the
    // limit.
    EXPECT_FALSE(printout->HasPage(101));
}

TEST_F(PrintoutTest, TilesShrinkByTheMarginsAndVanishWhenTheMarginsFillThePage)
{
    // Margins of 100 units left and right: tiles 800 wide.
    AX_Printout::ComputePageSize(PrinterMetrics{{122, 122}, {1000, 1000}, {100, 100}}, 96,
                                 wxPoint(10, 0), wxPoint(10, 0));
    // ComputePageSize and GetMargins are both called on the class, so the margins are shared state
    // that the printouts prepared afterwards pick up. 1000 pixels over 100 mm are 10 per mm, hence
    // 100 for a margin of 10 mm.
    int left = 0, top = 0, right = 0, bottom = 0;
    AX_Printout::GetMargins(left, top, right, bottom);
    EXPECT_EQ(left, 100);
    EXPECT_EQ(right, 100);
    // 1596 + 4 = 1600 is exactly two tiles of 800. With tiles of the full 1000 the count would be
    // 2 as well, so the margin values checked above matter too.
    Reach(1596, 100);
    EXPECT_EQ(Prepared(1000, 1000)->GetPageCount(), 2);

    // Margins of 50 mm take 500 on each side, and 1000 - 2 x 500 leaves a tile width of 0. The
    // result must be no pages at all.
    AX_Printout::ComputePageSize(PrinterMetrics{{122, 122}, {1000, 1000}, {100, 100}}, 96,
                                 wxPoint(50, 0), wxPoint(50, 0));
    EXPECT_EQ(Prepared(1000, 1000)->GetPageCount(), 0);
}

// The canvas draws nothing outside its paint events: the drawing is measured
// the same while its window is hidden.
TEST_F(PrintoutTest, MeasuresTheDrawingWithoutTheScreen)
{
    // The window is hidden and pending events are run before measuring, so the sizes below cannot
    // come from a paint of the visible canvas.
    frame->Hide();
    wxYield();
    Reach(700, 300);
    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = true; });
    const auto printout = Prepared(1000, 1000);
    EXPECT_EQ(printout->GetDrawingWidth(), 704);
    EXPECT_EQ(printout->GetDrawingHeight(), 304);
    EXPECT_EQ(printout->GetPageCount(), 1);
}

TEST_F(PrintoutTest, PageInfoOfFitToPageIsPageZeroOnly)
{
    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = true; });
    auto printout = Prepared(1000, 1000);
    // Starting at -1 makes a value that GetPageInfo fails to write stand out from a genuine 0.
    int minPage = -1, maxPage = -1, from = -1, to = -1;
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    // The maximum is 1, yet from and to are both 0, so the range to print holds page zero alone.
    EXPECT_EQ((std::vector<int>{minPage, maxPage, from, to}), (std::vector<int>{0, 1, 0, 0}));

    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = false; });
    // 2504 units over tiles of 1000 make three columns in one row, and the numbering now starts at
    // 1 instead of 0.
    Reach(2500, 100);
    // The printout is prepared afresh because the settings and the drawing have both changed since
    // the first one.
    printout = Prepared(1000, 1000);
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ((std::vector<int>{minPage, maxPage, from, to}), (std::vector<int>{1, 3, 1, 3}));
}

// --- the page size of the page setup ---

TEST_F(PrintoutTest, PageSizeBeforeAnyPageSetupIs50By50)
{
    // The page size belongs to the class and not to a printout, so this test holds only while no
    // size computed by an earlier test is still in place.
    int width = 0;
    int height = 0;
    AX_Printout::GetPageSize(width, height);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 50);
}

TEST_F(PrintoutTest, PageSetupGivesThePageInDiagramUnits)
{
    // A4 portrait at 300 dpi (2480 x 3508 pixels), margins of 10 mm: the
    // screen's 96 + 26 dots per inch make one unit 300 / 122 pixels.
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxPORTRAIT);
    wxPageSetupDialogData setup(data);
    setup.SetMarginTopLeft(wxPoint(10, 10));
    setup.SetMarginBottomRight(wxPoint(10, 10));
    // The resolution comes from the scripted print seam, so the expected numbers do not depend on
    // an installed printer.
    dialogs.printerPPI = 300;
    AX_Printout::ComputePageSize(data, setup);
    int width = 0;
    int height = 0;
    AX_Printout::GetPageSize(width, height);
    // 2480 x 122 / 300 = 1008, less twice the margin of 118 px = 47 units.
    EXPECT_EQ(width, 1008 - 2 * 47);
    // Fractions are cut, not rounded: 3508 x 122 / 300 = 1426.6 gives 1426, and the margin's 118 x
    // 122 / 300 = 47.99 gives 47. The margin is cut before it is doubled, so 94 is taken off and
    // not 95.
    EXPECT_EQ(height, 1426 - 2 * 47);

    // No printer: nothing changes.
    dialogs.printerPPI = 0;
    // The margin is changed first so that a recomputed width would differ from the earlier 914. An
    // equal width therefore shows that the old size was kept.
    setup.SetMarginTopLeft(wxPoint(0, 0));
    AX_Printout::ComputePageSize(data, setup);
    AX_Printout::GetPageSize(width, height);
    EXPECT_EQ(width, 1008 - 2 * 47);
}

// The page breaks on screen: where printed pages end at the print zoom.
struct BreakCase
{
    int printZoom;
    // Start and end points in drawing order, vertical breaks before horizontal ones. The vectors
    // are compared element by element, so the order matters.
    std::vector<std::pair<wxPoint, wxPoint>> lines;
};

class PageBreaks : public PrintoutTest, public ::testing::WithParamInterface<BreakCase>
{
};

TEST_P(PageBreaks, DashedLinesWhereThePagesEnd)
{
    m_settings.showPHints = true;
    // At 122 dpi and with no margins one pixel is one unit, so the page is 600 x 800 before the
    // print zoom is applied.
    AX_Printout::ComputePageSize(PrinterMetrics{{122, 122}, {600, 800}, {100, 100}}, 96,
                                 wxPoint(0, 0), wxPoint(0, 0));
    // The percent goes through the same three steps as in the zoom test: 75 counts as 0.68, and
    // 600 / 0.68 = 882 and 800 / 0.68 = 1176 are the page on screen.
    SetDiagram([](AX_DiagramRec& settings) { settings.printZoom = GetParam().printZoom; });
    ShapeRecordingDC dc;
    Document().Redraw(dc);
    std::vector<std::pair<wxPoint, wxPoint>> lines;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == ShapeDrawOp::Kind::Line && op.pen.GetStyle() == wxPENSTYLE_SHORT_DASH)
            lines.emplace_back(op.points[0], op.points[1]);
    EXPECT_EQ(lines, GetParam().lines);

    // None while printing or exporting, and none for a fitted diagram.
    ::SetExportMode(true);
    // Both redraws below record into this one context, so the closing loop checks the export case
    // and the fitted case together.
    ShapeRecordingDC output;
    Document().Redraw(output);
    ::SetExportMode(false);
    // Export mode is already off again here. Left on, it would suppress the lines by itself and
    // the fitted case would prove nothing.
    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = true; });
    Document().Redraw(output);
    for (const ShapeDrawOp& op : output.Ops())
        EXPECT_NE(op.pen.GetStyle(), wxPENSTYLE_SHORT_DASH);
}

using Line = std::pair<wxPoint, wxPoint>;
// The breaks run on until the diagram is covered: at 100 % a width of 800 needs verticals at 600
// and 1200, while at 68 % one at 882 is enough. The lines reach 10 units past the last break in
// the other direction, as in 1600 + 10 = 1610.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageBreaks,
    ::testing::Values(
        // 600 x 800 on the 800 x 1100 of a new diagram.
        BreakCase{100, {Line{{600, 0}, {600, 1610}}, Line{{1200, 0}, {1200, 1610}},
                        Line{{0, 800}, {1210, 800}}, Line{{0, 1600}, {1210, 1600}}}},
        // At 68 %: pages of 882 x 1176.
        BreakCase{75, {Line{{882, 0}, {882, 1186}}, Line{{0, 1176}, {892, 1176}}}}),
    [](const auto& info) { return std::to_string(info.param.printZoom); });

// --- the header ---

TEST_F(PrintoutTest, TwoTilesNumberTheirPagesAfterTheDate)
{
    // The drawing is 1504 wide, so tiles of 999 give two pages, the second 505 wide.
    Reach(1500, 100);
    dialogs.printerPPI = 122;
    // The print dialog's default paper at 122 dpi is far wider than 1,000:
    // the page setup decides the tile, so make the paper small.
    const std::vector<wxString> texts = [&] {
        // The lambda keeps the printout and the printer local. The recorded texts outlive them
        // because they are read from the print seam.
        AX_Printout printout(view);
        wxPrintData paper;
        paper.SetPaperId(wxPAPER_NONE);
        paper.SetPaperSize(wxSize(208, 400));  // 999 x 1,921 pixels
        wxPrintDialogData data(paper);
        AX_Printer printer(&data);
        EXPECT_TRUE(printer.Print(nullptr, &printout, false));
        return Texts(dialogs.printed);
    }();
    // Looked up through the model's own function, so the expected text follows a change of the
    // abbreviation.
    const wxString kind = DiagramKindAbbreviation(1);
    EXPECT_EQ(texts, (std::vector<wxString>{"KORVANTA 6.1 -- Shop", "Diagram: [" + kind + "] Main",
                                            Today() + "  Page 1/2", "KORVANTA 6.1 -- Shop",
                                            "Diagram: [" + kind + "] Main", Today() + "  Page 2/2"}));
}

TEST_F(PrintoutTest, OnePageShowsNoPageNumber)
{
    Reach(300, 100);
    // An unfitted drawing on a single tile and a fitted one take different page numbers, 1 and 0,
    // but both must leave out the "Page" part.
    for (bool fit : {false, true}) {
        SetDiagram([fit](AX_DiagramRec& settings) { settings.fitToPage = fit; });
        const std::vector<wxString> texts = PrintedTexts();
        // Three header lines and nothing else; the count also guards the access to the third
        // entry.
        ASSERT_EQ(texts.size(), 3u) << fit;
        EXPECT_EQ(texts[2], Today()) << fit;
    }
}

struct HeaderCase
{
    const char* tag;  // the root's "prn_header", null for none
    const char* firstLine;
};

class HeaderLine : public PrintoutTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(HeaderLine, FirstLineIsTheModelAloneOnlyForSimple)
{
    // With a null tag the root is left untouched, which tests the default and not an empty value.
    if (GetParam().tag)
        Root()->SetTag("prn_header", GetParam().tag);
    Reach(100, 100);
    const std::vector<wxString> texts = PrintedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], GetParam().firstLine);
}

// Just "simple" drops the product name. A missing tag gives the same line as "full".
INSTANTIATE_TEST_SUITE_P(Cases, HeaderLine,
                         ::testing::Values(HeaderCase{"simple", "Shop"},
                                           HeaderCase{"full", "KORVANTA 6.1 -- Shop"},
                                           HeaderCase{nullptr, "KORVANTA 6.1 -- Shop"}));

TEST_F(PrintoutTest, HeaderRuleRunsUnderTheSecondLine)
{
    Reach(100, 100);
    // Called for its side effect: the returned texts are dropped and the recorded drawing
    // operations are examined instead.
    PrintedTexts();
    // Both pointers refer into the recorded list, so they must not be used after another printing
    // changes it.
    const ShapeDrawOp* second = nullptr;
    const ShapeDrawOp* rule = nullptr;
    for (const ShapeDrawOp& op : dialogs.printed) {
        if (op.kind == ShapeDrawOp::Kind::Text && op.text.StartsWith("Diagram:"))
            second = &op;
        if (op.kind == ShapeDrawOp::Kind::Line && op.pen.GetColour() == *wxBLACK)
            rule = &op;
    }
    ASSERT_TRUE(second && rule);
    // The positions build on one another from the first line at y = 36. With a text height of 15
    // the second line would start at 36 + 15 + 2 = 53 and the rule at 53 + 15 + 2 = 70.
    EXPECT_EQ(second->points[0], wxPoint(60, 36 + second->size.y + 2));
    EXPECT_EQ(rule->points[0], wxPoint(60, second->points[0].y + second->size.y + 2));
    EXPECT_EQ(rule->points[1].y, rule->points[0].y);
    EXPECT_GT(rule->points[1].x, 60);
}

TEST_F(PrintoutTest, CornerMarksPointIntoTheTile)
{
    Reach(100, 100);
    PrintedTexts();
    std::vector<std::pair<wxPoint, wxPoint>> marks;
    for (const ShapeDrawOp& op : dialogs.printed)
        if (op.kind == ShapeDrawOp::Kind::Line && op.pen.GetColour() == *wxLIGHT_GREY)
            marks.emplace_back(op.points[0], op.points[1]);
    // Two lines at each of four corners. The assertion also protects the access to index 7.
    ASSERT_EQ(marks.size(), 8u);
    // The tile is the whole drawing: 104 x 104 at the origin.
    EXPECT_EQ(marks[0], std::make_pair(wxPoint(0, 0), wxPoint(40, 0)));
    // A mark starts at its corner and runs 40 units inwards: down from the top right here, and up
    // to 104 - 40 = 64 from the bottom right in the last one.
    EXPECT_EQ(marks[3], std::make_pair(wxPoint(104, 0), wxPoint(104, 40)));
    EXPECT_EQ(marks[7], std::make_pair(wxPoint(104, 104), wxPoint(104, 64)));

    SetDiagram([](AX_DiagramRec& settings) { settings.showRectangle = false; });
    // Printing again is needed for the setting to show, and the loop relies on the recording no
    // longer holding the marks of the first run.
    PrintedTexts();
    for (const ShapeDrawOp& op : dialogs.printed)
        EXPECT_FALSE(op.kind == ShapeDrawOp::Kind::Line && op.pen.GetColour() == *wxLIGHT_GREY);
}

TEST_F(PrintoutTest, TitleIsTheProductAndTheDiagramsName)
{
    Document().SetName("Overview");
    AX_Printout printout(view);
    EXPECT_EQ(printout.DocumentTitle(), "Korvanta - Overview");
    // Without a view the name part is empty but the product and the separator stay.
    AX_Printout withoutView(nullptr);
    EXPECT_EQ(withoutView.DocumentTitle(), "Korvanta - ");
}

TEST_F(PrintoutTest, ScaleNeverFallsBelowATenth)
{
    auto printout = Prepared(10000, 10000);
    // Fitting 10000 units onto 10 pixels would give a scale near 0.001, far below the lower limit.
    ShapeRecordingDC tiny(wxSize(10, 10));
    printout->SetDC(&tiny);
    printout->ScaleToPage(&tiny);
    EXPECT_DOUBLE_EQ(printout->GetScale(), 0.1);
    // The context is declared after the printout and so is destroyed first; taking the pointer
    // back keeps the printout from holding a dead one.
    printout->SetDC(nullptr);
}

TEST_F(PrintoutTest, DrawPageWithoutContextOrViewSaysSo)
{
    // The two halves isolate one cause each: first a view without a context, then a context
    // without a view.
    prompt.ExpectMessage("Cannot access drawing context.", "Problem");
    AX_Printout printout(view);
    printout.DrawPage(nullptr, 1);
    prompt.ExpectMessage("Cannot access diagram view or diagram.", "Problem");
    AX_Printout withoutView(nullptr);
    ShapeRecordingDC dc;
    withoutView.DrawPage(&dc, 1);
    // In wxWidgets a false result from OnPrintPage cancels the print job, so a missing view ends
    // the printing and does not produce blank pages.
    EXPECT_FALSE(withoutView.OnPrintPage(1));
    prompt.VerifyAndClear();
}

// --- the printer ---

class PrinterTest : public PrintoutTest
{
protected:
    // Prints with the print dialog over a page setup of A4 portrait.
    bool PrintWithDialog()
    {
        // A fresh printout and printer for each call, so calling it twice in one test carries over
        // only what the classes and the print seam keep.
        AX_Printout printout(view);
        wxPrintData setup;
        setup.SetPaperId(wxPAPER_A4);
        setup.SetOrientation(wxPORTRAIT);
        wxPrintDialogData data(setup);
        AX_Printer printer(&data);
        const bool printed = printer.Print(nullptr, &printout, true);
        // Copied before the local printer goes away, and also when nothing was printed, so a test
        // can look at the user's choice in either case.
        chosen = printer.GetPrintDialogData().GetPrintData();
        return printed;
    }
    wxPrintData chosen;
};

TEST_F(PrinterTest, SamePaperAndOrientationPrintAtOnce)
{
    Reach(100, 100);
    // An empty expectation stands for a dialog that is confirmed with nothing changed.
    dialogs.ExpectPrintDialog({});
    EXPECT_TRUE(PrintWithDialog());
    EXPECT_EQ(dialogs.printings, 1);
    EXPECT_EQ(AX_Printer::GetLastError(), wxPRINTER_NO_ERROR);
}

TEST_F(PrinterTest, LandscapeOverAPortraitSetupAsksAndRetriesWithLandscape)
{
    Reach(100, 100);
    // The answers are used in order: the first switches to landscape, the second confirms
    // unchanged. Because the retry compares with the adjusted settings, the second answer no
    // longer differs and the question comes only once.
    dialogs.ExpectPrintDialog({true, wxLANDSCAPE, {}}).ExpectPrintDialog({});
    prompt.ExpectMessage(
        "Printer settings differ from page settings. Retry with adjusted page settings?",
        "Confirmation", wxYES);
    EXPECT_TRUE(PrintWithDialog());
    ASSERT_EQ(dialogs.dialogsOpenedWith.size(), 2u);
    EXPECT_EQ(dialogs.dialogsOpenedWith[0].GetOrientation(), wxPORTRAIT);
    // The second dialog opens with what the user chose in the first.
    EXPECT_EQ(dialogs.dialogsOpenedWith[1].GetOrientation(), wxLANDSCAPE);
    // Two dialogs but one printing: the attempt that led to the question printed nothing.
    EXPECT_EQ(dialogs.printings, 1);
    EXPECT_EQ(chosen.GetOrientation(), wxLANDSCAPE);
    prompt.VerifyAndClear();
}

TEST_F(PrinterTest, DecliningTheRetryPrintsNothingAndIsNoError)
{
    Reach(100, 100);
    // The orientation is left alone here, so a different paper is enough to raise the question.
    dialogs.ExpectPrintDialog({true, {}, wxPAPER_LETTER});
    prompt.ExpectMessage(
        "Printer settings differ from page settings. Retry with adjusted page settings?",
        "Confirmation", wxNO);
    EXPECT_FALSE(PrintWithDialog());
    EXPECT_EQ(dialogs.printings, 0);
    // Print returns false here just as it does after a failure, so a caller has to read the last
    // error to tell the two apart.
    EXPECT_EQ(AX_Printer::GetLastError(), wxPRINTER_NO_ERROR);
    prompt.VerifyAndClear();
}

TEST_F(PrinterTest, CancelledDialogAndMissingPrinterAreTold)
{
    Reach(100, 100);
    dialogs.ExpectPrintDialog({false, {}, {}});
    EXPECT_FALSE(PrintWithDialog());
    EXPECT_EQ(AX_Printer::GetLastError(), wxPRINTER_CANCELLED);

    // No dialog is expected for this attempt. Its result replaces the cancelled state of the first
    // one, since the last error is kept by the class.
    dialogs.printerPPI = 0;
    EXPECT_FALSE(PrintWithDialog());
    EXPECT_EQ(AX_Printer::GetLastError(), wxPRINTER_ERROR);
    EXPECT_EQ(dialogs.printings, 0);

    // A null printout is reported as an error in the same way as a missing printer.
    AX_Printer printer;
    EXPECT_FALSE(printer.Print(nullptr, nullptr, false));
    EXPECT_EQ(AX_Printer::GetLastError(), wxPRINTER_ERROR);
}

TEST_F(PrinterTest, FitToPagePrintsPageZeroOnce)
{
    // 5004 units in both directions would spread over many tiles if the diagram were not fitted.
    Reach(5000, 5000);
    SetDiagram([](AX_DiagramRec& settings) { settings.fitToPage = true; });
    const std::vector<wxString> texts = PrintedTexts();
    // The header is drawn once per page, so counting its "Diagram:" lines counts the printed
    // pages.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const wxString& text) { return text.StartsWith("Diagram:"); }),
              1);
}

// A printout of three pages that raises the printer's abort flag while
// its first page prints.
class AbortingPrintout : public wxPrintout
{
public:
    bool OnPrintPage(int page) override
    {
        printed.push_back(page);
        if (page == 1)
            wxPrinterBase::sm_abortIt = true;
        // Page 1 still reports success, so the stop can only come from the flag and not from a
        // failed page.
        return true;
    }
    // Three pages are on offer, so without the flag pages 2 and 3 would follow.
    bool HasPage(int page) override { return page >= 1 && page <= 3; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override
    {
        *minPage = *from = 1;
        *maxPage = *to = 3;
    }
    std::vector<int> printed;
};

TEST_F(PrinterTest, AbortFlagStopsBetweenPages)
{
    AbortingPrintout printout;
    wxPrintDialogData data;
    AX_Printer printer(&data);
    EXPECT_FALSE(printer.Print(nullptr, &printout, false));
    // The page in progress is finished and the next one is never asked for.
    EXPECT_EQ(printout.printed, std::vector<int>{1});
    // An abort ends in the same state as a cancelled dialog, not in an error.
    EXPECT_EQ(AX_Printer::GetLastError(), wxPRINTER_CANCELLED);
}

TEST_F(PrinterTest, ReportedErrorsAreTitledPrintingError)
{
    prompt.ExpectMessage("Out of paper", "Printing error");
    // The message text is passed on unchanged; the title is supplied by the printer class.
    AX_Printer().ReportError(nullptr, nullptr, "Out of paper");
    prompt.VerifyAndClear();
}

} // namespace
} // namespace kv_test_i22
