// Component, deployment and composite structure diagrams drawn on the real
// program with every element tool of their palettes (ports and parts
// included) and lines of their relationship tools: saved, reopened and saved
// again, the diagram part of the two files is the same byte for byte; and
// each placement is undone and redone record by record.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// Insert menu entries of the tools used here.
constexpr int kClassTool = 120;
constexpr int kInterfaceTool = 121;
constexpr int kPortTool = 140;
constexpr int kPartTool = 141;
constexpr int kComponentTool = 142;
constexpr int kArtifactTool = 143;
constexpr int kNodeTool = 144;
constexpr int kDependencyTool = 160;
constexpr int kAssociationTool = 161;
constexpr int kRealizationTool = 165;
constexpr int kNestingTool = 171;
constexpr int kCollaborationTool = 175;
constexpr int kDeploymentTool = 192;
constexpr int kManifestationTool = 193;

// The cast also matches classes derived from wxLineShape, so one count covers lines from each
// relationship tool.
size_t LineCount(AX_Diagram* shown)
{
    return static_cast<size_t>(std::count_if(
        shown->GetShapeList()->begin(), shown->GetShapeList()->end(),
        [](const wxShape* shape) { return dynamic_cast<const wxLineShape*>(shape) != nullptr; }));
}

// IsPrimaryShape decides what counts. The figure is only compared between the drawn and the
// reopened diagram, so no expected number is written down here.
size_t PrimaryCount(AX_Diagram* shown)
{
    return static_cast<size_t>(
        std::count_if(shown->GetShapeList()->begin(), shown->GetShapeList()->end(),
                      [](const wxShape* shape) { return IsPrimaryShape(shape); }));
}

// One use of an element tool at a point. The steps run in list order, so a shape that has to lie
// on another one must come after it.
struct PlaceStep
{
    // Must be unique within a case: a repeated name would replace the earlier shape in the map,
    // and lines would then start or end at the wrong one.
    const char* name; // a key for the lines below
    int tool;
    double x;
    double y;
    // Compared as text with the exact runtime class name, so a class derived from the expected one
    // does not match.
    const char* shapeClass;
};

// Both ends must be names from the places of the same case. An unknown name makes the map's
// operator[] insert a null shape, which then goes to DrawLine.
struct LineStep
{
    int tool;
    const char* from;
    const char* to;
};

struct KindCase
{
    // Becomes the last part of the test name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* label;
    int kind;
    std::vector<PlaceStep> places;
    std::vector<LineStep> lines;
};

// Each KindCase runs through both tests below, each time with a fresh fixture.
class StructureDiagram : public Shell, public ::testing::WithParamInterface<KindCase>
{
protected:
    AX_Diagram* NewDiagram(int kind, const wxString& name)
    {
        return NewDiagramFromMenu(Frame(), kind, name);
    }
};

