// Messages drawn, moved, undone and redone on a sequence diagram with the
// mouse, as the window reports it: after each step the window shows what a
// full repaint of the diagram, its shapes built again from the model, would
// show. A bar of an activation that a step lengthened far from the message
// it drew (the caller's bar, when a self call lengthens the callee's) is
// repainted too, and is drawn as long as the activation is.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"
#include "WhitePicture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_Activation.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/region.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
// The three objects, placed from left to right.
constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kC = 2;
constexpr double kObjectY = 60.0;

wxImage Picture(AX_Diagram* diagram)
{
    return WhitePicture({kWidth, kHeight}, [&](wxDC& dc) { diagram->Redraw(dc); });
}

class SequenceRepaint;

// One step of a case: what it does, through the mouse and the menus.
struct Step
{
    const char* what;
    std::function<void(SequenceRepaint&)> run;
};

struct RepaintCase
{
    const char* name;
    std::vector<Step> steps;
};

class SequenceRepaint : public Shell, public ::testing::WithParamInterface<RepaintCase>
{
public:
    // Keeps what the window shows: where it paints, the diagram as it draws
    // at that moment.
    void SeePaint(wxPaintEvent& event)
    {
        event.Skip();
        if (!m_screen.IsOk())
            return;
        const wxImage now = Picture(m_diagram);
        const wxRect picture(0, 0, kWidth, kHeight);
        for (wxRegionIterator it(m_canvas->GetUpdateRegion()); it; ++it) {
            const wxRect rect = it.GetRect().Intersect(picture);
            for (int y = rect.GetTop(); y <= rect.GetBottom() && !rect.IsEmpty(); ++y) {
                const size_t at = 3 * (static_cast<size_t>(y) * kWidth + rect.GetLeft());
                std::copy(now.GetData() + at, now.GetData() + at + 3 * rect.GetWidth(),
                          m_screen.GetData() + at);
            }
        }
    }

    // Lets the window paint what it was asked to.
    void Paint()
    {
        for (int i = 0; i < 20; ++i) {
            m_canvas->Update();
            wxTheApp->Yield(true);
        }
    }
    // Where the object's lifeline runs.
    double X(int object) const { return m_objects[static_cast<size_t>(object)]->GetX(); }
    // The mouse on the canvas at (x, y); the window then paints what it was
    // asked to, as it does between the events of a gesture.
    void Mouse(wxEventType type, double x, double y, bool held)
    {
        SendMouse(m_diagram, type, x, y, held);
        Paint();
    }
    // The left button pressed at `from`, moved to `to` in six even steps and
    // let go there.
    void Drag(wxRealPoint from, wxRealPoint to)
    {
        Mouse(wxEVT_LEFT_DOWN, from.x, from.y, true);
        for (int step = 1; step <= 6; ++step)
            Mouse(wxEVT_MOTION, from.x + (to.x - from.x) * step / 6,
                  from.y + (to.y - from.y) * step / 6, true);
        Mouse(wxEVT_LEFT_UP, to.x, to.y, false);
    }
    // The message tool chosen, pressed on one object's lifeline at y and let
    // go on the other one's at toY.
    void Message(int tool, int from, double y, int to, double toY)
    {
        Menu(tool);
        Drag(wxRealPoint(X(from), y), wxRealPoint(X(to), toY));
    }
    // The self call tool pressed on the object's lifeline at y; the pointer
    // goes out to the right and back, where the button goes up.
    void SelfCall(int object, double y)
    {
        const double x = X(object);
        Menu(InsertId::kMessageToSelf);
        Mouse(wxEVT_LEFT_DOWN, x, y, true);
        for (double dx : {10.0, 25.0, 40.0, 25.0, 10.0, 0.0})
            Mouse(wxEVT_MOTION, x + dx, y + 1.0, true);
        Mouse(wxEVT_LEFT_UP, x, y + 1.0, false);
    }
    // The message between the two objects' lifelines at y, pressed halfway
    // along and dragged down by dy.
    void MoveMessage(int left, int right, double y, double dy)
    {
        const double x = (X(left) + X(right)) / 2.0;
        Drag(wxRealPoint(x, y), wxRealPoint(x, y + dy));
    }
    void ClickAt(double x, double y)
    {
        Mouse(wxEVT_LEFT_DOWN, x, y, true);
        Mouse(wxEVT_LEFT_UP, x, y, false);
    }
    void Menu(int id) { SendMenu(m_diagram->GetDiagramView()->GetFrame(), id); }
    AX_MessageShape* MessageAt(double y) const
    {
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (auto* message = dynamic_cast<AX_MessageShape*>(shape);
                message && message->m_sourceY == static_cast<int>(y))
                return message;
        return nullptr;
    }
    // Where the activation that the call at y opened on its target ends.
    double CalledEnd(double y) const
    {
        AX_MessageShape* call = MessageAt(y);
        return call ? call->GetActivation().m_y + call->GetActivation().m_length : 0.0;
    }

protected:
    // Three objects side by side on a new sequence diagram, drawn whole in
    // the window; the window's paints are watched from then on.
    bool Open()
    {
        if (!StartQuietly())
            return false;
        m_diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Repaint");
        if (!m_diagram)
            return false;
        m_canvas = m_diagram->GetCanvas();
        // Unscrolled and at 100 %, so that the window's pixels are the
        // diagram's.
        m_canvas->Scroll(0, 0);
        m_canvas->SetScale(1.0, 1.0);
        for (double x : {100.0, 300.0, 500.0}) {
            auto* object = dynamic_cast<AX_ObjectShape*>(
                PlaceWithTool(m_diagram, InsertId::kObject, x, kObjectY));
            if (!object)
                return false;
            m_objects.push_back(object);
        }
        m_canvas->Bind(wxEVT_PAINT, &SequenceRepaint::SeePaint, this);
        m_before = Picture(m_diagram);
        m_screen = m_before.Copy();
        m_diagram->Refresh(true);
        Paint();
        return true;
    }
    void Close()
    {
        m_canvas->Unbind(wxEVT_PAINT, &SequenceRepaint::SeePaint, this);
        Models()->SetModified(false);
    }

