// Combined fragments: operands from the operands text, their guard labels
// and where they sit, the shortened guards, the hit bands, the smallest
// sizes and the layout records; on a canvas with fixed text metrics (7 x 13
// per character) so that sizes are exact.

#include "shapes/AX_FragmentShape.h"

#include "ElementCanvasFixture.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/ShapeClasses.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kv_test_frag {

using kv_test_i21a::ElementCanvasFixture;

// Owns the fragments a test places and takes them off the canvas again. Tests pass `draw` as false
// to Place when they must change size or text before the first draw creates and places the labels.
class FragmentShapeTest : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        // The default style is static and outlives a test, so each test sets it back before making
        // shapes.
        AX_FragmentShape::SetDefaultStyle(AX_Style());
    }
    void TearDown() override
    {
        // The canvas holds plain pointers, so the shapes must leave it before clear() destroys
        // them, and both steps must come before the base class tears down.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
    }

    // A combined fragment with its centre at (300, 200) on the canvas, its
    // texts rebuilt as placing does, and drawn once so that it has labels.
    AX_CombinedFragmentShape* Place(const wxString& operands = "[]\n.\n[]", bool draw = true)
    {
        auto shape = std::make_unique<AX_CombinedFragmentShape>();
        shape->SetOperandsText(operands);
        shape->SetX(300.0);
        shape->SetY(200.0);
        canvas->AddShape(shape.get());
        // Taken before the move empties `shape`. It stays valid until TearDown, since a growing
        // vector moves the owners and not the fragments.
        AX_CombinedFragmentShape* raw = shape.get();
        placed.push_back(std::move(shape));
        // This turns the operands text into records; without it GetOperands would not yet match
        // the text passed in.
        raw->RebuildText();
        if (draw)
            Draw(*raw);
        return raw;
    }
    // The recording is thrown away. What counts is the side effect of drawing: missing labels are
    // created and placed at their offsets.
    static void Draw(AX_FragmentShape& fragment)
    {
        ShapeRecordingDC dc;
        fragment.OnDraw(dc);
    }
    // GetX and GetY give the centre, so a width of 280 at x = 300 has its left edge at 160.
    static double Left(const AX_FragmentShape& f) { return f.GetX() - f.GetWidth() / 2.0; }
    static double Top(const AX_FragmentShape& f) { return f.GetY() - f.GetHeight() / 2.0; }
    // Reads the records' whole guards, not the label texts, which may be shortened or wrapped.
    static std::vector<wxString> Guards(const AX_FragmentShape& fragment)
    {
        std::vector<wxString> texts;
        for (const AX_PartitionRec& record : fragment.GetOperands())
            texts.push_back(record.text);
        return texts;
    }

    // Sole owner of the placed fragments; the labels are not kept here.
    std::vector<std::unique_ptr<AX_FragmentShape>> placed;
};

TEST_F(FragmentShapeTest, ANewFragmentIsAltWithTwoEmptyOperandsAndTheSecondDrawsTheSeparator)
{
    // Never rebuilt, drawn or put on a canvas, so this shows what the constructor alone sets.
    AX_CombinedFragmentShape fresh;
    EXPECT_DOUBLE_EQ(fresh.GetWidth(), 280.0);
    EXPECT_DOUBLE_EQ(fresh.GetHeight(), 120.0);
    EXPECT_EQ(fresh.GetOperator(), "alt");
    EXPECT_EQ(fresh.GetOperandsText(), "[]\n.\n[]");
    EXPECT_FALSE(fresh.AreLabelsShown());
    ASSERT_NE(fresh.GetFont(0), nullptr);

    AX_FragmentShape* fragment = Place();
    EXPECT_DOUBLE_EQ(fragment->GetWidth(), 280.0);
    EXPECT_DOUBLE_EQ(fragment->GetHeight(), 120.0);
    // "alt": 3 x 7 wide, and 10 more.
    EXPECT_DOUBLE_EQ(fragment->GetTagWidth(), 31.0);
    ASSERT_TRUE(fragment->AreLabelsShown());
    // Asserted, not just expected, because the loop below indexes both records.
    ASSERT_EQ(fragment->GetOperands().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AX_IconLabelShape* label = fragment->GetOperands()[i].label;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), "[]");
        EXPECT_TRUE(document.ContainsShape(label));
        EXPECT_TRUE(label->IsShown());
        EXPECT_TRUE(label->IsMovable());
        EXPECT_TRUE(label->IsOperandLabel());
        EXPECT_FALSE(label->IsCentred());
        // Only an operand with another one above it needs a separating line, so the first label
        // has none.
        EXPECT_EQ(label->IsSeparator(), i == 1);
        EXPECT_EQ(label->GetOwner(), fragment);
    }
    // The labels follow the fragment in the drawing order, in operand order.
    const auto& shapes = *document.GetShapeList();
    const auto at = std::find(shapes.begin(), shapes.end(), fragment);
    // Stops here if the fragment is missing, as stepping on from end() would be undefined.
    ASSERT_NE(at, shapes.end());
    EXPECT_EQ(*std::next(at), fragment->GetOperands()[0].label);
    EXPECT_EQ(*std::next(at, 2), fragment->GetOperands()[1].label);
}

