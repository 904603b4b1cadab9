#pragma once
// Drawing helpers the node and line shapes share: the dashed line of
// dependencies and other dotted relationships, drawn from the end point back
// towards the start, and resetting a shape's region texts before its layout
// is stored.

#include <wx/gdicmn.h>

class wxDC;
class wxShape;

// Draws a dash of 4 pixels every 12 pixels from (x2, y2) back towards
// (x1, y1), the first dash 4 to 8 pixels from the end point; the last dash
// may reach up to 4 pixels past the start point. The context gets a solid pen
// of width 1 in the colour of its current pen. Equal points draw nothing.
void DrawDottedLine(wxDC& dc, int x1, int y1, int x2, int y2);

// Draws a dotted line between each of the `count` points and the next;
// returns the number of segments drawn (none for fewer than two points).
int DrawDottedPolyline(wxDC& dc, int count, const wxPoint points[]);

// Sets every text region's text to "X" and has the shape clear that region's
// formatted lines; nothing for a null shape.
void ResetShapeRegionTexts(wxShape* shape);
