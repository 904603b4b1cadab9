// The diagram and its canvas: the shape list, line jumps, painting, and
// scripted mouse events turned into handler calls, with the drag feedback
// gone once a gesture ends.

#include "ShapeTestSupport.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeFeedbackLayer.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxLineCrossing.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using shapetest::Held;
using shapetest::PushRecorder;
using shapetest::SendMouse;

using Calls = std::vector<std::string>;

// --- The shape list -----------------------------------------------------------

TEST(DiagramShapes, AddInsertRemoveAndFind)
{
    // The shapes are created with new and handed to the diagram, and DeleteAllShapes frees them at
    // the end. Two ids differ only in case, to show that the search tells them apart.
    wxDiagram diagram;
    auto* a = new wxRectangleShape(10, 10);
    auto* b = new wxRectangleShape(10, 10);
    auto* c = new wxRectangleShape(10, 10);
    a->SetId("kv:a");
    b->SetId("");
    c->SetId("kv:A");
    diagram.AddShape(a);
    diagram.AddShape(c);
    // The second argument names the shape to follow, so b lands between a and c although it is
    // added last.
    diagram.AddShape(b, a);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{a, b, c}));
    // Adding a shape that is already there neither moves it nor changes it.
    diagram.AddShape(a, c);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{a, b, c}));
    // RemoveShape only takes the shape out of the list; b stays alive and can be inserted again,
    // this time at the front.
    diagram.RemoveShape(b);
    diagram.InsertShape(b);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{b, a, c}));
    EXPECT_EQ(diagram.FindShape("kv:A"), c);
    EXPECT_EQ(diagram.FindShape("kv:a"), a);
    EXPECT_EQ(diagram.FindShape(""), b);
    // The beginning of an id is not enough for a match.
    EXPECT_EQ(diagram.FindShape("kv:"), nullptr);
    diagram.DeleteAllShapes();
    EXPECT_EQ(diagram.GetCount(), 0);
}

// The index from shape to list place must agree with the list after every
// kind of change, or a later removal would erase the wrong node.
TEST(DiagramShapes, IndexFollowsEveryChangeOfTheList)
{
    // The unique_ptrs own the shapes here, so the test may only use RemoveAllShapes.
    // DeleteAllShapes would free them a second time.
    wxDiagram diagram;
    std::vector<std::unique_ptr<wxRectangleShape>> owned;
    // The order index plays no part in adding or inserting; only the sort further down reads it.
    auto make = [&](int order) {
        owned.push_back(std::make_unique<wxRectangleShape>(10, 10));
        owned.back()->SetOrderIndex(order);
        return owned.back().get();
    };
    wxShape* a = make(3);
    wxShape* b = make(1);
    wxShape* c = make(2);
    wxShape* d = make(0);
    wxShape* absent = make(9);

    diagram.AddShape(a);
    diagram.AddShape(b);
    diagram.AddShape(c, a);     // after a, before b
    diagram.AddShape(d, absent); // not listed: at the end
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{a, c, b, d}));
    diagram.InsertShape(a); // already listed: stays where it is
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{a, c, b, d}));
    EXPECT_TRUE(diagram.ContainsShape(c));
    EXPECT_FALSE(diagram.ContainsShape(absent));

    // Taking out a shape from the middle shifts the places of those behind it. Adding c after b
    // next would go wrong if b's remembered place were stale.
    diagram.RemoveShape(c);
    diagram.RemoveShape(c); // a second removal changes nothing
    diagram.RemoveShape(absent);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{a, b, d}));
    EXPECT_FALSE(diagram.ContainsShape(c));
    diagram.AddShape(c, b);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{a, b, c, d}));

    // Sorting reorders the drawing order; each shape is still found at its
    // new place, so removing and adding after it land where expected.
    diagram.SortShapes([](const wxShape* x, const wxShape* y) {
        return x->GetOrderIndex() < y->GetOrderIndex();
    });
    // The indexes are d 0, b 1, c 2 and a 3.
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{d, b, c, a}));
    diagram.RemoveShape(b);
    // absent is listed for the first time here, straight after d. That needs d's place as it is
    // after both the sort and the removal of b.
    diagram.AddShape(absent, d);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{d, absent, c, a}));
    diagram.InsertShape(b);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{b, d, absent, c, a}));

    diagram.RemoveAllShapes();
    EXPECT_EQ(diagram.GetCount(), 0);
    EXPECT_FALSE(diagram.ContainsShape(a));
    // After clearing, the same shapes can be listed again without duplicates.
    diagram.AddShape(a);
    diagram.AddShape(a);
    diagram.InsertShape(c);
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{c, a}));
    // The list is emptied before the owning vector destroys the shapes, so the diagram holds no
    // pointer to a dead shape.
    diagram.RemoveAllShapes();
}

// A shape deleted while still listed takes itself out of the diagram; one
// deleted after its removal leaves the others alone.
TEST(DiagramShapes, DeletedShapeLeavesTheList)
{
    wxDiagram diagram;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas");
    // The canvas is a child window of the frame, so destroying the frame at the end also destroys
    // the canvas.
    auto* canvas = new wxShapeCanvas(frame);
    canvas->SetDiagram(&diagram);
    diagram.SetCanvas(canvas);
    auto* kept = new wxRectangleShape(10, 10);
    auto* listed = new wxRectangleShape(10, 10);
    auto* removed = new wxRectangleShape(10, 10);
    for (wxShape* shape : {static_cast<wxShape*>(kept), static_cast<wxShape*>(listed),
                           static_cast<wxShape*>(removed)})
        diagram.AddShape(shape);
    delete listed;
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{kept, removed}));
    // Removed first and deleted afterwards: the destructor then meets a diagram that no longer
    // lists the shape, and kept must stay untouched.
    diagram.RemoveShape(removed);
    delete removed;
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{kept}));
    diagram.DeleteAllShapes();
    EXPECT_EQ(diagram.GetCount(), 0);
    frame->Destroy();
}

