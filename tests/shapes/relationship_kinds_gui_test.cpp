/*
 * Puts relationship and transition lines through their calls and compares the results: arrow
 * heads, the model element a line holds, recorded drawing operations, label texts and layout tags.
 * The usual path is SetLineKind, which gives the line its arrows and element, then Hold to swap in
 * a prepared element, SetPoints for the course, and OnDraw or RebuildText on a recording device
 * context. Hold has to follow SetLineKind, because it deletes and replaces the element made there.
 * Nesting links hold no element; their tests look at who owns the inner class in the model. The
 * last tests ask for the prototype behind each line tool.
 */
#include "shapes/AX_RelationshipShape.h"

#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MConstraint.h"
#include "model/MDependency.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MTransition.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TransitionShape.h"
#include "shapes/LinePrototypes.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace kv_test_i23c {

using Kind = ShapeDrawOp::Kind;

// A plain copy of the four properties of an arrow head that the tests care about, so that a whole
// list of heads can be compared in one check. End 0 is the start of the line and end 1 its target.
struct Arrow
{
    int type;
    int end;
    double size;
    wxString name;
    bool operator==(const Arrow& other) const
    {
        return type == other.type && end == other.end && size == other.size &&
               name == other.name;
    }
};

// GoogleTest uses this to print a readable value when a comparison fails; the case structs below
// have one for the same reason.
std::ostream& operator<<(std::ostream& out, const Arrow& arrow)
{
    return out << "{" << arrow.type << "@" << arrow.end << " " << arrow.size << " "
               << arrow.name.utf8_string() << "}";
}

// Keeps the order in which the line stores its heads, so comparisons with the result check the
// order as well.
std::vector<Arrow> Arrows(const wxLineShape& line)
{
    std::vector<Arrow> arrows;
    for (const auto& head : line.GetArrows())
        arrows.push_back({head->GetType(), head->GetArrowEnd(), head->GetArrowSize(),
                          head->GetName()});
    return arrows;
}

// For tests that look at one end only, whatever the other end shows.
std::vector<int> TypesAt(const wxLineShape& line, int end)
{
    std::vector<int> types;
    for (const auto& head : line.GetArrows())
        if (head->GetArrowEnd() == end)
            types.push_back(head->GetType());
    return types;
}

class RelationshipKinds : public ShapeFixture
{
protected:
    // The default styles are static and shared by all lines and shapes, so they are reset for each
    // test; otherwise a style set by an earlier test would carry over.
    void SetUp() override
    {
        ShapeFixture::SetUp();
        AX_BaseRelationshipShape::SetDefaultStyle(AX_Style());
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    static void SetPoints(AX_BaseRelationshipShape& line, std::vector<wxRealPoint> points)
    {
        // The line is first made ready for this number of points, then the list it holds is
        // overwritten with the real ones.
        line.MakeLineControlPoints(static_cast<int>(points.size()));
        line.GetLineControlPoints()->assign(points.begin(), points.end());
    }
    // The line shows the element it holds, without the model.
    static void Hold(AX_BaseRelationshipShape& line, MElement* element)
    {
        // The line keeps a bare pointer, so the element from SetLineKind is deleted before the
        // pointer is replaced. For a line that holds none, deleting null does nothing. The line
        // then holds the very object passed in, so a test can go on changing it through its own
        // pointer.
        delete line.GetSavedElement();
        line.SetSavedElement(element);
        line.SetMetaSave(true);
        // The uuid must match the held element before CheckMetaElement looks at it, so these two
        // calls stay last and in this order.
        line.SetElementUuid(element->GetUuid());
        line.CheckMetaElement();
    }
    // Gives the first operation of a kind, or null. The line is recorded before its heads, so for
    // Kind::Lines this is normally the line itself. The pointer leads into the list of dc and must
    // not outlive it.
    static const ShapeDrawOp* FindOp(const ShapeRecordingDC& dc, Kind kind)
    {
        const auto& ops = dc.Ops();
        const auto found = std::find_if(ops.begin(), ops.end(),
                                        [kind](const ShapeDrawOp& op) { return op.kind == kind; });
        return found == ops.end() ? nullptr : &*found;
    }
};

// --- kinds ---

struct KindCase
{
    // Also used as the test name, so it may hold only letters, digits and underscores.
    const char* name;
    int kind;
    std::vector<Arrow> arrows;
    int elementKind; // 0: no element
};

std::ostream& operator<<(std::ostream& out, const KindCase& c)
{
    return out << c.name;
}

class MakeKind : public RelationshipKinds, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(MakeKind, GivesArrowHeadAndElementClass)
{
    const KindCase& c = GetParam();
    AX_RelationshipShape line;
    line.SetLineKind(c.kind);
    EXPECT_EQ(line.GetLineKind(), c.kind);
    EXPECT_EQ(Arrows(line), c.arrows);
    MElement* element = line.GetSavedElement();
    if (c.elementKind == 0) {
        EXPECT_EQ(element, nullptr);
        // A nesting link has no element by nature. It therefore counts as found, unlike a line
        // whose element is missing from the model.
        EXPECT_FALSE(line.HasElement());
        EXPECT_TRUE(line.IsFound());
    } else {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetKind(), c.elementKind);
        EXPECT_TRUE(element->GetName().empty());
    }
}

