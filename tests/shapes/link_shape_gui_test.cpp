// Links between objects with the arrows of their messages: where the arrows
// sit beside the segments, how they look, what the layout record holds, and
// how a drag, a property change, a cut and their undo move them.

#include "LineCanvasFixture.h"

#include "model/MDiagramLine.h"
#include "model/MLink.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <memory>

using kv_test_i23d::LineCanvasFixture;

namespace {

// Expected positions are written as plain number pairs, so the case tables below can give them in
// nested braces.
struct Pos
{
    double x;
    double y;
};

// Compares exactly, without a tolerance. That works because the expected points come from
// axis-parallel segments, where a middle and an offset of 12 or 23 have exact double values. A
// slanted segment needs EXPECT_NEAR instead.
bool operator==(const wxRealPoint& point, const Pos& pos)
{
    return point.x == pos.x && point.y == pos.y;
}

// GoogleTest finds this through the namespace of Pos and prints the coordinates when a comparison
// fails, rather than the raw bytes.
std::ostream& operator<<(std::ostream& out, const Pos& pos)
{
    return out << "(" << pos.x << "," << pos.y << ")";
}

// Puts links with two end boxes on the test canvas and takes the arrows down again before the base
// fixture cleans up.
class LinkFixture : public LineCanvasFixture
{
protected:
    void TearDown() override
    {
        // The arrows go with their links; the fixture deletes only what the
        // diagram holds of its own.
        std::vector<AX_LinkShape*> links;
        // The links are collected first because taking arrows away also removes shapes from this
        // same list, which must not change while it is being walked.
        for (wxShape* shape : *document.GetShapeList())
            if (auto* link = dynamic_cast<AX_LinkShape*>(shape))
                links.push_back(link);
        for (AX_LinkShape* link : links)
            link->UpdateMessageArrows(false);
        // The base teardown comes last, since it deletes the links that the loop above still uses.
        LineCanvasFixture::TearDown();
    }

