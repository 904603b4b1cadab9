/*
 * Feeds mouse and timer events to an AX_Canvas and checks who receives them: the shape under the
 * pointer, the view, the shell's status line or the scroll position. Send and Drag call the
 * canvas's handler directly with window positions, and Box, FakeView and ToolShell write down what
 * reaches them. FakeDocument is both the diagram holding the shapes and the document that the
 * canvas asks about read-only state and containers. The fixture joins these in SetUp and must take
 * them apart in TearDown while they still exist. The tests with a real pointer or keyboard focus
 * also need wxYield before they look.
 */
#include "shapes/AX_Canvas.h"

#include "shapes/AX_MShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

// Notes calls as text in the order they arrive. Selected shapes go into a list of their own, so
// that a band selection does not mix with the other calls.
class FakeView : public IDiagramView
{
public:
    void OnCanvasLeftClick(double x, double y, int) override
    {
        calls.push_back(wxString::Format("click %g %g", x, y));
    }
    void OnCanvasRightClick(double, double, int) override { calls.push_back("right"); }
    void EditDiagramSettings() override { calls.push_back("settings"); }
    void ShowShapeInfo(wxShape* shape) override { calls.push_back("info " + shape->GetId()); }
    void SelectAll(bool select) override { calls.push_back(select ? "all" : "none"); }
    void SetShapeSelected(wxShape* shape, bool selected) override
    {
        // Only selecting is noted; a call that deselects a shape leaves no trace.
        if (selected)
            selection.push_back(shape->GetId());
    }

    std::vector<wxString> calls;
    std::vector<wxString> selection;
};

class FakeDocument : public wxDiagram, public IDiagramDocument
{
public:
    bool IsReadOnly() const override { return readOnly; }
    int GetDiagramKind() const override { return 1; }
    bool IsCompact() const override { return false; }
    bool LocksInnerElements() const override { return false; }
    MDiagram* GetDiagramElement() const override { return nullptr; }
    IDiagramView* GetView() const override { return view; }
    void SetModified(bool) override {}
    void Refresh(bool) override {}
    wxShape* FindContainerAt(wxShape*, double, double, double) override { return nullptr; }
    wxShape* GetTopContainer(wxShape* shape) override
    {
        // A shape that is not in the map has no outermost container, which is the state at the
        // start of a test.
        auto found = tops.find(shape);
        return found == tops.end() ? nullptr : found->second;
    }
    void CollectInnerShapes(wxShape*) override {}
    void RebuildInnerShapes() override {}

    bool readOnly = false;
    IDiagramView* view = nullptr;
    std::map<wxShape*, wxShape*> tops;
};

class ToolShell : public IShapeShell
{
public:
    void SetStatusText(const wxString& text) override { status.push_back(text); }
    bool IsNodeToolSelected() override { return nodeTool; }
    bool nodeTool = false;
    // Empty texts are kept as well, so a test can see that the status line was cleared.
    std::vector<wxString> status;
};

// A box that notes the clicks and drags its handler gets.
class Box : public wxRectangleShape
{
public:
    Box(const wxString& id, double x, double y, double size = 10.0) : wxRectangleShape(size, size)
    {
        SetId(id);
        SetX(x);
        SetY(y);
    }
    // None of these handlers calls its base class, so a click or drag that reaches a box shows in
    // the log and not in its position.
    void OnLeftClick(double, double, int, int) override { log.push_back("click " + GetId()); }
    void OnBeginDragLeft(double, double, int, int) override { log.push_back("drag " + GetId()); }
    void OnDragLeft(bool draw, double x, double y, int, int) override
    {
        // Only calls that draw are noted; those with draw false are left out, so a motion does not
        // appear twice.
        if (draw)
            log.push_back(wxString::Format("dragto %g %g", x, y));
    }
    void OnEndDragLeft(double x, double y, int, int) override
    {
        log.push_back(wxString::Format("end %g %g", x, y));
    }

    // One log for the whole class keeps the order of calls across boxes. It outlives a test, so
    // SetUp clears it.
    static std::vector<wxString> log;
};
std::vector<wxString> Box::log;

