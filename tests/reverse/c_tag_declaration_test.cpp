// A declaration of a struct, union or enum tag alone ("struct Person;", as
// generated C headers and real ones like zlib.h write them before a
// prototype names the tag) declares no variable.

#include "ParseTestHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

class CTagDeclarations : public ::testing::TestWithParam<DumpCase>
{
};

TEST_P(CTagDeclarations, DeclareNoVariable)
{
    const DumpCase& c = GetParam();
    const ParseOutcome outcome = ParseC(c.source);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(Utf8(outcome.dump), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CTagDeclarations,
    ::testing::Values(
        DumpCase{"StructBeforeThePrototypeThatNamesIt",
                 "struct Person;\nunion Slot;\nvoid serve(struct Person * who);\n",
                 "class util mods=public\n  op serve(struct Person* who) : void mods=public\n"},
        DumpCase{"EnumTag", "enum Color;\nint n;\n", "class util mods=public\n  var n : int mods=public\n"},
        // A variable of a struct type still is one.
        DumpCase{"VariableOfAStructType", "struct Person someone;\nstruct Person *first;\n",
                 "class util mods=public\n  var someone : struct Person mods=public\n"
                 "  var first : struct Person* mods=public\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
