/*
 * Replays a drawing from a list of small operation objects, some of which change the state of the
 * drawing context and some of which draw figures. Operations with geometry override the scaling,
 * moving and turning calls they need, and the base versions do nothing, so a pen change passes
 * through a transformation untouched. Pens, brushes and fonts are reached by index through a table
 * in the drawing, which ties such an operation to the drawing it was made for and is why Copy is
 * handed the new one. The drawing owns its operations but not the objects in that table.
 */
#pragma once
// A recorded drawing: a list of drawing operations with its own pens, brushes
// and fonts, kept in doubles so that it can be scaled, moved and turned
// without loss and replayed on any drawing context at an offset.

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/pen.h>

#include <memory>
#include <vector>

class wxPseudoMetaFile;
class wxDrawnShape;

// Operation codes of recorded drawings.
namespace DrawOpCode {
// Settings use 1 to 8 and figures 20 to 30, so a new setting can take a code from 9 to 19 without
// renumbering.
constexpr int kSetPen = 1;
constexpr int kSetBrush = 2;
constexpr int kSetFont = 3;
constexpr int kSetTextColour = 4;
constexpr int kSetBackgroundColour = 5;
constexpr int kSetBackgroundMode = 6;
constexpr int kSetClippingRect = 7;
constexpr int kDestroyClippingRect = 8;
constexpr int kDrawLine = 20;
constexpr int kDrawPolyline = 21;
constexpr int kDrawPolygon = 22;
constexpr int kDrawRect = 23;
constexpr int kDrawRoundedRect = 24;
constexpr int kDrawEllipse = 25;
constexpr int kDrawPoint = 26;
constexpr int kDrawArc = 27;
constexpr int kDrawText = 28;
constexpr int kDrawSpline = 29;
constexpr int kDrawEllipticArc = 30;
} // namespace DrawOpCode

// One step of a recording. A subclass has to supply Do and Copy; the rest defaults to doing
// nothing or answering false, so it overrides only what its data needs.
class wxOpBase : public wxObject
{
public:
    explicit wxOpBase(int op = 0) : m_op(op) {}
    virtual void Scale(double, double) {}
    virtual void Translate(double, double) {}
    // The overriding classes take these as centre x and y, the angle, then its sine and cosine,
    // passed in so that an operation need not work them out again.
    virtual void Rotate(double, double, double, double, double) {}
    virtual void Do(wxDC& dc, double xoffset, double yoffset) = 0;
    // The result is a bare pointer while a drawing keeps its operations in unique_ptr, so the
    // caller has to put the copy under an owner.
    virtual wxOpBase* Copy(wxPseudoMetaFile* newImage) = 0;
    // False means that this operation cannot serve as an outline; of the classes here only
    // wxOpPolyDraw overrides it.
    virtual bool OnDrawOutline(wxDC&, double, double, double, double, double, double)
    {
        return false;
    }
    // The default answers false and leaves the two output values unwritten, so a caller must test
    // the result before using them.
    virtual bool GetPerimeterPoint(double, double, double, double, double*, double*, double,
                                   double, int)
    {
        return false;
    }
    int GetOp() const { return m_op; }

protected:
    int m_op;
};

// Selecting a pen, brush or font, text colours and the background mode.
class wxOpSetGDI : public wxOpBase
{
public:
    wxOpSetGDI(int op, wxPseudoMetaFile* image, int gdiIndex, int mode = 0)
        : wxOpBase(op), m_mode(mode), m_gdiIndex(gdiIndex), m_image(image)
    {
    }
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    wxOpBase* Copy(wxPseudoMetaFile* newImage) override;

    int m_mode;
    // Position in the table returned by GetGDIObjects of the drawing in m_image.
    int m_gdiIndex;
    // Not owned: the operation must not outlive this drawing.
    wxPseudoMetaFile* m_image;
    // The constructor takes no colour, so an operation that sets one needs these three filled in
    // afterwards; until then they stand for black.
    unsigned char m_r = 0;
    unsigned char m_g = 0;
    unsigned char m_b = 0;
};

// Rotate is not overridden, so turning a drawing leaves the clipping values as they are.
class wxOpSetClipping : public wxOpBase
{
public:
    wxOpSetClipping(int op, double x1, double y1, double x2, double y2)
        : wxOpBase(op), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
    {
    }
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    void Scale(double xScale, double yScale) override;
    void Translate(double x, double y) override;
    wxOpBase* Copy(wxPseudoMetaFile* newImage) override;

    double m_x1, m_y1, m_x2, m_y2;
};

// Lines, boxes, ellipses, points, arcs and text.
class wxOpDraw : public wxOpBase
{
public:
    wxOpDraw(int op, double x1, double y1, double x2, double y2, double radius = 0.0,
             const wxString& text = wxEmptyString)
        : wxOpBase(op), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_radius(radius), m_textString(text)
    {
    }
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    void Scale(double scaleX, double scaleY) override;
    void Translate(double x, double y) override;
    void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) override;
    wxOpBase* Copy(wxPseudoMetaFile* newImage) override;

    double m_x1, m_y1, m_x2, m_y2;
    // The constructor sets two points only. A figure that needs a third must have it assigned
    // after construction, or it stays at (0, 0).
    double m_x3 = 0.0;
    double m_y3 = 0.0;
    double m_radius;
    wxString m_textString;
};