    // A link through the points between two boxes at its ends.
    AX_LinkShape* Link(std::vector<wxRealPoint> points, const wxString& to = "a()",
                       const wxString& back = wxString())
    {
        // The end boxes stand at the first and the last point, so at least one point is needed; a
        // single point would put both boxes in the same place.
        wxShape* from = Box(points.front().x, points.front().y, 20.0, 20.0);
        wxShape* end = Box(points.back().x, points.back().y, 20.0, 20.0);
        auto* link = new AX_LinkShape();
        link->AssignNewIds();
        link->SetLineKind(LineKind::Link);
        // The list of control points has to exist before the next line dereferences it; the
        // assignment then replaces its contents with the wanted points.
        link->MakeLineControlPoints(static_cast<int>(points.size()));
        link->GetLineControlPoints()->assign(points.begin(), points.end());
        canvas->AddShape(link);
        // Ties the link to both boxes, which is what lets a test reach the end box through GetTo()
        // and move it.
        from->AddLine(link, end, 0, 0, -1, -1);
        link->Show(true);
        AX_EvtHandler::Install(link);
        // The texts decide which arrows exist: an empty one gives no arrow on its side. They are
        // set before the update so that it makes exactly the wanted arrows.
        link->m_toMessages = to;
        link->m_backMessages = back;
        link->UpdateMessageArrows(true);
        return link;
    }
    // Where a shape is in the diagram's list; -1 when it is not there.
    int IndexOf(const wxShape* shape) const
    {
        // Counts along the list, so the result is also the place in the drawing order: a shape
        // with a higher index is drawn later.
        int index = 0;
        for (const wxShape* listed : *document.GetShapeList()) {
            if (listed == shape)
                return index;
            ++index;
        }
        return -1;
    }
    static wxRealPoint Centre(const wxShape& shape) { return {shape.GetX(), shape.GetY()}; }
};

// --- placing ---

struct PlaceCase
{
    const char* name;
    std::vector<wxRealPoint> points;
    Pos stored;    // the to arrow's position before it is placed
    Pos centre;    // where it is placed: the link's position of the arrow
    // The shaft is 46 long and centred on the arrow, running in the link's direction. For a centre
    // of (200, 88) on a rightward link it goes from 200 - 23 = 177 to 200 + 23 = 223; on an upward
    // link the start has the larger y.
    Pos shaftStart;
    Pos shaftEnd;
};

class LinkArrowPlacing : public LinkFixture, public ::testing::WithParamInterface<PlaceCase>
{
};

// The stored position only chooses the segment; the arrow then snaps to 12 beside that segment's
// middle. In the second case (290, 210) is about 14 from the middle (300, 200) but about 142 from
// (200, 100), so the arrow goes to (312, 200).
TEST_P(LinkArrowPlacing, LiesBesideTheNearestSegmentMiddle)
{
    const PlaceCase& c = GetParam();
    // The link starts without a text so that no arrow is placed yet. Otherwise m_toPos would
    // already hold a placed position when the case's own value is set.
    AX_LinkShape* link = Link(c.points, wxString());
    link->m_toPos = wxRealPoint(c.stored.x, c.stored.y);
    link->m_toMessages = "go()";
    link->UpdateMessageArrows(true);
    AX_LinkMsgShape* arrow = link->GetToArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(link->GetBackArrow(), nullptr);
    // Placing writes the result back into the link, so the stored starting value is gone
    // afterwards.
    EXPECT_EQ(link->m_toPos, c.centre);
    EXPECT_EQ(arrow->m_shaftStart, c.shaftStart);
    EXPECT_EQ(arrow->m_shaftEnd, c.shaftEnd);
    EXPECT_EQ(Centre(*arrow), c.centre);
    // Directly after its link in the drawing order.
    EXPECT_EQ(IndexOf(arrow), IndexOf(link) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, LinkArrowPlacing,
    ::testing::Values(
        // A new link: its position (0, 0) is the starting best point, so the
        // middle segment is used.
        PlaceCase{"NewLinkMiddleSegment", {{100, 100}, {300, 100}}, {0, 0}, {200, 88},
                  {177, 88}, {223, 88}},
        PlaceCase{"NearerSecondSegment", {{100, 100}, {300, 100}, {300, 300}}, {290, 210},
                  {312, 200}, {312, 177}, {312, 223}},
        // Both middles 100 away: the earlier segment wins.
        PlaceCase{"TieKeepsEarlierSegment", {{100, 100}, {300, 100}, {300, 300}}, {300, 100},
                  {200, 88}, {177, 88}, {223, 88}},
        // The to arrow lies on the left of the link's direction, as above a
        // rightward segment.
        PlaceCase{"UpwardSegment", {{100, 300}, {100, 100}}, {0, 0}, {88, 200}, {88, 223},
                  {88, 177}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkFixture, BackArrowLiesOnTheOtherSideAndPointsBack)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "to()", "back()");
    AX_LinkMsgShape* back = link->GetBackArrow();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(link->GetToArrow(), nullptr);
    // The segment lies at y = 100 and the back arrow 12 below it, opposite the to arrow at 88.
    EXPECT_EQ(link->m_backPos, (Pos{200, 112}));
    // The shaft ends of the back arrow are kept in the link's direction as well, from 177 to 223,
    // just as for the to arrow.
    EXPECT_EQ(back->m_shaftStart, (Pos{177, 112}));
    EXPECT_EQ(back->m_shaftEnd, (Pos{223, 112}));
    // Labels 28 above the to arrow and 28 below the back arrow.
    double x = 0.0;
    double y = 0.0;
    // Region 1 is the label of the to arrow and region 2 that of the back arrow: 88 - 28 = 60 and
    // 112 + 28 = 140.
    link->GetLabelPosition(1, &x, &y);
    EXPECT_EQ(wxRealPoint(x, y), (Pos{200, 60}));
    link->GetLabelPosition(2, &x, &y);
    EXPECT_EQ(wxRealPoint(x, y), (Pos{200, 140}));
    // The arrow's box spans the shaft, at least 10 across.
    double w = 0.0;
    double h = 0.0;
    back->GetBoundingBoxMin(&w, &h);
    // The width is the shaft length, 223 - 177 = 46. A horizontal shaft has no height of its own,
    // so the minimum of 10 applies.
    EXPECT_EQ(w, 46.0);
    EXPECT_EQ(h, 10.0);
}

TEST_F(LinkFixture, ArrowAboveTheTopEdgeStopsAtZeroWhileTheLinkKeepsItsPosition)
{
    AX_LinkShape* link = Link({{100, 5}, {300, 5}});
    ASSERT_NE(link->GetToArrow(), nullptr);
    // The segment at y = 5 puts the arrow at 5 - 12 = -7. Only the arrow shape is held at 0; the
    // link's own value stays unclamped, so the two differ here.
    EXPECT_EQ(link->m_toPos, (Pos{200, -7}));
    EXPECT_EQ(Centre(*link->GetToArrow()), (Pos{200, 0}));
}

TEST_F(LinkFixture, ArrowsFollowTheTexts)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()");
    AX_LinkMsgShape* to = link->GetToArrow();
    ASSERT_NE(to, nullptr);
    // A present arrow that is still wanted stays the same shape.
    link->m_backMessages = "b()";
    // Adding the back text makes the missing arrow and leaves the existing one in place, so
    // pointers to a to arrow stay valid across this update.
    link->UpdateMessageArrows(true);
    EXPECT_EQ(link->GetToArrow(), to);
    ASSERT_NE(link->GetBackArrow(), nullptr);
    link->m_toMessages.clear();
    link->UpdateMessageArrows(true);
    EXPECT_EQ(link->GetToArrow(), nullptr);
    // With the to arrow gone, the back arrow moves up to the place directly after the link.
    EXPECT_EQ(IndexOf(link->GetBackArrow()), IndexOf(link) + 1);
    // Passing false takes the arrows away whatever the texts say: the back text is still "b()"
    // here.
    link->UpdateMessageArrows(false);
    EXPECT_EQ(link->GetBackArrow(), nullptr);
    EXPECT_EQ(document.GetCount(), 3); // the two ends and the link
    // The positions stay with the link while it has no arrows.
    EXPECT_EQ(link->m_toPos, (Pos{200, 88}));
    EXPECT_EQ(link->m_backPos, (Pos{200, 112}));
}

TEST_F(LinkFixture, MovingAnEndPlacesTheArrowsAgain)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()", "b()");
    wxShape* to = link->GetTo();
    ShapeCanvasDC dc(canvas);
    // The box moves first and its links are adjusted afterwards, because the new end points depend
    // on where the box now is.
    to->Move(dc, 300, 300);
    to->MoveLinks(dc);
    const wxLinePointList* points = link->GetLineControlPoints();
    ASSERT_EQ(points->size(), 2u);
    // The middle is computed from the points the link has now, since the test does not assume
    // where the line meets the moved box.
    const wxRealPoint middle((points->front().x + points->back().x) / 2.0,
                             (points->front().y + points->back().y) / 2.0);
    for (AX_LinkMsgShape* arrow : {link->GetToArrow(), link->GetBackArrow()}) {
        ASSERT_NE(arrow, nullptr);
        const double dx = arrow->GetX() - middle.x;
        const double dy = arrow->GetY() - middle.y;
        // The segment is now slanted, so the offset has parts in x and y. The squared distance is
        // compared with 12 * 12 = 144, with a small tolerance for rounding.
        EXPECT_NEAR(dx * dx + dy * dy, 144.0, 1e-6) << "12 beside the new middle";
    }
}

