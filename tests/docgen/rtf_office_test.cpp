// The RTF report read by an office suite: headless LibreOffice Writer converts
// the documents to PDF, and the PDF's text and pictures are read back with
// the poppler tools. Both documents go through one conversion to keep the
// suite's start-up to once.

#include "DocgenFixture.h"
#include "HtmlCheck.h"
#include "docgen/AX_RTFDocGenerator.h"
#include "docgen/IDiagramPictureSource.h"
#include "docgen/KvIcon.h"
#include "model/AX_ConfigRec.h"
#include "platform/Clock.h"

#include <wx/filefn.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace kvtest {

// Runs a program (with a time limit); its output, and a failure of the test
// when it does not end well.
std::string RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"timeout", "300"});
    std::string output;
    const int status = doctest::RunCapturing(arguments, output);
    EXPECT_EQ(status, 0) << arguments[2] << " failed (is it installed?)\n" << output;
    return output;
}

// Converts the RTF files to PDF files of the same names in `outDirectory`,
// with a user profile of the test's own under the build tree. The tests run
// in parallel, and a second office process started on a profile in use
// hands its files to the first one and ends without converting them.
void ConvertToPdf(const std::vector<wxString>& files, const wxString& outDirectory)
{
    const std::string profile = std::string(KV_OFFICE_PROFILE_DIR) + "/" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> arguments = {
        "soffice", "--headless", "--norestore", "--nolockcheck",
        "-env:UserInstallation=file://" + profile, "--convert-to", "pdf",
        "--outdir", std::string(outDirectory.utf8_str())};
    for (const wxString& file : files)
        arguments.push_back(std::string(file.utf8_str()));
    RunTool(arguments);
}

std::string PdfText(const wxString& pdf)
{
    return RunTool({"pdftotext", "-layout", "-enc", "UTF-8", std::string(pdf.utf8_str()), "-"});
}

// The number of pictures in the PDF (soft masks of transparent pictures not
// counted).
int PdfPictureCount(const wxString& pdf)
{
    std::istringstream lines(RunTool({"pdfimages", "-list", std::string(pdf.utf8_str())}));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, number, type;
        if (fields >> page >> number >> type && type == "image" &&
            page.find_first_not_of("0123456789") == std::string::npos)
            ++count;
    }
    return count;
}

// The words of a PDF page as pdftotext -bbox places them, in points from
// the page's top left corner.
struct PdfWord
{
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};
struct PdfPage
{
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// The value of the attribute `name="..."` in the line, or -1.
double PdfNumber(const std::string& line, const char* name)
{
    const std::string key = std::string(name) + "=\"";
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size());
}

std::vector<PdfPage> PdfWords(const wxString& pdf)
{
    std::istringstream lines(RunTool({"pdftotext", "-bbox", std::string(pdf.utf8_str()), "-"}));
    std::vector<PdfPage> pages;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({PdfNumber(line, "width"), PdfNumber(line, "height"), {}});
        } else if (line.find("<word ") != std::string::npos && !pages.empty()) {
            PdfWord word{PdfNumber(line, "xMin"), PdfNumber(line, "yMin"), PdfNumber(line, "xMax"),
                         PdfNumber(line, "yMax"), ""};
            const size_t open = line.find('>');
            const size_t close = line.rfind("</word>");
            if (open != std::string::npos && close != std::string::npos && close > open)
                word.text = line.substr(open + 1, close - open - 1);
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

} // namespace kvtest

