#pragma once
// The program's named pictures: the splash picture "startbox", the main
// window icon, the About window's logo "swlogo" and emblem. They are drawn in
// code, so the program needs no image files.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

namespace AX_Images {

// The picture of that name; an invalid bitmap for an unknown name.
wxBitmap GetBitmap(const wxString& name);
wxIcon GetIcon(const wxString& name);

} // namespace AX_Images