TEST_F(LinkFixture, SelectingMovesBothArrowsToTheirPositionsAndNeverSelectsThem)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()", "b()");
    AX_LinkMsgShape* to = link->GetToArrow();
    AX_LinkMsgShape* back = link->GetBackArrow();
    // Only the shapes are displaced; the link's m_toPos and m_backPos keep the placed values, and
    // selecting moves the arrows back to those.
    to->SetX(10);
    back->SetX(10);
    ShapeCanvasDC dc(canvas);
    link->Select(true, &dc);
    EXPECT_EQ(Centre(*to), (Pos{200, 88}));
    EXPECT_EQ(Centre(*back), (Pos{200, 112}));
    // An arrow refuses selection even when it is asked directly, so the link remains the
    // selectable shape.
    to->Select(true, &dc);
    EXPECT_FALSE(to->Selected());
    link->Select(false, &dc);
}

TEST_F(LinkFixture, SelectingALinkWithOnlyAToArrowLeavesTheArrowAlone)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()");
    AX_LinkMsgShape* to = link->GetToArrow();
    to->SetX(10);
    ShapeCanvasDC dc(canvas);
    link->Select(true, &dc);
    // The displaced x is kept, in contrast to the test above: without a back arrow, selecting the
    // link does not move the to arrow back to 200.
    EXPECT_EQ(to->GetX(), 10.0);
    link->Select(false, &dc);
}

