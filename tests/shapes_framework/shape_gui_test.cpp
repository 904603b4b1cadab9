// The shape base: hit testing, rotation, copying, the handler chain,
// selection handles, drags handed to the parent, and what a shape draws.

#include "ShapeTestSupport.h"

#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <memory>

namespace {

using shapetest::PushRecorder;

// A line class that has no factory of its own: copies by name must fail.
class UnnamedLine : public wxLineShape
{
};

TEST(ShapeHitTest, ZeroSizedShapeAcceptsFourUnitsAround)
{
    wxRectangleShape shape(0, 0);
    shape.SetSize(0, 0); // the rectangle keeps at least 1 x 1
    wxRectangleShape tiny;
    tiny.SetX(10);
    tiny.SetY(10);
    int attachment = -1;
    double distance = 0;
    // Around the centre (10, 10) the tolerance of 4 gives a box from 6 to 14 with its borders
    // included, unlike the box around a line. So 14 and 6 hit, while 14.1 and 5.9 miss.
    EXPECT_TRUE(tiny.HitTest(14, 14, &attachment, &distance));
    EXPECT_TRUE(tiny.HitTest(6, 10, &attachment, &distance));
    EXPECT_FALSE(tiny.HitTest(14.1, 10, &attachment, &distance));
    EXPECT_FALSE(tiny.HitTest(10, 5.9, &attachment, &distance));
}

TEST(ShapeHitTest, NearestSideIsTheAttachment)
{
    wxRectangleShape shape(100, 50);
    shape.SetAttachmentMode(AttachmentMode::kEdge);
    int attachment = -1;
    double distance = 0;
    // The sides of a 100 x 50 box at the origin have their attachments at (50, 0) and (0, 25). The
    // point (48, 0) is 2 from the right one, number 1. The next point, (0, 26), lies 1 outside the
    // box and still hits, nearest to the bottom one, number 2.
    ASSERT_TRUE(shape.HitTest(48, 0, &attachment, &distance));
    EXPECT_EQ(attachment, 1);
    EXPECT_DOUBLE_EQ(distance, 2.0);
    ASSERT_TRUE(shape.HitTest(0, 26, &attachment, &distance));
    EXPECT_EQ(attachment, 2);
    // In mode none every attachment is the centre: ties keep attachment 0.
    shape.SetAttachmentMode(AttachmentMode::kNone);
    ASSERT_TRUE(shape.HitTest(48, 0, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
}

// The angle passed to Rotate and the rotation the shape should then report, both in radians.
struct RotateCase
{
    double in;
    double stored;
};

class ShapeRotate : public ::testing::TestWithParam<RotateCase>
{
};

TEST_P(ShapeRotate, CorrectsOnceIntoOneTurn)
{
    wxRectangleShape shape(10, 10);
    shape.Rotate(0, 0, GetParam().in);
    EXPECT_DOUBLE_EQ(shape.GetRotation(), GetParam().stored);
}

// One full turn is added or taken away at most once. From 13.0 that leaves about 6.72, still more
// than a turn of about 6.28, and the case pins that value down.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeRotate,
                         ::testing::Values(RotateCase{-0.5, 2 * M_PI - 0.5},
                                           RotateCase{7.0, 7.0 - 2 * M_PI},
                                           RotateCase{13.0, 13.0 - 2 * M_PI},
                                           RotateCase{1.0, 1.0}));

// The id's number follows the id however it was given (at first, set, set
// again, copied), so that shapes with equal ids always share it.
TEST(ShapeIdKey, FollowsTheIdThroughSettingAndCopying)
{
    wxRectangleShape first(10, 10);
    wxRectangleShape second(10, 10);
    wxRectangleShape copy(1, 1);
    // Compares the stored number with one worked out afresh from the id, so a change of id that
    // left the number behind would show up here.
    auto follows = [](const wxShape& shape) {
        return shape.GetIdKey() == wxShape::IdKeyOf(shape.GetId());
    };
    EXPECT_EQ(first.GetIdKey(), 0u);
    first.SetId("kv:a");
    second.SetId("kv:b");
    copy.SetId("kv:c");
    // The target already has an id and a number of its own; both must be replaced, not just the
    // text.
    first.Copy(copy);
    EXPECT_EQ(copy.GetId(), "kv:a");
    second.SetId("kv:a");
    for (const wxShape* shape : {&first, &second, &copy}) {
        EXPECT_TRUE(follows(*shape)) << shape->GetId();
        EXPECT_EQ(shape->GetIdKey(), first.GetIdKey());
    }
    first.SetId(wxString());
    EXPECT_EQ(first.GetIdKey(), 0u);
}

TEST(ShapeCopy, CopiesIdAndSettingsButNotFontOrClientData)
{
    wxRectangleShape source(100, 50);
    source.SetId("kv:source");
    source.SetX(12);
    source.SetY(34);
    source.SetCentreResize(false);
    source.SetSensitivityFilter(ShapeOp::kClickLeft);
    source.SetShadowMode(1);
    source.SetOrderIndex(7);
    source.SetCornerRadius(4);
    source.GetAttachmentPoints().emplace_back(2, 5.0, 6.0);
    wxFont otherFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    source.SetFont(&otherFont);
    wxObject data;

    wxRectangleShape target(1, 1);
    // The target has client data before the copy, which shows that Copy leaves that pointer alone
    // and does not clear it.
    target.SetClientData(&data);
    source.Copy(target);
    EXPECT_EQ(target.GetId(), "kv:source");
    EXPECT_EQ(target.GetX(), 12);
    EXPECT_EQ(target.GetY(), 34);
    EXPECT_FALSE(target.GetCentreResize());
    EXPECT_EQ(target.GetSensitivityFilter(), ShapeOp::kClickLeft);
    // Follows from the copied filter: it holds the left click bit alone, so the left drag bit that
    // decides this is missing.
    EXPECT_FALSE(target.IsDraggable());
    EXPECT_EQ(target.GetShadowMode(), 1);
    EXPECT_EQ(target.GetOrderIndex(), 7);
    EXPECT_EQ(target.GetWidth(), 100);
    EXPECT_EQ(target.GetCornerRadius(), 4);
    ASSERT_EQ(target.GetAttachmentPoints().size(), 1u);
    EXPECT_EQ(target.GetAttachmentPoints()[0].m_id, 2);
    EXPECT_EQ(target.GetClientData(), &data);
    // The region copy carries the region's font; the shape's own font stays.
    EXPECT_EQ(target.GetRegion(0)->GetFont(), &otherFont);
}

TEST(ShapeCopy, NewCopyHasCopiedHandlerChain)
{
    wxRectangleShape source(100, 50);
    source.SetId("kv:a");
    PushRecorder(source);
    // The handler is copied through its class information.
    std::unique_ptr<wxShape> recorded(source.CreateNewCopy());
    ASSERT_NE(recorded, nullptr);
    EXPECT_NE(recorded->GetEventHandler(), recorded.get());

    wxRectangleShape plain(30, 20);
    plain.SetId("kv:b");
    std::unique_ptr<wxShape> copy(plain.CreateNewCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsKindOf(wxCLASSINFO(wxRectangleShape)));
    EXPECT_EQ(copy->GetId(), "kv:b");
    // A shape without a separate handler is its own handler, and so must its copy be. Pointing
    // back to the original would send the copy's events there.
    EXPECT_EQ(copy->GetEventHandler(), copy.get());

    // Made on the heap because the test deletes the source at the end while its copy is still
    // alive.
    auto* withHandler = new wxRectangleShape(10, 10);
    auto* handler = new wxShapeEvtHandler(withHandler, withHandler);
    withHandler->SetEventHandler(handler);
    std::unique_ptr<wxShape> copied(withHandler->CreateNewCopy());
    ASSERT_NE(copied, nullptr);
    wxShapeEvtHandler* newHandler = copied->GetEventHandler();
    EXPECT_NE(newHandler, copied.get());
    EXPECT_NE(newHandler, handler);
    // The copied chain must lead to the copy: handler first, then the new shape, then nothing. A
    // link back to the source would dangle after the deletion below.
    EXPECT_EQ(newHandler->GetPreviousHandler(), copied.get());
    EXPECT_EQ(newHandler->GetShape(), copied.get());
    EXPECT_EQ(copied->GetPreviousHandler(), nullptr);
    // Deleting a shape deletes its separate handler (the sanitizer checks).
    delete withHandler;
}

TEST(ShapeCopy, ClassWithoutFactoryGivesNoCopy)
{
    UnnamedLine line;
    // The answer is null rather than a plain wxLineShape, so a caller must check the result before
    // using it.
    EXPECT_EQ(line.CreateNewCopy(), nullptr);
}

TEST(HandlerChain, PassesCallsDownToTheShape)
{
    // A handler with neither a shape nor a previous handler, which is the end of a chain on its
    // own.
    wxShapeEvtHandler alone;
    ShapeRecordingDC dc;
    // At the end of a chain nothing happens and a move is allowed.
    EXPECT_TRUE(alone.OnMovePre(dc, 1, 2, 3, 4));
    alone.OnLeftClick(1, 2);

    wxRectangleShape shape(10, 10);
    shape.Show(true);
    // Each push goes to the front, so a call meets outer first, then inner, then the shape. Both
    // recorders note the same click, which shows that the first one passes it on.
    auto* inner = PushRecorder(shape);
    auto* outer = PushRecorder(shape);
    EXPECT_EQ(shape.GetEventHandler(), outer);
    EXPECT_EQ(outer->GetPreviousHandler(), inner);
    shape.GetEventHandler()->OnLeftClick(3, 4, ShapeKey::kAlt, 0);
    EXPECT_EQ(outer->calls, std::vector<std::string>{"LeftClick(3,4,k4)"});
    EXPECT_EQ(inner->calls, std::vector<std::string>{"LeftClick(3,4,k4)"});
    // Drawing goes through the chain to the shape's own outline.
    shape.Draw(dc);
    ASSERT_FALSE(dc.Ops().empty());
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Rectangle);
    // The shape deletes only its front handler; the test takes the other.
    shape.SetEventHandler(inner);
    delete outer;
}

TEST(HandlerChain, ClickWithoutSensitivityGoesToParent)
{
    wxRectangleShape parent(100, 50);
    parent.SetAttachmentMode(AttachmentMode::kEdge);
    wxRectangleShape child(10, 10);
    child.SetX(45);
    child.SetParent(&parent);
    parent.GetChildren().push_back(&child);
    // The left click bit alone is taken away. The left click therefore goes up to the parent,
    // while the right click stays with the child and the parent's recorder sees one call.
    child.SetSensitivityFilter(ShapeOp::kAll & ~ShapeOp::kClickLeft);
    auto* recorder = PushRecorder(parent);
    child.GetEventHandler()->OnLeftClick(45, 0, 0, 0);
    child.GetEventHandler()->OnRightClick(45, 0, 0, 0);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"LeftClick(45,0,k0)"});
    // The child is destroyed before its parent at the end of the test, so the link is undone in
    // both directions while both still exist.
    parent.GetChildren().clear();
    child.SetParent(nullptr);
}

