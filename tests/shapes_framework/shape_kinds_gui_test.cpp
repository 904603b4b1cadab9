// The concrete shape kinds: rectangles, text, ellipses, circles and polygons;
// their sizes, drawing, perimeter points, attachments, polygon vertices, ray
// hit test and rotation.

#include "ShapeTestSupport.h"

#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxEllipseShape.h"
#include "shapes_framework/wxPolygonShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <memory>

namespace {

// Checks shape geometry by comparing the numbers a shape returns, and drawing by reading back
// operations recorded in a ShapeRecordingDC or by probing pixels of a real bitmap. The
// table-driven suites pair a case struct and its PrintTo with a list of values, so a new case is
// one more row. The polygon fixture holds a fresh 20 x 20 triangle for each test. Several of its
// tests turn on a polygon having two outlines, the current vertices and the reference ones that
// sizing scales from. A shape that is not moved sits at (0, 0), so its expected coordinates are
// also offsets from its centre.
TEST(ShapeSizes, RectangleKeepsAtLeastOneEllipseDoesNot)
{
    wxRectangleShape rectangle(10, 10);
    // Both sides are below the rectangle's minimum, and each is raised to 1 by itself; the ellipse
    // below stores the same two values unchanged, even the zero.
    rectangle.SetSize(0.3, 0);
    EXPECT_DOUBLE_EQ(rectangle.GetWidth(), 1.0);
    EXPECT_DOUBLE_EQ(rectangle.GetHeight(), 1.0);
    wxEllipseShape ellipse(10, 10);
    ellipse.SetSize(0.3, 0);
    EXPECT_DOUBLE_EQ(ellipse.GetWidth(), 0.3);
    EXPECT_DOUBLE_EQ(ellipse.GetHeight(), 0.0);
    // The default region follows the size.
    EXPECT_DOUBLE_EQ(ellipse.GetRegion(0)->GetWidth(), 0.3);
}

// Returns null when no operation of that kind was recorded, so callers assert on the result before
// using it. The pointer leads into the dc's own list: read it before drawing more into the same
// dc, as the list may move its elements when it grows.
const ShapeDrawOp* LastOf(const ShapeRecordingDC& dc, ShapeDrawOp::Kind kind)
{
    const ShapeDrawOp* found = nullptr;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == kind)
            found = &op;
    return found;
}

// The left edge lies at 10.4 - 5 / 2 = 7.9. The rectangle rounds that to 8 and the ellipse cuts it
// to 7, so one position and size can start a pixel apart depending on the kind.
TEST(ShapeDrawing, RectangleRoundsEllipseTruncates)
{
    ShapeRecordingDC dc;
    wxRectangleShape rectangle(5, 5);
    rectangle.SetX(10.4);
    rectangle.SetY(10.4);
    rectangle.OnDraw(dc);
    const ShapeDrawOp* box = LastOf(dc, ShapeDrawOp::Kind::Rectangle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->points[0].x, 8);

    wxEllipseShape ellipse(5, 5);
    ellipse.SetX(10.4);
    ellipse.SetY(10.4);
    ellipse.OnDraw(dc);
    const ShapeDrawOp* oval = LastOf(dc, ShapeDrawOp::Kind::Ellipse);
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->points[0].x, 7);
}

