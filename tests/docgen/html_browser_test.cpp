// The generated pages in a real browser: headless Chromium renders them to a
// picture and dumps the tree it built.

#include "DocgenFixture.h"
#include "HtmlCheck.h"

#include "docgen/AX_HtmlDocGenerator.h"

namespace {

// Runs headless Chromium over generated report pages and checks both the picture it paints and the
// tree it parses. Browser() starts one process per call and returns its captured output, and
// ScreenshotInk() builds on it to save a picture and measure its share of ink. Report, pictures
// and browser profile each have their own temporary directory, so the browser adds nothing to the
// report it reads.
class HtmlInBrowser : public doctest::DocModelTest
{
protected:
    // Runs the browser on a page; its output, or a failure.
    std::string Browser(const std::vector<std::string>& options, const wxString& page)
    {
        // A browser that hangs is stopped by timeout after 180 seconds, which gives a non-zero
        // status and so fails the check on status instead of blocking the test run.
        std::vector<std::string> arguments = {
            "timeout", "180", "chromium", "--headless", "--no-sandbox", "--disable-gpu",
            "--no-first-run", "--window-size=800,600",
            "--user-data-dir=" + std::string(m_profile.Path().utf8_str())};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back("file://" + std::string(page.utf8_str()));
        std::string output;
        const int status = doctest::RunCapturing(arguments, output);
        EXPECT_EQ(status, 0) << output;
        return output;
    }
    double ScreenshotInk(const wxString& page, const wxString& picture)
    {
        Browser({"--screenshot=" + std::string(picture.utf8_str())}, page);
        return doctest::PngInkShare(picture);
    }

    kvtest::TempDir m_dir;
    kvtest::TempDir m_shots;
    kvtest::TempDir m_profile;
};

} // namespace

TEST_F(HtmlInBrowser, RendersIndexAndClassPageWithHostileNamesLiterally)
{
    BuildFixture();
    MPackage* package = AddPackage(Root(), "50% #1 & <more>");
    MClass* hostile = AddClass(package, "A<B>&\"C\"");
    AddAttribute(hostile, "<script>alert(1)</script>", "int", 1);
    AX_HtmlDocGenerator generator;
    ASSERT_TRUE(generator.Generate(Root(), m_dir.Path(), "kvindex.html"));
    const wxString classPage =
        m_dir.File("ELEM-" + AX_HtmlDocGenerator::SafeFileNamePart(hostile->GetUuid()) + ".html");

    EXPECT_GT(ScreenshotInk(m_dir.File("kvindex.html"), m_shots.File("index.png")), 0.01);
    EXPECT_GT(ScreenshotInk(classPage, m_shots.File("class.png")), 0.01);

    const std::string dom = Browser({"--dump-dom"}, classPage);
    // The dump is the browser's tree written out again: in text, <, > and & are escaped and quotes
    // stay plain. The heading matches only if the whole name was parsed as text.
    EXPECT_NE(dom.find("<h2>A&lt;B&gt;&amp;\"C\"</h2>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(dom.find("<script>"), std::string::npos);

    const std::string index = Browser({"--dump-dom"}, m_dir.File("kvindex.html"));
    EXPECT_NE(index.find(">A&lt;B&gt;&amp;\"C\"</a>.  Class from Package <a"), std::string::npos)
        << index;
    EXPECT_NE(index.find(">50% #1 &amp; &lt;more&gt;</a>"), std::string::npos);
}
