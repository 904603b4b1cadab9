// The main window's print and help commands on the real program: Page Setup
// keeps what the user chose for the next run, Print prints the current
// diagram through the print dialog and tells of a printer problem, Print
// Preview opens its window on the diagram, and Help Contents and UML Element
// Reference open the program's own help book.

#include "ShellFixture.h"
#include "DiagramRunHelpers.h"

#include "app/AX_HelpController.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_PrintPreview.h"
#include "diagrams/AX_Printout.h"
#include "model/AX_TagPacker.h"
#include "support/ScriptedPrintDialogs.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/filesys.h>

#include <memory>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

class PrintCommands : public Shell
{
protected:
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<AX_PreviewFrame*>(window))
                window->Close(true);
        wxYield();
        Shell::TearDown();
    }
    AX_Diagram* OpenOrders()
    {
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
        if (diagram) {
            SendMenu(diagram->GetDiagramView()->GetFrame(), CommandId::kInsertNote);
            diagram->GetDiagramView()->OnCanvasLeftClick(100, 100, 0);
        }
        return diagram;
    }
    void ExpectModelQuestionAtEnd()
    {
        ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model",
                                  wxNO);
    }
    kvtest::ScriptedPrintDialogs dialogs;
};

TEST_F(PrintCommands, PageSetupIsKeptAndSizesThePages)
{
    ASSERT_TRUE(StartQuietly());
    dialogs.printerPPI = 300;
    dialogs.ExpectPageSetup([](wxPageSetupDialogData& data) {
        wxPrintData paper = data.GetPrintData();
        paper.SetPaperId(wxPAPER_A4);
        paper.SetOrientation(wxLANDSCAPE);
        data.SetPrintData(paper);
        data.SetMarginTopLeft(wxPoint(10, 12));
        data.SetMarginBottomRight(wxPoint(14, 16));
    });
    SendMenu(Frame(), CommandId::kPageSetup);
    int width = 0;
    int height = 0;
    AX_Printout::GetPageSize(width, height);
    EXPECT_GT(width, height);  // landscape
    const wxString kept = DiagramManager()->SavePageSetup();
    AX_TagPacker packer;
    packer.Parse(kept);
    bool landscape = false;
    int paper = 0, left = 0, right = 0, top = 0, bottom = 0;
    packer.GetBool("landscape", landscape);
    packer.GetInt("paper", paper);
    packer.GetInt("ml", left);
    packer.GetInt("mr", right);
    packer.GetInt("mt", top);
    packer.GetInt("mb", bottom);
    EXPECT_TRUE(landscape);
    EXPECT_EQ(paper, static_cast<int>(wxPAPER_A4));
    EXPECT_EQ((std::vector<int>{left, right, top, bottom}), (std::vector<int>{10, 14, 12, 16}));

    // A cancelled page setup changes nothing.
    dialogs.ExpectPageSetup(nullptr);
    SendMenu(Frame(), CommandId::kPageSetup);
    EXPECT_EQ(DiagramManager()->SavePageSetup(), kept);
}

TEST_F(PrintCommands, PrintPrintsTheCurrentDiagram)
{
    ASSERT_TRUE(StartQuietly());
    ASSERT_TRUE(OpenOrders());
    dialogs.ExpectPrintDialog({});
    SendMenu(Frame(), CommandId::kPrint);
    EXPECT_EQ(dialogs.printings, 1);
    bool header = false;
    for (const ShapeDrawOp& op : dialogs.printed)
        header = header || (op.kind == ShapeDrawOp::Kind::Text && op.text.EndsWith("] Orders"));
    EXPECT_TRUE(header);
    ExpectModelQuestionAtEnd();
}

TEST_F(PrintCommands, PrinterProblemIsTold)
{
    ASSERT_TRUE(StartQuietly());
    ASSERT_TRUE(OpenOrders());
    dialogs.printerPPI = 0;
    ThePrompt().ExpectMessage(
        "A printing problem occurred.\nCheck the status and settings of the printer", "Print");
    SendMenu(Frame(), CommandId::kPrint);
    ThePrompt().VerifyAndClear();
    // A cancelled dialog is no problem.
    dialogs.printerPPI = 300;
    dialogs.ExpectPrintDialog({false, {}, {}});
    SendMenu(Frame(), CommandId::kPrint);
    EXPECT_EQ(dialogs.printings, 0);
    ExpectModelQuestionAtEnd();
}

