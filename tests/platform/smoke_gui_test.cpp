#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

// The toolkit starts in-process and draws: a rectangle drawn through a memory
// device context shows its outline and fill at the expected pixels.
TEST(GuiSmoke, FrameAndRectangleInBitmap)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Korvanta test");
    EXPECT_EQ(frame->GetTitle(), "Korvanta test");

    wxBitmap bitmap(40, 30, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
        dc.DrawRectangle(10, 5, 20, 15);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto rgb = [&](int x, int y) {
        return wxString::Format("%02x%02x%02x", image.GetRed(x, y), image.GetGreen(x, y),
                                image.GetBlue(x, y));
    };
    // The outline is drawn with the toolkit's anti-aliasing, so its pixels are
    // dark rather than exactly black; fill and background are exact.
    auto dark = [&](int x, int y) {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
    };
    EXPECT_EQ(rgb(2, 2), "ffffff");
    EXPECT_TRUE(dark(10, 12)) << rgb(10, 12);
    EXPECT_TRUE(dark(20, 5)) << rgb(20, 5);
    EXPECT_EQ(rgb(20, 12), "ff0000");
    EXPECT_EQ(rgb(35, 25), "ffffff");
    frame->Destroy();
}