// The kinds and head types stand as numbers, so a change in the value of a LineKind constant shows
// up here. The triangles of generalization and realization are 24 long, the other heads 16, and
// each one sits at the target end.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeKind,
    ::testing::Values(
        KindCase{"Dependency", 2, {{21, 1, 16.0, "Dependency"}}, MKind::Dependency},
        KindCase{"Generalization", 6, {{24, 1, 24.0, "Generalization"}}, MKind::Generalization},
        KindCase{"Realization", 7, {{24, 1, 24.0, "Realization"}}, MKind::Realization},
        KindCase{"NestingLink", 15, {{27, 1, 16.0, "Nesting"}}, 0},
        KindCase{"ControlFlow", 17, {{21, 1, 16.0, "ControlFlow"}}, MKind::ControlFlow},
        KindCase{"ObjectFlow", 18, {{21, 1, 16.0, "ObjectFlow"}}, MKind::ObjectFlow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipKinds, AssociationsAndPathsGetTheirElementClass)
{
    AX_RelationshipShape association;
    association.SetLineKind(LineKind::Association);
    // The cast checks the real class and GetKind the stored code. Both are needed, because two
    // kinds share the class MAssociation and only the code tells them apart.
    ASSERT_NE(dynamic_cast<MAssociation*>(association.GetSavedElement()), nullptr);
    EXPECT_EQ(association.GetSavedElement()->GetKind(), MKind::Association);
    AX_RelationshipShape path;
    path.SetLineKind(LineKind::CommunicationPath);
    EXPECT_EQ(path.GetSavedElement()->GetKind(), MKind::CommunicationPath);
}

TEST_F(RelationshipKinds, KindsOfOtherLinesChangeNothing)
{
    for (int kind : {4, 5, 1, 8, 13, 19}) {
        AX_RelationshipShape line;
        line.SetLineKind(LineKind::Dependency);
        // Kept as a pointer, so the check below fails even if the element is replaced by one with
        // equal contents.
        MElement* element = line.GetSavedElement();
        line.SetLineKind(kind);
        EXPECT_EQ(line.GetLineKind(), LineKind::Dependency) << kind;
        EXPECT_EQ(line.GetSavedElement(), element) << kind;
        EXPECT_EQ(Arrows(line), (std::vector<Arrow>{{21, 1, 16.0, "Dependency"}})) << kind;
    }
}

TEST_F(RelationshipKinds, LinkOnAPlainRelationshipLineWarnsAndHasNoElement)
{
    // The expected message has to be announced before SetLineKind raises it; VerifyAndClear at the
    // end then checks that it really came.
    prompt.ExpectMessage("Cannot determine line symbol type", "Warning!");
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Link);
    // The kind is taken over in spite of the warning; only the element and the arrow heads are
    // missing.
    EXPECT_EQ(line.GetLineKind(), LineKind::Link);
    EXPECT_EQ(line.GetSavedElement(), nullptr);
    EXPECT_TRUE(line.GetArrows().empty());
    prompt.VerifyAndClear();
}

// A dependency turned into a generalization must become a true
// generalization: copying the whole element would carry the dependency's
// kind code into the new element.
TEST_F(RelationshipKinds, ChangingTheKindKeepsTheCommonContentsUnderTheNewKind)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    MElement* old = line.GetSavedElement();
    old->SetName("uses", true);
    old->m_stereotype = "trace";
    old->m_documentation = "because";
    old->SetTaggedValue("author", "ann");
    // Copied out, because the checks below run after the line has put a new element in the place
    // of this one.
    const wxString uuid = old->GetUuid();

    line.SetLineKind(LineKind::Generalization);
    // The cast proves that a new object of the right class was made, not just a new kind code
    // written into the old dependency.
    auto* generalization = dynamic_cast<MGeneralization*>(line.GetSavedElement());
    ASSERT_NE(generalization, nullptr);
    EXPECT_EQ(generalization->GetKind(), MKind::Generalization);
    EXPECT_EQ(generalization->GetUuid(), uuid);
    EXPECT_EQ(generalization->GetName(), "uses");
    EXPECT_EQ(generalization->m_stereotype, "trace");
    EXPECT_EQ(generalization->m_documentation, "because");
    wxString author;
    EXPECT_TRUE(generalization->GetTag("author", author));
    EXPECT_EQ(Arrows(line), (std::vector<Arrow>{{24, 1, 24.0, "Generalization"}}));

    line.SetLineKind(LineKind::Realization);
    EXPECT_EQ(line.GetSavedElement()->GetKind(), MKind::Realization);
    line.SetLineKind(LineKind::CommunicationPath);
    auto* path = dynamic_cast<MAssociation*>(line.GetSavedElement());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetKind(), MKind::CommunicationPath);
    // The end refers back to its association by uuid. It must name the uuid kept from the first
    // element, not one the new association had before the common contents were copied in.
    EXPECT_EQ(path->m_end1.m_associationUuid, uuid);
    EXPECT_EQ(path->GetName(), "uses");
}

TEST_F(RelationshipKinds, NestingLinkDropsItsElement)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    line.SetLineKind(LineKind::NestingLink);
    EXPECT_EQ(line.GetSavedElement(), nullptr);
    EXPECT_FALSE(line.HasElement());
    // Asking for an element directly gives none either, so the dropped one cannot come back by
    // that way.
    EXPECT_EQ(line.CreateMetaElement(), nullptr);
}

TEST_F(RelationshipKinds, CopyKeepsTheInterruptFlagAndGetsItsOwnElement)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::ControlFlow);
    line.SetInterruptFlow(true);
    AX_RelationshipShape copy;
    line.Copy(copy);
    EXPECT_TRUE(copy.IsInterruptFlow());
    ASSERT_NE(copy.GetSavedElement(), nullptr);
    // Two lines must not hold the same object, or changing one would change the other. IsEqual
    // therefore has to compare contents and not the pointers, as the next checks show.
    EXPECT_NE(copy.GetSavedElement(), line.GetSavedElement());
    EXPECT_EQ(copy.GetSavedElement()->GetKind(), MKind::ControlFlow);
    EXPECT_TRUE(copy.IsEqual(line));
    copy.SetInterruptFlow(false);
    EXPECT_FALSE(copy.IsEqual(line));
}

TEST_F(RelationshipKinds, InterruptFlagTravelsInItsTag)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::ControlFlow);
    line.SetInterruptFlow(true);
    MDiagramLine record("r");
    line.WriteLayout(record);
    // Starts as false, so the check on the value proves that the tag was read.
    bool flag = false;
    EXPECT_TRUE(record.GetTagBool("intrflow", flag));
    EXPECT_TRUE(flag);

    AX_RelationshipShape read;
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsInterruptFlow());

    line.SetInterruptFlow(false);
    // Written into the same record on purpose: a cleared flag is not stored as false, its tag is
    // taken out.
    line.WriteLayout(record);
    wxString text;
    EXPECT_FALSE(record.GetTag("intrflow", text));
    // The shape still has the flag from the first reading, so ReadLayout must clear it when the
    // tag is absent.
    read.ReadLayout(record);
    EXPECT_FALSE(read.IsInterruptFlow());
}

