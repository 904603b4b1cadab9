/*
 * Feeds short VB.Net snippets through ParseVB and checks either the text dump of the records it
 * yields or the code and line of its failure. One table fixes how declarations, modifiers, generic
 * types, bodies and comments come out; the other fixes an error code for each broken construct.
 * Single tests after them cover the failure message, the depth of nesting and the element key in a
 * method's marker line. The last one drives AX_VBScan and AX_VBParse directly, because it reads a
 * method's uuid and body and switches a static setting that it must put back.
 */
#include "ParseTestHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

// One case holds a name, a source text and the dump expected from it. An empty dump, as in
// NoTypeDeclaration, means a successful parse that found no types, not a failure.
class VBRecords : public ::testing::TestWithParam<DumpCase> {};

TEST_P(VBRecords, SnippetGivesRecords)
{
    const DumpCase& c = GetParam();
    const ParseOutcome outcome = ParseVB(c.source);
    // The parser's message is printed with a failed check, so a snippet that no longer parses
    // shows its code and line at once.
    EXPECT_TRUE(outcome.ok) << outcome.message;
    // The dump is compared whole, so an extra record, a changed order or a modifier in another
    // place fails the case just as a missing member does.
    EXPECT_EQ(Utf8(outcome.dump), c.expected);
}

