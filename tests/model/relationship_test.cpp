/*
 * Tests relationship elements and behaviour nodes mostly as free-standing objects: what a new one
 * holds, how its uuids stay in step, what a copy takes along and when two count as equal. A model
 * is set up just for looking up association ends, because that search has to get from a port to
 * the class that owns it. The test on kinds pairs each entry of one table with each entry of the
 * same table, so a kind added there is compared with the others without further code. Clones come
 * back as owning pointers and are held in unique_ptr.
 */
#include "model/MAction.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MControlNode.h"
#include "model/MGeneralization.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MTransition.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Association, NewAssociationEnds)
{
    MAssociation association(MKind::Association, "a");
    // A new association can be navigated from its first end towards its second, not back. Each end
    // also has its own uuid and carries that of the association.
    EXPECT_FALSE(association.m_end1.m_navigable);
    EXPECT_TRUE(association.m_end2.m_navigable);
    EXPECT_EQ(association.m_end1.m_endNumber, 1);
    EXPECT_EQ(association.m_end2.m_endNumber, 2);
    EXPECT_EQ(association.m_end1.m_associationUuid, association.m_uuid);
    EXPECT_EQ(association.m_end2.m_associationUuid, association.m_uuid);
    EXPECT_NE(association.m_end1.m_uuid, association.m_end2.m_uuid);
    EXPECT_EQ(association.m_end1.m_kind, MKind::AssociationEnd);
}

TEST(Association, UuidChangesReachTheEnds)
{
    MAssociation association(MKind::CommunicationPath, "c");
    // Kept for two opposite checks: giving the association another uuid must leave the end's own
    // uuid alone, while NewUuids must replace it.
    const wxString end1 = association.m_end1.m_uuid;
    association.SetUuid("kv:new");
    EXPECT_EQ(association.m_end1.m_associationUuid, "kv:new");
    EXPECT_EQ(association.m_end2.m_associationUuid, "kv:new");
    EXPECT_EQ(association.m_end1.m_uuid, end1);
    // A stored text (as a file's bytes give it) reaches the ends the same way.
    static_cast<MElement&>(association).SetUuid(MText(wxString("kv:read")));
    EXPECT_EQ(association.m_uuid, "kv:read");
    EXPECT_EQ(association.m_end1.m_associationUuid, "kv:read");
    EXPECT_EQ(association.m_end2.m_associationUuid, "kv:read");
    // Back to a known value, so that the comparison after NewUuids can show a change.
    association.SetUuid("kv:new");
    association.NewUuids();
    EXPECT_NE(association.m_uuid, "kv:new");
    EXPECT_NE(association.m_end1.m_uuid, end1);
    EXPECT_NE(association.m_end1.m_uuid, association.m_end2.m_uuid);
    EXPECT_NE(association.m_uuid, association.m_end1.m_uuid);
    EXPECT_EQ(association.m_end2.m_associationUuid, association.m_uuid);
    association.NewUuid();  // the element's own new uuid keeps the ends in step too
    EXPECT_EQ(association.m_end1.m_associationUuid, association.m_uuid);
}

TEST(Association, SetEndCopiesAndNumbers)
{
    MAssociation association(MKind::Association, "a");
    MAssociationEnd free("role");
    // Neither 1 nor 2, so the checks below show that the number comes from the slot the end is put
    // in and not from the end passed in.
    free.m_endNumber = 7;
    free.m_typeUuid = "kv:class";
    free.m_aggregation = 2;
    // Name, type and aggregation are copied from the given end, while the end number and the
    // association's uuid are set to fit. The passed object stays independent and is used again for
    // the first end.
    association.SetEnd2(free);
    EXPECT_EQ(association.m_end2.m_name, "role");
    EXPECT_EQ(association.m_end2.m_endNumber, 2);
    EXPECT_EQ(association.m_end2.m_aggregation, 2);
    EXPECT_EQ(association.m_end2.m_associationUuid, association.m_uuid);
    association.SetEnd1(free);
    EXPECT_EQ(association.m_end1.m_endNumber, 1);
    // Source and target are the types of the two ends. Both read the same here because both ends
    // were set from one object.
    wxString source, target;
    association.GetSourceUuid(source);
    association.GetTargetUuid(target);
    EXPECT_EQ(source, "kv:class");
    EXPECT_EQ(target, "kv:class");
}