// The program-wide selection holds exactly the shapes whose flag is on, also
// across label shapes (which refuse selection) and deleted shapes; every
// change to it or to a shape list counts, and asking again without a change
// counts nothing.
TEST(SelectedShapeSet, FollowsSelectingDeselectingDeletingAndListChanges)
{
    // The selection is shared by the whole program and may hold shapes of other tests. This looks
    // only at the shapes passed in and returns them in the order given, whatever the order of the
    // set.
    auto selectedHere = [](std::initializer_list<wxShape*> shapes) {
        std::vector<wxShape*> found;
        for (wxShape* shape : shapes)
            if (SelectedShapes().count(shape))
                found.push_back(shape);
        return found;
    };
    wxDiagram diagram;
    auto* a = new wxRectangleShape(10, 10);
    auto* b = new wxRectangleShape(10, 10);
    auto* label = new wxLabelShape;
    diagram.AddShape(a);
    diagram.AddShape(b);

    // The counter is read again before each step and compared with greater than, because one call
    // may count more than once. Only the steps that must change nothing ask for an equal value.
    std::uint64_t changes = ShapeSelectionChanges();
    a->Select(true);
    b->Select(true);
    label->Select(true);
    EXPECT_FALSE(label->Selected());
    EXPECT_EQ(selectedHere({a, b, label}), (std::vector<wxShape*>{a, b}));
    EXPECT_GT(ShapeSelectionChanges(), changes);

    changes = ShapeSelectionChanges();
    // Selecting a shape that is already selected, or deselecting one that is not, must leave the
    // counter alone.
    a->Select(true);
    label->Select(false);
    EXPECT_EQ(ShapeSelectionChanges(), changes);

    b->Select(false);
    EXPECT_EQ(selectedHere({a, b, label}), (std::vector<wxShape*>{a}));
    EXPECT_GT(ShapeSelectionChanges(), changes);

    changes = ShapeSelectionChanges();
    // b is not selected at this point, so the count can only come from the change of the list.
    diagram.RemoveShape(b);
    EXPECT_GT(ShapeSelectionChanges(), changes);
    changes = ShapeSelectionChanges();
    diagram.AddShape(b);
    EXPECT_GT(ShapeSelectionChanges(), changes);

    // A selected shape deleted leaves the selection.
    const wxShape* gone = a;
    // Leaving the list first and reading the counter afterwards makes sure that the next rise
    // comes from the deletion itself.
    diagram.RemoveShape(a);
    changes = ShapeSelectionChanges();
    delete a;
    // The old pointer serves only as a key to look up and is not followed. The const_cast is there
    // because the set is searched with non-const pointers.
    EXPECT_EQ(SelectedShapes().count(const_cast<wxShape*>(gone)), 0u);
    EXPECT_GT(ShapeSelectionChanges(), changes);
    // The label was not added to the diagram, so the test frees it itself.
    delete label;
    diagram.DeleteAllShapes();
}

// The remembering cast gives what dynamic_cast gives, asked again and again,
// also for a base that does not start the object and for classes that are
// not of the kind.
TEST(KindCast, AgreesWithDynamicCastOnEveryAsking)
{
    struct First
    {
        virtual ~First() = default;
        int first = 1;
    };
    struct Second
    {
        virtual ~Second() = default;
        int second = 2;
    };
    // Second is not the first base, so a Second pointer into a Both differs from the First pointer
    // to the same object. A cast that remembers its answers must apply that shift and cannot hand
    // back the address it was given.
    struct Both : First, Second
    {
        int both = 3;
    };
    struct OnlyFirst : First
    {
    };
    struct MoreBoth : Both
    {
        double more = 4.0;
    };
    Both both;
    OnlyFirst onlyFirst;
    MoreBoth moreBoth;
    // Each object appears twice and the list is walked three times, with the classes alternating.
    // First askings and repeated ones are both covered, and an answer kept for one class would
    // show up if it were given for another.
    const std::vector<First*> objects{&both, &onlyFirst, &moreBoth, &both, &onlyFirst, &moreBoth};
    for (int round = 0; round < 3; ++round)
        for (First* object : objects) {
            EXPECT_EQ(KindCast<Second>(object), dynamic_cast<Second*>(object));
            EXPECT_EQ(KindCast<Both>(object), dynamic_cast<Both*>(object));
            const First* constant = object;
            EXPECT_EQ(KindCast<const Second>(constant), dynamic_cast<const Second*>(constant));
        }
    ASSERT_NE(KindCast<Second>(static_cast<First*>(&both)), nullptr);
    // Reading the member proves that the pointer was shifted; without the shift this would read
    // part of First.
    EXPECT_EQ(KindCast<Second>(static_cast<First*>(&both))->second, 2);
    EXPECT_EQ(KindCast<Second>(static_cast<First*>(nullptr)), nullptr);
}

TEST(DiagramShapes, DeleteAllLeavesChildrenToTheirParent)
{
    wxDiagram diagram;
    auto* parent = new wxRectangleShape(10, 10);
    // The children are local objects, so the test could not survive a DeleteAllShapes that deleted
    // them. They must be linked both ways, from child to parent and from parent to child.
    wxRectangleShape first(5, 5);
    wxRectangleShape second(5, 5);
    for (wxShape* child : {static_cast<wxShape*>(&first), static_cast<wxShape*>(&second)}) {
        child->SetParent(parent);
        parent->GetChildren().push_back(child);
    }
    diagram.AddShape(parent);
    diagram.AddShape(&first);
    diagram.AddShape(&second);
    diagram.DeleteAllShapes();
    EXPECT_EQ(*diagram.GetShapeList(), (wxShapeList{&first, &second}));
    // The deleted parent let go of its children.
    EXPECT_EQ(first.GetParent(), nullptr);
    // The children are still listed and live on the stack, so they are only removed here, not
    // deleted.
    diagram.RemoveAllShapes();
}

// A shape that adds a label shape to the diagram the first time it is drawn.
class LabelAddingShape : public wxRectangleShape
{
public:
    LabelAddingShape(wxDiagram& diagram) : wxRectangleShape(10, 10), m_diagram(diagram) {}
    // The label enters the list while Redraw is walking it, directly behind the shape being drawn.
    // The check on m_label keeps a second drawing from adding another one. The diagram owns the
    // label from then on.
    void OnDraw(wxDC& dc) override
    {
        ++draws;
        if (!m_label) {
            m_label = new wxRectangleShape(4, 4);
            m_label->Show(true);
            m_diagram.AddShape(m_label, this);
        }
        wxRectangleShape::OnDraw(dc);
    }
    int draws = 0;
    wxShape* m_label = nullptr;

private:
    wxDiagram& m_diagram;
};