// A model-bound box: the outermost-container rule applies to these only.
class MBox : public AX_MShape
{
public:
    MBox(const wxString& id, double x, double y, double w, double h)
    {
        SetId(id);
        SetX(x);
        SetY(y);
        SetWidth(w);
        SetHeight(h);
    }
    MElement* CreateMetaElement() override { return nullptr; }
    // The box reports its present size as its minimum, so the 300 x 300 container and the 20 x 20
    // ends keep the sizes they were given.
    void GetBoundingBoxMin(double* w, double* h) override
    {
        *w = GetWidth();
        *h = GetHeight();
    }
};

class CanvasFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Box::log.clear();
        // The view is in place before the canvas gets the document, so the two agree on the view
        // from the start.
        document.view = &view;
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(400, 400));
        // The frame is the canvas's parent and deletes it, so there is no delete for the canvas in
        // this fixture.
        canvas = new AX_Canvas(&view, frame, kDiagramCanvasId, wxDefaultPosition,
                               wxSize(400, 400));
        canvas->SetDiagram(&document);
        document.SetCanvas(canvas);
        // A scroll unit is 20 pixels and the area is 100 units, or 2000 pixels, each way.
        // Scrolling by 5 units therefore shifts logical positions by 100.
        canvas->SetScrollbars(20, 20, 100, 100);
        frame->Show();
        wxYield();
    }
    void TearDown() override
    {
        // Shapes go first, while their canvas still exists. The canvas is then cut off from the
        // document, because Destroy may put off the real deletion until events are handled, which
        // the final wxYield allows.
        document.DeleteAllShapes();
        canvas->SetDiagram(nullptr);
        frame->Destroy();
        wxYield();
    }

    template <typename T> T* Add(T* shape)
    {
        // The document owns the shape from here on and deletes it in TearDown. A test that takes a
        // shape out again must delete it itself.
        document.AddShape(shape);
        shape->Show(true);
        return shape;
    }

    // A mouse event at a window position, as the toolkit sends it.
    void Send(wxEventType type, int x, int y, bool shift = false, bool leftHeld = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.m_x = x;
        event.m_y = y;
        event.m_shiftDown = shift;
        // A press has its button down, and a motion only when leftHeld says so. Without that a
        // motion would count as a plain move and not as a drag.
        event.m_leftDown = leftHeld || type == wxEVT_LEFT_DOWN;
        canvas->OnMouseEvent(event);
    }
    // The path needs at least one point, since the release is sent at its last one.
    void Drag(int x0, int y0, std::vector<wxPoint> path, bool shift = false)
    {
        Send(wxEVT_LEFT_DOWN, x0, y0, shift);
        for (const wxPoint& p : path)
            Send(wxEVT_MOTION, p.x, p.y, shift, true);
        Send(wxEVT_LEFT_UP, path.back().x, path.back().y, shift);
    }

    FakeView view;
    FakeDocument document;
    ToolShell shell;
    // Declared after shell, so it is built when shell exists and destroyed before it.
    ScopedShapeShell installShell{&shell};
    wxFrame* frame = nullptr;
    AX_Canvas* canvas = nullptr;
};

struct PanCase
{
    int pixels;
    int ppu;
    int units;
};

// Lets GoogleTest print a failing case in readable form, as in "12px at 20".
std::ostream& operator<<(std::ostream& out, const PanCase& c)
{
    return out << c.pixels << "px at " << c.ppu;
}

class PanningUnits : public ::testing::TestWithParam<PanCase>
{
};

TEST_P(PanningUnits, FollowTheScrollRate)
{
    EXPECT_EQ(AX_Canvas::PanningUnits(GetParam().pixels, GetParam().ppu), GetParam().units);
}

// The result is not a plain division by the rate: 12 pixels give 2 units at a rate of 20 but 1 at
// 10. The sign follows the movement, and 7 pixels at 15 give nothing.
INSTANTIATE_TEST_SUITE_P(Canvas, PanningUnits,
                         ::testing::Values(PanCase{12, 20, 2}, PanCase{-12, 20, -2},
                                           PanCase{12, 10, 1}, PanCase{20, 10, 2},
                                           PanCase{7, 15, 0},
                                           // No scroll rate: a unit per pixel, no division by 0.
                                           PanCase{7, 0, 7}));

