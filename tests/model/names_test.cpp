/*
 * Checks how elements are named within a model: numbering among siblings, qualified, scoped and
 * unambiguous forms, and the namespace, import and visibility data kept beside the name. Most
 * tests build a small tree under one of the fixture's views with the Add helpers, then rename
 * elements or ask for a name form. The parameterized cases call MakeUniqueName directly, while two
 * tests work on elements without the fixture's model.
 */
#include "model/MClass.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

class Names : public ModelFixture
{
protected:
    template <typename T>
    T* Add(T* element, MContainer* owner)
    {
        // A refused element is only recorded as a failure here; the pointer is still returned and
        // the test goes on.
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    MClass* AddClass(const wxString& name, MContainer* owner)
    {
        return Add(new MClass(MKind::Class, name), owner);
    }
};

TEST_F(Names, SiblingClassesGetNumberedNames)
{
    MPackage* design = View("DesignView");
    AddClass("Order", design);
    // The class starts as "tmp" so that SetName has a real change to make and meets the sibling
    // already called "Order".
    MClass* second = AddClass("tmp", design);
    second->SetName("Order");
    EXPECT_EQ(second->m_name, "Order1");
    MClass* third = AddClass("tmp", design);
    // "Order" and "Order1" are taken by now, so the largest number found is 1 and the result is
    // "Order2".
    third->SetName("Order");
    EXPECT_EQ(third->m_name, "Order2");
    // With true as second argument the name is taken as given, even though the first class already
    // has it.
    third->SetName("Order", true);
    EXPECT_EQ(third->m_name, "Order");
    MClass* templated = AddClass("tmp", design);
    // A template class may share its name with siblings, so no number is added although "Order" is
    // in use.
    templated->m_isTemplate = true;
    templated->SetName("Order");
    EXPECT_EQ(templated->m_name, "Order");
    // Setting the current name again changes nothing.
    second->SetName("Order1");
    EXPECT_EQ(second->m_name, "Order1");
    second->SetName("#");
    EXPECT_EQ(second->m_name, "#");
}

TEST_F(Names, NotesMayShareANameWithTheirSiblings)
{
    MPackage* design = View("DesignView");
    Add(new MNote("remark"), design);
    MNote* other = Add(new MNote("x"), design);
    other->SetName("remark");
    EXPECT_EQ(other->m_name, "remark");
}

struct UniqueCase
{
    std::vector<const char*> siblings;
    const char* name;
    const char* result;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const UniqueCase& c, std::ostream* out)
{
    *out << c.name << " among " << c.siblings.size();
}

class UniqueNames : public ModelFixture, public ::testing::WithParamInterface<UniqueCase> {};

TEST_P(UniqueNames, NumberAfterTheLargestFound)
{
    MPackage* design = View("DesignView");
    for (const char* sibling : GetParam().siblings) {
        auto* cls = new MClass(MKind::Class, sibling);
        ASSERT_TRUE(design->AddOwned(cls, true));
    }
    // Unlike SetName, this call only computes a name; no element is renamed or added by the test.
    EXPECT_EQ(Model().MakeUniqueName(GetParam().name, design->m_uuid, MKind::Class, nullptr),
              wxString(GetParam().result));
}

// A free name comes back unchanged, even beside "Class1" and "Class2". A taken one gets the
// largest numeric suffix plus one: "Order+4" counts as 4 and gives "Order5", while "Order-3",
// "Order7x" and "Order_c" do not count. A suffix too big for a signed 64-bit number is ignored,
// and so is the largest such number, since adding one would overflow; one below it still works. An
// empty name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueNames,
    ::testing::Values(UniqueCase{{"Class", "Class2"}, "Class", "Class3"},
                      UniqueCase{{"Class"}, "Class", "Class1"},
                      UniqueCase{{"Class1", "Class2"}, "Class", "Class"},
                      UniqueCase{{"Order", "Order-3", "Order7x"}, "Order", "Order1"},
                      UniqueCase{{"Order", "Order_c"}, "Order", "Order1"},
                      UniqueCase{{"Order", "Order+4"}, "Order", "Order5"},
                      UniqueCase{{"Order", "Order99999999999999999999"}, "Order", "Order1"},
                      UniqueCase{{"Order", "Order9223372036854775807"}, "Order", "Order1"},
                      UniqueCase{{"Order", "Order9223372036854775806"}, "Order",
                                 "Order9223372036854775807"},
                      UniqueCase{{}, "Order", "Order"},
                      UniqueCase{{"A"}, "", ""}));

