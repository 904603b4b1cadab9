// The Java parser: tables of source snippets and the records they give, every
// internal code with its trigger, nesting limits and syntax newer than the
// parser reads.

#include "ParseDump.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <gtest/gtest.h>

namespace {

// One snippet and the exact dump it must give. An empty `records` means the parse succeeds and
// leaves no class record. Blanks and line breaks inside the raw strings count, since the texts are
// compared whole.
struct RecordCase
{
    const char* name;
    const char* source;
    const char* records;
};

// Outcome of one parse, kept so that a test can look at it after the scanner and parser are gone.
struct ParseResult
{
    bool ok = false;
    int code = 0;
    int errorLine = 0;
    wxString token;
    wxString dump;
    wxString imports;
    wxString package;
};

// Loads the text, resets the scanner and parses. The parser works on this same scanner and leaves
// its error state there, so both must live until the fields have been read. The literal `pkg`
// given to the constructor is what the dumps show as `pkg=pkg`.
ParseResult ParseJava(const wxString& source)
{
    AX_JavaScan scan;
    scan.SetText(source);
    scan.Reset();
    AX_JavaParse parser(scan, "pkg");
    ParseResult result;
    result.ok = parser.Parse();
    result.code = scan.internalCode;
    result.errorLine = scan.ErrorLine();
    // The end token is swapped for a readable mark, so that the error table can spell it.
    result.token = scan.token == LEX_EOF_TOKEN ? wxString("<EOF>") : scan.token;
    result.dump = recorddump::DumpClasses(parser.classes);
    // The names cross here: `namespaceName` carries the import list and `file` the package, as
    // PackageAndImportsWithoutClasses shows.
    result.imports = parser.namespaceName;
    result.package = parser.file;
    return result;
}

class JavaParseRecords : public testing::TestWithParam<RecordCase>
{
};

// Implied facts belong to the expected records: an interface constant `int MAX = 10` comes back as
// public, static and frozen, and the unnamed parameter of `f(int)` as `_n1`.
TEST_P(JavaParseRecords, GivesTheRecords)
{
    const ParseResult result = ParseJava(wxString::FromUTF8(GetParam().source));
    EXPECT_TRUE(result.ok) << "code " << result.code << " at line " << result.errorLine;
    EXPECT_EQ(std::string(GetParam().records), std::string(result.dump.utf8_str()));
}

// In `fields`, `int a = 1, b[] = {1, 2}, c` gives three attributes sharing `int`; the brackets
// after `b` move to its type, and the comma inside the braces splits nothing. In
// `generic_value_then_declarator` the comma in `new X<K, V>()` belongs to the value, while the
// next one starts `y`. The `<` signs in `1 << 30` and `1 < 2` must not open such a pair, or the
// following fields would be swallowed. An annotation type leaves no record of its own; its text
// lands in `preceding` of the next class.
const RecordCase kRecordCases[] = {
    {"imports_only", R"--(package com.acme.app;
import java.util.List;
import java.io.*;
import static java.lang.Math.max;)--",
     R"--()--"},
    {"heads", R"--(public final class A extends B implements C, D { })--",
     R"--(class A mods=public,leaf pkg=pkg bases=B realizes=C,D
)--"},
    {"tparams", R"--(class A<K, V extends Comparable<V>> { })--",
     R"--(class A pkg=pkg tparams=|K; extends Comparable<V>|V
)--"},
    {"generic_base", R"--(class A extends java.util.HashMap<String, List<Integer>> { })--",
     R"--(class A pkg=pkg bases=java::util::HashMap<String,List<Integer>>
)--"},
    {"member_class", R"--(import java.util.List;
class Outer { static class Inner { } interface Cb { void call(); } })--",
     R"--(class Outer pkg=pkg imports=java::util::List
class Inner mods=static pkg=pkg outer=Outer
interface Cb pkg=pkg outer=Outer
  op void|call() mods=public,abstract
)--"},
    {"annotation_type", R"--(/** Marks. */
@Retention(RUNTIME)
public @interface Marker { String value(); }
class Used { })--",
     R"--(class Used pkg=pkg preceding=Marks.

@Retention(RUNTIME)
public @interface Marker { String value(); }


)--"},
    {"enums", R"--(enum Color { RED, GREEN }
enum Op { ADD(1), SUB(2); private int v; })--",
     R"--(enum Color pkg=pkg
  attr |RED
  attr |GREEN
