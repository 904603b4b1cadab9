// The C++ parser: tables of source snippets and the records they give, every
// internal code with its trigger, nesting limits, CR LF files and the
// implementation-file pass.

#include "ParseDump.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/ffile.h>

namespace {

// Runs the C++ parser over source snippets and checks the class records, or the error, that come
// out. ParseCpp carries a snippet through scanner and parser and copies the outcome into a
// ParseResult, which the two parameterized tests compare with their tables: one for sources that
// parse, one for sources that stop with a code. The nesting and file tests set up the scanner and
// parser themselves, because they look at the record list directly or load from disk. In both ways
// the text is loaded, the scanner is reset, and then the parser runs.
struct RecordCase
{
    const char* name;
    const char* source;
    // Within a class the dump lists attributes before operations, not in source order: in "slots"
    // the field c is declared last and printed first. A nested class gets a record of its own
    // after its outer class and names it with outer=.
    const char* records;
};

// A copy of what the tests need from the scanner and the parser, since both are locals of ParseCpp
// and are gone when it returns. Error details come from the scanner, the records from the parser.
struct ParseResult
{
    bool ok = false;
    int code = 0;
    int errorLine = 0;
    wxString token;
    wxString dump;
};

// Replaces the scanner's end-of-input marker with "<EOF>", so that the error table can spell the
// end of the text like an ordinary token and a failed comparison stays readable. Other tokens pass
// through unchanged.
wxString TokenText(const wxString& token)
{
    return token == LEX_EOF_TOKEN ? wxString("<EOF>") : token;
}

// Parses one snippet held in memory. The code, line and token are read from the scanner after
// Parse() has returned, because they describe where the parser left it. The dump is made on
// failure too, though the error tests do not compare it.
ParseResult ParseCpp(const wxString& source)
{
    AX_CppScan scan;
    scan.SetText(source);
    scan.Reset();
    // The fixed package name appears as pkg=pkg in the expected records. A class defined under a
    // qualified name is the exception: "class Outer::Inner { };" gives qualified=Outer::Inner and
    // no pkg entry.
    AX_CppParse parser(scan, "pkg");
    ParseResult result;
    result.ok = parser.Parse();
    result.code = scan.internalCode;
    result.errorLine = scan.ErrorLine();
    result.token = TokenText(scan.token);
    result.dump = recorddump::DumpClasses(parser.classes);
    return result;
}

class CppParseRecords : public testing::TestWithParam<RecordCase>
{
};

TEST_P(CppParseRecords, GivesTheRecords)
{
    const ParseResult result = ParseCpp(wxString::FromUTF8(GetParam().source));
    // Not fatal on purpose of the next check: after a failed parse the dump is still compared,
    // which shows how far the records got, beside the code and line printed here.
    EXPECT_TRUE(result.ok) << "code " << result.code << " at line " << result.errorLine;
    EXPECT_EQ(std::string(GetParam().records), std::string(result.dump.utf8_str()));
}

// The snippets are raw string literals, so line breaks and indentation reach the parser as
// written, and the expected text must match to the last newline. An unnamed parameter is usually
// named by its position: in f(int count, const char *name = "x", ...) the dots become _n3. Members
// take the access in force where they stand, starting with public in a struct and private in a
// class, so the same "int a;" differs between S and C. Forward declarations go to the classes read
// after them: C and D both carry A and B.
const RecordCase kRecordCases[] = {
    {"empty", R"--()--",
     R"--()--"},
    {"namespace_end", R"--(namespace app { class A { }; }
class B { };)--",
     R"--(class A mods=public ns=app pkg=pkg
class B mods=public pkg=pkg
)--"},
    {"nested_ns", R"--(namespace app { namespace model { class C { }; } })--",
     R"--(class C mods=public ns=app ::model pkg=pkg
)--"},
    {"usings", R"--(using namespace std;
using std::string;
class A { };)--",
     R"--(class A mods=public pkg=pkg usings=std::*;std::string
)--"},
    {"forward", R"--(class A;
class B;
class C { };
class D { };)--",
     R"--(class C mods=public pkg=pkg fwd={} class A;
{} class B;
class D mods=public pkg=pkg fwd={} class A;
{} class B;
)--"},
    {"forward_ns", R"--(namespace app {
namespace model {
class Order;
class X { };
} })--",
     R"--(class X mods=public ns=app ::model pkg=pkg fwd={app ::model } class Order;
)--"},
    {"skip_statements", R"--(static int counter = 0;
int f() { return 0; }
class A { };)--",
     R"--(class A mods=public pkg=pkg
)--"},
    {"extern_c", R"--(extern "C" { struct S { int a; }; })--",
     R"--(struct S mods=public pkg=pkg
  attr int|a mods=public
)--"},
    // "struct tm" and "struct stat" only name types here: no nested
    // definitions, and the members after them are still read.
    {"elaborated_type_members", R"--(class T {
public:
    static struct tm *GetTmNow() { static struct tm now; return &now; }
    struct stat info;
    struct dirent* entries[4];
    struct Inner { int a; } inner;
    int after;
};)--",
     R"--(class T mods=public pkg=pkg
  attr struct stat|info mods=public
  attr struct dirent[4]*|entries mods=public
  attr Inner|inner mods=public
  attr int|after mods=public
  op struct tm*|GetTmNow() mods=public,static body={ static struct tm now; return &now;
}
struct Inner mods=public pkg=pkg outer=T
  attr int|a mods=public
)--"},
    // Calls of macros the header does not define: a declaration and a body
    // as arguments, a template argument, the constructor's name.
    {"macro_calls_in_class_body", R"--(class R {
    DECLARE_TYPE(Impl<T>)
public:
    MACRO_INLINE(virtual bool Activate(int cell, unsigned int col), return false; )
    MACRO_INLINE(
        virtual bool LeftClick(int cursor,
                               unsigned int UNUSED(col)),
                          return false; )
    int after;
};
class D {
public:
    MACRO_CTOR(D)()
        : m_a(false)
    { }
    int m_a;
};)--",
     R"--(class R mods=public pkg=pkg
  attr int|after mods=public
