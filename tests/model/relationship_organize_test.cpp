/*
 * Tests how the model writes a relationship as text and how it refiles relationships under the
 * element they start from. A shared fixture builds a small shop scene, and its helpers file a new
 * relationship first and then link its ends by uuid. The organizing cases come from a table: each
 * builder makes its own scene and returns the relationship with the owner it should end up under,
 * and one test body runs the pass and compares. The refusal and read-only tests announce the
 * prompts they expect before they start the pass, since the prompts come up while it runs.
 */
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "ModelFixture.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// A shop model under DesignView: package Shop with the classes Order and
// Customer, and a place to file relationships.
class Relationships : public ModelFixture
{
protected:
    // Works from the outside in: the base scene has to exist before DesignView is asked for, and
    // m_shop has to be filed before it can own the two classes.
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_shop = Add(new MPackage("Shop"), View("DesignView"));
        m_order = Add(new MClass(MKind::Class, "Order"), m_shop);
        m_customer = Add(new MClass(MKind::Class, "Customer"), m_shop);
    }

public:
    // Returns the element with its own type, so creating and filing fit in one expression. A
    // refused AddOwned marks the test as failed but does not stop it, because the fatal ASSERT
    // macros cannot be used in a function that returns a value. The helpers are public because the
    // scene builders in the table call them from outside the class.
    template <typename T>
    T* Add(T* element, MContainer* owner)
    {
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    // A null source or target leaves that end's uuid empty, which is how the tests make a
    // relationship with a missing end.
    MDependency* Dependency(const wxString& name, const MElement* source, const MElement* target,
                            MContainer* owner)
    {
        auto* dependency = Add(new MDependency(name), owner);
        dependency->m_sourceUuid = source ? source->m_uuid : wxString();
        dependency->m_targetUuid = target ? target->m_uuid : wxString();
        return dependency;
    }
    // The ends of an association are the types of its two end objects, first and second in that
    // order. Unlike in Dependency, neither element may be null.
    MAssociation* Association(const wxString& name, const MElement* first, const MElement* second,
                              MContainer* owner)
    {
        auto* association = Add(new MAssociation(MKind::Association, name), owner);
        association->m_end1.m_typeUuid = first->m_uuid;
        association->m_end2.m_typeUuid = second->m_uuid;
        return association;
    }

    // Plain pointers into the scene; the fixture never deletes them after handing them to
    // AddOwned.
    MPackage* m_shop = nullptr;
    MClass* m_order = nullptr;
    MClass* m_customer = nullptr;
};

// --- texts ---

TEST_F(Relationships, TextShowsNameAndBothEnds)
{
    MDependency* uses = Dependency("uses", m_order, m_customer, m_shop);
    EXPECT_EQ(Model().GetRelationshipText(*uses, " -> ", false), "uses (Order -> Customer)");

    // With an empty name the text starts at the bracket, without a leading space.
    MAssociation* owns = Association("", m_customer, m_order, m_shop);
    EXPECT_EQ(Model().GetRelationshipText(*owns, " --> ", true), "(Customer --> Order)");

    // The message is a local object that is filed nowhere. Its text can still be built, because
    // the ends are looked up by their uuids.
    MMessage call(MKind::Message, "call");
    call.m_sourceUuid = m_order->m_uuid;
    call.m_targetUuid = m_customer->m_uuid;
    // A message's name is shown on its arrow, not in its text.
    EXPECT_EQ(Model().GetRelationshipText(call, " -> ", false), "(Order -> Customer)");
}

