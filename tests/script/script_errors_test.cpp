// Scripts that the parser or the executor refuses, each with the report the
// user reads: the kind of error, its line and its text.

#include "ScriptFixture.h"

#include <ostream>

namespace {

// One row of the two tables at the end of the file, with a script text and the exact report
// expected for it. It is an aggregate, so each row fills the fields by position and a reordered
// field would need every row changed. The two text pointers refer to string literals, which live
// for the whole program, so copying a row into the parameter list is harmless.
struct ErrorCase
{
    // Shown in place of the row's raw content when a case fails. The suites are instantiated
    // without a name generator, so the test names themselves carry only an index, and this label
    // is what leads from a failure back to its row.
    const char* name;
    // A whole script when it starts with "sub", "script", "--" or is empty;
    // else the body of a script whose first line is line 1.
    const char* text;
    // Besides choosing the expected heading, this decides whether the output file is checked too.
    // Only a parse error has to leave the script without one.
    bool parse;  // a parse error, else a runtime error
    // Counted from 1 over the text handed to the engine. RunBody puts its heading before the body
    // without a line break, so "var Number n init 0;" followed by "set n to 7 / 0;" on a new line
    // fails at 2. It also puts "end." on a line of its own, and a fault at the very last word of a
    // body can be reported there: ForWithoutDo has a body of one line and expects 2.
    int line;
    // The text after the heading line, without its final line break, which the test adds. It is
    // compared in full, so the quoted token and the closing full stop that some messages have and
    // others lack both matter.
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as ErrorCase. Without it a failing parameter would be printed as a dump of bytes,
// mostly pointer values.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter access. ScriptFixture already brings in the
// GoogleTest base class, and TestWithParam would bring in a second one. Every row gets a fixture
// object of its own, so SetUp rebuilds the Shop model each time and a script that creates or
// removes elements cannot affect the next row.
class ScriptErrors : public ScriptFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Runs one row and compares the whole report. The checks are EXPECT rather than ASSERT, so when a
// script unexpectedly succeeds the error text is still compared and both facts appear in the test
// log.
TEST_P(ScriptErrors, AreReportedWithTheirLine)
{
    // A reference is enough here, because GoogleTest keeps the parameter alive while the test body
    // runs.
    const ErrorCase& c = GetParam();
    // wxString::FromUTF8 gives an empty string for bytes that are not valid UTF-8, and an empty
    // text is run as a whole script. A row with broken bytes would therefore test something other
    // than its text. The control characters 0x1b and 0x7f used below are plain ASCII and pass
    // through unchanged.
    const wxString text = wxString::FromUTF8(c.text);
    // Only the first characters decide, and case matters. A body starting with "set" goes to
    // RunBody as wanted, but one that opens with a comment, or with a word that merely begins with
    // "sub" or "script", would be run without any heading and fail for a different reason. Such a
    // body needs something else in front, or the row must spell out the whole script.
    const bool whole = text.empty() || text.StartsWith("sub") || text.StartsWith("script") ||
                       text.StartsWith("--");
    // Both ways end in Run, which replaces the engine before running, so the error and output file
    // name read below belong to this script alone. The run starts at Shop, which is why "load
    // rootid" in the rows yields a Package and why a downcast of it to Class is refused.
    EXPECT_FALSE(whole ? Run(text) : RunBody(text));
    const wxString expected = wxString::Format("%s at line %d :\n", c.parse ? "PARSE ERROR" : "RUNTIME ERROR",
                                               c.line) +
                              wxString::FromUTF8(c.message) + "\n";
    // Equality, not a search for a part, so a second error reported after the first one would also
    // fail the row.
    EXPECT_EQ(engine.GetError(), expected);
    // A script with a syntax error must be refused before it has any effect on the output. Runtime
    // rows are left out because the output file may be open by the time they fail:
    // OutputFileInBody shows that it is already open when the body runs.
    if (c.parse) {
        // No name may be set even when the script would have used the default file.
        EXPECT_EQ(engine.GetOutputFileName(), "");
        EXPECT_EQ(Output(), "<none>");
    }
}

// Named values for the parse field, so that a row does not show a bare true or false between its
// text and its line number.
constexpr bool kParse = true;
constexpr bool kRuntime = false;

// Rows refused before execution. The keyword list in a message tells which block the parser was
// in: "end." for the script body, "endif, else" for a then part, "endsub" for a subroutine. In
// SemicolonAfterElseEndsTheIf the semicolon after else closes the if, the second println is an
// ordinary statement, and the endif is then unknown to the script body. In MinusJoinedToOperand
// "n-1" is read as "n" and "-1", so the expression ends after "n" and a semicolon is missed;
// subtraction needs a space after the minus.
INSTANTIATE_TEST_SUITE_P(
    Parse, ScriptErrors,
    ::testing::Values(
        ErrorCase{"Empty", "", kParse, 1, "expecting keyword 'script' instead of ''"},
        ErrorCase{"CommentOnly", "-- one\n-- two", kParse, 2, "expecting keyword 'script' instead of ''"},
        ErrorCase{"HeadingWithoutParenthesis", "script s String rootid) begin end.", kParse, 1,
                  "expecting character '(' instead of 'String'"},
        ErrorCase{"HeadingOfNumber", "script s(Number rootid) begin end.", kParse, 1,
                  "only type 'String' allowed here"},
        ErrorCase{"HeadingOtherName", "script s(String start) begin end.", kParse, 1,
                  "argument must be declared rootid instead of 'start'."},
        ErrorCase{"HeadingUnclosed", "script s(String rootid\nbegin end.", kParse, 2,
                  "expecting character ')' instead of 'begin'"},
        ErrorCase{"NoBegin", "script s(String rootid) println;", kParse, 1,
                  "expecting keyword 'begin' instead of 'println'"},
        ErrorCase{"SubWithoutBegin", "sub f() println; endsub", kParse, 1,
                  "expecting keyword 'begin' instead of 'println'"},
        ErrorCase{"ValueParameterOfElementType", "sub f(Class c) begin endsub", kParse, 1,
                  "expecting core type instead of 'Class'"},
        ErrorCase{"RefParameterOfNoType", "sub f(ref Foo c) begin endsub", kParse, 1,
                  "expecting type instead of 'Foo'"},
        ErrorCase{"ParameterNamedByNumber", "sub f(String 1x) begin endsub", kParse, 1,
                  "illegal id '1x'"},
        ErrorCase{"ParameterNamedByType", "sub f(String Number) begin endsub", kParse, 1,
                  "cannot use type here, id 'Number'"},
        ErrorCase{"ParametersWithoutComma", "sub f(String a String b) begin endsub", kParse, 1,
                  "expecting character ')' instead of 'String'"},
        ErrorCase{"SubWithoutParenthesis", "sub f begin endsub", kParse, 1,
                  "expecting character '(' instead of 'begin'"},
        ErrorCase{"SemicolonAfterEmptySub", "sub f() begin endsub;\nscript s(String rootid) begin end.",
                  kParse, 1, "expecting keyword 'script' instead of ';'"},
        ErrorCase{"DeclareWithStatement", "script s(String rootid) declare print; begin end.", kParse, 1,
                  "in declare section expecting keyword 'set' or 'var' instead of 'print'"},
        ErrorCase{"DeclareMissingSemicolon", "script s(String rootid) declare var Number n init 1 begin end.",
                  kParse, 1, "missing semicolon near token 'begin'"},
        ErrorCase{"UnknownStatement", "foo;", kParse, 1,
                  "expecting keyword 'end., var, set, for ..' instead of 'foo'"},
        ErrorCase{"UnknownStatementInThenPart", "if 1 is 1 then\nfoo; endif", kParse, 2,
                  "expecting keyword 'endif, else, var, set, for ..' instead of 'foo'"},
        ErrorCase{"UnknownStatementInSub", "sub f() begin foo; endsub", kParse, 1,
                  "expecting keyword 'endsub, var, set, for ..' instead of 'foo'"},
        ErrorCase{"MinusJoinedToOperand", "var Number n init 1;\nset n to n-1;", kParse, 2,
                  "missing semicolon near token '-1'"},
        ErrorCase{"ErrorOfAStatementOverLinesIsOnItsLastLine", "var Number n init 1; set n\nto\nn\n-1;",
                  kParse, 4, "missing semicolon near token '-1'"},
        ErrorCase{"CreateWithoutIn", "var Class c create pkg;", kParse, 1,
                  "when parsing var expecting 'load' or 'create in' instead of 'create'"},
        ErrorCase{"CoreVariableLoaded", "var Number n load 1;", kParse, 1,
                  "when parsing var expecting 'init' instead of 'load'"},
        ErrorCase{"VariableOfNoType", "var Foo n init 1;", kParse, 1, "expecting type instead of 'Foo'"},
        ErrorCase{"VariableNamedByType", "var Number String init 1;", kParse, 1,
                  "cannot use type here, id 'String'"},
        ErrorCase{"SetWithoutTo", "set x 5;", kParse, 1, "when parsing set expecting 'to' instead of '5'"},
        ErrorCase{"SetOfNumber", "set 5x to 5;", kParse, 1, "illegal id '5x'"},
        ErrorCase{"ForWithoutEach", "for e in p.elementlist do endfor", kParse, 1,
                  "when parsing for expecting 'each' instead of 'e'"},
        ErrorCase{"ForOverCoreType", "for each String s in p.elementlist do endfor", kParse, 1,
                  "expecting element type instead of 'String'"},
        ErrorCase{"ForWithoutIn", "for each Class c of p.elementlist do endfor", kParse, 1,
                  "when parsing for each expecting 'in' instead of 'of'"},
        ErrorCase{"ForWithoutDo", "for each Class c in p.elementlist endfor", kParse, 2,
                  "when parsing for each expecting 'do' instead of 'endfor'"},
        ErrorCase{"IfWithParentheses", "if (x is 1) then endif", kParse, 1,
                  "when parsing if statement token '(' is not allowed"},
        ErrorCase{"IfWithClosingParenthesis", "if x is 1) then endif", kParse, 1,
                  "when parsing if statement token ')' is not allowed"},
        ErrorCase{"IfWithoutThen", "if x is 1 than endif", kParse, 1,
                  "when parsing if statement expecting 'then' instead of 'than'"},
        ErrorCase{"ConditionWithoutIs", "if x equals 1 then endif", kParse, 1,
                  "when parsing if statement expecting 'is' or 'is a' instead of 'equals'"},
        ErrorCase{"TypeTestOfNoType", "if x is a Thing then endif", kParse, 1,
                  "expecting type instead of 'Thing'"},
        ErrorCase{"MissingEndif", "script s(String rootid) begin if 1 is 1 then println;", kParse, 1,
                  "expecting keyword 'endif, else, var, set, for ..' instead of ''"},
        ErrorCase{"SemicolonAfterElseEndsTheIf", "if 1 is 1 then println; else; println; endif", kParse, 2,
                  "expecting keyword 'end., var, set, for ..' instead of 'endif'"},
        ErrorCase{"DowncastWithoutTo", "downcast x into Class c;", kParse, 1,
                  "when parsing downcast expecting 'to' instead of 'into'"},
        ErrorCase{"DowncastToCoreType", "downcast x to Number c;", kParse, 1,
                  "expecting element type instead of 'Number'"},
        ErrorCase{"CallWithoutParenthesis", "call f;", kParse, 1, "expecting character '(' instead of ';'"},
        ErrorCase{"CallArgumentsWithoutComma", "call f(a b);", kParse, 1,
                  "when parsing call expecting ')' instead of 'b'"},
        ErrorCase{"RemoveOfNumber", "remove 12ab;", kParse, 1, "illegal id '12ab'"}));

INSTANTIATE_TEST_SUITE_P(
    Runtime, ScriptErrors,
    ::testing::Values(
        ErrorCase{"DivisionByZero", "var Number n init 0;\nset n to 7 / 0;", kRuntime, 2, "Division by zero!!!"},
        ErrorCase{"MinusOnString", "var String s init \"a\";\nset s to s - \"x\";", kRuntime, 2,
                  "Illegal operator '-' for String lvalue"},
        ErrorCase{"NumberOfNoNumber", "var Number n init 0; set n to \"abc\";", kRuntime, 1,
                  "Illegal number value 'abc'"},
        ErrorCase{"TermBeyond64Bits", "var Number n init 0; set n to 9223372036854775808;", kRuntime, 1,
                  "Illegal number value '9223372036854775808'"},
        ErrorCase{"ResultBeyond64Bits", "var Number n init 0; set n to 9223372036854775807 + 1;", kRuntime, 1,
                  "Number result out of range '9223372036854775808'"},
        ErrorCase{"RunningValueBeyond64Bits",
                  "var Number n init 0; set n to 4294967296 * 4294967296 / 4294967296;", kRuntime, 1,
                  "Number result out of range '18446744073709551616'"},
        ErrorCase{"ResultBelow64Bits", "var Number n init 0; set n to -9223372036854775807 - 2;", kRuntime, 1,
                  "Number result out of range '-9223372036854775809'"},
        ErrorCase{"TypeAsOperand", "print Class;", kRuntime, 1, "Type 'Class' not expected here"},
        ErrorCase{"UnknownVariable", "\nprint zz;", kRuntime, 2, "Unable to resolve expression 'zz'"},
        ErrorCase{"UnknownProperty", "var Package p load rootid; print p.color;", kRuntime, 1,
                  "cannot resolve property in expression 'p.color'"},
        ErrorCase{"PropertyOfIter", "print _iter.name;", kRuntime, 1,
                  "cannot resolve property in expression '_iter.name'"},
        ErrorCase{"PropertyOfCoreVariable", "var String s init 1; print s.name;", kRuntime, 1,
                  "type 'String' not allowed here"},
        ErrorCase{"PropertyOfUnknownVariable", "print zz.name;", kRuntime, 1,
                  "unable to resolve element in expression 'zz.name'"},
        ErrorCase{"UnreadableProperty", "var Package p load rootid; print p.typeid;", kRuntime, 1,
                  "cannot resolve property in expression 'p.typeid'"},
        ErrorCase{"SetOfUnknownVariable", "set q to 1;", kRuntime, 1, "Undefined lvalue string 'q'"},
        ErrorCase{"SetOfPropertyOfCoreVariable", "var Number n init 1; set n.x to 2;", kRuntime, 1,
                  "Undefined symbol 'n.x'"},
        ErrorCase{"DeclaredTwice", "var Number n init 1;\nvar String n init 2;", kRuntime, 2,
                  "Cannot declare already defined id 'n'."},
        ErrorCase{"InitExpressionInDeclareSection",
                  "script s(String rootid)\ndeclare\nvar Number n init 1 + 2;\nbegin end.", kRuntime, 3,
                  "Unknown system variable 'n'"},
        ErrorCase{"OutputFileInBody", "set OUTPUTFILE to \"x.txt\";", kRuntime, 1,
                  "Output file already open. Cannot open 'x.txt'"},
        // A name shown in a message prints no control character.
        ErrorCase{"OutputFileWithEscapeInBody", "set OUTPUTFILE to \"a\x1b" "b.txt\";", kRuntime, 1,
                  "Output file already open. Cannot open 'a?b.txt'"},
        ErrorCase{"OutputFileWithDeleteInBody", "set OUTPUTFILE to \"a\x7f" "b.txt\";", kRuntime, 1,
                  "Output file already open. Cannot open 'a?b.txt'"},
        ErrorCase{"EmptyOutputFile", "script s(String rootid) declare set OUTPUTFILE to \"\"; begin end.",
                  kRuntime, 1, "Illegal output file name ''"},
        ErrorCase{"OutputFileIsTheDirectory",
                  "script s(String rootid) declare set OUTPUTFILE to \"sub/..\"; begin end.", kRuntime, 1,
                  "Illegal output file name 'sub/..'"},
        ErrorCase{"IteratorDeclaredTwice", "var Package e load rootid;\nfor each Element e in e.elementlist do endfor",
                  kRuntime, 2, "Cannot use already defined id 'e' as loop iterator."},
        ErrorCase{"DowncastOnDeclaredName", "var Package p load rootid; downcast p to Package p;", kRuntime, 1,
                  "Cannot use already defined id 'p'."},
        ErrorCase{"DowncastToOtherKind", "var Package p load rootid; downcast p to Class c;", kRuntime, 1,
                  "cannot downcast to type 'Class'"},
        ErrorCase{"UndefinedSub", "call nope();", kRuntime, 1, "calling undefined subroutine 'nope'"},
        ErrorCase{"ExpressionForRef",
                  "sub f(ref Number r) begin endsub\nscript s(String rootid) begin call f(1 + 2); end.", kRuntime,
                  2, "expression not allowed in ref argument 'r'."},
        ErrorCase{"PropertyForRef",
                  "sub g(ref Element e) begin endsub\nscript s(String rootid) begin\n"
                  "var Package p load rootid; call g(p.name); end.",
                  kRuntime, 3, "cannot have element property as ref argument 'e'."},
        ErrorCase{"UnknownVariableForRef",
                  "sub f(ref Number r) begin endsub\nscript s(String rootid) begin call f(zz); end.", kRuntime, 2,
                  "unable to resolve element in call expression 'zz'"},
        ErrorCase{"RefOfOtherType",
                  "sub h(ref Class c) begin endsub\nscript s(String rootid) begin\n"
                  "var Package p load rootid; call h(p); end.",
                  kRuntime, 3, "type mismatch in call argument 'p Package'"},
        ErrorCase{"TooFewArguments", "sub f(String a) begin endsub\nscript s(String rootid) begin call f(); end.",
                  kRuntime, 2, "illegal number of arguments in call 'f'."},
        ErrorCase{"TooManyArguments", "sub f() begin endsub\nscript s(String rootid) begin call f(1); end.",
                  kRuntime, 2, "illegal number of arguments in call 'f'."},
        ErrorCase{"EndlessRecursion",
                  "sub r(Number n)\nbegin\n  call r(n + 1);\nendsub\nscript s(String rootid) begin call r(1); end.",
                  kRuntime, 3, "Thunk stack overflow error!!!"},
        ErrorCase{"TypeTestOfProperty", "var Package p load rootid; if p.name is a Class then endif", kRuntime, 1,
                  "element expected instead of property expression 'p.name'"},
        ErrorCase{"TypeTestOfUnknownVariable", "if zz is a Class then endif", kRuntime, 1,
                  "unable to resolve element in expression 'zz'"},
        ErrorCase{"TypeTestOfCoreVariable", "var Number n init 1; if n is a Class then endif", kRuntime, 1,
                  "type 'Number' not allowed here"},
        ErrorCase{"TypeAsLeftOfCondition", "if Class is 1 then endif", kRuntime, 1,
                  "Type 'Class' not expected here"},
        ErrorCase{"PropertyOfRemovedElement", "var Class c create in rootid; remove c;\nprint c.name;", kRuntime,
                  2, "element 'c' not found in the model"},
        ErrorCase{"LoadOfNoElement", "var Class c load \"nothing\";", kRuntime, 1,
                  "element 'c' not found in the model"},
        ErrorCase{"ListOfNoProperty", "var Package p load rootid; for each Class c in p do endfor", kRuntime, 1,
                  "element property expression expected instead of 'p'"},
        ErrorCase{"AttributesOfPackage", "var Package p load rootid;\nfor each Attribute a in p.attributelist do endfor",
                  kRuntime, 2, "cannot resolve list in expression 'p.attributelist'"},
        ErrorCase{"ListOfIter", "for each Class c in _iter.elementlist do endfor", kRuntime, 1,
                  "cannot resolve list in expression '_iter.elementlist'"},
        ErrorCase{"ListOfTypeName", "for each Class c in Class do endfor", kRuntime, 1,
                  "Type 'Class' not expected here"},
        ErrorCase{"AssignmentToRemovedElement", "var Class c create in rootid; remove c; set c to rootid;",
                  kRuntime, 1, "unable to find element in assignment 'c'"},
        ErrorCase{"CopyOfNoElement", "var Class c create in rootid; set c to \"nothing\";", kRuntime, 1,
                  "cannot find element 'nothing' to copy"},
        ErrorCase{"CopyOfOtherKind", "var Class c create in rootid; set c to rootid;", kRuntime, 1,
                  "Cannot set 'c'"},
        ErrorCase{"UnsettableProperty", "var Class c create in rootid; set c.uuid to \"x\";", kRuntime, 1,
                  "cannot update property 'c.uuid'"},
        ErrorCase{"CreateOfElement", "var Element e create in rootid;", kRuntime, 1,
                  "Cannot create element of illegal type 'Element'"},
        ErrorCase{"CreateUnderNothing", "var Class c create in \"nothing\";", kRuntime, 1,
                  "Cannot create element under package 'nothing'"},
        ErrorCase{"RemoveOfNothing", "remove \"nothing\";", kRuntime, 1, "Cannot remove 'nothing'"}));

} // namespace
