/*
 * Checks the parsers that turn one line of member text into the fields of a model element, and the
 * two string helpers for spacing and stereotypes. Most tests run with no current model, so the
 * parsers have only the text and the element passed in. Table rows give a text and the fields
 * expected from it, and the elements start with stale values, so a field that the parser forgets
 * to reset shows up. The last fixture makes a model current and checks what parsing does to the
 * model itself: stereotypes are reused and replaced parameters can no longer be found.
 */
#include "reverse/MemberTextParser.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "model/MTaggedValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// No model is current: the parsers must work on loose elements too.
class LooseElements : public ::testing::Test
{
protected:
    // SetCurrent hands back the model that was current before, and TearDown puts it back, so the
    // global setting does not leak into other tests.
    void SetUp() override { m_old = MModel::SetCurrent(nullptr); }
    void TearDown() override { MModel::SetCurrent(m_old); }
    MModel* m_old = nullptr;
};

// One table row: a text and what the attribute must hold after parsing it. A field that the text
// does not mention is expected empty, false or 0, not left at its old value.
struct AttributeCase
{
    // Becomes the last part of the test name, so it must be unique in the table and use only
    // letters and digits.
    const char* name;
    const char* text;
    // In these rows + gives 1, # gives 2, ~ followed by a blank gives 4, and no mark gives 0.
    int visibility;
    bool isStatic;
    bool derived;
    const char* memberName;
    const char* type;
    const char* defaultValue;
    // Expected without the angle brackets and without inner blanks: "<<my stereo>>" gives
    // "mystereo".
    const char* stereotype;
};

// googletest finds this function by argument-dependent lookup and prints the row's name in
// messages instead of the bytes of the struct.
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

class AttributeLines : public LooseElements, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(AttributeLines, FillTheAttribute)
{
    const AttributeCase& c = GetParam();
    MAttribute attribute("old");
    // Name, type uuid and stereotype start out filled, so that each check below proves a write by
    // the parser and not a default of a fresh attribute.
    attribute.m_typeUuid = "kv:type";
    attribute.m_stereotype = "was";
    ASSERT_TRUE(ParseAttributeText(wxString::FromUTF8(c.text), &attribute));
    EXPECT_EQ(attribute.m_visibility, c.visibility);
    // Only scope 1 counts as static; the check compares two booleans, not scope numbers.
    EXPECT_EQ(attribute.m_ownerScope == 1, c.isStatic);
    EXPECT_EQ(attribute.m_isDerived, c.derived);
    EXPECT_EQ(attribute.m_name, wxString::FromUTF8(c.memberName));
    EXPECT_EQ(attribute.m_typeText, wxString::FromUTF8(c.type));
    EXPECT_EQ(attribute.m_valueText, wxString::FromUTF8(c.defaultValue));
    EXPECT_EQ(attribute.m_stereotype, wxString::FromUTF8(c.stereotype));
    // The old type link must go in each row, even where the text names no type, because the uuid
    // would otherwise point to a type that the text no longer states.
    EXPECT_EQ(attribute.m_typeUuid, "");
}