TEST_F(FragmentShapeTest, TheDiagramLoaderMakesEachClassByItsName)
{
    // A class has to be both known to wxWidgets by name and present in this list; each is checked
    // on its own.
    const auto built = BuiltShapeClasses();
    for (const char* name : {"AX_FragmentShape", "AX_CombinedFragmentShape"}) {
        SCOPED_TRACE(name);
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(std::find(built.begin(), built.end(), info), built.end());
        // CreateObject hands over a new object that the caller must delete.
        std::unique_ptr<wxObject> made(info->CreateObject());
        auto* fragment = dynamic_cast<AX_FragmentShape*>(made.get());
        ASSERT_NE(fragment, nullptr);
        // The cast above relies on C++ type information; IsKindOf follows the base class declared
        // to wxWidgets, which can differ if the macros name another one.
        EXPECT_TRUE(fragment->IsKindOf(wxCLASSINFO(AX_BoxShape)));
    }
    std::unique_ptr<wxObject> plain(wxClassInfo::FindClass("AX_FragmentShape")->CreateObject());
    // The plain fragment starts with no operator, whereas the combined one starts as "alt".
    EXPECT_TRUE(static_cast<AX_FragmentShape*>(plain.get())->GetOperator().empty());
}

struct OperandsCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    const char* text;
    std::vector<const char*> guards;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class FragmentOperands : public FragmentShapeTest,
                         public ::testing::WithParamInterface<OperandsCase>
{
};

TEST_P(FragmentOperands, LinesOfOnlyADotSeparateTheOperands)
{
    const OperandsCase& c = GetParam();
    // Left undrawn so that the records are checked before any label exists.
    AX_FragmentShape* fragment = Place(c.text, false);
    std::vector<wxString> expected(c.guards.begin(), c.guards.end());
    EXPECT_EQ(Guards(*fragment), expected);
    // Drawn, each operand gets its label showing its guard.
    Draw(*fragment);
    ASSERT_EQ(fragment->GetOperands().GetCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(fragment->GetOperands()[static_cast<int>(i)].label, nullptr);
        EXPECT_EQ(fragment->GetOperands()[static_cast<int>(i)].label->GetText(), expected[i]);
    }
}

