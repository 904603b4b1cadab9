// Timing lifelines: the states and events their texts give, the axis laid
// out from the event times and the forced bounds, what is drawn (recorded
// and on real pixels), copies and layout records. Text metrics are fixed at
// 7 x 13 per character, so every size is exact.

#include "model/MDiagramElement.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using Kind = ShapeDrawOp::Kind;

// Base of the timeline tests. A test writes the shape's text members directly, calls Rebuild to
// parse them and lay out the axis, and then reads the members or the recorded drawing. Rebuild has
// to follow each change of a text, or the checks would see the layout of the earlier one.
class TimelineShapeTest : public ShapeFixture
{
protected:
    // A shape of the default size centred at (200, 150): left 60, top 100,
    // right 340, bottom 200.
    static void Place(AX_TimelineShape& shape)
    {
        shape.SetX(200.0);
        shape.SetY(150.0);
    }
    // The recorder just serves as the device context RebuildText asks for and is dropped. What
    // counts is what the call leaves in the shape: states, events, axis range, scale and possibly
    // a larger box.
    static void Rebuild(AX_TimelineShape& shape)
    {
        ShapeRecordingDC dc;
        shape.RebuildText(dc);
    }
    // Box first, contents second, on one recorder, so the list holds the operations in drawing
    // order. Call Rebuild before this, since the lines and names are placed by the offsets it
    // works out.
    static std::vector<ShapeDrawOp> Drawn(AX_TimelineShape& shape)
    {
        ShapeRecordingDC dc;
        shape.OnDraw(dc);
        shape.OnDrawContents(dc);
        return dc.Ops();
    }
    static std::vector<wxString> StateNames(const AX_TimelineShape& shape)
    {
        std::vector<wxString> names;
        for (const auto& state : shape.m_states)
            names.push_back(state.name);
        return names;
    }
    // Gives the first text operation with exactly this text, or nullptr. The pointer leads into
    // the caller's vector, which must outlive it; hence the tests keep the result of Drawn in a
    // local before they search it.
    static const ShapeDrawOp* FindText(const std::vector<ShapeDrawOp>& ops, const wxString& text)
    {
        for (const ShapeDrawOp& op : ops)
            if (op.kind == Kind::Text && op.text == text)
                return &op;
        return nullptr;
    }
    // Keeps the drawing order, so front() and back() mean first and last drawn. The pointers lead
    // into ops, as with FindText, so a temporary list must not be passed if the result is kept.
    static std::vector<const ShapeDrawOp*> OfKind(const std::vector<ShapeDrawOp>& ops, Kind kind)
    {
        std::vector<const ShapeDrawOp*> found;
        for (const ShapeDrawOp& op : ops)
            if (op.kind == kind)
                found.push_back(&op);
        return found;
    }

    // Declared before measurer, which takes its address: members are destroyed in reverse order,
    // so the metrics outlive the object that points to them.
    FixedTextMeasurer metrics{7, 13};
    ScopedTextMeasurer measurer{&metrics};
};

TEST_F(TimelineShapeTest, TheDefaultShapeRebuildsToOneStateOneEventAndAUnitAxis)
{
    AX_TimelineShape shape;
    EXPECT_EQ(shape.GetWidth(), 280.0);
    EXPECT_EQ(shape.GetHeight(), 100.0);
    Rebuild(shape);
    ASSERT_EQ(StateNames(shape), std::vector<wxString>{"State1"});
    EXPECT_EQ(shape.m_states[0].rowOffset, 0.0);
    ASSERT_EQ(shape.m_events.size(), 1u);
    EXPECT_EQ(shape.m_events[0].name, "NewEvent");
    EXPECT_EQ(shape.m_events[0].targetState, "State1");
    // Range 0 becomes 1, half of it on each side.
    EXPECT_DOUBLE_EQ(shape.m_axisMinimum, -0.5);
    EXPECT_DOUBLE_EQ(shape.m_axisMaximum, 0.5);
    // "State1" is 42 wide: a label column of 48, a plot of 280 - 48 - 29.
    EXPECT_DOUBLE_EQ(shape.m_labelColumnWidth, 48.0);
    // Plot width over axis range, 203 / 1. The event at time 0 then lies (0 + 0.5) * 203 = 101.5
    // from the start of the axis.
    EXPECT_DOUBLE_EQ(shape.m_scale, 203.0);
    EXPECT_DOUBLE_EQ(shape.m_events[0].xOffset, 101.5);
}

// One states text and the names it must give. Names are compared as whole strings, so blanks and
// empty names count.
struct StatesCase
{
    const char* text;
    std::vector<wxString> listed; // in the shape's order: the last state first
};

class TimelineStates : public TimelineShapeTest, public ::testing::WithParamInterface<StatesCase>
{
};

TEST_P(TimelineStates, StatesTextGivesTheStatesInReverseOrder)
{
    AX_TimelineShape shape;
    shape.m_statesText = GetParam().text;
    Rebuild(shape);
    EXPECT_EQ(StateNames(shape), GetParam().listed);
}