// Draws the whole case, saves it, replaces the model, then reads the file back and saves it under
// a second name. Only the diagram parts of the two files are compared.
TEST_P(StructureDiagram, DrawnDiagramSavesTheSameAfterReopening)
{
    const KindCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagram(c.kind, "Drawn");
    ASSERT_TRUE(diagram);
    // Kept because the reopened diagram is looked up by uuid; the diagram pointer is not used
    // again once the model has been replaced.
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();

    std::map<std::string, wxShape*> placed;
    for (const PlaceStep& step : c.places) {
        wxShape* shape = PlaceWithTool(diagram, step.tool, step.x, step.y);
        ASSERT_TRUE(shape) << step.name;
        EXPECT_EQ(wxString(shape->GetClassInfo()->GetClassName()), step.shapeClass) << step.name;
        placed[step.name] = shape;
    }
    size_t expected = 0;
    for (const LineStep& line : c.lines) {
        DrawLine(view, line.tool, placed[line.from], placed[line.to]);
        ++expected;
        // Counting after each line names the tool that failed. The first check expects exactly 1,
        // so it also shows that placing the elements added no line shape.
        ASSERT_EQ(LineCount(diagram), expected) << "tool " << line.tool;
    }
    const size_t shapes = PrimaryCount(diagram);

    const wxString first = SaveModel("drawn.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    // Without this, two empty diagram parts would compare equal and the test would pass having
    // shown nothing.
    ASSERT_FALSE(saved.empty());

    AX_DiagramManager* diagrams = DiagramManager();
    // The drawn model is replaced before the file is opened, so the counts below come from what
    // was read back.
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(LineCount(reopened), expected);
    EXPECT_EQ(PrimaryCount(reopened), shapes);
    // Every port hangs on its owner again.
    for (wxShape* shape : *reopened->GetShapeList()) {
        // Of the cases below only compositeStructure places a port; for the others this loop
        // checks nothing.
        if (auto* port = dynamic_cast<AX_PortShape*>(shape)) {
            EXPECT_TRUE(port->GetOwner()) << port->GetId();
        }
    }
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    // Compares with == inside EXPECT_TRUE so that a failure prints both texts whole, one after the
    // other.
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
}

// Places the elements only, without lines. Each step ends redone, so the next one starts with all
// earlier elements in place.
TEST_P(StructureDiagram, EachPlacementIsUndoneAndRedoneRecordByRecord)
{
    const KindCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagram(c.kind, "Steps");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    for (const PlaceStep& step : c.places) {
        const auto before = StoredRecords(diagram, Models());
        ASSERT_TRUE(PlaceWithTool(diagram, step.tool, step.x, step.y)) << step.name;
        const auto after = StoredRecords(diagram, Models());
        // A placement that changed no records would make the undo and redo comparisons
        // meaningless, so the test stops here.
        ASSERT_NE(after, before) << step.name;
        SendMenu(view->GetFrame(), 5007);
        // Undo must bring back exactly the records from before this step, leaving those of earlier
        // placements as they were.
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << step.name;
        SendMenu(view->GetFrame(), 5008);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << step.name;
    }
    // Nothing to save at the end.
    Models()->SetModified(false);
}

// Three cases and two tests give six runs, named like
// Kinds/StructureDiagram.DrawnDiagramSavesTheSameAfterReopening/component. In compositeStructure
// the port goes to 500,200, where engine was placed, and the part to 200,200, where car was
// placed, so those two come first in the list. In the component case two lines join engine and
// api, and the line count runs 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StructureDiagram,
    ::testing::Values(
        KindCase{"component",
                 3,
                 {{"engine", kComponentTool, 100, 100, "AX_ComponentShape"},
                  {"jar", kArtifactTool, 400, 100, "AX_ArtifactShape"},
                  {"api", kInterfaceTool, 250, 320, "AX_ClassShape"}},
                 {{kDependencyTool, "engine", "api"},
                  {kRealizationTool, "engine", "api"},
                  {kNestingTool, "jar", "engine"}}},
        KindCase{"deployment",
                 4,
                 {{"server", kNodeTool, 150, 150, "AX_NodeShape"},
                  {"client", kNodeTool, 600, 150, "AX_NodeShape"},
                  {"engine", kComponentTool, 150, 450, "AX_ComponentShape"},
                  {"jar", kArtifactTool, 600, 450, "AX_ArtifactShape"},
                  {"api", kInterfaceTool, 380, 600, "AX_ClassShape"}},
                 {{kAssociationTool, "server", "client"},
                  {kDependencyTool, "engine", "api"},
                  {kDeploymentTool, "jar", "client"},
                  {kManifestationTool, "jar", "engine"},
                  {kRealizationTool, "engine", "api"},
                  {kNestingTool, "engine", "server"}}},
        KindCase{"compositeStructure",
                 2,
                 {{"car", kClassTool, 200, 200, "AX_ClassShape"},
                  {"engine", kComponentTool, 500, 200, "AX_ComponentShape"},
                  {"port", kPortTool, 500, 200, "AX_PortShape"},
                  {"part", kPartTool, 200, 200, "AX_PartShape"},
                  {"trade", kCollaborationTool, 350, 500, "AX_CollaborationShape"}},
                 {{kDependencyTool, "car", "engine"},
                  {kAssociationTool, "car", "engine"},
                  {kDependencyTool, "trade", "car"}}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace shelltest
