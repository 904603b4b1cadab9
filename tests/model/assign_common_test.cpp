/*
 * Checks AssignCommon, which carries the contents shared by elements over from an old element to
 * one just made for another kind. Each test fills an old element, makes the new one with the
 * wanted kind and an empty name, assigns, and then reads the new one back. Uuid, name, stereotype,
 * documentation, visibility and tagged values must arrive, while the kind and the fields of the
 * particular class must not change.
 */
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MDependency.h"
#include "model/MElementKindChange.h"
#include "model/MGeneralization.h"
#include "model/MTaggedValue.h"

#include <gtest/gtest.h>

namespace {

// A line that changes its kind gives its new element the old one's common
// contents; the new element must stay of its own kind and class.
TEST(AssignCommon, KeepsTheKindAndTakesTheCommonFields)
{
    MDependency old("uses");
    old.NewUuid();
    old.m_stereotype = "trace";
    old.m_documentation = "why";
    old.m_visibility = 3;
    old.SetTaggedValue("author", "ann");
    old.m_sourceUuid = "kv:source";

    MGeneralization created(MKind::Generalization, wxString());
    AssignCommon(created, old);
    EXPECT_EQ(created.GetKind(), MKind::Generalization);
    EXPECT_EQ(created.GetUuid(), old.GetUuid());
    EXPECT_EQ(created.GetName(), "uses");
    EXPECT_EQ(created.m_stereotype, "trace");
    EXPECT_EQ(created.m_documentation, "why");
    EXPECT_EQ(created.m_visibility, 3);
    wxString author;
    EXPECT_TRUE(created.GetTag("author", author));
    EXPECT_EQ(author, "ann");
    // The fields of the new element's class are its own.
    EXPECT_TRUE(created.m_sourceUuid.empty());
}

TEST(AssignCommon, ARealizationStaysARealizationWhateverTheOldKind)
{
    MGeneralization old(MKind::Generalization, "base");
    MGeneralization created(MKind::Realization, wxString());
    AssignCommon(created, old);
    EXPECT_EQ(created.GetKind(), MKind::Realization);
    EXPECT_EQ(created.GetName(), "base");
}

TEST(AssignCommon, AssociationEndsFollowTheTakenOverUuid)
{
    // Each end stores the uuid of its association, so when the uuid is taken over both ends must
    // be pointed at it again. The aggregation of 2 is there to show that nothing else of an end is
    // copied: the new end still has 0.
    MAssociation old(MKind::Association, "has");
    old.NewUuids();
    old.m_end1.m_aggregation = 2;
    MAssociation created(MKind::CommunicationPath, wxString());
    AssignCommon(created, old);
    EXPECT_EQ(created.GetKind(), MKind::CommunicationPath);
    EXPECT_EQ(created.GetUuid(), old.GetUuid());
    EXPECT_EQ(created.m_end1.m_associationUuid, old.GetUuid());
    EXPECT_EQ(created.m_end2.m_associationUuid, old.GetUuid());
    EXPECT_EQ(created.m_end1.m_aggregation, 0);
}

TEST(AssignCommon, FlowKeepsItsGuard)
{
    MActivityEdge old(MKind::ObjectFlow, "data");
    old.m_guard = "ready";
    MActivityEdge created(MKind::ControlFlow, wxString());
    // Set before the assignment, so both a copied "ready" and a cleared guard would fail the
    // check.
    created.m_guard = "own";
    AssignCommon(created, old);
    EXPECT_EQ(created.GetKind(), MKind::ControlFlow);
    EXPECT_EQ(created.m_guard, "own");
    EXPECT_EQ(created.GetName(), "data");
}

} // namespace
