#include "shapes/AX_IconLabelShape.h"

#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using Kind = ShapeDrawOp::Kind;

class IconLabel : public ::testing::Test
{
protected:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override
    {
        SetExportMode(false);
        wxOGLCleanUp();
    }
    FixedTextMeasurer m_metrics{7, 13};
    ScopedTextMeasurer m_installed{&m_metrics};
};

TEST_F(IconLabel, FitsItselfToItsMeasuredLines)
{
    wxRectangleShape owner(60, 40);
    AX_IconLabelShape label(&owner, true, 20, 20);
    label.ResetWidth();
    EXPECT_DOUBLE_EQ(label.GetWidth(), 1000.0);
    label.SetText("Customer");
    label.FitToText();
    EXPECT_DOUBLE_EQ(label.GetWidth(), 8 * 7 + 2 * AX_IconLabelShape::kMargin);
    EXPECT_DOUBLE_EQ(label.GetHeight(), 13 + 2 * AX_IconLabelShape::kMargin);
    label.SetText("ab\nCustomers");
    label.FitToText();
    EXPECT_DOUBLE_EQ(label.GetWidth(), 9 * 7 + 2 * AX_IconLabelShape::kMargin);
    EXPECT_DOUBLE_EQ(label.GetHeight(), 26 + 2 * AX_IconLabelShape::kMargin);
    EXPECT_EQ(label.GetText(), "ab\nCustomers");
}

TEST_F(IconLabel, FrameOnlyWhileTheOwnerIsSelected)
{
    wxRectangleShape owner(60, 40);
    AX_IconLabelShape label(&owner, true, 30, 10);
    label.SetFramed(true);
    ShapeRecordingDC dc;
    label.OnDraw(dc);
    EXPECT_TRUE(dc.Ops().empty());
    owner.Select(true);
    label.OnDraw(dc);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Rectangle);
}

TEST_F(IconLabel, SeparatorIsADottedPenOnScreenAndDashesWhenExporting)
{
    wxRectangleShape owner(100, 80);
    owner.SetX(100);
    owner.SetY(100);
    AX_IconLabelShape label(&owner, false, 40, 10);
    label.SetX(100);
    label.SetY(120);
    label.SetSeparator(true);
    ShapeRecordingDC screen;
    label.OnDrawContents(screen);
    ASSERT_FALSE(screen.Ops().empty());
    EXPECT_EQ(screen.Ops()[0].kind, Kind::Line);
    EXPECT_EQ(screen.Ops()[0].pen.GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(screen.Ops()[0].points[0], wxPoint(50, 110));

    SetExportMode(true);
    ShapeRecordingDC exported;
    label.OnDrawContents(exported);
    int dashes = 0;
    for (const ShapeDrawOp& op : exported.Ops())
        if (op.kind == Kind::Line && op.pen.GetStyle() == wxPENSTYLE_SOLID)
            ++dashes;
    EXPECT_GT(dashes, 5);
}

TEST_F(IconLabel, CopyKeepsOwnerAndFlags)
{
    wxRectangleShape owner(60, 40);
    AX_IconLabelShape label(&owner, false, 30, 10);
    label.SetMovable(false);
    label.SetOperandLabel(true);
    AX_Style style(*wxRED, *wxBLUE, *wxGREEN, g_oglNormalFont);
    label.ApplyStyle(style);
    AX_IconLabelShape copy;
    label.Copy(copy);
    EXPECT_EQ(copy.GetOwner(), &owner);
    EXPECT_FALSE(copy.IsCentred());
    EXPECT_FALSE(copy.Draggable());
    EXPECT_TRUE(copy.IsOperandLabel());
    EXPECT_FALSE(IsPrimaryShape(&copy));
    EXPECT_TRUE(IsPrimaryShape(&owner));
}

} // namespace