// The marks depend on blanks and order. "~ size" has the package mark, while in "~size" the tilde
// belongs to the name, as a destructor needs it. "+$count" is static, but in "~ $x" the dollar
// stays in the name. In "{1, 2} {readOnly}" the first braces are the default value and the second
// group is left out of it. "new Foo()" comes back as "new Foo( )", with a blank before the closing
// parenthesis, the same blank that SpaceOutMemberText puts into "f(a)".
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeLines,
    ::testing::Values(
        AttributeCase{"StaticPublicWithDefault", "+$count : int = 0", 1, true, false, "count", "int", "0", ""},
        AttributeCase{"PackageMark", "~ size : int", 4, false, false, "size", "int", "", ""},
        AttributeCase{"TildeGluedIsName", "~size : int", 0, false, false, "~size", "int", "", ""},
        AttributeCase{"DollarNotAfterTilde", "~ $x", 4, false, false, "$x", "", "", ""},
        AttributeCase{"ProtectedDerived", "#/total : double", 2, false, true, "total", "double", "", ""},
        AttributeCase{"Stereotype", "<<id>> key : long", 0, false, false, "key", "long", "", "id"},
        AttributeCase{"StereotypeWordsJoined", "<<my stereo>> x", 0, false, false, "x", "", "", "mystereo"},
        AttributeCase{"NoName", ": int", 0, false, false, "__noName", "int", "", ""},
        AttributeCase{"BracedDefaultReadWhole", "x : int[] = {1, 2} {readOnly}", 0, false, false, "x", "int[]",
                      "{1, 2}", ""},
        AttributeCase{"NoBlanksNeeded", "x:int=5", 0, false, false, "x", "int", "5", ""},
        AttributeCase{"ScopeColonsStay", "s : std::string", 0, false, false, "s", "std::string", "", ""},
        AttributeCase{"DefaultKeepsItsBlank", "p : Foo* = new Foo()", 0, false, false, "p", "Foo*",
                      "new Foo( )", ""},
        AttributeCase{"DisplayForm", "+/ total : double = 0", 1, false, true, "total", "double", "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One row for an operation line. An empty parameter list is an expectation too: the stale
// parameter added by the test must be gone.
struct OperationCase
{
    const char* name;
    const char* text;
    int visibility;
    bool isStatic;
    const char* memberName;
    const char* returnType;
    // The bars stay when a part is empty: "index|int|" is a parameter without a default value.
    std::vector<const char*> parameters;  // "name|type|default"
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class OperationLines : public LooseElements, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationLines, FillTheOperation)
{
    const OperationCase& c = GetParam();
    MOperation operation("old");
    operation.m_typeText = "Old";
    // Parsing replaces the whole parameter list and does not append to it. Even the text "foo",
    // which has no parentheses, must remove this parameter and the old return type.
    operation.AddParameter(new MParameter("stale"));
    ASSERT_TRUE(ParseOperationText(wxString::FromUTF8(c.text), &operation));
    EXPECT_EQ(operation.m_visibility, c.visibility);
    EXPECT_EQ(operation.m_ownerScope == 1, c.isStatic);
    EXPECT_EQ(operation.m_name, wxString::FromUTF8(c.memberName));
    EXPECT_EQ(operation.m_typeText, wxString::FromUTF8(c.returnType));
    // Each parameter is flattened to one string, so a single vector comparison checks count, order
    // and all three texts.
    std::vector<wxString> got;
    for (const auto& p : operation.m_parameters)
        got.push_back(p->m_name + "|" + p->m_typeText + "|" + p->m_valueText);
    std::vector<wxString> expected;
    for (const char* p : c.parameters)
        expected.push_back(wxString::FromUTF8(p));
    EXPECT_EQ(got, expected);
}

// A comma splits parameters only at the outer level: those inside parentheses, quotes or angle
// brackets stay in their piece. Blanks after such commas vanish in "concat(a,b)" but survive
// inside the quotes of 'a, b'. For "operator()(a : int)" the first pair of parentheses belongs to
// the name and the second opens the parameters. Words such as "in" get no special meaning and stay
// in the name, and "{query}" does not end up in the return type.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationLines,
    ::testing::Values(
        OperationCase{"NestedCommaDoesNotSplit", "getItem(index : int, label : string = concat(a, b)) : Item", 0,
                      false, "getItem", "Item", {"index|int|", "label|string|concat(a,b)"}},
        OperationCase{"QuotedDefaultKeepsComma", "put(key : string = 'a, b', n : int)", 0, false, "put", "",
                      {"key|string|'a, b'", "n|int|"}},
        OperationCase{"AngleCommaDoesNotSplit", "m(p : map<int, int>, q : int)", 0, false, "m", "",
                      {"p|map<int,int>|", "q|int|"}},
        OperationCase{"PlainNameClearsAll", "foo", 0, false, "foo", "", {}},
        OperationCase{"CallOperator", "operator()(a : int) : bool", 0, false, "operator()", "bool", {"a|int|"}},
        OperationCase{"EqualityOperator", "operator==(o : T) : bool", 0, false, "operator==", "bool", {"o|T|"}},
        OperationCase{"DisplayForm", "-  find(key : string, from : int = 0) : Item", 3, false, "find", "Item",
                      {"key|string|", "from|int|0"}},
        OperationCase{"StaticNoParameters", "+$create() : Shape*", 1, true, "create", "Shape*", {}},
        OperationCase{"Destructor", "~Shape()", 0, false, "~Shape", "", {}},
        OperationCase{"PieceWithoutName", "make(: int)", 0, false, "make", "", {"__noName|int|"}},
        OperationCase{"NoDirectionKeyword", "f(in x : int)", 0, false, "f", "", {"in x|int|"}},
        OperationCase{"BracesNotRead", "g() : int {query}", 0, false, "g", "int", {}},
        OperationCase{"TwoWordName", "unsigned long count()", 0, false, "unsigned long count", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stereotype followed directly by the parameter list leaves no name, so the operation gets the
// same "__noName" that a nameless attribute gets.
TEST_F(LooseElements, OperationStereotypeAndEmptyName)
{
    MOperation operation("old");
    ASSERT_TRUE(ParseOperationText("<<create>> (x : int)", &operation));
    EXPECT_EQ(operation.m_stereotype, "create");
    EXPECT_EQ(operation.m_name, "__noName");
}

TEST_F(LooseElements, BlankLinesAndNullElementsChangeNothing)
{
    MAttribute attribute("a");
    MOperation operation("o");
    MParameter parameter("p");
    // A text of blanks and tabs counts as empty. The parser then returns false and the old name
    // stays, so a caller can tell a refused line from a parsed one.
    EXPECT_FALSE(ParseAttributeText("  \t", &attribute));
    EXPECT_FALSE(ParseOperationText("", &operation));
    EXPECT_FALSE(ParseParameterText(" ", &parameter));
    EXPECT_EQ(attribute.m_name, "a");
    EXPECT_EQ(operation.m_name, "o");
    EXPECT_EQ(parameter.m_name, "p");
    // The text is valid here, so the false result can only come from the null element.
    EXPECT_FALSE(ParseAttributeText("x", nullptr));
    EXPECT_FALSE(ParseTaggedValueText("x", nullptr));
    EXPECT_FALSE(ParseConstraintText("x", nullptr));
    EXPECT_FALSE(ParseStereotypeText("x", nullptr));
    EXPECT_FALSE(ParseDatatypeText("x", nullptr));
}

TEST_F(LooseElements, DialogParameterRow)
{
    MParameter parameter("p");
    parameter.m_direction = 2;
    // A parameter parsed alone falls back to the name "T", whereas a nameless piece inside an
    // operation line becomes "__noName". The text carries no direction, so the direction set
    // before the call must survive.
    ASSERT_TRUE(ParseParameterText(": int", &parameter));
    EXPECT_EQ(parameter.m_name, "T");
    EXPECT_EQ(parameter.m_typeText, "int");
    EXPECT_EQ(parameter.m_direction, 2);
    ASSERT_TRUE(ParseParameterText("count : long = a b", &parameter));
    EXPECT_EQ(parameter.m_name, "count");
    EXPECT_EQ(parameter.m_typeText, "long");
    EXPECT_EQ(parameter.m_valueText, "a b");
    // Without a colon the whole text is the name, even when it reads like a type.
    ASSERT_TRUE(ParseParameterText("unsigned long", &parameter));
    EXPECT_EQ(parameter.m_name, "unsigned long");
}

TEST_F(LooseElements, TaggedValueRows)
{
    MTaggedValue tag("old", "value");
    tag.SetShow(true);
    // Without an equals sign only the name is replaced; the value and the show flag keep what they
    // had.
    ASSERT_TRUE(ParseTaggedValueText("version", &tag));
    EXPECT_EQ(tag.GetName(), "version");
    EXPECT_EQ(tag.GetValue(), "value");
    EXPECT_TRUE(tag.GetShow());

    MTaggedValue shown("x", "");
    ASSERT_TRUE(ParseTaggedValueText("a = b  {show}", &shown));
    EXPECT_EQ(shown.GetName(), "a");
    EXPECT_EQ(shown.GetValue(), "b");
    EXPECT_TRUE(shown.GetShow());
    // "{show}" can switch the flag on, but leaving it out does not switch the flag off: the tag
    // was shown by the previous parse and remains so.
    ASSERT_TRUE(ParseTaggedValueText("a = c", &shown));
    EXPECT_TRUE(shown.GetShow());

    MTaggedValue address("x", "");
    // Colons and slashes after the equals sign are part of the value and do not end it.
    ASSERT_TRUE(ParseTaggedValueText("url = http://x.org/a", &address));
    EXPECT_EQ(address.GetValue(), "http://x.org/a");

    MTaggedValue blank("x", "v");
    // Unlike attribute, operation and parameter lines, a blank row is accepted here and empties
    // the name.
    ASSERT_TRUE(ParseTaggedValueText("   ", &blank));
    EXPECT_EQ(blank.GetName(), "");
}

TEST_F(LooseElements, ConstraintStereotypeAndDatatypeRows)
{
    MConstraint constraint("old");
    // The trailing "{show}" is cut off together with the blanks before it, leaving "x > 0". As
    // with tagged values, the next line without it keeps the flag set.
    ASSERT_TRUE(ParseConstraintText("x > 0  {show}", &constraint));
    EXPECT_EQ(constraint.m_valueText, "x > 0");
    EXPECT_TRUE(constraint.m_show);
    ASSERT_TRUE(ParseConstraintText("y", &constraint));
    EXPECT_EQ(constraint.m_valueText, "y");
    EXPECT_TRUE(constraint.m_show);

    MStereotype stereotype("old", 0);
    ASSERT_TRUE(ParseStereotypeText("entity", &stereotype));
    EXPECT_EQ(stereotype.m_name, "entity");
    MDatatype datatype("old");
    ASSERT_TRUE(ParseDatatypeText("Money", &datatype));
    EXPECT_EQ(datatype.m_name, "Money");
}

TEST(MemberTextSpacing, InsertsBlanksWhereTheScannerNeedsThem)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // A blank goes before a single colon, an equals sign and a closing parenthesis, but not after
    // them: "x:int=5" becomes "x :int =5". Doubled angle brackets are split in nested templates
    // and in stereotypes alike, while "::" and the "==" of an operator name stay whole.
    for (const Case& c : {Case{"x:int=5", "x :int =5"}, Case{"f(a)", "f(a )"},
                          Case{"map<int,vector<int>>", "map<int,vector<int> >"}, Case{"<<id>>k", "< <id> >k"},
                          Case{"a::b", "a::b"}, Case{"operator==(o)", "operator==(o )"}}) {
        wxString text = c.in;
        SpaceOutMemberText(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
    // The stereotype is cut out together with anything before it: "x<<s>>y" leaves only "y".
    wxString name = "x<<s>>y", stereotype;
    ExtractStereotypeText(name, stereotype);
    EXPECT_EQ(name, "y");
    EXPECT_EQ(stereotype, "s");
    // The stereotype variable still holds "s" from the call above, so this also checks that a text
    // without a stereotype empties it.
    name = "plain";
    ExtractStereotypeText(name, stereotype);
    EXPECT_EQ(name, "plain");
    EXPECT_EQ(stereotype, "");
}

// A model with a class whose members the parsers change.
class MemberTextInModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The new model is made current before it is initialised and before the class is added,
        // and the previous model is remembered for TearDown.
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
        m_class = new MClass(MKind::Class, "Order");
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // m_class without checking it.
        ASSERT_TRUE(m_model->GetRoot()->AddOwned(m_class, true));
    }
    void TearDown() override
    {
        // The model is destroyed before the previous one is made current again; after that the
        // current-model pointer no longer refers to the destroyed object.
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    // Created in SetUp and handed to the model's root, so the fixture does not delete it.
    MClass* m_class = nullptr;
};

TEST_F(MemberTextInModel, StereotypeIsCreatedOnceAndClearedByAPlainLine)
{
    auto* attribute = new MAttribute("a");
    ASSERT_TRUE(m_class->AddOwned(attribute, true));
    ASSERT_TRUE(ParseAttributeText("<<id>> key : long", attribute));
    EXPECT_EQ(attribute->m_stereotype, "id");
    EXPECT_NE(m_model->FindStereotypeUuid("id", MKind::Attribute), "");
    // Taken before the second parse: an equal uuid afterwards shows that the existing stereotype
    // was reused and not replaced by a new one of the same name.
    const wxString uuid = m_model->FindStereotypeUuid("id", MKind::Attribute);
    ASSERT_TRUE(ParseAttributeText("<<id>> key : long", attribute));
    EXPECT_EQ(m_model->FindStereotypeUuid("id", MKind::Attribute), uuid);
    // A line without a stereotype clears the one on the attribute, so the text is taken as the
    // full state of the member.
    ASSERT_TRUE(ParseAttributeText("key : long", attribute));
    EXPECT_EQ(attribute->m_stereotype, "");
}

TEST_F(MemberTextInModel, ReplacedParametersLeaveTheModel)
{
    auto* operation = new MOperation("f");
    ASSERT_TRUE(m_class->AddOwned(operation, true));
    ASSERT_TRUE(ParseOperationText("f(a : int, b : int)", operation));
    // The uuids are copied out because the second parse replaces the parameters they belong to.
    std::vector<wxString> oldUuids;
    for (const auto& p : operation->m_parameters) {
        m_model->RegisterElement(p.get());
        oldUuids.push_back(p->m_uuid);
        // Confirms that the lookup works before the replacement. Without this check, the null
        // results further down would prove nothing.
        ASSERT_NE(m_model->FindElement(p->m_uuid), nullptr);
    }
    ASSERT_TRUE(ParseOperationText("f(c : long)", operation));
    ASSERT_EQ(operation->m_parameters.size(), 1u);
    for (const wxString& uuid : oldUuids)
        EXPECT_EQ(m_model->FindElement(uuid), nullptr);
    // A parameter made by the parser inside a model must have a uuid, or it could not be looked
    // up.
    EXPECT_NE(operation->m_parameters[0]->m_uuid, "");
}

} // namespace