class D mods=public pkg=pkg
  attr int|m_a mods=public
  op |D() ctor mods=public init=: m_a(false) body={
}
)--"},
    // A macro that expands to nothing leaves an empty declaration behind.
    {"empty_member_declarations", R"--(class A { ; public: void f(); private: ; int x; ; };)--",
     R"--(class A mods=public pkg=pkg
  attr int|x mods=private
  op void|f() mods=public
)--"},
    // "/" is no delimiter of the scanner: "operator/" comes as one word.
    {"operator_slash", R"--(class S { S& operator/=(int i) { x /= i; return *this; } S operator/(int i) const; void g(); };)--",
     R"--(class S mods=public pkg=pkg
  op S&|operator/=(int|i) mods=private body={ x /= i; return *this;
}
  op S|operator/(int|i) mods=private,frozen
  op void|g() mods=private
)--"},
    // A body without ";" at file level ends at its "}".
    {"file_level_body_without_semicolon", R"--(namespace P { template <class T> void Use(const T&) { } } class B { public: B() { } };)--",
     R"--(class B mods=public pkg=pkg
  op |B() ctor mods=public body={
}
)--"},
    {"export_macro", R"--(class EXPORT_API Widget : public Base { };)--",
     R"--(class Widget mods=public pkg=pkg post=EXPORT_API bases=Base(public)
)--"},
    {"macro_words", R"--(class A MACRO1 MACRO2 B { };)--",
     R"--(class B mods=public pkg=pkg post=A MACRO1 MACRO2
)--"},
    // What an export macro stands for, written out before the name.
    {"attribute_before_name", R"--(class __attribute__((visibility("default"))) Node { int a; };)--",
     R"--(class Node mods=public pkg=pkg post=__attribute__((visibility("default")))
  attr int|a mods=private
)--"},
    {"declspec_and_macro_before_name", R"--(class LIB_API __declspec(dllexport) Node : public Base { };)--",
     R"--(class Node mods=public pkg=pkg post=LIB_API __declspec(dllexport) bases=Base(public)
)--"},
    // "final" after the name is no name.
    {"final_after_the_name", R"--(class LIB_API Text final : public Node { Text(int d) : Node(d) {} };
struct Leaf final { int a; };
class final { int b; };)--",
     R"--(class Text mods=public,final pkg=pkg post=LIB_API bases=Node(public)
  op |Text(int|d) ctor mods=private init=: Node(d) body={
}
struct Leaf mods=public,final pkg=pkg
  attr int|a mods=public
