// The diagram window driven by real pointer and keyboard input: the events go
// through the X server into the toolkit, as a user's would. Each step waits
// until the window has seen the event it caused, so the tests never race the
// server.

#include "shapes/AX_Canvas.h"

#include "shapes/AX_MShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace kv_test_i21b {

class PointerView : public IDiagramView
{
public:
    void OnCanvasLeftClick(double x, double y, int) override
    {
        calls.push_back(wxString::Format("click %g %g", x, y));
    }
    void ShowShapeInfo(wxShape* shape) override { calls.push_back("info " + shape->GetId()); }
    void SelectAll(bool select) override { calls.push_back(select ? "all" : "none"); }
    void SetShapeSelected(wxShape* shape, bool selected) override
    {
        if (selected)
            selection.push_back(shape->GetId());
    }

    std::vector<wxString> calls;
    std::vector<wxString> selection;
};

class PointerDocument : public wxDiagram, public IDiagramDocument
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
        auto found = tops.find(shape);
        return found == tops.end() ? nullptr : found->second;
    }
    void CollectInnerShapes(wxShape*) override {}
    void RebuildInnerShapes() override {}

    bool readOnly = false;
    IDiagramView* view = nullptr;
    std::map<wxShape*, wxShape*> tops;
};

class PointerShell : public IShapeShell
{
public:
    void SetStatusText(const wxString& text) override { status.push_back(text); }
    bool IsNodeToolSelected() override { return nodeTool; }
    bool nodeTool = false;
    std::vector<wxString> status;
};

std::vector<wxString> g_shapeLog;

// A plain box that notes what its handler gets.
class LoggingBox : public wxRectangleShape
{
public:
    LoggingBox(const wxString& id, double x, double y, double size = 10.0)
        : wxRectangleShape(size, size)
    {
        SetId(id);
        SetX(x);
        SetY(y);
    }
    void OnLeftClick(double, double, int, int) override { g_shapeLog.push_back("click " + GetId()); }
    void OnBeginDragLeft(double, double, int, int) override
    {
        g_shapeLog.push_back("drag " + GetId());
    }
};

// A model-bound box: the outermost-container rule applies to these.
class LoggingMBox : public AX_MShape
{
public:
    LoggingMBox(const wxString& id, double x, double y, double w, double h)
    {
        SetId(id);
        SetX(x);
        SetY(y);
        SetWidth(w);
        SetHeight(h);
    }
    MElement* CreateMetaElement() override { return nullptr; }
    void GetBoundingBoxMin(double* w, double* h) override
    {
        *w = GetWidth();
        *h = GetHeight();
    }
    void OnLeftClick(double, double, int, int) override { g_shapeLog.push_back("click " + GetId()); }
};

class LoggingLine : public wxLineShape
{
public:
    explicit LoggingLine(const wxString& id) { SetId(id); }
    void OnLeftClick(double, double, int, int) override { g_shapeLog.push_back("click " + GetId()); }
};

// The canvas notes every mouse event, paint and timer tick it handles, so the
// test can wait for the one it caused.
class WatchedCanvas : public AX_Canvas
{
public:
    using AX_Canvas::AX_Canvas;

    void OnMouseEvent(wxMouseEvent& event) override
    {
        ++mouseEvents;
        lastType = event.GetEventType();
        lastPosition = event.GetPosition();
        if (event.LeftDown())
            ++leftDowns;
        if (event.LeftUp())
            ++leftUps;
        AX_Canvas::OnMouseEvent(event);
    }
    void OnPaint(wxPaintEvent& event) override
    {
        ++paints;
        AX_Canvas::OnPaint(event);
    }
    void AutoScrollStep(wxTimerEvent& event) override
    {
        ++ticks;
        AX_Canvas::AutoScrollStep(event);
    }

    int mouseEvents = 0;
    int leftDowns = 0;
    int leftUps = 0;
    int paints = 0;
    int ticks = 0;
    wxEventType lastType = wxEVT_NULL;
    wxPoint lastPosition;
};

// Runs the event loop until the condition holds or (by default) two seconds
// passed.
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

// Shift held down through the X server for as long as the object lives, so a
// failed check cannot leave it pressed for the next test.
class HeldShift
{
public:
    explicit HeldShift(wxUIActionSimulator& sim) : m_sim(sim) { m_sim.KeyDown(WXK_SHIFT); }
    ~HeldShift()
    {
        m_sim.KeyUp(WXK_SHIFT);
        wxTheApp->Yield(true);
    }

private:
    wxUIActionSimulator& m_sim;
};

