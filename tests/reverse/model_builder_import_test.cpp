// What an import makes of declarations whose meaning the model says with
// flags and relationships rather than with type texts: constant variables,
// enum literals, and members that link to other classes of the model.

#include "BuilderFixture.h"

#include "model/MAttribute.h"

namespace {

struct ConstCase
{
    // Serves both as the C++ source line inside the class and as the label of the row in failure
    // messages.
    const char* declaration;
    const char* type;
    bool readOnly;
};

void PrintTo(const ConstCase& c, std::ostream* os) { *os << c.declaration; }

// Joins the import fixture with a parameter source, so each row runs with a freshly set up
// fixture.
class ConstDeclarations : public BuilderFixture, public ::testing::WithParamInterface<ConstCase> {};

TEST_P(ConstDeclarations, ReadOnlyOnlyWhenTheVariableItselfIsConstant)
{
    SetLanguage(1);
    // The declaration is wrapped in a class of its own, so the single attribute of K is the one
    // that the row describes.
    Records records = ParseCpp(wxString("class K {\n") + GetParam().declaration + "\n};\n");
    Import(DesignView(), records);
    MClass* k = FindClass("K");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->m_attributes.size(), 1u);
    const MAttribute* attribute = k->AttributeAt(0);
    EXPECT_EQ(attribute->m_typeText, GetParam().type);
    EXPECT_EQ(attribute->m_changeability == 1, GetParam().readOnly);
}

// What counts is whether the variable itself can change. In "const char* p" the pointer may be
// reassigned, so const stays in the type and the flag is off. In "char* const p" the pointer is
// fixed, so the flag is on and the text still shows "char*const". A plain "const int" or "int
// const" moves const wholly into the flag and leaves "int". The star inside "map<int, char*>" does
// not make the variable a pointer, and the name "constant" is not mistaken for the keyword.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstDeclarations,
    ::testing::Values(ConstCase{"const char* p;", "const char*", false},
                      ConstCase{"char* const p;", "char*const", true},
                      ConstCase{"const char* const p;", "const char*const", true},
                      ConstCase{"static const int n = 5;", "int", true},
                      ConstCase{"const int n;", "int", true},
                      ConstCase{"int const n;", "int", true},
                      ConstCase{"const std::map<int, char*> m;", "std::map<int,char*>", true},
                      ConstCase{"const Item& item;", "const Item&", false},
                      ConstCase{"int constant;", "int", false}));

TEST_F(BuilderFixture, StaticConstKeepsItsStaticFlagAndLosesConstFromItsType)
{
    SetLanguage(1);
    Records records = ParseCpp("class K { private: static const int most = 5; };\n");
    Import(DesignView(), records);
    const MAttribute* most = FindClass("K")->AttributeAt(0);
    EXPECT_EQ(most->m_typeText, "int");
    // Static and const are taken out of the type text and kept apart: scope 1 for static,
    // changeability 1 for const, and visibility 3 for the private section.
    EXPECT_EQ(most->m_ownerScope, 1);
    EXPECT_EQ(most->m_changeability, 1);
    EXPECT_EQ(most->m_visibility, 3);
}

struct EnumCase
{
    const char* name;
    // 1 selects the C++ parser and 2 the Java parser; the same number is passed to SetLanguage.
    int language;
    const char* source;
};

void PrintTo(const EnumCase& c, std::ostream* os) { *os << c.name; }

class EnumLiterals : public BuilderFixture, public ::testing::WithParamInterface<EnumCase> {};

TEST_P(EnumLiterals, AreTypedByTheirEnumAndPublic)
{
    SetLanguage(GetParam().language);
    Records records = GetParam().language == 1 ? ParseCpp(GetParam().source) : ParseJava(GetParam().source);
    Import(DesignView(), records);
    MClass* color = FindClass("Color");
    ASSERT_NE(color, nullptr);
    // At least two and not exactly two: the Java row has a third attribute, the enum's own field.
    ASSERT_GE(color->m_attributes.size(), 2u);
    // Both sources declare their two literals first, so indexes 0 and 1 are literals in either
    // language.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(color->AttributeAt(i)->m_typeText, "Color") << i;
        EXPECT_EQ(color->AttributeAt(i)->m_visibility, 1) << i;
    }
    // A Java enum's own field stays what it was declared.
    if (color->m_attributes.size() == 3) {
        EXPECT_EQ(color->AttributeAt(2)->m_typeText, "int");
        EXPECT_EQ(color->AttributeAt(2)->m_visibility, 3);
    }
}

