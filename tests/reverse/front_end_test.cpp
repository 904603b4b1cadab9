// The analysis front ends on files in a temporary folder: imports that hand
// back records (with implementation files beside headers), analyses that
// merge a generated file into its model class, the two import cycles with
// the duplicate question, and the outer records of qualified class heads.

#include "BuilderFixture.h"
#include "model/MDependency.h"

#include "model/MTextUtil.h"
#include "reverse/AX_AnalModuleC.h"
#include "reverse/AX_AnalModuleCSharp.h"
#include "reverse/AX_AnalModuleCpp.h"
#include "reverse/AX_AnalModuleJava.h"
#include "reverse/AX_AnalModuleVBNet.h"
#include "support/ModelRelationships.h"

#include <wx/filename.h>

#include <fstream>

namespace {

using kvtest::ThePrompt;

// Adds source files on disk and a list of parsed records to the builder fixture. GoogleTest makes
// a new fixture object for each test, so the list starts out empty every time.
class FrontEnd : public BuilderFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, so that its own preparation cannot overwrite the properties
        // set here. The "cpp" extension is the one by which the tests below expect implementation
        // files to be found.
        BuilderFixture::SetUp();
        Model().GetProperties().implementationExtension = "cpp";
        Model().GetProperties().headerExtension = "h";
        Model().GetProperties().usePreprocessor = false;
    }
    // Makes the missing folders on the way, so a path such as "inc/src/Foo.cpp" needs no
    // preparation. Binary mode keeps the line breaks exactly as the test wrote them. The stream
    // closes on return, so the file is complete by the time the caller uses the full path it gets
    // back.
    wxString Write(const wxString& relative, const std::string& text)
    {
        const wxString path = m_dir.File(relative);
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL);
        std::ofstream out(path.utf8_str().data(), std::ios::binary);
        out << text;
        return path;
    }
    // An import of the files: records of every file, outer records, classes.
    bool ImportFiles(AX_AnalModuleBase& frontEnd, const std::vector<wxString>& paths,
                     std::vector<MClass*>& classes, wxString& errors)
    {
        // All files are read before any class is made, which lets a head in one file name a class
        // from a later one. The first file that fails ends the import, and the records of the
        // files before it stay in m_records.
        for (const wxString& path : paths)
            if (!frontEnd.ImportFile(DesignView(), path, m_records, m_table))
                return false;
        // A C++ head such as A::B may have been read before A. Its outer record is looked up here,
        // when the records of all files are present and no model class has been made from them
        // yet.
        if (auto* cpp = dynamic_cast<AX_AnalModuleCpp*>(&frontEnd))
            cpp->ResolveOuterClasses(m_records);
        return ImportParsedClasses(m_manager, m_options, DesignView(), m_records, m_table, classes, errors);
    }

    // Owns the parsed records. The C++ front end holds plain pointers to some of them in
    // pendingOuterClasses, so the list must not be emptied between reading the files and
    // ResolveOuterClasses.
    ClassRecords m_records;
};

// Returns the first operation of that name, so overloads are not told apart, and null if the class
// or the operation is missing. The pointer is valid only as long as the records are.
const AN_Method* FindMethod(const ClassRecords& records, const wxString& cls, const wxString& name)
{
    for (const auto& record : records)
        if (record->name == cls)
            for (const auto& method : record->operations)
                if (method->name == name)
                    return method.get();
    return nullptr;
}

// --- imports ---

struct ImplementationCase
{
    const char* name;
    const char* header;
    const char* implementation;  // where the implementation file lies
    // Relative to the header's folder: "src" with inc/Foo.h means inc/src. It replaces the
    // header's folder and does not add to it, so with "src" a file inc/Foo.cpp is not found. Empty
    // means the header's own folder.
    const char* secondDirectory;
    bool bodyFound;
};

void PrintTo(const ImplementationCase& c, std::ostream* os) { *os << c.name; }

class ImplementationBeside : public FrontEnd,
                             public ::testing::WithParamInterface<ImplementationCase>
{
};

