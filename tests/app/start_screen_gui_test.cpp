// The program started as a user starts it leaves the screen outside its
// main window as it was: no window of it draws before it is on the screen,
// which the toolkit would put onto the screen itself.

#include "ShellFixture.h"

#include "app/AX_Frame.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <algorithm>
#include <string>

namespace shelltest {
namespace {

// The screen's top left corner, where the panes of a main window stand
// before the window is moved to its place.
const wxRect kCorner(0, 0, 320, 640);

wxImage Corner()
{
    wxScreenDC screen;
    wxBitmap shot(kCorner.width, kCorner.height, 24);
    {
        wxMemoryDC copy(shot);
        if (!copy.Blit(0, 0, kCorner.width, kCorner.height, &screen, kCorner.x, kCorner.y))
            return wxImage();
    }
    return shot.ConvertToImage();
}

// The pixels of the corner that changed, leaving out the main window.
std::string ChangedOutside(const wxImage& before, const wxImage& after, const wxRect& window)
{
    int changed = 0;
    std::string at;
    for (int y = 0; y < kCorner.height; ++y)
        for (int x = 0; x < kCorner.width; ++x) {
            if (window.Contains(x, y))
                continue;
            const size_t offset = 3 * (static_cast<size_t>(y) * kCorner.width + x);
            if (std::equal(before.GetData() + offset, before.GetData() + offset + 3,
                           after.GetData() + offset))
                continue;
            if (changed++ == 0)
                at = std::to_string(x) + "," + std::to_string(y);
        }
    return changed == 0 ? std::string() : std::to_string(changed) + " pixels, the first at " + at;
}

TEST_F(Shell, StartingDrawsNothingOutsideTheMainWindow)
{
    const wxImage before = Corner();
    ASSERT_TRUE(before.IsOk());
    ASSERT_TRUE(StartQuietly());
    wxYield();
    const wxRect window = Frame()->GetScreenRect();
    ASSERT_FALSE(window.Contains(0, 0)) << "the main window stands away from the corner";
    const wxImage after = Corner();
    ASSERT_TRUE(after.IsOk());
    EXPECT_EQ(ChangedOutside(before, after, window), "");
}

} // namespace
} // namespace shelltest
