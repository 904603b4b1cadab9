// Containers that grew around the shapes placed in them, one inside another:
// saved and reopened, every shape has its size and place to the unit, and
// the exported picture is the same byte for byte.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "platform/FileIo.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace shelltest {
namespace {

void Draw(AX_Diagram* diagram)
{
    ShapeRecordingDC dc;
    diagram->Redraw(dc);
}

struct ContainerCase
{
    const char* name;
    int diagramKind;
    int containerTool;
    int innerTool;
};

class ContainerRun : public Shell
{
protected:
    // Saves the model, opens it afresh with the diagram and draws it.
    AX_Diagram* SavedAndReopened(const wxString& uuid, const wxString& name)
    {
        const wxString file = SaveModel(name);
        if (!Models()->NewModel(false) || !Models()->OpenModel(file) ||
            !DiagramManager()->OpenDiagram(uuid))
            return nullptr;
        AX_Diagram* reopened = DiagramManager()->FindOpenDiagram(uuid);
        if (reopened)
            Draw(reopened);
        return reopened;
    }
};

class ContainerSizes : public ContainerRun, public ::testing::WithParamInterface<ContainerCase>
{};

using Box = std::tuple<double, double, double, double>;

std::map<wxString, Box> Boxes(AX_Diagram* diagram)
{
    std::map<wxString, Box> found;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
            found[element->GetId()] = {element->GetX(), element->GetY(), element->GetWidth(),
                                       element->GetHeight()};
    return found;
}

std::string Picture(AX_Diagram* diagram, const wxString& path)
{
    std::string bytes;
    if (!diagram->Export(path, "svg", false) || !FileIo::ReadFile(path, bytes))
        return {};
    return bytes;
}

void ExpectSameBoxes(const std::map<wxString, Box>& after, const std::map<wxString, Box>& before)
{
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, box] : before) {
        ASSERT_EQ(after.count(id), 1u) << id;
        const auto& [x, y, width, height] = after.at(id);
        EXPECT_EQ(after.at(id), box)
            << id << " came back at " << x << "," << y << " " << width << "x" << height
            << ", was " << std::get<0>(box) << "," << std::get<1>(box) << " "
            << std::get<2>(box) << "x" << std::get<3>(box);
    }
}

void ClickOnCanvas(AX_Diagram* diagram, double x, double y)
{
    SendMouse(diagram, wxEVT_LEFT_DOWN, x, y, true);
    SendMouse(diagram, wxEVT_LEFT_UP, x, y, false);
    Draw(diagram);
}

TEST_P(ContainerSizes, NestedContainersKeepTheirSizesThroughSaveAndReopen)
{
    const ContainerCase& kind = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), kind.diagramKind, "Held");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    // Odd sizes about whole centres (as a handle drag gives them): the
    // borders lie on half units.
    wxShape* outer = PlaceWithTool(diagram, kind.containerTool, 300, 250);
    ASSERT_TRUE(outer);
    outer->SetSize(201.0, 151.0);
    wxShape* middle = PlaceWithTool(diagram, kind.containerTool, 330, 262);
    ASSERT_TRUE(middle);
    middle->SetSize(93.0, 75.0);
    ASSERT_EQ(dynamic_cast<AX_ElementShape*>(middle)->GetContainerId(), outer->GetId());
    // Each placed so near a border that its container grows around it.
    for (const auto& [x, y] : {std::pair{347.0, 271.0}, std::pair{251.0, 303.0},
                               std::pair{213.0, 215.0}}) {
        wxShape* inner = PlaceWithTool(diagram, kind.innerTool, x, y);
        ASSERT_TRUE(inner) << x << "," << y;
        EXPECT_FALSE(dynamic_cast<AX_ElementShape*>(inner)->GetContainerId().empty())
            << x << "," << y;
    }
    Draw(diagram);
    const auto before = Boxes(diagram);
    ASSERT_GE(before.size(), 5u);
    ASSERT_GT(dynamic_cast<AX_ElementShape*>(outer)->GetWidth(), 201.0) << "the outer container grew";
    const std::string pictureBefore = Picture(diagram, m_home.File("before.svg"));
    ASSERT_FALSE(pictureBefore.empty());

    AX_Diagram* reopened = SavedAndReopened(uuid, "held.xkvd");
    ASSERT_TRUE(reopened);
    ExpectSameBoxes(Boxes(reopened), before);
    EXPECT_TRUE(Picture(reopened, m_home.File("after.svg")) == pictureBefore)
        << "the exported picture changed";
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContainerSizes,
    ::testing::Values(
        ContainerCase{"States", DiagramKind::StateMachine, InsertId::kState, InsertId::kState},
        ContainerCase{"PackagesWithClasses", DiagramKind::Class, InsertId::kPackage,
                      InsertId::kClass},
        ContainerCase{"NodesWithComponents", DiagramKind::Deployment, InsertId::kNode,
                      InsertId::kComponent}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) { return info.param.name; });


