/*
 * Checks the records that a parse leaves behind and the base class that parsers share. Variable
 * records are turned into one UML line, method records list and compare their arguments, and class
 * records own their members but only point to the record that encloses them. A counting member
 * type shows when members are deleted. The last table rewrites operation bodies in place and
 * compares the whole text.
 */
#include "reverse/AN_Class.h"
#include "reverse/AX_BaseParse.h"

#include <gtest/gtest.h>

namespace {

struct UmlCase
{
    const char* name;
    std::vector<wxString> modifiers;
    wxString varName, type, value;
    wxString expected;
};

void PrintTo(const UmlCase& c, std::ostream* os) { *os << c.name; }

class VariableUml : public ::testing::TestWithParam<UmlCase> {};

TEST_P(VariableUml, FormatsOneLine)
{
    const UmlCase& c = GetParam();
    AN_Variable v;
    v.SetName(c.varName);
    v.SetType(c.type);
    v.SetValue(c.value);
    for (const auto& m : c.modifiers)
        v.AddModifier(m);
    EXPECT_EQ(v.FormatUml(), c.expected);
}

// The cut comes after 1000 characters. kLongPlain and kLongBraced both have 1001, one too many,
// and kExactly1000 sits on the limit and must come through whole.
const wxString kLongPlain = wxString('v', 1001);
const wxString kLongBraced = "{" + wxString('v', 1000);
const wxString kExactly1000 = wxString('w', 1000);

// For count, public becomes the sign + and static, which has no sign, goes into the braces at the
// end. The word internal has no sign either and joins const there. An empty type or value drops
// its separator too. A value past the limit ends in three dots, but one that begins with a brace
// shrinks to { ... }.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariableUml,
    ::testing::Values(
        UmlCase{"NameOnly", {}, "n", "", "", "n"},
        UmlCase{"Example", {"public", "static"}, "count", "int", "0", "+count : int = 0 {static}"},
        UmlCase{"TwoVisibilities", {"private", "protected"}, "x", "", "", "-#x"},
        UmlCase{"InternalGivesNoSign", {"internal", "const"}, "x", "T", "", "x : T {internal const}"},
        UmlCase{"LongValueCut", {}, "x", "", kLongPlain, "x = " + wxString('v', 1000) + "..."},
        UmlCase{"LongBracedValue", {}, "x", "", kLongBraced, "x = { ... }"},
        UmlCase{"ValueOf1000Kept", {}, "x", "", kExactly1000, "x = " + kExactly1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariableRecord, SettersStripNameAndTypeButKeepValue)
{
    AN_Variable v;
    v.SetName("  a\n");
    v.SetType("\tint ");
    v.SetValue("  1 ");
    EXPECT_EQ(v.name, "a");
    EXPECT_EQ(v.type, "int");
    EXPECT_EQ(v.value, "  1 ");
}

TEST(VariableRecord, EqualityNeedsSameModifierOrderAndAssignCopiesExactly)
{
    AN_Variable a, b;
    a.SetName("x");
    b.SetName("x");
    a.AddModifier("public");
    a.AddModifier("static");
    b.AddModifier("static");
    b.AddModifier("public");
    EXPECT_TRUE(a.IsNotEqual(b));

    AN_Variable c;
    // Three old modifiers against the two of a: an Assign that only overwrote or appended would
    // leave extra ones behind.
    c.AddModifier("old1");
    c.AddModifier("old2");
    c.AddModifier("old3");
    c.Assign(a);
    EXPECT_EQ(c.modifiers, a.modifiers);
    EXPECT_TRUE(c.IsEqual(a));
    c.comment = "doc";
    EXPECT_FALSE(c.IsEqual(a));
}

TEST(MethodRecord, ArgumentTypesAndFirstOfSameName)
{
    AN_Method m;
    EXPECT_EQ(m.GetArgumentTypes(), "");
    auto arg = [](const char* n, const char* t) {
        auto a = std::make_unique<AN_Argument>();
        a->SetName(n);
        a->SetType(t);
        return a;
    };
    m.AddArgument(arg("a", "int"));
    EXPECT_EQ(m.GetArgumentTypes(), "int");
    // A second argument named a, with no type. SetArgumentType changes only the first a, from int
    // to long, and the untyped one shows as the gap between two commas.
    m.AddArgument(arg("a", ""));
    m.AddArgument(arg("b", "char*"));
    m.SetArgumentType("a", " long ");
    EXPECT_EQ(m.GetArgumentTypes(), "long, , char*");
    m.SetArgumentType("zz", "int");
    EXPECT_EQ(m.GetArgumentTypes(), "long, , char*");
}

TEST(MethodRecord, BodyIsStrippedAndMarkersNeutralised)
{
    AN_Method m;
    // The outer blanks and line breaks go, and each #UBLK becomes (NOTALLOWED) while the text
    // behind it stays as it was.
    m.SetBody("\n  x();\n//#UBLK-BEG-CLASSMEMB\n/*#UBLK-END-A*/ #UBLK  \n");
    EXPECT_EQ(m.body, "x();\n//(NOTALLOWED)-BEG-CLASSMEMB\n/*(NOTALLOWED)-END-A*/ (NOTALLOWED)");
}

TEST(MethodRecord, EqualityCoversFlagsTagTextsAndArguments)
{
    auto make = [] {
        auto m = std::make_unique<AN_Method>();
        m->SetName("f");
        auto a = std::make_unique<AN_Argument>();
        a->SetName("p");
        m->AddArgument(std::move(a));
        return m;
    };
    auto a = make();
    auto b = make();
    EXPECT_TRUE(a->IsEqual(*b));
    b->SetDestructor();
    EXPECT_TRUE(a->IsNotEqual(*b));
    b = make();
    b->functionTemplate = "<T>";
    EXPECT_FALSE(a->IsEqual(*b));
    b = make();
    b->arguments[0]->SetDefault("1");
    EXPECT_FALSE(a->IsEqual(*b));
}

// Counts live member records to show who deletes them.
struct CountedVariable : AN_Variable
{
    static int live;
    CountedVariable() { ++live; }
    // The records are held through AN_Variable pointers, so the count is right only if deletion
    // reaches this override.
    ~CountedVariable() override { --live; }
};
int CountedVariable::live = 0;

TEST(ClassRecord, OwnsMembersButNotNestedRecords)
{
    auto outer = std::make_unique<AN_Class>(1);
    auto inner = std::make_unique<AN_Class>(1);
    inner->outer = outer.get();
    outer->AddAttribute(std::make_unique<CountedVariable>());
    outer->AddAttribute(std::make_unique<CountedVariable>());
    outer->AddAttribute(nullptr);
    EXPECT_EQ(CountedVariable::live, 2);
    EXPECT_EQ(outer->attributes.size(), 2u);

    AN_Variable* first = outer->attributes[0].get();
    // Removal hands the record back instead of deleting it, so the list shrinks to one while two
    // records stay alive.
    std::unique_ptr<AN_Variable> back = outer->RemoveAttribute(first);
    EXPECT_EQ(back.get(), first);
    EXPECT_EQ(outer->attributes.size(), 1u);
    EXPECT_EQ(CountedVariable::live, 2);
    // Raises the count to three. Its address is not in the list, so nothing is removed and null
    // comes back.
    CountedVariable stranger;
    EXPECT_EQ(outer->RemoveAttribute(&stranger), nullptr);
    EXPECT_EQ(outer->attributes.size(), 1u);

    AN_Method notListed;
    EXPECT_EQ(outer->RemoveOperation(&notListed), nullptr);

    // outer deletes the one attribute it still has and back deletes the removed one: 3 - 2 leaves
    // 1. From here inner->outer points to a deleted record, so only inner's own name is used.
    outer.reset();
    back.reset();
    EXPECT_EQ(CountedVariable::live, 1);  // only the stack one
    inner->name = "Still";
    EXPECT_EQ(inner->name, "Still");
}

TEST(ClassRecord, QualifiedNameTakesOutermostPackageOnly)
{
    AN_Class a(2), b(2), c(2);
    a.name = "A";
    b.name = "B";
    c.name = "C";
    EXPECT_EQ(c.GetQualifiedName(), "C");
    EXPECT_EQ(c.GetScopedName(), "C");
    b.outer = &a;
    c.outer = &b;
    // Only the path of a, the end of the outer chain, may be used; the others would show up as the
    // word ignored.
    a.packagePath = "lib::util";
    b.packagePath = "ignored";
    c.packagePath = "ignored";
    EXPECT_EQ(c.GetScopedName(), "A::B::C");
    EXPECT_EQ(c.GetQualifiedName(), "lib::util::A::B::C");
}

TEST(ClassRecord, HasModifierIsCaseSensitive)
{
    AN_Class c(1);
    EXPECT_FALSE(c.HasModifier("public"));
    c.AddModifier("Public");
    EXPECT_FALSE(c.HasModifier("public"));
    EXPECT_TRUE(c.HasModifier("Public"));
}

// A parser that makes one record and then fails or succeeds.
class OneRecordParse : public AX_BaseParse
{
public:
    explicit OneRecordParse(bool succeed) : m_succeed(succeed) {}
    bool Parse() override
    {
        classes.push_back(std::make_unique<AN_Class>(1));
        classes.back()->AddAttribute(std::make_unique<CountedVariable>());
        return m_succeed;
    }

private:
    bool m_succeed;
};

TEST(BaseParse, BaseParseFailsAndFailedRunHandsNothingOver)
{
    AX_BaseParse base;
    EXPECT_FALSE(base.Parse());
    EXPECT_EQ(base.depth, 0);

    const int before = CountedVariable::live;
    OneRecordParse failing(false);
    // Run must empty classes when Parse returns false; the count below shows that the members were
    // deleted too.
    EXPECT_FALSE(failing.Run());
    EXPECT_TRUE(failing.classes.empty());
    EXPECT_EQ(CountedVariable::live, before);

    OneRecordParse working(true);
    EXPECT_TRUE(working.Run());
    auto taken = working.TakeClasses();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(working.classes.empty());
}

TEST(BaseParse, CountsOverloads)
{
    AN_Class c(1);
    for (const char* n : {"f", "g", "f"}) {
        auto m = std::make_unique<AN_Method>();
        m->SetName(n);
        c.AddOperation(std::move(m));
    }
    EXPECT_EQ(AX_BaseParse::CountOperationsNamed(c, "f"), 2);
    EXPECT_EQ(AX_BaseParse::CountOperationsNamed(c, "h"), 0);
    EXPECT_EQ(AX_BaseParse::CountOperationsNamed(c, "F"), 0);
}

struct BodyCase
{
    const char* name;
    const char* language;
    const char* body;
    const char* expected;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class CleanBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(CleanBody, Rewrites)
{
    wxString body = wxString::FromUTF8(GetParam().body);
    AX_BaseParse::CleanOperationBody(body, GetParam().language);
    EXPECT_EQ(body, wxString::FromUTF8(GetParam().expected));
}

// The indent of the last line sets how many blanks a line can lose. In WorkedExample that is 4, so
// 8 blanks become 4 and 4 become none. A tab counts as eight blanks first, so 4 are left of a
// leading one. Without a language a closing brace gets its own line, but under VB it stays where
// it is. A begin marker line goes only if more text follows. Only VB also drops an end marker in
// the last line, even when nothing else is there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanBody,
    ::testing::Values(
        BodyCase{"WorkedExample", "", "{\n        int x;\n        return x;\n    }",
                 "{\n    int x;\n    return x;\n}"},
        BodyCase{"OneLineBody", "", "{ return x; }", "{ return x;\n}"},
        BodyCase{"MarkerLineDroppedFirst", "", "//#UBLK-BEG-METHOD kv:1\n    a();\n    }",
                 "a();\n}"},
        BodyCase{"NeutralisedMarkerDropped", "", "/*(NOTALLOWED)-BEG-METHOD*/\n{\n  a;\n}", "{\n  a;\n}"},
        BodyCase{"MarkerAloneStays", "", "//#UBLK-BEG-METHOD", "//#UBLK-BEG-METHOD"},
        BodyCase{"TabWithinWidthKeepsRest", "", "{\n\tx;\n    }", "{\n    x;\n}"},
        BodyCase{"TabAfterTextIsEightBlanks", "", "{\n    a\tb;\n    }", "{\na        b;\n}"},
        BodyCase{"BasicWidthFromLastLine", "VB", "Dim a\n      b = 1 }", "Dim a\nb = 1 }"},
        BodyCase{"EmptyStaysEmpty", "", "  \n ", ""},
        // A VB.Net body read up to "End Sub" ends with the block's end marker.
        BodyCase{"BasicEndMarkerDropped", "VB",
                 "'#UBLK-BEG-METHOD kv:1\n      Dim a = 1\n      '#UBLK-END-METHOD --integral--", "Dim a = 1"},
        BodyCase{"BasicNeutralisedEndMarkerDropped", "VB", "Dim a = 1\n   '(NOTALLOWED)-END-METHOD", "Dim a = 1"},
        BodyCase{"BasicEndMarkerAloneLeavesNothing", "VB", "'#UBLK-END-METHOD", ""},
        BodyCase{"BraceEndMarkerLineStays", "", "{\n a;\n}\n'#UBLK-END-METHOD", "{\n a;\n}\n'#UBLK-END-METHOD"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
