#include "model/MDiagramKind.h"
#include "model/MElementKind.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every code from 0 to beyond the diagram kinds; the codes without a kind
// fall in between.
constexpr int kLastProbedCode = 120;

// A name shown or written for a kind reads back as that kind, and no two kinds
// share a name; constraints, stereotypes and datatypes are written by name
// but never read back as kinds.
TEST(ElementKindNames, EachNameIsUniqueAndReadsBackToItsKind)
{
    std::set<wxString> seen;
    for (int code = 0; code <= kLastProbedCode; ++code) {
        const wxString name = ElementKindName(code);
        if (name == "???") {
            EXPECT_EQ(ElementKindFromName(name), MKind::None);
            continue;
        }
        EXPECT_TRUE(seen.insert(name).second) << name;
        const bool writtenOnly = name == "Constraint" || name == "Stereotype" || name == "Datatype";
        EXPECT_EQ(ElementKindFromName(name), writtenOnly ? MKind::None : code) << name;
    }
    EXPECT_EQ(seen.size(), 42u);
}

// The codes between the element kinds and the diagram kinds, and beyond
// them, name no kind.
TEST(ElementKindNames, GapsInTheCodesAreUnknown)
{
    for (int code : {24, 40, 50, 99, 103, kLastProbedCode})
        EXPECT_EQ(ElementKindName(code), "???") << code;
    EXPECT_EQ(ElementKindName(MKind::Class), "Class");
    EXPECT_EQ(ElementKindName(MKind::DiagramLine), "DiagramLine");
}

// The families agree with each other for every code: messages are
// relationships that share the message stereotypes, state vertices share the
// state stereotypes, a relationship's stereotypes are a relationship's, and
// the kind whose stereotypes a kind shares shares its own.
TEST(ElementKindFamilies, AgreeForEveryCode)
{
    for (int code = 0; code <= kLastProbedCode; ++code) {
        const MElementKind base = StereotypeBaseKind(code);
        EXPECT_EQ(StereotypeBaseKind(base), base) << code;
        if (IsMessageKind(code)) {
            EXPECT_TRUE(IsRelationshipKind(code)) << code;
            EXPECT_EQ(base, MKind::Message) << code;
        }
        if (IsStateVertexKind(code)) {
            EXPECT_EQ(base, MKind::State) << code;
        }
        if (IsRelationshipKind(code)) {
            EXPECT_TRUE(IsRelationshipKind(base)) << code;
        }
    }
}

struct BaseCase
{
    MElementKind kind;
    MElementKind base;
};

// Kinds that take the stereotypes of a related kind, and kinds that take none.
class StereotypeBase : public ::testing::TestWithParam<BaseCase> {};

TEST_P(StereotypeBase, SharesTheRelatedKindsStereotypes)
{
    EXPECT_EQ(StereotypeBaseKind(GetParam().kind), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StereotypeBase,
    ::testing::Values(BaseCase{MKind::Interface, MKind::Class},
                      BaseCase{MKind::Realization, MKind::Generalization},
                      BaseCase{MKind::CommunicationPath, MKind::Association},
                      BaseCase{MKind::ReturnMessage, MKind::Message},
                      BaseCase{MKind::PseudoState, MKind::State},
                      BaseCase{MKind::ObjectFlow, MKind::ControlFlow},
                      BaseCase{MKind::Note, MKind::None}, BaseCase{MKind::Diagram, MKind::None},
                      BaseCase{MKind::Actor, MKind::Actor}));

TEST(ElementKindFromName, IsExactAndCaseSensitive)
{
    EXPECT_EQ(ElementKindFromName("class"), 0);
    EXPECT_EQ(ElementKindFromName(" Class"), 0);
    EXPECT_EQ(ElementKindFromName(""), 0);
    EXPECT_EQ(ElementKindFromName("???"), 0);
}

struct DiagramKindCase
{
    int kind;
    const char* name;
    const char* abbreviation;
    int owner;
};

class DiagramKindTable : public ::testing::TestWithParam<DiagramKindCase> {};

TEST_P(DiagramKindTable, NameAbbreviationOwnerAndReadBack)
{
    const DiagramKindCase c = GetParam();
    EXPECT_EQ(DiagramKindName(c.kind), wxString(c.name));
    EXPECT_EQ(DiagramKindAbbreviation(c.kind), wxString(c.abbreviation));
    EXPECT_EQ(DiagramOwnerKinds(c.kind).first, c.owner);
    EXPECT_EQ(DiagramOwnerKinds(c.kind).second, c.owner);
    const bool known = c.kind >= 1 && c.kind <= 14;
    EXPECT_EQ(DiagramKindFromName(c.name), known ? c.kind : 0);
    EXPECT_EQ(DiagramKindFromName(wxString(c.name).Lower()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, DiagramKindTable,
    ::testing::Values(DiagramKindCase{0, "UNKNOWN DIAGRAM", "??", 0},
                      DiagramKindCase{1, "Class Diagram", "cd", 0},
                      DiagramKindCase{2, "Composite Structure Diagram", "csd", 0},
                      DiagramKindCase{3, "Component Diagram", "cmp", 0},
                      DiagramKindCase{4, "Deployment Diagram", "dep", 0},
                      DiagramKindCase{5, "Object Diagram", "od", 30},
                      DiagramKindCase{6, "Package Diagram", "pkg", 0},
                      DiagramKindCase{7, "Activity Diagram", "act", 34},
                      DiagramKindCase{8, "Sequence Diagram", "sd", 30},
                      DiagramKindCase{9, "Communication Diagram", "com", 30},
                      DiagramKindCase{10, "Interaction Overview Diagram", "id", 34},
                      DiagramKindCase{11, "Timing Diagram", "ti", 0},
                      DiagramKindCase{12, "Use Case Diagram", "uc", 0},
                      DiagramKindCase{13, "State Machine Diagram", "stm", 31},
                      DiagramKindCase{14, "Profile Diagram", "pro", 0},
                      DiagramKindCase{15, "UNKNOWN DIAGRAM", "??", 0}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

} // namespace