namespace {

class SmallPicture : public IDiagramPictureSource
{
public:
    bool MakePicture(const MDiagram&, double, DiagramPicture& picture) override
    {
        picture.png = KvIconPng();
        picture.width = 32;
        picture.height = 24;
        return true;
    }
};

// A diagram picture far wider than a page, framed in red on white, so a
// picture cut at the margin would lose its right edge.
class WidePicture : public IDiagramPictureSource
{
public:
    static constexpr uint32_t kWidth = 1800;
    static constexpr uint32_t kHeight = 400;
    bool MakePicture(const MDiagram&, double, DiagramPicture& picture) override
    {
        picture.png = doctest::EncodePng(kWidth, kHeight, [](uint32_t x, uint32_t y) {
            const bool frame = x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4;
            return frame ? std::array<unsigned char, 3>{200, 0, 0}
                         : std::array<unsigned char, 3>{255, 255, 255};
        });
        picture.width = kWidth;
        picture.height = kHeight;
        return true;
    }
};

class RtfInOfficeSuite : public doctest::DocModelTest
{
protected:
    void SetUp() override
    {
        DocModelTest::SetUp();
        kvtest::UseFixedClock(wxDateTime(5, wxDateTime::Mar, 2012, 10, 0, 0));
        m_settings.userName = "Ann";
        m_settings.company = "ACME";
        m_old = AX_ConfigRec::SetCurrent(&m_settings);
    }
    void TearDown() override
    {
        AX_ConfigRec::SetCurrent(m_old);
        DocModelTest::TearDown();
    }
    bool Write(const wxString& fileName)
    {
        AX_RTFDocGenerator generator;
        return generator.Generate(Root(), m_rtf.Path(), fileName);
    }
    // A line of the text that holds only the entry, dot leaders and a page
    // number.
    static bool IsTocLine(const std::string& text, const std::string& entry)
    {
        for (size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1)) {
            const size_t lineStart = text.rfind('\n', at);
            const size_t lineEnd = text.find('\n', at);
            const std::string before = text.substr(lineStart + 1, at - lineStart - 1);
            std::string after = text.substr(at + entry.size(), lineEnd - at - entry.size());
            while (!after.empty() && after.back() == ' ')
                after.pop_back();
            const size_t digits = after.find_last_not_of("0123456789");
            if (before.find_first_not_of(' ') == std::string::npos && digits != std::string::npos &&
                digits + 1 < after.size() && after.find_first_not_of(" .") == digits + 1)
                return true;
        }
        return false;
    }
    static bool Has(const std::string& text, const char* part)
    {
        return text.find(part) != std::string::npos;
    }

    AX_ConfigRec m_settings;
    const AX_ConfigRec* m_old = nullptr;
    kvtest::TempDir m_rtf;
    kvtest::TempDir m_pdf;
};

