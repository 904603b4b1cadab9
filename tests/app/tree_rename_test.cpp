// How an edited model-tree label splits into name and stereotype, and how a
// relationship's label loses the list of its ends.

#include "app/ProjectTreeRules.h"

#include <gtest/gtest.h>

namespace {

struct RenameCase
{
    const char* label;
    const char* name;
    const char* stereotype;
};

class RenameLabel : public ::testing::TestWithParam<RenameCase>
{
};

TEST_P(RenameLabel, SplitsNameAndStereotype)
{
    const RenameCase c = GetParam();
    // Both start with a text that no case expects, so SplitRenameLabel has to write both outputs;
    // one it left untouched would fail the comparison.
    wxString name = "old";
    wxString stereotype = "old";
    SplitRenameLabel(c.label, name, stereotype);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(stereotype, c.stereotype);
}

// Only the last group in angle brackets becomes the stereotype: "a <<b>> <<c>>" gives the name "a
// <<b>>" and the stereotype "c". Blanks around the name go, whether one, two or none stand before
// the brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameLabel,
    ::testing::Values(RenameCase{"Order", "Order", ""}, RenameCase{"  Order  ", "Order", ""},
                      RenameCase{"Order <<entity>>", "Order", "entity"},
                      RenameCase{"Order<<entity>>", "Order", "entity"},
                      RenameCase{"Order  <<entity>>", "Order", "entity"},
                      RenameCase{"<<entity>>", "", "entity"},
                      // A single "<" keeps the character before it.
                      RenameCase{"Order<entity>>", "Order", "entity"},
                      // No "<" after the first character: all name.
                      RenameCase{"<Order>>", "<Order>>", ""}, RenameCase{">>", ">>", ""},
                      RenameCase{"Order>>", "Order>>", ""},
                      RenameCase{"a <<b>> <<c>>", "a <<b>>", "c"}));

struct RelationshipCase
{
    const char* label;
    const char* name;
};

class RelationshipLabel : public ::testing::TestWithParam<RelationshipCase>
{
};

TEST_P(RelationshipLabel, DropsTheListOfEnds)
{
    EXPECT_EQ(RelationshipNameFromLabel(GetParam().label), GetParam().name);
}

// The label is cut at its opening parenthesis and the blank before it goes too, so both "uses
// (Order --> Customer)" and "uses(Order)" give "uses". A label that begins with the parenthesis
// has no name to keep and comes back whole, and a lone closing parenthesis cuts nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelationshipLabel,
    ::testing::Values(RelationshipCase{"uses (Order --> Customer)", "uses"},
                      RelationshipCase{"uses(Order)", "uses"}, RelationshipCase{"uses", "uses"},
                      RelationshipCase{"(Order --> Customer)", "(Order --> Customer)"},
                      RelationshipCase{"", ""}, RelationshipCase{"uses)", "uses)"}));

} // namespace
