// What a user sees right after drawing a line, before anything rebuilds its
// texts: a new association shows the end symbols of its element.

#include "DiagramFixture.h"

#include "model/MAssociation.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxArrowHead.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace kv_test_i22;

namespace {

class FirstDrawing : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        AX_ElementShape::SetDefaultStyle(AX_Style());
        AX_BaseRelationshipShape::SetDefaultStyle(AX_Style());
        Document().SetSnapToGrid(false);
        // The program's own relationship lines.
        m_before = AX_EvtHandler::SetLineMaker(nullptr);
    }
    void TearDown() override
    {
        AX_EvtHandler::SetLineMaker(m_before);
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
        DiagramFixture::TearDown();
    }

    ClassStandIn* Class(const wxString& name, double x, double y)
    {
        ClassStandIn* shape = PlaceClass(name, x, y);
        AX_EvtHandler::Install(shape);
        return shape;
    }
    // A drag with the line tool from the shape's centre to (x, y).
    void Draw(const wxString& tool, wxShape* from, double x, double y)
    {
        palette.tool = tool;
        palette.lineTool = true;
        wxShapeEvtHandler* handler = from->GetEventHandler();
        handler->OnBeginDragLeft(from->GetX(), from->GetY(), 0, 0);
        handler->OnDragLeft(true, x, y, 0, 0);
        handler->OnDragLeft(false, x, y, 0, 0);
        handler->OnEndDragLeft(x, y, 0, 0);
    }
    wxLineShape* OnlyLine()
    {
        wxLineShape* found = nullptr;
        int count = 0;
        for (wxShape* shape : *Document().GetShapeList())
            if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
                found = line;
                ++count;
            }
        return count == 1 ? found : nullptr;
    }

private:
    AX_EvtHandler::LineMaker m_before;
};

// The figures a drawing is made of, where they are.
std::vector<std::string> Figures(const ShapeRecordingDC& dc)
{
    std::vector<std::string> figures;
    for (const ShapeDrawOp& op : dc.Ops()) {
        std::string figure = std::to_string(static_cast<int>(op.kind));
        for (const wxPoint& point : op.points)
            figure += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        figures.push_back(figure);
    }
    return figures;
}

std::vector<int> TypesAt(const wxLineShape& line, int end)
{
    std::vector<int> types;
    for (const auto& head : line.GetArrows())
        if (head->GetArrowEnd() == end)
            types.push_back(head->GetType());
    return types;
}

struct AssociationCase
{
    const char* tool;
    std::vector<int> atSource;
    std::vector<int> atTarget;
};

std::ostream& operator<<(std::ostream& out, const AssociationCase& c)
{
    return out << c.tool;
}

class NewAssociation : public FirstDrawing, public ::testing::WithParamInterface<AssociationCase>
{
};

// The tool's association is navigable towards its target and, with its
// ends shown elided, crosses nothing out: its first drawing has the
// diamond of an aggregation and the open arrow at the target, and is the
// drawing a rebuild of its texts gives.
TEST_P(NewAssociation, FirstDrawingShowsTheEndsOfItsElement)
{
    const AssociationCase& c = GetParam();
    ClassStandIn* a = Class("A", 100.0, 100.0);
    Class("B", 300.0, 100.0);

    Draw(c.tool, a, 300.0, 100.0);

    wxLineShape* line = OnlyLine();
    ASSERT_TRUE(dynamic_cast<AX_RelationshipShape*>(line));
    EXPECT_EQ(TypesAt(*line, 0), c.atSource);
    EXPECT_EQ(TypesAt(*line, 1), c.atTarget);
    ShapeRecordingDC first;
    line->OnDraw(first);

    line->RebuildText();
    EXPECT_EQ(TypesAt(*line, 0), c.atSource);
    EXPECT_EQ(TypesAt(*line, 1), c.atTarget);
    ShapeRecordingDC rebuilt;
    line->OnDraw(rebuilt);
    EXPECT_EQ(Figures(first), Figures(rebuilt));

    // Undo and redo bring the same line back.
    ASSERT_TRUE(view->GetCommandProcessor()->Undo());
    ASSERT_TRUE(view->GetCommandProcessor()->Redo());
    ASSERT_EQ(OnlyLine(), line);
    ShapeRecordingDC redone;
    line->OnDraw(redone);
    EXPECT_EQ(Figures(redone), Figures(rebuilt));
}

INSTANTIATE_TEST_SUITE_P(Tools, NewAssociation,
                         ::testing::Values(AssociationCase{"Association", {}, {21}},
                                           AssociationCase{"Aggregation", {22}, {21}},
                                           AssociationCase{"Composition", {23}, {21}}),
                         [](const auto& info) { return std::string(info.param.tool); });

} // namespace
