// The words that generated code writes after its element keys for what its
// declarations cannot state, and the same words read back.

#include "codegen/CodegenFixture.h"
#include "codegen/ModelFacts.h"
#include "model/MAssociationEnd.h"
#include "model/MDependency.h"

namespace {

struct EndCase
{
    const char* name;
    int ownAggregation;
    const char* farMultiplicity;
    const char* words;
    // The multiplicity the words give back; empty: the declaration's own.
    const char* readBack;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class AssociationFacts : public ::testing::TestWithParam<EndCase> {};

// One, many and a fixed count the declaration states itself; a lower bound,
// a range and the aggregation only the words do.
TEST_P(AssociationFacts, SayWhatTheDeclarationCannot)
{
    const EndCase& c = GetParam();
    MAssociationEnd own{wxString()};
    own.m_aggregation = static_cast<unsigned char>(c.ownAggregation);
    MAssociationEnd far("items");
    far.m_multiplicity = c.farMultiplicity;
    EXPECT_EQ(AssociationKeyFacts(own, far), c.words);
    const KeyFacts read("asse=kv:00000000-0000-0000-0000-000000000001" + AssociationKeyFacts(own, far));
    EXPECT_EQ(read.Kind(), "asse");
    EXPECT_EQ(read.Value("mult"), c.readBack);
    EXPECT_EQ(read.Value("aggregation"), c.ownAggregation == 1 ? "shared" : c.ownAggregation == 2 ? "composite" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AssociationFacts,
    ::testing::Values(EndCase{"One", 0, "1", "", ""}, EndCase{"Many", 0, "*", "", ""},
                      EndCase{"Unset", 0, "", " mult=", ""}, EndCase{"AtMostOne", 0, "0..1", " mult=0..1", "0..1"},
                      EndCase{"SharedOneOrMore", 1, "1..*", " mult=1..* aggregation=shared", "1..*"},
                      EndCase{"CompositeRangeWithBlanks", 2, "2 .. 5", " mult=2..5 aggregation=composite", "2..5"},
                      EndCase{"CompositeOne", 2, "1", " aggregation=composite", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ClassFacts : public CodegenFixture
{
};

// Names with blanks (a package "EA Model" of another tool) survive the words
// they stand among.
TEST_F(ClassFacts, DependenciesOfTheClassAndItsPackageReadBackByName)
{
    MPackage* imported = AddPackage(DesignView(), "EA Model");
    MPackage* other = AddPackage(DesignView(), "Other 50%");
    MClass* shop = AddClass(imported, "Shop", MKind::Interface);
    MClass* bit = AddClass(imported, "Bit of");
    const auto depend = [&](MElement* from, MElement* to) {
        auto* dependency = new MDependency();
        dependency->m_sourceUuid = from->m_uuid;
        dependency->m_targetUuid = to->m_uuid;
        ASSERT_TRUE(dynamic_cast<MContainer*>(from)->AddOwned(dependency, true));
        Model().ConnectRelationship(dependency, true);
    };
    depend(shop, bit);
    depend(imported, other);

    EXPECT_EQ(ClassKeyFacts(*bit, {}), " package-depends=Other%2050%25");
    const wxString words = ClassKeyFacts(*shop, {true, true});
    EXPECT_EQ(words, " interface depends=EA%20Model::Bit%20of package-depends=Other%2050%25");
    const KeyFacts read("class=" + shop->m_uuid + words);
    EXPECT_TRUE(read.Has("interface"));
    EXPECT_FALSE(read.Has("abstract"));
    EXPECT_EQ(read.List("depends"), std::vector<wxString>{"EA Model::Bit of"});
    EXPECT_EQ(read.List("package-depends"), std::vector<wxString>{"Other 50%"});
    // A C comment's end is no part of the words.
    EXPECT_EQ(KeyFacts("CMODULE=" + shop->m_uuid + words + " */").List("package-depends"),
              std::vector<wxString>{"Other 50%"});
    // A nested class leaves its package's dependencies to the file's class.
    MClass* inner = AddClass(shop, "Inner");
    EXPECT_EQ(ClassKeyFacts(*inner, {true, true}), "");
}

} // namespace