TEST_F(PrintCommands, PrintPreviewOpensItsWindowOnTheDiagram)
{
    ASSERT_TRUE(StartQuietly());
    ASSERT_TRUE(OpenOrders());
    SendMenu(Frame(), CommandId::kPrintPreview);
    wxYield();
    AX_PreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<AX_PreviewFrame*>(window))
            preview = found;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetStatusBar()->GetStatusText(0), "Page 1 of 1");
    preview->Close(true);
    wxYield();
    ExpectModelQuestionAtEnd();
}

TEST_F(PrintCommands, PreviewWithoutAPrinterSaysSo)
{
    ASSERT_TRUE(StartQuietly());
    ASSERT_TRUE(OpenOrders());
    dialogs.printerPPI = 0;
    ThePrompt().ExpectMessage(
        "Problem occurred in previewing.\nVerify the settings on your current printer.", "Problem");
    SendMenu(Frame(), CommandId::kPrintPreview);
    ThePrompt().VerifyAndClear();
    ExpectModelQuestionAtEnd();
}

// --- help ---

class HelpCommands : public Shell
{
protected:
    void TearDown() override
    {
        if (AX_HelpController* help = Help())
            help->CloseHelpFrame();
        wxYield();
        Shell::TearDown();
    }
    AX_HelpController* Help() const
    {
        return m_shell ? m_shell->GetServices()->GetHelpController() : nullptr;
    }
    wxString OpenedPageTitle()
    {
        AX_HelpController* help = Help();
        if (!help || !help->GetHelpWindow() || !help->GetHelpWindow()->GetHtmlWindow())
            return wxString();
        return help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle();
    }
    // The top-level windows that are help frames and not being deleted.
    static int OpenHelpFrames(AX_HelpController* help)
    {
        int open = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (!window->IsBeingDeleted() && window == help->GetHelpFrame())
                ++open;
        return open;
    }
};

TEST_F(HelpCommands, ContentsAndElementReferenceOpenTheHelpBook)
{
    ASSERT_TRUE(StartQuietly());
    SendMenu(Frame(), CommandId::kHelpContents);
    wxYield();
    AX_HelpController* help = Help();
    ASSERT_TRUE(help->GetHelpFrame());
    EXPECT_TRUE(help->GetHelpFrame()->IsShown());
    EXPECT_EQ(help->GetHelpFrame()->GetSize(),
              wxSize(AX_HelpController::kFrameWidth, AX_HelpController::kFrameHeight));
    // The toolkit's own help frame is never made.
    EXPECT_FALSE(help->GetFrame());
    // The help window fills the frame.
    EXPECT_EQ(help->GetHelpWindow()->GetParent(), help->GetHelpFrame());
    EXPECT_EQ(help->GetHelpWindow()->GetSize(), help->GetHelpFrame()->GetClientSize());
    EXPECT_EQ(OpenedPageTitle(), "Korvanta Help");

    SendMenu(Frame(), CommandId::kElementReference);
    wxYield();
    EXPECT_EQ(OpenedPageTitle(), "UML Element Reference");
    EXPECT_EQ(OpenHelpFrames(help), 1);
}

// Help opened from a main window that stands low and far right on the
// screen lies whole on the screen, moved up and left as far as it needs.
TEST_F(HelpCommands, HelpFromALowMainWindowLiesWholeOnTheScreen)
{
    ASSERT_TRUE(StartQuietly());
    const wxRect screen = wxDisplay(0u).GetClientArea();
    Frame()->SetSize(screen.GetRight() - 500, screen.GetBottom() - 300, 800, 600);
    wxYield();
    SendMenu(Frame(), CommandId::kHelpContents);
    wxYield();
    AX_HelpController* help = Help();
    ASSERT_TRUE(help->GetHelpFrame());
    const wxRect place = help->GetHelpFrame()->GetRect();
    EXPECT_TRUE(screen.Contains(place)) << place.x << "," << place.y << " " << place.width << "x"
                                        << place.height;
    EXPECT_EQ(place.GetBottomRight(), screen.GetBottomRight());
}