    // Runs the step, lets the window paint what it was asked to and compares
    // what it shows with the diagram drawn whole once every shape is built
    // again from the model; empty when they agree. A step that changes
    // nothing drawn is a gesture that missed, and says so.
    std::string Check(const std::function<void()>& step)
    {
        Paint();
        step();
        Paint();
        m_diagram->RebuildTexts();
        const wxImage truth = Picture(m_diagram);
        const wxSize size = m_canvas->GetClientSize();
        int stale = 0;
        std::string first;
        for (int y = 0; y < std::min(kHeight, size.y); ++y)
            for (int x = 0; x < std::min(kWidth, size.x); ++x) {
                const size_t at = 3 * (static_cast<size_t>(y) * kWidth + x);
                if (std::equal(m_screen.GetData() + at, m_screen.GetData() + at + 3,
                               truth.GetData() + at))
                    continue;
                if (stale++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        const bool changed = !std::equal(m_before.GetData(),
                                         m_before.GetData() + 3 * kWidth * kHeight, truth.GetData());
        m_before = truth;
        // The next step starts from a window that shows it all.
        m_diagram->Refresh(false);
        Paint();
        if (!changed)
            return "nothing drawn changed";
        return stale == 0 ? std::string() : std::to_string(stale) + " pixels, first at " + first;
    }

    AX_Diagram* m_diagram = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
    std::vector<AX_ObjectShape*> m_objects;
    // What the window shows, and the diagram before the step.
    wxImage m_screen;
    wxImage m_before;
};

TEST_P(SequenceRepaint, EveryStepAndItsUndoAndRedoLeaveNothingStale)
{
    ASSERT_TRUE(Open());
    const std::vector<Step>& steps = GetParam().steps;
    for (const Step& step : steps)
        EXPECT_EQ(Check([&] { step.run(*this); }), "") << step.what;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        EXPECT_EQ(Check([&] { Menu(DiagramCommand::Undo); }), "") << "undo of " << it->what;
    for (const Step& step : steps)
        EXPECT_EQ(Check([&] { Menu(DiagramCommand::Redo); }), "") << "redo of " << step.what;
    Close();
}

// A message low on B and C keeps the lifelines' ends where they are while
// the steps above it lengthen bars: only the bars change.
Step LowMessage()
{
    return {"low message from B to C", [](SequenceRepaint& s) {
                s.Message(InsertId::kAsynchMessage, kB, 215, kC, 215);
            }};
}

Step Call(const char* what, int from, int to, double y)
{
    return {what, [=](SequenceRepaint& s) { s.Message(InsertId::kMessage, from, y, to, y); }};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceRepaint,
    ::testing::Values(
        // The call's line deselected first, as a click beside it leaves it:
        // the step then repaints nothing near A but what changed there.
        RepaintCase{"SelfCallInACall",
                    {LowMessage(), Call("call from A to B", kA, kB, 110),
                     {"a click on the empty canvas, then a self call on B",
                      [](SequenceRepaint& s) {
                          s.ClickAt(650, 450);
                          s.SelfCall(kB, 118);
                      }}}},
        RepaintCase{"ReplyAfterASelfCall",
                    {LowMessage(), Call("call from A to B", kA, kB, 110),
                     {"self call on B", [](SequenceRepaint& s) { s.SelfCall(kB, 118); }},
                     {"reply from B to A", [](SequenceRepaint& s) {
                          const double y = s.CalledEnd(110) - 3.0;
                          s.Message(InsertId::kReturnMessage, kB, y, kA, y);
                      }}}},
        RepaintCase{"SelfCallInANestedCall",
                    {LowMessage(), Call("call from A to B", kA, kB, 110),
                     Call("call from B to C", kB, kC, 118),
                     {"self call on C", [](SequenceRepaint& s) { s.SelfCall(kC, 126); }}}},
        RepaintCase{"NestedCallMovedDown",
                    {LowMessage(), Call("call from A to B", kA, kB, 110),
                     Call("call from B to C", kB, kC, 118),
                     {"call from B to C moved down",
                      [](SequenceRepaint& s) { s.MoveMessage(kB, kC, 118, 16); }}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