// Lines of one operand are joined with nothing between them, so "a" and "b" give "ab". Two dots in
// a row enclose an operand without text, which becomes "[]", but a dot at the very end opens no
// further operand. An empty text gives no operands at all, not one empty one.
INSTANTIATE_TEST_SUITE_P(
    Texts, FragmentOperands,
    ::testing::Values(OperandsCase{"twoEmpty", "[]\n.\n[]", {"[]", "[]"}},
                      OperandsCase{"twoGuards", "[x > 0]\n.\n[else]", {"[x > 0]", "[else]"}},
                      OperandsCase{"linesOfOneOperandJoin", "a\nb\n.\nc", {"ab", "c"}},
                      OperandsCase{"emptyOperandBecomesBrackets", "a\n.\n.\nb", {"a", "[]", "b"}},
                      OperandsCase{"finalDotAddsNothing", "a\n.", {"a"}},
                      OperandsCase{"emptyLinesAreSkipped", "\n\na\n\n.\n\nb\n", {"a", "b"}},
                      OperandsCase{"nothing", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FragmentShapeTest, NewOperandsKeepTheOffsetsOfTheOldOnes)
{
    // Not drawn, because UpdateOperands replaces the records only while no labels are shown.
    AX_FragmentShape* fragment = Place("a\n.\nb\n.\nc", false);
    fragment->GetOperands()[0].offsetX = 44.0;
    // Marks the offset as a chosen place and not a default still to be replaced by the first
    // placement.
    fragment->GetOperands()[0].offsetUnset = false;
    fragment->SetOperandsText("first");
    fragment->UpdateOperands();
    ASSERT_EQ(Guards(*fragment), std::vector<wxString>{"first"});
    // Records are matched by position and not by text: the first keeps 44 although its guard
    // changed from "a" to "first".
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[0].offsetX, 44.0);
    fragment->SetOperandsText("first\n.\nsecond");
    fragment->UpdateOperands();
    ASSERT_EQ(fragment->GetOperands().GetCount(), 2);
    // Growing from one operand to two adds a fresh record with the default offset (10, 8), still
    // waiting for its first placement.
    EXPECT_TRUE(fragment->GetOperands()[1].offsetUnset);
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[1].offsetX, 10.0);
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[1].offsetY, 8.0);

    // While labels are shown the live shape keeps its operands.
    Draw(*fragment);
    fragment->SetOperandsText("x\n.\ny\n.\nz");
    fragment->UpdateOperands();
    // The text now names three operands but the two existing records, whose labels are on the
    // canvas, stay as they are.
    EXPECT_EQ(fragment->GetOperands().GetCount(), 2);
}

// The first placement puts each label's centre at its row: 38 below the top
// and then one share of the rest of the height further down each; its left
// edge 10 right of the fragment's.
TEST_F(FragmentShapeTest, ThreeOperandsOnAFragment158HighSitAtRows38And78And118)
{
    AX_FragmentShape* fragment = Place("[a]\n.\n[b]\n.\n[c]", false);
    // Sized before the first draw, since that draw fixes the rows from the height it finds.
    fragment->SetSize(280.0, 158.0);
    Draw(*fragment);
    // The height below the first row is 158 - 38 = 120, and a third of it is 40: 38, 38 + 40, 38 +
    // 80.
    const double rows[] = {38.0, 78.0, 118.0};
    ASSERT_EQ(fragment->GetOperands().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const AX_PartitionRec& record = fragment->GetOperands()[i];
        ASSERT_NE(record.label, nullptr);
        // Placing a label also stores its offset, so later draws use the stored place and do not
        // work out the row again.
        EXPECT_FALSE(record.offsetUnset);
        EXPECT_DOUBLE_EQ(record.label->GetY() - Top(*fragment), rows[i]);
        EXPECT_DOUBLE_EQ(record.offsetY, rows[i]);
        // A label's x is its centre too, so half its width comes off to get its left edge.
        EXPECT_DOUBLE_EQ(record.label->GetX() - record.label->GetWidth() / 2.0 - Left(*fragment),
                         10.0);
    }
}

TEST_F(FragmentShapeTest, AGuardWiderThanTheFragmentIsShortenedUntilItFits)
{
    const wxString guard = "[balance >= amount and not blocked]";  // 35 characters, 245 wide
    AX_FragmentShape* fragment = Place(guard, false);
    fragment->SetSize(200.0, 120.0);
    Draw(*fragment);
    // This reference is used again after RebuildText, so it relies on a drawn fragment keeping its
    // records in place.
    AX_PartitionRec& record = fragment->GetOperands()[0];
    ASSERT_NE(record.label, nullptr);
    EXPECT_EQ(record.label->GetText(), "[balance > ...");
    EXPECT_TRUE(record.shortened);
    // Only the label loses characters. The record keeps the whole guard, which is what lets a
    // wider fragment show it again.
    EXPECT_EQ(record.text, guard);

    // With 300 across, the 245 of the guard fit with room on both sides.
    fragment->SetSize(300.0, 120.0);
    fragment->RebuildText();
    EXPECT_EQ(record.label->GetText(), guard);
    EXPECT_FALSE(record.shortened);
    // The label's centre half the text width and 10 right of the left edge.
    EXPECT_DOUBLE_EQ(record.offsetX, 245.0 / 2.0 + 10.0);
    EXPECT_DOUBLE_EQ(record.label->GetX() - Left(*fragment), 245.0 / 2.0 + 10.0);
}

