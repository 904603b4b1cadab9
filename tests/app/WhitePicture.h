#pragma once
// A drawing made into a picture: what the tests of the program's drawing
// compare, pixel by pixel.

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

namespace shelltest {

// What `draw` draws on a white picture of the size.
inline wxImage WhitePicture(const wxSize& size, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

} // namespace shelltest