class final mods=public pkg=pkg
  attr int|b mods=private
)--"},
    {"attribute_list_before_name", R"--(struct [[deprecated("old")]] alignas(8) Cell { int a; };)--",
     R"--(struct Cell mods=public pkg=pkg post=[[deprecated("old")]] alignas(8)
  attr int|a mods=public
)--"},
    {"struct_access", R"--(struct S { int a; };
class C { int a; };)--",
     R"--(struct S mods=public pkg=pkg
  attr int|a mods=public
class C mods=public pkg=pkg
  attr int|a mods=private
)--"},
    {"static_nested", R"--(class O { static class X { }; };)--",
     R"--(class O mods=public pkg=pkg
class X mods=static,private pkg=pkg pre=static outer=O
)--"},
    {"qualified", R"--(class Outer::Inner { };)--",
     R"--(class Inner mods=public qualified=Outer::Inner
)--"},
    {"slots", R"--(class Q { public slots: void a(); signals: void b(); protected: int c; };)--",
     R"--(class Q mods=public pkg=pkg
  attr int|c mods=protected
  op void|a() mods=public
  op void|b() mods=public
)--"},
    {"access_decl", R"--(class D : Base { Base::member; using Base::f; Base::operator int; };)--",
     R"--(class D mods=public pkg=pkg bases=Base
)--"},
    {"typedef_member", R"--(class T { typedef struct { int x; } P, *PP; };)--",
     R"--(class T mods=public pkg=pkg
struct PP mods=typedef,private pkg=pkg outer=T
  attr int|x mods=public
)--"},
    {"typedef_top", R"--(typedef struct { int x; } P, *PP;)--",
     R"--(struct P mods=public pkg=pkg
  attr int|x mods=public
)--"},
    {"typedef_struct_in_class", R"--(class C { typedef struct { int x; } Point; };)--",
     R"--(class C mods=public pkg=pkg
struct Point mods=typedef,private pkg=pkg outer=C
  attr int|x mods=public
)--"},
    {"typedefs", R"--(class T { typedef unsigned long Size; typedef void (*Handler)(int); };)--",
     R"--(class T mods=public pkg=pkg
typedef Size mods=private pkg=pkg typedef=unsigned long outer=T
typedef (*Handler)(int) mods=private pkg=pkg typedef=void outer=T
)--"},
    {"template_params", R"--(template <class T, int N = 8> class Box { };)--",
     R"--(class Box mods=public pkg=pkg tparams=|T; int|N=8
)--"},
    {"bases", R"--(class A : public Base, protected virtual Pair<A, B> { };)--",
     R"--(class A mods=public pkg=pkg bases=Base(public),Pair<A,B>(protected virtual)
)--"},
    {"template_name", R"--(class Box<int> { };)--",
     R"--(class Box<int> mods=public pkg=pkg
)--"},
    {"enum_body", R"--(enum Color { RED, GREEN = 2 };)--",
     R"--(enum Color mods=public pkg=pkg
  attr int|RED
  attr int|GREEN value=2
)--"},
    {"anon_declarators", R"--(class C { struct { int x; } pos, *ppos; };)--",
     R"--(class C mods=public pkg=pkg
  attr pos|pos mods=public
  attr pos*|ppos mods=public
struct pos mods=private pkg=pkg outer=C
  attr int|x mods=public
)--"},
    {"friends", R"--(class F { friend class Helper; friend struct Other; friend bool operator==(const F&, const F&); };)--",
     R"--(class F mods=public pkg=pkg friends=class Helper;struct Other
  op bool|operator==(const F&|_n1; const F&|_n2) mods=private,friend
)--"},
    {"fields", R"--(class C { const char *label; int values[4]; void (*handler)(int); int (*table)[8]; Box<int> box; };)--",
     R"--(class C mods=public pkg=pkg
  attr const char*|label mods=private
  attr int[4]|values mods=private
  attr void|(*handler)(int) mods=private
  attr int[8]|(*table) mods=private
  attr Box<int>|box mods=private
)--"},
    {"fields_multi", R"--(class C { static const int *a, b, c[2] = {1, 2}; };)--",
     R"--(class C mods=public pkg=pkg
  attr const int*|a mods=private,static
  attr int|b mods=private,static
  attr int[2]|c value={1, 2} mods=private,static
)--"},
    {"field_notype", R"--(class C { x; };)--",
     R"--(class C mods=public pkg=pkg
  attr void|x mods=private
)--"},
    {"bitfields", R"--(class C { unsigned int : m_flags; unsigned int flags : 3; };)--",
     R"--(class C mods=public pkg=pkg
  attr unsigned int:|m_flags mods=private
  attr unsigned int flags:|3 mods=private
)--"},
    {"array2", R"--(class C { int a[2][3]; std::map<int, Item*> items; };)--",
     R"--(class C mods=public pkg=pkg
  attr int[2][3]|a mods=private
  attr std::map<int,Item*>|items mods=private
)--"},
    {"noeng_field", R"--(class C { int a; //+noeng
int b, c; //+noeng
};)--",
     R"--(class C mods=public pkg=pkg doc=+noeng
  attr int|b mods=private doc=+noeng
  attr int|c mods=private doc=+noeng
)--"},
    {"init_marker", R"--(class C { int retries; //= 3
};)--",
     R"--(class C mods=public pkg=pkg doc== 3
  attr int|retries value=3 mods=private doc== 3
)--"},
    {"operators", R"--(class Item { bool operator==(const Item&) const; operator int(); void* operator new(size_t); Item& operator=(const Item&); operator=(const Item &o); };)--",
     R"--(class Item mods=public pkg=pkg
  op bool|operator==(const Item&|_n1) mods=private,frozen
  op |operator int() mods=private
  op void*|operator new(size_t|_n1) mods=private
  op Item&|operator=(const Item&|_n1) mods=private
  op Item&|operator=(const Item&|o) mods=private
)--"},
    {"params", R"--(class C { void f(int count, const char *name = "x", ...); void g(int, int); void h(const Item &a, const Item &); void v(void); void p(char *[]); void fp(void (*cb)(int), int n); };)--",
     R"--(class C mods=public pkg=pkg
  op void|f(int|count; const char*|name="x"; ...|_n3) mods=private
  op void|g(int|_n1; int|_n2) mods=private
  op void|h(const Item&|a; const Item&|_n2) mods=private
  op void|v() mods=private
  op void|p(char*[]|_n1) mods=private
  op void|fp(void(*cb)(int)|; int|n) mods=private
)--"},
    {"unnamed_const_pointer", R"--(class C { void put(Item* const, int* const count); };)--",
     R"--(class C mods=public pkg=pkg
  op void|put(Item*const|_n1; int*const|count) mods=private
)--"},
    {"postfix", R"--(class C { C operator++(int); };)--",
     R"--(class C mods=public pkg=pkg
  op C|operator++(int|) mods=private
)--"},
    {"ctor_forms", R"--(class Item { Item(); Item::Item(const Item &other); ~Item(); virtual ~Item(); Item::~Item(); };)--",
     R"--(class Item mods=public pkg=pkg
  op |Item() ctor mods=private
  op |Item(const Item&|other) ctor mods=private
  op |~Item() dtor mods=private
  op |~Item() dtor mods=private,virtual
  op |~Item() dtor mods=private
)--"},
    {"dtor_other", R"--(class Derived { virtual ~Base(); };)--",
     R"--(class Derived mods=public pkg=pkg
  op void|~Base() mods=private,virtual
)--"},
    {"run_ctor", R"--(class Item { run(); DECLARE_THING(Item); Item::size(); };)--",
     R"--(class Item mods=public pkg=pkg
  op |run() ctor mods=private
  op |DECLARE_THING(Item|_n1) ctor mods=private
  op |Item() ctor mods=private
)--"},
    {"trailing", R"--(class C { void f() const; virtual void f2() = 0; C(const C&) = delete; C() = default; void t() throw(IoError); void u() throw(); };)--",
     R"--(class C mods=public,abstract pkg=pkg
  op void|f() mods=private,frozen
  op void|f2() mods=private,virtual,abstract
  op |C(const C&|_n1) ctor mods=private,delete
  op |C() ctor mods=private,default
  op void|t() mods=private throws=(IoError)
  op void|u() mods=private throws=()
)--"},
    {"inline_marker", R"--(class C { void f(); //@ inline
void g(); //+noeng
};)--",
     R"--(class C mods=public pkg=pkg doc=@ inline
  op void|f() mods=private,inline doc=@ inline
)--"},
    {"bodies", R"--(class C { int size() const { return n; }; void f() {
    // note
    x();
} };)--",
     R"--(class C mods=public pkg=pkg
  op int|size() mods=private,frozen body={ return n;
}
  op void|f() mods=private body={
    // note
    x();
}
)--"},
    {"brace_init", R"--(class Item { Item() : m_n{0} { } };)--",
     R"--(class Item mods=public pkg=pkg
  op |Item() ctor mods=private init=: m_n{0} body={
}
)--"},
    {"brace_inside_member_initializer", R"--(class Derived : public Base {
public:
    Derived(int v, Items items) : Base(int{v}), m_items{std::move(items)}, m_count{} { run(); }
    int after;
};)--",
     R"--(class Derived mods=public pkg=pkg bases=Base(public)
  attr int|after mods=public
  op |Derived(int|v; Items|items) ctor mods=public init=: Base(int{v}),m_items{std::move(items)},m_count{} body={ run();
}
)--"},
    {"variadic_only_parameters", R"--(class Log {
public:
    static int Match(...);
    static void Write(const char *format, ...);
    int after;
};)--",
     R"--(class Log mods=public pkg=pkg
  attr int|after mods=public
  op int|Match(...|_n1) mods=public,static
  op void|Write(const char*|format; ...|_n2) mods=public,static
)--"},
    {"ctor_init", R"--(class Item { Item(int n) : m_n(n), m_next(0) { } Item(Item *i) : m_item(new Item) { } };)--",
     R"--(class Item mods=public pkg=pkg
  op |Item(int|n) ctor mods=private init=: m_n(n),m_next(0) body={
}
  op |Item(Item*|i) ctor mods=private init=: m_item(new Item) body={
}
)--"},
    {"template_method", R"--(class C { template <class T> void apply(T value); void run<int>(int x); };)--",
     R"--(class C mods=public pkg=pkg
  op void|apply(T|value) mods=private template=<class T>
  op void|run<int>(int|x) mods=private
)--"},
    {"defaulted_not_abstract", R"--(class C { C() = default; C(const C&) = delete; };)--",
     R"--(class C mods=public pkg=pkg
  op |C() ctor mods=private,default
  op |C(const C&|_n1) ctor mods=private,delete
)--"},
    {"template_base_with_comma", R"--(class A : public P<A,B>, protected Base { };)--",
     R"--(class A mods=public pkg=pkg bases=P<A,B>(public),Base(protected)
)--"},
    {"trailing_specifiers", R"--(class C { void f() const override; void g() noexcept; virtual void h() wxOVERRIDE;
void k() noexcept(true) final; void m() & wxNOEXCEPT wxOVERRIDE; C() noexcept; int after; };)--",
     R"--(class C mods=public pkg=pkg
  attr int|after mods=private
  op void|f() mods=private,frozen,override
  op void|g() mods=private,noexcept
  op void|h() mods=private,virtual
  op void|k() mods=private,noexcept(true),final
  op void|m() mods=private
  op |C() ctor mods=private,noexcept
)--"},
    {"macro_in_front_of_declarations", R"--(class Item { DECLARE_THING(Item) int a;
wxDEPRECATED_MSG("use g") virtual void f(); };)--",
     R"--(class Item mods=public pkg=pkg
  attr int|a mods=private
  op void|f() mods=private,virtual
)--"},
    {"draw", R"--(class C { virtual void draw(Canvas &c) const = 0; };)--",
     R"--(class C mods=public,abstract pkg=pkg
  op void|draw(Canvas&|c) mods=private,virtual,frozen,abstract
)--"},
    {"property", R"--(class C { property int Count { int get(); void set(int value); } property Item default[int] { Item get(int i); } property Item named[int i] { Item get(int i); } };)--",
     R"--(class C mods=public pkg=pkg
  op int|Count() mods=private,accessor body={ int get(); void set(int value);
}
  op Item|default(int|) mods=private,indexor body={ Item get(int i);
}
  op Item|named(int|i) mods=private,indexor body={ Item get(int i);
}
)--"},
    {"doc_comments", R"--(/** The item. */
class Item {
   /** Count. */
   int n;
   // Runs it.
   void run();
};)--",
     R"--(class Item mods=public pkg=pkg doc=The item.

  attr int|n mods=private doc=Count.

  op void|run() mods=private doc=Runs it.

)--"},
    {"element_key", R"--(class C {
   //#UBLK-BEG-METHOD kv:0123456789abcdef0123456789abcdef0123 D=kv:01234567-89ab-cdef-0123-456789abcdef
   void run();
};)--",
     R"--(class C mods=public pkg=pkg
  op void|run() mods=private doc=#UBLK-BEG-METHOD kv:0123456789abcdef0123456789abcdef0123 D=kv:01234567-89ab-cdef-0123-456789abcdef
 key=kv:01234567-89ab-cdef-0123-456789abcdef
)--"},
    {"preprocessor_body", R"--(class C { void f()
#ifdef X
#endif
{ x(); } int after; };)--",
     R"--(class C mods=public pkg=pkg
  attr int|after mods=private
  op void|f() mods=private
)--"},
};