TEST(Association, FurtherOwnedElementsAreNeitherComparedNorLostOnCopy)
{
    MAssociation a(MKind::Association, "a");
    std::unique_ptr<MElement> copy(a.Clone());
    auto& b = static_cast<MAssociation&>(*copy);
    auto* extra = new MAssociationEnd("third");
    // Gives the clone one owned element more than its original. The two must still be equal, and
    // cloning again must carry the element along.
    b.AddOwned(extra);
    EXPECT_EQ(extra->m_ownerUuid, b.m_uuid);
    EXPECT_TRUE(b.IsEqual(a));
    std::unique_ptr<MElement> again(b.Clone());
    EXPECT_EQ(static_cast<MAssociation&>(*again).m_ownedElements.size(), 1u);
    // Taking the element out clears its owner and returns it to the caller, which is why the test
    // deletes it itself. Deleting it while still listed would leave a dangling pointer in the
    // association.
    b.RemoveOwned(extra);
    EXPECT_TRUE(extra->m_ownerUuid.empty());
    EXPECT_TRUE(b.m_ownedElements.empty());
    delete extra;
}

class AssociationEnds : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        MPackage* design = View("DesignView");
        a = new MClass(MKind::Class, "A");
        b = new MClass(MKind::Class, "B");
        other = new MClass(MKind::Class, "Other");
        // The classes must be in the model before the port is added and before any lookup by uuid.
        // ASSERT stops the setup at the first refusal, so no test runs on half a scene.
        for (MClass* cls : {a, b, other})
            ASSERT_TRUE(design->AddOwned(cls, true));
        port = new MPort("p");
        ASSERT_TRUE(b->AddOwned(port, true));
    }
    MClass* a = nullptr;
    MClass* b = nullptr;
    MClass* other = nullptr;
    MPort* port = nullptr;
};

TEST_F(AssociationEnds, EndsAreFoundThroughPorts)
{
    MAssociation association(MKind::Association, "");
    association.m_end1.m_typeUuid = a->m_uuid;
    // The second end is typed by the port, not by the class that owns it. Asking with either uuid
    // must lead to this end.
    association.m_end2.m_typeUuid = port->m_uuid;
    EXPECT_EQ(association.GetEndAt(b->m_uuid), &association.m_end2);
    EXPECT_EQ(association.GetEndAt(port->m_uuid), &association.m_end2);
    EXPECT_EQ(association.GetEndAt(a->m_uuid), &association.m_end1);
    EXPECT_EQ(association.GetOppositeEnd(b->m_uuid), &association.m_end1);
    EXPECT_EQ(association.GetOppositeEnd(a->m_uuid), &association.m_end2);
    // An element at neither end still gets an answer: the first end as its own and the second as
    // the opposite. A result therefore does not prove that the element takes part.
    EXPECT_EQ(association.GetEndAt(other->m_uuid), &association.m_end1);
    EXPECT_EQ(association.GetOppositeEnd(other->m_uuid), &association.m_end2);
}

TEST_F(AssociationEnds, SelfAssociationAnswersFirstAndSecond)
{
    MAssociation association(MKind::Association, "");
    association.m_end1.m_typeUuid = a->m_uuid;
    association.m_end2.m_typeUuid = a->m_uuid;
    // With the same class at both ends the first end wins, and classes that take no part get the
    // same pair of answers.
    for (MClass* cls : {a, b, other}) {
        EXPECT_EQ(association.GetEndAt(cls->m_uuid), &association.m_end1);
        EXPECT_EQ(association.GetOppositeEnd(cls->m_uuid), &association.m_end2);
    }
}

TEST(Generalization, StereotypeRealizationDecidesTheKind)
{
    // Kind and stereotype are tied in both directions: the constructor derives the stereotype from
    // the kind, and SetStereotype derives the kind from the text.
    MGeneralization realization(MKind::Realization, "r");
    EXPECT_EQ(realization.m_stereotype, "realization");
    MGeneralization generalization(MKind::Generalization, "g");
    EXPECT_EQ(generalization.m_stereotype, "");
    generalization.SetStereotype("realization");
    EXPECT_EQ(generalization.m_kind, MKind::Realization);
    // The comparison is case-sensitive, so the capital letter turns the realization back into a
    // generalization.
    generalization.SetStereotype("Realization");
    EXPECT_EQ(generalization.m_kind, MKind::Generalization);
    std::unique_ptr<MElement> clone(realization.Clone());
    EXPECT_EQ(clone->m_kind, MKind::Realization);
}

struct EdgeCase
{
    const char* name;
    // Makes a new object on each call, which the caller must delete. A ready-made object would not
    // do, since an entry paired with itself needs two separate ones.
    std::function<MDirectedRelationship*()> make;
};

// Gives readable parameters in the test output instead of raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DirectedKinds : public ::testing::TestWithParam<std::tuple<EdgeCase, EdgeCase>> {};

