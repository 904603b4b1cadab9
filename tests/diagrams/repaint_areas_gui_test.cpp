// What the diagram window repaints after each command: the old and new places
// of the shapes and lines the command touched, never the far shape it left
// alone, and the diagram drawn only by the window's own paint (no drawing of
// the whole diagram along the way).

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramClipboard.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_Style.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxLineCrossing.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/region.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kv_test_i22 {
namespace {

// Counts the shape's drawings, then passes each on.
class DrawCounter : public wxShapeEvtHandler
{
public:
    DrawCounter(wxShapeEvtHandler* previous, wxShape* shape, int& drawn)
        : wxShapeEvtHandler(previous, shape), m_drawn(drawn)
    {
    }
    void OnDraw(wxDC& dc) override
    {
        ++m_drawn;
        wxShapeEvtHandler::OnDraw(dc);
    }

private:
    int& m_drawn;
};

// Two classes joined by a line near the top left, and a far class at the
// bottom right that no command below touches; the window paints for real.
class RepaintAreas : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        AX_ElementShape::SetDefaultStyle(AX_Style());
        clipboard = std::make_unique<AX_DiagramClipboard>();
        a = PlaceClass("A", 100, 100);
        b = PlaceClass("B", 300, 100);
        line = Connect(a, b);
        for (wxShape* shape : {static_cast<wxShape*>(a), static_cast<wxShape*>(b),
                               static_cast<wxShape*>(line)})
            AX_EvtHandler::Install(shape);
        far = PlaceClass("Far", 650, 480);
        far->SetEventHandler(new DrawCounter(far->GetEventHandler(), far, farDrawn));
        canvas = Document().GetCanvas();
        canvas->Bind(wxEVT_PAINT, &RepaintAreas::SeePaint, this);
        // As the diagram's opening leaves it: the line laid out between its
        // classes, the window scrolled and scaled for the zoom.
        {
            ShapeCanvasDC dc(canvas);
            a->MoveLinks(dc, false);
        }
        view->ReapplyZoom();
        Settle();
    }
    void TearDown() override
    {
        canvas->Unbind(wxEVT_PAINT, &RepaintAreas::SeePaint, this);
        clipboard.reset();
        DiagramFixture::TearDown();
    }

    // Paints all the window shows, as a diagram just opened (its texts
    // built), and forgets it.
    void Settle()
    {
        Document().Refresh(true);
        PaintAll();
    }
    void Paint() { canvas->Update(); }
    // Lets the window paint all it asked to (a zoom repaints the whole
    // window), then forgets it; the diagram's note of what is shown is left
    // as the command made it.
    void PaintAll()
    {
        painted.Clear();
        Paint();
        for (int i = 0; i < 200 && painted.IsEmpty(); ++i) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
            Paint();
        }
        ASSERT_FALSE(painted.IsEmpty()) << "the window never painted";
        // The toolkit may hand a first paint over in parts.
        for (int i = 0; i < 5; ++i) {
            wxTheApp->Yield(true);
            Paint();
        }
        painted.Clear();
        paints = 0;
        farDrawn = 0;
    }

    // After a command: the window paints what the command asked for, which
    // holds the points and not the far class; the far class was not drawn
    // along the way.
    void ExpectRepainted(std::initializer_list<wxPoint> touched)
    {
        // Nothing has painted since the command began.
        EXPECT_EQ(farDrawn, 0) << "the diagram was drawn whole";
        Paint();
        EXPECT_EQ(farDrawn, 0) << "the window repainted the far class";
        ASSERT_FALSE(painted.IsEmpty()) << "nothing was repainted";
        for (const wxPoint& point : touched)
            EXPECT_EQ(painted.Contains(point), wxInRegion) << point.x << ", " << point.y;
        EXPECT_EQ(painted.Contains(wxPoint(650, 480)), wxOutRegion) << "the far class";
    }

    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    // The handle pressed at (x, y) and dragged by (dx, dy).
    void DragHandle(wxControlPoint* handle, double x, double y, double dx, double dy)
    {
        wxShapeEvtHandler* handler = handle->GetEventHandler();
        handler->OnBeginDragLeft(x, y, 0, 0);
        handler->OnDragLeft(true, x + dx, y + dy, 0, 0);
        handler->OnDragLeft(false, x + dx, y + dy, 0, 0);
        handler->OnEndDragLeft(x + dx, y + dy, 0, 0);
    }
    void DragBy(wxShape* shape, double dx, double dy)
    {
        wxShapeEvtHandler* handler = shape->GetEventHandler();
        const double x = shape->GetX();
        const double y = shape->GetY();
        handler->OnBeginDragLeft(x, y, 0, 0);
        handler->OnDragLeft(false, x, y, 0, 0);
        handler->OnDragLeft(true, x + dx, y + dy, 0, 0);
        handler->OnDragLeft(false, x + dx, y + dy, 0, 0);
        handler->OnEndDragLeft(x + dx, y + dy, 0, 0);
    }

    std::unique_ptr<AX_DiagramClipboard> clipboard;
    ClassStandIn* a = nullptr;
    ClassStandIn* b = nullptr;
    LineStandIn* line = nullptr;
    ClassStandIn* far = nullptr;
    wxShapeCanvas* canvas = nullptr;
    wxRegion painted;
    int paints = 0;
    int farDrawn = 0;

