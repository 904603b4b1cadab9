// Activities and the four kinds of action: their figures, the room their
// texts take, where the texts stand, the rounded outline lines end on, the
// layout records and the type taken from the model element, drawn on a
// recording context and on real bitmaps.

#include "ActivityCanvasFixture.h"

#include "model/MAction.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes/ShapeStyles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kv_test_activity {
namespace {

// Works in three steps that build on one another: FileAction makes the model element, PlaceAction
// gives it a shape of the matching type, and SizedAction replaces the fitted size with a fixed
// one. The fixture base supplies filing, placing, recording and painting.
class ActivityShapes : public ActivityCanvasFixture
{
protected:
    // Kind and details are set before the element is filed, so whatever is placed for it later
    // finds them complete. Details left out mean an empty details line.
    MAction* FileAction(const wxString& name, unsigned char kind, const wxString& details = {})
    {
        auto* action = new MAction(name);
        action->m_actionKind = kind;
        action->m_actions = details;
        return File(action);
    }
    AX_ActionShape* PlaceAction(MAction* element, double x = 100.0, double y = 100.0)
    {
        auto shape = std::make_unique<AX_ActionShape>();
        // A new action shape does not yet know its element's kind. Setting the type first also
        // sets the symbol kind, which layout alone leaves as it was.
        shape->SetActionType(element->m_actionKind);
        // Ownership of the shape goes to Place; the pointer returned is for use in the test and
        // must not be deleted.
        return Place(std::move(shape), element, x, y);
    }
    // An action of a fixed size (autosize off), as the user sized it.
    AX_ActionShape* SizedAction(unsigned char kind, bool swapped, double width, double height,
                                double y = 100.0)
    {
        AX_ActionShape* shape = PlaceAction(FileAction("Go", kind), 100.0, y);
        // Actions start with autosize on, so it has to go off before a size is set. Otherwise the
        // box could be fitted to "Go" again, which needs just 46 by 28.
        shape->SetAutosize(false);
        shape->SetSwapped(swapped);
        shape->SetSize(width, height, true);
        // Placed, the box grew from its upper left corner: back to the centre.
        shape->SetX(100.0);
        shape->SetY(y);
        return shape;
    }
};

TEST_F(ActivityShapes, ClassesAreBuiltByNameWithTheirElements)
{
    // Each class must be registered under its name and also be in the list of built shape classes.
    // An object made from the name alone must already carry a saved element.
    for (const char* name : {"AX_ActivityShape", "AX_ActionShape"}) {
        const auto built = BuiltShapeClasses();
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(std::find(built.begin(), built.end(), info), built.end()) << name;
        // CreateObject hands over a new object, so the smart pointer frees it at the end of each
        // round. The cast pointer below merely looks into it.
        std::unique_ptr<wxObject> made(info->CreateObject());
        auto* shape = dynamic_cast<AX_ElementShape*>(made.get());
        ASSERT_TRUE(shape) << name;
        ASSERT_TRUE(shape->GetSavedElement()) << name;
    }
    AX_ActivityShape activityShape;
    EXPECT_EQ(activityShape.GetSavedElement()->GetKind(), MKind::Activity);
    EXPECT_EQ(activityShape.GetSavedElement()->GetName(), "Activity");
    EXPECT_EQ(activityShape.GetSymbolKind(), SymbolKind::Activity);
    EXPECT_TRUE(activityShape.m_extraVisible);
    // The defaults differ: an activity keeps the size it is given, while an action fits itself to
    // its texts. Tests that need a fixed action size therefore turn autosize off.
    EXPECT_FALSE(activityShape.GetAutosize());
    AX_ActionShape action;
    EXPECT_EQ(action.GetSavedElement()->GetKind(), MKind::Action);
    EXPECT_TRUE(action.GetSavedElement()->GetName().empty());
    EXPECT_TRUE(action.GetAutosize());
    EXPECT_EQ(action.GetStyle().GetFillColour(), kFill);
}

// An action type as passed to the shape, and the symbol kind expected from it.
struct TypeCase
{
    unsigned char type;
    int symbolKind;
};
// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second test base. The other parameterized classes
// here do the same.
class ActionTypes : public ActivityShapes, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(ActionTypes, TheTypeSetsSymbolKindAndElementKind)
{
    const TypeCase c = GetParam();
    AX_ActionShape shape;
    shape.SetActionType(c.type);
    EXPECT_EQ(shape.GetSymbolKind(), c.symbolKind);
    // Types above 3 must reach the element as kind 0. The cast is unchecked and relies on an
    // action shape's saved element being an MAction.
    EXPECT_EQ(static_cast<MAction*>(shape.GetSavedElement())->m_actionKind, c.type > 3 ? 0 : c.type);
    // The caller owns the element made here. It must take over the shape's type just as the saved
    // element did, including the fall back to 0.
    std::unique_ptr<MElement> made(shape.CreateMetaElement());
    EXPECT_EQ(static_cast<MAction*>(made.get())->m_actionKind, c.type > 3 ? 0 : c.type);
}

// Type 6 lies outside the four kinds 0 to 3 and stands for such values: it must give a plain
// action in both the symbol kind and the element.
INSTANTIATE_TEST_SUITE_P(Types, ActionTypes,
                         ::testing::Values(TypeCase{0, SymbolKind::Action},
                                           TypeCase{1, SymbolKind::AcceptEventAction},
                                           TypeCase{2, SymbolKind::TimeEventAction},
                                           TypeCase{3, SymbolKind::SendSignalAction},
                                           TypeCase{6, SymbolKind::Action}));

// The texts and kind of an action, with the box expected around them.
struct SizeCase
{
    const char* label;
    unsigned char kind;
    const char* name;
    const char* details;
    double width;
    double height;
};
class ActionSizes : public ActivityShapes, public ::testing::WithParamInterface<SizeCase>
{
};

// A name of n characters measures 7n + 4 by 15; the width it needs grows by
// 12 for the margins and by 14 more for a pentagon's notch or point, 34 more
// again with details. An empty details line takes 3; the base height is 1.
TEST_P(ActionSizes, TheBoxTakesWhatItsTextsNeed)
{
    const SizeCase& c = GetParam();
    // No size is set here: autosize is still on, so the box is the one fitted to the texts while
    // the shape is placed.
    AX_ActionShape* shape = PlaceAction(FileAction(c.name, c.kind, c.details));
    EXPECT_DOUBLE_EQ(shape->GetWidth(), c.width);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), c.height);
}