// The lambda turns the row's name into the test's suffix, as in
// Snippets/CppParseRecords.GivesTheRecords/usings. GoogleTest accepts letters, digits and
// underscores there and needs the names to be unique, so a new row has to keep to both rules.
INSTANTIATE_TEST_SUITE_P(Snippets, CppParseRecords, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char* name;
    const char* source;
    // Expected scan.internalCode, which tells apart errors that look alike: a missing ")" gives
    // 1654 in a constructor's parameters and 1900 in those of an ordinary function.
    int code;
    int line;
    // Token the scanner stands on when parsing stops, after TokenText. It is the one that did not
    // fit, not the one before it: for "public int x;" it is "int", because a ":" should have
    // followed "public".
    const char* token;
};

class CppParseErrors : public testing::TestWithParam<ErrorCase>
{
};

// Line and token are checked along with the code, so a change that keeps the code but stops
// earlier or later in the text still fails here.
TEST_P(CppParseErrors, StopsWithLineTokenAndCode)
{
    const ParseResult result = ParseCpp(wxString::FromUTF8(GetParam().source));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(GetParam().code, result.code);
    EXPECT_EQ(GetParam().line, result.errorLine);
    EXPECT_EQ(wxString::FromUTF8(GetParam().token), result.token);
}

const ErrorCase kErrorCases[] = {
    {"c421_no_keyword", "static typedef class X { };", 421, 1, "typedef"},
    {"c527_no_brace", "class A ( ) { };", 527, 1, "("},
    {"c760_template_list", "template <class T = A<\\>> class X { };", 760, 1, "<EOF>"},
    {"c890_body_ends", "class A {\n  int a;\n  int b;", 890, 3, "<EOF>"},
    {"c989_enum_ends", "enum E {\n  A,\n  B", 989, 3, "<EOF>"},
    {"c1045_public", "class A {\n public int x; };", 1045, 2, "int"},
    {"c1055_protected", "class A { protected int x; };", 1055, 1, "int"},
    {"c1064_private", "class A { private int x; };", 1064, 1, "int"},
    {"c1549_body_ends", "class A { void f() { x();\n", 1549, 2, "<EOF>"},
    {"c1641_ctor_paren", "class Item { ~Item; };", 1641, 1, ";"},
    {"c1654_ctor_close", "class Item { Item(int a; };", 1654, 1, ";"},
    {"c1887_op_paren", "class A { int operator; };", 1887, 1, ";"},
    {"c1900_op_close", "class A { void f(int a; };", 1900, 1, ";"},
    {"c2184_field", "class C { Item item(*source); };", 2184, 1, "("},
    {"c2317_trailing", "class C { struct S { int x; } a (x); };", 2317, 1, "("},
    {"c2408_typedef", "class C { typedef int X", 2408, 1, "<EOF>"},
};