TEST_F(CanvasFixture, ShiftDragFromAShapePansInsteadOfMovingIt)
{
    Box* box = Add(new Box("box", 200, 200));
    canvas->Scroll(5, 5);
    // The press at window (100, 100) is logical (200, 200) after scrolling 5 units.
    Drag(100, 100, {{112, 100}, {124, 100}}, true);
    // Two motions of 12 pixels are sent, but the view goes from 5 to 7, the 2 units of a single
    // such step.
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(7, 5));
    EXPECT_DOUBLE_EQ(box->GetX(), 200.0);
    // Shift turns the press into a pan before the box hears of it, so not even a click is logged.
    EXPECT_TRUE(Box::log.empty());
    EXPECT_EQ(shell.status, (std::vector<wxString>{"Panning", ""}));
    EXPECT_FALSE(canvas->IsPanning());
}

TEST_F(CanvasFixture, SwitchedMousePansTheOtherWayAndNeverBelowZero)
{
    AX_Settings settings;
    settings.switchMouse = true;
    // The settings are a local object, so the previous pointer is kept and must be put back before
    // the test ends.
    AX_Settings* before = AX_Settings::SetCurrent(&settings);
    canvas->Scroll(5, 1);
    // The second motion is 12 pixels across and 24 down. Across, the view goes back from 5 to 3;
    // down, it starts at 1 and stops at 0 instead of turning negative.
    Drag(300, 300, {{312, 300}, {324, 324}}, true);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(3, 0));
    AX_Settings::SetCurrent(before);
}

// The press only starts the gesture; the band itself runs between from and to.
struct BandCase
{
    const char* name;
    wxPoint press;
    wxPoint from;
    wxPoint to;
};

std::ostream& operator<<(std::ostream& out, const BandCase& c)
{
    return out << c.name;
}

class RubberBand : public CanvasFixture, public ::testing::WithParamInterface<BandCase>
{
};

TEST_P(RubberBand, SelectsTopLevelShapesWhoseCentreIsInsideOrOnTheEdge)
{
    Add(new Box("inside", 50, 50));
    // Its centre lies exactly on a corner of the band in both directions, so it shows that the
    // edge counts as inside.
    Add(new Box("edge", 100, 100));
    Add(new Box("outside", 150, 50));
    Box* container = Add(new Box("container", 70, 80, 20));
    Box* inner = Add(new Box("inner", 70, 80, 4));
    // Nesting takes both links, the child list and the parent pointer. The inner box has the same
    // centre as its container and lies in the band, yet must not be selected.
    container->GetChildren().push_back(inner);
    inner->SetParent(container);
    // The band starts where the pointer leaves the press's tolerance.
    document.SetMouseTolerance(0);
    const BandCase& c = GetParam();
    // The point between makes the band change size, so an earlier band has to be erased before the
    // final one.
    Drag(c.press.x, c.press.y, {c.from, {65, 65}, c.to});
    EXPECT_EQ(view.selection, (std::vector<wxString>{"inside", "edge", "container"}));
    // The nesting is undone by hand because the document lists both boxes itself and TearDown
    // deletes them from there.
    container->GetChildren().clear();
    inner->SetParent(nullptr);
    // The old selection is cleared exactly once, and the press on empty canvas does not also count
    // as a click.
    EXPECT_EQ(view.calls, (std::vector<wxString>{"none"}));
    // The inverted band drawn and erased leaves no feedback behind.
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
}

// Both presses miss the boxes, which span 45 to 55 and 95 to 105. Dragging up and left swaps the
// corners, so the band must be put in order before centres are compared.
INSTANTIATE_TEST_SUITE_P(
    Canvas, RubberBand,
    ::testing::Values(BandCase{"DownRight", {29, 29}, {30, 30}, {100, 100}},
                      BandCase{"UpLeft", {118, 118}, {100, 100}, {30, 30}}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return info.param.name; });

