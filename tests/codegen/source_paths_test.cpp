// Source file paths by the model's patterns, with "/" separators and the
// source directory /src.

#include "CodegenFixture.h"
#include "codegen/SourcePaths.h"
#include "model/PathUtil.h"

#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

// Checks how a class's qualified name, a file extension and the settings become the path of a
// source file. The table cases load one set of patterns into the fixture's settings and compare a
// single MakeSourceFilePath result; later tests reach the same rules from model elements, from
// relative source directories and from the helpers for module prefixes and directories. The path
// functions take no settings as arguments, so each test sets the model and settings first and
// calls afterwards. The expected paths are plain text, so most cases create no files.
struct PathCase
{
    const char* label;
    const char* qualifiedName;
    // Accepted with or without its dot: ".h" and "java" both give a path with exactly one dot
    // before the extension.
    const char* extension;
    // Used when the extension is a header's. Plain "h" counts as one even where headerExtension is
    // ".hpp", while ".cpp" takes implementationPattern.
    const char* headerPattern;
    const char* implementationPattern;
    const char* headerExtension;
    // Drops one leading "C" from the class name without looking at what follows, so "Customer"
    // becomes "ustomer". The name "C" stays, since nothing would be left of it.
    bool visualC;
    const char* expected;
};

class SourcePath : public CodegenFixture, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(SourcePath, FollowsThePattern)
{
    const PathCase& c = GetParam();
    // The trailing slash must not be doubled in the result; the element path test below sets
    // "/src" without one and expects the same form.
    m_settings.sourceDir = "/src/";
    Settings().headerPattern = c.headerPattern;
    Settings().implementationPattern = c.implementationPattern;
    Settings().headerExtension = c.headerExtension;
    Settings().visualCNames = c.visualC;
    EXPECT_EQ(MakeSourceFilePath(wxString::FromUTF8(c.qualifiedName), c.extension), c.expected);
}

// For "pkg::sub::Foo" and ".h", (DIR) is "pkg/sub", (FILE) is "Foo" and (EXT) is "h". An empty
// (DIR) also takes its slash away, so "Foo" gives /src/Foo.java.
const char kDefault[] = "(DIR)/(FILE).(EXT)";

// Scopes inside template arguments must not split the name: "pkg::List<A::B>" has the directory
// "pkg" and the file "List{A++B}". A slash inside a name becomes "_", and the names "..", "." and
// the empty one become "__", "_" and "_", so no name can add a level or climb out of /src. A
// leading "::" adds no level, unlike an empty name further in. An absolute pattern replaces the
// source directory, and its drive is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourcePath,
    ::testing::Values(
        PathCase{"PackagePath", "pkg::sub::Foo", ".h", kDefault, kDefault, ".h", false, "/src/pkg/sub/Foo.h"},
        PathCase{"OutsidePackages", "Foo", "java", kDefault, kDefault, ".h", false, "/src/Foo.java"},
        PathCase{"TemplateArguments", "pkg::List<A::B>", ".hpp", kDefault, kDefault, ".hpp", false,
                 "/src/pkg/List{A++B}.hpp"},
        PathCase{"VisualCDropsLeadingC", "ui::CMainFrame", ".cpp", kDefault, kDefault, ".h", true,
                 "/src/ui/MainFrame.cpp"},
        PathCase{"VisualCKeepsSingleC", "C", ".cpp", kDefault, kDefault, ".h", true, "/src/C.cpp"},
        PathCase{"VisualCEveryLeadingC", "Customer", ".h", kDefault, kDefault, ".h", true, "/src/ustomer.h"},
        PathCase{"HeaderPatternWithoutDir", "pkg::Foo", ".h", "include/(FILE).(EXT)", kDefault, ".h", false,
                 "/src/include/Foo.h"},
        PathCase{"PlainHExtensionUsesHeaderPattern", "pkg::Foo", "h", "inc/(FILE).(EXT)", kDefault, ".hpp",
                 false, "/src/inc/Foo.h"},
        PathCase{"AbsolutePatternWithDrive", "pkg::Foo", ".cpp", kDefault, "D:/out/(DIR)/(FILE).(EXT)", ".h",
                 false, "/out/pkg/Foo.cpp"},
        PathCase{"AbsolutePattern", "pkg::Foo", ".cpp", kDefault, "/out/(DIR)/(FILE).(EXT)", ".h", false,
                 "/out/pkg/Foo.cpp"},
        PathCase{"BackslashPattern", "a::Foo", ".cpp", kDefault, "(DIR)\\impl\\(FILE).(EXT)", ".h", false,
                 "/src/a/impl/Foo.cpp"},
        PathCase{"LeadingScope", "::pkg::Foo", ".h", kDefault, kDefault, ".h", false, "/src/pkg/Foo.h"},
        PathCase{"UnsafeCharacters", "p::A*|?", ".h", kDefault, kDefault, ".h", false, "/src/p/AxIq.h"},
        PathCase{"DotDotPackageStaysInside", "..::..::Foo", ".h", kDefault, kDefault, ".h", false,
                 "/src/__/__/Foo.h"},
        PathCase{"SlashInNames", "a/../b::x/../y", ".h", kDefault, kDefault, ".h", false,
                 "/src/a_.._b/x_.._y.h"},
        PathCase{"DotAndEmptyNames", ".::::Foo", ".h", kDefault, kDefault, ".h", false, "/src/_/_/Foo.h"},
        PathCase{"ClassNamedDotDot", "pkg::..", ".h", kDefault, kDefault, ".h", false, "/src/pkg/__.h"}),
    [](const auto& info) { return std::string(info.param.label); });

