// The check marks of a shape's context menu: taken from the shape's own
// flags, and unticked for every entry the shape has no flag for.

#include "shapes/ShapeMenuChecks.h"

#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/ShapeFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace kv_test_i24a {

using Checks = std::map<int, bool>;

Checks AsMap(const std::vector<ShapeMenuCheck>& checks)
{
    Checks map;
    for (const ShapeMenuCheck& check : checks)
        EXPECT_TRUE(map.emplace(check.id, check.state).second) << "twice: " << check.id;
    return map;
}

// Every check entry, unticked.
Checks AllOff()
{
    Checks map;
    for (const int id : {44, 84, 98, 351, 352, 353, 354, 357, 366, 367})
        map[id] = false;
    return map;
}

class ShapeMenuChecksTest : public ShapeFixture
{
};

TEST_F(ShapeMenuChecksTest, BoundariesShowEveryEntryUnticked)
{
    AX_SystemBoundaryShape boundary;
    EXPECT_EQ(AsMap(ShapeMenuChecks(&boundary)), AllOff());
    AX_RegionShape region;
    EXPECT_EQ(AsMap(ShapeMenuChecks(&region)), AllOff());
}

TEST_F(ShapeMenuChecksTest, ElementsAndLinesShowTheirOwnFlags)
{
    AX_PackageShape package;
    package.SetAutosize(true);
    package.m_lockInner = true;
    package.m_fromVisible = false;
    Checks expected = AllOff();
    expected[44] = true;
    expected[98] = true;
    expected[351] = true; // attributes hidden
    expected[352] = true; // operations hidden
    expected[367] = true;
    EXPECT_EQ(AsMap(ShapeMenuChecks(&package)), expected);

    AX_BaseRelationshipShape line;
    line.SetMaintainStraightLines(true);
    expected = AllOff();
    expected[357] = true;
    EXPECT_EQ(AsMap(ShapeMenuChecks(&line)), expected);
}

} // namespace kv_test_i24a