TEST(ShapeCanvas, CanBeMadeByName)
{
    // CreateObject uses the default constructor, so the canvas is made without a parent window and
    // belongs to the caller.
    std::unique_ptr<wxObject> canvas(wxCLASSINFO(wxShapeCanvas)->CreateObject());
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsKindOf(wxCLASSINFO(wxShapeCanvas)));
    std::unique_ptr<wxObject> diagram(wxCLASSINFO(wxDiagram)->CreateObject());
    ASSERT_NE(diagram, nullptr);
    // Having class information is not enough: a line cannot be made by name, and the result is
    // null.
    EXPECT_EQ(wxCLASSINFO(wxLineShape)->CreateObject(), nullptr);
}

TEST(ShapeSensitivity, DraggableFollowsLeftDragBit)
{
    wxRectangleShape shape(10, 10);
    shape.SetDraggable(false);
    EXPECT_EQ(shape.GetSensitivityFilter(), ShapeOp::kAll - ShapeOp::kDragLeft);
    // Repeated on purpose. The bit has to be cleared, not subtracted: a second subtraction would
    // borrow from other bits and change what else the shape reacts to.
    shape.SetDraggable(false);
    EXPECT_EQ(shape.GetSensitivityFilter(), ShapeOp::kAll - ShapeOp::kDragLeft);
    // The other direction: draggability is not stored apart, so setting the filter directly is
    // enough to turn it on again.
    shape.SetSensitivityFilter(ShapeOp::kDragLeft | ShapeOp::kClickRight);
    EXPECT_TRUE(shape.IsDraggable());
}

