#pragma once
// A drawing context that draws nothing itself: every drawing call becomes a
// recorded operation (in logical units, with the pen, brush, font and logical
// function in force) handed to a sink, or kept in the context's own list when
// there is no sink. The shape canvas uses it for all drawing outside a paint
// event (its feedback layer is the sink), and tests use it to see what a
// shape draws. Text is measured through the framework's text measurer.

#include <wx/dc.h>

#include <vector>

struct ShapeDrawOp
{
    enum class Kind
    {
        Point,
        Line,
        Lines,
        Polygon,
        Rectangle,
        RoundedRectangle,
        Ellipse,
        Arc,
        EllipticArc,
        Text,
        RotatedText,
        Bitmap,
        Clear
    };

    Kind kind = Kind::Point;
    // Logical coordinates: the corner points, the polyline or polygon points
    // (offsets applied), or for arcs the start, end and centre.
    std::vector<wxPoint> points;
    wxSize size;      // rectangles, ellipses, elliptic arcs, bitmaps
    double radius = 0.0; // rounded rectangles
    double startAngle = 0.0;
    double endAngle = 0.0; // elliptic arcs (degrees), rotated text (angle in start)
    wxString text;
    wxPen pen;
    wxBrush brush;
    wxFont font;
    wxColour textForeground;
    wxRasterOperationMode function = wxCOPY;
    wxRect deviceBounds; // where it lands on the device, for refreshing

    // The same figure at the same place (pens and brushes aside): drawing it
    // again with an inverting function removes it.
    bool SameFigureAs(const ShapeDrawOp& other) const;
    // Draws the operation again on a real context.
    void Replay(wxDC& dc) const;
};

class ShapeDrawSink
{
public:
    virtual ~ShapeDrawSink() = default;
    virtual void Record(const ShapeDrawOp& op) = 0;
};

class ShapeRecordingDC : public wxDC
{
public:
    // Keeps the operations in its own list; `size` is what the context reports
    // as its size.
    explicit ShapeRecordingDC(const wxSize& size = wxSize(1000, 1000));
    // Hands every operation to the sink (not owned).
    ShapeRecordingDC(ShapeDrawSink* sink, const wxSize& size);

    const std::vector<ShapeDrawOp>& Ops() const;
    void ClearOps();
};
