/*
 * Pins down how AX_BaseRelationshipShape places its labels, copies and compares itself, builds
 * texts, answers hits and selection, meets the outlines of its end shapes and stores its layout in
 * an MDiagramLine. The tests build lines directly, without a canvas, give them points where needed
 * and compare the results with exact numbers or strings. Tables of named cases drive the
 * parameterised tests. Where labels are hit or selected, RebuildText runs first, because it fills
 * the regions those steps work on. The layout tests check writing and reading apart, then together
 * in a round trip through a saved model file.
 */
#include "shapes/AX_BaseRelationshipShape.h"

#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "persistence/AX_XmiFileStore.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxLineControlPoint.h"
#include "shapes_framework/wxRectangleShape.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace kv_test_i21b {

// A line that notes the arrow heads it is asked to draw.
class ArrowLine : public AX_BaseRelationshipShape
{
public:
    // Only the arrow's type is kept and the base drawing is not called, so a head leaves its trace
    // in arrows and not among the operations of the recording DC.
    void DrawEndSymbols(wxDC&, wxArrowHead* arrow, double, double, double, double, double,
                        double, double, double) override
    {
        arrows.push_back(arrow->GetType());
    }
    std::vector<int> arrows;
};

// Base of all the tests here. It puts the class-wide default styles back to a fresh AX_Style
// before each test, since they are static and would otherwise carry over from one test to the
// next.
class RelationshipLine : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        // The framework's font of a previous test is gone: start the class
        // defaults anew.
        AX_BaseRelationshipShape::SetDefaultStyle(AX_Style());
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    static void SetPoints(AX_BaseRelationshipShape& line, std::vector<wxRealPoint> points)
    {
        // The list has to exist before it can be assigned to: a line that was given no points may
        // have none. The count passed here matches the number of points that then replace the
        // list's contents.
        line.MakeLineControlPoints(static_cast<int>(points.size()));
        line.GetLineControlPoints()->assign(points.begin(), points.end());
    }
    static wxString Tag(const MDiagramLine& record, const char* name)
    {
        // The marker tells a tag that is absent from one that is present but empty. The cases
        // below need both: an empty point list is written as "", while a line that is not straight
        // has no "straight" tag.
        wxString text;
        return record.GetTag(name, text) ? text : wxString("<none>");
    }
};

// --- label positions ---

struct LabelCase
{
    // Doubles as the test's name through the generator at the instantiation, so it must be unique
    // within its table and hold only letters and digits.
    const char* name;
    std::vector<wxRealPoint> points;
    int index;
    wxRealPoint expected;
};

// GoogleTest prints a parameter through this operator when a case is listed or fails; without it
// the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const LabelCase& c)
{
    return out << c.name;
}

class LabelPosition : public RelationshipLine, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelPosition, SitsAtItsReferencePoint)
{
    const LabelCase& c = GetParam();
    AX_BaseRelationshipShape line;
    SetPoints(line, c.points);
    // Starts at a value no real case expects, so the index outside the range can show that
    // GetLabelPosition leaves both outputs untouched.
    double x = -1.0;
    double y = -1.0;
    line.GetLabelPosition(c.index, &x, &y);
    EXPECT_DOUBLE_EQ(x, c.expected.x);
    EXPECT_DOUBLE_EQ(y, c.expected.y);
}

const std::vector<wxRealPoint> kHorizontal = {{0, 0}, {100, 0}};
const std::vector<wxRealPoint> kThree = {{0, 0}, {40, 0}, {40, 80}};
const std::vector<wxRealPoint> kFour = {{0, 0}, {40, 0}, {40, 80}, {100, 80}};