enum Op pkg=pkg
  attr |ADD value=(1)
  attr |SUB value=(2)
  attr int|v mods=private,enum_attribute
)--"},
    {"enum_list_end", R"--(enum Mode { FAST, SLOW; private final int weight = 2; int weight() { return weight; } })--",
     R"--(enum Mode pkg=pkg
  attr |FAST
  attr |SLOW
  attr int|weight value=2 mods=private,frozen,enum_attribute
  op int|weight() body={ return weight;
}
)--"},
    {"enum_bodies", R"--(enum Shape { SQUARE { double area() { return 1; } }, ROUND(2) { double area() { return 3; } }; abstract double area(); })--",
     R"--(enum Shape pkg=pkg
  attr |SQUARE value={ double area() { return 1; } }
  attr |ROUND value=(2) { double area() { return 3; } }
  op double|area() mods=abstract
)--"},
    {"fields", R"--(class F { public static final int MAX = 10; int a = 1, b[] = {1, 2}, c; Map<String, List<Integer>> m = new HashMap<>(); String args[]; })--",
     R"--(class F pkg=pkg
  attr int|MAX value=10 mods=public,static,frozen
  attr int|a value=1
  attr int[]|b value={1, 2}
  attr int|c
  attr Map<String, List<Integer>>|m value=new HashMap<>()
  attr String[]|args
)--"},
    {"generic_value_then_declarator", R"--(class K { Map<K, V> m = new X<K, V>(), y; })--",
     R"--(class K pkg=pkg
  attr Map<K, V>|m value=new X<K, V>()
  attr Map<K, V>|y
)--"},
    {"shift_value", R"--(class H { static final int MAXIMUM_CAPACITY = 1 << 30; static final boolean LESS = 1 < 2; int after; })--",
     R"--(class H pkg=pkg
  attr int|MAXIMUM_CAPACITY value=1 << 30 mods=static,frozen
  attr boolean|LESS value=1 < 2 mods=static,frozen
  attr int|after
)--"},
    {"generic_method", R"--(class G { public <T> T get(Class<T> c) throws IOException, java.sql.SQLException { return null; } })--",
     R"--(class G pkg=pkg
  op T|get(Class<T>|c) mods=public template=<T> throws=IOException,
     java.sql.SQLException body={ return null;
}
)--"},
    {"parameter_defaults_in_comments",
     R"--(class A { void f(int count /* = 5 */, String s /* = "a* /b" */, int plain) { } })--",
     R"--(class A pkg=pkg
  op void|f(int|count=5; String|s="a*/b"; int|plain) body={
}
)--"},
    {"interface_methods", R"--(interface I { void run(); default void walk() { } int[] values()[]; })--",
     R"--(interface I pkg=pkg
  op void|run() mods=public,abstract
  op void|walk() mods=default,public body={
}
  op int[][]|values() mods=public,abstract
)--"},
    {"interface_constants_and_private_method", R"--(interface Limits { int MAX = 10; private static int twice(int n) { return 2 * n; } })--",
     R"--(interface Limits pkg=pkg
  attr int|MAX value=10 mods=public,static,frozen
  op int|twice(int|n) mods=private,static body={ return 2 * n;
}
)--"},
    {"noeng", R"--(class N {
   void gone() { } //+noeng
   int dropped; //+noeng
   int kept;
})--",
     R"--(class N pkg=pkg
  attr int|kept
)--"},
    {"params", R"--(class P { void f(int) { } void g(String args[], final java.util.List<String> list, String... rest) { } })--",
     R"--(class P pkg=pkg
  op void|f(int|_n1) body={
}
  op void|g(String[]|args; final java::util::List<String>|list; String...|rest) body={
}
)--"},
    {"ctors", R"--(class Item {
   Item(int n) { this.n = n; }
   @Inject
   Item() { }
})--",
     R"--(class Item pkg=pkg
  op |Item(int|n) ctor body={ this.n = n;
}
  op |Item() body={
}
)--"},
    {"annotated_members", R"--(class Map2 {
   @SuppressWarnings("serial") static class Node { int key; }
   @Override public String toString() { return ""; }
   @Deprecated int old;
   private static final long serialVersionUID = 1L;
})--",
     R"--(class Map2 pkg=pkg
  attr int|old
  attr long|serialVersionUID value=1L mods=private,static,frozen
  op String|toString() mods=public body={ return "";
}
class Node mods=static pkg=pkg outer=Map2
  attr int|key
)--"},
    {"initializers", R"--(class S { static { init(); } { more(); } int x; })--",
     R"--(class S pkg=pkg
  attr int|x
)--"},
    {"doc_and_annotations", R"--(/** The class. */
@Deprecated
public class D {
   /** The count. */
   protected int count;
   /**
    * Runs.
    */
   public void run() { // body
      go();
   }
})--",
     R"--(class D mods=public pkg=pkg doc=The class.
 ann=@Deprecated
  attr int|count mods=protected doc=The count.

  op void|run() mods=public doc=Runs.
 body={ // body
   go();
}
)--"},
};