TEST_F(Relationships, TextNamesEndsScopedOrUnambiguous)
{
    // Two classes named Line: the unambiguous name needs the package.
    auto* line = Add(new MClass(MKind::Class, "Line"), m_order);
    Add(new MClass(MKind::Class, "Line"), View("DesignView"));
    MDependency* uses = Dependency("", line, m_customer, m_shop);
    // With false, an end nested in a class is written with that class in front, giving
    // Order::Line, while Customer, which sits directly in the package, gets no prefix.
    EXPECT_EQ(Model().GetRelationshipText(*uses, " -> ", false), "(Order::Line -> Customer)");
    EXPECT_EQ(Model().GetRelationshipText(*uses, " -> ", true),
              "(" + line->GetUnambiguousName() + " -> Customer)");
    // Guards the check above: if the unambiguous name were just Line, that comparison would not
    // show that the flag changes anything.
    EXPECT_NE(line->GetUnambiguousName(), "Line");
}

TEST_F(Relationships, MissingEndsReadAsQuestionMarks)
{
    // One empty end uuid: neither end is looked up.
    MDependency* half = Dependency("uses", m_order, nullptr, m_shop);
    EXPECT_EQ(Model().GetRelationshipText(*half, " -> ", false), "uses (? -> ?)");
    // An end that names no element stays "?", the other is found.
    MDependency* dangling = Dependency("uses", m_order, m_customer, m_shop);
    dangling->m_targetUuid = "kv:gone";
    EXPECT_EQ(Model().GetRelationshipText(*dangling, " -> ", false), "uses (Order -> ?)");
    // A kind without ends.
    EXPECT_EQ(Model().GetRelationshipText(*m_order, "/", false), "Order (?/?)");
}

TEST_F(Relationships, EndNameIsThePlainNameOrQuestionMark)
{
    auto* line = Add(new MClass(MKind::Class, "Line"), m_order);
    // The source sits inside Order, but the end name is expected as Line, not as the Order::Line
    // that the relationship text shows. The flag picks the end: true for the source or first end,
    // false for the target or second.
    MDependency* uses = Dependency("uses", line, m_customer, m_shop);
    EXPECT_EQ(Model().GetRelationshipEndName(*uses, true), "Line");
    EXPECT_EQ(Model().GetRelationshipEndName(*uses, false), "Customer");

    MAssociation* owns = Association("owns", m_customer, m_order, m_shop);
    EXPECT_EQ(Model().GetRelationshipEndName(*owns, true), "Customer");
    EXPECT_EQ(Model().GetRelationshipEndName(*owns, false), "Order");

    // An empty uuid and a uuid that names no element give the same mark, and so does asking a
    // class, which has no ends.
    uses->m_sourceUuid.clear();
    uses->m_targetUuid = "kv:gone";
    EXPECT_EQ(Model().GetRelationshipEndName(*uses, true), "?");
    EXPECT_EQ(Model().GetRelationshipEndName(*uses, false), "?");
    EXPECT_EQ(Model().GetRelationshipEndName(*m_order, true), "?");
}

// --- organising ---

struct OrganizeCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and use only
    // characters that GoogleTest accepts there.
    const char* name;
    // Builds the scene; returns the relationship and the owner it must end
    // up under.
    std::function<std::pair<MElement*, MElement*>(Relationships&)> scene;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter. It
