/*
 * Generates reports from small models and checks the files on disk. Most tests add elements below
 * Root(), call Run() to write into a temporary directory and read the pages back, as raw bytes
 * where the exact markup counts or through ParsePage where the text and anchors a reader gets
 * count. Page() works out an element's file name from its uuid in the same way as the generator,
 * which ties model objects to their files. Settings, the current model and the picture source are
 * global state that the generator picks up during Run(), so tests install them before it, mostly
 * through scope objects.
 */
#include "DocgenFixture.h"
#include "HtmlCheck.h"

#include "docgen/AX_HtmlDocGenerator.h"
#include "docgen/IDiagramPictureSource.h"
#include "docgen/KvIcon.h"
#include "model/AX_ConfigRec.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <libxml/xmlerror.h>

#include <set>

using doctest::DocModelTest;

namespace {

// Gives every diagram the icon's bytes as its picture, so that the checkers meet pages with an
// image and a picture file that exists. The diagram and the scale play no part.
class FixedPictureSourceForChecks : public IDiagramPictureSource
{
public:
    bool MakePicture(const MDiagram&, double, DiagramPicture& picture) override
    {
        picture.png = KvIconPng();
        picture.width = 32;
        picture.height = 32;
        return true;
    }
};

class HtmlReport : public DocModelTest
{
protected:
    // The default is the name the other checks look for. An empty name has the same result, as
    // EmptyRootGivesOnePageTwoIndexesAndTheIcon shows.
    bool Run(const wxString& fileName = "kvindex.html")
    {
        return m_generator.Generate(Root(), m_dir.Path(), fileName);
    }
    // Uses the element's uuid as it is now, so a test that changes a uuid must do so before Run().
    // A uuid of "kv:a/b\c d" leads to ELEM-kv_a_b_c_d.html.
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
        // Without this a run that wrote no pages would pass, because the loop below would have
        // nothing to check.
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
    // The element pages have readable golden names, since their real file names come from uuids.
    const std::pair<wxString, wxString> goldens[] = {
        {"kvindex.html", m_dir.File("kvindex.html")},
        {"kpindex.html", m_dir.File("kpindex.html")},
        {"shapes.html", Page(Model().FindElementByName("shapes"))},
        {"circle.html", Page(Model().FindElementByName("circle"))},
    };
    for (const auto& [golden, path] : goldens) {
        const std::string actual = Bytes(path);
        // The variable only has to exist, its value is not read. The golden file is then replaced
        // before the comparison, so such a run passes with whatever was generated; only a run
        // without the variable tests anything.
        if (wxGetEnv("KV_UPDATE_GOLDEN", nullptr))
            TextFile::WriteBytes(kvtest::DataFile("docgen/" + golden), actual);
        EXPECT_EQ(actual, Bytes(kvtest::DataFile("docgen/" + golden))) << golden;
    }
}

// --- markup that readers accept ---

// A report with everything a page can hold, hostile names and overloads
// included, read by two independent checkers: libxml2's HTML parser
// (xmllint) and the Nu HTML checker.
TEST_F(HtmlReport, EveryPageIsValidForBothCheckers)
{
    BuildFixture();
    MClass* list = AddClass(static_cast<MPackage*>(Model().FindElementByName("shapes")), "A<B>&\"C\" x");
    list->SetStereotype("entity");
    list->SetDocumentation("&amp; <b>not bold</b>\nline two");
    list->SetTag("note", "&unterminated");
    list->AddConstraint(new MConstraint("x < y && y > z"));
    // Three operations that differ in nothing but the parameter type: anchors made from the name
    // alone would clash, and a repeated id is an error to an HTML checker.
    for (const char* type : {"int", "double", "wxString"})
        doctest::AddParameter(AddOperation(list, "add", "void", 1), "x", type);
    AddAttribute(list, "a b", "map<int, &x>", 2)->SetDocumentation("doc");
    // An attribute without a name must still give valid markup in the index and in the details.
    AddAttribute(list, "", "int", 0);
    AddGeneralization(Root(), AddClass(Root(), "50% #1 & <more>"), list);
    Add(Root(), new MDiagram(DiagramKind::Class, "A diagram <here>"));
    Root()->SetTag("report_header", "<i>head</i> &");
    FixedPictureSourceForChecks pictures;
    {
        // The source is in force only while the scope lives. It is declared after the source it
        // points to and closed right after the run, so the pointer never outlives the object.
        DiagramPictureSourceScope scope(&pictures);
        ASSERT_TRUE(Run());
    }
    ExpectPagesClean();
    EXPECT_EQ(doctest::NuCheckerErrors(m_dir.Path()), "");
}

// Model texts that came from elsewhere: C1 controls (a Windows text read as
// Latin-1 gives U+0080 to U+009F), non-characters and CJK names, in every
// place a page shows a model text. The checkers accept every page, the CJK
// names read as they are, and each character a page may not hold reads as
// the replacement character.
TEST_F(HtmlReport, PagesOfTextsWithControlsAndNonCharactersStayValid)
{
    // Five C1 controls, the first two with a letter between them, so that a replacement that
    // swallows a neighbour shows up.
    const wxString c1 = wxString("quote") + wxUniChar(0x93) + "d" + wxUniChar(0x94) +
                        wxUniChar(0x80) + wxUniChar(0x9F) + wxUniChar(0x85);
    // Five non-characters of different kinds: the last two of the basic plane, the first of the
    // block at U+FDD0, and two from the ends of higher planes. The page text is expected to show
    // five replacement characters after "odd", one for each.
    const wxString non = wxString("odd") + wxUniChar(0xFFFE) + wxUniChar(0xFFFF) + wxUniChar(0xFDD0) +
                         wxUniChar(0x1FFFF) + wxUniChar(0x10FFFE);
    const wxString cjk = wxString::FromUTF8("\xe9\xa1\xa7\xe5\xae\xa2\xe7\xae\xa1\xe7\x90\x86");
    MPackage* package = AddPackage(Root(), cjk + c1);
    MClass* cls = AddClass(package, cjk + non);
    cls->SetStereotype(c1);
    cls->SetDocumentation(c1 + "\n" + non + "\n" + cjk);
    cls->SetTag(cjk, c1 + non);
    cls->AddConstraint(new MConstraint(non + " > " + c1));
    AddAttribute(cls, cjk + c1, non, 1)->SetDocumentation(c1);
    doctest::AddParameter(AddOperation(cls, non + "run", c1, 2), cjk, non);
    AddGeneralization(package, AddClass(package, c1 + "Base"), cls);
    Add(package, new MDiagram(DiagramKind::Class, cjk + c1 + non))->SetTag("documentation", non);
    Root()->SetTag("report_header", c1 + cjk);
    FixedPictureSourceForChecks pictures;
    {
        DiagramPictureSourceScope scope(&pictures);
        ASSERT_TRUE(Run());
    }
    ExpectPagesClean();
    EXPECT_EQ(doctest::NuCheckerErrors(m_dir.Path()), "");

    // U+FFFD in UTF-8, the form in which the parsed text holds it whatever way the page wrote it.
    const std::string replacement = "\xef\xbf\xbd";
    const std::string shownCjk(cjk.utf8_str());
    const doctest::ParsedPage page = doctest::ParsePage(Page(cls));
    ASSERT_TRUE(page.ok);
    EXPECT_TRUE(Contains(page.text, shownCjk + "odd" + replacement + replacement + replacement +
                                        replacement + replacement)) << page.text;
    EXPECT_TRUE(Contains(page.text, "quote" + replacement + "d" + replacement)) << page.text;
    for (const auto& file : doctest::FilesEndingWith(m_dir.Path(), ".html")) {
        const std::string bytes = Bytes(file);
        // Decimal references to characters put in above, such as 147 for U+0093, 64976 for U+FDD0
        // and 131071 for U+1FFFF. A parser may map or drop such references by itself, so the raw
        // bytes are searched as well as the parsed text.
        for (const char* reference : {"&#128;", "&#133;", "&#147;", "&#159;", "&#65534;",
                                      "&#65535;", "&#64976;", "&#131071;"})
            EXPECT_FALSE(Contains(bytes, reference)) << reference << " in " << file;
    }
}

TEST_F(HtmlReport, OverloadedMembersHaveTheirOwnAnchorsAndSignatures)
{
    MClass* cls = AddClass(Root(), "Bag");
    for (const char* type : {"int", "double", "wxString"})
        doctest::AddParameter(AddOperation(cls, "add", "void", 1), "x", type);
    // The attribute shares its name with the operations, so its anchor has to differ from theirs
    // too. Visibility 3 is shown as "-" and 1 as "+".
    AddAttribute(cls, "add", "int", 3);
    ASSERT_TRUE(Run());
    ExpectPagesClean();
    const std::string page = Bytes(Page(cls));
    // The heading splits the page: links before it belong to the indexes, the anchors they lead to
    // come after it.
    const size_t details = page.find("<h3>Attributes</h3>");
    ASSERT_NE(details, std::string::npos);
    // Every index entry shows its signature and leads to the anchor of the
    // detail that shows the same signature.
    std::set<std::string> anchors;
    std::vector<std::string> signatures;
    const std::string start = "<a href=\"#";
    // When no further link is found, find returns npos, the largest size_t, so the one comparison
    // ends the loop both at the details and at the end of the page.
    for (size_t at = page.find(start); at < details; at = page.find(start, at + 1)) {
        const size_t anchorEnd = page.find("\">", at);
        const size_t textEnd = page.find("</a>", anchorEnd);
        ASSERT_NE(textEnd, std::string::npos);
        // In <a href="#m1">+ run()</a> found at 0, start covers 10 characters and anchorEnd is 12,
        // so the anchor is the 2 characters from 10, "m1". The signature begins at 14, behind the
        // quote and the bracket, and is 7 characters long.
        const std::string anchor = page.substr(at + start.size(), anchorEnd - at - start.size());
        const std::string signature = page.substr(anchorEnd + 2, textEnd - anchorEnd - 2);
        anchors.insert(anchor);
        signatures.push_back(signature);
        // Both strings are cut from the page itself, so they are compared in their escaped form
        // and need no decoding.
        EXPECT_TRUE(Contains(page.substr(details), "<span id=\"" + anchor + "\"><b>" + signature + "</b></span>"))
            << signature;
    }
    // The whole list is compared, so it also fixes the order, attribute first and then the
    // operations as added, and rules out any other in-page link before the details.
    EXPECT_EQ(signatures, (std::vector<std::string>{"- add : int", "+ add(x : int) : void",
                                                    "+ add(x : double) : void",
                                                    "+ add(x : wxString) : void"}));
    // The set drops repeated anchors, so four left over from four links means that no two members
    // share one.
    EXPECT_EQ(anchors.size(), 4u);
}

TEST_F(HtmlReport, PagesAreTitledByTheirElement)
{
    BuildFixture();
    ASSERT_TRUE(Run());
    std::set<std::string> titles;
    const auto pages = doctest::FilesEndingWith(m_dir.Path(), ".html");
    for (const wxString& path : pages) {
        const std::string page = Bytes(path);
        const size_t start = page.find("<title>");
        const size_t end = page.find("</title>");
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << path;
        // 7 is the length of "<title>". The set keeps equal titles once, so the size check further
        // down fails as soon as two pages have the same title.
        titles.insert(page.substr(start + 7, end - start - 7));
    }
    EXPECT_EQ(titles.size(), pages.size());
    for (const char* expected :
         {"Class circle - Korvanta 6.1 HTML Report", "Interface Drawable - Korvanta 6.1 HTML Report",
          "Package shapes - Korvanta 6.1 HTML Report",
          "Class Diagram Shapes overview - Korvanta 6.1 HTML Report",
          "Index of all elements - Korvanta 6.1 HTML Report",
          "Package Index - Korvanta 6.1 HTML Report"})
        EXPECT_TRUE(titles.count(expected)) << expected;
}

TEST_F(HtmlReport, SuperclassesAndInterfacesLinkToTheirPages)
{
    BuildFixture();
    MClass* outside = AddClass(AddPackage(Root(), "hidden2"), "Outside");
    // The class itself is not marked, only its package. That is enough to leave it without a page,
    // so the superclass line can name it but has nothing to link to.
    NoDocgen(Model().FindElementByName("hidden2"));
    MClass* circle = static_cast<MClass*>(Model().FindElementByName("circle"));
    AddGeneralization(static_cast<MPackage*>(Model().FindElementByName("shapes")), circle, outside);
    ASSERT_TRUE(Run());
    ExpectPagesClean();
    const std::string page = Bytes(Page(circle));
    // Links hold the bare file name without a directory, because all pages stand side by side and
    // the report must stay readable after it is moved.
    auto link = [this](const char* name) {
        return "<a href=\"" + std::string(AX_DocGenerator::GetFileNamePart(Page(Model().FindElementByName(name))).utf8_str()) +
               "\">";
    };
    // Shape is linked, while Outside follows as a plain qualified name.
    EXPECT_TRUE(Contains(page, "extends " + link("Shape") + "shapes.Shape</a>  { public }, hidden2.Outside"))
        << page;
    EXPECT_TRUE(Contains(page, "realizes " + link("Drawable") + "shapes.Drawable</a>")) << page;
}

// --- names taken literally ---

TEST_F(HtmlReport, HostileNamesShowLiterallyAndPagesStayValid)
{
    const wxString hostile = "A<B>&\"C\"";
    MPackage* package = AddPackage(Root(), "50% #1 & <more>");
    MClass* cls = AddClass(package, hostile);
    cls->SetDocumentation("&amp; &bogus <b>not bold</b>");
    AddAttribute(cls, "a b", "map<int, &x>", 1);
    AddOperation(cls, "op&nbsp;", "", 1);
    cls->SetTag("note", "&unterminated");
    cls->AddConstraint(new MConstraint("x < y && y > z"));
    AddGeneralization(package, AddClass(package, "#hash"), cls);
    Root()->SetTag("report_header", "<i>head</i> &");
    ASSERT_TRUE(Run());
    ExpectPagesClean();

    const doctest::ParsedPage page = doctest::ParsePage(Page(cls));
    ASSERT_TRUE(page.ok);
    // ParsePage gives the text after one round of decoding. The model's "&amp;" must therefore
    // come back as the five characters "&amp;"; if it reads as "&", the generator wrote it without
    // escaping.
    for (const char* literal :
         {"A<B>&\"C\"", "&amp; &bogus <b>not bold</b>", "a b : map<int, &x>", "op&nbsp;()",
          "tag: note = &unterminated", "constraint: x < y && y > z", "<i>head</i> & "})
        EXPECT_TRUE(Contains(page.text, literal)) << literal;
    const doctest::ParsedPage index = doctest::ParsePage(m_dir.File("kvindex.html"));
    EXPECT_TRUE(Contains(index.text, "A<B>&\"C\".  Class from Package 50% #1 & <more>"));
    EXPECT_TRUE(Contains(doctest::ParsePage(m_dir.File("kpindex.html")).text,
                         "50% #1 & <more>.  Package from Package Demo"));
}

TEST_F(HtmlReport, PageNamesFromUuidsStayInsideTheDirectory)
{
    MClass* up = AddClass(Root(), "Up");
    MClass* slash = AddClass(Root(), "Slash");
    up->m_uuid = "kv:../../escaped";
    slash->m_uuid = "kv:a/b\\c d";
    // The colon, the four dots and the two slashes each become one underscore, seven in a row.
    // With no separator left, the name cannot lead to another directory.
    EXPECT_EQ(AX_HtmlDocGenerator::SafeFileNamePart(up->m_uuid), "kv_______escaped");
    EXPECT_EQ(AX_HtmlDocGenerator::SafeFileNamePart(slash->m_uuid), "kv_a_b_c_d");
    // The report goes one level below this directory, so that a file written beside the output
    // directory can be found and reported.
    kvtest::TempDir outer;
    const wxString out = outer.File("out");
    ASSERT_TRUE(wxMkdir(out));
    ASSERT_TRUE(m_generator.Generate(Root(), out, "kvindex.html"));
    EXPECT_TRUE(wxFileExists(out + "/ELEM-kv_______escaped.html"));
    EXPECT_TRUE(wxFileExists(out + "/ELEM-kv_a_b_c_d.html"));
    wxArrayString outside;
    // GetAllFiles lists files only; wxDIR_DIRS makes it go down into subdirectories. The output
    // directory itself is thus not in the list, and each entry can be held against the prefix with
    // its closing slash.
    wxDir::GetAllFiles(outer.Path(), &outside, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : outside)
        EXPECT_TRUE(file.StartsWith(out + "/")) << file;
}

// --- the page header ---

struct HeaderCase
{
    const char* label;
    const char* reportHeader;  // null: no tag
    bool simple;
    const char* shown;
};
void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.label;
}
// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HtmlHeader : public HtmlReport, public ::testing::WithParamInterface<HeaderCase> {};
TEST_P(HtmlHeader, TextFollowsReportHeaderThenDocHeader)
{
    const HeaderCase& c = GetParam();
    // The pointer is tested, not the text: an empty string still sets the tag. The two cases
    // differ on the page, " Korvanta 6.1 / " without the tag and two blanks with an empty one.
    if (c.reportHeader)
        Root()->SetTag("report_header", c.reportHeader);
    if (c.simple)
        Root()->SetTag("doc_header", "simple");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Contains(Bytes(Page(Root())),
                         std::string("<span class=\"header\">") + c.shown + "</span>"))
        << c.label;
}
// A report header that is set is followed by one blank and replaces the product text. The "simple"
// setting matters only when there is no report header, where it leaves a single blank.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlHeader, ::testing::Values(
    HeaderCase{"none", nullptr, false, " Korvanta 6.1 / "},
    HeaderCase{"simple", nullptr, true, " "},
    HeaderCase{"empty report header", "", false, "  "},
    HeaderCase{"set report header", "Team", false, "Team "},
    HeaderCase{"report header wins over simple", "Team", true, "Team "}));

