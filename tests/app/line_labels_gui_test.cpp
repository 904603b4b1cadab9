// The texts at the ends of an association on the real program: each end's
// role name and multiplicity stand on either side of the line, clear of it,
// and clear of each other and of the other end's texts, whichever way the
// line runs and however wide the role names are, short lines included.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_MLineShape.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelltest {
namespace {

struct EndsCase
{
    const char* label;
    // The centres of the two classes.
    double fromX, fromY, toX, toY;
};

class AssociationEnds : public Shell, public ::testing::WithParamInterface<EndsCase>
{
};

struct DrawnText
{
    wxString text;
    wxRect box;
};

TEST_P(AssociationEnds, RolesAndMultiplicitiesStandClearOfTheLineAndOfEachOther)
{
    const EndsCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Ends");
    ASSERT_TRUE(diagram);
    wxShape* from = PlaceWithTool(diagram, InsertId::kClass, c.fromX, c.fromY);
    wxShape* to = PlaceWithTool(diagram, InsertId::kClass, c.toX, c.toY);
    ASSERT_TRUE(from && to);
    DrawLine(diagram->GetDiagramView(), InsertId::kAssociation, from, to);
    wxLineShape* line = nullptr;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* found = dynamic_cast<wxLineShape*>(shape))
            line = found;
    ASSERT_TRUE(line);
    auto* association = dynamic_cast<MAssociation*>(
        Models()->FindElement(dynamic_cast<AX_MLineShape*>(line)->GetElementUuid()));
    ASSERT_TRUE(association);
    association->m_end1.SetName("payments", true);
    association->m_end1.m_multiplicity = "1..*";
    association->m_end2.SetName("paymentOrders", true);
    association->m_end2.m_multiplicity = "0..1";
    diagram->GetDiagramView()->SelectAll(false);
    diagram->Refresh(true);

    ShapeRecordingDC dc;
    diagram->Redraw(dc);
    std::vector<DrawnText> ends;
    for (const ShapeDrawOp& op : dc.Ops()) {
        if (op.kind != ShapeDrawOp::Kind::Text)
            continue;
        if (op.text != "+payments" && op.text != "1..*" && op.text != "+paymentOrders" &&
            op.text != "0..1")
            continue;
        dc.SetFont(op.font);
        wxCoord w = 0;
        wxCoord h = 0;
        dc.GetTextExtent(op.text, &w, &h);
        ends.push_back({op.text, wxRect(op.points.front(), wxSize(w, h))});
    }
    ASSERT_EQ(ends.size(), 4u);
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j)
            EXPECT_FALSE(ends[i].box.Intersects(ends[j].box))
                << ends[i].text << " over " << ends[j].text;
    // The line, walked unit by unit, passes through none of them.
    const auto& points = *line->GetLineControlPoints();
    for (auto a = points.begin(), b = std::next(a); b != points.end(); ++a, ++b) {
        const double length = std::hypot(b->x - a->x, b->y - a->y);
        for (double t = 0.0; t <= length; t += 1.0) {
            const wxPoint at(static_cast<int>(a->x + (b->x - a->x) * t / length),
                             static_cast<int>(a->y + (b->y - a->y) * t / length));
            for (const DrawnText& end : ends)
                EXPECT_FALSE(end.box.Contains(at)) << end.text << " on the line at " << at.x
                                                   << "," << at.y;
        }
    }
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AssociationEnds,
    ::testing::Values(EndsCase{"across", 200, 150, 600, 150},
                      EndsCase{"down", 200, 150, 200, 450},
                      EndsCase{"slanting", 200, 150, 450, 400},
                      EndsCase{"steep", 200, 150, 260, 450},
                      // The boxes 40 apart: a line about 50 long.
                      EndsCase{"shortDown", 200, 150, 200, 240}),
    [](const auto& info) { return std::string(info.param.label); });