// Comma, semicolon, colon, tab and line breaks all separate names; a blank does not, and stays
// part of the name. An empty name survives at the start or in the middle, but a trailing separator
// adds none: "A,B," gives two states. Separators alone give a single empty name, while an empty
// text gives no state. "\r\n" counts as two separators, which puts an empty name between "e" and
// "f".
INSTANTIATE_TEST_SUITE_P(
    Tokens, TimelineStates,
    ::testing::Values(StatesCase{"Idle,Busy,Done", {"Done", "Busy", "Idle"}},
                      StatesCase{"A,,B", {"B", "", "A"}}, StatesCase{"A,B,", {"B", "A"}},
                      StatesCase{",A", {"A", ""}}, StatesCase{",,,", {""}},
                      StatesCase{"", {}},
                      StatesCase{"a;b:c\td\ne\r\nf", {"f", "", "e", "d", "c", "b", "a"}},
                      StatesCase{" x , y ", {" y ", " x "}}));

// The height less 30 is shared equally among the rows: (100 - 30) / 3 = 23.33 each. The reversed
// list is A, B, A at offsets 0, 23.33 and 46.67, so an event aimed at "A" has two candidate rows
// and must take the lower one.
TEST_F(TimelineShapeTest, RowsRunFromTheLastStateAtTheTopAndRepeatedNamesKeepTheirFirstRow)
{
    AX_TimelineShape shape;
    shape.m_statesText = "A,B,A";
    shape.m_eventsText = "e 1 A\nf 2 B\ng 3 Nowhere";
    Rebuild(shape);
    const double step = (100.0 - 30.0) / 3.0;
    ASSERT_EQ(shape.m_states.size(), 3u);
    EXPECT_DOUBLE_EQ(shape.m_states[0].rowOffset, 0.0);
    EXPECT_DOUBLE_EQ(shape.m_states[1].rowOffset, step);
    EXPECT_DOUBLE_EQ(shape.m_states[2].rowOffset, 2 * step);
    ASSERT_EQ(shape.m_events.size(), 3u);
    // The first "A" of the text is the bottom row.
    EXPECT_DOUBLE_EQ(shape.m_events[0].rowOffset, 2 * step);
    EXPECT_DOUBLE_EQ(shape.m_events[1].rowOffset, step);
    // No such state: the row 30 above the bottom edge's row area end.
    EXPECT_DOUBLE_EQ(shape.m_events[2].rowOffset, 70.0);
}

// One events text, the events it must give and the number of decimals the shape must settle on for
// printing times.
struct EventsCase
{
    const char* text;
    std::vector<std::string> events; // name|time|target
    int decimals;
};

class TimelineEvents : public TimelineShapeTest, public ::testing::WithParamInterface<EventsCase>
{
};

// Times are formatted with a fixed 3 decimals here, not with the shape's own count, so the parsed
// value and m_decimals are checked independently of each other.
TEST_P(TimelineEvents, EachLineIsOneEventOfNameTimeAndTarget)
{
    AX_TimelineShape shape;
    shape.m_eventsText = GetParam().text;
    Rebuild(shape);
    std::vector<std::string> events;
    for (const auto& event : shape.m_events)
        events.push_back((event.name + "|" + AX_TimelineShape::FormatValue(event.time, 3) + "|" +
                          event.targetState)
                             .ToStdString());
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(shape.m_decimals, GetParam().decimals);
}

// Blank, semicolon, colon and tab separate the fields of a line, and fields after the third are
// dropped. Blank lines give no event. A time is read as far as it is a number, so "12abc" is 12,
// while "inf", "nan" and plain text become 0. A line that has just a name gets time 0 and the
// target "N/A".
INSTANTIATE_TEST_SUITE_P(
    Lines, TimelineEvents,
    ::testing::Values(
        EventsCase{"go 5 State1", {"go|5.000|State1"}, 0},
        // Two blanks: an empty time field, so the time text is the target.
        EventsCase{"go  5 State1", {"go|0.000|5"}, 0},
        EventsCase{"\n\na 1 S\n\r\n\nb 2 S\n", {"a|1.000|S", "b|2.000|S"}, 0},
        EventsCase{"a;1:S\tmore fields", {"a|1.000|S"}, 0},
        // The most digits after a point decide, even of a time that is no number.
        EventsCase{"a 1.5 S\nb 2.25 S", {"a|1.500|S", "b|2.250|S"}, 2},
        EventsCase{"a x.1234 S", {"a|0.000|S"}, 4},
        EventsCase{"a 12abc S", {"a|12.000|S"}, 0},
        EventsCase{"a inf S\nb nan S", {"a|0.000|S", "b|0.000|S"}, 0},
        EventsCase{"lonely", {"lonely|0.000|N/A"}, 0},
        EventsCase{";", {"|0.000|N/A"}, 0}));

