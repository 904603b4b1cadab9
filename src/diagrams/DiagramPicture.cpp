/*
 * Turns a drawing function into a bitmap, SVG text or PNG bytes. Rendering takes two passes: the
 * drawing first goes to a recording context, whose operations tell how far right and down it
 * reaches, and then onto a target of that size. For a bitmap the function is called a second time,
 * so it must draw the same thing again; for SVG the recorded operations are replayed instead.
 */
#include "diagrams/DiagramPicture.h"

#include "platform/FileIo.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShape.h"

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>

namespace {

// Bitmaps beyond this many pixels a side are refused rather than left to
// fail somewhere inside the toolkit.
constexpr int kLargestBitmapSide = 32000;
// Needed beside the side limit: 32000 x 32000 passes that one but has 1.024e9 pixels, about five
// times this area.
constexpr double kLargestBitmapArea = 200.0e6;

// Keeps the largest logical x and y that the drawn figures reach.
class ExtentSink : public ShapeDrawSink
{
public:
    void Record(const ShapeDrawOp& op) override
    {
        using Kind = ShapeDrawOp::Kind;
        if (op.kind == Kind::Clear || op.points.empty())
            return;
        // Points count for every kind that gets here; the switch below only adds what they do not
        // show by themselves.
        for (const wxPoint& point : op.points)
            Reach(point.x, point.y);
        const wxPoint& first = op.points.front();
        switch (op.kind) {
        case Kind::Arc: {
            // The arc may bulge up to its radius around the centre.
            const wxPoint& centre = op.points[2];
            // An arc must carry three points, the last being the centre. With start (13, 14) and
            // centre (10, 10), hypot(3, 4) is 5 and the reach is (15, 15), even if the arc itself
            // does not get that far.
            const double radius = std::hypot(first.x - centre.x, first.y - centre.y);
            Reach(static_cast<int>(std::ceil(centre.x + radius)),
                  static_cast<int>(std::ceil(centre.y + radius)));
            break;
        }
        case Kind::RotatedText:
        case Kind::Rectangle:
        case Kind::RoundedRectangle:
        case Kind::Ellipse:
        case Kind::EllipticArc:
        case Kind::Text:
        case Kind::Bitmap:
            Reach(first.x + op.size.x, first.y + op.size.y);
            break;
        default:
            break;
        }
    }

    wxPoint Extent() const { return wxPoint(m_maxX, m_maxY); }

private:
    void Reach(int x, int y)
    {
        m_maxX = std::max(m_maxX, x);
        m_maxY = std::max(m_maxY, y);
    }

