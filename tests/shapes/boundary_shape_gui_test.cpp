// System boundaries and regions: their label, border-only hits, sizing, the
// drawn border and their layout records, on a canvas with fixed text metrics
// (7 x 13 per character) so that sizes are exact.

#include "shapes/AX_BoundaryShape.h"

#include "ElementCanvasFixture.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/ShapeClasses.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kv_test_i24a {

using kv_test_i21a::ElementCanvasFixture;

// Shapes made through Place are owned by placed while the canvas holds only the raw pointers
// handed to AddShape, so a shape has to leave the canvas before its owner lets it go. Tests that
// need no canvas build their shapes as locals instead.
class BoundaryShapeTest : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        // The default style belongs to the class and not to one shape, so it outlives a test.
        // Setting a fresh one here keeps a style left by an earlier test from changing the
        // measured sizes.
        AX_BoundaryShape::SetDefaultStyle(AX_Style());
    }
    void TearDown() override
    {
        // Taking the shapes off needs a live canvas, so this runs before the base TearDown, and
        // before clear() destroys the objects the canvas points to.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        // Export mode is set through a free function and not held in the fixture, so it is put
        // back here for the tests that follow.
        SetExportMode(false);
        ElementCanvasFixture::TearDown();
    }

    // A boundary of the class on the canvas at (200, 150), drawn once so that
    // it has its label.
    template <typename Shape = AX_SystemBoundaryShape>
    Shape* Place(bool draw = true)
    {
        // The returned raw pointer stays usable until placed is cleared. The position is the box's
        // centre: with the default 300 x 200 the box spans 50 to 350 across and 50 to 250 down.
        auto shape = std::make_unique<Shape>();
        shape->SetX(200.0);
        shape->SetY(150.0);
        canvas->AddShape(shape.get());
        Shape* raw = shape.get();
        placed.push_back(std::move(shape));
        // The first draw makes the label and sets its offset. Passing false gives a boundary that
        // is on the canvas but has no label yet.
        if (draw) {
            ShapeRecordingDC dc;
            raw->OnDraw(dc);
        }
        return raw;
    }

    // The label's bottom-right corner relative to the box's.
    static wxRealPoint LabelCornerGap(const AX_BoundaryShape& shape)
    {
        // The label must exist, so call this only after a draw. Positions are centres, hence the
        // half sizes: a box edge at 350 and a label centred at 302 with width 68 give 350 - 336 =
        // 14.
        const AX_IconLabelShape* label = shape.GetLabel();
        return {shape.GetX() + shape.GetWidth() / 2.0 - (label->GetX() + label->GetWidth() / 2.0),
                shape.GetY() + shape.GetHeight() / 2.0 -
                    (label->GetY() + label->GetHeight() / 2.0)};
    }

    // Owns the shapes in the order they were placed. Clearing it invalidates the pointers that
    // Place returned.
    std::vector<std::unique_ptr<AX_BoundaryShape>> placed;
};

TEST_F(BoundaryShapeTest, NewBoundariesHaveTheirDefaultsAndNoLabelUntilDrawn)
{
    AX_SystemBoundaryShape boundary;
    EXPECT_DOUBLE_EQ(boundary.GetWidth(), 300.0);
    EXPECT_DOUBLE_EQ(boundary.GetHeight(), 200.0);
    EXPECT_EQ(boundary.GetLabelText(), "boundary");
    EXPECT_EQ(boundary.GetLabel(), nullptr);
    EXPECT_FALSE(boundary.IsDashed());
    EXPECT_DOUBLE_EQ(boundary.GetCornerRadius(), 0.0);
    // The unset state is kept apart from the numbers: the offsets already read 10 and 10 here, and
    // an offset read from a record may be 10 and 10 without counting as unset.
    EXPECT_TRUE(boundary.IsLabelOffsetUnset());
    EXPECT_DOUBLE_EQ(boundary.GetLabelOffsetX(), 10.0);
    EXPECT_DOUBLE_EQ(boundary.GetLabelOffsetY(), 10.0);
    ASSERT_NE(boundary.GetFont(0), nullptr);

    AX_RegionShape region;
    EXPECT_EQ(region.GetLabelText(), "{region}");
    EXPECT_TRUE(region.IsDashed());
    EXPECT_DOUBLE_EQ(region.GetCornerRadius(), 22.0);

    // Drawn without a canvas nothing appears and no label is made.
    ShapeRecordingDC dc;
    boundary.OnDraw(dc);
    EXPECT_EQ(boundary.GetLabel(), nullptr);
    EXPECT_TRUE(dc.Ops().empty());
}