// The row name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(JavaSnippets, JavaParseRecords, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Dots turn into `::`, a closing `*` stays, and imports are joined with `;` but do not end in one.
// The dump is empty without classes, so these two fields are checked directly.
TEST(JavaParseUnit, PackageAndImportsWithoutClasses)
{
    const ParseResult result = ParseJava("package com.acme.app;\nimport java.util.List;\nimport java.io.*;\n");
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.dump.empty());
    EXPECT_EQ("com::acme::app", result.package);
    EXPECT_EQ("java::util::List;java::io::*", result.imports);
}

// A snippet that must fail, with the line counted from 1 and the token the scanner held when
// parsing stopped.
struct ErrorCase
{
    const char* name;
    const char* source;
    int code;
    int line;
    const char* token;
};

class JavaParseErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(JavaParseErrors, StopsWithLineTokenAndCode)
{
    const ParseResult result = ParseJava(wxString::FromUTF8(GetParam().source));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(GetParam().code, result.code);
    EXPECT_EQ(GetParam().line, result.errorLine);
    EXPECT_EQ(std::string(GetParam().token), std::string(result.token.utf8_str()));
}

const ErrorCase kErrorCases[] = {
    {"c246_keyword", "public clas A { }", 246, 1, "clas"},
    {"c246_sealed", "package p;\n\npublic sealed class S permits A { }", 246, 3, "sealed"},
    {"c246_record", "public record Point(int x, int y) { }", 246, 1, "record"},
    {"c294_no_brace", "class A extends B;", 294, 1, "<EOF>"},
    {"c294_annotation_type", "public @interface A;", 294, 1, ";"},
    {"c386_type_parameters", "class A<T extends B<C> { }", 386, 1, "<EOF>"},
    {"c551_body_ends", "class A {\n  int a;\n  int b;", 551, 3, "<EOF>"},
    {"c706_block", "class A { void f() foo; }", 706, 1, "foo"},
    {"c726_block_ends", "class A { void f() { x();\n", 726, 2, "<EOF>"},
    {"c799_ctor_close", "class Item { Item(int a; }", 799, 1, ";"},
    {"c891_method_paren", "class A { int a, b(int x); }", 891, 1, ","},
    {"c904_method_close", "class A { void f(int a; }", 904, 1, ";"},
    {"c1126_field", "class A { int a) ; }", 1126, 1, ")"},
};

INSTANTIATE_TEST_SUITE_P(JavaCodes, JavaParseErrors, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Puts each class inside the one before and a single field in the innermost. For 2 levels it gives
// `class N1 { class N2 { int deep; } } `, on one line and with a closing blank, so a caller can
// append more code.
wxString NestedJava(int levels)
{
    wxString text;
    for (int i = 0; i < levels; ++i)
        text += wxString::Format("class N%d { ", i + 1);
    text += "int deep; ";
    for (int i = 0; i < levels; ++i)
        text += "} ";
    return text;
}

// The outermost class counts as level 1, so N50 is the last one recorded. N51 and its field are
// still read, which keeps the braces balanced, and `After` at the top level must be recorded
// again.
TEST(JavaParseNesting, DeclarationsDeeperThanFiftyAreReadButNotKept)
{
    const ParseResult result = ParseJava(NestedJava(51) + "class After { }");
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.dump.Contains("class N50 "));
    // Searched without `class` in front, so a record that names N51 as its outer class would be
    // caught too.
    EXPECT_FALSE(result.dump.Contains("N51"));
    EXPECT_FALSE(result.dump.Contains("deep"));
    EXPECT_TRUE(result.dump.Contains("class After "));
}

// A second, harder limit: 51 levels still parse, while 5000 must end in an ordinary failure with
// code 1150. Recursion without a bound could exhaust the stack here and take the whole test
// program down.
TEST(JavaParseNesting, VeryDeepNestingFailsInsteadOfOverflowingTheStack)
{
    const ParseResult result = ParseJava(NestedJava(5000));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(1150, result.code);
}

} // namespace
