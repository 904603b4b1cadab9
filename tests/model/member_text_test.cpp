/*
 * Checks the display texts of attributes, operations, parameters and constraints, in a full and a
 * brief form. The table cases carry a factory, a width and both expected texts; one parameterized
 * test sets the width, builds the member and compares the two forms. The width is state shared
 * across tests through SetMaxMemberWidth, so a test that changes it has to put 80 back. The plain
 * tests at the end cover parameters, constraints and the wrapping function directly.
 */
#include "model/MAttribute.h"
#include "model/MConstraint.h"
#include "model/MMemberText.h"
#include "model/MOperation.h"
#include "model/MParameter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const wxString C = "\n.          ";  // how a member text continues

// The visibility number decides the first sign of the text: 1 gives +, 2 gives #, 3 gives -, 4
// gives ~ and 0 gives no sign. Callers that leave it out get +.
MAttribute* Attribute(const wxString& name, const wxString& type, const wxString& value,
                      unsigned char visibility = 1)
{
    auto* attribute = new MAttribute(name);
    attribute->m_typeText = type;
    attribute->m_valueText = value;
    attribute->m_visibility = visibility;
    return attribute;
}

MParameter* Parameter(const wxString& name, const wxString& type, const wxString& value = "")
{
    auto* parameter = new MParameter(name);
    parameter->m_typeText = type;
    parameter->m_valueText = value;
    return parameter;
}

// Holds a factory, not a finished element, because the test framework copies and keeps its
// parameters while the test needs a fresh member it can delete. Name and width together form the
// test name, so the pair must be unique within a suite.
struct MemberCase
{
    const char* name;
    int width;
    std::function<MElement*()> make;
    wxString full;
    wxString brief;
};

// GoogleTest finds this by the argument type and uses it in its messages; without it a case would
// be printed as raw bytes.
void PrintTo(const MemberCase& c, std::ostream* out)
{
    *out << c.name << " at " << c.width;
}

class MemberText : public ::testing::TestWithParam<MemberCase>
{
protected:
    // Runs after a failed check too, so a case at width 20 cannot change the wrapping in the tests
    // that follow.
    void TearDown() override { SetMaxMemberWidth(80); }
};

TEST_P(MemberText, FullAndBriefForms)
{
    const MemberCase& c = GetParam();
    SetMaxMemberWidth(c.width);
    std::unique_ptr<MElement> member(c.make());
    EXPECT_EQ(member->GetDisplayText(false), c.full);
    EXPECT_EQ(member->GetDisplayText(true), c.brief);
}

const auto kCount = [] { return Attribute("count", "int", "0"); };
// The derived flag puts a slash right after the visibility sign, as in "#/ size()"; other members
// have a blank there.
const auto kSize = [] {
    auto* operation = new MOperation("size");
    operation->m_visibility = 2;
    operation->m_isDerived = true;
    operation->m_typeText = "int";
    return operation;
};
const auto kLongName = [] { return Attribute("aVeryLongAttributeName", "unsigned long", "42", 3); };
const auto kBlankName = [] { return Attribute("first, second, third name", "", ""); };
// At width 20 the value is broken inside and the constraint lands on a line of its own. The brief
// form drops both, which leaves "+  x : int".
const auto kLongValue = [] {
    MAttribute* attribute = Attribute("x", "int", "1, 2, 3, 4, 5, 6, 7, 8, 9");
    attribute->SetConstraint("ordered", true, true);
    return attribute;
};
// At width 20 the breaks fall between the parameters and before the return type, not inside "right
// : double = 0.5". The brief form keeps the parentheses but empties them.
const auto kCalc = [] {
    auto* operation = new MOperation("calc");
    operation->m_typeText = "double";
    operation->AddParameter(Parameter("left", "double"));
    operation->AddParameter(Parameter("right", "double", "0.5"));
    return operation;
};
// A list much like the one in kLongValue, yet an operation's value stays in one piece: at width 20
// the only break comes before it.
const auto kPure = [] {
    auto* operation = new MOperation("pure");
    operation->m_valueText = "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10";
    return operation;
};
// Neither the owner scope nor the abstract flag leaves a trace in the text.
const auto kStaticAbstract = [] {
    auto* operation = new MOperation("make");
    operation->m_visibility = 0;
    operation->m_ownerScope = 1;
    operation->m_isAbstract = true;
    return operation;
};
// The constraint turns the value 7 into three dots and does not itself appear in braces.
const auto kSuppressed = [] {
    MAttribute* attribute = Attribute("hidden", "int", "7", 4);
    attribute->SetConstraint("vi_suppress_value", true, false);
    return attribute;
};
const auto kSuppressedOperation = [] {
    auto* operation = new MOperation("op");
    operation->m_visibility = 3;
    operation->m_valueText = "0";
    operation->SetConstraint("vi_suppress_value", true, false);
    operation->SetConstraint("query", true, true);
    return operation;
};