TEST_F(LinkFixture, TextsShowTheMessagesAndTheStereotypeAtTheFromEnd)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()", "b()");
    auto* element = new MLink("l");
    element->NewUuid();
    element->SetStereotype("uses");
    // The element has to be filed in the model, because the link holds only its uuid and looks the
    // stereotype up from there.
    ASSERT_TRUE(Root()->AddOwned(element, true));
    link->SetElementUuid(element->GetUuid());
    struct Expected
    {
        int region;
        const char* text;
    };
    ShapeCanvasDC dc(canvas);
    link->RebuildText(dc);
    // Region 1 shows the to messages, region 2 the back messages and region 5 the stereotype in
    // double angle brackets. The element's name "l" appears in none of the seven regions.
    for (const Expected& e : {Expected{0, ""}, Expected{1, "a()"}, Expected{2, "b()"},
                              Expected{3, ""}, Expected{4, ""}, Expected{5, "<<uses>>"},
                              Expected{6, ""}})
        EXPECT_EQ(link->GetRegion(e.region)->GetText(), e.text) << e.region;
    // An element the model no longer has is marked.
    link->SetElementUuid("kv:gone");
    link->RebuildText(dc);
    // The mark replaces the stereotype text completely; nothing of "<<uses>>" is left over from
    // the earlier build.
    EXPECT_EQ(link->GetRegion(5)->GetText(), " (M)");
}

// --- drawing ---

struct HeadCase
{
    const char* name;
    // The flags are independent: flat draws the head in strokes instead of a filled polygon, and
    // async leaves only one side of it.
    bool flat;
    bool async;
    ShapeDrawOp::Kind head;
    // The points in drawing order, as the test compares them one by one; the same head started
    // from another corner would not match.
    std::vector<wxPoint> points;
};

class LinkArrowHead : public LinkFixture, public ::testing::WithParamInterface<HeadCase>
{
};

TEST_P(LinkArrowHead, HasTheFormOfItsFlags)
{
    const HeadCase& c = GetParam();
    // No text yet, so the arrow is made only after both flags are set on the link.
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, wxString());
    link->m_toFlat = c.flat;
    link->m_toAsync = c.async;
    link->m_toMessages = "a()";
    link->UpdateMessageArrows(true);
    ShapeRecordingDC dc;
    link->GetToArrow()->OnDraw(dc);
    const std::vector<ShapeDrawOp>& ops = dc.Ops();
    // The shaft and the head are read from the first two operations, so their order counts.
    // Further operations are allowed.
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, ShapeDrawOp::Kind::Line);
    EXPECT_EQ(ops[0].points, (std::vector<wxPoint>{{177, 88}, {223, 88}}));
    EXPECT_EQ(ops[1].kind, c.head);
    // The half heads keep the side at y = 93, which faces the segment at y = 100. The half polygon
    // closes along the shaft at (213, 88), while the half stick is a single line from the tip to
    // (213, 93).
    EXPECT_EQ(ops[1].points, c.points);
}

// The head of the to arrow ends at (223, 88) pointing right; its sides are
// 10 back and 5 to each side.
INSTANTIATE_TEST_SUITE_P(
    Forms, LinkArrowHead,
    ::testing::Values(
        HeadCase{"Filled", false, false, ShapeDrawOp::Kind::Polygon,
                 {{213, 93}, {223, 88}, {213, 83}}},
        HeadCase{"FilledHalf", false, true, ShapeDrawOp::Kind::Polygon,
                 {{223, 88}, {213, 93}, {213, 88}}},
        HeadCase{"Stick", true, false, ShapeDrawOp::Kind::Lines,
                 {{213, 93}, {223, 88}, {213, 83}}},
        HeadCase{"HalfStick", true, true, ShapeDrawOp::Kind::Line, {{223, 88}, {213, 93}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkFixture, ArrowOfAHiddenLinkDrawsNothing)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}});
    link->Show(false);
    ShapeRecordingDC dc;
    // The arrow is drawn directly rather than through the canvas, so the empty recording shows
    // that its own OnDraw respects the hidden link.
    link->GetToArrow()->OnDraw(dc);
    EXPECT_TRUE(dc.Ops().empty());
}

TEST_F(LinkFixture, DrawingTheLinkMakesTheArrowsOfItsTexts)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, wxString());
    // The text is set without a call to UpdateMessageArrows, so the arrow can come only from
    // drawing. OnDraw of a link may therefore create shapes.
    link->m_backMessages = "b()";
    ShapeRecordingDC dc;
    link->OnDraw(dc);
    EXPECT_EQ(link->GetToArrow(), nullptr);
    ASSERT_NE(link->GetBackArrow(), nullptr);
    EXPECT_EQ(link->GetBackArrow()->GetCanvas(), canvas);
}

