// What every shape a palette places draws, on each diagram kind of the real
// program, plain, selected with its handles and with its element renamed:
// drawn into a picture, every pixel the drawing changes lies inside the
// extent the diagram's shapes report (the area a repaint of a change
// covers), and a shape, label or handle whose drawing changed reports a new
// look digest. A pixel outside, or a change under an unchanged digest, is
// one a later repaint leaves behind on the screen.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"
#include "WhitePicture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MShape.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeDrawArea.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace shelltest {
namespace {

constexpr int kUndo = 5007;
constexpr int kWidth = 900;
constexpr int kHeight = 700;
// Where each tool places its shape: clear of the picture's edges.
constexpr double kPlaceX = 400.0;
constexpr double kPlaceY = 300.0;

// The diagram drawn on a white picture.
wxImage Picture(AX_Diagram* diagram)
{
    return WhitePicture({kWidth, kHeight}, [&](wxDC& dc) { diagram->Redraw(dc); });
}

// The pixels where the diagram's drawing differs from the empty diagram's
// (the frame it draws itself) that lie outside every extent its shapes
// report; empty when there are none.
std::string PixelsOutsideTheExtents(AX_Diagram* diagram, const wxImage& empty)
{
    ShapeDrawArea reported;
    for (wxShape* shape : *diagram->GetShapeList())
        if (shape->IsShown())
            reported.Add(shape->GetDrawnExtent());
    const wxImage image = Picture(diagram);
    const unsigned char* pixels = image.GetData();
    const unsigned char* base = empty.GetData();
    int outside = 0;
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t offset = 3 * (static_cast<size_t>(y) * kWidth + x);
            if (std::equal(pixels + offset, pixels + offset + 3, base + offset))
                continue;
            ShapeExtent pixel;
            pixel.left = x;
            pixel.top = y;
            pixel.right = x + 1;
            pixel.bottom = y + 1;
            if (reported.Meets(pixel))
                continue;
            ++outside;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (outside == 0)
        return std::string();
    return std::to_string(outside) + " pixels from (" + std::to_string(left) + ", " +
           std::to_string(top) + ") to (" + std::to_string(right) + ", " +
           std::to_string(bottom) + ")";
}

// What one shape draws on its own, figure by figure (kind, points, text,
// pen and fill), with the look digest it reports.
struct ShapeLook
{
    std::uint64_t digest = 0;
    std::vector<std::string> figures;
};

ShapeLook LookOf(wxShape* shape)
{
    ShapeLook look;
    look.digest = shape->GetLookDigest();
    ShapeRecordingDC dc;
    shape->Draw(dc);
    for (const ShapeDrawOp& op : dc.Ops()) {
        std::string figure = std::to_string(static_cast<int>(op.kind));
        for (const wxPoint& point : op.points)
            figure += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        figure += " " + std::to_string(op.size.x) + "x" + std::to_string(op.size.y);
        if (op.pen.IsOk())
            figure += " pen " + op.pen.GetColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString() +
                      "/" + std::to_string(op.pen.GetWidth()) + "/" +
                      std::to_string(static_cast<int>(op.pen.GetStyle()));
        if (op.brush.IsOk())
            figure += " fill " +
                      op.brush.GetColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + "/" +
                      std::to_string(static_cast<int>(op.brush.GetStyle()));
        if (!op.text.empty())
            figure += " '" + op.text.ToStdString() + "'";
        look.figures.push_back(figure);
    }
    return look;
}

// The look of every shape of the diagram but the sizing handles.
std::map<wxShape*, ShapeLook> Looks(AX_Diagram* diagram)
{
    std::map<wxShape*, ShapeLook> looks;
    for (wxShape* shape : *diagram->GetShapeList())
        if (shape->IsShown() && !dynamic_cast<wxControlPoint*>(shape))
            looks[shape] = LookOf(shape);
    return looks;
}

// The shapes, present before and after, whose drawing changed while their
// look digest stayed: a repaint of what changed would leave them as they
// were on the screen.
std::string DrawnDifferentlyWithTheSameDigest(const std::map<wxShape*, ShapeLook>& before,
                                              const std::map<wxShape*, ShapeLook>& after)
{
    std::string found;
    for (const auto& [shape, look] : after) {
        const auto was = before.find(shape);
        if (was == before.end() || was->second.figures == look.figures ||
            was->second.digest != look.digest)
            continue;
        found += (found.empty() ? "" : ", ") +
                 wxString(shape->GetClassInfo()->GetClassName()).ToStdString();
    }
    return found;
}

// Draws the diagram once as the window would, which lays out its texts.
void Settle(AX_Diagram* diagram)
{
    wxBitmap settle(kWidth, kHeight, 24);
    wxMemoryDC dc(settle);
    diagram->Redraw(dc);
}

struct KindCase
{
    const char* name;
    int kind;
};

class DrawnExtents : public Shell, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(DrawnExtents, EveryPlacedShapeDrawsInsideWhatItReports)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram =
        NewDiagramUnderRoot(Frame(), *Models()->GetModel(), GetParam().kind, "Extents");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    std::vector<int> tools = PlacingTools(diagram);
    // An activity's objects have no owner the model takes yet: the entry
    // says so and places nothing.
    if (GetParam().kind == DiagramKind::Activity)
        tools.erase(std::remove(tools.begin(), tools.end(), InsertId::kObject), tools.end());
    ASSERT_FALSE(tools.empty());
    const wxImage empty = Picture(diagram);
    for (int tool : tools) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        wxShape* shape = PlaceWithTool(diagram, tool, kPlaceX, kPlaceY);
        if (!shape) {
            // A tool that asks first or places nothing here.
            ThePrompt().VerifyAndClear();
            continue;
        }
        view->SelectAll(false);
        Settle(diagram);
        const std::string name = wxString(shape->GetClassInfo()->GetClassName()).ToStdString();
        EXPECT_EQ(PixelsOutsideTheExtents(diagram, empty), "") << name << " plain";
        const auto plain = Looks(diagram);
        // Selected with its handles, as a click leaves it.
        {
            ShapeCanvasDC dc(diagram->GetCanvas());
            shape->Select(true, &dc);
        }
        view->SetShapeSelected(shape, true);
        if (shape->Selected()) {
            EXPECT_EQ(PixelsOutsideTheExtents(diagram, empty), "") << name << " selected";
            EXPECT_EQ(DrawnDifferentlyWithTheSameDigest(plain, Looks(diagram)), "")
                << name << " selected";
        }
        view->SelectAll(false);
        Settle(diagram);
        // Its element renamed: the texts it and its labels draw change.
        auto* node = dynamic_cast<AX_MShape*>(shape);
        MElement* element = node ? Models()->FindElement(node->GetElementUuid()) : nullptr;
        if (element && !element->GetName().empty()) {
            const auto named = Looks(diagram);
            element->SetName(element->GetName() + "Renamed", true);
            diagram->Refresh(true);
            Settle(diagram);
            EXPECT_EQ(PixelsOutsideTheExtents(diagram, empty), "") << name << " renamed";
            EXPECT_EQ(DrawnDifferentlyWithTheSameDigest(named, Looks(diagram)), "")
                << name << " renamed";
        }
        // Taken off again, so that the next tool's shape stands alone.
        while (view->GetCommandProcessor()->CanUndo())
            SendMenu(view->GetFrame(), kUndo);
        ThePrompt().VerifyAndClear();
    }
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawnExtents,
    ::testing::Values(KindCase{"Class", DiagramKind::Class},
                      KindCase{"CompositeStructure", DiagramKind::CompositeStructure},
                      KindCase{"Component", DiagramKind::Component},
                      KindCase{"Deployment", DiagramKind::Deployment},
                      KindCase{"Object", DiagramKind::Object},
                      KindCase{"Package", DiagramKind::Package},
                      KindCase{"Activity", DiagramKind::Activity},
                      KindCase{"Sequence", DiagramKind::Sequence},
                      KindCase{"Communication", DiagramKind::Communication},
                      KindCase{"InteractionOverview", DiagramKind::InteractionOverview},
                      KindCase{"Timing", DiagramKind::Timing},
                      KindCase{"UseCase", DiagramKind::UseCase},
                      KindCase{"StateMachine", DiagramKind::StateMachine},
                      KindCase{"Profile", DiagramKind::Profile}),
    [](const auto& info) { return std::string(info.param.name); });