// --- association end symbols ---

struct EndCase
{
    // One end of an association seen from itself: "this" is the end whose symbol is checked,
    // "other" the opposite one.
    const char* name;
    bool elided;
    bool thisNavigable;
    bool otherNavigable;
    // 0 for none, 1 for shared, 2 for composite, as the case names show.
    int aggregation;
    std::vector<int> types;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c)
{
    return out << c.name;
}

class AssociationEnd : public RelationshipKinds, public ::testing::WithParamInterface<EndCase>
{
};

// Sets up the case at the start of the line, then swaps the two ends' values and expects the same
// symbols at the target. The element is changed after Hold, so UpdateAssociationEnds has to be
// called again before the heads follow.
TEST_P(AssociationEnd, ShowsAggregationAndNavigability)
{
    const EndCase& c = GetParam();
    auto* association = new MAssociation(MKind::Association, "a");
    association->NewUuids();
    association->m_end1.m_navigable = c.thisNavigable;
    association->m_end1.m_aggregation = static_cast<unsigned char>(c.aggregation);
    association->m_end2.m_navigable = c.otherNavigable;
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Association);
    Hold(line, association);
    line.SetElided(c.elided);
    line.UpdateAssociationEnds();
    EXPECT_EQ(TypesAt(line, 0), c.types);
    // The same rules hold at the target end.
    association->m_end1.m_aggregation = 0;
    // The first end now plays the other end: it loses its aggregation and takes the other end's
    // navigability.
    association->m_end1.m_navigable = c.otherNavigable;
    association->m_end2.m_navigable = c.thisNavigable;
    association->m_end2.m_aggregation = static_cast<unsigned char>(c.aggregation);
    line.UpdateAssociationEnds();
    EXPECT_EQ(TypesAt(line, 1), c.types);
}

// When not elided, only this end counts: navigable gives 21, 25 or 26 for the three aggregations,
// not navigable 28, 29 or 30. When elided, both ends count. If only this end is navigable it shows
// its arrow as before, and if neither is, both show the mark for not navigable. If the other end
// is navigable, this one shows just its aggregation: nothing, 22 or 23. So an elided line looks
// the same at this end whether both ends or only the other one can be reached.
INSTANTIATE_TEST_SUITE_P(
    Ends, AssociationEnd,
    ::testing::Values(
        EndCase{"ShownNavigable", false, true, false, 0, {21}},
        EndCase{"ShownNavigableShared", false, true, true, 1, {25}},
        EndCase{"ShownNavigableComposite", false, true, false, 2, {26}},
        EndCase{"ShownNotNavigable", false, false, true, 0, {28}},
        EndCase{"ShownNotNavigableShared", false, false, false, 1, {29}},
        EndCase{"ShownNotNavigableComposite", false, false, true, 2, {30}},
        EndCase{"ElidedOnlyThisNavigable", true, true, false, 0, {21}},
        EndCase{"ElidedOnlyThisNavigableShared", true, true, false, 1, {25}},
        EndCase{"ElidedOnlyThisNavigableComposite", true, true, false, 2, {26}},
        EndCase{"ElidedOnlyOtherNavigable", true, false, true, 0, {}},
        EndCase{"ElidedOnlyOtherNavigableShared", true, false, true, 1, {22}},
        EndCase{"ElidedOnlyOtherNavigableComposite", true, false, true, 2, {23}},
        EndCase{"ElidedBothNavigable", true, true, true, 0, {}},
        EndCase{"ElidedBothNavigableShared", true, true, true, 1, {22}},
        EndCase{"ElidedBothNavigableComposite", true, true, true, 2, {23}},
        EndCase{"ElidedNeitherNavigable", true, false, false, 0, {28}},
        EndCase{"ElidedNeitherNavigableShared", true, false, false, 1, {29}},
        EndCase{"ElidedNeitherNavigableComposite", true, false, false, 2, {30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipKinds, EndSymbolSizesAndNames)
{
    auto* association = new MAssociation(MKind::Association, "a");
    association->NewUuids();
    association->m_end1.m_navigable = true;
    association->m_end1.m_aggregation = 2;
    association->m_end2.m_navigable = false;
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Association);
    Hold(line, association);
    line.SetElided(false);
    line.UpdateAssociationEnds();
    // The first end is composite and navigable, giving one combined head of size 12 named after
    // the aggregation. The second is plain and not navigable, giving size 16 and the name of the
    // association itself.
    EXPECT_EQ(Arrows(line), (std::vector<Arrow>{{26, 0, 12.0, "Composition"},
                                                {28, 1, 16.0, "Association"}}));
}

// --- drawing ---

TEST_F(RelationshipKinds, DependencyIsDottedOnScreenAndDashedByHandWhenExporting)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    SetPoints(line, {{0, 0}, {200, 0}});
    ShapeRecordingDC screen;
    line.OnDraw(screen);
    const ShapeDrawOp* polyline = FindOp(screen, Kind::Lines);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->pen.GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(polyline->points, (std::vector<wxPoint>{{0, 0}, {200, 0}}));

    // Export mode is a switch outside the line. It is turned off again straight after the drawing
    // and before any check, so it stays on for this one draw only.
    SetExportMode(true);
    ShapeRecordingDC exported;
    line.OnDraw(exported);
    SetExportMode(false);
    int dashes = 0;
    for (const ShapeDrawOp& op : exported.Ops()) {
        // Holds for every recorded operation, the arrow head included: an exported picture must
        // not rely on the dotted pen at all.
        EXPECT_NE(op.pen.GetStyle(), wxPENSTYLE_DOT);
        if (op.kind == Kind::Line)
            ++dashes;
    }
    // A loose lower bound: the line is 200 long, and the test leaves the exact length of dash and
    // gap open.
    EXPECT_GT(dashes, 10);
}

TEST_F(RelationshipKinds, ExtensionIsSolidWithAFilledTriangle)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    auto* element = new MDependency("x");
    // The line kind stays a dependency; the stereotype of the held element alone changes the pen
    // and the head.
    element->m_stereotype = "extension";
    Hold(line, element);
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const ShapeDrawOp* polyline = FindOp(dc, Kind::Lines);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->pen.GetStyle(), wxPENSTYLE_SOLID);
    const ShapeDrawOp* triangle = FindOp(dc, Kind::Polygon);
    ASSERT_NE(triangle, nullptr);
    // Three corners and a black brush tell the filled triangle from the open arrow of a plain
    // dependency, which is recorded as a polyline and not as a polygon.
    EXPECT_EQ(triangle->points.size(), 3u);
    EXPECT_EQ(triangle->brush.GetColour(), *wxBLACK);
}