private:
    void SeePaint(wxPaintEvent& event)
    {
        painted.Union(canvas->GetUpdateRegion());
        ++paints;
        event.Skip();
    }
};

TEST_F(RepaintAreas, SelectingRepaintsTheShapeAndItsHandles)
{
    a->GetEventHandler()->OnLeftClick(100, 100, 0, 0);
    ASSERT_TRUE(a->Selected());
    // The handles stand 4 beyond A's box (40 by 25 either side).
    ExpectRepainted({{100, 100}, {56, 100}, {144, 71}});
}

TEST_F(RepaintAreas, MovingRepaintsWhereTheShapeAndItsLineWereAndAre)
{
    a->GetEventHandler()->OnLeftClick(100, 100, 0, 0);
    Settle();
    DragBy(a, 0, 200);
    ASSERT_DOUBLE_EQ(a->GetY(), 300.0);
    // The line ran from A across to B and now runs up from A.
    ExpectRepainted({{100, 100}, {100, 300}, {200, 100}, {200, 200}});
}

TEST_F(RepaintAreas, ResizingRepaintsTheOldAndNewOutline)
{
    a->SetAutosize(false);
    a->GetEventHandler()->OnLeftClick(100, 100, 0, 0);
    Settle();
    // The lower right handle, dragged 60 right and 40 down.
    wxControlPoint* corner = a->GetControlPoints()[4];
    const int x = static_cast<int>(a->GetX() + corner->m_xoffset);
    const int y = static_cast<int>(a->GetY() + corner->m_yoffset);
    DragHandle(corner, x, y, 60, 40);
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    ExpectRepainted({{100, 100}, {x + 50, y + 30}});
}

// Zoomed in, with everything selected, the corner handle is grabbed where it
// shows and the resize repaints the old and new outline, not the window.
TEST_F(RepaintAreas, AfterZoomAndSelectAllAHandleResizesAndRepaintsItsShape)
{
    a->SetAutosize(false);
    view->SetZoom(150, 0, 0);
    PaintAll();
    view->SelectAll(true);
    Paint();
    painted.Clear();
    farDrawn = 0;
    wxControlPoint* corner = a->GetControlPoints()[4];
    const double x = a->GetX() + corner->m_xoffset;
    const double y = a->GetY() + corner->m_yoffset;
    ASSERT_EQ(canvas->FindShape(x, y, nullptr), corner);
    const double width = a->GetWidth();
    DragHandle(corner, x, y, 60, 40);
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_GT(a->GetWidth(), width);
    // In the window's pixels, at one and a half times the diagram's units.
    ExpectRepainted({{150, 150}, {static_cast<int>((x + 50) * 1.5), static_cast<int>((y + 30) * 1.5)}});
}