INSTANTIATE_TEST_SUITE_P(Codes, CppParseErrors, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Builds classes N1, N2 and so on, one inside the other, with the given text in the deepest.
// Nested(2, "int a; ") gives "class N1 { class N2 { int a; }; }; ". The braces balance, so a parse
// that fails on such a text fails because of its depth.
wxString Nested(int levels, const wxString& innermost)
{
    wxString text;
    for (int i = 0; i < levels; ++i)
        text += wxString::Format("class N%d { ", i + 1);
    text += innermost;
    for (int i = 0; i < levels; ++i)
        text += "}; ";
    return text;
}

// N51 lies one level too deep: it is read to its closing brace but gets no record, and its field
// and typedef go with it. After stands behind the whole nest at file level; its record shows that
// the parser counted the levels back down and goes on keeping definitions.
TEST(CppParseNesting, DefinitionsDeeperThanFiftyAreReadButNotKept)
{
    AX_CppScan scan;
    scan.SetText(Nested(51, "int deep; typedef int Deep; ") + "class After { int a; };");
    scan.Reset();
    AX_CppParse parser(scan, wxEmptyString);
    ASSERT_TRUE(parser.Parse());
    // Fatal, because the checks below index the list up to 50 and would read past its end if it
    // were shorter.
    ASSERT_EQ(51u, parser.classes.size());  // N1 .. N50 and After
    EXPECT_EQ("N50", parser.classes[49]->name);
    // The field "deep" belongs to the discarded N51; it must not slip into N50, the nearest class
    // that was kept.
    EXPECT_TRUE(parser.classes[49]->attributes.empty());
    EXPECT_EQ("After", parser.classes[50]->name);
    for (const auto& record : parser.classes)
        EXPECT_NE("Deep", record->name) << "a typedef of a discarded definition stays out of the list";
}

// The other side of the limit: the innermost class is N50, which is still kept, and a typedef
// inside it does not count as a further level. Fifty classes and one typedef make the 51 records
// expected below.
TEST(CppParseNesting, TypedefOfTheFiftiethLevelIsKept)
{
    AX_CppScan scan;
    scan.SetText(Nested(50, "typedef int Kept; "));
    scan.Reset();
    AX_CppParse parser(scan, wxEmptyString);
    ASSERT_TRUE(parser.Parse());
    ASSERT_EQ(51u, parser.classes.size());
    EXPECT_EQ("Kept", parser.classes.back()->name);
    // Compares addresses, not names: outer has to point to the very record of N50 in the list, at
    // index 49 since N1 is at index 0.
    EXPECT_EQ(parser.classes[49].get(), parser.classes.back()->outer);
}

// Depth has two limits. Past the first, definitions are still read but dropped, as with the 51
// levels above, and the parse succeeds. Past the second the parse stops with code 2450. The 5000
// levels here lie beyond both, and the test also shows that the parser returns in an orderly way
// instead of recursing to the end.
TEST(CppParseNesting, VeryDeepNestingFailsInsteadOfOverflowingTheStack)
{
    AX_CppScan scan;
    scan.SetText(Nested(5000, wxEmptyString));
    scan.Reset();
    AX_CppParse parser(scan, wxEmptyString);
    EXPECT_FALSE(parser.Parse());
    EXPECT_EQ(2450, scan.internalCode);
    // The failed parse leaves the records it made before it stopped: the outermost kKeepDepth
    // classes are in the list, and the levels read beyond them added nothing. The cast avoids
    // comparing a signed with an unsigned number.
    EXPECT_EQ(AX_CppParse::kKeepDepth, static_cast<int>(parser.classes.size()));
}

// Goes through real files, since line ends are a matter of loading as well as scanning. The source
// has a block comment, a line comment and a "//= 3" marker, whose texts end at or near a line end,
// so a stray CR kept in one of them would make the two dumps differ.
TEST(CppParseFiles, CrLfFileGivesTheSameRecordsAsLf)
{
    const char* source = "/** Doc. */\nnamespace app {\nclass A : public B {\npublic:\n   // Runs.\n"
                         "   void run(int n) const;\n   int m_n; //= 3\n};\n}\n";
    wxString lf = wxString::FromUTF8(source);
    wxString crlf = lf;
    // Starts from the LF text, which holds no CR yet, so each line ends in exactly one CR LF pair
    // afterwards.
    crlf.Replace("\n", "\r\n");
    wxString dumps[2];
    int i = 0;
    for (const wxString& text : {lf, crlf}) {
        const wxString path = wxFileName::CreateTempFileName("kvcpp");
        // Binary mode keeps the bytes as they are. In text mode Windows would turn "\n" into CR LF
        // on writing, and the LF variant would no longer be an LF file.
        wxFFile out(path, "wb");
        ASSERT_TRUE(out.IsOpened());
        out.Write(text.utf8_str(), text.utf8_str().length());
        // Closing writes out what is still buffered; the scanner opens the same path next and has
        // to find the complete text.
        out.Close();
        AX_CppScan scan;
        ASSERT_TRUE(scan.LoadFile(path, false, 1));
        scan.Reset();
        AX_CppParse parser(scan, wxEmptyString);
        // Not fatal, so that a failed parse still reaches the removal of the temporary file below
        // and the other variant gets its turn.
        EXPECT_TRUE(parser.Parse());
        dumps[i++] = recorddump::DumpClasses(parser.classes);
        wxRemoveFile(path);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    // Equal dumps alone would also come from two parses that found nothing; this makes sure that
    // the method was really read.
    EXPECT_TRUE(dumps[0].Contains("op void|run(int|n)")) << dumps[0];
}

// A header of the kind a text library installs: a variadic-only function and
// braced initialisers inside a constructor's member initialisers, each of
// which stopped the whole header before.
TEST(CppParseFiles, HeaderWithVariadicFunctionsAndBracedInitializersReadsWhole)
{
    AX_CppScan scan;
    // Stops the test if the data file cannot be loaded, so that a missing file is reported as such
    // and not as a difference in the records.
    ASSERT_TRUE(scan.LoadFile(kvtest::DataFile("reverse/cpp/text_matcher.h"), false, 1));
    scan.Reset();
    AX_CppParse parser(scan, "text");
    ASSERT_TRUE(parser.Parse()) << "code " << scan.internalCode << " at line " << scan.ErrorLine();
    // The whole dump is compared, so a member lost after a difficult spot shows up. Format, Find
    // and Reset behind Match(...) prove that the variadic-only function did not end the class. In
    // the second Matcher constructor the initializers run through int{flags}, m_groups{...} and
    // m_count{}, and the body holds just Reset(): a "{" that belongs to an initializer must not be
    // taken for the start of the body. The blank line after a doc text is part of the expected
    // dump.
    EXPECT_EQ(std::string(recorddump::DumpClasses(parser.classes).utf8_str()),
              R"--(class Pattern mods=public ns=text pkg=text
  attr int|m_flags mods=protected
  op |Pattern(int|flags) ctor mods=public,explicit init=: m_flags{flags} body={
}
  op |~Pattern() dtor mods=public,virtual,default
class Matcher mods=public ns=text pkg=text doc=Finds the places where a pattern matches.
 bases=Pattern(public)
  attr std::vector<int>|m_groups mods=private
  attr int|m_count mods=private
  op |Matcher(const std::string&|pattern) ctor mods=public,explicit
  op |Matcher(int|flags; std::vector<int>|groups) ctor mods=public init=: Pattern(int{flags}),m_groups{std::move(groups)},m_count{} body={
    Reset();
}
  op |~Matcher() dtor mods=public,virtual
  op int|Match(...|_n1) mods=public,static doc=Counts its arguments without reading them.

  op int|Format(const char*|format; ...|_n2) mods=public,static
  op bool|Find(const std::string&|text; std::size_t|from=0) mods=public,frozen
  op void|Reset() mods=public body={ m_count = 0;
}
)--");
}

} // namespace