TEST_F(TimelineShapeTest, TimesWithOneAndTwoDecimalsAreAllPrintedWithTwo)
{
    AX_TimelineShape shape;
    Place(shape);
    shape.m_eventsText = "a 1.5 State1\nb 3.25 State1";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    EXPECT_TRUE(FindText(ops, "1.50"));
    EXPECT_TRUE(FindText(ops, "3.25"));
}

// With no state, or with no time in the events text, there is nothing to lay an axis out from.
// Rebuild then replaces the lists but must keep scale and range, here 203 / 150 over -25 to 125,
// instead of dividing by an empty range.
TEST_F(TimelineShapeTest, AnEmptyStatesTextOrNoTimeLeavesTheAxisOfTheLastRebuild)
{
    AX_TimelineShape shape;
    shape.m_eventsText = "a 0 State1\nb 100 State1";
    Rebuild(shape);
    const double scale = shape.m_scale;
    const double minimum = shape.m_axisMinimum;
    shape.m_statesText = "";
    Rebuild(shape);
    EXPECT_TRUE(shape.m_states.empty());
    // The events text still has two lines, but without states no events are kept either.
    EXPECT_TRUE(shape.m_events.empty());
    EXPECT_EQ(shape.m_scale, scale);
    shape.m_statesText = "State1";
    shape.m_eventsText = "lonely";
    Rebuild(shape);
    EXPECT_EQ(shape.m_events.size(), 1u);
    EXPECT_EQ(shape.m_scale, scale);
    EXPECT_EQ(shape.m_axisMinimum, minimum);
}

// One lifeline type with its typed bounds, and the axis, labels and decimals that must follow. The
// bounds are texts because the shape parses them itself, so they may be no number at all.
struct BoundsCase
{
    const char* label;
    int type;
    bool forced;
    const char* minimum;
    const char* maximum;
    double axisMin;
    double axisMax;
    bool showMin;
    bool showMax;
    int decimals;
};

class TimelineBounds : public TimelineShapeTest, public ::testing::WithParamInterface<BoundsCase>
{
};

// Events at 0 and 100: the margin is half an event spacing (25) on a state
// lifeline and a whole one (50) on a value lifeline, on each side that no
// forced bound holds.
TEST_P(TimelineBounds, ForcedBoundsOutsideTheTimesReplaceTheMargin)
{
    const BoundsCase& c = GetParam();
    AX_TimelineShape shape;
    shape.m_lifelineType = c.type;
    shape.m_eventsText = "a 0 State1\nb 100 State1";
    shape.m_forcedBounds = c.forced;
    shape.m_minimumText = c.minimum;
    shape.m_maximumText = c.maximum;
    Rebuild(shape);
    EXPECT_DOUBLE_EQ(shape.m_axisMinimum, c.axisMin) << c.label;
    EXPECT_DOUBLE_EQ(shape.m_axisMaximum, c.axisMax) << c.label;
    EXPECT_EQ(shape.m_showMinLabel, c.showMin) << c.label;
    EXPECT_EQ(shape.m_showMaxLabel, c.showMax) << c.label;
    EXPECT_EQ(shape.m_decimals, c.decimals) << c.label;
    // A value lifeline has no column of state names, so its plot is 251 wide instead of 203.
    const double plot = c.type == 0 ? 280.0 - 48.0 - 29.0 : 280.0 - 29.0;
    EXPECT_DOUBLE_EQ(shape.m_scale, plot / (c.axisMax - c.axisMin)) << c.label;
    // Offsets are measured from the axis start, not from time 0. In the "free" case the event at
    // 100 lies (100 + 25) * 203 / 150 = 169.17 to the right of it.
    EXPECT_DOUBLE_EQ(shape.m_events[1].xOffset, (100.0 - c.axisMin) * shape.m_scale) << c.label;
}

// The event spacing is the range divided by the number of events, and a forced bound widens that
// range first. In "belowStart" it is (100 + 10) / 2 = 55, so the free side gets 27.5 and ends at
// 127.5; the value lifeline adds the whole 55 and ends at 155. A bound between the event times is
// ignored and shows no label, and the decimals of an ignored bound do not count: "0.0" leaves them
// at 0, while "-10.5" with "200.25" gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineBounds,
    ::testing::Values(
        BoundsCase{"free", 0, false, "-10", "0.0", -25.0, 125.0, false, false, 0},
        BoundsCase{"belowStart", 0, true, "-10", "0.0", -10.0, 127.5, true, false, 0},
        BoundsCase{"insideIgnored", 0, true, "5", "50", -25.0, 125.0, false, false, 0},
        BoundsCase{"both", 0, true, "-10.5", "200.25", -10.5, 200.25, true, true, 2},
        BoundsCase{"notANumber", 0, true, "low", "high", -25.0, 125.0, false, false, 0},
        BoundsCase{"valueFree", 1, false, "0.0", "0.0", -50.0, 150.0, false, false, 0},
        BoundsCase{"valueBelowStart", 1, true, "-10", "0.0", -10.0, 155.0, true, false, 0}));