TEST_F(BoundaryShapeTest, TheDiagramLoaderMakesEachKindByItsClassName)
{
    const auto built = BuiltShapeClasses();
    // The plain AX_BoundaryShape is in the list as well, so it has to stay creatable and must not
    // become abstract.
    for (const char* name : {"AX_SystemBoundaryShape", "AX_RegionShape", "AX_BoundaryShape"}) {
        SCOPED_TRACE(name);
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr);
        // Being known to wxClassInfo by name is not enough; the class must also be in the list
        // that BuiltShapeClasses returns.
        EXPECT_NE(std::find(built.begin(), built.end(), info), built.end());
        // CreateObject returns a new object that the caller owns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<wxObject> made(info->CreateObject());
        auto* boundary = dynamic_cast<AX_BoundaryShape*>(made.get());
        ASSERT_NE(boundary, nullptr);
        // IsKindOf follows the base classes named in the wxWidgets class macros, which the
        // dynamic_cast above does not look at. A wrong base in a macro would show only here.
        EXPECT_TRUE(boundary->IsKindOf(wxCLASSINFO(AX_BoxShape)));
    }
    // An object made through its class info must have the region's own default text, not the
    // "boundary" of the system boundary.
    std::unique_ptr<wxObject> region(wxClassInfo::FindClass("AX_RegionShape")->CreateObject());
    EXPECT_EQ(static_cast<AX_BoundaryShape*>(region.get())->GetLabelText(), "{region}");
}

TEST_F(BoundaryShapeTest, FirstDrawPlacesTheLabelInsideTheBottomRightCorner)
{
    AX_BoundaryShape* boundary = Place();
    AX_IconLabelShape* label = boundary->GetLabel();
    ASSERT_NE(label, nullptr);
    // The label is a shape of its own in the document, not just text painted by the box, which is
    // why it can be moved separately.
    EXPECT_TRUE(document.ContainsShape(label));
    EXPECT_TRUE(label->IsShown());
    EXPECT_TRUE(label->IsMovable());
    EXPECT_EQ(label->GetText(), "boundary");
    // "boundary": 8 x 7 wide and 13 high; the label is 12 wider and 4 higher.
    EXPECT_DOUBLE_EQ(label->GetWidth(), 68.0);
    EXPECT_DOUBLE_EQ(label->GetHeight(), 17.0);
    const wxRealPoint gap = LabelCornerGap(*boundary);
    EXPECT_DOUBLE_EQ(gap.x, 14.0);
    EXPECT_DOUBLE_EQ(gap.y, 12.0);
    EXPECT_FALSE(boundary->IsLabelOffsetUnset());
    // The offset runs from the box's bottom-right corner to the label's centre: the gap of 14 plus
    // half of 68 gives -48, and the gap of 12 plus half of 17 gives -20.5.
    EXPECT_DOUBLE_EQ(boundary->GetLabelOffsetX(), -48.0);
    EXPECT_DOUBLE_EQ(boundary->GetLabelOffsetY(), -20.5);
}

TEST_F(BoundaryShapeTest, ADraggedLabelKeepsItsNewPlaceAndFollowsResizes)
{
    AX_BoundaryShape* boundary = Place();
    AX_IconLabelShape* label = boundary->GetLabel();
    ShapeRecordingDC dc;
    // The user drags the label 30 further left; the next draw takes it up.
    label->Move(dc, label->GetX() - 30.0, label->GetY(), false);
    // Moving the label does not go through the box, so the draw is where the box takes the offset
    // from the label's current place: -48 - 30 = -78.
    boundary->OnDraw(dc);
    EXPECT_DOUBLE_EQ(boundary->GetLabelOffsetX(), -78.0);
    EXPECT_DOUBLE_EQ(boundary->GetLabelOffsetY(), -20.5);

    // Going from 300 x 200 to 600 x 400 doubles both sides and the offset with them: -78 becomes
    // -156 and -20.5 becomes -41.
    boundary->SetSize(600.0, 400.0);
    EXPECT_DOUBLE_EQ(boundary->GetLabelOffsetX(), -156.0);
    EXPECT_DOUBLE_EQ(boundary->GetLabelOffsetY(), -41.0);
    // No draw is needed after a resize. The centre stays at (200, 150), the corner moves to (500,
    // 350), and the label is already at its scaled offset from there.
    EXPECT_DOUBLE_EQ(label->GetX(), 200.0 + 300.0 - 156.0);
    EXPECT_DOUBLE_EQ(label->GetY(), 150.0 + 200.0 - 41.0);
}

// The size asked for, followed by the size the box must end up with.
struct MinimumCase
{
    const char* label;
    double width;
    double height;
    double keptWidth;
    double keptHeight;
};

