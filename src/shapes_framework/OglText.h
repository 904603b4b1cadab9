#pragma once
// Text of shapes: breaking a region's text into lines that fit it, placing the
// lines relative to the region, measuring the room they need, and drawing them
// with the small mark-up of member lines (a line starting with "artik$" has
// its name part underlined, one starting with "artikA" in italics).

#include "shapes_framework/ShapeDrawArea.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/arrstr.h>
#include <wx/dc.h>

#include <cstdint>

// The text broken into lines no wider than `width` (unless the mode has the
// size-to-contents bit); "%n", LF and CR LF force breaks. The height is not
// used.
wxArrayString oglFormatText(wxDC& dc, const wxString& text, double width, double height,
                            int formatMode);

// Breaks the text into `lines` as oglFormatText does, filling the line
// objects the lines have, spare ones included, before it adds any; the ones
// left over stay spare. A line that comes back with the text it had keeps its
// extent; a line measured whole to see whether it fits keeps what was
// measured, under the stamp (see oglTextExtentStamp). The lines' offsets are 0.
void oglFormatTextLines(wxDC& dc, const wxString& text, double width, int formatMode,
                        std::uint64_t stamp, wxShapeTextLines& lines);

// Makes the font the dc's, unless the dc has that very font already (setting
// a font makes the toolkit build its own form of it every time).
void oglUseFont(wxDC& dc, const wxFont& font);

// Sets the offsets of the lines for a region of that size at (x, y).
void oglCentreText(wxDC& dc, wxShapeTextLines& lines, double x, double y, double width,
                   double height, int formatMode);

// The room the lines need: the widest line + 4 and the sum of the line
// heights + 2; 0 and 0 for no lines.
void oglGetCentredTextExtent(wxDC& dc, const wxShapeTextLines& lines, double x, double y,
                             double width, double height, double* actualWidth,
                             double* actualHeight);

// Draws the lines at their offsets from (x, y); no clipping.
void oglDrawFormattedText(wxDC& dc, const wxShapeTextLines& lines, double x, double y,
                          double width, double height, int formatMode);

// Grows the extent to hold the lines where oglDrawFormattedText draws them
// with the same arguments, each line as wide and high as it was last
// measured (or as it measures now in the font, when it never was).
void oglIncludeFormattedText(ShapeExtent& extent, const wxShapeTextLines& lines,
                             const wxFont* font, double x, double y, double width, double height,
                             int formatMode);

// The three parts of a mark-up line without its marker: what stands before the
// name, the name, and the rest.
struct MarkupParts
{
    wxString prefix;
    wxString name;
    wxString tail;
};
MarkupParts oglSplitMarkupLine(const wxString& line);