// The height needed is 30 plus 13 per state, so six states ask for 30 + 6 * 13 = 108. The width
// stays at 280 there because one-letter names need far less.
TEST_F(TimelineShapeTest, TheBoxGrowsToItsStatesAndWidestName)
{
    AX_TimelineShape shape;
    // Six rows of 13 below the row area top: 108 high.
    shape.m_statesText = "a,b,c,d,e,f";
    Rebuild(shape);
    EXPECT_EQ(shape.GetHeight(), 108.0);
    EXPECT_EQ(shape.GetWidth(), 280.0);
    // A 30-character name: 29 + 210 + 80 wide.
    shape.m_statesText = wxString('w', 30);
    Rebuild(shape);
    EXPECT_EQ(shape.GetWidth(), 319.0);
    // Never below 144 x 64.
    AX_TimelineShape small;
    small.m_statesText = "";
    // Makes the box smaller than the minimum on purpose; Rebuild has to bring it back up even
    // though there are no states to make room for.
    small.SetSize(10.0, 10.0);
    Rebuild(small);
    EXPECT_EQ(small.GetWidth(), 144.0);
    EXPECT_EQ(small.GetHeight(), 64.0);
}

// The German locale writes and reads a decimal comma; times and bounds are
// typed with a point and must keep meaning what they say.
TEST_F(TimelineShapeTest, TimesReadAndPrintTheSameUnderAGermanLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer. Asking with nullptr changes nothing.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    AX_TimelineShape shape;
    Place(shape);
    shape.m_eventsText = "a 0.5 State1\nb 1.5 State1";
    shape.m_forcedBounds = true;
    shape.m_minimumText = "-0.25";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    // Formatted while the German locale is still in force; after the restore below, this check
    // would prove nothing.
    const wxString minimum = AX_TimelineShape::FormatValue(-0.25, 2);
    // Restored before the first ASSERT, since a failing ASSERT leaves the test at once and the
    // comma locale would carry over into the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(shape.m_events.size(), 2u);
    EXPECT_DOUBLE_EQ(shape.m_events[1].time, 1.5);
    EXPECT_DOUBLE_EQ(shape.m_axisMinimum, -0.25);
    EXPECT_TRUE(shape.m_showMinLabel);
    EXPECT_EQ(minimum, "-0.25");
    EXPECT_TRUE(FindText(ops, "1.50"));
    EXPECT_TRUE(FindText(ops, "-0.25"));
}

// Without decimals the value is cut toward zero, not rounded, so 7.9 gives "7" and -7.9 gives
// "-7". A negative count acts like 0.
TEST_F(TimelineShapeTest, FormatValueTruncatesWithoutDecimals)
{
    EXPECT_EQ(AX_TimelineShape::FormatValue(7.9, 0), "7");
    EXPECT_EQ(AX_TimelineShape::FormatValue(-7.9, 0), "-7");
    EXPECT_EQ(AX_TimelineShape::FormatValue(7.0, -1), "7");
    EXPECT_EQ(AX_TimelineShape::FormatValue(2.5, 3), "2.500");
}

// --- drawing ---

struct StartCase
{
    const char* label;
    const char* states;
    const char* initial;
    // Height in pixels of the first point of the step line.
    int startY;
};

class TimelineStart : public TimelineShapeTest, public ::testing::WithParamInterface<StartCase>
{
};

// Left 60, top 100, bottom 200; rows start at y 130, each row 6 above.
TEST_P(TimelineStart, TheStepLineStartsOnTheInitialStatesFirstRow)
{
    const StartCase& c = GetParam();
    AX_TimelineShape shape;
    Place(shape);
    shape.m_statesText = c.states;
    shape.m_initialState = c.initial;
    shape.m_eventsText = "e 10 " + wxString(c.initial);
    Rebuild(shape);
    const auto ops = Drawn(shape);
    const auto lines = OfKind(ops, Kind::Lines);
    ASSERT_EQ(lines.size(), 1u) << c.label;
    // The axis starts right of the left edge by 29 plus the label column. For "On,Off" the column
    // is 3 * 7 + 6 = 27, which gives 60 + 29 + 27 = 116.
    const int xAxis = static_cast<int>(60.0 + 29.0 + shape.m_labelColumnWidth);
    EXPECT_EQ(lines[0]->points.front(), wxPoint(xAxis, c.startY)) << c.label;
}

// The height is 130 plus the row offset less 6, cut to a whole pixel: "second" gives 130 + 35 - 6
// = 159. In "firstOfTwins" the lower "On" has offset 46.67, hence 170. An unknown initial state
// falls on no row and starts at 185, which is 15 above the bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineStart,
    ::testing::Values(StartCase{"only", "On", "On", 124},
                      // Rows of 35: "Off" (the last) at the top, "On" below it.
                      StartCase{"second", "On,Off", "On", 159},
                      StartCase{"firstOfTwins", "On,Off,On", "On", 100 + 30 + 46 - 6},
                      StartCase{"none", "On,Off", "Standby", 185}));