// "Receive order" has 13 characters: 7 * 13 + 4 = 95, so 107 plain, 121 with a notch and 155 with
// details as well. "Go" needs 30 or 44, both less than the smallest width of 46, and its height of
// 1 + 15 + 3 = 19 gives way to 28. The labels become part of the test names, so they must be
// unique within the suite and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ActionSizes,
    ::testing::Values(SizeCase{"shortPlain", 0, "Go", "", 46.0, 28.0},
                      SizeCase{"shortAccept", 1, "Go", "", 46.0, 28.0},
                      SizeCase{"longPlain", 0, "Receive order", "", 107.0, 28.0},
                      SizeCase{"longAccept", 1, "Receive order", "", 121.0, 28.0},
                      SizeCase{"longSignalWithDetails", 3, "Receive order", "x", 155.0, 1.0 + 15.0 + 18.0},
                      // The hourglass keeps its size whatever the name.
                      SizeCase{"longTimeEvent", 2, "Every morning at six", "", 38.0, 40.0}),
    [](const auto& info) { return std::string(info.param.label); });

// The corners are listed in drawing order. The comparison covers order and count, so the same
// outline begun at another corner would fail.
struct FigureCase
{
    const char* label;
    unsigned char kind;
    bool swapped;
    double height;
    double y;
    std::vector<wxPoint> corners;
};
class ActionFigures : public ActivityShapes, public ::testing::WithParamInterface<FigureCase>
{
};

// An 80 wide action centred on x = 100: the notch and the point reach in
// height / 20 + 12, which is 14 at 40 high, and 37 from 500 high on.
TEST_P(ActionFigures, ThePolygonHasTheTypesCorners)
{
    const FigureCase& c = GetParam();
    AX_ActionShape* shape = SizedAction(c.kind, c.swapped, 80.0, c.height, c.y);
    const auto ops = Record(*shape, false);
    const auto polygon = FindOp(ops, ShapeDrawOp::Kind::Polygon);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->points, c.corners);
    // The polygon has to replace the plain action's box, not be drawn on top of it.
    EXPECT_FALSE(FindOp(ops, ShapeDrawOp::Kind::RoundedRectangle));
}

