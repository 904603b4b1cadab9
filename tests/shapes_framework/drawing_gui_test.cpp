// Recorded drawings, drawn shapes, picture arrow heads and layout
// constraints.

#include "ShapeTestSupport.h"

#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxDrawnShape.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxOGLConstraint.h"
#include "shapes_framework/wxPseudoMetaFile.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Exercises the drawing side of the shape framework by recording operations, replaying them into a
// ShapeRecordingDC and comparing the logged points, pens and sizes with hand-worked values. The
// same recordings are then tested inside drawn shapes, which hold one drawing per quarter turn,
// and as a picture arrow head on a line. The last part places rectangles with layout constraints,
// whose Evaluate moves the shapes and reports whether anything moved. The constraint type table is
// global, so the test that tears it down builds it again for the tests that follow.
std::vector<ShapeDrawOp> OpsOf(const ShapeRecordingDC& dc, ShapeDrawOp::Kind kind)
{
    std::vector<ShapeDrawOp> found;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == kind)
            found.push_back(op);
    return found;
}

// The pointer still belongs to the drawing. It is null when the operation at that index is not a
// wxOpDraw, and at() throws when the index is past the end.
wxOpDraw* DrawOp(wxPseudoMetaFile& drawing, size_t index)
{
    return dynamic_cast<wxOpDraw*>(drawing.GetOps().at(index).get());
}

// The far edges are origin plus size: 10 + 30 = 40 and 20 + 40 = 60. CalculateSize stores the
// resulting 30 by 40 in the drawing and in the shape passed to it.
TEST(RecordedDrawing, BoundsAndSizeOfARectangle)
{
    wxPseudoMetaFile drawing;
    drawing.DrawRectangle(wxRect(10, 20, 30, 40));
    double minX, minY, maxX, maxY;
    drawing.GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(minY, 20);
    EXPECT_EQ(maxX, 40);
    EXPECT_EQ(maxY, 60);
    wxDrawnShape shape;
    drawing.CalculateSize(&shape);
    EXPECT_EQ(drawing.GetWidth(), 30);
    EXPECT_EQ(drawing.GetHeight(), 40);
    EXPECT_EQ(shape.GetWidth(), 30);
    EXPECT_EQ(shape.GetHeight(), 40);
}

// With no operation to narrow them, the bounds keep their starting values, minimum above maximum,
// so width and height come out negative. Callers must not take the size of an empty drawing as
// zero.
TEST(RecordedDrawing, EmptyDrawingHasInvertedBounds)
{
    wxPseudoMetaFile drawing;
    EXPECT_FALSE(drawing.IsValid());
    double minX, minY, maxX, maxY;
    drawing.GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_EQ(minX, 99999.9);
    EXPECT_EQ(maxX, -99999.9);
    // A null shape is accepted: only the drawing itself gets a size.
    drawing.CalculateSize(nullptr);
    EXPECT_LT(drawing.GetWidth(), 0);
    EXPECT_LT(drawing.GetHeight(), 0);
}

// Each limit has a known source: -5 is the line's start, -8 the arc's start, and 7 and 30 come
// from the polygon's second point. Counting the arc's end would push the maximum to 100, and
// counting the elliptic arc's box would push the minimum to -50.
TEST(RecordedDrawing, BoundsCountWhatEachOperationCovers)
{
    wxPseudoMetaFile drawing;
    drawing.DrawLine(wxPoint(-5, 0), wxPoint(5, 3));
    drawing.DrawArc(wxPoint(0, 0), wxPoint(0, -8), wxPoint(100, 100));
    const wxPoint poly[3] = {{2, 2}, {7, 30}, {-1, 4}};
    drawing.DrawPolygon(3, poly);
    drawing.DrawEllipticArc(wxRect(-50, -50, 200, 200), 0, 90);
    double minX, minY, maxX, maxY;
    drawing.GetBounds(&minX, &minY, &maxX, &maxY);
    // The arc counts its centre and start only; the elliptic arc not at all.
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(minY, -8);
    EXPECT_EQ(maxX, 7);
    EXPECT_EQ(maxY, 30);
}