TEST_F(CanvasFixture, ReadOnlyPressNeitherMovesNorStartsACanvasDragButStillClicks)
{
    document.readOnly = true;
    Box* box = Add(new Box("box", 100, 100));
    // The pointer goes 60 pixels away and comes back to one pixel from the press. No drag is
    // logged on the way, and the release still counts as a click.
    Drag(100, 100, {{130, 130}, {160, 160}, {101, 101}});
    EXPECT_EQ(Box::log, (std::vector<wxString>{"click box"}));
    EXPECT_DOUBLE_EQ(box->GetX(), 100.0);
    EXPECT_EQ(view.calls, (std::vector<wxString>{"info box"}));
}

TEST_F(CanvasFixture, ElementToolClickOnAShapeGoesToTheView)
{
    shell.nodeTool = true;
    Add(new Box("box", 100, 100));
    Send(wxEVT_LEFT_DOWN, 100, 100);
    Send(wxEVT_LEFT_UP, 101, 100);
    EXPECT_TRUE(Box::log.empty());
    // The view gets the position of the release, 101, not that of the press. The box hears
    // nothing, as the tool's click is meant for the diagram.
    EXPECT_EQ(view.calls, (std::vector<wxString>{"click 101 100"}));
}

TEST_F(CanvasFixture, RightClickWhileConnectingCancelsWithTheOrigin)
{
    Box* source = Add(new Box("source", 100, 100));
    canvas->SetPendingConnection(source);
    // No button is held here: a pending connection follows plain motion, which reaches the source
    // box as a drag.
    Send(wxEVT_MOTION, 150, 160);
    Send(wxEVT_RIGHT_UP, 170, 170);
    // The end arrives at (0, 0) and not at the pointer's (170, 170); that origin is how the source
    // learns of the cancel.
    EXPECT_EQ(Box::log, (std::vector<wxString>{"dragto 150 160", "end 0 0"}));
}

TEST_F(CanvasFixture, LineOverABoxWinsOnlyWhenTheBoxHoldsItOrSharesItsContainer)
{
    MBox* outer = Add(new MBox("outer", 200, 200, 300, 300));
    MBox* from = Add(new MBox("from", 150, 150, 20, 20));
    MBox* to = Add(new MBox("to", 250, 150, 20, 20));
    MBox* over = Add(new MBox("over", 200, 150, 30, 30));
    auto* line = new wxLineShape;
    line->MakeLineControlPoints(2);
    Add(line);
    from->AddLine(line, to);
    ShapeCanvasDC dc(canvas);
    // This puts the line's ends at the two boxes. Before it the line has no useful position and
    // could not be found at (200, 150).
    from->MoveLinks(dc);
    int attachment = -1;
    // "over" overlaps the line but does not hold it; it is in no container.
    EXPECT_EQ(canvas->FindShape(200, 150, &attachment), over);
    // Sharing the outermost container with an end shape, the line wins.
    document.tops = {{over, outer}, {to, outer}};
    EXPECT_EQ(canvas->FindShape(200, 150, &attachment), line);
    // A box holding the whole line gives way too.
    document.tops.clear();
    // With "over" gone the container, spanning 50 to 350 both ways, is the only box at the point.
    // Removing does not delete, hence the delete at the end.
    document.RemoveShape(over);
    EXPECT_EQ(canvas->FindShape(200, 150, &attachment), line);
    delete over;
}

// A press takes a handle first, then the last listed shape under the point,
// lines listed between the shapes notwithstanding; a line only where no
// shape is.
TEST_F(CanvasFixture, PressFindsAHandleFirstThenTheTopmostShapeThenALine)
{
    Box* lower = Add(new Box("lower", 100, 100, 60));
    auto* line = new wxLineShape;
    line->MakeLineControlPoints(2);
    line->GetLineControlPoints()->front() = wxRealPoint(20, 300);
    line->GetLineControlPoints()->back() = wxRealPoint(300, 300);
    // The line is listed between the two boxes on purpose, so the search has to pass over it to
    // reach the lower one.
    Add(line);
    Box* upper = Add(new Box("upper", 120, 120, 60));
    int attachment = -1;
    // The lower box spans 70 to 130 and the upper 90 to 150, so (125, 125) lies in both and (80,
    // 80) in the lower one only.
    EXPECT_EQ(canvas->FindShape(125, 125, &attachment), upper);
    EXPECT_EQ(canvas->FindShape(80, 80, &attachment), lower);
    EXPECT_EQ(canvas->FindShape(200, 300, &attachment), line);
    EXPECT_EQ(canvas->FindShape(200, 200, &attachment), nullptr);

    ShapeCanvasDC dc(canvas);
    // Handles exist only while a shape is selected, and they are kept in the document's own list
    // of control points.
    lower->Select(true, &dc);
    wxControlPoint* inside = nullptr;
    // The range of 95 to 145 lies within the upper box, so the handle found belongs to the lower
    // box but sits under the upper one. It must still win.
    for (wxControlPoint* handle : document.ControlPoints())
        if (handle->GetX() > 95 && handle->GetX() < 145 && handle->GetY() > 95 &&
            handle->GetY() < 145)
            inside = handle;
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(canvas->FindShape(inside->GetX(), inside->GetY(), &attachment), inside);
    lower->Select(false, &dc);
}

