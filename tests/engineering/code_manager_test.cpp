// The code manager: language names and source extensions, source file and
// class collection, generation runs in every language, the frames of the
// analysis and import runs with their questions, status texts and results,
// association declarations, and call analysis over generated files.

#include "codegen/AX_GeneModuleJava.h"
#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "model/MPort.h"
#include "model/PathUtil.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AX_SDRevCpp.h"
#include "reverse/AX_SDRevJava.h"
#include "reverse/AnalysisOptions.h"
#include "support/FakePrompt.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>

namespace {

using kvtest::ThePrompt;

// Drives AX_CodeManager through its public calls on small models and checks return values, files
// on disk, and the messages and status texts caught by a fake prompt. Expected messages are
// registered before the call that shows them. CodeManagerRun builds a package with the classes
// Order and Item, on which the generation, analysis, import and association tests rest. For
// analysis and import, ScriptedFrontEnds stands in for the parsers, so questions and results can
// be tested without real source. The last tests generate files and let the call analysers read
// them back.
TEST(Languages, NamesAndExtensions)
{
    EXPECT_EQ(AX_CodeManager::GetLanguageName(0), "NONE");
    EXPECT_EQ(AX_CodeManager::GetLanguageName(6), "NONE");
    EXPECT_EQ(AX_CodeManager::GetLanguageName(5), "VB.Net");
    const AX_CodeManager noModel;
    EXPECT_EQ(noModel.GetSourceExtension(1, false), "hpp");
    EXPECT_EQ(noModel.GetSourceExtension(1, true), "cpp");
    EXPECT_EQ(noModel.GetSourceExtension(4, true), ".c");
    EXPECT_EQ(noModel.GetSourceExtension(4, false), ".h");
    EXPECT_EQ(noModel.GetSourceExtension(9, false), "");
}

TEST_F(CodegenFixture, SourceExtensionsOfTheOpenModel)
{
    const AX_CodeManager codeManager(&m_manager);
    EXPECT_EQ(codeManager.GetSourceExtension(1, false), ".h");
    EXPECT_EQ(codeManager.GetSourceExtension(1, true), ".cpp");
    // Language 0 stands for the model's own, so it now gives Java's extension, while an explicit 3
    // or 5 is used as it is.
    Settings().codeLanguage = 2;
    EXPECT_EQ(codeManager.GetSourceExtension(0, false), ".java");
    EXPECT_EQ(codeManager.GetSourceExtension(3, true), ".cs");
    EXPECT_EQ(codeManager.GetSourceExtension(5, true), ".vb");
}



// Makes a small file that is not empty. The folder must exist already, since ofstream creates
// none.
void Touch(const wxString& path)
{
    std::ofstream out(path.utf8_str().data());
    out << "x\n";
}

// --- collecting source files ---

class SourceFiles : public ::testing::Test
{
protected:
    // The folder s comes first because a file and both links are made inside it.
    void SetUp() override
    {
        // Made in an order other than the names', so the result shows the sort.
        ASSERT_EQ(::mkdir(m_dir.File("s").utf8_str(), 0755), 0);
        Touch(m_dir.File("z.java"));
        Touch(m_dir.File("a.java"));
        Touch(m_dir.File("notes.txt"));
        Touch(m_dir.File("s/b.java"));
        // A link back up the tree and a link to a file.
        ASSERT_EQ(::symlink(m_dir.Path().utf8_str(), m_dir.File("s/up").utf8_str()), 0);
        // A link to a file counts as a file: the recursive case expects s/link.java in its list.
        ASSERT_EQ(::symlink(m_dir.File("a.java").utf8_str(), m_dir.File("s/link.java").utf8_str()), 0);
    }
    // Cuts the folder and one slash from each path. A doubled slash would leave a name such as
    // "/a.java" and so fail the comparison with the expected list.
    std::vector<wxString> Relative(const wxArrayString& files) const
    {
        std::vector<wxString> names;
        for (const wxString& file : files) {
            EXPECT_TRUE(file.StartsWith(m_dir.Path() + "/"));
            names.push_back(file.Mid(m_dir.Path().length() + 1));
        }
        return names;
    }
    kvtest::TempDir m_dir;
};

// One call of CollectSourceFiles with the list it should give, in order: what lies in
// subdirectories first, then the folder's own files by name.
struct CollectCase
{
    const char* name;
    const char* filter;
    bool recursive;
    std::vector<wxString> files;
};

class CollectSourceFilesCases : public SourceFiles, public ::testing::WithParamInterface<CollectCase>
{
};

TEST_P(CollectSourceFilesCases, ListSubdirectoriesFirstAndNeverFollowDirectoryLinks)
{
    wxArrayString files;
    // The folder is passed with a trailing slash, which must not show up twice in the results.
    // Following the link s/up would lead back to this folder and list the same files again below
    // it.
    EXPECT_TRUE(AX_CodeManager::CollectSourceFiles(m_dir.Path() + "/", GetParam().filter,
                                                   GetParam().recursive, files));
    EXPECT_EQ(Relative(files), GetParam().files);
}

// The last row shows that finding nothing is no failure: the call still returns true and the list
// stays empty.
INSTANTIATE_TEST_SUITE_P(
    CodeManager, CollectSourceFilesCases,
    ::testing::Values(CollectCase{"Recursive", "*.java", true, {"s/b.java", "s/link.java", "a.java", "z.java"}},
                      CollectCase{"Flat", "*.java", false, {"a.java", "z.java"}},
                      CollectCase{"AllFiles", "*", false, {"a.java", "notes.txt", "z.java"}},
                      CollectCase{"NoMatch", "*.cs", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both an empty path and a missing folder return false. A message is registered only for the
// missing folder, and neither call may add to the list.
TEST_F(SourceFiles, DirectoryThatCannotBeOpened)
{
    wxArrayString files;
    EXPECT_FALSE(AX_CodeManager::CollectSourceFiles("", "*", true, files));
    ThePrompt().ExpectMessage("Cannot open directory " + m_dir.File("missing"), "Problem");
    EXPECT_FALSE(AX_CodeManager::CollectSourceFiles(m_dir.File("missing"), "*", true, files));
    EXPECT_TRUE(files.empty());
}

// --- collecting classes and generating ---

class CodeManagerRun : public CodegenFixture
{
protected:
    // Gives later tests something to recognise: "total" and "ship" belong to Order, "price" only
    // to Item, and "items" comes from the association between them.
    void SetUp() override
    {
        CodegenFixture::SetUp();
        m_package = AddPackage(DesignView(), "shop");
        m_order = AddClass(m_package, "Order");
        AddAttribute(m_order, "total", "int");
        AddOperation(m_order, "ship", "void");
        m_item = AddClass(m_package, "Item");
        AddAttribute(m_item, "price", "int");
        AddAssociation(m_order, m_item, "items", "*");
    }
    MPackage* m_package = nullptr;
    MClass* m_order = nullptr;
    MClass* m_item = nullptr;
};

// Covers what the collector takes from a package, a class and a null pointer, and in which order.
TEST_F(CodeManagerRun, CollectClassesSkipsSwitchedOffMembers)
{
    MClass* inner = AddClass(m_order, "Line");
    MPackage* off = AddPackage(m_package, "off");
    AddClass(off, "Hidden");
    off->m_generate = false;
    std::vector<MClass*> classes;
    // A class is taken whole: its nested classes do not join the list.
    EXPECT_TRUE(AX_CodeManager::CollectClasses(m_package, classes));
    // Hidden is left out because its package is switched off, and Line because it is nested in
    // Order.
    EXPECT_EQ(classes, (std::vector<MClass*>{m_order, m_item}));
    ASSERT_NE(inner, nullptr);

    classes.clear();
    // A switched-off package gives false even when it is asked for directly, and so does a null
    // pointer.
    EXPECT_FALSE(AX_CodeManager::CollectClasses(off, classes));
    EXPECT_FALSE(AX_CodeManager::CollectClasses(nullptr, classes));
    // A single class may be passed in place of a package and is then the whole result.
    EXPECT_TRUE(AX_CodeManager::CollectClasses(m_item, classes));
    EXPECT_EQ(classes, (std::vector<MClass*>{m_item}));
}

// A language number with the files that Order and Item should produce in it.
struct LanguageCase
{
    int language;
    // The first entry must be the Order file that declares its members, because the tests read
    // this one to look for "items" or "price".
    std::vector<wxString> files;
};

class GenerateEachLanguage : public CodeManagerRun, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(GenerateEachLanguage, WritesThePackagesClasses)
{
    AX_CodeManager manager(&m_manager);
    // The message puts the count on a line of its own, while the status text below keeps it on the
    // same line.
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    EXPECT_TRUE(manager.GenerateCode(m_package, GetParam().language));
    for (const wxString& file : GetParam().files)
        EXPECT_TRUE(wxFileExists(SourceDir() + "/" + file)) << file;
    EXPECT_EQ(ThePrompt().StatusTexts(),
              (std::vector<wxString>{"Generating code. Please wait...", "Code generated successfully. Classes: 2"}));
    const std::string order = ReadBytes(SourceDir() + "/" + GetParam().files.front());
    EXPECT_NE(order.find("Order"), std::string::npos);
    // The name "items" is no attribute of Order. Finding it shows that the association was turned
    // into a member.
    EXPECT_NE(order.find("items"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    CodeManager, GenerateEachLanguage,
    ::testing::Values(LanguageCase{1, {"shop/Order.h", "shop/Order.cpp", "shop/Item.h", "shop/Item.cpp"}},
                      LanguageCase{2, {"shop/Order.java", "shop/Item.java"}},
                      LanguageCase{3, {"shop/Order.cs", "shop/Item.cs"}},
                      LanguageCase{4, {"shop/Order.h", "shop/Order.c", "shop/Item.h", "shop/Item.c"}},
                      LanguageCase{5, {"shop/Order.vb", "shop/Item.vb"}}));

// A relative source directory is the user's choice too: the files go below
// the model file's folder, and nobody is asked for a folder.
TEST_F(CodeManagerRun, RelativeSourceDirectoryIsBelowTheModelFile)
{
    // The relative directory is resolved against this file's folder: models/shop.xkvd with relsrc
    // gives models/relsrc.
    Model().SetFileName(m_dir.File("models/shop.xkvd"));
    Settings().sourceDir = "relsrc";
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    EXPECT_TRUE(manager.GenerateCode(m_package, 2));
    ThePrompt().VerifyAndClear();
    EXPECT_TRUE(wxFileExists(m_dir.File("models/relsrc/shop/Order.java")));
    EXPECT_TRUE(wxFileExists(m_dir.File("models/relsrc/shop/Item.java")));
    // The setting itself has to stay relative and must not be replaced by the resolved path.
    EXPECT_EQ(Settings().sourceDir, "relsrc");
}

// Two classes of one name in one package (as a move in the tree could once
// leave them): the second is not written over the first's file, the run
// names the clash and does not call itself a success.
TEST_P(GenerateEachLanguage, TwoClassesOfOneNameNeverShareAFile)
{
    // Assigned straight to the field to create the clash between Item and Order.
    m_item->m_name = "Order";
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessageContaining("Two classes would be written to one file:\n" +
                                            SourceDir() + "/" + GetParam().files.front(),
                                        "Problem");
    EXPECT_FALSE(manager.GenerateCode(m_package, GetParam().language));
    EXPECT_TRUE(ThePrompt().AllMet());
    const std::vector<wxString> status = ThePrompt().StatusTexts();
    ASSERT_FALSE(status.empty());
    // Only the last status text counts here, since the first class was still being written before
    // the clash was found.
    EXPECT_EQ(status.back(), "Code generation failed!");
    // The first class's file keeps the first class: nothing of the second
    // (its attribute "price") was written over it.
    const std::string order = ReadBytes(SourceDir() + "/" + GetParam().files.front());
    EXPECT_NE(order.find("Order"), std::string::npos);
    // Only Item has "price", so its absence proves that the second class did not replace the first
    // one's text.
    EXPECT_EQ(order.find("price"), std::string::npos);
}

TEST_F(CodeManagerRun, ClassLanguageZeroTakesTheDefault)
{
    // Item names its own language and Order does not, so the default 2 passed below applies to
    // Order alone: one run writes Order.java and Item.cs.
    m_item->m_codeLanguage = 3;
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    EXPECT_TRUE(manager.GenerateCode(m_package, 2));
    EXPECT_TRUE(wxFileExists(SourceDir() + "/shop/Order.java"));
    EXPECT_TRUE(wxFileExists(SourceDir() + "/shop/Item.cs"));
}

TEST_F(CodeManagerRun, BoundTemplatesAndNestedClassesGetNoFile)
{
    // A name with arguments but without the template flag is a bound template and gets no file.
    // Box<T> has the flag set and does get one.
    MClass* bound = AddClass(m_package, "List<int>");
    MClass* templ = AddClass(m_package, "Box<T>");
    templ->m_isTemplate = true;
    AddClass(m_order, "Line");
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 3", "Information");
    EXPECT_TRUE(manager.GenerateCode(m_package, 2));
    EXPECT_FALSE(wxFileExists(SourceDir() + "/shop/Line.java"));
    EXPECT_FALSE(wxFileExists(SourceDir() + "/shop/" + bound->m_name + ".java"));
    // Order, Item and the template class.
    wxArrayString written;
    AX_CodeManager::CollectSourceFiles(SourceDir(), "*.java", true, written);
    // Counting all the Java files also catches a file written under an unexpected name, which the
    // two checks above would miss.
    EXPECT_EQ(written.size(), 3u) << wxJoin(written, ' ');

    // A list that holds only a null pointer counts as empty. The run then says that there is
    // nothing to do and still returns true.
    std::vector<MClass*> none{nullptr};
    ThePrompt().ExpectMessage("No classes to generate.", "Information");
    EXPECT_TRUE(manager.GenerateCode(nullptr, 2, &none));
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "No classes to generate.");
}

// Goes through three ways in which a run can fail, each with its own message or with none.
TEST_F(CodeManagerRun, Failures)
{
    AX_CodeManager manager(&m_manager);
    // A package switched off: nothing collected, nothing named.
    m_package->m_generate = false;
    // Nothing was reached, so the lines for the last element and the last file stay blank.
    ThePrompt().ExpectMessage("Code generation failed!\nLast element: \nLast file: \n\n"
                              "Check that the destination source file can be written\n"
                              "and the userblock structure is valid if the file exists.",
                              "Problem");
    EXPECT_FALSE(manager.GenerateCode(m_package, 2));
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "Code generation failed!");
    ThePrompt().VerifyAndClear();

    // An unknown language stops at the class.
    m_package->m_generate = true;
    // No generator exists for 7. The class's own language wins over the 2 passed to the call, so
    // two messages follow: first the cause, then the summary that names Order as the last element.
    m_order->m_codeLanguage = 7;
    ThePrompt().ExpectMessage("Unknown generation language.", "Problem");
    ThePrompt().ExpectMessage("Code generation failed!\nLast element: " + m_order->GetQualifiedName() +
                                  "\nLast file: \n\nCheck that the destination source file can be written\n"
                                  "and the userblock structure is valid if the file exists.",
                              "Problem");
    EXPECT_FALSE(manager.GenerateCode(m_package, 2));
    ThePrompt().VerifyAndClear();

    // Without a model manager there are no generators: false, no message.
    AX_CodeManager none;
    EXPECT_FALSE(none.GenerateCode(m_package, 2));
}

// A class name longer than a file name may be: the message says that the
// file name is too long, and no line of it is wider than a few dozen
// characters, however long the name.
TEST_F(CodeManagerRun, TooLongFileNameIsNamedAsTheCauseInANarrowMessage)
{
    AX_CodeManager manager(&m_manager);
    // 306 letters and the five characters of ".java" make the 311 bytes that the message reports.
    const wxString name(wxUniChar('K'), 306);
    MClass* wide = AddClass(m_package, name);
    // With a list given, the package may be null and only the listed classes are generated.
    const std::vector<MClass*> one{wide};
    ThePrompt().ExpectMessageContaining(
        "is too long: 311 bytes, the file system takes at most 255.", "Problem");
    EXPECT_FALSE(manager.GenerateCode(nullptr, 2, &one));
    ThePrompt().VerifyAndClear();
    ASSERT_FALSE(ThePrompt().Shown().empty());
    // The shown messages can still be read after VerifyAndClear, which ends only the expectations.
    const wxString shown = ThePrompt().Shown().back();
    EXPECT_TRUE(shown.Contains("Give the class a shorter name or a source file name of its own."))
        << shown;
    // A line that held the whole name would be over 300 characters long, so this fails unless the
    // message shortens or breaks it.
    for (const wxString& line : wxSplit(shown, '\n'))
        EXPECT_LE(line.length(), 120u) << line;
}

// For C++ a class gives two files. When the header cannot be written, the implementation file must
// keep its bytes, or the pair would no longer match.
TEST_F(CodeManagerRun, FailingHeaderLeavesTheImplementationAlone)
{
    AX_CodeManager manager(&m_manager);
    const std::vector<MClass*> one{m_order};
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 1", "Information");
    // A first good run makes both files, so there is an implementation to compare afterwards.
    ASSERT_TRUE(manager.GenerateCode(nullptr, 1, &one));
    const wxString header = SourceDir() + "/shop/Order.h";
    const wxString implementation = SourceDir() + "/shop/Order.cpp";
    // A directory where the header belongs: its writer cannot replace it.
    ASSERT_TRUE(wxRemoveFile(header));
    // A plain file cannot take the place of a directory, so writing the header fails whatever
    // rights the user has.
    ASSERT_EQ(::mkdir(header.utf8_str(), 0755), 0);
    const std::string before = ReadBytes(implementation);
    ThePrompt().ExpectMessageContaining("Code generation failed!\nLast element: ", "Problem");
    EXPECT_FALSE(manager.GenerateCode(nullptr, 1, &one));
    EXPECT_EQ(ReadBytes(implementation), before);
}

// The first run writes a body for ship. Then the operation is removed from the model, and the
// second run finds a body in the old file that belongs to no method any more.
TEST_F(CodeManagerRun, RemovedMethodsWarning)
{
    AX_CodeManager manager(&m_manager);
    const std::vector<MClass*> both{m_order, m_item};
    MOperation* ship = m_order->OperationAt(0);
    // Makes the body set on the next line go into the generated file.
    Settings().integralMethodCode = true;
    ship->m_implementation = "int shipped = 1;";
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    ASSERT_TRUE(manager.GenerateCode(nullptr, 2, &both));
    m_order->RemoveOperation(ship, true);
    // Removing the operation does not free it, so the test deletes it.
    delete ship;
    // The warning comes before the success message, and the run still counts as successful.
    ThePrompt().ExpectMessage("Some methods were removed or renamed, contents were saved at the\n"
                              "end of generated file.\n",
                              "Warning");
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    EXPECT_TRUE(manager.GenerateCode(nullptr, 2, &both));
}

// --- analysis and import through scripted front ends ---

// Front ends that answer from a script and record what they were asked.
class ScriptedFrontEnds : public IAnalysisFrontEnds
{
public:
    // Records the call and reports one handled class, whether or not the script lets it succeed.
    bool AnalyzeClass(int language, MClass& cls, std::vector<MClass*>&, AX_RelationsTable&,
                      wxString& error, int& handled) override
    {
        calls.push_back(wxString::Format("analyze %d %s", language, cls.m_name));
        handled = 1;
        return Answer(error);
    }
    // Leaves the list of parsed classes as it is, since the classes of a run come from "made"
    // instead.
    bool ImportFile(int language, MPackage&, const wxString& path, std::vector<std::unique_ptr<AN_Class>>&,
                    AX_RelationsTable&, wxString& error) override
    {
        calls.push_back(wxString::Format("import %d %s", language, path));
        return Answer(error);
    }
    void ResolveOuterClasses(std::vector<std::unique_ptr<AN_Class>>&) override { calls.push_back("outer"); }
    // Keeps a copy of the options so that a test can look at them after the run.
    void BeginRun(const AnalysisOptions& given) override { options = given; }
    bool ImportParsedClasses(MPackage&, std::vector<std::unique_ptr<AN_Class>>&, AX_RelationsTable&,
                             std::vector<MClass*>& added, wxString&) override
    {
        // Hands over the prepared classes as if they had been parsed. With "made" left empty, an
        // import ends with "No classes to reverse engineer."
        added = made;
        return true;
    }
    void ResolveBaseClasses(MClass& cls, AX_RelationsTable&, std::vector<MClass*>&) override
    {
        calls.push_back("bases " + cls.m_name);
    }
    void ResolveRelationships(MClass& cls, AX_RelationsTable&, std::vector<MElement*>&) override
    {
        calls.push_back("relations " + cls.m_name);
    }

    // Grows over several runs with the same object, so a test that looks at a later run alone has
    // to clear it first.
    std::vector<wxString> calls;
    AnalysisOptions options;
    std::vector<bool> results;  // one per class or file; true when the script ran out
    std::vector<MClass*> made;

private:
    // Takes the next result from the script. {false, true}, for instance, fails the first class or
    // file and passes the second, and everything after that passes as well.
    bool Answer(wxString& error)
    {
        const bool ok = results.empty() || results.front();
        if (!results.empty())
            results.erase(results.begin());
        // The error text is set only on failure; these words come back in the expected questions
        // and messages.
        if (!ok)
            error = "Syntax error at line 3";
        return ok;
    }
};

// A code manager whose dependency collectors count themselves.
class CountingCodeManager : public AX_CodeManager
{
public:
    using AX_CodeManager::AX_CodeManager;
    // Tallies kept by the manager and changed by its collectors as they come and go.
    struct Counts
    {
        int made = 0;
        int alive = 0;
        // The highest number alive at one time. It would reach 2 if a new collector were made
        // before the old one was deleted.
        int mostAlive = 0;
    };
    class Collector : public AX_SDRevJava
    {
    public:
        Collector(const AX_ModelManager* models, Counts& counts) : AX_SDRevJava(models), m_counts(counts)
        {
            ++m_counts.made;
            // Raises the current number first and then compares it with the highest so far.
            m_counts.mostAlive = std::max(m_counts.mostAlive, ++m_counts.alive);
        }
        ~Collector() override { --m_counts.alive; }

    private:
        // A reference to the manager's counts, so a collector must not outlive its manager.
        Counts& m_counts;
    };
    // Mutable because MakeDependencyCollector is const and still has to pass the counts on for
    // changing.
    mutable Counts counts;

protected:
    std::unique_ptr<AX_SDRevBase> MakeDependencyCollector(int language) const override
    {
        // Only languages 1 and 2 get a collector. For the others the null pointer means that there
        // is none.
        if (language != 1 && language != 2)
            return nullptr;
        return std::make_unique<Collector>(nullptr, counts);
    }
};

// Taking the front ends away makes both reading calls return false with a plain notice.
TEST_F(CodeManagerRun, WithoutFrontEndsReadingCodeIsNotAvailable)
{
    AX_CodeManager manager(&m_manager);
    manager.SetFrontEnds(nullptr);
    ThePrompt().ExpectMessage("Reading source code is not available yet.", "Information");
    EXPECT_FALSE(manager.AnalyzeCode(m_package, m_dir.Path(), false, 2));
    ThePrompt().ExpectMessage("Reading source code is not available yet.", "Information");
    EXPECT_FALSE(manager.ImportCode(m_package, m_dir.Path(), "", true, true, false, wxArrayString()));
}

// One import run: the model's settings, the files, the answer to the C++ question and the
// languages that the files should be read in.
struct ImportCase
{
    const char* name;
    int modelLanguage;
    bool askCImport;
    std::vector<wxString> files;
    int answer;  // to the C++ question; 0 when none is asked
    // One entry per file that is really read, in order. It is shorter than "files" when the user
    // cancels.
    std::vector<int> languages;
};

class ImportLanguages : public CodeManagerRun, public ::testing::WithParamInterface<ImportCase>
{
};

TEST_P(ImportLanguages, FollowExtensionsAndTheHeaderQuestion)
{
    const ImportCase& c = GetParam();
    Settings().codeLanguage = c.modelLanguage;
    Settings().askCImport = c.askCImport;
    ScriptedFrontEnds frontEnds;
    AX_CodeManager manager(&m_manager);
    manager.SetFrontEnds(&frontEnds);
    wxArrayString files;
    for (const wxString& file : c.files)
        files.Add(m_dir.File(file));
    // The question is expected once, however many headers the case has; a case with answer 0
    // expects none.
    if (c.answer != 0)
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", c.answer);
    // The scripted front ends deliver no classes, so every run that is not cancelled ends with
    // this notice and still returns true.
    if (c.answer != wxCANCEL)
        ThePrompt().ExpectMessage("No classes to reverse engineer.", "Information");
    EXPECT_EQ(manager.ImportCode(m_package, m_dir.Path(), "", true, false, false, files), c.answer != wxCANCEL);
    std::vector<wxString> expected;
    // Runs over the languages, not the files, so in the cancelled case only a.java is expected.
    for (size_t i = 0; i < c.languages.size(); ++i)
        expected.push_back(wxString::Format("import %d %s", c.languages[i], m_dir.File(c.files[i])));
    // Outer classes are resolved once, after the last file, and not at all after a cancel.
    if (c.answer != wxCANCEL)
        expected.push_back("outer");
    EXPECT_EQ(frontEnds.calls, expected);
}

// A file with an unknown extension takes the language of the file before it, or the model's when
// it is the first: b.xyz is read as 2 after a.java, but as 3 at the start of a C# model. Case does
// not matter, as c.VB and d.hpp followed by e.HH show. Only .h brings the question; hpp and HH are
// C++ without asking.
INSTANTIATE_TEST_SUITE_P(
    CodeManager, ImportLanguages,
    ::testing::Values(
        ImportCase{"OtherExtensionKeepsThePrevious", 1, true, {"a.java", "b.xyz"}, 0, {2, 2}},
        ImportCase{"FirstUnknownTakesTheModels", 3, true, {"b.xyz", "c.VB", "d.hpp", "e.HH", "f.c"}, 0,
                   {3, 5, 1, 1, 4}},
        ImportCase{"HeaderQuestionAskedOnce", 1, true, {"a.h", "b.h", "c.h"}, wxYES, {1, 1, 1}},
        ImportCase{"NoMeansLegacyC", 1, true, {"a.h", "b.h"}, wxNO, {4, 4}},
        ImportCase{"CancelImportsNothing", 1, true, {"a.java", "b.h", "c.h"}, wxCANCEL, {2}},
        ImportCase{"NoQuestionInACModel", 4, false, {"a.h", "b.h"}, 0, {4, 4}},
        ImportCase{"NoQuestionInACppModel", 1, false, {"a.h"}, 0, {1}},
        ImportCase{"NoQuestionInAJavaModel", 2, false, {"a.h"}, 0, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first of two files fails to parse. The same start is played twice, once with Yes and once
// with No as the answer.
TEST_F(CodeManagerRun, ImportFailureQuestionAndResults)
{
    ScriptedFrontEnds frontEnds;
    frontEnds.made = {m_order, m_item};
    AX_CodeManager manager(&m_manager);
    manager.SetFrontEnds(&frontEnds);
    wxArrayString files;
    files.Add(m_dir.File("a.java"));
    files.Add(m_dir.File("b.java"));
    const wxString question = "Code reverse engineering failed!\nSyntax error at line 3\n\n"
                              "Do you want to continue with other files?\n";

    // Yes goes on and marks the result.
    frontEnds.results = {false, true};
    ThePrompt().ExpectMessage(question, "Errors encountered", wxYES);
    ThePrompt().ExpectMessage("Code reverse engineered successfully (forced).\nClasses: 2", "Information");
    // Going on after a failure still returns true; only the word "forced" in the texts tells that
    // something was skipped.
    EXPECT_TRUE(manager.ImportCode(m_package, m_dir.Path(), "", true, false, false, files));
    // Both files are read before any class is resolved, and both base classes come before the
    // first relationship.
    EXPECT_EQ(ThePrompt().StatusTexts(),
              (std::vector<wxString>{"Importing code. Please wait...", "Importing " + files[0],
                                     "Importing " + files[1], "Resolving base class for Order",
                                     "Resolving base class for Item", "Resolving relationships for Order",
                                     "Resolving relationships for Item",
                                     "Code reverse engineered successfully (forced). Classes: 2"}));
    EXPECT_EQ(ThePrompt().YieldCount(), 2);
    // Every busy state that was begun has to be ended, also in a run with a question in the
    // middle.
    EXPECT_EQ(ThePrompt().BusyDepth(), 0);
    EXPECT_FALSE(frontEnds.options.resolveDependencies);
    // Tells the front ends that this is an import; the analysis test below expects false here.
    EXPECT_TRUE(frontEnds.options.importMode);
    ThePrompt().VerifyAndClear();

    // No stops at the failing file and reports it.
    frontEnds.calls.clear();
    frontEnds.results = {false, true};
    ThePrompt().ExpectMessage(question, "Errors encountered", wxNO);
    ThePrompt().ExpectMessage("Code reverse engineering failed!\nLanguage: Java\n\nSyntax error at line 3\n\n"
                              "Check that the source file can be read\nand its syntax is correct.",
                              "Failed");
    EXPECT_FALSE(manager.ImportCode(m_package, m_dir.Path(), "", true, false, false, files));
    // The failing file was asked for, and the next line shows that the second one was not touched
    // after No.
    EXPECT_EQ(frontEnds.calls.front(), "import 2 " + files[0]);
    EXPECT_EQ(std::count(frontEnds.calls.begin(), frontEnds.calls.end(), "import 2 " + files[1]), 0);
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "Code reverse engineering failed!");
}

// Four runs: continue after an error, cancel, an unknown language, and a list without a class that
// can be analysed.
TEST_F(CodeManagerRun, AnalysisQuestionsAndResults)
{
    ScriptedFrontEnds frontEnds;
    AX_CodeManager manager(&m_manager);
    manager.SetFrontEnds(&frontEnds);
    const wxString question = "Code analyzing failed!\nSyntax error at line 3\n\n"
                              "Do you want to continue with other classes?\n";

    frontEnds.results = {false, true};
    ThePrompt().ExpectMessage(question, "Errors encountered", wxYES);
    ThePrompt().ExpectMessage("Code analyzed successfully (forced).\nClasses: 2", "Information");
    EXPECT_TRUE(manager.AnalyzeCode(m_package, m_dir.Path(), true, 2));
    // Both classes are analysed before any base class is resolved, and relationships come last, so
    // each step can use the results of the whole step before it.
    EXPECT_EQ(frontEnds.calls,
              (std::vector<wxString>{"analyze 2 Order", "analyze 2 Item", "bases Order", "bases Item",
                                     "relations Order", "relations Item"}));
    EXPECT_EQ(ThePrompt().StatusTexts(),
              (std::vector<wxString>{"Analyzing code. Please wait...", "Collecting dependencies for Order",
                                     "Resolving relationships for Order", "Collecting dependencies for Item",
                                     "Resolving relationships for Item",
                                     "Code analyzed successfully (forced). Classes: 2"}));
    EXPECT_FALSE(frontEnds.options.importMode);
    EXPECT_TRUE(frontEnds.options.resolveDependencies);
    ThePrompt().VerifyAndClear();

    // The script fails at once and the answer is Cancel, which ends the run just as No does. The
    // language named in the message is the 3 passed to the call.
    frontEnds.results = {false};
    ThePrompt().ExpectMessage(question, "Errors encountered", wxCANCEL);
    ThePrompt().ExpectMessage("Code analyze failed!\nLast element language: C#\n\nSyntax error at line 3\n\n"
                              "Check that the source file can be read\nand its syntax is correct.",
                              "Problem");
    EXPECT_FALSE(manager.AnalyzeCode(m_package, m_dir.Path(), false, 3));
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "Code analyze failed!");
    ThePrompt().VerifyAndClear();

    // No front end is asked for language 9, so the question has an empty place where the error
    // text would stand, and the language is named NONE.
    m_order->m_codeLanguage = 9;
    ThePrompt().ExpectMessage("Unknown analyze language.", "Problem");
    ThePrompt().ExpectMessage("Code analyzing failed!\n\n\nDo you want to continue with other classes?\n",
                              "Errors encountered", wxNO);
    ThePrompt().ExpectMessageContaining("Code analyze failed!\nLast element language: NONE", "Problem");
    EXPECT_FALSE(manager.AnalyzeCode(m_package, m_dir.Path(), false, 2));
    ThePrompt().VerifyAndClear();

    // A nested class is not analysed by itself, so this list counts as empty; the run says so and
    // returns true.
    const std::vector<MClass*> nested{AddClass(m_item, "Inner")};
    ThePrompt().ExpectMessage("No classes to analyze.", "Information");
    EXPECT_TRUE(manager.AnalyzeCode(nullptr, m_dir.Path(), false, 2, &nested));
}

// Walks through a change of language at each file and checks that no more than one collector
// exists at a time.
TEST_F(CodeManagerRun, ReplacedDependencyCollectorsAreDeleted)
{
    ScriptedFrontEnds frontEnds;
    CountingCodeManager manager(&m_manager);
    manager.SetFrontEnds(&frontEnds);
    wxArrayString files;
    for (const char* name : {"a.java", "b.hpp", "c.cs", "d.java"})
        files.Add(m_dir.File(name));
    ThePrompt().ExpectMessage("No classes to reverse engineer.", "Information");
    EXPECT_TRUE(manager.ImportCode(m_package, m_dir.Path(), "", true, false, true, files));
    // a.java makes the first, b.hpp the second, c.cs none, and d.java the third.
    EXPECT_EQ(manager.counts.made, 3);
    EXPECT_EQ(manager.counts.mostAlive, 1);
    EXPECT_EQ(manager.counts.alive, 0);
}

// --- association declarations ---


class AssociationTextsTest : public CodeManagerRun
{
protected:
    // Order and Item get different languages, so that the declaration text shows which class's
    // language was used.
    void SetUp() override
    {
        CodeManagerRun::SetUp();
        m_order->m_codeLanguage = 2;  // holds the member "items"
        m_item->m_codeLanguage = 1;
        // The links hold identifiers, so each one is looked up and only an association is kept.
        for (const wxString uuid : m_order->m_links)
            if (auto* found = dynamic_cast<MAssociation*>(Model().FindElement(uuid)))
                m_association = found;
        ASSERT_NE(m_association, nullptr);
    }
    MAssociation* m_association = nullptr;
};

TEST_F(AssociationTextsTest, LanguageOfTheClassHoldingTheDeclaration)
{
    AX_CodeManager manager(&m_manager);
    AX_GeneModuleJava java(m_manager);
    AX_GeneModuleCpp cpp(m_manager);
    const MAssociationEnd& atOrder = m_association->m_end1;
    const MAssociationEnd& atItem = m_association->m_end2;
    // The expected text comes from the Java generator itself, called with the declaring end first
    // and the far end second.
    const wxString expected = java.AssociationAttribute(atOrder, atItem);
    ASSERT_FALSE(expected.empty());
    // If both languages gave the same text, the comparisons below could not tell which generator
    // had been used.
    ASSERT_NE(expected, cpp.AssociationAttribute(atOrder, atItem));

    // The member for the end at Item is declared in Order, a Java class.
    EXPECT_EQ(manager.GetAssociationAttribute(atItem), expected);
    // Seen from the other side the order of the ends turns round: this member belongs in Item, a
    // C++ class.
    EXPECT_EQ(manager.GetAssociationAttribute(atOrder), cpp.AssociationAttribute(atItem, atOrder));
    EXPECT_EQ(manager.GetRecordAssociationAttribute(atOrder, atItem), expected);
    // Reverse engineering reaches the same text through its seam.
    EXPECT_EQ(AssociationTexts().GetRecordAssociationAttribute(atOrder, atItem), expected);

    // A class of language 0 takes the model's.
    m_order->m_codeLanguage = 0;
    // Order was Java until here, so the C++ text can only come from the model's setting.
    Settings().codeLanguage = 1;
    EXPECT_EQ(manager.GetAssociationAttribute(atItem), cpp.AssociationAttribute(atOrder, atItem));
}

// Each broken end is a changed copy, which leaves the model's own association intact for the next
// check.
TEST_F(AssociationTextsTest, Failures)
{
    AX_CodeManager manager(&m_manager);
    const auto copyOf = [](const MAssociationEnd& source) {
        auto copy = std::make_unique<MAssociationEnd>(wxString());
        copy->Assign(source);
        return copy;
    };
    // A copy is needed here because the association is removed further down and the end is used
    // once more after that.
    const auto endCopy = copyOf(m_association->m_end2);
    const MAssociationEnd& end = *endCopy;

    // A participant that names no element.
    const auto lost = copyOf(m_association->m_end1);
    lost->m_typeUuid = "kv:nowhere";
    // An unknown participant is the one case that gives a text: "NF:" followed by the identifier
    // that was not found.
    EXPECT_EQ(manager.GetRecordAssociationAttribute(*lost, end), "NF:kv:nowhere");
    // A participant that is neither a class nor an interface.
    const auto atPackage = copyOf(m_association->m_end1);
    atPackage->m_typeUuid = m_package->m_uuid;
    EXPECT_EQ(manager.GetRecordAssociationAttribute(*atPackage, end), "");
    // Not an association at all.
    const auto stray = copyOf(end);
    // The identifier leads to a class where an association should be, and both calls answer with
    // an empty text.
    stray->m_associationUuid = m_order->m_uuid;
    EXPECT_EQ(manager.GetAssociationAttribute(*stray), "");
    EXPECT_EQ(manager.GetRecordAssociationAttribute(*stray, end), "");
    // An association that was deleted.
    ASSERT_TRUE(OwnerOf(m_association)->RemoveOwned(m_association, true, true));
    // The copy still carries the identifier of the association, but it no longer leads to
    // anything.
    EXPECT_EQ(manager.GetAssociationAttribute(end), "");
    // No model manager, no generators.
    AX_CodeManager none;
    EXPECT_EQ(none.GetAssociationAttribute(end), "");
}

// One end is attached to a port of Order instead of to Order itself. The declaration then takes
// the language of the class that owns the port, here Java.
TEST_F(AssociationTextsTest, PortStandsForItsOwner)
{
    auto* port = new MPort("gate");
    ASSERT_TRUE(m_order->AddOwned(port, true));
    auto* path = new MAssociation(MKind::CommunicationPath, wxString());
    MAssociationEnd own{wxString()};
    own.m_typeUuid = port->m_uuid;
    MAssociationEnd far("items");
    far.m_typeUuid = m_item->m_uuid;
    // This end is made navigable and given a name and a multiplicity, so there is a member to
    // declare for it.
    far.m_navigable = true;
    far.m_multiplicity = "*";
    path->SetEnd1(own);
    path->SetEnd2(far);
    ASSERT_TRUE(m_package->AddOwned(path, true));
    AX_CodeManager manager(&m_manager);
    AX_GeneModuleJava java(m_manager);
    const wxString expected = java.AssociationAttribute(path->m_end1, path->m_end2);
    // The end is taken from the path and not from the local "far", since the lookup has to find
    // the association it belongs to.
    EXPECT_EQ(manager.GetAssociationAttribute(path->m_end2), expected);
}

// The manager makes itself the provider of association texts when it is built and withdraws when
// it is destroyed.
TEST_F(AssociationTextsTest, InstalledWhileTheManagerLives)
{
    {
        AX_CodeManager manager(&m_manager);
        EXPECT_EQ(&AssociationTexts(), &manager);
    }
    // The manager is gone here. The call must still be possible and gives an empty text.
    EXPECT_EQ(AssociationTexts().GetRecordAssociationAttribute(m_association->m_end1, m_association->m_end2), "");
}

// --- call analysis over generated files ---


class GeneratedBodies : public CodeManagerRun, public ::testing::WithParamInterface<int>
{
};

// Writes a body into a generated file, empties the model's copy and lets the analyser find the
// call in the file, once for C++ and once for Java.
TEST_P(GeneratedBodies, AreReadFromTheirMethodBlocks)
{
    // The body calls through m_helper, so the analyser has to connect that name with this
    // attribute to arrive at Item.
    AddAttribute(m_order, "helper", "Item");
    MOperation* check = AddOperation(m_item, "check", "void");
    MOperation* ship = m_order->OperationAt(0);
    // On for the generation only, so that the body below is written to the file.
    Settings().integralMethodCode = true;
    Settings().codeLanguage = GetParam();
    ship->m_implementation = "{\n   for (int i = 0; i < 2; ++i) m_helper.check();\n}";
    check->m_implementation = "";
    AX_CodeManager manager(&m_manager);
    const std::vector<MClass*> both{m_order, m_item};
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    ASSERT_TRUE(manager.GenerateCode(nullptr, GetParam(), &both));

    // From now on the bodies come from the files only.
    Settings().integralMethodCode = false;
    // With the model's text gone, any call found below must have been read from disk.
    ship->m_implementation.clear();
    // Tells the analyser which file holds the methods of a class; the manager that wrote the files
    // answers.
    const auto path = [&](const MClass& cls) { return manager.GetMethodSourcePath(cls); };
    std::unique_ptr<AX_SDRevBase> analyser;
    if (GetParam() == 1)
        analyser = std::make_unique<AX_SDRevCpp>(&m_manager, path);
    else
        analyser = std::make_unique<AX_SDRevJava>(&m_manager, path);
    std::vector<const AX_SDMatrix::CallRec*> calls;
    analyser->TraceOperation(*m_order, *ship, calls);
    // The three records follow the body: the loop with kind 2, the call inside it with kind 1, and
    // then one with kind 3.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->kind, 2);
    EXPECT_EQ(calls[0]->operationName, "for");
    EXPECT_EQ(calls[1]->kind, 1);
    // The callee is given by the identifier of its class, not by name, which shows that the type
    // of m_helper was resolved.
    EXPECT_EQ(calls[1]->calleeKey, m_item->m_uuid);
    EXPECT_EQ(calls[1]->objectName, "m_helper");
    EXPECT_EQ(calls[1]->operationName, "check");
    EXPECT_EQ(calls[2]->kind, 3);

    AX_RelationsTable table;
    // The dependencies of a class are stored in the table under its identifier, but the entries in
    // the list are names.
    analyser->CollectDependencies(*m_order, table);
    ASSERT_TRUE(table.Has(m_order->m_uuid));
    const std::vector<wxString>& names = table.Get(m_order->m_uuid)->dependencies;
    EXPECT_NE(std::find(names.begin(), names.end(), wxString("Item")), names.end());
}

// Languages 1 and 2 match the two analysers chosen in the test. Another number would be read with
// the Java one.
INSTANTIATE_TEST_SUITE_P(CodeManager, GeneratedBodies, ::testing::Values(1, 2));

} // namespace