// --- layout ---

struct GeometryCase
{
    const char* name;
    bool flat;
    bool async;
    // The expected geometry tag: the position with two decimals, then flat and async in that
    // order, each written only when it is true.
    const char* text;
};

class LinkGeometry : public LinkFixture, public ::testing::WithParamInterface<GeometryCase>
{
};

TEST_P(LinkGeometry, IsWrittenAndReadBack)
{
    const GeometryCase& c = GetParam();
    // Writing places the arrows first: the position is that of an arrow
    // placed beside the segment.
    AX_LinkShape* link = Link({{100, 108}, {325, 108}}, "a()\nb()", wxString());
    // The flags change after the arrow was made, and the record has to carry the new values.
    link->m_toFlat = c.flat;
    link->m_toAsync = c.async;
    MDiagramLine record{wxString()};
    link->WriteLayout(record);
    wxString text;
    // The middle of the segment is x = (100 + 325) / 2 = 212.5, and 12 above y = 108 is 96, hence
    // the halves in the expected text.
    ASSERT_TRUE(record.GetTag("to_geometry", text));
    EXPECT_EQ(text, wxString(c.text));
    ASSERT_TRUE(record.GetTag("to_messages", text));
    EXPECT_EQ(text, "a()\nb()");
    ASSERT_TRUE(record.GetTag("back_geometry", text));
    // The back side has no messages and was never placed. Its geometry is still written, with the
    // default position, but it gets no messages tag.
    EXPECT_EQ(text, "posx=0.00;posy=0.00");
    EXPECT_FALSE(record.GetTag("back_messages", text));

    AX_LinkShape read;
    read.ReadLayout(record);
    // Setting the kind the link already has must not reset the positions, flags and texts just
    // read, which the checks below depend on.
    read.SetLineKind(read.GetLineKind());
    EXPECT_EQ(read.m_toPos, (Pos{212.5, 96}));
    EXPECT_EQ(read.m_toFlat, c.flat);
    EXPECT_EQ(read.m_toAsync, c.async);
    EXPECT_EQ(read.m_toMessages, "a()\nb()");
    // Writing the read link again has to give the same tags. Placing would not shift the position:
    // from (212.5, 96) the nearest middle is (212.5, 108), and 12 above it is 96 again.
    MDiagramLine again{wxString()};
    read.WriteLayout(again);
    for (const char* tag : {"to_geometry", "to_messages", "back_geometry", "controlpoints"}) {
        wxString first;
        wxString second;
        record.GetTag(tag, first);
        again.GetTag(tag, second);
        EXPECT_EQ(first, second) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LinkGeometry,
    ::testing::Values(GeometryCase{"Filled", false, false, "posx=212.50;posy=96.00"},
                      GeometryCase{"Flat", true, false, "posx=212.50;posy=96.00;flat=true"},
                      GeometryCase{"Async", false, true, "posx=212.50;posy=96.00;async=true"},
                      GeometryCase{"FlatAsync", true, true,
                                   "posx=212.50;posy=96.00;flat=true;async=true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkFixture, EmptyMessagesAreRemovedFromTheRecordAndAbsentGeometryKeepsDefaults)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, wxString(), "b()");
    MDiagramLine record{wxString()};
    // A record can hold tags from an earlier write, so an empty text has to remove its tag; merely
    // skipping it would bring "stale" back on the next read.
    record.SetTag("to_messages", "stale");
    link->WriteLayout(record);
    wxString text;
    EXPECT_FALSE(record.GetTag("to_messages", text));
    ASSERT_TRUE(record.GetTag("back_messages", text));
    EXPECT_EQ(text, "b()");

    MDiagramLine bare{wxString()};
    // With only a text in the record, both positions stay at (0, 0) and all four flags stay false.
    bare.SetTag("to_messages", "m()");
    AX_LinkShape read;
    read.ReadLayout(bare);
    EXPECT_EQ(read.m_toPos, (Pos{0, 0}));
    EXPECT_EQ(read.m_backPos, (Pos{0, 0}));
    EXPECT_FALSE(read.m_toFlat || read.m_toAsync || read.m_backFlat || read.m_backAsync);
    EXPECT_EQ(read.m_toMessages, "m()");
}

TEST_F(LinkFixture, CopyCarriesTextsFormsAndPositionsButNoArrows)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()", "b()");
    link->m_backAsync = true;
    // The caller owns the copy, which is not on the canvas; the unique_ptr deletes it at the end
    // of the test.
    std::unique_ptr<wxShape> copy(link->CreateNewCopy(true, true));
    auto* other = dynamic_cast<AX_LinkShape*>(copy.get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetToArrow(), nullptr);
    EXPECT_EQ(other->GetBackArrow(), nullptr);
    EXPECT_TRUE(other->IsEqual(*link));
    // The test gives the link no element, yet the copy comes with a saved element of the link
    // kind.
    ASSERT_NE(other->GetSavedElement(), nullptr);
    EXPECT_EQ(other->GetSavedElement()->GetKind(), MKind::Link);
    // The arrow positions count in the comparison, so even a shift of half a unit makes the links
    // unequal.
    other->m_backPos.x += 0.5;
    EXPECT_FALSE(other->IsEqual(*link));
}

// --- gestures ---

class LinkGestures : public LinkFixture
{
protected:
    // A snapshot of values instead of shape pointers, so states still compare equal when undo has
    // made an arrow anew.
    struct State
    {
        wxRealPoint toPos;
        wxRealPoint backPos;
        wxRealPoint toArrow;
        wxString toMessages;
        wxString backMessages;
        bool hasBackArrow = false;
        bool operator==(const State&) const = default;
    };
    State StateOf(const AX_LinkShape& link)
    {
        State state;
        state.toPos = link.m_toPos;
        state.backPos = link.m_backPos;
        // Without a to arrow, toArrow keeps its default (0, 0), which lets states without one be
        // compared as well.
        if (link.GetToArrow())
            state.toArrow = Centre(*link.GetToArrow());
        state.toMessages = link.m_toMessages;
        state.backMessages = link.m_backMessages;
        state.hasBackArrow = link.GetBackArrow() != nullptr;
        return state;
    }
    void Drag(wxShape& shape, double fromX, double fromY, double toX, double toY)
    {
        // The events go through the shape's installed handler, in the order of a real drag: begin,
        // a move halfway, a move to the target, end.
        wxShapeEvtHandler* handler = shape.GetEventHandler();
        handler->OnBeginDragLeft(fromX, fromY, 0, 0);
        handler->OnDragLeft(true, (fromX + toX) / 2.0, (fromY + toY) / 2.0, 0, 0);
        handler->OnDragLeft(true, toX, toY, 0, 0);
        handler->OnEndDragLeft(toX, toY, 0, 0);
    }
};

TEST_F(LinkGestures, DraggingAnArrowToAnotherSegmentIsOneUndoableStep)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}, {300, 300}}, "a()");
    AX_LinkMsgShape* arrow = link->GetToArrow();
    ASSERT_NE(arrow, nullptr);
    const State before = StateOf(*link);
    EXPECT_EQ(before.toPos, (Pos{200, 88}));
    // Dropped near the middle of the second segment.
    Drag(*arrow, 200, 88, 290, 205);
    // The arrow shape itself survives the drop. The point (290, 205) is about 11 from the second
    // middle (300, 200) and about 138 from (200, 100), so the second segment takes it.
    ASSERT_EQ(link->GetToArrow(), arrow);
    const State after = StateOf(*link);
    EXPECT_EQ(after.toPos, (Pos{312, 200}));
    EXPECT_EQ(after.toArrow, (Pos{312, 200}));
    EXPECT_EQ(arrow->m_shaftStart, (Pos{312, 177}));
    // After the drop nothing of the drag outline may remain on the feedback layer.
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(arrow->Selected());

    ASSERT_TRUE(view.processor.Undo());
    EXPECT_EQ(StateOf(*link), before);
    // Undo has to restore the drawing order too, not just the positions held in the state.
    EXPECT_EQ(IndexOf(link->GetToArrow()), IndexOf(link) + 1);
    ASSERT_TRUE(view.processor.Redo());
    EXPECT_EQ(StateOf(*link), after);
}