// Each event adds two points at the same x: one on the row the line leaves, one on the row it
// enters.
TEST_F(TimelineShapeTest, TheStepLineJumpsAtEveryEventAndEndsTenInsideTheBox)
{
    AX_TimelineShape shape;
    Place(shape);
    shape.m_statesText = "Low,High";
    shape.m_initialState = "Low";
    shape.m_eventsText = "up 0 High\ndown 100 Low";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    const auto lines = OfKind(ops, Kind::Lines);
    ASSERT_EQ(lines.size(), 1u);
    // Label column 4 * 7 + 6 = 34: the axis at 123; rows of 35 at 130 and 165.
    const int xAxis = 123;
    // Taken from the shape's own offsets and cut to whole pixels as in the drawing. With a plot of
    // 280 - 34 - 29 = 217 over a range of 150, the events land at 159.17 and 303.83, so x1 is 159
    // and x2 is 303.
    const int x1 = static_cast<int>(xAxis + shape.m_events[0].xOffset);
    const int x2 = static_cast<int>(xAxis + shape.m_events[1].xOffset);
    // "High" is the last state and so the top row, 130 - 6 = 124; "Low" lies one row of 35 below,
    // at 159. The end 330 is the right edge 340 less 10.
    const std::vector<wxPoint> expected = {{xAxis, 159}, {x1, 159}, {x1, 124}, {x2, 124},
                                           {x2, 159},    {330, 159}};
    EXPECT_EQ(lines[0]->points, expected);
    // The last pixel, which a polyline leaves out, on its own.
    const auto points = OfKind(ops, Kind::Point);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back()->points.front(), wxPoint(330, 159));
    // Event names just below the line they leave; times under the axis.
    const ShapeDrawOp* up = FindText(ops, "up");
    ASSERT_TRUE(up);
    // The name starts 3 to the right of the jump, and the added 0.5 rounds to the nearest pixel:
    // 159.17 + 3.5 gives 162. Its top is at 159, the row the "up" event leaves.
    EXPECT_EQ(up->points.front(),
              wxPoint(static_cast<int>(xAxis + shape.m_events[0].xOffset + 3.0 + 0.5), 159));
    const ShapeDrawOp* time = FindText(ops, "100");
    ASSERT_TRUE(time);
    // Times are written 4 below the bottom edge at 200.
    EXPECT_EQ(time->points.front().y, 204);
}

// Ticks stand on every x divisible by 10 from the axis start while x lies
// more than 4 before the axis end. The shape's centre moves the axis: the
// axis starts at centre - 140 + 29 + 48 and is 203 long.
struct TickCase
{
    const char* label;
    double centreX;
    // Both ends are included; the test fills in the ticks between them in steps of 10.
    int firstTick;
    int lastTick;
};

class TimelineTicks : public TimelineShapeTest, public ::testing::WithParamInterface<TickCase>
{
};

TEST_P(TimelineTicks, TicksFallOnMultiplesOfTenAlongTheBottomEdge)
{
    const TickCase& c = GetParam();
    AX_TimelineShape shape;
    Place(shape);
    // Replaces the x that Place has set; the y stays, so the bottom edge remains at 200.
    shape.SetX(c.centreX);
    shape.m_eventsText = "a 0 State1\nb 100 State1";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    std::vector<int> ticks;
    // Of the drawing, just the ticks are single Line operations here: the box is a Rectangle and
    // the step line a Lines operation. A tick reaches 3 above and 3 below the bottom edge. Drawing
    // another part with single lines would break this loop.
    for (const ShapeDrawOp* line : OfKind(ops, Kind::Line)) {
        EXPECT_EQ(line->points[0].y, 197);
        EXPECT_EQ(line->points[1].y, 203);
        EXPECT_EQ(line->points[0].x, line->points[1].x);
        ticks.push_back(line->points[0].x);
    }
    std::vector<int> expected;
    for (int x = c.firstTick; x <= c.lastTick; x += 10)
        expected.push_back(x);
    EXPECT_EQ(ticks, expected);
}

// A tick needs x below the axis end less 4. For an end of 340 that limit is 336 and for 343 it is
// 339, so 330 is last in both; for 344 the limit is 340 itself, which is therefore left out. The
// lambda turns the labels into test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Axes, TimelineTicks,
    ::testing::Values(
        // Axis 137 to 340: the first tick 3 right of its start.
        TickCase{"startBetweenTens", 200.0, 140, 330},
        // Axis 140 to 343: a tick at its very start.
        TickCase{"startOnATen", 203.0, 140, 330},
        // Axis 141 to 344: 340 lies just 4 before the end and gets none.
        TickCase{"fourBeforeTheEndOnATen", 204.0, 150, 330}),
    [](const auto& info) { return std::string(info.param.label); });