TEST_F(FragmentShapeTest, LongGuardsAreShownWrappedAndKeptWhole)
{
    // 170 characters, or 1190 wide on a single line, which would not fit into the 900 set below.
    const wxString guard = wxString('a', 82) + " " + wxString('b', 87);
    AX_FragmentShape* fragment = Place(guard, false);
    fragment->SetSize(900.0, 120.0);
    Draw(*fragment);
    const AX_PartitionRec& record = fragment->GetOperands()[0];
    EXPECT_EQ(record.text, guard);
    // The break goes in front of the space, which stays at the start of the second line, so no
    // character of the guard is lost.
    EXPECT_EQ(record.label->GetText(), wxString('a', 82) + "\n " + wxString('b', 87));
    // Its widest line, 88 characters, fits: it is not shortened.
    EXPECT_FALSE(record.shortened);
}

struct FragmentHitCase
{
    const char* label;
    // Canvas coordinates, not relative to the fragment.
    double x;
    double y;
    bool hit;
};

class FragmentHits : public FragmentShapeTest,
                     public ::testing::WithParamInterface<FragmentHitCase>
{
};

// The fragment spans 160..440 across and 140..260 down; its tag of width 31
// reaches 43 to the right of the left edge and 24 down.
TEST_P(FragmentHits, OnlyTheTagAndTheBorderAreHit)
{
    const FragmentHitCase& c = GetParam();
    AX_FragmentShape* fragment = Place("[]\n.\n[]", false);
    // The points in the table are worked out for this tag width, so another width would make their
    // results meaningless.
    ASSERT_DOUBLE_EQ(fragment->GetTagWidth(), 31.0);
    // Both start at 7 so that the zeros expected below must come from HitTest, on a miss as well
    // as on a hit.
    int attachment = 7;
    double distance = 7.0;
    EXPECT_EQ(fragment->HitTest(c.x, c.y, &attachment, &distance), c.hit);
    EXPECT_EQ(attachment, 0);
    EXPECT_DOUBLE_EQ(distance, 0.0);
}

// The tag's far edges are exclusive: 160 + 43 = 203 and 140 + 24 = 164 miss, 202.9 hits. The
// border band reaches 6 to either side and includes its limits: 154 and 434 hit, 153.5 and 433
// miss. It also ends with the sides, so (450, 140) misses although it lies level with the top
// edge.
INSTANTIATE_TEST_SUITE_P(
    Points, FragmentHits,
    ::testing::Values(FragmentHitCase{"insideTheTag", 180.0, 150.0, true},
                      FragmentHitCase{"tagRightEdgeIsOutside", 203.0, 150.0, false},
                      FragmentHitCase{"justInsideTagRight", 202.9, 150.0, true},
                      FragmentHitCase{"tagBottomIsOutside", 180.0, 164.0, false},
                      FragmentHitCase{"middleOfTheFragment", 300.0, 200.0, false},
                      FragmentHitCase{"fiveLeftOfLeftAtHalfHeight", 155.0, 200.0, true},
                      FragmentHitCase{"sixLeftOfLeft", 154.0, 200.0, true},
                      FragmentHitCase{"beyondSixLeft", 153.5, 200.0, false},
                      FragmentHitCase{"sixInsideRight", 434.0, 200.0, true},
                      FragmentHitCase{"sevenInsideRight", 433.0, 200.0, false},
                      FragmentHitCase{"sixBelowBottom", 300.0, 266.0, true},
                      FragmentHitCase{"sixInsideTop", 300.0, 146.0, true},
                      FragmentHitCase{"aboveTopBeyondTheSide", 450.0, 140.0, false},
                      FragmentHitCase{"corner", 440.0, 260.0, true}),
    [](const auto& info) { return std::string(info.param.label); });

