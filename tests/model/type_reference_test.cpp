/*
 * Checks the link between an attribute and the class that is its type. The attribute holds the
 * type as written text, as a bare name and as a uuid, and the model keeps an index from each
 * type's uuid to its users. Renames go from the type into name and text, a refresh goes through
 * the index to the users' names, and the tests show which calls keep the index in step and which
 * leave it behind.
 */
#include "model/MAssociationEnd.h"
#include "model/MClass.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

class TypeReferences : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        type = new MClass(MKind::Class, "Item");
        ASSERT_TRUE(View("DesignView")->AddOwned(type, true));
        holder = new MClass(MKind::Class, "Holder");
        ASSERT_TRUE(View("DesignView")->AddOwned(holder, true));
        attribute = new MAttribute("items");
        attribute->m_typeText = "List<Item>*";
        attribute->m_typeName = "Item";
        holder->AddAttribute(attribute, true);
        attribute->SetTypeUuid(type->m_uuid, true);
    }
    // Returns a copy, so it has to be called again after a change. A type that has lost its last
    // user still has an entry, an empty list.
    std::optional<std::vector<MText>> Users() { return Model().TypeRefs().GetTypeReferences(type->m_uuid); }

    MClass* type = nullptr;
    MClass* holder = nullptr;
    MAttribute* attribute = nullptr;
};

TEST_F(TypeReferences, RenamedTypeIsCarriedIntoTheTypeText)
{
    ASSERT_TRUE(Users().has_value());
    EXPECT_EQ(*Users(), std::vector<MText>{attribute->m_uuid});
    // The name is replaced within the text, so the brackets and the star around it stay, and the
    // uuid still points to the same type.
    attribute->UpdateTypeName("Order");
    EXPECT_EQ(attribute->m_typeText, "List<Order>*");
    EXPECT_EQ(attribute->m_typeName, "Order");
    EXPECT_EQ(attribute->m_typeUuid, type->m_uuid);
}

// With "Item" absent from the text there is nothing to replace: the text stays as it is, while
// name, uuid and index entry are dropped.
TEST_F(TypeReferences, TypeTextWithoutTheNameLosesTheReference)
{
    attribute->m_typeText = "int";
    attribute->UpdateTypeName("Order");
    EXPECT_EQ(attribute->m_typeText, "int");
    EXPECT_TRUE(attribute->m_typeUuid.empty());
    EXPECT_TRUE(attribute->m_typeName.empty());
    EXPECT_TRUE(Users()->empty());
}

TEST_F(TypeReferences, SetTypeUuidMovesTheIndexEntry)
{
    MClass other(MKind::Class, "Other");
    attribute->SetTypeUuid(other.m_uuid, true);
    EXPECT_TRUE(Users()->empty());
    EXPECT_EQ(*Model().TypeRefs().GetTypeReferences(other.m_uuid),
              std::vector<MText>{attribute->m_uuid});
    // With false the field changes but the index does not, so the attribute stays listed under the
    // other type although its uuid is now empty.
    attribute->SetTypeUuid("", false);
    EXPECT_TRUE(attribute->m_typeUuid.empty());
    EXPECT_EQ(Model().TypeRefs().GetTypeReferences(other.m_uuid)->size(), 1u);
}

TEST_F(TypeReferences, WithoutAModelOnlyTheTypeNameIsCleared)
{
    NoModel none;
    attribute->UpdateTypeName("Order");
    EXPECT_EQ(attribute->m_typeText, "List<Item>*");
    EXPECT_TRUE(attribute->m_typeName.empty());
    // Without a model the call has no effect, and the attribute keeps the uuid from the set-up.
    attribute->SetTypeUuid("kv:x", true);
    EXPECT_EQ(attribute->m_typeUuid, type->m_uuid);
}

TEST_F(TypeReferences, AssociationEndsKeepTheirTypeText)
{
    MAssociationEnd end("role");
    end.m_typeText = "Item";
    end.m_typeName = "Item";
    end.m_typeUuid = type->m_uuid;
    end.UpdateTypeName("Order");
    EXPECT_EQ(end.m_typeText, "Item");
    EXPECT_TRUE(end.m_typeName.empty());
}