TEST_F(RtfInOfficeSuite, FixtureAndHostileNamesConvertWithTheirTextAndPictures)
{
    BuildFixture();
    {
        SmallPicture pictures;
        DiagramPictureSourceScope scope(&pictures);
        ASSERT_TRUE(Write("fixture.rtf"));
    }
    // The second document: the fixture with names that RTF must escape.
    MPackage* package = AddPackage(Root(), "a{b}\\c");
    MClass* hostile = AddClass(package, wxString::FromUTF8("it's\tcaf\xc3\xa9 \xe4\xb8\xad}"));
    AddAttribute(hostile, "back\\slash", "int", 1);
    AddAttribute(hostile, "letter", "char", 1)->m_valueText = "'x'";
    hostile->SetDocumentation("{braces} and \\par stay text");
    ASSERT_TRUE(Write("hostile.rtf"));

    kvtest::ConvertToPdf({m_rtf.File("fixture.rtf"), m_rtf.File("hostile.rtf")}, m_pdf.Path());
    ASSERT_TRUE(wxFileExists(m_pdf.File("fixture.pdf")));
    ASSERT_TRUE(wxFileExists(m_pdf.File("hostile.pdf")));

    const std::string fixture = kvtest::PdfText(m_pdf.File("fixture.pdf"));
    for (const char* expected :
         {"Full Model Report", "Demo", "Ann", "05-Mar-2012", "ACME", "Model file: /models/demo.xkvd",
          "Package shapes", "Class circle", "Class Shape", "Interface Drawable", "radius : double = 1.0",
          "origin : Point", "draw(scale : double) : void", "Extends", "> shapes.Shape",
          "> shapes.Drawable", "Class Diagram: Shapes overview", "How the shapes relate.",
          "Package \xce\xa9mega", "Class \xce\x94""elta", "Gr\xc3\xb6\xc3\x9f""e", "\xe5\xad\x97"})
        EXPECT_TRUE(Has(fixture, expected)) << expected << "\n" << fixture;
    // Chapter numbers at the start of their lines, without a skipped level:
    // the classes of package 2 are 2.1 to 2.3, never 2.1.1 without a 2.1.
    for (const char* chapter : {"\n1 ", "\n2 ", "\n2.1 ", "\n2.2 ", "\n2.3 ", "\n3 ", "\n3.1 "})
        EXPECT_TRUE(Has(fixture, chapter)) << chapter;
    for (const char* gap : {"2.1.1", "3.1.1", "0.1"})
        EXPECT_FALSE(Has(fixture, gap)) << gap;
    // The table of contents is filled: every chapter with its page, the
    // non-ASCII names included, and no request to insert one.
    for (const char* entry :
         {"1 Model Demo", "2 Package shapes", "2.1 Class circle", "2.2 Class Shape", "2.3 Interface Drawable",
          "3 Package \xce\xa9mega", "3.1 Class \xce\x94""elta"})
        EXPECT_TRUE(IsTocLine(fixture, entry)) << entry << "\n" << fixture;
    EXPECT_FALSE(Has(fixture, "Insert->Reference"));
    EXPECT_FALSE(Has(fixture, "Secret"));
    // The logo on the title page and the one diagram.
    EXPECT_EQ(kvtest::PdfPictureCount(m_pdf.File("fixture.pdf")), 2);

    const std::string text = kvtest::PdfText(m_pdf.File("hostile.pdf"));
    for (const char* expected :
         {"Package a{b}\\c", "it's", "caf\xc3\xa9 \xe4\xb8\xad}", "back\\slash : int", "letter : char = 'x'",
          "{braces} and \\par stay text", "Package shapes", "Full Model Report"})
        EXPECT_TRUE(Has(text, expected)) << expected << "\n" << text;
    // No picture source: only the logo.
    EXPECT_EQ(kvtest::PdfPictureCount(m_pdf.File("hostile.pdf")), 1);
}

// Packages nested 40 deep, each chapter numbered below its owner's, and a
// diagram 1800 pixels wide shown whole between the margins.
TEST_F(RtfInOfficeSuite, DeepModelNumbersEveryLevelAndWideDiagramFitsThePage)
{
    MContainer* owner = Root();
    for (int depth = 1; depth <= 40; ++depth)
        owner = AddPackage(owner, wxString::Format("P%d", depth));
    AddClass(owner, "Bottom");
    Add(Root(), new MDiagram(DiagramKind::Class, "Landscape"));
    {
        WidePicture pictures;
        DiagramPictureSourceScope scope(&pictures);
        ASSERT_TRUE(Write("deep.rtf"));
    }
    kvtest::ConvertToPdf({m_rtf.File("deep.rtf")}, m_pdf.Path());
    ASSERT_TRUE(wxFileExists(m_pdf.File("deep.pdf")));

    // The root is chapter 1 and its package chapter 2; each package below
    // adds a level, the class in the deepest one a 42nd. The chapters are
    // read after the table of contents, which lists them too; a long number
    // may wrap, so blanks and line ends are left out.
    const std::string text = kvtest::PdfText(m_pdf.File("deep.pdf"));
    const size_t body = text.find("Model file:");
    ASSERT_NE(body, std::string::npos) << text;
    std::string flat;
    for (const char c : text.substr(body))
        if (!std::isspace(static_cast<unsigned char>(c)))
            flat += c;
    std::string number = "2";
    for (int depth = 1; depth <= 40; ++depth) {
        const std::string heading = number + "PackageP" + std::to_string(depth);
        EXPECT_NE(flat.find(heading), std::string::npos) << heading << "\n" << text;
        number += ".1";
    }
    EXPECT_NE(flat.find(number + "ClassBottom"), std::string::npos) << number;

    // The picture is shown at most as wide as the room between the margins
    // of an A4 page (8312 twips, 5.77 inches), and not much smaller. The
    // office suite may store it at fewer pixels; its shape tells it from
    // the title page's logo.
    std::istringstream lines(
        kvtest::RunTool({"pdfimages", "-list", std::string(m_pdf.File("deep.pdf").utf8_str())}));
    std::string line;
    bool seen = false;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, index, type, enc, interp, object, id;
        unsigned width = 0, height = 0;
        std::string color, comp, bpc;
        double xppi = 0, yppi = 0;
        if (!(fields >> page >> index >> type >> width >> height >> color >> comp >> bpc >> enc >>
              interp >> object >> id >> xppi >> yppi) ||
            type != "image" || width < 4 * height)
            continue;
        seen = true;
        const double inches = width / xppi;
        EXPECT_LE(inches, 8312.0 / 1440 + 0.02) << line;
        EXPECT_GT(inches, 5.0) << line;
        EXPECT_NEAR(height / yppi, inches * WidePicture::kHeight / WidePicture::kWidth, 0.05)
            << line;
    }
    EXPECT_TRUE(seen) << "no picture of the diagram's size in the PDF";
}