TEST(DiagramRedraw, ShapeAddingLabelsWhileDrawnKeepsTheWalk)
{
    wxDiagram diagram;
    auto* first = new LabelAddingShape(diagram);
    auto* last = new wxRectangleShape(10, 10);
    first->Show(true);
    last->Show(true);
    diagram.AddShape(first);
    diagram.AddShape(last);
    ShapeRecordingDC dc;
    diagram.Redraw(dc);
    // A walk that started over after the insertion would draw the first shape twice; one that lost
    // its place would miss the last shape. The new label is drawn in the same pass.
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(diagram.GetCount(), 3);
    // Three rectangles: the shape, its new label and the last shape.
    int rectangles = 0;
    // Each comparison adds 1 for a rectangle and 0 for other operations.
    for (const ShapeDrawOp& op : dc.Ops())
        rectangles += op.kind == ShapeDrawOp::Kind::Rectangle;
    EXPECT_EQ(rectangles, 3);
    diagram.DeleteAllShapes();
}

// --- Line jumps ------------------------------------------------------------------

class LineJumps : public ::testing::Test
{
protected:
    // The diagram owns the lines that AddLine creates, and they are freed here while the members
    // are still alive.
    ~LineJumps() override { m_diagram.DeleteAllShapes(); }

    wxLineShape* AddLine(std::initializer_list<wxRealPoint> points)
    {
        auto* line = new wxLineShape;
        // The list is created at its full length first and then overwritten point by point, so it
        // must have exactly as many entries as there are points.
        line->MakeLineControlPoints(static_cast<int>(points.size()));
        auto it = line->GetLineControlPoints()->begin();
        for (const wxRealPoint& p : points)
            *it++ = p;
        m_diagram.AddShape(line);
        return line;
    }

    wxDiagram m_diagram;
    wxLineCrossings m_crossings;
};

TEST_F(LineJumps, CrossingIsRecordedFromBothSides)
{
    wxLineShape* across = AddLine({{0, 50}, {100, 50}});
    wxLineShape* down = AddLine({{50, 0}, {50, 100}});
    FindLineJumps(m_crossings, m_diagram);
    const auto& found = m_crossings.GetCrossings();
    // One crossing point gives two entries, one with each line in the first place. The entries
    // follow the order of the lines in the diagram.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->m_lineShape1, across);
    EXPECT_EQ(found[0]->m_lineShape2, down);
    EXPECT_EQ(found[0]->m_intersect, wxRealPoint(50, 50));
    EXPECT_EQ(found[1]->m_lineShape1, down);

    ShapeRecordingDC dc;
    DrawLineJumps(m_crossings, m_diagram, dc, true);
    // Each entry draws an arc and then a line, so two entries make four operations.
    ASSERT_EQ(dc.Ops().size(), 4u);
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Arc);
    // The arc runs from 4 units along the segment to 4 units back.
    EXPECT_EQ(dc.Ops()[0].points, (std::vector<wxPoint>{{54, 50}, {46, 50}, {50, 50}}));
    EXPECT_EQ(dc.Ops()[0].pen.GetColour(), *wxBLACK);
    EXPECT_EQ(dc.Ops()[1].kind, ShapeDrawOp::Kind::Line);
    EXPECT_EQ(dc.Ops()[1].pen.GetColour(), *wxWHITE);
}

TEST_F(LineJumps, TouchingEndsShortLinesAndExclusionGiveNone)
{
    // The first two lines meet at their ends in (50, 50), which does not count as a crossing. A
    // line with one point and a line without a point list have no segment and must be passed over.
    AddLine({{0, 0}, {50, 50}});
    AddLine({{50, 50}, {100, 0}});
    AddLine({{0, 20}});
    m_diagram.AddShape(new wxLineShape); // no point list at all
    FindLineJumps(m_crossings, m_diagram);
    EXPECT_TRUE(m_crossings.GetCrossings().empty());

    AddLine({{0, 10}, {100, 10}});
    FindLineJumps(m_crossings, m_diagram);
    // The level line crosses the slanting ones at (10, 10) and (90, 10), and each crossing is
    // recorded from both sides. The earlier result is replaced by each search, not added to.
    EXPECT_EQ(m_crossings.GetCrossings().size(), 4u);
    // Near the start of the crossed segment (0, 0) only the crossings over
    // the first line are left out.
    const wxRealPoint exclusion(1, 2);
    // (1, 2) is within 3 of (0, 0), so the level line's jump over the first line is dropped. The
    // opposite entry has (0, 10) as the crossed segment's start, which is 8 away in y, and stays:
    // 4 - 1 = 3.
    FindLineJumps(m_crossings, m_diagram, &exclusion);
    ASSERT_EQ(m_crossings.GetCrossings().size(), 3u);
    for (const auto& crossing : m_crossings.GetCrossings())
        EXPECT_NE(crossing->m_pt3, wxRealPoint(0, 0));
}

