/*
 * Turns calls on a wxDC into ShapeDrawOp records and can play such a record back on a real
 * context. A DoDraw method takes a snapshot of the drawing state from Begin, fills in points and
 * other details, and passes the record to Finish. Finish works out the device area under the
 * mapping then in force and gives the record to the sink, or appends it to the context's own list
 * if there is none. Text sizes come from the installed ShapeTextMeasurer, so they follow whichever
 * measurer is current at the time of the call.
 */
#include "shapes_framework/ShapeRecordingDC.h"

#include "shapes_framework/ShapeTextMeasurer.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

#include <algorithm>
#include <cmath>

// Font, text colour, logical function and deviceBounds are left out as well as pen and brush. A
// changed font still tells two texts apart when it changes their measured extent, because that is
// stored in size. Coordinates and angles must match exactly, with no tolerance.
bool ShapeDrawOp::SameFigureAs(const ShapeDrawOp& other) const
{
    return kind == other.kind && points == other.points && size == other.size &&
           radius == other.radius && startAngle == other.startAngle &&
           endAngle == other.endAngle && text == other.text;
}

// Changes the pen and brush of the target, and its font and text colour when they were recorded,
// without restoring them. The recorded logical function is not applied, so the target's own one
// decides how the pixels combine.
void ShapeDrawOp::Replay(wxDC& dc) const
{
    // A figure recorded before any pen or brush was chosen draws with none.
    dc.SetPen(pen.IsOk() ? pen : *wxTRANSPARENT_PEN);
    dc.SetBrush(brush.IsOk() ? brush : *wxTRANSPARENT_BRUSH);
    if (font.IsOk())
        dc.SetFont(font);
    if (textForeground.IsOk())
        dc.SetTextForeground(textForeground);
    // The cases below index p without a check and rely on the recording method having stored
    // enough points: two for a line, three for an arc, one for the kinds that have a position and
    // a size.
    const wxPoint* p = points.data();
    const int n = static_cast<int>(points.size());
    switch (kind) {
    case Kind::Point:
        dc.DrawPoint(p[0]);
        break;
    case Kind::Line:
        dc.DrawLine(p[0], p[1]);
        break;
    case Kind::Lines:
        dc.DrawLines(n, p);
        break;
    // Offsets were added to the points while recording, so they must be zero here or the figure
    // would shift twice.
    case Kind::Polygon:
        dc.DrawPolygon(n, p, 0, 0, wxODDEVEN_RULE);
        break;
    case Kind::Rectangle:
        dc.DrawRectangle(p[0], size);
        break;
    case Kind::RoundedRectangle:
        dc.DrawRoundedRectangle(p[0], size, radius);
        break;
    case Kind::Ellipse:
        dc.DrawEllipse(p[0], size);
        break;
    case Kind::Arc:
        dc.DrawArc(p[0], p[1], p[2]);
        break;
    case Kind::EllipticArc:
        dc.DrawEllipticArc(p[0], size, startAngle, endAngle);
        break;
    case Kind::Text:
        dc.DrawText(text, p[0]);
        break;
    case Kind::RotatedText:
        dc.DrawRotatedText(text, p[0], startAngle);
        break;
    // The image itself is not recorded, just its place and size, so a frame in the recorded pen
    // stands in for it. The brush is replaced to keep the frame from covering what lies beneath.
    case Kind::Bitmap:
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(p[0], size);
        break;
    // Replaying a clear does nothing, so whatever the target already shows stays.
    case Kind::Clear:
        break;
    }
}

namespace {

class ShapeRecordingDCImpl : public wxDCImpl
{
public:
    ShapeRecordingDCImpl(wxDC* owner, ShapeDrawSink* sink, const wxSize& size)
        : wxDCImpl(owner), m_sink(sink), m_size(size)
    {
        m_ok = true;
        m_logicalFunction = wxCOPY;
    }

    std::vector<ShapeDrawOp> m_ops;

    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override
    {
        if (width)
            *width = m_size.x;
        if (height)
            *height = m_size.y;
    }
    void DoGetSizeMM(int* width, int* height) const override
    {
        // Uses the same 96 pixels per inch as GetPPI, since 254 / 960 is 25.4 mm / 96. A width of
        // 1000 gives 254000 / 960 = 264 mm, rounded down.
        if (width)
            *width = m_size.x * 254 / 960;
        if (height)
            *height = m_size.y * 254 / 960;
    }
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override { return wxSize(96, 96); }

    void SetFont(const wxFont& font) override { m_font = font; }
    void SetPen(const wxPen& pen) override { m_pen = pen; }
    void SetBrush(const wxBrush& brush) override { m_brush = brush; }
    void SetBackground(const wxBrush& brush) override { m_backgroundBrush = brush; }
    void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override {}
#endif
    void SetLogicalFunction(wxRasterOperationMode function) override
    {
        m_logicalFunction = function;
    }

