// Swimlanes: a bar 6 wide from the top of the diagram down the canvas, or
// down the output length while printing or exporting; its handle moves the
// whole bar; its record keeps the position and the length only.

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/ShapeFixture.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

using Kind = ShapeDrawOp::Kind;

// The handler in front of the shape, recording the drag steps it is given.
class DragRecorder : public wxShapeEvtHandler
{
public:
    // The shape is both the next handler in the chain and the shape handled. The overrides only
    // record and pass nothing on, so a recorded drag does not move the shape.
    DragRecorder(wxShape* shape) : wxShapeEvtHandler(shape, shape) {}
    void OnBeginDragLeft(double x, double, int, int) override { steps.push_back("begin " + std::to_string(int(x))); }
    void OnDragLeft(bool draw, double x, double, int, int) override
    {
        steps.push_back(std::string(draw ? "draw " : "erase ") + std::to_string(int(x)));
    }
    void OnEndDragLeft(double x, double, int, int) override { steps.push_back("end " + std::to_string(int(x))); }
    std::vector<std::string> steps;
};

// Gives each test a real scrolled canvas and a diagram that point at each other, since a bar on
// screen takes its length from the canvas.
class SwimlaneShapeTest : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "swimlanes", wxDefaultPosition, wxSize(640, 480));
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400));
        // 30 x 60 units of 20: a virtual area of 600 x 1200.
        canvas->SetScrollbars(20, 20, 30, 60);
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
    }
    void TearDown() override
    {
        // Export mode and output length are not held by any one shape, so a value left behind,
        // such as 540, would reach the next test.
        SetExportMode(false);
        AX_SwimlaneShape::SetOutputLength(AX_SwimlaneShape::kDefaultOutputLength);
        // Destroying a frame may be put off until idle time, so the canvas can outlive the
        // fixture's diagram and must let go of it first.
        canvas->SetDiagram(nullptr);
        frame->Destroy();
        ShapeFixture::TearDown();
    }
    double CanvasLength() const
    {
        // The taller of the scrolled area and the visible window, less 10: with 1200 scrolled and
        // a smaller window this gives 1190.
        return std::max(canvas->GetVirtualSize().GetHeight(), canvas->GetClientSize().GetHeight()) -
               10.0;
    }
    // Drawing also changes the shape: it moves y to the bar's middle and, on screen, stores the
    // canvas length. Tests use it for that effect as well as for the recorded operations.
    static std::vector<ShapeDrawOp> Drawn(AX_SwimlaneShape& shape)
    {
        ShapeRecordingDC dc;
        shape.OnDraw(dc);
        return dc.Ops();
    }

    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
    wxDiagram diagram;
};

TEST_F(SwimlaneShapeTest, AnySizeLeavesTheBarSixWideAndAsLongAsTheCanvas)
{
    AX_SwimlaneShape shape;
    // Without a canvas the length stays.
    shape.SetSize(300.0, 40.0);
    double width = 0.0;
    double height = 0.0;
    shape.GetBoundingBoxMin(&width, &height);
    EXPECT_EQ(width, 6.0);
    // 100 is the length of a new bar; the 40 asked for is ignored.
    EXPECT_EQ(height, 100.0);
    EXPECT_FALSE(shape.GetDrawnWithDiagram());

    shape.SetCanvas(canvas);
    ASSERT_GE(CanvasLength(), 1190.0);
    // One height is below the canvas length and one above it, so neither a minimum nor a maximum
    // of the two would pass.
    for (const auto& size : {wxSize(300, 40), wxSize(1, 5000)}) {
        shape.SetSize(size.x, size.y);
        shape.GetBoundingBoxMin(&width, &height);
        EXPECT_EQ(width, 6.0);
        EXPECT_EQ(height, CanvasLength());
    }
    // In output the canvas does not count.
    SetExportMode(true);
    // A length unlike both the canvas length and the 40 passed next shows that SetSize keeps what
    // was there.
    shape.SetLength(77.0);
    shape.SetSize(300.0, 40.0);
    shape.GetBoundingBoxMin(&width, &height);
    EXPECT_EQ(height, 77.0);
    shape.SetCanvas(nullptr);
}

struct DrawCase
{
    const char* label;
    bool onCanvas;
    bool exporting;
    // Counts only while exporting; the two cases that do not export pass 200, which must have no
    // effect.
    double outputLength;
};

class SwimlaneDraw : public SwimlaneShapeTest, public ::testing::WithParamInterface<DrawCase>
{
};