// A hidden frame with a canvas and its diagram, for shapes that need one.
class CanvasFixture : public ::testing::Test
{
protected:
    // Canvas and diagram are tied together in both directions here, so AddBox can add a shape
    // through the canvas.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "canvas");
        m_canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
    }
    // Shapes go while the canvas still exists; the frame then takes its child window with it. A
    // shape that a test deletes itself must have left the diagram by this point.
    void TearDown() override
    {
        m_diagram.DeleteAllShapes();
        m_frame->Destroy();
    }

    // A visible box added to the canvas.
    wxRectangleShape* AddBox(double x, double y, double w, double h)
    {
        // The coordinates are the centre, so a box at (100, 100) of 40 x 20 spans 80 to 120 and 90
        // to 110.
        auto* box = new wxRectangleShape(w, h);
        box->SetX(x);
        box->SetY(y);
        box->Show(true);
        m_canvas->AddShape(box);
        return box;
    }

    wxFrame* m_frame = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
    wxDiagram m_diagram;
};

using ShapeSelection = CanvasFixture;

TEST_F(ShapeSelection, SelectingMakesEightHandlesAroundTheBox)
{
    wxRectangleShape* box = AddBox(100, 100, 40, 20);
    box->Select(true);
    ASSERT_EQ(box->GetControlPoints().size(), 8u);
    // The diagram finds them through their shape; they are not listed.
    EXPECT_EQ(m_diagram.ControlPoints(), box->GetControlPoints());
    EXPECT_EQ(m_diagram.GetCount(), 1);
    // The handles run clockwise from the top left corner. Each lies 4 outside the box: 40 / 2 + 4
    // = 24 across and 20 / 2 + 4 = 14 down. Corners have kind 3, the middles of top and bottom
    // kind 1, those of the sides kind 2.
    const int kinds[8] = {3, 1, 3, 2, 3, 1, 3, 2};
    const double xs[8] = {-24, 0, 24, 24, 24, 0, -24, -24};
    const double ys[8] = {-14, -14, -14, 0, 14, 14, 14, 0};
    for (int i = 0; i < 8; ++i) {
        wxControlPoint* handle = box->GetControlPoints()[i];
        EXPECT_EQ(handle->GetType(), kinds[i]) << i;
        EXPECT_DOUBLE_EQ(handle->m_xoffset, xs[i]) << i;
        EXPECT_DOUBLE_EQ(handle->m_yoffset, ys[i]) << i;
    }
    box->SetSize(60, 20);
    // Works the offsets out again from the new size: 60 / 2 + 4 = 34. The handles are kept and
    // moved, not made anew.
    box->ResetControlPoints();
    EXPECT_DOUBLE_EQ(box->GetControlPoints()[2]->m_xoffset, 34);
    box->Select(false);
    EXPECT_TRUE(box->GetControlPoints().empty());
    EXPECT_TRUE(m_diagram.ControlPoints().empty());
    EXPECT_EQ(m_diagram.GetCount(), 1);
}