TEST_F(TypeReferences, RefreshTakesTheScopedNameOfTheType)
{
    auto* inner = new MClass(MKind::Class, "Inner");
    ASSERT_TRUE(type->AddOwned(inner, true));
    attribute->m_typeName.clear();
    // A field handed over is entered in the index like one that is copied.
    attribute->SetTypeUuid(MText(inner->m_uuid), true);
    ASSERT_TRUE(Model().TypeRefs().GetTypeReferences(inner->m_uuid).has_value());
    EXPECT_EQ(*Model().TypeRefs().GetTypeReferences(inner->m_uuid), std::vector<MText>{attribute->m_uuid});
    Model().UpdateTypeNames();
    EXPECT_EQ(attribute->m_typeName, "Item::Inner");
}

// The users listed under one type share its name, but a user whose type
// was changed without the index (still listed under the old type) takes the
// name of the type it names now; a user of a type the model lacks keeps its
// name, and an element whose type was set without the index is not a user.
TEST_F(TypeReferences, RefreshGivesEachUserTheNameOfTheTypeItNames)
{
    auto* second = new MAttribute("second");
    holder->AddAttribute(second, true);
    second->SetTypeUuid(type->m_uuid, true);
    auto* moved = new MAttribute("moved");
    holder->AddAttribute(moved, true);
    moved->SetTypeUuid(type->m_uuid, true);
    auto* order = new MClass(MKind::Class, "Order");
    ASSERT_TRUE(holder->AddOwned(order, true));
    // The field now names Order while the index still lists the attribute under Item, so the
    // refresh has to go by the field, not by the list it was found in.
    moved->SetTypeUuid(order->m_uuid, false);
    auto* lost = new MAttribute("lost");
    holder->AddAttribute(lost, true);
    lost->m_typeName = "Gone";
    lost->SetTypeUuid("kv:00000000-0000-4000-8000-000000000001", true);
    auto* unlisted = new MAttribute("unlisted");
    holder->AddAttribute(unlisted, true);
    unlisted->SetTypeUuid(type->m_uuid, false);
    attribute->m_typeName.clear();
    // The three are attribute, second and moved; lost is listed under its own type's uuid and
    // unlisted under none.
    ASSERT_EQ(Users()->size(), 3u);

    Model().UpdateTypeNames();
    EXPECT_EQ(attribute->m_typeName, "Item");
    EXPECT_EQ(second->m_typeName, "Item");
    EXPECT_EQ(moved->m_typeName, "Holder::Order");
    EXPECT_EQ(lost->m_typeName, "Gone");
    EXPECT_TRUE(unlisted->m_typeName.empty());
}

TEST_F(TypeReferences, ListCopyInTheModelUnregistersWhatItDeletes)
{
    // Copied first, because the list copy below deletes the attribute and its pointer must not be
    // used afterwards.
    const wxString uuid = attribute->m_uuid;
    ElementList source;
    source.emplace_back(new MAttribute("fresh"));
    MElement::CopyElementListInModel(source, holder->m_attributes, true);
    EXPECT_EQ(Model().FindElement(uuid), nullptr);
    ASSERT_EQ(holder->m_attributes.size(), 1u);
    EXPECT_EQ(holder->m_attributes[0]->m_name, "fresh");
    // The copy is in the list but not yet known to the model; AdoptList then registers it and sets
    // its owner.
    EXPECT_EQ(Model().FindElement(holder->m_attributes[0]->m_uuid), nullptr);
    holder->AdoptList(holder->m_attributes, false, true, nullptr);
    EXPECT_EQ(Model().FindElement(holder->m_attributes[0]->m_uuid), holder->m_attributes[0].get());
    EXPECT_EQ(holder->m_attributes[0]->m_ownerUuid, holder->m_uuid);
}

} // namespace
