/*
 * Checks the static functions of AX_ExtensionHandler, which take an element kind and a stereotype
 * and decide on icon, keyword label, size, line ends and marks. The parameterised table covers the
 * plain queries, while the other tests let the handler draw into a ShapeRecordingDC and read back
 * the recorded operations. The recorder keeps adding to one list, so ClearOps has to run before a
 * second drawing is counted.
 */
#include "shapes/AX_ExtensionHandler.h"

#include "model/MComponent.h"
#include "model/MArtifact.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>

namespace {

using Kind = ShapeDrawOp::Kind;

class ExtensionHandler : public ::testing::Test
{
protected:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override { wxOGLCleanUp(); }
};

struct IconCase
{
    const char* kind;
    const char* stereotype;
    // Independent of `keyword`: an Object without stereotype has both, a Package with "actor" has
    // neither.
    bool icon;
    bool keyword;
    double width, height;
};

class IconRules : public ::testing::TestWithParam<IconCase>
{
};

TEST_P(IconRules, KindAndStereotypeDecideIconKeywordAndSize)
{
    const IconCase& c = GetParam();
    EXPECT_EQ(AX_ExtensionHandler::CanDrawAsIcon(c.kind, c.stereotype), c.icon);
    EXPECT_EQ(AX_ExtensionHandler::NeedsKeywordLabel(c.kind, c.stereotype), c.keyword);
    // Starting from -1 shows that a size of 0 x 0 was really written and not just left over.
    double w = -1;
    double h = -1;
    AX_ExtensionHandler::GetIconSize(c.kind, c.stereotype, &w, &h);
    EXPECT_DOUBLE_EQ(w, c.width);
    EXPECT_DOUBLE_EQ(h, c.height);
}

// Stereotypes are matched by case: "boundary" gives 44 x 36, "Boundary" gives 0 x 0 and a keyword.
// The size does not depend on whether the icon may be drawn: a Package with "actor" still reports
// 18 x 37.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconRules,
    ::testing::Values(IconCase{"Class", "boundary", true, false, 44, 36},
                      IconCase{"Class", "Boundary", false, true, 0, 0},
                      IconCase{"Class", "control", true, false, 36, 36},
                      IconCase{"Object", "entity", true, false, 36, 36},
                      IconCase{"Class", "interface", true, false, 20, 20},
                      IconCase{"Class", "actor", true, false, 18, 37},
                      IconCase{"Object", "", true, true, 0, 0},
                      IconCase{"Interface", "", true, false, 20, 20},
                      IconCase{"Actor", "person", true, false, 18, 37},
                      IconCase{"Use case", "actor", true, false, 18, 37},
                      IconCase{"Use case", "business", true, true, 0, 0},
                      IconCase{"Package", "actor", false, false, 18, 37},
                      IconCase{"Component", "interface", false, false, 20, 20},
                      IconCase{"Stop", "", true, true, 0, 0}));

TEST_F(ExtensionHandler, IconsDrawOnlyForTheirKinds)
{
    wxRectangleShape shape(50, 50);
    shape.SetX(100);
    shape.SetY(100);
    ShapeRecordingDC dc;
    // A kind without icons, a class without stereotype and a null shape are each refused before
    // anything is drawn.
    EXPECT_FALSE(AX_ExtensionHandler::DrawIcon(dc, &shape, "Package", "actor", 18, 37));
    EXPECT_FALSE(AX_ExtensionHandler::DrawIcon(dc, &shape, "Class", "", 18, 37));
    EXPECT_FALSE(AX_ExtensionHandler::DrawIcon(dc, nullptr, "Actor", "", 18, 37));
    EXPECT_TRUE(dc.Ops().empty());

    ASSERT_TRUE(AX_ExtensionHandler::DrawIcon(dc, &shape, "Interface", "", 20, 20));
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Ellipse);
    // The icon is centred on the shape: 100 - 20 / 2 = 90 on both axes.
    EXPECT_EQ(dc.Ops()[0].points[0], wxPoint(90, 90));
    EXPECT_EQ(dc.Ops()[0].size, wxSize(20, 20));

    dc.ClearOps();
    ASSERT_TRUE(AX_ExtensionHandler::DrawIcon(dc, &shape, "Actor", "", 18, 37));
    // Head, body, arms and legs; the head is not filled.
    ASSERT_EQ(dc.Ops().size(), 4u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Ellipse);
    EXPECT_EQ(dc.Ops()[0].brush.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(dc.Ops()[0].points[0], wxPoint(95, 82));
    EXPECT_EQ(dc.Ops()[3].kind, Kind::Lines);
    // The head starts at 82 and the legs end at 118, which is 37 rows counting both ends.
    EXPECT_EQ(dc.Ops()[3].points.front(), wxPoint(93, 118));
}

TEST_F(ExtensionHandler, LinesEndOnTheIconOutline)
{
    double x = 0;
    double y = 0;
    // The line comes from (200, 100) and meets the circle of radius 10 at 100 + 10.
    ASSERT_TRUE(AX_ExtensionHandler::GetIconPerimeterPoint("Interface", "", 20, 20, 100, 100, 200,
                                                           100, &x, &y));
    EXPECT_NEAR(x, 110.0, 0.01);
    EXPECT_NEAR(y, 100.0, 0.01);
    // From the left a boundary's line ends on its bar.
    ASSERT_TRUE(AX_ExtensionHandler::GetIconPerimeterPoint("Class", "boundary", 44, 36, 100, 100,
                                                           0, 100, &x, &y));
    // Half the width of 44 left of the centre: 100 - 22.
    EXPECT_NEAR(x, 78.0, 0.01);
    EXPECT_FALSE(AX_ExtensionHandler::GetIconPerimeterPoint("Package", "", 44, 36, 100, 100, 0,
                                                            100, &x, &y));
}

TEST_F(ExtensionHandler, MarksFollowTheFirstRuleThatApplies)
{
    ShapeRecordingDC dc;
    MComponent component("C");
    AX_ExtensionHandler::DrawStereotypeMark(dc, 200, 50, "interface", &component);
    ASSERT_EQ(dc.Ops().size(), 2u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Ellipse);
    // The circle's box starts 15 left of and 4 below the point passed in.
    EXPECT_EQ(dc.Ops()[0].points[0], wxPoint(185, 54));

    dc.ClearOps();
    AX_ExtensionHandler::DrawStereotypeMark(dc, 200, 50, "", &component);
    ASSERT_EQ(dc.Ops().size(), 3u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Rectangle);

    dc.ClearOps();
    MArtifact artifact("A");
    // The same stereotype that gave a component its ellipse gives an artifact a polygon, so the
    // element's type counts too.
    AX_ExtensionHandler::DrawStereotypeMark(dc, 200, 50, "interface", &artifact);
    ASSERT_EQ(dc.Ops().size(), 2u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Polygon);

    dc.ClearOps();
    // A null element is accepted; with this stereotype it gets no mark.
    AX_ExtensionHandler::DrawStereotypeMark(dc, 200, 50, "utility", nullptr);
    EXPECT_TRUE(dc.Ops().empty());
}

} // namespace