TEST_F(RepaintAreas, AddingWithAToolRepaintsTheNewShape)
{
    ClickWith("Class", 200, 300);
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    ExpectRepainted({{200, 300}});
}

TEST_F(RepaintAreas, DeletingRepaintsWhereTheShapeAndItsLineWere)
{
    b->GetEventHandler()->OnLeftClick(300, 100, 0, 0);
    Settle();
    Send(DiagramCommand::Clear);
    ASSERT_FALSE(Document().ContainsShape(b));
    ExpectRepainted({{300, 100}, {200, 100}});
}

// Delete and Cut also copy the shapes and fit the diagram to what is left,
// each asking for a repaint: the one repaint as the command ends still
// holds where the shape and its line were.
TEST_F(RepaintAreas, DeleteAndCutRepaintWhereTheShapeAndItsLineWere)
{
    for (const int command : {DiagramCommand::Delete, DiagramCommand::Cut}) {
        SCOPED_TRACE(command == DiagramCommand::Delete ? "Delete" : "Cut");
        b->GetEventHandler()->OnLeftClick(300, 100, 0, 0);
        Settle();
        Send(command);
        ASSERT_FALSE(Document().ContainsShape(b));
        ExpectRepainted({{300, 100}, {200, 100}});
        Send(DiagramCommand::Undo);
        ASSERT_TRUE(Document().ContainsShape(b));
        view->SelectAll(false);
        Settle();
    }
}

TEST_F(RepaintAreas, UndoAndRedoRepaintWhatTheStepChanged)
{
    DragBy(a, 0, 200);
    Settle();
    Send(DiagramCommand::Undo);
    ASSERT_DOUBLE_EQ(a->GetY(), 100.0);
    ExpectRepainted({{100, 100}, {100, 300}});
    painted.Clear();
    Send(DiagramCommand::Redo);
    ASSERT_DOUBLE_EQ(a->GetY(), 300.0);
    ExpectRepainted({{100, 100}, {100, 300}});
}

TEST_F(RepaintAreas, ADropRepaintsTheDroppedShape)
{
    MClass* element = AddClass("Dropped");
    view->DropElementAt(250, 300, element->GetUuid());
    ASSERT_TRUE(Document().FindShapeByElementUuid(element->GetUuid()));
    ExpectRepainted({{250, 300}});
}

// The drop deselects, adds, selects and centres, each asking for a repaint,
// and the window compares what it shows once at the end: that repaint still
// holds the deselected class's handles and the new shape, and none of the
// steps drew the diagram whole.
TEST_F(RepaintAreas, ADropRepaintsTheDeselectedShapeAndTheDroppedOne)
{
    a->GetEventHandler()->OnLeftClick(100, 100, 0, 0);
    ASSERT_TRUE(a->Selected());
    Settle();
    MClass* element = AddClass("Dropped");
    view->DropElementAt(250, 300, element->GetUuid());
    ASSERT_TRUE(Document().FindShapeByElementUuid(element->GetUuid()));
    EXPECT_FALSE(a->Selected());
    ExpectRepainted({{250, 300}, {56, 100}});
}

TEST_F(RepaintAreas, APasteRepaintsTheCopiesAndTheDeselected)
{
    a->GetEventHandler()->OnLeftClick(100, 100, 0, 0);
    ASSERT_TRUE(clipboard->Copy(&Document()));
    Settle();
    prompt.ExpectMessage("Do you want to make a deep copy for elements?\n", "Deep copy", wxNO);
    Send(DiagramCommand::Paste);
    ASSERT_EQ(view->GetSelection().size(), 1u);
    // The copy stands 20 right and below A; A lost its handles.
    ExpectRepainted({{120, 120}, {56, 100}});
}

