// The reports' diagram pictures drawn by the program itself: a model with a
// class, a sequence and a state machine diagram, the state machine 1360
// wide. The HTML report shows each diagram as a PNG of the size its page
// states; the RTF report embeds the three, the wide one at half its size, as
// an office suite reads them back.

#include "DiagramRunHelpers.h"
#include "HtmlCheck.h"
#include "ShellFixture.h"

#include "app/AX_DiagramPictureSource.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "docgen/AX_HtmlDocGenerator.h"
#include "docgen/AX_RTFDocGenerator.h"
#include "docgen/IDiagramPictureSource.h"
#include "model/MDiagram.h"
#include "platform/FileIo.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/toplevel.h>

#include <functional>
#include <map>
#include <sstream>

namespace {

using namespace shelltest;

struct ShownPicture
{
    wxString src;
    int width = 0;
    int height = 0;
};

// Every "img" of every page of the folder, as the pages state them.
std::vector<ShownPicture> PagePictures(const wxString& folder)
{
    std::vector<ShownPicture> pictures;
    wxArrayString pages;
    wxDir::GetAllFiles(folder, &pages, "*.html", wxDIR_FILES);
    for (const wxString& page : pages) {
        htmlDocPtr doc = htmlReadFile(page.utf8_str(), nullptr,
                                      HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        if (!doc)
            continue;
        std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr node) {
            for (; node; node = node->next) {
                if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "img") == 0) {
                    auto attribute = [node](const char* name) {
                        xmlChar* value = xmlGetProp(node, BAD_CAST name);
                        wxString text = value ? wxString::FromUTF8(reinterpret_cast<char*>(value))
                                              : wxString();
                        xmlFree(value);
                        return text;
                    };
                    ShownPicture picture;
                    picture.src = attribute("src");
                    attribute("width").ToInt(&picture.width);
                    attribute("height").ToInt(&picture.height);
                    if (picture.src.EndsWith(".png") && !picture.src.StartsWith("kv"))
                        pictures.push_back(picture);
                }
                walk(node->children);
            }
        };
        walk(xmlDocGetRootElement(doc));
        xmlFreeDoc(doc);
    }
    return pictures;
}

// Runs a program from an argument vector with a time limit; its output.
std::string RunTool(std::vector<std::string> arguments, int& status)
{
    arguments.insert(arguments.begin(), {"timeout", "300"});
    std::string output;
    status = doctest::RunCapturing(arguments, output);
    return output;
}

// Whether a top-level window of an export copy is left.
bool ExportCopyLeft()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(window); frame && frame->GetTitle() == "DUMM")
            return true;
    return false;
}

class ReportPictures : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        Models()->GetModel()->GetRoot()->m_name = "Bank";
        // A class diagram with two classes, a sequence diagram and a state
        // machine diagram with a note each, the last one far to the right.
        AX_Diagram* classes = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
        ASSERT_TRUE(classes);
        ASSERT_TRUE(PlaceWithTool(classes, 120, 150, 120));
        ASSERT_TRUE(PlaceWithTool(classes, 120, 400, 260));
        AX_Diagram* talk = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Talk");
        ASSERT_TRUE(talk);
        ASSERT_TRUE(PlaceWithTool(talk, CommandId::kInsertNote, 200, 150));
        AX_Diagram* life = NewDiagramFromMenu(Frame(), DiagramKind::StateMachine, "Life");
        ASSERT_TRUE(life);
        ASSERT_TRUE(PlaceWithTool(life, CommandId::kInsertNote, 1250, 300));
        AX_DiagramRec settings;
        life->GetSettings(settings);
        settings.width = 1360;
        settings.dynamicSize = false;
        life->SetSettings(settings);
        ASSERT_TRUE(life->WriteSettings(*life->GetModelDiagram()));
        DiagramManager()->StoreOpenDiagrams();
    }
    void TearDown() override
    {
        Models()->SetModified(false);
        Shell::TearDown();
    }

    kvtest::TempDir m_out;
};

TEST_F(ReportPictures, HtmlPagesShowPngsOfTheExportedSize)
{
    AX_HtmlDocGenerator generator;
    ASSERT_TRUE(generator.Generate(Models()->GetModel()->GetRoot(), m_out.Path(), "kvindex.html"));
    const std::vector<ShownPicture> pictures = PagePictures(m_out.Path());
    ASSERT_EQ(pictures.size(), 3u);
    int widest = 0;
    for (const ShownPicture& shown : pictures) {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(m_out.File(shown.src), wxBITMAP_TYPE_PNG)) << shown.src;
        EXPECT_EQ(image.GetWidth(), shown.width) << shown.src;
        EXPECT_EQ(image.GetHeight(), shown.height) << shown.src;
        // Something is drawn, on white, and the margin is white.
        int inked = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) < 200)
                    ++inked;
        EXPECT_GT(inked, 50) << shown.src;
        EXPECT_EQ(image.GetRed(image.GetWidth() - 1, image.GetHeight() - 1), 255);
        widest = std::max(widest, shown.width);
    }
    // The note at 1250 reaches beyond 1250.
    EXPECT_GT(widest, 1250 + 10);
    // The pages with their pictures pass the real HTML readers.
    for (const wxString& page : doctest::FilesEndingWith(m_out.Path(), ".html"))
        EXPECT_EQ(doctest::XmlLintMessages(page), "") << page;
    EXPECT_EQ(doctest::BrokenLinks(m_out.Path()), std::vector<std::string>());
    EXPECT_EQ(doctest::NuCheckerErrors(m_out.Path()), "");
    // No export copy is left behind: every window is the program's own.
    EXPECT_FALSE(ExportCopyLeft());
    // The open diagrams were not touched.
    EXPECT_EQ(DiagramManager()->GetOpenDocuments().size(), 3u);
}

