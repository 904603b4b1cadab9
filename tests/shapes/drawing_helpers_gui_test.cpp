#include "shapes/DrawingHelpers.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace {

constexpr int kCanvas = 160;

// A white bitmap drawn on through a memory context, read back as an image.
wxImage Draw(const std::function<void(wxDC&)>& paint)
{
    wxBitmap bitmap(kCanvas, kCanvas, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

// Lines are anti-aliased: a covered pixel is dark, not exactly black.
bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

bool AllWhite(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                image.GetBlue(x, y) != 255)
                return false;
    return true;
}

struct DottedCase
{
    const char* name;
    wxPoint start;
    wxPoint end;
};

void PrintTo(const DottedCase& c, std::ostream* out)
{
    *out << c.name;
}

class DottedLine : public ::testing::TestWithParam<DottedCase> {};

// Walks the line from its end point pixel by pixel: the middle of every dash
// (4 to 8, 16 to 20, ... pixels from the end) is dark and the middle of every
// gap is white, as far as the steps reach, which may be a few pixels past the
// start point.
TEST_P(DottedLine, DrawsADashOfFourEveryTwelvePixelsFromTheEnd)
{
    const DottedCase& c = GetParam();
    const wxImage image =
        Draw([&](wxDC& dc) { DrawDottedLine(dc, c.start.x, c.start.y, c.end.x, c.end.y); });

    const int length = static_cast<int>(std::hypot(c.end.x - c.start.x, c.end.y - c.start.y));
    const int stepX = (c.start.x > c.end.x) - (c.start.x < c.end.x);
    const int stepY = (c.start.y > c.end.y) - (c.start.y < c.end.y);
    // Steps of 4 pixels go on until one reaches the length; the dash of the
    // m-th pattern is drawn at step 3m + 2.
    const int lastStep = std::max(1, (length + 3) / 4);
    int dashPixels = 0;
    for (int d = 0; d <= length + 10; ++d) {
        const int x = c.end.x + stepX * d;
        const int y = c.end.y + stepY * d;
        const int pattern = d / 12;
        const int offset = d % 12;
        if (offset >= 5 && offset <= 7) {
            const bool drawn = 3 * pattern + 2 <= lastStep;
            EXPECT_EQ(Dark(image, x, y), drawn) << "at " << d << " from the end";
            dashPixels += drawn;
        } else if (offset >= 10 || offset <= 2) {
            EXPECT_FALSE(Dark(image, x, y)) << "at " << d << " from the end";
        }
        // One pixel wide: two pixels to either side stay white.
        EXPECT_FALSE(Dark(image, x + 2 * stepY, y + 2 * stepX));
        EXPECT_FALSE(Dark(image, x - 2 * stepY, y - 2 * stepX));
    }
    if (dashPixels == 0) {
        EXPECT_TRUE(AllWhite(image));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DottedLine,
    // Lengths that are no multiple of 12, so a pattern counted from the start
    // point would not match.
    ::testing::Values(DottedCase{"LeftToRight", {10, 20}, {125, 20}},
                      DottedCase{"RightToLeft", {133, 40}, {10, 40}},
                      DottedCase{"TopToBottom", {20, 10}, {20, 131}},
                      DottedCase{"BottomToTop", {40, 140}, {40, 10}},
                      // Steps reach 20 from the end: the last dash overshoots
                      // the start by 3 pixels.
                      DottedCase{"LastDashPastTheStart", {100, 80}, {117, 80}},
                      // Too short for the first dash to start.
                      DottedCase{"FourPixels", {100, 100}, {104, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DottedLineDrawing, EqualPointsDrawNothing)
{
    EXPECT_TRUE(AllWhite(Draw([](wxDC& dc) { DrawDottedLine(dc, 50, 50, 50, 50); })));
}

TEST(DottedLineDrawing, UsesAThinPenOfTheCurrentColour)
{
    wxPen after;
    const wxImage image = Draw([&](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(255, 0, 0), 5, wxPENSTYLE_SHORT_DASH));
        DrawDottedLine(dc, 10, 50, 130, 50);
        after = dc.GetPen();
    });
    EXPECT_EQ(after.GetColour(), wxColour(255, 0, 0));
    EXPECT_EQ(after.GetWidth(), 1);
    EXPECT_EQ(after.GetStyle(), wxPENSTYLE_SOLID);
    // Middle of the first dash: red, and the rows two pixels away untouched.
    EXPECT_GT(image.GetRed(124, 50), 200);
    EXPECT_LT(image.GetGreen(124, 50), 128);
    EXPECT_TRUE(image.GetGreen(124, 48) == 255 && image.GetGreen(124, 52) == 255);
}

TEST(DottedPolyline, DrawsEverySegmentAndCountsThem)
{
    const wxPoint points[] = {{20, 20}, {140, 20}, {140, 140}};
    int drawn = -1;
    const wxImage image = Draw([&](wxDC& dc) { drawn = DrawDottedPolyline(dc, 3, points); });
    EXPECT_EQ(drawn, 2);
    // First dashes back from each segment's end point.
    EXPECT_TRUE(Dark(image, 134, 20));
    EXPECT_TRUE(Dark(image, 140, 134));
}

TEST(DottedPolyline, FewerThanTwoPointsDrawNothing)
{
    const wxPoint one[] = {{20, 20}};
    int drawn = -1;
    EXPECT_TRUE(AllWhite(Draw([&](wxDC& dc) { drawn = DrawDottedPolyline(dc, 1, one); })));
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(AllWhite(Draw([&](wxDC& dc) { drawn = DrawDottedPolyline(dc, 0, nullptr); })));
    EXPECT_EQ(drawn, 0);
}

// A box that records which regions it was asked to clear.
class RecordingShape : public wxRectangleShape
{
public:
    RecordingShape() : wxRectangleShape(80, 40) {}
    void ClearText(int regionId) override
    {
        m_cleared.push_back(regionId);
        wxRectangleShape::ClearText(regionId);
    }
    std::vector<int> m_cleared;
};

class RegionReset : public ::testing::Test
{
protected:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override { wxOGLCleanUp(); }
};

TEST_F(RegionReset, SetsEveryRegionToXAndClearsItsLines)
{
    RecordingShape shape;
    shape.AddRegion(new wxShapeRegion);
    shape.AddRegion(new wxShapeRegion);
    for (int i = 0; i < 3; ++i) {
        shape.GetRegion(i)->SetText(wxString::Format("region %d", i));
        shape.GetRegion(i)->GetFormattedText().emplace_back(0.0, 0.0, "line");
    }
    shape.GetText().emplace_back(0.0, 0.0, "own line");

    ResetShapeRegionTexts(&shape);

    EXPECT_EQ(shape.m_cleared, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shape.GetRegion(i)->GetText(), "X");
        EXPECT_TRUE(shape.GetRegion(i)->GetFormattedText().empty());
    }
    EXPECT_TRUE(shape.GetText().empty());
}

TEST_F(RegionReset, ShapeWithoutRegionsOrNoShapeIsLeftAlone)
{
    RecordingShape shape;
    shape.ClearRegions();
    ResetShapeRegionTexts(&shape);
    EXPECT_TRUE(shape.m_cleared.empty());
    ResetShapeRegionTexts(nullptr);
}

} // namespace