// Position and size scale per axis, so x 1 and width 10 become 2 and 20, while y 2 and height 20
// become 6 and 60. The third pair holds the angles, converted from degrees to radians, and must
// stay out of the scaling.
TEST(RecordedDrawing, ScalingAnEllipticArcKeepsItsAngles)
{
    wxPseudoMetaFile drawing;
    drawing.DrawEllipticArc(wxRect(1, 2, 10, 20), 90, 180);
    drawing.Scale(2, 3);
    const wxOpDraw* arc = DrawOp(drawing, 0);
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->m_x1, 2);
    EXPECT_DOUBLE_EQ(arc->m_y1, 6);
    EXPECT_DOUBLE_EQ(arc->m_x2, 20);
    EXPECT_DOUBLE_EQ(arc->m_y2, 60);
    EXPECT_DOUBLE_EQ(arc->m_x3, M_PI / 2);
    EXPECT_DOUBLE_EQ(arc->m_y3, M_PI);
}

TEST(RecordedDrawing, OutlinePenReplacesMarkedPens)
{
    // The drawing refers to pens by address, so they are declared first and outlive it.
    wxPen a(*wxRED, 1), b(*wxGREEN, 1), outline(*wxBLUE, 2);
    wxPseudoMetaFile drawing;
    // The true argument marks this pen as an outline pen. Only marked pens give way to the one set
    // with SetOutlinePen, so the second line stays green.
    drawing.SetPen(&a, true);
    drawing.DrawLine(wxPoint(0, 0), wxPoint(10, 0));
    drawing.SetPen(&b);
    drawing.DrawLine(wxPoint(0, 5), wxPoint(10, 5));
    drawing.SetOutlinePen(&outline);
    ShapeRecordingDC dc;
    drawing.Draw(dc, 0, 0);
    const auto lines = OpsOf(dc, ShapeDrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.GetColour(), *wxBLUE);
    EXPECT_EQ(lines[1].pen.GetColour(), *wxGREEN);
}

// The offset is added before rounding to the nearest pixel: the rectangle at (1.4, 2.6) lands on
// (1, 3) and the text at (3.4, 4.6) on (3, 5). Truncating would give y values of 2 and 4.
TEST(RecordedDrawing, ReplayRoundsAtTheOffset)
{
    wxPseudoMetaFile drawing;
    drawing.DrawRectangle(wxRect(1, 2, 10, 10));
    drawing.DrawText("t", wxPoint(3, 4));
    drawing.DrawSpline(2, std::vector<wxPoint>{{0, 0}, {5, 5}}.data());
    ShapeRecordingDC dc;
    drawing.Draw(dc, 0.4, 0.6);
    ASSERT_EQ(dc.Ops().size(), 2u); // splines draw nothing
    EXPECT_EQ(dc.Ops()[0].points[0], wxPoint(1, 3));
    EXPECT_EQ(dc.Ops()[1].points[0], wxPoint(3, 5));
}

// Rotate takes an absolute angle, not a step. A quarter turn maps (x, y) to (-y, x), so the line's
// ends (10, 0) and (20, 0) go to (0, 10) and (0, 20).
TEST(RecordedDrawing, TurningAndMoving)
{
    wxPseudoMetaFile drawing;
    drawing.DrawLine(wxPoint(10, 0), wxPoint(20, 0));
    drawing.DrawRectangle(wxRect(0, 0, 10, 20));
    drawing.Rotate(0, 0, 0); // the angle it already has: nothing happens
    EXPECT_DOUBLE_EQ(DrawOp(drawing, 0)->m_x1, 10);
    drawing.Rotate(0, 0, M_PI / 2);
    const wxOpDraw* line = DrawOp(drawing, 0);
    EXPECT_NEAR(line->m_x1, 0, 1e-9);
    EXPECT_NEAR(line->m_y1, 10, 1e-9);
    EXPECT_NEAR(line->m_y2, 20, 1e-9);
    // A turned rectangle is stored again as an upright box. Its corners now span x from -20 to 0
    // and y from 0 to 10, so the origin is (-20, 0) and the size has swapped to 20 by 10.
    const wxOpDraw* box = DrawOp(drawing, 1);
    EXPECT_NEAR(box->m_x1, -20, 1e-9);
    EXPECT_NEAR(box->m_y1, 0, 1e-9);
    EXPECT_NEAR(box->m_x2, 20, 1e-9);
    EXPECT_NEAR(box->m_y2, 10, 1e-9);
    EXPECT_DOUBLE_EQ(drawing.GetCurrentRotation(), M_PI / 2);
    drawing.Translate(5, 7);
    // For a line the second pair is an end point and moves with it, 20 + 7 = 27; for a rectangle
    // it is a size.
    EXPECT_NEAR(DrawOp(drawing, 0)->m_y2, 27, 1e-9);
    EXPECT_NEAR(DrawOp(drawing, 1)->m_x2, 20, 1e-9); // boxes keep their size
}