// must stay in the namespace of OrganizeCase, or the output falls back to a dump of raw bytes.
void PrintTo(const OrganizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class Organize : public Relationships, public ::testing::WithParamInterface<OrganizeCase> {};

TEST_P(Organize, EndsUnderTheExpectedOwnerKeepingItsIdentity)
{
    // The scene is built here and not in the table, because the builder needs the fixture after
    // SetUp has run.
    auto [relationship, expectedOwner] = GetParam().scene(*this);
    const wxString uuid = relationship->m_uuid;
    // Has to be worked out before the pass, which may overwrite m_ownerUuid.
    const bool moves = relationship->m_ownerUuid != expectedOwner->m_uuid;
    // Clears what building the scene may have set, so that the last check sees just the effect of
    // the pass.
    Model().SetModified(false);

    // A relationship that rightly stays where it is does not count as a failure, so the result is
    // true for the cases without a move as well.
    EXPECT_TRUE(Model().OrganizeRelationships(true));

    EXPECT_EQ(relationship->m_ownerUuid, expectedOwner->m_uuid);
    // The owner's uuid and the owner's list must agree, so both are checked. The unchecked cast
    // holds because the builders return packages, classes or a collaboration as owner; a new case
    // must return a container too.
    const auto& list = static_cast<MContainer*>(expectedOwner)->m_relationships;
    EXPECT_NE(std::find(list.begin(), list.end(), relationship), list.end());
    EXPECT_EQ(relationship->m_uuid, uuid);
    // The lookup must give the same object, which shows that the relationship was moved and not
    // replaced by a copy.
    EXPECT_EQ(Model().FindElement(uuid), relationship);
    // New owners are a change the user must be asked to keep.
    EXPECT_EQ(Model().IsModified(), moves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Organize,
    ::testing::Values(
        OrganizeCase{"DependencyGoesUnderItsSource",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         return {t.Dependency("uses", t.m_order, t.m_customer, t.m_shop),
                                 t.m_order};
                     }},
        OrganizeCase{"AssociationGoesUnderItsFirstParticipant",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         // Payer stands at the second end, so the association is expected under
                         // Customer and not under the interface.
                         auto* payer = t.Add(new MClass(MKind::Interface, "Payer"), t.m_shop);
                         return {t.Association("pays", t.m_customer, payer, t.m_shop),
                                 t.m_customer};
                     }},
        OrganizeCase{"GeneralizationFromAPortGoesUnderThePortsOwner",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         // The source is the port, yet the expected owner is Order, one step up
                         // from it.
                         auto* port = t.Add(new MPort("p"), t.m_order);
                         auto* generalization =
                             t.Add(new MGeneralization(MKind::Generalization, ""), t.m_shop);
                         generalization->m_sourceUuid = port->m_uuid;
                         generalization->m_targetUuid = t.m_customer->m_uuid;
                         return {generalization, t.m_order};
                     }},
        OrganizeCase{"MessageStaysInItsCollaboration",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         // Both objects belong to the collaboration that holds the message. By the
                         // source rule the message would go under the first object, but it is
                         // expected to stay.
                         auto* talk = t.Add(new MCollaboration("Talk"), t.m_shop);
                         auto* a = t.Add(new MObject("a"), talk);
                         auto* b = t.Add(new MObject("b"), talk);
                         auto* call = t.Add(new MMessage(MKind::Message, "call"), talk);
                         call->m_sourceUuid = a->m_uuid;
                         call->m_targetUuid = b->m_uuid;
                         return {call, talk};
                     }},
        OrganizeCase{"RelationshipFromAnAttributeStays",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         // Unlike the port, an attribute does not pass the relationship on to its
                         // class: the dependency stays in Shop although Order holds the attribute.
                         auto* total = new MAttribute("total");
                         t.m_order->AddAttribute(total, true);
                         return {t.Dependency("sums", total, t.m_customer, t.m_shop),
                                 t.m_shop};
                     }},
        OrganizeCase{"RelationshipWithoutSourceStays",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         // The known target is not used as a substitute for the missing source.
                         return {t.Dependency("uses", nullptr, t.m_customer, t.m_shop),
                                 t.m_shop};
                     }},
        OrganizeCase{"RelationshipAlreadyUnderItsSourceStays",
                     [](Relationships& t) -> std::pair<MElement*, MElement*> {
                         // Old and new owner are the same here, so the modified flag must stay
                         // clear after the pass.
                         return {t.Dependency("uses", t.m_order, t.m_customer,
                                              t.m_order),
                                 t.m_order};
                     }}),
    [](const ::testing::TestParamInfo<OrganizeCase>& info) { return info.param.name; });

