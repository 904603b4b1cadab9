/*
 * Tests the C parser through whole record dumps, failure codes and lines, nesting limits, element
 * keys and the reading of operation bodies from an implementation file. Two tables drive most
 * cases: CRecords compares the complete dump of a snippet, CFailures the internal code and error
 * line. The CImplementation tests work in two passes, first taking records from a header text and
 * then filling their bodies from a second text. The last tests also take in C# and VB.NET,
 * checking that line ends do not change the records and how marked user blocks are read.
 */
#include "ParseTestHelpers.h"
#include "ScanTestHelpers.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

class CRecords : public ::testing::TestWithParam<DumpCase> {};

// The whole dump is compared, so a surplus record or modifier fails a case just as a missing one
// does. The parser's own message is printed if the parse fails.
TEST_P(CRecords, SnippetGivesRecords)
{
    const DumpCase& c = GetParam();
    const ParseOutcome outcome = ParseC(c.source);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(Utf8(outcome.dump), c.expected);
}

// The file itself becomes the first record, "class util", which holds the variables and functions
// at file level; structs, enums and typedefs follow as records with outer=util. Within a record
// the dump lists variables before operations whatever the source order, so in ExternCBlock g comes
// before f although f is declared first. Bodies are expected with a line break before the closing
// brace even when the source has none: "{ return 0; }" is dumped as "{ return 0;\n}" with the
// break escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CRecords,
    ::testing::Values(
        DumpCase{"ModuleWithVariableDefinitionAndPrototype",
                 "static int count;\nint add(int a, int b) { return a + b; }\nvoid f(void);\n",
                 "class util mods=public\n  var count : int mods=public,static\n"
                 "  op add(int a, int b) : int mods=public body={ return a + b;\\n}\n  op f() : void mods=public\n"},
        DumpCase{"TypedefStructTakesDeclaredName", "typedef struct tag { int x; } Point;",
                 "class util mods=public\nstruct Point mods=typedef,public outer=util\n  var x : int mods=public\n"},
        DumpCase{"NamesBehindStructGoToEnclosingRecord", "struct S { int x; } s1, *s2;",
                 "class util mods=public\n  var s1 : S mods=public\n  var s2 : S* mods=public\n"
                 "struct S mods=public outer=util\n  var x : int mods=public\n"},
        DumpCase{"Enumeration", "enum Color { RED, GREEN = 5 };",
                 "class util mods=public\nenum Color mods=public outer=util\n  var RED : int\n  var GREEN : int = 5\n"},
        DumpCase{"EnumeratorValueWithComma", "enum E { A = F(1, 2), B };",
                 "class util mods=public\nenum E mods=public outer=util\n  var A : int = F(1, 2)\n  var B : int\n"},
        DumpCase{"TypedefWithoutBody", "typedef unsigned long ULONG;",
                 "class util mods=public\ntypedef ULONG mods=public typedef=unsigned long outer=util\n"},
        DumpCase{"TypedefOfFunctionPointer", "typedef int (*Handler)(int);",
                 "class util mods=public\ntypedef (*Handler)(int) mods=public typedef=int outer=util\n"},
        DumpCase{"UnnamedTypedefStruct", "typedef struct { int a; };",
                 "class util mods=public\nstruct  mods=typedef,public outer=util\n  var a : int mods=public\n"},
        DumpCase{"NestedStructDeclaresMemberOfOuter", "struct A { struct B { int y; } b; int z; };",
                 "class util mods=public\nstruct A mods=public outer=util\n  var b : B mods=public\n"
                 "  var z : int mods=public\nstruct B mods=public outer=A\n  var y : int mods=public\n"},
        DumpCase{"BracedValueAndSecondDeclarator", "int x = { 1, 2 }, y;",
                 "class util mods=public\n  var x : int = { 1, 2 } mods=public\n  var y : int mods=public\n"},
        DumpCase{"CallValueKeepsItsComma", "int z = f(2, 3), w;",
                 "class util mods=public\n  var z : int = f(2, 3) mods=public\n  var w : int mods=public\n"},
        DumpCase{"ValueInMarkerComment", "extern int limit; //= 10\nint next;",
                 "class util mods=public\n  var limit : int = 10 mods=public,extern\n  var next : int mods=public\n"},
        DumpCase{"PointerAndArrayDeclarators", "int a, *b, c[4];",
                 "class util mods=public\n  var a : int mods=public\n  var b : int* mods=public\n"
                 "  var c : int[4] mods=public\n"},
        DumpCase{"FunctionPointerVariable", "int (*handler)(int);",
                 "class util mods=public\n  var (*handler)(int) : int mods=public\n"},
        DumpCase{"PointerToArray", "int (*row)[10];", "class util mods=public\n  var (*row) : int[10] mods=public\n"},
        DumpCase{"DeclarationWithoutType", "x;", "class util mods=public\n  var _unknown : x mods=public\n"},
        DumpCase{"MainWithoutReturnType", "main() { return 0; }",
                 "class util mods=public\n  op main() : int mods=public body={ return 0;\\n}\n"},
        DumpCase{"ArrayParameterTypes", "void g(int argc, char *argv[]);",
                 "class util mods=public\n  op g(int argc, char[]* argv) : void mods=public\n"},
        DumpCase{"UnnamedParameters", "void g(int, char *);",
                 "class util mods=public\n  op g(int _n1, char* _n2) : void mods=public\n"},
        DumpCase{"ConstPointerParameter", "void g(const char * const s);",
                 "class util mods=public\n  op g(const char*const s) : void mods=public\n"},
        DumpCase{"FunctionPointerParameter", "void qs(int (*compare)(const void *, const void *), int n);",
                 "class util mods=public\n  op qs(int (*compare)(const void *, const void *), int n) : void mods=public\n"},
        DumpCase{"OldStyleParametersTypeTheHeadNames", "int f(a, b) int a; char *b; { return a; }",
                 "class util mods=public\n  op f(int a, char* b) : int mods=public body={ return a;\\n}\n"},
        DumpCase{"OldStyleUndeclaredParameterIsInt", "int f(a, b) char *b; { return 0; }",
                 "class util mods=public\n  op f(int a, char* b) : int mods=public body={ return 0;\\n}\n"},
        DumpCase{"ExternCBlock", "extern \"C\" {\nint f(void);\n}\nint g;",
                 "class util mods=public\n  var g : int mods=public\n  op f() : int mods=public\n"},
        DumpCase{"FunctionReturningStructWithBody", "struct S make(void) { struct S s; return s; }",
                 "class util mods=public\n  op make() : struct S mods=public body={ struct S s; return s;\\n}\n"},
        DumpCase{"HeadThenDirectiveGivesNoBody", "int g(void)\n#ifdef X\n{ return 1; }\n#endif\nint h;",
                 "class util mods=public\n  var h : int mods=public\n  op g() : int mods=public\n"},
        DumpCase{"BlockCommentAbove", "/* Adds two numbers. */\nint add(int a, int b);",
                 "class util mods=public\n  op add(int a, int b) : int mods=public doc=Adds two numbers.\\n\n"},
        DumpCase{"ProCStatementAtFileLevel", "EXEC SQL INCLUDE SQLCA;",
                 "class util mods=public\n  var SQLCA : EXEC SQL INCLUDE mods=public\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class CFailures : public ::testing::TestWithParam<FailCase> {};

// Only the code and the line are compared; the records read before the error are not looked at.
TEST_P(CFailures, CodeAndLine)
{
    const FailCase& c = GetParam();
    const ParseOutcome outcome = ParseC(c.source);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.errorLine, c.errorLine);
}

// The number at the end of a case name repeats its expected code, so change both together. For
// text that ends too early the line depends on the construct: the unclosed extern block and
// function body report the line after the last line break (3 for a text of two lines), while the
// unclosed struct and enum report the last line that has text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFailures,
    ::testing::Values(FailCase{"StrayBraceReadsNothing_237", "int a;\n}\n", 237, 2},
                      FailCase{"ExternBlockNotClosed_392", "extern \"C\" {\nint f(void);\n", 392, 3},
                      FailCase{"OldStyleDeclarationsWithoutBody_415", "int f(a) int a; x }", 415, 1},
                      FailCase{"BodyNotClosed_435", "int f(void) {\n", 435, 2},
                      FailCase{"StructMembersNotClosed_617", "struct S {\n int x;\n int y;\n", 617, 3},
                      FailCase{"EnumeratorsNotClosed_697", "enum E {\n A,\n B\n", 697, 3},
                      FailCase{"NoParenthesisAfterFunctionName_752", "int a, b(void);", 752, 1},
                      FailCase{"ParametersNotClosed_762", "int f(int a;", 762, 1},
                      FailCase{"VariableNotEnded_906", "int x = 1", 906, 1},
                      FailCase{"NamesBehindBodyNotEnded_1042", "struct S { int x; } s1(", 1042, 1},
                      FailCase{"TypedefNotEnded_1130", "typedef int T", 1130, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The second line lacks its semicolon, so the parser runs into the end of the text, which the
// message shows as <EOF>. The path passed in appears unchanged on the last line of the message.
TEST(CParse, FailureMessageNamesEndOfText)
{
    const ParseOutcome outcome = ParseC("int x;\ntypedef int T", "lib/util.c");
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "C reverse engineering.\nError near line: 2, on token: <EOF>\n"
                               "Last valid position at line: 2\nInternal code: [1130]\nFile: lib/util.c");
}

// The .pc extension alone adds the pro_c modifier, as the text is ordinary C. The record is named
// db, without folder or extension.
TEST(CParse, ProCFileIsMarked)
{
    EXPECT_EQ(Utf8(ParseC("int x;", "/src/db.pc").dump), "class db mods=public,pro_c\n  var x : int mods=public\n");
}

// The first argument selects the scanner in MakeScanner: 4 is C, 3 is C# and 5 is VB.NET. The C
// scanner keeps "a.b" together but still splits "->" into two tokens, and the other two split at
// the dot.
TEST(CParse, MemberAccessIsOneToken)
{
    EXPECT_EQ(Tokens(4, "a.b->c;"), "a.b | - | > | c | ;");
    EXPECT_EQ(Tokens(3, "a.b"), "a | . | b");
    EXPECT_EQ(Tokens(5, "a.b"), "a | . | b");
}

// Builds balanced text: two levels give "struct S1 { struct S2 { }; }; ". Only the depth can
// therefore make it fail to parse.
wxString NestedStructs(int levels)
{
    wxString text;
    for (int i = 0; i < levels; ++i)
        text += wxString::Format("struct S%d { ", i + 1);
    for (int i = 0; i < levels; ++i)
        text += "}; ";
    return text;
}

// With 50 levels, S49 is the deepest struct that gets a record. S50 is read and dropped without an
// error, and the parser finds its way back out, since the variable behind the structs still lands
// in the file's record.
TEST(CParse, StructsBelowFiftyLevelsAreReadButNotListed)
{
    const ParseOutcome outcome = ParseC(NestedStructs(50) + "int after;");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(outcome.dump.Contains("struct S49 mods=public outer=S48\n"));
    EXPECT_FALSE(outcome.dump.Contains("S50"));
    EXPECT_TRUE(outcome.dump.StartsWith("class util mods=public\n  var after : int"));
}

// Struct bodies and extern blocks nest in different ways, so both are driven to 5000 levels. The
// extern text is also never closed, which would be a failure of its own; comparing the code proves
// that the depth limit stopped the parse first.
TEST(CParse, NestingTooDeepFailsInsteadOfOverflowing)
{
    wxString externBlocks;
    for (int i = 0; i < 5000; ++i)
        externBlocks += "extern \"C\" { ";
    for (const wxString& text : {NestedStructs(5000), externBlocks}) {
        const ParseOutcome outcome = ParseC(text);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.code, AX_CParse::kCodeNestingTooDeep);
    }
}

// The same source is parsed twice, and only the static flag differs. With the flag off the key in
// the comment above the function becomes the operation's uuid, and with it on the uuid stays
// empty.
TEST(CParse, ElementKeyOnTheLineAboveReadAtAnalysisIgnoredWhileImporting)
{
    const wxString source = "/* METHOD=kv:11111111-2222-3333-4444-555555555555 */\nint run(void)\n{\n    return 0;\n}\n";
    for (const bool importing : {false, true}) {
        // The flag is shared by all scanners in the process, so it has to be set before this
        // scanner reads the text.
        AX_LexScan::ignoreElementKeys = importing;
        AX_CScan scan;
        scan.SetText(source);
        AX_CParse parser(&scan, "run.c");
        const bool ok = parser.Parse();
        // Reset before the assertion, because a failing ASSERT_TRUE leaves the test at once and
        // would otherwise leave the flag set for the tests that follow.
        AX_LexScan::ignoreElementKeys = false;
        ASSERT_TRUE(ok);
        EXPECT_EQ(parser.classes.at(0)->operations.at(0)->uuid,
                  importing ? wxString() : wxString("kv:11111111-2222-3333-4444-555555555555"));
    }
}

// First pass of the CImplementation tests. The records are moved out to the caller, so they
// outlive the local parser and scanner. The check is an EXPECT because GoogleTest's ASSERT macros
// cannot be used in a function that returns a value.
std::vector<std::unique_ptr<AN_Class>> HeaderRecords(const wxString& header)
{
    AX_CScan scan;
    scan.SetText(header);
    AX_CParse parser(&scan, "api.h");
    EXPECT_TRUE(parser.Parse());
    return parser.TakeClasses();
}

// Second pass: fills the bodies of the operations in place. The vector is const, but its
// unique_ptrs still give write access to the records they point to.
void ReadBodies(const std::vector<std::unique_ptr<AN_Class>>& records, const wxString& implementation)
{
    AX_CScan scan;
    scan.SetText(implementation);
    AX_CParse parser(&scan, "api.c");
    EXPECT_TRUE(parser.ReadOperationBodies(records, true));
}

// Each name turns up in a misleading place before its definition: helper as a prototype and in a
// call inside run, tick in a call inside other. The definitions also come in another order than
// the header's prototypes, so the bodies must be matched by function and not by position. The
// operations keep the header's order: helper, run, tick.
TEST(CImplementation, DefinitionIsTheOccurrenceFollowedByABrace)
{
    auto records = HeaderRecords("int helper(int x);\nint run(int x);\nvoid tick(void);\n");
    ReadBodies(records, "static int helper(int x);\n"
                        "static void other(void) { tick(); }\n"
                        "int run(int x)\n{\n    return helper(x) * 2;\n}\n"
                        "int helper(int x)\n{\n    return x + 1;\n}\n"
                        "void tick(void) { count++; }\n");
    const auto& operations = records.at(0)->operations;
    // An assertion, because the lines below index the operations without a bounds check.
    ASSERT_EQ(operations.size(), 3u);
    EXPECT_EQ(operations[0]->body, "{\n    return x + 1;\n}");
    EXPECT_EQ(operations[1]->body, "{\n    return helper(x) * 2;\n}");
    EXPECT_EQ(operations[2]->body, "{ count++;\n}");
}

// The head f(a, b) carries no types, so the match with the header's (int a, char *b) has to come
// from the declarations between head and body. The prototype of g has no definition in the text
// and keeps an empty body.
TEST(CImplementation, OldStyleDefinitionMatchesByDeclaredTypes)
{
    auto records = HeaderRecords("int f(int a, char *b);\nint g(void);\n");
    ReadBodies(records, "int f(a, b)\nint a;\nchar *b;\n{\n    return a;\n}\n");
    EXPECT_TRUE(records.at(0)->operations.at(0)->body.Contains("return a;"));
    EXPECT_TRUE(records.at(0)->operations.at(1)->body.empty());
}

// Name and return type agree, but int is not long, so the body stays empty. ReadBodies still
// expects success: an operation without a matching definition is not an error.
TEST(CImplementation, DifferentParameterTypesDoNotMatch)
{
    auto records = HeaderRecords("int f(long a);\n");
    ReadBodies(records, "int f(int a) { return a; }\n");
    EXPECT_TRUE(records.at(0)->operations.at(0)->body.empty());
}

} // namespace