struct NameCase
{
    const char* label;
    int type;
    const char* events;
    const char* event;
    // Left edge of the written name after it has been moved into the box.
    int expectedX;
};

class TimelineNames : public TimelineShapeTest, public ::testing::WithParamInterface<NameCase>
{
};

// The box runs from 60 to 340.
TEST_P(TimelineNames, EventNamesStayInsideTheBox)
{
    const NameCase& c = GetParam();
    AX_TimelineShape shape;
    Place(shape);
    shape.m_lifelineType = c.type;
    shape.m_eventsText = c.events;
    Rebuild(shape);
    const auto ops = Drawn(shape);
    const ShapeDrawOp* name = FindText(ops, c.event);
    ASSERT_TRUE(name) << c.label;
    EXPECT_EQ(name->points.front().x, c.expectedX) << c.label;
}

// A name that would run over keeps 2 from the edge: on the right it starts at 340 - 140 - 2 = 198,
// on the left at 60 + 2 = 62. Both lifeline types need the right-hand case because they place
// names differently: the state lifeline starts the name just after the jump, the value lifeline
// centres it on the crossing near x 277, where it would reach 347.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineNames,
    ::testing::Values(
        // 20 characters (140 wide) from the last event: moved to end at 338.
        NameCase{"stateRight", 0, "first 0 State1\naaaaaaaaaaaaaaaaaaaa 100 State1",
                 "aaaaaaaaaaaaaaaaaaaa", 340 - 140 - 2},
        NameCase{"valueRight", 1, "first 0 State1\naaaaaaaaaaaaaaaaaaaa 100 State1",
                 "aaaaaaaaaaaaaaaaaaaa", 340 - 140 - 2},
        // The value lifeline centres names under the crossing: 210 wide
        // around x 151 would start left of the box.
        NameCase{"valueLeft", 1, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb 0 State1\nlast 1 State1",
                 "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 62}));

// The text runs upward from its start point, so that point lies half the name's width below the
// middle: 150 + 28 / 2 = 164. The colon is drawn but not measured; counting it would make the
// width 35 and move the start.
TEST_F(TimelineShapeTest, TheNameIsWrittenUpwardAndTheBoxIsWhite)
{
    AX_TimelineShape shape;
    Place(shape);
    shape.m_name = "Door";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    const auto rectangles = OfKind(ops, Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0]->points.front(), wxPoint(60, 100));
    EXPECT_EQ(rectangles[0]->size, wxSize(280, 100));
    EXPECT_EQ(rectangles[0]->brush.GetColour(), *wxWHITE);
    const auto rotated = OfKind(ops, Kind::RotatedText);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0]->text, ":Door");
    EXPECT_DOUBLE_EQ(rotated[0]->startAngle, 90.0);
    // Centred on the middle: "Door" is 28 wide.
    EXPECT_EQ(rotated[0]->points.front(), wxPoint(65, 164));
}

// Two lines run side by side and change places at each event, drawing the X between one value and
// the next. Each polyline therefore has a start, two points per event and an end, and after an
// even number of events both are back on their first side.
TEST_F(TimelineShapeTest, AValueLifelineCrossesItsLinesAtEveryEvent)
{
    AX_TimelineShape shape;
    Place(shape);
    shape.m_lifelineType = AX_TimelineShape::kValueLifeline;
    shape.m_initialState = "v0";
    shape.m_eventsText = "a 0 v1\nb 100 v2";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    const auto lines = OfKind(ops, Kind::Lines);
    ASSERT_EQ(lines.size(), 2u);
    // Middle 146: lines at 131 and 161; the axis at 89.
    const int x1 = static_cast<int>(89 + shape.m_events[0].xOffset);
    const int x2 = static_cast<int>(89 + shape.m_events[1].xOffset);
    // A crossing is 16 wide, from 8 before the event to 8 after it.
    const std::vector<wxPoint> first = {{89, 131},      {x1 - 8, 131}, {x1 + 8, 161},
                                        {x2 - 8, 161},  {x2 + 8, 131}, {330, 131}};
    const std::vector<wxPoint> second = {{89, 161},     {x1 - 8, 161}, {x1 + 8, 131},
                                         {x2 - 8, 131}, {x2 + 8, 161}, {330, 161}};
    EXPECT_EQ(lines[0]->points, first);
    EXPECT_EQ(lines[1]->points, second);
    // Each value between the crossings that bound it.
    for (const char* value : {"v0", "v1", "v2"}) {
        const ShapeDrawOp* text = FindText(ops, value);
        ASSERT_TRUE(text) << value;
        // The text is centred between the lines: half of its height of 13 above the middle,
        // rounded, which gives 140.
        EXPECT_EQ(text->points.front().y, static_cast<int>(146 - 6.5 + 0.5)) << value;
    }
    EXPECT_LT(FindText(ops, "v1")->points.front().x, x2);
    EXPECT_GT(FindText(ops, "v1")->points.front().x, x1);
}

