// Drawing what a damaged area needs: the boxes a redraw is asked to paint,
// the shapes, lines and line jumps a redraw draws for them, what a change of
// shapes asks the window to repaint, and the paint of a real window drawing
// only the part it repaints.

#include "ShapeTestSupport.h"

#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeDrawArea.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineCrossing.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/utils.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

ShapeExtent Box(double left, double top, double right, double bottom)
{
    ShapeExtent box;
    box.left = left;
    box.top = top;
    box.right = right;
    box.bottom = bottom;
    return box;
}

// --- boxes and areas ---

struct MeetCase
{
    const char* name;
    ShapeExtent one;
    ShapeExtent other;
    bool meets;
};

void PrintTo(const MeetCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxesMeet : public ::testing::TestWithParam<MeetCase> {};

TEST_P(BoxesMeet, WhenTheyShareAPoint)
{
    const MeetCase& c = GetParam();
    EXPECT_EQ(c.one.Meets(c.other), c.meets);
    EXPECT_EQ(c.other.Meets(c.one), c.meets);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxesMeet,
    ::testing::Values(
        MeetCase{"Overlapping", Box(0, 0, 10, 10), Box(5, 5, 20, 20), true},
        MeetCase{"Inside", Box(0, 0, 100, 100), Box(40, 40, 60, 60), true},
        MeetCase{"TouchingEdges", Box(0, 0, 10, 10), Box(10, 0, 20, 10), true},
        MeetCase{"TouchingCorners", Box(0, 0, 10, 10), Box(10, 10, 20, 20), true},
        MeetCase{"ApartAcross", Box(0, 0, 10, 10), Box(10.5, 0, 20, 10), false},
        MeetCase{"ApartDown", Box(0, 0, 10, 10), Box(0, 11, 10, 20), false},
        MeetCase{"BesideButBelow", Box(0, 0, 10, 10), Box(5, 30, 8, 40), false},
        MeetCase{"UnboundedMeetsFarAway", ShapeExtent::Unbounded(), Box(1e6, 1e6, 1e6, 1e6), true},
        // A box that is no number is drawn rather than lost.
        MeetCase{"EdgeThatIsNoNumber", Box(kNaN, 0, 10, 10), Box(500, 500, 600, 600), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawArea, EmptyMeetsNothingAndEverythingMeetsAll)
{
    const ShapeDrawArea none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.Meets(Box(0, 0, 10, 10)));
    const ShapeDrawArea all = ShapeDrawArea::Everything();
    EXPECT_TRUE(all.Meets(Box(-1e9, -1e9, -1e9, -1e9)));
    ShapeDrawArea some;
    some.Add(Box(0, 0, 10, 10));
    some.Add(Box(100, 100, 110, 110));
    EXPECT_TRUE(some.Meets(Box(105, 105, 106, 106)));
    EXPECT_FALSE(some.Meets(Box(50, 50, 60, 60)));
    // An unbounded box makes the area everything.
    some.Add(ShapeExtent::Unbounded());
    EXPECT_TRUE(some.IsEverything());
    EXPECT_TRUE(some.Meets(Box(50, 50, 60, 60)));
}

TEST(DrawArea, ManyBoxesAreKeptAsTheBoxAroundThem)
{
    // Boxes along the diagonal, ten units apart, with gaps between them.
    ShapeDrawArea area;
    const ShapeExtent gap = Box(7, 7, 8, 8);
    for (size_t i = 0; i < ShapeDrawArea::kMostBoxes; ++i)
        area.Add(Box(10.0 * i, 10.0 * i, 10.0 * i + 5, 10.0 * i + 5));
    EXPECT_EQ(area.Boxes().size(), ShapeDrawArea::kMostBoxes);
    EXPECT_FALSE(area.Meets(gap));
    area.Add(Box(1000, 1000, 1005, 1005));
    ASSERT_EQ(area.Boxes().size(), 1u);
    EXPECT_TRUE(area.Meets(gap));
    EXPECT_EQ(area.Boxes().front(), Box(0, 0, 1005, 1005));
}

// --- a diagram drawn for an area ---

// Counts the shape's drawings, then passes each on.
class DrawCounter : public wxShapeEvtHandler
{
public:
    DrawCounter(wxShapeEvtHandler* previous, wxShape* shape, std::map<std::string, int>& counts,
                std::string name)
        : wxShapeEvtHandler(previous, shape), m_counts(counts), m_name(std::move(name))
    {
    }
    void OnDraw(wxDC& dc) override
    {
        ++m_counts[m_name];
        wxShapeEvtHandler::OnDraw(dc);
    }

private:
    std::map<std::string, int>& m_counts;
    std::string m_name;
};

// Three boxes of 40 by 30 in a row at x 100, 200 and 300 (y 100) and two
// lines below them that cross at (200, 300), one lying across, the other
// standing up.
class AreaDiagram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& [name, x] : {std::pair{"A", 100.0}, {"B", 200.0}, {"C", 300.0}}) {
            auto* box = new wxRectangleShape(40, 30);
            box->SetX(x);
            box->SetY(100);
            box->Show(true);
            Count(box, name);
            diagram.AddShape(box);
            boxes[name] = box;
        }
        down = Line("down", {100, 250}, {300, 350});
        up = Line("up", {150, 400}, {250, 200});
    }
    void TearDown() override { diagram.DeleteAllShapes(); }

    void Count(wxShape* shape, const std::string& name)
    {
        shape->SetEventHandler(new DrawCounter(shape->GetEventHandler(), shape, counts, name));
    }
    wxLineShape* Line(const std::string& name, wxRealPoint from, wxRealPoint to)
    {
        auto* line = new wxLineShape;
        line->MakeLineControlPoints(2);
        line->GetLineControlPoints()->front() = from;
        line->GetLineControlPoints()->back() = to;
        line->Show(true);
        Count(line, name);
        diagram.AddShape(line);
        return line;
    }
    // The names of the shapes drawn for the area, and the arcs of the jumps.
    std::set<std::string> DrawnFor(const ShapeDrawArea& area)
    {
        counts.clear();
        ShapeRecordingDC dc;
        wxDiagram::DrawAreaScope scope(diagram, area);
        diagram.Redraw(dc);
        std::set<std::string> drawn;
        for (const auto& [name, times] : counts)
            if (times > 0)
                drawn.insert(name);
        return drawn;
    }

    wxDiagram diagram;
    std::map<std::string, wxShape*> boxes;
    std::map<std::string, int> counts;
    wxLineShape* down = nullptr;
    wxLineShape* up = nullptr;
};

