#pragma once
// Pictures of diagram drawings: the extent a drawing reaches, measured on a
// recording context (outside a paint event the toolkit draws nothing on a
// window, and a hidden export copy has no screen at all), a bitmap of it on
// white with a 10-pixel margin right and below, an SVG file of it, and PNG
// bytes as the hexadecimal text that RTF documents embed. The drawing is any
// function that draws on a context, so the document's export and the
// clipboard's picture of a selection share the same road.

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxDC;
class wxShape;

using PictureDrawing = std::function<void(wxDC&)>;

// The margin every bitmap picture gets beyond the drawing's right and bottom.
constexpr int kPictureMargin = 10;

// The largest x and y (logical units, scale 1) that the drawing reaches; 0, 0
// when it draws nothing.
wxPoint MeasureDrawing(const PictureDrawing& draw);

// The drawing at the scale on a white bitmap of trunc(extent x scale) plus
// the margin each way. False when no bitmap of that size can be made; `size`
// then still tells the size that was asked for.
bool RenderPicture(const PictureDrawing& draw, double scale, wxBitmap& bitmap, wxSize& size);

// The drawing as an SVG file with the title, sized to the extent plus the
// pad (20 when the drawing reaches beyond 1000 either way, else 10). False
// when the file is not there afterwards.
bool WritePictureSvg(const PictureDrawing& draw, const wxString& file, const wxString& title);
// The same into memory: the SVG text.
bool RenderPictureSvg(const PictureDrawing& draw, const wxString& title, std::string& svg);
int SvgPad(const wxPoint& extent);

// A bitmap as PNG file bytes; false when the image layer cannot encode it.
bool EncodePng(const wxBitmap& bitmap, std::string& bytes);

// Two lower-case hexadecimal digits per byte, a line break after every 64
// bytes (also after the last when the length is a multiple of 64).
wxString HexLines(const std::string& bytes);

// Draws the given shapes (lines as they run between them) in list order, as
// the document draws them: the picture of a selection.
PictureDrawing DrawShapes(const std::vector<wxShape*>& shapes);
