// Resizing through sizing handles: the outline and final size for centre and
// corner resizing, kept ratios and fixed sizes, scripted handle drags on a
// canvas, and polygon vertex handles.

#include "ShapeTestSupport.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxPolygonShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>
#include <vector>

namespace {

using shapetest::Held;
using shapetest::SendMouse;

// Handle order around a box: top left, top, top right, right, bottom right,
// bottom, bottom left, left.
enum HandleIndex
{
    kTopLeft,
    kTop,
    kTopRight,
    kRight,
    kBottomRight,
    kBottom,
    kBottomLeft,
    kLeft
};

class SizingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "sizing");
        m_canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_box = new wxRectangleShape(100, 50);
        m_box->SetX(200);
        m_box->SetY(100);
        m_box->Show(true);
        m_canvas->AddShape(m_box);
    }
    void TearDown() override
    {
        m_diagram.DeleteAllShapes();
        m_frame->Destroy();
    }

    // Selects the box; drawing the handles puts them where the user sees them.
    void SelectBox()
    {
        ShapeRecordingDC dc;
        m_box->Select(true, &dc);
    }

    wxFrame* m_frame = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
    wxDiagram m_diagram;
    wxRectangleShape* m_box = nullptr;
};

struct SizingCase
{
    const char* name;
    bool centreResize;
    bool aspect;
    bool fixedWidth;
    int handle;
    double x, y;
    int keys;
    double width, height;   // outline and final size before the shape's minimum
    double centreX, centreY; // outline centre and final position
};

void PrintTo(const SizingCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxSizing : public SizingFixture, public ::testing::WithParamInterface<SizingCase>
{
};

TEST_P(BoxSizing, OutlineAndFinalSize)
{
    const SizingCase c = GetParam();
    m_box->SetCentreResize(c.centreResize);
    m_box->SetMaintainAspectRatio(c.aspect);
    m_box->SetFixedSize(c.fixedWidth, false);
    SelectBox();
    wxControlPoint* handle = m_box->GetControlPoints()[c.handle];
    wxShapeEvtHandler* handler = m_box->GetEventHandler();

    handler->OnSizingBeginDragLeft(handle, c.x, c.y, c.keys, 0);
    EXPECT_DOUBLE_EQ(wxControlPoint::sizingEndWidth, c.width);
    EXPECT_DOUBLE_EQ(wxControlPoint::sizingEndHeight, c.height);
    const auto& pieces = m_canvas->GetFeedbackLayer().Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].points[0],
              wxPoint(oglRound(c.centreX - c.width / 2), oglRound(c.centreY - c.height / 2)));
    EXPECT_EQ(pieces[0].points[2],
              wxPoint(oglRound(c.centreX + c.width / 2), oglRound(c.centreY + c.height / 2)));

    // The canvas takes the outline away before the end step.
    handler->OnSizingDragLeft(handle, false, c.x, c.y, c.keys, 0);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    handler->OnSizingEndDragLeft(handle, c.x, c.y, c.keys, 0);
    EXPECT_DOUBLE_EQ(m_box->GetWidth(), std::max(c.width, 1.0));
    EXPECT_DOUBLE_EQ(m_box->GetHeight(), std::max(c.height, 1.0));
    EXPECT_DOUBLE_EQ(m_box->GetX(), c.centreX);
    EXPECT_DOUBLE_EQ(m_box->GetY(), c.centreY);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
}