struct DamageCase
{
    const char* name;
    ShapeExtent damaged;
    std::set<std::string> drawn;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedArea : public AreaDiagram, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArea, RedrawsExactlyTheShapesAndLinesThatMeetIt)
{
    ShapeDrawArea area;
    area.Add(GetParam().damaged);
    EXPECT_EQ(DrawnFor(area), GetParam().drawn);
}

// Box A spans x 80 to 120 and y 85 to 115; its pen reaches a little beyond.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedArea,
    ::testing::Values(
        DamageCase{"InsideOneBox", Box(190, 95, 210, 105), {"B"}},
        DamageCase{"OverTwoBoxes", Box(110, 90, 190, 110), {"A", "B"}},
        DamageCase{"BetweenTheBoxes", Box(135, 90, 165, 110), {}},
        DamageCase{"AtTheOutlinesPen", Box(121, 90, 122, 110), {"A"}},
        DamageCase{"WellBeyondTheOutline", Box(130, 90, 131, 110), {}},
        DamageCase{"AboveEverything", Box(0, 0, 400, 50), {}},
        DamageCase{"AtTheCrossing", Box(198, 298, 202, 302), {"down", "up"}},
        DamageCase{"OnOneLineOnly", Box(110, 253, 112, 256), {"down"}},
        DamageCase{"AllOfIt", Box(0, 0, 1000, 1000), {"A", "B", "C", "down", "up"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaDiagram, EverythingAndNoAreaDrawAllShapes)
{
    const std::set<std::string> all{"A", "B", "C", "down", "up"};
    EXPECT_EQ(DrawnFor(ShapeDrawArea::Everything()), all);
    counts.clear();
    ShapeRecordingDC dc;
    diagram.Redraw(dc);
    EXPECT_EQ(counts.size(), all.size());
}

TEST_F(AreaDiagram, ASelectedBoxIsDrawnWhereItsHandlesStand)
{
    // A's handles stand 4 units beyond its box at the left middle, x 76.
    const ShapeExtent nearLeftHandle = Box(74, 99, 75, 101);
    ShapeDrawArea area;
    area.Add(nearLeftHandle);
    EXPECT_EQ(DrawnFor(area), (std::set<std::string>{}));
    wxShapeCanvas canvas;
    canvas.SetDiagram(&diagram);
    diagram.SetCanvas(&canvas);
    boxes["A"]->SetCanvas(&canvas);
    boxes["A"]->Select(true);
    EXPECT_EQ(DrawnFor(area), (std::set<std::string>{"A"}));
    boxes["A"]->Select(false);
    diagram.SetCanvas(nullptr);
    boxes["A"]->SetCanvas(nullptr);
}

// A redraw of an area draws the handles of selected shapes that it meets,
// made then if they were still owed, and makes none it does not draw. A is
// hidden, so that its handles are drawn as handles alone (a box drawn
// draws all of its own).
TEST_F(AreaDiagram, HandlesAreMadeForTheAreaThatDrawsThem)
{
    wxShapeCanvas canvas;
    canvas.SetDiagram(&diagram);
    diagram.SetCanvas(&canvas);
    for (const auto& [name, box] : boxes) {
        box->SetCanvas(&canvas);
        box->Select(true);
    }
    boxes["A"]->Show(false);
    // A's left handle stands at (76, 100), 6 units wide.
    ShapeDrawArea area;
    area.Add(Box(74, 99, 75, 101));
    ShapeRecordingDC dc;
    {
        wxDiagram::DrawAreaScope scope(diagram, area);
        diagram.Redraw(dc);
    }
    std::vector<wxPoint> handles;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == ShapeDrawOp::Kind::Rectangle && !op.points.empty())
            handles.push_back(op.points.front());
    EXPECT_EQ(handles, (std::vector<wxPoint>{wxPoint(73, 97)}));
    EXPECT_FALSE(boxes["A"]->HandlesOwed());
    EXPECT_TRUE(boxes["B"]->HandlesOwed());
    EXPECT_TRUE(boxes["C"]->HandlesOwed());
    for (const auto& [name, box] : boxes) {
        box->Select(false);
        box->SetCanvas(nullptr);
    }
    diagram.SetCanvas(nullptr);
}

TEST_F(AreaDiagram, AShadowIsPartOfWhatItsShapeDraws)
{
    // Below and right of C's box (it ends at x 320, y 115), beyond its pen;
    // its shadow falls 6 units further.
    ShapeDrawArea area;
    area.Add(Box(327, 120, 328, 121));
    EXPECT_EQ(DrawnFor(area), (std::set<std::string>{}));
    boxes["C"]->SetShadowMode(1);
    EXPECT_EQ(DrawnFor(area), (std::set<std::string>{"C"}));
}

// --- line jumps ---

// The crossings of the two lines, and of two more that cross at (700, 300).
class JumpsFound : public AreaDiagram
{
protected:
    void SetUp() override
    {
        AreaDiagram::SetUp();
        Line("far down", {600, 250}, {800, 350});
        Line("far up", {650, 400}, {750, 200});
    }
    std::vector<wxRealPoint> CrossingsIn(const ShapeDrawArea* area)
    {
        wxLineCrossings crossings;
        FindLineJumps(crossings, diagram, nullptr, area);
        std::vector<wxRealPoint> at;
        for (const auto& crossing : crossings.GetCrossings())
            at.push_back(crossing->m_intersect);
        return at;
    }
};

TEST_F(JumpsFound, OnlyWhereTheAreaNeedsThemInTheOrderOfAll)
{
    const std::vector<wxRealPoint> all = CrossingsIn(nullptr);
    ASSERT_EQ(all, (std::vector<wxRealPoint>{{200, 300}, {200, 300}, {700, 300}, {700, 300}}));
    ShapeDrawArea nearFirst;
    nearFirst.Add(Box(195, 295, 205, 305));
    EXPECT_EQ(CrossingsIn(&nearFirst), (std::vector<wxRealPoint>{{200, 300}, {200, 300}}));
    ShapeDrawArea both;
    both.Add(Box(695, 295, 705, 305));
    both.Add(Box(195, 295, 205, 305));
    EXPECT_EQ(CrossingsIn(&both), all);
    // On the lines, but far from any crossing.
    ShapeDrawArea onLines;
    onLines.Add(Box(110, 253, 112, 256));
    onLines.Add(Box(610, 253, 612, 256));
    EXPECT_TRUE(CrossingsIn(&onLines).empty());
}

TEST_F(JumpsFound, RedrawOfAnAreaDrawsTheJumpsInIt)
{
    auto arcs = [&](const ShapeDrawArea& area) {
        ShapeRecordingDC dc;
        wxDiagram::DrawAreaScope scope(diagram, area);
        wxLineCrossings crossings;
        FindLineJumps(crossings, diagram, nullptr, diagram.GetDrawArea());
        DrawLineJumps(crossings, diagram, dc, true);
        int count = 0;
        for (const ShapeDrawOp& op : dc.Ops())
            count += op.kind == ShapeDrawOp::Kind::Arc;
        return count;
    };
    ShapeDrawArea second;
    second.Add(Box(690, 290, 710, 310));
    EXPECT_EQ(arcs(second), 2);
    EXPECT_EQ(arcs(ShapeDrawArea::Everything()), 4);
}

// --- what changed since the diagram was shown ---

TEST_F(AreaDiagram, ChangesAreWhereShapesWereAndAreNow)
{
    EXPECT_TRUE(diagram.TakeChanges().IsEverything()) << "nothing was shown before";
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty());

    // A moves right by 50: where it stood and where it stands change, B
    // (beyond the new place) does not.
    boxes["A"]->SetX(150);
    const ShapeDrawArea moved = diagram.TakeChanges();
    EXPECT_TRUE(moved.Meets(Box(85, 100, 86, 101)));
    EXPECT_TRUE(moved.Meets(Box(165, 100, 166, 101)));
    EXPECT_FALSE(moved.Meets(Box(200, 100, 201, 101)));
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty());

    // A removed: where it was.
    wxShape* a = boxes["A"];
    diagram.RemoveShape(a);
    const ShapeDrawArea removed = diagram.TakeChanges();
    EXPECT_TRUE(removed.Meets(Box(150, 100, 151, 101)));
    EXPECT_FALSE(removed.Meets(Box(300, 100, 301, 101)));
    // Put back elsewhere: where it is now.
    a->SetX(500);
    diagram.AddShape(a);
    const ShapeDrawArea added = diagram.TakeChanges();
    EXPECT_TRUE(added.Meets(Box(500, 100, 501, 101)));
    EXPECT_FALSE(added.Meets(Box(150, 100, 151, 101)));
}