struct FragmentMinimumCase
{
    const char* label;
    const char* op;
    double width;
    double height;
    // The size expected after SetSize has raised whichever side was too small.
    double keptWidth;
    double keptHeight;
};

class FragmentMinimum : public FragmentShapeTest,
                        public ::testing::WithParamInterface<FragmentMinimumCase>
{
protected:
    // 10 per character, so a two-letter operator gives a tag of width 30.
    FixedTextMeasurer wideMetrics{10, 13};
    // Declared after `wideMetrics`, so it is built later and destroyed first, and the pointer it
    // was given stays valid as long as it exists.
    ScopedTextMeasurer wide{&wideMetrics};
};

// Room for the tag and 24 + 10 high; never below 30 x 20, each side raised to
// its own minimum only, so a narrow fragment keeps its height.
TEST_P(FragmentMinimum, ResizingKeepsRoomForTheTagAndEachSideAtItsOwnMinimum)
{
    const FragmentMinimumCase& c = GetParam();
    AX_FragmentShape* fragment = Place("[]\n.\n[]", false);
    fragment->SetOperator(c.op);
    // Needed before SetSize so that the minimum comes from the new operator's tag. With the tag of
    // "alt", 3 x 10 + 10 = 40, the width would stop at 52 instead of 42.
    fragment->RebuildText();
    fragment->SetSize(c.width, c.height);
    EXPECT_DOUBLE_EQ(fragment->GetWidth(), c.keptWidth);
    EXPECT_DOUBLE_EQ(fragment->GetHeight(), c.keptHeight);
    double width = 0.0;
    double height = 0.0;
    // This reports the size the fragment has now and not the smallest one allowed: 200 x 5 comes
    // back as 200 x 34.
    fragment->GetBoundingBoxMin(&width, &height);
    EXPECT_DOUBLE_EQ(width, c.keptWidth);
    EXPECT_DOUBLE_EQ(height, c.keptHeight);
}

// For "al" the tag is 2 x 10 + 10 = 30, and 12 more make the 42. Without an operator it is 10, and
// 10 + 12 = 22 lies below the floor, so 30 wins. The height of 24 + 10 = 34 is above its floor of
// 20 in either case.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FragmentMinimum,
    ::testing::Values(FragmentMinimumCase{"tag30To10By10", "al", 10.0, 10.0, 42.0, 34.0},
                      FragmentMinimumCase{"tag30WideEnough", "al", 42.0, 34.0, 42.0, 34.0},
                      FragmentMinimumCase{"tag30Tall", "al", 10.0, 300.0, 42.0, 300.0},
                      // A tag of 10 leaves the 30 x 20 floor to decide the
                      // width; the height stays what it was made.
                      FragmentMinimumCase{"emptyOperatorNarrowAndTall", "", 25.0, 300.0, 30.0,
                                          300.0},
                      FragmentMinimumCase{"emptyOperatorSmall", "", 10.0, 10.0, 30.0, 34.0},
                      FragmentMinimumCase{"emptyOperatorWideAndFlat", "", 200.0, 5.0, 200.0,
                                          34.0}),
    [](const auto& info) { return std::string(info.param.label); });

// The operands share the height, so the guards' heights scale with it;
// across, a guard keeps its distance from the left edge when the fragment
// widens, and moves in only when the right edge would cut it.
TEST_F(FragmentShapeTest, ResizingScalesTheGuardHeightsAndKeepsTheirPlaceAcross)
{
    AX_FragmentShape* fragment = Place();
    AX_PartitionRec& second = fragment->GetOperands()[1];
    // Read after the first draw, when the second guard sits at 38 + (120 - 38) / 2 = 79; at double
    // height it is expected at 158.
    const double x = second.offsetX;
    const double y = second.offsetY;
    fragment->SetSize(560.0, 240.0);
    EXPECT_DOUBLE_EQ(second.offsetX, x);
    EXPECT_DOUBLE_EQ(second.offsetY, y * 2.0);
    // The label itself must have moved with the resize, without another draw, and not just the
    // stored offset.
    EXPECT_DOUBLE_EQ(second.label->GetX() - Left(*fragment), x);
    EXPECT_DOUBLE_EQ(second.label->GetY() - Top(*fragment), y * 2.0);

    // Narrower than the guard's place: the guard comes in and stays inside,
    // 2 from the right edge.
    const double half = second.label->GetWidth() / 2.0;
    ASSERT_GT(x + half + 2.0, 34.0);
    ASSERT_LT(2.0 * half + 4.0, 34.0);
    fragment->SetSize(34.0, 240.0);
    EXPECT_DOUBLE_EQ(second.offsetX + half, 32.0);
}

