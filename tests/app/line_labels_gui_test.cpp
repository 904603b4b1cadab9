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

} // namespace
} // namespace shelltest