namespace {

// Each language's text read from a file with LF line ends and with CR LF
// gives the same records.
struct LineEndCase
{
    const char* name;
    // Uses the numbers of MakeScanner, but ParseFileText handles just 3 for C# and 4 for C and
    // treats any other value as VB.NET.
    int language;
    const char* source;
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Reads from disk instead of from a string, so that the scanner's file loading is part of the
// test. The parser is given the fixed name "f" rather than the path; the C parser names a record
// after it, and two different file names would make the dumps differ.
wxString ParseFileText(int language, const wxString& path)
{
    // A generic lambda, since each language has its own scanner and parser types. The language
    // number for LoadFile is worked out from the scanner's mode flags: 5 for basicMode, 4 for
    // cMode, otherwise 3.
    auto parseWith = [&path](auto& scan, auto& parser) {
        EXPECT_TRUE(scan.LoadFile(path, false, scan.basicMode ? 5 : (scan.cMode ? 4 : 3)));
        EXPECT_TRUE(parser.Parse());
        return Dump(parser.classes);
    };
    if (language == 3) {
        AX_CSharpScan scan;
        AX_CSharpParse parser(&scan, "f");
        return parseWith(scan, parser);
    }
    if (language == 4) {
        AX_CScan scan;
        AX_CParse parser(&scan, "f");
        return parseWith(scan, parser);
    }
    AX_VBScan scan;
    AX_VBParse parser(&scan, "f");
    return parseWith(scan, parser);
}

// Both files come from one source text and are written as bytes, so no text-mode translation can
// alter the line ends. The check that the LF dump is not empty keeps two empty results from
// passing as equal.
TEST_P(LineEnds, CrLfGivesTheSameRecords)
{
    const LineEndCase& c = GetParam();
    kvtest::TempDir dir;
    wxString lf = wxString::FromUTF8(c.source);
    wxString crlf = lf;
    // The source text must hold bare line feeds only, because an existing CR LF would turn into CR
    // CR LF here.
    crlf.Replace("\n", "\r\n");
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("lf"), std::string(lf.utf8_str())));
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("crlf"), std::string(crlf.utf8_str())));
    const wxString fromLf = ParseFileText(c.language, dir.File("lf"));
    EXPECT_FALSE(fromLf.empty());
    EXPECT_EQ(Utf8(ParseFileText(c.language, dir.File("crlf"))), Utf8(fromLf));
}