TEST_F(FragmentShapeTest, ADraggedLabelKeepsItsNewPlace)
{
    AX_FragmentShape* fragment = Place();
    AX_PartitionRec& first = fragment->GetOperands()[0];
    ShapeRecordingDC dc;
    // The label is moved directly, as a drag would do it, while the fragment stays where it is.
    first.label->Move(dc, first.label->GetX() + 40.0, first.label->GetY() + 25.0, false);
    // Measured from the fragment's corner, as the stored offsets are: the label goes from 38 down
    // to 63 down.
    const double x = first.label->GetX() - Left(*fragment);
    const double y = first.label->GetY() - Top(*fragment);
    Draw(*fragment);
    EXPECT_DOUBLE_EQ(first.offsetX, x);
    EXPECT_DOUBLE_EQ(first.offsetY, y);
    // A rebuild places the labels again, so it must start from the dragged place and not from the
    // first row.
    fragment->RebuildText();
    EXPECT_DOUBLE_EQ(first.label->GetX() - Left(*fragment), x);
    EXPECT_DOUBLE_EQ(first.label->GetY() - Top(*fragment), y);
}

TEST_F(FragmentShapeTest, TheFrameAndTheTagAreDrawnAtWholeUnits)
{
    AX_FragmentShape* fragment = Place();
    ShapeRecordingDC dc;
    fragment->OnDraw(dc);
    const auto& ops = dc.Ops();
    // Takes the first plain rectangle recorded.
    auto frame = std::find_if(ops.begin(), ops.end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::Rectangle;
    });
    ASSERT_NE(frame, ops.end());
    EXPECT_EQ(frame->points.front(), wxPoint(160, 140));
    EXPECT_EQ(frame->size, wxSize(280, 120));
    // The frame is not filled, so what lies inside the fragment stays visible.
    EXPECT_EQ(frame->brush.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    auto tag = std::find_if(ops.begin(), ops.end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::Lines;
    });
    ASSERT_NE(tag, ops.end());
    // An open line of four points: along the tag's bottom from 160 to 160 + 31, up a slant of 5
    // across and 8 up, then to the top edge. The frame supplies the tag's left and top sides.
    const std::vector<wxPoint> expected = {wxPoint(160, 164), wxPoint(191, 164), wxPoint(196, 156),
                                           wxPoint(196, 140)};
    EXPECT_EQ(tag->points, expected);

    // A corner radius changes the kind of operation recorded, so a search for Rectangle would no
    // longer find the frame.
    fragment->SetCornerRadius(8.0);
    ShapeRecordingDC rounded;
    fragment->OnDraw(rounded);
    EXPECT_TRUE(std::any_of(rounded.Ops().begin(), rounded.Ops().end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::RoundedRectangle && op.radius == 8.0;
    }));
}

TEST_F(FragmentShapeTest, TheLabelsLeaveWithTheFragmentAndComeBack)
{
    AX_FragmentShape* fragment = Place();
    // Collected beforehand, to show that the same label objects come back and not new ones.
    std::vector<AX_IconLabelShape*> labels;
    for (const AX_PartitionRec& record : fragment->GetOperands())
        labels.push_back(record.label);
    // Removal hides the labels and takes them out of the document but leaves them alive, which the
    // checks below depend on.
    fragment->OnRemoved(0);
    for (AX_IconLabelShape* label : labels) {
        EXPECT_FALSE(document.ContainsShape(label));
        EXPECT_FALSE(label->IsShown());
    }
    fragment->OnRestored(0);
    for (AX_IconLabelShape* label : labels) {
        EXPECT_TRUE(document.ContainsShape(label));
        EXPECT_TRUE(label->IsShown());
    }
    fragment->Select(true);
    for (AX_IconLabelShape* label : labels)
        EXPECT_TRUE(label->IsFramed());
    ShapeRecordingDC dc;
    fragment->Select(false, &dc);
    for (AX_IconLabelShape* label : labels)
        EXPECT_FALSE(label->IsFramed());

    // Taken off, the labels are gone from the canvas and the records.
    fragment->ShowLabels(false);
    EXPECT_FALSE(fragment->AreLabelsShown());
    for (const AX_PartitionRec& record : fragment->GetOperands())
        EXPECT_EQ(record.label, nullptr);
    for (wxShape* shape : *document.GetShapeList())
        EXPECT_EQ(dynamic_cast<AX_IconLabelShape*>(shape), nullptr);
}