TEST_F(ShapeSelection, RemovingSelectedShapeDeletesHandlesFirst)
{
    wxRectangleShape* box = AddBox(100, 100, 40, 20);
    box->Select(true);
    // Removal deselects the shape and takes it out of the diagram but does not delete it. The test
    // owns the box again and has to delete it, since TearDown no longer finds it.
    box->RemoveFromCanvas(m_canvas);
    EXPECT_FALSE(box->Selected());
    EXPECT_EQ(m_diagram.GetCount(), 0);
    delete box;
}

TEST_F(ShapeSelection, DeletingSelectedShapeTakesItsHandlesAlong)
{
    wxRectangleShape* box = AddBox(100, 100, 40, 20);
    box->Select(true);
    // The destructor takes the shape out of the diagram, so the count falls to 0 and TearDown does
    // not delete it a second time.
    delete box;
    EXPECT_EQ(m_diagram.GetCount(), 0);
}

using ShapeDrag = CanvasFixture;

TEST_F(ShapeDrag, ChildWithoutDragBitDragsItsParent)
{
    wxRectangleShape* parent = AddBox(100, 100, 80, 60);
    auto* child = new wxRectangleShape(20, 20);
    child->SetX(100);
    child->SetY(100);
    child->SetParent(parent);
    parent->GetChildren().push_back(child);
    child->SetDraggable(false);
    auto* recorder = PushRecorder(*parent);

    // The press is 5 to the right of the parent's centre, and that distance is kept throughout.
    // Released at 120, the parent's centre ends at 120 - 5 = 115.
    child->GetEventHandler()->OnBeginDragLeft(105, 100, 0, 0);
    child->GetEventHandler()->OnDragLeft(true, 110, 100, 0, 0);
    child->GetEventHandler()->OnEndDragLeft(120, 100, 0, 0);
    const std::vector<std::string> expected = {"BeginDragLeft(105,100,k0)",
                                               "DragLeft+(110,100,k0)",
                                               "EndDragLeft(120,100,k0)"};
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_FALSE(m_canvas->HasGestureCapture());
    // The parent moved by the pointer's way, snapped to the grid.
    EXPECT_DOUBLE_EQ(parent->GetX(), 115);
    // The child was never added to the canvas, so the test deletes it, after the parent has let go
    // of its pointer.
    parent->GetChildren().clear();
    delete child;
}