// Without an open model the result is the text "ERR", not an empty string, so a caller testing for
// emptiness would miss it.
TEST_F(CodegenFixture, NoModelGivesErr)
{
    m_manager.CloseModel(false);
    EXPECT_EQ(MakeSourceFilePath("Foo", ".h"), "ERR");
}

TEST_F(CodegenFixture, ElementPathsByOwnerExplicitFileAndModulePrefix)
{
    m_settings.sourceDir = "/src";
    MPackage* pkg = AddPackage(DesignView(), "pkg");
    MClass* inPackage = AddClass(pkg, "Foo");
    MClass* atRoot = AddClass(Root(), "Top");
    MClass* cModule = AddClass(DesignView(), "Foo");
    // The namespace prefix needs both this language value and the ".c" extension: "io.low" gives
    // io_low_Foo.c, while ".cpp" gives plain Foo.cpp.
    cModule->m_codeLanguage = 4;
    cModule->SetNamespace("io.low");

    EXPECT_EQ(GetElementSourcePath(*inPackage, "", ".h"), "/src/pkg/Foo.h");
    // Directly under the root: no "root" directory level.
    EXPECT_EQ(GetElementSourcePath(*atRoot, "", ".h"), "/src/Top.h");
    EXPECT_EQ(GetElementSourcePath(*cModule, "", ".c"), "/src/io_low_Foo.c");
    EXPECT_EQ(GetElementSourcePath(*cModule, "", ".cpp"), "/src/Foo.cpp");
    // The namespace is still set here; the changed language alone removes the prefix.
    cModule->m_codeLanguage = 0;
    EXPECT_EQ(GetElementSourcePath(*cModule, "", ".c"), "/src/Foo.c");

    // ${MODELFILEDIR} is the folder of this file name, so it has to be set before the call. The
    // explicit file then overrides package, pattern and source directory.
    Model().SetFileName("/models/m.xkvd");
    EXPECT_EQ(GetElementSourcePath(*inPackage, "${MODELFILEDIR}/gen/foo.java", ".java"),
              "/models/gen/foo.java");
}

struct RelativeRootCase
{
    const char* label;
    const char* sourceDir;
    // The expected root; "~" stands for the home folder.
    const char* root;
};

void PrintTo(const RelativeRootCase& c, std::ostream* os) { *os << c.label; }

class RelativeSourceDirectory : public CodegenFixture, public ::testing::WithParamInterface<RelativeRootCase>
{
};

// A relative source directory is read against the model file's folder, and
// "~" is the home folder: the files go there, and the code root is one.
TEST_P(RelativeSourceDirectory, IsReadAgainstTheModelFilesFolder)
{
    const RelativeRootCase& c = GetParam();
    Model().SetFileName("/models/m.xkvd");
    Settings().sourceDir = c.sourceDir;
    // The home folder may end in a slash, and "~/x" brings its own; without the trim the expected
    // root would contain "//".
    wxString home = wxGetHomeDir();
    if (home.EndsWith("/"))
        home.RemoveLast();
    wxString root = c.root;
    root.Replace("~", home);
    EXPECT_EQ(SourceRootDirectory(), root);
    EXPECT_EQ(MakeSourceFilePath("pkg::Foo", ".h"), root + "/pkg/Foo.h");
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativeSourceDirectory,
                         ::testing::Values(RelativeRootCase{"Relative", "relsrc", "/models/relsrc"},
                                           RelativeRootCase{"Dotted", "./gen/src", "/models/gen/src"},
                                           RelativeRootCase{"Home", "~/x", "~/x"},
                                           RelativeRootCase{"HomeItself", "~", "~"},
                                           RelativeRootCase{"Absolute", "/out/src", "/out/src"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CodegenFixture, RelativeSourceDirectoryOfAModelWithoutAFileStaysRelative)
{
    Settings().sourceDir = "relsrc";
    EXPECT_EQ(SourceRootDirectory(), "relsrc");
}

TEST(ModulePrefix, PutsTheModuleNameBeforeTheFileName)
{
    wxString path = "/src/a/Foo.c";
    // Changes the path in place. "::" counts as one separator and gives a single "_", as do "*",
    // "/" and the backslash, so the module name adds no directory level.
    PrefixModuleName("io::low*x/y\\z", path);
    EXPECT_EQ(path, "/src/a/io_low_x_y_z_Foo.c");
    wxString unchanged = "/src/Foo.c";
    PrefixModuleName("", unchanged);
    EXPECT_EQ(unchanged, "/src/Foo.c");
    EXPECT_EQ(GetIncludePrefix(), "");
}

TEST(DirectoryPath, CreatesMissingLevelsAndRefusesAFileInTheWay)
{
    kvtest::TempDir dir;
    EXPECT_TRUE(MakeDirectoryPath(dir.File("a/b/c")));
    EXPECT_TRUE(wxDirExists(dir.File("a/b/c")));
    EXPECT_TRUE(MakeDirectoryPath(dir.File("a/b/c/")));
    WriteBytes(dir.File("file"), "x");
    EXPECT_FALSE(MakeDirectoryPath(dir.File("file/sub")));
    wxString deep = dir.Path();
    // These levels add only 104 characters, yet the call must fail: the number of levels counts,
    // not just the length of the path.
    for (int i = 0; i < 52; ++i)
        deep += "/d";
    EXPECT_FALSE(MakeDirectoryPath(deep));
}

} // namespace