class OrganizeRefusals : public Relationships
{
protected:
    // A generalization between two stereotype classes of a profile, filed in
    // DesignView: a stereotype class owns nothing but extensions, so it cannot
    // be moved, while the dependency beside it can.
    void SetUp() override
    {
        Relationships::SetUp();
        auto* profile = new MPackage("Tags");
        // The stereotype text marks this plain package as a profile, as it marks the classes made
        // by MakeStereotypeClass; in both places it is set before the element is filed.
        profile->SetStereotype("profile");
        Add(profile, View("ProfileView"));
        m_special = MakeStereotypeClass("Special", profile);
        MClass* general = MakeStereotypeClass("General", profile);
        // Its source is Special, so the pass would have to file it there, and that is the move
        // that gets refused.
        m_refused = Add(new MGeneralization(MKind::Generalization, "is"), View("DesignView"));
        m_refused->m_sourceUuid = m_special->m_uuid;
        m_refused->m_targetUuid = general->m_uuid;
        m_movable = Dependency("uses", m_order, m_customer, m_shop);
    }
    MClass* MakeStereotypeClass(const wxString& name, MPackage* profile)
    {
        auto* cls = new MClass(MKind::Class, name);
        cls->SetStereotype("stereotype");
        return Add(cls, profile);
    }

    MClass* m_special = nullptr;
    MGeneralization* m_refused = nullptr;
    MDependency* m_movable = nullptr;
};

TEST_F(OrganizeRefusals, RefusedMoveStaysAndOnlyTheSummaryWarns)
{
    kvtest::ThePrompt().ExpectMessage("Some relationships were not organized.\n", "Warning");
    // False means that something was left behind, not that nothing changed: the dependency has
    // moved all the same.
    EXPECT_FALSE(Model().OrganizeRelationships(false));
    EXPECT_EQ(m_refused->m_ownerUuid, View("DesignView")->m_uuid);
    // The pass goes on past the refusal.
    EXPECT_EQ(m_movable->m_ownerUuid, m_order->m_uuid);
}

TEST_F(OrganizeRefusals, DetailFlagReportsEachRefusedMoveBeforeTheSummary)
{
    // The detail text is put together from the live uuids. Its ownerid is the present owner,
    // DesignView, not the class that refused the relationship.
    kvtest::ThePrompt()
        .ExpectMessage("name=is\nuuid=" + m_refused->m_uuid + "\neltype=Generalization" +
                           "\nsourceid=" + m_special->m_uuid + "\nownerid=" +
                           View("DesignView")->m_uuid + "\n\nsrc-name=Special\nsrc-eltype=Class",
                       "REORG MOVE FAILS")
        .ExpectMessage("Some relationships were not organized.\n", "Warning");
    EXPECT_FALSE(Model().OrganizeRelationships(true));
    EXPECT_EQ(m_refused->m_ownerUuid, View("DesignView")->m_uuid);
}

// A read-only root, or one read-only managed package anywhere below, refuses
// the whole pass before anything moves.
class OrganizeReadOnly : public Relationships, public ::testing::WithParamInterface<bool> {};

TEST_P(OrganizeReadOnly, RefusesBeforeAnythingMoves)
{
    // In a writable model this dependency would move under Order, so finding it still in Shop
    // shows that the pass did not start.
    MDependency* uses = Dependency("uses", m_order, m_customer, m_shop);
    if (GetParam()) {
        Root()->m_readOnly = true;
    } else {
        // The package lies inside Shop and not directly under the root, so the check has to search
        // further down to find it.
        auto* kept = Add(new MPackage("Kept"), m_shop);
        kept->m_managed = true;
        kept->m_readOnly = true;
    }
    kvtest::ThePrompt().ExpectMessage(
        "Model must be fully writable to perform this operation.\n"
        "Make model and all managed packages writable.\n",
        "Organizing relationships failed");
    EXPECT_FALSE(Model().OrganizeRelationships(true));
    EXPECT_EQ(uses->m_ownerUuid, m_shop->m_uuid);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrganizeReadOnly, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ReadOnlyRoot" : "ReadOnlyManagedPackage";
                         });

} // namespace