TEST_F(CanvasFixture, EachTimerTickScrollsTwoUnitsAndStopsAtTheTop)
{
    canvas->Scroll(10, 3);
    // The handler is called directly with an event made from the canvas's timer, so the test does
    // not wait for real ticks.
    wxTimerEvent tick(canvas->GetScrollTimer());
    canvas->SetScrollDirection(2);
    canvas->AutoScrollStep(tick);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(10, 5));
    canvas->SetScrollDirection(3);
    canvas->AutoScrollStep(tick);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(8, 5));
    canvas->SetScrollDirection(1);
    // From 5 the ticks give 3, 1 and then 0, since a step of 2 from 1 would go below the top. The
    // fourth must leave it there.
    for (int i = 0; i < 4; ++i)
        canvas->AutoScrollStep(tick);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(8, 0));
}

// Real pointer input through the toolkit: clicks and a double click on empty
// canvas reach the view.
TEST_F(CanvasFixture, PointerClicksOnEmptyCanvasReachTheView)
{
    wxUIActionSimulator sim;
    const wxPoint at = canvas->ClientToScreen(wxPoint(50, 60));
    // The server moves the pointer when it gets to it: wait until it is
    // there, and then until the double click itself arrived (the first of
    // its clicks reaches the view before it).
    sim.MouseMove(at);
    // The wait is bounded at 200 rounds of 5 milliseconds, so a pointer that never arrives fails
    // the test and does not hang it.
    for (int i = 0; i < 200 && wxGetMousePosition() != at; ++i) {
        wxMilliSleep(5);
        wxYield();
    }
    sim.MouseDblClick();
    // Looks through the view's calls afresh each time, because they grow while wxYield handles
    // events.
    const auto doubleClicked = [this] {
        return std::find(view.calls.begin(), view.calls.end(), "settings") != view.calls.end();
    };
    for (int i = 0; i < 200 && !doubleClicked(); ++i) {
        wxMilliSleep(10);
        wxYield();
    }
    // Handles what is still queued after the double click, such as its last release, before the
    // fixture is taken down.
    wxYield();
    ASSERT_FALSE(view.calls.empty());
    EXPECT_TRUE(doubleClicked());
}

} // namespace

// After working in another control (the model tree), a press on the canvas
// must bring the keyboard back to it, or the diagram window's keys (Delete,
// Ctrl+Z) go elsewhere.
TEST_F(CanvasFixture, PressTakesTheKeyboardFromAnotherControl)
{
    // The frame is its parent and deletes it along with the canvas. It covers only the top-left 50
    // x 20 pixels, away from the press at (300, 300).
    auto* other = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(50, 20));
    for (wxEventType press : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN}) {
        other->SetFocus();
        wxYield();
        // The other control must really have the keyboard first, or the check after the press
        // would pass without the press doing anything.
        ASSERT_EQ(wxWindow::FindFocus(), other);
        Send(press, 300, 300);
        // The left press is finished so that the canvas is not still in the middle of it when the
        // right press comes.
        if (press == wxEVT_LEFT_DOWN)
            Send(wxEVT_LEFT_UP, 300, 300);
        wxYield();
        EXPECT_EQ(wxWindow::FindFocus(), canvas);
    }
}
