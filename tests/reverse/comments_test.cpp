/*
 * Checks which comment text is found for a declaration, in block, Java, line and Basic style. A
 * table of small sources drives one parameterised test, which passes the marked position to one of
 * four AX_CppScan readers and compares the comment and a second text for annotations or
 * attributes. Three further tests call the AX_BaseParse functions on a prepared scan, and cover
 * the fallback to line comments, text the caller already holds, and annotations on the
 * declaration's own line.
 */
#include "reverse/AX_BaseParse.h"
#include "reverse/AX_CppScan.h"

#include <gtest/gtest.h>

namespace {

// "^" marks where the declaration starts; it is taken out of the text.
struct CommentCase
{
    const char* name;
    // Picks the reader: "block", "java" or "line"; any other value goes to the Basic reader.
    const char* reader;
    const char* source;
    const char* comment;
    // Expected annotations or attributes; it must be empty for "block", whose reader has no such
    // output.
    const char* second;
};

// GoogleTest finds this overload by the argument's type and shows the case name in its messages
// instead of the raw bytes.
void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

class CommentReaders : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentReaders, FindTheAdjacentComment)
{
    const CommentCase& c = GetParam();
    wxString source = wxString::FromUTF8(c.source);
    // Once the mark is removed, its index is the declaration's offset: in "// a\n^int x;" the mark
    // is at 5, and so is the "i" afterwards.
    const int start = source.Find('^');
    ASSERT_NE(start, wxNOT_FOUND);
    source.Remove(start, 1);
    AX_CppScan scan;
    scan.SetText(source);
    // The preset text shows that a reader overwrites its outputs even when it finds nothing, as
    // the cases that expect "" need.
    wxString comment = "stale", second = "stale";
    const wxString reader = c.reader;
    if (reader == "block") {
        scan.GetBlockComment(start, comment, true);
        second.clear();
    } else if (reader == "java") {
        scan.GetCommentWithAnnotations(start, comment, second);
    } else if (reader == "line") {
        scan.GetLineComment(start, comment, second);
    } else {
        scan.GetVBComment(start, comment, second);
    }
    EXPECT_EQ(comment, wxString::FromUTF8(c.comment));
    EXPECT_EQ(second, wxString::FromUTF8(c.second));
}

// A macro rather than a constant, so that the compiler joins it with the string literals on either
// side into one source text.
#define KEY "kv:0123456789abcdef0123456789abcdef0123"