TEST(RecordedDrawing, CopySharesObjectsAndCopiesOperations)
{
    wxPen pen(*wxRED, 1);
    wxPseudoMetaFile drawing;
    drawing.SetPen(&pen, true);
    const wxPoint poly[3] = {{0, 0}, {10, 0}, {0, 10}};
    // The last argument marks the polygon as the outline. SetPen was recorded first as operation
    // 0, which makes the outline operation number 1.
    drawing.DrawPolygon(3, poly, 1);
    wxPseudoMetaFile copy(drawing);
    EXPECT_EQ(copy.GetOps().size(), 2u);
    EXPECT_EQ(copy.GetOutlineOp(), 1);
    EXPECT_EQ(copy.GetGDIObjects()[0].pen, &pen);
    // Outline colours are indices into the object list, so 0 names the marked pen.
    EXPECT_EQ(copy.GetOutlineColours(), std::vector<int>{0});
    // Clearing the source resets its outline to -1, meaning none, and must leave the copy's two
    // operations alone.
    drawing.Clear();
    EXPECT_EQ(drawing.GetOutlineOp(), -1);
    EXPECT_EQ(copy.GetOps().size(), 2u);
    EXPECT_FALSE(copy.LoadFromMetaFile("any.wmf", nullptr, nullptr));
}

// --- Drawn shapes -------------------------------------------------------------------

TEST(DrawnShape, QuarterTurnPicksItsOwnDrawing)
{
    wxDrawnShape shape;
    shape.DrawRectangle(wxRect(-10, -5, 20, 10));
    // Drawing 1 serves the first quarter turn. Once it has content, Rotate switches to it instead
    // of turning drawing 0, and the shape takes its 10 by 20 size.
    shape.GetMetaFile(1).DrawRectangle(wxRect(-5, -10, 10, 20));
    shape.Rotate(0, 0, 1.5707963267948966);
    EXPECT_EQ(shape.GetCurrentAngle(), 1);
    EXPECT_EQ(shape.GetWidth(), 10);
    EXPECT_EQ(shape.GetHeight(), 20);
}

// With no drawing for the quarter, the angle index stays 0 and drawing 0 itself has to turn. A
// drawing that is not rotateable blocks that, and the shape's rotation must then stay 0 too, or
// the same request could not take effect later.
TEST(DrawnShape, WithoutQuarterDrawingTurnsDrawingZeroOnlyWhenRotateable)
{
    wxDrawnShape shape;
    shape.DrawLine(wxPoint(10, 0), wxPoint(20, 0));
    shape.GetMetaFile(0).SetRotateable(false);
    shape.Rotate(0, 0, M_PI / 2);
    EXPECT_EQ(shape.GetCurrentAngle(), 0);
    EXPECT_DOUBLE_EQ(shape.GetRotation(), 0);
    EXPECT_DOUBLE_EQ(DrawOp(shape.GetMetaFile(0), 0)->m_x1, 10);
    shape.GetMetaFile(0).SetRotateable(true);
    shape.Rotate(0, 0, M_PI / 2);
    EXPECT_DOUBLE_EQ(shape.GetRotation(), M_PI / 2);
    EXPECT_NEAR(DrawOp(shape.GetMetaFile(0), 0)->m_y1, 10, 1e-9);
}