// The samples place line breaks where they carry meaning: at the end of line comments, behind the
// value in "//= 10", after the VB.NET continuation underscore, and inside parameter lists and
// bodies.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    ::testing::Values(
        LineEndCase{"CSharp", 3,
                    "// A class.\nclass A {\n    // Runs.\n    void Run()\n    {\n        x = 1;\n    }\n"
                    "    int y = 2; //+noeng\n}\n"},
        LineEndCase{"C", 4, "/* Adds. */\nint add(int a,\n        int b)\n{\n    return a + b;\n}\nextern int limit; //= 10\n"},
        LineEndCase{"VBNet", 5,
                    "' A class.\nClass A\n    Dim b As Boolean = x < y\n    Sub Run(ByVal a As Integer, _\n"
                    "            ByVal b As Integer)\n        x = 1\n    End Sub\nEnd Class\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files the code generators write, in each marker form: user blocks other
// than the method's are passed over, and marker text in a body is neutralised.
TEST(GeneratedFiles, ForeignUserBlocksArePassedOverInEveryMarkerForm)
{
    // In the // marker form, the variable inside the CLASSDEF block must not become an attribute,
    // while the one after the end marker must.
    const ParseOutcome cs = ParseCSharp("class A {\n//#UBLK-BEG-CLASSDEF\nint hidden;\n//#UBLK-END-CLASSDEF\n\nint shown;\n}\n");
    EXPECT_EQ(Utf8(cs.dump), "class A\n  var shown : int\n");
    // The same check for markers written as C block comments, here at file level.
    const ParseOutcome c = ParseC("/*#UBLK-BEG-INCLUDES*/\nint hidden;\n/*#UBLK-END-INCLUDES*/\n\nint shown;\n");
    EXPECT_EQ(Utf8(c.dump), "class util mods=public\n  var shown : int mods=public\n");
    // This block belongs to the method and sits inside its body. The dump must contain the
    // replacement text "(NOTALLOWED)" and no "#UBLK" at all, so both the begin and the end marker
    // have to be rewritten.
    const ParseOutcome c2 = ParseC("int f(void)\n{\n/*#UBLK-BEG-METHOD kv:x */\nwork();\n/*#UBLK-END-METHOD*/\n}\n");
    ASSERT_TRUE(c2.ok);
    EXPECT_TRUE(c2.dump.Contains("(NOTALLOWED)")) << c2.dump;
    EXPECT_FALSE(c2.dump.Contains("#UBLK")) << c2.dump;
}

} // namespace