TEST_F(HtmlReport, NoModelLeavesThePageHeaderOut)
{
    // SetCurrent hands back the model that was current. It is put back before anything is checked,
    // so the checks and the tests that follow have a current model again.
    MModel* model = MModel::SetCurrent(nullptr);
    const bool ok = Run();
    MModel::SetCurrent(model);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Contains(Bytes(Page(Root())), "kvicon.png"));
}

// --- element pages ---

TEST_F(HtmlReport, AttributesSortByVisibilityWhileTheIndexKeepsStoredOrder)
{
    MClass* cls = AddClass(Root(), "K");
    // The private attribute is stored first, so stored order and order by visibility give opposite
    // results and the two lists can be told apart.
    AddAttribute(cls, "secret", "int", 3);
    AddAttribute(cls, "open", "int", 1);
    ASSERT_TRUE(Run());
    const std::string page = Bytes(Page(cls));
    const size_t index = page.find("<h3>Attribute index</h3>");
    const size_t details = page.find("<h3>Attributes</h3>");
    ASSERT_NE(index, std::string::npos);
    ASSERT_NE(details, std::string::npos);
    // The closing </a> ties these matches to the index entries, which are links. The search in the
    // details below leaves it out, because those entries are bold text behind an anchor.
    EXPECT_LT(page.find("- secret : int</a>", index), page.find("+ open : int</a>", index));
    EXPECT_LT(page.find("+ open : int", details), page.find("- secret : int", details));
}

