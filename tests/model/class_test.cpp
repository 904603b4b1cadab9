/*
 * Checks classes and their members: how a stereotype and a kind affect each other, how attributes
 * and operations are added, removed, cloned and given new identities, and how inherited operations
 * are collected. The fixture puts classes and relationships into the design view of a model,
 * because inheritance is found through relationships that name their two classes by uuid. Several
 * tests also look members up in the model, to tell a registered member from a clone that merely
 * has the same uuid.
 */
#include "model/MClass.h"
#include "model/MComponent.h"
#include "model/MGeneralization.h"
#include "model/MStereotype.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassKinds, StereotypeInterfaceDecidesTheKind)
{
    // The match is exact: "interface" makes the class an interface, while "Interface" is an
    // ordinary stereotype and turns it back into a class. It works the other way too, since an
    // element made as an interface gets the stereotype. A component keeps its kind and just stores
    // the text.
    MClass cls(MKind::Class, "C");
    cls.SetStereotype("interface");
    EXPECT_EQ(cls.m_kind, MKind::Interface);
    cls.SetStereotype("Interface");
    EXPECT_EQ(cls.m_kind, MKind::Class);
    MClass interface(MKind::Interface, "I");
    EXPECT_EQ(interface.m_stereotype, "interface");
    std::unique_ptr<MElement> clone(interface.Clone());
    EXPECT_EQ(clone->m_kind, MKind::Interface);
    EXPECT_EQ(clone->m_stereotype, "interface");
    MComponent component("K");
    component.SetStereotype("interface");
    EXPECT_EQ(component.m_kind, MKind::Component);
    EXPECT_EQ(component.m_stereotype, "interface");
}

TEST(ClassKinds, StereotypeUsesItsNameAsUuidAndFoldsItsBaseKind)
{
    // Related kinds share one base kind: Interface is stored as Class and ObjectFlow as
    // ControlFlow, both in the constructor and in SetBaseKind.
    MStereotype entity("entity", MKind::Interface);
    EXPECT_EQ(entity.m_uuid, "entity");
    EXPECT_EQ(entity.m_baseKind, MKind::Class);
    entity.SetBaseKind(MKind::ObjectFlow);
    EXPECT_EQ(entity.m_baseKind, MKind::ControlFlow);
    EXPECT_EQ(entity.GetDisplayText(false), "entity");
}

class ClassMembers : public ModelFixture
{
protected:
    // A component needs its own class, so the kind decides which constructor runs. The element is
    // added to the view before it is returned, and the tests do not delete the pointer.
    MClass* AddClass(const wxString& name, MElementKind kind = MKind::Class)
    {
        auto* cls = kind == MKind::Component ? new MComponent(name) : new MClass(kind, name);
        EXPECT_TRUE(View("DesignView")->AddOwned(cls, true));
        return cls;
    }
    MOperation* AddOperation(MClass* cls, const wxString& name)
    {
        auto* operation = new MOperation(name);
        cls->AddOperation(operation, true);
        return operation;
    }
    // A generalization (or realization) from `special` to `general`.
    void Specialize(MClass* special, MClass* general, MElementKind kind = MKind::Generalization)
    {
        // The direction matters: the source is the special class and the target the general one.
        // Both uuids are filled in before the relationship is added to the view.
        auto* relationship = new MGeneralization(kind, "");
        relationship->m_sourceUuid = special->m_uuid;
        relationship->m_targetUuid = general->m_uuid;
        EXPECT_TRUE(View("DesignView")->AddOwned(relationship, true));
    }
    static std::vector<wxString> Names(const std::vector<MOperation*>& operations)
    {
        std::vector<wxString> names;
        for (const MOperation* operation : operations)
            names.push_back(operation->m_name);
        return names;
    }
};

TEST_F(ClassMembers, AttributesAreFoundByUuidAndRemovedWithoutDeleting)
{
    MClass* cls = AddClass("C");
    auto* attribute = new MAttribute("a");
    cls->AddAttribute(attribute, true);
    EXPECT_EQ(cls->FindAttribute(attribute->m_uuid), attribute);
    EXPECT_EQ(cls->FindAttribute("a"), nullptr);
    // The stranger names this class as its owner but is not in its list. Removing it clears the
    // owner and leaves the one real attribute in place.
    MAttribute stranger("s");
    stranger.m_ownerUuid = cls->m_uuid;
    cls->RemoveAttribute(&stranger, false);
    EXPECT_TRUE(stranger.m_ownerUuid.empty());
    EXPECT_EQ(cls->m_attributes.size(), 1u);
    cls->RemoveAttribute(attribute, true);
    EXPECT_TRUE(cls->m_attributes.empty());
    EXPECT_EQ(Model().FindElement(attribute->m_uuid), nullptr);
    // Removal takes the attribute out of the list and out of the model but leaves the object
    // alive, so the caller has to delete it.
    delete attribute;
    // Null is accepted by both calls and changes nothing.
    cls->AddAttribute(nullptr, true);
    cls->RemoveOperation(nullptr, true);
    EXPECT_TRUE(cls->m_attributes.empty());
}