TEST_F(RelationshipKinds, AggregateEndStartsTwoDiamondsAwayBehindItsDiamond)
{
    auto* association = new MAssociation(MKind::Association, "a");
    association->NewUuids();
    // Composite and navigable together, so that the end has both a diamond and an arrow to draw.
    association->m_end1.m_aggregation = 2;
    association->m_end1.m_navigable = true;
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Association);
    Hold(line, association);
    line.SetElided(false);
    line.UpdateAssociationEnds();
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const ShapeDrawOp* polyline = FindOp(dc, Kind::Lines);
    ASSERT_NE(polyline, nullptr);
    // The diamond is two sizes long, 2 * 12 = 24, and the line starts behind it at x = 24.
    // Starting at 0, it would run through the inside of the diamond.
    EXPECT_EQ(polyline->points, (std::vector<wxPoint>{{24, 0}, {100, 0}}));
    const ShapeDrawOp* diamond = FindOp(dc, Kind::Polygon);
    ASSERT_NE(diamond, nullptr);
    // The corners lie at 0, 12 and 24 along the line, and the widest point is half a size, 6, to
    // each side.
    EXPECT_EQ(diamond->points, (std::vector<wxPoint>{{0, 0}, {12, -6}, {24, 0}, {12, 6}}));
    // The open arrow of the navigable end has its tip at the far corner.
    const auto arrow = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const ShapeDrawOp& op) {
        // An open arrow is recorded as three points with the tip in the middle. FindOp is no help
        // here, because the first polyline is the line itself.
        return op.kind == Kind::Lines && op.points.size() == 3 && op.points[1] == wxPoint(24, 0);
    });
    EXPECT_NE(arrow, dc.Ops().end());
}

struct HeadPlaceCase
{
    const char* name;
    // True makes the line draw its heads without their sideways offset.
    bool ignoreOffsets;
    // Expected tips in drawing order, the head from SetLineKind first.
    std::vector<wxPoint> tips;
};

std::ostream& operator<<(std::ostream& out, const HeadPlaceCase& c)
{
    return out << c.name;
}

class HeadPlaces : public RelationshipKinds, public ::testing::WithParamInterface<HeadPlaceCase>
{
};

// Two open arrows (16 long) at the end of a dependency from (0, 0) to
// (100, 0), the first 6 above the line: the second one stands 5 behind the
// first, and a line that ignores the offsets draws the first on itself.
TEST_P(HeadPlaces, AlongAndAcrossTheLine)
{
    const HeadPlaceCase& c = GetParam();
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    Hold(line, new MDependency("d"));
    SetPoints(line, {{0, 0}, {100, 0}});
    line.SetIgnoreOffsets(c.ignoreOffsets);
    // Must stop the test on failure, as front() on an empty list is undefined.
    ASSERT_EQ(line.GetArrows().size(), 1u);
    // A positive offset means above the line, which is a negative y on the device: 6 becomes -6.
    line.GetArrows().front()->SetYOffset(6.0);
    line.AddArrow(21, 1, 16.0, 0.0, "second", nullptr, -1);
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    std::vector<wxPoint> tips;
    // The three points pick out the heads; the line itself has two points and is passed over.
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == Kind::Lines && op.points.size() == 3)
            tips.push_back(op.points[1]);
    EXPECT_EQ(tips, c.tips);
}

