// The clipboard's picture of its contents: measured on a recording context
// (nothing is drawn outside paint events on this toolkit, so a window's
// context cannot measure), then drawn into a bitmap and an SVG text.

#include "diagrams/AX_DiagramClipboard.h"

#include "platform/Prompt.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShape.h"

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 10;

// The drawing's largest x and y at the scale.
wxSize MeasureDrawing(wxDiagram& diagram, double scale)
{
    ShapeRecordingDC recorder(wxSize(100000, 100000));
    recorder.SetUserScale(scale, scale);
    diagram.Redraw(recorder);
    int right = 0;
    int bottom = 0;
    for (const ShapeDrawOp& op : recorder.Ops()) {
        right = std::max(right, op.deviceBounds.GetRight());
        bottom = std::max(bottom, op.deviceBounds.GetBottom());
    }
    return wxSize(right, bottom);
}

wxString DrawSvg(wxDiagram& diagram, double scale, const wxSize& size)
{
    const wxString path = wxFileName::CreateTempFileName("kvclip");
    if (path.empty())
        return wxString();
    {
        wxSVGFileDC dc(path, size.x + kMargin, size.y + kMargin, 72.0, "Korvanta Software");
        if (!dc.IsOk()) {
            wxRemoveFile(path);
            return wxString();
        }
        dc.SetUserScale(scale, scale);
        diagram.Redraw(dc);
    }
    wxString text;
    {
        wxFFile file(path, "rb");
        if (file.IsOpened())
            file.ReadAll(&text, wxConvUTF8);
    }
    wxRemoveFile(path);
    return text;
}

} // namespace

bool DrawClipboardPicture(wxDiagram& diagram, double scale, ClipboardPicture& out)
{
    out = ClipboardPicture();
    // Copies off any canvas have not laid out their texts yet.
    for (wxShape* shape : *diagram.GetShapeList())
        shape->RebuildText();
    const wxSize scaled = MeasureDrawing(diagram, scale);
    out.svg = DrawSvg(diagram, scale, scaled);
    const wxSize plain = scale == 1.0 ? scaled : MeasureDrawing(diagram, 1.0);
    out.width = plain.x + kMargin;
    out.height = plain.y + kMargin;
    wxBitmap bitmap;
    if (out.width > 0 && out.height > 0 && out.width <= 32000 && out.height <= 32000)
        bitmap.Create(out.width, out.height, 24);
    if (!bitmap.IsOk()) {
        Prompt().MessageBox(wxString::Format("Cannot allocate clipboard bitmap (%dx%d)", out.width,
                                             out.height),
                            "Problem", wxOK | wxICON_EXCLAMATION);
        return !out.svg.empty();
    }
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        diagram.Redraw(dc);
    }
    out.bitmap = bitmap;
    return true;
}
