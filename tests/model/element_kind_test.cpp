#include "model/MDiagramKind.h"
#include "model/MElementKind.h"

#include <gtest/gtest.h>

namespace {

struct KindCase
{
    int code;
    const char* name;
    int fromName;   // what ElementKindFromName(name) gives
    int baseKind;   // StereotypeBaseKind(code)
    bool relationship;
    bool stateVertex;
    bool message;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.code << "_" << c.name;
}

class ElementKindTable : public ::testing::TestWithParam<KindCase> {};

TEST_P(ElementKindTable, NameReadBackBaseKindAndFamilies)
{
    const KindCase c = GetParam();
    EXPECT_EQ(ElementKindName(c.code), wxString(c.name));
    EXPECT_EQ(ElementKindFromName(c.name), c.fromName);
    EXPECT_EQ(StereotypeBaseKind(c.code), c.baseKind);
    EXPECT_EQ(IsRelationshipKind(c.code), c.relationship);
    EXPECT_EQ(IsStateVertexKind(c.code), c.stateVertex);
    EXPECT_EQ(IsMessageKind(c.code), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    AllCodes, ElementKindTable,
    ::testing::Values(
        KindCase{0, "None", 0, 0, false, false, false},
        KindCase{1, "Package", 1, 1, false, false, false},
        KindCase{2, "Class", 2, 2, false, false, false},
        KindCase{3, "Interface", 3, 2, false, false, false},
        KindCase{4, "Attribute", 4, 4, false, false, false},
        KindCase{5, "Operation", 5, 5, false, false, false},
        KindCase{6, "Parameter", 6, 0, false, false, false},
        KindCase{7, "Note", 7, 0, false, false, false},
        KindCase{8, "Generalization", 8, 8, true, false, false},
        KindCase{9, "Realization", 9, 8, true, false, false},
        KindCase{10, "Dependency", 10, 10, true, false, false},
        KindCase{11, "Association", 11, 11, true, false, false},
        KindCase{12, "AssociationEnd", 12, 11, false, false, false},
        KindCase{13, "Constraint", 0, 0, false, false, false},
        KindCase{14, "Stereotype", 0, 0, false, false, false},
        KindCase{15, "Datatype", 0, 0, false, false, false},
        KindCase{16, "Actor", 16, 16, false, false, false},
        KindCase{17, "UseCase", 17, 17, false, false, false},
        KindCase{18, "Message", 18, 18, true, false, true},
        KindCase{19, "SelfMessage", 19, 18, true, false, true},
        KindCase{20, "ReturnMessage", 20, 18, true, false, true},
        KindCase{21, "Link", 21, 21, true, false, false},
        KindCase{22, "Transition", 22, 22, true, false, false},
        KindCase{23, "State", 23, 23, false, true, false},
        KindCase{24, "???", 0, 24, false, false, false},
        KindCase{25, "PseudoState", 25, 23, false, true, false},
        KindCase{26, "Action", 26, 26, false, false, false},
        KindCase{27, "Object", 27, 27, false, false, false},
        KindCase{28, "Component", 28, 28, false, false, false},
        KindCase{29, "Node", 29, 29, false, false, false},
        KindCase{30, "Collaboration", 30, 30, false, false, false},
        KindCase{31, "Statemachine", 31, 31, false, false, false},
        KindCase{32, "Port", 32, 32, false, false, false},
        KindCase{33, "ControlNode", 33, 33, false, false, false},
        KindCase{34, "Activity", 34, 34, false, false, false},
        KindCase{35, "CommunicationPath", 35, 11, true, false, false},
        KindCase{36, "ControlFlow", 36, 36, true, false, false},
        KindCase{37, "ObjectFlow", 37, 36, true, false, false},
        KindCase{38, "InteractionUse", 38, 38, false, false, false},
        KindCase{39, "Artifact", 39, 39, false, false, false},
        KindCase{40, "???", 0, 40, false, false, false},
        KindCase{50, "???", 0, 50, false, false, false},
        KindCase{100, "Diagram", 100, 0, false, false, false},
        KindCase{101, "DiagramElement", 101, 0, false, false, false},
        KindCase{102, "DiagramLine", 102, 0, false, false, false},
        KindCase{103, "???", 0, 103, false, false, false}),
    [](const auto& info) {
        return "Code" + std::to_string(info.param.code);
    });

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
