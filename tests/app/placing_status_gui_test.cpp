// The status bar of the real program while shapes are placed and diagrams
// opened: nothing there warns of a package that was never missing.

#include "DiagramRunHelpers.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// Picks the package warnings out of all status texts recorded so far. Returning the texts instead
// of a count lets a failed comparison print them.
std::vector<std::string> PackageWarnings()
{
    std::vector<std::string> found;
    for (const wxString& text : ThePrompt().StatusTexts())
        if (text.StartsWith("Warning! cannot find package:"))
            found.push_back(text.utf8_string());
    return found;
}

struct PlaceCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int kind;     // diagram kind
    int insertId; // Insert menu entry
};

class PlacingStatus : public Shell, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(PlacingStatus, PlacingAndReopeningWarnOfNoPackage)
{
    const PlaceCase c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), c.kind, "Placing");
    ASSERT_TRUE(diagram);
    // Copied before closing, because the diagram pointer must not be used once the diagram is
    // closed.
    const wxString uuid = diagram->GetUuid();
    ASSERT_TRUE(PlaceWithTool(diagram, c.insertId, 160, 120));
    // The second shape goes 200 pixels to the right of the first.
    ASSERT_TRUE(PlaceWithTool(diagram, c.insertId, 360, 120));
    EXPECT_EQ(PackageWarnings(), std::vector<std::string>());

    AX_DiagramManager* diagrams = DiagramManager();
    diagrams->CloseDiagramByUuid(uuid);
    // Closing may finish only in the event loop, so this waits up to 200 rounds of 5 ms, about a
    // second.
    for (int i = 0; i < 200 && diagrams->FindOpenDiagram(uuid); ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_FALSE(diagrams->FindOpenDiagram(uuid));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    ASSERT_TRUE(diagrams->FindOpenDiagram(uuid));
    // The recorded texts still include those from placing, so this covers both phases.
    EXPECT_EQ(PackageWarnings(), std::vector<std::string>());
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// The last argument builds the suffix from the case's name, giving for example
// PlacingAndReopeningWarnOfNoPackage/Class.
INSTANTIATE_TEST_SUITE_P(Cases, PlacingStatus,
                         ::testing::Values(PlaceCase{"Class", DiagramKind::Class, 120},
                                           PlaceCase{"Interface", DiagramKind::Class, 121},
                                           PlaceCase{"Actor", DiagramKind::UseCase, 123}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