TEST_F(Names, KindFilterLimitsTheSiblings)
{
    MPackage* design = View("DesignView");
    AddClass("Main", design);
    // The only sibling is a class, so filtering by diagram or package finds no clash. Kind 0 does
    // not filter and yields "Main1", and an owner id that is not in the model has no siblings to
    // clash with.
    EXPECT_EQ(Model().MakeUniqueName("Main", design->m_uuid, MKind::Diagram, nullptr), "Main");
    EXPECT_EQ(Model().MakeUniqueName("Main", design->m_uuid, MKind::Package, nullptr), "Main");
    EXPECT_EQ(Model().MakeUniqueName("Main", design->m_uuid, 0, nullptr), "Main1");
    EXPECT_EQ(Model().MakeUniqueName("Main", "kv:missing", 0, nullptr), "Main");
}

TEST_F(Names, QualifiedAndScopedNames)
{
    MPackage* design = View("DesignView");
    auto* shop = Add(new MPackage("Shop"), design);
    MClass* cart = AddClass("Cart", shop);
    MClass* inner = AddClass("Line", cart);
    MClass* top = AddClass("Top", design);
    MClass* atRoot = AddClass("Loose", Root());
    MClass* useCase = AddClass("Actorish", View("UseCaseView"));
    // DesignView is left out of qualified names, whereas UseCaseView and the root are spelled out.
    // Scoped names begin at the outermost owning class, so the package "Shop" drops out of
    // "Cart::Line".
    EXPECT_EQ(top->GetQualifiedName(), "Top");
    EXPECT_EQ(cart->GetQualifiedName(), "Shop::Cart");
    EXPECT_EQ(inner->GetQualifiedName(), "Shop::Cart::Line");
    EXPECT_EQ(useCase->GetQualifiedName(), "UseCaseView::Actorish");
    EXPECT_EQ(atRoot->GetQualifiedName(), "root::Loose");
    EXPECT_EQ(shop->GetQualifiedName(), "Shop");
    EXPECT_EQ(inner->GetScopedName(), "Cart::Line");
    EXPECT_EQ(cart->GetScopedName(), "Cart");
    EXPECT_EQ(ElementScopedName(*inner), "Cart::Line");
}

TEST_F(Names, UnambiguousNameFallsBackToTheQualifiedName)
{
    MPackage* design = View("DesignView");
    auto* a = Add(new MPackage("A"), design);
    auto* b = Add(new MPackage("B"), design);
    MClass* first = AddClass("Same", a);
    AddClass("Same", b);
    MClass* unique = AddClass("Only", a);
    // "Same" exists in both packages, so the short form would not tell them apart; "Only" occurs
    // once and needs no qualifier.
    EXPECT_EQ(first->GetUnambiguousName(), "A::Same");
    EXPECT_EQ(unique->GetUnambiguousName(), "Only");
    auto* collaboration = Add(new MClass(MKind::Class, "Holder"), design);
    auto* object = new MObject("");
    object->m_classUuid = unique->m_uuid;
    // Objects live in collaborations; this only needs an owner for the name.
    object->m_ownerUuid = collaboration->m_uuid;
    // The owner's name and the separator are still written when the object's own name is empty.
    EXPECT_EQ(object->GetUnambiguousName(), "Holder::");
    // Without a name of its own an object goes by its classifier's name.
    object->m_ownerUuid.clear();
    EXPECT_EQ(object->GetUnambiguousName(), "Only");
    object->m_classUuid.clear();
    EXPECT_EQ(object->GetUnambiguousName(), "''");
    // The object was never passed to AddOwned, only given an owner id, so the test has to free it.
    delete object;
}

