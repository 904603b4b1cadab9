/*
 * Checks how type names given as text are taken apart and matched to model elements. The first
 * tests work on loose texts and classes: template arguments are split off, counted against a
 * class's parameters or turned into them, and scopes are removed or separated. The later tests
 * share a fixture that builds packages and classes in a model and then asks which element a name
 * means for a given class, language and import list. The last test follows a rename into the
 * elements that use the name.
 */
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDatatype.h"
#include "model/MGeneralization.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "ModelFixture.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

namespace {

using kvtest::ThePrompt;

// --- template texts ---

struct ArityCase
{
    const char* name;
    const char* typeText;
    int parameters; // of the class the text is matched against
    bool matches;
};

void PrintTo(const ArityCase& c, std::ostream* out)
{
    *out << c.typeText << " against " << c.parameters;
}

class TemplateArity : public ::testing::TestWithParam<ArityCase> {};

TEST_P(TemplateArity, ClassNeedsAtLeastAsManyParametersAsArguments)
{
    MClass cls(MKind::Class, "Map");
    for (int i = 0; i < GetParam().parameters; ++i)
        cls.AddParameter(new MParameter(wxString::Format("P%d", i)));
    wxString text = GetParam().typeText;
    // The call shortens text in place and returns the argument part, so "Map<K,V>" leaves "Map"
    // behind. The bare name can be checked after this line, not before it.
    const wxString args = MModel::SplitTemplateArgs(text);
    EXPECT_EQ(text, "Map");
    EXPECT_EQ(MModel::TemplateParamsMatch(&cls, args), GetParam().matches);
}

// Commas inside inner brackets do not count: "Map<A<B,C>>" has one argument and fits one
// parameter, while "Map<A<B>,C>" has two and does not. Empty brackets ask for one parameter, so
// "Map<>" fails against 0 and passes against 1, whereas plain "Map" asks for none. Surplus
// parameters are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateArity,
    ::testing::Values(ArityCase{"TwoForTwo", "Map<K,V>", 2, true},
                      ArityCase{"TwoForOne", "Map<K,V>", 1, false},
                      ArityCase{"TwoForThree", "Map<K,V>", 3, true},
                      ArityCase{"NoneForOne", "Map", 1, true},
                      ArityCase{"NoneForNone", "Map", 0, true},
                      ArityCase{"NestedCountsOnce", "Map<A<B,C>>", 1, true},
                      ArityCase{"NestedThenOther", "Map<A<B>,C>", 1, false},
                      ArityCase{"EmptyBrackets", "Map<>", 0, false},
                      ArityCase{"EmptyBracketsOne", "Map<>", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArgumentsCase
{
    const char* name;
    const char* args;
    std::vector<const char*> parameters; // empty: the element is left alone
};

void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
    *out << c.args;
}

class TemplateArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(TemplateArguments, BecomeTheTemplateParameters)
{
    MClass cls(MKind::Class, "Holder");
    // The earlier parameter shows whether the list is replaced or left alone: it must be gone
    // after "<X>&" and still be there after "<>".
    cls.AddParameter(new MParameter("old"));
    MModel::ParseTemplateArgs(&cls, GetParam().args);
    std::vector<wxString> names;
    for (const auto& parameter : cls.m_parameters)
        names.push_back(parameter->m_name);
    if (GetParam().parameters.empty()) {
        EXPECT_EQ(names, std::vector<wxString>{"old"});
        EXPECT_FALSE(cls.m_isTemplate);
        return;
    }
    EXPECT_EQ(names, std::vector<wxString>(GetParam().parameters.begin(),
                                           GetParam().parameters.end()));
    EXPECT_TRUE(cls.m_isTemplate);
    EXPECT_EQ(cls.m_parameters[0]->m_kind, MKind::Parameter);
}

// A comma separates at the outermost level alone, so "<A<B>,C>" gives "A<B>" and "C", while
// "<M<K,L<V>>>" stays one parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateArguments,
    ::testing::Values(ArgumentsCase{"BlankStaysWithTheNextArgument", "<T, U>", {"T", " U"}},
                      ArgumentsCase{"NestedArgumentsStayWhole", "<A<B>,C>", {"A<B>", "C"}},
                      ArgumentsCase{"DeeplyNested", "<M<K,L<V>>>", {"M<K,L<V>>"}},
                      ArgumentsCase{"TextAfterTheClosingBracketIsDropped", "<X>&", {"X"}},
                      ArgumentsCase{"EmptyBracketsChangeNothing", "<>", {}},
                      ArgumentsCase{"EmptyTextChangesNothing", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- scope texts ---

struct StripCase
{
    const char* scope;
    const char* name;
    const char* result;
};

// The last part of "java::util::List" counts as a name, not as scope, and a match may begin at a
// later part of the scope, so "util::List" loses "util::". The prefix also goes inside arguments,
// turning "util::Map<util::Key>" into "Map<Key>". With a foreign scope or an empty one the name
// comes back unchanged.
TEST(ScopeTexts, StripScopePrefixRemovesTheLongestLeadingScope)
{
    const StripCase cases[] = {
        {"java::util::List", "util::List", "List"},
        {"java::util::", "java::util::Map", "Map"},
        {"java::util::", "util::Map<util::Key>", "Map<Key>"},
        {"java::util::", "other::Map", "other::Map"},
        {"", "util::List", "util::List"},
        {"a::b", "", ""},
    };
    for (const StripCase& c : cases)
        EXPECT_EQ(StripScopePrefix(c.scope, c.name), c.result) << c.scope << " / " << c.name;
}

struct SplitCase
{
    const char* typeName;
    const char* enclosing;
    const char* scope;
    const char* name;
};

// Separators inside the arguments are ignored, so "Map<a::B>" has no scope. The enclosing scope is
// taken off just in the row that has arguments: within "ns", "ns::a::C<x::Y>" gives "a", but
// "ns::a::C" keeps "ns::a".
TEST(ScopeTexts, SplitScopedNameLooksForTheScopeBeforeTheArguments)
{
    const SplitCase cases[] = {
        {"a::b::C", "", "a::b", "C"},
        {"C", "", "", "C"},
        {"Map<a::B>", "", "", "Map<a::B>"},
        {"x::Map<a::B>", "", "x", "Map<a::B>"},
        {"ns::a::C<x::Y>", "ns", "a", "C<x::Y>"},
        {"ns::a::C", "ns", "ns::a", "C"},
    };
    for (const SplitCase& c : cases) {
        // Filled beforehand, so that a name without a scope, such as "C", passes only if the call
        // clears the output.
        wxString scope = "stale";
        wxString name;
        MModel::SplitScopedName(c.typeName, c.enclosing, scope, name);
        EXPECT_EQ(scope, c.scope) << c.typeName;
        EXPECT_EQ(name, c.name) << c.typeName;
    }
}

// --- resolving type names ---

class TypeResolution : public ModelFixture
{
protected:
    // Asking for the same path again yields the same package, so a test can add more classes to
    // it. The check is an EXPECT because the ASSERT macros return without a value and do not
    // compile in a function that returns a pointer.
    MPackage* Package(const wxString& path)
    {
        MPackage* package = Model().MakePackagePath(path, View("DesignView"), 0);
        EXPECT_NE(package, nullptr) << path;
        return package;
    }
    MClass* AddClass(const wxString& name, MContainer* owner, int parameters = 0)
    {
        auto* cls = new MClass(MKind::Class, name);
        for (int i = 0; i < parameters; ++i)
            cls->AddParameter(new MParameter(wxString::Format("P%d", i)));
        EXPECT_TRUE(owner->AddOwned(cls, true));
        return cls;
    }
    // Language 2 goes with the test that sets a class's "import" value, and 1 with the test that
    // sets "using".
    MElement* Resolve(const MElement* cls, const wxString& type, int language = 2,
                      const wxString& imports = wxString())
    {
        return Model().ResolveTypeName(cls, language, type, imports);
    }
};

TEST_F(TypeResolution, QualifiedNamesLeaveOutDesignViewOnly)
{
    MClass* inDesign = AddClass("Cart", Package("Shop"));
    auto* shop = new MPackage("Shop");
    ASSERT_TRUE(View("UseCaseView")->AddOwned(shop, true));
    MClass* inUseCases = AddClass("Cart", shop);
    EXPECT_EQ(Model().GetQualifiedName(inDesign, false), "Shop::Cart");
    EXPECT_EQ(Model().GetQualifiedName(inUseCases, false), "UseCaseView::Shop::Cart");
    EXPECT_EQ(Model().FindClassByQualifiedName("UseCaseView::Shop::Cart"), inUseCases);
    // Both qualified names end in "Shop::Cart", yet the class in DesignView is expected. A suffix
    // has to begin at a whole part of the name, so "hop::Cart" finds nothing.
    EXPECT_EQ(Model().FindClassBySuffix("Shop::Cart", ""), inDesign);
    EXPECT_EQ(Model().FindClassBySuffix("hop::Cart", ""), nullptr);
}

TEST_F(TypeResolution, DatatypeIsPreferredOverAClassOfTheSameName)
{
    MClass* client = AddClass("Client", View("DesignView"));
    AddClass("int", View("DesignView"));
    MDatatype* type = View("DesignView")->NewDatatype("int", wxString(), true);
    EXPECT_EQ(Resolve(client, "int"), type);
}

TEST_F(TypeResolution, ArgumentsChooseTheTemplateWithEnoughParameters)
{
    MPackage* package = Package("coll");
    MClass* client = AddClass("Client", package);
    MClass* single = AddClass("Map", package, 1);
    MClass* pair = AddClass("Map", package, 2);
    EXPECT_EQ(Resolve(client, "Map<K,V>"), pair);
    // Both templates have enough parameters for one argument or none, and the one with fewer,
    // added first, is expected. Three arguments exceed both, which gives null and not the nearest
    // template.
    EXPECT_EQ(Resolve(client, "Map<K>"), single);
    EXPECT_EQ(Resolve(client, "Map"), single);
    EXPECT_EQ(Resolve(client, "Map<A,B,C>"), nullptr);
}

TEST_F(TypeResolution, JavaImportsFindTheImportedClassBeforeOthersOfTheName)
{
    // Created before the imported class, so a search that took the first "List" in order of
    // creation would fail here.
    MClass* elsewhere = AddClass("List", Package("other"));
    MClass* imported = AddClass("List", Package("java::util"));
    MClass* string = AddClass("String", Package("java::lang"));
    MClass* client = AddClass("Client", Package("a::b"));
    client->SetTaggedValue("import", "java::util::*");
    EXPECT_EQ(imported->GetQualifiedName(), "java::util::List");
    EXPECT_EQ(Resolve(client, "List"), imported);
    // java::lang is imported without being named.
    EXPECT_EQ(Resolve(client, "String"), string);
    // The caller's own list is searched as well.
    MClass* plain = AddClass("Plain", Package("a::b"));
    EXPECT_EQ(Resolve(plain, "List", 2, "other::*"), elsewhere);
    EXPECT_EQ(Resolve(plain, "Missing"), nullptr);
}

TEST_F(TypeResolution, CppUsingDirectiveNamesANamespace)
{
    MClass* string = AddClass("string", Package("lib"));
    // The class lies in package lib but answers to std::string, so the directive has to be matched
    // with the namespace and not with the package path.
    string->SetNamespace("std");
    MClass* client = AddClass("Client", Package("app"));
    client->SetTaggedValue("using", "std");
    EXPECT_EQ(Resolve(client, "string", 1), string);
    // The same without the directive: only the namespaced name finds it.
    MClass* other = AddClass("Other", Package("app"));
    EXPECT_EQ(Resolve(other, "string", 1), nullptr);
    EXPECT_EQ(Resolve(other, "std::string", 1), string);
}

TEST_F(TypeResolution, NestedAndRelatedClasses)
{
    MPackage* package = Package("shop");
    MClass* outer = AddClass("Order", package);
    MClass* inner = AddClass("Line", outer);
    MClass* sibling = AddClass("Item", package);
    EXPECT_EQ(Resolve(outer, "Line"), inner);
    EXPECT_EQ(Resolve(inner, "Item"), sibling);
    EXPECT_EQ(Model().FindOutermostClass(inner), outer);
    EXPECT_EQ(Model().FindOutermostClass(outer), nullptr);

    MClass* base = AddClass("Base", Package("lib"));
    auto* generalization = new MGeneralization(MKind::Generalization, "");
    // The ends are linked by uuid, from the derived class to the base. Item and Base lie in
    // different packages and Item has no "using" value, so this link is what connects them.
    generalization->m_sourceUuid = sibling->m_uuid;
    generalization->m_targetUuid = base->m_uuid;
    ASSERT_TRUE(package->AddOwned(generalization, true));
    EXPECT_EQ(Resolve(sibling, "Base", 1), base);
}

TEST_F(TypeResolution, PackagePathIsMadeOnceAndFoundAfterwards)
{
    MPackage* c = Model().MakePackagePath("a::b::c", nullptr, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_name, "c");
    EXPECT_EQ(c->GetQualifiedName(), "a::b::c");
    MPackage* a = Model().FindSubPackage(View("DesignView"), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_members.size(), 1u);
    // The second call walks the existing packages: it returns the same c, and a still has one
    // member.
    EXPECT_EQ(Model().MakePackagePath("a::b::c", nullptr, 0), c);
    EXPECT_EQ(a->m_members.size(), 1u);
    EXPECT_EQ(Model().MakePackagePath("", c, 0), c);
    EXPECT_EQ(Model().MakePackagePath("x", c, 51), nullptr);

    // The code-import target replaces DesignView as the start.
    Model().SetCodeImportTarget(View("ImplView")->m_uuid);
    MPackage* imported = Model().MakePackagePath("v1.2", nullptr, 0);
    // Reset before the ASSERT below, which leaves the test on failure and would skip this line.
    Model().SetCodeImportTarget(wxString());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->m_name, "v1.2");
    EXPECT_EQ(imported->m_ownerUuid, View("ImplView")->m_uuid);
}

TEST_F(TypeResolution, ReadOnlyPackageStopsThePathWithAMessage)
{
    MPackage* b = Model().MakePackagePath("a::b", nullptr, 0);
    ASSERT_NE(b, nullptr);
    b->m_managed = true;
    b->m_readOnly = true;
    // Has to be announced before the call that raises it. The message names the package that
    // refused, a::b, not the longer path asked for.
    ThePrompt().ExpectMessage("Cannot modify read-only package!\nPackage: a::b", "Rejected");
    EXPECT_EQ(Model().MakePackagePath("a::b::c", nullptr, 0), nullptr);
    EXPECT_TRUE(b->m_members.empty());
}

// --- renames carried into users ---

TEST_F(TypeResolution, DatatypeAndStereotypeRenamesReachTheirUsers)
{
    MPackage* design = View("DesignView");
    MDatatype* money = design->NewDatatype("money", wxString(), true);
    MClass* cls = AddClass("Account", design);
    auto* balance = new MAttribute("balance");
    // The text keeps the pointer sign while the name is bare, so the rename has to replace part of
    // the text: "money*" becomes "cash*".
    balance->m_typeText = "money*";
    balance->m_typeName = "money";
    balance->SetTypeUuid(money->m_uuid, true);
    cls->AddAttribute(balance, true);
    cls->m_stereotype = "entity";

    MDatatype renamed("cash");
    Model().ReplaceTypeName(money, &renamed);
    EXPECT_EQ(balance->m_typeText, "cash*");

    MStereotype before("entity", MKind::Class);
    MStereotype after("record", MKind::Class);
    MStereotype elsewhere("record", MKind::Component);
    // This replacement is for another kind of element, so the class keeps its stereotype. The
    // check has to come first, while the class still says "entity".
    Model().ReplaceStereotypeName(&before, &elsewhere);
    EXPECT_EQ(cls->m_stereotype, "entity");
    Model().ReplaceStereotypeName(&before, &after);
    EXPECT_EQ(cls->m_stereotype, "record");
}

} // namespace
