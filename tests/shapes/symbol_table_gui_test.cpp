/*
 * Pins the name and code lookups of the symbol table, and how a filled table numbers and finds its
 * symbols. The lookups are static: kind codes go to names and back, line tool names go to line
 * codes, and another lookup tells which kinds keep their name on a copy. The last test works on a
 * table object whose tool ids count up from the constructor's number, so there the order of the
 * Append calls matters.
 */
#include "shapes/AX_SymbolTable.h"

#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Indexed by code - 1, so "Actor" is code 1 and "Artifact" code 40. The nullptr entries hold the
// places of codes 13, 21 and 28; dropping one would shift each later name to a wrong code.
const char* const kNames[] = {
    "Actor", "Use case", "System boundary", "Class", "Interface", "Object", "Package",
    "Initial state", "Final state", "Shallow history", "State", "Action", nullptr, "Component",
    "Choice", "Horizontal fork node", "Vertical fork node", "Node", "Collaboration",
    "Deep history", nullptr, "Junction", "Part", "Activity", "Accept event action",
    "Time event action", "Send signal action", nullptr, "Terminate", "Entry point", "Exit point",
    "Decision node", "Initial node", "Activity final", "Flow final", "Combined fragment", "Stop",
    "Interaction use", "Object node", "Artifact"};

TEST(SymbolKinds, FortyCodesNameThemselvesBothWays)
{
    for (int code = 1; code <= 40; ++code) {
        const char* name = kNames[code - 1];
        if (!name) {
            EXPECT_EQ(AX_SymbolTable::GetKindName(code), "Unknown") << code;
            continue;
        }
        EXPECT_EQ(AX_SymbolTable::GetKindName(code), name) << code;
        EXPECT_EQ(AX_SymbolTable::GetKindCode(name), code) << name;
    }
    for (int code : {0, 13, 21, 28, 41, -1})
        EXPECT_EQ(AX_SymbolTable::GetKindName(code), "Unknown") << code;
    // Matching is exact in case and length, and even "Unknown" is no kind of its own: 0 means no
    // match.
    for (const char* text : {"Unknown", "", "class", "Class "})
        EXPECT_EQ(AX_SymbolTable::GetKindCode(text), 0) << text;
}

class LineKinds : public ::testing::TestWithParam<std::pair<const char*, int>>
{
};

TEST_P(LineKinds, ToolNameGivesItsCode)
{
    EXPECT_EQ(AX_SymbolTable::GetLineKind(GetParam().first), GetParam().second);
}

// "Extension" and "Include" share code 2, so a line code does not lead back to one tool name.
INSTANTIATE_TEST_SUITE_P(
    Tools, LineKinds,
    ::testing::Values(std::pair{"Note link", 1}, std::pair{"Extension", 2}, std::pair{"Include", 2},
                      std::pair{"Composition", 3}, std::pair{"Generalization", 6},
                      std::pair{"Realization", 7}, std::pair{"Message (asynch)", 8},
                      std::pair{"Message to self (asynch)", 9}, std::pair{"Return message", 10},
                      std::pair{"Create message", 11}, std::pair{"Destroy message", 12},
                      std::pair{"Transition", 13}, std::pair{"Link", 14},
                      std::pair{"Nesting link", 15}, std::pair{"Communication path", 16},
                      std::pair{"Interrupt flow", 17}, std::pair{"Object flow", 18},
                      std::pair{"Region", 0}, std::pair{"note link", 0}, std::pair{"", 0}));

TEST(SymbolKinds, OnlyUnnamedKindsKeepTheirNameOnCopy)
{
    const int keeping[] = {6, 8, 9, 10, 15, 16, 17, 20, 22, 29, 30, 31, 32, 33, 34, 35, 38, 39};
    // Codes 0 and 41 lie just outside the named range and must answer false.
    for (int code = 0; code <= 41; ++code) {
        const bool expected = std::find(std::begin(keeping), std::end(keeping), code) != std::end(keeping);
        EXPECT_EQ(AX_SymbolTable::KeepsNameOnCopy(code), expected) << code;
    }
}

TEST(SymbolTable, IdsFollowTheOrderOfAppendingAndStartAgainAfterClear)
{
    AX_SymbolTable table(204);
    table.Append(new AX_Symbol("Class", new wxRectangleShape(10, 10)));
    // "Port" is no known kind, so its kind is 0, yet it still uses up id 205.
    table.Append(new AX_Symbol("Port", new wxRectangleShape(10, 10)));
    table.Append(new AX_Symbol("Class", nullptr));
    EXPECT_EQ(table.GetAt(0)->GetToolId(), 204);
    EXPECT_EQ(table.GetAt(2)->GetToolId(), 206);
    EXPECT_EQ(table.GetAt(1)->GetSymbolKind(), 0);
    // Two symbols are called "Class"; the one appended first wins.
    EXPECT_EQ(table.FindByName("Class"), table.GetAt(0));
    EXPECT_EQ(table.FindByName("class"), nullptr);
    EXPECT_EQ(table.FindByKind(SymbolKind::Class), table.GetAt(0));
    EXPECT_EQ(table.FindByKind(SymbolKind::Actor), nullptr);

    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    table.Append(new AX_Symbol("Actor", nullptr));
    EXPECT_EQ(table.GetAt(0)->GetToolId(), 204);
    EXPECT_EQ(table.GetNextToolId(), 205);
}

} // namespace