// The vertical factor is 20 / 50 = 0.4, which takes y from 10 to 4. A width of 0 gives no
// horizontal factor, so x stays at 10, yet the new width of 40 is still stored.
TEST(DrawnShape, SizingZeroWidthScalesOnlyVertically)
{
    wxDrawnShape shape;
    shape.DrawLine(wxPoint(0, 0), wxPoint(10, 10));
    shape.SetWidth(0);
    shape.SetHeight(50);
    shape.SetSize(40, 20);
    const wxOpDraw* line = DrawOp(shape.GetMetaFile(0), 0);
    EXPECT_DOUBLE_EQ(line->m_x2, 10);
    EXPECT_DOUBLE_EQ(line->m_y2, 4);
    EXPECT_EQ(shape.GetWidth(), 40);
}

TEST(DrawnShape, PolygonOutlineDrivesOutlineAttachmentsAndPerimeter)
{
    wxDrawnShape shape;
    const wxPoint diamond[4] = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
    // The two flags together make the polygon both the outline and the source of attachment
    // points, one per vertex in order.
    shape.DrawPolygon(4, diamond, 1 | 2);
    shape.CalculateSize();
    ASSERT_EQ(shape.GetAttachmentPoints().size(), 4u);
    EXPECT_EQ(shape.GetAttachmentPoints()[3].m_x, -10);
    shape.SetX(100);
    shape.SetY(100);
    double x = 0, y = 0;
    // The line runs straight down from the shape's centre, so it leaves through the bottom vertex
    // at 100 + 10 = 110.
    ASSERT_TRUE(shape.GetPerimeterPoint(100, 100, 100, 300, &x, &y));
    EXPECT_EQ(y, 110);
    ShapeRecordingDC dc;
    // The outline is stretched from 20 by 20 to the requested 40 by 20 around (50, 50), which
    // takes the vertex (10, 0) to (70, 50).
    shape.OnDrawOutline(dc, 50, 50, 40, 20);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Polygon);
    EXPECT_EQ(dc.Ops()[0].points[1], wxPoint(70, 50));

    // The caller owns the new copy. No pen was recorded here, so the polygon is operation 0.
    std::unique_ptr<wxShape> copy(shape.CreateNewCopy());
    ASSERT_NE(copy, nullptr);
    auto* drawn = wxDynamicCast(copy.get(), wxDrawnShape);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetMetaFile(0).GetOutlineOp(), 0);
}

TEST(DrawnShape, DrawsWithItsPenAndBrushAtItsPosition)
{
    wxDrawnShape shape;
    wxPen outline(*wxBLACK, 1);
    wxBrush fill(*wxCYAN);
    // Pen and brush are recorded before the rectangle because they apply to the operations after
    // them. Both are marked, so drawing swaps in the shape's own red pen and yellow brush.
    shape.SetDrawnPen(&outline, true);
    shape.SetDrawnBrush(&fill, true);
    shape.DrawRectangle(wxRect(-10, -5, 20, 10));
    wxPen red(*wxRED, 1);
    wxBrush yellow(*wxYELLOW);
    shape.SetPen(&red);
    shape.SetBrush(&yellow);
    shape.SetX(100);
    shape.SetY(50);
    ShapeRecordingDC dc;
    shape.OnDraw(dc);
    const auto boxes = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    // Recorded points are relative to the shape's position: 100 - 10 = 90 and 50 - 5 = 45.
    EXPECT_EQ(boxes[0].points[0], wxPoint(90, 45));
    EXPECT_EQ(boxes[0].pen.GetColour(), *wxRED);
    EXPECT_EQ(boxes[0].brush.GetColour(), *wxYELLOW);
}