TEST_F(LinkGestures, DroppingBesideTheSameSegmentMakesNoStep)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}, {300, 300}}, "a()");
    Drag(*link->GetToArrow(), 200, 88, 230, 80);
    // The drop at (230, 80) is about 36 from the first middle and about 139 from the second. The
    // arrow snaps back to (200, 88), nothing has changed, and no command is submitted.
    EXPECT_FALSE(view.processor.CanUndo());
    EXPECT_EQ(link->m_toPos, (Pos{200, 88}));
}

TEST_F(LinkGestures, ClickingAnArrowSelectsItsLink)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()");
    AX_LinkMsgShape* arrow = link->GetToArrow();
    // The arrow passes the click on to its link, so the link ends up as the last of the selected
    // shapes.
    arrow->GetEventHandler()->OnLeftClick(200, 88, 0, 0);
    EXPECT_TRUE(link->Selected());
    EXPECT_FALSE(arrow->Selected());
    ASSERT_FALSE(view.selectedShapes.empty());
    EXPECT_EQ(view.selectedShapes.back(), link);
}

// Sets the link's messages as its messages page does.
class MessagesPage : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        auto* link = dynamic_cast<AX_LinkShape*>(copy);
        // Counted before the cast is checked, so a call with another kind of shape shows up in the
        // count as well.
        ++opened;
        if (!link)
            return false;
        link->m_toMessages = toMessages;
        link->m_backMessages = backMessages;
        link->m_backFlat = backFlat;
        // The arrows are brought in line with the new texts on the shape handed in; returning true
        // then accepts the edit.
        link->UpdateMessageArrows(true);
        return true;
    }
    wxString toMessages;
    wxString backMessages;
    bool backFlat = false;
    int opened = 0;
};

