#pragma once
// The program's named pictures: the splash picture "startbox", the main
// window icon, the About window's logo "swlogo" and emblem, the tool bar's
// pictures and the model tree's icons. They are drawn in
// code, so the program needs no image files.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

namespace AX_Images {

// The picture of that name; an invalid bitmap for an unknown name. Besides
// the pictures above: the main tool bar's pictures ("new", "open", "save" ...),
// the layout strip's "longline", the rulers' "corner" and the palette's tool
// pictures ("toolarrow", "symclass" ...).
wxBitmap GetBitmap(const wxString& name);
wxIcon GetIcon(const wxString& name);
// The 16 x 16 icon of a model tree image code (0 to 61).
wxBitmap GetTreeIcon(int code);
// The letter that icon shows (0 for none): a diagram's sheet shows its kind's.
char GetTreeIconLetter(int code);

} // namespace AX_Images