// A copy of a shape is new to the diagram even where the shape stands, and
// a shape taken off and put back in another place of the drawing order is
// drawn again.
TEST_F(AreaDiagram, CopiesAndShapesPutBackAreDrawnAgain)
{
    diagram.NoteShown();
    wxShape* copy = boxes["B"]->CreateNewCopy(true, true);
    ASSERT_NE(copy, nullptr);
    diagram.AddShape(copy);
    EXPECT_TRUE(diagram.TakeChanges().Meets(Box(200, 100, 201, 101)));

    wxShape* a = boxes["A"];
    diagram.RemoveShape(a);
    diagram.AddShape(a);
    EXPECT_TRUE(diagram.TakeChanges().Meets(Box(100, 100, 101, 101)));
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty());
}

TEST_F(AreaDiagram, LookChangesInPlaceAreChangesToo)
{
    diagram.NoteShown();
    boxes["B"]->SetPen(wxRED_PEN);
    const ShapeDrawArea repen = diagram.TakeChanges();
    EXPECT_TRUE(repen.Meets(Box(200, 100, 201, 101)));
    EXPECT_FALSE(repen.Meets(Box(100, 100, 101, 101)));

    boxes["C"]->SetBrush(wxRED_BRUSH);
    EXPECT_TRUE(diagram.TakeChanges().Meets(Box(300, 100, 301, 101)));

    // A line turned the other way within its old box.
    down->GetLineControlPoints()->front() = wxRealPoint(100, 350);
    down->GetLineControlPoints()->back() = wxRealPoint(300, 250);
    EXPECT_TRUE(diagram.TakeChanges().Meets(Box(200, 300, 201, 301)));

    boxes["A"]->Show(false);
    EXPECT_TRUE(diagram.TakeChanges().Meets(Box(100, 100, 101, 101)));
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty());
}

