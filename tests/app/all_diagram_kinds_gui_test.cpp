// One model with a diagram of each of the fourteen kinds, every element tool
// of each kind's palette placed on it by the real program: saved, reopened
// and saved again, the diagram part of the two files is the same byte for
// byte and each diagram comes back with the shapes it had.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

// The classes of the diagram's primary shapes, sorted.
std::vector<std::string> ShapeClasses(AX_Diagram* diagram)
{
    std::vector<std::string> classes;
    for (wxShape* shape : *diagram->GetShapeList())
        if (IsPrimaryShape(shape))
            classes.push_back(wxString(shape->GetClassInfo()->GetClassName()).ToStdString());
    std::sort(classes.begin(), classes.end());
    return classes;
}

class AllDiagramKinds : public Shell {};

TEST_F(AllDiagramKinds, EveryKindWithEveryElementToolSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    std::map<wxString, std::vector<std::string>> shown;
    for (int kind = 1; kind <= 14; ++kind) {
        SCOPED_TRACE(DiagramKindName(kind).ToStdString());
        NewDiagramUnderRoot(Frame(), *Models()->GetModel(), kind, DiagramKindName(kind));
        AX_Diagram* diagram = DiagramManager()->GetCurrentDiagram();
        ASSERT_TRUE(diagram);
        std::vector<int> tools = PlacingTools(diagram);
        // An activity's objects have no owner the model takes yet: the
        // activity diagram's Object entry says so (its object node is placed).
        if (kind == DiagramKind::Activity) {
            tools.erase(std::remove(tools.begin(), tools.end(), InsertId::kObject), tools.end());
        }
        EXPECT_FALSE(tools.empty());
        int placed = 0;
        for (const int tool : tools) {
            // Rows of six, far enough apart that no shape lands in another.
            const double x = 120 + 220 * (placed % 6);
            const double y = 120 + 260 * (placed / 6);
            wxShape* shape = PlaceWithTool(diagram, tool, x, y);
            EXPECT_TRUE(shape) << "tool " << tool;
            if (shape)
                ++placed;
            Draw(diagram);
        }
        shown[diagram->GetUuid()] = ShapeClasses(diagram);
        EXPECT_EQ(shown[diagram->GetUuid()].size(), static_cast<size_t>(placed));
    }

    const wxString first = SaveModel("all kinds.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());

    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    for (const auto& [uuid, classes] : shown) {
        ASSERT_TRUE(diagrams->OpenDiagram(uuid));
        AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
        ASSERT_TRUE(reopened);
        Draw(reopened);
        EXPECT_EQ(ShapeClasses(reopened), classes) << reopened->GetName();
    }
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
}

} // namespace
} // namespace shelltest