TEST_F(FragmentShapeTest, CopiesCarryOperatorOperandsAndPlacesButNoLabels)
{
    AX_FragmentShape* source = Place("[a]\n.\n[b]\n.\n[c]");
    source->SetOperator("loop");
    // Measures the tag for the new operator, 4 x 7 + 10 = 38, which the copy must take over.
    source->RebuildText();
    // The target starts with two operands and labels of its own, so copying has to drop those
    // labels and end up with three records.
    AX_FragmentShape* target = Place();
    ASSERT_TRUE(target->AreLabelsShown());
    // The object called on is the source and the argument is overwritten.
    source->Copy(*target);
    EXPECT_FALSE(target->AreLabelsShown());
    EXPECT_EQ(target->GetOperator(), "loop");
    EXPECT_EQ(target->GetOperandsText(), source->GetOperandsText());
    EXPECT_DOUBLE_EQ(target->GetTagWidth(), source->GetTagWidth());
    ASSERT_EQ(target->GetOperands().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target->GetOperands()[i].label, nullptr);
        EXPECT_DOUBLE_EQ(target->GetOperands()[i].offsetY, source->GetOperands()[i].offsetY);
    }
    // Only the source's three labels are left on the canvas.
    int labels = 0;
    // Goes through the whole document, so a target label left behind by the copy would be counted
    // or show the wrong owner.
    for (wxShape* shape : *document.GetShapeList())
        if (auto* label = dynamic_cast<AX_IconLabelShape*>(shape)) {
            ++labels;
            EXPECT_EQ(label->GetOwner(), source);
        }
    EXPECT_EQ(labels, 3);
    EXPECT_TRUE(target->IsEqual(*source));

    // The next draw makes the target's labels where the source has its.
    Draw(*target);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(target->GetOperands()[i].label, nullptr);
        EXPECT_DOUBLE_EQ(target->GetOperands()[i].label->GetY() - Top(*target),
                         source->GetOperands()[i].label->GetY() - Top(*source));
    }
    // Label places are no part of equality; operator and operands are.
    target->GetOperands()[0].offsetX += 20.0;
    EXPECT_TRUE(target->IsEqual(*source));
    target->SetOperator("opt");
    EXPECT_FALSE(target->IsEqual(*source));
    // Put back first, so that the next inequality can only come from the operands text.
    target->SetOperator("loop");
    target->SetOperandsText("[a]");
    EXPECT_FALSE(target->IsEqual(*source));
}

