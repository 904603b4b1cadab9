/*
 * Feeds C# snippets to the parser and checks the class records it hands back, or the code and line
 * of its failure. One table pairs a snippet with a text dump of its records, a second pairs broken
 * snippets with an internal code and an error line; both go through the ParseCSharp helper. Some
 * later tests build the scan and the parser by hand, to look at records left after a failure, at
 * file paths and at element keys. The others cover the failure message and the limits on nesting.
 */
#include "ParseTestHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

class CSharpRecords : public ::testing::TestWithParam<DumpCase> {};

TEST_P(CSharpRecords, SnippetGivesRecords)
{
    const DumpCase& c = GetParam();
    const ParseOutcome outcome = ParseCSharp(c.source);
    // The message is printed with a failed check, so an unexpected parse failure shows its line
    // and token and not merely a dump that differs.
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(Utf8(outcome.dump), c.expected);
}

// In a dump each type has its head line, then its var lines, then its op lines, whatever their
// order in the source: in BodyKeepsBracesInLiteralsAndComments the field after the method is
// printed first. A nested type follows as an entry of its own with outer= naming its owner. Some
// C# terms come out under the model's words: sealed as leaf, const as static,frozen, and dots in
// qualified names as ::. Properties and events with accessors become operations marked accessor,
// indexers operations marked indexor, while an event without accessors stays a var.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSharpRecords,
    ::testing::Values(
        DumpCase{"TwoClassesInNamespaceShareUsings",
                 "using System;\nusing System.Text;\nnamespace A.B\n{\n    public class One { }\n    class Two { }\n}\n",
                 "class One ns=A::B usings=System;System::Text mods=public\n"
                 "class Two ns=A::B usings=System;System::Text\n"},
        DumpCase{"PartialClassWithBases", "public partial class Foo : Bar, IBaz { }",
                 "class Foo mods=public,partial bases=Bar,IBaz\n"},
        DumpCase{"QualifiedGenericBase", "class L : System.Collections.Generic.List<int>, IDisposable { }",
                 "class L bases=System::Collections::Generic::List<int>,IDisposable\n"},
        DumpCase{"TypeParameters", "class Map<K, V> { }", "class Map tparams=K;V\n"},
        DumpCase{"ConstraintGoesToItsParameter", "class C<T> where T : IComparable<T>, new() { }",
                 "class C tparams=T:IComparable<T>,new()\n"},
        // A record's parameters are its properties; the arguments to its base
        // and a class's primary constructor add no member; a record variable
        // is no record.
        DumpCase{"PositionalRecordsAndPrimaryConstructor",
                 "public record Money(decimal Amount, string Currency = \"EUR\");\n"
                 "record struct P(int X) : IThing;\n"
                 "sealed record D(string Code) : Adj(Code) { }\n"
                 "class S(int record) : Base(record) { int record; }",
                 "class Money mods=public\n"
                 "  op Amount() : decimal mods=accessor,public body={ get; init; }\n"
                 "  op Currency() : string mods=accessor,public body={ get; init; }\n"
                 "struct P bases=IThing\n"
                 "  op X() : int mods=accessor,public body={ get; set; }\n"
                 "class D mods=leaf bases=Adj\n"
                 "  op Code() : string mods=accessor,public body={ get; init; }\n"
                 "class S bases=Base\n"
                 "  var record : int\n"},
        DumpCase{"SealedAndStaticStruct", "internal sealed struct S { }", "struct S mods=internal,leaf\n"},
        DumpCase{"EnumWithUnderlyingType", "enum Color : byte { Red, Green = 5 }",
                 "enum Color bases=byte\n  var Red : int\n  var Green : int = 5\n"},
        DumpCase{"EnumMembers", "enum E { A, B = 2, C }", "enum E\n  var A : int\n  var B : int = 2\n  var C : int\n"},
        DumpCase{"NestedClassFollowedBySemicolon", "class O { class I { }; int x; }",
                 "class O\n  var x : int\nclass I outer=O\n"},
        DumpCase{"FileLevelDelegatePassedOver", "public delegate void D();\nclass A { }", "class A\n"},
        DumpCase{"EqualityOperator",
                 "class M { public static bool operator ==(Money a, Money b) { return true; } }",
                 "class M\n  op operator==(Money a, Money b) : bool mods=public,static body={ return true;\\n}\n"},
        DumpCase{"ConversionOperator", "class M { public static implicit operator int(Money m) { return 0; } }",
                 "class M\n  op operator int(Money m) mods=public,static,implicit body={ return 0;\\n}\n"},
        DumpCase{"ShiftAndComparisonOperators",
                 "class M { public static M operator >>(M a, int n) { return a; }\n"
                 "public static bool operator <=(M a, M b) { return true; } }",
                 "class M\n  op operator>>(M a, int n) : M mods=public,static body={ return a;\\n}\n"
                 "  op operator<=(M a, M b) : bool mods=public,static body={ return true;\\n}\n"},
        DumpCase{"GenericMethodWithConstraint", "class G { T Find<T>(IList<T> list) where T : class { return null; } }",
                 "class G\n  op Find(IList<T> list) : T tmpl=<T> where T : class body={ return null;\\n}\n"},
        DumpCase{"ExplicitInterfaceMember", "class D { void IDisposable.Dispose() { } }",
                 "class D\n  op IDisposable::Dispose() : void body={\\n}\n"},
        DumpCase{"AbstractMethodWithoutBody", "abstract class R { public abstract void Run(); }",
                 "class R mods=abstract\n  op Run() : void mods=public,abstract,abstract\n"},
        DumpCase{"SeveralDeclarators", "class F { int x = 1, y, z = f(2, 3); }",
                 "class F\n  var x : int = 1\n  var y : int\n  var z : int = f(2, 3)\n"},
        DumpCase{"ConstantStringWithComma", "class F { const string S = \"a, b\"; }",
                 "class F\n  var S : string = \"a, b\" mods=static,frozen\n"},
        DumpCase{"ShiftInConstantEndsAtSemicolon", "class K { const int Mask = 1 << 4; int after; }",
                 "class K\n  var Mask : int = 1 << 4 mods=static,frozen\n  var after : int\n"},
        DumpCase{"GenericValueKeepsItsComma",
                 "class K { Dictionary<int, string> d = new Dictionary<int, string>(), e; }",
                 "class K\n  var d : Dictionary<int, string> = new Dictionary<int, string>()\n"
                 "  var e : Dictionary<int, string>\n"},
        DumpCase{"ArrayFieldWithBraces", "class K { int[] values = { 1, 2 }; }",
                 "class K\n  var values : int[] = { 1, 2 }\n"},
        DumpCase{"UnnamedParameter", "class P { void M(int, string s) { } }",
                 "class P\n  op M(int _n1, string s) : void body={\\n}\n"},
        DumpCase{"DefaultValue", "class P { void M(int x = 5, ref int count) { } }",
                 "class P\n  op M(int x=5, ref int count) : void body={\\n}\n"},
        DumpCase{"QualifiedParameterType", "class P { void M(System.Collections.Generic.List<int> items) { } }",
                 "class P\n  op M(System::Collections::Generic::List<int> items) : void body={\\n}\n"},
        DumpCase{"Property", "class Q { public int Count { get; set; } }",
                 "class Q\n  op Count() : int mods=accessor,public body={ get; set;\\n}\n"},
        DumpCase{"EventWithAccessors", "class Q { public event EventHandler Changed { add { } remove { } } }",
                 "class Q\n  op Changed() : EventHandler mods=accessor,public,event body={ add { } remove { }\\n}\n"},
        DumpCase{"FieldLikeEvent", "class Q { public event EventHandler Click; }",
                 "class Q\n  var Click : EventHandler mods=public,event\n"},
        DumpCase{"Indexer", "class Q { public int this[int i] { get { return 0; } } }",
                 "class Q\n  op this(int i) : int mods=indexor,public body={ get { return 0; }\\n}\n"},
        DumpCase{"ExplicitIndexer", "class Q { int IList.this[int i] { get { return 0; } } }",
                 "class Q\n  op IList::this(int i) : int mods=indexor body={ get { return 0; }\\n}\n"},
        DumpCase{"ConstructorInitializerAndDestructor",
                 "class Foo { public Foo(int x) : base(x) { } ~Foo() { } static Foo() { } }",
                 "class Foo\n  op Foo(int x) mods=public ctor init=: base(x) body={\\n}\n"
                 "  op ~Foo() dtor body={\\n}\n  op Foo() mods=static ctor body={\\n}\n"},
        DumpCase{"StaticBlockPassedOver", "class B { static { x = 1; } int y; }", "class B\n  var y : int\n"},
        DumpCase{"BodyKeepsBracesInLiteralsAndComments",
                 "class W { void F() { var s = \"}\"; /* } */ } int after; }",
                 "class W\n  var after : int\n  op F() : void body={ var s = \"}\"; /* } */\\n}\n"},
        DumpCase{"NoEngPropertyLeftOut", "class N\n{ public int Count { get { return n; } } //+noeng\nint k; }",
                 "class N\n  var k : int\n"},
        DumpCase{"NoEngMethodWithoutBodyLeftOut", "interface I\n{ void Run(); //+noeng\nvoid Stop(); }",
                 "interface I\n  op Stop() : void mods=public,abstract\n"},
        DumpCase{"NoEngFieldLeftOut", "class N\n{ int a, b; //+noeng\nint c; }", "class N\n  var c : int\n"},
        DumpCase{"ExpressionBodiedMethod", "class E { public int Twice(int x) => x * 2; int after; }",
                 "class E\n  var after : int\n  op Twice(int x) : int mods=public body==> x * 2;\n"},
        DumpCase{"ExpressionBodiedProperty", "class E { public int Count => items.Count; int after; }",
                 "class E\n  var after : int\n  op Count() : int mods=accessor,public body==> items.Count;\n"},
        DumpCase{"ExpressionBodiedIndexer", "class E { public int this[int i] => data[i]; }",
                 "class E\n  op this(int i) : int mods=indexor,public body==> data[i];\n"},
        DumpCase{"ExpressionBodiedConstructorAndOperator",
                 "class E { public E(int x) => _x = x; public static E operator +(E a, E b) => new E(a._x + b._x); }",
                 "class E\n  op E(int x) mods=public ctor body==> _x = x;\n"
                 "  op operator+(E a, E b) : E mods=public,static body==> new E(a._x + b._x);\n"},
        DumpCase{"ExpressionBodiedLambdaWithBraces",
                 "class E { public Func<int, int> Make() => x => { return x; }; int after; }",
                 "class E\n  var after : int\n  op Make() : Func<int, int> mods=public body==> x => { return x; };\n"},
        DumpCase{"PropertyInitialiser",
                 "class E { public List<int> Items { get; } = new List<int>(); public int After { get; set; } = 3; int last; }",
                 "class E\n  var last : int\n"
                 "  op Items() : List<int> mods=accessor,public body={ get;\\n} = new List<int>();\n"
                 "  op After() : int mods=accessor,public body={ get; set;\\n} = 3;\n"},
        DumpCase{"AccessorsWithExpressionBodies",
                 "class E { public int X { get => _x; set => _x = value; } }",
                 "class E\n  op X() : int mods=accessor,public body={ get => _x; set => _x = value;\\n}\n"},
        DumpCase{"CommentAboveTypeAndMember",
                 "// The shape.\nclass S {\n    // Its size.\n    public int Size() { return 1; }\n}",
                 "class S doc=The shape.\\n\n  op Size() : int mods=public doc=Its size.\\n body={ return 1;\\n}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class CSharpFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(CSharpFailures, CodeAndLine)
{
    const FailCase& c = GetParam();
    const ParseOutcome outcome = ParseCSharp(c.source);
    EXPECT_FALSE(outcome.ok);
    // The code tells apart failures that look alike: a default value in an indexer's parameters
    // gives 1372 for the first parameter and 1381 for a later one.
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.errorLine, c.errorLine);
}

// The number at the end of a case's name is the code it expects. When the text ends inside a class
// or enum body, the line is that of the last token: "class A {", "int x;", "void F() { }" give 3,
// although the final line break opens a fourth line. Inside a method body that break does count,
// so "class A { void F() {" followed by one gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSharpFailures,
    ::testing::Values(
        FailCase{"NoBraceAfterHead_323", "class A B { }", 323, 1},
        FailCase{"UnclosedTypeParameters_382", "class A<T { }", 382, 1},
        FailCase{"TextEndsInClassBody_517", "class A {\n int x;\n void F() { }\n", 517, 3},
        FailCase{"TextEndsInEnumBody_579", "enum E {\n A,\n B\n", 579, 3},
        FailCase{"NoBodyBrace_778", "class A { void F() x }", 778, 1},
        FailCase{"BodyNotClosed_798", "class A { void F() {\n", 798, 2},
        FailCase{"ConstructorParametersNotClosed_865", "class A { A(int x; }", 865, 1},
        FailCase{"NoBraceAfterPropertyName_948", "class A { int a, b { get; } }", 948, 1},
        FailCase{"NoBracketAfterThis_1015", "class A { int a, this[int i] { get; } }", 1015, 1},
        FailCase{"IndexerParametersNotClosed_1025", "class A { int this[int i; }", 1025, 1},
        FailCase{"NoParenthesisAfterMethodName_1122", "class A { int a, b(); }", 1122, 1},
        FailCase{"MethodParametersNotClosed_1135", "class A { void F(int x; }", 1135, 1},
        FailCase{"FieldNotEnded_1304", "class A { int x = 1 }", 1304, 1},
        FailCase{"DefaultInFirstIndexerParameter_1372", "class A { int this[int i = 0] { get; } }", 1372, 1},
        FailCase{"DefaultInLaterIndexerParameter_1381", "class A { int this[int i, int j = 0] { get; } }", 1381,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSharpParse, FailureMessageNamesEndOfText)
{
    const ParseOutcome outcome = ParseCSharp("class A {\n int x;\n", "Shapes/A.cs");
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "C# reverse engineering.\nError near line: 2, on token: <EOF>\n"
                               "Last valid position at line: 3\nInternal code: [517]\nFile: Shapes/A.cs");
}

// Class A is complete and class B breaks off in the parameters of F. Parse and Run treat this
// differently: Parse returns false and leaves what it has read in the list, while Run returns
// false with the list empty, so its caller gets no half-read records.
TEST(CSharpParse, RecordsKeepFilePathAndStayListedAfterFailure)
{
    AX_CSharpScan scan;
    scan.SetText("class A { int x; }\nclass B { void F( }");
    // The blanks around the path are part of the test: the record's packagePath is expected
    // without them.
    AX_CSharpParse parser(&scan, " Shapes/A.cs ");
    EXPECT_FALSE(parser.Parse());
    ASSERT_EQ(parser.classes.size(), 2u);
    EXPECT_EQ(parser.classes[0]->packagePath, "Shapes/A.cs");
    // F is listed although its parameter list was never closed, so an operation found after a
    // failed Parse may be incomplete.
    EXPECT_EQ(parser.classes[1]->operations.size(), 1u);

    // The first scan has been read up to the failure; a new one over the same text lets Run start
    // at the beginning.
    AX_CSharpScan again;
    again.SetText(scan.text);
    AX_CSharpParse handingOver(&again, "A.cs");
    EXPECT_FALSE(handingOver.Run());
    EXPECT_TRUE(handingOver.classes.empty());
}

// Builds classes one inside the other: Nested(2) is "class C1 { class C2 { } } ". Numbering starts
// at 1, so the number in a name is also the depth of that class. The braces balance, which leaves
// the depth as the only reason for a parse of this text to fail.
wxString Nested(int levels)
{
    wxString text;
    for (int i = 0; i < levels; ++i)
        text += wxString::Format("class C%d { ", i + 1);
    for (int i = 0; i < levels; ++i)
        text += "} ";
    return text;
}

TEST(CSharpParse, TypesBelowFiftyLevelsAreReadButNotListed)
{
    // Fifty-one levels put just one class, C51, past the limit. It appears neither as a record nor
    // as the outer class of one, yet its braces must still be matched, or After would be taken for
    // a nested class. The dump has to end in "class After" with no outer= behind it, which shows
    // that the parser came back to the top level.
    const ParseOutcome outcome = ParseCSharp(Nested(51) + "class After { }");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(outcome.dump.Contains("class C50 outer=C49\n"));
    EXPECT_FALSE(outcome.dump.Contains("C51"));
    EXPECT_TRUE(outcome.dump.EndsWith("class After\n"));
}

// Far beyond the fifty levels that are listed there is a second limit, where the parse stops with
// a code of its own. A parser that calls itself for each level would otherwise use more stack with
// every brace until the process died. The error line is 1 because Nested writes no line breaks.
TEST(CSharpParse, NestingTooDeepFailsInsteadOfOverflowing)
{
    const ParseOutcome outcome = ParseCSharp(Nested(5000));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.code, AX_CSharpParse::kCodeNestingTooDeep);
    EXPECT_EQ(outcome.errorLine, 1);
}