// Two selected classes aligned to the top, the selection then cleared by a
// click on the empty canvas, and the align undone: after each command the
// window repaints every pixel whose drawing changed, handles included, so
// nothing stale stays on the screen.
class AlignRepaint : public Shell
{
public:
    void SeePaint(wxPaintEvent& event)
    {
        painted.Union(canvas->GetUpdateRegion());
        event.Skip();
    }

protected:
    // Lets the window paint what it was asked to.
    void Paint()
    {
        for (int i = 0; i < 20; ++i) {
            canvas->Update();
            wxTheApp->Yield(true);
        }
    }
    // The changed pixels of the diagram that the window did not repaint.
    std::string Unpainted(const wxImage& before, const wxImage& after) const
    {
        int missed = 0;
        std::string first;
        const unsigned char* a = before.GetData();
        const unsigned char* b = after.GetData();
        const wxSize size = canvas->GetClientSize();
        for (int y = 0; y < std::min(kHeight, size.y); ++y)
            for (int x = 0; x < std::min(kWidth, size.x); ++x) {
                const size_t at = 3 * (static_cast<size_t>(y) * kWidth + x);
                if (std::equal(a + at, a + at + 3, b + at))
                    continue;
                if (painted.Contains(x, y) == wxInRegion)
                    continue;
                if (missed++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return missed == 0 ? std::string() : std::to_string(missed) + " pixels, first at " + first;
    }
    // Runs the command and checks what the window repainted.
    void Check(const char* what, const std::function<void()>& command, wxImage& before)
    {
        Paint();
        painted.Clear();
        command();
        Paint();
        const wxImage after = Picture(diagram);
        EXPECT_EQ(Unpainted(before, after), "") << what;
        before = after;
    }

    AX_Diagram* diagram = nullptr;
    wxShapeCanvas* canvas = nullptr;
    wxRegion painted;
};

TEST_F(AlignRepaint, AlignTopThenAClickAndTheUndoLeaveNoHandleBehind)
{
    ASSERT_TRUE(StartQuietly());
    diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Align");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    canvas = diagram->GetCanvas();
    // Unscrolled and at 100 %, so that the window's pixels are the diagram's.
    canvas->Scroll(0, 0);
    canvas->SetScale(1.0, 1.0);
    wxShape* high = PlaceWithTool(diagram, InsertId::kClass, 120, 100);
    wxShape* low = PlaceWithTool(diagram, InsertId::kClass, 320, 260);
    ASSERT_TRUE(high && low);
    canvas->Bind(wxEVT_PAINT, &AlignRepaint::SeePaint, this);
    diagram->Refresh(true);
    Paint();
    wxImage before = Picture(diagram);
    Check("select all", [&] { SendMenu(view->GetFrame(), DiagramCommand::SelectAll); }, before);
    ASSERT_TRUE(high->Selected() && low->Selected());
    Check("align top", [&] { SendMenu(view->GetFrame(), DiagramCommand::AlignTop); }, before);
    const auto top = [](wxShape* shape) {
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxMin(&width, &height);
        return shape->GetY() - height / 2.0;
    };
    EXPECT_DOUBLE_EQ(top(low), top(high));
    Check("click on the empty canvas", [&] {
        SendMouse(diagram, wxEVT_LEFT_DOWN, 600, 500, true);
        SendMouse(diagram, wxEVT_LEFT_UP, 600, 500, false);
    }, before);
    EXPECT_FALSE(low->Selected());
    Check("undo", [&] { SendMenu(view->GetFrame(), DiagramCommand::Undo); }, before);
    Check("redo", [&] { SendMenu(view->GetFrame(), DiagramCommand::Redo); }, before);
    canvas->Unbind(wxEVT_PAINT, &AlignRepaint::SeePaint, this);
    Models()->SetModified(false);
}

// A class placed inside a package, both taken by a rubber band, then a
// click on the empty canvas: the window repaints every handle they leave.
TEST_F(AlignRepaint, NestedShapesBandSelectedThenAClickLeaveNoHandleBehind)
{
    ASSERT_TRUE(StartQuietly());
    diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Nested");
    ASSERT_TRUE(diagram);
    canvas = diagram->GetCanvas();
    canvas->Scroll(0, 0);
    canvas->SetScale(1.0, 1.0);
    wxShape* package = PlaceWithTool(diagram, InsertId::kPackage, 250, 220);
    ASSERT_TRUE(package);
    double width = 0.0;
    double height = 0.0;
    package->GetBoundingBoxMin(&width, &height);
    wxShape* inner = PlaceWithTool(diagram, InsertId::kClass, package->GetX(), package->GetY() + 10);
    ASSERT_TRUE(inner);
    canvas->Bind(wxEVT_PAINT, &AlignRepaint::SeePaint, this);
    diagram->Refresh(true);
    Paint();
    wxImage before = Picture(diagram);
    Check("rubber band", [&] {
        DragOnCanvas(diagram, wxRealPoint(20, 20), wxRealPoint(700, 600), 8);
    }, before);
    ASSERT_TRUE(package->Selected() && inner->Selected());
    Check("click on the empty canvas", [&] {
        SendMouse(diagram, wxEVT_LEFT_DOWN, 800, 650, true);
        SendMouse(diagram, wxEVT_LEFT_UP, 800, 650, false);
    }, before);
    EXPECT_FALSE(package->Selected() || inner->Selected());
    canvas->Unbind(wxEVT_PAINT, &AlignRepaint::SeePaint, this);
    Models()->SetModified(false);
}

// What the window itself shows after a few clicks and commands through the
// canvas, compared with what it shows once it has painted all of itself
// again: a pixel that differs is one that some repaint left behind. Three
// classes stand so that aligning the first two to the third makes them
// overlap or touch.
class WindowLeftovers;

struct LeftoverCase
{
    const char* name;
    std::function<void(WindowLeftovers&)> steps;
};

void PrintTo(const LeftoverCase& leftover, std::ostream* out)
{
    *out << leftover.name;
}

class WindowLeftovers : public AlignRepaint, public ::testing::WithParamInterface<LeftoverCase>
{
public:
    // The left button pressed and let go on the shape, in its name
    // compartment or lower in its body, with Shift held or not.
    void ClickOn(wxShape* shape, bool shift, bool onName = true)
    {
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxMin(&width, &height);
        const double y = onName ? shape->GetY() - height / 2.0 + 8.0 : shape->GetY() + height / 4.0;
        Press(shape->GetX(), y, shift);
    }
    void ShiftClickAll(bool onName = true)
    {
        for (wxShape* shape : {a, b, c})
            ClickOn(shape, true, onName);
    }
    void ClickEmpty() { Press(620, 560, false); }
    void Menu(int id)
    {
        SendMenu(diagram->GetDiagramView()->GetFrame(), id);
        Settle();
    }
    // The shape grabbed at its name and dragged by (dx, dy).
    void Drag(wxShape* shape, double dx, double dy)
    {
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxMin(&width, &height);
        const double x = shape->GetX();
        const double y = shape->GetY() - height / 2.0 + 8.0;
        DragOnCanvas(diagram, wxRealPoint(x, y), wxRealPoint(x + dx, y + dy), 8);
        Settle();
    }

    wxShape* a = nullptr;
    wxShape* b = nullptr;
    wxShape* c = nullptr;

protected:
    void Press(double x, double y, bool shift)
    {
        shapetest::Held held;
        held.shift = shift;
        held.left = true;
        shapetest::SendMouse(*canvas, wxEVT_LEFT_DOWN, static_cast<int>(x), static_cast<int>(y),
                             held);
        held.left = false;
        shapetest::SendMouse(*canvas, wxEVT_LEFT_UP, static_cast<int>(x), static_cast<int>(y),
                             held);
        Settle();
    }
    // Lets the window paint all it was asked to, the toolkit's frame clock
    // included.
    void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            canvas->Update();
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        canvas->Update();
        wxTheApp->Yield(true);
    }
    // The pixels the window shows, read from the display's screen itself
    // (the toolkit's copy of the screen keeps what it read first).
    wxImage Shown() const
    {
        const wxSize size = canvas->GetClientSize();
        const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
        Display* display = wxGetX11Display();
        if (!display || size.x <= 0 || size.y <= 0)
            return wxImage();
        XImage* read = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y,
                                 static_cast<unsigned>(size.x), static_cast<unsigned>(size.y),
                                 AllPlanes, ZPixmap);
        if (!read)
            return wxImage();
        // Each channel scaled from its mask to eight bits.
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1UL)) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<unsigned char>(((pixel >> shift) & mask) * 255UL / (mask ? mask : 1UL));
        };
        wxImage image(size.x, size.y);
        unsigned char* to = image.GetData();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x, to += 3) {
                const unsigned long pixel = XGetPixel(read, x, y);
                to[0] = channel(pixel, read->red_mask);
                to[1] = channel(pixel, read->green_mask);
                to[2] = channel(pixel, read->blue_mask);
            }
        XDestroyImage(read);
        return image;
    }
    // Where the two pictures of the window differ; empty when nowhere.
    static std::string Differing(const wxImage& shown, const wxImage& repainted)
    {
        int count = 0;
        int left = shown.GetWidth(), top = shown.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x) {
                const size_t at = 3 * (static_cast<size_t>(y) * shown.GetWidth() + x);
                if (std::equal(shown.GetData() + at, shown.GetData() + at + 3,
                               repainted.GetData() + at))
                    continue;
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        if (count == 0)
            return std::string();
        return std::to_string(count) + " pixels from (" + std::to_string(left) + ", " +
               std::to_string(top) + ") to (" + std::to_string(right) + ", " +
               std::to_string(bottom) + ")";
    }
};