TEST_F(ShapeDrag, OutlineIsFeedbackUntilDropped)
{
    wxRectangleShape* box = AddBox(100, 100, 40, 20);
    box->GetEventHandler()->OnBeginDragLeft(100, 100);
    ASSERT_EQ(m_canvas->GetFeedbackLayer().Pieces().size(), 1u);
    // A reference into the feedback layer, so it has to be read before the next drag call, which
    // empties the layer.
    const ShapeDrawOp& outline = m_canvas->GetFeedbackLayer().Pieces()[0];
    EXPECT_EQ(outline.kind, ShapeDrawOp::Kind::Lines);
    // Four corners and the first one again to close the outline, from (80, 90) by way of (120,
    // 110), the box's own borders.
    ASSERT_EQ(outline.points.size(), 5u);
    EXPECT_EQ(outline.points[0], wxPoint(80, 90));
    EXPECT_EQ(outline.points[2], wxPoint(120, 110));
    EXPECT_EQ(outline.pen.GetStyle(), wxPENSTYLE_DOT);
    // Drawing the same outline again takes it away.
    box->GetEventHandler()->OnDragLeft(false, 100, 100);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    // The calls come in pairs at one place, drawing with true and taking away with false. A pair
    // at two different places would leave both outlines standing.
    box->GetEventHandler()->OnDragLeft(true, 131, 100);
    box->GetEventHandler()->OnDragLeft(false, 131, 100);
    box->GetEventHandler()->OnEndDragLeft(131, 100);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_DOUBLE_EQ(box->GetX(), 130);
}