TEST_F(LineJumps, SelfCrossingLineCountsToo)
{
    // The first and the third segment cross at (50, 50) and give two entries, both naming the same
    // line twice. Neighbouring segments only share an end and add nothing.
    AddLine({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
    FindLineJumps(m_crossings, m_diagram);
    EXPECT_EQ(m_crossings.GetCrossings().size(), 2u);
}

// The crossings testing every segment against every segment gives, in the
// order of the lines and their segments.
std::vector<wxLineCrossing> EveryPairCrossings(wxDiagram& diagram, const wxRealPoint* exclusion)
{
    struct Stretch
    {
        wxRealPoint start;
        wxRealPoint end;
        wxLineShape* line;
    };
    std::vector<Stretch> stretches;
    for (wxShape* shape : *diagram.GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape); line && line->GetLineControlPoints()) {
            const std::vector<wxRealPoint> points(line->GetLineControlPoints()->begin(),
                                                  line->GetLineControlPoints()->end());
            // Starting at 1 pairs each point with the one before it. A line with a single point
            // yields no stretch.
            for (size_t i = 1; i < points.size(); ++i)
                stretches.push_back(Stretch{points[i - 1], points[i], line});
        }
    std::vector<wxLineCrossing> found;
    // The outer loop runs over the crossing segment, the inner one over the crossed segment. This
    // fixes the order of the result, which the test compares entry by entry.
    for (const Stretch& a : stretches)
        for (const Stretch& b : stretches) {
            // Both ratios begin at 1, a value that the test below does not accept as a crossing.
            double ratio1 = 1.0;
            double ratio2 = 1.0;
            oglCheckLineIntersection(a.start.x, a.start.y, a.end.x, a.end.y, b.start.x, b.start.y,
                                     b.end.x, b.end.y, &ratio1, &ratio2);
            // Written as a negation so that a ratio that is not a number is skipped too: both
            // comparisons are then false. A ratio of 1, the far end of the segment, is left out as
            // well.
            if (!(ratio1 < 1.0 && ratio1 > -1.0))
                continue;
            // Only the ends of the crossed segment are compared with the excluded point, so a
            // crossing can be dropped from one side and kept from the other. Both coordinates must
            // be near.
            const auto near = [&](const wxRealPoint& p) {
                return exclusion && oglRoughlyEqual(exclusion->x, p.x, 3.0) &&
                       oglRoughlyEqual(exclusion->y, p.y, 3.0);
            };
            if (near(b.start) || near(b.end))
                continue;
            wxLineCrossing crossing;
            crossing.m_pt1 = a.start;
            crossing.m_pt2 = a.end;
            crossing.m_pt3 = b.start;
            crossing.m_pt4 = b.end;
            // The ratio is the share of the way along the crossing segment; for (0, 50) to (100,
            // 50) a ratio of 0.5 gives (50, 50).
            crossing.m_intersect = wxRealPoint(a.start.x + (a.end.x - a.start.x) * ratio1,
                                               a.start.y + (a.end.y - a.start.y) * ratio1);
            crossing.m_lineShape1 = a.line;
            crossing.m_lineShape2 = b.line;
            found.push_back(crossing);
        }
    return found;
}

// Seeded random diagrams of every make the jumps are asked of: many short
// lines close together, long straight lines across a wide diagram (a
// sequence diagram's messages), lines far apart, lines with points that are
// no number, and bends that touch. The crossings found must be the ones
// testing every pair finds, in the same order.
TEST_F(LineJumps, SameCrossingsAsTestingEveryPair)
{
    struct Case
    {
        const char* name;
        int lines;
        double extent;
        double longShare; // the share of lines across the whole extent
        bool oddPoints;
    };
    const Case cases[] = {
        {"dense", 300, 400.0, 0.0, false},
        {"wide with long lines", 400, 60000.0, 0.3, false},
        {"far apart", 200, 1e12, 0.1, false},
        {"odd points", 200, 2000.0, 0.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty diagram, so the expected crossings come from its own
        // lines alone.
        m_diagram.DeleteAllShapes();
        // The start value depends only on the number of lines, so every run builds the same
        // diagrams and a failure can be repeated.
        std::uint64_t state = 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(c.lines);
        // The state wraps around at 64 bits. Its upper 53 bits, divided by 2 to the power of 53,
        // give a double from 0 up to but not including 1.
        const auto next = [&state] {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
        };
        // Points on a grid of 10 units, so that ends meet and lines overlap.
        const auto coordinate = [&](double extent) { return std::round(next() * extent / 10.0) * 10.0; };
        std::vector<wxRealPoint> previousEnds;
        for (int n = 0; n < c.lines; ++n) {
            const bool across = next() < c.longShare;
            // Two, three or four points: the product lies below 3 and is cut to 0, 1 or 2.
            const int count = 2 + static_cast<int>(next() * 3.0);
            std::vector<wxRealPoint> points(static_cast<size_t>(count));
            wxRealPoint at(coordinate(c.extent), coordinate(c.extent));
            // About one line in five starts where an earlier one ended, which produces touching
            // ends that must not count as crossings.
            if (!previousEnds.empty() && next() < 0.2)
                at = previousEnds[static_cast<size_t>(next() * previousEnds.size()) %
                                  previousEnds.size()];
            for (int i = 0; i < count; ++i) {
                points[i] = at;
                const double reach = across ? c.extent : 60.0;
                if (next() < 0.5)
                    at.x += std::round((next() - 0.5) * reach / 5.0) * 10.0;
                else
                    at.y += std::round((next() - 0.5) * reach / 5.0) * 10.0;
                // Without this extra shift in x of up to 30 units each segment would be level or
                // upright. With it, some of them slant.
                if (next() < 0.3)
                    at.x += std::round((next() - 0.5) * 6.0) * 10.0;
            }
            // The bad end is also kept in previousEnds, so a later line may start from it and
            // carry the value on through all its points.
            if (c.oddPoints && next() < 0.1)
                points[count - 1] = wxRealPoint(std::nan(""), 5.0);
            if (c.oddPoints && next() < 0.05)
                points[0] = wxRealPoint(std::numeric_limits<double>::infinity(), 5.0);
            previousEnds.push_back(points[count - 1]);
            auto* line = new wxLineShape;
            line->MakeLineControlPoints(count);
            std::copy(points.begin(), points.end(), line->GetLineControlPoints()->begin());
            m_diagram.AddShape(line);
        }
        // The excluded point is the end of one of the generated lines, because a point chosen
        // freely would seldom lie near any segment's end.
        const wxRealPoint exclusion = previousEnds[previousEnds.size() / 2];
        for (const wxRealPoint* excluded : {static_cast<const wxRealPoint*>(nullptr), &exclusion}) {
            FindLineJumps(m_crossings, m_diagram, excluded);
            const std::vector<wxLineCrossing> expected = EveryPairCrossings(m_diagram, excluded);
            const auto& found = m_crossings.GetCrossings();
            // The loop below indexes both lists, so a difference in length has to stop the test
            // here.
            ASSERT_EQ(found.size(), expected.size());
            // Two empty lists would agree without proving anything.
            EXPECT_FALSE(expected.empty());
            for (size_t i = 0; i < found.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(found[i]->m_lineShape1, expected[i].m_lineShape1);
                EXPECT_EQ(found[i]->m_lineShape2, expected[i].m_lineShape2);
                EXPECT_EQ(found[i]->m_pt1, expected[i].m_pt1);
                EXPECT_EQ(found[i]->m_pt2, expected[i].m_pt2);
                EXPECT_EQ(found[i]->m_pt3, expected[i].m_pt3);
                EXPECT_EQ(found[i]->m_pt4, expected[i].m_pt4);
                EXPECT_EQ(found[i]->m_intersect, expected[i].m_intersect);
            }
        }
    }
}

// --- The canvas ---------------------------------------------------------------------

// A canvas that writes down its own canvas-level calls.
class RecordingCanvas : public wxShapeCanvas
{
public:
    RecordingCanvas(wxWindow* parent) : wxShapeCanvas(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300)) {}
    Calls calls;

    void Log(const char* name, double x, double y, int keys)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)) + ",k" + std::to_string(keys) + ")");
    }
    // The overrides only log and do not call the base class, so a click on the empty canvas has no
    // effect beyond its entry in calls.
    void OnLeftClick(double x, double y, int keys) override { Log("CanvasLeftClick", x, y, keys); }
    void OnLeftDoubleClick(double x, double y, int keys) override
    {
        Log("CanvasLeftDoubleClick", x, y, keys);
    }
    void OnRightClick(double x, double y, int keys) override { Log("CanvasRightClick", x, y, keys); }
    void OnBeginDragLeft(double x, double y, int keys) override
    {
        Log("CanvasBeginDragLeft", x, y, keys);
        // A rubber band from the start, drawn inverted.
        m_startX = x;
        m_startY = y;
        // The first band has no width or height, but it is still a recorded figure. The canvas's
        // next call to OnDragLeft draws it again at the same point and so takes it away.
        DrawBand(x, y);
    }
    // Erasing and drawing are the same act with an inverting pen, so the flag matters only for the
    // log.
    void OnDragLeft(bool draw, double x, double y, int keys) override
    {
        Log(draw ? "CanvasDragLeft+" : "CanvasDragLeft-", x, y, keys);
        DrawBand(x, y);
    }
    // No band is drawn here: the canvas has already called OnDragLeft for the last position to
    // take it away, and another drawing would leave a band behind.
    void OnEndDragLeft(double x, double y, int keys) override
    {
        Log("CanvasEndDragLeft", x, y, keys);
    }
    void OnCancelDragLeft(double x, double y, int keys) override
    {
        Log("CanvasCancelDragLeft", x, y, keys);
    }
    void OnBeginDragRight(double x, double y, int keys) override
    {
        Log("CanvasBeginDragRight", x, y, keys);
    }
    void OnEndDragRight(double x, double y, int keys) override
    {
        Log("CanvasEndDragRight", x, y, keys);
    }