// --- walks over every shape ---

// The diagram's array of its shapes is the list, whatever changed it since
// it was last made.
struct ListChangeCase
{
    const char* name;
    std::function<void(wxDiagram&, std::map<std::string, wxShape*>&, wxShape*)> change;
};

void PrintTo(const ListChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShapeOrder : public AreaDiagram, public ::testing::WithParamInterface<ListChangeCase> {};

TEST_P(ShapeOrder, IsTheListAfterEachChangeToIt)
{
    auto* extra = new wxRectangleShape(10, 10);
    extra->Show(true);
    Count(extra, "extra");
    ASSERT_EQ(diagram.GetShapeOrder().size(), 5u) << "made before the change";
    GetParam().change(diagram, boxes, extra);
    const wxShapeList& list = *diagram.GetShapeList();
    EXPECT_EQ(diagram.GetShapeOrder(), std::vector<wxShape*>(list.begin(), list.end()));
    if (!diagram.ContainsShape(extra))
        delete extra;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOrder,
    ::testing::Values(
        ListChangeCase{"AddedAtTheEnd", [](auto& d, auto&, wxShape* extra) { d.AddShape(extra); }},
        ListChangeCase{"AddedAfterAShape",
                       [](auto& d, auto& boxes, wxShape* extra) { d.AddShape(extra, boxes["A"]); }},
        ListChangeCase{"PutFirst", [](auto& d, auto&, wxShape* extra) { d.InsertShape(extra); }},
        ListChangeCase{"TakenOff",
                       [](auto& d, auto& boxes, wxShape*) {
                           d.RemoveShape(boxes["B"]);
                           delete boxes["B"];
                       }},
        ListChangeCase{"TakenOffFirstAndLast",
                       [](auto& d, auto&, wxShape*) {
                           wxShape* first = d.GetShapeList()->front();
                           wxShape* last = d.GetShapeList()->back();
                           d.RemoveShape(first);
                           d.RemoveShape(last);
                           delete first;
                           delete last;
                       }},
        ListChangeCase{"AddedAfterTheLastAndAfterOneNotListed",
                       [](auto& d, auto& boxes, wxShape* extra) {
                           d.RemoveShape(boxes["C"]);
                           d.AddShape(boxes["C"], d.GetShapeList()->back());
                           d.RemoveShape(boxes["B"]);
                           d.AddShape(boxes["B"], extra);
                           d.AddShape(extra, boxes["A"]);
                       }},
        ListChangeCase{"ChangedAgainAndAgain",
                       [](auto& d, auto& boxes, wxShape* extra) {
                           // More edits in a row than the array takes before
                           // it is made again, with no walk between them.
                           wxShape* line = d.GetShapeList()->back();
                           for (int round = 0; round < 12; ++round) {
                               d.AddShape(extra, round % 2 ? boxes["A"] : nullptr);
                               d.RemoveShape(boxes["A"]);
                               d.InsertShape(boxes["A"]);
                               if (round != 11)
                                   d.RemoveShape(extra);
                           }
                           d.AddShape(extra);
                           d.RemoveShape(line);
                           d.AddShape(line, boxes["B"]);
                       }},
        ListChangeCase{"Sorted",
                       [](auto& d, auto&, wxShape*) {
                           d.SortShapes([](const wxShape* a, const wxShape* b) {
                               return a->GetX() > b->GetX();
                           });
                       }},
        ListChangeCase{"EmptiedAndFilledAgain",
                       [](auto& d, auto& boxes, wxShape* extra) {
                           std::vector<wxShape*> all(d.GetShapeList()->begin(), d.GetShapeList()->end());
                           d.RemoveAllShapes();
                           d.AddShape(extra);
                           for (wxShape* shape : all)
                               d.AddShape(shape);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler whose first drawing of its shape adds a box at the end of the
// diagram and takes another shape off it, as shapes adding and dropping
// their labels while they draw do.
class ListChanger : public wxShapeEvtHandler
{
public:
    ListChanger(wxShapeEvtHandler* previous, wxShape* shape, wxDiagram& diagram, wxShape* added,
                wxShape* taken)
        : wxShapeEvtHandler(previous, shape), m_diagram(diagram), m_added(added), m_taken(taken)
    {
    }
    void OnDraw(wxDC& dc) override
    {
        if (m_added) {
            m_diagram.AddShape(m_added);
            m_diagram.RemoveShape(m_taken);
            m_added = nullptr;
        }
        wxShapeEvtHandler::OnDraw(dc);
    }

private:
    wxDiagram& m_diagram;
    wxShape* m_added;
    wxShape* m_taken;
};

TEST_F(AreaDiagram, ARedrawDrawsShapesAddedWhileItDrawsAndNotThoseTakenOff)
{
    auto* label = new wxRectangleShape(10, 10);
    label->SetX(500);
    label->SetY(500);
    label->Show(true);
    Count(label, "label");
    // A draws first: it adds the label after the lines and takes C off.
    wxShape* a = boxes["A"];
    wxShapeEvtHandler* counter = a->GetEventHandler();
    for (const ShapeDrawArea& area : {ShapeDrawArea::Everything(), [] {
             ShapeDrawArea some;
             some.Add(Box(0, 0, 1000, 1000));
             return some;
         }()}) {
        SCOPED_TRACE(area.IsEverything() ? "everything" : "an area");
        ListChanger changer(counter, a, diagram, label, boxes["C"]);
        a->SetEventHandler(&changer);
        diagram.GetShapeOrder();
        EXPECT_EQ(DrawnFor(area), (std::set<std::string>{"A", "B", "down", "up", "label"}));
        // Put back as it was.
        a->SetEventHandler(counter);
        diagram.RemoveShape(label);
        diagram.AddShape(boxes["C"], boxes["B"]);
    }
    delete label;
}

// --- a real window ---

// A canvas shown in a frame, scrolled and scaled, whose paints are seen.
class ShownCanvas : public AreaDiagram
{
protected:
    void SetUp() override
    {
        AreaDiagram::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "areas", wxDefaultPosition, wxSize(500, 400));
        canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
        for (wxShape* shape : *diagram.GetShapeList())
            shape->SetCanvas(canvas);
        canvas->SetScrollbars(20, 20, 100, 100, 0, 0);
        canvas->Bind(wxEVT_PAINT, &ShownCanvas::SeePaint, this);
        m_frame->Show();
        Settle();
    }
    void TearDown() override
    {
        canvas->Unbind(wxEVT_PAINT, &ShownCanvas::SeePaint, this);
        canvas->SetDiagram(nullptr);
        for (wxShape* shape : *diagram.GetShapeList())
            shape->SetCanvas(nullptr);
        m_frame->Destroy();
        AreaDiagram::TearDown();
    }
    // Paints the whole window (waiting for the window to come up the first
    // time) and forgets it.
    void Settle()
    {
        painted.clear();
        canvas->Refresh(false);
        canvas->Update();
        for (int i = 0; i < 200 && painted.empty(); ++i) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
            canvas->Update();
        }
        ASSERT_FALSE(painted.empty()) << "the window never painted";
        // The toolkit may hand a first paint over in parts.
        for (int i = 0; i < 5; ++i) {
            wxTheApp->Yield(true);
            canvas->Update();
        }
        painted.clear();
        counts.clear();
    }
    wxRegion Painted() const
    {
        wxRegion all;
        for (const wxRegion& region : painted)
            all.Union(region);
        return all;
    }

    wxShapeCanvas* canvas = nullptr;
    std::vector<wxRegion> painted;

private:
    void SeePaint(wxPaintEvent& event)
    {
        painted.push_back(canvas->GetUpdateRegion());
        event.Skip();
    }

    wxFrame* m_frame = nullptr;
};

TEST_F(ShownCanvas, APaintDrawsOnlyTheShapesItRepaints)
{
    // B's box spans x 180 to 220 of the diagram: the window's pixels 180 to
    // 220 at scale 1 and no scrolling.
    canvas->RefreshRect(wxRect(190, 95, 20, 10), false);
    canvas->Update();
    ASSERT_FALSE(painted.empty()) << "the window never painted";
    EXPECT_EQ(counts, (std::map<std::string, int>{{"B", 1}}));
}

TEST_F(ShownCanvas, AreasFollowTheScrollAndTheScale)
{
    // Half size, scrolled by two units across (40 pixels) and one down (20):
    // diagram point (x, y) shows at pixel (x / 2 - 40, y / 2 - 20).
    canvas->SetScale(0.5, 0.5);
    canvas->Scroll(2, 1);
    Settle();
    ShapeDrawArea area;
    area.Add(Box(300, 100, 310, 110));
    canvas->RefreshDiagramArea(area);
    canvas->Update();
    const wxRegion region = Painted();
    EXPECT_EQ(region.Contains(wxPoint(112, 32)), wxInRegion);
    EXPECT_EQ(region.Contains(wxPoint(60, 32)), wxOutRegion);
    EXPECT_EQ(region.Contains(wxPoint(112, 60)), wxOutRegion);
    // The paint drew C, which stands there, and nothing else.
    EXPECT_EQ(counts, (std::map<std::string, int>{{"C", 1}}));
}

TEST_F(ShownCanvas, ScrollingPaintsNoMoreThanTheWindowShows)
{
    // A box far below the window: scrolled into view it is painted, while
    // the boxes scrolled out of view are not. (The toolkit moves the
    // window's pixels and paints what it uncovers, or paints all it shows.)
    auto* far = new wxRectangleShape(40, 30);
    far->SetX(200);
    far->SetY(1400);
    far->Show(true);
    Count(far, "far");
    diagram.AddShape(far);
    far->SetCanvas(canvas);
    Settle();
    canvas->Scroll(0, 60);
    canvas->Update();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(counts, (std::map<std::string, int>{{"far", 1}}));
    const wxRect box = Painted().GetBox();
    EXPECT_LE(box.GetBottom(), canvas->GetClientSize().y);
}

TEST_F(ShownCanvas, ChangesRepaintWhereTheyAreAndNothingElse)
{
    diagram.NoteShown();
    boxes["A"]->SetX(150);
    canvas->RefreshChanges();
    canvas->Update();
    const wxRegion region = Painted();
    EXPECT_EQ(region.Contains(wxPoint(85, 100)), wxInRegion);
    EXPECT_EQ(region.Contains(wxPoint(165, 100)), wxInRegion);
    EXPECT_EQ(region.Contains(wxPoint(300, 100)), wxOutRegion);
    EXPECT_EQ(region.Contains(wxPoint(200, 300)), wxOutRegion);
}

// A shape beyond the window that changes its look asks for no repaint: the
// window shows nothing of it. Scrolled into view it is painted as it is, so
// a change back to the look it had before must be repainted, while nothing
// that the paint showed as it is now needs painting again.
TEST_F(ShownCanvas, LooksBeyondTheWindowAreTakenWhenTheWindowPaintsThem)
{
    wxShape* c = boxes["C"];
    const wxBrush* fill = c->GetBrush();
    // Twenty units of 20 pixels down: the boxes at y 100 lie far above.
    canvas->Scroll(0, 20);
    Settle();
    diagram.NoteShown();
    const ShapeExtent where = c->GetDrawnExtent();
    c->SetBrush(wxRED_BRUSH);
    EXPECT_FALSE(diagram.TakeChanges().Meets(where)) << "a change beyond the window";

    canvas->Scroll(0, 0);
    Settle();
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty()) << "the paint showed every shape as it is";

    c->SetBrush(fill);
    EXPECT_TRUE(diagram.TakeChanges().Meets(where)) << "the window shows the red fill";
    c->SetBrush(wxRED_BRUSH);
    EXPECT_TRUE(diagram.TakeChanges().Meets(where));
}

// The same without a paint between: a shape that came into view with a look
// the window has not painted counts as changed.
TEST_F(ShownCanvas, AShapeComingIntoViewUnpaintedCountsAsChanged)
{
    wxShape* c = boxes["C"];
    canvas->Scroll(0, 20);
    Settle();
    diagram.NoteShown();
    c->SetBrush(wxRED_BRUSH);
    diagram.TakeChanges();
    // Back in view, asked before the window paints.
    canvas->Scroll(0, 0);
    EXPECT_TRUE(diagram.TakeChanges().Meets(c->GetDrawnExtent()));
    Settle();
}

// A command of several steps asks for a repaint after each; under a hold the
// window repaints once, as the outermost hold ends, where the shape stood
// before the first step and where it stands after the last, and not where
// it stood in between, which was never shown.
TEST_F(ShownCanvas, HeldChangesRepaintOnceWhenTheOutermostHoldEnds)
{
    diagram.NoteShown();
    {
        wxShapeCanvas::ChangesHold outer(*canvas);
        {
            wxShapeCanvas::ChangesHold inner(*canvas);
            boxes["A"]->SetX(150);
            canvas->RefreshChanges();
        }
        canvas->Update();
        EXPECT_TRUE(painted.empty()) << "repainted while held";
        boxes["A"]->SetX(100);
        boxes["A"]->SetY(200);
        canvas->RefreshChanges();
        canvas->Update();
        EXPECT_TRUE(painted.empty()) << "repainted while held";
    }
    canvas->Update();
    ASSERT_FALSE(painted.empty()) << "the changes were never repainted";
    const wxRegion region = Painted();
    EXPECT_EQ(region.Contains(wxPoint(100, 100)), wxInRegion);
    EXPECT_EQ(region.Contains(wxPoint(100, 200)), wxInRegion);
    EXPECT_EQ(region.Contains(wxPoint(160, 100)), wxOutRegion);
    EXPECT_EQ(region.Contains(wxPoint(300, 100)), wxOutRegion);
}

// A first change that the window paints whole before anything compares it
// (the window asked to repaint all it shows), then a second: the window
// shows what the first one made, so the comparison after the second
// repaints there too, even where the second one put the shape back.
struct PaintedBetweenCase
{
    const char* name;
    // Makes the first change of box A; where A is drawn after it.
    std::function<ShapeExtent(wxShape&)> first;
    // Given the fill A had before the first change.
    std::function<void(wxShape&, const wxBrush*)> second;
};

void PrintTo(const PaintedBetweenCase& c, std::ostream* os)
{
    *os << c.name;
}

class PaintedBetween : public ShownCanvas, public ::testing::WithParamInterface<PaintedBetweenCase>
{
};

TEST_P(PaintedBetween, TheNextComparisonRepaintsWhatThePaintShowed)
{
    wxShape& a = *boxes["A"];
    diagram.NoteShown();
    const wxBrush* fill = a.GetBrush();
    const ShapeExtent shown = GetParam().first(a);
    Settle();
    GetParam().second(a, fill);
    // Its outermost column and row, which only its handles reach when it
    // is selected.
    ShapeExtent column = shown;
    column.right = column.left + 1;
    ShapeExtent row = shown;
    row.bottom = row.top + 1;
    const ShapeDrawArea changed = diagram.TakeChanges();
    EXPECT_TRUE(changed.Meets(column));
    EXPECT_TRUE(changed.Meets(row));
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty());
}

const PaintedBetweenCase kPaintedBetweenCases[] = {
    {"MovedAndBack",
     [](wxShape& a) {
         a.SetY(200);
         return a.GetDrawnExtent();
     },
     [](wxShape& a, const wxBrush*) { a.SetY(100); }},
    {"MovedOnFurther",
     [](wxShape& a) {
         a.SetY(200);
         return a.GetDrawnExtent();
     },
     [](wxShape& a, const wxBrush*) { a.SetY(260); }},
    {"RefilledAndBack",
     [](wxShape& a) {
         a.SetBrush(wxRED_BRUSH);
         return a.GetDrawnExtent();
     },
     [](wxShape& a, const wxBrush* fill) { a.SetBrush(fill); }},
    // Its handles shown where it stood, then moved and let go: where the
    // handles stood is repainted.
    {"SelectedThenMovedAndDeselected",
     [](wxShape& a) {
         a.Select(true, nullptr);
         return a.GetDrawnExtent();
     },
     [](wxShape& a, const wxBrush*) {
         a.Select(false, nullptr);
         a.SetY(200);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, PaintedBetween, ::testing::ValuesIn(kPaintedBetweenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// --- nothing left stale by a run of changes ---

// A box whose settling, once asked to, adds a box far away to its diagram
// (only shapes on a canvas are settled).
class SettlingBox : public wxRectangleShape
{
public:
    SettlingBox(wxDiagram& diagram, wxShape* added)
        : wxRectangleShape(40, 30), m_diagram(diagram), m_added(added)
    {
    }
    void SettleDrawing() override
    {
        if (m_adds) {
            m_diagram.AddShape(m_added);
            m_adds = false;
        }
    }
    bool m_adds = false;

private:
    wxDiagram& m_diagram;
    wxShape* m_added;
};

TEST_F(ShownCanvas, ShapesAddedBySettlingAreComparedWithTheRest)
{
    auto* far = new wxRectangleShape(10, 10);
    far->SetX(800);
    far->SetY(800);
    far->Show(true);
    auto* settling = new SettlingBox(diagram, far);
    settling->SetX(400);
    settling->SetY(100);
    settling->Show(true);
    diagram.AddShape(settling);
    diagram.NoteShown();
    settling->m_adds = true;
    const ShapeDrawArea changed = diagram.TakeChanges();
    EXPECT_TRUE(changed.Meets(Box(800, 800, 801, 801))) << "the added box is new";
    EXPECT_FALSE(changed.Meets(Box(100, 100, 101, 101)));
    EXPECT_TRUE(diagram.TakeChanges().IsEmpty());
    // Taken off again: where it was.
    diagram.RemoveShape(far);
    EXPECT_TRUE(diagram.TakeChanges().Meets(Box(800, 800, 801, 801)));
    delete far;
}

// A seeded run of changes a user makes to shapes (moving, sizing, selecting
// with handles, pens, fills, texts, shadows, hiding, bending a line,
// placing handles again, scrolling the window), then each undone and
// redone. After every step the whole diagram is drawn into a picture: every
// pixel the window shows that differs from the picture before the step must
// lie where the diagram says it changed, or the window would go on showing
// it as it was. What lies beyond the window is painted when it comes into
// view.
class StaleFreeRun : public ShownCanvas, public ::testing::WithParamInterface<unsigned>
{
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 520;

    struct Step
    {
        std::string name;
        std::function<void()> apply;
        std::function<void()> revert;
    };

    wxImage Picture()
    {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            diagram.Redraw(dc);
        }
        return bitmap.ConvertToImage();
    }

    // The pixels of the window that changed but lie outside what the
    // diagram reports, as the first one found and how many.
    std::string Stale(const wxImage& before, const wxImage& after, const ShapeDrawArea& changed)
    {
        int missed = 0;
        std::string first;
        const unsigned char* a = before.GetData();
        const unsigned char* b = after.GetData();
        // The diagram's pixels the window shows (the pictures are at scale 1).
        const wxPoint origin = canvas->CalcUnscrolledPosition(wxPoint(0, 0));
        const wxSize size = canvas->GetClientSize();
        const int left = std::max(0, origin.x);
        const int top = std::max(0, origin.y);
        const int right = std::min(kWidth, origin.x + size.x);
        const int bottom = std::min(kHeight, origin.y + size.y);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const size_t at = 3 * (static_cast<size_t>(y) * kWidth + x);
                if (a[at] == b[at] && a[at + 1] == b[at + 1] && a[at + 2] == b[at + 2])
                    continue;
                if (changed.Meets(Box(x, y, x + 1, y + 1)))
                    continue;
                if (missed++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return missed == 0 ? std::string() : std::to_string(missed) + " pixels, first at " + first;
    }

    // A change picked at random, with what undoes it.
    Step RandomStep(std::mt19937& random)
    {
        const std::vector<wxShape*> shapes(diagram.GetShapeList()->begin(),
                                           diagram.GetShapeList()->end());
        std::vector<wxShape*> owners;
        for (wxShape* shape : shapes)
            if (!dynamic_cast<wxControlPoint*>(shape))
                owners.push_back(shape);
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        const char* names[] = {"A", "B", "C"};
        const int which = pick(3);
        wxShape* box = boxes[names[which]];
        wxShape* any = owners[pick(static_cast<int>(owners.size()))];
        wxLineShape* line = pick(2) == 0 ? down : up;
        const std::string on = std::string(" of ") + names[which];
        switch (pick(12)) {
        case 0: {
            const double x = box->GetX();
            const double y = box->GetY();
            const double toX = 60 + pick(480);
            const double toY = 60 + pick(380);
            auto place = [box](double atX, double atY) {
                box->SetX(atX);
                box->SetY(atY);
            };
            return {"move" + on, [=] { place(toX, toY); }, [=] { place(x, y); }};
        }
        case 1: {
            double width = 0;
            double height = 0;
            box->GetBoundingBoxMin(&width, &height);
            const double toWidth = 20 + pick(80);
            const double toHeight = 20 + pick(60);
            return {"size" + on, [=] { box->SetSize(toWidth, toHeight); },
                    [=] { box->SetSize(width, height); }};
        }
        case 2: {
            const bool was = any->Selected();
            return {"select", [=] { any->Select(!was); }, [=] { any->Select(was); }};
        }
        case 3: {
            const wxPen* pen = any->GetPen();
            const wxColour colours[] = {*wxBLACK, *wxRED, *wxBLUE};
            const wxPen* to = wxThePenList->FindOrCreatePen(colours[pick(3)], 1 + pick(4));
            return {"pen", [=] { any->SetPen(to); }, [=] { any->SetPen(pen); }};
        }
        case 4: {
            const wxBrush* brush = box->GetBrush();
            const wxBrush* fills[] = {wxWHITE_BRUSH, wxRED_BRUSH, wxCYAN_BRUSH};
            const wxBrush* to = fills[pick(3)];
            return {"fill" + on, [=] { box->SetBrush(to); }, [=] { box->SetBrush(brush); }};
        }
        case 5: {
            const wxShapeTextLines& lines = box->GetRegion(0)->GetFormattedText();
            const bool had = !lines.empty();
            const wxString text = had ? lines.front().GetText() : wxString();
            const wxString texts[] = {"a", "b", "text", "a wider text"};
            const wxString to = texts[pick(4)];
            auto put = [box](bool some, const wxString& with) {
                if (some)
                    box->AddText(with);
                else
                    box->ClearText();
            };
            return {"text" + on, [=] { put(true, to); }, [=] { put(had, text); }};
        }
        case 6: {
            const int mode = box->GetShadowMode();
            const int to = mode == 0 ? 2 : 0;
            return {"shadow" + on, [=] { box->SetShadowMode(to); },
                    [=] { box->SetShadowMode(mode); }};
        }
        case 7: {
            const bool shown = any->IsShown();
            return {"show", [=] { any->Show(!shown); }, [=] { any->Show(shown); }};
        }
        case 8: {
            const wxRealPoint end = line->GetLineControlPoints()->back();
            const wxRealPoint to(40 + pick(560), 200 + pick(280));
            return {"bend a line", [=] { line->GetLineControlPoints()->back() = to; },
                    [=] { line->GetLineControlPoints()->back() = end; }};
        }
        case 9: {
            // A formatted line given another text where it stands, as
            // shapes that rebuild their compartments do.
            wxShapeTextLines& lines = box->GetRegion(0)->GetFormattedText();
            if (lines.empty())
                box->AddText("a");
            const wxString text = lines.front().GetText();
            const wxString texts[] = {"b", "c", "text", "a wider text"};
            const wxString to = texts[pick(4)];
            return {"line text" + on, [=] { box->GetRegion(0)->GetFormattedText().front().SetText(to); },
                    [=] { box->GetRegion(0)->GetFormattedText().front().SetText(text); }};
        }
        case 10: {
            // The window scrolled: what comes into view is painted as it is.
            int fromX = 0;
            int fromY = 0;
            canvas->GetViewStart(&fromX, &fromY);
            const int toX = pick(8);
            const int toY = pick(8);
            return {"scroll", [=, this] { ScrollTo(toX, toY); },
                    [=, this] { ScrollTo(fromX, fromY); }};
        }
        default: {
            // Handles placed again beside the shape as it is now.
            return {"handles placed", [=] { any->ResetControlPoints(); },
                    [=] { any->ResetControlPoints(); }};
        }
        }
    }

    void ScrollTo(int x, int y)
    {
        canvas->Scroll(x, y);
        for (int i = 0; i < 3; ++i) {
            canvas->Update();
            wxTheApp->Yield(true);
        }
    }

    // Runs the change and checks what it reports against the pictures.
    void Check(const std::string& what, const std::function<void()>& change, wxImage& before)
    {
        change();
        const ShapeDrawArea changed = diagram.TakeChanges();
        const wxImage after = Picture();
        EXPECT_EQ(Stale(before, after, changed), "") << what;
        before = after;
    }
};

TEST_P(StaleFreeRun, EveryChangedPixelIsRepaintedThroughUndoAndRedo)
{
    std::mt19937 random(GetParam());
    diagram.NoteShown();
    wxImage before = Picture();
    std::vector<Step> steps;
    for (int n = 0; n < 40; ++n) {
        steps.push_back(RandomStep(random));
        Check("step " + std::to_string(n) + ": " + steps.back().name, steps.back().apply, before);
    }
    for (size_t n = steps.size(); n-- > 0;)
        Check("undo of step " + std::to_string(n) + ": " + steps[n].name, steps[n].revert, before);
    for (size_t n = 0; n < steps.size(); ++n)
        Check("redo of step " + std::to_string(n) + ": " + steps[n].name, steps[n].apply, before);
    // Deselected before the fixture goes, handles and all.
    for (wxShape* shape : std::vector<wxShape*>(diagram.GetShapeList()->begin(),
                                                diagram.GetShapeList()->end()))
        if (diagram.ContainsShape(shape) && shape->Selected())
            shape->Select(false);
}

// Select All and its undoing, as the diagram window runs them: shapes picked
// at random selected and deselected in bulk while the canvas holds its
// drawing (handles made and deleted without drawing or erasing one by one),
// with the selected boxes resized in between, so their handles stand where
// the boxes were. The window then repaints only what the diagram reports.
TEST_P(StaleFreeRun, BulkSelectionWhileTheCanvasHoldsItsDrawingLeavesNoHandleBehind)
{
    std::mt19937 random(GetParam());
    diagram.NoteShown();
    wxImage before = Picture();
    std::vector<wxShape*> picked;
    for (wxShape* shape : *diagram.GetShapeList())
        if (std::uniform_int_distribution<int>(0, 2)(random) != 0)
            picked.push_back(shape);
    auto inBulk = [&](bool select) {
        return [&, select] {
            wxShapeCanvas::DrawingHold hold(*canvas);
            ShapeCanvasDC dc(canvas);
            for (wxShape* shape : picked)
                shape->Select(select, &dc);
        };
    };
    Check("select in bulk", inBulk(true), before);
    for (const char* name : {"A", "B", "C"}) {
        wxShape* box = boxes[name];
        const double width = 20 + std::uniform_int_distribution<int>(0, 80)(random);
        Check(std::string("size of ") + name, [=] { box->SetSize(width, width / 2); }, before);
    }
    Check("deselect in bulk", inBulk(false), before);
    EXPECT_TRUE(diagram.ControlPoints().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, StaleFreeRun, ::testing::Values(1u, 7u, 2024u, 90210u));
