// The clipboard's picture of its contents, drawn by the same picture code as
// the diagram export: measured on a recording context (nothing is drawn
// outside paint events on this toolkit, so a window's context cannot
// measure), then drawn into a bitmap and an SVG text.

#include "diagrams/AX_DiagramClipboard.h"

#include "diagrams/DiagramPicture.h"
#include "platform/Prompt.h"
#include "shapes_framework/wxShape.h"

#include <wx/msgdlg.h>

#include <string>

bool DrawClipboardPicture(wxDiagram& diagram, double scale, ClipboardPicture& out)
{
    out = ClipboardPicture();
    // Copies off any canvas have not laid out their texts yet.
    for (wxShape* shape : *diagram.GetShapeList())
        shape->RebuildText();
    const PictureDrawing draw = [&diagram](wxDC& dc) { diagram.Redraw(dc); };
    std::string svg;
    if (RenderPictureSvg(draw, "Korvanta Software", svg))
        out.svg = wxString::FromUTF8(svg.data(), svg.size());
    wxBitmap bitmap;
    wxSize size;
    if (!RenderPicture(draw, scale, bitmap, size)) {
        Prompt().MessageBox(
            wxString::Format("Cannot allocate clipboard bitmap (%dx%d)", size.x, size.y), "Problem",
            wxOK | wxICON_EXCLAMATION);
        return !out.svg.empty();
    }
    out.width = size.x;
    out.height = size.y;
    out.bitmap = bitmap;
    return true;
}