// The flash is shown for a moment (the sleep between drawing it and taking
// it away) and leaves nothing behind.
TEST_F(ShapeDrag, FlashLeavesNoFeedback)
{
    wxRectangleShape* box = AddBox(100, 100, 40, 20);
    // Makes the wait return at once and counts it instead, so the 30 milliseconds can be checked
    // without spending them.
    kvtest::UseInstantSleep();
    box->Flash();
    EXPECT_EQ(kvtest::SleptMilliseconds(), 30u);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
}

// A shape on no canvas has nowhere to flash: it neither draws nor waits.
TEST(ShapeFlash, WithoutCanvasNeitherDrawsNorWaits)
{
    wxRectangleShape box(40, 20);
    // Shown, so that the missing canvas is the reason why nothing happens and not the shape being
    // hidden.
    box.Show(true);
    kvtest::UseInstantSleep();
    box.Flash();
    EXPECT_EQ(kvtest::SleptMilliseconds(), 0u);
}

// --- Drawing ------------------------------------------------------------------

bool Dark(const wxImage& image, int x, int y)
{
    // Dark means a mean below 160 over the three channels, a sum under 480. The yellow fill sums
    // to 510 and white to 765, so neither counts, while softened edges of black text still can.
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160;
}

bool White(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

TEST(ShapeDrawing, RectangleShowsOutlineFillAndUnderlinedName)
{
    wxBitmap bitmap(200, 120, 24);
    wxRectangleShape shape(160, 80);
    shape.SetX(100);
    shape.SetY(60);
    shape.SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(255, 255, 0)));
    shape.Show(true);
    {
        // The block ends the life of the device context and so releases the bitmap before it is
        // turned into an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape.FormatText(dc, "artik$+  member : int");
        shape.Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Outline on all four sides, yellow inside, white outside.
    EXPECT_TRUE(Dark(image, 20, 60));
    EXPECT_TRUE(Dark(image, 179, 60));
    EXPECT_TRUE(Dark(image, 100, 20));
    EXPECT_TRUE(Dark(image, 100, 99));
    EXPECT_EQ(image.GetRed(30, 30), 255);
    EXPECT_EQ(image.GetBlue(30, 30), 0);
    EXPECT_TRUE(White(image, 5, 5));
    EXPECT_TRUE(White(image, 195, 115));

    // The text row: some dark pixels in the middle band, and one long run of
    // dark pixels (the underline) that starts to the right of the prefix.
    int longestRun = 0;
    int runStart = -1;
    int bestStart = -1;
    for (int y = 40; y < 80; ++y) {
        // Starts again in every row, so a run cannot join the end of one row to the start of the
        // next. The columns 22 to 177 keep clear of the outline, which would count as dark.
        int run = 0;
        for (int x = 22; x < 178; ++x) {
            if (Dark(image, x, y)) {
                if (run == 0)
                    runStart = x;
                ++run;
                // Strictly greater, so among runs of equal length the first one found keeps its
                // start.
                if (run > longestRun) {
                    longestRun = run;
                    bestStart = runStart;
                }
            } else {
                run = 0;
            }
        }
    }
    // Strokes of letters give short runs within a row; more than 15 dark pixels side by side point
    // to the underline.
    EXPECT_GT(longestRun, 15);
    // The underline starts after the visibility and its blanks, not at the
    // start of the text.
    int textStart = 178;
    // Looks for the leftmost dark pixel of the same band. The 178 it begins with is one past the
    // last column, so the first dark pixel found replaces it.
    for (int y = 40; y < 80; ++y)
        for (int x = 22; x < 178; ++x)
            if (Dark(image, x, y) && x < textStart)
                textStart = x;
    EXPECT_GT(bestStart, textStart + 3);
}

TEST(ShapeDrawing, InvisibleShapeDrawsNothing)
{
    ShapeRecordingDC dc;
    wxRectangleShape shape(10, 10);
    shape.Draw(dc);
    EXPECT_TRUE(dc.Ops().empty());
    // The same shape drawn again after being shown, which proves that the empty recording came
    // from its visibility and not from its size or setup.
    shape.Show(true);
    shape.Draw(dc);
    ASSERT_FALSE(dc.Ops().empty());
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Rectangle);
}

} // namespace