TEST(PictureArrow, ScalesToItsSizeAndDrawsTurned)
{
    // The arrow keeps this very object, not a copy, which is why the resize below shows through
    // the same pointer.
    auto* picture = new wxPseudoMetaFile;
    picture->DrawRectangle(wxRect(-5, -2, 10, 4));
    picture->CalculateSize(nullptr);
    wxLineShape line;
    line.MakeLineControlPoints(2);
    line.SetEnds(0, 0, 0, 100);
    wxArrowHead* arrow = line.AddArrow(ArrowKind::kPicture, ArrowEnd::kEnd, 10, 0, "pic", picture);
    // The picture grows from width 10 to 20 and in proportion from height 4 to 8; the quarter turn
    // then swaps the two.
    arrow->SetSize(20);
    EXPECT_DOUBLE_EQ(picture->GetWidth(), 20);
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const auto boxes = OpsOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    // Pointing down the line: turned a quarter, centred half its width back.
    EXPECT_EQ(boxes[0].size, wxSize(8, 20));
    // The line ends at y = 100, so the centre is at 90 and the top edge at 80. The tolerance of 1
    // allows for rounding to pixels.
    EXPECT_NEAR(boxes[0].points[0].y, 80, 1);
}

// --- Layout constraints --------------------------------------------------------------

TEST(ConstraintTypes, TableLivesFromStartToCleanUp)
{
    ASSERT_NE(wxOGLConstraintTypes(), nullptr);
    ASSERT_EQ(wxOGLConstraintTypes()->size(), 15u);
    for (int id = 1; id <= 15; ++id)
        ASSERT_NE(FindConstraintType(id), nullptr) << id;
    EXPECT_EQ(FindConstraintType(4)->m_name, "Left of");
    EXPECT_EQ(FindConstraintType(12)->m_phrase, "centred on the top of");
    EXPECT_EQ(FindConstraintType(16), nullptr);
    // After clean-up a lookup must return null rather than touch the freed table.
    OGLCleanUpConstraintTypes();
    EXPECT_EQ(wxOGLConstraintTypes(), nullptr);
    EXPECT_EQ(FindConstraintType(4), nullptr);
    // Other tests share this table, so it has to be rebuilt before leaving.
    OGLInitializeConstraintTypes();
    EXPECT_EQ(wxOGLConstraintTypes()->size(), 15u);
}

// The position is the expected centre of the constrained shape, not its corner.
struct PlaceCase
{
    int type;
    double x, y;
};

// GoogleTest finds this overload through the type's namespace and uses it to name the parameter in
// failure messages.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << "type " << c.type;
}

class ConstraintPlacement : public ::testing::TestWithParam<PlaceCase>
{
};

// A 100 x 50 constraining box at (200, 100); a 40 x 20 shape at (0, 0);
// spacing 10 across and 5 down.
TEST_P(ConstraintPlacement, PutsTheShapeWhereTheTypeSays)
{
    const PlaceCase c = GetParam();
    wxRectangleShape constraining(100, 50);
    constraining.SetX(200);
    constraining.SetY(100);
    wxRectangleShape shape(40, 20);
    wxOGLConstraint constraint(c.type, &constraining, {&shape});
    constraint.SetSpacing(10, 5);
    EXPECT_EQ(constraint.m_constraintName, "noname");
    EXPECT_TRUE(constraint.Evaluate());
    EXPECT_DOUBLE_EQ(shape.GetX(), c.x);
    EXPECT_DOUBLE_EQ(shape.GetY(), c.y);
    // Evaluating again moves nothing.
    EXPECT_FALSE(constraint.Evaluate());
}

// The box spans x 150 to 250 and y 75 to 125, and the shape's half size is 20 by 10. Type 4 gives
// 150 - 20 - 10 = 120 and type 8, inside the top edge, 75 + 10 + 5 = 90. Types 12 to 15 centre the
// shape on an edge and ignore the spacing. The axis a type does not govern stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstraintPlacement,
    ::testing::Values(PlaceCase{4, 120, 0}, PlaceCase{5, 280, 0}, PlaceCase{6, 0, 60},
                      PlaceCase{7, 0, 140}, PlaceCase{8, 0, 90}, PlaceCase{9, 0, 110},
                      PlaceCase{10, 180, 0}, PlaceCase{11, 220, 0}, PlaceCase{12, 0, 75},
                      PlaceCase{13, 0, 125}, PlaceCase{14, 150, 0}, PlaceCase{15, 250, 0}));