TEST_P(ImplementationBeside, BodiesReachTheHeadersRecords)
{
    const ImplementationCase& c = GetParam();
    SetAnalysisOptionsForImport(m_dir.Path(), c.secondDirectory, true, false);
    const wxString header = Write(c.header, "class Foo {\npublic:\n   int run();\n};\n");
    Write(c.implementation, "#include \"Foo.h\"\nint Foo::run()\n{\n   return 42;\n}\n");
    AX_AnalModuleCpp frontEnd(m_manager);
    frontEnd.options = m_options;
    ASSERT_TRUE(frontEnd.ImportFile(DesignView(), header, m_records, m_table));
    // One class, even where both files are read: the second file only gives the header's record
    // its bodies and adds no Foo of its own.
    EXPECT_EQ(frontEnd.classesHandled, 1);
    const AN_Method* run = FindMethod(m_records, "Foo", "run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->body.Contains("return 42;"), c.bodyFound) << run->body;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImplementationBeside,
    ::testing::Values(
        ImplementationCase{"Beside", "inc/Foo.h", "inc/Foo.cpp", "", true},
        ImplementationCase{"InSecondDirectory", "inc/Foo.h", "inc/src/Foo.cpp", "src", true},
        ImplementationCase{"SecondDirectoryMissesIt", "inc/Foo.h", "inc/Foo.cpp", "src", false},
        // Only the model's implementation extension is looked for.
        ImplementationCase{"OtherExtension", "inc/Foo.h", "inc/Foo.cc", "", false},
        // A header with an upper-case extension is still a header.
        ImplementationCase{"UpperCaseHeader", "inc/Foo.H", "inc/Foo.cpp", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase
{
    const char* extension;
    bool implementation;
};

class ExtensionKind : public ::testing::TestWithParam<ExtensionCase>
{
};

TEST_P(ExtensionKind, ImplementationFilesAreNotHeaders)
{
    // The second argument is the model's own implementation extension. "cpp", "c", "Cc" and "PC"
    // are accepted although they differ from it, so a built-in set applies besides. Upper and
    // lower case make no difference, and an empty extension does not count as an implementation
    // file.
    EXPECT_EQ(IsImplementationExtension(GetParam().extension, "cxx"), GetParam().implementation);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtensionKind,
                         ::testing::Values(ExtensionCase{"cpp", true}, ExtensionCase{"CPP", true},
                                           ExtensionCase{"c", true}, ExtensionCase{"Cc", true},
                                           ExtensionCase{"PC", true}, ExtensionCase{"cxx", true},
                                           ExtensionCase{"CXX", true}, ExtensionCase{"h", false},
                                           ExtensionCase{"hpp", false}, ExtensionCase{"", false}));

TEST_F(FrontEnd, ImplementationFileImportedByItselfLooksForNoSecondFile)
{
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    const wxString source = Write("Foo.CPP", "int Foo::run() { return 1; }\nclass Bar { };\n");
    // A file that would be found if Foo.CPP were taken for a header.
    Write("Foo.cpp.cpp", "this is not C++ {{{");
    AX_AnalModuleCpp frontEnd(m_manager);
    frontEnd.options = m_options;
    EXPECT_TRUE(frontEnd.ImportFile(DesignView(), source, m_records, m_table));
}

TEST_F(FrontEnd, JavaFileWithoutClassHandsBackNothing)
{
    const wxString source = Write("empty/Nothing.java", "package empty;\nimport java.util.List;\n");
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    // A wrong count to start from, so that the 0 below shows that ImportFile resets it and not
    // just that it added nothing.
    frontEnd.classesHandled = 7;
    EXPECT_TRUE(frontEnd.ImportFile(DesignView(), source, m_records, m_table));
    EXPECT_EQ(frontEnd.classesHandled, 0);
    EXPECT_TRUE(m_records.empty());
}

struct FailureCase
{
    const char* name;
    int language;
    const char* file;
    const char* source;
    const char* message;  // %s: the file's path
    int line;
    const char* token;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ParseFailure : public FrontEnd, public ::testing::WithParamInterface<FailureCase>
{
};

// Uses the same numbers as the model's code language, such as 4 for C. Any number outside 1 to 4
// gives the VB.NET front end, so a mistyped language in a case does not show up here.
std::unique_ptr<AX_AnalModuleBase> MakeFrontEnd(int language, AX_ModelManager& models)
{
    switch (language) {
    case 1: return std::make_unique<AX_AnalModuleCpp>(models);
    case 2: return std::make_unique<AX_AnalModuleJava>(models);
    case 3: return std::make_unique<AX_AnalModuleCSharp>(models);
    case 4: return std::make_unique<AX_AnalModuleC>(models);
    default: return std::make_unique<AX_AnalModuleVBNet>(models);
    }
}

TEST_P(ParseFailure, NamesLineTokenAndFile)
{
    const FailureCase& c = GetParam();
    const wxString path = Write(c.file, c.source);
    auto frontEnd = MakeFrontEnd(c.language, m_manager);
    EXPECT_FALSE(frontEnd->ImportFile(DesignView(), path, m_records, m_table));
    // Class A and its field had been read when the text ran out, but a file that fails must hand
    // back no record at all.
    EXPECT_TRUE(m_records.empty());
    EXPECT_EQ(frontEnd->errorLine, c.line);
    EXPECT_EQ(frontEnd->errorToken, c.token);
    EXPECT_TRUE(frontEnd->errorMessage.StartsWith(c.message)) << frontEnd->errorMessage;
    EXPECT_TRUE(frontEnd->errorMessage.EndsWith("\nFile: " + path)) << frontEnd->errorMessage;
    // The switch is static and outlives the front end. If a failed import left it on, later
    // analyses would no longer read the element keys from their files.
    EXPECT_FALSE(AX_LexScan::ignoreElementKeys);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFailure,
    ::testing::Values(
        FailureCase{"CppAtEnd", 1, "A.h", "class A {\n   int x;\n", "C++ reverse engineering.\nError near line: ",
                    2, "<EOF>"},
        FailureCase{"JavaAtEnd", 2, "A.java", "class A {\n   int x;\n",
                    "Java reverse engineering.\nError near line: ", 2, "<EOF>"},
        FailureCase{"CSharpAtEnd", 3, "A.cs", "class A {\n   int x;\n",
                    "C# reverse engineering.\nError near line: ", 2, "<EOF>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontEnd, UnreadableFileGivesTheScannersMessage)
{
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    EXPECT_FALSE(frontEnd.ImportFile(DesignView(), m_dir.File("missing.java"), m_records, m_table));
    EXPECT_TRUE(frontEnd.errorMessage.Contains("missing.java")) << frontEnd.errorMessage;
}

// --- the two import cycles ---

TEST_F(FrontEnd, UnnamedRecordsAreNumberedAfreshByEveryImport)
{
    // Records and table are new in each round while the model is kept. The nameless enums must
    // become _e0 and _e1 both times; if the count ran on, the second round would make _e2 and _e3,
    // and the model would gain two classes with every import.
    for (int round = 0; round < 2; ++round) {
        ClassRecords records;
        for (int i = 0; i < 2; ++i) {
            records.push_back(std::make_unique<AN_Class>(1));
            records.back()->keyword = "enum";
        }
        std::vector<MClass*> classes;
        wxString errors;
        AX_RelationsTable table;
        ASSERT_TRUE(ImportParsedClasses(m_manager, m_options, DesignView(), records, table, classes, errors));
        EXPECT_EQ(records[0]->name, "_e0");
        EXPECT_EQ(records[1]->name, "_e1");
        // The second import finds the classes the first made; each is new to its run.
        EXPECT_EQ(classes.size(), 2u);
        EXPECT_EQ(FindClass("_e1"), classes[1]);
    }
    // Every class is reported once while being created and again while being resolved. The first
    // text therefore belongs to the first class of round one, and the last to the second class of
    // round two.
    EXPECT_EQ(ThePrompt().StatusTexts().front(), "Creating class _e0");
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "Resolving class _e1");
}

struct DuplicateCase
{
    const char* name;
    std::vector<int> answers;  // one per question asked
    bool success;
    const char* errors;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

class DuplicateQuestion : public FrontEnd, public ::testing::WithParamInterface<DuplicateCase>
{
};

TEST_P(DuplicateQuestion, AskedUntilAnsweredYes)
{
    // The first file brings the class in and the other two are duplicates, so there are at most
    // two questions. Yes to the first covers the third file as well, no leads to a second
    // question, and cancel ends the import at once.
    const DuplicateCase& c = GetParam();
    // Three files that declare the same class.
    std::vector<wxString> paths;
    for (const char* file : {"a/Same.java", "b/Same.java", "c/Same.java"})
        paths.push_back(Write(file, "package shared;\nclass Same { int x; }\n"));
    for (int answer : c.answers)
        ThePrompt().ExpectMessage("Duplicate class found: shared::Same\n\nIgnore all duplicate "
                                  "warnings? (Cancel stops processing)\n\n",
                                  "WARNING", answer);
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    wxString errors;
    EXPECT_EQ(ImportFiles(frontEnd, paths, classes, errors), c.success);
    EXPECT_EQ(errors, c.errors);
    // Holds after a cancel too: the class from the first file had been taken before the question
    // came up.
    EXPECT_EQ(classes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateQuestion,
    ::testing::Values(DuplicateCase{"YesSuppressesTheRest", {wxYES}, true, ""},
                      DuplicateCase{"NoAsksAgain", {wxNO, wxNO}, true, ""},
                      DuplicateCase{"CancelStops", {wxCANCEL}, false,
                                    "Duplicate class not accepted: shared::Same\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PartialCase
{
    const char* name;
    int language;
    std::vector<std::pair<const char*, const char*>> files;
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

class PartialClasses : public FrontEnd, public ::testing::WithParamInterface<PartialCase>
{
};

// The members must come out in the order of the files: total and Ship from the first part, lines
// and Cancel from the second, Count from the third. The abstract flag stands in the second part
// alone and still has to reach the merged class.
TEST_P(PartialClasses, PartsInSeveralFilesMergeIntoOneClassWithoutAQuestion)
{
    const PartialCase& c = GetParam();
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    std::vector<wxString> paths;
    for (const auto& [file, text] : c.files)
        paths.push_back(Write(file, text));
    auto frontEnd = MakeFrontEnd(c.language, m_manager);
    frontEnd->options = m_options;
    std::vector<MClass*> classes;
    wxString errors;
    ASSERT_TRUE(ImportFiles(*frontEnd, paths, classes, errors)) << errors;
    // No answer was prepared for the prompt, as partial declarations of one class must not count
    // as duplicates.
    ThePrompt().VerifyAndClear();
    MClass* order = FindClass("Order");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(Names(order->m_attributes), "total,lines");
    EXPECT_EQ(Names(order->m_operations), "Ship,Cancel,Count");
    EXPECT_TRUE(order->m_isAbstract);
    // The base named by the second part is the class's base.
    std::vector<MElement*> made = Resolve(classes);
    // Only the second part names a base, so resolving yields a single element. The unchecked cast
    // below rests on that element being the inheritance from Entity.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(static_cast<MGeneralization*>(made[0])->m_targetUuid, FindClass("Entity")->m_uuid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartialClasses,
    ::testing::Values(
        PartialCase{"CSharp", 3,
                    {{"Entity.cs", "public class Entity { }\n"},
                     {"Order.cs", "public partial class Order\n{\n    private double total;\n"
                                  "    public void Ship() { }\n}\n"},
                     {"Order.Lines.cs", "abstract partial class Order : Entity\n{\n    int lines;\n"
                                        "    public void Cancel() => Ship();\n}\n"},
                     {"Order.Count.cs", "partial class Order\n{\n    public int Count => lines;\n}\n"}}},
        PartialCase{"VBNet", 5,
                    {{"Entity.vb", "Public Class Entity\nEnd Class\n"},
                     {"Order.vb", "Partial Public Class Order\n    Private total As Double\n"
                                  "    Public Sub Ship()\n    End Sub\nEnd Class\n"},
                     {"Order.Lines.vb", "Partial Public MustInherit Class Order\n    Inherits Entity\n"
                                        "    Dim lines As Integer\n    Public Sub Cancel()\n    End Sub\nEnd Class\n"},
                     {"Order.Count.vb", "Partial Class Order\n    Public Function Count() As Integer\n"
                                        "        Return lines\n    End Function\nEnd Class\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- outer records of qualified heads ---

TEST_F(FrontEnd, QualifiedHeadFindsItsOuterClassInALaterFile)
{
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    // This file is read first, so A is unknown when the head A::B is met, and the record waits in
    // pendingOuterClasses until A.h has been read. Nowhere::C finds no outer class at all, yet it
    // must leave the waiting list too, which is checked below.
    const wxString first = Write("Inner.h", "class A::B { int b; };\nclass Nowhere::C { };\n");
    const wxString second = Write("A.h", "class A { int a; };\n");
    AX_AnalModuleCpp frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    wxString errors;
    ASSERT_TRUE(ImportFiles(frontEnd, {first, second}, classes, errors)) << errors;
    EXPECT_TRUE(frontEnd.pendingOuterClasses.empty());
    MClass* a = FindClass("A");
    MClass* b = FindClass("A::B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->m_ownerUuid, a->m_uuid);
    EXPECT_NE(FindClass("C"), nullptr) << "a head naming no known class stays top-level";
}

TEST_F(FrontEnd, QualifiedHeadNeverBecomesItsOwnOuterRecord)
{
    // The head A::A asks for an outer class named A, and the only A in the list is the record
    // itself. If it were linked to itself, anything that follows outer upwards would go round for
    // ever. The record is put on the waiting list by hand because nothing is parsed here.
    ClassRecords records;
    records.push_back(std::make_unique<AN_Class>(1));
    AN_Class& loop = *records.back();
    loop.name = "A";
    loop.declaredQualifiedName = "A::A";
    AX_AnalModuleCpp frontEnd(m_manager);
    frontEnd.options = m_options;
    frontEnd.pendingOuterClasses.push_back(&loop);
    frontEnd.ResolveOuterClasses(records);
    EXPECT_EQ(loop.outer, nullptr);
    EXPECT_EQ(loop.GetScopedName(), "A");
}

// --- analyses of model classes ---

TEST_F(FrontEnd, AnalysisResolvesItsQualifiedHeadsBeforeItsRecordsAreDeleted)
{
    MClass* outer = AddClass(DesignView(), "Outer");
    // Inner is only announced inside Outer; its members come from the qualified head further down
    // in the same file.
    outer->m_sourceFile = Write("gen/Outer.h", "class Outer {\n   class Inner;\n   int x;\n};\n"
                                               "class Outer::Inner {\n   int y;\n};\n");
    AX_AnalModuleCpp frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    // The records of an analysis are gone when this call returns, while pendingOuterClasses holds
    // plain pointers. The qualified heads must therefore be settled and the list emptied within
    // the call, or a later ResolveOuterClasses would follow a pointer to a deleted record.
    ASSERT_TRUE(frontEnd.AnalyzeClass(outer, classes, m_table)) << frontEnd.errorMessage;
    EXPECT_TRUE(frontEnd.pendingOuterClasses.empty());
    MClass* inner = FindClass("Outer::Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Names(inner->m_attributes), "y");

    // The next import's resolution reads only its own records.
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    const wxString later = Write("Other.h", "class Other { };\n");
    wxString errors;
    std::vector<MClass*> imported;
    // Uses the same front end as the analysis above; a new one would begin with an empty waiting
    // list and show nothing.
    ASSERT_TRUE(ImportFiles(frontEnd, {later}, imported, errors));
}

TEST_F(FrontEnd, AnalysisOfAMissingFileTellsHowToMakeIt)
{
    MClass* cls = AddClass(DesignView(), "Ghost");
    cls->m_sourceFile = m_dir.File("gen/Ghost.java");
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    EXPECT_FALSE(frontEnd.AnalyzeClass(cls, classes, m_table));
    // Compared in full: a missing file is no parse failure, so the text names no line or token.
    EXPECT_EQ(frontEnd.errorMessage, "Cannot find file " + m_dir.File("gen/Ghost.java") +
                                         "\nGenerate code for this element to create the file.\n");
}

// The model knows only Shape. Helper stands beside it in the code but is filed below it, because
// it came out of Shape's file. The classes list receives just the newly made Helper, whereas
// classesHandled and the table count Shape as well.
TEST_F(FrontEnd, SecondTopLevelClassOfTheFileIsMadeBelowTheAnalysedClass)
{
    MClass* shape = AddClass(DesignView(), "Shape");
    shape->m_sourceFile = Write("gen/Shape.cs", "class Shape { int x; }\nclass Helper { int h; }\n");
    AX_AnalModuleCSharp frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    ASSERT_TRUE(frontEnd.AnalyzeClass(shape, classes, m_table)) << frontEnd.errorMessage;
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0]->m_name, "Helper");
    EXPECT_EQ(classes[0]->m_ownerUuid, shape->m_uuid);
    EXPECT_TRUE(m_table.Has(shape->m_uuid));
    EXPECT_TRUE(m_table.Has(classes[0]->m_uuid));
    EXPECT_EQ(frontEnd.classesHandled, 2);
    EXPECT_EQ(Names(shape->m_attributes), "x");
}

// The model has three nested classes and the code declares only Kept. Gone is therefore deleted,
// but Manual has m_generate off: no code is expected for it, so its absence from the file says
// nothing.
TEST_F(FrontEnd, NestedClassNoLongerDeclaredIsDeletedUnlessNotGenerated)
{
    MClass* outer = AddClass(DesignView(), "Outer");
    MClass* gone = AddClass(outer, "Gone");
    MClass* manual = AddClass(outer, "Manual");
    manual->m_generate = false;
    AddClass(outer, "Kept");
    // Copied beforehand, because the object is deleted by the analysis and its pointer must not be
    // used afterwards.
    const wxString goneUuid = gone->m_uuid;
    outer->m_sourceFile =
        Write("gen/Outer.java", "class Outer { int a; static class Kept { int k; } }\n");
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    ASSERT_TRUE(frontEnd.AnalyzeClass(outer, classes, m_table)) << frontEnd.errorMessage;
    EXPECT_EQ(Model().FindElement(goneUuid), nullptr);
    EXPECT_NE(FindClass("Outer::Manual"), nullptr);
    EXPECT_NE(FindClass("Outer::Kept"), nullptr);
}

// The nested class the code no longer declares takes with it the
// relationships kept outside it that connect it (an association owned by the
// outer class, a dependency in the package): none is left pointing at it.
TEST_F(FrontEnd, NestedClassNoLongerDeclaredTakesItsRelationshipsKeptElsewhere)
{
    MClass* outer = AddClass(DesignView(), "Outer");
    MClass* gone = AddClass(outer, "Gone");
    MClass* user = AddClass(DesignView(), "User");
    const wxString goneUuid = gone->m_uuid;
    auto* association = new MAssociation(MKind::Association, "holds");
    association->m_end1.m_typeUuid = outer->m_uuid;
    association->m_end2.m_typeUuid = goneUuid;
    const wxString holds = kvtest::FileRelationship(m_manager, association, outer->m_uuid);
    auto* dependency = new MDependency("needs");
    dependency->m_sourceUuid = user->m_uuid;
    dependency->m_targetUuid = goneUuid;
    const wxString needs = kvtest::FileRelationship(m_manager, dependency, DesignView()->m_uuid);
    // Both relationships must really be connected to Gone before the run, or the checks below
    // would pass with nothing to remove.
    ASSERT_EQ(gone->m_links.size(), 2u);
    outer->m_sourceFile = Write("gen/Outer.java", "class Outer { int a; }\n");
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    ASSERT_TRUE(frontEnd.AnalyzeClass(outer, classes, m_table)) << frontEnd.errorMessage;
    EXPECT_EQ(Model().FindElement(goneUuid), nullptr);
    EXPECT_EQ(Model().FindElement(holds), nullptr);
    EXPECT_EQ(Model().FindElement(needs), nullptr);
    // The far ends are checked as well: neither Outer, which owns the association, nor User, where
    // the dependency starts, may keep a link to a deleted relationship. User itself has to stay in
    // the model.
    EXPECT_TRUE(outer->m_links.empty());
    EXPECT_TRUE(outer->m_relationships.empty());
    EXPECT_TRUE(user->m_links.empty());
    EXPECT_EQ(Model().FindElement(user->m_uuid), user);
}

// A nested class the model refuses to delete (its package is kept read-only)
// stays, and the import ends instead of trying it again for ever.
TEST_F(FrontEnd, NestedClassTheModelKeepsStaysAndTheImportEnds)
{
    auto* locked = new MPackage("Locked");
    ASSERT_TRUE(DesignView()->AddOwned(locked, true));
    MClass* outer = AddClass(locked, "Outer");
    MClass* gone = AddClass(outer, "Gone");
    const wxString goneUuid = gone->m_uuid;
    // Locked only after both classes have been added, as it is the deletion that should be refused
    // and not the set-up.
    locked->m_managed = true;
    locked->m_readOnly = true;
    outer->m_sourceFile = Write("gen/Outer.java", "class Outer { int a; }\n");
    AX_AnalModuleJava frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    // The result is left unchecked; what counts is that the call returns and that Gone is still
    // the same object in the model.
    frontEnd.AnalyzeClass(outer, classes, m_table);
    EXPECT_EQ(Model().FindElement(goneUuid), gone);
}

struct CModuleCase
{
    const char* name;
    bool proC;
    const char* implementationFile;
    bool extraOperation;
};

void PrintTo(const CModuleCase& c, std::ostream* os) { *os << c.name; }

class CImplementation : public FrontEnd, public ::testing::WithParamInterface<CModuleCase>
{
};

TEST_P(CImplementation, FunctionsOnlyThereBecomePrivateOperations)
{
    const CModuleCase& c = GetParam();
    SetLanguage(4);
    MClass* module = AddClass(DesignView(), "api");
    module->m_codeLanguage = 4;
    // With this constraint the module's functions are taken from a .pc file. An api.c is then
    // passed over even though m_implFile names it, which is why ProCIgnoresDotC expects no helper.
    if (c.proC)
        module->SetConstraint("pro_c", true, false);
    module->m_sourceFile = Write("gen/api.h", "int api_open(int mode);\n");
    module->m_implFile = m_dir.File(wxString("gen/") + c.implementationFile);
    Write(wxString("gen/") + c.implementationFile,
          "int api_open(int mode)\n{\n   return helper(mode);\n}\n"
          "static int helper(int mode)\n{\n   return mode;\n}\n");
    AX_AnalModuleC frontEnd(m_manager);
    frontEnd.options = m_options;
    std::vector<MClass*> classes;
    ASSERT_TRUE(frontEnd.AnalyzeClass(module, classes, m_table)) << frontEnd.errorMessage;
    // The function api_open is in both files and must not be listed twice. The header's function
    // comes first and the one found only in the implementation file follows.
    EXPECT_EQ(Names(module->m_operations), c.extraOperation ? "api_open,helper" : "api_open");
    if (c.extraOperation) {
        // Visibility 3 is private, which suits a function that the header does not declare.
        EXPECT_EQ(module->OperationAt(1)->m_visibility, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CImplementation,
                         ::testing::Values(CModuleCase{"PlainC", false, "api.c", true},
                                           CModuleCase{"ProC", true, "api.pc", true},
                                           CModuleCase{"ProCIgnoresDotC", true, "api.c", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