// At 40 high the reach is 40 / 20 + 12 = 14, so the left notch ends at 60 + 14 = 74 and the right
// one at 140 - 14 = 126. At 600 high the formula would give 42, but the limit of 37 puts the notch
// at 97. That case is centred on y = 400 so that its top is at 100.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionFigures,
    ::testing::Values(
        FigureCase{"acceptNotchLeft", 1, false, 40.0, 100.0,
                   {{60, 80}, {140, 80}, {140, 120}, {60, 120}, {74, 100}}},
        FigureCase{"acceptNotchRight", 1, true, 40.0, 100.0,
                   {{60, 80}, {140, 80}, {126, 100}, {140, 120}, {60, 120}}},
        FigureCase{"acceptTallNotch", 1, false, 600.0, 400.0,
                   {{60, 100}, {140, 100}, {140, 700}, {60, 700}, {97, 400}}},
        FigureCase{"signalPointRight", 3, false, 40.0, 100.0,
                   {{60, 80}, {126, 80}, {140, 100}, {126, 120}, {60, 120}}},
        FigureCase{"signalPointLeft", 3, true, 40.0, 100.0,
                   {{74, 80}, {140, 80}, {140, 120}, {74, 120}, {60, 100}}},
        // Four corners drawn crossing over: an hourglass 6 inside the sides
        // that ends 10 above the bottom.
        FigureCase{"timeEvent", 2, false, 40.0, 100.0,
                   {{66, 80}, {134, 80}, {66, 110}, {134, 110}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ActivityShapes, PlainActionIsARoundedBox)
{
    AX_ActionShape* shape = SizedAction(0, false, 80.0, 40.0);
    const auto box = FindOp(Record(*shape, false), ShapeDrawOp::Kind::RoundedRectangle);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->radius, 12.0);
    // Centred on (100, 100), an 80 by 40 box starts at 100 - 40 = 60 and 100 - 20 = 80.
    EXPECT_EQ(box->points.front(), wxPoint(60, 80));
    EXPECT_EQ(box->size, wxSize(80, 40));
}

// The shift is how many pixels further right the name stands than on a plain action of the same
// size.
struct ShiftCase
{
    const char* label;
    unsigned char kind;
    bool swapped;
    double height;
    int shift;
};
class ActionTextShift : public ActivityShapes, public ::testing::WithParamInterface<ShiftCase>
{
};

// The texts move right, away from a notch or a point on the left.
TEST_P(ActionTextShift, TheNameKeepsClearOfTheLeftSide)
{
    const ShiftCase& c = GetParam();
    // A plain action of equal size and position serves as the reference. Text measure and centring
    // then cancel out, and the difference left is the shift made for the figure.
    AX_ActionShape* plain = SizedAction(0, false, 120.0, c.height);
    AX_ActionShape* shape = SizedAction(c.kind, c.swapped, 120.0, c.height);
    const auto plainName = FindOp(Record(*plain, true), ShapeDrawOp::Kind::Text, "Go");
    const auto name = FindOp(Record(*shape, true), ShapeDrawOp::Kind::Text, "Go");
    ASSERT_TRUE(plainName);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->points.front().x - plainName->points.front().x, c.shift);
    EXPECT_EQ(name->points.front().y, plainName->points.front().y);
}