TEST_F(HtmlReport, TextLinesEndEachLineWithABreak)
{
    AddPackage(Root(), "P")->SetDocumentation("a\nb");
    // A line feed at the end closes the last line and does not open an empty one: "c\n" gives one
    // break, just as the two lines of "a\nb" give two.
    AddPackage(Root(), "Q")->SetDocumentation("c\n");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Contains(Bytes(Page(Model().FindElementByName("P"))),
                         "<h2>P</h2>\na<br>\nb<br>\n<p></p>"));
    EXPECT_TRUE(Contains(Bytes(Page(Model().FindElementByName("Q"))),
                         "<h2>Q</h2>\nc<br>\n<p></p>"));
}

TEST_F(HtmlReport, MemberAndDiagramListsHoldOneLinkALine)
{
    MPackage* package = AddPackage(Root(), "P");
    AddClass(package, "C");
    Add(package, new MDiagram(DiagramKind::Class, "D"));
    ASSERT_TRUE(Run());
    const std::string page = Bytes(Page(package));
    // A diagram entry starts with the kind of diagram and two blanks before its link. The member
    // list after the rule starts with the link at once.
    EXPECT_TRUE(Contains(page, "<div><div>Class Diagram  <a href="));
    EXPECT_TRUE(Contains(page, "<hr>\n<div><div><a href="));
    EXPECT_FALSE(Contains(page, "<dt>"));
    ExpectPagesClean();
}

