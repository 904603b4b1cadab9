// The interaction handler in front of timing lifelines and swimlanes on a
// diagram view: a lifeline's properties go to the dialogs, which are not
// there yet; a swimlane's handle drags the whole bar sideways, one undoable
// move.

#include "DiagramFixture.h"

#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"

namespace kv_test_i22 {
namespace {

// Places a shape on the fixture's diagram and calls its event handler directly, then reads the
// result from the shape and the view's command processor. PlaceBox builds the shape, installs the
// handler and adds it to the document, so the tests can reach the handler through GetEventHandler.
// One test checks that editing a lifeline gives a message and no command; the other plays a full
// drag on a swimlane's control point and undoes it.
class TimingSwimlaneHandler : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // Snapping would round the dragged position to the grid; without it the bar must land at
        // exactly 380.
        Document().SetSnapToGrid(false);
    }
    void TearDown() override
    {
        // A failed assertion can leave a test with the mouse still captured, so the capture is
        // released before the base fixture tears down.
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
        DiagramFixture::TearDown();
    }
    template <class T>
    T* PlaceBox(double x, double y)
    {
        auto* shape = new T;
        shape->AssignNewIds();
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        AX_EvtHandler::Install(shape);
        Document().AddShape(shape);
        shape->RebuildText();
        return shape;
    }
    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
};

TEST_F(TimingSwimlaneHandler, EditingALifelineSaysTheDialogIsNotAvailableYet)
{
    auto* lifeline = PlaceBox<AX_TimelineShape>(300.0, 200.0);
    // The message has to be expected before the call, because EditProperties shows it while it
    // runs.
    prompt.ExpectMessage("This command is not available yet.", "Information");
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(lifeline->GetEventHandler())->EditProperties(""));
    prompt.VerifyAndClear();
    EXPECT_TRUE(Processor().GetCommands().empty());
}

TEST_F(TimingSwimlaneHandler, TheHandleDragsTheBarSidewaysAsOneMove)
{
    auto* lane = PlaceBox<AX_SwimlaneShape>(300.0, 200.0);
    lane->SetSize(6.0, 100.0);
    {
        // One redraw lays the bar out before its handle is asked for; the block ends the drawing
        // context before the drag starts.
        ShapeRecordingDC dc;
        Document().Redraw(dc);
    }
    lane->Select(true);
    ASSERT_EQ(lane->GetControlPoints().size(), 1u);
    wxControlPoint* handle = lane->GetControlPoints().front();
    const double x = lane->GetX() + handle->m_xoffset;
    const double y = lane->GetY() + handle->m_yoffset;
    const double startY = lane->GetY();
    handle->GetEventHandler()->OnBeginDragLeft(x, y, 0, 0);
    // The pointer goes 80 to the right and 300 down, but only the sideways part may count: x
    // becomes 300 + 80 = 380 and y stays at startY.
    handle->GetEventHandler()->OnDragLeft(true, x + 80.0, y + 300.0, 0, 0);
    handle->GetEventHandler()->OnDragLeft(false, x + 80.0, y + 300.0, 0, 0);
    handle->GetEventHandler()->OnEndDragLeft(x + 80.0, y + 300.0, 0, 0);
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Move");
    EXPECT_DOUBLE_EQ(lane->GetX(), 380.0);
    EXPECT_DOUBLE_EQ(lane->GetY(), startY);
    double width = 0.0;
    double height = 0.0;
    lane->GetBoundingBoxMin(&width, &height);
    // The drag must move the bar and not stretch it, so the width is still the 6 set above.
    EXPECT_EQ(width, 6.0);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_DOUBLE_EQ(lane->GetX(), 300.0);
    EXPECT_DOUBLE_EQ(lane->GetY(), startY);
}

} // namespace
} // namespace kv_test_i22