class CanvasPointer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_shapeLog.clear();
        document.view = &view;
        // Away from the corner where other test binaries on the same display
        // open their windows.
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(760, 560), wxSize(420, 420));
        canvas = new WatchedCanvas(&view, frame, kDiagramCanvasId, wxDefaultPosition,
                                   wxSize(400, 400));
        canvas->SetDiagram(&document);
        document.SetCanvas(canvas);
        canvas->SetScrollbars(20, 20, 100, 100);
        frame->Show();
        frame->Raise();
        // Shown, realised and painted once before any input is sent.
        ASSERT_TRUE(WaitFor([this] { return canvas->IsShownOnScreen() && canvas->paints > 0; }));
        // The pointer comes in from outside the frame (a window mapped under
        // a resting pointer may miss its first move) to a point away from
        // every shape and from the scroll bars at the window's edges.
        sim.MouseMove(frame->GetScreenPosition() - wxSize(100, 100));
        WaitFor([] { return false; }, 50);
        MoveTo(RestPoint());
    }
    void TearDown() override
    {
        // A check that failed mid-gesture must not leave the button down.
        if (m_pressed) {
            sim.MouseUp();
            wxTheApp->Yield(true);
        }
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
        document.DeleteAllShapes();
        canvas->SetDiagram(nullptr);
        frame->Destroy();
        wxTheApp->Yield(true);
    }

    wxPoint RestPoint() const { return {360, 360}; }

    template <typename T> T* Add(T* shape)
    {
        document.AddShape(shape);
        shape->Show(true);
        return shape;
    }

    // The pointer to a window position; waits until the window saw it there.
    void MoveTo(wxPoint at)
    {
        // A busy X server now and then drops a synthetic motion; the move
        // is sent again, from one pixel aside so that it is a motion at all,
        // before the check gives up.
        bool seen = false;
        for (int attempt = 0; attempt < 3 && !seen; ++attempt) {
            if (attempt > 0) {
                sim.MouseMove(canvas->ClientToScreen(at + wxPoint(1, 0)));
                wxTheApp->Yield(true);
            }
            sim.MouseMove(canvas->ClientToScreen(at));
            seen = WaitFor([&] { return canvas->lastPosition == at; });
        }
        EXPECT_TRUE(seen)
            << "no motion at " << at.x << "," << at.y << ", last at " << canvas->lastPosition.x
            << "," << canvas->lastPosition.y << " of " << canvas->mouseEvents << " events";
    }
    void Press()
    {
        const int before = canvas->leftDowns;
        m_pressed = true;
        sim.MouseDown();
        EXPECT_TRUE(WaitFor([&] { return canvas->leftDowns > before; }));
    }
    void Release()
    {
        const int before = canvas->leftUps;
        m_pressed = false;
        sim.MouseUp();
        EXPECT_TRUE(WaitFor([&] { return canvas->leftUps > before; }));
    }
    // Press at the first point, move through the others, release at the last.
    void Drag(std::vector<wxPoint> path)
    {
        MoveTo(path.front());
        Press();
        for (size_t i = 1; i < path.size(); ++i)
            MoveTo(path[i]);
        Release();
    }

    wxUIActionSimulator sim;
    PointerView view;
    PointerDocument document;
    PointerShell shell;
    ScopedShapeShell installShell{&shell};
    wxFrame* frame = nullptr;
    WatchedCanvas* canvas = nullptr;

private:
    bool m_pressed = false;
};

// At 20 pixels per unit the divisor is 5: the pointer 12 pixels right of where
// panning began scrolls 2 units, and the shape under the press stays.
TEST_F(CanvasPointer, ShiftDragPansTwoUnitsForTwelvePixels)
{
    LoggingBox* box = Add(new LoggingBox("box", 200, 200));
    canvas->Scroll(5, 5);
    ASSERT_TRUE(WaitFor([&] { return canvas->GetViewStart() == wxPoint(5, 5); }));
    {
        HeldShift shift(sim);
        // Panning begins at the first move beyond the tolerance (x 104).
        Drag({{100, 100}, {104, 100}, {116, 100}});
    }
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(7, 5));
    EXPECT_DOUBLE_EQ(box->GetX(), 200.0);
    EXPECT_TRUE(g_shapeLog.empty());
    EXPECT_EQ(shell.status, (std::vector<wxString>{"Panning", ""}));
    EXPECT_FALSE(canvas->IsPanning());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(CanvasPointer, SwitchedMousePansAgainstThePointerAndStopsAtZero)
{
    AX_Settings settings;
    settings.switchMouse = true;
    AX_Settings* before = AX_Settings::SetCurrent(&settings);
    canvas->Scroll(5, 1);
    ASSERT_TRUE(WaitFor([&] { return canvas->GetViewStart() == wxPoint(5, 1); }));
    {
        HeldShift shift(sim);
        Drag({{300, 300}, {304, 304}, {316, 316}});
    }
    // Right and down by 12 pixels: 2 units left and up, the top clamped at 0.
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(3, 0));
    AX_Settings::SetCurrent(before);
}

struct PointerBand
{
    const char* name;
    std::vector<wxPoint> path;
};

std::ostream& operator<<(std::ostream& out, const PointerBand& c)
{
    return out << c.name;
}

class PointerRubberBand : public CanvasPointer, public ::testing::WithParamInterface<PointerBand>
{
};