// Lines that end side by side on one box, each with its role name and
// multiplicity at that box: the texts of one line at that box keep clear of
// those of the others, on whichever side of the box the lines end.
struct SideBySideCase
{
    const char* label;
    // Where the other classes stand, seen from the box the lines share.
    double towardsX, towardsY;
    int lines;
};

class LinesSideBySide : public Shell, public ::testing::WithParamInterface<SideBySideCase>
{
};

TEST_P(LinesSideBySide, TheTextsAtTheSharedBoxStandClearOfEachOther)
{
    const SideBySideCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Shared");
    ASSERT_TRUE(diagram);
    constexpr double kHubX = 500;
    constexpr double kHubY = 400;
    wxShape* hub = PlaceWithTool(diagram, InsertId::kClass, kHubX, kHubY);
    ASSERT_TRUE(hub);
    const char* names[] = {"authors", "books", "editors"};
    const char* multiplicities[] = {"0..*", "1..*", "2..*"};
    std::vector<wxString> texts;
    for (int i = 0; i < c.lines; ++i) {
        // The others 260 away, 40 apart across the way to them: the lines
        // meet the shared box a few units apart.
        const double across = (i - (c.lines - 1) / 2.0) * 40.0;
        wxShape* other = PlaceWithTool(diagram, InsertId::kClass,
                                       kHubX + c.towardsX * 260.0 - c.towardsY * across,
                                       kHubY + c.towardsY * 260.0 + c.towardsX * across);
        ASSERT_TRUE(other) << i;
        const size_t before = std::count_if(
            diagram->GetShapeList()->begin(), diagram->GetShapeList()->end(),
            [](wxShape* shape) { return dynamic_cast<wxLineShape*>(shape) != nullptr; });
        DrawLine(diagram->GetDiagramView(), InsertId::kAssociation, hub, other);
        wxLineShape* line = nullptr;
        size_t count = 0;
        for (wxShape* shape : *diagram->GetShapeList())
            if (auto* found = dynamic_cast<wxLineShape*>(shape)) {
                line = found;
                ++count;
            }
        ASSERT_EQ(count, before + 1) << i;
        auto* association = dynamic_cast<MAssociation*>(
            Models()->FindElement(dynamic_cast<AX_MLineShape*>(line)->GetElementUuid()));
        ASSERT_TRUE(association) << i;
        ASSERT_EQ(line->GetFrom(), hub);
        association->m_end1.SetName(names[i], true);
        association->m_end1.m_multiplicity = multiplicities[i];
        texts.push_back(wxString("+") + names[i]);
        texts.push_back(multiplicities[i]);
    }
    diagram->GetDiagramView()->SelectAll(false);
    diagram->Refresh(true);

    ShapeRecordingDC dc;
    diagram->Redraw(dc);
    std::vector<DrawnText> ends;
    for (const ShapeDrawOp& op : dc.Ops()) {
        if (op.kind != ShapeDrawOp::Kind::Text ||
            std::find(texts.begin(), texts.end(), op.text) == texts.end())
            continue;
        dc.SetFont(op.font);
        wxCoord w = 0;
        wxCoord h = 0;
        dc.GetTextExtent(op.text, &w, &h);
        ends.push_back({op.text, wxRect(op.points.front(), wxSize(w, h))});
    }
    ASSERT_EQ(ends.size(), texts.size());
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j)
            EXPECT_FALSE(ends[i].box.Intersects(ends[j].box))
                << ends[i].text << " over " << ends[j].text;
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, LinesSideBySide,
    ::testing::Values(SideBySideCase{"twoBelow", 0, 1, 2}, SideBySideCase{"threeBelow", 0, 1, 3},
                      SideBySideCase{"twoAbove", 0, -1, 2}, SideBySideCase{"threeAbove", 0, -1, 3},
                      SideBySideCase{"twoRight", 1, 0, 2}, SideBySideCase{"threeRight", 1, 0, 3},
                      SideBySideCase{"twoLeft", -1, 0, 2}, SideBySideCase{"threeLeft", -1, 0, 3}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace shelltest