TEST_F(HtmlReport, NoDocgenElementGetsNoPageAndNoLink)
{
    MPackage* hidden = AddPackage(Root(), "Hidden");
    NoDocgen(hidden);
    // Only the package is marked. The class inside has to disappear with it, although it carries
    // no mark of its own.
    MClass* inner = AddClass(hidden, "Inner");
    ASSERT_TRUE(Run());
    EXPECT_FALSE(wxFileExists(Page(hidden)));
    EXPECT_FALSE(wxFileExists(Page(inner)));
    // Searching all pages for the bare names covers the indexes and plain mentions as well as
    // links. It works because neither word is part of the pages' fixed text.
    for (const wxString& page : doctest::FilesEndingWith(m_dir.Path(), ".html")) {
        EXPECT_FALSE(Contains(Bytes(page), "Hidden")) << page;
        EXPECT_FALSE(Contains(Bytes(page), "Inner")) << page;
    }
}

TEST_F(HtmlReport, EmptyRootGivesOnePageTwoIndexesAndTheIcon)
{
    ASSERT_TRUE(Run(""));
    // The complete list is compared, including its order, so any additional file in the directory
    // fails the test too.
    EXPECT_EQ(doctest::FilesEndingWith(m_dir.Path(), ""),
              (std::vector<wxString>{Page(Root()), m_dir.File("kpindex.html"),
                                     m_dir.File("kvicon.png"), m_dir.File("kvindex.html")}));
    EXPECT_EQ(Bytes(m_dir.File("kvicon.png")), KvIconPng());
    // A PNG file starts with one byte that is not text, followed by these three letters.
    EXPECT_EQ(KvIconPng().substr(1, 3), "PNG");
    ExpectPagesClean();
}

