#pragma once
// Text of shapes: breaking a region's text into lines that fit it, placing the
// lines relative to the region, measuring the room they need, and drawing them
// with the small mark-up of member lines (a line starting with "artik$" has
// its name part underlined, one starting with "artikA" in italics).

#include "shapes_framework/wxShapeRegion.h"

#include <wx/arrstr.h>
#include <wx/dc.h>

// The text broken into lines no wider than `width` (unless the mode has the
// size-to-contents bit); "%n", LF and CR LF force breaks. The height is not
// used.
wxArrayString oglFormatText(wxDC& dc, const wxString& text, double width, double height,
                            int formatMode);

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

// The three parts of a mark-up line without its marker: what stands before the
// name, the name, and the rest.
struct MarkupParts
{
    wxString prefix;
    wxString name;
    wxString tail;
};
MarkupParts oglSplitMarkupLine(const wxString& line);
