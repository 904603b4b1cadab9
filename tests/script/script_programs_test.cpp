// Whole scripts run on the shop model, each with the output it must write.

#include "ScriptFixture.h"

#include <ostream>

namespace {

// One row of the table below. The rows are aggregates filled in the order name, text, output, and
// all three members have the same type, so swapping two of them here would still compile and send
// the wrong string to the engine. The pointers refer to string literals, which last as long as the
// program.
struct ProgramCase
{
    // Shown by PrintTo when a case fails; it is not part of the test's name. The suite is
    // instantiated without a name generator, so GoogleTest numbers the cases from 0, and a row put
    // in the middle renumbers those after it.
    const char* name;
    // A whole script when it starts with "sub", "script" or "--"; else the
    // body of a script.
    const char* text;
    // The exact text, line ends included: println adds one, print does not, and either may stand
    // without a value. In the first row print "a" and println "b" + "c" give abc\n, the bare
    // println gives a second \n, the bare print gives nothing and print 1 closes with 1, hence
    // abc\n\n1. Line ends are written as \n here although the output file holds \r\n, which
    // script_runner_test.cpp checks on the raw bytes.
    const char* output;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgramCase. Without it a failing case would be shown as the raw bytes of its pointers.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture object for each row. Some rows depend on the members the shop
// starts with: the row that creates and removes elements expects elemcount 6 after adding a class
// to the five members, 5 once it is removed and 6 again with a new package. A change to the shop
// model therefore changes the expected texts in the table.
class ScriptPrograms : public ScriptFixture, public ::testing::WithParamInterface<ProgramCase> {};

// The first characters of the text decide whether it goes to Run as it stands or to RunBody, then
// the error, the output file name and the written text are checked in that order. A row that
// defines a sub has to be a whole script, since subs stand before the script heading. A body can
// use rootid without declaring it.
TEST_P(ScriptPrograms, WriteTheirOutput)
{
    const ProgramCase& c = GetParam();
    // wxString::FromUTF8 gives an empty string for bytes that are not valid UTF-8, so a badly
    // encoded row would run as an empty body and not as its own text.
    const wxString text = wxString::FromUTF8(c.text);
    // A plain prefix test that respects case and knows no word ends. "sub fact(" is whole and "var
    // Number n" is a body, but a body that opens with a comment, or with a word such as
    // "subtotal", would also count as whole. Leading blanks turn a whole script into a body.
    const bool whole = text.StartsWith("sub") || text.StartsWith("script") || text.StartsWith("--");
    // One of the two calls is made, never both. A failed run ends the test here with the engine's
    // message, because checking the output of a script that stopped early would just add noise.
    ASSERT_TRUE(whole ? Run(text) : RunBody(text)) << engine.GetError();
    // A true result is not enough: a message left behind by a run that reported success fails the
    // row too.
    EXPECT_EQ(engine.GetError(), "");
    // No row chooses an output file of its own, so the engine must hand back the default one.
    EXPECT_EQ(engine.GetOutputFileName(), DefaultOutput());
    // The whole text is compared, so a row also proves what must not run: many scripts print
    // "never" or "wrong" on paths that have to stay closed. In ComparisonsAtEquality a pair of
    // equal values gives 1, 0, 0, 1, 1, hence 10011, and "05" against "+5" gives the same line
    // because both are compared as the number 5.
    EXPECT_EQ(Output(), c.output);
}

// Some rows fix rules that are easily broken. Operators have no precedence: 1 + 2 * 3 is 3 * 3 =
// 9. A fraction lasts until it is stored: 7 / 2 stores 3, but 7 / 2 * 2 is 3.5 * 2 = 7. Conditions
// group from the right: with a = 1 and b = 0, "a is 0 and b is 0 or a is 1" fails on its first
// test, so the else branch prints mixed. The target type decides what + means: 1 + 2 is 12 in a
// String, while 5 + 3 is 8 in a Number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptPrograms,
    ::testing::Values(
        ProgramCase{"PrintAndPrintln",
                    "print \"a\"; println \"b\" + \"c\"; println; print; print 1;", "abc\n\n1"},
        ProgramCase{"QuotesAndEscapes",
                    "println \"x\\\"y\\\\z\\tq\\n\"; println \"\" + \"\\\\\\\\server\";",
                    "x\"y\\z\tq\n\n\\\\server\n"},
        ProgramCase{"ArithmeticRunsLeftToRight",
                    "var Number n init 0;\n"
                    "set n to 1 + 2 * 3; println n;\n"
                    "set n to 10 / 4 * 4; println n;\n"
                    "set n to 7 / 2; println n;\n"
                    "set n to 7 / 2 * 2; println n;\n"
                    "set n to n - -1; println n;\n"
                    "set n to -2147483647 - 1; println n;\n"
                    "set n to \"12abc\" + 3.9; println n;\n"
                    "var Number m init 5 + 3; println m;",
                    "9\n10\n3\n7\n8\n-2147483648\n15\n8\n"},
        ProgramCase{"NumbersAreSixtyFourBits",
                    "var Number n init 0;\n"
                    "set n to 2147483647 + 1; println n;\n"
                    "set n to 65536 * 65536 / 65536; println n;\n"
                    "set n to 3037000499 * 3037000499; println n;\n"
                    "set n to 9223372036854775807 - 1 + 1; println n;\n"
                    "set n to -9223372036854775807 - 1; println n;\n"
                    "set n to n / 2; println n;\n"
                    "if 4294967296 is above 4294967295 then println \"above\"; endif",
                    "2147483648\n65536\n9223372030926249001\n9223372036854775807\n"
                    "-9223372036854775808\n-4611686018427387904\nabove\n"},
        ProgramCase{"StringsJoin",
                    "var String s init \"ab\"; set s to s + \"-\" + 12; println s;\n"
                    "var String t init 1 + 2; println t;",
                    "ab-12\n12\n"},
        ProgramCase{"ConditionChains",
                    "var Number a init 1; var Number b init 0;\n"
                    "if a is 1 and b is 0 then println \"and\"; endif\n"
                    "if a is 0 or b is 0 then println \"or\"; endif\n"
                    "if a is not 0 then println \"not\"; endif\n"
                    "if a is 0 and b is 0 or a is 1 then println \"wrong\"; else println \"mixed\"; endif\n"
                    "if a is 1 or b is 5 and a is 7 then println \"first or\"; endif\n"
                    "if \"10\" is above \"9\" then println \"numeric\"; endif\n"
                    "if \"x10\" is above \"x9\" then println \"wrong\"; else println \"text\"; endif\n"
                    "if \"abc\" is below \"abd\" then println \"below\"; endif\n"
                    "if \" 7x\" is equal 7 then println \"leading\"; endif\n"
                    "var String s init \"Order\"; if s is \"\" then println \"empty side\"; endif\n"
                    "if s is \"Order\" and s is not \"order\" then println \"exact\"; endif",
                    "and\nor\nnot\nmixed\nfirst or\nnumeric\ntext\nbelow\nleading\nempty side\nexact\n"},
        // Each line: equal, above, below, not above, not below of one pair
        // of equal values ("1" for a true condition).
        ProgramCase{"ComparisonsAtEquality",
                    "sub cmp(String a, String b) begin\n"
                    "  if a is equal b then print 1; else print 0; endif\n"
                    "  if a is above b then print 1; else print 0; endif\n"
                    "  if a is below b then print 1; else print 0; endif\n"
                    "  if a is not above b then print 1; else print 0; endif\n"
                    "  if a is not below b then println 1; else println 0; endif\n"
                    "endsub\n"
                    "script s(String rootid) begin\n"
                    "  if \"5\" is above \"5\" then println \"wrong\"; endif\n"
                    "  if \"5\" is below \"5\" then println \"wrong\"; endif\n"
                    "  call cmp(\"5\", \"5\"); call cmp(\"05\", \"+5\"); call cmp(\"-7\", \"-7\");\n"
                    "  call cmp(\"abc\", \"abc\"); call cmp(\"x5\", \"x5\");\n"
                    "end.",
                    "10011\n10011\n10011\n10011\n10011\n"},
        ProgramCase{"TypeTestsAndDowncast",
                    "var Package p load rootid;\n"
                    "for each Element e in p.elementlist do\n"
                    "  if e is a Class then downcast e to Class c; println \"class \" + c.name; endif\n"
                    "  if e is Interface or e is a Actor then println e.eltype + \" \" + e.name; endif\n"
                    "  if e is Element then println \"never\"; endif\n"
                    "  if e is not a Package then else println \"package \" + e.name; endif\n"
                    "endfor",
                    "class Order\nclass Item\nInterface Payable\nActor Customer\npackage Sub\n"},
        ProgramCase{"NestedLoopsSeeTheirOwnIterEnds",
                    "var Package p load rootid;\n"
                    "println \"before:\" + _iter.first;\n"
                    "for each Class c in p.elementlist do\n"
                    "  if c is _iter.first then println \"first class \" + c.name; endif\n"
                    "  if c.name is \"Order\" then\n"
                    "    for each Attribute a in c.attributelist do\n"
                    "      if a is _iter.first then print \"first \"; endif\n"
                    "      if a is _iter.last then print \"last \"; endif\n"
                    "      println a.name;\n"
                    "    endfor\n"
                    "    for each Operation op in c.operationlist do\n"
                    "      print op.name + \"(\";\n"
                    "      for each Parameter pa in op.parameterlist do\n"
                    "        if pa is a Parameter then downcast pa to Parameter q; print q.name; endif\n"
                    "      endfor\n"
                    "      println \")\";\n"
                    "    endfor\n"
                    "  endif\n"
                    "  if c is _iter.last then println \"last class \" + c.name; endif\n"
                    "endfor\n"
                    "for each UseCase u in p.elementlist do println \"never\"; endfor\n"
                    "println \"after:\" + _iter.last;",
                    "before:\nfirst class Order\nfirst id\nlast total\npay(amount)\ncancel()\n"
                    "last class Item\nafter:\n"},
        ProgramCase{"SubsWithValueAndRefParameters",
                    "sub fact(Number n, ref Number result)\n"
                    "begin\n"
                    "  if n is below 2 then set result to 1; return; endif\n"
                    "  var Number r init 0;\n"
                    "  call fact(n - 1, r);\n"
                    "  set result to r * n;\n"
                    "endsub\n"
                    "sub rename(ref String s, String suffix)\n"
                    "begin\n"
                    "  set s to s + suffix;\n"
                    "endsub\n"
                    "sub show(ref Element e)\n"
                    "begin\n"
                    "  println e.eltype + \":\" + e.name;\n"
                    "endsub\n"
                    "script t(String rootid)\n"
                    "begin\n"
                    "  var Number f init 0;\n"
                    "  call fact(5, f); println f;\n"
                    "  var String s init \"abc\";\n"
                    "  call rename(s, \"def\"); call rename(s, 1 + 2); println s;\n"
                    "  var Package p load rootid; call show(p);\n"
                    "  for each Class c in p.elementlist do call show(c); endfor\n"
                    "  exit;\n"
                    "  println \"never\";\n"
                    "end.",
                    "120\nabcdef12\nPackage:Shop\nClass:Order\nClass:Item\n"},
        ProgramCase{"ReturnInsideALoopEndsOnlyTheSub",
                    "sub first(String name)\n"
                    "begin\n"
                    "  println name; return; println \"never\";\n"
                    "endsub\n"
                    "script t(String rootid)\n"
                    "begin\n"
                    "  var Package p load rootid;\n"
                    "  for each Class c in p.elementlist do call first(c.name); endfor\n"
                    "  println \"done\"; return; println \"never\";\n"
                    "end.",
                    "Order\nItem\ndone\n"},
        ProgramCase{"ScriptCallsItselfByName",
                    "script again(String rootid)\n"
                    "begin\n"
                    "  if rootid is \"stop\" then println \"inner\"; return; endif\n"
                    "  call again(\"stop\"); println \"outer\";\n"
                    "end.",
                    "inner\nouter\n"},
        ProgramCase{"ElementsAreCreatedChangedAndRemoved",
                    "var Package p load rootid;\n"
                    "var Class n create in rootid;\n"
                    "set n.name to \"Fresh\"; println n.name + \" \" + p.elemcount;\n"
                    "set n.isabstract to \"TRUE\"; print n.isabstract;\n"
                    "set n.isabstract to TRUE; print n.isabstract;\n"
                    "set n.isreadonly to \"TRUE\"; print n.isreadonly;\n"
                    "set n.isreadonly to \"true\"; println n.isreadonly;\n"
                    "set n.visibility to \"#\"; println n.visibility;\n"
                    "set n.namespace to \"a.b\"; println n.namespace;\n"
                    "set n.concurrency to \"guarded\"; println n.concurrency;\n"
                    "set n.codelang to \"java\"; println n.codelang;\n"
                    "set n.documentation to \"doc\"; println n.documentation;\n"
                    "println n.innername + \" \" + n.tostring;\n"
                    "if n.ownerid is p.uuid and n.packageid is p.uuid then println \"owned\"; endif\n"
                    "var Attribute a create in n; set a.name to \"size\"; set a.type to \"int\";\n"
                    "println a.elemcount + \" \" + n.elemcount + \" \" + a.type;\n"
                    "var Class same load n.uuid; set same.name to \"Renamed\"; println n.name;\n"
                    "var Class wrongly load rootid; println wrongly.eltype;\n"
                    "remove n; println p.elemcount;\n"
                    "var Package fresh create in rootid; println fresh.eltype + \" \" + p.elemcount;",
                    "Fresh 6\n1001\n#\na::b\nguarded\njava\ndoc\n"
                    "Fresh ...\nowned\n"
                    "0 0 int\nRenamed\nPackage\n5\nPackage 6\n"},
        ProgramCase{"CloneAndPlainAssignmentBothCopy",
                    "var Package p load rootid;\n"
                    "var Class a create in rootid; set a.name to \"A\"; set a.stereotype to \"entity\";\n"
                    "var Class b create in rootid; set b.name to \"B\";\n"
                    "var String keep init b.uuid;\n"
                    "set b to a.clone; println b.name + \" \" + b.stereotype;\n"
                    "if b.uuid is keep then println \"same identity\"; endif\n"
                    "set a.name to \"A2\"; set b to a; println b.name;\n"
                    "set b.name to a.name; println b.name + \"=\" + a.name;",
                    "A entity\nsame identity\nA2\nA2=A2\n"},
        ProgramCase{"CommentsAndBlankTextAroundTokens",
                    "-- leading comment\n"
                    "script t(String rootid) -- heading\n"
                    "begin\r\n"
                    "  println \"-- not a comment\"; -- trailing\r\n"
                    "  println 1;\n"
                    "end. anything after the end is not read ))) \"",
                    "-- not a comment\n1\n"},
        ProgramCase{"ScriptEndsAtTheEndOfTheText",
                    "script t(String rootid) begin var Package p load rootid;\n"
                    "for each Class c in p.elementlist do println c.name;",
                    "Order\nItem\n"}));

} // namespace
