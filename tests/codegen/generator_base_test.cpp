// The generator base: comment writers, default types, body layout, include
// lines, removed-methods sections, languages, and the output that replaces its
// target only when every step of writing it succeeded.

#include "CodegenFixture.h"
#include "codegen/SourceFileCommit.h"
#include "codegen/SourceLanguages.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

// Drives AX_GeneModuleBase directly, with no language generator on top, through a fixture that
// sets an indent of 3 before a test body runs. The formatting tests pass text in and compare the
// returned string, or the argument changed in place, character by character. The output tests
// follow OpenOutput, Write and CloseOutput in that order, since the target is replaced only by a
// successful close. Some of them swap single file system calls through SourceFileOpsScope and then
// check both the target's bytes and the folder's file list.
class GeneratorBase : public CodegenFixture
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        m_generator.SetIndent(3);
    }
    AX_GeneModuleBase m_generator{1, m_manager};
};

TEST_F(GeneratorBase, CommentWriters)
{
    // The final line break of "a\nb\n" ends the last line and adds no empty " * " line after it.
    EXPECT_EQ(m_generator.FormatDocComment("   ", "a\nb\n"), "   /**\n    * a\n    * b\n    */\n");
    // An empty line in the middle keeps its " * " with the trailing blank, and a carriage return
    // passes through unchanged.
    EXPECT_EQ(m_generator.FormatDocComment("", "a\n\nb\r"), "/**\n * a\n * \n * b\r\n */\n");
    // Empty text gives no output at all, not a bare "///" line.
    EXPECT_EQ(m_generator.FormatSlashComment("  ", ""), "");
    EXPECT_EQ(m_generator.FormatSlashComment("", "x\ny"), "/// x\n/// y\n");
    EXPECT_EQ(m_generator.FormatQuoteComment("", "x"), "' x\n");
    // Documentation cannot smuggle a marker into the file.
    EXPECT_EQ(m_generator.FormatDocComment("", "//#UBLK-END-GLOBALC"), "/**\n * //(NOTALLOWED)-END-GLOBALC\n */\n");
}

TEST_F(GeneratorBase, SmallHelpers)
{
    wxString text = "a\nb\n";
    // The prefix goes in behind each line break, so the first line stays bare and the break at the
    // end is followed by a lone "//".
    m_generator.IndentLines(text, "//");
    EXPECT_EQ(text, "a\n//b\n//");
    MAttribute attribute("a");
    EXPECT_EQ(m_generator.DefaultAttributeType(attribute), "int");
    attribute.m_typeText = "???";
    EXPECT_EQ(m_generator.DefaultAttributeType(attribute), "int");
    MOperation operation("f");
    EXPECT_EQ(m_generator.DefaultReturnType(operation), "void");
    // A body is empty when it holds nothing but braces and white space, carriage returns included.
    EXPECT_TRUE(m_generator.IsEmptyBody(" {\r\n} "));
    EXPECT_TRUE(m_generator.IsEmptyBody(""));
    EXPECT_FALSE(m_generator.IsEmptyBody("{ return 1; }"));
    EXPECT_EQ(m_generator.VisibilityKeyword(1), "public ");
    EXPECT_EQ(m_generator.VisibilityKeyword(3), "private ");
    EXPECT_EQ(m_generator.VisibilityKeyword(4), "");
    wxString name = "buf[10][20]x";
    wxString suffix = "s";
    // The bracketed part is cut out of the name and appended to what the suffix already holds:
    // "buf[10][20]x" with "s" leaves "bufx" and "s[10][20]".
    m_generator.SplitArraySuffix(name, suffix);
    EXPECT_EQ(name, "bufx");
    EXPECT_EQ(suffix, "s[10][20]");
    wxString open = "a[3";
    wxString tail;
    // Without a closing bracket, everything from "[" to the end moves over.
    m_generator.SplitArraySuffix(open, tail);
    EXPECT_EQ(open, "a");
    EXPECT_EQ(tail, "[3");
    EXPECT_TRUE(AX_GeneModuleBase::IsDestructorName("Foo", "~Foo"));
    EXPECT_FALSE(AX_GeneModuleBase::IsDestructorName("Foo", "~Fo"));
    m_generator.SetMarkerLevel(1);
    EXPECT_EQ(m_generator.MarkerLevelName(), "Medium");
    m_generator.SetMarkerLevel(0);
    EXPECT_EQ(m_generator.MarkerLevelName(), "No");
}

struct ImportCase
{
    const char* keyword;
    const char* kind;
    const char* list;
    const char* expected;
};

class Imports : public GeneratorBase, public ::testing::WithParamInterface<ImportCase>
{
};

