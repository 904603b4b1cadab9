// Where the help frame opens: over the main window as the dialogs do, and
// always whole on the screen, however the main window stands.

#include "app/AX_HelpController.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlaceCase
{
    const char* name;
    wxRect main;
    wxRect screen;
    wxRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class HelpFramePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpFramePlace, LiesWholeOnTheScreen)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(AX_HelpController::FramePlace(wxSize(760, 560), c.main, c.screen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFramePlace,
    ::testing::Values(
        // A third of the way into the main window, as the dialogs open.
        PlaceCase{"OverAFullScreenWindow", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, {533, 333, 760, 560}},
        // A main window low on the screen would put the frame's lower part
        // below the edge: it moves up.
        PlaceCase{"MainWindowLow", {100, 500, 1400, 500}, {0, 0, 1600, 1000}, {566, 440, 760, 560}},
        PlaceCase{"MainWindowRight", {1200, 0, 800, 600}, {0, 0, 1600, 1000}, {840, 200, 760, 560}},
        // A panel at the top keeps the frame's title bar below it.
        PlaceCase{"MainWindowAboveTheRoom", {0, -300, 1600, 600}, {0, 30, 1600, 970}, {533, 30, 760, 560}},
        PlaceCase{"ScreenSmallerThanTheFrame", {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 640, 480}},
        PlaceCase{"SecondScreen", {1700, 100, 900, 700}, {1600, 0, 1024, 768}, {1864, 208, 760, 560}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