// The first tip is at the end of the line, x = 100. The second stands behind the whole first head
// and the gap: 100 - 16 - 5 = 79. The sideways offset belongs to the first head alone, so the
// second tip is the same in both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadPlaces,
    ::testing::Values(HeadPlaceCase{"OffsetAbove", false, {{100, -6}, {79, 0}}},
                      HeadPlaceCase{"OffsetsIgnored", true, {{100, 0}, {79, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipKinds, PlainAssociationRunsToItsEnds)
{
    auto* association = new MAssociation(MKind::Association, "a");
    association->NewUuids();
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Association);
    Hold(line, association);
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const ShapeDrawOp* polyline = FindOp(dc, Kind::Lines);
    ASSERT_NE(polyline, nullptr);
    // No aggregation means no diamond to make room for, so the line is not shortened as in the
    // composite case.
    EXPECT_EQ(polyline->points, (std::vector<wxPoint>{{0, 0}, {100, 0}}));
}

struct SocketCase
{
    const char* name;
    const char* stereotype;
    // Whether the line must be drawn as a socket: solid, shortened and ending in an arc.
    bool socket;
};

std::ostream& operator<<(std::ostream& out, const SocketCase& c)
{
    return out << c.name;
}

class Socket : public RelationshipKinds, public ::testing::WithParamInterface<SocketCase>
{
};

// A dependency on an interface ball is a required-interface socket, unless
// it delegates.
TEST_P(Socket, DependencyOnABall)
{
    const SocketCase& c = GetParam();
    MClass* printable = AddClass("Printable", MKind::Interface);
    AX_ClassShape ball(SymbolKind::Interface);
    ball.SetElementUuid(printable->GetUuid());
    ball.SetIconMode(true);
    // Outside icon mode the shape is a class box and not a ball, and the rest of the test would
    // check the wrong thing.
    ASSERT_TRUE(ball.GetIconMode());
    // The centre of the ball lies 10 beyond the last point of the line at x = 100.
    ball.SetX(110);
    ball.SetY(0);
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    auto* element = new MDependency("needs");
    element->m_stereotype = c.stereotype;
    Hold(line, element);
    line.SetTo(&ball);
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const ShapeDrawOp* polyline = FindOp(dc, Kind::Lines);
    ASSERT_NE(polyline, nullptr);
    // The socket surrounds the ball at a distance, so the line stops at 96, which is 14 from the
    // centre at 110. A delegating dependency is not shortened and runs on to 100.
    EXPECT_EQ(polyline->points.back(), c.socket ? wxPoint(96, 0) : wxPoint(100, 0));
    EXPECT_EQ(polyline->pen.GetStyle(), c.socket ? wxPENSTYLE_SOLID : wxPENSTYLE_DOT);
    const ShapeDrawOp* arc = FindOp(dc, Kind::Arc);
    EXPECT_EQ(arc != nullptr, c.socket);
    // The check above lets the test go on when there is no arc, so the pointer is tested before
    // use. The last point recorded for an arc is its centre, which must be that of the ball.
    if (arc) {
        EXPECT_EQ(arc->points.back(), wxPoint(110, 0));
    }
    // The ball is a local shape, so the line lets go of it before both are destroyed.
    line.SetTo(nullptr);
}

// An empty stereotype and "use" both give the socket; "delegate" keeps the dotted line of an
// ordinary dependency.
INSTANTIATE_TEST_SUITE_P(Stereotypes, Socket,
                         ::testing::Values(SocketCase{"Plain", "", true},
                                           SocketCase{"Use", "use", true},
                                           SocketCase{"Delegate", "delegate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipKinds, RealizationOfABallIsSolid)
{
    MClass* printable = AddClass("Printable", MKind::Interface);
    AX_ClassShape ball(SymbolKind::Interface);
    ball.SetElementUuid(printable->GetUuid());
    ball.SetIconMode(true);
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Realization);
    line.SetTo(&ball);
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    const ShapeDrawOp* polyline = FindOp(dc, Kind::Lines);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->pen.GetStyle(), wxPENSTYLE_SOLID);
    // The triangle of a realization is left out as well, so a line to a ball is solid and bare.
    EXPECT_EQ(FindOp(dc, Kind::Polygon), nullptr);
    line.SetTo(nullptr);
}

TEST_F(RelationshipKinds, InterruptFlowDrawsItsZigzagInTheMiddleSegment)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::ControlFlow);
    line.SetInterruptFlow(true);
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    std::vector<std::vector<wxPoint>> polylines;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == Kind::Lines)
            polylines.push_back(op.points);
    // Both halves are single points: only the zigzag and the arrow head.
    // Drawing coordinates are rounded: -8 becomes -7.
    ASSERT_EQ(polylines.size(), 2u);
    // The zigzag goes to 70 of 100 along the segment, back to 30, then on to the end, swinging 8
    // to either side.
    EXPECT_EQ(polylines[0],
              (std::vector<wxPoint>{{0, 0}, {70, -7}, {30, 8}, {100, 0}}));

    // With two segments the first one counts as the middle. The part before it is a single point
    // and is not drawn, so the zigzag is again the first polyline.
    SetPoints(line, {{0, 0}, {100, 0}, {100, 100}});
    ShapeRecordingDC three;
    line.OnDraw(three);
    const ShapeDrawOp* zigzag = FindOp(three, Kind::Lines);
    ASSERT_NE(zigzag, nullptr);
    EXPECT_EQ(zigzag->points, (std::vector<wxPoint>{{0, 0}, {70, -7}, {30, 8}, {100, 0}}));
}

// --- label texts ---

TEST_F(RelationshipKinds, RolesShowTheVisibilityBeforeTheName)
{
    const struct
    {
        // Codes 1 to 4 give the marks + # - ~ and 0 gives none. 7 stands for a value outside the
        // known ones, which shows as a question mark instead of being dropped.
        int visibility;
        const char* role;
    } cases[] = {{0, "r"}, {1, "+r"}, {2, "#r"}, {3, "-r"}, {4, "~r"}, {7, "?r"}};
    for (const auto& c : cases) {
        auto* association = new MAssociation(MKind::Association, "has");
        association->NewUuids();
        association->m_end1.SetName("r", true);
        association->m_end1.m_visibility = static_cast<unsigned char>(c.visibility);
        association->m_end1.m_multiplicity = "0..1";
        association->m_end2.SetName("r", true);
        association->m_end2.m_visibility = static_cast<unsigned char>(c.visibility);
        association->m_end2.m_multiplicity = "*";
        AX_RelationshipShape line;
        line.SetLineKind(LineKind::Association);
        Hold(line, association);
        SetPoints(line, {{0, 0}, {100, 0}});
        ShapeRecordingDC dc;
        line.RebuildText(dc);
        // Region 1 holds the name of the association, 3 and 4 the multiplicity and role of the
        // first end, 5 and 6 those of the second.
        EXPECT_EQ(line.GetRegion(1)->GetText(), "has");
        EXPECT_EQ(line.GetRegion(3)->GetText(), "0..1");
        EXPECT_EQ(line.GetRegion(4)->GetText(), c.role) << c.visibility;
        EXPECT_EQ(line.GetRegion(5)->GetText(), "*");
        EXPECT_EQ(line.GetRegion(6)->GetText(), c.role) << c.visibility;
    }
}

TEST_F(RelationshipKinds, AnEndWithOnlyAConstraintShowsIt)
{
    // The association has no name, and the second end gets none below, so that end has just its
    // constraint to show.
    auto* association = new MAssociation(MKind::Association, "");
    association->NewUuids();
    auto* ordered = new MConstraint("ordered");
    ordered->m_show = true;
    association->m_end2.AddConstraint(ordered);
    association->m_end1.SetName("a", true);
    auto* unique = new MConstraint("unique");
    unique->m_show = true;
    association->m_end1.AddConstraint(unique);
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Association);
    Hold(line, association);
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    // The visibility was never set, so the plus sign is what a new end starts with. The constraint
    // goes on a line of its own under the role.
    EXPECT_EQ(line.GetRegion(4)->GetText(), "+a\n{unique}");
    // Without a role name there is neither a visibility mark nor an empty first line before the
    // constraint.
    EXPECT_EQ(line.GetRegion(6)->GetText(), "{ordered}");
}