TEST_F(HtmlReport, MissingOutputDirectoryFails)
{
    EXPECT_FALSE(m_generator.Generate(Root(), m_dir.File("missing"), "kvindex.html"));
}

// --- the log of libxml2's messages ---

namespace {
// Has the signature of a libxml2 generic error handler. It is here mainly for its address, by
// which the test recognises its own handler after the run.
void CountingErrors(void* context, const char*, ...)
{
    ++*static_cast<int*>(context);
}
} // namespace

TEST_F(HtmlReport, LogGoesBesideTheModelsAndErrorOutputIsRestored)
{
    AX_ConfigRec settings;
    settings.modelsDir = m_dir.File("models") + "/";
    ASSERT_TRUE(wxMkdir(settings.modelsDir));
    CurrentConfigScope scope(&settings);
    int errors = 0;
    // libxml2 keeps the handler and its context in global variables. The generator redirects them
    // to its log during the run and has to put back both, so the test installs a pair it can
    // recognise.
    xmlSetGenericErrorFunc(&errors, &CountingErrors);
    const bool ok = Run();
    // Compared before the reset in the next line. The reset itself is needed because the context
    // points to a local variable that is gone when the test ends.
    const bool restored = xmlGenericError == &CountingErrors && xmlGenericErrorContext == &errors;
    xmlSetGenericErrorFunc(nullptr, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(wxFileExists(m_dir.File("models/htmtrans.log")));
}

TEST_F(HtmlReport, WithoutAModelsDirectoryTheLogGoesIntoTheTemporaryFolder)
{
    kvtest::TempDir temporary;
    wxString before;
    const bool had = wxGetEnv("TMPDIR", &before);
    wxSetEnv("TMPDIR", temporary.Path());
    // Files of this name may already be there from other runs. Comparing with the state before the
    // run shows whether this one created them.
    const bool rootHad = wxFileExists("/htmtrans.log");
    const bool workingHad = wxFileExists(wxGetCwd() + "/htmtrans.log");
    // Covers both ways of having no models directory: settings that leave it empty and no settings
    // at all.
    for (const bool loaded : {true, false}) {
        AX_ConfigRec settings;
        settings.modelsDir.clear();
        CurrentConfigScope scope(loaded ? &settings : nullptr);
        ASSERT_TRUE(Run());
        EXPECT_TRUE(wxFileExists(temporary.File("htmtrans.log"))) << loaded;
        // Removing the log makes the second pass prove that it writes its own.
        ASSERT_TRUE(wxRemoveFile(temporary.File("htmtrans.log")));
    }
    // The environment belongs to the whole process, so an unset variable is unset again and not
    // left behind as an empty one.
    if (had)
        wxSetEnv("TMPDIR", before);
    else
        wxUnsetEnv("TMPDIR");
    EXPECT_EQ(wxFileExists("/htmtrans.log"), rootHad);
    EXPECT_EQ(wxFileExists(wxGetCwd() + "/htmtrans.log"), workingHad);
    EXPECT_FALSE(wxFileExists(m_dir.File("htmtrans.log")));
}

// --- index pages ---

TEST_F(HtmlReport, EveryLetterKeepsItsAnchorAndDigitsGoUnderOther)
{
    AddClass(Root(), "9lives");
    AddClass(Root(), "Zebra");
    ASSERT_TRUE(Run());
    const doctest::ParsedPage index = doctest::ParsePage(m_dir.File("kvindex.html"));
    // Anchors exist for all keys, with or without entries, so that the letter links always have a
    // target. A heading in the text appears only where there are entries, which is why " A " is
    // expected to be missing below.
    for (const wxString& key : AX_DocGenerator::IndexKeys())
        EXPECT_TRUE(index.anchors.count(std::string(("Thumb-" + key).utf8_str()))) << key;
    const size_t z = index.text.find(" Z ");
    const size_t other = index.text.find(" other ");
    // "other" needs its own check because it stands on the right of the next comparison, where
    // npos would pass. A missing " Z " needs none: npos is never less than a found position.
    ASSERT_NE(other, std::string::npos);
    EXPECT_LT(z, other);
    EXPECT_LT(other, index.text.find("9lives.  Class from Package Demo"));
    EXPECT_EQ(index.text.find(" A "), std::string::npos);
}

TEST_F(HtmlReport, RootWithOnlyClassesListsTheRootLineOnly)
{
    AddClass(Root(), "C1");
    AddClass(Root(), "C2");
    ASSERT_TRUE(Run());
    const std::string page = Bytes(m_dir.File("kpindex.html"));
    const size_t start = page.find("<h2>Package Index</h2>");
    ASSERT_NE(start, std::string::npos);
    // Compares everything from the heading to the end of the page, so a line for C1 or C2 anywhere
    // in the list would fail.
    EXPECT_EQ(page.substr(start),
              "<h2>Package Index</h2>\n<ul><li><div>\n<a href=\"" +
                  std::string(AX_DocGenerator::GetFileNamePart(Page(Root())).utf8_str()) +
                  "\">Demo</a>.  Package (root)</div></li></ul>\n<hr>\n</body>\n</html>\n");
}

TEST_F(HtmlReport, PackageIndexShowsAHundredLevels)
{
    MContainer* owner = Root();
    std::vector<MPackage*> chain;
    // Each package goes into the one before it, one level more than the package index shows. L100
    // is the last one listed there, while L101 still gets its page and its entry in the index of
    // all elements.
    for (int level = 1; level <= 101; ++level) {
        chain.push_back(AddPackage(owner, wxString::Format("L%d", level)));
        owner = chain.back();
    }
    ASSERT_TRUE(Run());
    const doctest::ParsedPage index = doctest::ParsePage(m_dir.File("kpindex.html"));
    EXPECT_TRUE(Contains(index.text, "L100.  Package from Package L99"));
    EXPECT_FALSE(Contains(index.text, "L101"));
    EXPECT_TRUE(wxFileExists(Page(chain.back())));
    EXPECT_TRUE(Contains(doctest::ParsePage(m_dir.File("kvindex.html")).text,
                         "L101.  Package from Package L100"));
}

TEST_F(HtmlReport, OwnerNotFoundIsListedAsRoot)
{
    MClass* orphan = AddClass(Root(), "Orphan");
    // The class stays in the root's list of members but names an owner that no element has. The
    // index line goes by the uuid, so it says "(root)" where "from Package Demo" would stand
    // otherwise.
    orphan->m_ownerUuid = "kv:gone";
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Contains(doctest::ParsePage(m_dir.File("kvindex.html")).text,
                         "Orphan.  Class (root)"));
}