// A 100 x 50 box at (200, 100).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxSizing,
    ::testing::Values(
        SizingCase{"CentreCorner", true, false, false, kBottomRight, 260, 140, 0, 120, 80, 200, 100},
        SizingCase{"CentreCornerShift", true, false, false, kBottomRight, 260, 140, 1, 120, 60, 200,
                   100},
        SizingCase{"CentreCornerAspectAloneFree", true, true, false, kBottomRight, 260, 140, 0, 120,
                   80, 200, 100},
        SizingCase{"CentreSide", true, false, false, kRight, 260, 140, 0, 120, 50, 200, 100},
        SizingCase{"CentreSideAspect", true, true, false, kRight, 260, 140, 0, 120, 60, 200, 100},
        SizingCase{"CentreTopAspect", true, true, false, kTop, 230, 60, 0, 160, 80, 200, 100},
        SizingCase{"CentreFixedWidth", true, false, true, kBottomRight, 260, 140, 0, 100, 80, 200,
                   100},
        SizingCase{"CentrePointerOnCentre", true, false, false, kBottomRight, 200, 100, 0, 0, 0, 200,
                   100},
        SizingCase{"Corner", false, false, false, kBottomRight, 260, 140, 0, 110, 65, 205, 107.5},
        SizingCase{"CornerFlipsPastFixedCorner", false, false, false, kBottomRight, 100, 40, 0, 50,
                   35, 125, 57.5},
        SizingCase{"CornerShiftKeepsRatio", false, false, false, kBottomRight, 260, 140, 1, 110, 55,
                   205, 102.5},
        SizingCase{"CornerTopLeft", false, false, false, kTopLeft, 140, 60, 0, 110, 65, 195, 92.5},
        SizingCase{"CornerRightSide", false, false, false, kRight, 260, 140, 0, 110, 50, 205, 100},
        SizingCase{"CornerTopAspect", false, true, false, kTop, 230, 60, 0, 130, 65, 215, 92.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SizingFixture, CornerFixedWidthPositionFollowsUnfixedWidth)
{
    m_box->SetCentreResize(false);
    m_box->SetFixedSize(true, false);
    SelectBox();
    wxControlPoint* handle = m_box->GetControlPoints()[kBottomRight];
    m_box->GetEventHandler()->OnSizingBeginDragLeft(handle, 260, 140);
    EXPECT_DOUBLE_EQ(wxControlPoint::sizingEndWidth, 100);
    EXPECT_DOUBLE_EQ(wxControlPoint::sizingPosX, 205);
    m_box->GetEventHandler()->OnSizingDragLeft(handle, false, 260, 140);
    m_box->GetEventHandler()->OnSizingEndDragLeft(handle, 260, 140);
    EXPECT_DOUBLE_EQ(m_box->GetWidth(), 100);
    EXPECT_DOUBLE_EQ(m_box->GetX(), 205);
}

// Records the end-of-size notification.
class SizeRecorder : public wxShapeEvtHandler
{
public:
    using wxShapeEvtHandler::wxShapeEvtHandler;
    void OnEndSize(double w, double h) override
    {
        endWidth = w;
        endHeight = h;
    }
    double endWidth = -1;
    double endHeight = -1;
};

TEST_F(SizingFixture, ScriptedCornerHandleDragResizesTheBox)
{
    auto* recorder = new SizeRecorder(m_box, m_box);
    m_box->SetEventHandler(recorder);
    SelectBox();
    // The bottom right handle sits at (254, 129).
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 254, 129);
    EXPECT_EQ(m_canvas->GetDraggedShape(), m_box->GetControlPoints()[kBottomRight]);
    SendMouse(*m_canvas, wxEVT_MOTION, 258, 133, left);
    EXPECT_FALSE(m_canvas->GetFeedbackLayer().IsEmpty());
    SendMouse(*m_canvas, wxEVT_MOTION, 260, 140, left);
    EXPECT_EQ(m_canvas->GetFeedbackLayer().Pieces().size(), 1u);
    SendMouse(*m_canvas, wxEVT_LEFT_UP, 260, 140);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_DOUBLE_EQ(m_box->GetWidth(), 120);
    EXPECT_DOUBLE_EQ(m_box->GetHeight(), 80);
    EXPECT_DOUBLE_EQ(m_box->GetX(), 200);
    EXPECT_DOUBLE_EQ(recorder->endWidth, 120);
    EXPECT_DOUBLE_EQ(recorder->endHeight, 80);
    // The handles moved out with the box.
    EXPECT_DOUBLE_EQ(m_box->GetControlPoints()[kBottomRight]->m_xoffset, 64);
    EXPECT_FALSE(m_canvas->HasGestureCapture());
}

TEST_F(SizingFixture, ScriptedCornerModeDragKeepsOppositeCorner)
{
    m_box->SetCentreResize(false);
    SelectBox();
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 254, 129);
    SendMouse(*m_canvas, wxEVT_MOTION, 258, 135, left);
    SendMouse(*m_canvas, wxEVT_MOTION, 260, 140, left);
    SendMouse(*m_canvas, wxEVT_LEFT_UP, 260, 140);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_DOUBLE_EQ(m_box->GetWidth(), 110);
    EXPECT_DOUBLE_EQ(m_box->GetHeight(), 65);
    EXPECT_DOUBLE_EQ(m_box->GetX(), 205);
    EXPECT_DOUBLE_EQ(m_box->GetY(), 107.5);
}