TEST(ShapeDrawing, CornerRadiusAndShadowAndZeroWidthPen)
{
    ShapeRecordingDC dc;
    wxRectangleShape rectangle(40, 20);
    rectangle.SetCornerRadius(5);
    rectangle.SetShadowMode(1);
    wxPen thin(*wxRED, 0);
    rectangle.SetPen(&thin);
    rectangle.OnDraw(dc);
    // Exactly two operations, the shadow first so that the body is painted over it. The assertion
    // also guards the indexing below.
    ASSERT_EQ(dc.Ops().size(), 2u);
    // The shadow is offset by 6 and drawn rounded too, with the invisible pen.
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::RoundedRectangle);
    // Rounding adds 0.5 and truncates toward zero: -14 becomes -13.
    EXPECT_EQ(dc.Ops()[0].points[0], wxPoint(-13, -3));
    EXPECT_EQ(dc.Ops()[1].kind, ShapeDrawOp::Kind::RoundedRectangle);
    EXPECT_EQ(dc.Ops()[1].radius, 5.0);
    EXPECT_EQ(dc.Ops()[1].pen.GetStyle(), wxPENSTYLE_TRANSPARENT);
    // The shadow widens the box used for handles and perimeters.
    double w = 0, h = 0;
    // The 40 x 20 body grows by the shadow's offset of 6 on each axis, giving 46 x 26.
    rectangle.GetBoundingBoxMax(&w, &h);
    EXPECT_DOUBLE_EQ(w, 46);
    EXPECT_DOUBLE_EQ(h, 26);
}

// Goes through Draw on a shown shape, where the tests above call OnDraw directly. A single
// operation proves that the rectangle is left out, not merely drawn with an invisible pen.
TEST(ShapeDrawing, TextShapeDrawsOnlyItsText)
{
    ShapeRecordingDC dc;
    wxTextShape text(40, 20);
    text.Show(true);
    text.AddText("hello");
    text.Draw(dc);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Text);
    EXPECT_EQ(dc.Ops()[0].text, "hello");
}

