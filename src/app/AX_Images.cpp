#include "app/AX_Images.h"

#include <wx/dcmemory.h>

namespace {

wxBitmap DrawSplash()
{
    wxBitmap bitmap(380, 240);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(236, 242, 250)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(40, 70, 130), 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, 378, 238);
    // Three linked class boxes: the program is about diagrams.
    dc.SetBrush(wxBrush(wxColour(255, 255, 210)));
    dc.DrawRectangle(30, 40, 90, 56);
    dc.DrawRectangle(260, 40, 90, 56);
    dc.DrawRectangle(145, 120, 90, 40);
    dc.DrawLine(30, 58, 120, 58);
    dc.DrawLine(260, 58, 350, 58);
    dc.DrawLine(120, 68, 260, 68);
    dc.DrawLine(75, 96, 165, 120);
    dc.DrawLine(305, 96, 215, 120);
    dc.SetFont(wxFontInfo(22).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetTextForeground(wxColour(40, 70, 130));
    dc.DrawText("Korvanta", 30, 180);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap DrawMark(int size, const wxColour& colour)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(colour, 2));
    dc.SetBrush(wxBrush(wxColour(255, 255, 210)));
    dc.DrawRectangle(2, 2, size - 4, size - 4);
    dc.DrawLine(2, size / 3, size - 2, size / 3);
    dc.DrawLine(2, size * 2 / 3, size - 2, size * 2 / 3);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

namespace AX_Images {

wxBitmap GetBitmap(const wxString& name)
{
    if (name == "startbox")
        return DrawSplash();
    if (name == "swlogo")
        return DrawMark(64, wxColour(40, 70, 130));
    if (name == "emblem")
        return DrawMark(32, wxColour(130, 40, 40));
    if (name == "wxSTD_MDIPARENTFRAME")
        return DrawMark(32, wxColour(40, 70, 130));
    return wxBitmap();
}

wxIcon GetIcon(const wxString& name)
{
    wxIcon icon;
    const wxBitmap bitmap = GetBitmap(name);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

} // namespace AX_Images