TEST_F(ClassMembers, AssigningAClassReplacesItsMembersWithUnregisteredClones)
{
    MClass* source = AddClass("Source");
    auto* attribute = new MAttribute("a");
    source->AddAttribute(attribute, true);
    AddOperation(source, "run");
    MClass* target = AddClass("Target");
    auto* old = new MAttribute("old");
    target->AddAttribute(old, true);
    // Copied before Assign replaces the old attribute, so the later lookup does not depend on the
    // pointer.
    const wxString oldUuid = old->m_uuid;
    target->Assign(*source);
    EXPECT_EQ(Model().FindElement(oldUuid), nullptr);
    ASSERT_EQ(target->m_attributes.size(), 1u);
    // The member is a different object with the same uuid, and its owner is still the source
    // class. A lookup by that uuid must therefore go on finding the source's attribute, not the
    // clone.
    EXPECT_NE(target->AttributeAt(0), attribute);
    EXPECT_EQ(target->AttributeAt(0)->m_uuid, attribute->m_uuid);
    EXPECT_EQ(target->AttributeAt(0)->m_ownerUuid, source->m_uuid);
    EXPECT_EQ(Model().FindElement(attribute->m_uuid), attribute);
    ASSERT_EQ(target->m_operations.size(), 1u);
    EXPECT_EQ(target->OperationAt(0)->m_name, "run");
    EXPECT_TRUE(target->IsEqual(*source));
    // A dialog's clone dropped again leaves the originals registered.
    { std::unique_ptr<MElement> clone(source->Clone()); static_cast<MClass&>(*clone).ClearAttributes(); }
    EXPECT_EQ(Model().FindElement(attribute->m_uuid), attribute);
}

TEST_F(ClassMembers, AdoptMembersGivesNewIdentities)
{
    MClass* cls = AddClass("C");
    std::unique_ptr<MElement> copy(cls->Clone());
    auto& clone = static_cast<MClass&>(*copy);
    clone.m_attributes.emplace_back(new MAttribute("a"));
    clone.m_operations.emplace_back(new MOperation("o"));
    const wxString oldAttribute = clone.m_attributes[0]->m_uuid;
    // Only the attribute is in the map. It must get exactly the mapped uuid, while the operation
    // is checked just for a uuid of 39 characters.
    const UuidRemap remap{{oldAttribute, "kv:mapped"}};
    // The new class uuid is set before the call, because the members take their owner from it.
    clone.m_uuid = "kv:newclass";
    clone.AdoptMembers(true, false, &remap);
    EXPECT_EQ(clone.m_attributes[0]->m_uuid, "kv:mapped");
    EXPECT_EQ(clone.m_attributes[0]->m_ownerUuid, "kv:newclass");
    EXPECT_EQ(clone.m_operations[0]->m_ownerUuid, "kv:newclass");
    EXPECT_EQ(clone.m_operations[0]->m_uuid.length(), 39u);
    // The clone's members get their identities without being entered in the model.
    EXPECT_EQ(Model().FindElement("kv:mapped"), nullptr);
}

TEST_F(ClassMembers, InnerClassIsOwnedByAClassOrInterface)
{
    MClass* outer = AddClass("Outer");
    auto* inner = new MClass(MKind::Class, "Inner");
    ASSERT_TRUE(outer->AddOwned(inner, true));
    EXPECT_TRUE(inner->IsInnerClass());
    EXPECT_FALSE(outer->IsInnerClass());
}

TEST_F(ClassMembers, InheritedOperationsFromClassesAndInterfaces)
{
    MClass* base = AddClass("Base");
    AddOperation(base, "baseOp");
    MClass* contract = AddClass("Contract", MKind::Interface);
    AddOperation(contract, "contractOp");
    MClass* part = AddClass("Part", MKind::Component);
    AddOperation(part, "partOp");
    MClass* derived = AddClass("Derived");
    AddOperation(derived, "ownOp");
    // The result follows the order in which the relationships were added, so the interface's
    // operation comes before that of the base class. Operations of a general component are left
    // out, and so are the class's own.
    Specialize(derived, contract, MKind::Realization);
    Specialize(derived, base);
    Specialize(derived, part);
    std::vector<MOperation*> inherited;
    derived->CollectInheritedOperations(inherited);
    EXPECT_EQ(Names(inherited), (std::vector<wxString>{"contractOp", "baseOp"}));
}

TEST_F(ClassMembers, DiamondGivesTheTopOperationsOnce)
{
    MClass* a = AddClass("A");
    AddOperation(a, "a");
    MClass* b = AddClass("B");
    AddOperation(b, "b");
    MClass* c = AddClass("C");
    AddOperation(c, "c");
    MClass* d = AddClass("D");
    Specialize(d, b);
    Specialize(d, c);
    Specialize(b, a);
    Specialize(c, a);
    std::vector<MOperation*> inherited;
    d->CollectInheritedOperations(inherited);
    // The walk goes up one branch to its top before it takes the next: from D to B, on to A, then
    // to C. A is reached again through C but is not listed twice. Going level by level would give
    // b, c, a instead.
    EXPECT_EQ(Names(inherited), (std::vector<wxString>{"b", "a", "c"}));
}

TEST_F(ClassMembers, CycleNeverListsTheStartClassAsItsOwnAncestor)
{
    // Both orders of adding the two relationships are tried, since the walk depends on that order.
    // From A it reaches B and then A again, where it must stop without listing aOp.
    for (bool forwardFirst : {true, false}) {
        MClass* a = AddClass("A");
        AddOperation(a, "aOp");
        MClass* b = AddClass("B");
        AddOperation(b, "bOp");
        if (forwardFirst) {
            Specialize(a, b);
            Specialize(b, a);
        } else {
            Specialize(b, a);
            Specialize(a, b);
        }
        std::vector<MOperation*> inherited;
        a->CollectInheritedOperations(inherited);
        EXPECT_EQ(Names(inherited), std::vector<wxString>{"bOp"}) << forwardFirst;
    }
}

TEST(InheritedOperations, NoModelGivesAnEmptyList)
{
    NoModel none;
    MClass cls(MKind::Class, "C");
    // The list starts with one entry to show that it is emptied even when there is no model to
    // search.
    std::vector<MOperation*> inherited{nullptr};
    cls.CollectInheritedOperations(inherited);
    EXPECT_TRUE(inherited.empty());
}

} // namespace