// With no crossing, each line is left with its two ends. The start is 60 + 29 = 89, as this type
// has no label column, and the initial value must still be written.
TEST_F(TimelineShapeTest, AValueLifelineWithoutEventsDrawsTwoParallelLines)
{
    AX_TimelineShape shape;
    Place(shape);
    shape.m_lifelineType = AX_TimelineShape::kValueLifeline;
    shape.m_initialState = "idle";
    shape.m_eventsText = "";
    Rebuild(shape);
    const auto ops = Drawn(shape);
    const auto lines = OfKind(ops, Kind::Lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->points, (std::vector<wxPoint>{{89, 131}, {330, 131}}));
    EXPECT_EQ(lines[1]->points, (std::vector<wxPoint>{{89, 161}, {330, 161}}));
    EXPECT_TRUE(FindText(ops, "idle"));
}

// Real pixels: the box outline, the step line on its rows, the ticks.
TEST_F(TimelineShapeTest, BothLifelinesPaintTheirLinesOnRealPixels)
{
    // Both types draw the same texts, so the checks of the box and the ticks are shared and the
    // rest depends on the type.
    for (int type : {0, 1}) {
        AX_TimelineShape shape;
        Place(shape);
        shape.m_lifelineType = type;
        shape.m_statesText = "Low,High";
        shape.m_initialState = "Low";
        shape.m_eventsText = "up 0 High\ndown 100 Low";
        Rebuild(shape);
        wxBitmap bitmap(420, 260, 24);
        {
            // The inner block ends the life of the device context, which releases the bitmap
            // before it is converted to an image.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            shape.OnDraw(dc);
            shape.OnDrawContents(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        // Requires all three channels to be low, so coloured or light grey pixels do not pass for
        // a line.
        auto dark = [&](int x, int y) {
            return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 &&
                   image.GetBlue(x, y) < 100;
        };
        EXPECT_TRUE(dark(200, 100)) << type << " top edge";
        EXPECT_TRUE(dark(60, 150)) << type << " left edge";
        EXPECT_FALSE(dark(200, 215)) << type << " below the box";
        // y 202 is below the bottom edge at 200 but within the tick, which ends at 203. So a dark
        // pixel here comes from the tick and not from the outline.
        EXPECT_TRUE(dark(300, 202)) << type << " tick at 300";
        EXPECT_FALSE(dark(305, 202)) << type << " no tick at 305";
        if (type == 0) {
            // Between the events the line runs on the top row.
            const int middle = static_cast<int>(123 + (shape.m_events[0].xOffset +
                                                       shape.m_events[1].xOffset) / 2.0);
            EXPECT_TRUE(dark(middle, 124)) << "high row";
            EXPECT_FALSE(dark(middle, 159)) << "low row left";
            // x 325 lies after the last jump and before the line's end at 330.
            EXPECT_TRUE(dark(325, 159)) << "back on the low row";
        } else {
            // After the last crossing both lines run to the end.
            EXPECT_TRUE(dark(325, 131)) << "upper line";
            EXPECT_TRUE(dark(325, 161)) << "lower line";
            // The last crossing ends at 277 + 8 = 285, so at 325 the space between the two lines
            // must be blank.
            EXPECT_FALSE(dark(325, 146)) << "between the lines";
        }
    }
}

// --- copies, records, canvas ---

TEST_F(TimelineShapeTest, ACopyCarriesTextsFlagsAndParsedRecords)
{
    AX_TimelineShape shape;
    shape.m_name = "Door";
    shape.m_lifelineType = 1;
    shape.m_statesText = "Open,Shut";
    shape.m_eventsText = "a 1.5 Open\nb 3 Shut";
    shape.m_documentation = "doc";
    shape.m_initialState = "Shut";
    shape.m_unit = "t=s";
    shape.m_showEvents = false;
    shape.m_forcedBounds = true;
    shape.m_minimumText = "-1";
    shape.m_maximumText = "9";
    // Parsed before copying, so that the records differ from those of a fresh shape. The test does
    // not rebuild the copy, so matching scale, decimals and offsets have to come from Copy.
    Rebuild(shape);
    AX_TimelineShape copy;
    shape.Copy(copy);
    EXPECT_TRUE(copy.IsEqual(shape));
    EXPECT_EQ(copy.m_eventsText, shape.m_eventsText);
    EXPECT_EQ(copy.m_documentation, "doc");
    EXPECT_EQ(copy.m_unit, "t=s");
    EXPECT_FALSE(copy.m_showEvents);
    EXPECT_EQ(copy.m_maximumText, "9");
    EXPECT_EQ(copy.m_scale, shape.m_scale);
    EXPECT_EQ(copy.m_decimals, 1);
    ASSERT_EQ(copy.m_events.size(), 2u);
    EXPECT_EQ(copy.m_events[1].xOffset, shape.m_events[1].xOffset);
    EXPECT_EQ(StateNames(copy), StateNames(shape));
    // The name takes part in IsEqual, so changing it alone must end the equality.
    copy.m_name = "Window";
    EXPECT_FALSE(copy.IsEqual(shape));
}

// Flags to write, and the tags the record must or must not hold for them.
struct RecordCase
{
    const char* label;
    bool forced;
    bool showEvents;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

class TimelineRecord : public TimelineShapeTest, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(TimelineRecord, RecordsKeepTheTextsAndOnlyTheFlagsThatAreSet)
{
    const RecordCase& c = GetParam();
    AX_TimelineShape shape;
    shape.SetX(120.0);
    shape.SetY(80.0);
    shape.m_name = "Door";
    shape.m_lifelineType = 1;
    // An empty text differs from the default "State1", so this checks that it is written as an
    // empty tag and replaces the reader's default.
    shape.m_statesText = "";
    shape.m_eventsText = "a 1 x\nb 2 y";
    shape.m_initialState = "x";
    shape.m_unit = "t=s";
    shape.m_documentation = "about";
    shape.m_forcedBounds = c.forced;
    shape.m_showEvents = c.showEvents;
    shape.m_minimumText = "-5";
    shape.m_maximumText = "50";
    MDiagramElement record{wxString()};
    shape.WriteLayout(record);
    wxString value;
    for (const std::string& tag : c.present)
        EXPECT_TRUE(record.GetTag(tag, value)) << c.label << " " << tag;
    for (const std::string& tag : c.absent)
        EXPECT_FALSE(record.GetTag(tag, value)) << c.label << " " << tag;

    AX_TimelineShape read;
    // The reader starts with both flags opposite to the written ones. A flag whose tag is not in
    // the record must be reset by reading, and a reader that left it alone would fail here.
    read.m_forcedBounds = !c.forced;
    read.m_showEvents = !c.showEvents;
    read.ReadLayout(record);
    EXPECT_EQ(read.GetX(), 120.0);
    EXPECT_EQ(read.m_name, "Door");
    EXPECT_EQ(read.m_lifelineType, 1);
    EXPECT_EQ(read.m_statesText, "");
    EXPECT_EQ(read.m_eventsText, "a 1 x\nb 2 y");
    EXPECT_EQ(read.m_initialState, "x");
    EXPECT_EQ(read.m_unit, "t=s");
    EXPECT_EQ(read.m_documentation, "about");
    EXPECT_EQ(read.m_forcedBounds, c.forced) << c.label;
    EXPECT_EQ(read.m_showEvents, c.showEvents) << c.label;
    // The bounds are written just with the forced flag; without it there is no "minx" or "maxx" to
    // compare.
    if (c.forced) {
        EXPECT_EQ(read.m_minimumText, "-5");
        EXPECT_EQ(read.m_maximumText, "50");
    }
}

// The "showevents" tag stands for hidden events: it is absent when events are shown and present
// when they are not.
INSTANTIATE_TEST_SUITE_P(
    Flags, TimelineRecord,
    ::testing::Values(
        RecordCase{"plain", false, true,
                   {"lfname", "lftype", "states", "events", "initial", "unit", "documentation"},
                   {"minx", "maxx", "showevents"}},
        RecordCase{"forcedNoEvents", true, false, {"minx", "maxx", "showevents"}, {}}));

// Runs on a real canvas, as both the growth in SetSize and the effect of Select are checked on a
// shape that has one. Selecting hands the documentation to the fixture's shell.
TEST_F(TimelineShapeTest, OnACanvasALongNameGrowsTheHeightAndSelectingShowsTheDocumentation)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "timeline");
    auto* canvas = new wxShapeCanvas(frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400));
    wxDiagram diagram;
    canvas->SetDiagram(&diagram);
    diagram.SetCanvas(canvas);
    {
        AX_TimelineShape shape;
        shape.SetCanvas(canvas);
        shape.m_name = wxString('n', 20);
        shape.m_documentation = "Opens and shuts.";
        // 140 wide plus the margin of 18.
        shape.SetSize(280.0, 100.0);
        // The name is written upward, so its length sets the least height: 20 * 7 + 18 = 158. A
        // box that is already higher, such as 200, is left as it is.
        EXPECT_EQ(shape.GetHeight(), 158.0);
        shape.SetSize(280.0, 200.0);
        EXPECT_EQ(shape.GetHeight(), 200.0);
        shape.Select(true);
        ASSERT_FALSE(shell.documentation.empty());
        EXPECT_EQ(shell.documentation.back(), "Opens and shuts.");
        shape.Select(false);
        // The shape is a local that was never added to the diagram, so it is taken off the canvas
        // by hand before it goes out of scope.
        shape.SetCanvas(nullptr);
    }
    // The diagram is a local too and ends with the test, while Destroy may delete the frame and
    // its canvas later; the canvas must not keep a pointer to it.
    canvas->SetDiagram(nullptr);
    frame->Destroy();
}

} // namespace