// The full texts end in a blank unless a constraint in braces follows it; the brief texts have no
// such blank. An exact comparison fails if either changes.
INSTANTIATE_TEST_SUITE_P(
    Attributes, MemberText,
    ::testing::Values(
        MemberCase{"PublicWithValue", 80, kCount, "+  count : int = 0 ", "+  count : int"},
        MemberCase{"PublicWithValue", 20, kCount, "+  count : int = 0 ", "+  count : int"},
        MemberCase{"LongNameLongType", 80, kLongName,
                   "-  aVeryLongAttributeName : unsigned long = 42 ",
                   "-  aVeryLongAttributeName : unsigned long"},
        MemberCase{"LongNameLongType", 20, kLongName,
                   "-  aVeryLongAttributeName : " + C + "unsigned long = 42 ",
                   "-  aVeryLongAttributeName : " + C + "unsigned long"},
        MemberCase{"NameWithBlanks", 80, kBlankName, "+  first, second, third name ",
                   "+  first, second, third name"},
        MemberCase{"NameWithBlanks", 20, kBlankName,
                   "+  first, second, third " + C + "name ",
                   "+  first, second, third " + C + "name"},
        MemberCase{"ValueWrapped", 80, kLongValue,
                   "+  x : int = 1, 2, 3, 4, 5, 6, 7, 8, 9 {ordered}", "+  x : int"},
        MemberCase{"ValueWrapped", 20, kLongValue,
                   "+  x : int = " + C + "1, 2, 3, 4," + C + " 5, 6, 7, " + C + "8, 9 " + C +
                       "{ordered}",
                   "+  x : int"},
        MemberCase{"ValueSuppressed", 80, kSuppressed, "~  hidden : int = ... ",
                   "~  hidden : int"}),
    [](const auto& info) {
        return std::string(info.param.name) + "_" + std::to_string(info.param.width);
    });

INSTANTIATE_TEST_SUITE_P(
    Operations, MemberText,
    ::testing::Values(
        MemberCase{"DerivedProtected", 80, kSize, "#/ size() : int ", "#/ size() : int"},
        MemberCase{"Parameters", 80, kCalc, "+  calc(left : double, right : double = 0.5) : double ",
                   "+  calc() : double"},
        MemberCase{"Parameters", 20, kCalc,
                   "+  calc(left : double, " + C + "right : double = 0.5) : " + C + "double ",
                   "+  calc() : double"},
        MemberCase{"ValueNeverWrapped", 80, kPure, "+  pure() = 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ",
                   "+  pure()"},
        MemberCase{"ValueNeverWrapped", 20, kPure,
                   "+  pure() = " + C + "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ", "+  pure()"},
        MemberCase{"StaticAbstractNoMarkers", 80, kStaticAbstract, "  make() ", "  make()"},
        MemberCase{"ValueSuppressed", 80, kSuppressedOperation, "-  op() = ... {query}",
                   "-  op()"}),
    [](const auto& info) {
        return std::string(info.param.name) + "_" + std::to_string(info.param.width);
    });

TEST(ParameterText, NameTypeAndValue)
{
    std::unique_ptr<MParameter> parameter(Parameter("p", "int", "3"));
    EXPECT_EQ(parameter->GetDisplayText(false), "p : int = 3");
    EXPECT_EQ(parameter->GetDisplayText(true), "p : int");
    parameter->SetConstraint("vi_suppress_value", true, false);
    EXPECT_EQ(parameter->GetDisplayText(false), "p : int = ...");
    std::unique_ptr<MParameter> unnamed(Parameter("", "int"));
    EXPECT_EQ(unnamed->GetDisplayText(false), "int");
}

TEST(ConstraintText, ShowMarkOnlyInFull)
{
    MConstraint constraint("x > 0");
    EXPECT_EQ(constraint.GetDisplayText(false), "x > 0");
    constraint.m_show = true;
    EXPECT_EQ(constraint.GetDisplayText(false), "x > 0  {show}");
    EXPECT_EQ(constraint.GetDisplayText(true), "x > 0");
}

// A text that fits leaves the column as it was. One that passes the limit moves it on: from column
// 2, eight letters end at 10 although the width is 4. The word is not cut, since it has no blank
// to break at.
TEST(WrapMemberText, ShortTextsAreLeftAloneAndColumnsKept)
{
    int column = 5;
    EXPECT_EQ(WrapMemberText("short", column), "short");
    EXPECT_EQ(column, 5);
    SetMaxMemberWidth(4);
    column = 2;
    EXPECT_EQ(WrapMemberText("abcdefgh", column), "abcdefgh");
    EXPECT_EQ(column, 10);
    // A plain test has no TearDown to restore the shared width.
    SetMaxMemberWidth(80);
}

} // namespace