// Relationships of different kinds joining the same two elements are never
// equal: a message is not a link, a transition not a flow.
TEST_P(DirectedKinds, SameEndsDifferentKindsAreUnequal)
{
    const auto& [first, second] = GetParam();
    std::unique_ptr<MDirectedRelationship> x(first.make());
    std::unique_ptr<MDirectedRelationship> y(second.make());
    // Uuid and ends are made the same on both objects, so that a difference in kind is what
    // decides the result.
    for (MDirectedRelationship* r : {x.get(), y.get()}) {
        r->m_sourceUuid = "kv:s";
        r->m_targetUuid = "kv:t";
        r->m_uuid = "kv:same";
    }
    // The table is also paired with itself: its 7 entries give 49 pairs, and in the 7 where an
    // entry meets itself equality is required. Asking in both directions catches a comparison that
    // checks the kind on one side only.
    const bool sameKind = x->m_kind == y->m_kind;
    EXPECT_EQ(x->IsEqual(*y), sameKind);
    EXPECT_EQ(y->IsEqual(*x), sameKind);
    // Cloned through the base pointer, so a class that lost its kind on the way, such as a return
    // message coming back as a plain message, would show up here.
    std::unique_ptr<MElement> clone(x->Clone());
    EXPECT_EQ(clone->m_kind, x->m_kind);
}

const EdgeCase kEdges[] = {
    {"Message", [] { return new MMessage(MKind::Message, ""); }},
    {"SelfMessage", [] { return new MMessage(MKind::SelfMessage, ""); }},
    {"ReturnMessage", [] { return new MMessage(MKind::ReturnMessage, ""); }},
    {"Link", [] { return new MLink(""); }},
    {"Transition", [] { return new MTransition(); }},
    {"ControlFlow", [] { return new MActivityEdge(MKind::ControlFlow, ""); }},
    {"ObjectFlow", [] { return new MActivityEdge(MKind::ObjectFlow, ""); }},
};

INSTANTIATE_TEST_SUITE_P(Pairs, DirectedKinds,
                         ::testing::Combine(::testing::ValuesIn(kEdges), ::testing::ValuesIn(kEdges)),
                         [](const auto& info) {
                             // Gives names such as Message_Link. The first part has to be a
                             // std::string, because two character pointers cannot be joined with a
                             // plus sign.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(BehaviourNames, PseudoStateAndControlNodeKinds)
{
    EXPECT_EQ(PseudoStateKindName(0), "Initial state");
    // Numbers without a name give an empty text, whether they are gaps between named kinds, like 3
    // and 4, or lie past the last one, like 11.
    EXPECT_EQ(PseudoStateKindName(3), "");
    EXPECT_EQ(PseudoStateKindName(4), "");
    EXPECT_EQ(PseudoStateKindName(6), "Final state");
    EXPECT_EQ(PseudoStateKindName(10), "Exit point");
    EXPECT_EQ(PseudoStateKindName(11), "");
    EXPECT_EQ(ControlNodeKindName(0), "Decision");
    EXPECT_EQ(ControlNodeKindName(5), "Object node");
    EXPECT_EQ(ControlNodeKindName(6), "");
    EXPECT_EQ(ActionKindName(7), "Raise exception");
    EXPECT_EQ(ActionKindName(8), "");
}

TEST(BehaviourNodes, PseudoStateCloneKeepsItsSubKindAndActions)
{
    MPseudoState entry(9, "in");
    std::unique_ptr<MElement> clone(entry.Clone());
    EXPECT_EQ(static_cast<MPseudoState&>(*clone).m_subKind, 9);
    EXPECT_TRUE(clone->IsEqual(entry));
    // The clone was equal a moment ago, so the changed actions alone must make the difference.
    static_cast<MPseudoState&>(*clone).m_actions = "entry/go";
    EXPECT_FALSE(clone->IsEqual(entry));
}

TEST(BehaviourNodes, ActionAssignTakesActionsKindAndEffect)
{
    MAction source("a");
    source.m_actions = "details";
    source.m_actionKind = 3;
    source.m_effect = "signal";
    MAction target("b");
    // The two actions are made with different names, yet they must be equal once Assign has run.
    target.Assign(source);
    EXPECT_EQ(target.m_actions, "details");
    EXPECT_EQ(target.m_actionKind, 3);
    EXPECT_EQ(target.m_effect, "signal");
    EXPECT_TRUE(target.IsEqual(source));
    target.m_effect = "other";
    EXPECT_FALSE(target.IsEqual(source));
    // From a node of another class only the common part comes over.
    MControlNode fork(1, "f");
    // The control node's actions replace those of the target, while the effect keeps the value set
    // just before, since it is not part of what the two classes share.
    fork.m_actions = "x";
    target.Assign(fork);
    EXPECT_EQ(target.m_actions, "x");
    EXPECT_EQ(target.m_effect, "other");
}

} // namespace