private:
    // The rectangle runs from the drag's start to the pointer, so its size is negative when the
    // pointer goes left or up. Drawing and erasing must use the same coordinates, or the figures
    // would not match and both would remain.
    void DrawBand(double x, double y)
    {
        ShapeCanvasDCForTests dc(this);
        dc.SetLogicalFunction(wxINVERT);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(static_cast<int>(m_startX), static_cast<int>(m_startY),
                         static_cast<int>(x - m_startX), static_cast<int>(y - m_startY));
    }
    // Records into the canvas's own feedback layer, which lets the tests ask that layer whether
    // the band has been taken away.
    struct ShapeCanvasDCForTests : ShapeRecordingDC
    {
        explicit ShapeCanvasDCForTests(wxShapeCanvas* canvas)
            : ShapeRecordingDC(&canvas->GetFeedbackLayer(), wxSize(400, 300))
        {
        }
    };
    double m_startX = 0;
    double m_startY = 0;
};

class CanvasMouse : public ::testing::Test
{
protected:
    // Canvas and diagram are linked both ways before the box is added through the canvas. The box
    // covers x 80 to 120 and y 90 to 110, so presses at (100, 100) hit it while (50, 50) and (300,
    // 250) are empty canvas.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "canvas");
        m_canvas = new RecordingCanvas(m_frame);
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_box = new wxRectangleShape(40, 20);
        m_box->SetX(100);
        m_box->SetY(100);
        m_box->Show(true);
        m_canvas->AddShape(m_box);
        m_recorder = PushRecorder(*m_box);
    }
    void TearDown() override
    {
        // The shapes go first, while the canvas they belong to still exists; destroying the frame
        // takes the canvas with it.
        m_diagram.DeleteAllShapes();
        m_frame->Destroy();
    }

    void Down(int x, int y, Held held = Held()) { SendMouse(*m_canvas, wxEVT_LEFT_DOWN, x, y, held); }
    // A move reports the left button as held unless told otherwise, because in these tests it
    // stands for dragging.
    void Move(int x, int y, Held held = Held{true})
    {
        SendMouse(*m_canvas, wxEVT_MOTION, x, y, held);
    }
    void Up(int x, int y, Held held = Held()) { SendMouse(*m_canvas, wxEVT_LEFT_UP, x, y, held); }
    bool FeedbackEmpty() { return m_canvas->GetFeedbackLayer().IsEmpty(); }

    wxFrame* m_frame = nullptr;
    RecordingCanvas* m_canvas = nullptr;
    wxDiagram m_diagram;
    wxRectangleShape* m_box = nullptr;
    shapetest::RecordingHandler* m_recorder = nullptr;
};