// The report names no paper: a reader lays it out on its own default, A4 or
// Letter. On both, every table, the table of contents and the title page
// keep between the margins (1797 twips, 89.85 pt, each side): a long text
// in a table's second column wraps before the right margin. The header and
// footer keep there too: their right tab stop ends at the text width of the
// narrower paper, and the page number stands flush against it.
TEST_F(RtfInOfficeSuite, TablesStayInsideTheMarginsOfEveryPageSize)
{
    MPackage* package = AddPackage(Root(), "Wide");
    MClass* cls = AddClass(package, "Table");
    wxString words;
    for (int i = 0; i < 60; ++i)
        words << "wrapping" << i << " ";
    cls->SetDocumentation(words);
    AddAttribute(cls, "a", "int", 1)->SetDocumentation(words);
    AddGeneralization(package, cls, AddClass(package, "Base"));
    ASSERT_TRUE(Write("wide.rtf"));
    std::string rtf;
    ASSERT_TRUE(TextFile::ReadBytes(m_rtf.File("wide.rtf"), rtf));
    const size_t margins = rtf.find("\\margl");
    ASSERT_NE(margins, std::string::npos);

    const struct { const char* name; long width; long height; } papers[] = {
        {"a4", 11906, 16838}, {"letter", 12240, 15840}};
    std::vector<wxString> files;
    for (const auto& paper : papers) {
        std::string sized = rtf;
        sized.insert(margins, "\\paperw" + std::to_string(paper.width) + "\\paperh" +
                                  std::to_string(paper.height));
        files.push_back(m_rtf.File(wxString(paper.name) + ".rtf"));
        ASSERT_TRUE(TextFile::WriteBytes(files.back(), sized));
    }
    kvtest::ConvertToPdf(files, m_pdf.Path());
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        const std::vector<kvtest::PdfPage> pages =
            kvtest::PdfWords(m_pdf.File(wxString(paper.name) + ".pdf"));
        ASSERT_GE(pages.size(), 3u);
        double widest = 0;
        double footerRight = 0;
        for (const kvtest::PdfPage& page : pages) {
            EXPECT_NEAR(page.width, paper.width / 20.0, 0.5);
            const double right = page.width - 1797 / 20.0;
            for (const kvtest::PdfWord& word : page.words) {
                EXPECT_LE(word.xMax, right + 0.5) << word.text << " on a page " << page.width << " pt wide";
                if (word.text.rfind("wrapping", 0) == 0)
                    widest = std::max(widest, word.xMax);
                // The footer: below the page's text.
                if (word.yMin > page.height - 72)
                    footerRight = std::max(footerRight, word.xMax);
            }
        }
        // It stands at the end of the text width of the narrower paper (A4).
        EXPECT_GT(footerRight, (1797 + 8312) / 20.0 - 3) << "the page number stops short";
        // The wrapped text reaches close to the margin: the table is as wide
        // as the page lets it be.
        EXPECT_GT(widest, pages[0].width - 1797 / 20.0 - 60) << widest;
    }
}

} // namespace