// A state holding states, sized by its lower-right handle on the zoomed-out
// canvas, where a pixel of the pointer is 2.5 units of the diagram: it is as
// large after saving and reopening, to the unit, and draws the same picture.
TEST_F(ContainerRun, ASizeGivenByAHandleOnAZoomedCanvasComesBackWhole)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::StateMachine, "Zoomed");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    auto* outer = dynamic_cast<AX_ElementShape*>(PlaceWithTool(diagram, InsertId::kState, 300, 250));
    ASSERT_TRUE(outer);
    outer->SetSize(200.0, 150.0);
    ASSERT_TRUE(PlaceWithTool(diagram, InsertId::kState, 290, 260));
    Draw(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    SendMenu(view->GetFrame(), CommandId::kSwitchZoom);
    wxShapeCanvas* canvas = diagram->GetCanvas();
    const double scale = canvas->GetScaleX();
    ASSERT_LT(scale, 1.0);
    ASSERT_EQ(canvas->GetViewStart(), wxPoint(0, 0));
    // A press on the state's left border selects it; its lower-right handle
    // is then dragged 7 and 5 pixels.
    const double left = outer->GetX() - outer->GetWidth() / 2.0;
    ClickOnCanvas(diagram, (left + 2.0) * scale, outer->GetY() * scale);
    ASSERT_TRUE(outer->Selected());
    wxControlPoint* handle = nullptr;
    for (wxControlPoint* point : outer->GetControlPoints())
        if (point->m_xoffset > 0 && point->m_yoffset > 0)
            handle = point;
    ASSERT_TRUE(handle);
    const wxRealPoint at((outer->GetX() + handle->m_xoffset) * scale,
                         (outer->GetY() + handle->m_yoffset) * scale);
    DragOnCanvas(diagram, wxRealPoint(std::round(at.x), std::round(at.y)),
                 wxRealPoint(std::round(at.x) + 7.0, std::round(at.y) + 5.0), 3);
    SendMenu(view->GetFrame(), CommandId::kSwitchZoom);
    view->SelectAll(false);
    Draw(diagram);
    ASSERT_GT(outer->GetWidth(), 210.0) << "the handle sized the state";
    const auto before = Boxes(diagram);
    const std::string pictureBefore = Picture(diagram, m_home.File("before.svg"));
    ASSERT_FALSE(pictureBefore.empty());

    AX_Diagram* reopened = SavedAndReopened(uuid, "zoomed.xkvd");
    ASSERT_TRUE(reopened);
    ExpectSameBoxes(Boxes(reopened), before);
    EXPECT_TRUE(Picture(reopened, m_home.File("after.svg")) == pictureBefore)
        << "the exported picture changed";
    Models()->SetModified(false);
}


// A class holding a part is made wider; a port that names the class as its
// owner, though the class's list of ports had lost it, is taken back by the
// fit to the part and stands on the border that moved.
TEST_F(ContainerRun, AFitTakesThePortsOfTheContainerFirst)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::CompositeStructure, "Car");
    ASSERT_TRUE(diagram);
    auto* owner =
        dynamic_cast<AX_ElementShape*>(PlaceWithTool(diagram, InsertId::kClass, 300, 250));
    ASSERT_TRUE(owner);
    owner->SetAutosize(false);
    owner->SetSize(200.0, 150.0);
    ASSERT_TRUE(PlaceWithTool(diagram, InsertId::kPart, 300, 260));
    // A new port starts on the left border.
    auto* port = dynamic_cast<AX_PortShape*>(PlaceWithTool(diagram, InsertId::kPort, 300, 250));
    ASSERT_TRUE(port);
    ASSERT_EQ(port->GetContainerId(), owner->GetId());
    const double leftBefore = owner->GetX() - owner->GetWidth() / 2.0;
    ASSERT_NEAR(port->GetX(), leftBefore, 1.0);
    owner->RemovePort(port);

    owner->SetSize(owner->GetWidth() + 60.0, owner->GetHeight());
    Draw(diagram);
    const double left = owner->GetX() - owner->GetWidth() / 2.0;
    ASSERT_NEAR(left, leftBefore - 30.0, 1.0) << "the class grew on both sides";
    const auto& ports = owner->GetPorts();
    EXPECT_NE(std::find(ports.begin(), ports.end(), port), ports.end());
    EXPECT_NEAR(port->GetX(), left, 1.0) << "the port follows the border";
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
