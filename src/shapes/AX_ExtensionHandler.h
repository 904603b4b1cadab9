#pragma once
// Knows which element shapes can be drawn as an icon instead of a box, how
// large each icon is, how it is drawn and where lines end on it, and draws the
// small stereotype marks that boxes carry in their upper right corner. Shapes
// ask with the display name of their node kind and their element's
// stereotype; every comparison is exact. The object has no state.

#include <wx/string.h>

class MElement;
class wxDC;
class wxShape;

class AX_ExtensionHandler
{
public:
    AX_ExtensionHandler() = default;
    AX_ExtensionHandler(const AX_ExtensionHandler&) = delete;
    AX_ExtensionHandler& operator=(const AX_ExtensionHandler&) = delete;

    static bool CanDrawAsIcon(const wxString& kind, const wxString& stereotype);
    // Whether an icon leaves its stereotype unsaid, so the shape shows the
    // keyword line above the name.
    static bool NeedsKeywordLabel(const wxString& kind, const wxString& stereotype);
    // 0 x 0 when no icon applies.
    static void GetIconSize(const wxString& kind, const wxString& stereotype, double* width,
                            double* height);
    // Draws the icon centred on the shape; false (nothing drawn) without a
    // shape or an icon of that kind and stereotype.
    static bool DrawIcon(wxDC& dc, wxShape* shape, const wxString& kind,
                         const wxString& stereotype, double width, double height);
    // Where a line from the icon's centre (x1, y1) towards (x2, y2) meets the
    // icon; false when the icon has no outline of its own.
    static bool GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype,
                                      double width, double height, double x1, double y1,
                                      double x2, double y2, double* x3, double* y3);
    // The mark at a box's upper right corner (x the right edge, y the top
    // edge), in the dc's current pen and brush.
    static void DrawStereotypeMark(wxDC& dc, double x, double y, const wxString& stereotype,
                                   const MElement* element);
};
