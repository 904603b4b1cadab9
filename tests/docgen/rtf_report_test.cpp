/*
 * Builds small models in memory, runs the RTF report generator on them into a temporary directory
 * and checks the file it leaves there. The tests share a fixture that fixes the clock, the user
 * and the company, so the output does not depend on the day or the machine's settings. Diagram
 * pictures come from a stub that a scope object puts in place for one test. Many checks look for
 * exact RTF fragments, blanks and line breaks included; others convert the file with a reader and
 * look at what a person would see.
 */
#include "DocgenFixture.h"
#include "RtfCheck.h"
#include "docgen/AX_RTFDocGenerator.h"
#include "docgen/IDiagramPictureSource.h"
#include "docgen/KvIcon.h"
#include "model/AX_ConfigRec.h"
#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MState.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "platform/Clock.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/utils.h>

using doctest::DocModelTest;

namespace {

// Stands in for the real drawing of diagrams: it hands out the same icon whatever diagram is asked
// for and records how often and at which scales it was called. With ok false the picture is still
// filled in and just the result reports failure, so the generator has to go by the return value.
class FixedPictureSource : public IDiagramPictureSource
{
public:
    explicit FixedPictureSource(bool ok = true) : m_ok(ok) {}
    bool MakePicture(const MDiagram&, double scale, DiagramPicture& picture) override
    {
        ++calls;
        scales.push_back(scale);
        picture.png = KvIconPng();
        // This reported size, not the diagram's geometry, ends up in the RTF: 32 by 24 pixels at
        // 15 twips each give \picwgoal480 and \pichgoal360 in the scaling test.
        picture.width = 32;
        picture.height = 24;
        return m_ok;
    }
    int calls = 0;
    std::vector<double> scales;

private:
    bool m_ok;
};

class RtfReport : public DocModelTest
{
protected:
    void SetUp() override
    {
        DocModelTest::SetUp();
        // The title page prints the date, so the clock stands still at 5 March 2012, read back as
        // 05-Mar-2012. The clock function is shared by the whole test program; the former one is
        // kept so that TearDown can put it back.
        m_oldNow = Clock::SetNow([] { return wxDateTime(5, wxDateTime::Mar, 2012, 10, 0, 0); });
        m_settings.userName = "Ann";
        m_settings.company = "ACME";
        m_configScope = std::make_unique<CurrentConfigScope>(&m_settings);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the scope goes while the settings it points to still exist,
        // then the clock, then the base fixture.
        m_configScope.reset();
        Clock::SetNow(m_oldNow);
        DocModelTest::TearDown();
    }
    // A null root means the model's own root package. Document() reads document.rtf alone, so a
    // test that passes another file name has to read that file itself.
    bool Run(MElement* root = nullptr, const wxString& fileName = "document.rtf")
    {
        return m_generator.Generate(root ? root : Root(), m_dir.Path(), fileName);
    }
    std::string Document() const { return doctest::ReadBytes(m_dir.File("document.rtf")); }
    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    // Where a text stands in the document, npos when it is missing.
    static size_t At(const std::string& text, const std::string& part) { return text.find(part); }