// A grey bar from the top at the shape's x; the shape's y moves to the
// bar's middle, wherever it was dragged.
TEST_P(SwimlaneDraw, TheBarRunsFromTheTopDownItsLength)
{
    const DrawCase& c = GetParam();
    AX_SwimlaneShape shape;
    // The left edge is 150.4 - 3 = 147.4, which is drawn at 147.
    shape.SetX(150.4);
    shape.SetY(900.0);
    if (c.onCanvas)
        shape.SetCanvas(canvas);
    SetExportMode(c.exporting);
    AX_SwimlaneShape::SetOutputLength(c.outputLength);
    const auto ops = Drawn(shape);
    // Export mode wins over a canvas: the "export" case has both and expects 540, not the canvas
    // length.
    const double length = c.exporting ? c.outputLength : CanvasLength();
    // With neither a canvas nor an output length to go by, nothing is drawn.
    if (!c.onCanvas && !c.exporting) {
        EXPECT_TRUE(ops.empty()) << c.label;
        shape.SetCanvas(nullptr);
        return;
    }
    ASSERT_EQ(ops.size(), 1u) << c.label;
    EXPECT_EQ(ops[0].kind, Kind::Rectangle);
    EXPECT_EQ(ops[0].points.front(), wxPoint(147, 0)) << c.label;
    // Adding 0.5 before the cast rounds to the nearest whole pixel.
    EXPECT_EQ(ops[0].size, wxSize(6, static_cast<int>(length + 0.5))) << c.label;
    EXPECT_EQ(ops[0].brush.GetColour(), wxGREY_BRUSH->GetColour()) << c.label;
    EXPECT_DOUBLE_EQ(shape.GetY(), length / 2.0) << c.label;
    // Drawing for output leaves the bar's own length alone.
    EXPECT_EQ(shape.GetLength(), c.exporting ? 100.0 : CanvasLength()) << c.label;
    shape.SetCanvas(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwimlaneDraw,
                         ::testing::Values(DrawCase{"screen", true, false, 200.0},
                                           DrawCase{"export", true, true, 540.0},
                                           DrawCase{"exportNoCanvas", false, true, 240.0},
                                           DrawCase{"noCanvas", false, false, 200.0}));

TEST_F(SwimlaneShapeTest, TheOutlineSpansTheWholeBarAtTheGivenX)
{
    AX_SwimlaneShape shape;
    shape.SetLength(400.0);
    ShapeRecordingDC dc;
    // Only x is used: 200 gives edges at 197 and 203, while y 999 and the 50 by 50 size are
    // ignored. The fifth point repeats the first to close the outline.
    shape.OnDrawOutline(dc, 200.0, 999.0, 50.0, 50.0);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, Kind::Lines);
    EXPECT_EQ(dc.Ops()[0].points,
              (std::vector<wxPoint>{{197, 0}, {203, 0}, {203, 400}, {197, 400}, {197, 0}}));
}

TEST_F(SwimlaneShapeTest, TheRecordHoldsNoWidthAndTheLengthAsHeight)
{
    AX_SwimlaneShape shape;
    shape.SetCanvas(canvas);
    shape.SetX(150.0);
    // Must come before WriteLayout, because drawing sets the length and the middle y that the
    // record is checked for.
    Drawn(shape);
    MDiagramElement record{wxString()};
    shape.WriteLayout(record);
    AX_TagPacker geometry;
    geometry.Parse(record.m_geometry);
    int value = 0;
    EXPECT_FALSE(geometry.GetInt("width", value));
    ASSERT_TRUE(geometry.GetInt("height", value));
    EXPECT_EQ(value, static_cast<int>(CanvasLength()));
    ASSERT_TRUE(geometry.GetInt("y", value));
    // A canvas length of 1190 gives 595; the record holds whole numbers, so a fraction would be
    // cut off.
    EXPECT_EQ(value, static_cast<int>(CanvasLength() / 2.0));

    AX_SwimlaneShape read;
    // This shape has no canvas, so its length can come only from the record.
    read.ReadLayout(record);
    EXPECT_EQ(read.GetLength(), static_cast<int>(CanvasLength()));
    EXPECT_EQ(read.GetX(), 150.0);
    AX_SwimlaneShape copy;
    read.Copy(copy);
    EXPECT_EQ(copy.GetLength(), read.GetLength());
    shape.SetCanvas(nullptr);
}

TEST_F(SwimlaneShapeTest, TheHandleSitsRightOfTheBarUntilItsFirstReset)
{
    auto* shape = new AX_SwimlaneShape;
    shape->SetCanvas(canvas);
    diagram.AddShape(shape);
    shape->SetLength(1000.0);
    shape->Select(true);
    // Held by reference, so the checks after the reset see the shape's current handles.
    auto& handles = shape->GetControlPoints();
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(handles[0]->m_xoffset, 9.0);
    // 13 below the top of a bar of 1000 centred at 500.
    EXPECT_EQ(handles[0]->m_yoffset, -487.0);
    EXPECT_EQ(handles[0]->GetType(), 2);
    // Only the horizontal offset changes sign, from 9 to -9; the vertical one stays at -500 + 13 =
    // -487.
    shape->ResetControlPoints();
    EXPECT_EQ(handles[0]->m_xoffset, -9.0);
    EXPECT_EQ(handles[0]->m_yoffset, -487.0);
    shape->Select(false);
    // Taken out of the diagram before the delete, so the diagram keeps no pointer to a freed
    // shape.
    diagram.RemoveShape(shape);
    shape->SetCanvas(nullptr);
    delete shape;
}

TEST_F(SwimlaneShapeTest, DraggingTheHandleDragsTheShape)
{
    AX_SwimlaneShape shape;
    DragRecorder recorder(&shape);
    // The shape's sizing methods must go through its event handler for the recorder to see the
    // drag.
    shape.SetEventHandler(&recorder);
    wxControlPoint handle(nullptr, &shape, 6.0, 9.0, 0.0, 2);
    shape.OnSizingBeginDragLeft(&handle, 100.0, 50.0);
    shape.OnSizingDragLeft(&handle, true, 120.0, 50.0);
    // Same position with the draw flag off, to check that the flag is passed on as given.
    shape.OnSizingDragLeft(&handle, false, 120.0, 50.0);
    shape.OnSizingEndDragLeft(&handle, 140.0, 50.0);
    EXPECT_EQ(recorder.steps,
              (std::vector<std::string>{"begin 100", "draw 120", "erase 120", "end 140"}));
    // The recorder is destroyed before the shape, as it was declared later, so the shape must stop
    // pointing to it first.
    shape.SetEventHandler(&shape);
}

} // namespace