struct TextCase
{
    const char* name;
    int lineKind;
    // A function and not a ready element: the table is built before the tests run, and each test
    // needs a fresh element of its own to hand over to the line.
    std::function<MElement*()> element;
    const char* top;
    const char* middle;
    const char* props;
    // The kind of the line once its texts are rebuilt, which differs from lineKind where the held
    // element is of the other kind.
    int kindAfter;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.name;
}

class RelationshipTexts : public RelationshipKinds, public ::testing::WithParamInterface<TextCase>
{
};

// Regions 0, 1 and 2 are the stereotype above, the name on the line and the properties. The kind
// is read after RebuildText, since that call is what may change it.
TEST_P(RelationshipTexts, Labels)
{
    const TextCase& c = GetParam();
    AX_RelationshipShape line;
    line.SetLineKind(c.lineKind);
    Hold(line, c.element());
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    EXPECT_EQ(line.GetRegion(0)->GetText(), c.top);
    EXPECT_EQ(line.GetRegion(1)->GetText(), c.middle);
    EXPECT_EQ(line.GetRegion(2)->GetText(), c.props);
    EXPECT_EQ(line.GetLineKind(), c.kindAfter);
}

MElement* Generalization(bool isVirtual, int visibility)
{
    auto* element = new MGeneralization(MKind::Generalization, "g");
    // This is the field that shows up as "virtual" in the properties label.
    element->m_isPolymorphic = isVirtual;
    element->m_visibility = static_cast<unsigned char>(visibility);
    return element;
}

MElement* Flow(const char* guard)
{
    auto* element = new MActivityEdge(MKind::ControlFlow, "go");
    element->m_guard = guard;
    return element;
}

MElement* Stereotyped(MElement* element, const char* stereotype)
{
    element->m_stereotype = stereotype;
    return element;
}

// Public visibility is left out of the properties, so they stay empty for a public generalization
// that is not virtual. Where line and element disagree about generalization and realization, the
// element wins: a line of kind 7 holding a generalization ends as 6, and the reverse as 7. A guard
// follows the name in square brackets, and an empty one leaves no brackets behind. The "extension"
// stereotype is hidden as text, because the drawing already shows it by the filled triangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelationshipTexts,
    ::testing::Values(
        TextCase{"VirtualProtected", 6, [] { return Generalization(true, 2); }, "", "g",
                 "{virtual\n protected}", 6},
        TextCase{"Private", 6, [] { return Generalization(false, 3); }, "", "g", "{private}", 6},
        TextCase{"Public", 6, [] { return Generalization(false, 1); }, "", "g", "", 6},
        TextCase{"GeneralizationOnARealizationLine", 7, [] { return Generalization(false, 1); },
                 "", "g", "", 6},
        TextCase{"RealizationOnAGeneralizationLine", 6,
                 [] { return new MGeneralization(MKind::Realization, "r"); }, "", "r", "", 7},
        TextCase{"RealizationStereotypeIsNotShown", 7,
                 [] { return new MGeneralization(MKind::Realization, "r"); }, "", "r", "", 7},
        TextCase{"OtherRealizationStereotypeIsShown", 7,
                 [] {
                     return Stereotyped(new MGeneralization(MKind::Realization, "r"), "refine");
                 },
                 "<<refine>>", "r", "", 7},
        TextCase{"GuardedFlow", 17, [] { return Flow("x > 1"); }, "", "go [x > 1]", "", 17},
        TextCase{"UnguardedFlow", 17, [] { return Flow(""); }, "", "go", "", 17},
        TextCase{"ExtensionHidesItsStereotype", 2,
                 [] { return Stereotyped(new MDependency("e"), "extension"); }, "", "e", "", 2},
        TextCase{"Dependency", 2, [] { return Stereotyped(new MDependency("d"), "use"); },
                 "<<use>>", "d", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipKinds, SwitchedKindGetsItsOwnArrowHead)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Realization);
    // The line is a realization but now holds a generalization, and Hold alone is not expected to
    // settle that; RebuildText does.
    Hold(line, Generalization(false, 1));
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    // Type and size are the same for both kinds, so the name of the head is what shows that it was
    // replaced.
    EXPECT_EQ(Arrows(line), (std::vector<Arrow>{{24, 1, 24.0, "Generalization"}}));
    // The element itself is left as it was.
    EXPECT_EQ(line.GetSavedElement()->GetKind(), MKind::Generalization);
}

TEST_F(RelationshipKinds, MissingElementShowsTheMark)
{
    AX_RelationshipShape line;
    line.SetLineKind(LineKind::Dependency);
    // No element in the model has this uuid, so the name label is the bare mark with no name
    // before it.
    line.SetElementUuid("kv:gone");
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    EXPECT_EQ(line.GetRegion(1)->GetText(), " (M)");
}

// --- nesting links ---

class NestingLink : public RelationshipKinds
{
protected:
    void SetUp() override
    {
        RelationshipKinds::SetUp();
        inner = AddClass("Inner");
        outer = AddClass("Outer");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null class.
        ASSERT_TRUE(inner && outer);
        innerShape.SetElementUuid(inner->GetUuid());
        outerShape.SetElementUuid(outer->GetUuid());
        line.SetLineKind(LineKind::NestingLink);
        // The direction carries the meaning: the class at the start of the link is nested in the
        // class at its target.
        line.SetFrom(&innerShape);
        line.SetTo(&outerShape);
        SetPoints(line, {{0, 0}, {100, 0}});
    }
    void TearDown() override
    {
        // The line lets go of both shapes before the base teardown runs, so it does not point at
        // them while things are being taken apart.
        line.SetFrom(nullptr);
        line.SetTo(nullptr);
        RelationshipKinds::TearDown();
    }

    MClass* inner = nullptr;
    MClass* outer = nullptr;
    AX_ElementShape innerShape{SymbolKind::Class, 60.0, 40.0};
    AX_ElementShape outerShape{SymbolKind::Class, 60.0, 40.0};
    // Declared after the two shapes it connects, so it is destroyed before them.
    AX_RelationshipShape line;
};