TEST(NamesWithoutModel, NameFormsSayError)
{
    NoModel none;
    MClass cls(MKind::Class, "A");
    EXPECT_EQ(cls.GetScopedName(), "ERR::A");
    EXPECT_EQ(cls.GetQualifiedName(), "ERR::A");
    cls.SetName("B");
    EXPECT_EQ(cls.m_name, "B");
}

TEST_F(Names, NamespaceIsStoredShownAndInheritedOneLevel)
{
    MClass* cls = AddClass("C", View("DesignView"));
    // The dot is turned into "::" before the value is stored in the tag.
    cls->SetNamespace("my.app");
    ASSERT_NE(cls->FindTaggedValue("namespace"), nullptr);
    EXPECT_EQ(cls->FindTaggedValue("namespace")->m_value, "my::app");
    EXPECT_TRUE(cls->FindTaggedValue("namespace")->m_show);
    auto* attribute = new MAttribute("a");
    cls->AddAttribute(attribute, true);
    EXPECT_EQ(attribute->GetNamespace(), "my::app");
    EXPECT_EQ(cls->GetNamespacedName(), "my::app::C");
    // An empty namespace removes the tag altogether, and the attribute, which reads its class's
    // value, then reports none as well.
    cls->SetNamespace("");
    EXPECT_EQ(cls->FindTaggedValue("namespace"), nullptr);
    EXPECT_EQ(attribute->GetNamespace(), "");
}

TEST_F(Names, ImportsAreAppendedOnce)
{
    MClass* cls = AddClass("C", View("DesignView"));
    cls->SetImports("java.util.*");
    cls->AddImport("java.io.File");
    EXPECT_EQ(cls->GetImports(), "java.util.*;java.io.File");
    // Neither a repeated import nor an empty one may change the list.
    cls->AddImport("java.io.File");
    cls->AddImport("");
    EXPECT_EQ(cls->GetImports(), "java.util.*;java.io.File");
    // Entries are split at the semicolon without trimming, so the second one keeps its leading
    // space and matches only when asked for with that space.
    cls->SetImports("a; java.io.File");
    EXPECT_FALSE(cls->ImportListContains("import", "java.io.File"));
    EXPECT_TRUE(cls->ImportListContains("import", " java.io.File"));
    cls->SetImports("");
    EXPECT_EQ(cls->FindTaggedValue("import"), nullptr);
    // An inner class takes no imports of its own.
    MClass* inner = AddClass("Inner", cls);
    inner->AddImport("x.Y");
    EXPECT_EQ(inner->GetImports(), "");
}

TEST(VisibilitySigns, ReadAndWritten)
{
    MNote note("n");
    // The index is the visibility value. 0 and 5 both have no sign, 5 being one past the last
    // value that has one.
    const char* signs[] = {"", "+", "#", "-", "~", ""};
    for (unsigned char v = 0; v <= 5; ++v) {
        note.m_visibility = v;
        EXPECT_EQ(note.GetVisibilitySign(), wxString(signs[v])) << int(v);
    }
    // Only 1 to 4 can be read back, because the empty sign belongs to more than one value.
    // Resetting to 0 first keeps an earlier round from hiding a failed read.
    for (unsigned char v = 1; v <= 4; ++v) {
        note.m_visibility = 0;
        note.SetVisibilityFromSign(signs[v]);
        EXPECT_EQ(note.m_visibility, v);
    }
    // The loop left the visibility at 4, and an unknown sign must not disturb it.
    note.SetVisibilityFromSign("$");
    EXPECT_EQ(note.m_visibility, 4);
}

} // namespace
