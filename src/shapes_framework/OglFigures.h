#pragma once
// Polygons and ellipses as every shape draws them. The toolkit's printer
// context loses everything drawn after a polygon or an ellipse whose brush
// paints nothing (an open arrow head, a frame around a label): the rest of
// the page stays blank. On a printer such a figure is drawn as its outline,
// which looks the same; on every other context it is drawn as it is.

#include <wx/dc.h>

// Whether the context prints onto paper (or a file) through the toolkit's
// printer.
bool oglIsPrinterDC(const wxDC& dc);

void oglDrawPolygon(wxDC& dc, int n, const wxPoint points[], wxCoord xoffset = 0,
                    wxCoord yoffset = 0, wxPolygonFillMode fillStyle = wxODDEVEN_RULE);
void oglDrawEllipse(wxDC& dc, wxCoord x, wxCoord y, wxCoord width, wxCoord height);
