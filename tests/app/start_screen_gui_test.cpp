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

#include <string>

namespace shelltest {
namespace {

// The pixels of the screen's top left corner (where the panes of a main
// window stood before it was moved to its place) that differ from the first
// one, leaving out the main window itself.
std::string DrawnOutsideTheWindow(const wxRect& window)
{
    const wxRect corner(0, 0, 320, 640);
    wxScreenDC screen;
    wxBitmap shot(corner.width, corner.height, 24);
    {
        wxMemoryDC copy(shot);
        if (!copy.Blit(0, 0, corner.width, corner.height, &screen, 0, 0))
            return "no picture of the screen";
    }
    const wxImage image = shot.ConvertToImage();
    const unsigned char* first = image.GetData();
    int drawn = 0;
    std::string at;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (window.Contains(x, y))
                continue;
            const unsigned char* pixel = first + 3 * (static_cast<size_t>(y) * image.GetWidth() + x);
            if (pixel[0] == first[0] && pixel[1] == first[1] && pixel[2] == first[2])
                continue;
            if (drawn++ == 0)
                at = std::to_string(x) + "," + std::to_string(y);
        }
    return drawn == 0 ? std::string() : std::to_string(drawn) + " pixels, the first at " + at;
}

TEST_F(Shell, StartingDrawsNothingOutsideTheMainWindow)
{
    ASSERT_TRUE(StartQuietly());
    wxYield();
    const wxRect window = Frame()->GetScreenRect();
    ASSERT_FALSE(window.Contains(0, 0)) << "the main window stands away from the corner";
    EXPECT_EQ(DrawnOutsideTheWindow(window), "");
}

} // namespace
} // namespace shelltest