// Adjacent means on the line directly above: one blank line between gives "". Comment lines above
// end in a newline in the result, while a trailing comment on the declaration's own line does not,
// so "// a" gives "a\n" but "int a; // count" gives "count".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommentReaders,
    ::testing::Values(
        CommentCase{"BlockDocForm", "block", "/**\n * Does x.\n *\n * More.\n */\n^void f();",
                    "Does x.\n\nMore.\n", ""},
        CommentCase{"BlockNotAdjacent", "block", "/** a */\n\n^int x;", "", ""},
        CommentCase{"BlockLineCommentsBetween", "block", "/* a */\n// b\n^int x;", "a\n", ""},
        CommentCase{"BlockOnDeclarationLine", "block", "/* a */ ^int x;", "", ""},
        CommentCase{"BlockFarAboveIsNotAdjacent", "block", "/* far */\nint a;\nint b;\n^int x;", "", ""},
        CommentCase{"BlockKeyCommentSkipped", "block", "/* doc */\n/* METHOD=" KEY " */\n^void f();",
                    "doc\n", ""},
        CommentCase{"BlockKeyCommentAlone", "block", "/* METHOD=" KEY " */\n^void f();", "", ""},
        CommentCase{"JavaCommentAndAnnotations", "java",
                    "/** Doc */\n@A\n@B(x = 1,\n   y = 2)\n^void f();", "Doc\n", "@A\n@B(x = 1,\n   y = 2)"},
        CommentCase{"JavaKeyCommentSkipped", "java", "/** Doc */\n/* attr=" KEY " */\n^int a;", "Doc\n", ""},
        CommentCase{"CSharpDocAndAttribute", "line", "/// Sum.\n/// More.\n[Obsolete]\n^public int F();",
                    "Sum.\nMore.\n", "Obsolete"},
        CommentCase{"CommentedAttributeIsComment", "line", "/// Doc\n//[Obsolete]\n^void F();",
                    "Doc\n[Obsolete]\n", ""},
        CommentCase{"CommentWithAddressKept", "line", "// intro\n// see http://x.org/a\n^int a;",
                    "intro\nsee http://x.org/a\n", ""},
        CommentCase{"CodeWithTrailingCommentEndsWalk", "line", "// a\nint y; // b\n// c\n^int x;", "c\n", ""},
        CommentCase{"TrailingCommentOnOwnLine", "line", "int b;\n^int a; // count\n", "count", ""},
        CommentCase{"KeyLineRemoved", "line", "/// Doc.\n/// METHOD=" KEY "\n^void F();", "Doc.\n", ""},
        CommentCase{"KeyLineAloneGivesNothing", "line", "// asse=" KEY "\n^int a;", "", ""},
        CommentCase{"LineCommentNotAdjacent", "line", "// a\n\n^int x;", "", ""},
        CommentCase{"FirstLineOfFile", "line", "// a\n^int x;", "a\n", ""},
        CommentCase{"BasicAttributeWithContinuation", "vb", "''' Doc\n<Serializable()> _\n^Public Class A",
                    "Doc\n", "Serializable()"},
        CommentCase{"BasicApostropheInsideText", "vb", "' It's fine\n^Sub F()", "It's fine\n", ""},
        CommentCase{"BasicTrailingComment", "vb", "^Dim a As Integer ' count\n", "count", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParserComments, BlockReaderFallsBackToLineCommentsOnlyWhenAsked)
{
    AX_CppScan scan;
    scan.SetText("// line doc\nint x;");
    const int start = scan.text.Find("int");
    wxString comment, second;
    // The last argument allows the fallback. With false the line comment is passed over, with true
    // the same position yields it.
    AX_BaseParse::ReadBlockComment(scan, start, comment, second, false);
    EXPECT_EQ(comment, "");
    AX_BaseParse::ReadBlockComment(scan, start, comment, second, true);
    EXPECT_EQ(comment, "line doc\n");
}

TEST(ParserComments, JavaReaderPutsNewAnnotationsFirst)
{
    AX_CppScan scan;
    scan.SetText("import a;\n@Deprecated\nvoid f();");
    // The two outputs are treated differently: the old comment is replaced, even by nothing, while
    // annotations already held are kept and follow the new ones after a newline.
    wxString comment = "old", annotations = "@Earlier";
    AX_BaseParse::ReadJavaComment(scan, scan.text.Find("void"), comment, annotations);
    EXPECT_EQ(comment, "");
    EXPECT_EQ(annotations, "@Deprecated\n@Earlier");
}

// "@Inject private Item item;": the annotations stand on the declaration's
// own line and end where its first word begins, wherever in that word the
// reader starts.
TEST(ParserComments, JavaAnnotationOnTheDeclarationsLineEndsBeforeIt)
{
    AX_CppScan scan;
    scan.SetText("class A {\n    @Inject @Named(\"x\") private Item item;\n}");
    // Offset 1 starts at the "r" of "private", so the reader has to go back to the word's start,
    // or a stray "p" would end up in the annotations.
    for (const int offset : {0, 1}) {
        // Declared inside the loop because the reader keeps earlier annotations; shared variables
        // would carry the first round's text into the second.
        wxString comment, annotations;
        AX_BaseParse::ReadJavaComment(scan, scan.text.Find("private") + offset, comment, annotations);
        EXPECT_EQ(annotations, "@Inject @Named(\"x\")") << offset;
    }
}

} // namespace