TEST_F(ReportPictures, RtfEmbedsThreePicturesTheWideOneAtHalfSize)
{
    AX_HtmlDocGenerator html;
    ASSERT_TRUE(html.Generate(Models()->GetModel()->GetRoot(), m_out.Path(), "kvindex.html"));
    std::map<int, int> fullWidths; // width at 100 % -> height
    for (const ShownPicture& shown : PagePictures(m_out.Path()))
        fullWidths[shown.width] = shown.height;
    ASSERT_EQ(fullWidths.size(), 3u);

    kvtest::TempDir rtfFolder;
    AX_RTFDocGenerator generator;
    ASSERT_TRUE(generator.Generate(Models()->GetModel()->GetRoot(), rtfFolder.Path(),
                                   "report.rtf"));
    std::string rtf;
    ASSERT_TRUE(FileIo::ReadFile(rtfFolder.File("report.rtf"), rtf));
    // The temporary picture file is gone.
    EXPECT_FALSE(wxFileExists(rtfFolder.File("~T_bitmaphex.png")));

    wxRegEx size("\\\\picw([0-9]+)\\\\pich([0-9]+)\\\\picwgoal[0-9]+\\\\pichgoal[0-9]+\\\\pngblip");
    ASSERT_TRUE(size.IsValid());
    std::vector<wxSize> embedded;
    wxString rest = wxString::FromUTF8(rtf);
    while (size.Matches(rest)) {
        long w = 0;
        long h = 0;
        size.GetMatch(rest, 1).ToLong(&w);
        size.GetMatch(rest, 2).ToLong(&h);
        // The report's own logo on the title page is 2822 wide.
        if (w != 2822)
            embedded.emplace_back(static_cast<int>(w), static_cast<int>(h));
        size_t start = 0;
        size_t length = 0;
        size.GetMatch(&start, &length, 0);
        rest = rest.Mid(start + length);
    }
    ASSERT_EQ(embedded.size(), 3u);
    // The two diagrams of the usual 800 units' width at 68000 / 800 = 85 %,
    // the one of 1360 at 50 %: the drawing's extent scaled, and the margin.
    auto scaled = [](int size, int percent) {
        return static_cast<int>((size - 10) * (percent / 100.0)) + 10;
    };
    std::vector<wxSize> expected;
    for (const auto& [width, height] : fullWidths) {
        const int percent = width == fullWidths.rbegin()->first ? 50 : 85;
        expected.emplace_back(scaled(width, percent), scaled(height, percent));
    }
    auto byWidth = [](const wxSize& a, const wxSize& b) { return a.x < b.x; };
    std::sort(expected.begin(), expected.end(), byWidth);
    std::vector<wxSize> sorted = embedded;
    std::sort(sorted.begin(), sorted.end(), byWidth);
    EXPECT_EQ(sorted, expected);

    // An office suite finds the three pictures at those sizes, and the logo.
    const wxString profile = m_out.File("office-profile");
    int status = 0;
    RunTool({"soffice", "--headless", "--norestore", "--nolockcheck",
         std::string("-env:UserInstallation=file://") + std::string(profile.utf8_str()),
         "--convert-to", "pdf", "--outdir", std::string(rtfFolder.Path().utf8_str()),
         std::string(rtfFolder.File("report.rtf").utf8_str())},
        status);
    ASSERT_EQ(status, 0) << "soffice failed (is it installed?)";
    const std::string list =
        RunTool({"pdfimages", "-list", std::string(rtfFolder.File("report.pdf").utf8_str())}, status);
    ASSERT_EQ(status, 0);
    std::vector<wxSize> read;
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, number, type;
        int width = 0;
        int height = 0;
        if (fields >> page >> number >> type >> width >> height && type == "image" &&
            page.find_first_not_of("0123456789") == std::string::npos)
            read.emplace_back(width, height);
    }
    EXPECT_EQ(read.size(), embedded.size() + 1) << list;
    for (const wxSize& picture : embedded)
        EXPECT_NE(std::find(read.begin(), read.end(), picture), read.end())
            << picture.x << "x" << picture.y << "\n" << list;
}

// The source releases the export copy also when the diagram's kind makes
// none, and when the record names no diagram of the model.
TEST_F(ReportPictures, SourceFailsCleanlyWithoutAnExportCopy)
{
    AX_DiagramPictureSource source;
    MDiagram unknownKind(99, "Odd");
    unknownKind.NewUuid();
    DiagramPicture picture;
    picture.width = 7;
    EXPECT_FALSE(source.MakePicture(unknownKind, 1.0, picture));
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.png.empty());
    EXPECT_FALSE(ExportCopyLeft());
    // The installed source is the program's own.
    EXPECT_TRUE(dynamic_cast<AX_DiagramPictureSource*>(DiagramPictureSource()));
}

} // namespace