// --- diagram pictures ---

namespace {

// Counts the requests and keeps the last scale, so that tests can see whether and how the
// generator asked. Width and height differ, which brings a mix-up of the two to light.
class FixedPictureSource : public IDiagramPictureSource
{
public:
    bool MakePicture(const MDiagram& diagram, double scale, DiagramPicture& picture) override
    {
        ++calls;
        lastScale = scale;
        picture.png = KvIconPng();
        picture.width = 32;
        picture.height = 24;
        return true;
    }
    int calls = 0;
    double lastScale = 0;
};

// Reports failure and leaves the picture as it was handed over.
class FailingPictureSource : public IDiagramPictureSource
{
public:
    bool MakePicture(const MDiagram&, double, DiagramPicture&) override { return false; }
};

} // namespace

// Adds one package with one use case diagram to the model before each test, so that the tests
// differ only in the picture source and the generator's settings.
class HtmlDiagrams : public HtmlReport
{
protected:
    void SetUp() override
    {
        HtmlReport::SetUp();
        m_package = AddPackage(Root(), "P");
        m_diagram = Add(m_package, new MDiagram(DiagramKind::UseCase, "Overview"));
    }
    wxString PictureOf(const MElement* diagram) const
    {
        // Swaps the extension only: ELEM-x.html becomes ELEM-x.png in the same directory.
        return Page(diagram).BeforeLast('.') + ".png";
    }