// Polylines, polygons and splines.
class wxOpPolyDraw : public wxOpBase
{
public:
    // The points are taken by value and moved in, so a caller that hands over a temporary pays for
    // no copy.
    wxOpPolyDraw(int op, std::vector<wxRealPoint> points)
        : wxOpBase(op), m_points(std::move(points))
    {
    }
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    void Scale(double scaleX, double scaleY) override;
    void Translate(double x, double y) override;
    void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) override;
    wxOpBase* Copy(wxPseudoMetaFile* newImage) override;
    bool OnDrawOutline(wxDC& dc, double x, double y, double w, double h, double oldW,
                       double oldH) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3,
                           double xOffset, double yOffset, int attachmentMode) override;

    std::vector<wxRealPoint> m_points;
};

// Owns the operations and keeps the facts that concern the drawing as a whole: its size, outline,
// fill and rotation.
class wxPseudoMetaFile : public wxObject
{
public:
    wxPseudoMetaFile();
    wxPseudoMetaFile(const wxPseudoMetaFile& other);
    // Assignment is ruled out; use the copy constructor for a new drawing and Copy to fill an
    // existing one.
    wxPseudoMetaFile& operator=(const wxPseudoMetaFile&) = delete;
    ~wxPseudoMetaFile() override;

    virtual void DrawLine(const wxPoint& pt1, const wxPoint& pt2);
    virtual void DrawRectangle(const wxRect& rect);
    virtual void DrawRoundedRectangle(const wxRect& rect, double radius);
    virtual void DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt);
    virtual void DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle);
    virtual void DrawEllipse(const wxRect& rect);
    virtual void DrawPoint(const wxPoint& pt);
    virtual void DrawText(const wxString& text, const wxPoint& pt);
    virtual void DrawLines(int n, const wxPoint pts[]);
    // Flag bit 1 makes the polygon the drawing's outline.
    virtual void DrawPolygon(int n, const wxPoint pts[], int flags = 0);
    virtual void DrawSpline(int n, const wxPoint pts[]);
    virtual void SetClippingRect(const wxRect& rect);
    virtual void DestroyClippingRect();
    virtual void SetPen(const wxPen* pen, bool isOutline = false);
    virtual void SetBrush(const wxBrush* brush, bool isFill = false);
    virtual void SetFont(const wxFont* font);
    virtual void SetTextColour(const wxColour& colour);
    virtual void SetBackgroundColour(const wxColour& colour);
    virtual void SetBackgroundMode(int mode);

    void Draw(wxDC& dc, double xoffset, double yoffset);
    void Clear();
    void Copy(wxPseudoMetaFile& copy) const;
    void Scale(double sx, double sy);
    void ScaleTo(double w, double h);
    void Translate(double x, double y);
    void Rotate(double x, double y, double theta);
    void GetBounds(double* minX, double* minY, double* maxX, double* maxY);
    void CalculateSize(wxDrawnShape* shape);
    // Drawings are not loaded from files: always false.
    bool LoadFromMetaFile(const wxString& filename, double* width, double* height);
    bool IsValid() const { return !m_ops.empty(); }

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    // Only notes the size and leaves the operations alone, unlike ScaleTo, which works on the
    // drawing itself.
    void SetSize(double w, double h)
    {
        m_width = w;
        m_height = h;
    }
    bool GetRotateable() const { return m_rotateable; }
    void SetRotateable(bool rot) { m_rotateable = rot; }
    const wxPen* GetOutlinePen() const { return m_outlinePen; }
    void SetOutlinePen(const wxPen* pen) { m_outlinePen = pen; }
    const wxBrush* GetFillBrush() const { return m_fillBrush; }
    void SetFillBrush(const wxBrush* brush) { m_fillBrush = brush; }
    int GetOutlineOp() const { return m_outlineOp; }
    wxOpBase* GetOutlineOperation() const;
    // The list cannot be changed through this reference, but the operations it points to can.
    const std::vector<std::unique_ptr<wxOpBase>>& GetOps() const { return m_ops; }
    double GetCurrentRotation() const { return m_currentRotation; }

    // A pen, brush or font object (not owned) recorded at a position.
    struct GdiObject
    {
        // All three start null, so a reader has to check the pointer it wants before using it.
        const wxPen* pen = nullptr;
        const wxBrush* brush = nullptr;
        const wxFont* font = nullptr;
    };
    // Operations refer to entries by position: erasing or reordering entries here would make them
    // select the wrong object.
    std::vector<GdiObject>& GetGDIObjects() { return m_gdiObjects; }
    std::vector<int>& GetOutlineColours() { return m_outlineColours; }
    std::vector<int>& GetFillColours() { return m_fillColours; }

private:
    bool m_rotateable = true;
    double m_width = 0.0;
    double m_height = 0.0;
    // Order matters, since a setting affects the figures replayed after it.
    std::vector<std::unique_ptr<wxOpBase>> m_ops;
    std::vector<GdiObject> m_gdiObjects;
    // Position of the outline operation; -1 means that the drawing has none.
    int m_outlineOp = -1;
    const wxPen* m_outlinePen = nullptr;
    const wxBrush* m_fillBrush = nullptr;
    std::vector<int> m_outlineColours;
    std::vector<int> m_fillColours;
    double m_currentRotation = 0.0;

    wxDECLARE_DYNAMIC_CLASS(wxPseudoMetaFile);
};