TEST_F(NestingLink, NestsDeletionUnnestsAndUndoNestsAgain)
{
    // AddClass leaves both classes under the root, which is where unnesting has to bring the inner
    // one back.
    const wxString root = Root()->GetUuid();
    line.ApplyNesting(true);
    EXPECT_EQ(inner->GetOwnerUuid(), outer->GetUuid());
    // With no element to look for, the check passes because the inner class really is owned by the
    // outer one.
    EXPECT_TRUE(line.CheckMetaElement());

    line.OnRemoved(kStateCut);
    EXPECT_EQ(inner->GetOwnerUuid(), outer->GetUuid()) << "cutting leaves the model";
    // Only this kind of removal changes the model. It moves the inner class up to the root, and
    // restoring with the same state nests it again.
    line.OnRemoved(kStateDeepCut);
    EXPECT_EQ(inner->GetOwnerUuid(), root);
    line.OnRestored(kStateDeepCut);
    EXPECT_EQ(inner->GetOwnerUuid(), outer->GetUuid());
}

TEST_F(NestingLink, UnnestingWhatIsNoLongerNestedChangesNothing)
{
    const wxString root = Root()->GetUuid();
    // Nothing was nested before, so the inner class must stay where it is. This matters when the
    // model has changed since the link was drawn.
    line.ApplyNesting(false);
    EXPECT_EQ(inner->GetOwnerUuid(), root);
    // The link claims a nesting that the model does not have, so it counts as missing and its name
    // label shows the mark.
    EXPECT_FALSE(line.CheckMetaElement());
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    EXPECT_EQ(line.GetRegion(1)->GetText(), " (M)");
}

// --- transitions ---

struct TransitionCase
{
    const char* name;
    const char* stereotype;
    // Empty means that no constraint is added at all.
    const char* constraint;
    const char* trigger;
    const char* guard;
    const char* effect;
    const char* top;
    const char* label;
};

std::ostream& operator<<(std::ostream& out, const TransitionCase& c)
{
    return out << c.name;
}

class TransitionTexts : public RelationshipKinds,
                        public ::testing::WithParamInterface<TransitionCase>
{
};

// Here the element is put into the model and found by its uuid, not held by the line as in the
// tests above.
TEST_P(TransitionTexts, Labels)
{
    const TransitionCase& c = GetParam();
    auto* transition = new MTransition;
    transition->m_stereotype = c.stereotype;
    transition->m_trigger = c.trigger;
    transition->m_guard = c.guard;
    transition->m_effect = c.effect;
    // Looks at the first character, so an empty string creates no constraint.
    if (*c.constraint) {
        auto* constraint = new MConstraint(c.constraint);
        constraint->m_show = true;
        transition->AddConstraint(constraint);
    }
    ASSERT_TRUE(Root()->AddOwned(transition, true));
    AX_TransitionShape line;
    line.SetLineKind(LineKind::Transition);
    line.SetElementUuid(transition->GetUuid());
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    EXPECT_EQ(line.GetRegion(0)->GetText(), c.top);
    EXPECT_EQ(line.GetRegion(1)->GetText(), c.label);
    // A transition uses the first two labels alone. Its constraint goes under the stereotype in
    // region 0, not into the properties in region 2.
    for (int index = 2; index < AX_BaseRelationshipShape::kLabelCount; ++index)
        EXPECT_TRUE(line.GetRegion(index)->GetText().empty());
}

// The label is built from trigger, guard and effect. A guard brings its own leading blank, which
// stays even without a trigger, hence " [ready]". An effect adds " /" and starts a new line, so
// "tick", "ready" and "run()" give "tick [ready] /" with "run()" below it. Stereotype and
// constraint share the top label, one line each, with no blank line when one of them is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionTexts,
    ::testing::Values(
        TransitionCase{"All", "s", "", "tick", "ready", "run()", "<<s>>",
                       "tick [ready] /\nrun()"},
        TransitionCase{"TriggerAndEffect", "", "", "tick", "", "run()", "", "tick /\nrun()"},
        TransitionCase{"OnlyGuard", "", "", "", "ready", "", "", " [ready]"},
        TransitionCase{"OnlyAConstraint", "", "t < 5", "e", "", "", "{t < 5}", "e"},
        TransitionCase{"StereotypeAndConstraint", "s", "t < 5", "", "", "", "<<s>>\n{t < 5}",
                       ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelationshipKinds, TransitionWithoutItsElementShowsTheMark)
{
    AX_TransitionShape line;
    // SetLineKind is not needed first, because a transition line has its kind from the start.
    line.SetElementUuid("kv:gone");
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.RebuildText(dc);
    EXPECT_EQ(line.GetRegion(1)->GetText(), " (M)");
}

TEST_F(RelationshipKinds, TransitionKindKeepsTheCommonContentsAndItsArrow)
{
    AX_TransitionShape line;
    EXPECT_EQ(line.GetLineKind(), LineKind::Transition);
    // A new transition line knows its kind but has no arrow head; that comes with SetLineKind,
    // even though the kind it sets is the same.
    EXPECT_TRUE(line.GetArrows().empty());
    auto* old = new MDependency("t1");
    old->m_stereotype = "s";
    // An element of the wrong class, so SetLineKind has to make a true transition and carry over
    // the name and stereotype.
    line.SetSavedElement(old);
    line.SetLineKind(LineKind::Transition);
    auto* transition = dynamic_cast<MTransition*>(line.GetSavedElement());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->GetKind(), MKind::Transition);
    EXPECT_EQ(transition->GetName(), "t1");
    EXPECT_EQ(transition->m_stereotype, "s");
    EXPECT_EQ(Arrows(line), (std::vector<Arrow>{{21, 1, 16.0, "Transition"}}));

    // A transition line takes no other kind: the call is ignored, and the element stays the very
    // same object.
    line.SetLineKind(LineKind::Dependency);
    EXPECT_EQ(line.GetSavedElement(), transition);
    EXPECT_EQ(line.GetLineKind(), LineKind::Transition);
}