TEST_F(RepaintAreas, ALayoutPaintsOnceAndDrawsNothingAlongTheWay)
{
    for (wxShape* shape : {static_cast<wxShape*>(a), static_cast<wxShape*>(b)})
        shape->SetHighlight(true);
    Document().AutoLayout();
    EXPECT_EQ(farDrawn, 0) << "the diagram was drawn whole";
    Paint();
    EXPECT_LE(paints, 1);
}

// Two pairs of crossing lines, at (300, 250) and far off at (300, 650), with
// the classes at their ends away from both crossings.
class AreaJumps : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        AX_ElementShape::SetDefaultStyle(AX_Style());
        down = Straight({150, 150}, {450, 350});
        up = Straight({150, 350}, {450, 150});
        farDown = Straight({150, 550}, {450, 750});
        farUp = Straight({150, 750}, {450, 550});
    }
    LineStandIn* Straight(wxRealPoint from, wxRealPoint to)
    {
        LineStandIn* line = Connect(PlaceClass("From", from.x - 60, from.y - 60),
                                    PlaceClass("To", to.x + 60, to.y + 60));
        line->MakeLineControlPoints(2);
        line->GetLineControlPoints()->front() = from;
        line->GetLineControlPoints()->back() = to;
        return line;
    }
    // The jumps a redraw of the area draws, and those the diagram's lines
    // have there.
    int ArcsDrawn(const ShapeDrawArea& area)
    {
        ShapeRecordingDC dc;
        {
            wxDiagram::DrawAreaScope scope(Document(), area);
            Document().Redraw(dc);
        }
        return static_cast<int>(std::count_if(dc.Ops().begin(), dc.Ops().end(), [](const auto& op) {
            return op.kind == ShapeDrawOp::Kind::Arc;
        }));
    }
    int JumpsIn(const ShapeDrawArea& area)
    {
        wxLineCrossings crossings;
        FindLineJumps(crossings, Document(), nullptr, &area);
        return static_cast<int>(crossings.GetCrossings().size());
    }
    LineStandIn* down = nullptr;
    LineStandIn* up = nullptr;
    LineStandIn* farDown = nullptr;
    LineStandIn* farUp = nullptr;
};

// A redraw of part of the diagram draws the jumps that fall into it, each
// crossing from both sides, also where one of the crossing lines is not
// drawn itself (hidden, or held by a parent shape).
TEST_F(AreaJumps, ARedrawOfAnAreaDrawsTheJumpsInItOfHiddenAndHeldLinesToo)
{
    ShapeDrawArea nearFirst;
    nearFirst.Add(ShapeExtent::Around(300, 250, 10, 10));
    ShapeDrawArea onLineFarFromCrossings;
    onLineFarFromCrossings.Add(ShapeExtent::Around(180, 170, 4, 4));
    ShapeDrawArea both = nearFirst;
    both.Add(ShapeExtent::Around(300, 650, 10, 10));
    wxShape* holder = PlaceClass("Holder", 700, 100);
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    } cases[] = {
        {"all shown", [] {}, [] {}},
        {"one line hidden", [&] { up->Show(false); }, [&] { up->Show(true); }},
        {"one line held by a shape",
         [&] { holder->GetChildren().push_back(up); up->SetParent(holder); },
         [&] { std::erase(holder->GetChildren(), up); up->SetParent(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(JumpsIn(nearFirst), 2);
        EXPECT_EQ(ArcsDrawn(nearFirst), 2);
        EXPECT_EQ(ArcsDrawn(onLineFarFromCrossings), 0);
        EXPECT_EQ(ArcsDrawn(both), 4);
        EXPECT_EQ(ArcsDrawn(ShapeDrawArea::Everything()), 4);
        c.undo();
    }
}

} // namespace
} // namespace kv_test_i22
