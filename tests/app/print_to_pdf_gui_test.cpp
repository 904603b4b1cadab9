// Printing as a user prints into a PDF file: the toolkit's own print dialog
// with its file printer chosen, the program's printout on the toolkit's
// printer context. The file is read back with the PDF tools: every page
// carries both header lines, and each shape's text is on its page, with the
// diagram's frame label on the first.

#include "ShellFixture.h"
#include "DiagramRunHelpers.h"
#include "HtmlCheck.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_Printout.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "shapes/AX_ElementShape.h"
#include "support/ToolkitPrintToFile.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sstream>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// The text of each page of a PDF file, as the PDF tools read it.
std::vector<wxString> PdfPages(const wxString& pdf)
{
    std::string text;
    const int status = doctest::RunCapturing(
        {"timeout", "120", "pdftotext", "-enc", "UTF-8", std::string(pdf.utf8_str()), "-"}, text);
    EXPECT_EQ(status, 0) << "pdftotext failed (tools/setup.sh installs poppler-utils)\n" << text;
    std::vector<wxString> pages;
    std::istringstream stream(text);
    std::string page;
    while (std::getline(stream, page, '\f'))
        pages.push_back(wxString::FromUTF8(page));
    // The tools end the last page with a form feed too.
    if (!pages.empty() && pages.back().Strip(wxString::both).empty())
        pages.pop_back();
    return pages;
}

wxString ShapeName(wxShape* shape)
{
    auto* element = dynamic_cast<AX_ElementShape*>(shape);
    return element && element->GetMetaElement() ? element->GetMetaElement()->GetName() : wxString();
}

class PrintToPdf : public Shell
{
protected:
    AX_Diagram* OpenOrders()
    {
        return NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    }
    // Print from the main window's menu through the toolkit's dialog into
    // the file; the pages' texts.
    std::vector<wxString> PrintedPages(const wxString& pdf)
    {
        kvtest::ToolkitPrintToFile answer(pdf);
        answer.Prepare(*DiagramManager()->GetPrintData());
        SendMenu(Frame(), CommandId::kPrint);
        EXPECT_EQ(answer.Printed(), 1);
        EXPECT_EQ(answer.TimedOut(), 0);
        EXPECT_TRUE(wxFileName::FileExists(pdf)) << pdf;
        return PdfPages(pdf);
    }
    void ExpectModelQuestionAtEnd()
    {
        ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model",
                                  wxNO);
    }
};

TEST_F(PrintToPdf, EveryPageCarriesTheHeaderAndItsShapesTexts)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = OpenOrders();
    ASSERT_TRUE(diagram);
    // Two classes a page width apart: two pages at the print zoom of 100 %.
    wxShape* near = PlaceWithTool(diagram, InsertId::kClass, 200, 200);
    wxShape* far = PlaceWithTool(diagram, InsertId::kClass, 1600, 200);
    ASSERT_TRUE(near && far);
    const wxString nearName = ShapeName(near);
    const wxString farName = ShapeName(far);
    ASSERT_FALSE(nearName.empty());
    ASSERT_NE(nearName, farName);

    const std::vector<wxString> pages = PrintedPages(m_home.File("Orders.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    const wxString modelName = MModel::Current()->GetProperties().modelName;
    const wxString secondLine =
        wxString::Format("Diagram: [%s] Orders", DiagramKindAbbreviation(DiagramKind::Class));
    for (size_t index = 0; index < pages.size(); ++index) {
        const wxString& page = pages[index];
        SCOPED_TRACE(page);
        EXPECT_TRUE(page.Contains("KORVANTA 6.1 -- " + modelName));
        EXPECT_TRUE(page.Contains(secondLine));
        EXPECT_TRUE(page.Contains(wxString::Format("Page %zu/2", index + 1)));
    }
    const wxString frameLabel = DiagramKindAbbreviation(DiagramKind::Class) + " Orders";
    EXPECT_TRUE(pages[0].Contains(frameLabel));
    EXPECT_TRUE(pages[0].Contains(nearName));
    EXPECT_FALSE(pages[0].Contains(farName));
    EXPECT_TRUE(pages[1].Contains(farName));
    ExpectModelQuestionAtEnd();
}

// Fit to page prints page 0 alone: both lines of the header without a page
// number, the frame label and every shape's text on the one sheet.
TEST_F(PrintToPdf, FitToPagePrintsEverythingOnOneSheet)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = OpenOrders();
    ASSERT_TRUE(diagram);
    wxShape* near = PlaceWithTool(diagram, InsertId::kClass, 200, 200);
    wxShape* far = PlaceWithTool(diagram, InsertId::kClass, 1600, 900);
    ASSERT_TRUE(near && far);
    AX_DiagramRec settings;
    diagram->GetSettings(settings);
    settings.fitToPage = true;
    diagram->SetSettings(settings);

    const std::vector<wxString> pages = PrintedPages(m_home.File("Fitted.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const wxString& page = pages[0];
    const wxString kind = DiagramKindAbbreviation(DiagramKind::Class);
    EXPECT_TRUE(page.Contains("KORVANTA 6.1 -- " + MModel::Current()->GetProperties().modelName));
    EXPECT_TRUE(page.Contains("Diagram: [" + kind + "] Orders"));
    EXPECT_FALSE(page.Contains("Page "));
    EXPECT_TRUE(page.Contains(kind + " Orders"));
    EXPECT_TRUE(page.Contains(ShapeName(near)));
    EXPECT_TRUE(page.Contains(ShapeName(far)));
    ExpectModelQuestionAtEnd();
}

} // namespace
} // namespace shelltest