    MPackage* m_package = nullptr;
    MDiagram* m_diagram = nullptr;
};

TEST_F(HtmlDiagrams, PictureStandsBesideItsPageWithTheSourcesSize)
{
    FixedPictureSource source;
    DiagramPictureSourceScope scope(&source);
    ASSERT_TRUE(Run());
    EXPECT_EQ(source.calls, 1);
    EXPECT_DOUBLE_EQ(source.lastScale, 1.0);
    EXPECT_EQ(Bytes(PictureOf(m_diagram)), KvIconPng());
    const std::string page = Bytes(Page(m_diagram));
    const std::string picture(AX_DocGenerator::GetFileNamePart(PictureOf(m_diagram)).utf8_str());
    EXPECT_TRUE(Contains(page, "<img width=\"32\" height=\"24\" src=\"" + picture +
                                   "\" alt=\"Use Case Diagram Overview\">"));
    // The picture is named as it stands beside the page, wherever the
    // report was written and wherever it is read.
    EXPECT_TRUE(Contains(page, "<hr>file: " + picture + "</body>")) << page;
    EXPECT_FALSE(Contains(page, std::string(m_dir.Path().utf8_str()))) << page;
    EXPECT_TRUE(Contains(Bytes(Page(m_package)), "Use Case Diagram  <a href="));
    ExpectPagesClean();
}