TEST_P(WindowLeftovers, AfterTheStepsTheWindowShowsWhatAFullRepaintShows)
{
    ASSERT_TRUE(StartQuietly());
    diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Leftovers");
    ASSERT_TRUE(diagram);
    canvas = diagram->GetCanvas();
    canvas->Scroll(0, 0);
    canvas->SetScale(1.0, 1.0);
    a = PlaceWithTool(diagram, InsertId::kClass, 150, 150);
    b = PlaceWithTool(diagram, InsertId::kClass, 190, 210);
    c = PlaceWithTool(diagram, InsertId::kClass, 430, 330);
    ASSERT_TRUE(a && b && c);
    diagram->Refresh(true);
    Settle();
    ClickEmpty();
    GetParam().steps(*this);
    const wxImage shown = Shown();
    ASSERT_TRUE(shown.IsOk());
    // The window paints all of itself again.
    canvas->Refresh(false);
    Settle();
    const wxImage repainted = Shown();
    ASSERT_TRUE(repainted.IsOk());
    ASSERT_EQ(repainted.GetSize(), shown.GetSize());
    EXPECT_EQ(Differing(shown, repainted), "");
    ThePrompt().VerifyAndClear();
    Models()->SetModified(false);
}

const LeftoverCase kLeftoverCases[] = {
    {"ShiftClicksAlignTopThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignTop);
         t.ClickEmpty();
     }},
    {"ShiftClicksOnTheBodiesAlignTopThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll(false);
         t.Menu(DiagramCommand::AlignTop);
         t.ClickEmpty();
     }},
    {"AlignTopAnEmptyClickThenUndo",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignTop);
         t.ClickEmpty();
         t.Menu(DiagramCommand::Undo);
     }},
    {"AlignTopUndoneWhileSelected",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignTop);
         t.Menu(DiagramCommand::Undo);
     }},
    {"AlignTopUndoneRedoneThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignTop);
         t.Menu(DiagramCommand::Undo);
         t.Menu(DiagramCommand::Redo);
         t.ClickEmpty();
     }},
    {"AlignBottomThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignBottom);
         t.ClickEmpty();
     }},
    {"AlignHorizontalThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignHorizontal);
         t.ClickEmpty();
     }},
    {"AlignLeftThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignLeft);
         t.ClickEmpty();
     }},
    {"AlignVerticalThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignVertical);
         t.ClickEmpty();
     }},
    {"AlignRightThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignRight);
         t.ClickEmpty();
     }},
    {"SelectAllAlignTopThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ClickOn(t.c, false);
         t.Menu(DiagramCommand::SelectAll);
         t.Menu(DiagramCommand::AlignTop);
         t.ClickEmpty();
     }},
    {"AlignTopThenAClickOnAnotherShape",
     [](WindowLeftovers& t) {
         t.ShiftClickAll();
         t.Menu(DiagramCommand::AlignTop);
         t.ClickOn(t.c, false);
     }},
    {"OverlappingShapesMovedThenAnEmptyClick",
     [](WindowLeftovers& t) {
         t.ClickOn(t.a, false);
         t.ClickOn(t.b, true);
         t.Drag(t.a, 30, 40);
         t.ClickEmpty();
     }},
    {"OverlappingShapesMovedThenUndone",
     [](WindowLeftovers& t) {
         t.ClickOn(t.a, false);
         t.ClickOn(t.b, true);
         t.Drag(t.a, 30, 40);
         t.Menu(DiagramCommand::Undo);
         t.ClickEmpty();
     }},
};

INSTANTIATE_TEST_SUITE_P(Steps, WindowLeftovers, ::testing::ValuesIn(kLeftoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