TEST_F(FragmentShapeTest, ARecordReadBackPlacesEveryLabelWhereItWas)
{
    // Undrawn, so that the first placement already uses the height of 158 set below.
    AX_FragmentShape* drawn = Place("[a]\n.\n[b]\n.\n[c]", false);
    drawn->SetOperator("par");
    drawn->SetSize(300.0, 158.0);
    Draw(*drawn);
    ShapeRecordingDC dc;
    AX_IconLabelShape* second = drawn->GetOperands()[1].label;
    second->Move(dc, second->GetX() + 30.0, second->GetY() + 5.0, false);
    // Drawing and rebuilding after the move shows that the dragged place survives both before it
    // is written.
    Draw(*drawn);
    drawn->RebuildText();
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    MDiagramElement record{wxString()};
    drawn->WriteLayout(record);
    // The x and y written are the fragment's centre, not its corner.
    EXPECT_EQ(record.m_geometry, "x=300;y=200;width=300;height=158");
    wxString text;
    ASSERT_TRUE(record.GetTag("operator", text));
    EXPECT_EQ(text, "par");
    ASSERT_TRUE(record.GetTag("operand", text));
    EXPECT_EQ(text, "[a]\n.\n[b]\n.\n[c]");
    ASSERT_TRUE(record.GetTag("cgeom", text));
    // Each label is 33 wide ("[a]" and 12), its centre first placed 26.5
    // from the left; the rows of 158 high are 38, 78 and 118.
    EXPECT_EQ(text, "off0=(26.50,38.00);off1=(56.50,83.00);off2=(26.50,118.00)");

    // Starts without operands and undrawn, so whatever it has after ReadLayout came from the
    // record.
    AX_FragmentShape* read = Place("", false);
    read->ReadLayout(record);
    EXPECT_TRUE(read->IsEqual(*drawn));
    Draw(*read);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(read->GetOperands()[i].label, nullptr);
        EXPECT_DOUBLE_EQ(read->GetOperands()[i].label->GetX(),
                         drawn->GetOperands()[i].label->GetX());
        EXPECT_DOUBLE_EQ(read->GetOperands()[i].label->GetY(),
                         drawn->GetOperands()[i].label->GetY());
    }
    MDiagramElement again{wxString()};
    read->WriteLayout(again);
    EXPECT_EQ(again.m_geometry, record.m_geometry);
    for (const char* tag : {"operator", "operand", "cgeom"}) {
        wxString first;
        wxString second;
        // Compares whether each tag is present as well as its text, and fills both strings for the
        // next check.
        EXPECT_EQ(record.GetTag(tag, first), again.GetTag(tag, second)) << tag;
        EXPECT_EQ(first, second) << tag;
    }
}

// An operand at the default offset is written without an entry; each
// operand reads its own entry, so one left out does not cost the operands
// after it theirs.
TEST_F(FragmentShapeTest, EveryOperandReadsItsOwnOffsetWhateverIsLeftOutBeforeIt)
{
    // Never drawn, so no first placement replaces the default offsets.
    AX_CombinedFragmentShape written;
    written.SetOperandsText("a\n.\nb\n.\nc");
    written.UpdateOperands();
    AX_PartitionRec& last = written.GetOperands()[2];
    last.offsetX = 50.0;
    last.offsetY = 120.0;
    // Set along with the two values, as placing would leave it.
    last.offsetUnset = false;
    MDiagramElement record{wxString()};
    written.WriteLayout(record);
    wxString cgeom;
    ASSERT_TRUE(record.GetTag("cgeom", cgeom));
    // The number in the key is the operand's index, so the third is "off2" even with no entries
    // before it.
    EXPECT_EQ(cgeom, "off2=(50.00,120.00)");

    AX_CombinedFragmentShape read;
    read.ReadLayout(record);
    ASSERT_EQ(read.GetOperands().GetCount(), 3);
    EXPECT_EQ(Guards(read), (std::vector<wxString>{"a", "b", "c"}));
    for (int i = 0; i < 2; ++i) {
        // Without an entry the operand stays open for a first placement at its row.
        EXPECT_TRUE(read.GetOperands()[i].offsetUnset) << i;
        EXPECT_DOUBLE_EQ(read.GetOperands()[i].offsetX, 10.0);
        EXPECT_DOUBLE_EQ(read.GetOperands()[i].offsetY, 8.0);
    }
    // Reading an entry marks the place as chosen, so a later draw keeps it.
    EXPECT_FALSE(read.GetOperands()[2].offsetUnset);
    EXPECT_DOUBLE_EQ(read.GetOperands()[2].offsetX, 50.0);
    EXPECT_DOUBLE_EQ(read.GetOperands()[2].offsetY, 120.0);

    // Nothing but defaults: no "cgeom" at all, and a stale one goes.
    AX_CombinedFragmentShape plain;
    plain.UpdateOperands();
    // Reuses the record from above, now with an entry that no longer fits.
    record.SetTag("cgeom", "off0=(1.00,2.00)");
    // Writing must remove the tag and not just leave it alone, or the next read would put the
    // first guard at (1, 2).
    plain.WriteLayout(record);
    EXPECT_FALSE(record.GetTag("cgeom", cgeom));
}

} // namespace kv_test_frag