TEST_F(LinkGestures, DoubleClickingAnArrowEditsTheLinksMessagesAsOneStep)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()");
    auto* element = new MLink("l");
    element->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(element, true));
    link->SetElementUuid(element->GetUuid());
    MessagesPage page;
    // toMessages stays empty, so the edit removes the to arrow and adds a flat back arrow in the
    // same step.
    page.backMessages = "done()";
    page.backFlat = true;
    // The page is declared before this guard and therefore outlives it, so the installed pointer
    // stays valid for the guard's whole scope.
    ScopedShapeDialogs installed(&page);
    const State before = StateOf(*link);
    // The arrow that receives the double-click is gone afterwards, so the test asks the link for
    // it each time instead of keeping a pointer.
    link->GetToArrow()->GetEventHandler()->OnLeftDoubleClick(200, 88, 0, 0);
    EXPECT_EQ(page.opened, 1);
    EXPECT_EQ(link->m_toMessages, "");
    EXPECT_EQ(link->GetToArrow(), nullptr);
    ASSERT_NE(link->GetBackArrow(), nullptr);
    EXPECT_TRUE(link->GetBackArrow()->m_flat);
    EXPECT_EQ(IndexOf(link->GetBackArrow()), IndexOf(link) + 1);
    const State after = StateOf(*link);

    ASSERT_TRUE(view.processor.Undo());
    EXPECT_EQ(StateOf(*link), before);
    ASSERT_TRUE(view.processor.Redo());
    EXPECT_EQ(StateOf(*link), after);
}

TEST_F(LinkGestures, CutLinkTakesItsArrowsAlongAndUndoBringsThemBack)
{
    AX_LinkShape* link = Link({{100, 100}, {300, 100}}, "a()", "b()");
    AX_LinkMsgShape* to = link->GetToArrow();
    AX_LinkMsgShape* back = link->GetBackArrow();
    auto* command = new AX_DiagramCommand("Cut", &document,
                                          new AX_CommandState(kStateCut, nullptr, link));
    ASSERT_TRUE(view.processor.Submit(command));
    EXPECT_EQ(IndexOf(link), -1);
    EXPECT_EQ(IndexOf(to), -1);
    EXPECT_EQ(IndexOf(back), -1);
    // The arrow can still be asked after the cut: it is hidden and off the list, but not deleted,
    // because undo puts the same shape back.
    EXPECT_FALSE(to->IsShown());
    ASSERT_TRUE(view.processor.Undo());
    ASSERT_NE(IndexOf(link), -1);
    EXPECT_EQ(link->GetToArrow(), to);
    EXPECT_EQ(link->GetBackArrow(), back);
    // Only being drawn after the link is required here; which of the two arrows comes first is
    // left open.
    EXPECT_GT(IndexOf(to), IndexOf(link));
    EXPECT_GT(IndexOf(back), IndexOf(link));
    EXPECT_TRUE(to->IsShown() && back->IsShown());
    EXPECT_EQ(to->GetCanvas(), canvas);
}

} // namespace