// The band runs from the first move past the press to the release, whichever
// way it is drawn; a centre on its edge counts as inside; an inner shape is
// never chosen on its own.
TEST_P(PointerRubberBand, SelectsTopLevelShapesWithTheirCentreInsideOrOnTheEdge)
{
    Add(new LoggingBox("inside", 50, 50));
    Add(new LoggingBox("edge", 100, 100));
    Add(new LoggingBox("outside", 150, 50));
    LoggingBox* container = Add(new LoggingBox("container", 70, 80, 20));
    LoggingBox* inner = Add(new LoggingBox("inner", 70, 80, 4));
    container->GetChildren().push_back(inner);
    inner->SetParent(container);
    document.SetMouseTolerance(0);
    Drag(GetParam().path);
    container->GetChildren().clear();
    inner->SetParent(nullptr);
    EXPECT_EQ(view.selection, (std::vector<wxString>{"inside", "edge", "container"}));
    EXPECT_EQ(view.calls, (std::vector<wxString>{"none"}));
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_TRUE(g_shapeLog.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PointerRubberBand,
    ::testing::Values(PointerBand{"DownRight", {{29, 29}, {30, 30}, {65, 65}, {100, 100}}},
                      PointerBand{"UpLeft", {{118, 118}, {100, 100}, {65, 65}, {30, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasPointer, ReadOnlyPressNeverDragsTheShape)
{
    document.readOnly = true;
    LoggingBox* box = Add(new LoggingBox("box", 100, 100));
    Drag({{100, 100}, {130, 130}, {160, 160}, {101, 101}});
    EXPECT_DOUBLE_EQ(box->GetX(), 100.0);
    EXPECT_DOUBLE_EQ(box->GetY(), 100.0);
    // No drag began; the release back on the shape is its click.
    EXPECT_EQ(g_shapeLog, (std::vector<wxString>{"click box"}));
    EXPECT_EQ(view.calls, (std::vector<wxString>{"info box"}));
    EXPECT_TRUE(view.selection.empty());
}

TEST_F(CanvasPointer, ElementToolClickOnAShapeGoesToTheView)
{
    shell.nodeTool = true;
    Add(new LoggingBox("box", 100, 100));
    MoveTo({100, 100});
    Press();
    MoveTo({101, 100});
    Release();
    EXPECT_TRUE(g_shapeLog.empty());
    EXPECT_EQ(view.calls, (std::vector<wxString>{"click 101 100"}));
}

// A click where a line crosses a box that neither holds the line nor shares a
// container with its ends goes to the box; otherwise the line gets it.
TEST_F(CanvasPointer, ClickOnALineOverABoxFollowsTheContainerRule)
{
    LoggingMBox* outer = Add(new LoggingMBox("outer", 200, 200, 300, 300));
    LoggingMBox* from = Add(new LoggingMBox("from", 150, 150, 20, 20));
    LoggingMBox* to = Add(new LoggingMBox("to", 250, 150, 20, 20));
    LoggingMBox* over = Add(new LoggingMBox("over", 200, 150, 30, 30));
    auto* line = new LoggingLine("line");
    line->MakeLineControlPoints(2);
    Add(line);
    from->AddLine(line, to);
    {
        ShapeCanvasDC dc(canvas);
        from->MoveLinks(dc);
    }
    auto clickAt = [this](wxPoint at) {
        g_shapeLog.clear();
        view.calls.clear();
        MoveTo(at);
        Press();
        Release();
        return g_shapeLog;
    };
    EXPECT_EQ(clickAt({200, 150}), (std::vector<wxString>{"click over"}));
    EXPECT_EQ(view.calls, (std::vector<wxString>{"info over"}));

    // Ten pixels aside, so the second press is not taken for a double click.
    document.tops = {{over, outer}, {to, outer}};
    EXPECT_EQ(clickAt({210, 150}), (std::vector<wxString>{"click line"}));
    EXPECT_EQ(view.calls, (std::vector<wxString>{"info line"}));
}

// The real timer drives the steps: each tick moves 2 units, the top stops the
// scrolling, and a button press stops the timer.
TEST_F(CanvasPointer, TimerTicksScrollTwoUnitsEachUntilTheTop)
{
    canvas->Scroll(10, 10);
    ASSERT_TRUE(WaitFor([&] { return canvas->GetViewStart() == wxPoint(10, 10); }));
    canvas->SetScrollDirection(2);
    canvas->GetScrollTimer().Start(20);
    ASSERT_TRUE(WaitFor([&] { return canvas->ticks >= 3; }));
    canvas->GetScrollTimer().Stop();
    const int down = canvas->ticks;
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(10, 10 + 2 * down));

    canvas->ticks = 0;
    canvas->Scroll(10, 3);
    canvas->SetScrollDirection(1);
    canvas->GetScrollTimer().Start(20);
    ASSERT_TRUE(WaitFor([&] { return canvas->ticks >= 3; }));
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(10, 0));

    // Any button event stops the timer.
    MoveTo(RestPoint());
    Press();
    EXPECT_FALSE(canvas->GetScrollTimer().IsRunning());
    Release();
}

} // namespace kv_test_i21b
