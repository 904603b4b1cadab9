#include "DocgenFixture.h"
#include "HtmlCheck.h"

#include "docgen/AX_HtmlDocGenerator.h"
#include "docgen/IDiagramPictureSource.h"
#include "docgen/KvIcon.h"
#include "model/AX_ConfigRec.h"
#include "support/FakePrompt.h"

#include <wx/filefn.h>
#include <wx/utils.h>

#include <libxml/xmlerror.h>

using doctest::DocModelTest;

namespace {

class HtmlReport : public DocModelTest
{
protected:
    bool Run(const wxString& fileName = "kvindex.html")
    {
        return m_generator.Generate(Root(), m_dir.Path(), fileName);
    }
    wxString Page(const MElement* element) const
    {
        return m_dir.File("ELEM-" + AX_HtmlDocGenerator::SafeFileNamePart(element->GetUuid()) +
                          ".html");
    }
    std::string Bytes(const wxString& path) const { return doctest::ReadBytes(path); }
    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    // Every page passes the command-line checker without a message and every
    // link finds its file and anchor.
    void ExpectPagesClean()
    {
        const auto pages = doctest::FilesEndingWith(m_dir.Path(), ".html");
        EXPECT_FALSE(pages.empty());
        for (const wxString& page : pages)
            EXPECT_EQ(doctest::XmlLintMessages(page), "") << page;
        EXPECT_EQ(doctest::BrokenLinks(m_dir.Path()), std::vector<std::string>());
    }

    kvtest::TempDir m_dir;
    AX_HtmlDocGenerator m_generator;
};

} // namespace

TEST_F(HtmlReport, FixtureModelMatchesGoldenFiles)
{
    BuildFixture();
    ASSERT_TRUE(Run());
    ExpectPagesClean();
    const std::pair<wxString, wxString> goldens[] = {
        {"kvindex.html", m_dir.File("kvindex.html")},
        {"kpindex.html", m_dir.File("kpindex.html")},
        {"shapes.html", Page(Model().FindElementByName("shapes"))},
        {"circle.html", Page(Model().FindElementByName("circle"))},
    };
    for (const auto& [golden, path] : goldens) {
        const std::string actual = Bytes(path);
        if (wxGetEnv("KV_UPDATE_GOLDEN", nullptr))
            TextFile::WriteBytes(kvtest::DataFile("docgen/" + golden), actual);
        EXPECT_EQ(actual, Bytes(kvtest::DataFile("docgen/" + golden))) << golden;
    }
}