// Drawing a kept figure again takes it away, whatever its pen; the rest stay
// in the order they were drawn, through long runs of figures drawn and taken
// away as a drag of many outlines makes them.
TEST(FeedbackFigures, DrawingAgainTakesTheFigureAway)
{
    ShapeFeedbackLayer layer;
    struct Kept
    {
        int figure;
        int pen;
    };
    // A plain model of what the layer should hold: the figures in drawing order, each with the pen
    // it was drawn with.
    std::vector<Kept> expected;
    // The first point holds the number's last digit in x and the rest in y, so different numbers
    // give different figures. The pen only sets the colour and width and is no part of the
    // identity.
    auto figure = [](int which, int pen) {
        ShapeDrawOp op;
        op.kind = which % 3 == 0 ? ShapeDrawOp::Kind::Rectangle : ShapeDrawOp::Kind::Lines;
        op.points = {wxPoint(which % 10, which / 10), wxPoint(which % 10 + 5, 40)};
        if (which % 5 == 4)
            op.text = wxString::Format("t%d", which / 5);
        op.size = wxSize(3, 4);
        op.pen = wxPen(*wxRED, pen);
        op.function = wxINVERT;
        return op;
    };
    // Draws on the layer and applies the same rule to the model: a figure that is present goes,
    // whatever its pen, and an absent one is appended.
    auto draw = [&](int which, int pen) {
        layer.Record(figure(which, pen));
        auto same = std::find_if(expected.begin(), expected.end(),
                                 [&](const Kept& kept) { return kept.figure == which; });
        if (same != expected.end())
            expected.erase(same);
        else
            expected.push_back({which, pen});
    };
    // Compares order, figure and pen width. The figure is rebuilt with pen 1 whatever pen it was
    // drawn with, since SameFigureAs does not look at the pen.
    auto matches = [&] {
        const std::vector<ShapeDrawOp>& pieces = layer.Pieces();
        if (pieces.size() != expected.size())
            return false;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (!pieces[i].SameFigureAs(figure(expected[i].figure, 1)) ||
                pieces[i].pen.GetWidth() != expected[i].pen)
                return false;
        return layer.IsEmpty() == expected.empty();
    };

    // Drawn again with another pen, a figure goes; a third time it is back,
    // after the others.
    draw(7, 1);
    draw(3, 2);
    draw(7, 3);
    ASSERT_TRUE(matches());
    // Figure 7 came and went, so only figure 3 is left. Drawing 7 once more puts it behind 3 with
    // the new width of 4.
    ASSERT_EQ(layer.Pieces().size(), 1u);
    draw(7, 4);
    ASSERT_TRUE(matches());
    EXPECT_EQ(layer.Pieces().back().pen.GetWidth(), 4);

    // Many outlines drawn, taken away in order and drawn elsewhere, with
    // pseudo-random figures in between.
    unsigned seed = 12345;
    // Each round uses its own 300 numbers from 100 upwards, draws them all and takes them away
    // from the oldest on. Only the small figures mixed in can remain from one round to the next.
    for (int round = 0; round < 6; ++round) {
        for (int which = 0; which < 300; ++which)
            draw(100 + round * 300 + which, 1 + which % 5);
        for (int which = 0; which < 300; ++which) {
            draw(100 + round * 300 + which, 1);
            // Unsigned arithmetic wraps without error, so the sequence is the same on each run.
            // The figures drawn from it are 0 to 11 and cannot meet the outlines, which start at
            // 100.
            seed = seed * 1103515245u + 12345u;
            if (seed % 4 == 0)
                draw(static_cast<int>(seed / 7 % 12), 1 + static_cast<int>(seed % 3));
        }
        ASSERT_TRUE(matches()) << "round " << round;
    }
    layer.Clear();
    expected.clear();
    EXPECT_TRUE(matches());
    EXPECT_TRUE(layer.IsEmpty());
}

TEST_F(CanvasMouse, DragBeyondToleranceMovesTheShape)
{
    Down(100, 100);
    Move(103, 103); // within the tolerance of 3: nothing yet
    EXPECT_TRUE(m_recorder->calls.empty());
    EXPECT_EQ(m_canvas->GetDragState(), DragState::kLeftDown);
    // 4 units from the press exceed the tolerance, and this one move both begins the drag and
    // draws the first outline.
    Move(104, 100);
    EXPECT_FALSE(FeedbackEmpty());
    Move(110, 100);
    Move(101, 100); // back inside the tolerance: the drag goes on
    // Each move takes the old outline away before drawing the next, so one figure remains however
    // many moves there were.
    EXPECT_EQ(m_canvas->GetFeedbackLayer().Pieces().size(), 1u);
    Up(121, 100);
    // A minus call erases at the previous position and a plus call draws at the new one. The
    // release erases the outline at 101, where it was last drawn, and reports its own position 121
    // only to EndDragLeft.
    const Calls expected = {"BeginDragLeft(104,100,k0)", "DragLeft-(104,100,k0)",
                            "DragLeft+(110,100,k0)",     "DragLeft-(110,100,k0)",
                            "DragLeft+(101,100,k0)",     "DragLeft-(101,100,k0)",
                            "EndDragLeft(121,100,k0)"};
    EXPECT_EQ(m_recorder->calls, expected);
    EXPECT_TRUE(FeedbackEmpty());
    EXPECT_EQ(m_canvas->GetDragState(), DragState::kNone);
    EXPECT_FALSE(m_canvas->HasGestureCapture());
    // Moved by the pointer's way since the drag began (at 104), snapped to
    // the grid of 5: 121 - 4 = 117 -> 115.
    EXPECT_DOUBLE_EQ(m_box->GetX(), 115);
    EXPECT_DOUBLE_EQ(m_box->GetY(), 100);
}

TEST_F(CanvasMouse, SmallMovesGiveAClick)
{
    Down(100, 100);
    // Off by 2 and 3, still within the tolerance on both axes. The click is reported where the
    // button came up, not where it went down.
    Move(102, 97);
    Up(102, 97);
    EXPECT_EQ(m_recorder->calls, (Calls{"LeftClick(102,97,k0)"}));
    EXPECT_DOUBLE_EQ(m_box->GetX(), 100);
    EXPECT_TRUE(FeedbackEmpty());
}

struct KeysCase
{
    const char* name;
    Held held;
    int keys;
};

void PrintTo(const KeysCase& c, std::ostream* os)
{
    *os << c.name;
}

class CanvasKeys : public CanvasMouse, public ::testing::WithParamInterface<KeysCase>
{
};