// Draws with a real device context to check what reaches the pixels, which recorded operations
// can't show. Each probe lies well away from an edge, so small differences in how a platform
// rasterises or smooths outlines don't matter.
TEST(ShapeDrawing, OnePixelProbePerKind)
{
    wxBitmap bitmap(500, 100, 24);
    wxRectangleShape rectangle(60, 40);
    wxEllipseShape ellipse(60, 40);
    wxCircleShape circle(40);
    wxPolygonShape polygon;
    ASSERT_TRUE(polygon.Create({{0, -20}, {30, 20}, {-30, 20}}));
    wxTextShape text(60, 40);
    text.AddText("MMMM");
    // The index fixes the place: shape i is centred at x = 50 + 100 * i, so reordering this array
    // breaks the probes below.
    wxShape* shapes[5] = {&rectangle, &ellipse, &circle, &polygon, &text};
    // The brush belongs to wxTheBrushList, so it must not be deleted here.
    const wxBrush* blue = wxTheBrushList->FindOrCreateBrush(wxColour(0, 0, 255));
    for (int i = 0; i < 5; ++i) {
        shapes[i]->SetX(50 + 100 * i);
        shapes[i]->SetY(50);
        shapes[i]->SetBrush(blue);
        shapes[i]->Show(true);
    }
    {
        // The inner block ends the memory DC, which releases the bitmap before ConvertToImage
        // reads it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (wxShape* shape : shapes)
            shape->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // White also has a blue value of 255, so red has to be 0 to tell the fill from the background.
    auto blueAt = [&](int x, int y) {
        return image.GetBlue(x, y) == 255 && image.GetRed(x, y) == 0;
    };
    auto whiteAt = [&](int x, int y) {
        return image.GetBlue(x, y) == 255 && image.GetRed(x, y) == 255;
    };
    // Looks for a pixel whose average channel is below 128, so smoothed glyph edges need not be
    // pure black. Plain blue sums to 255 and would count as well; the white probe at (422, 32),
    // inside the text shape's box, is what rules out a fill.
    auto anyDark = [&](int left, int top, int right, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(blueAt(50, 50));
    EXPECT_TRUE(whiteAt(22, 28)); // outside the rectangle's corner
    EXPECT_TRUE(blueAt(150, 50));
    // From the centre this is (-27, -17). With half axes 30 and 20, 0.81 + 0.72 exceeds 1, so the
    // point is off the curve.
    EXPECT_TRUE(whiteAt(123, 33)); // outside the ellipse, inside its box
    EXPECT_TRUE(blueAt(250, 50));
    // Offset (-17, -17) is about 24 from the centre, beyond the radius of 20.
    EXPECT_TRUE(whiteAt(233, 33)); // outside the circle, inside its box
    EXPECT_TRUE(blueAt(350, 55));
    // Five pixels below the tip the triangle reaches only 3.75 to each side, and this point is 22
    // to the left.
    EXPECT_TRUE(whiteAt(328, 35)); // beside the triangle's tip
    // The text shape has no outline and no fill: only its text shows.
    EXPECT_TRUE(whiteAt(422, 32));
    EXPECT_TRUE(anyDark(430, 40, 470, 60));
}

// The line runs from the shape's centre to (x2, y2); (x, y) is where it should cross the outline.
struct PerimeterCase
{
    const char* name;
    int kind; // 0 rectangle, 1 ellipse, 2 circle
    double x2, y2;
    double x, y;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Failures then show the case's name instead of raw bytes.
void PrintTo(const PerimeterCase& c, std::ostream* os)
{
    *os << c.name;
}

class PerimeterPoint : public ::testing::TestWithParam<PerimeterCase>
{
};

// Shapes 100 x 50 (the circle 100 across) centred at (0, 0).
TEST_P(PerimeterPoint, WhereTheLineLeavesTheShape)
{
    const PerimeterCase c = GetParam();
    std::unique_ptr<wxShape> shape;
    if (c.kind == 0)
        shape = std::make_unique<wxRectangleShape>(100, 50);
    else if (c.kind == 1)
        shape = std::make_unique<wxEllipseShape>(100, 50);
    else
        shape = std::make_unique<wxCircleShape>(100);
    double x = 0, y = 0;
    ASSERT_TRUE(shape->GetPerimeterPoint(0, 0, c.x2, c.y2, &x, &y));
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
}

// In CircleDiagonal the far end is 500 from the centre and the radius is 50, so the crossing is a
// tenth of the way: (30, 40). The lambda turns the name into part of the test's name, so names
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerimeterPoint,
    ::testing::Values(PerimeterCase{"RectangleRight", 0, 200, 0, 50, 0},
                      PerimeterCase{"RectangleBelow", 0, 0, 300, 0, 25},
                      PerimeterCase{"EllipseLeft", 1, -300, 0, -50, 0},
                      PerimeterCase{"EllipseAbove", 1, 0, -300, 0, -25},
                      PerimeterCase{"CircleDiagonal", 2, 300, 400, 30, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EllipseAttachments, SpreadAcrossTheSideOntoTheCurve)
{
    wxEllipseShape ellipse(100, 50);
    ellipse.SetAttachmentMode(AttachmentMode::kEdge);
    double x = 0, y = 0;
    // The last two arguments are the line's index and the number of lines on that side. A single
    // line lands in the middle of the side, here the top.
    ASSERT_TRUE(ellipse.GetAttachmentPosition(0, &x, &y, 0, 1));
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, -25, 1e-9);
    ASSERT_TRUE(ellipse.GetAttachmentPosition(1, &x, &y, 0, 1));
    EXPECT_NEAR(x, 50, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    // The first of three lines at the bottom: a quarter of the width in.
    ASSERT_TRUE(ellipse.GetAttachmentPosition(2, &x, &y, 0, 3));
    EXPECT_NEAR(x, -25, 1e-9);
    // Height of the curve at x = -25: 25 * sqrt(1 - (25 / 50)^2), about 21.65. On the bounding box
    // it would be 25.
    EXPECT_NEAR(y, 25 * std::sqrt(0.75), 1e-6);
    // With attachments off, the same call gives the shape's position and ignores side and index.
    ellipse.SetAttachmentMode(AttachmentMode::kNone);
    ASSERT_TRUE(ellipse.GetAttachmentPosition(2, &x, &y, 0, 3));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(CircleShape, KeepsAspectRatioAndCopies)
{
    wxCircleShape circle(30);
    EXPECT_TRUE(circle.GetMaintainAspectRatio());
    std::unique_ptr<wxShape> copy(circle.CreateNewCopy());
    ASSERT_NE(copy, nullptr);
    // The cast consults wxWidgets' own class information, so it fails if the copy was made as some
    // other kind of shape.
    auto* copied = wxDynamicCast(copy.get(), wxCircleShape);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetWidth(), 30);
    EXPECT_TRUE(copied->GetMaintainAspectRatio());
}

// --- Polygons ---------------------------------------------------------------------

std::vector<wxRealPoint> Points(const wxPolygonPointList& list)
{
    // Copies the points out, so a whole outline can be compared with one == and a result taken
    // earlier is not changed by later calls on the shape.
    return std::vector<wxRealPoint>(list.begin(), list.end());
}

// The triangle's box is centred on (0, 0) and 20 on each side, and the numbers in the tests below
// depend on that. If Create fails in SetUp, the fatal assertion keeps the test body from running.
class Polygon : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_triangle.Create({{0, -10}, {10, 10}, {-10, 10}})); }
    wxPolygonShape m_triangle;
};

TEST_F(Polygon, CreateMeasuresTheOutline)
{
    double w = 0, h = 0;
    m_triangle.GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(m_triangle.GetOriginalWidth(), 20);
    EXPECT_EQ(m_triangle.GetRegion(0)->GetWidth(), 20);
}

// A refused Create must leave the shape as it was: a new polygon still has no point list at all,
// and the triangle keeps its three vertices.
TEST_F(Polygon, EmptyOutlineIsRefused)
{
    wxPolygonShape empty;
    EXPECT_FALSE(empty.Create({}));
    EXPECT_EQ(empty.GetPoints(), nullptr);
    EXPECT_FALSE(m_triangle.Create({}));
    EXPECT_EQ(m_triangle.GetPoints()->size(), 3u);
}

// 40 x 10 scales the 20 x 20 reference by 2 and 0.5, so (10, 10) becomes (20, 5). Each call starts
// from the reference and not from the current vertices, which is why the odd size in between
// leaves no rounding error and the exact comparison holds.
TEST_F(Polygon, SizingScalesFromTheReferenceAndRestoresExactly)
{
    m_triangle.SetSize(40, 10);
    EXPECT_EQ(Points(*m_triangle.GetPoints()),
              (std::vector<wxRealPoint>{{0, -5}, {20, 5}, {-20, 5}}));
    m_triangle.SetSize(7.3, 91.1);
    m_triangle.SetSize(20, 20);
    EXPECT_EQ(Points(*m_triangle.GetPoints()),
              (std::vector<wxRealPoint>{{0, -10}, {10, 10}, {-10, 10}}));
    EXPECT_EQ(Points(*m_triangle.GetOriginalPoints()),
              (std::vector<wxRealPoint>{{0, -10}, {10, 10}, {-10, 10}}));
}

// The outline has no height to scale by. Widths double from 10 to 20 and every y stays 0, yet the
// box still reports the requested height of 8.
TEST_F(Polygon, FlatPolygonSizesWithoutDividingByZero)
{
    wxPolygonShape flat;
    ASSERT_TRUE(flat.Create({{-5, 0}, {5, 0}}));
    flat.SetSize(20, 8);
    EXPECT_EQ(Points(*flat.GetPoints()), (std::vector<wxRealPoint>{{-10, 0}, {10, 0}}));
    double w = 0, h = 0;
    flat.GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 8);
}