// The user closes the help frame and opens help again, at once and after
// the frame is gone: each time one frame opens with the book in it.
TEST_F(HelpCommands, ClosedHelpOpensAgain)
{
    ASSERT_TRUE(StartQuietly());
    AX_HelpController* help = Help();
    SendMenu(Frame(), CommandId::kHelpContents);
    wxYield();
    wxFrame* first = help->GetHelpFrame();
    ASSERT_TRUE(first);

    // Closed as the window manager closes it, reopened before the closed
    // frame is deleted.
    first->Close();
    EXPECT_FALSE(help->GetHelpFrame());
    EXPECT_FALSE(help->GetHelpWindow());
    SendMenu(Frame(), CommandId::kElementReference);
    wxYield();
    ASSERT_TRUE(help->GetHelpFrame());
    EXPECT_TRUE(help->GetHelpFrame()->IsShown());
    EXPECT_EQ(OpenedPageTitle(), "UML Element Reference");
    EXPECT_EQ(OpenHelpFrames(help), 1);
    // The closed frame's deletion leaves the new window in place.
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(help->GetHelpWindow());
    EXPECT_EQ(help->GetHelpWindow()->GetParent(), help->GetHelpFrame());

    // Closed again and reopened once the frame is gone.
    help->GetHelpFrame()->Close();
    wxYield();
    wxTheApp->ProcessIdle();
    SendMenu(Frame(), CommandId::kHelpContents);
    wxYield();
    ASSERT_TRUE(help->GetHelpFrame());
    EXPECT_TRUE(help->GetHelpFrame()->IsShown());
    EXPECT_EQ(OpenedPageTitle(), "Korvanta Help");
    EXPECT_EQ(OpenHelpFrames(help), 1);
}

// Closing the main window with help open closes the help frame, and the
// program ends cleanly with the controller gone.
TEST_F(HelpCommands, MainWindowClosingClosesHelp)
{
    ASSERT_TRUE(StartQuietly());
    SendMenu(Frame(), CommandId::kHelpContents);
    wxYield();
    AX_HelpController* help = Help();
    wxFrame* frame = help->GetHelpFrame();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->ShouldPreventAppExit());
    CloseFrame();
    EXPECT_FALSE(help->GetHelpFrame());
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_TRUE(window != frame || window->IsBeingDeleted());
    Shutdown();
}

// A controller that goes while its frame is open takes the frame with it.
TEST_F(HelpCommands, ControllerGoingWithHelpOpenDeletesTheFrame)
{
    ASSERT_TRUE(StartQuietly());
    const wxHtmlBookRecArray& books = Help()->GetHelpData()->GetBookRecArray();
    ASSERT_EQ(books.size(), 1u);
    const size_t before = wxTopLevelWindows.size();
    {
        AX_HelpController own(wxHF_DEFAULT_STYLE & ~wxHF_INDEX);
        ASSERT_TRUE(own.AddBook(wxFileName(books[0].GetBookFile())));
        EXPECT_TRUE(own.ShowContents());
        wxYield();
        ASSERT_TRUE(own.GetHelpFrame());
        EXPECT_EQ(wxTopLevelWindows.size(), before + 1);
    }
    EXPECT_EQ(wxTopLevelWindows.size(), before);
}

// Every page the book names is there and every contents entry leads to a
// page of the book, so no help link ends on a missing file.
TEST_F(HelpCommands, BookHasAPagePerDiagramKindAndCommandGroup)
{
    ASSERT_TRUE(StartQuietly());
    wxHtmlHelpData* data = m_shell->GetServices()->GetHelpController()->GetHelpData();
    ASSERT_EQ(data->GetBookRecArray().size(), 1u);
    std::vector<wxString> titles;
    const wxHtmlHelpDataItems& contents = data->GetContentsArray();
    for (size_t index = 0; index < contents.size(); ++index) {
        const wxHtmlHelpDataItem& item = contents[index];
        titles.push_back(item.name);
        std::unique_ptr<wxFSFile> page(wxFileSystem().OpenFile(item.GetFullPath()));
        EXPECT_TRUE(page) << item.page;
    }
    for (int kind = DiagramKind::Class; kind <= DiagramKind::Profile; ++kind)
        EXPECT_NE(std::find(titles.begin(), titles.end(), DiagramKindName(kind)), titles.end())
            << DiagramKindName(kind);
    for (const char* group : {"Models and the File menu", "Diagrams and the Diagram menu",
                              "Editing on a diagram and the Edit menu", "The View menu",
                              "Code, interchange and the Tools menu", "Printing diagrams",
                              "UML Element Reference"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), group), titles.end()) << group;
}

} // namespace
} // namespace shelltest