// The shift is not the reach of the notch or point: at 40 high the reach is 14 and the shift 10,
// at 120 high they are 18 and 20. Figures that open or point to the right leave the name where it
// was.
INSTANTIATE_TEST_SUITE_P(
    Sides, ActionTextShift,
    ::testing::Values(ShiftCase{"acceptNotchLeft", 1, false, 40.0, 10},
                      ShiftCase{"acceptNotchRight", 1, true, 40.0, 0},
                      ShiftCase{"signalPointLeft", 3, true, 40.0, 10},
                      ShiftCase{"signalPointRight", 3, false, 40.0, 0},
                      ShiftCase{"tallSignalPointLeft", 3, true, 120.0, 20}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ActivityShapes, TimeEventNameStandsCentredOnTheBottomEdge)
{
    AX_ActionShape* shape = PlaceAction(FileAction("Every morning", 2));
    // The edge is worked out from the placed shape, not from the 100 passed in, because fitting
    // the box while placing it can move its centre.
    const double bottom = shape->GetY() + shape->GetHeight() / 2.0;
    const auto name = FindOp(Record(*shape, true), ShapeDrawOp::Kind::Text, "Every morning");
    ASSERT_TRUE(name);
    // 13 characters of 7, one line of 13.
    EXPECT_NEAR(name->points.front().x + 91 / 2.0, shape->GetX(), 1.0);
    EXPECT_NEAR(name->points.front().y + 13 / 2.0, bottom, 1.0);
    // No separator or other band.
    EXPECT_FALSE(FindOp(Record(*shape, true), ShapeDrawOp::Kind::Line));
}

TEST_F(ActivityShapes, TypeComesFromTheElementWhenTheTextsAreLaidOut)
{
    MAction* element = FileAction("Notify", 3);
    // Made without PlaceAction, which would set the type beforehand and hide whether layout takes
    // it from the element.
    auto shape = std::make_unique<AX_ActionShape>();
    // Read from a record: the type is not stored, the element decides.
    MDiagramElement record{wxString()};
    record.m_elementUuid = element->GetUuid();
    // The record deliberately says plain action while the element is a send signal, so the checks
    // below show which of the two wins at each step.
    record.m_symbolKind = SymbolKind::Action;
    record.m_geometry = "x=100;y=100;width=80;height=40";
    shape->ReadLayout(record);
    EXPECT_EQ(shape->GetActionType(), AX_ActionShape::kPlainAction);
    AX_ActionShape* placed = Place(std::move(shape), element);
    EXPECT_EQ(placed->GetActionType(), AX_ActionShape::kSendSignal);
    // Layout takes over the type but leaves the symbol kind read from the record, so the two may
    // differ on a placed shape.
    EXPECT_EQ(placed->GetSymbolKind(), SymbolKind::Action);
    const auto polygon = FindOp(Record(*placed, false), ShapeDrawOp::Kind::Polygon);
    ASSERT_TRUE(polygon);
    // The size is asserted because the checks below index into the corners. For an unswapped
    // signal, corner 1 is where the upper edge ends and corner 2 is the tip.
    ASSERT_EQ(polygon->points.size(), 5u);
    // The point on the right, at the centre's height.
    EXPECT_EQ(polygon->points[2].y, oglRound(placed->GetY()));
    EXPECT_GT(polygon->points[2].x, polygon->points[1].x);
}

// The tag in the record to be read, and the swapped state expected afterwards.
struct SwapCase
{
    const char* label;
    const char* tag; // null: no tag
    bool swapped;
};
class SwappedRecords : public ActivityShapes, public ::testing::WithParamInterface<SwapCase>
{
};

TEST_P(SwappedRecords, OnlyTrueSwapsAndWritingKeepsIt)
{
    const SwapCase& c = GetParam();
    MAction* element = FileAction("Send", 3);
    MDiagramElement record{wxString()};
    record.m_elementUuid = element->GetUuid();
    record.m_geometry = "x=100;y=100";
    if (c.tag)
        record.SetTag("swapped", c.tag);
    auto shape = std::make_unique<AX_ActionShape>();
    // With a tag the shape starts out swapped, so "false" has to clear the state. Without a tag it
    // starts unswapped and must stay so.
    shape->SetSwapped(true);
    if (!c.tag)
        shape->SetSwapped(false);
    shape->ReadLayout(record);
    EXPECT_EQ(shape->IsSwapped(), c.swapped);

    MDiagramElement written{wxString()};
    // The record already holds the tag before writing. An unswapped shape must therefore remove
    // it, since leaving the record alone would keep a stale "true".
    written.SetTag("swapped", "true");
    shape->WriteLayout(written);
    wxString text;
    EXPECT_EQ(written.GetTag("swapped", text), c.swapped);
    if (c.swapped) {
        EXPECT_EQ(text, "true");
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, SwappedRecords,
                         ::testing::Values(SwapCase{"absent", nullptr, false},
                                           SwapCase{"false", "false", false},
                                           SwapCase{"true", "true", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ActivityShapes, ActionFillIsTheActivityFillMadeDarker)
{
    // The parts of the colour do not change alike: here red drops by 15 and blue by 10, while
    // green stays at 90.
    EXPECT_EQ(DarkerActionFill(wxColour(120, 90, 200)), wxColour(105, 90, 190));
}

// The kind counts just for actions; activity cases pass 0 and it is not used.
struct SeparatorCase
{
    const char* label;
    bool activity;
    unsigned char kind;
    const char* details;
    bool line;
};
class DetailsSeparator : public ActivityShapes, public ::testing::WithParamInterface<SeparatorCase>
{
};

// A line under the name divides it from the details, only when there are
// details, and on actions only on plain ones.
TEST_P(DetailsSeparator, ALineDividesNameAndDetails)
{
    const SeparatorCase& c = GetParam();
    AX_ElementShape* shape = nullptr;
    if (c.activity) {
        auto* element = File(new MActivity("Ship"));
        // The details must be in the element before the shape is placed, because placing lays out
        // the texts.
        element->m_actions = c.details;
        shape = Place(std::make_unique<AX_ActivityShape>(), element);
    } else {
        shape = PlaceAction(FileAction("Ship", c.kind, c.details));
    }
    const auto ops = Record(*shape, true);
    const auto line = FindOp(ops, ShapeDrawOp::Kind::Line);
    EXPECT_EQ(line.has_value(), c.line);
    // Checked whether or not a line is expected: an accept event shows its details too, just
    // without the divider.
    if (c.details[0]) {
        EXPECT_TRUE(FindOp(ops, ShapeDrawOp::Kind::Text, c.details));
    }
    if (!line)
        return;
    const int left = oglRound(shape->GetX() - shape->GetWidth() / 2.0);
    EXPECT_EQ(line->points[0].x, left);
    // The right end is measured from the rounded left end, so that both ends share one rounding.
    EXPECT_EQ(line->points[1].x, oglRound(left + shape->GetWidth()));
    // Under the name: one line of 13 below the top's first band.
    const auto name = FindOp(ops, ShapeDrawOp::Kind::Text, "Ship");
    ASSERT_TRUE(name);
    EXPECT_GT(line->points[0].y, name->points.front().y + 12);
    const auto details = FindOp(ops, ShapeDrawOp::Kind::Text, c.details);
    ASSERT_TRUE(details);
    EXPECT_LT(line->points[0].y, details->points.front().y + 13);
}

// The accept event has the same details as the plain action, so the missing line can come from its
// kind alone.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DetailsSeparator,
    ::testing::Values(SeparatorCase{"activityWithDetails", true, 0, "do it", true},
                      SeparatorCase{"activityWithoutDetails", true, 0, "", false},
                      SeparatorCase{"actionWithDetails", false, 0, "do it", true},
                      SeparatorCase{"acceptEventWithDetails", false, 1, "do it", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ActivityShapes, ActivityKeepsItsSizeAndNeverGoesBelowItsSmallest)
{
    auto* element = File(new MActivity("A"));
    AX_ActivityShape* shape = Place(std::make_unique<AX_ActivityShape>(), element);
    // Autosize is off and no size was given, so the activity takes its smallest size, 56 by 38.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 56.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 38.0);
    shape->SetSize(124.0, 84.0, true);
    element->SetName("B");
    // Laying out the new name must not pull the box back to the smallest size or fit it to the
    // text.
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 124.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 84.0);
    const auto box = FindOp(Record(*shape, false), ShapeDrawOp::Kind::RoundedRectangle);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->radius, 9.0);
}

// The radius is the one the figure's outline is expected to have at its corners.
struct CornerCase
{
    const char* label;
    bool activity;
    double radius;
};
class RoundedCorners : public ActivityShapes, public ::testing::WithParamInterface<CornerCase>
{
};

// A line aimed through the box's upper left corner ends on the rounded
// outline; one from the side ends on the straight edge.
TEST_P(RoundedCorners, LinesEndOnTheRoundedOutline)
{
    const CornerCase& c = GetParam();
    AX_ElementShape* shape = nullptr;
    if (c.activity)
        shape = Place(std::make_unique<AX_ActivityShape>(), File(new MActivity("A")), 200.0, 100.0);
    else
        shape = PlaceAction(FileAction("A", 1), 200.0, 100.0);
    shape->SetAutosize(false);
    shape->SetSize(100.0, 60.0, true);
    double x = 0.0;
    double y = 0.0;
    // The box runs from (150, 70) to (250, 130). The aim falls 60 over 100 across, the same slope
    // as 30 over 50 to the corner, so the line goes exactly through (150, 70).
    ASSERT_TRUE(shape->GetPerimeterPoint(200.0, 100.0, 100.0, 40.0, &x, &y));
    // The corner arc's centre lies one radius in from both edges: (159, 79) for the activity and
    // (162, 82) for the action.
    const double cx = 150.0 + c.radius;
    const double cy = 70.0 + c.radius;
    EXPECT_NEAR(std::hypot(x - cx, y - cy), c.radius, 1e-6);
    // Still on the line aimed at.
    EXPECT_NEAR((x - 200.0) * -60.0 - (y - 100.0) * -100.0, 0.0, 1e-6);
    // The line cuts the corner's full circle twice. The cut left of the arc's centre is the one on
    // the outline; the other lies inside the box.
    EXPECT_LT(x, cx);
    ASSERT_TRUE(shape->GetPerimeterPoint(200.0, 100.0, 0.0, 100.0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 150.0);
    EXPECT_DOUBLE_EQ(y, 100.0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RoundedCorners,
                         ::testing::Values(CornerCase{"activity", true, 9.0},
                                           CornerCase{"action", false, 12.0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Points are bitmap positions. Those in filled must show the fill colour, those in empty the
// background.
struct PixelCase
{
    const char* label;
    unsigned char kind;
    bool swapped;
    std::vector<wxPoint> filled;
    std::vector<wxPoint> empty;
};
class ActionPixels : public ActivityShapes, public ::testing::WithParamInterface<PixelCase>
{
};

// An 80 x 40 action (38 x 40 for the hourglass) centred on (100, 60),
// without a name: the fill where the figure is, the background in its notch,
// beside its point and outside the rounded corners.
TEST_P(ActionPixels, TheFigureReachesTheBitmap)
{
    const PixelCase& c = GetParam();
    // The empty name keeps text pixels away from the probed points.
    AX_ActionShape* shape = PlaceAction(FileAction("", c.kind), 100.0, 60.0);
    shape->SetAutosize(false);
    shape->SetSwapped(c.swapped);
    if (c.kind == 2)
        shape->SetSize(38.0, 40.0, true);
    else
        shape->SetSize(80.0, 40.0, true);
    // The probes are fixed positions, so the box has to be centred again after sizing, or they
    // would miss the figure.
    shape->SetX(100.0);
    shape->SetY(60.0);
    const wxImage image = Paint(*shape);
    for (const wxPoint& p : c.filled)
        EXPECT_EQ(At(image, p.x, p.y), kFill) << p.x << "," << p.y << " " << At(image, p.x, p.y).GetAsString();
    for (const wxPoint& p : c.empty)
        EXPECT_EQ(At(image, p.x, p.y), kBackground) << p.x << "," << p.y << " " << At(image, p.x, p.y).GetAsString();
}

// The box runs from (60, 40) to (140, 80), so the left notch reaches x = 74 at y = 60 and covers
// both 65 and 70. The hourglass is 38 wide and runs from 87 to 113, with its waist at y = 55 and
// its end at y = 70, which leaves (100, 78) empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionPixels,
    ::testing::Values(
        PixelCase{"plain", 0, false, {{100, 60}, {62, 60}}, {{61, 41}, {139, 79}}},
        PixelCase{"acceptNotchLeft", 1, false, {{100, 60}, {66, 43}}, {{65, 60}, {70, 60}}},
        PixelCase{"acceptNotchRight", 1, true, {{100, 60}, {65, 60}}, {{135, 60}, {130, 60}}},
        PixelCase{"signalPointRight", 3, false, {{100, 60}, {137, 60}}, {{138, 42}, {138, 78}}},
        PixelCase{"signalPointLeft", 3, true, {{100, 60}, {63, 60}}, {{62, 42}, {62, 78}}},
        // Both halves of the hourglass are filled; beside its waist and
        // below it there is nothing.
        PixelCase{"timeEvent", 2, false, {{100, 45}, {100, 67}}, {{89, 55}, {111, 55}, {100, 78}}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace kv_test_activity