    wxCoord GetCharHeight() const override
    {
        wxCoord w = 0;
        wxCoord h = 0;
        DoGetTextExtent("M", &w, &h, nullptr, nullptr, nullptr);
        return h;
    }
    wxCoord GetCharWidth() const override
    {
        wxCoord w = 0;
        wxCoord h = 0;
        DoGetTextExtent("M", &w, &h, nullptr, nullptr, nullptr);
        return w;
    }
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent,
                         wxCoord* externalLeading, const wxFont* theFont) const override
    {
        // A valid font from the caller wins, then the context's current font, then the toolkit's
        // normal font, so the measurer is always handed a font even before SetFont was called.
        wxFont font = theFont && theFont->IsOk() ? *theFont : m_font;
        if (!font.IsOk())
            font = *wxNORMAL_FONT;
        wxCoord w = 0;
        wxCoord h = 0;
        ShapeTextMeasurer::Current().GetTextExtent(string, font, &w, &h);
        if (x)
            *x = w;
        if (y)
            *y = h;
        // The measurer reports just width and height, so descent and leading are given as zero.
        if (descent)
            *descent = 0;
        if (externalLeading)
            *externalLeading = 0;
    }

    void Clear() override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Clear);
        Finish(op);
    }
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        // The base class notes the region, but records are not cut to it: figures and their
        // deviceBounds are kept whole.
        wxDCImpl::DoSetClippingRegion(x, y, w, h);
    }
    void DoSetDeviceClippingRegion(const wxRegion&) override {}

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }

    void DoDrawPoint(wxCoord x, wxCoord y) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Point);
        op.points = {wxPoint(x, y)};
        Finish(op);
    }
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Line);
        op.points = {wxPoint(x1, y1), wxPoint(x2, y2)};
        Finish(op);
    }
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc,
                   wxCoord yc) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Arc);
        op.points = {wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(xc, yc)};
        Finish(op);
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa,
                           double ea) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::EllipticArc);
        op.points = {wxPoint(x, y)};
        op.size = wxSize(w, h);
        op.startAngle = sa;
        op.endAngle = ea;
        Finish(op);
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Rectangle);
        op.points = {wxPoint(x, y)};
        op.size = wxSize(width, height);
        Finish(op);
    }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height,
                                double radius) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::RoundedRectangle);
        op.points = {wxPoint(x, y)};
        op.size = wxSize(width, height);
        op.radius = radius;
        Finish(op);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Ellipse);
        op.points = {wxPoint(x, y)};
        op.size = wxSize(width, height);
        Finish(op);
    }
    void DoCrossHair(wxCoord x, wxCoord y) override { DoDrawPoint(x, y); }
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Bitmap);
        op.points = {wxPoint(x, y)};
        op.size = icon.GetSize();
        Finish(op);
    }
    void DoDrawBitmap(const wxBitmap& bmp, wxCoord x, wxCoord y, bool) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Bitmap);
        op.points = {wxPoint(x, y)};
        // An invalid bitmap is still recorded, with no size, so its bounds shrink to the area
        // around its anchor.
        op.size = bmp.IsOk() ? bmp.GetSize() : wxSize(0, 0);
        Finish(op);
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Text);
        op.points = {wxPoint(x, y)};
        op.text = text;
        // The extent is measured now, with the font in force, because DeviceBounds needs it and
        // SameFigureAs compares it.
        wxCoord w = 0;
        wxCoord h = 0;
        DoGetTextExtent(text, &w, &h, nullptr, nullptr, nullptr);
        op.size = wxSize(w, h);
        Finish(op);
    }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::RotatedText);
        op.points = {wxPoint(x, y)};
        op.text = text;
        op.startAngle = angle;
        wxCoord w = 0;
        wxCoord h = 0;
        DoGetTextExtent(text, &w, &h, nullptr, nullptr, nullptr);
        // Turned text may land on any side of its anchor.
        const int reach = std::max(w, h);
        // DeviceBounds extends this square both ways from the anchor. A text of 70 by 13 gives a
        // reach of 70, so its box runs from 70 left to 70 right of the anchor, and likewise up and
        // down.
        op.size = wxSize(reach, reach);
        Finish(op);
    }
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode,
                bool, wxCoord, wxCoord) override
    {
        return false;
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override
    {
        // Storing absolute points makes the same polyline equal to itself however it was split
        // between points and offset: (5, 5) with offset (10, 0) is kept as (15, 5).
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Lines);
        for (int i = 0; i < n; ++i)
            op.points.emplace_back(points[i].x + xoffset, points[i].y + yoffset);
        Finish(op);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode) override
    {
        ShapeDrawOp op = Begin(ShapeDrawOp::Kind::Polygon);
        for (int i = 0; i < n; ++i)
            op.points.emplace_back(points[i].x + xoffset, points[i].y + yoffset);
        Finish(op);
    }