// Neither the value in "Green = 5" nor the constructor arguments in "RED(1)" may disturb the
// literals' type or visibility.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumLiterals,
    ::testing::Values(EnumCase{"Cpp", 1, "enum Color { Red, Green = 5 };\n"},
                      EnumCase{"Java", 2, "enum Color { RED(1), GREEN(2); private int code; }\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The associations below the class as "near end -- far end" with each end's
// class, role, multiplicity and navigability.
wxString Associations(MModel& model, const MClass& cls)
{
    // A class with one pointer member yields, for example, "Order:[] -- Customer:buyer[1]>": the
    // near end has no role or multiplicity and is not navigable, the far end has all three.
    wxString out;
    for (const wxString uuid : cls.m_links) {
        // The links of a class can be of other kinds, such as generalizations. The cast gives null
        // for those and for a uuid that is not found, and both are skipped.
        auto* association = dynamic_cast<MAssociation*>(model.FindElement(uuid));
        if (!association)
            continue;
        const auto end = [&](const MAssociationEnd& e) {
            const MElement* type = model.FindElement(e.m_typeUuid);
            return (type ? type->m_name : wxString("?")) + ":" + e.m_name + "[" + e.m_multiplicity + "]" +
                   (e.m_navigable ? ">" : "");
        };
        // Both branches are members of the association, so the reference binds to the end itself
        // and not to a copy. The address comparison for the far end relies on that; with a copy it
        // would pick the wrong end.
        const MAssociationEnd& near = association->m_end1.m_typeUuid == cls.m_uuid ? association->m_end1
                                                                                    : association->m_end2;
        const MAssociationEnd& far = &near == &association->m_end1 ? association->m_end2 : association->m_end1;
        out += (out.empty() ? "" : "; ") + end(near) + " -- " + end(far);
    }
    return out;
}

struct LinkCase
{
    const char* name;
    int language;
    const char* source;
    // Attributes left on Order, then the associations of Order.
    const char* attributes;
    // Compared as one string, so the order of the associations matters as well as their content.
    const char* associations;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinksOnImport : public BuilderFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinksOnImport, MembersThatReferToModelClassesBecomeAssociations)
{
    const LinkCase& c = GetParam();
    SetLanguage(c.language);
    // Turning members into associations belongs to the import options. The last test of this file
    // leaves out this call and expects the attribute to stay.
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    Records records = c.language == 1 ? ParseCpp(c.source) : ParseJava(c.source);
    ImportAndResolve(DesignView(), records);
    MClass* order = FindClass("Order");
    ASSERT_NE(order, nullptr);
    wxString attributes;
    for (size_t i = 0; i < order->m_attributes.size(); ++i)
        attributes += (i ? "," : "") + order->AttributeAt(i)->m_name;
    EXPECT_EQ(std::string(attributes.utf8_str()), c.attributes);
    EXPECT_EQ(std::string(Associations(Model(), *order).utf8_str()), c.associations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinksOnImport,
    ::testing::Values(
        LinkCase{"CppPointerAndList", 1,
                 "class Customer { };\nclass Item { };\n"
                 "class Order { public: Customer * m_buyer; list<Item*> * m_items; Item m_sample; "
                 "int m_count; static Item* s_last; };\n",
                 "sample,count,s_last",
                 "Order:[] -- Customer:buyer[1]>; Order:[] -- Item:items[*]>"},
        LinkCase{"CppBothWaysIsOneAssociation", 1,
                 "class Item;\nclass Order { public: std::vector<Item*> m_items; };\n"
                 "class Item { public: Order* m_order; };\n",
                 "", "Order:order[1]> -- Item:items[*]>"},
        LinkCase{"CppUnknownTypesStayAttributes", 1,
                 "class Order { public: Widget* m_widget; list<int>* m_numbers; };\n",
                 "widget,numbers", ""},
        LinkCase{"JavaReferencesAndCollections", 2,
                 "class Customer { }\nclass Item { Order owner; }\nenum Color { RED }\n"
                 "class Order { Customer buyer; java.util.List<Item> items; Item[] spares; Color color; "
                 "String note; }\n",
                 "color,note",
                 "Order:owner[1]> -- Item:items[*]>; Order:[] -- Customer:buyer[1]>; "
                 "Order:[] -- Item:spares[*]>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderFixture, AnalysisLeavesAttributesOfClassTypeAlone)
{
    SetLanguage(1);
    Records records = ParseCpp("class Customer { };\nclass Order { public: Customer* m_buyer; };\n");
    ImportAndResolve(DesignView(), records);
    MClass* order = FindClass("Order");
    // The model does contain Customer, so the attribute stays because of the options and not
    // because its class is unknown.
    ASSERT_EQ(order->m_attributes.size(), 1u);
    EXPECT_EQ(Associations(Model(), *order), "");
}

} // namespace