    kvtest::TempDir m_dir;
    AX_RTFDocGenerator m_generator;
    AX_ConfigRec m_settings;
    // Holds a pointer to m_settings and is declared after it, so it is destroyed first even if
    // TearDown never resets it.
    std::unique_ptr<CurrentConfigScope> m_configScope;
    Clock::NowFunction m_oldNow;
};

TEST_F(RtfReport, FixtureModelMatchesGoldenFileAndReadsBack)
{
    BuildFixture();
    FixedPictureSource source;
    DiagramPictureSourceScope scope(&source);
    ASSERT_TRUE(Run());
    const std::string actual = Document();
    // The variable counts as set with whatever value, even an empty one. The golden file is then
    // rewritten before the comparison, which reads back what was just written and passes; the new
    // file has to be judged by its diff.
    if (wxGetEnv("KV_UPDATE_GOLDEN", nullptr))
        TextFile::WriteBytes(kvtest::DataFile("docgen/document.rtf"), actual);
    EXPECT_EQ(actual, doctest::ReadBytes(kvtest::DataFile("docgen/document.rtf")));
    EXPECT_TRUE(doctest::IsSevenBit(actual));
    EXPECT_TRUE(doctest::BracesBalance(actual));
    // The fixture model leads to one picture, and the intermediate hex file must be gone once the
    // report stands.
    EXPECT_EQ(source.calls, 1);
    EXPECT_FALSE(wxFileExists(m_dir.File("~T_bitmaphex.png")));

    // Equal bytes say nothing about whether a reader understands them, so the file is also
    // converted and searched for the visible words.
    const std::string text = doctest::UnrtfConvert(m_dir.File("document.rtf"), "text");
    for (const char* expected :
         {"Full Model Report", "UML Model", "Demo", "Ann", "05-Mar-2012", "Table of Contents",
          "1 ", "Model Demo", "Model file: /models/demo.xkvd", "2.1 ", "Package shapes",
          "Drawable", "Shape", "circle", "Attributes", "Operations", "origin", "radius",
          "Inheritance", "Extends", "> shapes.Shape", "Realizes", "> shapes.Drawable",
          "Description", "Class Diagram: Shapes overview", "How the shapes relate."})
        EXPECT_TRUE(Contains(text, expected)) << expected << "\n" << text;
    EXPECT_FALSE(Contains(text, "Secret"));
    EXPECT_FALSE(Contains(text, "internal"));
    const std::string html = doctest::UnrtfConvert(m_dir.File("document.rtf"), "html");
    for (const char* expected : {"<table", "&Omega;mega", "&Delta;elta", "Gr&ouml;&szlig;e"})
        EXPECT_TRUE(Contains(html, expected)) << expected << "\n" << html;
}

TEST_F(RtfReport, HostileNamesStayInsideTheirText)
{
    // Braces and the backslash are RTF syntax. Written raw, the closing brace would end a group
    // too early and \c would be read as a control word, so both must come out escaped and show as
    // typed.
    MPackage* package = AddPackage(Root(), "a{b}\\c");
    MClass* cls = AddClass(package, wxString::FromUTF8("it's\tcaf\xc3\xa9 \xe4\xb8\xad}"));
    // The carriage return has to vanish and the line feed to become a paragraph, while the typed
    // \par must show as four visible characters instead of breaking the line.
    cls->SetDocumentation("line one\r\nline {two}\\par");
    ASSERT_TRUE(Run());
    const std::string rtf = Document();
    EXPECT_TRUE(doctest::IsSevenBit(rtf));
    EXPECT_TRUE(doctest::BracesBalance(rtf));
    EXPECT_FALSE(Contains(rtf, "\r"));
    const std::string html = doctest::UnrtfConvert(m_dir.File("document.rtf"), "html");
    // Characters beyond ASCII appear as HTML entities: the three UTF-8 bytes e4 b8 ad are U+4E2D,
    // decimal 20013.
    for (const char* expected : {"Package a{b}\\c", "it's", "caf&eacute; &#20013;}",
                                 "line {two}\\par"})
        EXPECT_TRUE(Contains(html, expected)) << expected << "\n" << html;
}

TEST_F(RtfReport, PackageReportNamesTheModel)
{
    MPackage* package = AddPackage(Root(), "shapes");
    ASSERT_TRUE(Run(package));
    const std::string rtf = Document();
    // The chosen root changes the report's heading, not its title: the info group and the title
    // page still carry the model's name, Demo.
    EXPECT_TRUE(Contains(rtf, "{\\info{\\title Demo}{\\author Ann}}"));
    EXPECT_TRUE(Contains(rtf, "{\\b Package Report: 'shapes'\\par"));
    EXPECT_TRUE(Contains(rtf, "\\sa120 UML Model\\tab \\tab  (code: C++)\\par"));
    EXPECT_TRUE(Contains(rtf, "\\sa360 Demo\\par"));
    EXPECT_TRUE(Contains(rtf, "ACME \\tab \\tab Page"));
    // The documented package heads the document as chapter 1, though the
    // model's root package owns it: no chapter number starts at 0.
    EXPECT_TRUE(Contains(rtf, "\\s1 \\b\\f1\\fs32\\kerning32 1\\tab}"));
    EXPECT_FALSE(Contains(rtf, " 0.1\\tab}"));
}

struct HeaderCase
{
    const char* name;
    // Tells a tag that is absent from one that is present but empty. Without the tag the title
    // part stays "UML Model"; an empty tag still replaces it and leaves just blanks; "Ours" takes
    // its place.
    bool tagged;
    const char* value;
    const char* expected;
};

class RtfReportHeader : public RtfReport, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(RtfReportHeader, ReplacesTheTitlePart)
{
    if (GetParam().tagged)
        Root()->SetTag("report_header", GetParam().value);
    // Set to a value other than the fixture's C++ so that the code part is seen to follow the
    // model while the tag replaces just the part before it.
    Model().GetProperties().codeLanguage = 2;
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Contains(Document(), GetParam().expected)) ;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReportHeader,
    ::testing::Values(HeaderCase{"None", false, "", "\\sa120 UML Model\\tab \\tab  (code: Java)"},
                      HeaderCase{"Empty", true, "", "\\sa120   \\tab \\tab  (code: Java)"},
                      HeaderCase{"Value", true, "Ours", "\\sa120 Ours \\tab \\tab  (code: Java)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RtfReport, DefaultFileNameAndTrailingSeparator)
{
    // An empty file name falls back to document.rtf, and the slash already at the end of the
    // directory must not be doubled in the output path.
    ASSERT_TRUE(m_generator.Generate(Root(), m_dir.Path() + "/", ""));
    EXPECT_EQ(m_generator.GetOutputPath(), m_dir.File("document.rtf"));
    EXPECT_TRUE(wxFileExists(m_dir.File("document.rtf")));
}

TEST_F(RtfReport, PicturesOffWriteNoDiagramSection)
{
    auto* diagram = Add(Root(), new MDiagram(DiagramKind::Class, "Overview"));
    diagram->SetTag("documentation", "Doc of it.");
    FixedPictureSource source;
    DiagramPictureSourceScope scope(&source);
    m_generator.SetGenerateBitmaps(false);
    ASSERT_TRUE(Run());
    // Switching pictures off drops the whole section, title and documentation included, and the
    // source is not even asked.
    EXPECT_EQ(source.calls, 0);
    EXPECT_FALSE(Contains(Document(), "Overview"));
    EXPECT_FALSE(Contains(Document(), "Doc of it."));
}

TEST_F(RtfReport, WideDiagramIsExportedScaledDown)
{
    auto* wide = Add(Root(), new MDiagram(DiagramKind::Class, "Wide"));
    wide->m_geometry = "1360,800";
    auto* narrow = Add(Root(), new MDiagram(DiagramKind::Class, "Narrow"));
    narrow->m_geometry = "680,400";
    // The geometry as an open diagram stores it.
    auto* stored = Add(Root(), new MDiagram(DiagramKind::Class, "Stored"));
    stored->m_geometry = "width=1000;height=1100";
    FixedPictureSource source;
    DiagramPictureSourceScope scope(&source);
    ASSERT_TRUE(Run());
    // Scales aim at a width of 680 pixels and never enlarge here: 680 / 1360 = 0.5, 680 / 680 =
    // 1.0, 680 / 1000 = 0.68. The stored height of 1100 has no influence. The sequence also shows
    // that diagrams come in the order they were added, not by name.
    EXPECT_EQ(source.scales, (std::vector<double>{0.5, 1.0, 0.68}));
    EXPECT_TRUE(Contains(Document(), "\\picw32\\pich24\\picwgoal480\\pichgoal360\\pngblip"));
    EXPECT_EQ(AX_RTFDocGenerator::ExportScalePercent(1000), 68);
}

TEST_F(RtfReport, FailedExportStopsTheReportAndKeepsTheOlderFile)
{
    Add(Root(), new MDiagram(DiagramKind::Class, "Broken"));
    AddClass(Root(), "Later");
    // Puts an earlier report in place, so that a run which fails halfway can be seen to leave it
    // unchanged.
    ASSERT_TRUE(TextFile::WriteBytes(m_dir.File("document.rtf"), "older"));
    FixedPictureSource source(false);
    DiagramPictureSourceScope scope(&source);
    // The expected message has to be registered before the run that raises it.
    kvtest::ThePrompt().ExpectMessage("Failed embedding diagram 'Broken'", "Problem");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Document(), "older");
    EXPECT_FALSE(wxFileExists(m_dir.File("~T_bitmaphex.png")));
}

TEST_F(RtfReport, FailedSaveKeepsTheOlderFileAndLeavesNoTemporary)
{
    // A directory under the target's name makes the final save fail although everything before it
    // works.
    ASSERT_TRUE(wxMkdir(m_dir.File("document.rtf")));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(wxDirExists(m_dir.File("document.rtf")));
    // A target in a missing directory fails too, and an older file elsewhere
    // is not touched.
    EXPECT_FALSE(m_generator.Generate(Root(), m_dir.File("missing"), "x.rtf"));
    wxArrayString left;
    // Hidden files are included in the search, so a temporary file with a leading dot would be
    // found too.
    wxDir::GetAllFiles(m_dir.Path(), &left, "*kvtmp*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty());
}

TEST_F(RtfReport, NoDocgenLeavesOutTheElementButNotTheRoot)
{
    // The mark on the root is ignored, since the root is what the caller asked to document. On a
    // package below it, the mark takes out the package and its content: Inside carries no mark of
    // its own.
    NoDocgen(Root());
    MPackage* hidden = AddPackage(Root(), "hidden");
    NoDocgen(hidden);
    AddClass(hidden, "Inside");
    AddClass(Root(), "Shown");
    ASSERT_TRUE(Run());
    const std::string rtf = Document();
    EXPECT_TRUE(Contains(rtf, " Model Demo"));
    EXPECT_TRUE(Contains(rtf, " Class Shown"));
    EXPECT_FALSE(Contains(rtf, "Package hidden"));
    EXPECT_FALSE(Contains(rtf, "Inside"));
}

TEST_F(RtfReport, SiblingOrder)
{
    // Elements are added in an order unlike the expected one, so passing needs real sorting:
    // classes, then use cases, then actors, then packages. Zebra precedes Aardvark because kind
    // outranks name, and UseCaseView precedes Alpha against the alphabet.
    AddPackage(Root(), "Alpha");
    AddPackage(Root(), "UseCaseView");
    Add(Root(), new MActor("Aardvark"));
    Add(Root(), new MUseCase("Zebra"));
    AddClass(Root(), "zClass");
    AddClass(Root(), "Beta");
    ASSERT_TRUE(Run());
    const std::string rtf = Document();
    std::vector<size_t> order;
    for (const char* name : {" Beta", " zClass", " Zebra", " Aardvark", " UseCaseView", " Alpha"})
        order.push_back(At(rtf, name));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // A name that was not found yields npos, the largest size_t, which could still leave the list
    // sorted; the count rules that out.
    EXPECT_EQ(std::count(order.begin(), order.end(), std::string::npos), 0);
}

TEST_F(RtfReport, ChapterDetails)
{
    MPackage* outer = AddPackage(Root(), "outer");
    MPackage* inner = AddPackage(outer, "inner");
    MClass* deep = AddClass(inner, "Deep");
    // The semicolon breaks the value of doc into two lines, while ab_x keeps its value in one
    // piece.
    deep->SetTag("doc", "a;b");
    deep->SetTag("ab_x", "c;d");
    deep->SetDocumentation("Ends here.\n");
    MClass* base = AddClass(Root(), "Base");
    AddGeneralization(inner, deep, base);
    AddGeneralization(inner, deep, base);
    auto* transition = new MTransition();
    transition->SetName("go", true);
    Add(inner, transition);
    transition->m_guard = "x > 0";
    ASSERT_TRUE(Run());
    const std::string rtf = Document();
    // Levels: the model 1, a package below the root 1, a nested package 2, a
    // class in a nested package 3.
    EXPECT_TRUE(Contains(rtf, "\\s1 \\b\\f1\\fs32\\kerning32 2\\tab}"));
    // Chapter 2 is outer, since the model itself took chapter 1; inner below it is 2.1 and Deep is
    // 2.1.1.
    EXPECT_TRUE(Contains(rtf, "\\s2 \\b\\f1\\fs28 2.1\\tab}"));
    EXPECT_TRUE(Contains(rtf, "\\s3 \\b\\f1\\fs26 2.1.1\\tab}"));
    EXPECT_TRUE(Contains(rtf, "tag: doc=a\\par\n  b"));
    EXPECT_TRUE(Contains(rtf, "tag: ab_x=c;d"));
    EXPECT_TRUE(Contains(rtf, "Ends here.\n\\par\n\\par\ntag: doc="));
    // The base is listed once: the cell holds a single line.
    const size_t extendsAt = At(rtf, "Extends\\cell > ");
    // Must stop the test here: substr with npos as its start would throw.
    ASSERT_NE(extendsAt, std::string::npos);
    const std::string cell = rtf.substr(extendsAt, rtf.find("\n\\cell\\row", extendsAt) - extendsAt);
    EXPECT_TRUE(Contains(cell, "Base  \\{ public \\}")) << cell;
    EXPECT_FALSE(Contains(cell, "\\par")) << cell;
    EXPECT_TRUE(Contains(rtf, "\\ul\\b\\fs24 Transition go\\ulnone\\b0\\fs24"));
    // A transition's empty Event and Action keep their rows with an empty cell, while a filled
    // Guard is followed by a line break.
    EXPECT_TRUE(Contains(rtf, "Event\\cell \\cell\\row"));
    EXPECT_TRUE(Contains(rtf, "Guard\\cell x > 0\n"));
    EXPECT_TRUE(Contains(rtf, "Action\\cell \\cell\\row"));
}

} // namespace

namespace {

TEST_F(RtfReport, AssociationEnds)
{
    MClass* a = AddClass(Root(), "A");
    MClass* b = AddClass(Root(), "B");
    auto* association = new MAssociation(MKind::Association, "has");
    association->m_end1.m_typeUuid = a->GetUuid();
    association->m_end1.SetName("owner", true);
    association->m_end1.m_navigable = true;
    // Reported as composite below.
    association->m_end1.m_aggregation = 2;
    association->m_end2.m_typeUuid = b->GetUuid();
    association->m_end2.SetName("parts", true);
    association->m_end2.m_codeType = "std::vector<B>";
    association->m_end2.SetDocumentation("The parts.\n");
    Add(Root(), association);
    // Filing the association makes its second end navigable.
    association->m_end2.m_navigable = false;
    ASSERT_TRUE(Run());
    const std::string rtf = Document();
    EXPECT_TRUE(Contains(rtf, "Source:\\tab  root::A\\par\nTarget:\\tab  root::B\\par\n")) << rtf;
    // These are the header rows of the two end tables. Cutting the document there lets each end be
    // checked alone; otherwise a row of one table could satisfy a check meant for the other.
    const size_t source = At(rtf, "nowidctlpar Source\\cell \n");
    const size_t target = At(rtf, "nowidctlpar Target\\cell \n");
    ASSERT_NE(source, std::string::npos);
    ASSERT_NE(target, std::string::npos);
    EXPECT_LT(source, target);
    const std::string first = rtf.substr(source, target - source);
    const std::string second = rtf.substr(target);
    EXPECT_TRUE(Contains(first, "\\cellx1550"));
    EXPECT_TRUE(Contains(first, "AssocEnd\\cell + owner\n"));
    EXPECT_TRUE(Contains(first, "Navigable\\cell YES\n"));
    EXPECT_TRUE(Contains(first, "Aggregation\\cell composite\n"));
    // Rows with nothing to tell are left out: no code type on the first end, no aggregation on the
    // second. Navigable is written either way, as YES or NO.
    EXPECT_FALSE(Contains(first, "CodeType"));
    EXPECT_TRUE(Contains(second, "AssocEnd\\cell + parts\\par\n\\par\nThe parts.\n"));
    EXPECT_TRUE(Contains(second, "Navigable\\cell NO\n"));
    EXPECT_TRUE(Contains(second, "CodeType\\cell std::vector<B>\n"));
    EXPECT_FALSE(Contains(second, "Aggregation"));
}

} // namespace

namespace {

TEST_F(RtfReport, InnerClassAndStateDetails)
{
    MClass* outer = AddClass(Root(), "Outer");
    AddClass(outer, "Nested");
    auto* state = Add(Root(), new MState("Idle"));
    // The trailing line break and blanks must be trimmed, or the cell would end with an empty
    // paragraph.
    state->m_actions = "entry / reset\n  ";
    ASSERT_TRUE(Run());
    const std::string rtf = Document();
    // The inner class has no numbered heading, only its underlined bold line.
    EXPECT_TRUE(Contains(rtf, "\\par\n\\ul\\b\\fs24 Class Nested\\ulnone\\b0\\fs24\\par\n"));
    EXPECT_FALSE(Contains(rtf, " Class Nested{\\*\\bkmkend"));
    // Bookmarks count the numbered headings: the model is _Toc1, Outer _Toc2 and Idle _Toc3.
    // Nested lies between the last two and uses up no number.
    EXPECT_TRUE(Contains(rtf, "} Class Outer{\\*\\bkmkend _Toc2}\n"));
    EXPECT_TRUE(Contains(rtf, "} State Idle{\\*\\bkmkend _Toc3}\n"));
    EXPECT_TRUE(Contains(rtf, "nowidctlpar \\cell Details\n"));
    EXPECT_TRUE(Contains(rtf, "\\cell entry / reset\n\\cell\\row"));
}

} // namespace