// The list is split at ";", blanks around an item are trimmed and empty items write nothing. The
// kind decides the form of an item: with "namespace", "std::*" becomes "using namespace std;"
// while "std::string" gets no extra word. The "%s%n" case proves that item text is not used as a
// format string.
TEST_P(Imports, OneLinePerItem)
{
    const ImportCase& c = GetParam();
    EXPECT_EQ(m_generator.FormatImports("", c.keyword, c.kind, c.list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Imports,
    ::testing::Values(ImportCase{"#include", "<>", "<a.h>; <b.h>", "#include <a.h>\n#include <b.h>\n"},
                      ImportCase{"#include", "<>", ";", ""},
                      ImportCase{"#include", "<>", "", ""},
                      ImportCase{"friend", "", " class A ;;class B", "friend class A;\nfriend class B;\n"},
                      ImportCase{"using", "namespace", "std::*;std::string",
                                 "using namespace std;\nusing std::string;\n"},
                      ImportCase{"using", "C#", "System::*", "using System;\n"},
                      ImportCase{"Imports", "VB.Net", "System::*", "Imports System\n"},
                      ImportCase{"import", "package", "java::*;a.B", "import package java;\nimport a.B;\n"},
                      ImportCase{"import", "", "%s%n", "import %s%n;\n"}));

struct BodyCase
{
    const char* label;
    bool inModel;
    const char* body;
    const char* indentation;
    const char* expected;
};

class MethodBody : public GeneratorBase, public ::testing::WithParamInterface<BodyCase>
{
};

TEST_P(MethodBody, Layout)
{
    const BodyCase& c = GetParam();
    // Must be set before the call, because this setting chooses between plain indenting and the
    // full brace layout.
    Settings().integralMethodCode = c.inModel;
    wxString body = c.body;
    m_generator.FormatMethodBody(body, c.indentation);
    EXPECT_EQ(body, c.expected);
}

// With the code in the model, the indentation is only added behind line breaks: two blanks before
// " x;" give three. Otherwise the closing brace gets its own line, and the indentation also
// decides the rest: with one, empty lines go and the body ends in a line break; without one, empty
// lines stay and no final break is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodBody,
    ::testing::Values(
        BodyCase{"InModelIndentsOnly", true, "{\n x;\n}", "  ", "{\n   x;\n  }"},
        BodyCase{"InModelNoIndentation", true, " {x} ", "", " {x} "},
        BodyCase{"ClosingBraceOwnLine", false, "\n{\n  x();}\n\n", "", "{\n  x();\n}"},
        BodyCase{"BraceOnLaterLineMovesToIndentation", false, "// c\n     {\nx;\n}", "   ",
                 "// c\n      {\n   x;\n   }\n"},
        BodyCase{"TextBeforeBraceIsKept", false, "int a;\nfoo {\nx;\n}", "", "int a;\nfoo {\nx;\n}"},
        BodyCase{"InitialiserList", false, ": a(1)\n{\n}", "", " : a(1)\n{\n}"},
        BodyCase{"EmptyLinesDroppedWithIndentation", false, "{\n\nx;\n\n}", "\t", "{\n\tx;\n\t}\n"},
        BodyCase{"EmptyLinesKeptWithoutIndentation", false, "{\n\nx;\n}", "", "{\n\nx;\n}"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GeneratorBase, RemovedMethodsSectionsInBothForms)
{
    // One entry with signature and body, one without a signature, one without a body; the two
    // forms treat the last two differently.
    std::vector<RemovedEntry> entries(3);
    entries[0] = {"kv:1", true, "int A::f()", true, "{\n   //#UBLK-BEG-METHOD inside\n   return 1;\n}\n"};
    entries[1] = {"kv:2", false, "", true, "{\n}\n"};
    entries[2] = {"kv:3", true, "void g();", false, ""};

    // This form lists all three entries. A missing signature is replaced by a placeholder and that
    // entry's body is left out. The "//" line before the second "//---" comes from the line break
    // ending the first body.
    const wxString cpp = m_generator.AppendRemovedMethodsC(entries, "//");
    EXPECT_TRUE(m_generator.HasRemovedMethods());
    EXPECT_EQ(cpp, "//*** Removed methods: 07 Mar 2025 09:05\n//---\n//uuid=kv:1\n//int A::f()\n//{\n"
                   "//   //(NOTALLOWED)-BEG-METHOD inside\n//   return 1;\n//}\n//\n//---\n//uuid=kv:2\n"
                   "//<cannot find signature>\n//---\n//uuid=kv:3\n//void g();\n");

    const wxString c = m_generator.AppendRemovedMethodsC({entries[2], entries[2]}, "/**/");
    EXPECT_EQ(c, "/*\n//*** Removed methods: 07 Mar 2025 09:05\n//---\n//uuid=kv:3\n//void g();\n"
                 "//---\n//uuid=kv:3\n//void g();\n*/\n");

    // This form writes only the entry that has both signature and body, and its date uses hyphens.
    const wxString java = m_generator.AppendRemovedMethods(entries, "//");
    EXPECT_EQ(java, "//*** Removed methods: 07-Mar-2025 09:05\n//---\n//uuid=kv:1\n//int A::f()\n//{\n"
                    "//   //(NOTALLOWED)-BEG-METHOD inside\n//   return 1;\n//}\n//\n");

    EXPECT_EQ(m_generator.AppendRemovedMethods({entries[1]}, "'"), "");
    // The flag follows the latest call: it was true after the first section and an empty result
    // clears it.
    EXPECT_FALSE(m_generator.HasRemovedMethods());
}

// --- the output and its commit ---

std::vector<wxString> FilesIn(const wxString& directory)
{
    std::vector<wxString> names;
    wxDir dir(directory);
    wxString name;
    // The default flags of wxDir also list hidden files and folders, so a leftover temporary file
    // shows up even under a dot name.
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    // wxDir promises no order, so the names are sorted to make the comparison stable.
    std::sort(names.begin(), names.end());
    return names;
}

struct FailureCase
{
    const char* label;
    // A function rather than a ready object, so that state such as a call counter starts fresh for
    // each test.
    std::function<SourceFileOps()> ops;
};

class CommitFailure : public GeneratorBase, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(CommitFailure, LeavesTheTargetAndNoTemporaryFile)
{
    const wxString target = m_dir.File("Foo.h");
    WriteBytes(target, "old content\n");
    // Has to stay in scope until after CloseOutput, since the replaced calls must still be in
    // force there.
    SourceFileOpsScope failing(GetParam().ops());
    // Opening has to succeed even where makeTemp fails; in all cases the failure is reported by
    // CloseOutput.
    ASSERT_TRUE(m_generator.OpenOutput(target));
    m_generator.Write(wxString('x', 100000));
    EXPECT_FALSE(m_generator.CloseOutput());
    EXPECT_FALSE(m_generator.GetLastError().empty());
    EXPECT_EQ(ReadBytes(target), "old content\n");
    EXPECT_EQ(FilesIn(m_dir.Path()), std::vector<wxString>{"Foo.h"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommitFailure,
    ::testing::Values(
        FailureCase{"ShortWrite",
                    [] {
                        SourceFileOps ops;
                        // Shared, because std::function may copy the lambda and the copies have to
                        // count together.
                        auto calls = std::make_shared<int>(0);
                        ops.write = [calls](int fd, const void* data, size_t size) -> ssize_t {
                            // The first call writes half and returns that count, which is no error
                            // by itself. The writer must go on with the rest, and only then meets
                            // the full disk.
                            if ((*calls)++ == 0)
                                return ::write(fd, data, size / 2);
                            errno = ENOSPC;
                            return -1;
                        };
                        return ops;
                    }},
        FailureCase{"WriteReturnsNothing",
                    [] {
                        SourceFileOps ops;
                        // Zero bytes without an error code must end as a failure, not as an
                        // endless retry.
                        ops.write = [](int, const void*, size_t) -> ssize_t { return 0; };
                        return ops;
                    }},
        FailureCase{"FailedClose",
                    [] {
                        SourceFileOps ops;
                        ops.close = [](int fd) {
                            ::close(fd);
                            // Set after the real close, which releases the descriptor but could
                            // itself overwrite errno.
                            errno = EIO;
                            return -1;
                        };
                        return ops;
                    }},
        FailureCase{"FailedRename",
                    [] {
                        SourceFileOps ops;
                        // Fails at the last step, when the new content is already written, so the
                        // temporary file has to be removed.
                        ops.rename = [](const char*, const char*) {
                            errno = EXDEV;
                            return -1;
                        };
                        return ops;
                    }},
        FailureCase{"NoTemporaryFile",
                    [] {
                        SourceFileOps ops;
                        ops.makeTemp = [](char*) {
                            errno = EACCES;
                            return -1;
                        };
                        return ops;
                    }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GeneratorBase, CommitReplacesTheTargetAndKeepsItsMode)
{
    const wxString target = m_dir.File("Foo.h");
    WriteBytes(target, "old\n");
    ::chmod(target.utf8_str(), 0640);
    ASSERT_TRUE(m_generator.OpenOutput(target));
    m_generator.SetOutputCrLf(true);
    // With CRLF output, the lone "\n" gains a carriage return while the existing "\r\n" is not
    // doubled.
    m_generator.Write("a\nb\r\n");
    ASSERT_TRUE(m_generator.CloseOutput());
    EXPECT_EQ(ReadBytes(target), "a\r\nb\r\n");
    struct stat info;
    ASSERT_EQ(::stat(target.utf8_str(), &info), 0);
    // The mask drops the file type bits. A file made by mkstemp starts as 0600, so 0640 shows that
    // the target's mode was carried over.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(m_dir.Path()), std::vector<wxString>{"Foo.h"});
    EXPECT_FALSE(m_generator.CloseOutput());  // nothing open any more
}

TEST_F(GeneratorBase, CloseWithoutOpenFails)
{
    EXPECT_FALSE(m_generator.CloseOutput());
}

TEST_F(GeneratorBase, TemplatesComeFromTheSystemDirectory)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
    WriteBytes(m_settings.systemDir + "/code_hpp.txt", "// (#FILENAME)\n(#GENERATED_DATA)\n");
    m_generator.LoadTemplate("code_hpp", 1);
    // No code_cpp file was written, so this load leaves its error in the implementation template
    // and the header template stays usable.
    m_generator.LoadTemplate("code_cpp", 2);
    EXPECT_EQ(m_generator.HeaderTemplate().GetError(), "");
    EXPECT_EQ(m_generator.ImplementationTemplate().GetError(), "NO TEMPLATE");
}

} // namespace
