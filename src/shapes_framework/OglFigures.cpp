#include "shapes_framework/OglFigures.h"

#include <wx/dcprint.h>
#if defined(__WXGTK__) && wxUSE_GTKPRINT
#include <wx/gtk/print.h>
#endif

#include <vector>

namespace {

bool PaintsNothing(const wxBrush& brush)
{
    return !brush.IsOk() || brush.IsTransparent() || brush.GetColour().Alpha() == 0;
}

} // namespace

bool oglIsPrinterDC(const wxDC& dc)
{
    if (dc.IsKindOf(wxCLASSINFO(wxPrinterDC)))
        return true;
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    if (dc.GetImpl() && dc.GetImpl()->IsKindOf(wxCLASSINFO(wxGtkPrinterDCImpl)))
        return true;
#endif
    return false;
}

void oglDrawPolygon(wxDC& dc, int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                    wxPolygonFillMode fillStyle)
{
    if (n < 2 || !PaintsNothing(dc.GetBrush()) || !oglIsPrinterDC(dc)) {
        dc.DrawPolygon(n, points, xoffset, yoffset, fillStyle);
        return;
    }
    // The outline, closed by the first point again.
    std::vector<wxPoint> outline(points, points + n);
    outline.push_back(points[0]);
    dc.DrawLines(static_cast<int>(outline.size()), outline.data(), xoffset, yoffset);
}

void oglDrawEllipse(wxDC& dc, wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    if (!PaintsNothing(dc.GetBrush()) || !oglIsPrinterDC(dc)) {
        dc.DrawEllipse(x, y, width, height);
        return;
    }
    // A whole elliptic arc draws only the outline when the brush paints
    // nothing, and leaves the rest of the page alone.
    dc.DrawEllipticArc(x, y, width, height, 0.0, 360.0);
}