TEST(ConstraintPlacement, LeftOfWithItsOwnExample)
{
    wxRectangleShape constraining(100, 10);
    constraining.SetX(200);
    wxRectangleShape shape(40, 10);
    wxOGLConstraint constraint(ConstraintType::kLeftOf, &constraining, {&shape});
    constraint.SetSpacing(10, 0);
    EXPECT_TRUE(constraint.Evaluate());
    EXPECT_DOUBLE_EQ(shape.GetX(), 120);
    // Within 0.5 of the target: no move, no change.
    shape.SetX(120.4);
    EXPECT_FALSE(constraint.Evaluate());
    EXPECT_DOUBLE_EQ(shape.GetX(), 120.4);
}

// The centres are the expected coordinates along whichever axis the type spreads. The name becomes
// part of the test's name, so it must be unique and free of spaces.
struct SpreadCase
{
    const char* name;
    int type;
    double constrainingSize;
    std::vector<double> centres;
};

void PrintTo(const SpreadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConstraintSpreading : public ::testing::TestWithParam<SpreadCase>
{
};

// Three 20 x 20 shapes spread over a square constraining shape at (0, 0),
// spacing 5 both ways.
TEST_P(ConstraintSpreading, SpreadsEvenly)
{
    const SpreadCase c = GetParam();
    wxRectangleShape constraining(c.constrainingSize, c.constrainingSize);
    // This vector owns the shapes; the constraint gets only borrowed pointers.
    std::vector<std::unique_ptr<wxRectangleShape>> shapes;
    std::vector<wxShape*> constrained;
    for (int i = 0; i < 3; ++i) {
        shapes.push_back(std::make_unique<wxRectangleShape>(20, 20));
        // Starting far from every target ensures a move, and a coordinate still at 500 proves its
        // axis was left alone.
        shapes.back()->SetX(500);
        shapes.back()->SetY(500);
        constrained.push_back(shapes.back().get());
    }
    wxOGLConstraint constraint(c.type, &constraining, constrained);
    constraint.SetSpacing(5, 5);
    EXPECT_TRUE(constraint.Evaluate());
    for (int i = 0; i < 3; ++i) {
        const double x = shapes[i]->GetX();
        const double y = shapes[i]->GetY();
        if (c.type != ConstraintType::kCentredVertically)
            EXPECT_DOUBLE_EQ(x, c.centres[i]) << i;
        else
            EXPECT_DOUBLE_EQ(x, 500) << i;
        if (c.type != ConstraintType::kCentredHorizontally)
            EXPECT_DOUBLE_EQ(y, c.centres[i]) << i;
        else
            EXPECT_DOUBLE_EQ(y, 500) << i;
    }
}

// In a box of 100, three shapes take 60 and the remaining 40 is split into four gaps of 10, so the
// first centre is -50 + 10 + 10 = -30. A box of 50 is too small, so the spacing of 5 is used
// instead: the row is 70 long, starts at -35 and overhangs the box equally at both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstraintSpreading,
    ::testing::Values(SpreadCase{"VerticalRoomy", 1, 100, {-30, 0, 30}},
                      SpreadCase{"VerticalTight", 1, 50, {-25, 0, 25}},
                      SpreadCase{"Horizontal", 2, 100, {-30, 0, 30}},
                      SpreadCase{"Both", 3, 50, {-25, 0, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConstraintEvaluate, UnknownTypeMovesNothing)
{
    wxRectangleShape constraining(100, 50);
    wxRectangleShape shape(10, 10);
    wxOGLConstraint constraint(99, &constraining, {&shape});
    EXPECT_FALSE(constraint.Evaluate());
    // A default constraint has type 0 and an empty name, unlike the "noname" of the full
    // constructor, and evaluating it is harmless.
    wxOGLConstraint empty;
    EXPECT_EQ(empty.m_constraintType, 0);
    EXPECT_TRUE(empty.m_constraintName.empty());
    EXPECT_FALSE(empty.Evaluate());
    // The margin of 0.5 is inclusive.
    EXPECT_TRUE(constraint.Equals(10, 10.5));
    EXPECT_FALSE(constraint.Equals(10, 10.6));
}

} // namespace