// A dump has one line for a type and an indented line for each member. Dots in namespaces, imports
// and base types become ::, while a field's type keeps its VB form. Modifiers are translated:
// Shared gives static, MustInherit and MustOverride give abstract, NotInheritable gives leaf,
// ReadOnly gives frozen, and Const gives static and frozen. In "Dim a, b() As String" both names
// share the type and the parentheses of b move to it, giving String and String(). Members of a
// module get static once, even when written Shared. A type named by two fields stands twice in
// deps.
INSTANTIATE_TEST_SUITE_P(
    Cases, VBRecords,
    ::testing::Values(
        DumpCase{"NoTypeDeclaration", "Option Strict On\nImports System\n", ""},
        DumpCase{"NamespacesAndImports",
                 "Imports System.Text\nImports System.IO\nNamespace Company.Tools\nPublic Class Parser\nEnd Class\n"
                 "Namespace Inner\nClass A\nEnd Class\nEnd Namespace\nEnd Namespace\nClass B\nEnd Class\n",
                 "class Parser ns=Company::Tools usings=System::Text::*;System::IO::* mods=public\n"
                 "class A ns=Inner usings=System::Text::*;System::IO::*\n"
                 "class B usings=System::Text::*;System::IO::*\n"},
        DumpCase{"KindsAndModifiers",
                 "Public Structure Point\nEnd Structure\nFriend Module Helpers\nEnd Module\n"
                 "Public MustInherit Class Shape\nEnd Class\nNotInheritable Class X\nEnd Class\n",
                 "struct Point mods=public\nmodule Helpers mods=friend\nclass Shape mods=public,abstract\n"
                 "class X mods=leaf\n"},
        DumpCase{"ModuleMembersAreShared",
                 "Module Tools\nPublic Count As Integer\nShared Total As Integer\nPublic Sub Run()\nEnd Sub\nEnd Module\n",
                 "module Tools deps=Integer,Integer\n  var Count : Integer mods=public,static\n"
                 "  var Total : Integer mods=static\n  op Run() mods=public,static\n"},
        DumpCase{"NestedTypeHasNoUsings", "Imports System\nClass O\nPrivate Class I\nEnd Class\nEnd Class\n",
                 "class O usings=System::*\nclass I mods=private outer=O\n"},
        DumpCase{"ConstraintList", "Class Box(Of T As {Class, New})\nEnd Class", "class Box tparams=T{Class, New}\n"},
        DumpCase{"SingleConstraint", "Class P(Of K As IComparable, V)\nEnd Class", "class P tparams=K:IComparable;V\n"},
        DumpCase{"InheritsAndImplements", "Class C\nInherits Base\nImplements IOne, ITwo\nImplements IThree\nEnd Class",
                 "class C bases=Base realizes=IOne,ITwo,IThree\n"},
        DumpCase{"GenericBase", "Class L\nInherits System.Collections.Generic.List(Of System.String)\nEnd Class",
                 "class L bases=System::Collections::Generic::List<System::String>\n"},
        DumpCase{"EnumMembers", "Enum Color\nRed = 1\n' not the member's\nGreen\nEnd Enum",
                 "enum Color\n  var Red : Integer = 1\n  var Green : Integer\n"},
        DumpCase{"EnumUnderlyingTypeIsABase", "Enum Small As Byte\nA\nEnd Enum",
                 "enum Small bases=Byte\n  var A : Integer\n"},
        DumpCase{"ConstructorAndFinalizer",
                 "Class C\nPublic Sub New()\nEnd Sub\nProtected Overrides Sub Finalize()\nEnd Sub\nEnd Class",
                 "class C\n  op New() mods=public ctor\n  op Finalize() mods=protected,overrides dtor\n"},
        DumpCase{"InterfaceMembersArePublicAndAbstract",
                 "Interface IShape\nFunction Area() As Double\nSub Draw()\nReadOnly Property Size As Integer\n"
                 "End Interface",
                 "interface IShape\n  op Area() : Double mods=public,abstract\n  op Draw() mods=public,abstract\n"
                 "  op Size() : Integer mods=frozen,public,abstract,property\n"},
        DumpCase{"SharedMembersAreStatic",
                 "Class C\nPublic Shared Count As Integer\nPrivate Shared Function Make() As C\nReturn Nothing\n"
                 "End Function\nEnd Class",
                 "class C deps=Integer\n  var Count : Integer mods=public,static\n"
                 "  op Make() : C mods=private,static body=Return Nothing\n"},
        DumpCase{"MultiLineSubLambdaInAnArgumentList",
                 "Class C\nSub Run()\nitems.ForEach(Sub(x)\n    x.Go()\nEnd Sub)\nDone()\nEnd Sub\nSub After()\nEnd Sub\n"
                 "End Class",
                 "class C\n  op Run() body=items.ForEach(Sub(x)\\n    x.Go()\\nEnd Sub)\\nDone()\n  op After()\n"},
        DumpCase{"MultiLineFunctionLambdasNested",
                 "Class C\nFunction F() As Integer\nReturn Count(Function(a) As Boolean\n"
                 "Return Any(Function(b)\nReturn b > a\nEnd Function)\nEnd Function)\nEnd Function\nEnd Class",
                 "class C\n  op F() : Integer body=Return Count(Function(a) As Boolean\\nReturn Any(Function(b)\\n"
                 "Return b > a\\nEnd Function)\\nEnd Function)\n"},
        DumpCase{"SingleLineLambdasHaveNoEnd",
                 "Class C\nFunction F() As Integer\nitems.ForEach(Sub(x) x.Go())\nReturn Sum(Function(y) y * 2)\n"
                 "End Function\nEnd Class",
                 "class C\n  op F() : Integer body=items.ForEach(Sub(x) x.Go())\\nReturn Sum(Function(y) y * 2)\n"},
        DumpCase{"PropertyImplementsAGenericInterfaceMember",
                 "Class Cursor\nImplements IEnumerator(Of Item)\n"
                 "Public ReadOnly Property Current As Item Implements IEnumerator(Of Item).Current\nGet\nReturn x\n"
                 "End Get\nEnd Property\n"
                 "Function Compare(a As Item, b As Item) As Integer Implements IComparer(Of Item).Compare\nReturn 0\n"
                 "End Function\nEnd Class",
                 "class Cursor realizes=IEnumerator<Item>\n"
                 "  op Current() : Item mods=public,frozen,property impl=IEnumerator(Of Item).Current "
                 "body=Get\\nReturn x\\nEnd Get\n"
                 "  op Compare(Item a, Item b) : Integer impl=IComparer(Of Item).Compare body=Return 0\n"},
        DumpCase{"MustOverrideHasNoBody", "MustInherit Class S\nPublic MustOverride Sub Draw()\nSub After()\nEnd Sub\nEnd Class",
                 "class S mods=abstract\n  op Draw() mods=public,abstract\n  op After()\n"},
        DumpCase{"EventWithoutBody", "Class C\nPublic Event Changed(ByVal sender As Object)\nEnd Class",
                 "class C\n  op Changed(Object sender) mods=public,event\n"},
        DumpCase{"DelegateFunction",
                 "Class C\nPublic Delegate Function Compare(ByVal a As Object, ByVal b As Object) As Integer\nEnd Class",
                 "class C\n  op Compare(Object a, Object b) : Integer mods=public,delegate\n"},
        DumpCase{"ArraysOfGenerics",
                 "Class C\nPublic m_counts() As List(Of Integer)\nDim pairs As List(Of Integer)()\n"
                 "Sub Take(ByVal xs() As List(Of Integer))\nEnd Sub\nEnd Class",
                 "class C deps=List,List\n  var m_counts : List(Of Integer)() mods=public\n  var pairs : List(Of Integer)() mods=dim\n"
                 "  op Take(List(Of Integer)() xs)\n"},
        DumpCase{"ArrayReturnType", "Class C\nFunction F() As Integer()\nReturn Nothing\nEnd Function\nEnd Class",
                 "class C\n  op F() : Integer() body=Return Nothing\n"},
        DumpCase{"GenericFunction",
                 "Class C\nPublic Function Clone(Of T)(ByVal item As T) As T\nReturn item\nEnd Function\nEnd Class",
                 "class C\n  op Clone(T item) : T mods=public tmpl=T body=Return item\n"},
        DumpCase{"ImplementsAndHandles",
                 "Class C\nFunction Total() As Integer Implements ISum.Total, IAlt.Total\nReturn 0\nEnd Function\n"
                 "Private Sub Button_Click(ByVal s As Object, ByVal e As EventArgs) Handles btnOk.Click\nEnd Sub\n"
                 "End Class",
                 "class C\n  op Total() : Integer impl=ISum.Total, IAlt.Total body=Return 0\n"
                 "  op Button_Click(Object s, EventArgs e) mods=private handles=btnOk.Click\n"},
        DumpCase{"Operator",
                 "Class V\nPublic Shared Operator +(ByVal a As Vec, ByVal b As Vec) As Vec\nReturn a\nEnd Operator\n"
                 "End Class",
                 "class V\n  op operator+(Vec a, Vec b) : Vec mods=public,static body=Return a\n"},
        DumpCase{"AutoImplementedProperties",
                 "Class Buyer\nPublic Property BuyerId As String\nPublic Property Count As Integer = 5\n"
                 "Public ReadOnly Property Items As New List(Of String)(10)\n"
                 "<Required> Public Property Name As String Implements INamed.Name\n"
                 "Public Property Total() As Decimal\nEnd Class",
                 "class Buyer\n  op BuyerId() : String mods=public,property\n"
                 "  op Count() : Integer mods=public,property init=5\n"
                 "  op Items() : List(Of String) mods=public,frozen,property init=New List(Of String)(10)\n"
                 "  op Name() : String mods=public,property impl=INamed.Name\n"
                 "  op Total() : Decimal mods=public,property\n"},
        DumpCase{"ReadOnlyPropertyWithGetterWithoutList",
                 "Class C\nPublic ReadOnly Property Name As String\nGet\nReturn n\nEnd Get\nEnd Property\n"
                 "Private Property Level As Integer\nPrivate Get\nReturn 1\nEnd Get\nSet\nEnd Set\nEnd Property\nEnd Class",
                 "class C\n  op Name() : String mods=public,frozen,property body=Get\\nReturn n\\nEnd Get\n"
                 "  op Level() : Integer mods=private,property body=Private Get\\nReturn 1\\nEnd Get\\nSet\\nEnd Set\n"},
        DumpCase{"EscapedNames",
                 "Class [Alias]\nPublic [Error] As Integer\nPublic Function [Get](ByVal [step] As Integer) As [Alias]\n"
                 "Return Nothing\nEnd Function\nPublic Property [Next] As [Alias]\nEnd Class",
                 "class Alias deps=Integer\n  var Error : Integer mods=public\n"
                 "  op Get(Integer step) : Alias mods=public body=Return Nothing\n"
                 "  op Next() : Alias mods=public,property\n"},
        DumpCase{"PropertyWithAccessors",
                 "Class C\nPublic Property Name() As String\nGet\nReturn n\nEnd Get\nSet(ByVal value As String)\n"
                 "n = value\nEnd Set\nEnd Property\nEnd Class",
                 "class C\n  op Name() : String mods=public,property body=Get\\nReturn n\\nEnd Get\\n"
                 "Set(ByVal value As String)\\nn = value\\nEnd Set\n"},
        DumpCase{"BodyKeptAsWritten",
                 "Class C\nSub Run()\n    If x Then\n        ' note\n        y = 1\n    End If\nEND SUB\nEnd Class",
                 "class C\n  op Run() body=If x Then\\n    ' note\\n    y = 1\\nEnd If\n"},
        DumpCase{"NoEngMembersLeftOut",
                 "Class C\nPublic Sub Hidden() ''+noeng\nEnd Sub\nDim x As Integer ''+noeng\n"
                 "Declare Sub Beep Lib \"k\" () ''+noeng\nPublic Sub Shown()\nEnd Sub\nEnd Class",
                 "class C\n  op Shown() mods=public\n"},
        DumpCase{"Declares",
                 "Class C\nDeclare Sub Beep Lib \"kernel32\" Alias \"MessageBeep\" (ByVal t As Integer)\n"
                 "Declare Ansi Function GetTick Lib \"kernel32\" () As Long\nEnd Class",
                 "class C\n  op Beep(Integer t) mods=extern lib=Default \"kernel32\" \"MessageBeep\"\n"
                 "  op GetTick() : Long mods=extern lib=Ansi \"kernel32\"\n"},
        DumpCase{"Fields",
                 "Class C\nPrivate count As Integer = 0\nDim a, b() As String\nProtected WithEvents timer As New Timer\n"
                 "Public Const Max As Integer = 10, Min As Integer = 1\nDim total = 0\n"
                 "Dim names() As String = {\"a\",\n \"b\"}\nEnd Class",
                 "class C deps=Integer,String,Timer,Integer,Integer,String\n"
                 "  var count : Integer = 0 mods=private\n  var a : String mods=dim\n  var b : String() mods=dim\n"
                 "  var timer : New Timer mods=protected,withevents\n  var Max : Integer = 10 mods=public,static,frozen\n"
                 "  var Min : Integer = 1 mods=public,static,frozen\n  var total : Object = 0 mods=dim\n"
                 "  var names : String() = {\"a\",  \"b\"} mods=dim\n"},
        DumpCase{"GroupsOfNames", "Class C\nDim a, b As Integer, c As String\nEnd Class",
                 "class C deps=Integer,String\n  var a : Integer mods=dim\n  var b : Integer mods=dim\n"
                 "  var c : String mods=dim\n"},
        DumpCase{"ComparisonValueEndsAtLineEnd", "Class C\nDim b As Boolean = x < y\nDim after As Integer\nEnd Class",
                 "class C deps=Boolean,Integer\n  var b : Boolean = x < y mods=dim\n  var after : Integer mods=dim\n"},
        DumpCase{"Parameters",
                 "Class C\nSub P(ByRef items() As String, Optional ByVal flag As Boolean = False, ParamArray args(),"
                 " ByVal values() As Integer)\nEnd Sub\nEnd Class",
                 "class C\n  op P(ByRef String() items, Optional Boolean flag=False, ParamArray Object() args, "
                 "Integer() values)\n"},
        DumpCase{"CommentsAboveDeclarations", "' The parser.\nClass A\n' Its count.\nDim x As Integer\nEnd Class",
                 "class A deps=Integer doc=The parser.\\n\n  var x : Integer mods=dim doc=Its count.\\n\n"},
        DumpCase{"FileLevelSubPassedOver", "Public Sub Main()\nEnd Sub\nClass A\nEnd Class", "class A\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One case holds a broken text, the internal code expected and the line of the error. The number
// at the end of a case's name repeats the code, so a failed run shows it in the test's name.
class VBFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(VBFailures, CodeAndLine)
{
    const FailCase& c = GetParam();
    const ParseOutcome outcome = ParseVB(c.source);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.errorLine, c.errorLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VBFailures,
    ::testing::Values(
        FailCase{"WrongEndKeyword_325", "Class A\nEnd Structure", 325, 2},
        FailCase{"NoOfInTypeParameters_360", "Class Box(T)\nEnd Class", 360, 1},
        FailCase{"TypeParametersNotClosed_409", "Class Box(Of T\nEnd Class", 409, 2},
        FailCase{"TextEndsInClassBody_582", "Class A\nDim x As Integer\nSub F()\nEnd Sub\n", 582, 3},
        FailCase{"TextEndsInEnumBody_627", "Enum E\nA\nB\n", 627, 3},
        FailCase{"NoEndOfFunction_771", "Class A\nFunction F() As Integer\nReturn 1\n", 771, 3},
        FailCase{"SubNewWithoutParentheses_836", "Class A\nPublic Sub New\nEnd Sub\nEnd Class", 836, 3},
        FailCase{"SubNewParametersNotClosed_849", "Class A\nSub New(ByVal x As Integer\nEnd Sub\nEnd Class", 849, 3},
        FailCase{"EventWithoutParameterList_962", "Class A\nPublic Event Changed As EventHandler\nEnd Class", 962, 2},
        FailCase{"OfListNotClosed_978", "Class A\nFunction F(Of T(x As T) As T\nEnd Function\nEnd Class", 978, 4},
        FailCase{"NoParameterListAfterOf_980", "Class A\nFunction F(Of T) As T\nEnd Function\nEnd Class", 980, 2},
        FailCase{"ParametersNotClosed_995", "Class A\nSub F(ByVal x As Integer\nEnd Sub\nEnd Class", 995, 3},
        FailCase{"FunctionWithoutAs_1017", "Class A\nFunction F()\nEnd Function\nEnd Class", 1017, 2},
        FailCase{"DeclareWithoutSubOrFunction_1145", "Class A\nDeclare Beep Lib \"k\" ()\nEnd Class", 1145, 2},
        FailCase{"DeclareWithoutLib_1156", "Class A\nDeclare Sub Beep \"k\" ()\nEnd Class", 1156, 2},
        FailCase{"DeclareWithoutParameters_1173", "Class A\nDeclare Sub Beep Lib \"k\" Alias \"b\"\nEnd Class", 1173, 3},
        FailCase{"DeclareParametersNotClosed_1186", "Class A\nDeclare Sub Beep Lib \"k\" (ByVal x As Integer\nEnd Class",
                 1186, 3},
        FailCase{"DeclareFunctionWithoutAs_1205", "Class A\nDeclare Function Tick Lib \"k\" ()\nEnd Class", 1205, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VBParse, FailureMessageNamesEndOfText)
{
    // The class is never closed, so the text ends inside its body. The second argument is the path
    // that the message prints in its last line.
    const ParseOutcome outcome = ParseVB("Class A\nDim x As Integer\n", "Forms/A.vb");
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "VB.Net reverse engineering.\nError near line: 2, on token: <EOF>\n"
                               "Last valid position at line: 3\nInternal code: [582]\nFile: Forms/A.vb");
}

// Opens the given number of classes inside each other and then closes them all. Two levels give
// Class C1, Class C2, End Class, End Class, each on its own line; zero gives an empty text.
wxString NestedClasses(int levels)
{
    wxString text;
    // Counted from one, so the number in a name is the level: C50 is the fiftieth class from the
    // outside.
    for (int i = 0; i < levels; ++i)
        text += wxString::Format("Class C%d\n", i + 1);
    // As many ends as openings: the text is well formed at each depth, so a failure can come only
    // from the depth itself.
    for (int i = 0; i < levels; ++i)
        text += "End Class\n";
    return text;
}

TEST(VBParse, TypesBelowFiftyLevelsAreReadButNotListed)
{
    // C51 lies one level below the last that is listed. It must still be read as a type, so that
    // it takes its own End Class; if it were passed over, that line would close C50 instead, and
    // one End Class too many would stand before After.
    const ParseOutcome outcome = ParseVB(NestedClasses(51) + "Class After\nEnd Class\n");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(outcome.dump.Contains("class C50 outer=C49\n"));
    // The name may not appear at all, neither as a record nor as the outer type of another one.
    EXPECT_FALSE(outcome.dump.Contains("C51"));
    // Nothing follows the name, so After has no outer type: the parser came back to file level
    // after the fifty-one ends.
    EXPECT_TRUE(outcome.dump.EndsWith("class After\n"));
}

TEST(VBParse, NestingTooDeepFailsInsteadOfOverflowing)
{
    // The text is well formed, so only its depth can make the parse fail. Together with the test
    // above this puts the limit of nesting somewhere over 51 levels and under 5000. A parser that
    // went one call deeper for each class without a limit could use up the stack here and end the
    // whole test run.
    const ParseOutcome outcome = ParseVB(NestedClasses(5000));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.code, AX_VBParse::kCodeNestingTooDeep);
}

TEST(VBParse, ElementKeyReadAtAnalysisIgnoredWhileImporting)
{
    // The key stands in the begin marker, inside the body between Sub and End Sub. The parser has
    // to take it out of there and then leave both marker lines out of the body it keeps.
    const wxString source = "Class A\n"
                            "    Public Sub Run()\n"
                            "    '#UBLK-BEG-METHOD kv:11111111-2222-3333-4444-555555555555\n"
                            "        Work()\n"
                            "    '#UBLK-END-METHOD\n"
                            "    End Sub\n"
                            "End Class\n";
    // The same text is parsed twice and only the setting differs, so a difference in uuid can come
    // from nothing else.
    for (const bool importing : {false, true}) {
        // A static member, so it applies to the scans of the whole program and not just to the one
        // made here. It is set before the scan gets its text.
        AX_LexScan::ignoreElementKeys = importing;
        AX_VBScan scan;
        scan.SetText(source);
        // The parser works through a pointer to scan, which is declared first and so is destroyed
        // last.
        AX_VBParse parser(&scan, "A.vb");
        const bool ok = parser.Parse();
        // Put back before the result is checked: a failed ASSERT_TRUE leaves the test at once, and
        // the setting would then stay on for the tests that run later.
        AX_LexScan::ignoreElementKeys = false;
        ASSERT_TRUE(ok);
        // at() throws if the class or its operation is missing, where a plain index would read
        // past the end of the list.
        const AN_Method& run = *parser.classes.at(0)->operations.at(0);
        // While importing, the key in the text is ignored and the method is left without a uuid.
        EXPECT_EQ(run.uuid, importing ? wxString() : wxString("kv:11111111-2222-3333-4444-555555555555"));
        EXPECT_TRUE(run.body.Contains("Work()"));
        // The markers go in both runs, also when their key is not used, and the statement between
        // them stays.
        EXPECT_FALSE(run.body.Contains("#UBLK-")) << run.body;
    }
}

} // namespace