TEST_F(HtmlDiagrams, PagesOffWriteNoDiagramPageAndNoPicture)
{
    FixedPictureSource source;
    DiagramPictureSourceScope scope(&source);
    m_generator.SetDiagramPages(false);
    ASSERT_TRUE(Run());
    EXPECT_EQ(source.calls, 0);
    EXPECT_FALSE(wxFileExists(Page(m_diagram)));
    // The icon for the page header is still written; it is the only picture left.
    EXPECT_EQ(doctest::FilesEndingWith(m_dir.Path(), ".png"),
              std::vector<wxString>{m_dir.File("kvicon.png")});
    // The package still holds the diagram, but its list stays empty, since a link would lead to a
    // page that was not written.
    EXPECT_TRUE(Contains(Bytes(Page(m_package)), "<p></p>\n<div></div>\n<hr>"));
}

TEST_F(HtmlDiagrams, FailingSourceIsReportedAndThePageStillSaved)
{
    FailingPictureSource source;
    DiagramPictureSourceScope scope(&source);
    // The expectation has to be in place before the run, because the generator shows the message
    // while it writes the diagram's page. A failed picture does not make the run itself fail.
    kvtest::ThePrompt().ExpectMessage("File: " + PictureOf(m_diagram),
                                      "Diagram Generation Failed");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(wxFileExists(Page(m_diagram)));
    EXPECT_FALSE(wxFileExists(PictureOf(m_diagram)));
    EXPECT_TRUE(Contains(Bytes(Page(m_diagram)), "<img width=\""));
}

TEST_F(HtmlDiagrams, NoSourceLeavesThePictureOut)
{
    ASSERT_TRUE(Run());
    const std::string page = Bytes(Page(m_diagram));
    EXPECT_FALSE(Contains(page, "<img border=\"0\" width=\"0\""));
    const std::string name(AX_DocGenerator::GetFileNamePart(Page(m_diagram)).utf8_str());
    // With no picture to name, the line at the foot of the page names the page itself, again
    // without its directory.
    EXPECT_TRUE(Contains(page, "<hr>file: " + name + "</body>")) << page;
    EXPECT_FALSE(Contains(page, std::string(m_dir.Path().utf8_str()))) << page;
    EXPECT_EQ(doctest::FilesEndingWith(m_dir.Path(), ".png").size(), 1u);
}

TEST_F(HtmlReport, LongDocumentationIsWrittenWhole)
{
    // The three-byte character at the very end shows both that nothing was cut off and that the
    // last bytes of a long text are still decoded as UTF-8.
    const wxString text = wxString('x', 500000) + wxString::FromUTF8("\xE5\xAD\x97");
    AddPackage(Root(), "Long")->SetDocumentation(text);
    ASSERT_TRUE(Run());
    const doctest::ParsedPage page = doctest::ParsePage(Page(Model().FindElementByName("Long")));
    EXPECT_TRUE(Contains(page.text, std::string(text.utf8_str())));
    EXPECT_FALSE(Contains(page.text, "ERRBIG"));
}
