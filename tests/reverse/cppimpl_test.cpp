// The implementation-file pass of the C++ parser: which definition a header
// operation finds, and what it takes from it.

#include "ParseDump.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"

#include <gtest/gtest.h>

namespace {

// Checks what the parse of an implementation text adds to class records read from a header text.
// RunPass drives it: a first scanner and parser build the records, a second pair reads the
// implementation and changes those same records in place, and the result is dumped as text. The
// ImplCase rows feed the parameterized test, which compares whole dumps, while the Limits tests
// build their sources by hand and look for single fragments. The header has to be parsed first,
// because the second parser works on pointers to the first one's records.
struct ImplCase
{
    const char* name;
    // What the header gives is kept when the implementation has nothing for it: "k = 3" stays 3
    // beside "const int Counter::k;", and size() keeps its inline body when the other text defines
    // just Other::f().
    const char* header;
    // May hold calls and other functions around the definitions; "Item::create(1)" inside use() is
    // not taken for the definition of create. Definitions of static members are read too: "int
    // Counter::s_count = 5;" gives value=5, whereas an assignment to s_count inside reset() sets
    // no value.
    const char* implementation;
    // With false the definition's body stays out of the record: "body" and "no_bodies" share their
    // sources and differ just in the body={...} part of the dump.
    bool takeBodies;
    // Full dump in the header's order, whatever the order of the definitions. In "overloads"
    // f(double) is defined first, yet f(int) is listed first, with its own body.
    const char* records;
};

// A header that does not parse gives the text "header failed", which equals no expected dump, so a
// table row fails on its comparison. The checks inside are EXPECT and not ASSERT because
// GoogleTest's fatal assertions need a function that returns void.
wxString RunPass(const wxString& header, const wxString& implementation, bool takeBodies, bool docInImpl = false)
{
    AX_CppScan headerScan;
    headerScan.SetText(header);
    headerScan.Reset();
    AX_CppParse headerParser(headerScan, wxEmptyString);
    if (!headerParser.Parse())
        return "header failed";
    AX_CppScan implScan;
    implScan.SetText(implementation);
    implScan.Reset();
    AX_CppParse implParser(implScan, wxEmptyString);
    implParser.docInImplementation = docInImpl;
    // Plain pointers to records that headerParser holds. The second parser writes through them, so
    // headerParser has to stay alive until the dump is made. Nested classes are entries of their
    // own in the flat list, which is how Inner of "nested_scope" gets here without a walk through
    // Outer.
    std::vector<AN_Class*> list;
    for (const auto& record : headerParser.classes)
        list.push_back(record.get());
    EXPECT_TRUE(implParser.ParseImplementation(list, takeBodies));
    // An exception clause belongs on its operation, as throws=(IoError) in "throw_and_init";
    // nothing may be left over in the parser's own list after the pass.
    EXPECT_TRUE(implParser.throws.empty());
    return recorddump::DumpClasses(headerParser.classes);
}

class CppImplementationPass : public testing::TestWithParam<ImplCase>
{
};

TEST_P(CppImplementationPass, TakesTheDefinition)
{
    const ImplCase& c = GetParam();
    EXPECT_EQ(std::string(c.records),
              std::string(RunPass(wxString::FromUTF8(c.header), wxString::FromUTF8(c.implementation), c.takeBodies).utf8_str()));
}

// A definition is matched by scope, name, parameter types and const. In "frozen_overload" the
// const f() passes over the plain definition of f() and takes the const one, while in
// "not_frozen_takes_const" a non-const g() takes a const definition because there is no other.
// Parameter names come from the definition: set(int value, int) with set(int v, int count) ends as
// v and count. An operation without a match keeps its header form, such as f(int), whose unnamed
// parameter stays _n1.
const ImplCase kImplCases[] = {
    {"body", "class Item { void draw(Canvas &c) const; };", "void Item::draw(Canvas &c) const { c.clear(); }", true,
     "class Item mods=public\n  op void|draw(Canvas&|c) mods=private,frozen body={ c.clear();\n}\n"},
    {"no_bodies", "class Item { void draw(Canvas &c) const; };", "void Item::draw(Canvas &c) const { c.clear(); }",
     false, "class Item mods=public\n  op void|draw(Canvas&|c) mods=private,frozen\n"},
    {"initializers", "class Item { Item(int n); };", "Item::Item(int n) : m_n(n), m_next(0) { }", true,
     "class Item mods=public\n  op |Item(int|n) ctor mods=private init=: m_n(n), m_next(0) body={\n}\n"},
    {"throw_and_init", "class Item { Item(); };", "Item::Item() throw(IoError) : m_n(0) { }", true,
     "class Item mods=public\n  op |Item() ctor mods=private init=: m_n(0) throws=(IoError) body={\n}\n"},
    {"overloads", "class Item { void f(int); void f(double); };",
     "void Item::f(double d) { two(); }\nvoid Item::f(int i) { one(); }", true,
     "class Item mods=public\n  op void|f(int|i) mods=private body={ one();\n}\n"
     "  op void|f(double|d) mods=private body={ two();\n}\n"},
    {"definition_names", "class Item { void set(int value, int); };", "void Item::set(int v, int count) { x = v; }",
     true, "class Item mods=public\n  op void|set(int|v; int|count) mods=private body={ x = v;\n}\n"},
    {"void_params", "class Item { void f(); void f(int); };", "void Item::f(void) { none(); }", true,
     "class Item mods=public\n  op void|f() mods=private body={ none();\n}\n  op void|f(int|_n1) mods=private\n"},
    {"frozen_overload", "class Item { void f() const; void f(int); };",
     "void Item::f() { plain(); }\nvoid Item::f() const { frozen(); }", true,
     "class Item mods=public\n  op void|f() mods=private,frozen body={ frozen();\n}\n"
     "  op void|f(int|_n1) mods=private\n"},
    {"not_frozen_takes_const", "class Item { void g(); };", "void Item::g() const { c(); }", true,
     "class Item mods=public\n  op void|g() mods=private body={ c();\n}\n"},
    {"destructor_operator", "class Item { ~Item(); bool operator==(const Item&); int operator ()(int); };",
     "Item::~Item() { d(); }\nbool Item::operator==(const Item &o) { e(); }\nint Item::operator()(int) { f(); }", true,
     "class Item mods=public\n  op |~Item() dtor mods=private body={ d();\n}\n"
     "  op bool|operator==(const Item&|o) mods=private body={ e();\n}\n  op int|operator()(int|_n1) mods=private\n"},
    {"spaced_operator", "class Item { bool operator==(const Item&); };", "bool Item::operator ==(const Item &o) { }",
     true, "class Item mods=public\n  op bool|operator==(const Item&|o) mods=private body={\n}\n"},
    {"template_class", "template <class T> class Box { T get(); };",
     "template <class T> T Box<T>::get() { return v; }", true,
     "class Box mods=public tparams=|T\n  op T|get() mods=private body={ return v;\n}\n"},
    {"nested_scope", "class Outer { class Inner { void f(); }; };", "void Outer::Inner::f() { in(); }", true,
     "class Outer mods=public\nclass Inner mods=private outer=Outer\n  op void|f() mods=private body={ in();\n}\n"},
    {"own_type_return", "class Item { Item clone() const; };", "Item Item::clone() const { return *this; }", true,
     "class Item mods=public\n  op Item|clone() mods=private,frozen body={ return *this;\n}\n"},
    {"call_is_no_definition", "class Item { static Item create(int n); };",
     "void use() { Item::create(1); }\nItem Item::create(int n) { return Item(n); }\nvoid other() { x(); }", true,
     "class Item mods=public\n  op Item|create(int|n) mods=private,static body={ return Item(n);\n}\n"},
    {"calls_before_and_inside", "class Item { static Item* make(int n); void draw(int n); };",
     "static void boot() { Item::draw(1); x = Item::make(2); p->Item::draw(3); }\n"
     "Item* Item::make(int n) { Item::draw(n); return Item::make(n - 1); }\n"
     "void Item::draw(int n) { if (Item::make(n)) Item::draw(n - 1); }", true,
     "class Item mods=public\n  op Item*|make(int|n) mods=private,static body={ Item::draw(n); return Item::make(n - 1);\n}\n"
     "  op void|draw(int|n) mods=private body={ if (Item::make(n)) Item::draw(n - 1);\n}\n"},
    {"overload_calls_before", "class Item { void f(int); void f(double); };",
     "void run() { Item::f(1); Item::f(2.0); }\nvoid Item::f(double d) { Item::f(1); }\n"
     "void Item::f(int i) { Item::f(2.0); }", true,
     "class Item mods=public\n  op void|f(int|i) mods=private body={ Item::f(2.0);\n}\n"
     "  op void|f(double|d) mods=private body={ Item::f(1);\n}\n"},
    {"definitions_among_calls", "template <class T> class Box { Box(T v); T get() const; bool operator<(const Box&) const; };",
     "IMPLEMENT_THING(Box)\ntemplate <class T> Box<T>::Box(T v) : m_v(Box<T>::get()) { init(); }\n"
     "static bool less = Box<int>::operator<(Box<int>(1));\n"
     "EXPORTED template <class T> T Box<T>::get() const { return Box<T>::get(); }\n"
     "template <class T> bool Box<T>::operator<(const Box& o) const { return get() < o.get(); }", true,
     "class Box mods=public tparams=|T\n  op |Box(T|v) ctor mods=private init=: m_v(Box<T>::get()) body={ init();\n}\n"
     "  op T|get() mods=private,frozen body={ return Box<T>::get();\n}\n"
     "  op bool|operator<(const Box&|o) mods=private,frozen body={ return get() < o.get();\n}\n"},
    {"defaulted_in_implementation", "class Item { Item(); ~Item(); };",
     "Item::Item() = default;\nItem::~Item() = default;", true,
     "class Item mods=public\n  op |Item() ctor mods=private body== default;\n  op |~Item() dtor mods=private body== default;\n"},
    {"missing_keeps_header", "class Item { int size() const { return n; } };", "void Other::f() { }", true,
     "class Item mods=public\n  op int|size() mods=private,frozen body={ return n;\n}\n"},
    {"static_member_value", "class Counter { static int s_count; static const int s_limit; int n; };",
     "int Counter::s_count = 5;\nconst int Counter::s_limit(64);\nint n = 3;", true,
     "class Counter mods=public\n  attr int|s_count value=5 mods=private,static\n"
     "  attr const int|s_limit value=64 mods=private,static\n  attr int|n mods=private\n"},
    {"static_member_braced_and_spread", "class Table { static std::vector<int> sizes; };",
     "std::vector<int> Table::sizes = {\n    1, 2,\n    3};\n", true,
     "class Table mods=public\n  attr std::vector<int>|sizes value={     1, 2,     3} mods=private,static\n"},
    {"static_member_assignment_is_no_definition", "class Counter { static int s_count; void reset(); };",
     "void Counter::reset() { Counter::s_count = 0; }\nint Counter::s_count{7};", true,
     "class Counter mods=public\n  attr int|s_count value={7} mods=private,static\n"
     "  op void|reset() mods=private body={ Counter::s_count = 0;\n}\n"},
    {"static_member_of_nested_and_template", "class Outer { class Inner { static int n; }; };\n"
     "template <class T> class Box { static int made; };",
     "int Outer::Inner::n = 2;\ntemplate <class T> int Box<T>::made = 0;", true,
     "class Outer mods=public\nclass Inner mods=private outer=Outer\n  attr int|n value=2 mods=private,static\n"
     "class Box mods=public tparams=|T\n  attr int|made value=0 mods=private,static\n"},
    {"static_array_member_value", "class Doc { static const char* names[2]; };",
     "const char* Doc::names[2] = {\"a\", \"b\"};", true,
     "class Doc mods=public\n  attr const char[2]*|names value={\"a\", \"b\"} mods=private,static\n"},
    {"static_member_value_in_class_stays", "class Counter { static const int k = 3; };", "const int Counter::k;",
     true, "class Counter mods=public\n  attr const int|k value=3 mods=private,static\n"},
};

INSTANTIATE_TEST_SUITE_P(Definitions, CppImplementationPass, testing::ValuesIn(kImplCases),
                         [](const testing::TestParamInfo<ImplCase>& info) { return std::string(info.param.name); });

// The pass gives up after a number of operations whose definition it cannot find. The ten pure
// virtual functions of A use that number up, so B::f stays without a body although the text
// defines it. B has to follow A in the header, since the test is about classes later in the list.
TEST(CppImplementationPassLimits, TenFailedLookupsLeaveLaterClassesUnsearched)
{
    wxString header = "class A { ";
    for (int i = 0; i < 10; ++i)
        header += wxString::Format("virtual void p%d() = 0; ", i);
    header += "}; class B { void f(); };";
    const wxString dump = RunPass(header, "void B::f() { body(); }", true);
    EXPECT_FALSE(dump.Contains("body()")) << dump;
    // Control run: the same B and the same definition behind a single failed lookup. It shows that
    // the body is missing above because of the limit and not because of the definition's text.
    EXPECT_TRUE(RunPass("class A { virtual void p() = 0; }; class B { void f(); };", "void B::f() { body(); }", true)
                    .Contains("body()"));
}

// Other uses of the class's name do not count against the lookups' limit:
// a definition far down a large file is still found.
TEST(CppImplementationPassLimits, ManyQualifiedCallsBeforeADefinitionLeaveItFound)
{
    wxString impl = "void warm()\n{\n";
    for (int i = 0; i < 1200; ++i)
        impl += wxString::Format("   Item::other(%d);\n", i);
    impl += "}\nvoid Item::last(int n) { done(n); }\n";
    const wxString dump = RunPass("class Item { static void other(int); void last(int n); };", impl, true);
    EXPECT_TRUE(dump.Contains("body={ done(n);")) << dump;
}

// Operations the header defines, deletes or defaults have no definition to
// find: they do not count, so the classes after them are still searched.
TEST(CppImplementationPassLimits, OperationsDefinedInTheHeaderAreNotFailedLookups)
{
    // The deleted constructor, the defaulted assignment and the ten getters make twelve
    // operations, more than the ten failed lookups that stop the search in the first test of this
    // suite. If they counted, B would stay unsearched.
    wxString header = "class A { A(const A&) = delete; A& operator=(const A&) = default; ";
    for (int i = 0; i < 10; ++i)
        header += wxString::Format("int get%d() const { return %d; } ", i, i);
    header += "}; class B { static int made; void f(); };";
    const wxString dump = RunPass(header, "int B::made = 4;\nvoid B::f() { body(); }", true);
    EXPECT_TRUE(dump.Contains("body()")) << dump;
    EXPECT_TRUE(dump.Contains("made value=4")) << dump;
}

// Both runs pass takeBodies = false, so the choice of comment does not hang on whether bodies are
// taken. By default the header's comment stays even though the implementation has one on the same
// function; with docInImpl the record shows the implementation's text.
TEST(CppImplementationPassLimits, DocumentationComesFromTheImplementationOnlyWhenAsked)
{
    const wxString header = "class Item {\n   /** Header doc. */\n   void run();\n};\n";
    const wxString impl = "/** Impl doc. */\nvoid Item::run()\n{\n}\n";
    EXPECT_TRUE(RunPass(header, impl, false, false).Contains("doc=Header doc."));
    EXPECT_TRUE(RunPass(header, impl, false, true).Contains("doc=Impl doc."));
}

} // namespace