TEST_P(CanvasKeys, ModifiersBecomeKeyBits)
{
    // Shift counts 1, control 2 and alt 4, and held keys add up: shift with alt gives 1 + 4 = 5.
    // The keys are held for both the press and the release.
    const KeysCase c = GetParam();
    Down(100, 100, c.held);
    Up(100, 100, c.held);
    EXPECT_EQ(m_recorder->calls, (Calls{"LeftClick(100,100,k" + std::to_string(c.keys) + ")"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasKeys,
    ::testing::Values(KeysCase{"None", Held{}, 0},
                      KeysCase{"Shift", Held{false, false, false, true, false, false}, 1},
                      KeysCase{"Control", Held{false, false, false, false, true, false}, 2},
                      KeysCase{"Alt", Held{false, false, false, false, false, true}, 4},
                      KeysCase{"ShiftAlt", Held{false, false, false, true, false, true}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasMouse, PressOnOneShapeReleaseOnAnotherIsNoClick)
{
    auto* other = new wxRectangleShape(40, 20);
    other->SetX(200);
    other->SetY(100);
    other->Show(true);
    m_canvas->AddShape(other);
    auto* otherRecorder = PushRecorder(*other);
    Down(100, 100);
    // Neither shape sees a click, and the gesture must still end, or the next move would be taken
    // for a drag of the first box.
    SendMouse(*m_canvas, wxEVT_LEFT_UP, 200, 100);
    EXPECT_TRUE(m_recorder->calls.empty());
    EXPECT_TRUE(otherRecorder->calls.empty());
    EXPECT_EQ(m_canvas->GetDragState(), DragState::kNone);
}

TEST_F(CanvasMouse, MiddleButtonLeavesPendingDragAlone)
{
    Down(100, 100);
    SendMouse(*m_canvas, wxEVT_MIDDLE_DOWN, 100, 100, Held{true, true});
    SendMouse(*m_canvas, wxEVT_MIDDLE_UP, 100, 100, Held{true});
    // The press of the left button is still pending after the middle click, so the following move
    // starts a drag from the original point.
    EXPECT_EQ(m_canvas->GetDragState(), DragState::kLeftDown);
    Move(110, 100);
    Up(110, 100);
    EXPECT_EQ(m_recorder->calls.front(), "BeginDragLeft(110,100,k0)");
    EXPECT_EQ(m_recorder->calls.back(), "EndDragLeft(110,100,k0)");
    EXPECT_TRUE(FeedbackEmpty());
}

TEST_F(CanvasMouse, DoubleClicksAndRightClicks)
{
    // A double click is delivered without a press before it. Points on the box go to its handler,
    // the point (300, 250) goes to the canvas.
    SendMouse(*m_canvas, wxEVT_LEFT_DCLICK, 100, 100);
    SendMouse(*m_canvas, wxEVT_LEFT_DCLICK, 300, 250);
    SendMouse(*m_canvas, wxEVT_RIGHT_DOWN, 100, 100);
    SendMouse(*m_canvas, wxEVT_RIGHT_UP, 100, 100);
    SendMouse(*m_canvas, wxEVT_RIGHT_DOWN, 300, 250);
    SendMouse(*m_canvas, wxEVT_RIGHT_UP, 300, 250);
    Down(300, 250);
    Up(300, 250);
    EXPECT_EQ(m_recorder->calls, (Calls{"LeftDoubleClick(100,100,k0)", "RightClick(100,100,k0)"}));
    EXPECT_EQ(m_canvas->calls, (Calls{"CanvasLeftDoubleClick(300,250,k0)",
                                      "CanvasRightClick(300,250,k0)", "CanvasLeftClick(300,250,k0)"}));
}

TEST_F(CanvasMouse, RightDragReachesTheShape)
{
    SendMouse(*m_canvas, wxEVT_RIGHT_DOWN, 100, 100);
    SendMouse(*m_canvas, wxEVT_MOTION, 110, 100, Held{false, false, true});
    SendMouse(*m_canvas, wxEVT_RIGHT_UP, 115, 100);
    EXPECT_EQ(m_recorder->calls,
              (Calls{"BeginDragRight(110,100,k0)", "DragRight-(110,100,k0)", "EndDragRight(115,100,k0)"}));
}

TEST_F(CanvasMouse, EmptyCanvasDragEndingAtOriginIsARealRelease)
{
    Down(50, 50);
    Move(20, 20);
    // The band has no size yet, but being recorded it already makes the layer non-empty.
    EXPECT_FALSE(FeedbackEmpty());
    Move(0, 0);
    // The point (0, 0) is a valid place to let go: it must arrive as the end of the drag and not
    // be mistaken for a missing position.
    Up(0, 0);
    const Calls expected = {"CanvasBeginDragLeft(20,20,k0)", "CanvasDragLeft-(20,20,k0)",
                            "CanvasDragLeft+(0,0,k0)", "CanvasDragLeft-(0,0,k0)",
                            "CanvasEndDragLeft(0,0,k0)"};
    EXPECT_EQ(m_canvas->calls, expected);
    EXPECT_TRUE(FeedbackEmpty());
}

TEST_F(CanvasMouse, DragStartingOnALineDragsTheCanvas)
{
    auto* line = new wxLineShape;
    line->MakeLineControlPoints(2);
    line->SetEnds(200, 200, 300, 200);
    line->Show(true);
    m_canvas->AddShape(line);
    // One unit beside the line is close enough to hit it, yet the drag goes to the canvas. It
    // begins at (260, 210), where the pointer was first seen beyond the tolerance.
    Down(250, 201);
    Move(260, 210);
    Up(262, 212);
    EXPECT_EQ(m_canvas->calls.front(), "CanvasBeginDragLeft(260,210,k0)");
    EXPECT_EQ(m_canvas->calls.back(), "CanvasEndDragLeft(262,212,k0)");
    EXPECT_TRUE(FeedbackEmpty());
}

TEST_F(CanvasMouse, BoxBeatsLineUnderThePointer)
{
    auto* line = new wxLineShape;
    line->MakeLineControlPoints(2);
    line->SetEnds(60, 100, 140, 100);
    line->Show(true);
    m_canvas->AddShape(line);
    int attachment = -1;
    // The line runs through the box and was added later, and still the box is found. At x 130 the
    // pointer is outside the box, whose right edge is at 120, so the line is next.
    EXPECT_EQ(m_canvas->FindShape(100, 100, &attachment), m_box);
    EXPECT_EQ(m_canvas->FindShape(130, 101, &attachment), line);
    EXPECT_EQ(m_canvas->FindShape(300, 300, &attachment), nullptr);
    EXPECT_EQ(attachment, 0);
    // Two ways to reach the line below the box: asking only for the line's class, or naming the
    // box as the shape to leave out.
    EXPECT_EQ(m_canvas->FindShape(100, 100, &attachment, wxCLASSINFO(wxLineShape)), line);
    EXPECT_EQ(m_canvas->FindShape(100, 100, &attachment, nullptr, m_box), line);
}

// Draws itself a second time on the canvas's own context, as shapes that
// format their text while drawn do.
class CanvasDrawingShape : public wxRectangleShape
{
public:
    CanvasDrawingShape() : wxRectangleShape(10, 10) {}
    // Draws once on the context it is given and once on a context of its own for the canvas, which
    // happens in the middle of a paint when PaintTo calls it.
    void OnDraw(wxDC& dc) override
    {
        wxRectangleShape::OnDraw(dc);
        ShapeCanvasDC own(GetCanvas());
        wxRectangleShape::OnDraw(own);
    }
};

TEST_F(CanvasMouse, CopyDrawingOutsidePaintAsksForRepaintButNotWhilePainting)
{
    ShapeFeedbackLayer& layer = m_canvas->GetFeedbackLayer();
    const int before = layer.RepaintRequests();
    {
        ShapeCanvasDC dc(m_canvas);
        m_box->Draw(dc);
    }
    EXPECT_GT(layer.RepaintRequests(), before);
    auto* shape = new CanvasDrawingShape;
    shape->Show(true);
    m_canvas->AddShape(shape);
    // Counted only after the shape has been added, so that requests made by adding it are not
    // blamed on painting.
    const int beforePaint = layer.RepaintRequests();
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC dc(bitmap);
    m_canvas->PaintTo(dc);
    // If drawing during a paint asked for another paint, each repaint would cause the next one
    // without end.
    EXPECT_EQ(layer.RepaintRequests(), beforePaint);
    EXPECT_TRUE(layer.IsEmpty());
}

TEST_F(CanvasMouse, FirstSensitiveShapeWalksUpToTheParent)
{
    auto* child = new wxRectangleShape(10, 10);
    child->SetX(100);
    child->SetY(100);
    child->Show(true);
    child->SetParent(m_box);
    m_box->GetChildren().push_back(child);
    m_canvas->AddShape(child);
    // The child now takes left clicks only. A left drag passes it by and reaches the box, while a
    // left click stays with the child.
    child->SetSensitivityFilter(ShapeOp::kClickLeft);
    int attachment = -1;
    EXPECT_EQ(m_canvas->FindFirstSensitiveShape(100, 100, &attachment, ShapeOp::kDragLeft), m_box);
    EXPECT_EQ(m_canvas->FindFirstSensitiveShape(100, 100, &attachment, ShapeOp::kClickLeft), child);
    // With the box also refusing left drags nobody on the way up is left to take one, so the
    // search ends with no shape.
    m_box->SetSensitivityFilter(ShapeOp::kClickRight);
    EXPECT_EQ(m_canvas->FindFirstSensitiveShape(100, 100, &attachment, ShapeOp::kDragLeft), nullptr);
    EXPECT_TRUE(WhollyContains(m_box, child));
    EXPECT_FALSE(WhollyContains(child, m_box));
    EXPECT_FALSE(WhollyContains(nullptr, child));
    // DeleteAllShapes leaves children to their parent. Unlinked on both sides, the child counts as
    // a shape of its own again and TearDown deletes it.
    m_box->GetChildren().clear();
    child->SetParent(nullptr);
}

TEST_F(CanvasMouse, CancelledGestureLeavesNoFeedbackAndNoMove)
{
    Down(100, 100);
    Move(130, 100);
    EXPECT_FALSE(FeedbackEmpty());
    m_canvas->CancelGesture();
    // The outline is taken away at the last pointer position before the handler hears of the
    // cancelling. No EndDragLeft follows, which is why the box stays at x 100.
    EXPECT_EQ(m_recorder->calls, (Calls{"BeginDragLeft(130,100,k0)", "DragLeft-(130,100,k0)",
                                        "CancelDragLeft(130,100,k0)"}));
    EXPECT_TRUE(FeedbackEmpty());
    EXPECT_EQ(m_canvas->GetDragState(), DragState::kNone);
    EXPECT_DOUBLE_EQ(m_box->GetX(), 100);
    // The release that follows is an ordinary button event: no drop.
    Up(130, 100);
    // Still the three calls from before: the release produced neither a click nor an end of the
    // drag.
    EXPECT_EQ(m_recorder->calls.size(), 3u);
}

TEST_F(CanvasMouse, LostCaptureCancelsTheGesture)
{
    Down(50, 50);
    Move(80, 80);
    // The event is sent by hand, as the system would when another window takes the mouse. The
    // gesture must end as if cancelled, at the last position seen, since no release will come.
    wxMouseCaptureLostEvent lost(m_canvas->GetId());
    lost.SetEventObject(m_canvas);
    m_canvas->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(m_canvas->calls.back(), "CanvasCancelDragLeft(80,80,k0)");
    EXPECT_TRUE(FeedbackEmpty());
    EXPECT_EQ(m_canvas->GetDragState(), DragState::kNone);
}

TEST_F(CanvasMouse, PaintShowsDiagramAndDragOutline)
{
    Down(100, 100);
    // 4 units down start the drag; the next move then carries the outline by (100, 100), from the
    // box's centre (100, 100) to (200, 200).
    Move(100, 104);
    Move(200, 204);
    wxBitmap bitmap(400, 300, 24);
    {
        // The inner block ends the memory context's hold on the bitmap before the bitmap is turned
        // into an image.
        wxMemoryDC dc(bitmap);
        m_canvas->PaintTo(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The three channels add up to 765 for white and 0 for black; anything below 480 counts as
    // dark, so softened edges still do.
    auto dark = [&](int x, int y) {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160;
    };
    // The outline is dotted and a single pixel may fall into a gap, so a whole stretch of the
    // column is searched.
    auto anyDarkInColumn = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (dark(x, y))
                return true;
        return false;
    };
    // The box's left edge at x 80 and the dotted outline's left edge at 180.
    EXPECT_TRUE(anyDarkInColumn(80, 92, 108));
    EXPECT_TRUE(anyDarkInColumn(180, 192, 208));
    // Column 150 lies between the box, which ends at 120, and the outline, which starts at 180.
    // Anything dark there would be left over from an earlier outline.
    EXPECT_FALSE(anyDarkInColumn(150, 0, 299));
    Up(200, 204);
    {
        wxMemoryDC dc(bitmap);
        // The same bitmap is painted again, so the white at the old place also shows that painting
        // clears the background first.
        m_canvas->PaintTo(dc);
    }
    const wxImage after = bitmap.ConvertToImage();
    auto afterDark = [&](int x, int y) {
        return after.GetRed(x, y) + after.GetGreen(x, y) + after.GetBlue(x, y) < 3 * 160;
    };
    // The box now stands where the outline was; its old place is white.
    EXPECT_FALSE(afterDark(80, 100));
    // Three neighbouring pixels are tried, so the check does not depend on one exact pixel of the
    // edge.
    EXPECT_TRUE(afterDark(180, 200) || afterDark(180, 199) || afterDark(180, 201));
}

} // namespace