class BoundaryMinimum : public BoundaryShapeTest, public ::testing::WithParamInterface<MinimumCase>
{
};

// Each side is raised to its own minimum only: a tall narrow box stays tall.
TEST_P(BoundaryMinimum, UpdateLabelRaisesEachSideToItsOwnMinimum)
{
    const MinimumCase& c = GetParam();
    // The box has to be drawn first, because the minimum applies only once there is a label.
    AX_BoundaryShape* boundary = Place();
    boundary->SetSize(c.width, c.height);
    EXPECT_DOUBLE_EQ(boundary->GetWidth(), c.keptWidth);
    EXPECT_DOUBLE_EQ(boundary->GetHeight(), c.keptHeight);
    double width = 0.0;
    double height = 0.0;
    // After the resize the reported minimum box equals the size kept, not the bare 30 x 20: the
    // tall case reports 30 x 300.
    boundary->GetBoundingBoxMin(&width, &height);
    EXPECT_DOUBLE_EQ(width, c.keptWidth);
    EXPECT_DOUBLE_EQ(height, c.keptHeight);
}

// The lambda turns the label into part of the test name, so labels must be unique and hold only
// letters, digits or underscores. The last case sits exactly on the minimum and must not grow.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoundaryMinimum,
    ::testing::Values(MinimumCase{"narrowAndTall", 25.0, 300.0, 30.0, 300.0},
                      MinimumCase{"wideAndFlat", 200.0, 5.0, 200.0, 20.0},
                      MinimumCase{"bothSmall", 10.0, 10.0, 30.0, 20.0},
                      MinimumCase{"atTheMinimum", 30.0, 20.0, 30.0, 20.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BoundaryShapeTest, WithoutALabelTheSizeIsTakenAsGiven)
{
    // The box is on the canvas but not drawn. Its width of 25 stays, where the same call on a
    // drawn box would give 30.
    AX_BoundaryShape* boundary = Place(false);
    boundary->SetSize(25.0, 300.0);
    EXPECT_DOUBLE_EQ(boundary->GetWidth(), 25.0);
}

struct HitCase
{
    const char* label;
    double x;
    double y;
    bool hit;
};

class BoundaryHits : public BoundaryShapeTest, public ::testing::WithParamInterface<HitCase>
{
};

// The box spans 50..350 across and 50..250 down.
TEST_P(BoundaryHits, OnlyTheBorderIsHit)
{
    const HitCase& c = GetParam();
    // Hit testing needs neither a canvas nor a label, only the position and the default size.
    AX_SystemBoundaryShape boundary;
    boundary.SetX(200.0);
    boundary.SetY(150.0);
    // Both outputs start at 7 so that the zeros expected below prove they were written, also for
    // points that miss.
    int attachment = 7;
    double distance = 7.0;
    EXPECT_EQ(boundary.HitTest(c.x, c.y, &attachment, &distance), c.hit);
    EXPECT_EQ(attachment, 0);
    EXPECT_DOUBLE_EQ(distance, 0.0);
}

// The tolerance of 4 is inclusive: the bottom edge is at 250, so 254 hits and 254.5 does not. The
// point (360, 50) is level with the top edge but 10 past its right end at 350, so it misses.
INSTANTIATE_TEST_SUITE_P(
    Points, BoundaryHits,
    ::testing::Values(HitCase{"threeInsideTop", 200.0, 53.0, true},
                      HitCase{"tenInsideTop", 200.0, 60.0, false},
                      HitCase{"fourOutsideBottom", 200.0, 254.0, true},
                      HitCase{"justBeyondTolerance", 200.0, 254.5, false},
                      HitCase{"threeInsideLeft", 53.0, 150.0, true},
                      HitCase{"tenInsideRight", 340.0, 150.0, false},
                      HitCase{"centre", 200.0, 150.0, false},
                      HitCase{"topEdgeBeyondTheSide", 360.0, 50.0, false},
                      HitCase{"corner", 350.0, 250.0, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BoundaryShapeTest, LongLabelTextsAreShownWrappedAndKeptWhole)
{
    AX_BoundaryShape* boundary = Place();
    // The break comes at the first blank after 80 characters; a rest no
    // longer than 80 would stay on the line.
    const wxString text = wxString('a', 82) + " " + wxString('b', 87);
    // The text has 82 + 1 + 87 = 170 characters. Its only blank comes after the 80th, and the 88
    // characters from there on are too many to stay on the line.
    boundary->SetLabelText(text);
    boundary->RebuildText();
    // Wrapping touches only what the label shows. The box keeps the text without the line break,
    // so the break does not get into records or copies.
    EXPECT_EQ(boundary->GetLabelText(), text);
    // The break goes in before the blank and does not replace it, so the second line begins with a
    // space.
    EXPECT_EQ(boundary->GetLabel()->GetText(), wxString('a', 82) + "\n " + wxString('b', 87));
    // Two lines of 13, with 2 around them.
    EXPECT_DOUBLE_EQ(boundary->GetLabel()->GetHeight(), 30.0);
}

// The region's border is dotted on screen and long-dashed when printed; a
// system boundary draws a solid square-cornered border.
TEST_F(BoundaryShapeTest, BordersAreDrawnByKindAndOutput)
{
    struct Expect
    {
        bool region;
        bool exporting;
        ShapeDrawOp::Kind kind;
        wxPenStyle style;
    };
    for (const Expect& e : {Expect{true, false, ShapeDrawOp::Kind::RoundedRectangle, wxPENSTYLE_DOT},
                            Expect{true, true, ShapeDrawOp::Kind::RoundedRectangle,
                                   wxPENSTYLE_LONG_DASH},
                            Expect{false, false, ShapeDrawOp::Kind::Rectangle, wxPENSTYLE_SOLID}}) {
        SCOPED_TRACE(testing::Message() << e.region << e.exporting);
        // Place has already drawn the box once in screen mode, so the label exists before the
        // recorded draw. The cast gives both branches of the conditional a common pointer type.
        AX_BoundaryShape* boundary = e.region ? static_cast<AX_BoundaryShape*>(Place<AX_RegionShape>())
                                              : Place<AX_SystemBoundaryShape>();
        // Export mode is on only around the recorded draw, so the rest of the loop and the next
        // case start in screen mode.
        SetExportMode(e.exporting);
        ShapeRecordingDC dc;
        boundary->OnDraw(dc);
        SetExportMode(false);
        // The first rectangle of either kind in the recording is taken as the border.
        auto border = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const ShapeDrawOp& op) {
            return op.kind == ShapeDrawOp::Kind::Rectangle ||
                   op.kind == ShapeDrawOp::Kind::RoundedRectangle;
        });
        ASSERT_NE(border, dc.Ops().end());
        EXPECT_EQ(border->kind, e.kind);
        EXPECT_EQ(border->pen.GetStyle(), e.style);
        // A recorded rectangle starts at its top-left corner while the shape's position is its
        // centre: 200 - 150 = 50 and 150 - 100 = 50.
        EXPECT_EQ(border->points.front(), wxPoint(50, 50));
        EXPECT_EQ(border->size, wxSize(300, 200));
        if (e.region) {
            EXPECT_DOUBLE_EQ(border->radius, 22.0);
        }
        // The border must not fill its inside, or it would paint over the shapes within the
        // boundary.
        EXPECT_EQ(border->brush.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
        // The box of this case goes before the next one is placed at the same spot.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
    }
}

TEST_F(BoundaryShapeTest, TheLabelLeavesWithTheBoxAndComesBack)
{
    AX_BoundaryShape* boundary = Place();
    AX_IconLabelShape* label = boundary->GetLabel();
    // Removal takes the label out of the document and hides it but does not delete it, so the
    // pointer is still good below and restoring brings back the same object.
    boundary->OnRemoved(0);
    EXPECT_FALSE(document.ContainsShape(label));
    EXPECT_FALSE(label->IsShown());
    boundary->OnRestored(0);
    EXPECT_TRUE(document.ContainsShape(label));
    EXPECT_TRUE(label->IsShown());

    // Selecting the box frames its label too. This works with and without a device context.
    boundary->Select(true);
    EXPECT_TRUE(label->IsFramed());
    ShapeRecordingDC dc;
    boundary->Select(false, &dc);
    EXPECT_FALSE(label->IsFramed());
}

TEST_F(BoundaryShapeTest, CopiesCarryTheTextsAndOffsetButNotTheLabel)
{
    AX_BoundaryShape* source = Place<AX_RegionShape>();
    source->SetDocumentation("Where the orders are taken");
    source->SetLabelText("Orders");
    AX_BoundaryShape* target = Place<AX_RegionShape>();
    // The target must have a label of its own first; otherwise the null after the copy would prove
    // nothing.
    ASSERT_NE(target->GetLabel(), nullptr);
    // Copy writes into its argument. The target loses its label and has none until it is drawn
    // again.
    source->Copy(*target);
    EXPECT_EQ(target->GetLabel(), nullptr);
    EXPECT_EQ(target->GetLabelText(), "Orders");
    EXPECT_EQ(target->GetDocumentation(), "Where the orders are taken");
    EXPECT_TRUE(target->IsDashed());
    EXPECT_DOUBLE_EQ(target->GetLabelOffsetX(), source->GetLabelOffsetX());
    EXPECT_DOUBLE_EQ(target->GetLabelOffsetY(), source->GetLabelOffsetY());
    EXPECT_FALSE(target->IsLabelOffsetUnset());
    EXPECT_TRUE(target->IsEqual(*source));

    // The label offset is no part of equality; the texts are.
    target->SetLabelOffset(70.0, 80.0);
    EXPECT_TRUE(target->IsEqual(*source));
    target->SetDocumentation("elsewhere");
    EXPECT_FALSE(target->IsEqual(*source));
    // The documentation is made equal again so that the label text alone causes the next
    // difference.
    target->SetDocumentation(source->GetDocumentation());
    target->SetLabelText("Payments");
    EXPECT_FALSE(target->IsEqual(*source));
}

// The offset is left out of the record when it is the default, and a record
// without it reads back as that default: writing then reading changes
// nothing.
TEST_F(BoundaryShapeTest, RecordWithoutOffsetReadsTheDefaultOffset)
{
    struct Case
    {
        double x;
        double y;
        const char* cgeom; // nullptr: no "cgeom" in the record
    };
    // The last case differs from the default in y only, and still both numbers are written. The
    // values fit in two decimals, so reading them back gives exactly the same numbers.
    for (const Case& c : {Case{10.0, 10.0, nullptr}, Case{-44.0, -20.5, "offset=(-44.00,-20.50)"},
                          Case{10.0, 12.25, "offset=(10.00,12.25)"}}) {
        SCOPED_TRACE(c.y);
        AX_SystemBoundaryShape written;
        written.SetLabelOffset(c.x, c.y);
        MDiagramElement record{wxString()};
        written.WriteLayout(record);
        wxString cgeom;
        // GetTag returns whether the tag is there, which tells a left-out offset from an empty
        // one.
        EXPECT_EQ(record.GetTag("cgeom", cgeom), c.cgeom != nullptr);
        if (c.cgeom) {
            EXPECT_EQ(cgeom, c.cgeom);
        }

        AX_SystemBoundaryShape read;
        read.ReadLayout(record);
        // Reading marks the offset as set even when the record has none.
        EXPECT_FALSE(read.IsLabelOffsetUnset());
        EXPECT_DOUBLE_EQ(read.GetLabelOffsetX(), c.x);
        EXPECT_DOUBLE_EQ(read.GetLabelOffsetY(), c.y);
    }
}

TEST_F(BoundaryShapeTest, ARecordReadBackOnTheCanvasPlacesTheLabelWhereItWas)
{
    AX_BoundaryShape* drawn = Place<AX_RegionShape>();
    drawn->SetLabelText("Checkout");
    drawn->SetDocumentation("line one\nline two");
    // The size differs from the default 300 x 200, so a size lost in the record would show in the
    // comparison.
    drawn->SetSize(420.0, 260.0);
    MDiagramElement record{wxString()};
    drawn->WriteLayout(record);
    EXPECT_EQ(record.m_geometry, "x=200;y=150;width=420;height=260;corner=22.00");
    wxString text;
    ASSERT_TRUE(record.GetTag("label", text));
    EXPECT_EQ(text, "Checkout");
    ASSERT_TRUE(record.GetTag("documentation", text));
    EXPECT_EQ(text, "line one\nline two");

    // The second box is not drawn before reading, so its label is made by the later draw and
    // placed from the offset just read.
    AX_BoundaryShape* read = Place<AX_RegionShape>(false);
    read->ReadLayout(record);
    EXPECT_TRUE(read->IsEqual(*drawn));
    ShapeRecordingDC dc;
    read->OnDraw(dc);
    ASSERT_NE(read->GetLabel(), nullptr);
    EXPECT_DOUBLE_EQ(read->GetLabel()->GetX(), drawn->GetLabel()->GetX());
    EXPECT_DOUBLE_EQ(read->GetLabel()->GetY(), drawn->GetLabel()->GetY());

    MDiagramElement again{wxString()};
    read->WriteLayout(again);
    EXPECT_EQ(again.m_geometry, record.m_geometry);
    // Equality leaves the offset out, so the tags are compared one by one. A tag must be present
    // in both records or in neither, with the same text.
    for (const char* tag : {"label", "documentation", "cgeom"}) {
        wxString first;
        wxString second;
        EXPECT_EQ(record.GetTag(tag, first), again.GetTag(tag, second)) << tag;
        EXPECT_EQ(first, second) << tag;
    }
}

} // namespace kv_test_i24a
