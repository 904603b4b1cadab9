// Line edits made with the real mouse through the X server: pressing on a
// segment and dragging puts in a point and moves it (two commands, each
// undone on its own), and a segment of a straight line dragged stays
// straight; neither leaves the mouse captured or dotted figures behind.

#include "shapes/LineCanvasFixture.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cmath>
#include <functional>

namespace kv_test_i23d {

using Points = std::vector<wxRealPoint>;

namespace {

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000)
{
    for (int i = 0; i < milliseconds / 5; ++i) {
        wxTheApp->Yield(true);
        if (condition())
            return true;
        wxMilliSleep(5);
    }
    wxTheApp->Yield(true);
    return condition();
}

} // namespace

class LineGesture : public LineCanvasFixture
{
protected:
    void SetUp() override
    {
        LineCanvasFixture::SetUp();
        frame->SetPosition(wxPoint(50, 50));
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(WaitFor([this] { return canvas->IsShownOnScreen(); }));
        canvas->Refresh();
        canvas->Update();
        WaitFor([] { return false; }, 300);
        sim.MouseMove(frame->GetScreenPosition() - wxSize(100, 100));
        WaitFor([] { return false; }, 50);
    }
    void TearDown() override
    {
        if (m_pressed) {
            sim.MouseUp();
            wxTheApp->Yield(true);
        }
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
        LineCanvasFixture::TearDown();
        wxTheApp->Yield(true);
    }
    void MoveTo(double x, double y)
    {
        sim.MouseMove(canvas->ClientToScreen(wxPoint(static_cast<int>(x), static_cast<int>(y))));
        WaitFor([] { return false; }, 30);
    }
    // Presses at `from`, moves in steps to `to` and releases there.
    void Drag(wxRealPoint from, wxRealPoint to)
    {
        MoveTo(from.x, from.y);
        sim.MouseDown();
        m_pressed = true;
        WaitFor([] { return false; }, 30);
        // The drag begins where the pointer leaves the click tolerance: still
        // on the segment.
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        MoveTo(from.x + (to.x - from.x) * 5.0 / length, from.y + (to.y - from.y) * 5.0 / length);
        for (int step = 1; step <= 5; ++step)
            MoveTo(from.x + (to.x - from.x) * step / 5.0, from.y + (to.y - from.y) * step / 5.0);
        sim.MouseUp();
        m_pressed = false;
        WaitFor([] { return false; }, 60);
    }

    wxUIActionSimulator sim;
    bool m_pressed = false;
};

TEST_F(LineGesture, DraggingFromASegmentInsertsAndMovesAPoint)
{
    AX_BaseRelationshipShape* line =
        Line(Box(100, 100), Box(400, 300), {{140, 100}, {300, 100}, {360, 300}}, false);
    const Route before = RouteOf(*line);

    Drag({220, 100}, {220, 40});

    EXPECT_FALSE(canvas->HasGestureCapture());
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    const Points points = PointsOf(*line);
    ASSERT_EQ(points.size(), 4u) << RouteOf(*line) << " selected " << line->Selected();
    EXPECT_NEAR(points[1].x, 220, 3.0);
    EXPECT_NEAR(points[1].y, 40, 3.0);
    ASSERT_NE(view.processor.GetCurrentCommand(), nullptr);
    EXPECT_EQ(view.processor.GetCurrentCommand()->GetName(), "Move line point");

    ASSERT_TRUE(view.processor.Undo());
    EXPECT_NEAR(RouteOf(*line).points[1].y, 100, 6.0) << "the new point is back where it was put";
    ASSERT_TRUE(view.processor.Undo());
    EXPECT_EQ(RouteOf(*line), before);
}

TEST_F(LineGesture, DraggingASegmentOfAStraightLineKeepsItStraight)
{
    AX_BaseRelationshipShape* line =
        Line(Box(100, 100), Box(400, 300), {{140, 100}, {250, 100}, {250, 300}, {360, 300}}, true);
    const Route before = RouteOf(*line);

    Drag({250, 200}, {300, 210});

    EXPECT_FALSE(canvas->HasGestureCapture());
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    const Points points = PointsOf(*line);
    ASSERT_EQ(points.size(), 4u) << RouteOf(*line);
    EXPECT_NEAR(points[1].x, 300, 3.0);
    EXPECT_EQ(points[1].x, points[2].x);
    EXPECT_TRUE(AllAxisParallel(*line)) << RouteOf(*line);
    ASSERT_TRUE(view.processor.Undo());
    EXPECT_EQ(RouteOf(*line), before);
    EXPECT_FALSE(view.processor.CanUndo());
}

} // namespace kv_test_i23d