private:
    // Copies the state at the moment of the call, so later changes to the pen, brush or font leave
    // earlier records as they were. The caller still has to fill in the geometry.
    ShapeDrawOp Begin(ShapeDrawOp::Kind kind) const
    {
        ShapeDrawOp op;
        op.kind = kind;
        op.pen = m_pen;
        op.brush = m_brush;
        op.font = m_font;
        op.textForeground = m_textForegroundColour;
        op.function = m_logicalFunction;
        return op;
    }

    // Must come last in a drawing method, because the bounds are computed from the points and size
    // already filled in. With a sink nothing goes into m_ops, so Ops() stays empty.
    void Finish(ShapeDrawOp& op)
    {
        op.deviceBounds = DeviceBounds(op);
        if (m_sink)
            m_sink->Record(op);
        else
            m_ops.push_back(op);
    }

    wxRect DeviceBounds(const ShapeDrawOp& op) const
    {
        if (op.kind == ShapeDrawOp::Kind::Clear)
            return wxRect(0, 0, m_size.x, m_size.y);
        // Guards the access to the first point below; a polyline or polygon of no points gets an
        // empty rectangle.
        if (op.points.empty())
            return wxRect();
        int minX = op.points[0].x;
        int minY = op.points[0].y;
        int maxX = minX;
        int maxY = minY;
        for (const wxPoint& p : op.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        if (op.kind == ShapeDrawOp::Kind::Arc) {
            // The arc may bulge up to its radius around the centre.
            const wxPoint c = op.points[2];
            const double dx = op.points[0].x - c.x;
            const double dy = op.points[0].y - c.y;
            // The cast rounds down, so 1 is added to keep the box from being too small. A start at
            // (10, 0) around (0, 0) gives r = 11 and a box from -11 to 11 on both axes.
            const int r = static_cast<int>(std::sqrt(dx * dx + dy * dy)) + 1;
            minX = std::min(minX, c.x - r);
            minY = std::min(minY, c.y - r);
            maxX = std::max(maxX, c.x + r);
            maxY = std::max(maxY, c.y + r);
        } else if (op.size != wxSize()) {
            // Both ends are tested against minimum and maximum because a width or height may be
            // negative: x = 50 with width -20 leaves maxX at 50 and moves minX to 30.
            maxX = std::max(maxX, op.points[0].x + op.size.x);
            maxY = std::max(maxY, op.points[0].y + op.size.y);
            minX = std::min(minX, op.points[0].x + op.size.x);
            minY = std::min(minY, op.points[0].y + op.size.y);
            if (op.kind == ShapeDrawOp::Kind::RotatedText) {
                minX = std::min(minX, op.points[0].x - op.size.x);
                minY = std::min(minY, op.points[0].y - op.size.y);
            }
        }
        const wxPoint topLeft = LogicalToDevice(minX, minY);
        const wxPoint bottomRight = LogicalToDevice(maxX, maxY);
        // The corners are sorted again because the mapping may flip an axis. This wxRect
        // constructor includes both corners, so 10 to 20 becomes a width of 11.
        wxRect rect(wxPoint(std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y)),
                    wxPoint(std::max(topLeft.x, bottomRight.x), std::max(topLeft.y, bottomRight.y)));
        // A pen reaches beyond the geometric outline, so the box grows on each side by its width
        // plus 2: by 5 for a pen of width 3, and by 3 when no pen is set.
        const int penWidth = m_pen.IsOk() ? m_pen.GetWidth() : 1;
        rect.Inflate(penWidth + 2);
        return rect;
    }

    // Not owned; it has to stay alive for as long as the context is drawn on.
    ShapeDrawSink* m_sink;
    wxSize m_size;
};

} // namespace

// The wxDC base takes ownership of the implementation and deletes it.
ShapeRecordingDC::ShapeRecordingDC(const wxSize& size)
    : wxDC(new ShapeRecordingDCImpl(this, nullptr, size))
{
}

ShapeRecordingDC::ShapeRecordingDC(ShapeDrawSink* sink, const wxSize& size)
    : wxDC(new ShapeRecordingDCImpl(this, sink, size))
{
}

// The cast holds because both constructors install a ShapeRecordingDCImpl. The result refers to
// the live list, so further drawing or ClearOps changes it and may invalidate iterators into it.
const std::vector<ShapeDrawOp>& ShapeRecordingDC::Ops() const
{
    return static_cast<const ShapeRecordingDCImpl*>(GetImpl())->m_ops;
}

// Empties the context's own list; records already handed to a sink are not affected.
void ShapeRecordingDC::ClearOps()
{
    static_cast<ShapeRecordingDCImpl*>(GetImpl())->m_ops.clear();
}