struct VertexCase
{
    const char* name;
    bool add;
    int position;
    std::vector<wxRealPoint> after;
};

void PrintTo(const VertexCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes WithParamInterface and not TestWithParam, because Polygon already derives from
// ::testing::Test and a second such base would be ambiguous.
class PolygonVertices : public Polygon, public ::testing::WithParamInterface<VertexCase>
{
};

TEST_P(PolygonVertices, InsertOrDelete)
{
    const VertexCase c = GetParam();
    if (c.add)
        m_triangle.AddPolygonPoint(c.position);
    else
        m_triangle.DeletePolygonPoint(c.position);
    EXPECT_EQ(Points(*m_triangle.GetPoints()), c.after);
    // The reference outline follows the new vertices.
    EXPECT_EQ(Points(*m_triangle.GetOriginalPoints()), c.after);
}

// An added vertex is the midpoint of the one at the position and its successor: after index 2 the
// edge wraps to the first vertex, and (-10, 10) with (0, -10) gives (-5, 0). Position 9 uses the
// first edge's midpoint (5, 0) but still appends it. Deleting index 3, one past the end, changes
// nothing. The remaining vertices are not re-centred.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonVertices,
    ::testing::Values(
        VertexCase{"AddAfterLastWraps", true, 2, {{0, -10}, {10, 10}, {-10, 10}, {-5, 0}}},
        VertexCase{"AddAfterFirst", true, 0, {{0, -10}, {5, 0}, {10, 10}, {-10, 10}}},
        VertexCase{"AddBeyondEndUsesFirst", true, 9, {{0, -10}, {10, 10}, {-10, 10}, {5, 0}}},
        VertexCase{"DeleteMiddle", false, 1, {{0, -10}, {-10, 10}}},
        VertexCase{"DeleteMissingDoesNothing", false, 3, {{0, -10}, {10, 10}, {-10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 0 exists at each call, so the third deletion is refused because only one vertex is left,
// not because the index is missing.
TEST_F(Polygon, LastVertexIsNeverDeleted)
{
    m_triangle.DeletePolygonPoint(0);
    m_triangle.DeletePolygonPoint(0);
    m_triangle.DeletePolygonPoint(0);
    EXPECT_EQ(m_triangle.GetPoints()->size(), 1u);
}

struct RayCase
{
    const char* name;
    double x, y;
    bool inside;
};

void PrintTo(const RayCase& c, std::ostream* os)
{
    *os << c.name;
}

class PolygonHit : public ::testing::TestWithParam<RayCase>
{
};

// A square ring (outer -30..30, hole -10..10) opened by a thin diagonal slit
// at its top right corner: the hole lies outside the polygon.
TEST_P(PolygonHit, FourRaysMustAllCrossAnEdge)
{
    wxPolygonShape shape;
    ASSERT_TRUE(shape.Create({{28, -30},
                              {-30, -30},
                              {-30, 30},
                              {30, 30},
                              {30, -28},
                              {10, -8},
                              {10, 10},
                              {-10, 10},
                              {-10, -10},
                              {8, -10}}));
    int attachment = -1;
    double distance = 0;
    EXPECT_EQ(shape.HitTest(GetParam().x, GetParam().y, &attachment, &distance),
              GetParam().inside);
}

// The point (0, 0) lies in the hole but has edges around it on every side, broken only by the
// slit, so its rays all meet something. An even-odd count of crossings would call it outside;
// changing to one would flip this case.
INSTANTIATE_TEST_SUITE_P(Cases, PolygonHit,
                         ::testing::Values(RayCase{"InsideTheRing", -20, 0, true},
                                           RayCase{"InsideBottom", 0, 20, true},
                                           RayCase{"InTheHoleCountsAsInside", 0, 0, true},
                                           RayCase{"OutsideRight", 50, 0, false},
                                           RayCase{"OutsideAbove", 0, -50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The vertical lines leave through a corner shared by two edges, where the result must be the
// vertex itself: 100 + 10 = 110 below and 100 - 10 = 90 above. Line ends and results are in
// diagram coordinates, not relative to the shape.
TEST_F(Polygon, VerticalLineInModeNoneEndsOnTheVertex)
{
    wxPolygonShape diamond;
    ASSERT_TRUE(diamond.Create({{0, -10}, {10, 0}, {0, 10}, {-10, 0}}));
    diamond.SetX(100);
    diamond.SetY(100);
    double x = 0, y = 0;
    ASSERT_TRUE(diamond.GetPerimeterPoint(100, 100, 100, 300, &x, &y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 110);
    ASSERT_TRUE(diamond.GetPerimeterPoint(100, 100, 100, 0, &x, &y));
    EXPECT_EQ(y, 90);
    ASSERT_TRUE(diamond.GetPerimeterPoint(100, 100, 200, 100, &x, &y));
    EXPECT_NEAR(x, 110, 1e-9);
}

TEST_F(Polygon, VerticesAreEdgeAttachments)
{
    m_triangle.SetX(50);
    m_triangle.SetY(50);
    EXPECT_EQ(m_triangle.GetNumberOfAttachments(), 3);
    // The count runs to one past the highest attachment number, 6 + 1 = 7, and is not the three
    // vertices plus one.
    m_triangle.GetAttachmentPoints().emplace_back(6, 0.0, 0.0);
    EXPECT_EQ(m_triangle.GetNumberOfAttachments(), 7);
    m_triangle.SetAttachmentMode(AttachmentMode::kEdge);
    double x = 0, y = 0;
    ASSERT_TRUE(m_triangle.GetAttachmentPosition(1, &x, &y));
    // Attachment 1 is vertex 1, (10, 10), moved by the shape's position (50, 50).
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 60);
}

TEST_F(Polygon, RotationTurnsAndTurnsBack)
{
    m_triangle.Rotate(0, 0, M_PI);
    // Turned half round about the position, then re-centred on its box.
    const std::vector<wxRealPoint> turned = Points(*m_triangle.GetPoints());
    ASSERT_EQ(turned.size(), 3u);
    EXPECT_NEAR(turned[0].x, 0, 1e-9);
    EXPECT_NEAR(turned[0].y, 10, 1e-9);
    EXPECT_NEAR(turned[1].x, -10, 1e-9);
    EXPECT_NEAR(turned[1].y, -10, 1e-9);
    EXPECT_DOUBLE_EQ(m_triangle.GetRotation(), M_PI);
    // The angle is absolute, not a further turn: passing 0 brings the first outline back, where
    // adding 0 would leave it upside down. Sines and cosines are inexact, hence the tolerance.
    m_triangle.Rotate(0, 0, 0);
    const std::vector<wxRealPoint> back = Points(*m_triangle.GetPoints());
    const std::vector<wxRealPoint> original{{0, -10}, {10, 10}, {-10, 10}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(back[i].x, original[i].x, 1e-9);
        EXPECT_NEAR(back[i].y, original[i].y, 1e-9);
    }
    EXPECT_NEAR(m_triangle.GetX(), 0, 1e-9);
}

TEST_F(Polygon, CopyOwnsItsOwnPoints)
{
    std::unique_ptr<wxShape> copy(m_triangle.CreateNewCopy());
    ASSERT_NE(copy, nullptr);
    auto* polygon = wxDynamicCast(copy.get(), wxPolygonShape);
    ASSERT_NE(polygon, nullptr);
    // Resizing the source after copying shows any sharing: if the two had one point list, the
    // copy's vertices would double too.
    m_triangle.SetSize(40, 40);
    EXPECT_EQ(Points(*polygon->GetPoints()),
              (std::vector<wxRealPoint>{{0, -10}, {10, 10}, {-10, 10}}));
    EXPECT_EQ(polygon->GetOriginalWidth(), 20);
}

TEST_F(Polygon, SizingOutlineScalesTheReference)
{
    ShapeRecordingDC dc;
    m_triangle.OnDrawOutline(dc, 100, 100, 40, 10);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Polygon);
    // The numbers fit each scaled offset being rounded before the centre is added. For the tip, -5
    // + 0.5 cuts to -4 and gives 96; for the left corner, -20 + 0.5 cuts to -19 and gives 81.
    // Rounding the sum instead would give 95 and 80.
    EXPECT_EQ(dc.Ops()[0].points,
              (std::vector<wxPoint>{{100, 96}, {120, 105}, {81, 105}}));
    EXPECT_TRUE(dc.Ops()[0].brush.IsTransparent());
}

} // namespace