TEST_F(SizingFixture, CancelledHandleDragLeavesTheSize)
{
    SelectBox();
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, 254, 129);
    SendMouse(*m_canvas, wxEVT_MOTION, 270, 150, left);
    m_canvas->CancelGesture();
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_DOUBLE_EQ(m_box->GetWidth(), 100);
    EXPECT_DOUBLE_EQ(m_box->GetHeight(), 50);
}

// --- Handles under shapes added after the selection -----------------------------------

// A white box added after the selection lies centred on one of the handles.
class CoveredHandle : public SizingFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        SizingFixture::SetUp();
        SelectBox();
        m_handle = m_box->GetControlPoints()[GetParam()];
        m_x = oglRound(m_handle->GetX());
        m_y = oglRound(m_handle->GetY());
        auto* cover = new wxRectangleShape(40, 40);
        cover->SetX(m_x);
        cover->SetY(m_y);
        cover->SetBrush(wxWHITE_BRUSH);
        cover->Show(true);
        m_canvas->AddShape(cover);
    }
    // Black pixels of the 4 x 4 middle of the handle's square, as a redraw of
    // the whole diagram leaves them.
    int InkedMiddle()
    {
        wxBitmap bitmap(400, 300, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            m_diagram.Redraw(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        int inked = 0;
        for (int y = m_y - 2; y <= m_y + 1; ++y)
            for (int x = m_x - 2; x <= m_x + 1; ++x)
                inked += image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 &&
                         image.GetBlue(x, y) < 60;
        return inked;
    }
    wxControlPoint* m_handle = nullptr;
    int m_x = 0;
    int m_y = 0;
};

TEST_P(CoveredHandle, IsDrawnAboveTheShapeAndTakesThePress)
{
    EXPECT_EQ(InkedMiddle(), 16);
    EXPECT_EQ(m_canvas->FindShape(m_x, m_y, nullptr), m_handle);
    // A press there grabs the handle, not the box over it.
    SendMouse(*m_canvas, wxEVT_LEFT_DOWN, m_x, m_y);
    Held left;
    left.left = true;
    SendMouse(*m_canvas, wxEVT_MOTION, m_x + 4, m_y + 4, left);
    EXPECT_EQ(m_canvas->GetDraggedShape(), m_handle);
    m_canvas->CancelGesture();
}

INSTANTIATE_TEST_SUITE_P(EveryHandle, CoveredHandle,
                         ::testing::Values(kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom,
                                           kBottomLeft, kLeft));

TEST_F(SizingFixture, DeselectingTakesTheHandlesOffTheCanvas)
{
    SelectBox();
    const wxControlPoint* corner = m_box->GetControlPoints()[kBottomRight];
    ASSERT_EQ(m_canvas->FindShape(254, 129, nullptr), corner);
    ShapeRecordingDC dc;
    m_box->Select(false, &dc);
    EXPECT_TRUE(m_diagram.ControlPoints().empty());
    // A press where the handle stood finds no handle.
    const wxShape* found = m_canvas->FindShape(254, 129, nullptr);
    EXPECT_TRUE(found == nullptr || found == m_box);
}

TEST_F(SizingFixture, SelectingAgainAddsASecondSetThatDeselectingEnds)
{
    SelectBox();
    const std::vector<wxControlPoint*> first = m_box->GetControlPoints();
    ASSERT_EQ(first.size(), 8u);
    SelectBox();
    const std::vector<wxControlPoint*> both = m_box->GetControlPoints();
    ASSERT_EQ(both.size(), 16u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The first set is left as it was; the second is made of new handles
        // of the same kinds at the same places.
        EXPECT_EQ(both[i], first[i]);
        EXPECT_NE(both[i + 8], first[i]);
        EXPECT_EQ(both[i]->GetType(), both[i + 8]->GetType());
        EXPECT_EQ(both[i + 8]->GetOwner(), m_box);
        EXPECT_DOUBLE_EQ(both[i]->m_xoffset, both[i + 8]->m_xoffset);
        EXPECT_DOUBLE_EQ(both[i]->m_yoffset, both[i + 8]->m_yoffset);
    }
    ShapeRecordingDC dc;
    m_box->Select(false, &dc);
    EXPECT_TRUE(m_box->GetControlPoints().empty());
    EXPECT_TRUE(m_diagram.ControlPoints().empty());
    // Selected once more, the box has one set that takes a press again.
    SelectBox();
    ASSERT_EQ(m_box->GetControlPoints().size(), 8u);
    EXPECT_EQ(m_canvas->FindShape(254, 129, nullptr), m_box->GetControlPoints()[kBottomRight]);
}

// Selected without drawing (as Select All marks a whole diagram), the box
// has its handles made only once something asks for them. Until then its
// extent counts them where they will stand, also after the box moved or
// while it is hidden; drawn, they stand there and a press finds them.
TEST_F(SizingFixture, HandlesNotYetMadeCountWhereTheyWillStand)
{
    m_box->Select(true);
    m_box->SetX(230);
    m_box->SetY(120);
    ShapeExtent owed;
    ASSERT_TRUE(m_box->GetHandlesExtent(&owed));
    const ShapeExtent drawn = m_box->GetDrawnExtent();
    m_box->Show(false);
    ShapeExtent hidden;
    ASSERT_TRUE(m_box->GetHandlesExtent(&hidden));
    EXPECT_TRUE(hidden == owed);
    m_box->Show(true);
    ShapeRecordingDC dc;
    m_diagram.Redraw(dc);
    ASSERT_EQ(m_box->GetControlPoints().size(), 8u);
    // The bottom right handle stands at (284, 149) now.
    EXPECT_EQ(m_canvas->FindShape(284, 149, nullptr), m_box->GetControlPoints()[kBottomRight]);
    ShapeExtent made;
    ASSERT_TRUE(m_box->GetHandlesExtent(&made));
    EXPECT_TRUE(made == owed);
    EXPECT_TRUE(m_box->GetDrawnExtent() == drawn);
}

// After a selection that drew nothing (as Select All leaves the shapes out
// of view), a press finds a handle only where it is drawn: one away from
// the box makes none, one where the corner handle will be drawn finds it
// before any drawing put it there, and the diagram's top left corner, where
// no handle is drawn, never finds one.
TEST_F(SizingFixture, APressAfterASelectionWithoutDrawingFindsHandlesOnlyWhereTheyAreDrawn)
{
    m_box->Select(true);
    EXPECT_EQ(m_canvas->FindShape(2, 2, nullptr), nullptr);
    EXPECT_TRUE(m_box->HandlesOwed());
    EXPECT_EQ(m_canvas->FindShape(200, 100, nullptr), m_box);
    // The bottom right handle will stand at (254, 129).
    const wxShape* corner = m_canvas->FindShape(254, 129, nullptr);
    ASSERT_EQ(m_box->GetControlPoints().size(), 8u);
    EXPECT_EQ(corner, m_box->GetControlPoints()[kBottomRight]);
    EXPECT_EQ(m_canvas->FindShape(2, 2, nullptr), nullptr);
}

struct OwedHandlesCase
{
    const char* name;
    // Selections in turn (true selects, false deselects), none drawn.
    std::vector<bool> steps;
    size_t handles;
};

class OwedHandles : public SizingFixture, public ::testing::WithParamInterface<OwedHandlesCase>
{
};

// Deselected before its handles were made, the box owes none; selected
// again while it still owes them, it gets the second set after the first,
// as when the first was made at once.
TEST_P(OwedHandles, SelectionsBeforeAnyHandleIsMadeLeaveTheSetsTheyWouldMake)
{
    for (bool select : GetParam().steps)
        m_box->Select(select);
    EXPECT_EQ(m_box->HasControlPoints(), GetParam().handles > 0);
    ASSERT_EQ(m_box->GetControlPoints().size(), GetParam().handles);
    EXPECT_EQ(m_diagram.ControlPoints().size(), GetParam().handles);
    if (GetParam().handles == 0) {
        ShapeExtent none;
        EXPECT_FALSE(m_box->GetHandlesExtent(&none));
        const wxShape* found = m_canvas->FindShape(254, 129, nullptr);
        EXPECT_TRUE(found == nullptr || found == m_box);
        return;
    }
    for (size_t i = 0; i < GetParam().handles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_box->GetControlPoints()[i]->GetType(),
                  m_box->GetControlPoints()[i % 8]->GetType());
    }
    // Drawn, the handles take a press, the last set (drawn on top) first.
    ShapeRecordingDC dc;
    m_diagram.Redraw(dc);
    EXPECT_EQ(m_canvas->FindShape(254, 129, nullptr),
              m_box->GetControlPoints()[GetParam().handles - 8 + kBottomRight]);
    m_box->Select(false);
    EXPECT_TRUE(m_box->GetControlPoints().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OwedHandles,
                         ::testing::Values(OwedHandlesCase{"Selected", {true}, 8},
                                           OwedHandlesCase{"Deselected", {true, false}, 0},
                                           OwedHandlesCase{"SelectedAgain", {true, false, true}, 8},
                                           OwedHandlesCase{"SelectedTwice", {true, true}, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SizingFixture, HandleWithoutATextRegionSizesTakesTextAndDraws)
{
    SelectBox();
    wxControlPoint* handle = m_box->GetControlPoints()[kBottomRight];
    // A handle shows no text and carries no text region; what may still be
    // asked of it as of any shape works all the same.
    EXPECT_EQ(handle->GetRegion(0), nullptr);
    handle->SetSize(10, 10);
    ShapeRecordingDC dc;
    handle->FormatText(dc, "text");
    handle->AddText("text");
    dc.ClearOps();
    handle->Draw(dc);
    int boxes = 0;
    for (const ShapeDrawOp& op : dc.Ops()) {
        EXPECT_NE(op.kind, ShapeDrawOp::Kind::Text);
        if (op.kind != ShapeDrawOp::Kind::Rectangle)
            continue;
        ++boxes;
        EXPECT_EQ(op.size, wxSize(10, 10));
        ASSERT_FALSE(op.points.empty());
        EXPECT_EQ(op.points.front(), wxPoint(249, 124));
    }
    EXPECT_EQ(boxes, 1);
    const ShapeExtent extent = handle->GetDrawnExtent();
    EXPECT_LE(extent.left, 249);
    EXPECT_GE(extent.right, 259);
}

// --- Polygon vertex handles ----------------------------------------------------------

class PolygonSizing : public SizingFixture
{
protected:
    void SetUp() override
    {
        SizingFixture::SetUp();
        m_polygon = new wxPolygonShape;
        ASSERT_TRUE(m_polygon->Create({{0, -10}, {10, 10}, {-10, 10}}));
        m_polygon->SetX(100);
        m_polygon->SetY(200);
        m_polygon->Show(true);
        m_canvas->AddShape(m_polygon);
        ShapeRecordingDC dc;
        m_polygon->Select(true, &dc);
        ASSERT_EQ(m_polygon->GetControlPoints().size(), 3u);
        m_handle = wxDynamicCast(m_polygon->GetControlPoints()[1], wxPolygonControlPoint);
        ASSERT_NE(m_handle, nullptr);
    }

    void Drag(double fromX, double fromY, double toX, double toY, int keys)
    {
        wxShapeEvtHandler* handler = m_polygon->GetEventHandler();
        handler->OnSizingBeginDragLeft(m_handle, fromX, fromY, keys, 0);
        handler->OnSizingDragLeft(m_handle, false, fromX, fromY, keys, 0);
        handler->OnSizingDragLeft(m_handle, true, toX, toY, keys, 0);
        handler->OnSizingDragLeft(m_handle, false, toX, toY, keys, 0);
        handler->OnSizingEndDragLeft(m_handle, toX, toY, keys, 0);
    }

    wxPolygonShape* m_polygon = nullptr;
    wxPolygonControlPoint* m_handle = nullptr;
};

TEST_F(PolygonSizing, TwiceTheDistanceDoublesBothSides)
{
    EXPECT_EQ(m_handle->m_polygonVertex, &*std::next(m_polygon->GetPoints()->begin()));
    Drag(110, 210, 120, 220, 0);
    double w = 0, h = 0;
    m_polygon->GetBoundingBoxMin(&w, &h);
    EXPECT_NEAR(w, 40, 1e-9);
    EXPECT_NEAR(h, 40, 1e-9);
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
    // The reference outline stays: sizing back restores the first outline.
    EXPECT_EQ(m_polygon->GetOriginalWidth(), 20);
}

TEST_F(PolygonSizing, ControlKeyTakesCurrentVerticesAsReference)
{
    m_polygon->SetSize(30, 30);
    Drag(110, 210, 120, 220, ShapeKey::kControl);
    double w = 0, h = 0;
    m_polygon->GetBoundingBoxMin(&w, &h);
    EXPECT_NEAR(w, 30, 1e-9);
    EXPECT_EQ(m_polygon->GetOriginalWidth(), 30);
}

TEST_F(PolygonSizing, PressOnCentreUsesTinyDistance)
{
    m_polygon->GetEventHandler()->OnSizingBeginDragLeft(m_handle, 100, 200, 0, 0);
    EXPECT_DOUBLE_EQ(m_handle->m_originalDistance, 0.0001);
    m_polygon->GetEventHandler()->OnSizingDragLeft(m_handle, false, 100, 200, 0, 0);
    m_canvas->CancelGesture();
    EXPECT_TRUE(m_canvas->GetFeedbackLayer().IsEmpty());
}

} // namespace