// On the line from (0,0) to (100,0) the three middle labels share x = 50 and differ in height:
// -20, 0 and 30. The start and end pairs sit at x = 33 and x = 67, 24 above and below the line.
// With three points the middle is that of the first segment, (20,0); with four it is that of the
// second, from (40,0) to (40,80), hence (40,40).
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPosition,
    ::testing::Values(LabelCase{"Middle1Above", kHorizontal, 0, {50, -20}},
                      LabelCase{"Middle2At", kHorizontal, 1, {50, 0}},
                      LabelCase{"Middle3Below", kHorizontal, 2, {50, 30}},
                      LabelCase{"ThreePointsUseTheFirstSegment", kThree, 1, {20, 0}},
                      LabelCase{"FourPointsUseTheSecondSegment", kFour, 1, {40, 40}},
                      LabelCase{"Start1", kHorizontal, 3, {33, -24}},
                      LabelCase{"Start2", kHorizontal, 4, {33, 24}},
                      LabelCase{"End1", kHorizontal, 5, {67, -24}},
                      LabelCase{"End2", kHorizontal, 6, {67, 24}},
                      LabelCase{"OutsideTheSevenIsLeftAlone", kHorizontal, 7, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- copy and equality ---

TEST_F(RelationshipLine, CopyGetsNoDragHandleAndEqualityIgnoresTheDrag)
{
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    // The handle is a local of the test, so the lines only borrow its address. Nothing but the
    // pointer matters here; it is never drawn or dragged.
    wxLineControlPoint handle(nullptr, &line, 6.0, 0.0, 0.0, 0);
    line.m_dragHandle = &handle;
    line.m_segmentDrag = true;
    line.m_lineKind = LineKind::Generalization;
    AX_BaseRelationshipShape copy;
    line.Copy(copy);
    EXPECT_EQ(copy.m_dragHandle, nullptr);
    EXPECT_EQ(copy.m_lineKind, LineKind::Generalization);
    EXPECT_TRUE(copy.IsEqual(line));
    // Now the two lines differ in the drag flag, true in one and false in the other, and must
    // still be equal.
    copy.m_segmentDrag = false;
    EXPECT_TRUE(copy.IsEqual(line));
    // The mirror of the first comparison: there the original held the handle and the copy had
    // none, here it is the other way round.
    copy.m_dragHandle = &handle;
    line.m_dragHandle = nullptr;
    EXPECT_TRUE(copy.IsEqual(line));
    // Locals are destroyed in reverse order: copy, handle, line. The line outlives the handle, so
    // no pointer to it may remain.
    line.m_dragHandle = nullptr;
    copy.m_dragHandle = nullptr;
}

struct FieldCase
{
    const char* name;
    // Alters a single property. It must set a value other than the default, or the two lines would
    // stay equal and the case would fail.
    std::function<void(AX_BaseRelationshipShape&)> change;
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c)
{
    return out << c.name;
}

class EqualityField : public RelationshipLine, public ::testing::WithParamInterface<FieldCase>
{
};

TEST_P(EqualityField, AChangedFieldMakesLinesDiffer)
{
    AX_BaseRelationshipShape line;
    AX_BaseRelationshipShape other;
    line.Copy(other);
    // Equality before the change is a precondition: only then does the later difference come from
    // the changed field alone.
    ASSERT_TRUE(other.IsEqual(line));
    GetParam().change(other);
    EXPECT_FALSE(other.IsEqual(line));
    // Asked from both sides, so a comparison that looks at a field in one direction only would be
    // noticed.
    EXPECT_FALSE(line.IsEqual(other));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EqualityField,
    ::testing::Values(
        FieldCase{"LineKind", [](auto& l) { l.m_lineKind = LineKind::Realization; }},
        FieldCase{"SelectInTree", [](auto& l) { l.m_selectInTree = false; }},
        FieldCase{"FromOffset", [](auto& l) { l.m_fromOffset = 4; }},
        FieldCase{"ToOffset", [](auto& l) { l.m_toOffset = -4; }},
        FieldCase{"FromHoriz", [](auto& l) { l.m_fromHoriz = true; }},
        FieldCase{"ToHoriz", [](auto& l) { l.m_toHoriz = true; }},
        FieldCase{"Colour", [](auto& l) { l.SetLineColourText("200,10,10"); }},
        FieldCase{"Element", [](auto& l) { l.SetElementUuid("other"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- style, texts, hit test and selection ---

TEST_F(RelationshipLine, DefaultLineColourLeavesTheStyleNotCustom)
{
    AX_BaseRelationshipShape line;
    // The default colour given as text is recognised as the default: the style stays not custom
    // and the colour text reads back empty. An explicit other colour makes the style custom, and
    // an empty text takes it back.
    line.SetLineColourText(AX_Settings::FormatColour(line.GetDefaultStyle().GetLineColour()));
    EXPECT_FALSE(line.GetStyle().IsCustom());
    EXPECT_EQ(line.GetLineColourText(), "");
    line.SetLineColourText("200,10,10");
    EXPECT_TRUE(line.GetStyle().IsCustom());
    EXPECT_EQ(line.GetLineColourText(), "200,10,10");
    line.SetLineColourText("");
    EXPECT_FALSE(line.GetStyle().IsCustom());
}

struct TextCase
{
    const char* name;
    const char* stereotype;
    // True if the line refers to the element that was added; false points it at a uuid that
    // belongs to no element.
    bool filed;
    const char* region0;
    const char* region1;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.name;
}

class LineTexts : public RelationshipLine, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(LineTexts, StereotypeAndNameGoToTheFirstTwoRegions)
{
    const TextCase& c = GetParam();
    MClass* element = AddClass("uses");
    element->m_stereotype = c.stereotype;
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    // The class is added in every case, so the missing case depends on the line's uuid alone. With
    // "gone" the lookup fails, the name part is empty and the name region shows just the mark "
    // (M)".
    line.SetElementUuid(c.filed ? element->GetUuid() : wxString("gone"));
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    EXPECT_EQ(line.GetRegion(0)->GetText(), c.region0);
    EXPECT_EQ(line.GetRegion(1)->GetText(), c.region1);
    // The remaining regions must stay empty, so a text that lands in the wrong label is caught
    // too.
    for (int index = 2; index < AX_BaseRelationshipShape::kLabelCount; ++index)
        EXPECT_TRUE(line.GetRegion(index)->GetText().empty());
    EXPECT_EQ(line.IsFound(), c.filed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineTexts,
    ::testing::Values(TextCase{"Stereotyped", "call", true, "<<call>>", "uses"},
                      TextCase{"Plain", "", true, "", "uses"},
                      TextCase{"Missing", "", false, "", " (M)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipLine, ShownConstraintsAreJoinedInBraces)
{
    // Without constraints the result is an empty text, not a pair of empty braces.
    MClass element(MKind::Class, "c");
    wxString text;
    AX_BaseRelationshipShape::FormatConstraints(element, text);
    EXPECT_EQ(text, "");
    // m_show is not set on this one, and its absence from the result shows that constraints are
    // hidden unless asked for.
    auto* hidden = new MConstraint("hidden");
    auto* first = new MConstraint("ordered");
    first->m_show = true;
    auto* second = new MConstraint("unique");
    second->m_show = true;
    hidden->NewUuid();
    first->NewUuid();
    second->NewUuid();
    // The hidden constraint is added between the two shown ones, to prove that it leaves no gap or
    // extra line break. The shown ones come out in the order they were added.
    element.AddConstraint(first);
    element.AddConstraint(hidden);
    element.AddConstraint(second);
    AX_BaseRelationshipShape::FormatConstraints(element, text);
    EXPECT_EQ(text, "{ordered\nunique}");
}

TEST_F(RelationshipLine, ClickInsideALabelHitsTheLineFarFromItsSegments)
{
    MClass* element = AddClass("a very long relationship name");
    AX_BaseRelationshipShape line;
    SetPoints(line, {{0, 0}, {100, 0}, {100, 100}});
    line.SetElementUuid(element->GetUuid());
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    // The name label sits at the first segment's middle (50, 0); move it away.
    line.GetRegion(1)->SetPosition(0.0, 60.0);
    int attachment = -1;
    double distance = 0.0;
    // The label's reference point (50,0) plus its offset (0,60) gives (50,60), the point clicked.
    // The reported distance of 60 is measured to the middle of the first segment; the second
    // segment, at x = 100, would be nearer with 50.
    EXPECT_TRUE(line.HitTest(50.0, 60.0, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    EXPECT_DOUBLE_EQ(distance, 60.0);
    // 20 above the label's centre line and 40 from the first segment: outside the label and too
    // far from the line.
    EXPECT_FALSE(line.HitTest(20.0, 40.0, &attachment, &distance));
    // Near the second segment, not in a label: that segment's middle.
    EXPECT_TRUE(line.HitTest(104.0, 50.0, &attachment, &distance));
    EXPECT_DOUBLE_EQ(distance, 4.0);
}

TEST_F(RelationshipLine, SelectingTwiceKeepsTheLabelShapesAndDeselectingDeletesThem)
{
    MClass* element = AddClass("owns");
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    line.SetElementUuid(element->GetUuid());
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    line.Select(true, &dc);
    // Only regions with text get a label shape. The element has a name but no stereotype, so
    // region 1 has one and region 0 has none.
    wxLabelShape* label = line.GetLabelShape(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(line.GetLabelShape(0), nullptr);
    line.Select(true, &dc);
    // The same pointer shows that a second selection does not build the shapes again. After the
    // deselection below it must not be used any more, as the shape is gone.
    EXPECT_EQ(line.GetLabelShape(1), label);
    line.Select(false);
    EXPECT_EQ(line.GetLabelShape(1), nullptr);
}

TEST_F(RelationshipLine, InsertingAndDeletingPointsNeverChangeTheLine)
{
    AX_BaseRelationshipShape line;
    SetPoints(line, kThree);
    ShapeRecordingDC dc;
    // The line refuses both edits and says so in its return values, null and false, which callers
    // have to expect.
    EXPECT_EQ(line.InsertLineControlPoint(&dc), nullptr);
    EXPECT_FALSE(line.DeleteLineControlPoint());
    EXPECT_EQ(std::vector<wxRealPoint>(line.GetLineControlPoints()->begin(),
                                       line.GetLineControlPoints()->end()),
              kThree);
}

struct RealizationCase
{
    const char* name;
    int targetKind;
    bool iconMode;
    bool solidLine;
    // The arrow types expected to reach DrawEndSymbols, in drawing order; empty if the head is to
    // be left out.
    std::vector<int> arrows;
};

std::ostream& operator<<(std::ostream& out, const RealizationCase& c)
{
    return out << c.name;
}

class RealizationDrawing : public RelationshipLine,
                           public ::testing::WithParamInterface<RealizationCase>
{
};

// A dashed realization with its hollow head; to an interface shown as a
// lollipop it is drawn solid and without the head.
TEST_P(RealizationDrawing, FollowsTheTargetsForm)
{
    const RealizationCase& c = GetParam();
    MClass* target = AddClass("Printable", MKind::Interface);
    AX_ElementShape to(c.targetKind, 60.0, 40.0);
    to.SetElementUuid(target->GetUuid());
    if (c.iconMode)
        to.SetIconMode(true);
    // Makes sure that the shape really took the icon mode, since otherwise the case would check
    // the plain box under the wrong name.
    ASSERT_EQ(to.GetIconMode(), c.iconMode);
    ArrowLine line;
    SetPoints(line, kHorizontal);
    line.m_lineKind = LineKind::Realization;
    line.SetTo(&to);
    // Pen and head are set the same way in both cases, so any difference in the drawing comes from
    // the target's form. The icon case must override the dashed pen and skip the arrow that was
    // added.
    line.SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    line.AddArrow(24, 1, 10.0);
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const auto polyline = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const auto& op) {
        return op.kind == ShapeDrawOp::Kind::Lines;
    });
    // Guards the dereference below: if no polyline was drawn, the iterator is at the end and must
    // not be read.
    ASSERT_NE(polyline, dc.Ops().end());
    EXPECT_EQ(polyline->pen.GetStyle() == wxPENSTYLE_SOLID, c.solidLine);
    EXPECT_EQ(line.arrows, c.arrows);
    line.SetTo(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RealizationDrawing,
    ::testing::Values(RealizationCase{"InterfaceBox", SymbolKind::Interface, false, false, {24}},
                      RealizationCase{"InterfaceIcon", SymbolKind::Interface, true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends lie on the shapes' outlines: towards the neighbouring point, or in
// straight mode on the chosen side at the stored offset from the centre.
TEST_F(RelationshipLine, EndsAreRecomputedOnTheShapesOutlines)
{
    wxRectangleShape from(40.0, 40.0);
    wxRectangleShape to(40.0, 40.0);
    from.SetX(100.0);
    from.SetY(100.0);
    to.SetX(300.0);
    to.SetY(300.0);
    AX_BaseRelationshipShape line;
    SetPoints(line, {{100, 100}, {300, 300}});
    from.AddLine(&line, &to);
    line.RecomputeEnds();
    // The shapes are 40 wide and high, so the first one reaches from 80 to 120 on both axes. The
    // diagonal towards (300,300) leaves it at its corner (120,120) and enters the other at
    // (280,280). The line's own x is then midway, 200.
    EXPECT_EQ(line.GetLineControlPoints()->front(), wxRealPoint(120, 120));
    EXPECT_EQ(line.GetLineControlPoints()->back(), wxRealPoint(280, 280));
    EXPECT_DOUBLE_EQ(line.GetX(), 200.0);

    to.SetY(200.0);
    // In straight mode the from end is on a horizontal side: the one facing the next point, at y =
    // 120, with x = 100 + 5 = 105. That is also the x of the middle point, so the first segment is
    // vertical. The to end keeps the defaults, a vertical side and offset 0, which gives
    // (280,200).
    SetPoints(line, {{100, 100}, {105, 200}, {300, 200}});
    line.SetMaintainStraightLines(true);
    line.m_fromHoriz = true;
    line.m_fromOffset = 5;
    line.RecomputeEnds();
    EXPECT_EQ(line.GetLineControlPoints()->front(), wxRealPoint(105, 120));
    EXPECT_EQ(line.GetLineControlPoints()->back(), wxRealPoint(280, 200));
    // AddLine tied the line to both shapes, and they outlive it because it is destroyed first. It
    // is detached here so that neither keeps a reference to it.
    line.Unlink();
}

// --- the layout record ---

struct WriteCase
{
    const char* name;
    std::function<void(AX_BaseRelationshipShape&)> set;
    const char* tag;
    const char* written;
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c)
{
    return out << c.name;
}

class LayoutTags : public RelationshipLine, public ::testing::WithParamInterface<WriteCase>
{
};

// Each tag is written exactly so; tags with nothing to say are removed from a
// record that carried them.
TEST_P(LayoutTags, AreWrittenAsStored)
{
    const WriteCase& c = GetParam();
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    // Runs after the points are set, so a case may replace them or drop the list.
    c.set(line);
    MDiagramLine record("");
    for (const char* tag : {"straight", "linecolor", "attach", "labels"})
        record.SetTag(tag, "stale");
    line.WriteLayout(record);
    EXPECT_EQ(Tag(record, c.tag), c.written);
}

// In straight mode all four values are written, defaults included. An attachment of 0 is left out,
// so (0,2) gives only "attach_to=2". Coordinates have two decimals. Labels are all or nothing: one
// moved label writes all seven offsets, because reading goes by position.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTags,
    ::testing::Values(
        WriteCase{"StraightAllDefaults", [](auto& l) { l.SetMaintainStraightLines(true); },
                  "straight", "fm_horiz=false;fm_off=0;to_horiz=false;to_off=0"},
        WriteCase{"StraightExample",
                  [](auto& l) {
                      l.SetMaintainStraightLines(true);
                      l.m_fromHoriz = true;
                      l.m_toOffset = -12;
                  },
                  "straight", "fm_horiz=true;fm_off=0;to_horiz=false;to_off=-12"},
        WriteCase{"NotStraight", [](auto&) {}, "straight", "<none>"},
        WriteCase{"CustomColour", [](auto& l) { l.SetLineColourText("0,128,255"); },
                  "linecolor", "0,128,255"},
        WriteCase{"DefaultColour", [](auto&) {}, "linecolor", "<none>"},
        WriteCase{"NoAttachments", [](auto&) {}, "attach", "<none>"},
        WriteCase{"ToAttachmentOnly", [](auto& l) { l.SetAttachments(0, 2); }, "attach",
                  "attach_to=2"},
        WriteCase{"BothAttachments", [](auto& l) { l.SetAttachments(1, 3); }, "attach",
                  "attach_from=1;attach_to=3"},
        WriteCase{"TwoPointsAreTheEnds", [](auto&) {}, "controlpoints",
                  "p0=(0.00,0.00);p1=(100.00,0.00)"},
        WriteCase{"ThreePoints",
                  [](auto& l) {
                      l.GetLineControlPoints()->assign(
                          {{120, 80}, {120, 200}, {310.5, 200}});
                  },
                  "controlpoints", "p0=(120.00,80.00);p1=(120.00,200.00);p2=(310.50,200.00)"},
        WriteCase{"NoPointList", [](auto& l) { l.MakeLineControlPoints(0); }, "controlpoints",
                  ""},
        WriteCase{"LabelsInPlace", [](auto&) {}, "labels", "<none>"},
        WriteCase{"OneMovedLabelWritesAllSeven",
                  [](auto& l) { l.GetRegion(5)->SetPosition(4.0, -2.5); }, "labels",
                  "p0=(0.00,0.00);p1=(0.00,0.00);p2=(0.00,0.00);p3=(0.00,0.00);"
                  "p4=(0.00,0.00);p5=(4.00,-2.50);p6=(0.00,0.00)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipLine, LineKindGoesIntoTheRecordAndBack)
{
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    line.m_lineKind = LineKind::Dependency;
    MDiagramLine record("");
    line.WriteLayout(record);
    EXPECT_EQ(record.m_lineKind, LineKind::Dependency);
    AX_BaseRelationshipShape read;
    read.ReadLayout(record);
    EXPECT_EQ(read.m_lineKind, LineKind::Dependency);
}

TEST_F(RelationshipLine, ReadingTheStraightTagTurnsStraightModeOnAndItsAbsenceOff)
{
    AX_ConfigRec straightSettings;
    straightSettings.maintStraight = true;
    // A new line takes its straight mode from the current settings, so the scope must be in place
    // before the line is constructed. Reading a record without the tag then has to override that
    // setting.
    CurrentConfigScope scope(&straightSettings);
    AX_BaseRelationshipShape created;
    EXPECT_TRUE(created.GetMaintainStraightLines());
    MDiagramLine record("");
    created.ReadLayout(record);
    EXPECT_FALSE(created.GetMaintainStraightLines());

    record.SetTag("straight", "fm_horiz=false;fm_off=0;to_horiz=false;to_off=0");
    AX_BaseRelationshipShape line;
    line.SetMaintainStraightLines(false);
    line.ReadLayout(record);
    EXPECT_TRUE(line.GetMaintainStraightLines());

    // A value that is no number reads as 0; a missing name keeps the reset.
    record.SetTag("straight", "fm_off=abc;to_horiz=true");
    // Offsets other than zero, so that the zeros expected below can only come from the reading.
    line.m_fromOffset = 7;
    line.m_toOffset = 9;
    line.ReadLayout(record);
    EXPECT_EQ(line.m_fromOffset, 0);
    EXPECT_EQ(line.m_toOffset, 0);
    EXPECT_TRUE(line.m_toHoriz);
    EXPECT_FALSE(line.m_fromHoriz);
}

TEST_F(RelationshipLine, LabelOffsetsAreTakenByPosition)
{
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    MDiagramLine record("");
    // The name p3 does not count: this is the first pair in the text, so it goes to region 0, and
    // region 3 stays at zero.
    record.SetTag("labels", "p3=(5.00,6.00)");
    line.ReadLayout(record);
    double x = 0.0;
    double y = 0.0;
    line.GetRegion(0)->GetPosition(&x, &y);
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_DOUBLE_EQ(y, 6.0);
    line.GetRegion(3)->GetPosition(&x, &y);
    EXPECT_DOUBLE_EQ(x, 0.0);

    // Eight pairs: the surplus one is ignored.
    record.SetTag("labels", "a=(1,1);b=(2,2);c=(3,3);d=(4,4);e=(5,5);f=(6,6);g=(7,7);h=(8,8)");
    line.ReadLayout(record);
    line.GetRegion(6)->GetPosition(&x, &y);
    EXPECT_DOUBLE_EQ(x, 7.0);
}

TEST_F(RelationshipLine, DefaultColourReadIsNotWrittenAgain)
{
    AX_BaseRelationshipShape line;
    SetPoints(line, kHorizontal);
    MDiagramLine record("");
    // An explicit tag holding the default colour is treated like no colour at all. The same record
    // is written afterwards, so the tag it carried has to disappear.
    record.SetTag("linecolor",
                  AX_Settings::FormatColour(line.GetDefaultStyle().GetLineColour()));
    line.ReadLayout(record);
    EXPECT_FALSE(line.GetStyle().IsCustom());
    line.WriteLayout(record);
    EXPECT_EQ(Tag(record, "linecolor"), "<none>");
}

TEST_F(RelationshipLine, ControlPointsReplaceThePointListOnlyWhenGiven)
{
    AX_BaseRelationshipShape line;
    SetPoints(line, kFour);
    MDiagramLine record("");
    // An empty value does not clear the list: the four points set before stay.
    record.SetTag("controlpoints", "");
    line.ReadLayout(record);
    EXPECT_EQ(line.GetLineControlPoints()->size(), 4u);
    // The names are again irrelevant, and the two pairs replace all four old points rather than
    // being merged with them.
    record.SetTag("controlpoints", "x=(1.5,2.5);y=(3,4)");
    line.ReadLayout(record);
    EXPECT_EQ(std::vector<wxRealPoint>(line.GetLineControlPoints()->begin(),
                                       line.GetLineControlPoints()->end()),
              (std::vector<wxRealPoint>{{1.5, 2.5}, {3, 4}}));
    // This line has never been given points, so reading has to create the list itself.
    AX_BaseRelationshipShape empty;
    empty.ReadLayout(record);
    ASSERT_NE(empty.GetLineControlPoints(), nullptr);
    EXPECT_EQ(empty.GetLineControlPoints()->size(), 2u);
}

// A line's record travels through the model file and reads back into an
// equal line with the same points, labels and attachments.
TEST_F(RelationshipLine, RecordSurvivesSaveAndReopen)
{
    AX_XmiFileStore store;
    ScopedService<&AX_ModelManager::SetFileStore> installed{&store};
    const wxString path = m_models.File("lines.xkvd");

    MClass* element = AddClass("depends");
    AX_BaseRelationshipShape line;
    // The coordinates need no more than two decimals, so the text form loses nothing and the exact
    // comparisons below hold.
    SetPoints(line, {{120, 80}, {120, 200}, {310.5, 200}});
    line.SetElementUuid(element->GetUuid());
    line.SetMaintainStraightLines(true);
    line.m_fromHoriz = true;
    line.m_toOffset = -12;
    line.m_lineKind = LineKind::Dependency;
    line.SetLineColourText("0,128,255");
    line.SetAttachments(1, 2);
    line.GetRegion(2)->SetPosition(10.0, -5.0);
    line.SetElided(false);
    auto* diagram = new MDiagram(DiagramKind::Class, "Lines");
    diagram->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(diagram, true));
    auto* record = new MDiagramLine("");
    line.WriteLayout(*record);
    // Set by hand, since reopening uses this class name to create the shape.
    record->m_shapeClass = "AX_BaseRelationshipShape";
    diagram->AddDiagramElement(record);
    // Closing the model ends the life of its elements, so the diagram is found again by its uuid;
    // the earlier pointers to element, diagram and record must not be used after that. The line
    // itself is a local and stays valid.
    const wxString diagramUuid = diagram->GetUuid();
    ASSERT_TRUE(manager.SaveModelAs(path, true, false));
    ASSERT_TRUE(manager.CloseModel(false));
    ASSERT_TRUE(manager.OpenModel(path));

    auto* reopened = dynamic_cast<MDiagram*>(manager.FindElement(diagramUuid));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->m_items.size(), 1u);
    auto* read = dynamic_cast<MDiagramLine*>(reopened->m_items.front().get());
    ASSERT_NE(read, nullptr);
    // An unknown class name or an object of another type gives null here, which the next check
    // turns into a failure.
    auto reread = std::unique_ptr<AX_BaseRelationshipShape>(
        dynamic_cast<AX_BaseRelationshipShape*>(wxCreateDynamicObject(read->m_shapeClass)));
    ASSERT_NE(reread, nullptr);
    reread->ReadLayout(*read);
    // The original line dates from before the model was closed, the other was read just now. Both
    // look at the reopened model before they are compared, so that they start from the same state.
    line.CheckMetaElement();
    reread->CheckMetaElement();
    EXPECT_TRUE(reread->IsEqual(line));
    EXPECT_TRUE(reread->GetMaintainStraightLines());
    EXPECT_EQ(reread->GetAttachmentFrom(), 1);
    EXPECT_EQ(reread->GetAttachmentTo(), 2);
    EXPECT_EQ(std::vector<wxRealPoint>(reread->GetLineControlPoints()->begin(),
                                       reread->GetLineControlPoints()->end()),
              (std::vector<wxRealPoint>{{120, 80}, {120, 200}, {310.5, 200}}));
    double x = 0.0;
    double y = 0.0;
    reread->GetRegion(2)->GetPosition(&x, &y);
    EXPECT_DOUBLE_EQ(x, 10.0);
    EXPECT_DOUBLE_EQ(y, -5.0);

    // Written again from the reread line: the same record.
    MDiagramLine again("");
    reread->WriteLayout(again);
    // The shape class did not come from WriteLayout the first time either, so it is carried over,
    // and the name with it. The comparison then rests on what WriteLayout puts into the record.
    again.m_shapeClass = read->m_shapeClass;
    again.SetName(read->GetName());
    EXPECT_TRUE(again.IsEqual(*read));
}

} // namespace kv_test_i21b