TEST_F(RelationshipKinds, TransitionIsSolidWithAnOpenArrow)
{
    AX_TransitionShape line;
    line.SetLineKind(LineKind::Transition);
    // A dotted pen on purpose: the arrow head must come out solid all the same. The pen belongs to
    // the global pen list and is not deleted here.
    line.SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
    SetPoints(line, {{0, 0}, {100, 0}});
    ShapeRecordingDC dc;
    line.OnDraw(dc);
    std::vector<ShapeDrawOp> polylines;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == Kind::Lines)
            polylines.push_back(op);
    ASSERT_EQ(polylines.size(), 2u);
    // The first polyline is the line and the second its head. The head is 16 long, so its open
    // ends lie at 100 - 16 = 84, 5 to either side, with the tip at the end of the line.
    EXPECT_EQ(polylines[1].pen.GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(polylines[1].points,
              (std::vector<wxPoint>{{84, 5}, {100, 0}, {84, -5}}));
}

// --- line prototypes ---

TEST_F(RelationshipKinds, LineToolsHaveTheirPrototypes)
{
    // The caller owns the prototype it gets, so each one is kept in a unique_ptr.
    std::unique_ptr<wxShape> composition(MakeLinePrototype("Composition", DiagramKind::Class));
    auto* line = dynamic_cast<AX_RelationshipShape*>(composition.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLineKind(), LineKind::Association);
    auto* association = dynamic_cast<MAssociation*>(line->GetSavedElement());
    ASSERT_NE(association, nullptr);
    // The diamond sits at the first end, where the line starts, and the navigable end is the
    // opposite one.
    EXPECT_EQ(association->m_end1.m_aggregation, 2);
    EXPECT_FALSE(association->m_end1.m_navigable);
    EXPECT_TRUE(association->m_end2.m_navigable);

    // The result depends on the kind of diagram as well as on the tool name, so the kind is passed
    // along with each request.
    std::unique_ptr<wxShape> useCase(MakeLinePrototype("Association", DiagramKind::UseCase));
    association =
        dynamic_cast<MAssociation*>(dynamic_cast<AX_MLineShape&>(*useCase).GetSavedElement());
    ASSERT_NE(association, nullptr);
    EXPECT_TRUE(association->m_end1.m_navigable);

    std::unique_ptr<wxShape> interrupt(MakeLinePrototype("Interrupt flow", DiagramKind::Activity));
    EXPECT_TRUE(dynamic_cast<AX_RelationshipShape&>(*interrupt).IsInterruptFlow());
    std::unique_ptr<wxShape> extend(MakeLinePrototype("Extend", DiagramKind::UseCase));
    EXPECT_EQ(dynamic_cast<AX_MLineShape&>(*extend).GetSavedElement()->m_stereotype, "extend");
    std::unique_ptr<wxShape> transition(MakeLinePrototype("Transition", 13));
    EXPECT_NE(dynamic_cast<AX_TransitionShape*>(transition.get()), nullptr);
    // A name that is no line tool gives null, and there is nothing to release.
    EXPECT_EQ(MakeLinePrototype("Region", DiagramKind::Activity), nullptr);

    AX_SymbolTable symbols(204);
    // Checks the other way to the prototypes: the whole set for a class diagram is put into a
    // table and looked up by tool name.
    AppendLinePrototypes(symbols, DiagramKind::Class);
    for (const char* tool : {"Dependency", "Association", "Aggregation", "Composition",
                             "Generalization", "Realization", "Nesting link"})
        EXPECT_NE(symbols.FindByName(tool), nullptr) << tool;
}

// The prototypes of the link and message tools: the class, kind, element
// kind and synchronisation each tool gives its new lines.
TEST_F(RelationshipKinds, LinkAndMessageToolsHaveTheirPrototypes)
{
    // One tool with what a line drawn by it must start with. The tool name is printed with every
    // failed check, since all rows run in the same test.
    struct Row
    {
        const char* tool;
        int kind;
        MElementKind element;
        int synch; // 0 for a link
    };
    // Creating and destroying have line kinds of their own but share the element kind of an
    // ordinary message, so for them the line kind alone carries the difference. The two tools of
    // an asynch pair differ only in their synchronisation.
    const Row rows[] = {
        {"Link", LineKind::Link, MKind::Link, 0},
        {"Message", LineKind::Message, MKind::Message, AX_MessageShape::kSynchronous},
        {"Message (asynch)", LineKind::Message, MKind::Message, AX_MessageShape::kAsynchronous},
        {"Message to self", LineKind::SelfMessage, MKind::SelfMessage,
         AX_MessageShape::kSynchronous},
        {"Message to self (asynch)", LineKind::SelfMessage, MKind::SelfMessage,
         AX_MessageShape::kAsynchronous},
        {"Return message", LineKind::ReturnMessage, MKind::ReturnMessage,
         AX_MessageShape::kSynchronous},
        {"Create message", LineKind::CreateMessage, MKind::Message, AX_MessageShape::kSynchronous},
        {"Destroy message", LineKind::DestroyMessage, MKind::Message,
         AX_MessageShape::kSynchronous},
    };
    for (const Row& row : rows) {
        std::unique_ptr<wxShape> prototype(MakeLinePrototype(row.tool, DiagramKind::Sequence));
        auto* line = dynamic_cast<AX_BaseRelationshipShape*>(prototype.get());
        // Stops the whole loop on failure, because the checks that follow dereference the line.
        ASSERT_NE(line, nullptr) << row.tool;
        EXPECT_EQ(line->GetLineKind(), row.kind) << row.tool;
        ASSERT_NE(line->GetSavedElement(), nullptr) << row.tool;
        EXPECT_EQ(line->GetSavedElement()->GetKind(), row.element) << row.tool;
        // A link has no synchronisation to compare, so its class is checked instead.
        if (row.synch == 0) {
            EXPECT_NE(dynamic_cast<AX_LinkShape*>(line), nullptr) << row.tool;
        } else {
            auto* message = dynamic_cast<AX_MessageShape*>(line);
            ASSERT_NE(message, nullptr) << row.tool;
            EXPECT_EQ(message->m_synchType, row.synch) << row.tool;
        }
    }
}

} // namespace kv_test_i23c
