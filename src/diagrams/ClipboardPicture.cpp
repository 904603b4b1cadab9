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

// The drawing at scale 1, recorded, with its largest x and y.
wxSize RecordDrawing(wxDiagram& diagram, ShapeRecordingDC& recorder)
{
    diagram.Redraw(recorder);
    int right = 0;
    int bottom = 0;
    for (const ShapeDrawOp& op : recorder.Ops()) {
        right = std::max(right, op.deviceBounds.GetRight());
        bottom = std::max(bottom, op.deviceBounds.GetBottom());
    }
    return wxSize(right, bottom);
}

// The SVG context knows no logical functions: the recorded drawing is
// replayed onto it, leaving out what was drawn to be inverted away again.
wxString DrawSvg(const ShapeRecordingDC& recorder, double scale, const wxSize& size)
{
    const wxString path = wxFileName::CreateTempFileName("kvclip");
    if (path.empty())
        return wxString();
    {
        const int width = static_cast<int>(std::ceil(size.x * scale)) + kMargin;
        const int height = static_cast<int>(std::ceil(size.y * scale)) + kMargin;
        wxSVGFileDC dc(path, width, height, 72.0, "Korvanta Software");
        if (!dc.IsOk()) {
            wxRemoveFile(path);
            return wxString();
        }
        dc.SetUserScale(scale, scale);
        for (const ShapeDrawOp& op : recorder.Ops())
            if (op.function == wxCOPY && op.kind != ShapeDrawOp::Kind::Clear)
                op.Replay(dc);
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
    ShapeRecordingDC recorder(wxSize(100000, 100000));
    const wxSize plain = RecordDrawing(diagram, recorder);
    out.svg = DrawSvg(recorder, scale, plain);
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