    // Starting at 0 keeps the extent from going negative when all figures lie left of or above the
    // origin.
    int m_maxX = 0;
    int m_maxY = 0;
};

// A temporary file that goes away with the object.
class TemporaryFile
{
public:
    // CreateTempFileName also creates the file; on failure it returns an empty string, which users
    // of the class test through Path().
    TemporaryFile() : m_path(wxFileName::CreateTempFileName("kvpicture")) {}
    ~TemporaryFile()
    {
        if (!m_path.empty() && wxFileExists(m_path))
            wxRemoveFile(m_path);
    }
    // A copy would remove the file while the other object still uses it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

} // namespace

wxPoint MeasureDrawing(const PictureDrawing& draw)
{
    ExtentSink sink;
    ShapeRecordingDC dc(&sink, wxSize(1000, 1000));
    dc.SetUserScale(1.0, 1.0);
    // Calling an empty std::function throws, so a missing drawing counts as one that draws
    // nothing.
    if (draw)
        draw(dc);
    return sink.Extent();
}

bool RenderPicture(const PictureDrawing& draw, double scale, wxBitmap& bitmap, wxSize& size)
{
    const wxPoint extent = MeasureDrawing(draw);
    // The scaled extent is cut before the margin is added: 333 at scale 1.5 is 499.5, which
    // becomes 499 and then 509.
    size = wxSize(static_cast<int>(extent.x * scale) + kPictureMargin,
                  static_cast<int>(extent.y * scale) + kPictureMargin);
    if (size.x <= 0 || size.y <= 0 || size.x > kLargestBitmapSide ||
        size.y > kLargestBitmapSide ||
        static_cast<double>(size.x) * size.y > kLargestBitmapArea)
        return false;
    bitmap = wxBitmap(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
    if (!bitmap.IsOk())
        return false;
    wxMemoryDC dc(bitmap);
    if (!dc.IsOk())
        return false;
    // A new bitmap's pixels are undefined until they are filled.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetUserScale(scale, scale);
    if (draw)
        draw(dc);
    // Releases the bitmap from the context, since it should not be used elsewhere while still
    // selected.
    dc.SelectObject(wxNullBitmap);
    return true;
}

int SvgPad(const wxPoint& extent)
{
    // Exactly 1000 still gets 10; 1001 in either direction gives 20.
    return extent.x > 1000 || extent.y > 1000 ? 20 : 10;
}

bool RenderPictureSvg(const PictureDrawing& draw, const wxString& title, std::string& svg)
{
    svg.clear();
    // The SVG context knows no logical functions, which the shapes set and
    // read while they draw: the drawing is recorded first and what it drew
    // with the copy function is drawn again into the SVG file. Inverted
    // figures are drag feedback, never part of a picture.
    ShapeRecordingDC recorder(wxSize(1000, 1000));
    recorder.SetUserScale(1.0, 1.0);
    if (draw)
        draw(recorder);
    // Takes the inverted figures too, although the replay below skips them.
    ExtentSink extent;
    for (const ShapeDrawOp& op : recorder.Ops())
        extent.Record(op);
    const int pad = SvgPad(extent.Extent());
    TemporaryFile temporary;
    if (temporary.Path().empty())
        return false;
    {
        // The inner block matters: the context completes the SVG text when it is destroyed, which
        // must happen before the file is read back.
        wxSVGFileDC dc(temporary.Path(), extent.Extent().x + pad, extent.Extent().y + pad, 72.0,
                       title);
        if (!dc.IsOk())
            return false;
        for (const ShapeDrawOp& op : recorder.Ops())
            if (op.function == wxCOPY && op.kind != ShapeDrawOp::Kind::Clear)
                op.Replay(dc);
    }
    return FileIo::ReadFile(temporary.Path(), svg) && !svg.empty();
}

bool WritePictureSvg(const PictureDrawing& draw, const wxString& file, const wxString& title)
{
    std::string svg;
    if (!RenderPictureSvg(draw, title, svg))
        return false;
    // Reached only with the whole text in memory, so a failed rendering leaves an existing file
    // untouched.
    return FileIo::ReplaceFile(file, svg, FileIo::kExportRoad) && wxFileExists(file);
}

bool EncodePng(const wxBitmap& bitmap, std::string& bytes)
{
    bytes.clear();
    if (!bitmap.IsOk())
        return false;
    const wxImage image = bitmap.ConvertToImage();
    wxMemoryOutputStream stream;
    // SaveFile succeeds only if a PNG handler has been registered with wxImage.
    if (!image.IsOk() || !image.SaveFile(stream, wxBITMAP_TYPE_PNG))
        return false;
    // CopyTo fills existing memory and does not grow the string, so it is sized first.
    bytes.resize(stream.GetLength());
    stream.CopyTo(bytes.data(), bytes.size());
    return !bytes.empty();
}

wxString HexLines(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2 + bytes.size() / 64 + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A plain char may be negative and would give a negative index; as unsigned, 0xe9 splits
        // into 14 and 9, written "e9".
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
        if ((i + 1) % 64 == 0)
            text.push_back('\n');
    }
    return wxString::FromAscii(text.c_str());
}

PictureDrawing DrawShapes(const std::vector<wxShape*>& shapes)
{
    // The lambda copies the list but not the shapes, which must outlive the drawing. Visibility is
    // tested at each run.
    return [shapes](wxDC& dc) {
        for (wxShape* shape : shapes)
            if (shape && shape->IsShown())
                shape->Draw(dc);
    };
}