// A method whose body lies between two marker lines; the opening marker also carries the element
// key, after a blank.
const char* const kGeneratedMethod = "class A {\n"
                                     "    public void Run()\n"
                                     "    {\n"
                                     "    //#UBLK-BEG-METHOD kv:11111111-2222-3333-4444-555555555555\n"
                                     "        Work();\n"
                                     "    //#UBLK-END-METHOD\n"
                                     "    }\n"
                                     "}\n";

TEST(CSharpParse, ElementKeyReadAtAnalysisIgnoredWhileImporting)
{
    for (const bool importing : {false, true}) {
        // The switch is static and so shared by all scans. It is set before the scan gets its
        // text, so it holds for the whole reading of the snippet.
        AX_LexScan::ignoreElementKeys = importing;
        AX_CSharpScan scan;
        scan.SetText(kGeneratedMethod);
        AX_CSharpParse parser(&scan, "A.cs");
        const bool ok = parser.Parse();
        // Put back before the first assertion: ASSERT_TRUE leaves the function when it fails, and
        // a switch still on would make the tests that run afterwards lose their element keys.
        AX_LexScan::ignoreElementKeys = false;
        ASSERT_TRUE(ok);
        const AN_Method& run = *parser.classes.at(0)->operations.at(0);
        // The switch affects the key alone. In both rounds the body keeps the Work() call and
        // loses the marker lines, so they never show up as part of the method's code.
        EXPECT_EQ(run.uuid, importing ? wxString() : wxString("kv:11111111-2222-3333-4444-555555555555"));
        EXPECT_TRUE(run.body.Contains("Work();"));
        EXPECT_FALSE(run.body.Contains("#UBLK-")) << run.body;
    }
}

} // namespace
